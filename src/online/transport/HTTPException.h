#pragma once
// The failures of the in-house HTTP client. Inside the client failures are exceptions; the exchange
// turns them into the request's state and recorded exception (see Request).
#include <exception>
#include <stdexcept>
#include <string>

namespace Tovrik::HTTP {

class HTTPException : public std::runtime_error {
  public:
    explicit HTTPException(const std::string& message) : std::runtime_error(message) {}
    HTTPException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), inner_(std::move(inner)) {}
    const std::exception_ptr& inner() const { return inner_; }

  private:
    std::exception_ptr inner_;
};

// The host is backing off; no connection was made.
class HTTPBackOffException : public HTTPException {
  public:
    using HTTPException::HTTPException;
};

// The TLS handshake failed or the server's certificate was refused.
class HTTPSecurityException : public HTTPException {
  public:
    using HTTPException::HTTPException;
};

namespace Internal {
// Raised at a check when a caller cancelled the request or its time limit passed. Not an HTTPException.
class HTTPRequestCanceledException : public std::runtime_error {
  public:
    explicit HTTPRequestCanceledException(const std::string& message) : std::runtime_error(message) {}
};
}  // namespace Internal

// A failure as a request records it: the exception, its type name as statusMessage shows it
// ("HTTPException", "SocketException", "EndOfStreamException", ...) and its message.
struct RecordedException {
    std::exception_ptr exception;
    std::string type;
    std::string message;
    explicit operator bool() const { return exception != nullptr; }
    static RecordedException From(std::exception_ptr e);
};

}  // namespace Tovrik::HTTP
