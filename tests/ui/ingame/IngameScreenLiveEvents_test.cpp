/*
 * Runs the shipped HUD over process-wide singletons and checks what live events add to it:
 * activity and score-goal banners, the hunt counter, the treasure row and the duel layout. A test
 * first writes settings, profile and event state, then calls hud(), which builds and shows the
 * screen on its first call. After that it steps single frames and reads the widgets or the
 * slide-in queue. The state outlives a test, so it is reset both before and after each one.
 */
#include <gtest/gtest.h>

#include "testkit/TreasureSample.h"
#include "testkit/WeeklyHunt.h"

#include <string>

#include "../../meta/profile/ProfileFixture.h"
#include "RunControllerStandIn.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/WeeklyHuntManager.h"
#include "events/collection/WeeklyHuntWidgets.h"
#include "events/festival/ScoreActivityManager.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "pvp/duel/PVPManager.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/control/RunScene.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/IngameScreen.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

// The shipped HUD over a fresh profile; the banners land in the slide-in queue.
class HudLiveEventsTest : public ProfileTest {
  protected:
    // The base profile comes first, since the resets below work on top of it. Prefs are dropped
    // because score goals keep their "already shown" flags there, and a flag left by another test
    // would silence a banner. Layers and types are registered here, ahead of the template load in
    // hud().
    void SetUp() override {
        ProfileTest::SetUp();
        eng::Prefs::discard();
        OnlineSettings::SetForTests({});
        GameStats::Instance()->Reset();
        UIScreenController::ResetForTests();
        WeeklyHuntManager::ResetForTests();
        ScoreActivityManager::Instance().ResetForTests();
        SpecificActivity::listActivitySystem.clear();
        SpecificActivity::Instance().listActivityItems.clear();
        SpecificActivity::Instance().IsActivityFinished = false;
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    }
    // Undoes what single tests pin or assign, such as the SIM flag, the hunt clock and the duel's
    // match data. The base runs last, mirroring SetUp.
    void TearDown() override {
        Globals::hasSIM.Unpin();
        OnlineSettings::SetForTests({});
        testkit::ReleaseHuntClock();
        WeeklyHuntManager::ResetForTests();
        ScoreActivityManager::Instance().ResetForTests();
        SpecificActivity::listActivitySystem.clear();
        SpecificActivity::Instance().listActivityItems.clear();
        GameStats::Instance()->Reset();
        PVPManager::Instance().MatchPlayer = {};
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // Built on demand so that a test can fill in settings before Init and Show read them. Later
    // calls return the same screen without showing it again, so a test that changes something read
    // at Show has to call Show itself. The run controller goes into the world before the HUD does,
    // because without one the HUD takes itself to be in the wrong scene.
    IngameScreen& hud() {
        if (!hud_) {
            const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/IngameUI");
            AddRunControllerStandIn(engine.world());
            hud_ = engine.world().clone(*tpl).get<IngameScreen>();
            hud_->Init();
            hud_->Show();
        }
        return *hud_;
    }
    // A fixed step of 1/60 s, so 5 * 60 calls make five seconds.
    void frame() { engine.runFrame(1.0 / 60); }
    // Returns the payloads by value: a list taken before a frame does not grow, so the tests call
    // this again after each one.
    static std::vector<std::string> banners() { return UIScreenController::detachedSlideInPayloads(); }

    eng::Engine engine;
    // Points into the engine's world, which owns the node; null until hud() is first called.
    IngameScreen* hud_ = nullptr;
};

}  // namespace

TEST_F(HudLiveEventsTest, TheCharacterActivityBannerShowsOnceWhenTheScoreIsReached) {
    SpecificActivitySystem first;
    first.sortId = 1;
    SpecificActivity::listActivitySystem = std::vector<SpecificActivitySystem>{first};
    SpecificActivityItem item;
    item.activityType = 1;
    // The item names the character selected at the moment, which is what lets its banner be armed;
    // the end of the test swaps in a name that matches nobody.
    item.roleName = std::string(NameOf(PlayerInfo::Instance().Collection().currentCharacter()));
    item.scoreRequire = 5000;
    SpecificActivity::Instance().listActivityItems = {item};
    hud();
    // One point under the required 5000, to pin the edge: 4999 announces nothing, 5000 does.
    GameStats::Instance()->set_score(4999);
    frame();
    EXPECT_TRUE(banners().empty());
    GameStats::Instance()->set_score(5000);
    frame();
    // The second frame at the same score proves that the banner is not queued again while the
    // score stays above the goal.
    frame();
    ASSERT_EQ(banners().size(), 1u);
    EXPECT_NE(banners()[0].find("5000"), std::string::npos);
    EXPECT_EQ(UIScreenController::detachedSlideIns[0].type(), SlideInType::Mission);

    // Another character selected: no banner is armed.
    SpecificActivity::Instance().listActivityItems[0].roleName = "nobody";
    // Show makes the HUD decide again with the changed role name, and the flag is read straight
    // after it, without a frame.
    hud().Show();
    EXPECT_FALSE(hud().needToShowSpecificActivityMessage);
}

TEST_F(HudLiveEventsTest, ScoreGoalsAreAnnouncedOneAFrameAndOncePerDevice) {
    ScoreActivityManager& goals = ScoreActivityManager::Instance();
    SpecificActivitySystem entry;
    entry.sortId = 3;  // the first entry: a score-goal activity
    SpecificActivity::listActivitySystem.push_back(entry);
    goals.ActiveForTests(true);
    // The first number is the goal's id, used in its Prefs key, and the third is the score it asks
    // for.
    goals.ListScoreItem() = {{11, 0, 1000, {}}, {12, 0, 2000, {}}, {13, 0, 1'000'000, {}}};
    eng::Prefs::setInt(IngameScreen::ScoreGoalKey(12), 1);  // shown on this device before
    // Goal 14 goes in second place, so the list runs 1000, 1500, 2000, 1000000. At 2500 points the
    // first three are reached, but goal 12 is already marked as shown, which leaves two banners,
    // 1000 and then 1500.
    goals.ListScoreItem().insert(goals.ListScoreItem().begin() + 1, {14, 0, 1500, {}});
    hud();
    GameStats::Instance()->set_score(2500);
    frame();
    ASSERT_EQ(banners().size(), 1u);
    // The payload is the localized line, a line break and the score with thousands separators.
    EXPECT_EQ(banners()[0], Strings::Get("SCORE_ACTIVITY_ITEM_STATE_2") + "\n1,000");
    frame();
    ASSERT_EQ(banners().size(), 2u);
    EXPECT_EQ(banners()[1], Strings::Get("SCORE_ACTIVITY_ITEM_STATE_2") + "\n1,500");
    frame();
    // A third frame adds nothing: 2000 was marked beforehand and 1,000,000 is still far off.
    EXPECT_EQ(banners().size(), 2u);
    // The HUD itself wrote the mark for goal 14 when it announced it, under the same key the test
    // used for goal 12.
    EXPECT_EQ(eng::Prefs::getInt(IngameScreen::ScoreGoalKey(14), 0), 1);
}

TEST_F(HudLiveEventsTest, TheHuntCounterClampsItsCount) {
    const struct {
        int collected, needed;
        const char* text;
    } cases[] = {{7, 5, "5/5"}, {-1, 5, "0/5"}, {3, 5, "3/5"}};
    // The period has to be pinned before the manager initialises, so that the table entry edited
    // below is the one the label reads.
    testkit::PinHuntPeriodOne();
    WeeklyHuntManager::InitIfNeeded();
    // A reference into the manager's table, so the writes below reach the live entry.
    auto& one = WeeklyHuntManager::TableForTests()[0];
    for (const auto& c : cases) {
        one.itemsCollected = c.collected;
        one.itemsToColect = c.needed;
        // Counts are written directly into the table, past the manager, so the label has to be
        // refreshed by hand.
        hud().UpdateHuntLabel();
        EXPECT_EQ(hud()._huntAmountLabel->text, c.text);
    }
    EXPECT_TRUE(hud().itemHuntCounter->isActiveSelf());
    // The counter's own script widens the background by the digits.
    auto* counter = hud().itemHuntCounter->get<UIWeeklyHuntLabelChanger>();
    ASSERT_TRUE(counter && counter->labelBg);
    one.itemsCollected = 12;
    one.itemsToColect = 100;
    // Raises the stored 12 to 13 and refreshes both labels in the same call; no frame runs in
    // between.
    WeeklyHuntManager::ItemPickedUp();
    EXPECT_EQ(hud()._huntAmountLabel->text, "13/100");
    EXPECT_EQ(counter->amountLabel->text, "13/100");
    EXPECT_EQ(counter->labelBg->width, 95);
}

// Two missions done, the treasures open and a SIM card: the row shows the worn treasures, an empty slot
// as the empty frame at background alpha 0.4; in a duel its holder sits lower.
TEST_F(HudLiveEventsTest, TheWornTreasuresShowInTheirCellsAndAnEmptySlotAsAnEmptyFrame) {
    testkit::TreasureSample sample;
    testkit::TreasureSample::Fill({10003});
    // The first cell wears index 0 of the filled list; -1 leaves a cell empty.
    testkit::TreasureSample::Wear({0, -1, -1});
    PlayerInfo::Instance().Missions().missionCompletedSum(2);
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    OnlineSettings::SetForTests({{"Treasure", "true"}});
    Globals::hasSIM = true;
    // Every condition for the row is in place by now, because this first call runs Init and Show.
    IngameScreen& h = hud();
    ASSERT_EQ(h.TreasureDesItemSet.size(), 3u);
    ASSERT_NE(h.m_treasurePosTran, nullptr);
    EXPECT_TRUE(h.m_treasurePosTran->isActiveSelf());
    EXPECT_EQ(h.m_treasurePosTran->xform().localPosition(), (eng::Vec3{0, 0, 0}));
    TreasureDesItem& worn = *h.TreasureDesItemSet[0];
    TreasureDesItem& empty = *h.TreasureDesItemSet[1];
    EXPECT_TRUE(worn.node().parent()->isActiveSelf()) << "the row shows";
    EXPECT_FLOAT_EQ(worn.TreasureBg->color.a, 1.0f);
    EXPECT_TRUE(worn.TreasureIcon->node().isActiveSelf());
    EXPECT_FLOAT_EQ(empty.TreasureBg->color.a, 0.4f);
    EXPECT_EQ(empty.TreasureBg->spriteName, "treasure_empty");
    EXPECT_FALSE(empty.TreasureIcon->node().isActiveSelf());

    PVPManager::Instance().MatchPlayer = {};
    Game::Instance()->type_ = GameType::PVP;
    // The row's holder moves only when the HUD is shown, so the change of game type needs another
    // Show.
    h.Show();
    EXPECT_EQ(h.m_treasurePosTran->xform().localPosition(), (eng::Vec3{-3, -103, 0}));
}

TEST_F(HudLiveEventsTest, TheDuelShowsBothHeadsTheTimeAndAFiveSecondBar) {
    // Fractions of a second are dropped, not rounded: 179.6 becomes 179, which is 2 * 60 + 59.
    EXPECT_EQ(IngameScreen::DuelTimeText(179.6f), "02:59");
    EXPECT_EQ(IngameScreen::DuelTimeText(0.0f), "00:00");
    EXPECT_EQ(IngameScreen::DuelTimeText(61.0f), "01:01");

    PvpBehaviour::Time::reset();
    engine.world().create("PvpDirector").add<PvpDirector>();
    Game& game = RunScene::AddController(engine.world().create("Game"), 42);
    frame();
    game.type_ = GameType::PVP;
    MatchPlayerData& match = PVPManager::Instance().MatchPlayer;
    match.Me.Nick = "me";
    match.Other.Nick = "rival";
    match.Other.Multiply = 7;
    match.Other.PreTrophy = 1200;
    IngameScreen& h = hud();
    EXPECT_TRUE(h.AnchorTop->isActiveSelf());
    EXPECT_FALSE(h.AnchorTopRight->isActiveSelf());
    EXPECT_EQ(h.PvpHeadLeft->NickLabel->text, "me");
    EXPECT_EQ(h.PvpHeadRight->NickLabel->text, "rival");
    frame();
    // With no points on either side the bar rests in the middle, the case a plain share of the
    // total could not give.
    EXPECT_FLOAT_EQ(h.progressBarValue(), 0.5f);  // both at 0
    // The bar weighs the plain scores; the player's head adds the coins' share.
    GameStats::Instance()->set_score(300);
    GameStats::Instance()->set_coins(50);
    game.PVPScore = 100;
    frame();
    EXPECT_FLOAT_EQ(h.progressBarValue(), 0.5f);  // not yet 5 s since the last move
    // With the frame above, these 300 frames carry the clock past the five seconds between moves.
    // The bar then takes the player's share, 300 / (300 + 100) = 0.75.
    for (int i = 0; i < 5 * 60; ++i) frame();
    EXPECT_FLOAT_EQ(h.progressBarValue(), 0.75f);  // 300 against 100, the coins left out
    EXPECT_GT(IngameScreen::DuelOwnScore(), 300);
    game.PVPScore = 0;
    // One frame more than five seconds, so that the next move has surely happened: 300 / (300 + 0)
    // = 1.
    for (int i = 0; i < 5 * 60 + 1; ++i) frame();
    EXPECT_FLOAT_EQ(h.progressBarValue(), 1.0f);
    EXPECT_EQ(h.PvpHeadLeft->ScoreLabel->text, std::to_string(IngameScreen::DuelOwnScore()));
    EXPECT_EQ(h.PvpOtherMultiplyLabel->text, "x7");
    // No frame runs between the label's last update and this call, so both sides work from the
    // same time left.
    EXPECT_EQ(h.PvpTimeLabel->text, IngameScreen::DuelTimeText(game.PVPLeftTime()));
    // A player without last season's cups keeps the plain frame; the rival's rank frame replaces it.
    EXPECT_TRUE(h.PvpHeadLeft->FrameObj->isActiveSelf());
    EXPECT_FALSE(h.PvpHeadRight->FrameObj->isActiveSelf());
    EXPECT_TRUE(h.OtherRankTex->node().isActiveSelf());
    // The expected name comes from the same level and frame lookups with the 1200 cups set above,
    // so no sprite name is fixed here.
    EXPECT_EQ(
        h.OtherRankTex->spriteName,
        PVPManager::GetFrameTexture(PVPManager::GetPvpLevelFromCup(1200, match.Other.PreRank).Rank - 1));
    EXPECT_TRUE(h.PVPCountDownObj->isActiveSelf()) << "the duel's countdown shows";
    EXPECT_FALSE(h.PauseButtonObj->isActiveSelf());
    EXPECT_FALSE(h.ItemHuntObj->isActiveSelf()) << "the hunt counter is a normal run's";
    IngameScreen::SetPauseButtonVisibility(true);
    EXPECT_FALSE(h.pauseButton->isActiveSelf()) << "the duel never shows the pause button";
    // Both heads show an avatar; the rival's sprite draws from the normal atlas while it runs.
    EXPECT_EQ(h.PvpHeadRight->RoleSprite->spriteName, "slick") << "no picture address: the default avatar";
    // The rival's avatar is its head text alone: a built-in avatar name shows that avatar, whatever its
    // character.
    match.Other.Role = "ninja";
    match.Other.HeadURL = "coco";
    // The head takes its avatar from the match data at Show, so the new role and head text need
    // another one.
    h.Show();
    EXPECT_EQ(h.PvpHeadRight->RoleSprite->spriteName, "coco");
    match.Other.Role.clear();
    match.Other.HeadURL.clear();
    ASSERT_NE(h.PvpHeadRight->RoleSprite->atlas, nullptr);
    EXPECT_FALSE(h.PvpHeadRight->RoleSprite->atlas->drawsGray());
    EXPECT_TRUE(h.PvpHeadRight->RoleTexture->shader.empty());
    // A finished rival turns grey; its score stays.
    match.Other.IsEnd = true;
    game.PVPScore = 900;
    frame();
    // Grey is a property of the atlas, not of one sprite, so greying the shared atlas would turn
    // the player's own head grey too. The rival's sprite therefore moves to a copy.
    EXPECT_TRUE(h.PvpHeadRight->RoleSprite->atlas->drawsGray());
    EXPECT_NE(h.PvpHeadRight->RoleSprite->atlas->sprite("slick"), nullptr)
        << "the copy holds the same sprites";
    EXPECT_NE(h.PvpHeadRight->RoleSprite->atlas, h.PvpHeadNormalAtlas)
        << "a copy, the normal atlas untouched";
    EXPECT_FALSE(h.PvpHeadNormalAtlas->drawsGray());
    // The picture texture has no atlas to swap; it turns grey through its shader.
    EXPECT_EQ(h.PvpHeadRight->RoleTexture->shader, std::string(ui::kGrayscaleShader));
    EXPECT_FALSE(h.PvpHeadLeft->RoleSprite->atlas->drawsGray()) << "the player's own head stays in colour";
    EXPECT_EQ(h.PvpHeadRight->ScoreLabel->text, "900");

    // Before the end of the old ranking neither previous-season frame shows.
    eng::WallClock::setNowUtcMs(1483228800000);  // 1 January 2017
    // A frame is enough here without Show, since the frames' visibility follows the clock while
    // the HUD runs.
    frame();
    EXPECT_FALSE(h.OtherRankTex->node().isActiveSelf());
    EXPECT_FALSE(h.MyRankTex->node().isActiveSelf());
    // The override is global, so it is lifted at once to keep later tests from running in 2017.
    eng::WallClock::clearOverride();
}
