#pragma once
// Rewarded videos as the platform SDK offers them: the simulated phone's activity answers "HasVideo"
// true for the given placements and false for every other, and takes "ShowVideo". The video rule also
// asks for the first-run tutorial: tests that want a video offered complete it themselves.
#include <set>
#include <string>

#include "engine/native/Simulator.h"

namespace testkit {

// Switches the process to the simulated phone (when it is not on it) and scripts the two calls.
native::Simulator& OfferVideos(std::set<std::string> placements);
// Back to the desktop, where the SDK has no video for any placement.
void NoVideos();

}  // namespace testkit
