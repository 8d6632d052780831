#pragma once
// Registers the script types of route generation with the engine's type registry, so chunk, section
// and selector templates can be read from JSON. Idempotent; the template loaders call it.
namespace NORVAK::Velmor::Routes {

struct RouteTypes {
    static void Register();
};

}  // namespace NORVAK::Velmor::Routes
