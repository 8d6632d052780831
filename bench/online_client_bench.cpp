// The signed game-server client: 1,000 signed form posts to the loopback stand-in per iteration, at
// most 16 in flight, each read back as a JSON reply. Reports requests per second and the heap
// allocations per request made on the main thread (signing, form, routine, reply parsing, callback);
// the transport's worker and the stand-in's threads are not counted.
#include <benchmark/benchmark.h>

#include <thread>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "support/AllocCounter.h"
#include "testkit/HttpStub.h"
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
    Globals::BaseUrlOverride.clear();
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(posts), benchmark::Counter::kIsRate);
    state.counters["allocs_per_request"] = static_cast<double>(mainAllocations) / static_cast<double>(posts);
    state.counters["failures"] = failures;
}
BENCHMARK(BM_SignedPosts1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
