/*
 * Checks the list of active modifiers: how adding, updating, pausing, stopping and resetting move
 * a modifier through it, and which change events are raised in which order. Small probe modifiers
 * count how far their routines get, and a recorder notes the events, so each test compares both
 * sides. Add only enters a modifier in the list; its routine advances in Update, which also
 * removes it once the routine has ended.
 */
#include "run/character/modifiers/CharacterModifierCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "meta/profile/PlayerInfo.h"
#include "run/control/GameStats.h"

namespace {

using Change = CharacterModifierCollectionChangeType;

// A modifier whose routine runs `life` steps after its first one, or until a stop request.
struct Probe : CharacterModifier {
    // The stop request is read before each step, so a request made between two Updates ends the
    // routine at the next one. With a life of 2 the first two Updates each take a step, and the
    // third finds nothing left and runs the ending.
    eng::Routine Begin() override {
        ++begun;
        int left = life;
        while (stop == StopSignal::DONT_STOP && left-- > 0) {
            ++steps;
            co_yield nullptr;
        }
        ending = stop;
        // Reached only when the routine runs to its end. A routine destroyed while suspended never
        // gets past its co_yield, so ended stays 0; the tests use this to tell a dropped routine
        // from a finished one.
        ++ended;
    }
    bool ShouldPauseInJetpack() const override { return pausesInJetpack; }
    const char* TypeName() const override { return "Probe"; }
    // The default life of 100 outlasts the few Updates of a test, so a probe ends by itself only
    // where a test shortens it.
    int life = 100, begun = 0, steps = 0, ended = 0;
    bool pausesInJetpack = false;
    // DONT_STOP here after the end means that the life ran out; another value is the request that
    // ended it.
    StopSignal ending = StopSignal::DONT_STOP;
};

// Notes each event with the modifier's address, so tests compare identity and order. The callback
// captures this, so a recorder must stay where it was built. Tests create it after their setup
// calls when those events should not count.
struct ChangeRecorder {
    explicit ChangeRecorder(CharacterModifierCollection& c)
        : conn(c.OnChanged.subscribeScoped([this](const CharacterModifierCollection&,
                                                  const CharacterModifierCollectionChangedEventArgs& e) {
              seen.emplace_back(e.CharacterModifierCollectionChangeType(), &e.CharacterModifier());
          })) {}
    std::vector<std::pair<Change, CharacterModifier*>> seen;
    // Declared after seen on purpose: members are destroyed in reverse order, so the connection
    // goes before the vector its callback writes to.
    eng::ScopedConnection conn;
};

struct CollectionWorld {
    CollectionWorld() {
        // Profile and statistics are shared by the whole process, so they are cleared here and
        // again in the destructor to keep tests independent.
        PlayerInfo::Reset();
        GameStats::Instance()->Reset();
        host = &engine.world().create("Host");
        collection = std::make_unique<CharacterModifierCollection>(*host);
        a = &engine.world().create("A", host).add<Probe>();
        b = &engine.world().create("B", host).add<Probe>();
        c = &engine.world().create("C", host).add<Probe>();
    }
    ~CollectionWorld() {
        // The collection goes first, while the host node it was built on and the modifiers it
        // lists still exist.
        collection.reset();
        engine.world().destroyAll();
        GameStats::Instance()->ClearPowerups();
        PlayerInfo::Reset();
    }
    eng::Engine engine;
    eng::Node* host = nullptr;
    std::unique_ptr<CharacterModifierCollection> collection;
    Probe *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST(CharacterModifierCollection, FindsOrMakesEveryNamedModifierOnce) {
    CollectionWorld w;
    CharacterModifierCollection& m = *w.collection;
    EXPECT_EQ(&m.CoinMagnet(), CoinMagnet::Instance());
    EXPECT_EQ(&m.Shield(), Shield::Instance());
    EXPECT_EQ(&m.SuperSneakes(), SuperSneakers::Instance());
    // The sneakers also need a long magnet of their own, which must be linked by the time the
    // collection has been built.
    EXPECT_NE(m.SuperSneakes().GetLongMagnet(), nullptr);
    // A second collection over the same scene links to the same objects.
    CharacterModifierCollection again(*w.host);
    EXPECT_EQ(&again.DoubleScoreMultiplier(), &m.DoubleScoreMultiplier());
    EXPECT_EQ(&again.Hoverboard(), &m.Hoverboard());
}

TEST(CharacterModifierCollection, AddStepAndRemoveLifeCycle) {
    CollectionWorld w;
    CharacterModifierCollection& m = *w.collection;
    ChangeRecorder rec(m);
    m.Update();  // nothing active: nothing happens
    EXPECT_TRUE(rec.seen.empty());

    w.a->life = 2;
    m.Add(*w.a);
    EXPECT_EQ(w.a->begun, 0);  // the first step waits for the next Update
    EXPECT_TRUE(m.IsActive(*w.a));
    m.Update();
    EXPECT_EQ(w.a->begun, 1);
    m.Update();
    EXPECT_TRUE(m.IsActive(*w.a));
    m.Update();  // the routine ends: removed in this same Update
    EXPECT_FALSE(m.IsActive(*w.a));
    EXPECT_EQ(w.a->ended, 1);
    EXPECT_EQ(rec.seen, (std::vector<std::pair<Change, CharacterModifier*>>{{Change::Added, w.a},
                                                                            {Change::Removed, w.a}}));
}

TEST(CharacterModifierCollection, AddingTwiceRestartsWithAResetAndOneEntry) {
    CollectionWorld w;
    CharacterModifierCollection& m = *w.collection;
    ChangeRecorder rec(m);
    m.Add(*w.a);
    m.Update();
    m.Add(*w.a);
    EXPECT_EQ(m.ActiveCount(), 1);
    // The second Add reports Reset, not Added, because the modifier was already in the list.
    EXPECT_EQ(rec.seen.back(), (std::pair<Change, CharacterModifier*>{Change::Reset, w.a}));
    // The first routine was dropped without its ending; the second one runs from its start.
    m.Update();
    EXPECT_EQ(w.a->begun, 2);
    EXPECT_EQ(w.a->ended, 0);
    // One step from the dropped routine and one from the new one: the counters belong to the probe
    // and survive the restart.
    EXPECT_EQ(w.a->steps, 2);
}

TEST(CharacterModifierCollection, StopRaisesInListOrderAndEndsAtTheNextStep) {
    CollectionWorld w;
    CharacterModifierCollection& m = *w.collection;
    m.Add(*w.a);
    m.Add(*w.b);
    m.Add(*w.c);
    m.Update();
    // This pair must leave no trace: all three are running again before b alone is paused, and the
    // recorder does not exist yet.
    m.Pause();
    m.Resume();
    w.b->Pause();  // a paused modifier ends only at its first step after a resume
    ChangeRecorder rec(m);
    m.Stop();
    m.Update();
    // The Stopped events come from Stop itself, for the paused b as well; the Removed events come
    // from the Update after it, which b sits out.
    EXPECT_EQ(rec.seen, (std::vector<std::pair<Change, CharacterModifier*>>{
                            {Change::Stopped, w.a},
                            {Change::Stopped, w.b},
                            {Change::Stopped, w.c},
                            {Change::Removed, w.a},
                            {Change::Removed, w.c},
                        }));
    EXPECT_EQ(w.a->ending, CharacterModifier::StopSignal::STOP);
    EXPECT_TRUE(m.IsActive(*w.b));
    // Once resumed, b takes its next step, sees the request that has been waiting and ends.
    m.Resume();
    m.Update();
    EXPECT_FALSE(m.IsActive(*w.b));
}

// The collection leaves the stop request alone when it adds: the modifier's first step clears it.
TEST(CharacterModifierCollection, AddLeavesTheStopRequestToTheFirstStep) {
    CollectionWorld w;
    CharacterModifierCollection& m = *w.collection;
    m.Add(*w.a);
    // The request arrives before the routine has taken a step, and a single Update is enough to
    // remove the modifier.
    m.StopWithNoEnding();
    m.Update();
    EXPECT_FALSE(m.IsActive(*w.a));
    m.Add(*w.a);
    // No Update has run since the second Add, so the request from the first round is still
    // readable.
    EXPECT_EQ(w.a->Stop(), CharacterModifier::StopSignal::STOP_NO_ENDING);
}

TEST(CharacterModifierCollection, ResetEmptiesTheListWithResetEventsOnly) {
    CollectionWorld w;
    CharacterModifierCollection& m = *w.collection;
    m.Add(*w.a);
    m.Add(*w.b);
    // Both routines have begun by now, so ended staying at 0 shows that Reset drops them without
    // their ending.
    m.Update();
    ChangeRecorder rec(m);
    m.Reset();
    // An Update after the reset proves that no late Removed event follows.
    m.Update();
    EXPECT_EQ(m.ActiveCount(), 0);
    EXPECT_EQ(rec.seen, (std::vector<std::pair<Change, CharacterModifier*>>{{Change::Reset, w.a},
                                                                            {Change::Reset, w.b}}));
    EXPECT_EQ(w.a->ended, 0);
}

TEST(CharacterModifierCollection, JetpackPausesOnlyThoseThatAskAndResumeReachesAll) {
    CollectionWorld w;
    CharacterModifierCollection& m = *w.collection;
    w.a->pausesInJetpack = true;
    w.b->pausesInJetpack = true;
    m.Add(*w.a);
    m.Add(*w.b);
    m.Add(*w.c);
    m.Update();
    ChangeRecorder rec(m);
    m.PauseInJetpackMode();
    m.Update();
    // The paused a keeps the one step from before the pause, while c, which did not ask to be
    // paused, has taken a second.
    EXPECT_EQ(w.a->steps, 1);
    EXPECT_EQ(w.c->steps, 2);
    m.Resume();
    // Resume reports c too, although it was never paused, so a listener cannot assume that each
    // Resumed event follows a Paused one.
    EXPECT_EQ(rec.seen, (std::vector<std::pair<Change, CharacterModifier*>>{
                            {Change::Paused, w.a},
                            {Change::Paused, w.b},
                            {Change::Resumed, w.a},
                            {Change::Resumed, w.b},
                            {Change::Resumed, w.c},
                        }));
}

TEST(CharacterModifierCollection, RoutinesEndingTogetherAreRemovedInListOrderAfterTheWalk) {
    CollectionWorld w;
    CharacterModifierCollection& m = *w.collection;
    w.a->life = 1;
    w.b->life = 5;
    w.c->life = 1;
    // Added in the order c, b, a so that list order differs from the order of creation.
    m.Add(*w.c);
    m.Add(*w.b);
    m.Add(*w.a);
    m.Update();
    ChangeRecorder rec(m);
    // With a life of 1, c and a used up their step in the first Update and both end in this one.
    // The removal of c must not make the walk skip b or a.
    m.Update();
    EXPECT_EQ(rec.seen, (std::vector<std::pair<Change, CharacterModifier*>>{{Change::Removed, w.c},
                                                                            {Change::Removed, w.a}}));
    EXPECT_EQ(m.ActiveModifiers(), (std::vector<CharacterModifier*>{w.b}));
}

}  // namespace
