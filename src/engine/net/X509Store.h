#pragma once
// X.509 certificates and trust stores over OpenSSL's libcrypto.
//
// Certificate: a shared, immutable handle to one certificate (copies share it).
// X509Store: a set of trust anchors (the system roots and/or added certificates) that can verify a
// chain. Fill a store before sharing it between threads; verifying is then thread-safe.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct x509_st X509;
typedef struct x509_store_st X509_STORE;

namespace net {

class Certificate {
  public:
    Certificate() = default;
    // Takes one reference of the given certificate.
    static Certificate adopt(X509* cert);
    // A PEM ("-----BEGIN CERTIFICATE-----") or DER certificate; nullopt with the reason in error.
    static std::optional<Certificate> fromBytes(std::string_view bytes, std::string* error = nullptr);

    explicit operator bool() const { return cert_ != nullptr; }
    X509* native() const { return cert_.get(); }
    std::string subject() const;
    std::string toPem() const;
    // Same DER encoding.
    bool operator==(const Certificate& other) const;

  private:
    std::shared_ptr<X509> cert_;
};

class X509Store {
  public:
    X509Store();
    ~X509Store();
    X509Store(const X509Store&) = delete;
    X509Store& operator=(const X509Store&) = delete;

    // The operating system's roots (OpenSSL's default paths) as anchors of this store.
    void addSystemRoots();
    void add(const Certificate& anchor);
    const std::vector<Certificate>& added() const { return added_; }
    bool contains(const Certificate& cert) const;

    // Verifies the leaf against this store's anchors with the intermediates the peer sent, without
    // revocation checks. Answers 0 (OpenSSL's X509_V_OK) or the first failure's code, with its text.
    int verify(const Certificate& leaf, const std::vector<Certificate>& intermediates,
               std::string* error = nullptr) const;

    X509_STORE* native() const { return store_; }

    // The process-wide store of the system roots, made on first use.
    static const X509Store& system();

  private:
    X509_STORE* store_;
    std::vector<Certificate> added_;
};

}  // namespace net
