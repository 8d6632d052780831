#pragma once
// A race room on a loopback room server for tests of the race's run phases: the network director's
// client joins "velmor_pvp_<room>" (after `othersBefore` scripted clients, so the local player sits
// at that index), and the server's record of rule messages and room calls is read back.
//
// The director must outlive the room. Waits are bounded (2 s) so a lost message fails the test.
#include <memory>
#include <string>
#include <vector>

#include "engine/rt/RoomClient.h"
#include "testkit/RoomServer.h"

class NetDirector;

namespace testkit {

class RaceRoom {
  public:
    explicit RaceRoom(NetDirector& director, int othersBefore = 0, const std::string& room = "t");
    ~RaceRoom();

    RoomServer& server() { return server_; }
    bool joined() const { return joined_; }
    // Services every client of the room (the director's included) for a moment.
    void pump(int ms = 20);
    // The rule types (key 0) of the rule messages the server has received since the join, once at
    // least `count` arrived (or the wait ran out).
    std::vector<int> ruleTypes(std::size_t count);
    std::vector<RoomServer::CustomOp> rules(std::size_t count);
    std::vector<RoomServer::Call> calls(const std::string& method, std::size_t count);
    // Ends every connection from the server side.
    void dropAll();

  private:
    RoomServer server_;
    NetDirector& director_;
    std::vector<std::unique_ptr<rt::RoomClient>> others_;
    bool joined_ = false;
    std::size_t baseline_ = 0;
};

}  // namespace testkit
