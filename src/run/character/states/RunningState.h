#pragma once
// The movement state of ordinary running and the state the runner returns to after every flight and
// pogo ride: each logic step it moves the runner at the level speed with gravity, ends height
// transitions, chains pending pogo jumps and counts the run's distance per lane and surface; its
// gesture handlers turn swipes into jumps, rolls and lane changes and a double tap into a hoverboard.
//
// A scene component (the node owns it); links to the runner and the run controller are non-owning.
#include <deque>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"
#include "run/character/states/CharacterState.h"
#include "run/control/SceneInstance.h"

namespace eng {
class Collider;
struct RaycastHit;
}  // namespace eng
namespace NORVAK::Velmor::Characters {
class CharacterBase;
class Character;
}  // namespace NORVAK::Velmor::Characters
class Game;

namespace NORVAK::Velmor::Characters::States {

class RunningState : public CharacterState {
  public:
    enum class RunPositions : int32_t { ground = 0, station = 1, train = 2, movingTrain = 3, air = 4 };
    static constexpr float CHARACTER_CHANGE_TRACK_LENGTH = 30.0f;

    RunningState();
    ~RunningState() override;
    static RunningState* Instance() { return FindSceneInstance(instance_); }
    // Takes the runner's stumbles (a camera shake) and landings (the surface) from its wake on.
    void awake() override {
        CharacterState::awake();
        if (instance_ == nullptr) instance_ = this;
        subscribeRunner();
    }
    void onDestroy() override {
        PvpBehaviour::onDestroy();
        if (instance_ == this) instance_ = nullptr;
    }

    eng::Routine Begin() override;
    // The run clips' pace events on the runner's animation: once for each animation (again is
    // harmless), at a race's start as well as at each running start.
    void AddRunClipEvents();
    void HandleSwipe(SwipeDir swipeDir) override;
    void HandleDoubleTap() override;
    void HandleCriticalHit() override;
    const char* Name() const override { return "RunningState"; }
    void Jump();

    // Whether a hoverboard may be bought with coins during the run.
    static bool inGameBoard();
    // The coins bought for a board during the run arrived: pays the board (300 coins) and rides it;
    // heard once per purchase started from the double tap.
    void BuyCoinFromInGameSuccess();
    void UpdateGroundTag(CharacterBase& character);
    void LandedOnTrain(eng::Collider& collider);
    void UpdateInAirRunPosition();
    void UpdateRunStateMeters();

    float cameraAimOffset = 20.0f;
    float cameraFOV = 60.0f;
    eng::Vec3 cameraOffset{0.0f, 33.0f, -33.0f};
    bool transitionFromHeight = false;
    bool transitionFromPogostick = false;
    RunPositions currentRunPosition = RunPositions::ground;
    std::deque<int> GrindedTrains;  // collider ids
    int GrindedTrainsBufferSize = 5;
    // Tuning the scene may set; nothing in the run reads it.
    float slowDownDuration = 0.625f;
    float slowDownRatio = 1.0f;
    float tunnelDelta = -20.0f;
    float cameraOffsetSmoothDuration = 0.5f;
    float smoothCameraXDuration = 0.05f;
    float ySmoothDuration = 0.1f;
    float characterChangeTrackLength = 30.0f;
    float ySmoothDurationPogostick = 0.1f;
    float transitionTimeMax = 1.0f;
    float speedupTransitionTime = 5.0f;
    float speedupTransitionTimeLow = 10.0f;
    float transitionTimeJetpack = 1.0f;
    eng::Curve transitionFromJetpackY;
    eng::Curve transitionFromJetpackZ;
    int doubleTaps = 0;  // double taps handled (the HUD's board button counts too)

    // Listens to the runner's stumbles and landings, once per runner: at a race's start (its loading)
    // or at the first run.
    void subscribeRunner();

  private:
    // The end of a real-time race for this runner: past the route's end, or the room's end-game time
    // passed. Hands the slot to the race's end phase and answers true; otherwise false.
    bool RealPVPEndCheck(Game& game, Character& c);

    static inline eng::Ref<RunningState> instance_;
    bool transitionWithRoll = false;
    bool subscribed_ = false;
    // The wait for a board's coins bought during the run; dropped with this state.
    eng::ScopedConnection buyCoinConnection_;
    std::vector<eng::RaycastHit> groundHits_;  // UpdateGroundTag's cast results, kept between steps
    eng::ScopedConnection stumble_, landing_;
};

}  // namespace NORVAK::Velmor::Characters::States

using NORVAK::Velmor::Characters::States::RunningState;
