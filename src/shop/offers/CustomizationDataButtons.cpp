// The packages that the front screen's own buttons show, the look-ups by type and product, and the
// package popups' shared buttons.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Xform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/PackageCenterPopup.h"
#include "shop/store/PackPopups.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using M = CustomizationDataManager;
using Package = CustomizationDataStruct;

namespace {
bool IsUltimate(int type) {
    return type == 41 || type == 48;
}
}  // namespace

// Gives the first record of the type, looking in mData before _specialData, or null. It checks
// neither dates nor ownership; callers do that themselves.
const Package* M::GetGiftData(int packageType) {
    for (const Package& d : mData)
        if (d.packageType == packageType) return &d;
    for (const Package& d : _specialData)
        if (d.packageType == packageType) return &d;
    return nullptr;
}

const Package* M::GetDataByProductId(std::string_view productId) {
    // Several types have no product id, so an empty one would otherwise match the first of them.
    if (productId.empty()) return nullptr;
    for (const auto* list : {&mData, &_specialData})
        for (const Package& p : *list)
            if (p.productId == productId) return &p;
    return nullptr;
}

// Looks in mData only, and the first record of the type decides alone.
bool M::IsPackageAvailable(int packageType) {
    for (const Package& d : mData)
        if (d.packageType == packageType) return isActivityInTime(d) && canBuyCustomization(d);
    return false;
}

// The first recharge comes before the staged one, so type 46 gets the button only when type 45
// cannot be shown. Either needs its icon switched on, no purchase yet and its own validity check.
const Package* M::GetFirstRechargeShowInButton() {
    const PlayerInfoPurchases& bought = PlayerInfo::Instance().Purchases();
    if (const Package* d = GetGiftData(45);
        d && d->showIcon == 1 && !bought.HasBuyFirstRecharge() && IsFirstRechargeValid())
        return d;
    if (const Package* d = GetGiftData(46);
        d && d->showIcon == 1 && !bought.HasBuyStageFirstRecharge() && CanShowStageFirstRecharge())
        return d;
    return nullptr;
}

const Package* M::GetThirdGiftShowInButton() {
    if (mData.empty()) return nullptr;
    // The candidates are copied once, at the first call that finds mData filled. Until then the
    // flag stays unset, so a call made before the reply does not fix an empty list.
    if (!m_thirdDataBuilt) {
        for (const Package& d : mData)
            if ((IsThirdPaymentPack(d.packageType) || IsUltimate(d.packageType)) &&
                ShouldShowIcon({d.packageType}))
                m_thirdData.push_back(d);
        // The lowest weight comes first, and packages of equal weight keep the order of the reply.
        std::stable_sort(m_thirdData.begin(), m_thirdData.end(),
                         [](const Package& a, const Package& b) { return a.weight < b.weight; });
        m_thirdDataBuilt = true;
    }
    for (const Package& d : m_thirdData) {
        // An ultimate package settles the answer as soon as the walk reaches it: it is shown, or
        // nothing is. Other packages are passed over when they do not qualify.
        if (IsUltimate(d.packageType)) return CanShowUltimateGift(&d) ? &d : nullptr;
        if (canBuyCustomization(d) && ShouldShowIconInFrontUI(d)) return &d;
    }
    return nullptr;
}

bool M::IsPackageCenterOn() {
    if (!Globals::hasSIM || mData_Center.empty()) return false;
    // A package that may no longer pop up leaves the centre until the list is filed again; each removal
    // has the tab row built again at the centre's next showing.
    const std::size_t before = mData_Center.size();
    // Only the pointers go; the records stay in mData and _specialData. Positions after a removed
    // entry move down, so an index kept from before has to be checked again.
    std::erase_if(mData_Center, [](const Package* d) { return !d || !CanShowPopupNew(d); });
    if (mData_Center.size() != before) PackageCenterPopup::hasInitTags = false;
    return !mData_Center.empty();
}

bool M::ShowPackageCenterIfNeed() {
    if (!IsPackageCenterOn()) return false;
    // Checked after IsPackageCenterOn, which may have shortened the list. With a stored index of 3
    // and two packages left, the centre opens at 0.
    if (PackageCenterPopup::currentIndex >= static_cast<int>(mData_Center.size()))
        PackageCenterPopup::currentIndex = 0;
    if (PackageCenterPopup::currentIndex < 0) PackageCenterPopup::currentIndex = 0;
    // Copies the chosen record into the popup before it is queued, so the popup finds its data
    // when it opens.
    SetPackageCenterData(PackageCenterPopup::currentIndex);
    UIScreenController::QueuePopup(std::string(PackageCenterPopup::NAME));
    return true;
}

// Takes the largest limit among the centre's packages. For records with frequency 1 and count 3,
// then frequency 2 and login count 2, then frequency 1 and count 9, the limit goes 3, 2, 2, and
// the count of this start must be below 2.
bool M::CheckShowedTimesOK() {
    if (!IsPackageCenterOn()) return false;
    // Counted per start once any package asks for it; else against the saved count.
    bool perStart = false;
    int limit = 0;
    for (const Package* d : mData_Center) {
        if (d->giftFrequency == 2 && !perStart) {
            perStart = true;
            // Drops the limits collected so far, because they belong to the saved count and not to
            // the count per start.
            limit = 0;
        }
        if (perStart) {
            if (d->giftFrequency == 2) limit = std::max(limit, d->giftLoginNum);
        } else {
            limit = std::max(limit, d->giftFrequencyNum);
        }
    }
    if (perStart) return PackageCenterShowedTimes < limit;
    return PlayerInfo::Instance().Offers().ShowPackageCenterPopupTimes() < limit;
}

// An index out of range leaves the popup's present record in place.
void M::SetPackageCenterData(int index) {
    if (index < 0 || index >= static_cast<int>(mData_Center.size()) ||
        !mData_Center[static_cast<std::size_t>(index)])
        return;
    PackageCenterPopup::currentData = *mData_Center[static_cast<std::size_t>(index)];
}

const M::Package* M::GetFirstMcenterData() {
    return mData_Center.empty() ? nullptr : mData_Center.front();
}

// Asks again whether the package may pop up, since the answer can change after the list was
// filtered.
bool M::IsTagAvailable(int index) {
    return index >= 0 && index < static_cast<int>(mData_Center.size()) &&
           CanShowPopupNew(mData_Center[static_cast<std::size_t>(index)]);
}

// ---- popup buttons -----------------------------------------------------------------------------------

namespace {
// Writes the shortest text that reads back as the same float, so 0.1f becomes "0.1" with no stray
// digits, whatever the locale.
std::string PriceOf(float v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general);
    return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}
// A former price of "0" is none; so is one that is no number.
std::optional<float> FormerPrice(const std::string& text) {
    if (text == "0") return std::nullopt;
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be a finite number: "12.5" is taken, while "12.5x", an empty text and
    // "inf" count as no former price.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
// An exact member of the "|"-separated list: some character names lie inside others ("nimble" in
// "elfnimble", "king" in "monkeyking"), so a part of a name does not match.
bool Listed(const std::string& list, std::string_view name) {
    // Looking for "nimble" in "elfnimble|king": the first piece is "elfnimble", the second starts
    // at 10 and is "king", neither is equal, so the answer is false. The last piece has no bar
    // after it and runs to the end of the text.
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t bar = list.find('|', start);
        const std::size_t end = bar == std::string::npos ? list.size() : bar;
        if (std::string_view(list).substr(start, end - start) == name) return true;
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return false;
}
}  // namespace

void M::SetCloseButton(ui::Sprite* closeButton, int packageType) {
    if (!closeButton) return;
    closeButton->spriteName = GetCloseButtonType(packageType);
    // The size follows the sprite, so this has to come after the name is set.
    const int side = closeButton->spriteName == "button_close_big" ? 40 : 30;
    closeButton->setSize(side, side);
}

void M::SetConnectButtonLabel(ui::Label* connectButtonLabel, int packageType) {
    if (!connectButtonLabel) return;
    // Type 2 has a fixed caption and needs no record in the lists.
    if (packageType == 2) {
        connectButtonLabel->text = Strings::Get(std::string_view("EVENTS_POPUP_CHECKOUT_BUTTON_TITLE"));
        return;
    }
    // An unlisted package leaves the button as it is.
    const Package* d = GetGiftData(packageType);
    if (!d) return;
    connectButtonLabel->setEnabled(true);
    // The price shown here is the server's bigGiftPrice when that is above zero, because
    // ReadPackage puts it into price for click titles 3 and 4.
    if (d->clickTitle == 3)
        connectButtonLabel->text =
            Strings::Get(std::string_view("CUSTOMIZE_NEW_POPUP_PRICE_3"), {PriceOf(d->price)});
    else if (d->clickTitle == 2)
        connectButtonLabel->text = Strings::Get(std::string_view("CUSTOMIZE_NEW_POPUP_PRICE_2"));
    else
        connectButtonLabel->text = Strings::Get(std::string_view("CUSTOMIZE_NEW_POPUP_PRICE"));
}

// The form for a button that can show a former price above the current one. Only click title 4
// with a readable former price uses both labels; each other listed package gets the single layout.
// Missing labels are tolerated: without the first nothing happens, without the second only the
// price is set.
void M::SetConnectButtonLabel(ui::Label* connectButtonLabel2, ui::Label* originalPriceLabel2,
                              int packageType) {
    if (!connectButtonLabel2) return;
    if (packageType == 2) {
        connectButtonLabel2->text = Strings::Get(std::string_view("EVENTS_POPUP_CHECKOUT_BUTTON_TITLE"));
        return;
    }
    const Package* d = GetGiftData(packageType);
    if (!d) return;
    // The one-label layout hides the former price and centres the text at height 0, which also
    // undoes a two-label layout left by an earlier call.
    const auto single = [&](std::string text) {
        connectButtonLabel2->text = std::move(text);
        if (originalPriceLabel2) originalPriceLabel2->setEnabled(false);
        connectButtonLabel2->node().xform().setLocalPosition({2, 0, 0});
    };
    if (d->clickTitle != 4) return single(Strings::Get(std::string_view("CUSTOMIZE_NEW_POPUP_PRICE")));
    const std::string price =
        Strings::Get(std::string_view("CUSTOMIZE_NEW_POPUP_PRICE_4"), {PriceOf(d->price)});
    const auto former = FormerPrice(d->costPrice);
    // With a price of 30, a costPrice of "68" gives both labels, while "0" gives the 30 alone.
    if (!former) return single(price);
    connectButtonLabel2->text = price;
    if (originalPriceLabel2) {
        originalPriceLabel2->text =
            "[s]" + Strings::Get(std::string_view("UI_COINBOX_ORIGIN_PRICE"), {PriceOf(*former)}) + "[s]";
        // An earlier single layout may have hidden this label, so it is switched on again.
        originalPriceLabel2->setEnabled(true);
    }
    connectButtonLabel2->node().xform().setLocalPosition({2, -9, 0});
}

int M::GetPackageTypeByCharacterType(Characters::CharacterType characterType) {
    using CT = Characters::CharacterType;
    // These three characters have fixed types, returned even when no such package is listed.
    // Others take the type of the first record that names them, alone or in its list, and -1 means
    // none does.
    if (characterType == CT::summerHolidayCharacter01) return 54;
    if (characterType == CT::facebookRewardCharacter01) return 55;
    if (characterType == CT::Ayi) return 63;
    const std::string_view name = NameOf(characterType);
    for (const Package& d : mData)
        if (d.characterName == name || (!d.charactersList.empty() && Listed(d.charactersList, name)))
            return d.packageType;
    return -1;
}

int M::GetPackageTypeByBoardType(Rovurirediz::BoardType boardType) {
    // A fixed type as well, returned whether or not the package is listed.
    if (boardType == Rovurirediz::BoardType::divizedBoard) return 56;
    const std::string_view name = NameOf(boardType);
    for (const Package& d : mData)
        if (d.boardName == name || (!d.boardsList.empty() && d.boardsList.find(name) != std::string::npos))
            return d.packageType;
    return -1;
}

void M::ShowMultiCharAndBoardPopup() {
    if (!IsPackageAvailable(65)) return;
    // The check above has found type 65 in mData, and GetGiftData searches mData first, so the
    // pointer is not null and names the same record. It is copied before the popup is pushed.
    MultiCharAndBoardPopup::data() = *GetGiftData(65);
    UIScreenController::PushPopup("MultiCharAndBoardPopup");
}
