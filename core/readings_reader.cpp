#include "core/readings_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "core/air_state.h"
#include "core/csv_fields.h"
#include "core/line_reader.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/psy_property.h"
#include "core/reading_time.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

enum class Humidity { RH, Tdp, Twb, AH };
constexpr std::array<std::string_view, 4> kHumidityNames{"RH", "Tdp", "Twb", "AH"};

std::string_view NameOf(Humidity h) {
    return kHumidityNames[static_cast<std::size_t>(h)];
}

// A text of the file as a message shows it: quoted and shortened.
std::string Shown(std::string_view text) {
    constexpr std::size_t kMax = 24;
    std::string s(text.substr(0, kMax));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return "'" + s + (text.size() > kMax ? "...'" : "'");
}

std::string LineText(std::int64_t line) {
    return "Line " + FormatGeneral(static_cast<double>(line));
}

// Collects the skipped rows; the reason is only put into words for the first ones.
class Skips {
  public:
    explicit Skips(ReadingsImport& into) : into_(into) {}
    template <class Reason>
    void Add(std::int64_t line, Reason reason) {
        ++into_.skipped;
        if (into_.firstSkipped.size() < kMaxListedSkips)
            into_.firstSkipped.push_back({line, reason()});
    }

  private:
    ReadingsImport& into_;
};

enum class Fault { None, TooHigh, TooLow };

std::string FaultText(std::string_view name, std::string_view text, Fault f) {
    return std::string(name) + " " + Shown(text) +
           (f == Fault::TooHigh ? " is too high" : " is too low");
}

Fault TdbFault(float tdb) {
    if (tdb > kTdbHigh) return Fault::TooHigh;
    if (tdb < kTdbLow) return Fault::TooLow;
    return Fault::None;
}

// The vapour pressure of air at tdb (in range) whose humidity property h is v, tested against
// the limits the State sheet applies to that property.
Fault VapourPressure(Humidity h, float tdb, float v, float patm, float& pw) {
    const float pws = PsyProperty(Pws_T, tdb);
    switch (h) {
        case Humidity::RH:
            if (v > 100.0f) return Fault::TooHigh;
            if (v < 0.0f) return Fault::TooLow;
            pw = PsyProperty(Pw_RH, pws, v);
            return Fault::None;
        case Humidity::Tdp: {
            if (v > tdb) return Fault::TooHigh;
            const float low = PsyProperty(Tdp_Pw, tdb, PsyProperty(Pw_RH, pws, 0.01f));
            if (v < low) return Fault::TooLow;
            pw = std::min(PsyProperty(Pws_T, v), pws);
            return Fault::None;
        }
        case Humidity::Twb: {
            if (v > tdb) return Fault::TooHigh;
            const WetBulbRH w = LowestWetBulbAndRH(tdb, pws, v, patm);
            if (v < w.lowest) return Fault::TooLow;
            pw = PsyProperty(Pw_RH, pws, std::clamp(w.rh, 0.0f, 100.0f));
            return Fault::None;
        }
        case Humidity::AH: {
            if (v > PsyProperty(AH_Pw, patm, pws)) return Fault::TooHigh;
            if (v < 0.0f) return Fault::TooLow;
            pw = std::min(PsyProperty(Pw_AH, patm, v), pws);
            return Fault::None;
        }
    }
    return Fault::None;
}

// ---- delimited logs ----

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct HeaderName {
    std::string name;  // lower case, without unit
    std::string unit;  // lower case, as written inside the brackets
};

HeaderName SplitHeader(std::string_view field) {
    HeaderName h;
    std::string_view s = field;
    const std::size_t open = s.find_first_of("[(");
    if (open != std::string_view::npos) {
        const char closing = s[open] == '[' ? ']' : ')';
        const std::size_t close = s.find(closing, open + 1);
        std::string_view unit = s.substr(
            open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
        while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
        while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
        h.unit = Lower(unit);
        s = s.substr(0, open);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '_')) s.remove_suffix(1);
    h.name = Lower(s);
    return h;
}

bool OneOf(const std::string& s, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), s) != names.end();
}

// The factor to the unit the State sheet uses, or 0 for a unit that is not understood.
float UnitFactor(std::string_view column, const std::string& unit) {
    if (unit.empty()) return 1.0f;
    if (column == "tdb" || column == "tdp" || column == "twb")
        return OneOf(unit, {"c",
                            "\xC2\xB0"
                            "c",
                            "degc", "deg c", "degree c", "degrees c", "celsius", "\xE2\x84\x83"})
                   ? 1.0f
                   : 0.0f;
    if (column == "rh") return OneOf(unit, {"%", "%rh", "percent"}) ? 1.0f : 0.0f;
    if (column == "ah") {
        if (OneOf(unit, {"kg/kg", "kg/kg da", "kg/kg(da)", "kg/kgda"})) return 1.0f;
        if (OneOf(unit, {"g/kg", "g/kg da", "g/kgda"})) return 0.001f;
    }
    return 0.0f;
}

std::string_view ExpectedUnit(std::string_view column) {
    if (column == "rh") return "%";
    if (column == "ah") return "kg/kg or g/kg";
    return "degree C";
}

struct LogColumns {
    int tdb = -1, humidity = -1, time = -1;
    Humidity kind = Humidity::RH;
    float tdbFactor = 1.0f, humidityFactor = 1.0f;
};

// Finds the columns in the header row; an empty text when they are all there.
std::string FindColumns(const std::vector<std::string_view>& fields, LogColumns& c) {
    std::array<int, 4> humidity{-1, -1, -1, -1};
    std::array<float, 4> humidityFactor{1, 1, 1, 1};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const HeaderName h = SplitHeader(fields[i]);
        const int index = static_cast<int>(i);
        if (OneOf(h.name, {"time", "timestamp", "date", "datetime", "date time", "date/time"})) {
            if (c.time < 0) c.time = index;
            continue;
        }
        const bool isTdb = h.name == "tdb";
        int* slot = isTdb ? &c.tdb : nullptr;
        std::size_t k = 0;
        for (; !isTdb && k < kHumidityNames.size(); ++k)
            if (h.name == Lower(kHumidityNames[k])) {
                slot = &humidity[k];
                break;
            }
        if (slot == nullptr || *slot >= 0) continue;
        const float factor = UnitFactor(h.name, h.unit);
        if (factor == 0.0f)
            return "the unit of column " + Shown(fields[i]) + " is not one Vaporlyn reads (" +
                   std::string(ExpectedUnit(h.name)) + ")";
        *slot = index;
        if (isTdb)
            c.tdbFactor = factor;
        else
            humidityFactor[k] = factor;
    }
    if (c.tdb < 0) return "the header row has no Tdb column";
    for (std::size_t k = 0; k < humidity.size(); ++k)
        if (humidity[k] >= 0) {
            c.humidity = humidity[k];
            c.kind = static_cast<Humidity>(k);
            c.humidityFactor = humidityFactor[k];
            return {};
        }
    return "the header row has no RH, Tdp, Twb or AH column";
}

bool Blank(std::string_view line) {
    return line.find_first_not_of(" \t,;") == std::string_view::npos;
}

// The usual time between readings, in hours: the median step between neighbouring rows.
double UsualInterval(const std::vector<std::int64_t>& time) {
    std::vector<std::int64_t> steps;
    steps.reserve(time.size());
    for (std::size_t i = 1; i < time.size(); ++i) {
        const std::int64_t d =
            time[i] > time[i - 1] ? time[i] - time[i - 1] : time[i - 1] - time[i];
        if (d > 0) steps.push_back(d);
    }
    if (steps.empty()) return 0.0;
    auto mid = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
    std::nth_element(steps.begin(), mid, steps.end());
    return static_cast<double>(*mid) / 3600.0;
}

class Reader {
  public:
    Reader(std::istream& in, float patm) : lines_(in), skips_(import_) {
        import_.readings.patm = patm;
    }

    ReadingsFileResult Run() {
        std::string_view first;
        const auto status = lines_.Next(first);
        if (status == LineReader::Status::End) return Refuse("The file is empty.");
        if (status == LineReader::Status::TooLong)
            return Refuse("Line 1 is too long for a header row.");
        if (first.substr(0, kBom.size()) == kBom) first.remove_prefix(kBom.size());
        const bool weather = Lower(first.substr(0, 9)) == "location,";
        std::string error = weather ? ReadWeather() : ReadLog(first);
        if (error.empty() && lines_.failed()) error = "The file could not be read to its end.";
        if (error.empty() && import_.readings.empty()) {
            error = "The file holds no reading that could be read.";
            if (!import_.firstSkipped.empty())
                error += " " + LineText(import_.firstSkipped.front().line) + ": " +
                         import_.firstSkipped.front().reason + ".";
        }
        if (!error.empty()) return Refuse(std::move(error));
        ReadingsFileResult r;
        r.import = std::move(import_);
        return r;
    }

  private:
    static ReadingsFileResult Refuse(std::string error) {
        ReadingsFileResult r;
        r.error = std::move(error);
        return r;
    }

    // False when the file holds more readings than are kept.
    bool Keep(float tdb, float pw) {
        if (import_.readings.size() >= kMaxReadings) return false;
        import_.readings.Add(tdb, pw);
        return true;
    }

    // The next line that is not blank, with its number; a line over the limit is skipped
    // with its reason. False at the end.
    bool NextRow(std::string_view& line, std::int64_t& n) {
        for (;;) {
            const auto status = lines_.Next(line);
            if (status == LineReader::Status::End) return false;
            n = lines_.lineNumber();
            if (status == LineReader::Status::TooLong) {
                skips_.Add(n, [] { return std::string("the line is too long"); });
                continue;
            }
            if (!Blank(line)) return true;
        }
    }

    static std::string TooMany() {
        return "The file holds more than " + FormatGeneral(static_cast<double>(kMaxReadings)) +
               " readings, more than Vaporlyn keeps.";
    }

    std::string ReadLog(std::string_view header) {
        Readings& r = import_.readings;
        r.source = ReadingsSource::Log;
        const char separator = GuessSeparator(header);
        std::vector<std::string_view> fields;
        SplitFields(header, separator, fields);
        LogColumns c;
        std::string missing = FindColumns(fields, c);
        if (!missing.empty()) return "Line 1: " + missing + ".";
        const std::size_t needed =
            static_cast<std::size_t>(std::max({c.tdb, c.humidity, c.time})) + 1;
        const std::string_view humidityName = NameOf(c.kind);
        std::string_view line;
        std::int64_t n = 0;
        while (NextRow(line, n)) {
            SplitFields(line, separator, fields);
            if (fields.size() < needed) {
                skips_.Add(n, [] { return std::string("the row has too few columns"); });
                continue;
            }
            std::int64_t time = 0;
            if (c.time >= 0) {
                const auto t = ParseReadingTime(fields[static_cast<std::size_t>(c.time)]);
                if (!t) {
                    skips_.Add(n, [&] {
                        return Shown(fields[static_cast<std::size_t>(c.time)]) + " is not a time";
                    });
                    continue;
                }
                time = *t;
            }
            const std::string_view tdbText = fields[static_cast<std::size_t>(c.tdb)];
            const std::string_view hText = fields[static_cast<std::size_t>(c.humidity)];
            const auto tdb = Value(n, tdbText, "Tdb", c.tdbFactor);
            if (!tdb) continue;
            const auto h = Value(n, hText, humidityName, c.humidityFactor);
            if (!h) continue;
            if (const Fault f = TdbFault(*tdb); f != Fault::None) {
                skips_.Add(n, [&] { return FaultText("Tdb", tdbText, f); });
                continue;
            }
            float pw = 0.0f;
            if (const Fault f = VapourPressure(c.kind, *tdb, *h, r.patm, pw); f != Fault::None) {
                skips_.Add(n, [&] { return FaultText(humidityName, hText, f); });
                continue;
            }
            if (!Keep(*tdb, pw)) return TooMany();
            if (c.time >= 0) r.time.push_back(time);
        }
        r.hoursPerReading = UsualInterval(r.time);
        return {};
    }

    std::optional<float> Value(std::int64_t n, std::string_view text, std::string_view name,
                               float factor) {
        if (text.empty()) {
            skips_.Add(n, [&] { return "no " + std::string(name) + " value"; });
            return std::nullopt;
        }
        const auto v = ParseFloat(text);
        if (!v) {
            skips_.Add(
                n, [&] { return Shown(text) + " is not a number (" + std::string(name) + ")"; });
            return std::nullopt;
        }
        return *v * factor;
    }

    // ---- EnergyPlus weather files ----

    std::string ReadWeather() {
        Readings& r = import_.readings;
        r.source = ReadingsSource::Weather;
        std::string_view line;
        int recordsPerHour = 1;
        for (int header = 2; header <= 8; ++header) {
            const auto status = lines_.Next(line);
            if (status == LineReader::Status::End)
                return LineText(lines_.lineNumber() + 1) +
                       ": the weather file ends inside its eight header lines.";
            if (status == LineReader::Status::Line && header == 8 &&
                Lower(line.substr(0, 13)) == "data periods,") {
                std::vector<std::string_view> f;
                SplitFields(line, ',', f);
                const auto n = f.size() > 2 ? ParseInteger(f[2]) : std::nullopt;
                if (n && *n >= 1 && *n <= 60) recordsPerHour = static_cast<int>(*n);
            }
        }
        r.hoursPerReading = 1.0 / recordsPerHour;
        std::vector<std::string_view> f;
        double pressureSum = 0.0;
        std::int64_t pressureCount = 0;
        std::optional<std::int64_t> year;
        std::int64_t n = 0;
        while (NextRow(line, n)) {
            SplitFields(line, ',', f);
            if (f.size() < 10) {
                skips_.Add(n, [] { return std::string("the row has too few fields"); });
                continue;
            }
            const auto time = WeatherTime(f, year);
            if (!time) {
                skips_.Add(n, [] { return std::string("the date or hour is not valid"); });
                continue;
            }
            const auto tdb = WeatherValue(n, f[6], "dry bulb", 99.9f);
            if (!tdb) continue;
            if (const Fault fault = TdbFault(*tdb); fault != Fault::None) {
                skips_.Add(n, [&] { return FaultText("dry bulb", f[6], fault); });
                continue;
            }
            float pw = 0.0f;
            if (!WeatherHumidity(n, f, *tdb, pw)) continue;
            if (!Keep(*tdb, pw)) return TooMany();
            r.time.push_back(*time);
            // The station pressure, where it is given and one the program can take.
            const auto pa = ParseFloat(f[9]);
            if (pa && *pa < 999999.0f && *pa > kPatmLow * 1000.0f && *pa <= kPatmHigh * 1000.0f) {
                pressureSum += *pa;
                ++pressureCount;
            }
        }
        if (pressureCount > 0)
            r.stationPressure =
                static_cast<float>(pressureSum / static_cast<double>(pressureCount) * 0.001);
        return {};
    }

    // Month, day and hour of a row, placed in the year of the first row: a typical year takes
    // its months from different years.
    static std::optional<std::int64_t> WeatherTime(const std::vector<std::string_view>& f,
                                                   std::optional<std::int64_t>& year) {
        const auto y = ParseInteger(f[0]);
        const auto m = ParseInteger(f[1]);
        const auto d = ParseInteger(f[2]);
        const auto h = ParseInteger(f[3]);
        if (!y || !m || !d || !h || *y < 1 || *y > 9999 || *m < 1 || *m > 12 || *d < 1 || *d > 31 ||
            *h < 1 || *h > 24)
            return std::nullopt;
        if (!year) year = *y;
        return DaysFromCivil(*year, static_cast<unsigned>(*m), static_cast<unsigned>(*d)) * 86400 +
               (*h - 1) * 3600;
    }

    std::optional<float> WeatherValue(std::int64_t n, std::string_view text, std::string_view name,
                                      float missing) {
        const auto v = ParseFloat(text);
        if (!v) {
            skips_.Add(
                n, [&] { return Shown(text) + " is not a number (" + std::string(name) + ")"; });
            return std::nullopt;
        }
        if (*v >= missing) {
            skips_.Add(n, [&] { return "the " + std::string(name) + " is missing"; });
            return std::nullopt;
        }
        return v;
    }

    // The vapour pressure from the dew point, or from the RH where the dew point is missing.
    bool WeatherHumidity(std::int64_t n, const std::vector<std::string_view>& f, float tdb,
                         float& pw) {
        const auto tdp = ParseFloat(f[7]);
        if (tdp && *tdp < 99.9f) {
            const Fault fault = VapourPressure(Humidity::Tdp, tdb, *tdp, 0.0f, pw);
            if (fault == Fault::None) return true;
            skips_.Add(n, [&] { return FaultText("dew point", f[7], fault); });
            return false;
        }
        const auto rh = ParseFloat(f[8]);
        if (rh && *rh < 999.0f) {
            const Fault fault = VapourPressure(Humidity::RH, tdb, *rh, 0.0f, pw);
            if (fault == Fault::None) return true;
            skips_.Add(n, [&] { return FaultText("RH", f[8], fault); });
            return false;
        }
        skips_.Add(n, [] { return std::string("the dew point and the RH are missing"); });
        return false;
    }

    LineReader lines_;
    ReadingsImport import_;
    Skips skips_;
};

}  // namespace

ReadingsFileResult ReadReadings(std::istream& in, float patm) {
    return Reader(in, patm).Run();
}
