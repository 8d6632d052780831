// The services' HTTP server as a hostile client sees it, over raw loopback sockets (plain and TLS):
// strict message framing, TLS settings, and connections that a slow or idle client cannot starve.
#include "services/HttpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "services/LocalCa.h"
#include "services/TlsRelay.h"

namespace {

using services::HttpServer;
using Clock = std::chrono::steady_clock;

struct SslFree {
    void operator()(SSL* s) const { SSL_free(s); }
    void operator()(SSL_CTX* c) const { SSL_CTX_free(c); }
};

// One client connection, plain or TLS (any certificate accepted: what is tested is the server's side).
class Raw {
  public:
    struct Tls {
        int maxVersion = 0;  // 0: the library's newest
        const char* ciphers = nullptr;
    };

    Raw(std::uint16_t port, bool tls) : Raw(port, tls, Tls{}) {}
    Raw(std::uint16_t port, bool tls, Tls settings) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(port);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return;
        timeval tv{3, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        if (!tls) {
            ok_ = true;
            return;
        }
        ctx_.reset(SSL_CTX_new(TLS_client_method()));
        SSL_CTX_set_verify(ctx_.get(), SSL_VERIFY_NONE, nullptr);
        if (settings.maxVersion != 0) {
            // Whatever the library would offer, old versions included.
            SSL_CTX_set_security_level(ctx_.get(), 0);
            SSL_CTX_set_min_proto_version(ctx_.get(), TLS1_VERSION);
            SSL_CTX_set_max_proto_version(ctx_.get(), settings.maxVersion);
        }
        if (settings.ciphers) SSL_CTX_set_cipher_list(ctx_.get(), settings.ciphers);
        ssl_.reset(SSL_new(ctx_.get()));
        SSL_set_fd(ssl_.get(), fd_);
        ok_ = SSL_connect(ssl_.get()) == 1;
    }
    ~Raw() {
        if (ssl_ && ok_) SSL_shutdown(ssl_.get());
        ssl_.reset();
        if (fd_ >= 0) ::close(fd_);
    }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    bool ok() const { return ok_; }
    bool send(const std::string& bytes) {
        if (ssl_)
            return SSL_write(ssl_.get(), bytes.data(), static_cast<int>(bytes.size())) ==
                   static_cast<int>(bytes.size());
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // What arrives until the server closes (closed() then says so) or nothing comes for 3 s.
    std::string readToEnd() {
        std::string out;
        char buf[4096];
        for (;;) {
            const int n = ssl_ ? SSL_read(ssl_.get(), buf, sizeof buf)
                               : static_cast<int>(::recv(fd_, buf, sizeof buf, 0));
            if (n > 0) {
                out.append(buf, static_cast<std::size_t>(n));
                continue;
            }
            closed_ = n == 0 || (ssl_ && SSL_get_error(ssl_.get(), n) == SSL_ERROR_ZERO_RETURN);
            return out;
        }
    }
    bool closed() const { return closed_; }
    // What one read brings (a small reply comes whole: the server writes head and body at once), or ""
    // when the server closed or nothing came for 3 s.
    std::string readOnce() {
        char buf[4096];
        const int n =
            ssl_ ? SSL_read(ssl_.get(), buf, sizeof buf) : static_cast<int>(::recv(fd_, buf, sizeof buf, 0));
        return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
    }
    // How long until the server closes the connection, the client calling `each` every 100 ms meanwhile
    // (what the server sends is dropped); nothing when it is still open after `limit`.
    std::optional<Clock::duration> timeToClose(std::chrono::milliseconds limit,
                                               const std::function<void()>& each) {
        timeval tv{0, 100 * 1000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        const auto t0 = Clock::now();
        char buf[4096];
        while (Clock::now() - t0 < limit) {
            each();
            errno = 0;
            const int n = ssl_ ? SSL_read(ssl_.get(), buf, sizeof buf)
                               : static_cast<int>(::recv(fd_, buf, sizeof buf, 0));
            if (n > 0) continue;
            const bool waiting = ssl_ ? SSL_get_error(ssl_.get(), n) == SSL_ERROR_WANT_READ ||
                                            (errno == EAGAIN || errno == EWOULDBLOCK)
                                      : n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            if (!waiting) return Clock::now() - t0;
        }
        return std::nullopt;
    }

  private:
    int fd_ = -1;
    bool ok_ = false;
    bool closed_ = false;
    std::unique_ptr<SSL_CTX, SslFree> ctx_;
    std::unique_ptr<SSL, SslFree> ssl_;
};

struct Answer {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

// The replies in the bytes, in order; those at the positions in heads (counting final replies only) are
// answers to a HEAD and have no body.
std::vector<Answer> parseAnswers(const std::string& bytes, const std::set<std::size_t>& heads = {}) {
    std::vector<Answer> out;
    std::size_t at = 0, finals = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n\r\n", at);
        if (end == std::string::npos || bytes.compare(at, 5, "HTTP/") != 0) {
            out.push_back(Answer{-1, {}, bytes.substr(at)});  // not a reply: shows in the comparison
            break;
        }
        Answer a;
        a.status = std::stoi(bytes.substr(bytes.find(' ', at) + 1, 3));
        std::size_t line = bytes.find("\r\n", at) + 2;
        while (line < end) {
            const std::size_t next = bytes.find("\r\n", line);
            const std::size_t colon = bytes.find(':', line);
            std::string name = bytes.substr(line, colon - line);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            a.headers[name] = bytes.substr(colon + 2, next - colon - 2);
            line = next + 2;
        }
        at = end + 4;
        if (a.status >= 200) {
            if (!heads.count(finals) && a.headers.count("content-length")) {
                const std::size_t length = std::stoul(a.headers["content-length"]);
                a.body = bytes.substr(at, length);
                at += length;
            }
            ++finals;
        }
        out.push_back(std::move(a));
    }
    return out;
}

// A reply as the table states it: the status, and the body of a 200.
std::vector<std::string> summary(const std::vector<Answer>& answers) {
    std::vector<std::string> out;
    for (const auto& a : answers)
        out.push_back(std::to_string(a.status) + (a.status == 200 ? " " + a.body : std::string()));
    return out;
}

HttpServer::Limits framingLimits() {
    HttpServer::Limits l;
    l.keepAliveRequests = 0;
    l.maxBodyBytes = 1024;
    l.lifetime = std::chrono::seconds(60);
    return l;
}

// Every path echoes its method, path and body; bundles answer a GET only (as the content routes do);
// "/json" is the API's kind of reply.
void routeFramingServer(HttpServer& server) {
    server.routePrefix("/", [](const HttpServer::Request& r) {
        return HttpServer::Reply{200, r.method + " " + r.path + (r.body.empty() ? "" : " " + r.body)};
    });
    server.routePrefix("/content/bundles/", [](const HttpServer::Request& r) {
        if (r.method != "GET") return HttpServer::Reply{404, "not found"};
        return HttpServer::Reply{200, "0123456789", "application/octet-stream"};
    });
    server.route("/json", HttpServer::Reply{200, R"({"code":0})", "application/json"});
}

const std::string kLast = "GET /last HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n";

struct FramingCase {
    const char* name;
    std::string request;  // kLast follows it on the same connection
    std::vector<std::string> answers;
    std::set<std::size_t> heads = {};
};

std::vector<FramingCase> framingCases() {
    const std::string inner = "GET /inner HTTP/1.1\r\nHost: a\r\n\r\n";
    const std::string post = "POST /p HTTP/1.1\r\nHost: a\r\n";
    const std::vector<std::string> refused = {"400"};
    return {
        {"a GET's body is read as its body, not as a request",
         "GET /g HTTP/1.1\r\nHost: a\r\nContent-Length: " + std::to_string(inner.size()) + "\r\n\r\n" + inner,
         {"200 GET /g", "200 GET /last"}},
        {"a HEAD's body likewise, and the HEAD has no body",
         "HEAD /h HTTP/1.1\r\nHost: a\r\nContent-Length: " + std::to_string(inner.size()) + "\r\n\r\n" +
             inner,
         {"200 ", "200 GET /last"},
         {0}},
        {"Content-Length beside Transfer-Encoding",
         post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", refused},
        {"Transfer-Encoding beside Content-Length",
         post + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n0\r\n\r\n", refused},
        {"a coding other than chunked", post + "Transfer-Encoding: gzip\r\n\r\n", refused},
        {"chunked not last", post + "Transfer-Encoding: chunked, gzip\r\n\r\n0\r\n\r\n", refused},
        {"conflicting lengths", post + "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", refused},
        {"a conflicting length list", post + "Content-Length: 3, 4\r\n\r\nabcd", refused},
        {"a signed length", post + "Content-Length: +3\r\n\r\nabc", refused},
        {"a negative length", post + "Content-Length: -3\r\n\r\nabc", refused},
        {"a chunk size that is not hex", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n",
         refused},
        {"a negative chunk size", post + "Transfer-Encoding: chunked\r\n\r\n-3\r\nabc\r\n0\r\n\r\n", refused},
        {"a chunk size past 64 bits",
         post + "Transfer-Encoding: chunked\r\n\r\n10000000000000003\r\nabc\r\n0\r\n\r\n", refused},
        {"a good chunked body",
         post + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n",
         {"200 POST /p abcde", "200 GET /last"}},
        {"Range on the API: the whole reply",
         "GET /json HTTP/1.1\r\nHost: a\r\nRange: bytes=0-3\r\n\r\n",
         {R"(200 {"code":0})", "200 GET /last"}},
        {"Range on a bundle: the whole bundle",
         "GET /content/bundles/b HTTP/1.1\r\nHost: a\r\nRange: bytes=2-\r\n\r\n",
         {"200 0123456789", "200 GET /last"}},
        {"HEAD on a bundle answers as its GET, without the body",
         "HEAD /content/bundles/b HTTP/1.1\r\nHost: a\r\n\r\n",
         {"200 ", "200 GET /last"},
         {0}},
        {"no Host", "GET /g HTTP/1.1\r\n\r\n", refused},
        {"two Hosts", "GET /g HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", refused},
        {"a space before the colon", "GET /g HTTP/1.1\r\nHost : a\r\n\r\n", refused},
        {"the absolute form",
         "GET http://127.0.0.1/abs/x?q=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
         {"200 GET /abs/x", "200 GET /last"}},
        {"pipelined requests, answered in order",
         "GET /1 HTTP/1.1\r\nHost: a\r\n\r\n" + post + "Content-Length: 1\r\n\r\nx" +
             "GET /3 HTTP/1.1\r\nHost: a\r\n\r\n",
         {"200 GET /1", "200 POST /p x", "200 GET /3", "200 GET /last"}},
        {"HTTP/1.0 is closed after its reply", "GET /old HTTP/1.0\r\n\r\n", {"200 GET /old"}},
        {"HTTP/1.0 asking to be kept",
         "GET /old HTTP/1.0\r\nConnection: keep-alive\r\n\r\n",
         {"200 GET /old", "200 GET /last"}},
        {"a declared body over the cap: 413, no 100 Continue",
         post + "Content-Length: 2000\r\nExpect: 100-continue\r\n\r\n",
         {"413"}},
        {"a chunked body over the cap",
         post + "Transfer-Encoding: chunked\r\n\r\n800\r\n" + std::string(2048, 'x') + "\r\n0\r\n\r\n",
         {"413"}},
        {"a body under the cap that expects 100 Continue",
         post + "Content-Length: 2\r\nExpect: 100-continue\r\n\r\nok",
         {"100", "200 POST /p ok", "200 GET /last"}},
        {"a method nobody serves", "DELETE /g HTTP/1.1\r\nHost: a\r\n\r\n", {"405"}},
        {"a head that does not parse", "GET /g HTTP/1.1\r\nHost: a\r\nno colon here\r\n\r\n", refused},
    };
}

class HttpFraming : public ::testing::TestWithParam<bool> {};

TEST_P(HttpFraming, EveryMessageIsFramedStrictlyAndABrokenOneIsRefusedAndClosed) {
    const bool tls = GetParam();
    const services::LocalCa ca("framing test");
    std::unique_ptr<HttpServer> server =
        tls ? std::make_unique<HttpServer>(framingLimits(), ca.issue({"localhost"}, {"127.0.0.1"}))
            : std::make_unique<HttpServer>(framingLimits());
    routeFramingServer(*server);
    for (const FramingCase& c : framingCases()) {
        SCOPED_TRACE(c.name);
        Raw client(static_cast<std::uint16_t>(server->port()), tls);
        ASSERT_TRUE(client.ok());
        ASSERT_TRUE(client.send(c.request + kLast));
        const auto answers = parseAnswers(client.readToEnd(), c.heads);
        EXPECT_EQ(summary(answers), c.answers);
        EXPECT_TRUE(client.closed()) << "closed after the last answer";
        for (const auto& a : answers) {
            if (a.status >= 200) {
                EXPECT_EQ(a.headers.count("date"), 1u) << a.status;
            }
        }
        if (c.answers.size() > 1 && c.answers[0] == "200 GET /old") {
            const auto said = answers[0].headers.find("connection");
            EXPECT_TRUE(said != answers[0].headers.end() && said->second == "keep-alive")
                << "a kept HTTP/1.0 connection says so";
        }
        if (!c.heads.empty() && !answers.empty()) {
            const bool bundle = c.request.find("bundles") != std::string::npos;
            EXPECT_EQ(answers[0].headers.at("content-length"), bundle ? "10" : "6")
                << "a HEAD's length is its GET's";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndTls, HttpFraming, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("Tls") : std::string("Plain");
});

// A GET answered over its own TLS connection within the time, or "" when none came.
std::string getPromptly(std::uint16_t port, const std::string& path) {
    Raw client(port, true);
    if (!client.ok()) return "";
    client.send("GET " + path + " HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    const auto answers = parseAnswers(client.readToEnd());
    return answers.empty() ? "" : summary(answers)[0];
}

TEST(HttpServerConnections, SixtyFourDrippingClientsKeepNoNewcomerWaiting) {
    const services::LocalCa ca("slow clients");
    HttpServer::Limits limits;
    limits.keepAliveRequests = 0;
    limits.record = false;
    HttpServer server(limits, ca.issue({}, {"127.0.0.1"}));
    server.route("/ok", HttpServer::Reply{200, "ok"});
    const auto port = static_cast<std::uint16_t>(server.port());
    // Half never finish their handshake; half drip their request's head a line at a time.
    std::vector<std::unique_ptr<Raw>> stalled, dripping;
    for (int i = 0; i < 32; ++i) stalled.push_back(std::make_unique<Raw>(port, false));
    for (int i = 0; i < 32; ++i) {
        dripping.push_back(std::make_unique<Raw>(port, true));
        ASSERT_TRUE(dripping.back()->ok());
        dripping.back()->send("GET /ok HTTP/1.1\r\n");
    }
    std::atomic<bool> done{false};
    std::thread drip([&] {
        while (!done) {
            for (auto& d : dripping) d->send("X-Drip: 1\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Clock::now();
        EXPECT_EQ(getPromptly(port, "/ok"), "200 ok");
        EXPECT_LT(Clock::now() - t0, std::chrono::seconds(2)) << "answered while the others drip";
    }
    done = true;
    drip.join();
}

TEST(HttpServerConnections, IdleConnectionsOverTheLimitShutNoNewcomerOutAndABusyOrTalkingOneIsKept) {
    const services::LocalCa ca("idle clients");
    HttpServer::Limits limits;
    limits.keepAliveRequests = 0;
    limits.connectionsPerAddress = 8;
    HttpServer server(limits, ca.issue({}, {"127.0.0.1"}));
    server.route("/ok", HttpServer::Reply{200, "ok"});
    HttpServer::Reply held{200, "held"};
    held.hold = true;
    server.route("/held", held);
    const auto port = static_cast<std::uint16_t>(server.port());
    // The first connection's request is being answered (held) while the address fills up with idle ones.
    Raw busy(port, true);
    ASSERT_TRUE(busy.ok());
    busy.send("GET /held HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    ASSERT_TRUE(server.waitForRequests(1));
    std::vector<std::unique_ptr<Raw>> idle;
    for (int i = 0; i < 24; ++i) idle.push_back(std::make_unique<Raw>(port, true));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(getPromptly(port, "/ok"), "200 ok");
    server.release();
    EXPECT_EQ(summary(parseAnswers(busy.readToEnd())), (std::vector<std::string>{"200 held"}))
        << "a connection being answered is never the one closed";
    idle.clear();

    // A client that talks keeps its kept connection while another churns connections past the limit:
    // the newcomers, idle, make room for each other, and every request goes over the one connection.
    // A write to a connection the server closed fails instead of ending the test program.
    std::signal(SIGPIPE, SIG_IGN);
    Raw talking(port, true);
    ASSERT_TRUE(talking.ok());
    auto asks = [&talking] {
        return talking.send("GET /ok HTTP/1.1\r\nHost: a\r\n\r\n") &&
               talking.readOnce().rfind("HTTP/1.1 200", 0) == 0;
    };
    ASSERT_TRUE(asks());
    std::atomic<bool> done{false};
    std::atomic<int> churned{0};
    std::thread churn([&] {
        std::deque<std::unique_ptr<Raw>> open;
        while (!done) {
            open.push_back(std::make_unique<Raw>(port, false));
            ++churned;
            if (open.size() > 12) open.pop_front();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    int answered = 0;
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!asks()) break;
        ++answered;
    }
    done = true;
    churn.join();
    EXPECT_GT(churned, 100) << "the churn went past the limit many times";
    EXPECT_EQ(answered, 20) << "the talking client's connection was never closed";
}

// A TLS server on `threads` serving threads whose "/slow" handler holds its handler thread until letGo
// (5 s at most), counting the handlers holding one.
struct SlowHandlerServer {
    const services::LocalCa ca{"slow handler"};
    std::atomic<bool> letGo{false};  // before the server: it outlives the server's handler threads
    std::atomic<int> holding{0};
    HttpServer server;
    explicit SlowHandlerServer(unsigned threads)
        : server(
              [threads] {
                  HttpServer::Limits limits;
                  limits.threads = threads;
                  limits.record = false;
                  return limits;
              }(),
              ca.issue({}, {"127.0.0.1"})) {
        server.route("/slow", [this](const HttpServer::Request&) {
            ++holding;
            for (int i = 0; i < 500 && !letGo; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return HttpServer::Reply{200, "slow"};
        });
    }

    // Two requests of the slow route, sent once the caller's routes are in place, holding every
    // handler thread of a pool of two: empty when they could not be sent or did not all start.
    std::vector<std::unique_ptr<Raw>> holdEveryHandler() {
        const auto port = static_cast<std::uint16_t>(server.port());
        std::vector<std::unique_ptr<Raw>> slow;
        for (int i = 0; i < 2; ++i) {
            slow.push_back(std::make_unique<Raw>(port, true));
            if (!slow.back()->ok() ||
                !slow.back()->send("GET /slow HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n"))
                return {};
        }
        for (int i = 0; i < 300 && holding < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (holding < 2) return {};
        return slow;
    }
};

void expectSlowAnswers(const std::vector<std::unique_ptr<Raw>>& slow) {
    for (const auto& s : slow)
        EXPECT_EQ(summary(parseAnswers(s->readToEnd())), (std::vector<std::string>{"200 slow"}));
}

// A handler that takes its time holds up only its own request: the connections dealt to the same
// serving thread are answered meanwhile (two threads: the first and third connections share one).
TEST(HttpServerConnections, ASlowHandlerHoldsNoOtherConnectionUp) {
    SlowHandlerServer slowServer(2);
    HttpServer& server = slowServer.server;
    std::atomic<bool>& letGo = slowServer.letGo;
    server.route("/fast", [](const HttpServer::Request&) { return HttpServer::Reply{200, "fast"}; });
    const auto port = static_cast<std::uint16_t>(server.port());
    Raw slow(port, true);
    ASSERT_TRUE(slow.ok());
    ASSERT_TRUE(slow.send("GET /slow HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int i = 0; i < 4; ++i) {
        const auto t0 = Clock::now();
        EXPECT_EQ(getPromptly(port, "/fast"), "200 fast");
        EXPECT_LT(Clock::now() - t0, std::chrono::seconds(2)) << "answered while the slow handler runs";
    }
    letGo = true;
    EXPECT_EQ(summary(parseAnswers(slow.readToEnd())), (std::vector<std::string>{"200 slow"}));
}

// A request its route calls light runs on the serving thread that read it: it is answered while every
// handler thread is held (one serving thread, a pool of two), and one the route does not call light
// waits for a handler thread.
TEST(HttpServerConnections, ALightRequestIsAnsweredWhileEveryHandlerThreadIsHeld) {
    SlowHandlerServer slowServer(1);
    HttpServer& server = slowServer.server;
    std::atomic<bool>& letGo = slowServer.letGo;
    server.route(
        "/either",
        [&](const HttpServer::Request&) {
            return HttpServer::Reply{200, letGo ? "after" : "while held"};
        },
        [](const HttpServer::Request& r) { return r.headers.count("X-Light") > 0; });
    const auto port = static_cast<std::uint16_t>(server.port());
    const auto slow = slowServer.holdEveryHandler();
    ASSERT_EQ(slow.size(), 2u) << "every handler thread is held";
    Raw pooled(port, true);
    ASSERT_TRUE(pooled.ok());
    ASSERT_TRUE(pooled.send("GET /either HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n"));
    for (int i = 0; i < 3; ++i) {
        Raw light(port, true);
        ASSERT_TRUE(light.ok());
        light.send("GET /either HTTP/1.1\r\nHost: a\r\nX-Light: 1\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(summary(parseAnswers(light.readToEnd())), (std::vector<std::string>{"200 while held"}));
    }
    letGo = true;
    EXPECT_EQ(summary(parseAnswers(pooled.readToEnd())), (std::vector<std::string>{"200 after"}))
        << "a request not called light waits for a handler thread";
    expectSlowAnswers(slow);
}

// A request its route calls brief runs on the brief handlers' own pool: it is answered while every
// handler thread is held (one serving thread, a pool of two), one the route does not call brief waits
// for a handler thread, and a brief handler that waits holds no serving thread (a canned reply of the
// same serving thread goes meanwhile).
TEST(HttpServerConnections, ABriefRequestRunsBesideTheHeldHandlersAndOffTheServingThread) {
    std::atomic<bool> briefGo{false};  // before the server: it outlives the server's handler threads
    SlowHandlerServer slowServer(1);
    HttpServer& server = slowServer.server;
    std::atomic<bool>& letGo = slowServer.letGo;
    server.route("/canned", HttpServer::Reply{200, "canned"});
    server.route(
        "/brief",
        [&](const HttpServer::Request& r) {
            for (int i = 0; i < 500 && r.headers.count("X-Wait") > 0 && !briefGo; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return HttpServer::Reply{200, letGo ? "after" : "while held"};
        },
        [](const HttpServer::Request&) { return false; },
        [](const HttpServer::Request& r) { return r.headers.count("X-Brief") > 0; });
    const auto port = static_cast<std::uint16_t>(server.port());
    const auto slow = slowServer.holdEveryHandler();
    ASSERT_EQ(slow.size(), 2u) << "every handler thread is held";
    Raw pooled(port, true);
    ASSERT_TRUE(pooled.ok());
    ASSERT_TRUE(pooled.send("GET /brief HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n"));
    for (int i = 0; i < 3; ++i) {
        Raw brief(port, true);
        ASSERT_TRUE(brief.ok());
        brief.send("GET /brief HTTP/1.1\r\nHost: a\r\nX-Brief: 1\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(summary(parseAnswers(brief.readToEnd())), (std::vector<std::string>{"200 while held"}));
    }

    Raw waiting(port, true);
    ASSERT_TRUE(waiting.ok());
    ASSERT_TRUE(waiting.send(
        "GET /brief HTTP/1.1\r\nHost: a\r\nX-Brief: 1\r\nX-Wait: 1\r\nConnection: close\r\n\r\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(getPromptly(port, "/canned"), "200 canned")
        << "the serving thread is free while a brief one waits";
    briefGo = true;
    EXPECT_EQ(summary(parseAnswers(waiting.readToEnd())), (std::vector<std::string>{"200 while held"}));

    letGo = true;
    EXPECT_EQ(summary(parseAnswers(pooled.readToEnd())), (std::vector<std::string>{"200 after"}))
        << "a request not called brief waits for a handler thread";
    expectSlowAnswers(slow);
}

// A client that asks for large replies and reads none of them holds up only itself: its replies wait on
// its full socket while the connections dealt to the same serving thread (one here) are answered.
TEST(HttpServerConnections, AClientThatReadsNoReplyHoldsNoOtherConnectionUp) {
    const services::LocalCa ca("reader that reads nothing");
    HttpServer::Limits limits;
    limits.threads = 1;
    limits.keepAliveRequests = 0;
    limits.record = false;
    HttpServer server(limits, ca.issue({}, {"127.0.0.1"}));
    server.route("/big", HttpServer::Reply{200, std::string(1 << 20, 'x')});
    server.route("/ok", HttpServer::Reply{200, "ok"});
    const auto port = static_cast<std::uint16_t>(server.port());
    Raw stuck(port, true);
    ASSERT_TRUE(stuck.ok());
    std::string asks;
    for (int i = 0; i < 32; ++i) asks += "GET /big HTTP/1.1\r\nHost: a\r\n\r\n";
    ASSERT_TRUE(stuck.send(asks));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int i = 0; i < 4; ++i) {
        const auto t0 = Clock::now();
        EXPECT_EQ(getPromptly(port, "/ok"), "200 ok");
        EXPECT_LT(Clock::now() - t0, std::chrono::seconds(2)) << "answered while the other's replies wait";
    }
}

// A reply's head is the server's framing with the handler's fields: a handler's field replaces the
// server's of the same name (Content-Type), but its length, coding or connection field is not sent, nor
// a field that would break the head, and a status that carries no body sends none; the connection goes
// on framed after each.
TEST(HttpServerReplies, AHandlersFieldsNeverBreakTheFraming) {
    HttpServer::Limits limits;
    limits.keepAliveRequests = 0;
    limits.record = false;
    HttpServer server(limits);
    using Fields = std::vector<std::pair<std::string, std::string>>;
    auto reply = [](int status, std::string body, Fields fields) {
        return HttpServer::Reply{status, std::move(body),  "text/plain", std::chrono::milliseconds(0),
                                 false,  std::move(fields)};
    };
    struct Case {
        const char* name;
        HttpServer::Reply reply;
        std::map<std::string, std::string> fields;  // names in lower case
        std::vector<std::string> absent;
        std::string body;
    };
    const Case cases[] = {
        {"its own type and fields",
         reply(200, "abc", {{"content-type", "text/html"}, {"X-A", "1"}}),
         {{"content-type", "text/html"}, {"x-a", "1"}, {"content-length", "3"}},
         {},
         "abc"},
        {"its framing fields",
         reply(200, "abc",
               {{"Content-Length", "99"}, {"Transfer-Encoding", "chunked"}, {"Connection", "close"}}),
         {{"content-type", "text/plain"}, {"content-length", "3"}},
         {"transfer-encoding", "connection"},
         "abc"},
        {"fields that would break the head",
         reply(200, "abc", {{"X-B", "1\r\nX-Injected: 2"}, {"X-C\r\nX-D", "3"}, {"X E", "4"}}),
         {{"content-length", "3"}},
         {"x-b", "x-injected", "x-c", "x-d", "x e"},
         "abc"},
        {"a 204 with a body", reply(204, "dropped", {}), {{"content-length", "0"}}, {}, ""},
    };
    std::string asks;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        server.route("/" + std::to_string(i), cases[i].reply);
        asks += "GET /" + std::to_string(i) + " HTTP/1.1\r\nHost: a\r\n\r\n";
    }
    server.route("/last", HttpServer::Reply{200, "last"});
    Raw client(static_cast<std::uint16_t>(server.port()), false);
    ASSERT_TRUE(client.ok());
    ASSERT_TRUE(client.send(asks + kLast));
    const auto answers = parseAnswers(client.readToEnd());
    ASSERT_EQ(answers.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const Answer& a = answers[i];
        EXPECT_EQ(a.status, c.reply.status);
        EXPECT_EQ(a.body, c.body);
        EXPECT_EQ(a.headers.count("date"), 1u);
        for (const auto& [name, value] : c.fields) {
            const auto it = a.headers.find(name);
            EXPECT_TRUE(it != a.headers.end() && it->second == value) << name;
        }
        for (const auto& name : c.absent) EXPECT_EQ(a.headers.count(name), 0u) << name;
    }
    EXPECT_EQ(summary(answers).back(), "200 last");
    EXPECT_TRUE(client.closed());
}

TEST(HttpServerConnections, EveryStepOfAConnectionHasItsDeadlineAndOneThatKeepsAskingStays) {
    const services::LocalCa ca("deadlines");
    HttpServer::Limits limits;
    limits.keepAliveRequests = 0;
    limits.record = false;
    limits.handshakeTime = limits.headerTime = limits.idleTime = std::chrono::milliseconds(400);
    HttpServer server(limits, ca.issue({}, {"127.0.0.1"}));
    server.route("/ok", HttpServer::Reply{200, "ok"});
    const auto port = static_cast<std::uint16_t>(server.port());
    const std::string ask = "GET /ok HTTP/1.1\r\nHost: a\r\n\r\n";
    struct Case {
        const char* name;
        bool tls;
        std::string first;  // sent once the connection is up
        std::string each;   // sent every 100 ms after
        bool closed;        // within 2 s
    };
    const Case cases[] = {
        {"a handshake never begun", false, "", "", true},
        {"a handshake begun and never finished", false, std::string("\x16\x03\x01\x00\xff", 5), "", true},
        {"a head never finished", true, "GET /ok HTTP/1.1\r\nHost: a\r\n", "", true},
        {"a head dripped a line at a time", true, "GET /ok HTTP/1.1\r\n", "X-Drip: 1\r\n", true},
        {"a kept connection left idle after its answer", true, ask, "", true},
        {"a kept connection that keeps asking", true, ask, ask, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raw client(port, c.tls);
        ASSERT_TRUE(client.ok());
        if (!c.first.empty()) {
            ASSERT_TRUE(client.send(c.first));
        }
        const auto took = client.timeToClose(std::chrono::seconds(2), [&] {
            if (!c.each.empty()) client.send(c.each);
        });
        EXPECT_EQ(took.has_value(), c.closed);
        if (took) {
            EXPECT_GE(*took, std::chrono::milliseconds(250)) << "not before its deadline";
        }
    }
}

// Both TLS servers take their settings from the one context maker.
TEST(ServerTls, RefusesVersionsBeforeTls12AndCbcSuites) {
    const services::LocalCa ca("tls settings");
    const services::ServerCert cert = ca.issue({}, {"127.0.0.1"});
    HttpServer web(HttpServer::Limits{}, cert);
    HttpServer plain;
    services::TlsRelay relay(cert, static_cast<std::uint16_t>(plain.port()));
    struct Case {
        const char* name;
        Raw::Tls settings;
        bool accepted;
    };
    const Case cases[] = {
        {"TLS 1.0", {TLS1_VERSION, nullptr}, false},
        {"TLS 1.1", {TLS1_1_VERSION, nullptr}, false},
        {"TLS 1.2 with CBC suites only",
         {TLS1_2_VERSION, "ECDHE-ECDSA-AES128-SHA256:ECDHE-ECDSA-AES128-SHA:ECDHE-ECDSA-AES256-SHA384"},
         false},
        {"TLS 1.2 with an AEAD suite", {TLS1_2_VERSION, "ECDHE-ECDSA-AES128-GCM-SHA256"}, true},
        {"TLS 1.3", {}, true},
    };
    for (const Case& c : cases)
        for (const int port : {web.port(), static_cast<int>(relay.port())}) {
            SCOPED_TRACE(std::string(c.name) + " on port " + std::to_string(port));
            Raw client(static_cast<std::uint16_t>(port), true, c.settings);
            EXPECT_EQ(client.ok(), c.accepted);
        }
}

}  // namespace
