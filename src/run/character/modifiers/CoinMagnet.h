#pragma once
// The coin magnet power-up: switches a trigger sphere around the runner on, and every coin that enters
// it on the runner's side of the roof height flies to the magnet in the runner's hand. With a positive
// magnet-area run bonus the magnet outlives its time and runs, with the bonus as radius, until a stop
// request.
//
// Ownership: a scene component; it links to the runner's "CoinMagnetCollider" trigger (made on the
// runner when the scene has none) and holds its trigger subscription, which ends with it.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "run/character/modifiers/CharacterModifier.h"
#include "run/environment/CollisionNotifier.h"
#include "run/environment/audio/AudioClipInfo.h"

namespace eng {
class Collider;
class SphereCollider;
}  // namespace eng

class CoinMagnet : public CharacterModifier {
  public:
    // Coins on train roofs and coins on the track are never mixed: both above or both below this height.
    static constexpr float RoofHeight = 70.0f;

    static CoinMagnet* Instance();
    void awake() override;
    void onDestroy() override;

    eng::Routine Begin() override;
    void Reset() override;
    const char* TypeName() const override { return "CoinMagnet"; }

    bool IsActive() const { return isActive; }
    // Caches the runner and its trigger and subscribes to the trigger's entries (once per runner).
    void Initialize();
    void SetUpHoldAnimation();
    // Pulls a coin that entered the trigger.
    void CoinHit(eng::Collider& collider);
    void StopCoinMagnet();
    // The trigger sphere's current radius; 0 without a trigger.
    float Radius() const;

    float pullSpeed = 150.0f;
    float defaultRadius = 80.0f;
    AudioClipInfo powerDownSound;

  private:
    // Contacts the trigger's lists hold room for: the coins of a line inside the sphere at its stop.
    static constexpr std::size_t kContactRoom = 64;
    static inline eng::Ref<CoinMagnet> instance;
    bool isActive = false;
    eng::Ref<eng::Script> character;
    eng::Ref<NORVAK::Common::CollisionNotifier> coinMagnetCollider;
    eng::Ref<eng::SphereCollider> sphere;
    eng::ScopedConnection coinHit_, modelRecreated_;
};
