#pragma once
// The instant-messaging server of the local services (and the tests' stand-in): a real TCP server on
// 127.0.0.1 at an ephemeral port speaking our framing and the messaging transport (greeting, pings), on its
// own thread from construction to destruction. It implements the server side of the session protocol:
//   login (action 1)  checks the token (unscrambled with the key table it was given: user, password,
//                     time, version "1"); 1 on success, 4 otherwise. Other actions need a login (3).
//   2, 3, 4           player states (0 for players not online) and data texts, committed with 4
//   5                 direct push: event 0 to each named receiver that is online
//   6                 session push: event 1 to every member, the sender included
//   7, 8, 9           open, join (8 missing, 15 full), join-or-create by name; joins tell the others
//                     (event 2 "join")
//   10, 11, 12        members, leave (event 2 "exit" to the others), remove a member (event 2 "kick"
//                     to the remaining members and the removed one)
// Byte payloads over 512 bytes travel compressed both ways, with the key list at key 11. A player
// whose connection ends leaves its sessions. Every request is recorded after expansion (setRecording(false):
// none, as a long-running service must not keep them).
//
// Bounded: it stops by itself after its lifetime (0: never); the destructor joins its thread.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/rt/Value.h"
#include "engine/rt/Wire.h"

namespace services {

class ImServer {
  public:
    struct Request {
        std::string user;      // the logged-in user of the connection ("" before the login)
        std::uint32_t op = 0;  // operation code
        std::uint8_t action = 0;
        rt::Table params;         // expanded; key 11 removed
        bool hadKeyList = false;  // the table arrived with key 11
    };

    // port 0: one the system picks. Throws std::runtime_error when the port is taken.
    ImServer(std::string password, std::array<std::int32_t, 6> keys,
             std::chrono::seconds lifetime = std::chrono::seconds(60), std::uint16_t port = 0);
    ~ImServer();
    ImServer(const ImServer&) = delete;
    ImServer& operator=(const ImServer&) = delete;

    std::uint16_t port() const { return port_; }
    // The address a service connects to: "127.0.0.1:<port>".
    std::string address() const;

    // Seconds a new session lives.
    void setSessionLifetime(int seconds);
    void setRecording(bool record);
    // Greets and answers pings, but never answers a request (requests time out).
    void setMute(bool mute);
    // Answers nothing at all, not even greetings or pings (connections time out).
    void setSilent(bool silent);
    // Refuses the greeting (the service rejects the application).
    void setRefuseGreeting(bool refuse);
    // Answers every login with this code instead of checking it (0: check).
    void setLoginResult(std::int16_t code);
    // Called on the server thread with each reply before it goes out; may change it, or answer
    // false to send nothing.
    void setReplyFilter(std::function<bool(rt::Frame&)> filter);
    // Closes every connection now.
    void dropAll();
    // Sends an event frame to a logged-in user as it is (no packing); false when not online.
    bool pushRaw(const std::string& user, const rt::Frame& event);
    // Sends raw bytes to every connection (broken frames).
    void sendBytesToAll(const rt::Bytes& bytes);

    std::vector<Request> requests() const;
    std::vector<std::string> loginTexts() const;  // the unscrambled login tokens received
    std::vector<std::string> online() const;
    std::vector<std::string> members(const std::string& sessionId) const;
    std::vector<std::string> appNames() const;  // of every greeting received
    int connections() const;
    int greetings() const;
    // Waits (bounded) until pred() holds; for tests whose clients run elsewhere.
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
