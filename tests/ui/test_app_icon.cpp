#include <gtest/gtest.h>

#include <QImage>
#include <QSet>

#include <QPixmap>

#include "ui/app_icon.h"

// The icon must come out of the compiled-in SVG at every size a desktop asks for,
// and be a real picture, not an empty or single-colour square.
TEST(AppIcon, DrawsAtEverySize) {
    const QIcon icon = AppIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 48, 80, 256}) {
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.width(), size) << size;
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
        EXPECT_GE(colours.size(), 8) << size;
        // The corners are transparent, the middle is not.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
    }
}

// Each size is drawn once and kept, for the window and the About box alike; a disabled look
// comes from the style, from the same picture.
TEST(AppIcon, DrawsEachSizeOnce) {
    const qint64 first = AppIcon().pixmap(48, 48).cacheKey();
    EXPECT_EQ(AppIcon().pixmap(48, 48).cacheKey(), first);
    EXPECT_NE(AppIcon().pixmap(32, 32).cacheKey(), first);
    const QPixmap sharp = AppIcon().pixmap(QSize(40, 40), 2.0);
    EXPECT_EQ(sharp.size(), QSize(80, 80));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_EQ(AppIcon().pixmap(QSize(40, 40), 2.0).cacheKey(), sharp.cacheKey());
    const QImage normal = AppIcon().pixmap(48, 48).toImage();
    const QImage disabled = AppIcon().pixmap(QSize(48, 48), QIcon::Disabled).toImage();
    EXPECT_EQ(disabled.size(), normal.size());
    EXPECT_NE(disabled, normal);
}
