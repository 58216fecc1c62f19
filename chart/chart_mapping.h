#pragma once

#include "chart/canvas.h"
#include "chart/chart_kind.h"
#include "chart/chart_view.h"

// The picture and the edges of the chart area inside it, in logical pixels.
inline constexpr int kPictureWidth = 577;
inline constexpr int kPictureHeight = 503;
inline constexpr int kChartRight = 550;   // the right edge: the view's right edge temperature
inline constexpr int kChartBottom = 480;  // the bottom edge: humidity ratio 0
// Lowest and highest dry-bulb temperature the chart shows, degC (Tdb index 0 and 110).
inline constexpr int kChartLowestTdb = -40;
inline constexpr int kChartHighestTdb = 70;

// A pixel coordinate truncated toward zero, clamped into +-kFarPixel; NaN gives -kFarPixel
// (off the picture).
inline constexpr int kFarPixel = 1000000;
int PixelOf(double p);

// A dry-bulb temperature truncated toward zero as a view centre, safe for any float.
int CentreOf(float tdb);

// Pixel of a Tdb index (Tdb + 40, fractional allowed) and of a humidity ratio, for the
// view; values that would not fit a pixel are clamped far outside the picture.
int ChartX(const ChartView& v, double index);
int ChartY(const ChartView& v, double w);

// A point of the state plane: dry-bulb temperature, degC, and humidity ratio, kg/kg.
struct PlaneState {
    double tdb = 0.0, w = 0.0;
};

// The oblique enthalpy axis of the Mollier diagram (see chart/mollier_chart.h): the height of a
// state is its enthalpy less the latent part at 0 degC, 1.006 t + 1.805 t W, kJ/kg.
inline double MollierHeight(double tdb, double w) {
    return tdb * (1.006 + 1.805 * w);
}

// The view of one drawing as a mapping between the state plane (dry-bulb temperature in
// degC, humidity ratio in kg/kg) and pixels of the picture, both ways, for one kind of chart.
// Layers draw through ToPixel and read pixels through StateAt only, so they draw the same
// states on either kind. A copy stays valid after the model draws again (it describes the
// drawing it was taken from).
class ChartMapping {
  public:
    ChartMapping() = default;
    ChartMapping(const ChartView& view, float patm, ChartKind kind = ChartKind::Psychrometric);

    ChartKind Kind() const { return kind_; }

    // State to pixel, truncated toward zero; far values land far outside the picture, never
    // overflow. Psychrometric: x = trunc((Tdb + 40 - ViewLeft) * XScale),
    // y = trunc(480 - W * YScale). Mollier: x = trunc(W * WScale),
    // y = trunc(480 - (MollierHeight(Tdb, W) - bottom) * HeightScale).
    PixelPoint ToPixel(double tdb, double w) const {
        if (kind_ == ChartKind::Psychrometric) return {X(tdb), Y(w)};
        return {PixelOf(w * wScale_),
                PixelOf(kChartBottom - (MollierHeight(tdb, w) - bottom_) * heightScale_)};
    }
    // Pixel to state, unclamped and finite; the inverse of ToPixel up to its truncation.
    PlaneState StateAt(double x, double y) const;

    // The psychrometric chart's own axes, whatever the kind (its tests and pointer read them):
    // pixel of a temperature and of a humidity ratio, and back.
    int X(double tdb) const { return ChartX(v_, tdb + 40.0); }
    int Y(double w) const { return ChartY(v_, w); }

    // Pixel to state: the temperature and humidity ratio at a pixel, unclamped (left of the
    // picture lies below the left edge temperature, below the bottom edge W is negative).
    // Finite even before the first drawing.
    double TdbAt(double x) const;
    double AHAt(double y) const;

    // The edges of the view: its lowest and highest temperature (on the psychrometric chart
    // those of x = 0 and x = 550), and the psychrometric chart's W at y = 0, which is the
    // Mollier diagram's W at x = 550.
    double LeftTdb() const { return v_.ViewLeft + kChartLowestTdb; }
    double RightTdb() const { return v_.ViewRight + kChartLowestTdb; }
    double TopAH() const { return AHAt(0); }
    // Whether a pixel lies inside the chart area (0..550, 0..480).
    static bool InChartArea(int x, int y) {
        return x >= 0 && x <= kChartRight && y >= 0 && y <= kChartBottom;
    }

    // The atmospheric pressure the chart is drawn at, kPa (for layers that turn relative
    // humidity or enthalpy into a humidity ratio).
    float Patm() const { return patm_; }
    const ChartView& View() const { return v_; }

    // Mollier only: pixels per kg/kg across, pixels per kJ/kg of height up, and the height of
    // the bottom edge (that of the left edge temperature with dry air).
    double WScale() const { return wScale_; }
    double HeightScale() const { return heightScale_; }
    double BottomHeight() const { return bottom_; }

  private:
    ChartView v_{};
    float patm_ = 0.0f;
    ChartKind kind_ = ChartKind::Psychrometric;
    double wScale_ = 1.0, heightScale_ = 1.0, bottom_ = 0.0;
};
