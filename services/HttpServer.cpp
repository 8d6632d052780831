#include "services/HttpServer.h"

#include <httplib.h>

#include <set>
#include <stdexcept>

#include "engine/net/Reach.h"
#include "services/LocalCa.h"

namespace services {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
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

// Paths named once in the log: a client spraying paths cannot grow it past this.
constexpr std::size_t kUnroutedKept = 1024;
// Connections served at once; more wait for a free thread.
constexpr std::size_t kThreads = 64;
}  // namespace

std::vector<std::pair<std::string, std::string>> parseForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string part = body.substr(start, end - start);
        if (!part.empty()) {
            size_t eq = part.find('=');
            if (eq == std::string::npos)
                out.emplace_back(decode(part), "");
            else
                out.emplace_back(decode(part.substr(0, eq)), decode(part.substr(eq + 1)));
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

struct HttpServer::Impl {
    Limits limits;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::thread watchdog;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, Handler> routes;
    std::map<std::string, Handler> prefixes;
    std::function<void(const Request&)> unrouted;
    std::set<std::string> unroutedSeen;
    std::vector<Request> recorded;
    std::size_t served = 0;
    bool released = false;
    // Counts the releases, so a reply held before a release goes even when a rearm follows at once.
    std::uint64_t releases = 0;
    bool stopping = false;

    Handler find(const std::string& path) const {
        if (auto it = routes.find(path); it != routes.end()) return it->second;
        const Handler* best = nullptr;
        std::size_t bestLength = 0;
        for (const auto& [prefix, handler] : prefixes)
            if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() >= bestLength) {
                best = &handler;
                bestLength = prefix.size();
            }
        return best ? *best : Handler();
    }

    void handle(const httplib::Request& req, httplib::Response& res, const std::string& body) {
        Request r;
        r.method = req.method;
        r.path = req.path;
        r.headers.insert(req.headers.begin(), req.headers.end());
        r.body = body;
        if (req.get_header_value("Content-Type").find("application/x-www-form-urlencoded") !=
            std::string::npos)
            r.form = parseForm(body);
        Handler handler;
        std::function<void(const Request&)> tellUnrouted;
        // A test sees the request recorded, then releases: the release counts from the arrival.
        std::uint64_t heldAt = 0;
        {
            std::lock_guard lock(mutex);
            heldAt = releases;
            if (limits.maxRequests != 0 && served >= limits.maxRequests) {
                res.status = 503;
                return;
            }
            ++served;
            if (limits.record) recorded.push_back(r);
            handler = find(r.path);
            if (!handler && unrouted && unroutedSeen.size() < kUnroutedKept &&
                unroutedSeen.insert(r.path).second)
                tellUnrouted = unrouted;
        }
        changed.notify_all();
        if (!handler) {
            if (tellUnrouted) tellUnrouted(r);
            res.status = 404;
            return;
        }
        Reply reply;
        try {
            reply = handler(r);
        } catch (const std::exception& e) {
            // A handler's fault answers this request only; the server goes on.
            reply = Reply{500, std::string("server error: ") + e.what()};
        }
        if (reply.hold) {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, limits.holdLimit,
                             [&] { return released || releases != heldAt || stopping; });
        }
        if (reply.delay.count() > 0) {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, reply.delay, [&] { return stopping; });
        }
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers) res.set_header(name, value);
        res.set_content(reply.body, reply.contentType.c_str());
    }
};

HttpServer::HttpServer() : HttpServer(Limits{}) {}

HttpServer::HttpServer(Limits limits) : impl_(std::make_unique<Impl>()) {
    impl_->limits = limits;
    impl_->server = std::make_unique<httplib::Server>();
    start();
}

HttpServer::HttpServer(Limits limits, const ServerCert& cert) : impl_(std::make_unique<Impl>()), tls_(true) {
    impl_->limits = limits;
    const ParsedCert parsed = parseServerCert(cert, "HttpServer");
    // The server context takes its own references.
    impl_->server = std::make_unique<httplib::SSLServer>(parsed.cert.get(), parsed.key.get());
    if (!static_cast<httplib::SSLServer&>(*impl_->server).is_valid())
        throw std::runtime_error("HttpServer: the TLS context could not be made");
    start();
}

void HttpServer::start() {
    httplib::Server& server = *impl_->server;
    server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        impl_->handle(req, res, req.body);
    });
    // Posts read their body here rather than in the library, whose own form reading refuses bodies
    // above 8 KiB (a whole profile's backup is larger); the size limit is the server's own.
    server.Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader& reader) {
        std::string body;
        const std::size_t limit = impl_->limits.maxBodyBytes;
        const bool whole = reader([&](const char* data, std::size_t size) {
            if (limit != 0 && body.size() + size > limit) return false;
            body.append(data, size);
            return true;
        });
        if (!whole) {
            res.status = 413;
            return;
        }
        impl_->handle(req, res, body);
    });
    // Bound to loopback, so only this machine can connect; a peer address outside it is refused all
    // the same (a forwarded or proxied connection).
    server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (net::ReachPolicy::isLoopbackName(req.remote_addr))
            return httplib::Server::HandlerResponse::Unhandled;
        res.status = 403;
        return httplib::Server::HandlerResponse::Handled;
    });
    // One thread per open connection: enough for every kept connection of several games' clients, so a
    // new connection never waits for a kept one's idle time-out.
    // (httplib takes the queue over and deletes it.)
    server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // httplib writes a reply's head and its body apart (two TLS records): with Nagle's algorithm on, the
    // body waits for the peer's acknowledgement of the head, which a client delays up to 40 ms, so
    // every answer on a kept connection took that long.
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, impl_->limits.keepAliveRequests)));
    server.set_keep_alive_timeout(5);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    server.set_payload_max_length(impl_->limits.maxBodyBytes);
    if (impl_->limits.port != 0) {
        port_ = server.bind_to_port("127.0.0.1", impl_->limits.port) ? impl_->limits.port : -1;
    } else {
        port_ = server.bind_to_any_port("127.0.0.1");
    }
    if (port_ <= 0)
        throw std::runtime_error(impl_->limits.port != 0
                                     ? "HttpServer: port " + std::to_string(impl_->limits.port) +
                                           " of 127.0.0.1 is taken"
                                     : std::string("HttpServer: could not bind a loopback port"));
    impl_->thread = std::thread([this] { impl_->server->listen_after_bind(); });
    impl_->watchdog = std::thread([this] {
        std::unique_lock lock(impl_->mutex);
        if (impl_->limits.lifetime.count() > 0)
            impl_->changed.wait_for(lock, impl_->limits.lifetime, [this] { return impl_->stopping; });
        else
            impl_->changed.wait(lock, [this] { return impl_->stopping; });
        impl_->stopping = true;
        lock.unlock();
        impl_->changed.notify_all();
        impl_->server->stop();
    });
    while (!impl_->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpServer::~HttpServer() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->server->stop();
    if (impl_->watchdog.joinable()) impl_->watchdog.join();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string HttpServer::url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::route(const std::string& path, Reply reply) {
    route(path, [reply](const Request&) { return reply; });
}

void HttpServer::route(const std::string& path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = std::move(handler);
}

void HttpServer::routePrefix(const std::string& prefix, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->prefixes[prefix] = std::move(handler);
}

void HttpServer::onUnrouted(std::function<void(const Request&)> handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->unrouted = std::move(handler);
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
    {
        std::lock_guard lock(impl_->mutex);
        impl_->released = true;
        ++impl_->releases;
    }
    impl_->changed.notify_all();
}

void HttpServer::rearm() {
    std::lock_guard lock(impl_->mutex);
    impl_->released = false;
}

}  // namespace services
