// The shipped bundles under content/ are tools/pack_bundles.py's output, committed; every bundle the
// character mapping names is shipped, and each holds its character part.
#include <gtest/gtest.h>
#include "velmor_source_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "online/transport/BundleFixture.h"
#include "run/control/RunScene.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

#include <set>

using namespace bundletest;

namespace {

const std::string kRoot = std::string(VELMOR_SOURCE_DIR) + "/content";

TEST(AssetBundleContent, CommittedBundlesMatchTheirSources) {
    // In check mode the tool reports a mismatch through its exit status, which is why a result of
    // zero is the whole test. It needs python3 on the path.
    const std::string cmd =
        "python3 \"" + std::string(VELMOR_SOURCE_DIR) + "/tools/pack_bundles.py\" --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/pack_bundles.py and commit its output";
}

// A device keeps an unpacked bundle under its version and loads that copy while the manifest names the
// same version: the packing tool raises a shipped bundle's version when its content changes, and its
// check fails until it has.
TEST(AssetBundleContent, AChangedBundleGetsAHigherVersionAndTheCheckCatchesOneNotRaised) {
    // The tool runs in a scratch tree, so the version bumps below never touch the committed
    // bundles.
    testkit::TempDir root;
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(root.file(name), std::ios::binary) << text;
    };
    const auto read = [&](const std::string& name) {
        std::ifstream in(root.file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::filesystem::create_directories(root.file("tools"));
    std::filesystem::create_directories(root.file("content/Parts"));
    // The command passes no root folder and does not change directory. Running a copy placed under
    // the scratch root is what makes the tool read and write there.
    std::filesystem::copy_file(std::string(VELMOR_SOURCE_DIR) + "/tools/pack_bundles.py",
                               root.file("tools/pack_bundles.py"));
    write("tools/bundles.json",
          R"({"bundles": [{"name": "tony", "version": 1, "files": {"tony.txt": "Parts/tony.txt"}},
        {"name": "kim", "version": 3, "files": {"kim.txt": "Parts/kim.txt"}}]})");
    write("content/Parts/tony.txt", "no arms");
    write("content/Parts/kim.txt", "kim");
    const auto tool = [&](const char* args) {
        const std::string cmd =
            "python3 \"" + root.file("tools/pack_bundles.py") + "\" " + args + " >/dev/null";
        return std::system(cmd.c_str());
    };
    // Parsing with exceptions turned off makes a missing or broken manifest a discarded value,
    // which fails the comparison instead of throwing out of the test.
    const auto shipped = [&] {
        return nlohmann::json::parse(
            read("content/AssetBundleManifests/android/ShippedAssetBundlesManifest.json"), nullptr, false);
    };
    ASSERT_EQ(tool(""), 0);
    EXPECT_EQ(shipped(), nlohmann::json({{"tony", 1}, {"kim", 3}}))
        << "first recorded at the versions they have";
    EXPECT_EQ(tool("--check"), 0);
    write("content/Parts/tony.txt", "arms");
    // The source differs from what was packed at version 1, and the check must refuse that until
    // the tool has run again.
    EXPECT_NE(tool("--check"), 0) << "new content at the version a device may hold the old one under";
    ASSERT_EQ(tool(""), 0);
    // Versions move per bundle: tony goes from 1 to 2 because its text changed, while kim stays at
    // 3.
    EXPECT_EQ(shipped(), nlohmann::json({{"tony", 2}, {"kim", 3}}));
    EXPECT_EQ(tool("--check"), 0);
    // Packing again with unchanged sources must not raise anything, or each run would make devices
    // replace identical bundles.
    ASSERT_EQ(tool(""), 0);
    EXPECT_EQ(shipped()["tony"], 2) << "the same content keeps its version";
}

// Combines the shared fixture with the repository's real content folder. The content root is set
// after the base set-up, so the committed bundles are the ones in force when a test starts.
class ShippedBundles : public BundleFixture {
  protected:
    void SetUp() override {
        BundleFixture::SetUp();
        RunScene::RegisterTypes();  // the bundled models carry run components
        eng::Resources::setContentRoot(kRoot);
    }
};

TEST_F(ShippedBundles, EveryMappedBundleIsShippedAndHoldsItsPart) {
    testkit::LogCapture log;
    Factories& f = Factories::Instance();
    AssetBundleVersionControl& versions = AssetBundleVersionControl::Instance();
    ASSERT_TRUE(versions.initialized());
    std::set<std::string> names;
    // Characters without data are skipped, and the set folds together bundles that several
    // characters share, so a name is requested once.
    for (const auto& [type, name] : Tovrik::Common::EnumNames<Characters::CharacterType>::entries)
        if (Characters::characterData.contains(type))
            for (const std::string& b : f.GetReferencedAssetBundleNames(type)) names.insert(b);
    // An empty set would let the loop below pass without having checked anything.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_NE(versions.GetAvailableShippedVersionForBundle(name), -1) << "not shipped";
        // "<model>_<n>" bundles hold an outfit; the others hold the character's assets.
        const std::size_t cut = name.rfind('_');
        // The part after the last underscore must be non-empty and all digits. For slick_1 the cut
        // is 5 and the rest is 1, so it is an outfit; slick_idles has letters there and a name
        // ending in the underscore has nothing, so both count as assets.
        const bool outfit = cut != std::string::npos && cut + 1 < name.size() &&
                            name.find_first_not_of("0123456789", cut + 1) == std::string::npos;
        // The result is read straight after the request, so the callback has to run before
        // RequestItemInstance returns; a callback that comes later leaves this false and fails the
        // bundle.
        bool found = false;
        if (outfit) {
            f.CharacterCustomizationBundle().RequestItemInstance(
                name, [&](::CharacterCustomizationBundle* p) { found = p != nullptr; });
        } else {
            f.CharacterAssetsBundle().RequestItemInstance(
                name, [&](::CharacterAssetsBundle* p) { found = p != nullptr; });
        }
        EXPECT_TRUE(found) << (outfit ? "no outfit in it" : "no character assets in it");
    }
    EXPECT_TRUE(AssetBundleManager::Instance().PendingDownloads().empty())
        << "a fresh install downloads nothing";
    // An error logged since the capture began fails the test even when the parts were found, which
    // catches bundles that load with complaints.
    for (const auto& l : log.lines())
        if (l.level == eng::LogLevel::Error) ADD_FAILURE() << "logged: " << l.text;
}

}  // namespace
