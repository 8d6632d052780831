#pragma once
// The server-certificate trust of the in-house HTTP client: the platform's verdict first, and where
// the platform objects only to the chain, a second check that also accepts the roots shipped in the
// "trusted_roots" resources (one PEM or DER certificate per text resource). A name mismatch is always
// refused. The shipped roots are loaded once per process (std::call_once) and only read afterwards.
#include <memory>
#include <string>
#include <vector>

#include "engine/net/TlsStream.h"
#include "engine/net/X509Store.h"

namespace Tovrik::HTTP::Internal {

class TrustedCertificates {
  public:
    // Loads the shipped roots on first call; later calls return at once. Thread-safe.
    static void Init();
    // Tests: loads the shipped roots again from the current content root, whatever loaded them first
    // (any asynchronous request does). Not while exchanges run.
    static void ReloadForTesting();
    // Trusts the root (PEM or DER) too, beside the shipped ones, for the process's life: the local
    // services' authority, when the game is told to play against them. Called at start-up, before
    // any exchange. False (with the reason) when the text holds no certificate.
    static bool TrustAlso(const std::string& pem, std::string* error = nullptr);
    static void ForgetExtraForTesting();
    // A new collection from the "trusted_roots" resources; a resource that does not import is logged
    // and skipped.
    static std::vector<net::Certificate> LoadTrusted();
    // True when the certificate chains (with the intermediates the server sent) to a system root or a
    // shipped one, with no other fault (expiry, signature, purpose). Revocation is not checked.
    static bool VerifyTrust(const net::Certificate& certificate,
                            const std::vector<net::Certificate>& chain = {});
    // The TLS validation callback: flawless accepts, a name mismatch rejects, chain errors defer to
    // VerifyTrust, a missing certificate rejects.
    static bool ValidateServerCertificate(const net::Certificate& certificate,
                                          const std::vector<net::Certificate>& chain, unsigned policyErrors);
    // The client context the https exchange uses (system roots), made once; the roots load when the
    // first connection is made with it, not when it is handed out.
    static const net::TlsContext& Context();
    static const std::vector<net::Certificate>& Trusted();
    // The system roots and the shipped ones in one store (loaded on first call): what the engine's
    // libcurl transfers trust too (installed from this folder's FoundationHooks.cpp), so a server is
    // accepted by both HTTP stacks or by neither.
    static std::shared_ptr<const net::X509Store> Anchors();

    static void LogError(const std::string& msg);
    static void Log(const std::string& msg);
};

}  // namespace Tovrik::HTTP::Internal
