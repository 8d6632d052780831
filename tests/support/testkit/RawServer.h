#pragma once
// A raw TCP (optionally TLS) loopback stand-in for HTTP clients, on 127.0.0.1 at an ephemeral port.
// It records every request's exact bytes and lets a test answer with any bytes: well-formed replies,
// malformed ones, slow drips, truncated bodies, silence or a hang-up. Connections are kept alive
// between requests until either side closes.
//
// Bounded: every wait polls in short slices and gives up when the server stops; the destructor wakes
// and joins every thread, so a broken test cannot hang the run.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "testkit/TestCa.h"

namespace testkit {

class RawServer {
  public:
    class Connection {
      public:
        // False when the peer is gone or the server stops.
        bool send(std::string_view bytes);
        // One byte per step until done; false when interrupted.
        bool sendSlowly(std::string_view bytes, std::chrono::milliseconds perByte);
        // Waits (bounded) without answering, until the peer closes or the wait ends.
        void silence(std::chrono::milliseconds upTo);
        // Ends the connection after the handler returns (a hang-up right after what was sent); over
        // TLS with a close_notify first.
        void close() { closed_ = true; }
        // The same without the close_notify: the bare TCP close of a connection cut on the way.
        void cut();
        int index() const { return index_; }  // the request's number on this connection, from 0

      private:
        friend class RawServer;
        struct Io;
        Io* io_ = nullptr;
        RawServer* server_ = nullptr;
        bool closed_ = false;
        int index_ = 0;
    };
    // Called for each request with its exact bytes (head and Content-Length body).
    using Handler = std::function<void(Connection&, const std::string& request)>;

    explicit RawServer(Handler handler);
    // TLS with the given certificate and key (PEM).
    RawServer(Handler handler, const TestCert& cert);
    ~RawServer();
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path (https for a TLS server); host overrides the address text.
    std::string url(const std::string& path = "/", const std::string& host = "127.0.0.1") const;

    std::vector<std::string> requests() const;
    std::size_t requestCount() const;
    std::size_t connectionCount() const { return connections_.load(); }
    // TLS handshakes that did not complete (the client refused us, or hung up).
    std::size_t failedHandshakes() const { return failedHandshakes_.load(); }
    // TLS handshakes that resumed an earlier session (the client offered one this server issued).
    std::size_t resumedHandshakes() const { return resumedHandshakes_.load(); }
    bool stopping() const { return stopping_.load(); }

    // A handler that answers every request with the same bytes (and keeps the connection).
    static Handler reply(std::string bytes);
    // "HTTP/1.1 <status> <phrase>\r\n" + headers + "Content-Length" + body.
    static std::string response(int status, const std::string& phrase, const std::string& body,
                                const std::vector<std::pair<std::string, std::string>>& headers = {});

  private:
    void start();
    void acceptLoop();
    void serve(int fd);

    Handler handler_;
    struct Tls;
    std::unique_ptr<Tls> tls_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> connections_{0};
    std::atomic<std::size_t> failedHandshakes_{0};
    std::atomic<std::size_t> resumedHandshakes_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Worker> threads_;  // finished ones are joined as new connections arrive
    std::vector<int> openFds_;
    std::thread acceptor_;
};

}  // namespace testkit
