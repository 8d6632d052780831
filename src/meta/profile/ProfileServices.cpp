/*
 * Answers the profile's questions about settings, folders, channel and key by preferring a value
 * set by hand and otherwise asking the platform layer or the build's keys. The overrides are
 * process-wide and unguarded by any lock. Settings use two slots: the installed lookup, which is
 * kept, and the current one, which answers and can be swapped and restored from the first.
 */
#include "meta/profile/ProfileServices.h"

#include <cstdlib>
#include <optional>

#include "data/device/DeviceUtility.h"
#include "data/store/BuildKeys.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "online/platform/Corvala.h"

namespace {

using SettingsLookup = std::function<std::optional<std::string>(std::string_view)>;
// Made on first use: the subsystems install the lookup while the program's statics are made.
SettingsLookup& installedLookup() {
    static SettingsLookup lookup;
    return lookup;
}
// The lookup in use. It starts empty, and while it is empty every key is answered with nothing.
SettingsLookup& settingsLookup() {
    static SettingsLookup lookup;
    return lookup;
}
std::optional<std::filesystem::path> g_saveFolder;
std::optional<std::filesystem::path> g_dataFolder;
// The channel as the platform layer names it, unless a test sets its own.
std::optional<bool> g_free;
std::optional<bool> g_wc;
std::optional<bool> g_google;
std::uint64_t g_foldersVersion = 0;

std::filesystem::path DefaultDataFolder() {
    return eng::Application::persistentDataPath();
}

}  // namespace

std::optional<std::string> ProfileServices::OnlineSetting(std::string_view key) {
    const auto& lookup = settingsLookup();
    return lookup ? lookup(key) : std::nullopt;
}

void ProfileServices::InstallOnlineSettings(SettingsLookup lookup) {
    installedLookup() = std::move(lookup);
    // Copied from the installed slot because `lookup` has already been moved from. Installing
    // therefore also replaces a lookup that was set by hand.
    settingsLookup() = installedLookup();
}

void ProfileServices::SetOnlineSettings(SettingsLookup lookup) {
    // The installed lookup is copied here, not moved, so it can be restored any number of times.
    settingsLookup() = lookup ? std::move(lookup) : installedLookup();
}

std::filesystem::path ProfileServices::SaveFolder() {
    if (g_saveFolder) return *g_saveFolder;
    // the device's save folder: on Android the app's internal files folder, elsewhere the data folder
    return Tovrik::Plugins::DeviceUtility::DeviceUtility::GetSavePath();
}
std::filesystem::path ProfileServices::PersistentDataFolder() {
    return g_dataFolder.value_or(DefaultDataFolder());
}

void ProfileServices::SetFolders(std::filesystem::path saveFolder,
                                 std::filesystem::path persistentDataFolder) {
    g_saveFolder = std::move(saveFolder);
    g_dataFolder = std::move(persistentDataFolder);
    // Raised without comparing the folders, so setting the same ones again also makes kept paths
    // count as outdated.
    ++g_foldersVersion;
}

std::uint64_t ProfileServices::FoldersVersion() {
    return g_foldersVersion;
}

bool ProfileServices::VersionFree() {
    // The optional tells "not set" from "set to false", so a test's false wins over the platform's
    // answer. The argument of value_or is evaluated first, so Corvala is asked even when an
    // override exists.
    return g_free.value_or(Corvala::Version_Free());
}
bool ProfileServices::VersionWC() {
    return g_wc.value_or(Corvala::Version_WC());
}
void ProfileServices::SetChannel(bool versionFree, bool versionWC) {
    g_free = versionFree;
    g_wc = versionWC;
}

std::optional<std::string> ProfileServices::ProfileSecret() {
    const auto* secret = ProfileSecretText();
    if (!secret) return std::nullopt;
    return *secret;
}

const std::string* ProfileServices::ProfileSecretText() {
    const auto& secret = BuildKeys::Get(BuildKeys::kPlayerData);
    // An empty entry counts as missing. Nothing remembers the failure, so each call without a key
    // logs the error again.
    if (secret.empty()) {
        // the key itself is never logged, only that it is missing
        eng::Log::error("Profile protection key missing: no \"playerdata\" entry in the build's keys file");
        return nullptr;
    }
    return &secret;
}

bool ProfileServices::VersionGoogle() {
    return g_google.value_or(Corvala::Version_GOOGLE());
}
void ProfileServices::SetChannelGoogle(bool google) {
    g_google = google;
}

void ProfileServices::ResetForTests() {
    g_google.reset();
    settingsLookup() = installedLookup();
    g_saveFolder.reset();
    g_dataFolder.reset();
    // Resetting changes the folders too, so the counter goes up and is never set back: a path kept
    // from before must not look current.
    ++g_foldersVersion;
    g_free.reset();
    g_wc.reset();
}
