#include "online/transport/TrustedCertificates.h"

#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Tovrik::HTTP::Internal {

namespace {

struct Store {
    std::once_flag once;
    std::vector<net::Certificate> trusted;
    // System roots plus the shipped ones: the anchors of the second check, and all the libcurl stack
    // trusts. A reload makes a new one; transfers still holding the old one keep it alive.
    std::shared_ptr<net::X509Store> combined = std::make_shared<net::X509Store>();
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

void TrustedCertificates::Init() {
    Store& s = store();
    std::call_once(s.once, [&] {
        s.trusted = LoadTrusted();
        s.combined->addSystemRoots();
        for (const net::Certificate& c : s.trusted) s.combined->add(c);
    });
}

void TrustedCertificates::ReloadForTesting() {
    Store& s = store();
    // Loaded once here, not once by a first Init and again below (each load logs its bad roots).
    std::call_once(s.once, [] {});
    s.trusted = LoadTrusted();
    s.combined = std::make_shared<net::X509Store>();
    s.combined->addSystemRoots();
    for (const net::Certificate& c : s.trusted) s.combined->add(c);
}

std::vector<net::Certificate> TrustedCertificates::LoadTrusted() {
    std::vector<net::Certificate> out;
    for (const std::string& path : eng::Resources::list("trusted_roots", ".txt")) {
        const auto text = eng::Resources::loadText(path);
        std::string error = "unreadable resource";
        std::optional<net::Certificate> cert;
        if (text) cert = net::Certificate::fromBytes(*text, &error);
        if (!cert) {
            const std::string name = path.substr(path.rfind('/') + 1);
            LogError("LoadTrusted: Failed to import trusted root certificate \"" + name + "\": " + error);
            continue;
        }
        out.push_back(std::move(*cert));
    }
    return out;
}

bool TrustedCertificates::VerifyTrust(const net::Certificate& certificate,
                                      const std::vector<net::Certificate>& chain) {
    Init();
    // Anchoring the shipped roots in the store is the chain check with them as extra certificates
    // followed by the rule that an untrusted root must be one of them: any other fault still fails.
    std::string error;
    const int code = store().combined->verify(certificate, chain, &error);
    if (code != 0) Log("VerifyTrust: " + certificate.subject() + ": " + error);
    return code == 0;
}

bool TrustedCertificates::ValidateServerCertificate(const net::Certificate& certificate,
                                                    const std::vector<net::Certificate>& chain,
                                                    unsigned policyErrors) {
    if (policyErrors == net::SslPolicyErrors::None) return true;
    if (policyErrors & net::SslPolicyErrors::RemoteCertificateNameMismatch) return false;
    if (!certificate) return false;
    return VerifyTrust(certificate, chain);
}

const net::TlsContext& TrustedCertificates::Context() {
    // Handed out at start-up (the race client keeps it for when it connects); the system's roots load
    // at the first connection.
    static net::TlsContext context([]() -> const net::X509Store& { return net::X509Store::system(); });
    return context;
}

std::shared_ptr<const net::X509Store> TrustedCertificates::Anchors() {
    Init();
    return store().combined;
}

const std::vector<net::Certificate>& TrustedCertificates::Trusted() {
    Init();
    return store().trusted;
}

void TrustedCertificates::LogError(const std::string& msg) {
    eng::Log::error("[TrustedCertificates] " + msg);
}
void TrustedCertificates::Log(const std::string& msg) {
    eng::Log::info("[TrustedCertificates] " + msg);
}

}  // namespace Tovrik::HTTP::Internal
