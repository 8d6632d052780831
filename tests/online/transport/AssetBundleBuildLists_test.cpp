/*
 * Checks how a build-list entry is turned into the bundle names it needs. The lists come from an
 * inline JSON template that is parsed, cloned into the current world and read back from the
 * clone's component, so the loading of enum values and node references is covered along with the
 * naming. The referenced nodes are children of the same template.
 */
#include "online/transport/AssetBundleBuildLists.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "meta/models/Factories.h"
#include "testkit/TempDir.h"

// A build list set in a template names each bundle once, lower-cased, in the order part, idles,
// outfits, textures; the high-resolution textures go into none.
TEST(AssetBundleBuildLists, NamesEachBundleOfAnEntryOnceInOrder) {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    Factories::registerType();
    const char* text = R"({"name": "lists", "components": [{"type": "AssetBundleBuildLists", "fields": {
        "CharacterEntries": [{"Name": "Slick", "CharacterType": "slick",
            "CharacterAssets": {"ref": "Slick#CharacterAssetsBundle"},
            "CharacterIdles": {"ref": "Slick_Idles#CharacterIdlesBundle"},
            "CharacterCustomizationAssets": [{"ref": "Slick_1#CharacterCustomizationBundle"},
                                             {"ref": "slick_1#CharacterCustomizationBundle"}],
            "CharacterTextures": ["Textures/Avatars/slick_base_body_low", "Textures/Avatars/slick_street_body_low",
                                  "Textures/Avatars/slick_base_body_low"],
            "CharacterTexturesHighres": ["Textures/Avatars/slick_royal_body_low"]},
          {"Name": "Nobody"}]}}],
      "children": [{"name": "Slick", "components": [{"type": "CharacterAssetsBundle"}]},
                   {"name": "Slick_Idles", "components": [{"type": "CharacterIdlesBundle"}]},
                   {"name": "Slick_1", "components": [{"type": "CharacterCustomizationBundle"}]},
                   {"name": "slick_1", "components": [{"type": "CharacterCustomizationBundle"}]}]})";
    auto tpl = eng::Template::fromJson(nlohmann::json::parse(text), "inline");
    ASSERT_TRUE(tpl);
    eng::Node& root = eng::World::current().clone(*tpl);
    const auto& entries = root.get<AssetBundleBuildLists>()->CharacterEntries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Name, "Slick");
    EXPECT_EQ(entries[0].CharacterType, Characters::CharacterType::slick);
    // The references Slick_1 and slick_1 both become slick_1 and count once. Texture paths lose
    // their folders, so Textures/Avatars/slick_base_body_low gives slick_base_body_low, and its
    // second mention is dropped.
    EXPECT_EQ(entries[0].GetAllAssetBundleNames(),
              (std::vector<std::string>{"slick", "slick_idles", "slick_1", "slick_base_body_low",
                                        "slick_street_body_low"}))
        << "names that differ only in case are one bundle";
    // An entry with no references gives an empty list, not a list holding blank names that a
    // caller might then try to build.
    EXPECT_TRUE(entries[1].GetAllAssetBundleNames().empty());
}
