/*
 * Runs a room server on a loopback socket with one worker thread: clients greet, join rooms, relay
 * calls and events to each other, and run a race by numbered rules. Each round of run pumps the
 * sockets and passes every received frame to Impl::handle, which routes it by operation code;
 * answers and events go back through send. Clients and rooms are owned by two lists in Impl and
 * point at each other with raw pointers, which leave unties. Finishes and distances collect in the
 * room and outlive it as a Standing. One mutex guards all of this: the public methods lock it,
 * while Impl's own methods expect it held.
 */
#include "services/RoomServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/rt/FrameSocket.h"
#include "engine/rt/RoomProtocol.h"
#include "engine/rt/Wire.h"
#include "services/FrameServerLoop.h"
#include "services/Wait.h"

namespace services {
using namespace rt::room;
using rt::Array;
using rt::Frame;
using rt::key;
using rt::Table;
using rt::Value;

namespace {
// All race rules share one operation and one event. Key 0 holds the Rule, and the meaning of the
// other keys depends on it.
constexpr std::uint32_t kRuleOp = 210;
constexpr std::uint32_t kRuleEvent = 212;
enum Rule : std::uint8_t {
    kInit = 0,
    kCurZ = 1,
    kRankList = 2,
    kTimerAction = 3,
    kRankIdx = 4,
    kSurrender = 5
};
}  // namespace

struct RoomServer::Impl {
    struct Room;
    struct Client {
        std::unique_ptr<rt::FrameSocket> sock;
        FrameLink link;
        bool greeted = false;
        int actorId = 0;
        // Not owned; null outside a room. leave clears it before the room can be destroyed.
        Room* room = nullptr;
        std::string nickname, userId;
        std::string racer;  // the user id its seat's race init named
    };
    struct Room {
        std::string name, lobby;
        std::uint8_t maxPlayers = 0;
        bool visible = true, open = true, publishUserId = false;
        Table props;
        std::vector<Client*> members;
        // Only counts up, so an actor id is not used twice in a room. Ids start at 1, which leaves
        // 0 free to mean "no master" in masterId.
        int nextActor = 1;
        int masterId = 0;
        // Calls sent again to everyone who joins later, in the order they came.
        std::vector<Frame> buffered;
        // One packet per racer id, gathered until every seat has sent its own.
        std::vector<std::pair<int, rt::Bytes>> inits;
        // Set once, when the race's start is sent out. From then on further inits are ignored, and
        // leaving the room counts as the end of that racer's race.
        bool announced = false;
        double raceStart = 0.0;
        std::vector<std::pair<std::string, float>> z;           // by user id, first report order
        std::vector<std::pair<std::string, double>> finishers;  // user id, race time
        std::optional<double> closeAt;                          // the first finish's close time
        std::vector<std::string> ended;                         // user ids whose race is over
        // Several events can end the same race (a finish, the rank list, leaving), so repeats are
        // dropped.
        void end(const std::string& uid) {
            if (std::find(ended.begin(), ended.end(), uid) == ended.end()) ended.push_back(uid);
        }
        Standing standing() const { return Standing{finishers, z, ended}; }
    };

    mutable std::mutex mu;
    int listenFd = -1;
    std::vector<std::unique_ptr<Client>> clients;
    std::vector<std::unique_ptr<Room>> rooms;
    std::function<double()> clock;
    std::uint32_t offsetMs = 0;
    std::optional<float> startDelay;
    bool silent = false;
    bool dropRequested = false;
    bool record = true;
    std::vector<CustomOp> ops;
    std::vector<Call> calls;
    // The standings of emptied race rooms, newest last; bounded.
    static constexpr std::size_t kKeptStandings = 64;
    std::vector<std::pair<std::string, Standing>> kept;

    // Without a clock the time is 0 plus the offset. With the clock at 2.5 seconds and an offset
    // of 100 the result is 2600. The sum is kept in 32 bits and wraps.
    std::uint32_t nowMs() const {
        const double s = clock ? clock() : 0.0;
        const auto ms = static_cast<std::uint64_t>(std::llround(s * 1000.0));
        return static_cast<std::uint32_t>(ms + offsetMs);
    }
    // Built on nowMs, so race times and the frames' stamps share one timeline, offset included.
    double nowSeconds() const { return nowMs() / 1000.0; }

    // The frame is taken by value and stamped here, so a buffered call carries the time of its
    // replay, not of its first sending.
    void send(Client* c, Frame f) {
        f.serverMs = nowMs();
        c->sock->send(f);
    }
    // Copies the request's code and id, by which the client can tell which request is answered.
    void respond(Client* c, const Frame& req, std::int32_t rc, const std::string& debug = {},
                 Table params = {}) {
        Frame f;
        f.kind = Frame::Kind::Response;
        f.code = req.code;
        f.id = req.id;
        f.returnCode = rc;
        f.debug = debug;
        f.params = std::move(params);
        send(c, std::move(f));
    }
    void event(Client* c, std::uint32_t code, Table params) {
        Frame f;
        f.kind = Frame::Kind::Event;
        f.code = code;
        f.params = std::move(params);
        send(c, std::move(f));
    }

    // The user id key is present in any case; its text is empty when the room does not publish
    // user ids.
    Table playerTable(const Room& r, const Client& c) const {
        Table t;
        t.set(key(kActorId), Value(static_cast<std::int32_t>(c.actorId)));
        t.set(key(kNickname), Value(c.nickname));
        t.set(key(kUserId), Value(r.publishUserId ? c.userId : std::string()));
        return t;
    }

    // A room is known by name and lobby together, so one name may exist in two lobbies.
    Room* findRoom(const std::string& name, const std::string& lobby) {
        for (auto& r : rooms)
            if (r->name == name && r->lobby == lobby) return r.get();
        return nullptr;
    }

    // The order here is what clients see. The newcomer is added first, so its own joined event
    // lists it among the players; the others are told next; buffered calls come last, when the
    // newcomer already knows the room. Callers send their Ok response before calling this, so the
    // response precedes the events.
    void join(Client* c, Room* r, bool created) {
        c->room = r;
        c->actorId = r->nextActor++;
        r->members.push_back(c);
        if (r->masterId == 0) r->masterId = c->actorId;
        Table p;
        p.set(key(kActorId), Value(static_cast<std::int32_t>(c->actorId)));
        Array list;
        for (Client* m : r->members) list.items.push_back(Value(playerTable(*r, *m)));
        p.set(key(kPlayers), Value(std::move(list)));
        p.set(key(kRoomProps), Value(r->props));
        p.set(key(kRoomName), Value(r->name));
        p.set(key(kMasterId), Value(static_cast<std::int32_t>(r->masterId)));
        p.set(key(kMaxPlayers), Value(r->maxPlayers));
        p.set(key(kVisible), Value(r->visible));
        p.set(key(kOpen), Value(r->open));
        p.set(key(kCreated), Value(created));
        event(c, kEvJoined, std::move(p));
        for (Client* m : r->members)
            if (m != c) {
                Table e;
                e.set(key(kPlayer), Value(playerTable(*r, *c)));
                event(m, kEvPlayerJoined, std::move(e));
            }
        for (const Frame& f : r->buffered) send(c, f);
    }

    // Does nothing outside a room, so an explicit leave and a later disconnect can both call it.
    // The room may be destroyed by the end: callers must not use a Room pointer from before.
    void leave(Client* c) {
        Room* r = c->room;
        if (r == nullptr) return;
        c->room = nullptr;
        // Before the race is announced, leaving ends nothing, as there is no race yet.
        if (r->announced && !c->racer.empty()) r->end(c->racer);
        r->members.erase(std::remove(r->members.begin(), r->members.end(), c), r->members.end());
        // Members stand in joining order, so the role passes to the one who has been in the room
        // longest. This must follow the removal, or the leaver could be chosen again.
        if (r->masterId == c->actorId) r->masterId = r->members.empty() ? 0 : r->members.front()->actorId;
        for (Client* m : r->members) {
            Table e;
            e.set(key(kActorId), Value(static_cast<std::int32_t>(c->actorId)));
            e.set(key(kMasterId), Value(static_cast<std::int32_t>(r->masterId)));
            event(m, kEvPlayerLeft, std::move(e));
        }
        // The settlement may ask after the last player has gone, so the standing is copied before
        // the room is erased. A room with neither a finish nor a distance leaves nothing behind.
        if (r->members.empty() && (!r->finishers.empty() || !r->z.empty())) {
            kept.emplace_back(r->name, r->standing());
            if (kept.size() > kKeptStandings) kept.erase(kept.begin());
        }
        if (r->members.empty())
            rooms.erase(std::remove_if(rooms.begin(), rooms.end(), [r](auto& x) { return x.get() == r; }),
                        rooms.end());
    }

    // An option that is not found keeps the room's default: no player limit, visible, open, user
    // ids withheld.
    static void readOptions(const Table& p, Room& r) {
        const Table* o = p.get<Table>(key(kOptions));
        if (o == nullptr) return;
        if (const auto* m = o->get<std::uint8_t>(key(kMaxPlayers))) r.maxPlayers = *m;
        if (const auto* v = o->get<bool>(key(kVisible))) r.visible = *v;
        if (const auto* op = o->get<bool>(key(kOpen))) r.open = *op;
        if (const auto* props = o->get<Table>(key(kRoomProps))) r.props = *props;
        if (const auto* pub = o->get<bool>(key(kPublishUserId))) r.publishUserId = *pub;
    }

    bool full(const Room& r) const { return r.maxPlayers != 0 && r.members.size() >= r.maxPlayers; }

    void handleJoin(Client* c, const Frame& f) {
        if (c->room != nullptr) return respond(c, f, kBadRequest, "already in a room");
        const Table& p = f.params;
        // The names stay with the client even if this join fails, and a later join without them
        // uses them again.
        if (const auto* n = p.get<std::string>(key(kNickname))) c->nickname = *n;
        if (const auto* u = p.get<std::string>(key(kUserId))) c->userId = *u;
        const auto* lobbyV = p.get<std::string>(key(kLobby));
        const std::string lobby = lobbyV != nullptr ? *lobbyV : std::string();
        if (f.code == kOpJoinRandom) {
            const Table* expected = p.get<Table>(key(kExpectedProps));
            const auto* max = p.get<std::uint8_t>(key(kExpectedMaxPlayers));
            for (auto& r : rooms) {  // fill: the oldest room that fits first
                if (r->lobby != lobby || !r->visible || !r->open || full(*r)) continue;
                // A wanted size must equal the room's exactly; a missing size or 0 accepts any.
                if (max != nullptr && *max != 0 && r->maxPlayers != *max) continue;
                bool match = true;
                if (expected != nullptr)
                    for (const rt::Entry& e : expected->entries) {
                        // Each expected property must be there with an equal value; further
                        // properties of the room do not matter.
                        const Value* v = r->props.find(e.key);
                        if (v == nullptr || !(*v == e.value)) match = false;
                    }
                if (!match) continue;
                respond(c, f, kOk);
                return join(c, r.get(), false);
            }
            return respond(c, f, kNoMatchFound, "No match found");
        }
        const auto* name = p.get<std::string>(key(kRoomName));
        if (name == nullptr || name->empty()) return respond(c, f, kBadRequest, "no room name");
        Room* r = findRoom(*name, lobby);
        // Only a plain create is refused by an existing room; join-or-create goes on to enter it.
        if (r != nullptr && f.code == kOpCreate) return respond(c, f, kRoomExists, "room exists");
        if (r == nullptr) {
            auto room = std::make_unique<Room>();
            room->name = *name;
            room->lobby = lobby;
            // Options count only for the one who creates the room; someone entering an existing
            // room does not change it.
            readOptions(p, *room);
            rooms.push_back(std::move(room));
            respond(c, f, kOk);
            return join(c, rooms.back().get(), true);
        }
        // Visibility is not checked here: a hidden room is passed over by random joins but can be
        // entered by name.
        if (!r->open) return respond(c, f, kRoomClosed, "room closed");
        if (full(*r)) return respond(c, f, kRoomFull, "room full");
        respond(c, f, kOk);
        join(c, r, false);
    }

    // A well-formed call gets no response, only the relayed events; an error response goes to the
    // sender alone.
    void handleRpc(Client* c, const Frame& f) {
        Room* r = c->room;
        if (r == nullptr) return respond(c, f, kBadRequest, "not in a room");
        const Table& p = f.params;
        const auto* view = p.get<std::int32_t>(key(kViewId));
        const auto* method = p.get<std::string>(key(kMethod));
        const auto* target = p.get<std::uint8_t>(key(kTarget));
        const auto* args = p.get<Array>(key(kArgs));
        if (view == nullptr || method == nullptr || target == nullptr || args == nullptr || *target > 5)
            return respond(c, f, kBadRequest, "bad call");
        if (record) calls.push_back(Call{c->actorId, r->name, *method, *target, *args});
        if (*method == "OnRoom_EndGame" && args->items.size() >= 4) {
            // Arguments 1 to 3 are the race's close time, the racer's own end time and his user
            // id. With a start at 100, a first call with end 160 and close 190 records a finish of
            // 60 seconds and sets the close. A later end at 175 is a finish of 75 seconds; one at
            // 190 is not a finish, but that race still counts as over. The millisecond of slack
            // absorbs rounding near the close.
            const double* close = args->items[1].as<double>();
            const double* post = args->items[2].as<double>();
            const std::string* uid = args->items[3].as<std::string>();
            if (close != nullptr && post != nullptr && uid != nullptr) {
                // A racer still on his way when the race closes ends it with the same call: no finish.
                if (!r->closeAt || *post < *r->closeAt - 1e-3) {
                    bool known = false;
                    // A racer's first finish stands; a repeated call does not change his time or
                    // order.
                    for (auto& fin : r->finishers) known = known || fin.first == *uid;
                    if (!known) r->finishers.emplace_back(*uid, *post - r->raceStart);
                    if (!r->closeAt) r->closeAt = *close;
                }
                r->end(*uid);
            }
        }
        Table e;
        e.set(key(kActorId), Value(static_cast<std::int32_t>(c->actorId)));
        e.set(key(kViewId), Value(*view));
        e.set(key(kMethod), Value(*method));
        e.set(key(kArgs), Value(*args));
        Frame ev;
        ev.kind = Frame::Kind::Event;
        ev.code = kEvRpc;
        ev.params = std::move(e);
        // Targets 4 and 5 send the call back to its sender too, while lower ones leave the sender
        // out. Targets 2, 3 and 5 are also stored for later joiners. So 1 reaches the others now
        // and is not kept, and 5 reaches everyone and is kept.
        const bool viaServer = *target >= 4;
        const bool buffered = *target == 2 || *target == 3 || *target == 5;
        for (Client* m : r->members)
            if (m != c || viaServer) send(m, ev);
        // Stays for the life of the room, even after the sender has left.
        if (buffered) r->buffered.push_back(ev);
    }

    void toSeats(Room* r, Table params) {
        for (Client* m : r->members) event(m, kRuleEvent, params);
    }

    void handleRule(Client* c, const Frame& f) {
        Room* r = c->room;
        // Recorded before any check, so malformed rules and those sent outside a room show up in
        // customOps too.
        if (record)
            ops.push_back(
                CustomOp{c->actorId, r != nullptr ? r->name : std::string(), f.code, f.params, f.encrypt});
        const Table& p = f.params;
        const auto* rule = p.get<std::uint8_t>(key(0));
        const auto* uid = p.get<std::string>(key(1));
        if (rule == nullptr || uid == nullptr) return respond(c, f, kBadRequest, "bad rule");
        if (r == nullptr) return respond(c, f, kBadRequest, "not in a room");
        // Rules that answer echo the rule and the user id, then add their result under higher
        // keys.
        Table reply;
        reply.set(key(0), Value(*rule));
        reply.set(key(1), Value(*uid));
        switch (*rule) {
            case kInit: {
                const auto* id = p.get<std::int32_t>(key(2));
                const auto* packet = p.get<rt::Bytes>(key(3));
                // An incomplete init, or one after the announcement, is dropped without an answer.
                if (id == nullptr || packet == nullptr || r->announced) return;
                // Ties the connection to the racer, so that leave knows whose race ends when it
                // drops.
                c->racer = *uid;
                // A repeated init for the same id does not count twice, or one player sending
                // again could fill another's seat.
                bool known = false;
                for (auto& [pid, bytes] : r->inits) known = known || pid == *id;
                if (!known) r->inits.emplace_back(*id, *packet);
                // The seat count comes from the room's property, else from its player limit, else
                // it is 1. With three seats the first two inits just wait, and the third starts
                // the race.
                const auto* seatsV = r->props.get<std::uint8_t>(Value("MaxPlayes"));
                const std::size_t seats = seatsV != nullptr ? *seatsV : (r->maxPlayers ? r->maxPlayers : 1);
                if (r->inits.size() < seats) return;
                const auto* delay = r->props.get<float>(Value("DelaySynTime"));
                r->announced = true;
                // The delay set on the server wins, then the room's property, then 8 seconds:
                // announced at 20 with neither set, the race starts at 28. Every seat gets this
                // same moment, together with all the packets.
                r->raceStart = nowSeconds() + (startDelay ? *startDelay : delay != nullptr ? *delay : 8.0f);
                Table packets;
                for (auto& [pid, bytes] : r->inits)
                    packets.set(Value(static_cast<std::int32_t>(pid)), Value(bytes));
                Table e;
                e.set(key(0), Value(static_cast<std::uint8_t>(kInit)));
                e.set(key(1), Value(std::move(packets)));
                e.set(key(2), Value(r->raceStart));
                return toSeats(r, std::move(e));
            }
            case kCurZ: {
                const auto* z = p.get<float>(key(2));
                if (z == nullptr) return;
                // Only the latest distance is kept, but a racer keeps the position of his first
                // report, which decides ties in ranking.
                for (auto& [u, v] : r->z)
                    if (u == *uid) {
                        v = *z;
                        return;
                    }
                r->z.emplace_back(*uid, *z);
                return;
            }
            case kTimerAction: {
                const auto* delay = p.get<float>(key(2));
                const auto* package = p.get<rt::Bytes>(key(3));
                if (delay == nullptr || package == nullptr) return;
                Table e;
                e.set(key(0), Value(static_cast<std::uint8_t>(kTimerAction)));
                e.set(key(1), Value(*package));
                // The sender's delay becomes a point on the server's timeline, so every seat, the
                // sender's included, gets the same moment.
                e.set(key(2), Value(nowSeconds() + *delay));
                return toSeats(r, std::move(e));
            }
            case kRankIdx: {
                const auto order = ranking(*r);
                // Ranks count from 0. A user id not in the order gets its size, one behind the
                // last: with three ranked, an unknown racer is told 3. Key 3, the race time, is
                // added only for a finisher.
                std::int32_t rank = static_cast<std::int32_t>(order.size());
                for (std::size_t i = 0; i < order.size(); ++i)
                    if (order[i] == *uid) rank = static_cast<std::int32_t>(i);
                reply.set(key(2), Value(rank));
                for (auto& [u, t] : r->finishers)
                    if (u == *uid) reply.set(key(3), Value(static_cast<float>(t)));
                return respond(c, f, kOk, {}, std::move(reply));
            }
            case kRankList: {
                // A game asks for the rank list once its own race is over.
                r->end(*uid);
                const auto* type = r->props.get<std::uint8_t>(Value("Type"));
                if (type != nullptr && *type == 255) {
                    // Builds two lists joined by "|": finishers as "a_61.500000", and racers with
                    // a distance as "b_820.000000_-1.000000", where -1 is the time of one who has
                    // not finished. The second list follows the order of first reports, not the
                    // ranking.
                    std::string finished, all;
                    for (auto& [u, t] : r->finishers) {
                        if (!finished.empty()) finished += "|";
                        finished += u + "_" + std::to_string(t);
                    }
                    for (auto& [u, z] : r->z) {
                        double time = -1.0;
                        for (auto& fin : r->finishers)
                            if (fin.first == u) time = fin.second;
                        if (!all.empty()) all += "|";
                        all += u + "_" + std::to_string(z) + "_" + std::to_string(time);
                    }
                    reply.set(key(3), Value(finished));
                    reply.set(key(4), Value(all));
                } else if (type != nullptr && *type == 1) {
                    reply.set(key(2), Value("1"));
                }
                return respond(c, f, kOk, {}, std::move(reply));
            }
            case kSurrender:
                return;
            default:
                return respond(c, f, kBadRequest, "unknown rule");
        }
    }

    // Finishers in finishing order, then the others by distance, farthest first.
    static std::vector<std::string> ranking(const Room& r) {
        // A racer with neither a finish nor a distance does not appear at all.
        std::vector<std::string> order;
        for (auto& fin : r.finishers) order.push_back(fin.first);
        std::vector<std::pair<std::string, float>> rest;
        for (auto& [u, z] : r.z)
            if (std::find(order.begin(), order.end(), u) == order.end()) rest.emplace_back(u, z);
        std::stable_sort(rest.begin(), rest.end(), [](auto& a, auto& b) { return a.second > b.second; });
        for (auto& [u, z] : rest) order.push_back(u);
        return order;
    }

    void handle(Client* c, const Frame& f) {
        if (f.kind != Frame::Kind::Request) return;
        if (f.code == kOpConnect) {
            // While silent, the greeting goes unanswered and the client stays ungreeted, so its
            // later requests are refused as not connected.
            if (silent) return;
            c->greeted = true;
            return respond(c, f, kOk);
        }
        if (!c->greeted) return respond(c, f, kNotConnected, "greet first");
        switch (f.code) {
            case kOpPing:
                return respond(c, f, kOk);
            case kOpJoinOrCreate:
            case kOpCreate:
            case kOpJoinRandom:
                return handleJoin(c, f);
            case kOpLeave:
                leave(c);
                return respond(c, f, kOk);
            case kOpSetRoom:
                // Outside a room nothing changes and the answer is still Ok. Closing a room stops
                // further joins but leaves its members in place.
                if (c->room != nullptr) {
                    if (const auto* v = f.params.get<bool>(key(kVisible))) c->room->visible = *v;
                    if (const auto* o = f.params.get<bool>(key(kOpen))) c->room->open = *o;
                }
                return respond(c, f, kOk);
            case kOpRpc:
                return handleRpc(c, f);
            case kOpRaiseEvent: {
                Room* r = c->room;
                const auto* code = f.params.get<std::uint8_t>(key(kEventCode));
                const auto* content = f.params.get<Table>(key(kContent));
                const auto* target = f.params.get<std::uint8_t>(key(kTarget));
                if (r == nullptr || code == nullptr || content == nullptr)
                    return respond(c, f, kBadRequest, "bad event");
                for (Client* m : r->members) {
                    // Target 1 leaves the sender out; any other value, or none, sends the event to
                    // every member. As with calls, success brings no response.
                    if (m == c && target != nullptr && *target == 1) continue;
                    Table e;
                    e.set(key(kEventCode), Value(*code));
                    e.set(key(kContent), Value(*content));
                    e.set(key(kActorId), Value(static_cast<std::int32_t>(c->actorId)));
                    event(m, kEvCustom, std::move(e));
                }
                return;
            }
            case kRuleOp:
                return handleRule(c, f);
            default:
                // Operations the server does not know are recorded before they are refused, so
                // customOps still shows them.
                if (record)
                    ops.push_back(CustomOp{c->actorId, c->room ? c->room->name : std::string(), f.code,
                                           f.params, f.encrypt});
                return respond(c, f, kBadRequest, "unknown operation");
        }
    }
};

RoomServer::RoomServer(std::chrono::seconds lifetime, std::uint16_t port) : impl_(std::make_unique<Impl>()) {
    port_ = port;
    // The socket listens before the thread starts, so a client can connect as soon as the
    // constructor has returned.
    impl_->listenFd = listenOnLoopback(port_);
    thread_ = std::thread([this, lifetime] { run(lifetime); });
}

// The worker uses the listening socket until its loop ends, so the thread is joined before the
// socket is closed.
RoomServer::~RoomServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (impl_->listenFd >= 0) ::close(impl_->listenFd);
}

// The clock is called with the mutex held, so it must not call a method of this server that locks:
// the mutex is not recursive.
void RoomServer::setClock(std::function<double()> clock) {
    std::lock_guard lock(impl_->mu);
    impl_->clock = std::move(clock);
}
void RoomServer::setTimeOffsetMs(std::uint32_t offset) {
    std::lock_guard lock(impl_->mu);
    impl_->offsetMs = offset;
}
void RoomServer::setRecording(bool record) {
    std::lock_guard lock(impl_->mu);
    impl_->record = record;
}
void RoomServer::setSilent(bool silent) {
    std::lock_guard lock(impl_->mu);
    impl_->silent = silent;
}
void RoomServer::setStartDelay(std::optional<float> seconds) {
    std::lock_guard lock(impl_->mu);
    impl_->startDelay = seconds;
}
// Only leaves a request, which the worker hands to beginFrameRound at its next round; connections
// may still be open when this returns.
void RoomServer::dropAll() {
    std::lock_guard lock(impl_->mu);
    impl_->dropRequested = true;
}

// Matches the name alone, whatever the lobby. A live room comes before the kept standings, and
// these are searched from the newest, so a reused name gives its latest race.
std::optional<RoomServer::Standing> RoomServer::standing(const std::string& roomName) const {
    std::lock_guard lock(impl_->mu);
    for (const auto& r : impl_->rooms)
        if (r->name == roomName) return r->standing();
    for (auto it = impl_->kept.rbegin(); it != impl_->kept.rend(); ++it)
        if (it->first == roomName) return it->second;
    return std::nullopt;
}

// Returns a copy, so the caller can read it without the lock while the worker goes on recording.
std::vector<RoomServer::CustomOp> RoomServer::customOps() const {
    std::lock_guard lock(impl_->mu);
    return impl_->ops;
}
std::vector<RoomServer::Call> RoomServer::calls() const {
    std::lock_guard lock(impl_->mu);
    return impl_->calls;
}
std::vector<RoomServer::RoomView> RoomServer::rooms() const {
    std::lock_guard lock(impl_->mu);
    std::vector<RoomView> out;
    for (auto& r : impl_->rooms)
        out.push_back(RoomView{r->name, r->lobby, static_cast<int>(r->members.size()), r->maxPlayers,
                               r->visible, r->open, r->props});
    return out;
}
int RoomServer::connections() const {
    std::lock_guard lock(impl_->mu);
    return static_cast<int>(impl_->clients.size());
}

// Takes no lock itself, so the condition may call the locking methods above.
bool RoomServer::waitFor(const std::function<bool()>& pred, std::chrono::milliseconds limit) const {
    return waitUntil(pred, limit);
}

void RoomServer::run(std::chrono::seconds lifetime) {
    const auto end = endOfLife(lifetime);
    Impl& s = *impl_;
    while (!stop_ && std::chrono::steady_clock::now() < end) {
        const auto lock = beginFrameRound(s.mu, s.listenFd, s.clients, s.dropRequested);
        // Index-based: handling may not add clients, but leave() touches other clients' sockets.
        for (std::size_t i = 0; i < s.clients.size(); ++i) {
            Impl::Client* c = s.clients[i].get();
            c->sock->pump();
            Frame f;
            // Takes every frame that has arrived, in order, before turning to the next client.
            while (c->sock->receive(f)) {
                heardFrom(*c);
                s.handle(c, f);
            }
        }
        // Runs backwards, so erasing an entry does not shift those still to be checked. It comes
        // after the frames are handled, so what a client sent before closing still counts. leave
        // must come before the erase, because the room holds a raw pointer to the client.
        for (std::size_t i = s.clients.size(); i-- > 0;) {
            Impl::Client* c = s.clients[i].get();
            if (c->sock->state() != rt::FrameSocket::State::Closed) continue;
            s.leave(c);
            s.clients.erase(s.clients.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace services
