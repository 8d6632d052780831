// The New Year packages: three character-and-board packages the server does not send, built on the
// device from the online switch and window. While they exist their characters and boards are
// gift-package items of the catalogue, so the wardrobe leads to the package.
#include <string>
#include <string_view>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "shop/iap/InAppData.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/UIModelController.h"

using M = CustomizationDataManager;
using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;

namespace {
struct NewYearPair {
    int type;
    CT character;
    BT board;
};
// Listed in build order. The types have to match those in NewYearButtonHelper's m_packageList,
// which looks packages up by them.
constexpr NewYearPair kPairs[] = {
    {1001, CT::lionMan, BT::lionBoard}, {1002, CT::lvbu, BT::horseBoard}, {1003, CT::xiaohu, BT::harbinPig}};
}  // namespace

void M::CheckCreateNewYearPackage() {
    if (!OnlineSettings::instance().NewYearPackageEnable()) return;
    if (m_hasCreateNewYearPackage) return;
    // Set before anything is built, so the attempt counts even if no package results: one refused
    // for ownership or bad dates is not retried while the flag stands. With the switch off the
    // flag is left alone, and a later call can still build.
    m_hasCreateNewYearPackage = true;
    for (const NewYearPair& p : kPairs) {
        // False has two causes. An owned half skips just this pair, so with 1001 refused 1002 and
        // 1003 still get their turn; the date test below catches the other cause.
        if (CreateNewYearPackage(p.character, p.board, p.type)) continue;
        // A window date that does not read ends the building: the later packages are not built either.
        if (!OnlineSettings::instance().NewYearPackageStartTime() ||
            !OnlineSettings::instance().NewYearPackageEndTime())
            return;
    }
}

bool M::CreateNewYearPackage(CT characterType, BT boardType, int packageType) {
    // Owning either half is enough to refuse, and this comes before any catalogue change, so the
    // entries of a refused pair keep their unlock type and dates.
    if (OwnsCharacter(characterType) || OwnsBoard(boardType)) return false;
    const auto start = OnlineSettings::instance().NewYearPackageStartTime();
    const auto end = OnlineSettings::instance().NewYearPackageEndTime();
    // Both dates are checked before the first dereference and before the catalogue is touched.
    if (!start || !end) {
        eng::Log::warning("New Year packages: the window's dates are not yyyyMMdd; no package built");
        return false;
    }
    // The entry is edited in the optional and written back with Set. A character missing from the
    // catalogue is passed over, and the package is still built.
    if (auto c = Characters::characterData.TryGet(characterType)) {
        c->unlockType = Characters::UnlockType::giftPackage;
        c->hasOnlineSettings = true;
        c->defaultExpirationDate = *end;
        c->defaultStartDate = *start;
        Characters::characterData.Set(characterType, std::move(*c));
    }
    // This package also puts its window on a second character. Only the dates change there, not
    // the unlock type, and GrantNewYearPackage does not collect that character.
    if (characterType == CT::lvbu)
        if (auto partner = Characters::characterData.TryGet(CT::diaoChanCharacter)) {
            partner->defaultExpirationDate = *end;
            partner->defaultStartDate = *start;
            Characters::characterData.Set(CT::diaoChanCharacter, std::move(*partner));
        }
    if (auto b = Rovurirediz::boardData.TryGet(boardType)) {
        b->unlockType = Rovurirediz::UnlockType::giftPackage;
        b->hasOnlineTimeLimit = true;
        b->defaultExpirationTime = *end;
        b->defaultStartDate = *start;
        Rovurirediz::boardData.Set(boardType, std::move(*b));
    }
    Package d;
    d.packageType = packageType;
    d.name = Strings::Get(std::string_view("UI_LAYOUT_FESTIVAL_NEW_YEAR_TITLE"));
    d.subTitle = Strings::Get(std::string_view("NEW_YEAR_PACKAGE_SUBTITLE"));
    d.price = 30.0f;
    d.productId = std::string(InAppData::inAppTierGiftThridPay_30_16);
    d.costPrice = "100";
    // Items are stored by name and turned back into enum values by the grant, the button and the
    // popup. The character's name is mostly matched with exact case, so it has to stay as NameOf
    // spells it.
    d.characterName = std::string(NameOf(characterType));
    d.boardName = std::string(NameOf(boardType));
    d.activityStartTime = *start;
    d.activityEndTime = *end;
    d.payType = {0};
    d.clickTitle = 4;
    // Equal to price over costPrice, 30 / 100, but not computed from them: a new price needs this
    // changed by hand.
    d.discount = 0.3f;
    d.try_ = 1;
    d.try_Num = 1;
    mData.push_back(std::move(d));
    return true;
}

bool M::GrantNewYearPackage(const Package& d) {
    // Both names are resolved before the first grant, so a bad record gives nothing rather than
    // half a package. The character must also be in the catalogue, since its Price is needed
    // below.
    const auto c = EnumFromName<CT>(d.characterName);
    const auto b = EnumFromName<BT>(d.boardName, true);
    const auto character = c ? Characters::characterData.TryGet(*c) : std::nullopt;
    if (!character || !b) {
        eng::Log::error("New Year package " + std::to_string(d.packageType) + ": \"" + d.characterName +
                        "\" or \"" + d.boardName + "\" names no item; nothing granted");
        return false;
    }
    PlayerInfo& p = PlayerInfo::Instance();
    p.Collection().CollectToken(*c, character->Price, false, true);
    p.Collection().currentCharacter(*c);
    p.Collection().currentThemeIndex(0);
    // The model controller may not exist at this moment; the profile's selection above is made
    // either way.
    if (UIModelController* models = UIModelController::Instance())
        models->SelectCurrentModel(static_cast<int>(*c), 0);
    UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(*c), 0);
    p.Boards().UnlockHoverboard(*b, false);
    HoverboardManager::Instance().SelectCurrentlyShownBoard(*b);
    // The board is read back from the profile, not taken from *b, so the unlock and the selection
    // have to come first.
    UIScreenController::ShowUnlockAnimationForHoverboard(p.Boards().currentHoverboard(), 0, false, 0);
    // Marked after the last profile change, so the mark covers both the character and the board.
    p.SetDirty();
    return true;
}
