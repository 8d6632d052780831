#pragma once
// The pause screen's content: the current mission set in three cells (a cell's skip button spends
// keys), the set's number and its progress dots, and, above them, either today's daily challenge (the
// day's reward, a check mark when done, the time left) or, once the daily word is complete, the
// weekly top run (time left in the week, the points missing to the next reward rank, and the four 3D
// rank medals beside a guide sprite of the layout, made at each top-run show and destroyed at hide).
// A mission completed while the screen shows bounces the next dot; the set's third slides the new
// set's cells in from the left while the old ones leave to the right. Everything moves on real time:
// the run, and the engine's time scale, are paused under this screen.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/progression/MissionsManager.h"
#include "ui/celebration/MissionCell.h"

class UIModelStage;
namespace UI::Generic {
class TimerHelper;
}
namespace UI::Generic::Layout {
class Layout;
}
namespace ui {
class Widget;
}

// The daily challenge's reward of the day: the picture of the streak's day (a mystery box for days 0
// and 1, three bags, six bags, a super mystery box), the check mark of a day done, and the coin icon
// with the amount or the box's name; the row is lined up again at every refresh.
//
// Ownership: a component of the daily-challenge section; every field is a link of the same layout.
class DailyChallengeRewardHelper : public eng::Script {
  public:
    UI::Generic::Layout::Layout* _rewardLayout = nullptr;
    eng::Node* _coinIcon = nullptr;
    eng::Node* _checkmark = nullptr;
    ui::Label* _rewardLabel = nullptr;
    eng::Node* _3BagsReward = nullptr;
    eng::Node* _6BagsReward = nullptr;
    eng::Node* _mysteryBoxReward = nullptr;
    eng::Node* _superMysteryBoxReward = nullptr;

    void Refresh();
    static void registerType();
};

class PauseScreenContent : public eng::Script {
  public:
    static constexpr int NUMBER_OF_MISSIONS_IN_SET = 3;
    static constexpr float kStartX = -350.0f, kEndX = 350.0f;
    float _cellAnimationDuration = 1.0f;
    float _cellAnimationDelay = 0.1f;

    // The mission cells (the challenges screen's kind, from the template) stand in two layouts, one per
    // set slot, so that the old and the new set can show together while they slide. Every cell is
    // _missionCellHeight high, a third of its layout's guide; a cell taller than 80 offers the skip.
    std::string _missionCellPrefab;
    std::vector<UI::Generic::Layout::Layout*> _missionCellLayouts;
    int _missionCellHeight = 0;
    ui::Label* _missionSubTitle = nullptr;
    // The set's progress (three dots and the reward icon, a mystery box once the storyline sets are
    // used up): the challenges screen's, made from its template under the slot at the first load.
    ui::Widget* _slotForMissionItemLoad = nullptr;
    std::string _setProgressPrefab = "Prefabs/UI/Challenges/MissionSetProgress";
    MissionSetProgress* _missionSetProgress = nullptr;

    eng::Node* _dailyChallenge = nullptr;
    DailyChallengeRewardHelper* _dailyChallengeRewardHelper = nullptr;
    // The daily word's countdown: made from its template under the slot when the screen is first
    // loaded, started again at every show and at every return from the background.
    ui::Widget* _slotForDailyChallengeItemLoad = nullptr;
    std::string _timerPrefab;
    UI::Generic::TimerHelper* _timer = nullptr;
    eng::Node* _topRun = nullptr;
    // The points still missing to the next band (or the week's title), and the week's time left, lined
    // up again by the layout at every refresh.
    ui::Label* _topRunWeekLabel = nullptr;
    ui::Label* _topRunDaysLeftLabel = nullptr;
    UI::Generic::Layout::Layout* _topRunLayot = nullptr;
    // Set by the first top-run refresh; until then the daily challenge shows.
    bool _topRunReady = false;
    // Where the medals stand in the layout.
    ui::Widget* _topRunMedalGuideSprite = nullptr;
    // The medal templates: diamond, gold, silver, bronze.
    std::array<std::string, 4> medalTemplates{"Prefabs/UI/PauseMedals/Diamond", "Prefabs/UI/PauseMedals/Gold",
                                              "Prefabs/UI/PauseMedals/Silver",
                                              "Prefabs/UI/PauseMedals/Bronze"};

    // Medal placement beside the guide; the classic pause screen places its medals the same way.
    static constexpr float MODEL_SCALE = 0.75f;
    static constexpr eng::Vec3 DIAMOND_POSITION{-50 * MODEL_SCALE, 30 * MODEL_SCALE, 0};
    static constexpr eng::Vec3 DIAMOND_ROTATION{0, -180, -15};
    static constexpr eng::Vec3 DIAMOND_SCALE{13.8f * MODEL_SCALE, 13.8f * MODEL_SCALE, 13.8f * MODEL_SCALE};
    static constexpr eng::Vec3 GOLD_POSITION{2 * MODEL_SCALE, 32 * MODEL_SCALE, 12 * MODEL_SCALE};
    static constexpr eng::Vec3 GOLD_ROTATION{0, 180, 13};
    static constexpr eng::Vec3 GOLD_SCALE{11 * MODEL_SCALE, 11 * MODEL_SCALE, 11 * MODEL_SCALE};
    static constexpr eng::Vec3 SILVER_POSITION{44 * MODEL_SCALE, 20 * MODEL_SCALE, 24 * MODEL_SCALE};
    static constexpr eng::Vec3 SILVER_ROTATION{0, 180, 22};
    static constexpr eng::Vec3 SILVER_SCALE{9.5f * MODEL_SCALE, 9.5f * MODEL_SCALE, 9.5f * MODEL_SCALE};
    static constexpr eng::Vec3 BRONZE_POSITION{72 * MODEL_SCALE, -5 * MODEL_SCALE, 36 * MODEL_SCALE};
    static constexpr eng::Vec3 BRONZE_ROTATION{0, 180, 35};
    static constexpr eng::Vec3 BRONZE_SCALE{7.6f * MODEL_SCALE, 7.6f * MODEL_SCALE, 7.6f * MODEL_SCALE};

    void awake() override;
    void onApplicationPause(bool paused) override;
    // Makes the daily word's countdown (once, when the pause screen is first loaded).
    void CreateDailyChallengeTimer();
    // Makes the mission set's progress and the current set's cells (once, when the pause screen is
    // first loaded).
    void CreateMissionSetProgress();
    void CalculateCellHeight();
    void RefreshMissionInfos();
    void CreateNewMissionCells();
    // The live cells of a set slot (0 or 1), mission 0 first.
    std::vector<MissionCell*> missionCells(int slot) const;
    // At every show of the pause screen and at its hide.
    void Show();
    void Hide();

    int currentSet() const { return _currentSet; }
    int GetCurrentSetIndex() const { return _currentSet % 2; }
    int GetOtherSetIndex() const { return (_currentSet + 1) % 2; }
    float GetTotalMissionCellAnimationTime() const {
        return 2 * _cellAnimationDelay + _cellAnimationDuration;
    }
    int dotsLit() const { return _missionSetProgress ? _missionSetProgress->filledDots() : 0; }
    int dotBounces() const { return dotBounces_; }
    int rewardBounces() const { return _missionSetProgress ? _missionSetProgress->rewardBounces() : 0; }
    bool showsMysteryBox() const { return _missionSetProgress && _missionSetProgress->showsMysteryBox(); }
    int mysteryBoxBounces() const { return mysteryBoxBounces_; }
    bool topRunShown() const;
    // The medal of an index (0 diamond .. 3 bronze); null while it does not exist.
    eng::Node* medal(int index) const;
    // A cell's completion animation has ended; count = completed missions of the current set now.
    void OnMissionCellAnimationComplete(int completedMissionsCount);
    static std::string FormatTopRunTimeLeft(int64_t secondsLeft);
    // Stands a medal beside the guide: at the guide's point of the screen seen by the 3D camera, moved
    // by the offset, turned by the Euler angles, at the scale. Nothing for a medal that is gone. The
    // classic pause screen places its medals with it too.
    static void MedalIconPositioning(UIModelStage& stage, eng::Node* medal, const ui::Widget& guide,
                                     const eng::Vec3& position, const eng::Vec3& rotation,
                                     const eng::Vec3& scale);
    static void registerType();

  private:
    void RefreshCurrentCells();
    void DestroyOtherMissionCells();
    void RefreshSubtitle();
    void SetProgress(int lit);
    void ChangeToMysteryBoxReward(bool animate);
    void RefreshDailyChallenge();
    void RefreshTopRun();
    void SelectTopSection();
    void Add3DModels();
    void Add3DModel(int index, const eng::Vec3& position, const eng::Vec3& rotation, const eng::Vec3& scale);
    void Destroy3DMedals();
    eng::Routine MissionCompleteAnimation(int count);
    void AnimateNewMissionSet();
    // One cell's slide on real time: bounce-out easing with the later bounces damped to an eighth.
    eng::Routine AnimateCell(eng::Ref<eng::Node> cell, float startX, float endX,
                             std::function<void()> onComplete);

    int _currentSet = 0;
    UIModelStage* stage_ = nullptr;
    std::array<eng::Ref<eng::Node>, 4> _topRunMedals{};  // diamond, gold, silver, bronze
    std::array<std::array<MissionInfo, 3>, 2> _missionInfos{};
    std::array<std::vector<eng::Ref<MissionCell>>, 2> _missionCells;
    int dotBounces_ = 0, mysteryBoxBounces_ = 0;
};
