// The race HUD's share of a physics step: the progress track, place, time and speed of the race panel
// and the placement of two name tags (with their separation), and the heap blocks a step takes once
// warm; and the banned-word scan of one free-text chat against a list of 500 words.
#include <benchmark/benchmark.h>

#include "support/AllocCounter.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "pvp/net/IngameScreen_RealPVP.h"
#include "pvp/net/PVPHeadInformation.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/rooms/RealPVPChatManager.h"

namespace {

void BM_RaceHudStep(benchmark::State& state) {
    eng::Engine engine;
    DummyMgr::ClearDummy();
    Dummy* racers[2] = {&DummyMgr::CreateDummy(-1, 0, 0, 0, "bot one", true, "-10000", ""),
                        &DummyMgr::CreateDummy(-2, 1, 0, 0, "bot two", true, "-10001", "")};
    eng::Node& camNode = engine.world().create("SceneCamera");
    camNode.xform().setPosition({0.0f, 30.0f, -40.0f});
    eng::Camera& cam = camNode.add<eng::Camera>();
    auto& panel = engine.world().create("Race").add<IngameScreen_RealPVP>();
    eng::Node& layer = engine.world().create("Tags");
    PVPHeadInformationItem* tags[2];
    for (int i = 0; i < 2; ++i) {
        tags[i] = &engine.world().create("Tag", &layer).add<PVPHeadInformationItem>();
        tags[i]->StartInUI(&cam, &cam, racers[i], racers[i]->nickName(), "slick", 10.0f, {0.0f, 0.0005f},
                           racers[i]->UID());
        racers[i]->ChangeCharacterState(DummyStateType::DummyRunning);
    }
    float z = 0.0f;
    auto one = [&] {
        z += 7.0f;
        racers[0]->gamePosition.z = z + 30.0f + static_cast<float>(static_cast<int>(z) % 50);
        racers[1]->gamePosition.z = z - 20.0f;
        panel.UpdateProgress(z, false, false);
        for (PVPHeadInformationItem* t : tags) t->UpdateInfo();
        const auto s = PVPHeadInformation::Separate(
            tags[0]->node().xform().localPosition(), tags[1]->node().xform().localPosition(),
            tags[0]->scale(), tags[1]->scale(), tags[0]->GetSizeWidth(), tags[1]->GetSizeWidth());
        if (s.moved >= 0) tags[s.moved]->UpdatePos(s.to);
        benchmark::DoNotOptimize(IngameScreen_RealPVP::RaceTimeText(z * 0.01f));
    };
    for (int i = 0; i < 200; ++i) one();
    long allocations = 0, steps = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        one();
        allocations += bench::allocationCount() - before;
        ++steps;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1L, steps));
    DummyMgr::ClearDummy();
    PVPModuleMgr::Reset();
}
BENCHMARK(BM_RaceHudStep);

void BM_BannedWordScan(benchmark::State& state) {
    std::string words;
    // One word a line, CRLF between them and none after the last (an empty line bans every text).
    for (int i = 0; i < 500; ++i) words += (i > 0 ? "\r\n" : "") + ("word" + std::to_string(i) + "x");
    RealPVPChatManager& chat = RealPVPChatManager::instance();
    chat.Load({}, words);
    const std::string text = "A friendly race on the subway line, see you at the finish WORD499 soon";
    for (auto _ : state) benchmark::DoNotOptimize(chat.IsBannedWord(text));
}
BENCHMARK(BM_BannedWordScan);

}  // namespace
