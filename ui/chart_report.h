#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "chart/qt/chart_export.h"
#include "core/unit_system.h"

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
// A table of rows below the sheet's: the points or the processes of the open document.
struct ReportTable {
    QString title;  // "Points", "Processes"
    QStringList header;
    std::vector<QStringList> rows;
};
struct ChartReport {
    QString sheet;  // "State", "Process", "Pad", "VPD"
    std::vector<ReportColumn> columns;
    std::vector<ReportExtra> extras;
    QString pressure;  // kPa, as the chart's title writes it (psi in IP)
    std::vector<ReportTable> tables;
    UnitSystem units = UnitSystem::SI;  // the units the fields show, named in the Unit column
};

// The report of the sheet on page 0..3 (State, Process, Pad, VPD) from the texts of its
// fields, found by their names among window's children; with the points and the processes
// of the window's points document where it has any.
ChartReport ReportOfSheet(const QWidget& window, int page, float patm,
                          UnitSystem units = UnitSystem::SI);

// One HTML page: heading, the chart as inline SVG, the table and the pressure.
QByteArray ReportHtml(const ChartReport& report, const ChartDrawing& draw);

// An A4 PDF page with the same contents, chart and texts as vectors; the points and
// processes follow on landscape pages of their own.
QByteArray ReportPdf(const ChartReport& report, const ChartDrawing& draw);
