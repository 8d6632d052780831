/*
 * Supplies the default behaviour of a power-up modifier and the helpers that concrete modifiers
 * build their routines from. Pause, Resume and Reset keep the modifier's flag and its timer record
 * in step. The helpers reach the runner, its model, the route and the sound player through their
 * global access points, and most do nothing when the target is absent.
 */
#include "run/character/modifiers/CharacterModifier.h"

#include "engine/core/Node.h"
#include "engine/fx/ParticleEmitter.h"
#include "meta/models/CharacterModel.h"
#include "run/character/Character.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/environment/audio/So.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "run/routes/builders/RouteBuilder.h"
#include "ui/framework/UIMessageHelper.h"

eng::Routine CharacterModifier::Begin() {
    co_return;
}

void CharacterModifier::Pause() {
    // This flag makes the collection skip the routine; the record carries its own flag and is null
    // before the first start.
    _paused = true;
    if (_powerup) _powerup->Paused = true;
}

void CharacterModifier::Resume() {
    _paused = false;
    if (_powerup) _powerup->Paused = false;
}

void CharacterModifier::Reset() {
    // Restarting a paused modifier goes through here, and without the resume the collection would
    // go on skipping it.
    Resume();
}

std::string CharacterModifier::ToString() const {
    const std::string type = TypeName();
    return hasNode() ? node().name() + " (" + type + ")" : type;
}

// Returns the record without storing it: the caller must assign it to _powerup, or Pause and
// Resume will not reach it.
std::shared_ptr<ActivePowerup> CharacterModifier::StartRecord(PowerupType type) {
    return GameStats::Instance()->TriggerPowerup(type);
}

void CharacterModifier::ShortenToExpireSoon(const std::shared_ptr<ActivePowerup>& record) {
    // Overwrites whatever is left: 12 s becomes 1 s, and so does 0.4 s.
    if (record) record->timeLeft = CharacterModifierCollection::TIME_LEFT_FOR_EXPIRE_SOON;
}

void CharacterModifier::CountPickedUpPowerup() {
    GameStats* s = GameStats::Instance();
    s->set_pickedUpPowerups(s->pickedUpPowerups() + 1);
}

void CharacterModifier::PlaySound(const AudioClipInfo& clip) {
    if (So* so = So::Instance()) so->playSound(clip, false);
}

void CharacterModifier::ShowMessage(PowerupType type) {
    UIMessageHelper::Show(UIMessageHelper::PowerupName(type), true, 2.0f, false);
}

void CharacterModifier::ShowRunnerEffect(const char* name, bool on) {
    Character* runner = Character::Instance();
    if (runner == nullptr || !runner->hasNode()) return;
    if (eng::Node* fx = runner->node().findChild(name)) fx->activate(on);
}

void CharacterModifier::PlayRunnerBurst(const char* name) {
    Character* runner = Character::Instance();
    if (runner == nullptr || !runner->hasNode()) return;
    eng::Node* fx = runner->node().findChild(name);
    if (fx == nullptr) return;
    // The effect object may be inactive, so it is activated before the burst plays; nothing here
    // hides it afterwards.
    fx->activate(true);
    if (auto* burst = fx->get<eng::ParticleEmitter>()) burst->play();
}

void CharacterModifier::ShowModelMesh(const char* name, bool on) {
    if (CharacterModel* model = CharacterModel::Runner()) model->ShowMesh(name, on);
}

// The stretch cleared ahead grows with speed: distance 100 at normalised speed 0.5 hides the logic
// over 50 from the runner's z. This comes before the revival, so the runner does not come back
// facing the same obstacles. Without a route manager or a current route the runner is still
// revived.
void CharacterModifier::AbsorbCrash(float distance) {
    PlayRunnerBurst(kCrashBurst);
    Character* runner = Character::Instance();
    if (runner == nullptr) return;
    if (RouteManager::IsInstantiated()) {
        if (NORVAK::Velmor::Routes::Route* route = RouteManager::Instance().CharacterRoute())
            route->Builder().HideLogic(runner->GamePosition().z, distance * runner->CurrentSpeedNormalized());
    }
    runner->Revive();
    if (runner->IsRolling()) runner->EndRoll();
}

void CharacterModifier::EndStumble() {
    Character* runner = Character::Instance();
    if (runner != nullptr && runner->IsStumbling()) runner->StopStumble();
}
