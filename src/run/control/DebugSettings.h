#pragma once
// Development switches, usable only in the editor or in debug builds.
#include <stdexcept>

namespace NORVAK::Velmor::Utilities {

enum class DevicePerformanceLevel { Low = 0, Medium = 1, High = 2 };

class DebugSettings {
  public:
    static DebugSettings& Instance();
    // True in the editor or in a debug build; tests may switch it.
    static bool IsAllowed();
    static void SetAllowedForTests(int allowed);  // -1 build default, 0 no, 1 yes

    // Engine wake hook: in demo video mode the runner becomes invincible.
    void Awake();

    static bool UnlockedSceneCamera();
    static bool CharacterInvincible();
    static void SetCharacterInvincible(bool v);
    static bool DontUseBaseBundleInEditor();
    static void SetDontUseBaseBundleInEditor(bool v);
    static bool DontUseIdles();
    static void SetDontUseIdles(bool v);
    static bool OverrideEditorDevicePerformanceLevel();
    static DevicePerformanceLevel EditorDevicePerformanceLevel();

    bool _unlockedSceneCamera = true;
    bool _characterInvincible = false;
    bool _dontUseAssetBundlesInEditor = true;
    bool _dontUseIdles = false;
    bool _overrideEditorDevicePerformanceLevel = false;
    DevicePerformanceLevel _editorDevicePerformanceLevel = DevicePerformanceLevel::Low;

  private:
    static DebugSettings& checked();
};

}  // namespace NORVAK::Velmor::Utilities
