#pragma once
// The routines behind the social hub's four month-card calls (SocialManager's CheckMonthCard,
// BuyMonthCard, CheckCollectMonthCardReward and CollectMonthCardReward, and its four events): signed form
// posts to the game server that read the card ("/game/readvip"), report a purchase ("/game/buyvip"),
// read today's reward status ("/game/readfree") and take today's reward ("/game/updatefree"). Each runs
// as a routine on the social hub, polls its request once a second up to twenty times, writes its result
// into the month card manager and raises its SocialManager event:
//  - checkMonthCardEventHandler: the card read ended without a card record (no card, failure);
//  - buyMonthCardEventHandler: the purchase report failed;
//  - checkCollectMonthCardRewardEventHandler: after every status read;
//  - collectMonthCardRewardEventHandler(true when today's reward was taken on the server): always.
// A reply without "code", or one that is no JSON object, is a failure. An accepted report runs the card
// read, and a card read that finds a card runs the status read. Main thread only.
#include <string>

class MonthCardNetwork {
  public:
    // Polls of one second a call waits for its reply before it judges the request as it stands.
    static constexpr int kPolls = 20;

    enum class Call { CheckCard, BuyCard, CheckReward, CollectReward };
    // A reply body that reached a call: applied, or the call's failure when it cannot be read.
    static void Answer(Call call, const std::string& body);

    static void CheckMonthCard();
    static void BuyMonthCard(int type);
    static void CheckCollectMonthCardReward();
    static void CollectMonthCardReward();
};
