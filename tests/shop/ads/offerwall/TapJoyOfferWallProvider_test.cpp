/*
 * Drives the Tapjoy offer wall provider against a local HTTP stub and a simulated phone bridge.
 * The first tests read replies, build a request address and set a texture without any service. The
 * fixture tests call InitProvider, then RefreshOffers or GetPendingRewards, and compare the texts
 * that the provider's events leave in a shared list. Answers mostly arrive frames later, so a test
 * waits before it compares. The balance and the settings are shared with the stubs and the
 * provider, so changing them in mid-test changes the next answer. Profile and ledger live in a
 * temporary folder, which lets a test reload them as a new process would.
 */
#include "shop/ads/offerwall/TapJoyOfferWallProvider.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/WallClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "shop/ads/offerwall/OfferWallFixture.h"
#include "shop/iap/InAppManager.h"
#include "testkit/HttpStub.h"
#include "testkit/StopAtWrite.h"
#include "testkit/TempDir.h"

namespace {
using namespace Tovrik::Monetization::Offerwall;
using namespace Tovrik::Monetization::Offerwall::TapjoyOfferwall;
using Tovrik::Monetization::Tapjoy::Internal::TapjoyAndroid;
using States = TapJoyOfferWallProvider::RequestStates;

// site: where the icons are, which the provider downloads once it has the offers.
std::string offerJson(const std::string& name, const std::string& extra = "",
                      const std::string& site = "https://a.test") {
    // The extra text lands just before the closing brace, so it must bring its own leading comma.
    // It may repeat a key: the later one wins, which is how SetUp turns an App offer into a
    // Survey.
    return R"({"Name":")" + name + R"(","Cost":"free","Amount":"50","RedirectURL":")" + site +
           R"(/go","IconURL":")" + site + R"(/i.png","IconURLMedium":")" + site + R"(/m.png","Type":"App")" +
           extra + "}";
}

// The reader has two kinds of empty outcome: a list without offers, and no value at all. Text
// without a usable OfferArray gives the first; an OfferArray or field of the wrong type gives the
// second, and then even well-formed offers of that reply are lost.
TEST(TapjoyOfferReplies, ReadAsTheServiceMeantOrFailWhole) {
    struct Case {
        const char* what;
        std::string reply;
        std::optional<std::vector<std::string>> names;  // none: the read fails
    };
    // In the fourth case four entries go in and one comes out: 3 is no object, b lacks its other
    // fields, and c has an empty IconURLMedium, which counts as lacking it. A Name of 5 is
    // different: it is present with the wrong type, so the whole read fails instead of the entry
    // being skipped.
    const std::vector<Case> cases = {
        {"an empty array", R"({"OfferArray":[]})", std::vector<std::string>{}},
        {"a JSON array", "[1,2]", std::vector<std::string>{}},
        {"no object at all", "not json", std::vector<std::string>{}},
        {"entries that are no object or lack a text are skipped",
         "{\"OfferArray\":[3," + offerJson("a") + R"(,{"Name":"b"},)" +
             R"({"Name":"c","Cost":"1","Amount":"1","RedirectURL":"r","IconURL":"i","IconURLMedium":"","Type":"App"}]})",
         std::vector<std::string>{"a"}},
        {"an OfferArray of null", R"({"OfferArray":null})", std::nullopt},
        {"an OfferArray that is no list", R"({"OfferArray":{"a":1}})", std::nullopt},
        {"a number where a text belongs", R"({"OfferArray":[{"Name":5}]})", std::nullopt},
        {"a null payout", "{\"OfferArray\":[" + offerJson("a", R"(,"Payout":null)") + "]}", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = TapJoyOfferWallProvider::DeserializeJsonOffers(c.reply);
        // Both sides have to agree before either is dereferenced; where both are empty the case
        // ends at the next line.
        ASSERT_EQ(read.has_value(), c.names.has_value());
        if (!read) continue;
        std::vector<std::string> names;
        for (const auto& o : *read) names.push_back(o->title());
        EXPECT_EQ(names, *c.names);
    }

    // The field text is pasted into an otherwise complete offer, and the other two members are
    // what the offer must then report.
    struct Payout {
        const char* field;
        const char* payout;
        const char* storeID;
    };
    // A payout counts only as a whole number and is written back in plain form: 7.0 and "007" both
    // become "7", while 12.5 falls back to "0", the same as a missing field. A missing StoreID
    // reads as an empty text.
    for (const Payout& p :
         {Payout{"", "0", ""}, Payout{R"(,"Payout":12.5)", "0", ""}, Payout{R"(,"Payout":7.0)", "7", ""},
          Payout{R"(,"Payout":"007","StoreID":"s-1")", "7", "s-1"}}) {
        SCOPED_TRACE(p.field);
        const auto read = TapJoyOfferWallProvider::DeserializeJsonOffers("{\"OfferArray\":[" +
                                                                         offerJson("a", p.field) + "]}");
        // Stops the test when the list is empty, because front() on an empty vector is undefined.
        ASSERT_TRUE(read && read->size() == 1);
        const TapjoyOffer& offer = *read->front();
        EXPECT_EQ(offer.payout(), p.payout);
        EXPECT_EQ(offer.storeID(), p.storeID);
        EXPECT_EQ(offer.iconToDisplayURL(), "https://a.test/m.png") << "the medium icon is the one shown";
        EXPECT_EQ(offer.payoutAmount(), "50") << "the amount, not the payout";
    }
}

TEST(TapjoyOfferRequest, IsOneAddressWithEveryValueEncoded) {
    // Two values hold characters that mean something in a query: the blank in "app 1" must become
    // %20, and the & and = in "14&x=1" must become %26 and %3D, or the service would read an extra
    // pair x=1.
    const OfferwallRequest request("app 1", "dev", "ad", "203.0.113.7", "1700000000", "", "1.2", "dev",
                                   "14&x=1", 20);
    const std::string address = request.FormatToString();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the address begins with this text. The prefix is read from the static, not written out,
    // since the fixture below changes it.
    EXPECT_EQ(address.rfind(OfferwallRequest::REQUEST_PREFIX + "app_id=app%201&udid=dev&", 0), 0u) << address;
    EXPECT_NE(address.find("&library_version=server&"), std::string::npos);
    EXPECT_NE(address.find("&device_type=android&sdk_type=offers&"), std::string::npos);
    EXPECT_NE(address.find("&os_version=14%26x%3D1&"), std::string::npos)
        << "no value adds a pair of its own";
    EXPECT_TRUE(address.ends_with("&max=20&json=1")) << address;
}

// Setting the picture that is already set must raise no event, so two assignments of one pointer
// count as one change.
TEST(TapjoyOfferTexture, TellsAChangeOnce) {
    TapjoyOffer offer("a", "1", "0", "1", "", "", "", "", "App");
    int changes = 0;
    offer.textureChanged().subscribe([&] { ++changes; });
    auto picture = std::make_shared<eng::Texture2D>(2, 2);
    offer.texture(picture);
    offer.texture(picture);
    EXPECT_EQ(changes, 1);
}

// Joins the provider to its two services: the HTTP stub for the address and the offers, and the
// simulated SDK for the points. Members are destroyed in reverse order, so the provider goes
// before the settings, the stub and the folder it works with; keep it declared after them.
class TapjoyProviderTest : public OfferWallTest {
  protected:
    // The profile and the purchase ledger the spent points are paid into.
    testkit::ScopedDataPath data;
    testkit::HttpStub server;
    TestDataManager settings;
    TapJoyOfferWallProvider provider;
    // The provider's events as short texts, in the order they came. Comparing the whole list also
    // catches an event that came twice or should not have come.
    std::vector<std::string> heard;
    // What the simulated service holds for the player. It is a text, as the SDK's callback
    // delivers it, so a test can also set something that is no number.
    std::string balance = "120";

    void SetUp() override {
        OfferWallTest::SetUp();
        ProfileServices::SetFolders(data.file("save"), data.file("data"));
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        // This static outlives the test, so TearDown has to put the usual address back. It ends
        // with the question mark because the request appends its pairs directly.
        OfferwallRequest::REQUEST_PREFIX = server.url("/get_offers?");
        settings.ipUrl = server.url("/ip");
        // This address ends with a newline, later ones do not; a refresh has to accept both.
        server.route("/ip", testkit::HttpStub::Reply{200, "203.0.113.7\n"});
        offers("{\"OfferArray\":[" + offerJson("first", "", site()) + "," +
               offerJson("second", R"(,"Type":"Survey")", site()) + "]}");
        // The phone's SDK: connects, reads the balance and spends it, each answer a frame later.
        auto say = [](const char* method, std::string text = "") {
            // The bridge call itself returns null. The answer travels as a message to the callback
            // receiver, so the caller cannot have it before the call returns.
            native::sendMessage(TapjoyAndroid::CALLBACK_RECEIVER_NAME, method, std::move(text));
            return native::Value(native::Null{});
        };
        // The handlers copy say, which is a local of SetUp and gone by the time they run, but
        // reach balance through this, so they see its value at the moment of the call.
        native::Simulator::forClass(TapjoyAndroid::BRIDGE_CLASS)
            .on("Initialize", [say](const native::Call&) { return say("_callback_onConnect", "success"); })
            .on("GetPoints",
                [this, say](const native::Call&) { return say("_callback_onGetPoints", balance); })
            .on("SpendPoints", [this, say](const native::Call&) {
                // the whole balance is spent: the service answers with what is left
                balance = "0";
                return say("_callback_onSpendPoints", "0");
            });
        // The number is the size of the list after filtering, and the first word tells whether it
        // came from the service or from what was kept.
        provider.onOffersReceived().subscribe([this](const OfferList& list, bool cached) {
            heard.push_back(std::string(cached ? "cached " : "new ") + std::to_string(list.size()));
        });
        provider.onOffersRequestFailed().subscribe([this] { heard.push_back("offers failed"); });
        provider.onPendingRewardsReceived().subscribe(
            [this](int32_t n) { heard.push_back("reward " + std::to_string(n)); });
        provider.onPendingRewardsRequestFailed().subscribe([this] { heard.push_back("rewards failed"); });
    }
    void TearDown() override {
        // The clock override is global as well; left in place, it would freeze the time for the
        // tests that follow.
        eng::WallClock::clearOverride();
        OfferwallRequest::REQUEST_PREFIX = "https://ws.tapjoyads.com/get_offers?";
        InAppManager::ResetForTests();
        PlayerInfo::Reset();
        ProfileServices::ResetForTests();
        OfferWallTest::TearDown();
    }
    // The process starts again on the same folders: only what reached the disk comes back.
    static void restart() {
        // Both objects are dropped before either is loaded again, so neither can hand unsaved
        // values on. The profile is loaded first, then the ledger that pays into it.
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        PlayerInfo::Instance().Init();
        InAppManager::Init();
    }
    static int coins() { return PlayerInfo::Instance().amountOfCoins(); }
    // Counts the calls since the simulator was last reset, not since a step of the test, so a
    // caller interested in one step compares the count before and after.
    static std::size_t spends() {
        return native::Simulator::forClass(TapjoyAndroid::BRIDGE_CLASS).callsOf("SpendPoints").size();
    }
    std::string site() const { return server.url(""); }
    // Calling this again replaces the reply for the requests that follow.
    void offers(const std::string& reply) {
        server.route("/get_offers", testkit::HttpStub::Reply{200, reply, "application/json"});
    }
    // Holds at once when n events are already there. To wait for a new one, clear heard first or
    // count the earlier ones in.
    bool heardCount(std::size_t n) {
        return until([&] { return heard.size() >= n; });
    }
};

TEST_F(TapjoyProviderTest, OffersAreFetchedFilteredAndKeptForTheIntervalOnTheDevicesClock) {
    eng::WallClock::setNowUtcMs(1'700'000'000'123);
    // The first offer has type App and amount 50, so it passes both filters; the second is a
    // Survey and fails the type filter.
    settings.filters = {{OfferWallFilterType::offerType, "app"}, {OfferWallFilterType::minReward, "10"}};
    provider.InitProvider(&settings);
    provider.RefreshOffers(false);
    ASSERT_TRUE(heardCount(1));
    EXPECT_EQ(heard, std::vector<std::string>{"new 1"}) << "the survey is filtered out";
    EXPECT_EQ(provider.requestOffersState(), States::Succeeded);
    EXPECT_EQ(server.requestCount("/ip"), 1u);
    // Kept to show below that handing over the cached list leaves the time of the last request
    // alone; if it moved, frequent calls would push the next real request away for ever.
    const int64_t asked = provider.lastTimeOffersWereRequested();
    EXPECT_EQ(asked, 1'700'000'000'123);

    // The setting is in seconds and the clock in milliseconds. The elapsed time now equals the
    // interval exactly and still counts as within it; the single millisecond added further down is
    // what makes the next call go to the service.
    eng::WallClock::advanceMs(settings.offersAfterSuccess * 1000LL);
    provider.RefreshOffers(false);
    // Checked without waiting: a cached list is handed over inside the RefreshOffers call.
    ASSERT_EQ(heard.back(), "cached 1") << "an elapsed time equal to the interval has not passed";
    EXPECT_EQ(provider.lastTimeOffersWereRequested(), asked);
    EXPECT_EQ(server.requestCount("/get_offers"), 1u);

    // The device's clock moved on: the interval has passed.
    eng::WallClock::advanceMs(1);
    provider.RefreshOffers(false);
    ASSERT_TRUE(heardCount(3));
    EXPECT_EQ(heard.back(), "new 1");
    EXPECT_EQ(server.requestCount("/ip"), 2u) << "the address is asked again on every refresh";
}

TEST_F(TapjoyProviderTest, TheTextFiltersIgnoreTheCaseOfLettersOfEveryScript) {
    struct Case {
        OfferWallFilterType kind;
        const char* filter;
        const char* value;
        bool kept;
    };
    // Comparison is of whole texts, so "app" does not match "apps", and accents count, so "été"
    // does not match "ete". The Greek pair is the hard one: capital Σ lowers to σ, but the word
    // ends in ς, so lowering one letter at a time would not make the two equal.
    const std::vector<Case> cases = {
        {OfferWallFilterType::offerType, "app", "APP", true},
        {OfferWallFilterType::offerType, "ÉTÉ", "été", true},
        {OfferWallFilterType::offerType, "ПРИЛОЖЕНИЕ", "приложение", true},
        {OfferWallFilterType::offerType, "ΟΔΟΣ", "οδος", true},
        {OfferWallFilterType::offerType, "été", "ete", false},
        {OfferWallFilterType::offerType, "app", "apps", false},
        {OfferWallFilterType::costForInstall, "GRATUIT", "gratuit", true},
        {OfferWallFilterType::costForInstall, "Ñ", "ñ", true},
        {OfferWallFilterType::costForInstall, "free", "paid", false},
    };
    provider.InitProvider(&settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " / " + c.value);
        settings.filters = {{c.kind, c.filter}};
        // The value under test goes into the type or the cost of a single offer, whichever the
        // filter looks at, and the other field gets a fixed text. FilterOffers is called directly,
        // so no request is made.
        const bool type = c.kind == OfferWallFilterType::offerType;
        const TapjoyOfferList offers{std::make_shared<TapjoyOffer>("a", "10", type ? "free" : c.value, "1",
                                                                   "", "", "", "", type ? c.value : "App")};
        EXPECT_EQ(provider.FilterOffers(offers).size(), c.kept ? 1u : 0u);
    }
}

TEST_F(TapjoyProviderTest, AnyFailureOnTheWayFailsTheRefresh) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    // The cases break the refresh at successive stages: the address, the offers reply, and the
    // filtering. The last shows that an empty result after filtering is a failure, not a success
    // with 0 offers, since an amount of 50 is over the maximum of 1.
    const std::vector<Case> cases = {
        {"the address service answers no address",
         [&] {
             server.route("/ip", testkit::HttpStub::Reply{200, "<html>hi</html>"});
         }},
        {"the address service fails",
         [&] {
             server.route("/ip", testkit::HttpStub::Reply{500, ""});
         }},
        {"the offers reply is malformed", [&] { offers(R"({"OfferArray":7})"); }},
        {"no offer passes the filters",
         [&] {
             settings.filters = {{OfferWallFilterType::maxReward, "1"}};
         }},
    };
    provider.InitProvider(&settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        heard.clear();
        provider.RefreshOffers(true);
        ASSERT_TRUE(heardCount(1));
        EXPECT_EQ(heard, std::vector<std::string>{"offers failed"});
        EXPECT_EQ(provider.requestOffersState(), States::Failed);
        EXPECT_TRUE(provider.downloadedOffers().empty());
        // Puts good replies and an empty filter list back, so that the next case fails only for
        // its own reason.
        server.route("/ip", testkit::HttpStub::Reply{200, "203.0.113.7"});
        offers("{\"OfferArray\":[" + offerJson("first", "", site()) + "]}");
        settings.filters.clear();
    }
}

// Follows 120 points along the whole path: the balance is read, 120 is spent, the ledger adds 120
// coins, and the event carries 0. The event reports what still waits to be given, not what was
// earned, so a listener that adds it cannot pay twice.
TEST_F(TapjoyProviderTest, TheWholeBalanceIsSpentAndHandedOverOnce) {
    provider.InitProvider(&settings);
    provider.GetPendingRewards(false);
    ASSERT_TRUE(heardCount(1));
    EXPECT_EQ(heard, std::vector<std::string>{"reward 0"}) << "the ledger paid it: nothing waits";
    EXPECT_EQ(provider.amountApproved(), 0);
    EXPECT_EQ(coins(), 120) << "the spent points are the player's coins";
    const auto spent = native::Simulator::forClass(TapjoyAndroid::BRIDGE_CLASS).callsOf("SpendPoints");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0].args, native::Args{int32_t{120}});

    // Within the interval the approved amount, 0 by now, is handed over without asking the service.
    provider.GetPendingRewards(false);
    EXPECT_EQ(heard.back(), "reward 0");
    EXPECT_EQ(native::Simulator::forClass(TapjoyAndroid::BRIDGE_CLASS).callsOf("GetPoints").size(), 1u);

    // A balance that is no number counts as 0. In both cases the request succeeds with a reward of
    // 0 and no spend is sent, so the count below stays at the one from the start.
    for (const char* empty : {"0", "lots"}) {
        SCOPED_TRACE(empty);
        balance = empty;
        heard.clear();
        provider.GetPendingRewards(true);
        ASSERT_TRUE(heardCount(1));
        EXPECT_EQ(heard, std::vector<std::string>{"reward 0"});
    }
    EXPECT_EQ(native::Simulator::forClass(TapjoyAndroid::BRIDGE_CLASS).callsOf("SpendPoints").size(), 1u)
        << "nothing to spend";
    EXPECT_EQ(coins(), 120);
}

// A collection writes to disk several times, and the process may end between any two writes. The
// test cuts it off after each possible number of writes, restarts, collects again, and expects
// exactly 120 coins whichever write was the last.
TEST_F(TapjoyProviderTest, EarnedPointsArePaidOnceWhereverTheProcessStopsAndARefusedSpendPaysNothing) {
    const std::vector<std::string> files = {"playerdata", "purchaseledger"};
    provider.InitProvider(&settings);
    // The writes of one whole collection, once without a stop.
    int road = 0;
    {
        // The limit of 1000 lies far beyond what a collection writes, so this run is only counted,
        // not stopped. The count sets how many stops the loop below tries.
        testkit::StopAtWrite count(1000, files);
        provider.GetPendingRewards(true);
        ASSERT_TRUE(heardCount(1));
        road = count.writes();
    }
    ASSERT_EQ(coins(), 120);
    ASSERT_GE(road, 4) << "the prize order, its claim, the coins with the record, the delivered mark";
    // Runs from 0, where no write lands, up to and including road, where all of them do and only
    // the restart is tested. With a road of 4 that makes five runs.
    for (int at = 0; at <= road; ++at) {
        SCOPED_TRACE("stopped after " + std::to_string(at) + " writes");
        PlayerInfo::Instance().amountOfCoins(0);
        // The zero has to reach the disk before the restart, which would otherwise bring back the
        // coins of the previous round.
        PlayerInfo::Instance().Save();
        restart();
        balance = "120";  // the player earned as much again at the service
        heard.clear();
        {
            // Lives only in this block, so the restart and the second collection can write again.
            // Whether the cut collection reports a reward or a failure is left open; only its end
            // is awaited.
            testkit::StopAtWrite stop(at, files);
            provider.GetPendingRewards(true);
            ASSERT_TRUE(heardCount(1));
        }
        restart();
        // The next collection settles what the stop left: the balance tells whether the service took
        // the points; either way they are paid once.
        heard.clear();
        // If the stop came before the spend, the balance is still 120 and is spent now. If it came
        // after, the balance is 0 and the order found on disk is what gets the coins paid.
        provider.GetPendingRewards(true);
        ASSERT_TRUE(heardCount(1));
        EXPECT_EQ(coins(), 120) << "paid once";
        EXPECT_EQ(balance, "0") << "spent at the service";
        // the service's answer heard again pays nothing more
        native::sendMessage(TapjoyAndroid::CALLBACK_RECEIVER_NAME, "_callback_onSpendPoints", "0");
        frames(2);
        restart();
        EXPECT_EQ(coins(), 120);
        EXPECT_FALSE(InAppManager::Instance().WaitingPrize(InAppManager::kOfferWallCoins)) << "settled";
    }

    // A spend the service refuses pays nothing, and its order is settled.
    native::Simulator::forClass(TapjoyAndroid::BRIDGE_CLASS).on("SpendPoints", [](const native::Call&) {
        native::sendMessage(TapjoyAndroid::CALLBACK_RECEIVER_NAME, "_callback_onSpendPointsError", "");
        return native::Value(native::Null{});
    });
    PlayerInfo::Instance().amountOfCoins(0);
    PlayerInfo::Instance().Save();
    balance = "120";
    heard.clear();
    provider.GetPendingRewards(true);
    ASSERT_TRUE(heardCount(1));
    EXPECT_EQ(heard, std::vector<std::string>{"rewards failed"});
    // The coins are read after a restart, so a payment that had been written to disk would show as
    // well.
    restart();
    EXPECT_EQ(coins(), 0);
    for (const PurchaseOrder& o : InAppManager::Instance().Ledger().orders())
        EXPECT_NE(o.state, PurchaseOrder::State::Pending) << o.id;
}

// The wall's listener gives the player what the provider hands over as waiting; the ledger has paid the
// spent points already, so one spend pays once along the whole way, also when the service had to be
// started twice (its handlers then heard twice).
TEST_F(TapjoyProviderTest, ASpendPaysOnceThroughTheWallAndItsListener) {
    for (const bool refusedFirst : {false, true}) {
        SCOPED_TRACE(refusedFirst ? "the first connect refused" : "connected at once");
        // The connection state is static, so without this the second pass would find the service
        // already connected and never reach its refused start.
        Tovrik::Monetization::Tapjoy::TapJoy::ResetForTests();
        const std::size_t spentBefore = spends();
        TapJoyOfferWallProvider walled;
        OfferWall wall;
        int heardRewards = 0;
        wall.onPendingRewardsReceived().subscribe([&](int32_t n) {
            ++heardRewards;
            // With a reward of 0 the coins stay at the 120 the ledger paid; had the event carried
            // 120 as well, they would end at 240.
            PlayerInfo::Instance().amountOfCoins(coins() + n);
        });
        wall.Initialize(&settings, {&walled});
        ASSERT_EQ(wall.activeProvider(), &walled);
        PlayerInfo::Instance().amountOfCoins(0);
        balance = "120";
        // Declared outside the branch because the handler holds it by reference and runs again
        // after the branch has ended. Each call sends the current text and stores "success", so
        // the first connect hears "no" and the second "success".
        const char* answer = "no";
        if (refusedFirst) {
            native::Simulator::forClass(TapjoyAndroid::BRIDGE_CLASS).on("Initialize", [&](const native::Call&) {
                native::sendMessage(TapjoyAndroid::CALLBACK_RECEIVER_NAME, "_callback_onConnect",
                                    std::exchange(answer, "success"));
                return native::Value(native::Null{});
            });
            bool failed = false;
            const eng::Connection c = walled.onPendingRewardsRequestFailed().subscribe([&] { failed = true; });
            wall.GetPendingRewards(true);
            ASSERT_TRUE(until([&] { return failed; }));
            // The subscriber writes to failed, which ends with this block, so it has to be removed
            // before that.
            walled.onPendingRewardsRequestFailed().unsubscribe(c);
        }
        wall.GetPendingRewards(true);
        ASSERT_TRUE(until([&] { return heardRewards == 1; }));
        // Gives a second payment or event time to arrive before the counts are checked.
        frames(3);
        EXPECT_EQ(coins(), 120) << "paid once";
        EXPECT_EQ(heardRewards, 1);
        EXPECT_EQ(spends() - spentBefore, 1u);
    }
}

TEST_F(TapjoyProviderTest, WithoutSetUpOrOffAndroidEveryRequestFails) {
    provider.RefreshOffers(false);
    provider.GetPendingRewards(false);
    // No frame has passed: before InitProvider both failures are raised inside the calls
    // themselves. After it, as the second half shows, they come one frame later.
    EXPECT_EQ(heard, (std::vector<std::string>{"offers failed", "rewards failed"}));
    EXPECT_TRUE(logs.has(
        eng::LogLevel::Error,
        "TapJoyOfferWallProvider: RefreshOffers should not be called before setting up the Offerwall"));

    heard.clear();
    platform(eng::PlatformKind::Desktop);
    provider.InitProvider(&settings);
    provider.RefreshOffers(false);
    provider.GetPendingRewards(false);
    EXPECT_TRUE(heard.empty()) << "the routines wait a frame";
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"offers failed", "rewards failed"}));
    EXPECT_EQ(server.requestCount("/ip"), 0u);
}

TEST_F(TapjoyProviderTest, ASecondRefreshWhileOneRunsEndsSilently) {
    // The final true holds the reply back until release, which keeps the first refresh running
    // while the second is asked for.
    server.route("/ip", testkit::HttpStub::Reply{200, "203.0.113.7", "text/plain",
                                                 std::chrono::milliseconds(0), true});
    provider.InitProvider(&settings);
    provider.RefreshOffers(true);
    provider.RefreshOffers(true);
    frames(3);
    EXPECT_TRUE(heard.empty());
    server.release();
    ASSERT_TRUE(heardCount(1));
    // A late event of the second refresh would show up here; the single "new 2" proves it raised
    // neither offers nor a failure. Both offers count, as no filter is set.
    frames(10);
    EXPECT_EQ(heard, std::vector<std::string>{"new 2"});
}
}  // namespace
