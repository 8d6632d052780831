/*
 * Exchanges medals for a character or a board from a fixed list. The player's profile holds both
 * the medal balance and the ownership, so this object keeps no progress of its own. Wherever an
 * award is read, the character is looked at before the board, so an entry carrying both counts as
 * a character throughout.
 */
#include "events/holiday/RedeemSystemManager.h"

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "ui/framework/TextOrKey.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/CharacterScreen.h"

std::string RedeemCharacter::CharacterName() const {
    if (characterType) return TextOrKey(Characters::characterData.Get(*characterType).name);
    if (boardType) return TextOrKey(Rovurirediz::boardData.Get(*boardType).name);
    return {};
}

bool RedeemCharacter::HasBeenRedeemed() const {
    PlayerInfo& p = PlayerInfo::Instance();
    if (characterType) return p.Collection().IsCollectionComplete(*characterType);
    if (boardType) return p.Boards().isHoverboardUnlocked(*boardType);
    return false;
}

RedeemSystemManager& RedeemSystemManager::Instance() {
    static RedeemSystemManager instance;
    return instance;
}

RedeemSystemManager::RedeemSystemManager() {
    using C = Characters::CharacterType;
    using B = Rovurirediz::BoardType;
    // Each row sets one of the two types, then the price in medals.
    list_ = {{std::nullopt, B::lionBoard, 80},
             {std::nullopt, B::DragonBoard, 80},
             {std::nullopt, B::charmBoard, 150},
             {C::wuchang, std::nullopt, 100},
             {C::summerHolidayCharacter01, std::nullopt, 100},
             {C::lionMan, std::nullopt, 100}};
}

bool RedeemSystemManager::RedeemCharacter(const ::RedeemCharacter& award) {
    PlayerInfo& p = PlayerInfo::Instance();
    if (!award.characterType && !award.boardType) return false;
    // The balance may equal the price: with 80 medals an 80-medal board is granted and 0 remain,
    // with 79 nothing changes.
    if (award.HasBeenRedeemed() || p.AmountOfMedals() < award.requireMedals) return false;
    // The medals go with the unlock in one save, so a closed game never keeps one without the other.
    p.AmountOfMedals(p.AmountOfMedals() - award.requireMedals);
    if (award.characterType) {
        const Characters::CharacterType c = *award.characterType;
        // The character's whole Price is handed over as the token amount in one step, into the
        // same collection that HasBeenRedeemed checks.
        p.Collection().CollectToken(c, Characters::characterData.Get(c).Price, true, true);
        // Saved before the celebration starts, so the exchange does not depend on the animation
        // finishing.
        p.SaveIfDirty();
        UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(c), 0);
        CharacterScreen::needToRefreshSuperMysteryBoxRecyclableCharacter = true;
    } else {
        p.Boards().UnlockHoverboard(*award.boardType, true);
        p.SaveIfDirty();
        UIScreenController::ShowUnlockAnimationForHoverboard(*award.boardType);
    }
    return true;
}
