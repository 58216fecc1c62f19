#include <QApplication>

#include "ui/about_box.h"
#include "ui/app_icon.h"
#include "ui/psy_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(AppIcon());

    // The windows in their order: the main window first, then the boxes it shows.
    TForm1 form;
    TAboutBox about(&form);
    form.AttachAbout([&about] { about.exec(); });

    form.show();
    return QApplication::exec();
}
