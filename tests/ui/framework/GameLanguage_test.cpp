// One language per setting: the device locale picks the table, the "Language" preference overrides
// it, and each shipped table answers every id the code and the layouts ask for, so a screen opened in
// either language shows only that language's texts.
#include "ui/framework/GameLanguage.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "framework/events/Layers.h"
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

TEST(ShippedTexts, BothTablesHoldTheSameIdsAndTheEnglishOneNoChinese) {
    const std::string zh = table("chinese"), en = table("english");
    ASSERT_FALSE(zh.empty());
    ASSERT_FALSE(en.empty());
    EXPECT_EQ(idsOf(zh), idsOf(en));
    std::istringstream lines(en);
    for (std::string line; std::getline(lines, line);) EXPECT_FALSE(hasHan(line)) << line;
}

// The ids the code asks for (the id enumeration and its lookups by name) and the layouts name
// ("textId") all have an entry in each table, so no lookup falls back to its "[NAME]".
TEST(ShippedTexts, EveryIdTheCodeAndTheLayoutsUseResolvesInEachTable) {
    std::set<std::string> used;
    for (int i = 1; i < static_cast<int>(StringID::Count_); ++i)
        used.insert(std::string(Strings::NameOf(static_cast<StringID>(i))));
    static const std::regex textId(R"re("textId"\s*:\s*"([^"]*)")re");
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
    // The code's own lookups by a whole name (Strings::Get("ID"), Strings::Text("ID")).
    static const std::regex call(R"re(Strings::(?:Get|Text)\("([A-Z][A-Z0-9_]+)"\s*[,)])re");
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
                // Labels a screen's script fills keep their layout text until the script writes
                // them, so only labels named by id are held to the language here.
                if (std::string(language) == "english" && !l->textId.empty()) {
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

}  // namespace
