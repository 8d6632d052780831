/*
 * Adds to the collect-set cells, with a save and a backup at each pickup, and derives the day
 * flags and share rewards from stored dates, so that they lapse without a reset.
 */
#include "meta/profile/PlayerInfoCollect.h"

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileDays.h"
#include "online/social/SocialManager.h"

using Key = ProfileKey;

void PlayerInfoCollect::CollectItem(int index, int amount) {
    auto& cells = p_._collectedItemNumList;
    // An index outside the array changes nothing: no save, no new version number, no backup.
    if (index < 0 || index >= static_cast<int>(cells.size())) return;
    cells[index] += amount;
    p_.SetDirty();
    p_.Save();
    // Added as unsigned so that the number wraps from 2147483647 to -2147483648 instead of
    // overflowing a signed int. The backup on the next line starts with the new number already
    // set.
    p_.DataVersionId(static_cast<std::int32_t>(static_cast<std::uint32_t>(p_.DataVersionId()) + 1u));
    SocialManager::instance().SaveRestoreData(true);
}

int PlayerInfoCollect::GetCollectedNum(int index) const {
    const auto& cells = p_._collectedItemNumList;
    return index >= 0 && index < static_cast<int>(cells.size()) ? cells[index] : 0;
}

bool PlayerInfoCollect::HasCollectActivityQQShareReward() const {
    return ProfileDays::IsShareRewardDue(p_.Get<Key::CollectActivityShareQQDate>());
}
bool PlayerInfoCollect::HasCollectActivityWXShareReward() const {
    return ProfileDays::IsShareRewardDue(p_.Get<Key::CollectActivityShareWXDate>());
}
bool PlayerInfoCollect::HasPickupYuanbaoToday() const {
    return p_.GetPerDay(p_.Get<Key::LastPickupYuanbaoDate>());
}
void PlayerInfoCollect::HasPickupYuanbaoToday(bool v) {
    p_.SetPerDay(p_.Ref<Key::LastPickupYuanbaoDate>(), v);
}
bool PlayerInfoCollect::HasPickupHongbaoToday() const {
    return p_.GetPerDay(p_.Get<Key::LastPickupHongbaoDate>());
}
void PlayerInfoCollect::HasPickupHongbaoToday(bool v) {
    p_.SetPerDay(p_.Ref<Key::LastPickupHongbaoDate>(), v);
}
