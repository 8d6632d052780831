/*
 * Runs a hoverboard ride for the local runner from start to ending, as a coroutine that yields
 * between steps. Begin settles which board is used, attaches its model, switches its abilities on
 * and waits until the time runs out or stop is set; stop then selects the ending: normal expiry, a
 * silent end, or the crash sequence that revives the runner. SetupAbilitys and ResetAbilitys are
 * the two halves of one contract: the flags set on the runner's board state tell the reset what to
 * undo. Both also take runners other than the local one, for which the local-only effects are left
 * out. Templates are loaded on first use through an index from board type to scene selection.
 */
#include "run/character/Hoverboard.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleAnimator.h"
#include "engine/math/Rng.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/festival/DragonBoatActivityManager.h"
#include "meta/catalogue/CombineManager.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/progression/MissionsManager.h"
#include "run/character/Character.h"
#include "run/character/MysteryPowerup.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/LongMagnet.h"
#include "run/character/modifiers/SuperSneakers.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/control/SceneInstance.h"
#include "run/rendering/BoardEffects.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/rendering/CharacterRendering.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "run/routes/builders/RouteBuilder.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIMessageHelper.h"
#include "ui/framework/widgets/SmallWidgets.h"

using NORVAK::Velmor::Characters::CharacterBase;
using Rovurirediz::BoardType;

namespace {

// Null when there is no runner or the runner has no board state, so callers test the result. It is
// fetched anew after waits, because the runner can be replaced meanwhile.
RovurirediZtate* LocalBoardState() {
    Character* runner = Character::Instance();
    return runner != nullptr ? runner->BoardState() : nullptr;
}

// Compares addresses after converting to the base class. Without a local runner the pointer is
// null, which no reference can equal, so the answer is false.
bool IsLocal(const CharacterBase& runner) {
    return &runner == static_cast<const CharacterBase*>(Character::Instance());
}

// The magnet is reached through the sneakers component: without SuperSneakers in the scene there
// is no magnet and the two helpers below do nothing.
LongMagnet* TheLongMagnet() {
    SuperSneakers* sneakers = SuperSneakers::Instance();
    return sneakers != nullptr ? sneakers->GetLongMagnet() : nullptr;
}

void LongMagnetOn() {
    if (LongMagnet* m = TheLongMagnet()) m->Activate();
}
// Something other than the board may still want the magnet, so it is switched off only when
// ShouldBeActive says no. ResetAbilitys clears the board's own flag before calling this, so that
// the flag cannot keep the magnet on.
void LongMagnetOffUnlessNeeded() {
    if (LongMagnet* m = TheLongMagnet(); m != nullptr && !LongMagnet::ShouldBeActive()) m->Deactivate();
}

bool PlayingAsPirates() {
    return PlayerInfo::Instance().Collection().currentCharacter() == Characters::CharacterType::Pirates;
}

// The "Lion" board's own start sound plays while its first theme is equipped.
const AudioClipInfo& StartSoundFor(const Hoverboard& h, const eng::Node* board, BoardType boardType) {
    // A case-sensitive prefix test on the node's name: "LionRed" would match, "RedLion" would not.
    // A ride without a board object gets the ordinary start sound.
    const bool lion = board != nullptr && board->name().starts_with("Lion");
    const bool theme0 = HoverboardManager::IsCustomSetEquippedForBoard(
        boardType, 0, PlayerInfo::Instance().Boards().hoverboardCustomizationData());
    return lion && theme0 ? h.BianPaoSound : h.StartSound;
}

}  // namespace

Hoverboard* Hoverboard::Instance() {
    return FindSceneInstance(instance);
}
void Hoverboard::registerEnums() {
    // An empty name table means not registered yet, so repeated calls add nothing twice. The two
    // enums are tested separately.
    if (eng::EnumNames<BoardType>::values.empty()) {
        std::vector<std::pair<std::string, BoardType>> names;
        for (const auto& [value, name] : Tovrik::Common::EnumNames<BoardType>::entries)
            names.emplace_back(std::string(name), value);
        eng::TypeRegistry::addEnum<BoardType>("Rovurirediz.BoardType", std::move(names));
    }
    if (eng::EnumNames<BoardAbility>::values.empty())
        eng::TypeRegistry::addEnum<BoardAbility>("Hoverboard.BoardAbility",
                                                 {{"None", BoardAbility::None},
                                                  {"Jumper", BoardAbility::Jumper},
                                                  {"Lowrider", BoardAbility::Lowrider},
                                                  {"HighSpeed", BoardAbility::HighSpeed},
                                                  {"Speed", BoardAbility::Speed},
                                                  {"DoubleJump", BoardAbility::DoubleJump},
                                                  {"Glider", BoardAbility::Glider},
                                                  {"Teleport", BoardAbility::Teleport},
                                                  {"Vanity", BoardAbility::Vanity}});
}

void Hoverboard::registerType() {
    // The enum names go in before the type, and also when the type is already registered and the
    // function returns early.
    registerEnums();
    if (eng::TypeRegistry::find("Hoverboard")) return;
    eng::TypeRegistry::add<Hoverboard>(
        "Hoverboard",
        {ENG_FIELD(Hoverboard, rovurirediZelector), ENG_FIELD(Hoverboard, powerDownSound),
         ENG_FIELD(Hoverboard, CrashSound), ENG_FIELD(Hoverboard, StartSound),
         ENG_FIELD(Hoverboard, BianPaoSound), ENG_FIELD(Hoverboard, slowMotionDistance),
         ENG_FIELD(Hoverboard, WaitForParticlesDelay), ENG_FIELD(Hoverboard, RemoveObstaclesDistance)});
}

void Hoverboard::awake() {
    instance = this;
}
void Hoverboard::onDestroy() {
    // Clears the link only if it still points here: when another component has already taken over
    // in awake, its registration must survive this one's destruction.
    if (instance == this) instance = nullptr;
}

bool Hoverboard::IsARewardFromMysteryPowerup() {
    const Hoverboard* h = Instance();
    return h != nullptr && h->_isARewardFromMysteryPowerup;
}
// Without a component in the scene the write is dropped, and the getter above reads false.
void Hoverboard::IsARewardFromMysteryPowerup(bool v) {
    if (Hoverboard* h = Instance()) h->_isARewardFromMysteryPowerup = v;
}

bool Hoverboard::activeWithJumperBoard() {
    const RovurirediZtate* state = LocalBoardState();
    return state != nullptr && state->isActive() && state->IsJumper();
}
// Either the equipped board is the glider board itself, or the applied set switched the glider
// flag on. In both cases the ride must be active.
bool Hoverboard::activeWithGliderBoard() {
    const RovurirediZtate* state = LocalBoardState();
    return state != nullptr && state->isActive() &&
           (HoverboardManager::Instance().CurrentlyEquippedHoverboard() == BoardType::gliderboard ||
            state->IsGlider());
}
float Hoverboard::particleWaitDelay() {
    const Hoverboard* h = Instance();
    return h != nullptr ? h->WaitForParticlesDelay : 0.0f;
}

// Maps each board type to its position in rovurirediZelector. A duplicate ends the build: for
// selections A, B, A, C the map holds A at 0 and B at 1, while C stays unmapped. The flag is set
// first, so a bad list is reported once and not on each lookup.
void Hoverboard::intialize() {
    _initialized = true;
    hoverboardThatMatchBoardType.clear();
    for (std::size_t i = 0; i < rovurirediZelector.size(); ++i) {
        const BoardType b = rovurirediZelector[i].boardType;
        if (hoverboardThatMatchBoardType.contains(b)) {
            // Scene data: reported, not thrown, so that a bad scene still runs with the boards before it.
            eng::Log::error("There are more hoverboards assigned to the hoverboard selection");
            return;
        }
        hoverboardThatMatchBoardType[b] = i;
    }
}

eng::Node* Hoverboard::hoverboardRoot() {
    // Looked up at each use: a recreated runner model brings its own attach point.
    CharacterModel* model = CharacterModel::Runner();
    return model != nullptr ? model->AttachPoint1() : nullptr;
}

// Loads the template on first request and keeps it in the selection. A load that gives nothing is
// not remembered, so the next call tries again. The result can be null, for an unmapped board as
// well as for a failed load.
std::shared_ptr<const eng::Template> Hoverboard::GetHoverboardPrefabObj(BoardType board) {
    if (!_initialized) intialize();
    auto it = hoverboardThatMatchBoardType.find(board);
    if (it == hoverboardThatMatchBoardType.end() || it->second >= rovurirediZelector.size()) {
        eng::Log::warning("You need to make a hoverboard that matches the selection");
        return nullptr;
    }
    RovurirediZelection& sel = rovurirediZelector[it->second];
    if (!sel.hoverboardPrefab)
        sel.hoverboardPrefab = eng::Resources::loadTemplate("Prefabs/Rovurirediz/" + sel.assetbundleName);
    return sel.hoverboardPrefab;
}

std::shared_ptr<const eng::Template> Hoverboard::GetActiveHoverboard() {
    return GetHoverboardPrefabObj(GetCurrentActiveHoverboard());
}

// The pointer leads into rovurirediZelector and is valid only while that list is unchanged. Being
// const, this does not build the index: before intialize has run it finds nothing, which is why
// SetupAbilitys calls intialize first.
const std::vector<Hoverboard::RovurirediZelection::CustomSet>* Hoverboard::GetActiveCustomSets(
    BoardType board) const {
    auto it = hoverboardThatMatchBoardType.find(board);
    if (it == hoverboardThatMatchBoardType.end() || it->second >= rovurirediZelector.size()) return nullptr;
    return &rovurirediZelector[it->second].customSets;
}

std::shared_ptr<const eng::Template> Hoverboard::GetCustomModel(BoardType board, int setIndex) const {
    const auto* sets = GetActiveCustomSets(board);
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. An index equal to the size is refused too.
    if (sets == nullptr || setIndex < 0 || static_cast<std::size_t>(setIndex) >= sets->size()) return nullptr;
    return (*sets)[static_cast<std::size_t>(setIndex)].modelPrefab;
}

// While the mystery reward flag is set, the drawn board counts as the one in use and the equipped
// board is ignored. The flag must therefore be set before a reward ride begins and stay set until
// it is finished.
BoardType Hoverboard::GetCurrentActiveHoverboard() {
    const Hoverboard* h = Instance();
    if (h != nullptr && h->_isARewardFromMysteryPowerup) return h->_currentRandomBoard;
    return HoverboardManager::Instance().CurrentlyEquippedHoverboard();
}

// Draws one board and records it in _currentRandomBoard, which is what Begin relies on; it ignores
// the returned template. When the drawn board has no selection, _currentRandomBoard keeps its
// former value and the active board's template is returned instead.
std::shared_ptr<const eng::Template> Hoverboard::GetRandomHoverboard() {
    if (!_initialized) intialize();
    const std::vector<BoardType> eligible = MysteryPowerup::GetRandomBoardList();
    const int drawn = eng::Rng::global().range(0, static_cast<int>(eligible.size()));
    for (RovurirediZelection& sel : rovurirediZelector) {
        // Must come before the indexing below: with an empty list there is no valid index to draw.
        if (eligible.empty()) {
            eng::Log::error("The eligible board list is empty.");
            break;
        }
        if (sel.boardType == eligible[static_cast<std::size_t>(drawn)]) {
            _currentRandomBoard = sel.boardType;
            return GetHoverboardPrefabObj(sel.boardType);
        }
    }
    eng::Log::error("No eligible board found. Make sure the list contains at least 1 eligible board.");
    return GetActiveHoverboard();
}

void Hoverboard::CheckCurrentHoverboardLoaded() {
    Hoverboard* h = Instance();
    // A scene without board selections has nothing to load (and no board to warn about).
    if (h == nullptr || h->rovurirediZelector.empty()) return;
    if (!h->_initialized) h->intialize();
    // The first selection serves as the default board. Once it has its template this block is
    // skipped, so the rendering is not set up again by later calls.
    if (!h->rovurirediZelector.empty() && !h->rovurirediZelector.front().hoverboardPrefab) {
        h->GetHoverboardPrefabObj(h->rovurirediZelector.front().boardType);
        // The rendering takes the default board's clip lists from it.
        if (Character* runner = Character::Instance())
            if (auto* rendering = runner->Rendering()) rendering->InitHoverboardRendering();
    }
    // The board in use too, when it has a selection still without its template.
    const BoardType active = GetCurrentActiveHoverboard();
    // Looks in the map directly instead of calling GetHoverboardPrefabObj at once, so that an
    // active board without a selection passes silently here and causes no warning.
    const auto it = h->hoverboardThatMatchBoardType.find(active);
    if (it != h->hoverboardThatMatchBoardType.end() && it->second < h->rovurirediZelector.size() &&
        !h->rovurirediZelector[it->second].hoverboardPrefab)
        h->GetHoverboardPrefabObj(active);
}

// Everything up to the first yield happens in one step, so no frame shows a half-prepared ride.
// Refusals come before the first side effect: a ride that is not allowed, is in cooldown or has no
// usable runner costs nothing from the stock.
eng::Routine Hoverboard::Begin() {
    if (!IsAllowed() || _isInCooldown) co_return;
    Character* runner = Character::Instance();
    if (runner == nullptr || !runner->hasNode() || runner->BoardState() == nullptr) co_return;
    PlayerInfo& profile = PlayerInfo::Instance();
    // Reset switches the attach point off, so it has to be switched on again before a board is
    // hung on it.
    if (eng::Node* root = hoverboardRoot()) root->activate(true);

    // A reward ride takes nothing from the stock. Abilities left from a ride in progress are
    // undone before the draw, and the draw must precede GetCurrentActiveHoverboard below, which
    // reads its result.
    if (_isARewardFromMysteryPowerup) {
        ResetAbilitys(*runner);
        GetRandomHoverboard();
        const auto entry = Rovurirediz::Find(_currentRandomBoard);
        const std::string boardName = entry ? Strings::Get(entry->name) : std::string();
        UIMessageHelper::Show(boardName + " " + Strings::Get("MYSTERY_POWERUP_RANDOM_HOVERBOARD_TEXT"), true,
                              2.0f, false);
    } else if (profile.Prompts().IsTutorialCompleted() ||
               profile.Powerups().GetUpgradeAmount(PowerupType::hoverboard) >= 1) {
        // During the tutorial a ride with an empty stock is free.
        profile.Powerups().UseUpgrade(PowerupType::hoverboard);
    }
    MissionsManager::Instance().PlayerDidThis(MissionTarget::HoverBoard, 1);
    // The record holds the remaining time that the wait loop tests. ExpireSoon shortens this same
    // record.
    _powerup = StartRecord(PowerupType::hoverboard);
    _paused = false;
    EndStumble();
    runner->BoardState()->isActive(true);
    profile.Powerups().OpenAutoScoreMultiple(true);

    // Read once and kept, so the scale, the combination check and the effect check below all speak
    // of the same board.
    const BoardType inUse = GetCurrentActiveHoverboard();
    _board = nullptr;
    if (std::shared_ptr<const eng::Template> tpl = GetActiveHoverboard())
        if (CharacterModel* model = CharacterModel::Runner()) _board = model->AddHoverboardModel(*tpl);
    if (eng::Node* b = _board.get(); b && inUse == Rovurirediz::divizedBoardPackageType)
        b->xform().setLocalScale({1.3f, 1.3f, 1.3f});
    // Without a template the ride goes on without a board object: the crash is still absorbed.
    const std::vector<BoardAbility> abilities =
        SetupAbilitys(_board.get(), *runner, profile.Boards().currentHoverboard());
    // Comes after SetupAbilitys because the listeners are handed the finished ability list
    // together with the board, which may be null.
    runner->BoardState()->TriggerOnSwitchToHoverboard(_board.get(), abilities);
    PlaySound(StartSoundFor(*this, _board.get(), profile.Boards().currentHoverboard()));

    CombineManager& combine = CombineManager::instance();
    if (combine.anyCombinationAbility()) {
        const CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
        combine.checkActivateCombination(wall.IsChangeCharacterOn()
                                             ? static_cast<Characters::CharacterType>(wall.currentCharacter())
                                             : profile.Collection().currentCharacter(),
                                         inUse);
    }
    if (PlayingAsPirates()) PiratesOnStartHoverboard.invoke();
    if (EffectSkillManager::HasTurnedOnEffectSkill1(0)) {
        const bool listed = std::find(Rovurirediz::listBoardTypeToDisableEffects.begin(),
                                      Rovurirediz::listBoardTypeToDisableEffects.end(),
                                      inUse) != Rovurirediz::listBoardTypeToDisableEffects.end();
        const bool theme0 = HoverboardManager::IsCustomSetEquippedForBoard(
            inUse, 0, profile.Boards().hoverboardCustomizationData());
        if (inUse == BoardType::fireBoard || (listed && theme0))
            if (auto* rendering = runner->Rendering()) rendering->DisableEffectSkill1(0);
    }
    runner->PickupParticles().PickedUpDefaultPowerUp();
    // Cleared right before the wait: a signal left over from the previous ride would otherwise end
    // this one without a single frame of riding.
    stop = StopSignal::DONT_STOP;

    while (TimeLeft(_powerup) > 0.0f && stop == StopSignal::DONT_STOP) co_yield nullptr;

    // After the wait: look the runner up again, it may have been replaced.
    runner = Character::Instance();
    RovurirediZtate* state = LocalBoardState();
    if (state != nullptr) state->isActive(false);
    PlayerInfo::Instance().Powerups().OpenAutoScoreMultiple(false);
    // Abilities are undone here for all three endings. The expiry and crash paths pass through
    // ResetAbilitys again in _Trigger_OnEndHoverboard, which finds the flags cleared and so does
    // not repeat the speed events.
    if (runner != nullptr) ResetAbilitys(*runner);
    lastEndActivationTime = eng::Time::time();

    // The signal is untouched, so the loop ended because the time ran out. Only this path counts
    // as an expiry for the missions.
    if (stop == StopSignal::DONT_STOP) {
        MissionsManager::Instance().PlayerDidThis(MissionTarget::HoverBoardExpire, 1);
        DragonBoatActivityManager::Instance().PlayerDidThis(DragonBoatMissionType::HoverBoard, 1);
        PlaySound(powerDownSound);
        _isInCooldown = true;
        _Trigger_OnEndHoverboard();
        if (state != nullptr) {
            // The runner's next state is chosen by where it is: in the air it goes on as a jump,
            // on the ground as a run.
            if (runner != nullptr && (runner->IsFalling() || runner->IsJumping()))
                state->TriggerOnJump();
            else
                state->TriggerOnRun();
        }
        destroyRideBoard();
        FinishRandomBoard();
        co_return;
    }
    if (stop == StopSignal::STOP_NO_ENDING) {
        // The run goes back to the menu: no events, no sounds; the board object goes with the ride.
        destroyRideBoard();
        FinishRandomBoard();
        co_return;
    }
    // Any other signal is a crash. The inner routine is stepped by hand and each of its yields is
    // passed on, so this routine stays alive until the recovery is over.
    eng::Routine crash = crashSequence();
    while (crash.step()) co_yield nullptr;
}

// Plays the crash in three stages: burst, sound and end events at once, then a delay in seconds,
// then the revival followed by a recovery stretch measured in distance. The board object is
// already gone during both waits.
eng::Routine Hoverboard::crashSequence() {
    if (RovurirediZtate* state = LocalBoardState()) state->isActive(false);
    lastEndActivationTime = eng::Time::time();
    _isInCooldown = true;
    PlayRunnerBurst(kCrashBurst);
    PlayCrashSound();
    // The end events come before the jump trigger below, so that the change to the jump is the
    // last one the board state receives.
    _Trigger_OnEndHoverboard();
    if (RovurirediZtate* state = LocalBoardState()) state->TriggerOnJump();
    destroyRideBoard();

    // Engine frame time, not the run clock: the burst is shown for what the player sees.
    float wait = WaitForParticlesDelay;
    // With a delay of 1 second and frames of 0.25 seconds this yields four times. A delay of zero
    // goes straight on to the revival.
    while (wait > 0.0f) {
        wait -= eng::Time::delta();
        co_yield nullptr;
    }

    Character* runner = Character::Instance();
    if (runner != nullptr) {
        // The stretch ahead is handled before Revive, so the runner does not return to it
        // unprepared. Its length grows with speed: a RemoveObstaclesDistance of 100 at normalized
        // speed 1.5 gives 150, counted from the runner's z.
        if (RouteManager::IsInstantiated()) {
            if (NORVAK::Velmor::Routes::Route* route = RouteManager::Instance().CharacterRoute())
                route->Builder().HideLogic(runner->GamePosition().z,
                                           RemoveObstaclesDistance * runner->CurrentSpeedNormalized());
        }
        runner->Revive();
        // A roll that was under way at the crash would otherwise carry on after the revival.
        if (runner->IsRolling()) runner->EndRoll();
    }
    // A distance, not a time: 60 units at level speed 120 and frames of 0.25 seconds lose 30 a
    // step, so the loop yields twice. Without a runner the distance is zero and the loop is
    // skipped.
    float distance = slowMotionDistance * (runner != nullptr ? runner->CurrentSpeedNormalized() : 0.0f);
    while (distance > 0.0f) {
        const Game* game = Game::Instance();
        const float speed = game != nullptr ? game->CurrentLevelSpeed() : 0.0f;
        // A stopped level would never finish the recovery: it then ends at once.
        distance = speed > 0.0f ? distance - speed * eng::Time::delta() : 0.0f;
        // Called on each pass and once more after the loop, so FinishRandomBoard has to bear
        // repeated calls. The last one covers a distance of zero, where the loop body never runs.
        FinishRandomBoard();
        co_yield nullptr;
    }
    ShowRunnerEffect(kCrashBurst, false);
    FinishRandomBoard();
}

// Hides the board before handing it to the world for destruction, so it is out of sight whenever
// the removal itself takes place. With no board it only clears the link, so the endings and Reset
// can call it in any order.
void Hoverboard::destroyRideBoard() {
    if (eng::Node* b = _board.get()) {
        b->activate(false);
        b->world().destroy(*b);
    }
    _board = nullptr;
}

void Hoverboard::PlayCrashSound() {
    // The ping board has its own crash clip in the race sound table; a table without it falls back to
    // the board's crash sound.
    if (PlayerInfo::Instance().Boards().currentHoverboard() == BoardType::pingDiGuoBoard)
        if (const HUIResourcer* table = HUIResourcer::instance())
            if (const AudioClipInfo* clip = table->GetAudio("Hr_H_crash_pingDiGuo")) {
                PlaySound(*clip);
                return;
            }
    PlaySound(CrashSound);
}

void Hoverboard::_Trigger_OnEndHoverboard() {
    Character* runner = Character::Instance();
    // Abilities go off before any listener is told, so a handler that reads the board state sees
    // the ride already over.
    if (runner != nullptr) ResetAbilitys(*runner);
    if (!Game::isTryEffectSkill) EffectsOnEndHoverboard.invoke();
    if (PlayingAsPirates()) PiratesOnEndHoverboard.invoke();
    if (RovurirediZtate* state = LocalBoardState()) state->TriggerOnEndHoverboard();
}

void Hoverboard::HardReset() {
    if (Hoverboard* h = Instance()) h->hardReset();
}

// Clears what would otherwise outlast a run: the active flag, the cooldown and the mystery reward.
// It leaves the board object and the abilities alone; those are the work of Reset.
void Hoverboard::hardReset() {
    if (RovurirediZtate* state = LocalBoardState()) state->isActive(false);
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.Powerups().OpenAutoScoreMultiple(false);
    _isInCooldown = false;
    if (PlayingAsPirates()) PiratesOnEndHoverboard.invoke();
    // Begin returns at once while this is false, so the finished tutorial decides here whether
    // rides can start.
    IsAllowed(profile.Prompts().IsTutorialCompleted());
    _isARewardFromMysteryPowerup = false;
    _currentRandomBoard = BoardType::normal;
}

void Hoverboard::Pause() {
    // The ride goes on being stepped (the statistics freeze its time), only the board is hidden.
    if (eng::Node* b = _board.get()) b->activate(false);
    const RovurirediZtate* state = LocalBoardState();
    // Only the speed boost is withdrawn. The flags on the board state stay set, because Resume
    // reads them to know which boost to bring back.
    if (state != nullptr && (state->IsHighSpeedBoard() || state->IsSpeedBoard())) {
        if (Game* game = Game::Instance()) game->DeactivateHighSpeed();
    }
}

void Hoverboard::Resume() {
    if (eng::Node* root = hoverboardRoot()) root->activate(true);
    if (eng::Node* b = _board.get()) b->activate(true);
    const RovurirediZtate* state = LocalBoardState();
    Game* game = Game::Instance();
    if (state == nullptr || game == nullptr) return;
    // The names passed are the same ones applySet uses when it first starts the boost. Game and
    // state are both needed here, but the board has been shown again even when one is missing.
    if (state->IsHighSpeedBoard()) game->ActivateHighSpeed("highSpeedboard");
    if (state->IsSpeedBoard()) game->ActivateHighSpeed("speedboard");
}

void Hoverboard::Reset() {
    Character* runner = Character::Instance();
    if (runner != nullptr) {
        // The mover and the trigger are switched back on regardless of what disabled them, so the
        // next run starts with a runner that can move and collide.
        if (eng::CapsuleMover* mover = runner->CharacterController()) mover->setEnabled(true);
        if (eng::CapsuleCollider* trigger = runner->CharacterTrigger()) trigger->setEnabled(true);
        // A reset ride ends without its ending: its abilities and board object go with it here, or they
        // would stay switched on (and the board shown) under the next ride.
        ResetAbilitys(*runner);
    }
    destroyRideBoard();
    if (eng::Node* root = hoverboardRoot()) root->activate(false);
    if (RovurirediZtate* state = LocalBoardState()) state->isActive(false);
    PlayerInfo::Instance().Powerups().OpenAutoScoreMultiple(false);
    // A reset can fall into a stretch of altered time; the next run has to start at normal speed.
    eng::Time::setTimeScale(1.0f);
    ShowRunnerEffect(kCrashBurst, false);
}

// Changes only the remaining time and leaves stop alone, so the ride still ends through the
// ordinary expiry path with its sound and events.
void Hoverboard::ExpireSoon() {
    ShortenToExpireSoon(_powerup);
}

// ---- abilities ----

namespace {
// The board's thrusters of that jump style fire with the runner's jumps from now on.
void InitializeThrusters(eng::Node* board, playThruster::JumpStyle style) {
    if (board == nullptr) return;
    std::vector<playThruster*> thrusters;
    board->findAllInTree(thrusters, true);
    for (playThruster* t : thrusters)
        if (t->jumpStyle() == style) t->Initialize();
}
}  // namespace

// Chooses which custom sets of the board apply, applies them and returns their abilities in that
// order. The list is empty when there is no board state or the board has no sets. A null board is
// accepted: abilities are then set without any models.
std::vector<Hoverboard::BoardAbility> Hoverboard::SetupAbilitys(eng::Node* board, CharacterBase& runner,
                                                                BoardType boardType) {
    if (!_initialized) intialize();
    // Collected before any set adds its models, so that the list holds just the board's own
    // renderers. These are what a replacing base model switches off.
    std::vector<eng::Script*> ownRenderers;
    if (board != nullptr) {
        std::vector<eng::MeshRenderer*> meshes;
        board->findAllInTree(meshes, true);
        ownRenderers.assign(meshes.begin(), meshes.end());
        std::vector<eng::ParticleRenderer*> particles;
        board->findAllInTree(particles, true);
        ownRenderers.insert(ownRenderers.end(), particles.begin(), particles.end());
    }
    std::vector<BoardAbility> applied;
    RovurirediZtate* state = runner.BoardState();
    if (state == nullptr) return applied;
    const bool local = IsLocal(runner);
    // A mystery ride uses the drawn board's sets, but only for the local runner; another runner's
    // board is taken as passed in.
    const BoardType setsBoard = local && _isARewardFromMysteryPowerup ? _currentRandomBoard : boardType;
    const auto* sets = GetActiveCustomSets(setsBoard);
    if (sets == nullptr || sets->empty()) return applied;
    const HoverboardCustomizationData* record = runner.hoverboardCustomizationData();
    // A runner without a customization record counts as having no theme equipped.
    auto equipped = [&](int theme) {
        return record != nullptr && HoverboardManager::IsCustomSetEquippedForBoard(boardType, theme, *record);
    };
    const std::size_t n = sets->size();
    const bool theme0 = equipped(0), theme1 = equipped(1);
    // Set 0 is the board's own, set 1 belongs to theme 0 and set 2 to theme 1. An equipped theme
    // drops set 0 unless its useDefaultmodel is on. With three sets, both themes equipped, and the
    // flag on for set 1 but off for set 2, sets 1 and 2 apply and set 0 does not. A board with one
    // set always uses it.
    bool keepOwn = true;
    if (n >= 2) keepOwn = !theme0 || (*sets)[1].useDefaultmodel;
    if (n >= 3 && theme1) keepOwn = keepOwn && (*sets)[2].useDefaultmodel;
    // Sets beyond the third are never applied.
    for (std::size_t i = 0; i < n && i < 3; ++i) {
        const bool apply = (i == 0 && keepOwn) || (i == 1 && theme0) || (i == 2 && theme1);
        if (apply) applySet((*sets)[i], board, runner, *state, local, ownRenderers, applied);
    }
    return applied;
}

void Hoverboard::applySet(const RovurirediZelection::CustomSet& set, eng::Node* board, CharacterBase& runner,
                          RovurirediZtate& state, bool local, const std::vector<eng::Script*>& ownRenderers,
                          std::vector<BoardAbility>& applied) {
    // Listed before anything is switched on, so the ability is reported even where the boost is
    // withheld, and None is listed too.
    applied.push_back(set.ability);
    CharacterRendering* rendering = runner.Rendering();
    if (CharacterModel* model = rendering ? rendering->GetCharacterModel() : nullptr;
        board != nullptr && model) {
        // A base model takes the place of the board's own look, so the own renderers are disabled.
        // Without one, the set's models are added on top of the visible board.
        if (set.baseModelPrefab) {
            model->AddCustomHoverboardModel(set.baseModelPrefab.get(), false, *board);
            for (eng::Script* r : ownRenderers) r->setEnabled(false);
        }
        model->AddCustomHoverboardModel(set.modelPrefab.get(), false, *board);
        model->AddCustomHoverboardModel(set.VanityFxPrefab.get(), false, *board);
    }
    Game* game = Game::Instance();
    // The level-speed boost is the local run's: a remote racer's board, and any board in a real-time
    // race, only lists the ability.
    const bool boost = local && game != nullptr && game->type_ != GameType::RealPVP;
    switch (set.ability) {
        case BoardAbility::Jumper:
            state.IsJumper(true);
            if (local) {
                // The sneakers are paused while the board gives the jump; ResetAbilitys resumes
                // them when it clears the jumper flag.
                if (SuperSneakers* sneakers = SuperSneakers::Instance()) sneakers->Pause();
                if (set.useSuperSneakers) ShowModelMesh("SuperSneakers", true);
                LongMagnetOn();
            }
            InitializeThrusters(board, playThruster::JumpStyle::Super);
            break;
        case BoardAbility::Lowrider:
            state.IsLowrider(true);
            // The squeeze is registered under this component, and ResetAbilitys must remove it
            // with the same pointer.
            runner.SqueezeCollider().Add(this);
            break;
        case BoardAbility::HighSpeed:
            // The flag is set only together with the boost. ResetAbilitys goes by that flag, so
            // OnSpeedEnd follows only where OnSpeedStart was sent.
            if (boost) {
                activeWithSpeedBoard = true;
                OnSpeedStart.invoke();
                state.IsHighSpeedBoard(true);
                game->ActivateHighSpeed("highSpeedboard");
            }
            break;
        case BoardAbility::Speed:
            // Works like HighSpeed, but with its own flag and its own name, so that Resume can
            // tell the two boosts apart.
            if (boost) {
                activeWithSpeedBoard = true;
                OnSpeedStart.invoke();
                state.IsSpeedBoard(true);
                game->ActivateHighSpeed("speedboard");
            }
            break;
        case BoardAbility::DoubleJump:
            state.IsDoubleJump(true);
            InitializeThrusters(board, playThruster::JumpStyle::Double);
            break;
        case BoardAbility::Glider:
            state.IsGlider(true);
            if (local) LongMagnetOn();
            // The wings open at the runner's hang time and fold when it lands.
            if (board != nullptr)
                if (GliderAnimation* wings = board->findInTree<GliderAnimation>(true)) wings->AddEvents();
            break;
        case BoardAbility::Teleport:
            state.IsTeleporter(true);
            break;
        case BoardAbility::Vanity:
            state.IsVanity(true);
            break;
        case BoardAbility::None:
            break;
    }
}

// Undoes what applySet did, going by the flags and not by the list of abilities. Each block with
// side effects clears its flag, so calling this again, or without a ride, does not repeat them.
void Hoverboard::ResetAbilitys(CharacterBase& runner) {
    RovurirediZtate* state = runner.BoardState();
    if (state == nullptr) return;
    const bool local = IsLocal(runner);
    if (state->IsJumper()) {
        // Cleared before the magnet is asked about, so this board no longer counts as a reason to
        // keep it.
        state->IsJumper(false);
        if (local) {
            LongMagnetOffUnlessNeeded();
            SuperSneakers* sneakers = SuperSneakers::Instance();
            // The shoes stay visible if the runner also has a sneakers pickup running. This is
            // tested before Resume, which may change the sneakers' state.
            if (sneakers == nullptr || !sneakers->isActive) ShowModelMesh("SuperSneakers", false);
            if (sneakers != nullptr) sneakers->Resume();
        }
    }
    if (state->IsLowrider()) {
        runner.SqueezeCollider().Remove(this);
        state->IsLowrider(false);
    }
    Game* game = Game::Instance();
    if (state->IsHighSpeedBoard()) {
        activeWithSpeedBoard = false;
        OnSpeedEnd.invoke();
        // The boost is ended through the game before the flag goes. A runner that was never given
        // the boost has no flag and does not reach this, so a remote racer cannot end the local
        // one's speed.
        if (game != nullptr) game->DeactivateHighSpeed();
        state->IsHighSpeedBoard(false);
    }
    if (state->IsSpeedBoard()) {
        activeWithSpeedBoard = false;
        OnSpeedEnd.invoke();
        if (game != nullptr) game->DeactivateHighSpeed();
        state->IsSpeedBoard(false);
    }
    if (state->IsGlider()) {
        state->IsGlider(false);
        if (local) LongMagnetOffUnlessNeeded();
    }
    // These two flags have nothing else to undo here, so they are cleared without a test.
    state->IsTeleporter(false);
    state->IsDoubleJump(false);
    if (local) {
        if (GameStats* stats = GameStats::Instance()) stats->set_combinationActivated(false);
    }
    // Removes the models that the sets added, for the local runner and others alike. The board
    // object itself is not touched here; destroyRideBoard takes care of it.
    if (CharacterRendering* rendering = runner.Rendering())
        if (CharacterModel* model = rendering->GetCharacterModel()) model->DeleteBoardModels();
}
