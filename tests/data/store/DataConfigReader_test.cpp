#include "data/store/DataConfigReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

enum class Kind { Coins = 0, Box = 1 };

struct Row {
    int32_t id = -1;
    std::string name = "unset";
    double weight = 1.5;
    bool enabled = true;
    Kind kind = Kind::Box;
    int64_t big = 9;
};

}  // namespace

template <>
struct Tovrik::Common::EnumNames<Kind> {
    static constexpr std::array<std::pair<Kind, std::string_view>, 2> entries{
        {{Kind::Coins, "Coins"}, {Kind::Box, "Box"}}};
};

template <>
struct CsvRecord<Row> {
    static constexpr std::string_view kTypeName = "Row";
    static void Describe(CsvFieldTable<Row>& t) {
        t.field("id", &Row::id).field("name", &Row::name).field("weight", &Row::weight);
        t.field("enabled", &Row::enabled).field("kind", &Row::kind).field("big", &Row::big);
    }
};

namespace {

const char* kHeader = "caption\r\nid,name,weight,enabled,kind,note,big\r\n";

TEST(DataConfigReader, ReadsRowsByFirstCell) {
    std::map<std::string, Row> rows;
    DataConfigReader::ParseCSV(rows, std::string(kHeader) + "7,a##b,2.5,TRUE,Coins,free text,-5\r\n", "t");
    ASSERT_EQ(rows.size(), 1u);
    const Row& r = rows.at("7");
    EXPECT_EQ(r.id, 7);
    EXPECT_EQ(r.name, "a,b");
    EXPECT_DOUBLE_EQ(r.weight, 2.5);
    EXPECT_TRUE(r.enabled);
    EXPECT_EQ(r.kind, Kind::Coins);
    EXPECT_EQ(r.big, -5);

    DataConfigReader::ParseCSV(rows, kHeader, "t");
    EXPECT_TRUE(rows.empty());
}

TEST(DataConfigReader, EmptyCellsGiveZeroAndUnknownEnumNamesKeepTheDefault) {
    std::map<std::string, Row> rows;
    DataConfigReader::ParseCSV(rows, std::string(kHeader) + "1,,,,coins,,\n2,x,1,false,,,1\n", "t");
    const Row& r = rows.at("1");
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.weight, 0.0);
    EXPECT_FALSE(r.enabled);
    EXPECT_EQ(r.kind, Kind::Box);  // other letter case is not a declared name
    EXPECT_EQ(r.big, 0);
    EXPECT_EQ(rows.at("2").kind, Kind::Box);
}

TEST(DataConfigReader, DuplicateKeysKeepTheFirstRowAndShortRowsReadAsEmpty) {
    std::map<std::string, Row> rows;
    testkit::LogCapture log;
    DataConfigReader::ParseCSV(rows, std::string(kHeader) + "7,first\n7,second\n8\n\n", "t");
    EXPECT_EQ(rows.at("7").name, "first");
    EXPECT_EQ(rows.at("8").name, "");
    EXPECT_EQ(rows.at("8").id, 8);
    EXPECT_EQ(rows.count(""), 1u);  // an empty line inside the table is a row with one empty cell
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 5);  // four short rows, one duplicate
}

TEST(DataConfigReader, BadCellsRaiseTheConversionErrorAndKeepEarlierRows) {
    const std::pair<std::string, std::string> cases[] = {
        {"x,n,1,true,Box,,1", "类型转换出错：x==>Int32"},
        {"1,n,1.2.3,true,Box,,1", "类型转换出错：1.2.3==>Double"},
        {"1,n,1,yes,Box,,1", "类型转换出错：yes==>Boolean"},
        {"1,n,1,true,Box,,99999999999999999999", "类型转换出错：99999999999999999999==>Int64"},
        {"2147483648,n,1,true,Box,,1", "类型转换出错：2147483648==>Int32"},
    };
    for (const auto& [row, message] : cases) {
        std::map<std::string, Row> rows;
        try {
            DataConfigReader::ParseCSV(rows, std::string(kHeader) + "0,ok\n" + row + "\n", "t");
            ADD_FAILURE() << row;
        } catch (const CsvConversionError& e) {
            EXPECT_EQ(e.what(), message);
        }
        EXPECT_EQ(rows.size(), 1u);
    }
}

TEST(DataConfigReader, ReadCsvLoadsFromConfigAndReportsFailures) {
    auto previous =
        DataConfigReader::SetTextLoader([](const std::string& path) -> std::optional<std::string> {
            if (path == "Config/Row") return std::string(kHeader) + "3,three\n";
            if (path == "Config/Bad") return std::string(kHeader) + "3,three,x\n";
            return std::nullopt;
        });
    std::map<std::string, Row> rows;
    EXPECT_TRUE(DataConfigReader::ReadCSV(rows));
    EXPECT_EQ(rows.at("3").name, "three");
    testkit::LogCapture log;
    EXPECT_FALSE(DataConfigReader::ReadCSV(rows, "Bad"));
    EXPECT_FALSE(DataConfigReader::ReadCSV(rows, "Missing"));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
    DataConfigReader::SetTextLoader(previous);
}

TEST(DataConfigReader, DefaultLoaderReadsTextResourcesUnderConfig) {
    testkit::TempDir content;
    std::filesystem::create_directories(content.file("Config"));
    std::ofstream(content.file("Config/Row.csv"), std::ios::binary) << kHeader << "4,four\r\n";
    eng::Resources::setContentRoot(content.path());
    std::map<std::string, Row> rows;
    EXPECT_TRUE(DataConfigReader::ReadCSV(rows));
    EXPECT_EQ(rows.at("4").name, "four");
    testkit::LogCapture log;
    EXPECT_FALSE(DataConfigReader::ReadCSV(rows, "../Config/Row"));  // outside input cannot leave the folder
    EXPECT_TRUE(log.contains("Resource path refused"));
    eng::Resources::setContentRoot("");
}

}  // namespace
