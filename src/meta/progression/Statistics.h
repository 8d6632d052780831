#pragma once
// The player's lifetime statistic counters, one signed 32-bit counter per statistic, and the change
// handlers the awards register on them. Saved text: "Name=value" for every counter that is not 0, in
// value order, joined by ";" (an all-zero table saves as the empty text). Main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/util/EnumNames.h"

enum class Stat : int32_t {
    NotSet = 0,
    Diamond = 1,
    Goldbar = 2,
    GoldChainClock = 3,
    GoldChainDollar = 4,
    GoldSkull = 5,
    Headphones = 6,
    LpBlack = 7,
    TapeBlack = 8,
    CoinsFriends = 9,
    AllCoinsJetpack = 10,
    OwnCharacters = 11,
    MissionSetCompleted = 12,
    MissionCompleted = 13,
    DailyChallengeInRow = 14,
    HaveBoards = 15,
    HavePowerupsActive = 16,
    TimeSuperSnickers = 17,
    ScoreNoCoins = 18,
    LandBarrier = 19,
    HuntOneRun = 20,
    WinJackpot = 21,
    PickupPowerup = 22,
    KeysCollected = 23,
    MysteryBoxesOpened = 24,
    TopRunRank1 = 25,
    TopRunRank2 = 26,
    TopRunRank3 = 27,
    TopRunRank4 = 28,
    TopRunRank5 = 29,
    TopRunRank6 = 30,
    TopRunRank7 = 31,
    TopRunRank8 = 32,
    TopRunRank9 = 33,
    TopRunRank10 = 34,
    TopRunRank5orBetter = 35,
    PokeFriend = 36,
    TopRunFriendsBeaten = 37,
    WordyWeekendChallengesCompleted = 38,
    JackpotsWon = 39,
    WordyWeekendChallengesCompletedOneWeekend = 40,
    HuntsCompletedInOneRun = 41,
    SuperMysteryBoxesOpened = 42,
    PVPCount = 43,
    PVPRevivedCount = 44,
    FriendCount = 45,
    PVP_King = 46,
    PVP_WIN = 47,
    Treasure_Upgrade = 48,
    Treasure_Count = 49,
    Give_Friend_Skateboard_Count = 50,
    REAL_PVP_FIGHT_Beyond = 51,
    REAL_PVP_FIGHT_Beyond_Self = 52,
    REAL_PVP_FIGHT_NumberOne = 53,
    REAL_PVP_FIGHT_WIN_MAX = 54,
    REAL_PVP_FIGHT_Friend = 55,
};

template <>
struct Tovrik::Common::EnumNames<Stat> {
    using E = Stat;
    static constexpr std::array<std::pair<E, std::string_view>, 56> entries{{
        {E::NotSet, "NotSet"},
        {E::Diamond, "Diamond"},
        {E::Goldbar, "Goldbar"},
        {E::GoldChainClock, "GoldChainClock"},
        {E::GoldChainDollar, "GoldChainDollar"},
        {E::GoldSkull, "GoldSkull"},
        {E::Headphones, "Headphones"},
        {E::LpBlack, "LpBlack"},
        {E::TapeBlack, "TapeBlack"},
        {E::CoinsFriends, "CoinsFriends"},
        {E::AllCoinsJetpack, "AllCoinsJetpack"},
        {E::OwnCharacters, "OwnCharacters"},
        {E::MissionSetCompleted, "MissionSetCompleted"},
        {E::MissionCompleted, "MissionCompleted"},
        {E::DailyChallengeInRow, "DailyChallengeInRow"},
        {E::HaveBoards, "HaveBoards"},
        {E::HavePowerupsActive, "HavePowerupsActive"},
        {E::TimeSuperSnickers, "TimeSuperSnickers"},
        {E::ScoreNoCoins, "ScoreNoCoins"},
        {E::LandBarrier, "LandBarrier"},
        {E::HuntOneRun, "HuntOneRun"},
        {E::WinJackpot, "WinJackpot"},
        {E::PickupPowerup, "PickupPowerup"},
        {E::KeysCollected, "KeysCollected"},
        {E::MysteryBoxesOpened, "MysteryBoxesOpened"},
        {E::TopRunRank1, "TopRunRank1"},
        {E::TopRunRank2, "TopRunRank2"},
        {E::TopRunRank3, "TopRunRank3"},
        {E::TopRunRank4, "TopRunRank4"},
        {E::TopRunRank5, "TopRunRank5"},
        {E::TopRunRank6, "TopRunRank6"},
        {E::TopRunRank7, "TopRunRank7"},
        {E::TopRunRank8, "TopRunRank8"},
        {E::TopRunRank9, "TopRunRank9"},
        {E::TopRunRank10, "TopRunRank10"},
        {E::TopRunRank5orBetter, "TopRunRank5orBetter"},
        {E::PokeFriend, "PokeFriend"},
        {E::TopRunFriendsBeaten, "TopRunFriendsBeaten"},
        {E::WordyWeekendChallengesCompleted, "WordyWeekendChallengesCompleted"},
        {E::JackpotsWon, "JackpotsWon"},
        {E::WordyWeekendChallengesCompletedOneWeekend, "WordyWeekendChallengesCompletedOneWeekend"},
        {E::HuntsCompletedInOneRun, "HuntsCompletedInOneRun"},
        {E::SuperMysteryBoxesOpened, "SuperMysteryBoxesOpened"},
        {E::PVPCount, "PVPCount"},
        {E::PVPRevivedCount, "PVPRevivedCount"},
        {E::FriendCount, "FriendCount"},
        {E::PVP_King, "PVP_King"},
        {E::PVP_WIN, "PVP_WIN"},
        {E::Treasure_Upgrade, "Treasure_Upgrade"},
        {E::Treasure_Count, "Treasure_Count"},
        {E::Give_Friend_Skateboard_Count, "Give_Friend_Skateboard_Count"},
        {E::REAL_PVP_FIGHT_Beyond, "REAL_PVP_FIGHT_Beyond"},
        {E::REAL_PVP_FIGHT_Beyond_Self, "REAL_PVP_FIGHT_Beyond_Self"},
        {E::REAL_PVP_FIGHT_NumberOne, "REAL_PVP_FIGHT_NumberOne"},
        {E::REAL_PVP_FIGHT_WIN_MAX, "REAL_PVP_FIGHT_WIN_MAX"},
        {E::REAL_PVP_FIGHT_Friend, "REAL_PVP_FIGHT_Friend"},
    }};
};

class Statistics {
  public:
    static constexpr std::size_t kStatCount = 56;

    // A handler: a method of its subscriber. Two handlers are equal when both the object and the method
    // are, which is what removal compares.
    struct StatChangedDelegate {
        void* target = nullptr;
        void (*method)(void* target, Stat stat, int newValue) = nullptr;
        bool operator==(const StatChangedDelegate&) const = default;
        void operator()(Stat stat, int newValue) const { method(target, stat, newValue); }
    };
    template <typename T, void (T::*M)(Stat, int)>
    static StatChangedDelegate Handler(T* object) {
        return {object, [](void* o, Stat s, int v) { (static_cast<T*>(o)->*M)(s, v); }};
    }

    Statistics() = default;

    int operator[](Stat stat) const { return _values[Index(stat)]; }
    int Get(Stat stat) const { return (*this)[stat]; }
    // Stores a differing value, then runs the statistic's handlers with it (unless an award restore holds
    // them back).
    void Set(Stat stat, int value);
    // By member name, ignoring case; false for a name that is no statistic.
    std::optional<int> Get(std::string_view name) const;
    bool Set(std::string_view name, int value);

    void AddStatChangedHandler(Stat stat, StatChangedDelegate handler);
    // Removes the last registration equal to `handler`; nothing when there is none.
    void RemoveStatChangedHandler(Stat stat, StatChangedDelegate handler);
    bool AnyListenerForStat(Stat stat) const;

    // Assigns every counter of `src` through the setter, in value order.
    void Copy(const Statistics& src);
    // Assigns 0 to every counter through the setter, in value order.
    void Clear();

    std::string ToString() const;
    // The same text added to the end of `out`.
    void AppendTo(std::string& out) const;
    // A table from its saved text. Unknown names are logged as warnings and skipped; a piece without
    // "=", a value that is no 32-bit integer or a number that is no statistic fails the whole text:
    // nothing is returned and `error` (when given) says why.
    static std::optional<Statistics> Parse(std::string_view s, std::string* error = nullptr);

  private:
    // The statistic's slot; a value of Stat that is no member is an index error of the call.
    static std::size_t Index(Stat stat) {
        const auto i = static_cast<std::size_t>(stat);
        if (i >= kStatCount)
            throw std::out_of_range("no statistic " + std::to_string(static_cast<int>(stat)));
        return i;
    }

    std::array<int32_t, kStatCount> _values{};
    // Absent until the first handler registers.
    std::optional<std::array<std::vector<StatChangedDelegate>, kStatCount>> _statChangedHandlers;
};
