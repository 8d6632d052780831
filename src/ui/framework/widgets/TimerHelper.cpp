/*
 * Runs a countdown towards an absolute UTC end time and sweeps a clock icon while it lasts.
 * StartTimer stores the end and starts a one second refresh; each refresh recomputes the time
 * left, writes the label and keeps the clock going or, once the end is past, raises onTimerEnded.
 * The clock hand is a separate script on the icon's node, switched on and off from the countdown
 * but moved by its own per-frame update. Disabling the widget pauses the refresh, not the
 * countdown, because the time left comes from the end time and not from counted ticks.
 */
#include "ui/framework/widgets/TimerHelper.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Timer.h"
#include "framework/random/Easings.h"
#include "framework/text/CDateTime.h"
#include "framework/text/MiscExtensions.h"

namespace UI::Generic {
namespace {

constexpr float kStepSeconds = 0.5f;
constexpr float kStateSeconds = 1.0f;

}  // namespace

// ---- TimeSpinner ----

void TimeSpinner::awake() {
    _sprite = node().get<ui::Sprite>();
}

void TimeSpinner::onEnable() {
    if (_animate && !_running) {
        _running = true;
        beginStep();
    }
}

// `_currentState` is kept, so enabling again resumes at the same step, easing from the fill then
// shown.
void TimeSpinner::onDisable() {
    _running = false;
    _ending = false;
}

void TimeSpinner::Animate(bool animateNow) {
    _animate = animateNow;
    if (!animateNow && _running) {
        _running = false;
        _ending = false;
    } else if (animateNow && isActiveAndEnabled() && !_running) {
        _running = true;
        beginStep();
    }
}

void TimeSpinner::beginStep() {
    static constexpr float targets[] = {0.24f, 0.5f, 0.74f, 1.0f, 0.76f, 0.5f, 0.26f, 0.0f};
    if (_sprite) {
        // In a running sweep the fill side flips where it cannot be seen: the circle is empty on
        // entering Zero and full on entering Twelve.
        if (_currentState == SpinState::Zero) _sprite->invert = true;
        if (_currentState == SpinState::Twelve) _sprite->invert = false;
    }
    _t = 0;
    // Starting from the fill now shown, not from the previous target, avoids a jump after
    // AnimateClock has set the resting fill.
    _start = _sprite ? _sprite->fillAmount : 0.0f;
    _target = targets[static_cast<int>(_currentState)];
    _easing = true;
}

void TimeSpinner::update() {
    if (!_running) return;
    if (_ending) {
        // The sweep found `_animate` cleared a frame ago.
        _ending = false;
        _running = false;
        return;
    }
    _t += eng::Time::unscaledDelta();
    // The hand moves during the first half second of a step, then holds until the full second is
    // over.
    if (_easing) {
        if (_sprite)
            _sprite->fillAmount =
                _start +
                (_target - _start) * Tovrik::Common::Utility::Easings::QuinticEaseOut(_t / kStepSeconds);
        if (_t >= kStepSeconds) _easing = false;
    }
    if (_t < kStateSeconds) return;
    _currentState = static_cast<SpinState>((static_cast<int>(_currentState) + 1) % 8);
    if (!_animate) {
        _ending = true;
        return;
    }
    beginStep();
}

// ---- TimerHelper ----

TimerHelper::TimerHelper() = default;
// `_refreshTimer` is left out because its handler captures `this`; the copy makes its own at its
// first start.
TimerHelper::TimerHelper(const TimerHelper& o)
    : eng::Script(o),
      _background(o._background),
      _animatedClock(o._animatedClock),
      _clockFrame(o._clockFrame),
      _timerTime(o._timerTime),
      _timerLayout(o._timerLayout) {}
// Defined here, where Timer is a complete type, as the unique_ptr needs that to delete it.
TimerHelper::~TimerHelper() = default;

void TimerHelper::StartTimer(TimeSpan timeSpan) {
    StartTimer(Tovrik::CDateTime::UtcNow() + timeSpan);
}

void TimerHelper::StartTimer(DateTime endTime) {
    _endTime = endTime;
    StartInternalTimer();
    _timerIsRunning = true;
    AlignBackground();
    AnimateClock(true);
}

void TimerHelper::StopTimer() {
    if (_timerIsRunning) {
        _timerIsRunning = false;
        if (_refreshTimer) _refreshTimer->Stop();
    }
    AnimateClock(false);
}

// The handler is subscribed once, when the timer is made, so restarts do not stack up refreshes.
// The direct refresh fills the label at once instead of a second later.
void TimerHelper::StartInternalTimer() {
    if (!_refreshTimer) {
        _refreshTimer = std::make_unique<Tovrik::Common::Timer>(1.0f, false);
        _refreshTimer->intervalElapsed.subscribe([this] { RefreshTimerLabels(); });
    }
    if (!_refreshTimer->isRunning()) _refreshTimer->Start();
    RefreshTimerLabels();
}

void TimerHelper::RefreshTimerLabels() {
    _expireTime = _endTime - Tovrik::CDateTime::UtcNow();
    if (_timerTime)
        _timerTime->text = Tovrik::Common::Extensions::MiscExtensions::NicifyTimeString(_expireTime);
    // Exactly zero ticks left still counts as running; the end is raised at the first refresh
    // below zero.
    if (_expireTime.ticks < 0) {
        if (_timerLayout) _timerLayout->Align(true);
        AnimateClock(false);
        // The refresh keeps running: while the widget stays up and running, every second shows the
        // zero form and raises the end again, until a handler stops or restarts the countdown.
        onTimerEnded.invoke();
        return;
    }
    // Animate does nothing when the hand is already running, so this call does not restart the
    // sweep each second.
    AnimateClock(true);
    // "1m 30s" after "1m 31s" has the same length and keeps the layout; a change in length aligns
    // it again.
    if (_timerTime && static_cast<int>(_timerTime->text.size()) != _lastTimerLength) AlignBackground();
}

void TimerHelper::AlignBackground() {
    if (_timerLayout) _timerLayout->Align(true);
    _lastTimerLength = _timerTime ? static_cast<int>(_timerTime->text.size()) : 0;
    if (!_timerLayout) return;
    const float margin = _timerLayout->autosizeWidgetMargin;
    // A margin of 20 gives x = -10 for Right, 10 for Left and 0 otherwise. The layout node's y and
    // z are reset to 0.
    float x = 0;
    if (_timerLayout->alignment == HorizontalAlignment::Right) x = -margin / 2;
    if (_timerLayout->alignment == HorizontalAlignment::Left) x = margin / 2;
    _timerLayout->node().xform().setLocalPosition({x, 0, 0});
}

void TimerHelper::AnimateClock(bool on) {
    if (!_animatedClock) return;
    // The spinner has to stop, or its next update could overwrite the resting fill set below.
    if (auto* spinner = _animatedClock->node().get<TimeSpinner>()) spinner->Animate(on);
    if (!on) {
        _animatedClock->fillAmount = 0.66f;
        _animatedClock->invert = false;
    }
}

void TimerHelper::SetTimerColors(eng::Color contentColor, eng::Color backgroundColor) {
    if (_background) _background->color = backgroundColor;
    if (_animatedClock) _animatedClock->color = contentColor;
    if (_clockFrame) _clockFrame->color = contentColor;
    if (_timerTime) _timerTime->color = contentColor;
}

void TimerHelper::SetAlignment(HorizontalAlignment alignment) {
    if (_timerLayout) _timerLayout->alignment = alignment;
    const ui::Pivot p = alignment == HorizontalAlignment::Left    ? ui::Pivot::Left
                        : alignment == HorizontalAlignment::Right ? ui::Pivot::Right
                                                                  : ui::Pivot::Center;
    if (auto* w = node().get<ui::Widget>()) w->pivot = p;
    if (_timerLayout)
        if (auto* w = _timerLayout->node().get<ui::Widget>()) w->pivot = p;
    RefreshTimerLabels();
    AlignBackground();
}

// A later RefreshTimerLabels, from a tick or from SetAlignment, replaces this text with the
// remaining time.
void TimerHelper::SetTimerText(std::string text) {
    _timerText = std::move(text);
    if (_timerTime) _timerTime->text = _timerText;
    AlignBackground();
}

void TimerHelper::HideIcon() {
    if (_clockFrame) _clockFrame->node().activate(false);
    AlignBackground();
}
void TimerHelper::ShowIcon() {
    if (_clockFrame) _clockFrame->node().activate(true);
    AlignBackground();
}

void TimerHelper::onEnable() {
    if (_timerIsRunning) StartInternalTimer();
}
// `_timerIsRunning` stays set, which tells onEnable to resume; an end that passed meanwhile is
// raised by the refresh made there.
void TimerHelper::onDisable() {
    if (_refreshTimer) _refreshTimer->Stop();
}

void TimerHelper::remapReferences(const eng::CloneMap& map) {
    _background = map.map(_background);
    _animatedClock = map.map(_animatedClock);
    _clockFrame = map.map(_clockFrame);
    _timerTime = map.map(_timerTime);
    _timerLayout = map.map(_timerLayout);
}

void registerTimerTypes() {
    using eng::TypeRegistry;
    TypeRegistry::add<TimeSpinner>("TimeSpinner", {ENG_FIELD(TimeSpinner, _animate)});
    TypeRegistry::add<TimerHelper>(
        "TimerHelper", {ENG_FIELD(TimerHelper, _background), ENG_FIELD(TimerHelper, _animatedClock),
                        ENG_FIELD(TimerHelper, _clockFrame), ENG_FIELD(TimerHelper, _timerTime),
                        ENG_FIELD(TimerHelper, _timerLayout)});
}

}  // namespace UI::Generic
