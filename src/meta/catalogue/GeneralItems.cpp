/*
 * Gives each kind of item its parsed id, its texts and icon, and its way of being granted. A
 * constructor turns the id text into an enumeration member or calls Fail, after which the factory
 * discards the item. Names and icons come from the catalogues, while grants go to the player's
 * profile or to the reward queue. UseItem grants at once; UseItemWithTips does the same without a
 * celebration and otherwise answers true only when it has shown or queued something.
 */
#include "meta/catalogue/GeneralItems.h"

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/Upgrades.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/wardrobe/CharacterScreen.h"

// Does not throw: the object stays alive with its member at the zero value, so Successful() has to
// be asked before the item is used.
void AGeneralItem::Fail(std::string_view failure) {
    isSuccessful = false;
    eng::Log::error("--------------物品子类型错误 : " + id + " - " + std::string(failure));
}

// ---- characters ----

CharacterItem::CharacterItem(std::string itemId, int amount) : AGeneralItem(std::move(itemId), amount) {
    // Reads the base's id, because itemId was moved into the base and no longer holds the text.
    if (const auto c = ParseItemId<Characters::CharacterType>(id))
        character = *c;
    else
        Fail("no character of that name");
}

std::string CharacterItem::Name() const {
    // A member without a catalogue record gets an empty name instead of a failure.
    const auto model = Characters::Find(character);
    return model ? Strings::Get(model->name) : std::string();
}

void CharacterItem::SetIcon(ui::Sprite& sprite) const {
    HUIResourcer::SetItemIcon(sprite, std::string(NameOf(character)));
}

// Gives the record's whole price in tokens, also for a character already owned (its stored count only
// rises); a member without a record (allHolidayCharacters) has no price to give.
void CharacterItem::UseItem() {
    const auto model = Characters::Find(character);
    if (!model) return;
    // The amount of the item plays no part: amounts 1 and 3 both give the character's price once.
    PlayerInfo::Instance().Collection().CollectToken(character, model->Price, true, true);
    CharacterScreen::needToRefreshSuperMysteryBoxRecyclableCharacter = true;
}

// With a celebration, a character whose collection is complete gets no tokens and the answer is
// false; without one, UseItem still adds them.
bool CharacterItem::UseItemWithTips(bool celebration) {
    if (!celebration) {
        UseItem();
        return false;
    }
    // Asked before the grant, because the tokens given by UseItem may themselves complete the
    // collection, and a later check would then skip the animation for a fresh unlock.
    if (PlayerInfo::Instance().Collection().IsCollectionComplete(character)) return false;
    UseItem();
    UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(character), 0);
    return true;
}

// ---- boards ----

HoverboardItem::HoverboardItem(std::string itemId, int amount) : AGeneralItem(std::move(itemId), amount) {
    if (const auto b = ParseItemId<Rovurirediz::BoardType>(id))
        hoverboard = *b;
    else
        Fail("no board of that name");
}

std::string HoverboardItem::Name() const {
    const auto board = Rovurirediz::Find(hoverboard);
    return board ? Strings::Get(board->name) : std::string();
}

void HoverboardItem::SetIcon(ui::Sprite& sprite) const {
    HUIResourcer::SetItemIcon(sprite, std::string(NameOf(hoverboard)));
}

// Granting a board twice changes nothing, and the amount is not read: a board is either unlocked
// or not.
void HoverboardItem::UseItem() {
    auto& boards = PlayerInfo::Instance().Boards();
    if (!boards.isHoverboardUnlocked(hoverboard)) boards.UnlockHoverboard(hoverboard, true);
}

bool HoverboardItem::UseItemWithTips(bool celebration) {
    if (!celebration) {
        UseItem();
        return false;
    }
    auto& boards = PlayerInfo::Instance().Boards();
    // An owned board answers false, so that the caller does not open a popup with nothing new to
    // show.
    if (boards.isHoverboardUnlocked(hoverboard)) return false;
    // Unlocks directly instead of through UseItem, because the second argument differs: false
    // here, where the animation follows, and true there.
    boards.UnlockHoverboard(hoverboard, false);
    UIScreenController::ShowUnlockAnimationForHoverboard(hoverboard);
    return true;
}

// ---- power-ups ----

OrdinaryItem::OrdinaryItem(std::string itemId, int amount) : AGeneralItem(std::move(itemId), amount) {
    if (const auto p = ParseItemId<PowerupType>(id))
        powerup = *p;
    else
        Fail("no power-up of that name");
}

std::string OrdinaryItem::Name() const {
    // Looked up with find, so a power-up missing from the table yields an empty name and adds no
    // entry.
    const auto it = Upgrades::upgrades.find(powerup);
    return it == Upgrades::upgrades.end() ? std::string() : Strings::Get(it->second.name);
}

void OrdinaryItem::SetIcon(ui::Sprite& sprite) const {
    // Without a table entry the sprite keeps whatever icon it had.
    if (const auto it = Upgrades::upgrades.find(powerup); it != Upgrades::upgrades.end())
        HUIResourcer::SetItemIcon(sprite, std::string(it->second.iconName));
}

// A box item reveals one box whatever its amount; the regular box also raises the box stock.
void OrdinaryItem::UseItem() {
    if (powerup == PowerupType::supermysterybox) {
        RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::SuperMysteryBox);
        CelebrationPopup::QueueMysteryBox();
        // Leaves before the stock is raised, so a super box is only revealed.
        return;
    }
    if (powerup == PowerupType::mysterybox) {
        RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::MysteryBox);
        CelebrationPopup::QueueMysteryBox();
    }
    // The regular box arrives here too, since its branch does not return: an amount of 3 queues
    // one box to reveal and adds 3 to the stock.
    PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(powerup, num);
}

// With a celebration the profile is not touched here: the power-up and its full amount are handed
// to RewardManager as one reward. The box kinds get no special handling on this path.
bool OrdinaryItem::UseItemWithTips(bool celebration) {
    if (!celebration) {
        UseItem();
        return false;
    }
    CelebrationReward reward;
    reward.origin = CelebrationRewardOrigin::NormalAward;
    reward.rewardType = CelebrationRewardType::powerup;
    reward.amount = num;
    reward.powerupType = powerup;
    RewardManager::AddRewardToUnlock(reward, true);
    return true;
}

// ---- physical goods ----

PhysicalGoodItem::PhysicalGoodItem(std::string itemId, int amount) : AGeneralItem(std::move(itemId), amount) {
    if (const auto g = ParseItemId<PhysicalGoodsType>(id))
        goodType = *g;
    else
        Fail("no physical good of that name");
}

// Only the card and the money have a worth text, filled with the amount: 50 puts "50" into the
// string. The other goods answer an empty text.
std::string PhysicalGoodItem::Desc() const {
    switch (goodType) {
        case PhysicalGoodsType::Card_JD:
            return Strings::Get(std::string_view("PHYSICAL_JD_CARD_WORTH"), {std::to_string(num)});
        case PhysicalGoodsType::Money_RMB:
            return Strings::Get(std::string_view("PHYSICAL_CASH_PACKET_WORTH"), {std::to_string(num)});
        default:
            return {};
    }
}

std::string PhysicalGoodItem::Name() const {
    switch (goodType) {
        case PhysicalGoodsType::Card_JD:
            return Strings::Get(std::string_view("PHYSICAL_JD_CARD"));
        case PhysicalGoodsType::Money_RMB:
            return Strings::Get(std::string_view("UI_LAYOUT_RED_PACKET"));
        default:
            return {};
    }
}

void PhysicalGoodItem::SetIcon(ui::Sprite& sprite) const {
    // Covers the four declared goods without a default, so a value outside them leaves the sprite
    // unchanged.
    switch (goodType) {
        case PhysicalGoodsType::Card_JD:
            HUIResourcer::SetItemIcon(sprite, "Card_JD");
            break;
        case PhysicalGoodsType::Money_RMB:
            HUIResourcer::SetItemIcon(sprite, std::string());
            break;
        case PhysicalGoodsType::Tel_Fare:
            HUIResourcer::SetItemIcon(sprite, "Tel_Fare");
            break;
        case PhysicalGoodsType::Toy_01:
            HUIResourcer::SetItemIcon(sprite, "Toy_01");
            break;
    }
}
