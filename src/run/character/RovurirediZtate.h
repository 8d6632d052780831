#pragma once
// The hoverboard side of one runner (the local runner, remote racers, race dummies): whether a board is
// on it and the ability flags of that board, which the movement code reads through the runner base's
// combined properties, and the board events the runner's rendering follows. Real-time races and the
// prop race put a board on and take it off directly (CreateHoverboard, DisHoverboard); ordinary runs
// go through the Hoverboard modifier.
//
// Ownership: a component on the runner's node (the node owns it; the runner base adds it when missing).
// It links to its runner, which owns it, and to the board object it made, a child of the runner's model
// that DisHoverboard destroys.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "run/character/Hoverboard.h"
#include "run/control/PvpBehaviour.h"

namespace eng {
class Node;
}
namespace NORVAK::Velmor::Characters {
class CharacterBase;
}

class RovurirediZtate : public PvpBehaviour {
  public:
    void Initialize(NORVAK::Velmor::Characters::CharacterBase& runner) { _character = &runner; }
    NORVAK::Velmor::Characters::CharacterBase* Character() const { return _character; }

    // A board is on the runner.
    bool isActive() const { return _isActive; }
    void isActive(bool v) { _isActive = v; }

    // Ability flags of the board on the runner.
    bool IsLowrider() const { return isLowrider; }
    void IsLowrider(bool v) { isLowrider = v; }
    bool IsJumper() const { return isJumper; }
    void IsJumper(bool v) { isJumper = v; }
    bool IsDoubleJump() const { return isDoubleJump; }
    void IsDoubleJump(bool v) { isDoubleJump = v; }
    bool IsHighSpeedBoard() const { return isHighSpeedBoard; }
    void IsHighSpeedBoard(bool v) { isHighSpeedBoard = v; }
    bool IsSpeedBoard() const { return isSpeedBoard; }
    void IsSpeedBoard(bool v) { isSpeedBoard = v; }
    bool IsGlider() const { return isGlider; }
    void IsGlider(bool v) { isGlider = v; }
    // No ability sets it: it stays false.
    bool IsVTol() const { return isVTol; }
    bool IsTeleporter() const { return isTeleporter; }
    void IsTeleporter(bool v) { isTeleporter = v; }
    bool IsVanity() const { return isVanity; }
    void IsVanity(bool v) { isVanity = v; }

    // Raised with the board object and the abilities applied to it, after the board is on.
    eng::Event<eng::Node*, const std::vector<Hoverboard::BoardAbility>&> OnSwitchToHoverboard;
    // The board was taken off.
    eng::Event<> OnEndHoverboard;
    // After the board is gone: go on with the in-air pose, or running on the ground.
    eng::Event<> OnJump, OnRun;

    void TriggerOnSwitchToHoverboard(eng::Node* board,
                                     const std::vector<Hoverboard::BoardAbility>& abilities) {
        if (!OnSwitchToHoverboard.empty()) OnSwitchToHoverboard.invoke(board, abilities);
    }
    void TriggerOnJump() {
        if (!OnJump.empty()) OnJump.invoke();
    }
    void TriggerOnRun() {
        if (!OnRun.empty()) OnRun.invoke();
    }
    void TriggerOnEndHoverboard() {
        if (!OnEndHoverboard.empty()) OnEndHoverboard.invoke();
    }

    // Puts a board on this runner without the modifier: nothing when the board has no template. With
    // `isCharater` the start sound plays; otherwise the board goes to the "Character" layer.
    void CreateHoverboard(Rovurirediz::BoardType boardType, bool isCharater);
    // Takes the board made by CreateHoverboard off again.
    void DisHoverboard();
    eng::Node* Board() const { return newBoard.get(); }

  private:
    bool isLowrider = false, isJumper = false, isDoubleJump = false, isHighSpeedBoard = false,
         isSpeedBoard = false, isGlider = false, isVTol = false, isTeleporter = false, isVanity = false;
    bool _isActive = false;
    NORVAK::Velmor::Characters::CharacterBase* _character = nullptr;
    eng::Ref<eng::Node> newBoard;
};
