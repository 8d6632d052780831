#pragma once
// The base of the instant-messaging services: a scene component that owns the connection to the
// messaging server (a peer of the engine's transport, rt::Peer, over TCP), connects with an
// application name to host:5057, pumps the transport once per physics step, matches replies to
// requests by their identifier (key 12) and hands pushed events to EventLogic.
//
// Incoming tables are checked before anything reads them: the compressed-key list (key 11) must be
// a list of payload keys 6 to 9 holding byte arrays, each expanded at most to
// SerializationUnit::kMaxExpandedBytes; the identifier of a reply must be an integer and the time of
// an event a double. A table that fails is logged and dropped.
//
// A request that is never answered (made without a peer, not sent by the transport, or in flight on a
// connection that went away) times out after six minutes with -100.
//
// QxBaseService<T> gives each concrete class T its own live instance and its own peer, so a class has
// at most one connection at a time. The peer belongs to the class; a component that is destroyed
// closes it. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/rt/Peer.h"
#include "pvp/net/im/QxIM_Interface.h"
#include "pvp/net/im/QxRequestCoroutine.h"

namespace Server {

class QxServiceBase;

// The transport's peer as the services use it: it tells its service which peer a callback comes from.
class QxServerPeer final : public rt::PeerListener, public rt::Peer {
  public:
    explicit QxServerPeer(QxServiceBase& service)
        : rt::Peer(static_cast<rt::PeerListener&>(*this)), service_(service) {}

    bool Reports(const QxServiceBase& service) const { return &service_ == &service; }

  private:
    void debugReturn(rt::DebugLevel level, const std::string& message) override;
    void onOperationResponse(const rt::OperationResponse& response) override;
    void onStatusChanged(rt::StatusCode code) override;
    void onEvent(const rt::EventData& event) override;

    QxServiceBase& service_;
};

class QxServiceBase : public eng::Script, public QxIM_Interface {
  public:
    enum class ServicePlan : std::int32_t {
        kNone = 0,
        kConnecting_Logic = 1,  // what the concrete services connect with
        kConnecting_Battle = 2,
        kClose = 3,  // the component is gone: no pump, no reconnection
    };
    using DoneHandler = std::function<void(bool)>;

    static constexpr float g_maxReConnetWaitForSecond = 3.0f;

    ServicePlan CurPlan() const { return m_curPlan; }

    // Connects (dropping any old connection first) and reports the outcome once to delegateOnDone.
    // Run it as a frame-stepped task. serviceIp is a host (it comes from the server's settings): the
    // port is always the service's (Port()), and a serviceIp naming a port of its own is refused as a
    // start that fails. A start the transport refuses is tried again after 3 s, autoReConnet times at most.
    eng::Routine ConnetToServie(ServicePlan toType, std::string serviceName, std::string serviceIp,
                                DoneHandler delegateOnDone, int autoReConnet);
    // Waits 3 s of engine time, then connects again with the current plan, name and address. Runs on
    // the component's own routine runner.
    eng::Routine ReConnetToService(DoneHandler delegateOnDone, int autoReConnet);
    // Disconnects and drops the peer, when there is one; its requests in flight wait for their time-out.
    void CloseConnect();

    std::shared_ptr<QxRequestCoroutine> OpCustom(std::uint8_t acitonCode, rt::Table pms) override;
    void PostEvent(std::uint8_t acitonCode, rt::Table pms) override;

    // Compression of the byte payloads over 512 bytes at keys 6 to 9, listed at key 11.
    static rt::Table PackageDictionary(rt::Table pms);
    // Their expansion; nothing when the table is malformed (see the class comment).
    static std::optional<rt::Table> UnPackageDictionary(rt::Table pms);

    // Every transport status code, as a number (1024 connected, 1025 disconnected, 1040 timed out).
    eng::Event<int> m_eventStatusChanged;
    std::string m_appName;
    // The time stamp of the last event that carried one.
    double m_curTimeStamp = 0.0;
    std::string m_serviceName, m_serviceIp;
    int m_port = 0;

    // The messaging server's port, 5057. The local services listen on a free port of their own and the
    // game is told it at start-up (UsePort; 0 puts 5057 back).
    static std::uint16_t Port() { return s_port; }
    static void UsePort(std::uint16_t port);

    bool HasPeer() { return PeerSlot() != nullptr; }
    // The transport's peer (tests tune its clock and time-out).
    QxServerPeer* Peer() { return PeerSlot().get(); }

    // The pump: one transport service call per physics step.
    void fixedUpdate() override;
    // Concrete services call these from their own wake and destroy steps.
    void awake() override;
    void onDestroy() override;

  protected:
    friend class QxServerPeer;

    QxServiceBase();
    ~QxServiceBase() override;

    virtual void EventLogic(std::uint8_t eventCode, const rt::Table& pms) = 0;
    virtual std::unique_ptr<QxServerPeer>& PeerSlot() = 0;

    // Transport callbacks.
    virtual void DebugReturn(rt::DebugLevel level, const std::string& message);
    virtual void OnOperationResponse(const rt::OperationResponse& response);
    virtual void OnStatusChanged(QxServerPeer& from, rt::StatusCode code);
    virtual void OnEvent(const rt::EventData& event);

    ServicePlan m_curPlan = ServicePlan::kNone;
    // Expires with the component: routines that outlive it look here before touching it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

  private:
    // Peers dropped while any peer's service call runs (their own, or one whose callbacks reach
    // another component of the class) are released once the outermost call has returned.
    static inline int s_servicing = 0;
    static std::uint16_t s_port;
    static std::vector<std::unique_ptr<QxServerPeer>>& retired();
};

template <class T>
class QxBaseService : public QxServiceBase {
  public:
    // The live instance; none once it is gone (also when its engine went away without the destroy
    // step, as at the end of a test).
    static T* Shared() { return m_shared.get(); }

    ~QxBaseService() override {
        // The class's peer must not outlive the service it reports to.
        if (m_peer && m_peer->Reports(*this)) m_peer.reset();
    }
    void awake() override {
        QxServiceBase::awake();
        m_shared = eng::Ref<T>(static_cast<T*>(this));
    }
    void onDestroy() override {
        QxServiceBase::onDestroy();
        if (m_shared.get() == static_cast<T*>(this)) m_shared.reset();
    }

  protected:
    std::unique_ptr<QxServerPeer>& PeerSlot() override { return m_peer; }

  private:
    static inline eng::Ref<T> m_shared;
    static inline std::unique_ptr<QxServerPeer> m_peer;
};

}  // namespace Server
