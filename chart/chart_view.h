#pragma once

// The marks drawn over the curves: those of the sheet that asked for the drawing.
enum class Overlay {
    State = 0,    // the current state with its dry-bulb, dew-point, wet-bulb, H and SV lines
    Process = 1,  // "State 1" and "State 2"
    Pad = 2,      // "Outdoor", "AfterPad" and the saturation point "100%"
    Vpd = 3,      // "Air" and "Leaf"
};

// Half-widths of the view, degC: the finest zoom, the start, and the one at which the whole
// range of 110 degC is in view.
inline constexpr int kMinHalfWidth = 5;
inline constexpr int kStartHalfWidth = 10;
inline constexpr int kMaxHalfWidth = 60;

// Which part of the plane is shown and at what scale.
struct ChartView {
    int ZoomHalfWidth = kStartHalfWidth;  // degC, kMinHalfWidth..kMaxHalfWidth
    int ViewCentre = 0;                   // degC, a Tdb truncated toward zero
    int ViewLeft = 0;                     // Tdb indices after a drawing
    int ViewRight = 0;
    float XScale = 0.0f;  // pixels per degC
    float YScale = 0.0f;  // pixels per kg/kg
    Overlay LastOverlay = Overlay::State;
};
