#pragma once
// The one-crash shield: runs until a stop request. The death handling sends STOP when the shield takes
// a crash, which ends it with the protective burst; STOP_NO_ENDING ends it quietly. Its pause does
// nothing, so it keeps running through jetpack flight.
#include "engine/core/Ref.h"
#include "run/character/modifiers/CharacterModifier.h"
#include "run/environment/audio/AudioClipInfo.h"

class Shield : public CharacterModifier {
  public:
    static Shield* Instance();
    void awake() override;
    void onDestroy() override;

    eng::Routine Begin() override;
    void Pause() override {}
    void Resume() override {}
    void Reset() override {}
    void ExpireSoon() override {}
    const char* TypeName() const override { return "Shield"; }

    AudioClipInfo powerDownSound;
    float RemoveObstaclesDistance = 250.0f;

  private:
    static inline eng::Ref<Shield> instance;
};
