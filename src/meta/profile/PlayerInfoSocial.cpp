/*
 * Keeps the day-limited friend gifts, the gift mails per friend and the day's count of new bests
 * in profile fields reached through p_. The two friend lists are stored as text and parsed on
 * first use into give_ and got_; from then on a change goes to the cached list first and is then
 * written back as text. A stored UTC day number beside a counter or list tells whether it still
 * belongs to today. The given-gift methods therefore go through GetGiveGiftFriendList, which drops
 * another day's names before they are used.
 */
#include "meta/profile/PlayerInfoSocial.h"

#include <algorithm>
#include <charconv>

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileDays.h"
#include "online/social/SocialManager.h"

using Key = ProfileKey;

namespace {
int Today() {
    return static_cast<int>(ProfileDays::UtcDayNumber());
}
// Adds one through unsigned arithmetic, so a version at 2147483647 wraps to the negative end
// instead of overflowing a signed integer.
void RaiseVersion(PlayerInfo& p) {
    p.DataVersionId(static_cast<std::int32_t>(static_cast<std::uint32_t>(p.DataVersionId()) + 1u));
}
// Empty parts are kept: "a,,b" gives three parts and empty text gives one empty part, which is why
// both callers test for empty text first.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        auto at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}
}  // namespace

const std::vector<std::string>& PlayerInfoSocial::GetGiveGiftFriendList() {
    const int today = Today();
    if (!give_) {
        give_.emplace();
        const auto& text = p_.Get<Key::GiveGiftFriends>();
        if (p_.Get<Key::GiveGiftDay>() == today && !text.empty()) *give_ = Split(text, ',');
    }
    // A list cached before midnight still holds yesterday's names. It is emptied here, while the
    // stored text stays until the next gift overwrites it.
    if (p_.Get<Key::GiveGiftDay>() != today) give_->clear();
    return *give_;
}

bool PlayerInfoSocial::HasGiveFriendGift(const std::string& friendId) {
    const auto& list = GetGiveGiftFriendList();
    return std::find(list.begin(), list.end(), friendId) != list.end();
}

bool PlayerInfoSocial::CanGiveFriendGift() {
    return GetGiveGiftFriendList().size() < 10;
}

void PlayerInfoSocial::GiveFriendGift(const std::string& friendId) {
    // This call also builds give_ and clears it on a new day. It must come before the day is
    // stored, or yesterday's names would count as given today.
    if (HasGiveFriendGift(friendId)) return;
    p_.Ref<Key::GiveGiftDay>() = Today();
    give_->push_back(friendId);
    std::string joined;
    for (const auto& f : *give_) joined += (joined.empty() ? "" : ",") + f;
    p_.Ref<Key::GiveGiftFriends>() = joined;
    p_.SetDirty();
    p_.Save();
    RaiseVersion(p_);
    SocialManager::instance().SaveRestoreData(true);
    if (!p_._stats) p_._stats = std::make_unique<Statistics>();
    p_._stats->Set(Stat::Give_Friend_Skateboard_Count,
                   p_._stats->Get(Stat::Give_Friend_Skateboard_Count) + 1);
    // The version and the statistic changed after the Save above, so the profile is marked again.
    p_.SetDirty();
}

bool PlayerInfoSocial::CanGetFriendGift() const {
    // On another day the stored count is stale and is ignored; today the fifth gift closes the
    // limit.
    return p_.Get<Key::GotGiftDay>() != Today() || p_.Get<Key::GotGiftTimes>() < 5;
}

void PlayerInfoSocial::GetFriendGift() {
    const int today = Today();
    if (p_.Get<Key::GotGiftDay>() == today) {
        ++p_.Ref<Key::GotGiftTimes>();
    } else {
        p_.Ref<Key::GotGiftDay>() = today;
        p_.Ref<Key::GotGiftTimes>() = 1;
    }
    // quiet: the count reaches the file with the save of the mail's award
    RaiseVersion(p_);
    SocialManager::instance().SaveRestoreData(true);
}

const std::vector<std::pair<std::string, int>>& PlayerInfoSocial::GetGotGiftFriendList() {
    if (got_) return *got_;
    got_.emplace();
    const auto& text = p_.Get<Key::GotGiftFriends>();
    if (text.empty()) return *got_;
    for (const auto& entry : Split(text, ',')) {
        const auto colon = entry.find(':');
        // An entry without a colon is dropped. Text after a second colon is ignored, so "ann:3:x"
        // reads as ann with 3.
        if (colon == std::string::npos) continue;
        int count = 0;
        const auto v = std::string_view(entry).substr(colon + 1);
        const auto cut = v.find(':');
        const auto num = v.substr(0, cut);
        auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), count);
        // "3x" leaves 3 in count although the text is bad, so it is reset; the friend stays listed
        // with 0.
        if (ec != std::errc{} || end != num.data() + num.size()) count = 0;
        const auto id = entry.substr(0, colon);
        auto it = std::find_if(got_->begin(), got_->end(), [&](const auto& e) { return e.first == id; });
        if (it == got_->end())
            got_->emplace_back(id, count);
        else
            it->second += count;  // a friend named twice: both counts kept
    }
    return *got_;
}

int PlayerInfoSocial::GetReceiveFriendGiftCount(const std::string& friendId) {
    for (const auto& [id, n] : GetGotGiftFriendList())
        if (id == friendId) return n;
    return 0;
}

void PlayerInfoSocial::ReceiveFriendGiftMail(const std::string& friendId) {
    if (friendId.empty()) return;
    // Called for its side effect: it fills got_ from the stored text, so the rewrite below keeps
    // the earlier friends.
    GetGotGiftFriendList();
    auto it = std::find_if(got_->begin(), got_->end(), [&](const auto& e) { return e.first == friendId; });
    if (it == got_->end())
        got_->emplace_back(friendId, 1);
    else
        ++it->second;
    std::string joined;
    for (const auto& [id, n] : *got_) joined += (joined.empty() ? "" : ",") + id + ":" + std::to_string(n);
    p_.Ref<Key::GotGiftFriends>() = joined;
    p_.SetDirty();
    p_.Save();
}

void PlayerInfoSocial::BreakRecord() {
    const int today = Today();
    if (p_.Get<Key::TodayNewRecordDate>() == today) {
        ++p_.Ref<Key::TodayNewRecordTimes>();
    } else {
        p_.Ref<Key::TodayNewRecordDate>() = today;
        p_.Ref<Key::TodayNewRecordTimes>() = 1;
    }
    // quiet: the new best that comes with it marks the profile
}

int PlayerInfoSocial::TodayNewRecordTimes() const {
    return p_.Get<Key::TodayNewRecordTimes>();
}

void PlayerInfoSocial::BragCompleted() {
    p_.ResetHighestScoreTo(p_.highestScore());
}
