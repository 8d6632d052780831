// Store and reader speed: profile-style save and load of a 100 KB payload with ten slot files in
// the folder, and parsing plus reading of a 1 MB JSON reply (typed readers, and mapped into data
// objects).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/settings/JSONReader.h"
#include "data/settings/MyJsonData.h"
#include "data/store/FileUtil.h"

using Tovrik::Common::FileUtil;

namespace {

// One element of the reply's list. Its members carry the same five names as the keys reply1MB
// writes, and the traits specialisation below ties each member to its key.
struct BenchPlayer : DataObject<BenchPlayer> {
    int32_t id = 0;
    std::optional<std::string> name;
    double score = 0;
    bool vip = false;
    std::optional<ArrayList> items;
};
struct BenchReply : DataObject<BenchReply> {
    int32_t code = 0;
    std::optional<ArrayList> list;
    // The ArrayList member does not say what its elements are, so this supplies BenchPlayer for
    // "list" and null for any other name, "code" included.
    const DataType* TypeForName(std::string_view n) const override {
        return n == "list" ? &DataType::Of<BenchPlayer>() : nullptr;
    }
};

}  // namespace

// The unnamed namespace is closed before the two specialisations and reopened after them, because
// a template must be specialised in a scope that encloses its primary declaration.
template <>
struct DataObjectTraits<BenchPlayer> {
    static constexpr std::string_view kTypeName = "BenchPlayer";
    static void Describe(DataTypeBuilder<BenchPlayer>& b) {
        b.property("id", &BenchPlayer::id)
            .property("name", &BenchPlayer::name)
            .property("score", &BenchPlayer::score);
        b.property("vip", &BenchPlayer::vip).property("items", &BenchPlayer::items);
    }
};
template <>
struct DataObjectTraits<BenchReply> {
    static constexpr std::string_view kTypeName = "BenchReply";
    static void Describe(DataTypeBuilder<BenchReply>& b) {
        b.property("code", &BenchReply::code).property("list", &BenchReply::list);
    }
};

namespace {

// Owns a fresh temporary directory for one benchmark and deletes it with its contents on
// destruction, so it has to outlive the saves and loads made under its path.
struct Folder {
    std::string path;
    Folder() {
        // mkdtemp needs the six trailing X characters and overwrites them in place, which is why
        // the path is stored as a mutable string first and then handed over through data().
        path = (std::filesystem::temp_directory_path() / "velmor-bench-XXXXXX").string();
        if (!mkdtemp(path.data())) std::abort();
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

// Fills 100 KB with varied bytes that are the same on each run, keeping bits 13 to 20 of the
// product. The first three bytes come out as 0, 187 and 119.
std::string payload() {
    std::string p(100 * 1024, '\0');
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<char>((i * 2654435761u) >> 13);
    return p;
}

void prepare(const Folder& f, const std::string& data) {
    // ten slot files: five of the profile and five of another cached list beside it
    for (int i = 0; i < 3; ++i) FileUtil::Save(f.path + "/playerdata", data, std::string("k"), 0, -1, 1, 5);
    for (int i = 0; i < 3; ++i) FileUtil::Save(f.path + "/leaderboard", data, std::string("k"), 0, -1, 1, 5);
}

void BM_SaveProfile100KB(benchmark::State& state) {
    Folder f;
    const std::string data = payload();
    prepare(f, data);
    // Same path, key and numeric arguments as in prepare, so the timed saves go over a profile
    // that has already been written.
    for (auto _ : state) FileUtil::Save(f.path + "/playerdata", data, std::string("k"), 0, -1, 1, 5);
}
BENCHMARK(BM_SaveProfile100KB)->Unit(benchmark::kMillisecond);

void BM_LoadProfile100KB(benchmark::State& state) {
    Folder f;
    const std::string data = payload();
    prepare(f, data);
    // The key has to match the one prepare saved with.
    for (auto _ : state) benchmark::DoNotOptimize(FileUtil::Load(f.path + "/playerdata", std::string("k")));
}
BENCHMARK(BM_LoadProfile100KB)->Unit(benchmark::kMillisecond);

std::string reply1MB() {
    std::string text = "{\"code\":0,\"list\":[";
    // The size is tested before an entry is added, so the text ends slightly above 1,048,576
    // bytes, by less than one entry and the closing brackets.
    for (int i = 0; text.size() < 1024 * 1024; ++i) {
        if (i) text += ",";
        // std::to_string prints a double with six decimals, so entry 2 gets the score 75.000000,
        // which is still a valid JSON number.
        text += "{\"id\":" + std::to_string(i) + ",\"name\":\"player" + std::to_string(i) +
                "\",\"score\":" + std::to_string(i * 37.5) + ",\"vip\":true,\"items\":[1,2,3]}";
    }
    return text + "]}";
}

void BM_MapJsonReply1MB(benchmark::State& state) {
    const std::string text = reply1MB();
    for (auto _ : state) {
        auto doc = JSONReader::Decode(text);
        auto reply = JSONReader().GetObjectFromHashtable<BenchReply>(*doc);
        // Both pointers are followed without a check, which relies on reply1MB always writing a
        // "list" array.
        benchmark::DoNotOptimize(reply->list->size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MapJsonReply1MB)->Unit(benchmark::kMillisecond);

void BM_DecodeJsonReply1MB(benchmark::State& state) {
    const std::string text = reply1MB();
    for (auto _ : state) {
        auto doc = MyJsonData::Parse(text);
        int64_t sum = MyJsonData::GetInt(*doc, "code");
        // Adding up the ids makes the loop visit each element through the typed reader, and the
        // sum gives DoNotOptimize a value that depends on those reads.
        for (const auto& e : *MyJsonData::GetList(*doc, "list")) sum += MyJsonData::GetInt(e, "id");
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeJsonReply1MB)->Unit(benchmark::kMillisecond);

}  // namespace
