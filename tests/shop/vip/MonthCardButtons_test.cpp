// The month card's shop entries against the simulated phone store and the loopback game server: the
// carrier card lives on the phone and is never the server card's grant though both share a product,
// and the server card's daily collect pays only when the server took it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "VipFixture.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "framework/text/ProfileClock.h"
#include "shop/vip/MonthCardButtons.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "shop/vip/VipPrefs.h"
#include "ui/framework/UIScreenController.h"

namespace {
// Both month cards sell under this one product, so a delivery carrying it does not say which card
// was bought. The order started by the click has to tell them apart.
const std::string kCarrierProduct(InAppData::inAppTier17_2);

class MonthCardEntries : public VipFixture {
  protected:
    // The list of slide-ins and the slide-in card's state are static and outlive a test's world,
    // so they are emptied here, before the base fixture takes the rest down. Left alone, one
    // test's slide-ins would show up in the next.
    void TearDown() override {
        UIScreenController::detachedSlideIns.clear();
        UISlideInMonthCard::ResetForTests();
        VipFixture::TearDown();
    }
};
}  // namespace

TEST_F(MonthCardEntries, TheCarrierCardsOrderGrantsTheCarrierCardAlone) {
    phoneStore();
    eng::Node& n = engine.world().create("cm");
    CMMonthCardButton& entry = n.add<CMMonthCardButton>();
    entry.Refresh();
    // The entry's click state decides what a click does: 0 orders the card, 1 collects today's
    // keys, and -1 has nothing more to give today.
    ASSERT_EQ(entry.buttonClickState, 0);
    std::vector<PurchaseOrder::State> heard;
    // The connection lasts as long as this variable, so it has to stay named until the test ends.
    // It is declared after the vector its handler writes to and therefore goes first.
    auto announced = InAppManager::buyCMMonthcardSuccessfullyEventHandle.subscribeScoped(
        [&](const PurchaseOrder& o) { heard.push_back(o.state); });
    entry.OnClick();
    send("onPurchaseProductSuccess", kCarrierProduct);
    send("onPurchaseProductSuccess", kCarrierProduct);  // repeated
    // Comparing the whole list catches a second announcement as well as one made in an earlier
    // state of the order.
    EXPECT_EQ(heard, std::vector<PurchaseOrder::State>{PurchaseOrder::State::Delivered})
        << "announced once, after the delivery's save";
    EXPECT_TRUE(CMMonthCard::HasBoughtCMVip());
    EXPECT_EQ(CMMonthCard::RemainDays(), 30);
    EXPECT_EQ(keys(), CMMonthCard::KEYS_WHEN_BUY) << "the carrier card's keys once";
    EXPECT_FALSE(MonthCardManager::Instance().HasBoughtVip()) << "the server card is not granted";
    EXPECT_EQ(entry.buttonClickState, 1);

    entry.OnClick();  // today's collect, on the phone alone
    entry.OnClick();
    // The first click pays the day and moves the entry to -1, so the second one adds nothing. The
    // sum is absolute and relies on a profile that starts without keys.
    EXPECT_EQ(keys(), CMMonthCard::KEYS_WHEN_BUY + CMMonthCard::KEYS_PER_DAY);
    // Collecting uses up a day: 30 at the purchase, 29 after the first collect.
    EXPECT_EQ(CMMonthCard::RemainDays(), 29);
    EXPECT_EQ(entry.buttonClickState, -1);
}

// A stop after the day's keys were saved and before the preference store's copy of the day was: the
// next start shows the day collected and pays it nothing more.
TEST_F(MonthCardEntries, TheCarrierCardsDayIsPaidOnceWhenTheRunStopsBeforeItsDayIsSaved) {
    // Profile and preferences are two stores saved separately, which is why one save can succeed
    // while the other fails.
    const std::filesystem::path saves = save() / "profile";
    std::filesystem::create_directories(saves);
    ProfileServices::SetFolders(saves, save());
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfKeys(0);
    CMMonthCard::BuyCMMonthCard();
    // The bought card must be on disk in both stores before the click. Otherwise the reload below
    // would lose the purchase too, and not just the day.
    p.Save();
    eng::Prefs::save();
    eng::Node& n = engine.world().create("cm");
    CMMonthCardButton& entry = n.add<CMMonthCardButton>();
    entry.Refresh();
    ASSERT_EQ(entry.buttonClickState, 1);
    // A directory standing where the store's temporary file goes makes that file impossible to
    // write, so the day's mark stays in memory while the profile save still goes through.
    const std::filesystem::path blocked = eng::Prefs::filePath() + ".tmp";
    std::filesystem::create_directories(blocked);  // the preference store's save ends with the run
    entry.OnClick();
    std::filesystem::remove(blocked);
    // The restart. Dropping what both stores hold in memory matters, because the unsaved collect
    // day would otherwise still be found there.
    eng::Prefs::reload();
    PlayerInfo::Reset();
    PlayerInfo::Instance().Init();
    ASSERT_EQ(keys(), CMMonthCard::KEYS_WHEN_BUY + CMMonthCard::KEYS_PER_DAY);
    // The preferences are back to what they held when the entry offered the collect, so the day
    // can only be known from what was saved with the keys.
    EXPECT_TRUE(CMMonthCard::HasCollectToday());
    entry.Refresh();
    entry.OnClick();
    EXPECT_EQ(keys(), CMMonthCard::KEYS_WHEN_BUY + CMMonthCard::KEYS_PER_DAY) << "the day paid once";
    EXPECT_EQ(entry.buttonClickState, -1);
}

TEST_F(MonthCardEntries, TheCarrierCardsDaysCountFromItsPurchase) {
    // Taken once for all the rows and cut to the date, so the subtraction below gives whole days.
    const Tovrik::DateTime today = ProfileClock::NowLocal().Date();
    struct Case {
        int boughtDaysAgo;
        int stored;
        int days;
        bool owned;
    };
    // The days left are the smaller of the stored count and 30 minus the days since the purchase.
    // Bought 10 days ago with 25 stored gives 20; bought 3 days ago with 4 stored stays 4, since
    // 27 is more. After 31 days the result is -1 and the card is no longer owned.
    for (const Case c :
         {Case{0, 30, 30, true}, Case{31, 5, -1, false}, Case{10, 25, 20, true}, Case{3, 4, 4, true}}) {
        SCOPED_TRACE(c.boughtDaysAgo);
        // Set again for each row, because the row that runs out ends without the card and the next
        // one must not inherit that.
        VipPrefs::SetBool("HasBoughtCMVip", true);
        CMMonthCard::BoughtDate(today - Tovrik::TimeSpan::FromDays(c.boughtDaysAgo));
        CMMonthCard::RemainDays(c.stored);
        EXPECT_EQ(CMMonthCard::RemainDays(), c.days);
        EXPECT_EQ(CMMonthCard::HasBoughtCMVip(), c.owned);
    }
    eng::Prefs::deleteKey("lastDayCollect");
    EXPECT_TRUE(CMMonthCard::HasCollectToday()) << "no collect day stored reads as collected";
}

TEST_F(MonthCardEntries, TheServerCardsCollectPaysOnlyWhenTheServerTookIt) {
    MonthCardManager& m = MonthCardManager::Instance();
    m.HasBoughtVip(true);
    m.RemainingDays(5);
    m.HasCollectedRewardToday = false;
    eng::Node& n = engine.world().create("month");
    MonthCardButton& entry = n.add<MonthCardButton>();
    entry.Refresh();
    ASSERT_EQ(entry.buttonClickState, 1);
    const int perDay = m.currentData().keysPerDay;
    // The refused replies come first: they must leave the card as it was, so all three rows can
    // share one card with five days. The accepted reply uses up the day and has to be last.
    for (const auto& [reply, paid] : {std::pair{testkit::HttpStub::Reply{200, R"({"code":1})"}, false},
                                      std::pair{testkit::HttpStub::Reply{200, "garbage"}, false},
                                      std::pair{testkit::HttpStub::Reply{200, R"({"code":0})"}, true}}) {
        SCOPED_TRACE(reply.body);
        stub.route("/game/updatefree", reply);
        stub.route("/game/readfree", {200, R"({"code":0,"data":{"isget":1}})"});
        const int before = keys();
        bool answered = false;
        // Subscribed anew in each pass, because the handler writes to that pass's own flag and
        // must be disconnected before the flag goes.
        const auto heard = SocialManager::collectMonthCardRewardEventHandler.subscribeScoped(
            [&](bool) { answered = true; });
        entry.OnClick();
        // The collect travels over HTTP, so keys and days are judged only after the event, which
        // is raised for a refusal and for garbage too.
        ASSERT_TRUE(pumpUntil([&] { return answered; }));
        EXPECT_EQ(keys(), before + (paid ? perDay : 0));
        EXPECT_EQ(m.RemainingDays(), paid ? 4 : 5);
        // After a failed collect the entry is redrawn, so that the next row's click again starts
        // from a day not yet collected.
        if (!paid) entry.Refresh();
    }
}

// Two entries of the month card (the coin shop's and the upgrades shop's): one collect at a time, and
// its answer pays the entry that sent it alone; the refused click is reported as any other.
TEST_F(MonthCardEntries, OneAnswerPaysTheEntryThatAskedAlone) {
    native::Simulator& sdk = phone();
    sdk.returns("onEvent_SimpleStr", native::Null{});
    MonthCardManager& m = MonthCardManager::Instance();
    m.HasBoughtVip(true);
    m.RemainingDays(5);
    m.HasCollectedRewardToday = false;
    stub.route("/game/updatefree", {200, R"({"code":0})"});
    stub.route("/game/readfree", {200, R"({"code":0,"data":{"isget":1}})"});
    MonthCardButton& coinShop = engine.world().create("a").add<MonthCardButton>();
    MonthCardButton& upgrades = engine.world().create("b").add<MonthCardButton>();
    // Both entries are drawn before either is clicked, so each of them shows the same uncollected
    // day.
    coinShop.Refresh();
    upgrades.Refresh();
    bool answered = false;
    const auto heard =
        SocialManager::collectMonthCardRewardEventHandler.subscribeScoped([&](bool) { answered = true; });
    coinShop.OnClick();
    upgrades.OnClick();  // refused while the first waits
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    EXPECT_EQ(stub.requestCount("/game/updatefree"), 1u);
    EXPECT_EQ(keys(), m.currentData().keysPerDay) << "paid once";
    EXPECT_EQ(m.RemainingDays(), 4);
    // Other reports can go through the same SDK method, so only those whose first argument names
    // the click event are counted.
    std::size_t clicks = 0;
    for (const native::Call& c : sdk.callsOf("onEvent_SimpleStr"))
        if (c.args.at(0) == native::Value(std::string("ClickRate"))) ++clicks;
    EXPECT_EQ(clicks, 2u) << "both clicks reported";
}

TEST_F(MonthCardEntries, TheDelayedRedrawWaitsFourSecondsThenRedrawsAndGivesTheTimeScaleBack) {
    MonthCardManager& m = MonthCardManager::Instance();
    eng::Node& n = engine.world().create("month");
    MonthCardButton& entry = n.add<MonthCardButton>();
    entry.Refresh();
    ASSERT_EQ(entry.buttonClickState, 0);
    // The card is granted without telling the entry, so its state 0 is out of date until something
    // redraws it.
    m.HasBoughtVip(true);
    m.HasCollectedRewardToday = false;
    eng::Time::setTimeScale(0);
    // The argument is the time scale to set once the wait is over, not the length of the wait. The
    // routine is stepped by hand, so no real time passes.
    eng::Routine r = entry.RefreshIEnumerator(0.5f);
    ASSERT_TRUE(r.step());
    ASSERT_TRUE(r.current().is<eng::RealSeconds>()) << "the wait holds while the game stands still";
    EXPECT_FLOAT_EQ(std::get<eng::RealSeconds>(r.current()).seconds, 4.0f);
    EXPECT_EQ(entry.buttonClickState, 0) << "nothing is redrawn before the wait";
    // The second step resumes after the wait, redraws the entry, sets the scale and ends the
    // routine, which is why it returns false.
    EXPECT_FALSE(r.step());
    EXPECT_EQ(entry.buttonClickState, 1);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
    // The time scale is global, so it is put back to normal for whatever runs next.
    eng::Time::setTimeScale(1);
}
