/*
 * Decides whether an offer may be queued now, and records each queueing. A trigger calls Check on
 * its tree; once the offer is queued it calls Update, which moves counts and times on. The per-day
 * kinds share GiftManager's two string tables under their key, so those tables have to be restored
 * before the conditions are built and saved after they are updated.
 */
#include "shop/giftpacks/rules/GiftConditions.h"

#include "engine/core/Node.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/text/DateTimeFunc.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/giftpacks/rules/GiftManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/ingame/GameOverScreen.h"

namespace giftrules {
bool NewDayBegun(Tovrik::DateTime last, Tovrik::DateTime now) {
    const std::optional<int> days = DateTimeFunc::SubDateAndGetDaysAsResult(now, last);
    // When no day difference can be had, the answer is no new day, so a per-day limit stays
    // closed.
    return days && *days > 0;
}
}  // namespace giftrules

bool GiftCond_And::Check() {
    for (const GiftConditionPtr& c : list_)
        if (!c || !c->Check()) return false;
    return true;
}

// Unlike Check, this doesn't stop early: a child that is skipped here would keep an old count or
// time. The node's own count_ is what GiftTrigger::RollPop reads to tell a first showing from a
// later one.
void GiftCond_And::Update() {
    ++count_;
    for (const GiftConditionPtr& c : list_)
        if (c) c->Update();
}

bool GiftCond_Or::Check() {
    for (const GiftConditionPtr& c : list_)
        if (c && c->Check()) return true;
    return false;
}

void GiftCond_Or::Update() {
    ++count_;
    for (const GiftConditionPtr& c : list_)
        if (c) c->Update();
}

bool GiftCond_Screen::Check() {
    if (screenName_ == "FrontUI") {
        const FrontScreen* front = FrontScreen::front_;
        return front && front->node().isActiveSelf();
    }
    if (screenName_ == "GameoverUI") {
        const GameOverScreen* over = GameOverScreen::gameOver_();
        return over && over->node().isActiveSelf();
    }
    const std::string top = UIScreenController::GetTopScreenName();
    return !top.empty() && top == screenName_;
}

bool GiftCond_PlayerLevel::Check() {
    return PlayerInfo::Instance().Missions().missionCompletedSum() >= level_;
}

bool GiftCond_LoginDay::Check() {
    return PlayerInfo::Instance().Get<PlayerInfo::Key::LoginDayCount>().Value() == day_;
}

bool GiftCond_GiftCloseCount::Check() {
    PlayerInfo& p = PlayerInfo::Instance();
    const bool bought = p.Purchases().HasBought();
    const int32_t cancels = p.Get<PlayerInfo::Key::SpecialCancelCount>().Value();
    if (isLess) {
        if (bought) return true;
        const CustomizationDataStruct* special =
            CustomizationDataManager::GetSpecialByDay(p.Get<PlayerInfo::Key::LoginDayCount>().Value());
        if (!special || !data_) return true;
        const int type = data_->packageType;
        if (type == 21 || type == 22 || type == 39) return true;
        // With cancelNum 3 on both sides, 2 cancels let the ordinary offer through (2 < 3); the
        // third closes it and opens the special one (3 >= 3).
        return cancels < special->cancelNum;
    }
    if (bought || !data_) return false;
    return cancels >= data_->cancelNum;
}

bool GiftCond_Freq_OneTimeOneDay::Check() {
    return giftrules::NewDayBegun(lastTime_, ProfileClock::NowLocal());
}

void GiftCond_Freq_OneTimeOneDay::Update() {
    lastTime_ = ProfileClock::NowLocal();
    ++count_;
    GiftManager::showTimeHashTable_[key_] = GiftManager::TimeText(lastTime_);
}

bool GiftCond_Freq_XTimesOneDay::Check() {
    const bool newDay = giftrules::NewDayBegun(lastTime_, ProfileClock::NowLocal());
    auto& counts = GiftManager::showTimeCountHashTable_;
    auto entry = counts.find(key_);
    // With daypopNum 2, the texts "0" and "1" pass and "2" fails, until a new day puts "0" back.
    // That reset is written to the shared table here, before the count is read, and reaches the
    // profile with the next SaveShowTime.
    if (entry == counts.end()) return true;
    if (newDay) entry->second = "0";
    const int32_t n = GiftManager::ReadCount(key_, entry->second);
    CDebugLog::instance().CDELog("showTimeCountHashTable_---" + key_ + ":::" + entry->second);
    return data_ && n < data_->daypopNum;
}

void GiftCond_Freq_XTimesOneDay::Update() {
    ++count_;
    lastTime_ = ProfileClock::NowLocal();
    auto& counts = GiftManager::showTimeCountHashTable_;
    auto entry = counts.find(key_);
    // The sum is made in 64 bits, so adding one to the largest 32-bit count can't overflow.
    if (entry != counts.end())
        entry->second = std::to_string(static_cast<int64_t>(GiftManager::ReadCount(key_, entry->second)) + 1);
    else
        counts[key_] = "1";
    GiftManager::showTimeHashTable_[key_] = GiftManager::TimeText(lastTime_);
}
