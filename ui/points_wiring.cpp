/*
 * Ties a PointsSession, a chart overlay layer and a window made on first request into the main
 * window, and returns the session with the function that makes or finds the window. The session
 * starts at the program's pressure and follows each PressureChanged. When a document opens at
 * another pressure, the program takes that pressure and reports it. The layer holds the document
 * only while the window is visible, and session changes redraw the chart only then. The File
 * entries and the close guard all act on the same session.
 */
#include "ui/points_wiring.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <memory>

#include "chart/points_layer.h"
#include "core/number_format.h"
#include "ui/design_zones_wiring.h"
#include "ui/file_menu.h"
#include "ui/main_window.h"
#include "ui/points_session.h"
#include "ui/points_window.h"

namespace {

// Makes an action owned by `parent` and gives it an object name so it can be found by name; an
// empty key sequence, the default, leaves it without a shortcut.
QAction* Entry(QObject* parent, const char* name, const QString& text, QKeySequence key = {}) {
    auto* a = new QAction(text, parent);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    return a;
}

}  // namespace

PointsParts AttachPoints(MainWindow& w) {
    auto* session = new PointsSession(&w, &w);
    // Seeded with the pressure already in effect, because the PressureChanged connection below
    // only carries later changes.
    session->SetPressure(w.State().Patm);
    auto layer = std::make_shared<PointsLayer>();
    w.AddChartLayer(LayerPlace::Overlay, layer);
    // Redraws with the overlay the chart drew last, so showing or hiding the points keeps whatever
    // overlay was on screen.
    auto redraw = [&w] { w.DrawChart(w.Chart().LastOverlay()); };
    // one window for every caller: the menu entry and the parts handed out
    auto window = [&w, session, layer, redraw,
                   made = std::make_shared<QPointer<PointsWindow>>()]() -> PointsWindow* {
        // The shared QPointer travels with every copy of this lambda, so the menu entry and the
        // returned parts reach one window; if that window is destroyed the pointer turns null and
        // the next call makes a new one.
        if (*made) return *made;
        auto* created =
            new PointsWindow(*session,
                             PointsWindow::Host{[&w] { return w.State(); },
                                                [&w](const AirState& s) { w.MakeCurrent(s); },
                                                [&w] { return w.Units(); }},
                             &w);
        *made = created;
        // `created` is the context object, so this connection ends when the window is destroyed.
        QObject::connect(&w, &MainWindow::UnitsChanged, created, [created] { created->Refresh(); });
        w.File().ReachFrom(created);  // Ctrl+S and the rest while the window is active
        // With no screen the window is not placed and opens where Qt puts it.
        if (const QScreen* screen = w.screen())
            created->PlaceBeside(w.frameGeometry(), screen->availableGeometry());
        QObject::connect(created, &PointsWindow::VisibilityChanged, &w,
                         [session, layer, redraw](bool visible) {
                             // The layer gets the document by address, so later edits show on the
                             // next redraw; null takes the document off the chart.
                             layer->Show(visible ? &session->Document() : nullptr);
                             redraw();
                         });
        return created;
    };

    QObject::connect(session, &PointsSession::Changed, &w, [layer, redraw] {
        // While the window is hidden, changes cost no redraw; showing the window redraws anyway
        // through VisibilityChanged.
        if (layer->Shown()) redraw();
    });
    QObject::connect(&w, &MainWindow::PressureChanged, session,
                     [session](float patm) { session->SetPressure(patm); });
    QObject::connect(session, &PointsSession::PressureOpened, &w, [&w](float patm) {
        const float was = w.State().Patm;
        // An opened document at the current pressure changes nothing and shows no message.
        if (patm == was) return;
        w.Set_Patm(patm);
        // said where the user looks: the document moved the program's pressure
        const auto kPa = [](float p) { return QString::fromStdString(FormatFloat("###0.###", p)); };
        // The new value is read back from State() after Set_Patm, so the message shows the
        // pressure the program actually holds.
        w.SetMessages(QStringLiteral("The points document set"),
                      QStringLiteral("Patm to %1 kPa").arg(kPa(w.State().Patm)),
                      QStringLiteral("(it was %1 kPa).").arg(kPa(was)));
    });
    w.AddChartHoverText([session, layer](const ChartMapping& m, int x, int y) {
        // While the layer is hidden, nothing is named under the pointer; PointUnderPixel's
        // negative index means no point there.
        if (!layer->Shown()) return QString();
        const int i = PointUnderPixel(session->Document(), m, x, y);
        return i < 0 ? QString() : QString::fromStdString(session->Document().points[i].name);
    });
    // The guard's answer is MaybeSave's, so unsaved changes are asked about before the main window
    // closes.
    w.AddCloseGuard([session] { return session->MaybeSave(); });

    QAction* show = Entry(&w, "PointsAndProcesses", QStringLiteral("Points and Processes..."));
    w.ConnectEntry(show, session, [window] {
        PointsWindow* shown = window();
        // show, raise and activate together bring an already open window to the front as well as
        // opening a new one.
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
    w.AddSetMenuEntry(show);
    AttachDesignZones(w, *session);

    FileMenu& file = w.File();
    QAction* fresh = Entry(&w, "FileNew", QStringLiteral("New"), QKeySequence::New);
    QAction* open = Entry(&w, "FileOpen", QStringLiteral("Open..."), QKeySequence::Open);
    QAction* save = Entry(&w, "FileSave", QStringLiteral("Save"), QKeySequence::Save);
    QAction* saveAs = Entry(&w, "FileSaveAs", QStringLiteral("Save As..."),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    w.ConnectEntry(fresh, session, [session] { session->New(); });
    w.ConnectEntry(open, session, [session] { session->Open(); });
    w.ConnectEntry(save, session, [session] { session->Save(); });
    w.ConnectEntry(saveAs, session, [session] { session->SaveAs(); });
    auto* recent = new QMenu(QStringLiteral("Open Recent"), &w);
    recent->setObjectName(QStringLiteral("FileRecent"));
    // Rebuilt each time the menu opens, so it lists the files as the session has them now.
    QObject::connect(recent, &QMenu::aboutToShow, recent, [&w, recent, session] {
        recent->clear();
        const QStringList files = session->RecentFiles();
        for (int i = 0; i < files.size(); ++i) {
            const QString path = files[i];
            QAction* a = recent->addAction(
                QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
            w.ConnectEntry(a, session, [session, path] {
                // `path` is captured by value; MaybeSave comes first so unsaved changes are asked
                // about before another file replaces the document.
                if (session->MaybeSave()) session->OpenPath(path);
            });
        }
        // An empty list shows a disabled placeholder rather than an empty submenu.
        if (files.isEmpty()) recent->addAction(QStringLiteral("(none)"))->setEnabled(false);
    });
    // The submenu goes into the Document section through its menuAction, after the four entries.
    for (QAction* a : {fresh, open, save, saveAs, recent->menuAction()})
        file.AddEntry(FileMenu::Section::Document, a);
    return {session, window};
}
