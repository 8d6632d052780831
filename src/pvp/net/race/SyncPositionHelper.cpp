/*
 * start checks both links once, and lateUpdate does the copying, looking them up again each frame
 * because a weak reference turns null once its node is destroyed.
 */
#include "pvp/net/race/SyncPositionHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

void SyncPositionHelper::start() {
    if (fromObject.get() == nullptr || toObject.get() == nullptr) {
        eng::Log::error("SyncPositionHelper: Both from and to must be set. Disabling self");
        setEnabled(false);
    }
}

void SyncPositionHelper::lateUpdate() {
    eng::Node* from = fromObject.get();
    eng::Node* to = toObject.get();
    if (from == nullptr || to == nullptr) return;  // one was destroyed since
    const eng::Vec3 target = to->xform().position();
    to->xform().setPosition({from->xform().position().x, target.y, target.z});
}
