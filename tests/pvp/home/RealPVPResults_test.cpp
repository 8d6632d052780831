// After a ranked race: the rank animation (watched or skipped, the rank ends the same), the score
// screen's breakdown and star change, the placings screen's rows and its place reward paid once per
// settlement however often it shows, the feedback's daily limit, and the matching screen's search:
// its replies (barred, server full, a match), the second counter and the room kind.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>

#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/Xform.h"
#include "engine/math/Vec3.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tween.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/analytics/EventLogType.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/GameItemManager.h"
#include "meta/catalogue/GeneralItems.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/Statistics.h"
#include "online/friends/SocialSystemManager.h"
#include "online/platform/HUIShare.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/home/RealPVPFeedBack.h"
#include "pvp/home/RealPVPMatchPopUp.h"
#include "pvp/home/RealPVPResultScreens.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "run/control/PvpDirector.h"
#include "run/environment/audio/AudioStateLoop.h"
#include "shop/vip/VIPManager.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/NotebookScreen.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "velmor_source_dir.h"

namespace {

using Json = PvpReply::Json;
using NetDirectorTypes::tLeagueType;
using NetDirectorTypes::tRoomType;
using testkit::HttpStub;

// Two big ranks of three small ranks, three stars each and 100 points a star; place 1 pays 50 coins.
Json Ladder() {
    // Two linked rungs: Bronze has preRank 0 and newRank 2, Silver preRank 1 and newRank 0, so a 0
    // stands where the ladder has no neighbour. The reward names its place as the string "1",
    // which is why a second or third place earns no coins in these tests.
    Json ranks = Json::array();
    for (int rank = 1; rank <= 2; ++rank)
        ranks.push_back(
            {{"rank", rank},
             {"smallRank", 3},
             {"rankName", rank == 1 ? "Bronze" : "Silver"},
             {"stars", 3},
             {"integralMax", 100},
             {"preRank", rank - 1},
             {"newRank", rank == 1 ? 2 : 0},
             {"reward",
              Json::array({{{"rank", "1"}, {"type", "Currencys"}, {"award", "COIN"}, {"num", 50}}})}});
    return ranks;
}

// Packs the four parts of a rank into one int, so a rank can be set and compared in one step: one
// star pair and 50 points, RankValue(1, 1, 2, 50), gives 110020050. The fields stay apart while
// small is below 10, stars below 1000 and points below 10000. A major of 22 would overflow a
// 32-bit int.
int RankValue(int major, int small, int stars, int points) {
    return major * 100000000 + small * 10000000 + stars * 10000 + points;
}
// The rank state as it stands (the stored rank value is the server's, from before the race).
int RankNow() {
    // Repacks the live parts in the same layout as RankValue, so a test compares the whole rank
    // with one EXPECT_EQ and a slip in one part can't hide behind the others.
    const RealPvpDataControl& d = RealPVPManager::Instance().DataControl();
    return RankValue(d.PvpRank(), d.PvpSmallRank(), d.PvpRankStar(), d.PvpRankIntergral());
}

// The world that nearly every test here builds on its stack. The managers it touches are
// process-wide singletons, so it resets them both on the way in and on the way out. Singletons it
// doesn't name, such as LeagueMatchMgr, SocialSystemManager, HRealPVPRoomManager and the
// AnalyticsHooks, are left to the tests that change them.
struct ResultScene {
    // The resets come first because the lines after them write into the same singletons: the user
    // id, the nickname and the ladder would be lost the other way round. Types and the content
    // root are set before the menu scene is made. The id "me" matters beyond this block, since
    // Settle passes the same id to mark the player's own row.
    ResultScene() {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        RealPVPManager::Instance().ResetForTests();
        RealPVPNetworkManager::Instance().ResetForTests();
        // Sends the game's requests to this scene's own stub server, so a test can choose the
        // replies by route and count what was asked.
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("me");
        PlayerInfo::Instance().playerNickName("Me");
        eng::Application::resetForTests();
        eng::Application::setPlaying(true);
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        controller = &testkit::MakeMenuScene(engine);
        // Loaded last, after the manager's reset, so that the rank values which tests set next
        // have star and point limits to move within.
        RealPVPManager::Instance().DataControl().SetPvpRankConfigData(Ladder());
    }
    // The body runs while the members still live, so the screen controller is reset before the
    // engine that runs its scene goes. After the body the members are destroyed in reverse order:
    // engine, stub, data path.
    ~ResultScene() {
        stub.release();
        UIScreenController::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        eng::Resources::setContentRoot("");
        eng::Application::resetForTests();
        // The stub's address dies with the scene, so the override is pointed away from it; a later
        // request would otherwise go to a port where this scene's server no longer listens.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        RealPVPManager::Instance().ResetForTests();
        RealPVPNetworkManager::Instance().ResetForTests();
        OnlineSettings::SetForTests({});
        PlayerInfo::Reset();
    }
    // Advances simulated time in fixed steps. The counter adds up in floating point, so the number
    // of frames may be one more than the division suggests: ten times 0.1 falls just short of 1.0,
    // and run(1.0) makes 11 frames. Checks on timing need that much slack.
    void run(double seconds, double step = 0.1) {
        for (double t = 0; t < seconds; t += step) {
            engine.runFrame(step);
            // Frames carry simulated time, but a request to the stub takes real time. The short
            // sleep lets replies arrive between frames; without it many simulated seconds could
            // pass before the first answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Shows a screen or popup by its registered name, lets two frames pass, and finds its
    // component through the controller's cache. The result is null when the name gave no screen or
    // the screen's node has no T, so callers assert on it before use. The pointer is borrowed: the
    // screen belongs to the scene.
    template <typename T>
    T* open(const std::string& name, const std::vector<std::any>& args = {}, bool popup = false) {
        if (popup)
            UIScreenController::PushPopup(name, args);
        else
            UIScreenController::PushScreen(name, args);
        run(0.2);
        UIScreen* s = UIScreenController::GetScreenFromCache(name);
        return s ? s->node().get<T>() : nullptr;
    }
    // Feeds a finished race to the manager through the same reader that parses a player's entry.
    // In "pos" the tens digit is the place and the last digit tells whether the racer finished:
    // "11" is first and finished, "20" is second and not finished. A call starts a new settlement,
    // which makes the once-per-settlement effects due again.
    static void Settle(std::vector<std::pair<std::string, std::string>> places) {
        std::vector<RealPVPSettlePlayer> list;
        for (const auto& [uid, pos] : places)
            list.push_back(
                RealPVPSettlePlayer::Read({{"uid", uid}, {"pos", pos}, {"dis", "1200_40.5"}}, false, "me"));
        RealPVPManager::Instance().ShowSettlement(std::move(list));
    }

    // Members are built in this order and destroyed in reverse, so the data path is in place
    // before the stub and the engine start and is given back after both are gone. The stub
    // likewise outlives the engine, whose frames send requests to it.
    testkit::ScopedDataPath data;
    HttpStub stub;
    eng::Engine engine;
    UIScreenController* controller = nullptr;
};

// ---- the rank animation ---------------------------------------------------------------------------

// A gained star plays a copy of the star effect on its slot, which goes a second later; a lost star
// fades out where it stood.
TEST(ResultData, AGainedStarFlashesOnItsSlotAndALostOneFadesOut) {
    ResultScene scene;
    RealPVPManager& pvp = RealPVPManager::Instance();
    // One star of three and no points. Star slots count from 0, so the coming second star belongs
    // on slot index 1, the slot the checks below look at.
    pvp.DataControl().PvpRankData(RankValue(1, 1, 1, 0));
    ResultScene::Settle({{"me", "21"}, {"-10000", "11"}});
    auto* screen = scene.open<RealPVPResultDataScreen>("RealPVPResultData");
    ASSERT_NE(screen, nullptr);
    RealPvpControl& control = *screen->pvpControl;
    ASSERT_NE(control.detail, nullptr);
    ASSERT_NE(control.detail->PvpStars(), nullptr);
    ASSERT_NE(control.delStar, nullptr);
    // Lets the screen's own opening pass before the test starts a change by hand. This settlement
    // has to leave the rank at one star, since the later check expects exactly two after a single
    // gained star.
    scene.run(1.5);
    const eng::Node* slot1 = control.detail->PvpStars()->StarByIndex(1);
    ASSERT_NE(slot1, nullptr);
    // Counts the copies of the effect that stand active beside the slot. The name is matched by
    // its beginning, as rfind at position 0 does, so a copy with a longer name counts too, while
    // an inactive template doesn't. It checks the position of each copy it counts on the way.
    auto flashes = [&] {
        int n = 0;
        for (const auto& c : slot1->parent()->children())
            if (c->name().rfind("AddStar", 0) == 0 && c->isActiveSelf()) {
                ++n;
                EXPECT_EQ(c->xform().localPosition(), slot1->xform().localPosition());
            }
        return n;
    };
    control.UpdateRank(1, 0);
    // One short frame instead of run(), to look at the effect at its very start, before its one
    // second is over.
    scene.engine.runFrame(0.02);
    EXPECT_EQ(flashes(), 1) << "the effect plays on the slot of the coming star";
    EXPECT_EQ(control.rankTip(), Strings::Get(std::string_view("REAL_PVP_STAR_UP")));
    scene.run(1.5, 0.05);
    EXPECT_EQ(flashes(), 0) << "the copy is gone a second later";
    EXPECT_EQ(RankNow(), RankValue(1, 1, 2, 0));

    // The rank now has two stars, so the one to lose is again the star on slot index 1. That is
    // why the fading star is compared with the same slot as the flash was.
    control.UpdateRank(-1, 0);
    scene.engine.runFrame(0.02);
    const auto* fade = control.delStar->get<ui::TweenAlpha>();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(control.delStar->isActiveSelf());
    EXPECT_FLOAT_EQ(fade->from, 1.0f);
    EXPECT_FLOAT_EQ(fade->to, 0.0f);
    EXPECT_TRUE(fade->enabled()) << "the fade plays";
    EXPECT_EQ(control.delStar->xform().localPosition(), slot1->xform().localPosition())
        << "on the star that is lost";
    EXPECT_EQ(control.rankTip(), Strings::Get(std::string_view("REAL_PVP_STAR_DOWN")));
}

// One change of rank to play out. The start is a packed RankValue; stars and points are the
// changes handed to UpdateRank and may be negative. The name becomes the suffix of the test's
// name, so it must be made of letters and digits and be unique within the suite.
struct AnimationCase {
    const char* name;
    int start, stars, points;
};

// Holds no state of its own: the test body builds a fresh ResultScene for each way of ending the
// animation, so one way can't leave a rank behind for the next.
class RankAnimation : public ::testing::TestWithParam<AnimationCase> {};

// Leaving applies the rest in the animation's own order (the stars one at a time, then the points on
// the rank they lead to): points first, or the stars in one step, would end elsewhere when the points
// fill the bar after three stars.
TEST_P(RankAnimation, WatchedOrSkippedTheRankEndsTheSame) {
    const AnimationCase& c = GetParam();
    // Filled by the first pass and used as the expected rank by the other two, so the watched pass
    // has to stay first in the loop.
    int watched = 0;
    for (int skip = 0; skip < 3; ++skip) {
        SCOPED_TRACE(skip == 0 ? "watched" : skip == 1 ? "left at once" : "left after the first step");
        ResultScene scene;
        RealPvpDataControl& data = RealPVPManager::Instance().DataControl();
        data.PvpRankData(c.start);
        // The control stands alone on a bare node, with no screen around it, so the rank
        // arithmetic has to work without stars or a bar to draw on. One frame passes before the
        // change, so the control is already running when UpdateRank comes.
        RealPvpControl& control = scene.engine.world().create("Control").add<RealPvpControl>();
        scene.engine.runFrame();
        control.UpdateRank(c.stars, c.points);
        if (skip == 0) {
            // The bound of 4000 frames, 200 simulated seconds, turns an animation that never ends
            // into a failed check below instead of a hanging run.
            for (int i = 0; i < 4000 && control.animating(); ++i) scene.engine.runFrame(0.05);
            EXPECT_FALSE(control.animating());
            watched = RankNow();
            // Without this a change that did nothing would pass, because three unmoved ranks are
            // equal too.
            EXPECT_NE(watched, c.start) << "the change moved the rank";
        } else {
            if (skip == 2) scene.engine.runFrame(0.05);
            // Switching the node off is what leaving the screen amounts to for the control:
            // whatever is still owed is applied at once, without a further frame. Both remainders
            // must then read 0, or the rest could be applied a second time later.
            control.node().activate(false);
            EXPECT_EQ(control.addStar(), 0);
            EXPECT_EQ(control.addScore(), 0);
            EXPECT_EQ(RankNow(), watched);
        }
    }
}

// The cases cover the turns where order matters. With a bar of 100, 90 + 30 fills it, while
// ThreeStarsThenPointsFillTheBar has to place three stars before 90 + 20 fills it on the rank they
// lead to. StarsThenPointsAcrossABigRank starts on Bronze's last small rank. ALostStar ends at 10
// + 20 points without filling the bar, and DownASmallRank has no star left to give, so it must
// drop to the small rank below.
INSTANTIATE_TEST_SUITE_P(
    Steps, RankAnimation,
    ::testing::Values(AnimationCase{"TwoStarsToTheNextSmallRank", RankValue(1, 1, 2, 50), 2, 30},
                      AnimationCase{"PointsFillTheBar", RankValue(1, 1, 0, 90), 0, 30},
                      AnimationCase{"ThreeStarsThenPointsFillTheBar", RankValue(1, 1, 1, 90), 3, 20},
                      AnimationCase{"StarsThenPointsAcrossABigRank", RankValue(1, 3, 2, 80), 1, 40},
                      AnimationCase{"ALostStar", RankValue(1, 2, 1, 10), -1, 20},
                      AnimationCase{"DownASmallRank", RankValue(1, 2, 0, 0), -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A second change while the first animates: its stars replace the rest, its points (a loss too) add
// to the rest as they stand, and the rank ends where both lead.
TEST(RankAnimationOnce, ASecondChangeRunsBesideTheFirst) {
    ResultScene scene;
    RealPVPManager::Instance().DataControl().PvpRankData(RankValue(1, 1, 0, 0));
    RealPvpControl& control = scene.engine.world().create("Control").add<RealPvpControl>();
    scene.engine.runFrame();
    control.UpdateRank(1, 5);
    // No frame runs between the two calls, so the first star is already taken from the count when
    // UpdateRank returns. The second call sets the stars still to come to 0 and adds its points: 5
    // - 3 leaves 2. The star under way still lands, hence one star and 2 points at the end.
    control.UpdateRank(0, -3);
    EXPECT_EQ(control.addStar(), 0) << "the stars left are replaced (the first is under way)";
    EXPECT_EQ(control.addScore(), 2) << "the points add up as they stand";
    for (int i = 0; i < 4000 && control.animating(); ++i) scene.engine.runFrame(0.05);
    EXPECT_EQ(RankNow(), RankValue(1, 1, 1, 2));
}

// ---- the score screen ------------------------------------------------------------------------------

TEST(ResultBreakdown, NothingIsLostAtTheBottomNorUnderProtection) {
    ResultScene scene;
    RealPVPManager& pvp = RealPVPManager::Instance();
    // The star change by place, with the place as a string key: first gains one, second keeps its
    // stars, third loses one. The checks below ask for places 1 and 3.
    const Json stars = {{"1", 1}, {"2", 0}, {"3", -1}};
    pvp.SetRankStarConfig(&stars);
    pvp.DataControl().PvpRankData(RankValue(1, 1, 0, 0));
    // The lowest rank of the ladder with no star and no points: the table says -1 for third place,
    // but there is nothing below to fall to, so the change is reported as 0.
    EXPECT_EQ(RealPVPResultDataScreen::Compute(3, true, false).starChange, 0) << "the very bottom";
    EXPECT_EQ(RealPVPResultDataScreen::Compute(1, true, true).starChange, 1);
    pvp.DataControl().PvpRankData(RankValue(1, 2, 1, 0));
    EXPECT_EQ(RealPVPResultDataScreen::Compute(3, false, false).starChange, -1);
    pvp.DataControl().PvpRankData(RankValue(1, 2, 1, 0));
    // The rank and the place are the same as in the check that gave -1 just above, so this setting
    // alone accounts for the loss turning into 0. The protectedRank flag lets a caller tell this 0
    // from the one at the bottom of the ladder or from a plain second place.
    pvp.DataControl().SetUpDrop(2);
    const auto b = RealPVPResultDataScreen::Compute(3, false, false);
    EXPECT_EQ(b.starChange, 0);
    EXPECT_TRUE(b.protectedRank);
}

// The streak and the star belong to the settlement, not to the showing of the screen. A player can
// go on to the placings and come back to the score, and a change applied on each opening would
// then count the same race twice.
TEST(ResultData, OpensByNameAndAnimatesTheRaceOncePerSettlement) {
    ResultScene scene;
    RealPVPManager& pvp = RealPVPManager::Instance();
    const Json stars = {{"1", 1}, {"2", 0}, {"3", -1}};
    pvp.SetRankStarConfig(&stars);
    pvp.DataControl().PvpRankData(RankValue(1, 1, 0, 0));
    ResultScene::Settle({{"me", "11"}, {"-10000", "20"}});
    auto* screen = scene.open<RealPVPResultDataScreen>("RealPVPResultData");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->pvpControl, nullptr);
    // Time for the opening up to the point where the streak is counted and the place is shown; the
    // longer run further down lets the star's animation end before the rank is read.
    scene.run(1.5);
    EXPECT_EQ(pvp.DataControl().WinTimes(), 1) << "the streak grew with the win";
    EXPECT_EQ(PlayerInfo::Instance().Rewards().StatCount(Stat::REAL_PVP_FIGHT_NumberOne), 1)
        << "the streak award's counter follows the streak";
    EXPECT_EQ(screen->labelPvpIndex->text, Strings::Get(std::string_view("REAL_PVP_Rank_Index"), {"1"}));
    ASSERT_NE(NotebookScreen::Instance(), nullptr);
    // The backdrop belongs to the notebook screen, not to the score screen, so it doesn't vanish
    // by itself when the score is left. The score screen has to switch it on and off, and both
    // directions are checked.
    eng::Node* backdrop = NotebookScreen::Instance()->realPVPResultDataBG;
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->isActiveSelf()) << "the result backdrop behind the score";
    scene.run(3.0);
    EXPECT_EQ(RankNow(), RankValue(1, 1, 1, 0)) << "the winner's star";
    EXPECT_EQ(screen->node().get<BackBtnBehaviourAndroid>(), nullptr) << "the back key does nothing here";
    // Shown again for the same race: no second streak step, no second star.
    screen->InResultEntry();
    // The way on from the score leads to the placings, which gives the next opening of the score a
    // real second showing over an unchanged settlement.
    scene.run(0.2);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPResultEntry");
    EXPECT_FALSE(backdrop->isActiveSelf());
    scene.open<RealPVPResultDataScreen>("RealPVPResultData");
    scene.run(4.0);
    EXPECT_EQ(pvp.DataControl().WinTimes(), 1);
    EXPECT_EQ(RankNow(), RankValue(1, 1, 1, 0));
}

// The share button shows where sharing is switched on; the picture is taken without the buttons,
// which come back when the share ends.
TEST(ResultData, TheSharePictureLeavesTheButtonsOutAndBringsThemBack) {
    ResultScene scene;
    // Set before the screen opens, because the screen decides when it is shown whether the share
    // button appears.
    OnlineSettings::SetForTests({{"isRealPVPShareEnable", "true"}});
    ResultScene::Settle({{"me", "11"}, {"-10000", "20"}});
    auto* screen = scene.open<RealPVPResultDataScreen>("RealPVPResultData");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->_btnShare, nullptr);
    ASSERT_NE(screen->_uiShare, nullptr);
    ASSERT_NE(screen->buttonClose, nullptr);
    EXPECT_TRUE(screen->_btnShare->isActiveSelf());
    // With two buttons the continue button stands left of the centre and the share button right of
    // it; the last check of this test sees the continue button return to x = 0 when it is alone.
    EXPECT_LT(screen->buttonClose->xform().localPosition().x, 0.0f) << "the two buttons side by side";
    EXPECT_GT(screen->_btnShare->xform().localPosition().x, 0.0f);
    ASSERT_NE(screen->tableScore, nullptr);
    scene.run(1.0);
    const eng::Node& lines = screen->labelScoreAddDesc1->node();
    const eng::Node& values = screen->labelScoreAddDesc2->node();
    EXPECT_FALSE(screen->labelScoreAddDesc1->text.empty());
    EXPECT_GT(values.xform().localPosition().x, lines.xform().localPosition().x)
        << "the values beside their lines";
    EXPECT_FLOAT_EQ(values.xform().localPosition().y, lines.xform().localPosition().y);
    // The checks follow without a frame between, so both buttons must be gone by the time the call
    // returns. If they went a frame later, a capture taken at once would still show them.
    screen->GotoShareScreenShot();
    EXPECT_FALSE(screen->_btnShare->isActiveSelf());
    EXPECT_FALSE(screen->buttonClose->isActiveSelf());
    EXPECT_TRUE(screen->_uiShare->node().isActiveSelf());
    scene.run(0.5);
    // Closing the share panel is what brings the buttons back; the screen doesn't restore them on
    // its own while the panel is open.
    screen->_uiShare->Close();
    scene.run(0.5);
    EXPECT_TRUE(screen->_btnShare->isActiveSelf());
    EXPECT_TRUE(screen->buttonClose->isActiveSelf());

    OnlineSettings::SetForTests({});
    // Show reads the setting again, so a screen that is kept and shown once more follows a switch
    // that was changed in the meantime, both in the button's visibility and in the layout.
    screen->Show();
    EXPECT_FALSE(screen->_btnShare->isActiveSelf()) << "sharing switched off";
    EXPECT_FLOAT_EQ(screen->buttonClose->xform().localPosition().x, 0.0f)
        << "the continue button alone, centred";
}

// A star earned by points flies from the points bar to its place and glows there from its landing
// on; the glow stays when the screen is shown again.
TEST(ResultData, AStarEarnedByPointsFliesToItsPlaceAndKeepsAGlow) {
    ResultScene scene;
    RealPVPManager& pvp = RealPVPManager::Instance();
    // The table has a row for first place only, and that row gives 0. The player comes second, so
    // the race itself moves no star, and whatever changes later comes from the UpdateRank call in
    // this test.
    const Json stars = {{"1", 0}};
    pvp.SetRankStarConfig(&stars);
    pvp.DataControl().PvpRankData(RankValue(1, 1, 0, 95));
    ResultScene::Settle({{"me", "21"}, {"-10000", "11"}});
    auto* screen = scene.open<RealPVPResultDataScreen>("RealPVPResultData");
    ASSERT_NE(screen, nullptr);
    RealPvpControl& control = *screen->pvpControl;
    ASSERT_NE(control.objScoreStar, nullptr);
    ASSERT_NE(control.objScoreStarLight, nullptr);
    scene.run(1.5);
    // Counts nodes under a root whose name begins with the given text and whose own switch is on.
    // It goes down into inactive nodes as well, so an active node under a hidden parent counts
    // too. The inner function is a std::function because it has to call itself.
    auto activeNamed = [](const eng::Node& root, std::string_view name) {
        int n = 0;
        std::function<void(const eng::Node&)> walk = [&](const eng::Node& node) {
            if (node.name().rfind(name, 0) == 0 && node.isActiveSelf()) ++n;
            for (const auto& c : node.children()) walk(*c);
        };
        walk(root);
        return n;
    };
    // 95 + 10 passes the bar's 100 and becomes a star. The bar starts again from 0 rather than
    // from the 5 left over, which is why the rank expected below is one star and 0 points.
    control.UpdateRank(0, 10);
    // Two marks that stay set once raised. The first tells that the flying copy was seen at all;
    // the second tells that some frame after the flight, while the animation still ran, had no
    // glow. Checking after the loop alone would miss a glow that comes late.
    bool flew = false, bareAfterLanding = false;
    // Small steps, so that the short flight is caught in at least one frame, with a bound of 400
    // frames or 8 simulated seconds.
    for (int i = 0; i < 400 && control.animating(); ++i) {
        scene.engine.runFrame(0.02);
        const bool flying = activeNamed(screen->node(), "ScoreStar") == 1;
        flew = flew || flying;
        if (flew && !flying && control.animating())
            bareAfterLanding = bareAfterLanding || activeNamed(screen->node(), "StarLight") == 0;
    }
    EXPECT_FALSE(bareAfterLanding) << "the glow comes with the landing, before the wait";
    EXPECT_FALSE(control.animating());
    EXPECT_TRUE(flew) << "a copy of the star was under way";
    EXPECT_EQ(activeNamed(screen->node(), "ScoreStar"), 0) << "the flying copy is gone";
    EXPECT_EQ(RankNow(), RankValue(1, 1, 1, 0));
    EXPECT_EQ(activeNamed(screen->node(), "StarLight"), 1) << "the new star keeps its glow";
    // Off and on again, as when the screen is left and shown once more. The count must still be
    // exactly 1: neither a lost glow nor a second one on top of the first.
    control.node().activate(false);
    control.node().activate(true);
    scene.run(0.1);
    EXPECT_EQ(activeNamed(screen->node(), "StarLight"), 1);
}

// ---- the placings screen ---------------------------------------------------------------------------

TEST(ResultEntry, RowsShowThePlacesAndThePlaceRewardIsPaidOncePerSettlement) {
    ResultScene scene;
    // This racer is known from the match's player list but has no race dummy, so his row gets a
    // name and no user id, and with no id there is nobody to send a friend request to.
    RealPvpRankPlayer robot;
    robot.uid = "-10000";
    robot.nickName = "疾风少年";
    RealPVPManager::Instance().PvpRankPlayers = {robot};
    // Four racers for a screen with three rows: the fourth gets no row, as the size check below
    // shows. Only "me" has a last digit of 1 and so a finishing time; the others read -1.
    ResultScene::Settle({{"me", "11"}, {"-10000", "20"}, {"extra", "30"}, {"fourth", "40"}});
    // Taken before the screen opens, since opening is what pays the place's reward: the 50 coins
    // of the ladder's first place.
    const int coins = PlayerInfo::Instance().amountOfCoins();
    auto* screen = scene.open<RealPVPResultEntryScreen>("RealPVPResultEntry", {std::any(tLeagueType::None)});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 50);
    ASSERT_EQ(screen->playersInfo.size(), 3u);
    EXPECT_EQ(screen->playersInfo[0]->data().userID, "me");
    EXPECT_EQ(screen->playersInfo[1]->data().nickName, "疾风少年");
    EXPECT_EQ(screen->playersInfo[1]->data().runTime, -1.0f) << "not finished";
    EXPECT_FALSE(screen->playersInfo[1]->_btnAdd->isActiveSelf())
        << "known from the match alone: no user id to ask";
    EXPECT_FALSE(screen->playersInfo[0]->_btnAdd->isActiveSelf());
    for (const RealPVPResultEntryPlayerInfo* row : screen->playersInfo) {
        ASSERT_NE(row->_spriteDwk, nullptr);
        EXPECT_EQ(row->_spriteDwk->spriteName, RealPVPManager::GetFrameTexture(row->data().rank));
    }
    // The first place's coins in the coin pack's picture; the other coin styles by the widget's level.
    RealPVPResultEntryRankAward* reward = screen->playersInfo[0]->_Reward;
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(reward->node().isActiveSelf());
    EXPECT_EQ(reward->labelRewardNum->text, "50");
    EXPECT_EQ(reward->spriteRewardIcon->spriteName, "icon_coinPack_3");
    EXPECT_EQ(reward->spriteRewardIcon->width, 26);
    const auto coins50 = GameItemManager::Instance().CreateGeneralItem(ItemType::Currencys, "COIN", 50);
    ASSERT_NE(coins50, nullptr);
    // A loose sprite that takes the item's own icon, so the picture expected at level 0 comes from
    // the item itself and not from a name written here.
    ui::Sprite own;
    coins50->SetIcon(own);
    const struct {
        int lv;
        std::string name;
        int side;
    } styles[] = {{0, own.spriteName, 17}, {2, "icon_doubleCoins", 24}};
    // The same 50 coins drawn at two other widget levels. Level 0 keeps the item's own picture at
    // a side of 17, level 2 takes the double coins at 24; the first place above had the coin pack
    // at 26.
    for (const auto& c : styles) {
        reward->showLv = c.lv;
        reward->SetData(coins50.get());
        EXPECT_EQ(reward->spriteRewardIcon->spriteName, c.name) << c.lv;
        EXPECT_EQ(reward->spriteRewardIcon->height, c.side) << c.lv;
    }
    reward->showLv = 1;
    // Null stands for a row without a reward: the widget hides itself instead of keeping the
    // picture from the call before.
    reward->SetData(nullptr);
    EXPECT_FALSE(reward->node().isActiveSelf());
    // The rows take their backgrounds from the layout.
    const eng::Color marked = eng::Color32{1, 2, 3, 255};
    // A made-up colour is put into the three fields that the rows should read: the player's own
    // for the first row, the odd one for the second, the even one for the third. The rows take it
    // at the next showing, where a colour fixed in the code would fail the comparison.
    screen->playersInfo[0]->_clrPlayer = screen->playersInfo[1]->_clrOddNormal = marked;
    screen->playersInfo[2]->_clrEvenNormal = marked;
    // Shown again over the same settlement: nothing more; a new settlement pays again.
    UIScreenController::PushScreen("RealPVPSinglePropScreen");
    // Another screen on top makes the placings leave, so that the next open is a true second
    // showing. The kept screen is the same object, which is why the old pointer is still used
    // after it.
    scene.run(0.2);
    scene.open<RealPVPResultEntryScreen>("RealPVPResultEntry", {std::any(tLeagueType::None)});
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 50);
    for (const RealPVPResultEntryPlayerInfo* row : screen->playersInfo)
        EXPECT_EQ(row->_imgBackground->color, marked) << row->data().index;
    // First place again, but in a settlement of its own, so another 50 coins come on top and the
    // total is 100.
    ResultScene::Settle({{"me", "11"}, {"-10000", "21"}});
    UIScreenController::PushScreen("RealPVPSinglePropScreen");
    scene.run(0.2);
    scene.open<RealPVPResultEntryScreen>("RealPVPResultEntry", {std::any(tLeagueType::None)});
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 100);
}

// Each other racer is named from his race dummy, else from the match (without a user id), else not
// at all; only a stranger with a user id can be asked to be a friend, and after a friend-room race the
// points column marks the racers who need no asking.
TEST(ResultEntry, RacersAreNamedFromTheirDummyOrTheMatchAndOnlyStrangersCanBeAsked) {
    ResultScene scene;
    PvpDirector& director = scene.engine.world().create("PvpDirector").add<PvpDirector>();
    OnlineSettings::SetForTests({{"UserInf", "true"}});
    SocialSystemManager::ResetForTests();
    // A fellow on the friends' list. He has a user id like the stranger does, so the missing ask
    // button on his row can come only from the friendship.
    GFellow fellow;
    fellow.Id = "friend";
    SocialSystemManager::Instance().SetToLeaderboard().push_back(fellow);
    RealPvpRankPlayer robot;
    robot.uid = "-10000";
    robot.nickName = "Robot";
    RealPVPManager::Instance().PvpRankPlayers = {robot};
    // The expected row of each racer. The stranger and the friend get their names from race
    // dummies, the robot from the match's list, and "nobody" from neither, so he is shown as "-".
    // An empty name, as for "me", means the name isn't checked.
    const struct {
        std::string uid, name, userID;
        bool canAsk, known;
    } racers[] = {
        {"me", "", "me", false, true},        {"stranger", "Stranger", "stranger", true, true},
        {"-10000", "Robot", "", false, true}, {"friend", "Pal", "friend", false, true},
        {"nobody", "-", "", false, false},
    };
    for (const tLeagueType race : {tLeagueType::None, tLeagueType::FriendRoom}) {
        // The kind of race is given twice, here in the director and below as the screen's
        // argument, and the two have to agree as they do after a real race.
        director.m_leagueType = race;
        // Three rows a showing: the racers in two settlements.
        for (std::size_t from = 0; from < std::size(racers); from += 3) {
            // Leaving the placings clears the race's dummies: they are made for each race.
            UIScreenController::PushScreen("RealPVPSinglePropScreen");
            scene.run(0.2);
            // Made only after the other screen has come up, because leaving the placings would
            // have cleared them. Both are made for each settlement, though only one of the two
            // racers is in it; a dummy without a settled racer gets no row.
            DummyMgr::CreateDummy(2, 0, 0, 0, "Stranger", false, "stranger", "");
            DummyMgr::CreateDummy(3, 0, 0, 0, "Pal", false, "friend", "");
            std::vector<std::pair<std::string, std::string>> places;
            // Builds "11", "21" and "31": places counted from 1 within this settlement, each with
            // a last digit of 1, so these racers have finished.
            for (std::size_t i = from; i < std::min(from + 3, std::size(racers)); ++i)
                places.emplace_back(racers[i].uid, std::to_string(10 * (i - from + 1) + 1));
            ResultScene::Settle(places);
            auto* screen = scene.open<RealPVPResultEntryScreen>("RealPVPResultEntry", {std::any(race)});
            ASSERT_NE(screen, nullptr);
            for (std::size_t i = 0; i < places.size(); ++i) {
                const auto& c = racers[from + i];
                SCOPED_TRACE(c.uid + (race == tLeagueType::FriendRoom ? " in a friend room" : ""));
                const RealPVPResultEntryPlayerInfo* row = screen->playersInfo[i];
                if (!c.name.empty()) {
                    EXPECT_EQ(row->labelName->text, c.name);
                }
                EXPECT_EQ(row->data().userID, c.userID);
                EXPECT_EQ(row->_btnAdd->isActiveSelf(), c.canAsk);
                // The points column carries a mark in two cases. A racer nobody knows gets "-" in
                // either kind of race. In a friend room a known racer who can't be asked, such as
                // the friend or the robot, gets a long dash where the ask button would be; the
                // stranger keeps the button and no mark.
                const bool dash = !c.known || (race == tLeagueType::FriendRoom && !c.canAsk);
                EXPECT_EQ(row->_labelIntegral->node().isActiveSelf(), dash);
                if (dash) {
                    EXPECT_EQ(row->_labelIntegral->text, c.known ? "—" : "-");
                }
                if (!c.known) {
                    EXPECT_EQ(row->labelTime->text, "-");
                }
                ASSERT_NE(row->spriteHead, nullptr);
                EXPECT_TRUE(row->spriteHead->node().isActiveSelf()) << "the character's face";
                // What a tap opens is checked for the ordinary race alone; the friend-room pass
                // ends here for the row.
                if (race != tLeagueType::None) continue;
                // A tap on the row opens the profile of a racer with a user id.
                ui::Button* tap = row->_imgBackground->node().get<ui::Button>();
                ASSERT_NE(tap, nullptr);
                tap->onClick();
                scene.run(0.2);
                // The popup must be open exactly when the row has a user id, so the robot's row
                // and the unknown racer's row have to stay silent. It is closed after each row so
                // that the next tap starts with none open.
                EXPECT_EQ(UIScreenController::GetCurrentPopupName() == "PlayerInfoPopup", !c.userID.empty());
                UIScreenController::ClosePopupNamed("PlayerInfoPopup");
                scene.run(0.2);
            }
        }
    }
    // The scene's own clean-up covers neither the dummies nor the friends' list, so both are
    // cleared by hand before the next test.
    DummyMgr::ClearDummy();
    SocialSystemManager::ResetForTests();
}

// A league final's placings go back by themselves ten seconds after they appear, counting down the
// seconds; any other league stage waits for the back button.
TEST(ResultEntry, ALeagueFinalReturnsByItselfAfterTenSeconds) {
    ResultScene scene;
    LeagueMatchMgr& league = LeagueMatchMgr::Instance();
    std::vector<std::string> entered;
    // The hook is shared by the whole process, and the replacement writes into a vector local to
    // this test. The saved hook therefore goes back before the test ends.
    const auto saved = AnalyticsHooks::current().simpleStr;
    AnalyticsHooks::current().simpleStr = [&entered](const std::string& type, const std::string& key,
                                                     const std::string& value, const std::string&) {
        if (type == ToString(EventLogType::LeagueMatch) && key == "MatchEnterSettlementPVPScreen")
            entered.push_back(value);
    };
    // Key 31 belongs to the final and 11 to an earlier stage, so the same steps show first the
    // countdown and then its absence.
    for (const int key : {31, 11}) {
        SCOPED_TRACE(key);
        // The reset comes before the key is set, as it would otherwise undo it; the key in turn
        // has to be there before the settlement is shown.
        league.ResetForTests();
        league.matchKey = key;
        ResultScene::Settle({{"me", "11"}, {"-10000", "20"}});
        UIScreenController::PushScreen("RealPVPSinglePropScreen");
        scene.run(0.2);
        // Emptied right before the opening, so that the comparison below asks for one entry event
        // from this showing, carrying the stage's key, and no second one.
        entered.clear();
        auto* screen =
            scene.open<RealPVPResultEntryScreen>("RealPVPResultEntry", {std::any(tLeagueType::League)});
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(entered, std::vector<std::string>{std::to_string(key)});
        ASSERT_NE(screen->_labelLeagueFinalWaitTime, nullptr);
        const bool final = key == 31;
        EXPECT_EQ(screen->_labelLeagueFinalWaitTime->node().isActiveSelf(), final);
        if (final) {
            // The seconds are rounded up: two frames of the opening have passed, 9.8 seconds are
            // left, and the label still reads 10. After about five more seconds some 4.8 are left
            // and it reads 5.
            EXPECT_EQ(screen->_labelLeagueFinalWaitTime->text, "(10S)");
        }
        scene.run(5.0);
        if (final) {
            EXPECT_EQ(screen->_labelLeagueFinalWaitTime->text, "(5S)");
        }
        EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPResultEntry");
        // Brings the total past ten seconds, after which the final has gone to the league's
        // screen. The earlier stage has had the same time and must still be on the placings.
        scene.run(5.5);
        EXPECT_EQ(UIScreenController::GetTopScreenName(),
                  final ? RealPVPManager::LEAGUE_SCREEN : "RealPVPResultEntry");
    }
    AnalyticsHooks::current().simpleStr = saved;
    league.ResetForTests();
}

// Any popup over the placings takes the models and their names away until it closes.
TEST(ResultEntry, APopupOverThePlacingsHidesTheModelsUntilItCloses) {
    ResultScene scene;
    ResultScene::Settle({{"me", "11"}, {"-10000", "20"}});
    auto* screen = scene.open<RealPVPResultEntryScreen>("RealPVPResultEntry", {std::any(tLeagueType::None)});
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->modelStage, nullptr);
    // A stage without models would have nothing to hide, and the checks on it below would say
    // little.
    ASSERT_GT(screen->modelCount(), 0u);
    ASSERT_TRUE(screen->modelStage->shown());
    UIScreenController::PushPopup("PVPRulePopup");
    scene.run(0.2);
    EXPECT_FALSE(screen->modelStage->shown());
    EXPECT_FALSE(screen->rolesInfo[0]->node().isActiveSelf());
    UIScreenController::ClosePopupNamed("PVPRulePopup");
    scene.run(0.2);
    EXPECT_TRUE(screen->modelStage->shown());
    EXPECT_TRUE(screen->rolesInfo[0]->node().isActiveSelf());
    // Bringing the names back must not simply switch on all three: the third was hidden before the
    // popup, because no racer stands there, and has to stay so.
    EXPECT_FALSE(screen->rolesInfo[2]->node().isActiveSelf()) << "two racers, two names";
}

// The placings show each racer's model with its name raised to the model's height, and sound the
// unlock jingle.
TEST(ResultEntry, NamesStandAtTheirModelsHeightAndTheUnlockSoundPlays) {
    ResultScene scene;
    // The scene has no audio loop of its own here, so the test adds one and gives its unlock
    // source a clip; the screen then has something to sound when it opens.
    AudioStateLoop& audio = scene.engine.world().create("AudioStateLoop").add<AudioStateLoop>();
    audio.unlockSource->clip = std::make_shared<eng::AudioClip>("unlock", 1.0f);
    ResultScene::Settle({{"me", "11"}, {"-10000", "20"}});
    auto* screen = scene.open<RealPVPResultEntryScreen>("RealPVPResultEntry", {std::any(tLeagueType::None)});
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->modelCount(), 2u);
    EXPECT_TRUE(audio.unlockSource->isPlaying());
    for (std::size_t i = 0; i < 2; ++i) {
        RealPVPResultRoleInfo* name = screen->rolesInfo[i];
        eng::Node* model = screen->model(i);
        ASSERT_NE(name, nullptr);
        ASSERT_NE(model, nullptr);
        const float height = RealPVPResultEntryScreen::GetObjectSize(*model).y;
        EXPECT_GT(height, 0.0f);
        const eng::Vec3 at = name->node().xform().localPosition();
        // The name's height follows the model's in a fixed ratio of 140 to 9.8, so a model 4.9
        // units tall has its name at y = 70. Only the height moves: x stays at the home position
        // that the layout gave.
        EXPECT_FLOAT_EQ(at.y, height * 140.0f / 9.8f) << i;
        EXPECT_FLOAT_EQ(at.x, name->homePosition().x);
        // The colour mark must be the very start of the text. The first place here is the player
        // himself and gets the yellow mark, the other racer gets the white one.
        EXPECT_EQ(name->labelName->text.find(i == 0 ? "[FFFE12]" : "[FFFFFF]"), 0u);
    }
}

// After a friend-room race only the room's master is offered to run again; anyone else's press
// (the button hidden) starts nothing.
TEST(ResultEntry, InAFriendRoomOnlyTheMasterMayRunAgain) {
    ResultScene scene;
    PvpDirector& director = scene.engine.world().create("PvpDirector").add<PvpDirector>();
    director.m_leagueType = tLeagueType::FriendRoom;
    ResultScene::Settle({{"me", "11"}, {"a", "20"}});
    HRealPVPRoomManager& rooms = HRealPVPRoomManager::instance();
    for (const bool master : {true, false}) {
        SCOPED_TRACE(master ? "master" : "inviter");
        // Set before the placings are shown again, since the button's visibility is settled at the
        // showing. Both passes use one settlement, so the flag is the one thing that differs.
        rooms.isMasterInRun = master;
        UIScreenController::PushScreen("RealPVPSinglePropScreen");
        scene.run(0.2);
        auto* screen =
            scene.open<RealPVPResultEntryScreen>("RealPVPResultEntry", {std::any(tLeagueType::FriendRoom)});
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->_btnRunAgain, nullptr);
        EXPECT_EQ(screen->_btnRunAgain->isActiveSelf(), master);
        // The master's press isn't tried here; what follows is for the guest alone.
        if (master) continue;
        testkit::LogCapture log;
        // The handler is called directly, because the hidden button can't be pressed. Hiding it
        // isn't enough: the handler itself has to turn down a player who isn't the master, leaving
        // the screen where it is and no room behind.
        screen->OnButtonFight();
        scene.run(0.2);
        EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPResultEntry");
        EXPECT_EQ(rooms.roomData(), nullptr);
    }
    // The room manager isn't part of the scene's resets, so the flag is put back by hand.
    rooms.isMasterInRun = false;
}

// The placings' share: the button where sharing is on; the picture leaves the top-right buttons out.
TEST(ResultEntry, TheSharePictureLeavesTheButtonsOutAndBringsThemBack) {
    ResultScene scene;
    // Two separate switches: one brings the share button, the other the feedback button. Both are
    // on so that the test can see both leave the picture.
    OnlineSettings::SetForTests({{"isRealPVPShareEnable", "true"}, {"FeedBackSwitch", "true"}});
    ResultScene::Settle({{"me", "11"}, {"-10000", "20"}});
    auto* screen = scene.open<RealPVPResultEntryScreen>("RealPVPResultEntry", {std::any(tLeagueType::None)});
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->_btnShare, nullptr);
    ASSERT_NE(screen->_uiShare, nullptr);
    ASSERT_NE(screen->_submit, nullptr);
    EXPECT_TRUE(screen->_btnShare->isActiveSelf());
    ASSERT_NE(screen->modelStage, nullptr);
    ASSERT_NE(screen->modelStage->modelView, nullptr);
    const auto& models = screen->modelStage->modelView->renderTarget;
    ASSERT_NE(models, nullptr);
    // The models are drawn into a picture of their own, which the screen then shows. Its revision
    // goes up with a drawing, so a higher number right after the call proves that the models were
    // drawn for the capture, without waiting for the next frame.
    const std::uint64_t drawn = models->revision();
    screen->GotoShareScreenShot();
    EXPECT_GT(models->revision(), drawn) << "the models' picture drawn for the capture";
    EXPECT_FALSE(screen->_btnShare->isActiveSelf());
    EXPECT_FALSE(screen->_submit->isActiveSelf());
    scene.run(0.5);
    // The panel's own close is what returns both buttons; they stay away for as long as it is
    // open.
    screen->_uiShare->Close();
    scene.run(0.5);
    EXPECT_TRUE(screen->_btnShare->isActiveSelf());
    EXPECT_TRUE(screen->_submit->isActiveSelf());
}

// The back key on the placings closes the open share panel first, then the feedback popup, and only
// with neither open leaves the screen.
TEST(ResultEntry, TheBackKeyClosesTheSharePanelOrTheFeedbackBeforeLeaving) {
    ResultScene scene;
    OnlineSettings::SetForTests({{"isRealPVPShareEnable", "true"}, {"FeedBackSwitch", "true"}});
    ResultScene::Settle({{"me", "11"}, {"-10000", "20"}});
    auto* screen = scene.open<RealPVPResultEntryScreen>("RealPVPResultEntry", {std::any(tLeagueType::None)});
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->_uiShare, nullptr);
    // One full press of the back key, which reaches the game as Escape: down for a frame, then up
    // for a frame. Without the release the next call would not count as a new press.
    const auto pressBack = [&] {
        eng::Input::queueKey(eng::KeyCode::Escape, true);
        scene.run(0.1);
        eng::Input::queueKey(eng::KeyCode::Escape, false);
        scene.run(0.1);
    };
    screen->GotoShareScreenShot();
    scene.run(0.5);
    ASSERT_TRUE(screen->IsShowShare());
    // First press with the share panel open: the panel goes and the placings stay. The share
    // button's return shows that the key took the same way out as the panel's close button, not
    // just hid the panel.
    pressBack();
    EXPECT_FALSE(screen->IsShowShare());
    EXPECT_TRUE(screen->_btnShare->isActiveSelf()) << "closed as its own close button does";
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPResultEntry");

    screen->OnButtonSubmit();
    scene.run(0.2);
    ASSERT_TRUE(screen->IsShowFeedback());
    pressBack();
    EXPECT_FALSE(screen->IsShowFeedback());
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPResultEntry");
    // Compared with the model count instead of with true, so the check also holds for a stage that
    // has no models to bring back.
    EXPECT_EQ(screen->modelStage->shown(), screen->modelCount() > 0) << "the models come back";

    // The third press finds neither the panel nor the popup, and now the screen itself is left.
    pressBack();
    EXPECT_NE(UIScreenController::GetTopScreenName(), "RealPVPResultEntry");
}

// The placings' super VIP badges: another racer's as the settlement says, the own row's as the profile
// says and following it; only the own badge is a button.
TEST(ResultEntry, RowsShowTheSuperVipBadgesAndOnlyTheOwnOneOffersTheMembership) {
    ResultScene scene;
    OnlineSettings::SetForTests({{"ShowSuperVIP", "true"}});
    std::vector<RealPVPSettlePlayer> list;
    // The part of "extraInfo" before the comma decides the badge of another racer: "1,205" shows
    // it, "0" doesn't. The player's own entry says 0, and yet his row will show a badge, because
    // that row goes by the profile and not by the settlement.
    for (const auto& [uid, pos, extra] :
         {std::tuple{"me", "11", "0,0"}, std::tuple{"vip", "20", "1,205"}, std::tuple{"plain", "30", "0"}})
        list.push_back(RealPVPSettlePlayer::Read(
            {{"uid", uid}, {"pos", pos}, {"dis", "1200_40.5"}, {"extraInfo", extra}}, false, "me"));
    RealPVPManager::Instance().ShowSettlement(std::move(list));
    auto* screen = scene.open<RealPVPResultEntryScreen>("RealPVPResultEntry", {std::any(tLeagueType::None)});
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->playersInfo.size(), 3u);
    struct Seen {
        bool shown;
        std::string sprite;
        bool button;
    };
    // Reads the row afresh on each call, so the same lambda shows the row before and after a
    // change of the profile without opening the screen again. A missing button node, a node
    // without a button and a disabled button all count as no button.
    const auto seen = [&](std::size_t row) {
        const RealPVPResultEntryPlayerInfo& r = *screen->playersInfo[row];
        EXPECT_NE(r._imgVIP, nullptr);
        const auto* button = r.buttonVIP ? r.buttonVIP->get<ui::Button>() : nullptr;
        return Seen{r._imgVIP->node().isActiveSelf(), r._imgVIP->spriteName, button && button->enabled()};
    };
    const auto red = eng::Color(VIPManager::SUPERVIP_RED_COLOUR);
    EXPECT_TRUE(seen(0).shown);
    EXPECT_EQ(seen(0).sprite, "cjhy_003_001") << "the own badge offers the membership";
    EXPECT_TRUE(seen(0).button);
    EXPECT_TRUE(seen(1).shown);
    EXPECT_EQ(seen(1).sprite, "cjhy_003");
    EXPECT_FALSE(seen(1).button);
    EXPECT_EQ(screen->playersInfo[1]->labelName->color, red);
    EXPECT_FALSE(seen(2).shown);
    // No frame runs between the change and the checks, so the row has to redraw as part of the
    // change itself: the offering badge gives way to the member's, and the name turns red.
    PlayerInfo::Instance().DailyRecords().SuperVIP(1);
    EXPECT_EQ(seen(0).sprite, "cjhy_003");
    EXPECT_EQ(screen->playersInfo[0]->labelName->color, red);
    // The switch goes off first and the profile changes after it, so that the redraw which the
    // profile's change sets off already finds the badge forbidden.
    OnlineSettings::SetForTests({});
    PlayerInfo::Instance().DailyRecords().SuperVIP(0);
    EXPECT_FALSE(seen(0).shown) << "no badge where the super VIP may not be shown";
    EXPECT_FALSE(seen(0).button);
}

// The run-again button is named in the chosen language.
TEST(ResultEntry, TheRunAgainButtonSpeaksTheChosenLanguage) {
    for (const auto& [language, caption] :
         {std::pair{"chinese", "重新对战"}, std::pair{"english", "Race again"}}) {
        SCOPED_TRACE(language);
        // Built before the scene, so the texts are in place when the screen writes its captions,
        // and destroyed after it. Each language has a scene of its own, so no screen is kept from
        // the language before.
        const ShippedStringsIn texts(language);
        ResultScene scene;
        ResultScene::Settle({{"me", "11"}, {"-10000", "20"}});
        auto* screen =
            scene.open<RealPVPResultEntryScreen>("RealPVPResultEntry", {std::any(tLeagueType::None)});
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->_txtRunAgain, nullptr);
        EXPECT_EQ(screen->_txtRunAgain->text, caption);
    }
}

// A league row shows points, not a reward: the place's points of the stage outside the final; in the
// final through or out, and after its last round the placing's name; nothing without the stage's row.
TEST(ResultEntry, LeagueRowsShowThePlacesPointsOrTheFinalsPlacings) {
    ResultScene scene;
    LeagueMatchMgr& league = LeagueMatchMgr::Instance();
    league.ResetForTests();
    GenericNetworkManager::NetworkResult config;
    config.resultCode = config.contentCode = 0;
    // Three stages in order: the first pays 30, 20 and 10 points, the second pays 7 for first
    // place alone, and the third, the final, has rounds instead of points. In the cases below key
    // 11 reads the first, 20 the second, and the keys in the thirties the final.
    config.jsonData = Json::parse(
        R"({"code":0,"data":{"matchConfig":{"id":1,"rankConfig":[{"rankIntegral":{"1":30,"2":20,"3":10}},)"
        R"({"rankIntegral":{"1":7}},{"circleNum":5}]}}})");
    std::string error;
    ASSERT_TRUE(league.ReadConfigReply(config, error)) << error;
    const std::string names = Strings::Get(std::string_view("REAL_PVP_LEAGUE_FINAL_RANK_NAME"));
    ASSERT_EQ(std::count(names.begin(), names.end(), ','), 2) << names;
    // Takes the i-th of the three names that one text holds between commas: it steps over i commas
    // and cuts at the next. For the last name there is no next comma; find gives npos, the length
    // becomes larger than what is left, and substr stops at the end of the text.
    const auto name = [&names](int i) {
        std::size_t from = 0;
        for (int k = 0; k < i; ++k) from = names.find(',', from) + 1;
        return names.substr(from, names.find(',', from) - from);
    };
    const auto points = [](int n) {
        return Strings::Get(std::string_view("INTEGRAL_ADD"), {std::to_string(n)});
    };
    const std::string through = Strings::Get(std::string_view("REAL_PVP_LEAGUE_FINAL_PROMOTION"));
    const std::string out = Strings::Get(std::string_view("REAL_PVP_LEAGUE_FINAL_ELIMINATE"));
    // The index counts places from 0. So key 11 with index 2 is third place and its 10 points, and
    // key 20 with index 1 is a place without points of its own, shown as 0. Index 3, a fourth
    // place, gives no text in the first stage or in the final. With last set, the final's placing
    // has a name instead of through or out.
    const struct {
        int key, index;
        bool last;
        std::string text;
    } cases[] = {
        {11, 0, false, points(30)}, {11, 2, false, points(10)}, {11, 3, false, ""},
        {20, 0, false, points(7)},  {20, 1, false, points(0)},  {32, 0, false, through},
        {32, 2, false, out},        {36, 0, true, name(0)},     {35, 2, true, name(2)},
        {31, 3, true, ""},
    };
    for (const auto& c : cases) {
        league.isFinalFightMax = c.last;
        EXPECT_EQ(RealPVPResultEntryPlayerInfo::LeaguePointsText(c.key, c.index), c.text)
            << c.key << " place " << c.index + 1;
    }
    // The entry screen's rows of a league settlement show the points in place of the reward.
    league.isFinalFightMax = false;
    league.matchKey = 11;
    RealPvpRankPlayer other;
    other.uid = "a";
    other.nickName = "A";
    RealPVPManager::Instance().PvpRankPlayers = {other};
    std::vector<RealPVPSettlePlayer> list;
    // Only the player's own entry carries the stage's key, and the other racer's row has to use it
    // too. These entries are read as a league's, with a true flag, and give the place as a plain
    // "1" or "2", unlike the two-digit form of the ranked race.
    list.push_back(RealPVPSettlePlayer::Read({{"uid", "me"}, {"pos", "1"}, {"matchKey", 11}}, true, "me"));
    list.push_back(RealPVPSettlePlayer::Read({{"uid", "a"}, {"pos", "2"}}, true, "me"));
    RealPVPManager::Instance().ShowSettlement(std::move(list));
    auto* screen =
        scene.open<RealPVPResultEntryScreen>("RealPVPResultEntry", {std::any(tLeagueType::League)});
    ASSERT_NE(screen, nullptr);
    ASSERT_GE(screen->playersInfo.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const RealPVPResultEntryPlayerInfo* row = screen->playersInfo[static_cast<std::size_t>(i)];
        ASSERT_NE(row->_labelIntegral, nullptr);
        EXPECT_TRUE(row->_labelIntegral->node().isActiveSelf());
        EXPECT_EQ(row->_labelIntegral->text, points(i == 0 ? 30 : 20))
            << "the other racer takes the player's key";
        EXPECT_FALSE(row->_Reward->node().isActiveSelf());
    }
    league.ResetForTests();
}

// Minutes, seconds and hundredths, cut and not rounded: 75.456 is 1 minute, 15 seconds and 45
// hundredths. For 9.999 rounding would carry over to ten seconds, where cutting keeps 9 and 99. A
// time of -1 marks a racer who hasn't finished and gives a text instead.
TEST(ResultEntry, RunTimesCutTheHundredths) {
    EXPECT_EQ(RealPVPResultEntryPlayerInfo::TimeText(75.456f), "1:15:45");
    EXPECT_EQ(RealPVPResultEntryPlayerInfo::TimeText(9.999f), "0:09:99");
    EXPECT_EQ(RealPVPResultEntryPlayerInfo::TimeText(-1.0f),
              Strings::Get(std::string_view("PVP_GAME_UNCOMPLETE")));
}

// The prefs hold a single string: the eight digits of the day followed by the count. After three
// on 20261230 it reads 202612303. On another day the stored day no longer matches, so the count
// starts over and the next one writes 1, not 4.
TEST(ResultFeedback, ThreeADayThenTheLimit) {
    testkit::ScopedDataPath data;
    // Drops the prefs held in memory, so that a count kept by another test can't use up part of
    // the three; the same call at the end clears what this test wrote.
    eng::Prefs::discard();
    using S = RealPVPResultEntryScreen;
    EXPECT_TRUE(S::AllowOpen("20261230"));
    for (int i = 0; i < 3; ++i) S::RefreshCount("20261230");
    EXPECT_EQ(eng::Prefs::getString(S::kFeedbackKey), "202612303");
    EXPECT_FALSE(S::AllowOpen("20261230"));
    EXPECT_TRUE(S::AllowOpen("20261231")) << "a new day";
    S::RefreshCount("20261231");
    EXPECT_EQ(eng::Prefs::getString(S::kFeedbackKey), "202612311");
    eng::Prefs::setString(S::kFeedbackKey, "20261231x");
    EXPECT_TRUE(S::AllowOpen("20261231")) << "an unreadable count counts 0";
    eng::Prefs::discard();
}

// A feedback needs a choice or words of its own: spaces and the input's hint are no words.
TEST(ResultFeedback, ASubmissionNeedsAChoiceOrWordsAndSendsWhatItHolds) {
    // A checkBox of -1 means nothing chosen, while 0 and 1 are choices. Spaces go from inside the
    // words as well, so " 太 难 了 " is sent as "太难了". The hint is taken out even behind real words,
    // which leaves "Fun" of "FunTap to type". The English hint has spaces of its own, so removing
    // spaces mustn't keep it from being recognised.
    const struct {
        const char* language;
        int checkBox;
        const char* typed;
        bool refused, choice;
        const char* content;
    } cases[] = {{"chinese", -1, "", true, false, ""},
                 {"chinese", -1, "   ", true, false, ""},
                 {"chinese", -1, " 点击输入内容 ", true, false, ""},
                 {"chinese", 1, "", false, true, ""},
                 {"chinese", 0, " 太 难 了 ", false, true, "太难了"},
                 {"chinese", -1, "好玩点击输入内容", false, false, "好玩"},
                 {"english", -1, " Tap to type ", true, false, ""},
                 {"english", -1, "FunTap to type", false, false, "Fun"}};
    for (const auto& c : cases) {
        // The hint to be removed is the one of the language in use, so the language is set before
        // the text is read.
        const ShippedStringsIn texts(c.language);
        const RealPVPFeedBack::Submission s = RealPVPFeedBack::Read(c.checkBox, c.typed);
        EXPECT_EQ(s.refused, c.refused) << c.checkBox << " '" << c.typed << "'";
        EXPECT_EQ(s.sendChoice, c.choice) << c.typed;
        EXPECT_EQ(s.content, c.content) << c.typed;
    }
}

// The placings screen's feedback button opens the popup over hidden models; a sent feedback counts
// towards the day's three and brings the models back; after the third the popup stays shut.
TEST(ResultFeedback, ThePopupHidesTheModelsCountsASubmissionAndKeepsTheDailyLimit) {
    ResultScene scene;
    OnlineSettings::SetForTests({{"FeedBackSwitch", "true"}});
    ResultScene::Settle({{"me", "11"}, {"-10000", "20"}});
    auto* screen = scene.open<RealPVPResultEntryScreen>("RealPVPResultEntry", {std::any(tLeagueType::None)});
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->modelStage, nullptr);
    EXPECT_TRUE(screen->_submit->isActiveSelf());
    // Read once, so that the keys expected in the loop are built from one and the same day.
    const std::string today = RealPVPResultEntryScreen::Today();
    for (int sent = 1; sent <= 3; ++sent) {
        screen->OnButtonSubmit();
        scene.run(0.2);
        auto* popup =
            dynamic_cast<RealPVPFeedBack*>(UIScreenController::GetScreenFromCache(RealPVPFeedBack::Name));
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(UIScreenController::GetCurrentPopupName(), RealPVPFeedBack::Name);
        EXPECT_FALSE(screen->modelStage->shown()) << "the models would stand over the popup";
        EXPECT_EQ(popup->_checkBox, -1) << "every showing starts without a choice";
        // With no choice and no words the popup refuses and stays open. The refusal mustn't count
        // either: the stored number below has to equal the number of feedbacks really sent.
        popup->OnSubmit();
        EXPECT_EQ(UIScreenController::GetCurrentPopupName(), RealPVPFeedBack::Name) << "nothing to send";
        ASSERT_NE(popup->_dislike, nullptr);
        popup->_dislike->setValue(true);
        // Changing the toggle's value is followed by the popup's own handler, called by hand,
        // which reads the toggles into _checkBox; the dislike toggle stands for 0.
        popup->OnChange();
        EXPECT_EQ(popup->_checkBox, 0);
        popup->OnSubmit();
        scene.run(0.2);
        EXPECT_NE(UIScreenController::GetCurrentPopupName(), RealPVPFeedBack::Name);
        EXPECT_EQ(eng::Prefs::getString(RealPVPResultEntryScreen::kFeedbackKey),
                  today + std::to_string(sent));
        EXPECT_EQ(screen->modelStage->shown(), screen->modelCount() > 0);
    }
    // The fourth press of the day. The popup must not open, and the models must not have been
    // hidden for it: with no popup to close, nothing would bring them back.
    screen->OnButtonSubmit();
    scene.run(0.2);
    EXPECT_NE(UIScreenController::GetCurrentPopupName(), RealPVPFeedBack::Name) << "the day's limit";
    EXPECT_TRUE(screen->modelStage->shown() || screen->modelCount() == 0);
}

// ---- the matching screen ---------------------------------------------------------------------------

TEST(MatchScreen, AMatchFillsTheSlotsWithTheRoomKind) {
    ResultScene scene;
    // The player stands in the middle of the list and another racer is the master. His own slot is
    // the first one on the screen whatever the order here, so "a" and "b" are expected in slots 1
    // and 2. Three racers make the room kind KP3.
    const Json match = {{"code", 0},
                        {"data",
                         {{"roomId", "r7"},
                          {"master", "a"},
                          {"player",
                           {{{"uid", "a"}, {"nick", "A"}, {"pvpRand", 5}},
                            {{"uid", "me"}, {"nick", "Me"}},
                            {{"uid", "b"}, {"nick", "B"}}}}}}};
    auto asked = std::make_shared<std::atomic<int>>(0);  // the scene's stub outlives this block's locals
    scene.stub.route("/photon/randUser", [asked, match](const HttpStub::Request&) {
        // The first request gets a reply without a match, which keeps the search going, and from
        // the second on the match comes. That makes the test see two requests, and with them that
        // the board is sent once and not with each poll.
        return ++*asked < 2 ? HttpStub::Reply{200, R"({"code":300})"} : HttpStub::Reply{200, match.dump()};
    });
    auto* popup = scene.open<RealPVPMatchPopUp>("RealPVPMatchScreen", {std::any(tLeagueType::None)});
    ASSERT_NE(popup, nullptr);
    // One frame a turn, up to 200 of them or 20 simulated seconds, so a search that never takes
    // the match fails at the next check instead of hanging.
    for (int i = 0; i < 200 && popup->roomID().empty(); ++i) scene.run(0.1);
    EXPECT_EQ(popup->roomID(), "r7");
    EXPECT_EQ(popup->roomType(), tRoomType::KP3);
    EXPECT_EQ(popup->players[1]->userID(), "a");
    EXPECT_EQ(popup->players[2]->userID(), "b");
    EXPECT_FALSE(popup->getData());
    const auto sent = scene.stub.requests();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_TRUE(sent[0].has("hbd")) << "the first request carries the board";
    EXPECT_FALSE(sent[1].has("hbd"));
    scene.run(6.0, 0.02);
    EXPECT_GE(popup->loading(), 0.99f) << "the loading bar ran";
    ASSERT_NE(popup->_successEffect, nullptr);
    const eng::Vec3 shown = popup->_successEffect->xform().localPosition();
    // Closing the effect leaves it active and moves it to a depth of 100000, with x and y
    // untouched. Code that wants to know whether it is in view therefore has to look at its depth
    // and not at whether it is active.
    popup->SetOpenEffect(false);
    const eng::Vec3 away = popup->_successEffect->xform().localPosition();
    EXPECT_TRUE(popup->_successEffect->isActiveSelf()) << "only its depth takes it out of view";
    EXPECT_EQ(away.z, 100000.0f);
    EXPECT_EQ(away.x, shown.x);
    EXPECT_EQ(away.y, shown.y);
}

// A match of another race kind fills nothing, but it ends this search all the same.
TEST(MatchScreen, AnotherKindsMatchEndsTheSearchAndFillsNothing) {
    ResultScene scene;
    scene.stub.route("/photon/randUser", [](const HttpStub::Request&) {
        return HttpStub::Reply{200, R"({"code":300})"};
    });
    auto* popup = scene.open<RealPVPMatchPopUp>("RealPVPMatchScreen", {std::any(tLeagueType::None)});
    ASSERT_NE(popup, nullptr);
    scene.run(0.5);
    // Handed straight to the match control, past the stub, as a league's match would arrive while
    // this popup is still searching for a ranked race.
    RealPVPManager::Instance().MatchControl.MatchPlayerData({RealPvpRankPlayer{}}, "league-room", "x",
                                                            tLeagueType::League);
    EXPECT_FALSE(popup->getData());
    EXPECT_TRUE(popup->roomID().empty());
    // A request that was already under way may still reach the stub after the search has ended, so
    // the count is taken a second later and compared after seven more.
    scene.run(1.0);
    const std::size_t asked = scene.stub.requests().size();
    scene.run(7.0);
    EXPECT_EQ(scene.stub.requests().size(), asked) << "the polling stopped";
}

// A league entry's action runs once, when the match has come: paid, the race goes on; not paid, the
// race is cancelled and the player is back on the league hub. The league's search asks the league's
// join path, never the ranked race's, under the stage's title.
// The own slot's badge and name follow the super VIP as it changes while the search runs; an
// opponent's slot keeps what the match said.
TEST(MatchScreen, TheOwnSlotFollowsTheSuperVipAsItChanges) {
    ResultScene scene;
    OnlineSettings::SetForTests({{"ShowSuperVIP", "true"}});
    scene.stub.route("/photon/randUser", [](const HttpStub::Request&) {
        return HttpStub::Reply{200, R"({"code":300})"};
    });
    auto* popup = scene.open<RealPVPMatchPopUp>("RealPVPMatchScreen", {std::any(tLeagueType::None)});
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(popup->players.size(), 2u);
    // The first slot is the player's own and follows the profile. It is changed several times
    // below with no frame in between, so badge and name colour have to be redrawn within the
    // change itself.
    PvpMatchingPlayer& own = *popup->players[0];
    ASSERT_NE(own._imgVIP, nullptr);
    ASSERT_NE(own.labelName, nullptr);
    EXPECT_EQ(own._imgVIP->spriteName, "cjhy_003_001") << "the badge that offers the membership";
    PlayerInfo::Instance().DailyRecords().SuperVIP(1);
    EXPECT_EQ(own._imgVIP->spriteName, "cjhy_003");
    EXPECT_EQ(own.labelName->color, eng::Color(VIPManager::SUPERVIP_RED_COLOUR));
    PlayerInfo::Instance().DailyRecords().SuperVIP(0);
    EXPECT_EQ(own._imgVIP->spriteName, "cjhy_003_001");
    EXPECT_EQ(own.labelName->color, eng::Color::white());
    // A slot that is switched off must stop listening, or the profile would go on calling into
    // slots that are no longer shown. The badge keeping its old picture after the last change is
    // the proof.
    own.node().activate(false);
    PlayerInfo::Instance().DailyRecords().SuperVIP(1);
    EXPECT_EQ(own._imgVIP->spriteName, "cjhy_003_001") << "a disabled slot no longer listens";
}

TEST(MatchScreen, TheEntryActionRunsOnceWhenTheMatchComesAndAFailedOneCancelsTheRace) {
    // Each outcome gets a scene of its own, so the unpaid race can't profit from a room or a
    // loading bar left by the paid one.
    for (const bool paid : {true, false}) {
        ResultScene scene;
        const Json match = {{"code", 0},
                            {"data",
                             {{"roomId", "r9"},
                              {"master", "me"},
                              {"player", {{{"uid", "me"}, {"nick", "Me"}}, {{"uid", "a"}, {"nick", "A"}}}}}}};
        scene.stub.route("/photon/joinMatch", HttpStub::Reply{200, match.dump()});
        int runs = 0;
        // Declared as a std::function<bool()> and not as a plain lambda, because it travels in a
        // std::any, which gives its content back only under the exact type it was stored with. It
        // returns whether the entry was paid; the counter it refers to shows how often it ran.
        const std::function<bool()> entry = [&runs, paid] {
            ++runs;
            return paid;
        };
        auto* popup = scene.open<RealPVPMatchPopUp>(
            "RealPVPMatchScreen",
            {std::any(tLeagueType::League), std::any(LeagueState::second), std::any(entry)});
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_txtTitle->text, LeagueMatchMgr::leagueMatchName(LeagueState::second));
        for (int i = 0; i < 100 && runs == 0; ++i) scene.run(0.1);
        // Goes on well after the first run, so that a second run of the action would show in the
        // counter, and a paid race has the time to fill its loading bar.
        scene.run(6.0, 0.02);
        const auto sent = scene.stub.requests();
        ASSERT_FALSE(sent.empty());
        for (const auto& r : sent) EXPECT_EQ(r.path, "/photon/joinMatch");
        EXPECT_TRUE(sent[0].has("grade") && sent[0].has("hbd")) << "the league's join request, board first";
        EXPECT_EQ(runs, 1) << "paid " << paid;
        // The action is dropped once it has run, which is what keeps a later reply or frame from
        // charging the entry again.
        EXPECT_FALSE(popup->hasEntryAction());
        EXPECT_EQ(popup->roomID().empty(), !paid) << "an unpaid entry takes no room";
        EXPECT_EQ(popup->loading() >= 0.99f, paid) << "the race is prepared only when paid";
        if (!paid) {
            EXPECT_EQ(UIScreenController::GetTopScreenName(), RealPVPManager::LEAGUE_SCREEN);
        }
    }
}

// A reply given to each request of the search and the state it should end in: barred is the ranked
// race's own limit flag, busy the wait before another try. The name is the test's suffix and also
// picks the longer wait for the silent case.
struct MatchReplyCase {
    const char* name;
    const char* reply;
    bool barred;
    bool busy;
};

// Carries the reply as its parameter and nothing else; the scene is made in the test body.
class MatchScreenReplies : public ::testing::TestWithParam<MatchReplyCase> {};

TEST_P(MatchScreenReplies, EndTheSearchAsTheyShould) {
    ResultScene scene;
    scene.stub.route("/photon/randUser", HttpStub::Reply{200, GetParam().reply});
    auto* popup = scene.open<RealPVPMatchPopUp>("RealPVPMatchScreen", {std::any(tLeagueType::None)});
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 100 && popup->getData(); ++i) scene.run(0.1);
    // A server that keeps answering without a match gives no reason to stop, so here the search
    // has to give up by itself. The loop above has already spent ten simulated seconds, and these
    // 32 come on top, in coarse steps to save real time.
    if (std::string(GetParam().name) == "Silent") scene.run(32.0, 0.25);
    EXPECT_FALSE(popup->getData());
    EXPECT_TRUE(popup->objMatchReset->isActiveSelf());
    EXPECT_EQ(RealPVPManager::Instance().DataControl().LimitFunction(), GetParam().barred);
    // With a full server the close button stands alone at first, and the start button returns
    // after the six seconds run below. In the other two cases there is no wait, and the close
    // button isn't shown.
    EXPECT_EQ(popup->buttonRankStartClose->isActiveSelf(), GetParam().busy);
    if (GetParam().busy) {
        EXPECT_TRUE(popup->buttonRankStartClose->isActiveSelf()) << "the retry waits";
        scene.run(6.0);
        EXPECT_TRUE(popup->buttonRankStart->isActiveSelf());
    }
}

// A league search that the server bars is barred in the league's flag, and the next search of the
// league goes straight to the barred state without asking.
TEST(MatchScreen, ABarredLeagueSearchMarksTheLeague) {
    ResultScene scene;
    // The league's flag lives in a singleton that the scene doesn't reset, so it is cleared before
    // the test and again after it; left set, it would bar league searches in the tests that
    // follow.
    LeagueMatchMgr::Instance().LimitFunction = false;
    scene.stub.route("/photon/joinMatch", HttpStub::Reply{200, R"({"code":6107})"});
    auto* popup = scene.open<RealPVPMatchPopUp>(
        "RealPVPMatchScreen", {std::any(tLeagueType::League), std::any(LeagueState::preliminary)});
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 100 && popup->getData(); ++i) scene.run(0.1);
    EXPECT_TRUE(LeagueMatchMgr::Instance().LimitFunction);
    EXPECT_FALSE(RealPVPManager::Instance().DataControl().LimitFunction()) << "the ranked race is not barred";
    // The count before the retry. As the flag is now set, the retry must reach the barred state
    // from the flag alone, so four seconds later the number of requests is still the same.
    const std::size_t asked = scene.stub.requests().size();
    popup->OnResetMacth();
    scene.run(4.0);
    EXPECT_EQ(scene.stub.requests().size(), asked);
    LeagueMatchMgr::Instance().LimitFunction = false;
}

// Three ways to end without a match: the first sets the limit flag, the second starts the wait,
// and the third sets neither and ends by time alone. Renaming "Silent" would take away the longer
// run which that case needs, since the test body looks for that name.
INSTANTIATE_TEST_SUITE_P(Replies, MatchScreenReplies,
                         ::testing::Values(MatchReplyCase{"Barred", R"({"code":6107})", true, false},
                                           MatchReplyCase{"ServerFull", R"({"code":50001})", false, true},
                                           MatchReplyCase{"Silent", R"({"code":300})", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
