#pragma once

#include <QString>
#include <array>
#include <string_view>
#include <vector>

#include "core/air_state.h"
#include "core/column_texts.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Building blocks of the Process, Pad and VPD sheets: one column of eleven fields under a
// heading, beside the row captions "Tdb" .. "Pw", packed into the 201 x 257 page.
using FieldColumn = std::array<QLineEdit*, kPropertyCount>;

namespace sheet_layout {
inline constexpr int kCaptionLeft = 3;
inline constexpr int kHeadingTop = 1;
inline constexpr int kFirstRowTop = 16;
inline constexpr int kRowStep = 17;
inline constexpr int kFieldHeight = 17;
inline constexpr int kColumnLeft[3] = {29, 84, 139};
inline constexpr int kColumnWidth = 53;
inline constexpr int kButtonTop = kFirstRowTop + kPropertyCount * kRowStep + 3;
inline constexpr int kButtonHeight = 21;
inline int RowTop(int row) {
    return kFirstRowTop + row * kRowStep;
}
}  // namespace sheet_layout

// The captions "Tdb", "RH", ... "Pw" down the left edge.
void PlaceRowCaptions(QWidget* page);

// A column heading over column 0..2.
QLabel* PlaceHeading(QWidget* page, const char* name, const QString& text, int column);

// One field of column 0..2 on row 0..10.
QLineEdit* PlaceField(QWidget* page, const QString& name, int column, int row);

// The eleven fields prefix + "tdb" .. "pw" + suffix (Edit_2tdb1, Edit_ppws2, ...) of a column.
FieldColumn PlaceColumn(QWidget* page, std::string_view prefix, std::string_view suffix,
                        int column);

// A push button under column 0..2 (or at a row, for the draw buttons beside one field).
QPushButton* PlaceButton(QWidget* page, const char* name, const QString& caption, int column,
                         int top);

ColumnTexts TextsOf(const FieldColumn& fields);
void WriteTexts(const FieldColumn& fields, const ColumnTexts& texts);

std::vector<QWidget*> Widgets(const FieldColumn& fields, int from = 0);
