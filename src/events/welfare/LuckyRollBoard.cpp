// The six-slot welfare board of the lucky-roll activity: dealing, the profile copy, the paid refresh, the
// weekly cycle and the weighted local draw.
#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "events/lottery/LotteryMgr.h"
#include "events/welfare/LuckyRollManager.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/TimeUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/social/SocialManager.h"

namespace {

using T = LotteryGoodType;
constexpr int kFixedSlots[] = {0, 2, 4};

bool FitsSlot(int slot, const LuckyRollAward& a) {
    switch (slot) {
        case 0:
            return a.goodType == T::Character;
        case 2:
            return a.goodType == T::Hoverboard;
        case 4:
            return a.goodType == T::Effect || a.goodType == T::Lottory;
        default:
            return false;
    }
}

std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        out.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace

bool LuckyRollInfo::CanDealBoard() const {
    if (awardList.size() < static_cast<std::size_t>(kSlots)) return false;
    for (int slot : kFixedSlots)
        if (std::none_of(awardList.begin(), awardList.end(),
                         [slot](const auto& a) { return FitsSlot(slot, a); }))
            return false;
    return true;
}

const std::vector<LuckyRollAward>& LuckyRollInfo::RealList() {
    if (!realList_) {
        ResetRefreshTime();
        InitLuckyRollData();
        if (!realList_) realList_.emplace();
    }
    return *realList_;
}

void LuckyRollInfo::ResetRefreshTime() {
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    Tovrik::DateTime end = now.Date().AddSeconds(static_cast<int64_t>(6 - now.DayOfWeek()) * 86400 + 75599);
    if (end < now) end = end.AddSeconds(7 * 86400);
    m_refreshTime = static_cast<int>(Tovrik::Common::TimeUtility::ToUnixTime(end));
}

void LuckyRollInfo::InitLuckyRollData() {
    if (awardList.empty()) return;
    if (!CanDealBoard()) {
        // A board needs six awards and one of each fixed kind; without them nothing is drawable.
        eng::Log::warning("LuckyRollInfo: the activity cannot make a welfare board (" +
                          std::to_string(awardList.size()) + " awards)");
        realList_.emplace();
        saveRewardIndex_.clear();
        return;
    }
    realList_.emplace(awardList.begin(), awardList.begin() + kSlots);
    GetLuckySaveData();
}

void LuckyRollInfo::GetLuckySaveData() {
    const PlayerInfoPrizes& saved = PlayerInfo::Instance().Prizes();
    saveRewardIndex_.clear();
    const bool free = LuckyRollManager::Instance().keepNum >= 1 && lotteryNum == 0;
    if (m_refreshTime != saved.LuckyRollRefreshTime() && free) {
        DealFresh();
        return;
    }
    if (!saved.LuckyRollUndrawList().empty() || saved.LuckyRollDrawCount() != 0) {
        for (std::string_view part : Split(saved.LuckyRollUndrawList())) {
            int v = -1;
            auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
            // A slot outside the board or written twice is dropped.
            if (ec != std::errc{} || end != part.data() + part.size() || v < 0 || v >= kSlots) continue;
            if (std::find(saveRewardIndex_.begin(), saveRewardIndex_.end(), v) == saveRewardIndex_.end())
                saveRewardIndex_.push_back(v);
        }
        const auto fixed = Split(saved.LuckyRollFixedAwardList());
        if (fixed.size() > 2) {
            for (int i = 0; i < 3; ++i) {
                const int slot = kFixedSlots[i];
                const auto it =
                    std::find_if(awardList.begin(), awardList.end(), [&](const LuckyRollAward& a) {
                        return a.goodsId == fixed[static_cast<std::size_t>(i)] && FitsSlot(slot, a);
                    });
                if (it == awardList.end()) {
                    // The activity no longer holds a saved prize: the saved board cannot stand.
                    m_refreshFree = true;
                    DealFresh();
                    return;
                }
                (*realList_)[static_cast<std::size_t>(slot)] = *it;
            }
        }
        lotteryNum = std::max(0, saved.LuckyRollDrawCount());
        m_refreshFree = saved.LuckyRollRefreshFree() > 0;
        TakeArea();
        return;
    }
    m_refreshFree = true;
    DealFresh();
}

std::vector<const LuckyRollAward*> LuckyRollInfo::Candidates(int slot) const {
    std::vector<const LuckyRollAward*> out;
    for (const LuckyRollAward& a : awardList)
        if (FitsSlot(slot, a)) out.push_back(&a);
    return out;
}

void LuckyRollInfo::DealFresh() {
    saveRewardIndex_ = {0, 1, 2, 3, 4, 5};
    eng::Rng& rng = LuckyRollManager::Random();
    for (int slot : kFixedSlots) {
        const auto c = Candidates(slot);
        if (!c.empty())
            (*realList_)[static_cast<std::size_t>(slot)] =
                *c[static_cast<std::size_t>(rng.range(0, static_cast<int>(c.size())))];
    }
    const bool free = LuckyRollManager::Instance().keepNum >= 1 && lotteryNum == 0;
    lotteryNum = free ? 0 : 1;
    TakeArea();
    DropOwnedFixed();
    SetLuckySaveData();
}

void LuckyRollInfo::RefreshLuckyData() {
    if (!HasBoard()) return;
    m_refreshFree = true;
    saveRewardIndex_ = {0, 1, 2, 3, 4, 5};
    eng::Rng& rng = LuckyRollManager::Random();
    for (int slot : kFixedSlots) {
        auto c = Candidates(slot);
        const LuckyRollAward& current = (*realList_)[static_cast<std::size_t>(slot)];
        if (c.size() > 1) std::erase_if(c, [&](const LuckyRollAward* a) { return *a == current; });
        if (!c.empty())
            (*realList_)[static_cast<std::size_t>(slot)] =
                *c[static_cast<std::size_t>(rng.range(0, static_cast<int>(c.size())))];
    }
    lotteryNum = 0;
    TakeArea();
    DropOwnedFixed();
    SetLuckySaveData();
}

void LuckyRollInfo::TakeArea() {
    for (int i = 0; i < kSlots; ++i)
        area_[static_cast<std::size_t>(i)] = realList_ && static_cast<int>(realList_->size()) > i
                                                 ? std::max(0, (*realList_)[static_cast<std::size_t>(i)].prob)
                                                 : 0;
}

void LuckyRollInfo::DropOwnedFixed() {
    for (int slot : kFixedSlots)
        if (HasUse((*realList_)[static_cast<std::size_t>(slot)])) std::erase(saveRewardIndex_, slot);
}

namespace {

// The frame whose board changes already have their backup on the way.
int backupFrame = -1;

// The local save is the durable copy of a changed board; the cloud backup builds and uploads a document
// of the whole profile, which costs several times the save. Every board change of a frame (a draw marks
// the board, then its payout and charge follow) shares one backup, sent at the next frame's start with
// the state the frame left.
void BackupBoardSoon() {
    if (!SocialManager::HasInstance()) return;
    const int frame = eng::Time::frameCount();
    if (frame == backupFrame) return;
    backupFrame = frame;
    eng::MainThreadQueue::post([] {
        if (SocialManager::HasInstance()) SocialManager::instance().SaveRestoreData(true);
    });
}

}  // namespace

void LuckyRollInfo::SetLuckySaveData() {
    PlayerInfo& p = PlayerInfo::Instance();
    PlayerInfoPrizes& s = p.Prizes();
    std::string undraw;
    for (std::size_t i = 0; i < saveRewardIndex_.size(); ++i) {
        if (i) undraw += ',';
        undraw += std::to_string(saveRewardIndex_[i]);
    }
    std::string fixed;
    if (HasBoard())
        for (int slot : kFixedSlots) {
            if (!fixed.empty() || slot != 0) fixed += ',';
            fixed += (*realList_)[static_cast<std::size_t>(slot)].goodsId;
        }
    // Saves coalesce: a board the profile already holds as it stands is not written (nor backed up)
    // again, so repeated deals, restores and refreshes of an unchanged board cost no file write.
    const int free = m_refreshFree ? 1 : 0;
    if (s.LuckyRollRefreshTime() == m_refreshTime && s.LuckyRollUndrawList() == undraw &&
        s.LuckyRollFixedAwardList() == fixed && s.LuckyRollDrawCount() == lotteryNum &&
        s.LuckyRollRefreshFree() == free)
        return;
    s.LuckyRollRefreshTime(m_refreshTime);
    s.LuckyRollUndrawList(undraw);
    s.LuckyRollFixedAwardList(fixed);
    s.LuckyRollDrawCount(lotteryNum);
    s.LuckyRollRefreshFree(free);
    // The data version goes in the same write as the board, so the file on disk and the backup that
    // follows name the same version.
    p.DataVersionId(p.DataVersionId() + 1);
    s.SaveLuckyRollData();
    BackupBoardSoon();
}

void LuckyRollInfo::UseLuckyDraw(int slot) {
    std::erase(saveRewardIndex_, slot);
    ++lotteryNum;
    m_refreshFree = false;
    SetLuckySaveData();
}

bool LuckyRollInfo::IsUseLuckyDraw(int slot) const {
    return std::find(saveRewardIndex_.begin(), saveRewardIndex_.end(), slot) == saveRewardIndex_.end();
}

bool LuckyRollInfo::CanLuckyDraw(int targetNum) const {
    if (!HasBoard()) return false;
    return static_cast<int>(Eligible(true).size()) >= targetNum;
}

bool LuckyRollInfo::HasUse(const LuckyRollAward& award) {
    // Only the kinds a player keeps count as owned; the lottery's ownership test says whether they are.
    switch (award.goodType) {
        case T::Hoverboard:
        case T::Character:
        case T::Effect:
            return LotteryMgr::IsItemGotByProductInfo(award.goodType, award.goodsId);
        default:
            return false;
    }
}

std::vector<int> LuckyRollInfo::Eligible(bool openSpecial) const {
    std::vector<int> out;
    if (!realList_) return out;
    for (int slot : saveRewardIndex_) {
        if (slot < 0 || slot >= static_cast<int>(realList_->size())) continue;
        if (HasUse((*realList_)[static_cast<std::size_t>(slot)])) continue;
        if (!openSpecial && (slot == 0 || slot == 3)) continue;
        out.push_back(slot);
    }
    return out;
}

std::optional<int> LuckyRollInfo::LotteryRandIndex() {
    return GetIndex(lotteryNum >= SpecialNum);
}

std::optional<int> LuckyRollInfo::GetIndex(bool openSpecial) {
    // Drawn among the slots that may come up only, so the draw always ends.
    const std::vector<int> slots = Eligible(openSpecial);
    if (slots.empty()) return std::nullopt;
    return Choose(slots);
}

int LuckyRollInfo::Choose(const std::vector<int>& slots) {
    if (slots.size() == 1) return slots.front();
    float total = 0;
    for (int s : slots) total += static_cast<float>(area_[static_cast<std::size_t>(s)]);
    float r = LuckyRollManager::Random().range(0.0f, total);
    for (int s : slots) {
        const float w = static_cast<float>(area_[static_cast<std::size_t>(s)]);
        if (r < w) return s;
        r -= w;
    }
    return slots.back();
}
