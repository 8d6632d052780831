#include "run/pickups/coins/CoinCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "run/character/Character.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/PogoStickState.h"
#include "run/control/Game.h"
#include "run/environment/geometry/CurveParent.h"
#include "run/pickups/coins/Coin.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/pickups/coins/CoinStats.h"
#include "run/routes/level/GamePositionRoot.h"
#include "run/routes/placeholders/Placeholder.h"
#include "run/routes/track/TrackObject.h"

namespace NORVAK::Velmor::Coins {

// ---- the curve ----------------------------------------------------------------------------------

bool CoinCurve::HasCurve() const {
    if (_curveParent == nullptr || _curveParent->isDestroyed() || _curveParent->node().isDestroyed())
        return false;
    // The points wake after this component (children after their parent), so the curve is built from
    // them once they are in the tree, not at wake-up.
    if (!_curveReady && _curveParent->node().isActiveInTree()) {
        _curveParent->RecacheCurve();
        _curveReady = true;
    }
    return _curveParent->CachedCurve().curveZ.length() >= 2;
}

// ---- layout -------------------------------------------------------------------------------------

float CoinCurve::SpeedForCurve() const {
    Game* g = _game ? _game : Game::Instance();
    return g ? g->CurrentLevelSpeed() : ReferenceSpeed;
}

bool CoinCurve::IsOnTopLevel() const {
    return node().xform().position().y > TOP_LEVEL_HEIGHT_THRESHOLD;
}

float CoinCurve::CoinSpacing(float speed) const {
    const float s = UnscaledCoinSpacing();
    return _scaleMode == ScaleMode::ScaleSpacing ? s * speed / ReferenceSpeed : s;
}

float CoinCurve::LengthOfCurve(float speed) const {
    if (!HasCurve()) return 0.0f;
    return (_curveParent->GetLocalPositionForTime(1.0f).z - _curveParent->GetLocalPositionForTime(0.0f).z) *
           SpeedFactor(speed);
}

int CoinCurve::NumberOfCoinsIgnoringSkip(float speed) const {
    const float spacing = CoinSpacing(speed);
    if (spacing <= 0.0f) return 1;
    // A hair of tolerance: 90 / 30 must give 3 even when the stretched length is 89.99999.
    return static_cast<int>(std::floor(std::abs(LengthOfCurve(speed)) / spacing + 1e-4f)) + 1;
}

bool CoinCurve::IsSkippingCoin(float speed) const {
    return _coinIndexToSkip >= 0 && _coinIndexToSkip < NumberOfCoinsIgnoringSkip(speed);
}

int CoinCurve::NumberOfCoins(float speed) const {
    return NumberOfCoinsIgnoringSkip(speed) - (IsSkippingCoin(speed) ? 1 : 0);
}

float CoinCurve::JumpLength(float speed) const {
    Character* c = Character::Instance();
    return c ? c->JumpLength(speed, c->jumpHeightNormal) : 0.0f;
}

eng::Vec3 CoinCurve::EvaluateCurve(float t, float speed) const {
    if (!HasCurve()) return node().xform().position();
    CurveParent& c = *_curveParent;
    const float zMin = c.GetWorldPositionForTime(c.MinTime()).z;
    const float zMax = c.GetWorldPositionForTime(c.MaxTime()).z;
    // A curve with no z extent has one place along z: its start.
    const float time = zMax != zMin ? c.GetTimeForWorldZ(zMin + (zMax - zMin) * t, true) : c.MinTime();
    const eng::Vec3 onCurve = c.GetWorldPositionForTime(time, true);
    return {onCurve.x, onCurve.y, zMin + (zMax - zMin) * (t - _curveOffset) * SpeedFactor(speed)};
}

eng::Vec3 CoinCurve::GetCoinPosition(int index, float speed, bool speedChanged) const {
    if (!HasCurve() || NumberOfCoinsIgnoringSkip(speed) < 2) return node().xform().position();
    float t;
    // The even spread divides by the coins at spawn less one: a curve that spawned one coin keeps
    // the spacing rule instead of dividing by zero.
    if (_redistributeAlongCurveOnSpeedChange && speedChanged && _coinsAtSpawn > 1)
        t = static_cast<float>(index) / static_cast<float>(_coinsAtSpawn - 1);
    else
        t = static_cast<float>(index) * CoinSpacing(speed) / LengthOfCurve(speed);
    return EvaluateCurve(t, speed);
}

std::vector<eng::Vec3> CoinCurve::GetCoinPositions() const {
    std::vector<eng::Vec3> out;
    const int n = NumberOfCoins(SpeedForCurve());
    for (int i = 0; i < n; ++i) out.push_back(GetCoinPosition(i));
    return out;
}

Coin* CoinCurve::PlacedCoin(int i) const {
    return i >= 0 && i < PlacedCoinCount() ? _placedCoins[static_cast<std::size_t>(i)].get() : nullptr;
}

// ---- life ---------------------------------------------------------------------------------------

CoinCurve::CoinCurve(const CoinCurve& o)
    : eng::Script(o),
      _curveParent(o._curveParent),
      _scaleMode(o._scaleMode),
      _spacingMode(o._spacingMode),
      _curveOffset(o._curveOffset),
      _coinIndexToSkip(o._coinIndexToSkip),
      _redistributeAlongCurveOnSpeedChange(o._redistributeAlongCurveOnSpeedChange),
      _debugIsMovingTrain(o._debugIsMovingTrain) {
    if (_curveParent == nullptr || !_curveParent->hasNode()) return;
    // The copied curve is not woken and its curve not built: its points' z span stands for the curve's
    // length (the curve runs straight in z between its end points).
    static std::vector<CurvePoint*> points;
    points.clear();
    _curveParent->node().findAllInTree<CurvePoint>(points, true);
    if (points.empty()) return;
    float lo = points.front()->node().xform().localPosition().z, hi = lo;
    for (const CurvePoint* p : points) {
        lo = std::min(lo, p->node().xform().localPosition().z);
        hi = std::max(hi, p->node().xform().localPosition().z);
    }
    const Game* g = Game::Instance();
    const float speed = g ? g->speed.max : ReferenceSpeed;
    const float spacing = CoinSpacing(speed);
    if (!(spacing > 0.0f) || !std::isfinite(hi - lo)) return;
    const float coins = (hi - lo) * SpeedFactor(speed) / spacing + 2.0f;
    _placedCoins.reserve(static_cast<std::size_t>(std::clamp(coins, 1.0f, 256.0f)));
}

void CoinCurve::remapReferences(const eng::CloneMap& m) {
    _curveParent = m.map(_curveParent);
    // The handlers the wake registers hold this curve by a handle, which takes its liveness token.
    lifeToken();
    if (_placedCoins.capacity() > 0)
        node().reserveChildren(node().childCount() + static_cast<int>(_placedCoins.capacity()));
}

void CoinCurve::awake() {
    _game = Game::Instance();
    if (_curveParent != nullptr) _curveParent->ForceLinearZ(true);
    if (_game) {
        const int most = NumberOfCoins(_game->speed.max);
        _placedCoins.reserve(static_cast<std::size_t>(std::max(most, 1)));
        // The controller and the flight states call these only while this curve lives: the handlers
        // capture the curve's address alone, which fits a handler's own storage.
        _game->RegisterSpeedChangeHandler([this](float speed) { SpeedChanged(speed); }, this);
    }
    if (PogoStickState* pogo = PogoStickState::Instance())
        pogo->RegisterStartHandler([this] { PogostickStart(); }, this);
    if (JetpackState* jetpack = JetpackState::Instance())
        jetpack->RegisterStartHandler([this](bool isHeadStart) { JetpackStart(isHeadStart); }, this);
    _coinManager = &CoinManager::Instance();
    _trackObject = &node().getOrAdd<TrackObject>();
    _activate = _trackObject->SubscribeActivate([this] { OnActivate(); });
    _deactivate = _trackObject->SubscribeDeactivate([this] { OnDeactivate(); });
    _trackObject->PropagateActivationStateToChildren(true);
}

bool CoinCurve::CurveZAvailable() const {
    // No coins under a jetpack flight (the flight state places its own); the track beyond where the
    // flight comes down gets its coins as usual.
    Game* g = _game ? _game : Game::Instance();
    if (g == nullptr || !g->IsInJetpackMode()) return true;
    const JetpackState* flight = g->GetJetpackState();
    return flight != nullptr && Level::GamePositionRoot::Get().GetGamePosition(node()).z >
                                    static_cast<float>(flight->TargetGamePositionZ());
}

void CoinCurve::OnActivate() {
    _coinsAtSpawn = 0;
    if (!CurveZAvailable()) return;
    _coinsAtSpawn = NumberOfCoinsIgnoringSkip(SpeedForCurve());
    // The curve's points are not in the tree yet at wake-up, so the room taken there is for one coin:
    // this activation's coins get theirs at once instead of growing the list coin by coin.
    _placedCoins.reserve(static_cast<std::size_t>(std::max(_coinsAtSpawn, 1)));
    lastSpawnedCoinIndex = -1;
    _activating = true;
}

void CoinCurve::update() {
    if (_activating) SpawnStep();
}

void CoinCurve::SpawnStep() {
    const int i = ++lastSpawnedCoinIndex;
    if (i < _coinsAtSpawn) {
        if (i == _coinIndexToSkip) return;
        SpawnCoin(GetCoinPosition(i, SpeedForCurve(), false));
        if (!_activating) return;  // the new coin left play at once
    }
    if (i < _coinsAtSpawn - 1) return;
    CoinStats::New.NotifySpawnPointActivated(_coinsAtSpawn);
    if (IsOnTopLevel()) {
        Character* c = Character::Instance();
        Game* g = _game ? _game : Game::Instance();
        const bool runnerUp = c && c->GamePosition().y > TOP_LEVEL_HEIGHT_THRESHOLD;
        ToggleRenderers(runnerUp && !(g && g->IsInJetpackMode()));
    }
    _allCoinsActive = true;
    _activating = false;
}

Coin* CoinCurve::SpawnCoin(eng::Vec3 position) {
    if (!_coinManager) _coinManager = &CoinManager::Instance();
    Coin* coin = _coinManager->SpawnCoin(position, &node());
    if (coin == nullptr) return nullptr;
    coin->SetCurve(this);
    _placedCoins.emplace_back(coin);
    return coin;
}

void CoinCurve::DeactivateCoin(Coin& coin) {
    _allCoinsActive = false;
    _activating = false;
    for (auto it = _placedCoins.begin(); it != _placedCoins.end(); ++it)
        if (it->get() == &coin) {
            _placedCoins.erase(it);
            break;
        }
}

void CoinCurve::OnDeactivate() {
    CoinStats::New.NotifySpawnPointDeactivated(_coinsAtSpawn);
    _activating = false;
}

void CoinCurve::ToggleRenderers(bool doRender) {
    for (auto& r : _placedCoins)
        if (Coin* c = r.get()) c->ToggleRenderer(doRender);
}

void CoinCurve::SpeedChanged(float newSpeed) {
    if (!_trackObject || !_trackObject->Active() || _scaleMode == ScaleMode::NoScale) return;
    _redistributeAlongCurveOnSpeedChange = true;
    RepositionCoins(newSpeed);
}

void CoinCurve::Game_OnSpeedChanged(float newSpeed) {
    _redistributeAlongCurveOnSpeedChange = true;
    RepositionCoins(newSpeed);
}

void CoinCurve::RepositionCoins(float speed) {
    if (!_redistributeAlongCurveOnSpeedChange) ResizeIfNeeded(speed);
    // The placed coins are the curve's indices in order, less the skipped one, less the front ones
    // that already left play: each list position's own index, so no coin moves twice or stays behind.
    const int placed = PlacedCoinCount();
    const int s = _coinIndexToSkip;
    const bool skipValid = s >= 0 && s < NumberOfCoinsIgnoringSkip(speed);
    const int placedEver = _coinsAtSpawn - (skipValid ? 1 : 0);
    const int collected = placedEver - placed;
    for (int j = 0; j < placed; ++j) {
        int k = collected + j;
        if (skipValid && k >= s) ++k;
        if (Coin* c = PlacedCoin(j)) c->node().parent()->xform().setPosition(GetCoinPosition(k, speed, true));
    }
}

void CoinCurve::ResizeIfNeeded(float speed) {
    if (!_allCoinsActive) return;
    const int delta = NumberOfCoins(speed) - PlacedCoinCount();
    const int count = std::abs(delta);
    for (int n = 0; n < count; ++n) {
        if (delta < 0) {
            if (Coin* c = PlacedCoin(0)) c->Deactivate();
            CoinStats::New.NotifySpawnPointDeactivated(delta);
        } else {
            SpawnCoin(GetCoinPosition(n + PlacedCoinCount(), SpeedForCurve(), false));
            CoinStats::New.NotifySpawnPointActivated(delta);
        }
    }
    _coinsAtSpawn += delta;
}

void CoinCurve::PogoStick_OnStart() {
    if (IsOnTopLevel() && _trackObject && _trackObject->Active()) ToggleRenderers(true);
}

void CoinCurve::Jetpack_OnStart(bool) {
    if (IsOnTopLevel() && _trackObject && _trackObject->Active()) _trackObject->Deactivate();
}

// ---- moving trains ------------------------------------------------------------------------------

void MovingCoinPlacer::remapReferences(const eng::CloneMap& m) {
    _coinCurve = m.map(_coinCurve);
    // Only a placeholder copied with this one: the template's own lists are left as they are.
    const bool placeholderCopied = _placeholder != nullptr && m.find(_placeholder) != nullptr;
    _placeholder = m.map(_placeholder);
    // The spawned instance and the curve; the placeholder's own reserve (either order) keeps the more.
    if (placeholderCopied && _coinCurve != nullptr)
        _placeholder->node().reserveChildren(_placeholder->node().childCount() + 2);
}

void MovingCoinPlacer::update() {
    if (_coinCurve == nullptr || _placeholder == nullptr || !_placeholder->HasSpawnedInstances()) return;
    _coinCurve->node().setParent(&_placeholder->node(), false);
    setEnabled(false);
}

}  // namespace NORVAK::Velmor::Coins
