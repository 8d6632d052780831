#pragma once
// A request of the in-house HTTP client and its exchange over POSIX sockets and OpenSSL: the exact
// request bytes, response parsing, redirects, per-host back-off, time-outs and cancellation, and the
// worker-thread variant. Each attempt opens its own connection and closes it after the response;
// connections are never reused.
//
// Ownership and threads: always held by std::shared_ptr (HTTPFactory makes them). FetchResponseAsync
// runs the exchange on the shared worker pool, which holds its own reference, so the caller may drop
// the request at any time. The state is atomic; the response, the recorded exception and the address
// are guarded by one lock. A caller's final state (TimedOut, Canceled) stops the worker at its next
// check; a worker past its last check still stores its answer and sets Done.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Stream.h"
#include "online/transport/IRequest.h"
#include "online/transport/Response.h"

namespace Tovrik::HTTP::Internal {

class Request final : public IRequest, public std::enable_shared_from_this<Request> {
  public:
    // Throws std::invalid_argument ("Invalid URI: ...") for an address that is not absolute http(s).
    Request(std::string method, net::Uri uri, std::optional<std::string> body = std::nullopt);
    Request(std::string method, std::string_view uri, std::optional<std::string> body = std::nullopt);
    ~Request() override;

    const std::string& method() const override { return method_; }
    const std::string& protocol() const override { return protocol_; }
    const std::optional<std::string>& bytes() const override { return bytes_; }
    void setBytes(std::optional<std::string> body) override { bytes_ = std::move(body); }
    net::Uri uri() const override;
    void setUri(net::Uri uri) override;
    std::shared_ptr<IResponse> response() const override;
    void setResponse(std::shared_ptr<IResponse> response) override;
    uint32_t maxRedirectCount() const override { return maxRedirectCount_; }
    void setMaxRedirectCount(uint32_t count) override { maxRedirectCount_ = count; }
    bool acceptGzip() const override { return acceptGzip_; }
    void setAcceptGzip(bool accept) override { acceptGzip_ = accept; }
    RecordedException exception() const override;
    void setException(std::exception_ptr e) override;
    RequestState state() const override { return state_.load(std::memory_order_acquire); }
    void setState(RequestState state) override;
    bool ignoreContentMD5() const override { return ignoreContentMD5_; }
    void setIgnoreContentMD5(bool ignore) override { ignoreContentMD5_ = ignore; }
    float timeout() const override { return timeout_; }
    void setTimeout(float seconds) override { timeout_ = seconds; }
    float minBackOffTime() const override { return minBackOffTime_; }
    void setMinBackOffTime(float seconds) override { minBackOffTime_ = seconds; }
    float maxBackOffTime() const override { return maxBackOffTime_; }
    void setMaxBackOffTime(float seconds) override { maxBackOffTime_ = seconds; }
    Headers& headers() override { return headers_; }
    bool isFinished() const override;
    bool isSuccessful() const override;
    std::string statusMessage() const override;
    void FetchResponse() override;
    void FetchResponseAsync() override;
    float simulatedRequestLatency() const override { return simulatedRequestLatency_; }
    void setSimulatedRequestLatency(float seconds) override { simulatedRequestLatency_ = seconds; }
    const std::vector<SimulatedRequestResult>& simulatedRequestResults() const override {
        return simulatedResults_;
    }
    void setSimulatedRequestResults(std::vector<SimulatedRequestResult> r) override {
        simulatedResults_ = std::move(r);
    }

    bool useSsl() const;
    // The body as text (by the request's Content-Type charset); nullopt without a body.
    std::optional<std::string> ToString() const;

    // The bytes the request sends (request line, headers, Content-Length rule, blank line, body), as
    // written to the connection. Throws HTTPException for a header name or value that would break
    // the framing (CR, LF, NUL; names also ':' and blanks).
    std::string WriteToString() const;
    void WriteToStream(net::Stream& stream) const;

    // Sent as User-Agent when set (before requests start) and the request has none; nothing sets it.
    static std::string userAgent;
    // Sent as Accept-Language when the request has none, from now on (empty: none, the start-up
    // state): the language the player reads. Any thread.
    static void SetAcceptLanguage(std::string value);
    static std::string AcceptLanguage();
    static constexpr const char* EOL = "\r\n";

    // Bounds of what the exchange reads (tests lower them).
    Response::Limits limits;

    void CheckBackOff();
    void UpdateBackOff(const IResponse& response);
    void UpdateBackOffError();

    static void Log(const std::string& msg);
    static void LogError(const std::string& msg);

    // Fault simulation (not used by the exchange itself): the sum of the positive chances.
    float GetSimulatedRequestResponseChanceTotal() const;
    // A result drawn by chance; nullopt when none is chosen (or the chosen one has neither a socket
    // error nor a response).
    std::optional<SimulatedRequestResult> GetRandomSimulatedRequestResult() const;
    // Checks the back-off, draws a result and sleeps its delay; throws the simulated socket failure;
    // answers the simulated response (null when nothing was chosen).
    std::shared_ptr<IResponse> SimulateResponseIfApplicable();
    // Seeds the draws of every request (tests).
    static void SeedSimulationRandom(unsigned seed);

    // The quit's end of every exchange: later requests fail at once without connecting, the running
    // ones are cancelled (a blocked connect, handshake or read wakes) and the worker pool is joined.
    // Afterwards no thread of this client runs, so the process's
    // static clean-up (the TLS library's among it) meets none of them. Main thread, once, at quit.
    static void StopAll();

  private:
    // A new connection to the current address (TCP, and TLS for https, resuming the server's session).
    std::unique_ptr<net::Stream> Connect();
    // The connection is out of this request's hands: a cancel no longer reaches it.
    void Detach();
    int socketTimeoutMs() const;
    void AssertNotCanceled(int step);
    // Resets the response, exception and clock and sets Waiting (caller's thread).
    void Begin();
    // The exchange with its failure handling (the worker's thread for FetchResponseAsync).
    void Run();
    void Exchange();
    std::string hostKey() const;
    // The request's remaining time, for the sockets: none without a limit.
    std::optional<std::chrono::steady_clock::time_point> deadline() const;

    std::string method_;
    std::string protocol_ = "HTTP/1.1";
    std::optional<std::string> bytes_;
    uint32_t maxRedirectCount_ = 8;
    bool acceptGzip_ = true;
    bool ignoreContentMD5_ = false;
    float timeout_ = 0;
    float minBackOffTime_ = 1.0f;
    float maxBackOffTime_ = 0;
    Headers headers_;
    float simulatedRequestLatency_ = 0;
    std::vector<SimulatedRequestResult> simulatedResults_;

    std::atomic<RequestState> state_{RequestState::Waiting};
    // Whether this exchange got past the back-off check: failures before that do not extend it.
    bool reachedHost_ = false;
    // The check the exchange will make next (1 to 4), for the text of a cancel that woke it.
    int nextCheck_ = 1;
    std::chrono::system_clock::time_point _startTime;
    std::chrono::steady_clock::time_point startSteady_;

    // Guards uri_, response_, exception_, activeStream_, and every final-state store.
    mutable std::mutex lock_;
    net::Uri uri_;
    std::shared_ptr<IResponse> response_;
    RecordedException exception_;
    net::Stream* activeStream_ = nullptr;  // the open connection, so a cancel can wake a blocked read
};

}  // namespace Tovrik::HTTP::Internal
