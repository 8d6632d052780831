#pragma once
// Base of the movement states, scene components among the run controller's children. Only Begin
// carries behaviour: it makes a new routine, which the run controller's slot advances once per logic
// step (by hand: what it yields is not a wait). Each state owns the camera record the following
// camera adopts when the state becomes current.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "run/character/SwipeDir.h"
#include "run/control/CameraData.h"
#include "run/control/PvpBehaviour.h"

class Game;
namespace eng {
class CapsuleMover;
}
namespace NORVAK::Velmor::Cameras {
class CharacterCamera;
}
namespace NORVAK::Velmor::Characters {
class Character;
class CharacterRendering;
}  // namespace NORVAK::Velmor::Characters

namespace NORVAK::Velmor::Characters::States {

// A frame-driver object: it is pumped with the run objects, though no state overrides a logic step.
class CharacterState : public PvpBehaviour {
  public:
    // Forward distances over which one lane change is spread on foot and on a teleport board.
    static constexpr float CharacterChangeTrackLength = 30.0f;
    static constexpr float CharacterChangeTrackLengthTelebord = 20.0f;

    ~CharacterState() override = default;
    // Keeps the run controller, its runner and the runner's camera, model and movement capsule.
    void awake() override;
    virtual eng::Routine Begin() = 0;
    virtual void HandleSwipe(SwipeDir swipeDir) { (void)swipeDir; }
    virtual void HandleDoubleTap() {}
    virtual void HandleCriticalHit() {}
    virtual float LaneChangeJumpHeight() const { return 0.0f; }
    virtual bool WillPauseActiveModifiers() const { return false; }
    virtual const char* Name() const = 0;
    bool HasEnded() const { return false; }

    // The camera's record while this state is current; its offsets are set in the scene.
    Cameras::CameraData _cameraData;

    Cameras::CameraData& CameraData() { return _cameraData; }
    const Cameras::CameraData& CameraData() const { return _cameraData; }

    // The lane-change timing: L / v, with v raised to 20 in real-time races.
    static float LaneChangeDuration(float length, float speed, bool realTimeRace);
    // The swipe as the runner takes it: mirrored (left and right, up and down change places) while a
    // devil holds the runner, whoever swiped (the player or the autopilot).
    static SwipeDir RaceSwipe(SwipeDir swipeDir);

  protected:
    // The links kept at wake-up; a runner made after the state woke is looked up (and kept) at first use.
    eng::Ref<Game> _game;
    eng::Ref<Characters::Character> _character;
    eng::Ref<Cameras::CharacterCamera> _characterCamera;
    eng::Ref<Characters::CharacterRendering> _characterRendering;
    eng::Ref<eng::CapsuleMover> _characterController;
    void CacheLinks();
    Characters::Character* RunCharacter();
    Game* RunGame();

    // Applies gravity, then moves the runner forward one step.
    void MoveCharacterByGravity();
    void ProcessInput_ChangeTrack(int trackDelta);
    void ProcessInput_Roll();
};

}  // namespace NORVAK::Velmor::Characters::States

using NORVAK::Velmor::Characters::States::CharacterState;
