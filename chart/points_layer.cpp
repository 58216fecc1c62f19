/*
 * Draws a document's processes and named points over the chart, chooses where each name goes, and
 * finds the point under the pointer. Every position comes from PixelOfPoint through the same
 * ChartMapping, so markers, arrows, labels and hit tests agree pixel for pixel. DrawPointsLayer
 * draws the process segments first, then the white-filled markers over their ends, then the names
 * at the places PlaceLabels picked. PlaceLabels sizes each name with LabelWidth and kLabelHeight,
 * and tests candidate Boxes against the picture and the boxes taken before them.
 */
#include "chart/points_layer.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

// Marker half-size: MarkerBox spans 2 x 4 + 1 = 9 pixels, and arrow tips stop this far short of a
// point's centre so they meet the marker's rim.
constexpr int kMarkerRadius = 4;
// A pixel hits a marker within this distance of its centre; PointUnderPixel compares it squared,
// as 36.
constexpr int kHitRadius = 6;

PixelPoint PixelOfPoint(const ChartMapping& m, const AirState& s) {
    return m.ToPixel(s.Tdb, s.AH);
}

// A short arrowhead at `to`, pointing away from `from`; none for points a pixel apart.
void Arrowhead(Canvas& c, PixelPoint from, PixelPoint to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double len = std::hypot(dx, dy);
    // The negated comparisons also reject a NaN length; anything under 2 pixels gives no usable
    // direction.
    if (!(len >= 2.0) || !(len < 1e6)) return;
    const double ux = dx / len, uy = dy / len;
    const double back = 10.0, half = 4.0;
    // The base centre sits 14 pixels back from `to` and the tip 4 back, with corners 4 pixels to
    // either side along the perpendicular (-uy, ux). For a segment from (0, 0) to (100, 0), the
    // tip is (96, 0) and the corners are (86, 4) and (86, -4).
    const double bx = to.x - ux * (back + kMarkerRadius), by = to.y - uy * (back + kMarkerRadius);
    const PixelPoint tip{static_cast<int>(std::lround(to.x - ux * kMarkerRadius)),
                         static_cast<int>(std::lround(to.y - uy * kMarkerRadius))};
    c.Polygon({tip,
               {static_cast<int>(std::lround(bx - uy * half)),
                static_cast<int>(std::lround(by + ux * half))},
               {static_cast<int>(std::lround(bx + uy * half)),
                static_cast<int>(std::lround(by - ux * half))}});
}

// The line runs centre to centre; the markers drawn later cover its ends.
void Segment(Canvas& c, PixelPoint from, PixelPoint to) {
    c.MoveTo(from.x, from.y);
    c.LineTo(to.x, to.y);
    Arrowhead(c, from, to);
}

// A box of the picture, right and bottom outside.
struct Box {
    // Right and bottom are one past the last pixel, so Overlaps treats boxes that only touch as
    // apart.
    int left, top, right, bottom;
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool InPicture() const {
        return left >= 0 && top >= 0 && right <= kPictureWidth && bottom <= kPictureHeight;
    }
};

// The +1 on the right and bottom makes up for those edges being exclusive; the marker ellipse is
// drawn in exactly this box.
Box MarkerBox(PixelPoint at) {
    return {at.x - kMarkerRadius, at.y - kMarkerRadius, at.x + kMarkerRadius + 1,
            at.y + kMarkerRadius + 1};
}

}  // namespace

int LabelWidth(const std::string& text) {
    // Advances of the printable ASCII characters in the chart's face (metrics of Arial), in
    // thousandths of its size; any other character counted as wide as the face is high.
    static constexpr short kAdvance[95] = {
        278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
        556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
        1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
        667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
        333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
        556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
    // 8 points at 96 dots per inch; each advance rounded up, as hinting may widen it
    constexpr double kEm = 8.0 * 96.0 / 72.0;
    // Starts with 2 pixels of margin and adds one rounded-up advance per character. An advance of
    // 556 thousandths is 556 x 10.67 / 1000 = 5.93, so 6 pixels; three such characters give 2 + 18
    // = 20.
    int width = 2;
    for (unsigned char ch : text) {
        if ((ch & 0xC0) == 0x80) continue;  // UTF-8: lead bytes only
        // Bytes outside printable ASCII, including the lead byte of each multi-byte character,
        // count one em, 11 pixels.
        const int units = ch >= 0x20 && ch < 0x7F ? kAdvance[ch - 0x20] : 1000;
        width += static_cast<int>(std::ceil(units * kEm / 1000.0));
    }
    return width;
}

std::vector<std::optional<PixelPoint>> PlaceLabels(const PointsDocument& d, const ChartMapping& m) {
    // One slot per point, empty until a place is found. Markers of all points, shown or not, are
    // gathered first, so an early name also keeps clear of a later point's marker.
    std::vector<std::optional<PixelPoint>> placed(d.points.size());
    std::vector<Box> markers, labels;
    for (const DocPoint& p : d.points) markers.push_back(MarkerBox(PixelOfPoint(m, p.state)));
    // Points go in document order, so earlier names get first choice of places and later ones give
    // way.
    for (std::size_t i = 0; i < d.points.size(); ++i) {
        const PixelPoint at = PixelOfPoint(m, d.points[i].state);
        // A point counts as shown when its centre pixel lies in the picture.
        if (!Box{at.x, at.y, at.x + 1, at.y + 1}.InPicture())
            continue;  // no name for a point the view does not show
        const int w = LabelWidth(d.points[i].name), h = kLabelHeight;
        // Right above first, then the other corners, then over and under the marker.
        const PixelPoint tries[] = {
            {at.x + 7, at.y - 16},    {at.x + 7, at.y + 4},      {at.x - 7 - w, at.y - 16},
            {at.x - 7 - w, at.y + 4}, {at.x - w / 2, at.y - 19}, {at.x - w / 2, at.y + 7},
        };
        // A place clear of labels and markers, else one clear of labels; else none (thinned:
        // the name still shows under the pointer).
        for (const bool clearOfMarkers : {true, false}) {
            for (const PixelPoint t : tries) {
                // The candidate's corner plus w by kLabelHeight; a box leaving the picture is
                // skipped rather than clipped.
                const Box box{t.x, t.y, t.x + w, t.y + h};
                if (!box.InPicture()) continue;
                bool free = true;
                for (const Box& l : labels) free = free && !box.Overlaps(l);
                if (clearOfMarkers)
                    for (std::size_t k = 0; k < markers.size(); ++k)
                        free = free && (k == i || !box.Overlaps(markers[k]));
                if (!free) continue;
                placed[i] = t;
                // Recorded at once so that every later name avoids it.
                labels.push_back(box);
                break;
            }
            // The second pass, which ignores markers, runs only when the first found nothing.
            if (placed[i]) break;
        }
    }
    return placed;
}

void DrawPointsLayer(Canvas& c, const ChartMapping& m, const PointsDocument& d) {
    // Processes go first, with pen and fill both in the process colour so arrowheads are solid.
    c.SetPen(points_colours::Process, 2);
    c.SetFill(points_colours::Process);
    for (const DocProcess& p : d.processes) {
        const int from = FindPoint(d, p.from);
        const int to = FindPoint(d, p.to);
        // A process whose from or to point FindPoint does not find is skipped whole; a mixing
        // without its second point still draws its first stream.
        if (from < 0 || to < 0) continue;
        const PixelPoint leaving = PixelOfPoint(m, d.points[to].state);
        Segment(c, PixelOfPoint(m, d.points[from].state), leaving);
        if (p.kind == ProcessKind::Mixing) {
            const int second = FindPoint(d, p.second);
            if (second >= 0) Segment(c, PixelOfPoint(m, d.points[second].state), leaving);
        }
    }
    c.SetPen(points_colours::Point, 2);
    // The white fill makes each marker a ring that hides the process lines under it.
    c.SetFill(colors::White);
    c.SetFont(points_colours::Point, 8);
    for (const DocPoint& p : d.points) {
        const Box b = MarkerBox(PixelOfPoint(m, p.state));
        c.Ellipse(b.left, b.top, b.right, b.bottom);
    }
    // Names come last, so they lie over markers and processes.
    const std::vector<std::optional<PixelPoint>> labels = PlaceLabels(d, m);
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i]) c.TextOut(labels[i]->x, labels[i]->y, d.points[i].name);
}

void PointsLegend(std::vector<LegendEntry>& rows, const PointsDocument& d) {
    if (!d.points.empty())
        rows.push_back({points_colours::Point, "Points", LegendEntry::Swatch::Ring});
    if (!d.processes.empty())
        rows.push_back({points_colours::Process, "Processes", LegendEntry::Swatch::Line});
}

int PointUnderPixel(const PointsDocument& d, const ChartMapping& m, int x, int y) {
    int best = -1;
    // Starts at the hit radius squared, so only points within 6 pixels count. The <= lets a later
    // point at an equal distance win, and later points are the markers drawn on top.
    long bestDist = static_cast<long>(kHitRadius) * kHitRadius;
    for (std::size_t i = 0; i < d.points.size(); ++i) {
        const PixelPoint at = PixelOfPoint(m, d.points[i].state);
        const long dx = static_cast<long>(at.x) - x, dy = static_cast<long>(at.y) - y;
        const long dist = dx * dx + dy * dy;
        if (dist <= bestDist) {
            bestDist = dist;
            best = static_cast<int>(i);
        }
    }
    return best;
}
