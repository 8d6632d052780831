/*
 * Decides what a mystery box pays out: Roll counts the opened box, hands out the scripted first
 * rewards, and otherwise draws a weighted row from the loot table of that box type and turns it
 * into a CelebrationReward. The tables, the lists of winnable characters and boards and the
 * current weight indexes are static state, built from the profile, preferences and online settings
 * by EnsureInitialised on first use. The weight functions rewrite the tables in place, so their
 * effect lasts until the next rewrite. Roll returns the reward without crediting it, but it does
 * update profile counters and flags, mission progress and the event log.
 */
#include "meta/progression/MysteryBox.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/CatalogueHooks.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/Trophies.h"
#include "meta/progression/Upgrades.h"

using C = Characters::CharacterType;
using B = Rovurirediz::BoardType;
using R = CelebrationRewardType;

// Each line is one weight set and each column belongs to the NormalTable row at the same position,
// so rows and columns must be reordered together. Column 0 is the special board. Set 4 adds up to
// 100, so at a rate of 1 its board weight of 1 means one draw in a hundred, while set 1 gives it
// only 0.001.
const std::array<std::array<float, 18>, 5> MysteryBox::MYSTERY_BOX_WEIGHTS{{
    {0, 43, 1, 24, 10.99f, 6, 3, 1, 1.5f, 0.1f, 4.7f, 1, 2.5f, 0.5f, 0.4f, 0.2f, 0.1f, 0.01f},
    {0.001f, 43, 1, 24, 10.989f, 6, 3, 1, 1.5f, 0.1f, 4.7f, 1, 2.5f, 0.5f, 0.4f, 0.2f, 0.1f, 0.01f},
    {0.01f, 10, 1, 44, 10.98f, 19, 3, 1, 1.5f, 0.1f, 4.7f, 1, 2.5f, 0.5f, 0.4f, 0.2f, 0.1f, 0.01f},
    {0.1f, 10, 1, 44, 10.99f, 19, 3, 1, 1.4f, 0.1f, 4.7f, 1, 2.5f, 0.5f, 0.4f, 0.2f, 0.1f, 0.01f},
    {1, 10, 1, 44, 10.99f, 18, 3, 1, 1.5f, 0.1f, 4.7f, 1, 2.5f, 0.5f, 0.4f, 0.2f, 0.1f, 0.01f},
}};

// Columns follow the row order of SuperTable, with the character in column 0. In set 4 the
// character weighs 10 out of a total of 100, at a rate of 1 and before the board token adjustment,
// which keeps the total unchanged.
const std::array<std::array<float, 24>, 5> MysteryBox::SUPER_MYSTERY_BOX_WEIGHTS{{
    {0,    36,   0, 3,    3,    15,    9.6f, 9,    6.02f, 3,    2.5f, 1,
     1.5f, 1.8f, 2, 0.5f, 0.8f, 1.25f, 1.5f, 0.8f, 0.7f,  0.6f, 0.4f, 0.03f},
    {0.01f, 36,   0, 3,    3,    15,    9.6f, 9,    6.02f, 3,    2.5f, 1,
     1.5f,  1.8f, 2, 0.5f, 0.8f, 1.24f, 1.5f, 0.8f, 0.7f,  0.6f, 0.4f, 0.03f},
    {0.1f, 36,   0, 3,    3,    15,    9.6f, 9,    6.02f, 3,    2.5f, 1,
     1.5f, 1.8f, 2, 0.5f, 0.8f, 1.25f, 1.5f, 0.8f, 0.7f,  0.6f, 0.3f, 0.03f},
    {1,    36,   0, 3,    3,    15,    9.6f, 9,    6.02f, 3,    2.5f, 1,
     1.5f, 0.8f, 2, 0.5f, 0.8f, 1.25f, 1.5f, 0.8f, 0.7f,  0.6f, 0.4f, 0.03f},
    {10,   36,   0, 3,    3,    15,    2.6f, 9,    6.02f, 3,    2.5f, 1,
     1.5f, 0.8f, 1, 0.5f, 0.8f, 1.25f, 0.5f, 0.8f, 0.7f,  0.6f, 0.4f, 0.03f},
}};

namespace {

using Entry = MysteryBox::LootTableEntry;

Entry Row(R type, float weight, int min = 1, int max = 1, PowerupType p = PowerupType::_notset) {
    return {type, weight, min, max, p};
}

// Row order matters here: SwitchMysteryboxWeight assigns weights by position and treats row 0 as
// the special board. The starting weights equal set 0 of MYSTERY_BOX_WEIGHTS, which is why index 0
// can count as current before any switch has run.
std::vector<Entry> NormalTable() {
    const auto P = R::powerup;
    return {Row(R::specialBoard, 0),
            Row(R::token, 43),
            Row(R::trophy, 1),
            Row(R::coins, 24, 200, 300),
            Row(R::coins, 10.99f, 500, 500),
            Row(P, 6, 1, 2, PowerupType::hoverboard),
            Row(R::coins, 3, 1000, 1000),
            Row(R::coins, 1, 1500, 1500),
            Row(P, 1.5f, 3, 5, PowerupType::hoverboard),
            Row(R::keys, 0.1f),
            Row(P, 4.7f, 1, 1, PowerupType::headstart2000),
            Row(R::coins, 1, 2500, 2500),
            Row(P, 2.5f, 1, 1, PowerupType::scorebooster),
            Row(P, 0.5f, 10, 10, PowerupType::hoverboard),
            Row(R::coins, 0.4f, 5000, 5000),
            Row(P, 0.2f, 2, 2, PowerupType::headstart2000),
            Row(P, 0.1f, 3, 3, PowerupType::headstart2000),
            Row(R::coins, 0.01f, 100000, 100000)};
}

// Row 0 must stay the character, because SwitchSuperMysteryboxWeight scales that row by the online
// rate. The 1500-coin row is also found by its exact amounts in SetBoardTokenActive, so changing
// them would detach it from the board token adjustment.
std::vector<Entry> SuperTable() {
    const auto P = R::powerup;
    return {Row(R::character, 0),
            Row(R::token, 36, 3, 3),
            Row(R::boardToken, 0, 1, 3),
            Row(R::trophy, 3),
            Row(P, 3, 1, 1, PowerupType::headstart2000),
            Row(R::coins, 15, 1500, 1500),
            Row(P, 9.6f, 2, 8, PowerupType::hoverboard),
            Row(R::coins, 9, 2000, 2000),
            Row(R::coins, 6.02f, 3000, 3000),
            Row(P, 3, 1, 1, PowerupType::scorebooster),
            Row(R::keys, 2.5f, 1, 1),
            Row(R::keys, 1, 2, 2),
            Row(P, 1.5f, 2, 2, PowerupType::headstart2000),
            Row(P, 1.8f, 5, 20, PowerupType::hoverboard),
            Row(R::coins, 0.5f, 5000, 5000),
            Row(R::keys, 0.5f, 3, 3),
            Row(P, 0.8f, 3, 3, PowerupType::headstart2000),
            Row(P, 1.25f, 2, 2, PowerupType::scorebooster),
            Row(R::coins, 0.5f, 8000, 8000),
            Row(P, 0.8f, 3, 3, PowerupType::scorebooster),
            Row(P, 0.7f, 5, 5, PowerupType::headstart2000),
            Row(P, 0.6f, 20, 20, PowerupType::hoverboard),
            Row(R::coins, 0.1f, 50000, 50000),
            Row(R::coins, 0.03f, 300000, 300000)};
}

// No weight set is ever copied over this table, so these weights stay as written. They add up to
// 100: the two keys rows, 1.8 and 0.2, together come up in 2 of 100 draws.
std::vector<Entry> MiniTable() {
    const auto P = R::powerup;
    return {Row(R::token, 25),
            Row(R::coins, 20, 100, 100),
            Row(R::coins, 15, 200, 200),
            Row(R::coins, 9, 500, 500),
            Row(R::coins, 5, 800, 800),
            Row(R::coins, 1.5f, 1000, 1000),
            Row(R::coins, 0.5f, 2000, 2000),
            Row(P, 6, 1, 1, PowerupType::hoverboard),
            Row(P, 7, 2, 2, PowerupType::hoverboard),
            Row(P, 8, 3, 3, PowerupType::hoverboard),
            Row(R::keys, 1.8f, 1, 1),
            Row(R::keys, 0.2f, 2, 2),
            Row(P, 0.5f, 1, 1, PowerupType::headstart2000),
            Row(P, 0.5f, 1, 1, PowerupType::scorebooster)};
}

struct State {
    bool initialised = false;
    // Indexed by the value of the type; slots 4 and 5 stay empty.
    std::array<std::vector<Entry>, 6> _lootTables;
};

// The function-local static is built at the first call, so the tables exist whenever a caller
// reaches them, whatever the order in which files are initialised.
State& S() {
    static State s;
    return s;
}

int TypeIndex(MysteryBox::Type t) {
    return static_cast<int>(t);
}

// Relative weights for choosing whose token is given, adding up to 100 when all five are
// candidates. A character absent from the map weighs 0 in the pick.
const std::map<C, int>& characterTokenWeight() {
    static const std::map<C, int> w{
        {C::slick, 25}, {C::nimble, 35}, {C::fresh, 20}, {C::spike, 10}, {C::kestrel, 10}};
    return w;
}

PlayerInfo& P() {
    return PlayerInfo::Instance();
}
bool FacebookOn() {
    return OnlineSettings::instance().IsFacebookCharacterOn();
}
bool CharacterOwned(C c) {
    return P().Collection().IsCollectionComplete(c);
}
bool BoardOwned(B b) {
    return P().Boards().isHoverboardUnlocked(b);
}
// The hook may be unset, which counts as inactive; testing it first avoids calling an empty hook.
bool DragonBoatActive() {
    return CatalogueHooks::dragonBoatActive && CatalogueHooks::dragonBoatActive();
}
// Callers use Draw(0, size) as an index, so the upper bound has to stay exclusive. Rows with equal
// min and max rely on getting that very value back.
int Draw(int min, int max) {
    return eng::Rng::global().range(min, max);
}

// Removes one occurrence at most and keeps the order of the rest; a value that is not in the list
// changes nothing.
template <typename T>
void EraseFirst(std::vector<T>& v, T x) {
    if (auto it = std::find(v.begin(), v.end(), x); it != v.end()) v.erase(it);
}
template <typename T>
bool Contains(const std::vector<T>& v, T x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Must run before the reward is credited, since the reported balance is worked out as the current
// balance plus the amount: with 300 coins in hand and 500 won, it reports 800.
void ReportMoneyFlow(bool isSuper, bool coins, int amount) {
    const int balance = coins ? P().amountOfCoins() : P().amountOfKeys();
    const int32_t code = EventLog::CurrencyType().codeOf(coins ? EventLog::GOLD : EventLog::KEY);
    EventLog::MoneyFlow(EventLog::add, balance + amount, amount, EventLog::GetMysteryBoxPlace(isSuper), code,
                        P().Missions().missionCompletedSum(), "");
}

CelebrationReward Reward(R type, int amount) {
    CelebrationReward r;
    r.rewardType = type;
    r.amount = amount;
    return r;
}

// A copy each time: callers stamp their own origin and id on what they receive.
CelebrationReward Consolation(MysteryBox::Type type) {
    switch (type) {
        case MysteryBox::Type::Normal:
            return MysteryBox::MYSTERYBOX_CONSOLATION_REWARD;
        case MysteryBox::Type::Super:
            return MysteryBox::SUPERMYSTERYBOX_CONSOLATION_REWARD;
        case MysteryBox::Type::Token:
            return MysteryBox::TOKENMYSTERYBOX_CONSOLATION_REWARD;
        // Other box types have no consolation of their own and get a default-constructed reward.
        default:
            return {};
    }
}

// Used where the substitute has to be coins: each type except Normal gets the super box amount,
// even Token, whose own consolation is keys.
CelebrationReward CoinConsolation(MysteryBox::Type type) {
    return type == MysteryBox::Type::Normal ? MysteryBox::MYSTERYBOX_CONSOLATION_REWARD
                                            : MysteryBox::SUPERMYSTERYBOX_CONSOLATION_REWARD;
}

}  // namespace

const CelebrationReward MysteryBox::MYSTERYBOX_CONSOLATION_REWARD = Reward(R::coins, 500);
const CelebrationReward MysteryBox::SUPERMYSTERYBOX_CONSOLATION_REWARD = Reward(R::coins, 1500);
const CelebrationReward MysteryBox::TOKENMYSTERYBOX_CONSOLATION_REWARD = Reward(R::keys, 6);

// Builds the tables and lists once; later calls return at the flag. The steps depend on each
// other: the tables come first because the weight functions write into them, and owned characters
// leave the lists before the weights are chosen, because an empty list selects set 0.
void MysteryBox::EnsureInitialised() {
    auto& s = S();
    if (s.initialised) return;
    // Set before the work, not after it: the update functions called below start with
    // EnsureInitialised themselves and would otherwise recurse without end.
    s.initialised = true;
    s._lootTables[0] = NormalTable();
    s._lootTables[1] = SuperTable();
    s._lootTables[2] = MiniTable();
    s._lootTables[3] = {
        Row(R::token, 1, TOKEN_MYSTERY_BOX_MIN_TOKEN_AMOUNT, TOKEN_MYSTERY_BOX_MAX_TOKEN_AMOUNT)};
    _listSuperMysteryBoxRecyclableCharacters = _fixedListSuperMysteryBoxRecyclableCharacters;
    RemoveUnlockedCharactersFromSuperMysteryBox(_listSuperMysteryBoxCharacters);
    RemoveUnlockedCharactersFromSuperMysteryBox(_listSuperMysteryBoxRecyclableCharacters);

    // Restores the character on offer from the last session. With nothing stored, the current one
    // is saved. An owned character is set directly, because owned ones have left the queue and
    // rotating could not reach it. Any other name is reached by rotating, which also keeps the
    // queue and the offered list in step; the step limit ends the search for a name that never
    // comes up.
    const std::string stored = P().Offers().LastSuperMysteryBoxRecyclableCharacter();
    if (stored.empty()) {
        P().Offers().LastSuperMysteryBoxRecyclableCharacter(std::string(NameOf(currentRecyclableCharacter)));
    } else if (const auto c = EnumFromName<C>(stored); c && CharacterOwned(*c)) {
        currentRecyclableCharacter = *c;
    } else {
        for (int i = 0; i < 10000 && NameOf(currentRecyclableCharacter) != stored; ++i)
            ActivateNextRecyclableCharacter();
    }
    // Has to precede the weight update on the next line, which reads the counter this may set to
    // zero.
    if (CharacterOwned(C::facebookRewardCharacter01)) ResetKeyForUnlockedFacebookCharacter();
    UpdateSuperMysteryboxWeightIfNecessary();
    InitMysteryBoxRovurirediz();
    // Still needed after the weight update: that one applies the board token state only when it
    // really switches sets, and it returns early if the index is unchanged or the feature is off.
    SetBoardTokenActive();
}

// Puts the static state back to its starting values and clears the flag, so the next call that
// needs the tables rebuilds them. The profile and the stored preferences are left alone, so a
// remembered character or board is picked up again.
void MysteryBox::ResetForTests() {
    S() = State{};
    currentMysteryBoxWeightIndex = 0;
    currentSuperMysteryBoxWeightIndex = 0;
    _fixedListMysteryBoxRecyclableRovurirediz.clear();
    _fixedListMysteryBoxRovurirediz.clear();
    _listMysteryBoxRovurirediz.clear();
    _listSuperMysteryBoxCharacters = {C::dragonCharacter01};
    _fixedListSuperMysteryBoxRecyclableCharacters.clear();
    _listSuperMysteryBoxRecyclableCharacters.clear();
    currentRecyclableCharacter = C::slick;
    mysteryBoxJackpotAmount = 100000;
    superMysteryBoxJackpotAmount = 300000;
}

// The reference points into the live table, so later weight switches show through it.
// ResetForTests replaces the tables, after which an earlier reference must not be used.
const std::vector<MysteryBox::LootTableEntry>& MysteryBox::LootTable(Type type) {
    EnsureInitialised();
    return S()._lootTables[static_cast<std::size_t>(TypeIndex(type))];
}

// Roll redraws until it finds a row it can pay, so a changed table that is not empty must keep at
// least one such row with a positive weight, or Roll would not return.
std::vector<MysteryBox::LootTableEntry>& MysteryBox::MutableLootTableForTests(Type type) {
    EnsureInitialised();
    return S()._lootTables[static_cast<std::size_t>(TypeIndex(type))];
}

const MysteryBox::LootTableEntry* MysteryBox::MakeRoll(Type type) {
    return PickRow(LootTable(type), eng::Rng::global().value());
}

// Scales r by the sum of the weights, so they need not add up to 100 and one row can be raised
// without touching the others. With weights 1, 1 and 2 the sum is 4; r = 0.6 gives a target of
// 2.4, the running totals are 1, 2 and 4, and the third row is picked. An empty table gives null.
const MysteryBox::LootTableEntry* MysteryBox::PickRow(const std::vector<LootTableEntry>& table, float r) {
    float sum = 0;
    for (const auto& e : table) sum += e.weight;
    const float target = sum * r;
    float running = 0;
    // The totals add up in the same order as the sum, so a draw of 1 reaches the last row; a target on a
    // boundary goes to the earlier row, and a draw of exactly 0 to the first row whatever it weighs.
    for (const auto& e : table) {
        running += e.weight;
        if (target <= running) return &e;
    }
    return nullptr;
}

// These are full rolls: the rewards are dropped, but the opened counters, first-box flags, mission
// reports and log entries change as in play.
void MysteryBox::TestRolls(int count, Type type) {
    for (int i = 0; i < count; ++i) Roll(type);
}

// A setting of zero or below falls back to the default, so a jackpot is never replaced by nothing.
// Each type other than Normal reads the super box setting.
int MysteryBox::GetMegaJackpotAmount(Type type) {
    const bool normal = type == Type::Normal;
    const int def = normal ? DEFAULT_MEGA_JACKPOT_MYSTERYBOX : DEFAULT_MEGA_JACKPOT_SUPER_MYSTERYBOX;
    const int v = OnlineSettings::instance().GetValue(
        normal ? "event_jackpot_mysterybox_value" : "event_jackpot_supermysterybox_value", def);
    return v <= 0 ? def : v;
}

// Asks the collection afresh on every call, so a character whose tokens are no longer useful drops
// out at the next roll.
std::vector<C> MysteryBox::GetAvailableCharacterTokens() {
    std::vector<C> list;
    for (C c : tokenRewardTypes)
        if (P().Collection().IsTokenUseful(c, nullptr, false)) list.push_back(c);
    return list;
}

bool MysteryBox::TokensAvailable() {
    return !GetAvailableCharacterTokens().empty();
}

std::vector<Trophies::Trophy> MysteryBox::GetAvailableTrophyList(Type type) {
    std::vector<Trophies::Trophy> list;
    // A trophy is won while its award still counts it, from the box kind its record names.
    const auto& data = Trophies::trophyData();
    for (std::size_t i = 0; i < Trophies::kTrophyCount; ++i) {
        const auto t = static_cast<Trophies::Trophy>(i);
        const auto it = data.find(t);
        if (PlayerInfoRewards::shouldSpawnTrophy(t) && it != data.end() && it->second.obtainSource == type)
            list.push_back(t);
    }
    return list;
}

// Walks the running total until it reaches a draw between 1 and the total. With slick (25) and
// fresh (20) the total is 45: draws 1 to 25 give slick, 26 to 45 give fresh. Starting at 1 keeps a
// character of weight 0 from winning. An empty list, or one where nobody has a weight, falls
// through to nimble.
C MysteryBox::GetRandomCharacterTokenTypeUsingWeights(const std::vector<C>& list) {
    const auto& weights = characterTokenWeight();
    auto weightOf = [&weights](C c) {
        auto it = weights.find(c);
        return it == weights.end() ? 0 : it->second;
    };
    int total = 0;
    for (C c : list) total += weightOf(c);
    // A fresh generator for each pick, seeded from the clock.
    eng::Rng pick(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    const int draw = pick.range(0, total) + 1;
    int running = 0;
    for (C c : list) {
        running += weightOf(c);
        if (running >= draw) return c;
    }
    return C::nimble;
}

// Raises the special board's weight as the coin counter grows: 800000 still selects set 1, 800001
// selects set 2, and above 3000000 it is set 4. With no board left to win it goes back to set 0,
// where the board weighs nothing. Roll draws with whatever weights are in place, so a changed
// counter affects the odds only once this has run.
void MysteryBox::UpdateMysteryboxWeightIfNecessary() {
    EnsureInitialised();
    if (!FacebookOn()) return;
    int index = 0;
    if (!_listMysteryBoxRovurirediz.empty()) {
        const int spent = P().Rewards().AmountOfCoinsToOpenMysterybox();
        index = spent <= 800000 ? 1 : spent <= 2000000 ? 2 : spent <= 3000000 ? 3 : 4;
    }
    // An unchanged index leaves the table alone, so a new hoverboard rate from the online settings
    // is not picked up here until the index moves.
    if (index == currentMysteryBoxWeightIndex) return;
    currentMysteryBoxWeightIndex = index;
    SwitchMysteryboxWeight(index);
}

// The super box counterpart, driven by the keys counter: up to 100 selects set 1, 101 to 200 set
// 2, 201 to 300 set 3, and more set 4. Set 0 applies when no character is left to win.
void MysteryBox::UpdateSuperMysteryboxWeightIfNecessary() {
    EnsureInitialised();
    if (!FacebookOn()) return;
    int index = 0;
    if (!_listSuperMysteryBoxCharacters.empty()) {
        const int spent = P().Rewards().AmountOfKeysToOpenSuperMysterybox();
        index = spent <= 100 ? 1 : spent <= 200 ? 2 : spent <= 300 ? 3 : 4;
    }
    if (index == currentSuperMysteryBoxWeightIndex) return;
    currentSuperMysteryBoxWeightIndex = index;
    SwitchSuperMysteryboxWeight(index);
}

// Copies the set over the table by position, then scales row 0 by the online rate. PickRow works
// on the actual sum, so nothing else needs adjusting: set 4 with a rate of 2 gives the board 2 out
// of 101. An index outside 0 to 4 leaves the table as it is.
void MysteryBox::SwitchMysteryboxWeight(int index) {
    EnsureInitialised();
    if (index < 0 || index > 4) return;
    auto& table = S()._lootTables[0];
    const auto& set = MYSTERY_BOX_WEIGHTS[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < table.size() && i < set.size(); ++i) table[i].weight = set[i];
    table[0].weight = set[0] * static_cast<float>(OnlineSettings::instance().MysteryboxHoverboardRate());
}

void MysteryBox::SwitchSuperMysteryboxWeight(int index) {
    EnsureInitialised();
    if (index < 0 || index > 4) return;
    auto& table = S()._lootTables[1];
    const auto& set = SUPER_MYSTERY_BOX_WEIGHTS[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < table.size() && i < set.size(); ++i) table[i].weight = set[i];
    table[0].weight = set[0] * static_cast<float>(OnlineSettings::instance().SuperMysteryboxCharacterRate());
    // The copy above has just overwritten the token, board token and 1500-coin weights, so the
    // board token state must be applied again after it.
    SetBoardTokenActive();
}

// The board token is offered only while all three hold: the feature is on, its board is not owned
// yet, and the dragon boat event is active.
void MysteryBox::SetBoardTokenActive() {
    EnsureInitialised();
    SetBoardTokenActive(FacebookOn() && !BoardOwned(boardTokenRewardType) && DragonBoatActive());
}

// Moves weight between three rows so that their sum stays 51: 30 + 21 + 0 when on, 0 + 36 + 15
// when off. The other rows therefore keep their odds. The values are set outright, not added, so
// repeated calls are harmless.
void MysteryBox::SetBoardTokenActive(bool on) {
    EnsureInitialised();
    for (auto& e : S()._lootTables[1]) {
        if (e.itemType == R::boardToken)
            e.weight = on ? 30.f : 0.f;
        else if (e.itemType == R::token)
            e.weight = on ? 21.f : 36.f;
        else if (e.itemType == R::coins && e.min == 1500 && e.max == 1500)
            e.weight = on ? 0.f : 15.f;
    }
}

// Takes the current character off the offer, puts it at the back of the queue unless it is owned,
// and offers the one at the front. With slick current and unowned and a queue of spike, kestrel,
// the offer becomes spike and the queue kestrel, slick. Queueing before the empty check means that
// an unowned character with no rivals simply returns to the offer.
void MysteryBox::ActivateNextRecyclableCharacter() {
    EraseFirst(_listSuperMysteryBoxCharacters, currentRecyclableCharacter);
    auto& queue = _listSuperMysteryBoxRecyclableCharacters;
    if (!CharacterOwned(currentRecyclableCharacter) && !Contains(queue, currentRecyclableCharacter))
        queue.push_back(currentRecyclableCharacter);
    if (queue.empty()) return;
    currentRecyclableCharacter = queue.front();
    queue.erase(queue.begin());
    if (!Contains(_listSuperMysteryBoxCharacters, currentRecyclableCharacter))
        _listSuperMysteryBoxCharacters.push_back(currentRecyclableCharacter);
}

// Moves the offer on to the next unowned character of the fixed rotation, wrapping at the end, and
// saves its name for the next session. In a rotation of spike, kestrel, fresh with spike current
// and kestrel owned, the target is fresh. The search stops at the current character when the
// others are owned, and then nothing moves.
void MysteryBox::RefreshRecyclableCharacter() {
    EnsureInitialised();
    const auto& queue = _listSuperMysteryBoxRecyclableCharacters;
    if (queue.empty()) return;
    if (queue.size() == 1) {
        ActivateNextRecyclableCharacter();
    } else {
        const auto& rotation = _fixedListSuperMysteryBoxRecyclableCharacters;
        std::optional<C> target;
        if (currentRecyclableCharacter == C::slick) {
            if (!rotation.empty()) target = rotation.front();
        } else if (auto it = std::find(rotation.begin(), rotation.end(), currentRecyclableCharacter);
                   it != rotation.end()) {
            std::size_t i = static_cast<std::size_t>(it - rotation.begin());
            C look = currentRecyclableCharacter;
            for (int step = 0; step < 10000; ++step) {
                i = (i + 1) % rotation.size();
                look = rotation[i];
                if (!CharacterOwned(look) || look == currentRecyclableCharacter) break;
            }
            target = look;
        }
        // Goes through ActivateNextRecyclableCharacter step by step instead of assigning the
        // target, so that the queue and the offered list change along with the current character.
        // The limit ends the loop if the target is not in the queue.
        if (target)
            for (int i = 0; i < 10000 && currentRecyclableCharacter != *target; ++i)
                ActivateNextRecyclableCharacter();
    }
    P().Offers().LastSuperMysteryBoxRecyclableCharacter(std::string(NameOf(currentRecyclableCharacter)));
}

// Zeroes the keys counter at most once per stored preference. Roll also calls this after a
// character is won, which uses up the flag so that a later start does not wipe keys counted since
// then.
void MysteryBox::ResetKeyForUnlockedFacebookCharacter() {
    if (eng::Prefs::getInt("ResetKeyForUnlockedFacebookCharacter", 0) != 0) return;
    eng::Prefs::setInt("ResetKeyForUnlockedFacebookCharacter", 1);
    P().Rewards().AmountOfKeysToOpenSuperMysterybox(0);
}

// The weights come last because they depend on whether the list is empty once today's board is
// added and owned boards are removed.
void MysteryBox::InitMysteryBoxRovurirediz() {
    AddRecyclableHoverboardToMysterybox();
    RemoveUnlockedRovuriredizFromMysteryBox(_listMysteryBoxRovurirediz);
    UpdateMysteryboxWeightIfNecessary();
}

// Picks the recyclable board of the day. The first time, the front of the rotation is saved and
// the day marked as refreshed, so that it is not skipped on the same day; later the name moves on
// once a day. The saved board joins both lists unless it is owned. There is no check for
// duplicates, so each further call would append it again.
void MysteryBox::AddRecyclableHoverboardToMysterybox() {
    const auto& rotation = _fixedListMysteryBoxRecyclableRovurirediz;
    if (rotation.empty()) return;
    if (LastTimeRecyclableHoverboard().empty()) {
        LastTimeRecyclableHoverboard(std::string(NameOf(rotation.front())));
        P().Offers().HasRefreshedMysteryBoxRecyclableHoverboardToday(true);
    } else if (!P().Offers().HasRefreshedMysteryBoxRecyclableHoverboardToday()) {
        ActivateNextRecyclableHoverboard();
        P().Offers().HasRefreshedMysteryBoxRecyclableHoverboardToday(true);
    }
    if (const auto b = EnumFromName<B>(LastTimeRecyclableHoverboard(), true); b && !BoardOwned(*b)) {
        _fixedListMysteryBoxRovurirediz.push_back(*b);
        _listMysteryBoxRovurirediz.push_back(*b);
    }
}

// Saves the next unowned board after the stored one, wrapping around. If the stored board is at
// index 2 of three and index 0 is owned, index 1 is saved. If every board is owned the stored name
// stays.
void MysteryBox::ActivateNextRecyclableHoverboard() {
    const auto& rotation = _fixedListMysteryBoxRecyclableRovurirediz;
    if (rotation.empty()) return;
    const std::string stored = LastTimeRecyclableHoverboard();
    if (stored.empty()) {
        LastTimeRecyclableHoverboard(std::string(NameOf(rotation.front())));
        return;
    }
    const auto board = EnumFromName<B>(stored, true);
    // A stored text that does not give back exactly the same name is left untouched and the
    // rotation does not move.
    if (!board || NameOf(*board) != stored) return;
    auto it = std::find(rotation.begin(), rotation.end(), *board);
    // A board that has left the rotation starts at -1, so the first step lands on index 0.
    std::ptrdiff_t i = it == rotation.end() ? -1 : it - rotation.begin();
    const auto n = static_cast<std::ptrdiff_t>(rotation.size());
    for (std::ptrdiff_t step = 0; step <= 2 * n; ++step) {
        i = (i + 1) % n;
        const B next = rotation[static_cast<std::size_t>(i)];
        if (!BoardOwned(next)) {
            LastTimeRecyclableHoverboard(std::string(NameOf(next)));
            return;
        }
    }
}

void MysteryBox::RemoveUnlockedCharactersFromSuperMysteryBox(std::vector<C>& list) {
    std::erase_if(list, [](C c) { return CharacterOwned(c); });
}

void MysteryBox::RemoveUnlockedRovuriredizFromMysteryBox(std::vector<B>& list) {
    std::erase_if(list, [](B b) { return BoardOwned(b); });
}

std::string MysteryBox::LastTimeRecyclableHoverboard() {
    return eng::Prefs::getString("LastTimeRecyclableHoverboard", "");
}

void MysteryBox::LastTimeRecyclableHoverboard(const std::string& name) {
    eng::Prefs::setString("LastTimeRecyclableHoverboard", name);
}

// Runs in three stages: scripted first boxes that return at once, the daily change of the offered
// character, then the weighted draw and its payout. A default-constructed reward comes back when
// the box type has no loot table rows.
CelebrationReward MysteryBox::Roll(Type type) {
    EnsureInitialised();
    CelebrationReward reward;
    const bool isSuper = type == Type::Super;
    auto& p = P();

    // Scripted first boxes.
    switch (TypeIndex(type)) {
        case 0: {
            // The counter is raised before the checks, so it holds the number of the box being
            // opened, counting from 1.
            const int opened = p.Rewards().amountOfMysteryBoxesOpened() + 1;
            p.Rewards().amountOfMysteryBoxesOpened(opened);
            if (opened == 1) return Reward(R::coins, 1000);
            if (opened == 2 && !GetAvailableCharacterTokens().empty()) {
                auto r = Reward(R::token, 1);
                r.characterType = static_cast<int>(CharacterOwned(C::nimble) ? C::fresh : C::nimble);
                return r;
            }
            if (opened == 3) {
                auto r = Reward(R::powerup, 3);
                r.powerupType = PowerupType::hoverboard;
                return r;
            }
            // Reached by the second box when no character token is useful, otherwise by the
            // fourth; the flag makes it a single gift.
            if (!p.Rewards().hasReceivedFirstMBKey()) {
                p.Rewards().hasReceivedFirstMBKey(true);
                return Reward(R::keys, 1);
            }
            break;
        }
        case 2: {
            const int opened = p.Rewards().amountOfMiniMysteryBoxesOpened() + 1;
            p.Rewards().amountOfMiniMysteryBoxesOpened(opened);
            if (opened == 1) {
                auto r = Reward(R::powerup, 1);
                r.powerupType = PowerupType::scorebooster;
                return r;
            }
            if (opened == 2) return Reward(R::keys, 1);
            break;
        }
        case 1:
            // This box returns before the opened counter is raised, so the counter does not
            // include it.
            if (!p.Rewards().hasReceivedFirstSMBKey()) {
                p.Rewards().hasReceivedFirstSMBKey(true);
                ReportMoneyFlow(true, false, 1);
                return Reward(R::keys, 1);
            }
            p.Rewards().amountOfSuperMysteryBoxesOpened(p.Rewards().amountOfSuperMysteryBoxesOpened() + 1);
            break;
        case 3:
            // The flag is set only when the token is really given; if slick's tokens are not
            // useful now, a later box can still give them.
            if (!p.Rewards().hasReceivedFirstMBToken() &&
                p.Collection().IsTokenUseful(C::slick, nullptr, false)) {
                p.Rewards().hasReceivedFirstMBToken(true);
                auto r = Reward(R::token,
                                Draw(TOKEN_MYSTERY_BOX_MIN_TOKEN_AMOUNT, TOKEN_MYSTERY_BOX_MAX_TOKEN_AMOUNT));
                r.characterType = static_cast<int>(C::slick);
                return r;
            }
            break;
        default:
            break;
    }

    if (FacebookOn()) {
        // The offer changes at most once a day, and before the draw, so that this roll already
        // sees the new character.
        if (!p.Offers().HasRefreshedSuperMysteryBoxRecyclableCharacterToday()) {
            p.Offers().HasRefreshedSuperMysteryBoxRecyclableCharacterToday(true);
            RefreshRecyclableCharacter();
        }
        Characters::ChangeCharacterUnlockTypeToSuperMysterybox();
    }

    // Both lists are taken once and used for the redraw check as well as the payout, so a row that
    // passes the check has something to give.
    const auto trophies = GetAvailableTrophyList(type);
    const auto tokens = GetAvailableCharacterTokens();

    LootTableEntry row;
    // The table of this type holds nothing but a token row, so with no useful token the redraw
    // loop below would never end. It pays keys instead, as many as the level 0 price of the token
    // box for the current mission set, or 0 if there is no price record.
    if (TypeIndex(type) == 3 && tokens.empty()) {
        const auto it = Upgrades::upgrades.find(PowerupType::tokenmysterybox);
        const int price = it == Upgrades::upgrades.end() ? 0 : it->second.getPrice(0, p.currentMissionSet());
        row = Row(R::keys, 1, price, price);
    } else {
        const LootTableEntry* drawn = nullptr;
        // Rows that cannot be paid are drawn again, which shares their weight among the others in
        // proportion. Rows of weight 0 need the check too, since a draw of exactly 0 picks the
        // first row. The loop ends because the normal, super and mini tables hold coin rows.
        auto unpayable = [&](const LootTableEntry& e) {
            return (e.itemType == R::trophy && trophies.empty()) ||
                   (e.itemType == R::token && tokens.empty()) ||
                   (e.itemType == R::character && _listSuperMysteryBoxCharacters.empty()) ||
                   (e.itemType == R::specialBoard && _listMysteryBoxRovurirediz.empty()) ||
                   (e.itemType == R::boardToken && BoardOwned(boardTokenRewardType));
        };
        do {
            drawn = MakeRoll(type);
        } while (drawn && unpayable(*drawn));
        if (!drawn) return reward;
        row = *drawn;
    }

    switch (row.itemType) {
        case R::coins: {
            int amount = Draw(row.min, row.max);
            // Tests the amount from the table, before a jackpot event can replace it: the 5000
            // coin row counts as a grand prize, the 2500 one does not.
            if (amount > 4999)
                MissionsManager::Instance().PlayerDidThis(MissionTarget::MysteryBoxGrandPrize, 1);
            const bool jackpotEvent =
                TGEventsManagerController::ActiveEventType() == TGEventType::BiggerJackpot;
            // The jackpot is recognised by its amount alone, so mysteryBoxJackpotAmount and
            // superMysteryBoxJackpotAmount must match the top coin rows of their tables, 100000
            // and 300000. The swap comes before the log call so that the amount really paid is
            // logged.
            if (jackpotEvent && ((type == Type::Normal && amount == mysteryBoxJackpotAmount) ||
                                 (isSuper && amount == superMysteryBoxJackpotAmount)))
                amount = GetMegaJackpotAmount(type);
            ReportMoneyFlow(isSuper, true, amount);
            return Reward(R::coins, amount);
        }
        case R::powerup: {
            auto r = Reward(R::powerup, Draw(row.min, row.max));
            r.powerupType = row.powerupType;
            return r;
        }
        case R::token: {
            if (tokens.empty()) {
                eng::Log::info("Mystery box consolation reward");
                return Consolation(type);
            }
            auto r = Reward(R::token, Draw(row.min, row.max));
            r.characterType = static_cast<int>(GetRandomCharacterTokenTypeUsingWeights(tokens));
            return r;
        }
        case R::trophy: {
            if (trophies.empty()) {
                eng::Log::info("Mystery box consolation reward because there are no trophies left");
                return CoinConsolation(type);
            }
            auto r = Reward(R::trophy, Draw(row.min, row.max));
            r.trophyType = static_cast<int>(
                trophies[static_cast<std::size_t>(Draw(0, static_cast<int>(trophies.size())))]);
            return r;
        }
        case R::medal:
            return Reward(R::medal, 1);
        case R::keys: {
            const int amount = Draw(row.min, row.max);
            ReportMoneyFlow(isSuper, false, amount);
            return Reward(R::keys, amount);
        }
        case R::specialBoard: {
            auto& list = _listMysteryBoxRovurirediz;
            if (list.empty()) {
                eng::Log::error("Mystery box: no special board left to give");
                return reward;
            }
            const B b = list[static_cast<std::size_t>(Draw(0, static_cast<int>(list.size())))];
            // The amount carries the board's price, not a count; boardType says which board was
            // won.
            auto r = Reward(R::specialBoard, Rovurirediz::boardData.Get(b).price);
            r.boardType = static_cast<int>(b);
            // Taking the board off the list keeps it from being won again before its ownership is
            // recorded. The counter then restarts, so the next weight update begins again from the
            // lowest step.
            EraseFirst(list, b);
            p.Rewards().AmountOfCoinsToOpenMysterybox(0);
            return r;
        }
        case R::character: {
            auto& list = _listSuperMysteryBoxCharacters;
            if (list.empty()) {
                eng::Log::error("Mystery box: no character left to give");
                return reward;
            }
            const C c = list[static_cast<std::size_t>(Draw(0, static_cast<int>(list.size())))];
            // As with boards, the amount is the character's price and characterType names the
            // prize.
            auto r = Reward(R::character, Characters::characterData.Get(c).Price);
            r.characterType = static_cast<int>(c);
            EraseFirst(list, c);
            p.Rewards().AmountOfKeysToOpenSuperMysterybox(0);
            ResetKeyForUnlockedFacebookCharacter();
            return r;
        }
        case R::boardToken: {
            // The conditions are checked again at payout because the weights may date from before
            // the event ended. In that case the player gets the coin consolation, 1500 for a super
            // box.
            if (FacebookOn() && !BoardOwned(boardTokenRewardType) && DragonBoatActive()) {
                auto r = Reward(R::boardToken, Draw(row.min, row.max));
                r.boardType = static_cast<int>(boardTokenRewardType);
                return r;
            }
            eng::Log::info("Mystery box consolation reward");
            return CoinConsolation(type);
        }
        default:
            return reward;
    }
}
