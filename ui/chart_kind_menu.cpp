/*
 * Builds the Set menu's Chart submenu from one table of chart kinds, and uses the same table to
 * map kinds to settings keys and menu object names and back. Each entry becomes a checkable action
 * in an exclusive group. Its handler first commits the field being edited, then switches the
 * chart's kind and redraws with the last overlay. SetShownChartKind finds the action by object
 * name to keep the check mark in step with the chart, so these names must stay unique under the
 * window.
 */
#include "ui/chart_kind_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "ui/main_window.h"

namespace {

struct KindEntry {
    ChartKind kind;
    const char* key;
    const char* objectName;
    const char* text;
    const char* description;
    Qt::Key shortcutKey;
};

// The keys are what the settings store; a renamed key makes ChartKindFromKey return nothing for a
// value saved earlier.
constexpr KindEntry kKinds[] = {
    {ChartKind::Psychrometric, "psychrometric", "ChartPsychrometric", "&Psychrometric Chart",
     "Draws the psychrometric chart: dry-bulb temperature across, humidity ratio up.", Qt::Key_P},
    {ChartKind::Mollier, "mollier", "ChartMollier", "&Mollier h-x Diagram",
     "Draws the Mollier h-x diagram: humidity ratio across, temperature up, enthalpy lines "
     "slanted.",
     Qt::Key_M},
};

}  // namespace

QString ChartKindKey(ChartKind kind) {
    for (const KindEntry& e : kKinds)
        if (e.kind == kind) return QString::fromLatin1(e.key);
    // A kind missing from the table gives an empty string.
    return {};
}

std::optional<ChartKind> ChartKindFromKey(const QString& key) {
    for (const KindEntry& e : kKinds)
        if (key == QLatin1String(e.key)) return e.kind;
    return std::nullopt;
}

QString ChartKindActionName(ChartKind kind) {
    for (const KindEntry& e : kKinds)
        if (e.kind == kind) return QString::fromLatin1(e.objectName);
    return {};
}

void SetShownChartKind(MainWindow& window, ChartKind kind) {
    window.Chart().SetKind(kind);
    // The action is a child of the menu, which is a child of the window, so findChild reaches it;
    // when no action is found, only the chart changes.
    if (auto* action = window.findChild<QAction*>(ChartKindActionName(kind)))
        action->setChecked(true);
}

void AddChartKindMenu(MainWindow& window) {
    auto* menu = new QMenu(QStringLiteral("&Chart"), &window);
    menu->setObjectName(QStringLiteral("ChartKindMenu"));
    menu->setAccessibleName(QStringLiteral("Chart"));
    auto* group = new QActionGroup(menu);
    // Exclusive, so checking one entry, by a click or by SetShownChartKind, unchecks the other.
    group->setExclusive(true);
    for (const KindEntry& e : kKinds) {
        QAction* action = menu->addAction(QString::fromLatin1(e.text));
        action->setObjectName(QString::fromLatin1(e.objectName));
        action->setCheckable(true);
        // The initial check follows the chart's kind at the time the menu is built.
        action->setChecked(window.Chart().Kind() == e.kind);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | e.shortcutKey));
        action->setStatusTip(QString::fromLatin1(e.description));
        action->setToolTip(QString::fromLatin1(e.description));
        group->addAction(action);
        // the shortcut works while the menu is closed
        window.addAction(action);
        // The kind is copied because e refers to a loop element.
        const ChartKind kind = e.kind;
        QObject::connect(action, &QAction::triggered, &window, [&window, kind] {
            // a field that refuses its text keeps the chart as it is
            if (!window.Input().CommitEditing()) {
                // The click has already checked the new entry in the group; setting the current
                // kind again moves the check back.
                SetShownChartKind(window, window.Chart().Kind());
                return;
            }
            // Choosing the kind already shown does not redraw.
            if (window.Chart().Kind() == kind) return;
            SetShownChartKind(window, kind);
            window.DrawChart(window.Chart().LastOverlay());
        });
    }
    // The menu's own action is what appears as the submenu entry in the Set menu.
    window.AddSetMenuEntry(menu->menuAction());
}
