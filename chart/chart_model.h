#pragma once

#include <memory>

#include "chart/canvas.h"
#include "chart/chart_layer.h"
#include "chart/chart_mapping.h"
#include "chart/chart_table.h"
#include "chart/chart_view.h"
#include "chart/pointer.h"
#include "chart/psy_chart.h"
#include "core/air_state.h"

// The chart of the current air state: its curve tables, its view and the feature layers,
// with every operation the windows need. The air state itself stays with its owner (the
// main window); each operation takes it as it is now.
//
// Typical use:
//   ChartModel chart(state.Patm);                 // pressure tables built, half-width 10
//   chart.Update(Overlay::State, state, options);  // view fixed, view tables built
//   chart.Draw(state, options, {}, canvas);         // as often as needed, same marks each time
//   state = chart.PointAt(state, x, y);           // a click
//   chart.AddLayer(LayerPlace::Overlay, myLayer);  // a feature's marks from now on
class ChartModel {
  public:
    // The pressure tables for patm; half-width 10, no drawing yet.
    explicit ChartModel(float patm = StartState().Patm);

    // A new atmospheric pressure: the pressure tables (and the humidity-ratio lines of the
    // last view) are built anew; the next Update follows.
    void SetPressure(float patm);

    // Fixes the view for s and rebuilds the view tables for a drawing of overlay.
    void Update(Overlay overlay, const AirState& s, const ChartOptions& options);
    // Draws the whole chart as the last Update left it, with the overlay's marks and the
    // layers; changes nothing. Texts are the sheets' second points (see OverlayTexts).
    // disableZoomOut tells of the last Update.
    DrawOutcome Draw(const AirState& s, const ChartOptions& options, const OverlayTexts& texts,
                     Canvas& canvas) const;
    Overlay LastOverlay() const { return view_.LastOverlay; }

    // The state under pixel (x, y) of the last Update, completed; current gives Patm.
    AirState PointAt(const AirState& current, int x, int y) const;
    // One pivot step of pixels from current along the step's line.
    AirState Step(const AirState& current, PivotStep step, int pixels) const;

    // Zoom: half-width down or up by 5 (5..60); the default view is half-width 10 centred
    // on trunc(Tdb). The result says which zoom buttons are enabled; the next Update may
    // still disable ZoomOut (DrawOutcome::disableZoomOut).
    ZoomButtons ZoomIn();
    ZoomButtons ZoomOut();
    ZoomButtons DefaultView(const AirState& s);
    // The default view of unit system u: SI as above, IP 30..120 F (see pointer.h).
    ZoomButtons DefaultView(const AirState& s, UnitSystem u);
    // Sets half-width (clamped to 5..60) and centre as they would be after zooming and
    // moving; the next Update fixes the view from them.
    void SetView(int halfWidth, int centre);

    // Pixel <-> state of the last Update.
    ChartMapping Mapping() const { return ChartMapping(view_, patm_); }
    const ChartTable& Table() const { return table_; }
    const ChartView& View() const { return view_; }
    float Patm() const { return patm_; }  // of the last Update or SetPressure

    // Feature layers (see chart_layer.h), drawn by every drawing from now on, in the order
    // added within their place. Adding a layer twice draws it twice.
    void AddLayer(LayerPlace place, std::shared_ptr<const ChartLayer> layer);
    void RemoveLayer(const ChartLayer* layer);

  private:
    ChartTable table_{};
    ChartView view_{};
    float patm_ = 0.0f;
    bool disableZoomOut_ = false;  // of the last Update
    ChartLayers layers_;
};
