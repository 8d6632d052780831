/*
 * Serves the messaging protocol from one background thread: run works in rounds under a mutex,
 * sending queued raw data, reading frames from each client and then removing closed connections. A
 * frame passes from run to handle, which answers greetings and pings itself, and then to
 * handleRequest, which unpacks the table and switches on the action. Replies to requests leave
 * through respond, and messages to other users through event. The public setters and getters take
 * the same mutex, so they act between rounds, and the raw sends they queue go out on the server
 * thread.
 */
#include "services/ImServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "engine/rt/FrameSocket.h"
#include "engine/rt/PeerProtocol.h"
#include "pvp/net/im/QxBaseService.h"
#include "pvp/net/im/QxProtocol.h"
#include "pvp/net/im/QxServerTools.h"
#include "services/FrameServerLoop.h"
#include "services/Wait.h"

namespace services {
using rt::Array;
using rt::Frame;
using rt::Table;
using rt::Value;
using Server::K;
using Key = Server::QxProtocol::tPubPmCode;
using Action = Server::QxProtocol::tAction;

namespace {
// Return codes for requests. Success is 1 here, while the greeting reply in handle uses 0 for
// success and 1 for refusal.
constexpr std::int16_t kOk = 1;
constexpr std::int16_t kBadRequest = 2;
constexpr std::int16_t kNotLoggedIn = 3;
constexpr std::int16_t kLoginRefused = 4;
constexpr std::int16_t kMissing = 8;
constexpr std::int16_t kFull = 15;

// Starts with one empty part, so the result has one entry more than there are separators: "a&&b"
// gives "a", "" and "b", and an empty text gives one empty part. checkToken relies on this count.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == sep)
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

// A missing key or a value that is not an array gives an empty list, and items that are not
// strings are skipped without an error.
std::vector<std::string> texts(const Table& t, std::uint8_t key) {
    std::vector<std::string> out;
    if (const auto* a = t.get<Array>(key))
        for (const Value& v : a->items)
            if (const auto* s = v.as<std::string>()) out.push_back(*s);
    return out;
}

Value textArray(const std::vector<std::string>& ids) {
    Array a;
    for (const auto& s : ids) a.items.emplace_back(s);
    return Value(std::move(a));
}
}  // namespace

// None of these methods lock; they expect mu to be held, which run does for a whole round. The
// password, keys and listening socket are set before the thread starts and are not changed
// afterwards.
struct ImServer::Impl {
    // One connection. The user is empty until a login succeeds and is emptied again when another
    // connection logs in as the same user; state and data go away with the connection.
    struct Client {
        std::unique_ptr<rt::FrameSocket> sock;
        FrameLink link;
        bool greeted = false;
        std::string user;
        std::int32_t state = 0;
        std::string data;
    };
    // A max of 0 or less sets no limit. The creation time is on the steady clock, so changes to
    // the system time do not alter a session's age.
    struct Session {
        std::string id, name;
        std::int32_t max = 0;
        std::vector<std::string> members;
        std::chrono::steady_clock::time_point created;
    };

    std::string password;
    std::array<std::int32_t, 6> keys{};
    mutable std::mutex mu;
    int listenFd = -1;
    std::vector<std::unique_ptr<Client>> clients;
    std::vector<Session> sessions;
    // Only ever counts up, so ids ("S1", "S2" and so on) are not reused within one server.
    int nextSession = 1;
    int lifetime = 600;
    bool mute = false, silent = false, refuseGreeting = false, dropRequested = false;
    std::int16_t loginResult = 0;
    std::function<bool(Frame&)> replyFilter;
    bool record = true;
    std::vector<Request> log;
    std::vector<std::string> logins;
    std::vector<std::string> apps;
    int greetingCount = 0;
    // Holds the user's name rather than a client pointer, since the connection may be gone by the
    // time run sends the frame.
    std::vector<std::pair<std::string, Frame>> rawPushes;
    std::vector<rt::Bytes> rawBytes;

    // Wall-clock seconds since the epoch, with a fraction, for the time tick in events. Session
    // ages use the steady clock instead.
    static double now() {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count();
    }

    // Skips closed sockets, which stay in the list until the end of the round. The clients are
    // held by pointer, so the result stays valid when the list grows, but not after run erases
    // that client.
    Client* online(const std::string& user) {
        for (auto& c : clients)
            if (c->user == user && c->sock->state() != rt::FrameSocket::State::Closed) return c.get();
        return nullptr;
    }
    // The result points into the sessions vector, so adding a session may invalidate it; callers
    // use it up before anything is added.
    Session* session(const std::string& id) {
        for (auto& s : sessions)
            if (s.id == id) return &s;
        return nullptr;
    }
    // Whole seconds left, never negative: with a lifetime of 600, an age of 45 gives 555 and an
    // age of 700 gives 0.
    std::int32_t remaining(const Session& s) const {
        const auto age =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - s.created);
        return std::max<std::int32_t>(0, lifetime - static_cast<std::int32_t>(age.count()));
    }

    // Echoes the request's code and id, so that the client can match the reply to its request. The
    // message id may be null when the request had none, and the reply then carries none either.
    void respond(Client* c, const Frame& req, const Value* id, std::int16_t rc, Table params = {},
                 std::string debug = {}) {
        Frame f;
        f.kind = Frame::Kind::Response;
        f.code = req.code;
        f.id = req.id;
        f.returnCode = rc;
        f.debug = std::move(debug);
        if (id != nullptr) params.set(K(Key::kMsgGUID), *id);
        f.params = Server::QxServiceBase::PackageDictionary(std::move(params));
        // The filter runs last and therefore sees the packed frame just as it would be sent.
        // Greeting and ping replies are sent directly by handle and do not pass through here.
        if (replyFilter && !replyFilter(f)) return;
        c->sock->send(f);
    }

    // Does nothing when the user is not online: events are not kept for later, and the caller is
    // not told.
    void event(const std::string& user, Server::QxProtocol::tClientEventCode code, Table params) {
        Client* c = online(user);
        if (c == nullptr) return;
        params.set(K(Key::kTimeTick), Value(now()));
        Frame f;
        f.kind = Frame::Kind::Event;
        f.code = static_cast<std::uint32_t>(code);
        f.params = Server::QxServiceBase::PackageDictionary(std::move(params));
        c->sock->send(f);
    }

    // Tells the members about a change, leaving out the user it concerns unless alsoTo names that
    // same user. After a kick of C from A, B and C, the members are A and B, alsoTo adds C, and
    // all three get the event; after an exit only A and B do.
    void notice(const Session& s, const std::string& concerned, const char* text,
                const std::string& alsoTo = {}) {
        std::vector<std::string> to = s.members;
        if (!alsoTo.empty()) to.push_back(alsoTo);
        for (const std::string& m : to) {
            if (m == concerned && alsoTo != concerned) continue;
            Table e;
            e.set(K(Key::kOpSenderPlayerId), Value(concerned));
            e.set(K(Key::kSerializeClass), Value(std::string(text)));
            e.set(K(Key::kSerializeClassB), Value(std::uint8_t{0}));
            event(m, Server::QxProtocol::tClientEventCode::kC2GroupSysMessage, std::move(e));
        }
    }

    // Removes the user from every session it is in and tells those who remain. The removal comes
    // first, so the notice goes to the reduced list.
    void leaveAll(const std::string& user) {
        for (auto& s : sessions) {
            auto it = std::find(s.members.begin(), s.members.end(), user);
            if (it == s.members.end()) continue;
            s.members.erase(it);
            notice(s, user, "exit");
        }
    }

    // The decoded token must have exactly four parts: "ann&pw&1700000000&1" passes for user ann
    // with password pw. An '&' inside the user or password would add a part and be refused.
    bool checkToken(const std::string& user, const std::string& token) {
        std::u16string chars = Server::QxServerTools::ToUtf16(token);
        // Decoding works in place on UTF-16 units, so the token is converted before it and back to
        // UTF-8 after it.
        Server::QxEncodeDatas::Decoding(chars, 0, chars.size(), 0, keys);
        const std::string plain = Server::QxServerTools::ToUtf8(chars);
        // Recorded before the check, so the texts of refused logins are listed too.
        if (record) logins.push_back(plain);
        const auto parts = split(plain, '&');
        if (parts.size() != 4 || parts[0] != user || parts[1] != password || parts[3] != "1") return false;
        // Needed because all_of is true for an empty range, which would let a missing number
        // through.
        if (parts[2].empty()) return false;
        return std::all_of(parts[2].begin(), parts[2].end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    }

    // Joining again is harmless: a member skips both the limit and the notice and just gets the
    // success reply. With a max of 2 and two members, a third user gets 15, while either member
    // gets 1.
    void join(Client* c, const Frame& f, const Value* id, Session& s, bool named) {
        const bool member = std::find(s.members.begin(), s.members.end(), c->user) != s.members.end();
        if (!member && s.max > 0 && static_cast<std::int32_t>(s.members.size()) >= s.max)
            return respond(c, f, id, kFull, {}, "session full");
        if (!member) {
            // Sent before the user is added, so the notice goes to those who were already there.
            notice(s, c->user, "join");
            s.members.push_back(c->user);
        }
        Table r;
        // A client that joined by name does not know the session id yet, so the reply carries the
        // id first and moves the remaining time to the second value.
        if (named) {
            r.set(K(Key::kValue), Value(s.id));
            r.set(K(Key::kValueB), Value(remaining(s)));
        } else {
            r.set(K(Key::kValue), Value(remaining(s)));
        }
        respond(c, f, id, kOk, std::move(r));
    }

    // Works in a fixed order: unpack, record, check the common fields, handle a login, require a
    // login, then dispatch. Each path after the mute check ends in exactly one call to respond,
    // directly or through join.
    void handleRequest(Client* c, const Frame& f) {
        auto unpacked = Server::QxServiceBase::UnPackageDictionary(f.params);
        // The unpacked table does not exist here, so the message id is looked up in the table as
        // it arrived.
        if (!unpacked) return respond(c, f, f.params.find(K(Key::kMsgGUID)), kBadRequest, {}, "bad table");
        const Table& p = *unpacked;
        // Points into the unpacked table, which lives until this call returns and so outlasts
        // every reply made from it.
        const Value* id = p.find(K(Key::kMsgGUID));
        const auto* action = p.get<std::uint8_t>(K(Key::kActionCode));
        // Comes before the mute and validity checks, so unanswered and malformed requests are
        // logged as well, with action 0 when the action is absent. The key list is looked for in
        // the table as it arrived, not in the expanded one.
        if (record)
            log.push_back(Request{c->user, f.code, action != nullptr ? *action : std::uint8_t{0}, p,
                                  f.params.contains(K(Key::kCompressBufferKeys))});
        if (mute) return;
        const auto* sender = p.get<std::string>(K(Key::kPlayerID));
        // The time tick only has to be present as a 32-bit integer; its value is not used.
        if (action == nullptr || sender == nullptr || p.get<std::int32_t>(K(Key::kTimeTick)) == nullptr)
            return respond(c, f, id, kBadRequest, {}, "bad request");
        const auto a = static_cast<Action>(*action);
        if (a == Action::kLogin) {
            const auto* token = p.get<std::string>(K(Key::kChatToken));
            // The token is checked even when loginResult overrides the outcome, which keeps the
            // login texts recorded in that mode.
            const bool ok = token != nullptr && checkToken(*sender, *token);
            const std::int16_t rc = loginResult != 0 ? loginResult : (ok ? kOk : kLoginRefused);
            if (rc == kOk) {
                // A user belongs to one connection at a time. The older connection stays open but
                // loses its login, so its next request gets 3, and its later close does not take
                // the user out of any session.
                if (Client* old = online(*sender); old != nullptr && old != c) old->user.clear();
                c->user = *sender;
            }
            return respond(c, f, id, rc);
        }
        // The sender in the request must be the user this connection logged in as, so a client
        // cannot act under another name.
        if (c->user.empty() || c->user != *sender) return respond(c, f, id, kNotLoggedIn, {}, "log in first");
        switch (a) {
            case Action::kGetPlayersState:
            case Action::kGetPlayersInfo: {
                // One answer for each name, in the order asked, with 0 or an empty text for users
                // who are offline, so the client can match answers by position.
                Array out;
                for (const std::string& u : texts(p, K(Key::kValue))) {
                    Client* o = online(u);
                    if (a == Action::kGetPlayersState)
                        out.items.emplace_back(o != nullptr ? o->state : std::int32_t{0});
                    else
                        out.items.emplace_back(o != nullptr ? o->data : std::string());
                }
                Table r;
                r.set(K(Key::kSerializeClass), Value(std::move(out)));
                return respond(c, f, id, kOk, std::move(r));
            }
            case Action::kUpdateState: {
                const auto* s = p.get<std::int32_t>(K(Key::kValue));
                if (s == nullptr) return respond(c, f, id, kBadRequest);
                c->state = *s;
                // The text is optional; without it the earlier one is kept while the state still
                // changes.
                if (const auto* d = p.get<std::string>(K(Key::kSerializeClass))) c->data = *d;
                return respond(c, f, id, kOk);
            }
            case Action::kC2CPushMessage:
            case Action::kC2GroupPushMessage: {
                const auto* payload = p.get<rt::Bytes>(K(Key::kSerializeClass));
                const auto* type = p.get<std::uint8_t>(K(Key::kValue));
                if (payload == nullptr || type == nullptr) return respond(c, f, id, kBadRequest);
                std::vector<std::string> to;
                auto code = Server::QxProtocol::tClientEventCode::kC2CPushMessage;
                if (a == Action::kC2CPushMessage) {
                    to = texts(p, K(Key::kOpTargetPlayersId));
                } else {
                    const auto* sid = p.get<std::string>(K(Key::kTempSessionId));
                    Session* s = sid != nullptr ? session(*sid) : nullptr;
                    if (s == nullptr) return respond(c, f, id, kMissing);
                    // Copied, so that the direct and the session push share the loop below.
                    to = s->members;
                    code = Server::QxProtocol::tClientEventCode::kC2GroupMessage;
                }
                for (const std::string& u : to) {
                    Table e;
                    e.set(K(Key::kOpSenderPlayerId), Value(c->user));
                    e.set(K(Key::kSerializeClass), Value(*payload));
                    e.set(K(Key::kSerializeClassB), Value(*type));
                    event(u, code, std::move(e));
                }
                // Success means the push was accepted, not that anyone received it. It follows the
                // events, so a sender who is also a receiver is sent its own message before this
                // reply.
                return respond(c, f, id, kOk);
            }
            case Action::kOpenTempSession: {
                const auto* max = p.get<std::int32_t>(K(Key::kValue));
                if (max == nullptr) return respond(c, f, id, kBadRequest);
                // The opener becomes the first member directly, without join, as there is nobody
                // to notify.
                sessions.push_back(Session{"S" + std::to_string(nextSession++),
                                           {},
                                           *max,
                                           {c->user},
                                           std::chrono::steady_clock::now()});
                Table r;
                r.set(K(Key::kValue), Value(sessions.back().id));
                r.set(K(Key::kValueB), Value(remaining(sessions.back())));
                return respond(c, f, id, kOk, std::move(r));
            }
            case Action::kJoinTempSession: {
                const auto* sid = p.get<std::string>(K(Key::kTempSessionId));
                Session* s = sid != nullptr ? session(*sid) : nullptr;
                if (s == nullptr) return respond(c, f, id, kMissing, {}, "no such session");
                return join(c, f, id, *s, false);
            }
            case Action::kJoinOrCreateCustomSession: {
                const auto* name = p.get<std::string>(K(Key::kTempSessionNick));
                const auto* max = p.get<std::int32_t>(K(Key::kValue));
                if (name == nullptr || max == nullptr) return respond(c, f, id, kBadRequest);
                // The first session with exactly this name is used. It keeps the limit it was
                // created with, and the max in this request counts only when a new session is
                // made.
                for (auto& s : sessions)
                    if (s.name == *name) return join(c, f, id, s, true);
                // Created without members; join then adds the creator through the same path as
                // everyone else, and an empty session cannot be full.
                sessions.push_back(Session{
                    "S" + std::to_string(nextSession++), *name, *max, {}, std::chrono::steady_clock::now()});
                return join(c, f, id, sessions.back(), true);
            }
            case Action::kGetMemberTempSession: {
                const auto* sid = p.get<std::string>(K(Key::kTempSessionId));
                Session* s = sid != nullptr ? session(*sid) : nullptr;
                if (s == nullptr) return respond(c, f, id, kMissing);
                Table r;
                r.set(K(Key::kValue), textArray(s->members));
                return respond(c, f, id, kOk, std::move(r));
            }
            case Action::kExitTempSession:
            case Action::kKickTempSession: {
                const auto* sid = p.get<std::string>(K(Key::kTempSessionId));
                Session* s = sid != nullptr ? session(*sid) : nullptr;
                if (s == nullptr) return respond(c, f, id, kMissing);
                // The user leaving is the caller for an exit and the named target for a kick; the
                // rest of the steps are shared.
                std::string who = c->user;
                if (a == Action::kKickTempSession) {
                    const auto* target = p.get<std::string>(K(Key::kOpTargetPlayersId));
                    if (target == nullptr) return respond(c, f, id, kBadRequest);
                    who = *target;
                }
                auto it = std::find(s->members.begin(), s->members.end(), who);
                if (it == s->members.end()) return respond(c, f, id, kMissing, {}, "not a member");
                s->members.erase(it);
                // The user is already off the member list here, so a kick has to name it again for
                // it to hear of its removal.
                if (a == Action::kKickTempSession)
                    notice(*s, who, "kick", who);
                else
                    notice(*s, who, "exit");
                return respond(c, f, id, kOk);
            }
            default:
                return respond(c, f, id, kBadRequest, {}, "unknown action");
        }
    }

    // When silent, frames are dropped before anything is counted or recorded, so greetings do not
    // show up in the counters either.
    void handle(Client* c, const Frame& f) {
        if (f.kind != Frame::Kind::Request || silent) return;
        if (f.code == rt::peer::kOpConnect) {
            ++greetingCount;
            if (const auto* app = f.params.get<std::string>(rt::key(rt::peer::kAppName)))
                if (record) apps.push_back(*app);
            Frame r;
            r.kind = Frame::Kind::Response;
            r.code = f.code;
            r.id = f.id;
            r.returnCode = refuseGreeting ? 1 : 0;
            // A refused greeting leaves the connection open but not greeted, so whatever it sends
            // next, other than a new greeting, is ignored.
            c->greeted = !refuseGreeting;
            c->sock->send(r);
            return;
        }
        if (!c->greeted) return;
        // Answered before requests are looked at, so pings still get replies while the server is
        // muted.
        if (f.code == rt::peer::kOpPing) {
            Frame r;
            r.kind = Frame::Kind::Response;
            r.code = f.code;
            r.id = f.id;
            c->sock->send(r);
            return;
        }
        handleRequest(c, f);
    }
};

ImServer::ImServer(std::string password, std::array<std::int32_t, 6> keys, std::chrono::seconds lifetime,
                   std::uint16_t port)
    : impl_(std::make_unique<Impl>()) {
    port_ = port;
    impl_->password = std::move(password);
    impl_->keys = keys;
    impl_->listenFd = listenOnLoopback(port_);
    // Started last, because run uses the listening socket and the settings stored above.
    thread_ = std::thread([this, lifetime] { run(lifetime); });
}

// Closes the listening socket only after the thread has ended, so that no round uses a closed
// descriptor. The join may have to wait for the current round to finish.
ImServer::~ImServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (impl_->listenFd >= 0) ::close(impl_->listenFd);
}

std::string ImServer::address() const {
    return "127.0.0.1:" + std::to_string(port_);
}

void ImServer::setSessionLifetime(int seconds) {
    std::lock_guard lock(impl_->mu);
    impl_->lifetime = seconds;
}
void ImServer::setRecording(bool record) {
    std::lock_guard lock(impl_->mu);
    impl_->record = record;
}
void ImServer::setMute(bool mute) {
    std::lock_guard lock(impl_->mu);
    impl_->mute = mute;
}
void ImServer::setSilent(bool silent) {
    std::lock_guard lock(impl_->mu);
    impl_->silent = silent;
}
void ImServer::setRefuseGreeting(bool refuse) {
    std::lock_guard lock(impl_->mu);
    impl_->refuseGreeting = refuse;
}
void ImServer::setLoginResult(std::int16_t code) {
    std::lock_guard lock(impl_->mu);
    impl_->loginResult = code;
}
// The filter is called with the mutex held, so it must not call this object's locking methods,
// which would deadlock.
void ImServer::setReplyFilter(std::function<bool(rt::Frame&)> filter) {
    std::lock_guard lock(impl_->mu);
    impl_->replyFilter = std::move(filter);
}
// Only sets a flag and returns; the connections are dropped when the server thread begins a round.
void ImServer::dropAll() {
    std::lock_guard lock(impl_->mu);
    impl_->dropRequested = true;
}
// True means the frame was queued. If the user goes offline before the next round, it is
// discarded.
bool ImServer::pushRaw(const std::string& user, const rt::Frame& event) {
    std::lock_guard lock(impl_->mu);
    if (impl_->online(user) == nullptr) return false;
    impl_->rawPushes.emplace_back(user, event);
    return true;
}
void ImServer::sendBytesToAll(const rt::Bytes& bytes) {
    std::lock_guard lock(impl_->mu);
    impl_->rawBytes.push_back(bytes);
}

// Returns a copy, so the caller can go through it while the server keeps adding requests.
std::vector<ImServer::Request> ImServer::requests() const {
    std::lock_guard lock(impl_->mu);
    return impl_->log;
}
std::vector<std::string> ImServer::loginTexts() const {
    std::lock_guard lock(impl_->mu);
    return impl_->logins;
}
std::vector<std::string> ImServer::online() const {
    std::lock_guard lock(impl_->mu);
    std::vector<std::string> out;
    for (auto& c : impl_->clients)
        if (!c->user.empty()) out.push_back(c->user);
    return out;
}
// An unknown id gives an empty list, the same as a session that everyone has left.
std::vector<std::string> ImServer::members(const std::string& sessionId) const {
    std::lock_guard lock(impl_->mu);
    for (auto& s : impl_->sessions)
        if (s.id == sessionId) return s.members;
    return {};
}
std::vector<std::string> ImServer::appNames() const {
    std::lock_guard lock(impl_->mu);
    return impl_->apps;
}
// Counts connections that have not greeted or logged in as well.
int ImServer::connections() const {
    std::lock_guard lock(impl_->mu);
    return static_cast<int>(impl_->clients.size());
}
int ImServer::greetings() const {
    std::lock_guard lock(impl_->mu);
    return impl_->greetingCount;
}

// The mutex is not taken here, so the predicate may call the getters, each of which locks for
// itself.
bool ImServer::waitFor(const std::function<bool()>& pred, std::chrono::milliseconds limit) const {
    return waitUntil(pred, limit);
}

void ImServer::run(std::chrono::seconds lifetime) {
    const auto end = endOfLife(lifetime);
    Impl& s = *impl_;
    while (!stop_ && std::chrono::steady_clock::now() < end) {
        // The lock lives until the end of the loop body, so callers from other threads never see a
        // half-finished round.
        const auto lock = beginFrameRound(s.mu, s.listenFd, s.clients, s.dropRequested);
        for (auto& [user, f] : s.rawPushes)
            if (Impl::Client* c = s.online(user)) c->sock->send(f);
        s.rawPushes.clear();
        for (const rt::Bytes& b : s.rawBytes)
            for (auto& c : s.clients) {
                // Straight onto the socket, bypassing the framing.
                if (c->sock->fd() < 0) continue;
                // MSG_NOSIGNAL makes a closed peer show up as an error result; otherwise SIGPIPE
                // would by default end the process. The result is dropped, so a failed or partial
                // send is not repeated.
                const ssize_t n = ::send(c->sock->fd(), b.data(), b.size(), MSG_NOSIGNAL);
                (void)n;
            }
        s.rawBytes.clear();
        for (std::size_t i = 0; i < s.clients.size(); ++i) {
            Impl::Client* c = s.clients[i].get();
            c->sock->pump();
            rt::Frame f;
            // One pump can bring in several frames, so they are all handled before moving on to
            // the next client.
            while (c->sock->receive(f)) {
                heardFrom(*c);
                s.handle(c, f);
            }
        }
        // Goes backwards, so erasing an entry does not shift those still to be visited.
        for (std::size_t i = s.clients.size(); i-- > 0;) {
            Impl::Client* c = s.clients[i].get();
            if (c->sock->state() != rt::FrameSocket::State::Closed) continue;
            // Copied because the erase destroys the client. Erasing first also keeps it out of the
            // online check, and the sessions are left only if no other live connection has this
            // user.
            const std::string user = c->user;
            s.clients.erase(s.clients.begin() + static_cast<std::ptrdiff_t>(i));
            if (!user.empty() && s.online(user) == nullptr) s.leaveAll(user);
        }
    }
}

}  // namespace services
