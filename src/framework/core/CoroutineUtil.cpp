/*
 * Runs routines on scripts carried by nodes that outlive scene loads. Plain routines share one
 * script and are stopped by the engine's routine id, while those started on an object each get a
 * runner component of their own, found in _runners by a Guid. Such a runner wraps its routine so
 * that an event fires at the end, and the subscriber then removes the map entry and the component.
 */
#include "framework/core/CoroutineUtil.h"

#include <random>
#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace Tovrik::Common {

Guid Guid::NewGuid() {
    static std::mt19937_64 gen{std::random_device{}()};
    Guid g;
    // Draws again on an all-zero result, since that value is reserved for the empty identifier.
    do {
        for (std::size_t i = 0; i < 16; i += 8) {
            std::uint64_t v = gen();
            // Splits v lowest byte first: k = 1 shifts by 8 and stores bits 8 to 15.
            for (std::size_t k = 0; k < 8; ++k) g.bytes[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
        }
    } while (g.IsEmpty());
    return g;
}

std::string Guid::ToString() const {
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits, 36
        // characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += hex[bytes[i] >> 4];
        s += hex[bytes[i] & 15];
    }
    return s;
}

eng::RoutineId CoroutineUtil::CoroutineRunner::StartCoroutine(eng::Routine routine) {
    return startRoutine(RunAndNotifyAfterwards(std::move(routine)));
}

// The event comes after the inner routine has finished; a runner stopped early does not get that
// far.
eng::Routine CoroutineUtil::CoroutineRunner::RunAndNotifyAfterwards(eng::Routine routine) {
    co_yield std::move(routine);
    OnCoroutineFinished.invoke();
}

eng::Script& CoroutineUtil::SharedRunner() {
    if (Shared* s = _shared.get()) return *s;
    eng::World& world = eng::World::current();
    eng::Node& n = world.create("CoroutineRunner");
    world.keepAcrossScenes(n);
    n.setHideFlags(eng::HideFlags::HideAndDontSave);
    Shared& s = n.add<Shared>();
    _shared = eng::Ref<Shared>(s);
    return s;
}

eng::RoutineId CoroutineUtil::StartCoroutine(eng::Routine routine) {
    if (!eng::Application::isPlaying())
        throw std::logic_error("CoroutineUtil.StartCoroutine must be in play mode (or objects will leak)");
    return SharedRunner().startRoutine(std::move(routine));
}

void CoroutineUtil::StopCoroutine(eng::RoutineId handle) {
    if (handle == 0) return;
    if (Shared* s = _shared.get()) s->stopRoutine(handle);
}

Guid CoroutineUtil::StartCoroutineOnObject(eng::Routine routine) {
    if (!eng::Application::isPlaying())
        throw std::logic_error(
            "CoroutineUtil.StartCoroutineOnObject must be in play mode (or objects will leak)");
    Guid id = Guid::NewGuid();
    eng::Node* carrier = _carrier.get();
    if (!carrier) {
        eng::World& world = eng::World::current();
        carrier = &world.create("CoroutineRunnerObject");
        world.keepAcrossScenes(*carrier);
        _carrier = eng::Ref<eng::Node>(carrier);
    }
    CoroutineRunner& runner = carrier->add<CoroutineRunner>();
    // Subscribed and registered before the routine starts, so even one that ended at once would
    // find its entry to remove.
    runner.OnCoroutineFinished.subscribe([id] { StopCoroutineOnObject(id); });
    _runners[id] = eng::Ref<CoroutineRunner>(runner);
    runner.StartCoroutine(std::move(routine));
    return id;
}

void CoroutineUtil::StopCoroutineOnObject(const Guid& id) {
    if (id.IsEmpty()) return;
    auto it = _runners.find(id);
    if (it == _runners.end()) return;
    // Copied out first, because the erase below ends the life of it->second.
    eng::Ref<CoroutineRunner> runner = it->second;
    // Erased before the runner is destroyed, so a repeated stop with the same id returns at the
    // lookup.
    _runners.erase(it);
    // Destroying the component stops its routines; deferred, so a runner may end itself from inside.
    if (CoroutineRunner* r = runner.get()) {
        r->stopAllRoutines();
        r->world().destroy(*r);
    }
}

eng::Routine CoroutineUtil::WaitForAllCoroutine(std::vector<eng::Yield> waits) {
    for (eng::Yield& w : waits) co_yield std::move(w);
}

eng::RoutineId CoroutineUtil::WaitForAll(std::vector<eng::Yield> waits, eng::Script* host) {
    eng::Script& h = host ? *host : SharedRunner();
    return h.startRoutine(WaitForAllCoroutine(std::move(waits)));
}

}  // namespace Tovrik::Common
