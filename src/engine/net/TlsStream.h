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

// The client side settings shared by many connections: protocol defaults (TLS 1.2 and up) and the
// root store the chain is checked against. Thread-safe; the store must outlive the context.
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

  private:
    void make(const X509Store& roots) const;

    std::function<const X509Store&()> roots_;
    mutable std::mutex making_;
    mutable std::atomic<bool> made_{false};
    mutable SSL_CTX* ctx_ = nullptr;
};

class TlsStream final : public Stream {
  public:
    // leaf (may be empty), the chain the peer sent after it, and the flags; true keeps the connection.
    using Validator =
        std::function<bool(const Certificate& leaf, const std::vector<Certificate>& chain, unsigned errors)>;

    TlsStream(std::unique_ptr<TcpClient> inner, const TlsContext& context);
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

    std::size_t read(char* buffer, std::size_t n) override;
    void write(const char* data, std::size_t n) override;
    using Stream::write;
    void close() override;
    void abort() override { inner_->abort(); }

    TcpClient& tcp() { return *inner_; }

  private:
    // Waits as OpenSSL asks after a call returned r; throws for real failures.
    void waitFor(int r, const char* what);
    // The verdict on the peer's certificate once the handshake is done; throws when refused.
    void checkPeer(const std::string& host, const Validator& validator);

    std::unique_ptr<TcpClient> inner_;
    SSL* ssl_ = nullptr;
    bool handshakeStarted_ = false;
};

}  // namespace net
