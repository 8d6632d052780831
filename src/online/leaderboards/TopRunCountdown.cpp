/*
 * Steps the tournament's remaining seconds down in real time and shows how much of the week is
 * left, through banners, pause-screen labels and the looks of a button. The countdown lives in
 * static state and lowers the one value held by Tournament; its component only feeds it frames and
 * application pauses. The labels do not read that value but measure the week's end against the
 * calendar clock. SetTextTopRunTimerLabels has to run before update writes a clock, since it
 * chooses between the day text and the clock.
 */
#include "online/leaderboards/TopRunCountdown.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Label.h"
#include "online/leaderboards/TopRunScreen.h"
#include "online/leaderboards/Tournament.h"
#include "online/social/SocialManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

TopRunCountdown* TopRunCountdown::Instance() {
    // Without an engine there is no world to hold the node, so callers get null; the static count
    // still works when Tick is called directly.
    if (instance || !eng::Engine::hasCurrent()) return instance;
    eng::World& world = eng::World::current();
    eng::Node& node = world.create("TopRunCountdown");
    world.keepAcrossScenes(node);
    instance = &node.add<TopRunCountdown>();
    return instance;
}

void TopRunCountdown::StartCountdown() {
    // Zero places the last step at start-up, so the first Tick from second 1.0 on takes a second
    // off at once instead of waiting a full one.
    lastTime = 0;
    hasCountdownStarted = true;
    Instance();
}

void TopRunCountdown::countdownEventHandler() {
    const int left = Tournament::Instance().limitedTime;
    // The marks are compared exactly, which suits Tick's steps of one; a resume that jumps from
    // 610 to 590 announces nothing. The banner gets whole minutes: 600 / 60 = 10 and 60 / 60 = 1.
    if (left == 600 || (left == 60 && UIScreenController::GetTopScreenName() == "IngameUI"))
        UIScreenController::QueueSlideIn(
            UIScreenController::SlideIn(UIScreenController::SlideInType::TopRunTimer, left / 60));
}

void TopRunCountdown::Tick(double now) {
    // However long a frame was, it costs one second: Ticks at 10.0 and then 13.5 lower the count
    // by 1, not 3.
    if (!hasCountdownStarted || now - lastTime < 1.0) return;
    lastTime = now;
    Tournament& t = Tournament::Instance();
    if (t.limitedTime > 0) {
        t.limitedTime -= 1;
        if (t.limitedTime < 1) StopCountdown();
        countdownEventHandler();
    } else {
        StopCountdown();
    }
}

void TopRunCountdown::ApplicationPaused(bool paused) {
    if (!hasCountdownStarted) return;
    if (paused) {
        hasPausedGame = true;
        pauseGameDateTime = eng::WallClock::nowUtcMs();
        return;
    }
    // A resume without a recorded pause has no start time to subtract. Clearing the flag keeps one
    // pause from being taken off twice.
    if (!hasPausedGame) return;
    hasPausedGame = false;
    // Part-seconds are dropped, so 12,900 ms away take off 12. A long absence can push the count
    // below zero, hence the test for less than 1 further down.
    const std::int64_t away = (eng::WallClock::nowUtcMs() - pauseGameDateTime) / 1000;
    Tournament& t = Tournament::Instance();
    t.limitedTime = static_cast<std::int32_t>(t.limitedTime - away);
    if (t.limitedTime < 1) StopCountdown();
}

void TopRunCountdown::update() {
    Tick(eng::Time::realtimeSinceStartup());
}

void TopRunCountdown::onDestroy() {
    // Lets Instance() make a new component instead of handing out a dead pointer; the test keeps
    // the end of some other copy from clearing the link.
    if (instance == this) instance = nullptr;
}

void TopRunCountdown::registerType() {
    eng::TypeRegistry::add<TopRunCountdown>("TopRunCountdown", {});
}

// ---- the pause screen's labels -------------------------------------------------------------------

namespace {
constexpr std::int64_t kDaySeconds = 86400;
constexpr int kTimerFontSize = 24;

std::int64_t MsLeft() {
    return Tournament::Instance().endTime - eng::WallClock::nowUtcMs();
}
std::int64_t SecondsLeft() {
    return MsLeft() / 1000;
}

// When the formatting fails, the raw text is returned, so the label is not left blank.
std::string Formatted(std::string_view key, const std::string& arg) {
    std::string out;
    const std::string text = Strings::Get(key);
    return Strings::Format(text, {arg}, out) ? out : text;
}
}  // namespace

void UITopRunTimer::DoTimer() {
    if (!Tournament::Instance().IsOffLine()) SetTextTopRunTimerLabels();
}

std::string UITopRunTimer::Clock(std::int64_t secondsLeft) const {
    // A week already over reads as zero rather than as negative digits. For 3,725 seconds the
    // parts are 1, 62 % 60 = 2 and 5, written 01:02:05.
    const std::int64_t s = std::max<std::int64_t>(0, secondsLeft);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return _prefix + buf;
}

void UITopRunTimer::SetTextTopRunTimerLabels() {
    const Tournament& t = Tournament::Instance();
    const std::int64_t left = SecondsLeft();
    if (_timerLabel) _timerLabel->fontSize = kTimerFontSize;
    if (left < kDaySeconds) {
        _lessThanAdayLeft = true;
        _totalSeconds = -1;  // the clock writes its text on the next frame
    } else {
        _lessThanAdayLeft = false;
        // The day under way counts as a whole one: 90,000 seconds left give 90,000 / 86,400 + 1 =
        // 2 days.
        if (_timerLabel)
            _timerLabel->text =
                Strings::Get("TOPRUN_PAUSETIME") + Formatted("COLLECT_GREAT_WALL_ACTIVITY_REST_DAY_TEXT",
                                                             std::to_string(left / kDaySeconds + 1));
    }
    if (!_currentTopRunWeek) return;
    // The plain title goes in first with its own scale and spacing, so a label shrunk by an
    // earlier call is restored when no higher band remains.
    _currentTopRunWeek->text = Strings::Get("TOPRUN_PAUSE_TITLE");
    _currentTopRunWeek->node().xform().setLocalScale({0.8f, 0.8f, 1.0f});
    _currentTopRunWeek->spacingY = 0;
    const int missing = MissingPoints(t.bestScores, t.Me().score);
    if (missing < 0) return;
    _currentTopRunWeek->text = Formatted("TOPRUN_PAUSE_CONTENT01", std::to_string(missing));
    _currentTopRunWeek->node().xform().setLocalScale({0.6f, 0.6f, 1.0f});
    _currentTopRunWeek->spacingY = 6;
}

int UITopRunTimer::MissingPoints(const std::vector<std::int32_t>& bestScores, std::int32_t score) {
    if (bestScores.empty() || score >= bestScores.front()) return -1;
    // Walks from the lowest band up and stops at the first one above the score: with bands 9000,
    // 5000, 2000 and a score of 3000, 2000 is passed and 5000 gives 2000 missing points.
    for (auto it = bestScores.rbegin(); it != bestScores.rend(); ++it)
        if (score < *it) return *it - score;
    // Not reached in practice: the score is below the front entry here, and the loop ends on that
    // entry.
    return -1;
}

void UITopRunTimer::FetchTournament() {
    SocialManager::instance().GetTopRunRank();
}

void UITopRunTimer::update() {
    if (!_lessThanAdayLeft) return;
    // The last part-second still shows the clock at zero; the week is over only once no time is left.
    const std::int64_t leftMs = MsLeft();
    const std::int64_t left = leftMs / 1000;
    const auto seconds = static_cast<std::int32_t>(left);
    // The text is rebuilt when the whole second changes, not on every frame.
    if (seconds == _totalSeconds) return;
    _totalSeconds = seconds;
    if (leftMs <= 0) {
        if (_timerLabel) _timerLabel->text = Clock(0);
        if (_doARefresh) {
            // Cleared before the post, so one resume leads to one request although this branch is
            // entered again each later second.
            _doARefresh = false;
            node().post("RefreshTopRunTimer", {}, eng::MessageScope::Up, false);
        }
        return;
    }
    if (_timerLabel) _timerLabel->text = Strings::Get("TOPRUN_PAUSETIME") + Clock(left);
}

void UITopRunTimer::remapReferences(const eng::CloneMap& map) {
    _currentTopRunWeek = map.map(_currentTopRunWeek);
    _timerLabel = map.map(_timerLabel);
    pauseScreen = map.map(pauseScreen);
}

void UITopRunTimer::registerType() {
    using T = UITopRunTimer;
    eng::TypeRegistry::add<T>("UITopRunTimer", {ENG_FIELD(T, _currentTopRunWeek), ENG_FIELD(T, _timerLabel),
                                                ENG_FIELD(T, _prefix), ENG_FIELD(T, pauseScreen)});
}

// ---- a tournament button's looks -----------------------------------------------------------------

void TopRunState::awake() {
    if (_normalStateParent) _normalStateHelper = _normalStateParent->get<TopRunNormalStateHelper>();
}

void TopRunState::ResetStates() {
    // With every look off first, SetState leaves one look on at most; the single setters below do
    // not turn the others off.
    for (eng::Node* n : {_normalStateParent, _resultsStateParent, _offlineStateParent})
        if (n) n->activate(false);
}

void TopRunState::SetState(TopRunStates state) {
    ResetStates();
    switch (state) {
        case TopRunStates::NORMAL:
            SetNormalState();
            return;
        case TopRunStates::RESULTS:
            SetResultsState();
            return;
        case TopRunStates::OFFLINE:
            SetOfflineState();
            return;
    }
    eng::Log::warning("The following state was not found: " + std::to_string(static_cast<int>(state)) +
                      ". Button set to offline mode.");
    SetOfflineState();
}

void TopRunState::SetNormalState() {
    if (_normalStateParent) _normalStateParent->activate(true);
    if (_normalStateHelper) _normalStateHelper->InitNormalState();
}

void TopRunState::SetResultsState() {
    if (_resultsStateParent) _resultsStateParent->activate(true);
}

void TopRunState::SetOfflineState() {
    if (_offlineStateParent) _offlineStateParent->activate(true);
}

void TopRunState::remapReferences(const eng::CloneMap& map) {
    _normalStateParent = map.map(_normalStateParent);
    _resultsStateParent = map.map(_resultsStateParent);
    _offlineStateParent = map.map(_offlineStateParent);
    _normalStateHelper = map.map(_normalStateHelper);
}

void TopRunState::registerType() {
    using T = TopRunState;
    // The helper is not a registered field, because awake finds it on the normal look's node.
    eng::TypeRegistry::add<T>("TopRunState",
                              {ENG_FIELD(T, _normalStateParent), ENG_FIELD(T, _resultsStateParent),
                               ENG_FIELD(T, _offlineStateParent)});
}
