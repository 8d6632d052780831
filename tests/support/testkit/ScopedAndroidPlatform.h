#pragma once
// The game on an Android phone for one scope: on leaving it the platform is the desktop again and the
// simulated native classes are forgotten.
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"

namespace testkit {

struct ScopedAndroidPlatform {
    ScopedAndroidPlatform() { eng::Application::setPlatform(eng::PlatformKind::Android); }
    ~ScopedAndroidPlatform() {
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        native::Simulator::resetAll();
    }
    ScopedAndroidPlatform(const ScopedAndroidPlatform&) = delete;
    ScopedAndroidPlatform& operator=(const ScopedAndroidPlatform&) = delete;
};

}  // namespace testkit
