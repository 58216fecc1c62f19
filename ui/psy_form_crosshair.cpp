// The chart as an input device: pointer readout, click, pivot steps, zoom.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "chart/pointer.h"
#include "core/number_format.h"
#include "ui/chart_picture.h"
#include "ui/psy_form.h"

namespace {
QString Printf(std::string_view format, std::initializer_list<double> args) {
    return QString::fromStdString(FormatPrintf(format, args));
}
}  // namespace

void TForm1::psychartMouseMove(int x, int y) {
    const AirState p = PointAt(state_, view_, x, y);
    panels_[1]->setText(
        Printf("Current:Tdb:%2.2f,RH:%3.2f,Twb:%2.2f,Tdp:%2.2f,AH:%1.4f,H:%1.3f,SV:%1.4f,Hfg:%3.2f,"
               "DOS:%3.2f,Pw:%2.2f",
               {p.Tdb, p.RH, p.Twb, p.Tdp, p.AH, p.H, p.SV, p.Hfg, p.DOS * 100.0f, p.Pw}));
}

void TForm1::psychartMouseDown(int x, int y) {
    // A field being edited is left, with its exit handling, before the click counts.
    Group_message->setFocus(Qt::MouseFocusReason);
    SetMessages({}, {}, {});
    for (const auto& sheet : sheets_) {
        if (sheet) sheet->OnChartClick();
    }
    const AirState p = PointAt(state_, view_, x, y);
    panels_[0]->setText(Printf("Crosshair: Tdb:%2.2f ,RH:%3.2f", {p.Tdb, p.RH}));
    state_ = p;
    Refresh();
}

void TForm1::StepClick(PivotStep step) {
    const AirState p = StepPivot(state_, view_, table_, step, MoveBar->value());
    panels_[0]->setText(Printf("Crosshair: Tdb:%2.2f ,RH:%3.2f%", {p.Tdb, p.RH}));
    state_ = p;
    Refresh();
}

void TForm1::ZoomInClick() {
    if (view_.ZoomHalfWidth > 5) {
        view_.ZoomHalfWidth -= 5;
        if (view_.ZoomHalfWidth == 5) ZoomIn->setEnabled(false);
    }
    ZoomOut->setEnabled(true);
    PsyChart(view_.LastOverlay);
}

void TForm1::ZoomOutClick() {
    if (view_.ZoomHalfWidth == 5) ZoomIn->setEnabled(true);
    view_.ZoomHalfWidth += 5;
    PsyChart(view_.LastOverlay);
}

void TForm1::Btn_defaultClick() {
    view_.ZoomHalfWidth = 10;
    ZoomIn->setEnabled(true);
    ZoomOut->setEnabled(true);
    if (std::isfinite(state_.Tdb))
        view_.ViewCentre = static_cast<int>(std::trunc(std::clamp(state_.Tdb, -1000.0f, 1000.0f)));
    PsyChart(0);
}

void TForm1::MoveBarChange(int value) {
    Move_Label->setText(Printf("%1d", {double(value)}));
}
