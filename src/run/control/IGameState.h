#pragma once
// A state of the game that a driver enters when it is ready, updates until it is completed, and
// leaves.

namespace NORVAK::Velmor {

class IGameState {
  public:
    virtual ~IGameState() = default;
    virtual bool IsReadyToEnter() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual void UpdateState() = 0;
    virtual void Initialize() = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

}  // namespace NORVAK::Velmor
