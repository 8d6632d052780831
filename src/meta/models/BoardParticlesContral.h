#pragma once
// The particle switch a board model carries: its menu particles show in the menus and its game
// particles in a run (each only when the model has it), and a screen may switch both off.
//
// Ownership: the two particle objects are nodes of the board model; either may be missing.
#include "engine/core/Script.h"

namespace eng {
class Node;
}

class BoardParticlesContral : public eng::Script {
  public:
    eng::Node* MenuParticles = nullptr;
    eng::Node* GameParticles = nullptr;

    // Shows or hides both.
    void SetEffect(bool show);

    void awake() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
