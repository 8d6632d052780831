#include "shop/vip/VipPopupParts.h"

#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/binding/DataMigrateNetworkManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/vip/VIP.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VIPNetworkManager.h"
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

void CollectDaily(int type, std::function<void(bool, bool)> answered, bool listenerShowsReadError) {
    const VIP* asked = VIPManager::Instance().CardOfType(type);
    const int before = asked ? asked->RewardData.FreeCollectTimes : 0;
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
                        if (answered) answered(taken, true);
                    });
                return;
            }
            const bool taken = spend == VIPNetworkManager::Spend::Taken;
            if (!taken) NetworkError();
            if (answered) answered(taken, false);
        });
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
