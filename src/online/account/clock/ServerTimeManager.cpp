/*
 * Answers the time from a pair of stamps taken at the same moment, one in server seconds and one
 * in tick seconds. Init fills the pair from the device, and a good reply in OnRequestServerTime
 * replaces it. Requests start from the user id event and from the SecondInterval routine, which a
 * resume restarts. Both stamps must change together, or every answer is off by the time between
 * them.
 */
#include "online/account/clock/ServerTimeManager.h"

#include <charconv>
#include <exception>
#include <stdexcept>

#include "debug/DebugSystemManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Stopwatch.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/text/CDateTime.h"
#include "framework/text/TimeUtility.h"
#include "online/platform/Corvala.h"

using Tovrik::Common::TimeUtility;

ServerTimeManager& ServerTimeManager::instance() {
    // After onDestroy has cleared the reference, the next call makes a new component, which needs
    // its own Init. Until then both stamps are 0 and ServerTime gives bare tick seconds.
    if (ServerTimeManager* clock = m_insatance.get()) return *clock;
    if (eng::Engine::hasCurrent()) {
        eng::World& world = eng::World::current();
        eng::Node& node = world.create("ServerTimerManager");
        world.keepAcrossScenes(node);
        m_insatance = eng::Ref<ServerTimeManager>(&node.add<ServerTimeManager>());
        return *m_insatance.get();
    }
    // Not stored in m_insatance, so no reply reaches it; without a node, Init stops after seeding
    // the stamps.
    static ServerTimeManager detached;
    return detached;
}

int64_t ServerTimeManager::GetElapsedRealtime() {
    return static_cast<int64_t>(eng::Stopwatch::nowMs()) / 1000;
}

void ServerTimeManager::Init() {
    if (started_) return;
    started_ = true;
    m_serverSynTimestamp = TimeUtility::ToUnixTime(Tovrik::CDateTime::UtcNow());
    m_localSynTimestamp = GetElapsedRealtime();
    if (!hasNode()) return;
    // The routine waits before its first request, so the first synchronisation normally comes from
    // the user id below.
    startRoutine(SecondInterval(), "SecondInterval");
    userId_ = Corvala::getUserIdHandler().subscribeScoped([this] { UserIdSucceedHandler(); });
}

int64_t ServerTimeManager::ServerTime() const {
    // A pinned time wins over the debug switch, and the switch over the stamps.
    if (pinnedForTests) return *pinnedForTests;
    if (DebugSystemManager::UseLocalTime) return TimeUtility::ToUnixTime(Tovrik::CDateTime::Now());
    // With server time 1000 taken at tick second 50, tick second 62 gives 1000 + 62 - 50 = 1012.
    return m_serverSynTimestamp + GetElapsedRealtime() - m_localSynTimestamp;
}

Tovrik::DateTime ServerTimeManager::DServerTime() const {
    return TimeUtility::FromUnixTime(ServerTime());
}

// Init subscribes only once, so the user id causes one request per component.
void ServerTimeManager::UserIdSucceedHandler() {
    userId_.reset();  // once per subscription
    ReqServerTime();
}

void ServerTimeManager::ReqServerTime() {
    GenericNetworkManager::NetworkRequest request;
    request.url = SYSTIME_URL;
    GenericNetworkManager::Instance().GenericAPICall(std::move(request),
                                                     [](const GenericNetworkManager::NetworkResult& nr) {
                                                         // Looked up again: the reply comes frames later.
                                                         if (ServerTimeManager* clock = m_insatance.get())
                                                             clock->OnRequestServerTime(nr);
                                                     });
}

void ServerTimeManager::OnRequestServerTime(const GenericNetworkManager::NetworkResult& nr) {
    const CDebugLog& debug = CDebugLog::instance();
    if (nr.resultCode != 0 || nr.contentCode != 0 || !nr.jsonData) {
        debug.CDELog("OnRequestServerTime");
        return;
    }
    try {
        const MyJsonData::Json* data = MyJsonData::GetDictionary(*nr.jsonData, "data");
        if (!data) throw std::runtime_error("OnRequestServerTime: no data object");
        const auto systime = data->find("systime");
        // A reply without the field is ignored silently, while a missing data object is logged
        // through the catch below.
        if (systime == data->end()) return;
        const std::string text = MyJsonData::TextForm(*systime);
        // The server's seconds are a 32-bit integer: a value outside it is no time of this server.
        int32_t seconds = 0;
        // The whole text must be one number: "1700000000" passes, "1700000000.5" stops at the
        // point and is refused, and "2147483648" is out of range.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            throw std::invalid_argument("OnRequestServerTime: systime is not a 32-bit integer: " + text);
        // Written only after parsing succeeded, so a bad reply keeps the old pair. The new pair
        // can move the time forwards or backwards.
        m_serverSynTimestamp = seconds;
        m_localSynTimestamp = GetElapsedRealtime();
        m_isServerTime = true;
    } catch (const std::exception& e) {
        debug.CDLogException(e);
    }
}

eng::Routine ServerTimeManager::SecondInterval() {
    for (;;) {
        // Real time: a paused game (time scale 0) still keeps its clock in step.
        co_yield eng::RealSeconds{static_cast<float>(INTERVAL)};
        ReqServerTime();
    }
}

// Without the stop, each resume would add another routine and its requests. A resume 50 s into a
// wait starts a full 60 s again. The stop hits all routines of this component, so one added later
// must be restarted here too.
void ServerTimeManager::onApplicationPause(bool paused) {
    if (paused || !started_ || !hasNode()) return;
    // The next synchronisation comes a whole interval after the resume.
    stopAllRoutines();
    startRoutine(SecondInterval(), "SecondInterval");
}

void ServerTimeManager::onDestroy() {
    // Clears the shared reference only when it points to this component, so the end of another
    // instance leaves it alone.
    if (m_insatance.get() == this) m_insatance.reset();
    userId_.reset();
}
