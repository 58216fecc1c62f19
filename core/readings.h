#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A series of air readings: a sensor log or a weather file. Each reading keeps its dry bulb
// and its vapour pressure (which does not depend on the pressure), and the humidity ratio at
// the pressure the chart is drawn at, so that drawing needs no property function.
enum class ReadingsSource { Log, Weather };

struct Readings {
    ReadingsSource source = ReadingsSource::Log;
    std::vector<float> tdb;          // degC, -40..70
    std::vector<float> pw;           // kPa
    std::vector<float> ah;           // kg/kg at patm
    std::vector<std::int64_t> time;  // seconds since 1970-01-01 UTC; empty without a time column
    float patm = 101.325f;           // kPa, the pressure of ah
    // Hours each reading stands for: one over the records per hour of a weather file, the
    // usual interval of a timed log; 0 when the file gives no time (statistics count readings).
    double hoursPerReading = 0.0;
    std::optional<float> stationPressure;  // kPa, mean of a weather file's station pressures

    std::size_t size() const { return tdb.size(); }
    bool empty() const { return tdb.empty(); }
    // Recomputes every humidity ratio at a new pressure.
    void SetPressure(float newPatm);
    // Appends one reading whose vapour pressure is already known to lie below the total pressure.
    void Add(float readingTdb, float readingPw);
};

// Humidity ratio of vapour pressure pw at total pressure patm (as the property function does).
float HumidityRatioAt(float patm, float pw);
