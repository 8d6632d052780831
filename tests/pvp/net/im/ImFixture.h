#pragma once
// Shared set-up for the instant-messaging tests: an engine on the deterministic clock with the task
// scheduler woken, a loopback messaging server that knows the build's password and key table, and
// scripted phones: services of their own class (so each has its own connection) that log in, send
// through the operation builders and record the events pushed to them.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "pvp/net/im/Ex_QxIM_Interface.h"
#include "pvp/net/im/QxBaseService.h"
#include "pvp/net/im/QxCoroutineDirector.h"
#include "pvp/net/im/QxDirector.h"
#include "pvp/net/im/QxGUIDQueneManager.h"
#include "pvp/net/im/QxServerTools.h"
#include "testkit/HeldNetClock.h"
#include "testkit/ImServer.h"

namespace imtest {

struct Pushed {
    std::uint8_t code = 0;
    rt::Table params;
};

// A phone of its own class N: its own peer, its own user id.
template <int N>
class Phone : public Server::QxBaseService<Phone<N>> {
  public:
    std::string user = "phone" + std::to_string(N);
    std::vector<Pushed> pushed;
    std::string UserId() override { return user; }

  protected:
    void EventLogic(std::uint8_t code, const rt::Table& pms) override { pushed.push_back(Pushed{code, pms}); }
};

inline testkit::ImServer* makeServer() {
    return new testkit::ImServer(Server::QxServerTools::LoginPassword(),
                                 Server::QxEncodeDatas::GAMESERVER_TO_CLIENT_KEY());
}

// The host the server's settings name for the messaging server.
inline const std::string kImHost = "127.0.0.1";

// The network clock is held: each step moves it by the frame's length unless told otherwise.
struct ImWorld {
    testkit::HeldNetClock wall;
    eng::Engine engine;
    std::unique_ptr<testkit::ImServer> server{makeServer()};
    Server::QxCoroutineDirector* director = nullptr;

    ImWorld() {
        Server::QxCounterInteger::ResetForTests();
        Server::QxGUIDQueneManager::Instance().Clear();
        Server::QxRequestCoroutine::m_doneGMIDs().clear();
        Server::QxDirector::ResetForTests();
        eng::Time::setFixedDeltaTime(0.02f);
        // The server takes a free port, as the local services' does; the services are told it.
        Server::QxServiceBase::UsePort(server->port());
        director = &engine.world().create("QxCoroutineDirector").add<Server::QxCoroutineDirector>();
    }
    ~ImWorld() {
        engine.world().destroyAll();
        Server::QxServiceBase::UsePort(0);
        Server::QxGUIDQueneManager::Instance().Clear();
        Server::QxRequestCoroutine::m_doneGMIDs().clear();
    }

    template <class T>
    T& add(const std::string& name = "service") {
        return engine.world().create(name).add<T>();
    }

    // One frame of one physics step, then a moment for the server thread. wallSeconds (by default the
    // frame's length) moves the network clock.
    void step(float dt = 0.02f, double wallSeconds = -1.0) {
        wall.advance(wallSeconds < 0.0 ? dt : wallSeconds);
        engine.runFrame(dt);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    bool stepUntil(const std::function<bool()>& pred, int maxSteps = 3000, float dt = 0.02f) {
        for (int i = 0; i < maxSteps; ++i) {
            if (pred()) return true;
            step(dt);
        }
        return pred();
    }
    // Runs a routine as a task and steps until it has ended.
    bool run(eng::Routine r, int maxSteps = 3000) {
        auto task = Server::QxCoroutineDirector::Do(std::move(r));
        return task && stepUntil([&] { return task->Done(); }, maxSteps);
    }

    // Connects and logs a phone in; false when either fails.
    template <class S>
    bool connectAndLogin(S& service) {
        int outcome = -1;
        auto task = Server::QxCoroutineDirector::Do(service.ConnetToServie(
            Server::QxServiceBase::ServicePlan::kConnecting_Logic, "IMService", kImHost,
            [&outcome](bool ok) { outcome = ok ? 1 : 0; }, 0));
        if (!stepUntil([&] { return outcome >= 0; }) || outcome != 1) return false;
        std::shared_ptr<Server::QxRequestCoroutine> login;
        run([](S& s, std::shared_ptr<Server::QxRequestCoroutine>& out) -> eng::Routine {
            out = Server::Ex_QxIM_Interface::API_Login(s, s.UserId());
            co_yield Server::QxAwait(out);
        }(service, login));
        return login && login->Done() && login->m_Response.returnCode == 1;
    }
};

// Sends one request from a task and waits for its end; the finished request.
template <class S, class Make>
std::shared_ptr<Server::QxRequestCoroutine> request(ImWorld& w, S& service, Make make) {
    std::shared_ptr<Server::QxRequestCoroutine> req;
    w.run([](S& s, Make m, std::shared_ptr<Server::QxRequestCoroutine>& out) -> eng::Routine {
        out = m(s);
        co_yield Server::QxAwait(out);
    }(service, std::move(make), req));
    return req;
}

}  // namespace imtest
