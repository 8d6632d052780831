// The news notice popup and the account popups on their shipped layouts: the notice sequence with its
// back-key lock, the account switch's texts and same-account close, the follow popup's copy lock, the
// changed-data message, the store rating's answers, and the popups that lead on when they close.
#include <gtest/gtest.h>

#include "../../ui/front/FrontFixture.h"
#include "data/device/DeviceUtility.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/native/Receivers.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/account/LoginPopups.h"
#include "online/account/NoticePopup.h"
#include "online/account/profile/NickNamePopup.h"
#include "online/platform/CorvalaSDKController.h"
#include "run/rendering/CharacterRendering.h"
#include "shop/offers/CustomizationDataManager.h"
#include "testkit/GiftPackages.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/Strings.h"
#include "ui/wardrobe/UIModelController.h"

namespace {

class AccountPopupsTest : public fronttest::FrontTest {
  protected:
    // The login kinds and the text type are statics that a popup reads when it opens. They go back
    // to 0 here so that a later test does not open with the texts of this one.
    void TearDown() override {
        NoticeManager::ResetForTests();
        GotoLoginTipPopup::preLoginType = GotoLoginTipPopup::curLoginType = 0;
        ResumeBackupPopup::textType = 0;
        FrontTest::TearDown();
    }
    // Pushes a popup, lets two frames pass for the controller to show it, and returns the cached
    // screen as the type asked for. The name and the type must match, since the cast gives null
    // for a screen of another class.
    template <typename T>
    T& open(fronttest::Menus& m, const char* name) {
        UIScreenController::PushPopup(name);
        m.frames(2);
        auto* popup = dynamic_cast<T*>(UIScreenController::GetScreenFromCache(name));
        EXPECT_NE(popup, nullptr) << name;
        return *popup;
    }
    // Sends the back key through the behaviour that handles it and not through a popup's own
    // method, so a lock or a refusal in the popup is tested on the real path.
    static void back(fronttest::Menus& m) {
        m.engine.world().create("BackKey").add<BackBtnBehaviourAndroid>().Send();
    }
};

TEST_F(AccountPopupsTest, TheNoticePopupShowsEachNoticeAndIgnoresAnEarlyBackKey) {
    Globals::hasSIM = true;
    // The two notices differ on purpose. The first has a message but no button text, so the button
    // falls back to the string table; the second brings its own button text, which must replace
    // that fallback.
    const auto reply = MyJsonData::Parse(
        R"({"code":0,"data":{"news":[{"TypeId":"1","Type":1,"Title":"标题一","Msg":"正文一"},)"
        R"({"TypeId":"2","Type":1,"Title":"标题二","BtnText":"去商店"}],)"
        R"("StartDate":"2024-05-01","EndDate":"2024-06-01","frequency":1}})");
    // The reply goes straight into the request's callback, so no network is involved. CheckNotice
    // then has to accept it before the popup is opened.
    NoticeManager::Instance().OnRequestNoticeCallback(0, 0, &*reply);
    ASSERT_TRUE(NoticeManager::Instance().CheckNotice());
    fronttest::Menus m(stub);
    m.openFront();
    NoticePopup& popup = open<NoticePopup>(m, "NoticePopup");
    ASSERT_NE(popup.m_titleLabel, nullptr);
    EXPECT_EQ(popup.m_titleLabel->text, "标题一");
    EXPECT_EQ(popup.m_detailsLabel->text, "正文一");
    EXPECT_EQ(popup.m_buttonLabel->text, "OK") << "no button text of its own, the table's";
    EXPECT_TRUE(popup.textObject->isActiveSelf());
    EXPECT_FALSE(popup.pictureObject->isActiveSelf());

    // The popup has been up for only two frames here, which is within its lock, so the title must
    // still be that of the first notice.
    back(m);
    EXPECT_EQ(popup.m_titleLabel->text, "标题一") << "locked just after it appeared";
    // Forty frames are enough for the lock to run out. The same key then moves on to the second
    // notice instead of closing the popup.
    m.frames(40);
    back(m);
    m.frames(2);
    EXPECT_EQ(popup.m_titleLabel->text, "标题二");
    EXPECT_EQ(popup.m_buttonLabel->text, "去商店");
    // Waits again because the second notice has only just appeared. Closing it leaves no notice to
    // show, so the popup itself goes.
    m.frames(40);
    popup.OnClickClose();
    m.frames(3);
    EXPECT_FALSE(UIScreenController::IsPopupInQueue("NoticePopup")) << "the last notice closes the popup";
}

// A product offer shows what it sells, text or picture notice alike: the character on the shared popup
// anchor over the layout's model place, with the board of "character|board" under its feet, placed
// two ends of frame later; words after the bar that name no board leave the character on foot.
TEST_F(AccountPopupsTest, AProductNoticeShowsItsCharacterWithItsBoard) {
    Globals::hasSIM = true;
    const std::string product = "com.tovrik.velmorglidders.notice";
    CustomizationDataManager::ResetForTests();
    // The notice names a product, and what it shows comes from the package stored under that id.
    // The same string therefore goes into the package here and into each reply below.
    CustomizationDataManager::mData.push_back(testkit::giftPackage(product, 0));
    fronttest::Menus m(stub);
    m.openFront();
    CharacterModel::registerParts();
    NORVAK::Velmor::Characters::CharacterRendering::registerType();
    eng::World& w = m.engine.world();
    eng::Node& anchor = w.create("TutorialPopupAnchor");
    UIModelController& models = w.create("Models").add<UIModelController>();
    models.SetTutorialPopupAnchor(&anchor);
    models.avatarTemplate = eng::Resources::loadTemplate("Prefabs/Characters/RunnerModel");
    ASSERT_NE(models.avatarTemplate, nullptr);
    // Two cameras are needed because the place for the model is laid out in the flat interface
    // while the model stands in the 3D scene. The popup converts between them, and the position
    // check below repeats that conversion.
    eng::Camera& flat = w.create("Camera2D").add<eng::Camera>();
    flat.orthographic = true;
    eng::Camera& deep = w.create("Camera3D").add<eng::Camera>();
    m.controller->Camera2DNormal = &flat;
    m.controller->Camera3D = &deep;
    // The board models the scene's factory knows: the hotrod's, drawn with the plain board.
    eng::Node& factoryNode = w.create("Factory");
    // The node stays inactive while the factory is added and given its board list, and is
    // activated afterwards, so that the factory starts with the list already in place.
    factoryNode.activate(false);
    auto& factory = factoryNode.add<HoverboardModelPreviewFactory>();
    HoverboardModelPreviewFactory::HoverboardModelSetup setup;
    // The factory's entry takes its name from the catalogue's model name for the hotrod, so the
    // board named in a notice can be matched to it.
    setup.name = std::string(Rovurirediz::boardData.Get(Rovurirediz::BoardType::hotrod).boardModelName);
    setup.assetbundleName = "Hoverboard";
    factory.rovurirediz = {setup};
    factoryNode.activate(true);
    // Type 1 is a text notice and type 2 a picture notice. Scale and rotation depend on whether a
    // board was found, not on the type: 35 and a turned pose with a board, 40 and a plain front
    // view without. An unknown board name gives the same pose as no name at all.
    const struct {
        int type;
        const char* ext;
        bool board;
        float scale;
        eng::Vec3 rotation;
    } cases[] = {{1, "nimble|hotrod", true, 35, {13.43f, 154.5f, -2}},
                 {2, "nimble|nothing", false, 40, {-6.57f, 180, 0}},
                 {1, "nimble", false, 40, {-6.57f, 180, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ext);
        const auto reply = MyJsonData::Parse(
            R"({"code":0,"data":{"news":[{"TypeId":"1","Type":)" + std::to_string(c.type) +
            R"(,"Title":"礼包","SkipType":2,"SkipModel":1,"ProductId":")" + product + R"(","Ext":")" + c.ext +
            R"("}],"StartDate":"2024-05-01","EndDate":"2099-06-01","frequency":1}})");
        // Each case starts with an empty manager, so the notice of the case before is neither
        // shown again nor held against the new one.
        NoticeManager::ResetForTests();
        NoticeManager::Instance().OnRequestNoticeCallback(0, 0, &*reply);
        ASSERT_TRUE(NoticeManager::Instance().CheckNotice());
        NoticePopup& popup = open<NoticePopup>(m, "NoticePopup");
        // Placing the model takes two ends of frame after the popup appears, so looking for it
        // right after opening could find it missing or not yet in position.
        m.frames(3);
        // The anchor also holds the text notice's own character.
        eng::Node* showcase = nullptr;
        // Leaves out the node of the popup's own character and keeps the other child of the
        // anchor. If the popup has no such character, the child found is the showcase itself.
        for (const auto& child : anchor.children())
            if (!popup.characterModel || child.get() != &popup.characterModel->node()) showcase = child.get();
        ASSERT_NE(showcase, nullptr);
        eng::Node& model = *showcase;
        EXPECT_EQ(model.layer(), NoticePopup::kShowcaseLayer);
        CharacterModel* shown = model.findInTree<CharacterModel>(true);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(popup.m_characterAuthor, nullptr);
        // Follows the layout's place to the screen through the flat camera, then back into the
        // world through the 3D camera at depth 3. The offset of -3 and -200 is added in world
        // units after that, so it does not change with the depth.
        eng::Vec3 screen = flat.worldToScreenPoint(popup.m_characterAuthor->xform().position());
        screen.z = 3;
        const eng::Vec3 at = deep.screenToWorldPoint(screen) + eng::Vec3{-3, -200, 0};
        EXPECT_NEAR(model.xform().position().x, at.x, 1e-2);
        EXPECT_NEAR(model.xform().position().y, at.y, 1e-2);
        EXPECT_NEAR(model.xform().position().z, at.z, 1e-2);
        EXPECT_FLOAT_EQ(model.xform().localScale().x, c.scale);
        const eng::Quat turn = eng::Quat::euler(c.rotation);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1. Comparing the components could fail for an equal pose.
        EXPECT_NEAR(std::abs(eng::Quat::dot(model.xform().localRotation(), turn)), 1.0f, 1e-4);
        // The carrier is expected in all three cases, with or without a board. What differs is the
        // child under it, so the search is by that child's name.
        eng::Node* carrier = shown->GetHoverboardGameObject();
        ASSERT_NE(carrier, nullptr);
        EXPECT_EQ(carrier->findChild(HoverboardModelPreviewFactory::BoardUnderCharacterName) != nullptr,
                  c.board);
        UIScreenController::ClosePopup();
        m.frames(2);
        // The anchor is shared between popups, so a model left on it would also be picked up as
        // the showcase of the next case.
        EXPECT_TRUE(anchor.children().empty()) << "hiding the popup clears its model";
    }
    CustomizationDataManager::ResetForTests();
}

TEST_F(AccountPopupsTest, TheAccountSwitchExplainsByBothKindsAndTheSameAccountJustCloses) {
    // The kinds 201 and 202 are QQ and WECHAT, since the popup opened below with those names shows
    // the same TIP3 text. A previous kind of 0 selects a different text for the same target, and a
    // current kind of 0 has no text at all.
    const struct {
        int pre, cur;
        const char* id;
    } cases[] = {{201, 202, "WECHAT_SWITCHACCOUNT_TIP3"},
                 {0, 202, "WECHAT_SWITCHACCOUNT_TIP4"},
                 {202, 201, "WECHAT_SWITCHACCOUNT_TIP1"},
                 {0, 201, "WECHAT_SWITCHACCOUNT_TIP2"},
                 {201, 0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(GotoLoginTipPopup::GetText(c.pre, c.cur), c.id) << c.pre << ">" << c.cur;

    // The current account is set to the id that the login will report later, which makes this a
    // switch to the same account.
    PlayerInfo::currentOpenId("wx-player-1");
    GotoLoginTipPopup::preLoginType = GotoLoginTipPopup::QQ;
    GotoLoginTipPopup::curLoginType = GotoLoginTipPopup::WECHAT;
    fronttest::Menus m(stub);
    m.openFront();
    GotoLoginTipPopup& popup = open<GotoLoginTipPopup>(m, "GotoLoginTipPopup");
    ASSERT_NE(popup.desc, nullptr);
    EXPECT_EQ(popup.desc->text, Strings::Get("WECHAT_SWITCHACCOUNT_TIP3"));
    EXPECT_FALSE(popup.desc->text.empty());

    // Confirming starts listening for the login's outcome, and a failure ends the listening. That
    // is why the success sent next has no effect until the switch is confirmed a second time.
    popup.OnConfirmSwitchAccount();
    CorvalaSDKController::SnsLoginFailedEvent.invoke("cancelled");
    EXPECT_TRUE(UIScreenController::IsPopupInQueue("GotoLoginTipPopup")) << "a failed login leaves it open";
    CorvalaSDKController::SnsLoginSuccessedEvent.invoke("wx-player-1");
    EXPECT_TRUE(UIScreenController::IsPopupInQueue("GotoLoginTipPopup")) << "no longer listening";
    popup.OnConfirmSwitchAccount();
    CorvalaSDKController::SnsLoginSuccessedEvent.invoke("wx-player-1");
    m.frames(2);
    EXPECT_FALSE(UIScreenController::IsPopupInQueue("GotoLoginTipPopup"));
    EXPECT_EQ(PlayerInfo::currentOpenId(), "wx-player-1");
    // The popup's id stays empty because a login to the account already in use hands it nothing
    // new to switch to.
    EXPECT_TRUE(popup.openid.empty()) << "the save folder is untouched";
}

TEST_F(AccountPopupsTest, TheFollowPopupCopiesOnceInThreeSeconds) {
    fronttest::Menus m(stub);
    m.openFront();
    WeiXinAttentionPopup& popup = open<WeiXinAttentionPopup>(m, "WeiXinAttentionPopup");
    ASSERT_NE(popup.collider, nullptr);
    // The lock is the widget's collider flag: while it is off the button takes no clicks, so the
    // copy cannot be repeated.
    auto* button = popup.collider->get<ui::Widget>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->collider);
    popup.OnClickCopyButton();
    EXPECT_FALSE(button->collider);
    m.frames(60);
    EXPECT_FALSE(button->collider) << "still within three seconds";
    // In total 60 + 130 = 190 frames have passed since the copy, which is beyond the three
    // seconds, while the first 60 were not.
    m.frames(130);
    EXPECT_TRUE(button->collider);
}

TEST_F(AccountPopupsTest, TheChangedDataMessageFollowsItsKind) {
    // The title and the lower line are chosen separately. Kinds 0 and 3 share a title but not the
    // lower line, and kinds 1 and 2 share the lower line but not the title, so neither can be
    // worked out from the other.
    const struct {
        int type;
        const char *main, *sub;
    } cases[] = {{0, "MY_ACCOUNT_CLEAR_DATA_PPOPUP_0", "MY_ACCOUNT_CLEAR_DATA_PPOPUP_1"},
                 {1, "MY_ACCOUNT_CLEAR_DATA_PPOPUP_2", "MY_ACCOUNT_CLEAR_DATA_PPOPUP_3"},
                 {2, "MY_ACCOUNT_CLEAR_DATA_PPOPUP_4", "MY_ACCOUNT_CLEAR_DATA_PPOPUP_3"},
                 {3, "MY_ACCOUNT_CLEAR_DATA_PPOPUP_0", "MY_ACCOUNT_CLEAR_DATA_PPOPUP_5"}};
    for (const auto& c : cases) {
        std::string main, sub;
        ASSERT_TRUE(ResumeBackupPopup::Texts(c.type, main, sub));
        EXPECT_EQ(main, c.main);
        EXPECT_EQ(sub, c.sub);
    }
    std::string main, sub;
    // An unknown kind is reported by the return value, so a caller has to check it before using
    // the two strings.
    EXPECT_FALSE(ResumeBackupPopup::Texts(4, main, sub));

    // The kind is a static that has to be set before the popup opens, because the texts are filled
    // in when it is shown.
    ResumeBackupPopup::textType = 3;
    fronttest::Menus m(stub);
    m.openFront();
    ResumeBackupPopup& popup = open<ResumeBackupPopup>(m, "ResumeBackupPopup");
    ASSERT_NE(popup.subTitle, nullptr);
    EXPECT_EQ(popup.subTitle->text, Strings::Get("MY_ACCOUNT_CLEAR_DATA_PPOPUP_5"));
    back(m);
    m.frames(2);
    EXPECT_TRUE(UIScreenController::IsPopupInQueue("ResumeBackupPopup")) << "the back key does nothing here";
    // Its bottom line and the button under it, which leads to the shop.
    EXPECT_NE(popup.bottomLable, nullptr);
    ASSERT_NE(popup.bottomButton, nullptr);
    // Calls the handler bound to the layout's button, so the test also covers the binding. The
    // popup must close and leave the shop page on top.
    popup.bottomButton->get<ui::Button>()->onClick();
    m.frames(2);
    EXPECT_FALSE(UIScreenController::IsPopupInQueue("ResumeBackupPopup"));
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "UpgradesUI_shop");
}

// The restart dialog's answer after an account switch and the changed-data popup's close button both
// quit, so that the next start loads the new data.
TEST_F(AccountPopupsTest, TheRestartAnswerAndTheChangedDataCloseButtonQuit) {
    const struct {
        const char* popup;
        bool byRestartAnswer;
    } cases[] = {{"GotoLoginTipPopup", true}, {"ResumeBackupPopup", false}};
    // Each case gets its own menus and engine, because a quit seen in the first case must not
    // answer for the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        fronttest::Menus m(stub);
        m.openFront();
        // Opened as the base screen type because the two popups have different classes and nothing
        // specific to either is needed here.
        UIScreen& popup = open<UIScreen>(m, c.popup);
        if (c.byRestartAnswer) {
            // A native message is addressed by object name, so a node with exactly this name and
            // the controller on it must exist before the message is sent.
            m.engine.world().create(CorvalaSDKController::OBJECT_NAME).add<CorvalaSDKController>();
            native::sendMessage(CorvalaSDKController::OBJECT_NAME, "alertButtonClickedEvent", "");
        } else {
            eng::Node* close = popup.node().findChild("CloseButton");
            ASSERT_NE(close, nullptr);
            close->get<ui::Button>()->onClick();
        }
        m.frames(1);
        EXPECT_TRUE(m.engine.hasQuit());
    }
}

// The real-name popup binds its own buttons: close closes it.
TEST_F(AccountPopupsTest, TheRealNamePopupsCloseButtonClosesIt) {
    fronttest::Menus m(stub);
    m.openFront();
    RealNameAuthPopup& popup = open<RealNameAuthPopup>(m, "RealNameAuthPopup");
    // Both buttons are found by the popup itself when it opens. The pointers are checked first,
    // since a renamed node in the layout would leave them null.
    ASSERT_NE(popup.m_confirmBtn, nullptr);
    ASSERT_NE(popup.m_closeBtn, nullptr);
    popup.m_closeBtn->onClick();
    m.frames(2);
    EXPECT_FALSE(UIScreenController::IsPopupInQueue("RealNameAuthPopup"));
}

// Either answer records the version asked for; only rating stops the asking.
TEST_F(AccountPopupsTest, TheRatingAnswersRecordTheVersionAndOnlyRatingStopsTheAsking) {
    const struct {
        bool ok;
        bool neverAsk;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        // The flag starts at the opposite of the expected result, so each answer has to write it.
        // Cancelling must turn true back to false; merely leaving the flag alone would fail.
        PlayerInfo::Instance().Prompts().neverAskForRating(!c.neverAsk);
        PlayerInfo::Instance().Prompts().lastVersionRated("");
        fronttest::Menus m(stub);
        m.openFront();
        RatingPopup& popup = open<RatingPopup>(m, "RatingPopup");
        EXPECT_EQ(popup.shownModelName().empty(), false) << "a character stands beside the request";
        c.ok ? popup.OkClicked() : popup.CancelClicked();
        m.frames(2);
        EXPECT_FALSE(UIScreenController::IsPopupInQueue("RatingPopup")) << c.ok;
        EXPECT_EQ(PlayerInfo::Instance().Prompts().neverAskForRating(), c.neverAsk) << c.ok;
        // The stored version was emptied before the popup opened, so finding the bundle version
        // here proves that this answer wrote it, whichever of the two it was.
        EXPECT_EQ(PlayerInfo::Instance().Prompts().lastVersionRated(),
                  Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
    }
}

// Closing the account help brings the account popup back, the profile kept; a nickname tip goes on to the
// nickname popup unless it was queued as a result.
TEST_F(AccountPopupsTest, TheHelpAndTheNicknameTipLeadOnWhenTheyClose) {
    // The result flag decides what follows a nickname tip: false leads to the nickname popup, true
    // leads nowhere. A null next stands for no popup at all, which the check further down compares
    // as an empty name.
    const struct {
        const char* popup;
        bool result;
        const char* next;
        const char* message;
    } cases[] = {{"RecoverDataPopup2", false, "MyAccountPopup", "先取个名字吧"},
                 {"NickNameTips", false, "NickNamePopup", "先取个名字吧"},
                 {"NickNameTips", true, nullptr, "先取个名字吧"},
                 {"NickNameTips", true, nullptr, ""}};  // the queued text stands, even when empty
    for (const auto& c : cases) {
        fronttest::Menus m(stub);
        m.openFront();
        UIScreenController::QueuePopupWithMessResult(c.popup, c.message, c.result);
        m.frames(2);
        ASSERT_EQ(UIScreenController::GetCurrentPopupName(), c.popup);
        // The cast tells the two kinds of popup apart: a nickname tip is answered with its confirm
        // button, and the account help is closed with its close button.
        if (auto* tips = dynamic_cast<NickNameTips*>(UIScreenController::GetScreenFromCache(c.popup))) {
            ASSERT_NE(tips->_title, nullptr);
            EXPECT_EQ(tips->_title->text, c.message);
            tips->SureButton();
        } else {
            // The profile is marked dirty first, so a clean flag afterwards shows that going back
            // to the account popup dealt with the change and that the flag was not simply clean
            // from the start.
            PlayerInfo::Instance().SetDirty();
            dynamic_cast<RecoverDataPopup&>(*UIScreenController::GetScreenFromCache(c.popup))
                .OnClickCloseButton();
            EXPECT_FALSE(PlayerInfo::Instance().dirty()) << "the account popup's return keeps the profile";
        }
        // The following popup does not appear in the same call, so a few frames pass before the
        // current name is read.
        m.frames(3);
        EXPECT_EQ(UIScreenController::GetCurrentPopupName(), c.next ? c.next : "") << c.popup << c.result;
        // Closes the popup that was led to, so the next case starts with an empty queue and its
        // own popup becomes the current one.
        UIScreenController::CloseAllPopup();
        m.frames(2);
    }
}

}  // namespace
