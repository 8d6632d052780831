/*
 * Sets up the simulated Android side: SimulatedPhone clears old scripts and switches the platform,
 * then the attach functions plant an activity object in the player class's static field and have
 * the facade take it.
 */
#include "testkit/SimulatedActivity.h"

#include "engine/native/Object.h"
#include "engine/platform/Application.h"
#include "online/platform/Corvala.h"

namespace testkit {

native::Simulator& AttachSimulatedActivity() {
    native::Simulator& activity = native::Simulator::forClass(Corvala::SDK_CLASS);
    const native::Object object = native::Object::construct(Corvala::SDK_CLASS);
    native::Simulator::forClass(Corvala::PLAYER_CLASS)
        .staticField(Corvala::CURRENT_ACTIVITY_FIELD, object.ref());
    // Must follow the field's setting, as the facade takes the activity from there.
    Corvala::TakeCurrentActivity();
    return activity;
}

native::Simulator& AttachSimulatedSharing() {
    native::Simulator& sim = AttachSimulatedActivity();
    sim.returns("isInstall", true);
    for (const char* method : {"getShareUrl", "sendQQInvite", "sendWeixinInvite"})
        sim.returns(method, native::Null{});
    return sim;
}

SimulatedPhone::SimulatedPhone() {
    native::Simulator::resetAll();
    eng::Application::setPlatform(eng::PlatformKind::Android);
    Corvala::ResetForTests();
}

SimulatedPhone::~SimulatedPhone() {
    // Goes to Desktop whatever the platform was before, so a nested phone also ends the outer
    // one's.
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    native::Simulator::resetAll();
    Corvala::ResetForTests();
}

}  // namespace testkit
