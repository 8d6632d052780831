/*
 * Turns a collected coin or power-up into a sound and a brief flash. For a coin, the pitch is
 * first worked out from its world height and written into the clip info, which is then played. Two
 * running counts, one for jump arcs and one for high flight, carry the melody from coin to coin.
 * Both flashes share one routine, which works on the EffectDetails it is given.
 */
#include "run/rendering/CharacterPickupParticles.h"

#include <cmath>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Rng.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SharedMaterial.h"
#include "framework/values/pTween.h"
#include "run/environment/audio/So.h"
#include "run/pickups/Pickup.h"

// Fills the steps with 12 to 28 semitones; ApplyCoinPitch halves the result, so 12 is the clip's
// normal pitch.
CharacterPickupParticles::CharacterPickupParticles() {
    for (int i = 0; i < 17; ++i) pentatonicScale[static_cast<std::size_t>(i)] = 12 + i;
}

CharacterPickupParticles::CharacterPickupParticles(const CharacterPickupParticles& o)
    : eng::Script(o),
      CoinEFX(o.CoinEFX),
      PowerUpEFX(o.PowerUpEFX),
      CoinPickup(o.CoinPickup),
      PowerUpPickup(o.PowerUpPickup),
      pentatonicScale(o.pentatonicScale),
      compressCurve(o.compressCurve),
      coinEffect(o.coinEffect),
      powerupEffect(o.powerupEffect) {}

// The copy constructor takes the node pointers as they are. Without this step a clone would flash
// and move the nodes of its source.
void CharacterPickupParticles::remapReferences(const eng::CloneMap& m) {
    CoinEFX = m.map(CoinEFX);
    PowerUpEFX = m.map(PowerUpEFX);
    coinEffect.target = m.map(coinEffect.target);
    powerupEffect.target = m.map(powerupEffect.target);
}

bool CharacterPickupParticles::IsRestingHeight(float y) {
    // The heights coins rest at: the track, the low and high ramps, and the two train roofs.
    return y < 0.1f || (y > 8.795f && y < 8.805f) || (y > 9.95f && y < 10.05f) ||
           (y > 28.95f && y < 29.05f) || (y > 34.95f && y < 35.05f);
}

void CharacterPickupParticles::ApplyCoinPitch(float y) {
    if (y > 80.0f) {
        coinStairway = 0;
        // With the default curve the pitch is 1 for the first high coin, about 1.41 when flyWay is
        // 24 and 2 when it is 48.
        const float p = std::pow(2.0f, compressCurve.evaluate(static_cast<float>(flyWay) / 48.0f));
        CoinPickup.minPitch = CoinPickup.maxPitch = p;
        ++flyWay;
        return;
    }
    int note;
    if (IsRestingHeight(y)) {
        coinStairway = 0;
        flyWay = 0;
        note = pentatonicScale[0];
    } else {
        flyWay = 0;
        // Raised before it is used, so the first arc coin already sounds one step above the base.
        // It stops at 16, the last index, and further coins repeat the top note.
        if (coinStairway < static_cast<int>(pentatonicScale.size()) - 1) ++coinStairway;
        note = pentatonicScale[static_cast<std::size_t>(coinStairway % 17)];
    }
    // Note 12 gives 2 × 0.5 = 1, note 13 about 1.06 and the top note 28 about 2.52.
    const float p = std::pow(2.0f, static_cast<float>(note) / 12.0f) * 0.5f;
    CoinPickup.minPitch = CoinPickup.maxPitch = p;
}

void CharacterPickupParticles::PickedUpCoin(const Pickup& pickup) {
    ApplyCoinPitch(pickup.node().xform().position().y);
    ++_coinSounds;
    if (So* so = So::Instance()) so->playSound(CoinPickup, false);
    StartFlash(coinEffect);
}

void CharacterPickupParticles::PickedUpPowerUp() {
    ++_powerUpSounds;
    if (So* so = So::Instance()) so->playSound(PowerUpPickup, false);
    PickedUpDefaultPowerUp();
}

void CharacterPickupParticles::PickedUpDefaultPowerUp() {
    ++_powerUpFlashes;
    StartFlash(powerupEffect);
}

void CharacterPickupParticles::StartFlash(EffectDetails& details) {
    // Without a flash object (a runner made in code) there is nothing to show.
    if (details.target == nullptr || details.target->isDestroyed() || !node().isActiveInTree()) return;
    // The routine keeps a reference to details, so it must be given a member of this component and
    // not a local.
    startRoutine(EffectCoroutine(details), "EffectCoroutine");
}

eng::Routine CharacterPickupParticles::EffectCoroutine(EffectDetails& details) {
    eng::Node* target = details.target;
    const float turn = eng::Rng::global().range(0.0f, 359.999f);
    target->xform().setLocalRotation(target->xform().localRotation() * eng::Quat::euler(0, 0, turn));
    auto* renderer = target->get<eng::MeshRenderer>();
    // The shared material, so every object drawn with it flashes along; held for the flash's length.
    std::shared_ptr<const eng::Material> shared = renderer ? renderer->sharedMaterial() : nullptr;
    details.renderer = renderer;
    details.material = renderer ? eng::editableSharedMaterial(*renderer) : nullptr;
    // The target is tested again at each step because it may be destroyed while the flash runs.
    co_yield pTween::To(details.duration, [&details](float t) {
        eng::Node* target = details.target;
        if (target == nullptr || target->isDestroyed()) return;
        if (details.renderer) {
            details.renderer->setEnabled(true);
            if (details.material)
                details.material->setColor("_MainColor",
                                           eng::Color::lerp(eng::Color::white(), eng::Color::black(), t));
        }
        const float s = details.scaleCurve.evaluate(t);
        target->xform().setLocalScale({s, s, s});
    });
    if (renderer && !target->isDestroyed()) renderer->setEnabled(false);
}
