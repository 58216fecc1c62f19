/*
 * Turns a table view's visible contents into a text grid and offers it as tab-separated clipboard
 * text or as a CSV file. AttachTableExport adds Copy and Save buttons and a Ctrl+C action to a
 * dialog. Both copy paths go through CopyGrid, which takes the selection when there is one, while
 * the CSV save always takes the whole grid. ShownGrid reads the header views when they are shown;
 * otherwise it treats the model's row 0 and column 0 as the headers.
 */
#include "ui/table_export.h"

#include <QAction>
#include <QBoxLayout>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <set>

#include "ui/copy_gate.h"
#include "ui/error_reporter.h"
#include "ui/file_dialogs.h"
#include "ui/save_file.h"

namespace {
std::string Shown(const QVariant& v) {
    return v.toString().toStdString();
}

void CopyGrid(const QTableView& grid) {
    const bool selected = grid.selectionModel() && grid.selectionModel()->hasSelection();
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(GridAsTsv(ShownGrid(grid, selected))));
}

void SaveCsv(QDialog& window, const QTableView& grid) {
    // Static, so the folder of the last successful save is offered again on the next save during
    // this run, from any table.
    static QString folder = QDir::homePath();
    const QString csv = QStringLiteral("CSV file (*.csv)");
    const SaveAnswer answer =
        AskSaveFile(&window, {QStringLiteral("Save as CSV"),
                              QDir(folder).filePath(QStringLiteral("table.csv")), csv, csv});
    if (answer.path.isEmpty()) return;
    QString path = answer.path;
    // A name typed without a suffix gets ".csv"; a name with any other suffix keeps it.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    const std::string text = GridAsCsv(ShownGrid(grid, false));
    if (SaveFileOrReport(&window, path, QByteArray::fromStdString(text)))
        folder = QFileInfo(path).absolutePath();
}
}  // namespace

TextGrid ShownGrid(const QTableView& grid, bool selectionOnly) {
    const QAbstractItemModel* model = grid.model();
    if (!model) return {};
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    const bool headers = !grid.horizontalHeader()->isHidden();
    // the model's rows and columns that hold data (not the fixed first ones)
    const int first = headers ? 0 : 1;
    std::set<int> pickRows, pickColumns;
    if (selectionOnly && grid.selectionModel()) {
        // by ranges: a whole selected grid of a million cells is one range, not a million indexes
        for (const QItemSelectionRange& range : grid.selectionModel()->selection()) {
            // Ranges that touch the fixed row or column are clipped at first, so a header cell
            // never appears twice.
            for (int r = std::max(range.top(), first); r <= range.bottom(); ++r) pickRows.insert(r);
            for (int c = std::max(range.left(), first); c <= range.right(); ++c)
                pickColumns.insert(c);
        }
    }
    // A selection lying only in the header row or column leaves one set empty, and the whole grid
    // is taken instead.
    if (pickRows.empty() || pickColumns.empty()) {
        pickRows.clear();
        pickColumns.clear();
        for (int r = first; r < rows; ++r) pickRows.insert(r);
        for (int c = first; c < columns; ++c) pickColumns.insert(c);
    }
    auto columnHeader = [&](int c) {
        return headers ? Shown(model->headerData(c, Qt::Horizontal))
                       : Shown(model->index(0, c).data());
    };
    auto rowHeader = [&](int r) {
        return headers ? Shown(model->headerData(r, Qt::Vertical))
                       : Shown(model->index(r, 0).data());
    };
    TextGrid out;
    // The corner cell is empty when header views are shown, and the model's cell (0,0) otherwise.
    std::vector<std::string> top{headers ? std::string() : Shown(model->index(0, 0).data())};
    for (int c : pickColumns) top.push_back(columnHeader(c));
    out.push_back(std::move(top));
    // std::set keeps rows and columns ascending and free of duplicates, so overlapping or
    // scattered ranges give one sorted block.
    for (int r : pickRows) {
        std::vector<std::string> line{rowHeader(r)};
        for (int c : pickColumns) line.push_back(Shown(model->index(r, c).data()));
        out.push_back(std::move(line));
    }
    return out;
}

void AttachTableExport(QDialog& window, QTableView& grid, QBoxLayout& buttons) {
    auto* copy = new QPushButton(QStringLiteral("Copy"), &window);
    copy->setObjectName(QStringLiteral("Btn_copy"));
    auto* csv = new QPushButton(QStringLiteral("Save as CSV..."), &window);
    csv->setObjectName(QStringLiteral("Btn_csv"));
    for (QPushButton* b : {copy, csv}) {
        b->setAutoDefault(false);
        buttons.addWidget(b);
    }
    QTableView* view = &grid;
    QDialog* dialog = &window;
    // The view is the context object, so these connections go away when the table view is
    // destroyed.
    QObject::connect(copy, &QPushButton::clicked, view, [view] { CopyGrid(*view); });
    QObject::connect(csv, &QPushButton::clicked, view, [dialog, view] { SaveCsv(*dialog, *view); });

    auto* copyKeys = new QAction(QStringLiteral("Copy"), &window);
    copyKeys->setObjectName(QStringLiteral("CopyTable"));
    copyKeys->setShortcut(QKeySequence::Copy);
    QObject::connect(copyKeys, &QAction::triggered, view, [view] { CopyGrid(*view); });
    window.addAction(copyKeys);
    new CopyGate(window);
}
