// The medal shop on the shipped layout: a row per redeemable item in the list's order, owned ones
// greyed under their mark; an exchange takes the medals once and unlocks the item; a player short of
// medals is shown the item's own popup instead.
#include "online/leaderboards/TopRunAwardPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/wardrobe/MedalBoardPopup.h"
#include "ui/wardrobe/MedalCharacterPopup.h"
#include "velmor_source_dir.h"

namespace {

// Fixture for the medal shop. The profile, rewards, application and screen controller are reached
// through static calls, so their state outlives a single test; that is why both SetUp and TearDown
// reset them.
class TopRunAwardPopupTest : public ::testing::Test {
  protected:
    // Declared before the engine, so it is constructed first and destroyed last: the data path
    // stays in place for the engine's whole life.
    testkit::ScopedDataPath data;
    eng::Engine engine;

    // Old state is cleared first, then layers and screen types are registered and the content root
    // is set, and the menu scene is built last on top of all that.
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        eng::Application::resetForTests();
        eng::Application::setPlaying(true);
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        testkit::MakeMenuScene(engine);
    }
    // Runs before the fixture's members are destroyed, so the engine still exists while the
    // screens are reset. It also runs when an ASSERT ends a test early.
    void TearDown() override {
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
        eng::Application::resetForTests();
        RewardManager::ResetForTests();
        PlayerInfo::Reset();
    }
    // Queues the popup, steps three frames and then looks it up by name. The result is null if the
    // cached screen is absent or of another type, so callers assert on it before use.
    TopRunAwardPopup* open() {
        UIScreenController::QueuePopup("TopRunAwardPopup");
        for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
        return dynamic_cast<TopRunAwardPopup*>(UIScreenController::GetScreenFromCache("TopRunAwardPopup"));
    }
    // An index past the end gives null instead of reading outside the list.
    static TopRunAwardItem* item(TopRunAwardPopup& popup, std::size_t i) {
        return i < popup.list.size() ? popup.list[i]->get<TopRunAwardItem>() : nullptr;
    }
};

TEST_F(TopRunAwardPopupTest, RowsFollowTheListAndGreyWhatIsOwned) {
    PlayerInfo& p = PlayerInfo::Instance();
    // 42 is below the cheapest price, 80, so a grey row here can only come from ownership, not
    // from what the player can afford.
    p.AmountOfMedals(42);
    p.Boards().UnlockHoverboard(Rovurirediz::BoardType::DragonBoard, true);
    TopRunAwardPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->medalTotal->text, "42");
    ASSERT_EQ(popup->list.size(), 6u);
    // Icon name and price text by row: boards in rows 0 to 2, characters in rows 3 to 5. The atlas
    // check below relies on that split.
    const std::vector<std::pair<std::string, std::string>> expected = {{"lionBoard", "80"},
                                                                       {"DragonBoard", "80"},
                                                                       {"charmBoard", "150"},
                                                                       {"wuchang", "100"},
                                                                       {"summerHolidayCharacter01", "100"},
                                                                       {"lionMan", "100"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        TopRunAwardItem* row = item(*popup, i);
        ASSERT_NE(row, nullptr);
        char name[8];
        // Zero-padded row number, "000" to "005", which fits the buffer with its terminator.
        std::snprintf(name, sizeof name, "%03d", static_cast<int>(i));
        EXPECT_EQ(popup->list[i]->name(), name);
        EXPECT_EQ(row->headIcon->spriteName, expected[i].first);
        // A board's icon comes from the hoverboard icons' atlas; every icon is found in its atlas.
        if (i < 3) {
            ASSERT_NE(row->MenuAtlas, nullptr);
            EXPECT_EQ(row->headIcon->atlas, row->MenuAtlas);
        }
        EXPECT_NE(row->headIcon->atlasSprite(), nullptr) << expected[i].first;
        EXPECT_EQ(row->needNum->text, expected[i].second);
        const bool owned = i == 1;
        EXPECT_EQ(row->t->isActiveSelf(), owned) << i;
        EXPECT_EQ(row->bg->color, owned ? TopRunAwardItem::kOwnedBack : TopRunAwardItem::kOfferBack) << i;
    }

    // Shown again, the rows are rebuilt rather than added to.
    UIScreenController::ClosePopup();
    engine.runFrame(1.0 / 60);
    popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->list.size(), 6u);
    int rows = 0;
    // Counts only the active children, each adding 1. The list's size alone would not show old
    // rows still visible under the table.
    for (int i = 0; i < popup->table->node().childCount(); ++i)
        rows += popup->table->node().child(i)->isActiveSelf();
    EXPECT_EQ(rows, 6);
}

TEST_F(TopRunAwardPopupTest, AnExchangeTakesTheMedalsOnceAndUnlocksTheItem) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.AmountOfMedals(250);
    // Puts the starting 250 on disk. The test never saves again itself, so the 150 loaded later
    // must have been written by the exchange.
    p.SaveIfDirty();
    TopRunAwardPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    TopRunAwardItem* lionMan = item(*popup, 5);
    TopRunAwardItem* charm = item(*popup, 2);
    ASSERT_TRUE(lionMan && charm);

    lionMan->GetTheCharacter();
    EXPECT_TRUE(p.Collection().IsCollectionComplete(Characters::CharacterType::lionMan));
    EXPECT_EQ(p.AmountOfMedals(), 150);
    EXPECT_TRUE(lionMan->t->isActiveSelf());
    // A second tap on the owned item charges nothing and opens nothing.
    lionMan->GetTheCharacter();
    EXPECT_EQ(p.AmountOfMedals(), 150);
    EXPECT_FALSE(UIScreenController::IsPopupQueueContains("MedalCharacterPopup"));

    // The exchange is on disk whole: the medals taken and the character owned.
    PlayerInfo::Reset();
    // From here the profile is fetched through Instance() each time; the reference taken before
    // the reset is not used again.
    PlayerInfo::Instance().Load();
    EXPECT_EQ(PlayerInfo::Instance().AmountOfMedals(), 150);
    EXPECT_TRUE(PlayerInfo::Instance().Collection().IsCollectionComplete(Characters::CharacterType::lionMan));

    // The price equals the balance, 150 - 150 = 0, so having exactly enough must count as enough.
    // The row was built before the reload, yet it has to charge the reloaded profile.
    charm->GetTheCharacter();
    EXPECT_TRUE(PlayerInfo::Instance().Boards().isHoverboardUnlocked(Rovurirediz::BoardType::charmBoard));
    EXPECT_EQ(PlayerInfo::Instance().AmountOfMedals(), 0);
}

TEST_F(TopRunAwardPopupTest, ShortOfMedalsTheItemsOwnPopupShowsIt) {
    PlayerInfo::Instance().AmountOfMedals(50);
    TopRunAwardPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    item(*popup, 3)->GetTheCharacter();  // wuchang, 100
    EXPECT_EQ(PlayerInfo::Instance().AmountOfMedals(), 50);
    // No frame runs between the tap and this check, so the popup may be either still waiting or
    // already current; both are accepted.
    EXPECT_TRUE(UIScreenController::IsPopupQueueContains("MedalCharacterPopup") ||
                UIScreenController::GetCurrentPopupName() == "MedalCharacterPopup");
    EXPECT_EQ(MedalCharacterPopup::data_.characterType, Characters::CharacterType::wuchang);

    // Drops the first popup so that the board case starts from a fresh shop; rows are looked up
    // again from the new one.
    UIScreenController::ResetForTests();
    popup = open();
    ASSERT_NE(popup, nullptr);
    item(*popup, 0)->GetTheCharacter();  // lionBoard, 80
    EXPECT_EQ(MedalBoardPopup::data_.boardType, Rovurirediz::BoardType::lionBoard);
    EXPECT_FALSE(PlayerInfo::Instance().Boards().isHoverboardUnlocked(Rovurirediz::BoardType::lionBoard));
}

}  // namespace
