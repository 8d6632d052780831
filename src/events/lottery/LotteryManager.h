#pragma once
// The lottery singleton as far as the profile and the uploads need it: the profile saves and restores its
// records as one text (kept as that text until the lottery lands); the uploads mark the lotteries they
// answered.
#include <deque>
#include <optional>
#include <string>
#include <vector>

class LotteryManager {
  public:
    static LotteryManager& Instance() {
        static LotteryManager instance;
        return instance;
    }
    // Nothing while it holds no lottery record.
    std::optional<std::string> GetLottery() const { return records_; }
    // The same without a copy (a save reads it every time).
    const std::optional<std::string>& Lottery() const { return records_; }
    // Nothing given: nothing changes.
    void SetLottery(const std::optional<std::string>& text) {
        if (text) records_ = text->empty() ? std::nullopt : text;
    }

    // One lottery of the list, as the uploads mark it.
    struct LotteryEntry {
        int activityType = 0;
        bool hasSendUserId = false;
        bool hasSendPhoneNumber = false;
        bool hasGetAward = false;
    };
    std::vector<LotteryEntry> LotteryData;
    // Activity types whose prize contact is to be asked.
    std::deque<int> award;

  private:
    std::optional<std::string> records_;
};
