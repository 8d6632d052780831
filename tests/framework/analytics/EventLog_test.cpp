/*
 * Pins the codes that analytics events carry and checks that reports reach the simulated Java
 * bridge with the right arguments. Plain tests read the code tables and the place and reason
 * lookups; the fixture tests switch to Android, call EventLog and read back the calls the
 * simulator recorded. The screen name, popup queue, second-confirm flag, channel and props table
 * are static, so a test that changes them has to put them back or lean on the fixture to do so.
 */
#include "framework/analytics/EventLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppManager.h"
#include "testkit/LogCapture.h"
#include "testkit/SimulatedActivity.h"
#include "ui/framework/UIScreenController.h"

namespace {

// The phone platform with the SDK bridge's Java class answering every analytics method.
class EventLogSdk : public ::testing::Test {
  protected:
    void SetUp() override {
        native::Simulator::resetAll();
        eng::Application::setPlatform(eng::PlatformKind::Android);
        Corvala::ResetForTests();
        auto& sdk = testkit::AttachSimulatedActivity();
        for (const char* m : {"onEvent_SimpleStr", "onEvent_SimpleInt", "MoneyFlow", "ItemMoneyFlow",
                              "RoundFlow", "PlayerExpFlow", "LoadingCompleted"})
            sdk.returns(m, native::Null{});
        UIScreenController::ResetForTests();
        InAppManager::buyFromSecondConfirm = false;
    }
    // The platform and the screen state are process-wide, and the plain tests run without this
    // fixture, so whatever stayed set here would carry over to them.
    void TearDown() override {
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        native::Simulator::resetAll();
        Corvala::ResetForTests();
        UIScreenController::ResetForTests();
    }
    static std::vector<native::Call> calls(const std::string& method) {
        return native::Simulator::forClass(Corvala::SDK_CLASS).callsOf(method);
    }
    // The place is the eighth argument of MoneyFlow. With no recorded call the result is a marker
    // text, so a missing report shows up as a failed comparison and not as a read from an empty
    // list.
    static std::string placeOfLastMoneyFlow() {
        auto c = calls("MoneyFlow");
        return c.empty() ? "<none>" : std::get<std::string>(c.back().args.at(7));
    }
};

TEST(EventLog, CodeTablesHoldTheirSharedAndSpecialCodes) {
    EXPECT_EQ(EventLog::ScreenType().size(), 14u);
    EXPECT_EQ(EventLog::EventlogPopupType().size(), 27u);
    // The table has 87 entries and yet holds code 88, so the size plus one is not a free code for
    // a new reason.
    EXPECT_EQ(EventLog::CurrencyReason().size(), 87u);
    EXPECT_EQ(EventLog::propsType().size(), 19u);
    EXPECT_EQ(EventLog::propsData().size(), 24u);
    EXPECT_EQ(EventLog::EventlogPopupType().at("TutorialDoubleCoinsPopup"), 24);
    EXPECT_EQ(EventLog::CurrencyReason().at("SHANGDIANTEXIAO"), 25);
    EXPECT_EQ(EventLog::CurrencyReason().at("BUYGOLDKEY"), 63);
    EXPECT_EQ(EventLog::CurrencyReason().at("PLAYERINFOPOPUP"), 88);
    EXPECT_EQ(EventLog::CurrencyType().at("RMB"), 99);
    EXPECT_EQ(EventLog::propsData().at("saveMeToken"), 80001);
    EXPECT_EQ(ToString(EventLogType::NewYearUI), "NewYearUI");
    // The numbers themselves are pinned, so an enumerator added earlier that shifts the later ones
    // makes this test fail.
    EXPECT_EQ(static_cast<int>(EventLogType::NewYearUI), 185);
    EXPECT_EQ(static_cast<int>(EventLogTypeDetail::ClickMainNewYear), 543);
    EXPECT_EQ(ParseEventLogTypeDetail("RealPVPBegin"), EventLogTypeDetail::RealPVPBegin);
}

TEST(EventLog, PlaceCodesOfScreenAndPopup) {
    struct Case {
        std::optional<std::string> screen;
        std::string popup, place;
    };
    // The screen's code comes first and the popup's code is appended as text: 22 and 15 give 2215,
    // 21 and 24 give 2124, and an empty popup name adds a 0. A missing screen with a popup that
    // has no code gives 300.
    const std::vector<Case> cases = {
        {"FrontUI", "", "100"},
        {"IngameUI", "NotEnoughCurrencyPopup", "201"},
        {"GameoverUI", "SaveMePopup", "2215"},
        {std::nullopt, "NoSuchPopup", "300"},
        {"PauseUI", "TutorialDoubleCoinsPopup", "2124"},
    };
    for (const Case& c : cases) EXPECT_EQ(EventLog::CheckScreenAndPopupIds(c.screen, c.popup), c.place);
}

// The id is cut at its dots and the first three parts are dropped. Later dots survive, so
// a.b.c.d.e gives d.e, while an id of three parts, or no id at all, gives an empty string.
TEST(EventLog, ProductNameIsThePartFromTheFourthOn) {
    EXPECT_EQ(EventLog::GetProduct("com.x.y.coins_1"), "coins_1");
    EXPECT_EQ(EventLog::GetProduct("a.b.c"), "");
    EXPECT_EQ(EventLog::GetProduct("a.b.c.d.e"), "d.e");
    EXPECT_EQ(EventLog::GetProduct(std::nullopt), "");
}

TEST(EventLog, ReasonCodesFollowTheScreenAndPopupQueue) {
    // This test has no fixture, so it clears the static screen state itself, here and again at its
    // end.
    UIScreenController::ResetForTests();
    struct Case {
        std::string screen;
        std::vector<std::string> popups;
        std::string powerup;
        int reason;
    };
    // The same item gets another code in another place: mysterybox is 46 on GameoverUI with
    // UpgradesUI_quick in the queue, but 31 on BoardScreen with no popup.
    const std::vector<Case> cases = {
        {"GameoverUI", {"UpgradesUI_quick"}, "mysterybox", 46},
        {"GameoverUI", {}, "supermysterybox", 49},
        {"FrontUI", {}, "letters", 60},
        {"GameoverUI", {}, "jetpack", 44},
        {"IngameUI", {}, "headstart2000", 42},
        {"FrontUI", {}, "doubleCoins", 43},
        {"FrontUI", {}, "skipmission2", 45},
        {"BoardScreen", {}, "mysterybox", 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen + "/" + c.powerup);
        UIScreenController::topScreenName = c.screen;
        UIScreenController::popupQueue = c.popups;
        EXPECT_EQ(EventLog::GetDaoJuPlace(c.powerup), c.reason);
    }
    UIScreenController::topScreenName = "FrontUI";
    UIScreenController::popupQueue = {"CharacterNameEventPopup"};
    EXPECT_EQ(EventLog::GetCharacterPlace(false), 55);
    EXPECT_EQ(EventLog::GetCharacterPlace(true), 57);
    // The second entry of the queue decides here: 88 is the code CurrencyReason holds for
    // PLAYERINFOPOPUP. This lookup answers with text, where GetCharacterPlace gives a number.
    UIScreenController::popupQueue = {"TenTimesScorePopup", "PlayerInfoPopup"};
    EXPECT_EQ(EventLog::GetPackagePlace(), "88");
    UIScreenController::popupQueue = {"RevivePopup"};
    EXPECT_EQ(EventLog::GetPackagePlace(), "85");
    UIScreenController::popupQueue.clear();
    // With no popup and a made-up screen name the lookups still answer, with their fallback codes
    // 71 and 59.
    UIScreenController::topScreenName = "SomewhereElse";
    EXPECT_EQ(EventLog::GetPackagePlace(), "71");
    EXPECT_EQ(EventLog::GetHoverboardPlace(true), 59);
    UIScreenController::ResetForTests();
}

// The event type crosses the bridge as its name, and the other arguments keep their order and
// their types: 7 stays an int, and the round's "123" stays text.
TEST_F(EventLogSdk, ReportsReachTheSdkBridgeInOrder) {
    EventLog::LogStr(EventLogType::GlobalInfo, "1", "", "{}");
    EventLog::LogInt(EventLogType::GameOver, "Coin", 7);
    EventLog::ItemMoneyFlow(1, 10011, 2, 300, 3, 9, 2);
    EventLog::RoundFlow(100, 2, 31, 40, "123");
    EventLog::PlayerExpFlow(5);
    EventLog::LoadingCompleted(12);
    auto str = calls("onEvent_SimpleStr");
    ASSERT_EQ(str.size(), 1u);
    EXPECT_EQ(str[0].args, (native::Args{std::string("GlobalInfo"), std::string("1"), std::string(""),
                                         std::string("{}")}));
    ASSERT_EQ(calls("onEvent_SimpleInt").size(), 1u);
    EXPECT_EQ(calls("onEvent_SimpleInt")[0].args,
              (native::Args{std::string("GameOver"), std::string("Coin"), 7}));
    EXPECT_EQ(calls("ItemMoneyFlow")[0].args, (native::Args{1, 10011, 2, 300, 3, 9, 2}));
    EXPECT_EQ(calls("RoundFlow")[0].args, (native::Args{100, 2, 31, 40, std::string("123")}));
    EXPECT_EQ(calls("PlayerExpFlow")[0].args, (native::Args{5}));
    EXPECT_EQ(calls("LoadingCompleted")[0].args, (native::Args{12}));
}

// Five characters share one event name, so number 7 falls into group 1 and the event becomes
// BuyCharactor1. The last argument is appended to the character's name, which turns king and x
// into kingx.
TEST_F(EventLogSdk, CharacterPurchaseEventIsNamedByItsGroupOfFive) {
    testkit::LogCapture logs;
    EventLog::LogInt(EventLogType::BuyCharactor, "king", 1, "x");  // king is number 7
    auto c = calls("onEvent_SimpleInt");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].args, (native::Args{std::string("BuyCharactor1"), std::string("kingx"), 1}));
    // Neither an unknown character nor a purchase without the appended text may reach the bridge,
    // so the count stays at the one call made above.
    EventLog::LogInt(EventLogType::BuyCharactor, "nobody", 1, "x");
    EventLog::LogInt(EventLogType::BuyCharactor, "king", 1);
    EXPECT_EQ(calls("onEvent_SimpleInt").size(), 1u);
    EXPECT_TRUE(logs.contains("log event error:"));
}

TEST_F(EventLogSdk, MoneyFlowPlaceCarriesTheSecondConfirmOnce) {
    UIScreenController::topScreenName = "GameoverUI";
    EventLog::MoneyFlow(EventLog::reduce, 10, 5, 26, 1, 3, "");
    EXPECT_EQ(placeOfLastMoneyFlow(), "220");
    // A queued popup without a code leaves the screen's code alone, 22, whereas an empty queue
    // gives 220.
    UIScreenController::popupQueue = {"NoSuchPopup"};
    EventLog::MoneyFlow(EventLog::reduce, 10, 5, 26, 1, 3, "");
    EXPECT_EQ(placeOfLastMoneyFlow(), "22");
    UIScreenController::popupQueue = {"SaveMePopup"};
    // The flag overrides the popup: the place ends in 1 although SaveMePopup, code 15, is queued.
    // Sending the report clears the flag, so the next call gives 2215 again.
    InAppManager::buyFromSecondConfirm = true;
    EventLog::MoneyFlow(EventLog::reduce, 10, 5, 26, 1, 3, "80001");
    EXPECT_EQ(placeOfLastMoneyFlow(), "221");
    EXPECT_FALSE(InAppManager::buyFromSecondConfirm);
    EventLog::MoneyFlow(EventLog::reduce, 10, 5, 26, 1, 3, "");
    EXPECT_EQ(placeOfLastMoneyFlow(), "2215");
    // An empty screen name counts as no screen, so the place is the same 300 that a missing name
    // gives.
    UIScreenController::topScreenName.clear();
    UIScreenController::popupQueue.clear();
    EventLog::MoneyFlow(EventLog::add, 10, 5, 26, 1, 3, "");
    EXPECT_EQ(placeOfLastMoneyFlow(), "300");
}

TEST_F(EventLogSdk, WeChatEditionSendsNothingButStillAnswersPlaces) {
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_WECHAT);
    InAppManager::buyFromSecondConfirm = true;
    testkit::LogCapture logs;
    EventLog::LogStr(EventLogType::Shop, "Coin", "1");
    EventLog::LogInt(EventLogType::BuyCharactor, "nobody", 1);
    EventLog::MoneyFlow(EventLog::add, 1, 1, 1, 1, 1, "");
    EventLog::RoundFlow(1, 1, 1, 1, "");
    // Calls of other kinds may still be recorded while the bridge is looked up; only instance
    // calls would carry a report.
    for (const auto& call : native::Simulator::forClass(Corvala::SDK_CLASS).calls())
        EXPECT_NE(call.kind, native::Call::Kind::Instance) << call.method;
    // The edition check has to come before the flag is used up and before the character is looked
    // up. Otherwise the flag would be false here and the unknown character would have logged an
    // error.
    EXPECT_TRUE(InAppManager::buyFromSecondConfirm);
    EXPECT_FALSE(logs.contains("log event error:"));
    EXPECT_EQ(EventLog::CheckScreenAndPopupIds("FrontUI", ""), "100");
}

TEST_F(EventLogSdk, FailingBridgeCallIsLoggedNotThrown) {
    // The Java exception has to end inside EventLog, so that a failing report does not break the
    // game code that made it.
    native::Simulator::forClass(Corvala::SDK_CLASS).throws("MoneyFlow", "java.lang.IllegalStateException");
    EXPECT_NO_THROW(EventLog::MoneyFlow(EventLog::add, 1, 1, 1, 1, 1, ""));
}

TEST(EventLog, FillPropsIdSkipsRepeatsAndKeepsExistingCodes) {
    // These lists and the treasure hook are shared with the rest of the program, so the test keeps
    // copies and puts them back at the end.
    auto savedCharacters = Characters::characterEventLogOrder;
    auto savedBoards = Rovurirediz::boardEventLogOrder;
    EventLog::ResetPropsIdForTests();
    using C = Characters::CharacterType;
    // A code is a base plus the position in the list, and a repeat uses up its position: slick at
    // 0 gets 10011, nimble at 1 gets 10012, the second slick is skipped, and king at 3 gets 10014.
    Characters::characterEventLogOrder = {C::slick, C::nimble, C::slick, C::king};
    Rovurirediz::boardEventLogOrder = {Rovurirediz::BoardType::normal, Rovurirediz::BoardType::cherry};
    const auto savedTreasures = AnalyticsHooks::current().treasureIds;
    AnalyticsHooks::current().treasureIds = [] { return std::vector<int>{10000, 20000}; };
    EventLog::fillPropsId();
    const auto& ids = EventLog::propsId();
    EXPECT_EQ(ids.at("slick"), 10011);
    EXPECT_EQ(ids.at("nimble"), 10012);
    EXPECT_EQ(ids.at("king"), 10014);  // the repeated slick left a gap
    EXPECT_EQ(ids.at("cherry"), 20012);
    EXPECT_EQ(ids.at("treasure_20000"), 40001);
    // A second fill adds to the table without renumbering it. Lucy at position 0 takes 10011, and
    // slick, now at position 1, keeps its old 10011, so two names share a code. The seven earlier
    // entries and lucy make eight.
    Characters::characterEventLogOrder = {C::lucy, C::slick};
    EventLog::fillPropsId();
    EXPECT_EQ(ids.at("lucy"), 10011);
    EXPECT_EQ(ids.at("slick"), 10011);
    EXPECT_EQ(ids.size(), 8u);
    std::vector<std::string> walked;
    for (const auto& [name, id] : ids) walked.push_back(name);
    // The table keeps the order of insertion and not that of the names, so lucy from the second
    // fill comes last.
    EXPECT_EQ(walked, (std::vector<std::string>{"slick", "nimble", "king", "normal", "cherry", "treasure_10000",
                                                "treasure_20000", "lucy"}))
        << "walked in the order the table was filled";
    Characters::characterEventLogOrder = savedCharacters;
    Rovurirediz::boardEventLogOrder = savedBoards;
    AnalyticsHooks::current().treasureIds = savedTreasures;
    EventLog::ResetPropsIdForTests();
}

}  // namespace
