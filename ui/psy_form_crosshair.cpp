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
// Builds the text with FormatPrintf from the printf-style format and the numbers, then converts it
// to a QString.
QString Printf(std::string_view format, std::initializer_list<double> args) {
    return QString::fromStdString(FormatPrintf(format, args));
}
}  // namespace

// The point under the pointer is only read out in panel 1 and is not stored, so moving the pointer
// leaves state_ and the crosshair as they are.
void TForm1::psychartMouseMove(int x, int y) {
    panels_[1]->setText(QString::fromStdString(PointerText(PointAt(state_, view_, x, y))));
}

void TForm1::psychartMouseDown(int x, int y) {
    // A field being edited is left, with its exit handling, before the click counts.
    Group_message->setFocus(Qt::MouseFocusReason);
    SetMessages({}, {}, {});
    // Each sheet gets OnChartClick while state_ still holds the state from before the click.
    for (const auto& sheet : sheets_) {
        if (sheet) sheet->OnChartClick();
    }
    state_ = PointAt(state_, view_, x, y);
    panels_[0]->setText(QString::fromStdString(CrosshairText(state_)));
    Refresh();
}

void TForm1::StepClick(PivotStep step) {
    // The step is taken with the slider's current value as its size.
    state_ = StepPivot(state_, view_, table_, step, MoveBar->value());
    panels_[0]->setText(QString::fromStdString(CrosshairText(state_)));
    Refresh();
}

void TForm1::ApplyZoomButtons(ZoomButtons buttons) {
    ZoomIn->setEnabled(buttons.zoomIn);
    ZoomOut->setEnabled(buttons.zoomOut);
}

void TForm1::ZoomInClick() {
    // ZoomIn reports which zoom buttons still apply, and the chart is redrawn with the overlay it
    // last showed.
    ApplyZoomButtons(::ZoomIn(view_));
    PsyChart(view_.LastOverlay);
}

void TForm1::ZoomOutClick() {
    ApplyZoomButtons(::ZoomOut(view_));
    PsyChart(view_.LastOverlay);
}

void TForm1::Btn_defaultClick() {
    ApplyZoomButtons(DefaultView(view_, state_));
    // Unlike zooming, the default view redraws with overlay 0 rather than the last overlay.
    PsyChart(0);
}

void TForm1::MoveBarChange(int value) {
    Move_Label->setText(Printf("%1d", {double(value)}));
}
