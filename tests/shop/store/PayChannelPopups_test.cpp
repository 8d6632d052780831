// The payment channels' popups and the quick-pay registration, opened from their shipped layouts
// through the screen controller: the carrier confirmation's texts, its one close callback and the
// limited offers it tells of a declined confirmation, the preferred payment method, the agreement's
// cancellation (a handler lives until its own answer) and the registration's steps from the account
// to the verified quick pay.
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/iap/QuickPayManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CharactersAdPopup.h"
#include "shop/offers/TGEventsPopupAd.h"
#include "shop/store/AlipayRegisterScreen.h"
#include "shop/store/PayChannelPopups.h"
#include "testkit/MenuScene.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/ShippedStrings.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

// The popups are reached through the real screen controller and its cache, not by cloning a
// prefab. A test queues or pushes a name, runs two frames, and then reads the widgets by their
// path in the layout.
class PayChannelPopups : public ProfileTest {
  protected:
    // Component types, content root and strings are prepared before the menu scene is made, and
    // the controller is reset before the scene provides a new one.
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        UseShippedStrings();
        QuickPayManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        controller = &testkit::MakeMenuScene(engine);
    }
    void TearDown() override {
        // The callback is a static that a test fills with a lambda capturing a local by reference.
        // If that test stops before closing the popup, the lambda would outlive the local.
        ChinaTelecomSecondConfirmPopUp::onClose_ = nullptr;
        QuickPayManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        // The SIM override is emptied and not set to 0, because 0 is itself an answer: it means no
        // carrier SIM.
        Corvala::simCardTypeForTests.reset();
        UIScreenController::ResetForTests();
        Strings::SetLoader(nullptr);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // A missing screen or node fails the test here and still returns null, so the callers below
    // check the pointer before using it. The screen must already be in the controller's cache.
    static eng::Node* find(const std::string& screen, const std::string& path) {
        UIScreen* s = UIScreenController::GetScreenFromCache(screen);
        eng::Node* n = s ? s->node().findChild(path) : nullptr;
        EXPECT_NE(n, nullptr) << screen << "/" << path;
        return n;
    }
    // The click handler runs at once, without a frame. Callers that expect a popup to open or
    // close run frames afterwards. A failed ASSERT leaves this helper, not the test that called
    // it.
    static void tap(const std::string& screen, const std::string& path) {
        eng::Node* n = find(screen, path);
        ui::Button* b = n ? n->get<ui::Button>() : nullptr;
        ASSERT_NE(b, nullptr) << path;
        b->onClick();
    }
    // The placeholder keeps a missing label from passing as an empty one, which matters where a
    // test expects "".
    static std::string text(const std::string& screen, const std::string& path) {
        eng::Node* n = find(screen, path);
        ui::Label* l = n ? n->get<ui::Label>() : nullptr;
        return l ? l->text : "<no label>";
    }
    // This reads the node's own flag and not its parents', so a node inside a hidden group can
    // still count as shown. A wrong path returns false but also fails in find(), so a misspelt
    // name cannot satisfy an EXPECT_FALSE.
    static bool shown(const std::string& screen, const std::string& path) {
        eng::Node* n = find(screen, path);
        return n && n->isActiveSelf();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60);
    }

    eng::Engine engine;
    UIScreenController* controller = nullptr;
};

}  // namespace

TEST_F(PayChannelPopups, CarrierConfirmationTextsAndItsCloseCallbackOnce) {
    const char* name = ChinaTelecomSecondConfirmPopUp::NAME;
    // Both products cost 7.5, so the difference in the cost text comes from the product id alone:
    // the monthly one says "a month".
    const struct {
        const char* product;
        const char* cost;
    } cases[] = {{ChinaTelecomSecondConfirmPopUp::kMonthlyProduct, "7.5 yuan a month, on your phone bill"},
                 {"com.tovrik.velmorglidders.keystier42", "7.5 yuan, on your phone bill"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        ChinaTelecomSecondConfirmPopUp::SetData(c.product, "6 keys", 7.5f, nullptr);
        int closed = 0;
        ChinaTelecomSecondConfirmPopUp::onClose_ = [&] { ++closed; };
        // Both flags are lowered in each round, or the second product would pass on what the first
        // one left raised.
        CharactersAdPopup::fromSecondConfirm = false;
        TGEventsPopupAd::fromSecondConfirm = false;
        UIScreenController::QueuePopup(name);
        frames(2);
        EXPECT_EQ(text(name, "NameLabel"), "6 keys");
        EXPECT_EQ(text(name, "CostLabel"), c.cost);
        EXPECT_EQ(text(name, "HelpLabel"), "Confirming takes 7.5 yuan from your phone credit");
        tap(name, "CloseButton");
        frames(2);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(ChinaTelecomSecondConfirmPopUp::onClose_) << "cleared before it ran";
        // the limited offers hear that their confirmation was declined
        EXPECT_TRUE(CharactersAdPopup::fromSecondConfirm);
        EXPECT_TRUE(TGEventsPopupAd::fromSecondConfirm);
    }
    // TearDown does not touch these two statics, so the test lowers them itself.
    CharactersAdPopup::fromSecondConfirm = false;
    TGEventsPopupAd::fromSecondConfirm = false;
}

// RowPlaces works from its two flags alone, so no screen is needed.
TEST(PreferredMethodRows, TheShownRowsStandAtTheirPlacesOnOneLine) {
    using R = PriorityPayments::Row;
    struct Case {
        bool weChat, sim;
        std::vector<std::pair<R, float>> places;
    };
    // Alipay alone stands at 69, moves to 21 beside one other row, and the other row takes -28 or
    // 48. With both others present the list is empty: no row is moved, and the places from the
    // layout hold.
    for (const Case& c :
         {Case{false, false, {{R::Alipay, 69}}}, Case{false, true, {{R::Alipay, 21}, {R::Carrier, -28}}},
          Case{true, false, {{R::Alipay, 21}, {R::WeChat, 48}}}, Case{true, true, {}}}) {
        SCOPED_TRACE(testing::Message() << "WeChat " << c.weChat << ", SIM " << c.sim);
        std::vector<std::pair<R, float>> got;
        for (const auto& p : PriorityPayments::RowPlaces(c.weChat, c.sim)) got.emplace_back(p.row, p.x);
        EXPECT_EQ(got, c.places);
    }
}

TEST_F(PayChannelPopups, PreferredMethodStoresTheChoiceAndPlacesTheShownRowsOnOneLine) {
    const char* name = PriorityPayments::NAME;
    Corvala::simCardTypeForTests = 0;  // no carrier SIM: the telephone bill is not offered
    // The label shows the discount in tenths: 0.75 becomes "7.5/10".
    ThirdPaymentManager::mdata.discount = 0.75f;
    // The stored choice is a number: as the marks and clicks in these tests show, 2 is Alipay, 1
    // is WeChat and 0 is the carrier.
    PlayerInfo::Instance().Purchases().thirdLastPayType(2);
    UIScreenController::QueuePopup(name);
    frames(2);
    EXPECT_EQ(text(name, "Title"), "Preferred payment method");
    EXPECT_TRUE(shown(name, "Rows/AlipayRow/AlipayMark"));
    EXPECT_FALSE(shown(name, "Rows/CarrierRow"));
    EXPECT_EQ(text(name, "Rows/AlipayRow/AlipayDiscount"), "7.5/10 of the price");
    // WeChat beside Alipay, on one line.
    const auto at = [&](const char* row) { return find(name, row)->xform().localPosition(); };
    EXPECT_FLOAT_EQ(at("Rows/AlipayRow").x, 21.0f);
    EXPECT_FLOAT_EQ(at("Rows/WeChatRow").x, 48.0f);
    EXPECT_FLOAT_EQ(at("Rows/AlipayRow").y, 0.0f);
    EXPECT_FLOAT_EQ(at("Rows/WeChatRow").y, 0.0f);
    // With a SIM card put in since, every method shows: the rows stand where they were laid out again,
    // not where the earlier showing moved them.
    UIScreenController::ClosePopup();
    frames(2);
    Corvala::simCardTypeForTests = 1;
    UIScreenController::QueuePopup(name);
    frames(2);
    EXPECT_TRUE(shown(name, "Rows/CarrierRow"));
    // The three rows stand 27 apart at -10, 17 and 44. Alipay was moved to 21 and WeChat to 48 by
    // the first showing, so finding 17 and 44 proves that the laid-out places were put back.
    EXPECT_FLOAT_EQ(at("Rows/CarrierRow").x, -10.0f);
    EXPECT_FLOAT_EQ(at("Rows/AlipayRow").x, 17.0f);
    EXPECT_FLOAT_EQ(at("Rows/WeChatRow").x, 44.0f);

    tap(name, "Rows/WeChatRow");
    EXPECT_EQ(PlayerInfo::Instance().Purchases().thirdLastPayType(), 1);
    EXPECT_TRUE(shown(name, "Rows/WeChatRow/WeChatMark"));
    EXPECT_FALSE(shown(name, "Rows/AlipayRow/AlipayMark"));
    Globals::ThirddPayType = 79;
    // The cache hands out the base screen type, and the cast gives access to the popup's own
    // handlers.
    auto* popup = dynamic_cast<PriorityPayments*>(UIScreenController::GetScreenFromCache(name));
    ASSERT_NE(popup, nullptr);
    popup->OnClickHuaFeiPayment();
    EXPECT_EQ(PlayerInfo::Instance().Purchases().thirdLastPayType(), 0);
    EXPECT_EQ(Globals::ThirddPayType, OnlineSettings::instance().MESSAGEPAY) << "the carrier code at once";

    // Unticking without an agreement does nothing; ticking it with one does nothing more either.
    ui::Toggle* box = find(name, "QuickPayBox")->get<ui::Toggle>();
    ASSERT_NE(box, nullptr);
    box->setValue(false);
    popup->OnCheckMarkChange();
    EXPECT_FALSE(UIScreenController::IsPopupInQueue(RemovePayPopup::NAME));
    QuickPayManager::instance().isQuickCustomer = true;
    box->setValue(true);
    popup->OnCheckMarkChange();
    // Sixty frames are one second of game time, so a registration screen opened with a delay would
    // have had time to appear.
    frames(60);
    EXPECT_NE(UIScreenController::GetTopScreenName(), AlipayRegisterScreen::NAME);
    // Unticking with an agreement asks to cancel it.
    box->setValue(false);
    popup->OnCheckMarkChange();
    // No frame has run since the handler, so the cancellation may still be waiting in the queue or
    // may already be the current popup. Either one counts.
    EXPECT_TRUE(UIScreenController::IsPopupInQueue(RemovePayPopup::NAME) ||
                UIScreenController::GetCurrentPopupName() == RemovePayPopup::NAME);
}

TEST_F(PayChannelPopups, PreferredMethodShowsItsMarkAndTheDiscountAlsoAtFullPrice) {
    const char* name = PriorityPayments::NAME;
    Corvala::simCardTypeForTests = 1;
    ThirdPaymentManager::mdata.discount = 1.0f;
    // The choice is stored while the popup is closed, because the marks are set when it is shown.
    // On the first call there may be no popup to close.
    const auto showWith = [&](int payType) {
        if (!UIScreenController::GetCurrentPopupName().empty()) UIScreenController::ClosePopup();
        frames(2);
        PlayerInfo::Instance().Purchases().thirdLastPayType(payType);
        UIScreenController::QueuePopup(name);
        frames(2);
    };
    // The order of the three showings matters, since the cached popup carries its marks from one
    // to the next. Alipay must be marked here for the WeChat showing to find that mark still
    // standing, and for the carrier showing to have something to clear.
    showWith(2);
    EXPECT_TRUE(shown(name, "Rows/AlipayRow/AlipayDiscount"));
    EXPECT_EQ(text(name, "Rows/AlipayRow/AlipayDiscount"), "10/10 of the price");
    EXPECT_TRUE(shown(name, "Rows/WeChatRow/WeChatDiscount"));
    // WeChat as the stored choice marks WeChat and leaves the Alipay mark as it stood.
    showWith(1);
    EXPECT_TRUE(shown(name, "Rows/WeChatRow/WeChatMark"));
    EXPECT_TRUE(shown(name, "Rows/AlipayRow/AlipayMark"));
    // The carrier choice clears the others.
    showWith(0);
    EXPECT_TRUE(shown(name, "Rows/CarrierRow/CarrierMark"));
    EXPECT_FALSE(shown(name, "Rows/WeChatRow/WeChatMark"));
    EXPECT_FALSE(shown(name, "Rows/AlipayRow/AlipayMark"));
}

TEST_F(PayChannelPopups, CancellingTheAgreementHearsOnlyItsOwnAnswer) {
    const char* name = RemovePayPopup::NAME;
    auto& ok = CorvalaSDKController::GetUnsignQuickSuccessEvent;
    auto& failed = CorvalaSDKController::GetUnsignQuickFailedEvent;
    QuickPayManager::instance().isQuickCustomer = true;
    UIScreenController::QueuePopup(name);
    frames(2);
    EXPECT_EQ(text(name, "Title"), "Cancel password-free payment");
    EXPECT_TRUE(shown(name, "Content"));
    tap(name, "Content/OkButton");
    // The popup subscribes when OK is tapped, one handler for each possible answer. Whichever
    // answer comes first has to remove both, or the other would act on a request that is already
    // settled.
    EXPECT_EQ(ok.count(), 1);
    EXPECT_EQ(failed.count(), 1);
    failed.invoke("no");
    EXPECT_EQ(ok.count() + failed.count(), 0) << "both handlers leave on the answer";
    ok.invoke("late");
    EXPECT_TRUE(QuickPayManager::instance().isQuickCustomer) << "a late success reaches no closed popup";

    // After a refusal the same popup can be opened again and subscribes afresh, so this success
    // reaches it.
    UIScreenController::QueuePopup(name);
    frames(2);
    tap(name, "Content/OkButton");
    ok.invoke("yes");
    EXPECT_FALSE(QuickPayManager::instance().isQuickCustomer);
    EXPECT_FALSE(shown(name, "Content"));
    EXPECT_TRUE(shown(name, "UnsignTip"));
    EXPECT_EQ(ok.count() + failed.count(), 0);
}

TEST_F(PayChannelPopups, RegistrationFromTheAccountToQuickPay) {
    const struct {
        const char* text;
        bool phone, email;
    } checks[] = {{"13512345678", true, false},      {"1351234567", false, false},
                  {"1351234567x", true, false},      {"135 1234567", true, false},
                  {"1351234567\u4e00", true, false}, {"135123456\u4e00", false, false},
                  {"a@b.cn", false, true},           {"", false, false}};
    for (const auto& c : checks) {
        EXPECT_EQ(AlipayRegisterScreen::checkPhone(c.text), c.phone) << c.text;
        EXPECT_EQ(AlipayRegisterScreen::checkEmail(c.text), c.email) << c.text;
    }

    const char* name = AlipayRegisterScreen::NAME;
    auto& signOk = CorvalaSDKController::GetLoginInfoSuccessEvent;
    QuickPayManager& quick = QuickPayManager::instance();
    // This names the screen to return to once the quick pay is verified. The success clears it, as
    // the end of the test checks.
    quick.ScreenName = "FrontUI";
    int followUps = 0;
    // This stands in for the purchase that waits for the registration. It must run once, and the
    // event must be empty afterwards so that a later registration does not repeat it.
    quick.buyPackageEventHandle.subscribe([&] { ++followUps; });
    UIScreenController::PushScreen(name);
    frames(2);
    ASSERT_EQ(UIScreenController::GetTopScreenName(), name);
    EXPECT_EQ(text(name, "RegisterTitle"), "Alipay password-free payment");
    auto* screen = dynamic_cast<AlipayRegisterScreen*>(UIScreenController::GetScreenFromCache(name));
    ASSERT_NE(screen, nullptr);
    ui::TextField* account = find(name, "SecondStep/AccountInput")->get<ui::TextField>();
    ASSERT_NE(account, nullptr);
    EXPECT_TRUE(account->isSelected()) << "the typing goes to the account at once";

    // An e-mail account wants a phone number; ten digits are not one: both warnings, nothing sent.
    account->setValue("a@b.cn");
    screen->OnLoginIdFinished();
    EXPECT_TRUE(shown(name, "SecondStep/PhoneInput"));
    find(name, "SecondStep/PhoneInput")->get<ui::TextField>()->setValue("1351234567");
    screen->OnSumbitBtn();
    EXPECT_TRUE(shown(name, "SecondStep/PhoneWarning"));
    EXPECT_TRUE(shown(name, "SecondStep/AccountWarning"));
    // The sign-in handler is subscribed on a valid submit, so a count of 0 shows that the submit
    // was turned down.
    EXPECT_EQ(signOk.count(), 0);

    // An 11-digit account alone is the account and the phone number.
    account->setValue("");
    screen->OnLoginIdValueChange();
    account->setValue("13512345678");
    screen->OnSumbitBtn();
    EXPECT_EQ(screen->aliId, "13512345678");
    // The phone entry was last given ten digits, so the full number here can only come from the
    // account.
    EXPECT_EQ(screen->phoneN, "13512345678");
    EXPECT_EQ(signOk.count(), 1);
    // A second submit before the answer must not add a second handler, or one answer would be
    // handled twice.
    screen->OnSumbitBtn();
    EXPECT_EQ(signOk.count(), 1) << "subscribed once";
    signOk.invoke("ok");
    EXPECT_EQ(signOk.count(), 0);
    EXPECT_TRUE(shown(name, "ThirdStep"));
    EXPECT_EQ(text(name, "ThirdStep/SendCodeButton/Label"), "Again in 29");
    EXPECT_TRUE(find(name, "ThirdStep/CodeInput")->get<ui::TextField>()->isSelected()) << "then to the code";

    find(name, "ThirdStep/CodeInput")->get<ui::TextField>()->setValue("4711");
    screen->OnVerifyBtn();
    ASSERT_NE(UIScreenController::Instance(), nullptr);
    // The flag is lowered first, so finding it raised after the verification is the success
    // handler's doing.
    UIScreenController::Instance()->isStopQueuePopup = false;
    // The screen back shows before the agreement counts: the player becomes a customer after the push.
    std::optional<bool> customerAtReturn;
    // The optional tells three outcomes apart: empty if the return to FrontUI was never announced,
    // false if it came before the agreement counted, true if it came after. The scoped connection
    // ends with the test, whose locals the lambda captures.
    const eng::ScopedConnection returned =
        UIScreenController::OnChangedScreen().subscribeScoped([&](const std::string& s) {
            if (s == "FrontUI") customerAtReturn = quick.isQuickCustomer;
        });
    CorvalaSDKController::GetVerifySuccessEvent.invoke("ok");
    EXPECT_TRUE(UIScreenController::Instance()->isStopQueuePopup) << "the screen back queues no offers";
    frames(2);
    EXPECT_EQ(customerAtReturn, std::optional<bool>(false));
    EXPECT_TRUE(quick.isQuickCustomer);
    EXPECT_EQ(Globals::ThirddPayType, OnlineSettings::instance().ALIPAY_QUICK);
    EXPECT_EQ(followUps, 1);
    EXPECT_TRUE(quick.buyPackageEventHandle.empty());
    EXPECT_TRUE(quick.ScreenName.empty());
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "FrontUI");
    // Counts cannot be negative, so a sum of 0 means that both the success and the failure handler
    // are gone.
    EXPECT_EQ(CorvalaSDKController::GetVerifySuccessEvent.count() +
                  CorvalaSDKController::GetVerifyFailedEvent.count(),
              0);
}

// Opening empties what the three entries show; leaving the code step for the account step keeps the
// typing on the code input.
TEST_F(PayChannelPopups, RegistrationOpensEmptyAndTheCodeStepsBackKeepsTheCodeFocused) {
    const char* name = AlipayRegisterScreen::NAME;
    QuickPayManager::instance().ScreenName = "FrontUI";
    UIScreenController::PushScreen(name);
    frames(2);
    auto* screen = dynamic_cast<AlipayRegisterScreen*>(UIScreenController::GetScreenFromCache(name));
    ASSERT_NE(screen, nullptr);
    const char* entries[] = {"SecondStep/AccountInput/Text", "SecondStep/PhoneInput/Text",
                             "ThirdStep/CodeInput/Text"};
    // The text goes straight into the labels the player sees, not through the fields' setValue, so
    // the check covers what is on display after the opening.
    for (const char* path : entries) find(name, path)->get<ui::Label>()->text = "13512345678";
    // Show() is called by hand on a screen that is already open, standing for a later opening of
    // the cached screen with old text in it.
    screen->Show();
    for (const char* path : entries) EXPECT_EQ(text(name, path), "") << path;
    EXPECT_NE(screen->ali_Login_Id, nullptr);
    EXPECT_NE(screen->phoneNumber, nullptr);
    EXPECT_NE(screen->code_Number, nullptr);

    // The code step is entered directly, without an account or a sign-in answer, because only the
    // step back is tested here.
    screen->ShowVerifyView();
    screen->OnVerfiyViewCancelBtn();
    EXPECT_TRUE(shown(name, "SecondStep"));
    EXPECT_FALSE(shown(name, "ThirdStep"));
    EXPECT_TRUE(find(name, "ThirdStep/CodeInput")->get<ui::TextField>()->isSelected());
}

TEST_F(PayChannelPopups, TheSettingsOfferThePreferredMethodOnlyWithAPaymentChoice) {
    // The row needs confirmType 2 and no special payment: with 133 set as the special payment, the
    // same confirmType 2 no longer offers it.
    const struct {
        const char* what;
        int confirmType, special;
        bool offered;
    } cases[] = {{"a plain confirmation", 1, 0, false},
                 {"a payment choice", 2, 0, true},
                 {"the channel's own payment", 2, 133, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ThirdPaymentManager::mdata.confirmType = c.confirmType;
        ThirdPaymentManager::markTheSpecialPay = c.special;
        PlayerInfo::Instance().Purchases().thirdLastPayType(1);
        UIScreenController::QueuePopup("SettingsPopup");
        frames(2);
        EXPECT_EQ(shown("SettingsPopup", "Grid/PriorityPaymentsRow"), c.offered);
        if (c.offered) {
            EXPECT_EQ(text("SettingsPopup", "Grid/PriorityPaymentsRow/Method"), "WeChat Pay");
            tap("SettingsPopup", "Grid/PriorityPaymentsRow");
            frames(2);
            EXPECT_EQ(UIScreenController::GetCurrentPopupName(), PriorityPayments::NAME);
        }
        // The offered case leaves the preferred-method popup above the settings, so one closing
        // may not be enough. The loop runs until no popup is current, and the next case then
        // queues its settings on an empty screen.
        while (!UIScreenController::GetCurrentPopupName().empty()) {
            UIScreenController::ClosePopup();
            frames(2);
        }
    }
}
