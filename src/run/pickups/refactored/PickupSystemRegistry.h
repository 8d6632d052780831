#pragma once
// Registers the newer pickup system's script types, so templates can name them and pools can copy
// them. Idempotent; the pickup types' registration calls it.
namespace NORVAK::Velmor::Pickups {
void RegisterPickupSystem2Types();
}
