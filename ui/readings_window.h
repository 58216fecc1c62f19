#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/readings.h"
#include "core/readings_report.h"
#include "core/readings_stats.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The "Readings" window: count, time span, minimum, mean and maximum of each property of the
// imported readings, a target zone set by limits on Tdb, RH, AH and VPD with the hours (or
// readings) inside, below and above it, and for a weather file the dry-bulb design values.
// "Copy" puts the statistics on the clipboard, "Save as CSV..." writes them to a file.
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
};
