/*
 * Builds a fixed-size modal About dialog by placing each child at absolute coordinates inside a
 * sunken panel: the program icon, name and version labels, and a memo that shows the fixed note
 * lines. Each child is created through Place with its object name and geometry. The memo is styled
 * to read as part of the panel rather than as an input. Once built, the dialog is centred on the
 * primary screen.
 */
#include "ui/about_box.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>

#include "core/version.h"
#include "ui/app_icon.h"
#include "ui/widget_place.h"
#include "ui/window_font.h"

namespace {
// Appended to the memo one per line in this order; the memo neither wraps nor scrolls, so each
// line must fit the 297-pixel width.
constexpr const char* kMemoLines[7] = {
    "The Vaporlyn developers",
    "A small team building a psychrometric calculator",
    "for air-conditioning engineers and greenhouse growers.",
    "Properties of moist air in SI units from the",
    "published psychrometric equations.",
    "It keeps its settings and the files you save.",
    "Written in C++20 with Qt 6 Widgets.",
};
}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setModal(true);
    // Every child below uses absolute positions, so the dialog cannot be resized without those
    // coordinates going wrong.
    setFixedSize(329, 231);
    setFont(WindowFont());

    auto* panel = Place<QFrame>(this, "Panel1", 8, 8, 313, 186);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);

    auto* icon = Place<QLabel>(panel, "ProgramIcon", 8, 8, 80, 80);
    icon->setScaledContents(true);
    icon->setPixmap(AppIcon().pixmap(QSize(80, 80), devicePixelRatioF()));
    icon->setAccessibleName(QStringLiteral("Vaporlyn program icon"));

    auto* product = Place<QLabel>(panel, "ProductName", 100, 16, 200, 17);
    product->setText(QStringLiteral("Vaporlyn"));
    auto* version = Place<QLabel>(panel, "Version", 100, 40, 200, 17);
    version->setText(QStringLiteral("Version : " VAPORLYN_VERSION " beta"));
    auto* authors = Place<QLabel>(panel, "Authors", 100, 64, 200, 17);
    authors->setText(QStringLiteral("Authors:"));

    Memo1 = Place<QPlainTextEdit>(panel, "Memo1", 8, 92, 297, 88);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Disabled as well as read-only, so it takes neither focus nor selection; the palette change
    // below keeps it from looking greyed.
    Memo1->setEnabled(false);
    Memo1->setAccessibleName(QStringLiteral("Authors and notes"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Arial at 11 pixels: the window face has its metrics, and no desktop maps it elsewhere.
    Memo1->setFont(WindowFont());
    QPalette pal = Memo1->palette();
    // The Base colour in every group takes the Button colour, so the memo blends into the panel;
    // it is set for Disabled too because the memo is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Base, pal.color(group, QPalette::Button));
    Memo1->setPalette(pal);
    // With a zero margin the first line starts at the memo's own top-left corner.
    Memo1->document()->setDocumentMargin(0);
    Memo1->clear();
    for (const char* line : kMemoLines) Memo1->appendPlainText(QString::fromLatin1(line));
    // Appending scrolls to the last line; the memo reads from its first.
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->verticalScrollBar()->setValue(0);
    Memo1->horizontalScrollBar()->setValue(0);

    auto* ok = Place<QPushButton>(this, "OKButton", 127, 200, 75, 25);
    ok->setText(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // rect() is the fixed 329 by 231 size, so the dialog's centre lands on the centre of the
    // available area; with no primary screen it keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
