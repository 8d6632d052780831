#include "run/routes/track/TrackObject.h"

#include <vector>

#include "engine/core/Node.h"

void TrackObject::awake() {
    Transform();
}

eng::Node& TrackObject::Transform() {
    if (!_initialized) {
        _transform = &node();
        _initialized = true;
    }
    return *_transform;
}

void TrackObject::Activate() {
    if (_active) return;
    OnActivate();
    if (_propagateActivationStateToChildren) SetChildrenActive(true);
    _active = true;
}

void TrackObject::Deactivate() {
    if (!_active) return;
    _active = false;
    OnDeactivate();
    if (_propagateActivationStateToChildren) SetChildrenActive(false);
}

void TrackObject::PropagateActivationStateToChildren(bool value) {
    if (_propagateActivationStateToChildren == value) return;
    _propagateActivationStateToChildren = value;
    if (value && _active) SetChildrenActive(true);
}

void TrackObject::Hack_PropagateActivationStateToChildrenImmediately() {
    _propagateActivationStateToChildren = true;
    if (_active) SetChildrenActive(true);
}

namespace {
// Search lists for the propagation, one per nesting level (a child's activation propagates in turn,
// inside its parent's loop), shared by every track object: a list of each object's own grew at its
// first propagation, which for pooled chunk content fell inside a frame. Main thread only.
constexpr int kSharedPropagationLevels = 16;
int gPropagationDepth = 0;
std::vector<TrackObject*>& PropagationList(int depth, std::vector<TrackObject*>& own) {
    static std::vector<TrackObject*> levels[kSharedPropagationLevels];
    return depth < kSharedPropagationLevels ? levels[depth] : own;
}
}  // namespace

void TrackObject::SetChildrenActive(bool active) {
    // Collected afresh each time: pooled content below may have changed since the last propagation.
    const int depth = gPropagationDepth;
    std::vector<TrackObject*>& found = PropagationList(depth, _childTrackObjects);
    found.clear();
    node().findAllInTree<TrackObject>(found, true);
    struct Deeper {
        Deeper() { ++gPropagationDepth; }
        ~Deeper() { --gPropagationDepth; }
    } deeper;
    // By index: a handler that propagates deeper uses the next level's list, never this one.
    for (std::size_t i = 0; i < found.size(); ++i) {
        TrackObject* t = found[i];
        if (t == this) continue;
        if (active)
            t->Activate();
        else
            t->Deactivate();
    }
}

void TrackObject::start() {
#ifndef NDEBUG
    if (_debugActivateOnStart) {
        _propagateActivationStateToChildren = true;
        if (node().isActiveInTree() && !_active) Activate();
    }
#endif
}

void TrackObjectInterface::awake() {
    trackObjects.clear();
    node().findAllInTree<TrackObject>(trackObjects, false);
}
