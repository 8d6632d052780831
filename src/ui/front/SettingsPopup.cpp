/*
 * Fills and lays out the settings popup and handles its buttons. Each showing decides anew which
 * entries appear, from the version checks, the online settings, the SIM flag and the player's
 * profile. The layout then follows from the entries left active: the grid is packed, its rows are
 * counted, and the version label and the frame are placed by that count. The small setting buttons
 * change the stored value first and then redraw themselves from it.
 */
#include "ui/front/SettingsPopup.h"

#include <cmath>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "data/store/Settings.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/net/Reach.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "events/activities/ActivityDataManager.h"
#include "events/holiday/FrontUIActCenterManager.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/NoticeManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/mail/MailManager.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "online/platform/Corvala.h"
#include "shop/ads/VelmorAdManager.h"
#include "shop/store/PayChannelPopups.h"
#include "shop/vip/FamilyModeScreens.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/framework/GameLanguage.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// The publisher's disclaimer, in the system browser.
void OpenDisclaimerPage() {
    eng::Application::openURL(std::string(Globals::DISCLAIMER_URL));
}
}  // namespace

void SettingsPopup::awake() {
    ShowTexts();
}

// Kept apart from awake because the language button calls it again on each SettingsPopup it finds.
// Labels the scene leaves unset are skipped.
void SettingsPopup::ShowTexts() {
    const std::pair<ui::Label*, const char*> texts[] = {
        {titleLabel, "SETTINGS_POPUP_TITLE"},
        {soundDescription, "SETTINGS_POPUP_SOUND_DESCRIPTION"},
        {checkStatsButtonLabel, "SETTINGS_POPUP_CHECK_STATS"},
        {checkStatsDescription, "SETTINGS_POPUP_CHECK_STATS_DESCRIPTION"},
        {privacyButtonLabel, "SETTINGS_POPUP_PRIVACY"},
        {privacyDescription, "SETTINGS_POPUP_PRIVACY_DESCRIPTION"},
        {m_redeemLabel, "MY_ACCOUNT_REDEEM_BUTTON"},
        {m_realNameAuthLabel, "REAL_NAME_AUTH_BUTTON"}};
    for (const auto& [label, id] : texts)
        if (label) label->text = Strings::Get(id);
}

// Has to run before the first Show, which places the version label from the y kept here and not
// from its current one, so the shifts do not add up over repeated openings. The cast drops the
// fraction: -210.6 is kept as -210.
void SettingsPopup::Init() {
    UIPopUpScreen::Init();
    if (fill) originalFillScale = fill->height;
    if (outline) originalOutlineScale = outline->height;
    if (versionNr) originalVersionNrHeight = static_cast<int>(versionNr->xform().localPosition().y);
}

// How far the version label moves down from its original y; a negative result moves it up, since
// Show subtracts it. With pn and fm both on it drops by 25 or 75, and the other combinations raise
// it by 40 to 160. pb counts only when pn and fm are both off. For example, cm with fm and bbs
// gives -120, so a label at y -200 is set to -80.
int SettingsPopup::VersionOffset(bool cm, bool pn, bool fm, bool bbs, bool bbsRaw, bool pb) {
    // Tested before the single-flag cases, which would otherwise catch it. bbsRaw matters here
    // alone, and only when cm is off.
    if (pn && fm) return (cm ? bbs : bbsRaw) ? 25 : 75;
    if (cm) {
        if (pn) return -40;
        if (fm) return bbs ? -120 : -160;
        return bbs ? (pb ? -40 : -80) : (pb ? -80 : -120);
    }
    if (pn) return -120;
    if (fm) return bbs ? -80 : -120;
    return bbs ? (pb ? -80 : -120) : (pb ? -120 : -160);
}

// The order matters: entries are switched first, then the grid is packed and counted, then the
// label and the frame are placed. A row toggled after the count would leave the frame too tall or
// too short.
void SettingsPopup::Show() {
    UIPopUpScreen::Show();
    const OnlineSettings& s = OnlineSettings::instance();
    // Without this flag the account line is emptied and the mail, real-name and more-games entries
    // stay hidden, whatever the online settings say.
    const bool sim = Globals::hasSIM;
    if (userID) userID->text = sim && s.ShowWechatAccount() ? Strings::Get("SETTING_OFFICIAL_ACCOUNTS") : "";
    show(aboutGame, true);
    show(privacyPolicy, false);
    int h = 0;
    // The family-mode entry: once the mode is bought, or while the server's offer window runs.
    const bool familyMode = ParentsModelManager::Instance().HasBought() || FamilyMode::isHasFamilyMode();
    if (grid)
        if (eng::Node* row = grid->node().findChild("FamilyModeRow")) row->activate(familyMode);
    // The button is hidden at every showing; its presence only decides whether the label gets an
    // offset. Without it h stays 0.
    if (gameCenterButton) {
        gameCenterButton->activate(false);
        h = VersionOffset(Corvala::Version_CM(), NoticeInformation::isPushNotice(),
                          FamilyMode::isHasFamilyMode(), s.isBBS_forumDize(),
                          s.GetValue("isBBS_forumDize", false), ParentsModelManager::Instance().HasBought());
    }
    if (Corvala::Version_WC()) show(goWeChatLogoutButton, true);
    show(goBindWeChatButton, false);
    show(theBindingPhone, s.BoundPhone());
    PlayerInfo& profile = PlayerInfo::Instance();
    // A WeChat picture address counts as bound too, as the account's manager reckons it.
    const bool boundWeChat = BindWeChatManager::Instance().HasBoundWeChat();
    if (the80BindWeChatDesc)
        the80BindWeChatDesc->text =
            Strings::Get(boundWeChat ? "BIND_WECHAT_DESC_HAS" : "BIND_WECHAT_DESC_NOTHAS");
    show(the80BindWeChatKey, !boundWeChat);
    show(myMail, MailManager::OPEN_MAIL && sim && !Corvala::commitUID);
    show(m_realNameAuthBtn, sim && s.Certification() && !profile.Get<PlayerInfo::Key::HasRealNameAuth>());
    // Ad readiness is sampled at this moment: an ad that becomes ready while the popup is open
    // brings the entry in only at the next showing.
    show(m_moreGameBtn, sim && s.MoreGame() && VelmorAdManager::instance().IsCrossPromoteAdReady());
    show(m_userCenter, s.Unify());
    show(m_bindPhoneUnify, s.Unify());

    if (versionNr) {
        const eng::Vec3 p = versionNr->xform().localPosition();
        // A provisional place: the row count further down may still lower the label, and that step
        // reads this position back.
        versionNr->xform().setLocalPosition({p.x, static_cast<float>(originalVersionNrHeight - h), -1});
    }
    // The preferred payment method, offered only with a payment choice; it fills itself when shown.
    if (grid)
        if (eng::Node* row = grid->node().findChild("PriorityPaymentsRow"))
            row->activate(PriorityPaymentsSetting::Offered());
    rows_ = 0;
    if (grid) {
        grid->reposition();
        // Counts the grid's children rather than the rules above, so rows switched elsewhere are
        // included too.
        for (const auto& c : grid->node().children())
            if (c->isActiveSelf()) ++rows_;
    }
    // The version stands under the last shown row, however many the rules showed.
    if (versionNr && grid && rows_ > 0) {
        // One cell height for each row after the first, then 45 more for the label. With the grid
        // at y 100, cells 80 high and 5 rows: 100 - 80 * 4 - 45 = -265.
        const float below =
            grid->node().xform().localPosition().y - grid->cellHeight * static_cast<float>(rows_ - 1) - 45.0f;
        const eng::Vec3 p = versionNr->xform().localPosition();
        // Only lowers the label: from -200 it goes to -265, while one already at -300 stays.
        if (p.y > below) versionNr->xform().setLocalPosition({p.x, below, p.z});
    }
    if (fill) fill->height = FillHeight(rows_);
    // Taken from fill after its new height is set, so the outline stays 11 units taller for any
    // row count.
    if (outline && fill) outline->height = fill->height + 11;
    // The frame grows downwards from the title: its top edge stays where the rows begin.
    if (grid) {
        const float top = grid->node().xform().localPosition().y + 70.0f;
        for (ui::Sprite* s : {fill, outline})
            if (s) {
                const eng::Vec3 p = s->node().xform().localPosition();
                // Each sprite's centre goes half its own height below the shared top: with top at
                // 170 and a height of 500 it lands at -80. Halving as a float keeps the half unit
                // of an odd height.
                s->node().xform().setLocalPosition({p.x, top - static_cast<float>(s->height) / 2.0f, p.z});
            }
    }
}

void SettingsPopup::OnClickWeChatLogoutButton() {
    Corvala::Logout();
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("WeChat_Login_Popup");
}

void SettingsPopup::OnClickBindWeChatButton() {
    // Logged before the install check, so presses on a device without WeChat are counted too.
    EventLog::LogStr(EventLogType::OnClickBindWeChatButton, "OnClickBindWeChatButton",
                     "OnClickBindWeChatButton");
    // The answer comes back through the SDK's receiver.
    if (Corvala::IsInstall(Corvala::WEIXIN, false))
        Corvala::GetWeChatUserInfo();
    else
        Corvala::ShowToast(Strings::Get("BIND_WECHAT_0"));
}

void SettingsPopup::OnClickPrivacyPolicy() {
    OpenDisclaimerPage();
}

void SettingsPopup::OnClickRealNameAuth() {
    UIScreenController::PushPopup("RealNameAuthPopup");
}

void SettingsPopup::OnClickUserCenter() {
    EventLog::LogStr(EventLogType::Settings, "Settings", "UserCenter");
    DataMigrateManager::Instance().ShowUserCenterUnify();
}

void SettingsPopup::OnClickMoreGame() {
    VelmorAdManager::instance().ShowCrossPromoteAd();
}

void SettingsPopup::registerType() {
    eng::TypeRegistry::add<SettingsPopup>("SettingsPopup", {UISCREEN_FIELDS(SettingsPopup),
                                                            ENG_FIELD(SettingsPopup, fill),
                                                            ENG_FIELD(SettingsPopup, outline),
                                                            ENG_FIELD(SettingsPopup, grid),
                                                            ENG_FIELD(SettingsPopup, versionNr),
                                                            ENG_FIELD(SettingsPopup, titleLabel),
                                                            ENG_FIELD(SettingsPopup, soundDescription),
                                                            ENG_FIELD(SettingsPopup, checkStatsButtonLabel),
                                                            ENG_FIELD(SettingsPopup, checkStatsDescription),
                                                            ENG_FIELD(SettingsPopup, privacyButtonLabel),
                                                            ENG_FIELD(SettingsPopup, privacyDescription),
                                                            ENG_FIELD(SettingsPopup, m_redeemLabel),
                                                            ENG_FIELD(SettingsPopup, m_realNameAuthLabel),
                                                            ENG_FIELD(SettingsPopup, userID),
                                                            ENG_FIELD(SettingsPopup, gameCenterButton),
                                                            ENG_FIELD(SettingsPopup, goWeChatLogoutButton),
                                                            ENG_FIELD(SettingsPopup, goBindWeChatButton),
                                                            ENG_FIELD(SettingsPopup, the80BindWeChatKey),
                                                            ENG_FIELD(SettingsPopup, the80BindWeChatDesc),
                                                            ENG_FIELD(SettingsPopup, theBindingPhone),
                                                            ENG_FIELD(SettingsPopup, aboutGame),
                                                            ENG_FIELD(SettingsPopup, privacyPolicy),
                                                            ENG_FIELD(SettingsPopup, myMail),
                                                            ENG_FIELD(SettingsPopup, m_realNameAuthBtn),
                                                            ENG_FIELD(SettingsPopup, m_moreGameBtn),
                                                            ENG_FIELD(SettingsPopup, m_userCenter),
                                                            ENG_FIELD(SettingsPopup, m_bindPhoneUnify)});
}

bool SettingsReminderBtn::optionReminder() {
    return Settings::optionReminder();
}

// The label names the present state, not what a press would do. The language button calls this as
// well, because the on and off texts change with the language.
void SettingsReminderBtn::SetupButton() {
    const bool on = optionReminder();
    if (reminderLabel)
        reminderLabel->text = Strings::Get(on ? "SETTINGS_POPUP_REMINDER_ON" : "SETTINGS_POPUP_REMINDER_OFF");
    if (iconOff) iconOff->node().activate(!on);
}

void SettingsReminderBtn::Click() {
    Settings::setOptionReminder(!Settings::optionReminder());
    SetupButton();
}

void SettingsSoundBtn::SetupButton() {
    if (iconOff) iconOff->node().activate(!Settings::optionSound());
}

void SettingsSoundBtn::Click() {
    Settings::ToggleCurrentSoundOption();
    SetupButton();
}

// The language's name is looked up first and passed as the argument of the outer text, so after a
// switch both come from the new table.
void SettingsLanguageBtn::SetupButton() {
    if (!languageLabel) return;
    // Each table names its own language.
    languageLabel->text = Strings::Get("SETTINGS_POPUP_LANGUAGE",
                                       {Strings::Get(std::string_view("SETTINGS_POPUP_LANGUAGE_NAME"))});
}

void SettingsLanguageBtn::Click() {
    // Has to come first: the downloads and the text refreshes below are meant to work in the
    // language set here.
    GameLanguage::Set(GameLanguage::Next(Strings::Language()));
    // The activity centre's tabs and the activity list came in the language left: online, once the
    // player is known, they are asked again in the chosen one (the configurations kept by digest follow
    // at their next check, their digests being the language's).
    if (net::ReachPolicy::current() != net::Reach::Nowhere && !Corvala::_userid().empty()) {
        FrontUIActCenterManager::instance().DownloadFromService();
        ActivityDataManager::instance().DownloadNow();
    }
    for (ui::Label* label : world().findAll<ui::Label>(true)) label->refreshText();
    // Runs after the general label refresh, so the texts that the popup and the reminder button
    // set from code are written last.
    for (SettingsPopup* popup : world().findAll<SettingsPopup>(true)) popup->ShowTexts();
    for (SettingsReminderBtn* reminder : world().findAll<SettingsReminderBtn>(true)) reminder->SetupButton();
    SetupButton();
}

// Outside the CM version the about entry turns its own node off as it awakes.
void AboutGame::awake() {
    if (!Corvala::Version_CM()) node().activate(false);
}

void AboutGame::Click() {
    UIScreenController::PushPopup("AboutPopup");
}

void AboutGameScreen::awake() {
    if (PrivacyPolicy_Btn) PrivacyPolicy_Btn->activate(false);
}

void AboutGameScreen::OnClickPrivacyPolicy() {
    OpenDisclaimerPage();
}

void UIVersionLabel::start() {
    if (auto* label = node().get<ui::Label>())
        label->text = "v" + Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
}

namespace settingspopup {
// One call registers the popup, its setting buttons, the about screens and the version label. An
// empty field list means the type has no field to be filled in from outside.
void registerTypes() {
    SettingsPopup::registerType();
    eng::TypeRegistry::add<SettingsReminderBtn>(
        "SettingsReminderBtn",
        {ENG_FIELD(SettingsReminderBtn, iconOff), ENG_FIELD(SettingsReminderBtn, reminderLabel)});
    eng::TypeRegistry::add<SettingsSoundBtn>("SettingsSoundBtn", {ENG_FIELD(SettingsSoundBtn, iconOff)});
    eng::TypeRegistry::add<SettingsLanguageBtn>("SettingsLanguageBtn",
                                                {ENG_FIELD(SettingsLanguageBtn, languageLabel)});
    eng::TypeRegistry::add<AboutGame>("AboutGame", {});
    eng::TypeRegistry::add<AboutGameScreen>(
        "AboutGameScreen", {UISCREEN_FIELDS(AboutGameScreen), ENG_FIELD(AboutGameScreen, PrivacyPolicy_Btn)});
    eng::TypeRegistry::add<UIVersionLabel>("UIVersionLabel", {});
}
}  // namespace settingspopup
