#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "core/comfort_zone.h"

class ComfortLayer;
class MainWindow;
class QAction;
class QLabel;

// The thermal comfort zone in the main window: "Show Comfort Zone" (checkable) and "Comfort
// Conditions..." at the end of the "Set" menu, the zone beneath the chart's curves, and the
// PMV and PPD of the current state in the status bar while the zone shows. Made a child of
// the window, named "ComfortMenu", so the settings find it.
class ComfortMenu : public QObject {
    Q_OBJECT

  public:
    explicit ComfortMenu(MainWindow& window);
    ~ComfortMenu() override;

    const ComfortSetup& Setup() const { return setup_; }
    // Takes a setup as it is (the remembered one at start) and draws the chart again.
    void SetSetup(const ComfortSetup& setup);
    // Called after each change the user makes (the menu entry, the dialog's "OK").
    std::function<void(const ComfortSetup&)> onSetupChanged;

    // The dialog, modal; "OK" applies its conditions.
    void ShowDialog();

  private:
    void Apply();
    void ShowVote();

    MainWindow& window_;
    ComfortSetup setup_;
    std::shared_ptr<ComfortLayer> layer_;
    QAction* showAction_ = nullptr;
    QLabel* panel_ = nullptr;
};

// Adds the comfort zone to the window.
ComfortMenu& AttachComfort(MainWindow& window);
