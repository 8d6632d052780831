// The publisher SDK's activity replies and popups, and the platform gift bag's repeated answers.
#include "events/holiday/CorvalaActivity.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "events/holiday/RedPacketPopup.h"
#include "events/holiday/ViravevBagButtons.h"
#include "events/holiday/ViravevGiftManager.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "run/control/GameStats.h"
#include "testkit/StopAtWrite.h"
#include "testkit/TempDir.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/GameOverScreen.h"
#include "velmor_source_dir.h"

#include <nlohmann/json.hpp>

namespace {

// Three activities, each less complete than the one before. The first mixes numbers and numeric
// strings, as in "7" and 10, and has a null field, all of which must be accepted. Its second
// condition, 3000, is the score the game-over tests rely on.
constexpr const char* kList =
    R"({"result":[{"id":"7","act_url":"u","title":"跑分","start_time":"20260101","end_time":"20260131",)"
    R"("short_title":"s","desc":"d","button_text":"b","event":1,"show_times_type":null,)"
    R"("reward_list":[{"condition":{"type":2,"num":10},"prize":{"content":"c","num":1}},)"
    R"({"condition":{"type":5,"num":"3000"},"prize":{"content":"c","num":1}}]},)"
    R"({"id":8,"act_url":"u","title":"second","start_time":"20260101","end_time":"20260131","desc":"x"},)"
    R"({"id":9}]})";

// The activity lists, the popup's flags and the profile are statics that outlive a test, so both
// ends of the fixture reset them.
class ActivityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        // Keeps the profile in memory. A test that reads the saved file back has to turn saving on
        // again first.
        PlayerInfo::Instance().dontSaveData = true;
        CorvalaActivity::ResetForTests();
        ActivityPopup::ResetForTests();
    }
    void TearDown() override {
        CorvalaActivity::ResetForTests();
        ActivityPopup::ResetForTests();
        PlayerInfo::Reset();
    }
    // Declared before the engine, so the data folder is there when the engine is built and goes
    // away after it.
    testkit::ScopedDataPath data;
    eng::Engine engine;
};

TEST_F(ActivityTest, AListReplyIsReadUpToItsFaultAndReplacedByTheNext) {
    CorvalaActivity::SplitGetActivityListSuccess(kList);
    // A reference to the static list, so it also shows what the second reply leaves there.
    const auto& a = CorvalaActivity::_reward_listA;
    ASSERT_EQ(a.size(), 2u) << "the second activity lacks short_title: read up to there, the third not read";
    EXPECT_EQ(a[0].act_Id, 7);
    EXPECT_EQ(a[0].reward_list.size(), 2u);
    // The reply carries this number as the string "3000".
    EXPECT_EQ(a[0].reward_list[1].condition.num, 3000);
    EXPECT_EQ(a[1].title_Activity, "second");
    CorvalaActivity::SplitGetActivityListSuccess(kList);
    EXPECT_EQ(a.size(), 2u) << "a second reply replaces the records rather than adding duplicates";
    // Replies that are empty, not an object at the root, hold an object where the list belongs,
    // have an id that is no number, or carry a date with month 13. ParseList is called directly
    // with a list of its own, so the static lists are not involved.
    for (const char* bad : {"", "[]", R"({"result":{}})", R"({"result":[{"id":"x"}]})",
                            R"({"result":[{"id":1,"act_url":"","title":"","start_time":"20261332"}]})"}) {
        std::vector<CorvalaActivityEntry> out;
        EXPECT_FALSE(CorvalaActivity::ParseList(bad, true, out)) << bad;
    }
}

TEST_F(ActivityTest, TheAwardReplyIsCaughtAndTheGameOverPopupFollowsTheScoreRule) {
    for (const char* bad : {"nope", R"({"result":{}})", R"({"result":{"canget":"x"}})"}) {
        // Set to 1 before each bad reply, so the 0 below shows that the failed read cleared it and
        // not that it was 0 all along.
        CorvalaActivity::acti.canget = 1;
        EXPECT_NO_THROW(CorvalaActivity::SplitGetActivityAwardSuccess(bad)) << bad;
        EXPECT_EQ(CorvalaActivity::acti.canget, 0) << bad;
    }
    CorvalaActivity::SplitGetActivityListSuccess(kList);
    // Names activity 7 again, the one whose reward list from the first reply holds the 3000
    // condition.
    CorvalaActivity::SplitGetActivityPopupSuccess(
        R"({"result":[{"id":7,"act_url":"","title":"","start_time":"20260101","end_time":"20260102",)"
        R"("desc":"","event":0,"show_times_type":0}]})");
    ActivityPopup::ResetForTests();  // the popup reply's own advert
    CorvalaActivity::SplitGetActivityAwardSuccess(R"({"result":{"canget":1}})");
    ASSERT_EQ(CorvalaActivity::acti.canget, 1);
    // The game-over screen's showing checks the run's score once the handlers are connected.
    CorvalaActivity::Connect();
    // The limit itself counts: 2999 queues nothing and 3000 does.
    const struct {
        int score;
        bool queued;
    } cases[] = {{2999, false}, {3000, true}};
    for (const auto& c : cases) {
        // The shown flag lasts for the whole process, so without this reset the first case could
        // decide the second.
        ActivityPopup::ResetForTests();
        GameStats::Instance()->set_score(c.score);
        GameOverScreen::OnGameOverScreenShown().invoke();
        EXPECT_EQ(ActivityPopup::_hasShownACPopup, c.queued) << c.score;
    }
    // The run statistics are shared by the process and TearDown does not reset them.
    GameStats::Instance()->set_score(0);
    ActivityPopup::AllowAgainThisSession();
    // Cleared by hand so that a second showing would be seen as true. The score of 5000 is above
    // the limit, which leaves the earlier showing as the reason for the refusal.
    ActivityPopup::canCollectAward = false;
    ActivityPopup::ShowWhenGameOver(5000);
    EXPECT_FALSE(ActivityPopup::canCollectAward) << "once shown, not again in this process";
}

TEST_F(ActivityTest, TheAdvertShowsOncePerProcessAndDeviceDay) {
    // One showing leaves two marks, a flag in the process and the day in the profile.
    ActivityPopup::ShowIfNeeded();
    EXPECT_TRUE(ActivityPopup::_hasShownACPopup);
    EXPECT_TRUE(PlayerInfo::Instance().Events().HasShownACPopupToday());
    // Clears the process flag but not the profile, so the day's mark alone has to stop the second
    // call.
    ActivityPopup::ResetForTests();  // a new process on the same device day
    ActivityPopup::ShowIfNeeded();
    EXPECT_FALSE(ActivityPopup::_hasShownACPopup);
}

// The shipped layouts: the advert's labels as its fields name them, the game-over texts on its own go
// and content labels, and the activity screen's footer titled by its own component.
TEST_F(ActivityTest, TheLayoutsLabelsCarryTheAdvertAndTheFooterTexts) {
    // The one test here that loads layouts, so the types are registered in it and not in SetUp.
    Layers::RegisterEngineLayers();
    uiframework::registerTypes();
    redpacket::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    const auto advert = eng::Resources::loadTemplate("Prefabs/Popups/ActivityPopup");
    ASSERT_NE(advert, nullptr);
    eng::Node& popupNode = engine.world().clone(*advert);
    auto* popup = popupNode.get<ActivityPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Init();
    // Gives null both for a missing node and for a node without a label, so a wrong path ends in a
    // failed check instead of a crash.
    const auto label = [](eng::Node& root, const char* path) {
        eng::Node* n = root.findChild(path);
        return n ? n->get<ui::Label>() : nullptr;
    };
    // Checked on its own first, because the comparison below would also hold if both sides were
    // null.
    ASSERT_NE(ActivityPopup::labelButtonGoToAC, nullptr);
    EXPECT_EQ(ActivityPopup::labelButtonGoToAC, label(popupNode, "GoButton/Label"));
    EXPECT_EQ(ActivityPopup::labelContent, label(popupNode, "Content"));
    const struct {
        const char* path;
        const char* textId;
    } texts[] = {
        {"Hours", "ACTIVITY_HOURS"}, {"Desc", "ACTIVITY_DESC"}, {"SecondDesc", "ACTIVITY_SECOND_DESC"}};
    for (const auto& t : texts) {
        ASSERT_NE(label(popupNode, t.path), nullptr) << t.path;
        EXPECT_EQ(label(popupNode, t.path)->text, Strings::Get(t.textId)) << t.path;
    }
    CorvalaActivity::SplitGetActivityListSuccess(kList);
    // Sets up by hand what the game-over popup needs: the activity with the 3000 condition in the
    // second list and an award that can be collected.
    CorvalaActivity::_reward_listB = {CorvalaActivity::_reward_listA.front()};
    CorvalaActivity::acti.canget = 1;
    // A copy of the text, since the game-over showing replaces it on the label; the popup has to
    // remember the same text in preButtonText.
    const std::string before = ActivityPopup::labelButtonGoToAC->text;
    ActivityPopup::ShowWhenGameOver(3000);
    EXPECT_EQ(ActivityPopup::preButtonText, before);
    EXPECT_EQ(ActivityPopup::labelButtonGoToAC->text, Strings::Get("POPUP_AC_GAME_OVER_BUTTON"));
    EXPECT_EQ(ActivityPopup::labelContent->text, Strings::Get("POPUP_AC_GAME_OVER_CONTENT"));
    // The popup's labels are held in static pointers, which would dangle if destroying the node
    // did not clear them.
    engine.world().destroyNow(popupNode);
    EXPECT_EQ(ActivityPopup::labelButtonGoToAC, nullptr) << "no label is kept past its popup";

    const auto screen = eng::Resources::loadTemplate("Prefabs/Screens/ActivityCenterUI");
    ASSERT_NE(screen, nullptr);
    eng::Node& screenNode = engine.world().clone(*screen);
    // Emptied first, so a text found after the frame was written by the footer's component and did
    // not come from the layout.
    for (const char* path : {"Footer/Menu", "Footer/Activity"})
        if (ui::Label* l = label(screenNode, path)) l->text.clear();
    engine.runFrame(1.0 / 60);  // the footer starts
    ASSERT_NE(label(screenNode, "Footer/Menu"), nullptr);
    EXPECT_EQ(label(screenNode, "Footer/Menu")->text, Strings::Get("AC_FOOTER_BACK"));
    EXPECT_EQ(label(screenNode, "Footer/Activity")->text, Strings::Get("AC_FOOTER_ACTIVITY"));
    engine.world().destroyNow(screenNode);
    eng::Resources::setContentRoot("");
}

TEST_F(ActivityTest, TheResultPopupIsOfferedOncePerProfileSavedWithIt) {
    // This test reads the profile back from disk, so saving is turned on.
    PlayerInfo::Instance().dontSaveData = false;
    RewardManager::ResetForTests();
    CorvalaActivity::acti.canget = 1;
    const int coins = PlayerInfo::Instance().amountOfCoins();
    ActivityCenter::ShowGiftPoppup();
    EXPECT_EQ(ACResultPopup::rType, ACResultPopup::ACResultType::PlayGameAward);
    {
        // A second profile object loaded from the file shows what a new process would find,
        // whatever the live instance holds in memory.
        PlayerInfo disk;  // a stop before the press: the next process offers it again
        disk.Load();
        EXPECT_FALSE(disk.Social().hasPayOutACResult());
    }
    // The two calls stand for two presses; the mark set by the first makes the second do nothing,
    // so the coins grow by 500 and not by 1000.
    ACResultPopup::PayOut();
    ACResultPopup::PayOut();  // a second press pays nothing more
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 500);
    EXPECT_TRUE(PlayerInfo::Instance().Social().hasPayOutACResult());
    {
        PlayerInfo disk;  // a new process reads the mark back from the saved profile
        disk.Load();
        EXPECT_TRUE(disk.Social().hasPayOutACResult());
    }
    EXPECT_FALSE(eng::Prefs::hasKey(ActivityCenter::kPaidOutKey)) << "the preference is not used any more";
    // Set back by hand, so another offer would show itself by changing the type again.
    ACResultPopup::rType = ACResultPopup::ACResultType::none;
    ActivityCenter::ShowGiftPoppup();
    EXPECT_EQ(ACResultPopup::rType, ACResultPopup::ACResultType::none) << "not offered again";

    // An older version's mark in the preferences is taken over by a fresh profile once.
    PlayerInfo::Reset();
    eng::Prefs::setInt(ActivityCenter::kPaidOutKey, 1);
    ActivityCenter::ShowGiftPoppup();
    EXPECT_EQ(ACResultPopup::rType, ACResultPopup::ACResultType::none);
    EXPECT_TRUE(PlayerInfo::Instance().Social().hasPayOutACResult());
    EXPECT_FALSE(eng::Prefs::hasKey(ActivityCenter::kPaidOutKey));

    RewardManager::ResetForTests();
}

// ---- the platform gift bag ------------------------------------------------------------------------

TEST_F(ActivityTest, RepeatedSdkAnswersPayTheGiftBagOnceAndOtherKindsAreIgnored) {
    // Prop 0 is paid as coins and prop 1 as keys, so this bag is worth 50 coins and 2 keys, the
    // amounts checked below.
    ViravevGiftManager::Instance().LoadData(nlohmann::json::parse(
        R"({"id":3,"event_name":"礼包","prize_list":[{"game_prop_list":[{"pp_identity":0,"pp_num":50},)"
        R"({"pp_identity":1,"pp_num":2}]}]})"));
    // Two kinds of button listen to the same SDK events, and the one in flight decides whose
    // answer it is.
    auto& row = engine.world().create("Row").add<UIViravevGiftButton>();
    auto& raffle = engine.world().create("Raffle").add<UIViravevRaffleButton>();
    PlayerInfo& p = PlayerInfo::Instance();
    const int coins = p.amountOfCoins(), keys = p.amountOfKeys();
    row.OnClick();
    raffle.OnClick();  // takes over before any answer came: one collection in flight
    EXPECT_EQ(ViravevBagButton::InFlight(), &raffle);
    // Until an award arrives, the last press owns the collection, so the row takes it back from
    // the raffle.
    row.OnClick();
    EXPECT_EQ(ViravevBagButton::InFlight(), &row);
    const std::string award = R"({"prizes":[{"pz_identity":"g1"}]})";
    // From here the award is being reported and the owner is fixed until the report is answered; a
    // change now would credit the answer to the wrong button.
    Corvala::giveOutViravevAwardsEvent.invoke(award);
    raffle.OnClick();
    EXPECT_EQ(ViravevBagButton::InFlight(), &row) << "a press waits while the award is reported";
    CorvalaSDKController::OnReportUserGameDataSucceededEvent.invoke(R"({"type":"yyb_lucky_draw_awards"})");
    EXPECT_EQ(p.amountOfCoins(), coins) << "the raffle's report answer is not the gift bag's";
    // The same success comes three times. The first pays and ends the collection, so the other two
    // find nothing in flight.
    for (int i = 0; i < 3; ++i) CorvalaSDKController::OnReportUserGameDataSucceededEvent.invoke("{}");
    EXPECT_EQ(p.amountOfCoins(), coins + 50);
    EXPECT_EQ(p.amountOfKeys(), keys + 2);
    EXPECT_TRUE(p.Collect().HasCollectedViravevGiftToday());
    // Paid at once: nothing is left pending or waiting for a reveal that would pay it again.
    EXPECT_TRUE(p._pendingRewards.empty());
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    EXPECT_EQ(ViravevBagButton::InFlight(), nullptr);
    // A later award of the same day pays nothing more.
    row.OnClick();
    // The whole exchange runs again, but the day's mark in the profile is set by now and the coins
    // stay at 50 above the start.
    Corvala::giveOutViravevAwardsEvent.invoke(award);
    CorvalaSDKController::OnReportUserGameDataSucceededEvent.invoke("{}");
    EXPECT_EQ(p.amountOfCoins(), coins + 50);
}

// The day's mark and the props reach the profile in one write: wherever the process stops, the profile
// on disk keeps both or neither (then a later answer may pay), never the mark without its props.
TEST_F(ActivityTest, TheGiftBagsDayMarkAndItsPropsAreSavedInOneWrite) {
    ViravevGiftManager::Instance().LoadData(nlohmann::json::parse(
        R"({"id":3,"prize_list":[{"game_prop_list":[{"pp_identity":0,"pp_num":50},{"pp_identity":3,"pp_num":2}]}]})"));
    // How many profile writes get through before the stop. With 0 nothing may arrive, with 1000
    // everything must; for the values between, either outcome is accepted as long as the mark and
    // the props agree.
    for (const int writesLeft : {0, 1, 2, 3, 1000}) {
        SCOPED_TRACE(writesLeft);
        testkit::ScopedDataPath fresh;  // each stop starts from the same disk
        // Reset after the new folder is in place, so no mark or coins from the previous round are
        // carried over.
        PlayerInfo::Reset();
        PlayerInfo::Instance().dontSaveData = false;
        // Loaded the same way as the profile read after the stop, so any starting amounts are
        // equal on both sides of the comparison.
        PlayerInfo before;
        before.Load();
        auto& row = engine.world().create("Row").add<UIViravevGiftButton>();
        {
            // The stop covers just this block; the profile is read from disk after it has ended.
            testkit::StopAtWrite stop(writesLeft, {"playerdata"});
            row.OnClick();
            Corvala::giveOutViravevAwardsEvent.invoke(R"({"prizes":[{"pz_identity":"g1"}]})");
            CorvalaSDKController::OnReportUserGameDataSucceededEvent.invoke("{}");
        }
        PlayerInfo disk;
        disk.Load();
        // The mark found on disk decides what the props must be: with it 50 coins and 2 head
        // starts more, without it no change in either.
        const bool kept = disk.Collect().HasCollectedViravevGiftToday();
        if (writesLeft == 0) {
            EXPECT_FALSE(kept);
        }
        if (writesLeft == 1000) {
            EXPECT_TRUE(kept);
        }
        EXPECT_EQ(disk.amountOfCoins(), before.amountOfCoins() + (kept ? 50 : 0));
        EXPECT_EQ(disk.Powerups().GetUpgradeAmount(PowerupType::headstart2000),
                  before.Powerups().GetUpgradeAmount(PowerupType::headstart2000) + (kept ? 2 : 0));
        // Removes this round's button, so the next round's events meet one gift button and not
        // several.
        engine.world().destroyNow(row.node());
    }
}

}  // namespace
