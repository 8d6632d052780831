#pragma once
// A teleport board's own run effect: when the runner teleports, the bat effect plays a lane-change clip
// on the lane where the teleport began, hides the runner's avatar, and shows it again (with a puff at
// its height) a moment after the clip ends; the colour effect also steps the board to another colour
// column of its texture.
//
// Ownership: components of the board's effect template; the runner is a weak link. The return
// routine runs on the shared routine runner, so deactivating the effect does not leave the runner
// hidden.
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "run/character/CharacterBase.h"

using NORVAK::Velmor::Characters::CharacterBase;

class ATeleboardEffect : public eng::Script {
  public:
    virtual void StartTeleBoardEffect(CharacterBase& _characterbase) = 0;
    virtual void ResetTeleboardEffect() = 0;
};

class BatTeleboardEffect : public ATeleboardEffect {
  public:
    BatTeleboardEffect() = default;
    BatTeleboardEffect(const BatTeleboardEffect& o);
    ~BatTeleboardEffect() override;
    void remapReferences(const eng::CloneMap& m) override;

    eng::Ref<eng::ClipPlayer> _animation;
    std::string _leftAnimationName, _rightAnimationName;
    eng::Ref<eng::Node> _endPoof;
    eng::Vec3 _offset = eng::Vec3::zero();
    float _reappearDelay = 0.2f;
    bool _overrideEnd = false;
    eng::Vec3 pos = eng::Vec3::zero();
    bool _correctEndYPos = false;

    void StartTeleBoardEffect(CharacterBase& character) override;
    void ResetTeleboardEffect() override { _overrideEnd = true; }
    void update() override;
    void lateUpdate() override;

    static void registerTypes();

  protected:
    eng::Ref<CharacterBase> _character;

  private:
    eng::Routine ResetCharacterTeleportFX();
    eng::RoutineId _returnRoutine = 0;
};

class ColorTeleboardEffect : public BatTeleboardEffect {
  public:
    int colorNumber = 2;
    void StartTeleBoardEffect(CharacterBase& character) override;
    // The column after a draw: a draw equal to the column shown moves on by one column.
    static float NextColumn(float shown, int drawn, int colorNumber);
};
