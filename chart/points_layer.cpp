#include "chart/points_layer.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kMarkerRadius = 4;
constexpr int kHitRadius = 6;

PixelPoint PixelOfPoint(const ChartMapping& m, const AirState& s) {
    return m.ToPixel(s.Tdb, s.AH);
}

// A short arrowhead at `to`, pointing away from `from`; none for points a pixel apart.
void Arrowhead(Canvas& c, PixelPoint from, PixelPoint to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double len = std::hypot(dx, dy);
    if (!(len >= 2.0) || !(len < 1e6)) return;
    const double ux = dx / len, uy = dy / len;
    const double back = 10.0, half = 4.0;
    const double bx = to.x - ux * (back + kMarkerRadius), by = to.y - uy * (back + kMarkerRadius);
    const PixelPoint tip{static_cast<int>(std::lround(to.x - ux * kMarkerRadius)),
                         static_cast<int>(std::lround(to.y - uy * kMarkerRadius))};
    c.Polygon({tip,
               {static_cast<int>(std::lround(bx - uy * half)),
                static_cast<int>(std::lround(by + ux * half))},
               {static_cast<int>(std::lround(bx + uy * half)),
                static_cast<int>(std::lround(by - ux * half))}});
}

void Segment(Canvas& c, PixelPoint from, PixelPoint to) {
    c.MoveTo(from.x, from.y);
    c.LineTo(to.x, to.y);
    Arrowhead(c, from, to);
}

}  // namespace

void DrawPointsLayer(Canvas& c, const ChartMapping& m, const PointsDocument& d) {
    c.SetPen(points_colours::Process, 2);
    c.SetFill(points_colours::Process);
    for (const DocProcess& p : d.processes) {
        const int from = FindPoint(d, p.from);
        const int to = FindPoint(d, p.to);
        if (from < 0 || to < 0) continue;
        const PixelPoint leaving = PixelOfPoint(m, d.points[to].state);
        Segment(c, PixelOfPoint(m, d.points[from].state), leaving);
        if (p.kind == ProcessKind::Mixing) {
            const int second = FindPoint(d, p.second);
            if (second >= 0) Segment(c, PixelOfPoint(m, d.points[second].state), leaving);
        }
    }
    c.SetPen(points_colours::Point, 2);
    c.SetFill(colors::White);
    c.SetFont(points_colours::Point, 8);
    for (const DocPoint& p : d.points) {
        const PixelPoint at = PixelOfPoint(m, p.state);
        c.Ellipse(at.x - kMarkerRadius, at.y - kMarkerRadius, at.x + kMarkerRadius + 1,
                  at.y + kMarkerRadius + 1);
        c.TextOut(at.x + kMarkerRadius + 3, at.y - 16, p.name);
    }
}

int PointUnderPixel(const PointsDocument& d, const ChartMapping& m, int x, int y) {
    int best = -1;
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
