// The front screen's gift-package buttons: the super button of the character-and-board package, the
// extra button of a titled package (or the one an offer popup pinned), and the package centre.
#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Atlas.h"
#include "framework/text/DateTimeFunc.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "online/platform/Corvala.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/front/PackageGiftButtonHelper.h"

namespace {
constexpr int kSimUnicom = 2;
bool unicomChannel() {
    return Corvala::CurrentChannel() == Corvala::Channel::CHANNEL_CU;
}
bool unicomSim() {
    return Corvala::getSimCardType() == kSimUnicom;
}
bool isTitled(int type) {
    return FrontScreen::GiftNameDict().contains(type);
}

// The icon of a package button by type: the sprite name, or empty for the template's own.
std::string iconFor(const CustomizationDataStruct& d) {
    switch (d.packageType) {
        case 21:
            return "icon_doubleCoins1";
        case 22:
            return "reviveRelay";
        case 27:
            return "icon_coinPack_5";
        case 28:
            return "icon_keyPack_05_big";
        case 39:
            return "tenTimesScore_big";
        case 42:
        case 52:
            return "icon_gemstone";
        case 12:
            return d.characterName.empty() ? "tag" : d.characterName;
        default:
            return "icon_pack5";
    }
}

// The icon's size and placement by package type; other types keep the template's.
void PlaceIcon(ui::Sprite& icon, int type) {
    eng::Xform& x = icon.node().xform();
    switch (type) {
        case 12:
        case 17:
            icon.setSize(36, 36);
            break;
        case 16:
            icon.setSize(90, 90);
            x.setLocalScale({0.45f, 0.45f, 1});
            break;
        case 21:
            icon.setSize(32, 30);
            x.setLocalPosition({6.42f, -0.75f, 0});
            break;
        case 27:
        case 28:
        case 42:
        case 52:
            x.setLocalScale({1.4f, 1.4f, 1});
            break;
        case 39:
            icon.setSize(30, 30);
            break;
        default:
            break;
    }
}
}  // namespace

const std::map<int, std::string>& FrontScreen::GiftNameDict() {
    static const std::map<int, std::string> dict{
        {21, "FRONTSCREEN_DOUBLE_COIN"},         {22, "FRONTSCREEN_SUPER_REVIVE"},
        {16, "FRONTSCREEN_SPECIAL_HOVERBOARD"},  {17, "FRONTSCREEN_CHINESE_CHARACTER"},
        {27, "VIP_CARD_FRONT_SCREEN_NAME_GOLD"}, {28, "VIP_CARD_FRONT_SCREEN_NAME_WHITE_GOLD"}};
    return dict;
}

void FrontScreen::RefreshPackageButton2() {
    CustomizationDataManager::AnyCCH();
    for (eng::Node* n : packageBtnList_) {
        n->activate(false);
        rightButtons.erase(std::remove(rightButtons.begin(), rightButtons.end(), n), rightButtons.end());
        n->world().destroy(*n);
    }
    packageBtnList_.clear();
    // The super button: no super package bought today, and a limited pair to offer.
    const std::optional<int> days = DateTimeFunc::SubDateAndGetDaysAsResult(
        ProfileClock::NowLocal(), PlayerInfo::Instance().Offers().LastBuySuperLimitPackageTime());
    if (days && *days > 0 && CustomizationDataManager::ShouldShowIcon_Super &&
        CustomizationDataManager::AnyCCH()) {
        const std::vector<CustomizationDataStruct> supers =
            CustomizationDataManager::CustomizeNewPopupList_Super();
        if (!supers.empty()) AddPackageButton(supers.front(), true, false);
    }
    if (curPopData_) {
        const CustomizationDataStruct pinned = *curPopData_;
        if (CustomizationDataManager::ShouldShowCustomizeNewPopup(pinned) ||
            (unicomChannel() && pinned.packageType == 27 && unicomSim()))
            AddPackageButton(pinned, false, true);
        return;
    }
    std::vector<const CustomizationDataStruct*> candidates;
    for (const CustomizationDataStruct& d : CustomizationDataManager::data) {
        if (!isTitled(d.packageType)) continue;
        if (d.packageType == 21 && !CustomizationDataManager::CanShowDoubleCoinPopup()) continue;
        if (d.showIcon != 1) continue;
        if (!((unicomChannel() && d.packageType == 27) ||
              CustomizationDataManager::ShouldShowCustomizeNewPopup(d)))
            continue;
        candidates.push_back(&d);
    }
    if (unicomChannel()) {
        if (!unicomSim()) return;
        const auto gold = std::find_if(candidates.begin(), candidates.end(),
                                       [](const CustomizationDataStruct* d) { return d->packageType == 27; });
        if (gold != candidates.end()) AddPackageButton(**gold, false, true);
        return;
    }
    if (!candidates.empty()) AddPackageButton(*candidates.front(), false, true);
}

PackageGiftButtonHelper* FrontScreen::AddPackageButton(const CustomizationDataStruct& data, bool isSuper,
                                                       bool isExtra) {
    const int type = data.packageType;
    const VIPManager& vip = VIPManager::Instance();
    if (type == 39 &&
        (TenTimesScoreButtonManager::Instance().HasTurnedOnTenTimesScore || vip.Diamond.HasBought))
        return nullptr;
    if (type == 52 && (!unicomSim() || (vip.SuperGold.HasBought && !unicomChannel()))) return nullptr;
    if (type == 42 && !VIPManager::CansShowVipDiamondCTPopup()) return nullptr;
    eng::Node* tpl = isExtra   ? ExtraPackageGiftButtonPrefab
                     : isSuper ? SuperPackageGiftButtonPrefab
                               : NormalPackageGiftButtonPrefab;
    if (!tpl) return nullptr;
    eng::Node& copy = tpl->world().clone(*tpl, tpl->parent(), false);
    copy.activate(true);
    copy.xform().setLocalScale({1, 1, 1});
    copy.xform().setLocalRotation(tpl->xform().localRotation());
    packageBtnList_.push_back(&copy);
    rightButtons.push_back(&copy);
    PackageGiftButtonHelper* helper = copy.get<PackageGiftButtonHelper>();
    if (!helper) return nullptr;
    helper->SetData(data);
    if (isSuper) {
        // The head of the limited pair's character; the template's own icon when there is no pair.
        if (helper->IconSprite && CustomizationDataManager::CurrentCCH) {
            const std::string& head = CustomizationDataManager::CurrentCCH->characterName;
            if (helper->IconSprite->atlas && helper->IconSprite->atlas->sprite(head))
                helper->IconSprite->spriteName = head;
        }
        StackButtons(rightButtons);
        return helper;
    }
    if (helper->IconSprite) {
        const std::string icon = iconFor(data);
        // Only sprites the atlas carries; the template's own icon otherwise.
        if (helper->IconSprite->atlas && helper->IconSprite->atlas->sprite(icon))
            helper->IconSprite->spriteName = icon;
        PlaceIcon(*helper->IconSprite, type);
    }
    const bool titled = isTitled(type) || type == 54;
    if (helper->TimeDecLabel) helper->TimeDecLabel->node().activate(!titled);
    if (helper->PackageNameLabel) {
        helper->PackageNameLabel->node().activate(titled);
        if (titled) helper->PackageNameLabel->text = data.name;
    }
    // Only stacked: the column's own rules may be what is adding this button.
    StackButtons(rightButtons);
    return helper;
}

bool FrontScreen::HasPackageButtonOfType(int packageType) const {
    for (eng::Node* n : packageBtnList_)
        if (auto* h = n->get<PackageGiftButtonHelper>(); h && h->data().packageType == packageType)
            return true;
    return false;
}

PackageGiftButtonHelper* FrontScreen::GetBtnHelper_DoubleCoinAndSoOn() const {
    for (eng::Node* n : packageBtnList_)
        if (auto* h = n->get<PackageGiftButtonHelper>(); h && isTitled(h->data().packageType)) return h;
    return nullptr;
}

void FrontScreen::SetHelper(PackageGiftButtonHelper*, const CustomizationDataStruct& data) {
    curPopData_ = data;
}

void FrontScreen::CheckPackageCenter() {
    if (PackageCenter) PackageCenter->activate(CustomizationDataManager::IsPackageCenterOn());
}

void FrontScreen::OnClickPackageGiftButton() {
    CustomizationDataManager::AnyCCH();
    UIScreenController::QueuePopup("CustomizeGiftNewPopup");
    CustomizationDataManager::HasShowInfo = true;
}

void PackageGiftButtonHelper::OnClick() {
    if (data_.packageType == 0) return;
    UIScreenController::QueuePopup("CustomizeGiftNewPopup");
}

void PackageGiftButtonHelper::registerType() {
    eng::TypeRegistry::add<PackageGiftButtonHelper>(
        "PackageGiftButtonHelper",
        {ENG_FIELD(PackageGiftButtonHelper, IconSprite), ENG_FIELD(PackageGiftButtonHelper, PackageNameLabel),
         ENG_FIELD(PackageGiftButtonHelper, TimeDecLabel)});
}
