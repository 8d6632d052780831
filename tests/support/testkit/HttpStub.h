#pragma once
// A loopback HTTP/1.1 server for tests, on 127.0.0.1 at an ephemeral port, serving on its own
// threads from construction to destruction. Path routes answer canned or computed replies; every
// request is recorded (method, path, headers, form fields in wire order, body). Faults on demand:
// a status, a garbage body, a delay, or silence (held until release() or the stub stops).
//
// Bounded: after maxRequests requests it answers 503, a held reply is let go after holdLimit, and the
// server stops by itself after lifetime, so a broken test cannot hang the run.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testkit {

class HttpStub {
  public:
    struct Request {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> headers;
        // Decoded form fields of an application/x-www-form-urlencoded body, in wire order.
        std::vector<std::pair<std::string, std::string>> form;
        std::string body;
        // The value of the first form field with the name, or "" (missing fields compare as empty).
        std::string field(const std::string& name) const;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        // Wait this long before answering.
        std::chrono::milliseconds delay{0};
        // Answer nothing until release() (or holdLimit); the client sees silence.
        bool hold = false;
    };
    using Handler = std::function<Reply(const Request&)>;

    struct Limits {
        std::size_t maxRequests = 500;
        std::chrono::milliseconds holdLimit{20000};
        std::chrono::milliseconds lifetime{120000};
    };

    HttpStub();
    explicit HttpStub(Limits limits);
    ~HttpStub();
    HttpStub(const HttpStub&) = delete;
    HttpStub& operator=(const HttpStub&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path = "") const;

    // A later route for the same path replaces the earlier one. Unrouted paths answer 404.
    void route(const std::string& path, Reply reply);
    void route(const std::string& path, Handler handler);

    std::vector<Request> requests() const;
    std::size_t requestCount(const std::string& path) const;
    // Blocks until count requests have arrived or the wait ends (real time); answers whether they did.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds wait = std::chrono::seconds(10)) const;
    // Lets every held reply go, now and from now on.
    void release();
    // Held replies wait again until the next release().
    void rearm();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

// Decodes one application/x-www-form-urlencoded body, keeping order and duplicates.
std::vector<std::pair<std::string, std::string>> parseForm(const std::string& body);

}  // namespace testkit
