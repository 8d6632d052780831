#pragma once
// The long magnet: a second trigger on the runner ("CoinMagnetLongCollider") that is on while anyone
// holds it (super sneakers, a glider or jumper board, the super-VIP skill). It pulls coins to the
// sneakers and collects other pickups at once, never during jetpack flight.
//
// Ownership: a scene component on the super sneakers' object; it links to the runner's trigger (made on
// the runner when the scene has none) and holds its subscriptions, which end with it.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "framework/events/VariableBool.h"
#include "run/environment/CollisionNotifier.h"

namespace eng {
class Collider;
}

class LongMagnet : public eng::Script {
  public:
    void start() override;
    void onDestroy() override;

    // All callers hold with the same holder, so one Deactivate switches it off however many Activate
    // calls came before.
    void Activate() { longMagnetSuction.Add(this); }
    void Deactivate() { longMagnetSuction.Remove(this); }
    // Whether something other than a finished pair of sneakers still needs the long magnet on.
    static bool ShouldBeActive();
    void CoinHit(eng::Collider& collider);
    VariableBool& LongMagnetSuction() { return longMagnetSuction; }
    bool IsOn() const { return longMagnetSuction.Value(); }

    float pullSpeed = 200.0f;

  private:
    void Switch(bool on);

    VariableBool longMagnetSuction;
    eng::Ref<NORVAK::Common::CollisionNotifier> coinMagnetCollider;
    eng::ScopedConnection inGame_, suction_, coinHit_;
};
