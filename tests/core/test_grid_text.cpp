/*
 * GridAsCsv quotes a cell only when it holds a comma, semicolon, tab, quote, line break or
 * carriage return, or begins or ends with a blank. Inside quotes, quotes are doubled, and every
 * row ends with a line break. GridAsTsv joins cells with tabs, and StateAsText lists the start
 * state's properties one per line with units.
 */
#include <gtest/gtest.h>

#include "core/grid_text.h"
#include "core/state_text.h"

namespace {

struct CsvCase {
    const char* cell;
    const char* csv;
};

TEST(GridText, CsvQuotesOnlyWhereNeeded) {
    const CsvCase cases[] = {
        {"20", "20"},
        {"-10.5", "-10.5"},
        {"N/A", "N/A"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {" lead", "\" lead\""},
        {"Twb Table", "Twb Table"},
        // every separator the readers may find is quoted, and blanks they would drop
        {"a;b", "\"a;b\""},
        {"a\tb", "\"a\tb\""},
        {"trail ", "\"trail \""},
    };
    for (const CsvCase& c : cases)
        EXPECT_EQ(GridAsCsv({{c.cell}}), std::string(c.csv) + "\n") << c.cell;
}

TEST(GridText, RowsAndLineEnds) {
    const TextGrid grid{{"", "20", "21"}, {"50", "13.79", "14.6"}, {"55", "", "N/A"}};
    EXPECT_EQ(GridAsCsv(grid), ",20,21\n50,13.79,14.6\n55,,N/A\n");
    EXPECT_EQ(GridAsTsv(grid), "\t20\t21\n50\t13.79\t14.6\n55\t\tN/A\n");
    // A tab or line break inside a cell becomes a space, so the TSV row keeps its cell count.
    EXPECT_EQ(GridAsTsv({{"a\tb", "c\nd"}}), "a b\tc d\n") << "a cell stays one cell";
    EXPECT_EQ(GridAsCsv({}), "");
}

TEST(StateText, StartStateInTheSheetsOrderAndFormats) {
    EXPECT_EQ(StateAsText(StartState()),
              "Tdb 20 degree C\n"
              "RH 50 %\n"
              "Twb 13.79 degree C\n"
              "Tdp 9.15 degree C\n"
              "AH 0.0073 kg/kg DA\n"
              "H 38.545 kJ/kg DA\n"
              "SV 0.8402 m3/kg DA\n"
              "Hfg 2452.6 kJ/kg\n"
              "DOS 49.42 %\n"
              "Pws 2.339 kPa\n"
              "Pw 1.169 kPa\n"
              "Patm 101.325 kPa\n");
}

}  // namespace
