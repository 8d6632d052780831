#include "meta/models/CharacterScreenController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ClipState.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/AvatarEyeAnimation.h"

eng::Material* CharacterScreenController::Live(const OwnedMaterial& m) {
    return m.first ? m.second : nullptr;
}

void CharacterScreenController::Initialize(std::shared_ptr<const eng::Clip> idleClip,
                                           const std::string& characterShader,
                                           const std::string& outfitShader, float characterFadeFactor,
                                           float shadowFadeFactor) {
    _characterFadeFactor = characterFadeFactor;
    _shadowFadeFactor = shadowFadeFactor;
    _avatarEyeAnimation = node().findInTree<AvatarEyeAnimation>(true);
    _idleClip = std::move(idleClip);
    _animation = node().findInTree<eng::ClipPlayer>(true);
    _idleState = nullptr;
    if (eng::ClipPlayer* animation = _animation.get(); animation && _idleClip) {
        _idleState = animation->addClip(_idleClip, _idleClip->name());
        if (_idleState) {
            _idleState->setEnabled(true);
            _idleState->setSpeed(1);
            _idleState->setWeight(1);
            _idleState->setLayer(0);
            _idleState->setBlendMode(eng::AnimationBlendMode::Blend);
            _idleState->setWrapMode(eng::WrapMode::Loop);
        }
    }
    std::vector<eng::MeshRenderer*> renderers;
    node().findAllInTree(renderers, true);
    _materials.clear();
    _shadowMaterial = {};
    for (eng::MeshRenderer* r : renderers) {
        if (r->node().name() == ShadowName) {
            _shadowMaterial = {eng::Ref<eng::MeshRenderer>(r), &r->material()};
            continue;
        }
        for (eng::Material* m : r->materials()) {
            // A scene without the event shaders keeps the material's own.
            const std::string& shader = m->shader == OutfitShaderName ? outfitShader : characterShader;
            if (!shader.empty()) m->shader = shader;
            // The overlay tints the material's own colour: the models of this build carry their looks
            // in their colours, which a plain overlay would paint white.
            m->color = m->color * _overlayColor;
            _materials.emplace_back(eng::Ref<eng::MeshRenderer>(r), m);
        }
    }
    SetFreeze(1);
}

void CharacterScreenController::SetFreeze(float freeze) {
    const float old = _freeze;
    const float now = std::clamp(freeze, 0.0f, 1.0f);
    _freeze = now;
    _freezing = old < now;
    _defreezing = now < old;
    eng::ClipState* idle = _idleState;
    eng::ClipPlayer* animation = _animation.get();
    if (!animation) idle = nullptr;
    if (now == 1.0f) {
        if (!_wasFreezing && idle) {
            // The pose of this moment stays: a character frozen at once does not finish its loop.
            idle->setEnabled(true);
            animation->sample();
        }
        if (idle) idle->setEnabled(_wasFreezing);
    } else {
        if (_defreezing && !_wasDefreezing) {
            if (idle) {
                idle->setEnabled(true);
                idle->setWrapMode(eng::WrapMode::Loop);
                idle->setNormalizedTime(0);
            }
            _wasFreezing = false;
            if (AvatarEyeAnimation* eyes = _avatarEyeAnimation.get())
                eyes->AnimateEyes(AvatarEyeAnimation::ModelScreen::Character);
        } else if (_freezing && !_wasFreezing) {
            // The loop under way plays to its end and then holds its last frame.
            if (idle) {
                idle->setWrapMode(eng::WrapMode::ClampForever);
                const float t = idle->normalizedTime();
                idle->setNormalizedTime(t - std::floor(t));
            }
            _wasFreezing = true;
            if (AvatarEyeAnimation* eyes = _avatarEyeAnimation.get()) eyes->StopAnimatingEyes();
        }
        if (idle) idle->setEnabled(true);
    }
    _wasFreezing = _freezing;
    _wasDefreezing = _defreezing;
    const float shift = _characterFadeFactor * _freeze;
    for (const OwnedMaterial& m : _materials)
        if (eng::Material* mat = Live(m)) {
            mat->setFloat("_ShiftColor", shift);
            // What the presenters draw of it: a frozen character's colours, textures included, go grey.
            mat->setFloat("_Grayscale", _freeze);
        }
    if (eng::Material* shadow = Live(_shadowMaterial)) shadow->setFloat("_Fade", _shadowFadeFactor * _freeze);
}

void CharacterScreenController::onDestroy() {
    // The shadow's material is its renderer's own copy and goes with it; only the links are dropped.
    _shadowMaterial = {};
    _materials.clear();
}
