/*
 * Walks the middle sections with a wrapping index, which is checked against the count on each call
 * because the list may have become shorter.
 */
#include "run/routes/builders/DeterministicRouteBuilder.h"

namespace NORVAK::Velmor::Routes {

RouteSection* DeterministicRouteBuilder::GetNextSectionPrefab() {
    const int count = _midSectionPrefabs.Count();
    if (count == 0) return nullptr;
    if (_midSectionIndex >= count) _midSectionIndex = 0;
    WeightedRouteSection* e = _midSectionPrefabs[_midSectionIndex];
    _midSectionIndex = (_midSectionIndex + 1) % count;
    return e ? e->GetPrefab() : nullptr;
}

}  // namespace NORVAK::Velmor::Routes
