// Every prop effect on the logic frames of its package: a phone that receives a use early and one
// that receives it late (the room logic's answer travels differently to each) strike, block and
// release on the same frames. The racers are two dummies, so the effects run on the prop manager, the
// real pool and the committed effect templates with nothing else of a race around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/Colliders.h"
#include "framework/events/Layers.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/PrefabPool.h"
#include "framework/scene/HTransformUtil.h"
#include "meta/models/CharacterModel.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HBumpProperty.h"
#include "pvp/opponents/HCharSpeed.h"
#include "pvp/opponents/HPowerup.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/ai/DummyAI.h"
#include "pvp/opponents/props/HFXBehaviours.h"
#include "pvp/opponents/props/HPFXBase.h"
#include "pvp/opponents/props/HPFXLightning.h"
#include "pvp/opponents/props/HPFXSectionProps.h"
#include "pvp/opponents/props/HPFXShield.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/rendering/CharacterRendering.h"
#include "run/routes/RoutePrefabs.h"
#include "velmor_source_dir.h"

namespace {

constexpr int kNick = 22;
constexpr int kSender = 3;
constexpr int kTarget = 2;

// One phone of the race: a fresh engine and pool, the sender's and the target's dummies 300 units
// apart, the prop manager ready.
struct Phone {
    static inline int frame = 0;
    eng::Engine engine;
    Phone() {
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
        RegisterPropRaceTypes();
        frame = 0;
        PvpBehaviour::Time::reset();
        HCharSpeedBase::isRealPvpRun = [] { return true; };
        HCharSpeedBase::currentFrame = [] { return frame; };
        PVPModuleMgr::Reset();
        DummyMgr::ClearDummy();
        racer(kSender).gamePosition = {0.0f, 0.0f, 100.0f};
        racer(kTarget).gamePosition = {0.0f, 0.0f, 400.0f};
        HPowerupManager::instance().Prepare();
    }
    ~Phone() {
        HPowerupManager::instance().Clear();
        DummyMgr::ClearDummy();
        PVPModuleMgr::Reset();
        engine.world().destroyAll();
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        HCharSpeedBase::isRealPvpRun = nullptr;
        HCharSpeedBase::currentFrame = nullptr;
        PvpBehaviour::Time::reset();
        eng::Resources::setContentRoot("");
    }
    static Dummy& racer(int id) {
        if (Dummy* d = DummyMgr::GetDummyByID(id)) return *d;
        Dummy& d = DummyMgr::CreateDummy(id, kNick, 0, 0, "r" + std::to_string(id), false,
                                         "u" + std::to_string(id), "");
        d.charSpeedDummy().UpdateState(HCharSpeedState::Normal, 0, 1000.0f);
        return d;
    }
    static void at(int f) {
        frame = f;
        PvpBehaviour::Time::setFrameCount(f);
        PvpBehaviour::Time::setTime(static_cast<float>(f) * 0.05f);
    }
    // One logic tick on every live effect, in the manager's order.
    static void tick(int f) {
        at(f);
        std::vector<HPFXBase*> live = HPowerupManager::instance().effects();
        for (HPFXBase* fx : live) {
            const auto& now = HPowerupManager::instance().effects();
            if (std::find(now.begin(), now.end(), fx) != now.end()) fx->Step(static_cast<float>(f));
        }
    }
};

Package_UseSkill Use(HPowerupPropType type, int sender, int target, int triggerFrame) {
    Package_UseSkill p;
    p.m_senderId = sender;
    p.m_targetId = target;
    p.m_skillId = static_cast<int32_t>(type);
    p.m_triggerFps = triggerFrame;
    p.m_triggerFpsSender = triggerFrame - 2;
    const eng::Vec3 s = Phone::racer(sender).gamePosition, t = Phone::racer(target).gamePosition;
    p.m_senderPos = HTransformUtil::FromVector3(s);
    p.m_targetPos = HTransformUtil::FromVector3(t);
    return p;
}

// What one phone saw of a prop, frame by frame.
struct Seen {
    int hit = -1;      // first frame the target stood held by a prop
    int release = -1;  // first frame after that it ran again
    int end = -1;      // first frame no effect was left
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Seen& s) {
    return o << "{hit " << s.hit << ", release " << s.release << ", end " << s.end << "}";
}

// Runs a use received at frame `received` (trigger frame 100) to its end; `contact` plays a trap
// contact at that frame (the target runs into it, as its phone reports).
Seen Play(HPowerupPropType type, bool selfAimed, int received, int contact = -1, float targetZ = 400.0f) {
    Phone phone;
    Phone::racer(kTarget).gamePosition.z = targetZ;
    constexpr int kTrigger = 100;
    Phone::at(received);
    const Package_UseSkill use = Use(type, kSender, selfAimed ? kSender : kTarget, kTrigger);
    if (type == HPowerupPropType::Octopus || type == HPowerupPropType::Devil) {
        Package_UseSkill multi = use;
        multi.m_targetId = kSender;
        multi.m_targetPos.clear();
        for (int32_t v : {kTarget, 0, 0, 400000}) multi.m_targetPos.push_back(v);
        HPowerupManager::instance().OnUsePowerupProp(multi);
    } else {
        HPowerupManager::instance().OnUsePowerupProp(use);
    }
    EXPECT_FALSE(HPowerupManager::instance().effects().empty()) << "no effect for " << PropName(type);
    Seen seen;
    Dummy& target = Phone::racer(kTarget);
    for (int f = received; f < kTrigger + 400 && seen.end < 0; ++f) {
        if (f == contact) {
            const bool bubble = type == HPowerupPropType::Bubble;
            rt::Table t = bubble ? RaceProtocol::Bubble(kSender, use.m_triggerFpsSender, kTarget, f)
                                 : RaceProtocol::Peel(kSender, use.m_triggerFpsSender, kTarget, f);
            if (bubble)
                HPowerupManager::instance().TriggerBubble(t);
            else
                HPowerupManager::instance().TriggerPeel(t);
        }
        Phone::tick(f);
        if (seen.hit < 0 && target.isStopRunning()) seen.hit = f;
        if (seen.hit >= 0 && seen.release < 0 && !target.isStopRunning()) seen.release = f;
        if (HPowerupManager::instance().effects().empty()) seen.end = f;
    }
    return seen;
}

// A strike's sound comes from the effect itself, spatial, within the ranges its template gives; the
// effect lets go of it at its end, so the pooled object keeps nothing of its last use.
TEST(PropEffects, AMissilesStrikeSoundsFromTheEffectAndIsLetGoAtItsEnd) {
    Phone phone;
    Phone::at(100);
    HPowerupManager::instance().OnUsePowerupProp(Use(HPowerupPropType::Missile, kSender, kTarget, 100));
    ASSERT_EQ(HPowerupManager::instance().effects().size(), 1u);
    auto* missile = dynamic_cast<HPFXSectionBase*>(HPowerupManager::instance().effects().front());
    ASSERT_NE(missile, nullptr);
    ASSERT_NE(missile->_explodeSFX.Clip, nullptr) << "the template's strike sound";
    EXPECT_EQ(missile->audioSource(), nullptr) << "no sound before the strike";
    int f = 100;
    for (; missile->phase() != HPFXSectionBase::SectionPhase::Explode && f < 200; ++f) Phone::tick(f);
    eng::AudioSource* source = missile->audioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, missile->_explodeSFX.Clip);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->loop);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(source->minDistance, 50.0f);
    EXPECT_FLOAT_EQ(source->maxDistance, 540.0f);
    EXPECT_GE(source->volume, missile->_explodeSFX.minVolume);
    EXPECT_LE(source->volume, missile->_explodeSFX.maxVolume);
    EXPECT_GE(source->pitch, missile->_explodeSFX.minPitch);
    EXPECT_LE(source->pitch, missile->_explodeSFX.maxPitch);
    for (; !HPowerupManager::instance().effects().empty() && f < 300; ++f) Phone::tick(f);
    ASSERT_TRUE(HPowerupManager::instance().effects().empty());
    EXPECT_EQ(source->clip, nullptr);
    EXPECT_FALSE(source->isPlaying());
}

// An AI racer keeps its own account of the shield and the bubble on it, which its decisions read: each
// pushed while it lasts and popped at its end.
TEST(PropEffects, AnAIRacerHoldsTheShieldAndTheBubbleOnItWhileTheyLast) {
    constexpr int kAI = -2;  // the phone without a race counts itself as -1
    struct Case {
        HPowerupPropType type;
        int sender;
        int contact;  // the frame the AI racer runs into the trap (-1: none)
    } cases[] = {{HPowerupPropType::Shield, kAI, -1}, {HPowerupPropType::Bubble, kSender, 125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(PropName(c.type)));
        Phone phone;
        Dummy& ai = DummyMgr::CreateDummy(kAI, kNick, 0, 0, "ai", true, "ai", "");
        ai.gamePosition = {0.0f, 0.0f, 200.0f};
        ASSERT_NE(ai.ai(), nullptr);
        const std::vector<HPowerupPropType>& buffs = ai.ai()->poweruper().buffs();
        Phone::at(100);
        const Package_UseSkill use = Use(c.type, c.sender, c.sender, 100);
        HPowerupManager::instance().OnUsePowerupProp(use);
        bool held = false;
        for (int f = 100; f < 400 && !HPowerupManager::instance().effects().empty(); ++f) {
            if (f == c.contact)
                HPowerupManager::instance().TriggerBubble(
                    RaceProtocol::Bubble(c.sender, use.m_triggerFpsSender, kAI, f));
            Phone::tick(f);
            held = held || std::count(buffs.begin(), buffs.end(), c.type) > 0;
        }
        EXPECT_TRUE(HPowerupManager::instance().effects().empty());
        EXPECT_TRUE(held);
        EXPECT_EQ(std::count(buffs.begin(), buffs.end(), c.type), 0) << "popped at the end";
    }
}

}  // namespace

TEST(PropEffects, PhonesWithDifferentDelaysAgreeOnEveryPropsFrames) {
    struct Case {
        HPowerupPropType type;
        bool selfAimed;
        int contact;  // a trap's contact frame
        bool holds;   // the target stands while hit
    };
    const std::vector<Case> cases = {
        {HPowerupPropType::Missile, false, -1, true},   {HPowerupPropType::Fly, false, -1, true},
        {HPowerupPropType::Lightning, false, -1, true}, {HPowerupPropType::Devil, false, -1, false},
        {HPowerupPropType::Octopus, false, -1, false},  {HPowerupPropType::Shield, true, -1, false},
        {HPowerupPropType::Peel, true, 130, true},      {HPowerupPropType::Bubble, true, 125, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(PropName(c.type)));
        // Early: two frames before the trigger frame; late: twelve frames after it, past a launch.
        const Seen early = Play(c.type, c.selfAimed, 98, c.contact);
        const Seen late = Play(c.type, c.selfAimed, 112, c.contact);
        EXPECT_EQ(early, late);
        EXPECT_GT(early.end, 100);
        if (c.holds) {
            EXPECT_GT(early.hit, 100);
            EXPECT_GT(early.release, early.hit);
        } else {
            EXPECT_EQ(early.hit, -1);
        }
    }
}

TEST(PropEffects, AMissileStrikesAtTheEndOfItsThirdSectionAndLetsGoAfterTheExplosion) {
    // Launch and approach of 10 frames each and a 2 s explosion. The flight takes the distance at
    // 300 units a second: 260 units are 17 frames (struck at 137); 1860 units would be 6 s, capped at
    // 1 s (struck at 140).
    const Seen near = Play(HPowerupPropType::Missile, false, 100);
    EXPECT_EQ(near, (Seen{137, 177, 177}));
    const Seen far = Play(HPowerupPropType::Missile, false, 100, -1, 2000.0f);
    EXPECT_EQ(far, (Seen{140, 180, 180}));
}

TEST(PropEffects, OneShieldBlocksExactlyOnePropAndAFinishedRacerIsLeftAlone) {
    Phone phone;
    Phone::at(100);
    HPowerupManager& m = HPowerupManager::instance();
    m.OnUsePowerupProp(Use(HPowerupPropType::Shield, kTarget, kTarget, 100));
    m.OnUsePowerupProp(Use(HPowerupPropType::Missile, kSender, kTarget, 101));
    m.OnUsePowerupProp(Use(HPowerupPropType::Missile, kSender, kTarget, 103));
    Dummy& target = Phone::racer(kTarget);
    int firstHit = -1;
    for (int f = 100; f < 200 && firstHit < 0; ++f) {
        Phone::tick(f);
        if (target.isStopRunning()) firstHit = f;
    }
    // The first missile spent the shield at 138; the second struck at 140.
    EXPECT_EQ(firstHit, 140);
    for (HPFXBase* fx : m.effects()) {
        EXPECT_EQ(dynamic_cast<HPFXSheld*>(fx), nullptr) << "the shield is gone";
    }

    // A racer that has finished takes no hit, and nothing is undone for it at the end.
    Phone again;
    Phone::racer(kTarget).ChangeCharacterState(DummyStateType::PVPEnd);
    Phone::at(100);
    m.OnUsePowerupProp(Use(HPowerupPropType::Missile, kSender, kTarget, 100));
    HPFXBase* missile = m.effects().front();
    for (int f = 100; f < 200 && !m.effects().empty(); ++f) {
        Phone::tick(f);
        if (!m.effects().empty()) {
            EXPECT_TRUE(missile->hitTargets().empty());
        }
        EXPECT_FALSE(Phone::racer(kTarget).isStopRunning());
    }
    EXPECT_TRUE(m.effects().empty());
}

TEST(PropEffects, APeelTakesOneRacerAndABubbleCatchesEachRacerOnce) {
    {
        Phone phone;
        Phone::at(100);
        HPowerupManager& m = HPowerupManager::instance();
        m.OnUsePowerupProp(Use(HPowerupPropType::Peel, kSender, kSender, 100));
        auto* peel = dynamic_cast<HPFXPeel*>(m.effects().front());
        ASSERT_NE(peel, nullptr);
        m.TriggerPeel(RaceProtocol::Peel(kSender, 98, kTarget, 110));
        m.TriggerPeel(RaceProtocol::Peel(kSender, 98, kSender, 111));  // a later contact: ignored
        EXPECT_EQ(peel->peelPlayerID(), kTarget);
        EXPECT_EQ(peel->idleEndFrame(), 150);
        // A contact for another use's frame matches nothing.
        m.TriggerPeel(RaceProtocol::Peel(kSender, 97, kSender, 112));
        EXPECT_FALSE(Phone::racer(kSender).isStopRunning());
        EXPECT_TRUE(Phone::racer(kTarget).isStopRunning());
    }
    Phone phone;
    Phone::at(100);
    HPowerupManager& m = HPowerupManager::instance();
    m.OnUsePowerupProp(Use(HPowerupPropType::Bubble, kSender, kSender, 100));
    auto* bubble = dynamic_cast<HPFXBubble*>(m.effects().front());
    ASSERT_NE(bubble, nullptr);
    for (int f = 100; f <= 121; ++f) Phone::tick(f);
    ASSERT_EQ(bubble->phase(), HPFXBubble::SectionPhase::Explode);
    m.TriggerBubble(RaceProtocol::Bubble(kSender, 98, kTarget, 121));
    m.TriggerBubble(RaceProtocol::Bubble(kSender, 98, kTarget, 123));  // reported twice: caught once
    EXPECT_EQ(bubble->waits().size(), 1u);
    // Caught for 20 frames counted from its own phone's contact frame; free on the first frame after.
    for (int f = 122; f <= 141; ++f) Phone::tick(f);
    EXPECT_TRUE(Phone::racer(kTarget).isStopRunning());
    Phone::tick(142);
    EXPECT_FALSE(Phone::racer(kTarget).isStopRunning());
}

// A peel laid by another phone's racer falls from above the package's position: it comes to rest on
// what it lands on (a train roof), passes through racers and lies on the ground otherwise.
TEST(PropEffects, ALaidPeelFallsOntoWhatLiesUnderItButARacer) {
    const struct {
        const char* what;
        const char* tag;  // null: nothing under the peel
        bool racer;
        float restsAt;
    } cases[] = {{"nothing", nullptr, false, 0.0f},
                 {"a train roof", "Untagged", false, 2.0f},
                 {"the ground", "Ground", false, 0.0f},
                 {"a racer", "Player", true, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Phone phone;
        phone.engine.world().create("PvpDirector").add<PvpDirector>();
        PvpBehaviour::Time::setDeltaTime(0.05f);
        if (c.tag != nullptr) {
            eng::Node& under = phone.engine.world().create("Under");
            under.setTag(c.tag);
            if (c.racer) under.setLayer(Layers::Instance().Character);
            under.xform().setPosition({0.0f, 1.0f, 98.0f});
            under.add<eng::BoxCollider>().size = eng::Vec3{20.0f, 2.0f, 20.0f};
        }
        Phone::at(100);
        HPowerupManager::instance().OnUsePowerupProp(Use(HPowerupPropType::Peel, kSender, kSender, 100));
        auto* peel = dynamic_cast<HPFXPeel*>(HPowerupManager::instance().effects().front());
        ASSERT_NE(peel, nullptr);
        EXPECT_FLOAT_EQ(peel->node().xform().position().y, 5.0f) << "laid above the package's position";
        // The director steps the effect on every frame, as in a race.
        for (int f = 100; f <= 120; ++f) {
            Phone::at(f);
            phone.engine.runFrame(0.05f);
        }
        EXPECT_TRUE(peel->isDropStarted());
        EXPECT_NEAR(peel->node().xform().position().y, c.restsAt, 1.0f);
    }
}

// Another racer hit by a prop plays, on its model, the clip its own runner plays for that prop, and
// runs again after the hit's time (the fly's) or once the clip has played (the missile's, the peel's).
TEST(PropEffects, ARacersModelPlaysTheHitClipOfTheProp) {
    const struct {
        HPowerupPropType type;
        const char* clips;  // the list of the runner's clip table
        float seconds;      // until it runs again; negative: the clip's length
    } cases[] = {{HPowerupPropType::Missile, "boom", -1.0f},
                 {HPowerupPropType::Fly, "waterPolo", 2.0f},
                 {HPowerupPropType::Peel, "slip", -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clips);
        Phone phone;
        NORVAK::Velmor::Characters::CharacterRendering::registerType();
        Dummy& target = Phone::racer(kTarget);
        target.AttachModel(phone.engine.world().create("Racers"));
        ASSERT_NE(target.body(), nullptr);
        eng::ClipPlayer* clips = target.body()->CharacterAnimation();
        ASSERT_NE(clips, nullptr);
        const std::string clip = target.ClipOf(c.clips);
        ASSERT_FALSE(clip.empty());
        target.animation = "run";
        Phone::at(100);
        HPowerupManager& m = HPowerupManager::instance();
        const bool peel = c.type == HPowerupPropType::Peel;
        m.OnUsePowerupProp(Use(c.type, kSender, peel ? kSender : kTarget, 100));
        if (peel) m.TriggerPeel(RaceProtocol::Peel(kSender, 98, kTarget, 100));
        int f = 100;
        while (!target.isStopRunning() && f < 200) Phone::tick(++f);
        ASSERT_TRUE(target.isStopRunning());
        target.RenderUpdate(0.0f, 0.0);
        EXPECT_TRUE(clips->isPlaying(clip));
        const eng::ClipState* state = clips->state(clip);
        ASSERT_NE(state, nullptr);
        const float seconds = c.seconds >= 0.0f ? c.seconds : state->length();
        target.RenderUpdate(seconds - 0.05f, 0.0);
        EXPECT_EQ(target.animation, c.clips) << "still hit";
        target.RenderUpdate(0.1f, 0.0);
        EXPECT_EQ(target.animation, "run");
        EXPECT_TRUE(clips->isPlaying(target.ClipOf("run")) || clips->isPlaying("run"));
    }
}

// On their way to the target the fly's model jitters and rolls and the devil's spins, each on a part
// of the effect its placement leaves alone; on the tick that enters section 3 they are put back.
TEST(PropEffects, TheFlyJittersAndTheDevilSpinsInFlight) {
    const struct {
        HPowerupPropType type;
        const char* turned;
    } cases[] = {{HPowerupPropType::Fly, "Model"}, {HPowerupPropType::Devil, "Model/Spin"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(PropName(c.type));
        Phone phone;
        Phone::at(100);
        Package_UseSkill use = Use(c.type, kSender, kTarget, 100);
        if (c.type == HPowerupPropType::Devil) {
            use.m_targetId = kSender;
            use.m_targetPos.clear();
            for (int32_t v : {kTarget, 0, 0, 400000}) use.m_targetPos.push_back(v);
        }
        HPowerupManager::instance().OnUsePowerupProp(use);
        auto* fx = dynamic_cast<HPFXSectionBase*>(HPowerupManager::instance().effects().front());
        ASSERT_NE(fx, nullptr);
        eng::Node* turned = fx->node().findChild(c.turned);
        ASSERT_NE(turned, nullptr);
        const eng::Quat home = turned->xform().localRotation();
        float turnedMost = 0.0f;
        int f = 100;
        for (; fx->phase() != HPFXSectionBase::SectionPhase::Section3 && f < 200; ++f) {
            Phone::tick(f);
            phone.engine.runFrame(0.05f);
            if (fx->phase() == HPFXSectionBase::SectionPhase::Section2)
                turnedMost = std::max(turnedMost, eng::Quat::angle(turned->xform().localRotation(), home));
        }
        EXPECT_GT(turnedMost, 1.0f);
        phone.engine.runFrame(0.05f);
        EXPECT_LT(eng::Quat::angle(turned->xform().localRotation(), home), 1e-3f);
    }
}

// A bubble lands where it was thrown to, 360 ahead of its thrower on the ground, however late its use
// reached this phone: the flight's share of the way is capped at the whole way.
TEST(PropEffects, ABubbleLandsWhereItWasThrownToHoweverLateItsUseArrives) {
    for (int received : {100, 115, 125, 140}) {
        SCOPED_TRACE(received);
        Phone phone;
        Phone::at(received);
        HPowerupManager::instance().OnUsePowerupProp(Use(HPowerupPropType::Bubble, kSender, kSender, 100));
        auto* bubble = dynamic_cast<HPFXBubble*>(HPowerupManager::instance().effects().front());
        ASSERT_NE(bubble, nullptr);
        for (int f = received; bubble->phase() != HPFXBubble::SectionPhase::Explode && f < 200; ++f) {
            Phone::tick(f);
            static_cast<PvpBehaviour&>(*bubble).RenderUpdate(0.0f);  // placed as on every frame
            EXPECT_LE(bubble->node().xform().position().z, 460.0f + 1e-3f) << "frame " << f;
        }
        ASSERT_EQ(bubble->phase(), HPFXBubble::SectionPhase::Explode);
        const eng::Vec3 p = bubble->node().xform().position();
        EXPECT_NEAR(p.x, 0.0f, 1e-3f);
        EXPECT_NEAR(p.y, 0.0f, 1e-3f);
        EXPECT_NEAR(p.z, 460.0f, 1e-3f);
    }
}

TEST(PropEffects, AUseNamingARacerWhoLeftEndsAtOnce) {
    Phone phone;
    Phone::at(100);
    Package_UseSkill use = Use(HPowerupPropType::Missile, kSender, kTarget, 100);
    use.m_targetId = 9;
    HPowerupManager::instance().OnUsePowerupProp(use);
    EXPECT_TRUE(HPowerupManager::instance().effects().empty());
}

// Only the first tag found (the object itself first, then its active children depth first) is
// compared.
TEST(PropEffects, OnlyTheFirstTagFoundIsCompared) {
    eng::Engine engine;
    eng::Node& root = engine.world().create("Camera");
    eng::Node& ink = engine.world().create("Ink", &root);
    HFXTag::GetOrAddHFXTag(ink, "OctopusAffixed");
    EXPECT_EQ(HFXTag::GetHFXTagInChildren(root, "OctopusAffixed"), ink.get<HFXTag>());
    EXPECT_EQ(HFXTag::GetHFXTagInChildren(root, "Nothing"), nullptr);
    HFXTag::GetOrAddHFXTag(root, "ShieldOrnament");
    EXPECT_EQ(HFXTag::GetHFXTagInChildren(root, "OctopusAffixed"), nullptr) << "the first carries another";
    EXPECT_EQ(HFXTag::GetHFXTagInChildren(root, "ShieldOrnament"), root.get<HFXTag>());
}

// A second octopus on a racer takes the first one's ink away by its tag; the first one's end leaves
// the second one's ink where it is.
TEST(PropEffects, ASecondOctopusTakesTheFirstOnesInkAway) {
    Phone phone;
    NORVAK::Velmor::Characters::CharacterRendering::registerType();
    Dummy& target = Phone::racer(kTarget);
    target.AttachModel(phone.engine.world().create("Racers"));
    ASSERT_NE(target.model(), nullptr);
    auto inks = [&] {
        std::vector<HFXTag*> tags;
        target.model()->findAllInTree<HFXTag>(tags);
        return std::count_if(tags.begin(), tags.end(),
                             [](const HFXTag* t) { return t->_tag == "OctopusSuspension"; });
    };
    HPowerupManager& m = HPowerupManager::instance();
    for (int trigger : {100, 110}) {
        Package_UseSkill use = Use(HPowerupPropType::Octopus, kSender, kSender, trigger);
        use.m_targetPos.clear();
        for (int32_t v : {kTarget, 0, 0, 400000}) use.m_targetPos.push_back(v);
        Phone::at(trigger);
        m.OnUsePowerupProp(use);
    }
    std::vector<HPFXBase*> octopuses = m.effects();
    ASSERT_EQ(octopuses.size(), 2u);
    auto* first = dynamic_cast<HPFXOctopus*>(octopuses[0]);
    auto* second = dynamic_cast<HPFXOctopus*>(octopuses[1]);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    int f = 110;
    while (second->kept() == nullptr && f < 400) Phone::tick(++f);
    ASSERT_NE(second->kept(), nullptr);
    EXPECT_EQ(first->kept(), nullptr);
    EXPECT_EQ(inks(), 1);
    eng::Node* ink = second->kept();
    while (first->isActive() && f < 400) Phone::tick(++f);
    EXPECT_EQ(second->kept(), ink);
    EXPECT_TRUE(ink->isActiveInTree());
}

TEST(PropEffects, EffectsDestroyedWithTheirWorldLeaveTheManager) {
    {
        Phone phone;
        Phone::at(100);
        HPowerupManager::instance().OnUsePowerupProp(Use(HPowerupPropType::Shield, kSender, kSender, 100));
        ASSERT_EQ(HPowerupManager::instance().effects().size(), 1u);
        phone.engine.world().destroyAll();
        phone.engine.world().runDestroys();
        EXPECT_TRUE(HPowerupManager::instance().effects().empty());
    }
    HPowerupManager::instance().Prepare();  // a clear after the world went touches nothing of it
    HPowerupManager::instance().Clear();
}

// A race's start holds its energy orbs and each kind of bump effect aside: the rows its frames lay and
// its racers' first crashes take them from the pool, with no template read from disk and no copy made
// mid-race; a start on a pool holding enough makes none.
TEST(PropEffects, ARaceStartHoldsItsOrbsAndBumpEffectsAsideForItsFrames) {
    Phone phone;
    PvpDirector::OnRaceStarting().invoke();
    struct Stock {
        const char* path;
        int count;
    };
    for (const Stock c : {Stock{"Prefabs/HPowerup/EnergyOrb", HPowerupManager::kOrbsStocked},
                          Stock{HBumpProperty::kDisappearFX, HPowerupManager::kBumpEffectsStocked},
                          Stock{HBumpProperty::kDizzyFX, HPowerupManager::kBumpEffectsStocked}}) {
        SCOPED_TRACE(c.path);
        eng::Node* tpl = NORVAK::Velmor::Routes::RoutePrefabs::Load(c.path);
        ASSERT_NE(tpl, nullptr);
        auto& pool = NORVAK::Components::Utilities::PoolManager::GetPrefabPool(*tpl);
        EXPECT_EQ(pool.reservedCount(), c.count);
        for (int i = 0; i < c.count; ++i) ASSERT_NE(HPowerupManager::SpawnObject(c.path), nullptr);
        EXPECT_EQ(pool.reservedCount(), 0);
        EXPECT_EQ(pool.totalCount(), c.count);
        for (eng::Node* n : pool.spawned()) HPowerupManager::DespawnObject(*n);
        PvpDirector::OnRaceStarting().invoke();
        EXPECT_EQ(pool.totalCount() + pool.reservedCount(), c.count);
    }
}

// A laid orb turns its model on the race clock, each orb of a row a twelfth of a turn behind the one
// before it; the orb with its trigger box stays as laid, so the box's pairs stand from tick to tick.
TEST(PropEffects, AnOrbSpinsItsModelAndLeavesItsTriggerBoxAsLaid) {
    Phone phone;
    eng::Node& director = phone.engine.world().create("PvpDirector");
    director.add<PvpDirector>();
    eng::Node* orb = HPowerupManager::SpawnObject("Prefabs/HPowerup/EnergyOrb");
    ASSERT_NE(orb, nullptr);
    orb->activate(true);
    phone.engine.runFrame(1.0f / 60.0f);
    auto* spin = orb->get<HPowerupRotate>();
    ASSERT_NE(spin, nullptr);
    eng::Node* model = orb->findChild("Model");
    ASSERT_NE(model, nullptr);
    spin->initEuler = -30.0f;
    spin->RenderUpdate(0.05f);
    // Out of a race the spin reads the engine's clock.
    const eng::Quat want = eng::Quat::euler(0.0f, -30.0f + PvpBehaviour::Time::time() * spin->_speed, 0.0f);
    EXPECT_LT(eng::Quat::angle(model->xform().localRotation(), want), 1e-3f);
    EXPECT_LT(eng::Quat::angle(orb->xform().localRotation(), eng::Quat::identity()), 1e-6f);
    HPowerupManager::DespawnObject(*orb);
}

// The lightning's dog form: a phone that hears of it late strikes on the same frame, the racer it
// frightens holds the fright clip for the effect only and plays it once stopped, then runs again.
TEST(PropEffects, TheDogFrightensItsTargetOnTheSameFrameAndTakesItsClipAway) {
    struct DogSeen {
        int hit = -1, scare = -1, clipGone = -1;
        bool clipAdded = false;
    };
    auto play = [](int received) {
        Phone phone;
        NORVAK::Velmor::Characters::CharacterRendering::registerType();
        Dummy& target = Phone::racer(kTarget);
        target.AttachModel(phone.engine.world().create("Racers"));
        eng::ClipPlayer* clips = target.body() ? target.body()->CharacterAnimation() : nullptr;
        EXPECT_NE(clips, nullptr) << "the target's model has animations";
        Phone::at(received);
        eng::Node* n = HPowerupManager::SpawnObject("Prefabs/HPowerup/LightningDog");
        HPFXLightningDog* dog = n ? n->findInTree<HPFXLightningDog>(true) : nullptr;
        DogSeen seen;
        if (dog == nullptr || clips == nullptr) {
            ADD_FAILURE() << "no dog effect";
            return seen;
        }
        dog->Init(Use(HPowerupPropType::Lightning, kSender, kTarget, 100));
        seen.clipAdded = clips->has("scare");
        EXPECT_NE(dog->dog(), nullptr) << "the dog runs up behind the racer";
        for (int f = received; f < 200; ++f) {
            Phone::at(f);
            dog->Step(static_cast<float>(f));
            if (seen.hit < 0 && target.isStopRunning()) seen.hit = f;
            if (seen.scare < 0 && clips->isPlaying("scare")) seen.scare = f;
        }
        dog->Despawn();
        seen.clipGone = clips->has("scare") ? 0 : 1;
        return seen;
    };
    const DogSeen early = play(98), late = play(112);
    for (const DogSeen& s : {early, late}) {
        EXPECT_TRUE(s.clipAdded);
        EXPECT_EQ(s.hit, 141) << "struck once the run and the jump are over";
        EXPECT_EQ(s.scare, 151) << "the fright half a second after the strike";
        EXPECT_EQ(s.clipGone, 1) << "the clip leaves with the effect";
    }
}

TEST(PropEffects, TheDogTrotsUpJumpsAndBarksOnItsOwnClips) {
    Phone phone;
    NORVAK::Velmor::Characters::CharacterRendering::registerType();
    Phone::racer(kTarget).AttachModel(phone.engine.world().create("Racers"));
    Phone::at(100);
    eng::Node* n = HPowerupManager::SpawnObject("Prefabs/HPowerup/LightningDog");
    HPFXLightningDog* dog = n ? n->findInTree<HPFXLightningDog>(true) : nullptr;
    ASSERT_NE(dog, nullptr);
    dog->Init(Use(HPowerupPropType::Lightning, kSender, kTarget, 100));
    ASSERT_NE(dog->dogClips(), nullptr) << "the spawned dog carries its clips";
    eng::ClipPlayer* clips = dog->dog()->get<eng::ClipPlayer>();
    ASSERT_NE(clips, nullptr);
    for (const char* name : {"Run", "Jump", "Bark"}) EXPECT_TRUE(clips->has(name)) << name;
    EXPECT_TRUE(clips->isPlaying("Run")) << "it trots up from its first frame";
    // The drawn frames move the dog; the race ticks decide when it jumps.
    auto draw = [&] { static_cast<PvpBehaviour&>(*dog).RenderUpdate(0.05f); };
    for (int f = 100; f <= 141; ++f) {
        Phone::at(f);
        dog->Step(static_cast<float>(f));
        draw();
    }
    EXPECT_TRUE(clips->isPlaying("Jump"));
    EXPECT_FALSE(clips->isPlaying("Bark"));
    for (int i = 0; i < 40 && !clips->isPlaying("Bark"); ++i) draw();
    EXPECT_TRUE(clips->isPlaying("Bark")) << "it barks as it lands";
    EXPECT_FLOAT_EQ(dog->dogZ(), dog->_dogPosEndZ);
    dog->Despawn();
    EXPECT_EQ(dog->dogClips(), nullptr);
}

// The zig-zag and the lightning missiles, made by hand since no prop of the table flies them yet: each
// holds its target from its strike to the end of its explosion (the lightning's a frame past it, once its
// racer is back in place) and lets it run again, on the same frames on a phone that heard of the use late.
TEST(PropEffects, TheZigZagAndLightningMissilesHoldTheirTargetUntilTheExplosionEnds) {
    struct Held {
        int hit = -1, release = -1;
        bool operator==(const Held&) const = default;
    };
    struct Case {
        const char* what;
        std::function<HPFXSectionBase&(eng::Node&)> make;
        Held want;
    };
    const Case cases[] = {
        {"zig-zag",
         [](eng::Node& n) -> HPFXSectionBase& { return n.add<HPFXComplexSectionMissile>(); },
         {140, 180}},
        {"lightning",
         [](eng::Node& n) -> HPFXSectionBase& { return n.add<HPFXSectionLightningMissile>(); },
         {140, 181}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto play = [&](int received) {
            Phone phone;
            HPFXSectionBase& fx = c.make(phone.engine.world().create(c.what));
            Phone::at(received);
            fx.Init(Use(HPowerupPropType::Missile, kSender, kTarget, 100));
            Dummy& target = Phone::racer(kTarget);
            Held seen;
            for (int f = received; f < 300 && seen.release < 0; ++f) {
                Phone::at(f);
                fx.Step(static_cast<float>(f));
                const bool held = target.isStopRunning();
                if (seen.hit < 0 && held) seen.hit = f;
                if (seen.hit >= 0 && !held) seen.release = f;
            }
            EXPECT_EQ(target.charSpeedDummy().state(), HCharSpeedState::Normal) << "running again";
            return seen;
        };
        const Held early = play(98), late = play(112);
        EXPECT_EQ(early, late);
        EXPECT_EQ(early.hit, c.want.hit);
        EXPECT_EQ(early.release, c.want.release);
    }
}
