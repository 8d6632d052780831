// The activity list reply of a busy server: 100 entries, about 200 KB, checked (checksum line),
// parsed and dispatched by sort id; and the same with the cache file written. Budgets: 5 ms without
// the write, 20 ms with it (the reply is handled once per start, between frames).
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/SpecificActivity.h"
#include "online/social/SocialManager.h"
#include "testkit/TempDir.h"

namespace {

// Builds the text in the form the benchmarks read: a checksum, a newline, then the JSON the
// checksum was taken from.
std::string Reply() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Ten ids taken in turn over 100 entries give ten entries for each id.
    const int sorts[] = {1, 2, 3, 4, 8, 9, 13, 14, 15, 99};
    for (int i = 0; i < 100; ++i) {
        // The filler makes up most of the size: 1,200 characters here and five notes of 100 below
        // give 1,700 per entry, or 170,000 in total.
        nlohmann::ordered_json entry = {
            {"id", 1000 + i},          {"sortid", sorts[i % 10]}, {"title", "Activity " + std::to_string(i)},
            {"starttime", 1767139200}, {"endtime", 1767830400},   {"content", std::string(1200, 'c')}};
        nlohmann::ordered_json actlist = nlohmann::ordered_json::array();
        for (int k = 0; k < 5; ++k)
            actlist.push_back({{"name", "slick"},
                               {"score", 1000 * k},
                               {"prizetype", 3},
                               {"prizenum", 50},
                               {"awardnum", k},
                               {"integral", k * 10},
                               {"note", std::string(100, 'n')}});
        entry["actlist"] = actlist;
        list.push_back(entry);
    }
    // Dumped once and kept, so that the checksum and the body come from the same bytes. Without an
    // indent, dump writes no line breaks, so the first newline in the reply is the one after the
    // checksum.
    const std::string json =
        nlohmann::ordered_json{{"code", 0}, {"msg", ""}, {"data", {{"systime", 1767225600}, {"list", list}}}}
            .dump();
    return SocialManager::GetChecksum(json) + "\n" + json;
}

void BM_ActivityListCheckedParsedDispatched(benchmark::State& state) {
    testkit::ScopedDataPath data;
    // Log output is discarded so that writing it does not count towards the time. The earlier sink
    // is put back at the end, since the setting is shared with later benchmarks.
    const eng::LogSink previous = eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    const std::string reply = Reply();
    state.counters["reply_kb"] = static_cast<double>(reply.size()) / 1024.0;
    for (auto _ : state) {
        const bool ok = ActivityDataManager::ValidateChecksum(reply);
        // Skips the checksum line by cutting after the first newline; the copy made by substr is
        // part of the measured time.
        const auto parsed = SpecificActivity::Json::parse(reply.substr(reply.find('\n') + 1));
        SpecificActivity::Instance().LoadData(parsed["data"]);
        benchmark::DoNotOptimize(ok);
    }
    // LoadData fills a shared instance, so it is reset before another benchmark runs.
    SpecificActivity::ResetForTests();
    eng::Log::setSink(previous);
}
BENCHMARK(BM_ActivityListCheckedParsedDispatched)->Unit(benchmark::kMillisecond);

void BM_ActivityListHandledAndCached(benchmark::State& state) {
    testkit::ScopedDataPath data;
    const eng::LogSink previous = eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    const std::string reply = Reply();
    // Takes the whole reply, checksum line included, where the benchmark above does the steps one
    // by one.
    for (auto _ : state) ActivityDataManager::instance().HandleListReply(reply);
    SpecificActivity::ResetForTests();
    eng::Log::setSink(previous);
}
BENCHMARK(BM_ActivityListHandledAndCached)->Unit(benchmark::kMillisecond);

}  // namespace
