/*
 * Keeps the chart export types in one static table and derives from it the dialog's filter string,
 * the lookup by remembered key, and the path and type to write for a chosen file name. Order
 * matters: the first entry, PNG 1x, is the fallback for an unknown key or filter and the first
 * match for a .png suffix.
 */
#include "ui/chart_file_types.h"

#include <QFileInfo>
#include <QStringList>

const std::vector<ChartFileType>& ChartFileTypes() {
    // The function-local static is built once on first call, so the references handed out stay
    // valid for the rest of the run.
    static const std::vector<ChartFileType> types{
        {ChartFormat::Png, 1, QStringLiteral("png1"), QStringLiteral("PNG image, 1x (*.png)"),
         QStringLiteral("png")},
        {ChartFormat::Png, 2, QStringLiteral("png2"), QStringLiteral("PNG image, 2x (*.png)"),
         QStringLiteral("png")},
        {ChartFormat::Png, 4, QStringLiteral("png4"), QStringLiteral("PNG image, 4x (*.png)"),
         QStringLiteral("png")},
        {ChartFormat::Svg, 1, QStringLiteral("svg"), QStringLiteral("SVG drawing (*.svg)"),
         QStringLiteral("svg")},
        {ChartFormat::Pdf, 1, QStringLiteral("pdf"), QStringLiteral("PDF document (*.pdf)"),
         QStringLiteral("pdf")},
    };
    return types;
}

QString ChartFilters() {
    QStringList filters;
    for (const ChartFileType& t : ChartFileTypes()) filters << t.filter;
    // For example "PNG image, 1x (*.png);;PNG image, 2x (*.png);;...", in table order.
    return filters.join(QStringLiteral(";;"));
}

const ChartFileType& ChartTypeOfKey(const QString& key) {
    for (const ChartFileType& t : ChartFileTypes()) {
        if (t.key == key) return t;
    }
    return ChartFileTypes().front();
}

std::optional<ChartTarget> ChartTargetFor(const QString& path, const QString& selectedFilter) {
    if (path.isEmpty()) return std::nullopt;
    // A filter text matching no entry leaves PNG 1x selected.
    const ChartFileType* selected = &ChartFileTypes().front();
    for (const ChartFileType& t : ChartFileTypes()) {
        if (t.filter == selectedFilter) selected = &t;
    }
    // The suffix is lowercased so "chart.PNG" matches, while the returned path keeps its own case.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // For example, "chart" with the SVG filter becomes "chart.svg".
    if (suffix.isEmpty()) return ChartTarget{path + '.' + selected->suffix, *selected};
    // The filter's PNG scale is kept: "chart.png" with the 4x filter is written at 4x.
    if (suffix == selected->suffix) return ChartTarget{path, *selected};
    for (const ChartFileType& t : ChartFileTypes()) {
        // the first type of that suffix: PNG at 1x
        if (t.suffix == suffix) return ChartTarget{path, t};
    }
    return std::nullopt;
}
