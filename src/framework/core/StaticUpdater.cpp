/*
 * Forwards the engine's update and late-update steps to two static events through one carrier
 * object. The events live apart from the carrier, so handlers stay subscribed when it is replaced.
 */
#include "framework/core/StaticUpdater.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/scene/GameObjectExtensions.h"
#include "framework/text/MiscExtensions.h"

namespace Tovrik::Common::Utility {

eng::Event<float>& StaticUpdater::updateEvent() {
    static eng::Event<float> e;
    return e;
}
eng::Event<float>& StaticUpdater::lateUpdateEvent() {
    static eng::Event<float> e;
    return e;
}

StaticUpdater& StaticUpdater::instance() {
    if (StaticUpdater* s = _instance.get()) return *s;
    eng::World& world = eng::World::current();
    eng::Node& n = world.create("StaticUpdater");
    StaticUpdater& s = Extensions::GameObjectExtensions::GetOrAdd<StaticUpdater>(n);
    // Stored again here because awake() keeps an earlier live instance and may not have run yet.
    _instance = eng::Ref<StaticUpdater>(s);
    world.keepAcrossScenes(n);
    return s;
}

void StaticUpdater::awake() {
    if (!_instance.get()) _instance = eng::Ref<StaticUpdater>(this);
}

eng::Event<float>& StaticUpdater::onUpdate() {
    // Called for its side effect: without a carrier in the world nothing would raise the event.
    instance();
    return updateEvent();
}
eng::Event<float>& StaticUpdater::onLateUpdate() {
    instance();
    return lateUpdateEvent();
}

void StaticUpdater::update() {
    if (_instance.get() != this) return;  // a stray second carrier must not double the ticks
    // Unscaled time keeps subscribers' intervals independent of the game's time scale.
    Extensions::MiscExtensions::SafeInvoke(&updateEvent(), eng::Time::unscaledDelta());
}
void StaticUpdater::lateUpdate() {
    if (_instance.get() != this) return;
    Extensions::MiscExtensions::SafeInvoke(&lateUpdateEvent(), eng::Time::unscaledDelta());
}

}  // namespace Tovrik::Common::Utility
