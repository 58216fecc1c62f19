#pragma once

#include <functional>

#include <QString>

class QHBoxLayout;
class QWidget;

// The row under a report window: "Copy", "Save as CSV..." and, apart, "Close" (Btn_copy,
// Btn_saveCsv, Btn_close), none a default button, so Enter in the window's fields stays theirs.
QHBoxLayout* ReportButtons(QWidget& window, const std::function<void()>& copy,
                           const std::function<void()>& save);

// Asks where to save a report as CSV, offering defaultName; empty when cancelled.
QString ChooseCsvPath(QWidget& window, const QString& defaultName);
