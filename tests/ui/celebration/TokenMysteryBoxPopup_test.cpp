// The token box popup sells the first box free, then for its key price.
#include "ui/celebration/TokenMysteryBoxPopup.h"

#include <algorithm>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/PurchaseHandler.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/Layout.h"
#include "velmor_source_dir.h"

namespace {
class TokenBoxTest : public ProfileTest {
  protected:
    eng::Engine engine;
};
}  // namespace

TEST_F(TokenBoxTest, TheFirstBoxIsFreeThenEachCostsItsKeys) {
    RewardManager::ResetForTests();
    InAppManager::ResetForTests();
    eng::Prefs::deleteKey(PlayerInfoRewards::kLegacyFreeTokenBoxKey);
    Layers::RegisterEngineLayers();
    uiframework::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    Strings::Unload();
    Strings::SetLanguage("english");
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/TokenMysteryBoxPopup");
    ASSERT_NE(tpl, nullptr);
    auto* popup = engine.world().clone(*tpl).get<TokenMysteryBoxPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Init();
    popup->Show();
    engine.runFrames(3);
    EXPECT_NE(popup->tokenMysteryBox(), nullptr);
    auto& p = PlayerInfo::Instance();
    p.amountOfKeys(10);

    struct Step {
        const char* name;
        int keysBefore;
        const char* buttonText;  // before the tap; empty: the open-box text
        bool sticker;
        int keysAfter;
        int queued;
    };
    const std::string open = Strings::Get("TOKEN_MYSTERY_BOX_OPEN_BOX");
    for (const Step& s :
         {Step{"first box, free", 10, "", true, 10, 1}, Step{"second box, paid", 10, "6", false, 4, 1},
          Step{"too few keys", 3, "6", false, 3, 0}}) {
        SCOPED_TRACE(s.name);
        RewardManager::ResetForTests();
        p.amountOfKeys(s.keysBefore);
        popup->GainFocus();
        EXPECT_EQ(popup->_buttonlabel->text, *s.buttonText ? std::string(s.buttonText) : open);
        EXPECT_EQ(popup->_freeSticker->node().isActiveSelf(), s.sticker);
        EXPECT_EQ(popup->_buttonKeyIcon->node().isActiveSelf(), !s.sticker);
        ASSERT_NE(popup->tokenIcons(), nullptr);
        EXPECT_EQ(popup->tokenIcons()->isActiveSelf(), s.sticker);
        // The icon, the gap and the text stand centred on the button together.
        engine.runFrames(1);
        // The text's printed extent about the label's centre (the layout measured the text, not its box).
        const float scale = popup->_buttonlabel->node().xform().lossyScale().x;
        const float half = popup->_buttonlabel->printedSize().x / 2 * scale;
        const float centre = popup->_buttonlabel->node().xform().position().x;
        float left = centre - half;
        if (popup->_buttonKeyIcon->node().isActiveSelf()) left = popup->_buttonKeyIcon->worldCorners()[0].x;
        const float right = centre + half;
        const float middle = popup->_buttonLayout->node().parent()->xform().position().x;
        EXPECT_NEAR((left + right) / 2, middle, 2 * scale);
        popup->OnPurchaseButtonClicked();
        EXPECT_EQ(p.amountOfKeys(), s.keysAfter);
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), s.queued);
        if (s.queued) {
            EXPECT_EQ(RewardManager::RewardsToUnlock().front().origin,
                      CelebrationRewardOrigin::TokenMysteryBox);
        }
        EXPECT_TRUE(TokenMysteryBoxPopup::hasReceivedFreeTokenMysteryBox());
    }
    eng::Prefs::deleteKey(PlayerInfoRewards::kLegacyFreeTokenBoxKey);
    RewardManager::ResetForTests();
    InAppManager::ResetForTests();
    Strings::Unload();
    eng::Resources::setContentRoot("");
}

// The free box's mark and the box it grants are on disk together after the one write of the purchase;
// a mark an earlier build kept with the preferences counts once, in the profile.
TEST_F(TokenBoxTest, TheFreeBoxAndItsMarkAreSavedTogetherAndAnOldMarkCounts) {
    RewardManager::ResetForTests();
    auto& p = PlayerInfo::Instance();
    ASSERT_FALSE(TokenMysteryBoxPopup::hasReceivedFreeTokenMysteryBox());
    p.amountOfKeys(0);
    int granted = 0;
    PurchaseHandler::Instance().PurchaseUpgrade(
        PowerupType::tokenmysterybox,
        [&granted] {
            RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::TokenMysteryBox);
            ++granted;
        },
        nullptr);
    EXPECT_EQ(granted, 1);
    PlayerInfo disk;
    disk.Load();
    EXPECT_TRUE(disk.Rewards().hasReceivedFreeTokenMysteryBox());
    EXPECT_TRUE(std::any_of(disk._pendingRewards.begin(), disk._pendingRewards.end(), [](const auto& r) {
        return r.origin == CelebrationRewardOrigin::TokenMysteryBox;
    }));

    // The old mark is folded in when the profile loads, and its key goes once the mark is on disk.
    TokenMysteryBoxPopup::hasReceivedFreeTokenMysteryBox(false);
    p.Save();
    eng::Prefs::setInt(PlayerInfoRewards::kLegacyFreeTokenBoxKey, 1);
    PlayerInfo loaded;
    loaded.Load();
    EXPECT_TRUE(loaded.Rewards().hasReceivedFreeTokenMysteryBox());
    EXPECT_FALSE(eng::Prefs::hasKey(PlayerInfoRewards::kLegacyFreeTokenBoxKey));
    PlayerInfo reloaded;
    reloaded.Load();
    EXPECT_TRUE(reloaded.Rewards().hasReceivedFreeTokenMysteryBox());
    RewardManager::ResetForTests();
}
