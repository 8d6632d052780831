#include "online/transport/TrustedCertificates.h"

#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Tovrik::HTTP::Internal {

namespace {

struct Store {
    std::once_flag once;
    // Roots the process was told to trust besides the shipped ones (the local services' authority).
    std::vector<net::Certificate> extra;
    std::vector<net::Certificate> _trusted;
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
        s._trusted = LoadTrusted();
        s._trusted.insert(s._trusted.end(), s.extra.begin(), s.extra.end());
        s.combined->addSystemRoots();
        for (const net::Certificate& c : s._trusted) s.combined->add(c);
    });
}

void TrustedCertificates::ReloadForTesting() {
    Store& s = store();
    // Loaded once here, not once by a first Init and again below (each load logs its bad roots).
    std::call_once(s.once, [] {});
    s._trusted = LoadTrusted();
    s._trusted.insert(s._trusted.end(), s.extra.begin(), s.extra.end());
    s.combined = std::make_shared<net::X509Store>();
    s.combined->addSystemRoots();
    for (const net::Certificate& c : s._trusted) s.combined->add(c);
}

bool TrustedCertificates::TrustAlso(const std::string& pem, std::string* error) {
    std::optional<net::Certificate> cert = net::Certificate::fromBytes(pem, error);
    if (!cert) return false;
    Store& s = store();
    s.extra.push_back(*cert);
    // Made already (a connection came first): the new root joins the stores in force.
    bool made = true;
    std::call_once(s.once, [&] { made = false; });
    if (made) {
        s._trusted.push_back(*cert);
        s.combined->add(*cert);
    } else {
        // The call_once above marked the store made without filling it: fill it now.
        s._trusted = LoadTrusted();
        s._trusted.insert(s._trusted.end(), s.extra.begin(), s.extra.end());
        s.combined->addSystemRoots();
        for (const net::Certificate& c : s._trusted) s.combined->add(c);
    }
    return true;
}

void TrustedCertificates::ForgetExtraForTesting() {
    store().extra.clear();
    ReloadForTesting();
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
    return store().combined->verify(certificate, chain) == 0;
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
    return store()._trusted;
}

void TrustedCertificates::LogError(const std::string& msg) {
    eng::Log::error("[TrustedCertificates] " + msg);
}
void TrustedCertificates::Log(const std::string& msg) {
    eng::Log::info("[TrustedCertificates] " + msg);
}

}  // namespace Tovrik::HTTP::Internal
