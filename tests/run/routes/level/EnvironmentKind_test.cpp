/*
 * Pins down the value rules for a route's environments: which densities a type takes, how many
 * blocks a kind may span, how named ground pieces are found, how hashes are built and where the
 * lanes lie. Expected hashes are written out as formulas over the enumerators' numbers, so a
 * changed enumerator value or multiplier shows up here, as does a changed order of the named
 * entries checked by position. Length limits come from EnvironmentInfo, and marker validation
 * brings edited counts in line with them.
 */
#include "run/routes/level/EnvironmentKind.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "framework/core/SwitchDefaultException.h"
#include "run/routes/Route.h"
#include "run/routes/level/EnvironmentBaseInfo.h"
#include "run/routes/level/EnvironmentInfo.h"
#include "run/routes/level/EnvironmentMarkers.h"
#include "testkit/LogCapture.h"

using namespace NORVAK::Velmor::Level;
using T = EnvironmentType;
using D = EnvironmentDensity;

TEST(EnvironmentKind, ValidatesDensitiesAndHashesByValue) {
    // GetValidated replaces a density the type does not take: Fillers with Default becomes Low,
    // Fillers with High stays as it is, and Tube with High turns into the plain Tube kind.
    struct Case {
        EnvironmentKind in, validated;
    } cases[] = {
        {{T::Fillers, D::Default}, EnvironmentKind::FillersLow()},
        {{T::Fillers, D::High}, EnvironmentKind::FillersHigh()},
        {{T::Tube, D::High}, EnvironmentKind::Tube()},
        {EnvironmentKind::None(), EnvironmentKind::None()},
    };
    for (const Case& c : cases) EXPECT_EQ(c.in.GetValidated(), c.validated) << c.in.ToString();
    // None passes validation unchanged, but Empty has no density rule and throws.
    EXPECT_THROW(EnvironmentKind::IsValidDensity(EnvironmentKind::Empty()),
                 NORVAK::Common::Exceptions::SwitchDefaultException);
    // The base 14297 is 17 * 29 * 29. Fillers and Low both have the value 1, so the hash is 14297
    // + 29 + 1 = 14327.
    EXPECT_EQ(EnvironmentKind(T::Fillers, D::Low).GetHashCode(), 14297 + 29 * 1 + 1);
    EXPECT_EQ(EnvironmentKind::FillersLow().ToString(), "Fillers Low");
    EXPECT_TRUE(EnvironmentKind::Tube().IsRepeatable());
    EXPECT_FALSE(EnvironmentKind::Station().IsRepeatable());
    EXPECT_EQ(EnvironmentKind::All().size(), 9u);
}

TEST(EnvironmentInfo, LengthsPerKind) {
    struct Case {
        EnvironmentKind kind;
        int minBlocks, maxBlocks, startLen;
    } cases[] = {
        {EnvironmentKind::FillersMedium(), 2, 200, 2}, {EnvironmentKind::Gates(), 4, 4, 4},
        {EnvironmentKind::Tube(), 2, 200, 2},          {EnvironmentKind::Pillars(), 4, 202, 1},
        {EnvironmentKind::Station(), 4, 202, 1},       {EnvironmentKind::Epic(), 12, 408, 4},
    };
    for (const Case& c : cases) {
        const EnvironmentInfo& info = EnvironmentInfo::GetByKind(c.kind);
        EXPECT_EQ(info.MinLengthInBlocks(), c.minBlocks) << c.kind.ToString();
        EXPECT_EQ(info.MaxLengthInBlocks(), c.maxBlocks) << c.kind.ToString();
        EXPECT_EQ(info.GetSequenceLengthInBlocks(EnvironmentSequence::Start), c.startLen)
            << c.kind.ToString();
    }
    // Capture has to begin before the failing lookup to catch its message. The lookup still
    // returns a reference that can be read, with a greatest length of 0.
    testkit::LogCapture logs;
    const EnvironmentInfo& none = EnvironmentInfo::GetByKind(EnvironmentKind::None());
    EXPECT_EQ(none.MaxLengthInBlocks(), 0);
    EXPECT_TRUE(logs.contains("Could not find EnvironmentInfo for EnvironmentKind None Default"));
}

TEST(EnvironmentBaseInfo, FreshInfoFindsItsNamedEntry) {
    // Built from separate values, this info must equal the one built from a named kind and hash
    // the same, since equal keys with different hashes would not be found in a hash table.
    const EnvironmentBaseInfo shortStart(EnvironmentBaseType::GroundAndTracks,
                                         EnvironmentBaseShadowSequence::Start, 3, 1);
    EXPECT_EQ(EnvironmentBaseInfo::GetName(shortStart), "tracks_3_short_shadow_start");
    EXPECT_EQ(shortStart, EnvironmentBaseInfo(EnvironmentBaseKind::Tracks3ShadowStart, 1));
    EXPECT_EQ(shortStart.GetHashCode(),
              EnvironmentBaseInfo(EnvironmentBaseKind::Tracks3ShadowStart, 1).GetHashCode());
    // A name belongs to the kind and the last value together: this kind has an entry for 1 but
    // none for 3.
    EXPECT_EQ(EnvironmentBaseInfo::GetName({EnvironmentBaseKind::Tracks3ShadowStart, 3}), "UNDEFINED");
    // Three fields make the base 17 * 29 * 29 * 29 = 414613. Type 2, shadow 0 and 3 tracks add
    // 1682 + 0 + 3, giving 416298.
    EXPECT_EQ(EnvironmentBaseKind::Tracks3.GetHashCode(), 414613 + 841 * 2 + 29 * 0 + 3);
    // Counts from a chunk file wrap instead of overflowing.
    const EnvironmentBaseInfo huge(EnvironmentBaseType::GroundAndTracks, EnvironmentBaseShadowSequence::None,
                                   INT32_MAX, INT32_MAX);
    // Worked out in unsigned arithmetic, where wrapping is defined: the sum 2147899942 is past
    // INT32_MAX and reads as -2147067354 once cast to int.
    const std::uint32_t kind = 414613u + 841u * 2u + static_cast<std::uint32_t>(INT32_MAX);
    EXPECT_EQ(huge.BaseKind().GetHashCode(), static_cast<int>(kind));
    EXPECT_EQ(huge.GetHashCode(),
              static_cast<int>(kind * 29u + 14297u + static_cast<std::uint32_t>(INT32_MAX)));
    EXPECT_EQ(EnvironmentBaseInfo::AllGroundKinds().size(), 22u);
    EXPECT_EQ(shortStart, EnvironmentBaseInfo::Tracks3ShortShadowStart);
    // The table lists the named infos, in their order.
    EXPECT_EQ(EnvironmentBaseInfo::AllGroundKinds().front().first, EnvironmentBaseInfo::Tracks0);
    EXPECT_EQ(EnvironmentBaseInfo::AllGroundKinds()[5].first, EnvironmentBaseInfo::Tracks1ShortShadowStart);
    EXPECT_EQ(EnvironmentBaseInfo::AllGroundKinds().back().first, EnvironmentBaseInfo::Tracks3Special);
}

TEST(EnvironmentMarkers, ValidationClampsBlockCounts) {
    // Validation does more than clamp: 13 lies inside Epic's range of 12 to 408 and still becomes
    // 12. Gates can only be 4 long, and Tube's 1 rises to its least length of 2.
    struct Case {
        EnvironmentKind kind;
        int edited, expected;
    } cases[] = {
        {EnvironmentKind::Epic(), 13, 12}, {EnvironmentKind::Gates(), 7, 4}, {EnvironmentKind::Tube(), 1, 2}};
    for (const Case& c : cases) {
        Environment e;
        e.Set(c.kind, c.edited);
        e.Validate();
        EXPECT_EQ(e.BlockCount(), c.expected) << c.kind.ToString();
    }
    // Ground pieces follow a similar rule: 5 drops to 4, and 0 rises to 2 so that a piece is not
    // left without length.
    for (auto [edited, expected] : {std::pair{5, 4}, std::pair{0, 2}}) {
        EnvironmentBase b;
        b.Set(EnvironmentBase::EnvironmentBaseType::Tracks, 3, edited);
        b.Validate();
        EXPECT_EQ(b.BlockCount(), expected);
    }
}

TEST(Route, LaneGeometry) {
    using NORVAK::Velmor::Routes::Route;
    // Track x runs 0, 20, 40 from the left lane, while positions are centred on the middle lane:
    // -20, 0, 20. The camera moves less, over -15, 0, 15.
    for (int lane = 0; lane < 3; ++lane) {
        EXPECT_EQ(Route::GetTrackX(lane), lane * 20);
        EXPECT_FLOAT_EQ(Route::GetPosition(static_cast<float>(Route::GetTrackX(lane)), 7).x,
                        -20.0f + 20.0f * lane);
        EXPECT_FLOAT_EQ(Route::GetCameraPosition(static_cast<float>(Route::GetCameraTrackX(lane))),
                        -15.0f + 15.0f * lane);
    }
}

// The hash wraps for the enumerations' All values instead of overflowing.
TEST(EnvironmentKind, HashWrapsForTheAllValues) {
    const EnvironmentKind all(T::All, D::All);
    // The unsigned literals keep the expected value itself from overflowing; modulo 2^32 it comes
    // to 14267.
    const std::uint32_t expected = (17u * 29u + 2147483647u) * 29u + 2147483647u;
    EXPECT_EQ(all.GetHashCode(), static_cast<int>(expected));
}
