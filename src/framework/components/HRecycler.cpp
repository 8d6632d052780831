#include "framework/components/HRecycler.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/pools/PoolManager.h"

void HRecycler::onEnable() {
    _time = 0;
    for (const auto& p : _particles)
        if (p) p->play(true);
}

void HRecycler::onDisable() {
    for (const auto& p : _particles)
        if (p) p->stop(true);
}

void HRecycler::update() {
    _time += eng::Time::delta();
    if (!(_duration > 0 && _time > _duration)) return;
    if (_isPoolObject) {
        // An object no pool spawned raises the pools' usage error to the engine, which logs it; the
        // object stays as it is, and the count starts over so the error comes once per duration.
        _time = 0;
        NORVAK::Components::Utilities::PoolManager::Despawn(node());
    } else if (_isEnablerObject) {
        node().activate(false);
    } else {
        world().destroy(node());
    }
}
