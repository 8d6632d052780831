/*
 * Answers the runner's stumble, landing and critical-hit events with pooled effects. awake
 * connects the handlers, which judge from the current run state whether to show something, and
 * SpawnEffect hangs a pooled node under the controller. A routine on the shared runner then checks
 * its condition once a frame and gives the node back. The stars alone leave state in the
 * controller: the instance, its routine id and a generation number, shared by the handlers and the
 * stars' routine. DizzyStarsHeightControl works separately, following a head joint it looks up
 * again when the model is rebuilt.
 */
#include "run/rendering/CharacterFXController.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "framework/core/CoroutineUtil.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/PrefabPool.h"
#include "meta/models/CharacterModel.h"
#include "run/character/states/RunningState.h"
#include "run/control/Game.h"
#include "run/rendering/RunnerBoard.h"

using NORVAK::Components::Utilities::PoolManager;
using Tovrik::Common::CoroutineUtil;

namespace NORVAK::Velmor::Characters {

namespace {

// Without the null test, a game with neither a current state nor a running state would compare two
// nulls as equal and count as running.
bool InRunningState(Game& game) {
    return game.GetCharacterState() != nullptr && game.GetCharacterState() == game.Running();
}

// Without a game the RunningState singleton is asked instead. With no running state the answer is
// ground, which permits a roll puff and refuses a grind.
RunningState::RunPositions RunPosition(Game* game) {
    RunningState* running = game ? game->Running() : RunningState::Instance();
    return running ? running->currentRunPosition : RunningState::RunPositions::ground;
}

void Despawn(const eng::Ref<eng::Node>& instance) {
    if (eng::Node* n = instance.get()) PoolManager::Despawn(*n);
}

}  // namespace

// Takes the templates and timings. The live stars, their routine and the event connections are
// left behind, because the connected lambdas hold the source's own this; a copy connects itself in
// awake.
CharacterFXController::CharacterFXController(const CharacterFXController& o)
    : eng::Script(o),
      _dizzyStarsPrefab(o._dizzyStarsPrefab),
      _starHeightOffset(o._starHeightOffset),
      _dizzyDuration(o._dizzyDuration),
      _bushLeavesPrefab(o._bushLeavesPrefab),
      _leavesDuration(o._leavesDuration),
      _jumpRollPrefab(o._jumpRollPrefab),
      _jmupRollDespawnAddedDelay(o._jmupRollDespawnAddedDelay),
      _grindSparkPrefab(o._grindSparkPrefab) {}

void CharacterFXController::awake() {
    _game = Game::Instance();
    if (Character* runner = Character::Instance()) {
        _stumble = runner->OnStumble.subscribeScoped(
            [this](const std::string& ani, CharacterBase::StumbleType t,
                   CharacterBase::StumbleHorizontalHit h, CharacterBase::StumbleVerticalHit v,
                   const std::string& collider,
                   bool safe) { Character_OnStumble(ani, t, h, v, collider, safe); });
        _landing = runner->OnLandingEnd.subscribeScoped([this](CharacterBase& c) { Character_OnLanding(c); });
        _critical = runner->OnCriticalHit.subscribeScoped(
            [this](Character::CriticalHitType t) { Character_OnCriticalHit(t); });
    }
    for (const auto& prefab : {_dizzyStarsPrefab, _bushLeavesPrefab, _jumpRollPrefab, _grindSparkPrefab})
        if (eng::Node* p = prefab.get()) PoolManager::GetPrefabPool(*p).preloadAmount = 1;
    // The stars' despawn routine runs on the shared runner and holds a handle to this controller: both
    // are made now, not in the frame of the run's first side stumble.
    lifeToken();
    if (eng::Application::isPlaying()) CoroutineUtil::SharedRunner();
}

// Gives null when the template is unset or the pool yields nothing, and the callers then start no
// routine. Parenting comes first so that the zero local position is measured from the controller.
eng::Node* CharacterFXController::SpawnEffect(eng::Node* prefab, bool atOrigin) {
    if (!prefab) return nullptr;
    eng::Node* instance = PoolManager::Spawn(*prefab);
    if (!instance) return nullptr;
    instance->setParent(&node(), true);
    if (atOrigin) instance->xform().setLocalPosition(eng::Vec3::zero());
    return instance;
}

void CharacterFXController::Character_OnStumble(const std::string&, CharacterBase::StumbleType stumbleType,
                                                CharacterBase::StumbleHorizontalHit horizontalHit,
                                                CharacterBase::StumbleVerticalHit verticalHit,
                                                const std::string&, bool) {
    // Tested before the hit position, so a bush struck centre and middle still throws leaves.
    if (stumbleType == CharacterBase::StumbleType::Bush) {
        HandleBushStumble();
        return;
    }
    // a head-on hit in the middle shows nothing
    if (horizontalHit == CharacterBase::StumbleHorizontalHit::Center &&
        verticalHit == CharacterBase::StumbleVerticalHit::Middle)
        return;
    HandleSideStumble();
}

void CharacterFXController::HandleBushStumble() {
    eng::Node* leaves = SpawnEffect(_bushLeavesPrefab.get(), true);
    if (!leaves) return;
    CoroutineUtil::StartCoroutine(DespawnCollisionEffect(leaves, _leavesDuration, true, false, 0));
}

// The countdown is stopped before the node goes back. Left running, it could despawn the same node
// after the pool had handed it out again for new stars.
void CharacterFXController::DropStars() {
    if (_dizzyStarsDespawn) CoroutineUtil::StopCoroutine(_dizzyStarsDespawn);
    _dizzyStarsDespawn = 0;
    Despawn(_dizzyStarsInstance);
    _dizzyStarsInstance.reset();
}

void CharacterFXController::HandleSideStumble() {
    Game* game = _game.get();
    if (game && game->isInStumbleDeathSequence()) return;
    if (_dizzyStarsDespawn) DropStars();
    eng::Node* stars = SpawnEffect(_dizzyStarsPrefab.get(), false);
    if (!stars) return;
    _dizzyStarsInstance = stars;
    if (!_dizzyStarsHeightOffsetSet) {
        if (auto* height = stars->findInTree<Visuals::DizzyStarsHeightControl>(true))
            height->HeightOffset = _starHeightOffset;
        _dizzyStarsHeightOffsetSet = true;
    }
    // The first stars get 1, so 0 stays free for the leaves. If the countdown of generation 1
    // ended while generation 2 was shown, the numbers would differ and the newer stars' fields
    // would be left alone.
    const int generation = ++_starsGeneration;
    _dizzyStarsDespawn =
        CoroutineUtil::StartCoroutine(DespawnCollisionEffect(stars, _dizzyDuration, true, true, generation));
}

// Time is tested before it is reduced: a delay of 2 with frames of 0.5 s passes at 2, 1.5, 1 and
// 0.5 and ends at 0, while a delay of 0 ends without a wait. Leaves pass false for despawnOnDeath,
// so the stumble death sequence alone does not remove them; stars pass true.
eng::Routine CharacterFXController::DespawnCollisionEffect(eng::Ref<eng::Node> instance, float delay,
                                                           bool activeDuringHoverboard, bool despawnOnDeath,
                                                           int starsGeneration) {
    eng::Ref<CharacterFXController> self = this;
    for (;;) {
        Game* game = Game::Instance();
        const bool keep = delay > 0 && game && (!despawnOnDeath || !game->isInStumbleDeathSequence()) &&
                          game->IsInGame.Value() && (activeDuringHoverboard || !RunnerBoard::IsActive()) &&
                          InRunningState(*game);
        if (!keep) break;
        delay -= eng::Time::delta();
        co_yield eng::NextFrame{};
    }
    Despawn(instance);
    CharacterFXController* fx = self.get();
    // The node is returned even when the controller is gone; its fields are touched just for stars
    // that are still the current ones.
    if (fx && starsGeneration != 0 && starsGeneration == fx->_starsGeneration) {
        fx->_dizzyStarsDespawn = 0;
        fx->_dizzyStarsInstance.reset();
    }
}

void CharacterFXController::Character_OnCriticalHit(Character::CriticalHitType) {
    if (_dizzyStarsDespawn) DropStars();
}

// A roll on the ground without a board gives the puff, and an upright landing on a board may give
// sparks. Rolling on a board gives neither. Landings of characters other than the local runner are
// ignored.
void CharacterFXController::Character_OnLanding(CharacterBase& characterBase) {
    Character* character = dynamic_cast<Character*>(&characterBase);
    if (!character || character != Character::Instance()) return;
    const bool board = RunnerBoard::IsActive();
    if (character->IsRolling()) {
        if (RunPosition(_game.get()) != RunningState::RunPositions::ground) return;
        if (!board) HandleJumpRoll(*character);
        return;
    }
    if (board) HandleGrind(*character);
}

void CharacterFXController::HandleJumpRoll(Character& character) {
    eng::Node* puff = SpawnEffect(_jumpRollPrefab.get(), true);
    if (!puff) return;
    CoroutineUtil::StartCoroutine(DespawnJumpRollEffect(puff, &character, _jmupRollDespawnAddedDelay));
}

// The puff lasts as long as the roll stays on the ground, in game and off the board. Whichever
// condition ends it, addedDelay seconds of scaled time still pass before the node is returned.
eng::Routine CharacterFXController::DespawnJumpRollEffect(eng::Ref<eng::Node> instance,
                                                          eng::Ref<Character> character, float addedDelay) {
    for (;;) {
        Character* c = character.get();
        Game* game = Game::Instance();
        if (!c || !c->IsRolling() || RunPosition(game) != RunningState::RunPositions::ground || !game ||
            !game->IsInGame.Value() || RunnerBoard::IsActive())
            break;
        co_yield eng::NextFrame{};
    }
    co_yield eng::ScaledSeconds{addedDelay};
    Despawn(instance);
}

// A standing train's roof counts whether or not a game is in progress; a moving train's counts
// just while the game is on.
bool CharacterFXController::InGrind(Character&) {
    Game* game = Game::Instance();
    const auto pos = RunPosition(game);
    return pos == RunningState::RunPositions::train ||
           (pos == RunningState::RunPositions::movingTrain && game && game->IsInGame.Value());
}

void CharacterFXController::HandleGrind(Character& character) {
    if (!InGrind(character)) return;
    eng::Node* sparks = SpawnEffect(_grindSparkPrefab.get(), true);
    if (!sparks) return;
    CoroutineUtil::StartCoroutine(DespawnGrindEffect(sparks, &character));
}

eng::Routine CharacterFXController::DespawnGrindEffect(eng::Ref<eng::Node> instance,
                                                       eng::Ref<Character> character) {
    for (;;) {
        Character* c = character.get();
        if (!c || !InGrind(*c) || c->IsRolling()) break;
        co_yield eng::NextFrame{};
    }
    Despawn(instance);
}

}  // namespace NORVAK::Velmor::Characters

namespace NORVAK::Velmor::Visuals {

void DizzyStarsHeightControl::start() {
    SetHeadTransform();
    if (Game* game = Game::Instance())
        _recreated =
            game->OnCharacterModelRecreated.subscribeScoped([this] { Game_OnCharacterModelRecreated(); });
}

// A missing runner, model or joint leaves a null link, and lateUpdate then leaves the stars where
// they are.
void DizzyStarsHeightControl::SetHeadTransform() {
    Character* runner = Character::Instance();
    _characterTransform = runner ? &runner->node() : nullptr;
    CharacterModel* model = runner ? runner->node().findInTree<CharacterModel>(true) : nullptr;
    _headTransform = model ? model->HeadJoint() : nullptr;
}

// With the runner at x 20, the head at (21, 15, 100) and an offset of 10, the stars go to (20, 25,
// 100), so a sideways sway of the head does not move them.
void DizzyStarsHeightControl::lateUpdate() {
    eng::Node* character = _characterTransform.get();
    eng::Node* head = _headTransform.get();
    if (!character || !head) return;
    const eng::Vec3 h = head->xform().position();
    node().xform().setPosition({character->xform().position().x, h.y + HeightOffset, h.z});
}

}  // namespace NORVAK::Velmor::Visuals
