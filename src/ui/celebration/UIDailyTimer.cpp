/*
 * Draws the daily word's countdown and its caption from the mission data in the player profile.
 * The countdown polls the time left each frame but rewrites its label only when the whole second
 * differs, and a return from the background merely sets a flag that the next redraw may act on.
 * The caption chooses its text when it is enabled, not per frame.
 */
#include "ui/celebration/UIDailyTimer.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "framework/text/DateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

std::string UIDailyTimer::Text(const std::string& prefix, long long totalSeconds) {
    // Negative time shows as zero, and whole days are dropped: 90061 seconds are 25 h 1 min 1 s
    // and print as "01:01:01".
    const long long s = totalSeconds > 0 ? totalSeconds : 0;
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", (s / 3600) % 24, (s / 60) % 60, s % 60);
    return prefix + " " + clock;
}

void UIDailyTimer::awake() {
    prefix = Strings::Get(std::string_view("PAUSE_UI_TIME"));
}

void UIDailyTimer::onEnable() {
    // The handler holds a Ref, so a resume that arrives after the component is gone does nothing.
    eng::Ref<UIDailyTimer> self(this);
    // After a return from the background the word may have expired meanwhile.
    _resumed = UIScreenController::OnApplicationResumed().subscribeScoped([self] {
        if (self) self->doARefresh = true;
    });
}

void UIDailyTimer::onDisable() {
    _resumed = {};
}

void UIDailyTimer::update() {
    const Tovrik::TimeSpan left = PlayerInfo::Instance().Missions().dailyWordTimeLeft();
    const long long s = left.ticks / Tovrik::TimeSpan::TicksPerSecond;
    // The stored second starts at -1, so a countdown with time left is drawn on its first frame.
    if (s == _totalSeconds) return;
    _totalSeconds = s;
    if (_timerLabel) _timerLabel->text = Text(prefix, s);
    // Under a second left still counts as running: the page refreshes only once the word has expired.
    if (left.ticks <= 0 && doARefresh) {
        eng::Log::info("refresh timer bug fix");
        node().post("RefreshDailyChallenge", {}, eng::MessageScope::Up);
        doARefresh = false;
    }
}

void UIDailyTimer::remapReferences(const eng::CloneMap& map) {
    _timerLabel = map.map(_timerLabel);
}

void UIDailyTimer::registerType() {
    eng::TypeRegistry::add<UIDailyTimer>("UIDailyTimer", {ENG_FIELD(UIDailyTimer, _timerLabel)});
    UIDailyTimerLabel::registerType();
}

void UIDailyTimerLabel::onEnable() {
    // The layout's text is taken once only, because the assignment below overwrites the label and
    // a later enabling would otherwise keep the next-challenge text as the base.
    if (!_hasBase) {
        _hasBase = true;
        label = node().get<ui::Label>();
        if (label) baseText = label->text;
    }
    if (label)
        label->text = PlayerInfo::Instance().Missions().isDailyWordComplete()
                          ? Strings::Get(std::string_view("DAILY_CHALLENGE_NEXT_CHALLENGE"))
                          : baseText;
}

void UIDailyTimerLabel::registerType() {
    eng::TypeRegistry::add<UIDailyTimerLabel>("UIDailyTimerLabel", {});
}
