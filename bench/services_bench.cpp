// The local services on loopback, measured with the game's own clients.
//
// BM_LocalWebApi: the signed game-server client (GenericNetworkManager over libcurl, HTTPS, the services'
// certificate trusted as --online local trusts it) posting "/game/systime" to the services' web API,
// 16 in flight: requests per second and the p99 of one request's time from its call to its callback.
//
// BM_LocalRoomMessages: two room clients (rt::RoomClient over TLS through the services' front) in one
// room of their room server; one raises an event, the other's listener takes it, one at a time:
// messages per second and the p99 of one message's way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/platform/FileRead.h"
#include "engine/rt/RoomClient.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "online/transport/TrustedCertificates.h"
#include "services/Services.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "velmor_source_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sorts the caller's samples in place, so their order of arrival is lost. The index is cut down to
// a whole number: 500 samples give 0.99 * 499 = 494.01, so the result is element 494, the 495th
// smallest. No samples give 0.
double p99(std::vector<double>& ms) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    return ms[static_cast<std::size_t>(0.99 * static_cast<double>(ms.size() - 1))];
}

// The services must be built before their certificate is read, because the path comes from the
// running object. Their data lies in the given folder, so callers declare the folder first: locals
// are destroyed in reverse order, and the services go before it.
std::unique_ptr<services::Services> startServices(const testkit::TempDir& dir) {
    services::Services::Options o;
    o.dataDir = dir.file("services");
    o.contentDir = VELMOR_SOURCE_DIR "/content";
    auto s = std::make_unique<services::Services>(o);
    std::string why;
    Tovrik::HTTP::Internal::TrustedCertificates::TrustAlso(
        eng::readWholeFile(s->caPath(), &why, 1u << 16).value_or(""));
    return s;
}

void BM_LocalWebApi(benchmark::State& state) {
    testkit::ScopedDataPath data;
    testkit::TempDir dir;
    const auto services = startServices(dir);
    eng::Engine engine;
    // Set before the first post so that the client's relative URLs go to the loopback server. It
    // is replaced again once the loop is over.
    Globals::BaseUrlOverride = services->webUrl();
    PlayerInfo::Instance().corvalaUserId("4242424242");
    GenericNetworkManager& client = GenericNetworkManager::Instance();
    constexpr int kPosts = 500, kInFlight = 16;
    std::vector<double> ms;
    long posts = 0;
    int failures = 0;
    for (auto _ : state) {
        int started = 0, finished = 0;
        // Runs until every post has called back, not merely until all are started. The callbacks
        // hold references to this pass's counters, which must outlive them.
        while (finished < kPosts) {
            // Keeps the window full: with 16 started and none finished it stops, and each callback
            // opens one place. Near the end the first condition stops new posts at 500 and the
            // last ones drain.
            while (started < kPosts && started - finished < kInFlight) {
                GenericNetworkManager::NetworkRequest request;
                request.url = "/game/systime";
                request.checksumArray = {Corvala::_userid()};
                const auto t0 = Clock::now();
                // The start time is captured by value because each request has its own; the
                // counters and samples are shared by reference.
                client.GenericAPICall(
                    std::move(request), [&, t0](const GenericNetworkManager::NetworkResult& r) {
                        ++finished;
                        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                        // A failed request still counts as finished and leaves its time in the
                        // samples. Were it left out of the finished count, the loop would wait for
                        // it forever.
                        if (!r.succeeded()) ++failures;
                    });
                ++started;
            }
            // The frame's time step is tiny, so game time hardly moves however often this waiting
            // loop turns.
            engine.runFrame(0.0001);
            std::this_thread::yield();
        }
        posts += kPosts;
    }
    Globals::BaseUrlOverride = testkit::kNoGameServer;
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(posts), benchmark::Counter::kIsRate);
    state.counters["p99_ms"] = p99(ms);
    state.counters["failures"] = failures;
}
// Rates are taken over wall time, since much of a request's time passes outside this thread's own
// CPU time.
BENCHMARK(BM_LocalWebApi)->Unit(benchmark::kMillisecond)->UseRealTime();

// Counts events whatever their code or content; the benchmark compares the count before and after
// a send.
struct Receiver : rt::RoomListener {
    int received = 0;
    void onEvent(std::uint8_t, const rt::Table&, int) override { ++received; }
};

void BM_LocalRoomMessages(benchmark::State& state) {
    testkit::TempDir dir;
    const auto services = startServices(dir);
    const std::string address = services->roomAddress();
    // Takes what follows the last colon, so an address ending in ":5055" gives port 5055, whatever
    // other colons come before it.
    const auto port = static_cast<std::uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
    using Tovrik::HTTP::Internal::TrustedCertificates;
    rt::RoomClient a, b;
    Receiver got;
    b.setListener(&got);
    rt::RoomOptions options;
    options.maxPlayers = 2;
    // Services both clients while waiting for either, because the sender and the receiver share
    // this one thread. It gives up after 10 seconds, and the condition is asked once more at the
    // end, so one that came true on the last pass still counts.
    auto until = [&](const auto& done) {
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (!done() && Clock::now() < end) {
            a.service();
            b.service();
            std::this_thread::yield();
        }
        return done();
    };
    // One client at a time: the first makes the room if it is not there, and the second finds it
    // under the same name. The limit of two players just holds both.
    for (rt::RoomClient* c : {&a, &b}) {
        c->setTls(&TrustedCertificates::Context(), &TrustedCertificates::ValidateServerCertificate);
        c->connectToMaster("127.0.0.1", port, "bench", "v1");
        if (!until([&] { return c->connectedToMaster(); })) {
            state.SkipWithError("no connection to the room server");
            return;
        }
        c->joinOrCreateRoom("bench-room", options, "");
        if (!until([&] { return c->inRoom(); })) {
            state.SkipWithError("no room");
            return;
        }
    }
    rt::Table content;
    content.set(rt::key(0), rt::Value(std::int32_t{7}));
    std::vector<double> ms;
    long messages = 0;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            // The count is read before the send, so that only an event arriving afterwards ends
            // the wait. The next message is not raised until this one has arrived, which keeps
            // queueing out of the times.
            const int before = got.received;
            const auto t0 = Clock::now();
            a.raiseEvent(1, content, true);
            if (!until([&] { return got.received > before; })) {
                state.SkipWithError("a message was lost");
                return;
            }
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        messages += 200;
    }
    state.counters["messages_per_second"] =
        benchmark::Counter(static_cast<double>(messages), benchmark::Counter::kIsRate);
    state.counters["p99_ms"] = p99(ms);
}
BENCHMARK(BM_LocalRoomMessages)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
