/*
 * Checks how CSV text becomes a table of typed records keyed by the first cell. Each record type
 * has a CsvRecord specialisation whose Describe ties column names to members; ParseCSV passes over
 * the caption line, matches the header line to those names and converts the rows below. ReadCSV
 * fetches the text through a replaceable loader and turns failures into a false result and a
 * logged error, where ParseCSV throws. The loader and the content root outlive a single test, so
 * the tests that set them also reset them.
 */
#include "data/store/DataConfigReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/core/Resources.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

// The default used in Row is Box, not the zero value Coins, so a test can tell a kept default from
// a zeroed field.
enum class Kind { Coins = 0, Box = 1 };

// The defaults differ from what an empty cell gives. An empty weight must turn 1.5 into 0.0, which
// shows that the cell was converted and not passed over.
struct Row {
    int32_t id = -1;
    std::string name = "unset";
    double weight = 1.5;
    bool enabled = true;
    Kind kind = Kind::Box;
    int64_t big = 9;
};

struct Narrow {
    int16_t small = 0;
    uint8_t tiny = 0;
};

// One field for each converter under test. The conversion test picks the member by the first
// letter of the column name, so these names must keep distinct first letters.
struct Cells {
    int32_t i = 0;
    int16_t s = 0;
    double d = 0;
    char c = '?';
    CsvDecimal m = 0;
};

// Starts with non-zero values, so the row of empty cells proves that zero values are written over
// them.
struct Timed {
    std::string id;
    Tovrik::DateTime at{5, Tovrik::DateTimeKind::Local};
    Tovrik::TimeSpan span{7};
    CsvDecimal price = 3;
};

}  // namespace

template <>
struct Tovrik::Common::EnumNames<Kind> {
    static constexpr std::array<std::pair<Kind, std::string_view>, 2> entries{
        {{Kind::Coins, "Coins"}, {Kind::Box, "Box"}}};
};

// A specialisation has to stand in a namespace that encloses its template, so the unnamed
// namespace is closed before these and reopened after them. It must also come before the first use
// of the table type in a test.
template <>
struct CsvRecord<Row> {
    // ReadCSV called without a file name is expected to ask for Config/Row, which ends in this
    // same text.
    static constexpr std::string_view kTypeName = "Row";
    static void Describe(CsvFieldTable<Row>& t) {
        // The header's note column is left out here on purpose: its cell, such as "free text", is
        // ignored.
        t.field("id", &Row::id).field("name", &Row::name).field("weight", &Row::weight);
        t.field("enabled", &Row::enabled).field("kind", &Row::kind).field("big", &Row::big);
    }
};

template <>
struct CsvRecord<Narrow> {
    static constexpr std::string_view kTypeName = "Narrow";
    static void Describe(CsvFieldTable<Narrow>& t) {
        t.field("small", &Narrow::small).field("tiny", &Narrow::tiny);
    }
};

template <>
struct CsvRecord<Cells> {
    static constexpr const char* kTypeName = "Cells";
    static void Describe(CsvFieldTable<Cells>& t) {
        t.field("i", &Cells::i).field("s", &Cells::s).field("d", &Cells::d);
        t.field("c", &Cells::c).field("m", &Cells::m);
    }
};

template <>
struct CsvRecord<Timed> {
    static constexpr std::string_view kTypeName = "Timed";
    static void Describe(CsvFieldTable<Timed>& t) {
        t.field("id", &Timed::id)
            .field("at", &Timed::at)
            .field("span", &Timed::span)
            .field("price", &Timed::price);
    }
};

namespace {

const char* kHeader = "caption\r\nid,name,weight,enabled,kind,note,big\r\n";
const char* kShortHeader = "caption\nid,name\n";

TEST(DataConfigReader, ReadsRowsByFirstCell) {
    CsvTable<Row> rows;
    // A comma would split the cell, so the text writes it as ## and "a##b" is read back as "a,b".
    DataConfigReader::ParseCSV(rows, std::string(kHeader) + "7,a##b,2.5,TRUE,Coins,free text,-5\r\n", "t");
    ASSERT_EQ(rows.size(), 1u);
    const Row& r = rows.at("7");
    EXPECT_EQ(r.id, 7);
    EXPECT_EQ(r.name, "a,b");
    EXPECT_DOUBLE_EQ(r.weight, 2.5);
    EXPECT_TRUE(r.enabled);
    EXPECT_EQ(r.kind, Kind::Coins);
    EXPECT_EQ(r.big, -5);

    // Parsing into a filled table replaces its content, so a header alone empties it. The
    // reference r points at a removed row from here on.
    DataConfigReader::ParseCSV(rows, kHeader, "t");
    EXPECT_TRUE(rows.empty());
}

TEST(DataConfigReader, EmptyCellsGiveZeroAndUnknownEnumNamesKeepTheDefault) {
    CsvTable<Row> rows;
    // Row 2 has an empty kind cell and row 1 a name in the wrong case; both must leave Box.
    // Zeroing the field would give Coins.
    DataConfigReader::ParseCSV(
        rows, std::string(kHeader) + "1,,,,coins,,\n2,x,1,false,,,1\n3,,, True\t,,,\n4,,, false ,,,\n", "t");
    const Row& r = rows.at("1");
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.weight, 0.0);
    EXPECT_FALSE(r.enabled);
    EXPECT_EQ(r.kind, Kind::Box);  // other letter case is not a declared name
    EXPECT_EQ(r.big, 0);
    EXPECT_EQ(rows.at("2").kind, Kind::Box);
    EXPECT_TRUE(rows.at("3").enabled);  // a flag cell reads without its blanks
    EXPECT_FALSE(rows.at("4").enabled);
}

TEST(DataConfigReader, DuplicateKeysKeepTheFirstRowSilently) {
    CsvTable<Row> rows;
    testkit::LogCapture log;
    // The row with key 8 follows the dropped duplicate, so it also shows that reading goes on.
    DataConfigReader::ParseCSV(rows, std::string(kShortHeader) + "7,first\n7,second\n8,\n", "t");
    EXPECT_EQ(rows.at("7").name, "first");
    EXPECT_EQ(rows.at("8").name, "");
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
}

TEST(DataConfigReader, ARowWithoutTheCellOfAFieldEndsTheRead) {
    const struct {
        std::string body;
        std::string message;
        size_t rowsKept;
    } cases[] = {
        {"1,a\n2\n3,c\n", "t line 4: 1 cells for 2 columns", 1},
        {"1,a\n\n3,c\n", "t line 4: 1 cells for 2 columns", 1},  // an empty line is a row of one cell
        {"1,a\n3,c\n\n", "t line 5: 1 cells for 2 columns", 2},  // one line end closes the text, not two
    };
    for (const auto& c : cases) {
        CsvTable<Row> rows;
        try {
            DataConfigReader::ParseCSV(rows, std::string(kShortHeader) + c.body, "t");
            ADD_FAILURE() << c.body;
        } catch (const CsvConversionError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(rows.size(), c.rowsKept) << c.body;
    }
    // A column that names no field needs no cell.
    CsvTable<Row> rows;
    // The row has two cells for three columns, yet passes because the missing one belongs to no
    // field.
    DataConfigReader::ParseCSV(rows, "caption\nid,name,note\n1,a\n", "t");
    EXPECT_EQ(rows.at("1").name, "a");
}

TEST(DataConfigReader, RowsKeepTheTableOrder) {
    struct Case {
        std::string body;
        std::vector<std::string> keys;
    };
    // File order differs here from both sorted orders: 10, 2, 1 would be 1, 10, 2 as text and 1,
    // 2, 10 as numbers.
    const Case cases[] = {
        {"10,a\n2,b\n1,c\n", {"10", "2", "1"}},
        {"30,\n4,\n200,\n-1,\n", {"30", "4", "200", "-1"}},
        // a repeated key keeps its first row and its first place
        {"5,first\n3,\n5,second\n", {"5", "3"}},
    };
    testkit::LogCapture log;
    for (const auto& c : cases) {
        CsvTable<Row> rows;
        DataConfigReader::ParseCSV(rows, std::string(kShortHeader) + c.body, "t");
        std::vector<std::string> keys;
        for (const auto& [key, row] : rows) keys.push_back(key);
        EXPECT_EQ(keys, c.keys) << c.body;
    }
}

TEST(DataConfigReader, BadCellsRaiseTheConversionErrorAndKeepEarlierRows) {
    // Each message joins the cell's text and the target type's name. 2147483648 is one above the
    // Int32 maximum, and the twenty nines exceed Int64.
    const std::pair<std::string, std::string> cases[] = {
        {"x,n,1,true,Box,,1", "类型转换出错：x==>Int32"},
        {"1,n,1.2.3,true,Box,,1", "类型转换出错：1.2.3==>Double"},
        {"1,n,1,yes,Box,,1", "类型转换出错：yes==>Boolean"},
        {"1,n,1,true,Box,,99999999999999999999", "类型转换出错：99999999999999999999==>Int64"},
        {"2147483648,n,1,true,Box,,1", "类型转换出错：2147483648==>Int32"},
    };
    for (const auto& [row, message] : cases) {
        CsvTable<Row> rows;
        try {
            DataConfigReader::ParseCSV(rows, std::string(kHeader) + "0,ok,1,true,Box,,1\n" + row + "\n", "t");
            ADD_FAILURE() << row;
        } catch (const CsvConversionError& e) {
            EXPECT_EQ(e.what(), message);
        }
        // Only the good row with key 0 remains. Cells of the bad row that converted before the
        // failure do not leave a partial record behind.
        EXPECT_EQ(rows.size(), 1u);
    }
}

TEST(DataConfigReader, ReadCsvLoadsFromConfigAndReportsFailures) {
    // The loader returns nullopt for a text that does not exist. The previous loader is kept so
    // that it can be put back at the end.
    auto previous =
        DataConfigReader::SetTextLoader([](const std::string& path) -> std::optional<std::string> {
            if (path == "Config/Row") return std::string(kHeader) + "3,three,1,true,Box,,1\n";
            if (path == "Config/Bad") return std::string(kHeader) + "3,three,x\n";
            return std::nullopt;
        });
    CsvTable<Row> rows;
    EXPECT_TRUE(DataConfigReader::ReadCSV(rows));
    EXPECT_EQ(rows.at("3").name, "three");
    testkit::LogCapture log;
    EXPECT_FALSE(DataConfigReader::ReadCSV(rows, "Bad"));
    EXPECT_FALSE(DataConfigReader::ReadCSV(rows, "Missing"));
    // The row from the first, successful read is gone too: a failed read does not leave old rows
    // behind.
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
    // Without this the next test, which relies on the default loader, would run on the lambda
    // above.
    DataConfigReader::SetTextLoader(previous);
}

TEST(DataConfigReader, DefaultLoaderReadsTextResourcesUnderConfig) {
    testkit::TempDir content;
    std::filesystem::create_directories(content.file("Config"));
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read. Binary mode keeps the line endings as written.
    std::ofstream(content.file("Config/Row.csv"), std::ios::binary) << kHeader << "4,four,1,true,Box,,1\r\n";
    eng::Resources::setContentRoot(content.path());
    CsvTable<Row> rows;
    EXPECT_TRUE(DataConfigReader::ReadCSV(rows));
    EXPECT_EQ(rows.at("4").name, "four");
    testkit::LogCapture log;
    // Joined under Config, this path leads back to the file just read, so the refusal comes from
    // the path's form and not from a missing file.
    EXPECT_FALSE(DataConfigReader::ReadCSV(rows, "../Config/Row"));  // outside input cannot leave the folder
    EXPECT_TRUE(log.contains("Resource path refused"));
    // The content root must not go on pointing at this test's folder.
    eng::Resources::setContentRoot("");
}

}  // namespace

TEST(DataConfigReader, DateTimeTimeSpanAndDecimalCells) {
    using Tovrik::DateTime;
    using Tovrik::DateTimeKind;
    using Tovrik::TimeSpan;
    CsvTable<Timed> rows;
    DataConfigReader::ParseCSV(rows,
                               "caption\nid,at,span,price\n"
                               "a,2024-03-01 08:30:15.5,1.02:03:04,19.99\n"
                               "b,3/1/2024 8:30:15,-00:45,0.1\n"
                               "c,2024-02-29T23:59:59Z,3,-7\n"
                               "d,2024/12/31,12:00:30.25,\n"
                               "e,,,\n",
                               "t");
    ASSERT_EQ(rows.size(), 5u);
    // The fraction is counted in ticks of 100 nanoseconds: .5 seconds is 5000000, and the .25 in
    // row d is 2500000.
    EXPECT_EQ(rows.at("a").at, DateTime::FromParts(2024, 3, 1, 8, 30, 15, 5000000));
    // The part before the dot is days, so 1.02:03:04 is one day, two hours, three minutes and four
    // seconds. A lone number, as in row c, is whole days.
    EXPECT_EQ(rows.at("a").span, TimeSpan{TimeSpan::FromParts(1, 2, 3, 4)});
    // The L suffix matters: where long double is wider than double, 19.99 and 19.99L differ and
    // this exact comparison would fail.
    EXPECT_EQ(rows.at("a").price, 19.99L);
    // Slashed dates with the year last are read month first, so 3/1/2024 is the first of March.
    EXPECT_EQ(rows.at("b").at, DateTime::FromParts(2024, 3, 1, 8, 30, 15));
    EXPECT_EQ(rows.at("b").span, TimeSpan{-TimeSpan::FromMinutes(45).ticks});
    EXPECT_EQ(rows.at("b").price, 0.1L);
    EXPECT_EQ(rows.at("c").at, DateTime::FromParts(2024, 2, 29, 23, 59, 59));
    EXPECT_EQ(rows.at("c").at.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(rows.at("c").span, TimeSpan::FromDays(3));
    EXPECT_EQ(rows.at("c").price, -7.0L);
    EXPECT_EQ(rows.at("d").at, DateTime::FromParts(2024, 12, 31));
    EXPECT_EQ(rows.at("d").span.ticks, TimeSpan::FromParts(0, 12, 0, 30).ticks + 2500000);
    // Empty cells give the zero values.
    EXPECT_EQ(rows.at("d").price, 0.0L);
    EXPECT_EQ(rows.at("e").at, DateTime::MinValue());
    EXPECT_EQ(rows.at("e").span.ticks, 0);

    // 2023 is no leap year, hour 25 is out of range, and minutes end at 59. The empty cells beside
    // the bad one convert, so the error names the bad cell alone.
    const std::pair<std::string, std::string> bad[] = {
        {"x,2023-02-29,,", "类型转换出错：2023-02-29==>DateTime"},
        {"x,2024-03-01 25:00,,", "类型转换出错：2024-03-01 25:00==>DateTime"},
        {"x,tomorrow,,", "类型转换出错：tomorrow==>DateTime"},
        {"x,,1:60,", "类型转换出错：1:60==>TimeSpan"},
        {"x,,soon,", "类型转换出错：soon==>TimeSpan"},
        {"x,,,abc", "类型转换出错：abc==>Decimal"},
    };
    for (const auto& [row, message] : bad) {
        SCOPED_TRACE(row);
        try {
            DataConfigReader::ParseCSV(rows, "caption\nid,at,span,price\n" + row + "\n", "t");
            ADD_FAILURE();
        } catch (const CsvConversionError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

// A narrow integer names its own type in the error; a text without its header line is refused.
TEST(DataConfigReader, NarrowIntegersAndAMissingHeaderLineRaise) {
    // 40000 is above the Int16 maximum of 32767 and 256 is above the Byte maximum of 255; neither
    // may wrap round.
    const std::pair<std::string, std::string> cases[] = {
        {"caption\nsmall,tiny\n40000,1\n", "类型转换出错：40000==>Int16"},
        {"caption\nsmall,tiny\n1,256\n", "类型转换出错：256==>Byte"},
        {"caption only\n", "t has no header line"},
        {"", "t has no header line"},
    };
    for (const auto& [text, message] : cases) {
        CsvTable<Narrow> rows;
        try {
            DataConfigReader::ParseCSV(rows, text, "t");
            ADD_FAILURE() << text;
        } catch (const CsvConversionError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    CsvTable<Narrow> rows;
    DataConfigReader::ParseCSV(rows, "caption\nsmall,tiny\n", "t");
    EXPECT_TRUE(rows.empty()) << "a caption and a header alone are an empty table";
}

// Cells go through the standard converters' forms: white space of any kind around a number, hexadecimal
// integers, the named floating values, a char cell trimmed when longer than one character.
TEST(DataConfigReader, CellsTakeTheStandardConvertersForms) {
    // Hexadecimal digits give the bit pattern of the field's width: 0xFFFFFFFF is -1 in 32 bits
    // and 0x8000 is -32768 in 16, while 0x1FFFFFFFF needs 33 bits and fails. The cell with wide
    // spaces is split into several literals because a hex escape takes every hex digit that
    // follows, so the 7 would become part of \x80.
    const struct {
        const char* column;
        std::string cell;
        std::optional<double> value;  // nullopt: the conversion error
    } cases[] = {
        {"i", " \t42\v", 42},
        {"i",
         "\xe3\x80\x80"
         "7\xc2\xa0",
         7},  // ideographic and no-break spaces
        {"i", "0x1F", 31},
        {"i", "&hff", 255},
        {"i", "#10", 16},
        {"i", "0xFFFFFFFF", -1},
        {"i", "0x1FFFFFFFF", std::nullopt},
        {"i", "0x", std::nullopt},
        {"i", "+-5", std::nullopt},
        {"i", "-12", -12},
        {"s", "0x8000", -32768},
        {"d", "Infinity", std::numeric_limits<double>::infinity()},
        {"d", "-Infinity", -std::numeric_limits<double>::infinity()},
        {"d", "inf", std::nullopt},
        {"d", "0x10", std::nullopt},
        {"d", " 2.5e1 ", 25},
        {"m", "Infinity", std::nullopt},
        {"c", " x ", 'x'},
        {"c", " ", ' '},
        {"c", "xy", std::nullopt},
    };
    for (const auto& c : cases) {
        CsvTable<Cells> rows;
        // The table has a single column, so the cell is both key and value, and the record's other
        // fields need no cell.
        const std::string text = std::string("caption\n") + c.column + "\n" + c.cell + "\n";
        try {
            DataConfigReader::ParseCSV(rows, text, "t");
            // Stops here when an error was due, before the empty optional is dereferenced below.
            ASSERT_TRUE(c.value.has_value()) << c.column << " [" << c.cell << "] converted";
            const Cells& r = rows.begin()->second;
            const double got = *c.column == 'i'   ? r.i
                               : *c.column == 's' ? r.s
                               : *c.column == 'd' ? r.d
                               : *c.column == 'c' ? r.c
                                                  : static_cast<double>(r.m);
            EXPECT_EQ(got, *c.value) << c.column << " [" << c.cell << "]";
        } catch (const CsvConversionError& e) {
            EXPECT_FALSE(c.value.has_value()) << c.column << " [" << c.cell << "]: " << e.what();
        }
    }
    // NaN is unequal to itself, so it cannot go through the equality check of the cases above.
    CsvTable<Cells> rows;
    DataConfigReader::ParseCSV(rows, "caption\nd\nNaN\n", "t");
    EXPECT_TRUE(std::isnan(rows.begin()->second.d));
}
