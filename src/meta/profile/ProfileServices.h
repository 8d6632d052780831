#pragma once
// What the profile asks of the rest of the application: online settings, the save folders, the
// distribution channel and its protection key. A seam over subsystems that are built elsewhere, so that
// tests point the profile at a temporary folder and give it settings by hand.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class ProfileServices {
  public:
    // The online setting `key`, nothing when absent.
    static std::optional<std::string> OnlineSetting(std::string_view key);
    // The program's own lookup, installed while its statics are made (the online settings); kept for
    // good, and in use again after an empty SetOnlineSettings or ResetForTests.
    static void InstallOnlineSettings(std::function<std::optional<std::string>(std::string_view)> lookup);
    // Another lookup from now on (tests); an empty one goes back to the installed lookup.
    static void SetOnlineSettings(std::function<std::optional<std::string>(std::string_view)> lookup);

    // The device save folder (the profile lives in it) and the engine's persistent data folder (a second
    // copy there is read, never written). Defaults: the device's save path (DeviceUtility::GetSavePath:
    // on Android the app's internal files folder, elsewhere the persistent data folder) and the engine's
    // persistent data folder.
    static std::filesystem::path SaveFolder();
    static std::filesystem::path PersistentDataFolder();
    static void SetFolders(std::filesystem::path saveFolder, std::filesystem::path persistentDataFolder);
    // Raised by every SetFolders and ResetForTests: a path kept from SaveFolder() is current while this
    // and eng::Application::persistentDataPathVersion() are as they were when it was made.
    static std::uint64_t FoldersVersion();

    // Distribution channel: the free or UC channel, and the WeChat channel, as the platform layer names
    // the channel (Corvala) unless a test set its own.
    static bool VersionFree();
    static bool VersionWC();
    static void SetChannel(bool versionFree, bool versionWC);
    // The Google Play channel.
    static bool VersionGoogle();
    static void SetChannelGoogle(bool google);

    // The profile protection key from the build's keys file (content/build/keys.json, member
    // "profile_secret"); nothing, and one error line without the value, when the file or member is missing.
    static std::optional<std::string> ProfileSecret();
    // The same key without a copy (null when missing, logged the same way); valid until the keys file is
    // read again.
    static const std::string* ProfileSecretText();
    // Tests: back to the installed settings lookup, default folders and the default channel.
    static void ResetForTests();
    // Tests: use this key file instead (empty path: the default again); forgets the cached key.
    static void SetKeysFile(std::filesystem::path file);
};
