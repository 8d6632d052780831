#include "app/previews/TreasurePreview.h"

#include <nlohmann/json.hpp>

#include "events/lottery/TreasureMgr.h"
#include "events/lottery/TreasurePopups.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"

namespace treasurepreview {

void Prepare(const std::string& name) {
    if (name.rfind("Treasure", 0) != 0) return;
    auto& t = PlayerInfo::Instance().Treasures();
    // Legendary at level 5 and blessed, epic at its last normal level, rare, and the race treasure.
    const int sample[][2] = {{1, 5}, {6, 11}, {9, 10}, {21, 1}, {34, 3}, {14, 2}, {27, 4}};
    for (const auto& [id, level] : sample)
        if (TreasureMgr::Instance().GetTreasureConfig(id, level)) t.CollectTreasure(id, level);
    t.Weartreasure(0, 0);
    t.Weartreasure(2, 1);
    t.Weartreasure(4, 3);
    t.treasureKey(36);
    t.treasureTokenNum(250);
    t.treasureTickHero(1);
    t.treasureHeroTime(7);
    t.treasureLegendTime(4);
    // The upgrade popup on the legendary level-5 treasure, the bless popup on the epic one at its top.
    TreasureUpgradePopup::m_selectId = 0;
    TreasureBlessPopup::m_selectId = 2;
    // Raised odds of three treasures, as the server's weights reply announces them to the draw popup.
    TreasureMgr::Instance().ParseJsonData(nlohmann::ordered_json::parse(
        R"({"award":[{"id":1,"coin_prob":0,"key_prob":9},{"id":9,"coin_prob":9,"key_prob":0},)"
        R"({"id":21,"coin_prob":9,"key_prob":0}]})"));
}

}  // namespace treasurepreview
