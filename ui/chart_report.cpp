/*
 * Collects a report of one calculation sheet from the window's fields and writes it either as an
 * HTML page or as an A4 PDF together with the chart. ReportOfSheet reads each property field by a
 * name built from the sheet's layout, then adds the sheet's extra values, the pressure and, when a
 * PointsSession child holds points or processes, their tables. ReportHtml and ReportPdf only
 * format the resulting ChartReport, sharing the fragments from TableHtml and TablesHtml. Every
 * text placed in HTML is escaped first.
 */
#include "ui/chart_report.h"

#include <QBuffer>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QWidget>

#include "chart/psy_chart.h"
#include "core/air_state.h"
#include "core/number_format.h"
#include "core/points_texts.h"
#include "core/property_info.h"
#include "ui/points_session.h"

namespace {

// Text without ligatures: "Efficiency" set with an "ffi" glyph cannot be found or copied
// as typed in some PDF viewers.
QFont ReportFont(int points) {
    QFont font(QStringLiteral("Sans Serif"), points);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}
// A field's object name is prefix + the property's stem + suffix.
struct ColumnLayout {
    const char* heading;
    const char* prefix;
    const char* suffix;
};
// One value shown below the table, read from a field named in full.
struct ExtraLayout {
    const char* caption;
    const char* field;
    const char* unit;
};
struct SheetLayout {
    const char* sheet;
    std::vector<ColumnLayout> columns;
    std::vector<ExtraLayout> extras;
};

// Pages 0 to 3 are State, Process, Pad and VPD in that order.
const SheetLayout& LayoutOf(int page) {
    static const SheetLayout layouts[4] = {
        {"State", {{"State", "Edit_", ""}}, {}},
        {"Process",
         {{"State 1", "Edit_2", "1"}, {"State 2", "Edit_2", "2"}, {"Distance", "Edit_2", "d"}},
         {}},
        {"Pad",
         {{"Outdoor", "Edit_p", "1"}, {"AfterPad", "Edit_p", "2"}},
         {{"Efficiency", "Edit_peff", "%"}}},
        {"VPD", {{"Air", "Edit_v", "1"}, {"Leaf", "Edit_v", "2"}}, {{"VPD", "Edit_vvpd", "kPa"}}},
    };
    // Any other page number falls back to the State layout.
    return layouts[page >= 0 && page < 4 ? page : 0];
}

QString FieldText(const QWidget& window, const QString& name) {
    const auto* field = window.findChild<QLineEdit*>(name);
    // A field that is not found gives an empty cell instead of failing the report.
    return field ? field->text() : QString();
}

QStringList Texts(const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& t : texts) out << QString::fromStdString(t);
    return out;
}

// Converts a core TextTable of std::strings into the QString form the HTML builder uses.
ReportTable Table(const char* title, const TextTable& texts) {
    ReportTable t{QString::fromLatin1(title), Texts(texts.header), {}};
    for (const std::vector<std::string>& row : texts.rows) t.rows.push_back(Texts(row));
    return t;
}

// The points and processes tables as an HTML fragment; empty without them.
QString TablesHtml(const ChartReport& r) {
    QString html;
    for (const ReportTable& t : r.tables) {
        html += QStringLiteral(
                    "<h3>%1</h3>\n<table border=\"1\" cellspacing=\"0\" "
                    "cellpadding=\"3\">\n<tr>")
                    .arg(t.title.toHtmlEscaped());
        for (const QString& h : t.header)
            html += QStringLiteral("<th>%1</th>").arg(h.toHtmlEscaped());
        html += QStringLiteral("</tr>\n");
        for (const QStringList& row : t.rows) {
            html += QStringLiteral("<tr>");
            for (const QString& cell : row)
                html += QStringLiteral("<td style=\"white-space:nowrap\">%1</td>")
                            .arg(cell.toHtmlEscaped());
            html += QStringLiteral("</tr>\n");
        }
        html += QStringLiteral("</table>\n");
    }
    return html;
}

QString Title(const ChartReport& r) {
    return QStringLiteral("Vaporlyn report: %1 sheet").arg(r.sheet);
}

// The table and the pressure as an HTML fragment.
QString TableHtml(const ChartReport& r) {
    QString html =
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr><th></th>");
    for (const ReportColumn& c : r.columns)
        html += QStringLiteral("<th>%1</th>").arg(c.heading.toHtmlEscaped());
    html += QStringLiteral("<th>Unit</th></tr>\n");
    // One row per property in Property order; cells.value(i) gives an empty text when a column has
    // fewer cells.
    for (int i = 0; i < kPropertyCount; ++i) {
        const PropertyInfo& info = InfoOf(static_cast<Property>(i));
        html += QStringLiteral("<tr><th align=\"left\">%1</th>")
                    .arg(QString::fromUtf8(info.caption).toHtmlEscaped());
        for (const ReportColumn& c : r.columns)
            html +=
                QStringLiteral("<td align=\"right\">%1</td>").arg(c.cells.value(i).toHtmlEscaped());
        html += QStringLiteral("<td>%1</td></tr>\n")
                    .arg(QString::fromUtf8(PropertyUnit(info.property, r.units)).toHtmlEscaped());
    }
    html += QStringLiteral("</table>\n");
    for (const ReportExtra& e : r.extras) {
        html +=
            QStringLiteral("<p>%1: %2 %3</p>\n")
                .arg(e.caption.toHtmlEscaped(), e.value.toHtmlEscaped(), e.unit.toHtmlEscaped());
    }
    // The pressure's unit follows the report's unit system.
    html += QStringLiteral("<p>Patm: %1 %2</p>\n")
                .arg(r.pressure.toHtmlEscaped(),
                     QString::fromUtf8(UnitText(Quantity::Pressure, r.units)));
    return html;
}
}  // namespace

ChartReport ReportOfSheet(const QWidget& window, int page, float patm, UnitSystem units) {
    const SheetLayout& layout = LayoutOf(page);
    ChartReport r;
    r.units = units;
    r.sheet = QString::fromLatin1(layout.sheet);
    for (const ColumnLayout& c : layout.columns) {
        ReportColumn column{QString::fromLatin1(c.heading), {}};
        // For example, Process's "State 2" column reads the fields named "Edit_2" + stem + "2".
        for (const PropertyInfo& info : kPropertyInfo) {
            column.cells << FieldText(window, QString::fromLatin1(c.prefix) +
                                                  QString::fromUtf8(info.stem) +
                                                  QLatin1String(c.suffix));
        }
        r.columns.push_back(std::move(column));
    }
    for (const ExtraLayout& e : layout.extras) {
        r.extras.push_back({QString::fromLatin1(e.caption),
                            FieldText(window, QString::fromLatin1(e.field)),
                            // the deficit is a vapour pressure
                            std::string_view(e.unit) == "kPa"
                                ? QString::fromUtf8(UnitText(Quantity::VapourPressure, units))
                                : QString::fromLatin1(e.unit)});
    }
    // SI shows the kPa value through the pattern "###0.###"; IP goes through FormatShown.
    r.pressure = QString::fromStdString(units == UnitSystem::SI
                                            ? FormatFloat("###0.###", patm)
                                            : FormatShown(Quantity::Pressure, units, patm));
    if (const auto* session =
            window.findChild<PointsSession*>(QString(), Qt::FindDirectChildrenOnly)) {
        const PointsDocument& d = session->Document();
        // Empty lists add no table, so TablesHtml returns nothing and the PDF gets no landscape
        // pages.
        if (!d.points.empty()) r.tables.push_back(Table("Points", PointsTableTexts(d, units)));
        if (!d.processes.empty())
            r.tables.push_back(Table("Processes", ProcessTableTexts(d, units)));
    }
    return r;
}

QByteArray ReportHtml(const ChartReport& report, const ChartDrawing& draw) {
    QByteArray svg = ChartSvg(draw);
    // inline: the XML declaration has no place inside a page
    if (svg.startsWith("<?xml")) svg = svg.mid(svg.indexOf('\n') + 1);
    QString html = QStringLiteral(
                       "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>%1</title>\n"
                       "<style>body{font-family:sans-serif} th,td{padding:2px 8px}</style>\n"
                       "</head>\n<body>\n<h1>%1</h1>\n")
                       .arg(Title(report).toHtmlEscaped());
    QByteArray out = html.toUtf8();
    // The SVG is appended as raw bytes, so its own UTF-8 is not decoded again.
    out += "<div>\n" + svg + "</div>\n";
    out += TableHtml(report).toUtf8();
    out += TablesHtml(report).toUtf8();
    out += "</body>\n</html>\n";
    return out;
}

QByteArray ReportPdf(const ChartReport& report, const ChartDrawing& draw) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Vaporlyn"));
    pdf.setTitle(Title(report));
    // Device units then run at the chart's dpi; widths and heights below are measured in them.
    pdf.setResolution(kChartDpi);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPainter painter;
    // When the painter cannot begin, an empty array is returned.
    if (!painter.begin(&pdf)) return {};
    // The width inside the 15 mm margins.
    const qreal width = pdf.width();

    QTextDocument heading;
    heading.setDefaultFont(ReportFont(10));
    heading.setHtml(QStringLiteral("<h2>%1</h2>").arg(Title(report).toHtmlEscaped()));
    heading.setTextWidth(width);
    heading.drawContents(&painter);
    // The chart starts below the heading's laid-out height.
    qreal top = heading.size().height();

    // the chart at its own size when it fits the width, else scaled down
    const qreal chartWidth = std::min<qreal>(width, kPictureWidth);
    // The aspect ratio is kept, so a chart scaled to half the width is also half as tall.
    const qreal chartHeight = chartWidth * kPictureHeight / kPictureWidth;
    DrawChartFitted(painter, QRectF(0, top, chartWidth, chartHeight), draw);
    // A 12-unit gap separates the chart from the table.
    top += chartHeight + 12;

    QTextDocument table;
    table.setDefaultFont(ReportFont(9));
    table.setHtml(TableHtml(report));
    table.setTextWidth(width);
    // drawContents paints from the origin, so the painter is moved down; resetting it afterward
    // lets the later pages start at their own top.
    painter.translate(0, top);
    table.drawContents(&painter);
    painter.resetTransform();

    // The points and processes follow on pages of their own, as many as they fill.
    if (!report.tables.empty()) {
        QTextDocument tables;
        tables.setDefaultFont(ReportFont(7));
        tables.setHtml(TablesHtml(report));
        // on landscape pages, paged by the layout, so no row is cut at the foot of a page
        pdf.setPageOrientation(QPageLayout::Landscape);
        const qreal pageWidth = pdf.width();
        const qreal pageHeight = pdf.height();
        // Giving the document a page size makes it paginate, and pageCount then counts landscape
        // pages.
        tables.setPageSize(QSizeF(pageWidth, pageHeight));
        for (int page = 0; page < tables.pageCount(); ++page) {
            pdf.newPage();
            painter.save();
            // Each page shifts the content up by the pages already drawn and clips to one
            // page-high slice.
            painter.translate(0, -page * pageHeight);
            tables.drawContents(&painter, QRectF(0, page * pageHeight, pageWidth, pageHeight));
            painter.restore();
        }
    }
    // Ending the painter finishes the PDF, whose bytes have been collected in the buffer.
    painter.end();
    return bytes;
}
