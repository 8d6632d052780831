#pragma once
// Registers the scenery geometry's script types (curves, combinable meshes and combiners, swaps,
// distant objects, visibility switches) with the engine's type registry, so templates can name them
// and live clones copy them. Idempotent.
namespace NORVAK::Velmor::Level {
struct GeometryTypes {
    static void Register();
};
}  // namespace NORVAK::Velmor::Level
