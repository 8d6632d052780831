/*
 * Keeps the switch as an integer preference, where an unset key reads as off, and moves the
 * quality type along with it.
 */
#include "run/control/DemoVideoModeManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "run/control/QualitySettingsManager.h"

bool DemoVideoModeManager::IsEnabled() {
    return eng::Prefs::getInt(KEY, 0) == 1;
}

void DemoVideoModeManager::SetIsEnabled(bool enabled) {
    if (eng::Application::isPlaying()) {
        eng::Log::error("Demo Video Mode can be toggled in edit-mode only.");
        return;
    }
    eng::Prefs::setInt(KEY, enabled ? 1 : 0);
    using NORVAK::Velmor::Managers::QualitySettingsManager;
    using NORVAK::Velmor::Managers::QualityType;
    // Runs even when the stored value is unchanged, which lets RefreshIsEnabled bring the quality
    // type back in line.
    QualitySettingsManager::Instance().SetQualityType(enabled ? QualityType::DemoVideoMode
                                                              : QualityType::Default);
}
