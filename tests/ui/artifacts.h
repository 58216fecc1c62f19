#pragma once

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>

// Pictures a test leaves for people to look at go to the folder PSY_ARTIFACTS names (ctest
// sets it to the build's pictures/); without it nothing is written, never into the current
// folder. True when saved or not asked for.
inline bool SaveArtifact(const QImage& image, const QString& name) {
    const QString dir = qEnvironmentVariable("PSY_ARTIFACTS");
    if (dir.isEmpty()) return true;
    QDir().mkpath(dir);
    return image.save(QDir(dir).filePath(name));
}

inline bool SaveArtifact(const QPixmap& pixmap, const QString& name) {
    return SaveArtifact(pixmap.toImage(), name);
}
