#pragma once
// The VIP cards as far as the revive offer, the profile's score multiplier and the housekeeper need
// them: each card's ownership and today's free items, and the answers of the game server's VIP records.
// A spend ("/vip/update") is confirmed by a status read ("/vip/read") before anyone hears of it, so
// the listeners of eventUpdateVIPCallback see the cards already refreshed: 0 success, -1 a transport
// or server failure, 500 the server knows no VIP card of this player.
#include <string>
#include <vector>

#include "debug/StandInTrace.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "framework/text/DateTime.h"
#include "meta/catalogue/Characters.h"

struct VIPRewardData {
    int ScoreMultiplier = 0;
    // Free revives the card has left today.
    int FreeReviveTimes = 0;
    // Characters the card unlocks.
    std::vector<Characters::CharacterType> ListUnlockCharacters;
};
struct VIP {
    bool HasBought = false;
    VIPRewardData RewardData;
    // When the card was last bought (local time); the gold-VIP reminder counts months from it.
    Tovrik::DateTime LastBuyTime{};
    // The store's price text in the player's currency; empty until the store's price list came.
    std::string currencyPrice{};
};

class VIPManager {
  public:
    static VIPManager& Instance() {
        static VIPManager m;
        return m;
    }
    // Card types on the wire.
    static constexpr int kDiamond = 2;
    static constexpr int kNewDiamond = 3;

    VIP Diamond, NewDiamond, NewDiamond2;
    // The gold card (its price comes from the store's price list on the Google channel).
    VIP Gold;
    // The super gold card (China Unicom), and the purchase whose reminder was shown last (kept in the
    // preference "ShowVipGoldPopupLastTime" as ticks).
    VIP SuperGold;
    // The China Telecom diamond card's popup: another channel than China Unicom, the online switch
    // "ShowVipDiamondCT" and a China Telecom SIM card.
    static bool CansShowVipDiamondCTPopup();
    static Tovrik::DateTime ShowVipGoldPopupLastTime();
    static void ShowVipGoldPopupLastTime(const Tovrik::DateTime& t);
    // Once the player's user id is known, the cards are read from the server (once per start).
    void AddEventWhenGameStarts();

    // Raised with the outcome of a spend (after its status read) or of a status read.
    static inline eng::Event<int> eventUpdateVIPCallback;

    // Reply handlers of the two records; result code 0 and reply code 0 mean accepted. The status
    // reply's "data" object holds one member per held card, keyed by its type.
    void OnUpdateVIPCallback(int resultCode, int contentCode);
    void OnCheckVIPCallback(int resultCode, int contentCode, const std::string& replyJson);
    static void ResetForTests();
    // Whether the super-VIP mark may be shown (the online setting "ShowSuperVIP").
    static bool CanShowSuperVip();
    // The colour of super-VIP nicknames.
    static constexpr eng::Color32 SUPERVIP_RED_COLOUR{203, 25, 36, 255};

  private:
    eng::ScopedConnection userId_;
};
