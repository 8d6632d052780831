#include "framework/components/HRecycler.h"

#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/analytics/SDebug.h"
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
        try {
            NORVAK::Components::Utilities::PoolManager::Despawn(node());
            return;
        } catch (const std::invalid_argument& e) {
            // Marked as pooled but spawned some other way: deactivate instead, or the failed
            // despawn would repeat (and log) every frame.
            SDebug::LogError(std::string("HRecycler: ") + e.what() + "; deactivating instead", &node());
            node().activate(false);
        }
    } else if (_isEnablerObject) {
        node().activate(false);
    } else {
        world().destroy(node());
    }
}
