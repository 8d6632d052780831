#pragma once
// Friend gifts given and received within their UTC-day limits, gift mails per friend, and the count of
// new best scores a day.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class PlayerInfo;

class PlayerInfoSocial {
  public:
    explicit PlayerInfoSocial(PlayerInfo& p) : p_(p) {}

    const std::vector<std::string>& GetGiveGiftFriendList();
    bool HasGiveFriendGift(const std::string& friendId);
    bool CanGiveFriendGift();
    void GiveFriendGift(const std::string& friendId);
    bool CanGetFriendGift() const;
    // Counts one gift received today; marks the profile dirty so a restart cannot lift the limit.
    void GetFriendGift();
    // Friends in the order first entered.
    const std::vector<std::pair<std::string, int>>& GetGotGiftFriendList();
    int GetReceiveFriendGiftCount(const std::string& friendId);
    void ReceiveFriendGiftMail(const std::string& friendId);
    // Counts a new best score for today (UTC day); marks the profile dirty.
    void BreakRecord();
    int TodayNewRecordTimes() const;
    void BragCompleted();

  private:
    PlayerInfo& p_;
    std::optional<std::vector<std::string>> give_;
    std::optional<std::vector<std::pair<std::string, int>>> got_;
};
