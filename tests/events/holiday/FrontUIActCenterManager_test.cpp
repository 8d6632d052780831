// The front screen's activity centre: the replies of "/game/getActivityConfig" (from a loopback
// stand-in), the red dot's id rule, the tab list and the popup's at most four tabs.
#include "events/holiday/FrontUIActCenterManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "events/festival/HolidayShareManager.h"
#include "events/festival/HolidayShareScreens.h"
#include "events/festival/ScheduledEventTypes.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "online/transport/AsyncImageDownload.h"
#include "services/GameApi.h"
#include "services/Store.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/front/FrontTypes.h"
#include "velmor_source_dir.h"

namespace {

using testkit::HttpStub;

// Builds the JSON array of n tabs with consecutive types and titles counted from T0: Tabs(2, 4)
// gives types 4 and 5 titled T0 and T1, and n = 0 gives an empty array. The ftp picture address is
// of a kind AllowedPictureUrl refuses, so these tabs start no download.
std::string Tabs(int n, int firstType = 1) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (i) out += ",";
        out += R"({"type":)" + std::to_string(firstType + i) + R"(,"tabTitle":"T)" + std::to_string(i) +
               R"(","buttonName":"B","img":"ftp://nowhere/x.png"})";
    }
    return "[" + out + "]";
}

// The first element is a decoy with one tab of its own. If the manager read that one instead of
// the last, the tab count and the id would both come out wrong.
std::string Reply(int id, const std::string& tabs) {
    return R"({"code":0,"data":[{"id":1,"activityCenter":[{"type":2}]},{"id":)" + std::to_string(id) +
           R"(,"activityCenter":)" + tabs + "}]}";
}

// The members are destroyed in reverse order: the stub first, then the engine, then the temporary
// data path. TearDown runs before that, so it can still release the stub and reset the manager
// while all of them exist.
class ActCenterTest : public ::testing::Test {
  protected:
    // The manager and the profile outlive a single test, so both start from a reset. Saving is
    // switched off after the profile's reset, so that the ids and flags set by a test stay in
    // memory.
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PlayerInfo::Instance().dontSaveData = true;
        M().ResetForTests();
    }
    // A reply still held by the stub is let go first. The address and the channel are static
    // values and go back to their test defaults here, whichever test changed them.
    void TearDown() override {
        stub.release();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_FREE);
        M().ResetForTests();
        PlayerInfo::Reset();
    }
    static FrontUIActCenterManager& M() { return FrontUIActCenterManager::instance(); }
    // Feeds a reply straight to the manager, without network or frames. The assertion inside ends
    // only this helper and not the calling test, so the text passed in has to be valid JSON.
    static void Apply(const std::string& body) {
        const auto j = MyJsonData::Parse(body);
        ASSERT_TRUE(j);
        M().ApplyReply(*j);
    }
    // Runs frames until the condition holds. The short real sleep gives the sockets and worker
    // threads time, since simulated frames alone would race past them: 4000 frames are about 67
    // simulated seconds but only some 1.2 seconds of sleep. The check after the loop catches a
    // condition met by the very last frame. A condition that is always false turns this into a
    // fixed number of frames.
    bool pump(const std::function<bool()>& done, int frames = 4000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

TEST_F(ActCenterTest, OnlyTheLastElementCountsAndOnlyALargerIdReArmsTheDot) {
    PlayerInfoEvents& e = PlayerInfo::Instance().Events();
    e.AcCenterId(10);
    e.HasShownRedHot(true);
    // The saved id is 10. An equal id and a smaller one leave the dot marked as shown; 11 is
    // larger and clears the mark, so the dot may appear again.
    const struct {
        int id;
        bool armed;
    } cases[] = {{10, false}, {9, false}, {11, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Set again in each pass, so that a cleared mark can only come from the reply applied
        // next.
        e.HasShownRedHot(true);
        Apply(Reply(c.id, Tabs(3)));
        EXPECT_EQ(e.HasShownRedHot(), !c.armed);
        ASSERT_EQ(M().cnList.size(), 3u) << "the second element's tabs, not the first one's";
        EXPECT_EQ(M().cnList[0].id, 1);
        EXPECT_EQ(M().cnList[2].title, "T2");
    }
    EXPECT_EQ(e.AcCenterId(), 11);
    Apply(R"({"code":0,"data":[{"id":12,"activityCenter":[]}]})");
    EXPECT_EQ(M().cnList.size(), 3u) << "a reply without tabs keeps the tabs";
    // In turn: no data at all, an empty list with no last element to take, and a last element that
    // is not an object. Each must be passed over without disturbing the three tabs already there.
    for (const char* bad : {R"({"code":0})", R"({"code":0,"data":[]})", R"({"code":0,"data":[5]})"}) {
        Apply(bad);
        EXPECT_EQ(M().cnList.size(), 3u) << bad;
    }
}

TEST_F(ActCenterTest, TheOppoChannelDropsTheOfficialAccountTabAndPopupShowsAtMostFour) {
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_OP);
    // On this channel the six tabs become types 1, 2, 3, 4 and 6. Five are still one more than the
    // popup takes, so the same reply tests both the dropping and the limit.
    Apply(Reply(1, Tabs(6, 1)));  // types 1..6: type 5 dropped
    ASSERT_EQ(M().cnList.size(), 5u);
    for (const CenterNumber& c : M().cnList) EXPECT_NE(c.id, 5);
    eng::Node& root = engine.world().create("FrontUIActCenterPopup");
    auto& popup = root.add<FrontUIActCenterPopup>();
    // Five tab widgets are on hand, so the limit of four checked below can't come from a lack of
    // widgets.
    for (int i = 0; i < 5; ++i)
        popup.AcTabs.push_back(&engine.world().create("Tab", &root).add<ActCenterTab>());
    popup.Load();
    EXPECT_EQ(popup.Contains.size(), 4u);
    EXPECT_EQ(popup.type, 1);
    // Tab numbers count from 1. A number past the end or below the start must leave the selection
    // as it was rather than index outside the list.
    popup.ChangeTab(9);
    popup.ChangeTab(-2);
    EXPECT_EQ(popup.type, 1) << "a tab number outside the built tabs selects nothing";
    popup.ChangeTab(3);
    EXPECT_EQ(popup.type, 3);
}

// The popup's type field is the number of the selected tab, not the type of its content. With
// contents of types 1, 2 and 4, tab 3 is the one of type 4, and the click has to look the content
// up by position before it chooses what to do.
TEST_F(ActCenterTest, TheMainButtonFollowsTheSelectedTabsType) {
    OnlineSettings::SetForTests({{"PvpPlayGamesLimit", "3"}});
    eng::Node& root = engine.world().create("FrontUIActCenterPopup");
    auto& popup = root.add<FrontUIActCenterPopup>();
    // The contents are put in by hand, without Load, so the test depends neither on a reply nor on
    // tab widgets.
    for (int type : {1, 2, 4}) {
        AcCenterContent c;
        c.type = type;
        popup.Contains.push_back(c);
    }
    // The first two rows differ only in the number of completed missions: 0 leads to the hint
    // popup over the front screen and 1 to the race's own screen. The second row also shows that
    // the centre leaves the queue when a whole screen opens.
    const struct {
        int tab, missions;
        const char* screen;               // the top screen then (from the front screen)
        std::vector<std::string> popups;  // the popups then (from the centre's popup on screen)
    } cases[] = {
        {1, 0, "FrontUI", {"PVPEnterHintPopup"}},  // the centre closes for the race's hint
        {1, 1, "PVPEntry", {}},                    // and for the race's screen
        {2, 0, "FrontUI", {}},
        {3, 0, "FrontUI", {"FrontUIActCenterPopup"}},  // the holiday-share tab carries its own buttons
        {7, 0, "FrontUI", {"FrontUIActCenterPopup"}},  // beyond the built tabs
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        // Navigation is static state that each click may change: after the second row the top
        // screen is PVPEntry. Every row therefore starts again from the front screen with the
        // centre's popup on it.
        UIScreenController::topScreenName = "FrontUI";
        UIScreenController::popupQueue = {"FrontUIActCenterPopup"};
        PlayerInfo::Instance().Missions().missionCompletedSum(c.missions);
        PlayerInfo::Instance().playGames(0);
        popup.type = c.tab;
        popup.OnClick();
        EXPECT_EQ(UIScreenController::GetTopScreenName(), c.screen);
        EXPECT_EQ(UIScreenController::popupQueueNames(), c.popups);
    }
    // The last row leaves the centre's popup in the static queue, and without this the next test
    // would begin with it.
    testkit::ClearDetachedNavigation();
    OnlineSettings::SetForTests({});
}

// Works on the shipped layout instead of hand-made nodes, so it also fails when a node path or a
// component in the prefab no longer matches the code.
TEST_F(ActCenterTest, TheHolidayShareTabShowsTheSharePanelOfTheLayout) {
    // The registrations stand before the template is loaded, because the components in the layout
    // are looked up by these types when it is built.
    Layers::RegisterEngineLayers();
    uiframework::registerTypes();
    fronttypes::registerTypes();
    scheduledevents::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    Strings::Unload();
    Strings::SetLanguage("english");
    Globals::hasSIM = true;
    // The end date lies so far ahead that the campaign runs whatever the clock says. The 500 in
    // the last setting is the amount that has to come back in the share button's label.
    OnlineSettings::SetForTests({{"holiday_share_id", "5"},
                                 {"holiday_share_end_time", "99991231"},
                                 {"holiday_rawad_type_and_amount", "3#500"}});
    HolidayShareManager::Instance().ResetForTests();
    // Runs after the settings are in place, since the campaign's data is taken from them, and
    // before the popup is built, which shows that data.
    HolidayShareManager::Instance().InitDragonBoatData();
    // The share tab has type 4 but is second in the list, so it is selected below with
    // ChangeTab(2).
    Apply(Reply(2, R"([{"type":2,"tabTitle":"N","buttonName":"B","img":""},)"
                   R"({"type":4,"tabTitle":"S","buttonName":"B","img":""}])"));
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/FrontUIActCenterPopup");
    ASSERT_NE(tpl, nullptr);
    eng::Node& root = engine.world().clone(*tpl);
    auto* popup = root.get<FrontUIActCenterPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Init();
    popup->Show();
    // A configured tab's icon is drawn 39 high in the proportions of its sprite.
    for (const char* path : {"Tabs/Tab1/Icon", "Tabs/Tab2/Icon"}) {
        eng::Node* n = root.findChild(path);
        const auto* icon = n ? n->get<ui::Sprite>() : nullptr;
        ASSERT_NE(icon, nullptr) << path;
        const eng::Vec2 natural = icon->naturalSize();
        // The height is the divisor for the expected width below, so a sprite without a size has
        // to stop the test here.
        ASSERT_GT(natural.y, 0.0f) << path;
        EXPECT_EQ(icon->height, 39) << path;
        // The width follows from the fixed height and is rounded to the nearest whole number: a
        // sprite of 80 by 60 would be drawn 52 wide, from 39 * 80 / 60.
        EXPECT_EQ(icon->width, static_cast<int>(std::lround(39.0 * natural.x / natural.y))) << path;
    }
    ASSERT_NE(popup->btn, nullptr);
    // Switched off by hand first, so that the true below can only come from the call between.
    popup->btn->collider = false;
    popup->ResetCopyMyIdColliderEnable();
    EXPECT_TRUE(popup->btn->collider);
    eng::Node* area = root.findChild("HolidayShare");
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->get<HolidayShare>(), nullptr) << "the area is the holiday share's own panel";
    EXPECT_FALSE(area->isActiveSelf());
    popup->ChangeTab(2);
    // Looks at the parents as well as the node itself: the panel must really be on screen, not
    // just switched on under a hidden parent.
    EXPECT_TRUE(area->isActiveInTree());
    ASSERT_NE(area->findChild("ShareButton"), nullptr);
    EXPECT_TRUE(area->findChild("ShareButton")->isActiveSelf()) << "the campaign runs";
    EXPECT_TRUE(area->findChild("Rewards/coins")->isActiveSelf());
    EXPECT_FALSE(area->findChild("Rewards/keys")->isActiveSelf());
    EXPECT_EQ(area->findChild("ShareButton/Label")->get<ui::Label>()->text,
              Strings::Get("SHAREBUTTONLABEL", {"500"}));
    // The fixture's TearDown doesn't cover the share manager, the settings, the SIM flag, the
    // strings or the content root, so this test puts them back itself.
    HolidayShareManager::Instance().ResetForTests();
    OnlineSettings::SetForTests({});
    Globals::hasSIM = false;
    Strings::Unload();
    eng::Resources::setContentRoot("");
}

TEST_F(ActCenterTest, PicturesComeOnlyOverHttpsOrFromThisMachine) {
    EXPECT_TRUE(FrontUIActCenterManager::AllowedPictureUrl("https://cdn.example/a.png"));
    EXPECT_TRUE(FrontUIActCenterManager::AllowedPictureUrl("http://127.0.0.1:8080/a.png"));
    for (const char* bad : {"http://cdn.example/a.png", "file:///etc/passwd", "", "https://", "javascript:x",
                            "http://127.0.0.1.evil/a.png"})
        EXPECT_FALSE(FrontUIActCenterManager::AllowedPictureUrl(bad)) << bad;
}

TEST_F(ActCenterTest, EveryUserIdAsksAndOnlyAGoodReplyChangesTheTabs) {
    Globals::BaseUrlOverride = stub.url();
    PlayerInfo::Instance().corvalaUserId("u3");
    GenericNetworkManager::Init();
    // The order matters: a bad reply keeps the tabs there are, so the three bad ones come first,
    // while the list is still empty, and the good one last. The final value in the silent case
    // tells the stub to hold its reply back.
    const struct {
        const char* name;
        HttpStub::Reply reply;
        std::size_t tabs;
    } cases[] = {
        {"code", {200, R"({"code":1001,"msg":"no"})"}, 0},
        {"garbage", {200, "<html>"}, 0},
        {"silence", {200, "{}", "text/plain", {}, true}, 0},
        {"good", {200, Reply(3, Tabs(2))}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stub.rearm();
        stub.route(FrontUIActCenterManager::dataUrl, c.reply);
        // Taken after the stub is rearmed and before the request goes out, so the wait below ends
        // on this case's own request and not on an earlier one.
        const std::size_t before = stub.requestCount(FrontUIActCenterManager::dataUrl);
        M().DownloadFromService();
        ASSERT_TRUE(pump([&] { return stub.requestCount(FrontUIActCenterManager::dataUrl) > before; }));
        // A held reply never arrives, so the request can only end by timing out. Some frames run
        // first with nothing coming, then the network clock jumps ahead, which spares the test a
        // real wait.
        if (c.reply.hold) {
            pump([] { return false; }, 100);
            net::NetClock::advanceForTesting(60);
        }
        // A bad reply leaves nothing to wait for, so a fixed number of frames gives any reply time
        // to be handled before the tabs are counted. The result is false by design and is ignored.
        pump([] { return false; }, 200);
        EXPECT_EQ(M().cnList.size(), c.tabs);
    }
}

// Against the local services, each tab brings the picture they name and serve: the holder ends with the
// downloaded picture, not the placeholder it shows while the download runs.
TEST_F(ActCenterTest, TheLocalServicesTabsBringTheirPictures) {
    // Declared before the store whose file it holds, so the folder is removed only after the store
    // is closed. The service is declared after the store and the stub it works on, for the same
    // reason.
    testkit::TempDir dir;
    services::Store store{dir.file("state.sqlite")};
    services::GameApi::Config config;
    config.contentDir = VELMOR_SOURCE_DIR "/content";
    services::GameApi api{stub, store, config};
    Globals::BaseUrlOverride = stub.url();
    PlayerInfo::Instance().corvalaUserId("u3");
    GenericNetworkManager::Init();
    M().DownloadFromService();
    // Needed before the pictures are waited for: over an empty list the check below would be true
    // at once and prove nothing.
    ASSERT_TRUE(pump([] { return !M().cnList.empty(); }));
    const AsyncImageDownload* loader = AsyncImageDownload::Instance;
    ASSERT_NE(loader, nullptr);
    // One tab without a holder, without a texture or still on the placeholder is enough to keep
    // the wait going, so it ends only when every tab has its own picture.
    auto arrived = [&] {
        for (const CenterNumber& c : M().cnList) {
            const ui::Picture* p = c.txtName.get();
            if (!p || !p->texture || p->texture == loader->placeholder) return false;
        }
        return true;
    };
    ASSERT_TRUE(pump(arrived)) << "a tab kept the placeholder";
    for (const CenterNumber& c : M().cnList) {
        // The exact size shows that the served picture itself was decoded, and not just that some
        // other texture took the placeholder's place.
        EXPECT_EQ(c.txtName.get()->texture->width(), 440) << c.title;
        EXPECT_EQ(c.txtName.get()->texture->height(), 320) << c.title;
    }
}

}  // namespace
