#pragma once
// Registers the script types of pickups and coins with the engine's type registry, so chunk and
// pickup templates can name them. Idempotent; the route types' registration calls it.
namespace NORVAK::Velmor::Pickups {
void RegisterPickupTypes();
}
