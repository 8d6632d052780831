#pragma once
// Base of the power-up modifiers: scene components whose effect runs as a routine that the run
// controller's modifier collection steps once per run tick. A modifier is never made or destroyed
// during play; adding it to the collection only gives the existing object a fresh routine.
//
// Ownership: the node owns the modifier; the modifier owns its current routine and shares its timer
// record with the run statistics (the statistics drop an expired record, the modifier still reads it).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "run/control/GameStats.h"

struct AudioClipInfo;

class CharacterModifier : public eng::Script {
  public:
    // The stop request the running routine reads at its next step.
    enum class StopSignal : int32_t {
        DONT_STOP = 0,       // keep running
        STOP = 1,            // end with the full ending (the shield's burst, the board's crash ending)
        STOP_NO_ENDING = 2,  // end without that ending
    };

    CharacterModifier() = default;
    ~CharacterModifier() override = default;
    CharacterModifier(const CharacterModifier&) = delete;
    CharacterModifier& operator=(const CharacterModifier&) = delete;

    StopSignal Stop() const { return stop; }
    void Stop(StopSignal value) { stop = value; }
    bool Paused() const { return _paused; }
    void Paused(bool value) { _paused = value; }
    // The timer record of the power-up; null before the first start.
    const std::shared_ptr<ActivePowerup>& Powerup() const { return _powerup; }
    void Powerup(std::shared_ptr<ActivePowerup> value) { _powerup = std::move(value); }
    // The routine the collection steps; set by the collection when the modifier is added.
    eng::Routine& Current() { return current; }
    void Current(eng::Routine routine) { current = std::move(routine); }

    // Called by the collection right before Begin.
    virtual void Prepare() {}
    // A fresh routine; the base one ends at its first step.
    virtual eng::Routine Begin();
    virtual void Pause();
    virtual void Resume();
    virtual void Reset();
    virtual void ExpireSoon() {}
    virtual bool ShouldPauseInJetpack() const { return false; }
    virtual bool ShouldPauseInAlternateRoutes() const { return false; }
    bool IsAllowedInAlternateRoutes() const { return !ShouldPauseInAlternateRoutes(); }

    // "<object name> (<type name>)", as the guarded add logs a modifier it does not know.
    std::string ToString() const;
    virtual const char* TypeName() const { return "CharacterModifier"; }

  protected:
    // Starts the power-up's timer record in the run statistics and keeps it.
    std::shared_ptr<ActivePowerup> StartRecord(PowerupType type);
    // Time left of a record; a missing record counts as run out.
    static float TimeLeft(const std::shared_ptr<ActivePowerup>& record) {
        return record ? record->timeLeft : 0.0f;
    }
    // The record's time left set to one second when it has one (the expire-soon shortening).
    static void ShortenToExpireSoon(const std::shared_ptr<ActivePowerup>& record);
    static void CountPickedUpPowerup();
    static void PlaySound(const AudioClipInfo& clip);
    // The localised name of the power-up shown in the big message label for 2 s of scaled time.
    static void ShowMessage(PowerupType type);
    // Shows or hides an effect object of the runner (a child of the runner's object, by name).
    static void ShowRunnerEffect(const char* name, bool on);
    // Shows the runner's child object of that name and plays its particle burst from the start.
    static void PlayRunnerBurst(const char* name);
    // The runner's crash burst, played by the board's crash and by the crashes the power-ups absorb.
    static constexpr const char* kCrashBurst = "HoverboardCrashParticleSystem";
    // Shows or hides a mesh of the runner's model ("SuperSneakers", "DoubleJumpers", "CoinMagnet").
    static void ShowModelMesh(const char* name, bool on);
    // The crash burst shared by the shield and the invincibility: crash particles, the obstacle logic
    // over `distance` x the runner's normalised speed ahead hidden, the runner revived on the spot and a
    // roll ended.
    static void AbsorbCrash(float distance);
    static void EndStumble();

    StopSignal stop = StopSignal::DONT_STOP;
    bool _paused = false;
    std::shared_ptr<ActivePowerup> _powerup;
    eng::Routine current;
};
