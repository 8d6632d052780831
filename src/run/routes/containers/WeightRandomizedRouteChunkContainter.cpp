/*
 * Reads weighted chunk entries for length limits and for a chunk at a shared index. All three
 * container queries go through GetPrefab, so asking for a length can itself load templates from
 * their paths.
 */
#include "run/routes/containers/WeightRandomizedRouteChunkContainter.h"

#include "run/routes/RoutePrefabs.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/sections/RouteSection.h"

namespace NORVAK::Velmor::Routes {

WeightedRouteChunk::WeightedRouteChunk(RouteChunk* prefab, int weight) : WeightedPrefab(prefab, weight) {}
WeightedRouteSection::WeightedRouteSection(RouteSection* prefab, int weight)
    : WeightedPrefab(prefab, weight) {}

RouteChunk* WeightedRouteChunk::GetPrefab() {
    // Prefab doubles as the cache: once set, the path is not read again, and while it stays null
    // each call tries the load anew.
    if (!Prefab && !prefabPath.empty()) {
        if (eng::Node* n = RoutePrefabs::Load(prefabPath)) Prefab = n->get<RouteChunk>();
    }
    return Prefab;
}

int WeightRandomizedRouteChunkContainter::GetMaxLength() {
    int best = 0;
    for (auto& e : _weightedPrefabs)
        if (e)
            if (RouteChunk* c = e->GetPrefab()) best = std::max(best, c->Length());
    return best;
}

int WeightRandomizedRouteChunkContainter::GetMinLength() {
    // Here 0 means nothing found yet: lengths 270, 90, 180 move best to 270, then 90, where it
    // stays.
    int best = 0;
    for (auto& e : _weightedPrefabs)
        if (e)
            if (RouteChunk* c = e->GetPrefab())
                if (best == 0 || c->Length() < best) best = c->Length();
    return best;
}

RouteChunk* WeightRandomizedRouteChunkContainter::GetIndexRouteChunk(int index) {
    if (_weightedPrefabs.empty()) return nullptr;
    const int count = Count();
    // Adding count lifts a negative remainder into range: with 3 entries, index -1 gives -1, then
    // 2, and index 7 gives 1.
    const int i = ((index % count) + count) % count;
    auto& e = _weightedPrefabs[static_cast<size_t>(i)];
    return e ? e->GetPrefab() : nullptr;
}

}  // namespace NORVAK::Velmor::Routes
