#pragma once

#include <string>
#include <vector>

#include "chart/recording_canvas.h"

// A straight mark and the label drawn right after it, as the recording shows them.
struct LabelledLine {
    PixelPoint from, to;
    std::string label;  // empty: no label follows
    PixelPoint labelAt{};
};

// The lines drawn with pen colour `pen`, each with the text that follows it before the next line.
inline std::vector<LabelledLine> LinesWithPen(const RecordingCanvas& c, Rgb pen) {
    std::vector<LabelledLine> out;
    Rgb current = colors::Black;
    PixelPoint at{};
    bool last = false;  // the last mark was a line of this pen
    for (const CanvasCall& k : c.calls()) {
        if (k.kind == CanvasCall::Kind::SetPen) current = k.colour;
        if (k.kind == CanvasCall::Kind::MoveTo) at = {k.v[0], k.v[1]};
        if (k.kind == CanvasCall::Kind::LineTo) {
            last = current == pen;
            if (last) out.push_back({at, {k.v[0], k.v[1]}, {}});
            at = {k.v[0], k.v[1]};
        }
        if (k.kind == CanvasCall::Kind::TextOut && last && out.back().label.empty()) {
            out.back().label = k.text;
            out.back().labelAt = {k.v[0], k.v[1]};
        }
    }
    return out;
}
