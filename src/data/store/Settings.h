#pragma once
// The player's device-local options, kept in the preference store as 0/1 integers (any non-zero
// stored value reads as on). The sound option lives in the listener's master volume between reads.
// All state is static, one set per process; the component's wake-up loads the options, and the
// settings screen, sound and notification code use the static API with or without a component.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Script.h"

class Settings : public eng::Script {
  public:
    // Preference keys and defaults, each declared once here.
    static constexpr std::string_view OPTION_SOUND_KEY = "OPTION_SOUND";  // sound on
    static constexpr int OPTION_SOUND_DEFAULT = 1;
    static constexpr std::string_view OPTION_REMINDER_KEY = "OPTION_REMINDER_WITH_DEFAULT_OFF";  // reminders
    static constexpr int OPTION_REMINDER_DEFAULT = 0;
    static constexpr std::string_view OPTION_TOPRUNCHALLENGERS_KEY =
        "OPTION_TOPRUNCHALLENGERS";  // challengers
    static constexpr int OPTION_TOPRUNCHALLENGERS_DEFAULT = 1;

    // Registers the component type (scenes place it by the name "Settings").
    static void registerType();

    // Wake-up step of the component (the boot scene holds one).
    void awake() override { LoadOptionsIfNeeded(); }

    static void LoadOptionsIfNeeded();

    static bool optionSound();
    // Sets the master volume to 1 or 0 and stores the value.
    static void setOptionSound(bool on);
    static void ToggleCurrentSoundOption();
    static void EnableCurrentSoundOption();

    static bool anotherSoundIsPlayingOnDevice() { return anotherSoundIsPlayingOnDevice_; }
    static void setAnotherSoundIsPlayingOnDevice(bool v) { anotherSoundIsPlayingOnDevice_ = v; }

    static bool optionReminder();
    static void setOptionReminder(bool on);

    static bool optionTopRunChallengers();
    // Stores the value, then raises OnTopRunChallengerSettingChanged with it.
    static void setOptionTopRunChallengers(bool on);
    [[nodiscard]] static eng::ScopedConnection SubscribeTopRunChallengerSettingChanged(
        std::function<void(bool)> handler);

    static bool optionMessages() { return optionMessages_; }
    static void setOptionMessages(bool on);
    static bool optionMessageDirty() { return optionMessageDirty_; }
    static void UpdateOptionMessagesIfNeeded();

    // Forgets the loaded state (tests simulate a new process).
    static void ResetForTests();

  private:
    static inline bool optionsLoaded_ = false;
    static inline bool optionReminder_ = false;
    static inline bool optionTopRunChallengers_ = false;
    static inline bool anotherSoundIsPlayingOnDevice_ = false;
    static inline bool optionMessages_ = false;
    static inline bool optionMessageDirty_ = false;
    static eng::Event<bool>& OnTopRunChallengerSettingChanged();
};
