#pragma once
// A behaviour attached to a node. The world calls the hooks in this order: awake (once, when the
// node is first active in its tree), onEnable, start (once, in the frame's start phase before its
// first update), then update / lateUpdate / fixedUpdate while active and enabled, onDisable when
// the script or its node stops being active, onDestroy once at the end.
//
// Ownership: a node owns its scripts; a script must not outlive its node. Keep Ref<T> across frames.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class Node;
class World;

// Source-to-copy table of one live clone (World::clone of a node): every node and script of the
// copied tree maps to its copy.
class CloneMap {
  public:
    virtual ~CloneMap() = default;
    // The copy of an object inside the cloned tree; nullptr for objects outside it.
    virtual Object* find(const Object* source) const = 0;
    // A pointer into the source tree becomes the pointer to its copy; others stay as they are.
    template <typename T>
    T* map(T* p) const {
        if (!p) return p;
        if (Object* o = find(p)) return dynamic_cast<T*>(o);
        return p;
    }
};

// Identifies one routine started on a script; 0 is none.
using RoutineId = std::uint64_t;

class Script : public Object {
  public:
    Script() = default;
    ~Script() override;
    Script& operator=(const Script&) = delete;

    Node& node() const { return *node_; }
    // False for a script that was never attached (a data object, or a value kept inside other code).
    bool hasNode() const { return node_ != nullptr; }
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    // Disabling calls onDisable and stops the per-frame hooks; running routines go on (they stop
    // only when the node becomes inactive or the script is destroyed).
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Hooks. The defaults do nothing; the world only lists the per-frame ones a type overrides.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}
    virtual void onTriggerEnter(Script& /*other*/) {}
    virtual void onTriggerExit(Script& /*other*/) {}
    // The world pose, parent or layer of the node or of a parent changed; only on nodes that watch
    // their pose (Node::watchPose). Must not change the tree.
    virtual void onPoseChanged() {}
    // Only the local rotation of this script's own node changed (finite before and after): the node's
    // world position and scale are as they were. Changes of parents always come as onPoseChanged.
    // What does not depend on the node's own rotation may ignore it; by default it is a change.
    virtual void onPoseTurned() { onPoseChanged(); }
    // Called once per requestWillDraw, just before the next draw list of the world is built, whether
    // or not the script is still active then: a change put off until drawing must land before anything
    // is drawn, also for a node shown again later. Must not change the tree; may ask again.
    virtual void onWillDraw() {}

    // Asks for one onWillDraw before the world is next drawn (DrawList::build, DrawList::buildFor);
    // asking again before then changes nothing. For work that only drawing reads (a model's spin): a
    // world that is never drawn (headless) never does it. Off a node, onWillDraw runs now.
    void requestWillDraw();

    // Starts a routine hosted by this script: its first step runs now, inside this call. Answers 0
    // (and logs a warning) when the node is inactive, or when the routine ended in its first step.
    // The name (for stopRoutines) is copied into room the world keeps with its routines.
    RoutineId startRoutine(Routine r, std::string_view name = {});
    void stopRoutine(RoutineId id);
    void stopRoutines(std::string_view name);
    void stopAllRoutines();
    // Whether a routine of this script is still running.
    bool isRunning(RoutineId id) const;

    // Delayed calls of this script's own operations by name (Scheduler.h), on scaled time.
    // invoke answers false, logged, when the type lists no operation of that name.
    bool invoke(std::string method, float delay);
    bool invokeRepeating(std::string method, float delay, float repeatRate);
    // Cancels pending calls of that operation; all of this script's when method is empty.
    void cancelInvoke(std::string_view method = {});
    bool isInvoking(std::string_view method = {}) const;

    virtual const MessageTable* messageTable() const { return nullptr; }

    // Live clones copy fields as they are, so a pointer to an object inside the copied tree would
    // still point into the source; a script holding such pointers translates them here. Called on
    // every copied script once the whole tree is copied, before it wakes.
    virtual void remapReferences(const CloneMap& /*map*/) {}

  protected:
    // Copies make a fresh, unattached script with the same field values (live clones).
    Script(const Script& o) : Object(o), enabled_(o.enabled_) {}

    // Leaves this script out of the frame's update dispatch from now on; it stays enabled and its other
    // hooks run as before. For a script whose update has nothing to do in its set-up, which would
    // otherwise be called every frame for nothing. The other scripts keep their order.
    void skipUpdates();

    template <typename T>
    static MessageEntry M(std::string name, void (T::*fn)()) {
        return makeMessage<T>(std::move(name), fn);
    }
    template <typename T, typename A>
    static MessageEntry M(std::string name, void (T::*fn)(A)) {
        return makeMessage<T, A>(std::move(name), fn);
    }

  private:
    friend class Node;
    friend class World;
    friend class TypeRegistry;
    friend struct TemplateBuilder;

    enum Hook : std::uint8_t { kUpdate = 1, kLate = 2, kFixed = 4 };
    template <typename T>
    static constexpr std::uint8_t hooksOf() {
        // &T::update names Script::update exactly when no class between Script and T overrides it.
        std::uint8_t h = 0;
        if constexpr (!std::is_same_v<decltype(&T::update), void (Script::*)()>) h |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Script::*)()>) h |= kLate;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Script::*)()>) h |= kFixed;
        return h;
    }

    Node* node_ = nullptr;
    std::uint8_t hooks_ = kUpdate | kLate | kFixed;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledState_ = false;  // onEnable ran and onDisable has not yet
    int updateSlot_ = -1, lateSlot_ = -1, fixedSlot_ = -1;
    int willDrawSlot_ = -1;  // index in the world's draw requests; -1: none asked
    int routineCount_ = 0;
};

}  // namespace eng
