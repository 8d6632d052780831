// The activity pickups on the track, as the run's pickup objects: armed by their controller, collected
// by their notifier, once per arming.
#include <gtest/gtest.h>

#include <string>

#include "data/settings/OnlineSettings.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectItemPickup.h"
#include "events/collection/CollectManager.h"
#include "events/collection/CollectionRunHooks.h"
#include "events/collection/FestivalCoins.h"
#include "events/collection/GatherExchangePickup.h"
#include "events/collection/PickupActivityItem.h"
#include "events/collection/PickupCollectModel.h"
#include "events/collection/PickupHongBao.h"
#include "events/collection/PickupMoonCake.h"
#include "events/collection/PickupRorizDebris.h"
#include "events/collection/PickupYuanBao.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "run/pickups/PickupFixture.h"
#include "ui/framework/UIScreenController.h"

namespace {

// The pickups write to statics and singletons that outlive any one world, so this fixture puts
// that state back both on entry and on exit. A test holds it as a local for its whole body, and
// pickup references taken from it are used only while it lives.
struct CollectWorld : PickupWorld {
    CollectWorld() {
        CollectActivityManager::ResetForTests();
        RorizActivityManager::Instance().ResetForTests();
        ActivityData::ActivityPrize.fill({});
        ActivityData::characterBeforeSwitch.reset();
        UIScreenController::detachedSlideIns.clear();
    }
    // Runs even when a failed ASSERT returns early from the test. It also empties the activity
    // list and the online settings, which the constructor leaves alone.
    ~CollectWorld() {
        CollectActivityManager::ResetForTests();
        RorizActivityManager::Instance().ResetForTests();
        ActivityData::ActivityPrize.fill({});
        ActivityData::characterBeforeSwitch.reset();
        SpecificActivity::listActivitySystem.clear();
        UIScreenController::detachedSlideIns.clear();
        OnlineSettings::SetForTests({});
    }
    // Replaces the whole list with a single entry, so the given sort id is certain to be the first
    // activity. Calling it again mid-test swaps that activity rather than adding a second one.
    void firstActivity(int sortId) {
        SpecificActivitySystem a;
        a.sortId = sortId;
        SpecificActivity::listActivitySystem = std::vector<SpecificActivitySystem>{a};
    }
    // Plays one collection the way a run does: the controller arms the placed item, then the event
    // notifies its listeners. With arm false the second step runs alone, which stands for touching
    // the same placing again. The notification carries a null argument, so the tests need no
    // collider.
    template <typename T>
    void pickUp(T& item, bool arm = true) {
        // The item's type is a template parameter, so the word template is required here; without
        // it the angle bracket would parse as a less-than.
        if (arm) item.node().template get<PickupController>()->Activate();
        item.node().template get<PickupEvent>()->NotifyPickup(nullptr);
    }
    // Counts every banner of this type since the world was built, because the list is cleared only
    // there and at the end. Expectations are therefore running totals: a value that stays at 1
    // means that no further banner came.
    static int banners(SlideInType type) {
        int n = 0;
        for (SlideInType t : UIScreenController::detachedSlideInTypes()) n += t == type ? 1 : 0;
        return n;
    }
    PlayerInfoCollect& collect() { return PlayerInfo::Instance().Collect(); }
    int coins() { return GameStats::Instance()->coins(); }
};

}  // namespace

TEST(FestivalCoins, BothFactors) {
    struct Case {
        int base;
        bool doubleCoins, festival;
        int coins;
    };
    // Every combination of the two flags for two bases. The factors multiply rather than add: 5
    // with both is 5 * 2 * 2 = 20, not 15.
    const Case cases[] = {{5, false, false, 5},  {5, true, false, 10},   {5, false, true, 10},
                          {5, true, true, 20},   {10, false, false, 10}, {10, true, false, 20},
                          {10, false, true, 20}, {10, true, true, 40}};
    for (const Case& c : cases) {
        const collection::FestivalCoins f = collection::FestivalCoinsFor(c.base, c.doubleCoins, c.festival);
        EXPECT_EQ(f.coins, c.coins);
        EXPECT_EQ(f.doubled, c.doubleCoins) << "the tip names the amount without the festival";
    }
}

TEST(CollectionPickups, RedPacketsAndIngotsPayWithinTheDaysAllowance) {
    CollectWorld w;
    auto& packet = w.eventPickup<PickupHongBao>("HongBao");
    auto& ingot = w.eventPickup<PickupYuanBao>("YuanBao");
    PlayerInfoCollect& c = w.collect();
    int packets = 0;
    // The subscription lasts as long as sub, so it needs a name. The counter is declared before it
    // and so outlives the lambda that refers to it.
    auto sub = PickupHongBao::checkCanSpawnHongBao().subscribeScoped([&] { ++packets; });
    w.pickUp(packet);
    w.pickUp(packet, false);  // not placed again: nothing
    EXPECT_EQ(w.coins(), 5);
    w.pickUp(ingot);
    EXPECT_EQ(w.coins(), 15);
    // With an argument this accessor sets the count, without one it reads it. One short of the
    // limit makes the next packet the last paid one: 15 + 5 = 20.
    c.curPickHongBaoNum(c.canPickupHongbaoNumber - 1);
    w.pickUp(packet);  // the last of the day pays and stops the kind
    EXPECT_EQ(w.coins(), 20);
    // The event came from the packet that reached the limit; the ordinary one collected first
    // raised nothing.
    EXPECT_EQ(packets, 1);
    w.pickUp(packet);  // one placed before the stop: counted, not paid
    EXPECT_EQ(w.coins(), 20);
    EXPECT_EQ(c.curPickHongBaoNum(), c.canPickupHongbaoNumber + 1);
    EXPECT_TRUE(w.logs.contains("IngameScreen == NULL")) << "no in-run screen: no tip, still paid";
}

// The day's first red packet makes the red-packet celebration of the game-over screen due; later
// packets of the same day do not make it due again once the screen has shown it.
TEST(CollectionPickups, TheDaysFirstRedPacketMakesItsCelebrationDue) {
    CollectWorld w;
    auto& packet = w.eventPickup<PickupHongBao>("HongBao");
    PlayerInfoCollect& c = w.collect();
    ASSERT_FALSE(c.ActiveHongbaoToday);
    w.pickUp(packet);
    EXPECT_TRUE(c.ActiveHongbaoToday);
    c.ActiveHongbaoToday = false;  // the game-over screen showed it
    w.pickUp(packet);
    EXPECT_FALSE(c.ActiveHongbaoToday);
    // No clock is moved: a count back at zero is enough for the next packet to be a first one
    // again.
    c.curPickHongBaoNum(0);  // a new day's spawn check
    w.pickUp(packet);
    EXPECT_TRUE(c.ActiveHongbaoToday);
}

TEST(CollectionPickups, MoonCakesAdvanceTheStepsToTheLastFilledOne) {
    CollectWorld w;
    w.firstActivity(3);
    // Three steps, two of them at 2: the last filled step is the total.
    ActivityData::ActivityPrize[0]._ModelsNum = 2;
    // The prize entries not set here stay at zero from the fixture's reset and do not count as
    // steps. Cake 1 meets nothing, cake 2 finishes both steps of 2, cake 3 finishes the last step.
    ActivityData::ActivityPrize[1]._ModelsNum = 2;
    ActivityData::ActivityPrize[2]._ModelsNum = 3;
    auto& cake = w.eventPickup<PickupMoonCake>("MoonCake");
    int ended = 0;
    auto sub = PickupMoonCake::checkCanSpawnMoonCake().subscribeScoped([&] { ++ended; });
    w.pickUp(cake);
    EXPECT_EQ(w.banners(SlideInType::Mission), 0);
    w.pickUp(cake);
    EXPECT_TRUE(ActivityData::ActivityPrize[0].hasFinished && ActivityData::ActivityPrize[1].hasFinished);
    EXPECT_EQ(w.banners(SlideInType::Mission), 1) << "two steps at one count: one message";
    w.pickUp(cake);
    w.pickUp(cake);
    // Four cakes were collected, but the count stops at the last filled step.
    EXPECT_EQ(w.collect().curMoonCakeNum(), 3);
    EXPECT_EQ(ended, 1);
    // With another first activity the message waits on the pickup.
    ActivityData::ActivityPrize.fill({});
    // The cake count carries over from 3, so a step at 4 is reached by the very next cake.
    ActivityData::ActivityPrize[0]._ModelsNum = 4;
    w.firstActivity(7);
    w.pickUp(cake);
    EXPECT_TRUE(cake.needToShowSpecificActivityMessage);
    EXPECT_EQ(w.banners(SlideInType::Mission), 2) << "the steps of 2 and 3 only";
}

TEST(CollectionPickups, HeartItemsCountToTheLastStepWithOneBannerPerStepAndSwitchCharacters) {
    CollectWorld w;
    w.firstActivity(2);
    const int steps[] = {1, 3, 5, 8, 10};
    for (int i = 0; i < 5; ++i)
        ActivityData::ActivityPrize[static_cast<std::size_t>(i)]._ModelsNum = steps[i];
    PlayerInfoCollection& wardrobe = PlayerInfo::Instance().Collection();
    const auto start = wardrobe.currentCharacter();
    // Starting at 2 lets a single item land exactly on the second step, 3, and so earn one banner.
    w.collect().curActivityItemNum(2);
    auto& item = w.eventPickup<PickupActivityItem>("ActivityItem");
    w.pickUp(item);
    EXPECT_EQ(w.collect().curActivityItemNum(), 3);
    EXPECT_TRUE(ActivityData::ActivityPrize[1].hasFinished);
    EXPECT_EQ(w.banners(SlideInType::KeyAward), 1);
    for (int i = 0; i < 60; ++i) w.engine.runFrame(1.0 / 60);  // the character changes after 0.3 s
    EXPECT_NE(wardrobe.currentCharacter(), start);
    // The count already stands on the last step, so this item adds nothing and shows no banner,
    // yet it still raises the event that ends spawning.
    w.collect().curActivityItemNum(10);
    int ended = 0;
    auto sub = PickupActivityItem::checkCanSpawnActivityItem().subscribeScoped([&] { ++ended; });
    w.pickUp(item);
    EXPECT_EQ(w.collect().curActivityItemNum(), 10);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(w.banners(SlideInType::KeyAward), 1);
    PickupActivityItem::RestoreRunCharacter();
    EXPECT_EQ(wardrobe.currentCharacter(), start) << "game over gives the run's character back";
    // The draw never gives the current character back, unless thirty redraws all did.
    int n = 0;
    // The first three draws return the current character, 4, and the fourth returns 7, which is
    // accepted.
    EXPECT_EQ(PickupActivityItem::DrawOtherCharacter(4, [&] { return n++ < 3 ? 4 : 7; }), 7);
    // A source that only ever yields the current character must not loop for ever: the redraws run
    // out and the result is 0.
    EXPECT_EQ(PickupActivityItem::DrawOtherCharacter(4, [] { return 4; }), 0);
}

TEST(CollectionPickups, DebrisAndFragmentsCountOncePerArmingWithTheirBanners) {
    CollectWorld w;
    RorizActivityManager::Instance().LoadData(nlohmann::ordered_json{{"collectNum", 40}});
    auto& debris = w.eventPickup<PickupRorizDebris>("Debris");
    w.pickUp(debris);
    w.pickUp(debris, false);
    w.pickUp(debris);
    // Three notifications but two armings, so two fragments.
    EXPECT_EQ(RorizActivityManager::Instance().GetCurrentRunCollectFragments(), 2);

    using M = CollectActivityManager;
    // One each of kinds 2 to 4 leaves only kind 1 missing. The next fragment of kind 1 completes
    // the set and brings the total to 4.
    M::collectActivityFragment2 = M::collectActivityFragment3 = M::collectActivityFragment4 = 1;
    // The first field is the total a step asks for, the last says whether its award was already
    // received.
    M::award_dic = {{"4", "3", 100, false}, {"5", "1", 2, true}};
    CollectActivityAssets::CollectModelList = {
        {1, "话", 0.5f}, {2, "费", 0.5f}, {3, "大", 0.5f}, {4, "奖", 0.5f}};
    CollectActivityAssets::CollectActivityTitle = "话费卡";
    auto& fragment = w.eventPickup<PickupCollectModel>("Fragment");
    fragment.collectModelType = CollectActivityType::CollectModel1;
    w.pickUp(fragment);
    EXPECT_EQ(fragment.Tip(), "话");
    EXPECT_EQ(w.banners(SlideInType::CollectActivityTips), 1);
    EXPECT_EQ(M::collectActivityNoSubmit1, 1);
    EXPECT_EQ(w.banners(SlideInType::CollectActivityFinish), 1) << "the fragment completed a set";
    EXPECT_EQ(w.banners(SlideInType::CollectActivityAward), 1) << "the step of 4 is met exactly";
    w.pickUp(fragment, false);
    w.pickUp(fragment);
    EXPECT_EQ(M::collectActivityNoSubmit1, 2);
    // A second fragment of kind 1 completes nothing, as the other kinds still have one each. The
    // total of 5 does meet a step, but a received one.
    EXPECT_EQ(w.banners(SlideInType::CollectActivityFinish), 1);
    EXPECT_EQ(w.banners(SlideInType::CollectActivityAward), 1) << "the step of 5 was received";
    EXPECT_FALSE(M::FindStep("4")->awardHadReceive) << "paid at game over, not here";
}

// The collect set's item and the gather-and-exchange item count once per placing, into their managers:
// the set's run count and the day's gathered items, the gather item refused past the day's limit.
TEST(CollectionPickups, SetItemsAndGatherItemsCountOncePerPlacing) {
    CollectWorld w;
    // The fixture does not reset these two managers, so this test does it itself at both ends.
    CollectManager::ResetForTests();
    GatherExchangeManager::ResetForTests();
    auto& item = w.eventPickup<CollectItemPickup>("charmBoardItem");
    w.pickUp(item);
    w.pickUp(item, false);  // not placed again: nothing
    EXPECT_EQ(CollectManager::PickupNumPerPlay(), 1);
    EXPECT_TRUE(w.logs.contains("IngameScreen == NULL")) << "no in-run screen: no banner, still counted";
    auto& cake = w.eventPickup<GatherExchangePickup>("GatherExchange");
    w.pickUp(cake);
    w.pickUp(cake, false);
    EXPECT_EQ(GatherExchangeManager::currentGameCollectCakeNum, 1);
    // The day's count is put at its limit and stamped with the current server time, so it stands
    // for today when the next item is collected.
    GatherExchangeManager::CollectNumInServerDay(GatherExchangeManager::MaxCollectNum_Day);
    GatherExchangeManager::CollectDayTime(GatherExchangeManager::ServerTime());
    w.pickUp(cake);  // the day's limit: refused, the runner's effect still plays
    EXPECT_EQ(GatherExchangeManager::currentGameCollectCakeNum, 1);
    EXPECT_FALSE(cake.CanPickup());
    // The checks above are all EXPECTs, which let the test go on after a failure. An ASSERT would
    // return before these resets and leave the counts to later tests.
    CollectManager::ResetForTests();
    GatherExchangeManager::ResetForTests();
}
