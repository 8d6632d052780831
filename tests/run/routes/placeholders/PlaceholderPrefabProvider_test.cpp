#include "run/routes/placeholders/PlaceholderPrefabProvider.h"

#include "../RouteFixture.h"

using namespace NORVAK::Velmor::Placeholders;

namespace {
class ProviderTest : public RouteFixture {
  protected:
    ProviderTest() { MultiplePlaceholderPrefabProvider::ClearSharedHistory(); }
    ~ProviderTest() override { MultiplePlaceholderPrefabProvider::ClearSharedHistory(); }
    MultiplePlaceholderPrefabProvider& provider(bool all = false) {
        eng::Node& n = world.create("Slot");
        n.activate(false);  // the list is read when the provider wakes
        auto& p = n.add<MultiplePlaceholderPrefabProvider>();
        p._prefabList = {{"PropNoRepeat", 1}, {"Prop", 1}};
        p._spawnAll = all;
        n.activate(true);
        return p;
    }
};
}  // namespace

// Providers that list a "do not repeat" template never hand out, one after the other, the template
// any of them picked last; a provider that spawns its whole list still spawns every entry.
TEST_F(ProviderTest, DoNotRepeatTemplatesAlternateAcrossProviders) {
    MultiplePlaceholderPrefabProvider& a = provider();
    MultiplePlaceholderPrefabProvider& b = provider();
    eng::Node* last = nullptr;
    for (int i = 0; i < 20; ++i) {
        MultiplePlaceholderPrefabProvider& p = i % 2 ? b : a;
        p.Evaluate();
        ASSERT_EQ(p.PrefabsToSpawn().size(), 1u);
        EXPECT_NE(p.PrefabsToSpawn()[0], last) << "pick " << i;
        last = p.PrefabsToSpawn()[0];
    }
    MultiplePlaceholderPrefabProvider& all = provider(true);
    all.Evaluate();
    EXPECT_EQ(all.PrefabsToSpawn().size(), 2u);
}

// A target that names no template keeps its entry and its weight: the weighted walk that lands on it
// falls back to a uniform pick and says so, and a pick of it spawns nothing.
TEST_F(ProviderTest, AMissingTargetIsCountedAndItsWeightedPickFallsBack) {
    eng::Node& n = world.create("Slot");
    n.activate(false);
    auto& p = n.add<MultiplePlaceholderPrefabProvider>();
    p._prefabList = {{"NoSuchThing", 3}, {"Prop", 1}};
    p._spawnWeighted = true;
    n.activate(true);
    EXPECT_EQ(p.PrefabCount(), 2);
    EXPECT_EQ(p.GetPrefab(0), nullptr);
    for (int i = 0; i < 40; ++i) {
        p.Evaluate();
        for (eng::Node* spawned : p.PrefabsToSpawn()) EXPECT_EQ(spawned->name(), "Prop");
    }
    EXPECT_TRUE(logs.contains("Failed to pick prefab based on weight and resorted on uniform choice"));
}
