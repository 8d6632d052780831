#pragma once
// "MyInfoScreen": the player's own pages behind a footer with a back-to-menu button and one button per
// page (the my-info page first, the missions page second). The page to open next is kept across
// showings and may be chosen before the screen is pushed (SetPageIndex); an index outside the pages
// opens the first. Every showing makes the my-info page fetch the server's record of the player once.
//
// MyInfoPage is the own profile card as a page: the avatar with its frame and red dot, nickname, level,
// the copyable id, ranks, trophies and PVP levels of the server's record, the current character and
// board as 3D models (taken down while any popup is over the page, stood up again when the last one
// closes), the owned counts, the worn treasures and the privilege badges.
//
// Ownership: the screen controller owns the screen; the screen owns its pages (children of its page
// guide) and its footer buttons. Event subscriptions are scoped to the page's showing. Main thread only.
#include <string>

#include "engine/core/Event.h"
#include "online/account/profile/PlayerInfoView.h"
#include "ui/celebration/ChallengesScreen.h"

class MyInfoScreen : public ChallengesScreen {
  public:
    static constexpr int MissionsPageIndex = 1;

    static void SetPageIndex(int newIndex) { _currentlySelectedPageIndex = newIndex; }
    static int currentlySelectedPageIndex() { return _currentlySelectedPageIndex; }
    void Show() override;
    void Hide() override;
    void ChangePage(int index) override;
    static void registerType();

  protected:
    int& selectedPageIndex() override { return _currentlySelectedPageIndex; }
    FooterButton::FooterPayload PayloadOf(const std::string& pageTemplate) const override;

  private:
    static inline int _currentlySelectedPageIndex = 0;
};

class MyInfoPage : public Page, public PlayerInfoCard {
    ENG_MESSAGES(MyInfoPage, M("OnClickAvatar", &MyInfoPage::OnClickAvatar),
                 M("CopyMyId", &MyInfoPage::CopyMyId),
                 M("ResetCopyMyIdColliderEnable", &MyInfoPage::ResetCopyMyIdColliderEnable),
                 M("OnClickCharacter", &MyInfoPage::OnClickCharacter),
                 M("OnClickHoverboard", &MyInfoPage::OnClickHoverboard),
                 M("OnClickShare", &MyInfoPage::OnClickShare))
  public:
    static constexpr const char* HAS_CLICK_AVATAR_KEY = "MyInfoHasClickAvatar";
    // Below this width-to-height ratio of the 2D UI camera (a tall screen) the card and its three
    // containers stand at these local heights instead of the layout's.
    static constexpr float TallScreenAspect = 0.53f;
    static constexpr float TallMainViewY = -226, TallUserInfoY = 165, TallRankY = 33, TallUsingY = -47;
    // Width over height of the 2D interface: its camera's, else the screen's it is drawn over.
    static float UIAspect();
    // Set by the screen at every showing: the page then fetches the server's record once.
    static inline bool NeedRequest = false;

    static FooterButton::FooterPayload ButtonPayload();
    static bool HasClickAvatar();
    static void HasClickAvatar(bool clicked);

    void awake() override;
    void Init(ui::Widget* pageGuideWidget) override;
    void Show() override;
    void Hide() override;
    FooterButton::FooterPayload GetButtonPayload() const override { return ButtonPayload(); }

    void RefreshView();
    // The super-VIP marking and the three item badges, again after every purchase.
    void RefreshPrivilege();
    void OnPurchaseSuccessHandler(const std::string& productId);
    // The models, only with the server's record at hand and no popup on screen.
    void ShowCharacterAndBoard();
    void OnGetPlayerInfoDataSuccess(const std::string& playerId);
    void OnAvatarChange();
    void OnChangeNickname();
    void OnPopupShow(const std::string& popupName);
    void OnLastPopupClose();

    void OnClickAvatar();
    // Reports the copy, then copies as the card does.
    void CopyMyId();
    void ResetCopyMyIdColliderEnable() { PlayerInfoCard::ResetCopyMyIdColliderEnable(); }
    void OnClickCharacter();
    void OnClickHoverboard();
    void OnClickShare();

    eng::Node* avatarRedDot() const { return m_avatarBtnRed; }
    static void registerType();

    eng::Node* userInfoContainer() const { return m_userInfoContainer; }
    eng::Node* rankContainer() const { return m_rankContainer; }
    eng::Node* usingContainer() const { return m_usingContainer; }

  private:
    // Moves the card and its containers for a tall screen; the layout's places otherwise.
    void FitTallScreen();
    eng::Node* m_avatarBtnRed = nullptr;
    eng::Node *m_userInfoContainer = nullptr, *m_rankContainer = nullptr, *m_usingContainer = nullptr;
    eng::ScopedConnection arrival_, popupShown_, lastPopupClosed_;
    eng::ScopedConnection purchase_, avatar_, nickname_, frame_;
};
