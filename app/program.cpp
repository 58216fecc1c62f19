#include "app/program.h"

#include <QApplication>
#include <QPointer>

#include "core/version.h"
#include "ui/about_box.h"
#include "ui/app_icon.h"
#include "ui/calc_sheets.h"
#include "ui/comfort_menu.h"
#include "ui/dialog_wiring.h"
#include "ui/points_wiring.h"

void SetApplicationIdentity() {
    SetApplicationNames();
    QApplication::setApplicationVersion(QStringLiteral(VAPORLYN_VERSION));
}

void SetUpApplication() {
    QApplication::setWindowIcon(AppIcon());
    // The desktop entry's name (the Wayland app id), so the desktop pairs the window with the
    // entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vaporlyn.Vaporlyn"));
}

Program::Program(bool resetSettings) {
    // before anything reads a setting (the points' recent files)
    if (resetSettings) settings.Reset();
    OfferCalculationSheets(form);
    form.AttachAbout([this, about = QPointer<AboutBox>()]() mutable {
        if (!about) about = new AboutBox(&form);
        about->exec();
    });
    WireDialogs(form, config);
    AttachPoints(form);
    AttachComfort(form);
    settings.Attach(form, config);
}
