// A prop storm: a dozen prop effects alive at once (missiles, flies, devils, octopuses, lightning,
// shields, peels and bubbles between two racers) stepped on the race's logic ticks; each effect that
// ends is followed by a new use of its kind, as a busy race would have. Measures one logic step of
// them all with the engine frame that follows it, and the heap blocks they take once the pool is warm.
#include <benchmark/benchmark.h>

#include "support/AllocCounter.h"
#include "velmor_source_dir.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/pools/PoolManager.h"
#include "framework/scene/HTransformUtil.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HCharSpeed.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/props/HFXBehaviours.h"
#include "pvp/opponents/props/HPFXBase.h"
#include "run/control/PvpBehaviour.h"
#include "run/routes/RoutePrefabs.h"

namespace {

int gFrame = 0;

void BM_PropStormLogicStep(benchmark::State& state) {
    eng::Log::setQuietInfo(true);
    eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
    RegisterPropRaceTypes();
    eng::Engine engine;
    HCharSpeedBase::isRealPvpRun = [] { return true; };
    HCharSpeedBase::currentFrame = [] { return gFrame; };
    PVPModuleMgr::ROUTE_LEGNGTH = 1.0e9f;
    DummyMgr::ClearDummy();
    Dummy& a = DummyMgr::CreateDummy(2, 22, 0, 0, "two", false, "u2", "");
    Dummy& b = DummyMgr::CreateDummy(3, 0, 0, 0, "three", false, "u3", "");
    a.gamePosition = {0.0f, 0.0f, 100.0f};
    b.gamePosition = {20.0f, 0.0f, 500.0f};
    for (Dummy* d : {&a, &b}) d->charSpeedDummy().UpdateState(HCharSpeedState::Normal, 0, 1400.0f);
    DummyMgr::StartRunning();
    HPowerupManager& m = HPowerupManager::instance();
    m.Prepare();
    const HPowerupPropType kinds[] = {HPowerupPropType::Missile,   HPowerupPropType::Fly,
                                      HPowerupPropType::Devil,     HPowerupPropType::Octopus,
                                      HPowerupPropType::Lightning, HPowerupPropType::Shield,
                                      HPowerupPropType::Peel,      HPowerupPropType::Bubble};
    constexpr int kAlive = 12;
    std::vector<Package_UseSkill> uses(kAlive);
    for (int i = 0; i < kAlive; ++i) {
        Package_UseSkill& p = uses[static_cast<std::size_t>(i)];
        const HPowerupPropType t = kinds[i % 8];
        const bool self =
            t == HPowerupPropType::Shield || t == HPowerupPropType::Peel || t == HPowerupPropType::Bubble;
        p.m_senderId = i % 2 == 0 ? 2 : 3;
        p.m_targetId = self ? p.m_senderId : (p.m_senderId == 2 ? 3 : 2);
        p.m_skillId = static_cast<int32_t>(t);
        p.m_senderPos = HTransformUtil::FromVector3({0.0f, 0.0f, p.m_senderId == 2 ? 100.0f : 500.0f});
        p.m_targetPos = HTransformUtil::FromVector3({0.0f, 0.0f, p.m_targetId == 2 ? 100.0f : 500.0f});
        if (t == HPowerupPropType::Devil || t == HPowerupPropType::Octopus) {
            p.m_targetId = p.m_senderId;
            p.m_targetPos.clear();
            const int other = p.m_senderId == 2 ? 3 : 2;
            for (int32_t v : {other, 0, 0, other == 2 ? 100000 : 500000}) p.m_targetPos.push_back(v);
        }
    }
    // Keeps the storm at a dozen: a kind whose effects are all gone is used again.
    std::vector<int> alive(8, 0);
    auto refill = [&] {
        std::fill(alive.begin(), alive.end(), 0);
        for (HPFXBase* fx : m.effects())
            for (int k = 0; k < 8; ++k)
                if (fx->pkg().m_skillId == static_cast<int32_t>(kinds[k]))
                    ++alive[static_cast<std::size_t>(k)];
        for (int i = 0; i < kAlive && static_cast<int>(m.effects().size()) < kAlive; ++i) {
            const int k = i % 8;
            if (alive[static_cast<std::size_t>(k)] > (i >= 8 ? 1 : 0)) continue;
            Package_UseSkill& p = uses[static_cast<std::size_t>(i)];
            p.m_triggerFps = gFrame + 2;
            p.m_triggerFpsSender = gFrame;
            m.OnUsePowerupProp(p);
            ++alive[static_cast<std::size_t>(k)];
        }
    };
    std::vector<HPFXBase*> live;
    live.reserve(64);
    auto one = [&] {
        ++gFrame;
        PvpBehaviour::Time::setFrameCount(gFrame);
        PvpBehaviour::Time::setTime(static_cast<float>(gFrame) * 0.05f);
        DummyMgr::StepDummies(gFrame);  // the racers run, land and let their drop lists go
        live.assign(m.effects().begin(), m.effects().end());
        for (HPFXBase* fx : live)
            if (std::find(m.effects().begin(), m.effects().end(), fx) != m.effects().end())
                fx->Step(static_cast<float>(gFrame));
        refill();
        // The engine's frame of that tick: the new objects start, the short effects (bursts, dizzy
        // stars) run out their lifetime and go back to the pool.
        engine.runFrame(0.05f);
    };
    for (int i = 0; i < 600; ++i) one();  // warm: every kind spawned, ended and spawned again
    long allocations = 0, steps = 0;
    std::size_t most = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        bench::traceAllocationsIfAsked(true);
        one();
        bench::traceAllocationsIfAsked(false);
        allocations += bench::allocationCount() - before;
        ++steps;
        most = std::max(most, m.effects().size());
    }
    state.counters["effects"] = static_cast<double>(most);
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1L, steps));
    m.Clear();
    DummyMgr::ClearDummy();
    PVPModuleMgr::Reset();
    engine.world().destroyAll();
    NORVAK::Components::Utilities::PoolManager::ResetForTests();
    NORVAK::Velmor::Routes::RoutePrefabs::Clear();
    HCharSpeedBase::isRealPvpRun = nullptr;
    HCharSpeedBase::currentFrame = nullptr;
    PvpBehaviour::Time::reset();
    eng::Resources::setContentRoot("");
}
BENCHMARK(BM_PropStormLogicStep);

}  // namespace
