#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reading_time.h"
#include "core/readings.h"
#include "core/result.h"

// How a delimited readings file is laid out: what the import dialog lets the user choose for a
// logger's file, and what the reader finds itself in a header row of names it knows.

enum class TemperatureUnit : std::uint8_t { C, F };
// The humidity column's property and unit.
enum class HumidityUnit : std::uint8_t {
    RH,         // %
    GPerKg,     // humidity ratio, g/kg
    KgPerKg,    // humidity ratio, kg/kg
    GrPerLb,    // humidity ratio, grains per pound
    GPerM3,     // absolute humidity (vapour density), g/m3
    DewPointC,  // dew point, degree C
    DewPointF,  // dew point, degree F
    WetBulbC,   // wet bulb, degree C
    WetBulbF,   // wet bulb, degree F
};
inline constexpr int kHumidityUnits = 9;

inline constexpr int kMaxHeaderLines = 100;  // lines before the readings
inline constexpr int kMaxImportColumns = 1000;

struct ReadingImport {
    int headerLines = 1;   // lines before the first row of readings (names, notes)
    char separator = ',';  // ',', ';' or '\t'
    char decimal = '.';    // '.' or ','
    DateOrder dateOrder = DateOrder::Iso;
    // Columns counted from 0; -1: none. `time` holds the date and time, or only the date
    // where `clock` holds the time of day.
    int time = -1;
    int clock = -1;
    int tdb = -1;
    TemperatureUnit tdbUnit = TemperatureUnit::C;
    int humidity = -1;
    HumidityUnit humidityUnit = HumidityUnit::RH;

    bool operator==(const ReadingImport&) const = default;
};

// Why a description cannot be used, in words ("no dry bulb column is chosen"), or nothing.
std::string ImportFault(const ReadingImport& d);

// The description as one line of text for the settings, and back: nothing for a text that is
// not one or describes no usable layout.
std::string ImportText(const ReadingImport& d);
std::optional<ReadingImport> ParseImportText(std::string_view text);

// A cell's number, its decimal mark `decimal` ('.' or ','), through the strict parser: with a
// comma, a point in the text makes it no number (no thousands separators).
std::optional<float> ParseDecimal(std::string_view text, char decimal);

// A dry bulb, dew point or wet bulb in degree C.
float CelsiusOf(float value, TemperatureUnit unit);
// The property a reading is built from and its value in the program's unit (%, kg/kg, degree C,
// or kPa of vapour for an absolute humidity at dry bulb tdb), of a humidity cell's value.
struct ReadingHumidityValue {
    ReadingHumidity kind;
    float value;
};
ReadingHumidityValue HumidityValueOf(float value, HumidityUnit unit, float tdb);
// The short name of the humidity column's property in messages: "RH", "Tdp", "Twb", "AH".
std::string_view HumidityName(HumidityUnit unit);

// The description of a file whose header row (cells as read) names its columns in words the
// reader knows, in any case: Tdb, Temperature, Temp, Air temperature; RH, Humidity, RH%,
// Rel. humidity; Tdp, Dew point; Twb, Wet bulb; AH, Humidity ratio, Absolute humidity;
// Timestamp, Date, Time; each with an optional unit in brackets. The humidity taken is the first
// of RH, dew point, wet bulb, humidity ratio, absolute humidity. Or why it names none.
Result<ReadingImport> RecogniseHeader(const std::vector<std::string_view>& cells, char separator);

// The first lines of a file for the import dialog, each without its line end, at most maxLines
// of at most maxBytes each (longer ones cut there); reads no further.
std::vector<std::string> FirstLines(std::istream& in, std::size_t maxLines, std::size_t maxBytes);
// The cells of lines as the reader splits them with a separator (blank lines kept, as no cells).
std::vector<std::vector<std::string>> SplitLines(const std::vector<std::string>& lines,
                                                 char separator);
// A first guess for the dialog from a file's first lines: the separator found, the columns
// whose names are known, a comma decimal mark where the numbers show one, a date order where
// the dates show it.
ReadingImport ProposeImport(const std::vector<std::string>& lines);
