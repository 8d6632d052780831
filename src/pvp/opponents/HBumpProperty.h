#pragma once
// Stand-in for the bump property of a race obstacle until the prop race lands: what the local runner's
// stumbles and fatal hits against the obstacle do to its race speed, and the room commands that tell
// the other racers (10005 for a stumble, 10001 for a bump), which are recorded.
//
// A script on the obstacle's collider node (the node owns it).
#include <string>

#include "debug/StandInTrace.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "pvp/opponents/PropRace.h"

class HBumpProperty : public eng::Script {
  public:
    static constexpr int kStumbleCmd = 10005;
    static constexpr int kBumpCmd = 10001;

    // The runner's speed model (not owned; the runner outlives its contacts) and its stumble kinds as
    // numbers, so this stand-in needs nothing of the runner's own types.
    void OnCharacterStumble(HCharSpeedBase& speed, int stumbleType, int horizontalHit, int verticalHit) {
        speed.ChangeState(HCharSpeedState::Bump, stumbleSpeedLossPercentage, 1);
        if (!StandInTrace::enabled()) return;
        StandInTrace::Record("HBumpProperty.OnCharacterStumble:" + std::to_string(stumbleType) + ":" +
                             std::to_string(horizontalHit) + ":" + std::to_string(verticalHit));
        StandInTrace::Record("Room.Event:" + std::to_string(kStumbleCmd) + ":" + node().name());
    }
    void OnCharacterCriticalHit(HCharSpeedBase& speed) {
        if (!defenceAbsorbs) {
            speed.ChangeState(HCharSpeedState::Bump, criticalHitSpeedLossPercentage, 1);
            StandInTrace::Record("HBumpProperty.BumpEffect");
        }
        if (StandInTrace::enabled())
            StandInTrace::Record("Room.Event:" + std::to_string(kBumpCmd) + ":" + node().name());
        setEnabled(false);
    }

    float stumbleSpeedLossPercentage = 30.0f;
    float criticalHitSpeedLossPercentage = 60.0f;
    // The runner's race defence (a shield prop) absorbs the next fatal hit.
    bool defenceAbsorbs = false;
};
