// Every text the catalogue and the mission table name must be in the shipped text table: a missing one
// shows its key in brackets on screen and logs an error each time a screen first asks for it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/progression/MissionsData.h"
#include "ui/framework/Strings.h"

namespace {

class ShippedTexts : public ::testing::Test {
  protected:
    // The loader and any loaded texts are cleared first, so nothing set by another test can answer
    // for the shipped table. SetLanguage then brings in the English texts, which the first test
    // confirms with IsLoaded.
    void SetUp() override {
        Strings::SetLoader({});
        Strings::Unload();
        Strings::SetLanguage("english");
    }
    void TearDown() override { Strings::Unload(); }

    // An empty id means the row has no such text and is passed over. Misses are collected with
    // their owner instead of failing at once, so a single run lists them all.
    void need(std::string_view id, const std::string& owner) {
        if (!id.empty() && !Strings::Exists(id)) missing.push_back(std::string(id) + " (" + owner + ")");
    }
    std::vector<std::string> missing;
};

std::string Joined(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& s : list) out += s + "\n";
    return out;
}

}  // namespace

TEST_F(ShippedTexts, CatalogueNamesAndDescriptionsResolve) {
    // Without a loaded table the loops below would report every text as missing, so the test stops
    // here instead.
    ASSERT_TRUE(Strings::IsLoaded());
    for (const auto& [type, m] : Characters::characterData) {
        need(m.name, m.modelName);
        need(m.characterLimitedDescription, m.modelName);
        need(m.returnCharacterPopupDescription, m.modelName);
    }
    for (const auto& [type, b] : Rovurirediz::boardData) {
        // The model name goes into the report, so that a missing key can be traced to its row.
        const std::string owner(b.boardModelName);
        need(b.name, owner);
        need(b.description, owner);
        need(b.limitedDescription, owner);
        need(b.returnBoardPopupDescription, owner);
    }
    for (const auto& [type, themes] : CharacterThemes::characterCustomThemes)
        for (const auto& t : themes) {
            need(t.title, "character theme");
            need(t.unlockDescription, "character theme");
        }
    for (const auto& [type, themes] : HoverboardThemes::hoverboardCustomThemes())
        for (const auto& t : themes) {
            need(t.title, "board theme");
            need(t.unlockDescription, "board theme");
        }
    EXPECT_TRUE(missing.empty()) << Joined(missing);
}

TEST_F(ShippedTexts, EveryMissionTextResolves) {
    for (int i = 0; i < MissionsData::kTemplateCount; ++i) {
        // The cast relies on mission types being numbered from 0 without gaps up to
        // kTemplateCount.
        const MissionTemplate& t = MissionsData::GetTemplate(static_cast<MissionType>(i));
        // The number identifies the mission in the failure list, for instance "mission 7".
        const std::string owner = "mission " + std::to_string(i);
        need(t.description, owner);
        need(t.descriptionSingle, owner);
        need(t.ultraShortDescription, owner);
        need(t.ultraShortDescriptionSingle, owner);
    }
    EXPECT_TRUE(missing.empty()) << Joined(missing);
}
