/*
 * Shows another player's profile card, or the player's own, from a ranking or match entry plus the
 * cached server record. ShowInfoData keeps the entry and pushes the popup; RefreshView then fills
 * the card if the record is cached, or hides the main view and requests it. When the arrival event
 * names the awaited player, RefreshView runs again and finds the record. Ids it can't use are
 * replaced by defaults and written back into the cached record, which the tap handlers read later.
 */
#include "online/account/profile/PlayerInfoPopup.h"
#include "online/account/profile/ProfileWidgets.h"

#include <algorithm>
#include <charconv>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/account/profile/PlayerInfoManager.h"
#include "online/friends/SocialSystemManager.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "online/transport/AssetBundleManager.h"
#include "pvp/duel/MatchPlayerData.h"
#include "pvp/duel/PVPManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// A worn treasure's text (id x 10000 + level); an empty slot, or a text that is not a whole number,
// shows an empty cell.
int intOf(const std::string& text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number: "10003" gives 10003, while "10003x" and a value too large
    // for int give 0.
    return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}
}  // namespace

// True means the popup must not open: either the setting turns the feature off or the popup is
// already on top.
bool PlayerInfoPopup::LimitShowPlayerInfo() {
    if (!OnlineSettings::instance().UserInfo()) return true;
    return UIScreenController::getTopPup() == "PlayerInfoPopup";
}

void PlayerInfoPopup::ShowInfoData(std::any rankdData, bool isOnlyLook, AvatarFrameType _frameType) {
    if (!rankdData.has_value() || LimitShowPlayerInfo()) return;
    // The fields are filled before the push because Show reads them through RefreshView. When the
    // popup may not open they are left alone, so a card already on screen keeps its data.
    _isOnlyLook = isOnlyLook;
    m_rankData = std::move(rankdData);
    frameType = _frameType;
    UIScreenController::PushPopup("PlayerInfoPopup");
}

// The two buttons are found by their path in the layout, so renaming a node there must be matched
// here; RefreshView copes with a button that was not found.
void PlayerInfoPopup::Init() {
    PlayerInfoView::Init();
    m_addFriendButton = node().findChild("MainView/AddFriendButton");
    m_deleteFriendBtn = node().findChild("MainView/DeleteFriendButton");
}

void PlayerInfoPopup::Show() {
    PlayerInfoView::Show();
    RefreshView();
    EventLog::LogStr(EventLogType::PlayerInfo, "ShowPlayerInfo", "");
    AssetBundleManager::Instance().StartDownloadIfPossible();
    // Subscribing after RefreshView, which may start the fetch, loses nothing, because the reply
    // comes in a later frame.
    arrival_ = PlayerInfoManager::OnGetPlayerInfoDataSuccess().subscribeScoped(
        [this](const std::string& id) { OnGetPlayerInfoDataSuccess(id); });
}

// Dropping the subscription keeps a late reply from refreshing a hidden popup; the record is still
// cached for the next opening. ShowFrom returns to its default so that the next friend request
// does not carry this opening's source.
void PlayerInfoPopup::Hide() {
    PlayerInfoView::Hide();
    arrival_.reset();
    HideModels();
    ShowFrom = AddFriendType::Default;
}

void PlayerInfoPopup::OnGetPlayerInfoDataSuccess(const std::string& playerId) {
    // The event is raised for whichever player was stored, so other ids are ignored.
    if (playerId == m_userId) RefreshView();
}

void PlayerInfoPopup::RefreshView() {
    if (!m_rankData.has_value()) return;
    // Look-only: the character, the board and the super-VIP mark take no taps.
    for (ui::Widget* w : {_btnCharacter, _btnHoverboard, static_cast<ui::Widget*>(vipSprite)})
        if (w) w->collider = !_isOnlyLook;
    std::string avatar, name;
    int frame = 0;
    // The pointer form of any_cast gives null for another type instead of throwing, which lets the
    // two kinds of entry be tried in turn.
    if (const auto* r = std::any_cast<PlayerRecord>(&m_rankData)) {
        m_userId = r->UserId, avatar = r->Profile, name = r->Name, frame = r->UsingFrame;
    } else if (const auto* m = std::any_cast<MatchPlayerData::MatchPlayer>(&m_rankData);
               m && !m->Id.empty()) {
        m_userId = m->Id, avatar = m->HeadURL, name = m->Nick;
        // Grades and frames count in opposite directions: grade 3 gives frame 5, grade 7 gives
        // frame 1.
        frame = 8 - PVPManager::GetPvpLevelFromCup(m->AmountOfCups, m->Rank).Rank;
    }
    const std::string& me = Corvala::_userid();
    const auto& fellows = SocialSystemManager::Instance().SocialSystem.GFellows;
    const bool isFriend =
        std::any_of(fellows.begin(), fellows.end(), [&](const GFellow& f) { return f.Id == m_userId; });
    // Look-only hides both buttons. Otherwise the fellow list decides between adding and deleting,
    // and the own card never offers deletion.
    if (m_addFriendButton) m_addFriendButton->activate(!isFriend && !_isOnlyLook);
    if (m_deleteFriendBtn) m_deleteFriendBtn->activate(isFriend && m_userId != me && !_isOnlyLook);

    // This points into the manager's cache, not to a copy. The corrections below are therefore
    // written to the stored record and still hold at the next opening.
    m_playerInfoData = PlayerInfoManager::Instance().GetData(m_userId);
    if (!m_playerInfoData) {
        ShowMainView(false);
        PlayerInfoManager::Instance().RequestPlayerInfo(m_userId);
        return;
    }
    PlayerInfoData& d = *m_playerInfoData;
    ShowMainView(true);
    if (m_avaterItem) m_avaterItem->InitData(avatar, frame, frameType);
    profileui::SetText(m_nameLabel, name);
    profileui::SetText(m_levelLabel, std::to_string(d.level));
    profileui::SetText(m_maxScoreLabel, std::to_string(d.maxScore));
    profileui::SetText(m_highScoreMonthRankLabel,
                       Strings::Get("PLAYER_INFO_RANK_NOW", {std::to_string(d.highScoreMonthRank)}));
    profileui::SetText(m_highScoreMaxRankLabel,
                       Strings::Get("PLAYER_INFO_RANK_BEST", {std::to_string(d.highScoreMaxRank)}));
    SetTrophy(m_topRunWeekTrophyIcon, m_topRunNoWeekTrophy, d.topRunWeekTrophy);
    SetTrophy(m_topRunMaxTrophyIcon, m_topRunNoMaxTrophy, d.topRunMaxTrophy);
    // Both icons take the real-time PVP levels; the record's pvpSeasonGrade and pvpMaxGrade are
    // not read in this method.
    SetPvpIcon(m_pvpSeasonGradeIcon, d.realPvpLevel);
    SetPvpIcon(m_pvpMaxGradeIcon, d.realPvpMaxLevel);

    // The server's ids are checked before they index a table: unknown ones show the defaults.
    auto character = static_cast<Characters::CharacterType>(d.currentCharacter);
    // An unknown id is also replaced in the record, so OnClickCharacter opens the same character
    // the card shows.
    if (!Characters::characterData.contains(character)) {
        character = Characters::CharacterType::slick;
        d.currentCharacter = static_cast<int32_t>(character);
    }
    if (const auto* outfits = CharacterThemes::characterCustomThemes.Peek(character)) {
        const int n = static_cast<int>(outfits->size());
        // Outfits count from 1, so theme 2 reads index 1. The range tests must stand before the
        // indexing, as theme 0 would otherwise read index -1. An outfit marked simCardLimit falls
        // back to the default when a SIM is present or the setting is off.
        if (d.characterTheme >= 1 && d.characterTheme <= n &&
            (*outfits)[static_cast<std::size_t>(d.characterTheme - 1)].simCardLimit &&
            (Globals::hasSIM || !OnlineSettings::instance().IsFacebookCharacterOn()))
            d.characterTheme = 0;
        // With 3 outfits, themes 0 to 3 are kept while 4 or -1 becomes 0. A character without an
        // outfit list always gets 0.
        if (d.characterTheme > n || d.characterTheme < 0) d.characterTheme = 0;
    } else {
        d.characterTheme = 0;
    }
    auto board = static_cast<Rovurirediz::BoardType>(d.currentHoverboard);
    if (!Rovurirediz::boardData.contains(board)) board = Rovurirediz::BoardType::normal;
    // The conversion comes after the fallback, so it is handed a board that the table knows. Its
    // result is stored, and OnClickHoverboard opens that board.
    board = HoverboardManager::ConvertType(board);
    d.currentHoverboard = static_cast<int32_t>(board);
    SetCounts(d.hasCharacters, d.hasRovurirediz, d.hasTreasures,
              static_cast<int>(TreasureMgr::Instance().ChestProbs().size()));
    SetNames(character, board);
    ShowModels(character, d.characterTheme, board, true, d.hoverboardTheme);

    // All slots start at 0, the empty cell. A shorter list leaves the remaining slots empty,
    // entries beyond the last slot are ignored, and negative numbers become 0.
    std::array<int, TreasureSlots> treasures{};
    if (d.wearTreasure)
        for (std::size_t i = 0; i < treasures.size() && i < d.wearTreasure->size(); ++i)
            treasures[i] = std::max(0, intOf((*d.wearTreasure)[i]));
    SetTreasures(treasures, !_isOnlyLook);
    const bool own = m_userId == me;
    const int localVip = PlayerInfo::Instance().DailyRecords().SuperVIP();
    // On the own card the local super-VIP state counts as well as the record, so a local value of
    // 1 shows the mark even if the record says 0. The second argument is true only on the own card
    // with no local super VIP; for other players the record alone decides.
    ApplyVip(d.SuperVIP == 1 || (localVip == 1 && own), localVip <= 0 && own);
    ApplyBadges(d.Revive >= 1, d.DoubleCoin >= 1, d.TenTimesScore >= 1);
}

void PlayerInfoPopup::OnClickAddFriend() {
    SocialManager::StartCoroutineSocialSystemInvite(m_userId, static_cast<int>(ShowFrom));
    EventLog::LogStr(EventLogType::PlayerInfo, "ClickPlayerInfoAddFriend", "");
}

void PlayerInfoPopup::OnClickDeleteFriend() {
    // The id and name are handed over through the manager's shared removeInfo, which must be
    // filled before the confirmation popup is pushed. The name is the one shown on the card.
    SocialSystemManager::RemoveInfo& remove = SocialSystemManager::Instance().removeInfo;
    remove.removeId = m_userId;
    remove.removeName = m_nameLabel ? m_nameLabel->text : std::string();
    UIScreenController::PushPopup("ConfirmRemoveFriendPopup");
}

void PlayerInfoPopup::OnClickCharacter() {
    // Until the record has arrived there is nothing to open, so a tap does nothing.
    if (!m_playerInfoData) return;
    OpenCharacterPopup(static_cast<Characters::CharacterType>(m_playerInfoData->currentCharacter));
}

void PlayerInfoPopup::OnClickHoverboard() {
    if (!m_playerInfoData) return;
    OpenBoardPopup(static_cast<Rovurirediz::BoardType>(m_playerInfoData->currentHoverboard));
}

void PlayerInfoPopup::ClickReviveHandler() {
    UIScreenController::PushPopup("RevivePopup");
}

void PlayerInfoPopup::ClickDoubleCoinHandler() {
    UIScreenController::PushPopup("TutorialDoubleCoinsPopup");
}

void PlayerInfoPopup::ClickTenTimesScoreHandler() {
    UIScreenController::PushPopup("TenTimesScorePopup");
}

void PlayerInfoPopup::CloseButton() {
    UIScreenController::ClosePopup();
}

void PlayerInfoPopup::registerType() {
    eng::TypeRegistry::add<PlayerInfoPopup>(
        "PlayerInfoPopup", {UISCREEN_FIELDS(PlayerInfoPopup), PLAYER_INFO_CARD_FIELDS(PlayerInfoPopup)});
}
