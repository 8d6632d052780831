#include "online/platform/PlayerCredential.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"

namespace {

// A credential as the server issues it: 64 hexadecimal digits.
bool IsCredential(const std::string& text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

PlayerCredential::State& PlayerCredential::state() {
    static State s;
    return s;
}

void PlayerCredential::Use(const std::string& dataFolder) {
    State& s = state();
    s = State{};
    s.inUse = true;
    s.folder = dataFolder;
    if (dataFolder.empty()) return;
    std::string why;
    const auto kept = eng::readWholeFile(dataFolder + "/" + kFile, &why, 1u << 16);
    if (!kept) return;
    std::istringstream lines(*kept);
    std::string user, credential;
    while (lines >> user >> credential)
        if (IsCredential(credential)) s.held[user] = credential;
}

bool PlayerCredential::InUse() {
    return state().inUse;
}

const std::string& PlayerCredential::Of(const std::string& userId) {
    static const std::string none;
    const State& s = state();
    const auto it = s.held.find(userId);
    return it == s.held.end() ? none : it->second;
}

void PlayerCredential::AppendTo(net::FormFields& form, const std::string& userId) {
    if (InUse()) form.emplace_back(kField, Of(userId));
}

bool PlayerCredential::Keep(const std::string& userId, const std::string& credential) {
    State& s = state();
    if (!IsCredential(credential) || userId.empty() || userId.find_first_of(" \t\r\n") != std::string::npos)
        return false;
    s.held[userId] = credential;
    if (s.folder.empty()) return true;
    const std::string path = s.folder + "/" + kFile;
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const auto& [user, held] : s.held) out << user << ' ' << held << '\n';
        if (!out.flush()) {
            std::remove(temp.c_str());
            eng::Log::error("PlayerCredential: cannot write " + path);
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        eng::Log::error("PlayerCredential: cannot write " + path);
        return false;
    }
    return true;
}

bool PlayerCredential::Refused(const std::string& userId) {
    return state().refused.contains(userId);
}

void PlayerCredential::MarkRefused(const std::string& userId) {
    state().refused[userId] = true;
}

void PlayerCredential::Reset() {
    state() = State{};
}
