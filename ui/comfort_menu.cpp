/*
 * Ties the comfort zone to the main window: a layer drawn beneath the chart, a checkable "Set"
 * menu entry, an entry that opens the dialog, and a status-bar panel. setup_ is the single state.
 * Apply pushes it to the check mark and the layer and redraws, and the window's ChartDrawn signal
 * makes ShowVote refresh the panel from the current state. Changes the user makes are also passed
 * to onSetupChanged; SetSetup does not call it.
 */
#include "ui/comfort_menu.h"

#include <QAction>
#include <QLabel>
#include <QSignalBlocker>
#include <QStatusBar>

#include "chart/comfort_layer.h"
#include "ui/comfort_dialog.h"
#include "ui/main_window.h"

ComfortMenu::ComfortMenu(MainWindow& window)
    : QObject(&window), window_(window), layer_(std::make_shared<ComfortLayer>()) {
    setObjectName(QStringLiteral("ComfortMenu"));
    window.AddChartLayer(LayerPlace::Underlay, layer_);

    showAction_ = new QAction(QStringLiteral("Show Comfort &Zone"), &window);
    showAction_->setObjectName(QStringLiteral("ShowComfortZone"));
    showAction_->setCheckable(true);
    connect(showAction_, &QAction::triggered, this, [this](bool on) {
        // If a field's text is refused, the check mark is put back under a signal blocker and
        // setup_ stays as it was.
        if (!window_.Input().CommitEditing()) {
            const QSignalBlocker block(showAction_);
            showAction_->setChecked(!on);  // a refused field text stops the entry
            return;
        }
        setup_.shown = on;
        Apply();
        if (onSetupChanged) onSetupChanged(setup_);
    });
    window.AddSetMenuEntry(showAction_);

    auto* conditions = new QAction(QStringLiteral("Comfort Con&ditions..."), &window);
    conditions->setObjectName(QStringLiteral("ComfortConditions"));
    window.ConnectEntry(conditions, this, [this] { ShowDialog(); });
    window.AddSetMenuEntry(conditions);

    // The panel exists only when the window has a status bar named "StatusBar1"; otherwise panel_
    // stays null and ShowVote returns at once.
    if (auto* status = window.findChild<QStatusBar*>(QStringLiteral("StatusBar1"))) {
        panel_ = new QLabel(status);
        panel_->setObjectName(QStringLiteral("ComfortPanel"));
        panel_->setAccessibleName(QStringLiteral("Thermal comfort of the current state"));
        panel_->setFrameShape(QFrame::StyledPanel);
        panel_->setFrameShadow(QFrame::Sunken);
        status->addPermanentWidget(panel_);
        panel_->hide();
    }
    connect(&window, &MainWindow::ChartDrawn, this, &ComfortMenu::ShowVote);
}

ComfortMenu::~ComfortMenu() = default;

void ComfortMenu::SetSetup(const ComfortSetup& setup) {
    setup_ = setup;
    Apply();
}

void ComfortMenu::ShowDialog() {
    ComfortDialog dialog(
        setup_, window_.State().Patm,
        [this](const ComfortSetup& s) {
            setup_ = s;
            // "OK" in the dialog always turns the zone on, even when it was hidden before.
            setup_.shown = true;  // conditions set to be seen
            Apply();
            if (onSetupChanged) onSetupChanged(setup_);
        },
        &window_);
    // Modal; the callback runs inside the dialog's OKBtnClick, before exec returns.
    dialog.exec();
}

void ComfortMenu::Apply() {
    {
        // The blocker keeps setChecked from emitting signals while the check mark is made to
        // follow setup_.
        const QSignalBlocker block(showAction_);
        showAction_->setChecked(setup_.shown);
    }
    if (setup_.shown)
        layer_->Show(setup_);
    else
        layer_->Hide();
    // Redraws with the chart's last overlay, after the layer has been shown or hidden.
    window_.DrawChart(window_.Chart().LastOverlay());
}

void ComfortMenu::ShowVote() {
    if (!panel_) return;
    if (!setup_.shown) {
        panel_->hide();
        return;
    }
    const AirState& s = window_.State();
    // PMV and PPD of the window's current dry-bulb temperature and vapour pressure under the set
    // conditions.
    panel_->setText(QString::fromStdString(ComfortVoteText(s.Tdb, s.Pw, setup_.Conditions())));
    panel_->show();
}

ComfortMenu& AttachComfort(MainWindow& window) {
    // The menu is a QObject child of the window, so the window deletes it and the returned
    // reference stays valid as long as the window does.
    return *new ComfortMenu(window);
}
