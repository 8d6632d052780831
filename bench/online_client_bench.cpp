// The signed game-server client: 1,000 signed form posts to the loopback stand-in per iteration, at
// most 16 in flight, each read back as a JSON reply. Reports requests per second and the heap
// allocations per request made on the main thread (signing, form, routine, reply parsing, callback);
// the transport's worker and the stand-in's threads are not counted.
//
// BM_ClockRequestWithNoServer: the request the game clock makes every minute of play, one at a time, to
// an address nobody listens on (the game offline, as the headless run plays it): heap allocations per
// request on every thread (the transfer worker's too), after the first.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "support/AllocCounter.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"

namespace {

constexpr int kPosts = 1000;
constexpr int kInFlight = 16;

void BM_SignedPosts1000(benchmark::State& state) {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    testkit::HttpStub::Limits limits;
    limits.maxRequests = 1u << 30;
    limits.lifetime = std::chrono::hours(1);
    testkit::HttpStub stub(limits);
    stub.route("/game/systime", testkit::HttpStub::Reply{200, R"({"code":0,"data":{"systime":1700000000}})"});
    Globals::BaseUrlOverride = stub.url();
    PlayerInfo::Instance().corvalaUserId("bench-user");
    PlayerInfo::Instance().channelId("bench");
    PlayerInfo::Instance();
    GenericNetworkManager& client = GenericNetworkManager::Instance();

    long mainAllocations = 0;
    long posts = 0;
    int failures = 0;
    for (auto _ : state) {
        int started = 0;
        int finished = 0;
        const long before = bench::threadAllocationCount();
        while (finished < kPosts) {
            while (started < kPosts && started - finished < kInFlight) {
                GenericNetworkManager::NetworkRequest request;
                request.url = "/game/systime";
                request.wwwform.emplace_back("level", "3");
                request.checksumArray = {Corvala::_userid(), "3"};
                client.GenericAPICall(std::move(request), [&](const GenericNetworkManager::NetworkResult& r) {
                    ++finished;
                    if (r.resultCode != 0 || r.contentCode != 0) ++failures;
                });
                ++started;
            }
            engine.runFrame(0.0001);
            std::this_thread::yield();
        }
        mainAllocations += bench::threadAllocationCount() - before;
        posts += kPosts;
    }
    Globals::BaseUrlOverride = testkit::kNoGameServer;
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(posts), benchmark::Counter::kIsRate);
    state.counters["allocs_per_request"] = static_cast<double>(mainAllocations) / static_cast<double>(posts);
    state.counters["failures"] = failures;
}
BENCHMARK(BM_SignedPosts1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ClockRequestWithNoServer(benchmark::State& state) {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    std::string refused;
    {
        testkit::HttpStub gone;  // a port that was just free: nothing listens there
        refused = gone.url();
    }
    Globals::BaseUrlOverride = refused;
    PlayerInfo::Instance().corvalaUserId("bench-user");
    PlayerInfo::Instance().channelId("bench");
    GenericNetworkManager& client = GenericNetworkManager::Instance();
    int finished = 0;
    int failures = 0;
    const auto request = [&] {
        const int target = finished + 1;
        GenericNetworkManager::NetworkRequest r;
        r.url = "/game/systime";
        client.GenericAPICall(std::move(r), [&](const GenericNetworkManager::NetworkResult& result) {
            ++finished;
            if (result.resultCode != 2) ++failures;
        });
        while (finished < target) {
            engine.runFrame(0.0001);
            std::this_thread::yield();
        }
    };
    request();  // the first of its kind
    long allocations = 0;
    long requests = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        request();
        allocations += bench::allocationCount() - before;
        ++requests;
    }
    Globals::BaseUrlOverride = testkit::kNoGameServer;
    state.counters["allocs_per_request"] = static_cast<double>(allocations) / static_cast<double>(requests);
    state.counters["unexpected_results"] = failures;
}
BENCHMARK(BM_ClockRequestWithNoServer)->Iterations(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
