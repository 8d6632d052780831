#pragma once
// Development switches, usable only in the editor or in debug builds. A scene singleton on the
// framework's singleton base: the first use finds the scene's copy or makes one (kept across scenes),
// and its wake applies the demo video mode. The node owns it; the accessors below are static and
// reach the live copy.
#include <stdexcept>

#include "framework/core/SingletonMonobehavior.h"

namespace NORVAK::Velmor::Utilities {

enum class DevicePerformanceLevel { Low = 0, Medium = 1, High = 2 };

class DebugSettings : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<DebugSettings> {
  public:
    DebugSettings() = default;
    DebugSettings(const DebugSettings&) = delete;
    DebugSettings& operator=(const DebugSettings&) = delete;

    // True in the editor or in a debug build; tests may switch it.
    static bool IsAllowed();
    static void SetAllowedForTests(int allowed);  // -1 build default, 0 no, 1 yes

    // Engine wake hook: in demo video mode the runner becomes invincible.
    void awake() override;
    void Awake();

    // Each accessor throws std::logic_error "Use of DebugSetting not allowed" when !IsAllowed().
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

  protected:
    // Parks the object under the hierarchy's "_Root/Manual".
    void Initialize() override;

  private:
    static DebugSettings& checked();
};

}  // namespace NORVAK::Velmor::Utilities
