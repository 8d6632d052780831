// What a gift package grants, and the completion of its purchase: the grant, the selection of what it
// unlocked, its celebrations and analytics, the note that it was obtained, the first-recharge marks,
// the cloud backup when one is bound, and a save.
#include <algorithm>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/ItemData.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/social/SocialManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/PackageCenterPopup.h"
#include "shop/store/BuyHoverboardButton.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/wardrobe/CharacterScreen.h"
#include "ui/wardrobe/UIModelController.h"

using M = CustomizationDataManager;
using Package = CustomizationDataStruct;
using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;

namespace {
// Packages of these types grant the combination on show, not the names in their record. The award,
// the purchase mark and the celebration all ask this one test, so they stay in step.
bool IsPairType(int t) {
    return t == 14 || t == 33;
}
// A name of the package's record as a member; an unknown name is skipped with a warning.
std::optional<CT> NamedCharacter(const Package& d) {
    // An empty name is ordinary: the package grants no character, and nothing is logged.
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
// Resolves the board from the context and uses the record only for the warning. The grant and the
// celebration both come through here with the same context, so they agree on the board even if the
// popup's selection has changed in between.
std::optional<BT> ColourBoard(const Package& d, const M::AwardContext& context) {
    if (!context.colourBoard || context.colourBoard->empty()) return std::nullopt;
    const auto b = M::BoardByName(*context.colourBoard);
    if (!b) eng::Log::warning("Gift package " + d.productId + ": no board \"" + *context.colourBoard + "\"");
    return b;
}
// The board becomes the current one, and the wardrobe's shown one where a wardrobe runs.
void SelectBoard(BT board) {
    if (UIModelController* models = UIModelController::Instance())
        models->SelectCurrentlyShownBoard(board);
    else
        PlayerInfo::Instance().Boards().currentHoverboard(board);
}
// A loaded run's runner wears the character at once.
void RebuildRunner(CT character, bool useAssetInGameUI) {
    const auto record = Characters::Find(character);
    // A character without a record or a model name leaves the runner as it is.
    if (!record || record->modelName.empty()) return;
    if (CharacterModel* runner = CharacterModel::Runner())
        runner->ChangeCharacterModel(record->modelName, 0, false, false, true, useAssetInGameUI);
}
// True only when the bundle holds at least one hoverboard powerup. A bundle that only unlocks
// boards does not count, so its grant leaves the counters' number alone.
bool HoldsBoards(const ItemData& item) {
    if (!item.items) return false;
    const std::string_view name = NameOf(PowerupType::hoverboard);
    return std::any_of(item.items->begin(), item.items->end(),
                       [&](const auto& entry) { return entry.first == name && entry.second >= 1; });
}
// The board's custom themes at UI order 0 and 1 owned and on, shown on the preview and celebrated.
void GrantColourThemes(BT board) {
    HoverboardCustomizationData& themes = PlayerInfo::Instance().Boards().hoverboardCustomizationData();
    for (int i = 0; i < 2; ++i) {
        const auto id = HoverboardThemes::GetThemeIdentifier(board, i);
        // The loop index is both the UI order that finds the theme and the slot it is stored
        // under. Each theme is owned before it is switched on.
        themes.SetThemeAcquired(board, id, i, false);
        themes.SetThemeActive(board, id, true);
    }
    PlayerInfo::Instance().SetDirty();
}
}  // namespace

// Lists what the player still lacks, worked out afresh on each call, so it shrinks as things are
// granted. Only one half of each entry means anything: type 41 fills the character and puts normal
// as the board, type 48 fills the board and puts slick as the character. With three characters
// missing, type 41 gives three entries. Other types give an empty list.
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

// Takes a snapshot of the selections a purchase depends on: the board on trial, the colour board
// and the pair shown. They are shared state that can change while an order runs, so a caller can
// keep the snapshot and hand it to the overloads that take a context.
M::AwardContext M::ContextNow(const Package& d) {
    AwardContext context;
    context.tryBoard = currentShowTryBoardType;
    // The colour-board popup sells the package the button set; a package bought without it names its
    // board itself.
    if (ColorBoardData)
        context.colourBoard = ColorBoardData->boardName;
    else if (d.packageType == 64)
        context.colourBoard = d.boardName;
    // AnyCCH may move the current combination on, so it has to run before CurrentCCH is read.
    if (IsPairType(d.packageType) && AnyCCH()) context.pair = CurrentCCH();
    return context;
}

ItemData M::GetCustomAwardData(const Package& d) {
    return GetCustomAwardData(d, ContextNow(d));
}

// Builds the bundle without granting it. The types handled first return early and ignore the
// record's counts; the rest add up counts, treasure and names. A record with 5000 coins, 10 keys
// and a board name gives a bundle of those three things.
ItemData M::GetCustomAwardData(const Package& d, const AwardContext& context) {
    ItemData item;
    const int t = d.packageType;
    if (t == 15) {
        for (CT c : CustomizeNewPopupList_AllChars()) item.AddCharacter(c);
        for (BT b : CustomizeNewPopupList_AllBoards()) item.AddHoverboard(b);
        return item;
    }
    if (t == 65) {
        // This list was filled when the package was read and holds at most three pairs, each
        // wholly unowned at that time.
        for (const CharacterCombineHoverboard& p : d.MultiCharacterAndBoardList) {
            item.AddCharacter(p.character);
            item.AddHoverboard(p.board);
        }
        return item;
    }
    if (t == 41 || t == 48) {
        for (const CharacterCombineHoverboard& p : GetUltimateGiftDatas(t)) {
            // The other half of each entry is only a filler (normal or slick), so just the half
            // that belongs to the type is added.
            if (t == 41) item.AddCharacter(p.character);
            if (t == 48) item.AddHoverboard(p.board);
        }
        return item;
    }
    if (t == 64) {
        if (const auto b = ColourBoard(d, context)) item.AddHoverboard(*b);
        return item;
    }
    if (t == 62) {
        // BT::normal stands for no board on trial; the bundle then stays empty.
        if (context.tryBoard != BT::normal) item.AddHoverboard(context.tryBoard);
        return item;
    }
    // The counts come from the reply, so zero and negative ones are left out here.
    if (d.iGoldNum >= 1) item.AddCurrency(Currencys::CurrencyType::coin, d.iGoldNum);
    if (d.iKeyNum >= 1) item.AddCurrency(Currencys::CurrencyType::key, d.iKeyNum);
    if (d.iHoverboardNum >= 1) item.AddPowerup(PowerupType::hoverboard, d.iHoverboardNum);
    if (d.iPlus5ItemNum >= 1) item.AddPowerup(PowerupType::scorebooster, d.iPlus5ItemNum);
    if (d.iHeadStartNum >= 1) item.AddPowerup(PowerupType::headstart2000, d.iHeadStartNum);
    if (d.TreasureID >= 1) item.AddTreasure(d.TreasureID, 1);
    if (d.iGoldKeyNum >= 1) item.AddCurrency(Currencys::CurrencyType::treasureKey, d.iGoldKeyNum);
    // Pair types skip the record's names altogether; their character and board come from the
    // context.
    if (!IsPairType(t)) {
        if (const auto c = NamedCharacter(d)) item.AddCharacter(*c);
        if (const auto b = NamedBoard(d)) item.AddHoverboard(*b);
    } else if (context.pair) {
        // Only what the player lacks of the pair shown: the grant skips an owned half.
        item.AddCharacter(context.pair->character);
        item.AddHoverboard(context.pair->board);
    }
    return item;
}

// Notes the purchase with its price, version and local time. The types turned away here get no
// such note: for the pair types OnBuySuccess stores the time of purchase instead, and for 16 and
// 17 the name last bought. A null record is ignored.
void M::markAsBought(const Package* d) {
    if (!d) return;
    const int t = d->packageType;
    if (IsPairType(t) || t == 16 || t == 17 || t == 62) return;
    PlayerInfo::Instance().Offers().updateCusomizationFlag(
        {d->price, d->priceType, d->version_num, ProfileClock::NowLocal()});
    // The front screen drops the buttons of what is no longer on offer.
    if (UIScreenController::GetTopScreenName() == "FrontUI")
        if (FrontScreen* front = FrontScreen::front_) {
            front->RefreshPackageButton2();
            front->RefreshButtons(front->rightButtons);
        }
}

// Searches both package lists. An empty id is never a gift product.
bool M::IsGiftProductId(std::string_view productId) {
    return GetDataByProductId(productId) != nullptr;
}

// For a caller that kept no snapshot: the selections are read now, at completion, and not when the
// order began.
bool M::OnBuySuccess(const Package& d) {
    return OnBuySuccess(d, ContextNow(d));
}

// Completes a purchase in a fixed order: build the bundle, check it, grant it, then log, select
// and celebrate, and last mark, back up and save. It returns false only for a bundle that cannot
// be read, and in that case nothing has been granted, marked or saved.
bool M::OnBuySuccess(const Package& d, const AwardContext& context) {
    PlayerInfo& p = PlayerInfo::Instance();
    const int t = d.packageType;
    // Built before the grant because types 41 and 48 list what is still unowned; after Get the
    // same call would no longer name what was bought.
    ItemData item = GetCustomAwardData(d, context);
    // The whole bundle is read first: a bundle that cannot be read grants nothing. A treasure that finds
    // the grid full goes to the overflow cells (the grant places it there), so the grid's room is no
    // reason to withhold it.
    if (const auto why = item.Unreadable()) {
        eng::Log::error("Gift package " + d.productId + " not granted: " + *why);
        return false;
    }
    // The hoverboard counters float "+N" of this grant as their stock rises: told before the grant.
    if (HoldsBoards(item)) BuyHoverboardButton::s_hoverBoardNum = d.iHoverboardNum;
    item.Get();
    const auto packagesReason = [] { return EventLog::CurrencyReason().codeOf(EventLog::BUYPACKAGES); };
    // The last field is the price, two commas and the board name, so the middle column stays
    // empty.
    const auto succeedBuy = [&](std::string_view boardName) {
        EventLog::LogStr(EventLogType::succeedBuy, EventLog::GetPackagePlace(),
                         InAppManager::GetSubProductId(d.productId),
                         ProfileClock::FormatDouble(d.price) + ",," + std::string(boardName));
    };
    // Type 15 skips the events, selections and celebrations, but is still marked, backed up and
    // saved below.
    if (t != 15) {
        if (t == 41 || t == 48) {
            EventLog::LogStr(EventLogType::UltimateGift, "UltimateGiftPrice",
                             ProfileClock::FormatDouble(d.price));
        } else if (t == 65) {
            succeedBuy("mumbaiBoard02");
            for (const CharacterCombineHoverboard& pair : d.MultiCharacterAndBoardList) {
                UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(pair.character), 0);
                UIScreenController::ShowUnlockAnimationForHoverboard(pair.board, 0, true,
                                                                     static_cast<int>(pair.character));
            }
        } else if (t == 64 || t == 62) {
            // Resolves the board by the same rules as GetCustomAwardData, so what is celebrated is
            // what was granted. Without a board only the purchase event is logged.
            const std::optional<BT> board =
                t == 62
                    ? (context.tryBoard != BT::normal ? std::optional<BT>(context.tryBoard) : std::nullopt)
                    : ColourBoard(d, context);
            succeedBuy(t == 62 ? NameOf(context.tryBoard) : std::string_view("mumbaiBoard02"));
            if (board) {
                HoverboardManager& shown = HoverboardManager::Instance();
                // The displayed sets are reset before the themes are granted. They are put on
                // again only after the board is selected, so sets 0 and 1 go on with the new board
                // in place.
                shown.ResetDisplayedCustomSets(*board);
                GrantColourThemes(*board);
                SelectBoard(*board);
                shown.DisplayCustomSet(0, true);
                shown.DisplayCustomSet(1, true);
                UIScreenController::ShowUnlockAnimationForHoverboard(*board, 0, false, 0);
            }
        } else {
            // The balance is read after item.Get(), so the event carries the amount the grant left
            // together with the change.
            if (d.iGoldNum >= 1)
                EventLog::MoneyFlow(EventLog::add, p.amountOfCoins(), d.iGoldNum, packagesReason(),
                                    EventLog::CurrencyType().codeOf(EventLog::GOLD),
                                    p.Missions().missionCompletedSum(), "");
            if (d.iKeyNum >= 1)
                EventLog::MoneyFlow(EventLog::add, p.amountOfKeys(), d.iKeyNum, packagesReason(),
                                    EventLog::CurrencyType().codeOf(EventLog::KEY),
                                    p.Missions().missionCompletedSum(), "");
            if (d.TreasureID >= 1) {
                // The full grid only adds a tip; the treasure is celebrated either way.
                if (TreasureMgr::Instance().IsTreasureGridFull())
                    UIScreenController::QueueSlideIn(
                        UIScreenController::SlideInType::TwoLineTip,
                        Strings::Get(std::string_view("GIFT_TREASURE_BOX_FULL"), {"\n"}));
                UIScreenController::ShowUnlockTreasure(d.TreasureID);
            }
            if (IsPairType(t)) {
                AnyCCH();  // may move the current combination on; its answer is not used
                CharacterScreen::foreRefreshCharacters = true;
                // The pair granted is the one shown when the order began: the combination may since have
                // moved on to one the player does not own.
                const CharacterCombineHoverboard pair = context.pair ? *context.pair : CurrentCCH();
                p.Collection().currentCharacter(pair.character);
                p.Collection().currentThemeIndex(0);
                RebuildRunner(pair.character, true);
                UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(pair.character), 0);
                // The animation on the next line takes its board from the profile, so the
                // selection has to come first.
                SelectBoard(pair.board);
                UIScreenController::ShowUnlockAnimationForHoverboard(p.Boards().currentHoverboard(), 0, false,
                                                                     0);
                p.Offers().LastBuySuperLimitPackageTime(ProfileClock::NowLocal());
            } else {
                if (const auto c = NamedCharacter(d)) {
                    p.Collection().currentCharacter(*c);
                    RebuildRunner(*c, false);
                    // A character unlocked by tokens gets no animation here, but is still
                    // selected, worn and logged.
                    if (Characters::characterData.Get(*c).unlockType != Characters::UnlockType::tokens)
                        UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(*c), 0);
                    EventLog::LogStr(EventLogType::GiftUnlockCharacter, std::string(NameOf(*c)), d.name);
                }
                if (const auto b = NamedBoard(d)) {
                    SelectBoard(*b);
                    UIScreenController::ShowUnlockAnimationForHoverboard(p.Boards().currentHoverboard(), 0,
                                                                         false, 0);
                    EventLog::LogStr(EventLogType::GiftUnlockHoverboard, std::string(NameOf(*b)), d.name);
                }
                // The package centre's city-edition tab moves on to the next item at its next showing.
                if (t == 17) {
                    // The last name bought is kept separately for a popup opened from the game
                    // over screen and for one opened elsewhere, so a purchase in one place leaves
                    // the other's record alone. Type 16 below does the same for boards.
                    if (CustomizeGiftNewPopup::isFromGameOverScreen_)
                        p.Offers().LastBuyChineseCharacter_SC_Singapore(d.characterName);
                    else
                        p.Offers().LastBuyChineseCharacter_SC(d.characterName);
                    PackageCenterPopup::ChangCharacterContern = true;
                }
                if (t == 16) {
                    if (CustomizeGiftNewPopup::isFromGameOverScreen_)
                        p.Offers().LastBuyHoverBoard_SC_Singapore(d.boardName);
                    else
                        p.Offers().LastBuyHoverBoard_SC(d.boardName);
                    PackageCenterPopup::ChangBoardContern = true;
                }
            }
        }
        // ReadPackage clears this mark when a type 46 package with another id arrives. The mark
        // for type 45 is not cleared there.
        if (t == 46) p.Purchases().HasBuyStageFirstRecharge(true);
        if (t == 45) p.Purchases().HasBuyFirstRecharge(true);
    }
    markAsBought(&d);
    if (DataMigrateManager::Instance().HasBoundPhoneNumber() || p.HasUnlockedRestore()) {
        // Set before the backup starts, so that the backup can see it.
        DataRestoreManager::Instance().NeedToAddGiftID = true;
        SocialManager::instance().SaveRestoreData(true);
    }
    p.SetDirty();
    // Saved last, so that the one write holds the grant, the selection and the marks.
    p.Save();
    return true;
}

// Gives the whole ultimate gift straight to the profile, without an ItemData bundle. Types other
// than 41 and 48 grant nothing, because their list is empty, but the bought flag is still set and
// the profile is still saved.
void M::GetUltimateGiftReward(const Package& gift) {
    m_todayBuyUltimate = true;
    PlayerInfo& p = PlayerInfo::Instance();
    for (const CharacterCombineHoverboard& pair : GetUltimateGiftDatas(gift.packageType)) {
        // Ownership is tested again for each entry, so a character that an earlier step of the
        // loop has already unlocked is not given or logged twice.
        if (gift.packageType == 41 && !OwnsCharacter(pair.character)) {
            // Hands over as many tokens as the character's full price.
            p.Collection().CollectToken(pair.character, Characters::characterData.Get(pair.character).Price,
                                        false, false);
            EventLog::LogStr(EventLogType::GiftUnlockCharacter, std::string(NameOf(pair.character)),
                             gift.name);
        }
        if (gift.packageType == 48 && !OwnsBoard(pair.board)) {
            p.Boards().UnlockHoverboard(pair.board, false);
            EventLog::LogStr(EventLogType::GiftUnlockHoverboard, std::string(NameOf(pair.board)), gift.name);
        }
    }
    p.SetDirty();
    p.Save();
    SocialManager::instance().SaveRestoreData(true);
}

// Finds a pair of which the player owns neither half, searching from the end of the table. The
// first pair is never offered: with four pairs the loop looks at 3, 2 and 1. If none fits, the
// result is a default pair and not an error.
CharacterCombineHoverboard M::GetStageFirstRechargeCharAndBoard() {
    const auto& list = CombineList();
    for (std::size_t i = list.size(); i-- > 1;)
        if (!OwnsCharacter(list[i].character) && !OwnsBoard(list[i].board)) return list[i];
    return {};
}
