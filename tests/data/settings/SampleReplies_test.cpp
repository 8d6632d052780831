#include "data/settings/SampleReplies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Resources.h"
#include "testkit/AppShots.h"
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

// The language told for the test's lifetime; none told again after it.
class ToldLanguage {
  public:
    explicit ToldLanguage(std::string_view language) { SampleReplies::SetLanguage(language); }
    ~ToldLanguage() { SampleReplies::SetLanguage(""); }
};

// A text in languages is one plain string in the told language, else the English, else the Chinese;
// an object that is anything more is a reply's own object and stays as it is, wherever it stands.
TEST(SampleReplies, ATextInLanguagesIsThePlainStringOfTheToldLanguage) {
    using Json = SampleReplies::Json;
    struct Case {
        const char* told;
        const char* given;
        const char* resolved;
    };
    const Case cases[] = {
        {"zh", R"({"zh": "新春快乐", "en": "Happy New Year"})", R"("新春快乐")"},
        {"en", R"({"zh": "新春快乐", "en": "Happy New Year"})", R"("Happy New Year")"},
        {"", R"({"zh": "新春快乐", "en": "Happy New Year"})", R"("Happy New Year")"},
        {"fr", R"({"en": "Happy New Year", "zh": "新春快乐"})", R"("Happy New Year")"},
        {"en", R"({"zh": "新春快乐"})", R"("新春快乐")"},
        {"zh", R"({"en": "Happy New Year"})", R"("Happy New Year")"},
        {"zh", R"([{"t": {"zh": "甲", "en": "A"}}, [{"zh": "乙", "en": "B"}]])", R"([{"t":"甲"},["乙"]])"},
        // not texts in languages: another member, a value that is no string, no member at all
        {"en", R"({"zh": "甲", "en": "A", "fr": "Un"})", R"({"zh":"甲","en":"A","fr":"Un"})"},
        {"en", R"({"zh": "甲", "en": 1})", R"({"zh":"甲","en":1})"},
        {"en", R"({"en": {"zh": "甲", "en": "A"}})", R"({"en":"A"})"},
        {"en", R"({})", R"({})"},
    };
    for (const Case& c : cases) {
        Json value = Json::parse(c.given);
        SampleReplies::Resolve(value, c.told);
        EXPECT_EQ(value.dump(), c.resolved) << c.told << " " << c.given;
    }
    // A reply is resolved in the language told before its placeholders are filled, and code's own
    // samples pick by the same language.
    SampleContent content(Areas{{"Area", R"({"mail": {"title": {"zh": "新春快乐", "en": "Happy New Year"},
                                              "nick": "疾风少年", "at": "${start}"}})"}});
    const struct {
        const char* told;
        const char* title;
        const char* picked;
    } told[] = {{"zh", "新春快乐", "甲"}, {"en", "Happy New Year", "A"}, {"", "Happy New Year", "A"}};
    for (const auto& t : told) {
        const ToldLanguage language(t.told);
        EXPECT_EQ(SampleReplies::Get("Area", "mail", {{"start", 5}}),
                  Json({{"title", t.title}, {"nick", "疾风少年"}, {"at", 5}}))
            << t.told;
        EXPECT_EQ(SampleReplies::Pick("甲", "A"), t.picked) << t.told;
    }
}

// The shipped samples speak both languages: each text in languages holds its Chinese and its English,
// and every reply resolved in English holds no CJK character but in the names of players (the values
// of the name members, which a server sends as the player chose them, and those names wherever a text
// quotes them); resolved in Chinese, it gives the Chinese.
TEST(SampleReplies, TheShippedSamplesInEnglishHoldNoChineseButPlayersNames) {
    using Json = SampleReplies::Json;
    const std::set<std::string> nameMembers = {"nick", "fromNick", "toNick"};
    const std::filesystem::path folder = std::filesystem::path(VELMOR_SOURCE_DIR) / "content" / "previews";
    std::vector<std::pair<std::string, Json>> areas;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json")
            areas.emplace_back(entry.path().stem().string(),
                               Json::parse(testkit::slurp(entry.path().string())));
    ASSERT_GT(areas.size(), 10u);
    // Walks every string of a value with the member it stands in (an array's elements in the array's).
    const auto eachString = [](const Json& value, const auto& visit) {
        const auto walk = [&](const auto& self, const Json& v, const std::string& member) -> void {
            if (v.is_string()) visit(member, v.get<std::string>());
            if (v.is_object())
                for (const auto& [key, inner] : v.items()) self(self, inner, key);
            if (v.is_array())
                for (const Json& inner : v) self(self, inner, member);
        };
        walk(walk, value, "");
    };
    std::set<std::string> names;
    std::vector<std::pair<std::string, Json>> english;
    for (const auto& [area, replies] : areas) {
        Json resolved = replies;
        SampleReplies::Resolve(resolved, "en");
        eachString(resolved, [&](const std::string& member, const std::string& text) {
            if (nameMembers.count(member) && !text.empty()) names.insert(text);
        });
        english.emplace_back(area, std::move(resolved));
    }
    ASSERT_GT(names.size(), 10u);
    int texts = 0;
    for (const auto& [area, resolved] : english)
        eachString(resolved, [&](const std::string& member, std::string text) {
            if (nameMembers.count(member)) return;
            for (const std::string& name : names)
                for (std::size_t at; (at = text.find(name)) != std::string::npos;)
                    text.erase(at, name.size());
            EXPECT_FALSE(testkit::hasCjk(text)) << area << ": " << member << " \"" << text << '"';
            ++texts;
        });
    EXPECT_GT(texts, 100);
    // Each text in languages: both given, the Chinese in Chinese; resolved in Chinese it is the Chinese.
    int bilingual = 0;
    const auto check = [&](const auto& self, const Json& v, const std::string& where) -> void {
        if (v.is_object() && v.contains("zh") && v.contains("en")) {
            Json zh = v;
            SampleReplies::Resolve(zh, "zh");
            EXPECT_EQ(zh, v["zh"]) << where;
            EXPECT_TRUE(v["zh"].is_string() && testkit::hasCjk(v["zh"].get<std::string>())) << where;
            EXPECT_TRUE(v["en"].is_string() && !v["en"].get<std::string>().empty()) << where;
            ++bilingual;
            return;
        }
        EXPECT_FALSE(v.is_object() && v.size() == 1 && (v.contains("zh") || v.contains("en")))
            << where << ": a text in one language only";
        if (v.is_structured())
            for (const auto& [key, inner] : v.items()) self(self, inner, where + "/" + key);
    };
    for (const auto& [area, replies] : areas) check(check, replies, area);
    EXPECT_GT(bilingual, 50);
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
