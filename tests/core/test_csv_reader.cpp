#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/csv_reader.h"

namespace {

struct Read {
    std::vector<std::string> fields;
    std::string error;
    std::uint64_t line;
};

std::vector<Read> ReadAll(const std::string& text, std::size_t max = kCsvMaxRecordBytes) {
    std::istringstream in(text);
    CsvReader reader(in, max);
    CsvRecord r;
    std::vector<Read> out;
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
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].fields, (Fields{"tdb", "rh"}));
    EXPECT_EQ(rows[1].fields, (Fields{"20", "50"}));
    EXPECT_EQ(rows[2].fields, (Fields{"a,b", "say \"hi\""}));
    EXPECT_EQ(rows[3].fields, (Fields{"two\nlines", ""}));
    EXPECT_EQ(rows[3].line, 4u);
    EXPECT_EQ(rows[4].fields, (Fields{"", ""}));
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
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].error, "a quote inside an unquoted field");
    EXPECT_EQ(rows[1].error, "text after a closing quote");
    EXPECT_EQ(rows[2].fields, (Fields{"3", "ok"}));
    EXPECT_EQ(rows[2].error, "");
    EXPECT_EQ(rows[3].error, "a quoted field is not closed");
}

TEST(CsvReader, RecordOverTheLimitIsDroppedToItsLineEnd) {
    const std::string longField(100, 'x');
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
    EXPECT_EQ(ReadAll("\xEF\xBB\xBF").size(), 0u);
    EXPECT_EQ(ReadAll("\xEF\xBB").at(0).fields, (Fields{"\xEF\xBB"}));
}

}  // namespace
