// The collect ranking's share strip on the shipped popup and page: shown by the channel and the online
// switch, with the day's reward marks; the popup's share reward is three collected items paid only
// when their upload to the loopback game server succeeds, the page's one key at once; either is paid
// once per server day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Panel.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/activities/CollectRankingScreens.h"
#include "events/activities/SpecificActivity.h"
#include "framework/events/Layers.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/ProfileServices.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "testkit/FrameWait.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

using testkit::HttpStub;

namespace {

// Runs the share strip against the shipped layouts: a test opens the popup or the page, calls the
// view's share methods, then reads back the strip, the profile and the collect manager. Uploads go
// to the loopback stub, whose recorded requests show what was sent. The managers, settings and
// base URL are global state that outlives a test, so SetUp and TearDown both reset them.
// Share(true) works on the QQ reward and Share(false) on the WeChat one.
class CollectShare : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        CollectGreatWallManager::ResetForTests();
        RewardManager::ResetForTests();
        SpecificActivity::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        // The stub is a member, so it already has its URL here; the address has to be in place
        // before a test shares, or the upload would not reach the stub.
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u7");
        SocialManager::instance();
        // Layers and component types are registered before open() clones a layout and looks up its
        // popup or page component.
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        // The switch is on and the server's day is today, so each test starts with the strip
        // showing and both rewards due.
        OnlineSettings::SetForTests(
            {{"OnActivityShare", "true"}, {"share_systime", ProfileClock::TodayText()}});
        // The profile reads the server's day from the settings, as the game installs it.
        ProfileServices::SetOnlineSettings([](std::string_view key) -> std::optional<std::string> {
            // A key that is not set comes back as nullopt, which keeps it distinct from a key set
            // to an empty text.
            std::string value;
            if (!OnlineSettings::instance().TryGetValue(key, value)) return std::nullopt;
            return value;
        });
        SpecificActivity::Instance().IsActivityFinished = false;
        SpecificActivitySystem e;
        e.sortId = 5;
        e.activityId = 2;
        e.gameId = 77;
        e.activityTitle = "长城";
        // The list is replaced, not added to, so exactly one activity exists during a test.
        SpecificActivity::listActivitySystem = {e};
        CollectGreatWallManager::Instance().IsNetworkConnected = true;
    }
    void TearDown() override {
        // The stub dies with the fixture, so its URL must not stay behind for later tests.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        OnlineSettings::SetForTests({});
        SpecificActivity::ResetForTests();
        RewardManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // Clones the layout into the engine's world and shows it. The popup component is tried first;
    // a layout without one is taken as the page. Init comes before Show for both. The returned
    // view belongs to the cloned node, so it is valid while that node lives.
    CollectRankingView& open(const char* layout) {
        const auto tpl = eng::Resources::loadTemplate(layout);
        EXPECT_TRUE(tpl);
        eng::Node& n = engine.world().clone(*tpl);
        if (auto* popup = n.get<CollectGreatWallActivityPopup>()) {
            popup->Init();
            popup->view.Show(engine.world());
            return popup->view;
        }
        auto* page = n.get<CollectGreatWallPage>();
        page->Init(nullptr);
        page->view.Show(engine.world());
        return page->view;
    }
    // Counts the uploads recorded so far, refused ones included, so a test compares against an
    // earlier count or zero.
    std::size_t submits() const {
        std::size_t n = 0;
        for (const auto& r : stub.requests()) n += r.path == "/collect/submit";
        return n;
    }
    // True while today's QQ reward is still unpaid.
    static bool qqDue() { return PlayerInfo::Instance().Collect().HasCollectActivityQQShareReward(); }

    // Members are destroyed in reverse order: the stub, then the engine, then the data path, so
    // the engine's world goes while the test's data directory is still set.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

}  // namespace

TEST_F(CollectShare, TheStripFollowsTheSwitchAndTakesItsRoomOffTheRanking) {
    CollectRankingView& view = open("Prefabs/Popups/CollectGreatWallActivityPopup");
    ASSERT_TRUE(view.shareObj && view.qqShareReward && view.wxShareReward && view.listPanel);
    EXPECT_TRUE(view.shareObj->isActiveSelf());
    EXPECT_TRUE(view.qqShareReward->isActiveSelf());
    EXPECT_TRUE(view.wxShareReward->isActiveSelf());
    EXPECT_FLOAT_EQ(view.listPanel->clipRegion.w, view.noShareClip.w - CollectRankingView::kShareStripHeight);

    OnlineSettings::SetForTests({{"OnActivityShare", "false"}});
    // The changed switch is applied to the open view by this refresh; the list must then get back
    // both the height and the y of its full clip.
    view.RefreshShareStrip();
    EXPECT_FALSE(view.shareObj->isActiveSelf());
    EXPECT_EQ(view.listPanel->clipRegion.w, view.noShareClip.w);
    EXPECT_EQ(view.listPanel->clipRegion.y, view.noShareClip.y);
}

TEST_F(CollectShare, ThePopupPaysThreeItemsOnceWhenTheUploadSucceeds) {
    CollectRankingView& view = open("Prefabs/Popups/CollectGreatWallActivityPopup");
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();

    // A refused upload pays nothing and keeps the mark: the player may try again.
    stub.route("/collect/submit", HttpStub::Reply{200, R"({"code":500})"});
    // The refusal is in the body: the HTTP status is 200, so a reply that merely arrives must not
    // pay.
    view.Share(true);
    // The answer is handled while frames run; checking the count before the upload has ended would
    // prove nothing.
    ASSERT_TRUE(testkit::runFramesUntil(engine, [&] { return !view.shareUploadPending(); }));
    EXPECT_EQ(wall.GetCollectNum(), 0);
    EXPECT_TRUE(qqDue());
    EXPECT_TRUE(view.qqShareReward->isActiveSelf());

    stub.route("/collect/submit", HttpStub::Reply{200, R"({"code":0})"});
    stub.route("/collect/rank", HttpStub::Reply{200, R"({"code":0})"});
    view.Share(true);
    ASSERT_TRUE(testkit::runFramesUntil(engine, [&] { return !view.shareUploadPending(); }));
    // The refused try added 0 and this one 3, so the total is 3 and not 6.
    EXPECT_EQ(wall.GetCollectNum(), 3);
    EXPECT_FALSE(qqDue());
    EXPECT_FALSE(view.qqShareReward->isActiveSelf());
    EXPECT_TRUE(view.wxShareReward->isActiveSelf()) << "the WeChat reward is a day's reward of its own";
    const std::vector<HttpStub::Request> sent = stub.requests();
    bool shareInfo = false;
    // The flag is overwritten by each upload, so it ends up describing the last one, the accepted
    // share.
    for (const auto& r : sent)
        if (r.path == "/collect/submit")
            shareInfo = r.field("num") == "3" && r.field("info") == "ShareReward";
    EXPECT_TRUE(shareInfo);

    // The same server day: the share goes out, no upload, nothing paid; a late answer pays nothing.
    const std::size_t before = submits();
    view.Share(true);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(submits(), before);
    // Calls the answer handler directly with no upload running: the day's paid mark has to hold
    // the count at 3 instead of 6.
    view.ShareCallBack(true, true);
    EXPECT_EQ(wall.GetCollectNum(), 3);
}

TEST_F(CollectShare, ThePagePaysOneKeyAtOnceOncePerDay) {
    CollectRankingView& view = open("Prefabs/DynamicLoad/Pages/CollectGreatWallPage");
    ASSERT_TRUE(view.shareObj);
    EXPECT_TRUE(view.shareObj->isActiveSelf());
    // The page's share buttons show their badges: due, the badge and the label at its place.
    ASSERT_TRUE(view.qqShareButton && view.wxShareButton);
    eng::Node* wxLabel = view.wxShareButton->m_sharePanel;
    ASSERT_TRUE(wxLabel && view.wxShareButton->m_awardPanel);
    EXPECT_TRUE(view.wxShareButton->m_awardPanel->isActiveSelf());
    EXPECT_EQ(wxLabel->xform().localPosition().x, 0.0f);
    PlayerInfo& p = PlayerInfo::Instance();
    // Taken as a baseline, so the test does not depend on how many keys a new profile starts with.
    const int keys = p.amountOfKeys();
    view.Share(false);
    // No frame runs between the share and this check, so the key has to be paid inside Share
    // itself.
    EXPECT_EQ(p.amountOfKeys(), keys + 1);
    EXPECT_FALSE(p.Collect().HasCollectActivityWXShareReward());
    // Paid: the badge goes and the label moves to the middle; the QQ button keeps its own.
    EXPECT_FALSE(view.wxShareButton->m_awardPanel->isActiveSelf());
    EXPECT_EQ(wxLabel->xform().localPosition().x, 15.0f);
    EXPECT_TRUE(view.qqShareButton->m_awardPanel->isActiveSelf());
    // A second share on the same server day leaves the total at one key above the baseline, not
    // two.
    view.Share(false);
    EXPECT_EQ(p.amountOfKeys(), keys + 1);
    // The page's reward does not depend on the game server: neither share sent an upload.
    EXPECT_EQ(submits(), 0u);
}
