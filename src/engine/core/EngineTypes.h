#pragma once
// Registers the engine's own script types and enumerations with the type registry, so templates can
// author them: ClipPlayer, StateMachine, AudioSource, ParticleEmitter, Camera, MeshRenderer, and the
// names of WrapMode, AudioRolloffMode, CameraClear. Idempotent; every Engine runs it when it is made.
namespace eng {
void registerEngineTypes();
}
