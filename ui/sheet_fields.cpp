/*
 * Places the labels, fields and buttons of a sheet page at fixed pixel positions from sheet_layout
 * and names them. Fields get accessible names built from their column heading and row caption.
 * PlaceHeading must run before PlaceField or PlaceColumn for the same column, because the heading
 * text is kept as a page property that each field reads back. TextsOf and WriteTexts move a
 * column's texts to and from ColumnTexts.
 */
#include "ui/sheet_fields.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/property_info.h"

using namespace sheet_layout;

namespace {
// Where a page keeps the heading of each column, for the accessible names of its fields.
constexpr const char* kHeadingProperty[3] = {"psyHeading0", "psyHeading1", "psyHeading2"};

}  // namespace

void PlaceRowCaptions(QWidget* page) {
    for (int i = 0; i < kPropertyCount; ++i) {
        auto* l = new QLabel(QString::fromUtf8(InfoOf(static_cast<Property>(i)).caption), page);
        // The caption ends one pixel short of column 0: 29 - 3 - 1 = 25 pixels wide.
        l->setGeometry(kCaptionLeft, RowTop(i), kColumnLeft[0] - kCaptionLeft - 1, kFieldHeight);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

QLabel* PlaceHeading(QWidget* page, const char* name, const QString& text, int column) {
    auto* l = new QLabel(text, page);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(kColumnLeft[column], kHeadingTop, kColumnWidth, kFirstRowTop - kHeadingTop);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    page->setProperty(kHeadingProperty[column], text);
    return l;
}

QLineEdit* PlaceField(QWidget* page, const QString& name, int column, int row) {
    auto* f = new QLineEdit(page);
    f->setObjectName(name);
    f->setGeometry(kColumnLeft[column], RowTop(row), kColumnWidth, kFieldHeight);
    f->setTextMargins(0, 0, 0, 0);
    // A lone field is known by its column's heading ("Eff.", "VPD").
    f->setAccessibleName(page->property(kHeadingProperty[column]).toString());
    return f;
}

FieldColumn PlaceColumn(QWidget* page, std::string_view prefix, std::string_view suffix,
                        int column) {
    FieldColumn c{};
    for (int i = 0; i < kPropertyCount; ++i) {
        const std::string name = std::string(prefix) +
                                 std::string(InfoOf(static_cast<Property>(i)).stem) +
                                 std::string(suffix);
        c[i] = PlaceField(page, QString::fromStdString(name), column, i);
        // Screen readers say what the eye reads off the heading and the row caption.
        const PropertyInfo& info = InfoOf(static_cast<Property>(i));
        c[i]->setAccessibleName(
            (c[i]->accessibleName() + u' ' + QString::fromUtf8(info.caption)).trimmed());
        c[i]->setAccessibleDescription(QString::fromUtf8(info.unit));
    }
    return c;
}

QPushButton* PlaceButton(QWidget* page, const char* name, const QString& caption, int column,
                         int top) {
    auto* b = new QPushButton(caption, page);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(kColumnLeft[column], top, kColumnWidth, kButtonHeight);
    return b;
}

ColumnTexts TextsOf(const FieldColumn& fields) {
    ColumnTexts t;
    for (int i = 0; i < kPropertyCount; ++i) t[i] = fields[i]->text().toStdString();
    return t;
}

void WriteTexts(const FieldColumn& fields, const ColumnTexts& texts) {
    for (int i = 0; i < kPropertyCount; ++i) fields[i]->setText(QString::fromStdString(texts[i]));
}

std::vector<QWidget*> Widgets(const FieldColumn& fields, int from) {
    // from skips that many top rows of the column; it must lie between 0 and kPropertyCount.
    return std::vector<QWidget*>(fields.begin() + from, fields.end());
}
