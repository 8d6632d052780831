/*
 * Checks which source decides the data, cache and content folders: a setter wins over a
 * command-line option, that over an environment variable, and that over a default. The choices
 * live in Application's static state and in the process environment, so each test resets the first
 * and restores the second. The path getters for data and cache may create the folder they name,
 * while the choice queries only report the path and what chose it.
 */
#include "velmor_source_dir.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "testkit/TempDir.h"

using eng::Application;

namespace {
// Sets or clears an environment variable for one scope, restoring what was there.
class ScopedEnv {
  public:
    // The old value is copied, because a later setenv may invalidate the pointer from getenv. A
    // null value unsets the variable. The name is kept as a bare pointer, so it has to outlive
    // this object; string literals do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // An optional tells a variable that was unset from one that was set to nothing, so each goes
    // back to its own state. Nested scopes for one name unwind correctly because they are
    // destroyed in reverse order.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Declared first in each test, so its second reset runs last, after the environment and the
// temporary folder are gone. Setters and parsed options would otherwise reach the next test.
struct AppReset {
    AppReset() { Application::resetForTests(); }
    ~AppReset() { Application::resetForTests(); }
};
}  // namespace

TEST(Application, DataPathPrefersSetterThenOptionThenEnvThenUserFolder) {
    AppReset reset;
    testkit::TempDir dir;
    // The temporary string lives until the end of this statement, which is enough because setenv
    // copies it.
    ScopedEnv xdg("XDG_DATA_HOME", dir.file("xdg").c_str());
    ScopedEnv data("VELMOR_DATA", nullptr);
    EXPECT_EQ(Application::persistentDataPath(), dir.file("xdg/velmor"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("xdg/velmor"))) << "made on first use";
    {
        ScopedEnv env("VELMOR_DATA", dir.file("env").c_str());
        EXPECT_EQ(Application::persistentDataPath(), dir.file("env"));

        const std::string option = "--data=" + dir.file("opt");
        const char* argv[] = {"velmor", "--headless", option.c_str(), "--frames", "3"};
        // The program name and the option that was understood are taken out; the rest keeps its
        // order.
        auto rest = Application::parseArgs(5, argv);
        EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--frames", "3"}));
        EXPECT_EQ(Application::persistentDataPath(), dir.file("opt"));

        Application::setPersistentDataPath(dir.file("set"));
        EXPECT_EQ(Application::persistentDataPath(), dir.file("set"));
        Application::setPersistentDataPath("");
        // The option parsed earlier is still remembered beneath the setter.
        EXPECT_EQ(Application::persistentDataPath(), dir.file("opt"));
    }
    // Drops the option as well. VELMOR_DATA is already unset again, as its scope has ended, so
    // only the user folder is left to choose from.
    Application::resetForTests();
    ScopedEnv home("HOME", dir.file("home").c_str());
    // HOME is only consulted once XDG_DATA_HOME is unset.
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Application::persistentDataPath(), dir.file("home/.local/share/velmor"));
}

TEST(Application, CacheFollowsAnOverriddenDataFolder) {
    AppReset reset;
    testkit::TempDir dir;
    ScopedEnv data("VELMOR_DATA", nullptr);
    ScopedEnv xdg("XDG_CACHE_HOME", dir.file("xdgcache").c_str());
    EXPECT_EQ(Application::temporaryCachePath(), dir.file("xdgcache/velmor"));
    Application::setPersistentDataPath(dir.file("data"));
    // XDG_CACHE_HOME is still set here: choosing a data folder moves the cache inside it, ahead of
    // that variable.
    EXPECT_EQ(Application::temporaryCachePath(), dir.file("data/cache"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("data/cache")));
    Application::setTemporaryCachePath(dir.file("own"));
    EXPECT_EQ(Application::temporaryCachePath(), dir.file("own"));
}

TEST(Application, PathChoicesNameWhatChoseThemAndMakeNothing) {
    AppReset reset;
    testkit::TempDir dir;
    ScopedEnv data("VELMOR_DATA", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", dir.file("xdg").c_str());
    ScopedEnv xdgCache("XDG_CACHE_HOME", dir.file("xdgcache").c_str());
    using Choice = Application::PathChoice;
    const auto same = [](const Choice& a, const Choice& b) {
        return a.path == b.path && a.chosenBy == b.chosenBy;
    };
    EXPECT_TRUE(
        same(Application::persistentDataPathChoice(), Choice{dir.file("xdg/velmor"), "XDG_DATA_HOME"}));
    EXPECT_TRUE(
        same(Application::temporaryCachePathChoice(), Choice{dir.file("xdgcache/velmor"), "XDG_CACHE_HOME"}));
    // This has to come before any getter call, since persistentDataPath would make the folder.
    EXPECT_FALSE(std::filesystem::exists(dir.file("xdg"))) << "asking must not make the folder";
    EXPECT_FALSE(std::filesystem::exists(dir.file("xdgcache")));
    {
        ScopedEnv env("VELMOR_DATA", dir.file("env").c_str());
        EXPECT_TRUE(same(Application::persistentDataPathChoice(), Choice{dir.file("env"), "VELMOR_DATA"}));
        EXPECT_TRUE(same(Application::temporaryCachePathChoice(),
                         Choice{dir.file("env/cache"), "inside the data folder"}));
        const std::string option = "--data=" + dir.file("opt");
        const char* argv[] = {"velmor", option.c_str()};
        Application::parseArgs(2, argv);
        EXPECT_TRUE(same(Application::persistentDataPathChoice(), Choice{dir.file("opt"), "--data"}));
        EXPECT_EQ(Application::persistentDataPath(), dir.file("opt")) << "the getter answers the same folder";
    }
    {
        ScopedEnv home("HOME", dir.file("home").c_str());
        ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
        // The --data option parsed above would still win over HOME without this reset.
        Application::resetForTests();
        EXPECT_TRUE(same(Application::persistentDataPathChoice(),
                         Choice{dir.file("home/.local/share/velmor"), "HOME"}));
    }
    ScopedEnv content("VELMOR_CONTENT", "/from/env");
    EXPECT_TRUE(same(Application::contentPathChoice(), Choice{"/from/env", "VELMOR_CONTENT"}));
    Application::setContentPath("/from/setter");
    EXPECT_TRUE(same(Application::contentPathChoice(), Choice{"/from/setter", "set by the program"}));
}

TEST(Application, ContentPathOverrides) {
    AppReset reset;
    {
        ScopedEnv env("VELMOR_CONTENT", nullptr);
        EXPECT_EQ(Application::contentPath(), std::string(VELMOR_SOURCE_DIR) + "/content");
    }
    ScopedEnv env("VELMOR_CONTENT", "/from/env");
    EXPECT_EQ(Application::contentPath(), "/from/env");
    // Here the value is a separate argument, not joined by '='. Both arguments are consumed, so
    // nothing is left over.
    const char* argv[] = {"velmor", "--content", "/from/option"};
    EXPECT_TRUE(Application::parseArgs(3, argv).empty());
    EXPECT_EQ(Application::contentPath(), "/from/option");
    Application::setContentPath("/from/setter");
    EXPECT_EQ(Application::contentPath(), "/from/setter");
}

TEST(Application, OptionsWithoutAValueAreLeftForTheCaller) {
    AppReset reset;
    const char* argv[] = {"velmor", "--data"};
    // With no argument after it the option is handed back, not dropped.
    EXPECT_EQ(Application::parseArgs(2, argv), std::vector<std::string>{"--data"});
    const char* prefixed[] = {"velmor", "--database=x"};  // only the exact option name counts
    EXPECT_EQ(Application::parseArgs(2, prefixed), std::vector<std::string>{"--database=x"});
}
