#pragma once
// A response of the in-house HTTP client as game code sees it.
#include <optional>
#include <string>

#include "online/transport/Headers.h"

namespace Tovrik::HTTP {

enum class ResponseCategory {
    Unknown = 0,
    Informational = 1,
    Successful = 2,
    Redirection = 3,
    ClientError = 4,
    ServerError = 5
};
const char* ToString(ResponseCategory category);

class IResponse {
  public:
    virtual ~IResponse() = default;
    virtual int status() const = 0;
    virtual void setStatus(int status) = 0;
    virtual const std::string& message() const = 0;
    virtual void setMessage(std::string message) = 0;
    // The body; nullopt for none.
    virtual const std::optional<std::string>& bytes() const = 0;
    virtual void setBytes(std::optional<std::string> bytes) = 0;
    virtual Headers& headers() = 0;
    virtual const Headers& headers() const = 0;
    virtual ResponseCategory category() const = 0;
};

}  // namespace Tovrik::HTTP
