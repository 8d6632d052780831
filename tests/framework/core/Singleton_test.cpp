/*
 * Checks the stricter singleton and the manager that lists its instances. A copy made by code is
 * hidden and marked as not saved in the hierarchy; when it meets a copy placed in the scene, the
 * placed one wins whichever came first, and the loser is destroyed by the end of the frame. The
 * rest covers the setter, a forgotten base call, lookup by class and loading by path. Nodes are
 * often deactivated before a component is added, to hold back its awake until the test is ready.
 */
#include "framework/core/Singleton.h"

#include <fstream>

#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "framework/EngineFixture.h"
#include "testkit/TempDir.h"

using namespace NORVAK::Components::Utilities;
using NORVAK::Common::Components::Singleton::PrefabPathAttribute;

namespace {

struct Strict : Singleton<Strict> {};
// Shares its parent's singleton base, so it can show whether a lookup goes by exact class.
struct StrictChild : Strict {};
struct Forgetful : Singleton<Forgetful> {
    void awake() override {}  // does not call the base
};
// The path carries an ending that the loader has to strip before it finds the template.
struct Pathed : Singleton<Pathed> {
    static PrefabPathAttribute PrefabPath() { return {"Managers/Pathed.prefab"}; }
};
struct Unpathed : Singleton<Unpathed> {
    static PrefabPathAttribute PrefabPath() { return {"Managers/Nowhere"}; }
};

class SingletonTest : public EngineFixture {};

TEST_F(SingletonTest, CodeCreatedInstanceIsHiddenRegisteredAndPersistent) {
    Strict* s = Strict::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->node().name(), "Strict");
    EXPECT_FALSE(s->IsSavedInHierarchy());
    EXPECT_EQ(s->node().hideFlags(), eng::HideFlags::HideAndDontSave);
    EXPECT_EQ(s->node().scene(), eng::kKeptScene);
    EXPECT_EQ(SingletonManager::Instance().FindSingleton<Strict>(), s);
    EXPECT_EQ(Strict::Instance(), s);
    EXPECT_EQ(s->ToString(), "[Strict (ID=" + std::to_string(s->ID()) + ", IsSavedInHierarchy=False)]");
}

TEST_F(SingletonTest, SceneCopyWinsOverHiddenCodeCreatedCopy) {
    eng::Ref<Strict> hidden(Strict::Instance());
    Strict& placed = world.create("Placed").add<Strict>();
    // The placed copy takes over at once, although the hidden one is destroyed only during the
    // next frame.
    EXPECT_EQ(Strict::Instance(), &placed);
    frames(1);
    EXPECT_EQ(hidden, nullptr);
    EXPECT_EQ(SingletonManager::Instance().GetSingletonCount<Strict>(), 1);
}

TEST_F(SingletonTest, HiddenNewcomerLosesToSceneCopy) {
    Strict& placed = world.create("Placed").add<Strict>();
    ASSERT_EQ(Strict::Instance(), &placed);
    eng::Node& n = world.create("Late");
    // Inactive first, because awake decides between the copies and the mark set below must be in
    // place by then.
    n.activate(false);
    Strict& late = n.add<Strict>();
    late.IsSavedInHierarchy(false);
    eng::Ref<Strict> lateRef(late);
    n.activate(true);  // wakes now
    frames(1);
    EXPECT_EQ(lateRef, nullptr);
    EXPECT_EQ(Strict::Instance(), &placed);
}

TEST_F(SingletonTest, SettingSecondLiveInstanceThrows) {
    Strict* s = Strict::Instance();
    ASSERT_NE(s, nullptr);
    eng::Node& other = world.create("Other");
    // Kept asleep so that the second copy does not compete in its own awake; only the setter is
    // under test.
    other.activate(false);
    Strict& second = other.add<Strict>();
    try {
        Strict::Instance(&second);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Attempting to set the Strict.Instance it has already been set.");
    }
}

TEST_F(SingletonTest, WakeUpNotCallingBaseRaisesInvalidOverride) {
    world.create("F").add<Forgetful>();
    // Adding the component raises nothing; the missing base call is noticed on the first access.
    EXPECT_THROW(Forgetful::Instance(), InvalidOverrideException);
}

TEST_F(SingletonTest, ManagerFindsExactClassOnlyAndListsDuplicates) {
    SingletonManager& m = SingletonManager::Instance();
    eng::Node& n = world.create("Child");
    n.activate(false);
    StrictChild& child = n.add<StrictChild>();
    m.RegisterSingleton(&child);
    // A StrictChild is a Strict in C++, but the manager does not answer for the base class.
    EXPECT_EQ(m.FindSingleton<Strict>(), nullptr);
    EXPECT_EQ(m.FindSingleton<StrictChild>(), &child);
    int before = m.GetSingletonCount();
    m.RegisterSingleton(&child);
    // Registering the same object twice gives two entries; the manager does not merge them.
    EXPECT_EQ(m.GetSingletonCount(), before + 1);
    EXPECT_THROW(m.RegisterSingleton(nullptr), std::invalid_argument);
    // Both entries refer to the object destroyed here, and the sweep that follows must leave
    // neither to be found.
    world.destroyNow(n);
    m.RemoveAnyNullOrMissing();
    EXPECT_EQ(m.FindSingleton<StrictChild>(), nullptr);
}

TEST_F(SingletonTest, TemplatePathsLoadCorrectedOrLogTheirErrors) {
    testkit::TempDir content;
    std::filesystem::create_directories(content.file("Managers"));
    std::ofstream(content.file("Managers/Pathed.node.json"))
        << R"({"name": "Pathed", "components": [{"type": "PathedSingleton"}]})";
    // The registered name is the one the template uses, not the C++ class name.
    eng::TypeRegistry::add<Pathed>("PathedSingleton");
    eng::Resources::setContentRoot(content.path());

    Pathed* p = Pathed::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(logs.has(
        eng::LogLevel::Warning,
        "Singleon.InstantiateFromPath(Managers/Pathed.prefab) The path of 'Managers/Pathed.prefab' has "
        "been automatically corrected to path 'Managers/Pathed' for proper functionality. Please it "
        "yourself and recompile."));
    // A copy loaded from a template counts as made by code, like one built without a path.
    EXPECT_FALSE(p->IsSavedInHierarchy());

    // A missing template gives null and two error lines, one from Instance and one from the
    // loader, rather than an exception.
    EXPECT_EQ(Unpathed::Instance(), nullptr);
    EXPECT_TRUE(logs.has(
        eng::LogLevel::Error,
        "Singleton<Unpathed>.Instance - Prefab not found: 'Unpathed' looking for 'Managers/Nowhere'"));
    EXPECT_TRUE(logs.contains("Singleon.InstantiateFromPath(Managers/Nowhere) Path is not valid."));
    eng::Resources::setContentRoot("");
    eng::TypeRegistry::remove("PathedSingleton");
}

}  // namespace
