#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/reading_import.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;
class QTableWidget;

// The layout of a readings file whose header the reader does not know: the file's first lines
// in a table, the choices of a ReadingImport (separator, decimal mark, lines before the
// readings, date order, the time, dry bulb and humidity columns and their units), and the first
// readings as these choices read them, updated with every change. OK is offered only for a
// layout that can be used.
class ReadingsImportDialog : public QDialog {
  public:
    // lines: the file's first lines (FirstLines); start: the choices shown first.
    ReadingsImportDialog(QWidget* parent, std::vector<std::string> lines,
                         const ReadingImport& start, float patm);

    ReadingImport Layout() const;

  private:
    void Build();
    void SetChoices(const ReadingImport& d);
    // The column boxes listed for the columns the file's rows have with the chosen separator,
    // and the lines shown split by it.
    void FillColumns();
    void Update();
    void ShowLines(const std::vector<std::vector<std::string>>& rows);
    void ShowReadings(const ReadingImport& d);

    std::vector<std::string> lines_;
    float patm_;
    bool updating_ = false;
    QTableWidget* lineTable_ = nullptr;
    QComboBox* separator_ = nullptr;
    QComboBox* decimal_ = nullptr;
    QSpinBox* headerLines_ = nullptr;
    QComboBox* dateOrder_ = nullptr;
    QComboBox* time_ = nullptr;
    QComboBox* clock_ = nullptr;
    QComboBox* tdb_ = nullptr;
    QComboBox* tdbUnit_ = nullptr;
    QComboBox* humidity_ = nullptr;
    QComboBox* humidityUnit_ = nullptr;
    QTableWidget* readingTable_ = nullptr;
    QLabel* message_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};
