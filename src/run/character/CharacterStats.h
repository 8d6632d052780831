#pragma once
// Sits on the runner and counts its jumps, rolls, lane changes, passed obstacles, crashes and stumbles
// into the run statistics.
#include <string>

#include "engine/core/Event.h"

namespace NORVAK::Velmor::Characters {
class Character;
}
using NORVAK::Velmor::Characters::Character;
class GameStats;

class CharacterStats {
  public:
    CharacterStats() = default;
    ~CharacterStats();
    CharacterStats(const CharacterStats&) = delete;
    CharacterStats& operator=(const CharacterStats&) = delete;

    // Engine start hook: takes the record and the runner; without a runner it does nothing more.
    void Start(Character* runner);
    // The mission target a stumble on this collider reports (stand-alone for the classification).
    static int StumbleTarget(const std::string& colliderName);
    // Whether Start has taken a runner.
    bool Started() const { return character != nullptr; }
    // The runner that holds this counter is going, and its events with it: nothing to let go of.
    void Release() { character = nullptr; }

  private:
    GameStats* stats = nullptr;
    Character* character = nullptr;
    eng::Connection lane_ = 0, jump_ = 0, roll_ = 0, stumble_ = 0, passed_ = 0, overTrain_ = 0, crash_ = 0;
};
