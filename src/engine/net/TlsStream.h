#pragma once
// A TLS client stream over a TcpClient (OpenSSL libssl). The handshake always checks the server's
// chain against a root store and its name against the expected host; the outcome goes to a validation
// callback as policy-error flags, and the callback's answer decides whether the connection is kept.
// Without a callback only a flawless certificate is accepted. Nothing is written to the peer before the
// verdict.
//
// Ownership: owns the TcpClient. TlsContext must outlive every stream made with it.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/Stream.h"
#include "engine/net/TcpClient.h"
#include "engine/net/X509Store.h"

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;
typedef struct ssl_session_st SSL_SESSION;

namespace net {

// Flags as a validation callback receives them.
enum SslPolicyErrors : unsigned {
    None = 0,
    RemoteCertificateNotAvailable = 1,
    RemoteCertificateNameMismatch = 2,
    RemoteCertificateChainErrors = 4,
};

// The handshake failed or the certificate was refused.
class TlsAuthenticationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The client side settings shared by many connections: protocol defaults (TLS 1.2 and up), the root
// store the chain is checked against, and the sessions kept for resumption: a stream made with a
// session key (its host and port) offers the last session an accepted stream of that key received, so
// a new connection to a known server skips the full handshake. A session is kept only once its
// stream's certificate was accepted, and a resumed handshake runs the same certificate checks on the
// certificate the session carries. Thread-safe; the store must outlive the context.
class TlsContext {
  public:
    // Made at once with these roots. Throws TlsAuthenticationError when OpenSSL cannot make it.
    explicit TlsContext(const X509Store& roots);
    // Made when the first stream is (native()), and only then are the roots asked for: the system's
    // store reads and parses every root certificate on the machine, which a process that never
    // connects should not pay for at start-up. The checks are the same as with the roots given at once.
    explicit TlsContext(std::function<const X509Store&()> roots);
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;
    // Makes the context on the first call (a lazy one). Throws TlsAuthenticationError when OpenSSL
    // cannot make it; the next call tries again.
    SSL_CTX* native() const;
    // The context is made and holds its roots.
    bool made() const { return made_.load(std::memory_order_acquire); }

    // Keys with a session kept, at most this many (the oldest key goes first).
    static constexpr std::size_t kMaxSessions = 64;
    std::size_t keptSessions() const;
    void forgetSessions() const;

  private:
    friend struct TlsSessionHooks;
    void make(const X509Store& roots) const;
    // Takes over the session's reference; replaces the key's older session.
    void keepSession(const std::string& key, SSL_SESSION* session) const;
    // A reference to the key's session (the caller frees it), or null.
    SSL_SESSION* findSession(const std::string& key) const;
    void dropSession(const std::string& key) const;

    std::function<const X509Store&()> roots_;
    mutable std::mutex making_;
    mutable std::atomic<bool> made_{false};
    mutable SSL_CTX* ctx_ = nullptr;
    mutable std::mutex sessionsMutex_;
    mutable std::vector<std::pair<std::string, SSL_SESSION*>> sessions_;  // oldest first
};

class TlsStream final : public Stream {
  public:
    // leaf (may be empty), the chain the peer sent after it, and the flags; true keeps the connection.
    using Validator =
        std::function<bool(const Certificate& leaf, const std::vector<Certificate>& chain, unsigned errors)>;

    // sessionKey names the server (host and port) for session resumption; empty: no resumption.
    TlsStream(std::unique_ptr<TcpClient> inner, const TlsContext& context, std::string sessionKey = {});
    ~TlsStream() override;
    TlsStream(const TlsStream&) = delete;
    TlsStream& operator=(const TlsStream&) = delete;

    // Runs the handshake with host as server name (SNI unless it is an address literal) and checks the
    // name. Throws TlsAuthenticationError when the handshake fails or the certificate is refused, and
    // SocketError for transport failures and time-outs.
    void authenticateAsClient(const std::string& host, Validator validator = {});

    // Non-blocking use, for owners that pump a non-blocking socket: none of these ever waits.
    enum class Progress { Done, WantRead, WantWrite };
    // One step of the handshake; Done once it has completed and the certificate was accepted (the
    // same checks as authenticateAsClient). Throws TlsAuthenticationError as that does.
    Progress handshakeStep(const std::string& host, const Validator& validator = {});
    // Up to n bytes that are ready (0 with WantRead/WantWrite: nothing yet; 0 with Done: the end of
    // the stream). Throws SocketError when the connection fails.
    std::size_t readSome(char* buffer, std::size_t n, Progress& progress);
    // Writes what it can of n bytes; 0 with WantRead/WantWrite when nothing could be written now.
    std::size_t writeSome(const char* data, std::size_t n, Progress& progress);

    // 0 only at the peer's close_notify; a connection that ends without one throws SocketError (Io),
    // as what was read may be cut short.
    std::size_t read(char* buffer, std::size_t n) override;
    void write(const char* data, std::size_t n) override;
    using Stream::write;
    void close() override;
    void abort() override { inner_->abort(); }
    std::size_t bytesSent() const override;

    TcpClient& tcp() { return *inner_; }
    // The handshake resumed a kept session.
    bool sessionReused() const;
    // Decrypted bytes waiting inside the TLS layer (read from the socket, not yet by the caller).
    std::size_t pending() const;

  private:
    friend struct TlsSessionHooks;
    // Waits as OpenSSL asks after a call returned r; throws for real failures.
    void waitFor(int r, const char* what);
    // The verdict on the peer's certificate once the handshake is done; throws when refused.
    void checkPeer(const std::string& host, const Validator& validator);

    std::unique_ptr<TcpClient> inner_;
    SSL* ssl_ = nullptr;
    bool handshakeStarted_ = false;
    const TlsContext* context_ = nullptr;
    std::string sessionKey_;
    bool accepted_ = false;                  // the certificate passed its checks
    SSL_SESSION* pendingSession_ = nullptr;  // received before that verdict, kept on acceptance
};

}  // namespace net
