// The limited offers on the real purchase road (the simulated phone, the ledger, the profile files): the
// returning-character offer's rotation and its popup, the board offer's cursor and its popup, the daily
// character-and-board tabs across a restart, the package centre's rules and the front screen's package
// buttons, and the badges.
#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../ui/framework/ShippedStrings.h"
#include "online/platform/PlatformFixture.h"

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/festival/EventClock.h"
#include "events/festival/EventIcon.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/MyEventHandler.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterModelPreviewFactory.h"
#include "meta/models/Factories.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/transport/AssetBundleManager.h"
#include "shop/giftpacks/popups/FirstPayPopup.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/CharactersAdPopup.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/FestivalPopupParts.h"
#include "shop/offers/MoneyGiftSingapore.h"
#include "shop/offers/OfferBadges.h"
#include "shop/offers/PackageCenterPopup.h"
#include "shop/offers/TGEventsPopupAd.h"
#include "shop/store/PaymentMethods.h"
#include "shop/store/PopupManager.h"
#include "ui/wardrobe/BoardScreen.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/SecondConfirmPopup.h"
#include "testkit/GiftPackages.h"
#include "testkit/LogCapture.h"
#include "testkit/MenuScene.h"
#include "testkit/PreviewFactory.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/front/FrontScreen.h"
#include "ui/front/PackageGiftButtonHelper.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/wardrobe/UICharacterThemeShifter.h"
#include "ui/wardrobe/UIHoverboardThemeShifter.h"
#include "ui/wardrobe/UIModelController.h"
#include "velmor_source_dir.h"

namespace {

using M = CustomizationDataManager;
using A = CharactersAdManager;
using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;
using Tovrik::Common::FileUtil;

// 2026-06-10 12:00 UTC, a Wednesday.
constexpr int64_t kNoonMs = 1781092800000;
// One full day in milliseconds, 24 * 3600 * 1000. Added to kNoonMs it lands on the next day's noon
// UTC, so the tests that need a new local day have passed one local midnight and not two.
constexpr int64_t kDayMs = 86400000;

// The offers keep their state in static members: the schedule list, cursors, request flags and
// package lists. This fixture therefore brings all of that back to a known start around each test,
// and its helpers play the parts that are not running here, namely the store's answers and the
// screen controller. Popups are cloned, shown and hidden by hand.
class LimitedOffers : public PlatformFixture {
  protected:
    // The base set-up comes first because phone() and the engine are used below. The content root
    // is set before a template or table is loaded, and the clock is pinned before the shop starts,
    // so day and countdown rules give the same answers on every run. InAppManager::Init runs
    // before InAppData::Build, the same order confirmingShop() uses.
    void SetUp() override {
        PlatformFixture::SetUp();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        eng::WallClock::setNowUtcMs(kNoonMs);
        reset();
        uiframework::registerTypes();
        playloop::registerTypes();
        sdk = &phone();
        // Both payment calls return null, so a purchase stays open after its button is pressed. A
        // test decides the outcome itself by calling pay() or fail(), which lets it look at the
        // state while the order is still waiting.
        sdk->returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        engine.runFrame(1.0 / 60);
        InAppManager::Init();
        InAppData::Build();
    }
    // Undoes SetUp in reverse: the statics are reset while the engine and the content root still
    // stand, the preview factory goes only if a test put one up, and the base tears down last.
    void TearDown() override {
        reset();
        if (standsFactory) testkit::RemovePreviewFactory(engine);
        eng::WallClock::clearOverride();
        eng::Resources::setContentRoot("");
        PlatformFixture::TearDown();
    }
    // Also called at the start of single cases inside a test, so rows of a table do not see each
    // other's offers. It does not touch the player's profile: what one case bought is still owned
    // in the next, and a test that minds calls PlayerInfo::Reset() or gives each case its own
    // character. The shop is left reset and not started, so a caller that buys must run
    // InAppManager::Init again.
    static void reset() {
        FileUtil::SetWriteHook(nullptr);
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        SecondConfirmManager::instance().clearProfile();
        M::ResetForTests();
        A::ResetForTests();
        CharactersAdPopup::ResetForTests();
        TGEventsPopupAd::ResetForTests();
        PackageCenterPopup::ResetForTests();
        moneygift::ResetForTests();
        PopupManager::PopupList.clear();
        Characters::ResetToBuiltIn();
        Rovurirediz::ResetToBuiltIn();
        OnlineSettings::SetForTests({});
        Globals::hasSIM = false;
        // The shared front button keeps the pack type it picked first for the rest of the run.
        // Without putting -1 back, a pick made in one test would decide the button in the next.
        SanyaPackageButtonHelper::m_curPackageType = -1;
        // The name of the last shown character is stored in the preferences and would outlive the
        // in-memory reset. Cases that start with nothing stored depend on the key being gone.
        eng::Prefs::deleteKey(A::LAST_SHOWN_KEY);
    }
    static PlayerInfo& player() { return PlayerInfo::Instance(); }
    // A fresh shop (after reset()) whose payment set-up confirms a money purchase a second time, with
    // the given confirmation (1 the plain one, 2 the payment methods).
    static void confirmingShop(int confirmType) {
        reset();
        InAppManager::Init();
        InAppData::Build();
        ThirdPaymentStruct* third = ThirdPaymentManager::thirdPayment();
        // A fatal assertion leaves this helper and not the test that called it. Callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE, so that they stop too when there is no payment set-up
        // to fill in.
        ASSERT_NE(third, nullptr);
        third->gameover = 1;
        third->openAll = 1;
        third->confirmType = confirmType;
    }
    // The menu scene's preview factory, which makes the offers' figures.
    void previewFactory() {
        testkit::StandPreviewFactory(engine);
        standsFactory = true;
    }
    // Set by previewFactory() and read by TearDown, so that the removal runs just for tests that
    // stood a factory up.
    bool standsFactory = false;
    static void give(CT c) {
        player().Collection().CollectToken(c, Characters::characterData.Get(c).Price, false, false);
    }
    static bool owns(CT c) { return player().Collection().IsCollectionComplete(c); }
    static bool owns(BT b) { return player().Boards().isHoverboardUnlocked(b); }
    // The schedule's returning-character entry (popPlace 1 the front screen, 2 the game over).
    static void characterOffer(std::vector<CT> list, int popPlace = 2, bool fresh = false) {
        // Entries are added to the schedule and never replace one, so a test can run a character
        // offer and a board offer side by side; a test that wants a new list clears the schedule
        // first or calls reset(). The character list is held through a pointer, and removing a
        // bought character has to show up in the entry as well as in the catalogue's own list.
        PopupListEntry e;
        e.popType = PopupPopType::Characters;
        e.popPlace = popPlace;
        e.frequency = 3;
        // Picks between the two popup layouts: false gives the older one with the coloured stripes
        // and the decoration nodes, true the newer one whose tip shows description and price.
        e.newPopup = fresh;
        e.characters = Characters::MakeCharacterList(std::move(list));
        PopupManager::PopupList.push_back(e);
    }
    static void boardOffer(std::vector<BT> list) {
        PopupListEntry e;
        e.popType = PopupPopType::Rovurirediz;
        e.popPlace = 2;
        e.frequency = 3;
        e.rovurirediz = std::move(list);
        PopupManager::PopupList.push_back(e);
    }
    // Loads the prefab, clones it into the world, takes the popup component from the clone's root
    // and runs Init by hand, since no screen controller is there to do it. One frame follows so
    // the new nodes are updated once. Show() is left to the caller, because most tests first set a
    // request flag, an offer or a cursor that the showing reads. The world owns the clone, and the
    // caller gets a plain reference.
    template <typename P>
    P& open(const std::string& path) {
        const auto tpl = eng::Resources::loadTemplate(path);
        EXPECT_NE(tpl, nullptr) << path;
        auto& popup = *engine.world().clone(*tpl).get<P>();
        popup.Init();
        engine.runFrame(1.0 / 60);
        return popup;
    }
    // Delivers the store's success message for a product id and then runs one frame. It does not
    // check that an order is open, so a second call with the same id plays a store that repeats
    // its answer late, which the tests use to prove that nothing is granted twice.
    void pay(const std::string& product) {
        send("onPurchaseProductSuccess", product);
        engine.runFrame(1.0 / 60);
    }
    void fail(const std::string& product) {
        send("onPurchaseProductFail", product);
        engine.runFrame(1.0 / 60);
    }
    // The process ends and starts again on the same files: the in-memory offers are gone.
    void restart() {
        FileUtil::SetWriteHook(nullptr);
        // Dropping the profile object and running Init on a new one reads it back from its files,
        // so anything not saved before this point is lost. The schedule, the package lists and the
        // board offer's cursor are not touched here: a test that needs the board cursor read again
        // from the profile also calls TGEventsPopupAd::ResetForTests(). The shop starts last, when
        // the profile is there again.
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        moneygift::ResetForTests();
        A::ResetForTests();
        PlayerInfo::Instance().Init();
        InAppManager::Init();
    }
    // The id is the first character prefix joined with the catalogue's modelName, not with the
    // enum's name. It stays on the first prefix even in the cases that set in_app_character to 1,
    // which is how the price test tells the product bought from the other family's.
    static std::string characterProduct(CT c) {
        return std::string(InAppData::inAppCharacterPrefix[0]) + Characters::characterData.Get(c).modelName;
    }
    // The popups queued since the trace was cleared (the tests run without a screen controller).
    static std::vector<std::string> queued() { return UIScreenController::popupQueueNames(); }
    // Borrowed from the base fixture through phone() in SetUp; this class does not own or delete
    // it.
    native::Simulator* sdk = nullptr;
};

}  // namespace

// ---- the returning-character offer --------------------------------------------------------------------

TEST_F(LimitedOffers, TheReturningCharacterFollowsItsListThroughPicksStepsAndRefreshes) {
    struct Case {
        const char* what;
        std::vector<CT> list;
        std::string stored;    // "LastTimeShownReturnCharacter" before the case
        bool firstSinceStart;  // the first pick since the application started
        std::function<void()> act;
        std::string offered;  // the offer after the case
        std::vector<CT> listAfter;
        std::string storedAfter;
    };
    const std::vector<CT> three{CT::tony, CT::kim, CT::nick};
    // The expected names follow one rule: the pick is the name after the stored one, wrapping at
    // the end. Stored "nick" in [tony, kim, nick] gives "tony". With nothing stored the first
    // name, "tony", is offered, while a stored name the list lacks gives the second, "kim", or
    // "tony" again when the list has just that one name.
    const std::vector<Case> cases{
        {"first pick, nothing stored", three, "", true, [] {}, "tony", three, ""},
        {"first pick after the list's last was shown", three, "nick", true, [] {}, "tony", three, "nick"},
        {"a stored name not in the list counts as absent", three, "frank", true, [] {}, "kim", three,
         "frank"},
        {"a stored name that is no character counts as absent",
         {CT::tony},
         "nobody",
         false,
         [] {},
         "tony",
         {CT::tony},
         "nobody"},
        {"the step back from the first offers the last", three, "", true, [] { A::getPreCharacterName(); },
         "nick", three, ""},
        {"the step on from the last offers the first", three, "kim", false,
         [] { A::ChangeToNextReturnCharacter(); }, "tony", three, "kim"},
        {"a refresh after buying the last of three",
         three,
         "nick",
         false,
         [] {
             // Puts nick on offer as if it had just been shown and bought. The refresh takes nick
             // out and stores the name before it, so the next pick moves on from there: [tony,
             // kim, nick] becomes [tony, kim], "kim" is stored, and the pick wraps to "tony".
             A::_lastRandomCharacterName = "nick";
             A::RefreshReturnCharacterName();
         },
         "tony",
         {CT::tony, CT::kim},
         "kim"},
        {"a refresh after buying a character listed twice removes the one shown",
         {CT::tony, CT::kim, CT::tony},
         "tony",
         false,
         [] { A::RefreshReturnCharacterName(); },
         "kim",
         {CT::kim, CT::tony},
         "tony"},
        {"a refresh for a name the list does not hold removes nothing", three, "frank", false,
         [] {
             // Here kim is on offer and is in the list, yet it stays: the refresh looks for the
             // stored name, "frank", and finds nothing to remove. The stored name then becomes the
             // list's last, "nick", so the offer starts over at "tony".
             A::_lastRandomCharacterName = "kim";
             A::RefreshReturnCharacterName();
         },
         "tony", three, "nick"},
        {"a refresh that empties the list",
         {CT::tony},
         "tony",
         false,
         [] { A::RefreshReturnCharacterName(); },
         "",
         {},
         "tony"},
    };
    // Every case runs in the same order: schedule, stored name, first-start flag, one read that
    // makes the pick, then the case's own step. The flag and the stored name have to be set after
    // reset(), which would wipe them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        characterOffer(c.list);
        // An empty name is not written at all, so those cases run with the preference key absent,
        // the state of a new installation.
        if (!c.stored.empty()) A::LastTimeShownReturnCharacter(c.stored);
        A::FTCharacter = c.firstSinceStart;
        (void)A::lastRandomCharacterName();
        c.act();
        EXPECT_EQ(A::UnlockedElementNameForCurrentEvent(), c.offered);
        EXPECT_EQ(Characters::listCurrentVersionReturnCharacters(), c.listAfter);
        EXPECT_EQ(*PopupManager::PopupList.front().characters, c.listAfter) << "the schedule loses it too";
        EXPECT_EQ(A::LastTimeShownReturnCharacter(), c.storedAfter);
        // The schedule entry is still there in the case that empties the list, so it is the list
        // having no names left that ends the event, not the entry being gone. The part after the
        // loop covers the other way, with no entry.
        EXPECT_EQ(A::ActiveEventType(),
                  c.listAfter.empty() ? TGEventType::None : TGEventType::ExpiredLimitedCharacter);
    }
    reset();
    EXPECT_EQ(A::ActiveEventType(), TGEventType::None) << "no schedule entry";
    testkit::LogCapture log;
    // Starts as true so that the check below proves the call itself reports the miss; started as
    // false it would pass even if the call never wrote to it.
    bool found = true;
    EXPECT_EQ(A::GetEventElementType<CT>(found), CT{});
    EXPECT_FALSE(found);
    EXPECT_TRUE(log.lines().empty()) << "an empty offer logs nothing";
}

// The player rides a lent cloudBoard and had starboard before. Giving back means starboard is
// current again and the waiting flag is cleared. A running offer postpones this and keeps the
// flag, while buying the lent board cancels it for good: cloudBoard stays and the flag is cleared
// all the same.
TEST_F(LimitedOffers, ABoardLentForTheOfferIsTakenBackOnceTheOfferIsOver) {
    struct Case {
        const char* what;
        bool restore;       // a lent board waits to be given back
        bool offerRunning;  // the offer the board was lent for still runs
        bool bought;        // the player bought the lent board meanwhile
        BT after;
        bool restoreAfter;
    } cases[] = {
        {"nothing lent", false, false, false, BT::cloudBoard, false},
        {"the offer still runs", true, true, false, BT::cloudBoard, true},
        {"given back after the offer", true, false, false, BT::starboard, false},
        {"bought meanwhile", true, false, true, BT::cloudBoard, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // reset() leaves the profile alone, so the boards, the event marks and the unlocked board
        // of the case before would still be there without this.
        PlayerInfo::Reset();
        PlayerInfo& p = player();
        if (c.offerRunning) characterOffer({CT::tony});
        p.Boards().currentHoverboard(BT::cloudBoard);
        p.Boards().previousHoverboard(BT::starboard);
        if (c.bought) p.Boards().UnlockHoverboard(BT::cloudBoard, false);
        p.Events().lastEventItemID("cloudBoard");
        // The event id of a lent board is the end stamp of the offer it was lent for. It is read
        // after the offer has been scheduled, or left out, because the answer depends on that:
        // with the character offer running it is the fixed 10.
        p.Events().lastEventID(A::EndTimestampForCurrentEventType());
        p.Events().shouldRestoreAfterEvent(c.restore);
        A::RestoreBoardAfterEventIfNeeded();
        EXPECT_EQ(p.Boards().currentHoverboard(), c.after);
        // Giving the board back changes which board is current and nothing about ownership: the
        // lent board is owned afterwards just when the player bought it.
        EXPECT_EQ(owns(BT::cloudBoard), c.bought);
        EXPECT_EQ(p.Events().shouldRestoreAfterEvent(), c.restoreAfter);
    }
}

// Drives one popup through the whole life of its offer without closing the scene: three rotating
// showings, a showing with no request, an offer placed on the front screen, and at last no offer.
// Later steps build on the state the earlier ones left, so their order matters.
TEST_F(LimitedOffers, TheCharacterPopupRotatesPerShowingFitsItsTitleAndSaysWhenNothingIsOffered) {
    previewFactory();
    player().Prompts().IsTutorialCompleted(true);
    characterOffer({CT::tony, CT::kim, CT::nick});
    auto& popup = open<CharactersAdPopup>("Prefabs/Popups/EventsPopup2");
    std::vector<std::string> shown;
    // Each pass asks for a showing, shows and hides. The stored name is read after Show, because
    // it is the showing that moves the offer on: three passes give tony, kim, nick, one step each.
    for (int i = 0; i < 3; ++i) {
        CharactersAdPopup::ShowIfNeeded();
        popup.Show();
        shown.push_back(A::LastTimeShownReturnCharacter());
        popup.Hide();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"tony", "kim", "nick"}));
    // The older layout in the offer's colours, with the offer's own decoration.
    ASSERT_NE(popup._states, nullptr);
    ASSERT_NE(popup._listBgStripes, nullptr);
    ASSERT_NE(popup._bottomDescriptionBoxSprite, nullptr);
    ASSERT_NE(popup._glowEffectSprite, nullptr);
    // The decoration nodes are named after event types, so exactly the one called
    // ExpiredLimitedCharacter may be active while this offer runs. With no offer, further down,
    // all of them must be off.
    for (const auto& state : popup._states->children())
        EXPECT_EQ(state->isActiveSelf(), state->name() == "ExpiredLimitedCharacter") << state->name();
    // The loop below would pass without checking anything if the prefab had no stripes, so their
    // presence is asserted first.
    ASSERT_FALSE(popup._listBgStripes->children().empty());
    for (const auto& stripe : popup._listBgStripes->children())
        EXPECT_EQ(stripe->get<ui::Widget>()->color, eng::Color(GlobalColors::EVENTS_POPUP_STRIPES_NORMAL));
    EXPECT_EQ(popup._bottomDescriptionBoxSprite->color,
              eng::Color(GlobalColors::EVENTS_POPUP_DESCRIPTION_BOX_NORMAL_COLOR));
    EXPECT_EQ(popup._topSplatSprite->color, eng::Color(GlobalColors::EVENTS_POPUP_SPLASH_COLOR));
    EXPECT_EQ(popup._glowEffectSprite->color, eng::Color(GlobalColors::EVENTS_POPUP_GLOW_DEFAULT_COLOR));
    ASSERT_NE(popup._titleLabel, nullptr);
    const int fitted = popup._titleLabel->fontSize;
    ASSERT_NE(popup.limitedCharacter(), nullptr);
    EXPECT_FALSE(popup.limitedCharacter()->isActiveSelf()) << "hidden with the popup";
    popup.Show();  // a showing without a request keeps its content
    EXPECT_EQ(A::LastTimeShownReturnCharacter(), "nick");
    EXPECT_TRUE(popup.limitedCharacter()->isActiveSelf()) << "and its rider";
    // Raises by hand the request that Show answers. Without it the showing keeps its content, as
    // the step just above proves, and the title would not be fitted a second time.
    CharactersAdPopup::shouldCallShow = true;
    popup.Show();
    EXPECT_EQ(popup._titleLabel->fontSize, fitted) << "the fit starts from the layout's size at each showing";
    // Placed on the front screen by the schedule, the offer stays on its character.
    PopupManager::PopupList.front().popPlace = 1;
    // Read after the entry has moved to the front screen (popPlace 1). Two more requested showings
    // must both leave this name stored, where the game-over placement would have stepped on twice.
    const std::string now = A::lastRandomCharacterName();
    for (int i = 0; i < 2; ++i) {
        CharactersAdPopup::shouldCallShow = true;
        popup.Show();
        EXPECT_EQ(A::LastTimeShownReturnCharacter(), now);
    }
    // The older layout with no offer running: the not-available text, and the buy button does nothing.
    PopupManager::PopupList.clear();
    // Clearing the schedule is not enough by itself: the returning characters are also listed in
    // the catalogue, so that is put back too. reset() pairs the same two steps.
    Characters::ResetToBuiltIn();
    CharactersAdPopup::shouldCallShow = true;
    popup.Show();
    EXPECT_EQ(popup.currentlyActiveEventType(), TGEventType::None);
    for (const auto& state : popup._states->children()) EXPECT_FALSE(state->isActiveSelf()) << state->name();
    EXPECT_EQ(popup._messageTitleLabel->text,
              Strings::Get(std::string_view("EVENT_POPUP_NOT_AVAILABLE_DESCRIPTION")));
    EXPECT_EQ(popup._messageSecondTitleLabel->text, "");
    EXPECT_TRUE(popup._goToItemButton->isActiveSelf()) << "the button stays, and does nothing";
    EXPECT_TRUE(popup.labelTitleLine3->node().isActiveSelf());
    popup.GoToEventItem();
    EXPECT_FALSE(popup.purchaseInProgress());
    // The popup's own flag says no purchase is running; the empty ledger shows that no order was
    // opened either.
    EXPECT_TRUE(InAppManager::Instance().Ledger().orders().empty());
}

TEST_F(LimitedOffers, TheCharacterPopupWithoutAnOfferLeavesItsBackgroundAsItIs) {
    auto& popup = open<CharactersAdPopup>("Prefabs/Popups/EventsPopup2");
    ASSERT_NE(popup._listBgStripes, nullptr);
    ASSERT_NE(popup._bgFill, nullptr);
    // Stripes, fill and button as something else left them: only the offer's own showing sets them.
    const eng::Color marker{1, 0, 1, 1};
    // Values the popup would not set by itself: a magenta colour, a fill of 123 by 123 and a
    // hidden button. If the empty offer touched one of them the change would show. In the rotation
    // test the button stays visible with no offer because it was visible before; here it stays
    // hidden for the same reason.
    for (const auto& stripe : popup._listBgStripes->children()) stripe->get<ui::Widget>()->color = marker;
    popup._bgFill->setSize(123, 123);
    popup._goToItemButton->activate(false);
    CharactersAdPopup::shouldCallShow = true;
    popup.Show();
    ASSERT_EQ(popup.currentlyActiveEventType(), TGEventType::None);
    for (const auto& stripe : popup._listBgStripes->children())
        EXPECT_EQ(stripe->get<ui::Widget>()->color, marker);
    EXPECT_EQ(popup._bgFill->width, 123);
    EXPECT_FALSE(popup._goToItemButton->isActiveSelf());
}

// The title loses 4.3 of its size for each character past six, and rises by a third of that, from the
// layout's own size at every showing.
TEST_F(LimitedOffers, TheCharacterPopupsTitleShrinksAndRisesWithItsLength) {
    auto& popup = open<CharactersAdPopup>("Prefabs/Popups/EventsPopup2");
    ASSERT_NE(popup._titleLabel, nullptr);
    ui::Label& title = *popup._titleLabel;
    // Read before the first fit, because setTitleLabel writes the fitted size back into fontSize.
    // Every expected size below is counted from this one number.
    const int base = title.fontSize;
    struct Case {
        const char* text;
        float d;
    };
    // Four characters over six give 4 * 4.3 = 17.2, six over give 25.8 and fourteen over give
    // 60.2. The short title comes again at the end: after the strong shrink for twenty characters
    // it must be back at full size, which fails if a fit starts from the size of the one before.
    for (const Case& c : {Case{"ABCDEF", 0}, Case{"ABCDEFGHIJ", 17.2f}, Case{"ABCDEFGHIJKL", 25.8f},
                          Case{"ABCDEFGHIJKLMNOPQRST", 60.2f}, Case{"ABCDEF", 0}}) {
        SCOPED_TRACE(c.text);
        title.text = c.text;
        popup.setTitleLabel(&title);
        // Adding 0.5 before the cast rounds to the nearest whole size. With a base of 100 and ten
        // characters, 100 - 17.2 + 0.5 = 83.3 gives 83. The rise is not rounded: the same title
        // stands at y = 41 + 17.2 / 3, about 46.73, and x stays put.
        EXPECT_EQ(title.fontSize, static_cast<int>(static_cast<float>(base) - c.d + 0.5f));
        EXPECT_NEAR(title.node().xform().localPosition().y, 41 + c.d / 3, 1e-4);
        EXPECT_EQ(title.node().xform().localPosition().x, -120);
    }
}

// The newer layout's tip holds the product's description (without one trailing "!") followed by its price.
TEST_F(LimitedOffers, TheCharacterPopupsTipShowsTheDescriptionFollowedByThePrice) {
    player().Prompts().IsTutorialCompleted(true);
    characterOffer({CT::tony, CT::kim}, 2, true);
    for (const char* language : {"english", "chinese"}) {
        SCOPED_TRACE(language);
        const ShippedStringsIn table(language);
        // Built again after the strings have been switched, so that the product descriptions are
        // taken from this pass's language and not from the one before.
        InAppData::Build();
        // The tip is filled from the product entry filed under the bare first prefix, shared by
        // all characters, and not from the offered character's own product. The confirmation is
        // different: it takes the price of the product it buys.
        const auto product = InAppData::inPurchaseData.find(std::string(InAppData::inAppCharacterPrefix[0]));
        ASSERT_NE(product, InAppData::inPurchaseData.end());
        auto& popup = open<CharactersAdPopup>("Prefabs/Popups/EventsPopup2");
        CharactersAdPopup::shouldCallShow = true;
        popup.Show();
        ASSERT_NE(popup._tipContent, nullptr);
        std::string description = product->second.desc;
        if (!description.empty() && description.back() == '!') description.pop_back();
        const std::string price =
            Strings::Get(std::string_view("YUAN"), {festival::PriceText(product->second.price)});
        EXPECT_EQ(popup._tipContent->text, description + price);
        EXPECT_EQ(festival::TipWithPrice("Limited!!", 12), "Limited!" + Strings::Get("YUAN", {"12"}))
            << "only one mark goes";
        popup.Hide();
    }
}

// The stage holds the offer's rider together with three models that belong to other offers.
// Filling the popup replaces the rider, so the risk here is that the clean-up of the old rider
// takes the others along, or that hiding the popup leaves one of them on screen.
TEST_F(LimitedOffers, TheCharacterPopupKeepsTheOtherOffersModelsOnItsStageAndOnlyHidesThem) {
    previewFactory();
    player().Prompts().IsTutorialCompleted(true);
    characterOffer({CT::tony, CT::kim});
    auto& popup = open<CharactersAdPopup>("Prefabs/Popups/EventsPopup2");
    ASSERT_NE(popup.modelStage, nullptr);
    const std::vector<eng::Node*> others = {popup._specialPowerBoard.get(), popup._mysteryPowerup.get(),
                                            popup._wechatHongbao.get()};
    for (eng::Node* m : others) {
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->parent(), popup.modelStage->stage) << m->name();
        EXPECT_FALSE(m->isActiveSelf()) << m->name();
    }
    // The first pass makes a rider and the second has to replace it. Only the second can show that
    // taking the old rider away spares its neighbours on the stage.
    for (int i = 0; i < 2; ++i) {  // each filled showing makes the rider again
        CharactersAdPopup::shouldCallShow = true;
        popup.Show();
        engine.runFrame(1.0 / 60);
    }
    ASSERT_NE(popup.limitedCharacter(), nullptr);
    // The models are hidden from the start, so the last check would prove nothing without
    // switching them on first. Their pointers are compared too, which catches a model that was
    // destroyed and made again.
    for (eng::Node* m : others) m->activate(true);  // shown by whatever else may show them
    popup.Hide();
    EXPECT_EQ((std::vector<eng::Node*>{popup._specialPowerBoard.get(), popup._mysteryPowerup.get(),
                                       popup._wechatHongbao.get()}),
              others)
        << "a new rider leaves them on the stage";
    for (eng::Node* m : others) EXPECT_FALSE(m->isActiveSelf()) << "hidden with the popup: " << m->name();
}

// This set-up asks for no second confirmation, so GoToEventItem opens the order in the ledger
// straight away. The popup stays in its buying state until the store answers for that product;
// success then grants and selects the character and raises the celebration flag. The offer's list
// changes later, when the celebration ends.
TEST_F(LimitedOffers, TheCharacterOfferIsBoughtThroughItsOwnOrderAndSelectedOnce) {
    player().Prompts().IsTutorialCompleted(true);
    characterOffer({CT::tony, CT::kim});
    auto& popup = open<CharactersAdPopup>("Prefabs/Popups/EventsPopup2");
    CharactersAdPopup::ShowIfNeeded();
    popup.Show();
    ASSERT_EQ(A::LastTimeShownReturnCharacter(), "tony");
    // A failure frees the button and grants nothing.
    popup.GoToEventItem();
    EXPECT_TRUE(popup.purchaseInProgress());
    popup.GoToEventItem();
    EXPECT_EQ(InAppManager::Instance().Ledger().orders().size(), 1u)
        << "a second press while buying starts nothing";
    fail(characterProduct(CT::tony));
    EXPECT_FALSE(popup.purchaseInProgress());
    EXPECT_FALSE(owns(CT::tony));
    // A success grants, selects and celebrates the character the popup showed; a late repeat adds nothing.
    popup.GoToEventItem();
    pay(characterProduct(CT::tony));
    EXPECT_TRUE(owns(CT::tony));
    EXPECT_EQ(player().Collection().currentCharacter(), CT::tony);
    EXPECT_TRUE(CharactersAdPopup::isFromCharactersAdPopupToCelebration);
    EXPECT_FALSE(popup.purchaseInProgress());
    // Counted after the grant, since a second grant would show up here as more tokens even though
    // the character is already complete.
    const int tokens = player().Collection().GetCollectedTokens(CT::tony);
    pay(characterProduct(CT::tony));
    EXPECT_EQ(player().Collection().GetCollectedTokens(CT::tony), tokens);
    // The celebration's end drops the bought character from the offer.
    popup.UnlockCharacterAnimationCallback();
    EXPECT_EQ(Characters::listCurrentVersionReturnCharacters(), std::vector<CT>{CT::kim});
    EXPECT_EQ(A::UnlockedElementNameForCurrentEvent(), "kim");
}

// The confirmation shows and charges the price of the product it buys, not of the first prefix's profile.
TEST_F(LimitedOffers, TheCharacterOffersConfirmationPricesTheProductItBuys) {
    const struct {
        const char* what;
        int lastPayType;  // 1: the last payment was a third-party one
        int confirmType;  // 2 with such a payment: bought at once, the confirmation kept for a failure
        bool confirmed;   // the player confirms in the queued confirmation
        CT offered;       // a character of its own per case: the profile keeps what an earlier case bought
    } cases[] = {{"confirmed first", 0, 1, false, CT::tony},
                 {"bought at once, the other character family set", 1, 2, false, CT::tony},
                 {"confirmed in the popup, the other character family set", 0, 1, true, CT::kim}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Calls reset() inside, so it has to come before the settings, the schedule and the
        // payment type. Anything set earlier would be lost without a sign.
        ASSERT_NO_FATAL_FAILURE(confirmingShop(c.confirmType));
        OnlineSettings::SetForTests({{"in_app_character", "1"}});
        player().Prompts().IsTutorialCompleted(true);
        player().Purchases().thirdLastPayType(c.lastPayType);
        characterOffer({c.offered, CT::spike});
        const auto profile = InAppData::inPurchaseData.find(std::string(InAppData::inAppCharacterPrefix[0]));
        ASSERT_NE(profile, InAppData::inPurchaseData.end());
        const float own = festival::ProductPrice(characterProduct(c.offered));
        ASSERT_GT(own, 0);
        // Puts a false price, seven above the right one, on the entry shared by all characters. A
        // confirmation or an order that reads that entry, and not the character's own product,
        // then shows a different number and fails.
        profile->second.price = own + 7;  // another product's price
        auto& popup = open<CharactersAdPopup>("Prefabs/Popups/EventsPopup2");
        CharactersAdPopup::ShowIfNeeded();
        popup.Show();
        ASSERT_EQ(A::LastTimeShownReturnCharacter(), std::string(NameOf(c.offered)));
        // Orders of earlier cases may still be in the ledger, so the test compares with the number
        // before the press and does not expect a fixed total.
        const std::size_t before = InAppManager::Instance().Ledger().orders().size();
        popup.GoToEventItem();
        const SecondConfirmManager& confirm = SecondConfirmManager::instance();
        EXPECT_EQ(confirm.appid, characterProduct(c.offered));
        EXPECT_EQ(confirm.PopupPrice, own);
        if (c.confirmed) {
            // The confirmation is queued by name, but nothing opens queued popups here. The test
            // clones the prefab itself and presses its button, and what is being sold reaches it
            // through SecondConfirmManager.
            eng::Node& confirmRoot =
                engine.world().clone(*eng::Resources::loadTemplate("Prefabs/Popups/NotEnoughCurrencyPopup"));
            eng::Node* button = confirmRoot.findChild("Confirm");
            ASSERT_NE(button, nullptr);
            button->get<SecondConfirmPopup>()->Show();
            button->get<SecondConfirmPopup>()->ClickBuy();
        }
        const auto& orders = InAppManager::Instance().Ledger().orders();
        // An order exists when the last payment was a third-party one, which buys at once, or when
        // the player confirmed. The first case has neither: it ends with the confirmation filled
        // in and nothing ordered, which is why the next case can offer tony again.
        const bool bought = c.lastPayType || c.confirmed;
        ASSERT_EQ(orders.size(), before + (bought ? 1u : 0u));
        if (!bought) continue;
        EXPECT_EQ(orders.back().productId, confirm.appid) << "the store sells what the confirmation names";
        EXPECT_EQ(orders.back().price, own);
        const std::string product = orders.back().productId;
        pay(product);
        EXPECT_TRUE(owns(c.offered));
        EXPECT_TRUE(CharactersAdPopup::isFromCharactersAdPopupToCelebration);
        // Lowered by hand so that the repeated answer below can be judged: if it celebrated again,
        // the flag would be up once more.
        CharactersAdPopup::isFromCharactersAdPopupToCelebration = false;
        pay(product);
        EXPECT_FALSE(CharactersAdPopup::isFromCharactersAdPopupToCelebration) << "granted once";
    }
}

// Follows the offer through a confirmation popup to the store's answer. The offer popup only
// starts this; the order is opened by whichever confirmation the set-up chose, and the answer
// still has to reach the offer popup, which selects the character, celebrates and ends its buying
// state.
TEST_F(LimitedOffers, TheCharacterOfferBoughtThroughTheSecondConfirmSelectsRebuildsAndCelebrates) {
    struct Case {
        const char* what;
        int confirmType;  // 2: the confirmation offers the payment methods
        bool pays;
        CT offered;  // a character of its own per case: the profile keeps what an earlier case bought
    };
    for (const Case& c :
         {Case{"the plain confirmation", 1, true, CT::tony}, Case{"the payment methods", 2, true, CT::kim},
          Case{"the payment methods, a failed payment", 2, false, CT::nick}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(confirmingShop(c.confirmType));
        player().Prompts().IsTutorialCompleted(true);
        // Set in each case because the profile is kept between them: after the first case tony
        // would be selected. In the failed payment this is also the character that must still be
        // selected at the end.
        player().Collection().currentCharacter(CT::slick);
        characterOffer({c.offered, CT::spike});
        auto& popup = open<CharactersAdPopup>("Prefabs/Popups/EventsPopup2");
        CharactersAdPopup::ShowIfNeeded();
        popup.Show();
        ASSERT_EQ(A::LastTimeShownReturnCharacter(), std::string(NameOf(c.offered)));
        testkit::ClearDetachedNavigation();
        // The queue begins with the offer popup and is expected to hold the confirmation alone
        // after the press, so the confirmation takes the offer's place and is not stacked on top
        // of it.
        UIScreenController::popupQueue = {"EventsPopup2"};  // on screen
        const std::size_t before = InAppManager::Instance().Ledger().orders().size();
        popup.GoToEventItem();
        EXPECT_EQ(queued(), std::vector<std::string>{std::string(UIScreens::SECONDECONFIRM_POPUP)});
        EXPECT_EQ(InAppManager::Instance().Ledger().orders().size(), before)
            << "nothing bought before the confirm";
        const auto confirmTemplate = eng::Resources::loadTemplate("Prefabs/Popups/NotEnoughCurrencyPopup");
        ASSERT_NE(confirmTemplate, nullptr);
        eng::Node& confirmRoot = engine.world().clone(*confirmTemplate);
        // One prefab holds both confirmations in separate child nodes. Type 2 is paid through the
        // payment methods' StartPurchase, the plain one through ClickBuy after its Show.
        if (c.confirmType == 2) {
            eng::Node* methods = confirmRoot.findChild("Methods");
            ASSERT_NE(methods, nullptr);
            methods->get<PaymentMethods>()->StartPurchase();
        } else {
            eng::Node* confirm = confirmRoot.findChild("Confirm");
            ASSERT_NE(confirm, nullptr);
            confirm->get<SecondConfirmPopup>()->Show();
            confirm->get<SecondConfirmPopup>()->ClickBuy();
        }
        ASSERT_EQ(InAppManager::Instance().Ledger().orders().size(), before + 1);
        // Emptied after the order is open and before the answer arrives, so a name found here
        // later could only have been written while the purchase was being completed.
        CharacterModel::currentModelName.clear();
        if (!c.pays) {
            fail(characterProduct(c.offered));
            EXPECT_FALSE(owns(c.offered));
            EXPECT_EQ(player().Collection().currentCharacter(), CT::slick);
            EXPECT_FALSE(CharactersAdPopup::isFromCharactersAdPopupToCelebration);
            EXPECT_FALSE(popup.purchaseInProgress());
            continue;
        }
        pay(characterProduct(c.offered));
        EXPECT_TRUE(owns(c.offered));
        EXPECT_EQ(player().Collection().currentCharacter(), c.offered) << "selected";
        EXPECT_EQ(CharacterModel::currentModelName, "") << "no run loaded: no runner to rebuild";
        EXPECT_TRUE(CharactersAdPopup::isFromCharactersAdPopupToCelebration) << "celebrated";
        EXPECT_FALSE(popup.purchaseInProgress());
        CharactersAdPopup::isFromCharactersAdPopupToCelebration = false;
        pay(characterProduct(c.offered));
        EXPECT_FALSE(CharactersAdPopup::isFromCharactersAdPopupToCelebration) << "a repeated answer, nothing";
        popup.UnlockCharacterAnimationCallback();
        // The celebration's end drops the bought character and leaves the one that was scheduled
        // behind it, the same as after a direct purchase.
        EXPECT_EQ(Characters::listCurrentVersionReturnCharacters(), std::vector<CT>{CT::spike});
    }
}

// The character offer has a fixed window from 1 to 10, whatever days the online settings name. The
// second half checks that showing the popup and starting the event timer are separate: just the
// timer announces a start and writes the start mark.
TEST_F(LimitedOffers, TheOfferKeepsTheSchedulesFixedWindowAndOnlyItsTimerMarksTheStart) {
    const std::string start(A::ONLINE_SETTING_EVENT_START), end(A::ONLINE_SETTING_EVENT_END);
    struct Case {
        const char* what;
        std::map<std::string, std::string> settings;
    };
    // No setting, days in the past, days in the future and a date with month 13 must all give the
    // same window. The test also expects no warning, so the date that does not exist passes
    // unreported while this offer runs.
    for (const Case& c :
         {Case{"no days set", {}}, Case{"days long past", {{start, "20000101"}, {end, "20000102"}}},
          Case{"days still to come", {{start, "20990101"}}},
          Case{"days that are none", {{end, "20261341"}}}}) {
        SCOPED_TRACE(c.what);
        reset();
        OnlineSettings::SetForTests(c.settings);
        characterOffer({CT::tony});
        testkit::LogCapture log;
        EXPECT_EQ(A::ActiveEventType(), TGEventType::ExpiredLimitedCharacter);
        EXPECT_EQ(A::StartTimestampForCurrentEventType(), 1);
        EXPECT_EQ(A::EndTimestampForCurrentEventType(), 10);
        // The time left is the fixed 10, not the end less the current time, which would be far
        // below zero, and not the window's length, 9. Without an offer it is 0, and the event
        // length falls back to the default in place of 0 hours.
        EXPECT_EQ(A::TimeLeftInSeconds(), 10);
        EXPECT_EQ(A::GetEventLengthInHours(), 0);
        EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
    }
    reset();
    EXPECT_EQ(A::TimeLeftInSeconds(), 0) << "no offer scheduled";
    EXPECT_EQ(A::GetEventLengthInHours(), A::DEFAULT_EVENT_LENGTH);
    // The popup's showing starts no timer; the manager's own start does, once per start mark.
    player().Prompts().IsTutorialCompleted(true);
    // A start mark left from before would make the timer believe its event was already announced,
    // so it is cleared first.
    player().Events().lastTimeAnEventWasStarted(0);
    characterOffer({CT::tony, CT::kim});
    int started = 0, finished = 0;
    // Scoped connections, declared after the counters they write to: they are released first when
    // the test ends, so no handler is left pointing at a counter that is gone.
    eng::ScopedConnection a = A::OnEventStarted().subscribeScoped([&] { ++started; });
    eng::ScopedConnection b = A::OnEventFinished().subscribeScoped([&] { ++finished; });
    auto& popup = open<CharactersAdPopup>("Prefabs/Popups/EventsPopup2");
    CharactersAdPopup::ShowIfNeeded();
    popup.Show();
    A::StepTimers(1);
    EXPECT_EQ(started, 0) << "the showing started a timer";
    A::StartEventTimer();
    // A step of zero seconds is enough for the start to be announced. The mark is then the current
    // whole second, and the second start finds it and stays silent.
    A::StepTimers(0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(player().Events().lastTimeAnEventWasStarted(), eventclock::NowWholeSeconds());
    A::StartEventTimer();
    A::StepTimers(1);
    EXPECT_EQ(started, 1) << "the start is marked: not announced again";
    EXPECT_EQ(finished, 0) << "the fixed end (10) has passed long ago";
}

TEST_F(LimitedOffers, PlacementOverridesReadOnlyThreeNumbers) {
    const eng::Vec3 d{1, 2, 3};
    struct Case {
        const char* text;
        eng::Vec3 expected;
        bool warns;
    };
    // A text with the wrong number of parts is ignored without a word: "4,5", "4,5,6,7" and "" all
    // give the default. Three parts that are not all numbers give the default too but log a
    // warning, which is why ",," warns, with its three empty parts, and "" does not.
    const std::vector<Case> cases{{"4,5,6", {4, 5, 6}, false}, {"4,5", d, false}, {"4,5,6,7", d, false},
                                  {"4,x,6", d, true},          {"", d, false},    {",,", d, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OnlineSettings::SetForTests({{std::string(CharactersAdPopup::POSITION_KEY), c.text}});
        testkit::LogCapture log;
        // Both offer popups have their own reader for the same key and must agree. The log check
        // after the loop covers the two calls together.
        for (const eng::Vec3 v : {CharactersAdPopup::VerifySettingOnline(CharactersAdPopup::POSITION_KEY, d),
                                  TGEventsPopupAd::VerifySettingOnline(CharactersAdPopup::POSITION_KEY, d)}) {
            EXPECT_EQ(v.x, c.expected.x);
            EXPECT_EQ(v.y, c.expected.y);
            EXPECT_EQ(v.z, c.expected.z);
        }
        EXPECT_EQ(log.contains("Wrong pos, scale or rotation"), c.warns);
    }
}

// ---- the board offer ----------------------------------------------------------------------------------

TEST_F(LimitedOffers, TheBoardCursorCyclesStepsBackAfterAPurchaseAndDrivesTheBoardScreen) {
    // Three boards go through every move of the cursor in one run: cycling, a purchase in the
    // middle, a restart with a stale cursor, and no candidates left. Owned boards drop out of the
    // candidates, so the same index can mean another board after each purchase.
    boardOffer({BT::cloudBoard, BT::fireBoard, BT::rose});
    auto& popup = open<TGEventsPopupAd>("Prefabs/Popups/EventsPopupAd");
    // One requested showing from start to end, returning the board it showed. The cursor moves
    // inside Show because the request flag is up; a Show without it, as used further down, fills
    // the same board again.
    const auto showing = [&] {
        TGEventsPopupAd::shouldCallShow = true;
        popup.Show();
        popup.Hide();
        return TGEventsPopupAd::CurrentType;
    };
    EXPECT_EQ(showing(), BT::cloudBoard);
    EXPECT_EQ(showing(), BT::fireBoard);
    EXPECT_EQ(showing(), BT::rose);
    EXPECT_EQ(showing(), BT::cloudBoard);
    EXPECT_EQ(player().Get<PlayerInfo::Key::GameOverHoverboardAdIndex>(), 0) << "saved at every move";
    EXPECT_EQ(TGEventsPopupAd::GetBoardTypeShowInBoardScreen(), BT::fireBoard) << "the next board";
    // Buying the second board while it shows: the next showing lands on the board that took its place.
    EXPECT_EQ(showing(), BT::fireBoard);
    // The purchase moves the cursor from 1 back to 0. With fireBoard owned the candidates are
    // [cloudBoard, rose], so the next showing steps to 1 and shows rose. Without the step back it
    // would go to 2, past the end, wrap to cloudBoard and skip rose.
    popup.OnPurchaseSuccess(false, 0);
    player().Boards().UnlockHoverboard(BT::fireBoard, false);
    EXPECT_EQ(showing(), BT::rose);
    // A stale showing fills the same board again, without a cursor move or an exposure.
    const int cursor = TGEventsPopupAd::uiAdHoverIndex;
    popup.Show();
    EXPECT_EQ(TGEventsPopupAd::CurrentType, BT::rose);
    EXPECT_EQ(TGEventsPopupAd::uiAdHoverIndex, cursor);
    EXPECT_NE(popup.mHoverboardName->text, "");
    popup.Hide();
    // A saved cursor past the candidates wraps to the first after a restart.
    player().Set<PlayerInfo::Key::GameOverHoverboardAdIndex>(5);
    player().Save();
    restart();
    // restart() leaves this popup's static cursor as it was. It has to be dropped as well, or the
    // saved value 5 would never be read.
    TGEventsPopupAd::ResetForTests();
    EXPECT_EQ(showing(), BT::cloudBoard);
    EXPECT_TRUE(popup.HasSomethingToShow());
    // All owned: the board screen marks nothing and nothing is queued; one queued before (or opened by
    // name) has nothing to show, and the screen controller passes it over.
    for (BT b : {BT::cloudBoard, BT::rose}) player().Boards().UnlockHoverboard(b, false);
    // BT::normal is the answer for no board to mark, here because every board on offer is owned.
    EXPECT_EQ(TGEventsPopupAd::GetBoardTypeShowInBoardScreen(), BT::normal);
    EXPECT_FALSE(popup.HasSomethingToShow());
    // Overrides the empty list: when the popup returns from a confirmation it has to show the
    // board that was just sold, which is owned by then and no longer a candidate.
    TGEventsPopupAd::fromSecondConfirm = true;
    EXPECT_TRUE(popup.HasSomethingToShow()) << "the confirmation comes back to the board it sold";
    TGEventsPopupAd::fromSecondConfirm = false;
    testkit::ClearDetachedNavigation();
    TGEventsPopupAd::ShowIfNeeded();
    EXPECT_TRUE(queued().empty());
}

TEST_F(LimitedOffers, ABoardBoughtOnTheBoardScreenBeforeTheOfferWasShownStepsBackFromTheSavedCursor) {
    // Before the offer popup is made after a start, the board screen still works from the saved cursor.
    struct Row {
        const char* name;
        int saved;
        bool buy;      // a board bought on the board screen, else the board screen's pick
        int cursor;    // the saved cursor after a buy
        BT shown;      // the board screen's pick
    };
    // With [cloudBoard, fireBoard, rose] and a saved cursor of 2, a purchase on the board screen
    // saves 1. With a saved 1 the board screen picks the next board, index 2, rose, and leaves the
    // cursor at 1: asking for the pick must not use up a turn.
    const Row rows[] = {
        {"bought on the board screen", 2, true, 1, BT::normal},
        {"picked by the board screen", 1, false, 1, BT::rose},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PopupManager::PopupList.clear();
        boardOffer({BT::cloudBoard, BT::fireBoard, BT::rose});
        BoardScreen::forceCenterOnGameOverBoard = false;
        player().Set<PlayerInfo::Key::GameOverHoverboardAdIndex>(r.saved);
        // The cursor has to be in the file before restart(), which throws the profile in memory
        // away and loads it again.
        player().Save();
        restart();
        TGEventsPopupAd::ResetForTests();  // a fresh start: no offer popup made yet
        // The entry is filed for the game over (popPlace 2), so the front screen shows no board
        // offer. The rows are about the game-over cursor, and this makes sure it is the one at
        // work.
        ASSERT_FALSE(PopupManager::ShowHoverboardAdInFrontUI());
        if (r.buy) {
            TGEventsPopupAd::BuyBoardSuccessInScreen();
        } else {
            EXPECT_EQ(TGEventsPopupAd::GetBoardTypeShowInBoardScreen(), std::optional<BT>(r.shown));
        }
        EXPECT_EQ(player().Get<PlayerInfo::Key::GameOverHoverboardAdIndex>(), r.cursor);
    }
}

TEST_F(LimitedOffers, ABoardWithoutAShippedModelShowsNoModelAndSaysSoOnce) {
    HoverboardModelPreviewFactory::registerType();
    eng::Node& n = engine.world().create("HoverboardPreviewFactory");
    // Kept inactive while its list is filled and switched on afterwards, so the factory wakes with
    // its models already registered.
    n.activate(false);
    HoverboardModelPreviewFactory::HoverboardModelSetup plain;  // only the plain board's model ships
    plain.name = "Hoverboard";
    plain.assetbundleName = "Hoverboard";
    n.add<HoverboardModelPreviewFactory>().rovurirediz.push_back(plain);
    n.activate(true);
    boardOffer({BT::cloudBoard});
    auto& popup = open<TGEventsPopupAd>("Prefabs/Popups/EventsPopupAd");
    testkit::LogCapture log;
    popup.Show();
    engine.runFrame(1.0 / 60);
    ASSERT_EQ(TGEventsPopupAd::CurrentType, BT::cloudBoard);
    EXPECT_EQ(popup.boardModel(), nullptr) << "no stand-in board";
    std::vector<std::string> lines;
    // Other log lines may come and go, so just those about instantiating are collected. Comparing
    // the whole list, and not searching for one match, is what proves the message appears once
    // although a frame has run since the showing.
    for (const auto& l : log.lines())
        if (l.text.find("instantiate") != std::string::npos) lines.push_back(l.text);
    EXPECT_EQ(lines,
              std::vector<std::string>{"Can not instantiate special power board from Online Settings"});
}

TEST_F(LimitedOffers, ABoardWhosePriceMatchesNoProductEndsItsDirectBuyAsAFailure) {
    boardOffer({BT::cloudBoard});
    auto& popup = open<TGEventsPopupAd>("Prefabs/Popups/EventsPopupAd");
    popup.Show();
    ASSERT_EQ(TGEventsPopupAd::CurrentType, BT::cloudBoard);
    const int price = Rovurirediz::boardData.Get(BT::cloudBoard).replacePrice;
    // Makes sure the board is sold by a product to begin with. Otherwise the missing product after
    // the price change would prove nothing.
    ASSERT_FALSE(TGEventsPopupAd::ProductOf(BT::cloudBoard).empty()) << price;
    auto row = Rovurirediz::boardData.Get(BT::cloudBoard);
    // Products are found through the board's price, so a price that no product has cuts the link.
    // The changed row is written back into the shared catalogue, and TearDown's reset restores the
    // built-in one.
    row.replacePrice = 11;
    Rovurirediz::boardData.Set(BT::cloudBoard, row);
    testkit::LogCapture log;
    popup.OnClickBuyButton();
    EXPECT_FALSE(log.contains("no product sells"));
    EXPECT_FALSE(popup.purchaseStarted());
    EXPECT_TRUE(InAppManager::Instance().Ledger().orders().empty()) << "no product: nothing to pay";
    EXPECT_TRUE(TGEventsPopupAd::fromSecondConfirm) << "a failed buy: the next showing keeps the board";
    EXPECT_TRUE(popup.node().isActiveInTree()) << "the popup stays";
}

// A purchase's end closes its own popup wherever it waits, and never another popup on screen.
TEST_F(LimitedOffers, APurchasesEndClosesItsOwnPopupAndLeavesAnothersOnScreen) {
    player().Prompts().IsTutorialCompleted(true);
    characterOffer({CT::tony, CT::kim});
    boardOffer({BT::cloudBoard});
    auto& character = open<CharactersAdPopup>("Prefabs/Popups/EventsPopup2");
    auto& board = open<TGEventsPopupAd>("Prefabs/Popups/EventsPopupAd");
    CharactersAdPopup::ShowIfNeeded();
    character.Show();
    board.Show();
    // Looks for a popup anywhere in the queue, not just in front, because the cases are about
    // popups that wait behind another one.
    const auto has = [](std::string_view name) {
        const auto q = UIScreenController::popupQueueNames();
        return std::find(q.begin(), q.end(), name) != q.end();
    };
    struct Case {
        const char* what;
        std::vector<std::string> queue;
        bool characterLeft, boardLeft;
    };
    // The purchase that ends belongs to the popup that is not in front: EventsPopup2 first means
    // the board's purchase ends, anything else the character's. So [EventsPopupAd, EventsPopup2]
    // loses the second entry and keeps the first. With the success popup in front, the character's
    // popup is expected to stay queued behind it.
    for (const Case& c :
         {Case{"each waits behind the other", {"EventsPopupAd", "EventsPopup2"}, false, true},
          Case{"each behind the other, reversed", {"EventsPopup2", "EventsPopupAd"}, true, false},
          Case{"the other's alone on screen", {"EventsPopupAd"}, false, true},
          Case{"the purchase's success on top", {"PurchaseSuccessPopup", "EventsPopup2"}, true, false}}) {
        SCOPED_TRACE(c.what);
        UIScreenController::popupQueue = c.queue;
        if (c.queue.front() == "EventsPopup2")
            board.OnPurchaseSuccess(false, 0);
        else
            character.PurchaseSuccessful();
        EXPECT_EQ(has("EventsPopup2"), c.characterLeft);
        EXPECT_EQ(has("EventsPopupAd"), c.boardLeft);
    }
}

// The coin buy button of the classic layout buys the board with coins once the player holds its price.
TEST_F(LimitedOffers, TheBoardOffersCoinButtonBuysWithCoins) {
    boardOffer({BT::cloudBoard});
    auto& popup = open<TGEventsPopupAd>("Prefabs/Popups/EventsPopupAd");
    popup.Show();
    ASSERT_EQ(TGEventsPopupAd::CurrentType, BT::cloudBoard);
    eng::Node* button = popup.oldPrefab->findChild("ActivePurchaseButton");
    ASSERT_NE(button, nullptr);
    auto row = Rovurirediz::boardData.Get(BT::cloudBoard);
    // The board is switched to a coin price for this test, in the shared catalogue that TearDown
    // puts back.
    row.unlockType = Rovurirediz::UnlockType::coins;
    Rovurirediz::boardData.Set(BT::cloudBoard, row);
    const int price = row.price;
    // One coin short and then exactly enough: the first press must do nothing, and the second must
    // leave 0 coins, which shows that the price was taken once and in full.
    player().amountOfCoins(price - 1);
    button->get<ui::Button>()->onClick();
    EXPECT_FALSE(owns(BT::cloudBoard)) << "short of coins: nothing";
    player().amountOfCoins(price);
    button->get<ui::Button>()->onClick();
    EXPECT_TRUE(owns(BT::cloudBoard));
    EXPECT_EQ(player().amountOfCoins(), 0);
}

// ---- the limited character-and-board tabs ---------------------------------------------------------------

TEST_F(LimitedOffers, ATabPurchasePaysTheStoredPickAfterARestartAndBlocksTheTabUntilMidnight) {
    // The limited offer is a pair of packages, type 18 for the character and 19 for the board.
    // With both on sale the board tab opens first, although the call is made on the character tab,
    // and the flag for two packages is up until one is bought.
    M::mData = {testkit::giftPackage(std::string(InAppData::inAppTierLimitTimeCharacter), 18),
                testkit::giftPackage(std::string(InAppData::inAppTierLimitTimeHoverBoard), 19)};
    M::mData[0].price = 15;
    M::mData[1].price = 20;
    testkit::ClearDetachedNavigation();
    MoneyGiftSingaporeCharacter::ShowIfNeed();
    EXPECT_EQ(queued(), std::vector<std::string>{"MoneyGiftSingapore_Board"}) << "the board tab first";
    EXPECT_TRUE(M::hasTwoPackageInLimitedPackage);
    // The day's pick is written to the profile by name. This stored name, and not the offer in
    // memory, is what the purchase has to pay after the restart, so it is kept here for all later
    // checks.
    const std::string picked = player().Get<PlayerInfo::Key::Singapore_Limit_LastRndCharacter>().Value();
    const auto character = M::CharacterByName(picked);
    ASSERT_TRUE(character);
    // The same day keeps the pick.
    MoneyGiftSingaporeCharacter::ShowIfNeed();
    EXPECT_EQ(player().Get<PlayerInfo::Key::Singapore_Limit_LastRndCharacter>().Value(), picked);
    auto& tab = open<MoneyGiftSingaporeCharacter>("Prefabs/Screens/MoneyGiftSingapore_Character");
    tab.Show();
    tab.OnBuyClick();
    ASSERT_FALSE(tab.pendingOrder().empty());
    // The process ends before the store answers; the answer comes to the next start, where the offer in
    // memory is not set up yet: the stored pick is paid, with every outfit.
    restart();
    // Guards the test itself: if the character in memory happened to equal the stored pick, the
    // grant below could not tell which of the two was used.
    ASSERT_NE(MoneyGiftSingaporeCharacter::character_, *character);
    pay(std::string(InAppData::inAppTierLimitTimeCharacter));
    EXPECT_TRUE(owns(*character));
    if (const auto themes = CharacterThemes::characterCustomThemes.TryGet(*character)) {
        // Outfits are numbered from 1 here, since 0 is the plain look that comes with the
        // character; the loop therefore runs up to and including the number of themes.
        for (int i = 1; i <= static_cast<int>(themes->size()); ++i)
            EXPECT_TRUE(player().Collection().IsThemeUnlockedForCharacter(*character, i)) << i;
    }
    EXPECT_FALSE(M::hasTwoPackageInLimitedPackage);
    // Puts the bought character back as the tab's item, so that a tab switched off at index 1 is
    // due to today's purchase and not to some other character in memory.
    MoneyGiftSingaporeCharacter::character_ = *character;
    EXPECT_FALSE(MoneyGiftSingaporeCharacter::GetEnableList()[1]) << "bought today";
    // A repeated answer grants nothing more.
    const int tokens = player().Collection().GetCollectedTokens(*character);
    pay(std::string(InAppData::inAppTierLimitTimeCharacter));
    EXPECT_EQ(player().Collection().GetCollectedTokens(*character), tokens);
    // The next local day: the tab is on again and the new pick cannot be the bought character.
    eng::WallClock::setNowUtcMs(kNoonMs + kDayMs);
    MoneyGiftSingaporeCharacter::ShowIfNeed();
    EXPECT_NE(player().Get<PlayerInfo::Key::Singapore_Limit_LastRndCharacter>().Value(), picked);
    EXPECT_TRUE(MoneyGiftSingaporeCharacter::GetEnableList()[1]);
}

TEST_F(LimitedOffers, TheTabCountdownRunsToLocalMidnightAndTheBuyLabelFollowsTheClickTitle) {
    using T = MoneyGiftSingaporeTab;
    const Tovrik::DateTime day = Tovrik::DateTime::FromParts(2026, 6, 10);
    // At midnight itself the countdown shows 00:00:00 and not 24:00:00. One second later it starts
    // from 23:59:59, and at 16:54:51 it shows 24:00:00 less that time, 07:05:09, with each part
    // padded to two digits.
    EXPECT_EQ(T::CountdownText(day), "Left\n00:00:00") << "exactly at midnight";
    EXPECT_EQ(T::CountdownText(day + Tovrik::TimeSpan::FromSeconds(1)), "Left\n23:59:59");
    EXPECT_EQ(T::CountdownText(day + Tovrik::TimeSpan::FromSeconds(16 * 3600 + 54 * 60 + 51)),
              "Left\n07:05:09");
    CustomizationDataStruct d;
    d.price = 15;
    // Click title 3 puts the price into its text, while title 1 uses the plain wording and leaves
    // the price out.
    d.clickTitle = 3;
    EXPECT_EQ(T::BuyLabelText(d), Strings::Get(std::string_view("CUSTOMIZE_NEW_POPUP_PRICE_3"), {"15"}));
    d.clickTitle = 1;
    EXPECT_EQ(T::BuyLabelText(d), Strings::Get(std::string_view("CUSTOMIZE_NEW_POPUP_PRICE")));
    // The board tab's unlock handler is subscribed once, however often the tab shows.
    auto& board = open<MoneyGiftSingaporeBoard>("Prefabs/Screens/MoneyGiftSingapore_Board");
    // Counted after open(), whose Init has already run, so three rounds of showing and hiding must
    // leave the number as it is. A subscription made in Show would raise it and run the handler
    // several times per unlock.
    const int handlers = player().Boards().OnBoardUnlocked.count();
    for (int i = 0; i < 3; ++i) {
        board.Show();
        board.Hide();
    }
    EXPECT_EQ(player().Boards().OnBoardUnlocked.count(), handlers);
}

TEST_F(LimitedOffers, TheTabsSelectorsShowTheOutfitsAndThemesOfTheirItem) {
    // The character tab: a character with outfits gets the row, a press shows that outfit once.
    auto& character = open<MoneyGiftSingaporeCharacter>("Prefabs/Screens/MoneyGiftSingapore_Character");
    ASSERT_NE(character._characterThemeShifter, nullptr);
    struct Case {
        CT c;
        bool row;
    };
    // The second case depends on a character without outfits, so the catalogue is checked first;
    // should kestrel get outfits one day, this line says why the case no longer fits.
    ASSERT_EQ(CharacterThemes::TryGetCustomThemesForChar(CT::kestrel), nullptr)
        << "a character without outfits";
    for (const Case& c : {Case{CT::lucy, true}, Case{CT::kestrel, false}}) {
        SCOPED_TRACE(std::string(NameOf(c.c)));
        MoneyGiftSingaporeCharacter::character_ = c.c;
        character.Show();
        EXPECT_EQ(character._characterThemeShifter->node().isActiveSelf(), c.row);
        EXPECT_EQ(character.shownOutfit(), 0);
        character.Hide();
    }
    MoneyGiftSingaporeCharacter::character_ = CT::lucy;
    character.Show();
    character._characterThemeShifter->SelectTheme(2);
    EXPECT_EQ(character.shownOutfit(), 2) << "the row's press reaches the tab";
    EXPECT_EQ(character._characterThemeShifter->activeTheme(), 2);
    // Plays another popup opening on top and closing again. The tab keeps two numbers, the outfit
    // worn by the figure and the one marked in the selector: after the return they are 0 and 2.
    character.LooseFocus();
    character.GainFocus();
    EXPECT_EQ(character.shownOutfit(), 0) << "back on top in the plain outfit";
    EXPECT_EQ(character.selectedOutfit(), 2) << "the selector's outfit stays";
    // The press is compared with the selected outfit, 2, and not with the one on show, 0. It is
    // therefore a repeat and changes nothing, even though the figure wears the plain outfit.
    character.ThemeButtonClicked(2);
    EXPECT_EQ(character.shownOutfit(), 0) << "a press of the selected outfit does nothing";
    character.Hide();
    character.Show();
    EXPECT_EQ(character.shownOutfit(), 0) << "each showing starts at the plain outfit";
    character.Hide();

    // The board tab: a theme names itself in place of the board; an unowned theme pressed again stays.
    MoneyGiftSingaporeBoard::board_ = BT::snowboard;
    auto& board = open<MoneyGiftSingaporeBoard>("Prefabs/Screens/MoneyGiftSingapore_Board");
    ASSERT_NE(board._hoverboardThemeShifter, nullptr);
    board.Show();
    EXPECT_TRUE(board._hoverboardThemeShifter->node().isActiveInTree());
    EXPECT_FALSE(board._themePower->isActiveSelf());
    // Selector index 0 is the plain board, so index 1 is the first entry in the board's theme
    // list. That is why the label is compared with front(), and why index 0 brings the board's own
    // name back.
    board.ThemeButtonClicked(1);
    EXPECT_EQ(board.shownTheme(), 1);
    EXPECT_TRUE(board._themePower->isActiveSelf());
    EXPECT_FALSE(board._nameLabel->node().isActiveSelf());
    EXPECT_EQ(board._themePowerLabel->text,
              Strings::Get(HoverboardThemes::TryGetCustomThemesForBoard(BT::snowboard)->front().title));
    board.ThemeButtonClicked(0);
    EXPECT_EQ(board.shownTheme(), 0);
    EXPECT_TRUE(board._nameLabel->node().isActiveSelf());

    // The board's two custom sets per click: a theme not owned is previewed, the others stay as the
    // player has them (the second theme owned; active or not).
    HoverboardCustomizationData& custom = player().Boards().hoverboardCustomizationData();
    // Counted from 0 in the theme list, so 1 is the second theme, the one behind selector index 2
    // and custom set 1.
    const auto second = HoverboardThemes::GetThemeIdentifier(BT::snowboard, 1);
    custom.SetThemeAcquired(BT::snowboard, second, 1, false);
    struct SetsCase {
        bool secondActive;
        int click;
        bool set0, set1;
    };
    // Click 1 previews the first theme, which is not owned, so set 0 shows. Click 2 is the owned
    // theme: it shows set 1 when it is active and nothing when it is not, because an owned theme
    // gets no preview. Click 0 likewise leaves set 1 to the player's own choice.
    for (const SetsCase& c :
         {SetsCase{false, 1, true, false}, SetsCase{false, 2, false, false}, SetsCase{true, 2, false, true},
          SetsCase{true, 0, false, true}, SetsCase{false, 0, false, false}}) {
        SCOPED_TRACE(testing::Message() << "click " << c.click << ", second active " << c.secondActive);
        // Set before the click, since the click works out the displayed sets from what is active
        // at that moment.
        custom.SetThemeActive(BT::snowboard, second, c.secondActive);
        board.ThemeButtonClicked(c.click);
        EXPECT_EQ(HoverboardManager::Instance().ShouldCustomSetBeDisplayed(0), c.set0);
        EXPECT_EQ(HoverboardManager::Instance().ShouldCustomSetBeDisplayed(1), c.set1);
    }
    board.Hide();
}

// The board tab under the menu's character: a theme not owned, the plain board (selector index 0)
// among them, is put under the character for a look; a theme switched on elsewhere plays its power
// there. The character's board is made by the menu's board factory.
TEST_F(LimitedOffers, TheBoardTabPutsItsThemesAndTheirPowerUnderTheMenusCharacter) {
    using Ability = Hoverboard::BoardAbility;
    HoverboardModelPreviewFactory::registerType();
    eng::World& w = engine.world();
    eng::Node& n = w.create("BoardFactory");
    n.activate(false);
    auto& factory = n.add<HoverboardModelPreviewFactory>();
    HoverboardModelPreviewFactory::HoverboardModelSetup setup;
    // The setup carries the snowboard's own model name so that the factory can match it, while the
    // bundle is the plain board's.
    setup.name = std::string(Rovurirediz::boardData.Get(BT::snowboard).boardModelName);
    setup.assetbundleName = "Hoverboard";
    setup.clipHangtimeAssetbundle = "Hoverboard_hangtime";
    setup.clipRunAssetbundle = "Hoverboard_idle";
    factory.rovurirediz = {setup};
    using S = HoverboardModelPreviewFactory::MenuCustomSet;
    const std::string themes = "Prefabs/Rovurirediz/Themes/";
    factory.menuCustomSets = {{BT::snowboard,
                               {S{Ability::None, "", themes + "BoardFins", "", "", true},
                                S{Ability::DoubleJump, "", themes + "BoardFlames", "", "", true},
                                S{Ability::Jumper, "", themes + "BoardStar", "", "", true}}}};
    // A short named clip used as a marker: once the power has been played on the character, its
    // animation holds a clip of this name, and before that it does not.
    factory.doublejumperSignature = std::make_shared<eng::Clip>("doublejumperSignature", 0.5f);
    n.activate(true);
    eng::Node& avatar = w.clone(*eng::Resources::loadTemplate("Prefabs/Characters/RunnerModel"));
    CharacterModel* rider = avatar.get<CharacterModel>();
    ASSERT_NE(rider, nullptr);
    ASSERT_NE(rider->CharacterAnimation(), nullptr);
    UIModelController& models = w.create("Models").add<UIModelController>();

    MoneyGiftSingaporeBoard::board_ = BT::snowboard;
    auto& board = open<MoneyGiftSingaporeBoard>("Prefabs/Screens/MoneyGiftSingapore_Board");
    board.Show();
    // Registered once the tab is showing, so the tab has to find the menu's character when a theme
    // is pressed and cannot rely on one seen at Show.
    models.CachedActiveModel(rider);
    ASSERT_EQ(models.GetActiveCharacterModel(), rider);
    // Remembers the board node from the call before and reports whether another one is there now.
    // It starts from null, so the first board put under the character counts as a change. Each
    // call also updates the memory, so it has to be called once per step.
    auto swapped = [&, last = static_cast<eng::Node*>(nullptr)]() mutable {
        eng::Node* now = rider->CurrentHoverboard();
        const bool changed = now && now != last;
        last = now;
        return changed;
    };
    const struct {
        int click;
        bool swaps;
    } cases[] = {
        {1, true},   // the first theme, not owned
        {1, false},  // pressed again: nothing
        {0, true},   // the plain board, whose lookup names a theme the player does not own
        {2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "click " << c.click);
        board.ThemeButtonClicked(c.click);
        EXPECT_EQ(swapped(), c.swaps);
        EXPECT_FALSE(rider->CharacterAnimation()->has("doublejumperSignature")) << "no power on a look";
    }
    // Announces a theme with the double jump as switched on, the way another screen would. Unlike
    // a look through the selector, this rebuilds the board with its power, so the marker clip is
    // now found.
    HoverboardManager::OnThemeActiveStateChanged().invoke(Ability::DoubleJump);
    EXPECT_TRUE(swapped()) << "the board again";
    EXPECT_TRUE(rider->CharacterAnimation()->has("doublejumperSignature")) << "with the theme's power";
    board.Hide();
}

// ---- the package centre and the front buttons -----------------------------------------------------------

TEST_F(LimitedOffers, TheCentrePrunesItsListAndOpensByItselfWithinItsLimits) {
    Globals::hasSIM = true;
    // Builds a centre with one package of type 13 per row and drops what was there before, so each
    // part of the test starts with its own limits.
    const auto centre = [](std::vector<std::array<int, 3>> rows) {  // frequency, count, logins
        M::mData.clear();
        M::mData_Center.clear();
        for (const auto& r : rows) {
            M::mData.push_back(testkit::giftPackage("centre." + std::to_string(M::mData.size()), 13));
            M::mData.back().giftFrequency = r[0];
            M::mData.back().giftFrequencyNum = r[1];
            M::mData.back().giftLoginNum = r[2];
        }
        // The centre's list holds pointers into mData, so it is filled in a second loop, when
        // mData has stopped growing. Taking an address while packages are still being added could
        // leave it pointing at an element that has moved.
        for (auto& d : M::mData) M::mData_Center.push_back(&d);
    };
    centre({{1, 2, 0}, {2, 5, 1}, {2, 5, 3}});
    // With a package of frequency 2 in the list the limit is counted per start and is the largest
    // login count, max(1, 3) = 3. Two showings are below it and three are not. The saved count of
    // 10 would be over the limits and has no say here.
    M::PackageCenterShowedTimes = 2;
    player().Offers().ShowPackageCenterPopupTimes(10);
    EXPECT_TRUE(M::CheckShowedTimesOK()) << "per start: the largest login count, the saved count ignored";
    M::PackageCenterShowedTimes = 3;
    EXPECT_FALSE(M::CheckShowedTimesOK());
    centre({{1, 0, 0}, {1, 0, 0}});
    M::PackageCenterShowedTimes = 0;
    player().Offers().ShowPackageCenterPopupTimes(0);
    EXPECT_FALSE(M::CheckShowedTimesOK()) << "no count: never by itself";
    // One package may no longer pop: it leaves the centre and the tab row is built again.
    centre({{1, 3, 0}, {1, 3, 0}, {1, 3, 0}});
    M::mData[1].activityEndTime = ProfileClock::NowLocal() - Tovrik::TimeSpan::FromDays(1);
    // Pretends the tab row was built for the three packages. Losing the ended one has to clear
    // this flag, or the popup would go on showing a tab for it.
    PackageCenterPopup::hasInitTags = true;
    EXPECT_TRUE(M::IsPackageCenterOn());
    EXPECT_EQ(M::mData_Center.size(), 2u);
    EXPECT_FALSE(PackageCenterPopup::hasInitTags);
    auto& popup = open<PackageCenterPopup>("Prefabs/Popups/PackageCenterPopup");
    // Past the end of the two packages left. Opening the centre has to bring it back to 0 before
    // it is used to choose a package.
    PackageCenterPopup::currentIndex = 3;  // a tab of a longer list
    ASSERT_TRUE(M::ShowPackageCenterIfNeed());
    EXPECT_EQ(PackageCenterPopup::currentIndex, 0);
    popup.Show();
    EXPECT_EQ(popup.tags().size(), 2u);
    EXPECT_FALSE(popup.CanScroll());
    EXPECT_EQ(popup.shownView(), "customizeGift");
    // A stale tab selects nothing.
    M::mData[2].activityEndTime = ProfileClock::NowLocal() - Tovrik::TimeSpan::FromDays(1);
    // The row was built while both packages were on sale, and its second tab belongs to mData[2],
    // as mData[1] has already left. That package has ended since, so the press must leave the
    // first tab selected.
    popup.tags()[1]->OnClickTag();
    EXPECT_EQ(PackageCenterPopup::currentIndex, 0);
    // Without a SIM card the centre is off.
    Globals::hasSIM = false;
    EXPECT_FALSE(M::IsPackageCenterOn());
    EXPECT_FALSE(M::ShowPackageCenterIfNeed());
}

TEST_F(LimitedOffers, TheCentresTabRowScrollsBehindItsClipOnlyWithMoreThanFourTabs) {
    // Four tabs are the most that fit, five the fewest that scroll, so the two rounds stand on
    // either side of the limit.
    for (const int count : {4, 5}) {
        SCOPED_TRACE(count);
        reset();
        Globals::hasSIM = true;
        for (int i = 0; i < count; ++i)
            M::mData.push_back(testkit::giftPackage("centre." + std::to_string(i), 13));
        for (auto& d : M::mData) M::mData_Center.push_back(&d);
        auto& popup = open<PackageCenterPopup>("Prefabs/Popups/PackageCenterPopup");
        popup.Show();
        ASSERT_NE(popup.TabScroll, nullptr);
        auto* scroller = popup.TabScroll->get<ui::Scroller>();
        auto* panel = popup.TabScroll->get<ui::Panel>();
        ASSERT_NE(scroller, nullptr);
        ASSERT_NE(panel, nullptr);
        const bool scrolls = count > 4;
        EXPECT_EQ(popup.CanScroll(), scrolls);
        EXPECT_TRUE(popup.leftArrow->isActiveSelf() && popup.rightArrow->isActiveSelf()) << "the arrows stay";
        ASSERT_EQ(popup.tags().size(), static_cast<std::size_t>(count));
        for (PackageCenterTagHelper* tab : popup.tags()) {
            const auto* drag = tab->node().get<ui::DragScrollView>();
            // A tab can be dragged through this component, so it must point at the row's scroller
            // and be switched off when the row is fixed; otherwise four tabs could still be pulled
            // out of place.
            ASSERT_NE(drag, nullptr);
            EXPECT_EQ(drag->scrollView, scroller);
            EXPECT_EQ(drag->enabled(), scrolls) << "a fixed row takes no drag";
        }
        if (!scrolls) {
            EXPECT_EQ(popup.TabScroll->xform().localPosition().x, -186);
            EXPECT_EQ(panel->clipOffset().x, 0);
        }
        popup.OnClickLeft();  // at the row's start: the row comes to rest within its clip
        const float x = popup.TabScroll->xform().localPosition().x;
        const float clip = panel->clipOffset().x;
        popup.OnClickRight();
        // Positive when the row has moved to the left, so with four tabs it is 0. The clip offset
        // must grow by the same amount: a row moved by -50 needs +50 on the clip, or the visible
        // window would wander off with the tabs.
        const float moved = x - popup.TabScroll->xform().localPosition().x;
        EXPECT_EQ(moved > 0, scrolls) << moved;
        EXPECT_FLOAT_EQ(panel->clipOffset().x - clip, moved) << "the clip follows: the view stays in place";
        popup.OnClickLeft();
        // The first press undoes the step to the right, and this one presses again at the start of
        // the row, where it must not push the tabs any further.
        popup.OnClickLeft();
        EXPECT_FLOAT_EQ(popup.TabScroll->xform().localPosition().x, x) << "back at the row's start";
        popup.Hide();
    }
}

TEST_F(LimitedOffers, TheCentreOpenedOnAShorterListHighlightsTheTabOfThePackageItShows) {
    Globals::hasSIM = true;
    for (int i = 0; i < 3; ++i) M::mData.push_back(testkit::giftPackage("centre." + std::to_string(i), 13));
    for (auto& d : M::mData) M::mData_Center.push_back(&d);
    auto& popup = open<PackageCenterPopup>("Prefabs/Popups/PackageCenterPopup");
    popup.Show();
    popup.tags()[2]->OnClickTag();
    ASSERT_EQ(PackageCenterPopup::currentIndex, 2);
    popup.Hide();
    // Just the centre's list gets shorter, so the row keeps its three tabs and the last highlight,
    // on tab 2. Opening resets the index to 0, and the showing has to move the highlight along
    // with it, or the marked tab and the package on show would differ.
    M::mData_Center.pop_back();  // a list filed anew, one package shorter: the row is not built again
    ASSERT_TRUE(M::ShowPackageCenterIfNeed());
    ASSERT_EQ(PackageCenterPopup::currentIndex, 0);
    popup.Show();
    const std::vector<PackageCenterTagHelper*> row = popup.tags();
    ASSERT_EQ(row.size(), 3u);
    for (std::size_t i = 0; i < row.size(); ++i) EXPECT_EQ(row[i]->Active->isActiveSelf(), i == 0) << i;
}

TEST_F(LimitedOffers, TheCentreShowsEachPackageInItsOwnEmbeddedSaleViewLoadedOnce) {
    Globals::hasSIM = true;
    M::mData = {testkit::giftPackage("centre.double", 21), testkit::giftPackage("centre.tentimes", 39),
                testkit::giftPackage("centre.gift", 13)};
    for (auto& d : M::mData) M::mData_Center.push_back(&d);
    auto& popup = open<PackageCenterPopup>("Prefabs/Popups/PackageCenterPopup");
    const auto active = [](const eng::Node* n) { return n && n->isActiveSelf(); };
    struct Case {
        int index;
        const char* view;
        PopupType firstPay;
    };
    const Case cases[] = {{0, "firstPay", PopupType::DoubleCoinPopup},
                          {1, "firstPay", PopupType::TenTimesScorePopup},
                          {2, "customizeGift", PopupType::none}};
    FirstPayPopup* firstPay = nullptr;
    // A view hidden for another tab is a popup hiding too: each one is announced.
    int closings = 0;
    // Kept in a variable because the same handler object is needed to unsubscribe. It counts into
    // a local, so it has to be removed before the test ends.
    MyEventHandler counter([&](const MyEventHandler::Args&) -> std::any {
        ++closings;
        return {};
    });
    EventDispatcher::GameWorld().AddEventListener("CLOSE_POPUP", counter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Sets the package's data first and the index after it, since Show reads both to choose
        // and fill the view.
        M::SetPackageCenterData(c.index);
        PackageCenterPopup::currentIndex = c.index;
        popup.Show();
        engine.runFrame(1.0 / 60);
        EXPECT_EQ(popup.shownView(), c.view);
        if (c.firstPay != PopupType::none) {
            ASSERT_NE(popup.firstPayPopup, nullptr);
            // Remembers the view made for the first package. The second package uses the same kind
            // of view, so it must be the same object, filled with new data and not loaded again.
            if (!firstPay) firstPay = popup.firstPayPopup;
            EXPECT_EQ(popup.firstPayPopup, firstPay) << "loaded on first need and kept";
            EXPECT_EQ(popup.FirstPopup->parent(), popup.contentAnchor);
            EXPECT_TRUE(active(popup.FirstPopup));
            EXPECT_EQ(FirstPayPopup::popupType, c.firstPay);
            ASSERT_TRUE(FirstPayPopup::data_);
            EXPECT_EQ(FirstPayPopup::data_->productId, M::mData[static_cast<std::size_t>(c.index)].productId);
            EXPECT_FALSE(active(popup.GiftPopup));
        } else {
            ASSERT_NE(popup.giftNewPopup, nullptr);
            EXPECT_TRUE(active(popup.GiftPopup));
            EXPECT_FALSE(active(popup.FirstPopup)) << "only the selected package's view shows";
            ASSERT_TRUE(CustomizeGiftNewPopup::data);
            EXPECT_EQ(CustomizeGiftNewPopup::data->productId, "centre.gift");
            EXPECT_EQ(popup.GiftPopup->xform().localPosition(), (eng::Vec3{140, -720, 0}));
        }
    }
    // Each showing hides its view before it shows it (3), and the tab changes hide the one shown (2).
    EXPECT_EQ(closings, 5) << "the views hidden before each showing and as the tabs changed";
    EventDispatcher::GameWorld().RemoveEventListener("CLOSE_POPUP", counter);
    // The centre going away hides its views.
    popup.node().activate(false);
    EXPECT_FALSE(active(popup.GiftPopup));
    EXPECT_FALSE(active(popup.FirstPopup));
}

// Each tab's icon stands where its package puts it within the icon's spot, clear of the tab's title, and
// is drawn large enough to read beside the generic pack's: the ten-times-score picture as large as it.
TEST_F(LimitedOffers, TheCentresTabIconsStandBesideTheirTitles) {
    Globals::hasSIM = true;
    M::mData = {testkit::giftPackage("centre.double", 21), testkit::giftPackage("centre.tentimes", 39),
                testkit::giftPackage("centre.gift", 13)};
    for (auto& d : M::mData) {
        d.name = "Pack";
        M::mData_Center.push_back(&d);
    }
    auto& popup = open<PackageCenterPopup>("Prefabs/Popups/PackageCenterPopup");
    popup.Show();
    ASSERT_NE(popup.TabGridTrans, nullptr);
    int tabs = 0;
    std::map<std::string, float> drawn;  // each picture's drawn width
    for (const auto& tab : popup.TabGridTrans->children()) {
        const PackageCenterTagHelper* helper = tab->get<PackageCenterTagHelper>();
        // The grid may hold children that are no tabs or are switched off; they are passed over,
        // and the count of 3 after the loop makes sure no real tab was.
        if (!helper || !tab->isActiveSelf()) continue;
        ++tabs;
        ASSERT_NE(helper->icon, nullptr);
        ASSERT_NE(helper->tagTitle, nullptr);
        SCOPED_TRACE(helper->tagTitle->text);
        // Boxes in the tab's own units.
        float x = 0;
        // The icon can sit several nodes deep, so its position is the sum of the x offsets from
        // the icon up to the tab. The tab's own position is left out, which keeps the result
        // comparable with the title's.
        for (const eng::Node* n = &helper->icon->node(); n && n != tab.get(); n = n->parent())
            x += n->xform().localPosition().x;
        // Half the drawn width, that is the sprite's width times its scale: a 100 wide picture at
        // 0.45 reaches 22.5 to each side. Its right edge may pass the title's left edge by one
        // unit at most.
        const float half =
            static_cast<float>(helper->icon->width) * helper->icon->node().xform().localScale().x / 2;
        ui::Label& title = *helper->tagTitle;
        ASSERT_FALSE(title.text.empty());
        // The title's lines are centred in its box.
        const float titleLeft = title.node().xform().localPosition().x - title.printedSize().x / 2;
        EXPECT_LE(x + half, titleLeft + 1) << "icon " << x - half << ".." << x + half;
        drawn[helper->icon->spriteName] = 2 * half;
    }
    EXPECT_EQ(tabs, 3);
    // Checked before the lookups below, because reading a missing key from a map adds it with
    // width 0, and the comparison would then work with a picture that was never drawn.
    ASSERT_EQ(drawn.count("icon_pack5"), 1u);
    ASSERT_EQ(drawn.count("tenTimesScore_big"), 1u) << "the ten-times-score package shows its own picture";
    const float generic = drawn["icon_pack5"];
    EXPECT_NEAR(drawn["tenTimesScore_big"], generic, 1);
    for (const auto& [sprite, side] : drawn) EXPECT_GE(side, generic / 2) << sprite;
}

TEST_F(LimitedOffers, ACentreIconWithNoNextItemFallsBackToTheGenericPack) {
    // With every board of the special list owned there is no next item whose picture the icon
    // could show, which is the state that leads to the generic pack.
    for (BT b : M::LasVegas_SpecialHovarboardList()) player().Boards().UnlockHoverboard(b, false);
    CustomizationDataStruct d = testkit::giftPackage("special", 16);
    CustomizeGiftNewPopup::lasVegasSpecialBoard_ = 0;
    const PackageCenterIcon icon = PackageCenterPopup::IconFor(d, false);
    EXPECT_EQ(icon.sprite, "icon_pack5");
    EXPECT_EQ(icon.atlas, "normal");
    EXPECT_EQ(PackageCenterPopup::ViewFor(21), "firstPay");
    EXPECT_EQ(PackageCenterPopup::ViewFor(39), "firstPay");
    EXPECT_EQ(PackageCenterPopup::ViewFor(62), "tryHoverboard");
    EXPECT_EQ(PackageCenterPopup::ViewFor(13), "customizeGift");
}

TEST_F(LimitedOffers, ATreasurePackShowsItsTreasuresPictureAndAnUnknownTreasureTheGenericPack) {
    // Loads the treasure table again from the content root the fixture has set, so the lookup does
    // not depend on what an earlier test left loaded.
    TreasureMgr::Instance().Reload();
    const TreasureConfig* known = TreasureMgr::Instance().GetTreasureConfig(1, 0);
    ASSERT_NE(known, nullptr) << "the shipped table has treasure 1";
    ASSERT_FALSE(known->icon.empty());
    struct Case {
        const char* what;
        int treasure;
        bool button;
        std::string atlas, sprite;
    };
    const std::vector<Case> cases{
        {"a known treasure on a tab", 1, false, "treasures", known->icon},
        {"a known treasure on the front button", 1, true, "treasures", known->icon},
        {"a treasure the table lacks", 987654, false, "normal", "icon_pack5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomizationDataStruct d = testkit::giftPackage("treasure pack", 53);
        d.TreasureID = c.treasure;
        const PackageCenterIcon icon = PackageCenterPopup::IconFor(d, c.button);
        EXPECT_EQ(icon.atlas, c.atlas);
        EXPECT_EQ(icon.sprite, c.sprite);
        if (c.atlas == "treasures") {
            EXPECT_EQ(icon.width, 200);
            // The scale is optional. A missing one is read as 0 here and fails the check, while
            // the fallback icon is allowed to come without one.
            EXPECT_FLOAT_EQ(icon.scale.value_or(0), 0.2f);
        }
    }
    // The generic pack takes only its picture: the sprite keeps the size it had.
    CustomizationDataStruct unknown = testkit::giftPackage("treasure pack", 53);
    unknown.TreasureID = 987654;
    eng::Node& n = engine.world().create("Icon");
    auto& sprite = n.add<ui::Sprite>();
    // A scale unlike the default 1, so that a fallback which resets the sprite's scale is noticed.
    n.xform().setLocalScale({0.45f, 0.45f, 1});
    ApplyPackageCenterIcon(sprite, PackageCenterPopup::IconFor(unknown, false));
    EXPECT_EQ(sprite.spriteName, "icon_pack5");
    EXPECT_FLOAT_EQ(n.xform().localScale().x, 0.45f);
}

TEST_F(LimitedOffers, ACentreIconWhoseRowGivesNoScaleKeepsTheScaleItHas) {
    // The third-payment character's row gives a size and no scale (the boards' pictures this build lacks
    // fall back to the generic pack, which keeps its scale too).
    CustomizationDataStruct d = testkit::giftPackage("pack", 53);
    // A list with one combination, the character coco and no boards. Having this list is what
    // makes the type 53 package show the character's picture and not a treasure's.
    d.CombineList_ThirdPayment =
        std::make_shared<std::vector<CharacterCombineHoverboard>>(1, CharacterCombineHoverboard{CT::coco, {}});
    eng::Node& n = engine.world().create("Icon");
    auto& sprite = n.add<ui::Sprite>();
    n.xform().setLocalScale({0.45f, 0.45f, 1});
    ApplyPackageCenterIcon(sprite, PackageCenterPopup::IconFor(d, false));
    ASSERT_EQ(sprite.spriteName, "coco");
    EXPECT_EQ(sprite.width, 36);
    EXPECT_FLOAT_EQ(n.xform().localScale().x, 0.45f);
}

TEST_F(LimitedOffers, APackageButtonGatesItsClickAndOpensThePopupOfItsType) {
    struct Case {
        const char* what;
        int type;
        bool click;  // through the button's gate, else the opener itself
        std::vector<std::string> popups;
    };
    // Type 18 appears twice on purpose. Pressed through the button it has to pass the package
    // rules and is refused, while the opener called directly skips that gate and opens the board
    // tab. Type 53 passes the gate without the rules, so it opens although no package is on sale.
    const std::vector<Case> cases{
        {"a normal package the rules refuse opens nothing", 35, true, {}},
        {"the limited offer is not in the skip set: the rules refuse it", 18, true, {}},
        {"a third-payment pack skips the rules", 53, true, {"CustomizeGiftNewPopup"}},
        {"the limited character-and-board offer opens its first tab",
         18,
         false,
         {"MoneyGiftSingapore_Board"}},
        {"any other type opens the gift popup on its package", 13, false, {"CustomizeGiftNewPopup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The gate's normal rules find no package on sale; the opener finds the offer's two.
        M::mData.clear();
        if (!c.click)
            M::mData = {testkit::giftPackage(std::string(InAppData::inAppTierLimitTimeCharacter), 18),
                        testkit::giftPackage(std::string(InAppData::inAppTierLimitTimeHoverBoard), 19)};
        testkit::ClearDetachedNavigation();
        // Cleared in each case, so that the product found afterwards must have been set by this
        // opening and not by the case before.
        CustomizeGiftNewPopup::data.reset();
        const CustomizationDataStruct d = testkit::giftPackage("button." + std::to_string(c.type), c.type);
        if (c.click) {
            eng::Node& n = engine.world().create("button");
            auto& b = n.add<PackageGiftButtonHelper>();
            b.SetData(d);
            b.OnBtnClick();
        } else {
            PackageGiftButtonHelper::OpenPopup(d);
        }
        EXPECT_EQ(queued(), c.popups);
        if (c.popups == std::vector<std::string>{"CustomizeGiftNewPopup"}) {
            ASSERT_TRUE(CustomizeGiftNewPopup::data);
            EXPECT_EQ(CustomizeGiftNewPopup::data->productId, d.productId);
        }
    }
    // The first-recharge button clears its red point even when its package may not be offered.
    M::showFirstRechargeRedPoint = true;
    eng::Node& n = engine.world().create("first");
    auto& b = n.add<PackageGiftButtonHelper>();
    // The last argument makes a package that may not be offered. The press opens nothing for the
    // player to see, but the red point must go all the same, or it would stay on a button that
    // cannot clear it.
    b.SetData(testkit::giftPackage("first", 45, false));
    b.OnBtnClick();
    EXPECT_FALSE(M::showFirstRechargeRedPoint);
}

TEST_F(LimitedOffers, TheSharedSlotKeepsTheFirstPackItFinds) {
    M::mData = {testkit::giftPackage("pack.63", 63), testkit::giftPackage("pack.64", 64)};
    for (auto& d : M::mData) d.showIcon = 1;
    eng::Node& n = engine.world().create("slot");
    auto& slot = n.add<SanyaPackageButtonHelper>();
    slot.Refresh();
    const int first = SanyaPackageButtonHelper::m_curPackageType;
    EXPECT_EQ(first, 63) << "both count: the character pack";
    // Takes away the package the slot has chosen and leaves type 64, which could also fill it. The
    // second refresh must still hold 63, so the choice is not made again while the application
    // runs.
    M::mData.erase(M::mData.begin());
    slot.Refresh();
    EXPECT_EQ(SanyaPackageButtonHelper::m_curPackageType, 63) << "fixed for the app run";
}

// ---- the badges
// ---------------------------------------------------------------------------------------------

TEST_F(LimitedOffers, ABoardBadgeWithAMissingSpriteTintsItsStickerButLeavesItsSpritesAlone) {
    eng::Node& n = engine.world().create("badge");
    eng::Node& s = engine.world().create("sticker");
    eng::Node& note = engine.world().create("note");
    auto& badge = n.add<GiftBreadRovurirediz>();
    // The sticker and the notification are the only parts connected, which leaves the badge with a
    // sprite missing when it is set up.
    badge.sticker = &s.add<ui::Sprite>();
    badge.notification = &note;
    // Hidden beforehand, so a set-up that showed its sprites in spite of the missing one would be
    // noticed. The notification does not depend on the sprites: it is expected to be visible
    // exactly when the badge is off.
    s.activate(false);
    badge.SetupBreadCrumb();
    EXPECT_FALSE(s.isActiveSelf()) << "a badge with a missing sprite shows and hides none";
    EXPECT_EQ(note.isActiveSelf(), !badge.on());
}
