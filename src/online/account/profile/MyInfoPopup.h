#pragma once
// "MyInfoPopup": the local player's own profile card, opened by the menus' account button. Most of it
// comes from the local profile; the ranks, trophies and real-time PVP icons come from the server's view
// of the local player, fetched afresh on every show before anything is drawn. Adds the player's id with
// a copy control (locked for 3 seconds after each copy, unlocked when the popup hides), the avatar that
// opens the avatar popup, and a share control shown by the switch "MyInfoShareEnable".
#include <string>

#include "engine/core/Event.h"
#include "online/account/profile/PlayerInfoView.h"

class MyInfoPopup : public PlayerInfoView {
    ENG_MESSAGES(MyInfoPopup, M("CopyMyId", &MyInfoPopup::CopyMyId),
                 M("ResetCopyMyIdColliderEnable", &MyInfoPopup::ResetCopyMyIdColliderEnable),
                 M("OnClickAvatar", &MyInfoPopup::OnClickAvatar),
                 M("OnClickCharacter", &MyInfoPopup::OnClickCharacter),
                 M("OnClickHoverboard", &MyInfoPopup::OnClickHoverboard),
                 M("OnClickShare", &MyInfoPopup::OnClickShare),
                 M("OnClickAccount", &MyInfoPopup::OnClickAccount),
                 M("ClickReviveHandler", &MyInfoPopup::ClickReviveHandler),
                 M("ClickDoubleCoinHandler", &MyInfoPopup::ClickDoubleCoinHandler),
                 M("ClickTenTimesScoreHandler", &MyInfoPopup::ClickTenTimesScoreHandler),
                 M("CloseButton", &MyInfoPopup::CloseButton))
  public:
    void Show() override;
    void Hide() override;
    void RefreshView();
    void OnGetPlayerInfoDataSuccess(const std::string& playerId);

    void CopyMyId();
    void ResetCopyMyIdColliderEnable();
    void OnClickAvatar();
    // The player's own character and board in their detail popups; nothing before the server's record.
    void OnClickCharacter();
    void OnClickHoverboard();
    void OnClickShare();
    // The account button: the account popup with the id, the phone binding and the invitations.
    void OnClickAccount();
    void ClickReviveHandler();
    void ClickDoubleCoinHandler();
    void ClickTenTimesScoreHandler();
    void CloseButton();
    static void registerType();

  private:
    eng::ScopedConnection arrival_;
};
