#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>

#include "core/air_state.h"
#include "core/unit_system.h"

class PointsSession;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// "Points and Processes": the named points of the open document with their inputs and
// completed states, the processes between them with their loads. Non-modal and resizable.
// Edits go through the session (one core operation each); the window only shows it.
// Where a window of `size` opens beside the frame `main` on `screen` (see PlaceBeside).
QRect BesideRect(const QRect& main, const QSize& size, const QRect& screen);

class PointsWindow : public QWidget {
    Q_OBJECT

  public:
    // What the window needs of the main window: its current state, and a way to make a
    // point's state the current one.
    struct Host {
        std::function<AirState()> currentState;
        std::function<void(const AirState&)> makeCurrent;
        // the units the tables show (SI when not given)
        std::function<UnitSystem()> units = {};
    };
    PointsWindow(PointsSession& session, Host host, QWidget* parent = nullptr);

    // Rewrites both tables from the document.
    void Refresh();

    // Wide enough for every column of both tables as they are filled now (within `most`).
    QSize FittingSize(const QSize& most) const;
    // Opens beside `main` (its frame) on `screen`: to its right where there is room, else to its
    // left, else on the side with more room, kept on the screen.
    void PlaceBeside(const QRect& main, const QRect& screen);

  signals:
    // Shown or hidden: the chart draws the document only while the window is open.
    void VisibilityChanged(bool visible);

  protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The buttons' and the tables' handlers.
    void AddCurrentStateClick();
    void AddPointClick();
    void RemovePointClick();
    void MakeCurrentClick();
    void EditPoint(int row);
    void AddProcessClick();
    void EditProcess(int row);
    void RemoveProcessClick();

    int CurrentRow(QTableWidget* table) const;
    UnitSystem Units() const;
    void NameEdited(QTableWidgetItem* item);
    QString UnusedName(const QString& stem) const;

    PointsSession& session_;
    Host host_;
    QTableWidget* pointsTable_ = nullptr;
    QTableWidget* processTable_ = nullptr;
    QPushButton* addCurrentButton_ = nullptr;
    QPushButton* addPointButton_ = nullptr;
    QPushButton* removePointButton_ = nullptr;
    QPushButton* makeCurrentButton_ = nullptr;
    QPushButton* addProcessButton_ = nullptr;
    QPushButton* removeProcessButton_ = nullptr;
    QLabel* pressureLabel_ = nullptr;
    bool refreshing_ = false;
};
