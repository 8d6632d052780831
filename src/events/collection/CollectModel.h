#pragma once
// The fragment collection's showcase model: when its object wakes, the model "CollectModel3" shipped
// in the content folder ("Prefabs/Collect/CollectModel3") is added as a child of `obj` (of this
// object when none is set). A missing template, or one whose root is not "CollectModel3", adds
// nothing. It acts once. The third fragment kind's pickup wears it: on a pickup it shows and hides
// with the pickup's own mesh.
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/render/MeshRenderer.h"

class CollectModel : public eng::Script {
  public:
    static constexpr const char* kTemplatePath = "Prefabs/Collect/CollectModel3";
    static constexpr const char* kModelName = "CollectModel3";
    CollectModel() = default;
    CollectModel(const CollectModel& o) : eng::Script(o), obj(o.obj) {}
    void awake() override;
    void remapReferences(const eng::CloneMap& map) override { obj = map.map(obj); }
    eng::Node* Made() const { return made_; }
    static void registerType();

    eng::Node* obj = nullptr;

  private:
    eng::Node* made_ = nullptr;
};

// Paints a mesh of the fragment collection (a fragment pickup) with the activity's full picture when
// its object wakes, once the activity's bundle brought the picture; before that the mesh keeps its own
// look (it does not wait for a later download).
class CollectModelFull : public eng::Script {
  public:
    CollectModelFull() = default;
    CollectModelFull(const CollectModelFull& o) : eng::Script(o), meshRenderer(o.meshRenderer) {}
    void awake() override;
    void remapReferences(const eng::CloneMap& map) override { meshRenderer = map.map(meshRenderer); }
    static void registerType();

    eng::MeshRenderer* meshRenderer = nullptr;
};
