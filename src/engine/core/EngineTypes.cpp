/*
 * Hands the type registry one table per enumeration and component: a registered name, then the
 * enumerators or the member fields that go with it. The Engine constructor runs it after the world
 * exists and before Scenes is built, so the types are registered by the time scene code starts.
 * Camera, MeshRenderer and the UI types register themselves through their own functions, called
 * last.
 */
#include "engine/core/EngineTypes.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateMachine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleAnimator.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiTypes.h"

namespace eng {

void registerEngineTypes() {
    // The quoted names are separate from the enumerators: renaming an enumerator in C++ leaves the
    // registered text as it was, while editing the text changes the name that is registered.
    TypeRegistry::addEnum<WrapMode>("WrapMode", {{"Default", WrapMode::Default},
                                                 {"Once", WrapMode::Once},
                                                 {"Loop", WrapMode::Loop},
                                                 {"PingPong", WrapMode::PingPong},
                                                 {"ClampForever", WrapMode::ClampForever}});
    TypeRegistry::addEnum<AudioRolloffMode>("AudioRolloffMode",
                                            {{"Logarithmic", AudioRolloffMode::Logarithmic},
                                             {"Linear", AudioRolloffMode::Linear},
                                             {"Custom", AudioRolloffMode::Custom}});
    // Only members listed here are registered as fields, so a new member of the class stays out
    // until it gets its own ENG_FIELD entry.
    TypeRegistry::add<ClipPlayer>(
        "ClipPlayer", {ENG_FIELD(ClipPlayer, clip), ENG_FIELD(ClipPlayer, clips),
                       ENG_FIELD(ClipPlayer, playAutomatically), ENG_FIELD(ClipPlayer, wrapMode)});
    TypeRegistry::add<StateMachine>("StateMachine", {ENG_FIELD(StateMachine, speed)});
    TypeRegistry::add<AudioSource>(
        "AudioSource",
        {ENG_FIELD(AudioSource, clip), ENG_FIELD(AudioSource, volume), ENG_FIELD(AudioSource, pitch),
         ENG_FIELD(AudioSource, loop), ENG_FIELD(AudioSource, playOnAwake), ENG_FIELD(AudioSource, mute),
         ENG_FIELD(AudioSource, ignoreListenerPause), ENG_FIELD(AudioSource, bypassEffects),
         ENG_FIELD(AudioSource, spatialBlend), ENG_FIELD(AudioSource, rolloffMode),
         ENG_FIELD(AudioSource, minDistance), ENG_FIELD(AudioSource, maxDistance),
         ENG_FIELD(AudioSource, dopplerLevel), ENG_FIELD(AudioSource, spread),
         ENG_FIELD(AudioSource, priority)});
    // Start colour and start rotation are registered as Min and Max pairs, while start speed and
    // start size are one field each.
    TypeRegistry::add<ParticleEmitter>(
        "ParticleEmitter",
        {ENG_FIELD(ParticleEmitter, duration), ENG_FIELD(ParticleEmitter, looping),
         ENG_FIELD(ParticleEmitter, playOnAwake), ENG_FIELD(ParticleEmitter, emissionRate),
         ENG_FIELD(ParticleEmitter, lifetime), ENG_FIELD(ParticleEmitter, maxParticles),
         ENG_FIELD(ParticleEmitter, emission), ENG_FIELD(ParticleEmitter, startColorMin),
         ENG_FIELD(ParticleEmitter, startColorMax), ENG_FIELD(ParticleEmitter, startSpeed),
         ENG_FIELD(ParticleEmitter, startSize), ENG_FIELD(ParticleEmitter, startRotationMin),
         ENG_FIELD(ParticleEmitter, startRotationMax)});
    TypeRegistry::add<ParticleAnimator>(
        "ParticleAnimator", {ENG_FIELD(ParticleAnimator, force), ENG_FIELD(ParticleAnimator, damping)});
    TypeRegistry::add<ParticleRenderer>("ParticleRenderer", {ENG_FIELD(ParticleRenderer, material)});
    // The field lists of these types are kept with the types, so a change to them belongs there
    // and not in this function.
    Camera::registerType();
    MeshRenderer::registerType();
    ui::registerTypes();
}

}  // namespace eng
