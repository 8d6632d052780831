#pragma once
// Keeps one scene object level with another sideways: after every frame's updates the target takes
// the source's world x and keeps its own y and z. Both are set in the scene; without either the
// component says so once and switches itself off.
//
// A script on any node; the two objects are links (weak references) it does not own.
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

class SyncPositionHelper : public eng::Script {
  public:
    eng::Ref<eng::Node> fromObject;
    eng::Ref<eng::Node> toObject;

    void start() override;
    void lateUpdate() override;
    void remapReferences(const eng::CloneMap& map) override {
        fromObject = map.map(fromObject.get());
        toObject = map.map(toObject.get());
    }
};
