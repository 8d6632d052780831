/*
 * Checks the order in which the collection runs its pickers and how a picker's step fills spawn
 * points by chance, weight and distance. DoUpdate() on the manager's collection is one pass:
 * pickers run from the lowest execution order up until one answers false. A picker finds its
 * picker data when it is added, so the data for its type must be registered before Add(). Where
 * only order and answers matter, a recording picker takes the place of a real one.
 */
#include "run/pickups/refactored/pickers/PickerCollection.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../PickupSystemFixture.h"
#include "engine/math/Rng.h"
#include "run/pickups/refactored/pickers/BasePicker.h"

using namespace sys;
using namespace NORVAK::Velmor::Pickups::Pickers;

namespace {
// A picker of a given type that writes its order into a log and answers as told.
class RecordingPicker : public BasePicker {
  public:
    RecordingPicker(PickerType type, bool answer, std::vector<int>& log)
        : _type(type), _answer(answer), _log(log) {}
    // The order logged below belongs to the picker data of OwnPickerType(), so a picker has to be
    // bound before its first update.
    void Add(PickupManager2& m) override { Bind(m, "RecordingPicker"); }
    bool UpdatePicker() override {
        // Written before the answer is returned, so a picker that ends the pass still shows up in
        // the log.
        _log.push_back(ExecutionOrder());
        return _answer;
    }

  protected:
    PickerType OwnPickerType() const override { return _type; }

  private:
    PickerType _type;
    bool _answer;
    // Held by reference so that several pickers share the test's vector, which must still exist at
    // every DoUpdate().
    std::vector<int>& _log;
};
}  // namespace

TEST(PickerCollection, RunsLowestOrderFirstAndAFalseAnswerEndsThePass) {
    SystemWorld w;
    // The orders 10, 0, 5 are out of sequence and the pickers are added in the same sequence, so a
    // sorted log cannot come from the order of insertion.
    w.pickerData(PickerType::Default, 10);
    w.pickerData(PickerType::TokenHunt, 0);
    w.pickerData(PickerType::XTest, 5);
    w.initialise();
    PickerCollection& c = *w.manager->PickerCollection();
    std::vector<int> log;
    c.DoUpdate();  // empty: nothing
    c.Add(std::make_shared<RecordingPicker>(PickerType::Default, true, log));
    c.Add(std::make_shared<RecordingPicker>(PickerType::TokenHunt, true, log));
    c.Add(std::make_shared<RecordingPicker>(PickerType::XTest, false, log));
    c.DoUpdate();
    // Order 0 answers true and the pass goes on; order 5 answers false, so order 10 never runs.
    EXPECT_EQ(log, (std::vector<int>{0, 5}));
}

TEST(PickerCollection, HoldsEachPickerOnceAndTellsExactClasses) {
    SystemWorld w;
    w.pickerData(PickerType::XTest);
    w.initialise();
    PickerCollection& c = *w.manager->PickerCollection();
    auto x = std::make_shared<XTestPicker>();
    c.Add(x);
    // Adding the same object again is ignored, as the count of 1 shows.
    c.Add(x);
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(x->Name(), "XTest___");
    EXPECT_TRUE(c.HasPickerOfType<XTestPicker>());
    EXPECT_FALSE(c.HasPickerOfType<DefaultPicker>());
    c.Remove(*x);
    // Removing a picker that is no longer held does nothing.
    c.Remove(*x);
    EXPECT_EQ(c.Count(), 0);

    // Without its picker data a picker cannot bind; the collection has already taken it.
    try {
        c.Add(std::make_shared<TokenHuntPicker>());
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "TokenHuntPicker.pickerData must be not-null. Fix immediately");
    }
    EXPECT_EQ(c.Count(), 1);
}

TEST(PickerCollection, ARemoveRequestTakesThePickerOutAndIsReported) {
    SystemWorld w;
    w.pickerData(PickerType::XTest);
    w.initialise();
    // Keeps the XTest type of its base, so binding finds the picker data registered above.
    struct Leaving : XTestPicker {
        // shared_from_this() works only on an object owned by a shared_ptr, which is why the
        // picker is made with make_shared.
        void Leave() { _TriggerOnRequestRemoval(PickerRemoveRequestEvent(shared_from_this())); }
    };
    auto p = std::make_shared<Leaving>();
    w.manager->PickerCollection()->Add(p);
    const IPicker* reported = nullptr;
    auto s = w.manager->OnPickerRemoved.subscribeScoped(
        [&](const PickerRemovedEvent& e) { reported = e.Picker(); });
    // The local p keeps the picker alive after the collection lets go of it, so the call returns
    // into a live object and its address can still be compared.
    p->Leave();
    EXPECT_EQ(reported, p.get());
    EXPECT_EQ(w.manager->PickerCollection()->Count(), 0);
}

// The weights 1 and 3 add up to 4, and r is scaled to that sum. At 0.25 the target is 1, which the
// light entry just reaches; at 0.2501 it is 1.0004, so the choice moves on to the heavy one.
TEST(BasePicker, WeightChoiceTakesTheFirstCandidateReachingTheTarget) {
    auto light = PickupData2::CreateNew(PickupType::Key);
    auto heavy = PickupData2::CreateNew(PickupType::CoinMagnet);
    light->SpawnWeight(1);
    heavy->SpawnWeight(3);
    const std::vector<PickupData2*> both{light.get(), heavy.get()};
    struct Case {
        float r;
        PickupData2* expected;
    };
    for (const Case& c : std::vector<Case>{
             {0.0f, light.get()}, {0.25f, light.get()}, {0.2501f, heavy.get()}, {1.0f, heavy.get()}})
        EXPECT_EQ(BasePicker::ChoosePickupDataBasedUponWeight(both, c.r), c.expected) << c.r;
    // With no candidates the result is null, which a caller has to expect.
    EXPECT_EQ(BasePicker::ChoosePickupDataBasedUponWeight({}, 0.5f), nullptr);
}

TEST(BasePicker, AStepSpawnsOnAvailablePointsKeepingThemApart) {
    SystemWorld w;
    // This entry must be more than 400 m from the previous one. The other two are ruled out by
    // weight and by state, so every choice falls on it and no seed is needed.
    PickupData2& magnet = w.data(PickupType::CoinMagnet, 1, 400);
    w.data(PickupType::Key, 0);  // no weight: never chosen
    w.data(PickupType::JetPack, 5).SetPickupEnabledState(PickupEnabledState::NotEnabled);
    w.pickerData(PickerType::Default);
    w.initialise();
    auto picker = std::make_shared<DefaultPicker>();
    w.manager->PickerCollection()->Add(picker);
    PickupSpawnPoint2& first = w.point(SystemWorld::ahead(0));
    PickupSpawnPoint2& tooClose = w.point(SystemWorld::ahead(400));  // exactly 400 m on: not more
    // The distance counts from the last spawned pickup. The skipped point only 1 m before this one
    // does not matter.
    PickupSpawnPoint2& farEnough = w.point(SystemWorld::ahead(401));
    w.manager->PickerCollection()->DoUpdate();
    EXPECT_EQ(first.PickupData(), &magnet);
    EXPECT_EQ(tooClose.PickupData(), nullptr);
    EXPECT_EQ(tooClose.GetSpawnPointState(), SpawnPointState::UnspawnedAndAvailable);  // for a later turn
    EXPECT_EQ(farEnough.PickupData(), &magnet);
    ASSERT_NE(first.SpawnedPickupIcon(), nullptr);
    // The icon hangs under the point's node and so moves with it.
    EXPECT_EQ(first.SpawnedPickupIcon()->parent(), &first.node());
}

TEST(BasePicker, ChanceZeroLeavesNormalPointsButForcedPointsStillSpawn) {
    SystemWorld w;
    w.data(PickupType::CoinMagnet);
    PickupData2& pogo = w.data(PickupType::PogoStick);
    pogo.SetPickupEnabledState(PickupEnabledState::NotEnabled);  // forced points take their entry anyway
    w.pickerData(PickerType::Default, 0, 0.0f);
    w.initialise();
    w.manager->PickerCollection()->Add(std::make_shared<DefaultPicker>());
    PickupSpawnPoint2& normal = w.point(SystemWorld::ahead(0));
    PickupSpawnPoint2& forced = w.point(SystemWorld::ahead(10), [](PickupSpawnPoint2& s) {
        // No type is set here, so the point forces its default, PogoStick.
        s.__spawnPointMode = SpawnPointMode::WillForcePickupType;
    });
    // Repeated so that the normal point must stay empty on later passes too, not just on the
    // first.
    for (int i = 0; i < 20; ++i) w.manager->PickerCollection()->DoUpdate();
    EXPECT_EQ(normal.PickupData(), nullptr);
    EXPECT_EQ(forced.PickupData(), &pogo);
}

TEST(BasePicker, ChanceAndWeightFollowTheEngineGenerator) {
    SystemWorld w;
    PickupData2& light = w.data(PickupType::Key, 1);
    PickupData2& heavy = w.data(PickupType::CoinMagnet, 3);
    w.pickerData(PickerType::Default, 0, 0.5f);
    w.initialise();
    w.manager->PickerCollection()->Add(std::make_shared<DefaultPicker>());
    std::vector<PickupSpawnPoint2*> points;
    // The points stand 1 m apart, which works because neither entry asks for a minimum distance.
    for (int i = 0; i < 400; ++i) points.push_back(&w.point(SystemWorld::ahead(static_cast<float>(i))));
    // Seeded after the points are built and right before the pass, so the draws of the pass are
    // the same on every run.
    eng::Rng::global().seed(11);
    w.manager->PickerCollection()->DoUpdate();
    int none = 0, lights = 0, heavies = 0;
    for (PickupSpawnPoint2* p : points) {
        if (p->PickupData() == nullptr) ++none;
        if (p->PickupData() == &light) ++lights;
        if (p->PickupData() == &heavy) ++heavies;
    }
    // About half spawn, about three heavy ones to one light one.
    EXPECT_NEAR(none, 200, 40);
    // The share of heavy entries should be 3 / (1 + 3) = 0.75. The cast prevents an integer
    // division, which would give 0.
    EXPECT_NEAR(static_cast<double>(heavies) / (lights + heavies), 0.75, 0.08);
}

TEST(LetterHuntDailyPicker, SkipsWhileLettersAreOffAndEndsThePassAfterItsStep) {
    SystemWorld w;
    PickupData2& letters = w.data(PickupType::LetterHuntDaily);
    letters.SetPickupEnabledState(PickupEnabledState::NotEnabled);
    // With the magnet unable to fit, the letters are the only entry that can fill the point, so an
    // empty point after the first pass means they were skipped.
    w.data(PickupType::CoinMagnet).SetSpawnPointHeight(SpawnPointHeight::InSky);  // fits nowhere here
    w.pickerData(PickerType::LetterHuntDaily, 0);
    std::vector<int> log;
    w.pickerData(PickerType::TokenHunt, 1);
    w.initialise();
    auto daily = std::make_shared<LetterHuntDailyPicker>();
    w.manager->PickerCollection()->Add(daily);
    w.manager->PickerCollection()->Add(std::make_shared<RecordingPicker>(PickerType::TokenHunt, true, log));
    PickupSpawnPoint2& p = w.point(SystemWorld::ahead(0));
    w.manager->PickerCollection()->DoUpdate();
    EXPECT_EQ(p.PickupData(), nullptr);
    // The picker with order 1 ran, so the daily picker let the pass continue while the letters
    // were off.
    EXPECT_EQ(log, std::vector<int>{1});
    letters.SetPickupEnabledState(PickupEnabledState::Enabled);  // seen at once: the same record
    w.manager->PickerCollection()->DoUpdate();
    EXPECT_EQ(p.PickupData(), &letters);
    // Still a single entry: once the letters are on, the daily picker ends the pass before order 1
    // is reached.
    EXPECT_EQ(log, std::vector<int>{1});
}
