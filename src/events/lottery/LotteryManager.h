#pragma once
// The physical-prize claim state: per ranking activity type (5 the collect rankings, 3 the challenge
// ranking) one record of three flags (user id sent, contact sent, award got), saved inside the profile
// as one text "type|True|False|False||...", and the queue `award` of activity types whose contact popup
// is due (not saved; empty at every start).
//
// A load replaces the records (loading the same text twice keeps one copy), and a text without its
// final "||" still keeps its last record. A damaged record keeps the values read before the damage.
// Main thread only.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One claim record.
struct Lottery {
    int activityType = 0;
    bool hasSendUserId = false;
    bool hasSendPhoneNumber = false;
    bool hasGetAward = false;
    Lottery() = default;
    Lottery(int type, bool userId, bool phone, bool got)
        : activityType(type), hasSendUserId(userId), hasSendPhoneNumber(phone), hasGetAward(got) {}
};

class LotteryManager {
  public:
    static LotteryManager& Instance() {
        static LotteryManager instance;
        return instance;
    }
    using LotteryEntry = ::Lottery;

    // The text form; none while there is no record (the profile then stores no value).
    std::optional<std::string> GetLottery() const;
    // The same, built into a kept buffer (a save reads it every time).
    const std::optional<std::string>& Lottery() const;
    // Replaces the records with those of the text; none given: nothing changes.
    void SetLottery(const std::optional<std::string>& text);
    // Re-sends what is missing for every record.
    void AskAwards();
    // Removes the records whose award was got.
    void deleteLottery();

    std::vector<LotteryEntry> LotteryData;
    // Activity types whose prize contact is to be asked, first in first out.
    std::deque<int> award;

  private:
    static LotteryEntry ParseRecord(std::string_view piece);
    mutable std::optional<std::string> text_;
};
