// The gift package popup and its twins on their shipped layouts and the real purchase road (the
// simulated phone and the ledger): layouts by package shape, labels and buttons, the countdown, the
// purchases that answer only their own order, keys, free claims through the backup, the register
// branch, the picture from the loopback HTTP stand-in, and the lucky gift.
#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "../../ui/framework/ShippedStrings.h"
#include "online/platform/PlatformFixture.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/codec/Png.h"
#include "engine/core/Resources.h"
#include "engine/core/Xform.h"
#include "engine/math/Bounds.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/analytics/TapReasonEvent.h"
#include "framework/text/ProfileClock.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "online/social/SocialManager.h"
#include "online/transport/AsyncImageDownload.h"
#include "shop/giftpacks/rules/GiftManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/QuickPayManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/GiftPopupSingapore.h"
#include "shop/offers/PackageCenterPopup.h"
#include "shop/offers/SpecialGiftPopup.h"
#include "testkit/EventReports.h"
#include "testkit/FrameWait.h"
#include "testkit/GiftPackages.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/VideoAds.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/framework/widgets/UIExtensions.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "velmor_source_dir.h"

namespace {

using M = CustomizationDataManager;
using RT = CustomizationRewardType;
using State = PurchaseOrder::State;
// The product id that package(), pay() and fail() fall back on. A test that needs a second product
// at the same time passes its own id, so that a store answer for this one can't settle the other.
const std::string kPack = "com.tovrik.velmorglidders.gift";

// Holds the game at a known start for each test: the shipped content, a menu scene, a simulated
// phone whose purchase calls stay unanswered, and the static popup and package data emptied.
// Popups are opened through the real screen controller, and the store's answers are sent by hand
// with pay() and fail(), so a test decides when an order ends and can look at the state in
// between.
class GiftPopup : public PlatformFixture {
  protected:
    // The order matters. The base fixture brings up the engine and the phone, the content root
    // must be set before MakeMenuScene and the popups load anything, and the purchase calls get
    // their answers before InAppManager::Init(), so that no purchase code meets a phone that has
    // none prepared.
    void SetUp() override {
        PlatformFixture::SetUp();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        // Cleared here as well as in TearDown(), because the packages and popup data are static
        // and other fixtures in the same process may have filled them.
        reset();
        sdk = &phone();
        // Both purchase calls return null and send no callback. An order therefore stays pending
        // after a click until the test calls pay() or fail(). A test that wants the answer inside
        // the call replaces these with throws() or on().
        sdk->returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        uiframework::registerTypes();
        playloop::registerTypes();
        testkit::MakeMenuScene(engine);
        InAppManager::Init();
        // The popup openers do nothing without a SIM card. reset() leaves this flag alone, so it
        // is put to true here for each test, also after one that switched it off.
        Globals::hasSIM = true;
    }
    // The write hook goes first: the hooks in this suite hold references to locals of the test
    // body, and one left behind would run on dead variables at the next profile or ledger write.
    void TearDown() override {
        Tovrik::Common::FileUtil::SetWriteHook(nullptr);
        reset();
        PlatformFixture::TearDown();
    }
    // Plays the end of the process and a new start. The profile, the purchase manager and the
    // package lists in memory are dropped and set up again, so what a test finds afterwards came
    // from the disk. The profile is loaded before InAppManager::Init(), since orders left open by
    // the earlier run are paid into it. The popups' static data is not cleared here; a test that
    // must do without it resets it by hand.
    void restart() {
        Tovrik::Common::FileUtil::SetWriteHook(nullptr);
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        M::ResetForTests();
        PlayerInfo::Instance().Init();
        InAppManager::Init();
    }
    // Empties the static state that the popups, the gift rules and the purchase manager share. It
    // does not touch the profile, Globals::hasSIM, Globals::BaseUrlOverride, the analytics hooks
    // or the package centre, so a test that changes one of the last three puts it back itself.
    static void reset() {
        InAppManager::ResetForTests();
        M::ResetForTests();
        GiftManager::ResetForTests();
        CustomizeGiftNewPopup::ResetForTests();
        SpecialGiftPopup::data.reset();
        GiftPopupSingapore::ResetForTests();
        OnlineSettings::SetForTests({});
        QuickPayManager::instance().isQuickCustomer = false;
        // Starting from zero lets a test see that the purchase wrote the pay type: after a click
        // on the buy button the value must equal the number in the package's payType.
        Globals::ThirddPayType = 0;
    }
    // A package of the list, on sale.
    static CustomizationDataStruct package(int type = 13, const std::string& product = kPack) {
        // Starts from the test kit's package of this type, which the tests then edit. The reward
        // counts and names are left to the test, and the layout follows from them.
        CustomizationDataStruct d = testkit::giftPackage(product, type);
        d.name = "Pack";
        d.subTitle = "All of it";
        d.price = 6.0f;
        // A single pay type that is neither read from OnlineSettings nor changed by a click, so
        // the buying test can expect this same 79 in Globals::ThirddPayType.
        d.payType = {79};
        return d;
    }
    // Queues the popup by name, as the game does, and runs two frames: the object exists after the
    // first, and its content is filled in on the second. The reference points into the screen
    // cache, so it can still be used after the popup has closed. Static data such as P::data must
    // be set before this call, because the popup reads it while it opens.
    template <typename P>
    P& open(std::string_view name) {
        UIScreenController::QueuePopup(std::string(name));
        engine.runFrame(1.0 / 60);
        engine.runFrame(1.0 / 60);
        auto* popup = dynamic_cast<P*>(UIScreenController::GetScreenFromCache(std::string(name)));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Puts the package both into the list and into the popup's own slot, replacing the whole list.
    // A test that needs more packages in the list adds them after this call. On return the content
    // has been built once already, so a test that sets withoutModels or edits the data calls
    // BuildContent() again.
    CustomizeGiftNewPopup& openMain(const CustomizationDataStruct& d) {
        M::mData = {d};
        CustomizeGiftNewPopup::data = d;
        return open<CustomizeGiftNewPopup>(CustomizeGiftNewPopup::NAME);
    }
    // True for a popup anywhere in the queue, not just the one in front. The package centre test
    // depends on that to see a popup waiting behind another.
    bool showing(std::string_view name) const {
        const auto q = UIScreenController::popupQueueNames();
        return std::find(q.begin(), q.end(), std::string(name)) != q.end();
    }
    // Looks at the node's own switch and not at its parents. A null node counts as hidden, so
    // before an EXPECT_FALSE that has to mean "there but off" the tests assert the pointer first.
    static bool shown(const eng::Node* n) { return n && n->isActiveSelf(); }
    // A null label gives "(none)", which differs from an empty text. Comparing with "" therefore
    // still fails when the label itself is absent.
    static std::string text(const ui::Label* l) { return l ? l->text : "(none)"; }
    // Gives the place relative to the parent. A null node gives -1, -1, -1, which none of the
    // expected places in this suite uses, so the comparison fails and the test run goes on.
    static eng::Vec3 at(const eng::Node* n) { return n ? n->xform().localPosition() : eng::Vec3{-1, -1, -1}; }
    // Sends the phone's success callback. It carries just the product id, as no order id travels
    // with it; matching it to the waiting order is the purchase manager's work, and that is what
    // the tests with repeated and late answers put to the proof.
    void pay(const std::string& product = kPack) { send("onPurchaseProductSuccess", product); }
    void fail(const std::string& product = kPack) { send("onPurchaseProductFail", product); }
    // Runs fixed steps of 1/60 s, so delays can be counted: 12 frames are 0.2 s, enough for a
    // delay of 0.08 s, which needs 5. No real time is waited for, which is why the tests with HTTP
    // answers use their own loops.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60);
    }
    // Borrowed from the base fixture in SetUp(), not owned. Tests use it to change how a phone
    // call answers and to count the calls made.
    native::Simulator* sdk = nullptr;
};

// ---- layouts --------------------------------------------------------------------------------------------

TEST_F(GiftPopup, EachPackageShapeGetsItsLayoutSizesPlacesAndLabels) {
    // One expected reward container. The number is the one popup.slot() takes, x and y are local
    // to the parent, and a slot listed without an amount has its text left unchecked, as for the
    // featured container 5.
    struct Slot {
        int container;
        float x, y;
        std::string amount;
    };
    // A package shape and all that must follow from it. make() edits a fresh package() of type 13,
    // so whatever a case does not set stays as the helper left it. Containers that are in neither
    // slots nor hidden are not looked at.
    struct Case {
        const char* what;
        std::function<void(CustomizationDataStruct&)> make;
        std::string layout;
        int width, height;  // the frame once the delayed steps ran
        std::vector<Slot> slots;
        std::vector<int> hidden;
    };
    const Case cases[] = {
        {"coins then keys, nothing featured",
         [](auto& d) {
             // The order list decides the places, not the order of the fields: the first entry,
             // the coins, goes to container 2 on the left, and the second to container 4 on the
             // right.
             d.iGoldNum = 500, d.iKeyNum = 4;
             d.currencyOrder = {RT::Coins, RT::Keys};
         },
         "SetupPackWithTwoProducts",
         309,
         366,
         {{2, -61.5f, 100, "x500"}, {4, 57.5f, 100, "x4"}},
         {1, 3, 5}},
        {"keys, boards and boosters count two; the third entry is not shown",
         [](auto& d) {
             // Three amounts are set, yet the layout for two is expected, because boards and
             // boosters count as one kind. Entry one gives "x2" and entry two "x3"; the 7 boosters
             // appear nowhere.
             d.iKeyNum = 2, d.iHoverboardNum = 3, d.iPlus5ItemNum = 7;
             d.currencyOrder = {RT::Keys, RT::Rovurirediz, RT::ScoreBooster};
         },
         "SetupPackWithTwoProducts",
         309,
         366,
         {{2, -61.5f, 100, "x2"}, {4, 57.5f, 100, "x3"}},
         {1, 3, 5}},
        {"keys listed twice show once with the summed amount, then the coins",
         [](auto& d) {
             // The second keys entry takes up no place: container 2 shows keys with "x9", and
             // container 4 goes on to the third entry, the coins, with "x100".
             d.iKeyNum = 9, d.iGoldNum = 100;
             d.currencyOrder = {RT::Keys, RT::Keys, RT::Coins};
         },
         "SetupPackWithTwoProducts",
         309,
         366,
         {{2, -61.5f, 100, "x9"}, {4, 57.5f, 100, "x100"}},
         {1, 3, 5}},
        {"keys, coins and a character",
         [](auto& d) {
             // With a character the two items are stacked at x 89, the first entry above at 167
             // and the second below at 55, while the character takes the large container 5 on the
             // left. The frame grows from 366 to 400.
             d.iKeyNum = 1, d.iGoldNum = 20;
             d.characterName = "tony";
             d.currencyOrder = {RT::Keys, RT::Coins};
         },
         "SetupPackAndCharacterWithTwoProducts",
         309,
         400,
         {{2, 89, 167, "x1"}, {4, 89, 55, "x20"}, {5, -50, 111, ""}},
         {1, 3}},
        {"three items",
         [](auto& d) {
             // Here the containers are filled in the order 4, 2, 3: coins to the upper right, keys
             // to the large place on the left, head starts to the lower right. The three different
             // amounts 2, 1 and 3 make a swap visible.
             d.iKeyNum = 1, d.iGoldNum = 2, d.iHeadStartNum = 3;
             d.currencyOrder = {RT::Coins, RT::Keys, RT::Headstarts};
         },
         "SetupPackWithThreeProducts",
         310,
         400,
         {{4, 89, 167, "x2"}, {2, -50, 111, "x1"}, {3, 89, 55, "x3"}},
         {1, 5}},
        {"four items and a character; a limited package's board count falls back to boosters",
         [](auto& d) {
             // No board count is set, so the board entry in container 3 must take its "x2" from
             // the boosters. Container 4 also reads "x2", but from the coins. The four containers
             // follow the order list: head starts 3, keys 1, boards, coins.
             d.packageType = 45;
             d.iKeyNum = 1, d.iGoldNum = 2, d.iHeadStartNum = 3, d.iPlus5ItemNum = 2;
             d.characterName = "tony";
             d.currencyOrder = {RT::Headstarts, RT::Keys, RT::Rovurirediz, RT::Coins};
         },
         "SetupPackAndCharacter",
         309,
         366,
         {{1, 18, 137, "x3"}, {2, 98, 137, "x1"}, {3, 18, 45, "x2"}, {4, 98, 45, "x2"}, {5, -83, 91, ""}},
         {}},
        {"five kinds: no layout",
         [](auto& d) { d.iKeyNum = d.iGoldNum = d.iHeadStartNum = d.iHoverboardNum = d.iGoldKeyNum = 1; },
         "none",
         309,
         539,
         {},
         {1, 2, 3, 4, 5}},
        {"a single kind: no layout", [](auto& d) { d.iKeyNum = 3; }, "none", 309, 539, {}, {1, 2, 3, 4, 5}},
        {"a board alone",
         [](auto& d) { d.boardName = "hotrod"; },
         "SetupCharacter",
         309,
         430,
         {{5, 0, 125, ""}},
         {1, 2, 3, 4}},
        {"names the device does not know are skipped",
         [](auto& d) {
             // The names still count as something featured: the frame is 430 high and the
             // container stands at y 125, as for a known board, and not 363 and 88 as for a
             // package without names.
             d.characterName = "nobody";
             d.boardName = "nothing";
         },
         "SetupCharacter",
         309,
         430,
         {{5, 0, 125, ""}},
         {1, 2, 3, 4}},
        {"nothing: the featured container alone",
         [](auto&) {},
         "SetupCharacter",
         309,
         363,
         {{5, 0, 88, ""}},
         {1, 2, 3, 4}},
        {"a picture comes first",
         [](auto& d) { d.popImg = "http://127.0.0.1:1/p.png", d.packageType = 15; },
         "SetupURL",
         309,
         366,
         {},
         {1, 2, 3, 4, 5}},
        {"all characters and boards",
         [](auto& d) { d.packageType = 15; },
         "SetupAllCharacterAndBoard",
         309,
         366,
         {},
         {1, 2, 3, 4, 5}},
        {"the ultimate package",
         [](auto& d) { d.packageType = 41; },
         "RefreshUltimateView",
         309,
         539,
         {},
         {1, 2, 3, 4, 5}},
    };
    // The cases share one cached popup, so a container left on by one case would show up in the
    // hidden list of a later one. Their order mixes layouts with many and with few containers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomizationDataStruct d = package();
        c.make(d);
        CustomizeGiftNewPopup& popup = openMain(d);
        // Set after openMain(), which has built the content once with models. The flag takes
        // effect in the second build, the one measured here, and keeps the places and sizes free
        // of model loading.
        popup.withoutModels = true;
        popup.BuildContent();
        // Frame size and stars are set by delayed steps, so reading frameHeight() straight after
        // BuildContent() could still give the size of the case before. 12 frames are 0.2 s.
        frames(12);  // the delayed resize and stars
        EXPECT_EQ(popup.layoutName(), c.layout);
        EXPECT_EQ(popup.frameWidth(), c.width);
        EXPECT_EQ(popup.frameHeight(), c.height);
        for (const Slot& s : c.slots) {
            const GiftPackagePopup::Slot slot = popup.slot(s.container);
            EXPECT_TRUE(shown(slot.anchor)) << "container " << s.container;
            EXPECT_FLOAT_EQ(at(slot.anchor).x, s.x) << "container " << s.container;
            EXPECT_FLOAT_EQ(at(slot.anchor).y, s.y) << "container " << s.container;
            if (!s.amount.empty()) {
                EXPECT_EQ(text(slot.amount), s.amount) << "container " << s.container;
            }
        }
        for (int n : c.hidden) EXPECT_FALSE(shown(popup.slot(n).anchor)) << "container " << n;
        // Closed by hand, with two frames for the closing to finish, so that the next openMain()
        // starts a new showing of the same cached popup.
        UIScreenController::ClosePopup(&popup.node());
        frames(2);
    }
}

// No current character-and-board pair is a normal state of the limited offer: the line is information.
TEST_F(GiftPopup, ALimitedPackageWithoutACurrentPairLogsNoWarning) {
    // Type 14 with four kinds and a character leads into the four-item layout with a featured
    // container, the one that looks for the current character and board.
    CustomizationDataStruct d = package(14);
    d.iKeyNum = d.iGoldNum = d.iHeadStartNum = d.iHoverboardNum = 1;
    d.characterName = "tony";
    CustomizeGiftNewPopup& popup = openMain(d);
    popup.withoutModels = true;
    // Has to come after openMain(), which fills the list. The popup goes on with its own data and
    // just the lookup of the pair comes back with nothing.
    M::mData.clear();  // the list holds no limited package any more: no current pair
    // Started after the popup opened, so the count of warnings covers this one BuildContent() and
    // not the loading of the screen.
    testkit::LogCapture log;
    popup.BuildContent();
    // An assert, since without this layout the line about the limited character would not be
    // reached and the absence of warnings would prove nothing.
    ASSERT_EQ(popup.layoutName(), "SetupPackAndCharacter");
    EXPECT_TRUE(log.has(eng::LogLevel::Info,
                        "Can not instantiate limited character from Online Settings, not AnyCCH"));
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
}

// Checks how a reward's background, glow and rays take their sizes, and that the labels of the
// three-item layout ignore the popup's own big font size.
TEST_F(GiftPopup, ContainersSizeRaysAcrossAndTheThreeItemLabelsKeepTheirFixedSize) {
    CustomizationDataStruct d = package();
    d.iKeyNum = 1, d.iGoldNum = 2, d.iHeadStartNum = 3;
    d.currencyOrder = {RT::Coins, RT::Keys, RT::Headstarts};
    CustomizeGiftNewPopup& popup = openMain(d);
    popup.withoutModels = true;
    // Any value other than 25 will do: if the three-item layout took its font from this field, the
    // labels below would read 40.
    popup.fontSizeBig = 40;
    // Sizes are cut to whole numbers, not rounded: 235.9 gives a background width of 235. The rays
    // are half as large and turned a quarter, so width and height change places: 182 / 2 = 91
    // becomes the width, and 235.9 / 2 = 117.95 is cut to a height of 117.
    popup.ResizeReward(popup.container5Bg, popup.container5Glow, popup.container5Rays, 235.9f, 182.0f);
    EXPECT_EQ(popup.container5Bg->width, 235);
    EXPECT_EQ(popup.container5Glow->height, 182);
    for (const auto& ray : popup.container5Rays->children()) {
        EXPECT_EQ(ray->get<ui::Sprite>()->width, 91) << "a ray's width comes from the height";
        EXPECT_EQ(ray->get<ui::Sprite>()->height, 117);
    }
    popup.BuildContent();
    for (ui::Label* l : {popup.container2Amount, popup.container3Amount, popup.container4Amount})
        EXPECT_EQ(l->fontSize, 25);
    // Checked before any frame runs: the layout itself must leave the stars off, and the delayed
    // step alone turns them on.
    EXPECT_FALSE(shown(popup.stars4));
    frames(12);
    EXPECT_TRUE(shown(popup.stars4)) << "the stars come 0.08 s after the layout";
}

// ---- the showing ----------------------------------------------------------------------------------------

TEST_F(GiftPopup, ShowsTheHandedPackageAFrameLaterAndClosesWithoutOne) {
    CustomizationDataStruct d = package();
    d.name = "Big pack";
    M::mData = {d};
    CustomizeGiftNewPopup::data = d;
    // Queued by hand and not through open(), because the test needs to stop between the two
    // frames: the popup is in the cache after the first, and the title is there after the second.
    UIScreenController::QueuePopup("CustomizeGiftNewPopup");
    engine.runFrame(1.0 / 60);
    auto* popup =
        dynamic_cast<CustomizeGiftNewPopup*>(UIScreenController::GetScreenFromCache("CustomizeGiftNewPopup"));
    ASSERT_NE(popup, nullptr);
    frames(1);
    EXPECT_EQ(text(popup->title), "Big pack");
    EXPECT_TRUE(shown(popup->_closeButton ? &popup->_closeButton->node() : nullptr));

    UIScreenController::ClosePopup(&popup->node());
    frames(2);
    // The popup object stays in the cache with its old title and layout. Emptying the static data
    // makes the second showing start without a package, and it must close on that and not show the
    // old content again.
    CustomizeGiftNewPopup::data.reset();
    UIScreenController::QueuePopup("CustomizeGiftNewPopup");
    frames(2);
    EXPECT_FALSE(showing(CustomizeGiftNewPopup::NAME)) << "no package: the popup closes itself";
}

TEST_F(GiftPopup, ExposureIsLoggedOncePerShowing) {
    // Counts the phone calls whose first argument is the text "exposure". The check of the
    // argument's type is needed because the call list holds variants and a first argument may be
    // something other than a string.
    const auto exposures = [this] {
        int n = 0;
        for (const native::Call& c : sdk->callsOf("onEvent_SimpleStr"))
            if (!c.args.empty())
                if (const auto* s = std::get_if<std::string>(&c.args.front()); s && *s == "exposure") ++n;
        return n;
    };
    // Taken before opening, so the comparison is a difference and calls recorded earlier don't
    // count.
    const int before = exposures();
    CustomizeGiftNewPopup& popup = openMain(package());
    popup.BuildContent();  // the content built again asks for the product id again
    EXPECT_EQ(exposures(), before + 1);
}

TEST_F(GiftPopup, OpenersGateOnTheirListsAndTheSimCard) {
    CustomizationDataStruct front = package(13);
    front.popType = 1;
    CustomizationDataStruct pvp = package(13, "com.tovrik.velmorglidders.pvp");
    pvp.popType = 4;
    // The list holds just a package for the front screen, popType 1. With a SIM card the first
    // opener would have something to show, and the PVP opener, which looks for popType 4, finds
    // none.
    M::mData = {front};
    // Without a SIM card the opener must stop before it hands the package over: both the popup's
    // data and the queue have to stay empty.
    Globals::hasSIM = false;
    CustomizeGiftNewPopup::ShowCustomizeNewPopUpIfNeededInFrontScreen_Normal();
    EXPECT_FALSE(CustomizeGiftNewPopup::data);
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty()) << "no SIM card, no popup";
    Globals::hasSIM = true;
    CustomizeGiftNewPopup::ShowCustomizeNewPopUpIfNeeded_Normal_By_Position(
        CUSTOMIZATION_POP_TYPE::PvpScreen);
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty()) << "no package pops on the PVP screen";
    // One that does goes through the package router: a ten-times-score package opens its own sales
    // popup, not this one.
    CustomizationDataStruct card = package(39, "com.tovrik.velmorglidders.tentimes");
    card.popType = 4;
    // Both packages are in the list, so the opener must choose by position: popType 4 matches the
    // card and not the front package before it. Its type 39 then leads to FirstPayPopup, and
    // CustomizeGiftNewPopup::data stays empty.
    M::mData = {front, card};
    CustomizeGiftNewPopup::ShowCustomizeNewPopUpIfNeeded_Normal_By_Position(
        CUSTOMIZATION_POP_TYPE::PvpScreen);
    EXPECT_FALSE(CustomizeGiftNewPopup::data);
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"FirstPayPopup"});
}

// The special gift action looks for a package whose popDay equals the login day count. With
// packages for days 1 and 2, a count of 3 must do nothing at all, and a count of 2 must hand over
// the second package and queue the popup.
TEST_F(GiftPopup, TheRuleEnginesSpecialGiftActionHandsItsPopupThePackageOfTheLoginDay) {
    for (int day : {1, 2}) {
        // The day is part of the product id, so the check at the end can tell which of the two
        // packages was handed over.
        CustomizationDataStruct d = package(35, kPack + ".day" + std::to_string(day));
        d.popDay = day;
        M::_specialData.push_back(d);
    }
    // The login day is written straight into the profile; no logins are played.
    auto& loginDays = PlayerInfo::Instance().Container<PlayerInfo::Key::LoginDayCount>();
    loginDays.Value(3);
    GiftManager::Show_SpecialGift();
    EXPECT_FALSE(SpecialGiftPopup::data);
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty()) << "no package for the third day";

    loginDays.Value(2);
    GiftManager::Show_SpecialGift();
    ASSERT_TRUE(SpecialGiftPopup::data);
    EXPECT_EQ(SpecialGiftPopup::data->productId, kPack + ".day2");
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"SpecialGiftPopup"});
}

// The badge shows the discount times ten. 0.8f is slightly above 0.8, and the product worked out
// in double precision keeps that tail, about 8.00000012; in single precision it rounds to 8 and
// prints as "8".
TEST_F(GiftPopup, DiscountBadgeWorksInSinglePrecision) {
    const std::pair<float, const char*> cases[] = {
        {0.75f, "7.5"}, {0.8f, "8"}, {0.05f, "0.5"}, {0.99f, "9.9"}, {0.6f, "6"}};
    for (const auto& [v, want] : cases) EXPECT_EQ(CustomizeGiftNewPopup::GetDiscountText2(v), want) << v;
    CustomizationDataStruct d = package();
    // Very small and nearly full values count as no discount: 0.001 and 0.99 are off, 0.75 is on.
    // GetDiscountText2() would still print "9.9" for 0.99, so the badge has to be governed by
    // IsDiscount() and not by the text.
    for (const auto& [v, on] :
         std::vector<std::pair<float, bool>>{{0.99f, false}, {0.001f, false}, {0.75f, true}}) {
        d.discount = v;
        // IsDiscount() reads the static package, so no popup has to be opened for this.
        CustomizeGiftNewPopup::data = d;
        EXPECT_EQ(CustomizeGiftNewPopup::IsDiscount(), on) << v;
    }
}

// Checks the two limits at a price of 60, which differ at the edge. The quick title needs a quick
// customer and a price below 60: 59.9 has it, 60.0 has not. The register hint needs an ordinary
// customer and includes 60: 60.0 shows it, 60.5 does not.
TEST_F(GiftPopup, ButtonSetsFollowThePayTypesAndTheQuickPayThreshold) {
    const OnlineSettings& s = OnlineSettings::instance();
    struct Case {
        bool quick;
        float price;
        std::string alipayTitle;
        bool registerHint;
        bool registerBox;  // the hint's box as the player left it (on here), for anybody but a quick customer
    };
    const Case cases[] = {{true, 59.9f, "ALIPAY_QUICK_BTN_TITLE", false, false},
                          {true, 60.0f, "ALIPAY_BTN_TITLE", false, false},
                          {false, 60.0f, "ALIPAY_BTN_TITLE", true, true},
                          {false, 60.5f, "ALIPAY_BTN_TITLE", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        QuickPayManager::instance().isQuickCustomer = c.quick;
        CustomizationDataStruct d = package();
        d.price = c.price;
        d.payType = {s.ALIPAY, s.WEIXINPAY};
        CustomizeGiftNewPopup& popup = openMain(d);
        popup.withoutModels = true;
        // The register box is drawn from this profile flag, so it is set before BuildContent().
        // The node is then switched off by hand below: if it is on after the build, the build did
        // it. For a quick customer it has to stay as it was, off.
        PlayerInfo::Instance().DailyRecords().showRegisterScreen(true);
        ASSERT_NE(popup.checkboxToggle, nullptr);
        popup.checkboxToggle->activate(false);
        popup.BuildContent();
        EXPECT_EQ(shown(popup.checkboxToggle), c.registerBox);
        EXPECT_TRUE(shown(popup.wechatAndAliBtns));
        EXPECT_FALSE(shown(popup.connectButton));
        EXPECT_EQ(text(popup.alipayButtonLabel), Strings::Get(c.alipayTitle));
        EXPECT_EQ(shown(popup.quickPayment), c.registerHint);
        // The next case reuses the cached popup, and its openMain() needs the showing to have
        // ended.
        UIScreenController::ClosePopup(&popup.node());
        frames(2);
    }
    // Without Alipay the single button; a key package shows its rounded key price.
    CustomizationDataStruct keys = package();
    // One pay type without Alipay brings the single connect button in place of the pair.
    keys.payType = {s.WEIXINPAY};
    keys.purchaseByKey = true;
    // A key price is shown as a whole number: 9.5 is rounded to "10", where cutting it off would
    // give "9".
    keys.price = 9.5f;
    CustomizeGiftNewPopup& popup = openMain(keys);
    popup.withoutModels = true;
    popup.BuildContent();
    EXPECT_TRUE(shown(popup.connectButton));
    EXPECT_TRUE(shown(popup.m_keyPriceObj));
    EXPECT_EQ(text(popup.m_keyPirceLabel), "10");
}

// The Alipay button moves to the middle when the package offers no WeChat payment, and must be
// back beside the WeChat button for the next package that does. As both popups keep their nodes
// between showings, the cases run in sequence on the same object and each must undo what the one
// before moved.
TEST_F(GiftPopup, TheAlipayButtonSitsInTheMiddleOnlyForAPackageWithoutWeChat) {
    const OnlineSettings& s = OnlineSettings::instance();
    struct Case {
        int type;
        std::vector<int> payType;
        bool beside;  // the Alipay button where the layout put it, beside the WeChat button
        bool quickButton;
    };
    // The first case has to stay first: it leaves both buttons where the layout put them, and the
    // test takes its reference places from it.
    const Case cases[] = {{13, {s.ALIPAY, s.WEIXINPAY}, true, false},
                          {13, {s.ALIPAY}, false, false},
                          {12, {s.ALIPAY, s.WEIXINPAY}, false, false},  // the one-yuan package's own pair
                          {13, {s.ALIPAY, s.WEIXINPAY, s.ALIPAY_QUICK}, true, true}};
    for (const bool special : {false, true}) {
        // Declared inside the outer loop, so the main popup and the special popup each record
        // their own reference places.
        std::optional<eng::Vec3> weixin, alipayAnchor;
        for (const Case& c : cases) {
            // The case of the one-yuan package is run on the special popup alone.
            if (c.type == 12 && !special) continue;
            SCOPED_TRACE(testing::Message() << (special ? "special " : "main ") << c.type << " with "
                                            << c.payType.size() << " pay types");
            CustomizationDataStruct d = package(c.type);
            d.payType = c.payType;
            // Above the limit of 60, so neither the quick title nor the register hint plays a part
            // in these cases.
            d.price = 70;
            GiftPackagePopup* popup = nullptr;
            eng::Node *anchorNode = nullptr, *weixinNode = nullptr, *alipayNode = nullptr,
                      *quickNode = nullptr;
            // The special popup is looked at as it opens, while the main one is built a second
            // time without models. The node pointers are then gathered into common variables so
            // that the checks below serve both.
            if (special) {
                SpecialGiftPopup::data = d;
                SpecialGiftPopup& p = open<SpecialGiftPopup>(SpecialGiftPopup::NAME);
                popup = &p;
                anchorNode = p.alipayButtonAnchor, weixinNode = p.weixinButton, alipayNode = p.alipayButton;
                quickNode = p.aliQuickPayButton;
            } else {
                CustomizeGiftNewPopup& p = openMain(d);
                p.withoutModels = true;
                p.BuildContent();
                popup = &p;
                anchorNode = p.alipayButtonAnchor, weixinNode = p.weixinButton, alipayNode = p.alipayButton;
                quickNode = p.aliQuickPayButton;
            }
            ASSERT_TRUE(anchorNode && weixinNode && alipayNode && quickNode);
            // Filled in the first case of each popup and then kept. Reading them again in a later
            // case would compare a moved button with itself.
            if (!weixin) weixin = at(weixinNode), alipayAnchor = at(anchorNode);
            // With the quick pay type offered, the quick button takes the place of the plain one,
            // so exactly one of the two may show.
            EXPECT_EQ(shown(quickNode), c.quickButton);
            EXPECT_EQ(shown(alipayNode), !c.quickButton);
            if (c.type != 12) {
                EXPECT_EQ(at(anchorNode).x, c.beside ? alipayAnchor->x : 0.0f);
                EXPECT_EQ(at(weixinNode).x, weixin->x) << "a one-yuan package before leaves no trace";
            } else {
                // Side by side, one on each side of the middle.
                const float ali = at(anchorNode).x + at(alipayNode).x, wechat = at(weixinNode).x;
                EXPECT_LT(ali, 0.0f);
                EXPECT_GT(wechat, 0.0f);
            }
            UIScreenController::ClosePopup(&popup->node());
            frames(2);
        }
    }
}

// Makes sure that the template path of each reward kind ends in the expected name and can be
// loaded from the shipped content. Gold keys have no template of their own here and share the one
// of the coins.
TEST_F(GiftPopup, TheSpareTemplatesOfEachRewardKindLoad) {
    CustomizeGiftNewPopup& popup = openMain(package());
    const std::pair<RT, std::string_view> kinds[] = {{RT::Keys, "Key"},
                                                     {RT::Rovurirediz, "PowerupHoverboard"},
                                                     {RT::Headstarts, "PowerupHeadstart2000"},
                                                     {RT::ScoreBooster, "PowerupScoreBooster"},
                                                     {RT::Coins, "Coins"},
                                                     {RT::GoldKeys, "Coins"}};
    for (const auto& [kind, name] : kinds) {
        const std::string& path = popup.GetPrefag(kind);
        SCOPED_TRACE(path);
        EXPECT_TRUE(path.ends_with(name));
        EXPECT_TRUE(eng::Resources::loadTemplate(path));
    }
}

// The text on the buy button depends on the package type first and on clickTitle second. Type 2
// takes the checkout title although its clickTitle is 3; for type 13 the numbers 2, 3 and 4 have
// their own texts, and 9, which has none, falls back to the plain price text. The "6" in the texts
// is the price 6.0f printed without decimals.
TEST_F(GiftPopup, LabelFormsByClickTitle) {
    struct Case {
        int type, clickTitle;
        std::string cost;
        std::string label;
        bool twoPrice;
    };
    const Case cases[] = {
        {2, 3, "0", Strings::Get("EVENTS_POPUP_CHECKOUT_BUTTON_TITLE"), false},
        {13, 2, "0", Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_2"), false},
        {13, 3, "0", Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_3", {"6"}), false},
        {13, 4, "0", Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_4", {"6"}), false},
        {13, 4, "18", "", true},
        {13, 9, "0", Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clickTitle);
        CustomizationDataStruct d = package(c.type);
        d.clickTitle = c.clickTitle;
        // The cost price is a text, and "0" means there is no old price. With clickTitle 4 that
        // decides between the one-line label and the object with two prices, which needs "18" to
        // appear.
        d.costPrice = c.cost;
        CustomizeGiftNewPopup& popup = openMain(d);
        popup.withoutModels = true;
        popup.BuildContent();
        EXPECT_EQ(shown(popup.priceTwoObj), c.twoPrice);
        // With two prices the old price has its own label, and the text of the single button is
        // not looked at.
        if (c.twoPrice)
            EXPECT_EQ(text(popup.originalPriceLabel2),
                      "[s]" + Strings::Get("UI_COINBOX_ORIGIN_PRICE", {"18"}) + "[s]");
        else
            EXPECT_EQ(text(popup.connectButtonLabel), c.label);
        UIScreenController::ClosePopup(&popup.node());
        frames(2);
    }
}

// The countdown appears for an end up to thirty days away and moves the bottom of the popup down
// by 10 to make room. Further away it is hidden and the bottom stays at 0.
TEST_F(GiftPopup, TheCountdownShowsUpToThirtyDaysAndTheMidnightPackageRunsToMidnight) {
    CustomizationDataStruct d = package();
    // The extra hour keeps the remaining time above 31 full days even though some time passes
    // before BuildContent() reads the clock.
    d.activityEndTime =
        ProfileClock::NowLocal() + Tovrik::TimeSpan::FromDays(31) + Tovrik::TimeSpan::FromHours(1);
    CustomizeGiftNewPopup& popup = openMain(d);
    popup.withoutModels = true;
    popup.BuildContent();
    ASSERT_NE(popup.m_timerHelper, nullptr);
    EXPECT_FALSE(popup.m_timerHelper->node().isActiveSelf()) << "31 days: open-ended";
    EXPECT_FLOAT_EQ(at(popup.m_bottomAnchor).y, 0);
    // Thirty days and five hours are more than thirty days, yet the countdown must show: the limit
    // compares whole days. The popup's static package is edited in place, so SetTimeLeft() alone
    // picks up the new end.
    CustomizeGiftNewPopup::data->activityEndTime =
        ProfileClock::NowLocal() + Tovrik::TimeSpan::FromDays(30) + Tovrik::TimeSpan::FromHours(5);
    popup.SetTimeLeft();
    EXPECT_TRUE(popup.m_timerHelper->node().isActiveSelf());
    EXPECT_FLOAT_EQ(at(popup.m_bottomAnchor).y, -10);
}

TEST_F(GiftPopup, TheMidnightPackageCountsDownToTheNextLocalDay) {
    CustomizationDataStruct d = package(33);
    // Forty days would hide the countdown of an ordinary package, as the test before shows with
    // 31. For type 33 it must be visible all the same, since the time runs to the next midnight.
    d.activityEndTime = ProfileClock::NowLocal() + Tovrik::TimeSpan::FromDays(40);
    CustomizeGiftNewPopup& popup = openMain(d);
    popup.withoutModels = true;
    popup.BuildContent();
    ASSERT_NE(popup.m_timerHelper, nullptr);
    EXPECT_TRUE(popup.m_timerHelper->node().isActiveSelf()) << "whatever its end, it ends at midnight";
}

// The life of a model: created switched off, switched on when it has its place on the stage, taken
// over by the next build, and ended when the popup hides. Here withoutModels stays off, unlike in
// the layout tests.
TEST_F(GiftPopup, ModelsStandOnTheStageAfterTwoEndsOfFrameAndAreReusedUntilTheyEnd) {
    CustomizationDataStruct d = package();
    d.iKeyNum = 1, d.iGoldNum = 2;
    d.boardName = "hotrod";
    d.currencyOrder = {RT::Keys, RT::Coins};
    CustomizeGiftNewPopup& popup = openMain(d);
    ASSERT_NE(popup.modelStage, nullptr);
    popup.BuildContent();
    eng::Node* key = popup.container2Model.get();
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->isActiveSelf()) << "waiting for its place";
    // The place is worked out after two ends of frame, so three frames are enough for it. Before
    // that the model is kept off, or it would be seen at the wrong place.
    frames(3);
    EXPECT_TRUE(key->isActiveSelf());
    // The model has to be on the popup's own model layer; on another layer the stage's view would
    // not be the one that draws it.
    EXPECT_EQ(key->layer(), popup.ModelLayer());
    EXPECT_EQ(text(popup.container5Line2),
              Strings::Get(std::string(Rovurirediz::Find(Rovurirediz::BoardType::hotrod)->name)))
        << "a board package is titled with the board";
    // The same package again: container 2 still wants keys, so the pointer must stay the same and
    // no second model may be made.
    popup.BuildContent();
    EXPECT_EQ(popup.container2Model.get(), key) << "a second layout reuses the item model";
    UIScreenController::ClosePopup(&popup.node());
    frames(2);
    // Closing ends the models of all containers shown, so the stage must be empty.
    EXPECT_EQ(popup.modelStage->modelCount(), 0) << "hiding ends the models";
}

// A container shows its live model again only for the template it was made from (a board left by an
// earlier package is no score booster). Hiding the popup ends the shown models and keeps those of the
// containers the last layout hid, which the next layout shows again.
TEST_F(GiftPopup, ItemModelsAreReusedOnlyForTheirTemplateAndHiddenOnesOutliveTheHide) {
    CustomizationDataStruct board = package();
    // The counts for boards, coins and boosters are all set from the start, so that the second
    // package can differ from this one in its order list alone.
    board.iHoverboardNum = 1, board.iGoldNum = 2, board.iPlus5ItemNum = 3;
    board.currencyOrder = {RT::Rovurirediz, RT::Coins};
    CustomizeGiftNewPopup& popup = openMain(board);
    ASSERT_NE(popup.modelStage, nullptr);
    popup.BuildContent();
    // Held through eng::Ref and not as a plain pointer, because the node is expected to be
    // destroyed and will be asked about afterwards.
    const eng::Ref<eng::Node> boardModel(popup.container2Model.get());
    ASSERT_NE(boardModel.get(), nullptr);
    CustomizationDataStruct booster = board;
    booster.currencyOrder = {RT::ScoreBooster, RT::Coins};
    // Exchanges the package under the open popup and builds again. Container 2 now wants a booster
    // and must not take over the board model that is standing in it.
    CustomizeGiftNewPopup::data = booster;
    popup.BuildContent();
    ASSERT_NE(popup.container2Model.get(), nullptr);
    EXPECT_NE(popup.container2Model.get(), boardModel.get()) << "a booster model, not the board";
    // Destruction takes effect with the frame, so the old model is looked at one frame later.
    frames(1);
    EXPECT_TRUE(!boardModel.get() || boardModel->isDestroyed()) << "the board model ended";

    // The three-item layout is used to put a model into container 3, which the next layout hides.
    CustomizationDataStruct three = package();
    three.iKeyNum = 1, three.iGoldNum = 2, three.iHeadStartNum = 3;
    three.currencyOrder = {RT::Coins, RT::Keys, RT::Headstarts};
    CustomizeGiftNewPopup::data = three;
    popup.BuildContent();
    frames(3);
    const eng::Ref<eng::Node> headStart(popup.container3Model.get());
    ASSERT_NE(headStart.get(), nullptr);
    CustomizationDataStruct two = three;
    // Just the order list gets shorter; the head start count stays at 3. Container 3 is hidden all
    // the same, and its model stays in it.
    two.currencyOrder = {RT::Coins, RT::Keys};
    CustomizeGiftNewPopup::data = two;
    popup.BuildContent();  // container 3 hidden
    frames(3);
    ASSERT_NE(popup.container2Model.get(), nullptr);
    // From here to the end of the test this name covers the fixture's helper shown().
    const eng::Ref<eng::Node> shown(popup.container2Model.get());
    UIScreenController::ClosePopup(&popup.node());
    frames(2);
    EXPECT_TRUE(!shown.get() || shown->isDestroyed()) << "a model shown at the hide ends";
    EXPECT_EQ(popup.container2Model.get(), nullptr);
    ASSERT_NE(headStart.get(), nullptr) << "the hidden container's model survives";
    EXPECT_FALSE(headStart->isDestroyed());
    // The one model left is the head start in the hidden container. The models of the shown
    // containers have ended, and container2Model is empty again.
    EXPECT_EQ(popup.modelStage->modelCount(), 1);
    CustomizeGiftNewPopup& again = openMain(three);
    again.BuildContent();
    // The same node as before the popup closed: container 3 wants the head start template once
    // more, so the survivor is used and none is built.
    EXPECT_EQ(again.container3Model.get(), headStart.get()) << "shown again";
}

// The try of a character is paid for with a video. It may start on the finish event of its own
// placement, videoAd_17, and must ignore the event of any other placement.
TEST_F(GiftPopup, TheTryWaitsForItsOwnVideo) {
    CustomizationDataStruct d = package();
    d.characterName = "tony";
    d.try_ = 1;
    d.try_Num = 1;
    // The try is part of the setup for a player past the tutorial, so the flag is raised before
    // the popup is built.
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    // The video has to be on offer before the popup asks for it, which happens a moment after the
    // build. Hence the icon is still off right after BuildContent() and on after 20 frames, a
    // third of a second.
    testkit::OfferVideos({Corvala::videoAd_17});
    CustomizeGiftNewPopup& popup = openMain(d);
    popup.withoutModels = true;
    popup.BuildContent();
    EXPECT_TRUE(shown(popup.TryObj));
    ASSERT_TRUE(popup.m_videoIcon && popup.m_videoLayout);
    EXPECT_FALSE(shown(popup.m_videoIcon)) << "the video is asked for a moment later";
    frames(20);
    ASSERT_TRUE(shown(popup.m_videoIcon));
    // The mark and the title sit side by side, centred on the button together.
    const eng::Node* title = popup.m_videoLayout->node().findChild("Label");
    ASSERT_NE(title, nullptr);
    EXPECT_LT(popup.m_videoIcon->xform().localPosition().x, 0.0f);
    EXPECT_GT(title->xform().localPosition().x, 0.0f);
    // The event of videoAd_01 comes while the popup is waiting for its video, which is the moment
    // when a mix-up could start the try. The click is then repeated before the right video
    // finishes.
    popup.OnClickTry();
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_01);
    EXPECT_FALSE(M::IsTryGames) << "another placement's video starts no try";
    popup.OnClickTry();
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_17);
    EXPECT_TRUE(M::IsTryGames);
    // During the try the character is the current one in the profile, though it was not bought.
    EXPECT_EQ(PlayerInfo::Instance().Collection().currentCharacter(), Characters::CharacterType::tony);
    // Ends the try, and the next line takes the video offer back; both are shared by the whole
    // process and would reach into the tests that follow.
    M::ResetAll();
    testkit::NoVideos();
}

// The id is found in two steps. Type 41 takes the built-in tier id unless hasNewSetProductId says
// that the package's own id counts. If the package has one of the special characters, "_" and the
// character's name are then added, whichever id the first step gave.
TEST_F(GiftPopup, ProductIdsByTypeAndTheSpecialCharacterSuffix) {
    CustomizationDataStruct d = package(41, "com.tovrik.velmorglidders.own");
    EXPECT_EQ(CustomizeGiftNewPopup::GetGiftProductId(d), InAppData::inAppTier64_ThirdPayment());
    d.hasNewSetProductId = true;
    EXPECT_EQ(CustomizeGiftNewPopup::GetGiftProductId(d), "com.tovrik.velmorglidders.own");
    ASSERT_FALSE(Characters::specialCharacters.empty());
    // Takes the first entry of the list and no fixed name, so the test holds when the list
    // changes.
    d.characterName = Characters::specialCharacters.front();
    EXPECT_EQ(CustomizeGiftNewPopup::GetGiftProductId(d),
              "com.tovrik.velmorglidders.own_" + Characters::specialCharacters.front());
    d.hasNewSetProductId = false;
    EXPECT_EQ(CustomizeGiftNewPopup::GetGiftProductId(d),
              InAppData::inAppTier64_ThirdPayment() + "_" + Characters::specialCharacters.front());
}

// ---- buying ---------------------------------------------------------------------------------------------

TEST_F(GiftPopup, APaidPackageIsGrantedOnceByItsOwnOrderAndAFailureKeepsThePopup) {
    CustomizationDataStruct d = package();
    d.iKeyNum = 7;
    CustomizeGiftNewPopup& popup = openMain(d);
    const int keys = PlayerInfo::Instance().amountOfKeys();
    // The phone returns without an answer, so the click leaves an order waiting and pendingOrder()
    // holds its id.
    popup.OnConnectClicked();
    ASSERT_FALSE(popup.pendingOrder().empty());
    EXPECT_EQ(Globals::ThirddPayType, 79) << "the package's pay type";
    // The store refuses. The popup must stay open and the keys unchanged, so that the player can
    // try once more.
    fail();
    frames(2);
    EXPECT_TRUE(showing(CustomizeGiftNewPopup::NAME)) << "a failure keeps the popup";
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys);

    // A second click after the failure must start a new order; had the failed one stayed pending,
    // it would be in the way here.
    popup.OnConnectClicked();
    ASSERT_FALSE(popup.pendingOrder().empty());
    // Two success answers for one order. The first one closes it, so the second finds nothing to
    // pay, and the keys rise by 7 and not by 14.
    pay();
    pay();  // a repeated answer
    frames(2);
    EXPECT_FALSE(showing(CustomizeGiftNewPopup::NAME)) << "success closes";
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 7) << "granted once";
}

// As the package centre's gift view, a purchase closes the centre on screen; a stand-alone gift popup
// waiting behind it stays queued.
TEST_F(GiftPopup, APurchaseInTheCentresGiftViewClosesTheCentre) {
    CustomizationDataStruct d = package();
    d.iKeyNum = 7;
    M::mData = {d};
    // The centre's list holds pointers into mData. From here on mData must not be refilled or
    // grown, which is why this test does not use openMain().
    M::mData_Center = {&M::mData.back()};
    M::SetPackageCenterData(0);
    // The centre reads the index and its data while it opens, so both are set before open().
    PackageCenterPopup::currentIndex = 0;
    auto& centre = open<PackageCenterPopup>("PackageCenterPopup");
    ASSERT_NE(centre.giftNewPopup, nullptr);
    // A second popup of the same class, waiting behind the centre. It is a different object from
    // the centre's giftNewPopup, and the purchase must close the centre and not this one, although
    // both stand for the same package.
    UIScreenController::QueuePopup(std::string(CustomizeGiftNewPopup::NAME));
    const int keys = PlayerInfo::Instance().amountOfKeys();
    // The purchase is started from the view inside the centre, so the pending order belongs to
    // that view and not to the popup in the queue.
    centre.giftNewPopup->OnConnectClicked();
    ASSERT_FALSE(centre.giftNewPopup->pendingOrder().empty());
    pay();
    frames(2);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 7) << "granted once";
    EXPECT_FALSE(showing("PackageCenterPopup")) << "the centre closed";
    EXPECT_TRUE(showing(CustomizeGiftNewPopup::NAME)) << "the queued popup stays";
    // The fixture's reset() does not cover the centre's static state, so it is put back here.
    PackageCenterPopup::ResetForTests();
}

TEST_F(GiftPopup, TheGrantIsThePackageSeenWhenThePurchaseBeganAndAnotherDeliveryLeavesThePopupAlone) {
    CustomizationDataStruct d = package();
    d.iKeyNum = 3;
    CustomizeGiftNewPopup& popup = openMain(d);
    const int keys = PlayerInfo::Instance().amountOfKeys();
    popup.OnConnectClicked();
    // Kept for comparison: after the foreign delivery the popup must still be waiting for this
    // same order.
    const std::string mine = popup.pendingOrder();
    ASSERT_FALSE(mine.empty());
    // Another opener hands the popup class a different package while the order waits.
    CustomizationDataStruct other = package(13, "com.tovrik.velmorglidders.other");
    // Fifty keys against three: if the grant read the static package at payment time and not the
    // one captured at the click, the sum would show it at once.
    other.iKeyNum = 50;
    M::mData.push_back(other);
    CustomizeGiftNewPopup::data = other;
    // Another gift delivery arrives meanwhile: it neither closes the popup nor grants the shown package.
    PurchaseOrder foreign;
    // An order that has the product id of the package now in the popup's data, but an id that is
    // not the popup's own. Matching by product would let it through; matching by order id does
    // not.
    foreign.id = "someone-else";
    foreign.productId = other.productId;
    InAppManager::buyCustomizationSuccessfullyEventHandle.invoke(foreign);
    frames(1);
    EXPECT_TRUE(showing(CustomizeGiftNewPopup::NAME));
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys);
    EXPECT_EQ(popup.pendingOrder(), mine);
    // The answer for kPack settles the popup's own order: three keys are added and the popup
    // closes.
    pay();
    frames(2);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 3) << "the package captured at the start";
    EXPECT_FALSE(showing(CustomizeGiftNewPopup::NAME));
}

// Plays a process that ends between the claim and the grant. The order is already recorded as
// paid, the profile with the goods is not written, and the next start has to make up for it, once.
TEST_F(GiftPopup, AStopBeforeTheGrantPaysThePopupsPackageOnceAtTheNextStart) {
    using Tovrik::Common::FileUtil;
    restart();
    CustomizationDataStruct d = package();
    d.iKeyNum = 6;
    CustomizeGiftNewPopup& popup = openMain(d);
    const int keys = PlayerInfo::Instance().amountOfKeys();
    popup.OnConnectClicked();
    const std::string order = popup.pendingOrder();
    ASSERT_FALSE(order.empty());
    // The claim reaches the disk; the first write of the profile with the goods does not: the end.
    std::atomic<bool> dead = false;
    // Lets the ledger be written until the profile is first opened for writing. From that moment
    // each write to the ledger or the profile throws, so nothing that the dying run still tries
    // can reach the disk. Other files are not touched.
    FileUtil::SetWriteHook([&](FileUtil::WriteStep step, const std::string& target) {
        if (target.find("purchaseledger") == std::string::npos &&
            target.find("playerdata") == std::string::npos)
            return;
        if (step == FileUtil::WriteStep::Open && target.find("playerdata") != std::string::npos) dead = true;
        if (dead) throw std::runtime_error("the process ended here");
    });
    pay();
    FileUtil::SetWriteHook(nullptr);
    // Without this the grant would not have been cut short, and the keys found after the restart
    // would prove nothing.
    ASSERT_TRUE(dead);
    restart();
    // The restart alone has paid the six keys: no answer from the store was sent in this second
    // run.
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 6);
    EXPECT_EQ(InAppManager::Instance().Order(order)->state, State::Delivered);
    // A further start and a late answer from the store: the order is closed as delivered, so the
    // amount must remain keys + 6.
    restart();
    pay();
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 6) << "a late answer grants nothing more";
}

TEST_F(GiftPopup, KeyPackagesPayWithKeysOrOpenTheShortfall) {
    CustomizationDataStruct d = package();
    // With this flag the price counts in keys and is taken from the profile at the click, without
    // an order at the store.
    d.purchaseByKey = true;
    d.price = 10;
    d.iGoldNum = 300;
    PlayerInfo& p = PlayerInfo::Instance();
    // One key short of the price. The click must take nothing, leave the gift popup open and bring
    // up the purchase for the shortfall.
    p.amountOfKeys(9);
    CustomizeGiftNewPopup& popup = openMain(d);
    const int coins = p.amountOfCoins();
    popup.OnConnectClicked();
    EXPECT_EQ(p.amountOfKeys(), 9);
    EXPECT_TRUE(showing(CustomizeGiftNewPopup::NAME)) << "nine keys: the shortfall purchase";
    EXPECT_TRUE(showing("NotEnoughCurrencyPopup"));
    UIScreenController::ClosePopupNamed("NotEnoughCurrencyPopup");
    frames(2);
    // Exactly the price is enough: ten keys go down to zero, the 300 coins arrive and the popup
    // closes.
    p.amountOfKeys(10);
    popup.OnConnectClicked();
    frames(2);
    EXPECT_EQ(p.amountOfKeys(), 0);
    EXPECT_EQ(p.amountOfCoins(), coins + 300);
    EXPECT_FALSE(showing(CustomizeGiftNewPopup::NAME));
}

TEST_F(GiftPopup, AFreePackageWaitsForItsOwnBackupUploadWhenRestoreIsUnlocked) {
    // The backup over loopback: the popup's own upload decides, another feature's upload answering
    // meanwhile decides nothing.
    testkit::HttpStub stub;
    // Points the game's server address at the loopback server. It is set back at the end of the
    // test, because that server ends with the test.
    Globals::BaseUrlOverride = stub.url();
    SocialManager& hub = SocialManager::instance();
    PlayerInfo& p = PlayerInfo::Instance();
    // With restore unlocked, a free claim must first be saved to the backup, and the goods come
    // when that upload is answered with success. The last part of the test runs without it and is
    // paid at the click.
    p.HasUnlockedRestore(true);
    // Each upload's answer by its request id: uploads the grants start themselves may answer at any time.
    std::set<int> answered;
    // The subscription ends with the scope, which it has to, since the lambda writes into the
    // local set.
    eng::ScopedConnection heard = SocialManager::eventSaveDataAnswer().subscribeScoped(
        [&](int request, int /*code*/) { answered.insert(request); });
    // Bounded in real time: on a loaded machine an answer may take seconds, a frame microseconds.
    auto answerOf = [&](int request) {
        return testkit::runFramesUntil(engine, [&] { return answered.contains(request); });
    };
    // Type 2 is the free package. The forty coins are what each of the two popups has to grant
    // once.
    CustomizationDataStruct d = package(2);
    d.iGoldNum = 40;
    // Opens one of the two popups of a free package; answers its claim button.
    auto openPopup = [&](bool special) -> std::function<void()> {
        if (special) {
            SpecialGiftPopup::data = d;
            SpecialGiftPopup& popup = open<SpecialGiftPopup>(SpecialGiftPopup::NAME);
            return [&popup] { popup.OnConnectClicked(); };
        }
        CustomizeGiftNewPopup& popup = openMain(d);
        return [&popup] { popup.OnConnectClicked(); };
    };
    for (const bool special : {false, true}) {
        SCOPED_TRACE(special ? "SpecialGiftPopup" : "CustomizeGiftNewPopup");
        const std::string name(special ? SpecialGiftPopup::NAME : CustomizeGiftNewPopup::NAME);
        const std::function<void()> claim = openPopup(special);
        const int coins = p.amountOfCoins();
        // The HTTP status is 200 and the refusal stands in the body as code 500. The popup has to
        // judge by the code and not by the arrival of an answer.
        stub.route("/backup/saveData", testkit::HttpStub::Reply{200, R"({"code":500})"});
        claim();
        // backupRequests is read directly after the claim, when it still names the claim's own
        // upload.
        ASSERT_TRUE(answerOf(hub.backupRequests));
        frames(2);
        EXPECT_EQ(p.amountOfCoins(), coins) << "a refused backup grants nothing";
        EXPECT_TRUE(showing(name));

        // The claim's upload (the one that carries the gift id) is held; another feature's upload is
        // answered first.
        stub.rearm();
        // Decides for each request whether to hold its answer. Just the claim's upload has
        // "giftid" in its data, so it waits while any other upload is answered with success at
        // once.
        stub.route("/backup/saveData", [](const testkit::HttpStub::Request& request) {
            testkit::HttpStub::Reply r{200, R"({"code":0})"};
            r.hold = request.field("data").find("\"giftid\"") != std::string::npos;
            return r;
        });
        claim();
        // Noted before the next upload starts, since that one raises the counter.
        const int mine = hub.backupRequests;
        // An upload that has nothing to do with the claim, answered with code 0. The coins must
        // not move, and the claim's own request must still be open.
        ASSERT_TRUE(answerOf(hub.SaveRestoreData(true)));
        frames(2);
        EXPECT_FALSE(answered.contains(mine));
        EXPECT_EQ(p.amountOfCoins(), coins) << "another upload's answer is not the claim's";
        EXPECT_TRUE(showing(name));
        // Lets the held answer go. The forty coins arrive now and the popup closes.
        stub.release();
        ASSERT_TRUE(answerOf(mine));
        frames(2);
        EXPECT_EQ(p.amountOfCoins(), coins + 40) << "its own answer grants it";
        EXPECT_FALSE(showing(name));
        // The same request id answered a second time. The claim is done, so the amount stays at
        // coins + 40.
        SocialManager::eventSaveDataAnswer().invoke(mine, 0);  // the same answer repeated
        frames(2);
        EXPECT_EQ(p.amountOfCoins(), coins + 40) << "granted once";
    }

    // Without restore there is no upload to wait for: the coins are checked straight after the
    // click, with no frame in between.
    p.HasUnlockedRestore(false);
    CustomizationDataStruct again = package(2, "com.tovrik.velmorglidders.free2");
    again.iGoldNum = 5;
    const int before = p.amountOfCoins();
    CustomizeGiftNewPopup& second = openMain(again);
    second.OnConnectClicked();
    EXPECT_EQ(p.amountOfCoins(), before + 5) << "no phone and no restore: at once";
    Globals::BaseUrlOverride = testkit::kNoGameServer;
}

TEST_F(GiftPopup, TheRegisterBranchOpensTheRegisterScreenAndListensForNothing) {
    // An ordinary customer, Alipay, and a price of 59 that lies within the limit of 60: together
    // they send the Alipay button to the register screen and not to a purchase.
    const OnlineSettings& s = OnlineSettings::instance();
    CustomizationDataStruct d = package();
    d.price = 59;
    d.iKeyNum = 5;
    d.payType = {s.ALIPAY};
    CustomizeGiftNewPopup& popup = openMain(d);
    const int keys = PlayerInfo::Instance().amountOfKeys();
    popup.ClickALiPay();
    frames(2);
    const auto stack = UIScreenController::screenStack();
    EXPECT_EQ(stack.back(), "Alipay_Register_Screen");
    // No purchase was started, so the popup has no order. If it listened for deliveries
    // nevertheless, the event below would hand out the package for nothing.
    EXPECT_TRUE(popup.pendingOrder().empty());
    // The order carries the same product id as the package on screen, which makes it the hardest
    // one to tell apart: just the lack of an order of its own keeps the popup from granting.
    PurchaseOrder other;
    other.id = "another";
    other.productId = kPack;
    InAppManager::buyCustomizationSuccessfullyEventHandle.invoke(other);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys) << "another delivery grants nothing free";

    // With the box cleared the purchase starts with Alipay.
    CustomizeGiftNewPopup& again = openMain(d);
    // The box starts ticked, so this one tap clears it and writes false to the profile. The same
    // button then starts the purchase that it refused before.
    again.OnCheckMarkChange();
    EXPECT_FALSE(PlayerInfo::Instance().DailyRecords().showRegisterScreen());
    again.ClickALiPay();
    EXPECT_EQ(Globals::ThirddPayType, s.ALIPAY);
    EXPECT_FALSE(again.pendingOrder().empty());
}

// The register box as the player sees it decides: a box drawn cleared from the profile stays cleared
// for the Alipay button, and a tap ticks it (flag, profile and event together).
TEST_F(GiftPopup, TheRegisterBoxHandsItsShownStateToTheFlagAndTheProfile) {
    const OnlineSettings& s = OnlineSettings::instance();
    // What the two popup classes have in common for this test. They share no call that could be
    // used through a base here, so the actions are kept as functions.
    struct Popup {
        eng::Node* box;
        std::function<void()> tap, alipay;
        std::function<std::string()> order;
    };
    // open() takes the package by reference, shows it in one of the two popups and returns the
    // actions for it. The package type differs because each popup has its own kind.
    struct Case {
        const char* what;
        std::function<Popup(const CustomizationDataStruct&)> open;
        int type;
    };
    const Case cases[] = {
        {"the gift package popup",
         [this](const CustomizationDataStruct& d) {
             CustomizeGiftNewPopup& p = openMain(d);
             // The popup is captured by reference. It stays in the screen cache, so the actions
             // remain usable after this function has returned.
             return Popup{p.checkboxToggle, [&p] { p.OnCheckMarkChange(); }, [&p] { p.ClickALiPay(); },
                          [&p] { return p.pendingOrder(); }};
         },
         13},
        {"the special gift popup",
         [this](const CustomizationDataStruct& d) {
             M::mData = {d};
             SpecialGiftPopup::data = d;
             SpecialGiftPopup& p = open<SpecialGiftPopup>(SpecialGiftPopup::NAME);
             return Popup{p.checkboxToggle, [&p] { p.OnCheckMarkChange(); }, [&p] { p.ClickALiPay(); },
                          [&p] { return p.pendingOrder(); }};
         },
         35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the popup opens, since the box is drawn from the profile. A popup that
        // started from its own default of "ticked" would show cleared but send the Alipay button
        // to the register screen.
        PlayerInfo::Instance().DailyRecords().showRegisterScreen(false);  // cleared in an earlier session
        CustomizationDataStruct d = package(c.type);
        // Below the limit of 60 and with an ordinary customer, so the state of the box alone
        // decides between the register screen and the purchase.
        d.price = 59;
        d.payType = {s.ALIPAY};
        const Popup popup = c.open(d);
        ASSERT_NE(popup.box, nullptr);
        EXPECT_FALSE(shown(popup.box));
        // Started after the opening, so it collects just the events of the two taps.
        testkit::EventReports third(EventLogType::NewThirdPayment);
        popup.tap();
        EXPECT_TRUE(shown(popup.box)) << "the tap ticks the cleared box";
        EXPECT_TRUE(PlayerInfo::Instance().DailyRecords().showRegisterScreen());
        popup.tap();
        EXPECT_FALSE(shown(popup.box));
        EXPECT_FALSE(PlayerInfo::Instance().DailyRecords().showRegisterScreen());
        // One event for each tap, in that order: ticked, then cleared. Drawing the box must add
        // none.
        EXPECT_EQ(third.reports(), (std::vector<std::string>{"NewThirdPayment=CheckToRegisterUITimes",
                                                             "NewThirdPayment=UncheckToRegisterUITimes"}));
        popup.alipay();
        const auto stack = UIScreenController::screenStack();
        // The whole stack is searched, not just its top, so a register screen lying under another
        // screen would be found too.
        EXPECT_EQ(std::count(stack.begin(), stack.end(), "Alipay_Register_Screen"), 0)
            << "the box is cleared";
        EXPECT_EQ(Globals::ThirddPayType, s.ALIPAY);
        EXPECT_FALSE(popup.order().empty());
        // Ends the open order, and closing all popups clears the screen, so that the second case
        // starts from the same state as the first.
        fail();
        frames(2);
        UIScreenController::CloseAllPopup();
        frames(2);
    }
}

// A store that answers inside the purchase call: the answer still closes the popup (or, from the buy
// button, reports the failed campaign purchase) and grants once. WeChat, Alipay and quick Alipay report
// no campaign failure.
TEST_F(GiftPopup, AnAnswerInsideThePurchaseCallClosesOrReportsAsALaterOne) {
    // Both switches have to be on for the campaign result to be reported, and the action id below
    // names the campaign. Without them the empty result lists further down would prove nothing.
    OnlineSettings::SetForTests({{"TapReason", "True"}, {"TapReasonPopup", "True"}});
    TapReasonEvent::ActionId = 7;
    std::vector<std::string> results;
    // The analytics hooks are shared by the whole process. The earlier function is kept here and
    // put back on the last lines, since the replacement writes into a local list.
    const auto savedResult = AnalyticsHooks::current().tapReasonActionResult;
    AnalyticsHooks::current().tapReasonActionResult = [&](int64_t, const std::string& r, int) {
        results.push_back(r);
    };
    const OnlineSettings& s = OnlineSettings::instance();
    CustomizationDataStruct d = package();
    d.iKeyNum = 5;
    d.payType = {s.WEIXINPAY, s.ALIPAY};
    PlayerInfo& p = PlayerInfo::Instance();
    // An ordinary customer at a price of 6 would be sent to the register screen by the Alipay
    // button, and no purchase would fail.
    QuickPayManager::instance().isQuickCustomer = true;  // no register screen

    // The payment cannot start: the failure comes inside the call.
    sdk->throws("PurchaseProduct", "no store").throws("WeixinPayProduct", "no store");
    CustomizeGiftNewPopup& popup = openMain(d);
    // The phone throws inside this call. When it returns, the failure has been dealt with: it is
    // reported, no order is pending and the popup is still open.
    popup.OnConnectClicked();
    EXPECT_EQ(results, std::vector<std::string>{"PURCHASE_COMPLETED_FAILURE"});
    EXPECT_TRUE(popup.pendingOrder().empty());
    EXPECT_TRUE(showing(CustomizeGiftNewPopup::NAME)) << "a failure keeps the popup";
    // The three other payment buttons fail in the same way but must leave this list empty.
    results.clear();
    popup.ClickWeiXinPay();
    popup.ClickALiPay();
    popup.ClickQuickALiPay();
    EXPECT_TRUE(results.empty()) << "only the buy button reports a failure";

    // Paid at once.
    const int keys = p.amountOfKeys();
    // Sends the success from inside the purchase call, before that call has returned to the code
    // that started it. The popup must recognise the order as its own even then, and not wait for
    // an answer that has already passed.
    sdk->on("PurchaseProduct", [this](const native::Call&) {
        receiver().onPurchaseProductSuccess(kPack);
        return native::Value(native::Null{});
    });
    testkit::EventReports gift(EventLogType::GiftPopup);
    popup.OnConnectClicked();
    frames(2);
    EXPECT_FALSE(showing(CustomizeGiftNewPopup::NAME));
    EXPECT_EQ(p.amountOfKeys(), keys + 5) << "granted once";
    EXPECT_EQ(results, std::vector<std::string>{"PURCHASE_COMPLETED_SUCCESS"});
    // The last event has to be the success with the package's name, so nothing may be logged to
    // this group after it.
    EXPECT_EQ(gift.reports().back(), "BuyGiftPackageSuccess=" + M::GetPackageName(CUSTOMIZATIONTYPE(13)));

    // The lucky gift paid at once closes its popup too.
    InAppData::Build();
    // The lucky popup gets its content from the tier id through SetSources(), so the two calls
    // belong in this order and before open().
    GiftPopupSingapore::inAppTier_ = std::string(InAppData::inAppTierLuckyRewardGift);
    GiftPopupSingapore::SetSources(nullptr, nullptr);
    // Replaces the handler set above: the same phone call now answers for the lucky gift's
    // product, as an answer for kPack would not match its order.
    sdk->on("PurchaseProduct", [this](const native::Call&) {
        receiver().onPurchaseProductSuccess(std::string(InAppData::inAppTierLuckyRewardGift));
        return native::Value(native::Null{});
    });
    GiftPopupSingapore& lucky = open<GiftPopupSingapore>(GiftPopupSingapore::NAME);
    const int before = p.amountOfKeys();
    lucky.OnConnectClicked();
    frames(2);
    EXPECT_FALSE(showing(GiftPopupSingapore::NAME));
    // Eighteen keys are the lucky gift's own amount, the one its popup shows as "x18".
    EXPECT_EQ(p.amountOfKeys(), before + 18);
    AnalyticsHooks::current().tapReasonActionResult = savedResult;
    TapReasonEvent::ResetForTests();
}

TEST_F(GiftPopup, ClosingCountsACancelForAPlayerWhoNeverBought) {
    CustomizeGiftNewPopup& popup = openMain(package());
    PlayerInfo& p = PlayerInfo::Instance();
    // The count is read before and after, so the test does not depend on what the profile started
    // with.
    const int before = p.Get<PlayerInfo::Key::SpecialCancelCount>().Value();
    // Closes through the popup's own button. UIScreenController::ClosePopup(), as used elsewhere
    // in this suite, would go round the counting.
    popup.ClickClose();
    EXPECT_TRUE(p.dirty()) << "raised, and written with the profile's next save";
    frames(2);
    EXPECT_EQ(p.Get<PlayerInfo::Key::SpecialCancelCount>().Value(), before + 1);
    EXPECT_FALSE(showing(CustomizeGiftNewPopup::NAME));
}

// ---- the picture ----------------------------------------------------------------------------------------

TEST_F(GiftPopup, TheServerPictureShowsOnlyARealPictureAndKeepsThePlaceholderOtherwise) {
    // Serves the four kinds of answer: a real picture, text that is no picture, a body of 9 MiB,
    // and one that is held back and does not come. Just the first may replace the placeholder.
    testkit::HttpStub server;
    // Eight pixels wide, by which the loaded picture is recognised at the end.
    eng::Texture2D picture(8, 8);
    const std::string png = picture.encodeToPNG();
    server.route("/good.png",
                 testkit::HttpStub::Reply{200, png, "image/png", std::chrono::milliseconds(0), false});
    server.route("/garbage.png", testkit::HttpStub::Reply{200, "not a picture", "image/png",
                                                          std::chrono::milliseconds(0), false});
    // 9u << 20 is 9,437,184 bytes of the letter x, sent with the type of a picture.
    server.route("/huge.png", testkit::HttpStub::Reply{200, std::string(9u << 20, 'x'), "image/png",
                                                       std::chrono::milliseconds(0), false});
    server.route("/silent.png",
                 testkit::HttpStub::Reply{200, "", "image/png", std::chrono::milliseconds(0), true});
    // The popup uses the same loader object, so comparing with its placeholder tells whether the
    // picture has been exchanged.
    AsyncImageDownload& loader = AsyncImageDownload::CreateSingleton();
    const std::pair<const char*, bool> cases[] = {
        {"/good.png", true}, {"/garbage.png", false}, {"/huge.png", false}, {"/silent.png", false}};
    for (const auto& [path, real] : cases) {
        SCOPED_TRACE(path);
        CustomizationDataStruct d = package();
        d.popImg = server.url(path);
        // popImg must be in the package before the build, as it is what selects the SetupURL
        // layout.
        CustomizeGiftNewPopup& popup = openMain(d);
        popup.withoutModels = true;
        popup.BuildContent();
        ASSERT_NE(popup.container6Texture, nullptr);
        EXPECT_EQ(popup.layoutName(), "SetupURL");
        EXPECT_EQ(popup.container6Texture->texture, loader.placeholder) << "the placeholder until it comes";
        // The server answers in real time while the engine counts frames, so each round runs a
        // frame and then sleeps for 5 ms. 200 rounds give the picture at least a second. The good
        // picture ends the loop early; the other three go through all rounds, which is what shows
        // that the placeholder stays.
        for (int i = 0; i < 200 && popup.container6Texture->texture == loader.placeholder; ++i) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (real) {
            ASSERT_TRUE(popup.container6Texture->texture);
            EXPECT_EQ(popup.container6Texture->texture->width(), 8);
        } else {
            EXPECT_EQ(popup.container6Texture->texture, loader.placeholder);
        }
        UIScreenController::ClosePopup(&popup.node());
        frames(2);
    }
    // Lets go of the answer still held for the last path before the server ends.
    server.release();
}

// ---- the twins --------------------------------------------------------------------------------------------

TEST_F(GiftPopup, TheSpecialPopupLaysOutByCountWithItsFixedTimeText) {
    // The expected texts below are the shipped Chinese ones. The language is in force for as long
    // as this object lives.
    const ShippedStringsIn chinese("chinese");
    struct Case {
        const char* what;
        std::function<void(CustomizationDataStruct&)> make;
        std::string layout;
        std::string doubleLine;
    };
    // The special popup goes by the number of item kinds. One kind is too few for an item layout
    // and falls to the double coins alone, even though isDoubleCoine is not set; with four kinds
    // that flag chooses between the two layouts.
    const Case cases[] = {
        {"keys alone: the double coins alone", [](auto& d) { d.iKeyNum = 1; }, "SetUpDoubleCoin",
         "捡到的金币翻倍，永久有效"},
        {"four items and double coins",
         [](auto& d) {
             d.iKeyNum = d.iGoldNum = d.iHeadStartNum = d.iHoverboardNum = 1;
             d.isDoubleCoine = true;
         },
         "SetUpDoubleCoinWith4Pack", ""},
        {"four items", [](auto& d) { d.iKeyNum = d.iGoldNum = d.iHeadStartNum = d.iHoverboardNum = 1; },
         "SetupPackAndCharacter", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomizationDataStruct d = package(35);
        d.popDay = 1;
        c.make(d);
        SpecialGiftPopup::data = d;
        SpecialGiftPopup& popup = open<SpecialGiftPopup>(SpecialGiftPopup::NAME);
        // Checked straight after opening, without another BuildContent(): the layout comes from
        // the popup's own opening.
        EXPECT_EQ(popup.layoutName(), c.layout);
        EXPECT_EQ(text(popup._time), "仅限一次");
        EXPECT_EQ(text(popup.DoubleCoinLabel), c.doubleLine);
        UIScreenController::ClosePopup(&popup.node());
        // Closed first, then eight frames, about 0.13 s. The delayed resize was started while the
        // popup was showing and must still reach 366 after it has hidden, so the next showing does
        // not begin with an old size.
        frames(8);
        EXPECT_EQ(popup.frameHeight(), 366) << "the delayed resize runs also after the popup hid";
    }
    // Not special, type 16: container 3 shows the boosters whatever the boards.
    CustomizationDataStruct d = package(16);
    // Three kinds plus boards and boosters. Boards 4 and boosters 6 are different on purpose: "x6"
    // in container 3 shows that the boosters were used.
    d.iKeyNum = d.iGoldNum = d.iHeadStartNum = 1;
    d.iHoverboardNum = 4, d.iPlus5ItemNum = 6;
    // A discount changes the text of the single button to the name of the payment, so this checks
    // the label as well as the count.
    d.discount = 0.8f;
    SpecialGiftPopup::data = d;
    SpecialGiftPopup& popup = open<SpecialGiftPopup>(SpecialGiftPopup::NAME);
    EXPECT_EQ(text(popup.container3Amount), "x6");
    EXPECT_EQ(text(popup.connectButtonLabel), "微信支付") << "a discount labels the single button";
}

TEST_F(GiftPopup, TheSpecialPopupCarriesTheSingleFeatureAndPictureLayouts) {
    // Opens the popup with a plain package and then calls the layouts directly, because the test
    // is about what each of them sets and not about when it is chosen.
    CustomizationDataStruct d = package(35);
    d.popDay = 1;
    d.iKeyNum = 1;
    SpecialGiftPopup::data = d;
    SpecialGiftPopup& popup = open<SpecialGiftPopup>(SpecialGiftPopup::NAME);
    popup.withoutModels = true;
    ASSERT_NE(popup.container5Line2, nullptr);
    // The label is moved through its parent, so the place of the title is read from there.
    eng::Node* titleAnchor = popup.container5Line2->node().parent();
    // Noted before any title is set. The full-size title must leave it alone, and the small one
    // sets 16.
    const int fontSize = popup.container5Line2->fontSize;
    struct Case {
        const char* character;
        std::string title;
    };
    const Case cases[] = {{"", ""},
                          {"tony", Strings::Get(Characters::Find(Characters::CharacterType::tony)->name)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        // The static package is edited in place, and the next SetupCharacter() reads it from
        // there.
        SpecialGiftPopup::data->characterName = c.character;
        // Turned on by hand first, so that finding them off afterwards shows that this layout hid
        // them and not an earlier one.
        for (int n : {1, 2, 3, 4}) popup.slot(n).anchor->activate(true);
        popup.SetupCharacter();
        EXPECT_EQ(popup.layoutName(), "SetupCharacter");
        EXPECT_EQ(popup.frameWidth(), 309);
        EXPECT_EQ(popup.frameHeight(), 363);
        for (int n : {1, 2, 3, 4}) EXPECT_FALSE(shown(popup.slot(n).anchor)) << "container " << n;
        EXPECT_TRUE(shown(popup.container5Anchor));
        EXPECT_EQ(at(popup.container5Anchor).x, 0);
        EXPECT_EQ(at(popup.container5Anchor).y, 95);
        // The same 235 by 182 that ResizeReward() gives in the main popup's test; here the layout
        // passes the size itself.
        EXPECT_EQ(popup.container5Bg->width, 235);
        EXPECT_EQ(popup.container5Bg->height, 182);
        EXPECT_TRUE(shown(popup.stars3));
        EXPECT_EQ(text(popup.container5Line2), c.title);
        EXPECT_EQ(at(titleAnchor).x, 66) << "the full-size title's place";
        EXPECT_EQ(at(titleAnchor).y, 27);
        EXPECT_EQ(popup.container5Line2->fontSize, fontSize) << "the full-size title keeps its font";
    }
    // The form for the title beside other items, with its smaller font. It comes last, because the
    // checks above need the font as loaded.
    popup.SetupCharacterTitle(false);
    EXPECT_EQ(popup.container5Line2->fontSize, 16);

    // The pictures: every container hidden (the double coins' container left to the layouts).
    popup.container7Anchor->activate(true);
    popup.SetupAllCharacterAndBoard();
    EXPECT_EQ(popup.frameHeight(), 366);
    EXPECT_TRUE(shown(popup.container6Sprite));
    EXPECT_FALSE(shown(popup.container5Anchor));
    EXPECT_TRUE(shown(popup.container7Anchor));
    SpecialGiftPopup::data->popImg = "";
    // Changes from the sprite to the texture: one of the two shows, the subtitle goes, and the
    // texture holds the loader's placeholder.
    popup.SetupURL();
    EXPECT_EQ(popup.layoutName(), "SetupURL");
    EXPECT_FALSE(shown(popup.container6Sprite));
    ASSERT_NE(popup.container6Texture, nullptr);
    EXPECT_TRUE(shown(&popup.container6Texture->node()));
    EXPECT_FALSE(shown(&popup.subtitle->node()));
    EXPECT_EQ(popup.container6Texture->texture, AsyncImageDownload::CreateSingleton().placeholder);
}

TEST_F(GiftPopup, TheTopLeftCornerHangsFromTheOutlineOrForTheUltimatePackagesFromTheScreen) {
    CustomizeGiftNewPopup& popup = openMain(package());
    popup.withoutModels = true;
    popup.BuildContent();
    ASSERT_NE(popup.m_topLeftAnchor, nullptr);
    ASSERT_NE(popup.outline, nullptr);
    // An anchor with a container hangs from that node, and one without hangs from the screen. The
    // ordinary package has the popup's outline as its container, with no offset.
    EXPECT_EQ(popup.m_topLeftAnchor->container.get(), &popup.outline->node());
    EXPECT_EQ(popup.m_topLeftAnchor->pixelOffset, (eng::Vec2{0, 0}));
    // The anchor moves its node when a frame runs, so the place in the world is read after two
    // frames.
    frames(2);
    // Entry 1 of the corners is the top left one. It is compared in world coordinates, since the
    // outline and the badge have different parents.
    const eng::Vec3 corner = popup.outline->worldCorners()[1];
    const eng::Vec3 badgeCorner = popup.m_topLeftAnchor->node().xform().position();
    EXPECT_NEAR(badgeCorner.x, corner.x, 0.01f);
    EXPECT_NEAR(badgeCorner.y, corner.y, 0.01f);
    EXPECT_EQ(popup.DiscountObj->parent(), &popup.m_topLeftAnchor->node()) << "the badge hangs from it";
    UIScreenController::ClosePopup(&popup.node());
    frames(2);

    // Type 41 takes the screen's corner: the container is empty and the offset of 20, -20 moves
    // the badge right and down from the corner. The popup before was the same cached object, so
    // this also shows that the anchor is changed over.
    CustomizationDataStruct d = package(41);
    CustomizeGiftNewPopup& ultimate = openMain(d);
    ultimate.withoutModels = true;
    ultimate.BuildContent();
    EXPECT_EQ(ultimate.m_topLeftAnchor->container.get(), nullptr) << "the screen's corner";
    EXPECT_EQ(ultimate.m_topLeftAnchor->pixelOffset, (eng::Vec2{20, -20}));
}

TEST_F(GiftPopup, TheSpecialPopupFeaturesABoardAloneWithItsModelAndTitle) {
    // Four item kinds and a board but no character, so the featured container must take its model
    // and its title from the board.
    CustomizationDataStruct d = package(35);
    d.iKeyNum = d.iGoldNum = d.iHeadStartNum = d.iHoverboardNum = 1;
    d.boardName = "hotrod";
    SpecialGiftPopup::data = d;
    SpecialGiftPopup& popup = open<SpecialGiftPopup>(SpecialGiftPopup::NAME);
    EXPECT_EQ(popup.layoutName(), "SetupPackAndCharacter");
    EXPECT_EQ(text(popup.container5Line2),
              Strings::Get(std::string(Rovurirediz::Find(Rovurirediz::BoardType::hotrod)->name)));
    // The board's own preview, where the scene has the board preview builder.
    if (!HoverboardModelPreviewFactory::Instance()) return;
    eng::Node* board = popup.container5Model.get();
    ASSERT_NE(board, nullptr);
    // As in the main popup, the model is placed some frames after it was made and is off until
    // then.
    frames(3);
    EXPECT_TRUE(board->isActiveSelf());
    EXPECT_EQ(board->layer(), popup.ModelLayer());
}

TEST_F(GiftPopup, TheSpecialPopupActsOnItsOwnOrderOnly) {
    CustomizationDataStruct d = package(35);
    d.iKeyNum = 4;
    // The purchase needs the package in the list as well as in the popup's data; for this popup
    // there is no helper like openMain() to do both.
    M::mData = {d};
    SpecialGiftPopup::data = d;
    SpecialGiftPopup& popup = open<SpecialGiftPopup>(SpecialGiftPopup::NAME);
    const int keys = PlayerInfo::Instance().amountOfKeys();
    popup.OnConnectClicked();
    ASSERT_FALSE(popup.pendingOrder().empty());
    PurchaseOrder foreign;
    // Neither its id nor its product belongs to this popup, so the event must pass without closing
    // it.
    foreign.id = "foreign";
    InAppManager::buyCustomizationSuccessfullyEventHandle.invoke(foreign);
    EXPECT_TRUE(showing(SpecialGiftPopup::NAME));
    pay();
    frames(2);
    EXPECT_FALSE(showing(SpecialGiftPopup::NAME));
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 4);
}

TEST_F(GiftPopup, TheSpecialPopupsTouchAreaBuysOnlyAHotPackage) {
    // The large touch area behind the window starts a purchase just for a package with heat 1. For
    // heat 0 the tap must do nothing, so no order may be pending.
    for (const int heat : {0, 1}) {
        SCOPED_TRACE(heat);
        CustomizationDataStruct d = package(35);
        d.heat = heat;
        M::mData = {d};
        SpecialGiftPopup::data = d;
        SpecialGiftPopup& popup = open<SpecialGiftPopup>(SpecialGiftPopup::NAME);
        eng::Node* area = popup.node().findChild("Window/BigCollider");
        ASSERT_NE(area, nullptr);
        ASSERT_NE(area->get<ui::Button>(), nullptr);
        // Calls the button's handler directly, without a simulated touch, so the connection made
        // in the popup is tested and not the hit test.
        area->get<ui::Button>()->onClick();
        EXPECT_EQ(popup.pendingOrder().empty(), heat == 0);
        // Closes the order of the hot package. For heat 0 there is none, and the answer changes
        // nothing.
        fail();
        frames(2);
        UIScreenController::CloseAllPopup();
        frames(2);
    }
}

TEST_F(GiftPopup, TheSpecialPopupsPaymentButtonsLogTheirEvents) {
    const OnlineSettings& s = OnlineSettings::instance();
    // Without this the Alipay button would open the register screen at this price, and the loop
    // below would find no order.
    QuickPayManager::instance().isQuickCustomer = true;
    CustomizationDataStruct d = package(35);
    d.payType = {s.WEIXINPAY, s.ALIPAY, s.ALIPAY_QUICK};
    M::mData = {d};
    SpecialGiftPopup::data = d;
    SpecialGiftPopup& popup = open<SpecialGiftPopup>(SpecialGiftPopup::NAME);
    // Two event groups: the WeChat and the plain Alipay button report to the first, the quick
    // Alipay button to the second and to nothing in the first.
    testkit::EventReports third(EventLogType::NewThirdPayment), quick(EventLogType::QuickGift);
    // The three taps run on one popup. Each order is ended by a failure before the next tap, and a
    // failure leaves the popup open, so the buttons can be tried in turn.
    for (const auto& tap :
         std::vector<std::function<void()>>{[&] { popup.ClickWeiXinPay(); }, [&] { popup.ClickALiPay(); },
                                            [&] { popup.ClickQuickALiPay(); }}) {
        tap();
        EXPECT_FALSE(popup.pendingOrder().empty());
        fail();
        frames(2);
    }
    EXPECT_EQ(third.reports(), (std::vector<std::string>{"NewThirdPayment=ClickWeChatButtonTimes",
                                                         "NewThirdPayment=ClickAlipayButtonTimes"}));
    EXPECT_EQ(quick.reports(), std::vector<std::string>{"QuickGift=QuickGiftClickAliQuickBuyTimes"});
}

TEST_F(GiftPopup, TheSpecialPopupPaysItsOwnAwardListWithItsSelectionAndNotes) {
    using CT = Characters::CharacterType;
    using BT = Rovurirediz::BoardType;
    // A package, what must be in the profile after it is paid, and whether the purchase leaves a
    // note in customizationGetFlag(). Coins and keys are checked for all cases in the loop, from
    // the package's own counts.
    struct Case {
        const char* what;
        int type;
        std::function<void(CustomizationDataStruct&)> make;
        std::function<void(PlayerInfo&)> check;
        bool noted;
    };
    const Case cases[] = {
        {"a special package: double coins, and its character and board become current", 35,
         [](auto& d) {
             // A special package makes both the character and the board current, and the double
             // coins are granted along with them. Such a package leaves no note.
             d.popDay = 2;
             d.iGoldNum = 300;
             d.isDoubleCoine = true;
             d.characterName = "ninja";
             d.boardName = "hotrod";
         },
         [](PlayerInfo& p) {
             EXPECT_TRUE(p.Powerups().hasDoubleCoins());
             EXPECT_TRUE(p.Collection().IsCollectionComplete(CT::ninja));
             EXPECT_EQ(p.Collection().currentCharacter(), CT::ninja);
             EXPECT_EQ(p.Boards().currentHoverboard(), BT::hotrod);
         },
         false},
        {"an ordinary package with a name no character has: the rest is granted and noted", 36,
         [](auto& d) {
             // The unknown name must not stop the grant: the three keys arrive, the character
             // stays the one set at the start, and a note is kept.
             d.iKeyNum = 3;
             d.characterName = "nobody";
         },
         [](PlayerInfo& p) { EXPECT_EQ(p.Collection().currentCharacter(), CT::slick); }, true},
        {"a city-edition board: remembered, not noted, not made current", 16,
         [](auto& d) {
             // Type 16 unlocks the board and remembers its name, but the player goes on with the
             // board chosen before.
             d.iKeyNum = 1;
             d.boardName = "hotrod";
         },
         [](PlayerInfo& p) {
             EXPECT_EQ(p.Offers().LastBuyHoverBoard_SC(), "hotrod");
             EXPECT_TRUE(p.Boards().isHoverboardUnlocked(BT::hotrod));
             EXPECT_EQ(p.Boards().currentHoverboard(), BT::normal);
         },
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts as a new run of the game. The profile comes back from the disk and may
        // still hold the goods of the case before, so the amounts below are compared as
        // differences.
        restart();
        PlayerInfo& p = PlayerInfo::Instance();
        // Character and board are set to known values that differ from those in the packages, so a
        // change, or its absence, can be seen.
        p.Collection().currentCharacter(CT::slick);
        p.Boards().currentHoverboard(BT::normal);
        // The counter gives each case its own product id, ending in 1, 2 and 3, and below its own
        // price of 7, 8 and 9, so no case can be taken for a repeat of an earlier one.
        CustomizationDataStruct d = package(c.type, kPack + std::to_string(++n));
        d.price = 6.0f + static_cast<float>(n);
        c.make(d);
        M::mData = {d};
        SpecialGiftPopup::data = d;
        SpecialGiftPopup& popup = open<SpecialGiftPopup>(SpecialGiftPopup::NAME);
        const int coins = p.amountOfCoins(), keys = p.amountOfKeys();
        const std::size_t notes = p.Offers().customizationGetFlag().size();
        popup.OnConnectClicked();
        ASSERT_FALSE(popup.pendingOrder().empty());
        // The answer has to name this case's product, as the default id would not match the order.
        pay(d.productId);
        frames(2);
        EXPECT_FALSE(showing(SpecialGiftPopup::NAME));
        EXPECT_EQ(p.amountOfCoins(), coins + d.iGoldNum);
        EXPECT_EQ(p.amountOfKeys(), keys + d.iKeyNum);
        c.check(p);
        // The list may only grow by the one entry of a noted package; for the two others its size
        // must be unchanged.
        EXPECT_EQ(p.Offers().customizationGetFlag().size(), notes + (c.noted ? 1u : 0u));
        pay(d.productId);
        EXPECT_EQ(p.amountOfKeys(), keys + d.iKeyNum) << "a repeated answer grants nothing more";
    }
}

TEST_F(GiftPopup, AStopBeforeTheGrantPaysTheSpecialPackageByItsOwnListAtTheNextStart) {
    using Tovrik::Common::FileUtil;
    restart();
    CustomizationDataStruct d = package(35);
    d.cancelNum = 1;
    d.iKeyNum = 2;
    // Double coins are part of the special popup's own list. They serve as the mark that the
    // recovery used that list.
    d.isDoubleCoine = true;
    M::mData = {d};
    SpecialGiftPopup::data = d;
    SpecialGiftPopup& popup = open<SpecialGiftPopup>(SpecialGiftPopup::NAME);
    const int keys = PlayerInfo::Instance().amountOfKeys();
    popup.OnConnectClicked();
    const std::string order = popup.pendingOrder();
    ASSERT_FALSE(order.empty());
    std::atomic<bool> dead = false;
    // The same cut as in the main popup's test: the ledger is written until the profile is opened
    // for writing, and from then on writes to either throw.
    FileUtil::SetWriteHook([&](FileUtil::WriteStep step, const std::string& target) {
        if (target.find("purchaseledger") == std::string::npos &&
            target.find("playerdata") == std::string::npos)
            return;
        if (step == FileUtil::WriteStep::Open && target.find("playerdata") != std::string::npos) dead = true;
        if (dead) throw std::runtime_error("the process ended here");
    });
    pay();
    FileUtil::SetWriteHook(nullptr);
    ASSERT_TRUE(dead);
    // Taken away before the new start, as a real new process would not have it. The recovery must
    // work from what the ledger holds.
    SpecialGiftPopup::data.reset();
    restart();
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 2);
    EXPECT_TRUE(PlayerInfo::Instance().Powerups().hasDoubleCoins())
        << "the popup's own list, double coins in it";
    EXPECT_EQ(InAppManager::Instance().Order(order)->state, State::Delivered);
}

TEST_F(GiftPopup, AFeaturedModelArrivingAfterThePopupHidIsDestroyed) {
    CustomizationDataStruct d = package(35);
    d.iKeyNum = d.iGoldNum = d.iHeadStartNum = d.iHoverboardNum = 1;
    SpecialGiftPopup::data = d;
    SpecialGiftPopup& first = open<SpecialGiftPopup>(SpecialGiftPopup::NAME);
    // Returns the function that receives a model when it has been built. It belongs to the showing
    // in which it was asked for, and that showing is over two lines later.
    auto askedBefore = first.LateFeaturedModel(nullptr, {}, {1, 1, 1}, {}, 31);
    UIScreenController::ClosePopup(&first.node());
    frames(2);
    // Shown again: a model the earlier showing asked for belongs to no showing.
    SpecialGiftPopup& popup = open<SpecialGiftPopup>(SpecialGiftPopup::NAME);
    // Held through eng::Ref, which reads as null once the node is destroyed.
    eng::Ref<eng::Node> stale(&engine.world().create("built late"));
    // The popup is on screen again, so asking whether it is visible would not be enough: the model
    // has to be refused because it comes from an earlier showing.
    askedBefore(stale.get());
    frames(1);
    EXPECT_EQ(stale.get(), nullptr) << "destroyed, never shown over the next screen";
    eng::Node& fresh = engine.world().create("built in time");
    // Asked for and delivered within the same showing: the model is taken into container 5 and put
    // on the popup's layer.
    popup.LateFeaturedModel(nullptr, {}, {1, 1, 1}, {}, 31)(&fresh);
    EXPECT_EQ(popup.container5Model.get(), &fresh);
    EXPECT_EQ(fresh.layer(), popup.ModelLayer()) << "on the stage of this popup";
    // Asked for while showing, delivered after the hide and with no new showing: the third case,
    // which must also end in destruction.
    auto askedNow = popup.LateFeaturedModel(nullptr, {}, {1, 1, 1}, {}, 31);
    UIScreenController::ClosePopup(&popup.node());
    frames(2);
    eng::Ref<eng::Node> afterHide(&engine.world().create("built after the hide"));
    askedNow(afterHide.get());
    frames(1);
    EXPECT_EQ(afterHide.get(), nullptr);
}

TEST_F(GiftPopup, ShowLuckyFillsTheLuckyGiftEveryThirdRevealAndPaysItOnItsOrder) {
    const ShippedStringsIn chinese("chinese");
    InAppData::Build();
    PlayerInfo& p = PlayerInfo::Instance();
    // The gift comes at every third reveal, but not at zero: 0, 4 and 5 are refused and 6 is
    // accepted.
    for (int count : {0, 4, 5}) {
        p.Rewards().RewardUnlockCount(count);
        EXPECT_FALSE(GiftPopupSingapore::ShowLucky(true, nullptr)) << count;
    }
    p.Rewards().RewardUnlockCount(6);
    // The count is right here, so it is the first argument alone that refuses.
    EXPECT_FALSE(GiftPopupSingapore::ShowLucky(false, nullptr));
    // An assert, because the call fills the static texts and queues the popup, and all that
    // follows reads them.
    ASSERT_TRUE(GiftPopupSingapore::ShowLucky(true, nullptr));
    EXPECT_EQ(GiftPopupSingapore::title_, "恭喜您刷新3次新纪录!!!");
    EXPECT_EQ(GiftPopupSingapore::onlyOneTimeTagText_, "1折特惠");
    frames(2);
    auto* popup =
        dynamic_cast<GiftPopupSingapore*>(UIScreenController::GetScreenFromCache("GiftPopupSingapore"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup->title), "恭喜您刷新3次新纪录!!!");
    EXPECT_EQ(text(popup->subtitle), "仅需8元获得原价80元奖励礼包!");
    EXPECT_EQ(text(popup->connectButtonLabel), "立即购买");
    EXPECT_TRUE(shown(popup->onlyOneTimeObj));
    EXPECT_EQ(popup->layoutName(), "Setup4Pack");
    // The keys of the lucky gift. The same 18 must arrive in the profile after the payment below.
    EXPECT_EQ(text(popup->container2Amount), "x18");
    const int keys = p.amountOfKeys();
    popup->OnConnectClicked();
    ASSERT_FALSE(popup->pendingOrder().empty());
    // The lucky gift has its own product, so the answer must name it and not the default package.
    pay(std::string(InAppData::inAppTierLuckyRewardGift));
    frames(2);
    EXPECT_EQ(p.amountOfKeys(), keys + 18);
    EXPECT_FALSE(showing(GiftPopupSingapore::NAME));
}

// The lucky gift's four boxes: each model stands at its container's own offset over the box (the head
// start's and the key's from the popup's fields, the coins' fixed), at its fixed size, and its amount
// stands clear of it.
TEST_F(GiftPopup, TheFourPackPlacesEachModelByItsTable) {
    InAppData::Build();
    GiftPopupSingapore::inAppTier_ = std::string(InAppData::inAppTierLuckyRewardGift);
    GiftPopupSingapore::SetSources(nullptr, nullptr);
    GiftPopupSingapore& popup = open<GiftPopupSingapore>(GiftPopupSingapore::NAME);
    // The models are placed after two ends of frame; their positions are not final before that.
    frames(3);
    ASSERT_EQ(popup.layoutName(), "Setup4Pack");
    ASSERT_NE(popup.modelStage, nullptr);
    ASSERT_NE(popup.modelStage->modelView, nullptr);
    const UIModelStage& stage = *popup.modelStage;
    // Boxes and labels belong to the popup and the models to the stage. All places are brought
    // into the units of the stage's model view before they are compared.
    const eng::Xform& view = stage.modelView->node().xform();
    struct Case {
        int container;
        eng::Vec3 offset;
        float scale;
    };
    const Case cases[] = {
        {1, popup.offset1, 18}, {2, popup.offset2, 18}, {3, popup.offset3, 18}, {4, {0, -12, 0}, 10}};
    // The factor that turns a size from the table into a local scale on the stage. The first three
    // models have 18 and the coins 10, each multiplied by it.
    const float unit = popup.itemStageScale * M::kStageScale * stage.modelUnit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.container);
        const GiftPackagePopup::Slot s = popup.slot(c.container);
        ASSERT_NE(s.bg, nullptr);
        eng::Node* model = s.model.get();
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->isActiveSelf());
        // The centre of the box in the view's units. The offset in x and y is measured from here,
        // while z is measured from the stage's own model depth, since the box has no useful depth.
        const eng::Vec3 box = view.inverseTransformPoint(s.bg->node().xform().position());
        const eng::Vec3 at = model->xform().localPosition();
        EXPECT_NEAR(at.x - box.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(at.y - box.y, c.offset.y, 1e-3f);
        EXPECT_NEAR(at.z - stage.modelDepth, c.offset.z, 1e-3f);
        EXPECT_NEAR(model->xform().localScale().x, c.scale * unit, 1e-3f);
        // The amount's printed text (centred in its box, in the view's units) stands clear of the model.
        ASSERT_NE(s.amount, nullptr);
        ui::Label& amount = *s.amount;
        // The size of the text as printed and not of the label's box, which may be larger than the
        // letters in it.
        const eng::Vec2 printed = amount.printedSize();
        const eng::Xform& label = amount.node().xform();
        const eng::Vec3 low =
            view.inverseTransformPoint(label.transformPoint({-printed.x / 2, -printed.y / 2, 0}));
        const eng::Vec3 high =
            view.inverseTransformPoint(label.transformPoint({printed.x / 2, printed.y / 2, 0}));
        // The bounds of the meshes come in world coordinates. Taking the stage's place away brings
        // them to the same starting point as the text corners.
        const eng::Vec3 stageAt = stage.stage->xform().position();
        for (const auto& part : model->children()) {
            const eng::Bounds b = Tovrik::Common::Extensions::UIExtensions::CalculateMeshBounds(*part);
            const eng::Vec3 lo = b.center - b.extents - stageAt, hi = b.center + b.extents - stageAt;
            // Two rectangles overlap when they overlap in x and in y at the same time, so a gap in
            // one direction is enough to pass. For example, text from 0 to 10 and a part from 12
            // to 20 in x are clear of each other whatever their heights.
            EXPECT_FALSE(lo.x < high.x && hi.x > low.x && lo.y < high.y && hi.y > low.y)
                << text(&amount) << " under " << part->name() << ": " << lo.x << ".." << hi.x << ", " << lo.y
                << ".." << hi.y << " / text " << low.x << ".." << high.x << ", " << low.y << ".." << high.y;
        }
    }
}

// The lucky popup's amounts stand centred on the feet of their boxes, in the four-pack's large boxes and
// in the smaller ones beside a featured character alike.
TEST_F(GiftPopup, TheLuckyPopupsAmountsStandAtTheFeetOfTheirBoxesInBothLayouts) {
    InAppData::Build();
    const struct {
        const char* icon;
        const char* layout;
        float boxHeight;
    } cases[] = {{"", "Setup4Pack", 100}, {"tony", "SetupPackAndCharacter", 88}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        // Filled again for each round, which also drops the icon name that the round before wrote
        // into data_.
        GiftPopupSingapore::inAppTier_ = std::string(InAppData::inAppTierLuckyRewardGift);
        GiftPopupSingapore::SetSources(nullptr, nullptr);
        ASSERT_TRUE(GiftPopupSingapore::data_);
        // The name of a character here brings the layout with a featured container and smaller
        // boxes. It is changed after SetSources(), which makes data_, and before open(), which
        // reads it.
        GiftPopupSingapore::data_->giftIconName = c.icon;
        GiftPopupSingapore& popup = open<GiftPopupSingapore>(GiftPopupSingapore::NAME);
        popup.withoutModels = true;
        frames(3);
        ASSERT_EQ(popup.layoutName(), c.layout);
        for (int n : {1, 2, 3, 4}) {
            SCOPED_TRACE(n);
            const GiftPackagePopup::Slot s = popup.slot(n);
            ASSERT_NE(s.bg, nullptr);
            ASSERT_NE(s.amount, nullptr);
            // Asserted first, because the expected place of the amount is worked out from this
            // height.
            ASSERT_EQ(s.bg->height, c.boxHeight);
            // In the box's own units, from its centre.
            const eng::Vec3 at = s.bg->node().xform().inverseTransformPoint(s.amount->node().xform().position());
            // The foot lies half a height below the centre: -50 for the box of 100 and -44 for the
            // box of 88, with half a unit allowed.
            EXPECT_NEAR(at.y, -c.boxHeight / 2, 0.5f);
            EXPECT_NEAR(at.x, 0, 0.5f);
        }
        UIScreenController::ClosePopup(&popup.node());
        frames(2);
    }
}

TEST_F(GiftPopup, TheLuckyPopupReportsAProductWithoutFourItemsAndEndsItsModelsOnHide) {
    InAppData::Build();
    // This popup has layouts for four items. A product with five kinds must leave the layout at
    // "none" and all containers off.
    GiftPopupSingapore::inAppTier_ = "com.tovrik.velmorglidders.bundletier15";  // five kinds
    GiftPopupSingapore::SetSources(nullptr, nullptr);
    ASSERT_TRUE(GiftPopupSingapore::data_);
    GiftPopupSingapore& popup = open<GiftPopupSingapore>(GiftPopupSingapore::NAME);
    EXPECT_EQ(popup.layoutName(), "none");
    for (int n : {1, 2, 3, 4, 5}) EXPECT_FALSE(shown(popup.slot(n).anchor));
    UIScreenController::ClosePopup(&popup.node());
    frames(2);

    // The same popup again with a product that fits, so that there are models whose end can be
    // checked.
    GiftPopupSingapore::inAppTier_ = std::string(InAppData::inAppTierLuckyRewardGift);
    GiftPopupSingapore::SetSources(nullptr, nullptr);
    GiftPopupSingapore& again = open<GiftPopupSingapore>(GiftPopupSingapore::NAME);
    frames(3);
    UIScreenController::ClosePopup(&again.node());
    frames(2);
    // The slots themselves are asked and not the stage, since a field that still pointed to an
    // ended model would be taken up by the next showing.
    for (int n : {1, 2, 3, 4, 5}) EXPECT_FALSE(again.slot(n).model.get()) << "hiding leaves the fields empty";
    // The id of the showing that has just ended no longer counts. A model delivered late is judged
    // by this, as with LateFeaturedModel() of the special popup.
    EXPECT_FALSE(again.StillShowing(again.showingId())) << "a model built now is destroyed, never shown";
}

}  // namespace
