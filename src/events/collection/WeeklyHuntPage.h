#pragma once
// The weekly hunt page of the challenges screen: four period tabs with their status, the chosen
// period's token goal, progress bar and prize name, its prize model (a question mark while the prize is
// unknown) rocking slowly over the reward block, a countdown to the end of the running period (to the
// next period's start between periods) and the completed or missed mark.
//
// Ownership: a page template of the challenges screen ("Prefabs/UI/Challenges/WeeklyHuntPage"); the
// prize model stands on the page's model view's stage and is made afresh at each refresh.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "events/collection/WeeklyHuntManager.h"
#include "ui/celebration/ChallengesScreen.h"

class PrizeModelView;
namespace UI::Generic {
class TimerHelper;
}  // namespace UI::Generic

namespace UI::Pages {

namespace WeeklyHuntPageInternal {

// One period tab.
class WeekCell : public eng::Script {
  public:
    struct WeekCellPayload {
        std::function<void(WeeklyHuntManager::PrizePeriodId)> clicked;
        WeeklyHuntManager::PrizePeriodId periodId = WeeklyHuntManager::PrizePeriodId::None;
    };
    ui::Sprite* _cellBG = nullptr;
    ui::Sprite* _dottedLine = nullptr;
    ui::Label* _weekLabel = nullptr;
    ui::Label* _statusLabel = nullptr;
    int _inactiveBottomAnchorOffset = 3;
    int _activeBottomAnchorOffset = -14;

    void Init(WeekCellPayload payload);
    void SetCellActive(bool active);
    void UpdateStatus();
    void OnClicked();
    WeeklyHuntManager::PrizePeriodId periodId() const { return _periodId; }
    bool active() const { return _active; }

    ENG_MESSAGES(WeekCell, M("OnClicked", &WeekCell::OnClicked))

  public:
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    std::function<void(WeeklyHuntManager::PrizePeriodId)> _clickedAction;
    WeeklyHuntManager::PrizePeriodId _periodId = WeeklyHuntManager::PrizePeriodId::None;
    bool _active = false;
};

}  // namespace WeeklyHuntPageInternal

class WeeklyHuntPage : public Page {
  public:
    // Layout fields.
    std::vector<WeeklyHuntPageInternal::WeekCell*> _weekCellTabs;
    std::string _topPrefab, _iconPrefab, _timerPrefab, _questionmarkReward;
    ui::Label* _activeWeekGoalLabel = nullptr;
    ui::Label* _rewardHeader = nullptr;
    ui::Label* _prizeLabel = nullptr;
    ui::Sprite* _activeWeekBgElement = nullptr;
    ui::Sprite* _rewardBgElement = nullptr;
    ui::Sprite* _completedSprite = nullptr;
    ui::Sprite* _missedUiSprite = nullptr;
    ui::Sprite* _activeProgressBg = nullptr;
    ui::Sprite* _activeProgressFg = nullptr;
    ui::Label* _activeProgressText = nullptr;
    ui::Widget* _rewardObjectGuide = nullptr;
    std::vector<ui::Sprite*> _beams;
    ui::Sprite* _glow = nullptr;
    eng::Node* _completeAndMissedPanel = nullptr;
    PrizeModelView* _modelView = nullptr;

    static constexpr float kBarWidth = 300.0f;

    static FooterButton::FooterPayload ButtonPayload();
    void Init(ui::Widget* pageGuideWidget) override;
    void Show() override;
    void Hide() override;
    FooterButton::FooterPayload GetButtonPayload() const override { return ButtonPayload(); }
    void TabClicked(WeeklyHuntManager::PrizePeriodId tabId);
    void RefreshPage();
    void SetTimerEnded();
    void update() override;
    // One rocking step: the model's rotation swings between the two offsets, ten seconds each way.
    void RotateReward(eng::Node& model, float unscaledDelta);

    WeeklyHuntManager::PrizePeriodId currentPeriod() const { return _currentPeriod; }
    eng::Node* rewardModel() const { return _rewardModel.get(); }
    const std::string& rewardModelTemplate() const { return _rewardTemplate; }
    UI::Generic::TimerHelper* timer() const { return _timer; }
    float progressValue() const { return _progress; }
    eng::Vec3 _rewardBaseRoationEuler{0, 0, 0};
    eng::Vec3 _animatedRewardRotationEuler{0, 0, 0};
    float _currentRewardRotationDuration = 0;
    int _rewardRotationDirection = 1;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void SetupRewardObject();
    void RefreshProgressBar(int current, int total);
    void SetObjectVisibility(bool visible);
    eng::Ref<PageTop> _top;
    UI::Generic::TimerHelper* _timer = nullptr;
    WeeklyHuntManager::PrizePeriodId _currentPeriod = WeeklyHuntManager::PrizePeriodId::None;
    eng::Ref<eng::Node> _rewardModel;
    std::string _rewardTemplate;
    float _progress = 0;
    eng::ScopedConnection _popupShown, _lastPopupClosed, _timerEnded;
};

}  // namespace UI::Pages
