// The services' web server against nginx, side by side on loopback.
//
// BM_StaticReplyAgainstNginx/N: N kept TLS connections (one client thread each) ask for the same small
// static reply as fast as they are answered, first from the services' HttpServer, then from nginx
// serving the same reply with the same certificate. The servers run on the same cores (the first four
// this process may use: the HttpServer's threads and nginx's workers, four of each) and the clients on
// the next eight. Figures: requests per second of each, their ratio (services / nginx) and each one's
// p99 of a request's round trip. Without nginx on the PATH or in /usr/sbin (Debian: apt-get install
// nginx-light) the nginx side is skipped with a message and the ratio is not reported.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/HttpServer.h"
#include "services/LocalCa.h"
#include "testkit/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

// Also the thread count of the HttpServer and the worker count of nginx, so changing it keeps the
// two sides equal.
constexpr unsigned kServerCores = 4;
// Together with the server cores this needs twelve usable cores before servers and clients are
// fully apart.
constexpr unsigned kClientCores = 8;
// Connecting, the TLS handshakes and the first requests are meant to fall in this time, which is
// not counted.
constexpr auto kWarmUp = std::chrono::milliseconds(300);
constexpr auto kMeasured = std::chrono::milliseconds(1500);
// An array rather than a pointer, because the nginx configuration uses its sizeof, which counts
// the newline and the closing zero.
const char kBody[] = "hello from the local services\n";

// The cores this process may run on, in order.
std::vector<int> usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    std::vector<int> cores;
    // Later code picks cores by their position in this list, not by their number: a process
    // limited to cores 2, 3, 6 and 7 has core 2 at position 0.
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) cores.push_back(c);
    return cores;
}

// Takes up to count cores starting at a position, clipped to the end of the list. With six usable
// cores the servers get positions 0 to 3 and the clients, asking for eight from position 4, get 4
// and 5.
cpu_set_t coreSet(const std::vector<int>& cores, std::size_t from, std::size_t count) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (std::size_t i = from; i < std::min(cores.size(), from + count); ++i) CPU_SET(cores[i], &set);
    // An empty set cannot be used as an affinity mask, so with four cores or fewer the clients
    // fall back to the whole list and share it with the servers.
    if (CPU_COUNT(&set) == 0)
        for (int c : cores) CPU_SET(c, &set);
    return set;
}

// Runs the calling thread on the set until the object goes, then where it ran before.
class PinnedHere {
  public:
    // Process id 0 means the calling thread. The old mask is read before the new one is set, and
    // threads started while the object lives inherit the new one.
    explicit PinnedHere(const cpu_set_t& set) {
        sched_getaffinity(0, sizeof before_, &before_);
        sched_setaffinity(0, sizeof set, &set);
    }
    // Acts on whichever thread runs it, so the object must end on the thread that made it.
    ~PinnedHere() { sched_setaffinity(0, sizeof before_, &before_); }
    PinnedHere(const PinnedHere&) = delete;
    PinnedHere& operator=(const PinnedHere&) = delete;

  private:
    cpu_set_t before_;
};

// Two overloads let one deleter serve both the connection and the context pointers.
struct SslFree {
    void operator()(SSL* s) const { SSL_free(s); }
    void operator()(SSL_CTX* c) const { SSL_CTX_free(c); }
};

// One kept TLS connection asking for the reply again and again.
class Client {
  public:
    // Reports failure through ok_ instead of throwing: if the connect or the handshake fails it
    // stays false, and the first ask then returns false.
    Client(SSL_CTX* ctx, std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(port);
        // Sends each small request at once instead of letting the kernel hold it back to join it
        // with later data.
        int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // A server that stops answering makes the read fail after five seconds, so the client
        // thread ends and can be joined.
        timeval tv{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return;
        ssl_.reset(SSL_new(ctx));
        SSL_set_fd(ssl_.get(), fd_);
        ok_ = SSL_connect(ssl_.get()) == 1;
    }
    ~Client() {
        // The TLS object goes before the socket it uses. SSL_set_fd does not hand over ownership,
        // so the descriptor has to be closed here.
        ssl_.reset();
        if (fd_ >= 0) ::close(fd_);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // One request and its whole reply; false on any fault (a close, a time-out, a reply not 200).
    bool ask() {
        // Names no Connection header: in HTTP/1.1 the connection is then kept, which the repeated
        // asks rely on.
        static const std::string request = "GET /static HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        if (!ok_ || SSL_write(ssl_.get(), request.data(), static_cast<int>(request.size())) <= 0)
            return false;
        // The head's end and the body's length are found once per reply and kept while more bytes
        // are read; a reply may come in several pieces.
        std::size_t headEnd = std::string::npos, length = 0;
        for (;;) {
            if (headEnd == std::string::npos) {
                headEnd = in_.find("\r\n\r\n");
                if (headEnd != std::string::npos) {
                    if (in_.compare(0, 12, "HTTP/1.1 200") != 0) return false;
                    // Leaving out the first letter matches it in either case; the second search
                    // covers an all-lowercase name. Both patterns are 15 characters long, so
                    // adding 15 lands on the first digit.
                    const std::size_t at = in_.find("ontent-Length: ");
                    const std::size_t at2 = at == std::string::npos ? in_.find("ontent-length: ") : at;
                    // A match beyond the head would be text in the body, not a header.
                    if (at2 == std::string::npos || at2 > headEnd) return false;
                    length = std::strtoul(in_.c_str() + at2 + 15, nullptr, 10);
                }
            }
            // The blank line after the head takes 4 bytes: a head ending at 100 with a 30-byte
            // body is whole at 134. Just that much is removed, so bytes beyond it stay for the
            // next ask.
            if (headEnd != std::string::npos && in_.size() >= headEnd + 4 + length) {
                in_.erase(0, headEnd + 4 + length);
                return true;
            }
            char buf[4096];
            const int n = SSL_read(ssl_.get(), buf, sizeof buf);
            if (n <= 0) return false;
            in_.append(buf, static_cast<std::size_t>(n));
        }
    }
    bool ok() const { return ok_; }

  private:
    int fd_ = -1;
    bool ok_ = false;
    std::unique_ptr<SSL, SslFree> ssl_;
    std::string in_;
};

struct Load {
    double requestsPerSecond = 0;
    double p99Ms = 0;
    // Counts clients rather than requests, because a client stops at its first fault.
    long failures = 0;
};

// connections clients on the client cores, each asking over its own kept connection.
Load measure(std::uint16_t port, int connections, const cpu_set_t& clientCores) {
    // One context is shared by the client threads, each with its own connection. It must outlive
    // them, which the joins below ensure.
    std::unique_ptr<SSL_CTX, SslFree> ctx(SSL_CTX_new(TLS_client_method()));
    // The certificate comes from the benchmark's own authority, which this context has not loaded,
    // so verification would end the handshake.
    SSL_CTX_set_verify(ctx.get(), SSL_VERIFY_NONE, nullptr);
    std::atomic<int> phase{0};  // 0 warming up, 1 measured, 2 done
    std::atomic<long> answered{0}, failures{0};
    std::mutex mu;
    std::vector<double> times;
    std::vector<std::thread> threads;
    for (int i = 0; i < connections; ++i)
        threads.emplace_back([&] {
            // Pinned before connecting, so the handshake too runs on the client cores.
            sched_setaffinity(0, sizeof clientCores, &clientCores);
            Client c(ctx.get(), port);
            std::vector<double> mine;
            // Room for 65536 samples up front keeps the vector from growing in the middle of a
            // measurement.
            mine.reserve(1 << 16);
            while (phase.load() < 2) {
                const auto t0 = Clock::now();
                if (!c.ask()) {
                    ++failures;
                    return;
                }
                // The phase is read after the reply: a request begun in the warm-up but answered
                // in the measured time counts, with its full duration.
                if (phase.load() == 1) {
                    ++answered;
                    mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                }
            }
            // Samples are gathered per thread and merged once at the end, so the lock does not
            // slow the requests.
            std::lock_guard lock(mu);
            times.insert(times.end(), mine.begin(), mine.end());
        });
    std::this_thread::sleep_for(kWarmUp);
    const long before = answered.load();
    phase = 1;
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(kMeasured);
    // Answers and elapsed time are read before the phase ends. The rate uses the time that really
    // passed, not the nominal 1.5 seconds: 30,000 answers in 1.502 seconds give about 19,973 per
    // second.
    const long done = answered.load() - before;
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    phase = 2;
    // After the joins no thread writes to the samples, so they can be read without the lock.
    for (auto& t : threads) t.join();
    Load load;
    load.requestsPerSecond = static_cast<double>(done) / seconds;
    load.failures = failures.load();
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        load.p99Ms = times[static_cast<std::size_t>(0.99 * static_cast<double>(times.size() - 1))];
    }
    return load;
}

// The first of these places holding an executable wins; an empty result means there is none, and
// the caller then leaves out the nginx side.
std::string nginxPath() {
    for (const char* p : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"})
        if (::access(p, X_OK) == 0) return p;
    return "";
}

// Binding to port 0 lets the kernel choose a free port, which getsockname then reads back. The
// socket is closed before returning so that nginx can bind the same number.
std::uint16_t freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// A bare TCP connect without a TLS handshake, enough to tell that something is listening.
bool accepts(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// nginx serving the reply on loopback from its own folder, its workers on the server cores; stopped
// (the process it started, by its id) at destruction.
class Nginx {
  public:
    Nginx(const std::string& exe, const testkit::TempDir& dir, const services::ServerCert& cert,
          const cpu_set_t& cores) {
        // Chosen first because the listen line of the configuration names it.
        port_ = freePort();
        // Each of these streams is a temporary that closes at the end of its statement, so the
        // files are complete before nginx starts.
        std::ofstream(dir.file("cert.pem")) << cert.certPem;
        std::ofstream(dir.file("key.pem")) << cert.keyPem;
        // With the daemon off, the forked process stays the nginx master, so pid_ is the one to
        // signal and wait for. The temp paths keep nginx out of its system folders. The body is
        // cut by 2, from 31 bytes to 29, dropping the newline and the closing zero; the newline is
        // written back as an escape.
        std::ofstream(dir.file("nginx.conf"))
            << "daemon off;\nmaster_process on;\nworker_processes " << kServerCores << ";\n"
            << "pid " << dir.file("nginx.pid") << ";\nerror_log " << dir.file("error.log") << " error;\n"
            << "events { worker_connections 1024; }\n"
            << "http {\n  access_log off;\n  keepalive_requests 1000000;\n  keepalive_timeout 60s;\n"
            << "  client_body_temp_path " << dir.path() << ";\n  proxy_temp_path " << dir.path() << ";\n"
            << "  fastcgi_temp_path " << dir.path() << ";\n  uwsgi_temp_path " << dir.path() << ";\n"
            << "  scgi_temp_path " << dir.path() << ";\n"
            << "  server {\n    listen 127.0.0.1:" << port_ << " ssl;\n"
            << "    ssl_certificate " << dir.file("cert.pem") << ";\n"
            << "    ssl_certificate_key " << dir.file("key.pem") << ";\n"
            << "    ssl_protocols TLSv1.2 TLSv1.3;\n"
            << "    location = /static { default_type text/plain; return 200 \""
            << std::string(kBody, sizeof kBody - 2) << "\\n\"; }\n  }\n}\n";
        // Both strings are made before the fork, leaving the child only to set its cores and exec.
        const std::string conf = dir.file("nginx.conf");
        const std::string prefix = dir.path() + "/";
        pid_ = ::fork();
        if (pid_ == 0) {
            // The mask survives exec and is inherited by the workers that nginx forks.
            sched_setaffinity(0, sizeof cores, &cores);
            ::execl(exe.c_str(), exe.c_str(), "-p", prefix.c_str(), "-c", conf.c_str(),
                    static_cast<char*>(nullptr));
            // Reached only if exec failed. It leaves without running the destructors or flushing
            // the stream buffers copied from the parent; 127 is the shell's code for a command not
            // found.
            std::_Exit(127);
        }
        const auto until = Clock::now() + std::chrono::seconds(5);
        // Looks every 10 ms for up to 5 seconds, and not at all if the fork failed.
        while (pid_ > 0 && !accepts(port_) && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        up_ = pid_ > 0 && accepts(port_);
    }
    ~Nginx() {
        // After a failed fork pid_ is -1, and a kill with -1 would signal every process this user
        // may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGQUIT);
        // SIGQUIT asks nginx to shut down gracefully, and the wait reaps it. A child that has
        // already exited keeps its id until this wait, so the signal cannot reach another process.
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    Nginx(const Nginx&) = delete;
    Nginx& operator=(const Nginx&) = delete;

    bool up() const { return up_; }
    std::uint16_t port() const { return port_; }

  private:
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    bool up_ = false;
};

void BM_StaticReplyAgainstNginx(benchmark::State& state) {
    const int connections = static_cast<int>(state.range(0));
    const std::vector<int> cores = usableCores();
    const cpu_set_t serverCores = coreSet(cores, 0, kServerCores);
    const cpu_set_t clientCores = coreSet(cores, kServerCores, kClientCores);
    const services::LocalCa ca("bench authority");
    // Both servers present this same certificate, so the handshake and encryption work is alike.
    const services::ServerCert cert = ca.issue({"localhost"}, {"127.0.0.1"});

    services::HttpServer::Limits limits;
    limits.maxRequests = 0;
    limits.record = false;
    limits.lifetime = std::chrono::milliseconds(0);
    limits.keepAliveRequests = 0;
    limits.threads = kServerCores;
    std::unique_ptr<services::HttpServer> ours;
    {
        // Its threads start here and keep the cores they start on.
        const PinnedHere pinned(serverCores);
        ours = std::make_unique<services::HttpServer>(limits, cert);
    }
    ours->route("/static", services::HttpServer::Reply{200, kBody});

    const std::string exe = nginxPath();
    // Declared before the nginx object so that it is destroyed after it: the server is stopped
    // before its folder goes.
    testkit::TempDir dir;
    std::unique_ptr<Nginx> nginx;
    if (!exe.empty()) nginx = std::make_unique<Nginx>(exe, dir, cert, serverCores);
    // Static because the function runs again for each connection count, and the message should
    // appear once.
    static bool told = false;
    if (exe.empty() && !told) {
        std::fprintf(stderr,
                     "BM_StaticReplyAgainstNginx: nginx is not installed (Debian: apt-get install "
                     "nginx-light); its side is skipped and no ratio is reported\n");
        told = true;
    }
    if (nginx && !nginx->up()) {
        state.SkipWithError(("nginx did not start; see " + dir.file("error.log")).c_str());
        return;
    }
    Load mine, theirs;
    for (auto _ : state) {
        // The two servers are loaded one after the other, as they share the same cores. The
        // results are declared outside the loop for the counters; a further pass would overwrite
        // them.
        mine = measure(static_cast<std::uint16_t>(ours->port()), connections, clientCores);
        if (nginx) theirs = measure(nginx->port(), connections, clientCores);
    }
    state.counters["services_requests_per_second"] = mine.requestsPerSecond;
    state.counters["services_p99_ms"] = mine.p99Ms;
    // Without nginx its figures keep their zero defaults, so this is then the services' count
    // alone.
    state.counters["failures"] = static_cast<double>(mine.failures + theirs.failures);
    if (nginx) {
        state.counters["nginx_requests_per_second"] = theirs.requestsPerSecond;
        state.counters["nginx_p99_ms"] = theirs.p99Ms;
        // Avoids dividing by zero when nginx answered nothing; the ratio is then left out.
        if (theirs.requestsPerSecond > 0)
            state.counters["ratio_to_nginx"] = mine.requestsPerSecond / theirs.requestsPerSecond;
    } else {
        state.SetLabel("nginx not installed: its side skipped");
    }
}
// One pass sleeps 0.3 + 1.5 = 1.8 seconds per server, about 3.6 for both, so a single iteration is
// enough.
BENCHMARK(BM_StaticReplyAgainstNginx)
    ->Arg(1)
    ->Arg(8)
    ->Arg(64)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
