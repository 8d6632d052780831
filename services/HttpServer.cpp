#include "services/HttpServer.h"

#include <openssl/ssl.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio/basic_waitable_timer.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <charconv>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/net/Reach.h"
#include "services/LocalCa.h"

namespace services {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using boost::system::error_code;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent escapes decoded; a '+' turns into a space too where the text is a form's.
std::string decode(std::string_view s, bool form) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (form && s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && beast::iequals(s.substr(0, prefix.size()), prefix);
}

// The path a request target names: the origin form ("/a/b?q") or the absolute form
// ("http://host:port/a/b?q"), without the query, percent escapes decoded. Nothing for any other form.
std::optional<std::string> targetPath(std::string_view target) {
    if (target.empty()) return std::nullopt;
    if (target[0] != '/') {
        std::size_t scheme = 0;
        if (startsWithNoCase(target, "http://"))
            scheme = 7;
        else if (startsWithNoCase(target, "https://"))
            scheme = 8;
        else
            return std::nullopt;
        const std::size_t end = target.find_first_of("/?", scheme);
        if (end == scheme) return std::nullopt;  // no authority
        target = end == std::string_view::npos ? std::string_view("/") : target.substr(end);
        if (target[0] == '?') return std::string("/");
    }
    return decode(target.substr(0, target.find('?')), false);
}

// The IMF-fixdate of now ("Sun, 06 Nov 1994 08:49:37 GMT"), made once a second on each thread.
const std::string& httpDate() {
    thread_local std::time_t madeFor = -1;
    thread_local std::string text;
    const std::time_t now = std::time(nullptr);
    if (now != madeFor) {
        static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        std::tm t{};
        ::gmtime_r(&now, &t);
        char buf[40];
        std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[t.tm_wday % 7], t.tm_mday,
                      kMonths[t.tm_mon % 12], t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
        text = buf;
        madeFor = now;
    }
    return text;
}

// Paths named once in the log: a client spraying paths cannot grow it past this.
constexpr std::size_t kUnroutedKept = 1024;
// A declared body must have arrived, and a reply must have gone, within these.
constexpr auto kBodyTime = std::chrono::seconds(30);
constexpr auto kWriteTime = std::chrono::seconds(10);
// After a reply that closes the connection, what the client still sends is read and dropped this long,
// so that the reply is not lost to a reset.
constexpr auto kLingerTime = std::chrono::seconds(1);
constexpr std::uint32_t kHeaderBytes = 16 * 1024;

}  // namespace

std::vector<std::pair<std::string, std::string>> parseForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string_view part = std::string_view(body).substr(start, end - start);
        if (!part.empty()) {
            size_t eq = part.find('=');
            if (eq == std::string::npos)
                out.emplace_back(decode(part, true), "");
            else
                out.emplace_back(decode(part.substr(0, eq), true), decode(part.substr(eq + 1), true));
        }
        start = end + 1;
    }
    return out;
}

std::string HttpServer::Request::field(const std::string& name) const {
    for (const auto& [k, v] : form)
        if (k == name) return v;
    return {};
}

bool HttpServer::Request::has(const std::string& name) const {
    for (const auto& [k, v] : form)
        if (k == name) return true;
    return false;
}

namespace {

// A connection that sent a whole request within this is talking: it is never closed for a newcomer
// (the game's client keeps none idle 4 s).
constexpr auto kTalkTime = std::chrono::seconds(10);

// What the server keeps of each open connection: its peer, when it last made progress (accepted, a
// request in, a reply out), whether a whole request ever came and whether one is being answered.
class Session : public std::enable_shared_from_this<Session> {
  public:
    // Written by the connection's own thread, read by the acceptor's (no lock on a request's way).
    struct Progress {
        std::atomic<Clock::rep> at{Clock::now().time_since_epoch().count()};
        std::atomic<bool> busy{false};
        std::atomic<bool> spoke{false};
        // Neither answering a request nor talking at the time: one to close for a newcomer.
        bool idleAt(Clock::rep talkingSince) const {
            return !busy.load(std::memory_order_relaxed) &&
                   !(spoke.load(std::memory_order_relaxed) &&
                     at.load(std::memory_order_relaxed) >= talkingSince);
        }
    };
    virtual ~Session() = default;
    void noteProgress(bool busy) {
        progress->at.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
        progress->busy.store(busy, std::memory_order_relaxed);
    }
    void noteRequest() {
        progress->spoke.store(true, std::memory_order_relaxed);
        noteProgress(true);
    }
    const std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    // Both may be called from any thread; they run on the connection's own loop.
    virtual void wake() = 0;   // a held reply goes now
    virtual void evict() = 0;  // closed to make room for a newcomer
};

// The routes as one table, replaced whole by each change: a serving thread keeps the table it last
// saw and looks for a change with one read of the version, so a request takes no lock and touches no
// count that the other threads' requests touch.
struct RouteTable {
    // A route answers a canned reply (on the connection's own thread) or runs its handler: on the
    // connection's thread too when light says the request may, on the brief handlers' pool when brief
    // says it may, else on the pool. Shared with the calls under way, so a route replaced meanwhile
    // lives until they end.
    struct Route {
        HttpServer::Handler handler;
        std::optional<HttpServer::Reply> canned;
        HttpServer::Light light;
        HttpServer::Light brief;
    };
    std::map<std::string, std::shared_ptr<const Route>> routes;
    std::map<std::string, std::shared_ptr<const Route>> prefixes;
    std::function<void(const HttpServer::Request&)> unrouted;

    const std::shared_ptr<const Route>* find(const std::string& path) const {
        if (auto it = routes.find(path); it != routes.end()) return &it->second;
        const std::shared_ptr<const Route>* best = nullptr;
        std::size_t bestLength = 0;
        for (const auto& [prefix, route] : prefixes)
            if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() >= bestLength) {
                best = &route;
                bestLength = prefix.size();
            }
        return best;
    }
};

// One serving thread's event loop, and what its thread alone touches.
struct Loop {
    asio::io_context io{1};
    std::shared_ptr<const RouteTable> routes;
    std::uint64_t routesSeen = 0;
};

// The server's state, shared by its connections.
struct ServerCore {
    using Handler = HttpServer::Handler;
    using Request = HttpServer::Request;
    using Reply = HttpServer::Reply;
    using Route = RouteTable::Route;
    HttpServer::Limits limits;
    mutable std::mutex mutex;
    // Told when a request is recorded (waitForRequests waits on it).
    mutable std::condition_variable changed;
    // Told when the server is to stop (the watchdog waits on it): a request wakes nobody who does not
    // wait for one.
    std::condition_variable stopRequested;
    // Written by route() and its kin under the lock, each change a new table and a new version.
    mutable std::shared_mutex routesMutex;
    std::shared_ptr<const RouteTable> routes = std::make_shared<const RouteTable>();
    std::atomic<std::uint64_t> routesVersion{1};
    // Under mutex.
    std::set<std::string> unroutedSeen;
    std::vector<Request> recorded;
    // The requests taken, when they are capped (maxRequests): counted without a lock.
    std::atomic<std::size_t> served{0};
    bool released = false;
    // Counts the releases, so a reply held before a release goes even when a rearm follows at once
    // (changed under mutex, read by a request without it).
    std::atomic<std::uint64_t> releases{0};
    bool stopping = false;
    // The sessions whose replies are held, by id (under mutex).
    std::map<std::uint64_t, std::weak_ptr<Session>> held;

    struct Connection {
        std::weak_ptr<Session> session;
        std::string address;
        std::shared_ptr<const Session::Progress> progress;
    };
    std::mutex connectionsMutex;
    std::map<std::uint64_t, Connection> connections;
    std::uint64_t nextId = 1;

    // One event loop per serving thread, each connection on one of them for its life (in turn): the
    // threads share no queue, so a reply costs no lock between them (one loop served by every thread
    // spent its time handing work across). The acceptor is on the first.
    std::vector<std::unique_ptr<Loop>> loops;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
    std::size_t nextLoop = 0;
    std::unique_ptr<asio::ssl::context> tls;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::unique_ptr<asio::steady_timer> acceptRetry;
    std::vector<std::thread> threads;
    // The handlers run here, off the connections' threads: a slow one (a deep ranking, a test's stand-in
    // that waits) holds no other connection up.
    std::unique_ptr<asio::thread_pool> handlers;
    // The brief handlers (a short call of the store, nothing else waited for) run on a pool of their
    // own: they never queue behind the slow ones, nor take turns with them at the pool's queue.
    std::unique_ptr<asio::thread_pool> briefHandlers;
    std::thread watchdog;

    // The table the loop's thread reads, brought up to date when a route has changed since it last looked.
    const RouteTable& routesOf(Loop& loop) const {
        const std::uint64_t version = routesVersion.load(std::memory_order_acquire);
        if (loop.routesSeen != version) {
            std::shared_lock lock(routesMutex);
            loop.routes = routes;
            loop.routesSeen = version;
        }
        return *loop.routes;
    }

    template <class Change>
    void changeRoutes(Change&& change) {
        std::unique_lock lock(routesMutex);
        auto table = std::make_shared<RouteTable>(*routes);
        change(*table);
        routes = std::move(table);
        routesVersion.fetch_add(1, std::memory_order_release);
    }

    // Takes one request within maxRequests; false past it. Uncapped, nothing is counted.
    bool take() {
        if (limits.maxRequests == 0) return true;
        std::size_t n = served.load(std::memory_order_relaxed);
        do {
            if (n >= limits.maxRequests) return false;
        } while (!served.compare_exchange_weak(n, n + 1, std::memory_order_relaxed));
        return true;
    }

    // Keeps the request (within what `record` keeps) and answers whether its path is one to name to the
    // unrouted handler (each path once, up to kUnroutedKept): a request takes no lock that another
    // request holds, but to be recorded or to name an unrouted path.
    bool note(const Request& r, bool unrouted) {
        bool tell = false;
        {
            std::lock_guard lock(mutex);
            if (limits.record) recorded.push_back(r);
            tell = unrouted && unroutedSeen.size() < kUnroutedKept && unroutedSeen.insert(r.path).second;
        }
        if (limits.record) changed.notify_all();
        return tell;
    }

    static Reply run(const Route& route, const Request& r) {
        try {
            return route.handler(r);
        } catch (const std::exception& e) {
            // A handler's fault answers this request only; the server goes on.
            return Reply{500, std::string("server error: ") + e.what()};
        }
    }

    // Takes a new connection in, or answers false when its address has no room left. At the limit, the
    // idle connection of the address (no whole request yet, or none for kTalkTime) that made no
    // progress for the longest (idle, or dripping its request) is closed for it; one whose request is
    // being answered, or that talks, is never closed: when all of them do, the newcomer is refused.
    bool admit(std::uint64_t id, const std::shared_ptr<Session>& session, const std::string& address) {
        std::shared_ptr<Session> evicted;
        {
            std::lock_guard lock(connectionsMutex);
            std::size_t same = 0;
            for (const auto& [_, c] : connections) same += c.address == address ? 1 : 0;
            const std::size_t cap = std::max<std::size_t>(1, limits.connectionsPerAddress);
            if (same >= cap) {
                const Clock::rep talkingSince = (Clock::now() - kTalkTime).time_since_epoch().count();
                auto stalest = connections.end();
                for (auto it = connections.begin(); it != connections.end(); ++it)
                    if (it->second.address == address && it->second.progress->idleAt(talkingSince) &&
                        (stalest == connections.end() ||
                         it->second.progress->at.load() < stalest->second.progress->at.load()))
                        stalest = it;
                if (stalest == connections.end()) return false;
                evicted = stalest->second.session.lock();
                connections.erase(stalest);
            }
            connections[id] = Connection{session, address, session->progress};
        }
        if (evicted) evicted->evict();
        return true;
    }

    void forget(std::uint64_t id) {
        std::lock_guard lock(connectionsMutex);
        connections.erase(id);
    }

    void accept();
    void shutdown();
};

// A field a reply may carry from its handler: the framing (its length, its coding, the connection's
// fate) is the server's own, and a name or a value that could break the head is not sent.
bool handlerMaySend(const std::string& name, const std::string& value) {
    if (name.empty() || name.find_first_of(":\r\n \t") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos)
        return false;
    return !beast::iequals(name, "Content-Length") && !beast::iequals(name, "Transfer-Encoding") &&
           !beast::iequals(name, "Connection");
}

// Appends the reply's head to out, as it goes on the wire, framed by Beast's serializer: the status
// line (HTTP/1.1), Date, Content-Type, the handler's own fields (each replacing a field of the same name
// before it), Connection as the connection's fate asks (close, or keep-alive to an HTTP/1.0 client) and
// the body's length (a HEAD's too, the length of its GET's body). The fields live in room on the stack
// while the head is written, so a reply's head takes no heap block.
void writeHead(std::string& out, int status, const HttpServer::Reply& answer, std::size_t bodyBytes,
               bool keep, bool http10) {
    std::array<std::byte, 2048> room;
    std::pmr::monotonic_buffer_resource arena(room.data(), room.size());
    using Fields = bhttp::basic_fields<std::pmr::polymorphic_allocator<char>>;
    bhttp::response<bhttp::empty_body, Fields> head(
        std::piecewise_construct, std::make_tuple(),
        std::make_tuple(std::pmr::polymorphic_allocator<char>(&arena)));
    // An HTTP/1.0 client is answered in HTTP/1.1 all the same; its version only asks for keep-alive.
    head.version(11);
    head.result(static_cast<unsigned>(status));
    head.set(bhttp::field::date, httpDate());
    head.set(bhttp::field::content_type, answer.contentType);
    for (const auto& [name, value] : answer.headers)
        if (handlerMaySend(name, value)) head.set(name, value);
    head.keep_alive(keep);
    if (http10 && keep) head.set(bhttp::field::connection, "keep-alive");
    head.content_length(bodyBytes);
    bhttp::serializer<false, bhttp::empty_body, Fields> writer(head);
    writer.split(true);
    error_code ec;
    while (!ec && !writer.is_header_done()) {
        std::size_t taken = 0;
        writer.next(ec, [&out, &taken](error_code&, const auto& buffers) {
            for (const auto b : beast::buffers_range_ref(buffers)) {
                out.append(static_cast<const char*>(b.data()), b.size());
                taken += b.size();
            }
        });
        writer.consume(taken);
    }
}

// A request's fields (and its method and target) are kept in room the connection gives (FieldsRoom).
using Parser = bhttp::request_parser<bhttp::string_body, std::pmr::polymorphic_allocator<char>>;
// The loops' own executor, not a type-erased one: a step costs no executor copied through a wrapper.
using Socket = asio::basic_stream_socket<tcp, asio::io_context::executor_type>;
using TlsStream = asio::ssl::stream<Socket>;
using Timer = asio::basic_waitable_timer<Clock, asio::wait_traits<Clock>, asio::io_context::executor_type>;
// A reply's bytes are kept for the next one, but no more than this.
constexpr std::size_t kKeptReplyBytes = 64 * 1024;

// One connection, plain (a socket) or TLS (a TLS stream over one). Its steps run one at a time on its
// loop's thread: the handshake, the wait for a request, its head, its body, the handler, a hold or a
// delay, the reply; then the next request, or the close.
template <class Stream>
class HttpConnection final : public Session {
  public:
    template <class... Args>
    HttpConnection(ServerCore& server, Loop& loop, std::uint64_t id, bool foreign, Args&&... args)
        : server_(server),
          loop_(loop),
          id_(id),
          foreign_(foreign),
          stream_(std::forward<Args>(args)...),
          timer_(stream_.get_executor()),
          watch_(stream_.get_executor()) {}
    ~HttpConnection() override { server_.forget(id_); }

    void start() {
        if constexpr (kTls) {
            expiresAfter(server_.limits.handshakeTime);
            stream_.async_handshake(asio::ssl::stream_base::server, [self = self()](const error_code& ec) {
                if (ec) return self->closeNow();
                self->awaitRequest(true);
            });
        } else {
            awaitRequest(true);
        }
    }

    void begin() {
        asio::post(stream_.get_executor(), [self = self()] { self->start(); });
    }

    void wake() override {
        asio::post(stream_.get_executor(), [self = self()] { self->timer_.cancel(); });
    }
    void evict() override {
        asio::post(stream_.get_executor(), [self = self()] { self->closeNow(); });
    }

  private:
    static constexpr bool kTls = !std::is_same_v<Stream, Socket>;
    static constexpr Clock::time_point kNever = Clock::time_point::max();

    std::shared_ptr<HttpConnection> self() {
        return std::static_pointer_cast<HttpConnection>(shared_from_this());
    }
    Socket& socket() { return beast::get_lowest_layer(stream_); }

    // The step under way (a handshake, a read, a write) must be done within d, or the connection is
    // closed. One timer watches the deadline: it is set again only when a deadline comes sooner than it
    // wakes; waking before the deadline it sleeps on to it, so a kept connection's requests cost no
    // timer of their own.
    void expiresAfter(Clock::duration d) {
        deadline_ = Clock::now() + d;
        if (deadline_ < watchAt_) watchUntil(deadline_);
    }
    // No step under way (a handler runs, a reply is held or delayed): no deadline.
    void expiresNever() { deadline_ = kNever; }

    void watchUntil(Clock::time_point at) {
        watchAt_ = at;
        watch_.expires_at(at);
        watch_.async_wait([self = self()](const error_code& ec) {
            if (ec) return;  // set again, or the connection closed
            self->watchAt_ = kNever;
            if (self->deadline_ == kNever) return;
            if (Clock::now() >= self->deadline_) return self->closeNow();
            self->watchUntil(self->deadline_);
        });
    }

    // A kept connection waits for a request's first byte (the idle time-out); a new one has the head's
    // time from its start.
    void awaitRequest(bool first) {
        if (buffer_.size() > 0) return readHeader();
        const auto& l = server_.limits;
        expiresAfter(first ? l.headerTime : l.idleTime);
        stream_.async_read_some(buffer_.prepare(4096), [self = self()](const error_code& ec, std::size_t n) {
            self->buffer_.commit(n);
            if (ec) return self->closeNow();
            self->readHeader();
        });
    }

    void readHeader() {
        parser_.reset();
        fields_.release();
        parser_.emplace(std::piecewise_construct, std::make_tuple(),
                        std::make_tuple(std::pmr::polymorphic_allocator<char>(&fields_)));
        parser_->header_limit(kHeaderBytes);
        const std::size_t cap = server_.limits.maxBodyBytes;
        parser_->body_limit(cap == 0 ? std::numeric_limits<std::uint64_t>::max() : cap);
        // The head is most often in the buffer already (a read or the request before it brought it).
        if (const error_code ec = parseBuffered(false)) return readFailed(ec);
        if (parser_->is_header_done()) return checkHeader();
        expiresAfter(server_.limits.headerTime);
        bhttp::async_read_header(stream_, buffer_, *parser_,
                                 [self = self()](const error_code& ec, std::size_t) {
                                     if (ec) return self->readFailed(ec);
                                     self->checkHeader();
                                 });
    }

    // A broken message is answered and the connection closed: what follows it cannot be framed.
    void readFailed(const error_code& ec) {
        if (ec == bhttp::error::body_limit) return refuse(413, "request body too large");
        if (ec == bhttp::error::header_limit) return refuse(431, "request header too large");
        if (ec.category() == bhttp::make_error_code(bhttp::error::bad_method).category() &&
            ec != bhttp::error::end_of_stream && ec != bhttp::error::partial_message)
            return refuse(400, "bad request");
        closeNow();  // the peer left, went silent past its deadline, or the socket failed
    }

    void checkHeader() {
        const auto& req = parser_->get();
        if (req.version() != 10 && req.version() != 11) return refuse(505, "HTTP/1.0 or HTTP/1.1 only");
        std::size_t hosts = 0, lengths = 0, codings = 0;
        std::string_view coding;
        for (const auto& f : req) {
            if (f.name() == bhttp::field::host) ++hosts;
            if (f.name() == bhttp::field::content_length) ++lengths;
            if (f.name() == bhttp::field::transfer_encoding) {
                ++codings;
                coding = f.value();
            }
        }
        if (hosts > 1 || (hosts == 0 && req.version() == 11)) return refuse(400, "one Host header needed");
        // A body is framed by its length or by chunks, never both, and chunks only as the last coding.
        if (codings > 0 && (lengths > 0 || codings > 1 || !beast::iequals(coding, "chunked")))
            return refuse(400, "bad Transfer-Encoding");
        const auto path = targetPath(req.target());
        if (!path) return refuse(400, "bad request target");
        path_ = std::move(*path);
        const bhttp::verb method = req.method();
        if (method == bhttp::verb::unknown) return refuse(501, "unknown method");
        if (method != bhttp::verb::get && method != bhttp::verb::head && method != bhttp::verb::post)
            return refuse(405, "GET, HEAD or POST");
        const auto expect = req.find(bhttp::field::expect);
        if (expect != req.end()) {
            if (!beast::iequals(expect->value(), "100-continue")) return refuse(417, "unknown expectation");
            if (req.version() == 11 && !parser_->is_done()) {
                // The body is wanted: the client may send it now (a body over the cap never gets here).
                static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
                expiresAfter(kWriteTime);
                asio::async_write(stream_, asio::buffer(kContinue),
                                  [self = self()](const error_code& ec, std::size_t) {
                                      if (ec) return self->closeNow();
                                      self->readBody();
                                  });
                return;
            }
        }
        readBody();
    }

    // Feeds what the buffer holds to the parser, to the end of the head (or, with wholeMessage, of the
    // message), without a turn of the loop; an error is the message's own. What needs more bytes
    // waits for the socket.
    error_code parseBuffered(bool wholeMessage) {
        error_code ec;
        while (buffer_.size() > 0 && !parser_->is_done() && (wholeMessage || !parser_->is_header_done())) {
            const std::size_t used = parser_->put(buffer_.data(), ec);
            buffer_.consume(used);
            if (ec == bhttp::error::need_more) return {};
            if (ec) return ec;
            if (used == 0) break;
        }
        return {};
    }

    void readBody() {
        if (const error_code ec = parseBuffered(true)) return readFailed(ec);
        if (parser_->is_done()) return handle();
        expiresAfter(kBodyTime);
        bhttp::async_read(stream_, buffer_, *parser_, [self = self()](const error_code& ec, std::size_t) {
            if (ec) return self->readFailed(ec);
            self->handle();
        });
    }

    void handle() {
        noteRequest();
        expiresNever();
        auto& req = parser_->get();
        keepAlive_ = req.keep_alive();
        version_ = req.version();
        head_ = req.method() == bhttp::verb::head;
        if (foreign_) return reply(HttpServer::Reply{403, ""});
        heldAt_ = server_.releases.load();
        if (!server_.take()) return reply(HttpServer::Reply{503, ""});
        // The table stays the loop's while this runs: the route found lives through it.
        const RouteTable& table = server_.routesOf(loop_);
        const std::shared_ptr<const ServerCore::Route>* route = table.find(path_);
        const bool canned = route && (*route)->canned;
        const bool unrouted = !route && table.unrouted;
        // The request is made only for whom it is for: the record, a handler, the unrouted handler.
        std::optional<HttpServer::Request> made;
        if (server_.limits.record || !canned) {
            HttpServer::Request& r = made.emplace();
            // A HEAD is the GET it mirrors, answered without the body.
            r.method = head_ ? std::string("GET") : std::string(req.method_string());
            r.head = head_;
            r.path = std::move(path_);
            for (const auto& f : req) r.headers.emplace(std::string(f.name_string()), std::string(f.value()));
            // A GET's or a HEAD's body means nothing (it is read only to keep the framing).
            if (req.method() == bhttp::verb::post) r.body = std::move(req.body());
            const auto type = req.find(bhttp::field::content_type);
            if (type != req.end() &&
                type->value().find("application/x-www-form-urlencoded") != std::string_view::npos)
                r.form = parseForm(r.body);
        }
        parser_.reset();
        const bool tell = (server_.limits.record || unrouted) && server_.note(*made, unrouted);
        if (!route) {
            if (tell) table.unrouted(*made);
            return reply(HttpServer::Reply{404, ""});
        }
        if (canned) return answered((*route)->canned.value());
        // A handler that does not block answers here: handing it to the pool and the reply back would
        // cost two threads woken, which is most of a light request's time.
        if ((*route)->light && (*route)->light(*made)) {
            const HttpServer::Reply answer = ServerCore::run(**route, *made);
            return answered(answer);
        }
        const bool brief = (*route)->brief && (*route)->brief(*made);
        asio::post(brief ? *server_.briefHandlers : *server_.handlers,
                   [self = self(), r = std::move(*made), route = *route] {
                       HttpServer::Reply reply = ServerCore::run(*route, r);
                       asio::post(self->stream_.get_executor(), [self, reply = std::move(reply)]() mutable {
                           self->answered(std::move(reply));
                       });
                   });
    }

    // A reply that waits (held, or delayed) is kept until it goes; one that does not goes at once.
    void answered(const HttpServer::Reply& answer) {
        if (!answer.hold && answer.delay.count() <= 0) return reply(answer);
        answered(HttpServer::Reply(answer));
    }
    void answered(HttpServer::Reply&& answer) {
        reply_ = std::move(answer);
        if (reply_.hold) return holdReply();
        delayReply();
    }

    void holdReply() {
        {
            std::lock_guard lock(server_.mutex);
            if (!server_.released && server_.releases == heldAt_ && !server_.stopping)
                server_.held[id_] = weak_from_this();
            else
                return delayReply();
        }
        timer_.expires_after(server_.limits.holdLimit);
        timer_.async_wait([self = self()](const error_code&) {
            {
                std::lock_guard lock(self->server_.mutex);
                self->server_.held.erase(self->id_);
            }
            self->delayReply();
        });
    }

    void delayReply() {
        if (reply_.delay.count() <= 0) return replyKept();
        timer_.expires_after(reply_.delay);
        timer_.async_wait([self = self()](const error_code&) { self->replyKept(); });
    }

    void replyKept() {
        reply(reply_);
        reply_ = HttpServer::Reply{};
    }

    // The head and the body go in one write (one TLS record for a small reply), from the connection's
    // own buffer, kept for the next reply.
    void reply(const HttpServer::Reply& answer) {
        ++served_;
        const int perConnection = server_.limits.keepAliveRequests;
        const bool keep = keepAlive_ && (perConnection <= 0 || served_ < perConnection);
        // A status the wire cannot carry is the handler's fault.
        const bool valid = answer.status >= 100 && answer.status <= 999;
        const int status = valid ? answer.status : 500;
        // These statuses carry no body: a handler's is not sent.
        const bool bodiless = status < 200 || status == 204 || status == 304;
        const std::size_t bodyBytes = bodiless ? 0 : answer.body.size();
        out_.clear();
        writeHead(out_, status, answer, bodyBytes, keep, version_ == 10);
        // A HEAD is answered with the head of its GET's reply, its Content-Length included, and no body.
        if (!head_ && bodyBytes > 0) out_.append(answer.body);
        expiresAfter(kWriteTime);
        asio::async_write(stream_, asio::buffer(out_),
                          [self = self(), keep](const error_code& ec, std::size_t) {
                              if (self->out_.capacity() > kKeptReplyBytes) std::string().swap(self->out_);
                              if (ec) return self->closeNow();
                              if (!keep) return self->closeGracefully();
                              self->noteProgress(false);
                              self->awaitRequest(false);
                          });
    }

    // A message that cannot be framed or served: the status, then the close.
    void refuse(int status, const char* why) {
        keepAlive_ = false;
        head_ = parser_ && parser_->is_header_done() && parser_->get().method() == bhttp::verb::head;
        version_ = 11;
        noteProgress(true);
        reply(HttpServer::Reply{status, std::string(why) + "\n"});
    }

    void closeGracefully() {
        if constexpr (kTls) {
            expiresAfter(kLingerTime);
            stream_.async_shutdown([self = self()](const error_code&) { self->linger(); });
        } else {
            linger();
        }
    }

    // Our side is done: what the client still sends is dropped until it closes or the time is up.
    void linger() {
        error_code ignored;
        socket().shutdown(tcp::socket::shutdown_send, ignored);
        expiresAfter(kLingerTime);
        drain();
    }

    void drain() {
        socket().async_read_some(asio::buffer(scratch_), [self = self()](const error_code& ec, std::size_t) {
            if (ec) return self->closeNow();
            self->drain();
        });
    }

    void closeNow() {
        expiresNever();
        watch_.cancel();
        timer_.cancel();
        error_code ignored;
        socket().close(ignored);
    }

    ServerCore& server_;
    Loop& loop_;
    const std::uint64_t id_;
    const bool foreign_;
    Stream stream_;
    Timer timer_;
    Timer watch_;
    Clock::time_point deadline_ = kNever;
    Clock::time_point watchAt_ = kNever;
    beast::flat_buffer buffer_;
    // A request's head takes its fields from here, given back whole before the next (a head longer than
    // the room takes heap blocks for the rest, up to kHeaderBytes): a kept connection's request costs
    // no heap block.
    alignas(std::max_align_t) std::byte fieldsRoom_[1024];
    std::pmr::monotonic_buffer_resource fields_{fieldsRoom_, sizeof fieldsRoom_};
    std::optional<Parser> parser_;
    std::string path_;
    HttpServer::Reply reply_;
    std::string out_;
    std::uint64_t heldAt_ = 0;
    int served_ = 0;
    unsigned version_ = 11;
    bool keepAlive_ = false;
    bool head_ = false;
    char scratch_[4096];
};

void ServerCore::accept() {
    Loop& loop = *loops[nextLoop++ % loops.size()];
    acceptor->async_accept(loop.io, [this, &loop](const error_code& ec, Socket socket) {
        if (ec == asio::error::operation_aborted) return;
        if (ec) {
            // Out of descriptors, most likely: try again shortly rather than spin.
            acceptRetry->expires_after(std::chrono::milliseconds(50));
            acceptRetry->async_wait([this](const error_code& e) {
                if (!e) accept();
            });
            return;
        }
        error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        const auto peer = socket.remote_endpoint(ignored);
        const std::string address = peer.address().to_string();
        // Bound to loopback, so only this machine can connect; a peer address outside it is refused
        // all the same (a forwarded or proxied connection).
        const bool foreign = !net::ReachPolicy::isLoopbackName(address);
        std::uint64_t id = 0;
        {
            std::lock_guard lock(connectionsMutex);
            id = nextId++;
        }
        // Its steps run on its own loop's thread from the first.
        if (tls) {
            auto c = std::make_shared<HttpConnection<TlsStream>>(*this, loop, id, foreign, std::move(socket),
                                                                 *tls);
            if (admit(id, c, address)) c->begin();
        } else {
            auto c = std::make_shared<HttpConnection<Socket>>(*this, loop, id, foreign, std::move(socket));
            if (admit(id, c, address)) c->begin();
        }
        accept();
    });
}

void ServerCore::shutdown() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    stopRequested.notify_all();
    keepRunning.clear();
    for (auto& loop : loops) loop->io.stop();
    handlers->stop();
    briefHandlers->stop();
    for (auto& t : threads)
        if (t.joinable()) t.join();
    threads.clear();
    handlers->join();
    briefHandlers->join();
    // Every connection goes with its pending steps.
    acceptRetry.reset();
    acceptor.reset();
    // The handlers' queue holds connections, whose sockets are on the loops: it goes first.
    handlers.reset();
    briefHandlers.reset();
    loops.clear();
}

}  // namespace

struct HttpServer::Impl : ServerCore {};

HttpServer::HttpServer() : HttpServer(Limits{}) {}

HttpServer::HttpServer(Limits limits) : impl_(std::make_unique<Impl>()) {
    impl_->limits = limits;
    start();
}

HttpServer::HttpServer(Limits limits, const ServerCert& cert) : impl_(std::make_unique<Impl>()), tls_(true) {
    impl_->limits = limits;
    // The context takes the certificate, the key and the protocol floor from the shared maker.
    impl_->tls = std::make_unique<asio::ssl::context>(makeServerContext(cert, "HttpServer").release());
    start();
}

void HttpServer::start() {
    Impl& s = *impl_;
    unsigned threads = s.limits.threads;
    if (threads == 0) {
        // The cores this process may run on, not the machine's: more loops than cores only take turns.
        cpu_set_t usable;
        CPU_ZERO(&usable);
        const int cores = ::sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 0;
        threads = std::clamp(cores > 0 ? static_cast<unsigned>(cores) : std::thread::hardware_concurrency(),
                             2u, 16u);
    }
    for (unsigned i = 0; i < threads; ++i) {
        s.loops.push_back(std::make_unique<Loop>());
        s.keepRunning.push_back(asio::make_work_guard(s.loops.back()->io));
    }
    // Handlers wait on the store as often as they work (a write waits for the one before it): with
    // twice as many of them as serving threads, a light call does not queue behind the slow ones.
    s.handlers = std::make_unique<asio::thread_pool>(2 * threads);
    // A brief handler waits on the store for a moment only: one thread a serving thread serves them.
    s.briefHandlers = std::make_unique<asio::thread_pool>(threads);
    s.acceptor = std::make_unique<tcp::acceptor>(s.loops.front()->io);
    s.acceptRetry = std::make_unique<asio::steady_timer>(s.loops.front()->io);
    const std::uint16_t wanted = s.limits.port;
    error_code ec;
    const tcp::endpoint at(asio::ip::address_v4::loopback(), wanted);
    s.acceptor->open(at.protocol(), ec);
    if (!ec) s.acceptor->set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) s.acceptor->bind(at, ec);
    if (!ec) s.acceptor->listen(asio::socket_base::max_listen_connections, ec);
    if (ec)
        throw std::runtime_error(wanted != 0
                                     ? "HttpServer: port " + std::to_string(wanted) + " of 127.0.0.1 is taken"
                                     : std::string("HttpServer: could not bind a loopback port"));
    port_ = s.acceptor->local_endpoint().port();
    s.accept();
    for (const auto& loop : s.loops)
        s.threads.emplace_back([&io = loop->io] {
            for (;;) {
                try {
                    io.run();
                    return;
                } catch (const std::exception& e) {
                    // One connection's fault (its step threw); the others are served on.
                    std::fprintf(stderr, "HttpServer: a connection failed: %s\n", e.what());
                }
            }
        });
    s.watchdog = std::thread([&s] {
        {
            std::unique_lock lock(s.mutex);
            if (s.limits.lifetime.count() > 0)
                s.stopRequested.wait_for(lock, s.limits.lifetime, [&s] { return s.stopping; });
            else
                s.stopRequested.wait(lock, [&s] { return s.stopping; });
        }
        s.shutdown();
    });
}

HttpServer::~HttpServer() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->stopRequested.notify_all();
    if (impl_->watchdog.joinable()) impl_->watchdog.join();
}

std::string HttpServer::url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::route(const std::string& path, Reply reply) {
    auto route =
        std::make_shared<const ServerCore::Route>(ServerCore::Route{nullptr, std::move(reply), {}, {}});
    impl_->changeRoutes([&](RouteTable& t) { t.routes[path] = std::move(route); });
}

void HttpServer::route(const std::string& path, Handler handler) {
    route(path, std::move(handler), nullptr);
}

void HttpServer::route(const std::string& path, Handler handler, Light light, Light brief) {
    auto route = std::make_shared<const ServerCore::Route>(
        ServerCore::Route{std::move(handler), {}, std::move(light), std::move(brief)});
    impl_->changeRoutes([&](RouteTable& t) { t.routes[path] = std::move(route); });
}

void HttpServer::routePrefix(const std::string& prefix, Handler handler) {
    auto route = std::make_shared<const ServerCore::Route>(ServerCore::Route{std::move(handler), {}, {}, {}});
    impl_->changeRoutes([&](RouteTable& t) { t.prefixes[prefix] = std::move(route); });
}

void HttpServer::onUnrouted(std::function<void(const Request&)> handler) {
    impl_->changeRoutes([&](RouteTable& t) { t.unrouted = std::move(handler); });
}

std::vector<HttpServer::Request> HttpServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->recorded;
}

std::size_t HttpServer::requestCount(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    std::size_t n = 0;
    for (const auto& r : impl_->recorded) n += r.path == path ? 1 : 0;
    return n;
}

bool HttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds wait) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, wait, [&] { return impl_->recorded.size() >= count; });
}

void HttpServer::release() {
    std::map<std::uint64_t, std::weak_ptr<Session>> held;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->released = true;
        ++impl_->releases;
        held.swap(impl_->held);
    }
    impl_->changed.notify_all();
    for (auto& [_, weak] : held)
        if (auto s = weak.lock()) s->wake();
}

void HttpServer::rearm() {
    std::lock_guard lock(impl_->mutex);
    impl_->released = false;
}

}  // namespace services
