#pragma once
// The letters on the track. Every daily-letter pickup shows the same letter, the first of the daily
// word not collected yet; after a collection they all switch to the next. A character letter shows
// the next letter of the character-name event's focused name while the runner runs with that
// character. A letter is drawn by swapping the mesh of the letter model: the template lists one mesh
// per letter from "A" on.
//
// Ownership: components of the pickup's node. DailyLetterPickupManager is a scene component made on
// first use; it keeps weak handles to the registered pickups and hosts their collection routines, so
// a pickup recycled mid-routine does not cut the routine short.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"

#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "run/pickups/PickupRotate.h"

class CharacterPickupParticles;
class Pickup;

// Shared by both letter kinds: the mesh list and the show/hide of collider, renderer and glow.
struct LetterModel {
    eng::Collider* pickupCollider = nullptr;
    eng::MeshRenderer* meshRenderer = nullptr;
    Glow* glow = nullptr;
    eng::MeshRenderer* LetterMesh = nullptr;
    // Mesh names, index 0 for "A".
    std::vector<std::string> Letters;

    bool IsInList(char16_t c) const { return c > 64 && static_cast<std::size_t>(c - 65) < Letters.size(); }
    ENG_RECORD(LetterModel, ENG_FIELD(LetterModel, pickupCollider), ENG_FIELD(LetterModel, meshRenderer),
               ENG_FIELD(LetterModel, glow), ENG_FIELD(LetterModel, LetterMesh),
               ENG_FIELD(LetterModel, Letters))
    void SetVisible(bool visible);
    void Remap(const eng::CloneMap& m);
};

class DailyLetterPickup : public eng::Script {
  public:
    DailyLetterPickup() = default;
    DailyLetterPickup(const DailyLetterPickup& o)
        : eng::Script(o), model(o.model), shouldSpawnParticles(o.shouldSpawnParticles) {}
    void remapReferences(const eng::CloneMap& m) override { model.Remap(m); }

    char16_t Letter() const { return letter; }
    // Stores the letter, swaps the mesh when the template has one for it (otherwise the previous mesh
    // stays) and, while the object is active, shows the pickup for any letter and hides it for none.
    void Letter(char16_t c);
    bool HasDailyLetter() const { return letter != 0; }
    void SetVisible(bool visible) { model.SetVisible(visible); }
    bool CanPickup() const { return canPickup; }
    static void DoReward();

    void awake() override;

    LetterModel model;
    bool shouldSpawnParticles = false;

  private:
    void OnPickup(CharacterPickupParticles* particles);

    char16_t letter = 0;
    bool canPickup = false;
    eng::ScopedConnection _pickup, _activate, _deactivate;
};

class DailyLetterPickupManager : public eng::Script {
  public:
    static constexpr char16_t NO_LETTER = 0;

    // The live manager, made (under the scene's Dynamic root when there is one) with the profile's
    // next letter when none exists.
    static DailyLetterPickupManager& Instance();
    static DailyLetterPickupManager* Existing() { return instance.get(); }

    void InitializePickup(DailyLetterPickup& pickup);
    void UpdateLetter();
    void NotifyPickups();
    char16_t Letter() const { return letter; }

    // The collection of a daily letter, run on the shared routine runner so it outlives the pickup's
    // object and this manager's: pays the letter, then after the wait shows the next one.
    static eng::Routine PickupRoutine(char16_t letter, CharacterPickupParticles* particles, float wait);

    void onDestroy() override;

  private:
    char16_t letter = NO_LETTER;
    std::vector<eng::Ref<DailyLetterPickup>> pickups;
    inline static eng::Ref<DailyLetterPickupManager> instance;
};

class CharacterLetterPickup : public eng::Script {
  public:
    CharacterLetterPickup() = default;
    CharacterLetterPickup(const CharacterLetterPickup& o)
        : eng::Script(o), model(o.model), shouldSpawnParticles(o.shouldSpawnParticles) {}
    void remapReferences(const eng::CloneMap& m) override { model.Remap(m); }

    char16_t Letter() const { return _letterChar; }
    void Letter(char16_t c);
    bool HasDailyLetter() const { return _letterChar != 0; }
    void SetVisible(bool visible) { model.SetVisible(visible); }
    // Reports the letter and hides the pickup without a contact (the newer system's reward path).
    void DoReward();
    // True once the current letter has been collected (until the next activation).
    bool Collected() const { return _canPickup; }

    static bool IsCharacterNameEventActive();
    static bool IsCharacterLetterPickupSpawnable();
    // The next letter of the focused name while letters may spawn; 0 otherwise.
    static char16_t GetNextCharacterLetterToSpawn();

    void awake() override;

    LetterModel model;
    bool shouldSpawnParticles = false;

  private:
    void OnActivate();
    void OnDeactivate();
    void OnNamesChanged();
    void ReportLetter();
    eng::Routine PickupRoutine(CharacterPickupParticles* particles);

    char16_t _letterChar = 0;
    bool _canPickup = false;
    eng::ScopedConnection _pickup, _activate, _deactivate, _letterCollected, _eventChanged;
};
