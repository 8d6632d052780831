/*
 * Checks how the text table is cut into entries, cached, looked up and formatted, and then whether
 * the shipped English and Chinese tables suit those rules. The fixture feeds small tables from
 * memory through the loader, while the shipped tests clear the loader so that the content's own
 * files are read. Strings keeps its table, language and loader in static state, and setting the
 * language already loaded does not load it again. Tests that need a fresh table therefore unload
 * first and clean up when they are done.
 */
#include "ui/framework/Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "engine/platform/Application.h"
#include "meta/progression/Upgrades.h"
#include "ui/framework/UIMessageHelper.h"

#include "testkit/LogCapture.h"

namespace {

// Loads a language whose resource is the given text.
class StringsTest : public ::testing::Test {
  protected:
    // Unloading makes the next SetLanguage read the new text even when the language stays the
    // same. The loader reads the member at the moment of loading, so a test can change the
    // resource later and tell from the answers whether a load took place. The same text is given
    // for whatever language is asked for.
    void use(std::string text) {
        resource = std::move(text);
        Strings::Unload();
        Strings::SetLoader([this](const std::string& language) {
            loads.push_back(language);
            return std::optional<std::string>(resource);
        });
    }
    // The loader holds a pointer to this fixture, so it has to be dropped before the fixture is
    // gone.
    ~StringsTest() override {
        Strings::SetLoader({});
        Strings::Unload();
    }
    std::string resource;
    // The languages the loader was asked for, in order. Its length shows how many loads really
    // happened.
    std::vector<std::string> loads;
};

// One small resource, the id looked up in it and the text expected; the name only labels a
// failure.
struct ExtractCase {
    const char* name;
    const char* resource;
    StringID id;
    const char* text;
};

// One rule explains most of these cases: an entry runs from its closing bracket to the next
// opening one or to the end, loses its last character, which is normally the line break, and is
// then trimmed. So "abc" directly before another entry gives "ab", and "  day  " with its line
// break gives "day". If the next opening bracket has a backslash before it, later brackets no
// longer end the entry either.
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
    // The capture starts after the table is loaded, so the count below covers the lookups alone:
    // nothing for the null id, and one error for the two lookups of the missing id.
    testkit::LogCapture log;
    EXPECT_EQ(Strings::Get(StringID::NULL_), "");
    EXPECT_EQ(Strings::Get(StringID::TIME_SHORTFORM_DAY), "[TIME_SHORTFORM_DAY]");
    EXPECT_EQ(Strings::Get(StringID::TIME_SHORTFORM_DAY), "[TIME_SHORTFORM_DAY]");
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("TIME_SHORTFORM_DAY"));
}

TEST_F(StringsTest, FirstLookupLoadsEnglishAndTheSameLanguageKeepsTheCache) {
    // No language is set on purpose: the first Get has to load the default one by itself.
    use("[OK]one\n");
    testkit::LogCapture log;
    EXPECT_EQ(Strings::Get(StringID::OK), "one");
    EXPECT_TRUE(log.has(eng::LogLevel::Warning,
                        "Strings not loaded. Loading default language. Tried to get string: OK"));
    EXPECT_EQ(Strings::Language(), "english");
    // The new text becomes visible only through another load. Setting English again still answers
    // "one", and the change to Chinese is what brings "two".
    resource = "[OK]two\n";
    Strings::SetLanguage("english");
    EXPECT_EQ(Strings::Get(StringID::OK), "one");
    Strings::SetLanguage("chinese");
    EXPECT_EQ(Strings::Get(StringID::OK), "two");
    EXPECT_EQ(Strings::Get(StringID::NULL_), "");
    EXPECT_EQ(loads, (std::vector<std::string>{"english", "chinese"}));
}

// A language whose resource cannot be loaded is reported to the one who set it.
TEST_F(StringsTest, ALanguageWithoutItsResourceIsReportedAsAnError) {
    use("[OK]one\n");
    EXPECT_TRUE(Strings::SetLanguage("english"));
    // The loader is swapped after English has loaded, so the failure belongs to the new language
    // alone.
    Strings::SetLoader([](const std::string&) { return std::optional<std::string>(); });
    testkit::LogCapture log;
    EXPECT_FALSE(Strings::SetLanguage("klingon"));
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    // The language changes even though its load failed, so Language() does not prove that a table
    // is loaded; the result of SetLanguage does.
    EXPECT_EQ(Strings::Language(), "klingon");
}

TEST_F(StringsTest, ItsLogLinesGoOutAtTheirLevels) {
    testkit::LogCapture log;
    Strings::LogError("e");
    Strings::LogWarning("w");
    Strings::Log("i");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_EQ(log.lines()[1].level, eng::LogLevel::Warning);
    EXPECT_EQ(log.lines()[2].level, eng::LogLevel::Info);
    EXPECT_EQ(log.lines()[2].text, "i");
}

TEST_F(StringsTest, FormattingAndItsFailures) {
    use("[LOCAL_NOTIFICATION_MESSAGE_COINS]有{0}枚，{1,4}|{0,-3}|{{x}}\n[OK]{0}\n[TIME_SHORTFORM_DAY] \n");
    Strings::SetLanguage("english");
    // Traced with "5" and "ab": {1,4} pads on the left to four characters, {0,-3} pads on the
    // right to three, and doubled braces come out as single ones.
    EXPECT_EQ(Strings::Get(StringID::LOCAL_NOTIFICATION_MESSAGE_COINS, {"5", "ab"}), "有5枚，  ab|5  |{x}");
    testkit::LogCapture log;
    // With no argument for {0} the formatting fails, and Get falls back to the unformatted text
    // and logs an error, so a player still sees something.
    EXPECT_EQ(Strings::Get(StringID::OK, {}), "{0}");
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "--字符串加载失败---"));
    EXPECT_EQ(Strings::Get(StringID::TIME_SHORTFORM_DAY, {}), "");
    std::string out;
    // The malformed templates are a lone opening brace, a lone closing brace, an index that is not
    // a number, a placeholder that is never closed and a width that is not a number.
    for (const char* bad : {"{", "}", "{x}", "{0", "{0,a}"})
        EXPECT_FALSE(Strings::Format(bad, {"v"}, out)) << bad;
}

// A mission set's progress is handed over as a float (done / 3); the table's text decides how it reads.
TEST_F(StringsTest, ANumberFormatAfterTheColonShapesTheValue) {
    struct Case {
        const char* text;
        const char* arg;
        const char* expected;
    };
    // P multiplies by 100, so 0.33333334 reads 33%, and -0.001 rounds to zero and loses its sign.
    // The width is applied after the format: "0%" in five places gets three spaces. A value that
    // is not a number, a fraction under D and an unknown format such as Px all leave the argument
    // as it was.
    for (const Case& c :
         {Case{"Done {0:P0}", "0.33333334", "Done 33%"}, Case{"{0:P0}", "1", "100%"},
          Case{"{0:P1}", "0.6666667", "66.7%"}, Case{"{0:F2}", "2.5", "2.50"}, Case{"{0:P0}", "-0.001", "0%"},
          Case{"[{0,5:P0}]", "0", "[   0%]"}, Case{"{0:P0}", "abc", "abc"}, Case{"{0:N0}", "1234", "1,234"},
          Case{"{0:N2}", "-1234567.5", "-1,234,567.50"}, Case{"{0:N0}", "999", "999"},
          Case{"{0:D2}", "7", "07"}, Case{"{0:D3}", "-7", "-007"}, Case{"{0:D2}", "7.5", "7.5"},
          Case{"{0:00}", "5", "05"}, Case{"{0:000}", "1234", "1234"}, Case{"{0:Px}", "0.5", "0.5"}}) {
        std::string out;
        ASSERT_TRUE(Strings::Format(c.text, {c.arg}, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text << " with " << c.arg;
    }
}

// A name that matches an id is found whatever its case, although case does count for the keys
// inside the resource. Exists tells a missing text apart without going through the bracketed
// answer.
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
    // The first round fills the kept texts and the later ones are answered from them. Text and Get
    // must agree every time, for found, empty and missing names alike.
    for (int round = 0; round < 3; ++round)
        for (const auto& c : cases) {
            EXPECT_EQ(Strings::Text(c.name), c.text) << c.name;
            EXPECT_EQ(Strings::Get(c.name), c.text) << c.name;
        }
    // Looking up by id shares the record of logged names with looking up by name, so this adds no
    // third error.
    EXPECT_EQ(Strings::Get(StringID::TIME_SHORTFORM_DAY), "[TIME_SHORTFORM_DAY]");
    EXPECT_EQ(log.count(eng::LogLevel::Error), 2) << "each missing name once";
    // Equal addresses show that the second lookup returns the same stored string and not a new
    // copy.
    const std::string* kept = &Strings::Text("START_TIP");
    EXPECT_EQ(&Strings::Text("START_TIP"), kept);

    // TIME_SHORTFORM_DAY was missing before and has an entry now, so the change of language must
    // also drop the kept answers for missing names.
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
        // A line that does not start with a bracket, or is too short to hold a key, is not the
        // start of an entry and is passed over.
        if (line.size() < 3 || line[0] != '[') continue;
        const std::size_t close = line.find(']');
        if (close == std::string::npos) continue;
        const std::string key = line.substr(1, close - 1);
        EXPECT_TRUE(seen.insert(key).second) << "second entry for " << key;
    }
    // A table in which no key was recognised would otherwise pass without checking anything.
    EXPECT_FALSE(seen.empty());
}

// The shop, the mystery box and the run's power-up messages all read their names from the upgrade
// table: an id without an entry shows as "[ID]" and logs an error in the middle of a run.
TEST(ShippedStrings, EveryUpgradeTextIdHasAnEntryAndRunMessagesUseThem) {
    // With the loader cleared and the cache dropped, the texts below come from the shipped tables
    // and not from what an earlier test supplied.
    Strings::SetLoader({});
    Strings::Unload();
    Strings::SetLanguage("english");
    for (const auto& [type, row] : Upgrades::DefaultTable()) {
        for (std::string_view id : {row.name, row.nameTwoLines, row.description, row.mysteryBoxDescription}) {
            // A row may leave some of its text ids empty, and those need no entry.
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

// Reads a shipped table line by line without using Strings, so the comparison further down sets
// two independent readings against each other. Spaces at both ends and a carriage return at the
// end are removed, as the lookup's trimming does. A file that cannot be opened gives an empty
// list.
std::vector<TableEntry> shippedTable(const std::string& language) {
    std::ifstream in(eng::Application::contentPath() + "/text/" + language + "_locale.txt", std::ios::binary);
    std::vector<TableEntry> entries;
    for (std::string line; std::getline(in, line);) {
        const std::size_t close = line.find(']');
        if (line.size() < 3 || line[0] != '[' || close == std::string::npos) continue;
        std::string text = line.substr(close + 1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
        // For an empty text find_first_not_of answers npos, which would make substr throw. Taking
        // the smaller of that and the size gives an empty string.
        entries.push_back(
            {line.substr(1, close - 1), text.substr(std::min(text.find_first_not_of(' '), text.size()))});
    }
    return entries;
}

}  // namespace

// Each entry of a shipped table reads back whole through the lookup (the last one too), both tables
// hold the same placeholders for each id, and no entry shows a stand-in a player should never see: a
// numbered placeholder line or a board's internal name.
TEST(ShippedStrings, EachEntryReadsBackWholeWithTheSamePlaceholdersInBothTables) {
    const std::vector<TableEntry> english = shippedTable("english"), chinese = shippedTable("chinese");
    ASSERT_FALSE(english.empty());
    // The loop below uses one index for both tables, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(english.size(), chinese.size());
    const std::regex placeholder("\\{\\d+[^}]*\\}");
    auto placeholders = [&](const std::string& t) {
        // A multiset ignores the order, since a translation may move its placeholders, but it
        // still counts repeats. The whole placeholder is compared, so {0} and {0:P0} do not match.
        std::multiset<std::string> out;
        for (std::sregex_iterator m(t.begin(), t.end(), placeholder), end; m != end; ++m)
            out.insert(m->str());
        return out;
    };
    // The first half matches a text like "Loading tip 3", the second a single camel-case word such
    // as "jumpHigh2". An ordinary word or sentence matches neither.
    const std::regex standIn("^[A-Za-z ]*(tip|guide) [0-9]+$|^[a-z]+[A-Z][A-Za-z]*[0-9]*$");
    for (std::size_t i = 0; i < english.size(); ++i) {
        SCOPED_TRACE(english[i].id);
        ASSERT_EQ(english[i].id, chinese[i].id) << "the tables' ids go in step";
        EXPECT_EQ(placeholders(english[i].text), placeholders(chinese[i].text));
        for (const std::string* t : {&english[i].text, &chinese[i].text})
            EXPECT_FALSE(std::regex_search(*t, standIn)) << "a stand-in: " << *t;
    }
    Strings::SetLoader({});
    for (const char* language : {"english", "chinese"}) {
        SCOPED_TRACE(language);
        Strings::Unload();
        Strings::SetLanguage(language);
        for (const TableEntry& e : std::string(language) == "english" ? english : chinese)
            EXPECT_EQ(Strings::Get(e.id), e.text) << e.id;
    }
    Strings::Unload();
}
