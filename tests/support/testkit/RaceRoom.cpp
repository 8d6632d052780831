/*
 * Sets up a race room on an in-process room server and reads back what that server recorded. The
 * constructor connects the scripted clients one by one, then the director's client, and notes how
 * many rule messages exist by then. After that a test uses pump() to service the clients, and
 * rules(), ruleTypes() and calls() to wait on the server's record.
 */
#include "testkit/RaceRoom.h"

#include <chrono>
#include <functional>
#include <thread>

#include "pvp/net/race/NetDirector.h"

namespace testkit {

namespace {
// Services before it tests, so the condition sees the effect of the latest round; false means the
// limit ran out.
bool pumpUntil(const std::function<void()>& service, const std::function<bool()>& pred, int limitMs = 2000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (std::chrono::steady_clock::now() < end) {
        service();
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}
}  // namespace

RaceRoom::RaceRoom(NetDirector& director, int othersBefore, const std::string& room) : director_(director) {
    const std::string name = "velmor_pvp_" + room;
    const rt::RoomOptions options =
        NetDirector::Utils::RoomOptions(NetDirector::tRoomType::KP3, NetDirector::tLeagueType::None);
    for (int i = 0; i < othersBefore; ++i) {
        auto c = std::make_unique<rt::RoomClient>();
        c->setNickname("other" + std::to_string(i));
        c->connectToMaster("127.0.0.1", server_.port(), NetDirector::PATH_COM_APP, director.m_versionId());
        rt::RoomClient* raw = c.get();
        pumpUntil([&] { raw->service(); }, [&] { return raw->connectedToMaster(); });
        raw->joinOrCreateRoom(name, options, director.m_versionId());
        // Each client is in the room before the next one connects, which fixes the join order and
        // so the local player's index.
        pumpUntil([&] { raw->service(); }, [&] { return raw->inRoom(); });
        others_.push_back(std::move(c));
    }
    rt::RoomClient& mine = director.Client();
    // Must come before the connect below, which takes its address and port from the director.
    NetDirector::SetServerIP("127.0.0.1:" + std::to_string(server_.port()));
    mine.connectToMaster(director.PATH_SERVER_IP(), director.ServerPort(), NetDirector::PATH_COM_APP,
                         director.m_versionId());
    pumpUntil([&] { pump(0); }, [&] { return mine.connectedToMaster(); });
    mine.joinOrCreateRoom(name, options, director.m_versionId());
    // Only the director's own join is reported through joined(); a scripted client that fails to
    // get in does not change it.
    joined_ = pumpUntil([&] { pump(0); }, [&] { return mine.inRoom(); });
    // The race director answers the join with its init packet: what the test asks about comes after.
    pump(30);
    // Rule messages up to here belong to the setup and are left out of rules().
    baseline_ = server_.customOps().size();
}

RaceRoom::~RaceRoom() = default;

void RaceRoom::pump(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The body runs at least once, so pump(0) is a single service round without a sleep.
    do {
        director_.Client().service();
        for (auto& c : others_) c->service();
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < end);
}

// With a baseline of 2 and a count of 1 this waits for 3 messages in all and returns those from
// index 2 on. The result can be longer than count, or shorter after a time-out. Clients are not
// serviced during the wait, so pump() first.
std::vector<RoomServer::CustomOp> RaceRoom::rules(std::size_t count) {
    server_.waitFor([&] { return server_.customOps().size() >= baseline_ + count; },
                    std::chrono::milliseconds(2000));
    auto all = server_.customOps();
    return std::vector<RoomServer::CustomOp>(all.begin() + static_cast<std::ptrdiff_t>(baseline_), all.end());
}

std::vector<int> RaceRoom::ruleTypes(std::size_t count) {
    std::vector<int> out;
    // A message without a byte under key 0 is skipped, so the list can be shorter than that of
    // rules().
    for (const auto& op : rules(count))
        if (const auto* t = op.params.get<std::uint8_t>(rt::key(0))) out.push_back(*t);
    return out;
}

// Has no baseline: matching calls made during the constructor's setup count as well.
std::vector<RoomServer::Call> RaceRoom::calls(const std::string& method, std::size_t count) {
    auto matching = [&] {
        std::vector<RoomServer::Call> v;
        for (auto& c : server_.calls())
            if (c.method == method) v.push_back(c);
        return v;
    };
    server_.waitFor([&] { return matching().size() >= count; }, std::chrono::milliseconds(2000));
    return matching();
}

void RaceRoom::dropAll() {
    server_.dropAll();
}

}  // namespace testkit
