#pragma once
// Puts the character material for one texture, at the device's own performance level, on its object's
// renderer, or on every renderer of the object and its active descendants. The component owns the
// material it received (the renderers share it); on destruction the material's texture is released and
// the renderers that still show it are left without it, as with a destroyed material.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class AssignTextureAndMaterial : public eng::Script {
  public:
    std::string _textureName;
    bool _replaceInChildren = true;

    AssignTextureAndMaterial() { registerType(); }
    AssignTextureAndMaterial(const AssignTextureAndMaterial& o)
        : eng::Script(o), _textureName(o._textureName), _replaceInChildren(o._replaceInChildren) {}
    // Registered as "AssignTextureAndMaterial" with the fields "_textureName" and "_replaceInChildren".
    // Idempotent; also done on first construction. A clone asks for its own material when it wakes.
    static void registerType();

    void awake() override;
    void onDestroy() override;

    const std::shared_ptr<eng::Material>& material() const { return _material; }

  private:
    void OnMaterial(std::shared_ptr<eng::Material> material);

    std::shared_ptr<eng::Material> _material;
    std::vector<eng::Ref<eng::MeshRenderer>> _assigned;
};
