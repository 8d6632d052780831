/*
 * Keeps the player's welfare claims in step between the profile on the phone and the server, and
 * pays their rewards. OnStart sets the baselines, asks for the server's state and uploads payments
 * not yet reported; the answers update the award fields and the profile, then changed_ tells the
 * listeners. The login and recharge claims are posted and paid on the answer, the key-spending
 * claim is settled by a profile backup, and the returning-player reward is paid at once. A claim
 * records its pending level or day and callback before it sends, and clears them before it runs
 * the callback. Answers that belong to an older generation_ are dropped.
 */
#include "events/welfare/WelfareNetworkMgr.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "shop/iap/InAppManager.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Key = ProfileKey;
using Json = MyJsonData::Json;

// A player this rich in coins or keys is not offered the welfare treasure.
constexpr int kTreasureOfferMaxCoins = 99999;
// Both limits are inclusive and both must hold: 99999 coins with 49 keys still gets the offer, 50
// keys with no coins does not.
constexpr int kTreasureOfferMaxKeys = 49;

PlayerInfo& profile() {
    return PlayerInfo::Instance();
}

// The whole text as an integer; nothing for anything else.
std::optional<int> IntText(const Json& v) {
    // A JSON number is refused too: "7" as text gives 7, while a bare 7, "7a", " 7", "+7" and a
    // value too large for int give nothing.
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    int out = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) return std::nullopt;
    return out;
}

// The whole text as a finite decimal number; nothing for anything else.
std::optional<double> DecimalText(const Json& v) {
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    double out = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars can read "inf" and "nan" as numbers, so the finite test is needed besides the
    // test that the whole text was used.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty() || !std::isfinite(out))
        return std::nullopt;
    return out;
}

// Returns a pointer into the given object, so it is valid only while that JSON lives. A missing
// key and a value that is no object both give null, which lets callers walk a reply without
// exceptions.
const Json* Member(const Json& o, const char* key) {
    if (!o.is_object()) return nullptr;
    const auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

}  // namespace

// Keyed by the id that PayHuiLiu receives. Built on the first call and constant afterwards, so
// references and iterators into it stay valid.
const std::map<int, WelfareNetworkMgr::HuiLiuAward>& WelfareNetworkMgr::HuiLiuAwardConfig() {
    static const std::map<int, HuiLiuAward> config{{1, {2, 4000}}, {2, {3, 6000}}, {3, {5, 10000}}};
    return config;
}

// Created on the first call and kept until the program ends, which is why the network callbacks
// may hold a plain this.
WelfareNetworkMgr& WelfareNetworkMgr::Instance() {
    static WelfareNetworkMgr m;
    return m;
}

void WelfareNetworkMgr::ResetForTests() {
    WelfareNetworkMgr& m = Instance();
    m.purchase_.reset();
    m.loginAward = {};
    m.rechargeAward = {};
    m.sendingRecharge = false;
    m.hasServerState = false;
    m.sendingAmount_ = 0;
    m.sendingTotal_ = 0;
    m.loginDay_ = -1;
    m.rechargeLevel_ = -1;
    m.costLevel_ = 0;
    m.costBit_ = 0;
    m.costDeadline_ = -1;
    m.loginDone_ = m.rechargeDone_ = m.costDone_ = {};
    // Requests still under way captured the old number, so their answers fail the test in Post and
    // cannot write into the fresh state. Their callbacks are not called.
    ++m.generation_;
}

// ---- start-up ---------------------------------------------------------------------------------------------

void WelfareNetworkMgr::OnStart() {
    // Every user id event runs the sequence; the purchase hook is subscribed by the first only, so a
    // price is counted once however often the player logs in.
    if (!purchase_.connected())
        purchase_ = InAppManager::OnPurchaseDelivered.subscribeScoped(
            [this](const PurchaseOrder& order) { OnPurchaseSuccess(order.price); });
    // Runs first so that the baselines are taken from the profile as it stands, before an answer
    // or an upload can change the pay figures.
    InitWhenFirstStart();
    Refresh();
    SendRecharge();
    HuiLiuBookkeeping();
}

// Keeps the time from which a returning player's absence is measured. The first run only stores
// the present; later runs move it on while the absence is short and no returning reward has been
// taken. Once Welfare_HuiLiu_ReceiveID is above 0 the time is left alone.
void WelfareNetworkMgr::HuiLiuBookkeeping() {
    PlayerInfo& p = profile();
    auto& last = p.Container<Key::Welfare_HuiLiu_LastLoginTime>();
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    if (last.Value() == Tovrik::DateTime::MinValue()) {
        last.Value(now);
    } else if (p.Container<Key::Welfare_HuiLiu_ReceiveID>().Value() <= 0) {
        // Below the absence a returning player needs the clock moves on; past it, it stays, so the
        // absence stays measurable and the returning-player tab shows.
        const double hours = (now - last.Value()).TotalSeconds() / 3600.0;
        // The hours keep their fraction, so an absence of 30 minutes counts as 0.5. An absence
        // exactly at the limit already counts as long enough and leaves the time standing.
        if (hours < WelfarePopup::HuiLiuPopupTotalHours) last.Value(now);
    }
    p.SaveIfDirty();
}

// Takes the baselines once per profile; Welfare_HasInit makes later calls return at once. ClearAll
// and Reset lower that flag so that the baselines can be taken anew.
void WelfareNetworkMgr::InitWhenFirstStart() {
    PlayerInfo& p = profile();
    if (p.Container<Key::Welfare_HasInit>().Value()) return;
    p.Container<Key::Welfare_HasInit>().Value(true);
    // Missions completed before this moment earn no upgrade award: with 12 completed here,
    // CanReceive_Upgrade looks only at levels from 13 up.
    p.Container<Key::Welfare_UpgradeStartLevel>().Value(p.Missions().missionCompletedSum());
    // A player who already owns the first-pay character starts with that award marked as taken.
    p.Container<Key::Welfare_FirstPayHasGet>().Value(
        p.Collection().IsCollectionComplete(WelfareFirstPayConfig::character));
    p.Container<Key::WelfareTreasureInitShow>().Value(p.amountOfCoins() <= kTreasureOfferMaxCoins &&
                                                      p.amountOfKeys() <= kTreasureOfferMaxKeys);
    p.Container<Key::Welfare_HuiLiu_FirstLoginTime>().Value(ProfileClock::NowLocal());
    p.SaveIfDirty();
}

// Sends one request with the checksum values in the order given. The callback runs only if
// generation_ is still the one noted at sending, so it may rely on the state it was made for.
void WelfareNetworkMgr::Post(const char* path, net::FormFields form,
                             std::vector<std::optional<std::string>> checksum,
                             GenericNetworkManager::APICallback callback) {
    GenericNetworkManager::NetworkRequest request;
    request.url = path;
    request.wwwform = std::move(form);
    request.checksumArray = std::move(checksum);
    request.printResult = true;
    const unsigned generation = generation_;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [this, generation, callback = std::move(callback)](const NetworkResult& r) {
            if (generation != generation_) return;  // an answer to a state that is gone
            callback(r);
        });
}

void WelfareNetworkMgr::Refresh() {
    Post(kReadPath, {}, {Corvala::_userid()}, [this](const NetworkResult& r) { OnCheckCallback(r); });
}

// Applies the server's state piece by piece: a part that is absent or unreadable leaves the
// earlier value in place. A failed reply, or one without a data object, changes nothing and does
// not raise changed_.
void WelfareNetworkMgr::OnCheckCallback(const NetworkResult& result) {
    if (result.resultCode != 0 || result.contentCode != 0 || !result.jsonData) return;
    const Json* data = Member(*result.jsonData, "data");
    if (!data || !data->is_object()) return;
    PlayerInfo& p = profile();
    try {
        if (const Json* login = Member(*data, "loginAward")) {
            if (const Json* award = Member(*login, "award"))
                if (const auto v = IntText(*award)) loginAward.hasAward = *v == 1;
            if (const Json* day = Member(*login, "dayNum"))
                if (const auto v = IntText(*day)) loginAward.dayNum = *v;
            // Stored whenever the reply has a login part; if its dayNum could not be read, this
            // writes the value already held in loginAward.
            LocalLoginGotDay(loginAward.dayNum);
        }
        // Set once a data object has arrived, even when it lacks the login or pay part.
        hasServerState = true;
        if (const Json* pay = Member(*data, "payAward")) {
            if (const Json* num = Member(*pay, "payNum"))
                if (const auto v = DecimalText(*num)) rechargeAward.payNum = *v;
            auto& paid = p.Container<Key::Welfare_PayCount>();
            // The pay count only rises: a lower server figure never takes back what was paid here.
            if (rechargeAward.payNum > paid.Value()) paid.Value(rechargeAward.payNum);
            if (const Json* list = Member(*pay, "awardList")) {
                if (list->is_array()) {
                    bool added = false;
                    for (const Json& e : *list) {
                        // Entries that are not text, or are empty, are skipped one by one, so a
                        // bad entry does not cost the rest of the list.
                        if (!e.is_string() || e.get_ref<const std::string&>().empty()) continue;
                        const std::string& id = e.get_ref<const std::string&>();
                        // An id listed again adds nothing: the list keeps each id once.
                        if (std::find(rechargeAward.awardList.begin(), rechargeAward.awardList.end(), id) !=
                            rechargeAward.awardList.end())
                            continue;
                        // The list grows over the replies of a session; an id missing from a later
                        // reply is not removed.
                        rechargeAward.awardList.push_back(id);
                    }
                    const auto& known = WelfareRechargeAwardConfig::idRevDict();
                    // Walks the whole collected list, not just the new ids, so levels that
                    // ClearAll removed from the profile's set are marked again by the next reply
                    // with an award list. Ids unknown to the table are passed over.
                    for (const std::string& id : rechargeAward.awardList) {
                        const auto it = known.find(id);
                        if (it != known.end() && p.welfareRechargeGetSet_.insert(it->second).second)
                            added = true;
                    }
                    // The set is changed directly, so the profile is marked dirty here for the
                    // save below, and only when a level was really new.
                    if (added) p.SetDirty();
                }
            }
        }
    } catch (const std::exception& e) {
        eng::Log::error(std::string("WelfareNetworkMgr: the welfare state reply: ") + e.what());
    }
    // Also reached after an exception: what was applied before it is kept and saved, and the
    // listeners still hear of it.
    p.SaveIfDirty();
    changed_.invoke();
}

// ---- paying and reporting
// -----------------------------------------------------------------------------------

void WelfareNetworkMgr::OnPurchaseSuccess(double price) {
    // The negated comparison turns away NaN as well as zero and negative prices. One such value
    // added to the sums would spoil them for good.
    if (!(price > 0) || !std::isfinite(price)) return;
    PlayerInfo& p = profile();
    auto& paid = p.Container<Key::Welfare_PayCount>();
    auto& unsent = p.Container<Key::Welfare_NotSendPayCount>();
    // The price goes into two sums: the total that opens awards and the part the server has not
    // heard of. Both are saved before the upload, so if the game closes meanwhile, the next
    // OnStart sends the rest.
    paid.Value(paid.Value() + price);
    unsent.Value(unsent.Value() + price);
    p.SaveIfDirty();
    SendRecharge();
    changed_.invoke();
}

// Uploads the unreported payments, one upload at a time. While one travels, further calls return
// and their amounts stay in the unsent sum.
void WelfareNetworkMgr::SendRecharge() {
    if (sendingRecharge) return;
    const double unsent = profile().Container<Key::Welfare_NotSendPayCount>().Value();
    // Less than one whole unit waits until more is added. The upper bound keeps the rounded amount
    // within int for the cast below, and the negated test also stops NaN.
    if (!(unsent >= 1) || unsent > 2e9) return;
    sendingRecharge = true;
    // With 12.5 unsent, 12 is sent and 12.5 remembered in sendingTotal_, the amount to be taken
    // off when the server has answered.
    sendingAmount_ = static_cast<int>(std::floor(unsent));
    sendingTotal_ = unsent;
    const std::string num = std::to_string(sendingAmount_);
    Post(kPayNumPath, {{"num", num}}, {Corvala::_userid(), num},
         [this](const NetworkResult& r) { OnSendPayNumCallback(r); });
}

// Settles the upload that SendRecharge began. A success or a final refusal takes the amount off
// the unsent sum; otherwise the sum stays as it was for a later try.
void WelfareNetworkMgr::OnSendPayNumCallback(const NetworkResult& result) {
    PlayerInfo& p = profile();
    // The server counts only what its store confirmed: an amount it refused as no confirmed order (5106)
    // or no amount (5102) is never counted, however often it is sent again. Any other failure keeps it.
    const bool refused = result.resultCode == 0 && (result.contentCode == 5106 || result.contentCode == 5102);
    if (result.succeeded() || refused) {
        if (refused)
            eng::Log::info("Welfare: the server did not count a payment of " +
                           std::to_string(sendingAmount_) + " (code " + std::to_string(result.contentCode) +
                           "); it is not sent again");
        // Only what was sent is settled, with the fraction below 1 that stood beside it (the server
        // counts whole units); a price added while the upload travelled waits for the next upload.
        auto& unsent = p.Container<Key::Welfare_NotSendPayCount>();
        // If 12.5 stood unsent at sending and a price of 6 came in since, 18.5 - 12.5 leaves 6 for
        // the next upload.
        const double left = unsent.Value() - sendingTotal_;
        // The sum can be lower than what was sent, for example when ClearAll set it to 0 in
        // between; it then ends at 0 instead of below.
        unsent.Value(left > 0 ? left : 0);
        p.SaveIfDirty();
    } else if (result.resultCode != 0) {
        // No answer (the game offline, or the server too slow to answer in time): the amount waits for
        // the next upload, as every service's unanswered call does.
        eng::Log::info("发送充值数量，网络出错: no answer from the server");
    } else {
        eng::Log::error("发送充值数量，网络出错: the server answered code " +
                        std::to_string(result.contentCode));
    }
    // Must be cleared before the SendRecharge below, which returns at once while the flag is set.
    // That call is made only after a success, so a failing server does not cause an endless run of
    // uploads.
    sendingRecharge = false;
    sendingAmount_ = 0;
    sendingTotal_ = 0;
    Refresh();
    // A price that came while the upload travelled is reported now.
    if (result.succeeded()) SendRecharge();
}

// ---- returning player
// ---------------------------------------------------------------------------------------

void WelfareNetworkMgr::PayHuiLiu(int id) {
    const auto& config = HuiLiuAwardConfig();
    const auto it = config.find(id);
    if (id > HuiLiuMaxID || it == config.end()) return;
    PlayerInfo& p = profile();
    // Counted and saved before the grant: the reward keeper saves the package with the count.
    p.Container<Key::Welfare_HuiLiu_ReceiveID>().Value(p.Container<Key::Welfare_HuiLiu_ReceiveID>().Value() +
                                                       1);
    p.Container<Key::Welfare_HuiLiu_ReceiveTime>().Value(ProfileClock::NowLocal());
    p.SaveIfDirty();
    const int level = p.Missions().missionCompletedSum();
    CelebrationReward coins(CelebrationRewardOrigin::WeeklyChallengeNormal, CelebrationRewardType::coins,
                            it->second.Coin, 0, 0);
    coins.isWelfare = true;
    coins.welfareStr = Strings::Get(std::string_view("WELFARE_TAB_HUILIU"));
    RewardManager::AddRewardToUnlock(coins, true);
    EventLog::MoneyFlow(EventLog::add, p.amountOfCoins(), it->second.Coin,
                        EventLog::CurrencyReason().codeOf(EventLog::FL),
                        EventLog::CurrencyType().codeOf(EventLog::GOLD), level, "");
    CelebrationReward keys(CelebrationRewardOrigin::WeeklyChallengeNormal, CelebrationRewardType::keys,
                           it->second.Key, 0, 0);
    keys.isWelfare = true;
    keys.welfareStr = Strings::Get(std::string_view("WELFARE_TAB_HUILIU"));
    RewardManager::AddRewardToUnlock(keys, true);
    EventLog::MoneyFlow(EventLog::add, p.amountOfKeys(), it->second.Key,
                        EventLog::CurrencyReason().codeOf(EventLog::FL),
                        EventLog::CurrencyType().codeOf(EventLog::KEY), level, "");
    // Asked for after both rewards have been handed over, so that one backup covers the count and
    // the two grants.
    if (SocialManager::HasInstance()) SocialManager::instance().SaveRestoreData(true);
    if (RewardManager::rewardsToUnlockCount() >= 1) {
        UIScreenController::ClosePopup();
        UIScreenController::QueuePopup("CelebrationPopup");
        // An earlier close handler is wrapped, not replaced: it runs first, then the welfare popup
        // is queued again. The move and the new assignment belong together, because a moved-from
        // function has no defined content.
        auto before = std::move(CelebrationPopup::onClose);
        CelebrationPopup::onClose = [before = std::move(before)] {
            if (before) before();
            UIScreenController::QueuePopup("WelfarePopup");
        };
    }
}

int WelfareNetworkMgr::LocalLoginGotDay() const {
    return PlayerInfo::Instance().Get<Key::Welfare_LoginGotDay>().Value();
}

// Holds the day that is next to claim: a reply stores its dayNum and a successful claim stores
// dayNum + 1. After day 3 it is 4, and after day 7 it is 8, which ClaimLogin refuses.
void WelfareNetworkMgr::LocalLoginGotDay(int day) {
    PlayerInfo::Instance().Container<Key::Welfare_LoginGotDay>().Value(day);
}

// ---- claim questions
// ---------------------------------------------------------------------------------------

bool WelfareNetworkMgr::CanReceive_WeiXinAttention() const {
    return OnlineSettings::instance().ShowWechatAccount();
}
// Days 1 to 7 carry awards; a dayNum of 8 means the run is finished, even if hasAward is set.
bool WelfareNetworkMgr::CanReceive_Login() const {
    return loginAward.hasAward && loginAward.dayNum < 8;
}
bool WelfareNetworkMgr::CanReceive_FirstPay() const {
    PlayerInfo& p = profile();
    // Ownership of the character decides here, not the Welfare_FirstPayHasGet flag, so getting the
    // character in another way also ends this offer.
    return p.Get<Key::Welfare_PayCount>().Value() > 0 &&
           !p.Collection().IsCollectionComplete(WelfareFirstPayConfig::character);
}
// Welfare_HuiLiu_ReceiveID counts the rewards already taken, so the offer ends when the count
// reaches HuiLiuMaxID.
bool WelfareNetworkMgr::CanReceive_HuiLiu() const {
    return profile().Get<Key::Welfare_HuiLiu_ReceiveID>().Value() < HuiLiuMaxID;
}
// True when a level above the starting level has been reached and not yet taken. With start 10 and
// 25 missions completed, level 10 is out and level 25 is in.
bool WelfareNetworkMgr::CanReceive_Upgrade() const {
    PlayerInfo& p = profile();
    const int start = p.Get<Key::Welfare_UpgradeStartLevel>().Value();
    const int level = p.Missions().missionCompletedSum();
    for (const auto& [l, award] : WelfareUpgradeConfig::dict())
        if (l > start && l <= level && !p.welfareUpgradeGetSet_.contains(l)) return true;
    return false;
}
// The paid sum may have a fraction: 29.9 does not reach level 30, in agreement with the rounding
// down in ClaimRecharge.
bool WelfareNetworkMgr::CanReceive_Recharge() const {
    PlayerInfo& p = profile();
    const double paid = p.Get<Key::Welfare_PayCount>().Value();
    for (int l : WelfareRechargeAwardConfig::levelList())
        if (l <= paid && !p.welfareRechargeGetSet_.contains(l)) return true;
    return false;
}

// ---- tab rules
// ---------------------------------------------------------------------------------------------

namespace {
using Rule = bool (*)();
// Ties a tab to a plain function pointer, which lets both tables be constants and lets one lookup
// serve them both.
struct RuleEntry {
    WelfareType type;
    Rule rule;
};
// The orders of the two tables are the orders of CanShowAny and ShouldAlertAny: the treasure tab's
// show rule draws a new offer, and the questions reach it only when they did not stop before.
constexpr RuleEntry kShowTable[] = {
    {WelfareType::Lottery, &WelfarePopup::CanShow_Lottery},
    {WelfareType::NewLoginAct, &WelfarePopup::CanShow_NewLoginAct},
    {WelfareType::HuiLiu, &WelfarePopup::CanShow_HuiLiu},
    {WelfareType::WeiXinAttention, &WelfarePopup::CanShow_WeiXinAttention},
    {WelfareType::Login, &WelfarePopup::CanShow_Login},
    {WelfareType::FirstPay, &WelfarePopup::CanShow_FirstPay},
    {WelfareType::Upgrade, &WelfarePopup::CanShow_Upgrade},
    {WelfareType::Recharge, &WelfarePopup::CanShow_Recharge},
    {WelfareType::Treasure, &WelfarePopup::CanShow_Treasure},
    {WelfareType::CostTreasures, &WelfarePopup::CanShow_CostTreasure},
    {WelfareType::Share, &WelfarePopup::CanShow_Share},
    {WelfareType::FreeBoard, &WelfarePopup::CanShow_FreeBoard},
};
// Its order differs from the show table: Share is asked first here. The order matters only to
// ShouldAlertAny, since ShouldAlert looks up a single type.
constexpr RuleEntry kAlertTable[] = {
    {WelfareType::Share, &WelfarePopup::ShouldAlertShare},
    {WelfareType::Lottery, &WelfarePopup::ShouldAlertLottery},
    {WelfareType::NewLoginAct, &WelfarePopup::ShouldAlertNewLogin},
    {WelfareType::HuiLiu, &WelfarePopup::ShouldAlertHuiLiu},
    {WelfareType::WeiXinAttention, &WelfarePopup::ShouldAlertWeiXinAttention},
    {WelfareType::Login, &WelfarePopup::ShouldAlertLogin},
    {WelfareType::FirstPay, &WelfarePopup::ShouldAlertFirstPay},
    {WelfareType::Upgrade, &WelfarePopup::ShouldAlertUpgrade},
    {WelfareType::Recharge, &WelfarePopup::ShouldAlertRecharge},
    {WelfareType::Treasure, &WelfarePopup::ShouldAlertTreasure},
    {WelfareType::CostTreasures, &WelfarePopup::CanGetCostTreasureAwards},
    {WelfareType::FreeBoard, &WelfarePopup::ShouldAlertFreeBoard},
};
// Takes the array by reference so that its length is part of the type and a new row needs no count
// to be updated. Null means the type has no rule.
template <std::size_t N>
const RuleEntry* Find(const RuleEntry (&table)[N], WelfareType t) {
    for (const RuleEntry& e : table)
        if (e.type == t) return &e;
    return nullptr;
}
}  // namespace

// A tab without a show rule is shown, whereas ShouldAlert treats a tab without an alert rule as
// quiet.
bool WelfareNetworkMgr::CanShow(WelfareType t) const {
    const RuleEntry* e = Find(kShowTable, t);
    return e ? e->rule() : true;
}
bool WelfareNetworkMgr::ShouldAlert(WelfareType t) const {
    const RuleEntry* e = Find(kAlertTable, t);
    return e ? e->rule() : false;
}
bool WelfareNetworkMgr::CanShowAny() const {
    for (const RuleEntry& e : kShowTable)
        if (e.rule()) return true;
    return false;
}
// The show rule is asked before the alert rule, so a hidden tab never raises the alert and its
// alert rule is not run.
bool WelfareNetworkMgr::ShouldAlertAny() const {
    for (const RuleEntry& e : kAlertTable)
        if (CanShow(e.type) && e.rule()) return true;
    return false;
}
// The order of WelfarePopup::typeList decides which tab wins, not the order of the rule tables.
// Login is the fallback when no tab alerts, without asking whether it can be shown.
WelfareType WelfareNetworkMgr::FirstWelfareType() const {
    for (WelfareType t : WelfarePopup::typeList)
        if (CanShow(t) && ShouldAlert(t)) return t;
    return WelfareType::Login;
}
bool WelfareNetworkMgr::CanShow_Login() const {
    return WelfarePopup::CanShow_Login();
}

// ---- claims
// -------------------------------------------------------------------------------------------------

bool WelfareNetworkMgr::ClaimLogin(std::function<void(bool)> done) {
    if (loginClaimInFlight()) return false;
    if (!(LocalLoginGotDay() <= 7 && loginAward.hasAward)) return false;
    const int day = loginAward.dayNum;
    const auto& table = WelfareLoginAwardConfig::dict();
    if (table.find(day) == table.end()) {
        // Checked before posting: a day the table lacks would be marked taken on the server and pay
        // nothing here.
        eng::Log::error("发奖，找不到登录奖励配置");
        return false;
    }
    loginDay_ = day;
    loginDone_ = std::move(done);
    Post(kLoginAwardPath, {}, {Corvala::_userid()}, [this](const NetworkResult& r) {
        // The pending day and callback are released before anything is paid, so the callback can
        // already start another claim.
        const int claimed = std::exchange(loginDay_, -1);
        auto callback = std::move(loginDone_);
        loginDone_ = {};
        bool paid = false;
        if (!r.succeeded()) {
            eng::Log::error("领取登录奖励，网络错误");
        } else {
            LocalLoginGotDay(loginAward.dayNum + 1);
            // Closes the claim on the phone at once; otherwise a second click could post again
            // before the answer to Refresh arrives.
            loginAward.hasAward = false;
            // Saved before Pay, so the day is already recorded as taken when the reward is handed
            // out.
            PlayerInfo::Instance().SaveIfDirty();
            const auto it = WelfareLoginAwardConfig::dict().find(claimed);
            if (it != WelfareLoginAwardConfig::dict().end()) {
                it->second.Pay();
                paid = true;
            }
            Refresh();
        }
        changed_.invoke();
        if (callback) callback(paid);
    });
    // Logged when the claim is sent, whatever the server answers later.
    EventLog::LogStr(EventLogType::Welfare, "Welfare", std::string(ToString(WelfarePopup::GetLoginLog(day))));
    return true;
}

// Claims the keys for one recharge level; the return value and done work as in ClaimLogin. The
// level must have a server id, be unclaimed and be covered by the payments, and no other recharge
// claim may be under way.
bool WelfareNetworkMgr::ClaimRecharge(int level, std::function<void(bool)> done) {
    PlayerInfo& p = profile();
    const auto& ids = WelfareRechargeAwardConfig::idDict();
    const auto id = ids.find(level);
    if (id == ids.end() || rechargeLevel_ >= 0 || p.welfareRechargeGetSet_.contains(level)) return false;
    // Rounded down because the server counts whole units: 29.9 paid is taken as 29 and refused for
    // level 30.
    if (std::floor(p.Get<Key::Welfare_PayCount>().Value()) < level) return false;
    rechargeLevel_ = level;
    rechargeDone_ = std::move(done);
    // The goods id goes into both the form and the checksum, so the two must stay the same value.
    Post(kRechargePath, {{"goodsId", id->second}}, {Corvala::_userid(), id->second},
         [this](const NetworkResult& r) {
             const int claimed = std::exchange(rechargeLevel_, -1);
             auto callback = std::move(rechargeDone_);
             rechargeDone_ = {};
             bool paid = false;
             PlayerInfo& p = profile();
             if (!r.succeeded()) {
                 eng::Log::error("领取充值奖励，网络错误");
             } else if (p.welfareRechargeGetSet_.insert(claimed).second) {
                 // Marked before the grant; the reward keeper saves the mark with the keys.
                 p.SetDirty();
                 const auto keys = WelfareRechargeAwardConfig::dict().find(claimed);
                 if (keys == WelfareRechargeAwardConfig::dict().end()) {
                     eng::Log::error("找不到充值奖励");
                     // No reward is handed over on this path that would save the mark, so it is
                     // saved here.
                     p.SaveIfDirty();
                 } else {
                     CelebrationReward reward(CelebrationRewardOrigin::WeeklyChallengeNormal,
                                              CelebrationRewardType::keys, keys->second, 0, 0);
                     reward.isWelfare = true;
                     reward.welfareStr = Strings::Get(std::string_view("WELFARE_TAB_RECHARGE"));
                     RewardManager::AddRewardToUnlock(reward, true);
                     UIScreenController::ClosePopup();
                     // Replaces the close handler, unlike PayHuiLiu, which keeps the earlier one;
                     // closing the celebration leads back to the recharge tab.
                     CelebrationPopup::onClose = [] { WelfarePopup::Reopen(WelfareType::Recharge); };
                     UIScreenController::QueuePopup("CelebrationPopup");
                     paid = true;
                 }
             }
             // Asked after a failure too, so the claimed levels are brought up to the server's
             // list even when the answer to the claim was lost.
             Refresh();
             changed_.invoke();
             if (callback) callback(paid);
         });
    const auto log = WelfareRechargeAwardConfig::logDict().find(level);
    if (log != WelfareRechargeAwardConfig::logDict().end())
        EventLog::LogStr(EventLogType::Welfare, "Welfare", std::string(ToString(log->second)));
    return true;
}

bool WelfareNetworkMgr::ClaimCostTreasure(int level, std::function<void(bool)> done) {
    // Releases a claim whose time has run out first; otherwise the test for a pending claim below
    // would refuse this one.
    Tick(eng::Time::realtimeSinceStartup());
    eng::Log::info("------OnTreasureUsedItemClick--------" + std::to_string(level));
    PlayerInfo& p = profile();
    const auto& levels = WelfareTreasureKeysUsedAwardConfig::levelList();
    if (costLevel_ != 0 || std::find(levels.begin(), levels.end(), level) == levels.end()) return false;
    auto& mask = p.Container<Key::WelfareTreasureUsedCountInServer>();
    // Each level owns one bit by its place in the list: index 0 gives 1, index 2 gives 4. A mask
    // of 5 therefore means that the levels at index 0 and 2 are taken.
    const int bit = 1 << WelfareTreasureKeysUsedAwardConfig::GetLevelIndex(level);
    if ((mask.Value() & bit) != 0 || p.Get<Key::Welfare_TreasureKeysUsedCount>().Value() < level)
        return false;
    // The pending state is complete before the backup starts, because the answer compares
    // costLevel_ with the level and may come before this method returns.
    costLevel_ = level;
    costBit_ = bit;
    costDone_ = std::move(done);
    costDeadline_ = eng::Time::realtimeSinceStartup() + kBackupClaimTimeoutSeconds;
    // The bit is the claim: the backup that carries it is what the server stores.
    mask.Value(mask.Value() | bit);
    // Saved before the backup is asked for, so that the backup carries the new bit.
    p.SaveIfDirty();
    const unsigned generation = generation_;
    auto answer = [this, generation, level](bool stored) {
        if (generation != generation_ || costLevel_ != level) return;  // released already (time-out)
        EndCostClaim(stored);
    };
    if (SocialManager::HasInstance())
        SocialManager::instance().SaveRestoreData(true, answer);
    else
        answer(false);
    // True means the claim was begun, not that it succeeded: without a social manager it has
    // already ended here, and done has been called with false.
    return true;
}

// Ends the pending key-spending claim, from the backup's answer or from Tick. A stored claim keeps
// its bit and pays treasure keys; one that was not stored gives the bit back, so the level can be
// claimed again.
void WelfareNetworkMgr::EndCostClaim(bool stored) {
    const int level = std::exchange(costLevel_, 0);
    const int bit = std::exchange(costBit_, 0);
    costDeadline_ = -1;
    auto callback = std::move(costDone_);
    costDone_ = {};
    PlayerInfo& p = profile();
    if (!stored) {
        auto& mask = p.Container<Key::WelfareTreasureUsedCountInServer>();
        // Clears this level's bit alone: mask 5 with bit 4 goes back to 1, and the other claimed
        // levels stay marked.
        mask.Value(mask.Value() & ~bit);
        p.SaveIfDirty();
        UIScreenController::QueueErrorMessageSlidein(
            Strings::Get(std::string_view("ACTIVITY_NETWORK_ERROR")));
    } else {
        const auto it = WelfareTreasureKeysUsedAwardConfig::dict().find(level);
        if (it == WelfareTreasureKeysUsedAwardConfig::dict().end()) {
            eng::Log::error("找不到奖励");
        } else {
            CelebrationReward reward(CelebrationRewardOrigin::WeeklyChallengeNormal,
                                     CelebrationRewardType::treasureKey, it->second, 0, 0);
            reward.isWelfare = true;
            reward.welfareStr = Strings::Get(std::string_view("WELFARE_TAB_COST_TREASURES"));
            RewardManager::AddRewardToUnlock(reward, true);
            CelebrationPopup::onClose = [] { WelfarePopup::Reopen(WelfareType::CostTreasures); };
            UIScreenController::ClosePopup();
            UIScreenController::QueuePopup("CelebrationPopup");
        }
    }
    changed_.invoke();
    if (callback) callback(stored);
}

// The time given must come from realtimeSinceStartup, the clock that set the deadline. A deadline
// of -1 means that none is running.
void WelfareNetworkMgr::Tick(double now) {
    if (costLevel_ != 0 && costDeadline_ >= 0 && now >= costDeadline_) {
        eng::Log::warning("WelfareNetworkMgr: the backup never answered the key-spending claim");
        EndCostClaim(false);
    }
}

// ---- around a restore
// ---------------------------------------------------------------------------------------

void WelfareNetworkMgr::ClearAll() {
    PlayerInfo& p = PlayerInfo::Instance();
    p.Container<Key::Welfare_HasInit>().Value(false);
    p.Container<Key::Welfare_PayCount>().Value(0);
    p.Container<Key::Welfare_NotSendPayCount>().Value(0);
    p.Container<Key::Welfare_UpgradeStartLevel>().Value(0);
    p.welfareUpgradeGetSet_.clear();
    p.Container<Key::Welfare_FirstPayHasGet>().Value(false);
    p.welfareRechargeGetSet_.clear();
    p.Container<Key::Welfare_LoginGotDay>().Value(0);
    p.Container<Key::Welfare_HuiLiu_ReceiveTime>().Value(Tovrik::DateTime::MinValue());
    p.Container<Key::Welfare_HuiLiu_ReceiveID>().Value(0);
    // MinValue is what HuiLiuBookkeeping reads as no login yet, so its next run stores the present
    // instead of measuring a huge absence.
    p.Container<Key::Welfare_HuiLiu_LastLoginTime>().Value(Tovrik::DateTime::MinValue());
}

// Takes the baselines again but keeps the payments and claimed levels, unlike ClearAll. With 40
// missions completed the upgrade start becomes 40, so levels up to 40 can no longer be claimed.
void WelfareNetworkMgr::Reset() {
    PlayerInfo::Instance().Container<Key::Welfare_HasInit>().Value(false);
    InitWhenFirstStart();
}
