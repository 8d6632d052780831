#pragma once
// The daily challenge page of the challenges screen: four regular day cells and the final-day cell of
// the five-day daily word chain, each past, today or still to come, with the day's reward; a header
// with the countdown to today's word's expiry; and the fifth day's super mystery box swinging slowly
// over its guide. The page only reads the daily word state.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "meta/progression/DailyWord.h"
#include "ui/celebration/ChallengesScreen.h"

class PrizeModelView;
namespace UI::Generic {
class TimerHelper;
}  // namespace UI::Generic
using UI::Generic::TimerHelper;

namespace DailyChallengePageInternal {

class DayHelper : public eng::Script {
  public:
    virtual void Init() = 0;
    virtual void RefreshDay() = 0;
    // The cell in a fixed state, whatever the daily word says: today and complete, today and open, or
    // an open day other than today.
    virtual void CompleteToday() = 0;
    virtual void ActivateToday() = 0;
    virtual void DeactivateToday() = 0;
};

class RegularDayHelper : public DayHelper {
  public:
    ui::Label* _dayLabel = nullptr;
    ui::Label* _rewardLabel = nullptr;
    ui::Sprite* _checkMark = nullptr;
    ui::Sprite* _divider = nullptr;
    ui::Sprite* _backgroundActive = nullptr;
    eng::Color _activeDayLabelColor = eng::Color::white();
    eng::Color _inactiveDayLabelColor{0.04f, 0.16f, 0.33f, 1};
    ui::Sprite* _rewardCoinIcon = nullptr;
    // Lines up the coin icon and the reward text.
    Layout* _rewardLayout = nullptr;
    std::vector<eng::Node*> _rewards;
    int _dayIndex = 0;

    void SetIndex(int index) { _dayIndex = index; }
    void Init() override;
    void RefreshDay() override;
    void SetupDay(const DailyWord::DailyWordPayload& state);
    void CompleteToday() override { SetupDay({true, _dayIndex}); }
    void ActivateToday() override { SetupDay({false, _dayIndex}); }
    void DeactivateToday() override { SetupDay({false, 1}); }
    static bool ShouldActivateDivider(int dayIndex, int activeDayIndex);
    void remapReferences(const eng::CloneMap& map) override;
};

class FinalDayHelper : public DayHelper {
  public:
    ui::Label* _dayLabel = nullptr;
    ui::Label* _rewardLabel = nullptr;
    ui::Sprite* _checkMark = nullptr;
    ui::Sprite* _background = nullptr;
    eng::Color _activeLabelColor = eng::Color::white();
    eng::Color _inactiveLabelColor{0.49f, 0.11f, 0.02f, 1};
    eng::Color _activeLabelShadowColor = eng::Color::black();
    eng::Color _inactiveLabelShadowColor = eng::Color::black();
    std::vector<ui::Sprite*> _beams;
    ui::Sprite* _glow = nullptr;

    void Init() override { RefreshDay(); }
    void RefreshDay() override;
    void SetupDay(bool mostRecentlyCompletedIsToday, int activeDayIndex);
    void CompleteToday() override { SetupDay(true, 5); }
    void ActivateToday() override { SetupDay(false, 5); }
    void DeactivateToday() override { SetupDay(false, 1); }
    void remapReferences(const eng::CloneMap& map) override;
};

}  // namespace DailyChallengePageInternal

class DailyChallengePage : public Page {
    // A daily countdown under the page asks for a restart of the page's own after a return from the
    // background.
    ENG_MESSAGES(DailyChallengePage, M("RefreshDailyChallenge", &DailyChallengePage::RefreshDailyChallenge))
  public:
    std::string _topPrefab;
    std::string _iconPrefab;
    // Set by the layout; the page leaves it as it is.
    ui::Widget* _scalingElement = nullptr;
    std::string _timerPrefab;
    std::string _dayPrefab;
    std::string _superMysteryBoxPrefab;
    ui::Widget* _rewardGuide = nullptr;
    // Draws the prize box over the page.
    PrizeModelView* _modelView = nullptr;
    Layout* _dayParent = nullptr;
    DailyChallengePageInternal::FinalDayHelper* _finalDay = nullptr;

    static FooterButton::FooterPayload ButtonPayload();
    void Init(ui::Widget* pageGuideWidget) override;
    void Show() override;
    void Hide() override;
    FooterButton::FooterPayload GetButtonPayload() const override { return ButtonPayload(); }
    void RefreshDailyChallenge();
    void update() override;
    // Swings the box between its two rotations, ten seconds each way.
    void RotateReward(eng::Node& box, float unscaledDelta);

    const std::vector<DailyChallengePageInternal::DayHelper*>& dayHelpers() const { return _dayHelpers; }
    eng::Node* superMysteryBox() const { return _superMysteryBoxObject.get(); }
    PageTop* top() const { return _top.get(); }
    eng::Vec3 _rotationFrom{0, 0, 0}, _rotationTo{0, 0, 0};
    float _currentRewardRotationDuration = 0;
    int _rewardRotationDirection = 1;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void SetObjectVisibility(bool visible);
    void PlaceSuperMysteryBox();
    eng::Ref<PageTop> _top;
    TimerHelper* _timer = nullptr;
    std::vector<DailyChallengePageInternal::DayHelper*> _dayHelpers;
    eng::Ref<eng::Node> _superMysteryBoxObject;
    eng::ScopedConnection _popupShown, _lastPopupClosed;
};
