#pragma once
// Short particle effects in answer to the runner's events: leaves for a stumble through a bush,
// circling dizzy stars after a side or corner stumble, a puff when a roll ends a jump on the ground,
// and sparks when the runner lands on a train roof on a hoverboard. Every effect is taken from the
// object pools, parented to the controller, and returned by a routine when its time is up or its
// condition ends. DizzyStarsHeightControl keeps the stars above the runner's head.
//
// At most one stars instance is remembered, with its countdown; a countdown that ends forgets the
// stars only when they are the ones it counted, so a leaves countdown (or an older stars countdown)
// never makes the controller lose the stars now shown.
//
// Ownership: a component on the runner. Templates are weak links; the instances belong to their
// pools. Countdowns run on the shared routine host and look everything up again after each wait.
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "run/character/Character.h"

class Game;

namespace NORVAK::Velmor::Characters {

class CharacterFXController : public eng::Script {
  public:
    CharacterFXController() = default;
    CharacterFXController(const CharacterFXController& o);

    void awake() override;

    void Character_OnStumble(const std::string& stumbleAniType, CharacterBase::StumbleType stumbleType,
                             CharacterBase::StumbleHorizontalHit horizontalHit,
                             CharacterBase::StumbleVerticalHit verticalHit, const std::string& colliderName,
                             bool safeStumble);
    void Character_OnLanding(CharacterBase& characterBase);
    void Character_OnCriticalHit(Character::CriticalHitType type);

    eng::Node* DizzyStarsInstance() const { return _dizzyStarsInstance.get(); }
    bool HasStarsCountdown() const { return _dizzyStarsDespawn != 0; }

    // Templates and timings.
    eng::Ref<eng::Node> _dizzyStarsPrefab;
    float _starHeightOffset = 10;
    float _dizzyDuration = 2;
    eng::Ref<eng::Node> _bushLeavesPrefab;
    float _leavesDuration = 1;
    eng::Ref<eng::Node> _jumpRollPrefab;
    float _jmupRollDespawnAddedDelay = 0.2f;
    eng::Ref<eng::Node> _grindSparkPrefab;

  private:
    void HandleBushStumble();
    void HandleSideStumble();
    void HandleJumpRoll(Character& character);
    void HandleGrind(Character& character);
    static bool InGrind(Character& character);
    eng::Node* SpawnEffect(eng::Node* prefab, bool atOrigin);
    // countsStars names the stars countdown of that generation; 0 for the leaves.
    eng::Routine DespawnCollisionEffect(eng::Ref<eng::Node> instance, float delay,
                                        bool activeDuringHoverboard, bool despawnOnDeath,
                                        int starsGeneration);
    static eng::Routine DespawnJumpRollEffect(eng::Ref<eng::Node> instance, eng::Ref<Character> character,
                                              float addedDelay);
    static eng::Routine DespawnGrindEffect(eng::Ref<eng::Node> instance, eng::Ref<Character> character);
    void DropStars();

    eng::Ref<Game> _game;
    bool _dizzyStarsHeightOffsetSet = false;
    eng::Ref<eng::Node> _dizzyStarsInstance;
    eng::RoutineId _dizzyStarsDespawn = 0;
    int _starsGeneration = 0;
    eng::ScopedConnection _stumble, _landing, _critical;
};

}  // namespace NORVAK::Velmor::Characters

namespace NORVAK::Velmor::Visuals {

// On the dizzy stars template: places the stars, after the animation has been applied, at the
// runner's x and the head joint's height (plus HeightOffset) and z.
class DizzyStarsHeightControl : public eng::Script {
  public:
    DizzyStarsHeightControl() = default;
    DizzyStarsHeightControl(const DizzyStarsHeightControl& o)
        : eng::Script(o), HeightOffset(o.HeightOffset) {}

    float HeightOffset = 0;
    void SetHeadTransform();
    void Game_OnCharacterModelRecreated() { SetHeadTransform(); }

    void start() override;
    void lateUpdate() override;

  private:
    eng::Ref<eng::Node> _characterTransform;
    eng::Ref<eng::Node> _headTransform;
    eng::ScopedConnection _recreated;
};

}  // namespace NORVAK::Velmor::Visuals
