// The local services' store under its largest rankings, measured through the web API on loopback (plain
// HTTP, a kept connection per client): the weekly top-run ranking's reply at a million rows against
// one row, and a light call's p99 while four clients ask for that ranking.
//
// BM_WeeklyRankingAtAMillionRows: the mean time of a "/game/toprunrank" reply with the week's board at
// 1,000,000 rows (the caller ranked deep in it) over its time at 1 row, as "time_ratio"; each in "*_ms".
// BM_CallP99UnderRankingLoad: the p99 of "/game/systime" (which records the caller in the store) while
// four clients ask for the ranking at 100,000 rows, over its p99 alone, as "p99_ratio".
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/social/SocialManager.h"
#include "services/GameApi.h"
#include "services/HttpServer.h"
#include "services/Store.h"
#include "testkit/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using services::GameApi;

constexpr std::int64_t kMidWeek = 1767787200;

// A store whose week board (and all-time board) holds `rows` players, written in one transaction.
void fill(const std::string& path, int rows) {
    { services::Store made(path); }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO scores (board, player, score, updated) VALUES (?1, ?2, ?3, 1)", -1,
                       &insert, nullptr);
    const std::string week = GameApi::topRunWeekBoard(GameApi::topRunWeek(kMidWeek));
    for (const std::string& board : {week, std::string(GameApi::kTopRunBoard)})
        for (int i = 0; i < rows; ++i) {
            const std::string player = "p" + std::to_string(i);
            sqlite3_bind_text(insert, 1, board.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, player.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 3, 1000 + (static_cast<std::int64_t>(i) * 7919) % 5'000'000);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct Api {
    services::Store store;
    services::HttpServer server;
    GameApi api;
    explicit Api(const std::string& path)
        : store(path),
          server([] {
              services::HttpServer::Limits l;
              l.keepAliveRequests = 1'000'000;
              l.maxRequests = 0;
              l.record = false;
              l.lifetime = std::chrono::milliseconds(0);
              return l;
          }()),
          api(server, store, [] {
              GameApi::Config c;
              c.now = [] { return kMidWeek; };
              return c;
          }()) {}
};

httplib::Params rankingForm(const std::string& user) {
    const std::string identifier = "bench";
    return {{"userid", user},
            {"grade", "3"},
            {"identifier", identifier},
            {"checksum", SocialManager::GetChecksum(identifier + user + "3")}};
}

// Milliseconds of each of n replies to the path.
std::vector<double> timed(httplib::Client& client, const char* path, const httplib::Params& form, int n) {
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto t0 = Clock::now();
        const auto r = client.Post(path, form);
        if (!r || r->status != 200) return {};
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return ms;
}

double mean(const std::vector<double>& ms) {
    double sum = 0;
    for (double m : ms) sum += m;
    return ms.empty() ? 0 : sum / static_cast<double>(ms.size());
}

double p99(std::vector<double> ms) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    return ms[static_cast<std::size_t>(0.99 * static_cast<double>(ms.size() - 1))];
}

void BM_WeeklyRankingAtAMillionRows(benchmark::State& state) {
    testkit::TempDir dir;
    fill(dir.file("one.sqlite"), 1);
    fill(dir.file("million.sqlite"), 1'000'000);
    Api one(dir.file("one.sqlite")), million(dir.file("million.sqlite"));
    httplib::Client a("127.0.0.1", one.server.port()), b("127.0.0.1", million.server.port());
    // The client's form goes out in two writes: without this, Nagle holds the second for the server's
    // delayed ACK (40 ms), and every figure would be that.
    for (httplib::Client* c : {&a, &b}) {
        c->set_keep_alive(true);
        c->set_tcp_nodelay(true);
    }
    // The first asks build the boards' rank indexes.
    timed(a, "/game/toprunrank", rankingForm("p0"), 5);
    timed(b, "/game/toprunrank", rankingForm("p999999"), 5);
    double small = 0, large = 0;
    for (auto _ : state) {
        const auto x = timed(a, "/game/toprunrank", rankingForm("p0"), 200);
        const auto y = timed(b, "/game/toprunrank", rankingForm("p999999"), 200);
        if (x.empty() || y.empty()) {
            state.SkipWithError("a ranking was not answered");
            return;
        }
        small = mean(x);
        large = mean(y);
    }
    state.counters["one_row_ms"] = small;
    state.counters["million_rows_ms"] = large;
    state.counters["time_ratio"] = small > 0 ? large / small : 0;
}
BENCHMARK(BM_WeeklyRankingAtAMillionRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_CallP99UnderRankingLoad(benchmark::State& state) {
    testkit::TempDir dir;
    fill(dir.file("state.sqlite"), 100'000);
    Api api(dir.file("state.sqlite"));
    httplib::Client light("127.0.0.1", api.server.port());
    light.set_keep_alive(true);
    light.set_tcp_nodelay(true);
    const httplib::Params clock{{"userid", "4242424242"}};
    timed(light, "/game/toprunrank", rankingForm("p99999"), 3);
    // Each p99 is of 3000 calls, the 30th slowest: of 1000, the 10th, which one stall of the machine
    // moves.
    constexpr int kCalls = 3000;
    double alone = 0, loaded = 0;
    for (auto _ : state) {
        alone = p99(timed(light, "/game/systime", clock, kCalls));
        std::atomic<bool> stop{false};
        std::vector<std::thread> load;
        for (int i = 0; i < 4; ++i)
            load.emplace_back([&, i] {
                httplib::Client heavy("127.0.0.1", api.server.port());
                heavy.set_keep_alive(true);
                heavy.set_tcp_nodelay(true);
                const auto form = rankingForm("p" + std::to_string(99999 - i));
                while (!stop) heavy.Post("/game/toprunrank", form);
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        loaded = p99(timed(light, "/game/systime", clock, kCalls));
        stop = true;
        for (auto& t : load) t.join();
    }
    state.counters["alone_p99_ms"] = alone;
    state.counters["loaded_p99_ms"] = loaded;
    state.counters["p99_ratio"] = alone > 0 ? loaded / alone : 0;
}
BENCHMARK(BM_CallP99UnderRankingLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
