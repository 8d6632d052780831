#pragma once
// The game's single "now" for everything the server times (event windows, daily limits, rankings,
// rooms): the server's Unix time taken at the last synchronisation, advanced by the monotonic tick
// count, so that moving the phone's clock after start-up does not move the game's time. Seeded from
// the device clock at Init, synchronised from "/game/systime" when the platform reports the user id and
// every INTERVAL seconds after.
//
// Ticks are 64-bit milliseconds of the engine's monotonic clock (eng::Stopwatch::nowMs): a 32-bit
// counter would wrap after 24.9 days of uptime and throw the game's time back by 49 days.
//
// Ownership: one component on the object "ServerTimerManager", made on first use and kept across
// scene loads for the application's life. Main thread only.
#include <cstdint>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "framework/text/DateTime.h"
#include "online/social/client/GenericNetworkManager.h"

class ServerTimeManager : public eng::Script {
  public:
    static constexpr int32_t INTERVAL = 60;
    static constexpr const char* SYSTIME_URL = "/game/systime";

    // Made on first use; without a running engine a detached clock that never synchronises.
    static ServerTimeManager& instance();

    // Seeds the clock from the device, starts the re-synchronisation routine and waits for the user
    // id. Only the first call does anything.
    void Init();
    // Unix seconds now: the last synchronised time plus the tick seconds since; the device's time
    // instead while the debug switch DebugSystemManager::UseLocalTime is on.
    int64_t ServerTime() const;
    // ServerTime as the UTC+8 wall clock.
    Tovrik::DateTime DServerTime() const;
    // Whether a server reply has set the clock (never reset).
    bool IsServerTime() const { return m_isServerTime; }
    // Tests hold the clock at a given Unix time (none: the clock runs).
    static inline std::optional<int64_t> pinnedForTests;
    // Monotonic tick seconds (milliseconds / 1000, toward zero).
    static int64_t GetElapsedRealtime();

    // Sends one synchronisation request.
    void ReqServerTime();
    // Takes "data"."systime" of a successful reply; any failure leaves the stamps as they were.
    void OnRequestServerTime(const GenericNetworkManager::NetworkResult& nr);
    void UserIdSucceedHandler();

    void onApplicationPause(bool paused) override;
    void onDestroy() override;

  private:
    eng::Routine SecondInterval();

    static inline eng::Ref<ServerTimeManager> m_insatance;
    int64_t m_serverSynTimestamp = 0;
    int64_t m_localSynTimestamp = 0;
    bool m_isServerTime = false;
    bool started_ = false;
    eng::ScopedConnection userId_;
};
