#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "chart/qt/chart_export.h"

class QWidget;

// What "Export Report..." puts beside the chart: the columns of the sheet in view, as
// they are shown, and the pressure.
struct ReportColumn {
    QString heading;    // "State", "State 1", "Outdoor", ...
    QStringList cells;  // Tdb .. Pw
};
struct ReportExtra {
    QString caption;  // "Efficiency", "VPD"
    QString value;
    QString unit;
};
struct ChartReport {
    QString sheet;  // "State", "Process", "Pad", "VPD"
    std::vector<ReportColumn> columns;
    std::vector<ReportExtra> extras;
    QString pressure;  // kPa, as the chart's title writes it
};

// The report of the sheet on page 0..3 (State, Process, Pad, VPD) from the texts of its
// fields, found by their names among window's children.
ChartReport ReportOfSheet(const QWidget& window, int page, float patm);

// One HTML page: heading, the chart as inline SVG, the table and the pressure.
QByteArray ReportHtml(const ChartReport& report, const ChartDrawing& draw);

// One A4 PDF page with the same contents, chart and texts as vectors.
QByteArray ReportPdf(const ChartReport& report, const ChartDrawing& draw);
