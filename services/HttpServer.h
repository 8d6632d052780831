#pragma once
// An HTTP/1.1 server on 127.0.0.1, plain or TLS, serving on its own threads from construction to
// destruction: the web API and content server of the local services, and the tests' loopback stand-in.
// Path routes (exact, or a prefix) answer canned or computed replies; a path nobody routes answers 404.
// Every request may be recorded (method, path, headers, form fields in wire order, body). Faults on
// demand: a status, a garbage body, a delay, or silence (held until release() or the server stops).
//
// Connections are served asynchronously (Boost.Beast over Boost.Asio) by a few threads, each with its
// own event loop that its connections (dealt out in turn) keep for life; a canned reply is answered
// there, and so is a request its route calls light (its handler neither blocks nor takes long for it:
// no hand-off, no thread woken); a handler its route calls brief (one short call of the store) runs on
// a pool of its own, as many threads as serving ones, so it never queues behind the slow ones; any other
// handler runs on a pool of twice as many threads beside them, so a slow handler holds no other
// connection up. A connection costs no thread while it waits, so a slow or idle
// client holds nobody up. The framing is strict: a message whose length cannot be told for sure
// (Content-Length beside Transfer-Encoding, a bad or conflicting length, a bad chunk), a missing or doubled
// Host, or a head that does not parse is answered 400 and the connection closed; requests may be pipelined
// and are answered in order; a GET's or a HEAD's body is read and dropped; a HEAD is answered as its GET
// without the body; Range is not served (the whole reply, 200); every reply carries a Date; an HTTP/1.0
// connection closes after its reply unless it asked to be kept. A reply's framing is the server's own: a
// handler's Content-Length, Transfer-Encoding or Connection field is not sent, nor one whose name or value
// would break the head, and a 1xx, 204 or 304 reply carries no body.
//
// Bounded: a peer that is not on this machine is refused (403), a request body over maxBodyBytes is
// refused (413) before it is read (no 100 Continue), the recorded requests stop at maxRequests (503
// after), a held reply is let go after holdLimit, and with a lifetime the server stops by itself, so a
// broken test cannot hang the run. A TLS handshake and a request's head have their deadlines, a kept
// connection with no request for a while is closed (Limits), and an address at its connection limit
// makes room for a newcomer by closing its idle connection (no whole request yet, or none for 10 s)
// that made no progress for the longest, and refuses the newcomer when every one of them is being
// answered or talks. Handlers run on the server's pool, several at once.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace services {

struct ServerCert;

class HttpServer {
  public:
    struct Request {
        // "GET" for a HEAD too (head is then set): a HEAD is answered exactly as its GET, but for the body.
        std::string method;
        bool head = false;
        // The target's path (the origin or the absolute form), without its query, escapes decoded.
        std::string path;
        std::multimap<std::string, std::string> headers;
        // Decoded form fields of an application/x-www-form-urlencoded body, in wire order.
        std::vector<std::pair<std::string, std::string>> form;
        std::string body;
        // The value of the first form field with the name, or "" (missing fields compare as empty).
        std::string field(const std::string& name) const;
        bool has(const std::string& name) const;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        // Wait this long before answering.
        std::chrono::milliseconds delay{0};
        // Answer nothing until release() (or holdLimit); the client sees silence.
        bool hold = false;
        // Fields of the reply's head; one replaces the server's field of the same name (Content-Type,
        // Date), but for the framing fields, which are the server's.
        std::vector<std::pair<std::string, std::string>> headers = {};
    };
    using Handler = std::function<Reply(const Request&)>;
    // Whether the handler answers the request without blocking (no store, file or wait) and at once, so
    // that it may run on the thread that read it. Called on that thread; must not throw.
    using Light = std::function<bool(const Request&)>;

    struct Limits {
        // 0: as many as come, none recorded beyond what `record` keeps.
        std::size_t maxRequests = 500;
        bool record = true;
        std::chrono::milliseconds holdLimit{20000};
        // 0: until destroyed.
        std::chrono::milliseconds lifetime{120000};
        std::size_t maxBodyBytes = 1u << 20;
        // Requests one connection may carry (1: each answer closes it; 0: as many as come).
        int keepAliveRequests = 1;
        // Connections open at once from one address; at the limit a newcomer takes the place of the idle
        // one that made no progress for the longest, and is refused when none is idle.
        std::size_t connectionsPerAddress = 1024;
        // A TLS handshake, and a request's head from the connection's start or its first byte, must be
        // done within these; a kept connection with no new request for idleTime is closed (the game's
        // client reuses none that stood idle 4 s).
        std::chrono::milliseconds handshakeTime{10000};
        std::chrono::milliseconds headerTime{10000};
        std::chrono::milliseconds idleTime{5000};
        // Threads serving the connections (0: one per core this process may run on, 2 to 16), twice as
        // many running handlers and as many running brief ones.
        unsigned threads = 4;
        // 0: a port the system picks.
        std::uint16_t port = 0;
    };

    HttpServer();
    explicit HttpServer(Limits limits);
    // TLS with the certificate (the chain up to the local authority) and its key.
    HttpServer(Limits limits, const ServerCert& cert);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const { return port_; }
    bool tls() const { return tls_; }
    // "http://127.0.0.1:<port>" (https with TLS) followed by the path.
    std::string url(const std::string& path = "") const;

    // A later route for the same path replaces the earlier one.
    void route(const std::string& path, Reply reply);
    void route(const std::string& path, Handler handler);
    // A handler run on the serving thread for the requests that light() calls light, on the brief
    // handlers' pool for those brief() calls brief (the handler makes one short call of the store and
    // waits for nothing else), on the pool for the others.
    void route(const std::string& path, Handler handler, Light light, Light brief = nullptr);
    // Every path that starts with the prefix and has no route of its own; the longest prefix wins.
    void routePrefix(const std::string& prefix, Handler handler);
    // Called once for each path that no route answers (before its 404).
    void onUnrouted(std::function<void(const Request&)> handler);

    std::vector<Request> requests() const;
    std::size_t requestCount(const std::string& path) const;
    // Blocks until count requests have arrived or the wait ends (real time); answers whether they did.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds wait = std::chrono::seconds(10)) const;
    // Lets every held reply go, now and from now on.
    void release();
    // Replies that arrive from now on are held again until the next release(); those held before the
    // last release() still go.
    void rearm();

  private:
    struct Impl;
    void start();
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    bool tls_ = false;
};

// Decodes one application/x-www-form-urlencoded body, keeping order and duplicates.
std::vector<std::pair<std::string, std::string>> parseForm(const std::string& body);

}  // namespace services
