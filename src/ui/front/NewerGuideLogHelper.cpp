/*
 * Keeps the funnel's process-wide flags and sends its events; CheckIsNewPlayer has to run first,
 * since the logging calls stay silent until it has set the flags.
 */
#include "ui/front/NewerGuideLogHelper.h"

#include <cmath>

#include "engine/core/Time.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"

void NewerGuideLogHelper::CheckIsNewPlayer() {
    m_isNewPlayer = !PlayerInfo::Instance().Get<PlayerInfo::Key::TutorialCompleted>();
    // Starts as a copy but can be cleared on its own, while m_isNewPlayer stays, so the first
    // click is still logged afterwards.
    FirstRunGame = m_isNewPlayer;
}

void NewerGuideLogHelper::LogStep(const std::string& step) {
    if (FirstRunGame) EventLog::LogStr(EventLogType::NewerGuide, "NewerGuide", step);
}

void NewerGuideLogHelper::StartRun() {
    m_runTime = eng::Time::realtimeSinceStartup();
}

void NewerGuideLogHelper::EndRun() {
    if (!FirstRunGame) return;
    // Rounded to whole seconds: 83.6 is logged as "84".
    const double seconds = std::nearbyint(eng::Time::realtimeSinceStartup() - m_runTime);
    EventLog::LogStr(EventLogType::NewerGuide, "FirstRunTime",
                     std::to_string(static_cast<long long>(seconds)));
}

void NewerGuideLogHelper::CheckFirstClick(const std::string& eventButton) {
    if (!m_isNewPlayer || m_firstClick) return;
    m_firstClick = true;
    EventLog::LogStr(EventLogType::NewerGuide, "FirstClickMain", eventButton);
}

void NewerGuideLogHelper::ResetForTests() {
    FirstRunGame = m_isNewPlayer = m_firstClick = false;
    m_runTime = 0.0;
}
