#include "ui/save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "ui/error_reporter.h"

QString SaveFile(const QString& path, const QByteArray& data) {
    if (path.isEmpty()) return QStringLiteral("No file name was given.");
    const QFileInfo info(path);
    if (!info.dir().exists())
        return QStringLiteral("The folder \"%1\" does not exist.")
            .arg(QDir::toNativeSeparators(info.absolutePath()));
    if (info.isDir()) return QStringLiteral("A folder of that name is in the way.");
    QSaveFile file(path);
    // no fallback to writing the target in place: it could be left half-written
    file.setDirectWriteFallback(false);
    // Unbuffered: every write reaches the file at once and reports its own failure; a
    // buffered write fails only in the flush of commit(), which Qt 6.4 does not report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    const auto fail = [&file] {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    };
    // a short write is continued; one that writes nothing is a failure
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 n = file.write(data.constData() + done, data.size() - done);
        if (n <= 0) return fail();
        done += n;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) return fail();
    if (!file.commit()) return file.errorString();
    return {};
}

bool SaveFileOrReport(QWidget* boxParent, const QString& path, const QByteArray& data) {
    const QString reason = SaveFile(path, data);
    if (reason.isEmpty()) return true;
    ShowErrorBox(
        boxParent,
        QStringLiteral("Could not save \"%1\".\n%2").arg(QDir::toNativeSeparators(path), reason));
    return false;
}
