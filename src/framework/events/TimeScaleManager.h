#pragma once
// The engine's global time scale, and the default scales of the menus and of a run.
#include "framework/core/SingletonMonobehavior.h"

namespace NORVAK::Common::Managers {

class TimeScaleManager
    : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<TimeScaleManager> {
  public:
    float TimeScale() const;
    void TimeScale(float scale);
    float TimeScaleInMenuDefault() const { return timeScaleInMenuDefault; }
    void TimeScaleInMenuDefault(float v) { timeScaleInMenuDefault = v; }
    float TimeScaleInGameDefault() const { return timeScaleInGameDefault; }
    void TimeScaleInGameDefault(float v) { timeScaleInGameDefault = v; }

  protected:
    // Parks the object under "_Root/Dynamic/Managers", keeping its local placement.
    void Initialize() override;

  private:
    float timeScaleInMenuDefault = 1;
    float timeScaleInGameDefault = 1;
};

}  // namespace NORVAK::Common::Managers
