#pragma once
// A scene node whose model comes out of an asset bundle: on waking it places under itself a copy of
// the character part of `bundleName` (the part's template is the model), or, while bundles are not
// available (no bundle manager yet, no such bundle), a copy of the loose template `fallbackPrefab`.
// The copy belongs to this node; destroying the node lets the bundle go at the next clean-up.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"

class BundledModel : public eng::Script {
  public:
    std::string bundleName;
    std::string fallbackPrefab;

    void awake() override;
    // The model placed under this node; null before waking or when neither source had one.
    eng::Node* Model() const { return _model.get(); }
    bool IsFromBundle() const { return _fromBundle; }

    // The part of the bundle as a child of parent, or null when bundles are not available.
    static eng::Node* InstantiateFromBundle(const std::string& bundleName, eng::Node& parent);
    static void registerType();

  private:
    eng::Ref<eng::Node> _model;
    bool _fromBundle = false;
};
