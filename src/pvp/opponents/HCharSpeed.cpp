/*
 * Turns a racer's state (normal running, acceleration or deceleration band, bump, sprint) into a
 * speed, one fixed step per logic frame, using the numbers of its table row. ChangeState records a
 * new state and refreshes the effects; LogicUpdate then steps the speed frame by frame, and timers
 * counted in frames end acceleration levels and sprints. The local racer adds sounds, camera
 * clips, a hoverboard and a room message on a bump. An AI dummy runs the same simulation, while
 * any other dummy only shows what UpdateState hands it. Init and Begin must come before the
 * updates.
 */
#include "pvp/opponents/HCharSpeed.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/rt/Value.h"
#include "framework/random/MathUtil.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HPowerupManager.h"
#include "run/character/Character.h"
#include "run/character/Hoverboard.h"
#include "run/character/RovurirediZtate.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/environment/audio/So.h"
#include "run/rendering/CharacterRendering.h"

// ------------------------------------------------------------------------------------------ table

void CsvRecord<HCharSpeedProperty>::Describe(CsvFieldTable<HCharSpeedProperty>& t) {
    using P = HCharSpeedProperty;
    t.field("roleID", &P::roleID)
        .field("normalSpeed", &P::normalSpeed)
        .field("acceleration", &P::acceleration)
        .field("weightParameter", &P::weightParameter)
        .field("energyValue", &P::energyValue)
        .field("energySprintTime", &P::energySprintTime)
        .field("energySprintSpeed", &P::energySprintSpeed)
        .field("startingSpeed", &P::startingSpeed)
        .field("conventionalFriction", &P::conventionalFriction)
        .field("accelerationBandFriction", &P::accelerationBandFriction)
        .field("accelerationBandTime", &P::accelerationBandTime)
        .field("accelerationBandPercentage", &P::accelerationBandPercentage)
        .field("decelerationBandFriction", &P::decelerationBandFriction)
        .field("decelerationBandPercentage", &P::decelerationBandPercentage)
        .field("energyReleaseValue", &P::energyReleaseValue)
        .field("energySprintAcceleration", &P::energySprintAcceleration)
        .field("stumbleSpeedLossPercentage", &P::stumbleSpeedLossPercentage)
        .field("criticalHitSpeedLossPercentage", &P::criticalHitSpeedLossPercentage);
}

namespace {
// A speed of 0 (a racer standing still, or a row that says so) would divide by zero in the band
// formulas: the racer is then taken as barely moving.
constexpr float kMinSpeed = 0.001f;
// The comparison is also false for NaN, which therefore becomes kMinSpeed too.
float guarded(float v) {
    return v > kMinSpeed ? v : kMinSpeed;
}
// The formulas divide by the weight, so zero, a negative value or NaN counts as 1.
float guardedWeight(float w) {
    return w > 0.0f ? w : 1.0f;
}
}  // namespace

// Pulls the speed towards normalSpeed from either side, with the upward pull capped at
// acceleration. With the built-in row, 1100 gives 200 * (1600 / 1100 - 1), about 91 per second;
// 1600 gives 0; 3200 gives -100, so a racer above normal speed slows down gradually. From 0 the
// formula explodes and the cap of 400 applies.
float HCharSpeedProperty::FrameSpeed(float v, float dt) const {
    const float w = guardedWeight(weightParameter);
    const float a = std::min((conventionalFriction / w) * (normalSpeed / guarded(v) - 1.0f), acceleration);
    return v + a * dt;
}

// Each level adds accelerationBandPercentage percent of normalSpeed: with 1600 and 10, level 1
// allows 1760 and level 3 allows 2080.
float HCharSpeedProperty::AccBandCap(int level) const {
    return normalSpeed * (1.0f + static_cast<float>(level) * accelerationBandPercentage / 100.0f);
}

// The drive shrinks as speed grows, and the band's own friction is taken off it. With the built-in
// row at 1600 that is min(200, 600) - 100 = 100 per second. The cap also works downwards: a racer
// already above the level's limit drops to it in a single step.
float HCharSpeedProperty::AccBandFrameSpeed(float v, float dt, int level) const {
    const float w = guardedWeight(weightParameter);
    const float c = conventionalFriction;
    const float a =
        (std::min(normalSpeed * c / guarded(v), c + acceleration * w) - accelerationBandFriction) / w;
    return std::min(v + a * dt, AccBandCap(level));
}

// Same drive as in the acceleration band, but against a much larger friction: at 1600 the built-in
// row gives 200 - 600 = -400 per second, down to a floor of 70 percent, 1120. The outer min with v
// keeps the floor from speeding anyone up: a racer entering at 1000 stays at 1000.
float HCharSpeedProperty::DecBandFrameSpeed(float v, float dt) const {
    const float w = guardedWeight(weightParameter);
    const float c = conventionalFriction;
    const float a =
        (std::min(normalSpeed * c / guarded(v), c + acceleration * w) - decelerationBandFriction) / w;
    return std::min(std::max(v + a * dt, decelerationBandPercentage * normalSpeed / 100.0f), v);
}

float HCharSpeedProperty::EnergyFrameSpeed(float v, float dt) const {
    return std::min(v + energySprintAcceleration * dt, energySprintSpeed);
}

float HCharSpeedProperty::EnergyFinishFrameSpeed(int level) const {
    return AccBandCap(level);
}

// Frames are whole, and a remainder is dropped: if the interval were 20 ms, 3000 ms would be 150
// frames and 1999 ms 99. The negated test sends NaN to 0 as well, and the cap keeps the cast
// within the range of int.
int HCharSpeedProperty::DurationFrames(float milliseconds) {
    if (!(milliseconds > 0.0f)) return 0;
    const float capped = std::min(milliseconds, 1.0e9f);
    return static_cast<int>(capped) / PvpBehaviour::FPS_INTERVAL;
}

HCharSpeedPropertyManager& HCharSpeedPropertyManager::instance() {
    static HCharSpeedPropertyManager manager;
    return manager;
}

void HCharSpeedPropertyManager::_Init() {
    if (!DataConfigReader::ReadCSV(_properties))
        eng::Log::error("HCharSpeedProperty: table not read; racers use the built-in row");
    // The row every racer falls back on; a table without it would leave racers without numbers.
    fallback_.roleID = "nick";
    fallback_.normalSpeed = 1600.0f;
    fallback_.acceleration = 400.0f;
    fallback_.weightParameter = 1.0f;
    fallback_.energySprintTime = 3000.0f;
    fallback_.energySprintSpeed = 2400.0f;
    fallback_.startingSpeed = 1100.0f;
    fallback_.conventionalFriction = 200.0f;
    fallback_.accelerationBandFriction = 100.0f;
    fallback_.accelerationBandTime = 2000.0f;
    fallback_.accelerationBandPercentage = 10.0f;
    fallback_.decelerationBandFriction = 600.0f;
    fallback_.decelerationBandPercentage = 70.0f;
    fallback_.energySprintAcceleration = 2000.0f;
    fallback_.stumbleSpeedLossPercentage = 30.0f;
    fallback_.criticalHitSpeedLossPercentage = 60.0f;
}

// Tries the id, then the "nick" row, then the built-in row, so an unknown id or an unread table
// still yields numbers. The built-in row is filled by _Init, which has to run before the first
// lookup.
const HCharSpeedProperty& HCharSpeedPropertyManager::GetCharSpeedProperty(const std::string& id) const {
    auto it = _properties.find(id);
    if (it != _properties.end()) return it->second;
    it = _properties.find("nick");
    return it != _properties.end() ? it->second : fallback_;
}

// ------------------------------------------------------------------------------------------- base

bool HCharSpeedBase::InRace() {
    // When the isRealPvpRun hook is set, it decides alone and Game is not consulted; without a
    // hook or a Game the answer is no.
    if (isRealPvpRun != nullptr) return isRealPvpRun();
    const Game* g = Game::Instance();
    return g != nullptr && g->type_ == GameType::RealPVP;
}

int HCharSpeedBase::Now() {
    return currentFrame != nullptr ? currentFrame() : PvpBehaviour::Time::frameCount();
}

void HCharSpeedBase::Init(const std::string& characterId) {
    _property = HCharSpeedPropertyManager::instance().GetCharSpeedProperty(characterId);
}

void HCharSpeedBase::Begin() {
    ChangeState(HCharSpeedState::Normal, 0.0f, 1);
    _speed = _property.startingSpeed;
    // Frames before the start are not simulated: the first update steps from the frame after this
    // one.
    _frame = Now();
    _isBegan = true;
}

void HCharSpeedBase::End() {
    ChangeState(HCharSpeedState::Idle, 0.0f, 1);
    // With _isBegan cleared no further frame runs, so the speed rests at startingSpeed and the
    // Idle step does not set it to 0.
    _speed = _property.startingSpeed;
    _isBegan = false;
}

// Outside a race the request is dropped entirely. The effect checks come last because they read
// the state and level that the change leaves behind.
void HCharSpeedBase::ChangeState(HCharSpeedState state, float bumpSpeedLossPercentage, int accLevel) {
    if (!InRace()) return;
    _ChangeState(state, bumpSpeedLossPercentage, accLevel);
    _CheckEnergyFX();
    _CheckAccFX();
    _CheckCameraFX();
}

// Levels stack up to MAX_ACC_LEVEL, and each rise restarts the full band time, even when the level
// is already at its maximum. A rise below 1 leaves the timer alone.
void HCharSpeedBase::_IncAccLevelState(int rise) {
    if (rise < 1) return;
    _accLevel = std::min(MAX_ACC_LEVEL, _accLevel + rise);
    _durationFrameEnd = Now() + HCharSpeedProperty::DurationFrames(_property.accelerationBandTime);
}

// Works in two passes: the switch adjusts level and timer while _state still holds the old state,
// then the code below decides whether the new state is taken. A sprint does not simply give way,
// so a request can end up changing only _isAccAfterEnergy.
void HCharSpeedBase::_ChangeState(HCharSpeedState state, float bumpSpeedLossPercentage, int accLevel) {
    switch (state) {
        case HCharSpeedState::Idle:
        case HCharSpeedState::Dec:
            _ResetAccLevelState();
            break;
        case HCharSpeedState::Normal:
            break;
        case HCharSpeedState::Acc:
            // During a sprint _durationFrameEnd holds the sprint's end; raising the level here
            // would overwrite it with the band's time.
            if (_state != HCharSpeedState::Energy) _IncAccLevelState(accLevel);
            break;
        case HCharSpeedState::Bump:
            _ResetAccLevelState();
            _bumpSpeedLossPercentage = bumpSpeedLossPercentage;
            break;
        case HCharSpeedState::Energy:
            // Level 0 keeps the level timeout in _FrameUpdate from firing on the sprint's end
            // frame, since both share _durationFrameEnd.
            _accLevel = 0;
            _durationFrameEnd = Now() + HCharSpeedProperty::DurationFrames(_property.energySprintTime);
            break;
    }
    if (_state == HCharSpeedState::Energy) {
        if (state == HCharSpeedState::Acc) {
            // A band met during a sprint is only remembered; _FrameUpdate enters it when the
            // sprint runs out. While it is remembered, Normal is ignored and the sprint goes on,
            // whereas Idle, Dec and Bump still break it off.
            _isAccAfterEnergy = true;
        } else if (!(state == HCharSpeedState::Normal && _isAccAfterEnergy)) {
            _state = state;
            _isAccAfterEnergy = false;
        }
        return;
    }
    // A sprint begun inside an acceleration band remembers the band from the start.
    _isAccAfterEnergy = state == HCharSpeedState::Energy && _state == HCharSpeedState::Acc;
    _state = state;
}

void HCharSpeedBase::LogicUpdate(int fpsCount) {
    BaseLogicUpdate(fpsCount);
}

// Catches up one frame at a time, so the result does not depend on how often this is called: with
// _frame at 100 and fpsCount at 103, frames 101, 102 and 103 are stepped with the same dt.
void HCharSpeedBase::BaseLogicUpdate(int fpsCount) {
    if (!InRace() || !_isBegan) return;
    for (int f = _frame + 1; f <= fpsCount; ++f) _FrameUpdate(f);
    _frame = fpsCount;
}

void HCharSpeedBase::_FrameUpdate(int f) {
    const float dt = static_cast<float>(FPS_INTERVAL) / 1000.0f;
    // The end frame itself still counts; the level goes on the frame after it.
    if (_accLevel > 0 && _durationFrameEnd < f) {
        _ResetAccLevelState();
        _CheckAccFX();
        _CheckCameraFX();
    }
    switch (_state) {
        case HCharSpeedState::Idle:
            _speed = 0.0f;
            break;
        case HCharSpeedState::Normal:
            _speed = _property.FrameSpeed(_speed, dt);
            break;
        case HCharSpeedState::Acc:
            _speed = _property.AccBandFrameSpeed(_speed, dt, _accLevel);
            break;
        case HCharSpeedState::Dec:
            _speed = _property.DecBandFrameSpeed(_speed, dt);
            break;
        case HCharSpeedState::Bump:
            // The loss is applied in one step and the state returns to Normal at once, so a bump
            // costs its percentage once, not on each frame.
            _speed = HCharSpeedProperty::BumpFrameSpeed(_speed, _bumpSpeedLossPercentage);
            ChangeState(HCharSpeedState::Normal, 0.0f, 1);
            break;
        case HCharSpeedState::Energy:
            if (f <= _durationFrameEnd) {
                _speed = _property.EnergyFrameSpeed(_speed, dt);
                break;
            }
            // The speed is set outright to the band limit of ENERGY_ACC_LEVEL, whatever the sprint
            // had reached.
            _speed = _property.EnergyFinishFrameSpeed(ENERGY_ACC_LEVEL);
            if (_isAccAfterEnergy) {
                // The flag must fall first, or _ChangeState would ignore Normal and the sprint
                // would stay. Normal has to precede Acc because Acc during a sprint only raises
                // the flag again.
                _isAccAfterEnergy = false;
                _ChangeState(HCharSpeedState::Normal, 0.0f, 1);
                _ChangeState(HCharSpeedState::Acc, 0.0f, ENERGY_ACC_LEVEL);
            } else {
                _ChangeState(HCharSpeedState::Normal, 0.0f, 1);
                // No band is waiting, yet the racer keeps an acceleration level for the band's
                // time while running in the Normal state.
                _IncAccLevelState(ENERGY_ACC_LEVEL);
            }
            // The checks wait until state and level are both final. Run between the two changes,
            // with the level still 0, the camera check could play the clip for a return to plain
            // running.
            _CheckEnergyFX();
            _CheckAccFX();
            _CheckCameraFX();
            break;
    }
}

// ------------------------------------------------------------------------------------ local model

namespace {
using RunnerCharacter = NORVAK::Velmor::Characters::Character;

RunnerCharacter* runnerOf(const HCharSpeedBase& s) {
    if (s.hasNode())
        if (auto* c = s.node().get<RunnerCharacter>()) return c;
    return nullptr;
}

// The forward speed the runner's clips were made for.
float animationBaseSpeed() {
    // 110 stands in when there is no Game or its minimum speed is not positive, so the division in
    // LogicUpdate has a positive divisor.
    const Game* g = Game::Instance();
    return g != nullptr && g->speed.min > 0.0f ? g->speed.min : 110.0f;
}
}  // namespace

void HCharSpeed::_ChangeState(HCharSpeedState state, float bumpSpeedLossPercentage, int accLevel) {
    HCharSpeedBase::_ChangeState(state, bumpSpeedLossPercentage, accLevel);
    // Only a change that ends in Bump is announced. The speed sent is the one before the loss,
    // because _FrameUpdate subtracts it on a later step.
    if (_state != HCharSpeedState::Bump) return;
    // Refilled in place: a bump is a contact event, not a per-frame one.
    static rt::Table bump;
    bump.set(rt::Value(PtConst::KEY_CMD), rt::Value(static_cast<std::int32_t>(RaceProtocol::kCmdBumpState)));
    bump.set(rt::Value("id"), rt::Value(static_cast<std::int32_t>(NetDirector::PlayerID())));
    bump.set(rt::Value("state"), rt::Value(static_cast<std::int32_t>(HCharSpeedState::Bump)));
    bump.set(rt::Value("accLevel"), rt::Value(static_cast<std::int32_t>(_accLevel)));
    bump.set(rt::Value("speed"), rt::Value(_speed));
    NetDirector::PostPvpRoomEvent(bump, rt::RpcTarget::Others);
}

void HCharSpeed::LogicUpdate(int fpsCount) {
    if (!InRace()) return;
    BaseLogicUpdate(fpsCount);
    const float forward = _speed * SPEED_CONVERT_PARAM;
    // The comparison is with the last value passed on, so small changes add up: after 110, a
    // forward speed of 118 is held back and 121 goes through. At a base speed of 110, a forward
    // speed of 220 plays the clips at double rate.
    if (std::fabs(_lastFrameSpeed - forward) <= 10.0f) return;
    _lastFrameSpeed = forward;
    if (RunnerCharacter* c = runnerOf(*this))
        if (CharacterRendering* r = c->Rendering())
            r->CharacterSafeAnimation().SetCurrentAnimtionSpeed(forward / animationBaseSpeed());
}

// The pool may have given the player to another sound since the loop began. The stored pointer is
// therefore only compared with the pool's entries, and the match counts as ours only if it still
// holds our clip and is in use.
Sound* HCharSpeed::LivePlayer(const LoopedSound& loop) {
    const So* so = So::Instance();
    if (loop.sound == nullptr || so == nullptr) return nullptr;
    for (const auto& player : so->Pool()) {
        if (player.get() != loop.sound) continue;
        const eng::AudioSource* src = player->audioSource();
        return src != nullptr && src->clip == loop.clip && !player->IsAvailable() ? player.get() : nullptr;
    }
    return nullptr;
}

void HCharSpeed::LoadClip(LoopedSound& loop, const std::string& path) {
    if (!loop.clip && !path.empty() && eng::Resources::exists(path, ".sound.json"))
        loop.clip = eng::Resources::loadSound(path);
}

void HCharSpeed::LoadLoops() {
    LoadClip(_energyLoop, _energySFX);
    LoadClip(_accLoop, _accSFX);
}

// Can be called on every effect check: a loop that is still playing is left alone, and one whose
// player was lost is started afresh.
void HCharSpeed::StartLoop(LoopedSound& loop, const std::string& path) {
    if (LivePlayer(loop) != nullptr) return;
    loop.sound = nullptr;
    So* so = So::Instance();
    if (so == nullptr || path.empty()) return;
    LoadClip(loop, path);
    if (loop.clip)
        loop.sound = so->playSound(loop.clip, eng::AudioRolloffMode::Linear, 0.7f, 0.8f, 1.0f, 1.0f,
                                   eng::Vec3::zero(), true);
}

void HCharSpeed::StopLoop(LoopedSound& loop) {
    // Paused and rewound, the loop's sound stays in the pool; the pool takes it over when it needs it.
    if (Sound* s = LivePlayer(loop)) {
        s->Pause();
        s->Rewind();
    }
    loop.sound = nullptr;
}

void HCharSpeed::onDestroy() {
    // The wind effect hangs on the camera's node and the sounds live in the pool, so they are
    // released here explicitly, before the base class is torn down.
    HPowerupManager::DespawnKept(_energyWindFX);
    HPowerupManager::DespawnKept(_accFX);
    StopLoop(_energyLoop);
    StopLoop(_accLoop);
    HCharSpeedBase::onDestroy();
}

void HCharSpeed::_CheckEnergyFX() {
    RunnerCharacter* c = runnerOf(*this);
    RovurirediZtate* board = c != nullptr ? c->node().get<RovurirediZtate>() : nullptr;
    if (_state == HCharSpeedState::Energy) {
        // The board's active flag makes this a one-time step, so repeated checks during a sprint
        // add no second bar. The table's milliseconds become seconds here: 3000 gives a bar of 3
        // seconds.
        if (board != nullptr && !board->isActive()) {
            board->CreateHoverboard(Hoverboard::GetCurrentActiveHoverboard(), true);
            // The sprint's bar on the HUD, for as long as the sprint lasts.
            const float now = eng::Time::time();
            HPowerupManager::instance().PushBUFF(HPowerupPropType::Energy, now,
                                                 now + _property.energySprintTime * 0.001f,
                                                 NetDirector::PlayerID());
        }
        if (!_energyWindFX)
            if (auto* cam = NORVAK::Velmor::Cameras::CharacterCamera::Instance())
                _energyWindFX = HPowerupManager::SpawnObjectOn(_energyWindPrefab, &cam->node());
        StartLoop(_energyLoop, _energySFX);
        return;
    }
    // Leaving the sprint is noticed by a board that is still active. The bar is removed in the
    // same branch, so it goes once, together with the board.
    if (board != nullptr && board->isActive()) {
        if (_state == HCharSpeedState::Bump && c != nullptr) {
            // A hop off the board, so the bump does not leave the runner standing in a wall.
            c->IsJumping(true);
            c->IsFalling(false);
            c->verticalSpeed = c->CalculateJumpVerticalSpeed(15.0f);
        }
        if (c != nullptr) c->ClearSuperSneakersJump();
        board->DisHoverboard();
        HPowerupManager::instance().PopBUFF(HPowerupPropType::Energy, NetDirector::PlayerID());
    }
    HPowerupManager::DespawnKept(_energyWindFX);
    StopLoop(_energyLoop);
}

namespace {
// The acceleration effect of a level: the live one goes when the level changes or ends; a level's own
// is the template of min(level, templates), put on `on`.
void CheckAccEffect(const std::vector<std::string>& templates, int level, int& fxLevel,
                    eng::Ref<eng::Node>& fx, eng::Node* on) {
    // Both are cleared together, so the code below sees an empty slot and can put on the new
    // level's effect.
    if (level < 1 || level != fxLevel) {
        fxLevel = 0;
        HPowerupManager::DespawnKept(fx);
    }
    if (level < 1 || fx) return;
    // Levels count from 1 and templates from 0: with three templates, level 2 uses index 1. With
    // no templates, or an empty name, nothing is spawned.
    const int k = std::min(static_cast<int>(templates.size()), level);
    if (k < 1 || templates[static_cast<std::size_t>(k - 1)].empty()) return;
    fx = HPowerupManager::SpawnObjectOn(templates[static_cast<std::size_t>(k - 1)], on);
    // After a failed spawn the level stays 0, so the next check tries again.
    if (fx) fxLevel = k;
}
}  // namespace

void HCharSpeed::_CheckAccFX() {
    RunnerCharacter* c = runnerOf(*this);
    CheckAccEffect(_accFXPrefabs, _accLevel, _fxAccLevel, _accFX, c != nullptr ? &c->node() : nullptr);
    // The loop belongs to the top level alone; any lower level stops it.
    if (_accLevel == MAX_ACC_LEVEL)
        StartLoop(_accLoop, _accSFX);
    else
        StopLoop(_accLoop);
}

// _fxCameraLevel remembers what the camera shows: 0 plain, 1 for level 3, 2 for the sprint. Each
// of the six transitions has its own clip, and an unchanged stage plays none. Reaching level 3
// goes 0 to 1 with clip 2, a sprint from there 1 to 2 with clip 1, and falling back to a low level
// 2 to 0 with clip 5. The sprint is tested separately because it sets the level to 0.
void HCharSpeed::_CheckCameraFX() {
    const char* clip = nullptr;
    const bool energy = _state == HCharSpeedState::Energy;
    if (energy && _fxCameraLevel == 0) {
        clip = kCameraClips[0];
        _fxCameraLevel = 2;
    } else if (energy && _fxCameraLevel == 1) {
        clip = kCameraClips[1];
        _fxCameraLevel = 2;
    } else if (!energy && _accLevel == 3 && _fxCameraLevel == 0) {
        clip = kCameraClips[2];
        _fxCameraLevel = 1;
    } else if (!energy && _accLevel == 3 && _fxCameraLevel == 2) {
        clip = kCameraClips[3];
        _fxCameraLevel = 1;
    } else if (!energy && _accLevel < 3 && _fxCameraLevel == 1) {
        clip = kCameraClips[4];
        _fxCameraLevel = 0;
    } else if (!energy && _accLevel < 3 && _fxCameraLevel == 2) {
        clip = kCameraClips[5];
        _fxCameraLevel = 0;
    }
    if (clip == nullptr) return;
    if (auto* cam = NORVAK::Velmor::Cameras::CharacterCamera::Instance()) cam->CrossFade(clip, 0.1f);
}

// ------------------------------------------------------------------------------------ dummy model

void HCharSpeedDummy::Init(Dummy& dummy) {
    _dummy = &dummy;
    HCharSpeedBase::Init(dummy.characterName());
    _isAIMode = dummy.isAIMode();
    _speedFator = 1.0f;
}

// Writes the fields directly, because _ChangeState refuses changes for a dummy that is not AI. A
// speed that is not finite becomes 0, and the end frame is pushed to INT_MAX since the level lasts
// until the next call replaces it. AI dummies compute their own state and ignore this.
void HCharSpeedDummy::UpdateState(HCharSpeedState state, int accLevel, float speed) {
    if (_isAIMode) return;
    _state = state;
    _accLevel = accLevel;
    _speed = std::isfinite(speed) ? speed : 0.0f;
    _durationFrameEnd = INT_MAX;
    _CheckAccFX();
    _CheckEnergyFX();
}

void HCharSpeedDummy::_ChangeState(HCharSpeedState state, float bumpSpeedLossPercentage, int accLevel) {
    // For a dummy that is not AI, a local hit therefore changes neither state nor speed; those
    // come through UpdateState.
    if (_isAIMode) HCharSpeedBase::_ChangeState(state, bumpSpeedLossPercentage, accLevel);
}

void HCharSpeedDummy::LogicUpdate(int fpsCount) {
    if (!_isAIMode || !InRace()) return;
    BaseLogicUpdate(fpsCount);
    _lastFrameSpeed = speed() * SPEED_CONVERT_PARAM;
}

void HCharSpeedDummy::_CheckAccFX() {
    CheckAccEffect(_accFXPrefabs, _accLevel, _fxAccLevel, _accFX,
                   _dummy != nullptr ? _dummy->model() : nullptr);
}

void HCharSpeedDummy::ClearFX() {
    // _accLevel is left as it is, so a later _CheckAccFX puts the effect back on if the level is
    // still above 0.
    _fxAccLevel = 0;
    HPowerupManager::DespawnKept(_accFX);
}

void HCharSpeedDummy::_CheckEnergyFX() {
    if (_dummy == nullptr) return;
    if (_state == HCharSpeedState::Energy) {
        // Testing onHoverboard first keeps repeated checks from mounting the board again.
        if (!_dummy->onHoverboard()) _dummy->OnHoverboard(_dummy->hoverboardID());
        return;
    }
    if (_dummy->onHoverboard()) {
        // The jump comes before the board is taken away, in the same order as for the local
        // runner.
        if (_state == HCharSpeedState::Bump) _dummy->Jump();
        _dummy->DisHoverboard();
    }
}
