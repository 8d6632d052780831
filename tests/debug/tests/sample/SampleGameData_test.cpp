// The JSON sample: the generated data saved and read back from "file://" and "res://" folders with one
// context, key-only references resolving to the objects read before, a state decoded against its game
// data without touching its store, and the inventory's additions and removals.
#include "debug/tests/sample/SampleGameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Resources.h"
#include "framework/serialization/JsonErrors.h"
#include "framework/serialization/JsonReflectionParser.h"
#include "testkit/TempDir.h"

namespace {

using namespace NORVAK::Components::Json;
using namespace NORVAK::Components::Json::Sample;

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The text without the writer's line breaks and indents (no sample text holds either).
std::string Compact(std::string text) {
    std::erase_if(text, [](char c) { return c == '\n' || c == '\t'; });
    return text;
}

TEST(SampleGameData, TheSampleRoundTripsThroughItsThreeFilesWithOneContext) {
    const std::string json = Compact(GenerateGameData::GetJsonString());
    EXPECT_NE(json.find(R"("Kpi":"Kills")"), std::string::npos)
        << "a key-only reference is its key: " << json;
    EXPECT_NE(json.find(R"("Item":"Gold","Amount":5)"), std::string::npos) << json;

    SampleGameData data = GenerateGameData::Sample();
    testkit::TempDir dir;
    data.SaveGameData(dir.path());
    for (const char* f : {"Items.json", "Kpis.json", "Quests.json"})
        EXPECT_TRUE(std::filesystem::exists(dir.file(f))) << f;

    for (const std::string& folder : {"file://" + dir.path(), dir.path()}) {
        SampleGameData loaded;
        loaded.LoadGameData(folder);
        ASSERT_EQ(loaded.Items.size(), 4u) << folder;
        ASSERT_EQ(loaded.Kpis.size(), 4u);
        ASSERT_EQ(loaded.Quests.size(), 2u);
        const auto quest = loaded.GetQuest("10002");
        EXPECT_EQ(quest->Target, 10);
        // the references are the very objects read before, not copies
        EXPECT_EQ(quest->Kpi, loaded.GetKpi("Kills"));
        EXPECT_EQ(quest->Reward.at(0)->Item, loaded.GetItem("Wings"));
        EXPECT_EQ(loaded.Items[2], loaded.GetItem("Wings"));
        EXPECT_THROW(loaded.GetItem("Kills"), JsonMappingError) << "a KPI is no item";
        // saved again, it writes what it read
        testkit::TempDir again;
        loaded.SaveGameData(again.path());
        EXPECT_EQ(FileText(again.file("Quests.json")), FileText(dir.file("Quests.json")));
    }

    // A text resource: "res://Data" and "Items.json" read the resource "Data/Items".
    testkit::TempDir content;
    std::filesystem::create_directories(content.file("Data"));
    for (const char* f : {"Items.json", "Kpis.json", "Quests.json"})
        std::filesystem::copy_file(dir.file(f), content.file(std::string("Data/") + f));
    eng::Resources::setContentRoot(content.path());
    SampleGameData fromResources;
    fromResources.LoadGameData("res://Data");
    EXPECT_EQ(fromResources.GetQuest("10001")->Kpi, fromResources.GetKpi("Kills"));
    EXPECT_THROW(SampleGameData::LoadText("res://Data", "Missing.json"), std::runtime_error);
    eng::Resources::setContentRoot("");

    // A missing file or a quest naming an unknown KPI: an error, and the data set keeps what it had.
    std::filesystem::remove(dir.file("Kpis.json"));
    EXPECT_THROW(fromResources.LoadGameData(dir.path()), std::runtime_error);
    std::ofstream(dir.file("Kpis.json")) << R"([{"Id":"Score"}])";
    EXPECT_THROW(fromResources.LoadGameData(dir.path()), JsonMappingError);
    EXPECT_EQ(fromResources.Kpis.size(), 4u);
    EXPECT_NE(fromResources.GetKpi("Kills"), nullptr);
}

TEST(SampleGameData, AShorterListReplacesTheWholeFile) {
    testkit::TempDir dir;
    SampleGameData data = GenerateGameData::Sample();
    data.SaveGameData(dir.path());
    data.Quests.pop_back();
    data.SaveGameData(dir.path());
    const std::string text = FileText(dir.file("Quests.json"));
    EXPECT_EQ(text, *JsonApi::SerializeDom(JsonApi::DeserializeDom(text))) << "exactly the new text";
    EXPECT_EQ(text.find("10002"), std::string::npos);
    EXPECT_THROW(SampleGameData::SaveText(dir.file("no such folder"), "Items.json", "[]"),
                 std::runtime_error);
}

TEST(SampleGameState, DecodesAgainstItsGameDataAndAddsAndRemovesItems) {
    testkit::TempDir dir;
    GenerateGameData::Sample().SaveGameData(dir.path());
    SampleGameData data;
    data.LoadGameData(dir.path());
    const std::string json = Compact(GenerateGameState::GetJsonString());
    EXPECT_EQ(json, R"({"Inventory":{"Crystals":10,"Gold":10},"ActiveQuests":[]})");
    auto state = SampleGameState::DecodeGameState(data, json);
    EXPECT_EQ(state->GameData(), &data);
    const auto gold = data.GetItem("Gold");
    ASSERT_EQ(state->Inventory.count(gold), 1u) << "the key resolved to the game data's own item";
    EXPECT_EQ(state->Inventory.at(gold), 10);
    // A state with an active quest reads back (the quest by its key), twice over, without changing the
    // game data's store.
    state->ActiveQuests.push_back(
        std::make_shared<QuestGameState>(QuestGameState{data.GetQuest("10001"), 2}));
    JsonContext writer = data.GetDuplicateJsonContext();  // the quest's key is checked against the data
    const std::string withQuest = *JsonApi::Serialize(state, &writer);
    for (int i = 0; i < 2; ++i) {
        auto again = SampleGameState::DecodeGameState(data, withQuest);
        ASSERT_EQ(again->ActiveQuests.size(), 1u);
        EXPECT_EQ(again->ActiveQuests[0]->Quest, data.GetQuest("10001"));
        EXPECT_EQ(again->ActiveQuests[0]->Progress, 2);
    }
    EXPECT_THROW(SampleGameState::DecodeGameState(data, R"({"Inventory":{"Swords":1}})"), JsonMappingError);

    struct Step {
        const char* item;
        int32_t amount;
        std::map<std::string, int32_t> after;
    };
    const Step steps[] = {
        {"Gold", -10, {{"Crystals", 10}}},
        {"Wings", 0, {{"Crystals", 10}, {"Wings", 0}}},
        {"Crystals", 5, {{"Crystals", 15}, {"Wings", 0}}},
        {"Crystals", 2147483647, {{"Crystals", 2147483647}, {"Wings", 0}}},
        {"Crystals", -2147483647, {{"Wings", 0}}},
    };
    for (const Step& s : steps) {
        state->AddItem(data.GetItem(s.item), s.amount);
        std::map<std::string, int32_t> now;
        for (const auto& [item, amount] : state->Inventory) now[item->Id] = amount;
        EXPECT_EQ(now, s.after) << s.item << " " << s.amount;
    }
}

}  // namespace
