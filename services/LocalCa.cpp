/*
 * Makes a self-signed EC P-256 authority in memory, signs server certificates with it, and turns
 * PEM text into OpenSSL objects and TLS server contexts. The constructor builds the root once;
 * issue then reads only its name, key and key identifier, so one authority can sign many leaves.
 * Keys and certificates leave as PEM text, which parseServerCert reads back and makeServerContext
 * loads into a context.
 */
#include "services/LocalCa.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace services {

// One deleter type serves all three OpenSSL structs, the overload being picked by pointer type;
// the bodies stand here because the header only forward-declares the structs.
void OpenSslFree::operator()(X509* cert) const {
    X509_free(cert);
}
void OpenSslFree::operator()(EVP_PKEY* key) const {
    EVP_PKEY_free(key);
}
void OpenSslFree::operator()(SSL_CTX* ctx) const {
    SSL_CTX_free(ctx);
}

namespace {
// A suite's signature part must fit the certificate's key: a leaf from LocalCa has a P-256 key and
// uses the ECDSA entries, while the RSA entries serve a certificate with an RSA key.
constexpr const char* kTls12Ciphers =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-ECDSA-CHACHA20-POLY1305:"
    "ECDHE-RSA-AES128-GCM-SHA256:ECDHE-RSA-AES256-GCM-SHA384:ECDHE-RSA-CHACHA20-POLY1305";
}  // namespace

// Each memory BIO reads the string in place, so it is freed before the string can go. A text that
// does not parse leaves a null pointer, and the throw still frees the half that did parse. Only
// the first certificate in the text is read.
ParsedCert parseServerCert(const ServerCert& cert, const std::string& who) {
    ParsedCert parsed;
    BIO* cb = BIO_new_mem_buf(cert.certPem.data(), static_cast<int>(cert.certPem.size()));
    parsed.cert.reset(PEM_read_bio_X509(cb, nullptr, nullptr, nullptr));
    BIO_free(cb);
    BIO* kb = BIO_new_mem_buf(cert.keyPem.data(), static_cast<int>(cert.keyPem.size()));
    parsed.key.reset(PEM_read_bio_PrivateKey(kb, nullptr, nullptr, nullptr));
    BIO_free(kb);
    if (!parsed.cert || !parsed.key) throw std::runtime_error(who + ": bad certificate or key");
    return parsed;
}

std::unique_ptr<SSL_CTX, OpenSslFree> makeServerContext(const ServerCert& cert, const std::string& who) {
    const ParsedCert parsed = parseServerCert(cert, who);
    std::unique_ptr<SSL_CTX, OpenSslFree> ctx(SSL_CTX_new(TLS_server_method()));
    // The context takes its own references to the certificate and key, so parsed may free its ones
    // on return.
    if (!ctx || SSL_CTX_use_certificate(ctx.get(), parsed.cert.get()) != 1 ||
        SSL_CTX_use_PrivateKey(ctx.get(), parsed.key.get()) != 1 || SSL_CTX_check_private_key(ctx.get()) != 1)
        throw std::runtime_error(who + ": bad certificate or key");
    // TLS 1.2 at the least, and under 1.2 only forward-secret AEAD suites (no CBC, no static RSA); the
    // 1.3 suites are all AEAD.
    if (SSL_CTX_set_min_proto_version(ctx.get(), TLS1_2_VERSION) != 1 ||
        SSL_CTX_set_cipher_list(ctx.get(), kTls12Ciphers) != 1)
        throw std::runtime_error(who + ": the TLS settings were refused");
    // With the server's preference the order of kTls12Ciphers decides, not the client's.
    SSL_CTX_set_options(ctx.get(), SSL_OP_CIPHER_SERVER_PREFERENCE | SSL_OP_NO_RENEGOTIATION);
    return ctx;
}

namespace {

// The data pointer leads into the BIO's own buffer, which has no terminator: the text is copied by
// length before the BIO is freed.
std::string toPem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    std::string s(data, static_cast<std::size_t>(n));
    BIO_free(bio);
    return s;
}

// No cipher and no passphrase: the key is written unencrypted, so parseServerCert can read it
// without asking for a password.
std::string keyPem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    std::string s(data, static_cast<std::size_t>(n));
    BIO_free(bio);
    return s;
}

// The context names issuer and subject because some values are computed from them: "hash" from the
// subject's public key, "keyid" from the issuer's key identifier. Both must be set before the
// call. X509_add_ext stores a copy, so ext is freed here.
void addExt(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) throw std::runtime_error("LocalCa: bad extension " + value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A serial of 16 random bytes (the top bit clear, so it stays positive in 16 bytes of DER).
void setRandomSerial(X509* cert) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("LocalCa: no random bytes for a serial");
    // Setting 0x40 keeps the first byte from being zero, which the number would drop: 0x00 becomes
    // 0x40 and 0xff becomes 0x7f, so the length is 16 bytes each time.
    bytes[0] = static_cast<unsigned char>((bytes[0] & 0x7f) | 0x40);
    BIGNUM* bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
    const bool ok = bn && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert)) != nullptr;
    BN_free(bn);
    if (!ok) throw std::runtime_error("LocalCa: the serial could not be set");
}

// Returns an unsigned certificate without an issuer, owned by the caller, who sets the issuer and
// extensions and signs last. The days count from now and may be negative.
X509* makeCert(EVP_PKEY* key, const std::string& cn, long fromDays, long toDays) {
    X509* cert = X509_new();
    // The version field counts from zero: 2 means X.509 v3, which extensions need.
    X509_set_version(cert, 2);
    setRandomSerial(cert);
    X509_gmtime_adj(X509_getm_notBefore(cert), fromDays * 86400);
    X509_gmtime_adj(X509_getm_notAfter(cert), toDays * 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn.c_str()),
                               -1, -1, 0);
    return cert;
}

}  // namespace

struct LocalCa::Impl {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    // Also runs when the LocalCa constructor throws midway; both free functions accept null.
    ~Impl() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

LocalCa::LocalCa(const std::string& commonName) : impl_(std::make_unique<Impl>()) {
    impl_->key = EVP_EC_gen("P-256");
    if (!impl_->key) throw std::runtime_error("LocalCa: key generation failed");
    impl_->cert = makeCert(impl_->key, commonName, -2, 3650);
    X509_set_issuer_name(impl_->cert, X509_get_subject_name(impl_->cert));
    addExt(impl_->cert, impl_->cert, NID_basic_constraints, "critical,CA:TRUE");
    addExt(impl_->cert, impl_->cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    // issue needs this identifier: its "keyid:always" copies it from the root.
    addExt(impl_->cert, impl_->cert, NID_subject_key_identifier, "hash");
    // The signature covers every field and extension, so nothing may be changed after it.
    X509_sign(impl_->cert, impl_->key, EVP_sha256());
    certPem_ = toPem(impl_->cert);
}

LocalCa::~LocalCa() = default;

ServerCert LocalCa::issue(const std::vector<std::string>& dnsNames, const std::vector<std::string>& ips,
                          bool expired, int validDays) const {
    // With validDays 30 the leaf runs from day -1 to day 29; an expired one runs from day -3 to
    // day -1 and ignores validDays.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = expired ? makeCert(key, dnsNames.empty() ? "server" : dnsNames[0], -3, -1)
                         : makeCert(key, dnsNames.empty() ? "server" : dnsNames[0], -1, validDays - 1);
    X509_set_issuer_name(cert, X509_get_subject_name(impl_->cert));
    std::string san;
    for (const auto& d : dnsNames) san += (san.empty() ? "" : ",") + std::string("DNS:") + d;
    for (const auto& ip : ips) san += (san.empty() ? "" : ",") + std::string("IP:") + ip;
    addExt(cert, impl_->cert, NID_basic_constraints, "critical,CA:FALSE");
    addExt(cert, impl_->cert, NID_ext_key_usage, "serverAuth");
    addExt(cert, impl_->cert, NID_authority_key_identifier, "keyid:always");
    if (!san.empty()) addExt(cert, impl_->cert, NID_subject_alt_name, san);
    X509_sign(cert, impl_->key, EVP_sha256());
    ServerCert out{toPem(cert), keyPem(key)};
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}

}  // namespace services
