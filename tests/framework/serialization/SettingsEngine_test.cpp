/*
 * Checks how settings objects are filled from JSON documents, and which values stay when a
 * document is absent, unreadable or holds a type that cannot be loaded. The fixture class points
 * the content root at a folder of sample documents and resets StaticSettings, so the next load
 * starts afresh from that folder. Both are shared by the whole process, so each file test calls
 * Use before touching the settings, and TearDown puts them back. Odd is passed to
 * SettingsEngine::Load directly and needs no folder.
 */
#include "velmor_source_dir.h"
#include "framework/serialization/SettingsEngine.h"

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "framework/serialization/StaticSettings.h"
#include "testkit/LogCapture.h"

using namespace NORVAK::Components;
using Settings::SettingsEngine;
using Settings::StaticSettings;

namespace {

class SettingsFiles : public ::testing::Test {
  protected:
    // The root changes before the reset, so settings loaded from the previous folder cannot answer
    // the next Get(). VELMOR_SOURCE_DIR has to be a string literal, as it is joined to the path by
    // the compiler.
    void Use(const std::string& fixture) {
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/tests/framework/serialization/fixtures/" +
                                       fixture);
        StaticSettings::Reset();
    }
    void TearDown() override {
        eng::Resources::setContentRoot("");
        StaticSettings::Reset();
    }
};

// The numbers start at values other than 0, which tells a field that was overwritten (count goes
// from 5 to 0) from one that was left alone (small stays 3).
struct Odd {
    int32_t count = 5;
    std::map<int32_t, Logging::LogCategorySettings> byNumber;
    int16_t small = 3;
    std::unique_ptr<Logging::LogFTPSettings> ftp;
};

}  // namespace

template <>
struct NORVAK::Components::Json::SerialClass<Odd> {
    static constexpr std::string_view kFullName = "NORVAK.Sample.Odd";
    static constexpr std::string_view kName = "Odd";
    template <class B>
    static void Describe(B& b) {
        b.field("count", &Odd::count, {.settingFile = "Missing"})
            .field("byNumber", &Odd::byNumber)
            .field("small", &Odd::small)
            .field("ftp", &Odd::ftp);
    }
};

TEST_F(SettingsFiles, WithoutDocumentsEverythingKeepsItsDefaults) {
    Use("none");
    testkit::LogCapture logs;
    const auto& s = StaticSettings::Get();
    // The pointers are checked with ASSERT because the lines after them dereference them; a null
    // one ends the test instead of crashing it.
    ASSERT_TRUE(s.Log);
    EXPECT_FLOAT_EQ(s.Log->MemoryBudget, 0.1f);
    EXPECT_TRUE(s.Log->Categories.empty());
    ASSERT_TRUE(s.Log->Ftp);
    EXPECT_EQ(s.Log->Ftp->FtpBuffers, 3);
    EXPECT_TRUE(s.Log->Ftp->StoreLogsWithFtp);
    ASSERT_TRUE(s.ComponentManager);
    EXPECT_EQ(s.ComponentManager->ComponentZipPath(),
              std::vector<std::string>{"Assets/Norvak/Components/{0}"});
    EXPECT_FALSE(s.Runtime->IsFinalBuild);
    EXPECT_FALSE(s.active);
    EXPECT_FALSE(logs.contains("not found"));  // a missing document is not an error
}

TEST_F(SettingsFiles, ASectionFileWinsOverTheRootMember) {
    Use("section");
    testkit::LogCapture logs;
    const auto& s = StaticSettings::Get();
    EXPECT_TRUE(s.active);
    EXPECT_FLOAT_EQ(s.Log->MemoryBudget, 0.25f);
    ASSERT_EQ(s.Log->Categories.size(), 2u);
    EXPECT_EQ(s.Log->Categories.at("net").logLevel, 2);
    EXPECT_TRUE(s.Log->Categories.at("net").pauseOnError);
    EXPECT_EQ(s.Log->Ftp->FtpBuffers, 7);
    EXPECT_FALSE(s.Log->Ftp->StoreLogsWithFtp);  // not a boolean: the getter default
    EXPECT_EQ(s.Log->Ftp->Password, "pw-from-file");
    // the root member names the component manager's lists, but a list of texts has no fields that a
    // document could set: the default patterns stay
    EXPECT_EQ(s.ComponentManager->ComponentZipPath(),
              std::vector<std::string>{"Assets/Norvak/Components/{0}"});
    EXPECT_FALSE(logs.contains("pw-from-file"));
}

TEST_F(SettingsFiles, AFinalBuildSkipsDebugSettingsFromTheNextReload) {
    Use("final");
    auto& s = StaticSettings::Get();
    EXPECT_TRUE(s.Runtime->IsFinalBuild);
    // the first load built its field lists before the flag was read (the lists of texts keep their
    // defaults either way)
    EXPECT_EQ(s.ComponentManager->ComponentZipPath(),
              std::vector<std::string>{"Assets/Norvak/Components/{0}"});
    EXPECT_EQ(s.Log->LogsPathWin, "D:\\logs\\{0}");
    // Marker values that no document holds: if the reload wrote these fields, the default pattern
    // or the path under D: would replace them. MemoryBudget still arriving as 2 proves that the
    // reload took place.
    s.ComponentManager->_componentZipPath = {"kept"};
    s.Log->LogsPathWin = "kept";
    SettingsEngine::Reload();
    EXPECT_EQ(s.ComponentManager->ComponentZipPath(), std::vector<std::string>{"kept"});
    EXPECT_EQ(s.Log->LogsPathWin, "kept");
    EXPECT_FLOAT_EQ(s.Log->MemoryBudget, 2.0f);
    s.Runtime->IsFinalBuild = false;
}

// A load asked for before anything read the settings is what the first Get() answers.
TEST_F(SettingsFiles, ALoadBeforeTheFirstGetIsKept) {
    for (const bool reload : {false, true}) {
        // Called in each round, so that the second one cannot pass on what the first one loaded.
        Use("section");
        reload ? SettingsEngine::Reload() : SettingsEngine::Load();
        const auto& s = StaticSettings::Get();
        EXPECT_TRUE(s.active) << reload;
        EXPECT_EQ(s.ComponentManager->ComponentZipPath(),
                  std::vector<std::string>{"Assets/Norvak/Components/{0}"})
            << reload;
        EXPECT_FLOAT_EQ(s.Log->MemoryBudget, 0.25f) << reload;
    }
}

TEST_F(SettingsFiles, MalformedDocumentsCountAsEmpty) {
    Use("malformed");
    testkit::LogCapture logs;
    const auto& s = StaticSettings::Get();
    EXPECT_FLOAT_EQ(s.Log->MemoryBudget, 0.1f);
    EXPECT_TRUE(
        logs.has(eng::LogLevel::Error, "Settings document is not readable JSON: Settings/LogSettings"));
}

TEST(SettingsEngine, UnsupportedTypesAreLoggedAndLeftAlone) {
    testkit::LogCapture logs;
    Odd odd;
    // The object holds key 1 and the document key 2, so a size of 1 afterwards shows that the
    // document's entry was not added.
    odd.byNumber[1] = {};
    const auto doc = Json::JsonDict::Deserialize(R"({"byNumber":{"2":{}},"small":9})");
    SettingsEngine::Load(odd, &*doc);
    EXPECT_EQ(odd.count, 0);  // a section-file mark without member: overwritten with the default
    EXPECT_EQ(odd.byNumber.size(), 1u);
    EXPECT_EQ(odd.small, 3);
    ASSERT_TRUE(odd.ftp);  // absent objects are created with their defaults
    EXPECT_EQ(odd.ftp->FtpBuffers, 3);
    EXPECT_TRUE(logs.contains("Unsupported Dictionary in Settings: System.Collections.Generic.Dictionary"));
    EXPECT_TRUE(logs.contains("Unsupported data type in Settings: System.Int16"));
    // A null document is accepted too and leaves the unsupported field as it was.
    SettingsEngine::Load(odd, nullptr);
    EXPECT_EQ(odd.small, 3);
}
