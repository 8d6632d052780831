#pragma once
// A sample of shared game data and a player's state that points at it by key, carried by the in-house
// JSON serializer: items, KPIs (named counters) and quests that count a KPI and pay items, stored as
// "Items.json", "Kpis.json" and "Quests.json"; a state whose inventory and active quests name the game
// data's objects by their keys. In the test-bed library; nothing in the game uses it.
//
// A game data set is read with one context, items first, so the quests' key-only references resolve to
// the very objects read before; a state is read with a duplicate of that context, so its keys resolve to
// the game data's objects without adding anything to the game data's store.
//
// Ownership: a game data set owns its objects (shared with the store of its last load); a state shares
// the game data's objects and points at its game data, which must outlive it. Failures (a missing file
// or resource, text that does not map, a key without an object) are thrown to the caller: std::
// runtime_error for files, the serializer's JsonMappingError and JsonMappingFormatError otherwise.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/serialization/JsonContext.h"
#include "framework/serialization/SerialClass.h"

namespace NORVAK::Components::Json::Sample {

struct ItemGameData {
    std::string Id;
};

struct KpiGameData {
    std::string Id;
};

struct ItemAmountGameData {
    std::shared_ptr<ItemGameData> Item;  // written as its key
    int32_t Amount = 0;
};

struct QuestGameData {
    std::string Id;
    std::shared_ptr<KpiGameData> Kpi;  // written as its key
    int32_t Target = 0;
    std::vector<std::shared_ptr<ItemAmountGameData>> Reward;
};

class SampleGameData {
  public:
    std::vector<std::shared_ptr<ItemGameData>> Items;
    std::vector<std::shared_ptr<KpiGameData>> Kpis;
    std::vector<std::shared_ptr<QuestGameData>> Quests;

    // "res://Data" and "Items.json" read the text resource "Data/Items"; "file:///tmp" and "Items.json"
    // the file "/tmp/Items.json"; any other folder is a plain folder. Throws when nothing can be read.
    static std::string LoadText(const std::string& folder, const std::string& filename);
    // Writes the whole text in place of the file's content (a shorter text leaves nothing of a longer
    // one). Throws when the file cannot be written.
    static void SaveText(const std::string& folder, const std::string& filename, const std::string& content);

    // Reads Items, Kpis and Quests, in that order, with one new context kept as the last load's. On a
    // failure the data set keeps what it held before.
    void LoadGameData(const std::string& folder);
    // Writes the three files with a new context (a reference to an object not written throws).
    void SaveGameData(const std::string& folder) const;

    // The object of that key of the last load; throws JsonMappingError when there is none (or nothing
    // was loaded yet).
    std::shared_ptr<ItemGameData> GetItem(std::string_view id) const;
    std::shared_ptr<KpiGameData> GetKpi(std::string_view id) const;
    std::shared_ptr<QuestGameData> GetQuest(std::string_view id) const;
    // A copy of the last load's context (an empty one before any load).
    JsonContext GetDuplicateJsonContext() const;

  private:
    const JsonContext& Context() const;
    std::shared_ptr<JsonContext> _context;
};

struct QuestGameState {
    std::shared_ptr<QuestGameData> Quest;  // written as its key
    int32_t Progress = 0;
};

// Inventory entries in the order of their item's key, so a state is written the same every time.
struct ByItemId {
    bool operator()(const std::shared_ptr<ItemGameData>& a, const std::shared_ptr<ItemGameData>& b) const {
        return (a ? a->Id : std::string()) < (b ? b->Id : std::string());
    }
};

class SampleGameState {
  public:
    std::map<std::shared_ptr<ItemGameData>, int32_t, ByItemId> Inventory;
    std::vector<std::shared_ptr<QuestGameState>> ActiveQuests;

    // The game data the state belongs to; null for a state made by hand.
    const SampleGameData* GameData() const { return _gameData; }

    // Reads a state whose keys name gameData's objects.
    static std::shared_ptr<SampleGameState> DecodeGameState(const SampleGameData& gameData,
                                                            std::string_view json);
    // Adds the amount (0 included) to the item's entry; an entry whose sum is 0 is removed. The sum
    // stops at the ends of the 32-bit range instead of wrapping.
    void AddItem(const std::shared_ptr<ItemGameData>& item, int32_t amount);

  private:
    const SampleGameData* _gameData = nullptr;
    std::shared_ptr<JsonContext> _context;
};

// The fixed samples, written without a context.
class GenerateGameData {
  public:
    static SampleGameData Sample();
    static std::string GetJsonString();
};
class GenerateGameState {
  public:
    static std::string GetJsonString();
};

}  // namespace NORVAK::Components::Json::Sample

namespace NORVAK::Components::Json {

template <>
struct SerialClass<Sample::ItemGameData> {
    static constexpr std::string_view kFullName = "NORVAK.Components.Json.Sample.ItemGameData";
    static constexpr std::string_view kName = "ItemGameData";
    template <class B>
    static void Describe(B& b) {
        b.field("Id", &Sample::ItemGameData::Id, {.jsonKey = true});
    }
};

template <>
struct SerialClass<Sample::KpiGameData> {
    static constexpr std::string_view kFullName = "NORVAK.Components.Json.Sample.KpiGameData";
    static constexpr std::string_view kName = "KpiGameData";
    template <class B>
    static void Describe(B& b) {
        b.field("Id", &Sample::KpiGameData::Id, {.jsonKey = true});
    }
};

template <>
struct SerialClass<Sample::ItemAmountGameData> {
    static constexpr std::string_view kFullName = "NORVAK.Components.Json.Sample.ItemAmountGameData";
    static constexpr std::string_view kName = "ItemAmountGameData";
    template <class B>
    static void Describe(B& b) {
        b.field("Item", &Sample::ItemAmountGameData::Item, {.keyOnly = true})
            .field("Amount", &Sample::ItemAmountGameData::Amount);
    }
};

template <>
struct SerialClass<Sample::QuestGameData> {
    static constexpr std::string_view kFullName = "NORVAK.Components.Json.Sample.QuestGameData";
    static constexpr std::string_view kName = "QuestGameData";
    template <class B>
    static void Describe(B& b) {
        b.field("Id", &Sample::QuestGameData::Id, {.jsonKey = true})
            .field("Kpi", &Sample::QuestGameData::Kpi, {.keyOnly = true})
            .field("Target", &Sample::QuestGameData::Target)
            .field("Reward", &Sample::QuestGameData::Reward);
    }
};

template <>
struct SerialClass<Sample::SampleGameData> {
    static constexpr std::string_view kFullName = "NORVAK.Components.Json.Sample.SampleGameData";
    static constexpr std::string_view kName = "SampleGameData";
    template <class B>
    static void Describe(B& b) {
        b.field("Items", &Sample::SampleGameData::Items)
            .field("Kpis", &Sample::SampleGameData::Kpis)
            .field("Quests", &Sample::SampleGameData::Quests);
    }
};

template <>
struct SerialClass<Sample::QuestGameState> {
    static constexpr std::string_view kFullName = "NORVAK.Components.Json.Sample.QuestGameState";
    static constexpr std::string_view kName = "QuestGameState";
    template <class B>
    static void Describe(B& b) {
        // by key: a state read twice, or beside its game data, would otherwise register the quest anew
        b.field("Quest", &Sample::QuestGameState::Quest, {.keyOnly = true})
            .field("Progress", &Sample::QuestGameState::Progress);
    }
};

template <>
struct SerialClass<Sample::SampleGameState> {
    static constexpr std::string_view kFullName = "NORVAK.Components.Json.Sample.SampleGameState";
    static constexpr std::string_view kName = "SampleGameState";
    template <class B>
    static void Describe(B& b) {
        b.field("Inventory", &Sample::SampleGameState::Inventory)
            .field("ActiveQuests", &Sample::SampleGameState::ActiveQuests);
    }
};

}  // namespace NORVAK::Components::Json
