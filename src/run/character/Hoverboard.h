#pragma once
// The hoverboard power-up: a board that absorbs one crash. The modifier keeps the board's timer record
// and ends on a stop request or when its time runs out; the board's state, abilities and crash ending
// belong to the board's own component and are recorded here until it lands. The static members are the
// run-level switches other parts read.
#include "debug/StandInTrace.h"
#include "engine/core/Event.h"
#include "meta/catalogue/Rovurirediz.h"
#include "run/character/modifiers/CharacterModifier.h"
#include "run/environment/audio/AudioClipInfo.h"

class Hoverboard : public CharacterModifier {
  public:
    static Hoverboard* Instance();
    void awake() override;
    void onDestroy() override;

    eng::Routine Begin() override;
    bool ShouldPauseInJetpack() const override { return true; }
    const char* TypeName() const override { return "Hoverboard"; }

    // Puts the board back to its resting state (a new run, a revive, a bonus board).
    static void HardReset() { StandInTrace::Record("Hoverboard.HardReset"); }
    static void CheckCurrentHoverboardLoaded() {
        StandInTrace::Record("Hoverboard.CheckCurrentHoverboardLoaded");
    }
    // A glider board rides now (the long magnet stays on for it).
    static bool activeWithGliderBoard() { return activeWithGlider; }

    // Raised when a board with ability Speed or HighSpeed is set up (outside races) and when such a
    // board's abilities are reset; activeWithSpeedBoard follows them.
    eng::Event<> OnSpeedStart, OnSpeedEnd;
    static inline bool activeWithSpeedBoard = false;
    static inline bool activeWithJumperBoard = false;
    static inline bool activeWithGlider = false;
    static inline float particleWaitDelay = 0.0f;
    // The running board came from the mystery power-up, and the board that runs now.
    static inline bool IsARewardFromMysteryPowerup = false;
    static inline Rovurirediz::BoardType activeBoard = Rovurirediz::BoardType::normal;
    static Rovurirediz::BoardType GetCurrentActiveHoverboard() { return activeBoard; }

    AudioClipInfo powerDownSound;

  private:
    static inline Hoverboard* instance = nullptr;
};
