// The first-purchase bonus read from the profile: offered until a coin purchase is recorded, the
// character granted once on the observed change (never for a purchase found at start), and its banner
// gone once the bonus was granted.
#include "shop/giftpacks/FirstPurchaseBonusManager.h"

#include <gtest/gtest.h>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPurchases.h"

namespace {

constexpr Characters::CharacterType kBonus = Characters::CharacterType::firstPurchaseBonusCharacter01;

// Counts how often the bonus ends, with the manager's static state reset on both sides of a test
// so that no remembered offer leaks into the next one.
class FirstPurchaseBonus : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        FirstPurchaseBonusManager::ResetForTests();
        ended = FirstPurchaseBonusManager::onFirstPurchaseBonusBecameInactive.subscribeScoped(
            [this] { ++endings; });
    }
    void TearDown() override {
        // The callback captures this fixture, so it is dropped before the manager is reset.
        ended.reset();
        FirstPurchaseBonusManager::ResetForTests();
        ProfileTest::TearDown();
    }
    static PlayerInfo& p() { return PlayerInfo::Instance(); }
    static void own() {
        // Collects the character's whole price in one go, which makes it count as owned; a
        // character without a catalogue row falls back to the default price.
        const auto row = Characters::Find(kBonus);
        p().Collection().CollectToken(kBonus, row ? row->Price : Characters::defaultPrice, false, false);
    }
    int endings = 0;
    eng::ScopedConnection ended;
};

}  // namespace

TEST_F(FirstPurchaseBonus, TheStateFollowsTheCoinPurchaseAndTheCharacter) {
    struct Case {
        bool bought, owned, active, collecting;
    };
    // The offer needs neither purchase nor character, and collecting needs the purchase without
    // the character. The row {true, false, false, true} reads: bought, not owned, so no longer
    // offered but still to be collected.
    for (const Case& c : {Case{false, false, true, false}, Case{true, false, false, true},
                          Case{false, true, false, false}, Case{true, true, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.bought << c.owned);
        // Without a fresh profile the purchase or the character of one row would still be there in
        // the next.
        PlayerInfo::Reset();
        p().Purchases().hasPurchaseCoin(c.bought);
        if (c.owned) own();
        EXPECT_EQ(FirstPurchaseBonusManager::isFirstPurchaseBonusActive(), c.active);
        EXPECT_EQ(FirstPurchaseBonusManager::isCollectingFirstPurchaseBonus(), c.collecting);
    }
}

TEST_F(FirstPurchaseBonus, ACoinPurchaseWhileOfferedGrantsTheCharacterOnce) {
    FirstPurchaseBonusManager::Step();  // offered: remembered as active
    FirstPurchaseBonusManager::Step();
    EXPECT_EQ(endings, 0);
    // The grant hangs on a change between two steps: the earlier ones saw the offer active, the
    // next one finds the purchase.
    p().Purchases().hasPurchaseCoin(true);
    FirstPurchaseBonusManager::Step();
    EXPECT_TRUE(p().Collection().IsCollectionComplete(kBonus));
    EXPECT_EQ(endings, 1);
    for (int i = 0; i < 3; ++i) FirstPurchaseBonusManager::Step();
    EXPECT_EQ(endings, 1) << "granted once";
    EXPECT_FALSE(FirstPurchaseBonusManager::isFirstPurchaseBonusActive());
}

TEST_F(FirstPurchaseBonus, NothingIsGrantedForAPurchaseFoundAtStartOrACharacterOwnedOtherwise) {
    // The purchase is there before the first step, so no step has seen the offer active and there
    // is no change to answer.
    p().Purchases().hasPurchaseCoin(true);
    FirstPurchaseBonusManager::Step();
    FirstPurchaseBonusManager::Step();
    EXPECT_FALSE(p().Collection().IsCollectionComplete(kBonus)) << "collecting, not granted";
    EXPECT_EQ(endings, 0);

    PlayerInfo::Reset();
    // The profile and the manager are reset together: a new profile alone would leave the manager
    // with what it remembered from the first half.
    FirstPurchaseBonusManager::ResetForTests();
    FirstPurchaseBonusManager::Step();
    // Owning the character ends the offer as well, but with no purchase behind it the event stays
    // silent.
    own();
    FirstPurchaseBonusManager::Step();
    EXPECT_EQ(endings, 0) << "no purchase recorded: no event";
}

TEST_F(FirstPurchaseBonus, TheBannerGoesOnceTheBonusWasGrantedAndTheRoutineRunsOnce) {
    eng::Engine engine;
    eng::Node& banner = engine.world().create("Banner");
    banner.add<FirstPurchaseBonusCharacterHelper>();
    eng::Node& character = engine.world().create("Character", &banner);
    banner.get<FirstPurchaseBonusCharacterHelper>()->_character = &character;
    banner.get<FirstPurchaseBonusCharacterHelper>()->DeactivateFirstPurchaseBonusBannerAnimation();
    EXPECT_FALSE(character.isActiveSelf());
    banner.get<FirstPurchaseBonusCharacterHelper>()->ActivateFirstPurchaseBonusBannerAnimation();
    EXPECT_TRUE(character.isActiveSelf());
    // The ref turns false when the node is destroyed, whereas the plain reference `banner` must
    // not be touched after that.
    const eng::Ref<eng::Node> kept(banner);

    FirstPurchaseBonusManager::StartStateCheckCoroutine();
    FirstPurchaseBonusManager::StartStateCheckCoroutine();
    // This frame lets the routine see the offer before the purchase is recorded; otherwise the
    // purchase would count as found at start.
    engine.runFrame(1.0 / 60);
    p().Purchases().hasPurchaseCoin(true);
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(endings, 1) << "one routine";
    EXPECT_FALSE(kept) << "the banner removed itself";
}
