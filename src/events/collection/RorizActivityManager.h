#pragma once
// The co-branded debris activity, while the activity list's first entry has sort id 8: debris
// pieces on the track are counted per run and uploaded at game over; the server keeps the player's
// total and offers three exchange cards (ids 2001, 2002, 2003), each with a price in pieces and a
// stock, redeemed for goods with a phone number. The total, the spawn chance and the cards arrive
// with the replies of the collect upload and of the exchange (LoadData).
//
// A plain object created on first use and never reset; main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct RorizCard {
    int32_t id = 0;
    int32_t fragmentRequired = 0;
    int32_t remainingAmount = 0;
};

class RorizActivityManager {
  public:
    static RorizActivityManager& Instance();

    static constexpr const char* KEY_CURRNET_RUN_COLLECT_FRAGMENTS =
        "RorIzActivityCurrentRunCollectFragments";
    static constexpr int32_t kFirstCardId = 2001;
    static constexpr int kCardCount = 3;

    // The first listed activity is the debris activity.
    bool HasActivityData() const;
    // ... and the server's day lies within its dates.
    bool IsActivityActive() const;
    float Probability() const { return probability; }
    int32_t AmountOfFragment() const { return amountOfFragment; }
    const std::vector<RorizCard>& ListRorizCards() const { return listRorizCards; }
    // The card of a 1-based row, none outside the list.
    const RorizCard* CardAt(int oneBased) const;

    // The run's debris count, kept in the profile (curPickDebrisNumber) as it grows: the saved profile
    // shows what the run gathered even when the application closes before its game over.
    void StartNewRun();
    int32_t GetCurrentRunCollectFragments() const { return runCollectNum; }
    void AddCollectNum(int32_t num);
    // A reply's data object: "weight" (chance in 1/100000), "collectNum" (the total) and "goods" (per
    // card id "exchangeNum" and "limitNum"); the three cards are made by the first goods seen.
    // Members of the wrong kind are ignored; negative counts read as 0.
    void LoadData(const nlohmann::ordered_json& jsonData);

    // What the back key does while the debris popup is on screen.
    std::function<void()> onClickBackButton;

    void ResetForTests();

  private:
    RorizActivityManager() = default;
    float probability = 0.0001f;
    int32_t amountOfFragment = 0;
    std::vector<RorizCard> listRorizCards;
    int32_t runCollectNum = 0;
};
