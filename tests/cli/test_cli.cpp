/*
 * Runs the built command-line program through the shell and checks its exit status, standard
 * output and standard error for the state, batch and table commands, in SI and inch-pound units,
 * and for outputs that cannot be written. RunCli writes the input to a temporary file, redirects
 * the program's streams to files and reads them back, and the CommandLines cases check that
 * expected texts appear in them. Other tests compare the program, or its batch functions called
 * directly, with ListTable, SolveTwoProperties, FormatStateColumn, ReadReadings and StateText. The
 * statuses checked are 0 done, 1 usage, 2 refused input, 3 a batch with bad rows and 4 an output
 * that failed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/commands.h"
#include "core/column_texts.h"
#include "core/csv_reader.h"
#include "core/number_parse.h"
#include "core/property_info.h"
#include "core/psy_tables.h"
#include "core/readings_reader.h"

namespace {

// status is -1 when the program did not exit normally.
struct CliRun {
    int status;
    std::string out, err;
};

// If the file cannot be opened nothing is copied and the result is empty, which is why out stays
// empty when the output went elsewhere.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the built program with `args`, `input` on its standard input, its standard output
// to a file read back, or to `outputTo` (then out stays empty).
CliRun RunCli(const std::string& args, const std::string& input = "",
              const std::string& outputTo = "") {
    // ctest runs test processes side by side: each keeps its own files
    const std::string dir = ::testing::TempDir() + "vaporlyn_cli_" + std::to_string(getpid()) + "_";
    const std::string in = dir + "in", out = dir + "out", err = dir + "err";
    // The temporary stream closes at the end of the statement, so the input is on disk before the
    // program reads it.
    std::ofstream(in, std::ios::binary) << input;
    // The shell does the redirection, and args is left unquoted so the shell splits it into words
    // as a typed command line would be.
    const std::string command = std::string(VAPORLYN_CLI) + " " + args + " <" + in + " >" +
                                (outputTo.empty() ? out : outputTo) + " 2>" + err;
    // system returns a wait status, which WIFEXITED and WEXITSTATUS decode.
    const int raw = std::system(command.c_str());
    CliRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
    // The out file is removed too; when outputTo was given it was never created and the remove
    // does nothing.
    for (const std::string& f : {in, out, err}) std::remove(f.c_str());
    return r;
}

// Reads with the program's own CsvReader; any record error fails the calling test, but the row is
// still kept.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::istringstream in(text);
    CsvReader reader(in);
    CsvRecord r;
    std::vector<std::vector<std::string>> rows;
    while (reader.Next(r)) {
        EXPECT_EQ(r.error, "");
        std::vector<std::string> row;
        for (std::size_t i = 0; i < r.size(); ++i) row.emplace_back(r.field(i));
        rows.push_back(row);
    }
    return rows;
}

// The whole state text at 20 degC and 50 % RH at 101.325 kPa: each name is padded to six
// characters and each value to ten, followed by the unit.
constexpr const char* kStartState =
    "Patm  101.325   kPa\n"
    "Tdb   20        degree C\n"
    "RH    50        %\n"
    "Twb   13.79     degree C\n"
    "Tdp   9.15      degree C\n"
    "AH    0.0073    kg/kg DA\n"
    "H     38.545    kJ/kg DA\n"
    "SV    0.8402    m3/kg DA\n"
    "Hfg   2452.6    kJ/kg\n"
    "DOS   49.42     %\n"
    "Pws   2.339     kPa\n"
    "Pw    1.169     kPa\n";

struct CommandCase {
    const char* args;
    const char* input;
    int status;
    const char* out;  // a part of standard output ("" checks nothing)
    const char* err;  // a part of standard error
};

// Names the case by its command line in test listings, not by its bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.args;
}

// Each CommandCase is one run of the program, checked by PrintAndExitAsExpected.
class CommandLines : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLines, PrintAndExitAsExpected) {
    const CommandCase& c = GetParam();
    const CliRun r = RunCli(c.args, c.input);
    EXPECT_EQ(r.status, c.status) << r.err;
    // An empty expected text is found at position 0 of any output, so such a case checks only the
    // status and the other stream.
    EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
}

const std::string kLongField(10000, '7');
// In the first row the long field is a note carried through to the output; in the second it fills
// the tdb column and makes the row bad, giving status 3 and "2 rows, 1 bad".
const std::string kLongRows =
    "n,tdb,rh,note\n1,20,50," + kLongField + "\n2," + kLongField + ",50,x\n";

// State cases: options in either order or written with =, a wrongly cased option refused as usage
// with status 1, states the solver refuses with status 2 and messages that repeat the values as
// typed, and the elevation range accepted at both of its stated bounds and refused one metre past
// them.
INSTANTIATE_TEST_SUITE_P(
    State, CommandLines,
    ::testing::Values(
        CommandCase{"state --tdb 20 --rh 50", "", 0, kStartState, ""},
        CommandCase{"state --rh 50 --tdb 20", "", 0, kStartState, ""},
        CommandCase{"state --TDB 20 --rh 50", "", 1, "", "vaporlyn-cli: The following argument"},
        CommandCase{"state --twb 13.79 --rh 50", "", 0, "Tdb   20        degree C", ""},
        CommandCase{"state --tdb -5 --rh 50 --elevation 1600", "", 0,
                    "Patm  83.523    kPa\n"
                    "Tdb   -5 ",
                    ""},
        CommandCase{"state --tdb=-5 --rh 50 --patm 90", "", 0, "Tdb   -5 ", ""},
        CommandCase{"state --tdb 20 --rh 50 --json", "", 0,
                    "\"DOS\": {\n    \"value\": 0.49416208,\n    \"text\": \"49.42\",", ""},
        CommandCase{"state --tdp 10 --ah 0.007", "", 2, "",
                    "Tdp and AH do not define a state: give one of them and another property."},
        CommandCase{"state --twb 65 --rh 10", "", 2, "",
                    "No air with Twb 65 and RH 10 lies between -40 and 70 degC."},
        CommandCase{"state --tdb 80 --rh 50", "", 2, "",
                    "No air with Tdb 80 and RH 50 lies between -40 and 70 degC. Tdb 80 is above 70 "
                    "degree C."},
        CommandCase{"state --rh 8.96 --ah 0.001230992", "", 0, "Tdb   19.26 ", ""},
        CommandCase{"table twb --columns 24:24:1 --rows 70:70:1 --elevation 1500", "", 0,
                    "70,19.77\n", ""},
        CommandCase{"state --tdb 35 --rh 20 --patm 70", "", 0, "Twb   16.93 ", ""},
        CommandCase{"state --twb -37.4 --pw 0.017", "", 2, "",
                    "at Tdb -37.4 and -34.94 degC: give another pair of properties."},
        CommandCase{"state --rh 50 --dos 49.99", "", 2, "", "Two states of air with RH 50"},
        CommandCase{"state --tdb abc --rh 50", "", 2, "",
                    "--tdb: 'abc' is not a valid floating point value"},
        CommandCase{"state --tdb 20 --rh 1e39", "", 2, "", "--rh: '1e39' is not a valid"},
        CommandCase{"state --tdb 20 --rh 50 --patm 20", "", 2, "", "Patm is too low"},
        CommandCase{"state --tdb 20 --rh 50 --elevation 99999", "", 2, "",
                    "--elevation: the elevation lies outside -64336 to 8905 m"},
        // the limits the message states are accepted
        CommandCase{"state --tdb 20 --rh 50 --elevation 8905", "", 0, "Patm  31.201 ", ""},
        CommandCase{"state --tdb 20 --rh 50 --elevation 8906", "", 2, "", "-64336 to 8905 m"},
        CommandCase{"state --tdb 20 --rh 50 --elevation -64336", "", 0, "Patm  9999.668 ", ""},
        CommandCase{"state --tdb 20 --rh 50 --elevation -64337", "", 2, "", "-64336 to 8905 m"},
        // the JSON value is the stored float's shortest text, not the double's
        CommandCase{"state --tdb 20 --rh 50 --json", "", 0,
                    "\"Twb\": {\n    \"value\": 13.786829,\n    \"text\": \"13.79\",", ""},
        CommandCase{"state --tdb 20 --ah 0.0002 --json", "", 0,
                    "\"AH\": {\n    \"value\": 0.0002,\n", ""},
        // values named as typed
        CommandCase{"state --twb 65 --ah 0.0002", "", 2, "",
                    "No air with Twb 65 and AH 0.0002 lies"},
        CommandCase{"state --twb 65.0 --rh +10", "", 2, "", "No air with Twb 65.0 and RH +10 lies"},
        CommandCase{"--version", "", 0, "vaporlyn-cli 1.0\n", ""},
        CommandCase{"state --tdb 20", "", 1, "", "give exactly two of"},
        CommandCase{"state --tdb 20 --rh 50 --twb 10", "", 1, "", "give exactly two of"},
        CommandCase{"state --tdb 20 --rh 50 --patm 90 --elevation 100", "", 1, "", "excludes"},
        CommandCase{"state --help", "", 0, "--dos", ""}, CommandCase{"", "", 1, "", ""},
        CommandCase{"--help", "", 0, "Exit status: 0 done, 1 usage", ""},
        CommandCase{"frobnicate", "", 1, "", "vaporlyn-cli: "}));

// Batch cases: header names match in any case, and fields may be quoted; a doubled quote in a
// quoted field reads as one, so 5""0 is refused and written back quoted. A bad row keeps its input
// fields, leaves its eleven property cells empty, puts the reason last and sets status 3; a header
// problem or an empty input refuses everything with status 2.
INSTANTIATE_TEST_SUITE_P(
    Batch, CommandLines,
    ::testing::Values(
        CommandCase{"batch --columns tdb,rh", "tdb,rh\n20,50\n", 0,
                    "tdb,rh,Tdb,RH,Twb,Tdp,AH,H,SV,Hfg,DOS,Pws,Pw,error\n"
                    "20,50,20,50,13.79,9.15,0.0073,38.545,0.8402,2452.6,49.42,2.339,1.169,\n",
                    "1 rows, 0 bad"},
        CommandCase{"batch --columns TDB,Rh -", "when,Tdb,RH\r\n1,20,50\r\n", 0,
                    "when,Tdb,RH,Tdb,RH,", ""},
        CommandCase{"batch --columns tdb,rh", "\xEF\xBB\xBFtdb,rh\n20,50\n", 0, "tdb,rh,Tdb,RH,Twb",
                    ""},
        CommandCase{"batch --columns tdb,rh", "\"tdb\",\"rh\"\n\"20\",\"5\"\"0\"\n", 3,
                    "20,\"5\"\"0\",,,,,,,,,,,,\"rh: '5\"\"0' is not a valid floating point "
                    "value\"\n",
                    "1 rows, 1 bad"},
        CommandCase{"batch --columns tdb,rh", "tdb,rh,site\n20,50,\"a,b\"\n", 0,
                    "20,50,\"a,b\",20,50,", ""},
        CommandCase{"batch --columns tdb,rh", "tdb,rh\nabc,50\n,50\n20\n20,50,1\n", 3,
                    "abc,50,,,,,,,,,,,,tdb: 'abc' is not a valid floating point value\n"
                    ",50,,,,,,,,,,,,tdb is empty\n"
                    "20,,,,,,,,,,,,,rh is empty\n"
                    "20,50,,,,,,,,,,,,the row has 3 fields where the header has 2\n",
                    "4 rows, 4 bad"},
        CommandCase{"batch --columns twb,rh", "twb,rh\n65,10\n", 3,
                    "65,10,,,,,,,,,,,,\"No air with Twb 65 and RH 10 lies between -40 and 70 degC. "
                    "With RH 10, Twb lies from -44.61 to 34.58 degree C.\"",
                    "1 rows, 1 bad"},
        CommandCase{"batch --columns tdb,rh", kLongRows.c_str(), 3, kLongField.c_str(),
                    "2 rows, 1 bad"},
        CommandCase{"batch --columns tdb,rh", "tdb,humidity\n20,50\n", 2, "",
                    "the header has no column rh"},
        // the readings import's log format
        CommandCase{"batch --columns tdb,rh", "Time;Tdb [C];RH [%]\n12:00;20;50\n", 0,
                    "Time,Tdb [C],RH [%],Tdb,RH,Twb,Tdp,AH,H,SV,Hfg,DOS,Pws,Pw,error\n"
                    "12:00,20,50,20,50,13.79,",
                    "1 rows, 0 bad"},
        CommandCase{"batch --columns tdb,ah", "Tdb,AH [g/kg]\n20,7\n", 2, "",
                    "the unit of column 'AH [g/kg]' is not one vaporlyn-cli reads (kg/kg DA)"},
        CommandCase{"batch --columns tdb,pw", "Tdb (C),Pw (kPa)\n20,1\n", 0, "", "1 rows, 0 bad"},
        CommandCase{"batch --columns tdb,rh", "", 2, "", "the input is empty"},
        CommandCase{"batch --columns tdp,ah", "tdp,ah\n1,2\n", 2, "", "Tdp and AH do not"},
        CommandCase{"batch --columns tdb", "tdb\n", 1, "", "two header names"},
        CommandCase{"batch --columns tdb,hfg", "tdb\n", 1, "", "'hfg' is none of"},
        CommandCase{"batch --columns tdb,rh /nonexistent/file.csv", "", 2, "", "cannot open"},
        CommandCase{"batch --help", "", 0, "standard input when it is - or not given", ""},
        // blank lines are no rows, wherever they are
        CommandCase{"batch --columns tdb,rh", "tdb,rh\n20,50\n\n", 0, "", "1 rows, 0 bad"},
        CommandCase{"batch --columns tdb,rh", "\r\ntdb,rh\r\n\r\n20,50\r\n \r\n\r\n", 0,
                    "tdb,rh,Tdb,RH,Twb,Tdp,AH,H,SV,Hfg,DOS,Pws,Pw,error\n20,50,20,",
                    "1 rows, 0 bad"},
        CommandCase{"batch --columns tdb,rh", "tdb,rh\n\n", 0, "", "0 rows, 0 bad"},
        CommandCase{"batch --columns tdb,rh", "tdb;rh\n;\n 20 ; 50 \n", 0,
                    "tdb,rh,Tdb,RH,Twb,Tdp,AH,H,SV,Hfg,DOS,Pws,Pw,error\n20,50,20,50,",
                    "1 rows, 0 bad"},
        CommandCase{"batch --columns twb,ah", "twb,ah\n65.0,0.0002\n", 3,
                    "No air with Twb 65.0 and AH 0.0002 lies", "1 rows, 1 bad"}));

// Table cases: ranges are low:high:interval with whole numbers and an interval of 1 to 10. In the
// rh table, a cell shows 100 where row and column values are equal and N/A where the row value is
// above the column value. The pressure used is reported on standard error.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLines,
    ::testing::Values(
        CommandCase{"table twb", "", 0, ",20,21,22,23,24,25,26,27,28,29,30,31", ""},
        CommandCase{"table vpd --columns -40:70:1 --rows 0:100:1", "", 0, "\n100,0,0,0,", ""},
        CommandCase{"table rh --columns 20:21:1 --rows 20:22:1", "", 0,
                    ",20,21\n20,100,90.43\n21,N/A,100\n22,N/A,N/A\n", ""},
        CommandCase{"table wbd --columns 80:81:1 --rows 50:50:1", "", 0, ",80,81\n",
                    "Tdb is too high. Please reinput!!"},
        CommandCase{"table twb --columns 40:20:1", "", 2, "",
                    "Lower Limit of Tdb is greater than Upper Limit. Please reinput!!"},
        CommandCase{"table rh --rows 40:20:1", "", 2, "",
                    "Lower Limit of Twb is greater than Upper Limit. Please reinput!!"},
        CommandCase{"table twb --columns 0:100000:1", "", 2, "", "Table is too large"},
        CommandCase{"table twb --columns 20.5:40:1", "", 2, "", "'20.5' is not a valid integer"},
        CommandCase{"table twb --columns 20:40:11", "", 2, "", "interval runs from 1 to 10"},
        CommandCase{"table twb --columns 20:40", "", 2, "", "is not low:high:interval"},
        CommandCase{"table dew", "", 1, "", "vaporlyn-cli: "},
        CommandCase{"table twb", "", 0, "", "vaporlyn-cli: Patm 101.325 kPa\n"},
        CommandCase{"table twb --elevation 1600", "", 0, "", "vaporlyn-cli: Patm 83.523 kPa\n"},
        CommandCase{"table --help", "", 0, "twb, wbd, rh or vpd", ""}));

// Every cell of a table is the window's: the listing the tables window fills its grid from.
TEST(CliTable, CellsAreTheListing) {
    // Columns -10:60:7 and rows -12:58:3, the same numbers passed to ListTable below.
    const CliRun r = RunCli("table rh --columns -10:60:7 --rows -12:58:3");
    ASSERT_EQ(r.status, 0) << r.err;
    const TableListing l = ListTable({TableKind::RH, -10, 60, -12, 58, 7, 3});
    ASSERT_EQ(l.outcome, Outcome::Accepted);
    const auto rows = ParseCsv(r.out);
    // The listing's row and column counts must equal the parsed CSV's exactly, header row and
    // column included.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(l.table.rows));
    for (int j = 0; j < l.table.rows; ++j) {
        ASSERT_EQ(rows[static_cast<std::size_t>(j)].size(),
                  static_cast<std::size_t>(l.table.columns));
        for (int i = 0; i < l.table.columns; ++i) {
            // at takes the column first, then the row.
            EXPECT_EQ(rows[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)],
                      l.table.at(i, j));
        }
    }
}

// Property cells of the state command's text, in order.
std::vector<std::string> StateCells(const std::string& text) {
    std::vector<std::string> cells;
    std::istringstream in(text);
    std::string name, value, unit;
    std::getline(in, unit);  // Patm
    // Reads the name and value words, then drops the rest of the line, the unit, which may contain
    // a blank as in kg/kg DA.
    while (in >> name >> value) {
        cells.push_back(value);
        std::getline(in, unit);
    }
    return cells;
}

// Each row of a batch is what the state command prints for its two values, refusals included.
TEST(CliBatch, RowsAreTheStateCommand) {
    // Every value pair is tried with every property pair, so each pair meets solved and refused
    // rows; "x" fails to parse.
    const char* pairs[][2] = {{"twb", "rh"}, {"h", "tdp"}, {"dos", "sv"}, {"pw", "tdb"}};
    const char* values[][2] = {{"13.79", "50"}, {"25", "10"}, {"65", "10"},  {"-10", "80"},
                               {"30", "95"},    {"50", "9"},  {"0.85", "2"}, {"1.2", "-20"},
                               {"x", "1"},      {"3.5", "45"}};
    for (const auto& pair : pairs) {
        std::string input = std::string(pair[0]) + "," + pair[1] + "\n";
        for (const auto& v : values) input += std::string(v[0]) + "," + v[1] + "\n";
        const CliRun batch =
            RunCli(std::string("batch --jobs 3 --columns ") + pair[0] + "," + pair[1], input);
        const auto rows = ParseCsv(batch.out);
        ASSERT_EQ(rows.size(), std::size(values) + 1);
        for (std::size_t k = 0; k < std::size(values); ++k) {
            const std::vector<std::string>& row = rows[k + 1];
            // Two input fields, eleven property cells at 2 to 12, and the error at 13.
            ASSERT_EQ(row.size(), 14u);
            SCOPED_TRACE(std::string(pair[0]) + " " + values[k][0] + ", " + pair[1] + " " +
                         values[k][1]);
            // One separate state run per row, given the same two values.
            const CliRun state = RunCli(std::string("state --") + pair[0] + " " + values[k][0] +
                                        " --" + pair[1] + " " + values[k][1]);
            if (state.status == 0) {
                EXPECT_EQ(row[13], "");
                EXPECT_EQ(StateCells(state.out),
                          std::vector<std::string>(row.begin() + 2, row.begin() + 13));
            } else {
                EXPECT_EQ(state.status, 2);
                EXPECT_NE(row[13], "");
                // The batch reason starts with the column name and a colon and the state message
                // with the option, so only the text after the first colon is looked for: "twb: 'x'
                // is..." is matched as " 'x' is...". With no colon, find returns npos, npos + 1
                // wraps to 0, and the whole reason is used.
                EXPECT_NE(state.err.find(row[13].substr(row[13].find(':') + 1)), std::string::npos)
                    << state.err << " / " << row[13];
                for (std::size_t i = 2; i < 13; ++i) EXPECT_EQ(row[i], "");
            }
        }
    }
}

// Many rows over several threads come out in their input order, none lost.
TEST(CliBatch, ManyRowsStayInOrder) {
    std::string input = "n,tdb,rh\n";
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        // Tdb cycles through -40 to 70 and RH through 0 to 100. Every 997th row from 0 gets "bad":
        // 0, 997, ..., 19940, which is 21 rows.
        input += std::to_string(i) + "," + std::to_string(-40 + i % 111) + "," +
                 (i % 997 == 0 ? "bad" : std::to_string(i % 101)) + "\n";
    }
    const CliRun r = RunCli("batch --jobs 4 --columns tdb,rh", input);
    // Status 3 because some rows are bad.
    EXPECT_EQ(r.status, 3);
    const auto rows = ParseCsv(r.out);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(rows[static_cast<std::size_t>(i) + 1][0], std::to_string(i));
    EXPECT_NE(r.err.find("20000 rows, 21 bad"), std::string::npos) << r.err;
}

// The batch's own solving and formatting give the states and texts of SolveTwoProperties and
// the State sheet's column, bit for bit, refusals included.
TEST(CliBatch, RowSolverAndCellsAreTheSolverAndTheSheet) {
    const Property pairs[][2] = {{Property::Tdb, Property::RH},
                                 {Property::Twb, Property::Tdb},
                                 {Property::Tdb, Property::H},
                                 {Property::Tdp, Property::RH}};
    for (const float patm : {101.325f, 70.0f}) {
        for (const auto& pair : pairs) {
            BatchOptions o;
            o.a = pair[0];
            o.b = pair[1];
            o.patm = patm;
            const RowSolver solver(o);
            // va runs past -40 and 70 and vb past 0 and 100, so refusals are compared as well as
            // solved states.
            for (float va = -45.0f; va < 75.0f; va += 3.7f) {
                for (float vb = -5.0f; vb < 110.0f; vb += 9.3f) {
                    const TwoPropertyOutcome mine = solver.Solve(va, vb);
                    const TwoPropertyOutcome theirs = SolveTwoProperties(patm, o.a, va, o.b, vb);
                    SCOPED_TRACE(std::to_string(va) + " " + std::to_string(vb));
                    ASSERT_EQ(mine.kind, theirs.kind);
                    EXPECT_EQ(mine.message, theirs.message);
                    for (const auto member : kStateMembers) {
                        // Bit patterns are compared, so a difference in the last bit is caught,
                        // NaN matches NaN and +0 differs from -0, none of which == would give.
                        EXPECT_EQ(std::bit_cast<std::uint32_t>(mine.state.*member),
                                  std::bit_cast<std::uint32_t>(theirs.state.*member));
                    }
                    if (mine.kind != TwoPropertyOutcome::Kind::Solved) continue;
                    std::string cells, column;
                    AppendStateCells(cells, mine.state);
                    for (const std::string& text : FormatStateColumn(theirs.state)) {
                        // Each text is followed by a comma, the form that AppendStateCells must
                        // match.
                        column += text + ",";
                    }
                    EXPECT_EQ(cells, column);
                }
            }
        }
    }
}

// Rows of 500 bytes over 16 threads, in chunks bounded by bytes, come out as from one thread.
TEST(CliBatch, WideRowsOnManyThreadsAreAsOnOne) {
    std::string input = "n,note,tdb,rh\n";
    for (int i = 0; i < 30000; ++i) {
        // The note is 480 copies of a letter that changes from row to row, so each row is about
        // 500 bytes and a swapped or cut row changes the text.
        input += std::to_string(i) + "," + std::string(480, static_cast<char>('a' + i % 26)) + "," +
                 std::to_string(-40 + i % 111) + "," +
                 (i % 997 == 0 ? "bad" : std::to_string(i % 101)) + "\n";
    }
    std::string outputs[2];
    const unsigned jobs[2] = {1, 16};
    for (int k = 0; k < 2; ++k) {
        std::istringstream in(input);
        std::ostringstream out;
        // In order: the two column names, the two properties, the pressure, then the thread count.
        BatchOptions o{"tdb", "rh", Property::Tdb, Property::RH, 101.325f, jobs[k]};
        const BatchSummary s = RunBatch(in, out, o);
        EXPECT_EQ(s.rows, 30000u);
        // i % 997 == 0 holds for 0 to 29910 below 30000, which is 31 rows.
        EXPECT_EQ(s.bad, 31u);
        outputs[k] = out.str();
    }
    EXPECT_EQ(outputs[0].size(), outputs[1].size());
    // Comparing with == reports only that the outputs differ and does not print them; the size
    // check above reports the two lengths.
    EXPECT_TRUE(outputs[0] == outputs[1]);
}

// An output that cannot be written (a full disk) is an error, whatever the command.
TEST(CliOutput, AFullOutputFailsWithTheReason) {
    // Enough rows to give the threaded batch a large output to write.
    std::string many = "tdb,rh\n";
    for (int i = 0; i < 20000; ++i) many += "20,50\n";
    struct Case {
        const char* args;
        std::string input;
    };
    const Case cases[] = {
        {"state --tdb 20 --rh 50", ""},
        {"state --tdb 20 --rh 50 --json", ""},
        {"batch --columns tdb,rh", "tdb,rh\n20,50\n"},
        {"batch --jobs 3 --columns tdb,rh", many},
        {"table twb", ""},
        {"--help", ""},
        {"--version", ""},
    };
    for (const Case& c : cases) {
        // /dev/full can be opened, but each write to it fails with ENOSPC, whose text the program
        // must report.
        const CliRun r = RunCli(c.args, c.input, "/dev/full");
        EXPECT_EQ(r.status, 4) << c.args;
        EXPECT_NE(r.err.find("vaporlyn-cli: cannot write the output: No space left on device\n"),
                  std::string::npos)
            << c.args << ": " << r.err;
        // The batch summary, which contains "bad", must not be printed once the output has failed.
        EXPECT_EQ(r.err.find("bad"), std::string::npos) << c.args << ": " << r.err;
    }
}

// Past a file-size limit the output fails with its reason, not with the signal.
TEST(CliOutput, AFileSizeLimitIsTold) {
    const std::string dir = ::testing::TempDir() + "vaporlyn_cli_limit_" + std::to_string(getpid());
    const std::string in = dir + "_in", out = dir + "_out", err = dir + "_err";
    {
        std::ofstream input(in, std::ios::binary);
        input << "tdb,rh\n";
        for (int i = 0; i < 2000; ++i) input << "20,50\n";
        ASSERT_TRUE(input.flush().good()) << in;
    }
    // The shell's ulimit -f also limits the program it starts; 2000 solved rows are far more than
    // 8 blocks. Going past the limit by default ends the process with SIGXFSZ, and WIFEXITED below
    // checks that this did not happen.
    const std::string command = "ulimit -f 8; " + std::string(VAPORLYN_CLI) +
                                " batch --columns tdb,rh " + in + " >" + out + " 2>" + err;
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw)) << "ended by a signal";
    // Status 4, the same as for a full disk.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 4);
    EXPECT_NE(Slurp(err).find("vaporlyn-cli: cannot write the output: File too large\n"),
              std::string::npos)
        << Slurp(err);
    for (const std::string& f : {in, out, err}) std::remove(f.c_str());
}

// A value of ten characters or more keeps a blank before its unit.
TEST(CliState, LongValuesStayApartFromTheirUnits) {
    AirState s = StartState();
    // The value "16461.9824" is ten characters long and fills its whole field.
    s.AH = 16461.9824f;
    const std::string text = StateText(s);
    EXPECT_NE(text.find("\nAH    16461.9824 kg/kg DA\n"), std::string::npos) << text;
}

// The command line and the readings import read one dialect: the same header and rows give the
// same two columns in both, or are refused by both.
TEST(CliBatch, ReadsTheColumnsTheReadingsImportReads) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::pair<float, float>> rows;  // Tdb and RH read, none: refused
    } cases[] = {
        {"readme_log",
         "Time;Tdb [C];RH [%]\n2024-03-01 12:00;20;50\n2024-03-01 12:01;21;55\n",
         {{20, 50}, {21, 55}}},
        {"any_case_blanks_units", "site, TDB , Rh (%) ,Tdp\nA,21.5,40,3\n", {{21.5f, 40}}},
        {"tab", "n\tTdb\tRH\n1\t22\t55\n", {{22, 55}}},
        {"blanks_around_values", "Tdb , RH\n 20.5 , 50 \n", {{20.5f, 50}}},
        {"bom_crlf_quotes", "\xEF\xBB\xBF\"Tdb (C)\",\"RH\"\r\n\"23\",\"60\"\r\n", {{23, 60}}},
        {"underscore_unit", "Tdp;Tdb_ [degC];RH\n1;24;45\n", {{24, 45}}},
        {"quoted_separators", "\"a,b\";Tdb;RH\n\"x;y\";25;35\n", {{25, 35}}},
        {"blank_lines", "Tdb,RH\n\n26,30\n , \n27,31\n", {{26, 30}, {27, 31}}},
        {"no_tdb", "Sensor;RH\n20;50\n", {}},
        {"fahrenheit", "Tdb [F],RH\n68,50\n", {{20, 50}}},
        {"kelvin", "Tdb [K],RH\n293,50\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two streams over the same text, because each reader consumes the one it is given.
        std::istringstream batchIn(c.text), readingsIn(c.text);
        std::ostringstream out;
        BatchOptions o;
        // Only the column names are set; the other BatchOptions fields keep their defaults.
        o.columnA = "tdb";
        o.columnB = "rh";
        const BatchSummary batch = RunBatch(batchIn, out, o);
        const Result<ReadingsImport> readings = ReadReadings(readingsIn, 101.325f);
        if (c.rows.empty()) {
            EXPECT_NE(batch.error, "");
            EXPECT_FALSE(readings.ok());
            continue;
        }
        ASSERT_EQ(batch.error, "");
        ASSERT_TRUE(readings.ok()) << readings.error();
        const Readings& r = readings.value().readings;
        const auto rows = ParseCsv(out.str());
        ASSERT_EQ(rows.size(), c.rows.size() + 1);
        ASSERT_EQ(r.size(), c.rows.size());
        // Each output row ends in eleven property cells and the error cell, so Tdb is 12 from the
        // end: index 3 for readme_log's three input columns.
        const std::size_t tdb = rows[0].size() - 12;  // the first property column
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const std::vector<std::string>& row = rows[i + 1];
            EXPECT_EQ(row.back(), "") << i;
            // The values come back in degC and %, so the Fahrenheit case's 68 reads as 20 in both
            // readers.
            EXPECT_EQ(ParseFloat(row[tdb]), c.rows[i].first) << i;
            EXPECT_EQ(ParseFloat(row[tdb + 1]), c.rows[i].second) << i;
            EXPECT_EQ(r.tdb[i], c.rows[i].first) << i;
            EXPECT_EQ(r.rh[i], c.rows[i].second) << i;
        }
    }
}

// --units ip: the values given and shown in inch-pound units, the state computed in SI.
INSTANTIATE_TEST_SUITE_P(
    Units, CommandLines,
    ::testing::Values(
        CommandCase{"state --units ip --tdb 75 --rh 50", "", 0, "Tdb   75        degree F\n", ""},
        CommandCase{"state --units IP --tdb 75 --rh 50", "", 0, "Patm  14.696    psi\n", ""},
        CommandCase{"state --units ip --tdb 75 --rh 50 --json", "", 0, "\"unit\": \"Btu/lb DA\"",
                    ""},
        CommandCase{"state --units si --tdb 20 --rh 50", "", 0, kStartState, ""},
        CommandCase{"state --units xx --tdb 20 --rh 50", "", 1, "",
                    "vaporlyn-cli: --units: 'xx' is neither si nor ip"},
        CommandCase{"state --units --tdb 20 --rh 50", "", 1, "", "vaporlyn-cli: "},
        CommandCase{"state --units ip --tdb 158.1 --rh 50", "", 2, "", "Tdb"},
        CommandCase{"state --units ip --tdb 75 --rh 50 --elevation 5000", "", 0, "Patm  12.228 ",
                    ""},
        CommandCase{"state --units ip --tdb 75 --rh 50 --elevation 99999", "", 2, "",
                    "-211078 to 29217 ft"},
        CommandCase{"state --help", "", 0, "--units", ""},
        CommandCase{"batch --units xx --columns tdb,rh", "tdb,rh\n20,50\n", 1, "",
                    "--units: 'xx' is neither si nor ip"},
        CommandCase{"batch --units ip --columns tdb,rh", "tdb,rh\n75,50\n", 0,
                    "tdb,rh,Tdb [F],RH [%],Twb [F],Tdp [F],AH [gr/lb],H [Btu/lb],SV [ft3/lb],"
                    "Hfg [Btu/lb],DOS [%],Pws [psi],Pw [psi],error\n75,50,75,50,",
                    "1 rows, 0 bad"},
        // a header's unit decides its column, whatever --units says
        CommandCase{
            "batch --columns tdb,rh", "Tdb [F],RH [%]\n68,50\n", 0,
            "Tdb [F],RH [%],Tdb,RH,Twb,Tdp,AH,H,SV,Hfg,DOS,Pws,Pw,error\n68,50,20,50,13.79,",
            "1 rows, 0 bad"},
        CommandCase{"batch --units ip --columns tdb,rh", "Tdb [C],RH\n20,50\n", 0, "20,50,68,50,",
                    "1 rows, 0 bad"},
        CommandCase{"batch --columns tdb,ah",
                    "Tdb [\xC2\xB0"
                    "F],AH [gr/lb]\n68,51.3\n",
                    0, "68,51.3,20,", "1 rows, 0 bad"},
        // 68 F, 50 %: the wet bulb of 20 C, 50 % in F
        CommandCase{"table twb --units ip --columns 68:68:1 --rows 50:50:1", "", 0,
                    ",68\n50,56.82\n", "Patm 14.696 psi"},
        CommandCase{"table twb --units ip --columns 159:159:1 --rows 50:50:1", "", 0, "",
                    "Tdb is too high"},
        CommandCase{"table twb --units xx", "", 1, "", "--units: 'xx' is neither si nor ip"}));

// A state given in IP is the state of its SI values: the same digits whichever way it came.
TEST(CliUnits, AnIpStateIsTheStateOfItsSiValues) {
    const struct {
        const char* args;
        Property a, b;
        double va, vb;
    } kCases[] = {
        {"--tdb 75 --rh 50", Property::Tdb, Property::RH, 75, 50},
        {"--tdb 95 --twb 75", Property::Tdb, Property::Twb, 95, 75},
        {"--tdb 50 --ah 40", Property::Tdb, Property::AH, 50, 40},
        {"--h 30 --rh 40", Property::H, Property::RH, 30, 40},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args);
        const CliRun ip = RunCli(std::string("state --units ip ") + c.args);
        ASSERT_EQ(ip.status, 0) << ip.err;
        // TypedPropertyValue turns a typed IP value into the SI value the solver takes;
        // dereferencing it assumes every case's value is accepted.
        const TwoPropertyOutcome o =
            SolveTwoProperties(101.325f, c.a, *TypedPropertyValue(c.a, UnitSystem::IP, c.va), c.b,
                               *TypedPropertyValue(c.b, UnitSystem::IP, c.vb));
        ASSERT_EQ(o.kind, TwoPropertyOutcome::Kind::Solved);
        // The whole text is compared, so every digit and unit label has to agree.
        EXPECT_EQ(ip.out, StateText(o.state, UnitSystem::IP));
    }
    // 75 degF, 50 %: h counted from 0 degF dry air, about 28.1 Btu/lb, not the bare 20.4
    const CliRun r = RunCli("state --units ip --tdb 75 --rh 50 --json");
    const std::size_t h = r.out.find("\"H\"");
    ASSERT_NE(h, std::string::npos);
    // 9 is the length of "text": " (with its quotes and blank), so text points at the first
    // character of the shown value, which runs to the next quote.
    const std::size_t text = r.out.find("\"text\": \"", h) + 9;
    const std::optional<float> shown = ParseFloat(r.out.substr(text, r.out.find('"', text) - text));
    ASSERT_TRUE(shown);
    EXPECT_NEAR(*shown, 28.1, 0.1);
}

}  // namespace
