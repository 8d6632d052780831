#pragma once
// One activity of the platform's SIM-card activity list that hands out game props (the gift bag and
// the raffle are two of them): its id, its name and the props of its first prize. The shop buttons
// that collect it read these. Main thread only.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct ViravevActivityItem {
    int type = 0;    // the platform's prop identity ("pp_identity"): 0 coins, 1 keys, 2 boards, ...
    int amount = 0;  // "pp_num"
};
// The gift bag's and the raffle's props are the same record.
using ViravevGiftItem = ViravevActivityItem;
using ViravevRaffleItem = ViravevActivityItem;

class ViravevActivityBag {
  public:
    // The SDK's activity id, passed back when the activity page is opened.
    int Id = 0;
    std::vector<ViravevActivityItem> ListViravevGiftItems;
    std::string GiftName;
    // The activity holds props (IsOn adds the SIM-card rule of the shop).
    bool isOn = false;
    bool IsOn() const;

    // Reads one activity object: "id", "event_name" (an empty one keeps the name), and the
    // "game_prop_list" of the first "prize_list" entry. Members that do not read count as missing.
    void LoadData(const nlohmann::json& data);
};
