#include "ui/wardrobe/CharacterScreen.h"

#include <gtest/gtest.h>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/wardrobe/ActivateItemButton.h"
#include "ui/wardrobe/CharacterScreenManager.h"
#include "velmor_source_dir.h"

using Characters::CharacterType;

namespace {

class CharacterScreenTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        eng::Prefs::discard();
        OnlineSettings::SetForTests({});
        UIScreenController::ResetForTests();
        CharacterScreen::ResetRequestFlags();
        CharacterScreenManager::ResetForTesting();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/CharacterScreen");
        ASSERT_NE(tpl, nullptr);
        screen = engine.world().clone(*tpl).get<CharacterScreen>();
        ASSERT_NE(screen, nullptr);
        screen->Init();
    }
    void TearDown() override {
        // A purchase here celebrates: leave no reward or queued popup to the next test.
        RewardManager::ResetForTests();
        UIScreenController::ResetForTests();
        CharacterScreen::ResetRequestFlags();
        CharacterScreenManager::ResetForTesting();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    eng::Engine engine;
    CharacterScreen* screen = nullptr;
};

TEST_F(CharacterScreenTest, ShowsTheCurrentCharacterSelectedAndALockedOneForSale) {
    screen->Show();
    ASSERT_NE(screen->actionButton(), nullptr);
    EXPECT_EQ(screen->actionButton()->dress().look, ActivateItemButton::Look::Selected);
    EXPECT_FALSE(screen->_actionButton->collider);
    EXPECT_FALSE(screen->_actionCaption->text.empty());

    // A character sold for coins: the price with the coin icon, and a press that buys it once paid.
    CharacterScreenManager::Instance().currenlyShownCharacter(CharacterType::tony);
    screen->RefreshButton();
    const auto& d = screen->actionButton()->dress();
    ASSERT_EQ(d.state, ActivateItemButton::ButtonStates::buy);
    EXPECT_TRUE(screen->_actionButton->collider);
    EXPECT_EQ(screen->_actionPrice->text,
              std::to_string(Characters::characterData.Get(CharacterType::tony).Price));
    EXPECT_TRUE(screen->_actionCurrency->node().isActiveSelf());
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(Characters::characterData.Get(CharacterType::tony).Price);
    screen->OnActionClick();
    EXPECT_TRUE(p.Collection().IsCollectionComplete(CharacterType::tony));
    EXPECT_EQ(p.Collection().currentCharacter(), CharacterType::tony);
    EXPECT_EQ(p.amountOfCoins(), 0);
    EXPECT_FALSE(screen->actionButton()->purchaseInProgress());
    EXPECT_EQ(screen->actionButton()->dress().look, ActivateItemButton::Look::Selected);
}

TEST_F(CharacterScreenTest, RequestFlagsTakeEffectAtTheNextShowAndAreCleared) {
    // Set twice: the same as once.
    CharacterScreen::m_isLocateCharacter = true;
    CharacterScreen::m_isLocateCharacter = true;
    CharacterScreen::m_locateCharacterType = CharacterType::lucy;
    CharacterScreen::foreRefreshCharacters = true;
    CharacterScreen::isFormWeeklyActivity = true;
    screen->Show();
    EXPECT_EQ(CharacterScreenManager::Instance().currenlyShownCharacter(), CharacterType::lucy);
    EXPECT_FALSE(CharacterScreen::m_isLocateCharacter);
    EXPECT_FALSE(CharacterScreen::foreRefreshCharacters);
    EXPECT_FALSE(CharacterScreen::isFormWeeklyActivity);
    screen->Hide();
    // Cleared: the next visit keeps what the player browsed to.
    screen->OnNextClick();
    const CharacterType browsed = CharacterScreenManager::Instance().currenlyShownCharacter();
    EXPECT_NE(browsed, CharacterType::lucy);
    screen->Show();
    EXPECT_EQ(CharacterScreenManager::Instance().currenlyShownCharacter(), browsed);
}

}  // namespace
