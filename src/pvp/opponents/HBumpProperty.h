#pragma once
// A race obstacle's answer to a crash: in a real-time race a crash does not end the run. A critical hit
// costs the racer _criticalHitSpeedLossPercentage percent of its speed and knocks the obstacle away for
// everybody (room event 10001); a stumble costs _stumbleSpeedLossPercentage percent and leaves it in
// place (10005). The dummies on this phone reach the same obstacles through their drivers, and the
// other phones' events through HSpawnerManager.
//
// A component of the obstacle's node (the node owns it); it moves its root (the node, or a child named
// by _root), never switches it off, and puts it back home when the chunk returns to the pool.
#include <string>

#include "engine/core/Script.h"
#include "engine/math/Vec3.h"

class Dummy;

class HBumpProperty : public eng::Script {
  public:
    static constexpr int kStumbleCmd = 10005;
    static constexpr int kBumpCmd = 10001;
    // Where a knocked-away obstacle is put (local position).
    static constexpr eng::Vec3 _faraway = {0.0f, -1000.0f, -1000.0f};
    static constexpr const char* kDisappearFX = "Prefabs/HPowerup/Disappear";
    static constexpr const char* kDizzyFX = "Prefabs/HPowerup/Dizzy";

    std::string _root;  // child that moves; this object when empty
    int _criticalHitSpeedLossPercentage = 80;
    int _stumbleSpeedLossPercentage = 40;

    HBumpProperty() = default;
    HBumpProperty(const HBumpProperty& o)
        : eng::Script(o),
          _root(o._root),
          _criticalHitSpeedLossPercentage(o._criticalHitSpeedLossPercentage),
          _stumbleSpeedLossPercentage(o._stumbleSpeedLossPercentage) {}

    void awake() override;
    void onDisable() override;

    // The local runner, in a real-time race.
    void OnCharacterCriticalHit();
    void OnCharacterStumble(int stumbleType, int horizontalHit, int verticalHit);
    // A dummy's driver: any dummy's critical hit knocks the obstacle away; an AI racer's costs it speed.
    void OnCharacterCriticalHit(Dummy& dummy);
    void OnCharacterStumble(Dummy& dummy, int stumbleType, int horizontalHit, int verticalHit);
    // Another phone's events.
    void OtherBumpCriticalHit(int id);
    void OtherStamble(int id);
    void OtherBumpEarlier() { _BumpCriticalHit(); }

    bool knockedAway() const { return _away; }

  private:
    // The obstacle knocked away, without effects.
    void _BumpCriticalHit() { _SetActive(false); }
    // The critical hit's and the stumble's effect on the hit racer (none without the racer's object).
    static void _SpawnBumpFX(eng::Node* parent);
    static void _SpawnStumbleFX(eng::Node* parent);
    void _SetActive(bool flag);
    eng::Node* Root() const;
    void SendEvent(int cmd);
    eng::Vec3 _homePosition;
    bool _away = false;
};
