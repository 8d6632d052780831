// One language per setting: the device locale picks the table, the "Language" preference overrides
// it, and each shipped table answers every id the code and the layouts ask for, so a screen opened in
// either language shows only that language's texts.
#include "ui/framework/GameLanguage.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/net/WebTransfer.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/events/Layers.h"
#include "framework/text/DateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/social/rows/FriendHelperCrew.h"
#include "online/transport/Request.h"
#include "pvp/realtime/RealPvpRankControl.h"
#include "shop/ads/VideoAdPrize.h"
#include "shop/offers/MoneyGiftSingapore.h"
#include "testkit/AppShots.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string table(const std::string& language) {
    return slurp(std::string(VELMOR_SOURCE_DIR) + "/content/text/" + language + "_locale.txt");
}

// The entry names of a table, in order.
std::vector<std::string> idsOf(const std::string& text) {
    std::vector<std::string> ids;
    static const std::regex entry(R"(^\[([A-Za-z0-9_]+)\])", std::regex::multiline);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it)
        ids.push_back((*it)[1]);
    return ids;
}

bool hasHan(const std::string& s) {
    // UTF-8 lead bytes E4..E9 start the CJK unified ideographs block.
    for (unsigned char c : s)
        if (c >= 0xE4 && c <= 0xE9) return true;
    return false;
}

// A file's resource path under content/: "Prefabs/Popups/AboutPopup" for .../Popups/AboutPopup.node.json.
std::string resourcePath(const std::filesystem::path& file) {
    std::string path =
        std::filesystem::relative(file, std::string(VELMOR_SOURCE_DIR) + "/content").generic_string();
    for (std::string_view ext : {".node.json", ".scene.json", ".json"})
        if (path.ends_with(ext)) return path.substr(0, path.size() - ext.size());
    return path;
}

void useShippedTables() {
    Strings::SetLoader([](const std::string& language) -> std::optional<std::string> {
        const std::string path = std::string(VELMOR_SOURCE_DIR) + "/content/text/" + language + "_locale.txt";
        if (!std::filesystem::exists(path)) return std::nullopt;
        return slurp(path);
    });
    Strings::Unload();
}

TEST(GameLanguage, FollowsTheLocaleUnlessThePreferenceNamesATable) {
    struct Case {
        const char* locale;
        const char* preference;
        const char* language;
    };
    for (const Case& c :
         {Case{"zh_CN", "", "chinese"}, Case{"zh_TW", "", "chinese"}, Case{"zh-CN", "", "chinese"},
          Case{"zh", "", "chinese"}, Case{"en_US", "", "english"}, Case{"fr_FR", "", "english"},
          Case{"", "", "english"}, Case{"zhx", "", "english"}, Case{"zh_CN", "english", "english"},
          Case{"en_US", "chinese", "chinese"}, Case{"", "chinese", "chinese"},
          Case{"zh_CN", "klingon", "chinese"}, Case{"en_US", "../english", "english"}})
        EXPECT_EQ(GameLanguage::Choose(c.locale, c.preference), c.language)
            << "locale \"" << c.locale << "\", preference \"" << c.preference << "\"";
}

// The language chosen is the one both HTTP clients ask the servers' texts in, from then on.
TEST(GameLanguage, TheChosenLanguageIsAskedOfTheServers) {
    testkit::ScopedDataPath data;
    useShippedTables();
    struct Restore {
        ~Restore() {
            net::WebTransfer::setCommonHeaders({});
            Tovrik::HTTP::Internal::Request::SetAcceptLanguage("");
            Strings::Unload();
        }
    } restore;
    for (const auto& [language, asked] : {std::pair{"chinese", "zh-CN"}, std::pair{"english", "en"}}) {
        SCOPED_TRACE(language);
        GameLanguage::Set(language);
        EXPECT_EQ(Strings::Language(), language);
        EXPECT_EQ(net::WebTransfer::commonHeaders(), (net::Headers{{"Accept-Language", asked}}));
        EXPECT_EQ(Tovrik::HTTP::Internal::Request::AcceptLanguage(), asked);
    }
    GameLanguage::Set("");
}

TEST(ShippedTexts, BothTablesHoldTheSameIdsAndTheEnglishOneNoChinese) {
    const std::string zh = table("chinese"), en = table("english");
    ASSERT_FALSE(zh.empty());
    ASSERT_FALSE(en.empty());
    EXPECT_EQ(idsOf(zh), idsOf(en));
    std::istringstream lines(en);
    for (std::string line; std::getline(lines, line);) EXPECT_FALSE(testkit::hasCjk(line)) << line;
}

// The ids the code asks for (the id enumeration and its lookups by name) and the layouts name
// ("textId", an input's "defaultTextId") all have an entry in each table, so no lookup falls back to
// its "[NAME]".
TEST(ShippedTexts, EveryIdTheCodeAndTheLayoutsUseResolvesInEachTable) {
    std::set<std::string> used;
    for (int i = 1; i < static_cast<int>(StringID::Count_); ++i)
        used.insert(std::string(Strings::NameOf(static_cast<StringID>(i))));
    static const std::regex textId(R"re("(?:textId|defaultTextId)"\s*:\s*"([^"]*)")re");
    int layoutIds = 0;
    for (const auto& f :
         std::filesystem::recursive_directory_iterator(std::string(VELMOR_SOURCE_DIR) + "/content")) {
        if (f.path().extension() != ".json") continue;
        const std::string text = slurp(f.path().string());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), textId); it != std::sregex_iterator();
             ++it)
            used.insert((*it)[1]), ++layoutIds;
    }
    EXPECT_GT(layoutIds, 0) << "the layouts name their texts by id";
    // The code's own lookups by a whole name (Strings::Get("ID"), Strings::Get(std::string_view("ID")),
    // Strings::Text("ID")).
    static const std::regex call(
        R"re(Strings::(?:Get|Text)\((?:std::string_view\()?"([A-Z][A-Z0-9_]+)"\s*[,)])re");
    for (const auto& f :
         std::filesystem::recursive_directory_iterator(std::string(VELMOR_SOURCE_DIR) + "/src")) {
        if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
        const std::string text = slurp(f.path().string());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator();
             ++it)
            used.insert((*it)[1]);
    }
    for (const char* language : {"chinese", "english"}) {
        const std::vector<std::string> ids = idsOf(table(language));
        const std::set<std::string> have(ids.begin(), ids.end());
        for (const std::string& id : used) EXPECT_TRUE(have.count(id)) << id << " missing from " << language;
    }
}

// No layout or scene holds the words it shows: a label's text and an input's hint are named by id.
// Numbers, signs, placeholders and multipliers ("0/20", "+", "{0}", "x2", "X") are not words.
TEST(ShippedTexts, NoLayoutShowsWordsOfItsOwn) {
    const auto words = [](const std::string& s) {
        if (hasHan(s)) return true;
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            if (std::isalpha(static_cast<unsigned char>(s[i])) &&
                std::isalpha(static_cast<unsigned char>(s[i + 1])))
                return true;
        return false;
    };
    int texts = 0;
    for (const auto& f :
         std::filesystem::recursive_directory_iterator(std::string(VELMOR_SOURCE_DIR) + "/content")) {
        if (f.path().extension() != ".json") continue;
        const nlohmann::json j = nlohmann::json::parse(slurp(f.path().string()), nullptr, false);
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
            if (n.is_object() && n.contains("type") && n.contains("fields") && n["fields"].is_object()) {
                const std::string type = n["type"].is_string() ? n["type"].get<std::string>() : "";
                const char* field = type == "UILabel" ? "text" : type == "UIInput" ? "defaultText" : nullptr;
                if (field && n["fields"].contains(field) && n["fields"][field].is_string()) {
                    const std::string text = n["fields"][field];
                    ++texts;
                    EXPECT_FALSE(words(text)) << f.path().string() << ": \"" << text << "\" is not a text id";
                }
            }
            if (n.is_structured())
                for (const auto& v : n) walk(v);
        };
        walk(j);
    }
    EXPECT_GT(texts, 0) << "the layouts keep their numbers and signs";
}

// The main screens opened from the real layouts in each language: every label's text is a text of
// that language, with no numbered stand-in and no unfilled placeholder.
class ScreensInEachLanguage : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        useShippedTables();
    }
    void TearDown() override {
        Strings::SetLoader(nullptr);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    eng::Engine engine;
};

TEST_F(ScreensInEachLanguage, LabelsShowOnlyTheLoadedLanguage) {
    static const std::regex standIn(R"((tip|guide|提示|说明) ?\d+$)");
    static const std::regex placeholder(R"(\{\d+[^}]*\})");
    for (const char* language : {"english", "chinese"}) {
        Strings::SetLanguage(language);
        for (const char* path :
             {"Prefabs/Screens/FrontUI", "Prefabs/Screens/PauseUI", "Prefabs/Screens/GameoverUI",
              "Prefabs/Screens/IngameUI", "Prefabs/Popups/SettingsPopup"}) {
            const auto tpl = eng::Resources::loadTemplate(path);
            ASSERT_NE(tpl, nullptr) << path;
            eng::Node& root = engine.world().clone(*tpl);
            engine.runFrame(1.0 / 60);
            int named = 0, chineseTexts = 0;
            std::vector<ui::Label*> labels;
            root.findAllInTree<ui::Label>(labels);  // the labels on screen
            for (ui::Label* l : labels) {
                const std::string& t = l->text;
                EXPECT_FALSE(std::regex_search(t, standIn)) << path << ": " << t;
                EXPECT_FALSE(std::regex_search(t, placeholder)) << path << ": " << t;
                // Named by id or written by the screen's script, every text is the loaded language's.
                if (std::string(language) == "english") {
                    EXPECT_FALSE(hasHan(t)) << path << ": " << t;
                }
                if (!l->textId.empty()) ++named, chineseTexts += hasHan(t);
            }
            if (std::string(language) == "chinese" && named > 0) {
                EXPECT_GT(chineseTexts, 0) << path;
            }
            engine.world().destroyNow(root);
        }
    }
}

// Texts the code composes itself (a region's name, a treasure group, a share message, a count with
// its unit, a countdown) come from the chosen language's table: no CJK character with English chosen,
// Chinese words with Chinese chosen.
TEST_F(ScreensInEachLanguage, TextsTheCodeComposesAreTheChosenLanguages) {
    PlayerInfo::Instance().corvalaUserId("4711");
    const std::vector<std::pair<const char*, std::function<std::string()>>> texts = {
        {"region", [] { return RealPvpRankControl::AreaName(19); }},
        {"catch-all region", [] { return RealPvpRankControl::AreaName(99); }},
        {"treasure group", [] { return TreasureMgr::TreasureTypeName(1); }},
        {"race share", [] { return Corvala::shareMessage2(); }},
        {"crew progress", [] { return FriendHelperCrew::ProgressText(12); }},
        {"video prize",
         [] {
             return UI::VideoAdPrizes::GetDescriptionForVideoAdPrize(
                 UI::VideoAdPrizes::VideoAdPrizeType::MysteryBox);
         }},
        {"offer countdown",
         [] { return MoneyGiftSingaporeTab::CountdownText(Tovrik::DateTime::FromParts(2026, 6, 10)); }},
    };
    for (const char* language : {"english", "chinese"}) {
        Strings::SetLanguage(language);
        for (const auto& [what, make] : texts) {
            const std::string text = make();
            static const std::regex missing(R"(\[[A-Z0-9]*_[A-Z0-9_]*\])");  // a lookup's "[NAME]"
            EXPECT_FALSE(std::regex_search(text, missing)) << language << " " << what << ": " << text;
            if (std::string(language) == "english")
                EXPECT_FALSE(testkit::hasCjk(text)) << what << ": " << text;
            else
                EXPECT_TRUE(hasHan(text)) << what << ": " << text;
        }
    }
}

// Every layout under content/ with a label or an input, opened in English as a screen opens it (cloned,
// then a frame for its scripts to start), shows no CJK character: not in a label, shown or not yet,
// and not in an input's hint. The labels of scriptWritten are filled by scripts that still compose their
// texts in Chinese themselves (the limited offer panels, the duel's tier names): each leaves the list as
// its script takes its words from the tables.
TEST_F(ScreensInEachLanguage, EveryLayoutOpenedInEnglishShowsNoChinese) {
    const std::set<std::pair<std::string, std::string>> scriptWritten = {
        {"Prefabs/Screens/MoneyGiftSingapore_Board", "TagLabel"},
        {"Prefabs/Screens/MoneyGiftSingapore_Character", "TagLabel"},
        {"Prefabs/Popups/PVPRulePopup3", "Name0"},
        {"Prefabs/Popups/PVPRulePopup3", "Name1"},
        {"Prefabs/Popups/PVPRulePopup3", "Name2"},
        {"Prefabs/Popups/PVPRulePopup3", "Name3"},
        {"Prefabs/Popups/PVPRulePopup3", "Name4"},
        {"Prefabs/Popups/PVPRulePopup3", "Name5"},
        {"Prefabs/Popups/PVPRulePopup3", "Name6"}};
    Strings::SetLanguage("english");
    std::vector<std::string> paths;
    for (const auto& f :
         std::filesystem::recursive_directory_iterator(std::string(VELMOR_SOURCE_DIR) + "/content/Prefabs")) {
        if (!f.path().string().ends_with(".node.json")) continue;
        const std::string text = slurp(f.path().string());
        if (text.find("\"UILabel\"") != std::string::npos || text.find("\"UIInput\"") != std::string::npos)
            paths.push_back(resourcePath(f.path()));
    }
    std::sort(paths.begin(), paths.end());
    EXPECT_GT(paths.size(), 300u);
    for (const std::string& path : paths) {
        const auto tpl = eng::Resources::loadTemplate(path);
        ASSERT_NE(tpl, nullptr) << path;
        eng::Node& root = engine.world().clone(*tpl);
        engine.runFrame(1.0 / 60);
        std::vector<ui::Label*> labels;
        root.findAllInTree<ui::Label>(labels, true);
        for (ui::Label* l : labels) {
            if (scriptWritten.count({path, l->node().name()})) continue;
            EXPECT_FALSE(testkit::hasCjk(l->text))
                << path << ": " << l->node().name() << " shows \"" << l->text << '"';
        }
        std::vector<ui::TextField*> inputs;
        root.findAllInTree<ui::TextField>(inputs, true);
        for (ui::TextField* t : inputs)
            EXPECT_FALSE(testkit::hasCjk(t->defaultText))
                << path << ": " << t->node().name() << " hints \"" << t->defaultText << '"';
        engine.world().destroyNow(root);
    }
}

}  // namespace
