#pragma once
// One friend's entry of the collect list: what the player has seen of the friend's progress and the
// friend rewards waiting to be collected (keys when the friend's mission level passes 5, 10 and 15,
// then coins for every 50 games).
#include <string>
#include <vector>

#include "framework/text/DateTime.h"

struct GCollect {
    enum class AwardType : int { None = 0, Coin = 1, Key3 = 2, Key5 = 3, Key8 = 4 };
    struct AwardC {
        AwardType awardT = AwardType::None;
        int amout = 0;  // keys; 0 for coins
        bool operator==(const AwardC&) const = default;
    };
    // The codes the fellows cache writes for the reward types.
    static constexpr int kCoinCode = 104, kKey3Code = 101, kKey5Code = 102, kKey8Code = 103;

    std::string userid;
    std::string profile;
    std::string name;
    int games = 0;
    int fisrtMission = 0;
    int CurrentMission = 0;
    Tovrik::DateTime lastPokeTime = Tovrik::DateTime::MinValue();
    int gamesToCashIn = 0;
    int TrophyRank = 0;
    int UsingFrame = 0;
    std::vector<AwardC> awardList;  // oldest first; the row offers the first

    // A whole day lies between now (UTC) and a poke that happened.
    bool shouldBePoked() const;
    // The first waiting reward, or None with 0.
    AwardC FirstAward() const { return awardList.empty() ? AwardC{} : awardList.front(); }
};
