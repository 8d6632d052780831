#pragma once
#include <vector>
// Registers the script types of route generation with the engine's type registry, so chunk, section
// and selector templates can be read from JSON. Idempotent; the template loaders call it.
namespace NORVAK::Velmor::Routes {

class WeightRandomizedRouteChunkContainter;

struct RouteTypes {
    static void Register();

  private:
    template <typename T>
    static void FillChunks(WeightRandomizedRouteChunkContainter& to, const std::vector<T>& from);
};

}  // namespace NORVAK::Velmor::Routes
