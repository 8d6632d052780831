#pragma once
// The classic layout of the pause screen "PauseUI", served when the layout resource carries this class
// instead of PauseScreen: it pauses and hands over the run's progress exactly like PauseScreen, and
// lays out the top as the daily-challenge streak (one reward icon per day, two countdowns) or the
// top-run countdown with its four medals; the missions as three lines with check boxes, a progress
// bar and the next multiplier as the goal; and room for a promotion picture with a close button.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/progression/MissionsManager.h"
#include "ui/framework/UIScreen.h"

class ResumeButtonHelper;

class PauseScreen2 : public UIScreen {
    ENG_MESSAGES(PauseScreen2, M("CoinBtnClicked", &PauseScreen2::CoinBtnClicked),
                 M("ClosePauseAd", &PauseScreen2::ClosePauseAd), M("onAdClicked", &PauseScreen2::onAdClicked))
  public:
    static constexpr const char* M_AD_PAUSE_F = "GYJX_PAUSE_F";

    static PauseScreen2* SharedInstance() { return shared_; }

    ui::Label* topTitleLabel = nullptr;
    ui::Label* missionsLabel = nullptr;
    ui::Label* homeButtonLabel = nullptr;
    ui::Label* settingsButtonLabel = nullptr;
    ui::Label* resumeButtonLabel = nullptr;
    ui::Label* nextChallengeLable = nullptr;
    ui::Label* comeBackLabel = nullptr;
    eng::Node* pauseObject = nullptr;
    // The same helper as PauseScreen's: the resume button waits a moment after a return; may be absent.
    ResumeButtonHelper* resumeBtnHelper = nullptr;

    // Daily challenge: one reward icon per streak day, in day order.
    std::vector<eng::Node*> rewardIcons;
    ui::Label* coinRewardLabel = nullptr;
    eng::Node* coinRewardSprite = nullptr;
    eng::Node* challengeActiveWidgets = nullptr;
    eng::Node* challengeCompletedWidgets = nullptr;
    eng::Node* _dailyBubbleSprite = nullptr;
    ui::Label* m_activeTimer = nullptr;     // today still open
    ui::Label* m_completedTimer = nullptr;  // today done

    // Top run.
    eng::Node* topRunTimerObject = nullptr;
    ui::Label* topRunTimer = nullptr;
    std::vector<eng::Node*> topRunMedals;  // diamond, gold, silver, bronze

    // Missions: three lines, each a check box, a label and a number.
    std::vector<eng::Node*> MissionCheckBox;
    std::vector<ui::Label*> MissionLabel;
    std::vector<ui::Label*> MissionNumber;
    ui::Sprite* missionProgressSlider = nullptr;
    ui::Label* progressLabel = nullptr;
    ui::Label* missionGoalLabel = nullptr;
    eng::Node* MissionGoalSprite = nullptr;

    // Promotion picture.
    eng::Node* pauseAdTexture = nullptr;
    eng::Node* BgAdTexture = nullptr;
    eng::Node* CloseAd = nullptr;
    std::string adID;
    bool isCloseAd = false;

    void Init() override;
    void Show() override;
    void Hide() override;
    void onDestroy() override;

    // True while the resume button waits after a return from the background; false (logged) without
    // a helper.
    bool IsWaiting() const;
    void CoinBtnClicked();
    void hidePauseAd();
    void ClosePauseAd();
    void refreshPauseAd();
    void disablePauseAd();
    void onAdClicked();
    void FetchingTopRunDataTimedOut();

    // The day index of a streak (clamped to 0..4) and the reward icon lit for it.
    static int DayIndex(int daysInARow) { return std::min(std::clamp(daysInARow, 0, 5), 4); }
    // "x" and the next raw multiplier, or empty at the highest (30).
    static std::string GoalText(int rawMultiplier);
    static void registerType();

  private:
    void RefreshDailyChallenge();
    void DisableDailyChallenge();
    void RefreshTopRunTimer();
    void DisableTopRunTimer();
    void _UpdateMissions();
    void LabelAndNumberUpdate(int i, ui::Label* label, ui::Label* number);

    std::array<MissionInfo, 3> _currentMissions{};
    std::array<MissionInfo, 3> _cachedMissionInfo{};
    int _cachedMissionSet = 0;
    bool hasCached = false;
    static inline PauseScreen2* shared_ = nullptr;
};
