#include "testkit/TestHome.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace testkit {

TestHome::TestHome() : home_(root_.file("home")), data_(root_.file("data")) {
    std::error_code ec;
    std::filesystem::create_directories(home_, ec);
    std::filesystem::create_directories(data_, ec);
    setenv("HOME", home_.c_str(), 1);
    // Named but not made: whatever makes them has written into the home.
    setenv("XDG_DATA_HOME", (home_ + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home_ + "/.cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
    setenv("XDG_STATE_HOME", (home_ + "/.local/state").c_str(), 1);
    // A caller's VELMOR_DATA is replaced too: the tests must not write into a folder they were not given.
    setenv("VELMOR_DATA", data_.c_str(), 1);
    // The graphics driver keeps a shader cache under the home; it is not the game's to keep.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
}

std::vector<std::string> TestHome::Leftovers() const {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(home_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        found.push_back(std::filesystem::relative(it->path(), home_, ec).string());
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace testkit
