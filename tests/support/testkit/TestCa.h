#pragma once
// A certificate authority made at test time with OpenSSL (EC P-256 keys), and server certificates it
// issues for given host names, optionally already expired.
#include <memory>
#include <string>
#include <vector>

namespace testkit {

struct TestCert {
    std::string certPem;  // the leaf only
    std::string keyPem;
};

class TestCa {
  public:
    explicit TestCa(const std::string& commonName);
    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    const std::string& certPem() const { return certPem_; }
    // A server certificate for the DNS names and IP addresses; valid from yesterday for validDays
    // days, or (expired) for two days ending yesterday.
    TestCert issue(const std::vector<std::string>& dnsNames, const std::vector<std::string>& ips = {},
                   bool expired = false, int validDays = 30) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;  // the OpenSSL key and certificate
    std::string certPem_;
};

}  // namespace testkit
