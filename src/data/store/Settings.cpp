/*
 * Keeps the player's options in static fields and the listener's volume. For the three stored
 * options, the getters first call LoadOptionsIfNeeded, while the setters change the live value and
 * write it to the preferences in one call. Setters do not load, so a value set before the first
 * read comes back from the preferences when the load runs.
 */
#include "data/store/Settings.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"

namespace {
bool stored(std::string_view key, int def) {
    return eng::Prefs::getInt(std::string(key), def) != 0;
}
void store(std::string_view key, bool on) {
    eng::Prefs::setInt(std::string(key), on ? 1 : 0);
}
}  // namespace

void Settings::registerType() {
    eng::TypeRegistry::add<Settings>("Settings", {});
}

eng::Event<bool>& Settings::OnTopRunChallengerSettingChanged() {
    // Built on the first call, so subscribing works whatever the order of static initialisation.
    static eng::Event<bool> event;
    return event;
}

void Settings::LoadOptionsIfNeeded() {
    if (optionsLoaded_) return;
    // Writes the value straight back as well, so a stored 5 becomes 1.
    setOptionSound(stored(OPTION_SOUND_KEY, OPTION_SOUND_DEFAULT));  // the setter does not load
    optionReminder_ = stored(OPTION_REMINDER_KEY, OPTION_REMINDER_DEFAULT);
    optionTopRunChallengers_ = stored(OPTION_TOPRUNCHALLENGERS_KEY, OPTION_TOPRUNCHALLENGERS_DEFAULT);
    optionsLoaded_ = true;
}

bool Settings::optionSound() {
    LoadOptionsIfNeeded();
    // Any volume above zero reads as on, so 0.3 set elsewhere counts too.
    return eng::AudioListener::volume() > 0.0f;
}

void Settings::setOptionSound(bool on) {
    eng::AudioListener::setVolume(on ? 1.0f : 0.0f);
    store(OPTION_SOUND_KEY, on);
}

void Settings::ToggleCurrentSoundOption() {
    // optionSound() loads first, so the stored choice is inverted and not the listener's starting
    // volume.
    setOptionSound(!optionSound());
    anotherSoundIsPlayingOnDevice_ = false;
}

void Settings::EnableCurrentSoundOption() {
    setOptionSound(true);
    anotherSoundIsPlayingOnDevice_ = false;
}

bool Settings::optionReminder() {
    LoadOptionsIfNeeded();
    return optionReminder_;
}

void Settings::setOptionReminder(bool on) {
    optionReminder_ = on;
    store(OPTION_REMINDER_KEY, on);
}

bool Settings::optionTopRunChallengers() {
    LoadOptionsIfNeeded();
    return optionTopRunChallengers_;
}

void Settings::setOptionTopRunChallengers(bool on) {
    optionTopRunChallengers_ = on;
    store(OPTION_TOPRUNCHALLENGERS_KEY, on);
    // Raised after the store, so a handler whose read triggers the first load gets the new value.
    OnTopRunChallengerSettingChanged().invoke(on);
}

eng::ScopedConnection Settings::SubscribeTopRunChallengerSettingChanged(std::function<void(bool)> handler) {
    return OnTopRunChallengerSettingChanged().subscribeScoped(std::move(handler));
}

void Settings::setOptionMessages(bool on) {
    optionMessages_ = on;
    optionMessageDirty_ = true;
}

void Settings::UpdateOptionMessagesIfNeeded() {
    if (optionMessageDirty_) optionMessageDirty_ = false;
}

void Settings::ResetForTests() {
    optionsLoaded_ = optionReminder_ = optionTopRunChallengers_ = false;
    anotherSoundIsPlayingOnDevice_ = optionMessages_ = optionMessageDirty_ = false;
    eng::AudioListener::setVolume(1.0f);
}
