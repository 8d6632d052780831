// The holiday features against the simulated platform: the gift bag's page, award and report answered
// (and answered again) through the receiver, the 3D-print success arriving after the popup's order,
// the redeem button opening the redeem page and the page's close clearing the redeem mark.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "../../online/platform/PlatformFixture.h"
#include "engine/ui/Label.h"
#include "events/holiday/CorvalaActivity.h"
#include "events/holiday/Print3D.h"
#include "events/holiday/RedemptionCodeBtn.h"
#include "events/holiday/ViravevBagButtons.h"
#include "events/holiday/ViravevGiftManager.h"
#include "events/holiday/ViravevRaffleManager.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "shop/iap/InAppManager.h"
#include "ui/framework/Strings.h"

namespace {

// Tests script the Java side through sdk, press a button or raise a platform message, run frames
// where an answer needs them, and then compare the recorded calls and the player's profile. The
// features keep their state in statics and singletons that outlive a test, so SetUp and TearDown
// clear what the base fixture does not know about. Coins, keys and call counts are checked as
// growth over a value read beforehand, not as absolute numbers.
class PlatformAnswersTest : public PlatformFixture {
  protected:
    // The base fixture comes first because receiver() and phone() build on it. The player is kept
    // from saving, so prizes paid here do not reach stored data.
    void SetUp() override {
        PlatformFixture::SetUp();
        InAppManager::ResetForTests();
        receiver();
        sdk = &phone();
        // The award event is static and nothing else in this fixture connects it to the bag code.
        // Without this subscription a press would open the page, but the award would never lead to
        // a report.
        awards = CorvalaSDKController::onGetAwardsSuccessEvent.subscribeScoped(&Corvala::giveViravevAwards);
        PlayerInfo::Instance().dontSaveData = true;
    }
    // Undone in reverse: the award handler goes first, so nothing can answer while the singletons
    // are reset, and the base fixture goes last.
    void TearDown() override {
        awards.reset();
        // An order or a chosen character left in this singleton would otherwise carry over into
        // the next test.
        print3DManager::Instance().ResetForTests();
        InAppManager::ResetForTests();
        PlatformFixture::TearDown();
    }
    // Three frames are 0.05 s of game time: enough for the bag's page, award and report to run
    // through, and well below the one second the print unlock waits.
    void frames(int n = 3) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60);
    }
    // Not owned: it points at the simulator that phone() returns, and is null until SetUp has run.
    native::Simulator* sdk = nullptr;
    eng::ScopedConnection awards;
};

// The good bag is loaded once, before the loop, so the first bad value is the one that has to
// clear the 70 coins; the other two must leave the bag off and empty.
TEST_F(PlatformAnswersTest, AGiftBagReplyThatDoesNotLoadLeavesNoEarlierPrizeBehind) {
    ViravevActivityBag& bag = ViravevGiftManager::Instance();
    bag.LoadData(nlohmann::json::parse(
        R"({"id":41,"prize_list":[{"game_prop_list":[{"pp_identity":0,"pp_num":70}]}]})"));
    ASSERT_TRUE(bag.isOn);
    // All three are valid JSON, so parse() succeeds and it is LoadData that meets a string, an
    // array and a null where it expects an object.
    for (const char* bad : {R"("result")", "[1]", "null"}) {
        bag.LoadData(nlohmann::json::parse(bad));
        EXPECT_FALSE(bag.isOn) << bad;
        EXPECT_TRUE(bag.ListViravevGiftItems.empty()) << bad;
    }
}

TEST_F(PlatformAnswersTest, TheGiftBagIsPaidOnceWhateverThePlatformRepeats) {
    ViravevGiftManager::Instance().LoadData(nlohmann::json::parse(
        R"({"id":41,"event_name":"礼包","prize_list":[{"game_prop_list":[{"pp_identity":0,"pp_num":70}]}]})"));
    // The page hands out the award twice; each report is accepted twice.
    sdk->on("showActivityView", [](const native::Call&) {
        // The awards are sent from inside the call that opens the page, so the answer is already
        // on its way before OnClick returns.
        for (int i = 0; i < 2; ++i)
            native::sendMessage(CorvalaSDKController::OBJECT_NAME, "onGetAwardsSuccess",
                                R"({"prizes":[{"pz_identity":"g7"}]})");
        return native::Value(native::Null{});
    });
    sdk->on("reportUserGameData", [](const native::Call&) {
        for (int i = 0; i < 2; ++i)
            native::sendMessage(CorvalaSDKController::OBJECT_NAME, "OnReportUserGameDataSucceeded", "{}");
        return native::Value(native::Null{});
    });
    auto& row = engine.world().create("Row").add<UIViravevGiftButton>();
    // Read before the first press; both later checks are measured from this amount.
    const int coins = PlayerInfo::Instance().amountOfCoins();
    row.OnClick();
    // Two presses open the page twice and produce four award messages, yet one report may go out.
    // That report is accepted twice and still pays 70 once.
    row.OnClick();  // one collection in flight: the second press only takes it over
    frames();
    // An assertion, not an expectation, because the next line indexes the first call. The page is
    // opened with the id of the loaded bag, 41.
    ASSERT_EQ(sdk->callsOf("showActivityView").size(), 2u);
    EXPECT_EQ(std::get<int32_t>(sdk->callsOf("showActivityView")[0].args.at(0)), 41);
    EXPECT_EQ(sdk->callsOf("reportUserGameData").size(), 1u) << "one report for one award";
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 70);
    EXPECT_TRUE(PlayerInfo::Instance().Collect().HasCollectedViravevGiftToday());
    // The platform's failure answers end a collection and pay nothing.
    sdk->on("showActivityView", [](const native::Call&) {
        native::sendMessage(CorvalaSDKController::OBJECT_NAME, "OnCheckCollectAwardsFail", "");
        return native::Value(native::Null{});
    });
    // This press meets the failure handler set just above. The total stays at coins + 70, the
    // payment from the first collection, and no button remains in flight.
    row.OnClick();
    frames();
    EXPECT_EQ(ViravevBagButton::InFlight(), nullptr);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 70);
}

// Both rows keep the same contract with the platform: the page of the row's activity, the award's
// prize reported under the row's kind, the props paid on an accepted report; an award without a prize
// or a refused report ends the collection and pays nothing.
TEST_F(PlatformAnswersTest, EachRowReportsItsKindAndSaysWhyNothingIsPaid) {
    const auto bag = [](int id, int coins) {
        // In a braced json list, pairs that start with a string form an object and anything else
        // forms an array. The extra braces therefore make prize_list and game_prop_list arrays
        // holding one object.
        return nlohmann::json{
            {"id", id},
            {"event_name", "bag"},
            {"prize_list", {{{"game_prop_list", {{{"pp_identity", 0}, {"pp_num", coins}}}}}}}};
    };
    // Both bags are loaded throughout, with different ids and amounts, so a row that used the
    // other manager would show up as 52 for 41 or 30 for 70.
    ViravevGiftManager::Instance().LoadData(bag(41, 70));
    ViravevRaffleManager::Instance().LoadData(bag(52, 30));
    // The prize identity comes as text in some rows and as the number 9 in another; both must lead
    // to a report. A null kind means that no report is expected.
    const struct {
        const char* name;
        bool raffle;
        const char* awards;
        const char* reportAnswer;  // the platform's answer to the report
        const char* kind;          // the report's kind, or none sent
        int paid;
    } cases[] = {
        {"gift paid", false, R"({"prizes":[{"pz_identity":"g7"}]})", "OnReportUserGameDataSucceeded",
         "viravev_awards_bag", 70},
        {"raffle paid", true, R"({"prizes":[{"pz_identity":9}]})", "OnReportUserGameDataSucceeded",
         "yyb_lucky_draw_awards", 30},
        {"no prize", false, R"({"prizes":[]})", "OnReportUserGameDataSucceeded", nullptr, 0},
        {"report refused", true, R"({"prizes":[{"pz_identity":"r1"}]})", "OnReportUserGameDataFailed",
         "yyb_lucky_draw_awards", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A paid case marks its bag as collected today, so both marks are cleared to give every
        // case the same start.
        PlayerInfo::Instance().Collect().HasCollectedViravevGiftToday(false);
        PlayerInfo::Instance().Collect().HasCollectedViravevRaffleToday(false);
        // The simulator's call lists keep growing over the cases, so each case compares against
        // the size found here.
        const std::size_t pages = sdk->callsOf("showActivityView").size();
        const std::size_t reported = sdk->callsOf("reportUserGameData").size();
        // This local hides the fixture's awards connection, which stays subscribed. The handler
        // captures the text by value because it remains registered after this iteration ends.
        const std::string awards = c.awards;
        sdk->on("showActivityView", [awards](const native::Call&) {
            native::sendMessage(CorvalaSDKController::OBJECT_NAME, "onGetAwardsSuccess", awards);
            return native::Value(native::Null{});
        });
        const std::string answer = c.reportAnswer;
        sdk->on("reportUserGameData", [answer](const native::Call&) {
            native::sendMessage(CorvalaSDKController::OBJECT_NAME, answer, "{}");
            return native::Value(native::Null{});
        });
        eng::Node& node = engine.world().create(c.name);
        // The two button types are siblings, so the conditional has no common type until one side
        // is cast to the base; the other side then converts by itself.
        ViravevBagButton& row = c.raffle ? static_cast<ViravevBagButton&>(node.add<UIViravevRaffleButton>())
                                         : node.add<UIViravevGiftButton>();
        const int coins = PlayerInfo::Instance().amountOfCoins();
        row.OnClick();
        frames();
        const auto page = sdk->callsOf("showActivityView");
        ASSERT_EQ(page.size(), pages + 1);
        EXPECT_EQ(std::get<int32_t>(page.back().args.at(0)), c.raffle ? 52 : 41);
        const auto reports = sdk->callsOf("reportUserGameData");
        // With an award without a prize the count must not move; in the other cases it grows by
        // one, which also makes back() below refer to this case's report.
        ASSERT_EQ(reports.size(), reported + (c.kind ? 1 : 0));
        if (c.kind) {
            EXPECT_EQ(std::get<std::string>(reports.back().args.at(0)), c.kind);
            EXPECT_EQ(std::get<std::string>(reports.back().args.at(1)), "awards");
        }
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + c.paid);
        EXPECT_EQ(ViravevBagButton::InFlight(), nullptr) << "every answer ends the collection";
        // Removed before the next case, so that its row is the only one left to react to the
        // platform.
        engine.world().destroyNow(node);
    }
}

// Slots follow the prop identities (a sum with no plus sign before the first shown slot); a paid
// collection pays each prop by its identity and reports the coins and keys as money flows.
TEST_F(PlatformAnswersTest, TheSlotsFollowThePropIdentitiesAndCoinsAndKeysAreReported) {
    // The list is deliberately out of slot order: 1, 0, 4, 7, 2. Identity 3 is absent, 7 lies
    // beyond the five slots, and 2 comes with an amount of 0.
    ViravevGiftManager::Instance().LoadData(nlohmann::json::parse(
        R"({"id":5,"prize_list":[{"game_prop_list":[{"pp_identity":1,"pp_num":3},{"pp_identity":0,"pp_num":40},)"
        R"({"pp_identity":4,"pp_num":2},{"pp_identity":7,"pp_num":9},{"pp_identity":2,"pp_num":0}]}]})"));
    eng::Node& node = engine.world().create("Row");
    auto& row = node.add<UIViravevGiftButton>();
    // The position in uiViravevGiftItems is the prop identity a slot stands for, so the order of
    // push_back matters. The slots are complete before the first frame fills them.
    for (int i = 0; i < 5; ++i) {
        eng::Node& slot = engine.world().create("Slot" + std::to_string(i), &node);
        auto& item = slot.add<UIViravevGiftItem>();
        item.labelAmount = &engine.world().create("Amount", &slot).add<ui::Label>();
        item.labelPlus = &engine.world().create("Plus", &slot);
        row.uiViravevGiftItems.push_back(&item);
    }
    frames(1);
    const struct {
        bool shown, plus;
        const char* amount;
    } slots[] = {
        {true, false, "40"}, {true, true, "3"}, {true, true, "0"}, {false, false, ""}, {true, true, "2"}};
    // Slot 0 shows 40 without a plus, slots 1 and 4 show 3 and 2 with one. Slot 2 is shown with a
    // 0, while slot 3 is hidden because its identity is not in the list.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const UIViravevGiftItem& item = *row.uiViravevGiftItems[static_cast<std::size_t>(i)];
        EXPECT_EQ(item.node().isActiveSelf(), slots[i].shown);
        if (!slots[i].shown) continue;
        EXPECT_EQ(item.labelPlus->isActiveSelf(), slots[i].plus);
        EXPECT_EQ(item.labelAmount->text, slots[i].amount);
    }
    sdk->returns("MoneyFlow", native::Null{});
    sdk->on("showActivityView", [](const native::Call&) {
        native::sendMessage(CorvalaSDKController::OBJECT_NAME, "onGetAwardsSuccess",
                            R"({"prizes":[{"pz_identity":"g1"}]})");
        return native::Value(native::Null{});
    });
    sdk->on("reportUserGameData", [](const native::Call&) {
        native::sendMessage(CorvalaSDKController::OBJECT_NAME, "OnReportUserGameDataSucceeded", "{}");
        return native::Value(native::Null{});
    });
    PlayerInfo& p = PlayerInfo::Instance();
    const int coins = p.amountOfCoins(), keys = p.amountOfKeys();
    // Boosters are the prop with identity 4 and boards the one with identity 2, so the expected
    // growth is 2 and 0.
    const int boosters = p.Powerups().GetUpgradeAmount(PowerupType::scorebooster);
    const int boards = p.Powerups().GetUpgradeAmount(PowerupType::hoverboard);
    row.OnClick();
    frames();
    EXPECT_EQ(p.amountOfCoins(), coins + 40);
    EXPECT_EQ(p.amountOfKeys(), keys + 3);
    EXPECT_EQ(p.Powerups().GetUpgradeAmount(PowerupType::scorebooster), boosters + 2);
    EXPECT_EQ(p.Powerups().GetUpgradeAmount(PowerupType::hoverboard), boards)
        << "an amount of 0 pays nothing";
    const auto flows = sdk->callsOf("MoneyFlow");
    // Keys come first because identity 1 opens the list, although coins own the first slot. The
    // boosters are paid as well but cause no money flow.
    ASSERT_EQ(flows.size(), 2u) << "the keys and the coins, in list order";
    // Argument 1 is the total after the payment and argument 2 the amount paid, so the flow has to
    // be reported after the profile has changed.
    EXPECT_EQ(flows[0].args.at(1), native::Value(int32_t{keys + 3}));
    EXPECT_EQ(flows[0].args.at(2), native::Value(int32_t{3}));
    EXPECT_EQ(flows[1].args.at(1), native::Value(int32_t{coins + 40}));
    EXPECT_EQ(flows[1].args.at(2), native::Value(int32_t{40}));
    EXPECT_NE(flows[0].args.at(4), flows[1].args.at(4)) << "keys and coins are different currencies";
}

TEST_F(PlatformAnswersTest, TheScoreWallRowShowsTheKeyPrizeUntilTodaysVideoForKeys) {
    // The order of the passes matters: the second one marks the video as seen, and nothing in the
    // loop takes that back.
    for (const bool keysTaken : {false, true}) {
        SCOPED_TRACE(keysTaken);
        // Set before the row exists, because the row picks its texts and icons by the first frame.
        if (keysTaken) PlayerInfo::Instance().DailyRecords().lastTimeAVideoForKeysWasSeen(true);
        eng::Node& node = engine.world().create("VideoRow");
        auto& wall = node.add<ViravevScoreWallButton>();
        wall.labelTitle = &engine.world().create("Title", &node).add<ui::Label>();
        wall.labelSub = &engine.world().create("Sub", &node).add<ui::Label>();
        wall.icon = &engine.world().create("Icon", &node);
        wall.icon_box = &engine.world().create("IconBox", &node);
        wall.keyPrize = &engine.world().create("KeyPrize", &node);
        wall.boxPrize = &engine.world().create("BoxPrize", &node);
        frames(1);
        EXPECT_EQ(wall.labelTitle->text, Strings::Get(std::string_view("VIDEO_BUTTON_TITLE")));
        EXPECT_EQ(wall.labelSub->text, Strings::Get(std::string_view(keysTaken ? "VIDEO_BUTTON_SUB_MYSTERBOX"
                                                                               : "VIDEO_BUTTON_SUB_KEY")));
        EXPECT_EQ(wall.keyPrize->isActiveSelf(), !keysTaken);
        EXPECT_EQ(wall.icon->isActiveSelf(), !keysTaken);
        EXPECT_EQ(wall.icon_box->isActiveSelf(), keysTaken);
        EXPECT_EQ(wall.boxPrize->isActiveSelf(), keysTaken);
        engine.world().destroyNow(node);
    }
}

TEST_F(PlatformAnswersTest, ThePrintSuccessUnlocksTheOrderedCharacterASecondLater) {
    print3DManager& m = print3DManager::Instance();
    m.currentlyShowCharacter = Characters::CharacterType::tony;
    m.Order();
    // The choice moves on after the order, so the success must unlock the character remembered by
    // Order(), not the one shown now.
    m.currentlyShowCharacter = Characters::CharacterType::coco;
    send("OnPrint3dPurchaseSuccess", "model-1");
    // The repeated success must neither fail nor unlock coco.
    send("OnPrint3dPurchaseSuccess", "model-1");
    PlayerInfoCollection& c = PlayerInfo::Instance().Collection();
    EXPECT_FALSE(c.IsCollectionComplete(Characters::CharacterType::tony)) << "not before the second";
    // Ninety frames are 1.5 s, which passes the one-second wait with room to spare. The wait needs
    // a running engine; without one the unlock happens at once.
    for (int i = 0; i < 90; ++i) engine.runFrame(1.0 / 60);
    EXPECT_TRUE(c.IsCollectionComplete(Characters::CharacterType::tony));
    EXPECT_FALSE(c.IsCollectionComplete(Characters::CharacterType::coco));
}

TEST_F(PlatformAnswersTest, ClosingTheRedeemPageClearsItsMark) {
    sdk->returns("showRedeemView", native::Null{});
    RedemptionCodeBtn::Instance().Click();
    // Asserted first, since a mark that was never set would make the check after the close
    // meaningless.
    ASSERT_TRUE(RedemptionCodeBtn::Instance().useRedemptionCode);
    send("OnRedeemViewClosed");
    EXPECT_FALSE(RedemptionCodeBtn::Instance().useRedemptionCode);
}

TEST_F(PlatformAnswersTest, TheRedeemButtonMarksTheCodeAndOpensThePage) {
    sdk->returns("showRedeemView", native::Null{});
    eng::Node& button = engine.world().create("RedeemButton");
    // A second button besides the shared instance: its click has to set the mark on Instance() and
    // leave its own field alone.
    auto& redeem = button.add<RedemptionCodeBtn>();
    redeem.Click();
    EXPECT_TRUE(RedemptionCodeBtn::Instance().useRedemptionCode) << "the mark is the shared one";
    EXPECT_FALSE(redeem.useRedemptionCode);
    EXPECT_EQ(sdk->callsOf("showRedeemView").size(), 1u);
    send("OnRedeemFail", "");
    EXPECT_FALSE(RedemptionCodeBtn::Instance().useRedemptionCode) << "a failed code clears it";
}

TEST_F(PlatformAnswersTest, OnThePhoneTheActivityRepliesGoToTheJavaSideAndTheAwardIsItsAnswer) {
    CorvalaActivity::ResetForTests();
    const std::string list =
        R"({"result":[{"id":3,"act_url":"","title":"t","start_time":"20260101","end_time":"20260102",)"
        R"("short_title":"","desc":"","button_text":"","event":0,"show_times_type":0,"reward_list":[]}]})";
    // The simulator has no answer for getActivityList yet, but the attempt is recorded, which is
    // why two calls are counted below and the answered one is at index 1.
    CorvalaActivity::SplitGetActivityListSuccess(list);  // a Java side without the call
    ASSERT_EQ(CorvalaActivity::_reward_listA.size(), 1u) << "the reply is read all the same";
    sdk->returns("getActivityList", native::Null{});
    CorvalaActivity::SplitGetActivityListSuccess(list);
    ASSERT_EQ(sdk->callsOf("getActivityList").size(), 2u);
    // The Java side receives the reply text unchanged, not a rebuilt version of what was read.
    EXPECT_EQ(std::get<std::string>(sdk->callsOf("getActivityList")[1].args.at(0)), list);

    const struct {
        const char* answer;  // null: the Java side has no such call
        int canget;
    } cases[] = {{R"({"result":{"canget":1}})", 1}, {R"({"result":{"canget":0}})", 0}, {"", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        if (c.answer)
            sdk->returns("getActivityAward", std::string(c.answer));
        else
            sdk->throws("getActivityAward", "java.lang.NoSuchMethodError: getActivityAward");
        // 7 is a value no case expects, so a call that left the field untouched would be noticed.
        CorvalaActivity::acti.canget = 7;
        // The reply itself says 1. With the Java answer 0 the result must be 0, so that answer
        // wins; when the call throws, the reply's own 1 stands.
        CorvalaActivity::SplitGetActivityAwardSuccess(R"({"result":{"canget":1}})");
        // The canget of the null row is not used; 1 is expected there instead.
        EXPECT_EQ(CorvalaActivity::acti.canget, c.answer ? c.canget : 1) << (c.answer ? c.answer : "none");
    }
    // The fixture's TearDown does not reset this static state, so the test clears it itself at
    // both ends.
    CorvalaActivity::ResetForTests();
}

}  // namespace
