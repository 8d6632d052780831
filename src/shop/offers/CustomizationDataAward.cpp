// What a gift package grants, and the completion of its purchase: the grant, the selection of what it
// unlocked, its celebrations and analytics, the note that it was obtained, the first-recharge marks,
// the cloud backup when one is bound, and a save.
#include <algorithm>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/ItemData.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/social/SocialManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "ui/framework/UIScreenController.h"

using M = CustomizationDataManager;
using Package = CustomizationDataStruct;
using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;

namespace {
bool IsPairType(int t) {
    return t == 14 || t == 33;
}
// A name of the package's record as a member; an unknown name is skipped with a warning.
std::optional<CT> NamedCharacter(const Package& d) {
    if (d.characterName.empty()) return std::nullopt;
    const auto c = M::CharacterByName(d.characterName);
    if (!c) eng::Log::warning("Gift package " + d.productId + ": no character \"" + d.characterName + "\"");
    return c;
}
std::optional<BT> NamedBoard(const Package& d) {
    if (d.boardName.empty()) return std::nullopt;
    const auto b = M::BoardByName(d.boardName);
    if (!b) eng::Log::warning("Gift package " + d.productId + ": no board \"" + d.boardName + "\"");
    return b;
}
}  // namespace

std::vector<CharacterCombineHoverboard> M::GetUltimateGiftDatas(int type) {
    std::vector<CharacterCombineHoverboard> out;
    if (type == 41)
        for (CT c : Characters::characterOrder)
            if (!OwnsCharacter(c)) out.push_back({c, BT::normal});
    if (type == 48)
        for (BT b : Rovurirediz::boardOrder)
            if (!OwnsBoard(b)) out.push_back({CT::slick, b});
    return out;
}

ItemData M::GetCustomAwardData(const Package& d) {
    ItemData item;
    const int t = d.packageType;
    if (t == 15) {
        for (CT c : CustomizeNewPopupList_AllChars()) item.AddCharacter(c);
        for (BT b : CustomizeNewPopupList_AllBoards()) item.AddHoverboard(b);
        return item;
    }
    if (t == 65) {
        for (const CharacterCombineHoverboard& p : d.MultiCharacterAndBoardList) {
            item.AddCharacter(p.character);
            item.AddHoverboard(p.board);
        }
        return item;
    }
    if (t == 41 || t == 48) {
        for (const CharacterCombineHoverboard& p : GetUltimateGiftDatas(t)) {
            if (t == 41) item.AddCharacter(p.character);
            if (t == 48) item.AddHoverboard(p.board);
        }
        return item;
    }
    if (t == 64) {
        if (const auto& colour = ColorBoardData)
            if (const auto b = NamedBoard(*colour)) item.AddHoverboard(*b);
        return item;
    }
    if (t == 62) {
        item.AddHoverboard(currentShowTryBoardType);
        return item;
    }
    if (d.iGoldNum >= 1) item.AddCurrency(Currencys::CurrencyType::coin, d.iGoldNum);
    if (d.iKeyNum >= 1) item.AddCurrency(Currencys::CurrencyType::key, d.iKeyNum);
    if (d.iHoverboardNum >= 1) item.AddPowerup(PowerupType::hoverboard, d.iHoverboardNum);
    if (d.iPlus5ItemNum >= 1) item.AddPowerup(PowerupType::scorebooster, d.iPlus5ItemNum);
    if (d.iHeadStartNum >= 1) item.AddPowerup(PowerupType::headstart2000, d.iHeadStartNum);
    if (d.TreasureID >= 1) item.AddTreasure(d.TreasureID, 1);
    if (d.iGoldKeyNum >= 1) item.AddCurrency(Currencys::CurrencyType::treasureKey, d.iGoldKeyNum);
    if (!IsPairType(t)) {
        if (const auto c = NamedCharacter(d)) item.AddCharacter(*c);
        if (const auto b = NamedBoard(d)) item.AddHoverboard(*b);
    } else if (AnyCCH()) {
        const CharacterCombineHoverboard pair = CurrentCCH();
        item.AddCharacter(pair.character);
        item.AddHoverboard(pair.board);
    }
    return item;
}

void M::markAsBought(const Package* d) {
    if (!d) return;
    const int t = d->packageType;
    if (IsPairType(t) || t == 16 || t == 17 || t == 62) return;
    PlayerInfo::Instance().Offers().updateCusomizationFlag(
        {d->price, d->priceType, d->version_num, ProfileClock::NowLocal()});
}

bool M::IsGiftProductId(std::string_view productId) {
    return GetDataByProductId(productId) != nullptr;
}

bool M::OnBuySuccess(const Package& d) {
    PlayerInfo& p = PlayerInfo::Instance();
    const int t = d.packageType;
    const ItemData item = GetCustomAwardData(d);
    // The whole bundle is checked first: a bundle that cannot be granted grants nothing.
    if (const auto why = item.Validate()) {
        eng::Log::error("Gift package " + d.productId + " not granted: " + *why);
        return false;
    }
    item.Get();
    if (t != 15) {
        if (t == 41 || t == 48) {
            m_todayBuyUltimate = true;
            EventLog::LogStr(EventLogType::UltimateGift, "UltimateGiftPrice",
                             ProfileClock::FormatDouble(d.price));
        } else if (t == 65) {
            for (const CharacterCombineHoverboard& pair : d.MultiCharacterAndBoardList) {
                UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(pair.character), 0);
                UIScreenController::ShowUnlockAnimationForHoverboard(pair.board, 0, true,
                                                                     static_cast<int>(pair.character));
            }
        } else if (t == 64 || t == 62) {
            const std::optional<BT> board = t == 62          ? std::optional<BT>(currentShowTryBoardType)
                                            : ColorBoardData ? NamedBoard(*ColorBoardData)
                                                             : std::nullopt;
            if (board) {
                p.Boards().currentHoverboard(*board);
                UIScreenController::ShowUnlockAnimationForHoverboard(*board, 0, false, 0);
            }
        } else if (IsPairType(t)) {
            AnyCCH();
            const CharacterCombineHoverboard pair = CurrentCCH();
            p.Collection().currentCharacter(pair.character);
            p.Collection().currentThemeIndex(0);
            UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(pair.character), 0);
            p.Boards().currentHoverboard(pair.board);
            UIScreenController::ShowUnlockAnimationForHoverboard(pair.board, 0, false, 0);
            p.Offers().LastBuySuperLimitPackageTime(ProfileClock::NowLocal());
        } else {
            if (d.TreasureID >= 1) UIScreenController::ShowUnlockTreasure(d.TreasureID);
            if (const auto c = NamedCharacter(d)) {
                p.Collection().currentCharacter(*c);
                if (Characters::characterData.Get(*c).unlockType != Characters::UnlockType::tokens)
                    UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(*c), 0);
                EventLog::LogStr(EventLogType::GiftUnlockCharacter, std::string(NameOf(*c)), d.name);
            }
            if (const auto b = NamedBoard(d)) {
                p.Boards().currentHoverboard(*b);
                UIScreenController::ShowUnlockAnimationForHoverboard(p.Boards().currentHoverboard(), 0, false,
                                                                     0);
                EventLog::LogStr(EventLogType::GiftUnlockHoverboard, std::string(NameOf(*b)), d.name);
            }
            if (t == 17) {
                if (CustomizeGiftNewPopup::isFromGameOverScreen_)
                    p.Offers().LastBuyChineseCharacter_SC_Singapore(d.characterName);
                else
                    p.Offers().LastBuyChineseCharacter_SC(d.characterName);
            }
            if (t == 16) {
                if (CustomizeGiftNewPopup::isFromGameOverScreen_)
                    p.Offers().LastBuyHoverBoard_SC_Singapore(d.boardName);
                else
                    p.Offers().LastBuyHoverBoard_SC(d.boardName);
            }
        }
        if (t == 46) p.Purchases().HasBuyStageFirstRecharge(true);
        if (t == 45) p.Purchases().HasBuyFirstRecharge(true);
    }
    markAsBought(&d);
    if (DataMigrateManager::Instance().HasBoundPhoneNumber() || p.HasUnlockedRestore()) {
        DataRestoreManager::Instance().NeedToAddGiftID = true;
        SocialManager::instance().SaveRestoreData(true);
    }
    p.Save();
    return true;
}
