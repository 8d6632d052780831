#include "ui/ingame/GameOverScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectionRunHooks.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/Layers.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/progression/AdvanceRedHelper.h"
#include "online/friends/SocialSystemManager.h"
#include "online/friends/ui/AddFriendPopup.h"
#include "online/friends/ui/FellowLists.h"
#include "online/friends/ui/FellowRows.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/Tournament.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "run/control/GameStats.h"
#include "shop/ads/AdManager.h"
#include "shop/iap/InAppData.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/GiftManager.h"
#include "shop/store/PopupManager.h"
#include "shop/store/ShopDiscountManager.h"
#include "shop/store/UpgradeScreen.h"
#include "testkit/AdReports.h"
#include "testkit/FrameWait.h"
#include "testkit/GiftPackages.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/ScheduledEvent.h"
#include "testkit/VideoAds.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/ingame/GameOverTabHelper.h"
#include "ui/ingame/PauseUploads.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/ScoreCounterSoundPlayer.h"
#include "ui/wardrobe/RTManager.h"
#include "ui/wardrobe/UIModelController.h"
#include "velmor_source_dir.h"

namespace {

using testkit::HttpStub;

// The game-over screen of the shipped layout, with the game server at a loopback stand-in.
class GameOverTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        eng::Prefs::discard();
        OnlineSettings::SetForTests({});
        GameStats::Instance()->Reset();
        UIScreenController::ResetForTests();
        RewardManager::ResetForTests();
        GameOverScreen::ResetSalesForTests();
        PopupManager::ResetForTests();
        GiftManager::ResetForTests();
        CustomizationDataManager::ResetForTests();
        ChallengeManager::Instance().ResetForTests();
        SocialSystemManager::ResetForTests();
        Tournament::Instance().scoreOfThisWeek = 0;
        SpecificActivity::listActivitySystem.clear();
        CollectGreatWallManager::Instance() = CollectGreatWallManager{};
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u7");
        PlayerInfo::Instance().hadShowNickName(true);
        MissionsManager::Instance();  // the mission set, and so the coins' score multiplier, settle
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/GameoverUI");
        ASSERT_NE(tpl, nullptr);
        screen = engine.world().clone(*tpl).get<GameOverScreen>();
        ASSERT_NE(screen, nullptr);
        screen->Init();
    }
    void TearDown() override {
        testkit::NoVideos();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        GameOverScreen::ResetSalesForTests();
        PopupManager::ResetForTests();
        GiftManager::ResetForTests();
        ChallengeManager::Instance().ResetForTests();
        SpecificActivity::listActivitySystem.clear();
        RewardManager::ResetForTests();
        GameStats::Instance()->Reset();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // A run that ended with these figures, then its game-over screen shown as the screen controller
    // shows it, its celebration (when one waits) closed.
    void run(int score, int coins) {
        GameStats::Instance()->Reset();
        GameStats::Instance()->set_score(score);
        GameStats::Instance()->set_coins(coins);
        show();
    }
    void show() {
        screen->Show();
        screen->SetupBeforeMysteryBox();
        screen->SetupAfterMysteryBox();
    }
    int total(int score, int coins) const {
        return score + GameStats::Instance()->CoinToScoreConversion(coins);
    }
    bool pumpUntil(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }
    // The game-over screen's uploads (top run, friend report, collect count), each answered "code 0".
    void answerRunUploads() {
        for (const char* path : {"/game/submitscore", "/friend/submit", "/collect/submit"})
            stub.route(path, HttpStub::Reply{200, R"({"code":0})"});
        SocialManager::instance();
    }

    static bool celebrates(CelebrationRewardType type) {
        for (const CelebrationReward& r : RewardManager::RewardsToUnlock())
            if (r.rewardType == type) return true;
        return false;
    }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
    GameOverScreen* screen = nullptr;
};

}  // namespace

TEST_F(GameOverTest, NewBestRules) {
    struct Case {
        const char* name;
        int oldBest;
        int friendScore;  // a friend between the old and the new social score, or 0 for none
        bool record;
        bool celebrate;
    };
    const int runTotal = total(1000, 10);
    const Case cases[] = {
        {"beats the best", runTotal - 1, 0, true, true},
        {"equals the best", runTotal, 0, false, false},
        {"below the best", runTotal + 500, 0, false, false},
        // Passing a friend is celebrated and counted as a new best, the stored best kept.
        {"passes a friend only", runTotal + 500, runTotal - 1, false, true},
        {"passes a friend and the best", runTotal - 1, runTotal - 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo::Reset();
        MissionsManager::Reset();
        MissionsManager::Instance();
        PlayerInfo::Instance().corvalaUserId("u7");
        PlayerInfo::Instance().hadShowNickName(true);
        RewardManager::ResetForTests();
        PlayerInfo& profile = PlayerInfo::Instance();
        profile.ResetHighestScoreTo(c.oldBest);
        profile.Social().socialsystemOldScore(1);
        auto fellow = [](const char* id, int score) {
            GFellow f;
            f.Id = id;
            f.Score = score;
            return f;
        };
        SocialSystemManager::Instance()._leaderboard =
            c.friendScore ? std::vector<GFellow>{fellow("u7", runTotal - 3), fellow("f1", c.friendScore)}
                          : std::vector<GFellow>{fellow("u7", runTotal - 3)};
        run(1000, 10);
        EXPECT_EQ(screen->num, c.friendScore ? 1 : 0);
        EXPECT_EQ(profile.highestScore(), c.record ? runTotal : c.oldBest);
        EXPECT_EQ(celebrates(CelebrationRewardType::highscore), c.celebrate);
        EXPECT_EQ(profile.Social().breakRecordCount(), c.celebrate ? 1 : 0);
        // A surpassed friend leaves the old social score for the brag to move on.
        EXPECT_EQ(profile.Social().socialsystemOldScore(),
                  c.friendScore ? 1 : profile.Social().socialsystemNewScore());
    }
}

TEST_F(GameOverTest, SalesPopupsTakeTurnsOverRuns) {
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);  // the interstitials' rule asks for it
    testkit::AdReports ads;
    // The schedule: double coins after a run, the limited pair gift, and the returning character once
    // while the application runs; the gift manager holds a limited pair to offer.
    CharactersAdManager::_lastRandomCharacterName = "tony";
    PopupManager::PopupList = {
        {.popType = PopupPopType::DoubleCoin, .popPlace = 2, .frequency = 2},
        {.popType = PopupPopType::LimitTimeGift_Board_Character, .popPlace = 2},
        {.popType = PopupPopType::Characters,
         .popPlace = 2,
         .frequency = 2,
         .characters = Characters::MakeCharacterList({Characters::CharacterType::tony})}};
    CustomizationDataManager::mData = {testkit::giftPackage("com.test.pair", 14)};
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        GameOverScreen::PrepareSalesPopups();
        shown.push_back(GameOverScreen::TakeSalesPopupTurn());
    }
    CharactersAdManager::ResetForTests();
    CustomizationDataManager::mData.clear();
    // One per run; the character offer once only; the first-pay offer wins over the restore prompt.
    EXPECT_EQ(shown, (std::vector<std::string>{"FirstPayPopup", "CustomizeGiftNewPopup", "EventsPopup2",
                                               "FirstPayPopup", "CustomizeGiftNewPopup"}));
    EXPECT_EQ(ads.Count(Corvala::imageAd_03), 0);
}

// Scheduled once a day, the first-pay offer joins the queue until the profile has every first-pay kind
// shown today.
TEST_F(GameOverTest, ADailyFirstPayOfferStopsOnceEveryKindWasShownToday) {
    PopupManager::PopupList = {{.popType = PopupPopType::DoubleCoin, .popPlace = 2, .frequency = 1}};
    PlayerInfo& profile = PlayerInfo::Instance();
    for (bool allShown : {false, true}) {
        SCOPED_TRACE(allShown ? "all shown today" : "one kind left");
        GameOverScreen::ResetSalesForTests();
        profile.Powerups().HasShownDoubleCoinsPopupToday(true);
        profile.HasShownMonthCardPopupToday(true);
        profile.Prompts().HasShownEffectsPopupToday(true);
        profile.DailyRecords().HasShownReviveRelayPopupToday(true);
        profile.Prompts().HasShownTenTimesScorePopupToday(allShown);
        GameOverScreen::ShowDoubleCoinsPopup();
        EXPECT_EQ(GameOverScreen::shouldShowDoubleCoinsAd, !allShown);
    }
}

TEST_F(GameOverTest, SalesQueueEdges) {
    struct Case {
        const char* name;
        bool familyMode;
        bool gifts;          // gift-rule offers pending
        bool rewardWaiting;  // a celebration follows the run
        std::string turn;
        int interstitials;
    };
    const Case cases[] = {
        {"nothing to sell: an interstitial", false, false, false, "", 1},
        {"a celebration follows: no interstitial", false, false, true, "", 0},
        {"gift offers pending: their entry", false, true, false, "GiftManager.GiftScreen", 1},
        {"family mode empties the queue", true, true, false, "", 1},
    };
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);  // the interstitials' rule asks for it
    testkit::AdReports ads;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads.Clear();
        GameOverScreen::ResetSalesForTests();
        RewardManager::ResetForTests();
        eng::Prefs::setInt("HasBoughtParentsModel", c.familyMode ? 1 : 0);
        eng::Prefs::setInt("IsParentsModelOn", c.familyMode ? 1 : 0);
        int offers = 0;
        GiftManager::gameOverCallback_.clear();
        if (c.gifts) GiftManager::gameOverCallback_.push_back({"offer", [&offers] { ++offers; }});
        if (c.rewardWaiting)
            RewardManager::AddRewardToUnlock(CelebrationReward(CelebrationRewardOrigin::NewHighScore,
                                                               CelebrationRewardType::highscore, 0, 0, 0));
        GameOverScreen::PrepareSalesPopups();
        EXPECT_EQ(GameOverScreen::TakeSalesPopupTurn(), c.turn);
        EXPECT_EQ(ads.Count(Corvala::imageAd_03), c.interstitials);
        EXPECT_EQ(offers, c.turn.empty() ? 0 : 1);
        // With no schedule the first-pay kinds come every time: a shown entry goes back to the end.
        EXPECT_EQ(GameOverScreen::gameoverPopup.size(), c.turn.empty() ? 0u : 1u);
    }
    eng::Prefs::setInt("HasBoughtParentsModel", 0);
    eng::Prefs::setInt("IsParentsModelOn", 0);
}

TEST_F(GameOverTest, TopRunFriendAndCollectUploadsCarryTheRunsFigures) {
    answerRunUploads();
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.Missions().missionCompletedSum(40);  // the grade is at most 31
    profile.ResetHighestScoreTo(1'000'000);
    Tournament::Instance().scoreOfThisWeek = 100;
    ChallengeManager& challenge = ChallengeManager::Instance();
    challenge.IsNetworkConnected = true;
    challenge.ActivityState = ChallengeManager::CHALLENGE_ACTIVITY_STATE::ChanllengeActivity;
    challenge.challengeLeaderboard().LoadAroundMeRankData(MyJsonData::Json{{"curscore", 50}});
    // A Great Wall ranking counting coins, online.
    SpecificActivity::Instance().IsActivityFinished = false;
    SpecificActivitySystem ranking;
    ranking.sortId = 5;
    ranking.activityId = 5;
    SpecificActivity::listActivitySystem = std::vector<SpecificActivitySystem>{ranking};
    CollectGreatWallManager::Instance().IsNetworkConnected = true;
    CollectGreatWallManager::Instance().AddCollectNum(999, false);  // an earlier run's count
    // Read when the upload starts: after the run's coins were credited at its settlement (one raise).
    const int vid = profile.DataVersionId() + 1;
    run(20000, 120);
    const int t = total(20000, 120);
    ASSERT_TRUE(stub.waitForRequests(3));
    pumpUntil([&] { return CollectGreatWallManager::Instance().GrandTotalUploadScore == 120; });

    const HttpStub::Request top = [&] {
        for (const auto& r : stub.requests())
            if (r.path == "/game/submitscore") return r;
        return HttpStub::Request{};
    }();
    EXPECT_EQ(top.field("userid"), "u7");
    EXPECT_EQ(top.field("grade"), "31");
    EXPECT_EQ(top.field("score"), std::to_string(t));
    EXPECT_EQ(top.field("vid"), std::to_string(vid));
    const std::string info = top.field("info");
    EXPECT_EQ(info.rfind("||imei:"), info.size() - 7 - Corvala::getImei().size());
    EXPECT_NE(info.find("120"), std::string::npos);
    const std::string covered = top.field("identifier") + "u7" + "31" + std::to_string(t) +
                                top.field("coins") + top.field("keys") + top.field("skids") +
                                top.field("sbster") + top.field("hstart") + top.field("vid") +
                                top.field("userType");
    EXPECT_EQ(top.field("checksum"), SocialManager::GetChecksum(covered));

    for (const auto& r : stub.requests()) {
        if (r.path == "/friend/submit") {
            EXPECT_EQ(r.field("userId"), "u7");
            EXPECT_EQ(r.field("score"), std::to_string(t));
            EXPECT_EQ(r.field("games"), "1");
        } else if (r.path == "/collect/submit") {
            // The count is this run's coins alone, never a sum over runs.
            EXPECT_EQ(r.field("num"), "120");
            EXPECT_EQ(r.field("info"), info);
        }
    }
    EXPECT_EQ(stub.requestCount("/friend/submit"), 1u);
    EXPECT_EQ(stub.requestCount("/collect/submit"), 1u);
    // An accepted friend upload starts the run count again.
    EXPECT_TRUE(pumpUntil([&] { return profile.Social().runForSocialSystem() == 0; }));
}

// The friend report sends the run and asks for nothing back: the friend list is fetched by its own callers.
TEST_F(GameOverTest, AGameOverReportsToFriendsWithoutFetchingTheirList) {
    answerRunUploads();
    stub.route("/friend/friendList", HttpStub::Reply{200, R"({"code":0,"data":{"list":[{"userId":"u7"}]}})"});
    run(500, 3);
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/friend/submit") == 1; }));
    testkit::runFramesUntil(
        engine, [] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(stub.requestCount("/friend/friendList"), 0u);
}

TEST_F(GameOverTest, TopRunUpdateTypes) {
    struct Case {
        int total, weekBest, challengeScore;
        bool online;
        int type;
    };
    const Case cases[] = {
        {9999, 20000, 0, true, 0},       // below the challenge's minimum and the week
        {10000, 20000, 0, true, 2},      // the challenge only
        {30000, 20000, 0, true, 3},      // both
        {30000, 30000, 40000, true, 0},  // equal to the week's best, below the challenge score
        {5000, 4000, 0, false, 1},       // the week only: the minimum is the challenge's
    };
    for (const Case& c : cases) {
        ChallengeManager& ch = ChallengeManager::Instance();
        ch.IsNetworkConnected = c.online;
        ch.ActivityState = ChallengeManager::CHALLENGE_ACTIVITY_STATE::ChanllengeActivity;
        ch.challengeLeaderboard().LoadAroundMeRankData(MyJsonData::Json{{"curscore", c.challengeScore}});
        EXPECT_EQ(GameOverScreen::TopRunUpdateType(c.total, c.weekBest,
                                                   GameOverScreen::ChallengeBeaten(c.total, 10000)),
                  c.type)
            << c.total << " " << c.weekBest;
    }
    EXPECT_EQ(GameOverScreen::TopRunCharacterName(), "slick");
    EXPECT_EQ(GameOverScreen::howTimePlayGame(30.0), "20-30分钟");
    EXPECT_EQ(GameOverScreen::howTimePlayGame(10.0 / 60.0), "0-10秒");
    EXPECT_EQ(GameOverScreen::howTimePlayGame(45.0), "30分钟以上");
}

TEST_F(GameOverTest, TheVideoDoublesTheRunsCoinsOnceWithABanner) {
    testkit::OfferVideos({Corvala::videoAd_05});
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.amountOfCoins(500);
    run(100, 40);
    ASSERT_TRUE(screen->videoButton->isActiveSelf());
    EXPECT_FALSE(screen->doubleCoin->isActiveSelf());
    // Let the run's own count-up finish: 540 credited.
    for (int i = 0; i < 240; ++i) engine.runFrame(1.0 / 60);
    ASSERT_EQ(profile.amountOfCoins(), 540);
    screen->OnVideo();
    EXPECT_FALSE(screen->videoButton->isActiveSelf());
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_11);  // another slot pays nothing
    EXPECT_EQ(profile.amountOfCoins(), 540);
    screen->OnVideo();
    CorvalaSDKController::VideoFinishEvent.invoke(std::string(Corvala::videoAd_05));
    CorvalaSDKController::VideoFinishEvent.invoke(std::string(Corvala::videoAd_05));
    for (int i = 0; i < 120; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(profile.amountOfCoins(), 580);
    EXPECT_FALSE(profile.dirty());  // the credit is saved
    EXPECT_EQ(screen->collectedCoinLabel->text, "80");
    ASSERT_FALSE(UIScreenController::detachedSlideIns.empty());
    EXPECT_EQ(UIScreenController::detachedSlideIns.back().type(), SlideInType::AwardFinish);
    // Back on the screen of the same run (from a shop): no second video for its coins.
    screen->Hide();
    testkit::OfferVideos({Corvala::videoAd_05});
    show();
    EXPECT_FALSE(screen->videoButton->isActiveSelf());
    EXPECT_EQ(profile.amountOfCoins(), 580);
    run(100, 40);
    EXPECT_TRUE(screen->videoButton->isActiveSelf()) << "the next run offers it anew";

    // No video for 0 or 5000 coins; the offers alternate only on SIM devices with the switch on.
    testkit::OfferVideos({Corvala::videoAd_05});
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"IsFacebookCharacterOn", "true"}});
    std::vector<bool> doubleShown;
    for (int coins : {0, 5000, 0}) {
        run(100, coins);
        EXPECT_FALSE(screen->videoButton->isActiveSelf());
        doubleShown.push_back(screen->doubleCoin->isActiveSelf());
        EXPECT_NE(screen->doubleCoin->isActiveSelf(), screen->tenTimesScore->isActiveSelf());
    }
    Globals::hasSIM = false;
    EXPECT_EQ(doubleShown, (std::vector<bool>{true, false, true}));
}

TEST_F(GameOverTest, TheTabsRememberTheTopRunAndKeepEverySubscriber) {
    int first = 0, second = 0;
    ChallengeManager::Instance().ActivityState =
        ChallengeManager::CHALLENGE_ACTIVITY_STATE::ChanllengeActivity;
    EXPECT_EQ(screen->GetActiveTabState([&] { ++first; }), GameOverScreen::ActiveTabState::leaderBoard);
    screen->GetActiveTabState([&] { ++second; });
    screen->TopRunTabTapped();
    screen->RecordLastTabTopRun();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The next run's screen opens the challenge page, then the top-run page a frame later.
    run(10, 0);
    EXPECT_TRUE(screen->ChallengeContent->isActiveSelf());
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(screen->_topRunContent->isActiveSelf());
    EXPECT_FALSE(screen->ChallengeContent->isActiveSelf());
    EXPECT_EQ(screen->activeTab(), GameOverScreen::ActiveTabState::topRun);
    // Tapping the shown challenge page again keeps it as it is.
    screen->LeaderboardTabTapped();
    screen->LeaderboardTabTapped();
    EXPECT_TRUE(screen->ChallengeContent->isActiveSelf());
    EXPECT_FALSE(screen->_topRunContent->isActiveSelf());
    EXPECT_EQ(screen->activeTab(), GameOverScreen::ActiveTabState::leaderBoard);
}

// The headers draw the chosen page: at each showing the challenge header first, the top-run header a
// frame later when that page was the last one chosen; a tap on a header remembers its page.
TEST_F(GameOverTest, TheHeadersDrawTheChosenPageAndATapRemembersIt) {
    GameOverTabHelper* tabs = screen->gameOverTabHelper;
    ASSERT_NE(tabs, nullptr);
    auto chosen = [&](bool challenge) {
        EXPECT_EQ(tabs->_leaderboardTabActive->isActiveSelf(), challenge);
        EXPECT_EQ(tabs->_leaderboardTabInactive->isActiveSelf(), !challenge);
        EXPECT_EQ(tabs->_toprunTabActive->isActiveSelf(), !challenge);
        EXPECT_EQ(tabs->_toprunTabInactive->isActiveSelf(), challenge);
        const ui::Label* on = challenge ? tabs->_leaderboardTabLabel : tabs->_toprunTabLabel;
        const ui::Label* off = challenge ? tabs->_toprunTabLabel : tabs->_leaderboardTabLabel;
        EXPECT_EQ(on->color, GameOverTabHelper::kActiveText);
        EXPECT_EQ(on->effectColor, GameOverTabHelper::kActiveOutline);
        EXPECT_EQ(off->color, GameOverTabHelper::kIdleText);
        EXPECT_EQ(off->effectColor, GameOverTabHelper::kIdleOutline);
        EXPECT_FALSE(tabs->_topRunInfo->isActiveSelf());
        EXPECT_FALSE(tabs->_realRankInfo->isActiveSelf());
    };
    run(10, 0);
    engine.runFrame(1.0 / 60);
    chosen(true);

    // The top-run header, tapped as the layout binds it: the page, its memory and the headers.
    eng::Node* tab = tabs->_toprunTabActive->parent();
    ASSERT_NE(tab, nullptr);
    tab->get<ui::Button>()->onClick();
    EXPECT_TRUE(screen->_topRunContent->isActiveSelf());
    EXPECT_EQ(eng::Prefs::getInt(GameOverScreen::LAST_TAB_KEY, 0), 1);
    chosen(false);

    run(20, 0);
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(screen->_topRunContent->isActiveSelf());
    chosen(false);
}

// With fellows in the friend system the top-run page lists them, best first, the player among them and
// the invite row last; without any it keeps the social network's friends.
TEST_F(GameOverTest, TheTopRunPageListsTheFellowsWhenThePlayerHasAny) {
    eng::Node* fellows = screen->fellowsPage;
    ASSERT_NE(fellows, nullptr);
    auto* list = fellows->get<FellowLeaderboardhelperForGameOver>();
    ASSERT_NE(list, nullptr);
    screen->TopRunTabTapped();
    EXPECT_FALSE(fellows->isActiveSelf());
    for (eng::Node* n : screen->networkFriends) EXPECT_TRUE(n->isActiveSelf()) << n->name();

    const auto data = MyJsonData::Parse(R"({"week":3,"day":4,"list":[
        {"userId":"u7","nick":"me","score":700},{"userId":"a","nick":"Ann","score":500},
        {"userId":"b","nick":"Bo","score":900}]})");
    ASSERT_TRUE(SocialSystemManager::Instance().LoadFellowRankData(&*data, false));
    screen->TopRunTabTapped();
    ASSERT_TRUE(fellows->isActiveSelf());
    for (eng::Node* n : screen->networkFriends) EXPECT_FALSE(n->isActiveSelf()) << n->name();
    std::vector<std::string> rows;
    for (int i = 0; i < list->_grid->node().childCount(); ++i) {
        eng::Node* row = list->_grid->node().child(i);
        if (!row->isActiveSelf()) continue;
        const FellowRankCell* cell = row->get<FellowRankCell>();
        rows.push_back(row->name() + (cell ? ":" + cell->id : ""));
        // A fellow's row takes touches: a tap opens the info, a long press asks to remove.
        if (cell) {
            EXPECT_TRUE(row->get<ui::Sprite>()->collider) << row->name();
        }
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"000:b", "001:u7", "002:a", list->inviteButton->name()}));
    EXPECT_EQ(list->rowCount(), 3);
    // The invite row opens the add-friend popup through its own opener button.
    eng::Node* inviteRow = list->_grid->node().findChild(list->inviteButton->name());
    ASSERT_NE(inviteRow, nullptr);
    const auto* opener = inviteRow->get<InviteFriendButton>();
    ASSERT_NE(opener, nullptr);
    const auto& calls = inviteRow->get<ui::Button>()->clickDelegates;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target.get(), opener);
    EXPECT_EQ(calls[0].method, "Click");

    // Hidden, it lets go of its portrait jobs: the job's model is destroyed, the bookkeeping empty.
    eng::Node& model = fellows->world().create("PortraitModel");
    const eng::Ref<eng::Node> modelRef(model);
    RTData job;
    job.rtModel_ = modelRef;
    list->rtData.listRTData.push_back(job);
    list->rtData.isRTruning = list->rtData.isNeedRT2CharacterForMe = true;
    // Shown again, it fills itself anew rather than adding to the rows.
    fellows->activate(false);
    EXPECT_TRUE(list->rtData.listRTData.empty());
    EXPECT_FALSE(list->rtData.isRTruning || list->rtData.isNeedRT2CharacterForMe);
    EXPECT_EQ(modelRef, nullptr);
    fellows->activate(true);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(list->rowCount(), 3);
    // Without a game-over advert the list takes half its room: -116 anchors at -31; with one, at -116.
    // The clip's top edge follows, its bottom edge stays.
    const float bottom = list->_scrollPanel->clipRegion.y - list->_scrollPanel->clipRegion.w / 2;
    EXPECT_EQ(list->SetScrollPanelTopAnchor(-116), -31);
    EXPECT_FLOAT_EQ(list->_scrollPanel->clipRegion.w, 300 - 31);
    native::Simulator& sdk = testkit::OfferVideos({});
    sdk.returns("GetNativeads", std::string("0|T|p.png|Maker|i.png"));
    EXPECT_EQ(list->SetScrollPanelTopAnchor(-116), -116);
    EXPECT_FLOAT_EQ(list->_scrollPanel->clipRegion.w, 300 - 116);
    EXPECT_FLOAT_EQ(list->_scrollPanel->clipRegion.y - list->_scrollPanel->clipRegion.w / 2, bottom);
    // The panel's own top anchor places the clip's top 116 below the list's top point; the list still
    // scrolls under it and the clip's top stays with the point.
    ui::Panel& panel = *list->_scrollPanel;
    ASSERT_TRUE(panel.topAnchor.isSet());
    const eng::Node* point = panel.topAnchor.target;
    ASSERT_NE(point, nullptr);
    const float scale = panel.node().xform().lossyScale().y;
    auto clipTopBelowPoint = [&] {
        return (point->xform().position().y - panel.worldClipRect().yMax()) / scale;
    };
    EXPECT_NEAR(clipTopBelowPoint(), 116.0f, 0.01f);
    const float y0 = panel.node().xform().localPosition().y;
    ASSERT_NE(list->_scrollView, nullptr);
    list->_scrollView->moveRelative({0, 40, 0});
    engine.runFrame(1.0 / 60);
    EXPECT_NE(panel.node().xform().localPosition().y, y0) << "still scrolls";
    EXPECT_NEAR(clipTopBelowPoint(), 116.0f, 0.01f);
    EXPECT_FLOAT_EQ(panel.clipRegion.y - panel.clipRegion.w / 2, bottom);
    // The point moved (the page re-placed), the anchor follows it at the next update.
    eng::Node& movable = const_cast<eng::Node&>(*point);
    movable.xform().setLocalPosition(movable.xform().localPosition() + eng::Vec3{0, -10, 0});
    engine.runFrame(1.0 / 60);
    EXPECT_NEAR(clipTopBelowPoint(), 116.0f, 0.01f);
    sdk.returns("GetNativeads", std::string());
    EXPECT_EQ(list->SetScrollPanelTopAnchor(-116), -31);
    EXPECT_NEAR(clipTopBelowPoint(), 31.0f, 0.01f);
}

TEST_F(GameOverTest, PauseUploadsTheTopRunAboveAMillionOnly) {
    stub.route("/game/submitscore", HttpStub::Reply{200, R"({"code":0})"});
    SocialManager::instance();
    Tournament::Instance().scoreOfThisWeek = 0;
    for (int score : {1'000'000, 1'000'001}) {
        GameStats::Instance()->set_score(score);
        GameStats::Instance()->set_coins(3);
        PauseUploads::TopRunUpload();
    }
    ASSERT_TRUE(stub.waitForRequests(1));
    engine.runFrame(1.0 / 60);
    ASSERT_EQ(stub.requestCount("/game/submitscore"), 1u);
    // The ranking's own asks may come after the upload: the upload is found by its path.
    const auto all = stub.requests();
    const auto upload =
        std::find_if(all.rbegin(), all.rend(), [](const auto& r) { return r.path == "/game/submitscore"; });
    ASSERT_NE(upload, all.rend());
    EXPECT_EQ(upload->field("score"), std::to_string(total(1'000'001, 3)));
    const std::string info = PauseUploads::GetUserInfo();
    EXPECT_EQ(info.rfind("||imei:"), info.size() - 7 - Corvala::getImei().size());
}

TEST_F(GameOverTest, ActivityRewardsReachTheCelebration) {
    SpecificActivity::Instance().IsActivityFinished = false;
    // A character score reward whose required score equals the total is paid, once.
    SpecificActivitySystem character;
    character.sortId = 1;
    SpecificActivity::listActivitySystem = std::vector<SpecificActivitySystem>{character};
    SpecificActivityItem item;
    item.activityType = 1;
    item.roleName = std::string(NameOf(PlayerInfo::Instance().Collection().currentCharacter()));
    item.scoreRequire = total(3000, 5);
    item.prizeType = 3;
    item.prizeAmount = 500;
    SpecificActivity::Instance().listActivityItems = {item};
    run(3000, 5);
    ASSERT_TRUE(celebrates(CelebrationRewardType::coins));
    EXPECT_TRUE(SpecificActivity::Instance().listActivityItems[0].hasFinished);
    RewardManager::ResetForTests();
    run(3000, 5);
    EXPECT_FALSE(celebrates(CelebrationRewardType::coins));

    // A score ranking: the tiers the run's total reaches are celebrated as they are reached, and
    // game over adds no second payment of them.
    SpecificActivitySystem ranking;
    ranking.sortId = 5;
    ranking.activityId = 6;
    SpecificActivity::listActivitySystem = std::vector<SpecificActivitySystem>{ranking};
    CollectGreatWallManager::Instance().IsNetworkConnected = true;
    CollectGreatWallManager::Instance().rewardAmount = 3;
    RewardManager::ResetForTests();
    run(3000, 5);
    EXPECT_FALSE(celebrates(CelebrationRewardType::keys));
    // The score ranking's count is the run's total.
    EXPECT_EQ(CollectGreatWallManager::Instance().GetCollectNum(), total(3000, 5));
    SpecificActivity::Instance().listActivityItems.clear();
}

TEST_F(GameOverTest, TheFirstPlaysGiftAndTheDaysRedPacketAreCelebratedOnce) {
    const auto count = [](CelebrationRewardType type) {
        int n = 0;
        for (const CelebrationReward& r : RewardManager::RewardsToUnlock()) n += r.rewardType == type;
        return n;
    };
    PlayerInfo::firstPlay = true;
    PlayerInfo::Instance().Collect().ActiveHongbaoToday = true;
    run(3000, 5);
    EXPECT_EQ(count(CelebrationRewardType::firstplaygift), 1);
    EXPECT_EQ(count(CelebrationRewardType::hongbao), 1);
    EXPECT_FALSE(PlayerInfo::firstPlay) << "the first play is over";
    EXPECT_FALSE(PlayerInfo::Instance().Collect().ActiveHongbaoToday);
    RewardManager::ResetForTests();
    run(3000, 5);
    EXPECT_EQ(count(CelebrationRewardType::firstplaygift), 0);
    EXPECT_EQ(count(CelebrationRewardType::hongbao), 0);
}

TEST_F(GameOverTest, ValentineStepsAndFragmentAwardsArePaidOnceEach) {
    SpecificActivity::Instance().IsActivityFinished = false;
    const auto waiting = [](CelebrationRewardOrigin origin) {
        std::vector<std::pair<CelebrationRewardType, int>> found;
        for (const CelebrationReward& r : RewardManager::RewardsToUnlock())
            if (r.origin == origin) found.emplace_back(r.rewardType, r.amount);
        return found;
    };
    using Paid = std::vector<std::pair<CelebrationRewardType, int>>;
    // The Valentine activity: the keys of each step the run reached, the others wait.
    SpecificActivitySystem valentine;
    valentine.sortId = 2;
    SpecificActivity::listActivitySystem = std::vector<SpecificActivitySystem>{valentine};
    ActivityData::ActivityPrize.fill({});
    ActivityData::ActivityPrize[0] = {0, 5, 0, 0, true};
    ActivityData::ActivityPrize[1] = {0, 7, 0, 0, true};
    ActivityData::ActivityPrize[2] = {0, 9, 0, 0, false};
    run(3000, 5);
    EXPECT_EQ(waiting(CelebrationRewardOrigin::ValenvtineAward),
              (Paid{{CelebrationRewardType::keys, 5}, {CelebrationRewardType::keys, 7}}));
    RewardManager::ResetForTests();
    show();  // shown again: nothing more
    EXPECT_TRUE(waiting(CelebrationRewardOrigin::ValenvtineAward).empty());
    run(3000, 5);  // the next run, with no new step reached
    EXPECT_TRUE(waiting(CelebrationRewardOrigin::ValenvtineAward).empty());
    ActivityData::ActivityPrize.fill({});

    // The fragment collection: each level the server unlocked and not yet received, marked first.
    SpecificActivitySystem fragments;
    fragments.sortId = 7;
    SpecificActivity::listActivitySystem = std::vector<SpecificActivitySystem>{fragments};
    CollectActivityManager::award_dic = {{"1", "3", 200, false}, {"2", "1", 3, true}, {"3", "1", 9, false}};
    CollectActivityManager::collectActivityFragment1 = 2;  // two fragments in all: level 3 is not reached
    RewardManager::ResetForTests();
    run(3000, 5);
    EXPECT_EQ(waiting(CelebrationRewardOrigin::CollectActivityVirtualRaward),
              (Paid{{CelebrationRewardType::coins, 200}}))
        << "level 2 was received before, level 3 is not reached";
    EXPECT_TRUE(CollectActivityManager::FindStep("1")->awardHadReceive);
    EXPECT_EQ(eng::Prefs::getString(CollectActivityManager::kAwardFilesKey), "1#True*2#True*3#False")
        << "marked and saved before the celebration pays it";
    RewardManager::ResetForTests();
    run(3000, 5);
    EXPECT_TRUE(waiting(CelebrationRewardOrigin::CollectActivityVirtualRaward).empty());
    CollectActivityManager::ResetForTests();
}

TEST_F(GameOverTest, EachPauseUploadsTheRunsCountOrItsPartNotYetUploaded) {
    stub.route("/collect/submit", HttpStub::Reply{200, R"({"code":0})"});
    // An accepted upload asks for the ranking again.
    stub.route("/collect/rank",
               HttpStub::Reply{200, R"({"code":0,"data":{"list":{"currank":1,"curnum":0,"ranklist":[]}}})"});
    SocialManager::instance();
    SpecificActivity::Instance().IsActivityFinished = false;
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    wall.IsNetworkConnected = true;
    struct Step {
        int coins;         // the run's coins at the pause
        int countBefore;   // the count the run's pickups made, for a ranking that is not a coin ranking
        std::string sent;  // the uploaded number
    };
    const struct {
        int activityId;
        std::vector<Step> pauses;
    } cases[] = {
        // A coin ranking: the count is the run's coins at each pause, uploaded whole.
        {5, {{40, 0, "40"}, {70, 0, "70"}}},
        // Another kind: only what was added since the last accepted upload.
        {9, {{0, 30, "30"}, {0, 50, "20"}}},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.activityId);
        SpecificActivitySystem ranking;
        ranking.sortId = 5;
        ranking.activityId = c.activityId;
        SpecificActivity::listActivitySystem = std::vector<SpecificActivitySystem>{ranking};
        wall.ResetCollectNum();
        wall.GrandTotalUploadScore = 0;
        for (const Step& p : c.pauses) {
            GameStats::Instance()->set_coins(p.coins);
            if (p.countBefore) {
                wall.ResetCollectNum();
                wall.AddCollectNum(p.countBefore, false);
            }
            PauseUploads::ActivityUploads(true);
            ++sent;
            ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/collect/submit") == sent; }));
            std::string num;
            for (const auto& r : stub.requests())
                if (r.path == "/collect/submit") num = r.field("num");
            EXPECT_EQ(num, p.sent);
            ASSERT_TRUE(pumpUntil([&] { return wall.GrandTotalUploadScore == wall.GetCollectNum(); }));
        }
    }
}

TEST_F(GameOverTest, ACompetitionRunDescribesItself) {
    GameStats::Instance()->set_coins(120);
    GameStats::Instance()->meters = 12.5f;
    Corvala::amountOfKeys = 3;
    const std::string text = GameOverScreen::CompetitionText(4321);
    EXPECT_EQ(text.rfind("本局获得金币:120 路程:12.5 分数:4321 得分倍数:", 0), 0u) << text;
    EXPECT_NE(text.find(" 钥匙:3 金币:"), std::string::npos) << text;
    EXPECT_NE(text.find(" 复活次数:0"), std::string::npos) << text;
    // A long run's metres keep every digit of the float, not six.
    GameStats::Instance()->meters = 12345.625f;
    EXPECT_NE(GameOverScreen::CompetitionText(4321).find(" 路程:12345.625 "), std::string::npos);
    Corvala::amountOfKeys = 0;
}

TEST_F(GameOverTest, ShowsThePlayersAvatarOnTheGameOverAnchorUntilHidden) {
    CharacterModel::registerParts();
    eng::World& w = engine.world();
    eng::Node& anchor = w.create("GameOverAnchor");
    anchor.setLayer(Layers::Instance()._3DGUI);
    auto& models = w.create("Models").add<UIModelController>();
    models.GameOverAnchor = &anchor;
    models.avatarTemplate = eng::Template::fromJson(
        nlohmann::json::parse(R"({"name":"GameOverAvatar","components":[{"type":"CharacterModel"}]})"),
        "game-over avatar");
    ASSERT_EQ(UIModelController::Instance(), &models);

    // Two runs in a row: the second showing replaces the first avatar instead of adding one.
    for (int i = 0; i < 2; ++i) {
        run(100, 3);
        ASSERT_EQ(anchor.children().size(), 1u);
        const eng::Node& avatar = *anchor.children().front();
        ASSERT_NE(models.GetActiveCharacterModel(), nullptr);
        EXPECT_EQ(&models.GetActiveCharacterModel()->node(), &avatar);
        EXPECT_EQ(models.currentActivatedScreenModel(), UIModelController::ModelScreen::GameOver);
        EXPECT_EQ(avatar.layer(), anchor.layer());
        EXPECT_FLOAT_EQ(avatar.xform().localScale().x, 18.0f);
    }
    screen->Hide();
    EXPECT_TRUE(anchor.children().empty());
    EXPECT_EQ(models.GetActiveCharacterModel(), nullptr);
}

// Back on the game-over screen from a friends screen or after a popup chain, the same run is shown
// again: its coins, its best score, its reports and its uploads were booked at the first showing.
TEST_F(GameOverTest, ASecondShowingOfTheRunBooksNothing) {
    answerRunUploads();
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.amountOfCoins(500);
    profile.ResetHighestScoreTo(10);
    Tournament::Instance().scoreOfThisWeek = 100;
    ChallengeManager::Instance().IsNetworkConnected = true;
    ChallengeManager::Instance().ActivityState =
        ChallengeManager::CHALLENGE_ACTIVITY_STATE::ChanllengeActivity;
    run(20000, 120);
    ASSERT_TRUE(stub.waitForRequests(2));
    pumpUntil([&] { return !screen->countingUpCoins() && profile.Social().runForSocialSystem() == 0; });
    const int t = total(20000, 120);
    ASSERT_EQ(profile.amountOfCoins(), 620);
    ASSERT_EQ(profile.highestScore(), t);
    // The score label took the coins' points in; the screen shows no line of its own for them, nor a
    // best score or a coin balance of its own (the top bar has the balance).
    ASSERT_GT(t, 20000);
    EXPECT_EQ(screen->scoreLabel->text, std::to_string(t));
    for (const char* extra :
         {"Center/CoinBonusLabel", "Center/TopScoreLabel", "Center/NewBestLabel", "Top/CoinBoxLabel"})
        EXPECT_EQ(screen->node().findChild(extra), nullptr) << extra;
    ASSERT_EQ(profile.Social().breakRecordCount(), 1);
    // Each showing may ask again for the challenge list's first page; uploads are what must not repeat.
    auto uploads = [&] { return stub.requests().size() - stub.requestCount("/game/challengeRank"); };
    const std::size_t requests = uploads();
    const std::size_t celebrations = RewardManager::rewardsToUnlockCount();

    for (int again = 0; again < 2; ++again) {
        screen->Hide();
        show();
        for (int i = 0; i < 240; ++i) engine.runFrame(1.0 / 60);
    }
    EXPECT_EQ(profile.amountOfCoins(), 620);
    EXPECT_FALSE(screen->countingUpCoins()) << "a showing again counts nothing up";
    EXPECT_EQ(screen->collectedCoinLabel->text, "120");
    EXPECT_EQ(screen->scoreLabel->text, std::to_string(t));
    EXPECT_EQ(profile.highestScore(), t);
    EXPECT_EQ(profile.Social().breakRecordCount(), 1) << "no second new best";
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), celebrations) << "no second celebration";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(uploads(), requests) << "no second friend report or top-run upload";
    EXPECT_EQ(stub.requestCount("/friend/submit"), 1u);
    EXPECT_EQ(stub.requestCount("/game/submitscore"), 1u);

    // The next run is booked again, once.
    run(100, 7);
    for (int i = 0; i < 240; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(profile.amountOfCoins(), 627);
    screen->SetupAfterMysteryBox();  // a popup closed over the screen later
    EXPECT_EQ(profile.amountOfCoins(), 627);
}

// The run's coins are booked and saved when the run is settled, before the celebration that holds the
// count-up back: a stop while it is up loses nothing, and leaving at once (play again) or showing the
// screen again pays nothing more. The top bar shows the balance without them until the count-up.
TEST_F(GameOverTest, TheCoinsAreSavedBeforeTheCelebrationAndTheCountUpOnlyShowsThem) {
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.amountOfCoins(50);
    profile.Save();
    GameStats::Instance()->Reset();
    GameStats::Instance()->set_score(100);
    GameStats::Instance()->set_coins(9);
    screen->Show();
    screen->SetupBeforeMysteryBox();
    EXPECT_TRUE(screen->setupAfterPending()) << "the count-up waits for the celebration";
    EXPECT_EQ(profile.amountOfCoins(), 59);
    EXPECT_FALSE(profile.dirty()) << "saved with the run's settlement";
    screen->Hide();
    EXPECT_EQ(profile.amountOfCoins(), 59);
    show();
    screen->Hide();
    EXPECT_EQ(profile.amountOfCoins(), 59);
    PlayerInfo::Reset();
    PlayerInfo::Instance().Load();
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 59);
}

TEST_F(GameOverTest, TheNativeAdCardShowsOnlyWithAnAdAndReportsItsClick) {
    native::Simulator& sdk = testkit::OfferVideos({});
    for (const char* method : {"ShowNativeAds", "ClickNativeads", "CloseNativeads"})
        sdk.returns(method, native::Null{});
    eng::Node* card = screen->node().findChild("Left/NativeAd");
    ASSERT_NE(card, nullptr);
    sdk.returns("GetNativeads", std::string("0|一二三四五六七八九十|p.png|Maker|i.png"));
    run(100, 0);
    ASSERT_TRUE(card->isActiveSelf());
    EXPECT_EQ(card->findChild("Title")->get<ui::Label>()->text, "一二三四五六七八九\n十");
    EXPECT_EQ(card->findChild("Producer")->get<ui::Label>()->text, "Maker");
    EXPECT_EQ(sdk.callsOf("ShowNativeAds").size(), 1u);
    screen->ClickNativeAd();
    ASSERT_EQ(sdk.callsOf("ClickNativeads").size(), 1u);
    EXPECT_EQ(std::get<std::string>(sdk.callsOf("ClickNativeads")[0].args.at(0)),
              AdManager::Instance().gameoverNativeAd());
    // A short content shows the card as it was and counts as shown; no content hides it.
    sdk.returns("GetNativeads", std::string("0|T|p|M"));
    run(100, 0);
    EXPECT_TRUE(card->isActiveSelf());
    EXPECT_EQ(card->findChild("Title")->get<ui::Label>()->text, "一二三四五六七八九\n十");
    EXPECT_EQ(sdk.callsOf("ShowNativeAds").size(), 2u);
    sdk.returns("GetNativeads", std::string());
    run(100, 0);
    EXPECT_FALSE(card->isActiveSelf());
    EXPECT_EQ(sdk.callsOf("ShowNativeAds").size(), 2u);
}

// The layout's treasure button opens the treasures screen.
TEST_F(GameOverTest, TheTreasureButtonPushesTheTreasureScreen) {
    run(100, 0);
    eng::Node* button = screen->node().findChild("Center/TreasureButton");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->get<ui::Button>(), nullptr);
    button->get<ui::Button>()->onClick();
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "TreasureScreen");
}

TEST_F(GameOverTest, TheEventRibbonTakesTheSettingsLinesWhenTheyAreEnough) {
    ASSERT_NE(screen->_eventRibbon, nullptr);
    ASSERT_EQ(screen->_ribbonLabels.size(), 3u);
    const auto lines = [&] {
        std::vector<std::string> out;
        for (const ui::Label* l : screen->_ribbonLabels) out.push_back(l->text);
        return out;
    };
    // No character day runs: the ribbon stays hidden.
    screen->SetUpEventUIElements();
    EXPECT_FALSE(screen->_eventRibbon->isActiveSelf());
    EXPECT_FALSE(screen->_characterDayParticleSystem->isActiveSelf());

    const std::vector<std::string> localised = {Strings::Get("EVENT_CHAR_RIBBON_TEXT_LINE_1"),
                                                Strings::Get("EVENT_CHAR_RIBBON_TEXT_LINE_2")};
    const struct {
        const char* setting;
        std::vector<std::string> first2;
    } cases[] = {{"one; two ;three", {"one", "two"}}, {"one;two", {localised[0], localised[1]}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        OnlineSettings::SetForTests({{"event_ribbon_text", c.setting}});
        screen->ActivateEventRibbon(true);
        EXPECT_TRUE(screen->_eventRibbon->isActiveSelf());
        const std::vector<std::string> shown = lines();
        EXPECT_EQ(shown[0], c.first2[0]);
        EXPECT_EQ(shown[1], c.first2[1]);
    }
    EXPECT_EQ(lines()[2].find("{0}"), std::string::npos) << "the character's place is filled";
    // A third line whose placeholder has no value is reported; the first two still change.
    const std::string third = lines()[2];
    testkit::LogCapture logs;
    OnlineSettings::SetForTests({{"event_ribbon_text", "a;b;c {1}"}});
    screen->ActivateEventRibbon(true);
    EXPECT_EQ(lines(), (std::vector<std::string>{"a", "b", third}));
    EXPECT_TRUE(logs.contains("CharacterScreen Exception Message: "));
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 1);
    screen->ActivateEventRibbon(false);
    EXPECT_FALSE(screen->_eventRibbon->isActiveSelf());
    OnlineSettings::SetForTests({});
}

TEST_F(GameOverTest, TheScreenWritesItsWordsAndShowsThePremiumShopInPlaceOfTheBoosts) {
    const struct {
        ui::Label* label;
        const char* id;
    } words[] = {{screen->homeButtonLabel, "GAMEOVER_UI_HOME"},
                 {screen->boostsButtonLabel, "GAMEOVER_UI_BOOSTS"},
                 {screen->playButtonLabel, "GAMEOVER_UI_PLAY"},
                 {screen->topScoreLabel, "GAMEOVER_UI_SCORE"},
                 {screen->discountLabelSingleLine, "GAMEOVER_UI_COOL_DEAL_SINGLE_LINE"},
                 {screen->missionsLabel, "PAUSE_UI_MISSIONS"}};
    for (const auto& w : words) {
        ASSERT_NE(w.label, nullptr) << w.id;
        EXPECT_FALSE(w.label->text.empty()) << w.id;
        EXPECT_EQ(w.label->text, Strings::Get(w.id));
    }
    EXPECT_FALSE(screen->missions->isActiveSelf());
    EXPECT_FALSE(screen->noChallengeLabel->node().isActiveSelf());
    EXPECT_EQ(eng::Color32(screen->playButtonFill->color), GlobalColors::FOOTER_BIG_PLAY_RESUME_COLOR);
    screen->UpgradesButton->activate(true);
    screen->advanceButton->activate(false);
    EXPECT_TRUE(screen->isFirstTimeEnterGameOverScreen);
    run(100, 0);
    EXPECT_FALSE(screen->UpgradesButton->isActiveSelf());
    EXPECT_TRUE(screen->advanceButton->isActiveSelf());
    EXPECT_FALSE(screen->isFirstTimeEnterGameOverScreen);
}

// The layout's buttons: what each logs (with the first run's guide flag set) and opens.
TEST_F(GameOverTest, TheButtonsLogAndOpenWhatTheyName) {
    std::vector<std::string> logged;
    const auto saved = AnalyticsHooks::current().simpleStr;
    AnalyticsHooks::current().simpleStr = [&](const std::string& type, const std::string&,
                                              const std::string& value,
                                              const std::string&) { logged.push_back(type + ":" + value); };
    const struct {
        const char* button;
        std::vector<std::string> logs;
        bool guideFlagAfter;
        const char* topScreen;  // nullptr: a popup in front of the queue instead
        const char* popup;
    } cases[] = {
        {"Center/BoostsButton",
         {"NewerGuide:GameOverUpgrade", "GameOver:ClickGoShop"},
         true,
         "UpgradesUI_shop",
         nullptr},
        {"Center/AdvanceButton", {"ClickGameOverAdvance:"}, true, nullptr, "AdvanceShopPopup"},
        {"Center/HomeButton", {"NewerGuide:GameOverMenu"}, false, "FrontUI", nullptr},
    };
    run(100, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        UIScreenController::ResetForTests();
        NewerGuideLogHelper::FirstRunGame = true;
        logged.clear();
        eng::Node* button = screen->node().findChild(c.button);
        ASSERT_NE(button, nullptr);
        button->get<ui::Button>()->onClick();
        std::erase_if(logged, [](const std::string& l) { return l.starts_with("Ad:"); });
        EXPECT_EQ(logged, c.logs);
        EXPECT_EQ(NewerGuideLogHelper::FirstRunGame, c.guideFlagAfter);
        if (c.topScreen) {
            EXPECT_EQ(UIScreenController::GetTopScreenName(), c.topScreen);
        }
        if (c.popup) {
            ASSERT_FALSE(UIScreenController::popupQueue.empty());
            EXPECT_EQ(UIScreenController::popupQueue.front(), c.popup);
        }
    }
    NewerGuideLogHelper::FirstRunGame = false;
    AnalyticsHooks::current().simpleStr = saved;
    // The premium shop's red dot goes with its click.
    EXPECT_FALSE(screen->advanceRedHelper->IsShown());
}

TEST_F(GameOverTest, EachPopupClosedOverTheShownScreenMayBringTheInterstitial) {
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);  // the interstitials' rule asks for it
    testkit::AdReports ads;
    run(100, 0);
    const int atShow = ads.Count(Corvala::imageAd_03);
    EventDispatcher::GameWorld().DispatchEvent("CLOSE_POPUP");
    EventDispatcher::GameWorld().DispatchEvent("CLOSE_POPUP");
    EXPECT_EQ(ads.Count(Corvala::imageAd_03), atShow + 2);
    screen->Hide();
    EventDispatcher::GameWorld().DispatchEvent("CLOSE_POPUP");
    EXPECT_EQ(ads.Count(Corvala::imageAd_03), atShow + 2);
}

// The sticker is drawn again whenever the coins change while the screen shows.
TEST_F(GameOverTest, TheSaleStickerFollowsTheDoubleCoinsSaleButNotTheBiggerJackpot) {
    const std::string discounted(InAppData::inAppDoubleCoinsDiscount);
    InAppData::inAppData[discounted].validInApp = true;
    const struct {
        const char* name;
        bool sale;
        bool biggerJackpot;
        bool shown;
    } cases[] = {{"no sale", false, false, false},
                 {"on sale", true, false, true},
                 {"on sale during the bigger jackpot", true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineSettings::SetForTests({});
        TGEventsManagerController::instance().StartEventTimer();
        ShopDiscountManager::ResetForTests();
        run(100, 0);
        EXPECT_FALSE(screen->discountSticker->isActiveSelf());
        if (c.sale) {
            testkit::MergeSettings({{"double_coin_discount", "-50"}});
            ShopDiscountManager::SetActivity(7, INT32_MAX, {{"in_app_tier_test", 10}});
        }
        if (c.biggerJackpot) testkit::ScheduleEvent(TGEventType::BiggerJackpot);
        PlayerInfo::Instance().amountOfCoins(PlayerInfo::Instance().amountOfCoins() + 1);
        EXPECT_EQ(screen->discountSticker->isActiveSelf(), c.shown);
        screen->Hide();
    }
    OnlineSettings::SetForTests({});
    TGEventsManagerController::instance().StartEventTimer();
    ShopDiscountManager::ResetForTests();
    InAppData::inAppData[discounted].validInApp = false;
}

TEST_F(GameOverTest, ARankRiseIsAnnouncedOnlyOverTheGameOverScreen) {
    ChallengeManager& challenge = ChallengeManager::Instance();
    challenge.ActivityState = ChallengeManager::CHALLENGE_ACTIVITY_STATE::ChanllengeActivity;
    const struct {
        int rise;
        const char* top;
        bool announced;
    } cases[] = {{0, "GameoverUI", false}, {1, "GameoverUI", true}, {1, "FrontUI", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rise) + " over " + c.top);
        UIScreenController::ResetForTests();
        UIScreenController::PushScreen(c.top);
        challenge.challengeLeaderboard().CurrentRise(c.rise);
        screen->ReloadChallengeRank();
        const auto& queue = UIScreenController::popupQueue;
        EXPECT_EQ(std::find(queue.begin(), queue.end(), "RankRaisePopup") != queue.end(), c.announced);
    }
}

TEST_F(GameOverTest, TheUpgradeShopShowsTheRunsCoinsAtTheirEnd) {
    run(100, 50);
    ASSERT_TRUE(screen->countingUpCoins());
    // the shop opened over game over: the game-over screen is the top of the stack as the shop shows
    if (UIScreenController::GetTopScreenName() != "GameoverUI") UIScreenController::PushScreen("GameoverUI");
    ASSERT_TRUE(screen->countingUpCoins());
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/UpgradesUI_shop");
    ASSERT_NE(tpl, nullptr);
    auto* shop = engine.world().clone(*tpl).get<UpgradeScreen>();
    ASSERT_NE(shop, nullptr);
    shop->Show();
    EXPECT_FALSE(screen->countingUpCoins());
    EXPECT_EQ(screen->collectedCoinLabel->text, "50");
    EXPECT_EQ(screen->scoreLabel->text, std::to_string(total(100, 50)));
}

// Over one second the label grows by the expander x 34 units a second and fades from 0.1 to nothing.
TEST_F(GameOverTest, ALabelSplashGrowsAndFadesOutInASecond) {
    ui::Label& label = *screen->scoreLabel;
    label.node().activate(false);
    label.node().xform().setLocalScale({1, 1, 1});
    screen->startRoutine(screen->SplashLabelEffect(label, 0.5f));
    EXPECT_TRUE(label.node().isActiveSelf());
    for (int i = 0; i < 70; ++i) engine.runFrame(1.0 / 60);
    EXPECT_NEAR(label.alpha(), 0.0f, 0.01f);
    EXPECT_NEAR(label.node().xform().localScale().x, 1.0f + 17.0f, 0.4f);
    EXPECT_FLOAT_EQ(label.node().xform().localScale().z, 1.0f);
}

// Leaving the screen in the middle of a count-up silences its ticks; the next run's count-up ticks
// again.
TEST_F(GameOverTest, TheCountUpTicksAgainAfterTheScreenWasLeftMidCount) {
    ScoreCounterSoundPlayer& sound = *screen->node().get<ScoreCounterSoundPlayer>();
    run(100, 80);
    for (int i = 0; i < 90; ++i) engine.runFrame(1.0 / 60);  // past the 1.2 s wait, into the count-up
    ASSERT_TRUE(screen->countingUpCoins());
    ASSERT_TRUE(sound.ticking());
    screen->Hide();
    screen->node().activate(true);
    run(200, 80);
    for (int i = 0; i < 90; ++i) engine.runFrame(1.0 / 60);
    ASSERT_TRUE(screen->countingUpCoins());
    const int before = sound.ticks();
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    EXPECT_GT(sound.ticks(), before);
}

// A change of the social login while the screen is up is written to the error log and reopens the
// challenge page.
TEST_F(GameOverTest, ASocialLoginChangeIsLoggedAsAnErrorAndReopensTheChallengePage) {
    testkit::LogCapture logs;
    run(100, 0);
    screen->TopRunTabTapped();
    SocialManager::facebookChangedLoggedIn().invoke();
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "FacebookChangedLoggedIn"));
    EXPECT_TRUE(screen->ChallengeContent->isActiveSelf());
}

// The missions panel stays hidden on the screen; whoever fills it gets three numbered lines, the set's
// progress and the next multiplier as the goal, and the power-ups still missing for one of each.
TEST_F(GameOverTest, TheMissionsPanelFillsWhenAsked) {
    EXPECT_FALSE(screen->missions->isActiveSelf());
    screen->_UpdateMissions();
    const ui::Label* labels[] = {screen->MissionLabel1, screen->MissionLabel2, screen->MissionLabel3};
    const ui::Label* numbers[] = {screen->MissionNumber1, screen->MissionNumber2, screen->MissionNumber3};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(labels[i], nullptr);
        EXPECT_FALSE(labels[i]->text.empty());
        EXPECT_EQ(numbers[i]->text, std::to_string(i + 1));
    }
    EXPECT_FLOAT_EQ(screen->missionProgressSlider->fillAmount, 0.0f);
    EXPECT_EQ(screen->missionGoalLabel->text,
              MissionLines::GoalText(PlayerInfo::Instance().Powerups().rawMultiplier()));
    GameStats::Instance()->set_jetpackPickups(1);
    GameStats::Instance()->set_coinMagnetsPickups(2);
    EXPECT_EQ(GameOverScreen::oneOfEach(), 2);
}
