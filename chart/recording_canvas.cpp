/*
 * Stores each call made on a RecordingCanvas as a CanvasCall and prints those calls as text lines,
 * so tests can compare drawings as strings. Every override first appends a call through Add with
 * its coordinates, then fills the fields that the call kind uses on calls_.back().
 */
#include "chart/recording_canvas.h"

namespace {

// Prints the first n coordinates, each one preceded by a space, so the result can follow the
// call's name directly.
std::string Ints(const std::array<int, 6>& v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += " " + std::to_string(v[i]);
    return s;
}

std::string Colour(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace

std::string CanvasCall::ToString() const {
    switch (kind) {
        case Kind::Clear:
            return "Clear";
        case Kind::SetPen:
            return "SetPen " + Colour(colour) + " " + std::to_string(width);
        case Kind::SetFont:
            return "SetFont " + Colour(colour) + " " + std::to_string(size);
        case Kind::SetFill:
            // A cleared fill is printed as "none". The Rgb{} stored with it is never printed.
            return noFill ? "SetFill none" : "SetFill " + Colour(colour);
        case Kind::MoveTo:
            return "MoveTo" + Ints(v, 2);
        case Kind::LineTo:
            return "LineTo" + Ints(v, 2);
        case Kind::Ellipse:
            return "Ellipse" + Ints(v, 4);
        case Kind::RoundRect:
            return "RoundRect" + Ints(v, 6);
        case Kind::Polygon: {
            std::string s = "Polygon";
            for (const PixelPoint& p : points)
                s += " " + std::to_string(p.x) + " " + std::to_string(p.y);
            return s;
        }
        case Kind::FillRect:
            return "FillRect" + Ints(v, 4);
        case Kind::TextOut:
            // The text follows the coordinates unquoted, so a text that contains spaces still ends
            // the line.
            return "TextOut" + Ints(v, 2) + " " + text;
        case Kind::Raster:
            // Only the five integer arguments are printed. The cell values are kept in cells, and
            // tests can read them through calls().
            return "Raster" + Ints(v, 5);
    }
    // Reached only for a kind value outside the enum's list.
    return {};
}

void RecordingCanvas::Clear() {
    Add(CanvasCall::Kind::Clear, {});
}

void RecordingCanvas::SetPen(Rgb colour, int width) {
    // Add must run first, because the pen's fields are then written into the call it has just
    // appended.
    Add(CanvasCall::Kind::SetPen, {});
    calls_.back().colour = colour;
    calls_.back().width = width;
}

void RecordingCanvas::SetFont(Rgb colour, int pointSize) {
    Add(CanvasCall::Kind::SetFont, {});
    calls_.back().colour = colour;
    calls_.back().size = pointSize;
}

void RecordingCanvas::SetFill(std::optional<Rgb> colour) {
    Add(CanvasCall::Kind::SetFill, {});
    // An absent fill is recorded as noFill with a zero colour, so two cleared fills compare equal
    // field by field.
    calls_.back().colour = colour.value_or(Rgb{});
    calls_.back().noFill = !colour;
}

void RecordingCanvas::MoveTo(int x, int y) {
    Add(CanvasCall::Kind::MoveTo, {x, y});
}

void RecordingCanvas::LineTo(int x, int y) {
    Add(CanvasCall::Kind::LineTo, {x, y});
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Add(CanvasCall::Kind::Ellipse, {x1, y1, x2, y2});
}

void RecordingCanvas::RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) {
    Add(CanvasCall::Kind::RoundRect, {x1, y1, x2, y2, rx, ry});
}

void RecordingCanvas::Polygon(const std::vector<PixelPoint>& points) {
    Add(CanvasCall::Kind::Polygon, {});
    calls_.back().points = points;
}

void RecordingCanvas::FillRect(int x1, int y1, int x2, int y2) {
    Add(CanvasCall::Kind::FillRect, {x1, y1, x2, y2});
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
    Add(CanvasCall::Kind::TextOut, {x, y});
    calls_.back().text = text;
}

void RecordingCanvas::Raster(int x, int y, int columns, int rows, int cell,
                             const std::vector<std::uint32_t>& cells) {
    Add(CanvasCall::Kind::Raster, {x, y, columns, rows, cell});
    calls_.back().cells = cells;
}

std::vector<std::string> RecordingCanvas::Lines() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const CanvasCall& c : calls_) out.push_back(c.ToString());
    return out;
}

std::vector<std::string> RecordingCanvas::Texts() const {
    std::vector<std::string> out;
    for (const CanvasCall& c : calls_)
        if (c.kind == CanvasCall::Kind::TextOut) out.push_back(c.text);
    return out;
}

// The index is a position in calls(), not in Texts(), so it can be compared with the positions of
// other calls to check drawing order.
int RecordingCanvas::FindText(const std::string& text) const {
    for (size_t i = 0; i < calls_.size(); ++i)
        if (calls_[i].kind == CanvasCall::Kind::TextOut && calls_[i].text == text)
            return static_cast<int>(i);
    return -1;
}
