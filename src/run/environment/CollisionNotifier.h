#pragma once
// Turns its object's trigger callbacks into events and keeps the colliders that entered and left
// since the owner last called ClearFrame (in order, duplicates kept).
//
// Ownership: a component next to a trigger collider; the lists hold weak handles.
#include <cstddef>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/physics/Colliders.h"

namespace NORVAK::Common {

class CollisionNotifier : public eng::Script {
  public:
    CollisionNotifier() = default;
    // Pooled copies start with no contacts and no listeners.
    CollisionNotifier(const CollisionNotifier& o) : eng::Script(o) {}

    eng::Collider* Collider() {
        Initialize();
        return _collider.get();
    }
    void Initialize();
    void ClearFrame() {
        CollisionsEnterThisFrame.clear();
        CollisionsExitThisFrame.clear();
    }
    // Room in both lists for that many contacts between two clears, taken ahead by an owner whose
    // trigger meets many at once (a magnet over a coin line), so its steps in play allocate nothing.
    void KeepRoom(std::size_t contacts) {
        CollisionsEnterThisFrame.reserve(contacts);
        CollisionsExitThisFrame.reserve(contacts);
    }
    eng::ScopedConnection TriggerEnter(std::function<void(eng::Collider&)> h) {
        return _triggerEnter.subscribeScoped(std::move(h));
    }
    eng::ScopedConnection TriggerExit(std::function<void(eng::Collider&)> h) {
        return _triggerExit.subscribeScoped(std::move(h));
    }

    std::vector<eng::Ref<eng::Collider>> CollisionsEnterThisFrame;
    std::vector<eng::Ref<eng::Collider>> CollisionsExitThisFrame;

    void awake() override { Initialize(); }
    void onTriggerEnter(eng::Script& other) override;
    void onTriggerExit(eng::Script& other) override;

  private:
    bool _initialized = false;
    eng::Ref<eng::Collider> _collider;
    eng::Event<eng::Collider&> _triggerEnter, _triggerExit;
};

}  // namespace NORVAK::Common
