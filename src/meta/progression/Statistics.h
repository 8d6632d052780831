#pragma once
// The lifetime statistics record: one counter per statistic. Text form: "Name=value" entries joined by
// ";". Entries this build does not know are logged and kept as they were read, so a file written by a
// newer build loses nothing on its way through an older one.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/EnumNames.h"

enum class Stat {
    NotSet = 0,
    Diamond = 1,
    Goldbar = 2,
    GoldChainClock = 3,
    GoldChainDollar = 4,
    GoldSkull = 5,
    Headphones = 6,
    LpBlack = 7,
    TapeBlack = 8,
    OwnCharacters = 11,
    KeysCollected = 23,
    Give_Friend_Skateboard_Count = 50,
    Treasure_Count = 51,
};

template <>
struct Tovrik::Common::EnumNames<Stat> {
    using E = Stat;
    static constexpr std::array<std::pair<E, std::string_view>, 13> entries{{
        {E::NotSet, "NotSet"},
        {E::Diamond, "Diamond"},
        {E::Goldbar, "Goldbar"},
        {E::GoldChainClock, "GoldChainClock"},
        {E::GoldChainDollar, "GoldChainDollar"},
        {E::GoldSkull, "GoldSkull"},
        {E::Headphones, "Headphones"},
        {E::LpBlack, "LpBlack"},
        {E::TapeBlack, "TapeBlack"},
        {E::OwnCharacters, "OwnCharacters"},
        {E::KeysCollected, "KeysCollected"},
        {E::Give_Friend_Skateboard_Count, "Give_Friend_Skateboard_Count"},
        {E::Treasure_Count, "Treasure_Count"},
    }};
};

class Statistics {
  public:
    Statistics() = default;
    static Statistics Parse(std::string_view text);
    std::string ToString() const;

    int Get(Stat s) const {
        auto it = counters_.find(s);
        return it == counters_.end() ? 0 : it->second;
    }
    // Stores a differing value and marks the record dirty.
    void Set(Stat s, int value) {
        if (Get(s) == value) return;
        counters_[s] = value;
        dirty_ = true;
    }
    bool dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }

  private:
    std::map<Stat, int> counters_;
    std::vector<std::string> unknown_;
    bool dirty_ = false;
};
