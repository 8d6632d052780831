#pragma once
// The daily login box: one super mystery box per server day ("share_systime" of the online settings).
// "LoginBoxPopup" serves every channel but OPPO and VIVO, whose popups ("LoginOppoPopup",
// "LoginVivoPopup") pay the box only when the game was launched from their game centre and otherwise
// send the player there.
//
// The popup shows a super mystery box on its model stage with three stars lit in turn, the retrieve
// button, and once today's box was taken a countdown to the device's next midnight. A player with a
// bound phone number or the data restore uploads the cloud backup first and is paid only when the
// server stored it (codes 0 and 3304); everyone else is paid at once. The day is marked in the profile
// and saved before the box goes to the reward keeper, and a pending upload blocks a second click, so
// a box is paid once per server day whatever the clicks and replies.
//
// LastCollectTime: the date of the last collection in a preference beside the popups. Only the cloud
// restore writes it: the popups decide by the profile's per-day flag.
//
// Ownership: popups of the screen controller; the box model lives on the popup's model stage and is
// destroyed when the popup hides. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/platform/Prefs.h"
#include "framework/text/DateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
class PrizeModelView;

class LoginBoxPopupBase : public UIPopUpScreen {
  public:
    static constexpr const char* kLastCollectTimeKey = "LoginBoxLastCollectTime";
    // The template of the 3D super mystery box, copied anew at every showing.
    static constexpr const char* superbox = "Prefabs/Celebration/Boxes/SuperMysteryBox";
    static constexpr float kFirstStar = 1.0f;
    static constexpr float kStarStep = 0.68f;

    // The stored text, or the minimum date in the short-date form while nothing was stored.
    static std::string LastCollectTime() {
        return eng::Prefs::getString(kLastCollectTimeKey, PlayerInfo::MinDateText());
    }
    static void LastCollectTime(const std::string& text) { eng::Prefs::setString(kLastCollectTimeKey, text); }

    // What tells the three popups apart.
    struct Look {
        const char* tickerKey;
        int outlineWidth, outlineHeight;
        float modelScale;
        const char* line2TextId;
        eng::Vec2 line2Offset;
        bool resizeReward;
    };

    // Layout widgets, found by name at Init.
    ui::Label* title = nullptr;
    ui::Label* subtitle = nullptr;
    ui::Label* ok = nullptr;
    ui::Label* time = nullptr;
    ui::Sprite* outline = nullptr;
    ui::Sprite* background = nullptr;
    ui::Sprite* retrieveButton = nullptr;
    ui::Sprite* container5Bg = nullptr;
    ui::Sprite* container5Glow = nullptr;
    std::vector<ui::Sprite*> container5Rays;
    ui::Label* container5Line1 = nullptr;
    ui::Label* container5Line2 = nullptr;
    eng::Node* stars1 = nullptr;
    eng::Node* stars2 = nullptr;
    eng::Node* stars3 = nullptr;
    PrizeModelView* modelView = nullptr;
    // The box of the current showing (none while hidden).
    eng::Ref<eng::Node> container5Model;

    // Step counter of the stars; kept across showings.
    int setStar = 0;
    // A collection waits for the backup upload.
    bool _purchaseInProgress = false;

    void Init() override;
    void Show() override;
    void Hide() override;
    virtual void OnClick();
    void OnClose();
    virtual void InitTitles();
    void TimerToRefresh();
    void ActivateStars();
    void OnlineSettingsSuccess();
    void CheckAwardCondition();
    // The upload's reply: pays on 0 and 3304, shows the network banner otherwise.
    void GiveAward(int code);
    // Marks the day (saved), closes the popup and hands one super box to the reward keeper.
    void GiveAward();

    // The countdown after the clock prefix: the time from now to the server date's next midnight on the
    // device clock ("5:29:55", no leading zeros); "00:00:00" once the device date left the server date.
    // Empty optional: the server date is not today's, the ticker stops.
    static std::string CountdownText(const std::string& serverDateText, Tovrik::DateTime localNow,
                                     bool* stop = nullptr);
    static bool AcceptedBackupCode(int code) { return code == 0 || code == 3304; }
    // Whether the collection waits for the backup upload (bound phone number or data restore).
    static bool UploadsFirst();

  protected:
    virtual const Look& look() const = 0;
    // The payout's analytics line.
    virtual void LogPayout();
    // The collected and collectable looks of the retrieve label and button.
    void SetCollected();
    void SetCollectable();
    void SetButtonNormal(bool normal);
    // The title and retrieve button of a box paid only to a game launched from the channel's game
    // centre: collected, else collectable once launched from there, else the way to the centre.
    void InitGameCentreTitles(bool launchedFromCentre, bool collected);
    void SetupCharacter();
    void SetupModel();
    eng::Routine DelayPositioning();
    bool keepOkX_ = false;
    eng::Color buttonColour_ = eng::Color::white();

  private:
    void Tick();
    eng::Node* modelAnchor_ = nullptr;
    eng::Connection settings_ = 0;
    eng::ScopedConnection upload_;
};

class LoginBoxPopup : public LoginBoxPopupBase {
    ENG_MESSAGES(LoginBoxPopup, M("OnClick", &LoginBoxPopup::OnClick), M("OnClose", &LoginBoxPopup::OnClose),
                 M("ActivateStars", &LoginBoxPopup::ActivateStars))
  public:
    static void registerType();

  protected:
    const Look& look() const override;
};

// The OPPO channel's popup, with a second view for the OPPO forum.
class LoginOPPOPopup : public LoginBoxPopupBase {
    ENG_MESSAGES(LoginOPPOPopup, M("OnClick", &LoginOPPOPopup::OnClick),
                 M("OnClose", &LoginOPPOPopup::OnClose), M("ActivateStars", &LoginOPPOPopup::ActivateStars),
                 M("OnDailyRewardBtn", &LoginOPPOPopup::OnDailyRewardBtn),
                 M("OnBbsBtn", &LoginOPPOPopup::OnBbsBtn), M("ShowOppoBBS", &LoginOPPOPopup::ShowOppoBBS))
  public:
    eng::Node* dailyRewardBtn = nullptr;
    eng::Node* bbsBtn = nullptr;
    static inline bool isDPNowOnScreen = false, _hasShownThisSession = false, _hasShownDPopup = false;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnClick() override;
    void InitTitles() override;
    void OnDailyRewardBtn();
    void OnBbsBtn();
    void ShowOppoBBS();
    // Queues the popup once per process (not on a first play).
    static void ShowOPPOPopUpIfNeeded();
    static void registerType();

  protected:
    const Look& look() const override;
    void LogPayout() override;

  private:
    // The daily reward page (the box and its button) or the forum page.
    void ShowDailyReward(bool on);
    eng::ScopedConnection launched_;
};

class LoginVIVOPopup : public LoginBoxPopupBase {
    ENG_MESSAGES(LoginVIVOPopup, M("OnClick", &LoginVIVOPopup::OnClick),
                 M("OnClose", &LoginVIVOPopup::OnClose), M("ActivateStars", &LoginVIVOPopup::ActivateStars))
  public:
    void Init() override;
    void Show() override;
    void Hide() override;
    void OnClick() override;
    void InitTitles() override;
    static void registerType();

  protected:
    const Look& look() const override;
    void LogPayout() override;

  private:
    eng::ScopedConnection launched_;
};
