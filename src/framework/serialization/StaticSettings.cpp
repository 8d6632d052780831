#include "framework/serialization/StaticSettings.h"

#include "framework/serialization/SettingsEngine.h"

namespace NORVAK::Components::Settings {

namespace {

struct State {
    StaticSettingsFields fields;
    bool initialized = false;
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
    if (!s.initialized) {
        s.initialized = true;
        s.fields.ComponentManager = std::make_unique<Manager::ComponentManagerSettings>();
        s.fields.Runtime = std::make_unique<RuntimeSettings>();
        SettingsEngine::Load();
    }
    return s.fields;
}

void StaticSettings::Reset() {
    State& s = state();
    s.fields = StaticSettingsFields{};
    s.initialized = false;
    SettingsEngine::loaded = false;  // the next Get() loads again
}

}  // namespace NORVAK::Components::Settings
