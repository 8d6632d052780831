/*
 * Looks the pool up by name once, at the start step, and leaves naming, recording and parenting to
 * the pool.
 */
#include "framework/pools/PreRuntimePoolItem.h"

#include "engine/core/Node.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/SpawnPool.h"

namespace NORVAK::Components::Utilities {

void PreRuntimePoolItem::start() {
    SpawnPool* pool = nullptr;
    if (!PoolManager::Pools.TryGetValue(poolName, pool) || !pool) {
        CDebugLog::instance().CDELog("PreRuntimePoolItem on '" + node().name() + "': no spawn pool named '" +
                                     poolName + "' is registered");
        return;
    }
    // The last flag is inverted: the pool is told whether to reparent.
    pool->Add(node(), prefabName, despawnOnStart, !doNotReparent);
}

}  // namespace NORVAK::Components::Utilities
