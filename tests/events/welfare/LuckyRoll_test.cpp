// The lucky roll: its welfare board (dealing, restoring, refreshing, the weekly cycle, the weighted draw
// and the price ladder), the turntable's wheel motion, the prize payout, and the five server calls
// through the real signed client to loopback stand-ins over every outcome a server may give.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/net/NetClock.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityMD5Manager.h"
#include "events/lottery/LotteryPages.h"
#include "events/welfare/LuckyRollManager.h"
#include "events/welfare/LuckyRollPopup.h"
#include "events/welfare/WelfareLotteryControl.h"
#include "events/welfare/WelfarePanels.h"
#include "events/welfare/WelfareTurntable.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/TimeUtility.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "online/transport/TrustedCertificates.h"
#include "shop/ads/VelmorAdManager.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/ShortTransferLimit.h"
#include "testkit/TempDir.h"
#include "testkit/TestCa.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"

namespace {

using testkit::HttpStub;
using LT = LotteryGoodType;
using LG = LuckyRollGoodID;

// The goods id doubles as the goods name, so a test can tell prizes apart by either. The defaults
// give weight 10, amount 1 and no prize id; tests that go through the payout pass a real id, since
// that is what Pay and GiveAward are given.
LuckyRollAward Prize(LT type, const char* goodsId, int prob = 10, LG id = LG::None, int num = 1) {
    LuckyRollAward a;
    a.id = id;
    a.goodType = type;
    a.goodsId = goodsId;
    a.goodsName = goodsId;
    a.goodsNum = num;
    a.prob = prob;
    return a;
}

// Six awards that make a board, with two candidates for the character slot.
std::vector<LuckyRollAward> BoardAwards() {
    // Order and weights both matter to the tests. Slots 1, 3 and 5 are expected to take the awards
    // at those same positions, and the first six weights are (position + 1) * 10. The second
    // character is last so that a test can remove it with pop_back and know which character gets
    // slot 0.
    return {Prize(LT::Character, "carmen", 10),
            Prize(LT::Coin, "coin", 20),
            Prize(LT::Hoverboard, "rioBoard01", 30),
            Prize(LT::Key, "key", 40),
            Prize(LT::Effect, "wing", 50),
            Prize(LT::Other, "scorebooster", 60),
            Prize(LT::Character, "kenyaCharacter01", 5)};
}

// The profile, the reward queue, the lucky roll manager, the clocks and the celebration hook are
// all process-wide, so they are reset before and after each test. The data member gives the
// profile a path of its own, which restart relies on to read back what was saved.
class LuckyRollTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Strings::SetLanguage("chinese");
        eng::Prefs::discard();
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        LuckyRollManager::ResetForTests();
        // A fixed seed makes the weighted draws repeat from run to run. It is set after the
        // manager's reset, just before a test can deal or draw.
        LuckyRollManager::Random().seed(7);
        ActivityMD5Manager::Instance().LoadData();
        OnlineSettings::SetForTests({});
        CelebrationPopup::onClose = {};
    }
    void TearDown() override {
        Strings::Unload();
        eng::WallClock::clearOverride();
        ServerTimeManager::pinnedForTests.reset();
        LuckyRollManager::ResetForTests();
        RewardManager::ResetForTests();
        CelebrationPopup::onClose = {};
        PlayerInfo::Reset();
    }
    static LuckyRollManager& mgr() { return LuckyRollManager::Instance(); }
    static LuckyRollInfo& info() { return LuckyRollManager::Instance().info; }
    static PlayerInfo& p() { return PlayerInfo::Instance(); }
    // A new app start: the profile read back from its file, the activity rebuilt from the same awards.
    static void restart(const std::vector<LuckyRollAward>& awards) {
        // The save has to come before the reset, because Init can only bring back what reached the
        // file. The board itself is not rebuilt here: the awards are handed back and the next
        // RealList call restores it.
        p().Save();
        PlayerInfo::Reset();
        PlayerInfo::Instance().Init();
        // keepNum lives in the manager and would be lost with its reset, so it is carried across
        // by hand.
        const int keep = mgr().keepNum;
        LuckyRollManager::ResetForTests();
        mgr().keepNum = keep;
        info().awardList = awards;
    }
    testkit::ScopedDataPath data;
};

// ---- the board
// ------------------------------------------------------------------------------------------------

TEST_F(LuckyRollTest, ThinAndBadBoardsMakeNothingDrawable) {
    auto without = [](LT type) {
        auto list = BoardAwards();
        // Taking out one kind can leave fewer than six awards, which would fail the board for the
        // wrong reason. Without characters five of the seven remain and one coin is added; without
        // hoverboards or effects six remain and nothing is added.
        std::erase_if(list, [type](const LuckyRollAward& a) { return a.goodType == type; });
        while (list.size() < 6) list.push_back(Prize(LT::Coin, "coin"));
        return list;
    };
    const struct {
        const char* name;
        std::vector<LuckyRollAward> awards;
        bool board;
    } cases[] = {
        {"no awards", {}, false},
        {"five awards",
         [] {
             auto l = BoardAwards();
             l.resize(5);
             return l;
         }(),
         false},
        {"no character", without(LT::Character), false},
        {"no board", without(LT::Hoverboard), false},
        {"no effect or treasure", without(LT::Effect), false},
        {"a treasure in place of the effect",
         [&without] {
             auto l = without(LT::Effect);
             l.push_back(Prize(LT::Lottory, "3"));
             return l;
         }(),
         true},
        {"six awards and each fixed kind", BoardAwards(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is reset for each case so that a board dealt for the previous one cannot be
        // returned for this award list.
        LuckyRollManager::ResetForTests();
        info().awardList = c.awards;
        const auto& list = info().RealList();
        EXPECT_EQ(info().HasBoard(), c.board);
        EXPECT_EQ(info().CanLuckyDraw(1), c.board);
        // The result is an optional: with no board the draw gives no index, so callers have to
        // test it before using it as a slot.
        EXPECT_EQ(info().LotteryRandIndex().has_value(), c.board) << "the draw always ends";
        if (!c.board) continue;
        ASSERT_EQ(list.size(), 6u);
        // Slot 0 takes a character, slot 2 a hoverboard and slot 4 an effect or a treasure. The
        // odd slots are filled by position whatever the kind: in the treasure case the effect is
        // gone, so kenyaCharacter01 moves up to position 5 and is expected in slot 5.
        EXPECT_EQ(list[0].goodType, LT::Character);
        EXPECT_EQ(list[2].goodType, LT::Hoverboard);
        EXPECT_TRUE(list[4].goodType == LT::Effect || list[4].goodType == LT::Lottory);
        EXPECT_EQ(list[1].goodsId, c.awards[1].goodsId);
        EXPECT_EQ(list[3].goodsId, c.awards[3].goodsId);
        EXPECT_EQ(list[5].goodsId, c.awards[5].goodsId);
    }
}

TEST_F(LuckyRollTest, ARestartRestoresTheBoardAndDropsBadSavedSlots) {
    info().awardList = BoardAwards();
    const auto dealt = info().RealList();
    EXPECT_TRUE(info().RefreshFree()) << "a first board's first draw is free";
    info().UseLuckyDraw(3);
    // Both the dealt board and the undrawn slots are copied before the restart, since the record
    // they came from is replaced there. With slot 3 used, five slots remain undrawn.
    const std::vector<int> undrawn = info().saveRewardIndex();
    restart(BoardAwards());
    EXPECT_EQ(info().RealList(), dealt);
    EXPECT_EQ(info().saveRewardIndex(), undrawn);
    // The count starts at one for this board and the single draw of slot 3 raises it to 2. It is
    // the saved count that comes back, so a restart does not return the board to a lower price.
    EXPECT_EQ(info().lotteryNum, 2) << "a board dealt without a free draw starts at one";
    EXPECT_FALSE(info().RefreshFree());
    EXPECT_TRUE(info().IsUseLuckyDraw(3));

    // Slots outside the board, repeated or not numbers are dropped.
    p().Prizes().LuckyRollUndrawList("1,x,9,1,-2,5, 4");
    restart(BoardAwards());
    info().RealList();
    EXPECT_EQ(info().saveRewardIndex(), (std::vector<int>{1, 5}));

    // A saved prize the activity no longer holds: a fresh board.
    p().Prizes().LuckyRollFixedAwardList("nobody,rioBoard01,wing");
    restart(BoardAwards());
    info().RealList();
    EXPECT_EQ(info().saveRewardIndex().size(), 6u);
    EXPECT_NE(info().RealList()[0].goodsId, "nobody");
}

TEST_F(LuckyRollTest, DrawsFollowTheWeightsOfTheEligibleSlotsOnly) {
    auto awards = BoardAwards();
    awards.pop_back();  // one character only, so slot 0 is carmen
    info().awardList = awards;
    info().RealList();
    // Two slots are taken out before the sampling, so the shares must be worked out over what is
    // left and not over the whole board.
    info().UseLuckyDraw(0);
    info().UseLuckyDraw(1);
    std::map<int, int> seen;
    const int n = 18000;
    for (int i = 0; i < n; ++i) seen[*info().LotteryRandIndex()]++;
    EXPECT_EQ(seen.count(0) + seen.count(1), 0u) << "drawn slots never come up";
    // Slots 2 to 5 weigh 180 together, so slot 2 should come up 30 / 180 of the time, about 3000
    // of the 18000 draws. The tolerance of 0.015 allows 270 draws either way.
    const double total = 30 + 40 + 50 + 60;
    for (int slot = 2; slot < 6; ++slot)
        EXPECT_NEAR(seen[slot] / static_cast<double>(n), (slot + 1) * 10 / total, 0.015) << slot;

    // An owned prize is neither drawn nor counted; with everything owned or drawn nothing is drawable.
    p().Boards().UnlockHoverboard(Rovurirediz::BoardType::rioBoard01, false);
    for (int i = 0; i < 500; ++i) EXPECT_NE(*info().LotteryRandIndex(), 2);
    // Slot 2 is the only one left undrawn after this, and its hoverboard is owned. The board is
    // therefore exhausted although one slot was not drawn, and the draw has to report that instead
    // of searching on.
    for (int slot : {3, 4, 5}) info().UseLuckyDraw(slot);
    EXPECT_FALSE(info().CanLuckyDraw(1));
    EXPECT_FALSE(info().LotteryRandIndex().has_value());
}

TEST_F(LuckyRollTest, OnlyTheKeptKindsCountAsOwnedAndAnOwnedFixedPrizeIsNeverDrawable) {
    const auto carmen = Characters::CharacterType::carmen;
    p().Collection().CollectToken(carmen, 1000, false, false);
    // The cases below depend on carmen being complete, so the test stops here if 1000 tokens did
    // not finish the collection.
    ASSERT_TRUE(p().Collection().IsCollectionComplete(carmen));
    p().Boards().UnlockHoverboard(Rovurirediz::BoardType::rioBoard01, false);
    const struct {
        LuckyRollAward award;
        bool owned;
    } cases[] = {
        {Prize(LT::Character, "carmen"), true},
        {Prize(LT::Hoverboard, "rioBoard01"), true},
        {Prize(LT::CharacterPiece, "carmen"), false},  // pieces of a complete character still pay
        {Prize(LT::Other, "carmen"), false},
        {Prize(LT::Hoverboard, "noSuchBoard"), false},
        {Prize(LT::Character, "kenyaCharacter01"), false},
        {Prize(LT::Effect, "wing"), false},
    };
    // Ownership depends on kind and id together. The same id, carmen, counts as owned for a
    // Character but not for a CharacterPiece or Other, and an id that names no board is simply not
    // owned.
    for (const auto& c : cases)
        EXPECT_EQ(LuckyRollInfo::HasUse(c.award), c.owned)
            << c.award.goodsId << " of kind " << static_cast<int>(c.award.goodType);

    // The only character and the only board are owned when the board is dealt: their slots are not
    // drawable from the start and do not count.
    auto awards = BoardAwards();
    awards.pop_back();
    info().awardList = awards;
    info().RealList();
    EXPECT_TRUE(info().IsUseLuckyDraw(0));
    EXPECT_TRUE(info().IsUseLuckyDraw(2));
    // The argument is how many drawable slots are needed. Two of the six are owned from the start,
    // which leaves exactly four: asking for 4 succeeds and asking for 5 fails.
    EXPECT_TRUE(info().CanLuckyDraw(4));
    EXPECT_FALSE(info().CanLuckyDraw(5));
}

TEST_F(LuckyRollTest, TheCycleEndsSaturdayEveningAndThePriceLadderClimbs) {
    // Saturday 2026-06-06, local time, wherever the test runs.
    const int64_t offsetMs = ProfileClock::UtcOffsetMinutes() * 60'000LL;
    const Tovrik::DateTime saturday = Tovrik::DateTime::FromParts(2026, 6, 6, 20, 59, 58);
    // Ticks are 100 nanoseconds, so 10,000 make a millisecond. The result is the local wall time
    // counted as if it were UTC; taking the local offset away gives the real UTC moment, and the
    // test reads the same in any time zone.
    const int64_t localMs = (saturday.Ticks() - Tovrik::DateTime::UnixEpochTicks) / 10'000;
    eng::WallClock::setNowUtcMs(localMs - offsetMs);
    info().ResetRefreshTime();
    const int64_t nowUnix = (localMs - offsetMs) / 1000;
    // From 20:59:58 the cycle ends one second later, at 20:59:59. Two seconds on it is 21:00:00,
    // past that end, so the next reset aims at the following Saturday, 7 * 86400 seconds after the
    // first end.
    EXPECT_EQ(info().RefreshTime() - nowUnix, 1);
    eng::WallClock::setNowUtcMs(localMs - offsetMs + 2000);
    info().ResetRefreshTime();
    EXPECT_EQ(info().RefreshTime() - nowUnix, 1 + 7 * 86400);

    EXPECT_EQ(LuckyRollManager::GetPriceBuyNum(0), 0);
    EXPECT_EQ(LuckyRollManager::GetPriceBuyNum(1), 6);
    EXPECT_EQ(LuckyRollManager::GetPriceBuyNum(5), 14);
    // The ladder stops climbing: a seventh paid draw costs 14, the same as the fifth.
    info().lotteryNum = 7;
    EXPECT_EQ(mgr().CurrentLotteryPrice(), 14);
    info().lotteryNum = 0;
    // A free draw needs both a count left in keepNum and a board on which nothing has been drawn
    // yet, so raising lotteryNum to 1 ends it while keepNum is still 1.
    mgr().keepNum = 1;
    EXPECT_TRUE(mgr().IsFree());
    info().lotteryNum = 1;
    EXPECT_FALSE(mgr().IsFree()) << "any board draw ends the free state";
}

TEST_F(LuckyRollTest, APaidRefreshChangesAFixedSlotOnlyWhenItHasAnother) {
    info().awardList = BoardAwards();
    info().RealList();
    // The ids are copied as strings because the refresh deals the board anew, and the comparison
    // needs the values from before it.
    const std::string first = info().RealList()[0].goodsId;
    const std::string board = info().RealList()[2].goodsId;
    info().UseLuckyDraw(1);
    info().RefreshLuckyData();
    EXPECT_NE(info().RealList()[0].goodsId, first) << "two characters: the slot changes";
    EXPECT_EQ(info().RealList()[2].goodsId, board) << "one board: it stays";
    // A refreshed board starts its draw count at 0, which is what makes its first draw free, and
    // the slot used before the refresh is available again.
    EXPECT_EQ(info().lotteryNum, 0);
    EXPECT_TRUE(info().RefreshFree());
    EXPECT_EQ(info().saveRewardIndex().size(), 6u);
}

// ---- the turntable's wheel
// ---------------------------------------------------------------------------------

TEST_F(LuckyRollTest, EachSlotLandsAtItsAngle) {
    using W = WelfareTurntablePanel::Turntable;
    // Two opposite starting slots are tried against each target, so the landing angle is shown to
    // depend on the target and not on where the wheel began.
    for (int from = 0; from < 6; from += 3)
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(k));
            W wheel;
            int finished = 0;
            wheel.StartTurn(from, [&] { ++finished; });
            float t = 0;
            bool ended = false;
            // The limit is 40 seconds of wheel time at 60 frames a second, so a wheel that does
            // not stop fails the test instead of hanging it. EndTurn is given only after two
            // seconds of turning, as when an answer arrives during the spin.
            for (int frame = 0; frame < 60 * 40 && wheel.IsPlaying(); ++frame) {
                if (!ended && t >= 2.0f) {
                    wheel.EndTurn(k);
                    ended = true;
                }
                wheel.Update(1.0f / 60);
                t += 1.0f / 60;
                // Present may fall a little below 0 while the wheel settles, but by no more than
                // 0.2, and does not go above 1.
                ASSERT_GE(wheel.Present(), -0.2f);
                ASSERT_LE(wheel.Present(), 1.0f);
            }
            EXPECT_FALSE(wheel.IsPlaying());
            EXPECT_EQ(finished, 1);
            // Present runs against the slot order. Slot 2 ends at 1 - 2 / 6 = 0.667 with a
            // rotation of 120 degrees, while slot 0 ends at 0 and not at 1. The 3600 added below
            // keeps fmod from returning a negative angle.
            const float expected = k == 0 ? 0.0f : 1.0f - k / 6.0f;
            EXPECT_NEAR(wheel.Present(), expected, 1e-3f);
            EXPECT_NEAR(std::fmod(wheel.Rotation() + 3600.0f, 360.0f), static_cast<float>(k * 60), 0.5f);
        }
}

TEST_F(LuckyRollTest, TheTurntablePageMakesItsSlotsOnceAndEachSlotOpensItsPrizesDetails) {
    // The component types have to be registered before the page template is loaded and cloned,
    // since the page is then fetched from the clone by its type.
    uiframework::registerTypes();
    playloop::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    UIScreenController::ResetForTests();
    auto awards = BoardAwards();
    awards[1].goodsIcon = "icon_coin";
    awards[3].goodsIcon = "icon_key";
    info().awardList = awards;
    eng::Engine engine;
    const auto tpl = eng::Resources::loadTemplate("Prefabs/DynamicLoad/Welfare/Turntable");
    ASSERT_TRUE(tpl);
    auto* page = engine.world().clone(*tpl).get<WelfareTurntablePanel>();
    ASSERT_NE(page, nullptr);
    page->UpdateData();
    ASSERT_EQ(page->m_itemList.size(), 6u);
    // The second update has to reuse the six items. Making them again would put two items under
    // each anchor and leave the list longer than the board.
    page->UpdateData();
    ASSERT_EQ(page->m_itemList.size(), 6u) << "made once";
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const eng::Node* anchor = page->m_itemParents[static_cast<std::size_t>(i)];
        EXPECT_EQ(page->m_itemList[static_cast<std::size_t>(i)]->node().parent(), anchor);
        EXPECT_EQ(page->m_itemList[static_cast<std::size_t>(i)]->m_index, i);
    }
    for (WelfareTurntableItem* item : page->m_itemList)
        if (item->AwardInfo()->goodType == LT::Key) {
            EXPECT_EQ(item->m_itemIcon->width, 27) << "a key is 27 wide";
        }
    EXPECT_EQ(page->GetAtlasByType(LT::Lottory), page->atlasTreasure);

    // Details: the effect on the player's own character, the treasure at its first level.
    const struct {
        LuckyRollAward award;
        const char* popup;
    } details[] = {{Prize(LT::Character, "carmen"), "LimitedCharacterPopup"},
                   {Prize(LT::Hoverboard, "rioBoard01"), "LimitedBoardPopup"},
                   {Prize(LT::Effect, "wing"), "LimitedCharacterPopup"},
                   {Prize(LT::Lottory, "1"), "TreasureInfoPopup"}};
    WelfareTurntableItem& item = *page->m_itemList[0];
    for (const auto& d : details) {
        SCOPED_TRACE(d.award.goodsId);
        // The queue is emptied for each case, because two of the prizes open the same popup and a
        // leftover entry would let the later one pass without opening anything.
        UIScreenController::ResetForTests();
        item.Init(d.award, nullptr, 0);
        item.ClickIconHandler();
        EXPECT_TRUE(UIScreenController::IsPopupInQueue(d.popup));
    }
    EXPECT_EQ(TreasureInfoPopup::m_treasureId, 10000);

    // A refresh with one key left turns the dialog into the smallest key pack.
    p().Treasures().treasureKey(1);
    page->RefreshHandler();
    // Confirming with too few keys does not spend the one that is there. The same dialog switches
    // to buying, and its pack level follows from the number of keys needed.
    page->m_alert->ConfirmHandler();
    EXPECT_EQ(page->m_alert->m_confirmType, WelfareTurntableAlert::ConfirmType::BuyTreasureKey);
    EXPECT_EQ(page->m_alert->m_buyLv, WelfareTurntableAlert::BuyLv::One);
    EXPECT_EQ(p().Treasures().treasureKey(), 1);
    UIScreenController::ResetForTests();
    // The fixture's TearDown does not touch the content root or the screen controller, so a test
    // that sets them up puts them back itself.
    eng::Resources::setContentRoot("");
}

TEST_F(LuckyRollTest, TheCountdownAndTheKeyPackFollowTheirThresholds) {
    // One second short of a day still reads as a clock, 23 * 3600 + 59 * 60 + 59 = 86399. From
    // 86400 on the text changes to days and hours, here 1 and 0, and a time already past is held
    // at zero.
    EXPECT_EQ(WelfareTurntablePanel::RemainText(86399), "23:59:59");
    EXPECT_EQ(WelfareTurntablePanel::RemainText(-5), "00:00:00");
    EXPECT_EQ(WelfareTurntablePanel::RemainText(86400),
              Strings::Get(std::string_view("WELFARE_TURNTABLE_DAYS_LEFT"), {"1", "0"}));
    using L = WelfareTurntableAlert::BuyLv;
    // The pairs sit on both sides of each change of level: up to 6 keys take the first pack, 7 to
    // 24 the second, and 25 the third.
    const std::pair<int, L> levels[] = {{2, L::One}, {6, L::One}, {7, L::Two}, {24, L::Two}, {25, L::Three}};
    for (const auto& [keys, lv] : levels) EXPECT_EQ(WelfareTurntableAlert::LevelFor(keys), lv) << keys;
    EXPECT_EQ(WelfareTurntableAlert::ProductOf(L::One), "com.tovrik.velmorglidders.treasureKey6");
    // Prize names are checked before a spin.
    EXPECT_TRUE(WelfareTurntablePanel::PrizeNameValid(Prize(LT::Character, "carmen")));
    // A character has to be one the catalogue knows and a treasure id has to be a number. A coin
    // prize is paid by amount, so even an empty id passes.
    EXPECT_FALSE(WelfareTurntablePanel::PrizeNameValid(Prize(LT::Character, "nobody")));
    EXPECT_FALSE(WelfareTurntablePanel::PrizeNameValid(Prize(LT::Lottory, "x")));
    EXPECT_TRUE(WelfareTurntablePanel::PrizeNameValid(Prize(LT::Coin, "")));
}

TEST_F(LuckyRollTest, TheActivityRunsOverWholeCalendarDaysOfTheServerClock) {
    info().awardList = BoardAwards();
    info().startTime = Tovrik::DateTime::FromParts(2026, 3, 1, 18, 0, 0);
    info().endTime = Tovrik::DateTime::FromParts(2026, 3, 3, 6, 0, 0);
    // The server clock's UTC+8 wall time of a moment.
    auto at = [](int day, int hour, int minute) {
        const auto wall = Tovrik::DateTime::FromParts(2026, 3, day, hour, minute, 0);
        // Ticks become seconds by dividing by 10,000,000. Taking the UTC+8 offset away turns the
        // wall time into the Unix moment that the pinned server clock expects.
        return (wall.Ticks() - Tovrik::DateTime::UnixEpochTicks) / 10'000'000 -
               Tovrik::Common::TimeUtility::ChinaOffsetSeconds;
    };
    const struct {
        int day, hour, minute;
        bool in;
    } cases[] = {{28, 23, 59, false}, {1, 0, 1, true}, {3, 23, 59, true}, {4, 0, 0, false}};
    for (const auto& c : cases) {
        // The helper only builds moments in March, so the 28th, meaning the last day of February,
        // is reached by going 60 seconds back from midnight on the 1st. The hours of startTime and
        // endTime do not count: 00:01 on the 1st is already inside and 23:59 on the 3rd still is.
        ServerTimeManager::pinnedForTests = c.day == 28 ? at(1, 0, 0) - 60 : at(c.day, c.hour, c.minute);
        EXPECT_EQ(mgr().IsInProcess(), c.in) << c.day << " " << c.hour;
    }
    info().awardList.clear();
    ServerTimeManager::pinnedForTests = at(2, 12, 0);
    EXPECT_FALSE(mgr().IsInProcess()) << "no awards, no activity";
}

TEST_F(LuckyRollTest, TheRingPageFrameEndsOnTheDrawnSlot) {
    for (int from = 0; from < 6; ++from)
        for (int target = 0; target < 6; ++target) {
            // A slot is 30 units wide, so a round is 180 and the added 1080 makes six whole rounds
            // that leave the target unchanged. From slot 4 to slot 2 the frame ends at 1140, which
            // is 38 slots on, and 38 modulo 6 is 2. This holds only if the curve is exactly 1 at
            // its end.
            const float start = static_cast<float>(from * 30), end = static_cast<float>(target * 30 + 1080);
            EXPECT_EQ(WelfareLotteryControl::SlotAt(
                          start + WelfareLotteryControl::SpeedCurve(1) * (end - start), 6),
                      target);
        }
    // One slot before 0 is slot 5. A plain remainder would give -1 here, so the negative case
    // needs its own handling.
    EXPECT_EQ(WelfareLotteryControl::SlotAt(-30, 6), 5) << "a negative angle stays on the ring";
    EXPECT_FLOAT_EQ(WelfareLotteryControl::SpeedCurve(0), 0);
    EXPECT_GT(WelfareLotteryControl::SpeedCurve(0.5f), 0.5f) << "the frame slows towards its end";
}

// ---- the payout
// ----------------------------------------------------------------------------------------------

TEST_F(LuckyRollTest, PrizesArePaidByTheirKind) {
    info().title = "幸运转盘";
    ServerTimeManager::pinnedForTests = 1'780'000'000;
    mgr().Pay(LG::Badge, "徽章", 5, LuckyRollGoodType::Virtual);
    EXPECT_EQ(p().Prizes().MedalNum(), 5);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    EXPECT_FALSE(CelebrationPopup::onClose) << "medals need no celebration";

    // With a free draw in keepNum, this payout leaves today's free count at 1. Unlike the medals,
    // coins wait in the reward queue for the celebration, which is why onClose is set now.
    mgr().keepNum = 1;
    mgr().Pay(LG::Coin, "金币", 500, LuckyRollGoodType::Virtual);
    EXPECT_EQ(p().Prizes().FreeLuckyRollTodayCount(), 1);
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].amount, 500);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].welfareStr, "幸运转盘");
    EXPECT_TRUE(CelebrationPopup::onClose);
    // Each super mystery box rolls as a reward of its own, under the activity's title.
    mgr().Pay(LG::SuperMysteryBox, "超级宝箱", 2, LuckyRollGoodType::Virtual);
    // The coin reward is already at index 0, so two boxes bring the count to 3 and occupy indices
    // 1 and 2.
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 3);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(RewardManager::RewardsToUnlock()[i].origin, CelebrationRewardOrigin::SuperMysteryBox);
        EXPECT_TRUE(RewardManager::RewardsToUnlock()[i].isWelfare);
        EXPECT_EQ(RewardManager::RewardsToUnlock()[i].welfareStr, "幸运转盘");
    }

    // Characters unlock by the normal path; an owned one is not paid again.
    const auto coco = Characters::CharacterType::coco;
    mgr().Pay(LG::Coco, "可可", 1, LuckyRollGoodType::Virtual);
    EXPECT_TRUE(p().Collection().IsCollectionComplete(coco));
    // The token count is taken after the first payout. The collection is complete by then, so an
    // equal count after the second one shows that nothing was added.
    const int tokens = p().Collection().GetCollectedTokens(coco);
    mgr().Pay(LG::Coco, "可可", 1, LuckyRollGoodType::Virtual);
    EXPECT_EQ(p().Collection().GetCollectedTokens(coco), tokens);

    // Medals are spent with or without a listener.
    mgr().UpdatePoints(2);
    EXPECT_EQ(p().Prizes().MedalNum(), 3);
}

TEST_F(LuckyRollTest, AStoredIdOfNoneStaysAndALaterActivityResetsTheMedals) {
    p().Prizes().MedalNum(4);
    const auto doc = MyJsonData::Parse(R"({"actId":"12","award":[]})");
    // The activity carries id 12 while the profile holds 0. Parsing succeeds but does not write
    // the new id, so the medals are not mistaken for those of an older activity.
    ASSERT_TRUE(mgr().ParseJsonData(&*doc));
    EXPECT_EQ(p().Prizes().LuckyRollGameID(), 0) << "only the cloud restore replaces a stored 0";
    EXPECT_EQ(p().Prizes().MedalNum(), 4) << "and nothing is reset";
    p().Prizes().LuckyRollGameID(12);  // as the restore writes it
    const auto next = MyJsonData::Parse(R"({"actId":13})");
    // Now a real stored id, 12, differs from the 13 just read. That is the case which replaces the
    // id and clears the medals.
    ASSERT_TRUE(mgr().ParseJsonData(&*next));
    EXPECT_EQ(p().Prizes().LuckyRollGameID(), 13);
    EXPECT_EQ(p().Prizes().MedalNum(), 0);
    // An entry missing a key stops the reading; the awards before it stay.
    LuckyRollManager::ResetForTests();
    const auto bad = MyJsonData::Parse(
        R"({"award":[{"goodsId":"1","goodsName":"a","goodsIcon":"i","goodsType":10,"goodsNum":"5"},)"
        R"({"goodsId":"2","goodsName":"b","goodsType":9,"goodsNum":1}]})");
    // The second award lacks goodsIcon, so the parse reports failure, yet the award before it has
    // already been added. A false result therefore does not mean an unchanged record. The first
    // award also shows that prob may be absent and that goodsNum may be a string.
    EXPECT_FALSE(mgr().ParseJsonData(&*bad));
    ASSERT_EQ(info().awardList.size(), 1u);
    EXPECT_EQ(info().awardList[0].id, LG::Coin) << "a numeric goods id names the prize";
    EXPECT_EQ(info().awardList[0].goodsNum, 5);
}

// ---- the lucky-roll popup's spin
// ------------------------------------------------------------------------------

TEST_F(LuckyRollTest, TheWheelStopsOnThePrizeAndPaysItOnce) {
    eng::Engine engine;
    eng::Node& root = engine.world().create("Popup");
    eng::Node& circle = engine.world().create("Circle", &root);
    LuckyRollPopup& popup = root.add<LuckyRollPopup>();
    popup.CircleRoot = &circle;
    info().awardList = {Prize(LT::Coin, "1", 0, LG::Coin, 100), Prize(LT::Key, "2", 0, LG::Key, 3)};
    // The list ends up with eight entries, and the last is turned into a key prize of 9. Index 1
    // is also a key prize but of 3, so the wheel has to match the amount as well as the id to find
    // the right slot.
    for (int i = 0; i < 6; ++i) info().awardList.push_back(Prize(LT::Coin, "1", 0, LG::Coin, 200 + i));
    info().awardList[7] = Prize(LT::Key, "2", 0, LG::Key, 9);
    // The draw's answer is written straight into the popup's static fields, so the spin runs
    // without a request. drawPaid must start false, since it is what marks the prize as already
    // paid.
    LuckyRollPopup::drawPaid = false;
    LuckyRollPopup::canClick = 2;
    LuckyRollPopup::hasNetComplete = true;
    LuckyRollPopup::netId_ = LG::Key;
    LuckyRollPopup::netNum_ = 9;
    LuckyRollPopup::netType_ = LuckyRollGoodType::Virtual;
    popup.spin = LuckyRollPopup::Spin::Free;
    popup.SetAngle(10);
    popup.spinTime = 1.49f;
    int frames = 0;
    while (popup.spin == LuckyRollPopup::Spin::Free || popup.spin == LuckyRollPopup::Spin::Approach) {
        popup.StepSpin(1.0f / 60);
        // At most 20 seconds of frames are allowed, so a spin that does not settle fails here
        // instead of looping forever.
        ASSERT_LT(++frames, 60 * 20);
    }
    // Eight slots take 45 degrees each and the wheel aims at the middle of one: 7 * 45 + 22.5 =
    // 337.5 for the prize at index 7.
    EXPECT_NEAR(popup.Angle(), 337.5f, 10.0f) << "through 0, coming from above";
    EXPECT_EQ(LuckyRollPopup::canClick, 1);
    // The payout does not come with the landing. A little more than one second of further frames
    // is run before it is expected.
    for (int i = 0; i < 70; ++i) popup.StepSpin(1.0f / 60);
    EXPECT_TRUE(LuckyRollPopup::drawPaid);
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].amount, 9);
    LuckyRollPopup::GiveAward(LG::Key, "", LuckyRollGoodType::Virtual, 9);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1) << "paid once";

    // A prize the wheel has no slot for is still paid.
    RewardManager::ResetForTests();
    LuckyRollPopup::drawPaid = false;
    // No award in the list has the amount 77, so no slot matches. The queue was emptied above, and
    // the count of 1 can only come from this payout.
    LuckyRollPopup::netNum_ = 77;
    popup.spin = LuckyRollPopup::Spin::Free;
    popup.spinTime = 2;
    for (int i = 0; i < 90; ++i) popup.StepSpin(1.0f / 60);
    EXPECT_TRUE(LuckyRollPopup::drawPaid);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    // The popup is destroyed with this test's engine, so the static pointer is cleared before it
    // can outlive the object.
    LuckyRollPopup::instance = nullptr;
}

TEST_F(LuckyRollTest, ThePhoneNumberIsElevenAsciiDigits) {
    // Spaces around the number are ignored, while ten or twelve digits fail. The number beginning
    // with a full-width 1 fails as well, although it looks like eleven digits, because only ASCII
    // digits count.
    const std::pair<const char*, bool> cases[] = {{"13800138000", true},
                                                  {"  13800138000 ", true},
                                                  {"1380013800", false},
                                                  {"138001380001", false},
                                                  {"1380013800a", false},
                                                  {"１3800138000", false},
                                                  {"", false}};
    for (const auto& [text, ok] : cases)
        EXPECT_EQ(LuckyRollPhoneNumberPopup::CheckPhoneNum(text), ok) << text;
}

// ---- against loopback stand-ins
// -----------------------------------------------------------------------------

class LuckyRollServerTest : public LuckyRollTest {
  protected:
    void SetUp() override {
        LuckyRollTest::SetUp();
        // The base URL is pointed at the loopback stub before the network manager is initialised,
        // and after the base SetUp has made a fresh profile to hold the user id.
        Globals::BaseUrlOverride = stub.url();
        p().corvalaUserId("u7");
        GenericNetworkManager::Init();
    }
    void TearDown() override {
        // Held replies are released first so that nothing is left waiting on the stub, and the URL
        // is then set to no game server so that a later test cannot reach this stub.
        stub.release();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        LuckyRollTest::TearDown();
    }
    bool pump(const std::function<bool()>& done, int frames = 4000) {
        // The condition is tested before each frame and once more after the last. The short sleep
        // gives the stub and the transfers real time to work, since engine frames alone would pass
        // much faster than a loopback answer.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    void settle() {
        // The condition is never true, so all 150 frames run. Tests use this before they assert
        // that something did not happen, such as a second request.
        pump([] { return false; }, 150);
    }
    // A silent server: the client's time limit passes, and a transfer under a short limit ends.
    void outwait() {
        settle();
        // Moving the network clock past the call timeout ends the wait on the client's side
        // without waiting for real. The transfer itself runs on its own limit, so the next step
        // waits until none is in flight.
        net::NetClock::advanceForTesting(GenericNetworkManager::kCallTimeoutSeconds + 22);
        pump([] { return net::WebTransfer::inFlight() == 0; });
        settle();
    }
    eng::Engine engine;
    HttpStub stub;
};

const char* kActivity =
    R"({"code":0,"data":{"actId":9,"title":"幸运转盘","about":"a","startTime":1780000000,"endTime":"1780500000",)"
    R"("costType":3001,"costNumber":5,"award":[{"goodsId":"1","goodsName":"金币","goodsIcon":"i","goodsType":10,)"
    R"("goodsNum":100,"prob":3}]}})";

TEST_F(LuckyRollServerTest, TheActivityLoadsByItsDigestAndKeepsItsCacheOnATransportFailure) {
    stub.route("/game/readActMd5", HttpStub::Reply{200, R"({"code":0,"data":{"readDrawActMd5":"d1"}})"});
    stub.route(LuckyRollManager::kReadDrawActPath, HttpStub::Reply{200, kActivity});
    // The check runs in two steps: the digest is asked first, and the activity is downloaded only
    // when that digest differs from the stored one.
    mgr().CheckUpdateFromeServer();
    ASSERT_TRUE(pump([] { return info().HasLuckyRoll(); }));
    const auto read = stub.requests().back();
    EXPECT_EQ(read.path, LuckyRollManager::kReadDrawActPath);
    EXPECT_TRUE(read.has("t") && read.has("version") && read.has("checksum"));
    EXPECT_EQ(info().costType, LuckyRollCostType::Key);
    EXPECT_EQ(info().startTime, Tovrik::Common::TimeUtility::FromUnixTime(1780000000));
    EXPECT_FALSE(p().Prizes().LuckyRollJsonData().empty());

    // The same digest: the cache, no download, each award once.
    const std::size_t reads = stub.requestCount(LuckyRollManager::kReadDrawActPath);
    mgr().CheckUpdateFromeServer();
    // Waiting for the second digest request and then settling gives a wrong download time to show
    // up; comparing the counts at once would prove nothing. The single award shows that reading
    // the cache does not append to the list.
    pump([&] { return stub.requestCount("/game/readActMd5") >= 2; });
    settle();
    EXPECT_EQ(stub.requestCount(LuckyRollManager::kReadDrawActPath), reads);
    EXPECT_EQ(info().awardList.size(), 1u);

    // A refusal is an answer from the server: the cache is cleared and the digest kept. A reply
    // that is garbage, failing or absent says nothing about the activity, so the cache stays and
    // the digest is cleared, which makes the next check download again.
    const struct {
        const char* name;
        HttpStub::Reply reply;
        bool silent;
        bool cacheKept;
        bool digestKept;
    } cases[] = {
        {"refused", {200, R"({"code":5})"}, false, false, true},
        {"garbage", {200, "{oops"}, false, true, false},
        {"failing", {500, "x"}, false, true, false},
        {"silence", {200, kActivity, "text/plain", {}, true}, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same cache and digest, because the case before it has cleared
        // one of the two.
        p().Prizes().LuckyRollJsonData(R"({"title":"cached"})");
        ActivityMD5Manager::Instance().SetMD5Key(ActivityMD5Type::readDrawActMd5, "d1");
        stub.rearm();
        stub.route(LuckyRollManager::kReadDrawActPath, c.reply);
        bool called = false;
        // The signed client waits for a silent server until the transfer's own limit ends it.
        std::optional<testkit::ShortTransferLimit> limit;
        if (c.silent) limit.emplace();
        mgr().ReadActivityFromServer([&] { called = true; });
        if (c.silent)
            outwait();
        else
            pump([&] { return stub.requestCount(LuckyRollManager::kReadDrawActPath) > reads; }), settle();
        // The callback belongs to success alone. The awards in memory survive every case, even the
        // refusal that empties the saved cache.
        EXPECT_FALSE(called);
        EXPECT_EQ(info().awardList.size(), 1u) << "the record stays";
        EXPECT_EQ(p().Prizes().LuckyRollJsonData().empty(), !c.cacheKept);
        EXPECT_EQ(ActivityMD5Manager::Instance().GetMD5Key(ActivityMD5Type::readDrawActMd5).empty(),
                  !c.digestKept);
        stub.release();
        settle();
    }
}

TEST_F(LuckyRollServerTest, OneFreeStatusRequestIsInFlightWithBackOffAfterFailures) {
    stub.route(LuckyRollManager::kFreeStatusPath,
               HttpStub::Reply{200, R"({"code":0,"data":{"keepNum":"2"}})", "text/plain", {}, true});
    int answers = 0, yes = 0;
    auto count = [&](bool ok) {
        ++answers;
        yes += ok;
    };
    // Three calls are made while the first reply is held. They share one request, and both callers
    // that passed a callback are answered when it arrives.
    mgr().RefreshFreeTimes(count);
    mgr().GetDrawActFreeStatus();
    mgr().RefreshFreeTimes(count);
    settle();
    EXPECT_EQ(stub.requestCount(LuckyRollManager::kFreeStatusPath), 1u);
    EXPECT_TRUE(mgr().FreeStatusInFlight());
    stub.release();
    ASSERT_TRUE(pump([&] { return answers == 2; }));
    EXPECT_EQ(yes, 2);
    EXPECT_EQ(mgr().keepNum, 2);
    const auto sent = stub.requests().front();
    EXPECT_EQ(sent.field("type"), "0");
    EXPECT_EQ(sent.field("maxNum"), "1");

    // A use of a free draw lowers the count once confirmed.
    stub.route(LuckyRollManager::kFreeStatusPath, HttpStub::Reply{200, R"({"code":0,"data":{"keepNum":1}})"});
    bool used = false;
    // LuckyRoll uses the same path as the query but sends type 1 instead of 0, so the sent field
    // is what tells a use from a question.
    mgr().LuckyRoll([&](bool ok) { used = ok; });
    ASSERT_TRUE(pump([&] { return used; }));
    EXPECT_EQ(stub.requests().back().field("type"), "1");

    // After a failure the count is not asked again until the back-off has passed.
    stub.route(LuckyRollManager::kFreeStatusPath, HttpStub::Reply{500, "down"});
    answers = yes = 0;
    mgr().RefreshFreeTimes(count);
    ASSERT_TRUE(pump([&] { return answers == 1; }));
    EXPECT_EQ(yes, 0);
    const std::size_t before = stub.requestCount(LuckyRollManager::kFreeStatusPath);
    // During the back-off the callback runs inside the call itself, so callers must be ready for
    // an answer before RefreshFreeTimes returns. No request is sent.
    mgr().RefreshFreeTimes(count);
    EXPECT_EQ(answers, 2) << "answered at once";
    settle();
    EXPECT_EQ(stub.requestCount(LuckyRollManager::kFreeStatusPath), before);
    net::NetClock::advanceForTesting(LuckyRollManager::kFreeStatusBackoffSeconds[0] + 1);
    mgr().RefreshFreeTimes(count);
    ASSERT_TRUE(pump([&] { return stub.requestCount(LuckyRollManager::kFreeStatusPath) > before; }));

    // A reply without a readable count keeps the old one and still answers true.
    stub.route(LuckyRollManager::kFreeStatusPath,
               HttpStub::Reply{200, R"({"code":0,"data":{"keepNum":"x"}})"});
    // The request just sent has to finish first, or the next call would join it and get its
    // failure. The clock then moves 100 seconds to pass the wait that this second failure starts.
    ASSERT_TRUE(pump([&] { return !mgr().FreeStatusInFlight(); }));
    net::NetClock::advanceForTesting(100);
    const int keep = mgr().keepNum;
    bool ok = false;
    mgr().RefreshFreeTimes([&](bool r) { ok = r; });
    ASSERT_TRUE(pump([&] { return ok; }));
    EXPECT_EQ(mgr().keepNum, keep);
}

TEST_F(LuckyRollServerTest, TheDrawAndTheBroadcastOverEveryOutcome) {
    const struct {
        const char* name;
        HttpStub::Reply reply;
        bool won;
    } cases[] = {
        {"good",
         {200, R"({"code":0,"data":{"goodsId":2,"goodsName":"钥匙","goodsType":"1","goodsNum":3}})"},
         true},
        {"refused", {200, R"({"code":1,"data":{}})"}, false},
        {"a missing key", {200, R"({"code":0,"data":{"goodsId":2,"goodsType":1,"goodsNum":3}})"}, false},
        {"garbage", {200, "<html>"}, false},
        {"silence", {200, "{}", "text/plain", {}, true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stub.rearm();
        stub.route(LuckyRollManager::kDrawPath, c.reply);
        // Exactly one callback has to run in each case. A win with a wrong id, type or amount adds
        // to neither counter, so the wait below would run out and fail.
        int won = 0, failed = 0;
        std::optional<testkit::ShortTransferLimit> limit;
        // The limit has to be in place before the draw starts its transfer, and it lasts only for
        // this case.
        if (c.reply.hold) limit.emplace();
        mgr().DrawGoods(
            [&](LG id, const std::string&, LuckyRollGoodType type, int num) {
                won += id == LG::Key && type == LuckyRollGoodType::Virtual && num == 3;
            },
            [&] { ++failed; });
        if (c.reply.hold) outwait();
        ASSERT_TRUE(pump([&] { return won + failed == 1; }));
        EXPECT_EQ(won, c.won ? 1 : 0);
        stub.release();
        settle();
    }
    // The second form hands the goods id on as the server's text, a number or a string alike.
    for (const char* reply :
         {R"({"code":0,"data":{"goodsId":12,"goodsName":"n","goodsType":1,"goodsNum":2}})",
          R"({"code":0,"data":{"goodsId":"12","goodsName":"n","goodsType":1,"goodsNum":2}})"}) {
        SCOPED_TRACE(reply);
        stub.rearm();
        stub.route(LuckyRollManager::kDrawPath, HttpStub::Reply{200, reply});
        std::string got;
        int failed = 0;
        // The parameter type of the callback selects this form of DrawGoods: a string id here, an
        // enum id above. The id 12 need not be a known prize, because it is handed on unread.
        mgr().DrawGoods([&](const std::string& id, const std::string&, LuckyRollGoodType,
                            int num) { got = id + "x" + std::to_string(num); },
                        [&] { ++failed; });
        ASSERT_TRUE(pump([&] { return !got.empty() || failed; }));
        EXPECT_EQ(got, "12x2");
        settle();
    }
    stub.route(
        LuckyRollManager::kDrawListPath,
        HttpStub::Reply{
            200, R"({"code":0,"data":[{"userId":1,"goodsName":"a","goodsId":1,"nick":"n1","goodsNum":5},)"
                 R"({"userId":2,"goodsName":"b","goodsId":16,"nick":"n2","goodsNum":1},"x",)"
                 R"({"userId":3,"goodsName":"c","goodsId":"6","nick":"n3","goodsNum":1}]})"});
    bool done = false;
    mgr().ReadDrawList([&] { done = true; }, {});
    ASSERT_TRUE(pump([&] { return done; }));
    // Four entries come in. Id 16 names no known prize and "x" is not an object, so two are
    // dropped without losing the rest, and the id 6 given as a string is accepted.
    ASSERT_EQ(mgr().broadCastList.size(), 2u) << "an unknown prize id and a non-object dropped";
    EXPECT_EQ(LuckyRollPopup::BroadcastText(mgr().broadCastList), "n1获得金币x5\nn3获得实物\n");
    // In English the prize and its count stay apart.
    const ShippedStringsIn english("english");
    const std::string lines = LuckyRollPopup::BroadcastText(mgr().broadCastList);
    EXPECT_EQ(lines.substr(0, lines.find('\n')),
              "n1 won " + LuckyRollGoodIDExt::Text(LuckyRollGoodID::Coin) + " x5");
}

TEST_F(LuckyRollServerTest, AnAbandonedFreeDrawChargesNothingAndPaidDrawsAreChargedAtPayout) {
    info().awardList = BoardAwards();
    mgr().keepNum = 1;
    p().Treasures().treasureKey(20);
    // The first free draw is refused on purpose. The page offers it from the local keepNum, and
    // the server is asked only when the wheel comes to its stop.
    stub.route(LuckyRollManager::kFreeStatusPath, HttpStub::Reply{200, R"({"code":7})"});
    eng::Node& node = engine.world().create("Turntable");
    auto& page = node.add<WelfareTurntablePanel>();
    page.onEnable();
    ASSERT_TRUE(page.m_weekFree);
    auto spin = [&] {
        page.DrawHandler();
        ASSERT_TRUE(page.m_isPlaying);
        EXPECT_TRUE(WelfareTurntableState::spinning) << "the hub keeps its tab meanwhile";
        // The second click has to do nothing. If it started another draw, the key counts checked
        // after each spin would no longer fit.
        page.DrawHandler();  // ignored while the wheel turns
        ASSERT_TRUE(pump([&] { return !page.m_isPlaying; }, 3000));
    };
    // Refused by the server at the stop: nothing charged or marked.
    spin();
    EXPECT_EQ(stub.requests().back().field("type"), "1");
    EXPECT_EQ(info().saveRewardIndex().size(), 6u);
    EXPECT_EQ(p().Treasures().treasureKey(), 20);
    // Let go by the server: the free draw is marked, then paid, for nothing.
    stub.route(LuckyRollManager::kFreeStatusPath, HttpStub::Reply{200, R"({"code":0,"data":{"keepNum":0}})"});
    spin();
    EXPECT_EQ(info().saveRewardIndex().size(), 5u);
    EXPECT_EQ(p().Treasures().treasureKey(), 20);
    EXPECT_EQ(p().Prizes().LuckyRollDrawCount(), 1) << "saved with the mark";
    // The next draws climb the ladder, each charged when its prize is paid.
    page.UpdateData();
    EXPECT_FALSE(page.m_isFree);
    const std::size_t asked = stub.requestCount(LuckyRollManager::kFreeStatusPath);
    spin();
    // The draw count is 1 after the free draw, so this one costs 6 and leaves 20 - 6 = 14. The
    // next costs 8 and leaves 6.
    EXPECT_EQ(p().Treasures().treasureKey(), 14);
    page.UpdateData();
    spin();
    EXPECT_EQ(p().Treasures().treasureKey(), 6);
    EXPECT_EQ(stub.requestCount(LuckyRollManager::kFreeStatusPath), asked) << "paid draws ask no server";
    // The flag is static and would carry over into the next test, so it is cleared by hand.
    WelfareTurntableState::spinning = false;
}

TEST_F(LuckyRollServerTest, TheLampsAlternateWhileTheWheelTurnsAndRestAfter) {
    info().awardList = BoardAwards();
    // No free draw is left and 20 keys cover the first price of 6, so the wheel can start without
    // a server reply being set up.
    mgr().keepNum = 0;
    p().Treasures().treasureKey(20);
    eng::Node& node = engine.world().create("Turntable");
    auto& page = node.add<WelfareTurntablePanel>();
    page.onEnable();
    std::vector<eng::Node*> lamps;
    for (int i = 0; i < 12; ++i) lamps.push_back(&engine.world().create("Lamp" + std::to_string(i), &node));
    page.m_lightList = lamps;
    // The lamps are attached after onEnable, so they are put into the stop pattern by hand before
    // it is recorded.
    page.LightStop();
    auto pattern = [&] {
        std::string on;
        for (eng::Node* l : lamps) on += l->isActiveSelf() ? '1' : '0';
        return on;
    };
    const std::string rest = pattern();
    EXPECT_EQ(rest, "101010101010");
    page.DrawHandler();
    ASSERT_TRUE(page.m_isPlaying);
    int changes = 0;
    std::string last = rest;
    ASSERT_TRUE(pump(
        [&] {
            const std::string now = pattern();
            // Only a change of pattern is counted and checked, so it does not matter for how many
            // frames the lamps hold each of the two patterns.
            if (now != last) {
                ++changes;
                EXPECT_TRUE(now == "101010101010" || now == "010101010101") << now;
                last = now;
            }
            return !page.m_isPlaying;
        },
        3000));
    EXPECT_GE(changes, 2) << "the lamps take turns while the wheel turns";
    EXPECT_EQ(pattern(), rest) << "and rest in the stop pattern";
    WelfareTurntableState::spinning = false;
}

TEST_F(LuckyRollTest, TheRingPageNamesAndSizesItsSlotsAndStaysBusyUntilTheCelebrationCloses) {
    uiframework::registerTypes();
    playloop::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    auto awards = BoardAwards();
    awards[1].goodsIcon = "icon_coin";
    awards[3].goodsIcon = "icon_key";
    info().awardList = awards;
    eng::Engine engine;
    const auto tpl = eng::Resources::loadTemplate("Prefabs/DynamicLoad/Welfare/LotteryPage");
    ASSERT_TRUE(tpl);
    auto* page = engine.world().clone(*tpl).get<WelfareLotteryControl>();
    ASSERT_NE(page, nullptr);
    page->UpdateData();
    ASSERT_EQ(page->items.size(), 6u);
    int coinSlot = -1;
    for (int i = 0; i < 6; ++i) {
        const WelfareLotteryItem& item = *page->items[static_cast<std::size_t>(i)];
        ASSERT_TRUE(item.ItemData());
        if (item.ItemData()->goodType == LT::Coin) {
            coinSlot = i;
            EXPECT_EQ(item.node().name(), "Coin");
            EXPECT_EQ(item.spriteIcon->width, 70);
            EXPECT_EQ(item.spriteIcon->height, 69);
        }
        if (item.ItemData()->goodType == LT::Key) {
            EXPECT_EQ(item.node().name(), "Key");
            EXPECT_EQ(item.spriteIcon->height, 87);
        }
    }
    ASSERT_GE(coinSlot, 0);

    // A paid coin prize: charged once, and the page stays busy until its celebration closes.
    p().Treasures().treasureKey(20);
    // The state of a finished draw is set directly: the frame stands on the coin slot and the
    // price is 6. SetReward then does the charge, the marking of the slot and the payout in one
    // call.
    page->islottery = true;
    page->targetIndex = coinSlot;
    page->lotteryPrice = page->lotteryMax = 6;
    page->SetReward();
    EXPECT_EQ(p().Treasures().treasureKey(), 14);
    EXPECT_TRUE(info().IsUseLuckyDraw(coinSlot));
    EXPECT_TRUE(page->islottery) << "busy while the celebration shows";
    // The page is still busy at this point, so being busy cannot be what stops a second payout.
    // The key count staying at 14 shows that the repeated call is turned away before the charge.
    page->SetReward();
    EXPECT_EQ(p().Treasures().treasureKey(), 14) << "a second payout call pays nothing";
    ASSERT_TRUE(CelebrationPopup::onClose);
    CelebrationPopup::onClose();
    EXPECT_FALSE(page->islottery);
    eng::Resources::setContentRoot("");
}

TEST_F(LuckyRollTest, TheVideoDrawPassesTheChecksOfADrawClick) {
    info().awardList = BoardAwards();
    info().RealList();
    eng::Engine engine;
    eng::Node& node = engine.world().create("LotteryPage");
    auto& page = node.add<WelfareLotteryControl>();
    // Every prize of the board drawn: the video starts nothing.
    for (int slot = 0; slot < 6; ++slot) info().UseLuckyDraw(slot);
    // The free flag is set, so an exhausted board is the only thing left to stop the draw when the
    // video finishes.
    page.m_isFree = true;
    auto& ads = VelmorAdManager::instance();
    page.OnClickVideo();
    ads.FyberWillFinishAd(VelmorAdManager::FINISHED, static_cast<int32_t>(VideoRequestFrom::LuckyRoll));
    EXPECT_FALSE(page.islottery);
    EXPECT_EQ(page.lotteryNum, 0);
    // A fresh board: the video's draw is an ordinary free draw, charged nothing.
    p().Prizes().LuckyRollUndrawList("");
    p().Prizes().LuckyRollFixedAwardList("");
    p().Prizes().LuckyRollDrawCount(0);
    info() = LuckyRollInfo{};
    info().awardList = BoardAwards();
    info().RealList();
    p().Treasures().treasureKey(0);
    // Another source's report is not this page's: ignored, and the page stops listening all the same.
    page.OnClickVideo();
    ads.FyberWillFinishAd(VelmorAdManager::FINISHED, static_cast<int32_t>(VideoRequestFrom::Front));
    // This report has the right source but comes after the listener was dropped by the one before,
    // so it starts nothing. A new click is needed to listen again.
    ads.FyberWillFinishAd(VelmorAdManager::FINISHED, static_cast<int32_t>(VideoRequestFrom::LuckyRoll));
    EXPECT_FALSE(page.islottery);
    page.OnClickVideo();
    ads.FyberWillFinishAd(VelmorAdManager::FINISHED, static_cast<int32_t>(VideoRequestFrom::LuckyRoll));
    EXPECT_TRUE(page.islottery);
    // With no keys in the profile, a running draw at price 0 shows that the video's draw was not
    // treated as a paid one.
    EXPECT_EQ(page.lotteryPrice, 0);
    EXPECT_EQ(p().Treasures().treasureKey(), 0);
}

TEST_F(LuckyRollServerTest, TheContactTravelsOverHttpsOnlyAndIsNeverLogged) {
    stub.route(LuckyRollManager::kContactPath, HttpStub::Reply{200, R"({"code":0})"});
    bool failed = false;
    // Over plain HTTP the call returns false and runs the failure callback before it returns. The
    // stub has a good reply ready, so a count of zero shows that nothing was sent.
    EXPECT_FALSE(mgr().SubmitContactInfo("李明", "13800138000", "NoAddr", {}, [&] { failed = true; }));
    EXPECT_TRUE(failed);
    settle();
    EXPECT_EQ(stub.requestCount(LuckyRollManager::kContactPath), 0u);

    testkit::TestCa ca{"Lucky Roll Test Root"};
    std::string why;
    // The second stub's certificate is issued by the test's own authority, so that authority has
    // to be accepted before the client will connect over HTTPS.
    ASSERT_TRUE(Tovrik::HTTP::Internal::TrustedCertificates::TrustAlso(ca.certPem(), &why)) << why;
    HttpStub secure{HttpStub::Limits{}, ca.issue({"localhost"}, {"127.0.0.1"})};
    secure.route(LuckyRollManager::kContactPath, HttpStub::Reply{200, R"({"code":0})"});
    Globals::BaseUrlOverride = secure.url();
    // The capture starts before the submission, so it covers the whole exchange and not only the
    // answer.
    testkit::LogCapture log;
    bool ok = false;
    info().actId = "9";
    ASSERT_TRUE(mgr().SubmitContactInfo("李明", "13800138000", "NoAddr", [&] { ok = true; }, {}));
    ASSERT_TRUE(pump([&] { return ok; }));
    const auto sent = secure.requests().back();
    EXPECT_EQ(sent.field("phone"), "13800138000");
    EXPECT_EQ(sent.field("actId"), "9");
    EXPECT_FALSE(log.contains("13800138000"));
}

}  // namespace

// A changed board is on disk (with its data version) when the change returns; the cloud backup, a
// document of the whole profile, goes once for every change of a frame, at the next frame.
TEST_F(LuckyRollTest, BoardChangesOfAFrameAreSavedAtOnceAndShareOneBackup) {
    eng::Engine engine;
    Globals::BaseUrlOverride = testkit::kNoGameServer;
    SocialManager::Init();
    info().awardList = BoardAwards();
    info().RealList();
    // Dealing the board is itself a change. This frame lets its backup go out first, so the count
    // taken next contains only what came before the two draws.
    engine.runFrame(1.0 / 60);
    const int backups = SocialManager::instance().backupRequests;
    info().UseLuckyDraw(1);
    info().UseLuckyDraw(2);
    const int version = p().DataVersionId();
    const std::vector<int> undrawn = info().saveRewardIndex();
    EXPECT_EQ(SocialManager::instance().backupRequests, backups) << "no upload inside the change";
    engine.runFrame(1.0 / 60);
    // A second frame is run to show that the pending backup is not sent again: the count grows by
    // one for two changes, not by one for each change or frame.
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(SocialManager::instance().backupRequests, backups + 1) << "one upload for the frame's changes";
    // The profile is dropped without a call to Save, unlike in restart. Whatever Init reads back
    // must have been written by the draws themselves.
    PlayerInfo::Reset();
    PlayerInfo::Instance().Init();
    EXPECT_EQ(p().DataVersionId(), version) << "the data version was written with the board";
    const int keep = mgr().keepNum;
    LuckyRollManager::ResetForTests();
    mgr().keepNum = keep;
    info().awardList = BoardAwards();
    info().RealList();
    EXPECT_EQ(info().saveRewardIndex(), undrawn);
}

// The wheels and the lucky hunt name a prize the game knows in the chosen language, by its kind, id and
// amount, whatever the server calls it; a real-world gift keeps the server's name.
TEST(LuckyRollPrizeName, KnownPrizesReadInTheChosenLanguage) {
    using T = LotteryGoodType;
    // A null chinese entry means that the exact wording is not fixed; the test then only asks for
    // a name containing Chinese characters.
    struct Case {
        T type;
        const char* id;
        int num;
        const char* given;
        const char* english;
        const char* chinese;
    };
    // The form of the id decides the wording. Key "2" reads as Keys without its amount of 5, while
    // key "key" reads as 3 keys. The last two rows name nothing the game knows, so the given name
    // comes back unchanged in both languages.
    const Case cases[] = {
        {T::Coin, "coin", 5000, "5000金币", "5000 coins", "5000金币"},
        {T::Key, "2", 5, "钥匙", "Keys", nullptr},
        {T::Key, "key", 3, "3把钥匙", "3 keys", "3把钥匙"},
        {T::SuperBox, "supermysterybox", 1, "超级宝箱", "Super Box", nullptr},
        {T::Other, "badge", 10, "10枚徽章", "10 badges", "10枚徽章"},
        {T::Other, "10", 3, "幸运徽章", "Lucky badge", nullptr},
        {T::Item, "headstart2000", 1, "超级起跑", "Headstart", nullptr},
        {T::Effect, "wing", 1, "翅膀特效", "Wings", nullptr},
        {T::Lottory, "treasureTickLegend", 1, "传奇宝箱券", "Legend hunt ticket", nullptr},
        {T::Other, "6", 1, "智能手机", "智能手机", "智能手机"},
        {T::Character, "nobody", 1, "某人", "某人", "某人"},
    };
    for (const char* language : {"english", "chinese"}) {
        // The string table belongs to one pass of the loop, so the names of each language are read
        // while that table is loaded.
        ShippedStringsIn table(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.id);
            const std::string name = LuckyRollGoodIDExt::PrizeName(c.type, c.id, c.num, c.given);
            if (std::string_view(language) == "english")
                EXPECT_EQ(name, c.english);
            else if (c.chinese)
                EXPECT_EQ(name, c.chinese);
            else
                EXPECT_TRUE(HasHan(name)) << name;
        }
    }
    // The catalogue's characters and boards by their names.
    ShippedStringsIn english("english");
    // The given name is Chinese, so a result without Chinese characters cannot be the given name
    // passed through; it has to come from the catalogue.
    for (const auto& [type, id] : {std::pair{T::Character, "carmen"}, std::pair{T::Hoverboard, "miami"}}) {
        const std::string name = LuckyRollGoodIDExt::PrizeName(type, id, 1, "某物");
        EXPECT_FALSE(name.empty()) << id;
        EXPECT_FALSE(HasHan(name)) << id << ": " << name;
    }
}
