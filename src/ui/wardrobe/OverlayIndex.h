#pragma once
// Marks an item of a horizontal model list with its place, so that the screen finds the overlay of
// the centred item.
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"

class OverlayIndex : public eng::Script {
  public:
    int index() const { return _index; }
    void index(int v) { _index = v; }
    static void registerType() {
        eng::TypeRegistry::add<OverlayIndex>("OverlayIndex", {ENG_FIELD(OverlayIndex, _index)});
    }

  private:
    int _index = 0;
};
