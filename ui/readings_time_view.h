#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/readings.h"
#include "core/readings_range.h"
#include "core/readings_stats.h"
#include "core/unit_system.h"

class QAreaSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QTimer;
class QValueAxis;

// The "Readings over Time" window: dry bulb, RH, VPD and dew point of timed readings against
// time, with the target zone's limits as bands. The time shown is the time chosen: the chart
// and the statistics take only the readings in it. Zoom with + and - or the mouse wheel, move
// with the arrow keys or by dragging, Home shows all.
class ReadingsTimeView : public QWidget {
  public:
    explicit ReadingsTimeView(QWidget* parent = nullptr);

    // The readings (kept by the caller while shown; nullptr or readings without times: none),
    // shown whole; VPD of a leaf leafOffset kelvin warmer than the air.
    void SetReadings(const Readings* r, float leafOffset);
    // Keeps the time shown (where it still lies among the readings) while the readings' values
    // change, as with a new pressure or leaf offset.
    void UpdateValues(const Readings* r, float leafOffset);
    void SetZone(const ZoneLimits& z);
    // The units of the value axes (the main window's); the readings and the time stay.
    void SetUnits(UnitSystem u);
    // An axis' title: "degree C", "%", "kPa" (IP: "degree F", "%", "psi").
    QString AxisTitle(int axis) const;

    // The time shown; nothing without timed readings.
    std::optional<TimeRange> Shown() const;
    std::optional<TimeRange> Whole() const;
    void ShowRange(TimeRange r);
    void ShowAll();
    // Marks the time of a reading (a reading pointed at on the chart); nothing: no mark.
    void MarkTime(std::optional<std::int64_t> time);
    std::optional<std::int64_t> MarkedTime() const { return marked_; }

    // The time shown changed: the range, or nothing when all is shown.
    std::function<void(std::optional<TimeRange>)> onRangeChanged;

    // Points of each line as last drawn: Tdb, RH, VPD, Tdp.
    int PointsDrawn(int line) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Zoom(double factor, std::optional<std::int64_t> about);
    void Pan(double share);
    // Shows range; tells onRangeChanged now, or after the mouse rests (wheel and drag).
    void Show(TimeRange range, bool now);
    void Redraw();
    void DrawBands();
    void DrawMark();
    void Tell();
    std::int64_t TimeAtX(double viewX) const;

    TimeOrder order_;
    // in time order: Tdb, RH, VPD, Tdp
    std::array<std::vector<float>, 4> values_;
    std::optional<TimeRange> whole_, shown_;
    ZoneLimits zone_;
    UnitSystem units_ = UnitSystem::SI;
    const Readings* readings_ = nullptr;  // the last given, to show again in other units
    float leafOffset_ = 0.0f;
    std::optional<std::int64_t> marked_;
    std::optional<int> dragX_;
    TimeRange dragFrom_;

    QChart* chart_ = nullptr;
    QChartView* view_ = nullptr;
    QLabel* rangeLabel_ = nullptr;
    QLabel* markLabel_ = nullptr;
    QCategoryAxis* timeAxis_ = nullptr;
    std::array<QValueAxis*, 3> valueAxes_{};  // degree C, %, kPa
    std::array<QLineSeries*, 4> lines_{};
    std::array<QAreaSeries*, 3> bands_{};  // Tdb, RH, VPD limits
    QLineSeries* mark_ = nullptr;
    QTimer* tell_ = nullptr;
};
