#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart_layer.h"
#include "chart/chart_view.h"
#include "chart/readings_layer.h"
#include "core/design_zone.h"
#include "core/reading_import.h"
#include "core/readings.h"
#include "core/readings_range.h"
#include "core/unit_system.h"

class AppSettings;
class QAction;
class QMainWindow;
class QWidget;
class ReadingsDayNight;
class ReadingsTimeView;
class ReadingsWindow;

// Readings on the main window: the File menu's "Import Readings...", "Readings..." and
// "Show Readings" entries, the imported readings themselves, their window, and their marks
// on the chart.
class ReadingsMenu : public QObject {
  public:
    struct Hooks {
        std::function<float()> patm;         // the program's pressure
        std::function<void(float)> setPatm;  // as the pressure dialog's OK sets it
        std::function<void()> redraw;        // the chart with the last overlay
        // commits the main window's field being edited; false when its text was refused
        std::function<bool()> commitEditing;
    };
    // Adds the entries to the window's File menu (made first on its menu bar if missing).
    ReadingsMenu(QMainWindow& window, Hooks hooks);
    ~ReadingsMenu() override;

    // The whole import of one file: read, ask about a weather file's pressure, keep, report.
    // A file that cannot be read is reported and leaves the readings as they were.
    bool Import(const QString& path);
    // The readings follow the program's pressure.
    void SetPressure(float patm);
    // Readings and zone onto the chart of the view being drawn, when shown.
    void Draw(Canvas& c, const ChartMapping& v) const;
    // The chart legend's rows for what Draw drew in that view.
    void Legend(std::vector<LegendEntry>& rows, const ChartMapping& v) const;
    // The same as a layer for the chart model (beneath the curves and the state's marks).
    std::shared_ptr<const ChartLayer> Layer() const;

    const Readings* Current() const { return readings_ ? &*readings_ : nullptr; }
    // The readings shown on the chart and in the statistics: those of the time chosen in the
    // time view, else all of them.
    const Readings* Shown() const;
    std::optional<TimeRange> Range() const { return range_; }
    // Chooses a time (nothing: all), as the time view does.
    void SetRange(std::optional<TimeRange> range);
    // The "Readings over Time" and "Day and Night" windows, made when first asked for.
    ReadingsTimeView& TimeView();
    ReadingsDayNight& DayNight();
    // The pointer at pixel (x, y) of the chart drawn by mapping m: the time view marks the time
    // of the reading under it.
    void PointerAt(const ChartMapping& m, int x, int y);
    // The zones and day hours kept in settings from now on; the kept ones are taken.
    void Remember(AppSettings& settings);
    // Sets the chart's view (half-width, centre) and redraws it: "Fit View to Readings".
    std::function<void(int halfWidth, int centre)> setView;
    // The readings window, made when first asked for (the program starts without it).
    ReadingsWindow& Window();
    // The design zones the window's target may be (handed to the window when it is made),
    // and the call that tells it they changed.
    std::function<std::vector<DesignZone>()> designZones;
    void DesignZonesChanged();
    // The units the main window shows: the readings window shows and takes its values in them.
    void SetUnits(UnitSystem u);
    // The file to import; the default asks with a file dialog. Empty: cancelled.
    std::function<QString()> chooseOpenPath;
    // The layout of a file whose header the reader does not know, from its first lines and a
    // first guess; none when cancelled. The default asks with the import dialog.
    std::function<std::optional<ReadingImport>(const std::vector<std::string>& lines,
                                               const ReadingImport& guess, float patm)>
        chooseLayout;
    // Layouts kept by the line that names a file's columns (ImportText), so the next file of
    // a logger is read as the last one was; the settings set these.
    struct LayoutMemory {
        std::function<std::optional<std::string>(const std::string& header)> find;
        std::function<void(const std::string& header, const std::string& layout)> keep;
    };
    LayoutMemory layoutMemory;

  private:
    void ImportReadingsClick();
    // The layout of the file in `in` (read from its start, then rewound): none where the
    // reader knows its header, a remembered one, or the one the user chooses; false when the
    // user cancelled. `header`: the line to remember a chosen layout by.
    bool LayoutFor(std::istream& in, float patm, std::optional<ReadingImport>& layout,
                   std::string& header);

    QMainWindow& main_;
    Hooks hooks_;
    std::optional<Readings> readings_;
    std::int64_t skipped_ = 0;
    mutable DensityCache cache_;              // of the last view drawn
    std::unique_ptr<ReadingsWindow> window_;  // none until first opened
    QAction* showAction_ = nullptr;
    QAction* windowAction_ = nullptr;

    // The readings of the time chosen changed (a new range, pressure or file).
    void ShownChanged();
    void ShowWindow(QWidget& window);
    void TakeRemembered();
    void ZoneChanged();

    std::optional<TimeRange> range_;
    std::optional<Readings> inRange_;  // the readings of range_
    QString source_;                   // the file's name
    std::unique_ptr<ReadingsTimeView> timeView_;
    std::unique_ptr<ReadingsDayNight> dayNight_;
    AppSettings* settings_ = nullptr;
    QAction* timeAction_ = nullptr;
    QAction* dayNightAction_ = nullptr;
    QAction* fitAction_ = nullptr;
    UnitSystem units_ = UnitSystem::SI;
};
