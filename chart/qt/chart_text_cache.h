#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chart/qt/text_face.h"

// The chart's labels laid out and measured once per font size, so a redraw neither shapes
// nor measures a label it drew before. Valid for one device density; Adopt drops the
// labels when the density changes.
class ChartTextCache {
  public:
    struct Label {
        QStaticText text;
        int width = 0;
        bool clip = false;  // the text reaches out of its box (width x font height)
        // The label drawn once per colour on its white box, so a redraw only copies pixels.
        std::vector<std::pair<QRgb, QImage>> pictures;
    };
    struct Font {
        QFont font;
        int height = 0;
        std::unordered_map<std::string, Label> labels;
    };

    // Labels in the given face; the program's own by default.
    explicit ChartTextCache(QString family = TextFace()) : family_(std::move(family)) {}

    void Adopt(const QPaintDevice& device);
    // The chart's font at pointSize, with the metrics of the painter's device.
    Font& FontOf(QPainter& p, int pointSize);
    // The painter's font must be f.font. References stay valid until Trim.
    Label& LabelOf(QPainter& p, Font& f, const std::string& text);
    void Clear() { fonts_.clear(); }
    // Labels follow the pressure and the view: a size that has gathered too many starts anew.
    void Trim();
    // The label's picture in colour at the painter's pixel ratio: its box (width x font
    // height) white, the text drawn on it exactly as onto the chart.
    const QImage& PictureOf(QPainter& p, const Font& f, Label& l, const QColor& colour);

  private:
    QString family_;
    std::map<int, Font> fonts_;
    qreal dpr_ = 0;
    int dpiX_ = 0, dpiY_ = 0;
};
