/*
 * Defines the game's layers in the engine and caches the number the engine gives for each name.
 * Instance registers the table before it builds the cache, because the constructor can only find
 * names the engine already knows. Code that calls Init first has to call RegisterEngineLayers
 * itself, since Instance then finds an object and skips both steps.
 */
#include "framework/events/Layers.h"

#include <string>

#include "engine/core/Template.h"
#include "framework/analytics/SDebug.h"

namespace {

// A new layer needs a row here, and a field with a matching FindLayer call if code is to read it.
constexpr Layers::NamedLayer kGameLayers[] = {
    {8, "Hit"},
    {9, "HitBounceOnly"},
    {10, "Unremovable"},
    {11, "Character"},
    {12, "Guard"},
    {13, "Pickup"},
    {14, "Background"},
    {15, "TutorialTrigger"},
    {16, "TrackEvent"},
    {17, "TrackEventTrigger"},
    {18, "SkateparkSetPiece"},
    {19, "3DGUI"},
    {20, "CELEBRATION"},
    {21, "2DGUI"},
    {22, "2DOVERLAY"},
    {23, "2DOVERLAYCLIP"},
    {24, "Ramp"},
    {25, "RealPVP"},
};

}  // namespace

std::span<const Layers::NamedLayer> Layers::GameLayers() {
    return kGameLayers;
}

// A name the engine already has keeps its number there, even if the table gives another, and the
// cached field follows the engine.
void Layers::RegisterEngineLayers() {
    for (const NamedLayer& l : kGameLayers)
        if (eng::Layers::nameToLayer(l.name) < 0) eng::Layers::define(l.number, std::string(l.name));
}

Layers::Layers(Key)
    : Default(FindLayer("Default")),
      Hit(FindLayer("Hit")),
      HitBounceOnly(FindLayer("HitBounceOnly")),
      Unremovable(FindLayer("Unremovable")),
      Character(FindLayer("Character")),
      Guard(FindLayer("Guard")),
      Pickup(FindLayer("Pickup")),
      Background(FindLayer("Background")),
      TutorialTrigger(FindLayer("TutorialTrigger")),
      TrackEvent(FindLayer("TrackEvent")),
      TrackEventTrigger(FindLayer("TrackEventTrigger")),
      SkateparkSetPiece(FindLayer("SkateparkSetPiece")),
      _3DGUI(FindLayer("3DGUI")),
      CELEBRATION(FindLayer("CELEBRATION")),
      _2DGUI(FindLayer("2DGUI")),
      _2DOVERLAY(FindLayer("2DOVERLAY")),
      _2DOVERLAYCLIP(FindLayer("2DOVERLAYCLIP")),
      Ramp(FindLayer("Ramp")),
      RealPVP(FindLayer("RealPVP")),
      _RENDERTEXTURE(FindLayer("HitBounceOnly")) {}

// Replaces the object, so references obtained earlier from Instance no longer hold.
void Layers::Init() {
    _instance = std::make_unique<Layers>(Key{});
}

Layers& Layers::Instance() {
    if (!_instance) {
        RegisterEngineLayers();
        Init();
    }
    return *_instance;
}

int Layers::FindLayer(std::string_view name) {
    int layer = eng::Layers::nameToLayer(name);
    if (layer < 0) SDebug::LogError("Could not find layer '" + std::string(name) + "'.");
    return layer;
}
