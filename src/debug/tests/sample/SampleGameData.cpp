/*
 * Loads and saves the sample game data as three JSON files and decodes player states against it.
 * Text comes from a resource or a file, is parsed to a DOM and is mapped to objects through a
 * JsonContext, whose object store links a key in one text to an object read from another. Loading
 * keeps that context, the lookups by id ask its store, and decoding a state works on a duplicate
 * of it. So the game data has to be loaded before ids can be looked up or a state's keys can
 * resolve.
 */
#include "debug/tests/sample/SampleGameData.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/core/Resources.h"
#include "framework/serialization/JsonErrors.h"
#include "framework/serialization/JsonReflectionParser.h"

namespace NORVAK::Components::Json::Sample {

namespace {

constexpr std::string_view kResourcePrefix = "res://";
constexpr std::string_view kFilePrefix = "file://";

// The path operator adds a separator only where one is needed, so "/tmp" and "/tmp/" give the same
// path; an absolute filename would replace the folder.
std::string Joined(const std::string& folder, const std::string& filename) {
    return (std::filesystem::path(folder) / filename).string();
}

template <class T>
T ReadFile(const std::string& folder, const std::string& filename, JsonContext& context) {
    return context.Deserialize<T>(JsonApi::DeserializeDom(SampleGameData::LoadText(folder, filename)));
}

template <class T>
void WriteFile(const std::string& folder, const std::string& filename, const T& value, JsonContext& context) {
    const auto text = JsonApi::SerializeDom(context.Serialize(value));
    // Tested before SaveText opens the file, so data without a JSON form leaves the earlier file
    // untouched.
    if (!text) throw std::runtime_error("cannot write " + filename + ": the data has no JSON form");
    SampleGameData::SaveText(folder, filename, *text);
}

}  // namespace

std::string SampleGameData::LoadText(const std::string& folder, const std::string& filename) {
    if (folder.starts_with(kResourcePrefix)) {
        // Resources are looked up without the extension. Only the last one is dropped:
        // "Items.v2.json" would become "Items.v2".
        const std::string name = std::filesystem::path(filename).replace_extension().string();
        const std::string resource = folder.substr(kResourcePrefix.size()) + "/" + name;
        if (auto text = eng::Resources::loadText(resource)) return *text;
        throw std::runtime_error("no text resource " + resource);
    }
    const std::string plain = folder.starts_with(kFilePrefix) ? folder.substr(kFilePrefix.size()) : folder;
    const std::string path = Joined(plain, filename);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    return all.str();
}

// Expects a plain, existing folder: the prefixes that LoadText recognises get no special treatment
// here, and no folder is created.
void SampleGameData::SaveText(const std::string& folder, const std::string& filename,
                              const std::string& content) {
    const std::string path = Joined(folder, filename);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    out << content;
    // Forces a write error to show in the stream state before the test below; the destructor would
    // not report it.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + path);
}

void SampleGameData::LoadGameData(const std::string& folder) {
    // A new context for each load, so that no key can resolve to an object of an earlier load.
    auto context = std::make_shared<JsonContext>();
    // read aside first: a failed load keeps the data set as it was
    auto items = ReadFile<std::vector<std::shared_ptr<ItemGameData>>>(folder, "Items.json", *context);
    auto kpis = ReadFile<std::vector<std::shared_ptr<KpiGameData>>>(folder, "Kpis.json", *context);
    auto quests = ReadFile<std::vector<std::shared_ptr<QuestGameData>>>(folder, "Quests.json", *context);
    // Only moves that cannot throw are left from here on, so the lists and the context are
    // replaced together.
    Items = std::move(items);
    Kpis = std::move(kpis);
    Quests = std::move(quests);
    _context = std::move(context);
}

void SampleGameData::SaveGameData(const std::string& folder) const {
    // Shared by the three writes, so that when the quests are written the context already knows
    // the items and KPIs they name by key.
    JsonContext context;
    WriteFile(folder, "Items.json", Items, context);
    WriteFile(folder, "Kpis.json", Kpis, context);
    WriteFile(folder, "Quests.json", Quests, context);
}

const JsonContext& SampleGameData::Context() const {
    // Stands in until the first load, so a lookup before it fails in the same way as one for an
    // unknown id.
    static const JsonContext empty;
    return _context ? *_context : empty;
}

// Asks the store and not the Items list, so an object pushed into the list by hand is not found;
// the two lookups below work alike.
std::shared_ptr<ItemGameData> SampleGameData::GetItem(std::string_view id) const {
    return Context().ObjectStore.Get<ItemGameData>(id);
}

std::shared_ptr<KpiGameData> SampleGameData::GetKpi(std::string_view id) const {
    return Context().ObjectStore.Get<KpiGameData>(id);
}

std::shared_ptr<QuestGameData> SampleGameData::GetQuest(std::string_view id) const {
    return Context().ObjectStore.Get<QuestGameData>(id);
}

JsonContext SampleGameData::GetDuplicateJsonContext() const {
    return Context().Duplicate();
}

std::shared_ptr<SampleGameState> SampleGameState::DecodeGameState(const SampleGameData& gameData,
                                                                  std::string_view json) {
    auto context = std::make_shared<JsonContext>(gameData.GetDuplicateJsonContext());
    auto state = context->Deserialize<std::shared_ptr<SampleGameState>>(JsonApi::DeserializeDom(json));
    // Stops a null result here, before the lines below dereference it.
    if (!state) throw JsonMappingFormatError("the game state is not a JSON object");
    // Only the address is kept, so a temporary must not be passed as the game data.
    state->_gameData = &gameData;
    state->_context = std::move(context);
    return state;
}

// Entries are matched by item id, not by pointer: two objects with the id "Gold" share an entry,
// and the first one stays as its key. A null item counts as one with an empty id.
void SampleGameState::AddItem(const std::shared_ptr<ItemGameData>& item, int32_t amount) {
    const auto it = Inventory.find(item);
    if (it == Inventory.end()) {
        // A first amount is stored as given, even when it is 0 or negative.
        Inventory.emplace(item, amount);
        return;
    }
    // Added in 64 bits, because the sum of two 32-bit values may not fit: 2147483647 + 1 is held
    // exactly here and then stored as 2147483647.
    const int64_t sum = static_cast<int64_t>(it->second) + amount;
    // 5 and -5 remove the entry, and so does adding 0 to an entry that holds 0.
    if (sum == 0) {
        Inventory.erase(it);
        return;
    }
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    it->second = static_cast<int32_t>(sum < lo ? lo : sum > hi ? hi : sum);
}

// Fills the lists without a load, so GetItem, GetKpi and GetQuest throw on the result.
SampleGameData GenerateGameData::Sample() {
    SampleGameData data;
    for (const char* id : {"Score", "Kills", "Gold", "Deaths"})
        data.Kpis.push_back(std::make_shared<KpiGameData>(KpiGameData{id}));
    for (const char* id : {"Gold", "Crystals", "Wings", "PoisonArrows"})
        data.Items.push_back(std::make_shared<ItemGameData>(ItemGameData{id}));
    // objects of their own with the listed ids: being key-only, they are written as those ids
    const auto quest = [](const char* id, const char* kpi, int32_t target, const char* item, int32_t amount) {
        auto q = std::make_shared<QuestGameData>();
        q->Id = id;
        q->Kpi = std::make_shared<KpiGameData>(KpiGameData{kpi});
        q->Target = target;
        q->Reward.push_back(std::make_shared<ItemAmountGameData>(
            ItemAmountGameData{std::make_shared<ItemGameData>(ItemGameData{item}), amount}));
        return q;
    };
    data.Quests.push_back(quest("10001", "Kills", 3, "Gold", 5));
    data.Quests.push_back(quest("10002", "Kills", 10, "Wings", 1));
    return data;
}

std::string GenerateGameData::GetJsonString() {
    // Data without a JSON form gives an empty string here, where WriteFile throws.
    return JsonApi::Serialize(std::make_shared<SampleGameData>(Sample()), nullptr).value_or("");
}

std::string GenerateGameState::GetJsonString() {
    // Belongs to no game data. The inventory is ordered by id, so Crystals comes before Gold
    // although it is added second.
    SampleGameState state;
    state.AddItem(std::make_shared<ItemGameData>(ItemGameData{"Gold"}), 10);
    state.AddItem(std::make_shared<ItemGameData>(ItemGameData{"Crystals"}), 10);
    return JsonApi::Serialize(std::make_shared<SampleGameState>(std::move(state)), nullptr).value_or("");
}

}  // namespace NORVAK::Components::Json::Sample
