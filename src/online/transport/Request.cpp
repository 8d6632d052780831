/*
 * Runs HTTP exchanges and ends each in a final state instead of throwing at the caller.
 * FetchResponse and FetchResponseAsync both reset the request with Begin and go through Run, on
 * the calling thread or on a pool worker. Run calls Exchange, which opens a connection for each
 * redirect hop and sends and reads over it. A cancel comes in through setState, which wakes the
 * open connection, and AssertNotCanceled turns it into an exception between steps. Back-off is
 * kept per host in Hosts, and a process-wide set of running requests lets StopAll end them.
 */
#include "online/transport/Request.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/net/TcpClient.h"
#include "engine/net/TlsStream.h"
#include "engine/net/WorkerPool.h"
#include "online/transport/Hosts.h"
#include "online/transport/TrustedCertificates.h"

namespace Tovrik::HTTP {

// The switch has no default; "Unknown" is reached only by a value outside the listed states.
const char* ToString(RequestState s) {
    switch (s) {
        case RequestState::Waiting:
            return "Waiting";
        case RequestState::Reading:
            return "Reading";
        case RequestState::Done:
            return "Done";
        case RequestState::Canceled:
            return "Canceled";
        case RequestState::TimedOut:
            return "TimedOut";
        case RequestState::Error:
            return "Error";
    }
    return "Unknown";
}

namespace Internal {

std::string Request::userAgent;

namespace {

// The Accept-Language every request sends (SetAcceptLanguage): set on the main thread, read by the
// exchanges on the workers.
std::mutex gLanguageMutex;
std::string gAcceptLanguage;

// Done, Canceled, TimedOut and Error are final. Code that stores a state from the worker tests
// this first where a caller's cancel must not be overwritten.
bool isFinal(RequestState s) {
    return s != RequestState::Waiting && s != RequestState::Reading;
}

std::string canceledMessage(RequestState s, int step) {
    const std::string at = " (at step " + std::to_string(step) + ")";
    if (s == RequestState::TimedOut) return "Request was canceled because it failed to complete in time" + at;
    return "Request was canceled" + at;
}

// The message quotes at most 200 characters of the address, which keeps a huge bad input out of
// the logs.
net::Uri parseAddress(std::string_view text) {
    auto u = net::Uri::parse(text);
    if (!u)
        throw std::invalid_argument("Invalid URI: The format of the URI could not be determined: " +
                                    std::string(text.substr(0, 200)));
    return *u;
}

// Lets the later comparisons with "HEAD", "POST" and "PUT" work for a method given as "post". The
// cast to unsigned char is needed because toupper is undefined for negative values.
std::string upperInvariant(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Characters outside ASCII go out as '?', as the request line and headers are ASCII text.
void appendAscii(std::string& out, std::string_view s) {
    for (char c : s) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
}

// A header that would end its line early (CR, LF) or forge another header is refused outright.
void checkHeader(std::string_view name, std::string_view value) {
    if (name.empty()) throw HTTPException("Invalid header name in request: empty");
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // The first test covers CR, LF, NUL, tab and space in one go, as they all lie at or below
        // 0x20.
        if (u <= 0x20 || u == 0x7f || c == ':')
            throw HTTPException("Invalid header name in request: \"" + std::string(name.substr(0, 64)) +
                                "\"");
    }
    for (char c : value)
        if (c == '\r' || c == '\n' || c == '\0')
            throw HTTPException("Invalid header value in request for " + std::string(name));
}

}  // namespace

Request::Request(std::string method, net::Uri uri, std::optional<std::string> body)
    : method_(upperInvariant(std::move(method))), bytes_(std::move(body)), uri_(std::move(uri)) {}

Request::Request(std::string method, std::string_view uri, std::optional<std::string> body)
    : Request(std::move(method), parseAddress(uri), std::move(body)) {}

Request::~Request() = default;

net::Uri Request::uri() const {
    std::lock_guard g(lock_);
    return uri_;
}
void Request::setUri(net::Uri uri) {
    std::lock_guard g(lock_);
    uri_ = std::move(uri);
}
std::shared_ptr<IResponse> Request::response() const {
    std::lock_guard g(lock_);
    return response_;
}
void Request::setResponse(std::shared_ptr<IResponse> response) {
    std::lock_guard g(lock_);
    response_ = std::move(response);
}
RecordedException Request::exception() const {
    std::lock_guard g(lock_);
    return exception_;
}
void Request::setException(std::exception_ptr e) {
    // The exception is converted before the lock is taken, so the lock covers only the move.
    auto rec = RecordedException::From(std::move(e));
    std::lock_guard g(lock_);
    exception_ = std::move(rec);
}

// The state store and the look at activeStream_ share one lock with Connect, which publishes the
// stream and then tests the state. Whichever comes second sees the other's change, so a cancel is
// not lost between the two.
void Request::setState(RequestState s) {
    std::lock_guard g(lock_);
    state_.store(s, std::memory_order_release);
    // Wake the worker if it is blocked on the connection; it then stops at its next check.
    if ((s == RequestState::Canceled || s == RequestState::TimedOut) && activeStream_) activeStream_->abort();
}

bool Request::isFinished() const {
    return isFinal(state());
}

// Done alone means only that an answer arrived: a 404 also ends in Done, so the status category
// decides.
bool Request::isSuccessful() const {
    if (state() != RequestState::Done) return false;
    auto r = response();
    return r && r->category() == ResponseCategory::Successful;
}

// A recorded exception wins over a response, and a response over the bare state name. A 404 whose
// message is "Not Found" reads "404: Not Found".
std::string Request::statusMessage() const {
    const RequestState s = state();
    std::lock_guard g(lock_);
    if (exception_) return exception_.type + ": " + exception_.message;
    if (response_) return std::to_string(response_->status()) + ": " + response_->message();
    return HTTP::ToString(s);
}

bool Request::useSsl() const {
    return uri().scheme() == "https";
}

std::optional<std::string> Request::ToString() const {
    return Response::ContentAsString(bytes_, headers_);
}

std::string Request::hostKey() const {
    return uri().host();
}

// Counts from Begin, so the wait for a pool worker and all redirect hops draw on the same time. A
// timeout of zero or less means no deadline.
std::optional<std::chrono::steady_clock::time_point> Request::deadline() const {
    if (timeout_ <= 0) return std::nullopt;
    return startSteady_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(timeout_));
}

void Request::Log(const std::string& msg) {
    eng::Log::info("[Request] " + msg);
}
void Request::LogError(const std::string& msg) {
    eng::Log::error("[Request] " + msg);
}

// Throws before any connection is opened. Exchange calls it for each hop, so a redirect to a host
// that is backing off is refused too.
void Request::CheckBackOff() {
    const std::string host = hostKey();
    const double s = Hosts::GetBackOffSeconds(host);
    if (s > 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", s);
        throw HTTPBackOffException(host + " is busy, cannot make request at this time (waiting " + buf +
                                   " more seconds)");
    }
}

// Any status but 500 and 503 clears the host's back-off, even a 404, since the server did answer.
// For those two, a Retry-After in the future sets the end of the wait; one that is absent or
// already past falls through to the request's own minimum and maximum, which apply only when the
// maximum is above zero.
void Request::UpdateBackOff(const IResponse& response) {
    const std::string host = hostKey();
    if (response.status() != 500 && response.status() != 503) {
        Hosts::DontBackOff(host);
        return;
    }
    if (response.headers().Contains("Retry-After")) {
        const DateTime until = response.headers().Get("Retry-After", DateTime::min(), true);
        if (until > std::chrono::system_clock::now()) {
            Hosts::BackOff(host, until);
            return;
        }
    }
    if (maxBackOffTime_ > 0) Hosts::BackOff(host, minBackOffTime_, maxBackOffTime_);
}

void Request::UpdateBackOffError() {
    if (maxBackOffTime_ > 0) Hosts::BackOff(hostKey(), minBackOffTime_, maxBackOffTime_);
}

// Called by the exchange after the TCP connect (1), the finished connection (2), the write (3) and
// the last response (4). It throws for a cancel or time-out and otherwise notes the next step,
// which Run uses to say where a woken exchange stood.
void Request::AssertNotCanceled(int step) {
    if (timeout_ > 0 && std::chrono::steady_clock::now() > *deadline()) {
        std::lock_guard g(lock_);
        // Stores directly instead of calling setState, which would take the same non-recursive
        // lock again. The test keeps a caller's earlier Canceled from turning into TimedOut.
        if (!isFinal(state_.load())) state_.store(RequestState::TimedOut, std::memory_order_release);
    }
    const RequestState s = state();
    switch (s) {
        case RequestState::Waiting:
        case RequestState::Reading:
            nextCheck_ = step + 1;
            return;
        case RequestState::TimedOut:
        case RequestState::Canceled:
            throw HTTPRequestCanceledException(canceledMessage(s, step));
        default:
            throw HTTPException("Unexpected request state (at step " + std::to_string(step) + ")");
    }
}

std::string Request::WriteToString() const {
    const auto pairs = headers_.Pairs();
    // All headers are checked before any output is built. Names and values are trimmed first, so a
    // line break at the very end of a value is dropped rather than refused, while one in the
    // middle throws.
    for (const auto& [n, v] : pairs) checkHeader(trimmed(n), trimmed(v));
    std::string out;
    out.reserve(256 + pairs.size() * 48);
    appendAscii(out, method_);
    out += ' ';
    appendAscii(out, uri().pathAndQuery());
    out += ' ';
    appendAscii(out, protocol_);
    out += EOL;
    for (const auto& [n, v] : pairs) {
        appendAscii(out, trimmed(n));
        out += ':';
        appendAscii(out, trimmed(v));
        out += EOL;
    }
    const std::size_t length = bytes_ ? bytes_->size() : 0;
    // A POST or PUT without a body still announces "Content-Length: 0", while a GET without one
    // sends no such header. A length the caller set is kept as it is.
    if ((length > 0 || method_ == "POST" || method_ == "PUT") && headers_.Get("Content-Length").empty()) {
        out += "Content-Length: " + std::to_string(length);
        out += EOL;
    }
    out += EOL;
    return out;
}

// A body of up to 16384 bytes is joined to the head; a larger one is written separately, which
// avoids copying it into a second string.
void Request::WriteToStream(net::Stream& stream) const {
    const std::string head = WriteToString();
    // One write for a small body: head and body in one segment keep a loopback exchange to one round.
    if (bytes_ && !bytes_->empty() && bytes_->size() <= 16384) {
        stream.write(head + *bytes_);
        return;
    }
    stream.write(head);
    if (bytes_ && !bytes_->empty()) stream.write(*bytes_);
}

int Request::socketTimeoutMs() const {
    // Zero stands for no limit here, so a tiny positive timeout is raised to 1: 0.0004 s gives 1
    // ms, not an unlimited wait, and 2.5 s gives 2500.
    return timeout_ > 0 ? std::max(1, static_cast<int>(timeout_ * 1000)) : 0;
}

std::unique_ptr<net::Stream> Request::Connect() {
    const net::Uri address = uri();
    const int ms = socketTimeoutMs();
    auto tcp = std::make_unique<net::TcpClient>();
    tcp->setReceiveTimeoutMs(ms);
    tcp->setSendTimeoutMs(ms);
    tcp->setDeadline(deadline());
    {
        std::lock_guard g(lock_);
        activeStream_ = tcp.get();
        // Handles a cancel that came before the stream was published, when setState had nothing to
        // abort.
        if (isFinal(state_.load())) tcp->abort();
    }
    const int port = address.effectivePort();
    if (port <= 0) throw HTTPException("Unsupported address scheme: " + address.scheme());
    // The request's own time limit bounds the connect too; without one the system's limit applies.
    tcp->connect(address.hostForConnect(), static_cast<uint16_t>(port), ms);
    AssertNotCanceled(1);
    if (address.scheme() != "https") return tcp;

    TrustedCertificates::Init();
    // A new connection to a server met before resumes its TLS session instead of a full handshake.
    const std::string server =
        address.scheme() + "://" + address.hostForConnect() + ":" + std::to_string(port);
    auto tls = std::make_unique<net::TlsStream>(std::move(tcp), TrustedCertificates::Context(), server);
    {
        std::lock_guard g(lock_);
        // The TCP stream now belongs to the TLS stream, so a later cancel has to go through the
        // outer one. The switch comes before the handshake so that a blocked handshake can be
        // woken too.
        activeStream_ = tls.get();
    }
    try {
        tls->authenticateAsClient(address.hostForConnect(), &TrustedCertificates::ValidateServerCertificate);
    } catch (const net::TlsAuthenticationError& e) {
        // Rethrown as a security failure with the original attached, which keeps it distinct from
        // an ordinary connection error.
        throw HTTPSecurityException(e.what(), std::current_exception());
    }
    return tls;
}

// After this, setState finds no stream to abort and only changes the state.
void Request::Detach() {
    std::lock_guard g(lock_);
    activeStream_ = nullptr;
}

namespace {

// Scheme and host compare without regard to case, so "Example.com" and "example.com" match, but a
// different port alone makes another origin.
bool SameOrigin(const net::Uri& a, const net::Uri& b) {
    const auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    return lower(a.scheme()) == lower(b.scheme()) && lower(a.host()) == lower(b.host()) &&
           a.effectivePort() == b.effectivePort();
}

}  // namespace

void Request::SetAcceptLanguage(std::string value) {
    std::lock_guard lock(gLanguageMutex);
    gAcceptLanguage = std::move(value);
}

std::string Request::AcceptLanguage() {
    std::lock_guard lock(gLanguageMutex);
    return gAcceptLanguage;
}

// Throws on failure and leaves the bookkeeping to Run. Headers it sets stay on the request, so
// credentials removed on one hop do not return on a later one, even if that leads back to the
// first host.
void Request::Exchange() {
    if (acceptGzip_) headers_.Set("Accept-Encoding", "gzip");
    if (!userAgent.empty() && !headers_.Contains("User-Agent")) headers_.Set("User-Agent", userAgent);
    if (!headers_.Contains("Accept-Language"))
        if (std::string language = AcceptLanguage(); !language.empty())
            headers_.Set("Accept-Language", language);
    headers_.Set("Date", std::chrono::system_clock::now());

    std::shared_ptr<Response> last;
    // The count is of attempts, not of redirects: with the default of 8, at most seven redirects
    // are followed and the eighth answer is final.
    for (uint32_t counter = 1; counter <= maxRedirectCount_; ++counter) {
        CheckBackOff();
        const net::Uri address = uri();
        // Set again on each pass, because a redirect may have changed the address.
        headers_.Set("Host", address.host());
        // Refuse a malformed header before any connection is made.
        (void)WriteToString();

        // Each attempt has a connection of its own, closed on every path out.
        struct Holder {
            Request& r;
            std::unique_ptr<net::Stream> stream;
            // The destructor body runs before the stream member is destroyed, so activeStream_ is
            // cleared before the connected stream goes away.
            ~Holder() { r.Detach(); }
        } conn{*this, nullptr};
        // Set before Connect, so a refused connection or failed handshake counts towards the
        // host's back-off, unlike a malformed header found above.
        reachedHost_ = true;
        conn.stream = Connect();
        AssertNotCanceled(2);
        WriteToStream(*conn.stream);
        AssertNotCanceled(3);
        {
            std::lock_guard g(lock_);
            // The final-state test keeps a cancel that arrived since the last check; check 4, or
            // the woken read, then reports it.
            if (!isFinal(state_.load())) state_.store(RequestState::Reading, std::memory_order_release);
        }
        auto response = std::make_shared<Response>();
        // The HEAD flag tells the reader which method was used, as an answer to HEAD carries no
        // body whatever its headers say.
        response->ReadFromStream(*conn.stream, ignoreContentMD5_, method_ == "HEAD", limits);
        // Must run before setUri below: the back-off key is taken from the current address, which
        // still names the host that answered.
        UpdateBackOff(*response);
        last = response;

        const int status = response->status();
        // Only these three statuses are followed; others end the loop as the answer. The method
        // and body are left alone, so a redirected POST is sent again as a POST.
        if (status != 301 && status != 302 && status != 307) break;
        const std::string location = response->headers().Get("Location");
        if (location.empty()) throw std::invalid_argument("Invalid URI: the redirect carries no Location");
        auto next = net::Uri::parse(location);
        if (!next || (next->scheme() != "http" && next->scheme() != "https"))
            throw std::invalid_argument("Invalid URI: bad redirect Location \"" + location.substr(0, 200) +
                                        "\"");
        // The last attempt allowed: its redirect is the answer, and the address holds where it points.
        if (counter == maxRedirectCount_) {
            setUri(*next);
            break;
        }
        // What the caller asked to send over TLS never goes out in plain text.
        if (address.scheme() == "https" && next->scheme() != "https")
            throw HTTPSecurityException("Refused a redirect from https to " + next->toString());
        // Credentials are for the origin they were given for: another host, port or scheme may be
        // anyone the redirecting server names, and must not receive the player's token.
        if (!SameOrigin(address, *next)) headers_.RemoveCredentials();
        // The next pass then checks the back-off, Host header and connection for the new address.
        setUri(*next);
    }
    AssertNotCanceled(4);
    // Past the last check the answer stands, even when a caller marks the request timed out meanwhile.
    std::lock_guard g(lock_);
    // Response and state change under one lock, the response first, so code that sees Done finds
    // the answer already in place.
    response_ = last;
    state_.store(RequestState::Done, std::memory_order_release);
}

namespace {

// The requests whose exchange is running, so the quit can cancel them; and whether it has.
struct RunningRequests {
    std::mutex mutex;
    std::unordered_set<Request*> running;
    bool stopped = false;
};

RunningRequests& runningRequests() {
    static RunningRequests r;
    return r;
}

// Marks a request's exchange as running for its scope; refused (false) once the quit stopped them all.
class RunningScope {
  public:
    explicit RunningScope(Request& request) : request_(request) {
        RunningRequests& r = runningRequests();
        std::lock_guard lock(r.mutex);
        // The flag is read under the mutex that StopAll holds while setting it. A request is
        // therefore either in the set in time to be cancelled or refused here.
        if (r.stopped) return;
        r.running.insert(&request_);
        admitted_ = true;
    }
    ~RunningScope() {
        // A refused scope never entered the set and has nothing to remove.
        if (!admitted_) return;
        RunningRequests& r = runningRequests();
        std::lock_guard lock(r.mutex);
        r.running.erase(&request_);
    }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
    bool admitted() const { return admitted_; }

  private:
    Request& request_;
    bool admitted_ = false;
};

bool stoppedForQuit() {
    RunningRequests& r = runningRequests();
    std::lock_guard lock(r.mutex);
    return r.stopped;
}

}  // namespace

// Lock order is the set's mutex first, then a request's own lock inside setState. Code that holds
// a request's lock must not take the set's mutex, or the two could deadlock.
void Request::StopAll() {
    {
        RunningRequests& r = runningRequests();
        std::lock_guard lock(r.mutex);
        r.stopped = true;
        // Held while cancelling: a running request leaves the set (and may be released) only after.
        for (Request* request : r.running) request->setState(RequestState::Canceled);
    }
    // Outside the block on purpose: finishing workers need the mutex to leave the set, so joining
    // them while holding it would never end.
    net::WorkerPool::shared().stop();
}

// Every exception from Exchange is caught here and becomes a state, a log line and possibly a
// longer back-off.
void Request::Run() {
    if (isFinal(state())) return;  // cancelled while it waited for a worker
    const RunningScope scope(*this);
    if (!scope.admitted()) {
        setState(RequestState::Canceled);  // the game is quitting: nothing more is sent
        return;
    }
    try {
        Exchange();
    } catch (const HTTPRequestCanceledException& e) {
        if (stoppedForQuit()) return;  // the quit's cancel is no failure of the request
        LogError(std::string("HTTPRequestCanceledException: ") + e.what());
        // A time-out counts against the host, while a caller's cancel says nothing about it and
        // leaves the back-off alone.
        if (state() == RequestState::TimedOut) UpdateBackOffError();
    } catch (...) {
        // Aborting a blocked stream surfaces as some other exception, such as a socket error. The
        // state, not the exception's type, therefore tells a cancel from a real failure.
        RecordedException rec = RecordedException::From(std::current_exception());
        const bool refusedByBackOff = rec.type == "HTTPBackOffException";
        bool cancelled = false;
        std::string failure;  // kept apart: the record itself is moved into the request below
        {
            std::lock_guard g(lock_);
            const RequestState s = state_.load();
            cancelled = s == RequestState::Canceled || s == RequestState::TimedOut;
            // A caller's cancel woke the connection: that is the cancel, reported where the exchange stood.
            if (cancelled)
                rec.message = canceledMessage(s, nextCheck_), rec.type = "HTTPRequestCanceledException";
            failure = rec.type + ": " + rec.message;
            if (!cancelled) {
                exception_ = std::move(rec);
                response_.reset();
                state_.store(RequestState::Error, std::memory_order_release);
            }
        }
        // Asked only after the request's lock is released, as it takes the set's mutex.
        if (cancelled && stoppedForQuit()) return;  // woken by the quit's cancel: nothing went wrong
        LogError(failure);
        // A refusal by the back-off (also on a redirect hop, after the first host was reached) never
        // lengthens it, nor does a failure before any host was asked.
        const bool backOffRefusal = !reachedHost_ || refusedByBackOff;
        if (cancelled ? state() == RequestState::TimedOut : !backOffRefusal) UpdateBackOffError();
    }
}

// Lets the same request be fetched again. The address and headers are not reset, so after a
// redirect a second fetch starts at the address the first one ended on.
void Request::Begin() {
    std::lock_guard g(lock_);
    exception_ = {};
    response_.reset();
    reachedHost_ = false;
    nextCheck_ = 1;
    _startTime = std::chrono::system_clock::now();
    startSteady_ = std::chrono::steady_clock::now();
    state_.store(RequestState::Waiting, std::memory_order_release);
}

void Request::FetchResponse() {
    Begin();
    Run();
}

// Throws nothing for a failed start: a pool that refuses the job leaves the request in Error with
// the exception recorded, so callers watch the state alone.
void Request::FetchResponseAsync() {
    Begin();
    try {
        TrustedCertificates::Init();
        // The job's own reference keeps the request alive until Run returns. It needs a request
        // already held by a shared_ptr; otherwise shared_from_this throws and the fetch ends in
        // Error.
        std::shared_ptr<Request> self = shared_from_this();
        if (!net::WorkerPool::shared().queue([self] { self->Run(); }))
            throw HTTPException("Could not queue asynchronous request worker thread");
    } catch (...) {
        RecordedException rec = RecordedException::From(std::current_exception());
        std::lock_guard g(lock_);
        exception_ = std::move(rec);
        state_.store(RequestState::Error, std::memory_order_release);
    }
}

namespace {
// One generator serves all requests, so each draw and each seeding takes this lock.
std::mutex gRandomMutex;
std::mt19937& simulationRandom() {
    static std::mt19937 r{std::random_device{}()};
    return r;
}
}  // namespace

void Request::SeedSimulationRandom(unsigned seed) {
    std::lock_guard g(gRandomMutex);
    simulationRandom().seed(seed);
}

float Request::GetSimulatedRequestResponseChanceTotal() const {
    float total = 0;
    for (const auto& r : simulatedResults_)
        if (r.chance > 0) total += r.chance;
    return total;
}

std::optional<SimulatedRequestResult> Request::GetRandomSimulatedRequestResult() const {
    const float total = GetSimulatedRequestResponseChanceTotal();
    if (!(total > 0)) return std::nullopt;
    float r;
    {
        std::lock_guard g(gRandomMutex);
        // Picks a point on a line as long as the sum, then walks along it. With chances 1 and 3
        // and a draw of 0.5, r starts at 2, drops to 1 after the first entry and to -2 after the
        // second, which is chosen.
        r = total * std::uniform_real_distribution<float>(0.0f, 1.0f)(simulationRandom());
    }
    for (const auto& result : simulatedResults_) {
        if (result.chance < 0) continue;
        r -= result.chance;
        if (r <= 0) {
            if (result.socketError == 0 && !result.response) return std::nullopt;
            return result;
        }
    }
    // Reached when float rounding leaves r slightly above zero after the last entry.
    return std::nullopt;
}

std::shared_ptr<IResponse> Request::SimulateResponseIfApplicable() {
    CheckBackOff();
    std::shared_ptr<IResponse> answer;
    if (auto chosen = GetRandomSimulatedRequestResult()) {
        double delay = 0.5;
        bool fail = chosen->socketError != 0;
        if (chosen->socketError == 10060) {  // the time-out code stands only with a time limit
            // Without a time limit this entry does not fail: it waits the usual half second and
            // gives its response, if it has one.
            fail = timeout_ > 0;
            if (fail) delay = timeout_;
        }
        // With a latency of 0.2 and a chosen response, this waits 0.7 s and the sleep below adds
        // 0.2 s. With nothing chosen, only the latter applies.
        const double wait = delay + simulatedRequestLatency_;
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        if (fail)
            throw net::SocketError(net::SocketError::Kind::Io,
                                   "Simulated socket error " + std::to_string(chosen->socketError));
        answer = chosen->response;
    }
    if (simulatedRequestLatency_ > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(simulatedRequestLatency_));
    return answer;
}

}  // namespace Internal
}  // namespace Tovrik::HTTP
