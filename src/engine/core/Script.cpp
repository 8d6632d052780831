/*
 * Passes a script's requests on to the World of its node, which keeps the update lists and the
 * routines; the script itself holds flags, slot indices and a routine count.
 */
#include "engine/core/Script.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace eng {

Script::~Script() = default;

World& Script::world() const {
    return node_->world();
}
const std::string& Script::name() const {
    static const std::string none;
    return node_ ? node_->name() : none;
}

void Script::requestWillDraw() {
    if (node_)
        node_->world().requestWillDraw(*this);
    else
        onWillDraw();
}

void Script::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Off a node only the flag changes.
    if (!node_ || isDestroyed()) return;
    if (on)
        world().enableScript(*this);
    else
        world().disableScript(*this);
}

void Script::skipUpdates() {
    hooks_ = static_cast<std::uint8_t>(hooks_ & ~kUpdate);
    if (updateSlot_ < 0 || !node_) return;
    // As World::unlistScript: the slot is emptied, not erased, so a dispatch in progress keeps its indices.
    World& w = world();
    w.updates_[static_cast<std::size_t>(updateSlot_)] = nullptr;
    updateSlot_ = -1;
    w.listsDirty_ = true;
}

bool Script::isActiveAndEnabled() const {
    // enabledState_ follows the onEnable and onDisable hooks, so a script with enabled_ set still
    // answers false until onEnable has run.
    return enabledState_ && !isDestroyed();
}

RoutineId Script::startRoutine(Routine r, std::string_view name) {
    return world().startRoutine(*this, std::move(r), name);
}
void Script::stopRoutine(RoutineId id) {
    // Id 0 must not get through: with no name given, the world takes it to mean all routines of
    // the script, as stopAllRoutines() does.
    if (id != 0 && routineCount_ > 0) world().stopRoutines(*this, nullptr, id);
}
void Script::stopRoutines(std::string_view name) {
    if (routineCount_ == 0) return;
    world().stopRoutines(*this, &name, 0);
}
void Script::stopAllRoutines() {
    if (routineCount_ > 0) world().stopRoutines(*this, nullptr, 0);
}
bool Script::isRunning(RoutineId id) const {
    return node_ && world().isRunning(*this, id);
}

}  // namespace eng
