// A three-racer race on the loopback room server: room events and position reports per second, and
// the round trip of a timed power-up use (rule message to the room logic and its echo to the sender).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/rt/RoomClient.h"
#include "testkit/RoomServer.h"

namespace {
using rt::Table;
using rt::Value;

struct Racer : rt::RoomListener {
    rt::RoomClient client;
    long events = 0;
    long timerEchoes = 0;
    bool announced = false;
    void onRpc(int, int, const std::string&, const rt::Array&) override { ++events; }
    void onLogicEvent(std::uint32_t, const Table& p) override {
        const auto* type = p.get<std::uint8_t>(rt::key(0));
        if (type != nullptr && *type == 0) announced = true;
        if (type != nullptr && *type == 3) ++timerEchoes;
    }
};

Table rule(std::uint8_t type, const std::string& uid) {
    Table t;
    t.set(rt::key(0), Value(type));
    t.set(rt::key(1), Value(uid));
    return t;
}

struct Race {
    testkit::RoomServer server{std::chrono::seconds(600)};
    std::vector<std::unique_ptr<Racer>> racers;

    Race() {
        rt::RoomOptions o;
        o.maxPlayers = 3;
        o.customProperties.set(Value("MaxPlayes"), Value(std::uint8_t{3}));
        o.customProperties.set(Value("DelaySynTime"), Value(8.0f));
        for (int i = 0; i < 3; ++i) {
            racers.push_back(std::make_unique<Racer>());
            Racer* r = racers.back().get();
            r->client.setListener(r);
            r->client.setNickname("u" + std::to_string(i));
            r->client.connectToMaster("127.0.0.1", server.port(), "bench", "v");
            pumpUntil([&] { return r->client.connectedToMaster(); });
            r->client.joinOrCreateRoom("velmor_pvp_bench", o, "v");
            pumpUntil([&] { return r->client.inRoom(); });
        }
        for (auto& r : racers) {
            Table t = rule(0, r->client.nickname());
            t.set(rt::key(2), Value(static_cast<std::int32_t>(r->client.localPlayerId())));
            t.set(rt::key(3), Value(rt::Bytes(40, 7)));
            r->client.opCustom(210, t, true, 0, true);
        }
        pumpUntil([&] {
            for (auto& r : racers)
                if (!r->announced) return false;
            return true;
        });
    }
    void service() {
        for (auto& r : racers) r->client.service();
    }
    template <class Pred>
    void pumpUntil(Pred pred) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!pred() && std::chrono::steady_clock::now() < end) {
            service();
        }
    }
};

// Each round every racer posts a lane change to the others and its position to the room logic, as
// the race screen does twice a second; the round ends when every lane change has arrived.
void BM_RaceRoomMessages(benchmark::State& state) {
    Race race;
    Table op;
    op.set(Value("CMD"), Value(std::int32_t{11000}));
    op.set(Value("op"), Value(std::int32_t{2}));
    op.set(Value("param1"), Value("1"));
    op.set(Value("param2"), Value("0"));
    long expected = 0;
    long messages = 0;
    for (auto _ : state) {
        for (auto& r : race.racers) {
            r->client.rpc(
                1, "OnPvpRoomEvent", rt::RpcTarget::Others,
                rt::Array{{Value(static_cast<std::int32_t>(r->client.localPlayerId())), Value(op)}});
            Table z = rule(1, r->client.nickname());
            z.set(rt::key(2), Value(1234.5f));
            r->client.opCustom(210, z, true, 0, true);
        }
        expected += 2;
        race.pumpUntil([&] {
            for (auto& r : race.racers)
                if (r->events < expected) return false;
            return true;
        });
        messages += 6 + 6;  // three posts and three reports sent, six deliveries
    }
    state.SetItemsProcessed(messages);
    state.counters["msgs/s"] = benchmark::Counter(static_cast<double>(messages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaceRoomMessages)->UseRealTime()->Unit(benchmark::kMicrosecond);

// One timed power-up use: sent as a rule message, timed by the room logic, echoed to every racer;
// the time until the sender has its own echo.
void BM_TimerActionRoundTrip(benchmark::State& state) {
    Race race;
    Racer& sender = *race.racers[0];
    Table use = rule(3, "u0");
    use.set(rt::key(2), Value(0.1f));
    use.set(rt::key(3), Value(rt::Bytes(28, 1)));
    for (auto _ : state) {
        const long before = sender.timerEchoes;
        sender.client.opCustom(210, use, true, 0, true);
        race.pumpUntil([&] { return sender.timerEchoes > before; });
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TimerActionRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
