// The hub's rules without its layout: the stage it opens on, the entry prices by entries used and the
// entry count a paid race spends, the contact form's number test, the rule page's texts, and the news
// popup's once-per-process check.
#include "pvp/league/LeagueMatchUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "online/account/clock/ServerTimeManager.h"
#include "pvp/league/LeagueMatchContact.h"
#include "pvp/league/LeagueMatchNewsUI.h"
#include "pvp/league/LeagueMatchRankUI.h"
#include "pvp/league/RealPVPLeagueFinalMatchScreen.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIScreenController.h"
#include "velmor_source_dir.h"

namespace {

using Json = MyJsonData::Json;

constexpr int64_t kDay = 1798560000;  // 30 December 2026, 00:00 UTC+8
constexpr int64_t kH = 3600;

class HubRulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        LeagueMatchMgr::Instance().ResetForTests();
    }
    void TearDown() override {
        // The pinned server time is static and would otherwise carry over into the next test.
        ServerTimeManager::pinnedForTests.reset();
        LeagueMatchMgr::Instance().ResetForTests();
        PlayerInfo::Reset();
    }
    // Stage windows as [begin, end) pairs; prices by paid-entry number.
    static void configure(int64_t b0, int64_t e0, int64_t b1, int64_t e1, int64_t b2, int64_t e2,
                          const std::string& cost = "{}") {
        GenericNetworkManager::NetworkResult r;
        r.resultCode = r.contentCode = 0;
        // The object is left open on purpose: the caller appends the stage's own fields and the
        // closing brace.
        auto row = [](int64_t b, int64_t e) {
            return R"({"beginTime":)" + std::to_string(b) + R"(,"endTime":)" + std::to_string(e);
        };
        // Only the first stage gets free entries and prices, and only the final a round count,
        // matching the fields each stage's rules read here.
        r.jsonData = Json::parse(R"({"data":{"matchConfig":{"id":1,"rankConfig":[)" + row(b0, e0) +
                                 R"(,"freeTime":3,"cost":)" + cost + "}," + row(b1, e1) + "}," + row(b2, e2) +
                                 R"(,"circleNum":5}]}}})");
        std::string error;
        // A failed ASSERT leaves only this helper, not the test that called it, so the calling
        // test would run on after the failure is recorded.
        ASSERT_TRUE(LeagueMatchMgr::Instance().ReadConfigReply(r, error)) << error;
    }
    testkit::ScopedDataPath data;
};

TEST_F(HubRulesTest, TheHubOpensOnTheRunningStageOrTheHighestEndingToday) {
    // The windows are 00:00 to 20:00, 20:00 to 20:50 and 21:00 to 21:30, which leaves a gap
    // between the second stage and the final's early entry.
    configure(kDay, kDay + 20 * kH, kDay + 20 * kH, kDay + 20 * kH + 3000, kDay + 21 * kH,
              kDay + 21 * kH + 1800);
    // At 20:52 no stage runs and the final is the highest that ends today; at 23:00 all three are
    // over, yet the final still counts because it ended on this day. The last case is 06:00 on the
    // 31st in UTC+8 but still the 30th in UTC, so comparing UTC days would wrongly give 2.
    const struct {
        int64_t at;
        int stage;
    } cases[] = {{kDay + 10 * kH, 0},           {kDay + 20 * kH + 600, 1},
                 {kDay + 20 * kH + 57 * 60, 2},  // 20:57: the final's entry is open
                 {kDay + 20 * kH + 52 * 60, 2},  // between stages: the highest that ends today
                 {kDay + 23 * kH, 2},           {kDay + 30 * kH, 0}};  // the next day: none ends today
    for (const auto& c : cases) EXPECT_EQ(LeagueMatchUI::ChosenStage(c.at), c.stage) << (c.at - kDay) / 60;
}

TEST_F(HubRulesTest, PaidEntriesTakeTheLastPriceUpToTheirNumberAndAFailedPaymentCountsNothing) {
    // The keys of cost are paid-entry numbers, counted after the three free entries, and a number
    // without its own key takes the nearest lower one.
    configure(
        kDay, kDay + 20 * kH, 0, 0, 0, 0,
        R"({"1":{"item":"coin","num":100,"type":"Currencys"},"3":{"item":"key","num":2,"type":"Currencys"}})");
    PlayerInfoPvp& pvp = PlayerInfo::Instance().Pvp();
    // With 4 used the next entry is the second paid one: there is no key "2", so key "1" gives
    // 100. With 5 used it is the third paid one and costs 2 keys, and with 9 used, the seventh,
    // the price stays there.
    const struct {
        int used;
        int price;
    } cases[] = {{0, 0}, {2, 0}, {3, 100}, {4, 100}, {5, 2}, {9, 2}};
    for (const auto& c : cases) {
        pvp.leaguieMatch1Times(c.used);
        const AGeneralItem* price = LeagueMatchUI::NextEntryPrice();
        // A free entry has no price object, so null is read as 0.
        EXPECT_EQ(price ? price->Num() : 0, c.price) << c.used << " used";
    }
    // Free entries are counted as well, since that count decides when the paid ones begin.
    pvp.leaguieMatch1Times(1);
    EXPECT_TRUE(LeagueMatchUI::LeagueConsumption_Preliminary()) << "a free entry";
    EXPECT_EQ(pvp.leaguieMatch1Times(), 2);
    // Three used means the first paid entry at 100 coins. With 50 coins both the count and the
    // balance must stay as they were; with 150 the entry is counted and 50 coins are left.
    pvp.leaguieMatch1Times(3);
    PlayerInfo::Instance().amountOfCoins(50);
    EXPECT_FALSE(LeagueMatchUI::LeagueConsumption_Preliminary()) << "100 coins are not there";
    EXPECT_EQ(pvp.leaguieMatch1Times(), 3);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 50);
    PlayerInfo::Instance().amountOfCoins(150);
    EXPECT_TRUE(LeagueMatchUI::LeagueConsumption_Preliminary());
    EXPECT_EQ(pvp.leaguieMatch1Times(), 4);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 50);
}

TEST(LeagueMatchPhoneNumber, ANumberIsElevenAsciiDigitsOnceTrimmed) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"13800138000", true},
                 {"  13800138000\t", true},
                 {"1380013800", false},
                 {"138001380000", false},
                 {"1380013800a", false},
                 {"１３８００１３８０００", false},
                 {"138 0013 8000", false},
                 {"", false},
                 {"\u300013800138000\u00a0", true}};
    for (const auto& c : cases) EXPECT_EQ(LeagueMatchPhoneNumber::CheckPhoneNum(c.text), c.valid) << c.text;
}

// The form takes a name and an address that are not empty as typed and stores them trimmed (a name of
// blanks alone as empty text); a refused form stores nothing and shows its error panel.
TEST_F(HubRulesTest, TheContactFormTestsTheEntriesAsTypedAndStoresThemTrimmed) {
    // Emptiness is tested before trimming: "   " is taken and stored as "", while "" itself is
    // refused. The last case has a good name and address, but its ten-digit number keeps them from
    // being stored too.
    const struct {
        const char* phone;
        const char* name;
        const char* address;
        bool taken;
        const char* storedName;
        const char* storedAddress;
    } cases[] = {{"13800138000", " Li Lei ", " 1 Road\t", true, "Li Lei", "1 Road"},
                 {"13800138000", "   ", "1 Road", true, "", "1 Road"},
                 {"13800138000", "Li Lei", " \t ", true, "Li Lei", ""},
                 {"13800138000", "", "1 Road", false, "", ""},
                 {"13800138000", "Li Lei", "", false, "", ""},
                 {"1380013800", "Li Lei", "1 Road", false, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.address);
        // A new engine per case gives each form fresh nodes, so no label or panel state passes
        // from one case to the next.
        eng::Engine engine;
        uiframework::registerTypes();
        eng::World& w = engine.world();
        eng::Node& root = w.create("LeagueMatchPhoneNumber");
        auto& form = root.add<LeagueMatchPhoneNumber>();
        form.phoneNumber = &w.create("Phone", &root).add<ui::Label>();
        form.name = &w.create("Name", &root).add<ui::Label>();
        form.address = &w.create("Address", &root).add<ui::Label>();
        form.errorTipsPanel = &w.create("Error", &root);
        // Hidden before the click, so a visible panel afterwards can only come from the refusal.
        form.errorTipsPanel->activate(false);
        form.phoneNumber->text = c.phone;
        form.name->text = c.name;
        form.address->text = c.address;
        LeagueMatchMgr& m = LeagueMatchMgr::Instance();
        // Emptied first, because the manager outlives the case and a refused form would otherwise
        // show the values of the last one taken.
        m.nameForSubmit = m.addressForSubmit = m.phoneNumForSubmit = "";
        form.OnClick();
        EXPECT_EQ(form.errorTipsPanel->isActiveSelf(), !c.taken);
        EXPECT_EQ(m.phoneNumForSubmit, c.taken ? "13800138000" : "");
        EXPECT_EQ(m.nameForSubmit, c.storedName);
        EXPECT_EQ(m.addressForSubmit, c.storedAddress);
        UIScreenController::ResetForTests();
    }
}

// The final's prizes of the player's rank: each icon at its natural size, a board named and a physical
// good at scale 1, any other item at 1.5; three prizes stand at x = 0, -80 and 80.
TEST_F(HubRulesTest, TheFinalsPrizeIconsTakeTheirNaturalSizeAndTheirKindsScale) {
    // The icons' natural sizes come from real sprites, so the content root must be set before the
    // prizes are filled.
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = reply.contentCode = 0;
    // Stages are counted from 0 in rankConfig but from 1 in detail: "3":1 is rank 1 in the final,
    // the entry at index 2, and the tier "1-1" covers that rank.
    reply.jsonData = Json::parse(
        R"({"data":{"matchConfig":{"id":1,"rankConfig":[{},{},{"matchAward":[{"range":"1-1","awards":[)"
        R"({"type":"Rovurirediz","award":"NORMAL","num":1},{"type":"PhysicalGoods","award":"Toy_01","num":1},)"
        R"({"type":"Currencys","award":"treasureTickLegend","num":3}]}]}],"userInfo":{"states":2,)"
        R"("detail":{"3":1}}}}})");
    std::string error;
    ASSERT_TRUE(LeagueMatchMgr::Instance().ReadConfigReply(reply, error)) << error;
    eng::Engine engine;
    uiframework::registerTypes();
    eng::World& w = engine.world();
    eng::Node& root = w.create("Hub");
    auto& hub = root.add<LeagueMatchUI>();
    // Only index 2 is filled in, because the update below is asked for the final alone.
    hub.infoMatchs = {nullptr, nullptr, &w.create("Final", &root).add<LeagueMatchInfo>()};
    for (int j = 0; j < 3; ++j) {
        eng::Node& got = w.create("Got" + std::to_string(j), &root);
        auto& item = got.add<LeagueMatchRewardItem>();
        item.objGot = &got;
        item.icon = &w.create("Icon", &got).add<ui::Sprite>();
        // A size no prize is expected to have by nature, so an icon that was never resized shows
        // up in the checks.
        item.icon->setSize(3, 3);
        item.txtNum = &w.create("Num", &got).add<ui::Label>();
        hub.rewardItemMatch_3.push_back(&item);
    }
    hub.updateMatchAwardInfo(2);
    // In the order of the awards: the board, the physical good, then the ticket, which is the one
    // kind here that is enlarged.
    const float scales[] = {1.0f, 1.0f, 1.5f};
    // The first prize takes the middle, the second the left and the third the right.
    const float xs[] = {0, -80, 80};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        const LeagueMatchRewardItem& item = *hub.rewardItemMatch_3[static_cast<std::size_t>(j)];
        EXPECT_TRUE(item.objGot->isActiveSelf());
        EXPECT_EQ(item.objGot->xform().localPosition().x, xs[j]);
        EXPECT_EQ(item.icon->node().xform().localScale().x, scales[j]);
        EXPECT_EQ(item.icon->node().xform().localScale().y, scales[j]);
        const eng::Vec2 natural = item.icon->naturalSize();
        // Without this the size checks would also pass for a sprite that was not found and kept
        // its 3 by 3.
        if (j == 2) {
            EXPECT_NE(natural.x, 3.0f) << "the ticket's sprite is known";
        }
        EXPECT_EQ(static_cast<float>(item.icon->width), natural.x);
        EXPECT_EQ(static_cast<float>(item.icon->height), natural.y);
    }
    EXPECT_EQ(hub.rewardItemMatch_3[2]->txtNum->text, "x3");
    // Only asks that "x1" occurs somewhere in the board's text, whereas the ticket's text must be
    // exactly "x3".
    EXPECT_NE(hub.rewardItemMatch_3[0]->txtNum->text.rfind("x1"), std::string::npos);
    eng::Resources::setContentRoot("");
}

TEST_F(HubRulesTest, TheRulePageNamesEachStagesDaysAndTheFinalsRoundStarts) {
    // The expected texts are in Chinese, so the shipped strings of that language have to be loaded
    // before the page is built.
    const ShippedStringsIn chinese("chinese");
    // The first stage runs from 30 December 10:00 to 2 January 22:00, several days, while the
    // other two begin and end on the same day.
    configure(kDay + 10 * kH, kDay + 3 * 24 * kH + 22 * kH, kDay + 20 * kH, kDay + 20 * kH + 3000,
              kDay + 21 * kH, kDay + 21 * kH + 1800);
    const RealPVPLeagueMatchRule::Texts t = RealPVPLeagueMatchRule::Build();
    EXPECT_NE(t.titles[0].find("12"), std::string::npos);
    EXPECT_NE(t.titles[0].find("10:00"), std::string::npos);
    EXPECT_NE(t.titles[0].find("22:00"), std::string::npos) << "a stage over several days names both ends";
    EXPECT_NE(t.titles[1].find("20:00-20:50"), std::string::npos);
    EXPECT_NE(t.titles[2].find("20:55"), std::string::npos) << "the final's entry opens five minutes early";
    // Five starts from circleNum, five minutes apart from 21:00, joined by line breaks with none
    // after the last.
    EXPECT_EQ(t.rounds, "21:00开始\n21:05开始\n21:10开始\n21:15开始\n21:20开始");
}

}  // namespace

namespace {

// Rows of 64 in a clip of 300: the list moves the own row into view, never past its ends.
// The news shows at most once per process, for a final rank or a second-stage rank beyond the final's
// condition; a closed league or a phone without a SIM card checks nothing (and may check later).
TEST_F(HubRulesTest, TheNewsShowsOnceForAFinalOrASecondStageResult) {
    // The final's condition is 3 throughout. A final rank wins over the second stage's, so 9 and 1
    // together give type 2. Rank 4 is beyond the condition and gives type 1; rank 3 meets it, so
    // nothing is shown, but the check still counts as done.
    const struct {
        const char* name;
        bool open;
        int second, final;
        int shownType;  // -1: nothing shown
        int after;      // showifNeed afterwards
    } cases[] = {
        {"league closed", false, 0, 1, -1, -1},
        {"a final rank", true, 9, 1, 2, 1},
        {"second-stage rank beyond the condition", true, 4, 0, 1, 1},
        {"second-stage rank at the condition", true, 3, 0, -1, 1},
    };
    const auto pushed = [] { return testkit::QueuedPopups("RealPVPLeagueMatchNewsUI"); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::ClearDetachedNavigation();
        LeagueMatchMgr::Instance().ResetForTests();
        OnlineSettings::SetForTests({{"LeagueMatch", c.open ? "true" : "false"}});
        Globals::hasSIM = true;
        // -1 means not checked yet. The field is static, so each case has to put it back or the
        // check of the case before would silence this one.
        LeagueMatchNewsUI::showifNeed = -1;
        LeagueMatchNewsUI::nType = 0;
        GenericNetworkManager::NetworkResult r;
        r.resultCode = r.contentCode = 0;
        // In detail, "2" is the second-stage rank and "3" the final's, with 0 for no rank.
        r.jsonData = Json::parse(R"({"data":{"matchConfig":{"id":1,"rankConfig":[{},{},{"condition":3}],)"
                                 R"("userInfo":{"states":0,"detail":{"2":)" +
                                 std::to_string(c.second) + R"(,"3":)" + std::to_string(c.final) + "}}}}}");
        std::string error;
        ASSERT_TRUE(LeagueMatchMgr::Instance().ReadConfigReply(r, error)) << error;
        LeagueMatchNewsUI::ShowIfNeeded();
        EXPECT_EQ(LeagueMatchNewsUI::showifNeed, c.after);
        EXPECT_EQ(pushed(), c.shownType >= 0 ? 1 : 0);
        if (c.shownType >= 0) {
            EXPECT_EQ(LeagueMatchNewsUI::nType, c.shownType);
        }
        // A second call must not queue another popup, even though the ranks are unchanged.
        LeagueMatchNewsUI::ShowIfNeeded();
        EXPECT_LE(pushed(), 1) << "once per process";
    }
    // Puts the check back to undone, so that tests running later in this process do not inherit
    // it.
    LeagueMatchNewsUI::showifNeed = -1;
    OnlineSettings::SetForTests({});
    UIScreenController::ResetForTests();
}

TEST(LeagueMatchRankUI, TheListCentresOnTheOwnRowWithinItsEnds) {
    // With rows of 64 in a clip of 300, a row's centre is brought to the clip's: 32 + 64 * (rank -
    // 1) - 150, so rank 3 gives 10. A shift below 0 becomes 0, as for rank 2 of 3 (-54). A
    // positive one is held to rows * 64 - 300: rank 30 gives 1738, cut to 1620, and rank 5 of 3
    // gives 138, cut to 192 - 300 = -108. Rank 31 of 30 has no row of its own and uses the
    // sixteenth: 32 + 960 - 150 = 842.
    const struct {
        int rank, rows;
        float shift;
    } cases[] = {
        {0, 30, 0},      // not ranked: the top
        {3, 30, 10},     // near the top: a little
        {10, 30, 458},   // 32 + 576 - 150
        {30, 30, 1620},  // the last row: as far as the rows reach
        {31, 30, 842},   // around the player: the middle of the thirty
        {2, 3, 0},       // a short list: a negative shift stays at the top
        {5, 3, -108},    // and a positive one takes the (negative) far end
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(LeagueMatchRankUI::CentreShift(c.rank, c.rows, 64, 300), c.shift)
            << c.rank << "/" << c.rows;
}

}  // namespace
