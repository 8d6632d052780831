#pragma once
// A character of an event popup's list that can be "frozen": the factor from 0 (alive) to 1 (frozen)
// greys the character out and fades its shadow through two shader values (drawn here as the
// materials' "_Grayscale", all grey when frozen; their own colours stay, tinted by the overlay), and a
// change of the factor lets the idle loop play to its end and hold (freezing) or restarts it (thawing),
// together with the
// eye animation. After Initialize the character is frozen in the pose of that moment.
//
// Ownership: a component on the model's root, living as long as the model; links to the model's
// animation, renderers and eye animation. The materials it writes are the renderers' own copies.
// SetFreeze runs every frame while a popup animates it and allocates nothing.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"

namespace eng {
class Clip;
class ClipPlayer;
class ClipState;
class Material;
class MeshRenderer;
}  // namespace eng
class AvatarEyeAnimation;

class CharacterScreenController : public eng::Script {
  public:
    static constexpr const char* ShadowName = "shadowPlane_blob";
    static constexpr const char* OutfitShaderName = "Custom/Distorted/Character seperated alpha";

    void Initialize(std::shared_ptr<const eng::Clip> idleClip, const std::string& characterShader,
                    const std::string& outfitShader, float characterFadeFactor, float shadowFadeFactor);
    void SetFreeze(float freeze);
    void Freeze(float freeze) { SetFreeze(freeze); }

    float freeze() const { return _freeze; }
    eng::ClipState* IdleState() const { return _idleState; }
    std::size_t MaterialCount() const { return _materials.size(); }
    bool HasShadow() const { return _shadowMaterial.second != nullptr; }

    void onDestroy() override;

  private:
    // Each written material with the renderer that owns it: a renderer gone takes its copy with it.
    using OwnedMaterial = std::pair<eng::Ref<eng::MeshRenderer>, eng::Material*>;
    static eng::Material* Live(const OwnedMaterial& m);

    float _shadowFadeFactor = 0.7f;
    float _characterFadeFactor = 0.6f;
    std::shared_ptr<const eng::Clip> _idleClip;
    float _freeze = 1;
    bool _freezing = false, _defreezing = false, _wasFreezing = false, _wasDefreezing = false;
    eng::Ref<eng::ClipPlayer> _animation;
    eng::ClipState* _idleState = nullptr;
    std::vector<OwnedMaterial> _materials;
    OwnedMaterial _shadowMaterial{};
    eng::Ref<AvatarEyeAnimation> _avatarEyeAnimation;
    eng::Color _overlayColor{1, 1, 1, 1};
};
