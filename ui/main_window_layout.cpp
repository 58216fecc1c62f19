// Building the main window's controls at their places.
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "core/property_info.h"
#include "ui/button_icons.h"
#include "ui/chart_kind_menu.h"
#include "ui/chart_picture.h"
#include "ui/file_menu.h"
#include "ui/hover_texts.h"
#include "ui/main_window.h"
#include "ui/readings_menu.h"
#include "ui/state_fields.h"
#include "ui/tab_fit.h"
#include "ui/two_property_dialog.h"
#include "ui/widget_place.h"
#include "ui/window_font.h"

namespace {
// Sizes of the labels placed so far by text: a text shown again is measured once.
using LabelSizes = QHash<QString, QSize>;

QLabel* PlaceLabel(QWidget* parent, const QString& text, int left, int top, LabelSizes& sizes) {
    auto* l = new QLabel(text, parent);
    l->move(left, top);
    // The cache is keyed by text, so unit labels repeated down the sheet are measured once and all
    // get the same size.
    if (const auto known = sizes.constFind(text); known != sizes.cend()) {
        l->resize(*known);
    } else {
        l->adjustSize();
        sizes.insert(text, l->size());
    }
    return l;
}

QCheckBox* PlaceCheck(QWidget* parent, const char* name, const QString& caption, int top,
                      bool checked) {
    // Every check box sits 8 pixels from its group's left edge at 77 by 17; only the row changes.
    auto* c = Place<QCheckBox>(parent, name, 8, top, 77, 17);
    c->setText(caption);
    c->setChecked(checked);
    return c;
}

// Field names of the State sheet, top to bottom, and their rows.
struct StateRow {
    const char* name;
    int top;
};
// Indexed by Property value: row i belongs to static_cast<Property>(i), so this order must follow
// the enum. Tdb sits alone at 8, then rows follow every 16 pixels from 48.
constexpr StateRow kStateRows[kPropertyCount] = {
    {"Edit_tdb", 8},   {"Edit_rh", 48},   {"Edit_twb", 64}, {"Edit_tdp", 80},
    {"Edit_ah", 96},   {"Edit_h", 112},   {"Edit_sv", 128}, {"Edit_hfg", 144},
    {"Edit_dos", 160}, {"Edit_pws", 176}, {"Edit_pw", 192},
};
}  // namespace

void MainWindow::BuildLayout() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Dodadud Izeruderavova Vidid"));
    setFont(WindowFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1_client"));
    // Fixed at 792 by 523: the 503-pixel chart and pages above the 20-pixel status bar at y 503.
    client->setFixedSize(792, 523);
    setCentralWidget(client);

    psychart = Place<ChartPicture>(client, "psychart", 0, 0, 577, 503);
    psychart->onMouseMove = [this](int x, int y) { psychartMouseMove(x, y); };
    psychart->onMouseDown = [this](int x, int y) { psychartMouseDown(x, y); };
    // A change of the picture's scale redraws with whatever overlay was shown last.
    psychart->onScaleChange = [this] { DrawChart(chart_.LastOverlay()); };
    auto* bevel = Place<QFrame>(client, "Psy_Bevel", 0, 0, 577, 503);
    bevel->setFrameShape(QFrame::Panel);
    bevel->setFrameShadow(QFrame::Sunken);
    // The frame lies over the chart yet lets every mouse event through, so pointer readout and
    // clicks still reach psychart.
    bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Raised explicitly so the sunken border is drawn over the chart rather than under it.
    bevel->raise();

    PageControl1 = Place<QTabWidget>(client, "PageControl1", 584, 0, 201, 257);
    PageControl1->setUsesScrollButtons(false);
    // A click on a tab takes the focus first, so a field being edited is left before the
    // sheet changes.
    PageControl1->tabBar()->setFocusPolicy(Qt::StrongFocus);
    const char* pageNames[4] = {"Sheet_state", "Sheet_two", "Sheet_pad", "Sheet_vpd"};
    const char* pageCaptions[4] = {"State", "Process", "Pad", "VPD"};
    for (int i = 0; i < 4; ++i) {
        // Created without a parent; addTab reparents each page into the tab widget.
        pages_[i] = new QWidget;
        pages_[i]->setObjectName(QString::fromLatin1(pageNames[i]));
        PageControl1->addTab(pages_[i], QString::fromLatin1(pageCaptions[i]));
    }
    // The page control's frame takes a pixel on either side.
    FitTabsToWidth(PageControl1->tabBar(), PageControl1->width() - 4);
    // The State sheet is built at once; the other pages are filled by attached or offered sheets.
    BuildStateSheet(pages_[kState]);

    Group_message = Place<QGroupBox>(client, "Group_message", 584, 256, 201, 71);
    Group_message->setTitle(QStringLiteral("Message"));
    // The lines sit on a plain pane over the group: a line straight inside the group would
    // be announced by the group's title while it is empty.
    auto* lines = Place<QWidget>(Group_message, "Message_lines", 0, 0, 201, 71);
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "Message" + QByteArray::number(i + 1);
        // Lines sit at y 16, 32 and 48 inside the 71-pixel group, each 185 wide and centred.
        auto* m = Place<QLabel>(lines, name.constData(), 8, 16 + 16 * i, 185, 17);
        m->setAlignment(Qt::AlignCenter);
        m->setAutoFillBackground(true);
        QPalette pal = m->palette();
        // The lines use the highlight colours, with their background filled so the colour shows
        // even when empty.
        pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::HighlightedText));
        m->setPalette(pal);
        messages_[i] = m;
    }

    BuildGroups(client);

    auto* status = Place<QStatusBar>(client, "StatusBar1", 0, 503, 792, 20);
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QLabel(status);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        // 180 for the crosshair; the second takes what is left of the 792 (642 would run past
        // the window's edge)
        if (i == 0) panel->setFixedWidth(180);
        status->addWidget(panel, i);
        panels_[i] = panel;
    }

    // The menu comes after the controls it reads, and the hover texts come last because they look
    // controls up by name and write to panels_[1].
    BuildMenu();
    BuildHoverTexts();
}

void MainWindow::BuildStateSheet(QWidget* page) {
    LabelSizes sizes;
    for (int i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Property>(i);
        const PropertyInfo& info = InfoOf(p);
        const int top = kStateRows[i].top;
        PlaceLabel(page, QString::fromUtf8(info.caption), 18, top + 2, sizes);
        auto* field = Place<QLineEdit>(page, kStateRows[i].name, 48, top, 55, 17);
        // The unit label is kept so it can be changed later without rebuilding the sheet.
        stateUnitLabels_[i] = PlaceLabel(page, QString::fromUtf8(info.unit), 112, top + 2, sizes);
        field->setAccessibleName(QString::fromUtf8(info.caption));
        stateFields_[i] = field;
        // Binding also computes the field's description, which the constructor then records as
        // matching state_.
        BindStateField(*this, field, p);
    }
    // Enter moves through the fields top to bottom, starting from Tdb.
    input_->SetEnterOrder(std::vector<QWidget*>(stateFields_.begin(), stateFields_.end()),
                          stateFields_[0]);
}

void MainWindow::BuildGroups(QWidget* client) {
    Group_crosshair = Place<QGroupBox>(client, "Group_corsshair", 584, 328, 105, 176);
    Group_crosshair->setTitle(QStringLiteral("Crosshair"));
    BuildCrosshair(Group_crosshair);

    Group_curves = Place<QGroupBox>(client, "Group_curves", 696, 328, 89, 120);
    // A doubled ampersand shows a single "&" rather than marking an access key.
    Group_curves->setTitle(QStringLiteral("Line && Curves"));
    Check_T = PlaceCheck(Group_curves, "Check_T", QStringLiteral("Temp."), 16, true);
    Check_RH = PlaceCheck(Group_curves, "Check_RH", QStringLiteral("RH"), 32, true);
    Check_AH = PlaceCheck(Group_curves, "Check_AH", QStringLiteral("AH"), 48, false);
    Check_Pw = PlaceCheck(Group_curves, "Check_Pw", QStringLiteral("Pw"), 64, false);
    Check_H = PlaceCheck(Group_curves, "Check_H", QStringLiteral("H"), 80, false);
    Check_SV = PlaceCheck(Group_curves, "Check_SV", QStringLiteral("SV"), 96, false);
    for (QCheckBox* c : {Check_T, Check_RH, Check_AH, Check_Pw, Check_H, Check_SV})
        connect(c, &QCheckBox::clicked, this, &MainWindow::DrawPsyExecute);

    Group_misc = Place<QGroupBox>(client, "Group_misc", 696, 448, 89, 56);
    Group_misc->setTitle(QStringLiteral("Misc."));
    // Check_auto has no handler: Options reads it at the next drawing.
    Check_auto = PlaceCheck(Group_misc, "Check_auto", QStringLiteral("Centralize"), 16, true);
    Check_unit = PlaceCheck(Group_misc, "Check_unit", QStringLiteral("Unit label"), 32, true);
    connect(Check_unit, &QCheckBox::clicked, this, [this] { DrawChart(chart_.LastOverlay()); });
}

void MainWindow::BuildCrosshair(QGroupBox* group) {
    struct Pad {
        const char* name;
        int left, top;
        ButtonPicture picture;
        const char* accessible;
        PivotStep step;
    };
    // A 3 by 3 grid at 16, 41 and 66 pixels with 25-pixel cells; the centre cell at 41,41 is left
    // for the default button.
    static constexpr Pad kPad[] = {
        {"Btn_h_up", 16, 16, ButtonPicture::ArrowUpLeft, "Step along the H line, lower Tdb",
         PivotStep::HUp},
        {"Btn_up", 41, 16, ButtonPicture::ArrowUp, "Step up along the Tdb line", PivotStep::Up},
        {"Btn_rh_up", 66, 16, ButtonPicture::ArrowUpRight, "Step along the RH curve, higher Tdb",
         PivotStep::RHUp},
        {"Btn_left", 16, 41, ButtonPicture::ArrowLeft, "Step left along the AH line",
         PivotStep::Left},
        {"Btn_right", 66, 41, ButtonPicture::ArrowRight, "Step right along the AH line",
         PivotStep::Right},
        {"Btn_rh_down", 16, 66, ButtonPicture::ArrowDownLeft, "Step along the RH curve, lower Tdb",
         PivotStep::RHDown},
        {"Btn_down", 41, 66, ButtonPicture::ArrowDown, "Step down along the Tdb line",
         PivotStep::Down},
        {"Btn_h_down", 66, 66, ButtonPicture::ArrowDownRight, "Step along the H line, higher Tdb",
         PivotStep::HDown},
    };
    for (const Pad& b : kPad) {
        auto* btn = Place<QToolButton>(group, b.name, b.left, b.top, 25, 25);
        btn->setIcon(ButtonIcon(b.picture));
        btn->setIconSize(QSize(18, 18));
        btn->setAccessibleName(QString::fromLatin1(b.accessible));
        btn->setAccessibleDescription(
            QStringLiteral("Moves the pivot point by the step in pixels and shows its state."));
        // Copied out so the lambda captures the step by value and not a reference into the table.
        const PivotStep step = b.step;
        connect(btn, &QToolButton::clicked, this, [this, step] { StepClick(step); });
    }
    auto* def = Place<QToolButton>(group, "Btn_default", 41, 41, 25, 25);
    def->setIcon(ButtonIcon(ButtonPicture::DefaultView));
    def->setIconSize(QSize(18, 18));
    def->setAccessibleName(QStringLiteral("Centralize and default size"));
    def->setAccessibleDescription(
        QStringLiteral("Centres the chart on the pivot point at the default temperature range."));
    connect(def, &QToolButton::clicked, this, &MainWindow::Btn_defaultClick);

    auto* label12 = Place<QLabel>(group, "Label12", 8, 96, 65, 13);
    label12->setText(QStringLiteral("Step (pixels)"));
    // The caption keeps its place; the platform's sans-serif runs a few pixels wider at
    // 11 pixels than the 65 it was drawn for.
    label12->resize(std::max(65, label12->sizeHint().width()), 13);
    Move_Label = Place<QLabel>(group, "Move_Label", 83, 99, 14, 13);
    Move_Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Set by hand because valueChanged is connected only after setValue(2), so MoveBarChange does
    // not run for the start value.
    Move_Label->setText(QStringLiteral("2"));
    MoveBar = Place<QSlider>(group, "MoveBar", 8, 112, 89, 17);
    MoveBar->setOrientation(Qt::Horizontal);
    // Setting the range first clamps a value below 1 up to 1 before the start value is set.
    MoveBar->setRange(1, 10);
    MoveBar->setValue(2);
    MoveBar->setPageStep(1);
    MoveBar->setTickInterval(1);
    MoveBar->setTickPosition(QSlider::TicksBelow);
    MoveBar->setAccessibleName(QStringLiteral("Step (pixels)"));
    // Reached by Tab; a click leaves the field being edited to the guard of the bar.
    MoveBar->setFocusPolicy(Qt::TabFocus);
    MoveBar->installEventFilter(this);
    connect(MoveBar, &QSlider::valueChanged, this, &MainWindow::MoveBarChange);

    zoomOutButton_ = Place<QToolButton>(group, "ZoomOut", 16, 136, 33, 33);
    zoomOutButton_->setIcon(ButtonIcon(ButtonPicture::ZoomOut));
    zoomOutButton_->setIconSize(QSize(24, 24));
    zoomOutButton_->setAccessibleName(QStringLiteral("Zoom Out"));
    zoomOutButton_->setAccessibleDescription(
        QStringLiteral("Widens the temperature range of the chart."));
    connect(zoomOutButton_, &QToolButton::clicked, this, &MainWindow::ZoomOutClick);
    zoomInButton_ = Place<QToolButton>(group, "ZoomIn", 64, 136, 33, 33);
    zoomInButton_->setIcon(ButtonIcon(ButtonPicture::ZoomIn));
    zoomInButton_->setIconSize(QSize(24, 24));
    zoomInButton_->setAccessibleName(QStringLiteral("Zoom In"));
    zoomInButton_->setAccessibleDescription(
        QStringLiteral("Narrows the temperature range of the chart."));
    connect(zoomInButton_, &QToolButton::clicked, this, &MainWindow::ZoomInClick);
}

void MainWindow::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    // Created before the other menus so File is the first on the menu bar.
    fileMenu_ = new FileMenu(*this);

    // Access keys: Alt+S, Alt+T, Alt+A, Alt+E (and Alt+F for File); the captions read alike.
    QMenu* set = bar->addMenu(QStringLiteral("&Set"));
    setMenu_ = set;
    setPatmAction_ = set->addAction(QStringLiteral("Set Patm."));
    setPatmAction_->setObjectName(QStringLiteral("N3"));
    // Stays disabled until AttachDialogs supplies a pressure dialog.
    setPatmAction_->setEnabled(false);
    ConnectEntry(setPatmAction_, this, [this] {
        if (showPressure_) showPressure_();
    });
    QAction* twoProperties = set->addAction(QStringLiteral("State from Two Properties..."));
    twoProperties->setObjectName(QStringLiteral("StateFromTwoProperties"));
    // The dialog runs modally with the window as its parent and sheet host.
    ConnectEntry(twoProperties, this, [this] { TwoPropertyDialog(*this, this).exec(); });
    BuildUnitsMenu(set);
    AddChartKindMenu(*this);

    QMenu* tables = bar->addMenu(QStringLiteral("&Tables"));
    const char* entries[4] = {"Twb = f(Tdb,RH)", "WBD = f(Tdb,RH)", "RH = f(Tdb,Twb)",
                              "VPD = f(Tdb,RH)"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = tables->addAction(QString::fromLatin1(entries[i]));
        a->setObjectName(QStringLiteral("Table%1").arg(i));
        a->setEnabled(false);
        // i is captured by value, so each entry opens its own table page, 0 to 3.
        ConnectEntry(a, this, [this, i] {
            if (showTables_) showTables_(i);
        });
        tableActions_[i] = a;
    }

    QMenu* about = bar->addMenu(QStringLiteral("&About"));
    aboutAction_ = about->addAction(QStringLiteral("About"));
    aboutAction_->setObjectName(QStringLiteral("About1"));
    aboutAction_->setEnabled(false);
    ConnectEntry(aboutAction_, this, [this] {
        if (showAbout_) showAbout_();
    });

    QMenu* exitMenu = bar->addMenu(QStringLiteral("&Exit"));
    QAction* exitAction = exitMenu->addAction(QStringLiteral("Exit"));
    exitAction->setObjectName(QStringLiteral("Exit1"));
    // The platform's quit keys; Ctrl+Q where it names none (Windows, headless).
    QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
    // Ctrl+Q is used only when the platform defines no quit key.
    if (quit.isEmpty()) quit.append(QKeySequence(Qt::CTRL | Qt::Key_Q));
    exitAction->setShortcuts(quit);
    // close() runs closeEvent, so the close guards can still keep the window open.
    ConnectEntry(exitAction, this, [this] { close(); });

    // F10 opens the menu bar at its first menu.
    auto* menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("OpenMenuBar"));
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [bar] {
        // With an empty bar the key does nothing.
        if (!bar->actions().isEmpty()) bar->setActiveAction(bar->actions().front());
    });

    readings_ = std::make_unique<ReadingsMenu>(
        *this,
        ReadingsMenu::Hooks{[this] { return state_.Patm; }, [this](float patm) { Set_Patm(patm); },
                            [this] { DrawChart(chart_.LastOverlay()); },
                            [this] { return !input_ || input_->CommitEditing(); }});
    // As an underlay, the readings are drawn by every drawing of the chart, exports included.
    chart_.AddLayer(LayerPlace::Underlay, readings_->Layer());
    readings_->SetUnits(units_);
    connect(this, &MainWindow::UnitsChanged, this,
            [this](UnitSystem u) { readings_->SetUnits(u); });
    AddChartHoverText([this](const ChartMapping& m, int x, int y) {
        readings_->PointerAt(m, x, y);
        // Always empty: the readings only track the pointer here and never take over the readout.
        return QString();
    });
    readings_->setView = [this](int halfWidth, int centre) {
        chart_.SetView(halfWidth, centre);
        // Zoom buttons follow the new width: for example, a half width equal to kMinHalfWidth
        // disables Zoom In and keeps Zoom Out enabled.
        ApplyZoomButtons({halfWidth > kMinHalfWidth, halfWidth < kMaxHalfWidth});
        DrawChart(chart_.LastOverlay());
    };

    // Added to the window but to no menu, so it has no visible entry; triggering it redraws with
    // the last overlay.
    DrawPsy = new QAction(QStringLiteral("DrawPsy"), this);
    DrawPsy->setObjectName(QStringLiteral("DrawPsy"));
    addAction(DrawPsy);
    connect(DrawPsy, &QAction::triggered, this, &MainWindow::DrawPsyExecute);
}

void MainWindow::BuildHoverTexts() {
    hover_ = std::make_unique<HoverTexts>(panels_[1]);
    // Parent lookup from any control ends at the central widget, so over parts with no text of
    // their own the panel is emptied.
    hover_->Add(centralWidget(), QString());
    hover_->Add(Group_curves, QStringLiteral("Plot family curves of selected Properties."));
    hover_->Add(
        Group_crosshair,
        QStringLiteral("Move the pivot point, change pixel no. per step and zoom in or out."));
    const struct {
        const char* name;
        const char* text;
    } kExplain[] = {
        {"Btn_h_up", "Moveing alone H line."},
        {"Btn_h_down", "Moveing alone H line."},
        {"Btn_rh_up", "Moveing alone RH curves."},
        {"Btn_rh_down", "Moveing alone RH curves."},
        {"Btn_up", "Moveing alone Tdb line."},
        {"Btn_down", "Moveing alone Tdb line."},
        {"Btn_left", "Moveing alone AH line."},
        {"Btn_right", "Moveing alone AH line."},
        {"ZoomOut", "Zoom Out"},
        {"ZoomIn", "Zoom In"},
        {"Btn_default", " Centralize and default size"},
        {"Check_auto",
         "Centralize the pivot point whenever the absolute change of tdb is greater than 1 "
         "degree."},
        {"Check_unit", "Display unit label."},
    };
    for (const auto& e : kExplain) {
        auto* w = findChild<QWidget*>(QString::fromLatin1(e.name));
        // Names not found among the children are skipped without an error.
        if (w != nullptr) hover_->Add(w, QString::fromLatin1(e.text));
    }
}
