#pragma once
#include <sys/wait.h>

// What the tests that run the game executable share: reading its output, finding helper programs, and
// looking at the pictures it writes by colour kind rather than exact value (drivers shade a little
// differently).
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/codec/Png.h"

namespace testkit {

// The virtual X server the window tests run under (leak checks off: the GL driver keeps its own).
inline const char* const kXvfb = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 640x480x24'";

// Whether a UTF-8 text holds a CJK character: an ideograph, CJK punctuation, kana or a full-width form.
inline bool hasCjk(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xF0) != 0xE0 || i + 2 >= s.size()) continue;  // CJK sits in the three-byte forms
        const char32_t cp =
            (char32_t(c & 0x0F) << 12) | (char32_t(s[i + 1] & 0x3F) << 6) | char32_t(s[i + 2] & 0x3F);
        if ((cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) ||
            (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF))
            return true;
        i += 2;
    }
    return false;
}

inline bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

// The whole file; empty when it cannot be read.
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game `exe` played to its end on the data folder with `args` and `content`, against the local
// services kept in the folder `services`: its output (both streams, kept in the data folder's out.txt);
// rc is its exit code (-1 when it did not exit by itself).
inline std::string playGame(const std::string& exe, const std::string& services, const std::string& content,
                            const std::string& data, const std::string& args, int& rc) {
    const std::string out = data + "/out.txt";
    const std::string cmd = "VELMOR_SERVICES=" + services + " " + exe + " --data " + data + " --content " +
                            content + " " + args + " > " + out + " 2>&1";
    const int status = std::system(cmd.c_str());
    rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return slurp(out);
}

// The lines of a game's output that start with `prefix`.
inline std::vector<std::string> linesStartingWith(const std::string& out, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

struct Rgb {
    int r, g, b;
};
inline Rgb rgbAt(const codec::RgbaImage& img, int x, int y) {
    const std::uint32_t p = img.pixel(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff)};
}
// How many pixels of the region [x0, x1) x [y0, y1) have a colour of that kind.
template <typename Kind>
int countIn(const codec::RgbaImage& img, int x0, int y0, int x1, int y1, Kind kind) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += kind(rgbAt(img, x, y)) ? 1 : 0;
    return n;
}

}  // namespace testkit
