/*
 * Passes Invincibility the power-up type and effect name it should run with, and keeps an instance
 * handle apart from other variants.
 */
#pragma once
// Invincibility.
#include "engine/core/Ref.h"
#include "run/character/modifiers/Invincibility.h"

class Unmatched : public Invincibility {
  public:
    Unmatched() : Invincibility(PowerupType::unmatched, "Unmathedffect") {}
    static Unmatched* Instance();
    void awake() override;
    void onDestroy() override;
    const char* TypeName() const override { return "Unmatched"; }

  private:
    static inline eng::Ref<Unmatched> instance;
};
