#pragma once
// Double coins: while it runs every collected coin counts double.
#include "engine/core/Ref.h"
#include "run/character/modifiers/CharacterModifier.h"
#include "run/environment/audio/AudioClipInfo.h"

class DoubleCoins : public CharacterModifier {
  public:
    static DoubleCoins* Instance();
    void awake() override;
    void onDestroy() override;

    eng::Routine Begin() override;
    void Reset() override;
    void ExpireSoon() override;
    const char* TypeName() const override { return "DoubleCoins"; }

    void StartDoubleCoins();
    void StopDoubleCoins();

    AudioClipInfo powerDownSound;
    // On exactly while the routine runs; the coin pickups double a coin's value for it.
    static inline bool HasDoubleCoinsModifier = false;
    // The HUD counts its coin-label blinks here; 0 at each start and end.
    static inline int numberOfAnimationBlinks = 0;

  private:
    static inline eng::Ref<DoubleCoins> instance;
};
