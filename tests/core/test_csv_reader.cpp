/*
 * Reads CSV text through CsvReader from in-memory streams and checks each record's fields, error
 * text and start line. It also covers how the separator is found, blanks around fields, the kinds
 * of fault and the record limit on input that never ends. Column-name parsing and a round trip of
 * what AppendCsvField writes are checked too. ReadAll drives one reader to the end and copies each
 * record out, since the same CsvRecord is handed to every Next call.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/csv_fields.h"
#include "core/csv_reader.h"
#include "tests/core/endless_input.h"

namespace {

// One record copied out: its fields, its error text (empty for a good record) and the line it
// begins on.
struct Read {
    std::vector<std::string> fields;
    std::string error;
    std::uint64_t line;
};

// A separator of 0 leaves the reader to find one from the first record; a given separator is kept,
// as the separator test shows.
std::vector<Read> ReadAll(const std::string& text, std::size_t max = kCsvMaxRecordBytes,
                          char separator = 0) {
    std::istringstream in(text);
    CsvReader reader(in, max, separator);
    CsvRecord r;
    std::vector<Read> out;
    // Next also hands back records with errors, so a bad row is one entry of the result and does
    // not end the loop.
    while (reader.Next(r)) {
        Read row{{}, r.error, r.line};
        for (std::size_t i = 0; i < r.size(); ++i) row.fields.emplace_back(r.field(i));
        out.push_back(row);
    }
    return out;
}

using Fields = std::vector<std::string>;

TEST(CsvReader, FieldsQuotesLineEndsAndTheByteOrderMark) {
    const auto rows = ReadAll(
        "\xEF\xBB\xBFtdb,rh\r\n"
        "20,50\n"
        "\"a,b\",\"say \"\"hi\"\"\"\r\n"
        "\"two\nlines\",\"\"\n"
        ",\n"
        "\n"
        "last,no newline");
    // The byte order mark is dropped and both CRLF and LF end a record. Doubled quotes give one
    // quote, and the last line ends at the end of the input without a line break.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].fields, (Fields{"tdb", "rh"}));
    EXPECT_EQ(rows[1].fields, (Fields{"20", "50"}));
    EXPECT_EQ(rows[2].fields, (Fields{"a,b", "say \"hi\""}));
    EXPECT_EQ(rows[3].fields, (Fields{"two\nlines", ""}));
    EXPECT_EQ(rows[3].line, 4u);
    EXPECT_EQ(rows[4].fields, (Fields{"", ""}));
    // An empty line is a record of one empty field and is not skipped.
    EXPECT_EQ(rows[5].fields, (Fields{""}));
    EXPECT_EQ(rows[6].fields, (Fields{"last", "no newline"}));
    EXPECT_EQ(rows[6].line, 8u);  // the quoted line break counts
    for (const Read& r : rows) EXPECT_EQ(r.error, "");
}

TEST(CsvReader, BadRecordsEndAtTheirLineAndReadingGoesOn) {
    const auto rows = ReadAll(
        "1,a\"b,2\n"
        "2,\"x\"y,3\n"
        "3,ok\n"
        "4,\"open\n");
    // Each fault ends its record at the line break, so record 3 is read whole; the last record's
    // quote is still open when the input ends.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].error, "a quote inside an unquoted field");
    EXPECT_EQ(rows[1].error, "text after a closing quote");
    EXPECT_EQ(rows[2].fields, (Fields{"3", "ok"}));
    EXPECT_EQ(rows[2].error, "");
    EXPECT_EQ(rows[3].error, "a quoted field is not closed");
}

TEST(CsvReader, RecordOverTheLimitIsDroppedToItsLineEnd) {
    const std::string longField(100, 'x');
    // The limit is 64 bytes, and both records carry 102 bytes before their line break.
    const auto rows = ReadAll("a," + longField + "\n\"" + longField + ",\nb,c\n", 64);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].error, "the row is longer than 64 characters");
    EXPECT_TRUE(rows[0].fields.empty());
    // An open quote swallows no more than the limit, then the next line is read again.
    EXPECT_EQ(rows[1].error, "the row is longer than 64 characters");
    EXPECT_EQ(rows[2].fields, (Fields{"b", "c"}));
    EXPECT_EQ(rows[2].line, 3u);
}

TEST(CsvReader, EmptyInputHasNoRecords) {
    EXPECT_TRUE(ReadAll("").empty());
    // A byte order mark alone is no record, but its first two bytes on their own are ordinary text
    // in one field.
    EXPECT_EQ(ReadAll("\xEF\xBB\xBF").size(), 0u);
    EXPECT_EQ(ReadAll("\xEF\xBB").at(0).fields, (Fields{"\xEF\xBB"}));
}

TEST(CsvReader, SeparatorIsFoundFromTheFirstRecord) {
    const struct {
        const char* text;
        char separator;
        Fields first, second;
    } cases[] = {
        {"a,b\n1,2\n", ',', {"a", "b"}, {"1", "2"}},
        {"Time;Tdb [C];RH [%]\n12:00;20,5;50\n",
         ';',
         {"Time", "Tdb [C]", "RH [%]"},
         {"12:00", "20,5", "50"}},
        {"a\tb c\t d\n1\t2\t3\n", '\t', {"a", "b c", "d"}, {"1", "2", "3"}},
        {"a;b,c\n1;2,3\n", ',', {"a;b", "c"}, {"1;2", "3"}},      // a tie: the comma
        {"\"x;y;z\",a\n1,2\n", ',', {"x;y;z", "a"}, {"1", "2"}},  // quoted ones do not count
        {"\xEF\xBB\xBF\"a\"\tb\r\n1\t2\r\n", '\t', {"a", "b"}, {"1", "2"}},
        {"single\n1,2\n", ',', {"single"}, {"1", "2"}},
    };
    // The count of separators outside quotes decides. Semicolons win 2 to 0 in the second case, a
    // tie goes to the comma, and a record with no separator gets the comma.
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        CsvReader reader(in);
        // The separator is known as soon as the reader is built, before any call to Next.
        EXPECT_EQ(reader.separator(), c.separator) << c.text;
        const auto rows = ReadAll(c.text);
        ASSERT_EQ(rows.size(), 2u) << c.text;
        EXPECT_EQ(rows[0].fields, c.first) << c.text;
        EXPECT_EQ(rows[1].fields, c.second) << c.text;
    }
    EXPECT_EQ(ReadAll("a;b\n1;2\n", kCsvMaxRecordBytes, ',').at(1).fields, (Fields{"1;2"}))
        << "a separator given is kept";
}

TEST(CsvReader, BlanksAroundFieldsAreDroppedThoseInsideKept) {
    // Blanks next to separators and quotes are trimmed, while blanks inside an unquoted field and
    // everything inside quotes are kept. The trailing tab leaves a last empty field.
    const auto rows = ReadAll(" \"a\" , \"b,c\"\t, d  e ,\" f \",\t\n\"x\" y,1\nx \"y\",1\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].fields, (Fields{"a", "b,c", "d  e", " f ", ""}));
    EXPECT_EQ(rows[0].error, "");
    EXPECT_EQ(rows[1].error, "text after a closing quote");
    EXPECT_EQ(rows[2].error, "a quote inside an unquoted field");
}

TEST(CsvReader, FaultsAndBlankRecords) {
    const struct {
        const char* text;
        CsvFault fault;
        bool blank;
    } cases[] = {
        {"a,b", CsvFault::None, false},
        {"", CsvFault::None, true},
        {" \t,;", CsvFault::None, true},
        {"\"\",\"\"", CsvFault::None, true},
        {"a\"b", CsvFault::QuoteInUnquotedField, false},
        {"\"a\"b", CsvFault::TextAfterQuote, false},
        {"\"a", CsvFault::OpenQuote, false},
        {"12345678901", CsvFault::TooLong, false},
    };
    for (const auto& c : cases) {
        std::istringstream in(std::string(c.text) + "\nnext\n");
        // The limit is 10 with a comma separator, so the 11-digit case is one byte over.
        CsvReader reader(in, 10, ',');
        CsvRecord r;
        ASSERT_TRUE(reader.Next(r)) << c.text;
        EXPECT_EQ(r.fault, c.fault) << c.text;
        // The error text is empty exactly when the fault is None.
        EXPECT_EQ(r.error.empty(), c.fault == CsvFault::None) << c.text;
        EXPECT_EQ(r.blank(), c.blank) << c.text;
    }
}

// Separators count toward the limit too, and a first record over it can stop the reading.
TEST(CsvReader, EndlessInputStopsAtTheLimit) {
    for (const char c : {'x', ',', '"', '\0'}) {
        Endless bytes(std::string(1, c));
        std::istream in(&bytes);
        CsvReader reader(in, 100);
        CsvRecord r;
        ASSERT_TRUE(reader.NextOrStop(r)) << int(c);
        EXPECT_EQ(r.fault, CsvFault::TooLong) << int(c);
        EXPECT_LE(r.data.size(), 100u);
        // With commas only, 100 bytes of data hold at most 100 separators and so at most 101
        // fields.
        EXPECT_LE(r.size(), 101u);
        EXPECT_FALSE(reader.Next(r)) << "nothing is read after a stop";
    }
}

TEST(CsvColumnName, AnyCaseBlanksAroundAndAUnit) {
    const struct {
        const char* cell;
        const char* name;
        const char* unit;
    } cases[] = {
        {"Tdb", "tdb", ""},           {"  TDB\t", "tdb", ""},         {"Tdb [C]", "tdb", "c"},
        {"RH (%)", "rh", "%"},        {"AH_(g/kg)", "ah", "g/kg"},    {" rh [ %RH ] ", "rh", "%rh"},
        {"Tdp [degC", "tdp", "degc"}, {"Date Time", "date time", ""},
    };
    for (const auto& c : cases) {
        // Names come back lowercased and trimmed. The unit comes from brackets, parentheses or the
        // text after an underscore, also lowercased, and an unclosed bracket still yields its
        // unit.
        const CsvColumnName n = ParseColumnName(c.cell);
        EXPECT_EQ(n.name, c.name) << c.cell;
        EXPECT_EQ(n.unit, c.unit) << c.cell;
    }
    // A matching or empty unit gives 1, "f" on tdb gives 0, and g/kg scales AH by 0.001.
    EXPECT_EQ(ColumnUnitFactor("tdb", "degc"), 1.0f);
    EXPECT_EQ(ColumnUnitFactor("tdb", "f"), 0.0f);
    EXPECT_EQ(ColumnUnitFactor("ah", "g/kg"), 0.001f);
    EXPECT_EQ(ColumnUnitFactor("h", ""), 1.0f);
}

// What the one writer writes, the one reader reads back cell for cell, whatever the first row.
TEST(CsvReader, ReadsBackWhatTheWriterWrites) {
    const std::vector<Fields> rows{
        {"a;b;c;d", "", " lead", "trail ", "say \"hi\""},
        {"two\nlines", "cr\r\nlf", "tab\there", "x,y", "\t"},
        {"1", "2", "3", "4", "5"},
    };
    std::string text;
    for (const Fields& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) text += ',';
            AppendCsvField(text, row[i]);
        }
        text += '\n';
    }
    const auto read = ReadAll(text);
    ASSERT_EQ(read.size(), rows.size()) << text;
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(read[i].fields, rows[i]) << text;
}

}  // namespace
