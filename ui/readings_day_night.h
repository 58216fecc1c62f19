#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "core/day_night.h"
#include "core/readings.h"
#include "core/readings_report.h"
#include "core/readings_stats.h"
#include "core/unit_system.h"

class QBarSeries;
class QBarCategoryAxis;
class QChart;
class QLabel;
class QTableWidget;
class QTimeEdit;
class QValueAxis;
class ZoneEditor;

// The "Day and Night" window: the day set by clock hours, a day zone and a night zone, the
// hours inside, below and above each, and the hours inside per month (a table and bars) and
// per day. "Copy" and "Save as CSV..." take all the tables, headed by the source file.
class ReadingsDayNight : public QWidget {
  public:
    explicit ReadingsDayNight(QWidget* parent = nullptr);

    // The readings (kept by the caller while shown; nullptr: none) and their file's name.
    void SetReadings(const Readings* r, const QString& source);
    // Sets the fields and shows the tables of them (remembered settings).
    void SetTargets(const DayHours& hours, const ZoneLimits& day, const ZoneLimits& night);
    const DayHours& Hours() const { return hours_; }
    const ZoneLimits& DayZone() const { return dayZone_; }
    const ZoneLimits& NightZone() const { return nightZone_; }
    // The units the zones are shown and typed in; the zones stay as they are.
    void SetUnits(UnitSystem u);
    // The rows Copy and "Save as CSV..." take; empty without timed readings.
    ReportRows Rows() const;

    // "Apply" took new day hours or zones (the settings keep them).
    std::function<void()> onApplied;
    // Where "Save as CSV..." writes; the default asks with a file dialog. Empty: cancelled.
    std::function<QString()> chooseSavePath;

  private:
    bool Apply();
    void ShowTables();
    void Copy();
    void Save();

    const Readings* readings_ = nullptr;
    QString source_;
    DayHours hours_;
    ZoneLimits dayZone_, nightZone_;
    DayNightTables tables_;

    QLabel* note_ = nullptr;
    QTimeEdit* from_ = nullptr;
    QTimeEdit* to_ = nullptr;
    ZoneEditor* dayEditor_ = nullptr;
    ZoneEditor* nightEditor_ = nullptr;
    QTableWidget* summary_ = nullptr;
    QTableWidget* perMonth_ = nullptr;
    QTableWidget* perDay_ = nullptr;
    QChart* bars_ = nullptr;
};
