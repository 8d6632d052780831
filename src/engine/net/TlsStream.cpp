#include "engine/net/TlsStream.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <mutex>

namespace net {

namespace {

std::string sslErrorText() {
    std::string text;
    while (const unsigned long e = ERR_get_error()) {
        char buf[256];
        ERR_error_string_n(e, buf, sizeof buf);
        if (!text.empty()) text += "; ";
        text += buf;
    }
    return text.empty() ? "unknown TLS failure" : text;
}

bool isAddressLiteral(const std::string& host) {
    unsigned char buf[16];
    return inet_pton(AF_INET, host.c_str(), buf) == 1 || inet_pton(AF_INET6, host.c_str(), buf) == 1;
}

// Lets the handshake run to its end whatever the chain looks like: the verdict is taken afterwards
// from the verify result, the name check and the caller's callback, before any data is sent.
int keepGoing(int, X509_STORE_CTX*) {
    return 1;
}

// A non-blocking call that must wait for the socket: says which way, so the caller polls and retries.
bool wouldBlock(int err, TlsStream::Progress& progress) {
    if (err == SSL_ERROR_WANT_READ)
        progress = TlsStream::Progress::WantRead;
    else if (err == SSL_ERROR_WANT_WRITE)
        progress = TlsStream::Progress::WantWrite;
    else
        return false;
    return true;
}

}  // namespace

// OpenSSL's hooks and the stream's verdict steps, with access to both classes' session state.
struct TlsSessionHooks {
    // A session (TLS 1.2 at the handshake's end, TLS 1.3 tickets with the first reads): kept for the
    // stream's key at once when its certificate was accepted, held by the stream until then otherwise.
    static int onNewSession(SSL* ssl, SSL_SESSION* session) {
        auto* stream = static_cast<TlsStream*>(SSL_get_app_data(ssl));
        if (!stream || stream->sessionKey_.empty()) return 0;
        if (stream->accepted_) {
            stream->context_->keepSession(stream->sessionKey_, session);
        } else {
            SSL_SESSION_free(stream->pendingSession_);
            stream->pendingSession_ = session;
        }
        return 1;  // the reference is ours
    }
    // The handshake offers the session kept for the stream's key, if any.
    static void offerKept(TlsStream& s) {
        if (s.sessionKey_.empty()) return;
        if (SSL_SESSION* kept = s.context_->findSession(s.sessionKey_)) {
            SSL_set_session(s.ssl_, kept);  // takes its own reference
            SSL_SESSION_free(kept);
        }
    }
    static void accepted(TlsStream& s) {
        s.accepted_ = true;
        if (s.pendingSession_) {
            s.context_->keepSession(s.sessionKey_, s.pendingSession_);
            s.pendingSession_ = nullptr;
        }
    }
    // A handshake that failed while offering a kept session must not offer it again.
    static void refused(TlsStream& s) {
        if (!s.sessionKey_.empty()) s.context_->dropSession(s.sessionKey_);
    }
};

TlsContext::TlsContext(const X509Store& roots) {
    make(roots);
}

TlsContext::TlsContext(std::function<const X509Store&()> roots) : roots_(std::move(roots)) {}

TlsContext::~TlsContext() {
    forgetSessions();
    SSL_CTX_free(ctx_);
}

void TlsContext::keepSession(const std::string& key, SSL_SESSION* session) const {
    SSL_SESSION* old = nullptr;
    {
        std::lock_guard lock(sessionsMutex_);
        auto it =
            std::find_if(sessions_.begin(), sessions_.end(), [&](const auto& e) { return e.first == key; });
        if (it != sessions_.end()) {
            old = it->second;
            sessions_.erase(it);
        } else if (sessions_.size() >= kMaxSessions) {
            old = sessions_.front().second;
            sessions_.erase(sessions_.begin());
        }
        sessions_.emplace_back(key, session);
    }
    SSL_SESSION_free(old);
}

SSL_SESSION* TlsContext::findSession(const std::string& key) const {
    std::lock_guard lock(sessionsMutex_);
    for (const auto& [k, session] : sessions_) {
        if (k != key) continue;
        if (!SSL_SESSION_is_resumable(session)) return nullptr;
        SSL_SESSION_up_ref(session);
        return session;
    }
    return nullptr;
}

void TlsContext::dropSession(const std::string& key) const {
    SSL_SESSION* old = nullptr;
    {
        std::lock_guard lock(sessionsMutex_);
        auto it =
            std::find_if(sessions_.begin(), sessions_.end(), [&](const auto& e) { return e.first == key; });
        if (it == sessions_.end()) return;
        old = it->second;
        sessions_.erase(it);
    }
    SSL_SESSION_free(old);
}

std::size_t TlsContext::keptSessions() const {
    std::lock_guard lock(sessionsMutex_);
    return sessions_.size();
}

void TlsContext::forgetSessions() const {
    std::vector<std::pair<std::string, SSL_SESSION*>> gone;
    {
        std::lock_guard lock(sessionsMutex_);
        gone.swap(sessions_);
    }
    for (auto& [k, session] : gone) SSL_SESSION_free(session);
}

SSL_CTX* TlsContext::native() const {
    if (made()) return ctx_;
    std::lock_guard<std::mutex> lock(making_);
    if (!made()) make(roots_());
    return ctx_;
}

void TlsContext::make(const X509Store& roots) const {
    // OpenSSL writes to the socket with write(), which raises SIGPIPE when the peer has gone; a closed
    // connection must be an error of the stream, never the end of the process.
    static std::once_flag ignorePipe;
    std::call_once(ignorePipe, [] { std::signal(SIGPIPE, SIG_IGN); });
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    if (!ctx) throw TlsAuthenticationError("Could not create a TLS context: " + sslErrorText());
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set1_cert_store(ctx, roots.native());
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, &keepGoing);
    SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // Sessions are kept by the context's own table, per server key, never OpenSSL's: its client cache
    // is not looked up by host.
    SSL_CTX_set_session_cache_mode(ctx, SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
    SSL_CTX_sess_set_new_cb(ctx, &TlsSessionHooks::onNewSession);
    ctx_ = ctx;
    made_.store(true, std::memory_order_release);
}

TlsStream::TlsStream(std::unique_ptr<TcpClient> inner, const TlsContext& context, std::string sessionKey)
    : inner_(std::move(inner)),
      ssl_(SSL_new(context.native())),
      context_(&context),
      sessionKey_(std::move(sessionKey)) {
    if (!ssl_) throw TlsAuthenticationError("Could not create a TLS session: " + sslErrorText());
    SSL_set_fd(ssl_, inner_->fd());
    SSL_set_app_data(ssl_, this);
    TlsSessionHooks::offerKept(*this);
}

TlsStream::~TlsStream() {
    close();
    SSL_SESSION_free(pendingSession_);
}

std::size_t TlsStream::bytesSent() const {
    return inner_ ? inner_->bytesSent() : 0;
}

bool TlsStream::sessionReused() const {
    return ssl_ && SSL_session_reused(ssl_) == 1;
}

std::size_t TlsStream::pending() const {
    return ssl_ ? static_cast<std::size_t>(std::max(0, SSL_pending(ssl_))) : 0;
}

void TlsStream::waitFor(int r, const char* what) {
    const int err = SSL_get_error(ssl_, r);
    if (err == SSL_ERROR_WANT_READ) {
        inner_->waitReadable();
    } else if (err == SSL_ERROR_WANT_WRITE) {
        inner_->waitWritable();
    } else if (err == SSL_ERROR_SYSCALL || err == SSL_ERROR_ZERO_RETURN) {
        ERR_clear_error();
        throw SocketError(SocketError::Kind::Io, std::string(what) + ": connection closed by the peer");
    } else {
        throw TlsAuthenticationError(std::string(what) + " failed: " + sslErrorText());
    }
}

void TlsStream::authenticateAsClient(const std::string& host, Validator validator) {
    ERR_clear_error();
    const bool literal = isAddressLiteral(host);
    if (!literal) SSL_set_tlsext_host_name(ssl_, host.c_str());
    try {
        for (;;) {
            const int r = SSL_connect(ssl_);
            if (r == 1) break;
            try {
                waitFor(r, "TLS handshake");
            } catch (const SocketError& e) {
                // A peer hanging up mid-handshake is a failed authentication, not a clean end of stream.
                if (e.kind() == SocketError::Kind::Io) throw TlsAuthenticationError(e.what());
                throw;
            }
        }
        checkPeer(host, validator);
    } catch (const TlsAuthenticationError&) {
        TlsSessionHooks::refused(*this);
        throw;
    }
    TlsSessionHooks::accepted(*this);
}

void TlsStream::checkPeer(const std::string& host, const Validator& validator) {
    const bool literal = isAddressLiteral(host);
    unsigned errors = SslPolicyErrors::None;
    Certificate leaf = Certificate::adopt(SSL_get1_peer_certificate(ssl_));
    std::vector<Certificate> chain;
    if (STACK_OF(X509)* sent = SSL_get_peer_cert_chain(ssl_)) {
        for (int i = 0; i < sk_X509_num(sent); ++i) {
            X509* c = sk_X509_value(sent, i);
            if (leaf && X509_cmp(c, leaf.native()) == 0) continue;
            X509_up_ref(c);
            chain.push_back(Certificate::adopt(c));
        }
    }
    if (!leaf) {
        errors |= SslPolicyErrors::RemoteCertificateNotAvailable;
    } else {
        if (SSL_get_verify_result(ssl_) != X509_V_OK) errors |= SslPolicyErrors::RemoteCertificateChainErrors;
        const int nameOk = literal ? X509_check_ip_asc(leaf.native(), host.c_str(), 0)
                                   : X509_check_host(leaf.native(), host.c_str(), host.size(), 0, nullptr);
        if (nameOk != 1) errors |= SslPolicyErrors::RemoteCertificateNameMismatch;
    }
    const bool accepted = validator ? validator(leaf, chain, errors) : errors == SslPolicyErrors::None;
    if (!accepted) {
        throw TlsAuthenticationError(
            "The remote certificate was rejected by the validation callback (policy errors " +
            std::to_string(errors) + ")");
    }
}

TlsStream::Progress TlsStream::handshakeStep(const std::string& host, const Validator& validator) {
    if (!handshakeStarted_) {
        handshakeStarted_ = true;
        ERR_clear_error();
        if (!isAddressLiteral(host)) SSL_set_tlsext_host_name(ssl_, host.c_str());
    }
    const int r = SSL_connect(ssl_);
    if (r == 1) {
        try {
            checkPeer(host, validator);
        } catch (const TlsAuthenticationError&) {
            TlsSessionHooks::refused(*this);
            throw;
        }
        TlsSessionHooks::accepted(*this);
        return Progress::Done;
    }
    const int err = SSL_get_error(ssl_, r);
    if (err == SSL_ERROR_WANT_READ) return Progress::WantRead;
    if (err == SSL_ERROR_WANT_WRITE) return Progress::WantWrite;
    if (err == SSL_ERROR_SYSCALL || err == SSL_ERROR_ZERO_RETURN) {
        ERR_clear_error();
        throw TlsAuthenticationError("TLS handshake: connection closed by the peer");
    }
    throw TlsAuthenticationError("TLS handshake failed: " + sslErrorText());
}

std::size_t TlsStream::readSome(char* buffer, std::size_t n, Progress& progress) {
    progress = Progress::Done;
    if (n == 0) return 0;
    const int r = SSL_read(ssl_, buffer, static_cast<int>(std::min<std::size_t>(n, 1 << 30)));
    if (r > 0) return static_cast<std::size_t>(r);
    const int err = SSL_get_error(ssl_, r);
    if (wouldBlock(err, progress)) return 0;
    if (err == SSL_ERROR_ZERO_RETURN) return 0;
    if (err == SSL_ERROR_SYSCALL ||
        (err == SSL_ERROR_SSL && ERR_GET_REASON(ERR_peek_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING)) {
        ERR_clear_error();
        return 0;
    }
    throw SocketError(SocketError::Kind::Io, "TLS read failed: " + sslErrorText());
}

std::size_t TlsStream::writeSome(const char* data, std::size_t n, Progress& progress) {
    progress = Progress::Done;
    if (n == 0) return 0;
    const int r = SSL_write(ssl_, data, static_cast<int>(std::min<std::size_t>(n, 1 << 30)));
    if (r > 0) return static_cast<std::size_t>(r);
    const int err = SSL_get_error(ssl_, r);
    if (wouldBlock(err, progress)) return 0;
    ERR_clear_error();
    throw SocketError(SocketError::Kind::Io, "TLS write failed: connection closed by the peer");
}

std::size_t TlsStream::read(char* buffer, std::size_t n) {
    if (n == 0) return 0;
    for (;;) {
        const int r = SSL_read(ssl_, buffer, static_cast<int>(std::min<std::size_t>(n, 1 << 30)));
        if (r > 0) return static_cast<std::size_t>(r);
        const int err = SSL_get_error(ssl_, r);
        if (err == SSL_ERROR_ZERO_RETURN) return 0;
        // Only close_notify ends a TLS stream: a connection that ends without it may have been cut by
        // anyone on the way, and what was read so far may be only part of what the peer sent.
        if (err == SSL_ERROR_SYSCALL || (err == SSL_ERROR_SSL && ERR_GET_REASON(ERR_peek_error()) ==
                                                                     SSL_R_UNEXPECTED_EOF_WHILE_READING)) {
            ERR_clear_error();
            throw SocketError(
                SocketError::Kind::Io,
                "TLS read: the connection ended without close_notify (the data may be truncated)");
        }
        waitFor(r, "TLS read");
    }
}

void TlsStream::write(const char* data, std::size_t n) {
    while (n > 0) {
        const int r = SSL_write(ssl_, data, static_cast<int>(std::min<std::size_t>(n, 1 << 30)));
        if (r > 0) {
            data += r;
            n -= static_cast<std::size_t>(r);
            continue;
        }
        waitFor(r, "TLS write");
    }
}

void TlsStream::close() {
    if (ssl_) {
        // Freed without a shutdown, OpenSSL marks the session unfit for resumption; a quiet shutdown
        // records a deliberate close and sends nothing (a close must never wait on the peer).
        if (SSL_is_init_finished(ssl_)) {
            SSL_set_quiet_shutdown(ssl_, 1);
            SSL_shutdown(ssl_);
            ERR_clear_error();
        }
        SSL_free(ssl_);
        ssl_ = nullptr;
    }
    if (inner_) inner_->close();
}

}  // namespace net
