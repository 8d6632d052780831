#include "online/platform/Corvala.h"

#include <cctype>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/native/Class.h"
#include "engine/platform/Application.h"

namespace {
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

void Corvala::SetServerAndLoginUID(std::string_view reply) {
    auto comma = reply.find(',');
    std::string_view mode = trim(reply.substr(0, comma));
    int value = 0;
    auto [end, ec] = std::from_chars(mode.data(), mode.data() + mode.size(), value);
    if (!mode.empty() && ec == std::errc() && end == mode.data() + mode.size()) isTestServer_ = value;
    if (comma == std::string_view::npos) return;
    std::string_view rest = reply.substr(comma + 1);
    std::string flag(trim(rest.substr(0, rest.find(','))));
    for (char& c : flag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (flag == "true") commitUID_ = true;
    if (flag == "false") commitUID_ = false;
}

bool Corvala::IsEnabled() {
    return eng::Application::platform() == eng::PlatformKind::Android;
}

bool Corvala::IsInstall(std::string_view, bool) {
    return false;
}

void Corvala::ResetForTests() {
    isTestServer_ = 1;
    commitUID_ = false;
    channel_ = Channel::Other;
    simCardType_ = 0;
    serverReachable = true;
    UnicomRule = false;
}

bool Corvala::IsHeteromorphismScreen() {
    if (!IsEnabled()) return false;
    try {
        return native::Class(SDK_CLASS).callStatic<bool>("Heteromorphism");
    } catch (const std::exception& e) {
        eng::Log::warning(std::string("Corvala.IsHeteromorphismScreen: ") + e.what());
        return false;
    }
}

void Corvala::SetUserId(const std::string& userId) {
    if (userId.empty()) return;
    _userid = userId;
    getUserIdHandler().invoke();
}
