// Reading the largest graph friend list the social network hands over (5000 entries, the limit the
// login asks for) into profiles: once as text, as the plug-in's message carries it, and once from the
// parsed answer, half the friends known from the last login. It runs once per login, inside a plug-in
// message outside the run's frame; the goal is well under a 16 ms frame.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "online/social/SocialManager.h"

namespace {

constexpr int kFriends = 5000;

struct GraphList {
    std::string text;
    nlohmann::ordered_json parsed;
    std::unordered_map<std::string, std::shared_ptr<FacebookProfile>> known;
    GraphList() {
        eng::Log::setQuietInfo(true);
        nlohmann::ordered_json data = nlohmann::ordered_json::array();
        for (int i = 0; i < kFriends; ++i) {
            const std::string id = std::to_string(100000000 + i);
            nlohmann::ordered_json entry = {
                {"id", id}, {"name", "Friend Number " + std::to_string(i)}, {"first_name", "Friend"}};
            if (i % 3) entry["installed"] = true;
            data.push_back(std::move(entry));
            if (i % 2) {
                auto p = std::make_shared<FacebookProfile>();
                p->id = id;
                known[id] = p;
            }
        }
        parsed = {{"data", std::move(data)}};
        text = nlohmann::ordered_json{{"cookie", 2}, {"result", parsed}}.dump();
    }
};

void BM_ReadLargestGraphFriendList(benchmark::State& state) {
    const GraphList list;
    for (auto _ : state) {
        auto read = SocialManager::ReadGraphFriends(list.parsed, list.known);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadLargestGraphFriendList)->Unit(benchmark::kMillisecond);

void BM_ParseAndReadLargestGraphFriendList(benchmark::State& state) {
    const GraphList list;
    for (auto _ : state) {
        const auto doc = nlohmann::ordered_json::parse(list.text);
        auto read = SocialManager::ReadGraphFriends(doc["result"], list.known);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ParseAndReadLargestGraphFriendList)->Unit(benchmark::kMillisecond);

}  // namespace
