#pragma once
// Registers the environment's script types (themes, sound player, music, trains, triggers, track
// events) with the engine's type registry, so templates and data assets can name them. Idempotent.
namespace NORVAK::Velmor::Level {
struct EnvironmentTypes {
    static void Register();
};
}  // namespace NORVAK::Velmor::Level
