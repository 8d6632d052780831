#pragma once
// A certificate authority made on this machine with OpenSSL (EC P-256 keys), and server certificates it
// issues for given host names, optionally already expired: what the local services serve TLS with (made
// at their first start) and what the tests make their stand-ins' certificates with. The authority's key
// lives only as long as the object: nothing can be issued with it once it is gone.
#include <memory>
#include <string>
#include <vector>

struct x509_st;
struct evp_pkey_st;
struct ssl_ctx_st;

namespace services {

struct ServerCert {
    std::string certPem;  // the leaf only
    std::string keyPem;
};

struct OpenSslFree {
    void operator()(x509_st* cert) const;
    void operator()(evp_pkey_st* key) const;
    void operator()(ssl_ctx_st* ctx) const;
};

// A server certificate as OpenSSL objects, for servers that take them as they are.
struct ParsedCert {
    std::unique_ptr<x509_st, OpenSslFree> cert;
    std::unique_ptr<evp_pkey_st, OpenSslFree> key;
};

// Throws std::runtime_error "<who>: bad certificate or key" when either text does not parse.
ParsedCert parseServerCert(const ServerCert& cert, const std::string& who);
// A TLS server context serving the certificate, TLS 1.2 at the least and no CBC suite; throws as
// parseServerCert does, or when the key does not belong to the certificate.
std::unique_ptr<ssl_ctx_st, OpenSslFree> makeServerContext(const ServerCert& cert, const std::string& who);

class LocalCa {
  public:
    explicit LocalCa(const std::string& commonName);
    ~LocalCa();
    LocalCa(const LocalCa&) = delete;
    LocalCa& operator=(const LocalCa&) = delete;

    const std::string& certPem() const { return certPem_; }
    // A server certificate for the DNS names and IP addresses, with a random 16-byte serial; valid from
    // yesterday for validDays days in all, or (expired) for two days ending yesterday.
    ServerCert issue(const std::vector<std::string>& dnsNames, const std::vector<std::string>& ips = {},
                     bool expired = false, int validDays = 30) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;  // the OpenSSL key and certificate
    std::string certPem_;
};

}  // namespace services
