#pragma once
// The lottery singleton as far as the profile needs it: the profile saves and restores its records as one
// text. Until the lottery lands, the records are kept as that text.
#include <optional>
#include <string>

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

  private:
    std::optional<std::string> records_;
};
