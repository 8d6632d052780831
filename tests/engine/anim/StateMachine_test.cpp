#include "engine/anim/StateMachine.h"

#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace {

using SM = eng::StateMachine;

TEST(StateMachine, HashedParametersDriveTransitionsAndRunBehavioursOnEnter) {
    eng::Engine engine;
    eng::Node& n = engine.world().create("Avatar");
    auto& player = n.add<eng::ClipPlayer>();
    player.addClip(std::make_shared<eng::Clip>("idle", 1, 30, eng::WrapMode::Loop));
    player.addClip(std::make_shared<eng::Clip>("wave", 1, 30, eng::WrapMode::Once));
    auto& sm = n.add<SM>();
    sm.addState("Idle", 0, "idle");
    sm.addState("Wave", 0, "wave");
    sm.addTransition({"Idle", "Wave", {{SM::ConditionMode::If, "Greet", 0}}, false, 1, 0.2f});
    sm.addTransition({"Wave", "Idle", {}, true, 1.0f, 0.1f});
    std::vector<std::string> entered;
    sm.addBehaviour("Wave", [&](SM&, const SM::StateInfo& info) { entered.push_back(info.name); });

    engine.runFrame(0.1);  // start enters the default state
    EXPECT_EQ(sm.current().fullPathHash, SM::hash("Base Layer.Idle"));
    EXPECT_TRUE(sm.current().isName("Idle"));
    EXPECT_TRUE(player.isPlaying("idle"));

    sm.setTrigger(SM::hash("Greet"));  // by hash, read back by name
    EXPECT_TRUE(sm.getBool("Greet"));
    engine.runFrame(0.1);
    EXPECT_TRUE(sm.current().isName("Wave"));
    EXPECT_EQ(entered, std::vector<std::string>{"Wave"});
    EXPECT_FALSE(sm.getBool("Greet")) << "the transition uses the trigger up";
    EXPECT_TRUE(player.isPlaying("wave"));

    for (int i = 0; i < 10; ++i) engine.runFrame(0.1);  // exit time 1 of a 1 s clip
    EXPECT_TRUE(sm.current().isName("Idle"));
    EXPECT_EQ(entered.size(), 1u);

    sm.setFloat("Speed", 2.5f);
    sm.setInt("Lane", 2);
    EXPECT_FLOAT_EQ(sm.getFloat(SM::hash("Speed")), 2.5f);
    EXPECT_EQ(sm.getInt("Lane"), 2);
    EXPECT_EQ(sm.getInt("Unknown"), 0);
    EXPECT_TRUE(sm.play("Wave"));
    EXPECT_EQ(entered.size(), 2u);
    EXPECT_FALSE(sm.play(SM::hash("Nope")));
}

TEST(StateMachine, HashIsStableCrc32) {
    EXPECT_EQ(SM::hash(""), 0);
    EXPECT_EQ(static_cast<std::uint32_t>(SM::hash("123456789")), 0xCBF43926u);  // the CRC-32 check value
}

// Behaviours that change the machine while it enters a state: one adds a behaviour to the state it
// runs for, one adds states (the lists move under the running behaviours), one enters another state
// from inside the entry. Entered many times over, each entry calls the behaviours the state had when
// the entry began, in order, each with the state it was entered for; added ones join from the next
// entry on.
TEST(StateMachine, BehavioursChangingTheMachineDuringAnEntryLeaveThatEntryAsItBegan) {
    eng::Engine engine;
    eng::Node& n = engine.world().create("Machine");
    auto& sm = n.add<SM>();
    sm.addState("Idle");
    sm.addState("Jump");
    std::vector<std::string> calls;
    int added = 0, states = 0;
    bool enteredIdle = false;
    const std::string first = "first behaviour of a state with a long name";
    sm.addBehaviour("Jump", [&, first](SM& m, const SM::StateInfo& info) {
        m.addBehaviour("Jump", [&, n = added++](SM&, const SM::StateInfo& i) {
            calls.push_back(i.name + " added " + std::to_string(n));
        });
        for (int i = 0; i < 9; ++i) m.addState("Extra" + std::to_string(states++));
        calls.push_back(info.name + " " + first);
    });
    sm.addBehaviour("Jump", [&](SM& m, const SM::StateInfo& info) {
        calls.push_back(info.name + " second");
        if (!enteredIdle) {
            enteredIdle = true;
            m.play("Idle");
        }
    });
    sm.addBehaviour("Idle", [&](SM&, const SM::StateInfo& info) { calls.push_back(info.name + " idle"); });
    std::vector<std::string> expected;
    for (int entry = 0; entry < 5; ++entry) {
        calls.clear();
        ASSERT_TRUE(sm.play("Jump"));
        expected = {"Jump " + first, "Jump second"};
        if (entry == 0) expected.push_back("Idle idle");  // entered from inside the first entry
        for (int k = 0; k < entry; ++k) expected.push_back("Jump added " + std::to_string(k));
        EXPECT_EQ(calls, expected) << "entry " << entry;
    }
    EXPECT_EQ(added, 5);
    EXPECT_TRUE(sm.play("Extra44"));
}

}  // namespace
