/*
 * Runs the player's own pages: MyInfoScreen adds its button, page-change logging and a request
 * flag to ChallengesScreen, and MyInfoPage draws the profile card. The screen raises the static
 * NeedRequest at each showing; the page's next Show consumes it and asks the server, while later
 * Shows redraw from what is already held. While the page is shown, its subscriptions refresh only
 * the part that changed: avatar and frame, nickname, privileges or models. Hide drops them all, so
 * Show and Hide must stay paired.
 */
#include "online/account/profile/MyInfoScreen.h"

#include <utility>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widget.h"
#include "events/festival/LimitedBoardPopup.h"
#include "events/festival/LimitedCharacterPopup.h"
#include "events/lottery/LotteryPages.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/NickNamePopup.h"
#include "online/account/profile/PlayerInfoManager.h"
#include "online/account/profile/ProfileWidgets.h"
#include "online/platform/Corvala.h"
#include "online/platform/ScreenShotShareManager.h"
#include "online/transport/AssetBundleManager.h"
#include "shop/iap/InAppManager.h"
#include "ui/celebration/Breadcrumb.h"
#include "ui/framework/NotebookScreen.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ColorData.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/wardrobe/UIModelController.h"

// ---- MyInfoScreen ------------------------------------------------------------------------------------

FooterButton::FooterPayload MyInfoScreen::PayloadOf(const std::string& pageTemplate) const {
    // Only the part after the last slash is compared: "Pages/MyInfoPage" has its slash at 5, so
    // substr(6) gives "MyInfoPage". A name without a slash is compared whole.
    const auto slash = pageTemplate.find_last_of('/');
    const std::string kind = slash == std::string::npos ? pageTemplate : pageTemplate.substr(slash + 1);
    if (kind == "MyInfoPage") return MyInfoPage::ButtonPayload();
    return ChallengesScreen::PayloadOf(pageTemplate);
}

void MyInfoScreen::Show() {
    NotebookScreen::SetDecalState(false);
    // Raised before the base class shows anything, so a page shown from within that call already
    // finds the flag set.
    MyInfoPage::NeedRequest = true;
    ChallengesScreen::Show();
}

void MyInfoScreen::Hide() {
    ChallengesScreen::Hide();
    NotebookScreen::SetDecalState(true);
}

void MyInfoScreen::ChangePage(int index) {
    // Logged on every call with the missions index, whichever page was open before.
    if (index == MissionsPageIndex) EventLog::LogStr(EventLogType::MyInfo, "MissionButton", "");
    ChallengesScreen::ChangePage(index);
}

void MyInfoScreen::registerType() {
    eng::TypeRegistry::add<MyInfoScreen>("MyInfoScreen", {CHALLENGES_SCREEN_FIELDS(MyInfoScreen)});
}

// ---- MyInfoPage --------------------------------------------------------------------------------------

FooterButton::FooterPayload MyInfoPage::ButtonPayload() {
    // Built without a page object, which lets the screen's PayloadOf describe the button from the
    // template name alone.
    FooterButton::FooterPayload p;
    p.iconName = "icon_data";
    p.width = 72;
    p.title = Strings::Get("MY_INFO_TITLE");
    p.breadcrumbEvents = {Breadcrumb::BreadcrumbEvent::MyInfo};
    p.colorScheme.light = UI::ColorData::Get(&UI::ColorData::myTourFooterColorLight);
    p.colorScheme.selected = UI::ColorData::Get(&UI::ColorData::myTourFooterColorSelected);
    p.colorScheme.original = UI::ColorData::Get(&UI::ColorData::myTourFooterColorMain);
    return p;
}

bool MyInfoPage::HasClickAvatar() {
    // A preference never written reads as 0, so a new player counts as not having clicked and sees
    // the red dot.
    return eng::Prefs::getInt(HAS_CLICK_AVATAR_KEY, 0) > 0;
}

void MyInfoPage::HasClickAvatar(bool clicked) {
    eng::Prefs::setInt(HAS_CLICK_AVATAR_KEY, clicked ? 1 : 0);
    eng::Prefs::save();
}

// The containers are found by their path in the layout, so renaming a node there breaks the link.
// FitTallScreen comes last because it moves the nodes found here.
void MyInfoPage::awake() {
    BindCard(*this);
    m_userInfoContainer = node().findChild("MainView/UserInfo");
    m_rankContainer = node().findChild("MainView/Rank");
    m_usingContainer = node().findChild("MainView/Using");
    m_avatarBtnRed = node().findChild("MainView/UserInfo/Avatar/RedDot");
    FitTallScreen();
}

float MyInfoPage::UIAspect() {
    const UIScreenController* c = UIScreenController::Instance();
    if (c && c->Camera2DNormal) return c->Camera2DNormal->aspect();
    // The 2D interface is drawn over the whole screen.
    const int h = eng::Screen::height();
    // The cast comes before the division; in integers 1080 / 2400 would be 0 instead of 0.45. A
    // height of 0 gives 1.0, which counts as not tall.
    return h > 0 ? static_cast<float>(eng::Screen::width()) / static_cast<float>(h) : 1.0f;
}

void MyInfoPage::FitTallScreen() {
    // A 1080 x 1920 view gives 0.5625 and keeps the layout's places; 1080 x 2340 gives about 0.46
    // and is moved.
    if (UIAspect() >= TallScreenAspect) return;
    for (auto [n, y] : {std::pair{m_mainView, TallMainViewY},
                        {m_userInfoContainer, TallUserInfoY},
                        {m_rankContainer, TallRankY},
                        {m_usingContainer, TallUsingY}}) {
        if (!n) continue;
        // Only the height is replaced; x and z stay as the layout set them. Setting fixed heights
        // rather than adding offsets makes a repeated call harmless.
        eng::Vec3 p = n->xform().localPosition();
        p.y = y;
        n->xform().setLocalPosition(p);
    }
}

// Nothing is needed from the page guide's widget; the setup is done in awake.
void MyInfoPage::Init(ui::Widget*) {}

void MyInfoPage::Show() {
    node().activate(true);
    if (m_avatarBtnRed) m_avatarBtnRed->activate(!HasClickAvatar());
    AssetBundleManager::Instance().StartDownloadIfPossible();
    if (m_shareBtn) m_shareBtn->activate(OnlineSettings::instance().MyInfoShareEnable());
    if (m_copyCollider) m_copyCollider->collider = true;

    PlayerInfo& p = PlayerInfo::Instance();
    purchase_ = InAppManager::OnPurchaseSuccsssCallback.subscribeScoped(
        [this](const PurchaseOrder& order) { OnPurchaseSuccessHandler(order.productId); });
    avatar_ = MyAvatarManager::OnAvatarChange().subscribeScoped([this] { OnAvatarChange(); });
    nickname_ = NickNamePopup::changedNickNameRefreshUI().subscribeScoped([this] { OnChangeNickname(); });
    // A change of frame shares the avatar's handler, since the avatar item takes picture and frame
    // together.
    frame_ = p.Boards().OnUsingFrameChanged.subscribeScoped([this] { OnAvatarChange(); });

    // True for the first Show after the screen opens. Coming back from another page of the same
    // showing finds it false and redraws at once, without a new request.
    if (NeedRequest) {
        NeedRequest = false;
        arrival_ = PlayerInfoManager::OnGetPlayerInfoDataSuccess().subscribeScoped(
            [this](const std::string& id) { OnGetPlayerInfoDataSuccess(id); });
        // The card stays out of sight until the answer arrives and RefreshView fills it.
        ShowMainView(false);
        PlayerInfoManager::Instance().RequestPlayerInfo(Corvala::_userid());
    } else {
        RefreshView();
    }
    lastPopupClosed_ =
        UIScreenController::OnLastPopupClosed().subscribeScoped([this] { OnLastPopupClose(); });
    popupShown_ = UIScreenController::OnPopupShown().subscribeScoped(
        [this](const std::string& name) { OnPopupShow(name); });
}

void MyInfoPage::Hide() {
    ClearModels();
    // Both popup subscriptions end before the tutorial popup is cleared, so a popup closing as a
    // result could not stand the models up again on a page being hidden.
    lastPopupClosed_.reset();
    popupShown_.reset();
    UIModelController::ClearTutorialPopup();
    arrival_.reset();
    purchase_.reset();
    avatar_.reset();
    nickname_.reset();
    frame_.reset();
    cancelInvoke();
    node().activate(false);
}

void MyInfoPage::OnGetPlayerInfoDataSuccess(const std::string&) {
    RefreshView();
}

void MyInfoPage::RefreshView() {
    // A record may arrive while a popup covers the page; the card is then filled with false, and
    // OnLastPopupClose brings the models later.
    FillOwnCard(UIScreenController::GetCurrentPopupName().empty());
}

void MyInfoPage::ShowCharacterAndBoard() {
    // Called when the last popup closes, which can be before the server has answered; without a
    // record nothing is stood up. The popup name must already be empty at that moment, or the
    // models stay away.
    if (!m_playerInfoData || !UIScreenController::GetCurrentPopupName().empty()) return;
    PlayerInfo& p = PlayerInfo::Instance();
    ShowModels(p.Collection().currentCharacter(), p.Collection().currentThemeIndex(),
               p.Boards().currentHoverboard(), false, 0);
}

void MyInfoPage::OnAvatarChange() {
    if (m_avaterItem)
        m_avaterItem->InitData(MyAvatarManager::Instance().CurrentAvatar(),
                               PlayerInfo::Instance().Boards().UsingAvatarFrame(), AvatarFrameType::Normal);
}

void MyInfoPage::OnChangeNickname() {
    // Only the name label is rewritten, from the local profile; no request is made and the rest of
    // the card is left alone.
    profileui::SetText(m_nameLabel, PlayerInfo::Instance().playerNickName());
}

// Runs for every popup, including one opened over another; the models return only after the last
// has closed.
void MyInfoPage::OnPopupShow(const std::string&) {
    ClearModels();
}

void MyInfoPage::OnLastPopupClose() {
    ShowCharacterAndBoard();
}

void MyInfoPage::CopyMyId() {
    // While locked the copy button takes no press.
    if (!copyEnabled()) return;
    // Placed after the lock test, so only presses that really copy are logged.
    EventLog::LogStr(EventLogType::MyInfo, "CopyButton", "");
    PlayerInfoCard::CopyMyId();
}

void MyInfoPage::OnClickAvatar() {
    EventLog::LogStr(EventLogType::MyInfo, "AvatarButton", "");
    // Stored before the popup opens. The next Show reads the same preference, so the dot stays off
    // from then on.
    HasClickAvatar(true);
    if (m_avatarBtnRed) m_avatarBtnRed->activate(false);
    UIScreenController::PushPopup("MyAvatarPopup");
}

void MyInfoPage::RefreshPrivilege() {
    ApplyOwnPrivilege();
}

// The product id is ignored: the badges are worked out again after any purchase.
void MyInfoPage::OnPurchaseSuccessHandler(const std::string&) {
    RefreshPrivilege();
}

// The popup shows the character handed to it whatever it was opened for last (the limited offer, a
// collect set).
void MyInfoPage::OnClickCharacter() {
    if (!m_playerInfoData) return;
    OpenCharacterPopup(PlayerInfo::Instance().Collection().currentCharacter());
}

void MyInfoPage::OnClickHoverboard() {
    if (!m_playerInfoData) return;
    OpenBoardPopup(PlayerInfo::Instance().Boards().currentHoverboard());
}

void MyInfoPage::OnClickShare() {
    EventLog::LogStr(EventLogType::MyInfo, "ShareButton", "");
    if (ScreenShotShareManager* share = ScreenShotShareManager::instance())
        share->Share(ScreenShotShareType::MyInfo);
}

void MyInfoPage::registerType() {
    // The page inherits from both Page and PlayerInfoCard, so the fields of both must be listed
    // for the layout to set them.
    eng::TypeRegistry::add<MyInfoPage>("MyInfoPage",
                                       {PAGE_FIELDS(MyInfoPage), PLAYER_INFO_CARD_FIELDS(MyInfoPage)});
}
