#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "core/points_document.h"

class QWidget;

// The open points-and-processes document: its file, whether it has unsaved changes, the
// recent files. Every change runs one operation of the
// core document; a refused one is reported in the "Error" box and changes nothing.
class PointsSession : public QObject {
    Q_OBJECT

  public:
    explicit PointsSession(QWidget* boxParent, QObject* parent = nullptr);

    const PointsDocument& Document() const { return doc_; }
    // Runs op on the document; false (and the error box) when it refuses.
    bool Change(const std::function<std::string(PointsDocument&)>& op);
    // The same without the box: the refusal's message, empty when done.
    std::string TryChange(const std::function<std::string(PointsDocument&)>& op);

    QString Path() const { return path_; }
    QString Name() const;  // the file's name, or "Untitled"
    bool Modified() const { return modified_; }

    // The File menu's commands; each asks about unsaved changes first where it replaces
    // the document. False when cancelled or refused.
    bool New();
    bool Open();
    bool OpenPath(const QString& path);  // no question asked
    bool Save();
    bool SaveAs();
    bool SaveTo(const QString& path);
    // "Save changes to NAME?" when there are unsaved changes: Save, Discard or Cancel.
    // True when the work may be replaced (saved or discarded).
    bool MaybeSave();

    // Most recent first, at most kMaxRecent, kept in the settings.
    static constexpr int kMaxRecent = 6;
    QStringList RecentFiles() const;

    // A new pressure of the program: every point solved again; refused when some point has
    // no state there (reported, the document keeps its pressure and Changed tells the window).
    void SetPressure(float patm);
    // The program's pressure as last given to SetPressure; a new document starts at it.
    float ProgramPressure() const { return programPatm_; }

  signals:
    // The document, its name or its modified state changed.
    void Changed();
    // A document was opened or started: its pressure should become the program's.
    void PressureOpened(float patm);

  private:
    void Replace(PointsDocument doc, const QString& path);
    void Remember(const QString& path);

    QWidget* boxParent_;
    PointsDocument doc_;
    QString path_;
    bool modified_ = false;
    float programPatm_ = PointsDocument{}.patm;
};
