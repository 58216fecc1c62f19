#pragma once

#include <QString>
#include <optional>

#include "chart/chart_kind.h"

class MainWindow;

// The "Chart" submenu of the Set menu: "Psychrometric Chart" (ChartPsychrometric, Ctrl+Shift+P)
// and "Mollier h-x Diagram" (ChartMollier, Ctrl+Shift+M), one checked at a time. Choosing one
// commits the field being edited, then redraws the chart as that kind with the same view,
// overlay and layers.
void AddChartKindMenu(MainWindow& window);

// Shows kind on the window's chart and checks its entry, without drawing (the caller draws).
void SetShownChartKind(MainWindow& window, ChartKind kind);

// The settings' names of the kinds ("psychrometric", "mollier"), and back; none for any other.
QString ChartKindKey(ChartKind kind);
std::optional<ChartKind> ChartKindFromKey(const QString& key);
// The object name of the menu entry of a kind.
QString ChartKindActionName(ChartKind kind);
