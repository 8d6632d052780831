#pragma once
// Base of every component that chooses among alternative children of a chunk. The route builder asks
// each selector, in list order, to choose; the selector switches off the alternatives it rejects and
// appends the objects to show, and listeners may hand back further selectors found inside the chosen
// objects, which the builder runs the same way (depth first).
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"

namespace NORVAK::Velmor::Level {

class Selector : public eng::Script {
  public:
    bool Initialized() const { return _initialized; }
    // Caches the transform and switches off every direct child.
    virtual void Initialize();
    void InitializeCheck() {
        if (!_initialized) Initialize();
    }

    // The choice: appends the objects to show; may switch rejected alternatives off. The base chooses
    // nothing.
    virtual void PerformSelection(std::vector<eng::Node*>& objectsToVisit) {
        InitializeCheck();
        (void)objectsToVisit;
    }
    // The builder's entry: the choice, then PerformingSelection with the list that collects sub-selectors.
    void PerformSelection(std::vector<eng::Node*>& objectsToVisit, std::vector<Selector*>& subSelectors);

    // Raised after every choice; fired after the chosen objects are appended.
    eng::ScopedConnection SubscribePerformingSelection(std::function<void(std::vector<Selector*>&)> h) {
        return _performingSelection.subscribeScoped(std::move(h));
    }

    void awake() override { InitializeCheck(); }
    // A reused chunk starts hidden: every direct child goes off with the selector's object.
    void onDisable() override;

    Selector() = default;
    Selector(const Selector& o) : eng::Script(o) {}

  protected:
    static void SwitchOff(eng::Node* n) {
        if (n && !n->isDestroyed()) n->activate(false);
    }
    // floor(world z / 2000): hold selectors keep one choice per 2000-unit stretch of world z.
    int StretchIndex() const;

    bool _initialized = false;
    eng::Node* _transform = nullptr;

  private:
    eng::Event<std::vector<Selector*>&> _performingSelection{1};  // subscribed to by placeholders as they wake
};

}  // namespace NORVAK::Velmor::Level
