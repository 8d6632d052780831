/*
 * Each draw logs an error first, then comes from the object's own generator.
 */
#include "framework/random/UnsyncedMTRandomGen.h"

#include "engine/core/Log.h"

namespace NORVAK::Common::Utilities {

uint32_t UnsyncedMTRandomGen::NextUint() {
    eng::Log::error("Retrieving Random value from unsynced random generator. Client game state diverged");
    // Callers still get a number, without any failure signal.
    return _gen.NextUint();
}

}  // namespace NORVAK::Common::Utilities
