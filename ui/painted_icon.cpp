/*
 * Makes a QIcon whose pictures are painted on demand by a caller's function and cached by size,
 * mode and ratio. All clones of the engine share one Pictures object, so a picture painted for one
 * copy serves every copy. Normal pictures are painted on a transparent pixmap. Other modes start
 * from the Normal picture at ratio 1.0 and pass it through the application style's generated look.
 */
#include "ui/painted_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace {
// What the copies of one icon share: the painter and the pictures drawn so far.
struct Pictures {
    explicit Pictures(IconPainter p) : paint(std::move(p)) {}
    IconPainter paint;
    using Key = std::tuple<int, int, int, int>;  // width, height, mode, ratio in thousandths
    std::map<Key, QPixmap> drawn;
};

class PaintedIconEngine final : public QIconEngine {
  public:
    explicit PaintedIconEngine(std::shared_ptr<Pictures> pictures)
        : pictures_(std::move(pictures)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // size in device pixels; the picture carries the ratio, so showing it copies nothing
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        if (size.isEmpty()) return {};
        // The ratio is kept in thousandths so that nearby float scales share one entry; for
        // example, a scale of 1.25 gives 1250.
        const Key key{size.width(), size.height(), int(mode), qRound(scale * 1000)};
        if (auto it = pictures_->drawn.find(key); it != pictures_->drawn.end()) return it->second;
        QPixmap picture;
        if (mode == QIcon::Normal) {
            picture = QPixmap(size);
            picture.fill(Qt::transparent);
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            pictures_->paint(p, size);
        } else {
            // This recursive call caches the Normal picture under ratio 1000 as well.
            picture = scaledPixmap(size, QIcon::Normal, QIcon::Off, 1.0);
            // the style's disabled, active and selected looks of a picture
            if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
                QStyleOption option(0);
                option.palette = QGuiApplication::palette();
                picture = app->style()->generatedIconPixmap(mode, picture, &option);
            }
        }
        // The ratio is set only after painting, so the painter always worked in device pixels.
        picture.setDevicePixelRatio(scale);
        return pictures_->drawn.emplace(key, picture).first->second;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // A painter with no device is treated as ratio 1.0.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        // The logical rect is scaled to device pixels; for example, a 16x16 rect on a ratio-2
        // device asks for a 32x32 picture carrying ratio 2.
        painter->drawPixmap(rect, scaledPixmap(rect.size() * dpr, mode, state, dpr));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }
    // The icon is never null and lists no fixed sizes, since any requested size can be painted.
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new PaintedIconEngine(pictures_); }
    QString key() const override { return QStringLiteral("PaintedIconEngine"); }

  private:
    using Key = Pictures::Key;
    std::shared_ptr<Pictures> pictures_;
};
}  // namespace

QIcon PaintedIcon(IconPainter paint) {
    return QIcon(new PaintedIconEngine(std::make_shared<Pictures>(std::move(paint))));
}
