// The chart as an input device: pointer readout, click, pivot steps, zoom.
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "chart/pointer.h"
#include "core/number_format.h"
#include "ui/chart_picture.h"
#include "ui/main_window.h"

namespace {
QString Printf(std::string_view format, std::initializer_list<double> args) {
    return QString::fromStdString(FormatPrintf(format, args));
}
}  // namespace

void MainWindow::psychartMouseMove(int x, int y) {
    for (const auto& text : hoverTexts_) {
        // Texts are asked in the order they were added; the first non-empty one wins and the
        // pointer readout is skipped.
        const QString t = text(chart_.Mapping(), x, y);
        if (!t.isEmpty()) {
            panels_[1]->setText(t);
            return;
        }
    }
    // PointAt only reads the point under the pointer; state_ is left unchanged until a click.
    panels_[1]->setText(QString::fromStdString(PointerText(chart_.PointAt(state_, x, y), units_)));
}

void MainWindow::psychartMouseDown(int x, int y) {
    // A field being edited is left, with its exit handling, before the click counts.
    Group_message->setFocus(Qt::MouseFocusReason);
    SetMessages({}, {}, {});
    for (const auto& sheet : sheets_) {
        // Sheets hear of the click before state_ moves to the clicked point.
        if (sheet) sheet->OnChartClick();
    }
    state_ = chart_.PointAt(state_, x, y);
    panels_[0]->setText(QString::fromStdString(CrosshairText(state_, units_)));
    Refresh();
}

void MainWindow::StepClick(PivotStep step) {
    if (!input_->CommitEditing()) return;
    // The slider gives the step size in pixels, 1 to 10; a text the edited field refuses cancels
    // the step.
    state_ = chart_.Step(state_, step, MoveBar->value());
    panels_[0]->setText(QString::fromStdString(CrosshairText(state_, units_)));
    Refresh();
}

void MainWindow::ApplyZoomButtons(ZoomButtons buttons) {
    zoomInButton_->setEnabled(buttons.zoomIn);
    zoomOutButton_->setEnabled(buttons.zoomOut);
}

void MainWindow::ZoomInClick() {
    if (!input_->CommitEditing()) return;
    ApplyZoomButtons(chart_.ZoomIn());
    DrawChart(chart_.LastOverlay());
}

void MainWindow::ZoomOutClick() {
    if (!input_->CommitEditing()) return;
    ApplyZoomButtons(chart_.ZoomOut());
    DrawChart(chart_.LastOverlay());
}

void MainWindow::Btn_defaultClick() {
    if (!input_->CommitEditing()) return;
    // The default view is built around the current state, so the pivot point ends up centred.
    ApplyZoomButtons(chart_.DefaultView(state_, units_));
    DrawChart(Overlay::State);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MoveBar && input_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel))
        return !input_->CommitEditing();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::MoveBarChange(int value) {
    // The value is formatted through the shared printf formatter, for example 7 becomes "7".
    Move_Label->setText(Printf("%1d", {double(value)}));
}
