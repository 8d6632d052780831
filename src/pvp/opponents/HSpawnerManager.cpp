#include "pvp/opponents/HSpawnerManager.h"

#include "engine/core/Log.h"
#include "framework/scene/HTransformUtil.h"
#include "pvp/net/race/PVPRouteBuilder.h"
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

HSpawnerManager& HSpawnerManager::instance() {
    static HSpawnerManager manager;
    return manager;
}

PVPRouteBuilder* HSpawnerManager::RaceBuilder() {
    if (!RouteManager::IsInstantiated()) return nullptr;
    NORVAK::Velmor::Routes::Route* main = RouteManager::Instance().MainRoute();
    return main != nullptr ? dynamic_cast<PVPRouteBuilder*>(&main->Builder()) : nullptr;
}

void HSpawnerManager::_Init() {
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
    if (*index >= b->SpawnedChunkCount()) {
        _Cache(table);
        return;
    }
    RouteChunk* chunk = b->GetRouteChunk(*index);
    if (chunk == nullptr) return;
    HBumpProperty* bump = HTransformUtil::Find<HBumpProperty>(chunk->node(), *path);
    if (bump == nullptr) {
        _Cache(table);
        return;
    }
    bump->OtherBumpCriticalHit(IntOr(table, "bumper", 0));
}

void HSpawnerManager::DoStumble(const rt::Table& table) {
    PVPRouteBuilder* b = RaceBuilder();
    const int32_t* index = IndexOf(table);
    if (b == nullptr || index == nullptr || *index >= b->SpawnedChunkCount()) return;
    if (HBumpProperty* bump = _FindInChunk<HBumpProperty>(table))
        bump->OtherStamble(IntOr(table, "stumbler", 0));
}

void HSpawnerManager::_OnRouteChunkContentSpawned(RouteChunk* chunk) {
    if (chunk == nullptr) return;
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
