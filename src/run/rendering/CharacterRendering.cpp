/*
 * Gives the runner its avatar and turns run events into animations and effects. Initialize builds
 * the avatar, reads the clip table, adds the clips to the avatar's player and connects the
 * handlers; the local runner is also connected to game, power-up, guard and revive events. Clip
 * arrays pass through AssignClips, which registers them with the player and writes their names
 * into the lists of animations, from which clips are later played by name. RecreateCharacterModel
 * swaps the avatar and hands the recorded clips to the new player. The race operations fade in a
 * single clip and then lead back to the run.
 */
#include "run/rendering/CharacterRendering.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Rng.h"
#include "meta/models/BundledModel.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRenderingEffects.h"
#include "meta/models/HoverboardRendering.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "run/character/Character.h"
#include "run/character/FollowingGuard.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/SuperSneakers.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/PogoStickState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/environment/animation/KeyframeEvents.h"
#include "run/rendering/RunnerAnimPlayer.h"
#include "run/rendering/RunnerAnimation.h"
#include "run/rendering/TeleboardEffect.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "ui/ingame/Revive.h"
#include "ui/ingame/SlideinPowerupHelper.h"

namespace NORVAK::Velmor::Characters {

// ---- the clip-name table ------------------------------------------------------------------------

std::string CharacterRendering::Animations::GetRandomAnimationName(const Names& names) {
    return PickRandomAnimationName(names);
}

// The result refers to an element of names, or to a static empty string when the list is empty. It
// is valid until that list is changed, so a caller that switches lists must copy it first.
const std::string& CharacterRendering::Animations::PickRandomAnimationName(const Names& names) {
    static const std::string none;
    if (names.empty()) return none;
    return names[static_cast<std::size_t>(eng::Rng::global().range(0, static_cast<int>(names.size())))];
}

std::string CharacterRendering::Animations::GetRandomAnimationNameExcluding(const Names& names,
                                                                            const std::string& excluded) {
    _animationNamesExcluded.clear();
    _animationNamesExcluded.push_back(excluded);
    // The list form may reuse the scratch lists; hand it a copy of the one name.
    const Names one = _animationNamesExcluded;
    return GetRandomAnimationNameExcluding(names, one);
}

// A list of one name gives that name even when it is excluded, so a lone clip can repeat. In a
// longer list where everything is excluded the filtered list is empty and so is the result. From
// A, B and C with B excluded, the draw is between A and C.
std::string CharacterRendering::Animations::GetRandomAnimationNameExcluding(const Names& names,
                                                                            const Names& excluded) {
    if (names.size() == 1) return names.front();
    _animationNamesFiltered.clear();
    for (const auto& n : names)
        if (std::find(excluded.begin(), excluded.end(), n) == excluded.end())
            _animationNamesFiltered.push_back(n);
    return GetRandomAnimationName(_animationNamesFiltered);
}

// One index serves both lists, so a jump is matched with the hangtime at the same place. With
// three jumps and two hangtimes the draw covers places 0 and 1 and the third jump is not used. If
// either list is empty the result is empty, not a pair of empty names.
CharacterRendering::Names CharacterRendering::Animations::GetRandomHoverJumps(const Names& jump,
                                                                              const Names& hangtime) {
    const int count = static_cast<int>(std::min(jump.size(), hangtime.size()));
    if (count == 0) return {};
    const auto i = static_cast<std::size_t>(eng::Rng::global().range(0, count));
    return {jump[i], hangtime[i]};
}

// ---- the component --------------------------------------------------------------------------------

CharacterRendering::CharacterRendering(const CharacterRendering& o)
    : eng::Script(o),
      defaultAnimations(o.defaultAnimations),
      jetpackAnimations(o.jetpackAnimations),
      SuperSneaksAnimations(o.SuperSneaksAnimations),
      pogostickClips(o.pogostickClips),
      clipTable(o.clipTable),
      characterModelPrefab(o.characterModelPrefab),
      characterModelBundle(o.characterModelBundle),
      characterRenderingEffectsPrefab(o.characterRenderingEffectsPrefab),
      teleboardWarpPrefab(o.teleboardWarpPrefab),
      teleboardFXMaterialPath(o.teleboardFXMaterialPath),
      _grindSparksPrefab(o._grindSparksPrefab),
      effectsSkillList(o.effectsSkillList),
      effectsSkillUIList(o.effectsSkillUIList),
      jetpackParticleOffsetCurve(o.jetpackParticleOffsetCurve) {}

CharacterRendering::~CharacterRendering() = default;

// Types are made known by name so that templates can name them as components. The find tests skip
// types that are already registered, which lets other code register them earlier.
void CharacterRendering::registerType() {
    CharacterModel::registerParts();
    HoverboardRendering::registerType();
    CharacterRenderingEffects::registerType();
    // Teleport boards name their run and menu effects in their templates.
    if (!eng::TypeRegistry::find("BatTeleboardEffect")) BatTeleboardEffect::registerTypes();
    if (!eng::TypeRegistry::find("RunnerAnimation"))
        eng::TypeRegistry::add<RunnerAnimation>("RunnerAnimation",
                                                {ENG_FIELD(RunnerAnimation, AnimationSpeedUpFactor)});
    // The runner model's particle and effect tables (the particle systems and the effect table are filled
    // in code).
    if (!eng::TypeRegistry::find("KeyframeBehaviour"))
        eng::TypeRegistry::add<KeyframeBehaviour>("KeyframeBehaviour",
                                                  {ENG_FIELD(KeyframeBehaviour, Actions)});
    if (!eng::TypeRegistry::find("KeyframeEffectMaker"))
        eng::TypeRegistry::add<KeyframeEffectMaker>("KeyframeEffectMaker", {});
    if (!eng::TypeRegistry::find("RunnerAnimPlayer")) {
        using P = RunnerAnimPlayer;
        eng::TypeRegistry::add<P>("RunnerAnimPlayer", {ENG_FIELD(P, run__LeftFoot),
                                                       ENG_FIELD(P, run__RightFoot),
                                                       ENG_FIELD(P, superRun__LeftFoot),
                                                       ENG_FIELD(P, superRun__RightFoot),
                                                       ENG_FIELD(P, groundLeft),
                                                       ENG_FIELD(P, groundRight),
                                                       ENG_FIELD(P, jump),
                                                       ENG_FIELD(P, roll),
                                                       ENG_FIELD(P, landing),
                                                       ENG_FIELD(P, h_roll),
                                                       ENG_FIELD(P, h_kick),
                                                       ENG_FIELD(P, h_miniKick),
                                                       ENG_FIELD(P, h_long),
                                                       ENG_FIELD(P, h_mid),
                                                       ENG_FIELD(P, h_short),
                                                       ENG_FIELD(P, h_landingGrind),
                                                       ENG_FIELD(P, superJump),
                                                       ENG_FIELD(P, idlePaintSpray),
                                                       ENG_FIELD(P, idlePaintSprayHigh),
                                                       ENG_FIELD(P, idlePaintShake),
                                                       ENG_FIELD(P, deathMovingTrain),
                                                       ENG_FIELD(P, deathBodyfall)});
    }
    eng::TypeRegistry::add<CharacterRendering>(
        "CharacterRendering",
        {ENG_FIELD(CharacterRendering, clipTable), ENG_FIELD(CharacterRendering, characterModelPrefab),
         ENG_FIELD(CharacterRendering, characterModelBundle),
         ENG_FIELD(CharacterRendering, characterRenderingEffectsPrefab),
         ENG_FIELD(CharacterRendering, teleboardWarpPrefab),
         ENG_FIELD(CharacterRendering, teleboardFXMaterialPath),
         ENG_FIELD(CharacterRendering, _grindSparksPrefab), ENG_FIELD(CharacterRendering, effectsSkillList),
         ENG_FIELD(CharacterRendering, effectsSkillUIList)});
}

// The local runner is told apart by its class: a Character is local, another CharacterBase is an
// opponent. Before Initialize has set the link, the cast of null gives false.
bool CharacterRendering::IsLocalRunner() const {
    return dynamic_cast<const Character*>(_character.get()) != nullptr;
}

// Initialize stores the game link near its end, so a call before that has to ask the singleton.
bool CharacterRendering::IsRealPvp() const {
    const Game* g = _game != nullptr ? _game : Game::Instance();
    return g != nullptr && g->type_ == GameType::RealPVP;
}

// The order matters. The avatar must exist before its particle systems are collected and before
// clips are added to its player, and _character must be set before subscribeRunner, which uses it
// without a test. A second call does nothing, so handlers are not connected twice.
void CharacterRendering::Initialize(CharacterBase& chb) {
    if (_initialized) return;
    _initialized = true;
    _character = &chb;
    _superSneakers = SuperSneakers::Instance();
    _jetpackState = JetpackState::Instance();
    _pogoStickState = PogoStickState::Instance();
    _followingGuard = FollowingGuard::Instance();
    _characterCamera = CharacterCamera::Instance();
    followRouteManager();
    InitializeCharacterModel();
    if (CharacterModel* cm = _characterModel.get()) {
        PlayerInfoCollection& profile = PlayerInfo::Instance().Collection();
        cm->InitializeCharacter(static_cast<int>(profile.currentCharacter()), profile.currentThemeIndex(),
                                IsLocalRunner());
    }
    CollectKillParticleSystems();
    InitializeAnimations();
    subscribeRunner();
    InitializeCharacterRenderingEffects();
    SetEffectSkill1();
    // Set for opponents as well, and ahead of subscribeLocal, which connects to the game's events
    // just when this link is not null.
    _game = Game::Instance();
    // Race opponents get no more: the game, power-up, guard and revive events are the local run's.
    if (!IsLocalRunner()) return;
    subscribeLocal();
    ResetEffectSkill();
}

void CharacterRendering::followRouteManager() {
    // The run controller makes the route manager after it sets the runner up: it is followed from
    // the first menu or intro on where it exists (never made from here).
    using NORVAK::Velmor::Routes::RouteManager;
    // Initialize, the menu stage and the intro each call this; once the manager is linked, the
    // later calls return here and the route event stays connected a single time.
    if (_routeManager || !RouteManager::IsInstantiated()) return;
    _routeManager = &RouteManager::Instance();
    _routeCreated = _routeManager->OnRouteCreated.subscribeScoped(
        [this](RouteManager&, const NORVAK::Velmor::Routes::RouteCreatedEventArgs& a) {
            if (a.Route != nullptr) RouteManager_OnRouteCreated(*a.Route);
        });
}

// Needs _character to be set. The lambdas hold this, so their connections are kept in
// _connections, which ends them when it is cleared in onDestroy or goes with the component.
void CharacterRendering::subscribeRunner() {
    CharacterBase& c = *_character;
    auto& k = _connections;
    k.push_back(c.OnChangeTrack.subscribeScoped(
        [this](CharacterBase::OnChangeTrackDirection d) { OnChangeTrack(d); }));
    k.push_back(c.OnStumble.subscribeScoped([this](const std::string& a, CharacterBase::StumbleType t,
                                                   CharacterBase::StumbleHorizontalHit h,
                                                   CharacterBase::StumbleVerticalHit v, const std::string& n,
                                                   bool s) { OnStumble(a, t, h, v, n, s); }));
    k.push_back(c.OnRevive.subscribeScoped([this] { OnRevive(); }));
    k.push_back(c.OnResetTeleportFX.subscribeScoped([this] { ResetCharacterTeleportFX(); }));
    k.push_back(c.OnTutorialMoveBackToCheckPoint.subscribeScoped(
        [this](float d) { OnTutorialMoveBackToCheckPoint(d); }));
    k.push_back(c.OnTutorialStartFromCheckPoint.subscribeScoped([this] { OnTutorialStartFromCheckPoint(); }));
    k.push_back(c.OnHitByTrain.subscribeScoped([this] { OnHitByTrain(); }));
    k.push_back(c.OnJump.subscribeScoped([this](float h, bool sound) { OnJump(h, sound); }));
    k.push_back(c.OnDoubleJump.subscribeScoped([this] { OnDoubleJump(); }));
    k.push_back(c.OnJumpIfHitByTrain.subscribeScoped([this] { OnJump(); }));
    k.push_back(c.OnRoll.subscribeScoped([this] { OnRoll(); }));
    k.push_back(c.OnHangtime.subscribeScoped([this] { Character_OnHangtime(); }));
    k.push_back(c.IsGrounded.OnChange.subscribeScoped([this](const bool& g) { OnChangeIsGrounded(g); }));
    k.push_back(c.OnTeleboardStart.subscribeScoped(
        [this](float d, eng::Vec3 offset, float speed) { HandleOnTeleboardStart(d, offset, speed); }));
    k.push_back(c.OnRouteDone.subscribeScoped([this](bool destructing) { OnRouteDone(destructing); }));
    k.push_back(c.OnEnterRouteEnd.subscribeScoped([this] { Character_OnEnterRouteEnd(); }));
    k.push_back(c.OnToggleDust.subscribeScoped([this](bool on) { ToggleDust(on); }));
    k.push_back(c.OnLanding.subscribeScoped([this](CharacterBase& who) { OnLanding(who); }));
    // A runner without a board state simply gets none of the ride handlers.
    if (RovurirediZtate* board = c.BoardState()) {
        k.push_back(board->OnJump.subscribeScoped([this] { OnJump(); }));
        k.push_back(board->OnRun.subscribeScoped([this] { OnRun(); }));
        k.push_back(board->OnSwitchToHoverboard.subscribeScoped(
            [this](eng::Node* b, const std::vector<::Hoverboard::BoardAbility>& a) {
                OnSwitchToHoverboard(b, a);
            }));
        k.push_back(board->OnEndHoverboard.subscribeScoped([this] { OnSwitchToRunning(); }));
    }
    k.push_back(c.OnShowEffectSkillforUIEvent.subscribeScoped(
        [this](CharacterModel* model, const std::vector<int>& show) { SetEffectSkillUI(model, show); }));
    // The end of every ride puts the effect skills the board hid back on.
    k.push_back(::Hoverboard::EffectsOnEndHoverboard.subscribeScoped([this] { ResetEffectSkill(); }));
}

namespace {
// The flight states report their starts, stops and fly-ahead as they grow those events; a state
// without one is simply not followed there.
template <typename Jetpack>
void followJetpack(Jetpack* js, CharacterRendering& r, std::vector<eng::ScopedConnection>& k) {
    // The requires tests depend on the template parameter, so a branch for an event the state
    // lacks is dropped at compile time instead of failing to build. The lambdas refer to r, which
    // is sound because k is r's own connection list and does not outlast it.
    if (js == nullptr) return;
    if constexpr (requires { js->OnStart.subscribeScoped([](bool) {}); })
        k.push_back(js->OnStart.subscribeScoped([&r](bool head) { r.OnSwitchToJetpack(head); }));
    if constexpr (requires { js->OnStop.subscribeScoped([](bool) {}); })
        k.push_back(js->OnStop.subscribeScoped([&r](bool head) { r.JetpackOnStop(head); }));
    if constexpr (requires { js->OnFlyAheadStart.subscribeScoped([] {}); })
        k.push_back(js->OnFlyAheadStart.subscribeScoped([&r] { r.JetpackOnFlyAheadStart(); }));
    if constexpr (requires { js->OnFlyAheadUpdate.subscribeScoped([](float) {}); })
        k.push_back(js->OnFlyAheadUpdate.subscribeScoped([&r](float t) { r.JetpackOnFlyAheadUpdate(t); }));
}
template <typename Pogo>
void followPogo(Pogo* ps, CharacterRendering& r, std::vector<eng::ScopedConnection>& k) {
    if (ps == nullptr) return;
    if constexpr (requires { ps->OnStart.subscribeScoped([] {}); })
        k.push_back(ps->OnStart.subscribeScoped([&r] { r.PogostickOnStart(); }));
    if constexpr (requires { ps->OnHangtime.subscribeScoped([] {}); })
        k.push_back(ps->OnHangtime.subscribeScoped([&r] { r.PogostickOnHangtime(); }));
    if constexpr (requires { ps->OnStop.subscribeScoped([] {}); })
        k.push_back(ps->OnStop.subscribeScoped([&r] { r.PogostickOnStop(); }));
}
}  // namespace

// Called from Initialize for the local runner, after the singletons have been looked up. Each
// source is tested by itself, so a missing guard, power-up state or revive screen costs its own
// events and no others.
void CharacterRendering::subscribeLocal() {
    auto& k = _connections;
    if (_game != nullptr) {
        k.push_back(
            _game->IsInGame.OnChange.subscribeScoped([this](const bool& in) { IsInGame_OnChange(in); }));
        k.push_back(_game->OnStageMenuSequence.subscribeScoped([this] { OnStageMenuSequence(); }));
        k.push_back(_game->OnIntroRun.subscribeScoped([this] { OnIntroRun(); }));
        k.push_back(
            _game->OnTurboHeadstartInput.subscribeScoped([this](int v) { HandleOnTurboHeadstart(v); }));
        k.push_back(_game->OnDeath.subscribeScoped([this] { HandleOnDeath(); }));
    }
    followJetpack(_jetpackState.get(), *this, k);
    if (auto* s = _superSneakers.get()) {
        k.push_back(s->OnSwitchToSuperSneakers.subscribeScoped([this] { OnSwitchToSuperSneakers(); }));
        k.push_back(s->SuperSneakerOnStop.subscribeScoped([this] { SuperSneakersOnStop(); }));
    }
    followPogo(_pogoStickState.get(), *this, k);
    if (auto* g = _followingGuard.get())
        k.push_back(g->OnCatchPlayer.subscribeScoped(
            [this](const std::string& caught, float t, float wait) { OnCatchPlayer(caught, t, wait); }));
    k.push_back(SlideinPowerupHelper::OnScoreBoostActivated.subscribeScoped(
        [this](int tier) { HandleOnScorebooster(tier); }));
    // The revive sequence's own events: the runner's revive event (above) runs the revive handler too.
    if (Revive* revive = Revive::Instance()) {
        k.push_back(revive->OnRevive.subscribeScoped([this] { OnRevive(); }));
        k.push_back(revive->OnSwitchToRunning.subscribeScoped([this] { OnSwitchToRunning(); }));
    }
}

// Gives null when the bundle yields no model, which sends InitializeCharacterModel on to the
// template. A model that is found is set to the runner's origin without rotation.
eng::Node* CharacterRendering::LoadCharacterModelFromBundle() {
    eng::Node* model = BundledModel::InstantiateFromBundle(characterModelBundle, node());
    if (model) {
        model->xform().setLocalPosition(eng::Vec3::zero());
        model->xform().setLocalRotation(eng::Quat::identity());
    }
    return model;
}

// Tries the bundle, then the template, then a bare node made in code, so that a model always comes
// out. Afterwards the avatar has a CharacterModel, and a clip player has been added if none was
// found. Both are needed by the animation wrapper bound at the end.
void CharacterRendering::InitializeCharacterModel() {
    // The static initialiser runs registerType on the first call in the process and not again. It
    // stands before the loading, because a template's components are looked up by their registered
    // names.
    static const bool registered = (registerType(), true);
    (void)registered;
    eng::Node* model = LoadCharacterModelFromBundle();
    // The template is not loaded when the bundle has already supplied the model.
    auto tpl = model ? nullptr : eng::Resources::loadTemplate(characterModelPrefab);
    if (model) {
    } else if (tpl) {
        model = &world().clone(*tpl, &node());
        model->xform().setLocalPosition(eng::Vec3::zero());
    } else {
        // A runner without its template still gets an avatar to animate.
        model = &world().create("CharacterModel", &node());
        model->add<CharacterModel>();
        model->add<eng::ClipPlayer>().playAutomatically = false;
    }
    CharacterModel* cm = model->get<CharacterModel>();
    if (cm == nullptr) cm = &model->add<CharacterModel>();
    if (cm->CharacterAnimation() == nullptr) model->add<eng::ClipPlayer>().playAutomatically = false;
    _characterModel = cm;
    // Every particle system inside the model is stopped when a run's intro starts.
    _shadowMeshRenderer = cm->MeshBlobShadow();
    // Later plays and fades go through this wrapper, so it must be pointed at the new avatar's
    // player before clips are added.
    _characterSafeAnimation.Animation(cm->CharacterAnimation());
    // No board is being ridden at this point. Until a board's player is set, the hoverboard
    // lookups have no clips to find.
    _rovurirediZafeAnimation.Animation(nullptr);
    // The keyframed sounds are bound by the model's InitializeCharacter or RecreateCharacter.
}

// Sets up two independent parts, the rendering effects and the teleport warp. Either may be
// missing without stopping the other. The material is made in both outcomes, so
// teleboardFXMaterial is not null afterwards.
void CharacterRendering::InitializeCharacterRenderingEffects() {
    if (!characterRenderingEffectsPrefab.empty() &&
        eng::Resources::exists(characterRenderingEffectsPrefab, ".node.json"))
        if (auto tpl = eng::Resources::loadTemplate(characterRenderingEffectsPrefab)) {
            eng::Node& fx = world().clone(*tpl, &node());
            if (auto* effects = fx.findInTree<CharacterRenderingEffects>(true)) {
                _characterRenderingEffects = effects;
                if (_characterModel) effects->Initialize(*_characterModel, *_character);
            }
        }
    if (auto tpl = eng::Resources::loadTemplate(teleboardWarpPrefab)) {
        eng::Node& warp = world().clone(*tpl, &node());
        _teleboardWarpGameObject = &warp;
        if (auto* player = warp.findInTree<eng::ClipPlayer>(true)) {
            player->playAutomatically = false;
            _teleboardAnimation = player->state("teleboardWarp");
        }
        // The warp clip is enabled at full weight but with speed 0, so it rests on its first frame
        // and does not advance by itself. The node is then switched off until it is wanted.
        if (_teleboardAnimation != nullptr) {
            _teleboardAnimation->setNormalizedTime(0);
            _teleboardAnimation->setWeight(1);
            _teleboardAnimation->setEnabled(true);
            _characterSafeAnimation.SetSpeed(*_teleboardAnimation, 0);
        }
        warp.activate(false);
    }
    // A copy is made because the loaded material is read-only here, and changing the copy leaves
    // the loaded one as it was. If loading fails, an empty material takes its place.
    if (auto m = eng::Material::load(teleboardFXMaterialPath))
        teleboardFXMaterial = std::make_shared<eng::Material>(*m);
    else
        teleboardFXMaterial = std::make_shared<eng::Material>();
}

void CharacterRendering::InitHoverboardRendering() {
    // Taken once: a later call (another board loaded) keeps the lists taken first.
    if (_defaultHoverboardTaken) return;
    _defaultHoverboardTaken = true;
    // The default board's lists are the fallback of boards whose own lists are empty; the clip table
    // carries them.
    LoadClipTable();
}

// The new avatar has to be in place before the rest. The collected particle systems belong to the
// avatar's tree, the rendering effects are told of the new model, and the clips must be on the new
// player before the menu clip is played.
CharacterModel* CharacterRendering::RecreateCharacterModel() {
    InitializeCharacterModel();
    if (_characterModel) _characterModel->RecreateCharacter();
    CollectKillParticleSystems();
    if (auto* fx = RenderingEffects(); fx && _characterModel) fx->RecreateModel(*_characterModel);
    // The clip table and the record of added clips stay; the new avatar's player needs the clips.
    if (eng::ClipPlayer* p = CharacterAnimation())
        for (const auto& c : _addedAnimClipsNames)
            if (c && !p->has(c->name())) p->addClip(c, c->name());
    // Run last, so that the menu pose, the eyes and the spray can are applied to the new avatar
    // with its clips already added.
    OnStageMenuSequence();
    return _characterModel.get();
}

// Puts the avatar into its menu pose. The routines are stopped first, because a pending
// CrossFadeRunAfter or celebration loop would otherwise fade its own clip over the menu animation.
void CharacterRendering::OnStageMenuSequence() {
    stopAllRoutines();
    followRouteManager();
    CharacterModel* cm = _characterModel.get();
    if (cm != nullptr) {
        // Remembers whether the outfit is switched on at this moment; without an outfit the
        // earlier value is kept.
        if (auto* outfit = cm->OutfitModel()) _isCachedCustomizationState = outfit->enabled();
        cm->node().xform().setLocalRotation(eng::Quat::identity());
    }
    if (_characterSafeAnimation.HasAnimation()) {
        // The state in which the runner was caught is disabled by name before the menu clip plays,
        // so that it does not go on blending into the menu pose.
        if (!_caughtAnimationState.empty()) _characterSafeAnimation.SetEnabled(_caughtAnimationState, false);
        _characterSafeAnimation.SetLocalRotation(eng::Quat::identity());
        _characterSafeAnimation.Play(animations.TopMenu());
    }
    if (cm != nullptr) {
        if (eng::Node* can = cm->SprayCanModel()) can->activate(true);
    }
    if (cm != nullptr) cm->StartEyeAnimations(CharacterModel::ModelScreen::Character);
    ResetJetpackTrusters();
}

// Moves the avatar from the menu to the run. The model's particle systems are stopped before
// OnSwitchToRunning, the run clip is queued behind whatever that starts, and the menu's spray can
// and eye animation are ended.
void CharacterRendering::OnIntroRun() {
    followRouteManager();
    // The links are weak, so a system that has been destroyed since it was collected is skipped.
    for (const auto& p : _killParticleSystem)
        if (eng::ParticleEmitter* e = p.get()) e->stop();
    OnSwitchToRunning();
    _characterSafeAnimation.CrossFadeQueued(animations.Run(), 0.2f);
    if (CharacterModel* cm = _characterModel.get())
        if (eng::Node* can = cm->SprayCanModel()) can->activate(false);
    if (CharacterModel* cm = _characterModel.get()) cm->StopEyeAnimations();
    // Cleared here so that a new run does not begin with the death mark of the last one.
    _isDeath = false;
}

// The old links are dropped before the model is tested, so a runner without a model ends with an
// empty list and not with the systems of an earlier avatar. It has to be called again whenever the
// avatar is replaced.
void CharacterRendering::CollectKillParticleSystems() {
    _killParticleSystem.clear();
    CharacterModel* cm = _characterModel.get();
    if (cm == nullptr) return;
    std::vector<eng::ParticleEmitter*> systems;
    cm->node().findAllInTree<eng::ParticleEmitter>(systems, true);
    for (eng::ParticleEmitter* e : systems) _killParticleSystem.emplace_back(e);
}

void CharacterRendering::onDestroy() {
    // The subscriptions (route manager included) end with their scoped connections.
    _connections.clear();
    _alternateRoutes.clear();
    _routeCreated = {};
}

// Going into the pause resets the teleport effect; coming back from it does nothing.
void CharacterRendering::onApplicationPause(bool paused) {
    if (paused) ResetTeleportFx();
}

// ---- clips ------------------------------------------------------------------------------------------

CharacterRendering::Names CharacterRendering::InitializeClips(const ClipArray& clips, const Names* excluded) {
    Names out;
    AssignClips(out, clips, excluded);
    return out;
}

// Rewrites out with the names of the clips and adds clips not yet recorded to the player. Null and
// excluded clips are left out of both. If out holds three names and two clips pass, places 0 and 1
// are overwritten and the third is erased. excluded must not be the same list as out, as out
// changes during the loop.
void CharacterRendering::AssignClips(Names& out, const ClipArray& clips, const Names* excluded) {
    std::size_t n = 0;
    for (const auto& clip : clips) {
        if (!clip) continue;
        if (excluded != nullptr &&
            std::find(excluded->begin(), excluded->end(), clip->name()) != excluded->end())
            continue;
        // Clips are compared by pointer, not by name. The table reader gives entries of one name
        // the same clip, so a clip used in several lists is added to the player once, while its
        // name still goes into each of those lists.
        if (std::find(_addedAnimClipsNames.begin(), _addedAnimClipsNames.end(), clip) ==
            _addedAnimClipsNames.end()) {
            _addedAnimClipsNames.push_back(clip);
            _characterSafeAnimation.AddClip(clip, clip->name());
        }
        // Assigning into the existing string reuses its storage, so switching lists during a run
        // need not allocate when the new name fits.
        if (n < out.size())
            out[n].assign(clip->name());
        else
            out.push_back(clip->name());
        ++n;
    }
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(n), out.end());
}

// The results of these calls are dropped; they are made for the work done inside them, so that it
// is not left for the frame in which a power-up starts.
void CharacterRendering::ReadyPowerupParts() {
    if (CharacterModel* cm = _characterModel.get()) {
        cm->MeshJetpack();
        cm->MeshCoinMagnet();
    }
    if (CharacterRenderingEffects* fx = RenderingEffects()) fx->ReadyTrails();
}

void CharacterRendering::ReadyPowerupClips() {
    // A run's first jetpack or pogo stick added its clips to the player and grew the lists it
    // switches inside its frame; both are done here, in the order the first flight would add them.
    const JetpackClips& j = jetpackAnimations;
    const PogostickClips& p = pogostickClips;
    // The returned names are not needed here. The calls are made because InitializeClips adds the
    // clips to the player as it goes.
    for (const ClipArray* c : {&j.run, &j.dodgeLeft, &j.dodgeRight, &j.turboHeadstart1, &j.turboHeadstart2,
                               &p.run, &p.dodgeLeft, &p.dodgeRight})
        InitializeClips(*c);
    // The avatar's excluded clips stay out, as the pogo stick's start leaves them out.
    InitializeClips(p.hangtime, OutfitExcludedAnimations());
    const AnimationClipLists& d = defaultAnimations;
    Animations& a = animations;
    // Reserves space for the longest list that may be switched in, or for the current length if
    // that is greater. If RUN holds one name and the pogo stick brings three, there is room for
    // three, and AssignClips can append without growing the vector. reserve does not change the
    // names already present.
    auto room = [](Names& names, std::initializer_list<const ClipArray*> lists) {
        std::size_t most = names.size();
        for (const ClipArray* l : lists) most = std::max(most, l->size());
        names.reserve(most);
    };
    room(a.RUN, {&d.run, &j.run, &p.run, &SuperSneaksAnimations.run});
    room(a.DODGE_LEFT, {&d.dodgeLeft, &j.dodgeLeft, &p.dodgeLeft});
    room(a.DODGE_RIGHT, {&d.dodgeRight, &j.dodgeRight, &p.dodgeRight});
    room(a.TURBO_HEADSTART1, {&j.turboHeadstart1});
    room(a.TURBO_HEADSTART2, {&j.turboHeadstart2});
    room(a.HANGTIME, {&d.hangtime, &p.hangtime});
}

namespace {
using Cache = std::map<std::string, std::shared_ptr<const eng::Clip>, std::less<>>;

// One clip entry of the table; clips of the same name are one shared clip.
std::shared_ptr<const eng::Clip> readClip(const nlohmann::json& j, Cache& cache, const std::string& source) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        eng::Log::error("Clip table '" + source + "': a clip entry needs a \"name\"");
        return nullptr;
    }
    const std::string name = j["name"].get<std::string>();
    // The first entry of a name decides. A later entry with the same name gives back that clip,
    // and whatever else the later entry says is not read.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto clip = eng::Clip::fromJson(j, name, source);
    // A failed clip is not put in the cache, so another entry with the same name is still tried.
    if (!clip) return nullptr;
    cache[name] = clip;
    return clip;
}

// A missing key quietly gives an empty list, while a key that is not an array is logged.
// Unreadable entries are dropped, so the result can be shorter than the array: three entries of
// which one has no name give two clips.
ClipArray readArray(const nlohmann::json& section, const char* key, Cache& cache, const std::string& source) {
    ClipArray out;
    if (!section.is_object() || !section.contains(key)) return out;
    const auto& a = section[key];
    if (!a.is_array()) {
        eng::Log::error("Clip table '" + source + "': \"" + key + "\" must be an array");
        return out;
    }
    for (const auto& e : a)
        if (auto c = readClip(e, cache, source)) out.push_back(std::move(c));
    return out;
}

// An entry that is not an array of two is logged and skipped. In a well-formed pair a clip that
// cannot be read stays null and the pair is kept, so the other half remains at its place.
HoverboardRendering::Pairs readPairs(const nlohmann::json& section, const char* key, Cache& cache,
                                     const std::string& source) {
    HoverboardRendering::Pairs out;
    if (!section.is_object() || !section.contains(key) || !section[key].is_array()) return out;
    for (const auto& p : section[key]) {
        if (!p.is_array() || p.size() != 2) {
            eng::Log::error("Clip table '" + source + "': a board pair is [character clip, board clip]");
            continue;
        }
        out.push_back({readClip(p[0], cache, source), readClip(p[1], cache, source)});
    }
    return out;
}
}  // namespace

// Reads whatever keys the section holds instead of a fixed set, and leaves out lists that came out
// empty. It uses its own cache and touches no member lists, so it works apart from LoadClipTable
// and its read-once mark.
std::vector<CharacterRendering::ClipList> CharacterRendering::ReadOnFootClipLists(const std::string& table) {
    std::vector<ClipList> lists;
    auto j = eng::Resources::loadJson(table, ".json", "clip table");
    if (!j || !j->is_object() || !j->contains("defaultAnimations") ||
        !(*j)["defaultAnimations"].is_object()) {
        eng::Log::error("Clip table '" + table + "' has no \"defaultAnimations\" object");
        return lists;
    }
    Cache cache;
    const nlohmann::json& section = (*j)["defaultAnimations"];
    for (auto it = section.begin(); it != section.end(); ++it) {
        ClipArray clips = readArray(section, it.key().c_str(), cache, table);
        if (!clips.empty()) lists.emplace_back(it.key(), std::move(clips));
    }
    return lists;
}

void CharacterRendering::LoadClipTable() {
    // Both InitializeAnimations and InitHoverboardRendering come here, and the first call does the
    // work. The mark is set before reading, so a table that is missing or malformed is reported
    // once and not tried again.
    if (_clipTableRead) return;
    _clipTableRead = true;
    if (clipTable.empty()) return;
    auto j = eng::Resources::loadJson(clipTable, ".json", "clip table");
    if (!j || !j->is_object()) {
        eng::Log::error("Clip table '" + clipTable + "' is missing or not an object");
        return;
    }
    Cache cache;
    const std::string& src = clipTable;
    // The section lambda below returns references into j or to this object, so both must stay
    // alive until the last list has been read.
    const auto empty = nlohmann::json::object();
    // A section the table leaves out reads as empty: its lists keep their names at creation.
    auto section = [&](const char* name) -> const nlohmann::json& {
        return j->contains(name) ? (*j)[name] : empty;
    };
    const auto& d = section("defaultAnimations");
    // A list that already holds clips is kept and the table fills just the empty ones, so clips
    // set beforehand take precedence. The hoverboard lists further down are read without this test
    // and replace what was there.
    auto fill = [&](ClipArray& target, const nlohmann::json& section, const char* key) {
        if (target.empty()) target = readArray(section, key, cache, src);
    };
    AnimationClipLists& a = defaultAnimations;
    fill(a.topMenu, d, "topMenu");
    fill(a.introRun, d, "introRun");
    fill(a.run, d, "run");
    fill(a.jump, d, "jump");
    fill(a.hangtime, d, "hangtime");
    fill(a.doubleJump, d, "doubleJump");
    fill(a.doubleHangtime, d, "doubleHangtime");
    fill(a.landing, d, "landing");
    fill(a.dodgeLeft, d, "dodgeLeft");
    fill(a.dodgeRight, d, "dodgeRight");
    fill(a.roll, d, "roll");
    fill(a.hitMid, d, "hitMid");
    fill(a.hitUpper, d, "hitUpper");
    fill(a.hitLower, d, "hitLower");
    fill(a.hitMoving, d, "hitMoving");
    fill(a.stumble, d, "stumble");
    fill(a.stumbleMix, d, "stumbleMix");
    fill(a.stumbleDeath, d, "stumbleDeath");
    fill(a.stumbleLeftSide, d, "stumbleLeftSide");
    fill(a.stumbleRightSide, d, "stumbleRightSide");
    fill(a.stumbleLeftCorner, d, "stumbleLeftCorner");
    fill(a.stumbleRightCorner, d, "stumbleRightCorner");
    fill(a.holdMagnet, d, "holdMagnet");
    fill(a.slip, d, "slip");
    fill(a.boom, d, "boom");
    fill(a.bumpObstacle, d, "bumpObstacle");
    fill(a.waterPolo, d, "waterPolo");
    fill(a.kaiChang, d, "kaiChang");
    fill(a.kaiChangIdle, d, "kaiChangIdle");
    fill(a.jieShu, d, "jieShu");
    fill(a.qingZhu_ZD, d, "qingZhu_ZD");
    fill(a.qingZhu_LJ, d, "qingZhu_LJ");
    const auto& jp = section("jetpackAnimations");
    fill(jetpackAnimations.run, jp, "run");
    fill(jetpackAnimations.dodgeLeft, jp, "dodgeLeft");
    fill(jetpackAnimations.dodgeRight, jp, "dodgeRight");
    fill(jetpackAnimations.turboHeadstart1, jp, "turboHeadstart1");
    fill(jetpackAnimations.turboHeadstart2, jp, "turboHeadstart2");
    const auto& pg = section("pogostickClips");
    fill(pogostickClips.run, pg, "run");
    fill(pogostickClips.hangtime, pg, "hangtime");
    fill(pogostickClips.dodgeLeft, pg, "dodgeLeft");
    fill(pogostickClips.dodgeRight, pg, "dodgeRight");
    const auto& ss = section("SuperSneaksAnimations");
    fill(SuperSneaksAnimations.run, ss, "run");
    const auto& hb = section("hoverboard");
    auto& l = _defaultHoverboardAnimationList;
    // Tested here because the default entry is a single clip read directly; the readers of lists
    // and pairs make the same test themselves.
    if (hb.is_object() && hb.contains("default"))
        l.defaultHoverboardAnimation = readClip(hb["default"], cache, src);
    l.runAnimations = readPairs(hb, "run", cache, src);
    l.landAnimations = readPairs(hb, "land", cache, src);
    l.jumpAnimations = readPairs(hb, "jump", cache, src);
    l.hangtimeAnimations = readPairs(hb, "hangtime", cache, src);
    l.rollAnimations = readPairs(hb, "roll", cache, src);
    l.dodgeLeftAnimations = readPairs(hb, "dodgeLeft", cache, src);
    l.dodgeRightAnimations = readPairs(hb, "dodgeRight", cache, src);
    l.grindAnimations = readPairs(hb, "grind", cache, src);
    l.grindLandAnimations = readPairs(hb, "grindLand", cache, src);
    l.getOnBoardAnimations = readPairs(hb, "getOnBoard", cache, src);
}

// Turns the clip arrays into name lists and fills the player. The table must be read first.
// ReadyPowerupClips has to follow the assignments, because assigning a new list would discard the
// space it reserves, and the stumble layering comes last because it looks up states of clips
// already added.
void CharacterRendering::InitializeAnimations() {
    LoadClipTable();
    // An entry left from an earlier player would make AssignClips take the clip as already added
    // and not give it to the player now bound.
    _addedAnimClipsNames.clear();
    AnimationClipLists& d = defaultAnimations;
    Animations& a = animations;
    // The names are dropped: the super sneakers' run clips are put on the player now, while RUN
    // starts with the ordinary ones.
    InitializeClips(SuperSneaksAnimations.run);
    a.RUN = InitializeClips(d.run);
    a.INTRO_RUN = InitializeClips(d.introRun);
    a.LAND = InitializeClips(d.landing);
    // The big and small landings start from the same clips as the ordinary one, and the small jump
    // below shares the ordinary jump's. They are separate lists, so one can be switched without
    // changing the others.
    a.BIG_LAND = InitializeClips(d.landing);
    a.SMALL_LAND = InitializeClips(d.landing);
    a.JUMP = InitializeClips(d.jump);
    a.SMALL_JUMP = InitializeClips(d.jump);
    a.HANGTIME = InitializeClips(d.hangtime);
    a.DOUBLEJUMP = InitializeClips(d.doubleJump);
    a.DOUBLEHANGTIME = InitializeClips(d.doubleHangtime);
    a.ROLL = InitializeClips(d.roll);
    a.DODGE_LEFT = InitializeClips(d.dodgeLeft);
    a.DODGE_RIGHT = InitializeClips(d.dodgeRight);
    a.TOP_MENU = InitializeClips(d.topMenu);
    a.HIT_MID = InitializeClips(d.hitMid);
    a.HIT_UPPER = InitializeClips(d.hitUpper);
    a.HIT_LOWER = InitializeClips(d.hitLower);
    a.HIT_MOVING = InitializeClips(d.hitMoving);
    a.STUMBLE = InitializeClips(d.stumble);
    a.STUMBLEDEATH = InitializeClips(d.stumbleDeath);
    a.STUMBLE_MIX = InitializeClips(d.stumbleMix);
    a.STUMBLE_LEFT_SIDE = InitializeClips(d.stumbleLeftSide);
    a.STUMBLE_RIGHT_SIDE = InitializeClips(d.stumbleRightSide);
    a.STUMBLE_LEFT_CORNER = InitializeClips(d.stumbleLeftCorner);
    a.STUMBLE_RIGHT_CORNER = InitializeClips(d.stumbleRightCorner);
    a.HOLDMAGNET = InitializeClips(d.holdMagnet);
    a.SLIP = InitializeClips(d.slip);
    a.BOOM = InitializeClips(d.boom);
    a.BUMP_OBSTACLE = InitializeClips(d.bumpObstacle);
    a.WATER_POLO = InitializeClips(d.waterPolo);
    a.KAI_CHANG = InitializeClips(d.kaiChang);
    a.KAI_CHANG_IDLE = InitializeClips(d.kaiChangIdle);
    a.JIE_SHU = InitializeClips(d.jieShu);
    a.QINGZHU_ZD = InitializeClips(d.qingZhu_ZD);
    a.QINGZHU_LJ = InitializeClips(d.qingZhu_LJ);
    ReadyPowerupClips();
    LayerUpperBodyStumbles();
}

// Lets three stumble clips play over the running legs by limiting them to the spine's branch. The
// names are fixed and must match clips on the player; a name that is not there is skipped. Without
// a spine the clips still get their layer and weight but are not limited to part of the body.
void CharacterRendering::LayerUpperBodyStumbles() {
    CharacterModel* cm = _characterModel.get();
    // The avatar may not have woken yet (an inactive runner): its rig looks its nodes up now.
    if (cm != nullptr && cm->SpineTransform() == nullptr && cm->CharacterRig() != nullptr)
        cm->CharacterRig()->FindNodes();
    eng::Node* spine = cm != nullptr ? cm->SpineTransform() : nullptr;
    for (const char* name : {"stumble", "stumbleCornerLeft", "stumbleCornerRight"}) {
        eng::ClipState* s = _characterSafeAnimation.GetAnimationState(name);
        if (s == nullptr) continue;
        if (spine != nullptr) s->addMixingTransform(*spine, true);
        // A layer above the default one lets the stumble take over the joints it drives while the
        // run goes on underneath.
        s->setLayer(2);
        s->setWeight(1);
    }
}

// For callers that need something to play: a name the current board's player does not have is
// replaced by the default hoverboard clip. HasHoverboardAnimation is the plain test without that
// replacement.
std::string CharacterRendering::GetHoverboardAnimationName(const std::string& name) const {
    if (_rovurirediZafeAnimation.HasAnimationClip(name)) return name;
    return animations.DEFAULT_HOVERBOARD_ANIMATION;
}

// The empty name is refused before the player is asked.
bool CharacterRendering::HasHoverboardAnimation(const std::string& name) const {
    return !name.empty() && _rovurirediZafeAnimation.HasAnimationClip(name);
}

// ---- race operations --------------------------------------------------------------------------------

void CharacterRendering::CrossFade(HPowerupPropType type, float duration) {
    // A runner that has finished the race keeps its closing animation; prop effects that arrive
    // afterwards are ignored.
    if (_character && _character->isPVPFinished()) return;
    std::string clip;
    // Missile leads to the boom clip and Peel to the slip clip, while Empty and Lightning go
    // straight to the run. A type not listed leaves clip empty, so nothing new fades in, but the
    // return to the run below is still arranged.
    switch (type) {
        case HPowerupPropType::Empty:
        case HPowerupPropType::Lightning:
            clip = animations.Run();
            break;
        case HPowerupPropType::Missile:
            clip = animations.Boom();
            break;
        case HPowerupPropType::Fly:
        case HPowerupPropType::Bubble:
            clip = animations.WaterPolo();
            break;
        case HPowerupPropType::Peel:
            clip = animations.Slip();
            break;
        default:
            break;
    }
    if (!clip.empty()) {
        // A clip that is already playing is stopped and played again, so that a second hit of the
        // same kind starts it from the beginning. Stop takes no name here, so it is not limited to
        // this clip.
        if (_characterSafeAnimation.IsPlaying(clip)) {
            _characterSafeAnimation.Stop();
            _characterSafeAnimation.Play(clip);
        } else {
            _characterSafeAnimation.CrossFade(clip, 0.07f);
        }
        if (eng::ClipState* s = _characterSafeAnimation.GetAnimationState(clip)) s->setSpeed(1);
    }
    // A duration of 1.5 brings the run back after 1.5 seconds even if the clip is longer. A
    // negative duration means no fixed time, and the run is queued to follow the clip.
    if (duration >= 0) {
        startRoutine(CrossFadeRunAfter(duration));
    } else {
        // The name is taken once, so the clip that is queued is also the one whose speed is set.
        const std::string run = animations.Run();
        _characterSafeAnimation.CrossFadeQueued(run, 0.2f);
        SetSpeed(run, 1);
    }
}

// Waits on game time, checking once a frame; a duration of 0 fades at once. The run name is taken
// after the wait, so a list switched in the meantime is respected. Returning to the menu stops
// this routine along with the component's others.
eng::Routine CharacterRendering::CrossFadeRunAfter(float duration) {
    const double until = eng::Time::time() + duration;
    while (eng::Time::time() < until) co_yield nullptr;
    const std::string run = animations.Run();
    _characterSafeAnimation.CrossFade(run, 0.2f);
    SetSpeed(run, 1);
}

// An index outside the list, negative or too large, falls back to the first celebration: with
// three clips, 2 plays the third and 5 plays the first.
void CharacterRendering::CrossFadePVPCompleteT(int animIndex) {
    const Names& list = animations.QINGZHU_LJ;
    if (list.empty()) return;
    const std::size_t i = animIndex >= 0 && static_cast<std::size_t>(animIndex) < list.size()
                              ? static_cast<std::size_t>(animIndex)
                              : 0;
    _characterSafeAnimation.CrossFade(list[i], 0.2f);
}

// Rank index 0 is given a varied celebration when there are at least two clips. The first clip
// serves as the resting one, and the others are drawn at random, faded in and followed by it.
// Other ranks, and lists of one clip, just play the first.
void CharacterRendering::CrossFadePVPComplete(int rankIndex) {
    const Names& list = animations.QINGZHU_LJ;
    if (list.empty()) return;
    if (rankIndex != 0 || list.size() < 2) {
        // A single celebration name has nothing to draw from after the first.
        _characterSafeAnimation.Play(list.front());
        return;
    }
    // The draw starts at 1 because place 0 is the resting clip queued after it. With four clips it
    // gives 1, 2 or 3.
    const auto i = static_cast<std::size_t>(eng::Rng::global().range(1, static_cast<int>(list.size())));
    _characterSafeAnimation.CrossFade(list[i], 0.2f);
    _characterSafeAnimation.CrossFadeQueued(list.front(), 0.2f);
    startRoutine(CrossFadePVPCompleteLoop());
}

// Started just when the list holds at least two names, which the draw from 1 upward needs. Once
// more than five seconds have added up it plays another celebration followed by the resting clip,
// then counts again from zero.
eng::Routine CharacterRendering::CrossFadePVPCompleteLoop() {
    float timer = 0;
    for (;;) {
        timer += eng::Time::delta();
        if (timer > 5.0f) {
            const Names& list = animations.QINGZHU_LJ;
            bool any = false;
            // If none of the celebration clips is playing, something else has taken over the
            // avatar, and the loop ends instead of fading over it. This is checked when the time
            // is up, not in each frame.
            for (const auto& n : list) any = any || _characterSafeAnimation.IsPlaying(n);
            if (!any) co_return;
            const auto i =
                static_cast<std::size_t>(eng::Rng::global().range(1, static_cast<int>(list.size())));
            _characterSafeAnimation.CrossFade(list[i], 0.2f);
            _characterSafeAnimation.CrossFadeQueued(list.front(), 0.2f);
            timer = 0;
        }
        co_yield nullptr;
    }
}

// Names are recorded, and a name already on record is ignored, so the first clip added under it
// stays until RemoveRealPVPClip takes it off.
void CharacterRendering::AddRealPVPClip(std::shared_ptr<const eng::Clip> clip, const std::string& name) {
    if (std::find(_realPvpClips.begin(), _realPvpClips.end(), name) != _realPvpClips.end()) return;
    _realPvpClips.push_back(name);
    if (eng::ClipPlayer* p = CharacterAnimation()) p->addClip(std::move(clip), name);
}

// Just names recorded by AddRealPVPClip are accepted, so a name known solely from the clip table
// is not removed from the player here.
void CharacterRendering::RemoveRealPVPClip(const std::string& name) {
    auto it = std::find(_realPvpClips.begin(), _realPvpClips.end(), name);
    if (it == _realPvpClips.end()) return;
    _realPvpClips.erase(it);
    if (eng::ClipPlayer* p = CharacterAnimation()) p->removeClip(name);
}

// Fades to the run at once, where CrossFadeQueuedRun waits for the current clip. The speed is
// reset on the whole run list, not just on the clip faded in, so a run clip chosen later does not
// keep an old speed.
void CharacterRendering::HandleRun() {
    if (eng::ClipPlayer* p = CharacterAnimation()) p->crossFade(animations.Run(), 0.1f);
    for (const auto& n : animations.RUN) SetSpeed(n, _DEFAULT_SPEED_RUN_ANIMATION);
}

// Queues the run behind what is playing. The speeds are set immediately, not when the queued clip
// begins, so a run clip that is still playing changes speed at once.
void CharacterRendering::CrossFadeQueuedRun() {
    if (eng::ClipPlayer* p = CharacterAnimation()) p->crossFadeQueued(animations.Run(), 0.1f);
    for (const auto& n : animations.RUN) SetSpeed(n, _DEFAULT_SPEED_RUN_ANIMATION);
}

void CharacterRendering::SafeTryAddAnimationEvent(eng::ClipPlayer& animationInstance,
                                                  const std::string& animationName,
                                                  const eng::ClipEvent& animationEvent) {
    _characterSafeAnimation.TryAddAnimationEvent(animationInstance, animationName, animationEvent);
}

}  // namespace NORVAK::Velmor::Characters
