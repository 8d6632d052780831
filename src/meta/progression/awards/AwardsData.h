#pragma once
// The static award table: one record per award, and the order in which the awards are created and listed.
#include <array>
#include <cstddef>
#include <vector>

#include "meta/progression/awards/Award.h"

namespace com::tovrik::awards {

class AwardsData {
  public:
    static constexpr const char* ICON_NAME_DIAMOND = "icon_gemstone";
    static constexpr const char* ICON_NAME_GOLDBAR = "icon_goldbar";
    static constexpr const char* ICON_NAME_CLOCK = "icon_classyclock";
    static constexpr const char* ICON_NAME_DOLLAR = "icon_dollarchain";
    static constexpr const char* ICON_NAME_SKULL = "icon_paperweight";
    static constexpr const char* ICON_NAME_HEADPHONES = "icon_headphones";
    static constexpr const char* ICON_NAME_PLATINUMRECORD = "icon_record";
    static constexpr const char* ICON_NAME_CASSETTE = "icon_cassettetape";

    // The creation and display order.
    static const std::vector<AwardId>& TrophyMissionsOrder();
    // The record whose id has the value `index`.
    static const AwardStaticData& GetAwardStaticDataItem(int index);
    // A new scheduled event begins: the one-weekend word challenge counts from its tier's start again.
    static void ResetWordyWeekendChallengeOneWeekend();
    // The records in display order.
    static std::vector<const AwardStaticData*> GetAwardStaticDataList();
    static const AwardStaticData& Get(AwardId id);

  private:
    static constexpr std::size_t kAwardCount = 36;
    // One record per award, at the index of its id's value; built at the first read.
    static const std::vector<AwardStaticData>& _trophyMissionsData();
    // The creation and display order.
    static const std::array<AwardId, kAwardCount> trophyMissionsOrder;
};

}  // namespace com::tovrik::awards
