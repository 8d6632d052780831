// The front screen's gift-package buttons: the super button of the character-and-board package, the
// extra button of a titled package (or the one an offer popup pinned), and the package centre.
#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/DateTimeFunc.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "online/platform/Corvala.h"
#include "shop/giftpacks/rules/GiftManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/CustomizeTimeLabel.h"
#include "shop/offers/MoneyGiftSingapore.h"
#include "shop/offers/PackageCenterPopup.h"
#include "shop/store/ColorBoardButtonHelper.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/front/PackageGiftButtonHelper.h"

namespace {
// SIM card type that unicomSim() compares against; the channel test does not use it.
constexpr int kSimUnicom = 2;
// Tells which channel the build runs on, whatever SIM is in the phone. It and unicomSim() are
// independent, so either can hold without the other, and the rules below combine them differently.
bool unicomChannel() {
    return Corvala::CurrentChannel() == Corvala::Channel::CHANNEL_CU;
}
bool unicomSim() {
    return Corvala::getSimCardType() == kSimUnicom;
}
// The keys of GiftNameDict decide this, so adding a type there also makes it a candidate for the
// extra button.
bool isTitled(int type) {
    return FrontScreen::GiftNameDict().contains(type);
}

// The icon of a package button by type: the next city-edition board from the board atlas, character
// heads from the head atlas, everything else from the general icons.
enum class IconAtlas { Normal, Head, Boards };
struct PackageIcon {
    IconAtlas atlas = IconAtlas::Normal;
    std::string sprite;
};
// Fallback picture for types without one of their own and for city-edition packages whose index
// points at nothing.
const PackageIcon kGenericPack{IconAtlas::Normal, "icon_pack5"};
// Chooses atlas and sprite name only. Whether that picture exists is found out later by setIcon,
// so a name returned here may still fail to show.
PackageIcon iconFor(const CustomizationDataStruct& d) {
    using M = CustomizationDataManager;
    switch (d.packageType) {
        case 16: {
            // The board the city-edition package offers next; none left: the generic pack.
            const int i = M::LasVegas_GetNextBoardIndex();
            const auto& boards = M::LasVegas_SpecialHovarboardList();
            // The index may be negative or past the end. With three boards, 0 to 2 pick a board,
            // while -1 or 3 give the generic pack. Checking the sign first also keeps the cast to
            // size_t below from wrapping round.
            if (i < 0 || i >= static_cast<int>(boards.size())) return kGenericPack;
            // The enumerator's name doubles as the sprite name, so pictures in the board atlas
            // must be named exactly like the enumerators.
            return {IconAtlas::Boards, std::string(NameOf(boards[static_cast<std::size_t>(i)]))};
        }
        case 17: {
            const int i = M::LasVegas_GetNextCharacterIndex();
            const auto& characters = M::LasVegas_ChineseEditionCharacterList();
            if (i < 0 || i >= static_cast<int>(characters.size())) return kGenericPack;
            return {IconAtlas::Head, std::string(NameOf(characters[static_cast<std::size_t>(i)]))};
        }
        case 12:
            // A package that names no character falls back to the head of the tag character, so
            // the sprite name is not left empty.
            return {IconAtlas::Head, d.characterName.empty()
                                         ? std::string(NameOf(Characters::CharacterType::tag))
                                         : d.characterName};
        case 21:
            return {IconAtlas::Normal, "icon_doubleCoins1"};
        case 22:
            return {IconAtlas::Normal, "reviveRelay"};
        case 27:
            return {IconAtlas::Normal, "icon_coinPack_5"};
        case 28:
            return {IconAtlas::Normal, "icon_keyPack_05_big"};
        case 39:
            return {IconAtlas::Normal, "tenTimesScore_big"};
        case 42:
        case 52:
            return {IconAtlas::Normal, "icon_gemstone"};
        default:
            return kGenericPack;
    }
}

// Points the sprite at a picture of the atlas; a missing atlas or picture keeps the template's own.
bool setIcon(ui::Sprite& icon, const std::shared_ptr<ui::Atlas>& atlas, const std::string& sprite) {
    // Both checks come before either write, so a failed call leaves the sprite untouched and never
    // pairs a new atlas with an old sprite name.
    if (!atlas || !atlas->sprite(sprite)) return false;
    icon.atlas = atlas;
    icon.spriteName = sprite;
    return true;
}

// The icon's size and placement by package type; other types, and the generic pack the city-edition
// packages show when nothing is left to offer, keep the template's.
void PlaceIcon(ui::Sprite& icon, int type) {
    eng::Xform& x = icon.node().xform();
    switch (type) {
        case 16:
            // Size and scale multiply: 90 at a scale of 0.45 comes out at 40.5 units a side.
            // Change the two together.
            icon.setSize(90, 90);
            x.setLocalScale({0.45f, 0.45f, 1});
            break;
        case 17:
        case 12:
            icon.setSize(36, 36);
            break;
        case 21:
            // A nudge from the template's icon spot: taken as the icon's place in the button it stood
            // over the package's name.
            icon.setSize(32, 30);
            // This adds to the current position, so it must run once per icon. That holds because
            // AddPackageButton works on a fresh clone each time; a second call on the same icon
            // would shift it again.
            x.setLocalPosition(x.localPosition() + eng::Vec3{6.42f, -0.75f, 0});
            break;
        case 27:
        case 28:
        case 42:
        case 52:
            // These types are enlarged by scale alone and keep the template's widget size, unlike
            // the cases above that set a size.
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

// Keyed by package type. The code here looks only at the keys; the text on a button comes from the
// package's own name in AddPackageButton.
const std::map<int, std::string>& FrontScreen::GiftNameDict() {
    static const std::map<int, std::string> dict{
        {21, "FRONTSCREEN_DOUBLE_COIN"},         {22, "FRONTSCREEN_SUPER_REVIVE"},
        {16, "FRONTSCREEN_SPECIAL_HOVERBOARD"},  {17, "FRONTSCREEN_CHINESE_CHARACTER"},
        {27, "VIP_CARD_FRONT_SCREEN_NAME_GOLD"}, {28, "VIP_CARD_FRONT_SCREEN_NAME_WHITE_GOLD"}};
    return dict;
}

// Rebuilds the package buttons from nothing: the old copies are destroyed, then at most one super
// and one extra button are added. OnPopupClosed calls it after a popup closes, so a purchase made
// there shows at once. Helper pointers taken before a call are dead after it.
void FrontScreen::RefreshPackageButton2() {
    CustomizationDataManager::AnyCCH();
    for (eng::Node* n : packageBtnList_) {
        n->activate(false);
        // The node has to leave rightButtons before it is destroyed, or the next StackButtons
        // would walk over a dangling pointer. The list itself is cleared after the loop, since the
        // loop is still iterating over it.
        rightButtons.erase(std::remove(rightButtons.begin(), rightButtons.end(), n), rightButtons.end());
        n->world().destroy(*n);
    }
    packageBtnList_.clear();
    // The super button: no super package bought today, and a limited pair to offer.
    const std::optional<int> days = DateTimeFunc::SubDateAndGetDaysAsResult(
        ProfileClock::NowLocal(), PlayerInfo::Instance().Offers().LastBuySuperLimitPackageTime());
    // An empty day count, like one of zero or less, means no super button; the test for a value
    // must stay ahead of the dereference.
    if (days && *days > 0 && CustomizationDataManager::ShouldShowIcon_Super() &&
        CustomizationDataManager::AnyCCH()) {
        const std::vector<CustomizationDataStruct> supers =
            CustomizationDataManager::CustomizeNewPopupList_Super();
        if (!supers.empty()) AddPackageButton(supers.front(), true, false);
    }
    // A pinned package takes the extra slot for itself: even when it fails the check below, the
    // function returns without trying the titled packages. Type 27 on the Unicom channel with a
    // matching SIM is shown even if CanShowPopupNew refuses it.
    if (curPopData_) {
        const CustomizationDataStruct pinned = *curPopData_;
        if (CustomizationDataManager::CanShowPopupNew(pinned) ||
            (unicomChannel() && pinned.packageType == 27 && unicomSim()))
            AddPackageButton(pinned, false, true);
        return;
    }
    // The titled packages in their sale window, buyable, whose character or board is still to have.
    using M = CustomizationDataManager;
    const std::vector<CustomizationDataStruct> candidates =
        M::CustomizeNewPopupList_PackageFilter_New([](const CustomizationDataStruct& d) {
            const int t = d.packageType;
            // Types outside GiftNameDict drop out first, so the type-specific rules below only
            // matter for the titled ones.
            if (!isTitled(t)) return false;
            if (t == 21 && !M::CanShowDoubleCoinPopup()) return false;
            if (t == 22 && !M::CanShowSuperRevive()) return false;
            if ((t == 16 || t == 17) && !M::LasVegas_Check(t, true)) return false;
            if (d.showIcon != 1) return false;
            // On the Unicom channel type 27 skips CanShowPopupNew, but it still needs showIcon to
            // be exactly 1 from the line above.
            return (unicomChannel() && t == 27) || M::CanShowPopupNew(d);
        });
    // This channel offers type 27 or nothing. With another SIM the slot stays empty, and other
    // candidates are ignored even if they passed the filter.
    if (unicomChannel()) {
        if (!unicomSim()) return;
        const auto gold = std::find_if(candidates.begin(), candidates.end(),
                                       [](const CustomizationDataStruct& d) { return d.packageType == 27; });
        if (gold != candidates.end()) AddPackageButton(*gold, false, true);
        return;
    }
    if (!candidates.empty()) AddPackageButton(candidates.front(), false, true);
}

// Applies the last ownership rules, clones the matching template, fills it and restacks the
// column. The result is null when a rule refuses the type, when the template is not set or when
// the copy has no helper, so callers must be ready for null.
PackageGiftButtonHelper* FrontScreen::AddPackageButton(const CustomizationDataStruct& data, bool isSuper,
                                                       bool isExtra) {
    const int type = data.packageType;
    const VIPManager& vip = VIPManager::Instance();
    if (type == 39 &&
        (TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore() || vip.Diamond().HasBought()))
        return nullptr;
    // Without the matching SIM type 52 is never shown. With it, owning Gold or SuperGold hides the
    // button, except on the Unicom channel, where it stays and OpenPopup leads a SuperGold owner
    // to GoldVipShowPopup.
    if (type == 52 &&
        (!unicomSim() || ((vip.Gold().HasBought() || vip.SuperGold().HasBought()) && !unicomChannel())))
        return nullptr;
    if (type == 42 && !VIPManager::CansShowVipDiamondCTPopup()) return nullptr;
    // isExtra wins if both flags are set; with neither set the normal template is used.
    eng::Node* tpl = isExtra   ? ExtraPackageGiftButtonPrefab
                     : isSuper ? SuperPackageGiftButtonPrefab
                               : NormalPackageGiftButtonPrefab;
    if (!tpl) return nullptr;
    eng::Node& copy = tpl->world().clone(*tpl, tpl->parent(), false);
    copy.activate(true);
    copy.xform().setLocalScale({1, 1, 1});
    copy.xform().setLocalRotation(tpl->xform().localRotation());
    // The copy goes into both lists before its helper is looked up, so the next
    // RefreshPackageButton2 can remove and destroy it whatever happens below.
    packageBtnList_.push_back(&copy);
    rightButtons.push_back(&copy);
    PackageGiftButtonHelper* helper = copy.get<PackageGiftButtonHelper>();
    if (!helper) return nullptr;
    helper->SetData(data);
    // The super button returns early: its icon comes from the current pair, not from iconFor, and
    // the name and countdown switching below does not touch it.
    if (isSuper) {
        // The head of the limited pair's character; the template's own icon when there is no pair.
        if (helper->IconSprite && CustomizationDataManager::AnyCCH())
            setIcon(*helper->IconSprite, helper->headAtlas ? helper->headAtlas : headAtlas,
                    std::string(NameOf(CustomizationDataManager::CurrentCCH().character)));
        StackButtons(rightButtons);
        return helper;
    }
    if (helper->IconSprite) {
        const PackageIcon icon = iconFor(data);
        // The helper's own head atlas is preferred, with the screen's as the fallback. If both are
        // missing, setIcon refuses and the template's picture stays.
        const std::shared_ptr<ui::Atlas>& heads = helper->headAtlas ? helper->headAtlas : headAtlas;
        const std::shared_ptr<ui::Atlas>& atlas = icon.atlas == IconAtlas::Boards ? boardsAtlas
                                                  : icon.atlas == IconAtlas::Head ? heads
                                                                                  : normalAtlas;
        // When the chosen picture is missing, types 16 and 17 switch to the generic pack at the
        // template's size. Other types keep the template's picture but still get their own
        // placement.
        if (setIcon(*helper->IconSprite, atlas, icon.sprite))
            PlaceIcon(*helper->IconSprite, type);
        else if (type == 16 || type == 17)
            setIcon(*helper->IconSprite, normalAtlas, kGenericPack.sprite);
        else
            PlaceIcon(*helper->IconSprite, type);
    }
    // Type 54 shows its name like the titled ones, yet it is not in GiftNameDict, so
    // RefreshPackageButton2 does not pick it as a titled candidate.
    const bool titled = isTitled(type) || type == 54;
    // A titled package shows its name; the others their countdown (handed its package by SetData).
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

// Goes by package type, not by which template the button came from, and returns the first match in
// the order the buttons were added. The pointer is good only until the next RefreshPackageButton2.
PackageGiftButtonHelper* FrontScreen::GetBtnHelper_DoubleCoinAndSoOn() const {
    for (eng::Node* n : packageBtnList_)
        if (auto* h = n->get<PackageGiftButtonHelper>(); h && isTitled(h->data().packageType)) return h;
    return nullptr;
}

// Only pins the package. The buttons on screen change when RefreshPackageButton2 next runs, and
// from then on the pinned package replaces the titled choice.
void FrontScreen::SetHelper(PackageGiftButtonHelper*, const CustomizationDataStruct& data) {
    curPopData_ = data;
}

void FrontScreen::CheckPackageCenter() {
    if (PackageCenter) PackageCenter->activate(CustomizationDataManager::IsPackageCenterOn());
}

void FrontScreen::OnClickPackageGiftButton() {
    // The package-centre button: the centre opens on its remembered tab, and the day's red dot goes.
    if (PackageCenter)
        if (auto* button = PackageCenter->get<PackageCenterButtonHelper>()) {
            button->OnClickButton();
            return;
        }
    // Reached when the node is not set or carries no button helper: the click is logged and the
    // centre opened directly from here.
    EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "PackageCenter");
    NewerGuideLogHelper::CheckFirstClick("PackageCenter");
    PlayerInfo::Instance().Offers().ShouldShowPackageCenter(true);
    CustomizationDataManager::ShowPackageCenterIfNeed();
}

// Types whose click opens the popup without asking the ShouldShow checks in OnBtnClick.
const std::set<int>& PackageGiftButtonHelper::showSet_() {
    static const std::set<int> set{16, 17, 21, 22, 27, 28, 39, 41};
    return set;
}

// Null resets the helper to an empty package. The label is given the address of the member, not of
// the argument, so the caller's object may go away after the call.
void PackageGiftButtonHelper::SetData(const CustomizationDataStruct* data) {
    data_ = data ? *data : CustomizationDataStruct{};
    // The duel entry screen's button shows the package's name alone.
    if (data && TimeDecLabel && UIScreenController::GetTopScreenName() != "PVPEntry")
        TimeDecLabel->SetCustomizationDataStruct(&data_);
}

// Turns off the button's own collider and reveals the first direct child named "noclick", in any
// letter case. Deeper descendants are not searched.
void PackageGiftButtonHelper::DisableClick() {
    if (auto* collider = node().get<ui::Widget>()) collider->collider = false;
    for (const auto& child : node().children()) {
        std::string name = child->name();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (name == "noclick") {
            child->activate(true);
            break;
        }
    }
}

// Logs the click first, so it counts even when nothing opens, then decides by type whether the
// popup may open. Type 21 is in showSet_ and opens at once; type 42 is not, so it needs one of the
// other checks to pass.
void PackageGiftButtonHelper::OnBtnClick() {
    using M = CustomizationDataManager;
    EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "FirstCharge");
    NewerGuideLogHelper::CheckFirstClick("FirstCharge");
    M::AnyCCH();  // moves the limited pair on; the answer is not needed here
    const int type = data_.packageType;
    // Type 0 with no product id is treated as a button without a package.
    if (type == 0 && data_.productId.empty()) return;
    if (type == 12) EventLog::LogStr(EventLogType::QuickGift, "QuickGift", "QuickGiftClickTimes");
    bool may = false;
    if (type == 14 || type == 33)
        may = M::ShouldShowCustomizeNewPopup_Super() != 0;
    else if (showSet_().contains(type) || M::IsThirdPaymentPack(type))
        may = true;
    else
        may = M::IsFirstRechargePack(type) || M::ShouldShowCustomizeNewPopup_QuickBuy() != 0 ||
              M::ShouldShowCustomizeNewPopup_Normal() != 0;
    if (may) {
        // The two super types are counted, while the rest set a flag. This happens only when a
        // popup is about to open.
        if (type == 14 || type == 33)
            ++FrontScreen::ShowSuperPackageInfoCount_;
        else
            M::HasShowInfo(true);
        OpenPopup(data_);
    }
    // Outside the test above on purpose of order: a click on type 45 clears the red point even if
    // no popup was allowed.
    if (type == 45) M::showFirstRechargeRedPoint = false;
}

// Routes a package to its popup by type. Types with no case of their own share
// CustomizeGiftNewPopup, so a new type works without a change here unless it needs its own screen.
void PackageGiftButtonHelper::OpenPopup(const CustomizationDataStruct& data) {
    switch (data.packageType) {
        case 16:
            FrontScreen::FromPackageBtn(true);
            // The two flags select the half to show: type 16 passes true, false for the board and
            // type 17 passes false, true for the character.
            CustomizationDataManager::showSpecialHoverboardAndChineseCharacterPopup_2(true, false);
            return;
        case 17:
            FrontScreen::FromPackageBtn(true);
            CustomizationDataManager::showSpecialHoverboardAndChineseCharacterPopup_2(false, true);
            return;
        case 18:
        case 19:
            MoneyGiftSingaporeCharacter::ShowIfNeed();
            return;
        case 21:
            GiftManager::ShowDoubleCoin();
            return;
        case 22:
            GiftManager::ShowSuperRevive();
            return;
        case 27: {
            const VIP& gold = VIPManager::Instance().Gold();
            // A Gold owner on the Unicom channel sees GoldVipShowPopup instead of the offer,
            // provided a purchase time is recorded; MinValue stands for none.
            if (unicomChannel() && gold.LastBuyTime() != Tovrik::DateTime::MinValue() && gold.HasBought())
                UIScreenController::QueuePopup("GoldVipShowPopup");
            else
                GiftManager::ShowVipCardGold();
            return;
        }
        case 28:
            GiftManager::ShowVipCardWhiteGold();
            return;
        case 39:
            GiftManager::ShowTenTimesScore();
            return;
        case 42: {
            VIPManager& vip = VIPManager::Instance();
            // The offer opens only while the card is unbought and AnyCCH() agrees; otherwise the
            // click leads to the shop screen.
            if (!vip.VIPDiamondCT().HasBought() && vip.VIPDiamondCT().AnyCCH())
                GiftManager::ShowVipCardDiamondCT();
            else
                UIScreenController::PushScreen("UpgradesUI_shop");
            return;
        }
        case 52: {
            VIPManager& vip = VIPManager::Instance();
            // Ownership is tested first, so an owner gets GoldVipShowPopup and is not offered the
            // card again.
            if (vip.SuperGold().HasBought())
                UIScreenController::QueuePopup("GoldVipShowPopup");
            else if (vip.SuperGold().AnyCCH())
                GiftManager::ShowVipCardSuperGoldCU();
            else
                UIScreenController::PushScreen("UpgradesUI_shop");
            return;
        }
        default:
            // QueuePopup receives just a name, so the package travels in this static and must be
            // written before the call. It holds one package at a time: the next write replaces it.
            CustomizeGiftNewPopup::data = data;
            UIScreenController::QueuePopup(std::string(CustomizeGiftNewPopup::NAME));
            return;
    }
}

// data_ is not among the registered fields; each button gets its package at run time through
// SetData.
void PackageGiftButtonHelper::registerType() {
    eng::TypeRegistry::add<PackageGiftButtonHelper>(
        "PackageGiftButtonHelper",
        {ENG_FIELD(PackageGiftButtonHelper, IconSprite), ENG_FIELD(PackageGiftButtonHelper, BgSprite),
         ENG_FIELD(PackageGiftButtonHelper, OverLaySprite), ENG_FIELD(PackageGiftButtonHelper, BgGraySprite),
         ENG_FIELD(PackageGiftButtonHelper, InfoObj), ENG_FIELD(PackageGiftButtonHelper, PackageNameLabel),
         ENG_FIELD(PackageGiftButtonHelper, TimeDecLabel), ENG_FIELD(PackageGiftButtonHelper, GiftTexture),
         ENG_FIELD(PackageGiftButtonHelper, headAtlas), ENG_FIELD(PackageGiftButtonHelper, highAtlas)});
}

// ---- the shared slot -------------------------------------------------------------------------------------

namespace {
// A package counts for the slot when it is available, has data and has showIcon above 0. The null
// test must precede the read of showIcon.
bool SlotCounts(int type) {
    const CustomizationDataStruct* d = CustomizationDataManager::GetGiftData(type);
    return CustomizationDataManager::IsPackageAvailable(type) && d && d->showIcon > 0;
}
}  // namespace

// Picks which of the two packages holds the slot. While both count, each call swaps them: from -1
// it goes to the character, then the board, then the character again. If just one counts it takes
// the slot, and if neither does the field keeps its value.
void SanyaPackageButtonHelper::CheckPackage() {
    const bool character = SlotCounts(kCharacterPack), board = SlotCounts(kColourBoardPack);
    if (character && board)
        m_curPackageType = m_curPackageType == -1 || m_curPackageType == kColourBoardPack ? kCharacterPack
                                                                                          : kColourBoardPack;
    else if (character)
        m_curPackageType = kCharacterPack;
    else if (board)
        m_curPackageType = kColourBoardPack;
}

// Chooses a package only while none is chosen, so repeated calls do not swap the slot; that takes
// a call to CheckPackage. With nothing to offer it returns before touching the items.
void SanyaPackageButtonHelper::Refresh() {
    if (m_curPackageType == -1) CheckPackage();
    if (m_curPackageType == -1) return;
    // Both items are hidden first, so a switch from one package to the other cannot leave the two
    // visible together.
    if (m_boardItem) m_boardItem->node().activate(false);
    if (m_characterItem) m_characterItem->activate(false);
    if (m_curPackageType == kColourBoardPack && m_boardItem) {
        m_boardItem->node().activate(true);
        m_boardItem->Show();
    }
    if (m_curPackageType == kCharacterPack && m_characterItem) m_characterItem->activate(true);
    // If the package has no data the title keeps its previous text.
    if (const CustomizationDataStruct* d = CustomizationDataManager::GetGiftData(m_curPackageType))
        if (m_title) m_title->text = d->name;
}

// Fetches the data again at click time, and opens nothing if the package has gone since the last
// Refresh.
void SanyaPackageButtonHelper::ClickCharacterHandler(eng::Node*) {
    const CustomizationDataStruct* d = CustomizationDataManager::GetGiftData(kCharacterPack);
    if (!d) return;
    CustomizeGiftNewPopup::data = *d;
    UIScreenController::QueuePopup(std::string(CustomizeGiftNewPopup::NAME), true);
}

void SanyaPackageButtonHelper::ClickBoardHandler(eng::Node*) {
    UIScreenController::QueuePopup("ColorBoardPopup", true);
}

// Points a cloned helper at its own title and items; without this the copy would go on driving
// those of the original. A new reference member has to be added here as well as in registerType.
void SanyaPackageButtonHelper::remapReferences(const eng::CloneMap& map) {
    m_title = map.map(m_title);
    m_boardItem = map.map(m_boardItem);
    m_characterItem = map.map(m_characterItem);
}

void SanyaPackageButtonHelper::registerType() {
    using T = SanyaPackageButtonHelper;
    eng::TypeRegistry::add<T>("SanyaPackageButtonHelper", {ENG_FIELD(T, m_title), ENG_FIELD(T, m_boardItem),
                                                           ENG_FIELD(T, m_characterItem)});
}
