#pragma once
// The shop bonus activity ("/game/getGoodsGiftAct"): while it runs, a coin or key pack of a listed
// price tier brings extra coins or keys, once per tier and activity. The activity is asked for once per
// run, at the first user id the publisher SDK reports; the reply keeps every offer (pay range -> goods
// text) and the first query after the reply picks the player's table by the total the player has paid
// (the first range holding it, both bounds inclusive). A query before the reply picks nothing, so a
// late reply still counts. Expiry is tested before picking: a query past the end time empties a picked
// table, which then stays empty for the rest of the run. Which tiers the player has used lives in the profile
// (tier -> activity id), so a new activity makes every tier available again. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "online/social/client/GenericNetworkManager.h"

class ShopDiscountManager {
  public:
    static constexpr std::string_view URL = "/game/getGoodsGiftAct";

    static ShopDiscountManager& instance() {
        static ShopDiscountManager m;
        return m;
    }

    // Subscribes the request to the user-id event (once per run).
    void Init();
    // The user-id handler: leaves the event, then asks for the activity.
    void UserIdHandler();
    // Stores a reply; a failure or a damaged reply keeps what was read before the fault.
    void OnRequestDiscount(const GenericNetworkManager::NetworkResult& nr);
    // Empties the table when the activity has ended, then picks the player's table once a reply is stored.
    void TryParseDiscount();

    // Some tier of the player's table is not used in this activity.
    bool IsDiscountAvailable();
    // The tier is in the player's table and not used in this activity.
    bool HasDiscount(const std::string& inAppTierName);
    // The tier's bonus, 0 when it is not in the table (use is not looked at).
    int32_t GetDiscountNum(const std::string& inAppTierName);

    int32_t ActivityId() const { return m_activityId; }
    const std::map<std::string, int32_t>& DiscountList() const { return m_discountList; }
    // The end of the activity in Unix seconds (0: none stored).
    int32_t EndTime() const { return m_endTime; }
    // The offers of the reply, in reply order.
    const std::vector<std::pair<std::string, std::string>>& AllDiscountList() const {
        return m_allDiscountList;
    }

    // The clock expiry is tested against, Unix seconds (the server clock unless a test sets one).
    std::function<int64_t()> clock;
    int64_t Now() const;

    static void ResetForTests();
    // An activity as if stored and picked (the previews and tests).
    static void SetActivity(int32_t activityId, int32_t endTime, std::map<std::string, int32_t> table);

  private:
    bool Unused(const std::string& tier) const;

    int32_t m_activityId = 0;
    int32_t m_endTime = 0;
    std::map<std::string, int32_t> m_discountList;
    // Range text -> goods text; the first offer of a range wins.
    std::vector<std::pair<std::string, std::string>> m_allDiscountList;
    bool m_hasReply = false;
    bool m_hasFilter = false;
    bool m_requested = false;
    eng::Connection userId_ = 0;
};
