/*
 * Declares free functions that hide the concrete request and response classes behind shared
 * pointers to IRequest and IResponse. A caller picks a verb helper, or CreateRequest with a method
 * name of its own, and shares ownership of the result with whoever else holds the pointer.
 */
#pragma once
// The public way to make requests and responses of the in-house HTTP client.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/Uri.h"
#include "online/transport/IRequest.h"
#include "online/transport/IResponse.h"

namespace Tovrik::HTTP::HTTPFactory {

// Addresses given as text must be absolute; otherwise std::invalid_argument ("Invalid URI: ...").
std::shared_ptr<IRequest> CreateGet(std::string_view address);
std::shared_ptr<IRequest> CreatePost(std::string_view address);
std::shared_ptr<IRequest> CreatePut(std::string_view address);
std::shared_ptr<IRequest> CreateDelete(std::string_view address);
std::shared_ptr<IRequest> CreateRequest(std::string method, std::string_view address);
// The body is taken by value, so moving a large string in avoids a copy.
std::shared_ptr<IRequest> CreateRequest(std::string method, std::string_view address,
                                        std::optional<std::string> body);
// For an address that is already parsed, which saves turning it back into text first.
std::shared_ptr<IRequest> CreateRequest(std::string method, const net::Uri& address);
std::shared_ptr<IRequest> CreateRequest(std::string method, const net::Uri& address,
                                        std::optional<std::string> body);

std::shared_ptr<IResponse> CreateResponse();
std::shared_ptr<IResponse> CreateResponse(Headers headers, std::optional<std::string> body);
std::shared_ptr<IResponse> CreateResponse(int status, std::string message, Headers headers,
                                          std::optional<std::string> body);

}  // namespace Tovrik::HTTP::HTTPFactory
