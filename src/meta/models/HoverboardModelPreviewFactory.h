#pragma once
// The menu's board preview, as far as the board parts ask: it raises OnOpenGlider and OnCloseGlider
// when a glider's wings are to open or fold.
//
// Ownership: a component of the preview; listeners hold scoped connections.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class HoverboardModelPreviewFactory : public eng::Script {
  public:
    eng::Event<> OnOpenGlider, OnCloseGlider;
};
