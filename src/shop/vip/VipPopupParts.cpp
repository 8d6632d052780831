#include "shop/vip/VipPopupParts.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/TimeUtility.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/binding/DataMigrateNetworkManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/vip/DiamondVipPopups.h"
#include "shop/vip/InsiderPopup.h"
#include "shop/vip/VIP.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VIPNetworkManager.h"
#include "shop/vip/VipCardInShop.h"
#include "shop/vip/VipPopups.h"
#include "shop/vip/VipPrefs.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

namespace vippopups {

namespace {
// The layer the 3D interface camera draws.
constexpr int kModelLayer = 31;

// Collects asked of the server and not answered yet, per card type.
std::map<int, int>& collectsOnTheirWay() {
    static std::map<int, int> m;
    return m;
}
void collectAnswered(int type) {
    auto& m = collectsOnTheirWay();
    if (auto it = m.find(type); it != m.end() && --it->second <= 0) m.erase(it);
}

// The profile's record of a card's paid collects: "day#count".
std::string collectMark(int type) {
    return "vipcollect#" + std::to_string(type);
}
// The profile's note of the screen that sent the card's last collect.
std::string senderMark(int type) {
    return "vipcollectfrom#" + std::to_string(type);
}
std::string collectSender(int type) {
    const auto& history = PlayerInfo::Instance().Purchases().inappHistory();
    const auto it = history.find(senderMark(type));
    return it == history.end() ? std::string() : it->second;
}

constexpr int kGold = 4;
constexpr int kDiamondCT = 6;
constexpr int kSuperGold = 7;

// The gold card's collect is paid by two screens with prizes of their own: the privileges popup's when
// its note says it sent the collect, else the shop card's (its coins and boards are what both screens
// pay, so a collect of no known sender is never paid above what either would have paid).
void payGoldCollect() {
    if (collectSender(kGold) == kCollectFromInsider)
        InsiderPopup::GetDaily_Gold();
    else
        VipCardInShop::GetDaily_Gold();
}

// The cards whose collect the settle pays, with the payer of one collect's prize.
struct SettledCard {
    int type;
    void (*pay)();
};
const SettledCard kSettledCards[] = {
    {8, [] { SuperVipPopup::PayDailyKey(); }},
    {VIPManager::kDiamond, [] { InsiderPopup::GetDaily_Diamond(); }},
    {5, [] { DiamondVipPopup2::KeepDailyRewards(); }},
    {kGold, payGoldCollect},
    {kSuperGold, [] { VipCardInShop::GetDaily_SuperGold(); }},
    {kDiamondCT, [] { VipCardInShop::GetDaily_DiamondCT(); }},
};

// Notes the screen sending the card's collect, on disk before the send: false when the write failed.
bool noteCollectSender(int type, std::string_view sender) {
    PlayerInfo& p = PlayerInfo::Instance();
    if (!p.dirty() && collectSender(type) == sender) return true;  // on disk already
    PlayerInfoPurchases& purchases = p.Purchases();
    purchases.RemoveTransactionFromHistory(senderMark(type));
    purchases.AddTransactionToHistory(senderMark(type), std::string(sender));
    p.SetDirty();
    p.Save();
    return !p.dirty();
}
}  // namespace

const CustomizationDataStruct* PackageOf(int packageType) {
    for (const CustomizationDataStruct& d : CustomizationDataManager::data())
        if (d.packageType == packageType) return &d;
    return nullptr;
}

void SetCloseButton(ui::Sprite* closeButton, const CustomizationDataStruct* package) {
    if (!closeButton || !package) return;
    closeButton->spriteName = CustomizationDataManager::GetCloseButtonType(package->packageType);
    const int side = closeButton->spriteName == "button_close_big" ? 40 : 30;
    closeButton->setSize(side, side);
}

std::string PriceLabel(const CustomizationDataStruct* package, int price) {
    const int click = package ? package->clickTitle : 0;
    if (click == 3) return Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_3", {std::to_string(price)});
    if (click == 2) return Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_2");
    return Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE");
}

void NetworkError() {
    UIScreenController::QueueErrorMessageRestoreDataSlidein(Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"),
                                                            Strings::Get("TOPRUN_OFFLINE_BUTTON_TEXT_TRY"));
}

void CollectDaily(int type, std::function<void(bool, bool)> answered, bool listenerShowsReadError,
                  std::string_view sender) {
    if (collectsOnTheirWay().count(type)) {
        // One collect of a card at a time, whichever screen asks: a second one would only be refused by
        // the server, and its note would name the wrong screen's prize for the first.
        if (answered) answered(false, false);
        return;
    }
    if (!sender.empty() && !noteCollectSender(type, sender)) {
        // A collect sent without its note could be paid with the other screen's prize after a stop.
        NetworkError();
        if (answered) answered(false, false);
        return;
    }
    const VIP* asked = VIPManager::Instance().CardOfType(type);
    const int before = asked ? asked->RewardData.FreeCollectTimes : 0;
    ++collectsOnTheirWay()[type];
    VIPNetworkManager::Instance().SpendFreeGoods(
        type, VIPNetworkManager::kDailyCollectGoodsId,
        [type, before, listenerShowsReadError,
         answered = std::move(answered)](VIPNetworkManager::Spend spend) mutable {
            if (spend == VIPNetworkManager::Spend::Unknown) {
                // The answer was lost on the way: the server may have counted the collect all the same.
                // Its status says so; a count below the one asked from is this collect, paid once here.
                VIPNetworkManager::Instance().CheckVIP(
                    [type, before, listenerShowsReadError, answered = std::move(answered)](int outcome) {
                        const VIP* card = VIPManager::Instance().CardOfType(type);
                        const bool taken = outcome == 0 && card && card->RewardData.FreeCollectTimes < before;
                        if (!taken && (outcome == 0 || !listenerShowsReadError)) NetworkError();
                        collectAnswered(type);
                        if (answered) answered(taken, true);
                    });
                return;
            }
            const bool taken = spend == VIPNetworkManager::Spend::Taken;
            collectAnswered(type);
            if (!taken) NetworkError();
            if (answered) answered(taken, false);
        });
}

namespace {
// The server's day (China Standard Time) the collects are counted in, whatever the phone's own zone: a
// record kept by the phone's day would meet the server's count again when the two days turn over apart.
std::string serverDayText() {
    const int64_t now = Tovrik::Common::TimeUtility::ToUnixTime(ProfileClock::NowUtc());
    return std::to_string(Tovrik::Common::TimeUtility::DayNumber(now));
}
}  // namespace

bool HasCollectRecord(int type) {
    return PlayerInfo::Instance().Purchases().inappHistory().count(collectMark(type)) != 0;
}

void StartCollectRecord(int type) {
    if (HasCollectRecord(type)) return;
    PlayerInfo::Instance().Purchases().AddTransactionToHistory(collectMark(type), serverDayText() + "#0");
    PlayerInfo::Instance().SetDirty();
}

int PaidCollectsToday(int type) {
    const auto& history = PlayerInfo::Instance().Purchases().inappHistory();
    const auto it = history.find(collectMark(type));
    if (it == history.end()) return 0;
    const std::string today = serverDayText() + "#";
    if (it->second.rfind(today, 0) != 0) return 0;
    try {
        return std::max(0, std::stoi(it->second.substr(today.size())));
    } catch (const std::exception&) {
        return 0;
    }
}

void MarkCollectPaid(int type) {
    const int paid = PaidCollectsToday(type) + 1;
    PlayerInfoPurchases& purchases = PlayerInfo::Instance().Purchases();
    purchases.RemoveTransactionFromHistory(collectMark(type));
    purchases.AddTransactionToHistory(collectMark(type), serverDayText() + "#" + std::to_string(paid));
    PlayerInfo::Instance().SetDirty();
}

void SettleDailyCollects(const nlohmann::ordered_json& reply) {
    if (!reply.is_object()) return;
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) return;
    for (const SettledCard& settled : kSettledCards) {
        if (collectsOnTheirWay().count(settled.type)) continue;
        const auto record = data->find(std::to_string(settled.type));
        if (record == data->end() || !record->is_object()) continue;
        const auto goods = record->find("freeGoods");
        if (goods == record->end() || !goods->is_object()) continue;
        const auto left = goods->find("101");
        if (left == goods->end() || !left->is_number()) continue;
        // One collect a day: none left means the server counted today's.
        const int counted = left->get<double>() < 1 ? 1 : 0;
        if (!HasCollectRecord(settled.type)) {
            // A card bought before this profile kept its collects: today's count is taken as paid (its
            // prize may have been paid without a record), and the record starts here.
            const PlayerInfo::SaveBatch oneWrite;
            StartCollectRecord(settled.type);
            for (int i = 0; i < counted; ++i) MarkCollectPaid(settled.type);
            PlayerInfo::Instance().Save();
            continue;
        }
        const int owed = counted - PaidCollectsToday(settled.type);
        if (owed <= 0) continue;
        eng::Log::info("VIP daily collect counted by the server and not paid: paid now, card " +
                       std::to_string(settled.type));
        const PlayerInfo::SaveBatch oneWrite;
        for (int i = 0; i < owed; ++i) settled.pay();
        PlayerInfo::Instance().Save();
    }
}

void LogPlace(EventLogType type, const std::string& product) {
    EventLog::LogStr(type, TopPlaceCode(), EventLog::GetProduct(product));
}

void LogPackage(EventLogType type, const std::string& product, int price) {
    EventLog::LogStr(type, EventLog::GetPackagePlace(), InAppManager::GetSubProductId(product),
                     std::to_string(price));
}

void CountRefusal() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (p.Purchases().HasBought()) return;
    auto& count = p.Container<PlayerInfo::Key::SpecialCancelCount>();
    count.Value(count.Value() + 1);
    p.Save();
}

void UploadIfBound() {
    if (DataMigrateManager::Instance().HasBoundPhoneNumber() || PlayerInfo::Instance().HasUnlockedRestore())
        DataMigrateNetworkManager::Instance().UploadConsumables();
}

void PayMonthCardDay(int coins, int keys) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(p.amountOfCoins() + coins);
    p.amountOfKeys(p.amountOfKeys() + keys);
    p.SetDirty();
    p.Save();
    UploadIfBound();
}

std::string CharacterName(Characters::CharacterType c) {
    const auto record = Characters::Find(c);
    return record ? Strings::Get(std::string(record->name)) : std::string();
}

std::string BoardName(Rovurirediz::BoardType b) {
    const auto record = Rovurirediz::Find(b);
    return record ? Strings::Get(std::string(record->name)) : std::string();
}

bool MonthDue(const Tovrik::DateTime& lastBuy, const Tovrik::DateTime& lastReBuy,
              const Tovrik::DateTime& now) {
    return VipPrefs::IsLaterMonth(now, lastBuy) && VipPrefs::IsLaterMonth(now, lastReBuy);
}

eng::Routine PlaceAfterFrames(eng::Ref<UIModelStage> stage, eng::Ref<eng::Node> host,
                              eng::Ref<eng::Node> model, eng::Vec3 offset, eng::Vec3 rotation,
                              eng::Vec3 scale) {
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    UIModelStage* s = stage.get();
    eng::Node* h = host.get();
    eng::Node* m = model.get();
    const ui::Widget* guide = h ? h->get<ui::Widget>() : nullptr;
    if (!s || !m || !guide) co_return;
    s->Place(*m, *guide, offset, rotation, scale * CustomizationDataManager::kStageScale);
}

void Stand(eng::Script& owner, UIModelStage* stage, eng::Node& model, eng::Node* host, eng::Vec3 offset,
           eng::Vec3 rotation, eng::Vec3 scale) {
    using M = CustomizationDataManager;
    if (stage && stage->stage) {
        stage->SetShown(true);
        M::PlaceModelUnderAnchor(model, *stage->stage, stage->stage->layer());
        model.activate(false);  // shown once placed
        if (host)
            owner.startRoutine(PlaceAfterFrames(stage, host, &model, offset, rotation, scale), "VipModels");
        return;
    }
    M::PlaceModelUnderAnchor(model, UIModelController::TutorialPopupAnchor(), kModelLayer);
    if (host) owner.startRoutine(M::DelayPositioning(host, &model, offset, scale, rotation), "VipModels");
}

eng::Node* MakeCharacter(Characters::CharacterType c, bool diamondAssets) {
    UIModelController* models = UIModelController::Instance();
    if (!models) return nullptr;
    using S = UIModelController::ModelScreen;
    eng::Node* model = diamondAssets ? models->CreateModel_DiamondVip(c, 0, S::Character)
                                     : models->CreateModel(c, 0, S::Character, false);
    if (model && diamondAssets)
        if (::CharacterModel* rig = model->get<::CharacterModel>()) rig->StartIdleAnimations(S::Character);
    return model;
}

}  // namespace vippopups
