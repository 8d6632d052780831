#pragma once
// A response of the in-house HTTP client and its parser (status line, headers, length-delimited,
// chunked or read-to-close bodies, gzip, Content-MD5). Everything read from the peer is bounded by
// Limits, so an endless header or body is an error, never unbounded memory.
//
// Ownership: made and filled by the exchange on its thread; read by callers once the request is
// finished. Only the chunk list is shared while a chunked body is read (TakeChunk, under its lock).
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/ReplyBudget.h"
#include "engine/net/Stream.h"
#include "online/transport/IResponse.h"

namespace Tovrik::HTTP::Internal {

// Bounds of what one response may bring.
struct ResponseLimits {
    std::size_t maxLineBytes = 16 * 1024;
    std::size_t maxHeaderBytes = 256 * 1024;  // status line, headers and trailers together
    std::size_t maxHeaderLines = 1000;
    std::size_t maxBodyBytes = 8u << 20;  // after decompression too
};
// Besides these, what a body holds while it is read (received and inflated bytes) draws on the
// process's bound for all replies in flight (net::ReplyBudget): a reply that would pass it fails with
// HTTPException "Response body refused: ...".

class Response final : public IResponse {
  public:
    using Limits = ResponseLimits;

    Response();
    Response(Headers headers, std::optional<std::string> body);
    Response(int status, std::string message, Headers headers, std::optional<std::string> body);

    int status() const override { return status_; }
    void setStatus(int status) override { status_ = status; }
    const std::string& message() const override { return message_; }
    void setMessage(std::string message) override { message_ = std::move(message); }
    const std::optional<std::string>& bytes() const override { return bytes_; }
    void setBytes(std::optional<std::string> bytes) override { bytes_ = std::move(bytes); }
    Headers& headers() override { return headers_; }
    const Headers& headers() const override { return headers_; }
    ResponseCategory category() const override;

    // The body as text, "" without one.
    std::string ToString() const;
    // The bytes decoded by the Content-Type charset (utf-8, us-ascii, iso-8859-1; others as UTF-8),
    // as UTF-8 text; nullopt for no bytes.
    static std::optional<std::string> ContentAsString(const std::optional<std::string>& bytes,
                                                      const Headers& headers);

    // Removes and returns the first chunk read so far, nullopt when none is waiting. Thread-safe.
    std::optional<std::string> TakeChunk();

    // Reads one response, past any interim (1xx) answers before it. noBody: the request was a HEAD, so
    // no body follows whatever the headers say. The codings gzip, x-gzip and deflate are undone, whether
    // listed in Transfer-Encoding (before a final "chunked", which frames the body) or in Content-Encoding,
    // in any case and as lists. Throws HTTPException (bad status line or a status that is no decimal integer,
    // a header line without ':', an unasked 101, a Content-Length that is not one number, a coding it cannot
    // undo, Content-MD5 mismatch, limits), EndOfStreamException (the connection ended inside the headers, the
    // chunks or the announced length), std::invalid_argument (bad chunk size), std::overflow_error
    // (Content-Length above 2147483647), InvalidDataException (broken gzip or deflate data) and the stream's
    // SocketError (over TLS also for a connection that ended without close_notify, whatever the
    // framing).
    void ReadFromStream(net::Stream& stream, bool ignoreContentMD5, bool noBody = false);
    void ReadFromStream(net::Stream& stream, bool ignoreContentMD5, bool noBody, const Limits& limits);

    // The whole gzip data decompressed (several members are joined); InvalidDataException when broken.
    // With a lease, the output draws on it as it grows (HTTPException when refused).
    static std::string UnZip(std::string_view data, std::size_t maxOut = ResponseLimits{}.maxBodyBytes,
                             net::ReplyBudget::Lease* lease = nullptr);

    static void LogWarning(const std::string& msg);

  private:
    void appendChunk(std::string data);

    int status_ = 200;
    std::string message_ = "OK";
    std::optional<std::string> bytes_;
    Headers headers_;
    std::mutex chunksLock_;
    std::optional<std::deque<std::string>> chunks_;
};

}  // namespace Tovrik::HTTP::Internal
