/*
 * Pins down which catalogue records may be placed at a spawn point, how a record is cloned and how
 * the diagnostic texts read. The placement tests build a world with records and points and put the
 * same question, IsCompatibleWithSpawnPoint, to each record. The answer depends on the record's
 * bit masks, on the spacing history kept by the manager and on the routes around the point.
 */
#include "run/pickups/refactored/PickupData2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PickupSystemFixture.h"
#include "run/pickups/refactored/PickerData2.h"
#include "run/routes/Route.h"
#include "run/routes/builders/ConstrainingRouteBuilder.h"

using namespace sys;

TEST(PickupData2, FitsBySharedDifficultyAndHeightBits) {
    SystemWorld w;
    w.initialise();
    PickupSpawnPoint2& easyGround = w.point(SystemWorld::ahead(0));
    PickupSpawnPoint2& mediumTrain = w.point(SystemWorld::ahead(10), [](PickupSpawnPoint2& s) {
        s._spawnPointDifficulty = SpawnPointDifficulty::Medium;
        s._spawnPointHeight = SpawnPointHeight::OnTrain;
    });
    struct Case {
        int difficulty, height;
        bool easyGround, mediumTrain;
    };
    // Both masks must share a bit with the point. In the second row the difficulties 1 | 2 cover
    // both points, but height 1 leaves out the train; in the last row three height bits are set
    // and difficulty 2 alone turns the easy point away.
    const std::vector<Case> cases{
        {0, 0, false, false},  // a new record fits nowhere
        {1 | 2, 1, true, false},
        {1 | 2, 1 | 2, true, true},
        {2, 1 | 2 | 4, false, true},
    };
    for (const Case& c : cases) {
        // A minimum distance of 0 keeps the spacing rule out of the result, so only the masks
        // decide.
        auto d = PickupData2::CreateNew(PickupType::CoinMagnet, static_cast<SpawnPointHeight>(c.height),
                                        static_cast<SpawnPointDifficulty>(c.difficulty),
                                        SpawnDistanceMinToPreviousMode::ResetAtRunStart, 0);
        EXPECT_EQ(d->IsCompatibleWithSpawnPoint(easyGround), c.easyGround) << c.difficulty << "/" << c.height;
        EXPECT_EQ(d->IsCompatibleWithSpawnPoint(mediumTrain), c.mediumTrain)
            << c.difficulty << "/" << c.height;
    }
    EXPECT_EQ(PickupData2::CreateNew(PickupType::Key)->SpawnDistanceMinToPrevious(), 400.0f);
}

TEST(PickupData2, SpacingToThePreviousSpawnIsStrictlyMoreThanTheMinimum) {
    SystemWorld w;
    PickupData2& magnet = w.data(PickupType::CoinMagnet, 1, 400);
    PickerData2& picker = w.pickerData(PickerType::Default, 0, 1, 400);
    w.initialise();
    // Writing the entries directly stands in for real spawns. No run has started, so the call must
    // also work for a type that has no entry yet.
    w.manager->SetShortHistoryOfLastZPositionForPickupType(PickupType::CoinMagnet, 8000);  // 1,000 m
    w.manager->SetShortHistoryOfLastZPositionForPickerType(PickerType::Default, 8000);
    // Track z runs at 8 units to the metre. 11200 is 3200 units, or exactly 400 m, past the entry
    // at 8000 and is refused; 11208 is 401 m past it and fits.
    PickupSpawnPoint2& at1400 = w.point(11200);
    PickupSpawnPoint2& at1401 = w.point(11208);
    EXPECT_FALSE(magnet.IsCompatibleWithSpawnPoint(at1400));
    EXPECT_TRUE(magnet.IsCompatibleWithSpawnPoint(at1401));
    EXPECT_FALSE(picker.IsCompatibleWithSpawnPoint(at1400));
    EXPECT_TRUE(picker.IsCompatibleWithSpawnPoint(at1401));
    w.manager->Game_OnRunStarted();  // both entries reset at run start: the rule passes everywhere
    EXPECT_TRUE(magnet.IsCompatibleWithSpawnPoint(at1400));
    EXPECT_TRUE(picker.IsCompatibleWithSpawnPoint(at1400));
}

namespace {
namespace routes = NORVAK::Velmor::Routes;
// A route that constrains the plain routes connected to it, from its own z over its first 180.
class ConstrainingBuilder : public routes::Builders::ConstrainingRouteBuilder {
  public:
    // The list is static because callers get a reference that has to outlive the call.
    const std::vector<routes::RouteType>& ConstrainedRouteTypes() const override {
        static const std::vector<routes::RouteType> types{routes::RouteType::None,
                                                          routes::RouteType::Default};
        return types;
    }
    // No constraint is returned for any type, yet the jetpack is still refused below, so the
    // refusal does not come from this value.
    routes::RouteConstraint GetConstraint(routes::RouteType) const override {
        return routes::RouteConstraint::None();
    }
};
class ConstrainingRoute : public routes::AlternateRoute {
  public:
    routes::Builders::RouteBuilder& Builder() override { return builder; }
    routes::RouteType Type() const override { return routes::RouteType::PVP; }
    ConstrainingBuilder builder;
};
class PlainRoute : public routes::Route {
  public:
    routes::Builders::RouteBuilder& Builder() override { return builder; }
    routes::RouteType Type() const override { return routes::RouteType::Default; }
    routes::Builders::RouteBuilder builder;
};
}  // namespace

// A jetpack is kept off the stretch a constraining route lays above the spawn point's route; a
// constraining route below that route leaves it free, and other pickups fit either way.
TEST(PickupData2, AJetpackStaysOffTheStretchUnderAConstrainingRouteAbove) {
    struct Case {
        routes::RouteHeight constrainingHeight;
        bool jetpackFits;
    };
    for (const Case& c : {Case{routes::RouteHeight::Pos1, false}, Case{routes::RouteHeight::Neg1, true}}) {
        SystemWorld w;
        PickupData2& jetpack = w.data(PickupType::JetPack);
        PickupData2& magnet = w.data(PickupType::CoinMagnet);
        w.initialise();
        eng::World& world = w.engine.world();
        auto& constraining = world.create("Constraining").add<ConstrainingRoute>();
        auto& plain = world.create("Plain").add<PlainRoute>();
        constraining.builder.SetRoute(&constraining);
        constraining.builder.SetRouteHeight(c.constrainingHeight);
        plain.builder.SetRoute(&plain);
        plain.builder.SetRouteHeight(routes::RouteHeight::Pos0);
        constraining.builder.ConnectBuilder(plain.builder);
        // Without this link the Neg1 case would pass for the wrong reason, since nothing would
        // constrain the plain route at all.
        ASSERT_EQ(plain.builder.ConstrainingBuilders().size(), 1u);
        PickupSpawnPoint2& p = w.point(100, {}, false);
        // The point is made outside the routes at z 100, within the constrained 180, so it has to
        // hang under the plain route before its containing route is set.
        p.node().setParent(&plain.node(), true);
        p.SetContainingRoute();
        EXPECT_EQ(jetpack.IsCompatibleWithSpawnPoint(p), c.jetpackFits)
            << static_cast<int>(c.constrainingHeight);
        EXPECT_TRUE(magnet.IsCompatibleWithSpawnPoint(p));
        // The builders are members of the two routes, so the link is cut while both still exist.
        constraining.builder.DisconnectAllBuilders();
    }
}

TEST(PickupData2, ACloneKeepsThePlacementAndResetsTheRest) {
    auto d =
        PickupData2::CreateNew(PickupType::JetPack, SpawnPointHeight::InSky, SpawnPointDifficulty::Medium,
                               SpawnDistanceMinToPreviousMode::ResetAtRunStart, 250);
    // Weight 3 and NotEnabled differ from what a clone starts with, so a copied value would show
    // up below as a mismatch.
    d->SpawnWeight(3);
    d->SetPickupEnabledState(PickupEnabledState::NotEnabled);
    auto c = d->Clone();
    EXPECT_EQ(c->GetPickupType(), PickupType::JetPack);
    EXPECT_EQ(c->GetSpawnPointHeight(), SpawnPointHeight::InSky);
    EXPECT_EQ(c->GetSpawnPointDifficulty(), SpawnPointDifficulty::Medium);
    EXPECT_EQ(c->SpawnDistanceMinToPrevious(), 250);
    EXPECT_EQ(c->GetSpawnDistanceMinToPreviousMode(), SpawnDistanceMinToPreviousMode::ResetAtSessionStart);
    EXPECT_EQ(c->GetPickupEnabledState(), PickupEnabledState::Enabled);
    EXPECT_EQ(c->SpawnWeight(), 0);
    EXPECT_EQ(c->ToString(), "[PickupData2 (PickupType=JetPack,PickupIconPrefab=NA)]");
}

TEST(PickupData2, DiagnosticTextsPadShortNames) {
    EXPECT_EQ(PickupManager2::ConvertPickupTypeToShortString(PickupType::SuperSneakers), "SSneaks__");
    // 3 has two bits set and matches no single type, so the name is all padding. Pickup names fill
    // nine characters; picker names fill eight and are cut when longer, as LetterHu is.
    EXPECT_EQ(PickupManager2::ConvertPickupTypeToShortString(static_cast<PickupType>(3)), "_________");
    EXPECT_EQ(PickupManager2::ConvertPickerTypeToShortString(PickerType::LetterHuntDaily), "LetterHu");
    EXPECT_EQ(PickupManager2::ConvertPickerTypeToShortString(PickerType::XTest), "XTest___");
    const std::string jet = PickupManager2::ConvertPickupTypeFlagsToString(PickupType::JetPack);
    EXPECT_EQ(jet,
              "[CoinM____=0,JetP_____=1,Key______=0,LettD____=0,Mult2x___=0,MystB____=0,MystP____=0,"
              "PogoSt___=0,SMystB___=0,SSneaks__=0,TokenH___=0,]");
    // The character letters are not among the eleven listed flags, so no flag reads 1.
    EXPECT_EQ(PickupManager2::ConvertPickupTypeFlagsToString(PickupType::LetterHuntCharacter).find('1'),
              std::string::npos);
    PickerData2 picker;
    EXPECT_EQ(picker.ToString().rfind("[PickerData2: PickerType=Default, PickupType=[CoinM____=1,", 0), 0u);
}
