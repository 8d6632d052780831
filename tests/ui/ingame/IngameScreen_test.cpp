/*
 * Checks the HUD's own work in a run: score, coin and multiplier displays, pickup tips, the golden
 * and video boxes, run missions and the debug button. The fixture loads the shipped layout and
 * calls Init and Show, so a test starts with the screen already up. It then changes a singleton or
 * starts one of the HUD's routines, steps frames of 1/60 s and reads the widgets. The fixture
 * resets only the stats, the double-coin state and the content root on top of its base, so tests
 * that touch event managers or the top screen's name put those back themselves.
 */
#include "ui/ingame/IngameScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../meta/profile/ProfileFixture.h"
#include "RunControllerStandIn.h"
#include "data/settings/OnlineSettings.h"
#include "debug/DebugSystemManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Tween.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/GatherExchangeManager.h"
#include "events/collection/GatherExchangePickup.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/LuckyHolidayPickup.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MissionsManager.h"
#include "online/platform/Corvala.h"
#include "run/character/modifiers/DoubleCoins.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "testkit/LogCapture.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/SlideinPowerupHelper.h"
#include "velmor_source_dir.h"

namespace {

class HudTest : public ProfileTest {
  protected:
    // The order matters: types are registered before the layout that uses them is loaded, and the
    // run controller is in the world before Init and Show, which behave differently without one.
    void SetUp() override {
        ProfileTest::SetUp();
        OnlineSettings::SetForTests({});
        GameStats::Instance()->Reset();
        DoubleCoins::HasDoubleCoinsModifier = false;
        DoubleCoins::numberOfAnimationBlinks = 0;
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/IngameUI");
        ASSERT_NE(tpl, nullptr);
        if (inRun()) AddRunControllerStandIn(engine.world());
        hud = engine.world().clone(*tpl).get<IngameScreen>();
        ASSERT_NE(hud, nullptr);
        hud->Init();
        // Outside a run the button is switched off by hand between Init and Show, so that finding
        // it off later proves that Show did not turn it on.
        if (!inRun()) hud->pauseButton->activate(false);
        hud->Show();
    }
    void TearDown() override {
        GameStats::Instance()->Reset();
        DoubleCoins::HasDoubleCoinsModifier = false;
        DoubleCoins::numberOfAnimationBlinks = 0;
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // Rounds to the nearest whole frame: 0.05 s is 3 frames and 1.6 s is 96.
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) engine.runFrame(1.0 / 60);
    }
    std::string multiplier() const { return hud->multiplierLabel->text; }
    // Without a run controller the HUD is shown in a scene that is not the gameplay scene.
    virtual bool inRun() const { return true; }

    eng::Engine engine;
    // Owned by the engine's world; the fixture only borrows it.
    IngameScreen* hud = nullptr;
};

// Shows the same HUD without a run controller and keeps the log, since the complaint about the
// scene is written while the fixture is still being set up.
class HudOutsideARunTest : public HudTest {
  protected:
    void SetUp() override {
        // The capture has to stand before the base SetUp, which is where the error is logged.
        log = std::make_unique<testkit::LogCapture>();
        HudTest::SetUp();
    }
    // SetUp asks this on the finished object, so the override already holds there.
    bool inRun() const override { return false; }
    std::unique_ptr<testkit::LogCapture> log;
};

}  // namespace

TEST_F(HudTest, TheMultiplierCountsUpUnderTheBoosterAndRestsInLightBlue) {
    const int before = PlayerInfo::Instance().Powerups().scoreMultiplier();
    seconds(0.1f);
    EXPECT_EQ(multiplier(), "x" + std::to_string(before));
    GameStats::Instance()->set_scoreBoosterTier(1);
    GameStats::Instance()->set_scoreBoosterActivated(true);
    const int target = PlayerInfo::Instance().Powerups().scoreMultiplier();
    // Tier 1 adds 5 to the multiplier, which gives the count-up below its five steps.
    ASSERT_EQ(target, before + 5);
    // One step at once, then one every half second.
    EXPECT_EQ(multiplier(), "x" + std::to_string(before + 1));
    // Four more steps, half a second apart, bring the number to the target two seconds after the
    // start.
    for (int step = 2; step <= 5; ++step) {
        seconds(0.5f);
        EXPECT_EQ(multiplier(), "x" + std::to_string(before + step)) << step;
    }
    // Time enough for two more steps, so the unchanged number shows that the count stops at the
    // target.
    seconds(1.1f);
    EXPECT_EQ(multiplier(), "x" + std::to_string(target));
    // The last flash ends a frame short of its end colour.
    const eng::Color32 shown = hud->multiplierLabel->color, active = IngameScreen::SCOREBOOSTER_ACTIVE_COLOR;
    // A tolerance of 3 in 255 per channel covers the part of the fade that the last frame leaves
    // out.
    EXPECT_NEAR(shown.r, active.r, 3);
    EXPECT_NEAR(shown.g, active.g, 3);
    EXPECT_NEAR(shown.b, active.b, 3);
    const eng::Color resting = hud->multiplierLabel->color;
    seconds(1.0f);
    // Another second must leave the colour exactly as it was, or the flashing would still be going
    // on.
    EXPECT_EQ(hud->multiplierLabel->color, resting);
}

TEST_F(HudTest, WithoutABoostTheMultiplierJumps) {
    const eng::Color before = hud->multiplierLabel->color;
    // Raises the multiplier without a booster, so the HUD writes the new number at once and leaves
    // the colour alone.
    PlayerInfo::Instance().Powerups().doubleScore(true);
    seconds(0.1f);
    EXPECT_EQ(multiplier(), "x" + std::to_string(PlayerInfo::Instance().Powerups().scoreMultiplier()));
    EXPECT_EQ(hud->multiplierLabel->color, before);
}

TEST_F(HudTest, DoubleCoinsBlinkThreeTimesThenStayLightPurple) {
    DoubleCoins::HasDoubleCoinsModifier = true;
    seconds(0.25f);
    EXPECT_NE(eng::Color32(hud->coinLabel->color), GlobalColors::COINS_ORIGINAL_COLOR);
    // 1.75 s in all since the modifier went on, after which the blinking is over and the resting
    // colour holds for as long as the modifier does.
    seconds(1.5f);
    EXPECT_EQ(DoubleCoins::numberOfAnimationBlinks, 2);
    EXPECT_EQ(eng::Color32(hud->coinLabel->color), GlobalColors::COINS_LIGHT_PURPLE);
    DoubleCoins::HasDoubleCoinsModifier = false;
    // Taking the modifier away restores the plain colour within a few frames, with no blinking on
    // the way out.
    seconds(0.1f);
    EXPECT_EQ(eng::Color32(hud->coinLabel->color), GlobalColors::COINS_ORIGINAL_COLOR);
}

// ---- pickup tips and the golden box ------------------------------------------------------------------

TEST_F(HudTest, OverlappingTipsAreClearedByTheEarlierTipsEnd) {
    // The routine writes the text as soon as it is started, before any frame, and clears it 1.5 s
    // later.
    hud->startRoutine(IngameScreen::SetPickupTipText("first", "a", true, false));
    EXPECT_EQ(hud->pickupTipLable->text, "first");
    EXPECT_TRUE(hud->spriteActivityIcon->node().isActiveSelf());
    seconds(1.0f);
    hud->startRoutine(IngameScreen::SetPickupTipText("second", "b", false, false));
    EXPECT_EQ(hud->pickupTipLable->text, "second");
    EXPECT_EQ(hud->pickupTipSubLable->text, "b");
    // 1.6 s after the first tip but only 0.6 s after the second. The first tip's end clears the
    // shared line whatever it holds by then, so the second tip is cut short.
    seconds(0.6f);
    EXPECT_EQ(hud->pickupTipLable->text, "");
    EXPECT_FALSE(hud->spriteActivityIcon->node().isActiveSelf());
}

TEST_F(HudTest, TheBoxesFitTheirNumbersAndTexts) {
    // The score box grows 11 units to the left for each digit past the sixth, taking the score label
    // and the multiplier box along; the coin box is 64 units for one digit and 12 more for each other.
    const int baseWidth = hud->scoreBG->width;
    // Taken before any score is set, so every shift below is measured from the layout's own place.
    const eng::Vec3 label = hud->scoreLabel->node().xform().localPosition();
    const eng::Vec3 multiplier = hud->_multiplier->xform().localPosition();
    struct Score {
        int score;
        const char* text;
        int extraDigits;
    };
    // The cases stand on both sides of the sixth digit: 999999 still fits, 1234567 needs one step
    // of 11 units and 123456789 needs three, 33 units. The closing 7 checks that the box shrinks
    // back after having been wide.
    for (const Score c :
         {Score{0, "000000", 0}, Score{42, "000042", 0}, Score{999999, "999999", 0},
          Score{1234567, "1234567", 1}, Score{123456789, "123456789", 3}, Score{7, "000007", 0}}) {
        SCOPED_TRACE(c.score);
        GameStats::Instance()->set_score(c.score);
        seconds(0.05f);
        EXPECT_EQ(hud->scoreLabel->text, c.text);
        EXPECT_EQ(hud->scoreBG->width, baseWidth + 11 * c.extraDigits);
        EXPECT_FLOAT_EQ(hud->scoreLabel->node().xform().localPosition().x, label.x - 11.0f * c.extraDigits);
        EXPECT_FLOAT_EQ(hud->_multiplier->xform().localPosition().x, multiplier.x - 11.0f * c.extraDigits);
        // The multiplier box only slides sideways.
        EXPECT_FLOAT_EQ(hud->_multiplier->xform().localPosition().y, multiplier.y);
    }
    struct Coins {
        int coins, width;
    };
    // 12345 has four digits after the first, so its box is 64 + 4 * 12 = 112 wide. Zero still
    // shows one digit.
    for (const Coins c : {Coins{0, 64}, Coins{7, 64}, Coins{42, 76}, Coins{123, 88}, Coins{12345, 112}}) {
        SCOPED_TRACE(c.coins);
        GameStats::Instance()->set_coins(c.coins);
        seconds(0.05f);
        EXPECT_EQ(hud->coinLabel->text, std::to_string(c.coins));
        EXPECT_EQ(hud->coinBG->width, c.width);
    }
    // The tip's background: 150 units up to two characters, 30 more for each further one. Characters,
    // not bytes: each Chinese character is three bytes of UTF-8.
    struct Tip {
        const char* text;
        int width;
    };
    // "123456" is four characters past the second, so 150 + 4 * 30 = 270. "收集10个" mixes both
    // scripts and counts as five characters: 150 + 3 * 30 = 240.
    for (const Tip c : {Tip{"12", 150}, Tip{"123456", 270}, Tip{"Magnet!", 300}, Tip{"你好", 150},
                        Tip{"长城金币", 210}, Tip{"收集10个", 240}}) {
        SCOPED_TRACE(c.text);
        IngameScreen::ShowPickupTipText(c.text, "", false, true);
        EXPECT_EQ(hud->spriteActivityBg->width, c.width);
    }
    // The permanent tip stays until it is rewritten.
    seconds(3.0f);
    EXPECT_EQ(hud->pickupTipLable->text, "收集10个");
}

// The HUD drives the run's score: distance covered is scored on its frame, paused run or not.
TEST_F(HudTest, TheHudScoresTheDistanceCoveredOnItsFrame) {
    GameStats& stats = *GameStats::Instance();
    ASSERT_NE(Game::Instance(), nullptr);
    // The pause is on before the distance is written, so the points below can only come from the
    // HUD's own frame.
    Game::Instance()->TriggerPause(true);
    stats.meters = 40.0f;
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(stats.score(), 40 * PlayerInfo::Instance().Powerups().scoreMultiplier());
    const std::string shown = std::to_string(stats.score());
    // Builds the six-digit display by hand. It needs a score of at most six digits, as the
    // unsigned subtraction would wrap beyond that; 40 metres stay far below.
    EXPECT_EQ(hud->scoreLabel->text, std::string(6 - shown.size(), '0') + shown);
    // Leaves the game running again for whatever follows.
    Game::Instance()->TriggerPause(false);
}

// The Great Wall's distance count is rewritten on the tip line every third metre, over its background.
TEST_F(HudTest, TheGreatWallDistanceCountShowsOverTheTipBackground) {
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    SpecificActivitySystem wallEntry;
    wallEntry.sortId = 5;
    wallEntry.activityId = 1;
    SpecificActivity::listActivitySystem = {wallEntry};
    SpecificActivity::Instance().IsActivityFinished = false;
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    // Assigning a fresh object clears the singleton in place, so the reference above stays good
    // and the count starts at zero.
    wall = CollectGreatWallManager{};
    wall.IsNetworkConnected = true;
    // The HUD was cloned straight into the world, not opened through the controller, so its name
    // is entered as the top screen by hand.
    UIScreenController::topScreenName = "IngameUI";
    ASSERT_NE(Game::Instance(), nullptr);
    // Each call stands for one metre. The third one writes the tip line.
    for (int metre = 0; metre < 3; ++metre) Game::Instance()->HandleLongMarchActivity();
    EXPECT_EQ(hud->pickupTipLable->text, Strings::Get("PICKUP_ACTIVITY_ITEM", {"3"}));
    EXPECT_TRUE(hud->spriteActivityBg->node().isActiveSelf());
    // The head-start speedometer takes the line's place: it stays clear while the count goes on.
    SlideinPowerupHelper::OnHeadstartActivated.invoke(1);
    for (int metre = 0; metre < 3; ++metre) Game::Instance()->HandleLongMarchActivity();
    EXPECT_EQ(hud->pickupTipLable->text, "");
    EXPECT_FALSE(hud->spriteActivityBg->node().isActiveSelf());
    // Three metres before the dial and three under it: only the display gives way, the counting
    // does not.
    EXPECT_EQ(wall.GetCollectNum(), 6);
    // Another game type counts nothing and keeps the line clear.
    hud->HideTurboHeadstartSpeedoMeter();
    // A permanent tip would stay by itself, so its disappearance shows that the call cleared the
    // line.
    IngameScreen::ShowPickupTipText("x", "", false, true);
    Game::Instance()->type_ = GameType::PVP;
    Game::Instance()->HandleLongMarchActivity();
    EXPECT_EQ(hud->pickupTipLable->text, "");
    EXPECT_EQ(wall.GetCollectNum(), 6);
    // The fixture does not touch these, so the game type, the top screen, the activity list and
    // the manager are put back here.
    Game::Instance()->type_ = GameType::Normal;
    UIScreenController::topScreenName.clear();
    SpecificActivity::listActivitySystem.clear();
    SpecificActivity::Instance().IsActivityFinished = true;
    wall = CollectGreatWallManager{};
}

TEST_F(HudTest, AnIconTipWithoutANameShowsTheLayoutsIcon) {
    // Noted before the first tip changes the sprite.
    const std::string layoutIcon = hud->spriteActivityIcon->spriteName;
    hud->startRoutine(IngameScreen::SetPickupTipTextByIcon("x", "", true, "gather_m"));
    EXPECT_EQ(hud->spriteActivityIcon->spriteName, "gather_m");
    // Past the 1.5 s of the first tip, so that its end cannot interfere with the second.
    seconds(1.6f);
    hud->startRoutine(IngameScreen::SetPickupTipTextByIcon("y", "", true, ""));
    // An empty name brings back the layout's own icon, not the "gather_m" left over from the tip
    // before.
    EXPECT_EQ(hud->spriteActivityIcon->spriteName, layoutIcon);
}

// A gathered item's tip shows the item's own icon, at half its sprite's pixel size (64 x 64 in the
// atlas), beside the run's count; the icon goes with the text 1.5 s later.
TEST_F(HudTest, TheGatheredItemsTipShowsItsIconAtHalfItsSpriteSize) {
    // The count belongs to a manager shared by all tests, and the tip must read 1, so it is
    // cleared first and again at the end.
    GatherExchangeManager::ResetForTests();
    UIScreenController::topScreenName = "IngameUI";
    eng::Node& itemNode = engine.world().create("GatherItem");
    auto& item = itemNode.add<GatherExchangePickup>();
    item.OnActivate();
    item.OnPickup(nullptr);
    ui::Sprite& icon = *hud->spriteActivityIcon;
    EXPECT_EQ(hud->pickupTipLable->text, Strings::Get("PICKUP_ACTIVITY_ITEM", {"1"}));
    EXPECT_TRUE(icon.node().isActiveSelf());
    EXPECT_EQ(icon.spriteName, "gather_m");
    // The sprite keeps its full 64 units and the node is scaled by a half, so the icon is drawn 32
    // units wide.
    EXPECT_EQ(icon.width, 64);
    EXPECT_EQ(icon.height, 64);
    EXPECT_FLOAT_EQ(icon.node().xform().localScale().x, 0.5f);
    seconds(1.6f);
    EXPECT_EQ(hud->pickupTipLable->text, "");
    EXPECT_FALSE(icon.node().isActiveSelf());
    UIScreenController::topScreenName.clear();
    GatherExchangeManager::ResetForTests();
}

// A festival item's tip shows the run's count beside the activity's icon, and the icon goes with the
// text.
TEST_F(HudTest, TheLuckyHolidayTipShowsTheRunsCountBesideTheActivityIcon) {
    LuckyHolidayManager::Instance().ResetForTests();
    UIScreenController::topScreenName = "IngameUI";
    eng::Node& itemNode = engine.world().create("LuckyHolidayItem");
    auto& item = itemNode.add<LuckyHolidayPickup>();
    // One item serves for all three pickups, activated anew before each. No frame runs in between,
    // so the three tips end together and 1.6 s later the line is clear.
    for (int i = 0; i < 3; ++i) {
        item.OnActivate();
        item.OnPickup(nullptr);
    }
    EXPECT_EQ(hud->pickupTipLable->text, Strings::Get("PICKUP_LUCKY_HOLIDAY", {"3"}));
    EXPECT_TRUE(hud->spriteActivityIcon->node().isActiveSelf());
    seconds(1.6f);
    EXPECT_EQ(hud->pickupTipLable->text, "");
    EXPECT_FALSE(hud->spriteActivityIcon->node().isActiveSelf());
    UIScreenController::topScreenName.clear();
    LuckyHolidayManager::Instance().ResetForTests();
}

TEST_F(HudTest, TheGoldenBoxFliesIntoItsSlot) {
    struct Case {
        int collected, fromServer, litSlot;  // -1: no slot lights
    };
    // The total is what was collected plus the server's count, and the new box lights the slot
    // with index total - 1: for 2 + 1 = 3 that is slot 2. There are five slots, so a sixth box has
    // none to light.
    for (const Case c : {Case{1, 0, 0}, Case{2, 1, 2}, Case{6, 0, -1}}) {
        SCOPED_TRACE(c.collected + c.fromServer);
        CollectGoldBoxManager::Instance().collectNum = c.collected;
        CollectGoldBoxManager::Instance().GoldBoxNumFromServer = c.fromServer;
        IngameScreen::OnPickupGoldenBox();
        eng::Node* frame = hud->GoldenBoxFrame;
        seconds(0.05f);
        EXPECT_TRUE(frame->isActiveSelf());
        // While the box is still flying only the earlier ones are lit. With a total of 3 these are
        // slots 0 and 1; with 6 all five are.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(frame->findChild("Slot" + std::to_string(i))->isActiveSelf(),
                      i < c.collected + c.fromServer - 1)
                << i;
        // 1.9 s after the pickup the box has landed: its slot is lit and the one in the middle is
        // gone.
        seconds(1.85f);
        if (c.litSlot >= 0) {
            EXPECT_TRUE(frame->findChild("Slot" + std::to_string(c.litSlot))->isActiveSelf());
        }
        EXPECT_FALSE(hud->GoldenBoxMiddle->isActiveSelf());
        seconds(1.0f);
        EXPECT_FALSE(hud->goldenBoxFlying());
        // The frame slides back over the tween's own duration, so the wait follows the layout if
        // that is retuned.
        seconds(hud->GoldenBoxTween->duration);
        EXPECT_EQ(hud->GoldenBoxTween->node().xform().localPosition(), hud->GoldenBoxTween->from)
            << "slid back out";
    }
    // The base counts are global, and a later pickup would add to them.
    CollectGoldBoxManager::Instance().collectNum = CollectGoldBoxManager::Instance().GoldBoxNumFromServer = 0;
}

// A video box left showing rests on its spot at the next Show, without its sparkle; its own fly-in
// rises from below and settles there too.
TEST_F(HudTest, TheVideoBoxRestsOnItsSpot) {
    eng::Node& box = *hud->VideoObject;
    ASSERT_TRUE(hud->VideoTarge && hud->VideoBoxParticle);
    // Box and target are compared in root coordinates, since their local positions are relative to
    // their own parents.
    const eng::Vec3 spot = hud->GetRootPosition(hud->VideoTarge);
    hud->startRoutine(hud->VideoBoxAnimation());
    EXPECT_TRUE(box.isActiveSelf());
    // The routine places the box below its spot before the first frame, so it never appears at its
    // old position.
    EXPECT_FLOAT_EQ(box.xform().localPosition().y, -190.0f);
    seconds(2.4f);
    EXPECT_NEAR(hud->GetRootPosition(&box).x, spot.x, 0.01f);
    EXPECT_NEAR(hud->GetRootPosition(&box).y, spot.y, 0.01f);
    // Puts the box in the state an interrupted fly-in would leave: off its spot, with the sparkle
    // playing.
    box.xform().setLocalPosition({0, -80, 0});
    hud->VideoBoxParticle->node().activate(true);
    hud->VideoBoxParticle->play();
    hud->Show();
    EXPECT_NEAR(hud->GetRootPosition(&box).x, spot.x, 0.01f);
    EXPECT_FALSE(hud->VideoBoxParticle->isPlaying());
}

// ---- the scene ----------------------------------------------------------------------------------------

TEST_F(HudOutsideARunTest, SaysItIsInTheWrongSceneAndStopsHalfSetUp) {
    // The capture has been running since before the HUD was built, so it holds what Init and Show
    // logged.
    EXPECT_TRUE(log->has(eng::LogLevel::Error, "You must be running the wrong scene"));
    // The layout is chosen; what belongs to a run (the pause button, the dials' events) is not.
    EXPECT_TRUE(hud->objNormal->isActiveSelf());
    EXPECT_FALSE(hud->objRealPVP->isActiveSelf());
    EXPECT_FALSE(hud->pauseButton->isActiveSelf());
    SlideinPowerupHelper::OnHeadstartActivated.invoke(1);
    // The event found no listener: the HUD stopped before connecting the dials, so the gear stays
    // at 0.
    EXPECT_EQ(hud->_currentHeadstartGear, 0);
}

TEST_F(HudTest, InARunTheDialsHearTheOfferFromShowToHide) {
    EXPECT_TRUE(hud->objNormal->isActiveSelf());
    EXPECT_TRUE(hud->pauseButton->isActiveSelf());
    SlideinPowerupHelper::OnHeadstartActivated.invoke(2);
    EXPECT_EQ(hud->_currentHeadstartGear, 2);
    // Hiding disconnects the dials. The booster event fired next must leave its gear at 0, or a
    // hidden HUD would keep reacting.
    hud->Hide();
    SlideinPowerupHelper::OnScoreBoostActivated.invoke(1);
    EXPECT_EQ(hud->_currentScoreBoosterGear, 0);
}

// ---- the run's missions --------------------------------------------------------------------------------

TEST_F(HudTest, ShowingAgainWithinARunKeepsItsSingleRunMissionProgress) {
    MissionsManager& missions = MissionsManager::Instance();
    PlayerInfo::Instance().Missions().InitCurrentMissionSet(1, 3, true);  // EarnCoinSingleRun 100; ...
    Game::OnGameStarted().invoke();                                       // a run starts
    // The fixture showed the HUD before any run had started, so it has to be shown once more after
    // the start event for the missions to join the run.
    hud->Show();
    ASSERT_TRUE(missions.inRun()) << "the run's first show takes the missions into it";
    missions.PlayerDidThis(MissionTarget::EarnCoin, 60);
    ASSERT_EQ(missions.GetMissionInfo(0).progress, 60);
    // A popup over the run (a celebration, a purchase) hides the screen and shows it again on closing.
    hud->Hide();
    hud->Show();
    EXPECT_EQ(missions.GetMissionInfo(0).progress, 60) << "the run goes on: its progress stays";
    missions.PlayerDidThis(MissionTarget::EarnCoin, 30);
    // 60 from before the popup and 30 from after it: the second Show neither cleared the progress
    // nor counted it twice.
    EXPECT_EQ(missions.GetMissionInfo(0).progress, 90);

    Game::OnGameStarted().invoke();  // the next run starts from nothing
    // The same Show as above, but after a new start event: the event makes the difference between
    // keeping the progress and clearing it.
    hud->Show();
    EXPECT_EQ(missions.GetMissionInfo(0).progress, 0);
}

// The debug button shows under the server's switch only; its click freezes the run and queues the panel.
TEST_F(HudTest, TheDebugButtonFreezesTheRunForThePanel) {
    ASSERT_NE(hud->debugButton, nullptr);
    EXPECT_FALSE(hud->debugButton->isActiveSelf()) << "the switch is off";
    // Emptied so that the later comparison with the whole queue sees only what the click adds.
    UIScreenController::popupQueue.clear();
    // The handler checks the switch itself, so a call with the switch off neither queues the panel
    // nor stops time.
    hud->DebugButtonOnclick();
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);

    // on the production server the switch opens the panel to every channel
    const int32_t server = Corvala::isTestServer;
    Corvala::isTestServer = 0;
    OnlineSettings::SetForTests({{"debugSystem", "true"}});
    // The button's visibility is settled in Init, so the changed settings need another one.
    hud->Init();
    EXPECT_TRUE(hud->debugButton->isActiveSelf());
    hud->DebugButtonOnclick();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"DebugSystemPopup"});
    // The time scale is global and stays at 0 until the panel reports that it is hidden; without
    // this call later tests would run with time standing still.
    DebugSystemManager::Instance().PanelHidden();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    UIScreenController::popupQueue.clear();
    OnlineSettings::SetForTests({});
    Corvala::isTestServer = server;
}
