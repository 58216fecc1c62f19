#pragma once

#include "chart/canvas.h"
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

// The view of one drawing as a mapping between the state plane (dry-bulb temperature in
// degC, humidity ratio in kg/kg) and pixels of the picture, both ways. A copy stays valid
// after the model draws again (it describes the drawing it was taken from).
class ChartMapping {
  public:
    ChartMapping() = default;
    ChartMapping(const ChartView& view, float patm) : v_(view), patm_(patm) {}

    // State to pixel, truncated toward zero: x = trunc((Tdb + 40 - ViewLeft) * XScale),
    // y = trunc(480 - W * YScale). Far values land far outside the picture, never overflow.
    int X(double tdb) const { return ChartX(v_, tdb + 40.0); }
    int Y(double w) const { return ChartY(v_, w); }
    PixelPoint ToPixel(double tdb, double w) const { return {X(tdb), Y(w)}; }

    // Pixel to state: the temperature and humidity ratio at a pixel, unclamped (left of the
    // picture lies below the left edge temperature, below the bottom edge W is negative).
    // Finite even before the first drawing.
    double TdbAt(double x) const;
    double AHAt(double y) const;

    // The edges of the view: temperatures of x = 0 and x = 550, W at y = 0.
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

  private:
    ChartView v_{};
    float patm_ = 0.0f;
};
