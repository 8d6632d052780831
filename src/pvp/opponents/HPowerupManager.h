#pragma once
// The local racer's prop state in the three-player prop race: the energy bar and its release, the two
// prop slots, the prop effects alive on this phone, the buffs shown on the HUD and the used-prop counts.
//
// A tap does not fire a prop: UsePowerupProp picks the target, packs a Package_UseSkill and sends it on
// the rule channel; the room logic answers every phone (the sender's too) with an agreed trigger frame,
// and OnUsePowerupProp then spawns the prop's effect from "Prefabs/HPowerup/<name>" on each phone.
//
// One instance for the process (instance()); it owns its list of effects, whose objects belong to the
// object pool and go back to it in Despawn and Clear. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/rt/Value.h"
#include "pvp/net/race/RacePackages.h"
#include "pvp/opponents/HPowerupTypes.h"

class Dummy;
class HPFXBase;
namespace eng {
class Node;
}

struct HPowerupBUFF {
    HPowerupPropType type = HPowerupPropType::Empty;
    float from = 0.0f;  // engine-clock seconds
    float to = 0.0f;
    int sender = 0;  // room player id of the racer whose prop caused it
    // Pushes by that sender still to be popped: two devils of one racer overlap, and the first one's end
    // must not end the second's buff.
    int count = 1;
};

class HPowerupManager {
  public:
    static constexpr int kSlotCount = 2;
    static constexpr const char* kEffectFolder = "Prefabs/HPowerup/";

    static HPowerupManager& instance();
    HPowerupManager(const HPowerupManager&) = delete;
    HPowerupManager& operator=(const HPowerupManager&) = delete;

    // ---- lifecycle ----
    void Prepare();
    void Clear();
    bool isGameActive() const { return _isGameActive; }

    // ---- energy ----
    void IncEnergy();
    void FullEnergy();
    bool CanReleaseEnergy() const;
    void ReleaseEnergy();
    int32_t energy() const { return _energy; }
    void FullEnergyModel(bool on) { _isFullEnergyModel = on ? 1 : 0; }

    // ---- slots ----
    void CollectPowerupProp(HPowerupPropType type);
    HPowerupPropType GetPowerupPropType(int index) const { return _GetPowerupPropType(index); }
    // The HUD's prop buttons: the type left in the slot after the attempt (the prop while its request is
    // pending or nothing could be done, Empty when the prop was lost for want of a target).
    HPowerupPropType UsePowerupProp(int index);
    bool isWaitingForResponse() const { return _isWaitUsePowerupPropResponse; }
    int lastFillTypeIndex() const { return _lastFillTypeIndex; }

    // ---- confirmed uses and remote contacts ----
    void OnUsePowerupProp(const Package_UseSkill& pkg);
    // Room events 10003 and 10004 (checked tables: every value an int32).
    void TriggerPeel(const rt::Table& table);
    void TriggerBubble(const rt::Table& table);

    // ---- buffs ----
    void PushBUFF(HPowerupPropType type, float from, float to, int sender);
    void PopBUFF(HPowerupPropType type, int sender);
    const std::vector<HPowerupBUFF>& buffs() const { return _buffs; }
    bool isInDevil() const;

    // ---- events (raised only when someone listens) ----
    eng::Event<>& onEnergyUpdate() { return _onEnergyUpdate; }
    eng::Event<>& onPropUpdate() { return _onPropUpdate; }
    eng::Event<HPowerupPropType, float>& onTargetPowerupProp() { return _onTargetPowerupProp; }
    eng::Event<>& onBUFFUpdate() { return _onBUFFUpdate; }
    eng::Event<Dummy*, HPowerupPropType, HSpecialPropType, float>& onHitTarget() { return _onHitTarget; }
    void RaiseOnHitTarget(Dummy* dummy, HPowerupPropType type, float duration);
    void RaiseOnHitTarget(Dummy* dummy, HPowerupPropType type, HSpecialPropType special, float duration);
    void RaiseOnTargetPowerupProp(HPowerupPropType type, float duration);

    // ---- effects ----
    // Ends one effect: its own Despawn, out of the list, its object back to the pool. An effect not in
    // the list (ended already) is left alone.
    void Despawn(HPFXBase& fx);
    const std::vector<HPFXBase*>& effects() const { return _hpfxs; }
    // Drops an effect whose object is being destroyed, touching nothing of it.
    void Forget(const HPFXBase& fx);
    // Spawns an effect object from a template loaded by resource path, from the pool; none when the
    // template is missing. Effects use it for the objects they show.
    static eng::Node* SpawnObject(std::string_view path);
    // The same, put on `parent` at `local` with no rotation and unit scale; none without a parent.
    static eng::Node* SpawnObjectOn(std::string_view path, eng::Node* parent,
                                    eng::Vec3 local = eng::Vec3::zero());
    static void DespawnObject(eng::Node& object);
    // Gives an object an effect keeps back to the pool, if it still has one, and forgets it.
    static void DespawnKept(eng::Ref<eng::Node>& kept);

    // ---- analytics ----
    void LogUsedCount();
    const std::vector<std::pair<std::string, int>>& usedCounts() const { return _usedCounts; }

    // Loads the templates of the track's energy orbs and their spark and holds aside as many copies as a
    // race shows at once, so a race's frames spawn them from the pools without reading a file or making a
    // copy. Called as each race starts (before its first frame).
    void StockRaceObjects();
    static constexpr int kOrbsStocked = 64;         // sixteen rows of four orbs along the laid route
    static constexpr int kSparksStocked = 4;        // a spark lives a moment after each orb taken
    static constexpr int kBumpEffectsStocked = 4;   // of each kind: every racer may be bumped at once
    static constexpr int kSpeedEffectsStocked = 4;  // of each level: every racer may speed up at once

  private:
    HPowerupManager();
    HPowerupPropType _GetPowerupPropType(int index) const;
    void _SetPowerupPropType(int index, HPowerupPropType type);
    void _UsePowerupProp(int index);
    void _UsePowerupPropToTarget(Dummy* target, int targetID, int index);
    void _UsePowerupPropToMultiTarget(int index);
    void _SendUse(Package_UseSkill& pkg);
    void _OnUsePowerupProp(const Package_UseSkill& pkg);
    void _OnUseSpecialProp(const Package_UseSkill& pkg);
    HPFXBase* _OnUsePowerupProp(const Package_UseSkill& pkg, std::string_view name);
    void _OnUseMultiTargetPowerupProp(const Package_UseSkill& pkg, std::string_view name);
    bool _CheckHolyShield(const Package_UseSkill& missilePkg);
    HPFXBase* _Spawn(std::string_view name, const Package_UseSkill& pkg);
    void _PushUsedCount(std::string_view name);
    void _LoseProp(int index);

    eng::Event<> _onEnergyUpdate;
    eng::Event<> _onPropUpdate;
    eng::Event<HPowerupPropType, float> _onTargetPowerupProp;
    eng::Event<> _onBUFFUpdate;
    eng::Event<Dummy*, HPowerupPropType, HSpecialPropType, float> _onHitTarget;

    int32_t _energy = 0;
    int32_t _isFullEnergyModel = 0;
    std::array<int32_t, kSlotCount> _cryptoType{};
    bool _isWaitUsePowerupPropResponse = false;
    std::vector<HPFXBase*> _hpfxs;
    std::vector<HPowerupBUFF> _buffs;
    // In first-use order; a handful of names, so a list beats a tree.
    std::vector<std::pair<std::string, int>> _usedCounts;
    bool _isGameActive = false;
    int32_t _lastFillTypeIndex = 0;
    eng::ScopedConnection _raceStartConnection;
};
