/*
 * Keeps the count of festival items, uploads it and spends it on draws. Items go from the run
 * count and the carried part through Pending() into Send(), whose accepted answer raises the
 * server count kept in the profile; StartDraw() later takes a price from that same count and marks
 * an award won. The flag submitting_ lets SubmitData() start one upload at a time, resubmit_
 * remembers that another was asked for, and run_ tells an answer from an earlier run apart from
 * one of the current run. Results arrive in callbacks, so the flags have to be set before each
 * request goes out.
 */
#include "events/festival/LuckyHolidayManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "events/activities/SpecificActivity.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

LuckyHolidayManager& LuckyHolidayManager::Instance() {
    static LuckyHolidayManager instance;
    return instance;
}

// Reads the clock once, so both ends of the window are compared with the same instant. The result
// points into the shared activity list: use it at once and do not keep it across a change of that
// list.
const SpecificActivitySystem* LuckyHolidayManager::Activity() const {
    const Tovrik::DateTime now = Tovrik::CDateTime::Now();
    for (const SpecificActivitySystem& entry : SpecificActivity::listActivitySystem) {
        if (entry.sortId != ActivitySortIdExt::ToInt(ActivitySortId::LuckyHoliday)) continue;
        // Both ends are inclusive: an entry that ends at noon still matches at noon the next day.
        if (now >= entry.activityStartTime && now <= entry.activityEndTime + Tovrik::TimeSpan::FromHours(24))
            return &entry;
    }
    return nullptr;
}

std::optional<int> LuckyHolidayManager::ActId() const {
    if (!IsNetworkConnected || IsAllAwardGet()) return std::nullopt;
    const SpecificActivitySystem* entry = Activity();
    if (!entry) return std::nullopt;
    return entry->gameId;
}

bool LuckyHolidayManager::IsAllAwardGet() const {
    return PlayerInfo::Instance().Prizes().LuckyHolidayIsAllReceive();
}

int LuckyHolidayManager::CollectNumInServer() const {
    return PlayerInfo::Instance().Get<PlayerInfo::Key::LuckyHoliday_CollectNumInServer>().Value();
}

// Does not save by itself; the callers here follow it with SaveIfDirty().
void LuckyHolidayManager::CollectNumInServer(int v) {
    PlayerInfo::Instance().Container<PlayerInfo::Key::LuckyHoliday_CollectNumInServer>().Value(v);
}

int LuckyHolidayManager::DrawNum() const {
    return PlayerInfo::Instance().Get<PlayerInfo::Key::LuckyHoliday_DrawNum>().Value();
}

void LuckyHolidayManager::DrawNum(int v) {
    PlayerInfo::Instance().Container<PlayerInfo::Key::LuckyHoliday_DrawNum>().Value(v);
}

// The clamp keeps every count inside the table: no draws yet costs 2, one draw 5, two or more 10,
// and a negative count is treated as 0.
int LuckyHolidayManager::GetDrawCost(int drawCount) {
    const int last = static_cast<int>(CostList.size()) - 1;
    return CostList[static_cast<std::size_t>(std::clamp(drawCount, 0, last))];
}

// Tests the price of the next draw, not of the last: after one draw the price is 5, so 4 items are
// not enough.
bool LuckyHolidayManager::CanGetAward() const {
    return CollectNumInServer() >= GetDrawCost(DrawNum()) && !IsAllAwardGet();
}

bool LuckyHolidayManager::CanSpawn(bool normalRun) const {
    return normalRun && HasActivity() && !IsAllAwardGet() && IsNetworkConnected;
}

// Pending() is built from the counters cleared below, so it has to be read first. With 3 carried
// in, 7 picked up and 4 uploaded, 6 go over to the new run. Items of an upload still in flight are
// among them until its answer takes them out.
void LuckyHolidayManager::StartNewRun() {
    // What no upload took is not lost: it goes with the next upload of the new run.
    carried_ = std::max(0, Pending());
    collectNum_ = 0;
    GrandTotalUploadScore = 0;
    ++run_;
}

// run_ moves on instead of going back to 0, so the answer to an upload sent before the reset
// counts as an earlier run's and leaves GrandTotalUploadScore at 0. The counts kept in the profile
// are not touched.
void LuckyHolidayManager::ResetForTests() {
    collectNum_ = carried_ = GrandTotalUploadScore = 0;
    ++run_;
    submitting_ = resubmit_ = false;
    resubmitInfo_.clear();
    IsNetworkConnected = false;
    OnSubmitSucceed.clear();
}

// Items in flight stay in Pending() until they are accepted, so a call during the wait is noted
// even if nothing new was picked up. Send() computes the rest afterwards and returns when it is
// zero.
void LuckyHolidayManager::SubmitData(const std::string& info) {
    if (Pending() < 1) return;
    if (submitting_) {
        // The waiting upload carries an older count: the rest goes once it is answered.
        resubmit_ = true;
        // Several calls during one wait become a single follow-up, which carries the text of the
        // latest.
        resubmitInfo_ = info;
        return;
    }
    Send(info);
}

void LuckyHolidayManager::Send(const std::string& info) {
    // Fixed here and captured by the callback, so the answer books exactly what was sent. If 5 go
    // out and 3 more are picked up meanwhile, Pending() is 3 once the 5 are accepted.
    const int delta = Pending();
    if (delta < 1) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    PlayerInfoPowerups& stock = profile.Powerups();
    const std::string channel = Corvala::ChannelId();
    const std::string version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    const std::string coins = std::to_string(profile.amountOfCoins());
    const std::string keys = std::to_string(profile.amountOfKeys());
    const std::string skids = std::to_string(stock.GetUpgradeAmount(PowerupType::hoverboard));
    const std::string sbster = std::to_string(stock.GetUpgradeAmount(PowerupType::scorebooster));
    const std::string hstart = std::to_string(stock.GetUpgradeAmount(PowerupType::headstart2000));
    // The data version is sent only for a profile with a bound phone number or an unlocked
    // restore; any other sends -1.
    const std::string vid =
        (DataMigrateManager::Instance().HasBoundPhoneNumber() || profile.HasUnlockedRestore())
            ? std::to_string(profile.DataVersionId())
            : std::string("-1");
    const std::string num = std::to_string(delta);
    GenericNetworkManager::NetworkRequest request;
    request.url = "/game/actDrawSubmit";
    request.wwwform = {{"t", channel}, {"version", version}, {"info", info},     {"coins", coins},
                       {"keys", keys}, {"skids", skids},     {"sbster", sbster}, {"hstart", hstart},
                       {"vid", vid},   {"num", num}};
    // Built from the same strings as the form, so both carry equal values. The user id appears
    // only here and the info text only in the form.
    request.checksumArray = {
        Corvala::_userid(), channel, version, num, coins, keys, skids, sbster, hstart, vid};
    request.printResult = true;
    // Set before the call, so that a callback run from inside it would still have the last word on
    // the flag.
    submitting_ = true;
    // Compared with the run count at the time of the answer. If 4 items are in flight when a new
    // run starts, they are part of carried_, and their acceptance lowers carried_ by 4 instead of
    // raising the new run's uploaded part.
    const int run = run_;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [delta, run](const GenericNetworkManager::NetworkResult& result) {
            LuckyHolidayManager& self = Instance();
            // Cleared first, because the follow-up Send() below sets it again for its own request.
            self.submitting_ = false;
            if (result.succeeded()) {
                self.CollectNumInServer(self.CollectNumInServer() + delta);
                // Items of an earlier run were carried into this one: they leave the carried part.
                if (run == self.run_)
                    self.GrandTotalUploadScore += delta;
                else
                    self.carried_ = std::max(0, self.carried_ - delta);
                PlayerInfo::Instance().SaveIfDirty();
                EventLog::LogStr(EventLogType::LuckyHolidayActivity, "LuckyHolidayCollect",
                                 std::to_string(delta));
                // Raised after the counts are booked and saved, so a listener that refreshes a
                // screen shows the new total.
                self.OnSubmitSucceed.invoke();
            } else {
                // The counters stay as they were, so the refused items are still in Pending() and
                // go with the next upload.
                UIScreenController::QueueErrorMessageSlidein(Strings::Get("LUCKY_HOLIDAY_SUMBIT_ERROR"));
            }
            // Runs after a refusal too, and then sends the refused items together with those
            // picked up since.
            if (self.resubmit_) {
                self.resubmit_ = false;
                self.Send(std::exchange(self.resubmitInfo_, std::string()));
            }
        });
}

// Sends the typed score in place of Pending() and is ignored while another upload waits, as both
// share submitting_. Acceptance raises no OnSubmitSucceed.
void LuckyHolidayManager::SubmitDataTest(int score) {
    if (score < 1 || submitting_) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    PlayerInfoPowerups& stock = profile.Powerups();
    const std::string channel = Corvala::ChannelId();
    const std::string version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    const std::string coins = std::to_string(profile.amountOfCoins());
    const std::string keys = std::to_string(profile.amountOfKeys());
    const std::string skids = std::to_string(stock.GetUpgradeAmount(PowerupType::hoverboard));
    const std::string sbster = std::to_string(stock.GetUpgradeAmount(PowerupType::scorebooster));
    const std::string hstart = std::to_string(stock.GetUpgradeAmount(PowerupType::headstart2000));
    const std::string vid = std::to_string(profile.DataVersionId());
    const std::string num = std::to_string(score);
    GenericNetworkManager::NetworkRequest request;
    request.url = "/game/actDrawSubmit";
    request.wwwform = {{"t", channel}, {"version", version}, {"info", "InofTest"}, {"coins", coins},
                       {"keys", keys}, {"skids", skids},     {"sbster", sbster},   {"hstart", hstart},
                       {"vid", vid},   {"num", num}};
    request.checksumArray = {
        Corvala::_userid(), channel, version, num, coins, keys, skids, sbster, hstart, vid};
    request.printResult = true;
    submitting_ = true;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [score](const GenericNetworkManager::NetworkResult& result) {
            LuckyHolidayManager& self = Instance();
            self.submitting_ = false;
            if (!result.succeeded()) {
                UIScreenController::QueueErrorMessageSlidein(Strings::Get("LUCKY_HOLIDAY_SUMBIT_ERROR"));
                return;
            }
            self.CollectNumInServer(self.CollectNumInServer() + score);
            self.GrandTotalUploadScore += score;
            PlayerInfo::Instance().SaveIfDirty();
        });
}

std::vector<int> LuckyHolidayManager::DrawCandidates(const std::set<int>& received, bool holdBack) {
    std::vector<int> list;
    for (int i = 0; i < static_cast<int>(AwardList.size()); ++i)
        if (!received.contains(i)) list.push_back(i);
    if (!holdBack) return list;
    auto drop = [&list](int index) { list.erase(std::remove(list.begin(), list.end(), index), list.end()); };
    // The size is measured again after the first drop. From {3, 6, 8} index 6 goes, then 8,
    // leaving {3}; from {6, 8} only 8 goes, leaving {6}; {8} alone stays. A list that had entries
    // therefore never ends up empty.
    if (list.size() > 2) drop(6);
    if (list.size() > 1) drop(8);
    return list;
}

std::optional<int> LuckyHolidayManager::ChooseCandidate(const std::vector<int>& candidates, double r) {
    if (candidates.empty()) return std::nullopt;
    if (candidates.size() == 1) return candidates.front();
    const int count = static_cast<int>(candidates.size());
    int position = static_cast<int>(std::ceil(std::clamp(r, 0.0, 1.0) * count));
    // With 4 candidates, an r above 0.75 rounds up to 4, one past the end, and is brought back to
    // 3.
    if (position >= count) position = count - 1;
    return candidates[static_cast<std::size_t>(position)];
}

// When it returns false, nothing was sent or changed and done is not called. When it returns true,
// the price and the award are still open until the answer arrives.
bool LuckyHolidayManager::StartDraw(DrawState& state, bool page, double r, DrawDone done) {
    const bool affordable = page ? CanGetAward() : (CollectNumInServer() >= NumPerDraw && !IsAllAwardGet());
    if (!affordable || !state.canClickGet) return false;
    const std::set<int>& received = PlayerInfo::Instance().Prizes().luckyHoliday_ReceiveAwardIndexSet();
    const std::optional<int> chosen = ChooseCandidate(DrawCandidates(received, page), r);
    if (!chosen) return false;
    state.lastLuckyId = *chosen;
    // Blocks further draws through this state until the answer.
    state.canClickGet = false;
    const std::optional<int> act = ActId();
    const std::string actId = act ? std::to_string(*act) : std::string();
    const std::string goodsId = std::to_string(*chosen + GoodsBase);
    GenericNetworkManager::NetworkRequest request;
    request.url = "/game/updateDrawData";
    request.wwwform = {{"actId", actId}, {"goodsId", goodsId}};
    if (page) request.wwwform.push_back({"cost", std::to_string(GetDrawCost(DrawNum()))});
    request.checksumArray = {Corvala::_userid(), actId, goodsId};
    request.printResult = true;
    // The callback keeps this raw pointer, so the state must outlive the request; both screens
    // pass a static one.
    DrawState* s = &state;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request),
        [s, page, done = std::move(done)](const GenericNetworkManager::NetworkResult& result) {
            // Released before any of the exits below, so a failed or repeated answer does not
            // leave drawing blocked.
            s->canClickGet = true;
            const std::optional<int> index = std::exchange(s->lastLuckyId, std::nullopt);
            LuckyHolidayManager& self = Instance();
            PlayerInfo& profile = PlayerInfo::Instance();
            if (!result.succeeded() || !index) {
                UIScreenController::QueueErrorMessageSlidein(Strings::Get("ACTIVITY_NETWORK_ERROR"));
                if (done)
                    done(false, index.value_or(-1), profile.Prizes().luckyHoliday_ReceiveAwardIndexSet());
                return;
            }
            // Read before DrawNum() is raised: the log takes it plus one as this draw's number,
            // and the price below is that of the draw just made.
            const int drawn = self.DrawNum();
            if (page)
                EventLog::LogStr(EventLogType::LuckyHolidayActivity, "LuckyHolidayDraw",
                                 std::to_string(drawn + 1));
            else
                EventLog::LogStr(EventLogType::LuckyHolidayActivity, "LuckyHolidayActivity",
                                 "LuckyHoliday_" + std::to_string(std::clamp(drawn + 1, 1, 9)));
            // A copy, because the award is added to the profile below while done still needs the
            // set without it.
            const std::set<int> before = profile.Prizes().luckyHoliday_ReceiveAwardIndexSet();
            // A late or repeated answer for an award already won (a fresh list arrived meanwhile)
            // takes nothing and pays nothing.
            if (before.contains(*index)) {
                if (done) done(false, *index, before);
                return;
            }
            const int price = page ? GetDrawCost(drawn) : NumPerDraw;
            // With 12 items, a second draw on the page costs 5 and leaves 7; a draw in the popup
            // costs 10 and leaves 2.
            self.CollectNumInServer(std::max(0, self.CollectNumInServer() - price));
            self.DrawNum(drawn + 1);
            profile.Prizes().AddLuckyHolidayReceiveAward(*index);
            profile.SaveIfDirty();
            ScoreChallangeManager::PayAward(AwardList[static_cast<std::size_t>(*index)],
                                            Strings::Get(std::string_view(ScoreChallangeManager::AwardText)),
                                            !page);
            if (done) done(true, *index, before);
        });
    return true;
}
