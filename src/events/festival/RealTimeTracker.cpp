/*
 * Keeps one real-time clock on a node held across scenes: both static reads go through Spawn,
 * which returns the living tracker or builds a new one, and the frame update moves the stored time
 * on.
 */
#include "events/festival/RealTimeTracker.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/scene/HierarchyUtility.h"

using NORVAK::Common::Utilities::HierarchyPathType;
using NORVAK::Common::Utilities::HierarchyUtility;

RealTimeTracker* RealTimeTracker::Spawn() {
    if (RealTimeTracker* t = mInst.get()) return t;
    if (!eng::Engine::hasCurrent()) return nullptr;
    eng::World& world = eng::World::current();
    eng::Node& node = world.create("_RealTimeTracker");
    world.keepAcrossScenes(node);
    HierarchyUtility::ReparentByHierarchyPathType(node, HierarchyPathType::Dynamic, false);
    HierarchyUtility::SetAsLastSibling(node);
    RealTimeTracker& t = node.add<RealTimeTracker>();
    mInst = eng::Ref<RealTimeTracker>(t);
    // Seeded at creation, so the first update measures from this moment and not from zero.
    t.mRealTime = static_cast<float>(eng::Time::realtimeSinceStartup());
    // Parked with the other managers of the holder tree.
    HierarchyUtility::ReparentByHierarchyPathType(node, HierarchyPathType::DynamicManagers, false);
    return &t;
}

float RealTimeTracker::time() {
    RealTimeTracker* t = Spawn();
    return t ? t->mRealTime : 0.f;
}

float RealTimeTracker::deltaTime() {
    RealTimeTracker* t = Spawn();
    return t ? t->mRealDelta : 0.f;
}

void RealTimeTracker::update() {
    const float now = static_cast<float>(eng::Time::realtimeSinceStartup());
    // With 10.0 stored and the clock at 13.5 the interval is 1.0, yet 13.5 is stored next, so the
    // 2.5 seconds cut off are not paid out in later frames.
    mRealDelta = std::clamp(now - mRealTime, 0.f, 1.f);
    mRealTime = now;
}
