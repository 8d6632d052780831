/*
 * Sets the engine's quality level by type, by name or by index. A type is mapped to a level name,
 * the name to its position in the engine's list, and that index goes to the engine. Of the three
 * setters, SetQualityType alone raises the change event.
 */
#include "run/control/QualitySettingsManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Quality.h"
#include "framework/scene/HierarchyUtility.h"

namespace NORVAK::Velmor::Managers {

void QualitySettingsManager::Initialize() {
    using NORVAK::Common::Utilities::HierarchyPathType;
    using NORVAK::Common::Utilities::HierarchyUtility;
    HierarchyUtility::ReparentByHierarchyPathType(node(), HierarchyPathType::DynamicManagers, false);
}

const char* QualitySettingsManager::LevelName(QualityType type) {
    return type == QualityType::DemoVideoMode ? "Demo Video Mode" : "Good";
}

void QualitySettingsManager::SetQualityType(QualityType type) {
    SetQualityLevel(LevelName(type));
    OnQualityTypeChanged.invoke(QualityTypeChangedEventArgs{type});
}

// An unknown name is logged and the current level stays.
void QualitySettingsManager::SetQualityLevel(const std::string& name) {
    const int index = GetQualityLevelIntFromName(name);
    if (index == -1) {
        eng::Log::error("No qualityLevelInt available for qualityLevelName: " + name);
        return;
    }
    eng::Quality::setLevel(index, true);
}

void QualitySettingsManager::SetQualityLevel(int index) {
    eng::Quality::setLevel(index, true);
}

// The match is exact and the first hit wins: with the names Low and Good, "Good" gives 1 and
// "good" gives -1.
int QualitySettingsManager::GetQualityLevelIntFromName(const std::string& name) {
    const auto& names = eng::Quality::names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace NORVAK::Velmor::Managers
