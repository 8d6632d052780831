#pragma once
// Small components that animate parts of boards, the jetpack and the avatar's props: the thrusters
// of jumper and double-jump boards, the scrolling jetpack cloud, the jetpack model's anchor points,
// and props placed on the rig (spray can, soccer ball, bubble blower). BoardThemeSound and
// ModelTrigger carry template data only.
//
// Ownership: components of their templates. Renderers, particles and rig nodes are weak links; the
// runner's event subscriptions are scoped, so a destroyed component stops listening. Main thread.
#include <memory>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/CharacterCustomizationProp.h"
#include "run/character/Character.h"
#include "run/character/Hoverboard.h"
#include "run/environment/audio/AudioClipInfo.h"

class CharacterRig;
class HoverboardModelPreviewFactory;

// Fires a board's thrusters when the runner jumps (Super: every jump) or double-jumps (Double).
class playThruster : public eng::Script {
  public:
    enum class JumpStyle { Super = 0, Double = 1 };

    playThruster() = default;
    playThruster(const playThruster& o);
    void remapReferences(const eng::CloneMap& m) override;

    JumpStyle jumpStyle() const { return _jumpStyle; }
    // Takes the thruster states, hides the meshes, listens to the runner and frees the exhaust into
    // world space. Called by the board controller when such a board is set up.
    void Initialize();
    // Only while the hoverboard is ridden: meshes shown and scrubbed over thrusterPlayTime, exhaust
    // trailing backwards at 20 units per second.
    void Character_OnJump(float jumpHeight, bool willPlaySound);
    void Character_OnDoubleJump() { Character_OnJump(0, false); }
    void onDestroy() override;

    std::vector<eng::Ref<eng::MeshRenderer>> _renderes;
    std::shared_ptr<const eng::Clip> _clip;
    eng::Ref<eng::ParticleEmitter> _particles;
    float thrusterPlayTime = 0.5f;
    JumpStyle _jumpStyle = JumpStyle::Super;

  private:
    void SetStates(float normalizedTime);
    bool addedEvent = false;
    eng::ScopedConnection _jump;
};

// Opens a glider board's wings in the air and folds them on landing; in the menu it follows the board
// preview's open and close requests.
class GliderAnimation : public eng::Script {
  public:
    GliderAnimation() = default;
    GliderAnimation(const GliderAnimation& o)
        : eng::Script(o), _clipClose(o._clipClose), _clipOpen(o._clipOpen) {}

    // The wings rest in the folded pose (the folding clip held at 1 s).
    void awake() override;
    // In a run: hang time and landing of the runner.
    void AddEvents();
    // In the menu: the preview's requests.
    void AddEvents(HoverboardModelPreviewFactory& factory);
    void RemoveEventHandling();

    void HandleOnSwitchToHoverboard(eng::Node* hoverbooard,
                                    const std::vector<Hoverboard::BoardAbility>& abilities);
    void HandleOnHangtime();
    void HandleOnLanding(CharacterBase& character);
    void HandleOnClose();
    void HandleOnOpenMenu();
    void HandleOnCloseMenu();

    bool IsOpen() const { return _open; }

    std::shared_ptr<const eng::Clip> _clipClose, _clipOpen;

  private:
    eng::ClipState* State(const std::shared_ptr<const eng::Clip>& clip) const;
    bool RunnerGrounded() const;

    eng::Ref<eng::ClipPlayer> _animation;
    eng::Ref<Character> _character;
    eng::Ref<HoverboardModelPreviewFactory> _factory;
    bool _open = false;
    eng::ScopedConnection _hangtime, _landing, _switch, _openMenu, _closeMenu;
};

// Scrolls its renderer's own material sideways, scrollSpeed texture widths per second.
class JetPackCloud : public eng::Script {
  public:
    JetPackCloud() = default;
    JetPackCloud(const JetPackCloud& o)
        : eng::Script(o), scrollSpeed(o.scrollSpeed), startOffset(o.startOffset) {}
    void awake() override;
    void update() override;
    float scrollSpeed = 0.5f;
    float startOffset = 0;
    eng::Material* material = nullptr;  // the renderer's own copy, owned by the renderer
};

// The jetpack model's mesh and anchor points, read by the avatar when it attaches a jetpack.
class JetpackModel : public eng::Script {
  public:
    JetpackModel() = default;
    JetpackModel(const JetpackModel& o);
    void remapReferences(const eng::CloneMap& m) override;
    eng::MeshRenderer* Mesh() const { return mesh.get(); }
    eng::Node* JetpackCloudPositionL() const { return jetpackCloudPositionL.get(); }
    eng::Node* JetpackCloudPositionR() const { return jetpackCloudPositionR.get(); }
    const std::vector<eng::Ref<eng::Node>>& JetpackThrusters() const { return jetpackThrusters; }
    // Once, with JetPackCloud: the run scene and the avatar's jetpack template both name the types.
    static void registerType();

    eng::Ref<eng::MeshRenderer> mesh;
    eng::Ref<eng::Node> jetpackCloudPositionL, jetpackCloudPositionR;
    std::vector<eng::Ref<eng::Node>> jetpackThrusters;
};

class Spraycan : public CharacterCustomizationProp {
  public:
    void Initialize(CharacterRig& characterRig, bool alternateSetup) override;
};

class SoccerBall : public CharacterCustomizationProp {
  public:
    void Initialize(CharacterRig& characterRig, bool alternateSetup) override;
};

// Blows a bubble now and then: its animation's default clip after a random 2 to 5 s, again and again
// while its object is active.
class BubbleEvent : public CharacterCustomizationProp {
  public:
    BubbleEvent() = default;
    BubbleEvent(const BubbleEvent& o)
        : CharacterCustomizationProp(o), randomMax(o.randomMax), randomMin(o.randomMin) {}
    void Initialize(CharacterRig& characterRig, bool alternateSetup) override;
    float randomMax = 5;
    float randomMin = 2;

  private:
    eng::Routine Blow();
    eng::Ref<eng::ClipPlayer> _animation;
};

// A board theme's sound, kept with the board's template; nothing plays it.
class BoardThemeSound : public eng::Script {
  public:
    BoardThemeSound() = default;
    BoardThemeSound(const BoardThemeSound& o) : eng::Script(o), sound(o.sound) {}
    void onEnable() override {}
    void onDisable() override {}
    AudioClipInfo sound;
};

// Marks where a model is shown (the character screen or the lose screen); nothing reads it.
class ModelTrigger : public eng::Script {
  public:
    enum class ModelPosition { CharacterScreen = 0, LoseScreen = 1 };
    ModelTrigger() = default;
    ModelTrigger(const ModelTrigger& o) : eng::Script(o), modelPosition(o.modelPosition) {}
    ModelPosition modelPosition = ModelPosition::CharacterScreen;
};
