/*
 * Carries track events both ways between this phone and the others. Outgoing, an object becomes
 * its chunk's spawn index plus its path below the chunk, written into a reused table. Incoming,
 * the same pair is looked up through the main route's race builder, and the component found there
 * is told. Bumps that cannot be placed yet wait in _bumperCaches until the builder's spawn event
 * reaches _OnRouteChunkContentSpawned, so Init must run when that builder already exists, or
 * nothing is subscribed.
 */
#include "pvp/opponents/HSpawnerManager.h"

#include "engine/core/Log.h"
#include "framework/scene/HTransformUtil.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/PVPRouteBuilder.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/opponents/HBumpProperty.h"
#include "pvp/opponents/HPowerup.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "run/routes/chunks/RouteChunk.h"

using NORVAK::Velmor::Routes::RouteChunk;
using NORVAK::Velmor::Routes::RouteManager;

namespace {
const int32_t* IndexOf(const rt::Table& t) {
    return t.get<std::int32_t>(rt::Value("index"));
}
const std::string* PathOf(const rt::Table& t) {
    return t.get<std::string>(rt::Value("path"));
}
int IntOr(const rt::Table& t, const char* key, int fallback) {
    const int32_t* v = t.get<std::int32_t>(rt::Value(key));
    return v != nullptr ? *v : fallback;
}
std::string Describe(const rt::Table& t) {
    const int32_t* index = IndexOf(t);
    const std::string* path = PathOf(t);
    return "{index: " + (index != nullptr ? std::to_string(*index) : std::string("?")) +
           ", path: " + (path != nullptr ? *path : std::string("?")) + "}";
}
}  // namespace

namespace {
rt::Table Made(int cmd, int index, const std::string& path, int who) {
    if (cmd == RaceProtocol::kCmdPropBox) return RaceProtocol::PropBox(index, path);
    if (cmd == RaceProtocol::kCmdBumpHit) return RaceProtocol::BumpHit(index, path, who);
    return RaceProtocol::Stumble(index, path, who);
}
// The command's table refilled in place: CMD, index, path and (but for a box) the racer.
rt::Table& Kept(int cmd, int index, const std::string& path, int who) {
    // The three tables live as long as the process and the caller gets a reference, so the next
    // event of the same command overwrites what an earlier caller still holds.
    static rt::Table box = Made(RaceProtocol::kCmdPropBox, 0, {}, 0);
    static rt::Table bump = Made(RaceProtocol::kCmdBumpHit, 0, {}, 0);
    static rt::Table stumble = Made(RaceProtocol::kCmdStumble, 0, {}, 0);
    rt::Table& t = cmd == RaceProtocol::kCmdPropBox ? box : cmd == RaceProtocol::kCmdBumpHit ? bump : stumble;
    // Entries are read by position: command, index, path, then the racer for all but a box. Each
    // pointer is taken only when the one before it was found, so a table with another size or
    // value type ends in the rebuild below.
    const std::size_t n = cmd == RaceProtocol::kCmdPropBox ? 3 : 4;
    auto& e = t.entries;
    std::int32_t* c = e.size() == n ? e[0].value.as<std::int32_t>() : nullptr;
    std::int32_t* i = c != nullptr ? e[1].value.as<std::int32_t>() : nullptr;
    std::string* p = i != nullptr ? e[2].value.as<std::string>() : nullptr;
    std::int32_t* racer = p != nullptr && n == 4 ? e[3].value.as<std::int32_t>() : nullptr;
    if (p == nullptr || (n == 4 && racer == nullptr)) {
        t = Made(cmd, index, path, who);
        return t;
    }
    *c = cmd;
    *i = index;
    p->assign(path);
    if (racer != nullptr) *racer = who;
    return t;
}
}  // namespace

void HSpawnerManager::PostTrackEvent(int cmd, const eng::Node& obj, int who) {
    eng::Node* parent = obj.parent();
    // The search starts at the parent, so an object that is itself a chunk is not addressed by an
    // empty path below itself.
    auto* chunk = parent != nullptr ? parent->findInParents<RouteChunk>(true) : nullptr;
    if (chunk == nullptr) return;
    static std::string path;
    HTransformUtil::GetPath(path, obj, &chunk->node());
    NetDirector::PostPvpRoomEvent(Kept(cmd, chunk->spawnIndex(), path, who), rt::RpcTarget::Others);
}

HSpawnerManager& HSpawnerManager::instance() {
    static HSpawnerManager manager;
    return manager;
}

PVPRouteBuilder* HSpawnerManager::RaceBuilder() {
    // Null covers three cases: no route manager, no main route, or a main route whose builder is
    // not the race builder. The callers here then do nothing.
    if (!RouteManager::IsInstantiated()) return nullptr;
    NORVAK::Velmor::Routes::Route* main = RouteManager::Instance().MainRoute();
    return main != nullptr ? dynamic_cast<PVPRouteBuilder*>(&main->Builder()) : nullptr;
}

void HSpawnerManager::_Init() {
    // Old bumps and the old subscription go first, so a second race neither replays the spawn
    // indexes of the last one nor stays tied to its builder.
    _Clear();
    if (PVPRouteBuilder* b = RaceBuilder())
        _chunkSpawned = b->OnRouteChunkContentSpawned.subscribeScoped(
            [this](RouteChunk* chunk) { _OnRouteChunkContentSpawned(chunk); });
}

void HSpawnerManager::_Clear() {
    _bumperCaches.clear();
    _chunkSpawned.reset();
}

template <class T>
T* HSpawnerManager::_FindInChunk(const rt::Table& table) const {
    PVPRouteBuilder* b = RaceBuilder();
    const int32_t* index = IndexOf(table);
    const std::string* path = PathOf(table);
    if (b == nullptr || index == nullptr || path == nullptr) return nullptr;
    RouteChunk* chunk = b->GetRouteChunk(*index);
    return chunk != nullptr ? HTransformUtil::Find<T>(chunk->node(), *path) : nullptr;
}

void HSpawnerManager::_Cache(const rt::Table& table) {
    if (_bumperCaches.size() >= kMaxBumperCaches) {
        eng::Log::warning("HSpawnerManager: too many bumps ahead of the track; the oldest is dropped");
        _bumperCaches.erase(_bumperCaches.begin());
    }
    _bumperCaches.push_back(table);
}

void HSpawnerManager::DoPowerup(const rt::Table& table) {
    if (HPowerupProp* box = _FindInChunk<HPowerupProp>(table)) box->OnOtherPowerup();
}

void HSpawnerManager::DoBump(const rt::Table& table) {
    PVPRouteBuilder* b = RaceBuilder();
    const int32_t* index = IndexOf(table);
    const std::string* path = PathOf(table);
    if (b == nullptr || index == nullptr || path == nullptr) return;
    // Spawn indexes count from zero: with 12 chunks laid, index 11 is looked up at once and index
    // 12 waits for its chunk.
    if (*index >= b->SpawnedChunkCount()) {
        _Cache(table);
        return;
    }
    RouteChunk* chunk = b->GetRouteChunk(*index);
    if (chunk == nullptr) return;
    HBumpProperty* bump = HTransformUtil::Find<HBumpProperty>(chunk->node(), *path);
    // A laid chunk may still lack its content, so a bump whose obstacle is not found waits for the
    // spawn event as well.
    if (bump == nullptr) {
        _Cache(table);
        return;
    }
    bump->OtherBumpCriticalHit(IntOr(table, "bumper", 0));
}

void HSpawnerManager::DoStumble(const rt::Table& table) {
    PVPRouteBuilder* b = RaceBuilder();
    const int32_t* index = IndexOf(table);
    // A stumble for a chunk not laid yet is dropped, not kept as a bump is.
    if (b == nullptr || index == nullptr || *index >= b->SpawnedChunkCount()) return;
    if (HBumpProperty* bump = _FindInChunk<HBumpProperty>(table))
        bump->OtherStamble(IntOr(table, "stumbler", 0));
}

void HSpawnerManager::_OnRouteChunkContentSpawned(RouteChunk* chunk) {
    if (chunk == nullptr) return;
    // Running from the back keeps the positions still to visit valid after an erase. The table is
    // moved out first because the erase would destroy it while its path is still needed.
    for (std::size_t i = _bumperCaches.size(); i-- > 0;) {
        const int32_t* index = IndexOf(_bumperCaches[i]);
        if (index == nullptr || *index != chunk->spawnIndex()) continue;
        const rt::Table table = std::move(_bumperCaches[i]);
        _bumperCaches.erase(_bumperCaches.begin() + static_cast<std::ptrdiff_t>(i));
        const std::string* path = PathOf(table);
        if (HBumpProperty* bump =
                path != nullptr ? HTransformUtil::Find<HBumpProperty>(chunk->node(), *path) : nullptr)
            bump->OtherBumpEarlier();
        else
            eng::Log::error("_OnRouteChunkContentSpawned - " + Describe(table));
    }
}
