#include "app/OnlineMode.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/net/Reach.h"
#include "engine/platform/FileRead.h"
#include "online/platform/Corvala.h"
#include "online/platform/DesktopIdentity.h"
#include "online/platform/PlayerCredential.h"
#include "online/transport/TrustedCertificates.h"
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
    if (web.rfind("https://127.0.0.1:", 0) != 0 || rooms.empty() || caPath.empty())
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
