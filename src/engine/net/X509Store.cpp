/*
 * Wraps OpenSSL certificates in shared handles and checks chains against a set of anchors. Bytes
 * are parsed into a Certificate, which add() hands to the OpenSSL store and also keeps in added_;
 * verify() then builds a temporary context over that store for each call. OpenSSL's error queue is
 * shared by everything on a thread, so it is emptied around calls whose errors are reported or
 * ignored.
 */
#include "engine/net/X509Store.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <mutex>

namespace net {

namespace {

// Takes the earliest queued error, usually the nearest to the cause, and drops the rest so they
// cannot colour a later report.
std::string lastSslError() {
    const unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (e == 0) return "unknown error";
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    return buf;
}

std::string der(X509* cert) {
    unsigned char* out = nullptr;
    // Given a null pointer, i2d_X509 allocates the buffer itself, hence the OPENSSL_free below.
    const int n = i2d_X509(cert, &out);
    if (n <= 0) return {};
    std::string s(reinterpret_cast<char*>(out), static_cast<std::size_t>(n));
    OPENSSL_free(out);
    return s;
}

}  // namespace

Certificate Certificate::adopt(X509* cert) {
    Certificate c;
    if (cert) c.cert_ = std::shared_ptr<X509>(cert, &X509_free);
    return c;
}

std::optional<Certificate> Certificate::fromBytes(std::string_view bytes, std::string* error) {
    ERR_clear_error();
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())), &BIO_free);
    X509* cert = nullptr;
    // The marker may stand anywhere, so text ahead of the PEM block is accepted; only the first
    // certificate is read.
    if (bytes.find("-----BEGIN") != std::string_view::npos) {
        cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
    } else {
        // d2i_X509 advances the pointer it is given, so it gets a local one.
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        cert = d2i_X509(nullptr, &p, static_cast<long>(bytes.size()));
    }
    if (!cert) {
        if (error) *error = "not a certificate (" + lastSslError() + ")";
        return std::nullopt;
    }
    return adopt(cert);
}

std::string Certificate::subject() const {
    if (!cert_) return {};
    char buf[512];
    X509_NAME_oneline(X509_get_subject_name(cert_.get()), buf, sizeof buf);
    return buf;
}

std::string Certificate::toPem() const {
    if (!cert_) return {};
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_X509(bio.get(), cert_.get());
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    // The data belongs to the BIO, so it is copied out before the BIO is freed.
    return std::string(data, static_cast<std::size_t>(n));
}

bool Certificate::operator==(const Certificate& other) const {
    // Two empty handles are equal; an empty one never equals a filled one.
    if (!cert_ || !other.cert_) return cert_ == other.cert_;
    return X509_cmp(cert_.get(), other.cert_.get()) == 0 && der(cert_.get()) == der(other.cert_.get());
}

X509Store::X509Store() : store_(X509_STORE_new()) {}
X509Store::~X509Store() {
    X509_STORE_free(store_);
}

void X509Store::addSystemRoots() {
    X509_STORE_set_default_paths(store_);
}

void X509Store::add(const Certificate& anchor) {
    if (!anchor) return;
    X509_STORE_add_cert(store_, anchor.native());  // a duplicate is refused quietly
    ERR_clear_error();
    added_.push_back(anchor);
}

// Looks only at anchors passed to add(); system roots are not listed in added_.
bool X509Store::contains(const Certificate& cert) const {
    for (const Certificate& c : added_)
        if (c == cert) return true;
    return false;
}

int X509Store::verify(const Certificate& leaf, const std::vector<Certificate>& intermediates,
                      std::string* error) const {
    if (!leaf) {
        if (error) *error = "no certificate";
        return X509_V_ERR_UNSPECIFIED;
    }
    // The stack borrows its certificates: sk_X509_free releases the stack alone. It is declared
    // before the context, which points to it and so must be destroyed first.
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> chain(
        sk_X509_new_null(), [](STACK_OF(X509) * s) { sk_X509_free(s); });
    for (const Certificate& c : intermediates) sk_X509_push(chain.get(), c.native());
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(),
                                                                        &X509_STORE_CTX_free);
    if (!X509_STORE_CTX_init(ctx.get(), store_, leaf.native(), chain.get())) {
        if (error) *error = lastSslError();
        return X509_V_ERR_UNSPECIFIED;
    }
    const int ok = X509_verify_cert(ctx.get());
    const int code = ok == 1 ? X509_V_OK : X509_STORE_CTX_get_error(ctx.get());
    if (error) *error = code == X509_V_OK ? "" : X509_verify_cert_error_string(code);
    ERR_clear_error();
    // A call that did not succeed must not read as success: ok = -1 with a stored code of 0
    // answers X509_V_ERR_UNSPECIFIED.
    return code == X509_V_OK && ok != 1 ? X509_V_ERR_UNSPECIFIED : code;
}

const X509Store& X509Store::system() {
    static X509Store* store = [] {
        static X509Store s;
        s.addSystemRoots();
        return &s;
    }();
    return *store;
}

}  // namespace net
