#pragma once
// A certificate authority made on this machine with OpenSSL (EC P-256 keys), and server certificates it
// issues for given host names, optionally already expired: what the local services serve TLS with (made
// at their first start) and what the tests make their stand-ins' certificates with. The authority's key
// lives only as long as the object: nothing can be issued with it once it is gone.
#include <memory>
#include <string>
#include <vector>

namespace services {

struct ServerCert {
    std::string certPem;  // the leaf only
    std::string keyPem;
};

class LocalCa {
  public:
    explicit LocalCa(const std::string& commonName);
    ~LocalCa();
    LocalCa(const LocalCa&) = delete;
    LocalCa& operator=(const LocalCa&) = delete;

    const std::string& certPem() const { return certPem_; }
    // A server certificate for the DNS names and IP addresses; valid from yesterday for validDays
    // days, or (expired) for two days ending yesterday.
    ServerCert issue(const std::vector<std::string>& dnsNames, const std::vector<std::string>& ips = {},
                     bool expired = false, int validDays = 30) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;  // the OpenSSL key and certificate
    std::string certPem_;
};

}  // namespace services
