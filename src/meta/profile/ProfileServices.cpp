#include "meta/profile/ProfileServices.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace {

std::function<std::optional<std::string>(std::string_view)> g_settings;
std::optional<std::filesystem::path> g_saveFolder;
std::optional<std::filesystem::path> g_dataFolder;
bool g_free = false;
bool g_wc = false;
std::filesystem::path g_keysFile;
std::optional<std::optional<std::string>> g_secret;

std::filesystem::path DefaultDataFolder() {
    return eng::Application::persistentDataPath();
}

std::filesystem::path KeysFile() {
    if (!g_keysFile.empty()) return g_keysFile;
    return std::filesystem::path(eng::Application::contentPath()) / "build" / "keys.json";
}

}  // namespace

std::optional<std::string> ProfileServices::OnlineSetting(std::string_view key) {
    return g_settings ? g_settings(key) : std::nullopt;
}

void ProfileServices::SetOnlineSettings(std::function<std::optional<std::string>(std::string_view)> lookup) {
    g_settings = std::move(lookup);
}

std::filesystem::path ProfileServices::SaveFolder() {
    return g_saveFolder.value_or(DefaultDataFolder());
}
std::filesystem::path ProfileServices::PersistentDataFolder() {
    return g_dataFolder.value_or(DefaultDataFolder());
}

void ProfileServices::SetFolders(std::filesystem::path saveFolder,
                                 std::filesystem::path persistentDataFolder) {
    g_saveFolder = std::move(saveFolder);
    g_dataFolder = std::move(persistentDataFolder);
}

bool ProfileServices::VersionFree() {
    return g_free;
}
bool ProfileServices::VersionWC() {
    return g_wc;
}
void ProfileServices::SetChannel(bool versionFree, bool versionWC) {
    g_free = versionFree;
    g_wc = versionWC;
}

std::optional<std::string> ProfileServices::ProfileSecret() {
    if (g_secret) return *g_secret;
    const auto file = KeysFile();
    std::optional<std::string> secret;
    std::ifstream in(file);
    // never log the key itself, only where it was looked for
    if (!in) {
        eng::Log::error("Profile protection key missing: cannot open " + file.string());
    } else {
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_object() && json.contains("profile_secret") && json["profile_secret"].is_string() &&
            !json["profile_secret"].get<std::string>().empty())
            secret = json["profile_secret"].get<std::string>();
        else
            eng::Log::error("Profile protection key missing: no \"profile_secret\" text in " + file.string());
    }
    g_secret = secret;
    return secret;
}

void ProfileServices::SetKeysFile(std::filesystem::path file) {
    g_keysFile = std::move(file);
    g_secret.reset();
}

void ProfileServices::ResetForTests() {
    g_settings = nullptr;
    g_saveFolder.reset();
    g_dataFolder.reset();
    g_free = false;
    g_wc = false;
    SetKeysFile({});
}
