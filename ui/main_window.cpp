/*
 * Keeps the current air state and drives everything shown from it: the four sheets, the message
 * panel, the state fields and the chart. Sheets are either attached ready-made or offered as
 * builders that run when their page first becomes active. RefreshAll is the central path: it
 * recomputes field descriptions only when the state's bytes changed, writes the State intro,
 * refreshes the active page and redraws the chart. Menu entries and pressure changes go through
 * ConnectEntry and Set_Patm, so a field still being edited is committed first and the chart tables
 * follow the new pressure before the redraw.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <cstring>

#include "chart/psy_chart.h"
#include "core/number_parse.h"
#include "ui/chart_picture.h"
#include "ui/error_reporter.h"
#include "ui/hover_texts.h"
#include "ui/readings_menu.h"
#include "ui/state_fields.h"

namespace {
// The message panel as each sheet introduces itself.
struct Intro {
    const char* m1;
    const char* m2;
    const char* m3;
};
constexpr Intro kIntro[4] = {
    {"In addition to Patm,", "You still need 2 properties to", "define a state"},
    {"You need 2 states", "to define a process", ""},
    {"Find the efficiency or AfterPad T", "of an Evaporative cooling pad.", ""},
    {"Find the vapor pressure deficit", "between air and leaf.", ""},
};

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    // The callback routes line-numbered hints from field input into the message panel, so input_
    // must exist before BuildLayout binds any field to it.
    input_ = std::make_unique<InputConvention>(
        [this](int line, const QString& text) { SetMessage(line, text); }, this);
    input_->SetRefusedKeyMessage(QStringLiteral("Please input a value."));
    BuildLayout();
    // The fields' descriptions were computed as they were bound.
    describedState_ = state_;
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centres the frame, title bar included, on the screen's free area; with no primary screen
        // the window keeps the place the platform gives it.
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }

    // The chart's pressure tables must match the start state before the first Refresh draws.
    chart_.SetPressure(state_.Patm);
    Refresh();
    // Centred once on the start state; from now on the view follows only when the state
    // leaves it.
    Check_auto->setChecked(false);
    // Typing starts in Tdb, with its hint, as soon as the window is active.
    stateFields_[0]->setFocus();
    // Focus set in the constructor may take effect only once the window is shown; this makes the
    // first focus start typing in Tdb.
    input_->EnterOnNextFocus(stateFields_[0]);

    connect(PageControl1, &QTabWidget::currentChanged, this, &MainWindow::PageControl1Change);
}

MainWindow::~MainWindow() {
    // No field handling while the controls go away.
    input_.reset();
    // Sheets and features may still call back into the window through these while Qt deletes the
    // child widgets, which runs after members are destroyed.
    readings_.reset();
    hover_.reset();
    // Tearing down the tab widget can change its current page; without this the signal would reach
    // PageControl1Change after sheets_ is gone.
    disconnect(PageControl1, nullptr, this, nullptr);
}

QWidget* MainWindow::PageWidget(Page page) const {
    return pages_[page];
}

SheetPage* MainWindow::SheetOn(int pageIndex) const {
    // A tab widget with no page reports -1, which lands here as null; the State slot is null too,
    // since AttachSheet never fills it.
    return pageIndex >= 0 && pageIndex < 4 ? sheets_[pageIndex].get() : nullptr;
}

void MainWindow::AttachSheet(Page page, std::unique_ptr<SheetPage> sheet) {
    if (page == kState) return;
    sheets_[page] = std::move(sheet);
    // Drops any pending builder so a later activation of the page does not replace the attached
    // sheet.
    offeredSheets_[page] = nullptr;
    if (PageControl1->currentIndex() == page) Refresh();
}

void MainWindow::OfferSheet(Page page, SheetBuilder build) {
    if (page == kState) return;
    offeredSheets_[page] = std::move(build);
    if (PageControl1->currentIndex() == page) {
        BuildOfferedSheet(page);
        Refresh();
    }
}

// Does nothing for the State page, out-of-range indices or pages whose builder already ran.
void MainWindow::BuildOfferedSheet(int pageIndex) {
    if (pageIndex <= kState || pageIndex >= 4 || !offeredSheets_[pageIndex]) return;
    const SheetBuilder build = std::move(offeredSheets_[pageIndex]);
    // A moved-from std::function is left in an unspecified state, so the slot is cleared
    // explicitly: the builder then runs at most once, even if the build itself switches pages.
    offeredSheets_[pageIndex] = nullptr;
    QWidget* page = pages_[pageIndex];
    sheets_[pageIndex] = build(page);
    // Controls added to a page on view stay hidden until shown, unlike those of a page that
    // has not been shown yet.
    for (auto* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
    }
}

void MainWindow::AttachDialogs(std::function<void()> showPressure,
                               std::function<void(int tablePage)> showTables) {
    showPressure_ = std::move(showPressure);
    showTables_ = std::move(showTables);
    // An empty callback leaves the entry disabled, so the menu never offers a dialog that cannot
    // open.
    setPatmAction_->setEnabled(static_cast<bool>(showPressure_));
    for (QAction* a : tableActions_) a->setEnabled(static_cast<bool>(showTables_));
}

void MainWindow::AttachAbout(std::function<void()> showAbout) {
    showAbout_ = std::move(showAbout);
    aboutAction_->setEnabled(static_cast<bool>(showAbout_));
}

void MainWindow::SetMessages(const QString& m1, const QString& m2, const QString& m3) {
    messages_[0]->setText(m1);
    messages_[1]->setText(m2);
    messages_[2]->setText(m3);
}

void MainWindow::SetMessage(int line, const QString& text) {
    if (line >= 1 && line <= 3) messages_[line - 1]->setText(text);
}

void MainWindow::Refresh() {
    RefreshAll();
}

bool MainWindow::RefreshAll() {
    // Byte comparison of the whole struct: any change, including to the pressure, triggers one
    // description update.
    if (std::memcmp(&describedState_, &state_, sizeof state_) != 0) {
        input_->UpdateDescriptions();
        describedState_ = state_;
    }
    // The State intro is written on every refresh whatever the page; PageControl1Change then puts
    // the active page's intro over it.
    const Intro& state = kIntro[kState];
    SetMessages(QString::fromLatin1(state.m1), QString::fromLatin1(state.m2),
                QString::fromLatin1(state.m3));
    const int page = PageControl1->currentIndex();
    if (page == kState) {
        WriteStateFields(stateFields_, state_);
    } else if (SheetPage* sheet = SheetOn(page)) {
        // A sheet that refuses its refresh also stops the redraw, leaving the chart as it was.
        if (!sheet->RefreshFields()) return false;
    }
    DrawChart(Overlay::State);
    return true;
}

void MainWindow::PageControl1Change() {
    const int page = PageControl1->currentIndex();
    // Building before the refresh lets a sheet created just now fill its fields in the same pass.
    BuildOfferedSheet(page);
    // When a sheet stopped the refresh, its page keeps the current messages and is not told it was
    // activated.
    if (!RefreshAll()) return;
    if (page < 0 || page >= 4) return;
    SetMessages(QString::fromLatin1(kIntro[page].m1), QString::fromLatin1(kIntro[page].m2),
                QString::fromLatin1(kIntro[page].m3));
    if (SheetPage* sheet = SheetOn(page)) sheet->OnActivated();
}

ChartOptions MainWindow::Options() const {
    ChartOptions o;
    o.centralize = Check_auto->isChecked();
    o.unitLabel = Check_unit->isChecked();
    o.T = Check_T->isChecked();
    o.RH = Check_RH->isChecked();
    o.AH = Check_AH->isChecked();
    o.Pw = Check_Pw->isChecked();
    o.H = Check_H->isChecked();
    o.SV = Check_SV->isChecked();
    return o;
}

OverlayTexts MainWindow::OverlayPoints(Overlay overlay) const {
    OverlayTexts texts;
    if (overlay != Overlay::State) {
        // If several sheets share an overlay, the last one in page order supplies the points;
        // Overlay::State always yields no points.
        for (const auto& sheet : sheets_) {
            if (sheet && sheet->ChartOverlay() == overlay) texts = sheet->ChartPoints();
        }
    }
    return texts;
}

void MainWindow::DrawShownChart(Canvas& c) const {
    chart_.Draw(state_, Options(), OverlayPoints(chart_.LastOverlay()), c);
}

void MainWindow::DrawChart(Overlay overlay) {
    const ChartOptions o = Options();
    const OverlayTexts texts = OverlayPoints(overlay);
    // The model is updated before drawing so the callback draws with the new overlay, state and
    // options.
    chart_.Update(overlay, state_, o);
    DrawOutcome outcome;
    // outcome is captured by reference and read only after Draw returns.
    psychart->Draw([&](Canvas& c) { outcome = chart_.Draw(state_, o, texts, c); });
    // Zoom out is only ever disabled here; the zoom handlers enable it again.
    if (outcome.disableZoomOut) zoomOutButton_->setEnabled(false);
    if (outcome.badText)
        ShowConversionError(this, QString::fromStdString(FloatConversionError(*outcome.badText)));
    emit ChartDrawn();
}

void MainWindow::AddChartLayer(LayerPlace place, std::shared_ptr<const ChartLayer> layer) {
    chart_.AddLayer(place, std::move(layer));
}

void MainWindow::AddSetMenuEntry(QAction* action) {
    setMenu_->addAction(action);
}

void MainWindow::AddChartHoverText(std::function<QString(const ChartMapping&, int x, int y)> text) {
    hoverTexts_.push_back(std::move(text));
}

void MainWindow::AddCloseGuard(std::function<bool()> mayClose) {
    closeGuards_.push_back(std::move(mayClose));
}

void MainWindow::MakeCurrent(const AirState& s) {
    const float patm = state_.Patm;
    state_ = s;
    // The new state is brought back to the pressure the window had, so tables and readings need no
    // update.
    if (state_.Patm != patm) SetPatm(state_, patm);
    Refresh();
}

void MainWindow::ConnectEntry(QAction* entry, QObject* context, std::function<void()> run) {
    connect(entry, &QAction::triggered, context, [this, run = std::move(run)] {
        // With input_ already gone during destruction the entry does nothing; a text the field
        // refuses cancels the entry.
        if (input_ && input_->CommitEditing()) run();
    });
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // Guards are asked in the order they were added; the first refusal keeps the window open and
    // the later ones are not asked.
    for (const auto& mayClose : closeGuards_) {
        if (!mayClose()) {
            e->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(e);
}

void MainWindow::Set_Patm(float patm) {
    // The pressure dialog checks its input; a pressure that could poison every table is
    // refused here as well.
    if (!std::isfinite(patm) || patm <= 0.0f) return;
    // Order matters: the state, then the chart tables and readings, then the redraw, and only then
    // the signal, so listeners see the drawn result.
    SetPatm(state_, patm);
    chart_.SetPressure(state_.Patm);
    if (readings_) readings_->SetPressure(state_.Patm);
    Refresh();
    emit PressureChanged(state_.Patm);
}

void MainWindow::DrawPsyExecute() {
    DrawChart(chart_.LastOverlay());
}
