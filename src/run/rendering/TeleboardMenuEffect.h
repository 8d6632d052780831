#pragma once
// A teleport board's own menu effect, shown on the board preview of the menus: the bat effect hides
// the avatar with a puff at its hip when a preview teleport starts and shows it again behind a second
// puff when it ends; the colour effect also steps the board to the next colour column of its texture.
// The two puffs take turns, so a teleport's start and end never use the same one.
//
// Ownership: components of the board's menu-effect template, driven by the board preview. The root,
// the puffs, the camera and the avatar's renderers are weak links; the end routine runs on this
// component and stops with it.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "run/environment/animation/AnimationComponents.h"

class CharacterModel;

class ATeleboardMenuEffect : public eng::Script {
  public:
    virtual void Initialize(eng::Node* root, bool boardOnly);
    virtual void StartTeleboardEffect(float duration, CharacterModel* characterModel) = 0;
    virtual void EndTeleboardEffect(float duration, CharacterModel* characterModel) = 0;

    eng::Node* RootTransform() const { return _rootTransform.get(); }
    bool BoardOnly() const { return _boardOnly; }

  protected:
    eng::Ref<eng::Node> _rootTransform;
    bool _boardOnly = false;
};

class BatTeleboardMenuEffect : public ATeleboardMenuEffect {
  public:
    BatTeleboardMenuEffect() = default;
    BatTeleboardMenuEffect(const BatTeleboardMenuEffect& o);
    void remapReferences(const eng::CloneMap& m) override;

    eng::Ref<EffectPlayer> _poof1, _poof2;
    // Which puff the next start uses: false the first, true the second.
    bool _lastWas1 = false;
    // The avatar's renderers that were enabled when the first call with a model cached them.
    std::vector<eng::Ref<eng::Script>> _cachedRenderers;
    float _reappearDelay = 0.2f;
    // Along the line from the camera through the hip; negative puts the puff in front of the avatar.
    float _offsetDistance = -1.0f;
    float _scale = 0.9f;
    // The camera that draws the 3D interface layer, found each time the effect is enabled.
    eng::Ref<eng::Camera> _camera;

    // Without a root the effect is placed at the world origin (with its scale and no rotation).
    void Initialize(eng::Node* root, bool boardOnly) override;
    void StartTeleboardEffect(float duration, CharacterModel* characterModel) override;
    // A duration of 0 or less shows the avatar at once, without a puff; otherwise the other puff
    // plays and the avatar shows `_reappearDelay` seconds later.
    void EndTeleboardEffect(float duration, CharacterModel* characterModel) override;
    // The first call with a model caches the renderers under it that are enabled then; every call
    // switches the cached renderers while the first of them still exists, and does nothing once it is
    // gone (a rebuilt avatar is not the one cached).
    void SetRenderersActive(CharacterModel* model, bool state);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void registerTypes();

  protected:
    // Where the puffs go for this model: its rig's hip (the model itself without a hip, the origin
    // without a model) and the unit line from the camera towards it (zero without a camera).
    void PuffPlacement(CharacterModel* model, eng::Vec3& hip, eng::Vec3& direction) const;
    // Places (unless board-only) and starts the puff `_lastWas1` chooses.
    void PlayPoof(CharacterModel* model);
    // The bat's own disable steps: stop the end routine and show the cached avatar again.
    void StopAndShowAvatar();

  private:
    eng::Routine DelayEndPoof(float duration, eng::Ref<CharacterModel> model);
    bool _renderersCached = false;
};

class ColorTeleboardMenuEffect : public BatTeleboardMenuEffect {
  public:
    // One material slot of a renderer. Kept by renderer and slot, never by pointer: a renderer that
    // is destroyed or given a new material must not leave a dangling material behind.
    struct MaterialSlot {
        eng::Ref<eng::MeshRenderer> renderer;
        int slot = 0;
        eng::Material* get() const;
    };

    int colorNumber = 2;
    // The materials the last start changed.
    std::vector<MaterialSlot> materials;

    void StartTeleboardEffect(float duration, CharacterModel* characterModel) override;
    void onDisable() override;

    // The column after `shown`: one column on, wrapped into [0, 1).
    static float NextColumn(float shown, int colorNumber);
};
