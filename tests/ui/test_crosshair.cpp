/*
 * Drives the main window through its fixture to check the crosshair controls of the chart widget
 * found as "psychart": pointer readouts, clicks in the chart and its margins, the step pad, the
 * zoom buttons, the step slider, hover texts and the curve check boxes. Each test acts with QTest
 * mouse and key events and lets the event loop run. It then reads back the air state and the view
 * through form->State() and form->View(), and the texts through the fixture's Text, Panel and
 * Message helpers. The fixture's boxes list holds the message boxes raised, and most tests expect
 * it empty unless an input is refused.
 */
#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QSlider>
#include <QToolButton>
#include <cmath>
#include <functional>

#include "main_window_fixture.h"
#include "ui/chart_picture.h"

namespace {
class CrosshairTest : public MainWindowTest {
  protected:
    // The chart is looked up by object name on every call rather than kept in a field.
    ChartPicture* Chart() const { return Find<ChartPicture>("psychart"); }
    QToolButton* Button(const char* name) const { return Find<QToolButton>(name); }
    // Processes pending events after the click so that whatever the click queued has run before
    // the caller reads the state or the panels.
    void Click(const char* button) {
        QTest::mouseClick(Button(button), Qt::LeftButton);
        QApplication::processEvents();
    }
};
}  // namespace

// Hovering only reports: Panel(1) shows the values under the pointer while the Tdb and RH fields
// keep their 20 and 50.
TEST_F(CrosshairTest, PointerReadoutChangesNothing) {
    QTest::mouseMove(Chart(), QPoint(275, 351));
    QApplication::processEvents();
    const QString readout = Panel(1);
    EXPECT_TRUE(readout.startsWith("Current:Tdb:20.00,RH:")) << readout.toStdString();
    // Takes the text after the first "RH:" up to the next comma, so a readout of the form
    // "...,RH:<value>,Pw:..." yields just <value>.
    const float rh = readout.section("RH:", 1).section(',', 0, 0).toFloat();
    EXPECT_NEAR(rh, 50.0f, 1.0f);
    EXPECT_TRUE(readout.contains(",Pw:")) << readout.toStdString();
    EXPECT_EQ(Text("Edit_tdb"), "20");
    EXPECT_EQ(Text("Edit_rh"), "50");
}

// A click right of the plot takes the view's right edge as Tdb, here 30 degC; a click below it
// takes the bottom edge, where RH is 0.
TEST_F(CrosshairTest, ClickInTheMarginsTakesTheEdgeStates) {
    QTest::mouseClick(Chart(), Qt::LeftButton, {}, QPoint(560, 300));
    EXPECT_EQ(Text("Edit_tdb"), "30");
    EXPECT_TRUE(Panel(0).startsWith("Crosshair: Tdb:30.00 ,RH:")) << Panel(0).toStdString();

    QTest::mouseClick(Chart(), Qt::LeftButton, {}, QPoint(275, 490));
    EXPECT_TRUE(Panel(0).endsWith(",RH:0.00")) << Panel(0).toStdString();
    // The panel prints RH as 0.00, but the state holds RH 0.001 and Pw 0.0001 exactly, and no
    // error box comes up.
    EXPECT_EQ(form->State().RH, 0.001f);
    EXPECT_EQ(form->State().Pw, 0.0001f);
    EXPECT_EQ(Message(1), "In addition to Patm,");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CrosshairTest, ClickCommitsTheFieldBeingEditedFirst) {
    // 35 degC moves the view to 25..45, so the right margin then means 45 degC.
    Type("Edit_tdb", "35");
    QTest::mouseClick(Chart(), Qt::LeftButton, {}, QPoint(560, 300));
    EXPECT_EQ(Text("Edit_tdb"), "45");
    // After the click, focus ends on Group_message instead of staying in the Tdb field.
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("Group_message"));
}

// A typed value is committed before any control acts on the state or the view; a refused
// one stops the control, and the field shows its hint with its text selected.
TEST_F(CrosshairTest, ControlsCommitTheFieldBeingEditedFirst) {
    using Step = std::function<void()>;
    using Check = std::function<bool()>;
    // Builders for the parts of a Control: click presses a tool button, and keys sends a shortcut
    // through the Tdb field being edited.
    const auto click = [this](const char* name) -> Step { return [this, name] { Click(name); }; };
    const auto keys = [this](Qt::Key key, Qt::KeyboardModifiers mods) -> Step {
        return [this, key, mods] {
            QTest::keyClick(Find("Edit_tdb"), key, mods);
            QApplication::processEvents();
        };
    };
    // A step writes "Crosshair:" into Panel(0), so its presence shows that an arrow button ran.
    const Check stepped = [this] { return Panel(0).startsWith("Crosshair:"); };
    // Zoom controls are recognised by the half-width they leave: 5 after ZoomIn and 15 after
    // ZoomOut, starting from the default of 10.
    const auto halfWidth = [this](int w) -> Check {
        return [this, w] { return form->View().ZoomHalfWidth == w; };
    };
    // One control under test: prepare runs before typing and may be empty, act triggers the
    // control, and ran reports whether it had its effect.
    struct Control {
        const char* name;
        Step prepare;
        Step act;
        Check ran;
    };
    std::vector<Control> controls;
    for (const char* arrow : {"Btn_h_up", "Btn_up", "Btn_rh_up", "Btn_left", "Btn_right",
                              "Btn_rh_down", "Btn_down", "Btn_h_down"})
        controls.push_back({arrow, {}, click(arrow), stepped});
    controls.push_back({"ZoomIn", {}, click("ZoomIn"), halfWidth(5)});
    controls.push_back({"ZoomOut", {}, click("ZoomOut"), halfWidth(15)});
    // Btn_default only shows that it ran if the view differs beforehand, so prepare zooms in to 5
    // and ran expects the half-width back at 10.
    controls.push_back({"Btn_default", click("ZoomIn"), click("Btn_default"), halfWidth(10)});
    controls.push_back({"MoveBar",
                        {},
                        [this] {
                            // On the groove, right of the handle: one page step.
                            auto* bar = Find<QSlider>("MoveBar");
                            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, 4));
                        },
                        [this] { return Find<QSlider>("MoveBar")->value() != 2; }});
    // The clipboard is emptied first, so non-empty text afterwards can only come from Ctrl+C.
    controls.push_back({"Copy State", [] { QGuiApplication::clipboard()->clear(); },
                        keys(Qt::Key_C, Qt::ControlModifier),
                        [] { return !QGuiApplication::clipboard()->text().isEmpty(); }});
    controls.push_back(
        {"Exit", {}, keys(Qt::Key_Q, Qt::ControlModifier), [this] { return !form->isVisible(); }});

    // Each control runs twice: once after typing 30, which is accepted, and once after 80, which
    // Tdb refuses as too high.
    for (const Control& c : controls) {
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (refused ? " refused" : " accepted"));
            boxes.clear();
            // Clearing boxes and calling Open() starts each run from the fixture's state, whose
            // Tdb of 20 the refused branch expects back.
            Open();
            if (c.prepare) c.prepare();
            Type("Edit_tdb", refused ? "80" : "30");
            c.act();
            QApplication::processEvents();
            EXPECT_EQ(c.ran(), !refused);
            if (!refused) {
                EXPECT_TRUE(boxes.empty());
                // The check allows 0.5 rather than demanding exactly 30, since an arrow step moves
                // the pivot right after 30 is committed.
                EXPECT_LT(std::fabs(form->State().Tdb - 30.0f), 0.5f);
                continue;
            }
            // When refused, there is exactly one box and the state stays at 20. The field takes
            // focus back, shows its hint and has its old text "20" selected.
            EXPECT_EQ(boxes, std::vector<QString>{"Tdb is too high. Please reinput!!"});
            EXPECT_EQ(form->State().Tdb, 20.0f);
            QLineEdit* tdb = Find("Edit_tdb");
            EXPECT_EQ(QApplication::focusWidget(), tdb);
            EXPECT_EQ(Message(1), "Dry bulb temperature");
            EXPECT_EQ(tdb->selectedText(), "20");
        }
    }
}

TEST_F(CrosshairTest, ZoomButtonsFollowTheHalfWidth) {
    QToolButton* in = Button("ZoomIn");
    QToolButton* out = Button("ZoomOut");
    // Zooming moves the half-width in steps of 5; at 5, ZoomIn is disabled.
    Click("ZoomIn");
    EXPECT_EQ(form->View().ZoomHalfWidth, 5);
    EXPECT_EQ(form->View().ViewLeft, 55);
    EXPECT_EQ(form->View().ViewRight, 65);
    EXPECT_FALSE(in->isEnabled());
    EXPECT_TRUE(out->isEnabled());
    Click("ZoomOut");
    EXPECT_EQ(form->View().ZoomHalfWidth, 10);
    EXPECT_TRUE(in->isEnabled());
    // Out until the view cannot grow: half-width 60 exceeds the 110 degC of the chart.
    for (int i = 0; i < 10 && out->isEnabled(); ++i) Click("ZoomOut");
    EXPECT_EQ(form->View().ZoomHalfWidth, 60);
    EXPECT_FALSE(out->isEnabled());
    // At the widest, the view is clamped to the chart's 0..110 degC.
    EXPECT_EQ(form->View().ViewLeft, 0);
    EXPECT_EQ(form->View().ViewRight, 110);
    Click("Btn_default");
    EXPECT_EQ(form->View().ZoomHalfWidth, 10);
    EXPECT_TRUE(in->isEnabled());
    EXPECT_TRUE(out->isEnabled());
}

// Each pad button moves along its line in its direction.
TEST_F(CrosshairTest, StepButtonsMoveThePivotTheirWay) {
    // The expected sign of the change in Tdb, AH and RH for each button. keepsH marks the two
    // buttons whose H must come out exactly equal.
    const struct {
        const char* name;
        int dTdb, dAH, dRH;
        bool keepsH;
    } kSteps[] = {
        {"Btn_up", 0, +1, +1, false},    {"Btn_down", 0, -1, -1, false},
        {"Btn_left", -1, 0, +1, false},  {"Btn_right", +1, 0, -1, false},
        {"Btn_rh_up", +1, +1, 0, false}, {"Btn_rh_down", -1, -1, 0, false},
        {"Btn_h_up", -1, +1, +1, true},  {"Btn_h_down", +1, -1, -1, true},
    };
    // Differences within 1e-7 count as no change, so float noise in a property that is held still
    // gives 0.
    const auto sign = [](float d) { return d > 1e-7f ? 1 : d < -1e-7f ? -1 : 0; };
    for (const auto& s : kSteps) {
        SCOPED_TRACE(s.name);
        // Each row starts from the same state so steps do not add up across buttons; Refresh
        // brings the window in line with it.
        form->State() = StartState();
        form->Refresh();
        // A copy is taken here, because after is a reference that the click updates.
        const AirState before = form->State();
        Click(s.name);
        const AirState& after = form->State();
        EXPECT_EQ(sign(after.Tdb - before.Tdb), s.dTdb);
        EXPECT_EQ(sign(after.AH - before.AH), s.dAH);
        EXPECT_EQ(sign(after.RH - before.RH), s.dRH);
        if (s.keepsH) {
            EXPECT_EQ(after.H, before.H);
        }
        EXPECT_TRUE(Panel(0).startsWith("Crosshair: Tdb:")) << Panel(0).toStdString();
        EXPECT_FALSE(Panel(0).endsWith("%"));
    }
}

TEST_F(CrosshairTest, StepBarSetsThePixelsPerStep) {
    auto* bar = Find<QSlider>("MoveBar");
    // The slider starts at 2 pixels per step, and Move_Label shows its value.
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(Find<QLabel>("Move_Label")->text(), "2");
    bar->setValue(5);
    EXPECT_EQ(Find<QLabel>("Move_Label")->text(), "5");
    Click("Btn_right");
    // 5 pixels at 27.5 pixels per degree.
    EXPECT_EQ(Text("Edit_tdb"), "20.18");
    EXPECT_TRUE(Panel(0).startsWith("Crosshair: Tdb:20.18 ,RH:")) << Panel(0).toStdString();
}

TEST_F(CrosshairTest, HoverTextsExplainTheControls) {
    const struct {
        const char* name;
        QPoint at;
        const char* text;
    } kHover[] = {
        {"Btn_h_up", {5, 5}, "Moveing alone H line."},
        {"Btn_rh_down", {5, 5}, "Moveing alone RH curves."},
        {"Btn_up", {5, 5}, "Moveing alone Tdb line."},
        {"Btn_right", {5, 5}, "Moveing alone AH line."},
        {"ZoomOut", {5, 5}, "Zoom Out"},
        {"ZoomIn", {5, 5}, "Zoom In"},
        {"Btn_default", {5, 5}, " Centralize and default size"},
        {"Check_unit", {5, 5}, "Display unit label."},
        {"Check_auto",
         {5, 5},
         "Centralize the pivot point whenever the absolute change of tdb is greater than 1 "
         "degree."},
        {"Group_curves", {80, 115}, "Plot family curves of selected Properties."},
        {"Group_corsshair",
         {100, 100},
         "Move the pivot point, change pixel no. per step and zoom in or out."},
        {"Form1_client", {580, 300}, ""},
    };
    for (const auto& h : kHover) {
        QTest::mouseMove(Find<QWidget>(h.name), h.at);
        QApplication::processEvents();
        // Each hover text lands in Panel(1); over the form's client area the text is empty.
        EXPECT_EQ(Panel(1), h.text) << h.name;
        // Something else in between, so every text is set afresh.
        QTest::mouseMove(Chart(), QPoint(100, 100));
    }
}

TEST_F(CrosshairTest, CurveBoxesAndUnitLabelRedrawTheChart) {
    for (const char* name : {"Check_AH", "Check_H", "Check_unit", "Check_T"}) {
        // Toggling each box must change the picture compared with the one taken just before it.
        const QImage before = Chart()->Picture();
        QTest::mouseClick(Find<QCheckBox>(name), Qt::LeftButton, {}, QPoint(6, 8));
        EXPECT_NE(Chart()->Picture(), before) << name;
    }
    const QImage before = Chart()->Picture();
    // Redrawing with nothing changed reproduces the same picture, whose size is 577 by 503 logical
    // pixels scaled by the widget's device pixel ratio.
    form->findChild<QAction*>("DrawPsy")->trigger();
    EXPECT_EQ(Chart()->Picture(), before);
    EXPECT_EQ(Chart()->Picture().size(), QSize(577, 503) * Chart()->devicePixelRatioF());
}
