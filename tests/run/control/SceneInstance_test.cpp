#include "run/control/SceneInstance.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "meta/profile/PlayerInfo.h"
#include "run/character/Character.h"
#include "run/character/FollowingGuard.h"
#include "run/character/Hoverboard.h"
#include "run/character/MegaHeadstart.h"
#include "run/character/modifiers/ChangeSpeed.h"
#include "run/character/modifiers/CoinMagnet.h"
#include "run/character/modifiers/DoubleCoins.h"
#include "run/character/modifiers/DoubleJump.h"
#include "run/character/modifiers/PlusMultiplier.h"
#include "run/character/modifiers/Shield.h"
#include "run/character/modifiers/SwapCharacter.h"
#include "run/character/modifiers/Unmatched.h"
#include "run/character/modifiers/UnmatchedEx.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/PogoStickState.h"
#include "run/character/states/RunningState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/control/RunScene.h"

namespace {

// A scene singleton that counts its objects, as the coin and pickup managers do.
class SceneInstanceCountedProbe : public eng::Script, private SceneInstanceCount<SceneInstanceCountedProbe> {
  public:
    static SceneInstanceCountedProbe* Instance() { return FindSceneInstance(cache); }
    static std::int64_t Live() { return SceneInstanceMiss<SceneInstanceCountedProbe>::live; }
    static inline eng::Ref<SceneInstanceCountedProbe> cache;
};
// Found as its base, and counted as one.
class SceneInstanceCountedChildProbe : public SceneInstanceCountedProbe {};

// A scene singleton that relies on the world's attach count alone.
class SceneInstancePlainProbe : public eng::Script {
  public:
    static SceneInstancePlainProbe* Instance() { return FindSceneInstance(cache); }
    static inline eng::Ref<SceneInstancePlainProbe> cache;
};
class SceneInstancePlainChildProbe : public SceneInstancePlainProbe {};

static_assert(CountsSceneInstances<SceneInstanceCountedProbe>);
static_assert(!CountsSceneInstances<SceneInstancePlainProbe>);

enum class SceneInstanceOp {
    ExpectNone,          // the lookup hands out nothing
    ExpectLatest,        // the lookup hands out the object made last
    AddActive,           // a new active node with the type
    AddInactive,         // a new switched-off node with the type
    AddSubclass,         // a new active node with a subclass of the type
    AddUnrelated,        // a script of another type: moves the world's attach count on
    DestroyLatest,       // destroys the object made last at once and frees it
    CloneAsideOfLatest,  // a copy of the last node held aside; the source is then destroyed
    AdmitAside,          // the copy held aside enters the world
    NewEngine,           // the engine is replaced by a fresh one
};

struct SceneInstanceCase {
    const char* name;
    std::vector<SceneInstanceOp> ops;
};

// Moves the world's attach count on without being what is looked for.
struct SceneInstanceOtherProbe : eng::Script {};

template <typename T, typename Child>
void RunSceneInstanceCase(const SceneInstanceCase& c, const char* typeName) {
    using Op = SceneInstanceOp;
    eng::TypeRegistry::add<T>(typeName);
    T::cache = nullptr;
    auto engine = std::make_unique<eng::Engine>();
    eng::Node* latestNode = nullptr;
    T* latest = nullptr;
    std::unique_ptr<eng::Node> aside;
    for (std::size_t i = 0; i < c.ops.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        eng::World& w = engine->world();
        switch (c.ops[i]) {
            case Op::ExpectNone:
                EXPECT_EQ(T::Instance(), nullptr);
                break;
            case Op::ExpectLatest:
                ASSERT_NE(latest, nullptr);
                EXPECT_EQ(T::Instance(), latest);
                break;
            case Op::AddActive:
            case Op::AddInactive:
            case Op::AddSubclass: {
                latestNode = &w.create("Probe");
                if (c.ops[i] == Op::AddInactive) latestNode->activate(false);
                latest = c.ops[i] == Op::AddSubclass ? &latestNode->add<Child>() : &latestNode->add<T>();
                break;
            }
            case Op::AddUnrelated:
                w.create("Other").add<SceneInstanceOtherProbe>();
                break;
            case Op::DestroyLatest:
                ASSERT_NE(latestNode, nullptr);
                w.destroyNow(*latestNode);
                w.runDestroys();
                latestNode = nullptr;
                latest = nullptr;
                break;
            case Op::CloneAsideOfLatest:
                ASSERT_NE(latestNode, nullptr);
                aside = w.cloneAside(*latestNode);
                w.destroyNow(*latestNode);
                w.runDestroys();
                latestNode = nullptr;
                latest = nullptr;
                break;
            case Op::AdmitAside:
                ASSERT_NE(aside, nullptr);
                latestNode = &w.admit(std::move(aside));
                latest = latestNode->template get<T>();
                break;
            case Op::NewEngine:
                latestNode = nullptr;
                latest = nullptr;
                aside.reset();
                engine.reset();
                engine = std::make_unique<eng::Engine>();
                break;
        }
    }
    aside.reset();
    engine.reset();
    T::cache = nullptr;
}

const std::vector<SceneInstanceCase>& SceneInstanceCases() {
    using Op = SceneInstanceOp;
    static const std::vector<SceneInstanceCase> cases = {
        {"made after a miss",
         {Op::ExpectNone, Op::AddUnrelated, Op::ExpectNone, Op::AddActive, Op::ExpectLatest}},
        {"made switched off after a miss", {Op::ExpectNone, Op::AddInactive, Op::ExpectLatest}},
        {"a subclass made after a miss", {Op::ExpectNone, Op::AddSubclass, Op::ExpectLatest}},
        {"destroyed after it was found",
         {Op::AddActive, Op::ExpectLatest, Op::DestroyLatest, Op::ExpectNone}},
        {"destroyed, then another made",
         {Op::AddActive, Op::ExpectLatest, Op::DestroyLatest, Op::ExpectNone, Op::AddActive,
          Op::ExpectLatest}},
        {"held aside, missed, then admitted",
         {Op::AddActive, Op::CloneAsideOfLatest, Op::ExpectNone, Op::AddUnrelated, Op::ExpectNone,
          Op::AdmitAside, Op::ExpectLatest}},
        {"gone with its engine, made in the next",
         {Op::AddActive, Op::ExpectLatest, Op::NewEngine, Op::ExpectNone, Op::AddActive, Op::ExpectLatest}},
        {"missed in one engine, made in the next",
         {Op::ExpectNone, Op::NewEngine, Op::ExpectNone, Op::AddInactive, Op::ExpectLatest}},
    };
    return cases;
}

}  // namespace

// The same answers whether the type counts its objects or the lookup relies on the attach count.
TEST(SceneInstance, FindsALateSingletonAndNeverADestroyedOne) {
    for (const SceneInstanceCase& c : SceneInstanceCases()) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("counted");
            RunSceneInstanceCase<SceneInstanceCountedProbe, SceneInstanceCountedChildProbe>(
                c, "Test.SceneInstanceCountedProbe");
        }
        {
            SCOPED_TRACE("plain");
            RunSceneInstanceCase<SceneInstancePlainProbe, SceneInstancePlainChildProbe>(
                c, "Test.SceneInstancePlainProbe");
        }
    }
}

// What lets a scene without the type skip its searches: the count follows every object, copies,
// subclasses and objects held aside included, and returns to zero once they are freed.
TEST(SceneInstance, CountsEveryLiveObjectOfTheType) {
    eng::TypeRegistry::add<SceneInstanceCountedProbe>("Test.SceneInstanceCountedProbe");
    const std::int64_t before = SceneInstanceCountedProbe::Live();
    {
        eng::Engine engine;
        eng::World& w = engine.world();
        eng::Node& a = w.create("A");
        a.add<SceneInstanceCountedProbe>();
        w.create("B").add<SceneInstanceCountedChildProbe>();
        EXPECT_EQ(SceneInstanceCountedProbe::Live(), before + 2);
        w.clone(a);
        std::unique_ptr<eng::Node> aside = w.cloneAside(a);
        EXPECT_EQ(SceneInstanceCountedProbe::Live(), before + 4);
        aside.reset();
        w.destroyNow(a);
        w.runDestroys();
        EXPECT_EQ(SceneInstanceCountedProbe::Live(), before + 2);
    }
    EXPECT_EQ(SceneInstanceCountedProbe::Live(), before);
    SceneInstanceCountedProbe::cache = nullptr;
}

// The run scene's own singletons, when the engine that held them is torn down: its world frees what it
// holds without their destroy steps (a race benchmark's scene, a second engine in one process), and
// none of them may still be handed out in the next engine.
TEST(SceneInstance, TheRunScenesSingletonsAreGoneWithTheirEngine) {
    PvpBehaviour::Time::reset();
    PlayerInfo::Reset();
    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    const std::vector<std::pair<const char*, std::function<const void*()>>> singletons = {
        {"Game", [] { return Game::Instance(); }},
        {"Character", [] { return NORVAK::Velmor::Characters::Character::Instance(); }},
        {"RunningState", [] { return RunningState::Instance(); }},
        {"JetpackState", [] { return JetpackState::Instance(); }},
        {"PogoStickState", [] { return PogoStickState::Instance(); }},
        {"FollowingGuard", [] { return FollowingGuard::Instance(); }},
        {"CharacterCamera", [] { return CharacterCamera::Instance(); }},
        {"MegaHeadstart", [] { return MegaHeadstart::Instance(); }},
        {"Hoverboard", [] { return Hoverboard::Instance(); }},
        {"CoinMagnet", [] { return CoinMagnet::Instance(); }},
        {"DoubleCoins", [] { return DoubleCoins::Instance(); }},
        {"DoubleJump", [] { return DoubleJump::Instance(); }},
        {"PlusMultiplier", [] { return PlusMultiplier::Instance(); }},
        {"Shield", [] { return Shield::Instance(); }},
        {"SwapCharacter", [] { return SwapCharacter::Instance(); }},
        {"ChangeSpeed", [] { return ChangeSpeed::Instance(); }},
        {"Unmatched", [] { return Unmatched::Instance(); }},
        {"UnmatchedEx", [] { return UnmatchedEx::Instance(); }},
    };
    {
        eng::Engine race;
        race.world().create("PvpDirector").add<PvpDirector>();
        RunScene::AddController(race.world().create("Game"), 7);
        race.runFrame(1.0 / 60.0);
        for (const auto& [name, instance] : singletons) EXPECT_NE(instance(), nullptr) << name;
    }
    eng::Engine next;
    next.runFrame(1.0 / 60.0);
    for (const auto& [name, instance] : singletons) EXPECT_EQ(instance(), nullptr) << name;
    PlayerInfo::Reset();
}
