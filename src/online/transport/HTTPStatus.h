/*
 * Names integer status codes so that a response's status can be compared with a word. They are
 * plain int constants, not an enum, so a status read from the wire needs no cast, even one that
 * has no name here, such as 308 or 429. The first digit gives the class (2 success, 3 redirection,
 * 4 client error, 5 server error), so status / 100 == 2 holds for 200 and 206 alike.
 */
#pragma once
// The status codes of HTTP/1.1 by their standard phrases.
namespace Tovrik::HTTP::HTTPStatus {
inline constexpr int CONTINUE = 100;
inline constexpr int SWITCHING_PROTOCOLS = 101;
inline constexpr int OK = 200;
inline constexpr int CREATED = 201;
inline constexpr int ACCEPTED = 202;
inline constexpr int NON_AUTHORITATIVE_INFORMATION = 203;
inline constexpr int NO_CONTENT = 204;
inline constexpr int RESET_CONTENT = 205;
inline constexpr int PARTIAL_CONTENT = 206;
inline constexpr int MULTIPLE_CHOICES = 300;
inline constexpr int MOVED_PERMANENTLY = 301;
inline constexpr int FOUND = 302;
inline constexpr int SEE_OTHER = 303;
inline constexpr int NOT_MODIFIED = 304;
inline constexpr int USE_PROXY = 305;
// The step from 305 to 307 is intended: HTTP/1.1 reserves 306 and no longer uses it.
inline constexpr int TEMPORARY_REDIRECT = 307;
inline constexpr int BAD_REQUEST = 400;
inline constexpr int UNAUTHORIZED = 401;
inline constexpr int PAYMENT_REQUIRED = 402;
inline constexpr int FORBIDDEN = 403;
inline constexpr int NOT_FOUND = 404;
inline constexpr int METHOD_NOT_ALLOWED = 405;
inline constexpr int NOT_ACCEPTABLE = 406;
inline constexpr int PROXY_AUTHENTICATION_REQUIRED = 407;
inline constexpr int REQUEST_TIMEOUT = 408;
inline constexpr int CONFLICT = 409;
inline constexpr int GONE = 410;
inline constexpr int LENGTH_REQUIRED = 411;
inline constexpr int PRECONDITION_FAILED = 412;
inline constexpr int REQUEST_ENTITY_TOO_LARGE = 413;
inline constexpr int REQUEST_URI_TOO_LONG = 414;
inline constexpr int UNSUPPORTED_MEDIA_TYPE = 415;
inline constexpr int REQUESTED_RANGE_NOT_SATISFIABLE = 416;
inline constexpr int EXPECTATION_FAILED = 417;
inline constexpr int INTERNAL_SERVER_ERROR = 500;
inline constexpr int NOT_IMPLEMENTED = 501;
inline constexpr int BAD_GATEWAY = 502;
inline constexpr int SERVICE_UNAVAILABLE = 503;
inline constexpr int GATEWAY_TIMEOUT = 504;
inline constexpr int HTTP_VERSION_NOT_SUPPORTED = 505;
}  // namespace Tovrik::HTTP::HTTPStatus
