/*
 * Puts the process on the Android platform with a simulated activity that answers the two video
 * calls, or back on the desktop; the returned simulator is the one scripted here, so a test can go
 * on working with it.
 */
#include "testkit/VideoAds.h"

#include <variant>

#include "engine/platform/Application.h"
#include "online/platform/Corvala.h"
#include "testkit/SimulatedActivity.h"

namespace testkit {

native::Simulator& OfferVideos(std::set<std::string> placements) {
    eng::Application::setPlatform(eng::PlatformKind::Android);
    native::Simulator& sdk = AttachSimulatedActivity();
    sdk.on("HasVideo", [placements = std::move(placements)](const native::Call& call) -> native::Value {
        // A call with no arguments, or whose first argument is not a string, leaves the slot null
        // and is answered false.
        const std::string* slot = call.args.empty() ? nullptr : std::get_if<std::string>(&call.args.front());
        return slot != nullptr && placements.count(*slot) != 0;
    });
    sdk.returns("ShowVideo", native::Null{});
    return sdk;
}

void NoVideos() {
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
}

}  // namespace testkit
