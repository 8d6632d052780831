#pragma once
// The permanent treasure inventory (code = treasure id x 10000 + level; 0 or less is an empty cell), its
// grid and overflow area, the four worn slots, and the treasure keys.
#include <vector>

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileEvent.h"

class PlayerInfoTreasures {
    using Key = ProfileKey;

  public:
    explicit PlayerInfoTreasures(PlayerInfo& p) : p_(p) {}

    ProfileEvent<int> treasureListening;

    int treasureKey() const;
    // Spent keys count for the key-spending welfare reward; both notifications fire on every set.
    void treasureKey(int v);
    int treasureGridNum() const;
    void treasureGridNum(int v);
    // Currencies and tickets: a change raises the data version; the tickets mark the profile dirty even
    // when the value is the same.
    int treasureTokenNum() const { return p_.Get<Key::TreasureTokenNum>(); }
    void treasureTokenNum(int v) { p_.SetCounted(p_.Ref<Key::TreasureTokenNum>(), v, nullptr); }
    int treasureTickHero() const { return p_.Get<Key::TreasureTickHero>(); }
    void treasureTickHero(int v) { Ticket(p_.Ref<Key::TreasureTickHero>(), v); }
    int treasureTickLegend() const { return p_.Get<Key::TreasureTickLegend>(); }
    void treasureTickLegend(int v) { Ticket(p_.Ref<Key::TreasureTickLegend>(), v); }
    // Draw counts, free-draw times (server seconds) and tutorial steps: every set marks the profile.
    int treasureHeroTime() const { return p_.Get<Key::TreasureHeroTime>(); }
    void treasureHeroTime(int v) { p_.SetAlways(p_.Ref<Key::TreasureHeroTime>(), v); }
    int treasureLegendTime() const { return p_.Get<Key::TreasureLegendTime>(); }
    void treasureLegendTime(int v) { p_.SetAlways(p_.Ref<Key::TreasureLegendTime>(), v); }
    int treasureHeroDate() const { return p_.Get<Key::TreasureHeroDate>(); }
    void treasureHeroDate(int v) { p_.SetAlways(p_.Ref<Key::TreasureHeroDate>(), v); }
    int treasureLegendDate() const { return p_.Get<Key::TreasureLegendDate>(); }
    void treasureLegendDate(int v) { p_.SetAlways(p_.Ref<Key::TreasureLegendDate>(), v); }
    int treasureFree() const { return p_.Get<Key::TreasureFree>(); }
    void treasureFree(int v) { p_.SetAlways(p_.Ref<Key::TreasureFree>(), v); }
    int treasureGuide() const { return p_.Get<Key::TreasureGuide>(); }
    void treasureGuide(int v) { p_.SetAlways(p_.Ref<Key::TreasureGuide>(), v); }
    int treasureUpdategradeGuid() const { return p_.Get<Key::TreasureUpdategradeGuid>(); }
    void treasureUpdategradeGuid(int v) { p_.SetAlways(p_.Ref<Key::TreasureUpdategradeGuid>(), v); }
    int treasureLotteryGuid() const { return p_.Get<Key::TreasureLotteryGuide>(); }
    void treasureLotteryGuid(int v) { p_.SetAlways(p_.Ref<Key::TreasureLotteryGuide>(), v); }
    // Treasure keys spent, for the key-spending welfare reward.
    PlayerInfo::ValueContainer<int>& welfareTreasureUsedCount() {
        return p_.Container<Key::Welfare_TreasureKeysUsedCount>();
    }

    const std::vector<int>& treasureCollected();
    const std::vector<int>& treasureWear() const;

    // Puts the treasure into the first free cell, grid first, then the overflow area; the cell, or -1
    // when none is free.
    int CollectTreasure(int realid, int lev);
    // The same for a treasure already paid for (a claimed bundle): when no cell is free the overflow
    // area grows by one cell for it, so that it waits there, saved with the profile, until a grid cell
    // frees. Never -1.
    int KeepTreasure(int realid, int lev);
    bool CanAddTreasureData(int treasureId) const;
    void AddMissionTreasureSaveData(int treasureId);
    void FenJieTreasure(int id);
    bool isCollectTreasure(int realid) const;
    void UpgradeTreasureLevel(int id, int addLev);
    void Weartreasure(int id, int pos);
    void UnWeartreasure(int pos);
    int isWeartreasure(int id) const;
    int treasureIDInWear(int pos) const;
    bool TreasureMythFree() const;

  private:
    void Ticket(int& field, int v) {
        p_.SetCounted(field, v, nullptr);
        p_.SetDirty();
    }
    void Grow();
    int Place(int realid, int lev, bool growWhenFull);
    PlayerInfo& p_;
};
