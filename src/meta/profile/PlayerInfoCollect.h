#pragma once
// Collect sets (saved at once and backed up), the in-run pickup counters' day flags and the share
// rewards of the collect activities.
class PlayerInfo;

class PlayerInfoCollect {
  public:
    explicit PlayerInfoCollect(PlayerInfo& p) : p_(p) {}

    void CollectItem(int index, int amount);
    int GetCollectedNum(int index) const;
    bool HasCollectActivityQQShareReward() const;
    bool HasCollectActivityWXShareReward() const;
    bool HasPickupYuanbaoToday() const;
    void HasPickupYuanbaoToday(bool v);
    bool HasPickupHongbaoToday() const;
    void HasPickupHongbaoToday(bool v);

    bool ActiveHongbaoToday = false;
    int canPickupYuanbaoNumber = 100;
    int canPickupHongbaoNumber = 100;

  private:
    PlayerInfo& p_;
};
