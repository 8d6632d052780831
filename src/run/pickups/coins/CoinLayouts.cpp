/*
 * Lays borrowed coins for track pieces as they activate and gives them back as they deactivate:
 * single coins, straight lines, jump arcs, pogo-stick rows and weaving air lines. These layouts
 * take coins through PlaceBorrowedCoin, keep the node handles, and end in ReleaseBorrowedCoin,
 * which returns the coins to the CoinPool. Single coins and jump arcs also list their coins with a
 * manager, which must drop them before the release. Lines above the top-level height register with
 * CoinLineManager, which hides and shows them together. Moving coins borrow nothing: they slide a
 * child coin according to the runner's distance or speed.
 */
#include "run/pickups/coins/CoinLayouts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "engine/render/MeshRenderer.h"
#include "framework/analytics/SDebug.h"
#include "framework/scene/HierarchyUtility.h"
#include "run/character/Character.h"
#include "run/character/states/JetpackState.h"
#include "run/control/Game.h"
#include "run/pickups/coins/Coin.h"
#include "run/pickups/coins/CoinPool.h"
#include "run/routes/Route.h"
#include "run/routes/track/TrackObject.h"

using NORVAK::Velmor::Coins::Coin;
using NORVAK::Velmor::Routes::Route;

namespace NORVAK::Velmor::Coins {
using NORVAK::Common::Utilities::HierarchyPathType;
using NORVAK::Common::Utilities::HierarchyUtility;

// Also sweeps out handles whose coin is already gone, so dead entries don't need a removal of
// their own.
void CoinListKeeper::RemoveCoin(Coin& c) {
    std::erase_if(_coins, [&](const eng::Ref<Coin>& r) { return !r || r.get() == &c; });
}

// Counts only the coins that can still be picked up, so the result may be lower than the number of
// handles listed.
int CoinListKeeper::GetActiveCoinCount() const {
    int n = 0;
    for (const auto& r : _coins)
        if (r && r->CanPickup()) ++n;
    return n;
}

void CoinListKeeper::ReleaseAllCoins() {
    for (auto& r : _coins)
        if (Coin* c = r.get()) c->Deactivate();
}

void CoinListKeeper::DebugReleaseCoins() {
    (void)GetCoinCount();
    (void)GetActiveCoinCount();
    ReleaseAllCoins();
}

void CoinSingleManager::awake() {
    SingletonMonobehavior<CoinSingleManager>::awake();
    HierarchyUtility::ReparentByHierarchyPathType(node(), HierarchyPathType::DynamicManagers, false);
}

void CoinJumpCurveManager::Initialize() {
    HierarchyUtility::ReparentByHierarchyPathType(node(), HierarchyPathType::DynamicManagers, false);
}

// The node goes out through outCoin even when it carries no Coin component and the result is null:
// callers must keep that node, not the component, to be able to return it to the pool.
Coin* PlaceBorrowedCoin(CoinPool& pool, eng::Node& parent, eng::Vec3 worldPosition, eng::Node*& outCoin) {
    eng::Node* c = pool.GetCoin();
    outCoin = c;
    c->setParent(&parent, true);
    // Set after the reparenting, so the coin ends at this world position wherever the new parent
    // stands.
    c->xform().setPosition(worldPosition);
    Coin* coin = c->findInTree<Coin>(true);
    if (TrackObject* t = coin ? coin->_trackObject : c->findInTree<TrackObject>(true)) t->Activate();
    // In play, so a touch, a magnet or the distance behind the runner handles it like any coin.
    if (coin) coin->Activate(true);
    return coin;
}

// Undoes PlaceBorrowedCoin: the coin leaves play before its node goes back to the pool, so it
// isn't handed out again while still active. Without a pool the coin is only deactivated and stays
// where it hangs.
void ReleaseBorrowedCoin(CoinPool* pool, eng::Node& c) {
    if (Coin* coin = c.findInTree<Coin>(true)) {
        coin->Deactivate();
        if (coin->_trackObject) coin->_trackObject->Deactivate();
    } else if (TrackObject* t = c.findInTree<TrackObject>(true)) {
        t->Deactivate();
    }
    if (pool) pool->Put(c);
}

}  // namespace NORVAK::Velmor::Coins

using namespace NORVAK::Velmor::Coins;

namespace {
// Nodes destroyed in the meantime are skipped, and the list is emptied in any case. Clearing keeps
// the vector's capacity, which a pooled layout uses again at its next activation.
void ReleaseAll(std::vector<eng::Ref<eng::Node>>& coins) {
    CoinPool* pool = CoinPool::Instance();
    for (auto& r : coins)
        if (eng::Node* c = r.get()) ReleaseBorrowedCoin(pool, *c);
    coins.clear();
}
}  // namespace

// ---- single coin --------------------------------------------------------------------------------

void CoinPlaceholder::remapReferences(const eng::CloneMap&) {
    // Room for the one coin that OnActivate will hang here.
    node().reserveChildren(node().childCount() + 1);
}

void CoinPlaceholder::awake() {
    TrackObject& t = node().getOrAdd<TrackObject>();
    _activate = t.SubscribeActivate([this] { OnActivate(); });
    _deactivate = t.SubscribeDeactivate([this] { OnDeactivate(); });
}

void CoinPlaceholder::OnActivate() {
    CoinPool* pool = CoinPool::Instance();
    // A coin still held means this is a repeated activation: borrowing another would overwrite the
    // only handle to the first, which could then not be returned.
    if (pool == nullptr || coin) return;
    eng::Node* c = nullptr;
    Coin* comp = PlaceBorrowedCoin(*pool, node(), node().xform().position(), c);
    coin = c;
    if (comp) CoinSingleManager::Instance().AddCoin(*comp);
}

void CoinPlaceholder::OnDeactivate() {
    eng::Node* c = coin.get();
    if (c == nullptr) return;
    // Taken off the manager's list before the release: once pooled, the same coin may serve
    // another layout and must not be counted here.
    if (Coin* comp = c->findInTree<Coin>(true)) CoinSingleManager::Instance().RemoveCoin(*comp);
    ReleaseBorrowedCoin(CoinPool::Instance(), *c);
    coin.reset();
}

// ---- lines --------------------------------------------------------------------------------------

// A copy's first activation lays its coins inside a frame of play (a held-aside chunk's first wake):
// the room for their handles and for them as children is taken with the copy.
void CoinLine::remapReferences(const eng::CloneMap&) {
    // Written as a negation so that a NaN length is turned away along with zero and negative ones.
    if (!(length > 0.0f)) return;
    const float step = coinSpacing > 0.0f ? coinSpacing : length + 1.0f;
    // Matches the count OnActivate lays, the far end being excluded: length 90 at spacing 30 gives
    // 3 coins (0, 30, 60), length 100 gives 4 (0, 30, 60, 90). With the fallback step of length +
    // 1 the quotient is below one and rounds up to a single coin.
    const auto n = static_cast<std::size_t>(std::ceil(length / step));
    _coins.reserve(n);
    node().reserveChildren(node().childCount() + static_cast<int>(n));
}

void CoinLine::awake() {
    TrackObject& t = node().getOrAdd<TrackObject>();
    _activate = t.SubscribeActivate([this] { OnActivate(); });
    _deactivate = t.SubscribeDeactivate([this] { OnDeactivate(); });
}

void CoinLine::OnActivate() {
    CoinPool* pool = CoinPool::Instance();
    if (pool == nullptr) return;
    // A line without a positive spacing would never end: it gets one coin at its start.
    const float step = coinSpacing > 0.0f ? coinSpacing : length + 1.0f;
    if (length > 0.0f) {
        const eng::Vec3 origin = node().xform().position();
        const eng::Vec3 forward = node().xform().forward();
        // The line's room is made once for its length; a pooled line keeps it across activations.
        _coins.reserve(_coins.size() + static_cast<std::size_t>(std::ceil(length / step)));
        for (float z = 0.0f; z < length; z += step) {
            eng::Node* c = nullptr;
            PlaceBorrowedCoin(*pool, node(), origin + forward * z, c);
            _coins.emplace_back(c);
        }
    }
    // Comes after the coins are laid, because AddLine hides what is in the list at that moment.
    // The line then shows again at once if the runner is already up there and not flying;
    // otherwise it waits for ToggleLines.
    if (node().xform().position().y > _TOP_LEVEL_HEIGHT) {
        CoinLineManager::Instance().AddLine(*this);
        Character* runner = Character::Instance();
        Game* g = Game::Instance();
        if (runner && runner->GamePosition().y > _TOP_LEVEL_HEIGHT && !(g && g->IsInJetpackMode()))
            ToggleCoinVisibility(true);
    }
}

void CoinLine::OnDeactivate() {
    RemoveCoins();
    if (node().xform().position().y > _TOP_LEVEL_HEIGHT) CoinLineManager::Instance().RemoveLine(*this);
}

void CoinLine::RemoveCoins() {
    ReleaseAll(_coins);
}

void CoinLine::ToggleCoinVisibility(bool visible) {
    for (auto& r : _coins)
        if (eng::Node* c = r.get()) {
            // The borrowed coin is in play, so its own renderer would switch drawing back on in the
            // coin manager's next update: it is told first, then every renderer follows at once.
            if (Coin* coin = c->findInTree<Coin>(true)) coin->ToggleRenderer(visible);
            std::vector<eng::MeshRenderer*> rs;
            c->findAllInTree<eng::MeshRenderer>(rs, true);
            for (eng::MeshRenderer* m : rs) m->setEnabled(visible);
        }
}

// Collected coins stay in the list until RemoveCoins, so each one is asked whether it is still in
// play.
int CoinLine::GetActiveCoinCount() const {
    int n = 0;
    for (const auto& r : _coins)
        if (eng::Node* c = r.get())
            if (Coin* coin = c->findInTree<Coin>(true); coin && coin->IsActive()) ++n;
    return n;
}

// A registered line starts hidden; whoever adds it must show it again if the runner can already
// see it.
void CoinLineManager::AddLine(CoinLine& line) {
    line.ToggleCoinVisibility(false);
    topLevelPlaced.emplace_back(&line);
}

void CoinLineManager::RemoveLine(CoinLine& line) {
    line.ToggleCoinVisibility(true);
    std::erase_if(topLevelPlaced, [&](const eng::Ref<CoinLine>& r) { return !r || r.get() == &line; });
}

void CoinLineManager::ToggleLines(bool active) {
    for (auto& r : topLevelPlaced)
        if (CoinLine* l = r.get()) l->ToggleCoinVisibility(active);
}

void CoinLineManager::ClearTopLevelLines() {
    for (auto& r : topLevelPlaced)
        if (CoinLine* l = r.get()) {
            // Must precede RemoveCoins, which empties the list this call walks: the coins would
            // otherwise return to the pool with their renderers off.
            l->ToggleCoinVisibility(true);
            l->RemoveCoins();
        }
    // The lines are forgotten but not deactivated. When one deactivates later, its RemoveCoins and
    // RemoveLine find nothing left to do.
    topLevelPlaced.clear();
}

int CoinLineManager::GetCoinCount() const {
    int n = 0;
    for (const auto& r : topLevelPlaced)
        if (r) n += r->GetCoinCount();
    return n;
}

int CoinLineManager::GetActiveCoinCount() const {
    int n = 0;
    for (const auto& r : topLevelPlaced)
        if (r) n += r->GetActiveCoinCount();
    return n;
}

void CoinLineManager::DebugReleaseCoins() {
    // Read before the clearing, which empties the line list and so brings both counts to zero.
    const int countBefore = GetCoinCount(), activeBefore = GetActiveCoinCount();
    ClearTopLevelLines();
    SDebug::Log("CLM.DebugReleaseCoins() Count (Before:" + std::to_string(countBefore) + ", After:" +
                std::to_string(GetCoinCount()) + "), Active (Before:" + std::to_string(activeBefore) +
                ", After:" + std::to_string(GetActiveCoinCount()) + ")");
}

// ---- jump arcs ----------------------------------------------------------------------------------

void CoinJumpCurve::awake() {
    TrackObject& t = node().getOrAdd<TrackObject>();
    _activate = t.SubscribeActivate([this] { OnActivate(); });
    _deactivate = t.SubscribeDeactivate([this] { OnDeactivate(); });
}

// As a line's: the curve's length follows the level's speed, so its room is the fastest run's.
void CoinJumpCurve::remapReferences(const eng::CloneMap&) {
    const Character* c = Character::Instance();
    const Game* g = Game::Instance();
    // Without a runner or a game the jump length is unknown, so no room is taken here and
    // OnActivate reserves its own.
    if (c == nullptr || g == nullptr || coinSpacing <= 0.0f || !(endRatio > beginRatio)) return;
    const float L = c->JumpLength(g->FastestLevelSpeed(), JumpHeight());
    if (!(L > 0.0f)) return;
    // One more than the rounded-up count, as a spare. A 200 long jump used from ratio 0 to 1 at
    // spacing 15 gives 14 + 1 = 15.
    const auto n = static_cast<std::size_t>(std::ceil(L * (endRatio - beginRatio) / coinSpacing)) + 1;
    coins.reserve(n);
    node().reserveChildren(node().childCount() + static_cast<int>(n));
}

float CoinJumpCurve::JumpHeight() const {
    Character* c = Character::Instance();
    if (c == nullptr) return 20.0f;
    return superSneakers ? c->jumpHeightSuperSneakers : c->jumpHeightNormal;
}

eng::Vec3 CoinJumpCurve::CalcJumpCurve(float ratio) const {
    Game* g = Game::Instance();
    return CalcJumpCurve(ratio, g ? g->CurrentLevelSpeed() : 110.0f);
}

// The height follows the parabola 4h·r·(1 − r): zero at ratios 0 and 1, h at 0.5. With h = 20,
// ratio 0.25 gives 15. curveOffset shifts the arc along forward only, in parts of the jump length:
// at 0.5 the top stands right above the node. Without a runner the length is 0 and all ratios
// share one place along forward.
eng::Vec3 CoinJumpCurve::CalcJumpCurve(float ratio, float levelSpeed) const {
    Character* c = Character::Instance();
    const float h = JumpHeight();
    const float L = c ? c->JumpLength(levelSpeed, h) : 0.0f;
    return node().xform().position() + node().xform().forward() * (L * (ratio - curveOffset)) +
           node().xform().up() * (h * 4.0f * ratio * (1.0f - ratio));
}

void CoinJumpCurve::OnActivate() {
    if (activation == 1) {
        std::string path = node().name();
        for (const eng::Node* p = node().parent(); p; p = p->parent()) path = p->name() + "/" + path;
        SDebug::LogError("CoinJumpCurve has been activate twice. " + path);
    }
    // Counted before the early returns below, so the decrement in OnDeactivate balances even an
    // activation that placed no coins.
    ++activation;
    CoinPool* pool = CoinPool::Instance();
    Character* c = Character::Instance();
    Game* g = Game::Instance();
    if (pool == nullptr || c == nullptr) return;
    const float L = c->JumpLength(g ? g->CurrentLevelSpeed() : 110.0f, JumpHeight());
    // The loop divides by L and advances by coinSpacing: a zero length would break the ratio, and
    // a spacing of zero or less would never reach the end.
    if (L <= 0.0f || coinSpacing <= 0.0f) return;
    // With the ratios reversed the loop lays nothing, and the negative count must not be cast to
    // an unsigned size.
    if (endRatio > beginRatio)
        coins.reserve(coins.size() +
                      static_cast<std::size_t>(std::ceil(L * (endRatio - beginRatio) / coinSpacing)));
    // z runs in distance along the jump and z / L turns it back into a ratio. With L = 200, ratios
    // 0.25 to 0.75 and spacing 30, coins lie at 50, 80, 110 and 140, that is at ratios 0.25, 0.4,
    // 0.55 and 0.7.
    for (float z = L * beginRatio; z < L * endRatio; z += coinSpacing) {
        eng::Node* n = nullptr;
        Coin* coin = PlaceBorrowedCoin(*pool, node(), CalcJumpCurve(z / L), n);
        if (coin) CoinJumpCurveManager::Instance().AddCoin(*coin);
        coins.emplace_back(n);
    }
}

void CoinJumpCurve::OnDeactivate() {
    // The manager's entries go first, since ReleaseAll pools the coins and clears the handles
    // needed to find them.
    for (auto& r : coins)
        if (eng::Node* n = r.get())
            if (Coin* coin = n->findInTree<Coin>(true)) CoinJumpCurveManager::Instance().RemoveCoin(*coin);
    --activation;
    ReleaseAll(coins);
}

// ---- pogo-stick rows ----------------------------------------------------------------------------

void PogostickCoinsManager::placeRow(float z, float height) {
    // Three coins side by side at one z; the height is added on top of the route's own position.
    for (float x : {0.0f, 20.0f, 40.0f}) MoveCoin(Route::GetPosition(x, z) + eng::Vec3{0, height, 0});
}

// Borrows a further coin for each call rather than moving one already placed; ReleaseCoins returns
// them together.
void PogostickCoinsManager::MoveCoin(eng::Vec3 position) {
    CoinPool* pool = CoinPool::Instance();
    if (pool == nullptr) return;
    eng::Node* c = nullptr;
    PlaceBorrowedCoin(*pool, node(), position, c);
    coins.emplace_back(c);
}

void PogostickCoinsManager::ReleaseCoins() {
    ReleaseAll(coins);
}

// ---- air lines ----------------------------------------------------------------------------------

void InAirCoinsManager::awake() {
    if (!jetpack) jetpack = JetpackState::Instance();
}

// Draws the whole weave first, as a curve of x over z, and then lets MoveCoins sample it over the
// following frames.
void InAirCoinsManager::Spawn(float startZ, float length, float height) {
    curve = eng::Curve();
    // Without a jetpack state the weave takes the state's default lane-change length.
    const JetpackState* js = jetpack.get();
    const float laneChangeLength = js ? js->characterChangeTrackLength : 60.0f;
    if (length > 0.0f) {
        int lane = 1;
        float t = startZ;
        auto x = [](int l) { return static_cast<float>(Route::GetTrackX(l)); };
        do {
            curve.addKey(t, x(lane), 0, 0);
            curve.addKey(t + stayInTrackDistance, x(lane), 0, 0);
            // The clamp keeps the lane within 0 to 2, so a step outwards from an edge lane leaves
            // the line straight for that stretch.
            lane = std::clamp(lane + eng::Rng::global().range(-1, 2), 0, 2);
            curve.addKey(t + stayInTrackDistance + laneChangeLength, x(lane), 0, 0);
            // The next stretch starts at the z and x where this one ended. With a stay of 100 and
            // a change of 60, a start at 1000 puts keys at 1000, 1100 and 1160, and the next
            // stretch begins at 1160. The loop stops only once t has reached the end, so the keys
            // cover every z that MoveCoins samples.
            t += laneChangeLength + stayInTrackDistance;
        } while (t < startZ + length);
    }
    if (node().isActiveInTree()) startRoutine(MoveCoins(startZ, length, height), "MoveCoins");
}

// Lays one coin per frame to spread the work. The arguments are by value and live in the coroutine
// across frames, while the curve is read from the member at each step.
eng::Routine InAirCoinsManager::MoveCoins(float startZ, float length, float height) {
    CoinPool* pool = CoinPool::Instance();
    if (pool == nullptr || coinDistance <= 0.0f) co_return;
    for (float z = startZ; z < startZ + length; z += coinDistance) {
        eng::Node* c = nullptr;
        PlaceBorrowedCoin(*pool, node(), Route::GetPosition(curve.evaluate(z), z) + eng::Vec3{0, height, 0},
                          c);
        // Listed before the yield, so a release between two frames finds every coin laid so far.
        coins.emplace_back(c);
        co_yield eng::NextFrame{};
    }
}

void InAirCoinsManager::ReleaseCoins() {
    // Stopped first: a routine still running would go on laying coins after the list was cleared.
    // The name must match the one given to startRoutine in Spawn.
    stopRoutines("MoveCoins");
    ReleaseAll(coins);
}

// ---- moving coins -------------------------------------------------------------------------------

void MovingCoin::awake() {
    game = Game::Instance();
    // Leaving here or below skips the subscriptions, so the object never starts moving its coin.
    if (game == nullptr) return;
    if (node().childCount() == 0) {
        SDebug::LogError("No coin child", &node());
        return;
    }
    coin = node().child(0);
    // Parked 200 below the object until OnActivate brings its local y back to 0.
    coin->xform().setLocalPosition({0, -200, 0});
    TrackObject& t = node().getOrAdd<TrackObject>();
    _activate = t.SubscribeActivate([this] { OnActivate(); });
    _deactivate = t.SubscribeDeactivate([this] { OnDeactivate(); });
}

void MovingCoin::onDestroy() {
    // The list holds raw pointers, and ActivateAutoPilot would follow one to a destroyed object.
    std::erase(activecoins, this);
}

void MovingCoin::OnActivate() {
    if (coin == nullptr) return;
    // A repeated activation must not list the object twice.
    if (std::find(activecoins.begin(), activecoins.end(), this) == activecoins.end())
        activecoins.push_back(this);
    updating = true;
    // A reused object may still have this set from its last run; it starts out following the
    // runner's distance again.
    autoPilot = false;
    Character* runner = Character::Instance();
    const float rz = runner ? runner->node().xform().position().z : 0.0f;
    // The coin leads its object by the runner's distance times speed. With the object 300 ahead
    // and speed 0.5 it starts 150 beyond it; with 100 to go it is 50 beyond, and both meet the
    // runner together.
    coin->xform().setLocalPosition({0, 0, (node().xform().position().z - rz) * speed});
    // The visible coin is a coin in play: collectable and counted like any other.
    if (Coin* c = coin->findInTree<Coin>(true)) {
        if (c->_trackObject) c->_trackObject->Activate();
        c->Activate(true);
        // Its local position under the object is what moves it; Activate reset it.
        coin->xform().setLocalPosition({0, 0, (node().xform().position().z - rz) * speed});
    }
}

void MovingCoin::OnDeactivate() {
    std::erase(activecoins, this);
    updating = false;
    if (coin)
        if (Coin* c = coin->findInTree<Coin>(true)) c->Deactivate();
}

void MovingCoin::update() {
    if (!updating || game == nullptr || coin == nullptr) return;
    Character* runner = Character::Instance();
    // Here the place is computed afresh from the distance, so no error builds up and a runner who
    // stands still stops the coin.
    if (!autoPilot) {
        const float rz = runner ? runner->node().xform().position().z : 0.0f;
        coin->xform().setPosition(
            node().xform().transformPoint({0, 0, (node().xform().position().z - rz) * speed}));
    } else {
        // On autopilot the coin moves on from where it is, at the same rate as before but driven
        // by the runner's speed instead of position: at speed 0.5, a runner doing 200 and a frame
        // of 0.02 take 2 off its z.
        const float v = runner ? runner->CurrentSpeed() : 0.0f;
        eng::Vec3 p = coin->xform().position();
        p.z -= eng::Time::delta() * v * speed;
        coin->xform().setPosition(p);
    }
}

// Switches the active coins whose object is nearer than the limit, including those already behind
// the runner, whose difference is negative. The switch holds until the object's next activation.
void MovingCoin::ActivateAutoPilot() {
    Character* runner = Character::Instance();
    if (runner == nullptr) return;
    const float rz = runner->node().xform().position().z;
    for (MovingCoin* m : activecoins)
        if (m->node().xform().position().z - rz < autoPilotActivationDistance) m->autoPilot = true;
}
