/*
 * Connects imported readings to the main window. The constructor adds the File menu entries, and
 * Import reads a file through LayoutFor and ReadReadings, keeps the readings, enables the entries
 * and passes the readings to the readings window, the time view and the day-and-night window.
 * Window, TimeView and DayNight make those windows on first use, and all of them share readings_,
 * range_ and the readings window's zone. A range chosen in the time view goes through SetRange and
 * ShownChanged into inRange_, the density cache and the other windows. The chart draws the
 * readings through Draw and Legend, either called directly or through ReadingsLayer.
 */
#include "ui/readings_menu.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <fstream>

#include "core/number_format.h"
#include "core/readings_reader.h"
#include "core/readings_report.h"
#include "core/zone_text.h"
#include "ui/app_settings.h"
#include "ui/error_reporter.h"
#include "ui/readings_day_night.h"
#include "ui/readings_import_dialog.h"
#include "ui/readings_time_view.h"
#include "ui/readings_window.h"
#include "ui/window_beside.h"

namespace {

// Adapts the menu to ChartLayer by forwarding to Draw and Legend. It holds only a reference, so a
// layer must not outlive the menu that made it.
class ReadingsLayer final : public ChartLayer {
  public:
    explicit ReadingsLayer(const ReadingsMenu& menu) : menu_(menu) {}
    void Draw(Canvas& c, const ChartMapping& m) const override { menu_.Draw(c, m); }
    void Legend(std::vector<LegendEntry>& rows, const ChartMapping& m) const override {
        menu_.Legend(rows, m);
    }

  private:
    const ReadingsMenu& menu_;
};

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The File menu: the one on the menu bar, or a new one put first.
QMenu* FileMenuOf(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();
    // The menu is found by its object name alone, so a File menu made elsewhere is reused only if
    // it carries the name "FileMenu".
    if (auto* menu = bar->findChild<QMenu*>(QStringLiteral("FileMenu"))) return menu;
    auto* menu = new QMenu(QStringLiteral("&File"), bar);
    menu->setObjectName(QStringLiteral("FileMenu"));
    const QList<QAction*> actions = bar->actions();
    // Inserting before the first action puts the new menu leftmost; on an empty bar, nullptr makes
    // insertMenu append it.
    bar->insertMenu(actions.isEmpty() ? nullptr : actions.first(), menu);
    return menu;
}

// For example, with skipped = 12 and five rows in firstSkipped, the text has the count with the
// plural verb, five row lines, and then "..." because 12 is more than 5.
QString SkippedText(const ReadingsImport& im) {
    QString text = Q(CountText(static_cast<double>(im.skipped), "row", "rows")) +
                   (im.skipped == 1 ? QStringLiteral(" could not be read and was skipped:")
                                    : QStringLiteral(" could not be read and were skipped:"));
    for (const SkippedRow& row : im.firstSkipped) text += "\n" + Q(SkippedRowText(row));
    if (im.skipped > static_cast<std::int64_t>(im.firstSkipped.size()))
        text += QStringLiteral("\n...");
    return text;
}

}  // namespace

ReadingsMenu::ReadingsMenu(QMainWindow& window, Hooks hooks)
    : main_(window), hooks_(std::move(hooks)) {
    // These defaults are public members, so they can be replaced after construction, for example
    // to import without a dialog.
    chooseOpenPath = [this] {
        return QFileDialog::getOpenFileName(
            &main_, QStringLiteral("Import Readings"), QString(),
            QStringLiteral("Readings (*.csv *.txt *.epw);;All files (*)"));
    };
    chooseLayout = [this](const std::vector<std::string>& lines, const ReadingImport& guess,
                          float patm) -> std::optional<ReadingImport> {
        ReadingsImportDialog dialog(&main_, lines, guess, patm);
        // A cancelled dialog gives no layout, which makes LayoutFor and then Import return false
        // without any message.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Layout();
    };

    QMenu* file = FileMenuOf(window);
    // The separator is added only when the menu already has entries, so a newly made File menu
    // does not start with one.
    if (!file->actions().isEmpty()) file->addSeparator();
    QAction* import = file->addAction(QStringLiteral("Import Readings..."));
    import->setObjectName(QStringLiteral("ImportReadings"));
    import->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    connect(import, &QAction::triggered, this, [this] {
        // The import runs when no commitEditing hook is set or when the hook accepts the text
        // being edited; refused text makes the click do nothing.
        if (!hooks_.commitEditing || hooks_.commitEditing()) ImportReadingsClick();
    });

    windowAction_ = file->addAction(QStringLiteral("Readings..."));
    windowAction_->setObjectName(QStringLiteral("ReadingsWindowAction"));
    // The entries that need readings start disabled, and Import enables them.
    windowAction_->setEnabled(false);
    connect(windowAction_, &QAction::triggered, this, [this] {
        if (hooks_.commitEditing && !hooks_.commitEditing()) return;
        ShowWindow(Window());
    });

    showAction_ = file->addAction(QStringLiteral("Show Readings"));
    showAction_->setObjectName(QStringLiteral("ShowReadings"));
    showAction_->setCheckable(true);
    showAction_->setChecked(true);
    showAction_->setEnabled(false);
    // Toggling only redraws, because Draw and Legend read the check state on every call.
    connect(showAction_, &QAction::toggled, this, [this] {
        if (hooks_.redraw) hooks_.redraw();
    });

    timeAction_ = file->addAction(QStringLiteral("Readings over Time..."));
    timeAction_->setObjectName(QStringLiteral("ReadingsTimeViewAction"));
    timeAction_->setEnabled(false);
    // TimeView() runs before ShowWindow, so the window is made even if ShowWindow then declines
    // because the edited text was refused.
    connect(timeAction_, &QAction::triggered, this, [this] { ShowWindow(TimeView()); });

    dayNightAction_ = file->addAction(QStringLiteral("Day and Night..."));
    dayNightAction_->setObjectName(QStringLiteral("ReadingsDayNightAction"));
    dayNightAction_->setEnabled(false);
    connect(dayNightAction_, &QAction::triggered, this, [this] { ShowWindow(DayNight()); });

    fitAction_ = file->addAction(QStringLiteral("Fit View to Readings"));
    fitAction_->setObjectName(QStringLiteral("FitViewToReadings"));
    fitAction_->setEnabled(false);
    connect(fitAction_, &QAction::triggered, this, [this] {
        if (hooks_.commitEditing && !hooks_.commitEditing()) return;
        const Readings* r = Shown();
        // The fit uses Shown, so it fits the time range chosen in the time view. When ViewFitting
        // gives nothing, the view is left as it is.
        const std::optional<ViewFit> fit = r ? ViewFitting(*r) : std::nullopt;
        if (fit && setView) setView(fit->halfWidth, fit->centre);
    });
}

ReadingsMenu::~ReadingsMenu() = default;

ReadingsWindow& ReadingsMenu::Window() {
    if (!window_) {
        window_ = std::make_unique<ReadingsWindow>(&main_);
        window_->SetUnits(units_);
        // This handler applies only while the window is being set up; the assignment below
        // replaces it before Window returns.
        window_->onZoneChanged = [this] {
            if (hooks_.redraw) hooks_.redraw();
        };
        // Readings imported before the window existed are passed to it here.
        if (readings_) window_->SetReadings(&*readings_, skipped_);
        window_->designZones = designZones;
        window_->DesignZonesChanged();
    }
    // the zone also goes to the time view and the settings; the kept one is taken once
    window_->onZoneChanged = [this] { ZoneChanged(); };
    // TakeRemembered uses a flag on each window, so the saved zone is applied only once and later
    // calls do not undo the user's changes.
    TakeRemembered();
    return *window_;
}

void ReadingsMenu::SetUnits(UnitSystem u) {
    // The units are stored so that windows made later start in them; windows that already exist
    // are told now.
    units_ = u;
    if (window_) window_->SetUnits(u);
    if (dayNight_) dayNight_->SetUnits(u);
    if (timeView_) timeView_->SetUnits(u);
}

void ReadingsMenu::DesignZonesChanged() {
    if (window_) window_->DesignZonesChanged();
}

void ReadingsMenu::ImportReadingsClick() {
    // A missing chooser counts as cancelled.
    const QString path = chooseOpenPath ? chooseOpenPath() : QString();
    if (!path.isEmpty()) Import(path);
}

bool ReadingsMenu::Import(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    // A device or a pipe could be read without end (or block the opening itself).
    if (info.exists() && !info.isFile() && !info.isDir()) {
        ShowErrorBox(&main_, QStringLiteral("Could not import %1. It is not a regular file but a "
                                            "device, a pipe or a socket.")
                                 .arg(name));
        return false;
    }
    // The path is encoded with QFile::encodeName for the local file system, and the file is read
    // in binary mode.
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    // A directory gets the same message as a file that failed to open.
    if (!in || info.isDir()) {
        ShowErrorBox(&main_, QStringLiteral("Could not open %1.").arg(name));
        return false;
    }
    // Without a hook, the pressure is the standard atmosphere, 101.325 kPa.
    const float patm = hooks_.patm ? hooks_.patm() : 101.325f;
    std::optional<ReadingImport> layout;
    std::string header;
    // False means the user cancelled the layout; the current readings are left unchanged.
    if (!LayoutFor(in, patm, layout, header)) return false;
    // A null layout lets ReadReadings use its own reading of a header it knows.
    Result<ReadingsImport> result = ReadReadings(in, patm, layout ? &*layout : nullptr);
    if (!result.ok()) {
        ShowErrorBox(&main_,
                     QStringLiteral("Could not import %1. %2").arg(name, Q(result.error())));
        return false;
    }
    ReadingsImport& im = result.value();
    // A layout is saved only when a header line was recorded. LayoutFor records one only for a
    // layout chosen in the dialog, so a non-empty header also means the layout is set.
    if (!header.empty() && layoutMemory.keep) layoutMemory.keep(header, ImportText(*layout));
    // made before the new readings are kept, so they are summed up once
    ReadingsWindow& window = Window();
    readings_ = std::move(im.readings);
    skipped_ = im.skipped;
    source_ = name;
    // Each new file starts with all its readings shown and an empty density cache, because the old
    // range and the old dots no longer apply.
    range_.reset();
    inRange_.reset();
    cache_.Reset();
    showAction_->setEnabled(true);
    showAction_->setChecked(true);
    windowAction_->setEnabled(true);
    // Readings over Time is offered only when every reading has a time.
    const bool timed = readings_->time.size() == readings_->size();
    timeAction_->setEnabled(timed);
    dayNightAction_->setEnabled(true);
    fitAction_->setEnabled(true);
    window.SetReadings(&*readings_, im.skipped);
    // The time view's values depend on the zone's leaf offset, so that offset is passed with the
    // readings.
    if (timeView_) timeView_->SetReadings(&*readings_, window.Zone().leafOffset);
    if (dayNight_) dayNight_->SetReadings(&*readings_, source_);

    // Asked only where the two pressures differ as shown.
    const std::string stationText =
        readings_->stationPressure ? FormatFloat("###0.###", *readings_->stationPressure) : "";
    const std::string patmText = FormatFloat("###0.###", patm);
    // The pressures are compared as formatted text, so two values that format to the same digits
    // never cause the question.
    if (readings_->stationPressure && stationText != patmText) {
        // said in the units shown; asked as the SI digits decide, whichever are shown
        const bool si = units_ == UnitSystem::SI;
        // In SI the text shown is exactly the text that was compared; in other units the value is
        // converted with FormatShown and followed by the unit's text.
        const auto said = [&](float kPa, const std::string& siText) {
            return si ? Q(siText) + QStringLiteral(" kPa")
                      : Q(FormatShown(Quantity::Pressure, units_, kPa)) + QStringLiteral(" ") +
                            Q(std::string(UnitText(Quantity::Pressure, units_)));
        };
        const QString question =
            QStringLiteral(
                "The weather file gives a mean station pressure of %1; the "
                "program uses %2.\nUse the file's mean station pressure?")
                .arg(said(*readings_->stationPressure, stationText), said(patm, patmText));
        // setPatm is called only when the user answers yes and the hook is set.
        if (AskQuestion(&main_, QStringLiteral("Readings pressure"), question) && hooks_.setPatm)
            hooks_.setPatm(*readings_->stationPressure);
    }
    if (hooks_.redraw) hooks_.redraw();
    // The information box appears only when rows were skipped; a complete import shows no message.
    if (im.skipped > 0)
        ShowInformationBox(&main_, QStringLiteral("Readings imported"),
                           QStringLiteral("%1 imported from %2.\n")
                                   .arg(Q(CountText(static_cast<double>(readings_->size()),
                                                    "reading", "readings")),
                                        name) +
                               SkippedText(im));
    PlaceBesideOnce(window, main_);
    window.show();
    window.raise();
    return true;
}

// The peek is limited to at most 30 lines of 4096 bytes each, so a file without line breaks still
// costs only a bounded read.
bool ReadingsMenu::LayoutFor(std::istream& in, float patm, std::optional<ReadingImport>& layout,
                             std::string& header) {
    constexpr std::size_t kLines = 30;
    constexpr std::size_t kLineBytes = 4096;
    const std::vector<std::string> lines = FirstLines(in, kLines, kLineBytes);
    // A short file reaches end of file while it is being peeked. Clearing the stream's state first
    // lets seekg rewind it for ReadReadings.
    in.clear();
    in.seekg(0);
    if (!NeedsDescription(lines, patm)) return true;
    // Each non-empty line is looked up in the saved layouts. A saved layout is used only when its
    // headerLines equals i + 1, so the line that matched is the last header line. For example, a
    // match on the third line (i = 2) needs headerLines = 3. The first match wins.
    for (std::size_t i = 0; i < lines.size() && layoutMemory.find; ++i) {
        if (lines[i].empty()) continue;
        const std::optional<std::string> kept = layoutMemory.find(lines[i]);
        const std::optional<ReadingImport> d = kept ? ParseImportText(*kept) : std::nullopt;
        if (d && static_cast<std::size_t>(d->headerLines) == i + 1) {
            layout = d;
            return true;
        }
    }
    // With no chooser set, the import counts as cancelled.
    layout = chooseLayout ? chooseLayout(lines, ProposeImport(lines), patm) : std::nullopt;
    if (!layout) return false;
    const auto n = static_cast<std::size_t>(layout->headerLines);
    // The header is the last line before the readings. When headerLines is 0 or beyond the lines
    // read, header stays empty and the layout is not saved.
    if (n > 0 && n <= lines.size()) header = lines[n - 1];
    return true;
}

void ReadingsMenu::SetPressure(float patm) {
    // Nothing happens without readings or when the pressure is unchanged.
    if (!readings_ || readings_->patm == patm) return;
    readings_->SetPressure(patm);
    if (timeView_)
        timeView_->UpdateValues(&*readings_, window_ ? window_->Zone().leafOffset : 0.0f);
    // ShownChanged rebuilds inRange_ from the readings with the new pressure and redraws.
    ShownChanged();
}

void ReadingsMenu::Draw(Canvas& c, const ChartMapping& v) const {
    if (!readings_ || !showAction_->isChecked()) return;
    // When readings_ is set, Shown is never null. The cache returns the densities for this view.
    DrawReadings(c, *Shown(), v, cache_.For(*Shown(), v));
    // no window yet: no zone set
    if (window_) DrawZoneOutline(c, window_->Zone(), readings_->patm, v);
}

void ReadingsMenu::Legend(std::vector<LegendEntry>& rows, const ChartMapping& v) const {
    if (!readings_ || !showAction_->isChecked()) return;
    // Without a readings window there is no zone, so the legend gets null for it.
    ReadingsLegend(rows, cache_.For(*Shown(), v), window_ ? &window_->Zone() : nullptr);
}

std::shared_ptr<const ChartLayer> ReadingsMenu::Layer() const {
    // A new layer is made on each call, and each one refers to this menu.
    return std::make_shared<ReadingsLayer>(*this);
}

ReadingsTimeView& ReadingsMenu::TimeView() {
    if (!timeView_) {
        timeView_ = std::make_unique<ReadingsTimeView>(&main_);
        timeView_->SetUnits(units_);
        // The time view needs the zone, so making it also makes the readings window.
        const ZoneLimits& zone = Window().Zone();
        timeView_->SetZone(zone);
        if (readings_) timeView_->SetReadings(&*readings_, zone.leafOffset);
        // A range chosen before the time view was closed is shown again.
        if (range_) timeView_->ShowRange(*range_);
        timeView_->onRangeChanged = [this](std::optional<TimeRange> range) { SetRange(range); };
    }
    return *timeView_;
}

ReadingsDayNight& ReadingsMenu::DayNight() {
    if (!dayNight_) {
        dayNight_ = std::make_unique<ReadingsDayNight>(&main_);
        dayNight_->SetUnits(units_);
        // TakeRemembered runs before onApplied is set, so applying the saved targets does not
        // write them back to the settings.
        TakeRemembered();
        dayNight_->onApplied = [this] {
            if (!settings_) return;
            // The three keys are written only after Remember has given settings.
            settings_->WriteReadingsText("dayHours", Q(DayHoursText(dayNight_->Hours())));
            settings_->WriteReadingsText("dayZone", Q(ZoneText(dayNight_->DayZone())));
            settings_->WriteReadingsText("nightZone", Q(ZoneText(dayNight_->NightZone())));
        };
        // Shown may be null here when nothing has been imported yet.
        dayNight_->SetReadings(Shown(), source_);
    }
    return *dayNight_;
}

void ReadingsMenu::ShowWindow(QWidget& window) {
    if (hooks_.commitEditing && !hooks_.commitEditing()) return;
    // beside the chart, so the zone's outline stays in sight
    PlaceBesideOnce(window, main_);
    window.show();
    window.raise();
    window.activateWindow();
}

const Readings* ReadingsMenu::Shown() const {
    // inRange_ is set only while both a range and readings exist, as ShownChanged keeps it.
    if (inRange_) return &*inRange_;
    return Current();
}

void ReadingsMenu::SetRange(std::optional<TimeRange> range) {
    // The call is ignored without readings or when the range is unchanged, which avoids rebuilding
    // inRange_ and redrawing.
    if (!readings_ || range == range_) return;
    range_ = range;
    ShownChanged();
}

void ReadingsMenu::ShownChanged() {
    // A range that covers no readings still gives a Readings object here, so Shown stays on the
    // range.
    if (range_ && readings_)
        inRange_ = ReadingsInRange(*readings_, *range_);
    else
        inRange_.reset();
    // The cache belongs to the readings drawn last, so it is cleared whenever they change.
    cache_.Reset();
    if (window_) window_->SetReadings(Shown(), skipped_);
    if (dayNight_) dayNight_->SetReadings(Shown(), source_);
    if (hooks_.redraw) hooks_.redraw();
}

void ReadingsMenu::ZoneChanged() {
    // This is set as the handler only in Window, so window_ exists here.
    const ZoneLimits& zone = window_->Zone();
    if (timeView_) {
        timeView_->SetZone(zone);
        // The zone's leaf offset is part of the time view's values, so they are rebuilt, not just
        // the bands redrawn.
        if (readings_) timeView_->UpdateValues(&*readings_, zone.leafOffset);
    }
    if (settings_) settings_->WriteReadingsText("zone", Q(ZoneText(zone)));
    if (hooks_.redraw) hooks_.redraw();
}

void ReadingsMenu::PointerAt(const ChartMapping& m, int x, int y) {
    // Hit testing is skipped unless the time view is on screen.
    if (!timeView_ || !timeView_->isVisible()) return;
    const Readings* r = Shown();
    // the dots' size: a reading under the pointer
    constexpr int kRadius = kDotRadius + 1;
    std::optional<std::int64_t> time;
    // A time is looked up only when the readings are shown and every reading has a time; otherwise
    // the mark is cleared with an empty time.
    if (r && showAction_->isChecked() && r->time.size() == r->size())
        if (const auto i = ReadingNear(*r, m, x, y, kRadius)) time = r->time[*i];
    timeView_->MarkTime(time);
}

void ReadingsMenu::Remember(AppSettings& settings) {
    // The pointer is kept, so the AppSettings object must outlive this menu.
    settings_ = &settings;
    TakeRemembered();
}

void ReadingsMenu::TakeRemembered() {
    if (!settings_) return;
    // A missing key gives empty text, which the Parse functions are expected to reject, leaving
    // the window's own values.
    const auto text = [this](const char* key) {
        return settings_->ReadingsText(key).value_or(QString()).toStdString();
    };
    if (window_ && !window_->property("vaporlynRemembered").toBool()) {
        window_->setProperty("vaporlynRemembered", true);
        if (const auto zone = ParseZoneText(text("zone"))) window_->SetZone(*zone);
    }
    if (dayNight_ && !dayNight_->property("vaporlynRemembered").toBool()) {
        dayNight_->setProperty("vaporlynRemembered", true);
        const auto hours = ParseDayHoursText(text("dayHours"));
        const auto day = ParseZoneText(text("dayZone"));
        const auto night = ParseZoneText(text("nightZone"));
        // Any missing or unreadable value falls back to the default DayHours or ZoneLimits, so the
        // day and night targets are always set once.
        dayNight_->SetTargets(hours.value_or(DayHours{}), day.value_or(ZoneLimits{}),
                              night.value_or(ZoneLimits{}));
    }
}
