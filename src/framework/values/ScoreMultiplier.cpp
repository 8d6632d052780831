#include "framework/values/ScoreMultiplier.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace NORVAK::Common::Data {

namespace {
// The running engine's scaled game time; 0 while no engine runs (a multiplier made before start-up
// then simply measures its first cool-down from 0).
double EngineScaledTime() {
    return eng::Engine::hasCurrent() ? static_cast<double>(eng::Time::time()) : 0.0;
}

ScoreMultiplier::GameClock& DefaultClock() {
    static ScoreMultiplier::GameClock clock = EngineScaledTime;
    return clock;
}
}  // namespace

ScoreMultiplier::ScoreMultiplier(int multiplierArrayIndex, std::vector<float> multiplierArray,
                                 float minimumPositiveScoreDeltaToIncreaseMultiplier, GameClock clock)
    : _multiplierArray(std::move(multiplierArray)),
      _minimumPositiveScoreDeltaToIncreaseMultiplier(minimumPositiveScoreDeltaToIncreaseMultiplier),
      _originalMultiplierArrayIndex(multiplierArrayIndex),
      _clock(std::move(clock)) {
    if (_multiplierArray.empty()) throw std::invalid_argument("ScoreMultiplier needs at least one step");
    Reset();
}

void ScoreMultiplier::SetDefaultGameClock(GameClock clock) {
    DefaultClock() = clock ? std::move(clock) : GameClock(EngineScaledTime);
}

double ScoreMultiplier::Now() const {
    if (_clock) return _clock();
    return DefaultClock() ? DefaultClock()() : 0.0;
}

void ScoreMultiplier::Reset() {
    SetIndex(_originalMultiplierArrayIndex);
    _scoreDeltaSinceLastIncreaseToMultiplier = 0;
    RestartCoolDown();
}

void ScoreMultiplier::SetIndex(int index) {
    const int last = static_cast<int>(_multiplierArray.size()) - 1;
    const int clamped = index < 0 ? 0 : index > last ? last : index;
    const float old = _multiplierArray.empty() ? 0 : Value();
    _multiplierArrayIndex = clamped;
    if (Value() != old) _onValueChanged.invoke({Value(), old});
}

void ScoreMultiplier::RestartCoolDown() {
    _coolDownWaitStart = Now();
}

float ScoreMultiplier::NotifyScoreWasChanged(const Score&, float delta) {
    _scoreDeltaSinceLastIncreaseToMultiplier += delta;
    if (_scoreDeltaSinceLastIncreaseToMultiplier > 0 &&
        _scoreDeltaSinceLastIncreaseToMultiplier >= _minimumPositiveScoreDeltaToIncreaseMultiplier) {
        _scoreDeltaSinceLastIncreaseToMultiplier = 0;
        SetIndex(_multiplierArrayIndex + 1);
        RestartCoolDown();
    }
    return Value();
}

void ScoreMultiplier::Update() {
    const double now = Now();
    if (now - _coolDownWaitStart >= _coolDownDurationMS / 1000.0) {
        SetIndex(_multiplierArrayIndex - 1);
        _coolDownWaitStart = now;
    }
}

}  // namespace NORVAK::Common::Data
