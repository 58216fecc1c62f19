#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "core/psy_tables.h"

// The tables window's grid: the listed table's cells, worked out and formatted only when
// the view asks for them, with the column values (Tdb) and row values as the header row
// and column. Empty, it is the cleared grid: blank cells and headers.
class TablesModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit TablesModel(QObject* parent = nullptr);

    // Shows t in place of what was shown.
    void SetTable(PsyTable t);
    // The cleared grid of data columns x data rows; the listed table's storage is freed.
    void Clear(int columns, int rows);

    const PsyTable& Table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    QString HeaderText(int section, Qt::Orientation orientation) const;

    PsyTable table_;
    int clearedColumns_ = 0;
    int clearedRows_ = 0;
};
