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
