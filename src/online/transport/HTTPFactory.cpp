/*
 * Builds Request and Response objects and returns them as shared pointers to their interfaces, so
 * callers need not include the concrete classes. The verb helpers go through CreateRequest, whose
 * overloads differ in whether the address is text or a parsed net::Uri and in whether a body is
 * passed.
 */
#include "online/transport/HTTPFactory.h"

#include "online/transport/Request.h"
#include "online/transport/Response.h"

namespace Tovrik::HTTP::HTTPFactory {

using Internal::Request;
using Internal::Response;

std::shared_ptr<IRequest> CreateGet(std::string_view a) {
    return CreateRequest("GET", a);
}
std::shared_ptr<IRequest> CreatePost(std::string_view a) {
    return CreateRequest("POST", a);
}
std::shared_ptr<IRequest> CreatePut(std::string_view a) {
    return CreateRequest("PUT", a);
}
std::shared_ptr<IRequest> CreateDelete(std::string_view a) {
    return CreateRequest("DELETE", a);
}

std::shared_ptr<IRequest> CreateRequest(std::string method, std::string_view address) {
    // The address text goes to the Request constructor as it stands, so a malformed one throws out
    // of this call and no request is returned.
    return std::make_shared<Request>(std::move(method), address);
}
std::shared_ptr<IRequest> CreateRequest(std::string method, std::string_view address,
                                        std::optional<std::string> body) {
    // An empty optional is handed on as such, which keeps "no body" distinct from a body that is
    // an empty string.
    return std::make_shared<Request>(std::move(method), address, std::move(body));
}
std::shared_ptr<IRequest> CreateRequest(std::string method, const net::Uri& address) {
    return std::make_shared<Request>(std::move(method), address);
}
std::shared_ptr<IRequest> CreateRequest(std::string method, const net::Uri& address,
                                        std::optional<std::string> body) {
    return std::make_shared<Request>(std::move(method), address, std::move(body));
}

std::shared_ptr<IResponse> CreateResponse() {
    return std::make_shared<Response>();
}
std::shared_ptr<IResponse> CreateResponse(Headers headers, std::optional<std::string> body) {
    return std::make_shared<Response>(std::move(headers), std::move(body));
}
std::shared_ptr<IResponse> CreateResponse(int status, std::string message, Headers headers,
                                          std::optional<std::string> body) {
    // The status is passed on without a range check here.
    return std::make_shared<Response>(status, std::move(message), std::move(headers), std::move(body));
}

}  // namespace Tovrik::HTTP::HTTPFactory
