#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/design_zone.h"
#include "core/readings.h"
#include "core/readings_report.h"
#include "core/readings_stats.h"
#include "core/unit_system.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The "Readings" window: count, time span, minimum, mean and maximum of each property of the
// imported readings, a target zone set by limits on Tdb, RH, AH, VPD and H (or taken from a
// design zone of the points document) with the hours (or readings) inside, below and above it, and
// for a weather file the dry-bulb design values. "Copy" puts the statistics on the clipboard, "Save
// as CSV..." writes them to a file.
class ReadingsWindow : public QDialog {
  public:
    explicit ReadingsWindow(QWidget* parent = nullptr);

    // The statistics of r (kept by the caller while shown; nullptr: none). The zone stays.
    void SetReadings(const Readings* r, std::int64_t skipped);
    const ZoneLimits& Zone() const { return zone_; }
    // Sets the zone fields and the zone (remembered settings), as "Apply Zone" would take them.
    void SetZone(const ZoneLimits& z);

    // The zone changed (the chart draws its outline).
    std::function<void()> onZoneChanged;
    // Where "Save as CSV..." writes; the default asks with a file dialog. Empty: cancelled.
    std::function<QString()> chooseSavePath;

    // The design zones the target may be instead of the window's own limits (those of the
    // points document); none while unset.
    std::function<std::vector<DesignZone>()> designZones;
    // The zones changed: the choice lists them again, a chosen zone's new limits are taken,
    // a chosen zone that is gone gives way to the window's own limits.
    void DesignZonesChanged();
    // The design zone that is the target; empty while the window's own limits are.
    QString TargetName() const;

    // The units values are shown and limits typed in (the main window's). The zone stays as
    // it is in SI; its fields show it again in u (limits typed and not applied are dropped).
    void SetUnits(UnitSystem u);
    UnitSystem Units() const { return units_; }

  protected:
    // The zone fields take only what can be part of a number, as every field does.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Each opening starts at the zone, the first thing to type, rather than in the table.
    void showEvent(QShowEvent* event) override;

  private:
    // Reads the zone fields through the strict parser; a bad text or a lowest limit above the
    // highest is reported and changes nothing. True when the zone was taken.
    bool ApplyZone();
    void CopyStatistics();
    void SaveStatistics();

    void ShowStatistics();
    void ShowZoneCounts();
    ReportRows Rows() const;

    const Readings* readings_ = nullptr;
    std::int64_t skipped_ = 0;
    ZoneLimits zone_;
    ReadingsSummary summary_;
    ZoneCounts counts_;
    std::vector<DesignValue> design_;

    QLabel* summaryLabel_ = nullptr;
    QTableWidget* statistics_ = nullptr;
    std::array<std::array<QLineEdit*, 2>, kZonePropertyCount> limitFields_{};
    std::array<std::array<QLabel*, 2>, kZonePropertyCount> outsideLabels_{};
    QLineEdit* leafOffsetField_ = nullptr;
    QLabel* insideLabel_ = nullptr;
    QLabel* designLabel_ = nullptr;

    // The target: the window's own limits (the fields, editable) or a design zone's (shown in
    // the fields, read-only); the own texts are kept while a design zone is chosen.
    void TargetChosen();
    void TakeTarget();
    QComboBox* targetBox_ = nullptr;
    QStringList ownTexts_;

    void ShowUnitCaptions();
    UnitSystem units_ = UnitSystem::SI;
    std::array<QLabel*, kZonePropertyCount> zoneCaptions_{};
    QLabel* leafCaption_ = nullptr;
};
