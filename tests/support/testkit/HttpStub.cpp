/*
 * Answers GET and POST requests on a loopback port with replies chosen by exact path, and keeps a
 * copy of the requests it accepts. A request goes through Impl::handle, which records it, wakes
 * waiters, runs the route's handler and then applies hold and delay. One mutex guards the routes,
 * the record and the two flags, and one condition variable serves both tests waiting for requests
 * and replies waiting for release or shutdown. A listener thread runs the server while a watchdog
 * thread ends it once the configured lifetime is over.
 */
#include "testkit/HttpStub.h"

#include <httplib.h>

#include <stdexcept>

namespace testkit {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '%' without two hex digits after it stays as written: "%41+b%4" becomes "A b%4".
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
}  // namespace

// Splits before decoding, so an escaped '&' or '=' stays inside its name or value. "a=1&&b" gives
// ("a", "1") and ("b", ""): empty parts are dropped and a name without '=' gets an empty value.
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

// The first of several equal names wins; a missing field and an empty one both read as "".
std::string HttpStub::Request::field(const std::string& name) const {
    for (const auto& [k, v] : form)
        if (k == name) return v;
    return {};
}

struct HttpStub::Impl {
    Limits limits;
    httplib::Server server;
    std::thread thread;
    std::thread watchdog;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, Handler> routes;
    std::vector<Request> recorded;
    bool released = false;
    bool stopping = false;

    void handle(const httplib::Request& req, httplib::Response& res) {
        Request r;
        r.method = req.method;
        r.path = req.path;
        r.headers.insert(req.headers.begin(), req.headers.end());
        r.body = req.body;
        if (req.get_header_value("Content-Type").find("application/x-www-form-urlencoded") !=
            std::string::npos)
            r.form = parseForm(req.body);
        Handler handler;
        {
            std::lock_guard lock(mutex);
            // A request over the limit gets 503 and is not recorded, so requestCount() and
            // waitForRequests() do not see it.
            if (recorded.size() >= limits.maxRequests) {
                res.status = 503;
                return;
            }
            recorded.push_back(r);
            auto it = routes.find(r.path);
            if (it != routes.end()) handler = it->second;
        }
        changed.notify_all();
        if (!handler) {
            res.status = 404;
            return;
        }
        // Runs on a copy of the handler with the mutex free, so a handler may call the stub's own
        // locking methods and a slow one does not block other requests.
        Reply reply = handler(r);
        if (reply.hold) {
            std::unique_lock lock(mutex);
            // After holdLimit the reply goes out even without release(). The released flag stays
            // set until rearm(), so later held replies pass straight through.
            changed.wait_for(lock, limits.holdLimit, [&] { return released || stopping; });
        }
        if (reply.delay.count() > 0) {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, reply.delay, [&] { return stopping; });
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    }
};

HttpStub::HttpStub() : HttpStub(Limits{}) {}

HttpStub::HttpStub(Limits limits) : impl_(std::make_unique<Impl>()) {
    impl_->limits = limits;
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { impl_->handle(req, res); };
    impl_->server.Get(".*", handler);
    impl_->server.Post(".*", handler);
    impl_->server.set_keep_alive_max_count(1);
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("HttpStub: could not bind a loopback port");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    impl_->watchdog = std::thread([this] {
        std::unique_lock lock(impl_->mutex);
        impl_->changed.wait_for(lock, impl_->limits.lifetime, [this] { return impl_->stopping; });
        // Setting the flag here ends held and delayed replies too. The lock is dropped before
        // stop() because those replies need the mutex to finish.
        impl_->stopping = true;
        lock.unlock();
        impl_->changed.notify_all();
        impl_->server.stop();
    });
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpStub::~HttpStub() {
    {
        // Changing the flag under the mutex keeps a waiter from testing it, missing the notify and
        // then sleeping out its full time.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->server.stop();
    if (impl_->watchdog.joinable()) impl_->watchdog.join();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string HttpStub::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpStub::route(const std::string& path, Reply reply) {
    route(path, [reply](const Request&) { return reply; });
}

void HttpStub::route(const std::string& path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = std::move(handler);
}

std::vector<HttpStub::Request> HttpStub::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->recorded;
}

std::size_t HttpStub::requestCount(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    std::size_t n = 0;
    for (const auto& r : impl_->recorded) n += r.path == path ? 1 : 0;
    return n;
}

bool HttpStub::waitForRequests(std::size_t count, std::chrono::milliseconds wait) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, wait, [&] { return impl_->recorded.size() >= count; });
}

void HttpStub::release() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->released = true;
    }
    impl_->changed.notify_all();
}

void HttpStub::rearm() {
    std::lock_guard lock(impl_->mutex);
    impl_->released = false;
}

}  // namespace testkit
