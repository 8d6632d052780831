#pragma once
// The local runner, reduced to what the run controller needs until the runner subsystem lands: a lane,
// a game position, a grounded flag and the events the run statistics count. Lane changes, jumps and
// rolls are immediate here; the real runner moves them over time. A scene component (the node owns it).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"

class Character : public eng::Script {
  public:
    Character() = default;
    ~Character() override;
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // Set when the object wakes, else found in the scene on first use.
    static Character* Instance();
    void awake() override;
    void onDestroy() override;

    void Initialize() { initialized = true; }
    void InitForRun();
    void Reset();
    void SetLastCheckpointGamePositionZ(float z) { lastCheckpointZ = z; }

    // Runner actions, from the running state's gesture handling. direction: -1 left, +1 right.
    void ChangeLane(int direction);
    void Jump();
    void Roll();

    eng::Event<> OnChangeTrack;
    eng::Event<> OnJump;
    eng::Event<> OnRoll;
    eng::Event<std::string> OnStumble;  // collider name
    eng::Event<int> OnCriticalHit;      // hit kind

    bool initialized = false;
    int lane = 1;
    eng::Vec3 gamePosition;
    float CurrentSpeed = 0.0f;
    bool IsGrounded = true;
    bool IsJumpingHigher = false;
    float lastCheckpointZ = -1.0f;
    int runsInitialized = 0;

  private:
    static inline Character* instance_ = nullptr;
};
