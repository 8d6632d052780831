#include "meta/models/AvatarAnimations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/Xform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/CharacterBundleParts.h"
#include "meta/models/SpecialOutfitProps.h"

namespace {
using ClipPtr = AvatarAnimations::ClipPtr;
ClipPtr clip(const char* name, float length) {
    return std::make_shared<eng::Clip>(name, length);
}

// An avatar with its animation component and a character part named "slick"; idle bundles are built
// from the fields below on each request, as the factory copies them from the bundle.
struct AvatarIdles : ::testing::Test {
    eng::Engine engine;
    eng::World& world = engine.world();
    eng::Node& avatar = world.create("avatar");
    eng::ClipPlayer& player = avatar.add<eng::ClipPlayer>();
    AvatarAnimations& anim = avatar.add<AvatarAnimations>();
    CharacterAssetsBundle& character = world.create("slick").add<CharacterAssetsBundle>();
    bool haveBundle = true;
    ClipPtr start, breath = clip("breath", 0.5f);
    AvatarAnimations::ClipList idles, excluded, raceStart, raceEnd;
    std::string popup;
    std::vector<std::string> requested;
    std::vector<std::string> played;
    eng::ScopedConnection log;

    void SetUp() override {
        anim.Target(&player);
        anim.random.seed(7);
        anim.currentPopup = [this] { return popup; };
        anim.requestIdles = [this](const std::string& name, const auto& answer) {
            requested.push_back(name);
            if (!haveBundle) return answer(nullptr);
            auto& b = world.create(name).add<CharacterIdlesBundle>();
            b.StartClip = start;
            b.Idles = idles;
            b.ExcludedCelebrationIdles = excluded;
            b.realPVPIdlesStart = raceStart;
            b.realPVPIdles = raceEnd;
            answer(&b);
        };
        log = player.commands.subscribeScoped([this](const eng::ClipCommand& c) {
            if (c.kind == eng::ClipCommand::Kind::Play || c.kind == eng::ClipCommand::Kind::CrossFade)
                played.push_back(c.name);
        });
    }
    void steps(int n, float dt = 0.1f, float unscaled = 0.1f, float scale = 1) {
        for (int i = 0; i < n; ++i) anim.Step(dt, unscaled, scale);
    }
};

TEST_F(AvatarIdles, IdlesAreDrawnWithoutRepeatAndTwoBreathsBetween) {
    struct Case {
        std::vector<const char*> pool;
        bool startClip;
        std::string popup;
        std::vector<const char*> excluded;  // also the start clip when listed as "start"
    };
    const Case cases[] = {
        {{"a", "b", "c"}, true, "", {}},
        {{"a"}, false, "", {}},
        {{"a", "b", "c"}, true, "CelebrationPopup", {"b", "start"}},
        {{"a", "b"}, true, "OtherPopup", {"b", "start"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.popup + " pool of " + std::to_string(k.pool.size()));
        idles.clear();
        excluded.clear();
        for (const char* n : k.pool) idles.push_back(clip(n, 1.0f));
        start = k.startClip ? clip("start", 0.3f) : nullptr;
        for (const char* n : k.excluded)
            excluded.push_back(
                std::string(n) == "start" ? start : *std::find_if(idles.begin(), idles.end(), [n](auto& c) {
                    return c->name() == n;
                }));
        popup = k.popup;
        anim.Initialize(&character, 0, breath);
        played.clear();
        anim.StartIdleAnimations();
        steps(300);

        const bool celebrating = k.popup == "CelebrationPopup";
        const auto isExcluded = [&](const std::string& n) {
            return celebrating && std::find(k.excluded.begin(), k.excluded.end(), n) != k.excluded.end();
        };
        ASSERT_FALSE(played.empty());
        std::size_t i = 0;
        if (k.startClip && !isExcluded("start")) {
            EXPECT_EQ(played[i++], "start");
        }
        std::string last;
        int idlesSeen = 0;
        while (i < played.size()) {
            const std::string choice = played[i++];
            EXPECT_NE(choice, "start");
            EXPECT_FALSE(isExcluded(choice)) << choice;
            EXPECT_NE(choice, last) << "the same pool clip twice in a row";
            last = choice;
            if (choice != "breath") ++idlesSeen;
            // Two breaths follow every choice (the breath is itself one of the pool's clips).
            for (int b = 0; b < 2 && i < played.size(); ++b) EXPECT_EQ(played[i++], "breath");
        }
        EXPECT_GT(idlesSeen, 3);
    }
    EXPECT_EQ(requested.front(), "slick_idles");
}

TEST_F(AvatarIdles, ClipEventsAreAddedOnceAcrossRebuilds) {
    auto diaochan = std::make_shared<eng::Clip>("idle_Diaochan", 20.0f);
    idles = {diaochan};
    anim.Initialize(&character, 0, breath);
    for (int i = 0; i < 3; ++i) anim.StartIdleAnimations();
    ASSERT_EQ(diaochan->events().size(), 4u);
    EXPECT_TRUE(diaochan->hasEvent(18.56f, "PlayFoldIn"));
}

TEST_F(AvatarIdles, EmptyListsNeitherHangNorCrash) {
    // No idle bundle and no breath: the routine waits a frame per choice and keeps running.
    haveBundle = false;
    anim.Initialize(&character, 0, nullptr);
    anim.StartIdleAnimations();
    steps(20);
    EXPECT_TRUE(anim.HasRoutine());
    EXPECT_TRUE(played.empty());

    // Empty popup idles.
    anim.StartIdlePopupAnimations();
    steps(20);
    EXPECT_TRUE(anim.HasRoutine());

    // An empty custom list, or one of empty entries, ends at once.
    for (const AvatarAnimations::ClipList& custom :
         {AvatarAnimations::ClipList{}, AvatarAnimations::ClipList{nullptr}}) {
        anim.StartCustomAnimations(custom, false);
        steps(3);
        EXPECT_FALSE(anim.HasRoutine());
    }

    // First place without flourishes shows the pose; no rank clips at all plays nothing.
    anim._pvpRankClips = {};
    anim.StartPvpRankAnimations(0);
    anim._pvpRankClips = {clip("pose", 1.0f)};
    played.clear();
    anim.StartPvpRankAnimations(0);
    steps(80);
    EXPECT_EQ(played, std::vector<std::string>{"pose"});
    EXPECT_FALSE(anim._isPlayingPvpRank1Animations);
}

TEST_F(AvatarIdles, FirstPlaceRepeatsAFlourishEveryFiveSeconds) {
    anim._pvpRankClips = {clip("pose", 1.0f), clip("f1", 1.0f), clip("f2", 1.0f)};
    anim.StartPvpRankAnimations(2);
    EXPECT_EQ(played, std::vector<std::string>{"pose"});
    EXPECT_FALSE(anim.HasRoutine());
    played.clear();
    anim.StartPvpRankAnimations(0);
    ASSERT_EQ(played.size(), 1u);
    steps(45, 0.1f);
    EXPECT_EQ(played.size(), 1u);
    steps(10, 0.1f);
    EXPECT_EQ(played.size(), 2u);
    steps(40, 0.1f);
    EXPECT_EQ(played.size(), 2u);
    steps(15, 0.1f);
    EXPECT_EQ(played.size(), 3u);
    for (const auto& n : played) EXPECT_TRUE(n == "f1" || n == "f2") << n;
    anim.StopPvpRankAnimations();
    steps(60);
    EXPECT_EQ(played.size(), 3u);
    EXPECT_FALSE(player.has("f1"));
}

TEST_F(AvatarIdles, CustomClipsRunOnUnscaledTimeInOrder) {
    struct Case {
        float scale;
        bool unscaled;
    };
    for (const Case k : {Case{0, false}, Case{1, true}}) {
        played.clear();
        anim.StartCustomAnimations({clip("c1", 0.5f), clip("c2", 0.5f)}, k.unscaled);
        // The scaled clock stands still: only unscaled time moves the clips on.
        steps(13, 0, 0.1f, k.scale);
        EXPECT_EQ(played, (std::vector<std::string>{"c1", "c2", "c1"}));
        ASSERT_TRUE(player.state("c1"));
    }
    // Each paused step poses the clip at the time it has run: on its last step that lies past the end.
    anim.StartCustomAnimations({clip("p", 0.25f)}, true);
    float posed = 0;
    for (int i = 0; i < 3; ++i) {
        steps(1, 0, 0.1f, 0);
        if (const eng::ClipState* s = player.state("p")) posed = std::max(posed, s->time());
    }
    EXPECT_GT(posed, 0.25f);
}

TEST_F(AvatarIdles, RaceIdlesPlayBesideTheOthersOrFallBack) {
    using Type = AvatarAnimations::CharacterIdleTypeInRealPVP;
    int noIdle = 0;
    const auto none = [&noIdle] { ++noIdle; };
    // Listed race idles: the first plays at once, the next cross-fades in after it, never the same twice.
    raceEnd = {clip("r1", 0.5f), clip("r2", 0.5f)};
    anim.Initialize(&character, 0, breath);
    anim.StartIdleAnimations_RealPVP(Type::End, none);
    EXPECT_TRUE(anim.PlayIdleAnimations_realPVP);
    anim.PauseIdleAnimations();  // not paused with the menu idles
    steps(20);
    ASSERT_GE(played.size(), 3u);
    for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]);
    EXPECT_EQ(noIdle, 0);
    anim.StopIdleAnimations_RealPVP();
    played.clear();
    steps(10);
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(player.has("r1")) << "the clips stay until the next start";

    // No list of the kind (or no bundle): End and ResultEntry report it, Start opens with the
    // component's own clips.
    raceEnd.clear();
    anim.StartIdleAnimations_RealPVP(Type::End, none);
    haveBundle = false;
    anim.StartIdleAnimations_RealPVP(Type::ResultEntry, none);
    EXPECT_EQ(noIdle, 2);
    EXPECT_FALSE(anim.HasRaceRoutine());
    EXPECT_FALSE(player.has("r1")) << "the next start cleared the previous race clips";
    player.addClip(clip("KaichangIdle02", 0.5f));
    played.clear();
    anim.StartIdleAnimations_RealPVP(Type::Start, none);
    EXPECT_EQ(noIdle, 2);
    steps(15);
    ASSERT_FALSE(played.empty());
    for (const auto& n : played) EXPECT_EQ(n, "KaichangIdle02");
    // A list of empty entries falls back as well, and a later start keeps the component's own clips.
    // An end list of empty entries has no idle to play, and is held and run all the same.
    raceStart = {nullptr};
    raceEnd = {nullptr};
    haveBundle = true;
    anim.StartIdleAnimations_RealPVP(Type::Start, none);
    anim.StartIdleAnimations_RealPVP(Type::End, none);
    EXPECT_EQ(noIdle, 3);
    EXPECT_TRUE(anim.PlayIdleAnimations_realPVP);
    EXPECT_TRUE(anim.HasRaceRoutine());
    EXPECT_TRUE(player.has("KaichangIdle02"));
    // Without any of those clips the routine waits a frame at a time.
    player.removeClip("KaichangIdle02");
    anim.StartIdleAnimations_RealPVP(Type::Start, nullptr);
    steps(5);
    EXPECT_TRUE(anim.HasRaceRoutine());
}

TEST_F(AvatarIdles, TheControllerBoneDrivesTheFaceShapesTheHeadHas) {
    eng::Node& controller = world.create("BlendShapeController");
    controller.xform().setLocalPosition({0.3f, 0.5f, -2.0f});
    controller.xform().setLocalRotation(eng::Quat::euler(60, 0, 0));
    anim.BlendshapeController(&controller);
    EXPECT_FLOAT_EQ(anim.GetBlendShapeValue(1), 0.5f);
    EXPECT_FLOAT_EQ(anim.GetBlendShapeValue(2), -2.0f);
    EXPECT_FLOAT_EQ(anim.GetBlendShapeValue(3), controller.xform().localRotation().x);
    EXPECT_FLOAT_EQ(anim.GetBlendShapeValue(6), 1.0f);
    EXPECT_EQ(anim.GetBlendShapeValue(9), 0.0f);
    EXPECT_EQ(anim.GetBlendShapeValue(-1), 0.0f);
    // Heads of 0, 1 and 3 shapes: shapes 1 and 2 only where they exist; shape 0 is never written.
    for (int shapes : {0, 1, 3}) {
        auto mesh = std::make_shared<eng::Mesh>();
        mesh->setVertices({{0, 0, 0}});
        for (int i = 0; i < shapes; ++i) mesh->addBlendShape("s" + std::to_string(i), {{0, 1, 0}});
        eng::MeshRenderer& head = world.create("Head").add<eng::MeshRenderer>();
        head.setMesh(mesh);
        anim.Head(&head);
        anim.Initialize(&character, 0, breath);
        EXPECT_EQ(anim._blendshapeCount, shapes);
        anim.StartIdleAnimations();
        steps(2);
        EXPECT_EQ(head.getBlendShapeWeight(0), 0.0f);
        EXPECT_FLOAT_EQ(head.getBlendShapeWeight(1), shapes >= 2 ? 50.0f : 0.0f);
        EXPECT_FLOAT_EQ(head.getBlendShapeWeight(2), shapes >= 3 ? 100.0f : 0.0f);
        // Paused idles leave the face as it is.
        anim.PauseIdleAnimations();
        controller.xform().setLocalPosition({0, 0.8f, 0});
        steps(2);
        EXPECT_FLOAT_EQ(head.getBlendShapeWeight(1), shapes >= 2 ? 50.0f : 0.0f);
        anim.ResumeIdleAnimations();
        controller.xform().setLocalPosition({0.3f, 0.5f, -2.0f});
    }
}

TEST(AvatarAnimationsNormalize, BlendShapeValues) {
    const std::pair<float, float> cases[] = {{-0.05f, 0}, {-0.5f, 0.5f}, {0.1f, 0.1f}, {2, 1}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(AvatarAnimations::NormalizeBlendShape(in), out) << in;
}

}  // namespace

TEST_F(AvatarIdles, AnOutfitsOwnBreathReplacesTheCharactersBreath) {
    const ClipPtr own = clip("outfitBreath", 0.7f);
    character._outfitBreathAnimations = {{"street", 2, own}};
    anim.Initialize(&character, 1, breath);
    EXPECT_EQ(anim._breath, breath) << "another outfit breathes as the character does";
    anim.Initialize(&character, 2, breath);
    EXPECT_EQ(anim._breath, own);
}

TEST_F(AvatarIdles, APropsShapesFollowTheCharactersChannelsAboveItsParent) {
    SpecialOutfitProps::registerTypes();
    eng::Node& controller = world.create("BlendShapeController");
    controller.xform().setLocalPosition({0.05f, 0.5f, -2.0f});
    anim.BlendshapeController(&controller);
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->setVertices({{0, 0, 0}});
    for (int i = 0; i < 3; ++i) mesh->addBlendShape("s" + std::to_string(i), {{0, 1, 0}});
    eng::Node& holder = world.create("holder", &avatar);
    eng::Node& prop = world.create("prop", &holder);
    eng::MeshRenderer& shape = prop.add<eng::MeshRenderer>();
    shape.setMesh(mesh);
    auto& follower = prop.add<PropBlendShapeController>();
    follower._blendShapeLinks = {{0, 1}, {1, 2}, {2, 0}};
    engine.runFrame();
    engine.runFrame();
    ASSERT_TRUE(follower.Following());
    EXPECT_FLOAT_EQ(shape.getBlendShapeWeight(0), 50.0f);
    EXPECT_FLOAT_EQ(shape.getBlendShapeWeight(1), 100.0f) << "at most 100";
    EXPECT_FLOAT_EQ(shape.getBlendShapeWeight(2), 0.0f) << "a channel below 0.1 is 0";

    // A prop whose parent has no character above it follows nothing.
    eng::Node& alone = world.create("alone");
    eng::Node& loose = world.create("loose", &alone);
    loose.add<eng::MeshRenderer>().setMesh(mesh);
    auto& idle = loose.add<PropBlendShapeController>();
    idle._blendShapeLinks = {{0, 1}};
    engine.runFrame();
    engine.runFrame();
    EXPECT_FALSE(idle.Following());
    EXPECT_EQ(loose.get<eng::MeshRenderer>()->getBlendShapeWeight(0), 0.0f);
}
