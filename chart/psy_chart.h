#pragma once

#include <optional>
#include <string>

#include "chart/canvas.h"
#include "chart/chart_table.h"
#include "core/air_state.h"

inline constexpr int kPictureWidth = 577;
inline constexpr int kPictureHeight = 503;

// The check boxes the drawing reads.
struct ChartOptions {
    bool centralize = false;  // Check_auto
    bool unitLabel = true;    // Check_unit
    bool T = true, RH = true, AH = false, Pw = false, H = false, SV = false;
};

// Texts of the second points of overlays 1..3, parsed at drawing time:
// overlay 1: State 1 (tdb1, ah1) and State 2 (tdb2, ah2); overlay 2: the after-pad
// point in (tdb2, ah2); overlay 3: the leaf in (tdb2, ah2).
struct OverlayTexts {
    std::string tdb1, ah1, tdb2, ah2;
};

struct DrawOutcome {
    bool disableZoomOut = false;         // the view could not grow to 2 x half-width
    std::optional<std::string> badText;  // drawing stopped at a text that is no number
};

// Pixel of a Tdb index (fractional allowed) and of a humidity ratio, for the
// current view; values that would not fit a pixel are clamped far outside the picture.
int ChartX(const ChartView& v, double index);
int ChartY(const ChartView& v, double w);

// A pixel coordinate truncated toward zero, clamped into +-kFarPixel; NaN gives -kFarPixel
// (off the picture).
inline constexpr int kFarPixel = 1000000;
int PixelOf(double p);

// A dry-bulb temperature truncated toward zero as a view centre, safe for any float.
int CentreOf(float tdb);

// Draws the whole chart: fixes the view, rebuilds the view tables, draws.
DrawOutcome PsyChart(int overlay, const AirState& s, ChartTable& t, ChartView& v,
                     const ChartOptions& o, const OverlayTexts& texts, Canvas& c);
