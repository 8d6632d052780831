// The prop race's home screens on their shipped layouts: the hub's buttons by switches, progress and
// season; the rank list's first row by the own place; the season award granted once however often its
// popup shows and across a restart; the rank frame, stars and rank detail widget; the season popup's
// pages and the rank-list reward brackets. The PVP web API is a loopback stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/net/Reach.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Layers.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/TimeUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/core/RealPvpRaceWidgets.h"
#include "pvp/home/PvpSelection.h"
#include "pvp/home/RankWidgets.h"
#include "pvp/home/RealPVPSinglePropPopup.h"
#include "pvp/home/RealPvpRankListControl.h"
#include "pvp/home/RealPvpRankListPopup.h"
#include "pvp/home/RealPvpSeasonPopups.h"
#include "pvp/league/LeagueMatchMainUI.h"
#include "pvp/league/LeagueMatchReward.h"
#include "pvp/league/LeagueMatchUI.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/realtime/RealPvpRankItem.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "shop/ads/AdManager.h"
#include "shop/ads/AdsOriginal.h"
#include "shop/vip/VIPManager.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/SimulatedActivity.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/slidein/UISlideIn.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

using testkit::HttpStub;
using Json = PvpReply::Json;

// Seconds since the Unix epoch, ten whole days past a base. Season windows and league stages are
// written as offsets from this value, so their relation to "now" stays the same whatever day the
// tests run.
constexpr std::int64_t kHomeNow = 1767225600 + 10 * 86400;  // 2026-01-11

// The settings with the server time of now, by which the season's window is judged.
void HomeSettings(std::map<std::string, std::string> values) {
    // The map is taken by value, so the time goes into this call's own copy; a share_systime
    // passed by the caller would be overwritten.
    values["share_systime"] =
        ProfileClock::GeneralDateTime(Tovrik::Common::TimeUtility::FromUnixTime(kHomeNow));
    OnlineSettings::SetForTests(values);
}

// Puts the season's bounds straight into the data control, in Unix seconds, without going through
// the stub. Callers pass one day either side of kHomeNow for an open season, and two to nine days
// ahead for a season that has not begun.
void SeasonWindow(std::int64_t start, std::int64_t end) {
    RealPVPManager::Instance().DataControl().SetPvpInfo(Json{{"starttime", start}, {"endtime", end}});
}

// Three big ranks, the player on the second, gold star 2 of 5.
Json Ranks() {
    Json ranks = Json::array();
    const char* names[] = {"青铜", "白银", "黄金"};
    // Rank 2 differs from its neighbours by having five stars instead of three, which the star
    // widget's test relies on. integralMax becomes the second number of the "40/100" score line.
    // The settle reward is written as item, type and amount parted by '#', for example
    // COIN#Currencys#200 for rank 2.
    for (int rank = 1; rank <= 3; ++rank)
        ranks.push_back({{"rank", rank},
                         {"smallRank", 3},
                         {"rankName", names[rank - 1]},
                         {"stars", rank == 2 ? 5 : 3},
                         {"integralMax", 100},
                         {"settleReward", "COIN#Currencys#" + std::to_string(100 * rank)}});
    return ranks;
}

// Brings up a menu scene with the singletons emptied and the game's web address pointed at the
// stub, and undoes this when it ends, because the singletons and static settings outlive the
// scene. A test declares its stub first: locals are destroyed in reverse order, so the stub is
// still there while the scene goes down.
struct HomeScene {
    explicit HomeScene(HttpStub& stub) {
        // The stored preferences are dropped before the profile is reset, so that nothing kept by
        // an earlier test can be read back into the new profile.
        eng::Prefs::discard();
        PlayerInfo::Reset();
        RealPVPManager::Instance().ResetForTests();
        RealPVPNetworkManager::Instance().ResetForTests();
        Globals::BaseUrlOverride = stub.url();
        // The rank list tests give one entry this same id, which is how the own entry is told from
        // the others.
        PlayerInfo::Instance().corvalaUserId("me");
        eng::Application::resetForTests();
        eng::Application::setPlaying(true);
        Layers::RegisterEngineLayers();
        // Types are registered before the first screen is made, because the shipped layouts name
        // the types of their components.
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        controller = &testkit::MakeMenuScene(engine);
        // The error banner, to read what a screen reported.
        error = &engine.world().create("Error", &controller->node()).add<UISlideInErrorMessage>();
        error->messageLabel = &engine.world().create("Message", &error->node()).add<ui::Label>();
        controller->errorSlideIn = error;
        engine.runFrame();
        engine.runFrame();
    }
    // The text of the error banner when it shows, else empty.
    std::string errorShown() const { return error->node().isActiveSelf() ? error->messageLabel->text : ""; }
    // The screens go first. This body runs before the members are destroyed, so the engine that
    // holds their nodes is still alive here. Reach goes back to loopback only because one test
    // cuts the network altogether.
    ~HomeScene() {
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
        eng::Application::resetForTests();
        net::ReachPolicy::set(net::Reach::LoopbackOnly);
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Instance().corvalaUserId("");
        RealPVPManager::Instance().ResetForTests();
        RealPVPNetworkManager::Instance().ResetForTests();
        OnlineSettings::SetForTests({});
        PlayerInfo::Reset();
    }
    // Each frame advances the engine by a fixed thirtieth of a second, however quickly it runs: 40
    // frames are about 1.33 seconds of engine time but need not take that long on the wall clock.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 30);
    }
    // Runs frames until done() holds, or gives up and returns false after the given seconds of
    // wall time. The condition is tested first, so one that already holds runs no frame. The short
    // sleep leaves time to the stub's handler threads. Engine time runs faster than wall time
    // here: a wait of 0.5 seconds can run up to about 250 frames, more than 8 seconds for the
    // engine.
    template <typename F>
    bool pumpUntil(F done, double seconds = 5) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine.runFrame(1.0 / 30);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Pushes the screen or popup, gives it two frames, and takes it back out of the controller's
    // cache by the same name. T must be a component on that screen's own node, not on a child. The
    // checks are EXPECT because ASSERT returns without a value and so cannot be used in a function
    // that has a result.
    template <typename T>
    T& open(const std::string& name, bool popup = false) {
        if (popup)
            UIScreenController::PushPopup(name);
        else
            UIScreenController::PushScreen(name);
        frames(2);
        UIScreen* s = UIScreenController::GetScreenFromCache(name);
        EXPECT_NE(s, nullptr) << name;
        T* t = s ? s->node().template get<T>() : nullptr;
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }

    // Members are built in this order and destroyed in reverse. The data path is therefore set
    // before the engine starts and lasts until the engine is gone, and both exist before the
    // constructor's body touches the stored preferences.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    UIScreenController* controller = nullptr;
    UISlideInErrorMessage* error = nullptr;
};

// ---- the hub -------------------------------------------------------------------------------------

TEST(PvpSelectionRules, ButtonsFollowSwitchesProgressAndSeason) {
    HttpStub stub;
    HomeScene scene(stub);
    // After the label come six inputs: the two switches, runs played, missions completed, whether
    // the season is open, and the advert's text. The last three values are the buttons expected.
    // In these rows "more" shows as soon as one of the race, the friend match or the advert does
    // not, and stays hidden when all three are there.
    struct Row {
        const char* what;
        bool realOn, friendOn;
        int games, missions;
        bool seasonOpen;
        const char* advert;
        bool real, friendMatch, more;
    } rows[] = {
        {"one run played", true, true, 1, 0, true, "ad", true, true, false},
        {"a mission set under way", true, true, 0, 1, true, "ad", true, true, false},
        {"outside the season: no race", true, true, 1, 0, false, "ad", false, true, true},
        {"the race switch off closes both", false, true, 1, 0, true, "ad", false, false, true},
        {"friend switch off", true, false, 1, 0, true, "ad", true, false, true},
        {"no advert: more shows", true, true, 1, 0, true, "", true, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        HomeSettings({{"IsRealPvpOn", r.realOn ? "true" : "false"},
                      {"isRealPVPRoomEnable", "true"},
                      {"isRealPVPFriendMatchEnable", r.friendOn ? "true" : "false"}});
        // Both counts are set for each row, zeros too, because the profile is shared by the whole
        // loop. Without that the second row would still have the first row's run, and could not
        // show that a mission alone is enough.
        PlayerInfo::Instance().playGames(r.games);
        PlayerInfo::Instance().Missions().missionCompletedSum(r.missions);
        if (r.seasonOpen)
            SeasonWindow(kHomeNow - 86400, kHomeNow + 86400);
        else
            SeasonWindow(kHomeNow + 2 * 86400, kHomeNow + 9 * 86400);
        // The rules take the advert's text as an argument, so they are checked here with no screen
        // opened.
        const PvpSelection::Buttons b = PvpSelection::ButtonRules(r.advert);
        EXPECT_EQ(b.realPvp, r.real);
        EXPECT_EQ(b.friendMatch, r.friendMatch);
        EXPECT_EQ(b.more, r.more);
        EXPECT_EQ(b.advert, *r.advert != '\0');
    }
}

// The hub's advert is the PVP placement's native advert, shown (and reported shown) only while adverts
// are switched on; "more" takes its place when there is none.
TEST(PvpSelectionScreen, TheAdvertIsThePvpPlacementsWhileAdvertsAreOn) {
    HttpStub stub;
    HomeScene scene(stub);
    testkit::SimulatedPhone phone;
    native::Simulator& sdk = testkit::AttachSimulatedActivity();
    for (const char* method : {"ShowNativeAds", "ClickNativeads", "CloseNativeads"})
        sdk.returns(method, native::Null{});
    // The answer is one line of fields parted by bars. The second field, "Race gear", is expected
    // as the advert's text, and the fourth, "Maker", as the producer on the card.
    sdk.returns("GetNativeads", std::string("0|Race gear|p.png|Maker|i.png"));
    PlayerInfo::Instance().playGames(3);
    SeasonWindow(kHomeNow - 86400, kHomeNow + 86400);
    // The round with adverts comes first on purpose: the second then also proves that an advert
    // shown before is hidden again and that "more" returns.
    for (const bool adverts : {true, false}) {
        SCOPED_TRACE(adverts ? "adverts on" : "adverts off");
        HomeSettings({{"IsRealPvpOn", "true"},
                      {"isRealPVPRoomEnable", "true"},
                      {"isRealPVPFriendMatchEnable", "true"},
                      {"AdSwitchOn", adverts ? "true" : "false"}});
        // The simulator's lists of calls grow over both rounds, so each round compares with the
        // counts it found at its start.
        const std::size_t askedBefore = sdk.callsOf("GetNativeads").size();
        const std::size_t shownBefore = sdk.callsOf("ShowNativeAds").size();
        // Going to the front screen first means the hub is left before it is opened, so the second
        // round gets a new showing instead of a push of the screen already on top.
        UIScreenController::PushScreen("FrontUI");
        scene.frames(2);
        PvpSelection& hub = scene.open<PvpSelection>("PvpSelection");
        EXPECT_EQ(hub._nativeAd->isActiveSelf(), adverts);
        EXPECT_EQ(hub._btnMore->isActiveSelf(), !adverts);
        const auto asked = sdk.callsOf("GetNativeads");
        const auto shown = sdk.callsOf("ShowNativeAds");
        if (adverts) {
            // The advert may be asked for more than once during a showing, so only growth is
            // required here. The report that it was shown must go out exactly once, hence the
            // strict count further down.
            ASSERT_GT(asked.size(), askedBefore);
            EXPECT_EQ(std::get<std::string>(asked.back().args.at(0)), AdManager::Instance().pvpNativeAd());
            EXPECT_EQ(hub._nativeAdText->text, "Race gear");
            ASSERT_EQ(shown.size(), shownBefore + 1);
            EXPECT_EQ(std::get<std::string>(shown.back().args.at(0)), AdManager::Instance().pvpNativeAd());
            // The card shows the producer too, and a tap on it is reported for the placement.
            ASSERT_NE(hub._nativeAdCard, nullptr);
            ASSERT_NE(hub._nativeAdCard->_producer, nullptr);
            EXPECT_EQ(hub._nativeAdCard->_producer->text, "Maker");
            EXPECT_NE(hub._nativeAdCard->_appIcon, nullptr);
            EXPECT_NE(hub._nativeAdCard->_producerBackground, nullptr);
            ui::Button* tap = hub._nativeAd->get<ui::Button>();
            ASSERT_NE(tap, nullptr);
            tap->onClick();
            const auto clicks = sdk.callsOf("ClickNativeads");
            ASSERT_FALSE(clicks.empty());
            EXPECT_EQ(std::get<std::string>(clicks.back().args.at(0)), AdManager::Instance().pvpNativeAd());
        } else {
            EXPECT_EQ(asked.size(), askedBefore) << "the platform is not asked while adverts are off";
            EXPECT_EQ(shown.size(), shownBefore);
        }
    }
}

// The grid lays its cards out from its origin: whichever cards show, they stand centred on the screen.
TEST(PvpSelectionScreen, TheCardsShownStandCentred) {
    // No advert is set up here, so "more" is part of each count: race, friend match and "more"
    // make 3, and a closed season takes the race away and leaves 2. The race switch closes the
    // friend match as well, which leaves 1.
    struct Row {
        const char* what;
        const char* raceOn;
        bool seasonOpen;
        int cards;
    } rows[] = {{"the race, the friend match and more", "true", true, 3},
                {"outside the season: the friend match and more", "true", false, 2},
                {"the race switch off: more alone", "false", true, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row gets its own stub and scene, so the hub is laid out anew and no card position
        // is left over from the row before.
        HttpStub stub;
        HomeScene scene(stub);
        if (r.seasonOpen)
            SeasonWindow(kHomeNow - 86400, kHomeNow + 86400);
        else
            SeasonWindow(kHomeNow + 2 * 86400, kHomeNow + 9 * 86400);
        HomeSettings({{"IsRealPvpOn", r.raceOn},
                      {"isRealPVPRoomEnable", "true"},
                      {"isRealPVPFriendMatchEnable", "true"}});
        PlayerInfo::Instance().playGames(1);
        UIScreenController::PushScreen("FrontUI");
        scene.frames(2);
        PvpSelection& hub = scene.open<PvpSelection>("PvpSelection");
        ASSERT_NE(hub._uiGrid, nullptr);
        // The two bounds start the wrong way round, so the first visible card sets both. With a
        // single card they are equal, and that card has to stand at zero itself.
        float left = 1e9f, right = -1e9f;
        int shown = 0;
        for (const auto& card : hub._uiGrid->node().children()) {
            if (!card->isActiveSelf()) continue;
            ++shown;
            // Measured from the grid's parent and not from the grid, so that a shift of the grid
            // itself counts. Cards at -200, 0 and 200 give a sum of 0; the same cards moved right
            // by 100 would give 200 and fail.
            const float x = card->xform().position().x - hub._uiGrid->node().parent()->xform().position().x;
            left = std::min(left, x), right = std::max(right, x);
        }
        EXPECT_EQ(shown, r.cards);
        EXPECT_NEAR(left + right, 0.0f, 0.5f) << "from " << left << " to " << right;
    }
}

// A failed season request leaves the race button waiting: further presses send nothing until the
// screen is shown again.
TEST(PvpSelectionScreen, TheDuelNeverShowsAndAFailedSeasonRequestHoldsTheButtonUntilShownAgain) {
    std::atomic<int> served{0};  // before the stub: it outlives the stub's handler threads
    HttpStub stub;
    stub.route("/photon/getPvpInfo", [&](const HttpStub::Request&) {
        ++served;
        return HttpStub::Reply{500, "down"};
    });
    HomeScene scene(stub);
    // The duel's own switch is on here, so its button staying hidden is not a result of the
    // settings.
    HomeSettings({{"IsRealPvpOn", "true"}, {"IsPvpOn", "true"}});
    PlayerInfo::Instance().playGames(3);
    SeasonWindow(kHomeNow - 86400, kHomeNow + 86400);
    PvpSelection& hub = scene.open<PvpSelection>("PvpSelection");
    EXPECT_FALSE(hub._btnPVP->isActiveSelf()) << "the duel's button never shows here";
    EXPECT_TRUE(hub._btnRealPVP->isActiveSelf());

    hub.GoToRealPVP();
    hub.GoToRealPVP();  // a second press while the first waits sends nothing
    // The condition never holds, so this runs frames for the full half second. Its false result is
    // expected and ignored.
    const auto settle = [&scene] { scene.pumpUntil([] { return false; }, 0.5); };  // the reply is heard
    // The counter rises in the stub's handler, before the game has read the reply. So the test
    // first waits for the count and then lets the reply arrive before it looks at the button's
    // state.
    ASSERT_TRUE(scene.pumpUntil([&] { return served >= 1; }));
    settle();
    EXPECT_TRUE(hub.waiting()) << "the failure leaves the button waiting";
    hub.GoToRealPVP();
    settle();
    EXPECT_EQ(served, 1) << "a press after the failure asks nothing";
    // Show is what ends the waiting state, so this press is the second request the stub gets,
    // after three presses that together sent only one.
    hub.Show();
    hub.GoToRealPVP();
    ASSERT_TRUE(scene.pumpUntil([&] { return served == 2; })) << "shown again, the button asks again";
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "PvpSelection");

    // No network: the restore slide-in and nothing else.
    net::ReachPolicy::set(net::Reach::Nowhere);
    // Lets the second failed reply arrive before the hub is shown again. From here on the count
    // must stay at 2, which proves that the press without a network sends nothing.
    settle();
    hub.Show();
    hub.GoToRealPVP();
    EXPECT_EQ(scene.errorShown(), Strings::Get(std::string_view("SLIDEIN_RESTORE_NETWORK_PROBLEM")));
    EXPECT_EQ(served, 2);
}

// The league's entry loads the configuration until it has come and opens the hub on the running stage.
TEST(LeagueHubEntry, TheLeagueEntryLoadsTheLeagueAndOpensItsHub) {
    // Held in an optional so that the language can change in mid-test: emplace ends the Chinese
    // texts before it sets up the English ones, and reset ends the last set before the test
    // returns.
    std::optional<ShippedStringsIn> texts;
    texts.emplace("chinese");
    HttpStub stub;
    // The first stage began an hour before the pinned time and lasts 7200 seconds, so it is
    // running with an hour left.
    const int64_t begin = kHomeNow - 3600;
    // Three stages: the first has times and a free count, the second only prizes, the third
    // nothing. The prize tiers cover the edge cases: "0-0" has an award but no real place, "1-1"
    // has a place but no awards, and "2-3" has two awards. The value 12 under key "1" of the
    // detail is the score expected on the first panel.
    stub.route(
        "/photon/getMatchConfig",
        HttpStub::Reply{
            200,
            R"({"code":0,"data":{"matchConfig":{"id":3,"rankConfig":[{"beginTime":)" + std::to_string(begin) +
                R"(,"endTime":)" + std::to_string(begin + 7200) +
                R"(,"freeTime":3},{"matchAward":[{"range":"0-0","awards":[{"type":"Currencys","award":"coin",)"
                R"("num":9}]},{"range":"1-1"},{"range":"2-3","awards":[{"type":"Currencys",)"
                R"("award":"key","num":2},{"type":"Currencys","award":"coin","num":500}]}]},)"
                R"({}],"userInfo":{"states":0,"detail":{"1":12}}}}})"});
    HomeScene scene(stub);
    // The clock is pinned to the moment the stage times were built around. The pin is static, so
    // it has to be released at the end, like the SIM flag and the league manager's state.
    ServerTimeManager::pinnedForTests = kHomeNow;
    LeagueMatchMgr::Instance().ResetForTests();
    HomeSettings({{"LeagueMatch", "true"}});
    Globals::hasSIM = true;
    scene.open<PvpSelection>("PvpSelection");
    LeagueMatchMgr::Instance().GoToLeagueMatchMainScreen();
    LeagueMatchMgr::Instance().GoToLeagueMatchMainScreen();
    ASSERT_TRUE(
        scene.pumpUntil([] { return UIScreenController::GetTopScreenName() == "RealPVPLeagueMatch"; }));
    // Each opening before the answer asked for itself; once there, the hub opens without asking.
    ASSERT_TRUE(scene.pumpUntil([&] { return !LeagueMatchMgr::Instance().configLoading(); }));
    EXPECT_EQ(stub.requestCount("/photon/getMatchConfig"), 2u);
    LeagueMatchMgr::Instance().GoToLeagueMatchMainScreen();
    EXPECT_EQ(stub.requestCount("/photon/getMatchConfig"), 2u);
    UIScreen* league = UIScreenController::GetScreenFromCache("RealPVPLeagueMatch");
    ASSERT_NE(league, nullptr);
    eng::Node* panel = league->node().findChild("Match/Panel0");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isActiveSelf()) << "the running preliminary";
    EXPECT_EQ(panel->findChild("Score")->get<ui::Label>()->text, "12");
    EXPECT_EQ(panel->findChild("Free")->get<ui::Label>()->text, "免费3次");
    EXPECT_FALSE(panel->findChild("Free")->isActiveSelf()) << "the free count and the price stay hidden";
    EXPECT_EQ(panel->findChild("State")->get<ui::Label>()->text, "正在进行:");
    // The second stage's prize list takes the tiers with a place, one row after another.
    auto* main = dynamic_cast<LeagueMatchMainUI*>(league);
    ASSERT_NE(main, nullptr);
    // Opened twice on purpose: the second fill has to reuse the rows, so the count stays at 2 and
    // does not become 4.
    main->OnClickRule_2();
    main->OnClickRule_2();
    ASSERT_NE(main->matchRule_2, nullptr);
    EXPECT_EQ(main->matchRule_2->rowsShown(), 2) << "the tier of place 0 is left out";
    eng::Node* rows = league->node().findChild("Prizes2/Rows");
    ASSERT_NE(rows, nullptr);
    // A list that followed the tiers by position would keep row 0's earlier content for the tier of
    // place 0 and drop the last tier, 2~3: rows take the named tiers in order instead.
    EXPECT_EQ(rows->child(0)->findChild("Title")->get<ui::Label>()->text, "第1名");
    EXPECT_NE(rows->child(1)->findChild("Title")->get<ui::Label>()->text.find("2~3"), std::string::npos);
    EXPECT_FLOAT_EQ(rows->child(1)->xform().localPosition().y, -35.0f) << "the rows stand 35 apart";
    // The prizes keep the order of the answer. The keys come first with a count of 2, hence "x2"
    // on Prize0, and the 500 coins take the second node.
    EXPECT_EQ(rows->child(1)->findChild("Prizes")->childCount(), 2);
    EXPECT_EQ(rows->child(1)->findChild("Prizes/Prize0/Num")->get<ui::Label>()->text, "x2");
    // With English chosen the running stage reads English.
    texts.emplace("english");
    auto* stages = league->node().findChild("Match")->get<LeagueMatchUI>();
    ASSERT_NE(stages, nullptr);
    // The panel's labels are written when a stage is shown, so the stage is shown again to have
    // them written in the new language. Index 0 is the running first stage.
    stages->ShowMatchType(0);
    EXPECT_EQ(panel->findChild("Free")->get<ui::Label>()->text, "3 free");
    EXPECT_EQ(panel->findChild("State")->get<ui::Label>()->text, "Now on:");
    texts.reset();
    Globals::hasSIM = false;
    ServerTimeManager::pinnedForTests.reset();
    LeagueMatchMgr::Instance().ResetForTests();
}

// The kind is counted in seats and its marker from zero, so two seats light marker 1 and
// OnButtonFight3 lights marker 2. The start values are checked before any press, as a press would
// hide a wrong default.
TEST(RealPVPEntryScreen, TheDefaultKindIsTwoSeatsAndTheChoiceStaysForTheNextShow) {
    HttpStub stub;
    HomeScene scene(stub);
    RealPVPEntryScreen& entry = scene.open<RealPVPEntryScreen>("RealPVPEntry");
    // Reads the choice from what the player sees: the marker whose colour is not white. It gives
    // -1 when all are white, which no check below accepts.
    auto chosen = [&] {
        int at = -1;
        for (std::size_t i = 0; i < entry.pvpModelSelSpriteObj.size(); ++i)
            if (entry.pvpModelSelSpriteObj[i]->color != eng::Color::white()) at = static_cast<int>(i);
        return at;
    };
    EXPECT_EQ(entry.roomType(), 2);
    EXPECT_EQ(chosen(), 1);
    entry.OnButtonFight3();
    EXPECT_EQ(chosen(), 2);
    UIScreenController::PushScreen("FrontUI");
    scene.frames(2);
    // The returned reference is not needed. The controller keeps the screen, so the one taken at
    // the start still refers to it, and the lambda reads the same markers.
    scene.open<RealPVPEntryScreen>("RealPVPEntry");
    EXPECT_EQ(chosen(), 2) << "the screen is kept: the last kind is still chosen";
}

// ---- the rank list -------------------------------------------------------------------------------

TEST(RealPvpRankListStart, TheFirstRowFollowsTheOwnPlace) {
    // Read from the rows, a place up to 7 starts at the top, and a later one at its own index: 8
    // gives 7 and 50 gives 49. The start stops seven entries before the end, so 98 of 100 gives
    // 100 - 7 = 93, and a place past the end, 12 of 10, gives 10 - 7 = 3. Zero, a negative place
    // and 101 of 101 start at the top.
    struct Row {
        int own, players, start;
    } rows[] = {{0, 101, 0},   {5, 100, 0},    {7, 100, 0},   {8, 100, 7}, {50, 100, 49},
                {98, 100, 93}, {100, 100, 93}, {101, 101, 0}, {12, 10, 3}, {-3, 100, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE("own place " + std::to_string(r.own));
        EXPECT_EQ(RealPvpRankList::StartIndex(r.own, r.players, 9, 40), r.start);
    }
}

// Makes places 1 to n in order, so the entry at index i has place i + 1 and the id "u" with that
// place: index 97 is place 98. Zero gives an empty list.
std::vector<RealPvpListPlayerConfig> Listed(int n) {
    std::vector<RealPvpListPlayerConfig> out;
    for (int i = 1; i <= n; ++i) {
        RealPvpListPlayerConfig e;
        e._userid = "u" + std::to_string(i);
        e._rank = i;
        e._nickName = "P" + std::to_string(i);
        // A score packs its parts into decimal places: the big rank times 100000000, the small
        // rank times 10000000, the stars times 10000, then the points. This one is big rank 2,
        // small rank 1, three stars and no points.
        e._score = 200000000 + 10000000 + 30000;
        out.push_back(e);
    }
    return out;
}

TEST(RealPvpRankListRows, TheListShowsFromTheOwnPlaceAndPagesAtItsEnd) {
    HttpStub stub;
    HomeScene scene(stub);
    RealPvpRankControl& ranks = RealPVPManager::Instance().RankControl();
    std::vector<RealPvpListPlayerConfig> list = Listed(100);
    // A copy of place 98 that differs only by its id. It is written back into the list too, so
    // that the own entry and the listed one agree on place and score.
    RealPvpListPlayerConfig me = list[97];
    me._userid = "me";
    list[97] = me;
    ranks.SetRankInfo_All(me, list);
    RealPVPManager::Instance().DataControl().PvpRankData(me._score);  // the cached list is fresh
    RealPvpRankListPopup& popup = scene.open<RealPvpRankListPopup>("RealPvpRankListPopup", true);
    RealPvpRankList& rows = *popup._realPvpRankList;
    // Own place 98 of 100: places 94 to 100, the two other rows hidden.
    std::vector<std::string> shown;
    for (RealPvpRankItem* row : rows._rankItems)
        if (row->node().isActiveSelf()) shown.push_back(row->labelIndex->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"94", "95", "96", "97", "98", "99", "100"}));
    // The list starts at index 93, so row 0 shows place 94 and row 4 shows 94 + 4 = 98, the own
    // place.
    EXPECT_TRUE(rows._rankItems[4]->ownRow());

    // An unranked player: the own entry first, "未上榜", then places 1 to 8.
    RealPvpListPlayerConfig out;
    out._userid = "me";
    out.isSpecial = true;
    std::vector<RealPvpListPlayerConfig> withMe{out};
    for (const auto& e : Listed(100)) withMe.push_back(e);
    // Init takes the list back to its nine rows before each new fill. The row objects are used
    // again, so whatever the earlier fill hid or coloured has to be set anew by the next one.
    rows.Init();
    rows.InitData(out, withMe);
    EXPECT_EQ(rows._rankItems[0]->labelIndex->text,
              Strings::Get(std::string_view(RealPvpRankItem::kNotListed)));
    EXPECT_EQ(rows._rankItems[1]->labelIndex->text, "1");
    EXPECT_EQ(rows._rankItems[8]->labelIndex->text, "8");
    // Row 0 hid its badge for place 94; as the own row it offers the membership again.
    ASSERT_NE(rows._rankItems[0]->spriteVIP, nullptr);
    EXPECT_TRUE(rows._rankItems[0]->spriteVIP->node().isActiveSelf());
    EXPECT_EQ(rows._rankItems[0]->spriteVIP->spriteName, "cjhy_003_001");

    // A super VIP's name in the VIP red, where the badge may show.
    OnlineSettings::SetForTests({{"ShowSuperVIP", "true"}});
    // Index 0 is the own entry, so index 2 is the player in place 2, shown by row 2. The switch is
    // needed only during the fill, when the name's colour is written, so it can be cleared before
    // the check.
    withMe[2]._vip = 1;
    rows.Init();
    rows.InitData(out, withMe);
    OnlineSettings::SetForTests({});
    EXPECT_EQ(eng::Color32(rows._rankItems[2]->labelNickname->color), VIPManager::SUPERVIP_RED_COLOUR);

    // A drag that ends at the list's end adds at most ten rows, never past the last entry.
    const float view = rows._panel->clipRegion.w;
    rows._panel->node().xform().setLocalPosition({0, 9 * 44.0f - view + 20, 0});
    rows.onDragFinished();
    // Nine rows and the ten added make 19. Row 0 is the own entry without a place, so the last
    // row, at index 18, shows place 18.
    EXPECT_EQ(rows._rankItems.size(), 19u);
    EXPECT_EQ(rows._rankItems.back()->labelIndex->text, "18");
    rows.Init();
    EXPECT_EQ(rows._rankItems.size(), 9u) << "a new fill keeps nine rows again";
}

// The recycling list: nine rows that move from one end to the other as the list is dragged.
struct RecyclingList {
    // Builds the control by hand, with just the index label that places() reads. The nodes belong
    // to the world passed in, so the pointers kept here hold as long as the scene does. Each row
    // also gets the relay component through which the tests send drags, as a finger on that row
    // would.
    explicit RecyclingList(eng::World& world) {
        eng::Node& list = world.create("Control");
        control = &list.add<RealPvpRankListControl>();
        for (int i = 0; i < 9; ++i) {
            eng::Node& r = world.create("Row" + std::to_string(i), &list);
            auto& item = r.add<RealPvpRankItem>();
            item.labelIndex = &world.create("Index", &r).add<ui::Label>();
            relays.push_back(&r.add<InventoryItem>());
            control->rankItems.push_back(&item);
        }
    }
    // The places the rows show, top to bottom.
    std::vector<std::string> places() const {
        std::vector<std::string> out;
        for (RealPvpRankItem* row : control->rankItems)
            if (row->node().isActiveSelf()) out.push_back(row->labelIndex->text);
        return out;
    }
    float y() const { return control->node().xform().localPosition().y; }
    RealPvpRankListControl* control = nullptr;
    std::vector<InventoryItem*> relays;
};

// One list is taken through all the steps, so each step starts from the start index and drag
// remainder the last one left. Where that would disturb the numbers, the position or the remainder
// is set by hand first.
TEST(RealPvpRankListControl, RowsRecycleOnePerRowOfDragAndTheListSnapsInsideItsBounds) {
    HttpStub stub;
    HomeScene scene(stub);
    RecyclingList list(scene.engine.world());
    RealPvpRankListControl& c = *list.control;
    std::vector<RealPvpListPlayerConfig> players = Listed(100);
    players[49]._userid = "me";
    c.InitData(players[49], players);
    EXPECT_EQ(list.places(),
              (std::vector<std::string>{"50", "51", "52", "53", "54", "55", "56", "57", "58"}));
    EXPECT_FLOAT_EQ(list.y(), -44.0f) << "the first row stands a row above the origin";
    // The bounds are counted from the start index, 49. Towards the top there are 49 rows plus the
    // one the list is offset by, so -44 * 50 = -2200. Towards the end it is 44 * (100 + 2 - 49 -
    // 9) = 44 * 44 = 1936.
    EXPECT_FLOAT_EQ(c.minMoveY, -44.0f * 50);
    EXPECT_FLOAT_EQ(c.maxMoveY, 44.0f * (100 + 2 - 49 - 9));
    c.InitData(std::nullopt, Listed(3));
    EXPECT_EQ(c.rankPlayers().size(), 100u) << "filled once until cleared";

    // A drag of 100 up (through a row's relay) turns two rows over to the bottom; the rest waits.
    list.relays[3]->onDrag({0, 100});
    EXPECT_EQ(c.startIndex, 51);
    EXPECT_EQ(list.places().front(), "52");
    EXPECT_EQ(list.places().back(), "60");
    EXPECT_FLOAT_EQ(c.moveData, 12.0f);
    // The waiting 12 counts here: 12 - 60 = -48, which is one whole row back, so the start goes
    // from 51 to 50.
    list.relays[0]->onDrag({0, -60});
    EXPECT_EQ(c.startIndex, 50);
    EXPECT_EQ(list.places().front(), "51");

    // Let go past the far bound: the list snaps to it and takes drags again.
    c.node().xform().setLocalPosition({0, c.maxMoveY + 30, 0});
    list.relays[0]->onDragEnd();
    EXPECT_FLOAT_EQ(list.y(), c.maxMoveY);
    EXPECT_TRUE(c.canDrag);
    EXPECT_FALSE(c.gliding());

    // A flick inside the bounds glides on for half a second, drags refused meanwhile.
    c.node().xform().setLocalPosition({0, 0, 0});
    // Clears what the earlier drags left over, so that the next drag of 30 stays under one row of
    // 44 and turns none over.
    c.moveData = 0;
    list.relays[0]->onDrag({0, 30});
    list.relays[0]->onDragEnd();
    EXPECT_TRUE(c.gliding());
    const float before = list.y();
    list.relays[0]->onDrag({0, 500});
    EXPECT_FLOAT_EQ(list.y(), before) << "no drag while it glides";
    // About 1.33 seconds of engine time, well past the half-second glide, so the end state is
    // checked and not a point on the way.
    scene.frames(40);
    EXPECT_FALSE(c.gliding());
    EXPECT_TRUE(c.canDrag);
    EXPECT_GT(list.y(), before);

    // A short list starts at its top whatever the own place, and always snaps back to it.
    c.initData = false;
    c.InitData(std::nullopt, Listed(5));
    EXPECT_EQ(list.places(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // 200 would be four whole rows, but with five entries in nine rows there is none left to bring
    // in, so the start index has to stay at 0.
    list.relays[0]->onDrag({0, 200});
    EXPECT_EQ(c.startIndex, 0) << "nothing below the last entry";
    list.relays[0]->onDragEnd();
    EXPECT_FLOAT_EQ(list.y(), c.minMoveY);
}

// clerp treats its values as angles on a circle of 360. From -170 to 170 the short way is 20
// downwards through 180, so halfway is -180 and not 0. The result is not brought back into a
// range, as the last row's 180 shows. Values less than 180 apart are interpolated plainly: from 30
// to 0 at one half is 15.
TEST(RealPvpRankListControl, TheGlideInterpolatesTheShortWayRound) {
    struct Row {
        float start, end, value, want;
    } rows[] = {{30, 0, 0.5f, 15}, {-20, 0, 0.25f, -15}, {-170, 170, 0.5f, -180}, {170, -170, 0.5f, 180}};
    for (const Row& r : rows) EXPECT_FLOAT_EQ(RealPvpRankListControl::clerp(r.start, r.end, r.value), r.want);
}

// ---- the season award ----------------------------------------------------------------------------

TEST(RealPvpSeasonReward, TheAwardIsGrantedOnceOverTwoShowingsAndARestart) {
    HttpStub stub;
    // The award has two sources that have to be added up. The settle reward holds entries parted
    // by '-', here 300 coins and 2 keys, and the rank list award adds 50 coins. The profile must
    // therefore gain 350 coins and 2 keys. "rank" is the new score and "preRank" the one the
    // finished season ended on.
    Json user = {{"rank", 100000000},
                 {"preRank", 200000000 + 10000000},
                 {"settleReward", "COIN#Currencys#300-KEY#Currencys#2"},
                 {"seasonRank", 4},
                 {"rankAwards",
                  {{"rankAward", Json::array({{{"type", "Currencys"}, {"award", "COIN"}, {"num", "50"}}})}}}};
    stub.route("/photon/recieveSeasonAward",
               HttpStub::Reply{200, Json{{"code", 0}, {"data", {{"userInfo", user}}}}.dump()});
    HomeScene scene(stub);
    HomeSettings({{"RealPvpRank_Region", "false"}});
    RealPvpDataControl& d = RealPVPManager::Instance().DataControl();
    d.SetPvpRankConfigData(Ranks());
    // With the two season ids set and different, InPvpGame alone leads to the claim; the test
    // sends no request for it itself.
    d.ActivityID("S8");
    d.PreId("S7");
    // The amounts before the claim are kept, so that the checks are about the gain and not about
    // what a new profile starts with.
    const int coins = PlayerInfo::Instance().amountOfCoins();
    const int keys = PlayerInfo::Instance().amountOfKeys();
    RealPVPManager::Instance().InPvpGame();
    ASSERT_TRUE(scene.pumpUntil(
        [] { return UIScreenController::GetCurrentPopupName() == "RealPvpSeasonRewardPopup"; }));
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 350);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 2);

    auto* popup = UIScreenController::GetScreenFromCache("RealPvpSeasonRewardPopup")
                      ->node()
                      .get<RealPvpSeasonRewardPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->awardState(), 0);
    // Only the two entries of the settle reward are on this page. The 50 coins from the rank list
    // belong to the next one, though they have been granted already.
    EXPECT_EQ(popup->seasonItems().size(), 2u);
    // The popup names the rank of the finished season: 210000000 is big rank 2, small rank 1. The
    // new score, 100000000, would name another.
    EXPECT_EQ(popup->labelCurrentRank->text, d.RankName(2, 1));
    EXPECT_FLOAT_EQ(RealPvpSeasonRewardPopup::IconScale(*popup->seasonItems()[1]), 0.5f) << "keys";
    // A second showing shows again and grants nothing.
    popup->Show();
    scene.frames(2);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 350);
    // Each press turns one page: state 0 is the season award, state 1 the list reward, and the
    // press after that leaves the popup.
    popup->OnRealPvpReward();
    EXPECT_EQ(popup->awardState(), 1) << "then the list reward";
    popup->OnRealPvpReward();
    ASSERT_TRUE(scene.pumpUntil([] {
        return UIScreenController::GetCurrentPopupName() == "RealPvpSeasonAnnouncementPopup";
    })) << "the regional page is skipped with its switch off";
    EXPECT_FALSE(RealPvpSeasonRewardPopup::isOpen);

    // A restart, and the same claim answered again: nothing more.
    eng::Prefs::reload();
    RealPVPNetworkManager::Instance().GetRecieveSeasonAward();
    ASSERT_TRUE(scene.pumpUntil([&] { return stub.requestCount("/photon/recieveSeasonAward") == 2; }));
    scene.frames(10);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 350);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 2);
}

// The rows fit a name of one leading character, the number, and two trailing characters, counted
// in characters and not in bytes. "第12赛季" leaves 12, and "a7bc" leaves 7. A name too short for
// this, such as "S1", gives 0, and so does one with nothing or no number in between.
TEST(RealPvpSeasonTitle, TheNumberInsideTheNameNamesTheSprite) {
    struct Row {
        const char* name;
        int number;
    } rows[] = {{"第12赛季", 12}, {"S12ab", 12}, {"第x赛季", 0}, {"S1", 0},
                {"", 0},          {"第赛季", 0}, {"a7bc", 7}};
    for (const Row& r : rows) EXPECT_EQ(RealPVPSeasonTitle::SeasonNumber(r.name), r.number) << r.name;
}

// range is the first place of a bracket and rangeUp the last. When they are equal a single number
// is written, otherwise both with '~' between them.
TEST(AwardListBrackets, OneOrARangeOfPlaces) {
    AwardData one, few, many;
    one.range = one.rangeUp = 1;
    few.range = 2, few.rangeUp = 3;
    many.range = 4, many.rangeUp = 10;
    EXPECT_EQ(AwardListItem::RangeText(one), "1");
    EXPECT_EQ(AwardListItem::RangeText(few), "2~3");
    EXPECT_EQ(AwardListItem::RangeText(many), "4~10");
}

// ---- the rank widgets ----------------------------------------------------------------------------

TEST(RankWidgets, FramesStarsAndTheDetailFollowTheRank) {
    HttpStub stub;
    HomeScene scene(stub);
    RealPvpDataControl& d = RealPVPManager::Instance().DataControl();
    d.SetPvpRankConfigData(Ranks());
    // Big rank 2, small rank 1, two stars and 40 points. By the configuration above, that rank has
    // five stars and 100 points to a star.
    d.PvpRankData(200000000 + 10000000 + 2 * 10000 + 40);
    RealPVPSinglePropPopup& home = scene.open<RealPVPSinglePropPopup>("RealPVPSinglePropScreen");
    PvpIntegralLevelDetail& detail = *home.levelDetail;
    AnglePvpStars& stars = *detail.pvpStars;
    int lit = 0, shown = 0;
    // The comma keeps both counts under the one condition, so a hidden star is never counted as
    // lit, whatever sprite it still has.
    for (ui::Sprite* s : stars.spriteStars)
        if (s->node().isActiveSelf()) ++shown, lit += s->spriteName == AnglePvpStars::kGained ? 1 : 0;
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(lit, 2);
    EXPECT_EQ(detail.labelRankScore->text, "40/100");
    ASSERT_NE(detail.currentIcon(), nullptr);
    EXPECT_EQ(detail.lastRank(), 1);
    // One star gained out of three. The sprites left over are hidden, and the others move to the
    // places laid out for three stars, which is why the position is compared with s3.
    stars.SetData(1, 3);
    shown = 0;
    for (ui::Sprite* s : stars.spriteStars) shown += s->node().isActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(stars.spriteStars[2]->node().xform().localPosition(), stars.s3[2]->xform().localPosition());

    // Past five stars the counter replaces them.
    d.PvpRankData(200000000 + 10000000 + 7 * 10000);
    detail.ShowSelfInfo(false);
    EXPECT_FALSE(stars.node().isActiveSelf());
    EXPECT_EQ(detail.labelStarNum->text, "X7");

    // The frame: the red frame's shift is undone when the widget shows another level.
    eng::Node& box = scene.engine.world().create("Box");
    std::vector<ui::Sprite*> pieces;
    for (int k = 0; k < 4; ++k) {
        eng::Node& n = scene.engine.world().create("P" + std::to_string(k), &box);
        // The pieces start at x = 0, 10, 20 and 30 with y = 0, so a shift left behind by any frame
        // shows up as an exact difference.
        n.xform().setLocalPosition({float(10 * k), 0, 0});
        pieces.push_back(&n.add<ui::Sprite>());
    }
    RankBox& frame = box.add<RankBox>();
    frame.spriteBox = pieces;
    // Set twice on purpose. The red frame moves piece 1 down by 1 from where it started; a shift
    // added to the current position would give -2 the second time.
    frame.Rank(6);
    frame.Rank(6);
    EXPECT_EQ(pieces[1]->node().xform().localPosition(), (eng::Vec3{10, -1, 0})) << "no drift";
    EXPECT_EQ(pieces[3]->spriteName, "Frame_red_04");
    // The silver frame has no shift, so piece 1 has to be back at y = 0 and not stay where the red
    // frame put it.
    frame.Rank(2);
    EXPECT_EQ(pieces[1]->node().xform().localPosition(), (eng::Vec3{10, 0, 0}));
    EXPECT_EQ(pieces[0]->spriteName, "Frame_siver_01");
    frame.Rank(9);
    EXPECT_EQ(pieces[0]->spriteName, "Frame_red_01") << "an unknown level shows the highest";
    EXPECT_EQ(pieces[3]->node().xform().localPosition(), (eng::Vec3{30, 0, 0}));
}

// ---- the prop race screen ------------------------------------------------------------------------

// The own plate: the default name for a player without a nickname; where the super VIP may be shown,
// the member's badge and red name, or the badge that offers the membership, following the profile.
TEST(RealPVPSinglePropScreen, TheOwnPlateShowsTheNameAndFollowsTheSuperVip) {
    HttpStub stub;
    HomeScene scene(stub);
    HomeSettings({{"IsRealPvpOn", "true"}, {"ShowSuperVIP", "true"}});
    // Set before the screen is opened, so the plate reads it on its first showing.
    PlayerInfo::Instance().playerNickName("飞毛腿");
    RealPVPSinglePropPopup& home = scene.open<RealPVPSinglePropPopup>("RealPVPSinglePropScreen");
    ASSERT_NE(home.playerInfo, nullptr);
    RealPvpPlayerInfo& plate = *home.playerInfo;
    ASSERT_NE(plate.labelNickName, nullptr);
    ASSERT_NE(plate.spriteVip_ON, nullptr);
    ASSERT_NE(plate.spriteVip_OFF, nullptr);
    EXPECT_EQ(plate.labelNickName->text, "飞毛腿") << "the nickname as it stands";
    ASSERT_NE(home.labelTime, nullptr);
    EXPECT_EQ(home.labelTime->text, Strings::Get(std::string_view("REAL_PVP_TIME"),
                                                 {RealPVPManager::Instance().DataControl().Season_Time()}))
        << "the season time line, before any season is known too";
    EXPECT_FALSE(plate.spriteVip_ON->node().isActiveSelf());
    EXPECT_TRUE(plate.spriteVip_OFF->node().isActiveSelf()) << "the badge that offers the membership";
    ASSERT_NE(plate.buttonVIP, nullptr);
    EXPECT_TRUE(plate.buttonVIP->isActiveSelf());

    // Neither a frame nor a call of ShowInfo comes between this and the checks, so the plate has
    // to follow the profile's change at once.
    PlayerInfo::Instance().DailyRecords().SuperVIP(1);
    EXPECT_TRUE(plate.spriteVip_ON->node().isActiveSelf());
    EXPECT_FALSE(plate.spriteVip_OFF->node().isActiveSelf());
    EXPECT_EQ(plate.labelNickName->color, eng::Color(VIPManager::SUPERVIP_RED_COLOUR));

    // Where the super VIP may not be shown: no badge, the plain name colour.
    HomeSettings({{"IsRealPvpOn", "true"}, {"ShowSuperVIP", "false"}});
    // After the settings change the plate is asked to draw itself again, and the same membership
    // must now give neither badge, no button and the plain colour.
    plate.ShowInfo();
    EXPECT_FALSE(plate.spriteVip_ON->node().isActiveSelf());
    EXPECT_FALSE(plate.spriteVip_OFF->node().isActiveSelf());
    EXPECT_EQ(plate.labelNickName->color, plate.c_VIPOFF);
    EXPECT_FALSE(plate.buttonVIP->isActiveSelf());
}

// The two refusals are tested one at a time, each with the other condition out of the way: first a
// barred player in an open season, then a player no longer barred with the race closed. The
// counting of modes comes last because it changes the switches.
TEST(RealPVPSinglePropScreen, StartRefusesABarredPlayerOrAClosedSeasonAndBackCountsTheModes) {
    HttpStub stub;
    HomeScene scene(stub);
    HomeSettings({{"IsRealPvpOn", "true"}, {"IsPvpOn", "false"}});
    SeasonWindow(kHomeNow - 86400, kHomeNow + 86400);
    RealPvpDataControl& d = RealPVPManager::Instance().DataControl();
    d.SetPvpRankConfigData(Ranks());
    RealPVPSinglePropPopup& home = scene.open<RealPVPSinglePropPopup>("RealPVPSinglePropScreen");
    ASSERT_TRUE(scene.pumpUntil([&] { return stub.requestCount("/photon/getPvpInfo") >= 2; }));
    // A multiset, because the order of the two requests does not matter but their number does: a
    // type asked twice would fail.
    std::multiset<std::string> types;
    for (const HttpStub::Request& r : stub.requests())
        if (r.path == "/photon/getPvpInfo") types.insert(r.field("type"));
    EXPECT_EQ(types, (std::multiset<std::string>{"2", "3"})) << "the season of type 3 and the state";
    ASSERT_TRUE(scene.pumpUntil([&] { return home.player() != nullptr; })) << "the own model with no popup";

    // Barred, so start opens an alert instead of a race. The model is taken away within the call,
    // before the popup has had a frame, and comes back only once the popup is closed.
    d.SetLimitFunction(true);
    home.OnRankStart();
    EXPECT_EQ(home.player(), nullptr);
    scene.frames(2);
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "ShieldAlertPopup");
    UIScreenController::CloseTopPopup();
    ASSERT_TRUE(scene.pumpUntil([&] { return home.player() != nullptr; })) << "the model comes back";

    // The effect reset button of the layout calls the screen's reset.
    const eng::Node* reset = home.node().findChild("Right/ResetEffectButton");
    ASSERT_NE(reset, nullptr);
    ASSERT_NE(reset->get<ui::Button>(), nullptr);
    ASSERT_EQ(reset->get<ui::Button>()->clickDelegates.size(), 1u);
    EXPECT_EQ(reset->get<ui::Button>()->clickDelegates[0].target.get(), &home);
    EXPECT_EQ(reset->get<ui::Button>()->clickDelegates[0].method, "OnResetEffect");

    // The bar is lifted first, so that this refusal can only come from the closed activity. It
    // shows in the error banner, and the screen stays on top.
    d.SetLimitFunction(false);
    d.SetActivity(false);
    home.OnRankStart();
    EXPECT_EQ(scene.errorShown(), Strings::Get(std::string_view("REAL_PVP_CLOSE_TIP")));
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPSinglePropScreen");

    // Only the ranked race open: back goes to the front screen; with friend rooms too, to the hub.
    EXPECT_EQ(RealPVPSinglePropPopup::AvailableModes(), 1);
    HomeSettings(
        {{"IsRealPvpOn", "true"}, {"isRealPVPRoomEnable", "true"}, {"isRealPVPFriendMatchEnable", "true"}});
    PlayerInfo::Instance().playGames(2);
    EXPECT_EQ(RealPVPSinglePropPopup::AvailableModes(), 2);
}

}  // namespace
