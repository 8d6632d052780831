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
#include "online/account/profile/NickNamePopup.h"
#include "online/account/profile/PlayerInfoManager.h"
#include "online/platform/Corvala.h"
#include "online/transport/AssetBundleManager.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "ui/framework/UIScreenController.h"

namespace {}  // namespace

void MyInfoPopup::Init() {
    PlayerInfoView::Init();
    m_idLabel = node().findChild("MainView/IdLabel") ? node().findChild("MainView/IdLabel")->get<ui::Label>()
                                                     : nullptr;
    if (eng::Node* c = node().findChild("MainView/CopyButton")) m_copyCollider = c->get<ui::Widget>();
    m_shareBtn = node().findChild("MainView/ShareButton");
}

void MyInfoPopup::Show() {
    PlayerInfoView::Show();
    AssetBundleManager::Instance().StartDownloadIfPossible();
    arrival_ = PlayerInfoManager::OnGetPlayerInfoDataSuccess().subscribeScoped(
        [this](const std::string& id) { OnGetPlayerInfoDataSuccess(id); });
    if (m_shareBtn) m_shareBtn->activate(OnlineSettings::instance().MyInfoShareEnable());
    ShowMainView(false);
    if (m_copyCollider) m_copyCollider->collider = true;
    PlayerInfoManager::Instance().RequestPlayerInfo(Corvala::_userid());
}

void MyInfoPopup::Hide() {
    PlayerInfoView::Hide();
    HideModels();
    arrival_.reset();
    cancelInvoke();
}

void MyInfoPopup::OnGetPlayerInfoDataSuccess(const std::string&) {
    RefreshView();
}

void MyInfoPopup::RefreshView() {
    PlayerInfo& p = PlayerInfo::Instance();
    const std::string avatar = MyAvatarManager::Instance().CurrentAvatar();
    m_playerInfoData = PlayerInfoManager::Instance().GetData(Corvala::_userid());
    if (!m_playerInfoData) return;
    const PlayerInfoData& d = *m_playerInfoData;
    ShowMainView(true);
    if (m_avaterItem) m_avaterItem->InitData(avatar, p.Boards().UsingAvatarFrame(), AvatarFrameType::Normal);
    profileui::SetText(m_nameLabel, p.playerNickName());
    profileui::SetText(m_levelLabel, std::to_string(p.Missions().missionCompletedSum()));
    profileui::SetText(m_idLabel, p.corvalaUserId());
    profileui::SetText(m_highScoreMonthRankLabel, "当前:" + std::to_string(d.highScoreMonthRank));
    profileui::SetText(m_highScoreMaxRankLabel, "最高:" + std::to_string(d.highScoreMaxRank));
    SetTrophy(m_topRunWeekTrophyIcon, m_topRunNoWeekTrophy, d.topRunWeekTrophy);
    SetTrophy(m_topRunMaxTrophyIcon, m_topRunNoMaxTrophy, d.topRunMaxTrophy);
    SetPvpIcon(m_pvpSeasonGradeIcon, d.realPvpLevel);
    SetPvpIcon(m_pvpMaxGradeIcon, d.realPvpMaxLevel);

    int characters = 0;
    for (const auto c : Characters::characterOrder) characters += p.Collection().IsCollectionComplete(c);
    int boards = 0;
    for (const auto b : Rovurirediz::boardOrder) boards += p.Boards().isHoverboardUnlocked(b);
    const auto character = p.Collection().currentCharacter();
    const auto board = p.Boards().currentHoverboard();
    const auto& worn = p.Treasures().treasureWear();
    int wornCount = 0;
    std::array<int, TreasureSlots> treasures{};
    for (std::size_t i = 0; i < treasures.size() && i < worn.size(); ++i) {
        treasures[i] = worn[i] >= 0 ? worn[i] : 0;
        wornCount += treasures[i] > 0;
    }
    SetCounts(characters, boards, wornCount);
    SetNames(character, board);
    ShowModels(character, p.Collection().currentThemeIndex(), board, false, 0);
    SetTreasures(treasures);
    const int vip = p.DailyRecords().SuperVIP();
    ApplyVip(vip == 1, vip <= 0);
    ApplyBadges(ReviveRelayManager::Instance().HasBoughtReviveRelay(), p.Powerups().hasDoubleCoins(),
                TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore);
}

bool MyInfoPopup::copyEnabled() const {
    return !m_copyCollider || m_copyCollider->collider;
}

void MyInfoPopup::CopyMyId() {
    if (!copyEnabled()) return;
    Corvala::ClipBoardSet(PlayerInfo::Instance().corvalaUserId());
    UIScreenController::QueueSlideIn(SlideInType::Unlock, "clipboard");
    if (m_copyCollider) m_copyCollider->collider = false;
    invoke("ResetCopyMyIdColliderEnable", CopyLockSeconds);
}

void MyInfoPopup::ResetCopyMyIdColliderEnable() {
    if (m_copyCollider) m_copyCollider->collider = true;
}

void MyInfoPopup::OnClickAvatar() {
    UIScreenController::PushPopup("MyAvatarPopup");
}

void MyInfoPopup::OnClickShare() {
    EventLog::LogStr(EventLogType::MyInfo, "ShareButton", "");
}

void MyInfoPopup::OnClickChangeName() {
    NickNamePopup::showFormSetting = true;
    UIScreenController::PushPopup("NickNamePopup");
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
    eng::TypeRegistry::add<MyInfoPopup>("MyInfoPopup", {UISCREEN_FIELDS(MyInfoPopup)});
}
