// The limited board and character popups loaded from their layouts: the board sticker table, the
// countdown only for the plain board of a running offer, the theme a remembered showing uses once,
// and close callbacks that run once however often the popup closes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/collection/CollectManager.h"
#include "events/festival/CharacterNameEventPopup.h"
#include "events/festival/FreeCharacterManager.h"
#include "events/festival/FreeCharacterPopup.h"
#include "events/festival/LimitedBoardPopup.h"
#include "events/festival/LimitedCharacterPopup.h"
#include "events/festival/LimitedOfferManagers.h"
#include "events/festival/ScheduledEventTypes.h"
#include "framework/events/Layers.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/models/CharacterScreenController.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/ProfileServices.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/FestivalPopupParts.h"
#include "testkit/LogCapture.h"
#include "testkit/ScheduledEvent.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/ActivateItemButton.h"
#include "ui/wardrobe/BoardActionButtonView.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/CharacterScreenManager.h"
#include "velmor_source_dir.h"

using Characters::CharacterType;
using Rovurirediz::BoardType;
using Sticker = LimitedBoardPopup::StickerType;
using Show = LimitedBoardPopup::ShowType;

namespace {

// A date that many days ahead of local now, with the time of day dropped. Read as midnight it lies
// up to a day nearer than asked: at 15:00, InDays(10) is 9 days and 9 hours away.
std::string InDays(int days) {
    const Tovrik::DateTime t = ProfileClock::NowLocal() + Tovrik::TimeSpan::FromDays(days);
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", t.Year(), t.Month(), t.Day());
    return iso;
}

// Stands in for the model factory of the letter popup: holds each request and answers when the test
// says, in any order, with a small model carrying the freezing controller.
struct HeldModels {
    struct Request {
        std::string name;
        std::function<void(CharacterScreenController*)> answer;
    };
    // Kept in the order asked, so that a test can answer by index. An answered request stays in
    // the list, and the indices don't shift.
    std::vector<Request> requests;
    eng::World* world = nullptr;
    // The hook captures this object by address, so it has to stay in place for as long as a popup
    // may ask for a model. The integer argument isn't recorded.
    CharacterNameEventPopup::ModelRequest hook() {
        return [this](const std::string& name, int, std::function<void(CharacterScreenController*)> answer) {
            requests.push_back({name, std::move(answer)});
        };
    }
    // Answers request i with a model (or with none); the model node when one was made.
    eng::Node* Answer(std::size_t i, bool withModel = true) {
        CharacterScreenController* c = nullptr;
        eng::Node* made = nullptr;
        if (withModel) {
            made = &world->create(requests[i].name);
            // The strip test reads the grey value from this child's material, finding it by the
            // name Body. It is in place before the controller is initialized.
            world->create("Body", made).add<eng::MeshRenderer>();
            c = &made->add<CharacterScreenController>();
            c->Initialize(nullptr, "", "", 0.6f, 0.7f);
        }
        requests[i].answer(c);
        return made;
    }
};

class LimitedOfferPopupTest : public ProfileTest {
  protected:
    // The profile fixture comes up first and goes down last, since the steps between work on top
    // of it. The managers, screens and settings are static or shared instances, so they are reset
    // on both sides of a test and no test inherits another's state.
    void SetUp() override {
        ProfileTest::SetUp();
        UIScreenController::ResetForTests();
        BoardScreenManager::Instance().ResetForTests();
        LimitedBoardPopupManager::ResetForTests();
        LimitedCharacterPopupManager::ResetForTests();
        OnlineSettings::ResetForTests();
        // The profile reads the offers' windows from the settings, as the game installs it.
        ProfileServices::SetOnlineSettings([](std::string_view key) -> std::optional<std::string> {
            std::string value;
            // A missing key is reported as no value, which keeps it distinct from a key that is
            // present with empty text.
            if (!OnlineSettings::instance().TryGetValue(key, value)) return std::nullopt;
            return value;
        });
        // The layers and component types are registered before Make loads a layout, so that
        // cloning a template can yield its popup component.
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        scheduledevents::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Strings::Unload();
        Strings::SetLanguage("english");
    }
    void TearDown() override {
        LimitedBoardPopup::CurrentShowType(Show::PlayerInfo);
        // These callbacks are static and may capture a test's local counters by reference, so they
        // are dropped before another test could close a popup and run them.
        LimitedBoardPopup::OnClose = nullptr;
        LimitedCharacterPopup::OnClose = nullptr;
        OnlineSettings::ResetForTests();
        ProfileServices::SetOnlineSettings(nullptr);
        LimitedBoardPopupManager::ResetForTests();
        LimitedCharacterPopupManager::ResetForTests();
        BoardScreenManager::Instance().ResetForTests();
        UIScreenController::ResetForTests();
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // Clones the named layout into the engine's world, which owns the popup from then on, and
    // initializes it before the first Show. The checks are EXPECT because a fatal ASSERT needs a
    // function returning void, and this one returns a reference.
    template <typename P>
    P& Make(const char* name) {
        const auto tpl = eng::Resources::loadTemplate(std::string("Prefabs/Popups/") + name);
        EXPECT_NE(tpl, nullptr);
        P* p = engine.world().clone(*tpl).get<P>();
        EXPECT_NE(p, nullptr);
        p->Init();
        return *p;
    }
    // The version's board on offer for another ten days.
    static void OfferTheBoard() {
        // Kitty gets the same window as the board on offer, so the tests have a time-limited board
        // they can name. Should the offered board be kitty itself, the repeated keys carry equal
        // values and it makes no difference which of them is kept.
        const std::string b(NameOf(LimitedBoardPopupManager::currentBoardType()));
        OnlineSettings::SetForTests({{"LimitedCharAndBoard", "true"},
                                     {"hoverboard_starttime_" + b, "2020-01-01"},
                                     {"hoverboard_expiretime_" + b, InDays(10)},
                                     {"hoverboard_starttime_kitty", "2020-01-01"},
                                     {"hoverboard_expiretime_kitty", InDays(10)}});
    }
    // Built before SetUp and destroyed after TearDown, so the popups in its world still exist
    // while TearDown resets the managers.
    eng::Engine engine;
};

TEST_F(LimitedOfferPopupTest, TheBoardStickerFollowsUnlockRuleTimeLimitAndOpening) {
    OfferTheBoard();
    // Kitty stands in two rows with the same open window: as the offer it is Limited, for the
    // collect set it has no sticker, so the show type alone makes that difference. OfferTheBoard
    // gives a window to kitty and the current board and to no other.
    struct Case {
        const char* what;
        BoardType board;
        Show show;
        Sticker sticker;
    } cases[] = {
        {"a free board is a gift", BoardType::starboard, Show::LimitBoard, Sticker::Gift},
        {"a time-limited board in its window", BoardType::kitty, Show::LimitBoard, Sticker::Limited},
        {"a coin board without a time limit", BoardType::bouncer, Show::LimitBoard, Sticker::None},
        {"a time-limited board past its window", BoardType::liberty, Show::PlayerInfo, Sticker::None},
        {"the collect set's board never carries one", BoardType::kitty, Show::CollectBuy, Sticker::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LimitedBoardPopup::StickerFor(c.board, 0, c.show), c.sticker);
    }
}

TEST_F(LimitedOfferPopupTest, TheOfferedBoardShowsItsCountdownUntilOwned) {
    OfferTheBoard();
    const BoardType offered = LimitedBoardPopupManager::currentBoardType();
    ASSERT_NE(offered, BoardType::normal) << "the catalogue names the version's board";
    LimitedBoardPopup& popup = Make<LimitedBoardPopup>("LimitedBoardPopup");
    // The show type is static and has to be set before Show, which takes from it what to display;
    // here that is the offered board rather than one passed in.
    LimitedBoardPopup::CurrentShowType(Show::LimitBoard);
    popup.Show();
    EXPECT_EQ(popup.currentBoard(), offered);
    // The end is midnight ten days on, so more than nine days (777600 seconds) remain whatever the
    // time of day, though not a full ten.
    EXPECT_GT(LimitedBoardPopup::CountdownSeconds(offered, 0), 9 * 86400);
    EXPECT_EQ(LimitedBoardPopup::CountdownSeconds(offered, 1), 0) << "a theme shows no countdown";
    ASSERT_NE(popup._nameLabel, nullptr);
    EXPECT_FALSE(popup._nameLabel->text.empty());
    // The countdown is worked out from the profile on each call, so owning the board brings it to
    // zero while the popup is still open, with no second Show.
    PlayerInfo::Instance().Boards().UnlockHoverboard(offered, false);
    EXPECT_EQ(LimitedBoardPopup::CountdownSeconds(offered, 0), 0);
    popup.Hide();
}

// Opened by the board button for a complete collect set, the popup's button sells the set; opened for
// the offer, it is the shop's button.
TEST_F(LimitedOfferPopupTest, TheActionButtonSellsACompleteCollectSetOnlyWhenOpenedForIt) {
    OfferTheBoard();
    LimitedBoardPopup& popup = Make<LimitedBoardPopup>("LimitedBoardPopup");
    ASSERT_NE(popup._rovurirediZelectButton, nullptr);
    // The collect set comes first, so the second row also shows that the selling mode doesn't
    // stick to the button when the same popup is opened again for the offer.
    const struct {
        Show show;
        RovurirediZelectButton::CollectType mode;
    } cases[] = {
        {Show::CollectBuy, RovurirediZelectButton::CollectType::Buy},
        {Show::LimitBoard, RovurirediZelectButton::CollectType::Inshop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.show));
        LimitedBoardPopup::CurrentShowType(c.show);
        popup.Show();
        EXPECT_EQ(popup._rovurirediZelectButton->CurrentCollectType, c.mode);
        popup.Hide();
    }
}

// Opened for the offer, the button works on the offer's board and theme and leaves the board screen's
// shown board alone; opened for a board of its own sake, it works on the board screen's.
TEST_F(LimitedOfferPopupTest, OnlyTheOffersButtonLeavesTheBoardScreensShownBoardAlone) {
    OfferTheBoard();
    LimitedBoardPopup& popup = Make<LimitedBoardPopup>("LimitedBoardPopup");
    ASSERT_NE(popup._rovurirediZelectButton, nullptr);
    using Context = HoverboardManager::ScreenContext;
    // The offer is shown both before and after a board of its own sake. The third row would fail
    // if the board screen's context stayed on the button from the showing before it.
    const struct {
        Show show;
        Context context;
        BoardType boardScreenShows;
    } cases[] = {
        {Show::LimitBoard, Context::LimitedBoardPopup, BoardType::bouncer},
        {Show::PlayerInfo, Context::BoardScreen, BoardType::kitty},
        {Show::LimitBoard, Context::LimitedBoardPopup, BoardType::bouncer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.show));
        // Set again on every pass, because the middle row leaves kitty here and the last row
        // expects to find bouncer untouched.
        BoardScreenManager::Instance().currentlyShownBoard = BoardType::bouncer;
        if (c.show == Show::PlayerInfo) {
            // This call names its board itself, so no show type is set ahead of it, although the
            // pass before left the static type at LimitBoard.
            popup.ShowHoverboard(BoardType::kitty, nullptr, true);
        } else {
            LimitedBoardPopup::CurrentShowType(c.show);
            popup.Show();
        }
        EXPECT_EQ(popup._rovurirediZelectButton->screenContext(), c.context);
        EXPECT_EQ(BoardScreenManager::Instance().currentlyShownBoard, c.boardScreenShows);
        popup.Hide();
    }
}

// Clicking the theme already shown presses the action button only for an owned theme; the plain
// board is shown afresh, a theme not owned changes nothing.
TEST_F(LimitedOfferPopupTest, ClickingTheShownThemeAgainPressesTheButtonOnlyForAnOwnedTheme) {
    const BoardType b = BoardType::chick;
    ASSERT_NE(HoverboardThemes::TryGetCustomThemesForBoard(b), nullptr);
    // The board is owned from the start, so the rows differ only in whether the theme is owned.
    PlayerInfo::Instance().Boards().UnlockHoverboard(b, false);
    LimitedBoardPopup& popup = Make<LimitedBoardPopup>("LimitedBoardPopup");
    ASSERT_NE(popup._rovurirediZelectButton, nullptr);
    int presses = 0;
    eng::ScopedConnection pressed =
        popup._rovurirediZelectButton->OnPressed().subscribeScoped([&] { ++presses; });
    popup.ShowHoverboard(b, nullptr, true);
    // The rows share one showing, and each starts from the theme the row before left. Clicking 1
    // moves from the plain board to the theme without a press; clicking 1 again does nothing until
    // the theme is owned, and then presses once. Reordering the rows would change what counts as a
    // click on the shown theme.
    const struct {
        const char* what;
        int index;
        bool ownTheme;
        int presses, shownAfter;
    } cases[] = {
        {"the plain board again", 0, false, 0, 0},     {"to a theme not owned", 1, false, 0, 1},
        {"the theme not owned again", 1, false, 0, 1}, {"the owned theme again", 1, true, 1, 1},
        {"back to the plain board", 0, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The popup counts the plain board as 0, so its theme 1 is the one whose identifier stands
        // at 0 in the board's own theme list. The last row acquires it a second time, which
        // changes nothing it checks.
        if (c.ownTheme)
            PlayerInfo::Instance().Boards().hoverboardCustomizationData().SetThemeAcquired(
                b, HoverboardThemes::GetThemeIdentifier(b, 0), 1, false);
        presses = 0;
        popup.ThemeButtonClicked(c.index);
        EXPECT_EQ(presses, c.presses);
        EXPECT_EQ(popup.currentThemeIndex(), c.shownAfter);
    }
    popup.Hide();
}

// Closed over the character screen, either popup tells it to look at the collect set again.
TEST_F(LimitedOfferPopupTest, ClosingOverTheCharacterScreenRaisesTheCollectStartedEvent) {
    LimitedBoardPopup& board = Make<LimitedBoardPopup>("LimitedBoardPopup");
    LimitedCharacterPopup& character = Make<LimitedCharacterPopup>("LimitedCharacterPopup");
    int raised = 0;
    eng::ScopedConnection heard =
        CollectManager::OnCollectStartedHandler().subscribeScoped([&] { ++raised; });
    // Each pass opens and closes both popups once, so 2 means one event from the board popup and
    // one from the character popup; over another screen neither raises it.
    const struct {
        const char* top;
        int raised;
    } cases[] = {{"CharacterScreen", 2}, {"FrontUI", 0}, {"BoardScreen", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        raised = 0;
        // The name is set before either popup opens, so it is in place for both the showing and
        // the closing.
        UIScreenController::topScreenName = c.top;
        board.ShowHoverboard(BoardType::kitty, nullptr, true);
        board.Hide();
        character.ShowCharacter(CharacterType::lucy);
        character.Hide();
        EXPECT_EQ(raised, c.raised);
    }
    // The name is static and would otherwise outlast the loop with the last row's screen in it.
    UIScreenController::topScreenName.clear();
}

TEST_F(LimitedOfferPopupTest, CloseCallbacksRunOnceAndTheRememberedOutfitIsShownOnce) {
    LimitedBoardPopup& board = Make<LimitedBoardPopup>("LimitedBoardPopup");
    int boardCalls = 0, onClose = 0;
    LimitedBoardPopup::OnClose = [&] { ++onClose; };
    // The first Hide runs this callback and OnClose, and the second Hide finds nothing left to
    // run. The later showing of bouncer hands over a callback that is not kept, and its Hide
    // doesn't run OnClose again, so both counts end at 1 after three calls to Hide.
    board.ShowCustomHoverboard(
        BoardType::kitty, [&] { ++boardCalls; }, false, true);
    EXPECT_EQ(board.currentBoard(), BoardType::kitty);
    board.Hide();
    board.Hide();
    board.ShowHoverboard(
        BoardType::bouncer, [&] { ++boardCalls; }, true);
    board.Hide();
    EXPECT_EQ(boardCalls, 1) << "a showing for its own sake keeps no callback";
    EXPECT_EQ(onClose, 1);

    LimitedCharacterPopup& character = Make<LimitedCharacterPopup>("LimitedCharacterPopup");
    // The theme is remembered in the manager, not in the popup. The first Show for the offer takes
    // it and uses it up, which is why the second Show falls back to 0 with nothing set in between.
    LimitedCharacterPopupManager::Instance().currentThemeIndex(1);
    LimitedCharacterPopup::CurrentShowType(LimitedCharacterPopup::ShowType::LimitCharacter);
    character.Show();
    EXPECT_EQ(character.currentCharacter(), LimitedCharacterPopupManager::currentCharacter());
    EXPECT_EQ(character.currentThemeIndex(), 1);
    character.Hide();
    character.Show();
    EXPECT_EQ(character.currentThemeIndex(), 0) << "the next opening starts at the plain outfit";
    int characterCalls = 0;
    character.Hide();
    // The callback belongs to this showing. The offer is opened and closed once more afterwards,
    // and a callback still held then would bring the count to 2.
    character.ShowCustomCharacter(
        CharacterType::lucy, false, "", [&] { ++characterCalls; }, true);
    EXPECT_EQ(character.currentCharacter(), CharacterType::lucy);
    character.Hide();
    // Names the offer as the next thing to show, so that the last opening is not another showing
    // of lucy.
    LimitedCharacterPopup::CurrentShowType(LimitedCharacterPopup::ShowType::LimitCharacter);
    character.Show();
    character.Hide();
    EXPECT_EQ(characterCalls, 1);
}

// The popup's action button is the one of its layout; it stays on the popup's character when it starts
// and when the shown model changes, and shows that character's price beside its coin.
TEST_F(LimitedOfferPopupTest, TheCharacterButtonDressesItsLayoutForThePopupsCharacter) {
    LimitedCharacterPopup& popup = Make<LimitedCharacterPopup>("LimitedCharacterPopup");
    ActivateItemButton* b = popup.actionButton();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->hasNode());
    popup.ShowCustomCharacter(CharacterType::lucy, false, "", nullptr, true);
    // The button starts with the first frame, so its state is read only after one has run. That
    // start is also a moment at which it could have left the popup's character.
    engine.runFrame(0.016);
    const Characters::Model lucy = Characters::characterData.Get(CharacterType::lucy);
    // A precondition rather than a result: the buy state, the price label and the coin checked
    // below hold for a character sold for coins.
    ASSERT_EQ(lucy.unlockType, Characters::UnlockType::coins);
    EXPECT_EQ(b->currentlyShownModelType, CharacterType::lucy);
    EXPECT_EQ(b->dress().state, ActivateItemButton::ButtonStates::buy);
    ASSERT_NE(b->coinPriceLabel, nullptr);
    EXPECT_TRUE(b->coinPriceLabel->node().isActiveSelf());
    EXPECT_EQ(b->coinPriceLabel->text, std::to_string(lucy.Price));
    EXPECT_TRUE(b->_coinSprite->node().isActiveSelf());
    EXPECT_TRUE(b->buy->isActiveSelf());
    // Called directly in place of a change of the shown model. The button has to read the popup's
    // character again and not one from another screen.
    b->OnChangedCurrentlyShownCharacterModel();
    EXPECT_EQ(b->currentlyShownModelType, CharacterType::lucy);
    popup.Hide();
}

// The letter event popup's action button follows the focused character with the popup's own rules: the
// character's price, no sticker, and a skip moves it on to the next character.
TEST_F(LimitedOfferPopupTest, TheLetterEventButtonFollowsTheFocusedCharacter) {
    // The fixture doesn't reset the events controller, so each test that schedules an event resets
    // it at both ends. The event is scheduled before the popup is made and shown, because the
    // popup's content comes from the active event's manager.
    TGEventsManagerController::ResetForTests();
    testkit::ScheduleEvent(TGEventType::CharacterName);
    CharacterNameEventPopup& popup = Make<CharacterNameEventPopup>("CharacterNameEventPopup");
    // The models never arrive: the button reads the manager's focused character meanwhile.
    HeldModels models{{}, &engine.world()};
    // Installed before Show, since Show is what asks for the models.
    popup.requestModel = models.hook();
    ActivateItemButton* b = popup._activateItemButton;
    ASSERT_NE(b, nullptr);
    popup.Show();
    // The pointer belongs to the controller and is used only up to the reset at the end of the
    // test.
    auto* m = TGEventsManagerController::instance().GetTypeOfActiveEventManager<CharacterNameEventManager>();
    ASSERT_NE(m, nullptr);
    const auto focused = m->FocusedCharacter();
    ASSERT_TRUE(focused);
    EXPECT_EQ(b->activeOrigin(), ActivateItemButton::OriginStates::characterNameEventPopup);
    EXPECT_EQ(b->currentlyShownModelType, *focused);
    EXPECT_FALSE(b->stickerContents->isActiveSelf());
    const Characters::Model record = Characters::characterData.Get(*focused);
    EXPECT_EQ(b->unlockType, record.unlockType);
    EXPECT_EQ(b->unlockPrice, record.Price) << "an outfit never changes the price here";
    // A skip focuses the next character; the button follows it.
    PlayerInfo::Instance().amountOfKeys(1000);
    popup.OnSkipClicked();
    // The focus need not move within the click itself, so the loop runs until it does, for at most
    // 200 frames of 0.05, or ten seconds. The bound makes a focus that never moves fail at the
    // ASSERT_NE below instead of hanging.
    for (int frame = 0; frame < 200 && m->FocusedCharacter() == focused; ++frame) engine.runFrame(0.05);
    const auto next = m->FocusedCharacter();
    ASSERT_TRUE(next);
    ASSERT_NE(*next, *focused);
    // Five more seconds let any remaining movement finish before the button is compared with the
    // new focus.
    for (int frame = 0; frame < 100; ++frame) engine.runFrame(0.05);
    EXPECT_EQ(b->currentlyShownModelType, *next);
    popup.Hide();
    TGEventsManagerController::ResetForTests();
}

TEST_F(LimitedOfferPopupTest, TheLetterBoxSpellsTheNameOnceTheFocusedCharacterIsChosen) {
    TGEventsManagerController::ResetForTests();
    testkit::ScheduleEvent(TGEventType::CharacterName);
    auto* m = TGEventsManagerController::instance().GetTypeOfActiveEventManager<CharacterNameEventManager>();
    ASSERT_NE(m, nullptr);
    const auto focused = m->FocusedCharacter();
    ASSERT_TRUE(focused);
    // Any character but the focused one will do: lucy, or tag when lucy is the one in focus.
    // Making it the current character before Show is what opens the popup on the tips box.
    const CharacterType other = *focused == CharacterType::lucy ? CharacterType::tag : CharacterType::lucy;
    PlayerInfo::Instance().Collection().currentCharacter(other);
    CharacterNameEventPopup& popup = Make<CharacterNameEventPopup>("CharacterNameEventPopup");
    HeldModels models{{}, &engine.world()};
    popup.requestModel = models.hook();
    ASSERT_NE(popup.eventDescriptionBox, nullptr);
    ASSERT_NE(popup.eventDescriptionBoxActive, nullptr);
    popup.Show();
    EXPECT_TRUE(popup.eventDescriptionBox->isActiveSelf()) << "another character runs: the tips";
    EXPECT_FALSE(popup.eventDescriptionBoxActive->isActiveSelf());
    ASSERT_NE(popup.eventDescriptionBoxTips, nullptr);
    // The tips have to name the event's character, not the one currently in play.
    EXPECT_NE(popup.eventDescriptionBoxTips->text.find(
                  CharacterNameEventManager::GetCharacterDisplayNameString(*focused)),
              std::string::npos);
    // Chosen for play while the popup shows: the box spells the name at once.
    CharacterScreenManager::Instance().SelectCharacter(*focused, 0);
    // No frame runs between the selection and these checks, so the switch of boxes has to come
    // from the selection event itself.
    EXPECT_FALSE(popup.eventDescriptionBox->isActiveSelf());
    EXPECT_TRUE(popup.eventDescriptionBoxActive->isActiveSelf());
    // Hidden, it no longer listens.
    popup.Hide();
    // While listening, the popup would answer this by going back to the tips. The box's own active
    // flag can still be read on a hidden popup, and its staying set shows that Hide ended the
    // subscription.
    CharacterScreenManager::Instance().SelectCharacter(other, 0);
    EXPECT_TRUE(popup.eventDescriptionBoxActive->isActiveSelf());
    TGEventsManagerController::ResetForTests();
}

TEST_F(LimitedOfferPopupTest, TheLetterStripOpensOnTheFirstCharacterAndSlidesOnlyForTheSkipPrice) {
    using P = CharacterNameEventPopup;
    TGEventsManagerController::ResetForTests();
    testkit::ScheduleEvent(TGEventType::CharacterName);
    auto* m = TGEventsManagerController::instance().GetTypeOfActiveEventManager<CharacterNameEventManager>();
    ASSERT_NE(m, nullptr);
    // The whole test counts from the start of the list: list[0] is in focus now, list[1] after one
    // skip and list[2] after two.
    ASSERT_TRUE(m->IsFirstCharacterSelected());
    P& popup = Make<P>("CharacterNameEventPopup");
    HeldModels models{{}, &engine.world()};
    popup.requestModel = models.hook();
    popup.Show();
    // A reference into the manager's progress, so it must not be used after the controller is
    // reset.
    const auto& list = m->ProgressData()->charactersList;
    ASSERT_EQ(models.requests.size(), 2u) << "nothing before the first";
    // Answered in the order asked, so arrival order and list order agree here; the next test
    // covers the case where they differ.
    eng::Node* first = models.Answer(0);
    eng::Node* second = models.Answer(1);
    ASSERT_EQ(popup.CharacterControllers().size(), 2u);
    EXPECT_EQ(popup.CharacterControllers()[0].characterType, list[0]);
    EXPECT_EQ(popup.CharacterControllers()[1].characterType, list[1]);
    EXPECT_EQ(popup.CurrentlyFocusedIndex(), 0);
    // The first in the centre (slot 1 under the anchor at -77), large, alive and in its colours; the
    // second to its right, smaller, frozen and grey.
    ASSERT_NE(popup.characterScrollAnchor, nullptr);
    // A model's place on screen is the anchor plus its own offset. With a spacing of 77 the first
    // is at -77 + 77 = 0, the centre, and the second at -77 + 154 = 77.
    EXPECT_FLOAT_EQ(popup.characterScrollAnchor->xform().localPosition().x, -P::SPACING_BETWEEN_CHARACTERS);
    EXPECT_EQ(first->parent(), popup.characterScrollAnchor);
    // The prefix is the place in the order of arrival, padded to three digits, ahead of the
    // requested name.
    EXPECT_EQ(first->name(), "001" + models.requests[0].name);
    EXPECT_FLOAT_EQ(first->xform().localPosition().x, P::SPACING_BETWEEN_CHARACTERS);
    EXPECT_FLOAT_EQ(first->xform().localPosition().y, P::FOCUSED_Y_POSITION_ON_SCROLL);
    EXPECT_FLOAT_EQ(second->xform().localPosition().x, 2 * P::SPACING_BETWEEN_CHARACTERS);
    // The scale factors are relative to this unit, so each expected scale is the product of the
    // two.
    const float unit = popup.characterModelUnit;
    EXPECT_FLOAT_EQ(first->xform().localScale().x, P::FOCUSED_SCALE_FACTOR * unit);
    EXPECT_FLOAT_EQ(second->xform().localScale().x, P::DEFAULT_SCALE_FACTOR * unit);
    // Raw pointers to controllers the strip holds; they are read again after the first skip and
    // are valid until the popup is hidden.
    auto* firstC = popup.CharacterControllers()[0].controller.get();
    auto* secondC = popup.CharacterControllers()[1].controller.get();
    EXPECT_FLOAT_EQ(firstC->freeze(), P::FOCUSED_FREEZE_VALUE);
    EXPECT_FLOAT_EQ(secondC->freeze(), P::DEFAULT_FREEZE_VALUE);
    // Reads the shader value on the Body child that HeldModels gives a model: 0 is full colour and
    // 1 is grey.
    auto grey = [](eng::Node* n) {
        return n->findChild("Body")->get<eng::MeshRenderer>()->material().getFloat("_Grayscale");
    };
    EXPECT_FLOAT_EQ(grey(first), 0.0f);
    EXPECT_FLOAT_EQ(grey(second), 1.0f);
    EXPECT_TRUE(festival::IsShown(popup.startArrowWidget));
    EXPECT_FALSE(festival::IsShown(popup.endArrowWidget));
    ASSERT_NE(popup.skipButtonKeyAmount, nullptr);
    EXPECT_EQ(popup.skipButtonKeyAmount->text, "2");
    // One key against a price of 2. The twenty frames after the click make a full second, twice
    // the length of a slide, so a slide begun by mistake would have moved the focus by then.
    PlayerInfo::Instance().amountOfKeys(1);
    popup.OnSkipClicked();
    for (int frame = 0; frame < 20; ++frame) engine.runFrame(0.05);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 1) << "nothing spent";
    EXPECT_EQ(m->FocusedCharacter(), list[0]) << "nothing moved";
    EXPECT_FALSE(popup.IsSliding());
    EXPECT_EQ(models.requests.size(), 2u);
    // With the keys the strip slides left by one slot over half a second: the old focus shrinks, stops
    // and greys, the next grows and plays, and the one after arrives on the right end.
    PlayerInfo::Instance().amountOfKeys(2);
    popup.OnSkipClicked();
    // The keys go at the click, before the slide has moved anything, and the model for the right
    // end is requested in the same call.
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 0);
    EXPECT_TRUE(popup.IsSliding());
    ASSERT_NE(popup.skipButtonCollider, nullptr);
    EXPECT_FALSE(popup.skipButtonCollider->collider) << "no second skip while it slides";
    ASSERT_EQ(models.requests.size(), 3u);
    EXPECT_EQ(models.requests[2].name, std::string(NameOf(list[2])));
    eng::Node* third = models.Answer(2);
    // Its offset is 3 * 77 = 231. With the anchor still at -77 it starts two slots to the right,
    // at 154, and the slide to -154 brings it to 77, one slot from the centre.
    EXPECT_FLOAT_EQ(third->xform().localPosition().x, 3 * P::SPACING_BETWEEN_CHARACTERS);
    EXPECT_FLOAT_EQ(third->xform().localScale().x, P::DEFAULT_SCALE_FACTOR * unit) << "a neighbour";
    // Three frames are 0.15 of the slide's 0.5 seconds, so both scales have left their starting
    // values while the slide is still under way.
    for (int frame = 0; frame < 3; ++frame) engine.runFrame(0.05);
    EXPECT_LT(first->xform().localScale().x, P::FOCUSED_SCALE_FACTOR * unit);
    EXPECT_GT(second->xform().localScale().x, P::DEFAULT_SCALE_FACTOR * unit);
    for (int frame = 0; frame < 20 && popup.IsSliding(); ++frame) engine.runFrame(0.05);
    EXPECT_FALSE(popup.IsSliding()) << "half a second";
    // The skip button is checked one frame after the slide has ended, which leaves it time to be
    // switched on again.
    engine.runFrame(0.05);
    EXPECT_TRUE(popup.skipButtonCollider->collider);
    // At -154 the anchor cancels the second model's offset of 154, so the second now stands in the
    // centre. The models keep their offsets and the anchor does the moving.
    EXPECT_NEAR(popup.characterScrollAnchor->xform().localPosition().x, -2 * P::SPACING_BETWEEN_CHARACTERS,
                1e-3f);
    EXPECT_EQ(m->FocusedCharacter(), list[1]);
    EXPECT_EQ(popup.CurrentlyFocusedIndex(), 1);
    // The two have traded places: the first has taken the neighbour's freeze, size and grey, the
    // second those of the focus.
    EXPECT_FLOAT_EQ(firstC->freeze(), 1.0f);
    EXPECT_FLOAT_EQ(secondC->freeze(), 0.0f);
    EXPECT_FLOAT_EQ(first->xform().localScale().x, P::DEFAULT_SCALE_FACTOR * unit);
    EXPECT_FLOAT_EQ(second->xform().localScale().x, P::FOCUSED_SCALE_FACTOR * unit);
    EXPECT_FLOAT_EQ(second->xform().localPosition().y, P::FOCUSED_Y_POSITION_ON_SCROLL);
    EXPECT_FLOAT_EQ(grey(second), 0.0f);
    // One skip more: the first one slides past the strip's three slots and is no longer drawn.
    EXPECT_TRUE(first->isActiveSelf());
    // The price is asked for again rather than taken to be 2, so the skip is paid for exactly
    // whatever it costs now.
    PlayerInfo::Instance().amountOfKeys(m->GetNumberOfKeysToSkip());
    popup.OnSkipClicked();
    ASSERT_EQ(models.requests.size(), 4u);
    models.Answer(3);
    for (int frame = 0; frame < 20 && popup.IsSliding(); ++frame) engine.runFrame(0.05);
    engine.runFrame(0.05);
    EXPECT_EQ(m->FocusedCharacter(), list[2]);
    // Two skips put the anchor at -231, so the first model is at -154, two slots left of the
    // centre, while the second is at -77 and the third at 0.
    EXPECT_FALSE(first->isActiveSelf());
    EXPECT_TRUE(second->isActiveSelf());
    EXPECT_TRUE(third->isActiveSelf());
    // The clock reads the expired text once no time is left, the popup still open.
    ASSERT_NE(popup.timerLabel, nullptr);
    // Checked while the event still runs, so that the comparison after ClearEvent shows a change
    // and not a text that was there all along.
    EXPECT_NE(popup.timerLabel->text, Strings::Get(std::string_view("EVENT_POPUP_EVENT_EXPIRED")));
    testkit::ClearEvent();
    engine.runFrame(0.05);
    EXPECT_EQ(popup.timerLabel->text, Strings::Get(std::string_view("EVENT_POPUP_EVENT_EXPIRED")));
    // The handle is made while the node is alive, because Hide destroys it and the plain pointer
    // could not tell that afterwards.
    const eng::Ref<eng::Node> firstRef(first);
    popup.Hide();
    EXPECT_TRUE(popup.CharacterControllers().empty());
    EXPECT_EQ(firstRef.get(), nullptr) << "the strip goes with the showing";
    TGEventsManagerController::ResetForTests();
}

// The strip lists its models in the order they arrive, each taking the next slot; a model that failed
// keeps its place in the list without a model; one that arrives once the popup closed (or for an
// earlier showing) is destroyed at once. The stage's camera draws in perspective only while shown.
TEST_F(LimitedOfferPopupTest, TheLetterStripTakesItsModelsAsTheyArrive) {
    using P = CharacterNameEventPopup;
    TGEventsManagerController::ResetForTests();
    testkit::ScheduleEvent(TGEventType::CharacterName);
    auto* m = TGEventsManagerController::instance().GetTypeOfActiveEventManager<CharacterNameEventManager>();
    ASSERT_NE(m, nullptr);
    // Skipped in the manager before the popup exists, so Show opens with a character on both
    // sides: request 0 is the previous one, 1 the focused and 2 the next.
    m->SkipCurrentCharacter();  // previous, focused and next
    const auto& list = m->ProgressData()->charactersList;
    P& popup = Make<P>("CharacterNameEventPopup");
    HeldModels models{{}, &engine.world()};
    popup.requestModel = models.hook();
    eng::Camera* camera = popup.Camera3DClip();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    popup.Show();
    EXPECT_FALSE(camera->orthographic) << "perspective while shown";
    EXPECT_FLOAT_EQ(camera->nearClip, 0.1f);
    // The angle is compared with a range here and against the depth below, as it is derived from
    // the stage's size and not a fixed number.
    const float fov = camera->fieldOfView;
    EXPECT_GT(fov, 0.0f);
    EXPECT_LT(fov, 60.0f);
    // The strip stands where the perspective shows a layout unit as one stage unit.
    const float depth = popup.characterScrollAnchor->parent()->xform().localPosition().z;
    // At depth d a perspective view covers a height of 2 * d * tan(fov / 2), while the
    // orthographic one covers twice its size. The two have to match for the layout to keep its
    // scale. The angle is in degrees, hence the factor of pi / 180, and half a unit of difference
    // is allowed.
    EXPECT_NEAR(2 * depth * std::tan(fov * 0.5f * 3.14159265f / 180.0f), 2 * camera->orthographicSize, 0.5f);
    ASSERT_EQ(models.requests.size(), 3u);
    EXPECT_EQ(popup.CurrentlyFocusedIndex(), 1);
    // The next one first, then the previous one failing, then the focused one.
    eng::Node* next = models.Answer(2);
    {
        // The capture lasts for this block alone, so the message found in it comes from the failed
        // answer and not from a later step.
        testkit::LogCapture log;
        models.Answer(0, false);
        EXPECT_TRUE(log.contains("GetCharacterEventScreenModel for character " + models.requests[0].name +
                                 " has failed"));
    }
    eng::Node* focused = models.Answer(1);
    // The answers came in the order 2, 0, 1, and the pairs follow that order, not the order of the
    // character list.
    const auto& pairs = popup.CharacterControllers();
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].characterType, list[2]);
    EXPECT_EQ(pairs[1].characterType, list[0]);
    EXPECT_EQ(pairs[1].controller.get(), nullptr);
    EXPECT_EQ(pairs[2].characterType, list[1]);
    EXPECT_EQ(next->name(), "001" + models.requests[2].name);
    // The failed model used up a number but no position: this is the third entry, hence 003, yet
    // it stands one spacing along, directly after the first to arrive.
    EXPECT_EQ(focused->name(), "003" + models.requests[1].name);
    EXPECT_FLOAT_EQ(next->xform().localPosition().x, 0.0f) << "the first slot goes to the first to arrive";
    EXPECT_FLOAT_EQ(focused->xform().localPosition().x, P::SPACING_BETWEEN_CHARACTERS);
    // Closed, then shown again: the first showing's late answer is not the new strip's.
    const eng::Ref<eng::Node> nextRef(next);
    popup.Hide();
    EXPECT_TRUE(camera->orthographic) << "orthographic once hidden";
    EXPECT_FLOAT_EQ(camera->nearClip, -5.0f);
    EXPECT_EQ(nextRef.get(), nullptr);
    // Cleared so that the indices of the next showing start again at 0.
    models.requests.clear();
    popup.Show();
    ASSERT_EQ(models.requests.size(), 3u);
    // A copy, so the request can be wrapped and answered after its showing has closed.
    HeldModels::Request late = models.requests[0];
    popup.Hide();
    // The answer's model is made, handed over and destroyed inside the answer: a weak handle made in
    // the factory sees it go.
    eng::Ref<eng::Node> orphan;
    // The wrapper keeps its own copy of the original answer, since assigning to late.answer
    // replaces the one held there. It notes the node before passing the controller on, because the
    // node may be gone by the time the answer returns.
    late.answer = [&orphan, answer = late.answer](CharacterScreenController* c) {
        orphan = &c->node();
        answer(c);
    };
    // A second holder with just the wrapped request, so that Answer builds the model in the usual
    // way. What it returns is ignored, as the node it points to no longer exists.
    HeldModels once{{late}, &engine.world()};
    once.Answer(0);
    EXPECT_EQ(orphan.get(), nullptr) << "destroyed at once";
    EXPECT_TRUE(popup.CharacterControllers().empty());
    TGEventsManagerController::ResetForTests();
}

TEST_F(LimitedOfferPopupTest, TheSpelledNameLightsTheCollectedLettersPastItsSpaces) {
    using P = CharacterNameEventPopup;
    // The four name colours as the label's colour tags.
    const std::string on = "[FFFFFF]", off = "[B56B12]", shadowOn = "[8F4500]", shadowOff = "[FEE68C]";
    // Every letter is written as a colour tag and the letter, with a space between neighbours and
    // none after the last. For ZEVE with 2 lit, Z and E take the lit colour and V and E the unlit
    // one, and the shadow follows the same split with its own two colours.
    struct Case {
        std::u16string letters;
        int lit;
        std::string name, shadow;
    } cases[] = {
        {u"ZEVE", 2, on + "Z " + on + "E " + off + "V " + off + "E",
         shadowOn + "Z " + shadowOn + "E " + shadowOff + "V " + shadowOff + "E"},
        {u"ZEVE", 0, off + "Z " + off + "E " + off + "V " + off + "E",
         shadowOff + "Z " + shadowOff + "E " + shadowOff + "V " + shadowOff + "E"},
        // The space takes no tag and counts as lit, so the letter after it lights as the sixth collected.
        {u"BARON V", 6, on + "B " + on + "A " + on + "R " + on + "O " + on + "N " + "  " + on + "V",
         shadowOn + "B " + shadowOn + "A " + shadowOn + "R " + shadowOn + "O " + shadowOn + "N " + "  " +
             shadowOn + "V"},
        {u"", 1, "", ""},
    };
    // In BARON V the name's space stands between two separators, which gives three spaces in a
    // row. With no letters both texts are empty even though one letter is said to be lit, so a
    // count beyond the length does no harm.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [name, shadow] = P::SpellName(c.letters, c.lit);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(shadow, c.shadow);
    }
}

TEST_F(LimitedOfferPopupTest, OnlyTheTrialsOwnVideoStartsTheTrial) {
    // The switch is set before the manager loads, and the character is chosen after the load so
    // that Load can't replace the choice.
    OnlineSettings::SetForTests({{"FreeCharacter", "true"}});
    FreeCharacterManager& trial = FreeCharacterManager::Instance();
    trial.Load();
    trial.CurrentCharacter(CharacterType::lucy);
    FreeCharacterPopup& popup = Make<FreeCharacterPopup>("FreeCharacterPopup");
    popup.Show();
    // The click only marks the video as playing. The trial itself waits for the finish event,
    // which is why that event is raised by hand below.
    popup.OnClickFreePlay();
    EXPECT_TRUE(popup.playingVideo());
    // The event is shared and carries the name of the slot that finished. A popup that is waiting
    // for its own video has to compare that name and not take any finish as its own.
    CorvalaSDKController::VideoFinishEvent.invoke(std::string("another slot"));
    EXPECT_FALSE(trial.SelectCharacter()) << "another popup's video";
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_08);
    EXPECT_TRUE(trial.SelectCharacter());
    EXPECT_EQ(FreeCharacterManager::GetCurrentState(), FreeCharacterManager::FreeState::Play);
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_08);
    popup.Hide();
    // The manager is a shared instance, so its profile data is replaced first and Load then reads
    // it, which keeps lucy's trial out of later tests.
    PlayerInfo::Instance().Events().FreeCharacterData("");
    trial.Load();
}

TEST_F(LimitedOfferPopupTest, TheOfferTimeLabelCountsWholeHoursThenWholeMinutes) {
    // Division drops the remainder: 10 seconds are 0 minutes and 3599 are 59. From 3600 on the
    // text counts hours alone, so 14399 seconds still read as 3 hours. The wording doesn't change
    // for one, hence "1 hours left".
    const std::pair<long long, const char*> cases[] = {{10, "0 minutes left"},
                                                       {59 * 60 + 59, "59 minutes left"},
                                                       {3600, "1 hours left"},
                                                       {3 * 3600 + 3599, "3 hours left"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TGEventsLabelTimer2::TimeLeftText(seconds), text) << seconds;
    // The label on screen shows the offer's time left as it is.
    eng::Node& node = engine.world().create("OfferTimeLabel");
    ui::Label& label = node.add<ui::Label>();
    // A text the timer would never write, so an untouched label can't pass for a refreshed one.
    label.text = "stale";
    node.add<TGEventsLabelTimer2>()._timespanToRefreshTimeLabel = 2;
    engine.runFrame(0.1);
    // The first refresh comes with the first frame, long before the span of 2 is over. The fixed
    // text checked after it means that less than a minute is left on the offer here.
    EXPECT_EQ(label.text, TGEventsLabelTimer2::TimeLeftText(CharactersAdManager::TimeLeftInSeconds()));
    EXPECT_EQ(label.text, "0 minutes left");
}

TEST_F(LimitedOfferPopupTest, TheEventsButtonLabelFollowsTheRunningEventWhileItShows) {
    TGEventsManagerController::ResetForTests();
    eng::Node& node = engine.world().create("EventsButtonLabel");
    ui::Label& label = node.add<ui::Label>();
    label.text = "stale";
    TGEventsLabelTimer& timer = node.add<TGEventsLabelTimer>();
    // The first frame refreshes whatever the span is; after that the label keeps its text until 2
    // seconds have gone by.
    timer._timespanToRefreshTimeLabel = 2;
    engine.runFrame(0.1);
    EXPECT_EQ(label.text, "") << "no event: no button name";
    testkit::ScheduleEvent(TGEventType::MysteryPowerup);
    // Ten frames of 0.1 make one second, half the span, so the new event isn't on the label yet.
    // Fifteen more bring the total to 2.5 seconds, past the next refresh.
    for (int frame = 0; frame < 10; ++frame) engine.runFrame(0.1);
    EXPECT_EQ(label.text, "") << "within the refresh span";
    for (int frame = 0; frame < 15; ++frame) engine.runFrame(0.1);
    EXPECT_EQ(label.text, Strings::Get(std::string_view("TGEVENT_MYSTERY_POWERUP")));
    testkit::ScheduleEvent(TGEventType::ExpiredLimitedBoard, "cloudBoard");
    // No frame runs after the node is switched on again, so the empty text has to come from the
    // activation itself and not from the span running out.
    node.activate(false);
    node.activate(true);
    EXPECT_EQ(label.text, "") << "shown again it refreshes at once; a returning board has no button name";
    // Put on an object without a label it says so and writes nothing.
    testkit::LogCapture log;
    // The timer is added to a bare node, and the message is looked for after a frame, once the
    // component has had its chance to start.
    engine.world().create("NoLabel").add<TGEventsLabelTimer>();
    engine.runFrame(0.1);
    EXPECT_TRUE(log.contains("TGEventsLabelTimer belongs on a label"));
    TGEventsManagerController::ResetForTests();
}

}  // namespace
