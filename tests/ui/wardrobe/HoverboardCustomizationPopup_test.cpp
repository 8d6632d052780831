// The board customisation popup: its four models kept across shows, its OK, and the theme row with
// the board action button it ships.
#include "ui/wardrobe/HoverboardCustomizationPopup.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettingsHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/Xform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "events/festival/LimitedBoardPopup.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/analytics/EventLog.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/progression/Upgrades.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/vip/FamilyModeScreens.h"
#include "testkit/LogCapture.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/wardrobe/BoardActionButtonView.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/HoverboardThemeButton.h"
#include "ui/wardrobe/UIModelController.h"
#include "velmor_source_dir.h"

namespace {
using Button = RovurirediZelectButton;
using S = Button::ButtonStates;
constexpr auto kBoard = HoverboardCustomizationPopup::FeaturedBoard;

class HoverboardCustomizationPopupTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // Popups queued by an earlier test would sit on top of this one (no screen controller runs).
        UIScreenController::popupQueue.clear();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Strings::Unload();
        Strings::SetLanguage("english");
        // The interface root the panels are projected from.
        engine.world().create("UI Root").add<ui::Root>();
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/HoverboardCustomizationPopup");
        ASSERT_NE(tpl, nullptr);
        popup = engine.world().clone(*tpl).get<HoverboardCustomizationPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->themeButtons.size(), 3u);
        ASSERT_NE(popup->actionButton, nullptr);
        popup->Init();
    }
    void TearDown() override {
        UIModelController::ClearTutorialPopup();
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    eng::Engine engine;
    HoverboardCustomizationPopup* popup = nullptr;
};
}  // namespace

TEST_F(HoverboardCustomizationPopupTest, ASecondShowReusesItsModelsAndPlacesThemAgain) {
    popup->Show();
    EXPECT_EQ(popup->title1->text, Strings::Get(std::string_view("HOVERBOARD_CUSTOMIZATION_POPUP_TITLE1")));
    EXPECT_EQ(popup->board2Power->text,
              Strings::Get(std::string_view("HOVERBOARD_THEME_HERO_SUPER_JUMP_TITLE")));
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(popup->model(i), nullptr) << i;
        EXPECT_EQ(popup->model(i)->layer(), UIModelController::TutorialPopupLayer);
    }
    // The theme models bring their parts onto the layer too; the popup's camera draws that layer only.
    for (const auto& part : popup->model(3)->children())
        EXPECT_EQ(part->layer(), UIModelController::TutorialPopupLayer);
    ASSERT_NE(popup->modelCamera(), nullptr);
    EXPECT_TRUE(popup->modelCamera()->drawsLayer(UIModelController::TutorialPopupLayer));
    EXPECT_FALSE(popup->modelCamera()->drawsLayer(Layers::Instance()._3DGUI));
    const std::size_t anchored = UIModelController::TutorialPopupAnchor().children().size();
    EXPECT_EQ(anchored, 5u);  // the four models and the camera
    engine.runFrames(2);

    // Hidden, the models wait under the popup (a hiding popup empties the popup anchor); moved away,
    // then shown again: the same four, back on the anchor and in place after the frame.
    std::array<eng::Node*, 4> first{};
    for (int i = 0; i < 4; ++i) first[static_cast<std::size_t>(i)] = popup->model(i);
    popup->Hide();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(popup->model(i)->isActiveSelf());
    popup->model(0)->xform().setPosition({999, 999, 999});
    popup->node().activate(true);
    popup->Show();
    engine.runFrames(2);
    EXPECT_EQ(UIModelController::TutorialPopupAnchor().children().size(), anchored);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(popup->model(i), first[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(popup->model(i)->isActiveSelf());
    }
    // In front of the camera, at the models' depth, and each over its own panel: left to right.
    const eng::Vec3 board = popup->model(0)->xform().position();
    EXPECT_NEAR(board.z, popup->modelCamera()->eyePosition().z + 3.0f, 0.01f);
    EXPECT_LT(board.x, popup->model(3)->xform().position().x);
}

TEST_F(HoverboardCustomizationPopupTest, ModelsTakenByATipPopupComeBackAtTheNextShow) {
    popup->Show();
    // A character tip popup over it empties the anchor the models share with it.
    UIModelController::ClearTutorialPopup();
    EXPECT_EQ(popup->model(0), nullptr);
    EXPECT_EQ(popup->modelCamera(), nullptr);
    popup->Hide();
    popup->node().activate(true);
    popup->Show();
    for (int i = 0; i < 4; ++i) EXPECT_NE(popup->model(i), nullptr) << i;
    EXPECT_NE(popup->modelCamera(), nullptr);
    EXPECT_EQ(UIModelController::TutorialPopupAnchor().children().size(), 5u);
}

TEST_F(HoverboardCustomizationPopupTest, OkMarksThePopupShownAndAsksTheBoardScreenToCentre) {
    BoardScreenManager::Instance().forceCenterOnSpecificBoard = false;
    BoardScreenManager::Instance().comingFromHoverboardCustomizationPopup = false;
    popup->Show();
    popup->OKClicked();
    EXPECT_TRUE(PlayerInfo::Instance().Prompts().hasShownHoverboardCustmoizationPopup());
    EXPECT_TRUE(BoardScreenManager::Instance().forceCenterOnSpecificBoard);
    EXPECT_TRUE(BoardScreenManager::Instance().comingFromHoverboardCustomizationPopup);
}

TEST_F(HoverboardCustomizationPopupTest, ThemeRowBuysThenSwitchesTheShownTheme) {
    PlayerInfo& player = PlayerInfo::Instance();
    player.Boards().UnlockHoverboard(kBoard, false);
    const auto& theme = HoverboardThemes::TryGetCustomThemesForBoard(kBoard)->front();
    const auto id = HoverboardThemes::GetThemeIdentifier(kBoard, 0);
    player.amountOfKeys(theme.price + 5);
    player.amountOfCoins(theme.price + 5);
    popup->Show();
    EXPECT_EQ(popup->shownTheme(), 0);

    popup->themeButtons[1]->ButtonPressed();
    EXPECT_EQ(popup->shownTheme(), 1);
    EXPECT_EQ(popup->actionButton->themeIndex(), 1);
    EXPECT_EQ(popup->actionButton->button().dress().state, S::buy);

    RewardManager::ResetForTests();
    popup->actionButton->OnClick();
    auto& data = player.Boards().hoverboardCustomizationData();
    EXPECT_TRUE(data.IsThemeOwned(kBoard, id));
    // The theme is celebrated with its power.
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].boardType, static_cast<int>(kBoard));
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].boardPower, static_cast<int>(theme.power));
    RewardManager::ResetForTests();
    EXPECT_EQ(player.amountOfKeys() + player.amountOfCoins(), 2 * (theme.price + 5) - theme.price);
    EXPECT_FALSE(popup->actionButton->button().purchaseInProgress());
    // Bought and worn at once: the button now offers to switch it off, and does.
    EXPECT_TRUE(data.IsThemeActive(kBoard, id));
    EXPECT_EQ(popup->actionButton->button().dress().state, S::unselect);
    popup->actionButton->OnClick();
    EXPECT_FALSE(data.IsThemeActive(kBoard, id));
    EXPECT_EQ(popup->actionButton->button().dress().state, S::select);

    // Pressing the theme shown goes back to the plain board.
    popup->themeButtons[1]->ButtonPressed();
    EXPECT_EQ(popup->shownTheme(), 0);
    EXPECT_EQ(popup->actionButton->themeIndex(), 0);
}

TEST_F(HoverboardCustomizationPopupTest, AThemeSwitchDoesNotReEnterFromItsOwnEvents) {
    PlayerInfo& player = PlayerInfo::Instance();
    player.Boards().UnlockHoverboard(kBoard, false);
    auto& data = player.Boards().hoverboardCustomizationData();
    const auto id = HoverboardThemes::GetThemeIdentifier(kBoard, 0);
    data.SetThemeAcquired(kBoard, id, 0, false);
    popup->Show();
    BoardActionButtonView& view = *popup->actionButton;
    EXPECT_TRUE(HoverboardManager::Instance().OnDisplayedHoverboardChange.empty())
        << "the shown board's change has no listener; the button refreshes itself at a switch";
    // A listener of the switch that switches again (a second press reached from the event).
    int inner = 0, reentered = 0;
    auto guard = HoverboardManager::OnThemeActiveStateChanged().subscribeScoped([&](auto) {
        ++inner;
        if (view.SetThemeActive(kBoard, 0, false, false)) ++reentered;
    });
    EXPECT_TRUE(view.SetThemeActive(kBoard, 0, true, true));
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(reentered, 0);
    EXPECT_TRUE(data.IsThemeActive(kBoard, id));

    // A theme the player does not hold is never worn, whatever answered for it.
    testkit::LogCapture log;
    EXPECT_FALSE(view.SetThemeActive(kBoard, 1, true, false));
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "Purchased theme and current theme differ."));
    EXPECT_FALSE(data.IsThemeActive(kBoard, HoverboardThemes::GetThemeIdentifier(kBoard, 1)));
    EXPECT_EQ(inner, 1);
}

// Short, a press starts nothing and leaves the button usable, also in family mode, where a shortfall
// answers nothing. Family mode holds back payments, not the balance held: a theme the balance covers is
// bought as ever, and the family-mode popup does not open.
TEST_F(HoverboardCustomizationPopupTest, AShortBalanceStartsNothingAndFamilyModeStillPaysFromTheBalance) {
    PlayerInfo& player = PlayerInfo::Instance();
    player.Boards().UnlockHoverboard(kBoard, false);
    const auto id = HoverboardThemes::GetThemeIdentifier(kBoard, 1);
    const int price = (*HoverboardThemes::TryGetCustomThemesForBoard(kBoard))[1].price;
    struct Case {
        const char* name;
        int balance;
        bool familyMode;
    };
    for (const Case& c : {Case{"short", price - 1, false}, Case{"short in family mode", price - 1, true},
                          Case{"family mode", price * 2, true}}) {
        SCOPED_TRACE(c.name);
        eng::Prefs::setInt("HasBoughtParentsModel", c.familyMode ? 1 : 0);
        eng::Prefs::setInt("IsParentsModelOn", c.familyMode ? 1 : 0);
        player.amountOfKeys(c.balance);
        player.amountOfCoins(c.balance);
        popup->Show();
        popup->themeButtons[2]->ButtonPressed();
        ASSERT_EQ(popup->actionButton->button().dress().state, S::buy);
        popup->actionButton->OnClick();
        EXPECT_FALSE(popup->actionButton->button().purchaseInProgress());
        const bool bought = c.balance >= price;
        EXPECT_EQ(player.Boards().hoverboardCustomizationData().IsThemeOwned(kBoard, id), bought);
        EXPECT_EQ(player.amountOfKeys() + player.amountOfCoins(), 2 * c.balance - (bought ? price : 0));
        const auto queued = UIScreenController::popupQueueNames();
        EXPECT_EQ(std::count(queued.begin(), queued.end(), "FamilyModePopup"), 0);
        popup->themeButtons[2]->ButtonPressed();
    }
    eng::Prefs::setInt("HasBoughtParentsModel", 0);
    eng::Prefs::setInt("IsParentsModelOn", 0);
    FamilyModePopup::eventOnPopupClose.clear();
}

TEST_F(HoverboardCustomizationPopupTest, TheActionButtonTakesItsLooksColourAndCollider) {
    popup->Show();
    auto* fill = popup->actionButton->node().get<ui::Sprite>();
    ASSERT_NE(fill, nullptr);
    // A board still to buy: green and pressable.
    engine.runFrames(10);
    EXPECT_EQ(eng::Color32(fill->color), GlobalColors::PRIMARY_ACTION_COLOR);
    EXPECT_TRUE(fill->collider);
    // A theme of that locked board: grey and not pressable.
    popup->themeButtons[1]->ButtonPressed();
    engine.runFrames(10);
    EXPECT_EQ(popup->actionButton->button().dress().look, Button::Look::NeedsUnlockGrey);
    EXPECT_EQ(eng::Color32(fill->color), GlobalColors::TERTIARY_ACTION_COLOR_UNAVAILABLE);
    EXPECT_FALSE(fill->collider);
    // A collect board of a set not running: grey, yet a press still opens the collect popup.
    const Rovurirediz::Board saved = Rovurirediz::boardData.Get(kBoard);
    Rovurirediz::boardData.Edit(kBoard).unlockType = Rovurirediz::UnlockType::collect;
    Rovurirediz::boardData.Edit(kBoard).tokenSprite2dName = "icon_key";
    popup->themeButtons[0]->ButtonPressed();
    engine.runFrames(10);
    EXPECT_TRUE(popup->actionButton->button().dress().greyed);
    // Priced in the set's pieces, with the piece's token.
    ASSERT_NE(popup->actionButton->_collectSprite, nullptr);
    EXPECT_TRUE(popup->actionButton->_collectSprite->node().isActiveSelf());
    EXPECT_EQ(popup->actionButton->_collectSprite->spriteName, "icon_key");
    EXPECT_EQ(eng::Color32(fill->color), GlobalColors::TERTIARY_ACTION_COLOR_UNAVAILABLE);
    EXPECT_TRUE(fill->collider);
    Rovurirediz::boardData.Edit(kBoard) = saved;
}

TEST_F(HoverboardCustomizationPopupTest, AMysteryBoxBoardBuysABoxForCoinsAndRevealsIt) {
    const auto board = Rovurirediz::BoardType::cloudBoard;
    Rovurirediz::boardData.Edit(board).unlockType = Rovurirediz::UnlockType::mysterybox;
    const int price = Upgrades::upgrades.at(PowerupType::mysterybox).getPrice(0);
    PlayerInfo& player = PlayerInfo::Instance();
    RewardManager::ResetForTests();
    BoardActionButtonView& view = *popup->actionButton;
    for (const int coins : {price - 1, price + 10}) {
        SCOPED_TRACE(coins);
        player.amountOfCoins(coins);
        view.Show(board, 0);
        ASSERT_EQ(view.button().dress().state, S::buy);
        view.OnClick();
        const bool bought = coins >= price;
        EXPECT_EQ(player.amountOfCoins(), bought ? coins - price : coins);
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), bought ? 1 : 0);
        EXPECT_FALSE(view.button().purchaseInProgress());
    }
    RewardManager::ResetForTests();
    Rovurirediz::ResetToBuiltIn();
}

// Both boxes the button sells are paid from the balance once it covers the price, reported with the
// money's flow, and revealed; short, nothing is spent.
TEST_F(HoverboardCustomizationPopupTest, ABoxIsPaidReportedAndRevealedOnlyWhenTheBalanceCovers) {
    PlayerInfo& player = PlayerInfo::Instance();
    BoardActionButtonView& view = *popup->actionButton;
    AnalyticsHooks& hooks = AnalyticsHooks::current();
    const AnalyticsHooks saved = hooks;
    std::vector<std::string> intReports;
    std::vector<std::pair<int, int>> flows;  // balance after, amount
    hooks.simpleInt = [&](const std::string& type, const std::string& key, int32_t) {
        intReports.push_back(type + "/" + key);
    };
    // What the box costs (a box may also complete a mission that pays out).
    hooks.moneyFlow = [&](int32_t way, int32_t after, int32_t amount, int32_t, int32_t, int32_t,
                          const std::string&, const std::string&) {
        if (way == EventLog::reduce) flows.emplace_back(after, amount);
    };
    const struct {
        const char* name;
        PowerupType box;
        CelebrationRewardOrigin origin;
        std::function<void(int)> setBalance;
        std::function<int()> balance;
        std::function<void()> buy;
        std::vector<std::string> reports;
    } cases[] = {
        {"coins",
         PowerupType::mysterybox,
         CelebrationRewardOrigin::MysteryBox,
         [&](int v) { player.amountOfCoins(v); },
         [&] { return player.amountOfCoins(); },
         [] { BoardActionButtonView::OnClickBuyMysteryBox(); },
         {"Consume_Gold_Num_New/mysterybox", "Consume_Gold_Num_New/Consume_Gold_Num_New"}},
        {"keys",
         PowerupType::supermysterybox,
         CelebrationRewardOrigin::SuperMysteryBox,
         [&](int v) { player.amountOfKeys(v); },
         [&] { return player.amountOfKeys(); },
         [&] { view.OnClickBuySuperMysteryBox(); },
         {"AmountOfKeysToOpenSuperMysterybox/AmountOfKeysToOpenSuperMysterybox"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int price = Upgrades::upgrades.at(c.box).getPrice(0);
        for (const int held : {price - 1, price + 10}) {
            SCOPED_TRACE(held);
            RewardManager::ResetForTests();
            intReports.clear();
            flows.clear();
            c.setBalance(held);
            c.buy();
            const bool bought = held >= price;
            EXPECT_EQ(c.balance(), bought ? held - price : held);
            const auto& waiting = RewardManager::RewardsToUnlock();
            EXPECT_EQ(std::count_if(waiting.begin(), waiting.end(),
                                    [&](const CelebrationReward& r) { return r.origin == c.origin; }),
                      bought ? 1 : 0);
            for (const std::string& report : c.reports)
                EXPECT_EQ(std::count(intReports.begin(), intReports.end(), report), bought ? 1 : 0) << report;
            using Flows = std::vector<std::pair<int, int>>;
            const Flows expected = bought ? Flows{{held - price, price}} : Flows{};
            EXPECT_EQ(flows, expected);
        }
    }

    // Short with the top-up offered: the top-up is asked for in the box's own localised name; the keys it
    // brings pay the box's own price, once.
    OnlineSettingsHooks& settings = OnlineSettingsHooks::current();
    const auto pops = settings.thirdPaymentPopsOnNoCoins;
    settings.thirdPaymentPopsOnNoCoins = [] { return true; };
    const auto boxName = [](PowerupType box) {
        return Strings::Get(std::string_view(Upgrades::upgrades.at(box).name));
    };
    player.amountOfCoins(0);
    BoardActionButtonView::OnClickBuyMysteryBox();
    EXPECT_EQ(InAppManager::Instance().itemRequested, boxName(PowerupType::mysterybox));
    const int price = Upgrades::upgrades.at(PowerupType::supermysterybox).getPrice(0);
    intReports.clear();
    player.amountOfKeys(0);
    view.OnClickBuySuperMysteryBox();
    EXPECT_EQ(InAppManager::Instance().itemRequested, boxName(PowerupType::supermysterybox));
    player.amountOfKeys(30);
    for (int i = 0; i < 2; ++i) SecondConfirmManager::buyKeysAction.invoke(24);
    EXPECT_EQ(player.amountOfKeys(), 30 - price);
    EXPECT_EQ(std::count(intReports.begin(), intReports.end(),
                         "AmountOfKeysToOpenSuperMysterybox/AmountOfKeysToOpenSuperMysterybox"),
              1);
    settings.thirdPaymentPopsOnNoCoins = pops;
    hooks = saved;
    SecondConfirmManager::buyKeysAction.clear();
    UIScreenController::popupQueue.clear();
    RewardManager::ResetForTests();
}

// The laid-out button moves its price labels as each unlock route asks and puts them back after a
// centred one.
TEST_F(HoverboardCustomizationPopupTest, ThePriceLabelsMoveByRouteAndComeBackAfterCentring) {
    using B = Rovurirediz::BoardType;
    BoardActionButtonView& view = *popup->actionButton;
    ASSERT_NE(view.priceLabel, nullptr);
    ASSERT_NE(view.expirePriceLabel, nullptr);
    ASSERT_NE(view.unlockMysteryboxHoverboardGraphics, nullptr);
    const eng::Xform& price = view.priceLabel->node().xform();
    const float laidOutX = price.localPosition().x;

    view.Show(B::snowboard, 0);  // coins: both labels raised, the limited-offer one hidden
    EXPECT_EQ(price.localPosition(), (eng::Vec3{laidOutX, 2, 0}));
    EXPECT_FLOAT_EQ(view.expirePriceLabel->node().xform().localPosition().y, 6.5f);
    EXPECT_FALSE(view.expirePriceLabel->node().isActiveSelf());
    EXPECT_TRUE(view.priceLabel->node().isActiveSelf());

    view.Show(B::pingDiGuoBoard, 0);  // won through a fellow: centred and larger
    EXPECT_EQ(price.localPosition(), eng::Vec3::zero());
    EXPECT_EQ(price.localScale(), (eng::Vec3{1.3f, 1.3f, 1.3f}));

    view.Show(B::snowboard, 0);
    EXPECT_EQ(price.localPosition(), (eng::Vec3{laidOutX, 2, 0}));
    EXPECT_EQ(price.localScale(), eng::Vec3::one());

    // A board had from the mystery box shows the box's mark instead of a price.
    Rovurirediz::boardData.Edit(B::cloudBoard).unlockType = Rovurirediz::UnlockType::mysterybox;
    view.Show(B::cloudBoard, 0);
    EXPECT_TRUE(view.unlockMysteryboxHoverboardGraphics->isActiveSelf());
    EXPECT_FALSE(view.priceLabel->node().isActiveSelf());
    view.Show(B::snowboard, 0);
    EXPECT_FALSE(view.unlockMysteryboxHoverboardGraphics->isActiveSelf());
    EXPECT_TRUE(view.priceLabel->node().isActiveSelf());
    Rovurirediz::ResetToBuiltIn();
}

// An event starting or ending, or the app coming back, dresses the enabled button again; a disabled
// one hears none of it.
TEST_F(HoverboardCustomizationPopupTest, EventsAndAResumeDressTheEnabledButtonAgain) {
    using B = Rovurirediz::BoardType;
    BoardActionButtonView& view = *popup->actionButton;
    PlayerInfo& player = PlayerInfo::Instance();
    for (eng::Event<>* signal : {&TGEventsManagerController::OnTGEventStartedHandler(),
                                 &TGEventsManagerController::OnTGEventFinishedHandler(),
                                 &UIScreenController::OnApplicationResumed()}) {
        view.Show(B::snowboard, 0);
        ASSERT_EQ(view.button().dress().state, S::buy);
        player.Boards().UnlockHoverboard(B::snowboard, false);
        signal->invoke();
        EXPECT_EQ(view.button().dress().state, S::select);
        player.Boards().LockHoverboard(B::snowboard);
    }
    view.Show(B::snowboard, 0);
    view.node().activate(false);
    player.Boards().UnlockHoverboard(B::snowboard, false);
    TGEventsManagerController::OnTGEventFinishedHandler().invoke();
    EXPECT_EQ(view.button().dress().state, S::buy);
}

// The board the models show changing dresses the button again, held once, and also while the button is
// disabled.
TEST_F(HoverboardCustomizationPopupTest, TheModelsShownBoardDressesTheButtonEvenWhenDisabled) {
    using B = Rovurirediz::BoardType;
    UIModelController& models = engine.world().create("Models").add<UIModelController>();
    BoardActionButtonView& view = *popup->actionButton;
    view.node().activate(false);
    view.node().activate(true);
    view.node().activate(true);
    EXPECT_EQ(models.onShownBoardChanged.count(), 1);
    PlayerInfo& player = PlayerInfo::Instance();
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        view.Show(B::snowboard, 0);
        ASSERT_EQ(view.button().dress().state, S::buy);
        view.node().activate(enabled);
        player.Boards().UnlockHoverboard(B::snowboard, false);
        models.onShownBoardChanged.invoke(B::snowboard);
        EXPECT_EQ(view.button().dress().state, S::select);
        player.Boards().LockHoverboard(B::snowboard);
    }
}

// A theme of a board not yet had names its price, currency and board; a sticker takes its colours.
TEST_F(HoverboardCustomizationPopupTest, ALockedThemeNamesItsPriceAndBoardAndStickersTakeTheirColours) {
    popup->Show();
    popup->themeButtons[1]->ButtonPressed();
    BoardActionButtonView& view = *popup->actionButton;
    ASSERT_EQ(view.button().dress().look, Button::Look::NeedsUnlockGrey);
    ASSERT_NE(view._notAvailableThemeAmount, nullptr);
    ASSERT_NE(view._notAvailableThemeFeedback, nullptr);
    const Button::Inputs& in = view.button().inputs();
    EXPECT_EQ(view._notAvailableThemeAmount->text, std::to_string(in.themePrice));
    std::string name = Strings::Get(std::string_view(in.record.name));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(view._notAvailableThemeFeedback->text, name);
    EXPECT_TRUE(view.lockedThemeGraphics->isActiveSelf());
    const bool keys = view.button().dress().currency == Button::Currency::Key;
    EXPECT_EQ(view._lockedKeySprite->node().isActiveSelf(), keys);
    EXPECT_EQ(view._lockedCoinSprite->node().isActiveSelf(), !keys);
    EXPECT_FALSE(view._coinSprite->node().isActiveSelf());
    EXPECT_FALSE(view._keySprite->node().isActiveSelf());

    ASSERT_NE(view.backgroundSticker, nullptr);
    view.SetSticker(Button::StickerType::Limited);
    EXPECT_EQ(eng::Color32(view.backgroundSticker->color), GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
    view.SetSticker(Button::StickerType::Gift);
    EXPECT_EQ(eng::Color32(view.backgroundSticker->color), GlobalColors::GIFT_COLOR);
    view.SetSticker(Button::StickerType::None);
    EXPECT_EQ(eng::Color32(view.backgroundSticker->color), GlobalColors::GIFT_COLOR);
    EXPECT_FALSE(view.stickerContents->isActiveSelf());
}

// The owner's collect mode and buy-button switch reach the decision; a complete collect board's press
// opens the collect-buy popup and leaves the mode in the shop's.
TEST_F(HoverboardCustomizationPopupTest, TheOwnersCollectModeAndBuyButtonSwitchReachTheDecision) {
    using B = Rovurirediz::BoardType;
    BoardActionButtonView& view = *popup->actionButton;
    Rovurirediz::boardData.Edit(B::cloudBoard).unlockType = Rovurirediz::UnlockType::mysterybox;
    view.ShowBuyButton = false;
    view.Show(B::cloudBoard, 0);
    EXPECT_TRUE(view.button().dress().hidden);
    view.ShowBuyButton = true;
    view.Show(B::cloudBoard, 0);
    EXPECT_FALSE(view.button().dress().hidden);

    Rovurirediz::boardData.Edit(B::cloudBoard).unlockType = Rovurirediz::UnlockType::collect;
    view.CurrentCollectType = Button::CollectType::Collected;
    view.Show(B::cloudBoard, 0);
    EXPECT_EQ(view.button().inputs().collectType, Button::CollectType::Collected);
    view.OnClick();
    EXPECT_EQ(LimitedBoardPopup::CurrentShowType(), LimitedBoardPopup::ShowType::CollectBuy);
    EXPECT_EQ(view.CurrentCollectType, Button::CollectType::Inshop);
    EXPECT_EQ(UIScreenController::getTopPup(), "LimitedBoardPopup");
    UIScreenController::popupQueue.clear();
    LimitedBoardPopup::CurrentShowType(LimitedBoardPopup::ShowType::LimitBoard);
    Rovurirediz::ResetToBuiltIn();
}
