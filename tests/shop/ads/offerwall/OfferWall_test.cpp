/*
 * Checks which provider the offer wall takes, when it refuses to work, and how it connects and
 * disconnects its listeners as providers change. The stub providers write the calls they get into
 * one shared journal, so the order of calls across providers can be compared. The tests raise the
 * providers' events by hand and look at what reaches the wall's listeners. Everything happens
 * inside the calls, so no frames are run.
 */
#include "shop/ads/offerwall/OfferWall.h"

#include <string>
#include <vector>

#include "shop/ads/offerwall/OfferWallFixture.h"

namespace {
using namespace Tovrik::Monetization::Offerwall;

// A provider that records what the wall asks of it and raises what a test tells it to.
struct RecordingProvider : IOfferWallProvider {
    explicit RecordingProvider(OfferWallProviderID id, std::vector<std::string>& journal, std::string name)
        : id(id), journal(journal), name(std::move(name)) {}
    OfferWallProviderID id;
    // Held by reference and shared between providers, so the journal has to outlive them; the
    // fixture declares it before them for that reason.
    std::vector<std::string>& journal;
    std::string name;
    // The accessors below hand out these very objects, so a listener the wall adds can be counted
    // here, and a test that invokes one reaches the wall directly.
    eng::Event<const OfferList&, bool> received;
    eng::Event<> failed, rewardsFailed;
    eng::Event<int32_t> rewards;
    eng::Event<OffersResponseData> counts;

    eng::Event<const OfferList&, bool>& onOffersReceived() override { return received; }
    eng::Event<>& onOffersRequestFailed() override { return failed; }
    eng::Event<int32_t>& onPendingRewardsReceived() override { return rewards; }
    eng::Event<>& onPendingRewardsRequestFailed() override { return rewardsFailed; }
    eng::Event<OffersResponseData>& notifyOffersReceivedVSOffersRequested() override { return counts; }
    OfferWallProviderID providerID() const override { return id; }
    // Records whether a data manager was passed, not which one.
    void InitProvider(IOfferWallDataManager* m) override {
        journal.push_back(name + " init " + (m ? "with" : "none"));
    }
    void RefreshOffers(bool b) override { journal.push_back(name + " refresh " + (b ? "bypass" : "keep")); }
    void GetPendingRewards(bool b) override {
        journal.push_back(name + " rewards " + (b ? "bypass" : "keep"));
    }
    // The count is taken at the moment of unloading, so "listeners 0" shows that the wall detached
    // itself before the call and not after it. It covers the offers and rewards events, not the
    // two failure events or the counts.
    void UnloadProvider() override {
        journal.push_back(name + " unload, listeners " + std::to_string(received.count() + rewards.count()));
    }
};

// Two providers share an id though they are separate objects, and the third has another id. This
// lets the tests tell apart a change of object from a change of kind, since only the latter
// unloads the old provider.
class OfferWallManagerTest : public OfferWallTest {
  protected:
    std::vector<std::string> journal;
    TestDataManager settings;
    RecordingProvider tapjoy{OfferWallProviderID::TapJoy, journal, "tapjoy"};
    RecordingProvider sameKind{OfferWallProviderID::TapJoy, journal, "second tapjoy"};
    RecordingProvider otherKind{OfferWallProviderID::None, journal, "other"};
    // Made after the providers, so gone before them, as in the game.
    OfferWall wall;
};

// A wall that is not allowed to run ignores every call without logging, unlike one with faulty
// parameters, which logs errors. The journal is never cleared between the cases, so it must stay
// empty through all three.
TEST_F(OfferWallManagerTest, AnUnsupportedDeviceOrTheGamesSwitchKeepsTheWallSilent) {
    struct Case {
        const char* what;
        eng::PlatformKind platform;
        bool disabled;
    };
    for (const Case& c : {Case{"the desktop", eng::PlatformKind::Desktop, false},
                          Case{"an iPhone", eng::PlatformKind::IPhone, false},
                          Case{"Android with the wall switched off", eng::PlatformKind::Android, true}}) {
        SCOPED_TRACE(c.what);
        platform(c.platform);
        settings.disabled = c.disabled;
        OfferWall quiet;
        // Taken after the platform switch, so only lines added by the wall's own calls make a
        // difference.
        const std::size_t logged = logs.lines().size();
        quiet.Initialize(&settings, {&tapjoy});
        quiet.RefreshOffers(true);
        quiet.GetPendingRewards(true);
        EXPECT_FALSE(quiet.AreOffersAllowedOnDevice());
        EXPECT_EQ(quiet.activeProvider(), nullptr);
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(logs.lines().size(), logged);
    }
}

TEST_F(OfferWallManagerTest, FaultySetUpsAreLoggedAndSetUpNoProvider) {
    wall.Initialize(nullptr, {&tapjoy});
    // A missing data manager gives two errors in a fixed order, both from Initialize itself.
    ASSERT_EQ(logs.count(eng::LogLevel::Error), 2);
    EXPECT_EQ(logs.lines()[0].text, "OfferWall: The OfferWall needs to be initialized first!");
    EXPECT_EQ(logs.lines()[1].text,
              "OfferWall: The OfferWall cannot be initialized due to faulty parameters!");

    // An empty list and a list that starts with null end alike: Initialize logs nothing, and the
    // errors come only with the later requests. The second list also shows that the wall looks at
    // the first entry alone, as the valid provider behind the null is not tried.
    for (const std::vector<IOfferWallProvider*>& providers :
         {std::vector<IOfferWallProvider*>{}, std::vector<IOfferWallProvider*>{nullptr, &tapjoy}}) {
        // Without this, the errors of the round before would satisfy the checks below.
        logs.clear();
        OfferWall empty;
        empty.Initialize(&settings, providers);
        EXPECT_TRUE(logs.lines().empty());
        EXPECT_EQ(empty.activeProvider(), nullptr);
        empty.RefreshOffers(false);
        empty.GetPendingRewards(false);
        EXPECT_TRUE(logs.has(eng::LogLevel::Error,
                             "OfferWall: The OfferWall needs initializing before it can RefreshOffers."));
        EXPECT_TRUE(logs.has(eng::LogLevel::Error,
                             "OfferWall: The OfferWall needs initializing before it can GetPendingRewards."));
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(OfferWallManagerTest, TheFirstProviderIsSetUpAndHearsTheListenersOfItsSetUp) {
    std::vector<std::string> heard;
    wall.onPendingRewardsReceived().subscribe(
        [&](int32_t n) { heard.push_back("early rewards " + std::to_string(n)); });
    wall.Initialize(&settings, {&tapjoy});
    ASSERT_EQ(wall.activeProvider(), &tapjoy);
    EXPECT_EQ(journal, std::vector<std::string>{"tapjoy init with"});
    // Later listeners of the four plain events hear nothing until the next set-up; those of the offers
    // hear every delivery, which passes through the wall.
    wall.onPendingRewardsReceived().subscribe(
        [&](int32_t n) { heard.push_back("late rewards " + std::to_string(n)); });
    wall.onOffersReceived().subscribe([&](const OfferList&, bool cached) {
        heard.push_back(std::string("late offers ") + (cached ? "cached" : "new"));
    });
    // Only the early listener hears the 5, because the late one was added after the set-up. The
    // offers listener was added just as late and still hears its event.
    tapjoy.rewards.invoke(5);
    tapjoy.received.invoke({}, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"early rewards 5", "late offers cached"}));

    wall.RefreshOffers(true);
    wall.GetPendingRewards(false);
    // Read from the end: the refresh was asked for first and the rewards second, each with its own
    // flag passed through unchanged.
    EXPECT_EQ(journal.back(), "tapjoy rewards keep");
    EXPECT_EQ(journal[journal.size() - 2], "tapjoy refresh bypass");
}

// Replaces the provider twice: first by another object of the same kind, then by one of another
// kind. Only the second step unloads the provider it replaces, and the unload comes before the new
// one's init.
TEST_F(OfferWallManagerTest, AnotherProviderReplacesTheOldOneWhichIsDetachedFirst) {
    int rewards = 0;
    wall.onPendingRewardsReceived().subscribe([&](int32_t) { ++rewards; });
    wall.Initialize(&settings, {&tapjoy});
    wall.Initialize(&settings, {&sameKind});
    EXPECT_EQ(journal, (std::vector<std::string>{"tapjoy init with", "second tapjoy init with"}))
        << "a provider of the same kind is not unloaded";
    journal.clear();
    wall.Initialize(&settings, {&otherKind});
    EXPECT_EQ(journal, (std::vector<std::string>{"second tapjoy unload, listeners 0", "other init with"}));
    // The replaced provider raises its event first. If the wall were still attached to it, the
    // count would be 2 instead of 1.
    sameKind.rewards.invoke(1);
    otherKind.rewards.invoke(1);
    EXPECT_EQ(rewards, 1) << "only the active provider reaches the wall's listeners";
}
// A second set-up has to take off the listeners of the first before adding them again; otherwise
// the one event below would be heard twice.
TEST_F(OfferWallManagerTest, SettingUpTheSameProviderAgainLeavesEachListenerHeardOnce) {
    std::vector<std::string> heard;
    wall.onPendingRewardsReceived().subscribe(
        [&](int32_t n) { heard.push_back("rewards " + std::to_string(n)); });
    wall.onOffersReceived().subscribe([&](const OfferList&, bool) { heard.push_back("offers"); });
    wall.Initialize(&settings, {&tapjoy});
    wall.Initialize(&settings, {&tapjoy});
    EXPECT_EQ(journal, (std::vector<std::string>{"tapjoy init with", "tapjoy init with"}))
        << "the same provider is not unloaded";
    tapjoy.rewards.invoke(3);
    tapjoy.received.invoke({}, false);
    EXPECT_EQ(heard, (std::vector<std::string>{"rewards 3", "offers"}));

    // Switching to another kind makes tapjoy write its listener count. After two set-ups, a single
    // listener not taken off would show here as "listeners 1".
    wall.Initialize(&settings, {&otherKind});
    EXPECT_EQ(journal[2], "tapjoy unload, listeners 0") << "nothing of the wall stays on the unloaded one";
}

TEST_F(OfferWallManagerTest, AGoneWallLeavesNothingOnTheProviderItUsed) {
    {
        OfferWall shortLived;
        // The listener does nothing, but it has to be there before Initialize: the rewards event
        // passes on only listeners known at set-up, so without it that half of the count below
        // would prove little.
        shortLived.onPendingRewardsReceived().subscribe([](int32_t) {});
        shortLived.Initialize(&settings, {&tapjoy});
        ASSERT_EQ(shortLived.activeProvider(), &tapjoy);
    }
    // The wall's destructor has run at the end of the block above, while the provider lives on in
    // the fixture.
    EXPECT_EQ(tapjoy.received.count() + tapjoy.rewards.count(), 0);
    tapjoy.received.invoke({}, false);  // reaches no wall
    tapjoy.rewards.invoke(1);
}
}  // namespace
