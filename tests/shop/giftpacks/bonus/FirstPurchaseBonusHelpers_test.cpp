// The first-purchase bonus on the screens that show it: the main menu button's live character on the
// screen's model stage (made as the button shows, gone as it hides, one at a time), the shipped menu
// layout's button set-up, and the coin shop's list heights while the bonus is offered and after it
// was granted.
#include <gtest/gtest.h>

#include "online/platform/PlatformFixture.h"

#include "data/screen/HNotchSupport.h"
#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "shop/giftpacks/bonus/FirstPurchaseBonusMainButtonHelper.h"
#include "shop/store/FirstPurchaseBonusStoreHelper.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/widgets/Scaling.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "velmor_source_dir.h"

namespace {

// Runs the helpers on the shipped content. The types are registered before a test loads a layout,
// because templates name their components by type, and the static state a test may change is put
// back afterwards.
class BonusHelpers : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        uiframework::registerTypes();
        playloop::registerTypes();
        FirstPurchaseBonusManager::ResetForTests();
    }
    void TearDown() override {
        FirstPurchaseBonusManager::ResetForTests();
        // One test forces a notch, which would otherwise shift the layouts of later tests.
        HNotchSupport::ResetForTests();
        eng::Resources::setContentRoot("");
        PlatformFixture::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60);
    }
};

}  // namespace

TEST_F(BonusHelpers, TheMenuButtonStandsTheBonusCharacterOnTheStageOnlyWhileItShows) {
    // A screen with a model stage, as the menu has: the bonus popup's layout.
    const auto screenTemplate = eng::Resources::loadTemplate("Prefabs/Popups/FirstPurchaseBonusPopup");
    ASSERT_NE(screenTemplate, nullptr);
    eng::Node& screen = engine.world().clone(*screenTemplate);
    UIModelStage* stage = screen.get<UIModelStage>();
    ASSERT_NE(stage, nullptr);
    frames(1);
    // The popup's layout may stand models of its own, so the checks count from this number and not
    // from zero.
    const int before = stage->modelCount();

    eng::Node& button = engine.world().create("DodizadButton", &screen);
    // Kept inactive while the helper is added and its set-up filled in by hand, so that the first
    // show finds the texture, stage, prefab and clip in place.
    button.activate(false);
    ui::Picture& place = engine.world().create("CharacterPlace", &button).add<ui::Picture>();
    auto& helper = button.add<FirstPurchaseBonusMainButtonHelper>();
    // A reference into the helper, so the later checks read the live set-up and not a copy.
    auto& setup = helper._firstPurchaseBonusRenderTextureSetup;
    setup._texture = &place;
    setup._modelStage = stage;
    setup._prefab = eng::Resources::loadTemplate("Prefabs/Characters/RunnerModel");
    setup._firstPurchaseBonusIdleAnimation = eng::Clip::load("Animation/Avatar/TopRunIdle1");
    ASSERT_TRUE(setup._prefab && setup._firstPurchaseBonusIdleAnimation);

    // Activating the button is what shows the character, but not at once: the count is still the
    // old one here and rises within the next three frames.
    button.activate(true);
    EXPECT_EQ(stage->modelCount(), before) << "not before the menu has placed the button";
    frames(3);
    EXPECT_EQ(stage->modelCount(), before + 1);
    EXPECT_TRUE(setup.onStage());
    ASSERT_TRUE(setup._characterModel);
    eng::Node* model = setup._objectInstance.get();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->isActiveSelf()) << "placed over its guide";
    EXPECT_EQ(model->layer(), stage->stage->layer());
    const auto bonus = Characters::Find(Characters::CharacterType::firstPurchaseBonusCharacter01);
    ASSERT_TRUE(bonus);
    // The name is static, one value for all character models, so it tells which model was set
    // last.
    EXPECT_EQ(CharacterModel::currentModelName, bonus->modelName) << "the avatar became the bonus character";
    eng::ClipPlayer* animation = setup._characterModel->CharacterAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->isPlaying(setup._firstPurchaseBonusIdleAnimation->name())) << "its idle clip";

    // A second show while the character stands must not add another, so the count stays at before
    // + 1.
    helper.Show();  // shown again: still one character
    frames(3);
    EXPECT_EQ(stage->modelCount(), before + 1);

    // The bonus was granted meanwhile: the button hides, and its character goes with it.
    PlayerInfo::Instance().Purchases().hasPurchaseCoin(true);
    // Hiding the button is enough to take the model off the stage; the helper is not called
    // directly.
    button.activate(false);
    frames(1);
    EXPECT_EQ(stage->modelCount(), before);
    EXPECT_FALSE(setup.onStage());
}

TEST_F(BonusHelpers, TheShippedBannerStandsItsCharacterOnItsScreensStageWhileUncovered) {
    const auto screenTemplate = eng::Resources::loadTemplate("Prefabs/Popups/FirstPurchaseBonusPopup");
    const auto bannerTemplate = eng::Resources::loadTemplate("Prefabs/UI/CoinShop/FirstPurchaseBanner");
    ASSERT_TRUE(screenTemplate && bannerTemplate);
    eng::Node& screen = engine.world().clone(*screenTemplate);
    UIModelStage* stage = screen.get<UIModelStage>();
    ASSERT_NE(stage, nullptr);
    frames(1);
    const int before = stage->modelCount();

    // Unlike the menu button above, the banner is given no stage here: cloned under the screen, it
    // has to end up on that screen's stage through its own set-up.
    eng::Node& banner = engine.world().clone(*bannerTemplate, &screen);
    auto* helper = banner.get<FirstPurchaseBonusCharacterHelper>();
    ASSERT_NE(helper, nullptr);
    frames(1);
    EXPECT_EQ(stage->modelCount(), before + 1) << "enabled: the character stands";
    EXPECT_TRUE(helper->_firstPurchaseBonusRenderTextureSetup.onStage());
    // The banner node itself stays active; just its character leaves the stage, as when another
    // popup covers the shop.
    helper->DeactivateFirstPurchaseBonusBannerAnimation();  // a popup opened over the shop
    frames(1);
    EXPECT_EQ(stage->modelCount(), before);
    helper->ActivateFirstPurchaseBonusBannerAnimation();  // and closed again
    // Activating has already asked for the character, so this is a second request, and the count
    // must still rise by one and not by two.
    helper->Show();
    frames(1);
    EXPECT_EQ(stage->modelCount(), before + 1) << "one character however often it shows";
    // Here the node itself is switched off, the other way to hide the character, and it must clear
    // the stage as well.
    banner.activate(false);
    frames(1);
    EXPECT_EQ(stage->modelCount(), before) << "hidden with the banner";
}

TEST_F(BonusHelpers, TheShippedMenuButtonNamesTheScreensStageAndTheAvatar) {
    // The test reads the template's data and makes no clone, so it sees the reference as written
    // in the layout, before it is resolved to a stage.
    const auto menu = eng::Resources::loadTemplate("Prefabs/Screens/FrontUI");
    ASSERT_NE(menu, nullptr) << "the button's set-up reads";
    // Points into the template's own child list and is valid as long as `menu` holds the template.
    const eng::TemplateNode* topRight = nullptr;
    for (const auto& c : menu->root().children)
        if (c.name == "TopRight") topRight = &c;
    ASSERT_NE(topRight, nullptr);
    // The checks sit inside nested searches and would be skipped if the button or its helper were
    // missing or renamed; this flag makes the test fail then.
    bool found = false;
    for (const auto& b : topRight->children)
        if (b.name == "DodizadButton")
            for (const auto& c : b.components)
                if (c.type && c.type->name == "FirstPurchaseBonusMainButtonHelper") {
                    const auto& setup = c.fields.at("_firstPurchaseBonusRenderTextureSetup");
                    EXPECT_EQ(setup.at("_modelStage").at("ref"), "#UIModelStage");
                    EXPECT_EQ(setup.at("_prefab"), "Prefabs/Characters/RunnerModel");
                    found = true;
                }
    EXPECT_TRUE(found);
}

TEST_F(BonusHelpers, TheCoinShopListTakesTheBonusHeightsWhileOfferedAndItsOwnAfterTheGrant) {
    // Set before the shop is shown, because the notch offset is applied as the helper becomes
    // active.
    HNotchSupport::SetForTests(true);
    eng::Node& shop = engine.world().create("CoinsUI_shop");
    // Kept inactive until the heights, the resizer and the remembered offer are in place, since
    // the helper takes its start values when it is enabled.
    shop.activate(false);
    auto& widget = shop.add<ui::Widget>();
    widget.topAnchor.absolute = 10;
    auto& resizer = shop.add<ScrollViewHeightResizer>();
    // These are the shop's own heights. The helper keeps them as start values and puts the bonus
    // heights in their place: 150 becomes 225 and 40 becomes 90.
    resizer.setStaticObjectsHeight(150);
    resizer.setTopStaticObjectsHeight(40);
    auto& helper = shop.add<FirstPurchaseBonusStoreHelper>();
    helper._scrollViewHeightResizer = &resizer;
    // Without this step the manager would not have seen the offer, and the purchase below would
    // count as found at start and raise no event.
    FirstPurchaseBonusManager::Step();  // offered: remembered as active
    shop.activate(true);
    EXPECT_EQ(helper.staticObjectsHeightStartValue(), 150);
    EXPECT_EQ(helper.topStaticObjectsHeightStartValue(), 40);
    EXPECT_EQ(resizer.staticObjectsHeight(), 225);
    EXPECT_EQ(resizer.topStaticObjectsHeight(), 90);
    EXPECT_TRUE(helper.hasSetiPhoneXOffsetsIfNecessary());
    // The anchor began at 10, and 10 - 36 = -26.
    EXPECT_EQ(widget.topAnchor.absolute, -26) << "36 lower under a notch";

    PlayerInfo::Instance().Purchases().hasPurchaseCoin(true);
    // The shop is still open, so the heights must return through the event itself, without the
    // list being shown again.
    FirstPurchaseBonusManager::Step();  // granted: the event
    EXPECT_EQ(resizer.staticObjectsHeight(), 150);
    EXPECT_EQ(resizer.topStaticObjectsHeight(), 40);
    // Showing the shop again runs the set-up once more, which must now leave 150 alone and not go
    // back to 225.
    shop.activate(false);
    shop.activate(true);
    EXPECT_EQ(resizer.staticObjectsHeight(), 150) << "the bonus is over: its heights stay away";
}
