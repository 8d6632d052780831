/*
 * Returns the id kept in a data folder, or draws a random one and stores it first. IsUserId judges
 * what was read, and the drawing follows the same rule, so a stored id is accepted at the next
 * start.
 */
#include "online/platform/DesktopIdentity.h"

#include <cstdio>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"

// "1234567890" passes; "0123456789" fails on its first digit and "12345" on its length.
bool DesktopIdentity::IsUserId(const std::string& text) {
    if (text.size() != 10 || text[0] == '0') return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string DesktopIdentity::UserIdFor(const std::string& dataFolder) {
    const std::string path = dataFolder + "/" + kFile;
    std::string why;
    if (const auto kept = eng::readWholeFile(path, &why, 256)) {
        std::string id = *kept;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        if (IsUserId(id)) return id;
        eng::Log::warning("DesktopIdentity: " + path + " holds no user id; a new one is made");
    }
    std::random_device device;
    // Both ranges include their ends, so ids run from 1000000000 to 9999999999.
    std::uniform_int_distribution<int> first(1, 9), digit(0, 9);
    std::string id(1, static_cast<char>('0' + first(device)));
    for (int i = 1; i < 10; ++i) id += static_cast<char>('0' + digit(device));
    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the rename moves the file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << id << "\n";
        if (!out.flush()) {
            std::remove(temp.c_str());
            eng::Log::error("DesktopIdentity: cannot write " + path);
            return {};
        }
    }
    // An id that could not be stored is not returned, since the next start would draw another.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        eng::Log::error("DesktopIdentity: cannot write " + path);
        return {};
    }
    return id;
}
