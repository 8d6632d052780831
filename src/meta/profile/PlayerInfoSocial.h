#pragma once
// Friend gifts given and received within their UTC-day limits, gift mails per friend, and the count of
// new best scores a day.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "meta/profile/PlayerInfo.h"

class PlayerInfoSocial {
    using Key = ProfileKey;

  public:
    explicit PlayerInfoSocial(PlayerInfo& p) : p_(p) {}

    // ---- friend gifts as stored (the cloud backup and restore copy them as they are) ----
    // Stored quietly, as the restore copies them. A restored text replaces the list or table built from
    // the old one, so the next gift does not write the old list back over it.
    const std::string& GiveGiftFriends() const { return p_.Get<Key::GiveGiftFriends>(); }
    void GiveGiftFriends(const std::string& v) {
        Restore(p_.Ref<Key::GiveGiftFriends>(), v);
        give_.reset();
    }
    int GiveGiftDay() const { return p_.Get<Key::GiveGiftDay>(); }
    void GiveGiftDay(int v) {
        Restore(p_.Ref<Key::GiveGiftDay>(), v);
        give_.reset();
    }
    const std::string& GotGiftFriends() const { return p_.Get<Key::GotGiftFriends>(); }
    void GotGiftFriends(const std::string& v) {
        Restore(p_.Ref<Key::GotGiftFriends>(), v);
        got_.reset();
    }
    int GotGiftDay() const { return p_.Get<Key::GotGiftDay>(); }
    void GotGiftDay(int v) { Restore(p_.Ref<Key::GotGiftDay>(), v); }
    int GotGiftTimes() const { return p_.Get<Key::GotGiftTimes>(); }
    void GotGiftTimes(int v) { Restore(p_.Ref<Key::GotGiftTimes>(), v); }
    const std::string& FriendGiftMailData() const { return p_.Get<Key::FriendGiftMailData>(); }
    void FriendGiftMailData(const std::string& v) { p_.Set<Key::FriendGiftMailData>(v); }

    // ---- the friend system's report and the brag celebration ----
    int runForSocialSystem() const { return p_.Get<Key::RunForSocialSystem>(); }
    void runForSocialSystem(int v) { p_.Set<Key::RunForSocialSystem>(v); }
    int socialSystemWeek() const { return p_.Get<Key::SocialSystemWeek>(); }
    void socialSystemWeek(int v) { p_.Set<Key::SocialSystemWeek>(v); }
    int socialSystemBeatFellowNum() const { return p_.Get<Key::SocialSystemBeatFellowNum>(); }
    void socialSystemBeatFellowNum(int v) { p_.Set<Key::SocialSystemBeatFellowNum>(v); }
    int socialSystemGetSuperbox() const { return p_.Get<Key::SocialSystemGetSuperbox>(); }
    void socialSystemGetSuperbox(int v) { p_.Set<Key::SocialSystemGetSuperbox>(v); }
    int socialsystemNewScore() const { return p_.Get<Key::SocialSystemNewScore>(); }
    void socialsystemNewScore(int v) { p_.Set<Key::SocialSystemNewScore>(v); }
    int socialsystemOldScore() const { return p_.Get<Key::SocialSystemOldScore>(); }
    void socialsystemOldScore(int v) { p_.Set<Key::SocialSystemOldScore>(v); }
    int breakRecordCount() const { return p_.Get<Key::BreakRecordCount>(); }
    void breakRecordCount(int v) { p_.SetSaving(p_.Ref<Key::BreakRecordCount>(), v, true); }

    // ---- connect rewards, popups, the dummy friend (the connect popup's pair lives on Prompts) ----
    bool hasPayedOutFacebook() const { return p_.Get<Key::PayBonusFacebook>(); }
    void hasPayedOutFacebook(bool v) { p_.Set<Key::PayBonusFacebook>(v); }
    bool hasPayedOutGameCenter() const { return p_.Get<Key::PayBonusGameCenter>(); }
    void hasPayedOutGameCenter(bool v) { p_.Set<Key::PayBonusGameCenter>(v); }
    bool hasCollectedFromFriends() const { return p_.Get<Key::HasCollectedFromFriends>(); }
    void hasCollectedFromFriends(bool v) { p_.Set<Key::HasCollectedFromFriends>(v); }
    bool dummyFriendCollected() const { return p_.Get<Key::DummyFriendCollected>(); }
    void dummyFriendCollected(bool v) { p_.SetAlways(p_.Ref<Key::DummyFriendCollected>(), v); }
    bool dummyFriendShouldShow() const { return p_.Get<Key::DummyFriendShouldShow>(); }
    void dummyFriendShouldShow(bool v) { p_.SetAlways(p_.Ref<Key::DummyFriendShouldShow>(), v); }
    bool hasShownFriendCollectInfoIntroductionPopup() const {
        return p_.Get<Key::hasShownFriendCollectInfoIntroductionPopup>();
    }
    void hasShownFriendCollectInfoIntroductionPopup(bool v) {
        p_.Set<Key::hasShownFriendCollectInfoIntroductionPopup>(v);
    }
    bool hasFirstShowInviteNewPlayerPop() const { return p_.Get<Key::HasFirstShowInviteNewPlayerPop>(); }
    void hasFirstShowInviteNewPlayerPop(bool v) { p_.Set<Key::HasFirstShowInviteNewPlayerPop>(v); }
    // 0 when the first invite tier paid the lion board, 1 when it paid its replacement; the same for
    // the fourth tier and the lion character.
    int inviteNewPlayerAward1Index() const { return p_.Get<Key::InviteNewPlayerAward1Index>(); }
    void inviteNewPlayerAward1Index(int v) {
        p_.Set<Key::InviteNewPlayerAward1Index>(static_cast<std::uint8_t>(v));
    }
    int inviteNewPlayerAward2Index() const { return p_.Get<Key::InviteNewPlayerAward2Index>(); }
    void inviteNewPlayerAward2Index(int v) {
        p_.Set<Key::InviteNewPlayerAward2Index>(static_cast<std::uint8_t>(v));
    }
    int todaySendGiftAmount() const { return p_.Get<Key::TodaySendGiftAmount>(); }
    void todaySendGiftAmount(int v) { p_.Set<Key::TodaySendGiftAmount>(v); }
    // The device day on which the collect activity's gift counter was last reset.
    const std::string& HasefreshActivityFToday() const { return p_.Get<Key::LastRefreshActivityFDate>(); }
    void HasefreshActivityFToday(const std::string& v) { p_.Set<Key::LastRefreshActivityFDate>(v); }
    // The publisher activity's result popup was offered: once per profile, saved with it.
    bool hasPayOutACResult() const { return p_.Get<Key::HasPayOutACResult>(); }
    void hasPayOutACResult(bool v) { p_.Set<Key::HasPayOutACResult>(v); }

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
    // Counts a new best score for today (UTC day), quietly.
    void BreakRecord();
    int TodayNewRecordTimes() const;
    void BragCompleted();

  private:
    template <typename T>
    static void Restore(T& field, const T& v) {
        PlayerInfo::SetQuiet(field, v);
    }
    PlayerInfo& p_;
    std::optional<std::vector<std::string>> give_;
    std::optional<std::vector<std::pair<std::string, int>>> got_;
};
