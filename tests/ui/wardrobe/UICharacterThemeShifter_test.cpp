// The outfit row under the shown character: which outfits get buttons, where the marker goes, the
// lock and bubbles, and when a selection is reported.
#include "ui/wardrobe/UICharacterThemeShifter.h"

#include <gtest/gtest.h>

#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/wardrobe/CharacterThemeButton.h"

namespace {

using Characters::CharacterType;

CharacterTheme ShifterOutfit(int priority, int price = 100, bool sim = false) {
    CharacterTheme t;
    t.price = price;
    t.uiPriority = priority;
    t.simCardLimit = sim;
    t.colourStem = "TEST";
    return t;
}

class UICharacterThemeShifterTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        OnlineSettings::SetForTests({});
        Globals::hasSIM = false;
        uiframework::registerTypes();  // the copies of the custom button need its types
        eng::World& w = engine.world();
        eng::Node& row = w.create("ThemeShifter");
        row.activate(false);
        eng::Node& def = Button(row, "DefaultThemeBtn", 0);
        eng::Node& custom = Button(row, "1CharThemeBtn", 70);
        eng::Node& marker = w.create("Marker", &row);
        marker.add<ui::Sprite>();
        shifter = &row.add<UICharacterThemeShifter>();
        shifter->_defaultCharacterThemeButton = &def;
        shifter->_customCharacterThemeButton = &custom;
        shifter->_selectedMarker = &marker;
        row.activate(true);
        shifter->InitValues(CharacterType::tony, 0);
        shifter->AddOnChangeThemeListener(this, [this](int i) { reported.push_back(i); });
    }
    void TearDown() override {
        Globals::hasSIM = false;
        ProfileTest::TearDown();
    }
    eng::Node& Button(eng::Node& row, const char* name, float x) {
        eng::Node& n = engine.world().create(name, &row);
        n.xform().setLocalPosition({x, 0, 0});
        n.add<ui::Sprite>();
        n.add<ui::Button>();
        auto& b = n.add<CharacterThemeButton>();
        b._lockIcon = &engine.world().create("Lock", &n);
        b.giftBuble = &engine.world().create("Gift", &n);
        b.newBuble = &engine.world().create("New", &n);
        return n;
    }
    float MarkerX() const { return shifter->_selectedMarker->xform().position().x; }

    eng::Engine engine;
    UICharacterThemeShifter* shifter = nullptr;
    std::vector<int> reported;
};

TEST_F(UICharacterThemeShifterTest, TheMarkerGoesToTheButtonThatCarriesTheOutfitIndex) {
    // Catalogue order A (priority 3), B (1), C (2): the row shows B, C, A.
    shifter->MakeCustomThemesAvailable({ShifterOutfit(3), ShifterOutfit(1), ShifterOutfit(2)});
    const auto& buttons = shifter->customButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->_index, 2);
    EXPECT_EQ(buttons[1]->_index, 3);
    EXPECT_EQ(buttons[2]->_index, 1);
    EXPECT_EQ(buttons[0]->node().name(), "1CharThemeBtn");  // the template keeps its name
    EXPECT_EQ(buttons[1]->node().name(), "2CharThemeBtn");
    EXPECT_EQ(buttons[2]->node().name(), "3CharThemeBtn");
    EXPECT_FLOAT_EQ(buttons[2]->node().xform().position().x, 210.0f);

    struct Case {
        int index;
        float markerX;
    };
    for (const Case c : {Case{1, 210}, Case{2, 70}, Case{3, 140}, Case{0, 0}}) {
        shifter->SelectTheme(c.index);
        EXPECT_FLOAT_EQ(MarkerX(), c.markerX) << c.index;
    }
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_TRUE(PlayerInfo::Instance().Collection().IsThemeSeenForCharacter(CharacterType::tony, 3));
}

TEST_F(UICharacterThemeShifterTest, OffersAtMostThreeOutfitsAndSimOutfitsOnlyWithASimCard) {
    // The SIM outfit drops out without a SIM card: the outfits after it are one lower.
    shifter->MakeCustomThemesAvailable({ShifterOutfit(5), ShifterOutfit(0, 100, true), ShifterOutfit(4),
                                        ShifterOutfit(1), ShifterOutfit(2)});
    ASSERT_EQ(shifter->currentThemes().size(), 4u);
    std::vector<int> shown;
    for (CharacterThemeButton* b : shifter->customButtons())
        if (b->node().isActiveSelf()) shown.push_back(b->_index);
    EXPECT_EQ(shown, (std::vector<int>{3, 4, 2}));

    // A later character with one outfit hides the copies rather than dropping them.
    shifter->MakeCustomThemesAvailable({ShifterOutfit(0)});
    ASSERT_EQ(shifter->customButtons().size(), 3u);
    EXPECT_TRUE(shifter->customButtons()[0]->node().isActiveSelf());
    EXPECT_FALSE(shifter->customButtons()[1]->node().isActiveSelf());
}

TEST_F(UICharacterThemeShifterTest, ReselectingTheSameOutfitOfTheSameCharacterReportsNothing) {
    shifter->MakeCustomThemesAvailable({ShifterOutfit(0), ShifterOutfit(1)});
    shifter->SelectTheme(2);
    shifter->SelectTheme(2);
    EXPECT_EQ(reported, (std::vector<int>{2}));
    // Shown without a report.
    shifter->UpdateUIForCharacter(CharacterType::tony, 1);
    EXPECT_EQ(reported, (std::vector<int>{2}));
    EXPECT_FLOAT_EQ(MarkerX(), 70.0f);
    // A press of a button selects its outfit.
    shifter->customButtons()[1]->node().get<ui::Button>()->onClick();
    EXPECT_EQ(reported, (std::vector<int>{2, 2}));
}

// A handler is held once per owner: added again, it replaces the owner's earlier one; removed, its
// owner hears nothing more, and the other owners still do.
TEST_F(UICharacterThemeShifterTest, AHandlerAddedTwiceIsCalledOncePerSelection) {
    shifter->MakeCustomThemesAvailable({ShifterOutfit(0), ShifterOutfit(1)});
    shifter->AddOnChangeThemeListener(this, [this](int i) { reported.push_back(i); });
    std::vector<int> other;
    shifter->AddOnChangeThemeListener(&other, [&other](int i) { other.push_back(i); });
    shifter->SelectTheme(2);
    EXPECT_EQ(reported, (std::vector<int>{2}));
    EXPECT_EQ(other, (std::vector<int>{2}));
    shifter->RemoveOnChangeThemeListener(this);
    shifter->RemoveOnChangeThemeListener(this);
    shifter->SelectTheme(1);
    EXPECT_EQ(reported, (std::vector<int>{2}));
    EXPECT_EQ(other, (std::vector<int>{2, 1}));
}

TEST_F(UICharacterThemeShifterTest, LocksOutfitsOfACharacterNotOwnedAndMarksFreeOutfitsAsGifts) {
    ASSERT_FALSE(PlayerInfo::Instance().Collection().IsCollectionComplete(CharacterType::tony));
    shifter->MakeCustomThemesAvailable({ShifterOutfit(0, 0), ShifterOutfit(1, 100)});
    const auto& b = shifter->customButtons();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_TRUE(b[0]->_lockIcon->isActiveSelf());
    EXPECT_TRUE(b[1]->_lockIcon->isActiveSelf());
    EXPECT_TRUE(b[0]->giftBuble->isActiveSelf());   // free and not unlocked
    EXPECT_FALSE(b[1]->giftBuble->isActiveSelf());  // priced
    EXPECT_FALSE(b[1]->newBuble->isActiveSelf());   // not new in this update
}

}  // namespace
