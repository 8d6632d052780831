#include "ui/wardrobe/CharacterScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/render/Model.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/festival/FreeCharacterManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/events/Layers.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "online/account/DataRestoreManager.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizationGetFlag.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/ThemedIntroPopups.h"
#include "shop/store/PopupManager.h"
#include "shop/store/PurchaseHandler.h"
#include "shop/vip/ParentsModelManager.h"
#include "testkit/GiftPackages.h"
#include "testkit/LogCapture.h"
#include "testkit/ScheduledEvent.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/front/FrontScreenModel.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/ActivateItemButton.h"
#include "ui/wardrobe/CenterOnChild.h"
#include "ui/wardrobe/CharacterOverlayHelper.h"
#include "ui/wardrobe/CharacterScreenManager.h"
#include "ui/wardrobe/OverlayIndex.h"
#include "ui/wardrobe/UICharacterThemeShifter.h"
#include "ui/wardrobe/UIModelController.h"
#include "velmor_source_dir.h"

using Characters::CharacterType;

namespace {

// The version's returning characters set to one for a test, and the limited offer's schedule and
// pick put back afterwards however the test ends.
struct ReturningCharacterOffer {
    explicit ReturningCharacterOffer(CharacterType c)
        : saved(Characters::listCurrentVersionReturnCharacters()) {
        Characters::listCurrentVersionReturnCharacters({c});
        CharactersAdManager::ResetForTests();
    }
    ~ReturningCharacterOffer() {
        PopupManager::PopupList.clear();
        Characters::listCurrentVersionReturnCharacters(saved);
        CharactersAdManager::ResetForTests();
    }
    std::vector<CharacterType> saved;
};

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
        testkit::ClearEvent();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // Shows the screen and runs its frame step once.
    void Open() {
        screen->Show();
        screen->update();
    }
    CharacterType Centred() const {
        eng::Node* c = screen->centerer()->centeredObject();
        EXPECT_NE(c, nullptr);
        const int p = c ? c->get<OverlayIndex>()->index() : 0;
        return screen->characterList()[static_cast<std::size_t>(p)].first;
    }
    void CentreOn(CharacterType t) {
        const auto& list = screen->characterList();
        for (std::size_t p = 0; p < list.size(); ++p)
            if (list[p].first == t)
                screen->centerer()->CenterOnTransform(&screen->placeholders()[p]->node(), true);
        screen->update();
    }
    // A press on the action button, as the player's tap makes it.
    void Press() {
        ActivateItemButton* b = screen->actionButton();
        ASSERT_TRUE(b && b->hasNode());
        ui::Button* press = b->node().get<ui::Button>();
        ASSERT_NE(press, nullptr);
        press->onClick();
    }
    // A listed character the player can buy with coins.
    CharacterType ForSale() const {
        for (const auto& [t, m] : screen->characterList())
            if (m.unlockType == Characters::UnlockType::coins &&
                !PlayerInfo::Instance().Collection().IsCollectionComplete(t))
                return t;
        ADD_FAILURE() << "no character for coins in the list";
        return CharacterType::slick;
    }
    eng::Engine engine;
    CharacterScreen* screen = nullptr;
};

TEST_F(CharacterScreenTest, BuildsOneNamedItemPerListedCharacterAndCentresTheLastSelected) {
    CharacterScreen::firstTimeToCenterOnCharacter = false;
    Open();
    const auto& list = screen->characterList();
    ASSERT_FALSE(list.empty());
    // Every item gets a model, so the models, overlays and placeholders stay in step; the models stand
    // on the screen's model stage, the overlays carry the characters' names.
    ASSERT_NE(screen->modelStage, nullptr);
    ASSERT_NE(screen->modelStage->stage, nullptr);
    ASSERT_EQ(screen->itemModels().size(), list.size());
    ASSERT_EQ(screen->placeholders().size(), list.size());
    for (std::size_t p = 0; p < list.size(); ++p) {
        EXPECT_TRUE(CharacterScreen::CanShowInCharacterList(list[p].first));
        const std::string name = CharacterScreen::ItemName(static_cast<int>(p), list[p].first);
        EXPECT_EQ(screen->itemModels()[p]->name(), name);
        EXPECT_EQ(screen->placeholders()[p]->node().name(), name);
        EXPECT_EQ(screen->itemModels()[p]->parent(), screen->modelStage->stage);
        EXPECT_EQ(screen->itemModels()[p]->layer(), screen->modelStage->stage->layer());
    }
    EXPECT_EQ(CharacterScreen::ItemName(7, CharacterType::slick), "007slick");
    const CharacterType current = PlayerInfo::Instance().Collection().currentCharacter();
    EXPECT_EQ(Centred(), current);
    EXPECT_EQ(CharacterScreen::ShownCharacter(), current);
    EXPECT_FALSE(screen->nameLabel->text.empty());
    ASSERT_NE(screen->actionButton(), nullptr);
    EXPECT_EQ(screen->actionButton()->dress().look, ActivateItemButton::Look::Selected);
}

TEST_F(CharacterScreenTest, APickedOwnedCharacterIsSelectedForPlayAndKeptInTheSavedProfile) {
    Open();
    PlayerInfo& p = PlayerInfo::Instance();
    const CharacterType first = p.Collection().currentCharacter();
    // A character sold for coins: the press buys it once paid, and buying selects it.
    const CharacterType bought = ForSale();
    CentreOn(bought);
    ASSERT_EQ(CharacterScreen::ShownCharacter(), bought);
    ASSERT_EQ(screen->actionButton()->dress().state, ActivateItemButton::ButtonStates::buy);
    p.amountOfCoins(Characters::characterData.Get(bought).Price);
    Press();
    ASSERT_TRUE(p.Collection().IsCollectionComplete(bought));
    EXPECT_EQ(p.Collection().currentCharacter(), bought);

    // Scroll back to the first character (owned) and select it with the button: its item gets a new
    // model and a new overlay, named for the item's place and bound to that model.
    CentreOn(first);
    ASSERT_EQ(screen->actionButton()->dress().state, ActivateItemButton::ButtonStates::select);
    const auto& list = screen->characterList();
    const std::size_t at = static_cast<std::size_t>(
        std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == first; }) -
        list.begin());
    ASSERT_LT(at, screen->overlays().size());
    const eng::Ref<eng::Node> oldModel(*screen->itemModels()[at]);
    const eng::Ref<eng::Node> oldOverlay(screen->overlays()[at]->node());
    Press();
    EXPECT_EQ(p.Collection().currentCharacter(), first);
    EXPECT_EQ(oldModel.get(), nullptr);
    EXPECT_EQ(oldOverlay.get(), nullptr) << "the old overlay goes with its model";
    const CharacterOverlayHelper& overlay = *screen->overlays()[at];
    EXPECT_EQ(overlay.node().name(), CharacterScreen::ItemName(static_cast<int>(at), first));
    EXPECT_EQ(overlay.GetCharacterType(), first);
    EXPECT_EQ(overlay.GetIndex(), static_cast<int>(at));
    EXPECT_EQ(screen->itemModels()[at]->name(), overlay.node().name());
    // And to the bought one again: the front screen's model follows the profile.
    CentreOn(bought);
    EXPECT_EQ(screen->actionButton()->dress().state, ActivateItemButton::ButtonStates::select);
    Press();
    EXPECT_EQ(p.Collection().currentCharacter(), bought);
    EXPECT_EQ(FrontScreenModel::CurrentRequest().modelName, Characters::characterData.Get(bought).modelName);

    p.Save();
    PlayerInfo next;
    next.Load();
    EXPECT_EQ(next.Collection().currentCharacter(), bought);
}

// The button follows the centred character: the state's own object, the price on the label of
// its currency with the icon beside it, the token progress of a character bought with tokens, and a
// collider only where a press does something.
TEST_F(CharacterScreenTest, TheActionButtonDressesItsLayoutForTheCentredCharacter) {
    using U = Characters::UnlockType;
    using S = ActivateItemButton::ButtonStates;
    using Label = ui::Label* ActivateItemButton::*;
    using Sprite = ui::Sprite* ActivateItemButton::*;
    Open();
    ActivateItemButton* b = screen->actionButton();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->hasNode()) << "the button is made from its template";
    EXPECT_EQ(b->node().parent(), screen->SelectButtonAnchor);
    EXPECT_EQ(b->node().xform().localPosition(), eng::Vec3(62, -24, 0));
    for (eng::Node* n :
         {b->buy, b->select, b->_collectContent, b->lockedCharacterGraphics, b->stickerContents})
        ASSERT_NE(n, nullptr);
    ASSERT_NE(b->col, nullptr);
    const auto active = [](eng::Node* n) { return n && n->isActiveSelf(); };
    const auto shown = [](ui::Widget* w) { return w && w->node().isActiveSelf(); };

    // The worn character: selected, not pressable, no price.
    EXPECT_TRUE(active(b->select));
    EXPECT_FALSE(active(b->buy));
    EXPECT_EQ(b->labelSelected->text, Strings::Get(std::string_view("UICHARACTER_SELECT_BUTTON_SELECTED")));
    EXPECT_FALSE(b->col->collider);
    EXPECT_FALSE(shown(b->coinPriceLabel));
    EXPECT_FALSE(shown(b->keyPriceLabel));

    struct Row {
        U type;
        S state;
        Label price;  // null: no price shows
        Sprite icon;
    };
    const Row rows[] = {
        {U::coins, S::buy, &ActivateItemButton::coinPriceLabel, &ActivateItemButton::_coinSprite},
        {U::keys, S::buy, &ActivateItemButton::keyPriceLabel, &ActivateItemButton::_keySprite},
        {U::treasureKeys, S::buy, &ActivateItemButton::keyPriceLabel, &ActivateItemButton::_treasureSprite},
        {U::tokens, S::TokenLocked, nullptr, nullptr},
    };
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    int checked = 0;
    for (const Row& row : rows) {
        const auto& list = screen->characterList();
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) {
            return e.second.unlockType == row.type && !collection.IsCollectionComplete(e.first) &&
                   !Characters::IsCharacterInDiscount(e.first);
        });
        if (it == list.end()) continue;
        ++checked;
        SCOPED_TRACE(std::string(NameOf(it->first)));
        CentreOn(it->first);
        ASSERT_EQ(b->dress().state, row.state);
        EXPECT_EQ(b->_activeState, row.state);
        EXPECT_EQ(b->currentlyShownModelType, it->first);
        EXPECT_EQ(b->unlockPrice, it->second.Price);
        EXPECT_FALSE(b->isCharacterOwned);
        EXPECT_EQ(active(b->buy), row.state == S::buy);
        EXPECT_EQ(active(b->select), row.state != S::buy);
        for (Label l : {&ActivateItemButton::coinPriceLabel, &ActivateItemButton::keyPriceLabel})
            EXPECT_EQ(shown(b->*l), l == row.price);
        for (Sprite i : {&ActivateItemButton::_coinSprite, &ActivateItemButton::_keySprite,
                         &ActivateItemButton::_treasureSprite})
            EXPECT_EQ(shown(b->*i), i == row.icon);
        if (row.price) {
            EXPECT_EQ((b->*row.price)->text, std::to_string(it->second.Price));
        }
        EXPECT_EQ(active(b->lockedCharacterGraphics), row.type == U::tokens);
        if (row.type == U::tokens) {
            EXPECT_EQ(b->progressLabel->text, std::to_string(collection.GetCollectedTokens(it->first)) +
                                                  " / " + std::to_string(it->second.Price));
        } else {
            EXPECT_TRUE(b->col->collider);
        }
    }
    EXPECT_GE(checked, 2) << "the list sells characters for coins and keys";

    // A sticker shows with its icon; the owner hiding it keeps it hidden.
    b->SetSticker(ActivateItemButton::StickerType::Limited);
    EXPECT_TRUE(active(b->stickerContents));
    EXPECT_TRUE(shown(b->clockIcon));
    EXPECT_FALSE(shown(b->giftIcon));
    b->ShowSticker(false);
    b->OnChangedCurrentlyShownCharacterModel();
    EXPECT_FALSE(active(b->stickerContents));
}

// The free trial's character: its own object with its caption and the play time left; once the play time
// is over the button offers the purchase at its price with the minutes left.
TEST_F(CharacterScreenTest, TheFreeTrialsCharacterShowsItsTimersOnTheButton) {
    testkit::MergeSettings({{"FreeCharacter", "true"}});
    FreeCharacterManager& trial = FreeCharacterManager::Instance();
    trial.CurrentCharacter(CharacterType::lucy);
    trial.FreePlayCharacter();
    ASSERT_EQ(PlayerInfo::Instance().Collection().currentCharacter(), CharacterType::lucy);
    Open();
    ActivateItemButton* b = screen->actionButton();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->dress().state, ActivateItemButton::ButtonStates::freePlay);
    ASSERT_NE(b->m_freePlayObject, nullptr);
    EXPECT_TRUE(b->m_freePlayObject->isActiveSelf());
    EXPECT_FALSE(b->select->isActiveSelf());
    EXPECT_EQ(b->m_freePlayStateLabel->text, Strings::Get(std::string_view("UI_SELECTED_FREE")));
    // a second into the trial
    eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs() + 1000);
    b->update();
    const std::string left = b->m_freeTimeLabel->text;
    ASSERT_EQ(left.size(), 8u) << left;
    EXPECT_EQ(left.substr(0, 3), "00:");
    EXPECT_EQ(left[5], ':');

    eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs() + FreeCharacterManager::FreeStateTime[1] * 1000LL);
    b->update();
    ASSERT_EQ(b->dress().state, ActivateItemButton::ButtonStates::freePurchase);
    EXPECT_TRUE(b->m_freePurchaseObject->isActiveSelf());
    EXPECT_FALSE(b->m_freePlayObject->isActiveSelf());
    b->OnChangedCurrentlyShownCharacterModel();
    b->update();
    EXPECT_EQ(b->m_freePurchaseValue->text, std::to_string(FreeCharacterManager::kTrialPrice));
    const int minutes = (FreeCharacterManager::FreeStateTime[2] + 59) / 60;
    EXPECT_EQ(b->m_freePurchaseTime->text, Strings::Get("UI_MINUTES_LEFT", {std::to_string(minutes)}));
    // The sticker stays off while the trial runs.
    b->SetSticker(ActivateItemButton::StickerType::Gift);
    EXPECT_FALSE(b->stickerContents->isActiveSelf());
}

TEST_F(CharacterScreenTest, ALocateRequestCentresItsCharacterAndIsConsumed) {
    screen->Show();
    const CharacterType wanted = ForSale();
    screen->Hide();
    CharacterScreen::LocateCharacter(wanted);
    Open();
    EXPECT_EQ(Centred(), wanted);
    EXPECT_FALSE(CharacterScreen::m_isLocateCharacter);
    screen->Hide();

    // A character the list does not hold: consumed, the list stays where it was.
    CharacterScreen::LocateCharacter(static_cast<CharacterType>(9999));
    Open();
    EXPECT_FALSE(CharacterScreen::m_isLocateCharacter);
    EXPECT_EQ(Centred(), wanted);
}

// The dragon and monkey-king popups send the player here for their character: the next opening
// centres on it, once, and shows it in its own look.
TEST_F(CharacterScreenTest, APopupsRequestCentresItsCharacterOnce) {
    struct Case {
        const char* name;
        bool* flag;
        CharacterType character;
    };
    const Case cases[] = {
        {"dragon", &CharacterScreen::needToCenterOnDragon, DragonPopup::DragonPopupCharacter},
        {"monkey king", &CharacterScreen::needToCenterOnMonkeyKing, CharacterType::monkeyking},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Owned, so it is listed whatever the switches say.
        PlayerInfo::Instance().Collection().CollectToken(
            c.character, Characters::characterData.Get(c.character).Price2 + 1000, false, false);
        CharacterScreen::foreRefreshCharacters = true;
        *c.flag = true;
        Open();
        EXPECT_FALSE(*c.flag);
        EXPECT_EQ(Centred(), c.character);
        EXPECT_EQ(screen->cachedModelType(), c.character);
        EXPECT_EQ(screen->cachedThemeIndex(), 0);
        CentreOn(PlayerInfo::Instance().Collection().currentCharacter());
        screen->Hide();
        Open();
        EXPECT_NE(Centred(), c.character) << "the request was consumed";
        screen->Hide();
    }
}

TEST_F(CharacterScreenTest, AReopenedScreenCentresTheCharacterShownWhenItClosed) {
    Open();
    const CharacterType browsed = ForSale();
    CentreOn(browsed);
    screen->Hide();
    Open();
    EXPECT_EQ(Centred(), browsed);
    EXPECT_EQ(CharacterScreen::ShownCharacter(), browsed);
    // Its outfit row follows the character: shown exactly when it has outfits of its own.
    EXPECT_EQ(screen->_characterThemeShifter->node().isActiveSelf(),
              CharacterThemes::TryGetCustomThemesForChar(browsed) != nullptr);
}

// The large model is the scene's model controller's: the centred character stands on its character
// anchor, and hiding the screen clears it.
TEST_F(CharacterScreenTest, TheCentredCharacterStandsOnTheModelControllerUntilTheScreenHides) {
    CharacterModel::registerParts();
    eng::World& w = engine.world();
    eng::Node& characterAnchor = w.create("CharacterAnchor");
    UIModelController& models = w.create("Models").add<UIModelController>();
    models.CharacterAnchor = &characterAnchor;
    models.avatarTemplate = eng::Template::fromJson(
        nlohmann::json::parse(R"({"name":"Large","components":[{"type":"CharacterModel"}]})"), "large");
    ASSERT_EQ(UIModelController::Instance(), &models);
    Open();
    const CharacterType browsed = ForSale();
    CentreOn(browsed);
    EXPECT_EQ(models.currentlyShownModel, browsed);
    CharacterModel* large = models.GetActiveCharacterModel();
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->node().parent(), &characterAnchor);
    EXPECT_EQ(models.currentActivatedScreenModel(), UIModelController::ModelScreen::Character);

    screen->Hide();
    EXPECT_EQ(models.GetActiveCharacterModel(), nullptr);
    EXPECT_TRUE(characterAnchor.children().empty());
}

// While shown the screen follows the limited offer (its character while it runs, the player's own once
// it ends) and purchases; hidden, it no longer listens.
TEST_F(CharacterScreenTest, WhileShownItFollowsTheLimitedOfferAndPurchasesButNotOnceHidden) {
    const ReturningCharacterOffer returning(CharacterType::lucy);
    Open();
    const CharacterType own = PlayerInfo::Instance().Collection().currentCharacter();
    ASSERT_NE(own, CharacterType::lucy);

    CharactersAdManager::OnEventStarted().invoke();
    EXPECT_EQ(screen->cachedModelType(), CharacterType::lucy);
    EXPECT_EQ(CharacterScreen::ShownCharacter(), CharacterType::lucy);
    CharactersAdManager::OnEventFinished().invoke();
    EXPECT_EQ(screen->cachedModelType(), own);
    EXPECT_EQ(CharacterScreen::ShownCharacter(), own);

    const CharacterType bought = ForSale();
    PurchaseHandler::onCharacterPurchased.invoke(bought, 0);
    EXPECT_EQ(CharacterScreen::ShownCharacter(), bought);

    screen->Hide();
    CharactersAdManager::OnEventStarted().invoke();
    EXPECT_NE(screen->cachedModelType(), CharacterType::lucy) << "a hidden screen does not follow the offer";
}

// What makes a refresh build the list anew: each request is consumed by the rebuild it causes; the
// returning-character request waits (kept) until the returning-character offer runs.
TEST_F(CharacterScreenTest, ARefreshRebuildsTheListOnlyOnRequest) {
    struct Case {
        const char* name;
        std::function<void()> request;
        bool rebuilds;
        std::function<bool()> requestLeft;
    };
    const auto none = [] { return false; };
    const std::vector<Case> cases{
        {"no request", [] {}, false, none},
        {"family mode", [] { ParentsModelManager::Instance().NeedToRefreshCharacterScreen = true; }, true,
         [] { return ParentsModelManager::Instance().NeedToRefreshCharacterScreen; }},
        {"profile restore", [] { DataRestoreManager::NeedToRefreshCharacterScreen = true; }, true,
         [] { return DataRestoreManager::NeedToRefreshCharacterScreen; }},
        {"recyclable character",
         [] { CharacterScreen::needToRefreshSuperMysteryBoxRecyclableCharacter = true; }, true,
         [] { return CharacterScreen::needToRefreshSuperMysteryBoxRecyclableCharacter; }},
        {"prize-draw outfit", [] { CharacterScreen::needToCenterOnGuaJiang = true; }, true,
         [] { return CharacterScreen::needToCenterOnGuaJiang; }},
        {"returning character without its offer",
         [] { CharacterScreen::needToRefreshReturnCharacter = true; }, false,
         [] { return !CharacterScreen::needToRefreshReturnCharacter; }},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::Ref<eng::Node> before(*screen->itemModels().front());
        c.request();
        screen->RefreshAllCharacters();
        ASSERT_FALSE(screen->itemModels().empty());
        EXPECT_EQ(before.get() == nullptr, c.rebuilds) << "a rebuild destroys the old items";
        EXPECT_FALSE(c.requestLeft());
    }
}

// A celebration shown over the screen builds the list again (it may have unlocked a character); other
// screens and a hidden screen leave the list as it is.
TEST_F(CharacterScreenTest, ACelebrationOverTheShownScreenRebuildsTheList) {
    Open();
    for (const auto& [name, rebuilds] : {std::pair{"FrontUI", false}, std::pair{"CelebrationPopup", true}}) {
        SCOPED_TRACE(name);
        CharacterScreen::foreRefreshCharacters = true;
        const eng::Ref<eng::Node> before(*screen->itemModels().front());
        UIScreenController::OnChangedScreen().invoke(name);
        EXPECT_EQ(before.get() == nullptr, rebuilds);
        EXPECT_EQ(CharacterScreen::foreRefreshCharacters, !rebuilds);
    }
    screen->Hide();
    CharacterScreen::foreRefreshCharacters = true;
    UIScreenController::OnChangedScreen().invoke("CelebrationPopup");
    EXPECT_TRUE(CharacterScreen::foreRefreshCharacters);
    CharacterScreen::foreRefreshCharacters = false;
}

TEST_F(CharacterScreenTest, TheListHidesUnderAPopupAndComesBack) {
    Open();
    UIScreenController::popupQueue = {"PublicTipsPopup"};
    screen->update();
    EXPECT_FALSE(screen->characterScrollAnchor->isActiveSelf());
    EXPECT_FALSE(screen->overlayParent->isActiveSelf());
    UIScreenController::ResetForTests();
    screen->update();
    EXPECT_TRUE(screen->characterScrollAnchor->isActiveSelf());
    EXPECT_TRUE(screen->overlayParent->isActiveSelf());
}

// The ribbon lines of the online settings name the event character in their "{0}", as localised
// lines do; a line with a placeholder that has no value is reported and leaves the lines from it on.
TEST_F(CharacterScreenTest, RibbonTextsFromTheSettingsNameTheEventCharacter) {
    Open();
    // The returning character is one the player has not collected, shown on the screen.
    if (UIModelController* models = UIModelController::Instance())
        models->currentlyShownModel = CharacterType::lucy;
    else
        CharacterScreenManager::Instance().currenlyShownCharacter(CharacterType::lucy);
    const CharacterType shown = CharacterScreen::ShownCharacter();
    testkit::ScheduleEvent(TGEventType::ExpiredLimitedCharacter, std::string(NameOf(shown)));
    testkit::MergeSettings({{"event_ribbon_text", " {0} 限时 ; 第2天;{0}!  "}});
    screen->ActivateEventRibbon(true);
    const std::string name = screen->nameLabel->text;
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(screen->eventRibbon->isActiveSelf());
    EXPECT_EQ(screen->ribbonLabel0->text, name + " 限时");
    EXPECT_EQ(screen->ribbonLabel1->text, "第2天");
    EXPECT_EQ(screen->ribbonLabel2->text, name + "!");

    testkit::MergeSettings({{"event_ribbon_text", ""}}, true);
    screen->ActivateEventRibbon(true);
    const std::string line2 = screen->ribbonLabel1->text, line3 = screen->ribbonLabel2->text;
    EXPECT_NE(line3.find(name), std::string::npos) << "the localised line names the character: " << line3;
    testkit::MergeSettings({{"event_ribbon_text", "{0} 限时;第{1}天;末"}});
    const testkit::LogCapture logs;
    screen->ActivateEventRibbon(true);
    EXPECT_EQ(screen->ribbonLabel0->text, name + " 限时");
    EXPECT_EQ(screen->ribbonLabel1->text, line2) << "the bad line is not set";
    EXPECT_EQ(screen->ribbonLabel2->text, line3) << "nor the line after it";
    EXPECT_TRUE(logs.contains("CharacterScreen Exception Message: ")) << "the bad line is reported";
}

// The countdown is made from its template at set-up; it runs for the event's character until the
// event ends and hides for a character without a time limit.
TEST_F(CharacterScreenTest, TheCountdownRunsForTheEventsCharacterAndHidesOtherwise) {
    ASSERT_NE(screen->timerObj, nullptr);
    EXPECT_EQ(screen->timerObj->node().parent(), screen->CenterAnchor_0);
    Open();
    testkit::ScheduleEvent(TGEventType::ExpiredLimitedCharacter, "lucy");
    ASSERT_GT(TGEventsManagerController::instance().TimeLeftInSeconds(), 0);
    CharacterScreenManager::Instance().currenlyShownCharacter(CharacterType::lucy);
    if (UIModelController* models = UIModelController::Instance())
        models->currentlyShownModel = CharacterType::lucy;
    screen->updateCharacterSticker(CharacterType::lucy, 0);
    EXPECT_TRUE(screen->timerObj->node().isActiveSelf());
    EXPECT_TRUE(screen->timerObj->isRunning());

    testkit::ClearEvent();
    screen->updateCharacterSticker(PlayerInfo::Instance().Collection().currentCharacter(), 0);
    EXPECT_FALSE(screen->timerObj->node().isActiveSelf());
    EXPECT_FALSE(screen->timerObj->isRunning());
}

// While the limited offer runs (and no server event does), its character is the event character and
// the ribbon over it carries the offer's own first line.
TEST_F(CharacterScreenTest, TheLimitedOffersCharacterGetsTheOffersRibbon) {
    const ReturningCharacterOffer returning(CharacterType::lucy);
    PopupListEntry offer;
    offer.popType = PopupPopType::Characters;
    PopupManager::PopupList.push_back(offer);
    Open();
    ASSERT_EQ(CharactersAdManager::ActiveEventType(), TGEventType::ExpiredLimitedCharacter);
    EXPECT_EQ(CharacterScreen::GetEventExpiredLimitedCharacterType(), CharacterType::lucy);

    CharacterScreenManager::Instance().currenlyShownCharacter(CharacterType::lucy);
    if (UIModelController* models = UIModelController::Instance())
        models->currentlyShownModel = CharacterType::lucy;
    screen->ActivateEventRibbon(true);
    EXPECT_TRUE(screen->eventRibbon->isActiveSelf());
    EXPECT_EQ(screen->ribbonLabel0->text, Strings::Get(std::string_view("EVENT_CHAR_RIBBON_TEXT_LINE_4")));
    EXPECT_EQ(screen->ribbonLabel1->text, Strings::Get(std::string_view("EVENT_CHAR_RIBBON_TEXT_LINE_2")));
    EXPECT_EQ(screen->ribbonLabel2->text, Strings::Get(std::string_view("EVENT_CHAR_RIBBON_TEXT_LINE_3")));

    PopupManager::PopupList.clear();
}

// The showcase switches the screen's two named cameras among those enabled at its first call: one
// made or switched on later, or destroyed since, is left alone.
TEST_F(CharacterScreenTest, TheShowcaseSwitchesOnlyTheNamedCamerasOfItsFirstCall) {
    eng::Node& clip = engine.world().create(CharacterScreen::ClippingCameraName);
    auto& clipCam = clip.add<eng::Camera>();
    eng::Node& gone = engine.world().create(CharacterScreen::OverlayClipCameraName);
    gone.add<eng::Camera>();
    eng::Node& off = engine.world().create(CharacterScreen::OverlayClipCameraName);
    auto& offCam = off.add<eng::Camera>();
    offCam.setEnabled(false);
    eng::Node& other = engine.world().create("Other camera");
    auto& otherCam = other.add<eng::Camera>();
    CharacterScreen::SetCamera(false);
    EXPECT_FALSE(clipCam.enabled());
    EXPECT_TRUE(otherCam.enabled());
    engine.world().destroyNow(gone);
    offCam.setEnabled(true);
    eng::Node& late = engine.world().create(CharacterScreen::ClippingCameraName);
    auto& lateCam = late.add<eng::Camera>();
    CharacterScreen::SetCamera(false);
    EXPECT_TRUE(offCam.enabled()) << "not enabled at the first call";
    EXPECT_TRUE(lateCam.enabled()) << "made after the first call";
    CharacterScreen::SetCamera(true);
    EXPECT_TRUE(clipCam.enabled());
}

// Every listed character has a part of its own in the version table, with its default outfit, and the
// part's torso and head are meshes of the content's models: the list shows each one's own model and
// logs nothing missing.
TEST(CharacterModels, EveryListedCharacterHasItsPartAndDefaultOutfitInTheVersionTable) {
    std::ifstream in(VELMOR_SOURCE_DIR
                     "/content/AssetBundleManifests/android/ShippedAssetBundlesManifest.json",
                     std::ios::binary);
    const nlohmann::json shipped = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(shipped.is_object());
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    for (CharacterType c : Characters::characterOrder) {
        std::string key = Characters::characterData.Get(c).modelName;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        SCOPED_TRACE(key);
        EXPECT_TRUE(shipped.contains(key));
        EXPECT_TRUE(shipped.contains(key + "_0"));
        std::ifstream part(VELMOR_SOURCE_DIR "/content/Prefabs/Characters/Parts/" + key + ".node.json",
                           std::ios::binary);
        const nlohmann::json tpl = nlohmann::json::parse(part, nullptr, false);
        ASSERT_TRUE(tpl.is_object());
        const nlohmann::json& fields = tpl["components"][0]["fields"];
        for (const char* mesh : {"MainMesh", "HeadMesh"})
            EXPECT_NE(eng::Model::resolve(fields.value(mesh, "")), nullptr) << mesh;
    }
    eng::Resources::setContentRoot("");
}

struct CharacterScaleCase {
    float anchorX;
    int item;
    float scale;
};

TEST(CharacterScreenItemScale, GrowsTowardsTheCentreBetweenOneAndAHalfCells) {
    // SmoothStep(10, 7, t) with t = |x - i * cell| / (1.5 * cell), clamped.
    for (const CharacterScaleCase c :
         {CharacterScaleCase{0, 0, 10.0f}, CharacterScaleCase{-320, 2, 10.0f},
          CharacterScaleCase{320, 2, 10.0f},
          CharacterScaleCase{0, 1, 10.0f - 3.0f * (3 * 4.0f / 9 - 2 * 8.0f / 27)},
          CharacterScaleCase{-120, 0, 8.5f}, CharacterScaleCase{0, 2, 7.0f},
          CharacterScaleCase{-240, 0, 7.0f}, CharacterScaleCase{-80, 2, 7.0f}})
        EXPECT_NEAR(CharacterScreen::ItemScale(c.anchorX, c.item, 160), c.scale, 1e-4f)
            << c.anchorX << " item " << c.item;
}

// The day count reads with "天" in every language.
TEST(CharacterScreenDiscountCountdown, ShowsWholeDaysBeforeTheTime) {
    using Tovrik::TimeSpan;
    struct Case {
        TimeSpan left;
        std::string text;
    };
    for (const Case& c :
         {Case{TimeSpan::FromParts(3, 5, 4, 9), "3天05:04:09"},
          Case{TimeSpan::FromParts(1, 5, 4, 9), "1天05:04:09"},
          Case{TimeSpan::FromParts(0, 5, 4, 9), "05:04:09"},
          Case{TimeSpan::FromParts(0, 23, 59, 59), "23:59:59"}, Case{TimeSpan::FromDays(12), "12天00:00:00"},
          Case{TimeSpan{}, "00:00:00"}, Case{TimeSpan::FromSeconds(-30), "00:00:00"}})
        EXPECT_EQ(CharacterScreen::FormatDiscountLeft(c.left), c.text);
}

}  // namespace

namespace {

// The city-edition showcase: its packages, edition lists and popup fields are class-wide; each test
// starts and ends without them.
class CharacterScreenGiftShowcase : public ProfileTest {
  protected:
    using Kind = PlayerInfo::LastShowGiftType_SC_Enum;
    void SetUp() override {
        ProfileTest::SetUp();
        Clear();
        CustomizationDataManager::mData = {Package("city.board", 16), Package("city.character", 17)};
    }
    void TearDown() override {
        Clear();
        ProfileTest::TearDown();
    }
    static void Clear() {
        CustomizationDataManager::ResetForTests();
        CustomizeGiftNewPopup::data.reset();
        CustomizeGiftNewPopup::lasVegasSpecialBoardIndex_ =
            CustomizeGiftNewPopup::lasVegasChineseCharacterdIndex_ = -1;
    }
    static CustomizationDataStruct Package(const char* id, int type) {
        return testkit::giftPackage(id, type);
    }
    static std::string Shown() {
        return CustomizeGiftNewPopup::data ? CustomizeGiftNewPopup::data->productId : "";
    }
};

TEST_F(CharacterScreenGiftShowcase, TakesTurnsBetweenTheOpenKinds) {
    PlayerInfo::Instance().Offers().LastShowGiftType_SC(Kind::SpecialHoverboard);
    // The turn is the character's: asking for the board shows nothing unless forced.
    CharacterScreen::ShowLasVegas(Kind::SpecialHoverboard, false);
    EXPECT_EQ(Shown(), "");
    CharacterScreen::ShowLasVegas(Kind::ChineseEditionCharacter, false);
    EXPECT_EQ(Shown(), "city.character");
    EXPECT_EQ(CustomizeGiftNewPopup::lasVegasChineseCharacter_,
              static_cast<int>(CharacterType::yangJianCharacter));
    EXPECT_EQ(CustomizeGiftNewPopup::lasVegasChineseCharacterdIndex_, 0);

    PlayerInfo::Instance().Offers().LastShowGiftType_SC(Kind::ChineseEditionCharacter);
    PlayerInfo::Instance().Offers().LasVegasHoverBoardIndex(0);
    CharacterScreen::ShowLasVegas(Kind::SpecialHoverboard, false);
    EXPECT_EQ(Shown(), "city.board");
    // The next board after the last shown position (0), wrapping round.
    EXPECT_EQ(CustomizeGiftNewPopup::lasVegasSpecialBoardIndex_, 1);
    EXPECT_EQ(CustomizeGiftNewPopup::lasVegasSpecialBoard_, static_cast<int>(Rovurirediz::BoardType::hotrod));
}

TEST_F(CharacterScreenGiftShowcase, ShowsNothingWithoutAnOpenKindOrAnythingLeft) {
    CharacterScreen::ShowBoardOrCharacter(Kind::None);
    EXPECT_EQ(Shown(), "");
    CustomizationDataManager::mData.clear();
    CharacterScreen::ShowLasVegas(Kind::SpecialHoverboard, true);
    EXPECT_EQ(Shown(), "");
    // Every edition character owned: nothing is stored or queued.
    CustomizationDataManager::mData = {Package("city.character", 17)};
    for (CharacterType c : CustomizationDataManager::LasVegas_ChineseEditionCharacterList()) {
        PlayerInfo::Instance().Collection().CollectToken(c, Characters::characterData.Get(c).Price2 + 1000,
                                                         false, false);
        ASSERT_TRUE(PlayerInfo::Instance().Collection().IsCollectionComplete(c));
    }
    CharacterScreen::ShowBoardOrCharacter(Kind::ChineseEditionCharacter);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(CustomizeGiftNewPopup::lasVegasChineseCharacterdIndex_, -1);
}

// The showcase sells the first package of its kind that is on sale and not bought yet.
TEST_F(CharacterScreenGiftShowcase, SellsTheFirstPackageOnSaleAndNotBought) {
    // A package noted as bought (version 7 at price 0, price type 0).
    PlayerInfo::Instance().Offers().updateCusomizationFlag(
        CustomizationGetFlag{0, 0, 7, ProfileClock::NowLocal()});
    auto bought = [](const char* id, int type) {
        CustomizationDataStruct d = Package(id, type);
        d.version_num = 7;
        return d;
    };
    struct Case {
        const char* name;
        Kind kind;
        CustomizationDataStruct first;
        int type;
    };
    for (const Case& c :
         {Case{"board, ended", Kind::SpecialHoverboard, testkit::giftPackage("first", 16, false), 16},
          Case{"board, bought", Kind::SpecialHoverboard, bought("first", 16), 16},
          Case{"character, ended", Kind::ChineseEditionCharacter, testkit::giftPackage("first", 17, false),
               17},
          Case{"character, bought", Kind::ChineseEditionCharacter, bought("first", 17), 17}}) {
        CustomizeGiftNewPopup::data.reset();
        CustomizationDataManager::mData = {c.first, Package("second", c.type)};
        CharacterScreen::ShowBoardOrCharacter(c.kind);
        EXPECT_EQ(Shown(), "second") << c.name;
    }
}

TEST(CharacterScreenGiftTurns, TheNextOpenPositionWrapsRound) {
    struct Case {
        std::vector<bool> blocked;
        int last, next;
    };
    for (const Case& c : {Case{{false, false}, -1, 0}, Case{{false, false}, 0, 1}, Case{{false, false}, 1, 0},
                          Case{{true, false}, 1, 1}, Case{{false, true}, 0, 0}, Case{{true, true}, 0, -1},
                          Case{{}, -1, -1}, Case{{false, false}, 5, 0}})
        EXPECT_EQ(CustomizationDataManager::GetNextIndex(c.blocked, c.last), c.next) << c.last;
}

}  // namespace

namespace {

class CharacterScreenDiscount : public ProfileTest {
  protected:
    void TearDown() override {
        Characters::NewCharacterUnlockData.Reset();
        OnlineSettings::SetForTests({});
        ProfileTest::TearDown();
    }
};

TEST_F(CharacterScreenDiscount, TheWindowIsOpenFromItsStartToItsEndForACharacterNotOwned) {
    // Now is 2024-05-05 09:06:40 (pinned by the profile fixture, local time zone UTC).
    using Tovrik::DateTime;
    using Tovrik::TimeSpan;
    const DateTime now = DateTime::FromParts(2024, 5, 5, 9, 6, 40);
    struct Case {
        const char* name;
        bool goldKey;
        DateTime start, end;
        bool open;
        std::string left;
    };
    const TimeSpan day = TimeSpan::FromDays(1);
    for (const Case& c :
         {Case{"running", true, now - day, now + TimeSpan::FromParts(3, 5, 4, 9), true, "3天05:04:09"},
          Case{"lastHours", true, now - day, now + TimeSpan::FromParts(0, 5, 4, 9), true, "05:04:09"},
          Case{"notStarted", true, now + day, now + day + day, false, "00:00:00"},
          Case{"ended", true, now - day - day, now - day, false, "00:00:00"},
          Case{"switchOff", false, now - day, now + day, false, "00:00:00"}}) {
        OnlineSettings::SetForTests({{"goldkey", c.goldKey ? "true" : "false"}});
        auto& row = Characters::NewCharacterUnlockData.Edit(CharacterType::lucy);
        row.discountStartTime = c.start;
        row.discountExpiratationTime = c.end;
        EXPECT_EQ(CharacterScreen::IsCharacterInDiscount(CharacterType::lucy), c.open) << c.name;
        EXPECT_EQ(CharacterScreen::FormatDiscountLeft(
                      CharacterScreen::CharacterInDiscountLeft(CharacterType::lucy)),
                  c.left)
            << c.name;
    }
    // Owned: no discount, though the time left still reads.
    OnlineSettings::SetForTests({{"goldkey", "true"}});
    auto& row = Characters::NewCharacterUnlockData.Edit(CharacterType::lucy);
    row.discountStartTime = now - day;
    row.discountExpiratationTime = now + day;
    PlayerInfo::Instance().Collection().CollectToken(
        CharacterType::lucy, Characters::characterData.Get(CharacterType::lucy).Price2 + 1000, false, false);
    EXPECT_FALSE(CharacterScreen::IsCharacterInDiscount(CharacterType::lucy));
    EXPECT_EQ(
        CharacterScreen::FormatDiscountLeft(CharacterScreen::CharacterInDiscountLeft(CharacterType::lucy)),
        "1天00:00:00");
}

}  // namespace
