/*
 * Filters a fixed table of character and board pairs into one lazily built list, then answers
 * lookups by scanning that list from the front. Every lookup goes through CombinationList, so
 * whichever is called first fixes the list. Some lookups consult the online switch again on each
 * call, so their answers can change while the list stays the same. checkActivateCombination is the
 * step that acts on a match, writing to the player's powerups and the run's stats.
 */
#include "meta/catalogue/CombineManager.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/control/GameStats.h"
#include "ui/framework/Strings.h"

namespace {
using C = Characters::CharacterType;
using B = Rovurirediz::BoardType;

bool SwitchOn() {
    return OnlineSettings::instance().anyCombinationAbility();
}
}  // namespace

const std::vector<Combination>& CombineManager::CombinationList() {
    if (combinationList) return *combinationList;
    // Both conditions must hold for list A; a missing SIM or a setting that is off selects list B.
    const bool listA = Globals::hasSIM && OnlineSettings::instance().IsFacebookCharacterOn();
    struct Pair {
        C c;
        B b;
        // inA and inB say which list a pair belongs to. List A takes every row but xiaohu, 15
        // pairs; list B leaves out summerHolidayCharacter01 and elfnimble, 14 pairs.
        bool inA, inB, showInCharacterScreen;
    };
    const Pair pairs[] = {
        {C::naZha, B::fireBoard, true, true, false},
        {C::monkeyking, B::cloudBoard, true, true, false},
        {C::summerHolidayCharacter01, B::divizedBoard, true, false, true},
        {C::zombieboy, B::charmBoard, true, true, false},
        {C::moonDayGirl, B::shanBoard01, true, true, false},
        {C::wuchang, B::halloweenChinaBoard, true, true, false},
        {C::lionMan, B::lionBoard, true, true, false},
        {C::xiaoQiaoCharacter01, B::Qinboard, true, true, false},
        {C::dragonCharacter01, B::DragonBoard, true, true, false},
        {C::lvbu, B::horseBoard, true, true, false},
        {C::Pirates, B::chuangBoard01, true, true, false},
        {C::elfnimble, B::northpoleBoard02, true, false, false},
        {C::yangJianCharacter, B::xiaoTianQuanBoard, true, true, false},
        {C::diaoChanCharacter, B::xiuHuaBoard, true, true, false},
        {C::hongKongCharacter02, B::hongKongBoard02, true, true, false},
        {C::xiaohu, B::harbinPig, false, true, false},
    };
    // The optional is filled before the loop and the vector grows in place. The returned reference
    // holds until ResetForTests destroys the vector.
    auto& list = combinationList.emplace();
    for (const auto& p : pairs)
        if (listA ? p.inA : p.inB)
            list.push_back(
                {p.c, p.b, SpecialAbility::mutiscores, 5, false, listA && p.showInCharacterScreen});
    return list;
}

bool CombineManager::anyCombinationAbility() {
    return !CombinationList().empty() && SwitchOn();
}

bool CombineManager::HasCombination(B boardType) {
    for (const auto& e : CombinationList())
        if (e.hoverboard == boardType) return true;
    return false;
}

// The result is an amount to add, so 0 means no bonus: naZha on fireBoard gives 5, naZha on
// cloudBoard gives 0.
int CombineManager::getMultiple(C charac, B hover) {
    for (const auto& e : CombinationList())
        if (e.character == charac && e.hoverboard == hover) return e.num;
    return 0;
}

SpecialAbility CombineManager::IsCombination(C cha, B board) {
    for (const auto& e : CombinationList())
        if (e.character == cha && e.hoverboard == board) return e.ability;
    return SpecialAbility::none;
}

SpecialAbility CombineManager::IsCharacterHasAbility(C obj) {
    if (!SwitchOn()) return SpecialAbility::none;
    for (const auto& e : CombinationList())
        if (e.character == obj && e.showInCharacterScreen) return e.ability;
    return SpecialAbility::none;
}

SpecialAbility CombineManager::IsHoverboardHasAbility(B obj) {
    if (!SwitchOn()) return SpecialAbility::none;
    for (const auto& e : CombinationList())
        if (e.hoverboard == obj && e.showInBoardScreen) return e.ability;
    return SpecialAbility::none;
}

// B::normal stands both for a switched-off feature and for a character without a pair; a caller
// cannot tell the two apart.
B CombineManager::getHoverboard(C cha) {
    if (!SwitchOn()) return B::normal;
    for (const auto& e : CombinationList())
        if (e.character == cha) return e.hoverboard;
    return B::normal;
}

C CombineManager::getCharacter(B obj) {
    if (!SwitchOn()) return C::slick;
    for (const auto& e : CombinationList())
        if (e.hoverboard == obj) return e.character;
    return C::slick;
}

// Goes through getCharacter, so an unlisted board, or any board while the switch is off, gives
// slick's name.
std::string CombineManager::GetCharacterName(B obj) {
    return Strings::Get(Characters::characterData.Get(getCharacter(obj)).name);
}

void CombineManager::checkActivateCombination(C charac, B hover) {
    auto& powerups = PlayerInfo::Instance().Powerups();
    for (const auto& e : CombinationList()) {
        if (e.character != charac || e.hoverboard != hover) continue;
        // The booster is added before it is used, so the use finds one even when the player's
        // stock is zero.
        powerups.IncreaseUpgradeAmount(PowerupType::scorebooster, 1);
        // Without a GameStats object the flag is skipped, yet the booster is still added and used.
        if (GameStats* stats = GameStats::Instance()) stats->set_combinationActivated(true);
        powerups.UseUpgrade(PowerupType::scorebooster);
    }
}
