#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/air_state.h"
#include "core/calc_outcome.h"

// A series of air readings: a sensor log or a weather file. Each reading is the state the
// State sheet builds from its dry bulb and the humidity property the file gives (SetTdb, then
// SetRH, SetTdp, SetTwb, SetAH or SetPw), so a given dew point or wet bulb is kept as given.
// Only what the statistics and the chart use is kept of the state.
enum class ReadingsSource { Log, Weather };
enum class ReadingHumidity : std::uint8_t { RH, Tdp, Twb, AH, Pw };

struct Readings {
    ReadingsSource source = ReadingsSource::Log;
    std::vector<float> tdb;              // degC, -40..70
    std::vector<float> rh;               // %
    std::vector<float> pw;               // kPa
    std::vector<float> ah;               // kg/kg at patm
    std::vector<float> tdp;              // degC
    std::vector<float> twb;              // degC, at patm
    std::vector<ReadingHumidity> given;  // the property the state was built from
    std::vector<std::int64_t> time;  // seconds since 1970-01-01 UTC; empty without a time column
    bool utc = false;  // some times gave their offset: all are shown in UTC, and say so
    // Hours each reading stands for, for a timed log (see the reader); empty: each stands
    // for hoursPerReading.
    std::vector<float> hours;
    float patm = 101.325f;  // kPa, the pressure of the states
    // The usual hours per reading: one over the records per hour of a weather file, the median
    // step of a timed log; 0 when the file gives no time (statistics count readings).
    double hoursPerReading = 0.0;
    std::optional<float> stationPressure;  // kPa, mean of a weather file's station pressures

    std::size_t size() const { return tdb.size(); }
    bool empty() const { return tdb.empty(); }
    bool timed() const { return hoursPerReading > 0.0; }
    // What reading i counts for: its hours where the readings are timed, else 1 (a reading).
    double AmountOf(std::size_t i) const {
        if (!timed()) return 1.0;
        return hours.empty() ? hoursPerReading : static_cast<double>(hours[i]);
    }
    double TotalAmount() const;

    // Builds the state of dry bulb t and humidity property `kind` of value v at patm and
    // appends it; a value the operation refuses is not appended and its outcome returned.
    Outcome Add(float t, ReadingHumidity kind, float v);
    // A reading given by its vapour pressure (SetPw; clamped to the saturation pressure).
    void Add(float t, float readingPw);
    // Rebuilds every state at a new pressure from the property it was given by; a reading
    // the operation now refuses (a humidity ratio past saturation) keeps its vapour pressure.
    void SetPressure(float newPatm);
    // Keeps the readings whose flag is set, in their order.
    void Keep(const std::vector<bool>& keep);

  private:
    const AirState& Start();  // the state every reading is built from, at patm
    AirState start_{};
};

// Humidity ratio of vapour pressure pw at total pressure patm (as the property function does).
float HumidityRatioAt(float patm, float pw);
