/*
 * Works out how a delimited readings file is laid out, checks and stores that layout, and turns
 * cell values into the program's units. ProposeImport drives the guess from a file's first lines.
 * It picks a separator by counting, splits the lines with SplitLines and finds the first row of
 * readings. It then tries RecogniseHeader on the row above that, falls back to guessing columns by
 * position, and finally picks a date order. ImportText and ParseImportText carry a ReadingImport
 * to and from one settings line through the Named tables, and ParseImportText refuses anything
 * ImportFault objects to. CelsiusOf and HumidityValueOf convert a chosen column's cells for a
 * reading.
 */
#include "core/reading_import.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <sstream>

#include "core/ascii_text.h"
#include "core/csv_fields.h"
#include "core/csv_reader.h"
#include "core/number_parse.h"
#include "core/unit_system.h"

namespace {

// An exact, case-sensitive match against the list, so the text must already be in the lower case
// the lists use.
bool OneOf(std::string_view s, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), s) != names.end();
}

// Unit spellings, lower case; "\xB0" alone is a Latin-1 degree sign, "\xC2\xBA" the ordinal
// sign some keyboards give for it.
bool IsCelsius(std::string_view u) {
    // Each degree sign is a separate literal because 'c' and 'f' are hex digits: written as one
    // literal, the escape would swallow the letter into one wrong byte.
    return OneOf(u, {"c",
                     "\xC2\xB0"
                     "c",
                     "\xB0"
                     "c",
                     "\xC2\xBA"
                     "c",
                     "degc", "deg c", "degree c", "degrees c", "celsius", "\xE2\x84\x83"});
}

bool IsFahrenheit(std::string_view u) {
    return OneOf(u, {"f",
                     "\xC2\xB0"
                     "f",
                     "\xB0"
                     "f",
                     "\xC2\xBA"
                     "f",
                     "degf", "deg f", "degree f", "degrees f", "fahrenheit", "\xE2\x84\x89"});
}

bool IsPercent(std::string_view u) {
    return OneOf(u, {"%", "%rh", "% rh", "percent", "%r.h."});
}

// A humidity ratio or absolute humidity unit; nothing for another.
std::optional<HumidityUnit> MoistureUnit(std::string_view u) {
    // The spelling lists share no entry, so the order of the checks does not change the result;
    // "g/kg" and "kg/kg" are told apart by the exact match.
    if (OneOf(u, {"kg/kg", "kg/kg da", "kg/kg(da)", "kg/kgda", "kg/kg dry air"}))
        return HumidityUnit::KgPerKg;
    if (OneOf(u, {"g/kg", "g/kg da", "g/kg(da)", "g/kgda", "g/kg dry air"}))
        return HumidityUnit::GPerKg;
    if (OneOf(u, {"gr/lb", "gr/lb da", "gr/lb(da)", "grains/lb", "grains per pound", "gpp"}))
        return HumidityUnit::GrPerLb;
    if (OneOf(u, {"g/m\xC2\xB3", "g/m\xB3", "g/m3", "g/m^3", "g m-3"})) return HumidityUnit::GPerM3;
    return std::nullopt;
}

// The text of the accepted units, put in the refusal message for a dry bulb, dew point or wet bulb
// column.
constexpr std::string_view kTemperatureUnits = "degree C or degree F";

// The role of a header cell the reader knows.
enum class Role { None, Time, Date, Clock, Tdb, RH, DewPoint, WetBulb, Ratio, Absolute };

// Plain "date" and "time" become Date and Clock, while the combined names become Time, which holds
// both. "humidity" counts as RH and "ah" counts as a humidity ratio, not an absolute humidity.
Role RoleOf(std::string_view name) {
    if (OneOf(name, {"timestamp", "datetime", "date time", "date/time", "date_time", "date-time",
                     "date and time"}))
        return Role::Time;
    if (name == "date") return Role::Date;
    if (name == "time") return Role::Clock;
    if (OneOf(name, {"tdb", "temperature", "temp", "temp.", "air temperature", "air temp",
                     "air temp.", "dry bulb", "dry-bulb", "drybulb", "dry bulb temperature"}))
        return Role::Tdb;
    if (OneOf(name, {"rh", "rh%", "humidity", "humidity%", "rel. humidity", "rel.humidity",
                     "rel humidity", "relative humidity", "r.h.", "rel. hum.", "%rh"}))
        return Role::RH;
    if (OneOf(name, {"tdp", "dew point", "dewpoint", "dew-point", "dew point temperature"}))
        return Role::DewPoint;
    if (OneOf(name, {"twb", "wet bulb", "wetbulb", "wet-bulb", "wet bulb temperature"}))
        return Role::WetBulb;
    if (OneOf(name, {"ah", "humidity ratio", "mixing ratio", "moisture content"}))
        return Role::Ratio;
    if (OneOf(name, {"absolute humidity", "abs. humidity", "abs humidity", "abs. hum."}))
        return Role::Absolute;
    return Role::None;
}

// The humidity unit of a column of a humidity role and unit text; nothing for a unit the
// reader does not take, with the units it does in `expected`.
std::optional<HumidityUnit> HumidityUnitOf(Role role, std::string_view name, std::string_view unit,
                                           std::string_view& expected) {
    // A temperature-like humidity column with no unit is taken as degree C.
    if (role == Role::DewPoint || role == Role::WetBulb) {
        expected = kTemperatureUnits;
        const bool dew = role == Role::DewPoint;
        if (unit.empty() || IsCelsius(unit))
            return dew ? HumidityUnit::DewPointC : HumidityUnit::WetBulbC;
        if (IsFahrenheit(unit)) return dew ? HumidityUnit::DewPointF : HumidityUnit::WetBulbF;
        return std::nullopt;
    }
    if (role == Role::RH) {
        expected = "%";
        // "RH%" carries its unit in the name
        if (unit.empty() || IsPercent(unit)) return HumidityUnit::RH;
        // An RH column whose unit is not a percent is read as a moisture unit, so "Humidity
        // (g/kg)" becomes GPerKg. A name ending in '%' with another unit is refused. The name is
        // never empty here, because RoleOf matched it.
        if (name.back() != '%') return MoistureUnit(unit);
        return std::nullopt;
    }
    // Ratio and Absolute accept any moisture spelling, so "Absolute humidity (g/kg)" becomes
    // GPerKg. With no unit they default to kg/kg and g/m3.
    expected = role == Role::Ratio ? "kg/kg, g/kg or gr/lb" : "g/m3";
    if (unit.empty()) return role == Role::Ratio ? HumidityUnit::KgPerKg : HumidityUnit::GPerM3;
    return MoistureUnit(unit);
}

// Which humidity is taken where a file gives several: the lower, the sooner.
int Rank(HumidityUnit u) {
    // The rank indexes the five slots in RecogniseHeader and picks the name in HumidityName. The
    // three humidity ratio units share rank 3, and g/m3 falls through to 4.
    switch (u) {
        case HumidityUnit::RH:
            return 0;
        case HumidityUnit::DewPointC:
        case HumidityUnit::DewPointF:
            return 1;
        case HumidityUnit::WetBulbC:
        case HumidityUnit::WetBulbF:
            return 2;
        case HumidityUnit::GPerKg:
        case HumidityUnit::KgPerKg:
        case HumidityUnit::GrPerLb:
            return 3;
        case HumidityUnit::GPerM3:
            break;
    }
    return 4;
}

// The text is cut to 24 bytes and control bytes become '?', so a 30-byte name shows its first 24
// bytes followed by "...'".
std::string Quoted(std::string_view text) {
    constexpr std::size_t kMax = 24;
    std::string s(text.substr(0, kMax));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return "'" + s + (text.size() > kMax ? "...'" : "'");
}

// ---- the text form ----

struct Named {
    std::string_view text;
    int value;
};

// Each value is the character or the enum number that is written or read. kHumidities follows the
// order of HumidityUnit exactly, and kOrders is cast straight to DateOrder, so both depend on
// those enums' numbering. "comma" appears in two tables, but each lookup searches only one.
constexpr std::array<Named, 3> kSeparators{{{"comma", ','}, {"semicolon", ';'}, {"tab", '\t'}}};
constexpr std::array<Named, 2> kDecimals{{{"point", '.'}, {"comma", ','}}};
constexpr std::array<Named, 3> kOrders{{{"iso", 0}, {"dmy", 1}, {"mdy", 2}}};
constexpr std::array<Named, 2> kTemperatures{{{"c", 0}, {"f", 1}}};
constexpr std::array<Named, kHumidityUnits> kHumidities{{{"rh", 0},
                                                         {"g/kg", 1},
                                                         {"kg/kg", 2},
                                                         {"gr/lb", 3},
                                                         {"g/m3", 4},
                                                         {"tdp-c", 5},
                                                         {"tdp-f", 6},
                                                         {"twb-c", 7},
                                                         {"twb-f", 8}}};

template <std::size_t N>
std::string_view TextOf(const std::array<Named, N>& names, int value) {
    // "?" matches no name in any table, so a description holding an unknown value does not read
    // back through ParseImportText.
    for (const Named& n : names)
        if (n.value == value) return n.text;
    return "?";
}

template <std::size_t N>
std::optional<int> ValueOf(const std::array<Named, N>& names, std::string_view text) {
    for (const Named& n : names)
        if (n.text == text) return n.value;
    return std::nullopt;
}

bool IsDataCell(std::string_view cell) {
    return ParseDecimal(cell, '.') || ParseDecimal(cell, ',');
}

// Every double quote flips the quoted state, so a doubled quote inside a field flips it twice and
// leaves it as it was. For example, a,"b,c",d counts 2 commas.
std::size_t CountOutsideQuotes(std::string_view line, char c) {
    std::size_t n = 0;
    bool quoted = false;
    for (const char x : line) {
        if (x == '"') quoted = !quoted;
        if (!quoted && x == c) ++n;
    }
    return n;
}

}  // namespace

// The checks run in order and the first failure is returned. The enum range checks guard
// descriptions made by casting stored numbers. A comma is the only mark that can be both the
// decimal mark and the separator.
std::string ImportFault(const ReadingImport& d) {
    if (d.headerLines < 0 || d.headerLines > kMaxHeaderLines)
        return "the lines before the readings are not 0 to " + std::to_string(kMaxHeaderLines);
    if (d.separator != ',' && d.separator != ';' && d.separator != '\t')
        return "the separator is not a comma, semicolon or tab";
    if (d.decimal != '.' && d.decimal != ',') return "the decimal mark is not a point or a comma";
    if (d.decimal == d.separator) return "the decimal mark and the separator are both a comma";
    if (static_cast<int>(d.dateOrder) > 2 || static_cast<int>(d.tdbUnit) > 1 ||
        static_cast<int>(d.humidityUnit) >= kHumidityUnits)
        return "a unit or date order is not known";
    const auto column = [](int c) { return c >= -1 && c < kMaxImportColumns; };
    if (!column(d.time) || !column(d.clock) || !column(d.tdb) || !column(d.humidity))
        return "a column is out of range";
    if (d.tdb < 0) return "no dry bulb column is chosen";
    if (d.humidity < 0) return "no humidity column is chosen";
    if (d.clock >= 0 && d.time < 0) return "a time of day column needs a date column";
    // Four columns make six pairs; unset columns (-1) are left out so that two of them do not
    // count as a clash.
    const std::array<int, 4> used{d.tdb, d.humidity, d.time, d.clock};
    for (std::size_t i = 0; i < used.size(); ++i)
        for (std::size_t j = i + 1; j < used.size(); ++j)
            if (used[i] >= 0 && used[i] == used[j]) return "one column is chosen for two values";
    return {};
}

// Writes ten space-separated key=value items. None of the names or numbers contains a space, which
// ParseImportText's split relies on. The tab separator is written as "tab".
std::string ImportText(const ReadingImport& d) {
    const auto n = [](int v) { return std::to_string(v); };
    return "lines=" + n(d.headerLines) +
           " separator=" + std::string(TextOf(kSeparators, d.separator)) +
           " decimal=" + std::string(TextOf(kDecimals, d.decimal)) +
           " dates=" + std::string(TextOf(kOrders, static_cast<int>(d.dateOrder))) +
           " time=" + n(d.time) + " clock=" + n(d.clock) + " tdb=" + n(d.tdb) +
           " tdbunit=" + std::string(TextOf(kTemperatures, static_cast<int>(d.tdbUnit))) +
           " humidity=" + n(d.humidity) +
           " humidityunit=" + std::string(TextOf(kHumidities, static_cast<int>(d.humidityUnit)));
}

// Duplicate keys overwrite each other, so the check for 10 counts distinct keys. An unknown key
// among the ten means a needed key is missing, and the empty text from get then fails to parse. A
// double space gives an empty item with no '=' and refuses the text.
std::optional<ReadingImport> ParseImportText(std::string_view text) {
    std::map<std::string, std::string, std::less<>> values;
    while (!text.empty()) {
        // find gives npos when no space is left; the min turns that into the text's size, and the
        // second min keeps remove_prefix within the text.
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view item = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        values[std::string(item.substr(0, eq))] = std::string(item.substr(eq + 1));
    }
    if (values.size() != 10) return std::nullopt;
    const auto get = [&values](const char* key) -> std::string_view {
        const auto it = values.find(key);
        return it == values.end() ? std::string_view() : std::string_view(it->second);
    };
    const auto integer = [&get](const char* key) -> std::optional<int> {
        const auto v = ParseInteger(get(key));
        // All five numbers, lines included, must be from -1 to kMaxImportColumns here. The tighter
        // limits are left to ImportFault below.
        if (!v || *v < -1 || *v > kMaxImportColumns) return std::nullopt;
        return static_cast<int>(*v);
    };
    const auto lines = integer("lines");
    const auto time = integer("time");
    const auto clock = integer("clock");
    const auto tdb = integer("tdb");
    const auto humidity = integer("humidity");
    const auto separator = ValueOf(kSeparators, get("separator"));
    const auto decimal = ValueOf(kDecimals, get("decimal"));
    const auto order = ValueOf(kOrders, get("dates"));
    const auto tdbUnit = ValueOf(kTemperatures, get("tdbunit"));
    const auto humidityUnit = ValueOf(kHumidities, get("humidityunit"));
    if (!lines || !time || !clock || !tdb || !humidity || !separator || !decimal || !order ||
        !tdbUnit || !humidityUnit)
        return std::nullopt;
    ReadingImport d;
    d.headerLines = *lines;
    d.separator = static_cast<char>(*separator);
    d.decimal = static_cast<char>(*decimal);
    d.dateOrder = static_cast<DateOrder>(*order);
    d.time = *time;
    d.clock = *clock;
    d.tdb = *tdb;
    d.tdbUnit = static_cast<TemperatureUnit>(*tdbUnit);
    d.humidity = *humidity;
    d.humidityUnit = static_cast<HumidityUnit>(*humidityUnit);
    // Refuses a text whose fields parse but together make an unusable layout, such as two values
    // in one column.
    if (!ImportFault(d).empty()) return std::nullopt;
    return d;
}

// With a comma mark, any point refuses the cell and only the first comma becomes a point. "1,5"
// gives 1.5 and "1,000.5" gives none; any later comma is left for ParseFloat to judge.
std::optional<float> ParseDecimal(std::string_view text, char decimal) {
    if (decimal != ',') return ParseFloat(text);
    if (text.find('.') != std::string_view::npos) return std::nullopt;
    std::string s(text);
    if (const std::size_t comma = s.find(','); comma != std::string::npos) s[comma] = '.';
    return ParseFloat(s);
}

float CelsiusOf(float value, TemperatureUnit unit) {
    if (unit == TemperatureUnit::C) return value;
    return static_cast<float>(CelsiusFromFahrenheit(static_cast<double>(value)));
}

// The vapour gas constant comes to about 461.5 J/(kg K). For 10 g/m3 at 20 degree C: 10 × 461.52 ×
// 293.15 × 1e-6 ≈ 1.353 kPa. A ratio in g/kg is scaled by 0.001, so 8 g/kg becomes 0.008 kg/kg;
// grains per pound are divided by kGrainsPerLb.
ReadingHumidityValue HumidityValueOf(float value, HumidityUnit unit, float tdb) {
    // the gas constant of water vapour, J/(kg K): R / M(H2O)
    constexpr double kVapourGasConstant = 8.314462618 / 0.018015268;
    switch (unit) {
        case HumidityUnit::RH:
            // RH, and any value outside the enum, reach the final return with the value unchanged
            // in %.
            break;
        case HumidityUnit::GPerKg:
            return {ReadingHumidity::AH, value * 0.001f};
        case HumidityUnit::KgPerKg:
            return {ReadingHumidity::AH, value};
        case HumidityUnit::GrPerLb:
            return {ReadingHumidity::AH, static_cast<float>(value / kGrainsPerLb)};
        case HumidityUnit::GPerM3:
            // the ideal gas: pw = rho_v Rv T, from g/m3 and Pa to kPa
            return {ReadingHumidity::Pw,
                    static_cast<float>(static_cast<double>(value) * kVapourGasConstant *
                                       (static_cast<double>(tdb) + 273.15) * 1e-6)};
        case HumidityUnit::DewPointC:
            return {ReadingHumidity::Tdp, value};
        case HumidityUnit::DewPointF:
            return {ReadingHumidity::Tdp, CelsiusOf(value, TemperatureUnit::F)};
        case HumidityUnit::WetBulbC:
            return {ReadingHumidity::Twb, value};
        case HumidityUnit::WetBulbF:
            return {ReadingHumidity::Twb, CelsiusOf(value, TemperatureUnit::F)};
    }
    return {ReadingHumidity::RH, value};
}

// Goes through Rank, so all three ratio units are named "AH" and only g/m3 gets the longer name.
std::string_view HumidityName(HumidityUnit unit) {
    switch (Rank(unit)) {
        case 0:
            return "RH";
        case 1:
            return "Tdp";
        case 2:
            return "Twb";
        case 3:
            return "AH";
        default:
            break;
    }
    return "absolute humidity";
}

// The first column of each role wins. The five humidity slots, indexed by rank, keep the first
// column of each rank. A known role with an unknown unit refuses the whole header, even when
// another column could serve.
Result<ReadingImport> RecogniseHeader(const std::vector<std::string_view>& cells, char separator) {
    ReadingImport d;
    d.separator = separator;
    int date = -1, clock = -1, time = -1;
    std::array<int, 5> humidity{-1, -1, -1, -1, -1};
    std::array<HumidityUnit, 5> units{};
    // Columns past kMaxImportColumns are ignored, which keeps every index below the limit
    // ImportFault checks.
    const std::size_t count = std::min<std::size_t>(cells.size(), kMaxImportColumns);
    for (std::size_t i = 0; i < count; ++i) {
        const CsvColumnName h = ParseColumnName(cells[i]);
        const int index = static_cast<int>(i);
        const Role role = RoleOf(h.name);
        if (role == Role::None) continue;
        if (role == Role::Time || role == Role::Date || role == Role::Clock) {
            int& slot = role == Role::Time ? time : role == Role::Date ? date : clock;
            if (slot < 0) slot = index;
            continue;
        }
        std::string_view expected = kTemperatureUnits;
        std::optional<HumidityUnit> unit;
        if (role == Role::Tdb) {
            // A second Tdb column is skipped before its unit is looked at, so its unit cannot
            // refuse the header.
            if (d.tdb >= 0) continue;
            if (!h.unit.empty() && !IsCelsius(h.unit) && !IsFahrenheit(h.unit))
                return Refusal{"the unit of column " + Quoted(cells[i]) +
                               " is not one Vaporlyn reads (" + std::string(expected) + ")"};
            d.tdb = index;
            // An empty unit means degree C.
            d.tdbUnit = IsFahrenheit(h.unit) ? TemperatureUnit::F : TemperatureUnit::C;
            continue;
        }
        unit = HumidityUnitOf(role, h.name, h.unit, expected);
        if (!unit)
            return Refusal{"the unit of column " + Quoted(cells[i]) +
                           " is not one Vaporlyn reads (" + std::string(expected) + ")"};
        const auto rank = static_cast<std::size_t>(Rank(*unit));
        // A second column of a taken rank is skipped only after its unit has passed
        // HumidityUnitOf, so a bad unit on it still refuses the header.
        if (humidity[rank] >= 0) continue;
        humidity[rank] = index;
        units[rank] = *unit;
    }
    // A Date and a Time column are one time; either alone holds the whole time.
    if (time >= 0) {
        d.time = time;
    } else if (date >= 0 && clock >= 0) {
        d.time = date;
        d.clock = clock;
    } else {
        // A lone Date or lone Time column becomes `time` and `clock` stays -1. For example, only
        // "Time" in column 2 gives time=2. A combined Timestamp column overrides separate Date and
        // Time columns.
        d.time = date >= 0 ? date : clock;
    }
    if (d.tdb < 0) return Refusal{"the header row has no Tdb column"};
    // The lowest filled rank is taken. With a dew point in column 3 and RH in column 5, RH in
    // column 5 is chosen.
    for (std::size_t k = 0; k < humidity.size(); ++k)
        if (humidity[k] >= 0) {
            d.humidity = humidity[k];
            d.humidityUnit = units[k];
            return d;
        }
    return Refusal{"the header row has no RH, Tdp, Twb or AH column"};
}

// Reads byte by byte, so nothing after the last line returned is consumed beyond what the loop
// reads. Once a line reaches maxBytes, it is kept as cut and reading stops.
std::vector<std::string> FirstLines(std::istream& in, std::size_t maxLines, std::size_t maxBytes) {
    std::vector<std::string> lines;
    std::string line;
    bool cut = false;
    while (lines.size() < maxLines && !cut) {
        line.clear();
        int c = 0;
        while ((c = in.get()) != std::char_traits<char>::eof() && c != '\n') {
            if (line.size() >= maxBytes) {
                cut = true;
                break;
            }
            line.push_back(static_cast<char>(c));
        }
        // A newline at the very end of the stream adds no trailing empty line.
        if (c == std::char_traits<char>::eof() && line.empty()) break;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The UTF-8 byte order mark is removed from the first line only, so the first header name
        // compares as written.
        if (lines.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        lines.push_back(line);
        if (c == std::char_traits<char>::eof()) break;
    }
    return lines;
}

// Each line gets its own CsvReader, so a quoted field is never joined across lines. Blank lines
// stay as empty rows, keeping row indices equal to line indices.
std::vector<std::vector<std::string>> SplitLines(const std::vector<std::string>& lines,
                                                 char separator) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(lines.size());
    CsvRecord record;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        CsvReader csv(in, kCsvMaxRecordBytes, separator);
        std::vector<std::string> cells;
        if (csv.Next(record) && !record.blank())
            for (std::size_t i = 0; i < record.size(); ++i) cells.emplace_back(record.field(i));
        rows.push_back(std::move(cells));
    }
    return rows;
}

ReadingImport ProposeImport(const std::vector<std::string>& lines) {
    ReadingImport d;
    // The separator that occurs the same number of times in the most lines.
    std::size_t best = 0;
    // For each separator, lines are grouped by how many times the separator occurs outside quotes.
    // The largest group over all separators wins; a strict > means ties keep comma, then
    // semicolon, then tab. For example, 5 lines with 3 semicolons beat 2 lines with 1 comma. With
    // no separator found, the comma default stays.
    for (const char s : {',', ';', '\t'}) {
        std::map<std::size_t, std::size_t> counts;
        for (const std::string& line : lines)
            if (const std::size_t n = CountOutsideQuotes(line, s); n > 0) ++counts[n];
        for (const auto& [n, lineCount] : counts)
            if (lineCount > best) {
                best = lineCount;
                d.separator = s;
            }
    }
    const std::vector<std::vector<std::string>> rows = SplitLines(lines, d.separator);
    // The readings start at the first row with two numbers.
    std::size_t first = rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (std::count_if(rows[i].begin(), rows[i].end(),
                          [](const std::string& c) { return IsDataCell(c); }) >= 2) {
            first = i;
            break;
        }
    if (first == rows.size()) first = std::min<std::size_t>(1, rows.size());
    d.headerLines = static_cast<int>(std::min<std::size_t>(first, kMaxHeaderLines));
    const std::vector<std::string> none;
    const std::vector<std::string>& data = first < rows.size() ? rows[first] : none;

    // A comma in the numbers where the separator is not one.
    if (d.separator != ',')
        for (const std::string& cell : data)
            if (!ParseFloat(cell) && ParseDecimal(cell, ',')) d.decimal = ',';

    bool named = false;
    // Only the row just above the first readings is tried as a header. Only its columns and units
    // are copied, so the separator, decimal mark and line count found above stay.
    if (first > 0) {
        const std::vector<std::string>& header = rows[first - 1];
        const std::vector<std::string_view> cells(header.begin(), header.end());
        if (Result<ReadingImport> known = RecogniseHeader(cells, d.separator); known.ok()) {
            const ReadingImport& k = known.value();
            d.time = k.time;
            d.clock = k.clock;
            d.tdb = k.tdb;
            d.tdbUnit = k.tdbUnit;
            d.humidity = k.humidity;
            d.humidityUnit = k.humidityUnit;
            named = true;
        }
    }
    const auto cellAt = [&data](int c) {
        return c >= 0 && static_cast<std::size_t>(c) < data.size()
                   ? std::string_view(data[static_cast<std::size_t>(c)])
                   : std::string_view();
    };
    // The time column is the first non-number cell that some date order reads. The first two
    // number cells become the dry bulb and the humidity, keeping the defaults of degree C and RH.
    // Because the time cell is never a number, it cannot also be taken as one of them.
    if (!named) {
        // the first column of times, then the first two of numbers
        for (std::size_t i = 0; i < data.size() && d.time < 0; ++i)
            for (const DateOrder o :
                 {DateOrder::Iso, DateOrder::DayMonthYear, DateOrder::MonthDayYear})
                if (!IsDataCell(data[i]) && ParseReadingTime(data[i], o))
                    d.time = static_cast<int>(i);
        for (std::size_t i = 0; i < data.size() && d.humidity < 0; ++i) {
            if (!ParseDecimal(data[i], d.decimal)) continue;
            (d.tdb < 0 ? d.tdb : d.humidity) = static_cast<int>(i);
        }
    }
    // The date order every time of the first rows is read in, the ISO one first.
    if (d.time >= 0) {
        // Takes the first order, ISO first, under which every non-empty row from the first
        // readings on parses. With a clock column, the date and time of day are parsed together.
        // If no order fits, ISO stays.
        for (const DateOrder o :
             {DateOrder::Iso, DateOrder::DayMonthYear, DateOrder::MonthDayYear}) {
            bool all = true;
            for (std::size_t i = first; i < rows.size() && all; ++i) {
                const std::vector<std::string>& row = rows[i];
                const auto at = [&row](int c) {
                    return c >= 0 && static_cast<std::size_t>(c) < row.size()
                               ? std::string_view(row[static_cast<std::size_t>(c)])
                               : std::string_view();
                };
                if (row.empty()) continue;
                all = d.clock >= 0 ? ParseReadingDateAndTime(at(d.time), at(d.clock), o).has_value()
                                   : ParseReadingTime(at(d.time), o).has_value();
            }
            // An empty time cell in the first row of readings leaves the order unset, even though
            // the empty rows skipped above would otherwise let every order pass.
            if (all && !cellAt(d.time).empty()) {
                d.dateOrder = o;
                break;
            }
        }
    }
    return d;
}
