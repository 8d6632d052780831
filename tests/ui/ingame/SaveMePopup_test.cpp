/*
 * Runs the shipped revive offer through its choices: which variant the profile state selects, what
 * each button costs, and how keys, packs and videos bring the runner back. A test sets the state,
 * calls open(), presses a handler and then reads the counted revives, skips and cancels. For
 * purchases and videos phone() comes first, and the answer is sent with platformSays(), so the
 * result arrives some frames after the press. Much of the state is static and outlives a popup,
 * which is why the table tests reset it before each case. Declining counts as a skip, while a
 * purchase that fails counts as a cancel.
 */
#include "ui/ingame/SaveMePopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ReviveFixture.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/random/KRandom.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManagerObject.h"
#include "shop/iap/InAppProducts.h"
#include "shop/iap/PurchaseWait.h"
#include "shop/iap/RRInappBillingCallback.h"
#include "testkit/LogCapture.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/ReviveT.h"
#include "ui/ingame/SaveMeButton.h"
#include "ui/ingame/SaveMeButtonContentLocation.h"
#include "ui/wardrobe/UIModelController.h"

using Variant = SaveMePopup::Variant;

namespace {
PlayerInfo& profile() {
    return PlayerInfo::Instance();
}
// What one pack of the product gives.
int packKeys(const std::string& product) {
    // A product without a catalogue row counts as 0 keys.
    const InAppProfile* row = InAppData::inAppData.get(product);
    return row ? row->amountOfKeys : 0;
}
}  // namespace

// Every revive action of the offer, over the profile state that chooses it and what it comes to.
TEST_F(ReviveTest, EveryReviveActionFollowsItsTable) {
    // One row of the table: state runs after the reset and before the offer opens, press acts on
    // the open offer, and check looks at what the counters do not cover. The counts start at zero
    // in each case because open() clears them.
    struct Case {
        const char* what;
        std::function<void()> state;
        Variant variant;
        std::function<void(SaveMePopup&)> press;
        int revives, skips;
        bool stillOpen;
        int keysAfter;
        std::function<void()> check;
    };
    // Keys belong to the profile, which ResetRevive() leaves alone, so they carry over between
    // cases. The relay, bonus and pack rows set none and expect the 0 left by the row before them;
    // moving rows can break this.
    auto keys = [](int n) { profile().amountOfKeys(n); };
    const std::vector<Case> cases = {
        {"keys pay the revive", [&] { keys(3); }, Variant::Keys, [](SaveMePopup& p) { p.OnClickSaveMe(); }, 1,
         0, false, 2, [] { EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 2); }},
        {"exactly the doubled cost leaves none",
         [&] {
             keys(4);
             // The cost doubles with each revive: 1 key at first, and after two revives 2 x 2 = 4.
             // The 4 keys held are spent to 0 and the next revive costs 8.
             SaveMeManager::ReviveTimes = 2;
         },
         Variant::Keys, [](SaveMePopup& p) { p.OnClickSaveMe(); }, 1, 0, false, 0,
         [] { EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 8); }},
        {"short of keys with direct payment opens the key popup",
         [&] {
             keys(0);
             // With the revive switch at 1 and no keys, the press neither revives nor declines.
             // The offer closes and the key popup is queued.
             ThirdPaymentManager::mdata = [] {
                 ThirdPaymentStruct t;
                 t.coinEmpty = 0;
                 t.revive = 1;
                 t.openAll = 0;
                 return t;
             }();
         },
         Variant::Keys, [](SaveMePopup& p) { p.OnClickSaveMe(); }, 0, 0, false, 0,
         [] { EXPECT_TRUE(UIScreenController::IsPopupInQueue("NotEnoughKeysPopup")); }},
        {"the free daily revive",
         [&] {
             keys(0);
             // The setting turns the free revive on. Using it makes FreeSave() answer false,
             // though the setting itself is still true.
             OnlineSettings::SetForTests({{"FreeSave", "true"}});
         },
         Variant::Keys, [](SaveMePopup& p) { p.OnClickFreeRecovery(); }, 1, 0, false, 0,
         [] { EXPECT_FALSE(SaveMePopup::FreeSave()); }},
        {"the first question of a new day grants that day's free revive",
         [&] {
             keys(0);
             OnlineSettings::SetForTests({{"FreeSave", "true"}});
             PlayerInfoDailyRecords& records = PlayerInfo::Instance().DailyRecords();
             records.IsFreeRevive(false);  // spent on an earlier day
             // Clearing the date makes the record count as not from today. FreeSave() is then more
             // than a question: asking it stamps today's date and grants the revive again, as the
             // next two expectations show.
             PlayerInfo::Instance().Set<PlayerInfo::Key::FreeReviveDate>(std::string());
             EXPECT_TRUE(SaveMePopup::FreeSave());
             EXPECT_TRUE(records.HasFreeReviveDataToday());
             EXPECT_TRUE(records.IsFreeRevive());
         },
         Variant::Keys, [](SaveMePopup& p) { p.OnClickFreeRecovery(); }, 1, 0, false, 0,
         [] { EXPECT_FALSE(PlayerInfo::Instance().DailyRecords().IsFreeRevive()); }},
        {"the relay, once per run", [] { ReviveRelayManager::Instance().HasBoughtReviveRelay(true); },
         Variant::ReviveRelay, [](SaveMePopup& p) { p.OnClickButtonReviveRelay(); }, 1, 0, false, 0,
         [] {
             // The mark for this run is what takes the relay out of the choice. The relay is still
             // owned.
             EXPECT_TRUE(SaveMeManager::hasRevivedThisRound);
             EXPECT_NE(SaveMePopup::ChooseVariant(), Variant::ReviveRelay);
         }},
        {"the bonus revive",
         [] { AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::ReviveTimes, 1); },
         Variant::AdditionRevive, [](SaveMePopup& p) { p.OnClickAdditionReviveButton(); }, 1, 0, false, 0,
         [] { EXPECT_FALSE(AdditionManager::Instance().IsValid(AdditionType::ReviveTimes)); }},
        {"a pack revive", [] { SaveMeManager::_hasBuyFiveRevives = true; }, Variant::FiveRevive,
         [](SaveMePopup& p) { p.OnClickButton5tReviveRelay(); }, 1, 0, false, 0,
         [] { EXPECT_EQ(SaveMeManager::RevivesTimesUsed, 1); }},
        {"the pack used up falls back to keys",
         [&] {
             keys(1);
             SaveMeManager::_hasBuyFiveRevives = true;
             // A pack holds three revives, so with 3 used the variant falls back to keys, and the
             // single key pays the first cost of 1.
             SaveMeManager::RevivesTimesUsed = 3;
         },
         Variant::Keys, [](SaveMePopup& p) { p.OnClickSaveMe(); }, 1, 0, false, 0, [] {}},
        {"closing the first-revive offer declines for good",
         [&] {
             keys(1);
             Game::shouldShowFirstRevive = true;
         },
         Variant::FirstRevive, [](SaveMePopup& p) { p.OnClickButtonCloseFirstRevive(); }, 0, 1, false, 1,
         [] {
             // Declining leaves the key unspent, marks the offer as shown and sets the stopped
             // clock going again.
             EXPECT_TRUE(SaveMePopup::hasShownFirstRevivePopup);
             EXPECT_EQ(eng::Time::timeScale(), 1.0f);
         }},
        {"the coin shop, then the offer again", [&] { keys(0); }, Variant::Keys,
         [](SaveMePopup& p) { p.OnClickCoinScreen(); }, 0, 0, false, 0,
         [] {
             // The order matters: the shop comes first and the offer waits behind it, so closing
             // the shop brings the player back to the choice.
             EXPECT_EQ(UIScreenController::popupQueueNames(),
                       (std::vector<std::string>{"CoinsUI_quick", "SaveMePopup"}));
         }},
        {"cancel is ignored in the first second", [&] { keys(0); }, Variant::Keys,
         [](SaveMePopup& p) { p.OnClickCancel(); }, 0, 0, true, 0, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset has to come before state(), or it would wipe what the case sets up. Emptying
        // the popup queue keeps the shop or key popup of an earlier case from covering this offer.
        ResetRevive();
        UIScreenController::RemoveAllPopup();
        frames(2);
        c.state();
        SaveMePopup& popup = open();
        EXPECT_EQ(popup.variant(), c.variant);
        c.press(popup);
        // The closing popup gets two frames to leave the screen before showing() is read.
        frames(2);
        EXPECT_EQ(revives(), c.revives);
        EXPECT_EQ(skips(), c.skips);
        EXPECT_EQ(showing(), c.stillOpen);
        EXPECT_EQ(profile().amountOfKeys(), c.keysAfter);
        EXPECT_FALSE(SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME);
        c.check();
        // The time scale is global; a case that left it changed would slow or stop the next one.
        eng::Time::setTimeScale(1.0f);
    }
}

TEST_F(ReviveTest, TheVariantShowsItsOwnButtonOnly) {
    // Both the relay and the card's revive are available, so the test also fixes their order: the
    // relay is offered first.
    ReviveRelayManager::Instance().HasBoughtReviveRelay(true);
    VIPManager::Instance().Diamond().RewardData.FreeReviveTimes = 1;
    SaveMePopup& relay = open();
    EXPECT_EQ(relay.variant(), Variant::ReviveRelay);
    EXPECT_TRUE(active(relay.goReviveRelayButton));
    EXPECT_FALSE(active(relay.goVIPFreeReviveButton));
    EXPECT_FALSE(active(relay.saveMeButton));
    relay.OnClickButtonReviveRelay();
    frames(2);

    // The relay is spent for this run: the VIP card's revive comes next.
    SaveMePopup& vip = open();
    EXPECT_EQ(vip.variant(), Variant::VIPFreeRevive);
    EXPECT_TRUE(active(vip.goVIPFreeReviveButton));
    EXPECT_FALSE(active(vip.goReviveRelayButton));
}

TEST_F(ReviveTest, TheClockRunningOutDeclines) {
    SaveMePopup& popup = open();
    // The layout's close button ignores a tap in the countdown's first second, then declines.
    eng::Node* close = popup.node().findChild("Content/CancelButton");
    ASSERT_NE(close, nullptr);
    auto* cancel = close->get<SaveMeCancelButton>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->saveMePopup, &popup);
    ASSERT_NE(popup.saveMeAnimateClock, nullptr);
    EXPECT_LT(popup.saveMeAnimateClock->clockSprite->fillAmount, 1.0f + 1e-6f);
    // About 0.13 s after opening, well inside the first second, so this tap must do nothing.
    cancel->OnClick();
    frames(2);
    EXPECT_TRUE(showing());
    EXPECT_EQ(skips(), 0);
    // Another 3 s at 60 frames a second. The offer is still up, but more than half of the clock is
    // gone.
    frames(60 * 3);
    EXPECT_TRUE(showing());
    EXPECT_LT(popup.saveMeAnimateClock->clockSprite->fillAmount, 0.5f) << "the clock empties";
    cancel->OnClick();  // less than 3 s left: declines
    frames(2);
    EXPECT_FALSE(showing());
    EXPECT_EQ(skips(), 1);
    // open() clears the counters, so the skip counted below comes from the countdown alone and not
    // from the tap before it.
    open();
    frames(60 * 5);
    EXPECT_FALSE(showing());
    EXPECT_EQ(skips(), 1);
}

// With the debug switch on, the countdown's start is written to the debug log.
TEST_F(ReviveTest, TheCountdownsStartGoesToTheDebugLog) {
    testkit::LogCapture logs;
    CDebugLog::SetSwitch([] { return true; });
    open();
    frames(2);
    // The switch is global. Without this the tests that follow would go on writing to the debug
    // log.
    CDebugLog::SetSwitch(nullptr);
    EXPECT_TRUE(logs.has(eng::LogLevel::Info, "see log --- startClockAnimation"));
}

// The offer's frame: the key counter box made once against the frame, the video button's television
// fitted into its box, the in-run screen as the popup found it, and the panel shown once the buttons
// have settled.
TEST_F(ReviveTest, TheOfferIsBuiltOnceAndShowsWhenItsButtonsHaveSettled) {
    SaveMePopup& popup = open();
    ASSERT_NE(popup.goCoinbox, nullptr);
    EXPECT_EQ(popup.goCoinbox->parent(), &popup.node());
    EXPECT_NE(popup.trfCoinbox, nullptr);
    ASSERT_NE(popup.goCoinbox->get<ui::Anchor>(), nullptr);
    EXPECT_EQ(popup.goCoinbox->get<ui::Anchor>()->side, ui::AnchorSide::Top);
    EXPECT_FLOAT_EQ(popup.goCoinbox->get<ui::Anchor>()->pixelOffset.y, -67.0f);
    ASSERT_NE(popup._animatedTVIconContainer, nullptr);
    EXPECT_EQ(popup._animatedTVIconContainer->node().children().size(), 1u);
    // The popup found the in-run screen showing when it opened; the keys button is checked for the
    // same answer below.
    EXPECT_TRUE(popup.ingameScreen);
    // The buttons' own components know the popup; the keys button took the in-run screen too.
    auto* keys = popup.saveMeButton->get<SaveMeButton>();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->saveMePopup, &popup);
    EXPECT_TRUE(keys->ingameScreen);
    auto* free = popup.freeRecoveryButton->get<SaveMeFreeRecovery>();
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->saveMePopup, &popup);
    EXPECT_NE(popup.node().findChild("Content/CoinShopButton")->get<SaveMeCoinScreenButton>(), nullptr);
    EXPECT_FLOAT_EQ(popup.node().get<ui::Panel>()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(popup.contentAnchor->pixelOffset.y, 0.0f);
    // Closing the offer keeps the popup in the screen cache, so the same object and the same box
    // are expected when it opens again.
    eng::Node* box = popup.goCoinbox;
    SaveMeCancelButton::CloseSaveMe();
    frames(2);
    UIScreenController::QueuePopup("SaveMePopup");
    // One frame is enough to open the popup but not to settle its buttons. Running more here would
    // miss the hidden state.
    frames(1);
    EXPECT_FLOAT_EQ(popup.node().get<ui::Panel>()->alpha, 0.0f) << "hidden while the buttons settle";
    frames(5);
    EXPECT_FLOAT_EQ(popup.node().get<ui::Panel>()->alpha, 1.0f);
    EXPECT_EQ(popup.goCoinbox, box);
    int boxes = 0;
    for (const auto& child : popup.node().children())
        boxes += child.get() == box || child->name() == box->name();
    // Children are counted by identity or by name, so a second box made under the same name on
    // reopening would give 2.
    EXPECT_EQ(boxes, 1);
}

TEST_F(ReviveTest, TheFirstRevivePanelFreezesTheClockUntilThePlayerChooses) {
    Game::shouldShowFirstRevive = true;
    SaveMePopup& popup = open();
    EXPECT_TRUE(active(popup.goFirstRevive));
    EXPECT_FLOAT_EQ(popup.contentAnchor->pixelOffset.y, -70.0f);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // Six seconds are more than the normal countdown lasts. With the time scale at 0 the offer has
    // to stay open through all of them.
    frames(60 * 6);
    EXPECT_TRUE(showing());
    // Showing the panel is not enough to mark it as shown. The mark is set when the popup closes,
    // even if it is closed from outside rather than by its own button.
    EXPECT_FALSE(SaveMePopup::hasShownFirstRevivePopup);
    UIScreenController::ClosePopup();
    frames(1);
    EXPECT_TRUE(SaveMePopup::hasShownFirstRevivePopup);
}

TEST_F(ReviveTest, TheRelayDrawsBlindlyOverEveryKind) {
    using Characters::CharacterType;
    PlayerInfoCollection& c = profile().Collection();
    c.currentCharacter(CharacterType::slick);
    // Nobody else owned: character 0 after the draws run out.
    SaveMePopup::ReviveRelay();
    // The draws do not skip characters the player lacks. When none of them meets another owned
    // one, the result is character 0 and not an endless search.
    EXPECT_EQ(c.currentCharacter(), static_cast<CharacterType>(0));

    // One other owned among every kind: the blind draws meet it on some seeds and run out on others.
    c.CollectToken(CharacterType::fresh, 100000, true, false);
    // The large token count is only a means to own the character; this check stops the test if it
    // ever falls short.
    ASSERT_TRUE(c.IsCollectionComplete(CharacterType::fresh));
    std::set<CharacterType> outcomes;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Fixed seeds make the draws repeatable. Twenty of them must give both results and no
        // third character, so a change to the number or order of draws can upset this test.
        Tovrik::Common::Utility::KRandom::random().seed(seed);
        c.currentCharacter(CharacterType::slick);
        SaveMePopup::ReviveRelay();
        outcomes.insert(c.currentCharacter());
    }
    EXPECT_EQ(outcomes, (std::set<CharacterType>{CharacterType::slick, CharacterType::fresh}));
}

// The relay button of the layout hands the run to another owned character and revives it.
TEST_F(ReviveTest, TheRelayButtonRevivesWithAnotherOwnedCharacter) {
    using Characters::CharacterType;
    PlayerInfoCollection& c = profile().Collection();
    c.CollectToken(CharacterType::fresh, 100000, true, false);
    c.currentCharacter(CharacterType::slick);
    eng::Prefs::setString("HasBoughtReviveRelay", "True");
    engine->world().create("UIModelController").add<UIModelController>();
    // Cleared first, so the name compared below must have been written by the relay.
    CharacterModel::currentModelName.clear();
    SaveMePopup& popup = open();
    ASSERT_TRUE(active(popup.goReviveRelayButton));
    Tovrik::Common::Utility::KRandom::random().seed(1);  // a draw that meets the other owned character
    // Goes through the button's own click instead of the popup's method, so the wiring in the
    // layout is tested too.
    popup.goReviveRelayButton->get<ui::Button>()->onClick();
    frames(2);
    EXPECT_EQ(revives(), 1);
    EXPECT_NE(c.currentCharacter(), CharacterType::slick);
    EXPECT_TRUE(c.IsCollectionComplete(c.currentCharacter()));
    EXPECT_EQ(CharacterModel::currentModelName, Characters::Find(c.currentCharacter())->modelName)
        << "the next runner wears the relay's character";
    EXPECT_TRUE(SaveMeManager::hasRevivedThisRound);
    eng::Prefs::setString("HasBoughtReviveRelay", "False");
}

// ---- purchases started from the offer ------------------------------------------------------------

TEST_F(ReviveTest, KeyPurchaseOutcomes) {
    // One answer of the store per row. flagsAfter says whether the purchase is still marked as
    // made from the run, which holds only while no answer has come.
    struct Case {
        const char* what;
        const char* answer;  // receiver method; "" for none
        int revives, cancels;
        bool flagsAfter;
        bool billing = false;  // the answer comes from the phone's billing service
    };
    const std::vector<Case> cases = {
        {"delivered: the bought keys pay the revive", "onPurchaseProductSuccess", 1, 0, false},
        {"failed: the revive is cancelled", "onPurchaseProductFail", 0, 1, false},
        {"no answer: the run waits, nothing is paid", "", 0, 0, true},
        {"the billing service's request failed: the revive is cancelled", "RequestProductFailed", 0, 1, false,
         true},
    };
    // Without the simulated phone the purchase fails at once and no order would be left to answer.
    phone();
    // the phone's billing service and the purchase manager's scene object that hears it
    engine->world().create(RRInappBillingCallback::GAME_OBJECT_NAME).add<RRInappBillingCallback>();
    // The billing service's failure arrives at a scene object of its own, so the manager's
    // listener has to be in the world before the message is sent.
    InAppManagerObject::EnsureIn(engine->world());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetRevive();
        UIScreenController::RemoveAllPopup();
        profile().amountOfKeys(0);
        // Set to 0 so that the later value equals the number of revives in this case: 1 after a
        // delivery, otherwise 0.
        EventLog::Instance().ActivateTimesWithMoney(0);
        open().OnClickSaveMe();
        frames(2);
        ASSERT_TRUE(InAppManager::Instance().pending().has_value());
        // Copied now, because the order may be gone once the answer is handled and the product is
        // still needed for the sums and the second report.
        const std::string product = InAppManager::Instance().pending()->productId;
        EXPECT_EQ(product, InAppManager::Instance().inAppPurchaseKey) << "the covering key pack";
        EXPECT_TRUE(SaveMeManager::IS_PURCHASE_RUNNING_INGAME);
        EXPECT_FALSE(showing());
        const auto answer = [&] {
            if (c.billing) {
                // Goes to the billing object instead of the receiver platformSays() uses, and so
                // needs its own frames to arrive.
                native::sendMessage(RRInappBillingCallback::GAME_OBJECT_NAME, c.answer, "error");
                frames(3);
            } else if (*c.answer) {
                platformSays(c.answer, product);
            }
        };
        answer();
        EXPECT_EQ(revives(), c.revives);
        EXPECT_EQ(cancels(), c.cancels);
        // the pack's keys, less the one the revive took
        EXPECT_EQ(profile().amountOfKeys(), c.revives ? packKeys(product) - 1 : 0);
        EXPECT_EQ(SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME, c.flagsAfter);
        EXPECT_EQ(EventLog::Instance().ActivateTimesWithMoney(), c.revives)
            << "a revive after a key purchase";
        // A second report after the first was handled changes nothing.
        answer();
        // The handler must have been dropped by the first answer. A repeated delivery that still
        // reached it would revive a second time.
        EXPECT_EQ(revives(), c.revives);
        EXPECT_EQ(EventLog::Instance().ActivateTimesWithMoney(), c.revives);
    }
}

TEST_F(ReviveTest, TheRunWaitsABoundedTimeAndALateDeliveryStillPaysTheKeys) {
    phone();
    profile().amountOfKeys(0);
    open().OnClickSaveMe();
    frames(2);
    ASSERT_TRUE(InAppManager::Instance().pending().has_value());
    const std::string product = InAppManager::Instance().pending()->productId;
    // Frames of one second reach a point just short of the bound, where the run must still be
    // waiting; the three that follow pass it.
    frames(static_cast<int>(PurchaseWait::kBoundSeconds) - 2, 1.0);
    EXPECT_EQ(cancels(), 0);
    frames(3, 1.0);
    EXPECT_EQ(cancels(), 1) << "no answer within the bound: the revive is cancelled";
    EXPECT_FALSE(SaveMeManager::IS_PURCHASE_RUNNING_INGAME);
    platformSays("onPurchaseProductSuccess", product);
    // The run has already been cancelled, so the late delivery must not bring the runner back.
    // With no revive to pay, the whole pack stays in the balance.
    EXPECT_EQ(revives(), 0);
    EXPECT_EQ(profile().amountOfKeys(), packKeys(product))
        << "the order stayed pending: its late delivery grants the keys";
}

TEST_F(ReviveTest, ADeliveryShortOfTheCostReopensTheOffer) {
    phone();
    profile().amountOfKeys(0);
    open().OnClickSaveMe();
    frames(1);
    // The keys are spent elsewhere before the delivery arrives.
    SaveMeManager::ReviveTimes = 3;
    const std::string product = InAppManager::Instance().inAppPurchaseKey;
    // After three revives the cost is 8 keys. The test means something only while the ordered pack
    // holds fewer, so a change to the catalogue stops it here.
    ASSERT_LT(packKeys(product), SaveMeManager::GetNumberOfKeysToSaveMe());
    platformSays("onPurchaseProductSuccess", product);
    EXPECT_EQ(revives(), 0);
    // The offer may be back on screen or still waiting in the queue; either counts as reopened.
    EXPECT_TRUE(showing() || UIScreenController::IsPopupInQueue("SaveMePopup"));
    // Nothing is taken towards a cost the pack cannot cover.
    EXPECT_EQ(profile().amountOfKeys(), packKeys(product));
}

TEST_F(ReviveTest, TheFirstRevivePurchaseGrantsItsRewardAndRevives) {
    phone();
    profile().DailyRecords().IsFirstRevive(true);
    // The offer is prepared in three places: the day's record, the online setting and the flag for
    // this run.
    OnlineSettings::SetForTests({{"FirstRevive", "true"}});
    Game::shouldShowFirstRevive = true;
    open().OnClickButtonFirstRevive();
    frames(1);
    ASSERT_TRUE(InAppManager::Instance().pending().has_value());
    EXPECT_EQ(InAppManager::Instance().pending()->productId, std::string(InAppProducts::inFirstRevive));
    EXPECT_EQ(InAppManager::Instance().pending()->price, 1.0f);
    // The panel had stopped the clock. The press must start it again before the store answers.
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    platformSays("onPurchaseProductSuccess", std::string(InAppProducts::inFirstRevive));
    EXPECT_EQ(profile().amountOfKeys(), 8);
    EXPECT_EQ(profile().amountOfCoins(), 18888);
    EXPECT_EQ(revives(), 1) << "the runner goes on";
    EXPECT_FALSE(profile().DailyRecords().IsFirstRevive());
    EXPECT_FALSE(profile().dirty()) << "the offer's mark and its reward are saved in one write";
    EXPECT_FALSE(Game::shouldShowFirstRevive);
    EXPECT_FALSE(SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME);
}

TEST_F(ReviveTest, OffThePhoneAKeyPurchaseFailsAtOnce) {
    profile().amountOfKeys(0);
    open().OnClickSaveMe();
    frames(2);
    // There is no store to wait for on the desktop, so the revive is cancelled without any
    // platform message.
    EXPECT_EQ(cancels(), 1);
    EXPECT_FALSE(SaveMeManager::IS_PURCHASE_RUNNING_INGAME);
    EXPECT_FALSE(InAppManager::Instance().pending().has_value());
}

TEST_F(ReviveTest, TheFivePackRevivesAtOnceAndLeavesTwo) {
    native::Simulator& sdk = phone();
    // Bought from the pack's own popup, which the delivery closes.
    UIScreenController::QueuePopup("Revive5tPopup");
    frames(6);
    auto* pack = dynamic_cast<ReviveT*>(UIScreenController::GetScreenFromCache("Revive5tPopup"));
    ASSERT_NE(pack, nullptr);
    // The pack's exposure and its buy tap go to the purchase analytics under the place on top, with the
    // product's short id and a count of one.
    const auto lastReport = [&](const std::string& type) {
        native::Args found;
        // Later calls overwrite earlier ones, so this yields the last report of that type, or
        // empty arguments if there was none.
        for (const auto& call : sdk.callsOf("onEvent_SimpleStr"))
            if (!call.args.empty() && call.args.front() == native::Value{type}) found = call.args;
        return found;
    };
    const std::string place = EventLog::GetPackagePlace();
    EXPECT_EQ(lastReport("exposure"), (native::Args{std::string("exposure"), place,
                                                    std::string("revive_x_times"), std::string("1")}));
    // This popup is not opened through open(), so the counters are cleared by hand.
    ClearAsked();
    pack->OnClickBuyButton();
    EXPECT_EQ(lastReport("cilckBuy"), (native::Args{std::string("cilckBuy"), place,
                                                    std::string("revive_x_times"), std::string("1")}));
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "Revive5tPopup") << "open until the store answers";
    platformSays("onPurchaseProductSuccess", std::string(InAppProducts::inAppTier80));
    frames(2);
    EXPECT_NE(UIScreenController::GetCurrentPopupName(), "Revive5tPopup");
    EXPECT_EQ(revives(), 1);
    EXPECT_TRUE(SaveMeManager::HasFiveRevives());
    // The delivery uses one revive of the new pack at once: 3 - 1 = 2 are left.
    EXPECT_EQ(SaveMeManager::DefaultTimes - SaveMeManager::RevivesTimesUsed, 2);
    EXPECT_FALSE(profile().DailyRecords().LastDateBuyRevives5Time());

    // A failed pack purchase leaves no handler behind for a later delivery.
    SaveMeManager::ResetForTests();
    SaveMeManager::ClickBuyFiveRevives(std::string(InAppProducts::inAppTier80));
    platformSays("onPurchaseProductFail", std::string(InAppProducts::inAppTier80));
    // Invokes the event directly, as a later delivery would. The count stays at the 1 from the
    // first purchase, since the counters were not cleared in between.
    InAppManager::buyFiveRevivesSuccessfullyEventHandle.invoke(PurchaseOrder{});
    EXPECT_EQ(revives(), 1);
    EXPECT_FALSE(SaveMeManager::HasFiveRevives());
}

// ---- the revive video ------------------------------------------------------------------------------

TEST_F(ReviveTest, OnlyTheReviveVideoRevives) {
    native::Simulator& sdk = phone();
    SaveMePopup& popup = open();
    EXPECT_TRUE(active(popup.videoButton));
    // The row is 256 wide with the video button and narrows to 180 once the button is hidden, so
    // the remaining buttons close up.
    EXPECT_EQ(popup._buttonLayout->node().get<ui::Widget>()->width, 256);
    popup.OnClickVideo();
    EXPECT_EQ(sdk.callsOf("ShowVideo").size(), 1u);
    EXPECT_FALSE(active(popup.videoButton));
    EXPECT_EQ(popup._buttonLayout->node().get<ui::Widget>()->width, 180);

    // Another slot's video ends the subscription without a revive.
    platformSays("OnVideoReward", Corvala::videoAd_11);
    EXPECT_EQ(revives(), 0);
    // This is the right slot, but the other slot's reward has already ended the subscription. A
    // new press is needed before a video can revive.
    platformSays("OnVideoReward", std::string(Corvala::videoAd_04));
    EXPECT_EQ(revives(), 0);
    EXPECT_TRUE(showing());

    // The handler is called directly, so it works here although the button was hidden after the
    // first press.
    popup.OnClickVideo();
    platformSays("OnVideoReward", std::string(Corvala::videoAd_04));
    EXPECT_EQ(revives(), 1);
    EXPECT_FALSE(showing());
    EXPECT_EQ(profile().DailyRecords().FreeReviveTimes, 1);
    // One video revive per run by default: the next offer has no video button.
    SaveMePopup& again = open();
    EXPECT_FALSE(active(again.videoButton));
}

TEST_F(ReviveTest, NoVideoReadyShowsTheErrorAndHidesTheButton) {
    // Overrides the ready video that phone() sets up, leaving the rest of the simulated store as
    // it is.
    phone().returns("HasVideo", false);
    SaveMePopup& popup = open();
    popup.OnClickVideo();
    EXPECT_EQ(UIScreenController::CountWaitingSlideIns(UIScreenController::SlideInType::ErrorMessage,
                                                       Strings::Get("SAVE_ME_VIDEO_FAILED")),
              1);
    EXPECT_FALSE(active(popup.videoButton));
    EXPECT_TRUE(showing());
}

TEST_F(ReviveTest, TheKeyIconFollowsThePrintedPrice) {
    // The four points do not lie on one straight line: from 0.4 to 0.6 the icon moves 2.5, from
    // 0.6 to 0.9 it moves 4.05, and from 0.9 to 1.2 only 3.45. Replacing the rule with a single
    // factor would fail here.
    EXPECT_FLOAT_EQ(SaveMeButtonContentLocation::KeyIconX(0.4f), 11.0f);
    EXPECT_FLOAT_EQ(SaveMeButtonContentLocation::KeyIconX(0.6f), 13.5f);
    EXPECT_FLOAT_EQ(SaveMeButtonContentLocation::KeyIconX(0.9f), 17.55f);
    EXPECT_FLOAT_EQ(SaveMeButtonContentLocation::KeyIconX(1.2f), 21.0f);
    SaveMePopup& popup = open();
    eng::Node* icon = popup.node().findChild("Content/ButtonRow/SaveMeButton/Content/KeyIcon");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(popup.keysLabel, nullptr);
    EXPECT_EQ(popup.keysLabel->text, "1");
    const float one = icon->xform().localPosition().x;
    EXPECT_FLOAT_EQ(popup.keysLabel->node().xform().localPosition().x, -16.0f);
    // A longer price pushes the icon on, and it stays clear of the text.
    popup.keysLabel->text = "128";
    // The icon is placed again during a frame, so its position is read only after one has run.
    frames(1);
    const float three = icon->xform().localPosition().x;
    EXPECT_GT(three, one);
    // The text starts at -16 and ends at -16 plus its printed width. The icon's position less 16
    // may not lie left of that end, with one unit allowed for rounding.
    EXPECT_GE(three - 16.0f, -16.0f + popup.keysLabel->printedSize().x - 1.0f);
}
