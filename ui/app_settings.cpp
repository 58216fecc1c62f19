/*
 * Keeps the window's remembered settings in an INI file through one QSettings object. Read checks
 * each stored value on its own, and any missing or bad value stays empty, so the window keeps its
 * own default for it. Attach then applies those values to the check boxes, step slider, units,
 * chart kind, export memory, comfort menu, pressure dialog and window position. Only after
 * applying does it connect each control's change signal to a write, so the restore itself writes
 * nothing back. Every write is synced to disk at once, and the first sync failure is reported in a
 * box.
 */
#include "ui/app_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QStyle>
#include <algorithm>

#include "core/number_format.h"
#include "core/number_parse.h"
#include "ui/chart_file_types.h"
#include "ui/chart_kind_menu.h"
#include "ui/comfort_menu.h"
#include "ui/error_reporter.h"
#include "ui/file_menu.h"
#include "ui/main_window.h"
#include "ui/pressure_dialog.h"
#include "ui/pressure_dialog_on_demand.h"
#include "ui/readings_menu.h"

namespace {
// Every value is stored as text, and each key is read back through Text.
constexpr const char* kPatm = "pressure/kPa";
constexpr const char* kElevation = "pressure/elevation";
constexpr const char* kElevationUnit = "pressure/elevationUnit";
constexpr const char* kStep = "chart/step";
constexpr const char* kFolder = "export/folder";
constexpr const char* kChartType = "export/chartType";
constexpr const char* kChartKind = "chart/kind";
constexpr const char* kX = "window/x";
constexpr const char* kComfortShown = "comfort/shown";
constexpr const char* kComfortSeason = "comfort/season";
constexpr const char* kComfortMet = "comfort/met";
constexpr const char* kComfortCloSummer = "comfort/cloSummer";
constexpr const char* kComfortCloWinter = "comfort/cloWinter";
constexpr const char* kComfortAirSpeed = "comfort/airSpeed";
constexpr const char* kComfortRadiant = "comfort/radiant";  // empty: the air temperature
constexpr const char* kY = "window/y";
// followed by the hash of the header line a readings layout is kept by
constexpr const char* kReadingsLayout = "readingsLayout/";
constexpr const char* kUnits = "view/units";
// the check boxes and their keys, in RememberedSettings::checks order
constexpr const char* kCheckNames[7] = {"Check_T", "Check_RH", "Check_AH",  "Check_Pw",
                                        "Check_H", "Check_SV", "Check_unit"};
constexpr const char* kCheckKeys[7] = {"chart/temp", "chart/rh", "chart/ah",       "chart/pw",
                                       "chart/h",    "chart/sv", "chart/unitLabel"};

// An absent key or a non-string value comes back as an empty string, and the Bool, Int and float
// parsers then reject it.
std::string Text(const QSettings& s, const char* key) {
    const QVariant v = s.value(QLatin1String(key));
    // only plain texts: lists and other types are bad values
    return v.typeId() == QMetaType::QString ? v.toString().toStdString() : std::string();
}

// Only the exact words "true" and "false" count, so "1" or "TRUE" reads as unset.
std::optional<bool> Bool(const QSettings& s, const char* key) {
    const std::string t = Text(s, key);
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}

std::optional<int> Int(const QSettings& s, const char* key) {
    const auto v = ParseInteger(Text(s, key));
    // The bound keeps the parsed integer within int range before the cast, and the callers apply
    // tighter ranges of their own.
    if (!v || *v < -1000000 || *v > 1000000) return std::nullopt;
    return static_cast<int>(*v);
}

// The pressure an elevation gives, if the dialog would accept it.
bool ElevationUsable(float value, PressureField unit) {
    // Feet are turned into metres first; the resulting pressure must fall in the same (kPatmLow,
    // kPatmHigh] range that Read applies to a stored pressure.
    const float m = unit == PressureField::Ft ? MFromFt(value) : value;
    const auto p = PressureFromElevation(m);
    return p && *p > kPatmLow && *p <= kPatmHigh;
}

QString BoolText(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// Each comfort value on its own: one out of the model's range keeps its default.
ComfortSetup ReadComfort(const QSettings& s) {
    // Starts from the default setup, so each value that is missing or rejected keeps its default.
    ComfortSetup c;
    if (const auto shown = Bool(s, kComfortShown)) c.shown = *shown;
    const std::string season = Text(s, kComfortSeason);
    // Any text other than "winter" leaves the default season.
    if (season == "winter") c.season = ComfortSeason::Winter;
    // Each value is set alone on an otherwise default probe, and it is taken only when
    // CheckComfortConditions reports nothing against that probe.
    const auto read = [&s](const char* key, double& value, auto set) {
        const auto v = ParseFloat(Text(s, key));
        ComfortConditions probe;
        if (v) set(probe, static_cast<double>(*v));
        if (v && !CheckComfortConditions(probe)) value = *v;
    };
    read(kComfortMet, c.met, [](ComfortConditions& p, double v) { p.met = v; });
    read(kComfortCloSummer, c.cloSummer, [](ComfortConditions& p, double v) { p.clo = v; });
    read(kComfortCloWinter, c.cloWinter, [](ComfortConditions& p, double v) { p.clo = v; });
    read(kComfortAirSpeed, c.airSpeed, [](ComfortConditions& p, double v) { p.airSpeed = v; });
    if (const auto v = ParseFloat(Text(s, kComfortRadiant))) {
        ComfortConditions probe;
        probe.radiant = *v;
        if (!CheckComfortConditions(probe)) c.radiant = *v;
    }
    return c;
}
}  // namespace

// Must run before any default-constructed QSettings and before DefaultPath, since both build the
// file location from these names and the default format.
void SetApplicationNames() {
    // one settings file: whatever QSettings() keeps (the recent files too) goes to Vaporlyn.ini
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName(QStringLiteral("Vaporlyn"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("vaporlyn.org"));
    QCoreApplication::setApplicationName(QStringLiteral("Vaporlyn"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vaporlyn.Vaporlyn"));
}

// The file at path is always read as INI, whatever the default format is.
AppSettings::AppSettings(const QString& path, QObject* parent)
    : QObject(parent), settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

AppSettings::~AppSettings() = default;

// Builds the user-scope INI location from the organization and application names set in
// SetApplicationNames.
QString AppSettings::DefaultPath() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope,
                     QCoreApplication::organizationName(), QCoreApplication::applicationName())
        .fileName();
}

QString AppSettings::Path() const {
    return settings_->fileName();
}

RememberedSettings AppSettings::Read() const {
    const QSettings& s = *settings_;
    RememberedSettings r;
    if (const auto p = ParseFloat(Text(s, kPatm)); p && *p > kPatmLow && *p <= kPatmHigh)
        r.patm = *p;

    const std::string unit = Text(s, kElevationUnit);
    const std::string elevation = Text(s, kElevation);
    // The elevation is kept as the text the user typed, together with its unit, so the dialog
    // field can show it unchanged; any unit other than "m" or "ft" drops it.
    if (unit == "m" || unit == "ft") {
        const PressureField field = unit == "m" ? PressureField::M : PressureField::Ft;
        if (const auto z = ParseFloat(elevation); z && ElevationUsable(*z, field))
            r.elevation = RememberedSettings::Elevation{QString::fromStdString(elevation), field};
    }

    // A check with no stored value stays unset, and AttachControls then leaves that box as it is.
    for (std::size_t i = 0; i < r.checks.size(); ++i) r.checks[i] = Bool(s, kCheckKeys[i]);
    if (const auto step = Int(s, kStep); step && *step >= 1 && *step <= 10) r.step = *step;

    const QString folder = QString::fromStdString(Text(s, kFolder));
    // A folder that no longer exists as a directory is dropped.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) r.exportFolder = folder;
    const QString type = QString::fromStdString(Text(s, kChartType));
    // The stored type is kept only if it matches the key of a known chart file type.
    for (const ChartFileType& t : ChartFileTypes()) {
        if (t.key == type) r.chartType = type;
    }

    const auto x = Int(s, kX);
    const auto y = Int(s, kY);
    // A position needs both coordinates; one alone is ignored.
    if (x && y) r.position = QPoint(*x, *y);
    r.comfort = ReadComfort(s);
    r.units = UnitSystemFromName(Text(s, kUnits));
    r.chartKind = ChartKindFromKey(QString::fromStdString(Text(s, kChartKind)));
    return r;
}

// Rereads the whole file on each call, and falls back to SI when no valid units are stored.
UnitSystem AppSettings::units() const {
    return Read().units.value_or(UnitSystem::SI);
}

void AppSettings::setUnits(UnitSystem u) {
    Write(kUnits, QString::fromLatin1(UnitSystemName(u)));
}

void AppSettings::Reset() {
    settings_->clear();
    Sync();
    // the second file earlier versions kept the recent files in
    if (Path() == DefaultPath()) {
        const QFileInfo ini(Path());
        QFile::remove(ini.dir().filePath(ini.completeBaseName() + QStringLiteral(".conf")));
    }
}

bool TopBarsOnScreens(QPoint position, int width, int height, const QList<QRect>& screens) {
    // Width and height are raised to at least 1, so a zero-size strip is still tested at its
    // corner.
    const QRect bars(position, QSize(std::max(width, 1), std::max(height, 1)));
    const auto onScreen = [&screens](QPoint p) {
        return std::any_of(screens.begin(), screens.end(),
                           [p](const QRect& screen) { return screen.contains(p); });
    };
    // every point along both edges of the strip, one every few pixels: screens side by side
    // may carry it together, but not with a gap between them
    constexpr int kStep = 8;
    // x advances by 8 but is clamped at the right edge, so that edge is always tested; a left of 0
    // and a width of 20 give right 19 and test x = 0, 8, 16 and 19.
    for (int x = bars.left();; x = std::min(x + kStep, bars.right())) {
        if (!onScreen(QPoint(x, bars.top())) || !onScreen(QPoint(x, bars.bottom()))) return false;
        if (x == bars.right()) break;
    }
    return true;
}

void AppSettings::Attach(MainWindow& window, PressureDialog& pressure) {
    // Order matters: the controls are applied first, SetEntry then fills the dialog, and
    // ApplyStartPressure reads the dialog's pressure text only after that.
    const RememberedSettings r = Read();
    const bool changed = AttachControls(window, r);
    pressure.SetEntry(RememberedPressure(r, pressure.Entry()));
    ApplyStartPressure(window, r, pressure.PatmText(), changed);
    WatchPressure(pressure);
    AttachPosition(window, r);
    AttachReadingsLayouts(window);
    window.Readings().Remember(*this);
}

void AppSettings::Attach(MainWindow& window, PressureDialogOnDemand& pressure) {
    const RememberedSettings r = Read();
    const bool changed = AttachControls(window, r);
    pressure.SetEntry(RememberedPressure(r, pressure.Entry()));
    ApplyStartPressure(window, r, pressure.PatmText(), changed);
    // The dialog may not exist yet, so its accept handler is connected whenever it gets made.
    pressure.WhenMade([this](PressureDialog& dialog) { WatchPressure(dialog); });
    AttachPosition(window, r);
    AttachReadingsLayouts(window);
    window.Readings().Remember(*this);
}

PressureEntry AppSettings::RememberedPressure(const RememberedSettings& r, PressureEntry entry) {
    // A remembered elevation takes precedence over a remembered pressure, which is written with at
    // most three decimals.
    if (r.elevation)
        LeaveEntryField(entry, r.elevation->unit, r.elevation->text.toStdString());
    else if (r.patm)
        LeaveEntryField(entry, PressureField::Patm, FormatFloat("###0.###", *r.patm));
    return entry;
}

// Returns whether any restored value changed what the window shows, so the caller can redraw.
bool AppSettings::AttachControls(MainWindow& window, const RememberedSettings& r) {
    bool changed = false;
    for (std::size_t i = 0; i < r.checks.size(); ++i) {
        auto* box = window.findChild<QCheckBox*>(QLatin1String(kCheckNames[i]));
        if (!box) continue;
        // Only a stored value that differs from the box is applied; the write is tied to clicked,
        // which setChecked does not emit, so this restore writes nothing.
        if (r.checks[i] && box->isChecked() != *r.checks[i]) {
            box->setChecked(*r.checks[i]);
            changed = true;
        }
        const char* key = kCheckKeys[i];
        // key points into the static key table, which outlives every connection.
        connect(box, &QCheckBox::clicked, this, [this, key](bool on) { Write(key, BoolText(on)); });
    }
    if (auto* bar = window.findChild<QSlider*>(QStringLiteral("MoveBar"))) {
        // The value is set before valueChanged is connected, so restoring the step does not write
        // it again.
        if (r.step) bar->setValue(*r.step);
        connect(bar, &QSlider::valueChanged, this,
                [this](int v) { Write(kStep, QString::number(v)); });
    }

    // Applied before UnitsChanged is connected, again so the restore causes no write.
    if (r.units) window.SetUnits(*r.units);
    connect(&window, &MainWindow::UnitsChanged, this, [this](UnitSystem u) { setUnits(u); });
    if (r.chartKind && *r.chartKind != window.Chart().Kind()) {
        SetShownChartKind(window, *r.chartKind);
        changed = true;
    }
    for (const ChartKind kind : {ChartKind::Psychrometric, ChartKind::Mollier}) {
        if (auto* action = window.findChild<QAction*>(ChartKindActionName(kind)))
            connect(action, &QAction::toggled, this, [this, kind](bool on) {
                // Choosing a kind toggles one action on and the other off, and only the one turned
                // on writes its key.
                if (on) Write(kChartKind, ChartKindKey(kind));
            });
    }

    FileMenu& file = window.File();
    // Starts from the menu's current memory and overrides only the parts that were remembered.
    FileMenu::ExportMemory memory = file.Memory();
    if (r.exportFolder) memory.folder = *r.exportFolder;
    if (r.chartType) memory.chartType = *r.chartType;
    file.SetExportMemory(memory);
    file.onExportMemoryChanged = [this](const FileMenu::ExportMemory& m) {
        Write(kFolder, m.folder);
        Write(kChartType, m.chartType);
    };
    AttachComfort(window, r);
    return changed;
}

// ApplyStartPressure redraws at most once: either through Set_Patm or through Refresh.
void AppSettings::ApplyStartPressure(MainWindow& window, const RememberedSettings& r,
                                     const QString& patmText, bool controlsChanged) {
    const PressureCheck applied = CheckAppliedPressure(patmText.toStdString());
    // the window already drew itself at its own pressure: drawn again only for a change
    if ((r.elevation || r.patm) && applied.accepted() && applied.value != window.State().Patm)
        window.Set_Patm(applied.value);
    else if (controlsChanged)
        window.Refresh();  // the check boxes read
}

void AppSettings::WatchPressure(PressureDialog& pressure) {
    // The pressure is written only on accept and only if it passes the check. The elevation keys
    // follow the field the user last changed, and any other field removes them, so the next start
    // falls back to the pressure.
    connect(&pressure, &QDialog::accepted, this, [this, &pressure] {
        const PressureCheck c = CheckAppliedPressure(pressure.PatmText().toStdString());
        if (!c.accepted()) return;
        Write(kPatm, QString::fromStdString(FormatFloat("###0.###", c.value)));
        const std::optional<PressureField> last = pressure.LastChangedField();
        if (last == PressureField::M || last == PressureField::Ft) {
            const bool m = *last == PressureField::M;
            auto* f = pressure.findChild<QLineEdit*>(m ? QStringLiteral("edit_m")
                                                       : QStringLiteral("edit_ft"));
            Write(kElevation, f ? f->text() : QString());
            Write(kElevationUnit, m ? QStringLiteral("m") : QStringLiteral("ft"));
        } else {
            Remove(kElevation);
            Remove(kElevationUnit);
        }
    });
}

void AppSettings::AttachPosition(MainWindow& window, const RememberedSettings& r) {
    if (r.position) {
        QList<QRect> screens;
        for (const QScreen* screen : QGuiApplication::screens())
            screens.append(screen->availableGeometry());
        // the frame's title bar (not there yet before the window is first shown) and the menu bar
        const int title =
            std::max(24, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window));
        const int bars = title + window.menuBar()->sizeHint().height();
        // a window wider than any screen: its bars as far as a screen is wide
        int widest = 0;
        for (const QRect& screen : screens) widest = std::max(widest, screen.width());
        // A window wider than the widest screen is tested only across that screen width; a
        // 2000-pixel window with 1920-pixel screens tests a 1920-pixel strip.
        const int width = std::min(window.width(), widest);
        if (TopBarsOnScreens(*r.position, width, bars, screens)) {
            window.move(*r.position);
        } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // out of reach: in the middle of the main screen, its top left corner on it
            const QRect area = screen->availableGeometry();
            // The frame height includes the title bar; after centring, the corner is pulled back
            // inside the area's left and top edges.
            QRect frame(QPoint(), window.size() + QSize(0, title));
            frame.moveCenter(area.center());
            window.move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
        }
    }
    // the position is written when the window closes, if the user moved it
    startPosition_ = window.pos();
    window.installEventFilter(this);
}

void AppSettings::AttachComfort(MainWindow& window, const RememberedSettings& r) {
    auto* menu = window.findChild<ComfortMenu*>(QStringLiteral("ComfortMenu"));
    if (!menu) return;
    // A setup equal to the menu's own is not pushed back into it.
    if (!(r.comfort == menu->Setup())) menu->SetSetup(r.comfort);
    // All seven comfort keys are written together with one sync, rather than one Write and one
    // sync per key; no radiant value is stored as empty text.
    menu->onSetupChanged = [this](const ComfortSetup& c) {
        const auto number = [](double v) {
            return QString::fromStdString(FormatFloat("###0.###", v));
        };
        settings_->setValue(QLatin1String(kComfortShown), BoolText(c.shown));
        settings_->setValue(QLatin1String(kComfortSeason), c.season == ComfortSeason::Winter
                                                               ? QStringLiteral("winter")
                                                               : QStringLiteral("summer"));
        settings_->setValue(QLatin1String(kComfortMet), number(c.met));
        settings_->setValue(QLatin1String(kComfortCloSummer), number(c.cloSummer));
        settings_->setValue(QLatin1String(kComfortCloWinter), number(c.cloWinter));
        settings_->setValue(QLatin1String(kComfortAirSpeed), number(c.airSpeed));
        settings_->setValue(QLatin1String(kComfortRadiant),
                            c.radiant ? number(*c.radiant) : QString());
        Sync();
    };
}

// On a close, the position is written only if it differs from the last one kept. startPosition_ is
// then updated, so a second close at the same place writes nothing.
bool AppSettings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close) {
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            const QPoint p = w->pos();
            if (p != startPosition_) {
                Write(kX, QString::number(p.x()));
                Write(kY, QString::number(p.y()));
                startPosition_ = p;
            }
        }
    }
    // Falls through to the base filter, so the close itself still goes ahead.
    return QObject::eventFilter(watched, event);
}

namespace {
// A header line of any length and bytes as a settings key.
QString LayoutKey(const std::string& header) {
    // The SHA-1 hex of the header gives a fixed 40-character ASCII key, so slashes or other bytes
    // in a header cannot split the key into groups.
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(header), QCryptographicHash::Sha1);
    return QLatin1String(kReadingsLayout) + QString::fromLatin1(hash.toHex());
}
}  // namespace

std::optional<std::string> AppSettings::ReadingsLayout(const std::string& header) const {
    const QVariant v = settings_->value(LayoutKey(header));
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    return v.toString().toStdString();
}

void AppSettings::KeepReadingsLayout(const std::string& header, const std::string& layout) {
    const QString key = LayoutKey(header);
    // An unchanged layout skips the write and its disk sync.
    if (ReadingsLayout(header) == layout) return;
    // The key is ASCII hex, so the Latin-1 conversion loses nothing; the temporary byte array
    // lasts until Write returns.
    Write(key.toLatin1().constData(), QString::fromStdString(layout));
}

void AppSettings::AttachReadingsLayouts(MainWindow& window) {
    window.Readings().layoutMemory = {
        [this](const std::string& header) { return ReadingsLayout(header); },
        [this](const std::string& header, const std::string& layout) {
            KeepReadingsLayout(header, layout);
        }};
}

std::optional<QString> AppSettings::ReadingsText(const char* key) const {
    // Reading texts live in their own "readings/" group; a value that is not a string counts as
    // absent.
    const QVariant v = settings_->value(QStringLiteral("readings/") + QLatin1String(key));
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    return v.toString();
}

void AppSettings::WriteReadingsText(const char* key, const QString& value) {
    settings_->setValue(QStringLiteral("readings/") + QLatin1String(key), value);
    Sync();
}

// Each write is synced at once, so the file follows every change as it happens.
void AppSettings::Write(const char* key, const QString& value) {
    settings_->setValue(QLatin1String(key), value);
    Sync();
}

void AppSettings::Remove(const char* key) {
    // Removing a key that is not there neither touches the file nor syncs it.
    if (!settings_->contains(QLatin1String(key))) return;
    settings_->remove(QLatin1String(key));
    Sync();
}

void AppSettings::Sync() {
    settings_->sync();
    // Only the first failure is reported: reported_ is never cleared, so later failures stay
    // silent while the values live on in memory.
    if (settings_->status() == QSettings::NoError || reported_) return;
    reported_ = true;
    ShowErrorBox(nullptr, QStringLiteral("Could not save the settings to \"%1\".\nThe file could "
                                         "not be written; changes hold until the program ends.")
                              .arg(QDir::toNativeSeparators(settings_->fileName())));
}
