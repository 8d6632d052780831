#pragma once
// The room service of the local services (and the tests' stand-in): a real TCP server on 127.0.0.1 at an
// ephemeral port speaking our framing, on its own thread from construction to destruction. Lobbies, rooms
// joined or created by name, fill matchmaking on room properties (32760 when nothing matches), players,
// remote calls to all or the others, buffered for later joiners or looped back in the common order, events,
// and a race logic for custom operation 210:
//   kInit        collected per seat; once every seat ("MaxPlayes") has sent one, every seat gets event
//                212 {0: kInit, 1: {player id: packet}, 2: start = now + "DelaySynTime"}
//   kCurZ        stored
//   kRankList    answered in the room's race kind's form ("Type": 255 friend room, 1 league, else ranked)
//   kTimerAction event 212 {0: kTimerAction, 1: package unchanged, 2: now + delay} to every seat
//   kRankIdx     answered {2: rank from 0, 3: race time when finished}
//   kSurrender   recorded
// Every custom operation and remote call is recorded for a test to assert on (setRecording(false): none,
// as a long-running service must not keep them).
//
// The server clock is the caller's: setClock() gives seconds, setTimeOffsetMs() moves the wrapping
// millisecond clock (to put a race across the wrap). Bounded: it stops by itself after its lifetime
// (0: never).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/rt/Value.h"

namespace services {

class RoomServer {
  public:
    struct CustomOp {
        int actorId = 0;
        std::string room;
        std::uint32_t code = 0;
        rt::Table params;
        bool encrypt = false;
    };
    struct Call {
        int actorId = 0;
        std::string room;
        std::string method;
        std::uint8_t target = 0;
        rt::Array args;
    };
    struct RoomView {
        std::string name;
        std::string lobby;
        int players = 0;
        std::uint8_t maxPlayers = 0;
        bool visible = true;
        bool open = true;
        rt::Table properties;
    };

    // port 0: one the system picks. Throws std::runtime_error when the port is taken.
    explicit RoomServer(std::chrono::seconds lifetime = std::chrono::seconds(60), std::uint16_t port = 0);
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    std::uint16_t port() const { return port_; }
    // Seconds; the server's millisecond clock is this times 1000 plus the offset, wrapping at 2^32.
    void setClock(std::function<double()> clock);
    void setTimeOffsetMs(std::uint32_t offset);
    void setRecording(bool record);
    // Accept connections but never answer the greeting (connect time-outs).
    void setSilent(bool silent);
    // Close every connection now (lost connections).
    void dropAll();
    // Seconds from a race's announcement to its common start for every room, in place of the delay
    // the room was created with (a test racing whole games starts them sooner); none: the room's own.
    void setStartDelay(std::optional<float> seconds);

    // A race room's finishes as the race logic saw them: the finishers in finishing order with their
    // race times, every reported distance, and the racers whose race is over: finished, ended by the
    // race's close (an end posted once the first finish's close time came is no finish), asked for
    // the rank list, or left the room after the race was announced. Kept for the last rooms after they
    // empty, so a settlement asked after the racers left still reads them.
    struct Standing {
        std::vector<std::pair<std::string, double>> finishers;
        std::vector<std::pair<std::string, float>> z;
        std::vector<std::string> ended;
    };
    std::optional<Standing> standing(const std::string& roomName) const;

    std::vector<CustomOp> customOps() const;
    std::vector<Call> calls() const;
    std::vector<RoomView> rooms() const;
    int connections() const;
    // Waits (bounded) until pred() holds over the recorded state; for tests whose clients run elsewhere.
    bool waitFor(const std::function<bool()>& pred, std::chrono::milliseconds limit) const;

  private:
    struct Impl;
    void run(std::chrono::seconds lifetime);

    std::unique_ptr<Impl> impl_;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace services
