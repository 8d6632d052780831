/*
 * Drives the icon download queue against a local HTTP stub and checks its limit of three, its
 * cache of ten, pausing, failures and the time limit. A test makes offers with offer(), hands them
 * to the static queue and runs frames until the completions it expects have arrived in "done".
 * Held replies keep downloads running until the server releases them, which makes the counts in
 * between predictable.
 */
#include "shop/ads/offerwall/OfferWallImagesDownloader.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/codec/Png.h"
#include "engine/net/NetClock.h"
#include "shop/ads/offerwall/OfferWallFixture.h"
#include "shop/ads/offerwall/TapJoyOfferWallProvider.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"

namespace {
using namespace Tovrik::Monetization::Offerwall;
using Queue = OfferWallImagesDownloader<>;
using TapjoyOfferwall::TapjoyOffer;

// Fills every colour and alpha byte with the same value, so pictures differ only in size. A 16 by
// 16 picture takes 16 * 16 * 4 = 1024 bytes.
std::string png(int w, int h) {
    codec::RgbaImage img;
    img.width = w, img.height = h;
    img.rgba.assign(static_cast<std::size_t>(w) * h * 4, 200);
    return codec::encodePng(img);
}

class OfferIconsTest : public OfferWallTest {
  protected:
    testkit::HttpStub server;
    std::vector<std::string> done;  // "<title> ok|failed", in completion order
    // Subscribes after the base SetUp, which resets the queue. The event is static while the
    // handler captures this fixture, so nothing may raise it once the fixture is gone.
    void SetUp() override {
        OfferWallTest::SetUp();
        Queue::onImageDownloaded().subscribe([this](bool ok, const std::shared_ptr<IDisplayableOffer>& o) {
            done.push_back(o->title() + (ok ? " ok" : " failed"));
        });
    }

    // The name is both the offer's title and its path on the server: "o3" is requested as "/o3"
    // and reported as "o3 ok". With hold set, the reply waits for server.release(). The default
    // size of 16 is accepted as a real icon, while 8 is not.
    std::shared_ptr<IDisplayableOffer> offer(const std::string& name, bool hold = false, int size = 16) {
        server.route("/" + name, testkit::HttpStub::Reply{200, png(size, size), "image/png",
                                                          std::chrono::milliseconds(0), hold});
        return std::make_shared<TapjoyOffer>(name, "10", "0", "1", "", server.url("/" + name), "", "", "App");
    }
};

TEST_F(OfferIconsTest, ThreeDownloadsRunAtOnceAndEachCompletionStartsTheNextInOrder) {
    OfferList offers;
    for (int i = 0; i < 10; ++i) offers.push_back(offer("o" + std::to_string(i), true));
    Queue::DownloadImagesForOffers(offers);
    EXPECT_EQ(Queue::runningCount(), 3);
    EXPECT_EQ(Queue::waitingCount(), 7);
    // The queue counts a download as running before its request has reached the server, so the
    // requests are waited for separately.
    ASSERT_TRUE(server.waitForRequests(3));
    // Each round lets the held downloads finish and holds the ones they start: frames start them, so
    // none can slip through between the release and the re-arm.
    const std::vector<std::set<std::string>> rounds = {
        {"/o3", "/o4", "/o5"}, {"/o6", "/o7", "/o8"}, {"/o9"}, {}};
    std::size_t finished = 0;
    for (const auto& next : rounds) {
        // Runs 3, 6, 9, 10: the last round has only one download left to finish, so the sum is
        // capped at the ten offers.
        finished = std::min<std::size_t>(finished + 3, 10);
        server.release();
        server.rearm();
        ASSERT_TRUE(until([&] { return done.size() == finished; })) << finished;
        ASSERT_TRUE(server.waitForRequests(finished + next.size()));
        const auto asked = server.requests();
        // A set, because downloads started together may reach the server in any order. The
        // requests from index "finished" on belong to this round: with 3 finished and 6 asked for,
        // indices 3 to 5 must be o3, o4 and o5.
        std::set<std::string> started;
        for (std::size_t i = finished; i < asked.size(); ++i) started.insert(asked[i].path);
        EXPECT_EQ(started, next) << "after " << finished;
        EXPECT_EQ(Queue::runningCount(), static_cast<int>(next.size()));
    }
    for (const auto& o : offers) EXPECT_NE(o->texture(), nullptr) << o->title();
}

TEST_F(OfferIconsTest, ACachedIconIsServedAtOnceEvenWhilePausedAndTheEleventhPushesTheOldestOut) {
    OfferList first;
    for (int i = 0; i < 11; ++i) first.push_back(offer("c" + std::to_string(i)));
    // The first is saved before the others, so it is the oldest of the cache.
    Queue::DownloadImageForOffer(first[0]);
    ASSERT_TRUE(until([&] { return done.size() == 1; }));
    // These ten may be saved in any order, as three run at a time. That does not matter: eleven
    // pictures for ten places push out just one, the first, so first[5] is still kept below.
    Queue::DownloadImagesForOffers(OfferList(first.begin() + 1, first.end()));
    ASSERT_TRUE(until([&] { return done.size() == 11; }));
    EXPECT_EQ(Queue::cachedCount(), 10u);

    // The same address of another offer: the kept picture, without a download, also while paused.
    Queue::PauseDownloading();
    const std::size_t asked = server.requests().size();
    auto again = std::make_shared<TapjoyOffer>("again", "1", "0", "1", "", first[5]->iconToDisplayURL(), "",
                                               "", "App");
    Queue::DownloadImageForOffer(again);
    // Checked without running a frame: a cached picture completes inside the call itself.
    EXPECT_EQ(done.back(), "again ok");
    EXPECT_EQ(again->texture(), first[5]->texture());
    // The next request needs a real download, which a paused queue would not start.
    Queue::ResumeDownloading();

    // The picture saved first was pushed out by the eleventh: asking for it downloads it again.
    auto oldest = std::make_shared<TapjoyOffer>("oldest", "1", "0", "1", "", first[0]->iconToDisplayURL(), "",
                                                "", "App");
    Queue::DownloadImageForOffer(oldest);
    ASSERT_TRUE(until([&] { return done.back() == "oldest ok"; }));
    // One more request in total: "again" caused none and "oldest" caused one.
    EXPECT_EQ(server.requests().size(), asked + 1);
}

// With a, b and c running and d and e waiting, the pause turns the queue into d, e, a, b, c, so
// resuming starts d, e and a.
TEST_F(OfferIconsTest, APauseSendsTheRunningDownloadsBehindTheWaitingOnes) {
    OfferList offers;
    for (const char* name : {"a", "b", "c", "d", "e"}) offers.push_back(offer(name, true));
    Queue::DownloadImagesForOffers(offers);
    ASSERT_TRUE(server.waitForRequests(3));
    Queue::PauseDownloading();
    EXPECT_EQ(Queue::runningCount(), 0);
    EXPECT_EQ(Queue::waitingCount(), 5);
    // Lets the abandoned replies go and runs frames, so that a late completion would have the
    // chance to show up in "done".
    server.release();
    frames(30);
    EXPECT_TRUE(done.empty()) << "abandoned downloads end without a completion";
    // Holds replies again before resuming; otherwise the resumed downloads could finish before
    // they are counted.
    server.rearm();
    const std::size_t before = server.requests().size();
    Queue::ResumeDownloading();
    EXPECT_EQ(Queue::runningCount(), 3);
    ASSERT_TRUE(server.waitForRequests(before + 3));
    std::set<std::string> resumed;
    for (std::size_t i = before; i < server.requests().size(); ++i) resumed.insert(server.requests()[i].path);
    EXPECT_EQ(resumed, (std::set<std::string>{"/d", "/e", "/a"})) << "the two that waited go first";
    server.release();
    ASSERT_TRUE(until([&] { return done.size() == 5; }));
}

// The empty address is reported first, and the 8 by 8 picture fails although the server answers
// 200 with a valid PNG. The order in "done" follows from that, as does the null texture.
TEST_F(OfferIconsTest, AStandInPictureOrAMissingAddressFailsAndFreesItsSlot) {
    auto eight = offer("eight", false, 8);
    auto none = std::make_shared<TapjoyOffer>("none", "1", "0", "1", "", "", "", "", "App");
    Queue::DownloadImagesForOffers({none, eight});
    ASSERT_TRUE(until([&] { return done.size() == 2; }));
    EXPECT_EQ(done, (std::vector<std::string>{"none failed", "eight failed"}));
    EXPECT_EQ(eight->texture(), nullptr);
    EXPECT_EQ(Queue::runningCount(), 0);
}

TEST_F(OfferIconsTest, ADownloadPastThirtySecondsFailsAndNothingRunsOffAndroid) {
    // Made before the download starts, so the whole wait is measured on a clock that moves only by
    // advance().
    testkit::HeldNetClock clock;
    auto slow = offer("slow", true);
    Queue::DownloadImageForOffer(slow);
    frames(5);
    clock.advance(29.9);
    frames(1);
    EXPECT_TRUE(done.empty());
    // Brings the total to 29.9 + 0.1 = 30 seconds: the download fails on reaching the limit, not
    // only after passing it.
    clock.advance(0.1);
    frames(1);
    EXPECT_EQ(done, std::vector<std::string>{"slow failed"});
    server.release();

    platform(eng::PlatformKind::Desktop);
    Queue::DownloadImageForOffer(offer("desk"));
    frames(5);
    // Off Android the offer is neither started nor queued, and it gets no completion either:
    // "done" still holds just the failure of "slow".
    EXPECT_EQ(Queue::runningCount() + Queue::waitingCount(), 0);
    EXPECT_EQ(done.size(), 1u);
}
TEST_F(OfferIconsTest, ABadAddressThatFailsAtOnceFreesItsSlotForTheThreeBehindIt) {
    auto bad = std::make_shared<TapjoyOffer>("bad", "1", "0", "1", "", "no address at all", "", "", "App");
    OfferList offers{bad};
    for (const char* name : {"p", "q", "r"}) offers.push_back(offer(name, true));
    Queue::DownloadImagesForOffers(offers);
    // No frame has run yet, so the failure was raised inside DownloadImagesForOffers. Had "bad"
    // kept its slot, only p and q would be running and r would wait.
    EXPECT_EQ(done, std::vector<std::string>{"bad failed"});
    EXPECT_EQ(Queue::runningCount(), 3);
    EXPECT_EQ(Queue::waitingCount(), 0);
    ASSERT_TRUE(server.waitForRequests(3));
    server.release();
    ASSERT_TRUE(until([&] { return done.size() == 4; }));
    EXPECT_EQ(Queue::runningCount(), 0);
}
}  // namespace
