/*
 * Holds development switches behind one permission check. The static accessors pass through
 * checked(), which tests IsAllowed() and then reaches the singleton's fields; waking sets
 * invincibility straight on the object. A test override outranks the build's own answer.
 */
#include "run/control/DebugSettings.h"

#include "framework/scene/HierarchyUtility.h"
#include "run/control/DemoVideoModeManager.h"

namespace NORVAK::Velmor::Utilities {

namespace {
int allowedOverride = -1;
}

bool DebugSettings::IsAllowed() {
    // Any override other than -1 and 1 counts as a refusal: 0 gives false, and so would 2.
    if (allowedOverride != -1) return allowedOverride == 1;
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void DebugSettings::SetAllowedForTests(int allowed) {
    allowedOverride = allowed;
}

void DebugSettings::awake() {
    SingletonMonobehavior::awake();
    Awake();
}

void DebugSettings::Initialize() {
    using NORVAK::Common::Utilities::HierarchyPathType;
    using NORVAK::Common::Utilities::HierarchyUtility;
    HierarchyUtility::ReparentByHierarchyPathType(node(), HierarchyPathType::Manual, false);
}

void DebugSettings::Awake() {
    // Writes the field directly: SetCharacterInvincible would go through Instance() while this
    // object is still waking.
    if (DemoVideoModeManager::IsEnabled() && IsAllowed()) _characterInvincible = true;
}

DebugSettings& DebugSettings::checked() {
    // The permission test comes before Instance(), so a refused call throws without finding or
    // making the singleton.
    if (!IsAllowed()) throw std::logic_error("Use of DebugSetting not allowed");
    return Instance();
}

bool DebugSettings::UnlockedSceneCamera() {
    return checked()._unlockedSceneCamera;
}
bool DebugSettings::CharacterInvincible() {
    return checked()._characterInvincible;
}
void DebugSettings::SetCharacterInvincible(bool v) {
    checked()._characterInvincible = v;
}
bool DebugSettings::DontUseBaseBundleInEditor() {
    return checked()._dontUseAssetBundlesInEditor;
}
void DebugSettings::SetDontUseBaseBundleInEditor(bool v) {
    checked()._dontUseAssetBundlesInEditor = v;
}
bool DebugSettings::DontUseIdles() {
    return checked()._dontUseIdles;
}
void DebugSettings::SetDontUseIdles(bool v) {
    checked()._dontUseIdles = v;
}
bool DebugSettings::OverrideEditorDevicePerformanceLevel() {
    return checked()._overrideEditorDevicePerformanceLevel;
}
DevicePerformanceLevel DebugSettings::EditorDevicePerformanceLevel() {
    return checked()._editorDevicePerformanceLevel;
}

}  // namespace NORVAK::Velmor::Utilities
