/*
 * Checks what ReadReadings makes of log and weather text: the readings kept, the skipped rows with
 * their line and reason, and the files refused with their message. Each test builds its input in
 * memory and reads it through Read at a given pressure. Weather input comes from WeatherHeader and
 * WeatherRow, and timed logs come from LogAt. Expected humidity values come from PsyProperty, or
 * from an AirState built the State sheet's way. The reader is therefore checked against the
 * property code rather than against fixed numbers.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/air_state.h"
#include "core/psy_property.h"
#include "core/reading_time.h"
#include "core/readings_reader.h"
#include "core/readings_report.h"
#include "core/readings_stats.h"
#include "tests/core/endless_input.h"

namespace {

// Pressure handed to the reader unless a test gives one. The weather test expects 101.0 from rows
// of 100000 and 102000 Pa, so pressures here are in kPa.
constexpr float kPatm = 101.325f;

// A fresh stream per call keeps each case independent; patm goes straight to ReadReadings, which
// uses it for the humidity ratio.
Result<ReadingsImport> Read(const std::string& text, float patm = kPatm) {
    std::istringstream in(text);
    return ReadReadings(in, patm);
}

// The expected vapour pressure of each humidity kind, from the property equations directly.
float PwFromRH(float tdb, float rh) {
    // RH is a percentage of the saturation pressure at the dry bulb, so RH 50 at 20 gives half of
    // Pws at 20.
    return PsyProperty(Pws_T, tdb) * rh / 100.0f;
}

// One accepted-file case: count is the readings expected, tdb0 and pw0 describe the first of them,
// and timed says whether a time column should fill the time vector.
struct GoodFile {
    const char* name;
    std::string text;
    std::size_t count;
    float tdb0, pw0;  // the first reading
    bool timed;
};

class GoodLogs : public testing::TestWithParam<GoodFile> {};

TEST_P(GoodLogs, ReadEveryRow) {
    const GoodFile& f = GetParam();
    const Result<ReadingsImport> r = Read(f.text);
    ASSERT_TRUE(r.ok()) << r.error();
    const Readings& x = r.value().readings;
    // A good file must skip nothing; the streamed text shows the first reason only to make a
    // failure readable.
    EXPECT_EQ(r.value().skipped, 0)
        << (r.value().firstSkipped.empty() ? "" : r.value().firstSkipped[0].reason);
    ASSERT_EQ(x.size(), f.count);
    EXPECT_EQ(x.source, ReadingsSource::Log);
    EXPECT_FLOAT_EQ(x.tdb[0], f.tdb0);
    // The tolerance lets the reader reach pw by a different route from the expected value. The ah
    // check then follows from the expected pw at kPatm.
    EXPECT_NEAR(x.pw[0], f.pw0, 2e-4f);
    EXPECT_NEAR(x.ah[0], PsyProperty(AH_Pw, kPatm, f.pw0), 2e-6f);
    // Without a time column the time vector stays empty rather than holding one entry per reading.
    EXPECT_EQ(x.time.size(), f.timed ? f.count : 0u);
}

// Twb equal to Tdb at 20 is saturated air, so the wet-bulb case expects the saturation pressure at
// 20.
const float kPws20 = PsyProperty(Pws_T, 20.0f);

// The variants cover comma, semicolon and tab separators, CRLF endings, a leading mark, and units
// in brackets or parentheses. They also cover headers in any letter case, quotes with blanks
// around them, a dew point written with an exponent, and AH in g/kg read as 0.007 kg/kg. The last
// case uses RH when AH is also present, passes blank lines and a lone ';;' line without a skip,
// and accepts Tdb -40 with RH 0.
INSTANTIATE_TEST_SUITE_P(
    Variants, GoodLogs,
    testing::Values(
        GoodFile{"comma_lf", "Tdb,RH\n20,50\n21.5,60\n", 2, 20.0f, PwFromRH(20, 50), false},
        GoodFile{"semicolon_crlf_bom_units",
                 "\xEF\xBB\xBFTime;Tdb [\xC2\xB0"
                 "C];RH [%]\r\n2024-03-01 12:00;20;50\r\n"
                 "2024-03-01 12:01;20.1;50\r\n",
                 2, 20.0f, PwFromRH(20, 50), true},
        GoodFile{"quoted_iso_time_no_final_newline",
                 "\"timestamp\",\"tdb (C)\",\"rh\"\n\"2024-03-01T12:00:00Z\",\"20\",\"50\"\n"
                 "\"2024-03-01T12:01:00.5+01:00\",\"21\",\"55\"",
                 2, 20.0f, PwFromRH(20, 50), true},
        GoodFile{"dew_point", "TDB , TDP [degC]\n20 , 10\n25,-5e0\n", 2, 20.0f,
                 PsyProperty(Pws_T, 10.0f), false},
        GoodFile{"wet_bulb", "Tdb;Twb\n20;20\n30;20\n", 2, 20.0f, kPws20, false},
        GoodFile{"humidity_ratio", "AH [kg/kg DA],Tdb\n0.007,20\n", 1, 20.0f,
                 PsyProperty(Pw_AH, kPatm, 0.007f), false},
        GoodFile{"humidity_ratio_in_grams", "Tdb,AH (g/kg)\n20,7\n", 1, 20.0f,
                 PsyProperty(Pw_AH, kPatm, 0.007f), false},
        GoodFile{"tab_separated", "Tdb\tRH [%]\n20\t50\n21\t50\n", 2, 20.0f, PwFromRH(20, 50),
                 false},
        GoodFile{"blanks_around_quotes", " \"Tdb\" ; \"RH\"\n\"20\" ;50\n", 1, 20.0f,
                 PwFromRH(20, 50), false},
        GoodFile{"rh_preferred_blank_lines_extra_columns",
                 "Site,Tdb,AH,RH,Note\n\nA,20,0.001,50,ok\n;;\nB,-40,0,0,\n", 2, 20.0f,
                 PwFromRH(20, 50), false}),
    [](const auto& info) { return std::string(info.param.name); });

// line is the file line counting the header as 1; reason only has to appear inside the reader's
// reason.
struct BadRow {
    std::int64_t line;
    const char* reason;  // a part of the reason
};

struct BadFile {
    const char* name;
    std::string text;
    std::size_t count;  // readings kept
    std::vector<BadRow> rows;
};

class BadRows : public testing::TestWithParam<BadFile> {};

TEST_P(BadRows, AreSkippedWithTheirLineNumbers) {
    const BadFile& f = GetParam();
    const Result<ReadingsImport> r = Read(f.text);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value().readings.size(), f.count);
    // Each case skips fewer rows than the list holds, so the count and the list must agree in
    // length.
    ASSERT_EQ(r.value().skipped, static_cast<std::int64_t>(f.rows.size()));
    ASSERT_EQ(r.value().firstSkipped.size(), f.rows.size());
    for (std::size_t i = 0; i < f.rows.size(); ++i) {
        EXPECT_EQ(r.value().firstSkipped[i].line, f.rows[i].line) << i;
        EXPECT_NE(r.value().firstSkipped[i].reason.find(f.rows[i].reason), std::string::npos)
            << r.value().firstSkipped[i].reason;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BadRows,
    testing::Values(
        BadFile{"numbers",
                "Tdb,RH\n20,50\nabc,50\n20,5O\n20,50%\n20,1,5\n20, nan\n20,inf\n20,1e99\n",
                2,
                {{3, "'abc' is not a number (Tdb)"},
                 {4, "'5O' is not a number (RH)"},
                 {5, "'50%' is not a number (RH)"},
                 {7, "'nan' is not a number"},
                 {8, "'inf' is not a number"},
                 {9, "'1e99' is not a number"}}},
        BadFile{"ranges",
                "Tdb,Tdp\n70,70\n70.1,20\n-40.5,-50\n20,20.5\n20,-90\n",
                1,
                {{3, "Tdb '70.1' is too high"},
                 {4, "Tdb '-40.5' is too low"},
                 {5, "Tdp '20.5' is too high"},
                 {6, "Tdp '-90' is too low"}}},
        BadFile{"humidity_ranges",
                "Tdb;RH\n20;100.01\n20;-0.1\n20;100\n",
                1,
                {{2, "RH '100.01' is too high"}, {3, "RH '-0.1' is too low"}}},
        BadFile{"missing",
                "Time,Tdb,AH\n2024-01-01 00:00,20,0.005\n2024-01-01 00:01,20\n"
                "2024-01-01 00:02,,0.005\n2024-13-01 00:00,20,0.005\n,20,0.005\n"
                "2024-01-01 00:03,20,0.05\n",
                1,
                {{3, "too few columns"},
                 {4, "no Tdb value"},
                 {5, "'2024-13-01 00:00' is not a time"},
                 {6, "'' is not a time"},
                 {7, "AH '0.05' is too high"}}},
        BadFile{"quotes",
                "Tdb,RH\n20,50\n2\"0,50\n\"20\"x,50\n21,\"5\n0\"\n22,50\n",
                2,
                {{3, "a quote inside an unquoted field"},
                 {4, "text after a closing quote"},
                 {5, "'5?0' is not a number (RH)"}}},
        BadFile{"long_line",
                "Tdb,RH\n20,50\n" + std::string(5000, '1') + ",50\n21,50\n",
                2,
                {{3, "too long"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingsReader, OnlyTheFirstSkippedRowsAreListedButAllAreCounted) {
    std::string text = "Tdb,RH\n";
    for (int i = 0; i < 100; ++i) text += "x,50\n";
    text += "20,50\n";
    const Result<ReadingsImport> r = Read(text);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().skipped, 100);
    ASSERT_EQ(r.value().firstSkipped.size(), kMaxListedSkips);
    EXPECT_EQ(r.value().firstSkipped.back().line, static_cast<std::int64_t>(kMaxListedSkips) + 1);
}

TEST(ReadingsReader, RefusesFilesItCannotUse) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "empty"},
        {"Sensor 1,Sensor 2\n20,50\n", "Line 1: the header row has no Tdb column"},
        {"Tdb,Pw\n20,1\n", "no RH, Tdp, Twb or AH column"},
        {"Tdb [K],RH\n293,50\n", "unit of column 'Tdb [K]'"},
        {"Tdb,RH\n", "no reading"},
        {"Tdb,RH\n20,150\n", "Line 2, column 2: RH '150' is too high"},
        {std::string(10000, 'T') + "\n20,50\n", "Line 1 is too long"},
        {"LOCATION,X\nDESIGN CONDITIONS\n", "Line 3: the weather file ends inside"},
        {"Tdb,R\"H\n20,50\n",
         "Line 1: the header row cannot be read: a quote inside an unquoted field."},
        {std::string("Tdb,RH\n\0\0,5\n", 13), "Line 2, column 1: '\?\?' is not a number (Tdb)"},
    };
    for (const auto& c : cases) {
        const Result<ReadingsImport> r = Read(c.text);
        EXPECT_FALSE(r.ok()) << c.error;
        EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
    }
}

// Steps here are 1, 61 and 1 minutes. The usual one is a minute, so hoursPerReading is 1/60 even
// though the times keep the 62-minute distance between rows 0 and 2.
TEST(ReadingsReader, LogIntervalIsTheUsualStepBetweenRows) {
    // One-minute readings with an hour's gap: each stands for a minute.
    const Result<ReadingsImport> r = Read(
        "time,tdb,rh\n2024-01-01 00:00,20,50\n2024-01-01 00:01,20,50\n"
        "2024-01-01 01:02,20,50\n2024-01-01 01:03,20,50\n");
    ASSERT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(r.value().readings.hoursPerReading, 1.0 / 60.0);
    EXPECT_EQ(r.value().readings.time[2] - r.value().readings.time[0], 62 * 60);
    const Result<ReadingsImport> untimed = Read("tdb,rh\n20,50\n21,50\n");
    ASSERT_TRUE(untimed.ok());
    // With no time column there is no step, and hoursPerReading stays 0.
    EXPECT_EQ(untimed.value().readings.hoursPerReading, 0.0);
}

// ParseReadingTime gives seconds from the Unix epoch. An offset is subtracted, so 01:00+01:00
// equals 00:00 written with no offset. The bad inputs cover a non-leap 29 February, a one-digit
// month, hour 24, Z after a space-separated time, an hour without minutes, a one-digit offset, the
// compact form and a trailing blank.
TEST(ReadingTime, FormatsAndOffsets) {
    EXPECT_EQ(ParseReadingTime("1970-01-01"), 0);
    EXPECT_EQ(ParseReadingTime("1970-01-02T00:00Z"), 86400);
    EXPECT_EQ(ParseReadingTime("2000-03-01T01:00:00+01:00"), ParseReadingTime("2000-03-01 00:00"));
    EXPECT_EQ(ParseReadingTime("2024-02-29 23:59:59").value() + 1, ParseReadingTime("2024-03-01"));
    for (const char* bad : {"2023-02-29", "2024-1-01", "2024-01-01 24:00", "2024-01-01 12:00Z",
                            "2024-01-01T12", "2024-01-01T12:00+1", "20240101", "2024-01-01 "})
        EXPECT_FALSE(ParseReadingTime(bad)) << bad;
    EXPECT_EQ(FormatReadingTime(*ParseReadingTime("2024-07-15 08:05")), "2024-07-15 08:05");
    // Formatting goes to minutes and also works before the epoch, where the seconds are negative.
    EXPECT_EQ(FormatReadingTime(*ParseReadingTime("1969-12-31 23:00")), "1969-12-31 23:00");
}

// An EnergyPlus weather file: eight header lines, then hourly rows of 35 fields.
std::string WeatherRow(int month, int day, int hour, const char* tdb, const char* tdp,
                       const char* rh, const char* pa) {
    // Fields are year, month, day, hour and minute, then a fixed sixth field, then dry bulb, dew
    // point, RH and pressure, then fixed values up to 35 fields. Hour 1 is read as 00:00 and hour
    // 24 as 23:00, as the weather test checks.
    return "1999," + std::to_string(month) + "," + std::to_string(day) + "," +
           std::to_string(hour) + ",60,?9?9?9?9E0?9?9?9?9?9?9?9?9?9?9?9?9?9?9*9*9?9?9?9," + tdb +
           "," + tdp + "," + rh + "," + pa +
           ",0,0,315,0,0,0,0,0,0,0,250,2.1,0,0,16.1,77777,9,999999999,0,0.1,0,88,0.0,0.0,0.0\n";
}

std::string WeatherHeader() {
    return "LOCATION,Somewhere,XX,XXX,TMY3,123456,52.00,13.00,1.0,50.0\n"
           "DESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\n"
           "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,made in a test\nCOMMENTS 2,\n"
           "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\n";
}

TEST(ReadingsReader, WeatherFileWithMissingValues) {
    const std::string text = WeatherHeader() + WeatherRow(1, 1, 1, "20.0", "10.0", "52", "100000") +
                             WeatherRow(1, 1, 2, "99.9", "10.0", "52", "100000") +  // line 10
                             WeatherRow(1, 1, 3, "21.0", "99.9", "50", "999999") +  // RH instead
                             WeatherRow(1, 1, 4, "22.0", "99.9", "999", "98000") +  // line 12
                             WeatherRow(1, 1, 5, "23.0", "24.0", "50", "98000") +   // line 13
                             WeatherRow(7, 31, 24, "-5.5", "-8.0", "70", "102000") +
                             "1999,1,1,6,60,x,20\n";  // line 15
    const Result<ReadingsImport> r = Read(text);
    ASSERT_TRUE(r.ok()) << r.error();
    const Readings& x = r.value().readings;
    EXPECT_EQ(x.source, ReadingsSource::Weather);
    ASSERT_EQ(x.size(), 3u);
    EXPECT_FLOAT_EQ(x.tdb[1], 21.0f);
    EXPECT_NEAR(x.pw[0], PsyProperty(Pws_T, 10.0f), 1e-6f);
    EXPECT_NEAR(x.pw[1], PwFromRH(21.0f, 50.0f), 1e-6f);
    EXPECT_DOUBLE_EQ(x.hoursPerReading, 1.0);
    // The rows that were read and gave a pressure: 100000 and 102000 Pa.
    ASSERT_TRUE(x.stationPressure);
    EXPECT_FLOAT_EQ(*x.stationPressure, 101.0f);
    ASSERT_EQ(x.time.size(), 3u);
    EXPECT_EQ(FormatReadingTime(x.time[0]), "1999-01-01 00:00");
    EXPECT_EQ(FormatReadingTime(x.time[2]), "1999-07-31 23:00");
    const std::vector<BadRow> expected{{10, "dry bulb is missing"},
                                       {12, "dew point and the RH are missing"},
                                       {13, "dew point '24.0' is too high"},
                                       {15, "too few fields"}};
    ASSERT_EQ(r.value().firstSkipped.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(r.value().firstSkipped[i].line, expected[i].line);
        EXPECT_NE(r.value().firstSkipped[i].reason.find(expected[i].reason), std::string::npos)
            << r.value().firstSkipped[i].reason;
    }
}

// At 80 kPa the humidity ratio is built from pw at that pressure. SetPressure then keeps pw
// exactly and only recomputes ah for the new pressure.
TEST(ReadingsReader, PressureMovesTheHumidityRatioNotTheVapourPressure) {
    Result<ReadingsImport> r = Read("Tdb,RH\n20,50\n", 80.0f);
    ASSERT_TRUE(r.ok());
    Readings& x = r.value().readings;
    EXPECT_NEAR(x.ah[0], PsyProperty(AH_Pw, 80.0f, x.pw[0]), 1e-7f);
    const float pw = x.pw[0];
    x.SetPressure(kPatm);
    EXPECT_EQ(x.pw[0], pw);
    EXPECT_NEAR(x.ah[0], 0.0072621f, 2e-6f);
}

}  // namespace

namespace {

TEST(ReadingsReader, RowsAcrossTheReadBufferAreAllRead) {
    // Some 600 kB, so rows straddle the reader's chunks; every 1000th row is bad.
    std::string text = "Tdb;RH\r\n";
    for (int i = 0; i < 60000; ++i)
        text += i % 1000 == 999 ? "bad;50\r\n"
                                : std::to_string(i % 50) + ".25;" + std::to_string(i % 97) + "\r\n";
    const Result<ReadingsImport> r = Read(text);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().readings.size(), 60000u - 60u);
    EXPECT_EQ(r.value().skipped, 60);
    EXPECT_EQ(r.value().firstSkipped[1].line, 2001);
    EXPECT_FLOAT_EQ(r.value().readings.tdb.back(), 48.25f);  // row 59998
}

}  // namespace

namespace {

// The State sheet's state of a pair: the dry bulb first, then the humidity property.
AirState SheetState(float tdb, Property p, float v, float patm = kPatm) {
    // Pressure and dry bulb are set before the humidity property, the same order as the sheet
    // these readings are compared with.
    AirState s = StartState();
    SetPatm(s, patm);
    SetTdb(s, tdb);
    SetProperty(s, p, v);
    return s;
}

// One reading given as a dry bulb plus one humidity property; the test reads it at two pressures.
struct GivenPair {
    const char* name;
    std::string text;  // one reading
    float tdb;
    Property property;
    float value;
};

class GivenPairs : public testing::TestWithParam<GivenPair> {};

// Tdp 12 in a file is 12 in the statistics, as on the State sheet, not a refit 11.85.
TEST_P(GivenPairs, ReadingIsTheStateSheetsState) {
    const GivenPair& g = GetParam();
    for (const float patm : {kPatm, 80.0f}) {
        Result<ReadingsImport> r = Read(g.text, patm);
        ASSERT_TRUE(r.ok()) << r.error();
        const Readings& x = r.value().readings;
        ASSERT_EQ(x.size(), 1u);
        const AirState s = SheetState(g.tdb, g.property, g.value, patm);
        // With one reading each mean is that reading's value. EXPECT_EQ rather than NEAR demands
        // the reader's state match the sheet's bit for bit.
        const ReadingsSummary sum = Summarise(x, 0.0f);
        const std::pair<ReadingProperty, float> expected[] = {
            {ReadingProperty::Tdb, s.Tdb}, {ReadingProperty::RH, s.RH},
            {ReadingProperty::Twb, s.Twb}, {ReadingProperty::Tdp, s.Tdp},
            {ReadingProperty::AH, s.AH},   {ReadingProperty::H, s.H}};
        for (const auto& [p, v] : expected)
            EXPECT_EQ(sum[p].mean, static_cast<double>(v))
                << ReadingPropertyName(p) << " at " << patm;
        // The value given is shown as given.
        const std::map<Property, ReadingProperty> shown{{Property::RH, ReadingProperty::RH},
                                                        {Property::Tdp, ReadingProperty::Tdp},
                                                        {Property::Twb, ReadingProperty::Twb},
                                                        {Property::AH, ReadingProperty::AH}};
        // The property the file gave must come back unchanged, not refitted from the other values.
        EXPECT_EQ(sum[shown.at(g.property)].mean, static_cast<double>(g.value));
    }
}

// The weather cases carry a pressure field of 0 and still give one reading, made at the pressure
// the test passes.
INSTANTIATE_TEST_SUITE_P(
    Pairs, GivenPairs,
    testing::Values(GivenPair{"dew_point", "Tdb,Tdp\n20,12\n", 20.0f, Property::Tdp, 12.0f},
                    GivenPair{"wet_bulb", "Tdb,Twb\n20,15\n", 20.0f, Property::Twb, 15.0f},
                    GivenPair{"hot_wet_bulb", "Tdb,Twb\n45,38\n", 45.0f, Property::Twb, 38.0f},
                    GivenPair{"rh", "Tdb,RH\n25,85\n", 25.0f, Property::RH, 85.0f},
                    GivenPair{"ah", "Tdb,AH\n25,0.008\n", 25.0f, Property::AH, 0.008f},
                    GivenPair{"weather_dew_point_low",
                              WeatherHeader() + WeatherRow(1, 1, 1, "-20.0", "-24.0", "70", "0"),
                              -20.0f, Property::Tdp, -24.0f},
                    GivenPair{"weather_dew_point_high",
                              WeatherHeader() + WeatherRow(1, 1, 1, "30.0", "23.7", "70", "0"),
                              30.0f, Property::Tdp, 23.7f}),
    [](const auto& info) { return std::string(info.param.name); });

// After a new pressure the given dew point stays 12, and AH is rebuilt from it as the sheet would
// at 80 kPa.
TEST(ReadingsReader, ANewPressureRebuildsEachStateFromTheValueGiven) {
    Result<ReadingsImport> r = Read("Tdb,Tdp\n20,12\n", kPatm);
    ASSERT_TRUE(r.ok());
    Readings& x = r.value().readings;
    x.SetPressure(80.0f);
    EXPECT_EQ(x.tdp[0], 12.0f);
    EXPECT_EQ(x.ah[0], SheetState(20.0f, Property::Tdp, 12.0f, 80.0f).AH);
}

// Weather files round: a dew point up to 0.5 K above the dry bulb is saturated air.
TEST(ReadingsReader, WeatherDewPointJustAboveTheDryBulbIsSaturatedAir) {
    // Up to 0.5 K above the dry bulb is kept as saturated air: RH 100, with Tdp and pw taken at
    // the dry bulb. From 0.6 K the row is skipped. The second row keeps a reading in the file, so
    // a skipped first row is not a refused file.
    const struct {
        const char* tdp;
        bool kept;
    } cases[] = {{"20.1", true}, {"20.3", true}, {"20.5", true}, {"20.6", false}, {"21.0", false}};
    for (const auto& c : cases) {
        const Result<ReadingsImport> r =
            Read(WeatherHeader() + WeatherRow(1, 1, 1, "20.0", c.tdp, "100", "0") +
                 WeatherRow(1, 1, 2, "10.0", "5.0", "70", "0"));
        ASSERT_TRUE(r.ok()) << c.tdp;
        const Readings& x = r.value().readings;
        ASSERT_EQ(x.size(), c.kept ? 2u : 1u) << c.tdp;
        EXPECT_EQ(r.value().skipped, c.kept ? 0 : 1) << c.tdp;
        if (c.kept) {
            EXPECT_EQ(x.rh[0], 100.0f);
            EXPECT_EQ(x.tdp[0], 20.0f);
            EXPECT_EQ(x.pw[0], PsyProperty(Pws_T, 20.0f));
        } else {
            EXPECT_NE(r.value().firstSkipped[0].reason.find("dew point '" + std::string(c.tdp) +
                                                            "' is too high"),
                      std::string::npos);
        }
    }
}

}  // namespace

namespace {

// A Date and a Time column make one time; neither is used alone when both are there.
TEST(ReadingsReader, DateAndTimeColumnsAreReadTogether) {
    // Times may come in either column order. An offset is applied, so 12:00+02:00 shows as 10:00.
    // A Timestamp column wins, and its x and y neighbours are ignored. A Date alone gives
    // midnight. In the last case a combined date, an empty time and hour 25 are each skipped.
    const struct {
        const char* name;
        std::string text;
        std::vector<const char*> times;  // of the readings, as shown
        std::size_t skipped;
    } cases[] = {
        {"date_then_time",
         "Date,Time,Tdb,RH\n2024-03-01,10:00,20,50\n2024-03-01,10:30,20,50\n2024-03-02,00:15:30,20,"
         "50\n",
         {"2024-03-01 10:00", "2024-03-01 10:30", "2024-03-02 00:15"},
         0},
        {"time_then_date",
         "Time;Date;Tdb;RH\n23:59;2024-02-29;20;50\n00:01;2024-03-01;20;50\n",
         {"2024-02-29 23:59", "2024-03-01 00:01"},
         0},
        {"with_offset",
         "date,time,tdb,rh\n2024-03-01,12:00+02:00,20,50\n",
         {"2024-03-01 10:00"},
         0},
        {"timestamp_wins",
         "Date,Time,Timestamp,Tdb,RH\nx,y,2024-03-01 08:00,20,50\n",
         {"2024-03-01 08:00"},
         0},
        {"date_alone",
         "Date,Tdb,RH\n2024-03-01,20,50\n2024-03-02,20,50\n",
         {"2024-03-01 00:00", "2024-03-02 00:00"},
         0},
        {"not_a_date_and_time",
         "Date,Time,Tdb,RH\n2024-03-01 10:00,10:00,20,50\n2024-03-01,,20,50\n2024-03-01,"
         "25:00,20,50\n2024-03-01,10:00,20,50\n",
         {"2024-03-01 10:00"},
         3},
    };
    for (const auto& c : cases) {
        const Result<ReadingsImport> r = Read(c.text);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error();
        const Readings& x = r.value().readings;
        EXPECT_EQ(r.value().skipped, static_cast<std::int64_t>(c.skipped)) << c.name;
        ASSERT_EQ(x.time.size(), c.times.size()) << c.name;
        for (std::size_t i = 0; i < c.times.size(); ++i)
            EXPECT_EQ(FormatReadingTime(x.time[i]), c.times[i]) << c.name << " " << i;
    }
    // The same bad row alone leaves no reading, so the file is refused with the combined
    // date-and-time message.
    const Result<ReadingsImport> bad = Read("Date,Time,Tdb,RH\n2024-03-01 10:00,10:00,20,50\n");
    EXPECT_NE(bad.error().find("'2024-03-01 10:00' and '10:00' are not a date and a time"),
              std::string::npos)
        << bad.error();
}

// A log at minutes m0, m1, ... from the start of 2024 (RH 50, Tdb 20).
std::string LogAt(const std::vector<int>& minutes) {
    // Minutes count from a fixed start, and each becomes a formatted time with Tdb 20 and RH 50.
    const std::int64_t start = *ParseReadingTime("2024-01-01");
    std::string text = "Time,Tdb,RH\n";
    for (const int m : minutes) text += FormatReadingTime(start + m * 60) + ",20,50\n";
    return text;
}

// Both ends are included: Every(0, 600, 10) gives 61 values.
std::vector<int> Every(int from, int to, int step) {
    std::vector<int> v;
    for (int m = from; m <= to; m += step) v.push_back(m);
    return v;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each reading stands for the time to the next; a gap counts as the step before it.
TEST(ReadingsReader, HoursFollowTheStepsAndSkipGapsAndRepeats) {
    // In ten_then_one_minute, steps cover 0 to 1200 minutes and the last reading adds its own
    // 1-minute step, giving 1201. In the outage case the 360-minute gap counts as the 5-minute
    // step before it: 60 + 5 + 60 + 5 = 130. In out_of_order the repeated 10 is skipped; sorted
    // times 0, 10, 20, 30 give 30 plus a last 10-minute step. In first_step_a_gap the gap at the
    // start counts 5 minutes: 5 + 5 + 5 + 5 = 20. In six_hourly, regular 6-hour steps are not
    // gaps: 8 × 6 + 6 = 54.
    const struct {
        const char* name;
        std::vector<int> minutes;
        double hours;
        std::int64_t skipped;
    } cases[] = {
        // 10-minute logging, then 1-minute: both parts in full, the last reading one step
        {"ten_then_one_minute", Join(Every(0, 600, 10), Every(601, 1200, 1)), 1201 / 60.0, 0},
        {"one_then_ten_minutes", Join(Every(0, 10, 1), Every(20, 100, 10)), 101 / 60.0, 0},
        // a 6-hour outage in a 5-minute log adds 5 minutes
        {"outage_in_five_minutes", Join(Every(0, 60, 5), Every(420, 480, 5)), 130 / 60.0, 0},
        // an hourly log stopped 4 hours: over 3 h, so one hour
        {"four_hours_in_hourly", Join(Every(0, 300, 60), Every(540, 720, 60)), 10.0, 0},
        {"six_hourly", Every(0, 48 * 60, 360), 54.0, 0},
        {"first_step_a_gap", {0, 300, 305, 310}, 20 / 60.0, 0},
        {"day_appended_twice", Join(Every(0, 23 * 60, 60), Every(0, 23 * 60, 60)), 24.0, 24},
        {"out_of_order", {30, 0, 10, 20, 10}, 40 / 60.0, 1},
        {"one_time", {0, 0}, 1.0, 1},  // one reading left: counted, not timed
    };
    for (const auto& c : cases) {
        const Result<ReadingsImport> r = Read(LogAt(c.minutes));
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error();
        const Readings& x = r.value().readings;
        // TotalAmount is compared in hours.
        EXPECT_NEAR(x.TotalAmount(), c.hours, 1e-5) << c.name;
        EXPECT_EQ(r.value().skipped, c.skipped) << c.name;
        EXPECT_EQ(x.size(), c.minutes.size() - static_cast<std::size_t>(c.skipped)) << c.name;
        // One reading left is not timed, so its hours vector stays empty though it still counts
        // 1.0 hour.
        EXPECT_EQ(x.hours.size(), x.timed() ? x.size() : 0u) << c.name;
    }
}

TEST(ReadingsReader, RepeatedTimesAreListedInLineOrderWithTheLineTheyRepeat) {
    const Result<ReadingsImport> r = Read(
        "Time,Tdb,RH\n2024-01-01 00:10,20,50\n2024-01-01 00:00,20,50\nbad,20,50\n"
        "2024-01-01 00:10,20,50\n2024-01-01 00:00,20,50\n");
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.value().firstSkipped.size(), 3u);
    const std::pair<std::int64_t, const char*> expected[] = {
        {4, "is not a time"},
        {5, "the time repeats that of line 2"},
        {6, "the time repeats that of line 3"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.value().firstSkipped[i].line, expected[i].first);
        EXPECT_NE(r.value().firstSkipped[i].reason.find(expected[i].second), std::string::npos)
            << r.value().firstSkipped[i].reason;
    }
}

}  // namespace

namespace {

// A first line past its limit is refused at once, and a file that is no text this reader
// takes is refused with its cause.
TEST(ReadingsReader, FilesThatAreNoReadableTextNameTheCause) {
    // Endless inputs show that a first line past its limit or a lone CR is refused without reading
    // on. UTF-16 with a leading mark is named as such, and without one the NUL check fires first.
    // Header errors list the names the header does hold.
    const struct {
        const char* name;
        std::string endless;  // repeated without end, or
        std::string text;     // a whole file
        const char* error;
    } cases[] = {
        {"dev_zero", std::string(1, '\0'), "", "Line 1 holds NUL bytes"},
        {"endless_letters", "a", "", "Line 1 is too long for a header row: it runs past 4096"},
        {"endless_cr_lines", "Tdb,RH\r20,50\r", "", "carriage return alone (CR)"},
        {"cr_only", "", "Tdb,RH\r20,50\r21,50\r", "carriage return alone (CR)"},
        {"utf16_le", "", std::string("\xFF\xFET\0d\0b\0,\0R\0H\0\r\0\n\0", 18), "UTF-16 text"},
        {"utf16_be", "", std::string("\xFE\xFF\0T\0d\0b\0,\0R\0H\0\n", 16), "UTF-16 text"},
        {"utf16_no_mark", "", std::string("T\0d\0b\0,\0R\0H\0\n\0", 14), "NUL bytes"},
        {"unknown_header", "", "Sensor A;Sensor B\n20;50\n",
         "Line 1: the header row has no Tdb column (it names 'Sensor A', 'Sensor B'). The "
         "first line names the columns: Tdb (or Temperature) and one of RH"},
        {"no_header", "", "20,50\n21,50\n", "(the first line holds numbers, not the names"},
        {"no_humidity", "", "Tdb,Pw\n20,1\n",
         "no RH, Tdp, Twb or AH column (it names 'Tdb', 'Pw')"},
        {"unit", "", "Tdb [K],RH\n293,50\n",
         "Line 1: the unit of column 'Tdb [K]' is not one Vaporlyn reads (degree C or degree F)."},
    };
    for (const auto& c : cases) {
        // Endless repeats its text without end. It is declared before the istream using it, and
        // both live until ReadReadings returns.
        const Result<ReadingsImport> r = [&c] {
            if (c.endless.empty()) return Read(c.text);
            Endless buffer(c.endless);
            std::istream in(&buffer);
            return ReadReadings(in, kPatm);
        }();
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error().find(c.error), std::string::npos) << c.name << ": " << r.error();
    }
}

// utc is set by any offset or Z, including one inside a separate Time column. Plain times, or no
// times at all, leave it false.
TEST(ReadingsReader, TimesWithAnOffsetAreMarkedUtc) {
    const struct {
        const char* text;
        bool utc;
    } cases[] = {
        {"Time,Tdb,RH\n2024-01-01 10:00,20,50\n", false},
        {"Time,Tdb,RH\n2024-01-01T10:00+02:00,20,50\n", true},
        {"Time,Tdb,RH\n2024-01-01T10:00Z,20,50\n", true},
        {"Date,Time,Tdb,RH\n2024-01-01,10:00-05:00,20,50\n", true},
        {"Tdb,RH\n20,50\n", false},
    };
    for (const auto& c : cases) {
        const Result<ReadingsImport> r = Read(c.text);
        ASSERT_TRUE(r.ok()) << c.text;
        EXPECT_EQ(r.value().readings.utc, c.utc) << c.text;
    }
}

}  // namespace
