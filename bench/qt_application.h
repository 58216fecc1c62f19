#pragma once

#include <QApplication>

// Widgets and text need an application object and benchmarks have no main of their own: one
// QApplication, made on first use and never destroyed, so nothing of Qt runs after main ends.
inline void EnsureQtApplication() {
    static const bool made = [] {
        if (QCoreApplication::instance()) return false;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "psy_bench";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        return true;
    }();
    (void)made;
}
