#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "chart/canvas.h"
#include "chart/qt/chart_image.h"

class QWindow;

// The chart image control: draws the chart picture at the screen's pixel ratio and shows it
// 1:1 (logical pixels), cross cursor, and reports pointer moves and button presses in
// picture pixels. It owns its picture and the labels its drawings reuse.
class ChartPicture : public QWidget {
  public:
    explicit ChartPicture(QWidget* parent = nullptr);

    // Draws a new picture through draw and repaints.
    void Draw(const std::function<void(Canvas&)>& draw);
    const QImage& Picture() const { return picture_; }

    std::function<void(int x, int y)> onMouseMove;
    std::function<void(int x, int y)> onMouseDown;
    // The window moved to a screen of another pixel density: the picture should be drawn anew.
    std::function<void()> onScaleChange;

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void WatchScreen();
    void ScreenChanged();

    ChartRenderer renderer_;
    QImage picture_;
    QPointer<QWindow> watched_;
};
