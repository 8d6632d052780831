// Installs the shipped trusted roots into the engine's libcurl transfers, so that they and the in-house
// client accept the same servers.
#include "engine/net/WebTransfer.h"
#include "online/transport/TrustedCertificates.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    net::WebTransfer::setTrustAnchors([] { return Tovrik::HTTP::Internal::TrustedCertificates::Anchors(); });
    return true;
}();
}  // namespace
