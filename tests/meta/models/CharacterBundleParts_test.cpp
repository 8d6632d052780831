/*
 * Fills a CharacterIdlesBundle in memory and checks its lookups by outfit index and by idle type,
 * then the bundle names built for a character.
 */
#include "meta/models/CharacterBundleParts.h"

#include <gtest/gtest.h>

#include "engine/anim/Clip.h"

namespace {

TEST(CharacterIdlesBundle, OutfitAndRaceIdleLookups) {
    CharacterIdlesBundle b;
    auto clip = std::make_shared<eng::Clip>();
    // The 2 is the key: asking for outfit 1 gives a null start clip and an empty list.
    b._outfitIdles.push_back({"o", 2, clip, {clip, clip}});
    EXPECT_EQ(b.GetOutfitStartClip(2), clip);
    EXPECT_EQ(b.GetOutfitIdles(2).size(), 2u);
    EXPECT_EQ(b.GetOutfitStartClip(1), nullptr);
    EXPECT_TRUE(b.GetOutfitIdles(1).empty());
    b.realPVPIdlesUI.push_back(clip);
    using T = CharacterModel::CharacterIdleTypeInRealPVP;
    EXPECT_EQ(b.GetRealPVPIdleClips(T::ResultEntry), &b.realPVPIdlesUI);
    EXPECT_EQ(b.GetRealPVPIdleClips(T::Start), &b.realPVPIdlesStart);
    // A type without a list of its own gives null.
    EXPECT_EQ(b.GetRealPVPIdleClips(static_cast<T>(3)), nullptr);
    EXPECT_EQ(CharacterCustomizationAssetsFactory::OutfitBundleName("slick", 0), "slick_0");
    EXPECT_EQ(CharacterCustomizationAssetsFactory::IdlesBundleName("slick"), "slick_idles");
}

}  // namespace
