/*
 * Serves a PsyTable to a Qt table view, with the table's row 0 and column 0 as the header row and
 * column and the cells from (1,1) on as the data cells, so every count and index is shifted by
 * one. SetTable and Clear both reset the model, so the view asks again for every count, cell and
 * header. While no table is listed, the counts come from the sizes given to Clear and every cell
 * and header text is empty.
 */
#include "ui/tables_model.h"

#include <QColor>
#include <string_view>
#include <utility>

namespace {
const QColor kFixedColour(192, 192, 192);  // silver

// Having any columns is what marks a table as listed; every method here branches on it to choose
// between the table and the cleared sizes.
bool Listed(const PsyTable& t) {
    return t.columns > 0;
}

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

TablesModel::TablesModel(QObject* parent) : QAbstractTableModel(parent) {}

void TablesModel::SetTable(PsyTable t) {
    beginResetModel();
    table_ = std::move(t);
    endResetModel();
}

void TablesModel::Clear(int columns, int rows) {
    beginResetModel();
    table_ = PsyTable();  // moving the empty vectors in frees the table's storage
    clearedColumns_ = columns;
    clearedRows_ = rows;
    endResetModel();
}

int TablesModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // The table's first row holds the row headers, so a table with rows = 5 shows 4 data rows.
    return Listed(table_) ? table_.rows - 1 : clearedRows_;
}

int TablesModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return Listed(table_) ? table_.columns - 1 : clearedColumns_;
}

QVariant TablesModel::data(const QModelIndex& index, int role) const {
    if (!Listed(table_) || !index.isValid() || index.row() >= rowCount() ||
        index.column() >= columnCount())
        return {};
    // Skip the header column and row: view cell (0,0) reads table_.at(1,1), with the column first.
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    switch (role) {
        case Qt::DisplayRole:
            return Q(table_.at(col, row));
        // Joins the cell's column header, the row quantity's name, its row header and the value
        // into one sentence for screen readers.
        case Qt::AccessibleTextRole:
            // "Tdb 20, RH 50: 13.72"
            return QStringLiteral("Tdb %1, %2 %3: %4")
                .arg(Q(table_.at(col, 0)), Q(TableRowName(table_.kind)), Q(table_.at(0, row)),
                     Q(table_.at(col, row)));
        default:
            return {};
    }
}

QVariant TablesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    switch (role) {
        case Qt::DisplayRole:
            return HeaderText(section, orientation);
        case Qt::BackgroundRole:
            // Headers are silver whether a table is listed or the grid is cleared.
            return kFixedColour;
        case Qt::AccessibleTextRole: {
            if (!Listed(table_)) return {};
            const std::string_view name =
                orientation == Qt::Horizontal ? std::string_view("Tdb") : TableRowName(table_.kind);
            return Q(name) + u' ' + HeaderText(section, orientation);
        }
        default:
            return {};
    }
}

QString TablesModel::HeaderText(int section, Qt::Orientation orientation) const {
    // Negative or past-the-end sections and the cleared grid all give an empty header.
    if (!Listed(table_) || section < 0) return {};
    if (orientation == Qt::Horizontal)
        return section < columnCount() ? Q(table_.at(section + 1, 0)) : QString();
    return section < rowCount() ? Q(table_.at(0, section + 1)) : QString();
}
