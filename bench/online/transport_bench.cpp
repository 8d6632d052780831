// 1,000 GET requests on loopback against one raw stand-in, by the in-house HTTP client (a connection
// per request, as it is built) and by the engine's libcurl facility (keeping its connection alive),
// side by side in one run: requests per second of each and the ratio of their times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/WebTransfer.h"
#include "online/transport/HTTPFactory.h"
#include "testkit/RawServer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRequests = 1000;

const std::string& reply() {
    static const std::string r = testkit::RawServer::response(200, "OK", std::string(512, 'x'),
                                                              {{"Content-Type", "application/octet-stream"}});
    return r;
}

double inHouse(const std::string& url) {
    const auto start = Clock::now();
    for (int i = 0; i < kRequests; ++i) {
        auto r = Tovrik::HTTP::HTTPFactory::CreateGet(url);
        r->setTimeout(5);
        r->FetchResponse();
        if (!r->isSuccessful()) throw std::runtime_error("in-house request failed: " + r->statusMessage());
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double curl(const std::string& url, const net::Headers& headers = {}) {
    const auto start = Clock::now();
    for (int i = 0; i < kRequests; ++i) {
        auto t = net::WebTransfer::get(url, headers);
        while (!t->isDone()) {
            if (eng::MainThreadQueue::drain() == 0) std::this_thread::yield();
        }
        if (!t->error().empty()) throw std::runtime_error("libcurl request failed: " + t->error());
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_Http1000KeepAliveGets_InHouseVsLibcurl(benchmark::State& state) {
    eng::Log::setQuietInfo(true);
    // Keeps each connection open unless the request asks to close it.
    testkit::RawServer server([](testkit::RawServer::Connection& c, const std::string& request) {
        c.send(reply());
        if (request.find("\r\nConnection: close\r\n") != std::string::npos) c.close();
    });
    const std::string url = server.url("/bench");
    inHouse(url);  // warm both paths (resolver, TLS-free code, curl's connection)
    curl(url);
    // The in-house client opens a connection per request by design; libcurl is measured both keeping
    // its connection and, for a like-for-like figure, closing it after each answer.
    const net::Headers closeEach = {{"Connection", "close"}};
    double ours = 0, theirs = 0, theirsClosing = 0;
    for (auto _ : state) {
        ours += inHouse(url);
        theirs += curl(url);
        theirsClosing += curl(url, closeEach);
    }
    const double n = static_cast<double>(state.iterations()) * kRequests;
    state.counters["inhouse_rps"] = n / ours;
    state.counters["libcurl_rps"] = n / theirs;
    state.counters["libcurl_close_rps"] = n / theirsClosing;
    state.counters["time_ratio"] = ours / theirs;  // goal: at most 1.2
    state.counters["time_ratio_close"] = ours / theirsClosing;
}
BENCHMARK(BM_Http1000KeepAliveGets_InHouseVsLibcurl)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
