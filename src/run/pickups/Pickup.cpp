/*
 * Carries a collected pickup from the magnet or the runner to what the player sees. A notification
 * on Pickup or PickupEvent reaches the presenter on the same node through OnPickup, and the
 * presenter switches off the collider, hides the renderers and may play particles. PickupDefault
 * is shown and hidden by its TrackObject or directly through Activate and Deactivate, while
 * PickupController waits for an Activate call. Both subscribe in awake and start hidden, so an
 * object has to be activated after it wakes before it can be seen.
 */
#include "run/pickups/Pickup.h"

#include <string>

#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "framework/analytics/SDebug.h"
#include "run/character/Character.h"
#include "run/pickups/PickupRotate.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/routes/track/TrackObject.h"

using NORVAK::Velmor::Pickups::PickupType;

eng::Collider* FindParentCollider(eng::Node* current) {
    for (eng::Node* n = current; n != nullptr; n = n->parent())
        if (auto* c = n->get<eng::Collider>()) return c;
    return nullptr;
}

void Pickup::CollectByMagnet() {
    // This gate applies to Pickup alone; PickupEvent below is collected whatever it answers.
    if (!NORVAK::Velmor::Pickups::PickupsMigration::Migration_IsActivePickupSystemVersion2014()) return;
    // With no runner the event is still raised, with null particles, so the presenter still hides
    // the object.
    if (auto* runner = NORVAK::Velmor::Characters::Character::Instance())
        runner->NotifyPickup(this, nullptr);
    else
        NotifyPickup(nullptr);
}

void PickupEvent::CollectByMagnet() {
    if (auto* runner = NORVAK::Velmor::Characters::Character::Instance())
        runner->NotifyPickup(nullptr, this);
    else
        NotifyPickup(nullptr);
}

// ---- PickupDefault ------------------------------------------------------------------------------

void PickupDefault::remapReferences(const eng::CloneMap& m) {
    // A clone's copied pointers still name the template's renderers, and without this step the
    // clone would show and hide the template. parentCollider needs no mapping because awake looks
    // it up again.
    meshRenderer = m.map(meshRenderer);
    glow = m.map(glow);
    for (auto*& r : rings) r = m.map(r);
}

bool PickupDefault::IsVisible() const {
    return meshRenderer != nullptr && meshRenderer->enabled();
}

void PickupDefault::SetVisible(bool isVisible) {
    if (meshRenderer) meshRenderer->setEnabled(isVisible);
    if (glow) glow->SetVisible(isVisible);
    for (eng::MeshRenderer* r : rings)
        if (r) r->setEnabled(isVisible);
    // Set even when there is no renderer, so IsActive can be true while IsVisible answers false.
    _isActive = isVisible;
}

void PickupDefault::SetColliderEnabled(bool on) {
    // A template without a collider cannot be collected by contact; it is still shown and armed.
    if (parentCollider != nullptr && !parentCollider->isDestroyed()) parentCollider->setEnabled(on);
}

void PickupDefault::awake() {
    if (auto* p = node().get<Pickup>())
        _pickup = p->OnPickup.subscribeScoped([this](CharacterPickupParticles* c) { OnPickup(c); });
    TrackObject& t = node().getOrAdd<TrackObject>();
    _activate = t.SubscribeActivate([this] { OnTrackActivate(); });
    _deactivate = t.SubscribeDeactivate([this] { SetVisible(false); });
    parentCollider = FindParentCollider(&node());
    SetVisible(false);
}

void PickupDefault::OnTrackActivate() {
    SetColliderEnabled(true);
    // Listeners run before the renderers are switched on, so SetVisible has the last word on what
    // is shown.
    ActivatePickup.invoke();
    SetVisible(true);
}

void PickupDefault::Activate() {
    node().activate(true);
    ActivatePickup.invoke();
    SetColliderEnabled(true);
    SetVisible(true);
}

void PickupDefault::Deactivate() {
    node().activate(false);
    SetVisible(false);
}

void PickupDefault::OnPickup(CharacterPickupParticles* particles) {
    if (isDestroyed()) return;
    SetColliderEnabled(false);
    SetVisible(false);
    if (ShouldSpawnParticles && particles) particles->PickedUpDefaultPowerUp();
}

PickupType PickupDefault::ConvertSubclassInstanceToPickupType(const PickupDefault& p) {
    // A substring search, so a name such as "magnetBooster(Clone)" fails the first three tests and
    // still answers CoinMagnet.
    const std::string& name = p.node().name();
    if (name.find("jetpackPickup") != std::string::npos) return PickupType::JetPack;
    if (name.find("jumpBooster") != std::string::npos) return PickupType::SuperSneakers;
    if (name.find("doubleScoreMultiplier") != std::string::npos) return PickupType::MultiplierScore2x;
    if (name.find("magnetBooster") != std::string::npos) return PickupType::CoinMagnet;
    SDebug::LogError("Unexpected value here: " + name + ". Fix immediately");
    return PickupType::JetPack;
}

// ---- PickupController ---------------------------------------------------------------------------

void PickupController::remapReferences(const eng::CloneMap& m) {
    meshRenderer = m.map(meshRenderer);
    meshRenderer2 = m.map(meshRenderer2);
    glow = m.map(glow);
}

void PickupController::awake() {
    if (auto* p = node().get<PickupEvent>())
        _pickup = p->OnPickup.subscribeScoped([this](CharacterPickupParticles* c) { OnPickup(c); });
    parentCollider = FindParentCollider(&node());
    SetVisible(false);
}

void PickupController::SetVisible(bool visible) {
    _visible = visible;
    if (meshRenderer) meshRenderer->setEnabled(visible);
    if (meshRenderer2) meshRenderer2->setEnabled(visible);
    if (glow) glow->SetVisible(visible);
}

void PickupController::Activate() {
    if (parentCollider) parentCollider->setEnabled(true);
    SetVisible(true);
    // Raised last, unlike ActivatePickup in PickupDefault, so listeners find the object already
    // collidable and shown.
    OnActivate.invoke();
}

void PickupController::OnPickup(CharacterPickupParticles* particles) {
    if (isDestroyed()) return;
    // Deactivate only hides, so the collider goes off here; the next Activate turns it back on.
    if (parentCollider) parentCollider->setEnabled(false);
    SetVisible(false);
    if (ShouldSpawnParticles && particles) particles->PickedUpDefaultPowerUp();
}
