#include "framework/events/Layers.h"

#include <string>

#include "engine/core/Template.h"
#include "framework/analytics/SDebug.h"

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

void Layers::Init() {
    _instance = std::make_unique<Layers>(Key{});
}

Layers& Layers::Instance() {
    if (!_instance) Init();
    return *_instance;
}

int Layers::FindLayer(std::string_view name) {
    int layer = eng::Layers::nameToLayer(name);
    if (layer < 0) SDebug::LogError("Could not find layer '" + std::string(name) + "'.");
    return layer;
}
