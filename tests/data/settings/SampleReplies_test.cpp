#include "data/settings/SampleReplies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Resources.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "velmor_source_dir.h"

namespace {

// A content folder holding areas of samples (file name without ".json" -> text), for the object's lifetime.
using Areas = std::vector<std::pair<std::string, std::string>>;

class SampleContent {
  public:
    explicit SampleContent(const Areas& areas) {
        std::filesystem::create_directories(dir_.file("previews"));
        for (const auto& [area, json] : areas)
            std::ofstream(dir_.file("previews/" + area + ".json"), std::ios::binary) << json;
        eng::Resources::setContentRoot(dir_.path());
    }
    ~SampleContent() { eng::Resources::setContentRoot(""); }

  private:
    testkit::TempDir dir_;
};

TEST(SampleReplies, FillsEveryPlaceholderWithItsValueAndKeepsTheOrder) {
    SampleContent content(Areas{
        {"Area", R"({"reply": {"z": "${start}", "a": [{"nick": "${who}"}, "${start}"], "keep": "$x"}})"}});
    const SampleReplies::Json got =
        SampleReplies::Get("Area", "reply", {{"start", 1767225600}, {"who", "p7"}});
    EXPECT_EQ(got.dump(), R"({"z":1767225600,"a":[{"nick":"p7"},1767225600],"keep":"$x"})");
    EXPECT_EQ(SampleReplies::Text("Area", "reply", {{"start", 1}, {"who", "p"}}),
              R"({"z":1,"a":[{"nick":"p"},1],"keep":"$x"})");
}

TEST(SampleReplies, ABadFileAMissingReplyOrAnUnfilledValueIsAnEmptyObjectAndAnErrorNamingIt) {
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += R"({"a":)";
    deep += "1" + std::string(5000, '}');
    SampleContent content(Areas{{"Area", R"({"reply": {"at": "${start}"}})"},
                                {"List", R"([{"reply": {}}])"},
                                {"Broken", R"({"reply": {"at": 1)"},
                                {"Deep", R"({"reply": )" + deep + "}"}});
    struct Case {
        const char* area;
        const char* name;
        const char* named;  // what the error line names
    };
    const Case cases[] = {
        {"Nowhere", "reply", "previews/Nowhere.json"}, {"List", "reply", "previews/List.json"},
        {"Broken", "reply", "previews/Broken.json"},   {"Deep", "reply", "previews/Deep.json"},
        {"Area", "other", "has no reply other"},       {"Area", "reply", "leaves ${start} unfilled"},
    };
    for (const Case& c : cases) {
        testkit::LogCapture log;
        EXPECT_EQ(SampleReplies::Get(c.area, c.name), SampleReplies::Json::object())
            << c.area << "/" << c.name;
        EXPECT_EQ(SampleReplies::Text(c.area, c.name), "{}") << c.area << "/" << c.name;
        EXPECT_GE(log.count(eng::LogLevel::Error), 1) << c.area << "/" << c.name;
        EXPECT_TRUE(log.contains(c.named)) << c.area << "/" << c.name;
    }
}

// Every reply a SampleReplies call of the game, its tests or benchmarks names as a literal is in the
// shipped content (names chosen through a helper are met by the --open runs instead).
TEST(SampleReplies, EveryReplyTheCodeNamesIsInTheContent) {
    const std::filesystem::path root = VELMOR_SOURCE_DIR;
    eng::Resources::setContentRoot((root / "content").string());
    const std::regex call(R"re(SampleReplies::(?:Get|Text)\(\s*"(\w+)",\s*([^,;]*))re");
    const std::regex literal(R"re("(\w+)")re");
    std::vector<std::pair<std::string, std::string>> named;
    for (const auto& dir : {"src", "tests", "bench"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / dir)) {
            if (!entry.is_regular_file() || entry.path().filename() == "SampleReplies_test.cpp") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            if (source.find("SampleReplies::") == std::string::npos) continue;
            for (std::sregex_iterator m(source.begin(), source.end(), call), end; m != end; ++m) {
                const std::string names = (*m)[2];
                for (std::sregex_iterator n(names.begin(), names.end(), literal); n != end; ++n)
                    named.emplace_back((*m)[1], (*n)[1]);
            }
        }
    ASSERT_FALSE(named.empty()) << "no SampleReplies call found under " << root;
    for (const auto& [area, name] : named) {
        testkit::LogCapture log;
        SampleReplies::Get(area, name);
        // a reply with placeholders logs that they are unfilled: it is there
        EXPECT_FALSE(log.contains("no file") || log.contains("has no reply")) << area << "/" << name;
    }
    eng::Resources::setContentRoot("");
}

}  // namespace
