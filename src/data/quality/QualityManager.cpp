/*
 * Picks one platform support at initialization and routes feature questions to it. The support is
 * initialized right after it is chosen, before IsSupported() can pass it a question. Pre-warming
 * is separate: it depends on the scene's list alone and says nothing about support.
 */
#include "data/quality/QualityManager.h"

#include <algorithm>

#include "data/quality/QualityPlatformSupportAndroid.h"
#include "data/quality/QualityPlatformSupportEditor.h"
#include "data/quality/QualityPlatformSupportIOS.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace NORVAK::Common::Visuals {

void QualityManager::Initialize() {
    SingletonMonobehavior::Initialize();
    switch (eng::Application::platform()) {
        case eng::PlatformKind::Desktop:
            _platformSupport = std::make_unique<QualityPlatformSupportEditor>();
            break;
        case eng::PlatformKind::IPhone:
            _platformSupport = std::make_unique<QualityPlatformSupportIOS>();
            break;
        case eng::PlatformKind::Android:
            _platformSupport = std::make_unique<QualityPlatformSupportAndroid>();
            break;
    }
    // A platform outside the cases leaves the pointer null. That is logged once here, and
    // afterwards IsSupported() is false for every feature except None.
    if (!_platformSupport) {
        eng::Log::error(std::string("Undefined platform quality settings for ") +
                        eng::ToString(eng::Application::platform()));
        return;
    }
    _platformSupport->Initialize();
}

bool QualityManager::IsSupported(QualityFeature feature) {
    // Tested before the platform support, so components left at their default feature count as
    // supported even when no support exists.
    if (feature == QualityFeature::None) return true;
    // Without a support for the platform, extras stay off: the cheap choice is the safe one.
    return _platformSupport && _platformSupport->IsSupported(feature);
}

// A feature missing from the list, or an empty list, gives false; duplicates in the list make no
// difference.
bool QualityManager::PrewarmParticleSystems(QualityFeature feature) const {
    return std::find(_prewarmParticleSystems.begin(), _prewarmParticleSystems.end(), feature) !=
           _prewarmParticleSystems.end();
}

}  // namespace NORVAK::Common::Visuals
