// 1,000 GET requests on loopback against one raw stand-in, by the in-house HTTP client and by plain
// libcurl on one reused easy handle, side by side in one run: requests per second of each and the ratio
// of their times (goal: at most 1.2). The in-house client opens a connection for every request and
// closes it after the answer; libcurl keeps its connection alive. Plain libcurl is the anchor: the
// engine's libcurl facility (a transfer thread and the main-thread hand-over) is slower than libcurl
// itself and would flatter the client, so it is measured beside them as a figure of its own. Each
// figure is taken with the machine idle and with 14 or 44 busy threads beside it (a load of about 15
// and 45), where the cost of a connection per request shows most. The in-house client asked to close
// each connection (as TovrikWebClient's requests do) and libcurl closing each are measured too, for the
// like-for-like figures.
//   scripts/bench --benchmark_filter=BM_Http1000KeepAliveGets
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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

// Each stack's 1,000 requests are made in batches taken in turns with the others' (see the benchmark):
// a machine whose load changes from one second to the next then slows them alike.
constexpr int kBatches = 10;
constexpr int kBatch = kRequests / kBatches;

double inHouse(const std::string& url, bool closeEach = false, int requests = kRequests) {
    const auto start = Clock::now();
    for (int i = 0; i < requests; ++i) {
        auto r = Tovrik::HTTP::HTTPFactory::CreateGet(url);
        r->setTimeout(5);
        if (closeEach) r->headers().Set("Connection", "close");
        r->FetchResponse();
        if (!r->isSuccessful()) throw std::runtime_error("in-house request failed: " + r->statusMessage());
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Plain libcurl: one easy handle for every request, so it keeps its connection as a client of libcurl
// would; the body is taken into a string reused across requests.
class PlainCurl {
  public:
    PlainCurl() : handle_(curl_easy_init()) {
        if (handle_ == nullptr) throw std::runtime_error("curl_easy_init failed");
        curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &PlainCurl::write);
        curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &body_);
        curl_easy_setopt(handle_, CURLOPT_TIMEOUT, 5L);
        curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    }
    ~PlainCurl() {
        curl_slist_free_all(closing_);
        curl_easy_cleanup(handle_);
    }
    PlainCurl(const PlainCurl&) = delete;
    PlainCurl& operator=(const PlainCurl&) = delete;

    double run(const std::string& url, bool closeEach = false, int requests = kRequests) {
        if (closing_ == nullptr) closing_ = curl_slist_append(nullptr, "Connection: close");
        curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, closeEach ? closing_ : nullptr);
        curl_easy_setopt(handle_, CURLOPT_FORBID_REUSE, closeEach ? 1L : 0L);
        const auto start = Clock::now();
        for (int i = 0; i < requests; ++i) {
            body_.clear();
            const CURLcode rc = curl_easy_perform(handle_);
            long status = 0;
            curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
            if (rc != CURLE_OK || status != 200)
                throw std::runtime_error(std::string("plain libcurl request failed: ") +
                                         curl_easy_strerror(rc));
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

  private:
    static size_t write(char* data, size_t size, size_t count, void* into) {
        static_cast<std::string*>(into)->append(data, size * count);
        return size * count;
    }
    CURL* handle_;
    curl_slist* closing_ = nullptr;
    std::string body_;
};

double curl(const std::string& url, int requests = kRequests, const net::Headers& headers = {}) {
    const auto start = Clock::now();
    for (int i = 0; i < requests; ++i) {
        auto t = net::WebTransfer::get(url, headers);
        while (!t->isDone()) {
            if (eng::MainThreadQueue::drain() == 0) std::this_thread::yield();
        }
        if (!t->error().empty()) throw std::runtime_error("libcurl request failed: " + t->error());
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Threads that only spin, standing in for other work on the machine.
class BusyThreads {
  public:
    explicit BusyThreads(int n) {
        for (int i = 0; i < n; ++i)
            threads_.emplace_back([this] {
                volatile unsigned sink = 0;
                while (!stop_.load(std::memory_order_relaxed)) sink = sink + 1;
            });
    }
    ~BusyThreads() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }

  private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

double loadAverage() {
    double one = 0;
    std::ifstream("/proc/loadavg") >> one;
    return one;
}

void BM_Http1000KeepAliveGets_InHouseVsLibcurl(benchmark::State& state) {
    eng::Log::setQuietInfo(true);
    // Keeps each connection open unless the request asks to close it.
    testkit::RawServer server([](testkit::RawServer::Connection& c, const std::string& request) {
        c.send(reply());
        if (request.find("\r\nConnection: close\r\n") != std::string::npos ||
            request.find("\r\nConnection:close\r\n") != std::string::npos)
            c.close();
    });
    const std::string url = server.url("/bench");
    PlainCurl plain;
    inHouse(url);  // warm every path (resolver, TLS-free code, each stack's kept connection)
    plain.run(url);
    curl(url);
    BusyThreads load(static_cast<int>(state.range(0)));
    double ours = 0, oursClosing = 0, theirs = 0, theirsClosing = 0, facility = 0;
    for (auto _ : state) {
        for (int b = 0; b < kBatches; ++b) {
            ours += inHouse(url, false, kBatch);
            theirs += plain.run(url, false, kBatch);
            facility += curl(url, kBatch);
        }
        for (int b = 0; b < kBatches; ++b) {
            oursClosing += inHouse(url, true, kBatch);
            theirsClosing += plain.run(url, true, kBatch);
        }
    }
    const double n = static_cast<double>(state.iterations()) * kRequests;
    state.counters["inhouse_rps"] = n / ours;
    state.counters["libcurl_rps"] = n / theirs;
    state.counters["inhouse_close_rps"] = n / oursClosing;
    state.counters["libcurl_close_rps"] = n / theirsClosing;
    state.counters["engine_facility_rps"] = n / facility;
    state.counters["time_ratio"] = ours / theirs;
    // goal: at most 1.2: the in-house client opens a connection per request, so against libcurl doing the same
    state.counters["time_ratio_close"] = oursClosing / theirsClosing;
    state.counters["loadavg_1min"] = loadAverage();
}
BENCHMARK(BM_Http1000KeepAliveGets_InHouseVsLibcurl)
    ->ArgName("busy_threads")
    ->Arg(0)
    ->Arg(14)
    ->Arg(44)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
