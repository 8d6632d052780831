#pragma once
// The hoverboard power-up: the local runner rides a board for a limited time, and while it rides a crash
// does not end the run: the board breaks, the track just ahead is cleared, the runner is revived on the
// spot and runs on without it, and no new board starts until the cooldown is over (HardReset ends it).
// The board chosen is the player's equipped one, or a random one when the mystery power-up gave it.
// Each board carries ability sets (higher jumps, speed, gliding, teleporting lane changes ...) that
// SetupAbilitys switches on for a runner and ResetAbilitys switches off again; the runner's
// RovurirediZtate holds the resulting flags.
//
// Ride states: not allowed (before the tutorial's board step) -> ready (HardReset) -> riding (Begin)
// -> cooldown (time out, or a crash after its recovery) -> ready (HardReset). A quiet end (the way back
// to the menu) leaves the cooldown flag as it was.
//
// Ownership: a scene singleton (the node owns it). It owns the board selections and their loaded
// templates, and the board object of the ride in progress (a child of the runner's model, destroyed
// when the ride ends). The runner, its board state and the long magnet are scene objects it links to;
// every use looks them up again through their singletons.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "meta/catalogue/Rovurirediz.h"
#include "run/character/modifiers/CharacterModifier.h"
#include "run/environment/audio/AudioClipInfo.h"

namespace eng {
class Node;
}  // namespace eng
namespace NORVAK::Velmor::Characters {
class CharacterBase;
}
class RovurirediZtate;

class Hoverboard : public CharacterModifier {
  public:
    // What one ability set of a board does to its rider.
    enum class BoardAbility : int32_t {
        None = 0,
        Jumper = 1,      // super-sneaker jumps, the long magnet
        Lowrider = 2,    // the collider stays squeezed
        HighSpeed = 3,   // the high-speed board's level speed
        Speed = 4,       // the speed board's level speed
        DoubleJump = 5,  // a second jump in the air
        Glider = 6,      // glides while falling, the long magnet
        Teleport = 7,    // lane changes become teleports
        Vanity = 8,      // only the look
    };

    // One board that can be ridden.
    struct RovurirediZelection {
        // One ability set: set 0 is the board's own, set k (k >= 1) belongs to the board theme of UI
        // order k - 1. Only sets 0, 1 and 2 are ever applied.
        struct CustomSet {
            BoardAbility ability = BoardAbility::None;
            // A replacement body: with it the board's own renderers are switched off.
            std::shared_ptr<const eng::Template> baseModelPrefab;
            std::shared_ptr<const eng::Template> modelPrefab;
            std::shared_ptr<const eng::Template> VanityFxPrefab;
            // Menu and rendering effects; the run does not use them.
            std::shared_ptr<const eng::Template> VanityMenuFxPrefab, ExtraFxPrefab, ExtraMenuFXPrefab;
            // With this set's theme equipped the board's own set is applied as well.
            bool useDefaultmodel = true;
            // A jumper set also shows the runner's super-sneaker mesh.
            bool useSuperSneakers = true;
            ENG_RECORD(CustomSet, ENG_FIELD(CustomSet, ability), ENG_FIELD(CustomSet, baseModelPrefab),
                       ENG_FIELD(CustomSet, modelPrefab), ENG_FIELD(CustomSet, VanityFxPrefab),
                       ENG_FIELD(CustomSet, VanityMenuFxPrefab), ENG_FIELD(CustomSet, ExtraFxPrefab),
                       ENG_FIELD(CustomSet, ExtraMenuFXPrefab), ENG_FIELD(CustomSet, useDefaultmodel),
                       ENG_FIELD(CustomSet, useSuperSneakers))
        };
        Rovurirediz::BoardType boardType = Rovurirediz::BoardType::normal;
        // Resource name of the board's template under "Prefabs/Rovurirediz/".
        std::string assetbundleName;
        // The loaded template, cached after the first load.
        std::shared_ptr<const eng::Template> hoverboardPrefab;
        std::vector<CustomSet> customSets;
        ENG_RECORD(RovurirediZelection, ENG_FIELD(RovurirediZelection, boardType),
                   ENG_FIELD(RovurirediZelection, assetbundleName), ENG_FIELD(RovurirediZelection, customSets))
    };

    // The names of the board types and abilities, and the scene fields.
    static void registerType();
    static void registerEnums();

    static Hoverboard* Instance();
    void awake() override;
    void onDestroy() override;

    // Set-up once the runner's model exists: links the runner and the long magnet, and registers the
    // selections by board type. A board type listed twice logs "There are more hoverboards assigned
    // to the hoverboard selection" and leaves that selection and the ones after it unregistered.
    void intialize();

    bool IsInCooldown() const { return _isInCooldown; }
    bool IsAllowed() const { return __isAllowed; }
    void IsAllowed(bool v) { __isAllowed = v; }
    // The coming or current ride is the mystery power-up's random board (no instance: false).
    static bool IsARewardFromMysteryPowerup();
    static void IsARewardFromMysteryPowerup(bool v);

    // Template of a board, loaded on first use; null (logged) when the board has no selection.
    std::shared_ptr<const eng::Template> GetHoverboardPrefabObj(Rovurirediz::BoardType board);
    std::shared_ptr<const eng::Template> GetActiveHoverboard();
    // The board's ability sets; null when the board has no selection.
    const std::vector<RovurirediZelection::CustomSet>* GetActiveCustomSets(
        Rovurirediz::BoardType board) const;
    std::shared_ptr<const eng::Template> GetCustomModel(Rovurirediz::BoardType board, int setIndex) const;
    // The random board of a mystery ride, else the player's equipped board.
    static Rovurirediz::BoardType GetCurrentActiveHoverboard();
    // Draws the mystery ride's board from the eligible boards with the engine's generator.
    std::shared_ptr<const eng::Template> GetRandomHoverboard();
    // Run start: the default board's template and the one in use are loaded.
    static void CheckCurrentHoverboardLoaded();

    eng::Routine Begin() override;
    void Pause() override;
    void Resume() override;
    void Reset() override;
    void ExpireSoon() override;
    bool ShouldPauseInJetpack() const override { return true; }
    const char* TypeName() const override { return "Hoverboard"; }

    // Ends the cooldown and clears the mystery state (run start, revive, cooldown over, bonus board).
    static void HardReset();
    void FinishRandomBoard() { _currentRandomBoard = Rovurirediz::BoardType::normal; }
    void PlayCrashSound();
    void _Trigger_OnEndHoverboard();

    // Applies the ability sets of `boardType` to the runner and the board object just put on it, and
    // answers the applied abilities in order. The super sneakers, the long magnet and the level-speed
    // boost switched here belong to the local runner: a board on any other runner only sets that
    // runner's own flags.
    std::vector<BoardAbility> SetupAbilitys(eng::Node* board,
                                            NORVAK::Velmor::Characters::CharacterBase& runner,
                                            Rovurirediz::BoardType boardType);
    void ResetAbilitys(NORVAK::Velmor::Characters::CharacterBase& runner);

    // The local runner's board boost of a speed or high-speed ability runs (set and cleared with it).
    static inline bool activeWithSpeedBoard = false;
    // The local runner rides a board with the jumper ability.
    static bool activeWithJumperBoard();
    // The local runner rides the glider board or a board with the glider ability (the long magnet
    // stays on for it).
    static bool activeWithGliderBoard();
    // The scene's WaitForParticlesDelay (0 without a hoverboard).
    static float particleWaitDelay();

    // The board object of the ride in progress (none between rides and after a crash).
    eng::Node* RideBoard() const { return _board.get(); }
    Rovurirediz::BoardType CurrentRandomBoard() const { return _currentRandomBoard; }

    // ---- scene values ----
    std::vector<RovurirediZelection> rovurirediZelector;
    AudioClipInfo powerDownSound;
    AudioClipInfo CrashSound, StartSound, BianPaoSound;
    // Base length in metres of the recovery after a crash (times the runner's normalised speed).
    float slowMotionDistance = 90.0f;
    // Seconds between a crash and the revive; also part of the cooldown.
    float WaitForParticlesDelay = 0.0f;
    // Base length in metres of the track ahead cleared after a crash (times the normalised speed).
    float RemoveObstaclesDistance = 250.0f;
    // Declared for the scene; the ride reads none of them (the end time is only recorded).
    Rovurirediz::BoardType currentHoverboard = Rovurirediz::BoardType::normal;
    float cooldownDstance = 50.0f;
    float slowDownToScale = 0.3f;
    eng::Ref<eng::Node> characterModel;
    float lastEndActivationTime = 0.0f;
    bool hasUsedHolidayHoverboard = false;

    // ---- events ----
    // Board start and end for the pirate character's props, and board end for the board effects.
    static inline eng::Event<> PiratesOnEndHoverboard, EffectsOnEndHoverboard, PiratesOnStartHoverboard;
    // A speed ability's boost starts and ends (the speed stripes follow them).
    eng::Event<> OnSpeedStart, OnSpeedEnd;

  private:
    void hardReset();
    eng::Routine crashSequence();
    void destroyRideBoard();
    void applySet(const RovurirediZelection::CustomSet& set, eng::Node* board,
                  NORVAK::Velmor::Characters::CharacterBase& runner, RovurirediZtate& state, bool local,
                  const std::vector<eng::Script*>& ownRenderers, std::vector<BoardAbility>& applied);
    eng::Node* hoverboardRoot();

    static inline eng::Ref<Hoverboard> instance;
    bool _initialized = false;
    bool _isInCooldown = false;
    bool __isAllowed = true;
    bool _isARewardFromMysteryPowerup = false;
    Rovurirediz::BoardType _currentRandomBoard = Rovurirediz::BoardType::normal;
    // Indices into rovurirediZelector by board type, built by intialize.
    std::map<Rovurirediz::BoardType, std::size_t> hoverboardThatMatchBoardType;
    eng::Ref<eng::Node> _board;
};
