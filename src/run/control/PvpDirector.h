#pragma once
// The frame driver: one pass of four phases (header, logic, late, render) per engine frame in ordinary
// runs; in real-time races fixed 50 ms logic steps taken from the real-time clock, at most ten per
// frame. It also pumps the frame-stepped tasks ahead of the objects that started after it woke.
//
// A scene singleton: the node owns it, and it owns its tasks. Run objects must not outlive it while
// registered (they unregister in their disable and destroy steps; afterwards Shared() is null).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/rt/Value.h"
#include "framework/core/SingletonMonobehavior.h"
#include "pvp/net/race/NetTypes.h"
#include "run/control/BaseCoroutine.h"
#include "run/control/PvpCoroutine.h"

class PvpDirector : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<PvpDirector> {
  public:
    PvpDirector() = default;
    PvpDirector(const PvpDirector&) = delete;
    PvpDirector& operator=(const PvpDirector&) = delete;
    ~PvpDirector() override;

    static PvpDirector* Shared() { return m_shared; }

    // Engine hooks: wake sets the shared instance and subscribes the task pump; destroy undoes both.
    void awake() override;
    void onDestroy() override;
    // The per-frame callback: one pass, or the race steps due.
    void update() override { Update(); }
    void Update();

    // Resets the race clock to the present, after firing OnRaceStarting.
    void StartRun();
    // Fired by StartRun before the race clock is reset: what a race must have made before its first
    // frame (the route's stock of chunks) is made by the subscribers here, and the time that takes is
    // not counted as race time.
    static eng::Event<>& OnRaceStarting();
    void PauseRun() { m_isRuning = false; }
    void ContinueRun() { m_isRuning = true; }
    bool Runing() const { return m_isRuning; }

    // Frees the local racer's networking module and the director's race state.
    void LeaveBattle();
    // Not playing any more; leaves the race room.
    void Free();

    // Race side: enters a race (the matching popup, friend rooms, league finals) by running the
    // network director's enter sequence on this director's task list.
    void OnClickPvp(NetDirectorTypes::tRoomType roomType, NetDirectorTypes::tLeagueType leagueType,
                    const std::string& roomName);
    // The enter sequence's handler, by its return code.
    void OnEnterPvp(NetDirectorTypes::tEnterReturnCode code);
    NetDirectorTypes::tRoomType roomType() const { return m_roomType; }
    NetDirectorTypes::tLeagueType leagueType() const { return m_leagueType; }
    const std::string& RoomName() const { return m_roomName; }
    bool IsPlaying() const { return m_isPlaying; }
    // The local racer's init packet.
    static std::vector<std::uint8_t> GenInitParams();
    // Builds the racers from the room logic's announcement.
    void ResourceLoad();
    // Handlers of the network director's events.
    void OnActJoinedRoom();
    void OnPlayerDisconnected(int playerId);
    void OnDisconnected();
    void OnRuleEvent(NetDirectorTypes::RuleType type, const rt::Table& parameters);
    // Logs another player's arrival with its init packet; nothing calls it (the room logic announces
    // every racer's packet at once).
    static void OnPlayerEnter(int senderId, const std::vector<std::uint8_t>& initPms);
    // The logic frame of a server time, counted from the race start.
    static float ServerTimeToFrame(double serverTime);

    // Schedules a task; returns it (owned by the director), or null for no routine.
    BaseCoroutine* Do(std::unique_ptr<BaseCoroutine> task);
    BaseCoroutine* Do(eng::Routine routine);
    static BaseCoroutine* PvpCoroutine(eng::Routine routine);

    eng::Event<int>& OnFpsHeaderUpdate() { return m_onFpsHeaderUpdate; }
    eng::Event<int>& OnFpsUpdate() { return m_onFpsUpdate; }
    eng::Event<int>& OnFpsLateUpdate() { return m_onFpsLateUpdate; }
    eng::Event<float>& OnRenderUpdate() { return m_onRenderUpdate; }

    int PreTick() const { return m_preTick; }
    int TaskCount() const { return static_cast<int>(m_list.size()); }
    // The race start on the shared network clock; set by StartRun from the room's server time.
    static double raceStartServerTime;
    // A frame of this phone's count as a frame from the room's agreed start: the same on every phone.
    static int FrameOfRace(int frame);
    static int LocalFrameOf(int raceFrame);
    // How far from the agreed start (seconds) the frame grid is laid from it.
    static constexpr double kFrameGridReach = 60.0;
    // The race being or last entered: room type, race kind (a ranked random match unless told
    // otherwise) and the room id of the match.
    NetDirectorTypes::tRoomType m_roomType = NetDirectorTypes::tRoomType::KP1;
    NetDirectorTypes::tLeagueType m_leagueType = NetDirectorTypes::tLeagueType::None;
    std::string m_roomName;
    // A race run is in progress on this phone.
    bool m_isPlaying = false;
    // The room's init packets by room player id, in the announcement's order.
    std::vector<std::pair<int, std::vector<std::uint8_t>>> m_initParams;
    // Whether the local player is the room's master in the run.
    bool m_isMasterInRun = true;

  private:
    void onePass();
    void CoroutineFpsUpdate(int fpsCount);
    void CoroutineEndFpsUpdate(int fpsCount);
    void CoroutineRenderUpdate(float deltaTime);

    static PvpDirector* m_shared;
    std::vector<std::unique_ptr<BaseCoroutine>> m_list;
    eng::Event<int> m_onFpsHeaderUpdate, m_onFpsUpdate, m_onFpsLateUpdate;
    eng::Event<float> m_onRenderUpdate;
    int m_preTick = 0;
    bool m_isRuning = true;
    bool awake_ = false;
    eng::Connection pumpLogic_ = 0, pumpLate_ = 0, pumpRender_ = 0;
    void InitModuleLogic();
    void FreeMoudle();
    std::vector<eng::ScopedConnection> netHandlers_;
};
