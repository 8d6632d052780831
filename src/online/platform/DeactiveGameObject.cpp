/*
 * Switches its own node off at start when Version_CM() or Version_CU() holds.
 */
#include "online/platform/DeactiveGameObject.h"

#include "engine/core/Node.h"
#include "online/platform/Corvala.h"

void DeactiveGameObject::start() {
    if (Corvala::Version_CM() || Corvala::Version_CU()) node().activate(false);
}
