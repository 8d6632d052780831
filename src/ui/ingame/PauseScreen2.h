#pragma once
// The classic layout of the pause screen "PauseUI", served when the layout resource carries this class
// instead of PauseScreen: it pauses and hands over the run's progress exactly like PauseScreen, and
// lays out the top as the daily-challenge streak (one reward icon per day, two countdowns) or the
// top-run countdown with its four 3D medals (made beside a guide sprite one frame after the top run
// shows, destroyed at hide); the missions as three lines with check boxes, a progress bar and the next
// multiplier as the goal; and room for a promotion picture with a close button.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "ui/framework/UIScreen.h"
#include "ui/ingame/MissionLines.h"

class ResumeButtonHelper;
class UIModelStage;
class UITopRunTimer;
namespace UI::Generic {
class TimerHelper;
}

class PauseScreen2 : public UIScreen {
    ENG_MESSAGES(PauseScreen2, M("CoinBtnClicked", &PauseScreen2::CoinBtnClicked),
                 M("ClosePauseAd", &PauseScreen2::ClosePauseAd), M("onAdClicked", &PauseScreen2::onAdClicked),
                 M("RefreshTopRunTimer", &PauseScreen2::RefreshTopRunTimer))
  public:
    static constexpr const char* M_AD_PAUSE_F = "GYJX_PAUSE_F";

    static PauseScreen2* SharedInstance() { return shared_; }

    ui::Label* topTitleLabel = nullptr;
    ui::Label* collectLettersLabel = nullptr;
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
    // The countdowns to the end of the daily word, made from the template under their holders when the
    // screen is first loaded: one while today is still open, one once it is done.
    std::string _timerPrefab;
    eng::Node* m_activeTimerAuthor = nullptr;
    eng::Node* m_completedTimerAuthor = nullptr;
    UI::Generic::TimerHelper* m_activeTimer = nullptr;
    UI::Generic::TimerHelper* m_completedTimer = nullptr;
    // The mission block's anchor, moved up on taller layouts.
    ui::Anchor* missionHelperAnchor = nullptr;
    // Set when the screen is laid out without a screen controller (the loading screen's copy).
    bool isOnLoadScreen = false;

    // Top run: the countdown object with its labels, the guide the medals stand beside and the medal
    // templates (diamond, gold, silver, bronze).
    eng::Node* topRunTimerObject = nullptr;
    UITopRunTimer* topRunTimer = nullptr;
    ui::Widget* _topRunBubbleSprite = nullptr;
    std::array<std::string, 4> medalTemplates{"Prefabs/UI/PauseMedals/Diamond", "Prefabs/UI/PauseMedals/Gold",
                                              "Prefabs/UI/PauseMedals/Silver",
                                              "Prefabs/UI/PauseMedals/Bronze"};
    // The medals' placement beside the guide: the other pause screen's base values, unscaled.
    static constexpr eng::Vec3 DIAMOND_POSITION{-50, 30, 0}, DIAMOND_ROTATION{0, -180, -15},
        DIAMOND_SCALE{13.8f, 13.8f, 13.8f};
    static constexpr eng::Vec3 GOLD_POSITION{2, 32, 12}, GOLD_ROTATION{0, 180, 13}, GOLD_SCALE{11, 11, 11};
    static constexpr eng::Vec3 SILVER_POSITION{44, 20, 24}, SILVER_ROTATION{0, 180, 22},
        SILVER_SCALE{9.5f, 9.5f, 9.5f};
    static constexpr eng::Vec3 BRONZE_POSITION{72, -5, 36}, BRONZE_ROTATION{0, 180, 35},
        BRONZE_SCALE{7.6f, 7.6f, 7.6f};

    // Missions: three lines, each a check box, a label and a number.
    ui::Toggle *MissionCheckBox1 = nullptr, *MissionCheckBox2 = nullptr, *MissionCheckBox3 = nullptr;
    ui::Label *MissionLabel1 = nullptr, *MissionLabel2 = nullptr, *MissionLabel3 = nullptr;
    ui::Label *MissionNumber1 = nullptr, *MissionNumber2 = nullptr, *MissionNumber3 = nullptr;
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
    // The mission block higher as the layout's height grows beyond 480; on a tall screen the promotion
    // picture and its background fit the height (53 : 80).
    void AdjustToResolution() override;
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
    // The promotion's show: nothing in this build.
    void showPauseAd() {}
    void Destroy3DMedals();
    // A medal (0 diamond .. 3 bronze); null while it does not exist.
    eng::Node* medal(int index) const;
    void onAdClicked();
    void FetchingTopRunDataTimedOut();
    // The top run on: its countdown labels, the title and the medals. Also asked for by the countdown
    // once its clock ran out after a return from the background.
    void RefreshTopRunTimer();

    // The day index of a streak (clamped to 0..4) and the reward icon lit for it.
    static int DayIndex(int daysInARow) { return std::min(std::clamp(daysInARow, 0, 5), 4); }
    // "x" and the next raw multiplier, or empty at the highest (30).
    static std::string GoalText(int rawMultiplier);
    static void registerType();

  private:
    void RefreshDailyChallenge();
    void DisableDailyChallenge();
    void CreateTimers();
    void DisableTopRunTimer();
    void _UpdateMissions();
    void Add3DModels();
    eng::Routine PlaceMedalAtFrameEnd(int index);
    void LabelAndNumberUpdate(int i, ui::Label* label, ui::Label* number);

    MissionLines missionLines_;
    UIModelStage* stage_ = nullptr;
    eng::Ref<eng::Node> _diamondMedal, _goldMedal, _silverMedal, _bronzeMedal;
    // The four medals, index 0 diamond to 3 bronze.
    std::array<eng::Ref<eng::Node>*, 4> topRunMedals() {
        return {&_diamondMedal, &_goldMedal, &_silverMedal, &_bronzeMedal};
    }
    static inline PauseScreen2* shared_ = nullptr;
};
