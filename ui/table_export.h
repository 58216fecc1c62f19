#pragma once

#include "core/grid_text.h"

class QBoxLayout;
class QDialog;
class QTableView;

// The grid as shown, with its header row and column first: the header views' texts when
// they are shown, else the grid's own first row and column (a grid that keeps its fixed
// cells inside). With cells selected, only their rows and columns (headers kept); with
// none, the whole grid.
TextGrid ShownGrid(const QTableView& grid, bool selectionOnly);

// "Copy" (Ctrl+C: the selection, or the whole grid, as tab-separated text) and "Save as
// CSV..." (the whole grid) for a window's grid, as buttons added to buttons.
void AttachTableExport(QDialog& window, QTableView& grid, QBoxLayout& buttons);
