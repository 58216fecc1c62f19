#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

// The chart image control: shows the picture 1:1 (logical pixels), cross cursor, and
// reports pointer moves and button presses in picture pixels.
class ChartPicture : public QWidget {
  public:
    explicit ChartPicture(QWidget* parent = nullptr);

    void SetPicture(QImage picture);
    const QImage& Picture() const { return picture_; }

    std::function<void(int x, int y)> onMouseMove;
    std::function<void(int x, int y)> onMouseDown;
    // The window moved to a screen of another pixel density: the picture should be drawn anew.
    std::function<void()> onScaleChange;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QImage picture_;
};
