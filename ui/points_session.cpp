/*
 * Holds one PointsDocument with the file it came from, an unsaved-changes flag and the program's
 * own pressure. Every edit goes through TryChange or Change, which run a core operation on the
 * document and mark it modified and emit Changed only when the operation returns no message. New
 * and Open first ask about unsaved work through MaybeSave, then install the document with Replace,
 * which also emits PressureOpened. Saving writes the JSON text and records the absolute path, and
 * every opened or saved path is pushed onto the recent-files list in QSettings.
 */
#include "ui/points_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "core/number_format.h"
#include "core/points_json.h"
#include "ui/error_reporter.h"
#include "ui/file_dialogs.h"
#include "ui/save_file.h"

namespace {

const QString kRecentKey = QStringLiteral("points/recentFiles");
const QString kFilters = QStringLiteral("Points documents (*.json);;All files (*)");

QString FromCore(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

PointsSession::PointsSession(QWidget* boxParent, QObject* parent)
    : QObject(parent), boxParent_(boxParent) {}

// Change and TryChange differ only in who shows the refusal: Change shows it in an error box here,
// while TryChange returns it so a dialog can show it and stay open.
bool PointsSession::Change(const std::function<std::string(PointsDocument&)>& op) {
    const std::string error = TryChange(op);
    if (error.empty()) return true;
    ShowErrorBox(boxParent_, FromCore(error));
    return false;
}

std::string PointsSession::TryChange(const std::function<std::string(PointsDocument&)>& op) {
    // The operation works directly on doc_, and nothing here undoes what a refusing operation has
    // already altered. A caller that needs several steps to succeed together works on a copy, as
    // the point editor does.
    std::string error = op(doc_);
    if (!error.empty()) return error;
    modified_ = true;
    emit Changed();
    return {};
}

QString PointsSession::Name() const {
    return path_.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path_).fileName();
}

// Used by New and OpenPath. The loaded document starts unmodified, and its pressure is announced
// after Changed so the program can take it over.
void PointsSession::Replace(PointsDocument doc, const QString& path) {
    doc_ = std::move(doc);
    path_ = path;
    modified_ = false;
    emit Changed();
    emit PressureOpened(doc_.patm);
}

bool PointsSession::New() {
    if (!MaybeSave()) return false;
    PointsDocument fresh;
    fresh.patm = programPatm_;  // the program's pressure stays
    Replace(std::move(fresh), {});
    return true;
}

bool PointsSession::Open() {
    if (!MaybeSave()) return false;
    OpenRequest request;
    request.caption = QStringLiteral("Open Points Document");
    // An untitled document passes an empty folder to the dialog; otherwise the dialog starts in
    // the current file's folder.
    request.folder = path_.isEmpty() ? QString() : QFileInfo(path_).absolutePath();
    request.filters = kFilters;
    const QString path = AskOpenFile(boxParent_, request);
    if (path.isEmpty()) return false;
    return OpenPath(path);
}

bool PointsSession::OpenPath(const QString& path) {
    auto refuse = [&](const QString& why) {
        ShowErrorBox(
            boxParent_,
            QStringLiteral("Could not open \"%1\".\n%2").arg(QDir::toNativeSeparators(path), why));
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString());
    // Read one byte past the limit, so a larger file is refused without reading it all.
    const QByteArray data = file.read(static_cast<qint64>(kMaxPointsTextSize) + 1);
    if (file.error() != QFileDevice::NoError) return refuse(file.errorString());
    // The parser gets at most kMaxPointsTextSize + 1 bytes, so an oversized file reaches it with
    // one byte too many.
    const Result<PointsDocument> r =
        ReadPointsJson(std::string_view(data.constData(), data.size()));
    if (!r.ok()) return refuse(FromCore(r.error()));
    // The path is stored as an absolute path, so the recent list holds one entry per file however
    // it was opened.
    Replace(r.value(), QFileInfo(path).absoluteFilePath());
    Remember(path_);
    return true;
}

bool PointsSession::Save() {
    if (path_.isEmpty()) return SaveAs();
    return SaveTo(path_);
}

bool PointsSession::SaveAs() {
    SaveRequest request;
    request.caption = QStringLiteral("Save Points Document");
    // An untitled document suggests "points.json" as its name; otherwise the dialog starts at the
    // current file.
    request.folder = path_.isEmpty() ? QStringLiteral("points.json") : path_;
    request.filters = kFilters;
    request.filter = QStringLiteral("Points documents (*.json)");
    SaveAnswer answer = AskSaveFile(boxParent_, request);
    if (answer.path.isEmpty()) return false;
    // A name typed without a suffix gets ".json" added: "cooling" becomes "cooling.json", while
    // "cooling.txt" is kept as typed.
    if (QFileInfo(answer.path).suffix().isEmpty()) answer.path += QStringLiteral(".json");
    return SaveTo(answer.path);
}

bool PointsSession::SaveTo(const QString& path) {
    const std::string text = WritePointsJson(doc_);
    // When the write fails, path_ and modified_ keep their old values, so the document stays
    // marked unsaved.
    if (!SaveFileOrReport(boxParent_, path, QByteArray::fromStdString(text))) return false;
    path_ = QFileInfo(path).absoluteFilePath();
    modified_ = false;
    Remember(path_);
    emit Changed();
    return true;
}

bool PointsSession::MaybeSave() {
    if (!modified_) return true;
    switch (AskSaveChanges(boxParent_, Name())) {
        case SaveChoice::Save:
            // Save can fall through to SaveAs, and cancelling there returns false, which stops the
            // replacement just like Cancel does.
            return Save();
        case SaveChoice::Discard:
            return true;
        case SaveChoice::Cancel:
            return false;
    }
    // Reached only for a value outside the three choices, which is treated as Cancel.
    return false;
}

QStringList PointsSession::RecentFiles() const {
    return QSettings().value(kRecentKey).toStringList();
}

// Moves the path to the front and drops any older copy of it. With six entries and a new path
// there are seven, and the oldest is removed. Changed is emitted so the window and menus can
// rebuild their lists.
void PointsSession::Remember(const QString& path) {
    QStringList recent = RecentFiles();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kMaxRecent) recent.removeLast();
    QSettings().setValue(kRecentKey, recent);
    emit Changed();
}

// programPatm_ always takes the new value, even when the document refuses it, so ProgramPressure
// and the document's pressure can differ until a later call makes them agree.
void PointsSession::SetPressure(float patm) {
    const bool programChanged = programPatm_ != patm;
    programPatm_ = patm;
    if (doc_.patm == patm) {
        if (programChanged) emit Changed();  // the two agree again
        return;
    }
    const std::string error = SetDocumentPressure(doc_, patm);
    if (!error.empty()) {
        // The message reads doc_.patm after the refused call, naming the pressure the points are
        // left at.
        ShowErrorBox(boxParent_,
                     QStringLiteral("The points keep the pressure of %1 kPa.\n%2")
                         .arg(QString::fromStdString(FormatShortest(doc_.patm)), FromCore(error)));
        emit Changed();  // the window shows that the two pressures differ
        return;
    }
    // Re-solving an empty document changes nothing worth saving, so only a document that has
    // points becomes modified.
    if (!doc_.points.empty()) modified_ = true;
    emit Changed();
}
