#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "chart/qt/chart_export.h"
#include "ui/chart_file_types.h"

class QAction;
class QMenu;
class QPagedPaintDevice;
class QPrinter;
class MainWindow;

// The "File" menu, first on the main window's menu bar. Entries are grouped in sections,
// top to bottom:
//   Document  New, Open..., Save, Save As..., recent files (Ctrl+N, Ctrl+O, Ctrl+S, ...)
//   Import    Import Readings...
//   Export    Export Chart... (Ctrl+E), Export Report...
//   Print     Print Chart... (Ctrl+P)
//   Copy      Copy Chart (Ctrl+Shift+C), Copy State (Ctrl+C)
// A feature adds its entries with AddEntry(section, action); the menu keeps a separator
// between sections that hold entries.
class FileMenu : public QObject {
  public:
    enum class Section { Document, Import, Export, Print, Copy };

    explicit FileMenu(MainWindow& window);

    QMenu* Menu() const { return menu_; }
    void AddEntry(Section section, QAction* action);
    // The entries' shortcuts work in `window` too (a tool window of the main window) while it
    // is active; entries added later included.
    void ReachFrom(QWidget* window);

    // Where the export dialogs open and which chart type they offer first; the callback
    // hears of every change (the settings keep them between runs).
    struct ExportMemory {
        QString folder;
        QString chartType;  // ChartFileType::key
    };
    void SetExportMemory(const ExportMemory& memory);
    const ExportMemory& Memory() const { return memory_; }
    std::function<void(const ExportMemory&)> onExportMemoryChanged;

    // The chart as the window shows it, for the exports.
    ChartDrawing Drawing() const;

    // The operations behind the entries (the entries ask for a file first).
    bool ExportChartTo(const QString& path, const ChartFileType& type);
    enum class ReportFormat { Pdf, Html };
    bool ExportReportTo(const QString& path, ReportFormat format);
    void PrintChartOn(QPrinter& printer);
    void CopyChart();
    void CopyState();

  private:
    void ExportChartClick();
    void ExportReportClick();
    void PrintChartClick();
    // The chart on one page; false (with a box) when the page could not be made.
    bool DrawPrintedChart(QPagedPaintDevice& page);
    void Remember(const QString& path, const QString& chartType);

    MainWindow& window_;
    QMenu* menu_ = nullptr;
    std::array<QAction*, 5> ends_{};  // the separator that closes each section
    QList<QPointer<QWidget>> reach_;  // ReachFrom's windows
    ExportMemory memory_;
};
