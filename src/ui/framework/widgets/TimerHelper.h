#pragma once
// The countdown widget: a label with the remaining time in the short form ("1m 30s"), a clock icon
// whose hand sweeps round while time runs (TimeSpinner), and a background sized to the content by a
// horizontal layout. The label refreshes once a second on unscaled time.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "framework/text/DateTime.h"
#include "ui/framework/widgets/Layout.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui
namespace Tovrik::Common {
class Timer;
}

namespace UI::Generic {

using Tovrik::DateTime;
using Tovrik::TimeSpan;

// Sweeps a radial fill through eight steps of one second: it grows to a full circle, then empties
// from the other side.
class TimeSpinner : public eng::Script {
  public:
    enum class SpinState { Zero, Three, Six, Nine, Twelve, Fifteen, Eighteen, TwentyOne };
    bool _animate = true;

    void Animate(bool animateNow);
    bool isRunning() const { return _running; }
    SpinState currentState() const { return _currentState; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void beginStep();
    ui::Sprite* _sprite = nullptr;
    bool _running = false;
    // The sweep ended its last step with `_animate` cleared: the next frame clears `_running`.
    bool _ending = false;
    SpinState _currentState = SpinState::Zero;
    float _t = 0, _start = 0, _target = 0;
    bool _easing = false;
};

class TimerHelper : public eng::Script {
  public:
    using HorizontalAlignment = UI::Generic::Layout::HorizontalAlignment;

    ui::Sprite* _background = nullptr;
    ui::Sprite* _animatedClock = nullptr;
    ui::Sprite* _clockFrame = nullptr;
    ui::Label* _timerTime = nullptr;
    UI::Generic::Layout::HorizontalLayout* _timerLayout = nullptr;
    eng::Event<> onTimerEnded;

    TimerHelper();
    // A copy (a countdown made from a template) takes the links and starts stopped, with no handlers.
    TimerHelper(const TimerHelper& o);
    TimerHelper& operator=(const TimerHelper&) = delete;
    ~TimerHelper() override;

    void StartTimer(TimeSpan timeSpan);
    void StartTimer(DateTime endTime);
    void StopTimer();
    void SetTimerColors(eng::Color contentColor, eng::Color backgroundColor);
    void SetAlignment(HorizontalAlignment alignment);
    void SetTimerText(std::string text);
    void HideIcon();
    void ShowIcon();
    bool isRunning() const { return _timerIsRunning; }
    TimeSpan expireTime() const { return _expireTime; }

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const eng::CloneMap& map) override;

  private:
    void StartInternalTimer();
    void RefreshTimerLabels();
    void AlignBackground();
    void AnimateClock(bool on);

    TimeSpan _expireTime{};
    DateTime _endTime{};
    int _lastTimerLength = -1;
    std::unique_ptr<Tovrik::Common::Timer> _refreshTimer;
    bool _timerIsRunning = false;
    std::string _timerText;
};

void registerTimerTypes();

}  // namespace UI::Generic
