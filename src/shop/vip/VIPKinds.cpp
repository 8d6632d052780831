/*
 * Sets the reward table of each card in its constructor and adds, on top of the base purchase,
 * what that kind alone pays: characters, boards, extra keys or daily-record privileges. The pair
 * cards fill their unlock lists while the game runs: SetReward picks a pair that the profile does
 * not own yet and stores the next list position in the preferences, and BuyVIP later pays out of
 * those same lists. Each BuyVIP override calls VIP::BuyVIP first and then hands out its own
 * extras.
 */
#include "shop/vip/VIPKinds.h"

#include "engine/platform/Prefs.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"

using Characters::CharacterType;
using Rovurirediz::BoardType;

VIPDiamond::VIPDiamond()
    : VIP(2, 25, {"HasBoughtVIPDiamond", "NeedToCallBuyVIPDiamond", "VIPDiamondRemainingDays"}) {
    RewardData.AmountOfKeysWhenBuy = 40;
    RewardData.AmountOfRovuriredizPerDay = 8;
    RewardData.AmountOfScoreboostersPerDay = 5;
    RewardData.AmountOfHeadstartsPerDay = 5;
    RewardData.ScoreMultiplier = 10;
    RewardData.TotalFreeReviveTimesPerDay = 2;
    RewardData.TotalFreeMysteryboxTimesPerDay = 5;
    RewardData.TotalFreeSuperMysteryboxTimesPerDay = 2;
    RewardData.ListLimitCharacters = {CharacterType::Pirates};
    RewardData.ListLimitRovurirediz = {BoardType::divizedBoard};
}

// Its days come from the server each start.
VIPNewDiamond::VIPNewDiamond() : VIP(3, 25, {"HasBoughtVIPNewDiamond", "NeedToCallBuyVIPNewDiamond", ""}) {
    RewardData.ScoreMultiplier = 10;
    RewardData.TotalFreeReviveTimesPerDay = 1;
    RewardData.TotalFreeMysteryboxTimesPerDay = 5;
    RewardData.ListUnlockCharacters = {CharacterType::dragonCharacter01};
}

// The key balance is read after the base purchase, so whatever the base added is kept: a balance
// of 12 becomes 62. With an empty unlock list neither the keys nor the characters are paid.
void VIPNewDiamond::BuyVIP() {
    VIP::BuyVIP();
    if (RewardData.ListUnlockCharacters.empty()) return;
    PlayerInfo& p = PlayerInfo::Instance();
    // Who owned the dragon before this card came gets keys instead.
    if (p.Container<PlayerInfo::Key::HasBoughtDragonBeforeNewDiamond>().Value())
        p.amountOfKeys(p.amountOfKeys() + 50);
    PayCharacters();
}

VIPGold::VIPGold() : VIP(4, 10, {"HasBoughtVIPGold_2", "NeedToCallBuyVIPGold_2", "VIPGoldRemainingDays_2"}) {
    RewardData.AmountOfCoinsWhenBuy = 20000;
    RewardData.AmountOfCoinsPerDay = 2000;
}

VIPNewDiamond2::VIPNewDiamond2()
    : VIP(5, 25, {"HasBoughtVIPNewDiamond2", "NeedToCallBuyVIPNewDiamond2", "VIPDiamondRemainingDays_2"}) {
    RewardData.AmountOfCoinsPerDay = 3000;
    RewardData.AmountOfKeysPerDay = 3;
    RewardData.ScoreMultiplier = 10;
    RewardData.ListUnlockCharacters = {CharacterType::dragonCharacter01};
}

void VIPNewDiamond2::BuyVIP() {
    VIP::BuyVIP();
    PayCharacters();
}

// The stored offer index is a position in this list, so reordering or inserting entries changes
// which pair a player is offered next.
const std::array<PairOfferVIP::CharacterCombineHoverboard, 8> PairOfferVIP::CombineList = {{
    {CharacterType::washingtonCharacter01, BoardType::washingtonBoard01},
    {CharacterType::havanaCharacter01, BoardType::havanaBoard01},
    {CharacterType::icelandCharacter01, BoardType::icelandBoard01},
    {CharacterType::singaporeCharacter01, BoardType::singaporeBoard01},
    {CharacterType::peruCharacter01, BoardType::peruBoard01},
    {CharacterType::madagascarCharacter01, BoardType::madagascarBoard01},
    {CharacterType::pragueCharacter01, BoardType::pragueBoard01},
    {CharacterType::sanfranciscoCharacter01, BoardType::sanfranciscoBoard01},
}};

PairOfferVIP::PairOfferVIP(int type, Keys keys, std::string indexKey, std::string indexLogName)
    : VIP(type, 25, std::move(keys)), indexKey_(std::move(indexKey)), indexLogName_(std::move(indexLogName)) {
    RewardData.AmountOfKeysWhenBuy = 20;
    RewardData.AmountOfKeysPerDay = 2;
    RewardData.AmountOfRovuriredizPerDay = 5;
    // Must stay behind the setup of indexKey_, because it reads and writes the stored position. It
    // also settles AmountOfKeysWhenBuy, replacing the 20 above with 0 when a pair can be offered.
    SetReward();
}

int PairOfferVIP::CharacterHoverBoardIndex() const {
    return eng::Prefs::getInt(indexKey_, 0);
}

void PairOfferVIP::CharacterHoverBoardIndex(int v) {
    eng::Prefs::setInt(indexKey_, v);
    CDebugLog::instance().CDLog(indexLogName_ + " Index:" + std::to_string(v));
}

// Both halves must still be missing: a player who owns just the character or just the board is not
// offered that pair.
bool PairOfferVIP::Qualifies(const CharacterCombineHoverboard& pair) {
    PlayerInfo& p = PlayerInfo::Instance();
    return !p.Collection().IsCollectionComplete(pair.character) &&
           !p.Boards().isHoverboardUnlocked(pair.board);
}

// Looks at the whole list whatever the stored position, so it tells whether a pair is left at all,
// not whether one is left further on.
bool PairOfferVIP::AnyCCH() const {
    for (const auto& pair : CombineList)
        if (Qualifies(pair)) return true;
    return false;
}

// Leaves one of two states: a pair in the lists and 0 keys on purchase, or empty lists and 20
// keys. Announce in the shop card tells the two apart by the empty unlock list.
void PairOfferVIP::SetReward() {
    if (AnyCCH()) {
        RewardData.AmountOfKeysWhenBuy = 0;
        SetCharacterHoverboard();
        return;
    }
    RewardData.ListUnlockCharacters.clear();
    RewardData.ListLimitRovurirediz.clear();
    RewardData.AmountOfKeysWhenBuy = 20;
}

bool PairOfferVIP::OfferFrom(int from) {
    for (int i = from; i < static_cast<int>(CombineList.size()); ++i) {
        const auto& pair = CombineList[static_cast<std::size_t>(i)];
        if (!Qualifies(pair)) continue;
        RewardData.ListUnlockCharacters = {pair.character};
        RewardData.ListLimitRovurirediz = {pair.board};
        // Stores the position behind the offered pair, so the next search moves on. Offering Peru
        // at index 4 stores 5; offering the last pair stores 8, which SetCharacterHoverboard turns
        // back into 0.
        CharacterHoverBoardIndex(i + 1);
        return true;
    }
    return false;
}

void PairOfferVIP::SetCharacterHoverboard() {
    int index = CharacterHoverBoardIndex();
    if (index < 0 || index >= static_cast<int>(CombineList.size())) {
        CharacterHoverBoardIndex(0);
        index = 0;
    }
    if (OfferFrom(index)) return;
    // Nothing qualifies behind the stored position: a pair already offered stays; with none offered the
    // search wraps to the start.
    if (!RewardData.ListUnlockCharacters.empty()) return;
    CharacterHoverBoardIndex(0);
    OfferFrom(0);
}

void PairOfferVIP::currentUnlockCharacter(Characters::CharacterType c) {
    if (c == currentUnlockCharacter_) return;
    currentUnlockCharacter_ = c;
    RewardData.ListUnlockCharacters = {c};
}

// Owning either half is enough to look for another pair, matching Qualifies. Without an offered
// pair there is nothing to compare, so the call ends at once.
void PairOfferVIP::CheckVIPReward() {
    if (RewardData.ListUnlockCharacters.empty()) return;
    PlayerInfo& p = PlayerInfo::Instance();
    const bool ownsBoard = !RewardData.ListLimitRovurirediz.empty() &&
                           p.Boards().isHoverboardUnlocked(RewardData.ListLimitRovurirediz.front());
    if (p.Collection().IsCollectionComplete(RewardData.ListUnlockCharacters.front()) || ownsBoard)
        SetReward();
}

// The offered pair is not changed here, so the message shown after the purchase can still name it.
// A board the player already has is skipped.
void PairOfferVIP::BuyVIP() {
    VIP::BuyVIP();
    PayCharacters();
    PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    for (const BoardType b : RewardData.ListLimitRovurirediz)
        if (!boards.isHoverboardUnlocked(b)) boards.UnlockHoverboard(b, false);
}

// This card and the super gold card use different index keys, so each walks the pair list at its
// own pace.
VIPDiamondCT::VIPDiamondCT()
    : PairOfferVIP(6,
                   {"HasBoughtVIPDiamondCT_2", "NeedToCallBuyVIPDiamondCT_2", "VIPDiamondCTRemainingDays_2"},
                   "VIPDiamondCTCharacterHoverBoardIndex", "VIPDiamondCTCharacterHoverBoardIndex") {}

VIPSuperGold::VIPSuperGold()
    : PairOfferVIP(7,
                   {"HasBoughtVIPSuperGold_2", "NeedToCallBuyVIPSuperGold_2", "VIPSuperGoldRemainingDays_2"},
                   "VIPSuperGoldCharacterHoverBoardIndex", "VIPSuperGoldCharacterHoverBoard") {}

SuperVIP::SuperVIP()
    : VIP(8, 18, {"HasBoughtSuperVIP_2", "NeedToCallBuySuperVIP_2", "SuperVIPRemainingDays_2"}) {
    RewardData.AmountOfKeysWhenBuy = 18;
    RewardData.AmountOfKeysPerDay = 1;
}

void SuperVIP::BuyVIP() {
    VIP::BuyVIP();
    PlayerInfoDailyRecords& records = PlayerInfo::Instance().DailyRecords();
    // A status reply that finds the card sets only SuperVIP(1) again, so these two flags depend on
    // this call.
    records.OpenSuperVIP(true);
    records.OpenSuperVIP2(true);
    records.SuperVIP(1);
}
