#include "app/OnlineMode.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/net/Reach.h"
#include "engine/platform/FileRead.h"
#include "online/platform/Corvala.h"
#include "online/platform/DesktopIdentity.h"
#include "online/platform/PlayerCredential.h"
#include "online/transport/TrustedCertificates.h"
#include "pvp/net/im/QxBaseService.h"
#include "pvp/net/race/NetDirector.h"

namespace velmor_app {

bool ParseOnlineMode(std::string_view text, OnlineMode& out) {
    if (text == "off") {
        out = OnlineMode::Off;
    } else if (text == "local") {
        out = OnlineMode::Local;
    } else if (text == "production") {
        out = OnlineMode::Production;
    } else {
        return false;
    }
    return true;
}

std::string_view ToString(OnlineMode mode) {
    switch (mode) {
        case OnlineMode::Off:
            return "off";
        case OnlineMode::Local:
            return "local";
        case OnlineMode::Production:
            return "production";
    }
    return "off";
}

std::string LocalServicesFolder() {
    if (const char* v = std::getenv("VELMOR_SERVICES"); v && *v) return v;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/velmor-services";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/velmor-services";
}

namespace {

std::string text(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The port of "127.0.0.1:<port>", 0 for anything else.
std::uint16_t loopbackPort(const std::string& address) {
    const std::string prefix = "127.0.0.1:";
    if (address.rfind(prefix, 0) != 0 || address.size() == prefix.size() ||
        address.size() > prefix.size() + 5)
        return 0;
    unsigned long port = 0;
    for (std::size_t i = prefix.size(); i < address.size(); ++i) {
        if (address[i] < '0' || address[i] > '9') return 0;
        port = port * 10 + static_cast<unsigned long>(address[i] - '0');
    }
    return port <= 65535 ? static_cast<std::uint16_t>(port) : 0;
}

std::string applyLocal(std::string& said) {
    const std::string folder = LocalServicesFolder();
    const std::string path = folder + "/endpoints.json";
    std::string why;
    const auto file = eng::readWholeFile(path, &why, 1u << 16);
    if (!file)
        return "--online local: the local services are not running (no " + path + ": " + why +
               "; scripts/services starts them)";
    const nlohmann::json j = nlohmann::json::parse(*file, nullptr, false);
    const std::string web = j.is_object() ? text(j, "web") : std::string();
    const std::string rooms = j.is_object() ? text(j, "rooms") : std::string();
    const std::string caPath = j.is_object() ? text(j, "ca") : std::string();
    const std::string im = j.is_object() ? text(j, "im") : std::string();
    const std::uint16_t imPort = loopbackPort(im);
    if (web.rfind("https://127.0.0.1:", 0) != 0 || rooms.empty() || caPath.empty() || imPort == 0)
        return "--online local: " + path + " does not name the local services' servers";
    const auto ca = eng::readWholeFile(caPath, &why, 1u << 16);
    std::string error;
    if (!ca || !Tovrik::HTTP::Internal::TrustedCertificates::TrustAlso(*ca, &error))
        return "--online local: the local services' certificate " + caPath + " cannot be used (" +
               (ca ? error : why) + ")";
    // Nothing off this machine is reached: a host the local services do not stand in for is refused.
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    Globals::BaseUrlOverride = web;
    const auto tls = j.find("roomsTls");
    NetDirector::UseServer(rooms, tls != j.end() && tls->is_boolean() && tls->get<bool>());
    // The online settings name the messaging server's host; its port is the local services' own.
    Server::QxServiceBase::UsePort(imPort);
    said = "velmor online: local services at " + web + " (rooms " + rooms + ")";
    return {};
}

}  // namespace

std::string ApplyOnlineMode(OnlineMode mode, const std::string& dataFolder, std::string& said) {
    said.clear();
    if (mode == OnlineMode::Off) {
        net::ReachPolicy::set(net::Reach::Nowhere);
        eng::Log::info("velmor online: off (no requests; --online local plays against scripts/services)");
        return {};
    }
    if (mode == OnlineMode::Local) {
        if (std::string why = applyLocal(said); !why.empty()) return why;
    } else {
        said = "velmor online: production (the built-in hosts)";
    }
    // The simulated platform logs in as this data folder's player, on a phone that counts as having a
    // SIM card: the server-held features (the mail box, treasures, the mall) are offered only on such
    // a phone. No operator is named, so no carrier billing is offered.
    Corvala::desktopUserId = DesktopIdentity::UserIdFor(dataFolder);
    // The local services issue this folder's player a credential, asked for once and kept beside it
    // (the production hosts issue none and are not asked).
    if (mode == OnlineMode::Local) PlayerCredential::Use(dataFolder);
    Corvala::ChangeSimCardToTrue = true;
    return {};
}

}  // namespace velmor_app
