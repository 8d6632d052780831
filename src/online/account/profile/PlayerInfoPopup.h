#pragma once
// "PlayerInfoPopup": the public profile of a player tapped in a ranking, a friend list, a race or a
// room. Callers hand ShowInfoData the record they hold; the popup shows the cached server profile of
// that player, or a waiting view while it is fetched, and fills itself when the fetch names that player.
// Server values are checked before they index anything: an unknown character or board shows the
// defaults, an outfit outside the character's outfits the default look.
#include <any>
#include <string>

#include "engine/core/Event.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/PlayerInfoView.h"

struct PlayerInfoData;

class PlayerInfoPopup : public PlayerInfoView {
    ENG_MESSAGES(PlayerInfoPopup, M("OnClickAddFriend", &PlayerInfoPopup::OnClickAddFriend),
                 M("OnClickDeleteFriend", &PlayerInfoPopup::OnClickDeleteFriend),
                 M("OnClickCharacter", &PlayerInfoPopup::OnClickCharacter),
                 M("OnClickHoverboard", &PlayerInfoPopup::OnClickHoverboard),
                 M("ClickReviveHandler", &PlayerInfoPopup::ClickReviveHandler),
                 M("ClickDoubleCoinHandler", &PlayerInfoPopup::ClickDoubleCoinHandler),
                 M("ClickTenTimesScoreHandler", &PlayerInfoPopup::ClickTenTimesScoreHandler),
                 M("CloseButton", &PlayerInfoPopup::CloseButton))
  public:
    // Where the popup was opened from; sent as the type of a friend request.
    enum class AddFriendType { Default = 1, Near = 3, SearchID = 4, Rank = 5 };

    // A ranking's or a friend list's entry: what the popup needs of any record kind.
    struct PlayerRecord {
        std::string UserId;
        std::string Profile;  // a built-in avatar name or a picture address
        std::string Name;
        int UsingFrame = 0;
    };

    static inline std::any m_rankData;
    static inline bool _isOnlyLook = false;
    static inline AvatarFrameType frameType = AvatarFrameType::Normal;
    static inline AddFriendType ShowFrom = AddFriendType::Default;

    // Opens the popup for the record (a PlayerRecord or a duel's MatchPlayerData::MatchPlayer) unless
    // the switch "UserInf" is off or the popup is on screen already.
    static void ShowInfoData(std::any rankdData, bool isOnlyLook, AvatarFrameType _frameType);
    static bool LimitShowPlayerInfo();

    void Init() override;
    void Show() override;
    void Hide() override;
    void RefreshView();
    void OnGetPlayerInfoDataSuccess(const std::string& playerId);
    const std::string& userId() const { return m_userId; }

    void OnClickAddFriend();
    void OnClickDeleteFriend();
    // The shown player's character and board in their detail popups; nothing without a record.
    void OnClickCharacter();
    void OnClickHoverboard();
    void ClickReviveHandler();
    void ClickDoubleCoinHandler();
    void ClickTenTimesScoreHandler();
    void CloseButton();
    static void registerType();

  private:
    eng::ScopedConnection arrival_;
    eng::Node *m_addFriendButton = nullptr, *m_deleteFriendBtn = nullptr;
    PlayerInfoData* m_playerInfoData = nullptr;
    std::string m_userId;
};
