#pragma once

#include <QString>
#include <optional>
#include <vector>

// The file types "Export Chart..." writes: PNG at 1x, 2x and 4x, SVG and PDF.
enum class ChartFormat { Png, Svg, Pdf };

struct ChartFileType {
    ChartFormat format;
    int scale;       // PNG: times the picture's size; 1 otherwise
    QString key;     // remembered between runs: "png1", "png2", "png4", "svg", "pdf"
    QString filter;  // shown in the dialog
    QString suffix;  // "png", "svg", "pdf"
};

const std::vector<ChartFileType>& ChartFileTypes();

// The dialog's filters, ";;" between them.
QString ChartFilters();

// The type of the given key, or of an unknown key the first (PNG 1x).
const ChartFileType& ChartTypeOfKey(const QString& key);

// The type to write for a chosen file name and the filter left selected: the file's
// suffix decides the format (the PNG scale comes from the filter when it is a PNG one, else
// 1x); a name without a suffix gets the filter's suffix appended. A suffix of another kind
// gives nothing.
struct ChartTarget {
    QString path;
    ChartFileType type;
};
std::optional<ChartTarget> ChartTargetFor(const QString& path, const QString& selectedFilter);
