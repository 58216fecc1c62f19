/*
 * Wraps the chart's curve table, view and layers around free functions. The constructor and
 * SetPressure build the pressure tables. Update fixes the view and view tables and records whether
 * zoom-out is disabled; Draw, PointAt and Step then read what the last Update left. Zoom and
 * SetView change only the view until the next Update.
 */
#include "chart/chart_model.h"

#include <algorithm>
#include <utility>

#include "chart/curve_builders.h"

ChartModel::ChartModel(float patm) {
    view_.ZoomHalfWidth = kStartHalfWidth;
    SetPressure(patm);
}

void ChartModel::SetPressure(float patm) {
    patm_ = patm;
    BuildRHCurves(table_, patm);
    BuildTLines(table_);
    BuildAHLines(table_, view_.ViewRight);
}

void ChartModel::Update(Overlay overlay, const AirState& s, const ChartOptions& options) {
    patm_ = s.Patm;  // layers and Mapping() convert at the pressure drawn
    disableZoomOut_ = UpdateChart(overlay, s, table_, view_, options).disableZoomOut;
}

DrawOutcome ChartModel::Draw(const AirState& s, const ChartOptions& options,
                             const OverlayTexts& texts, Canvas& canvas) const {
    // DrawPsyChart is not given the zoom state, so the last Update's flag is copied into its
    // outcome.
    DrawOutcome out = DrawPsyChart(s, table_, view_, options, texts, canvas, layers_);
    out.disableZoomOut = disableZoomOut_;
    return out;
}

AirState ChartModel::PointAt(const AirState& current, int x, int y) const {
    return ::PointAt(current, view_, x, y);
}

AirState ChartModel::Step(const AirState& current, PivotStep step, int pixels) const {
    return StepPivot(current, view_, table_, step, pixels);
}

ZoomButtons ChartModel::ZoomIn() {
    return ::ZoomIn(view_);
}

ZoomButtons ChartModel::ZoomOut() {
    return ::ZoomOut(view_);
}

ZoomButtons ChartModel::DefaultView(const AirState& s) {
    return ::DefaultView(view_, s);
}

ZoomButtons ChartModel::DefaultView(const AirState& s, UnitSystem u) {
    return ::DefaultView(view_, s, u);
}

void ChartModel::SetView(int halfWidth, int centre) {
    view_.ZoomHalfWidth = std::clamp(halfWidth, kMinHalfWidth, kMaxHalfWidth);
    view_.ViewCentre = centre;
}

void ChartModel::AddLayer(LayerPlace place, std::shared_ptr<const ChartLayer> layer) {
    if (!layer) return;
    (place == LayerPlace::Underlay ? layers_.underlay : layers_.overlay)
        .push_back(std::move(layer));
}

void ChartModel::RemoveLayer(const ChartLayer* layer) {
    // Removes every entry holding this pointer from both places, so a layer added twice goes
    // entirely; an unknown pointer changes nothing.
    for (auto* list : {&layers_.underlay, &layers_.overlay})
        std::erase_if(*list, [layer](const auto& l) { return l.get() == layer; });
}
