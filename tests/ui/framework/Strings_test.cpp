#include "ui/framework/Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "engine/platform/Application.h"
#include "meta/progression/Upgrades.h"
#include "ui/framework/UIMessageHelper.h"

#include "testkit/LogCapture.h"
#include "velmor_source_dir.h"

namespace {

// Loads a language whose resource is the given text.
class StringsTest : public ::testing::Test {
  protected:
    void use(std::string text) {
        resource = std::move(text);
        Strings::Unload();
        Strings::SetLoader([this](const std::string& language) {
            loads.push_back(language);
            return std::optional<std::string>(resource);
        });
    }
    ~StringsTest() override {
        Strings::SetLoader({});
        Strings::Unload();
    }
    std::string resource;
    std::vector<std::string> loads;
};

struct ExtractCase {
    const char* name;
    const char* resource;
    StringID id;
    const char* text;
};

TEST_F(StringsTest, ExtractsEntriesByTheResourceRules) {
    const ExtractCase cases[] = {
        {"line break before the next entry is dropped", "[OK]确定\n[TIME_SHORTFORM_DAY]天\n", StringID::OK,
         "确定"},
        {"no separator: the entry loses its last character", "[OK]abc[TIME_SHORTFORM_DAY]d\n", StringID::OK,
         "ab"},
        {"the last entry loses the final character", "[OK]x\n[TIME_SHORTFORM_DAY]  day  \n",
         StringID::TIME_SHORTFORM_DAY, "day"},
        {"the last entry without a final line break loses a letter", "[OK]x\n[TIME_SHORTFORM_DAY]days",
         StringID::TIME_SHORTFORM_DAY, "day"},
        {"white space only is empty", "[OK]   \n[TIME_SHORTFORM_DAY]d\n", StringID::OK, ""},
        {"an escaped bracket runs the entry to the end", "[OK]a \\[b]\n[TIME_SHORTFORM_DAY]d\n", StringID::OK,
         "a \\[b]\n[TIME_SHORTFORM_DAY]d"},
        {"no escape processing", "[OK]a\\nb\n", StringID::OK, "a\\nb"},
        {"case matters in the resource", "[ok]lower\n[OK]upper\n", StringID::OK, "upper"},
        {"a name at the very end is empty", "[TIME_SHORTFORM_DAY]d\n[OK]", StringID::OK, ""},
    };
    for (const ExtractCase& c : cases) {
        SCOPED_TRACE(c.name);
        use(c.resource);
        Strings::SetLanguage("english");
        EXPECT_EQ(Strings::Get(c.id), c.text);
    }
}

TEST_F(StringsTest, NullIsEmptyAndAMissingIdAnswersItsNameLoggedOnce) {
    use("[OK]确定\n");
    Strings::SetLanguage("english");
    testkit::LogCapture log;
    EXPECT_EQ(Strings::Get(StringID::NULL_), "");
    EXPECT_EQ(Strings::Get(StringID::TIME_SHORTFORM_DAY), "[TIME_SHORTFORM_DAY]");
    EXPECT_EQ(Strings::Get(StringID::TIME_SHORTFORM_DAY), "[TIME_SHORTFORM_DAY]");
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("TIME_SHORTFORM_DAY"));
}

TEST_F(StringsTest, FirstLookupLoadsEnglishAndTheSameLanguageKeepsTheCache) {
    use("[OK]one\n");
    testkit::LogCapture log;
    EXPECT_EQ(Strings::Get(StringID::OK), "one");
    EXPECT_TRUE(log.has(eng::LogLevel::Warning,
                        "Strings not loaded. Loading default language. Tried to get string: OK"));
    EXPECT_EQ(Strings::Language(), "english");
    resource = "[OK]two\n";
    Strings::SetLanguage("english");
    EXPECT_EQ(Strings::Get(StringID::OK), "one");
    Strings::SetLanguage("chinese");
    EXPECT_EQ(Strings::Get(StringID::OK), "two");
    EXPECT_EQ(Strings::Get(StringID::NULL_), "");
    EXPECT_EQ(loads, (std::vector<std::string>{"english", "chinese"}));
}

TEST_F(StringsTest, FormattingAndItsFailures) {
    use("[LOCAL_NOTIFICATION_MESSAGE_COINS]有{0}枚，{1,4}|{0,-3}|{{x}}\n[OK]{0}\n[TIME_SHORTFORM_DAY] \n");
    Strings::SetLanguage("english");
    EXPECT_EQ(Strings::Get(StringID::LOCAL_NOTIFICATION_MESSAGE_COINS, {"5", "ab"}), "有5枚，  ab|5  |{x}");
    testkit::LogCapture log;
    EXPECT_EQ(Strings::Get(StringID::OK, {}), "{0}");
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "--字符串加载失败---"));
    EXPECT_EQ(Strings::Get(StringID::TIME_SHORTFORM_DAY, {}), "");
    std::string out;
    for (const char* bad : {"{", "}", "{x}", "{0", "{0,a}"})
        EXPECT_FALSE(Strings::Format(bad, {"v"}, out)) << bad;
}

TEST_F(StringsTest, LookupByName) {
    use("[OK]确定\n[START_TIP]滑动\n");
    Strings::SetLanguage("english");
    EXPECT_EQ(Strings::Get("ok"), "确定");
    EXPECT_EQ(Strings::Get("OK"), "确定");
    EXPECT_EQ(Strings::Get("1"), "确定");  // a decimal number is the id's value
    EXPECT_EQ(Strings::Get(""), "");
    EXPECT_TRUE(Strings::Exists(""));
    EXPECT_TRUE(Strings::Exists("Ok"));
    EXPECT_TRUE(Strings::Exists("START_TIP"));  // an entry this build has no member for
    EXPECT_EQ(Strings::Get("START_TIP"), "滑动");
    EXPECT_FALSE(Strings::Exists("NO_SUCH_TEXT"));
}

// Text answers what Get answers, keeps it for the next lookups of the name, and follows a change of
// language; a missing name still answers its bracketed name and is logged once however often asked.
TEST_F(StringsTest, KeptTextsAnswerAsGetAndFollowTheLanguage) {
    use("[OK]确定\n[START_TIP]滑动\n");
    Strings::SetLanguage("english");
    testkit::LogCapture log;
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"ok", "确定"},
                 {"1", "确定"},
                 {"START_TIP", "滑动"},
                 {"", ""},
                 {"NO_SUCH_TEXT", "[NO_SUCH_TEXT]"},
                 {"TIME_SHORTFORM_DAY", "[TIME_SHORTFORM_DAY]"}};
    for (int round = 0; round < 3; ++round)
        for (const auto& c : cases) {
            EXPECT_EQ(Strings::Text(c.name), c.text) << c.name;
            EXPECT_EQ(Strings::Get(c.name), c.text) << c.name;
        }
    EXPECT_EQ(Strings::Get(StringID::TIME_SHORTFORM_DAY), "[TIME_SHORTFORM_DAY]");
    EXPECT_EQ(log.count(eng::LogLevel::Error), 2) << "each missing name once";
    const std::string* kept = &Strings::Text("START_TIP");
    EXPECT_EQ(&Strings::Text("START_TIP"), kept);

    resource = "[OK]好\n[START_TIP]滑\n[TIME_SHORTFORM_DAY]天\n";
    Strings::SetLanguage("chinese");
    EXPECT_EQ(Strings::Text("START_TIP"), "滑");
    EXPECT_EQ(Strings::Text("OK"), "好");
    EXPECT_EQ(Strings::Text("TIME_SHORTFORM_DAY"), "天");
    EXPECT_EQ(Strings::Text("NO_SUCH_TEXT"), "[NO_SUCH_TEXT]");
    Strings::Unload();
    EXPECT_EQ(Strings::Text("START_TIP"), "滑") << "loaded again on the first lookup";
}

}  // namespace

// Only a key's first entry is ever read, so a second one (two changes adding the same text) is dead text.
TEST(ShippedStrings, EachKeyHasOneEntry) {
    std::ifstream in(eng::Application::contentPath() + "/text/english_locale.txt", std::ios::binary);
    ASSERT_TRUE(in) << "no shipped text table";
    std::set<std::string> seen;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 3 || line[0] != '[') continue;
        const std::size_t close = line.find(']');
        if (close == std::string::npos) continue;
        const std::string key = line.substr(1, close - 1);
        EXPECT_TRUE(seen.insert(key).second) << "second entry for " << key;
    }
    EXPECT_FALSE(seen.empty());
}

// The shop, the mystery box and the run's power-up messages all read their names from the upgrade
// table: an id without an entry shows as "[ID]" and logs an error in the middle of a run.
TEST(ShippedStrings, EveryUpgradeTextIdHasAnEntryAndRunMessagesUseThem) {
    Strings::SetLoader({});
    Strings::Unload();
    Strings::SetLanguage("english");
    for (const auto& [type, row] : Upgrades::DefaultTable()) {
        for (std::string_view id : {row.name, row.nameTwoLines, row.description, row.mysteryBoxDescription}) {
            if (id.empty()) continue;
            EXPECT_TRUE(Strings::Exists(std::string(id))) << NameOf(type) << ": " << id;
        }
    }
    EXPECT_EQ(UIMessageHelper::PowerupName(PowerupType::doubleCoinsMysteryPowerup), "Double Coins");
    EXPECT_EQ(UIMessageHelper::PowerupName(PowerupType::changeSpeed), "Speed Change");
    Strings::SetLanguage("chinese");
    EXPECT_EQ(UIMessageHelper::PowerupName(PowerupType::doubleCoinsMysteryPowerup), "双倍金币");
    EXPECT_EQ(UIMessageHelper::PowerupName(PowerupType::changeSpeed), "变速");
    Strings::Unload();
}

namespace {

struct TableEntry {
    std::string id, text;
};

std::vector<TableEntry> shippedTable(const std::string& language) {
    std::ifstream in(eng::Application::contentPath() + "/text/" + language + "_locale.txt", std::ios::binary);
    std::vector<TableEntry> entries;
    for (std::string line; std::getline(in, line);) {
        const std::size_t close = line.find(']');
        if (line.size() < 3 || line[0] != '[' || close == std::string::npos) continue;
        std::string text = line.substr(close + 1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
        entries.push_back(
            {line.substr(1, close - 1), text.substr(std::min(text.find_first_not_of(' '), text.size()))});
    }
    return entries;
}

// The text ids the game asks for: the members, the layouts' "textId" fields, and the ids the code
// names (Strings::Get("ID"), Strings::Text("ID")).
std::set<std::string> askedIds() {
    std::set<std::string> ids;
    for (int i = 1; i < static_cast<int>(StringID::Count_); ++i)
        ids.insert(std::string(Strings::NameOf(static_cast<StringID>(i))));
    const std::regex field("\"textId\"\\s*:\\s*\"([A-Za-z0-9_]+)\"");
    const std::regex call("Strings::(?:Get|Text)\\(\"([A-Z][A-Z0-9_]+)\"\\s*[,)]");
    auto scan = [&](const std::string& root, const std::regex& re, const std::vector<std::string>& endings) {
        for (const auto& f : std::filesystem::recursive_directory_iterator(root)) {
            const std::string path = f.path().string();
            if (!f.is_regular_file() || std::none_of(endings.begin(), endings.end(),
                                                     [&](const std::string& e) { return path.ends_with(e); }))
                continue;
            std::ifstream in(path, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator m(text.begin(), text.end(), re), end; m != end; ++m)
                ids.insert((*m)[1]);
        }
    };
    scan(eng::Application::contentPath(), field, {".json"});
    scan(VELMOR_SOURCE_DIR "/src", call, {".cpp", ".h"});
    return ids;
}

}  // namespace

// Each shipped table answers every id the game asks for, each entry reads back whole (the last one
// too), both tables hold the same ids with the same placeholders, and no entry shows a stand-in a
// player should never see: a numbered placeholder line, a board's internal name, Chinese in English.
TEST(ShippedStrings, EveryTextIdResolvesInEachShippedTableAndReadsBackWhole) {
    const std::vector<TableEntry> english = shippedTable("english"), chinese = shippedTable("chinese");
    ASSERT_FALSE(english.empty());
    ASSERT_EQ(english.size(), chinese.size());
    const std::regex placeholder("\\{\\d+[^}]*\\}");
    auto placeholders = [&](const std::string& t) {
        std::multiset<std::string> out;
        for (std::sregex_iterator m(t.begin(), t.end(), placeholder), end; m != end; ++m)
            out.insert(m->str());
        return out;
    };
    const std::regex standIn("^[A-Za-z ]*(tip|guide) [0-9]+$|^[a-z]+[A-Z][A-Za-z]*[0-9]*$");
    const std::regex han("[\\xE4-\\xE9][\\x80-\\xBF][\\x80-\\xBF]");
    for (std::size_t i = 0; i < english.size(); ++i) {
        SCOPED_TRACE(english[i].id);
        ASSERT_EQ(english[i].id, chinese[i].id) << "the tables' ids go in step";
        EXPECT_EQ(placeholders(english[i].text), placeholders(chinese[i].text));
        for (const std::string* t : {&english[i].text, &chinese[i].text})
            EXPECT_FALSE(std::regex_search(*t, standIn)) << "a stand-in: " << *t;
        EXPECT_FALSE(std::regex_search(english[i].text, han)) << english[i].text;
    }
    const std::set<std::string> asked = askedIds();
    EXPECT_GT(asked.size(), 100u);
    Strings::SetLoader({});
    for (const char* language : {"english", "chinese"}) {
        SCOPED_TRACE(language);
        Strings::Unload();
        Strings::SetLanguage(language);
        for (const std::string& id : asked) EXPECT_TRUE(Strings::Exists(id)) << id;
        for (const TableEntry& e : std::string(language) == "english" ? english : chinese)
            EXPECT_EQ(Strings::Get(e.id), e.text) << e.id;
    }
    Strings::Unload();
}
