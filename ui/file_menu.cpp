/*
 * Builds the File menu first on the main window's menu bar and runs its entries. These export the
 * chart as PNG, SVG or PDF or a report as PDF or HTML, print the chart, or copy the chart image or
 * the state text to the clipboard. Entries go into sections that end with separators, and each
 * entry is also added to every window given to ReachFrom, so its shortcuts work there. Exports
 * remember the last folder and chart type and announce changes through onExportMemoryChanged;
 * every picture comes from the chart the main window shows.
 */
#include "ui/file_menu.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTabWidget>

#include "core/state_text.h"
#include "ui/chart_report.h"
#include "ui/copy_gate.h"
#include "ui/error_reporter.h"
#include "ui/file_dialogs.h"
#include "ui/main_window.h"
#include "ui/save_file.h"

namespace {
const QString kReportPdf = QStringLiteral("PDF document (*.pdf)");
const QString kReportHtml = QStringLiteral("HTML page (*.html *.htm)");

QAction* NewEntry(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys) {
    auto* a = new QAction(text, menu);
    a->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty()) a->setShortcut(keys);
    return a;
}
}  // namespace

FileMenu::FileMenu(MainWindow& window) : QObject(&window), window_(window) {
    QMenuBar* bar = window.menuBar();
    menu_ = new QMenu(QStringLiteral("&File"), bar);
    menu_->setObjectName(QStringLiteral("FileMenu"));
    // first on the bar, before "Set"
    const QList<QAction*> menus = bar->actions();
    // Inserting before the bar's first action puts File first; on an empty bar nullptr appends it.
    bar->insertMenu(menus.isEmpty() ? nullptr : menus.front(), menu_);
    // Each section gets its own closing separator; AddEntry inserts before it, so entries stay in
    // their section whatever order they are added in.
    for (QAction*& end : ends_) end = menu_->addSeparator();

    QAction* exportChart = NewEntry(menu_, "ExportChart", QStringLiteral("Export Chart..."),
                                    QKeySequence(Qt::CTRL | Qt::Key_E));
    window.ConnectEntry(exportChart, this, [this] { ExportChartClick(); });
    AddEntry(Section::Export, exportChart);
    QAction* exportReport = NewEntry(menu_, "ExportReport", QStringLiteral("Export Report..."), {});
    window.ConnectEntry(exportReport, this, [this] { ExportReportClick(); });
    AddEntry(Section::Export, exportReport);

    QAction* print =
        NewEntry(menu_, "PrintChart", QStringLiteral("Print Chart..."), QKeySequence::Print);
    window.ConnectEntry(print, this, [this] { PrintChartClick(); });
    AddEntry(Section::Print, print);

    QAction* copyChart = NewEntry(menu_, "CopyChart", QStringLiteral("Copy Chart"),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    window.ConnectEntry(copyChart, this, [this] { CopyChart(); });
    AddEntry(Section::Copy, copyChart);
    QAction* copyState =
        NewEntry(menu_, "CopyState", QStringLiteral("Copy State"), QKeySequence::Copy);
    window.ConnectEntry(copyState, this, [this] { CopyState(); });
    AddEntry(Section::Copy, copyState);
    new CopyGate(window);

    // Defaults until SetExportMemory: the home folder and the first chart file type.
    memory_.folder = QDir::homePath();
    memory_.chartType = ChartFileTypes().front().key;
}

void FileMenu::AddEntry(Section section, QAction* action) {
    menu_->insertAction(ends_[static_cast<std::size_t>(section)], action);
    for (QWidget* w : reach_)
        if (w) w->addAction(action);
}

void FileMenu::ReachFrom(QWidget* window) {
    // Kept so that entries added later by AddEntry reach this window too; null entries are skipped
    // there.
    reach_.append(window);
    // a window's own actions take its shortcuts while it is the active one
    for (QAction* a : menu_->actions())
        if (!a->isSeparator()) window->addAction(a);
}

void FileMenu::SetExportMemory(const ExportMemory& memory) {
    memory_ = memory;
}

void FileMenu::Remember(const QString& path, const QString& chartType) {
    ExportMemory next = memory_;
    next.folder = QFileInfo(path).absolutePath();
    if (!chartType.isEmpty()) next.chartType = chartType;
    // Example: a report saved as /tmp/a/report.pdf passes an empty chartType, so only the folder
    // can change; if it already was /tmp/a, the callback is not called.
    if (next.folder == memory_.folder && next.chartType == memory_.chartType) return;
    memory_ = next;
    if (onExportMemoryChanged) onExportMemoryChanged(memory_);
}

ChartDrawing FileMenu::Drawing() const {
    const MainWindow* window = &window_;
    // The lambda holds a pointer to the window, so it must not outlive it, and it draws whatever
    // chart is shown when it is called.
    return [window](Canvas& c) { window->DrawShownChart(c); };
}

bool FileMenu::ExportChartTo(const QString& path, const ChartFileType& type) {
    QByteArray data;
    switch (type.format) {
        case ChartFormat::Png:
            data = ChartPng(type.scale, Drawing());
            break;
        case ChartFormat::Svg:
            data = ChartSvg(Drawing());
            break;
        case ChartFormat::Pdf:
            data = ChartPdf(Drawing());
            break;
    }
    // An empty result means the drawing failed, and no file is written.
    if (data.isEmpty()) {
        ShowErrorBox(&window_,
                     QStringLiteral("Could not save \"%1\".\nThe chart could not be drawn.")
                         .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return SaveFileOrReport(&window_, path, data);
}

void FileMenu::ExportChartClick() {
    // The last type used gives both the suggested name, chart.<suffix> in the remembered folder,
    // and the preselected filter.
    const ChartFileType& last = ChartTypeOfKey(memory_.chartType);
    const SaveAnswer answer = AskSaveFile(
        &window_, {QStringLiteral("Export Chart"),
                   QDir(memory_.folder).filePath(QStringLiteral("chart.") + last.suffix),
                   ChartFilters(), last.filter});
    if (answer.path.isEmpty()) return;
    // Turns the chosen path and the filter left selected into the path and type to save; when it
    // gives none, the box below names the allowed suffixes.
    const std::optional<ChartTarget> target = ChartTargetFor(answer.path, answer.filter);
    if (!target) {
        ShowErrorBox(&window_,
                     QStringLiteral("Could not save \"%1\".\nThe chart can be saved as .png, "
                                    ".svg or .pdf.")
                         .arg(QDir::toNativeSeparators(answer.path)));
        return;
    }
    // The folder and type are remembered only after a successful write.
    if (ExportChartTo(target->path, target->type)) Remember(target->path, target->type.key);
}

bool FileMenu::ExportReportTo(const QString& path, ReportFormat format) {
    // Reports the open sheet of the PageControl1 tab widget, or sheet 0 without that widget.
    const auto* pages = window_.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    const ChartReport report = ReportOfSheet(window_, pages ? pages->currentIndex() : 0,
                                             window_.State().Patm, window_.Units());
    const QByteArray data =
        format == ReportFormat::Pdf ? ReportPdf(report, Drawing()) : ReportHtml(report, Drawing());
    return SaveFileOrReport(&window_, path, data);
}

void FileMenu::ExportReportClick() {
    const SaveAnswer answer =
        AskSaveFile(&window_, {QStringLiteral("Export Report"),
                               QDir(memory_.folder).filePath(QStringLiteral("report.pdf")),
                               kReportPdf + QStringLiteral(";;") + kReportHtml, kReportPdf});
    if (answer.path.isEmpty()) return;
    QString path = answer.path;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The filter decides only for a name without a suffix, which then gets one added; a .pdf,
    // .html or .htm suffix (lower-cased) overrides the filter, and any other suffix is refused.
    // Example: "summary" with the HTML filter becomes summary.html, and "summary.PDF" with the
    // HTML filter is saved as PDF.
    ReportFormat format = answer.filter == kReportHtml ? ReportFormat::Html : ReportFormat::Pdf;
    if (suffix.isEmpty()) {
        path += format == ReportFormat::Html ? QStringLiteral(".html") : QStringLiteral(".pdf");
    } else if (suffix == QLatin1String("pdf")) {
        format = ReportFormat::Pdf;
    } else if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
        format = ReportFormat::Html;
    } else {
        ShowErrorBox(&window_, QStringLiteral("Could not save \"%1\".\nThe report can be saved "
                                              "as .pdf or .html.")
                                   .arg(QDir::toNativeSeparators(path)));
        return;
    }
    // The empty chart type keeps the remembered one, so a report moves only the folder.
    if (ExportReportTo(path, format)) Remember(path, {});
}

void FileMenu::PrintChartOn(QPrinter& printer) {
    // laid out at the picture's density, so texts keep their size against the lines
    printer.setResolution(kChartDpi);
    // "Print to File": the printer would empty the file before drawing; the page is made in
    // memory and saved like every other file, so a failed write keeps the old one
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        // The writer takes the printer's page layout, resolution and document name, so the file
        // matches the printer's page.
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(printer.pageLayout());
        pdf.setResolution(kChartDpi);
        pdf.setTitle(printer.docName());
        // After a drawing failure the box has been shown and no file is written.
        if (!DrawPrintedChart(pdf)) return;
        SaveFileOrReport(&window_, printer.outputFileName(), data);
        return;
    }
    // A real printer: any failure has already been reported by DrawPrintedChart.
    DrawPrintedChart(printer);
}

bool FileMenu::DrawPrintedChart(QPagedPaintDevice& page) {
    QPainter painter;
    if (!painter.begin(&page)) {
        ShowErrorBox(&window_, QStringLiteral("Could not print the chart.\nThe printer could "
                                              "not be started."));
        return false;
    }
    // the painter starts at the top left corner of the printable area
    const QRect area = page.pageLayout().paintRectPixels(page.logicalDpiX());
    // Only the printable area's size is used. Example: an area of 4800 by 6600 pixels gets the
    // chart fitted into QRectF(0, 0, 4800, 6600).
    DrawChartFitted(painter, QRectF(0, 0, area.width(), area.height()), Drawing());
    // end() finishes the page on a paged device, so a failure here means the page was not taken
    // even though drawing ran.
    if (!painter.end()) {
        ShowErrorBox(&window_, QStringLiteral("Could not print the chart.\nThe printer did not "
                                              "take the page."));
        return false;
    }
    return true;
}

void FileMenu::PrintChartClick() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Psychrometric chart"));
    // A cancelled dialog, or a test hook answering false, prints nothing.
    if (!AskPrint(&window_, printer)) return;
    PrintChartOn(printer);
}

void FileMenu::CopyChart() {
    QGuiApplication::clipboard()->setImage(ChartImageAt(2, Drawing()));
}

void FileMenu::CopyState() {
    // Uses the window's current units, so the copied text follows the unit setting.
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(StateAsText(window_.State(), window_.Units())));
}
