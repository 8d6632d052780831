/*
 * Surrounds a front-screen test with known state and builds the menus inside it. FrontTest clears
 * the preferences and the process-wide managers before and after the test and owns the loopback
 * server; Menus, made in the test body, points the game at that server, builds the scene and runs
 * frames on request. The order matters: profile and settings first, then Menus, then openFront, so
 * that the screen is built and shown with them in place. Menus is a local, so it is gone before
 * the fixture resets the managers again.
 */
#pragma once
// The shipped front screen in a test: a profile of its own, the real content, a screen controller
// with its anchors, and the game server played by a loopback stub (every request the screen makes,
// "/game/systime" included, goes there).
#include <chrono>
#include <string>
#include <thread>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectionRunHooks.h"
#include "events/festival/HolidayShareManager.h"
#include "events/festival/LimitedOfferManagers.h"
#include "events/festival/ScoreActivityManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/holiday/FrontUIActCenterManager.h"
#include "events/holiday/HolidayMissionManager.h"
#include "events/holiday/RedPacketManager.h"
#include "events/holiday/SurveyManager.h"
#include "events/lottery/TreasureMgr.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/AwardsManager.h"
#include "online/account/LoginPopups.h"
#include "online/account/NoticeManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/account/mail/MailManager.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "shop/ads/RewardForVideoButtonHelper.h"
#include "shop/ads/VelmorAdManager.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/GiftManager.h"
#include "shop/store/DiscountButton.h"
#include "shop/store/PopupManager.h"
#include "shop/store/ShopDiscountManager.h"
#include "shop/store/StoreDataManager.h"
#include "shop/store/SuperGiftButton.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/store/ThanksGiftButton.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "shop/vip/VIPManager.h"
#include "testkit/GiftPackages.h"
#include "testkit/HolidaySample.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/ScheduledEvent.h"
#include "testkit/VideoAds.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace fronttest {

// One text notice in an open window, as a notice download leaves it (the front screen pops it up with a
// SIM card reported).
inline void seedNotice() {
    // The window from 2000 to 9999 keeps the notice current whatever the clock says. The callback
    // gets a pointer to the parsed reply, which lives until this function returns.
    const auto reply = MyJsonData::Parse(
        R"({"code":0,"data":{"news":[{"TypeId":"1","Type":1,"Title":"t","Msg":"m"}],)"
        R"("StartDate":"2000-01-01","EndDate":"9999-12-30","frequency":1,"frequency_num":1}})");
    NoticeManager::Instance().OnRequestNoticeCallback(0, 0, &*reply);
}

// Resets what the front screen reads from outside the profile.
inline void resetNeighbours() {
    // What is reset here lives in statics and singletons, so it would carry over from one test to
    // the next. A new manager or flag that the front screen reads needs its own line here, or
    // tests begin to depend on the order they run in.
    OnlineSettings::ResetForTests();
    Corvala::ResetForTests();
    Globals::hasSIM = false;
    RealPVPManager::Instance().ResetForTests();
    LeagueMatchMgr::Instance().ResetForTests();
    CollectGoldBoxManager::Instance().ServerTime = 0;
    CollectGoldBoxManager::Instance().OnRequestTimeFinished.clear();
    NoticeManager::ResetForTests();
    GiftManager::ResetForTests();
    CustomizationDataManager::ResetForTests();
    eng::Prefs::deleteKey(CustomizationDataManager::LAST_GIFT_ID_KEY);
    testkit::NoVideos();
    LimitedCharacterPopupManager::ResetForTests();
    LimitedBoardPopupManager::ResetForTests();
    ServerTimeManager::pinnedForTests.reset();
    FrontScreen::stopPopupOnce = false;
    FrontScreen::m_expireTime = -1;
    FrontScreen::curPopData_.reset();
    PlayerInfo::firstPlay = true;
    AwardsManager::ResetForTests();
    ChallengeManager::Instance().ResetForTests();
    PopupManager::ResetForTests();
    WelfareNetworkMgr::ResetForTests();
    WelfarePopup::NeedShowType.reset();
    CharactersAdManager::ResetForTests();
    Characters::listCurrentVersionReturnCharacters().clear();
    VIPManager::ResetForTests();
    CharactersAdPopup::isFromCharactersAdPopupToCelebration = false;
    MailManager::Instance().HasNewMailTips(false);
    FrontScreen::shouldShowLucky_ = false;
    FrontScreen::showNewBee_Robot_ = false;
    FrontScreen::isChallengeTipShowing = false;
    testkit::ClearEvent();
    HolidayMissionManager::Instance().ResetForTests();
    HolidayMissionManager::Instance().HasGuideStart = false;
    HolidayShareManager::Instance().ResetForTests();
    ScoreActivityManager::Instance().ResetForTests();
    FrontUIActCenterManager::instance().cnList.clear();
    MonthCardManager::ResetForTests();
    SurveyManager::needToShowSurveyBtn = false;
    ThanksGiftButton::_show_packs = 0;
    ShopDiscountManager::ResetForTests();
    StoreDataManager::cData.clear();
    TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore(false);
    RedPacketManager::instance().ResetForTests();
    SpecificActivity::listActivitySystem.clear();
    ActivityData::ActivityPrize.fill({});
    testkit::ClearDetachedNavigation();
    TreasureMgr::Instance().isProbAddd = false;
    DataMigrateManager::Instance().NeedToNotifyDiffPlayer = false;
    ResumeBackupPopup::textType = 0;
}

// One world with the menus; built after the test has set the profile and the settings.
struct Menus {
    // The order counts: the server address comes before anything can send a request, the types are
    // registered and the content root is set before the scene is made, and the screen controller
    // is cleared of an earlier world before MakeMenuScene supplies the new one.
    explicit Menus(const testkit::HttpStub& stub) {
        Globals::BaseUrlOverride = stub.url();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        controller = &testkit::MakeMenuScene(engine);
    }
    // Runs before the engine member is destroyed, so the static screen controller is reset while
    // the nodes of this world still exist. Afterwards the server address no longer names this
    // test's stub.
    ~Menus() {
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
        Globals::BaseUrlOverride = testkit::kNoGameServer;
    }
    // Pushes the screen and runs one frame; front_ is expected to be set by then. The reference
    // returned holds for no longer than this Menus.
    FrontScreen& openFront() {
        UIScreenController::PushScreen("FrontUI");
        engine.runFrame(1.0 / 60);
        return *FrontScreen::front_;
    }
    // Frames of real time until the condition holds (network replies arrive on their own threads).
    template <typename F>
    bool pumpUntil(F done, int ms = 5000) {
        // Each pass advances the game by 1 ms and sleeps 1 ms, so ms bounds the number of passes
        // and a full wait lasts at least that long in real time. On a timeout the result is false,
        // which callers have to check.
        for (int i = 0; i < ms; ++i) {
            engine.runFrame(0.001);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    // Gives null without a front screen, and shown then answers false instead of failing.
    eng::Node* find(const std::string& path) const {
        return FrontScreen::front_ ? FrontScreen::front_->node().findChild(path) : nullptr;
    }
    // Looks at the node's own flag, so a node under a hidden parent still counts as shown.
    bool shown(const std::string& path) const {
        eng::Node* n = find(path);
        return n && n->isActiveSelf();
    }

    eng::Engine engine;
    UIScreenController* controller = nullptr;
};

class FrontTest : public ProfileTest {
  protected:
    // The profile of ProfileTest is set up first and torn down last, so the resets in between run
    // with it in place.
    void SetUp() override {
        ProfileTest::SetUp();
        eng::Prefs::discard();
        resetNeighbours();
        stub.route("/game/systime",
                   testkit::HttpStub::Reply{200, R"({"code":0,"data":{"systime":1700000000}})"});
    }
    void TearDown() override {
        resetNeighbours();
        eng::Prefs::discard();
        ProfileTest::TearDown();
    }
    static void tutorialDone(bool done = true) {
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(done);
    }
    static void level(int sets) { PlayerInfo::Instance().Missions().missionCompletedSum(sets); }

    // Outlives the Menus of a test, whose game address points at it; several Menus in one test
    // share its recorded requests.
    testkit::HttpStub stub;
};

// A gift package of the type, named (its product id "pkg." and the name), with an icon; on sale or
// with a window that has ended.
inline CustomizationDataStruct namedPackage(int type, const std::string& name, bool canPop = true) {
    // A name of gift1 gives the product id pkg.gift1.
    CustomizationDataStruct d = testkit::giftPackage("pkg." + name, type, canPop);
    d.name = name;
    d.showIcon = 1;
    return d;
}

}  // namespace fronttest
