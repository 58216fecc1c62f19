#include "core/readings_reader.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <sstream>
#include <string_view>

#include "core/air_state.h"
#include "core/ascii_text.h"
#include "core/csv_reader.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/psy_property.h"
#include "core/reading_import.h"
#include "core/reading_time.h"

namespace {

// A line of a file may hold this many bytes.
constexpr std::size_t kMaxLineBytes = 4096;

using Humidity = ReadingHumidity;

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
    void Add(std::int64_t line, Reason reason, int column = 0) {
        ++into_.skipped;
        if (into_.firstSkipped.size() < kMaxListedSkips)
            into_.firstSkipped.push_back({line, reason(), column});
    }

  private:
    ReadingsImport& into_;
};

enum class Fault { None, TooHigh, TooLow };

std::string FaultText(std::string_view name, std::string_view text, Fault f) {
    return std::string(name) + " " + Shown(text) +
           (f == Fault::TooHigh ? " is too high" : " is too low");
}

Fault FaultOf(Outcome o) {
    if (o == Outcome::TooHigh) return Fault::TooHigh;
    if (o == Outcome::TooLow) return Fault::TooLow;
    return Fault::None;
}

Fault TdbFault(float tdb) {
    // the dry bulb's limits are the same at every state
    static const PropertyLimits l = *LimitsOf(StartState(), Property::Tdb);
    return FaultOf(CheckRange(tdb, l.low, l.high));
}

// A weather file's dew point may lie this far above its dry bulb by rounding: saturated air.
constexpr float kWeatherDewPointSlack = 0.5f;

// ---- delimited logs ----

// What the header row named, and what it should name: after the fault, a full stop.
std::string HeaderHelp(const std::vector<std::string_view>& fields) {
    constexpr std::size_t kNamed = 6;
    const bool numbers = std::all_of(fields.begin(), fields.end(),
                                     [](std::string_view f) { return ParseFloat(f).has_value(); });
    std::string text;
    if (numbers) {
        text = " (the first line holds numbers, not the names of the columns).";
    } else {
        text = " (it names ";
        for (std::size_t i = 0; i < fields.size() && i < kNamed; ++i)
            text += (i > 0 ? ", " : "") + Shown(fields[i]);
        text += fields.size() > kNamed ? ", ...)." : ").";
    }
    return text +
           " The first line names the columns: Tdb (or Temperature) and one of RH (or "
           "Humidity), Tdp (or Dew point), Twb or AH, and optionally Time, Date or Timestamp.";
}

// Where the time from one reading to the next stops counting in full: a step more than
// kGapFactor times the step before it, or one over kGapHours hours that is longer than the step
// before it. Such a gap counts as much as the step before it did.
constexpr std::int64_t kGapFactor = 5;
constexpr std::int64_t kGapSeconds = 3 * 3600;

bool IsGap(std::int64_t step, std::int64_t before) {
    return step > kGapFactor * before || (step > kGapSeconds && step > before);
}

class Reader {
  public:
    Reader(std::istream& in, float patm, const ReadingImport* description)
        : csv_(in, kMaxLineBytes, description ? description->separator : 0),
          description_(description),
          skips_(import_) {
        import_.readings.patm = patm;
    }

    Result<ReadingsImport> Run() {
        // The first line is read up to its limit and no further: it may be no text at all.
        if (description_)
            if (std::string fault = ImportFault(*description_); !fault.empty())
                return Refuse("The import settings cannot be used: " + fault + ".");
        if (!csv_.NextOrStop(record_)) return Refuse("The file is empty.");
        if (std::string fault = TextFault(record_.data); !fault.empty())
            return Refuse(std::move(fault));
        if (record_.fault == CsvFault::TooLong)
            return Refuse("Line 1 is too long for a header row: it runs past " +
                          FormatGeneral(static_cast<double>(kMaxLineBytes)) +
                          " bytes without a line end.");
        std::string error;
        if (description_) {
            error = ReadDescribed(*description_);
            return Finish(std::move(error));
        }
        if (record_.fault != CsvFault::None)
            return Refuse("Line 1: the header row cannot be read: " + record_.error + ".");
        FieldsOf(record_);
        const bool weather =
            AsciiLower(fields_[0].substr(0, 9)) == "location," ||
            (csv_.separator() == ',' && fields_.size() > 1 && AsciiLower(fields_[0]) == "location");
        if (weather) {
            csv_.SetSeparator(',');
            error = ReadWeather();
        } else {
            error = ReadNamed();
        }
        return Finish(std::move(error));
    }

  private:
    Result<ReadingsImport> Finish(std::string error) {
        if (error.empty() && csv_.failed()) error = "The file could not be read to its end.";
        if (error.empty() && import_.readings.empty()) {
            error = "The file holds no reading that could be read.";
            if (!import_.firstSkipped.empty())
                error += " " + SkippedRowText(import_.firstSkipped.front()) + ".";
        }
        if (!error.empty()) return Refuse(std::move(error));
        return std::move(import_);
    }

    // What makes a first line (its fields' bytes) no text this reader takes, or nothing.
    static std::string TextFault(std::string_view first) {
        if (first.substr(0, 2) == "\xFF\xFE" || first.substr(0, 2) == "\xFE\xFF")
            return "The file is UTF-16 text; Vaporlyn reads UTF-8 (or ASCII) text. Save it as "
                   "UTF-8 and import it again.";
        if (first.find('\0') != std::string_view::npos)
            return "Line 1 holds NUL bytes: the file is UTF-16 text without its mark, or no text "
                   "at all; Vaporlyn reads UTF-8 (or ASCII) text.";
        const std::size_t cr = first.find('\r');
        if (cr != std::string_view::npos && first.substr(cr, 2) != "\r\n")
            return "The lines end in a carriage return alone (CR), as in old Mac text files; "
                   "Vaporlyn reads lines that end in LF or CR LF.";
        return {};
    }

    static Refusal Refuse(std::string error) { return {std::move(error)}; }

    // The reading built as the State sheet builds it; TooMany when the file holds more
    // readings than are kept.
    enum class Kept { Yes, Refused, TooMany };
    Kept Keep(std::int64_t n, float tdb, Humidity kind, float v, std::string_view name,
              std::string_view text, int column) {
        if (import_.readings.size() >= kMaxReadings) return Kept::TooMany;
        const Fault f = FaultOf(import_.readings.Add(tdb, kind, v));
        if (f == Fault::None) return Kept::Yes;
        skips_.Add(
            n, [&] { return FaultText(name, text, f); }, column);
        return Kept::Refused;
    }

    // The fields of a record into fields_.
    void FieldsOf(const CsvRecord& r) {
        fields_.clear();
        for (std::size_t i = 0; i < r.size(); ++i) fields_.push_back(r.field(i));
    }

    // The fields of the next row that is not blank into fields_, with its line; a row that
    // cannot be split into fields is skipped with its reason. False at the end.
    bool NextRow(std::int64_t& n) {
        while (pending_ || csv_.Next(record_)) {
            pending_ = false;
            n = static_cast<std::int64_t>(record_.line);
            if (record_.fault == CsvFault::TooLong) {
                skips_.Add(n, [] { return std::string("the line is too long"); });
            } else if (record_.fault != CsvFault::None) {
                skips_.Add(n, [this] { return record_.error; });
            } else if (!record_.blank()) {
                FieldsOf(record_);
                return true;
            }
        }
        return false;
    }

    static std::string TooMany() {
        return "The file holds more than " + FormatGeneral(static_cast<double>(kMaxReadings)) +
               " readings, more than Vaporlyn keeps.";
    }

    // A delimited log whose header row, its fields in fields_, names the columns.
    std::string ReadNamed() {
        const Result<ReadingImport> d = RecogniseHeader(fields_, csv_.separator());
        if (!d.ok())
            return "Line 1: " + d.error() +
                   (d.error().rfind("the header row", 0) == 0 ? HeaderHelp(fields_) : ".");
        return ReadRows(d.value());
    }

    // A delimited log laid out as described, its first line in record_.
    std::string ReadDescribed(const ReadingImport& d) {
        const auto header = static_cast<std::uint64_t>(d.headerLines);
        // the first record is a row of readings, or the lines before them are passed over
        pending_ = header == 0;
        while (!pending_ && csv_.Next(record_)) pending_ = record_.line > header;
        return ReadRows(d);
    }

    // The rows of readings of a delimited log laid out as described.
    std::string ReadRows(const ReadingImport& c) {
        Readings& r = import_.readings;
        r.source = ReadingsSource::Log;
        const std::vector<std::string_view>& fields = fields_;
        const std::size_t needed =
            static_cast<std::size_t>(std::max({c.tdb, c.humidity, c.time, c.clock})) + 1;
        const bool timed = c.time >= 0;
        std::vector<std::int64_t> lines;  // of each reading kept, for the repeated times
        bool zoned = false;
        const std::string_view humidityName = HumidityName(c.humidityUnit);
        const auto cell = [&fields](int column) {
            return fields[static_cast<std::size_t>(column)];
        };
        std::int64_t n = 0;
        while (NextRow(n)) {
            if (fields.size() < needed) {
                skips_.Add(
                    n, [] { return std::string("the row has too few columns"); },
                    static_cast<int>(fields.size()) + 1);
                continue;
            }
            std::int64_t time = 0;
            if (c.time >= 0 && c.clock < 0) {
                const auto t = ParseReadingTime(cell(c.time), c.dateOrder, &zoned);
                if (!t) {
                    skips_.Add(
                        n, [&] { return Shown(cell(c.time)) + " is not a time"; }, c.time + 1);
                    continue;
                }
                time = *t;
            } else if (c.time >= 0) {
                const std::string_view date = cell(c.time);
                const std::string_view clock = cell(c.clock);
                const auto t = ParseReadingDateAndTime(date, clock, c.dateOrder, &zoned);
                if (!t) {
                    skips_.Add(
                        n,
                        [&] {
                            return Shown(date) + " and " + Shown(clock) +
                                   " are not a date and a time";
                        },
                        c.time + 1);
                    continue;
                }
                time = *t;
            }
            const std::string_view tdbText = cell(c.tdb);
            const std::string_view hText = cell(c.humidity);
            const auto tdbValue = Value(n, tdbText, "Tdb", c.decimal, c.tdb);
            if (!tdbValue) continue;
            const auto h = Value(n, hText, humidityName, c.decimal, c.humidity);
            if (!h) continue;
            const float tdb = CelsiusOf(*tdbValue, c.tdbUnit);
            if (const Fault f = TdbFault(tdb); f != Fault::None) {
                skips_.Add(
                    n, [&] { return FaultText("Tdb", tdbText, f); }, c.tdb + 1);
                continue;
            }
            const ReadingHumidityValue v = HumidityValueOf(*h, c.humidityUnit, tdb);
            const Kept k = Keep(n, tdb, v.kind, v.value, humidityName, hText, c.humidity + 1);
            if (k == Kept::TooMany) return TooMany();
            if (k == Kept::Refused) continue;
            if (timed) {
                r.time.push_back(time);
                lines.push_back(n);
            }
        }
        r.utc = zoned;
        if (timed) TimeSteps(lines);
        return {};
    }

    // Skips the readings whose time repeats an earlier one's, then gives each reading the time
    // to the next one in time order, gaps counted as the step before them (see IsGap), and the
    // last reading the step before it.
    void TimeSteps(const std::vector<std::int64_t>& lines) {
        Readings& r = import_.readings;
        const std::size_t n = r.size();
        std::vector<std::uint32_t> order(n);
        for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::uint32_t>(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return r.time[a] < r.time[b]; });
        std::vector<bool> keep(n, true);
        // the first repeats by line, and the line each repeats
        std::vector<std::pair<std::int64_t, std::int64_t>> repeated;
        const auto trim = [&repeated] {
            std::sort(repeated.begin(), repeated.end());
            if (repeated.size() > kMaxListedSkips) repeated.resize(kMaxListedSkips);
        };
        std::vector<std::uint32_t> kept;  // in time order
        kept.reserve(n);
        for (const std::uint32_t i : order) {
            if (!kept.empty() && r.time[kept.back()] == r.time[i]) {
                keep[i] = false;
                ++import_.skipped;
                repeated.emplace_back(lines[i], lines[kept.back()]);
                if (repeated.size() >= 4 * kMaxListedSkips) trim();
                continue;
            }
            kept.push_back(i);
        }
        trim();
        std::vector<SkippedRow> more;
        for (const auto& [line, first] : repeated)
            more.push_back({line, "the time repeats that of line " +
                                      FormatGeneral(static_cast<double>(first))});
        MergeSkips(std::move(more));
        r.hours.assign(n, 0.0f);
        const std::size_t m = kept.size();
        std::vector<std::int64_t> steps;
        steps.reserve(m);
        for (std::size_t k = 0; k + 1 < m; ++k)
            steps.push_back(r.time[kept[k + 1]] - r.time[kept[k]]);
        double counted = 0.0;  // seconds the step before counted for
        for (std::size_t k = 0; k < steps.size(); ++k) {
            // the first step is judged against the one after it
            const std::size_t ref = k > 0 ? k - 1 : std::min<std::size_t>(1, steps.size() - 1);
            const std::int64_t d = steps[k];
            if (k == 0) counted = static_cast<double>(steps[ref]);
            counted = IsGap(d, steps[ref]) ? counted : static_cast<double>(d);
            r.hours[kept[k]] = static_cast<float>(counted / 3600.0);
        }
        if (m > 1) r.hours[kept[m - 1]] = static_cast<float>(counted / 3600.0);
        r.Keep(keep);
        if (steps.empty()) {
            r.hours.clear();
            r.hoursPerReading = 0.0;
            return;
        }
        auto mid = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
        std::nth_element(steps.begin(), mid, steps.end());
        r.hoursPerReading = static_cast<double>(*mid) / 3600.0;
    }

    // Skipped rows found after reading (in line order) joined to those listed, by line.
    void MergeSkips(std::vector<SkippedRow> more) {
        if (more.empty()) return;
        std::vector<SkippedRow>& listed = import_.firstSkipped;
        std::vector<SkippedRow> all;
        std::merge(std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()),
                   std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()),
                   std::back_inserter(all),
                   [](const SkippedRow& a, const SkippedRow& b) { return a.line < b.line; });
        if (all.size() > kMaxListedSkips) all.resize(kMaxListedSkips);
        listed = std::move(all);
    }

    std::optional<float> Value(std::int64_t n, std::string_view text, std::string_view name,
                               char decimal, int column) {
        if (text.empty()) {
            skips_.Add(
                n, [&] { return "no " + std::string(name) + " value"; }, column + 1);
            return std::nullopt;
        }
        const auto v = ParseDecimal(text, decimal);
        if (!v) {
            skips_.Add(
                n, [&] { return Shown(text) + " is not a number (" + std::string(name) + ")"; },
                column + 1);
            return std::nullopt;
        }
        return v;
    }

    // ---- EnergyPlus weather files ----

    std::string ReadWeather() {
        Readings& r = import_.readings;
        r.source = ReadingsSource::Weather;
        int recordsPerHour = 1;
        for (int header = 2; header <= 8; ++header) {
            if (!csv_.Next(record_))
                return LineText(header) + ": the weather file ends inside its eight header lines.";
            if (record_.fault != CsvFault::None || header != 8) continue;
            FieldsOf(record_);
            if (fields_.size() > 2 && AsciiLower(fields_[0]) == "data periods") {
                const auto n = ParseInteger(fields_[2]);
                if (n && *n >= 1 && *n <= 60) recordsPerHour = static_cast<int>(*n);
            }
        }
        r.hoursPerReading = 1.0 / recordsPerHour;
        const std::vector<std::string_view>& f = fields_;
        double pressureSum = 0.0;
        std::int64_t pressureCount = 0;
        std::optional<std::int64_t> year;
        std::int64_t n = 0;
        while (NextRow(n)) {
            if (f.size() < 10) {
                skips_.Add(n, [] { return std::string("the row has too few fields"); });
                continue;
            }
            const auto time = WeatherTime(f, year);
            if (!time) {
                skips_.Add(n, [] { return std::string("the date or hour is not valid"); });
                continue;
            }
            const auto tdb = WeatherValue(n, f[6], "dry bulb", 99.9f, 7);
            if (!tdb) continue;
            if (const Fault fault = TdbFault(*tdb); fault != Fault::None) {
                skips_.Add(
                    n, [&] { return FaultText("dry bulb", f[6], fault); }, 7);
                continue;
            }
            const Kept k = KeepWeather(n, f, *tdb);
            if (k == Kept::TooMany) return TooMany();
            if (k == Kept::Refused) continue;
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
                                      float missing, int column) {
        const auto v = ParseFloat(text);
        if (!v) {
            skips_.Add(
                n, [&] { return Shown(text) + " is not a number (" + std::string(name) + ")"; },
                column);
            return std::nullopt;
        }
        if (*v >= missing) {
            skips_.Add(
                n, [&] { return "the " + std::string(name) + " is missing"; }, column);
            return std::nullopt;
        }
        return v;
    }

    // The state from the dew point, or from the RH where the dew point is missing. A dew
    // point a little above the dry bulb is a rounded saturated hour.
    Kept KeepWeather(std::int64_t n, const std::vector<std::string_view>& f, float tdb) {
        const auto tdp = ParseFloat(f[7]);
        if (tdp && *tdp < 99.9f) {
            if (*tdp > tdb && *tdp <= tdb + kWeatherDewPointSlack)
                return Keep(n, tdb, Humidity::RH, 100.0f, "dew point", f[7], 8);
            return Keep(n, tdb, Humidity::Tdp, *tdp, "dew point", f[7], 8);
        }
        const auto rh = ParseFloat(f[8]);
        if (rh && *rh < 999.0f) return Keep(n, tdb, Humidity::RH, *rh, "RH", f[8], 9);
        skips_.Add(n, [] { return std::string("the dew point and the RH are missing"); });
        return Kept::Refused;
    }

    CsvReader csv_;
    const ReadingImport* description_;
    CsvRecord record_;
    bool pending_ = false;                  // record_ is the next row, not read yet
    std::vector<std::string_view> fields_;  // of record_
    ReadingsImport import_;
    Skips skips_;
};

}  // namespace

Result<ReadingsImport> ReadReadings(std::istream& in, float patm,
                                    const ReadingImport* description) {
    return Reader(in, patm, description).Run();
}

bool NeedsDescription(const std::vector<std::string>& firstLines, float patm) {
    if (firstLines.empty()) return false;
    std::string text;
    for (const std::string& line : firstLines) text += line + "\n";
    std::istringstream in(text);
    const Result<ReadingsImport> r = ReadReadings(in, patm);
    if (r.ok()) return r.value().skipped > static_cast<std::int64_t>(r.value().readings.size());
    const std::string& e = r.error();
    // rows there were, but none could be read
    return e.rfind("Line 1: the ", 0) == 0 ||
           (e.rfind("The file holds no reading", 0) == 0 && e.find(" Line ") != std::string::npos);
}

std::string SkippedRowText(const SkippedRow& row) {
    std::string text = LineText(row.line);
    if (row.column > 0) text += ", column " + FormatGeneral(static_cast<double>(row.column));
    return text + ": " + row.reason;
}
