#include "events/festival/RealTimeTracker.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

RealTimeTracker* RealTimeTracker::Spawn() {
    if (RealTimeTracker* t = mInst.get()) return t;
    if (!eng::Engine::hasCurrent()) return nullptr;
    eng::World& world = eng::World::current();
    eng::Node& node = world.create("_RealTimeTracker");
    world.keepAcrossScenes(node);
    RealTimeTracker& t = node.add<RealTimeTracker>();
    t.mRealTime = static_cast<float>(eng::Time::realtimeSinceStartup());
    mInst = eng::Ref<RealTimeTracker>(t);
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
    mRealDelta = std::clamp(now - mRealTime, 0.f, 1.f);
    mRealTime = now;
}
