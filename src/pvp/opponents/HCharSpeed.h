#pragma once
// A racer's forward speed in a real-time race. The model steps on the race clock's fixed logic frames:
// six states (idle, cruising, acceleration band, deceleration band, bump, energy sprint), up to three
// acceleration levels that expire after a configured time, and a one-frame bump loss. All numbers come
// from the racer's row of the "HCharSpeedProperty" table.
//
// HCharSpeed is the local runner's model (a component on the runner's node, which owns it); it also
// drives the runner's animation speed, board, camera clips and sounds, and tells the other racers of a
// bump. HCharSpeedDummy is a race dummy's: it copies what the racer's own phone streams, or, for a
// racer this phone drives, runs the same machine with a speed factor.
//
// Main thread only.
#include <climits>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/store/DataConfigReader.h"
#include "engine/core/Ref.h"
#include "run/control/PvpBehaviour.h"

namespace eng {
class AudioClip;
}
class Sound;

enum class HCharSpeedState : uint8_t { Idle = 0, Normal = 1, Acc = 2, Dec = 3, Bump = 4, Energy = 5 };

struct HCharSpeedProperty {
    std::string roleID;
    float normalSpeed = 0.0f;
    float acceleration = 0.0f;
    float weightParameter = 1.0f;
    float energyValue = 0.0f;
    float energySprintTime = 0.0f;  // ms
    float energySprintSpeed = 0.0f;
    float startingSpeed = 0.0f;
    float conventionalFriction = 0.0f;
    float accelerationBandFriction = 0.0f;
    float accelerationBandTime = 0.0f;  // ms
    float accelerationBandPercentage = 0.0f;
    float decelerationBandFriction = 0.0f;
    float decelerationBandPercentage = 0.0f;
    float energyReleaseValue = 0.0f;
    float energySprintAcceleration = 0.0f;
    float stumbleSpeedLossPercentage = 0.0f;
    float criticalHitSpeedLossPercentage = 0.0f;

    const std::string& GetID() const { return roleID; }

    // One logic frame of each regime from speed v over dt seconds.
    float FrameSpeed(float v, float dt) const;
    float AccBandFrameSpeed(float v, float dt, int level) const;
    float DecBandFrameSpeed(float v, float dt) const;
    float EnergyFrameSpeed(float v, float dt) const;
    static float BumpFrameSpeed(float v, float lossPercentage) {
        return v * (1.0f - lossPercentage / 100.0f);
    }
    float EnergyFinishFrameSpeed(int level) const;
    float AccBandCap(int level) const;
    // Milliseconds as whole logic frames, the remainder dropped.
    static int DurationFrames(float milliseconds);
};

template <>
struct CsvRecord<HCharSpeedProperty> {
    static constexpr std::string_view kTypeName = "HCharSpeedProperty";
    static void Describe(CsvFieldTable<HCharSpeedProperty>& t);
};

// The table, read once at first use. A character without a row takes the row "nick".
class HCharSpeedPropertyManager {
  public:
    static HCharSpeedPropertyManager& instance();
    const HCharSpeedProperty& GetCharSpeedProperty(const std::string& id) const;
    // Tests and a content reload: read the table again.
    void _Init();

  private:
    HCharSpeedPropertyManager() { _Init(); }
    CsvTable<HCharSpeedProperty> _properties;
    HCharSpeedProperty fallback_;
};

class HCharSpeedBase : public PvpBehaviour {
  public:
    static constexpr int MAX_ACC_LEVEL = 3;
    static constexpr int ENERGY_ACC_LEVEL = 3;
    static constexpr float SPEED_CONVERT_PARAM = 0.1f;

    void Init(const std::string& characterId);
    void Begin();
    void End();
    // Real-time races only; elsewhere nothing.
    void ChangeState(HCharSpeedState state, float bumpSpeedLossPercentage, int accLevel);
    void LogicUpdate(int fpsCount) override;

    virtual float speed() const { return _speed; }
    float speedNormal() const { return speed() * SPEED_CONVERT_PARAM; }
    HCharSpeedState state() const { return _state; }
    int accLevel() const { return _accLevel; }
    float bumpSpeedLossPercentage() const { return _bumpSpeedLossPercentage; }
    const HCharSpeedProperty& property() const { return _property; }
    bool isBegan() const { return _isBegan; }
    bool isAccAfterEnergy() const { return _isAccAfterEnergy; }
    int durationFrameEnd() const { return _durationFrameEnd; }

    // Whether the current run is a real-time race; a test may point it elsewhere.
    using RaceCheck = bool (*)();
    static inline RaceCheck isRealPvpRun = nullptr;
    // The race clock's current logic frame; a test may point it elsewhere.
    using FrameClock = int (*)();
    static inline FrameClock currentFrame = nullptr;

  protected:
    virtual void _ChangeState(HCharSpeedState state, float bumpSpeedLossPercentage, int accLevel);
    virtual void _CheckAccFX() {}
    virtual void _CheckEnergyFX() {}
    virtual void _CheckCameraFX() {}
    void _ResetAccLevelState() {
        _accLevel = 0;
        _durationFrameEnd = -1;
    }
    void _IncAccLevelState(int rise);
    void _FrameUpdate(int f);
    void BaseLogicUpdate(int fpsCount);
    static bool InRace();
    static int Now();

    HCharSpeedProperty _property;
    float _speed = 0.0f;
    HCharSpeedState _state = HCharSpeedState::Normal;
    int _accLevel = 0;
    bool _isAccAfterEnergy = false;
    int _durationFrameEnd = -1;
    int _frame = 0;
    bool _isBegan = false;
    float _bumpSpeedLossPercentage = 0.0f;
};

// The local runner's model.
// The speed effects' templates: the acceleration trail of each level (every racer's) and the sprint's
// wind (the local runner's). The race stocks them at its start (HPowerupManager::StockRaceObjects).
inline constexpr const char* kAccFXPrefabs[] = {"Prefabs/HPowerup/AccLevel1", "Prefabs/HPowerup/AccLevel2",
                                                "Prefabs/HPowerup/AccLevel3"};
inline constexpr const char* kEnergyWindPrefab = "Prefabs/HPowerup/EnergyWind";

class HCharSpeed : public HCharSpeedBase {
  public:
    // The sprint's wind (under the character camera) and the acceleration effect of each level (under
    // the runner), by template path; the sprint's and the top level's looped sounds, by sound path.
    std::string _energyWindPrefab = kEnergyWindPrefab;
    std::vector<std::string> _accFXPrefabs{std::begin(kAccFXPrefabs), std::end(kAccFXPrefabs)};
    std::string _energySFX = "Sounds/Race/EnergyLoop";
    std::string _accSFX = "Sounds/Race/AccLoop";

    void LogicUpdate(int fpsCount) override;
    void onDestroy() override;
    int fxAccLevel() const { return _fxAccLevel; }
    int fxCameraLevel() const { return _fxCameraLevel; }
    eng::Node* accFX() const { return _accFX.get(); }
    eng::Node* energyWindFX() const { return _energyWindFX.get(); }
    // The looped sound's player while it loops; null otherwise.
    const Sound* energySound() const { return LivePlayer(_energyLoop); }
    const Sound* accSound() const { return LivePlayer(_accLoop); }
    // Reads both looped sounds' clips ahead (the race's start does), so the first sprint or top level
    // reads no file inside a frame of play; a clip already read, or missing, is left as it is.
    void LoadLoops();
    bool loopsLoaded() const { return _energyLoop.clip && _accLoop.clip; }

    static constexpr const char* kCameraClips[] = {"camera_acc_energy",  "camera_acc_level3_to_energy",
                                                   "camera_acc_level_3", "camera_dec_energy_to_level3",
                                                   "camera_dec_level_3", "camera_dec_energy"};

  protected:
    void _ChangeState(HCharSpeedState state, float bumpSpeedLossPercentage, int accLevel) override;
    void _CheckAccFX() override;
    void _CheckEnergyFX() override;
    void _CheckCameraFX() override;

  private:
    eng::Ref<eng::Node> _energyWindFX, _accFX;
    int _fxAccLevel = 0;
    int _fxCameraLevel = 0;
    // A looped sound on a player of the sound pool. The pool may hand the player to another clip or
    // replace it, so it is looked for in the pool again, by its clip, before it is touched.
    struct LoopedSound {
        Sound* sound = nullptr;
        std::shared_ptr<const eng::AudioClip> clip;
    };
    static Sound* LivePlayer(const LoopedSound& loop);
    // Reads the loop's clip when it has none yet.
    static void LoadClip(LoopedSound& loop, const std::string& path);
    // Starts the loop once (a loop that still plays goes on); the clip is read at the first start
    // when the race's start did not read it.
    static void StartLoop(LoopedSound& loop, const std::string& path);
    // Paused, rewound and dropped: the player goes back to the pool.
    static void StopLoop(LoopedSound& loop);
    LoopedSound _energyLoop, _accLoop;
    float _lastFrameSpeed = 0.0f;
};

class Dummy;

// A race dummy's model.
class HCharSpeedDummy : public HCharSpeedBase {
  public:
    void Init(Dummy& dummy);
    void ChangeMode(bool isAIMode) { _isAIMode = isAIMode; }
    void SetSpeedFator(float f) { _speedFator = f; }
    float speedFactor() const { return _speedFator; }
    bool isAIMode() const { return _isAIMode; }
    // What the racer's own phone streams; ignored for a racer this phone drives.
    void UpdateState(HCharSpeedState state, int accLevel, float speed);
    float speed() const override { return _isAIMode ? _speed * _speedFator : _speed; }
    void LogicUpdate(int fpsCount) override;
    int fxAccLevel() const { return _fxAccLevel; }
    // The acceleration effect of each level, under the dummy's model.
    std::vector<std::string> _accFXPrefabs{std::begin(kAccFXPrefabs), std::end(kAccFXPrefabs)};
    eng::Node* accFX() const { return _accFX.get(); }
    // Gives the live effect back (the dummy's model goes).
    void ClearFX();

  protected:
    void _ChangeState(HCharSpeedState state, float bumpSpeedLossPercentage, int accLevel) override;
    void _CheckAccFX() override;
    void _CheckEnergyFX() override;

  private:
    eng::Ref<eng::Node> _accFX;
    Dummy* _dummy = nullptr;
    bool _isAIMode = false;
    float _speedFator = 1.0f;
    int _fxAccLevel = 0;
    float _lastFrameSpeed = 0.0f;
};
