#pragma once
// Switches the engine's quality level between the normal level and the demo level. A scene singleton
// on the framework's singleton base, parked under the hierarchy's dynamic managers when it is made.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "framework/core/SingletonMonobehavior.h"

namespace NORVAK::Velmor::Managers {

enum class QualityType : int32_t { Default = 0, DemoVideoMode = 1 };

class QualitySettingsManager
    : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<QualitySettingsManager> {
  public:
    struct QualityTypeChangedEventArgs {
        QualityType qualityType;
    };

    QualitySettingsManager() = default;
    QualitySettingsManager(const QualitySettingsManager&) = delete;
    QualitySettingsManager& operator=(const QualitySettingsManager&) = delete;

    void SetQualityType(QualityType type);
    void SetQualityLevel(const std::string& name);
    void SetQualityLevel(int index);
    static int GetQualityLevelIntFromName(const std::string& name);
    static bool HasQualityLevelIntFromName(const std::string& name) {
        return GetQualityLevelIntFromName(name) != -1;
    }
    static const char* LevelName(QualityType type);

    eng::Event<const QualityTypeChangedEventArgs&> OnQualityTypeChanged;

  protected:
    void Initialize() override;
};

}  // namespace NORVAK::Velmor::Managers
