#pragma once
// The static award table: one record per award, and the order in which the awards are created and listed.
#include <vector>

#include "meta/progression/awards/Award.h"

namespace com::tovrik::awards {

class AwardsData {
  public:
    // The records in display order.
    static std::vector<const AwardStaticData*> GetAwardStaticDataList();
    static const AwardStaticData& Get(AwardId id);
};

}  // namespace com::tovrik::awards
