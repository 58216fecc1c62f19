#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// Writes data to path through a temporary file in the same folder that then replaces the
// target, so a failed save leaves no half-written or emptied file. A failure shows the
// "Error" box naming the file and the reason and returns false; the program goes on.
bool SaveFileOrReport(QWidget* boxParent, const QString& path, const QByteArray& data);

// The same without the box: the reason of a failure, empty on success.
QString SaveFile(const QString& path, const QByteArray& data);
