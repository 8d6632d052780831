/*
 * Keeps the player's own profile card current while the popup is up. Show hides the main view,
 * subscribes to the arrival of player records and asks the server for the local player's; when an
 * answer comes, the card is filled through the inherited FillOwnCard. Hide ends that subscription
 * and the delayed calls, so nothing redraws a hidden card. The click handlers mostly push another
 * popup by name.
 */
#include "online/account/profile/MyInfoPopup.h"
#include "online/account/profile/ProfileWidgets.h"

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/PlayerInfoManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/ScreenShotShareManager.h"
#include "online/transport/AssetBundleManager.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "ui/framework/UIScreenController.h"

void MyInfoPopup::Show() {
    PlayerInfoView::Show();
    AssetBundleManager::Instance().StartDownloadIfPossible();
    // Subscribed before the request below, so that an answer raised during the call itself would
    // still be heard.
    arrival_ = PlayerInfoManager::OnGetPlayerInfoDataSuccess().subscribeScoped(
        [this](const std::string& id) { OnGetPlayerInfoDataSuccess(id); });
    if (m_shareBtn) m_shareBtn->activate(OnlineSettings::instance().MyInfoShareEnable());
    ShowMainView(false);
    // Hide cancels delayed calls, and a pending unlock of the copy control would go with them;
    // each showing therefore starts unlocked.
    if (m_copyCollider) m_copyCollider->collider = true;
    PlayerInfoManager::Instance().RequestPlayerInfo(Corvala::_userid());
}

void MyInfoPopup::Hide() {
    PlayerInfoView::Hide();
    HideModels();
    arrival_.reset();
    cancelInvoke();
}

// The id isn't looked at: the arrival of any record redraws the card, and always with the local
// player's data.
void MyInfoPopup::OnGetPlayerInfoDataSuccess(const std::string&) {
    RefreshView();
}

void MyInfoPopup::RefreshView() {
    // This card is itself a popup, so it passes a plain true where MyInfoPage first tests that no
    // popup is open.
    FillOwnCard(true);
}

void MyInfoPopup::CopyMyId() {
    PlayerInfoCard::CopyMyId();
}

void MyInfoPopup::ResetCopyMyIdColliderEnable() {
    PlayerInfoCard::ResetCopyMyIdColliderEnable();
}

void MyInfoPopup::OnClickAvatar() {
    UIScreenController::PushPopup("MyAvatarPopup");
}

void MyInfoPopup::OnClickCharacter() {
    // The record only gates the click; the character comes from the local profile at that moment.
    if (!m_playerInfoData) return;
    OpenCharacterPopup(PlayerInfo::Instance().Collection().currentCharacter());
}

void MyInfoPopup::OnClickHoverboard() {
    if (!m_playerInfoData) return;
    OpenBoardPopup(PlayerInfo::Instance().Boards().currentHoverboard());
}

void MyInfoPopup::OnClickShare() {
    // Logged before the manager is looked up, so a press counts even when there is no manager and
    // nothing is shared.
    EventLog::LogStr(EventLogType::MyInfo, "ShareButton", "");
    if (ScreenShotShareManager* share = ScreenShotShareManager::instance())
        share->Share(ScreenShotShareType::MyInfo);
}

void MyInfoPopup::OnClickAccount() {
    UIScreenController::PushPopup("MyAccountPopup");
}

void MyInfoPopup::ClickReviveHandler() {
    UIScreenController::PushPopup("RevivePopup");
}

void MyInfoPopup::ClickDoubleCoinHandler() {
    UIScreenController::PushPopup("TutorialDoubleCoinsPopup");
}

void MyInfoPopup::ClickTenTimesScoreHandler() {
    UIScreenController::PushPopup("TenTimesScorePopup");
}

void MyInfoPopup::CloseButton() {
    UIScreenController::ClosePopup();
}

void MyInfoPopup::registerType() {
    eng::TypeRegistry::add<MyInfoPopup>("MyInfoPopup",
                                        {UISCREEN_FIELDS(MyInfoPopup), PLAYER_INFO_CARD_FIELDS(MyInfoPopup)});
}
