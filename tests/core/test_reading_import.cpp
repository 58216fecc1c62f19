/*
 * Checks the import of logger files. ReadReadings turns text into Readings that hold a dry bulb, a
 * vapour pressure and, when the file has one, a time for each row. It finds the columns either
 * from known header names or from an explicit ReadingImport layout of column indices, separator,
 * decimal mark, date order and units. Rows that cannot be read are counted in skipped and
 * described in firstSkipped by line and column, and a file with no readable row is refused. The
 * dialog side is covered as well: FirstLines and ProposeImport guess a layout, ImportFault refuses
 * unusable ones, ImportText and ParseImportText store a layout as text, and NeedsDescription
 * decides when the dialog appears.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/psy_property.h"
#include "core/reading_import.h"
#include "core/reading_time.h"
#include "core/readings_reader.h"

namespace {

// Every read uses this pressure, which the humidity-ratio cases need in order to turn kg/kg into
// vapour pressure.
constexpr float kPatm = 101.325f;

// With a null layout the reader must find the columns from the header names alone.
Result<ReadingsImport> Read(const std::string& text, const ReadingImport* d = nullptr) {
    std::istringstream in(text);
    return ReadReadings(in, kPatm, d);
}

// Column arguments are 0-based indices, with -1 meaning none. time holds the date, or the date and
// time together; clock holds a separate time of day. headerLines defaults to a single header row.
ReadingImport Layout(char separator, char decimal, DateOrder order, int time, int clock, int tdb,
                     TemperatureUnit tdbUnit, int humidity, HumidityUnit unit,
                     int headerLines = 1) {
    ReadingImport d;
    d.headerLines = headerLines;
    d.separator = separator;
    d.decimal = decimal;
    d.dateOrder = order;
    d.time = time;
    d.clock = clock;
    d.tdb = tdb;
    d.tdbUnit = tdbUnit;
    d.humidity = humidity;
    d.humidityUnit = unit;
    return d;
}

// Gives vapour pressure as an RH share of saturation pressure; for example, 20 degC at RH 50 gives
// half the saturation pressure at 20 degC.
float PwAt(float tdb, float rh) {
    return PsyProperty(Pws_T, tdb) * rh / 100.0f;
}

// Files as loggers and spreadsheets write them: read by their names alone (no layout) or by the
// layout the import dialog gives.
struct LoggerFile {
    const char* name;
    std::string text;
    std::optional<ReadingImport> layout;
    std::size_t count;
    // Expected in degC and in the reader's vapour-pressure unit, whatever unit the file itself
    // uses.
    float tdb0, pw0;    // the first reading
    const char* time0;  // its time as shown, or "" for an untimed file
};

class LoggerFiles : public testing::TestWithParam<LoggerFile> {};

TEST_P(LoggerFiles, AreReadAsTheyAreLaidOut) {
    const LoggerFile& f = GetParam();
    const Result<ReadingsImport> r = Read(f.text, f.layout ? &*f.layout : nullptr);
    ASSERT_TRUE(r.ok()) << r.error();
    const Readings& x = r.value().readings;
    // Any skipped row fails the case, and the failure prints the first skipped row's message.
    EXPECT_EQ(r.value().skipped, 0)
        << (r.value().firstSkipped.empty() ? "" : SkippedRowText(r.value().firstSkipped[0]));
    ASSERT_EQ(x.size(), f.count);
    EXPECT_NEAR(x.tdb[0], f.tdb0, 1e-4f);
    EXPECT_NEAR(x.pw[0], f.pw0, 2e-4f);
    // An untimed file leaves the time vector empty rather than filling it with placeholders.
    if (*f.time0 == '\0') {
        EXPECT_TRUE(x.time.empty());
    } else {
        ASSERT_FALSE(x.time.empty());
        EXPECT_EQ(FormatReadingTime(x.time[0]), f.time0);
    }
}

const float kPw20At50 = PwAt(20.0f, 50.0f);
// 8.65 g/m3 of vapour at 20 degC, as the ideal gas gives its pressure
const float kPwOf8_65At20 = 8.65f * 8.314462618f / 0.018015268f * 293.15f * 1e-6f;

// 68 F is 20 degC and a dew point of 50 F is 10 degC. 49 grains per pound divided by 7000 grains
// per pound is 0.007 kg/kg, the same as 7,0 g/kg. In the dew-point layout, headerLines 3 skips two
// logger lines and the "t;td" line.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LoggerFiles,
    testing::Values(
        LoggerFile{"semicolon_comma_decimal_day_month_year",
                   "Datum;Zeit;Temperatur;Feuchte\n01.03.2024;12:00;21,5;65,2\n"
                   "01.03.2024;12:10;21,25;65\n",
                   Layout(';', ',', DateOrder::DayMonthYear, 0, 1, 2, TemperatureUnit::C, 3,
                          HumidityUnit::RH),
                   2, 21.5f, PwAt(21.5f, 65.2f), "2024-03-01 12:00"},
        LoggerFile{"tab_separated_by_names",
                   "Timestamp\tTemperature [\xC2\xB0"
                   "C]\tRH%\n2024-03-01 12:00:00\t20\t50\n2024-03-01 12:01:00\t20\t50\n",
                   std::nullopt, 2, 20.0f, kPw20At50, "2024-03-01 12:00"},
        LoggerFile{"fahrenheit_by_names",
                   "Date/Time,Temp [\xC2\xB0"
                   "F],Humidity [%]\n2024-03-01 12:00,68,50\n",
                   std::nullopt, 1, 20.0f, kPw20At50, "2024-03-01 12:00"},
        LoggerFile{"fahrenheit_plain_f_and_grains", "TEMP [F] , Humidity ratio [gr/lb]\n68,49\n",
                   std::nullopt, 1, 20.0f, PsyProperty(Pw_AH, kPatm, 0.007f), ""},
        LoggerFile{"date_and_time_day_month_year",
                   "Date,Time,Temp,RH\n13/03/2024,13:05,20,50\n14/03/2024,0:05,20,50\n",
                   Layout(',', '.', DateOrder::DayMonthYear, 0, 1, 2, TemperatureUnit::C, 3,
                          HumidityUnit::RH),
                   2, 20.0f, kPw20At50, "2024-03-13 13:05"},
        LoggerFile{"date_and_time_month_day_year_twelve_hour",
                   "Date,Time,Temp,RH\n03/13/2024,1:05 PM,20,50\n03/13/2024,12:15 AM,20,50\n",
                   Layout(',', '.', DateOrder::MonthDayYear, 0, 1, 2, TemperatureUnit::C, 3,
                          HumidityUnit::RH),
                   2, 20.0f, kPw20At50, "2024-03-13 13:05"},
        LoggerFile{"dew_point_instead_of_rh",
                   "time,air temperature,DEW POINT\n2024-03-01T08:00,20,10\n", std::nullopt, 1,
                   20.0f, PsyProperty(Pws_T, 10.0f), "2024-03-01 08:00"},
        LoggerFile{"dew_point_in_fahrenheit_by_layout",
                   "Logger 7 serial 0042\nexported 2024-03-02\nt;td\n68;50\n",
                   Layout(';', '.', DateOrder::Iso, -1, -1, 0, TemperatureUnit::F, 1,
                          HumidityUnit::DewPointF, 3),
                   1, 20.0f, PsyProperty(Pws_T, 10.0f), ""},
        LoggerFile{"absolute_humidity_by_names",
                   "Timestamp,Temperature,Absolute humidity [g/m\xC2\xB3]\n"
                   "2024-03-01 12:00,20,8.65\n",
                   std::nullopt, 1, 20.0f, kPwOf8_65At20, "2024-03-01 12:00"},
        LoggerFile{"humidity_ratio_in_grams_with_comma_decimal", "20,0\t7,0\n",
                   Layout('\t', ',', DateOrder::Iso, -1, -1, 0, TemperatureUnit::C, 1,
                          HumidityUnit::GPerKg, 0),
                   1, 20.0f, PsyProperty(Pw_AH, kPatm, 0.007f), ""},
        LoggerFile{
            "rel_humidity_and_iso_slashes",
            "\"Date-Time\";\"Air temp.\";\"Rel. humidity\"\n2024/03/01 06:30;20;50\n",
            Layout(';', '.', DateOrder::Iso, 0, -1, 1, TemperatureUnit::C, 2, HumidityUnit::RH), 1,
            20.0f, kPw20At50, "2024-03-01 06:30"}),
    [](const auto& info) { return std::string(info.param.name); });

// A header of names the reader does not know needs a layout, and the dialog's first guess
// finds what the rows show.
TEST(ReadingImport, UnknownHeaderNeedsALayoutWhichTheFirstRowsSuggest) {
    // The first line starts with a UTF-8 byte order mark and is logger text rather than the
    // header, and every line ends in CRLF.
    const std::vector<std::string> lines{
        "\xEF\xBB\xBFLogger HX-2 ; serial 123", "Datum;Zeit;Temperatur;Feuchte",
        "13.03.2024;12:00;21,5;65,2", "13.03.2024;12:10;21,4;65,0"};
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    // Without a layout the first line is taken as the header, and it holds no recognised dry-bulb
    // name.
    EXPECT_NE(Read(text).error().find("Line 1: the header row has no Tdb column"),
              std::string::npos);
    std::istringstream in(text);
    // FirstLines stops after three lines and returns them without the byte order mark or the
    // carriage returns.
    const std::vector<std::string> first = FirstLines(in, 3, 4096);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], "Logger HX-2 ; serial 123");
    // The guess counts two header lines, reads semicolons and comma decimals from the rows and
    // day-month order from the dates, places the dry bulb in column 2 and humidity in column 3,
    // and leaves clock at -1.
    const ReadingImport guess = ProposeImport(lines);
    EXPECT_EQ(guess, Layout(';', ',', DateOrder::DayMonthYear, 0, -1, 2, TemperatureUnit::C, 3,
                            HumidityUnit::RH, 2));
    // the guess takes the first time column alone; the user adds the time of day
    ReadingImport chosen = guess;
    chosen.clock = 1;
    const Result<ReadingsImport> r = Read(text, &chosen);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value().readings.size(), 2u);
    // The second row's "21,4" reads as 21.4 through the comma decimal mark.
    EXPECT_NEAR(r.value().readings.tdb[1], 21.4f, 1e-6f);

    // known names are taken over, US dates found from a day past 12
    const ReadingImport us =
        ProposeImport({"Date,Time,Temp [F],Dew point [F]", "03/13/2024,1:00 PM,70.5,50",
                       "03/13/2024,2:00 PM,71,50"});
    // A 13 in the first date field can only be a day, so the order is month-day-year. The [F] in
    // both names gives a Fahrenheit dry bulb and a dew point in Fahrenheit.
    EXPECT_EQ(us, Layout(',', '.', DateOrder::MonthDayYear, 0, 1, 2, TemperatureUnit::F, 3,
                         HumidityUnit::DewPointF));
}

// A cell that cannot be read is named by its line and its column; a file none of whose rows
// can be read is refused with the first of them.
TEST(ReadingImport, BadCellsNameTheirLineAndColumn) {
    // Comma decimals and day-month dates, with date and time together in column 0, so a point
    // decimal is not accepted.
    const ReadingImport comma = Layout(';', ',', DateOrder::DayMonthYear, 0, -1, 1,
                                       TemperatureUnit::C, 2, HumidityUnit::RH);
    const Result<ReadingsImport> r = Read(
        "when;t;rh\n01.03.2024 10:00;21,5;50\n01.03.2024 10:01;21.5;50\n"
        "31.02.2024 10:02;21;50\n01.03.2024 10:03;21;50,5,1\n01.03.2024 10:04;21\n"
        "01.03.2024 10:05;21;101\n",
        &comma);
    // One readable row is enough for the read to succeed; the other rows are only skipped.
    ASSERT_TRUE(r.ok()) << r.error();
    const std::vector<std::string> expected{
        "Line 3, column 2: '21.5' is not a number (Tdb)",
        "Line 4, column 1: '31.02.2024 10:02' is not a time",
        "Line 5, column 3: '50,5,1' is not a number (RH)",
        "Line 6, column 3: the row has too few columns",
        "Line 7, column 3: RH '101' is too high",
    };
    ASSERT_EQ(r.value().firstSkipped.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(SkippedRowText(r.value().firstSkipped[i]), expected[i]);

    const ReadingImport grams =
        Layout(',', '.', DateOrder::Iso, -1, -1, 0, TemperatureUnit::F, 1, HumidityUnit::GPerM3);
    // With no readable row the read fails, and the error ends with the first skipped row's
    // message.
    const Result<ReadingsImport> none = Read("T,AH\n68,500\n", &grams);
    EXPECT_EQ(none.error(),
              "The file holds no reading that could be read. Line 2, column 2: absolute humidity "
              "'500' is too high.");
    const Result<ReadingsImport> hot = Read("T,AH\n200,5\n", &grams);
    // The dry-bulb limit message quotes the cell as written, 200, even though the layout reads it
    // as Fahrenheit.
    EXPECT_NE(hot.error().find("Line 2, column 1: Tdb '200' is too high"), std::string::npos)
        << hot.error();
}

TEST(ReadingImport, LayoutsThatCannotBeUsedAreRefusedBeforeReading) {
    // The good layout has the date and time in column 0 alone, the dry bulb in 1 and RH in 2, with
    // comma separators and point decimals.
    const ReadingImport good =
        Layout(',', '.', DateOrder::Iso, 0, -1, 1, TemperatureUnit::C, 2, HumidityUnit::RH);
    // Each case changes one field of the good layout and gives a fragment of the fault expected.
    // Setting humidity to 0 collides with the time column.
    const struct {
        void (*change)(ReadingImport&);
        const char* fault;
    } cases[] = {
        {[](ReadingImport& d) { d.tdb = -1; }, "no dry bulb column is chosen"},
        {[](ReadingImport& d) { d.humidity = -1; }, "no humidity column is chosen"},
        {[](ReadingImport& d) { d.humidity = 0; }, "one column is chosen for two values"},
        {[](ReadingImport& d) { d.decimal = ','; }, "the decimal mark and the separator"},
        {[](ReadingImport& d) { d.separator = ' '; }, "the separator is not"},
        {[](ReadingImport& d) { d.headerLines = kMaxHeaderLines + 1; }, "the lines before"},
        {[](ReadingImport& d) { d.tdb = kMaxImportColumns; }, "out of range"},
        {[](ReadingImport& d) {
             d.clock = 3;
             d.time = -1;
         },
         "needs a date column"},
    };
    EXPECT_EQ(ImportFault(good), "");
    for (const auto& c : cases) {
        ReadingImport d = good;
        c.change(d);
        EXPECT_NE(ImportFault(d).find(c.fault), std::string::npos) << ImportFault(d);
        // A refused layout stops the read before any row is looked at, and ImportFault's text is
        // wrapped in a fixed sentence.
        const Result<ReadingsImport> r = Read("a,b,c\n2024-01-01,20,50\n", &d);
        EXPECT_EQ(r.error(), "The import settings cannot be used: " + ImportFault(d) + ".");
        // The text of an unusable layout does not parse back either.
        EXPECT_FALSE(ParseImportText(ImportText(d)));
    }
}

TEST(ReadingImport, TextFormRoundTripsAndRefusesOtherText) {
    // Every humidity unit with each separator, and a decimal mark that differs from the separator,
    // must survive ImportText followed by ParseImportText unchanged.
    for (int u = 0; u < kHumidityUnits; ++u)
        for (const char sep : {',', ';', '\t'}) {
            ReadingImport d = Layout(sep, sep == ',' ? '.' : ',', DateOrder::MonthDayYear, 4, 5, 0,
                                     TemperatureUnit::F, 2, static_cast<HumidityUnit>(u), 7);
            const auto back = ParseImportText(ImportText(d));
            ASSERT_TRUE(back) << ImportText(d);
            EXPECT_EQ(*back, d);
        }
    const ReadingImport d =
        Layout(',', '.', DateOrder::Iso, -1, -1, 0, TemperatureUnit::C, 1, HumidityUnit::RH);
    const std::string text = ImportText(d);
    // All of these are refused: empty text, unrelated text, an extra key, the text cut by one
    // character or after its first word, and a written-out text with every key.
    for (const std::string& bad : {std::string(), std::string("junk"), text + " extra=1",
                                   text.substr(0, text.size() - 1), text.substr(0, text.find(' ')),
                                   std::string("lines=1 separator=comma decimal=point "
                                               "dates=iso time=-1 clock=-1 tdb=0 "
                                               "tdbunit=k humidity=1 humidityunit=rh")})
        EXPECT_FALSE(ParseImportText(bad)) << bad;
}

TEST(ReadingImport, CommaDecimalOnlyWhereDeclared) {
    const struct {
        const char* text;
        char decimal;
        std::optional<float> value;
    } cases[] = {
        {"21,5", ',', 21.5f},
        {"21,5", '.', std::nullopt},
        {"21.5", ',', std::nullopt},
        {"-0,5", ',', -0.5f},
        {"1.234,5", ',', std::nullopt},
        {"1,2,3", ',', std::nullopt},
        {"21", ',', 21.0f},
        {",5", ',', 0.5f},
        {"5,", ',', 5.0f},
        {"1,5e2", ',', 150.0f},
        {" 21,5", ',', std::nullopt},
        {"nan", ',', std::nullopt},
    };
    // Only the declared mark acts as a decimal point. Thousands grouping, a second mark, a leading
    // space and "nan" are refused, while a bare leading or trailing mark and an exponent are read,
    // so "1,5e2" is 150.
    for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text, c.decimal), c.value) << c.text;
}

TEST(ReadingTime, DatesInEachOrder) {
    const struct {
        const char* text;
        DateOrder order;
        const char* shown;  // "" for none
    } cases[] = {
        {"2024-03-01 12:00", DateOrder::Iso, "2024-03-01 12:00"},
        {"2024/3/1 7:05:09", DateOrder::Iso, "2024-03-01 07:05"},
        {"13.03.2024 23:59:59", DateOrder::DayMonthYear, "2024-03-13 23:59"},
        {"1/3/2024", DateOrder::DayMonthYear, "2024-03-01 00:00"},
        {"29-02-2023", DateOrder::DayMonthYear, ""},
        {"13.03/2024", DateOrder::DayMonthYear, ""},
        {"03/13/2024 12:00 AM", DateOrder::MonthDayYear, "2024-03-13 00:00"},
        {"03/13/2024 12:30 pm", DateOrder::MonthDayYear, "2024-03-13 12:30"},
        {"03/13/2024 11:59PM", DateOrder::MonthDayYear, "2024-03-13 23:59"},
        {"03/13/2024 13:00 PM", DateOrder::MonthDayYear, ""},
        {"13/03/2024", DateOrder::MonthDayYear, ""},
        {"03/13/24", DateOrder::MonthDayYear, ""},
        {"03/13/2024 24:00", DateOrder::MonthDayYear, ""},
        {"03/13/2024 1:5", DateOrder::MonthDayYear, ""},
        {"03/13/2024  1:05", DateOrder::MonthDayYear, ""},
        {"03/13/2024 1:05 XM", DateOrder::MonthDayYear, ""},
    };
    for (const auto& c : cases) {
        const auto t = ParseReadingTime(c.text, c.order);
        // Times are shown as year-month-day hours:minutes, with seconds dropped and one-digit
        // fields padded; "12 AM" is hour 0 and "12:30 pm" stays 12:30. Refused: 29 February 2023,
        // mixed date separators, 13 in the month place, two-digit years, hour 24, 13 PM, one-digit
        // minutes, two spaces and an unknown suffix.
        EXPECT_EQ(t ? FormatReadingTime(*t) : "", c.shown) << c.text;
    }
    // Separate date and time cells join into one reading time, but a date cell that already holds
    // a time is refused.
    EXPECT_EQ(FormatReadingTime(
                  *ParseReadingDateAndTime("13.3.2024", "6:00 pm", DateOrder::DayMonthYear)),
              "2024-03-13 18:00");
    EXPECT_FALSE(ParseReadingDateAndTime("13.3.2024 6:00", "6:00", DateOrder::DayMonthYear));
}

}  // namespace

namespace {

// Which files the import dialog is shown for: a header of unknown names, or rows that cannot be
// read as named; not a file the reader takes as it is, nor one it refuses for what it is.
TEST(ReadingImport, TheDialogIsNeededOnlyWhereALayoutCouldHelp) {
    // Known names, and a file with one readable row out of two, need no dialog. Unknown names or
    // units, comma decimals, day-month dates and a missing header do. Empty, header-only, UTF-16
    // and weather-style files with a fixed header block do not.
    const struct {
        const char* name;
        std::string text;
        bool needed;
    } cases[] = {
        {"known_names", "Time;Temperature;RH%\n2024-03-01 12:00;20;50\n", false},
        {"one_bad_row_of_two", "Tdb,RH\n20,50\nx,50\n", false},
        {"unknown_names", "Sensor A;Sensor B\n20;50\n", true},
        {"unknown_unit", "Tdb [K];RH\n293;50\n", true},
        {"comma_decimals", "Tdb;RH\n20,5;50\n21,5;50\n", true},
        {"day_month_dates", "Time,Tdb,RH\n13.03.2024 10:00,20,50\n13.03.2024 11:00,20,50\n", true},
        {"no_header", "20,50\n21,50\n", true},
        {"header_only", "Tdb,RH\n", false},
        {"empty", "", false},
        {"utf16", std::string("\xFF\xFET\0d\0b\0\n\0", 10), false},
        {"weather",
         "LOCATION,X\nDESIGN CONDITIONS\nTYPICAL/EXTREME PERIODS\nGROUND TEMPERATURES\n"
         "HOLIDAYS/DAYLIGHT SAVINGS\nCOMMENTS 1\nCOMMENTS 2\nDATA PERIODS,1,1,Data\n"
         "1999,1,1,1,60,A7,20.0,10.0,52,101325,0\n",
         false},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        // Each text is judged only from its first 30 lines, as FirstLines returns them.
        EXPECT_EQ(NeedsDescription(FirstLines(in, 30, 4096), kPatm), c.needed) << c.name;
    }
}

}  // namespace
