/*
 * Plays the native side of the platform bridge: a message names a method of the receiver and
 * carries one text, the method raises a static event or changes global state, and the tests watch
 * the subscribers, the log and that state. A test creates the receiver first, subscribes to the
 * event it cares about and then sends, because a message is not kept for later subscribers. The
 * events belong to the class and not to an object, so handlers need no pointer to the receiver.
 * Further tests cover the receiver's single instance, delivery on the next frame, failures that
 * stay inside one callback, and the login dialog.
 */
#include "online/platform/CorvalaSDKController.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "engine/audio/AudioListener.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "online/platform/PlatformFixture.h"
#include "testkit/MenuScene.h"
#include "ui/framework/HUIModal.h"

namespace {

using Receiver = PlatformFixture;
using R = CorvalaSDKController;

TEST_F(Receiver, OnlyTheFirstReceiverStaysAndItSurvivesSceneLoads) {
    CorvalaSDKController& first = receiver();
    // Marks the first receiver, so that the last check can tell it from a fresh object with
    // default state.
    first.IsNeedLoginWhenPurchase = true;
    engine.runFrame(1.0 / 60);
    receiver();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(R::SharedInstance(), &first);
    // The number counts receivers created, not receivers alive: it is 2 here while the search
    // below finds one.
    EXPECT_EQ(R::_instanceNo, 2);
    int receivers = 0;
    for (auto* r : engine.world().findAll<CorvalaSDKController>(true)) receivers += r ? 1 : 0;
    EXPECT_EQ(receivers, 1);
    // The new scene is empty and creates no receiver, so the one found after the load must have
    // been carried over.
    engine.scenes().registerScene("Other", [](eng::World&) {});
    ASSERT_TRUE(engine.scenes().load("Other"));
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(R::SharedInstance(), &first);
    EXPECT_TRUE(first.IsNeedLoginWhenPurchase) << "the first keeps its state";
}

// Every callback that re-raises: the platform's message reaches its event with the text unchanged.
TEST_F(Receiver, EachCallbackRaisesItsEventWithTheTextUnchanged) {
    receiver();
    // The left column is the exact name the platform sends, odd spellings and mixed capitals
    // included, since a message finds its method by that text. Event names do not always follow
    // it: OnRestoredSuccess raises PurchaseEvent and OnResumeGame raises VideoFailedEvent. A new
    // callback that only passes its text on belongs in this table.
    const std::pair<const char*, R::TextEvent*> cases[] = {
        {"OnGetChannelId", &R::GetChannelIdEvent},
        {"onIsSoundEnableEvent", &R::IsSoundEnableEvent},
        {"onUserLogedInEvent", &R::UserLogedInEvent},
        {"onLoginFailed", &R::SnsLoginFailedEvent},
        {"onTWFacebookLoginSuccess", &R::TWFacebookLoginSuccessEvent},
        {"onTWFacebookLoginFail", &R::TWFacebookLoginFailEvent},
        {"OnUpdateSnsStatus", &R::UpdateSnsBindStatus},
        {"BindPhoneUnify", &R::OnBindPhoneUnifyEvent},
        {"onPurchaseProductSuccess", &R::PurchaseProductSuccessEvent},
        {"onPurchaseProductFail", &R::PurchaseProductFailEvent},
        {"onPurchaseKeySuccess", &R::PurchaseKeySuccessEvent},
        {"onPurchaseKeyFail", &R::PurchaseKeyFailEvent},
        {"onWillStartStorePaymentSuccess", &R::WillStartStorePaymentSuccessEvent},
        {"onWillStartStorePaymentFail", &R::WillStartStorePaymentFailedEvent},
        {"OnGetLastTimePayTypeSuccess", &R::getLastTimePayTypeEvent},
        {"OngetPredictPaymentSuccess", &R::getPredictPaymentEvent},
        {"onGetSimCardActivityListSuccess", &R::GetSimCardActivityListEvent},
        {"OnCanUsedSIMCardSucceeded", &R::GetSimCardWorkSuccessEvent},
        {"OnCanUsedSIMCardFailed", &R::GetSimCardWorkFailedEvent},
        {"OnIsQuickPayCustomerSucceeded", &R::GetIsQuickPayCustomerSuccessEvent},
        {"OnIsQuickPayCustomerFailed", &R::GetIsQuickPayCustomerFailedEvent},
        {"OnthirdpayAgreementSignSucceeded", &R::GetLoginInfoSuccessEvent},
        {"OnthirdpayAgreementSignFailed", &R::GetLoginInfFailedEvent},
        {"OnSignAckSucceeded", &R::GetVerifySuccessEvent},
        {"OnSignAckFailed", &R::GetVerifyFailedEvent},
        {"OnUnsignQuickPayAgreementSucceeded", &R::GetUnsignQuickSuccessEvent},
        {"OnUnsignQuickPayAgreementFailed", &R::GetUnsignQuickFailedEvent},
        {"OnRestoredSuccess", &R::PurchaseEvent},
        {"OnPrint3dPurchaseSuccess", &R::Print3dPurchaseSuccessEvent},
        {"OnPrint3dPurchaseFailed", &R::Print3dPurchaseFailedEvent},
        {"OnGetFeedbackConfig", &R::GetFeedbackConfigEvent},
        {"OnGetGivensForProductConfig", &R::GetGivensForProductConfigEvent},
        {"onGetNoticeContentFromHubeiConfigStart", &R::GetNoticeContentFromHuBeiEventStart},
        {"onGetNoticeContentFromHuBeiConfig", &R::GetNoticeContentFromHuBeiEvent},
        {"onGetNoticeContentFail", &R::GetNoticeContentFailEvent},
        {"onGetBoxConfig", &R::GetBoxConfigEvent},
        {"onGetAwardsSuccess", &R::onGetAwardsSuccessEvent},
        {"onGetActivityListSuccess", &R::GetActivityListSuccessEvent},
        {"onGetActivityListFail", &R::GetActivityListFailEvent},
        {"onGetActivityPopupSuccess", &R::GetActivityPopupSuccess},
        {"onGetActivityPopupFail", &R::GetActivityPopupFail},
        {"onGetActivityAwardSuccess", &R::GetActivityAwardSuccessEvent},
        {"onGetActivityAwardFail", &R::GetActivityAwardFailEvent},
        {"OnReceivePushContent", &R::OnReceivePushContentEvent},
        {"OnCheckCollectAwardsFail", &R::OnCheckCollectAwardsFailEvent},
        {"OnReportUserGameDataSucceeded", &R::OnReportUserGameDataSucceededEvent},
        {"OnReportUserGameDataFailed", &R::OnReportUserGameDataFailedEvent},
        {"OnVideoReward", &R::VideoFinishEvent},
        {"OnResumeGame", &R::VideoFailedEvent},
        {"OnDowloadStart", &R::DownloadStartEvent},
        {"OnDowloadFinished", &R::DowloadFinisheEvent},
        {"OnInstallStart", &R::InstallStartEvent},
        {"OnInstallFinished", &R::InstallFinishedEvent},
        {"OnDownloadProgress", &R::DownloadProgressEvent},
        {"OnGetShareUrl", &R::GetShareUrlEvent},
        {"OnReadInviteData", &R::ReadInviteDataEvent},
        {"OnGetFeatureShareUrl", &R::OnGetFeatureShareUrlEvent},
        {"OnReadFeatureShareData", &R::OnReadFeatureShareDataEvent},
        {"OnGetWXRedPackageShareCount", &R::GetWXRedPackageShareCountEvent},
        {"OnWeixinMessageByWebUrlEvent", &R::WeixinMessageByWebUrlEvent},
        {"ShareResult", &R::ShareResultEvent},
        {"OnLeaderboardListGotSuccess", &R::LeaderboardListGotSuccessEvent},
        {"onLeaderboardListGotFail", &R::LeaderboardListGotFailEvent},
        {"OnGetRecordSuccess", &R::GetGameDataRecordSuccessEvent},
        {"OnGetRecordFailed", &R::GetGameDataRecordFailedEvent},
        {"OnSubmitRecordSuccess", &R::SubmitGameDataRecordsuccessEvent},
        {"OnSubmitRecordFailed", &R::SubmitGameDataRecordFailedEvent},
        {"OnGetSurveyInfoSuccess", &R::GetSurveyInfoSuccessEvent},
        {"OnGetSurveyResultSuccess", &R::GetSurveyResultSuccessEvent},
        {"OnGetSurveyResultFail", &R::GetSurveyResultFailEvent},
        {"OnGetNearByPeopleSuccess", &R::GetSearchNearBySuccessEvent},
        {"onHasBbsNewInfo", &R::HasBbsNewInfoEvent},
    };
    for (const auto& [method, event] : cases) {
        // The start value differs from an empty string, so an event that never rose is told apart
        // from one that rose with empty text.
        std::string got = "<none>";
        event->subscribe([&got](const std::string& t) { got = t; });
        // The outer spaces, brackets and "||" would expose a callback that trims, parses or splits
        // its text, and the method name inside makes each message unique.
        send(method, std::string(" ") + method + " [1]||x ");
        EXPECT_EQ(got, std::string(" ") + method + " [1]||x ") << method;
    }
    const std::pair<const char*, R::PlainEvent*> plain[] = {
        {"OnVideoRefreshUI", &R::VideoRefreshUIEvent},
        {"OnImgShareSucceeded", &R::ImgShareSucceededEvent},
        {"TakeScreenShot", &R::OnScreenShotEvent},
    };
    for (const auto& [method, event] : plain) {
        int calls = 0;
        event->subscribe([&calls] { ++calls; });
        // These events have no parameter, so the text that comes with the message is dropped.
        send(method, "ignored");
        EXPECT_EQ(calls, 1) << method;
    }
    // the order pairs are split at the comma; the order event names the order first
    std::string pair;
    // Both messages put the product before the comma, but the two events take their arguments in
    // opposite order. Both arguments are strings, so a swap would still compile, and only these
    // checks would show it.
    R::PurchaseProductSuccessWithOrderEvent.subscribe(
        [&](const std::string& p, const std::string& o) { pair = p + "|" + o; });
    send("onPurchaseProductSuccessWithOrder", "coins_6,ORD1");
    EXPECT_EQ(pair, "coins_6|ORD1");
    R::PurchaseProductOrderEvent.subscribe(
        [&](const std::string& o, const std::string& p) { pair = o + "|" + p; });
    send("onPurchaseProductOrder", "coins_6,ORD2");
    EXPECT_EQ(pair, "ORD2|coins_6");
    // the questionnaire events carry the "url" of their JSON text
    std::string url;
    R::CanShowQuestionnaireEvent.subscribe([&](const std::string& u) { url = u; });
    send("CanShowQuestionnaire", R"({"url":"https://q.example/1","id":3})");
    EXPECT_EQ(url, "https://q.example/1");
}

TEST_F(Receiver, TheQuestionnaireCallbacksDropUnusableTextQuietly) {
    struct Case {
        const char* text;
        const char* url;  // null: no event
    };
    // A url that is a number is turned into text, so 42 arrives as "42". A missing url, a list in
    // place of an object and text that is not JSON raise no event at all.
    const std::vector<Case> cases = {{R"({"url":"https://q.example/2"})", "https://q.example/2"},
                                     {R"({"url":42})", "42"},
                                     {R"({"id":3})", nullptr},
                                     {"[1,2]", nullptr},
                                     {"not json", nullptr}};
    receiver();
    for (const char* method : {"CanShowQuestionnaire", "FinishQusetionnaire"}) {
        R::TextEvent& event = std::string(method) == "CanShowQuestionnaire" ? R::CanShowQuestionnaireEvent
                                                                            : R::FinishQuestionnaireEvent;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(method) + " " + c.text);
            int raised = 0;
            std::string url;
            // The connection is kept so that the handler can be removed before raised and url go
            // out of scope. The event is static and would otherwise still hold references to them
            // when the next case is sent.
            const auto id = event.subscribe([&](const std::string& u) {
                ++raised;
                url = u;
            });
            send(method, c.text);
            event.unsubscribe(id);
            EXPECT_EQ(raised, c.url ? 1 : 0);
            if (c.url) {
                EXPECT_EQ(url, c.url);
            }
        }
    }
    // Only the debug log's arrival lines; the platform's text is no failure of the game.
    for (const auto& line : logs.lines()) {
        // Arrival lines are themselves logged at error level, so the check cannot ask for no
        // errors. It accepts those that contain ", data: " and fails on any other.
        if (line.level == eng::LogLevel::Error) {
            EXPECT_NE(line.text.find(", data: "), std::string::npos) << line.text;
        }
    }
}

TEST_F(Receiver, AnSdkAnswerArrivesAsItsCallbackTheNextFrame) {
    receiver();
    auto& sdk = phone();
    // The answer is sent from inside the SDK call, before that call has returned. Since it waits
    // for the next frame, the game's handler never runs in the middle of GetWeChatUserInfo.
    sdk.on("getWXUserInfo", [](const native::Call&) {
        native::sendMessage(R::OBJECT_NAME, "OnGetShareUrl", "https://share.example/a");
        return native::Value(native::Null{});
    });
    std::string got;
    R::GetShareUrlEvent.subscribe([&](const std::string& t) { got = t; });
    Corvala::GetWeChatUserInfo();
    EXPECT_EQ(got, "") << "not before the next frame";
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(got, "https://share.example/a");
}

TEST_F(Receiver, StopAndResumeSetTheTimeScale) {
    receiver();
    std::string failed;
    R::VideoFailedEvent.subscribe([&](const std::string& t) { failed = t; });
    // Stop comes first so that the later 1 is proved to be set by the resume and is not just the
    // scale the test began with.
    send("OnStopGame", "11");
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(debugLine("视频奖励-------stop :11"));
    send("OnResumeGame", "11");
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    // Resuming also raises the video failure event with the same text, so a listener there hears
    // of every resume.
    EXPECT_EQ(failed, "11");
}

TEST_F(Receiver, SoundEnabledSetsTheListenerOnlyForBooleanTexts) {
    receiver();
    const struct {
        const char* text;
        float before, after;
    } cases[] = {{"false", 1.0f, 0.0f}, {"TRUE", 0.0f, 1.0f}, {" False\n", 1.0f, 0.0f},
                 {"", 0.5f, 0.5f},      {"0", 0.5f, 0.5f},    {"yes", 0.0f, 0.0f}};
    for (const auto& c : cases) {
        eng::AudioListener::setVolume(c.before);
        send("SoundEnabled", c.text);
        EXPECT_FLOAT_EQ(eng::AudioListener::volume(), c.after) << c.text;
        // The line is logged for unreadable texts too, with the text exactly as it came.
        EXPECT_TRUE(debugLine(std::string("Set SoundEnabled value = ") + c.text));
    }
    // The listener's volume is global and outlasts the test, so it is left at a fixed value
    // whatever the last case wrote.
    eng::AudioListener::setVolume(0.0f);
}

TEST_F(Receiver, ExitCallbacksSpeakOnlyWhenSomeoneListens) {
    receiver();
    // With no subscriber the callback does not even write its success line. The same message is
    // sent again below with one subscriber, and both the call and the line appear.
    send("onExitConfirmed", "x");
    EXPECT_FALSE(debugLine("ExitConfirmed success"));
    int confirmed = 0;
    R::ExitConfirmedEvent.subscribe([&](const std::string&) { ++confirmed; });
    send("onExitConfirmed", "x");
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(debugLine("ExitConfirmed success"));
}

TEST_F(Receiver, ACallbackBeforeItsHandlerExistsIsLost) {
    receiver();
    // The id is read before anything is sent, so the check after Init compares with the real
    // starting value and assumes no particular default.
    const std::string before = Corvala::ChannelId();
    send("OnGetChannelId", "EARLY");  // before Init subscribed the facade's handler
    phone();
    Corvala::Init();
    EXPECT_EQ(Corvala::ChannelId(), before);
    // The same message now has an effect, which shows that the first was lost for want of a
    // handler and not for its content. The id is not simply the text sent: the facade's handler
    // works it out.
    send("OnGetChannelId", "LATE");
    EXPECT_EQ(Corvala::ChannelId(), "KA0S0N00000") << "no SIM known: the id without SIM";
}

TEST_F(Receiver, AThrowingHandlerOrParseEndsOnlyThatCallback) {
    receiver();
    int after = 0;
    // Handlers run in the order they subscribed and nothing catches between them, so the first
    // one's exception also skips the second. It is caught around the callback as a whole and
    // logged with the class, the method and the exception's text.
    R::ShareResultEvent.subscribe([](const std::string&) { throw std::runtime_error("bad share"); });
    R::ShareResultEvent.subscribe([&](const std::string&) { ++after; });
    send("ShareResult", "1");
    EXPECT_EQ(after, 0) << "the callback ended at the throwing handler";
    EXPECT_TRUE(logs.contains("CorvalaSDKController.ShareResult failed: bad share"));
    // parsing failures end their callback the same way, and the pump goes on
    send("LoginFrom", "abc");
    EXPECT_TRUE(logs.contains("CorvalaSDKController.LoginFrom failed"));
    send("onPopupSwitchAccount", "201");
    EXPECT_FALSE(R::hasDiffAccount);
    send("GetWeChatUserInfoCallback", "not json");
    EXPECT_TRUE(logs.contains("CorvalaSDKController.GetWeChatUserInfoCallback failed"));
    std::string share;
    // A normal message after the failures shows that the receiver still dispatches and that no
    // earlier error stays behind.
    R::GetShareUrlEvent.subscribe([&](const std::string& t) { share = t; });
    send("OnGetShareUrl", "next");
    EXPECT_EQ(share, "next");
}

TEST_F(Receiver, AHandlerThatLeavesDuringItsCallIsNotCalledAgain) {
    receiver();
    int a = 0, b = 0;
    // The handler needs its own connection, which exists only once subscribe has returned. It
    // therefore captures the variable by reference and reads it when called; a copy would still
    // hold 0.
    eng::Connection self = 0;
    self = R::VideoFinishEvent.subscribe([&](const std::string&) {
        ++a;
        R::VideoFinishEvent.unsubscribe(self);
    });
    R::VideoFinishEvent.subscribe([&](const std::string&) { ++b; });
    // The first message gives a = 1 and b = 1: removing the running handler must not make the
    // event skip the next one. The second reaches b alone, which leaves a = 1 and b = 2.
    send("OnVideoReward", Corvala::videoAd_07);
    send("OnVideoReward", Corvala::videoAd_07);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(Receiver, TheModalAlertStartsAWeChatLoginAndDismissAlertClosesIt) {
    // The dialog's texts are compared in Chinese below, so that language has to be in place before
    // the scene and the dialog are built, and it stays for the whole test.
    const ShippedStringsIn chinese("chinese");
    // The menu scene must exist before the alert is sent, because the dialog is attached to its
    // popup anchor.
    UIScreenController& screens = testkit::MakeShippedMenuScene(engine);
    receiver();
    auto& sdk = phone();
    sdk.returns("snsLogin", native::Null{});
    send("ShowSnsLoginAlert", "");
    // This stops the test before the instance is dereferenced, as the check on panel does before
    // btns and txtBtnNames are read at index 0.
    ASSERT_TRUE(HUIModal::IsShown());
    HUIModal& dialog = *HUIModal::instance();
    EXPECT_EQ(dialog.node().parent(), screens.popupAnchor);
    HUIModal::HModalPopup& panel = dialog._okContentPanel;
    ASSERT_TRUE(panel.panel && panel.content && !panel.btns.empty() && !panel.txtBtnNames.empty());
    EXPECT_TRUE(panel.panel->isActiveSelf());
    EXPECT_EQ(panel.content->text, "授权过期，需要重新授权登录");
    EXPECT_EQ(panel.txtBtnNames[0]->text, "确定");
    // The back key leaves it open.
    eng::Input::queueKey(eng::KeyCode::Escape, true);
    engine.runFrame(1.0 / 60);
    eng::Input::queueKey(eng::KeyCode::Escape, false);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(HUIModal::IsShown());
    send("DismissAlert", "");
    EXPECT_FALSE(HUIModal::IsShown());
    EXPECT_FALSE(panel.panel->isActiveSelf());
    // Closing by DismissAlert does not count as pressing the button: no login has been requested
    // so far.
    EXPECT_TRUE(sdk.callsOf("snsLogin").empty());

    // Its button starts a WeChat login and the dialog stays on screen.
    send("ShowSnsLoginAlert", "");
    // The panel reference taken from the first alert is used again, so this step relies on the
    // dialog being hidden and shown again, not destroyed and rebuilt.
    panel.btns[0]->get<ui::Button>()->onClick();
    ASSERT_EQ(sdk.callsOf("snsLogin").size(), 1u);
    // The login type goes to the phone as a 32-bit integer, and it must be the call's only
    // argument.
    EXPECT_EQ(sdk.callsOf("snsLogin").front().args, native::Args{int32_t{202}});
    // A press does not close the dialog as DismissAlert does: the panel is still active after the
    // login has been requested.
    EXPECT_TRUE(panel.panel->isActiveSelf());
}

}  // namespace
