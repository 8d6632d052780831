/*
 * Keeps credentials for the whole process in one static State, reached through state(). Use
 * replaces that State and fills its map from the file; Of and AppendTo read the map, and Make goes
 * through Keep, which writes all players to disk before it changes the map. The registered and
 * refused marks are never written, so a restart or another Use clears them.
 */
#include "online/platform/PlayerCredential.h"

#include <openssl/rand.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/codec/Digest.h"
#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"

bool PlayerCredential::IsWellFormed(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

PlayerCredential::State& PlayerCredential::state() {
    static State s;
    return s;
}

void PlayerCredential::Use(const std::string& dataFolder) {
    State& s = state();
    // A fresh State, so that credentials and marks from a folder used earlier do not carry over.
    s = State{};
    s.inUse = true;
    s.folder = dataFolder;
    if (dataFolder.empty()) return;
    std::string why;
    const std::string path = dataFolder + "/" + kFile;
    const auto kept = eng::readWholeFile(path, &why, 1u << 16);
    if (!kept) {
        // A file there that cannot be read is never written over: the credentials it holds may be the
        // only copies.
        std::error_code error;
        // No file at all is the normal first start. If the existence check itself fails, the file
        // counts as present, and Keep then refuses to write.
        if (std::filesystem::exists(path, error) || error) {
            s.unreadable = true;
            eng::Log::error("PlayerCredential: cannot read " + path + ": " + why);
        }
        return;
    }
    std::istringstream lines(*kept);
    std::string user, credential;
    while (lines >> user >> credential)
        if (IsWellFormed(credential)) s.held[user] = credential;
}

bool PlayerCredential::InUse() {
    return state().inUse;
}

// The reference points into the map. Keep, Use and Reset replace that map, so copy the string
// before calling one of them.
const std::string& PlayerCredential::Of(const std::string& userId) {
    static const std::string none;
    const State& s = state();
    const auto it = s.held.find(userId);
    return it == s.held.end() ? none : it->second;
}

void PlayerCredential::AppendTo(net::FormFields& form, const std::string& userId) {
    // A player without a credential still gets the field, with an empty value.
    if (InUse()) form.emplace_back(kField, Of(userId));
}

bool PlayerCredential::Keep(const std::string& userId, const std::string& credential) {
    State& s = state();
    // Use splits the file at whitespace, so a blank inside a user id would shift the pairs when it
    // is read back.
    if (!IsWellFormed(credential) || userId.empty() || userId.find_first_of(" \t\r\n") != std::string::npos)
        return false;
    if (s.unreadable) return false;
    if (s.folder.empty()) {
        s.held[userId] = credential;
        return true;
    }
    // Held only once written: a credential the folder does not hold is never sent or registered.
    auto lines = s.held;
    lines[userId] = credential;
    const std::string path = s.folder + "/" + kFile;
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const auto& [user, held] : lines) out << user << ' ' << held << '\n';
        // The flush brings a failed write to light here, while the old file is still untouched.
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
    s.held = std::move(lines);
    return true;
}

const std::string& PlayerCredential::Make(const std::string& userId) {
    static const std::string none;
    if (const std::string& held = Of(userId); !held.empty()) return held;
    uint8_t secret[32];
    if (RAND_bytes(secret, sizeof secret) != 1) {
        eng::Log::error("PlayerCredential: no random bytes for a credential");
        return none;
    }
    // 32 bytes give 64 digits, the length IsWellFormed demands.
    if (!Keep(userId, codec::toHex(secret))) return none;
    // Read back from the map, because a reference to a local string would not outlive this call.
    return Of(userId);
}

bool PlayerCredential::Registered(const std::string& userId) {
    return state().registered.contains(userId);
}

void PlayerCredential::MarkRegistered(const std::string& userId) {
    state().registered.insert(userId);
}

bool PlayerCredential::Refused(const std::string& userId) {
    return state().refused.contains(userId);
}

void PlayerCredential::MarkRefused(const std::string& userId) {
    state().refused.insert(userId);
}

void PlayerCredential::Reset() {
    state() = State{};
}
