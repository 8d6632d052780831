/*
 * Checks bit flags, conversion between enum values and indices, and a 32-bit mask. The conversions
 * read the EnumTraits entries of a type, so Pick gets its own specialization here, and the index
 * of a value is its place in the sorted list, not in that table.
 */
#include "framework/random/EnumUtility.h"

#include <gtest/gtest.h>

#include "framework/values/GatedValue.h"
#include "testkit/LogCapture.h"

using namespace NORVAK::Common::Utilities;
using NORVAK::Common::Utilities::Flags::FlagsHelper;

namespace {
enum class Pick : int32_t { None = 0, A = 1, B = 2, AB = 3, High = -8 };
}

template <>
struct NORVAK::Common::Utilities::EnumTraits<Pick> {
    // The entries are out of numeric order, so the sorted list expected below has to come from the
    // conversion.
    static constexpr std::array<std::pair<Pick, std::string_view>, 5> entries{
        {{Pick::High, "High"}, {Pick::AB, "AB"}, {Pick::None, "None"}, {Pick::A, "A"}, {Pick::B, "B"}}};
};

TEST(FlagsHelper, SetsAndTestsBits) {
    EXPECT_TRUE(FlagsHelper::IsSet(Pick::A, Pick::AB));
    EXPECT_FALSE(FlagsHelper::IsSet(Pick::AB, Pick::None));
    Pick flags = Pick::None;
    FlagsHelper::Set(flags, Pick::B);
    EXPECT_EQ(flags, Pick::B);
    FlagsHelper::Unset(flags, Pick::AB);
    EXPECT_EQ(flags, Pick::None);
    FlagsHelper::SetEverything(flags);
    // -8 | 3 is -5: all declared values combined, with bit 2 left clear because no entry has it.
    EXPECT_EQ(static_cast<int32_t>(flags), -8 | 3);
    FlagsHelper::SetNothing(flags);
    EXPECT_EQ(flags, Pick::None);
}

TEST(EnumUtility, ValueListIsInUnsignedOrder) {
    // Read as unsigned, -8 is 4294967288, so High sorts last and has index 4.
    EXPECT_EQ(EnumUtility::ConvertEnumToIntArray<Pick>(), (std::vector<int>{0, 1, 2, 3, -8}));
    using NORVAK::Common::Data::Gate;
    EXPECT_EQ(EnumUtility::ConvertEnumToIntArray<Gate>(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(EnumUtility::ConvertIndexToEnumValue<Gate>(1), Gate::Low);
    EXPECT_THROW(EnumUtility::ConvertIndexToEnumValue<Gate>(5), std::out_of_range);
    // An undeclared int passes through unchanged, while an index past the end throws.
    EXPECT_EQ(EnumUtility::ConvertIntToEnumValue<Gate>(9), static_cast<Gate>(9));
    EXPECT_EQ(EnumUtility::ConvertEnumValueToIndex(Pick::High), 4);
}

TEST(EnumUtility, UndeclaredValueHasNoIndexAndLogsOnce) {
    testkit::LogCapture log;
    EXPECT_EQ(EnumUtility::ConvertEnumValueToIndex(static_cast<Pick>(77)), -1);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "Did not find enumvalue: 77 in Enum"));
}

TEST(IntMask, BitNumbersWrapAtThirtyTwo) {
    IntMask m(0);
    m.Set(33, true);
    EXPECT_EQ(static_cast<int32_t>(m), 2);
    EXPECT_TRUE(m[1]);
    EXPECT_TRUE(m[33]);
    m.Set(31, true);
    // Bit -1 is bit 31, just as 33 is bit 1.
    EXPECT_TRUE(m[-1]);
    m.Set(1, false);
    EXPECT_EQ(static_cast<int32_t>(m), static_cast<int32_t>(0x80000000u));
}
