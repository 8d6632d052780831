#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "RunFixture.h"
#include "data/settings/OnlineSettings.h"
#include "debug/DebugSystemManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/ProfileSaveHooks.h"
#include "online/platform/Corvala.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "run/character/AdditionManager.h"
#include "run/character/Character.h"
#include "run/character/FollowingGuard.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/states/RunningState.h"
#include "run/control/RunSettlement.h"
#include "run/environment/animation/SafeAnimation.h"
#include "run/rendering/CharacterRendering.h"
#include "run/pickups/coins/Coin.h"
#include "run/pickups/coins/CoinLayouts.h"
#include "run/routes/track/TrackObject.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/iap/TheUniquePayManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/store/StoreDataManager.h"
#include "shop/vip/VIPManager.h"
#include "testkit/GiftPackages.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "testkit/TreasureSample.h"
#include "ui/framework/NotebookScreen.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/GameOverScreen.h"
#include "ui/ingame/Revive.h"
#include "ui/ingame/SaveMeButton.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/ingame/SaveMePopup.h"

namespace {

// Wears the sample's treasure 2, whose one bonus is a free revive (the sample tables stay served
// for the rest of the program).
void WearReviveTreasure() {
    static testkit::TreasureSample sample;
    testkit::TreasureSample::Fill({20001});
    testkit::TreasureSample::Wear({0});
}

void ResetReviveStandIns() {
    SaveMeManager::ResetForTests();
    InAppManager::ResetForTests();
    ReviveRelayManager::Instance().HasBoughtReviveRelay(false);
    VIPManager::Instance().Diamond().RewardData.FreeReviveTimes = 0;
    VIPManager::Instance().NewDiamond().RewardData.FreeReviveTimes = 0;
    CustomizationDataManager::ResetForTests();
    SaveMePopup::hasShownFirstRevivePopup = false;
    ThirdPaymentManager::mdata = [] {
        ThirdPaymentStruct t;
        t.coinEmpty = 0;
        t.gameover = 0;
        t.saleProducts = 0;
        t.revive = 0;
        t.confirmType = 0;
        t.openAll = 0;
        return t;
    }();
    Corvala::show_revival_dialog = 0;
    OnlineSettings::SetForTests({});
    DebugSystemManager::NeverDie = false;
    eng::Prefs::setInt("HasBoughtParentsModel", 0);
    eng::Prefs::setInt("IsParentsModelOn", 0);
    testkit::TreasureSample::ClearTreasures();
    Game::shouldShowFirstRevive = false;
    Game::firstTimeDelay = true;
}

// A normal run of a player with `games` games before it, the runner on the floor in its running state.
struct DeathRun : RunWorld {
    explicit DeathRun(int games = 10, const std::function<void()>& before = {}) {
        ResetReviveStandIns();
        PlayerInfo::Instance().playGames(games);
        if (before) before();
        bootGame();
        frame();
        game->StartNewRun(GameType::Normal);
        for (int i = 0; i < 300 && game->GetCharacterState() == nullptr; ++i) frame();
        for (int i = 0; i < 3; ++i) frame();
        testkit::ClearDetachedNavigation();
        InAppManager::Instance().itemRequested.clear();
    }
    ~DeathRun() { ResetReviveStandIns(); }
    CharacterModifierCollection& m() { return *game->Modifiers(); }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) frame();
    }
    // The end of the run reached the game-over screen (the detached navigation's top); cleared with it.
    int gameOvers() const { return UIScreenController::GetTopScreenName() == "GameoverUI" ? 1 : 0; }
    void tap() {
        eng::Input::queueTouch(0, {10, 10}, eng::TouchPhase::Began);
        frame();
        eng::Input::queueTouch(0, {10, 10}, eng::TouchPhase::Ended);
        frame();
    }
};

TEST(GameDeath, ASecondCrashWithinFourTenthsOfASecondIsIgnored) {
    DeathRun w;
    int overs = 0;
    w.game->OnGameOver.subscribe([&](const GameStats&) { ++overs; });
    w.game->Die();
    EXPECT_TRUE(w.game->isDead);
    w.seconds(0.3f);
    w.game->Die();
    EXPECT_EQ(overs, 1);
    w.seconds(0.15f);
    w.game->Die();
    EXPECT_EQ(overs, 2);
}

TEST(GameDeath, AbsorptionOrderIsInvincibilityShieldHoverboard) {
    struct Case {
        bool unmatched, shield, board;
        const char* absorbedBy;  // null: the runner dies
    };
    const std::vector<Case> cases = {
        {true, true, true, "unmatched"},
        {false, true, true, "shield"},
        {false, false, true, "board"},
        {false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.absorbedBy ? c.absorbedBy : "none");
        DeathRun w;
        CharacterModifierCollection& m = w.m();
        if (c.unmatched) m.Add(m.Unmatched());
        if (c.shield) m.Add(m.Shield());
        if (c.board) m.Add(m.Hoverboard());
        w.frame();
        w.game->Die();
        w.frame();
        EXPECT_EQ(w.game->isDead, c.absorbedBy == nullptr);
        EXPECT_EQ(m.IsActive(m.Unmatched()), c.unmatched);
        // The one that took the hit ends; those after it in the order stay.
        EXPECT_EQ(m.IsActive(m.Shield()), c.shield && std::string(c.absorbedBy) != "shield");
        // The board that took the hit breaks and cools down; it is still revived in place.
        const bool boardTookIt = c.board && std::string(c.absorbedBy ? c.absorbedBy : "") == "board";
        EXPECT_EQ(m.Hoverboard().IsInCooldown(), boardTookIt);
        if (c.board && !boardTookIt) {
            EXPECT_TRUE(m.IsActive(m.Hoverboard()));
        }
    }
}

// The guard plays its train sequence when the runner's "death_movingTrain" state is enabled as the
// runner dies, whatever ended the run (here the kill switch, no hit); otherwise it catches the runner.
TEST(GameDeath, TheGuardHitByATrainWhenTheMovingTrainDeathStateIsEnabled) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "state enabled" : "state disabled");
        DeathRun w;
        FollowingGuard& guard = *w.game->Enemies();
        NORVAK::Common::SafeAnimation& anim = w.game->GetCharacter()->Rendering()->CharacterSafeAnimation();
        anim.SetEnabled("death_movingTrain", enabled);
        guard.ShowEnemies(true);
        guard.caught = false;
        const int trainHits = GameStats::Instance()->guardHitScreen();
        w.game->GetCharacter()->KillSwitchOn();
        w.frame();
        ASSERT_TRUE(w.game->isDead);
        EXPECT_EQ(GameStats::Instance()->guardHitScreen() > trainHits, enabled);
        EXPECT_EQ(guard.caught, !enabled);
    }
}

// With the shipped runner's clips: a moving train that kills the runner plays its "death_movingTrain"
// clip, so the guard is hit by the train; any other death shows the catch. The stumble death draws
// its clip from a list that must not hold the moving-train death.
TEST(GameDeath, AMovingTrainDeathOfTheShippedRunnerShowsTheGuardHitByTheTrain) {
    struct Case {
        const char* name;
        bool movingTrain;
    };
    for (const Case c : {Case{"moving train", true}, Case{"frontal crash", false}}) {
        SCOPED_TRACE(c.name);
        DeathRun w;
        Character& runner = *w.game->GetCharacter();
        FollowingGuard& guard = *w.game->Enemies();
        guard.ShowEnemies(true);
        guard.caught = false;
        const int trainHits = GameStats::Instance()->guardHitScreen();
        if (c.movingTrain) runner.HitByTrainSequence();
        runner.NotifyCriticalHit(nullptr);
        for (int i = 0; i < 120 && !w.game->isDead; ++i) w.frame();
        ASSERT_TRUE(w.game->isDead);
        EXPECT_EQ(GameStats::Instance()->guardHitScreen() > trainHits, c.movingTrain);
        EXPECT_EQ(guard.caught, !c.movingTrain);
    }
    DeathRun w;
    const auto& names = w.game->GetCharacter()->Rendering()->animations.STUMBLEDEATH;
    EXPECT_EQ(std::count(names.begin(), names.end(), "death_movingTrain"), 0);
}

// A second stumble while the first has not decayed starts the stumble death outside races, whatever
// else the run is doing (its routine decides after its wait); a safe stumble never does.
TEST(GameDeath, ASecondStumbleStartsTheStumbleDeath) {
    struct Case {
        const char* name;
        bool stumbling, safe, inGame, dead;
        bool starts;
    };
    const Case cases[] = {{"second stumble", true, false, true, false, true},
                          {"first stumble", false, false, true, false, false},
                          {"safe stumble", true, true, true, false, false},
                          {"out of play", true, false, false, false, true},
                          {"runner dead", true, false, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeathRun w;
        Character& runner = *w.game->GetCharacter();
        runner.IsStumbling(c.stumbling);
        w.game->IsInGame.Value(c.inGame);
        w.game->isDead = c.dead;
        w.game->OnStumble("stumble", CharacterBase::StumbleType::Normal, CharacterBase::StumbleHorizontalHit::Center,
                          CharacterBase::StumbleVerticalHit::Middle, "bush", c.safe);
        EXPECT_EQ(w.game->isInStumbleDeathSequence(), c.starts);
    }
}

TEST(GameDeath, AfterTheDuelTimeLimitNoPowerupSavesTheRunner) {
    DeathRun w;
    w.game->type_ = GameType::PVP;
    w.game->pvpIsTimeOut_ = true;
    w.m().Add(w.m().Shield());
    w.frame();
    w.game->Die();
    w.frame();
    EXPECT_TRUE(w.game->isDead);
    EXPECT_TRUE(w.m().IsActive(w.m().Shield()));
    EXPECT_FALSE(w.game->CanSaveMe());
    // Out of duel time the die sequence ends the duel one tick after the 0.5 s mark, without the wait.
    w.seconds(0.6f);
    EXPECT_EQ(UIScreenController::detachedMessages,
              (std::vector<UIScreenController::DetachedMessage>{{Strings::Get("UI_DUEL_END"), 2.0f, false}}));
}

TEST(GameDeath, TheTutorialRunnerGoesBackToItsCheckpointInsteadOfDying) {
    DeathRun w;
    w.game->IsRunningOnTutorialTrack = true;
    w.game->Die();
    EXPECT_FALSE(w.game->isDead);
    EXPECT_TRUE(w.game->GoingBackToCheckpoint());
    w.seconds(0.5f);
    w.game->Die();  // while returning: nothing more
    EXPECT_FALSE(w.game->isDead);
    w.seconds(2.0f);
    EXPECT_FALSE(w.game->GoingBackToCheckpoint());
    EXPECT_EQ(w.gameOvers(), 0);
}

TEST(GameDeath, DieSequenceWaitsThenEndsTheRunAndOnlyTheFirstGameOverShowsTheSign) {
    // A player with 4 games, no relay, no card and no bonus: no offer at all.
    DeathRun w(3);
    // The menus' background with its settling sign.
    eng::Node& background = w.engine.world().create("NotebookPanel2");
    background.add<NotebookScreen>().jieshuanzhong = &w.engine.world().create("Sign", &background);
    eng::Node& sign = *background.get<NotebookScreen>()->jieshuanzhong;
    sign.activate(false);
    w.game->Die();
    w.tap();  // within the first 0.5 s: does not shorten the wait
    w.seconds(2.0f);
    EXPECT_EQ(w.gameOvers(), 0);
    w.seconds(1.6f);
    EXPECT_EQ(w.gameOvers(), 1);
    EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::TopMenu);
    EXPECT_TRUE(sign.isActiveSelf());
    EXPECT_EQ(HRealPVPRoomManager::state, HMemberState::Online);

    // The next game over in this process: no sign; and a tap after 0.5 s ends the wait.
    PlayerInfo::Instance().playGames(3);
    w.game->StartNewRun(GameType::Normal);
    for (int i = 0; i < 300 && w.game->GetCharacterState() == nullptr; ++i) w.frame();
    w.seconds(0.6f);
    testkit::ClearDetachedNavigation();
    sign.activate(false);
    w.game->Die();
    w.seconds(0.7f);
    w.tap();
    w.seconds(0.1f);
    EXPECT_EQ(w.gameOvers(), 1);
    EXPECT_FALSE(sign.isActiveSelf());
}

// A death in the air (a crash in mid-jump; the duel's clock running out in a jetpack flight): the runner
// falls to the ground, then the die sequence ends the run, with no error of a runner that never landed.
TEST(GameDeath, ACrashInTheAirLandsThenEndsTheRunWithoutAnError) {
    const std::pair<const char*, std::function<void(DeathRun&)>> cases[] = {
        {"mid-jump",
         [](DeathRun& w) {
             w.game->GetCharacter()->Jump();
             w.seconds(0.1f);
         }},
        {"jetpack", [](DeathRun& w) {
             w.game->ActivateJetpack();
             w.seconds(1.0f);
         }}};
    for (const auto& [name, lift] : cases) {
        SCOPED_TRACE(name);
        DeathRun w(3);
        Character* runner = w.game->GetCharacter();
        ASSERT_NE(runner, nullptr);
        lift(w);
        ASSERT_FALSE(runner->IsGroundedNow()) << "in the air";
        testkit::LogCapture log;
        w.game->Die();
        w.seconds(4.5f);
        EXPECT_TRUE(runner->IsGroundedNow());
        EXPECT_EQ(w.gameOvers(), 1);
        // (The test world's route lays no ground models, which its own lines report.)
        EXPECT_FALSE(log.contains("error trigger")) << "a runner that lands is no fault";
    }
}

// One row of the revive offer's rule table: each is a test of its own, so that ctest runs the rows side
// by side (every row boots a run and plays its death out).
struct ReviveOfferCase {
    const char* rule;
    int games;
    void (*setUp)();
    const char* offer;  // the offer made: kReviveNow, kBuyKeys or the popup queued; "" for none
    bool gameOver;      // the run ends after the wait
};

const std::string kSaveMeOffer = "SaveMePopup";
const std::string kReviveNow = "revive at once";
const std::string kBuyKeys = "buy the keys";

// Whether the death made this offer: the runner reviving, the revive's keys bought at once, or the popup
// queued.
int offered(const std::string& offer) {
    if (offer == kReviveNow) return Revive::Instance() && Revive::Instance()->IsReviving() ? 1 : 0;
    if (offer == kBuyKeys) return InAppManager::Instance().itemRequested == "Keys popup" ? 1 : 0;
    return testkit::QueuedPopups(offer);
}

void NoKeysAndNoSaveMe() {
    PlayerInfo::Instance().amountOfKeys(0);
    OnlineSettings::SetForTests({{"SaveMe", "false"}});
}

const ReviveOfferCase kReviveOfferCases[] = {
    {"1 run bonus", 10, [] { WearReviveTreasure(); }, kReviveNow.c_str(), false},
    {"2 relay", 10, [] { ReviveRelayManager::Instance().HasBoughtReviveRelay(true); }, kSaveMeOffer.c_str(),
     false},
    {"3 vip card", 10, [] { VIPManager::Instance().NewDiamond().RewardData.FreeReviveTimes = 1; },
     kSaveMeOffer.c_str(), false},
    {"4 relay package", 10,
     [] {
         CustomizationDataStruct relay = testkit::giftPackage("relay", 22);
         relay.showInRevive = 1;
         CustomizationDataManager::mData = {relay};
     },
     "QuicktobuyPopup", false},
    {"5 five revives", 10,
     [] {
         OnlineSettings::SetForTests({{"Revive5", "true"}});
     },
     "Revive5tPopup", false},
    {"6 new player", 3, [] {}, "", true},
    {"7a first revive", 10,
     [] {
         PlayerInfo::Instance().DailyRecords().IsFirstRevive(true);
         OnlineSettings::SetForTests({{"FirstRevive3", "true"}});
     },
     kSaveMeOffer.c_str(), false},
    {"7b keys enough", 10, [] { PlayerInfo::Instance().amountOfKeys(5); }, kSaveMeOffer.c_str(), false},
    {"7c family mode", 10,
     [] {
         PlayerInfo::Instance().amountOfKeys(0);
         eng::Prefs::setInt("HasBoughtParentsModel", 1);
         eng::Prefs::setInt("IsParentsModelOn", 1);
     },
     "", true},
    {"7d save-me switch", 10, [] { PlayerInfo::Instance().amountOfKeys(0); }, kSaveMeOffer.c_str(), false},
    {"7e direct payment", 10,
     [] {
         NoKeysAndNoSaveMe();
         ThirdPaymentManager::mdata = [] {
             ThirdPaymentStruct t;
             t.coinEmpty = 0;
             t.revive = 1;
             t.openAll = 0;
             return t;
         }();
     },
     "NotEnoughKeysPopup", false},
    {"7f sdk dialog", 10,
     [] {
         NoKeysAndNoSaveMe();
         Corvala::show_revival_dialog = 1;
     },
     kSaveMeOffer.c_str(), false},
    {"7g buy keys", 10, NoKeysAndNoSaveMe, kBuyKeys.c_str(), false},
};

// ctest's name of the case shows this rather than the row's bytes.
void PrintTo(const ReviveOfferCase& c, std::ostream* os) {
    *os << c.rule;
}

class ReviveOffer : public ::testing::TestWithParam<ReviveOfferCase> {};

TEST_P(ReviveOffer, FollowsTheRuleTable) {
    const ReviveOfferCase& c = GetParam();
    DeathRun w(c.games, c.setUp);
    InAppManager::Instance().itemRequested.clear();
    w.game->Die();
    w.seconds(0.6f);
    const std::vector<std::string> offers = {kReviveNow,      kSaveMeOffer,         "QuicktobuyPopup",
                                             "Revive5tPopup", "NotEnoughKeysPopup", kBuyKeys};
    for (const std::string& o : offers) EXPECT_EQ(offered(o), o == c.offer ? 1 : 0) << o;
    EXPECT_EQ(Game::shouldShowFirstRevive, std::string(c.rule) == "7a first revive");
    w.seconds(3.0f);
    EXPECT_EQ(w.gameOvers(), c.gameOver ? 1 : 0);
}

// "7a first revive" becomes Rule7aFirstRevive.
std::string RuleName(const ::testing::TestParamInfo<ReviveOfferCase>& info) {
    std::string name = "Rule";
    bool upper = false;
    for (const char* p = info.param.rule; *p != '\0'; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p)) == 0) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(GameDeath, ReviveOffer, ::testing::ValuesIn(kReviveOfferCases), RuleName);

TEST(GameDeath, ABonusReviveLandsAndNoGameOverFollows) {
    DeathRun w(10, [] { WearReviveTreasure(); });
    InAppManager::Instance().itemRequested.clear();
    int revived = 0;
    auto c = Game::OnGameRevived().subscribeScoped([&] { ++revived; });
    w.game->Die();
    w.seconds(0.6f);
    EXPECT_EQ(revived, 0) << "the runner comes back once the revive particles have played";
    w.seconds(0.1f);
    EXPECT_EQ(revived, 1);
    EXPECT_FALSE(w.game->isDead);
    EXPECT_EQ(w.game->GetCharacterState(), w.game->Running());
    w.tap();
    w.seconds(4.0f);
    EXPECT_EQ(w.gameOvers(), 0);
    // The one free revive is spent: the next death goes on to the offers.
    w.game->Die();
    w.seconds(0.6f);
    EXPECT_EQ(revived, 1);
    int offers = 0;
    for (const std::string& o :
         {kSaveMeOffer, std::string("NotEnoughKeysPopup"), kBuyKeys, std::string("Revive5tPopup")})
        offers += offered(o);
    EXPECT_EQ(offers, 1);
}

TEST(GameDeath, TheReviveRoutineRevivesOnceInItsOrderAndCountsWhenItsEffectHasPlayed) {
    DeathRun w;
    std::vector<std::string> order;
    ASSERT_NE(Revive::Instance(), nullptr) << "the gameplay scene has its revive";
    Revive& r = *Revive::Instance();
    EXPECT_NE(r.reviveParticle, nullptr);
    EXPECT_NE(r.ReviveFX, nullptr);
    ASSERT_NE(r.ReviveAnimationClip, nullptr);
    EXPECT_FLOAT_EQ(r.ReviveAnimationClip->length(), 1.0f);
    auto a = r.OnRevive.subscribeScoped([&] { order.push_back(w.game->isDead ? "revive, dead" : "revive"); });
    auto b = Game::OnGameRevived().subscribeScoped([&] { order.push_back("run revived"); });
    auto c = r.OnSwitchToRunning.subscribeScoped([&] { order.push_back("running"); });
    w.game->Die();
    w.seconds(0.6f);
    const int counted = EventLog::Instance().ActivateTimes();
    PlayerInfo::Instance().amountOfKeys(5);
    SaveMeButton keys;
    keys.TrySaveMe();
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 4);
    // A second press while the first revive is under way starts nothing and costs nothing.
    EXPECT_FALSE(r.SendRevive());
    keys.TrySaveMe();
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 4);
    EXPECT_TRUE(r.IsReviving());
    EXPECT_TRUE(w.game->isDead);
    EXPECT_TRUE(r.reviveParticle->node().isActiveSelf()) << "the particles play from the start";
    w.seconds(0.2f);
    EXPECT_TRUE(r.ReviveFX->isActiveSelf()) << "the effect plays once the runner is back";
    EXPECT_EQ(order, (std::vector<std::string>{"revive, dead", "run revived", "running"}));
    EXPECT_FALSE(w.game->isDead);
    EXPECT_TRUE(w.game->GetCharacter()->IsJumping()) << "the revived runner is thrown up";
    EXPECT_EQ(EventLog::Instance().ActivateTimes(), counted) << "counted once the effect has played";
    w.seconds(1.0f);
    EXPECT_FALSE(r.IsReviving());
    EXPECT_FALSE(r.ReviveFX->isActiveSelf());
    EXPECT_FALSE(r.reviveParticle->node().isActiveSelf());
    EXPECT_EQ(EventLog::Instance().ActivateTimes(), counted + 1);
}

TEST(GameDeath, KeyCostDoublesWithEveryPaidRevive) {
    for (int paid = 0; paid < 4; ++paid) {
        DeathRun w;
        SaveMeManager::ReviveTimes = paid;
        w.game->Die();
        w.seconds(0.6f);
        EXPECT_EQ(w.game->AmountOfKeysToSaveMe(), 1 << paid);
    }
}

// The largest key pack a revive can offer: the store's largest key product, or the server's largest
// key row when it is larger and the player pays through the direct channels. The death asks the store
// manager for it, and so makes the manager again after its download.
TEST(GameDeath, TheDeathTakesTheLargestKeyPackOfTheServerRowsForADirectPayer) {
    CoinShopForThirdpay large;
    large.goodsType = 1;
    large.amount = 200;
    large.returnNum = 20;
    const struct {
        const char* what;
        bool direct;
        std::vector<CoinShopForThirdpay> rows;
        int largest;
    } cases[] = {
        {"a direct payer", true, {large}, 220},
        {"an SMS payer", false, {large}, InAppData::mostKey},
        {"no rows", true, {}, InAppData::mostKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeathRun w;
        StoreDataManager::ResetForTests();
        StoreDataManager::cData = c.rows;
        // A phone whose player paid through the direct channels, or one who pays by SMS.
        TheUniquePayManager::haveData = true;
        PlayerInfo::Instance().Purchases().theUniquePayCode(c.direct ? 1 : 0);
        eng::Application::setPlatform(eng::PlatformKind::Android);
        w.game->Die();
        w.seconds(0.6f);
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        EXPECT_EQ(w.game->LargestReviveKeyPack(), c.largest);
        EXPECT_EQ(StoreDataManager::live() != nullptr, c.direct && !c.rows.empty());
        StoreDataManager::ResetForTests();
        TheUniquePayManager::haveData = false;
    }
}

TEST(GameDeath, DecliningTheReviveEndsTheRunAndARevivePutsTheRunningStateBack) {
    DeathRun w;
    w.game->Die();
    w.seconds(0.6f);
    w.game->gameRevive();
    EXPECT_FALSE(w.game->isDead);
    EXPECT_EQ(w.game->GetCharacterState(), w.game->Running());
    w.seconds(4.0f);
    EXPECT_EQ(w.gameOvers(), 0);
    w.seconds(0.5f);
    w.game->Die();
    w.seconds(0.6f);
    // Declined on the offer: the skip runs on the revive component and honours its 0.1 s wait.
    ASSERT_NE(Revive::Instance(), nullptr);
    Revive::Instance()->SendSkipRevive();
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_NE(w.game->StateKind(), Game::GameStateCoroutineType::TopMenu);
    w.seconds(0.3f);
    EXPECT_EQ(w.gameOvers(), 1);
    EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::TopMenu);
}

// What the profile's last save held: what a process stopped at this moment finds on disk at its next
// start (no background writer here: each save is written before the next line runs).
struct LastSave {
    LastSave()
        : saved_(ProfileSaveHooks::SnapshotSaved().subscribeScoped([this](std::string_view) {
              coins = PlayerInfo::Instance().amountOfCoins();
              best = PlayerInfo::Instance().highestScore();
          })) {}
    int coins = -1, best = -1;
    eng::ScopedConnection saved_;
};

// A run's coins and best are saved the moment the runner dies for good, while the revive offer is still
// open (closing the window then kept nothing of the run before); the coin still flying in is booked
// before the offer shows; a revive continues the run and its next death books only what it added; the
// game over books nothing twice.
TEST(GameDeath, TheRunIsSettledAndSavedAtItsDeathAndARevivePaysOnlyWhatItAdds) {
    testkit::ScopedDataPath data;
    DeathRun w(10, [] { PlayerInfo::Instance().amountOfKeys(5); });  // the revive offer waits for the player
    LastSave disk;
    PlayerInfo& p = PlayerInfo::Instance();
    GameStats& s = *GameStats::Instance();
    const int coins = p.amountOfCoins();
    const int bestBefore = p.highestScore();
    const auto total = [&] { return s.score() + s.CoinToScoreConversion(s.coins()); };
    w.seconds(1.0f);
    s.set_coins(s.coins() + 30);
    w.game->Die();
    EXPECT_EQ(disk.coins, coins + s.coins()) << "on disk before any offer or game over";
    EXPECT_EQ(disk.best, std::max(bestBefore, total()));
    s.set_coins(s.coins() + 1);  // picked up as the runner falls
    w.seconds(0.6f);
    EXPECT_EQ(offered(kSaveMeOffer), 1);
    EXPECT_EQ(disk.coins, coins + s.coins());
    w.seconds(10.0f);
    EXPECT_EQ(w.gameOvers(), 0) << "the offer is still up";

    // Revived: the run goes on, and only what it adds is booked.
    w.game->gameRevive();
    w.seconds(1.0f);
    s.set_coins(s.coins() + 9);
    w.game->Die();
    EXPECT_EQ(disk.coins, coins + s.coins());
    EXPECT_EQ(disk.best, total()) << "the longer run is the best";
    EXPECT_EQ(p.oldHighestScore(), bestBefore) << "the run is measured against the best before it";
    w.seconds(0.6f);
    w.game->startRoutine(w.game->SkipRevive());
    w.seconds(0.3f);
    ASSERT_EQ(w.gameOvers(), 1);
    EXPECT_EQ(p.amountOfCoins(), coins + s.coins()) << "the game over pays nothing again";
    EXPECT_EQ(disk.coins, coins + s.coins());
    const auto booked = RunSettlement::Of(s.runNumber());
    ASSERT_TRUE(booked);
    EXPECT_EQ(booked->coins, s.coins());
    EXPECT_GE(s.coins(), 40) << "the track's coins come on top of those given here";
    EXPECT_EQ(booked->bestBefore, bestBefore);
}

TEST(GameDeath, NeverDieRevivesAtOnce) {
    DeathRun w;
    DebugSystemManager::NeverDie = true;
    w.game->Die();
    EXPECT_FALSE(w.game->isDead);
}

}  // namespace

TEST(GameDeath, DeathLetsMovingCoinsCloseAheadFlyOnTheirOwn) {
    DeathRun w;
    const float rz = w.game->GetCharacter()->node().xform().position().z;
    auto mover = [&](float ahead) -> MovingCoin& {
        eng::Node& n = w.engine.world().create("MovingCoin");
        n.xform().setPosition({0, 0, rz + ahead});
        n.add<TrackObject>();
        w.engine.world().create("Visible", &n);
        MovingCoin& m = n.add<MovingCoin>();
        n.get<TrackObject>()->Activate();
        return m;
    };
    MovingCoin& near = mover(120);
    MovingCoin& far = mover(400);
    w.frame();
    w.game->Die();
    EXPECT_TRUE(w.game->isDead);
    EXPECT_TRUE(near.AutoPilot());
    EXPECT_FALSE(far.AutoPilot());
}
