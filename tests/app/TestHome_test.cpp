// Every test program runs in a home of its own (tests/support/main/TestMain.cpp): nothing a test does
// without a data folder of its own reaches the player's real profile, and what a test leaves in that home
// is found.
#include "testkit/TestHome.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"

namespace {

// The variables a TestHome sets, put back as they were at the end of the scope.
class KeptEnvironment {
  public:
    KeptEnvironment() {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            kept_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~KeptEnvironment() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (kept_[i])
                setenv(kNames[i], kept_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

  private:
    static constexpr std::array<const char*, 7> kNames{
        "HOME",           "XDG_DATA_HOME", "XDG_CACHE_HOME",           "XDG_CONFIG_HOME",
        "XDG_STATE_HOME", "VELMOR_DATA",   "MESA_SHADER_CACHE_DISABLE"};
    std::vector<std::optional<std::string>> kept_;
};

bool under(const std::string& path, const std::filesystem::path& folder) {
    const std::string rel = std::filesystem::path(path).lexically_relative(folder).string();
    return !rel.empty() && rel.rfind("..", 0) != 0;
}

}  // namespace

TEST(TestHome, TheTestsDataFolderAndHomeAreThrowAwayFolders) {
    // Set by this program's main, before any test ran.
    const char* home = std::getenv("HOME");
    const char* data = std::getenv("VELMOR_DATA");
    ASSERT_TRUE(home && data);
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    EXPECT_TRUE(under(home, temp)) << home;
    EXPECT_TRUE(under(data, temp)) << data;
    eng::Application::setPersistentDataPath("");
    EXPECT_EQ(eng::Application::persistentDataPath(), data) << "a test that sets no folder writes here";
    EXPECT_TRUE(under(eng::Application::temporaryCachePath(), std::filesystem::path(data)));
}

TEST(TestHome, FindsWhatIsLeftInItsHome) {
    const KeptEnvironment kept;
    std::string root;
    {
        const testkit::TestHome home;
        root = std::filesystem::path(home.home()).parent_path().string();
        EXPECT_EQ(std::getenv("HOME"), home.home());
        EXPECT_EQ(std::getenv("VELMOR_DATA"), home.data());
        EXPECT_TRUE(home.Leftovers().empty());
        // The game's own fallback when no data folder is named: the XDG data home.
        std::filesystem::create_directories(std::string(std::getenv("XDG_DATA_HOME")) + "/velmor");
        std::ofstream(std::string(std::getenv("XDG_DATA_HOME")) + "/velmor/prefs.json") << "{}";
        std::ofstream(home.data() + "/prefs.json") << "{}";  // the data folder is the tests' to use
        EXPECT_EQ(home.Leftovers(), (std::vector<std::string>{".local", ".local/share", ".local/share/velmor",
                                                              ".local/share/velmor/prefs.json"}));
    }
    EXPECT_FALSE(std::filesystem::exists(root)) << "removed with everything in it";
}
