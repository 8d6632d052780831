#include "framework/serialization/StaticSettings.h"

#include "framework/serialization/SettingsEngine.h"

namespace NORVAK::Components::Settings {

namespace {

// The tree with its defaults, made on the first touch of any of it: a load (SettingsEngine::Load or
// Reload) run before the first Get() reads into these same objects, and Get() keeps what it read.
struct State {
    State() { MakeDefaults(fields); }
    static void MakeDefaults(StaticSettingsFields& f) {
        f = StaticSettingsFields{};
        f.ComponentManager = std::make_unique<Manager::ComponentManagerSettings>();
        f.Runtime = std::make_unique<RuntimeSettings>();
    }
    StaticSettingsFields fields;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

StaticSettingsFields& StaticSettings::Fields() {
    return state().fields;
}

StaticSettingsFields& StaticSettings::Get() {
    State& s = state();
    SettingsEngine::Load();  // once: a later call finds the settings loaded
    return s.fields;
}

void StaticSettings::Reset() {
    State::MakeDefaults(state().fields);
    SettingsEngine::loaded = false;  // the next Get() loads again
}

}  // namespace NORVAK::Components::Settings
