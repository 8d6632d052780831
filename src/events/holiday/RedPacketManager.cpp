#include "events/holiday/RedPacketManager.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/math/Rng.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/account/AvatarFrameManager.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/PurchaseLedger.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/UIScreenController.h"

namespace {
using Json = MyJsonData::Json;
using O = CelebrationRewardOrigin;
using T = CelebrationRewardType;

std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        parts.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// The bundle of an award text "<item name>#<amount>" (empty when the amount does not read).
ItemData BundleOf(std::string_view award) {
    ItemData d;
    const auto parts = Split(award, '#');
    if (parts.size() >= 2)
        if (const auto amount = Globals::TryParseInt(parts[1])) d.AddData(parts[0], *amount);
    return d;
}

// One pool element; none when it is dropped ('#' missing).
std::optional<RedPacketAwardData> ReadAward(const Json& e, bool paid) {
    RedPacketAwardData a;
    a.award = MyJsonData::GetString(e, "rewardId");
    a.productId = MyJsonData::GetString(e, "productId");
    a.weight = MyJsonData::GetInt(e, "weight");
    if (paid) a.payArea = MyJsonData::GetString(e, "payArea");
    if (Split(a.award, '#').size() < 2) return std::nullopt;
    a.itemData = BundleOf(a.award);
    if (paid) {
        const std::string price = MyJsonData::GetString(e, "price");
        if (!price.empty()) {
            const auto p = Split(price, ',');
            if (const auto v = Globals::TryParseInt(p[0])) a.price = *v;
            if (p.size() > 1)
                if (const auto v = Globals::TryParseInt(p[1])) a.originalPrice = *v;
        }
    }
    return a;
}

void ReadPool(const Json& list, std::string_view key, bool paid, std::vector<RedPacketAwardData>& out) {
    const Json* pool = MyJsonData::GetList(list, key);
    if (!pool) return;
    for (const Json& e : *pool)
        if (e.is_object())
            if (auto a = ReadAward(e, paid)) out.push_back(std::move(*a));
}

bool OutsidePayArea(const std::string& payArea, int totalPay) {
    if (payArea.empty()) return false;
    const auto parts = Split(payArea, '-');
    if (parts.size() < 2) return false;
    const auto min = Globals::TryParseInt(parts[0]);
    const auto max = Globals::TryParseInt(parts[1]);
    if (!min || !max) return false;
    return totalPay < *min || totalPay > *max;
}
}  // namespace

RedPacketManager& RedPacketManager::instance() {
    static RedPacketManager m;
    return m;
}

int64_t RedPacketManager::Now() {
    return ServerTimeManager::instance().ServerTime();
}

bool RedPacketManager::IsFree() const {
    return PlayerInfo::Instance().Prizes().RedPacketIndex() < FreeAwardCount;
}

const std::vector<RedPacketAwardData>& RedPacketManager::CurrentPool() const {
    return IsFree() ? FreeAwardList : PayAwardList;
}

void RedPacketManager::Init() {
    if (started_) return;
    started_ = true;
    ListenToPurchases();
    RestorePurchase();
    userId_ = Corvala::getUserIdHandler().subscribeScoped([this] { OnGetUserId(); });
}

void RedPacketManager::OnGetUserId() {
    userId_.reset();
    // Asked once per process, whatever later user ids come.
    if (requested_) return;
    requested_ = true;
    GenericNetworkManager::NetworkRequest request;
    request.url = std::string(kPath);
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request),
        [](const GenericNetworkManager::NetworkResult& r) { instance().OnRequestRedPacket(r); });
}

void RedPacketManager::OnRequestRedPacket(const GenericNetworkManager::NetworkResult& result) {
    try {
        if (!result.succeeded() || !result.jsonData)
            CDebugLog::instance().CDLog("OnRequestRedPacket");
        else
            LoadReply(*result.jsonData);
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLogException(e);
    }
    IsLoadDataComplete = true;
    OnLoadDataComplete.invoke();
}

void RedPacketManager::LoadReply(const Json& reply) {
    const Json* data = MyJsonData::GetDictionary(reply, "data");
    if (!data) return;
    const Json* list = MyJsonData::GetDictionary(*data, "list");
    if (!list) return;
    FreeAwardCount = MyJsonData::GetInt(*list, "freeOpenNum");
    PayAwardCount = MyJsonData::GetInt(*list, "payGetNum");
    LastTime = MyJsonData::GetInt(*list, "exitsTime");
    RuleContent = MyJsonData::GetString(*list, "content");
    // A reply replaces the day's pools: a second one must not add its awards to the first's.
    FreeAwardList.clear();
    PayAwardList.clear();
    ReadPool(*list, "freePack", false, FreeAwardList);
    ReadPool(*list, "payPack", true, PayAwardList);
}

const RedPacketAwardData* RedPacketManager::GetCurrentAward() const {
    const PlayerInfoPrizes& p = PlayerInfo::Instance().Prizes();
    if (!p.RedPacketHasOpen()) return nullptr;
    const auto& pool = CurrentPool();
    const int i = p.RedPacketOpenAwardIndex();
    return i >= 0 && i < static_cast<int>(pool.size()) ? &pool[static_cast<std::size_t>(i)] : nullptr;
}

void RedPacketManager::CheckGotoNextAward() {
    PlayerInfo& info = PlayerInfo::Instance();
    PlayerInfoPrizes& p = info.Prizes();
    const int64_t now = Now();
    // A packet bought right now keeps its place until the order is answered.
    if (purchase_) return;
    if (p.RedPacketIndex() > 0 && Day(p.RedPacketOpenTime()) != Day(now)) {
        p.RedPacketIndex(0);
        p.RedPacketHasOpen(false);
        p.RedPacketOpenAwardIndex(0);
        info.SaveIfDirty();
        return;
    }
    if (p.RedPacketHasOpen() && now >= static_cast<int64_t>(p.RedPacketOpenTime()) + LastTime)
        GotoNextAward();
}

void RedPacketManager::SaveAndBackup() {
    PlayerInfo& info = PlayerInfo::Instance();
    info.SaveIfDirty();
    info.DataVersionId(info.DataVersionId() + 1);
    if (SocialManager::HasInstance()) SocialManager::instance().SaveRestoreData(true);
}

void RedPacketManager::FinishPacket() {
    PlayerInfoPrizes& p = PlayerInfo::Instance().Prizes();
    p.RedPacketIndex(p.RedPacketIndex() + 1);
    p.RedPacketHasOpen(false);
    p.RedPacketOpenAwardIndex(0);
}

void RedPacketManager::GotoNextAward() {
    FinishPacket();
    SaveAndBackup();
}

int RedPacketManager::Draw(const std::vector<int>& weights, int r) {
    // A weight at or below 0 can never be drawn; the first award whose running sum passes r wins, so
    // each award's chance is its weight over the total.
    int64_t sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        sum += weights[i];
        if (sum > r) return static_cast<int>(i);
    }
    return -1;
}

std::vector<const RedPacketAwardData*> RedPacketManager::GetAvaliableAward(
    const std::vector<RedPacketAwardData>& pool) const {
    PlayerInfo& info = PlayerInfo::Instance();
    const int totalPay = info.Purchases().TotalPay();
    std::vector<const RedPacketAwardData*> out;
    for (const RedPacketAwardData& a : pool) {
        if (OutsidePayArea(a.payArea, totalPay)) continue;
        const ItemData& d = a.itemData;
        if (d.characters && !d.characters->empty() &&
            info.Collection().IsCollectionComplete(d.characters->front()))
            continue;
        if (d.rovurirediz && !d.rovurirediz->empty() &&
            info.Boards().isHoverboardUnlocked(d.rovurirediz->front()))
            continue;
        if (d.avatarFrames && !d.avatarFrames->empty() &&
            AvatarFrameManager::instance().IsAvatarFrameOwned(static_cast<int>(d.avatarFrames->front())))
            continue;
        out.push_back(&a);
    }
    return out;
}

bool RedPacketManager::OpenRedPacket() {
    PlayerInfoPrizes& p = PlayerInfo::Instance().Prizes();
    if (p.RedPacketHasOpen() || p.RedPacketIndex() >= TotalAwardCount()) return false;
    const auto& pool = CurrentPool();
    const auto candidates = GetAvaliableAward(pool);
    std::vector<int> weights;
    int64_t total = 0;
    for (const RedPacketAwardData* a : candidates) {
        weights.push_back(a->weight);
        if (a->weight > 0) total += a->weight;
    }
    // Nothing eligible: the packet stays closed rather than showing an award the player owns.
    if (total <= 0) return false;
    const int r = eng::Rng::global().range(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
    const int chosen = Draw(weights, r);
    if (chosen < 0) return false;
    const RedPacketAwardData* award = candidates[static_cast<std::size_t>(chosen)];
    p.RedPacketHasOpen(true);
    p.RedPacketOpenTime(static_cast<int>(Now()));
    p.RedPacketOpenAwardIndex(static_cast<int>(award - pool.data()));
    SaveAndBackup();
    return true;
}

void RedPacketManager::ShowRedPacketAward() {
    const RedPacketAwardData* award = GetCurrentAward();
    if (!award) return;
    CelebrationReward reward;
    reward.origin = O::RedPacket;
    reward.isRedPacketAward = true;
    const ItemData& d = award->itemData;
    if (d.characters && !d.characters->empty()) {
        reward.origin = O::CharacterUnlock;
        reward.rewardType = T::character;
        reward.characterType = static_cast<int>(d.characters->front());
    } else if (d.rovurirediz && !d.rovurirediz->empty()) {
        reward.origin = O::BoardUnlock;
        reward.rewardType = T::specialBoard;
        reward.boardType = static_cast<int>(d.rovurirediz->front());
    } else if (d.avatarFrames && !d.avatarFrames->empty()) {
        reward.origin = O::AvatarFrameUnlock;
        reward.rewardType = T::avatarFrame;
        reward.avatarFrameType = d.avatarFrames->front();
    } else if (d.currencys && !d.currencys->empty()) {
        const auto& [name, amount] = d.currencys->front();
        if (name == "key") reward.rewardType = T::keys;
        if (name == "coin") reward.rewardType = T::coins;
        reward.amount = amount;
    } else if (d.items && !d.items->empty()) {
        reward.rewardType = T::powerup;
        for (const auto& [name, amount] : *d.items) {
            if (const auto type = EnumFromName<PowerupType>(name)) reward.powerupType = *type;
            reward.amount = amount;
        }
    }
    if (IsFree()) {
        reward.hasDrawRedPacketAward = true;
        DrawRedPacketAward();
    }
    RewardManager::AddRewardToUnlock(reward, true);
    UIScreenController::QueueMysteryBox();
}

void RedPacketManager::DrawRedPacketAward() {
    // Only an opened packet is finished: a second draw of the same packet (its delivery and the
    // celebration's button) finds it finished and does nothing.
    if (!PlayerInfo::Instance().Prizes().RedPacketHasOpen()) return;
    // Copied before the packet is finished: finishing may move the current pool from free to paid.
    const RedPacketAwardData* award = GetCurrentAward();
    std::optional<ItemData> bundle;
    if (award) bundle = award->itemData;
    {
        // The packet is finished and its award granted in one write: a stop before it leaves the packet
        // open to draw again, a stop after it finds the packet finished and paid.
        PlayerInfo::SaveBatch oneWrite;
        FinishPacket();
        if (bundle) bundle->Get();
        PlayerInfo::Instance().Save();
    }
    SaveAndBackup();
}

std::optional<RedPacketManager::Purchase> RedPacketManager::FixOpenPacket(const std::string& orderId) const {
    const PlayerInfoPrizes& p = PlayerInfo::Instance().Prizes();
    const RedPacketAwardData* award = GetCurrentAward();
    if (IsFree() || !award) return std::nullopt;
    std::uint64_t newest = 0;
    for (const PurchaseOrder& o : InAppManager::Instance().Ledger().orders())
        if (const auto n = PurchaseLedger::IdNumber(o.id)) newest = std::max(newest, *n);
    return Purchase{orderId,          p.RedPacketIndex(), p.RedPacketOpenAwardIndex(),
                    award->productId, award->award,       newest};
}

bool RedPacketManager::PreparePurchase() {
    if (purchase_) return false;
    // A packet whose award cannot be granted whole now (a treasure, the treasure grid full) is not
    // sold until the player makes room: once paid, the packet is finished whatever its grant found.
    if (const RedPacketAwardData* award = GetCurrentAward(); award && award->itemData.Validate())
        return false;
    std::optional<Purchase> fixed = FixOpenPacket("");
    if (!fixed) return false;
    purchase_ = std::move(fixed);
    // On disk before the order is opened: the platform may charge the order as soon as it is asked.
    SaveLock();
    ListenToPurchases();
    return true;
}

bool RedPacketManager::BeginPurchase(const std::string& orderId) {
    if (orderId.empty()) return false;
    if (purchase_) {
        if (!IsLockOrder(orderId)) return false;
        SaveLock();
        return true;
    }
    purchase_ = FixOpenPacket(orderId);
    if (!purchase_) return false;
    SaveLock();
    ListenToPurchases();
    return true;
}

std::string RedPacketManager::FindLockOrder() const {
    if (!purchase_) return {};
    for (const PurchaseOrder& o : InAppManager::Instance().Ledger().orders()) {
        const auto n = PurchaseLedger::IdNumber(o.id);
        if (n && *n > purchase_->after && o.origin == kOrderOrigin && o.productId == purchase_->productId)
            return o.id;
    }
    return {};
}

bool RedPacketManager::IsLockOrder(const std::string& orderId) {
    if (!purchase_ || orderId.empty()) return false;
    if (!purchase_->orderId.empty()) return purchase_->orderId == orderId;
    if (FindLockOrder() != orderId) return false;
    purchase_->orderId = orderId;
    return true;
}

void RedPacketManager::ListenToPurchases() {
    // The manager hears the orders itself: the celebration that started one may be gone (a restart).
    if (delivered_.connected()) return;
    // The packet is paid inside its order's delivery, before the purchase manager's one save of the
    // goods with the order's record: the packet is part of what the ledger delivers. The delivered
    // event after it, and the ledger's state at a start, pay a packet that delivery did not reach.
    granted_ = InAppManager::OnPurchaseSuccsssCallback.subscribeScoped(
        [this](const PurchaseOrder& o) { PurchaseDelivered(o.id); });
    delivered_ = InAppManager::OnPurchaseDelivered.subscribeScoped(
        [this](const PurchaseOrder& o) { PurchaseDelivered(o.id); });
    // A timed-out order is still the store's to answer (its late success pays once): the packet keeps its
    // lock, and its place, until that answer or the store's answer at a start.
    failed_ = InAppManager::OnPurchaseFailed.subscribeScoped([this](const PurchaseOrder& o) {
        if (o.state != PurchaseOrder::State::TimedOut) PurchaseFailed(o.id);
    });
}

void RedPacketManager::SaveLock() {
    std::string text;
    if (purchase_) {
        nlohmann::ordered_json j;
        j["order"] = purchase_->orderId;
        if (purchase_->orderId.empty()) j["after"] = purchase_->after;
        j["packet"] = purchase_->packetIndex;
        j["award"] = purchase_->awardIndex;
        j["product"] = purchase_->productId;
        j["awardText"] = purchase_->awardText;
        text = j.dump();
    }
    // Kept in the profile, so the packet's state and its lock are saved together.
    PlayerInfo& info = PlayerInfo::Instance();
    if (info.Prizes().RedPacketPurchaseLock() != text) {
        info.Prizes().RedPacketPurchaseLock(text);
        info.Save();
    }
    // The preference where older versions kept it is gone once the profile holds the lock.
    if (eng::Prefs::hasKey(kLockKey)) {
        eng::Prefs::deleteKey(kLockKey);
        if (!eng::Prefs::save())
            eng::Log::error("RedPacketManager: the old purchase lock could not be removed");
    }
}

void RedPacketManager::RestorePurchase() {
    PlayerInfoPrizes& prizes = PlayerInfo::Instance().Prizes();
    // An older version's lock, kept in the preferences, is taken over once.
    if (prizes.RedPacketPurchaseLock().empty() && !eng::Prefs::getString(kLockKey).empty()) {
        prizes.RedPacketPurchaseLock(eng::Prefs::getString(kLockKey));
        PlayerInfo::Instance().Save();
    }
    const std::string text = prizes.RedPacketPurchaseLock();
    if (text.empty() || purchase_) return;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    const auto str = [&](const char* k) {
        const auto it = j.find(k);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const auto num = [&](const char* k) {
        const auto it = j.find(k);
        return it != j.end() && it->is_number_integer() ? it->get<int>() : -1;
    };
    // A lock that names no order yet was saved before its order was opened: the order is the first red
    // packet order of the product the ledger opened after it.
    const auto after = [&]() -> std::optional<std::uint64_t> {
        const auto it = j.find("after");
        if (it == j.end() || !it->is_number_unsigned()) return std::nullopt;
        return it->get<std::uint64_t>();
    };
    if (!j.is_object() || num("packet") < 0 || num("award") < 0 ||
        (str("order").empty() && (!after() || str("product").empty()))) {
        eng::Log::warning("RedPacketManager: the saved purchase lock does not read; dropped");
        SaveLock();
        return;
    }
    purchase_ = Purchase{str("order"),   num("packet"),    num("award"),
                         str("product"), str("awardText"), after().value_or(0)};
    if (purchase_->orderId.empty()) {
        purchase_->orderId = FindLockOrder();
        if (purchase_->orderId.empty()) {
            // The process ended before the order reached the ledger: no payment was ever asked for.
            eng::Log::info("RedPacketManager: the packet's purchase never started; its lock is dropped");
            purchase_.reset();
        }
        SaveLock();
        if (!purchase_) return;
    }
    const auto order = InAppManager::Instance().Order(purchase_->orderId);
    if (!order) {
        PurchaseFailed(purchase_->orderId);
    } else if (order->state == PurchaseOrder::State::Delivered) {
        PurchaseDelivered(order->id);
    } else if (order->state == PurchaseOrder::State::Failed) {
        PurchaseFailed(order->id);
    }
}

bool RedPacketManager::PurchaseDelivered(const std::string& orderId) {
    if (!IsLockOrder(orderId)) return false;
    const Purchase fixed = *std::exchange(purchase_, std::nullopt);
    PlayerInfo& info = PlayerInfo::Instance();
    PlayerInfoPrizes& p = info.Prizes();
    // The packet the order was started for, still opened and unpaid: anything else was paid already.
    const bool due = p.RedPacketHasOpen() && p.RedPacketIndex() == fixed.packetIndex &&
                     p.RedPacketOpenAwardIndex() == fixed.awardIndex;
    if (!due) {
        SaveLock();
        return false;
    }
    EventLog::LogStr(EventLogType::RedPacketUI, "RedPacketSucceedBuy", fixed.productId, fixed.awardText);
    // The bundle comes from the lock, not the pool: after a restart the pool may not be loaded yet.
    // The packet is finished, the lock goes and the award is granted in one write of the profile (the
    // order's own delivery write when the ledger is delivering it): a stop before it finds the lock and
    // the packet still due and pays them at the next start, a stop after it finds them paid.
    ItemData bundle = BundleOf(fixed.awardText);
    {
        PlayerInfo::SaveBatch oneWrite;
        FinishPacket();
        SaveLock();
        bundle.Get();
        info.Save();
    }
    SaveAndBackup();
    return true;
}

void RedPacketManager::PurchaseFailed(const std::string& orderId) {
    if (!IsLockOrder(orderId)) return;
    purchase_.reset();
    SaveLock();
}

void RedPacketManager::ResetForTests() {
    userId_.reset();
    OnLoadDataComplete.clear();
    IsLoadDataComplete = false;
    FreeAwardCount = PayAwardCount = LastTime = 0;
    RuleContent.clear();
    FreeAwardList.clear();
    PayAwardList.clear();
    purchase_.reset();
    granted_.reset();
    delivered_.reset();
    failed_.reset();
    started_ = requested_ = false;
}
