#pragma once
// A content folder of its own with bundles built by tools/pack_bundles.py, a data folder of its own,
// and the bundle singletons reset around each test.
#include <gtest/gtest.h>
#include "velmor_source_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/CompressionExtensions.h"
#include "engine/core/Bundle.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "framework/EngineFixture.h"
#include "framework/util/EnumNames.h"
#include "meta/models/Factories.h"
#include "meta/profile/PlayerInfo.h"
#include "online/transport/AssetBundleCache.h"
#include "online/transport/AssetBundleManager.h"
#include "online/transport/AssetBundleVersionControl.h"
#include "online/transport/Hosts.h"
#include "online/transport/WebClient.h"
#include "testkit/TempDir.h"
#include "ui/wardrobe/CharacterScreenManager.h"

namespace bundletest {

namespace fs = std::filesystem;

inline void writeFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A character part: a template with the part component at its root, as the factories expect.
inline std::string partTemplate(const std::string& name,
                                const std::string& component = "CharacterAssetsBundle") {
    return nlohmann::json{
        {"name", name}, {"components", {{{"type", component}}}}, {"children", {{{"name", "Body"}}}}}
        .dump();
}

class BundleFixture : public EngineFixture {
  protected:
    testkit::ScopedDataPath data;
    testkit::TempDir content;
    testkit::TempDir sources;

    void SetUp() override {
        eng::Application::setPlaying(true);
        eng::Application::setVersion("1.2.3");
        Tovrik::Plugins::DeviceUtility::DeviceUtility::Init();
        OnlineSettings::ResetForTests();
        PlayerInfo::Reset();
        ResetSingletons();
        Tovrik::HTTP::WebClient::ResetCachePathForTesting();
        Tovrik::HTTP::Internal::Hosts::ClearForTesting();
        Factories::registerType();
        eng::Resources::setContentRoot(content.path());
        eng::Prefs::setString("lastSeenBundleVersionKey", "");
    }
    void TearDown() override {
        ResetSingletons();
        Factories::Destroy();
        eng::Resources::setContentRoot("");
        OnlineSettings::ResetForTests();
        PlayerInfo::Reset();
    }
    static void ResetSingletons() {
        AssetBundleManager::ResetForTesting();
        CharacterScreenManager::ResetForTesting();
    }

    // Packs a folder of files with the tool; answers the container (or the bare bundle with raw).
    std::string pack(const std::string& bundleName, const std::map<std::string, std::string>& files,
                     bool raw = false) {
        const std::string dir = sources.file(bundleName);
        for (const auto& [name, bytes] : files) writeFile(dir + "/" + name, bytes);
        const std::string out = sources.file(bundleName + (raw ? ".raw" : ".bytes"));
        const std::string cmd = "python3 \"" + std::string(VELMOR_SOURCE_DIR) +
                                "/tools/pack_bundles.py\" pack \"" + dir + "\" \"" + out + "\"" +
                                (raw ? " --raw" : "") + " > /dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return readFile(out);
    }
    // A character-part bundle of that name, packed by the tool.
    std::string partBundle(const std::string& name, bool raw = false) {
        return pack(name, {{name + ".node.json", partTemplate(name)}}, raw);
    }
    // Ships the bundle inside the application (the resource "AssetBundles/<name>").
    void ship(const std::string& name) {
        writeFile(content.file("AssetBundles/" + name + ".bytes"), partBundle(name));
    }

    void manifests(const nlohmann::ordered_json& shipped, const nlohmann::ordered_json& downloadable) {
        writeFile(content.file("AssetBundleManifests/android/ShippedAssetBundlesManifest.json"),
                  shipped.dump());
        writeFile(content.file("AssetBundleManifests/android/DownloadableAssetBundlesManifest.json"),
                  downloadable.dump());
    }
    // The factories object with one row per character: the given names, and no bundles for the rest.
    void mapping(const std::map<Characters::CharacterType, std::vector<std::string>>& rows,
                 const nlohmann::json& extraRows = nlohmann::json::array()) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [type, name] : Tovrik::Common::EnumNames<Characters::CharacterType>::entries) {
            if (type == Characters::CharacterType::allHolidayCharacters) continue;  // no catalogue row
            auto it = rows.find(type);
            list.push_back({{"CharacterTypeName", std::string(name)},
                            {"CharacterType", std::string(name)},
                            {"AssetBundleNames",
                             it == rows.end() ? nlohmann::json::array() : nlohmann::json(it->second)}});
            // Extra rows go right after the first one, so that rows follow them.
            if (list.size() == 1)
                for (const auto& r : extraRows) list.push_back(r);
        }
        writeFile(content.file("Prefabs/Characters/Factories.node.json"),
                  nlohmann::json{
                      {"name", "Factories"},
                      {"components", {{{"type", "Factories"}, {"fields", {{"_assetBundleMappings", list}}}}}}}
                      .dump());
    }
    std::string cacheFile(const std::string& name) const { return data.file("AssetBundles/" + name); }
};

}  // namespace bundletest
