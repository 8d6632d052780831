#include "run/routes/track/TrackObject.h"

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

void TrackObject::SetChildrenActive(bool active) {
    // Collected afresh each time: pooled content below may have changed since the last propagation.
    _childTrackObjects.clear();
    node().findAllInTree<TrackObject>(_childTrackObjects, true);
    for (TrackObject* t : _childTrackObjects) {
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
