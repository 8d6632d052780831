#pragma once
// The runner's collection feedback: a short flash and a sound for every coin and power-up. The coin
// sound climbs a semitone per coin along a jump arc, starts again from the base note for coins lying
// at a resting height, and follows a curve for coins collected high in the air.
//
// Ownership: a component on the runner (or a child of it); the flash targets are nodes of the same
// template. The counters live as long as the component; a run start does not reset them.
#include <array>

#include "engine/core/CurveField.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"
#include "run/environment/audio/AudioClipInfo.h"

class Pickup;
namespace eng {
class Material;
class MeshRenderer;
}  // namespace eng

class CharacterPickupParticles : public eng::Script {
  public:
    struct EffectDetails {
        eng::Node* target = nullptr;
        float duration = 0.05f;
        eng::Curve scaleCurve = eng::Curve::linear(0, 1, 1, 1);
        // The target's renderer and the material its flash colours, found again at every flash: the
        // flash's per-frame step reaches them through its details alone, which keeps the step small
        // enough to need no heap block in a run's frame.
        eng::MeshRenderer* renderer = nullptr;
        eng::Material* material = nullptr;
        // What the runner's template sets of a flash.
        ENG_RECORD(EffectDetails, ENG_FIELD(EffectDetails, target), ENG_FIELD(EffectDetails, duration),
                   ENG_FIELD(EffectDetails, scaleCurve))
    };

    // The coin flash's resting local position (forward × 1.2).
    static inline const eng::Vec3 coinEfxOffset{0.0f, 0.0f, 1.2f};

    CharacterPickupParticles();
    CharacterPickupParticles(const CharacterPickupParticles& o);
    void remapReferences(const eng::CloneMap& m) override;

    // A coin was collected; pickup is the coin's notifier (its world height picks the note).
    void PickedUpCoin(const Pickup& pickup);
    // The pitch rule on its own, for a coin at world height y: writes the coin sound's pitch range.
    void ApplyCoinPitch(float y);
    // A power-up or event pickup: its sound and the power-up flash.
    void PickedUpPowerUp();
    // The power-up flash without a sound.
    void PickedUpDefaultPowerUp();
    void OnJetpackStop() { flyWay = 0; }
    // The coin flash back at its resting place (the magnet moves it about).
    void ResetCoinEffect() {
        if (CoinEFX != nullptr) CoinEFX->xform().setLocalPosition(coinEfxOffset);
    }
    // The coin flash where the magnet is (world position) while a coin magnet runs.
    void PlaceCoinEffect(eng::Vec3 worldPosition) {
        if (CoinEFX != nullptr) CoinEFX->xform().setPosition(worldPosition);
    }

    // Feedback records (what was played), read by tests and the debug overlay.
    int CoinSoundsPlayed() const { return _coinSounds; }
    int PowerUpSoundsPlayed() const { return _powerUpSounds; }
    int PowerUpFlashes() const { return _powerUpFlashes; }
    float LastCoinPitch() const { return CoinPickup.minPitch; }

    eng::Node* CoinEFX = nullptr;
    eng::Node* PowerUpEFX = nullptr;
    AudioClipInfo CoinPickup;
    AudioClipInfo PowerUpPickup;
    int coinStairway = 0;
    int flyWay = 0;
    std::array<int, 17> pentatonicScale{};
    // Air-coin count ÷ 48 → pitch exponent (template content; rises to one octave by default).
    eng::Curve compressCurve = eng::Curve::linear(0, 0, 1, 1);
    EffectDetails coinEffect;
    EffectDetails powerupEffect;

  private:
    void StartFlash(EffectDetails& details);
    eng::Routine EffectCoroutine(EffectDetails& details);
    static bool IsRestingHeight(float y);

    int _coinSounds = 0, _powerUpSounds = 0, _powerUpFlashes = 0;
};
