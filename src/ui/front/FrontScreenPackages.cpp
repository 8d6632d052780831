// The front screen's gift-package buttons: the super button of the character-and-board package, the
// extra button of a titled package (or the one an offer popup pinned), and the package centre.
#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Atlas.h"
#include "framework/text/DateTimeFunc.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "online/platform/Corvala.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/CustomizeTimeLabel.h"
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

// The icon of a package button by type: character heads from the head atlas, everything else from the
// general icons. The city-edition packages (16, 17) show the generic pack: which board or character
// comes next is the package service's to tell.
struct PackageIcon {
    bool head = false;
    std::string sprite;
};
PackageIcon iconFor(const CustomizationDataStruct& d) {
    switch (d.packageType) {
        case 12:
            return {true, d.characterName.empty() ? std::string(NameOf(Characters::CharacterType::tag))
                                                  : d.characterName};
        case 21:
            return {false, "icon_doubleCoins1"};
        case 22:
            return {false, "reviveRelay"};
        case 27:
            return {false, "icon_coinPack_5"};
        case 28:
            return {false, "icon_keyPack_05_big"};
        case 39:
            return {false, "tenTimesScore_big"};
        case 42:
        case 52:
            return {false, "icon_gemstone"};
        default:
            return {false, "icon_pack5"};
    }
}

// Points the sprite at a picture of the atlas; a missing atlas or picture keeps the template's own.
void setIcon(ui::Sprite& icon, const std::shared_ptr<ui::Atlas>& atlas, const std::string& sprite) {
    if (!atlas || !atlas->sprite(sprite)) return;
    icon.atlas = atlas;
    icon.spriteName = sprite;
}

// The icon's size and placement by package type; other types, and the generic pack the city-edition
// packages show, keep the template's.
void PlaceIcon(ui::Sprite& icon, int type) {
    eng::Xform& x = icon.node().xform();
    switch (type) {
        case 12:
            icon.setSize(36, 36);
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
    if (days && *days > 0 && CustomizationDataManager::ShouldShowIcon_Super() &&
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
    for (const CustomizationDataStruct& d : CustomizationDataManager::data()) {
        if (!isTitled(d.packageType)) continue;
        if (d.packageType == 21 && !CustomizationDataManager::CanShowDoubleCoinPopup()) continue;
        if ((d.packageType == 16 || d.packageType == 17) &&
            !CustomizationDataManager::LasVegas_Check(d.packageType, true))
            continue;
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
        (TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore() || vip.Diamond().HasBought()))
        return nullptr;
    if (type == 52 && (!unicomSim() || (vip.SuperGold().HasBought() && !unicomChannel()))) return nullptr;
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
        if (helper->IconSprite && CustomizationDataManager::AnyCCH())
            setIcon(*helper->IconSprite, headAtlas,
                    std::string(NameOf(CustomizationDataManager::CurrentCCH().character)));
        StackButtons(rightButtons);
        return helper;
    }
    if (helper->IconSprite) {
        const PackageIcon icon = iconFor(data);
        setIcon(*helper->IconSprite, icon.head ? headAtlas : normalAtlas, icon.sprite);
        PlaceIcon(*helper->IconSprite, type);
    }
    const bool titled = isTitled(type) || type == 54;
    if (helper->TimeDecLabel) {
        helper->TimeDecLabel->node().activate(!titled);
        // The button's countdown: the copy's label counts the package's sale window down.
        eng::Node& time = helper->TimeDecLabel->node();
        CustomizeTimeLabel* countdown = time.get<CustomizeTimeLabel>();
        if (!countdown) countdown = &time.add<CustomizeTimeLabel>();
        if (!titled) countdown->SetCustomizationDataStruct(&data);
    }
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
    // The button shows the package the screen picked for it; that package is what the popup sells.
    if (curPopData_ && curPopData_->packageType != 0)
        CustomizeGiftNewPopup::OpenPackage(*curPopData_);
    else if (!CustomizationDataManager::data().empty())
        CustomizeGiftNewPopup::OpenPackage(CustomizationDataManager::data().front());
    CustomizationDataManager::HasShowInfo(true);
}

void PackageGiftButtonHelper::OnClick() {
    if (data_.packageType == 0) return;
    CustomizeGiftNewPopup::OpenPackage(data_);
}

void PackageGiftButtonHelper::registerType() {
    eng::TypeRegistry::add<PackageGiftButtonHelper>(
        "PackageGiftButtonHelper",
        {ENG_FIELD(PackageGiftButtonHelper, IconSprite), ENG_FIELD(PackageGiftButtonHelper, PackageNameLabel),
         ENG_FIELD(PackageGiftButtonHelper, TimeDecLabel)});
}
