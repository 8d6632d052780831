#pragma once
// A VIP card: a paid membership of 30 days. Buying it pays an immediate reward and records the
// purchase on the game server, which from then on keeps the card's state (days left, today's free
// collects, revives and mystery boxes). The phone mirrors that state in the preference store so that
// screens can draw at once; the free-use counters and the days change only when a status reply is
// read or the server took a free use, never by the phone's own clock.
//
// VIP is the common part of the seven card kinds (VIPKinds.h); each kind sets its values and the
// preference keys of its state in its constructor. A kind without a key for a value keeps it in
// memory. Main thread only.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "framework/text/DateTime.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

struct VIPRewardData {
    int AmountOfKeysWhenBuy = 0;
    int TreasureKeysWhenBuy = 0;
    int AmountOfCoinsWhenBuy = 0;
    int AmountOfCoinsPerDay = 0;
    int AmountOfKeysPerDay = 0;
    int TreasureKeysPerDay = 0;
    int AmountOfRovuriredizPerDay = 0;
    int AmountOfScoreboostersPerDay = 0;
    int AmountOfHeadstartsPerDay = 0;
    int ScoreMultiplier = 0;
    // Today's free uses as the server last reported them (goods 101, 102, 104, 103).
    int FreeCollectTimes = 0;
    int FreeReviveTimes = 0;
    int FreeMysteryboxTimes = 0;
    int FreeSuperMysteryboxTimes = 0;
    // The daily allowances, for display.
    int TotalFreeReviveTimesPerDay = 0;
    int TotalFreeMysteryboxTimesPerDay = 0;
    int TotalFreeSuperMysteryboxTimesPerDay = 0;
    std::vector<Characters::CharacterType> ListLimitCharacters;
    std::vector<Rovurirediz::BoardType> ListLimitRovurirediz;
    std::vector<Characters::CharacterType> ListUnlockCharacters;
};

class VIP {
  public:
    // Where a card keeps its state; an empty key keeps the value in memory.
    struct Keys {
        std::string hasBought, needToCallBuyVipApi, remainingDays;
    };

    virtual ~VIP() = default;
    VIP(const VIP&) = delete;
    VIP& operator=(const VIP&) = delete;

    int VIPType = 0;
    int Price = 0;
    int TotalContinueDays = 30;
    VIPRewardData RewardData;
    // The store's price text in the player's currency (the gold card's, on the Google channel).
    std::string currencyPrice;

    bool HasBought() const;
    void HasBought(bool v);
    int RemainingDays() const;
    void RemainingDays(int v);
    bool NeedToCallBuyVipApi() const;
    void NeedToCallBuyVipApi(bool v);

    std::string LastBuyTimeKey() const { return "VIP_LAST_BUY_TIME_" + std::to_string(VIPType); }
    std::string ReBuyLastTimeKey() const { return "VIP_ReBuy_LAST_TIME_" + std::to_string(VIPType); }
    // The shop's mark of this month's re-buy offer; a purchase record of this month clears it.
    std::string ReBuyOfferedKey() const { return "VIP_ReBuy_OFFERED_" + std::to_string(VIPType); }
    Tovrik::DateTime LastBuyTime() const;
    // A purchase of this month also clears the re-buy offer's mark: the offer is answered.
    void LastBuyTime(const Tovrik::DateTime& t);
    Tovrik::DateTime ReBuyLastTime() const;
    void ReBuyLastTime(const Tovrik::DateTime& t);
    const Keys& keys() const { return keys_; }

    // Reads this card's record of a status reply. Throws (before anything changes) when the record
    // has no "freeGoods" object.
    void LoadVIPData(const nlohmann::ordered_json& record);
    // Re-sends a buy record that was paid but not confirmed; first lets go of the user-id-known event
    // when it was subscribed there (userIdKnown), so that it runs once.
    void CheckVIPAtGameStarts();
    eng::ScopedConnection userIdKnown;

    virtual void CheckVIPReward() {}
    virtual bool AnyCCH() const { return false; }
    // Pays the card after its purchase was paid: the rewards at purchase, the held and pending marks,
    // then the buy record. The delivery of the order saves the goods and the marks.
    virtual void BuyVIP();

    // Collects tokens for each character of ListUnlockCharacters not owned yet.
    void PayCharacters();

  protected:
    VIP(int type, int price, Keys keys);

  private:
    Keys keys_;
    bool hasBought_ = false;
    bool needToCall_ = false;
    int remainingDays_ = 0;
};
