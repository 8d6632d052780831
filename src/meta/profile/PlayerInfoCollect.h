/*
 * Gives the collect features typed access to their slots in the shared profile: the inline getters
 * read a slot of PlayerInfo and the setters hand the new value back to it, so this class keeps
 * almost no state of its own. The daily flags rest on a stored date instead of a bool and are
 * worked out again at each read. Changes to the collect cells go through CollectItem, which also
 * saves and backs up.
 */
#pragma once
// Collect sets (saved at once and backed up), the in-run pickup counters' day flags and the share
// rewards of the collect activities.
#include <string>

#include "meta/profile/PlayerInfo.h"

class PlayerInfoCollect {
    using Key = ProfileKey;

  public:
    // Only the reference is kept, so the PlayerInfo must outlive this object.
    explicit PlayerInfoCollect(PlayerInfo& p) : p_(p) {}

    // ---- in-run pickup counters ----
    int curPickYuanBaoNum() const { return p_.Get<Key::curPickYuanBaoNum>(); }
    // The value is passed on without a comparison with canPickupYuanbaoNumber: a caller that wants
    // the limit of 100 kept checks it before writing.
    void curPickYuanBaoNum(int v) { p_.Set<Key::curPickYuanBaoNum>(v); }
    int curPickHongBaoNum() const { return p_.Get<Key::curPickHongBaoNum>(); }
    void curPickHongBaoNum(int v) { p_.Set<Key::curPickHongBaoNum>(v); }
    int curHeartModelNum() const { return p_.Get<Key::curHeartModelNum>(); }
    void curHeartModelNum(int v) { p_.Set<Key::curHeartModelNum>(v); }
    int GetHeartModel() const { return curHeartModelNum(); }
    int curMoonCakeNum() const { return p_.Get<Key::curMoonCakeNum>(); }
    void curMoonCakeNum(int v) { p_.Set<Key::curMoonCakeNum>(v); }
    int GetMoonCake() const { return curMoonCakeNum(); }
    int curActivityItemNum() const { return p_.Get<Key::curActivityItemNum>(); }
    void curActivityItemNum(int v) { p_.Set<Key::curActivityItemNum>(v); }
    int curPickDebrisNumber() const { return p_.Get<Key::curPickDebrisNumber>(); }
    void curPickDebrisNumber(int v) { p_.Set<Key::curPickDebrisNumber>(v); }

    // ---- collect sets ----
    int PickupCollectNumPerDay() const { return p_.Get<Key::PickupCollectNumPerDay>(); }
    // This count and the date below are separate slots. Writing a new date does not reset the
    // count, so a caller that starts a new day writes both.
    void PickupCollectNumPerDay(int v) { p_.Set<Key::PickupCollectNumPerDay>(v); }
    const std::string& PickupCollectItemDate() const { return p_.Get<Key::PickupCollectItemDate>(); }
    void PickupCollectItemDate(const std::string& v) { p_.Set<Key::PickupCollectItemDate>(v); }
    int CollectIndex() const { return p_.Get<Key::CollectIndex>(); }
    void CollectIndex(int v) { p_.SetAlways(p_.Ref<Key::CollectIndex>(), v); }
    bool hasShownCollectItemPopup() const { return p_.Get<Key::HasShownCollectItemPopup>(); }
    void hasShownCollectItemPopup(bool v) { p_.Set<Key::HasShownCollectItemPopup>(v); }

    // ---- collect rankings and festival totals ----
    int TotalHolidayCollect() const { return p_.Get<Key::totalHolidayCollect>(); }
    void TotalHolidayCollect(int v) { p_.Set<Key::totalHolidayCollect>(v); }
    int RankCollectMaskAward() const { return p_.Get<Key::rankCollectMaskAward>(); }
    void RankCollectMaskAward(int v) { p_.Set<Key::rankCollectMaskAward>(v); }
    // Refers to the text inside the profile, so a later write through the setter shows in it; copy
    // the text to keep the old value. HasCollectActivityQQShareReward judges the same slot.
    const std::string& CollectActivityShareQQDate() const {
        return p_.Get<Key::CollectActivityShareQQDate>();
    }
    void CollectActivityShareQQDate(const std::string& v) { p_.Set<Key::CollectActivityShareQQDate>(v); }
    const std::string& CollectActivityShareWXDate() const {
        return p_.Get<Key::CollectActivityShareWXDate>();
    }
    void CollectActivityShareWXDate(const std::string& v) { p_.Set<Key::CollectActivityShareWXDate>(v); }
    int AmountOfRiceDumplings() const { return p_.Get<Key::AmountOfRiceDumplings>(); }
    void AmountOfRiceDumplings(int v) { p_.Set<Key::AmountOfRiceDumplings>(v); }
    int amountOfSeasonalEggs() const { return p_.Get<Key::AmountOfSeasonalEggs>(); }
    void amountOfSeasonalEggs(int v) { p_.Set<Key::AmountOfSeasonalEggs>(v); }
    bool IsShowItemHuntGuide() const { return p_.Get<Key::IsShowItemHuntGuide>(); }
    void IsShowItemHuntGuide(bool v) { p_.Set<Key::IsShowItemHuntGuide>(v); }

    // ---- daily reward flags and countdowns (server seconds) ----
    bool HasCollectedViravevRaffleToday() const {
        // The slot holds the date of the last claim, and GetPerDay turns it into a yes or no for
        // the current day, so nothing has to clear it at midnight.
        return p_.GetPerDay(p_.Get<Key::LastTimeCollectedViravevRaffleDate>());
    }
    void HasCollectedViravevRaffleToday(bool v) {
        p_.SetPerDay(p_.Ref<Key::LastTimeCollectedViravevRaffleDate>(), v);
    }
    bool HasCollectedViravevGiftToday() const {
        return p_.GetPerDay(p_.Get<Key::LastTimeCollectedViravevGiftDate>());
    }
    void HasCollectedViravevGiftToday(bool v) {
        p_.SetPerDay(p_.Ref<Key::LastTimeCollectedViravevGiftDate>(), v);
    }
    int CountdownOfOpenGoldBox() const { return p_.Get<Key::CountdownOfOpenGoldBox>(); }
    // Only stores the number; nothing in this class counts it down.
    void CountdownOfOpenGoldBox(int v) { p_.Set<Key::CountdownOfOpenGoldBox>(v); }
    int CountdownOfMysterious() const { return p_.Get<Key::CountdownOfMysterious>(); }
    void CountdownOfMysterious(int v) { p_.Set<Key::CountdownOfMysterious>(v); }

    void CollectItem(int index, int amount);
    int GetCollectedNum(int index) const;
    bool HasCollectActivityQQShareReward() const;
    bool HasCollectActivityWXShareReward() const;
    bool HasPickupYuanbaoToday() const;
    void HasPickupYuanbaoToday(bool v);
    bool HasPickupHongbaoToday() const;
    void HasPickupHongbaoToday(bool v);

    // Plain members outside the profile slots: a change to them does not mark the profile dirty,
    // and a new object starts with these defaults.
    bool ActiveHongbaoToday = false;
    int canPickupYuanbaoNumber = 100;
    int canPickupHongbaoNumber = 100;

  private:
    PlayerInfo& p_;
};
