#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "chart/chart_kind.h"
#include "core/comfort_zone.h"
#include "core/pressure_entry.h"
#include "core/pressure_units.h"
#include "core/unit_system.h"

class MainWindow;
class PressureDialog;
class PressureDialogOnDemand;
class QSettings;

// The organisation and application names of the desktop entry (org.vaporlyn.Vaporlyn),
// which also place the settings file: ~/.config/Vaporlyn/Vaporlyn.ini.
void SetApplicationNames();

// Whether a window whose frame's top left is at position, width wide, shows its top `height`
// pixels (the title bar and the menu bar) whole on the screens (their rectangles).
bool TopBarsOnScreens(QPoint position, int width, int height, const QList<QRect>& screens);

// What the program remembers between runs. Each value read is checked on its own; one
// missing or bad (text, out of range) stays empty and its default holds.
struct RememberedSettings {
    std::optional<float> patm;  // kPa
    struct Elevation {
        QString text;        // as typed
        PressureField unit;  // M or Ft
    };
    std::optional<Elevation> elevation;  // the elevation field typed last, if any
    // Temp., RH, AH, Pw, H, SV, then "Unit label"
    std::array<std::optional<bool>, 7> checks;
    std::optional<int> step;  // 1..10
    std::optional<QString> exportFolder;
    std::optional<QString> chartType;
    std::optional<QPoint> position;   // where the window was; placed there only when its bars show
    ComfortSetup comfort;             // the comfort zone (ui/comfort_menu), value by value
    std::optional<UnitSystem> units;  // the units values are shown in ("SI" or "IP")
    std::optional<ChartKind> chartKind;  // psychrometric chart or Mollier diagram
};

// The settings file: read once at start, written one value at a time when the user changes
// that setting, so a file with bad values stays as it is until then. A write that fails is
// reported once per run, naming the file.
class AppSettings : public QObject {
  public:
    // The settings in the INI file at path (tests give a temporary one).
    explicit AppSettings(const QString& path, QObject* parent = nullptr);
    ~AppSettings() override;

    // Where the program keeps its settings (after SetApplicationNames).
    static QString DefaultPath();

    QString Path() const;
    RememberedSettings Read() const;
    // The units remembered (SI when none or a bad one), and a new choice written.
    UnitSystem units() const;
    void setUnits(UnitSystem u);
    // Forgets every setting (--reset-settings), the recent files included; the program's own
    // file also loses the Vaporlyn.conf that earlier versions kept beside it.
    void Reset();

    // Applies what was read to the windows, then writes each setting the user changes there.
    void Attach(MainWindow& window, PressureDialog& pressure);
    // The same with the pressure dialog not made yet: its fields are set without it, and its
    // "OK" is watched once it is made.
    void Attach(MainWindow& window, PressureDialogOnDemand& pressure);

    // The pressure fields as the user would have left them typing the remembered elevation
    // (or, without one, the remembered pressure) again into `entry`.
    static PressureEntry RememberedPressure(const RememberedSettings& r, PressureEntry entry);

    // Readings file layouts (ImportText) kept by the line that names a logger file's columns;
    // Attach gives them to the readings import.
    std::optional<std::string> ReadingsLayout(const std::string& header) const;
    void KeepReadingsLayout(const std::string& header, const std::string& layout);
    // A text the readings' windows keep (zones, day hours) under "readings/<key>": nothing
    // where none is kept or it is no text; and its writing.
    std::optional<QString> ReadingsText(const char* key) const;
    void WriteReadingsText(const char* key, const QString& value);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The check boxes, the step bar and the export memory; true when a check box changed.
    bool AttachControls(MainWindow& window, const RememberedSettings& r);
    // The start pressure from edit_patm's text; the window refreshed when anything it shows
    // changed.
    void ApplyStartPressure(MainWindow& window, const RememberedSettings& r,
                            const QString& patmText, bool controlsChanged);
    // Writes the pressure each time the dialog's "OK" accepts one.
    void WatchPressure(PressureDialog& pressure);
    void AttachPosition(MainWindow& window, const RememberedSettings& r);
    // The comfort zone's setup, written whole each time the user changes it.
    void AttachComfort(MainWindow& window, const RememberedSettings& r);
    void AttachReadingsLayouts(MainWindow& window);

    void Write(const char* key, const QString& value);
    void Remove(const char* key);
    void Sync();

    std::unique_ptr<QSettings> settings_;
    QPoint startPosition_;
    bool reported_ = false;
};
