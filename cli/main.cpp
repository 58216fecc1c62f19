// vaporlyn-cli: the state of moist air from two properties, files of readings, tables.
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <array>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

#include "cli/batch.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/ascii_text.h"
#include "core/number_parse.h"
#include "core/property_info.h"
#include "core/two_property_solver.h"
#include "core/version.h"

namespace {

// Exit statuses.
constexpr int kOk = 0;
// A command line that cannot be taken as given: unknown options, a wrong count of properties, bad
// --columns or --units text.
constexpr int kUsage = 1;
// A value, pressure, pair or axis the program refuses, and also a batch file that cannot be opened
// or read.
constexpr int kRefused = 2;
// The batch ran to its end but some rows got an error instead of properties.
constexpr int kBadRows = 3;
// Set only by finish, when a write to standard output failed.
constexpr int kOutputFailed = 4;

// Prints the message with the program's prefix and hands back the status, so a branch can refuse
// in one line; with kOk it serves to print a warning.
int Fail(int status, std::string_view message) {
    std::cerr << "vaporlyn-cli: " << message << '\n';
    return status;
}

// "--columns -40:70:1": a value that starts with a minus sign would be taken for an option;
// joined to its option it cannot be.
std::vector<std::string> JoinNegativeValues(int argc, char** argv) {
    // The program name is left out; CLI11 is given only the arguments.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Any "--name" without "=" is taken to expect a value, except the flags --json and --help.
        const bool takesValue = arg.size() > 2 && arg.rfind("--", 0) == 0 &&
                                arg.find('=') == std::string::npos && arg != "--json" &&
                                arg != "--help";
        if (takesValue && i + 1 < argc) {
            const std::string next = argv[i + 1];
            // A following "-40" or "-.5" is joined to its option as "--columns=-40:70:1"; a lone
            // "-" (standard input) or another option is left alone.
            if (next.size() > 1 && next[0] == '-' &&
                ((next[1] >= '0' && next[1] <= '9') || next[1] == '.')) {
                args.push_back(arg + "=" + next);
                ++i;
                continue;
            }
        }
        args.push_back(arg);
    }
    return args;
}

struct PressureOptions {
    std::string patm, elevation;
    // Both pressure options are added to each command; excludes makes giving both a parse error,
    // so PressureFrom never sees both.
    void AddTo(CLI::App* app) {
        auto* p = app->add_option("--patm", patm,
                                  "atmospheric pressure, kPa (psi with --units ip; default "
                                  "101.325 kPa)");
        auto* e = app->add_option("--elevation", elevation,
                                  "elevation above sea level, m (ft with --units ip), instead of "
                                  "--patm");
        p->excludes(e);
    }
};

// --units of a command: the units values are given and shown in.
struct UnitsFlag {
    // The text is checked after parsing by UnitsOption, so other text ends with status 1 and its
    // message.
    std::string text = "si";
    void AddTo(CLI::App* app) {
        app->add_option("--units", text,
                        "si (default: degree C, kg/kg, kJ/kg, kPa) or ip (degree F, gr/lb, "
                        "Btu/lb, psi) for the values given and shown");
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Unsyncs the C++ standard streams from C stdio so std::cin, the batch's input, is buffered by
    // the library.
    std::ios::sync_with_stdio(false);
    // past a file-size limit a write fails with "File too large" and is told, instead of
    // the signal ending the program without a word
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{
        "Vaporlyn on the command line: every property of moist air from any two, files of "
        "readings converted row by row, and the tables of the tables window.\n"
        "Exit status: 0 done, 1 usage, 2 a bad value or a refused pair, 3 rows that could "
        "not be converted, 4 the output could not be written.",
        "vaporlyn-cli"};
    // Exactly one of state, batch and table must be given.
    app.require_subcommand(1, 1);
    app.set_version_flag("--version", "vaporlyn-cli " VAPORLYN_VERSION);

    // Standard output with every write checked: a full disk is an error, not a success.
    FdOutput outBuffer(STDOUT_FILENO);
    std::ostream out(&outBuffer);
    const auto finish = [&](int status) {
        out.flush();
        if (!outBuffer.Error().empty())
            return Fail(kOutputFailed, "cannot write the output: " + outBuffer.Error());
        return status;
    };

    // state
    CLI::App* state = app.add_subcommand(
        "state", "Every property of one state of air from any two of the nine properties");
    // One text per input property, in kInputProperties order; the option pointers let the parse
    // order be matched back to properties.
    std::array<std::string, kInputProperties.size()> given;
    std::array<CLI::Option*, kInputProperties.size()> propertyOptions{};
    for (std::size_t i = 0; i < kInputProperties.size(); ++i) {
        const PropertyInfo& info = InfoOf(kInputProperties[i]);
        // The help shows "%" for DOS instead of its info unit; the option name is the lower-case
        // caption, e.g. --tdb.
        const std::string unit = info.property == Property::DOS ? "%" : std::string(info.unit);
        propertyOptions[i] = state->add_option("--" + AsciiLower(info.caption), given[i],
                                               std::string(info.caption) + ", " + unit);
    }
    PressureOptions statePressure;
    statePressure.AddTo(state);
    UnitsFlag stateUnits;
    stateUnits.AddTo(state);
    bool json = false;
    state->add_flag("--json", json, "JSON: each property's stored value, its shown text and unit");

    // batch
    CLI::App* batch = app.add_subcommand(
        "batch",
        "Every property of each row of a CSV file: the input columns, the eleven properties "
        "and an error column, to standard output");
    // The file "-" means standard input, which is also the default.
    std::string columns, file = "-";
    batch
        ->add_option("--columns", columns,
                     "the two header names of the given properties, e.g. tdb,rh")
        ->required();
    PressureOptions batchPressure;
    batchPressure.AddTo(batch);
    UnitsFlag batchUnits;
    batchUnits.AddTo(batch);
    // hardware_concurrency may report 0, so at least one thread; --jobs itself must lie in 1..256.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    batch->add_option("--jobs", jobs, "threads that convert rows (default: every core)")
        ->check(CLI::Range(1u, 256u));
    batch->add_option("file", file,
                      "CSV file with a header row; standard input when it is - or not given");

    // table
    CLI::App* table =
        app.add_subcommand("table", "A table of the tables window as CSV: twb, wbd, rh or vpd");
    // tableRows stays empty unless given, so its default can be chosen after parsing from the kind
    // and the units.
    std::string kind, tableColumns = "20:40:1", tableRows;
    table->footer(
        "vpd lists Pws(Twb) - Pws(Tdp) in kPa, the saturation pressure at the wet bulb less\n"
        "the one at the dew point, as the tables window does; it is not the air's deficit\n"
        "Pws(Tdb) - Pw that the VPD sheet shows (20 degree C, 50 %: 0.417 here, 1.169 kPa there).");
    // Only these four names pass, so the kind chain further down meets nothing else.
    table->add_option("kind", kind, "twb, wbd, rh or vpd")
        ->required()
        ->check(CLI::IsMember({"twb", "wbd", "rh", "vpd"}));
    table->add_option("--columns", tableColumns,
                      "Tdb low:high:interval (default 20:40:1; 68:104:2 degree F with --units ip)");
    table->add_option("--rows", tableRows,
                      "RH (Twb for rh) low:high:interval (default 50:100:5, for rh 20:40:1)");
    PressureOptions tablePressure;
    tablePressure.AddTo(table);
    UnitsFlag tableUnits;
    tableUnits.AddTo(table);

    try {
        std::vector<std::string> args = JoinNegativeValues(argc, argv);
        // CLI11's vector overload of parse takes the arguments in reverse order.
        std::reverse(args.begin(), args.end());
        app.parse(args);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here with their text
        if (e.get_exit_code() == 0) return finish(app.exit(e, out, std::cerr));
        // Every other parse error goes to standard error with status 1, without touching standard
        // output.
        std::cerr << "vaporlyn-cli: " << e.what() << "\nRun with --help for more information.\n";
        return kUsage;
    }

    if (state->parsed()) {
        // In the order given, so messages name them so.
        std::vector<std::pair<Property, std::string>> pair;
        // Walking parse_order rather than the array keeps the user's order, so pair[0] is the
        // property typed first.
        for (const CLI::Option* option : state->parse_order()) {
            for (std::size_t i = 0; i < given.size(); ++i) {
                if (option == propertyOptions[i]) pair.emplace_back(kInputProperties[i], given[i]);
            }
        }
        // Fewer or more than two property options is a usage error.
        if (pair.size() != 2) {
            return Fail(kUsage,
                        "give exactly two of --tdb --rh --twb --tdp --ah --h --sv --dos --pw");
        }
        std::string error;
        const std::optional<UnitSystem> units = UnitsOption(stateUnits.text, error);
        if (!units) return Fail(kUsage, error);
        const std::optional<float> patm =
            PressureFrom(statePressure.patm, statePressure.elevation, error, *units);
        if (!patm) return Fail(kRefused, error);
        float values[2];
        for (int k = 0; k < 2; ++k) {
            const std::optional<float> v = ParseFloat(pair[k].second);
            if (!v) {
                return Fail(kRefused, "--" + AsciiLower(InfoOf(pair[k].first).caption) + ": " +
                                          FloatConversionError(pair[k].second));
            }
            // in SI for the solver; a value past every float stays as typed, out of range
            values[k] = TypedPropertyValue(pair[k].first, *units, *v).value_or(*v);
        }
        // the digits typed are judged only where they are the digits of the SI value
        const bool si = *units == UnitSystem::SI;
        // A refused pair of values or an outcome other than Solved gives status 2 with the
        // solver's message.
        const TwoPropertyOutcome o = SolveTwoProperties(
            *patm, pair[0].first, values[0], pair[1].first, values[1],
            si ? TypedDecimals(pair[0].second) : 0, si ? TypedDecimals(pair[1].second) : 0);
        if (o.kind != TwoPropertyOutcome::Kind::Solved) {
            return Fail(kRefused,
                        WithTypedValues(o.message, {{pair[0].first, values[0], pair[0].second},
                                                    {pair[1].first, values[1], pair[1].second}}));
        }
        out << (json ? StateJson(o.state, *units) : StateText(o.state, *units));
        return finish(kOk);
    }

    if (batch->parsed()) {
        BatchOptions options;
        const std::size_t comma = columns.find(',');
        // Exactly one comma: "tdb" or "tdb,rh,twb" is refused; "tdb,rh" gives "tdb" and "rh".
        if (comma == std::string::npos || columns.find(',', comma + 1) != std::string::npos) {
            return Fail(kUsage, "--columns takes two header names, e.g. tdb,rh");
        }
        options.columnA = columns.substr(0, comma);
        options.columnB = columns.substr(comma + 1);
        // Each header name is paired with the property field it sets, so both columns are checked
        // by the same code.
        for (auto [name, property] :
             {std::pair{&options.columnA, &options.a}, std::pair{&options.columnB, &options.b}}) {
            const std::optional<Property> p = InputPropertyNamed(*name);
            if (!p) {
                return Fail(kUsage,
                            "'" + *name + "' is none of tdb, rh, twb, tdp, ah, h, sv, dos, pw");
            }
            *property = *p;
        }
        std::string error;
        const std::optional<UnitSystem> units = UnitsOption(batchUnits.text, error);
        if (!units) return Fail(kUsage, error);
        options.units = *units;
        const std::optional<float> patm =
            PressureFrom(batchPressure.patm, batchPressure.elevation, error, *units);
        if (!patm) return Fail(kRefused, error);
        options.patm = *patm;
        options.jobs = jobs;
        // A pair the solver refuses whatever the values is refused before any row.
        const TwoPropertyOutcome probe =
            SolveTwoProperties(options.patm, options.a, 0.0f, options.b, 0.0f);
        if (probe.kind == TwoPropertyOutcome::Kind::SameInformation) {
            return Fail(kRefused, probe.message);
        }
        std::ifstream fileIn;
        if (file != "-") {
            // Binary mode passes the file's bytes through unchanged.
            fileIn.open(file, std::ios::binary);
            if (!fileIn) return Fail(kRefused, "cannot open " + file);
        }
        std::istream& in = file == "-" ? std::cin : fileIn;
        const BatchSummary s = RunBatch(in, out, options);
        // A failed write is reported first with status 4; whole-file and read errors come after
        // it.
        if (finish(kOk) != kOk) return kOutputFailed;
        // A header missing or lacking a named column is status 2 even though the rows part may
        // have been written.
        if (!s.error.empty()) return Fail(kRefused, s.error);
        // bad() means the stream itself failed while reading, not just reached its end.
        if (in.bad()) return Fail(kRefused, "reading " + file + " failed");
        // The summary goes to standard error so standard output stays the converted CSV; any bad
        // row makes the status 3.
        std::cerr << "vaporlyn-cli: " << s.rows << " rows, " << s.bad << " bad\n";
        return s.bad > 0 ? kBadRows : kOk;
    }

    // table
    const TableKind tableKind = kind == "twb"   ? TableKind::Twb
                                : kind == "wbd" ? TableKind::WBD
                                : kind == "rh"  ? TableKind::RH
                                                : TableKind::VPD;
    std::string error;
    const std::optional<UnitSystem> units = UnitsOption(tableUnits.text, error);
    if (!units) return Fail(kUsage, error);
    const bool ip = *units == UnitSystem::IP;
    // the same ranges in whole degrees F
    if (ip && !table->get_option("--columns")->count()) tableColumns = "68:104:2";
    if (tableRows.empty())
        tableRows = tableKind == TableKind::RH ? (ip ? "68:104:2" : "20:40:1") : "50:100:5";
    const std::optional<float> tablePatm =
        PressureFrom(tablePressure.patm, tablePressure.elevation, error, *units);
    if (!tablePatm) return Fail(kRefused, error);
    const std::optional<TableAxis> cols = ParseTableAxis(tableColumns, error);
    if (!cols) return Fail(kRefused, "--columns: " + error);
    const std::optional<TableAxis> rows = ParseTableAxis(tableRows, error);
    if (!rows) return Fail(kRefused, "--rows: " + error);
    // Warnings only: Fail's status is ignored and the table is still listed.
    for (const std::string& w : TableWarnings(tableKind, *cols, *rows, *units)) Fail(kOk, w);
    const TableListing listing = ListTable({tableKind, cols->low, cols->high, rows->low, rows->high,
                                            cols->step, rows->step, *tablePatm, *units});
    // ListTable can still refuse the whole table; that is status 2 with its message.
    if (!listing.accepted()) return Fail(kRefused, listing.message);
    // on standard error like the batch's summary, so the output stays plain CSV
    std::cerr << "vaporlyn-cli: " << PatmText(*tablePatm, *units) << '\n';
    // The CSV is written last, so a refusal above leaves standard output empty; finish checks the
    // write.
    out << TableCsv(listing.table);
    return finish(kOk);
}
