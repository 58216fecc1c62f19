// The unit system the main window shows its values in.
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>

#include "ui/main_window.h"
#include "ui/state_fields.h"

// Builds a Units submenu with two exclusive checkable entries and a toggle entry. unitActions_ is
// filled in table order, so index 0 is SI and index 1 is IP, which SetUnits relies on.
void MainWindow::BuildUnitsMenu(QMenu* set) {
    QMenu* units = set->addMenu(QStringLiteral("&Units"));
    units->setObjectName(QStringLiteral("UnitsMenu"));
    auto* group = new QActionGroup(this);
    const struct {
        UnitSystem system;
        const char* caption;
        const char* name;
    } kEntries[2] = {{UnitSystem::SI, "&SI (degree C, kg, kPa)", "UnitsSI"},
                     {UnitSystem::IP, "&IP (degree F, lb, psi)", "UnitsIP"}};
    for (int i = 0; i < 2; ++i) {
        QAction* a = units->addAction(QString::fromLatin1(kEntries[i].caption));
        a->setObjectName(QString::fromLatin1(kEntries[i].name));
        a->setCheckable(true);
        // Only the entry that matches the current units_ starts checked.
        a->setChecked(kEntries[i].system == units_);
        group->addAction(a);
        const UnitSystem system = kEntries[i].system;
        ConnectEntry(a, this, [this, system] { SetUnits(system); });
        unitActions_[i] = a;
    }
    units->addSeparator();
    QAction* toggle = units->addAction(QStringLiteral("Switch Units"));
    toggle->setObjectName(QStringLiteral("SwitchUnits"));
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    // Ctrl+Shift+U swaps between the two systems through SetUnits, which also moves the check
    // marks.
    ConnectEntry(toggle, this,
                 [this] { SetUnits(units_ == UnitSystem::SI ? UnitSystem::IP : UnitSystem::SI); });
}

void MainWindow::ShowStateUnits() {
    for (int i = 0; i < kPropertyCount; ++i) {
        QLabel* l = stateUnitLabels_[i];
        // Properties without a unit label are skipped.
        if (l == nullptr) continue;
        l->setText(QString::fromUtf8(PropertyUnit(static_cast<Property>(i), units_)));
        l->adjustSize();
    }
}

// Syncs the check marks first, even when u is already current, so a click always leaves the right
// entry checked. Only a real change then converts the sheets from the old system to the new one,
// relabels units, updates input descriptions, refreshes and emits UnitsChanged.
void MainWindow::SetUnits(UnitSystem u) {
    for (int i = 0; i < 2; ++i) {
        if (unitActions_[i] != nullptr)
            unitActions_[i]->setChecked((i == 0) == (u == UnitSystem::SI));
    }
    if (u == units_) return;
    const UnitSystem from = units_;
    units_ = u;
    for (const auto& sheet : sheets_) {
        if (sheet) sheet->OnUnitsChanged(from, u);
    }
    ShowStateUnits();
    input_->UpdateDescriptions();
    Refresh();
    emit UnitsChanged(u);
}
