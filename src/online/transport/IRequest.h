#pragma once
// A request of the in-house HTTP client as game code sees it. Made by HTTPFactory (or the web clients)
// and always held by std::shared_ptr: an asynchronous exchange keeps its request alive on the worker.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Uri.h"
#include "online/transport/HTTPException.h"
#include "online/transport/Headers.h"
#include "online/transport/IResponse.h"

namespace Tovrik::HTTP {

// Who may do what in each state:
// One simulated outcome for fault simulation: a weight, a socket error code (0: none) and a response.
struct SimulatedRequestResult {
    float chance = 0;
    int socketError = 0;
    std::shared_ptr<IResponse> response;
};

enum class RequestState {
    Waiting = 0,   // an exchange is starting or connecting; the worker owns headers and address
    Reading = 1,   // the request went out and the answer is being read
    Done = 2,      // final: the response is stored; callers read it
    Canceled = 3,  // final: a caller cancelled; the worker stops at its next check, stores nothing
    TimedOut = 4,  // final: the time limit passed; the worker stops, stores nothing
    Error = 5,     // final: the exception is recorded, no response
};
const char* ToString(RequestState state);

class IRequest {
  public:
    virtual ~IRequest() = default;
    // The method and body, sent unchanged on every attempt.
    virtual const std::string& method() const = 0;
    virtual const std::string& protocol() const = 0;
    virtual const std::optional<std::string>& bytes() const = 0;
    virtual void setBytes(std::optional<std::string> body) = 0;
    // The absolute address; an exchange replaces it by a redirect's (301, 302, 307) absolute Location.
    virtual net::Uri uri() const = 0;
    virtual void setUri(net::Uri uri) = 0;
    virtual std::shared_ptr<IResponse> response() const = 0;
    virtual void setResponse(std::shared_ptr<IResponse> response) = 0;
    // Attempts an exchange may make, the first included. When the last one is redirected again, that
    // redirect is the response (Done, not successful).
    virtual uint32_t maxRedirectCount() const = 0;
    virtual void setMaxRedirectCount(uint32_t count) = 0;
    virtual bool acceptGzip() const = 0;
    virtual void setAcceptGzip(bool accept) = 0;
    virtual RecordedException exception() const = 0;
    virtual void setException(std::exception_ptr e) = 0;
    virtual RequestState state() const = 0;
    // Callers may set Canceled or TimedOut at any time; a running exchange stops at once.
    virtual void setState(RequestState state) = 0;
    virtual bool ignoreContentMD5() const = 0;
    virtual void setIgnoreContentMD5(bool ignore) = 0;
    // Seconds; 0 or less means no limit.
    virtual float timeout() const = 0;
    virtual void setTimeout(float seconds) = 0;
    virtual float minBackOffTime() const = 0;
    virtual void setMinBackOffTime(float seconds) = 0;
    virtual float maxBackOffTime() const = 0;
    virtual void setMaxBackOffTime(float seconds) = 0;
    virtual Headers& headers() = 0;
    virtual bool isFinished() const = 0;
    virtual bool isSuccessful() const = 0;
    virtual std::string statusMessage() const = 0;
    virtual void FetchResponse() = 0;
    virtual void FetchResponseAsync() = 0;
    // Fault simulation carried by the request for the client-information front; not consulted here.
    virtual float simulatedRequestLatency() const = 0;
    virtual void setSimulatedRequestLatency(float seconds) = 0;
    virtual const std::vector<SimulatedRequestResult>& simulatedRequestResults() const = 0;
    virtual void setSimulatedRequestResults(std::vector<SimulatedRequestResult> results) = 0;
};

}  // namespace Tovrik::HTTP
