#pragma once
// The hoverboard power-up: a board that absorbs one crash. The modifier keeps the board's timer record
// and ends on a stop request or when its time runs out; the board's state, abilities and crash ending
// belong to the board's own component and are recorded here until it lands. The static members are the
// run-level switches other parts read.
#include <map>
#include <string>
#include <vector>

#include "debug/StandInTrace.h"
#include "engine/core/Event.h"
#include "meta/catalogue/Rovurirediz.h"
#include "run/character/modifiers/CharacterModifier.h"
#include "run/environment/audio/AudioClipInfo.h"

class Hoverboard : public CharacterModifier {
  public:
    enum class BoardAbility : int32_t {
        None = 0,
        Jumper = 1,
        Lowrider = 2,
        HighSpeed = 3,
        Speed = 4,
        DoubleJump = 5,
        Glider = 6,
        Teleport = 7,
        Vanity = 8,
    };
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

    enum class BoardAbility {
        None = 0,
        Jumper = 1,
        Lowrider = 2,
        HighSpeed = 3,
        Speed = 4,
        DoubleJump = 5,
        Glider = 6,
        Teleport = 7,
        Vanity = 8
    };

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
    // A board's custom sets: entry 0 the board itself, entry k + 1 custom set k.
    struct CustomSet {
        BoardAbility ability = BoardAbility::None;
        std::string ExtraFxPrefab;  // template path of the set's own teleport effect; empty: none
    };
    static inline std::map<Rovurirediz::BoardType, std::vector<CustomSet>> customSets;
    static std::vector<CustomSet> GetActiveCustomSets(Rovurirediz::BoardType board) {
        auto it = customSets.find(board);
        return it == customSets.end() ? std::vector<CustomSet>{} : it->second;
    }

    AudioClipInfo powerDownSound;

  private:
    static inline Hoverboard* instance = nullptr;
};
