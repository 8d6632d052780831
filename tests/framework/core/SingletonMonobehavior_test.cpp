/*
 * Follows a scene-wide single instance through creation, lookup, destruction and failure to load.
 * Instance() hands out a live copy or makes one, from a template when the class gives a prefab
 * path, and then initialises it once; the destroy tests check when that instance is forgotten. The
 * instance, the content root and the type registry are static, so tests put back what they set.
 * Destroys wait for the end of a frame, which is why many checks come both before and after
 * running one.
 */
#include "framework/core/SingletonMonobehavior.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "framework/EngineFixture.h"
#include "testkit/TempDir.h"

using NORVAK::Common::Components::Singleton::PrefabPathAttribute;
using NORVAK::Common::Components::Singleton::SingletonMonobehavior;

namespace {

struct Service : SingletonMonobehavior<Service> {
    int initCalls = 0;
    // Records what Instance() answered from inside Initialize, to show the instance is already set
    // by then.
    Service* nestedSeen = nullptr;
    void Initialize() override {
        ++initCalls;
        nestedSeen = &Instance();  // must not initialise again
    }
};

// Declaring PrefabPath makes the base load a template from that path instead of building a bare
// object as it does for Service.
struct FromTemplate : SingletonMonobehavior<FromTemplate> {
    static PrefabPathAttribute PrefabPath() { return {"Managers/Missing"}; }
};

// A component whose making fails while armed, as a broken template's would.
struct BreaksWhenMade : eng::Script {
    BreaksWhenMade() {
        if (armed) throw std::runtime_error("made badly");
    }
    // Off by default, so that only the stretch of a test that arms it sees the failure.
    static inline bool armed = false;
};

struct FromBrokenTemplate : SingletonMonobehavior<FromBrokenTemplate> {
    static PrefabPathAttribute PrefabPath() { return {"Managers/Broken"}; }
};

class SingletonMonobehaviorTest : public EngineFixture {};

TEST_F(SingletonMonobehaviorTest, FirstAccessMakesPersistentNamedObjectAndInitialisesOnce) {
    int announced = 0;
    // Scoped, because the handler refers to a local counter that ends with the test.
    auto c = Service::OnInitialized().subscribeScoped([&](Service&) { ++announced; });
    Service& s = Service::Instance();
    EXPECT_EQ(s.node().name(), "Service");
    EXPECT_EQ(s.node().scene(), eng::kKeptScene);
    EXPECT_EQ(s.initCalls, 1);
    EXPECT_EQ(s.nestedSeen, &s);
    EXPECT_EQ(&Service::Instance(), &s);
    EXPECT_EQ(s.initCalls, 1);
    EXPECT_EQ(announced, 1);
}

TEST_F(SingletonMonobehaviorTest, TwoSceneCopiesFirstAwakeWinsAndDestroyingEitherClears) {
    Service& a = world.create("A").add<Service>();
    Service& b = world.create("B").add<Service>();
    EXPECT_EQ(&Service::Instance(), &a);
    world.destroyNow(b.node());
    // The destroyed copy was not the current instance, yet the instance is cleared all the same.
    EXPECT_FALSE(Service::IsInstantiated());
    // The next access picks the first active copy that is left.
    EXPECT_EQ(&Service::Instance(), &a);
    EXPECT_EQ(a.initCalls, 2);  // initialisation was cleared with the instance
}

TEST_F(SingletonMonobehaviorTest, DestroyClearsAndNextAccessMakesNewInstance) {
    Service& s = Service::Instance();
    // The plain reference dangles once the frame has run; the Ref reads as null instead.
    eng::Ref<Service> first(s);
    Service::Destroy();
    EXPECT_FALSE(Service::IsInstantiated());
    frames(1);
    EXPECT_EQ(first, nullptr);
    Service& again = Service::Instance();
    // One call, because this is a new object with its own counter, not the old one initialised
    // again.
    EXPECT_EQ(again.initCalls, 1);
}

// A destroy waits for the frame's end; until then the dying copy must not be handed out, and its
// destroy, when it runs, must not clear the instance made in its place.
TEST_F(SingletonMonobehaviorTest, CopyDestroyedThisFrameIsReplacedAndItsDestroyLeavesTheNewOne) {
    struct Case {
        const char* name;
        void (*destroy)(eng::World&, Service&);
    };
    const Case cases[] = {
        {"Destroy()", [](eng::World&, Service&) { Service::Destroy(); }},
        {"its node's destroy", [](eng::World& w, Service& s) { w.destroy(s.node()); }},
        {"its own destroy", [](eng::World& w, Service& s) { w.destroy(s); }},
        {"a parent's destroy", [](eng::World& w, Service& s) { w.destroy(*s.node().parent()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent is there for the last case, where the copy dies through a node above it.
        eng::Node& parent = world.create("Parent");
        eng::Node& child = world.create("Child");
        child.setParent(&parent);
        Service& old = child.add<Service>();
        eng::Ref<eng::Node> parentRef(parent);
        ASSERT_EQ(&Service::Instance(), &old);
        eng::Ref<Service> oldRef(old);
        c.destroy(world, old);
        EXPECT_FALSE(Service::IsInstantiated());
        Service& fresh = Service::Instance();
        // The old copy still exists until the frame ends, so its address cannot have been reused
        // and comparing addresses means something.
        EXPECT_NE(&fresh, &old);
        EXPECT_EQ(fresh.initCalls, 1);
        EXPECT_EQ(&Service::Instance(), &fresh);
        // The waiting destroy runs here, while the new instance is already in place.
        frames(1);
        EXPECT_EQ(oldRef, nullptr);
        ASSERT_TRUE(Service::IsInstantiated());
        EXPECT_EQ(&Service::Instance(), &fresh);
        EXPECT_EQ(fresh.initCalls, 1);
        Service::Destroy();
        // The parent is already gone in the last case, where the Ref gives null; in the others it
        // is removed so that the next pass starts without it.
        if (eng::Node* left = parentRef.get()) world.destroy(*left);
        frames(1);
    }
}

TEST_F(SingletonMonobehaviorTest, DelayedDestroyKeepsTheInstanceUntilItRuns) {
    Service& s = Service::Instance();
    world.destroy(s.node(), 1.0f);
    EXPECT_EQ(&Service::Instance(), &s);
    // Ninety frames are 1.5 s, past the delay of 1 s.
    frames(90);
    EXPECT_FALSE(Service::IsInstantiated());
}

TEST_F(SingletonMonobehaviorTest, MissingTemplateLogsAndFails) {
    testkit::TempDir content;
    eng::Resources::setContentRoot(content.path());
    // The content directory is empty, so loading fails; the caller gets an exception as well as a
    // log line, never a null.
    EXPECT_THROW(FromTemplate::Instance(), std::runtime_error);
    EXPECT_TRUE(logs.contains("Could not instantiate prefab of Managers/Missing: "));
    EXPECT_FALSE(FromTemplate::IsInstantiated());
    eng::Resources::setContentRoot("");
}

TEST_F(SingletonMonobehaviorTest, TemplateThatFailsToCloneLogsItsMessageAndFails) {
    testkit::TempDir content;
    std::filesystem::create_directories(content.path() + "/Managers");
    // The path Managers/Broken is looked up under the content root with .node.json added.
    std::ofstream(content.path() + "/Managers/Broken.node.json")
        << R"({"name": "Broken", "components": [{"type": "BreaksWhenMade"}]})";
    eng::TypeRegistry::add<BreaksWhenMade>("BreaksWhenMade");
    eng::Resources::setContentRoot(content.path());
    // The type is registered and the template is well formed, so the failure comes from making the
    // component, and the exception's own text must reach the log.
    BreaksWhenMade::armed = true;
    EXPECT_THROW(FromBrokenTemplate::Instance(), std::runtime_error);
    BreaksWhenMade::armed = false;
    EXPECT_TRUE(logs.contains("Could not instantiate prefab of Managers/Broken: made badly\n"));
    EXPECT_FALSE(FromBrokenTemplate::IsInstantiated());
    eng::Resources::setContentRoot("");
    eng::TypeRegistry::remove("BreaksWhenMade");
}

}  // namespace
