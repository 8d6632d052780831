#include "framework/core/SingletonMonobehavior.h"

#include "engine/core/Resources.h"
#include "framework/EngineFixture.h"
#include "testkit/TempDir.h"

using NORVAK::Common::Components::Singleton::PrefabPathAttribute;
using NORVAK::Common::Components::Singleton::SingletonMonobehavior;

namespace {

struct Service : SingletonMonobehavior<Service> {
    int initCalls = 0;
    Service* nestedSeen = nullptr;
    void Initialize() override {
        ++initCalls;
        nestedSeen = &Instance();  // must not initialise again
    }
};

struct FromTemplate : SingletonMonobehavior<FromTemplate> {
    static PrefabPathAttribute PrefabPath() { return {"Managers/Missing"}; }
};

class SingletonMonobehaviorTest : public EngineFixture {};

TEST_F(SingletonMonobehaviorTest, FirstAccessMakesPersistentNamedObjectAndInitialisesOnce) {
    int announced = 0;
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
    EXPECT_FALSE(Service::IsInstantiated());
    // The next access picks the first active copy that is left.
    EXPECT_EQ(&Service::Instance(), &a);
    EXPECT_EQ(a.initCalls, 2);  // initialisation was cleared with the instance
}

TEST_F(SingletonMonobehaviorTest, DestroyClearsAndNextAccessMakesNewInstance) {
    Service& s = Service::Instance();
    eng::Ref<Service> first(s);
    Service::Destroy();
    EXPECT_FALSE(Service::IsInstantiated());
    frames(1);
    EXPECT_EQ(first, nullptr);
    Service& again = Service::Instance();
    EXPECT_EQ(again.initCalls, 1);
}

TEST_F(SingletonMonobehaviorTest, MissingTemplateLogsAndFails) {
    testkit::TempDir content;
    eng::Resources::setContentRoot(content.path());
    EXPECT_THROW(FromTemplate::Instance(), std::runtime_error);
    EXPECT_TRUE(logs.contains("Could not instantiate prefab of Managers/Missing: "));
    EXPECT_FALSE(FromTemplate::IsInstantiated());
    eng::Resources::setContentRoot("");
}

}  // namespace
