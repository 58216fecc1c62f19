#include "chart/qt/text_face.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace {
QString LoadFace() {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kTextFaceFile));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) return families.first();
    // installed elsewhere, as some systems do
    if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        return QStringLiteral("Liberation Sans");
    return QStringLiteral("Sans Serif");
}
}  // namespace

QString TextFace() {
    // Fonts can be loaded only once the application exists.
    if (QGuiApplication::instance() == nullptr) return QStringLiteral("Sans Serif");
    // Loaded once per run; later calls only read the name.
    static const QString face = LoadFace();
    return face;
}
