#pragma once
// An editor selection mode carried by an object; no run-time behaviour (the editor redirect it selects
// has no counterpart in the running system).
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/Xform.h"

namespace NORVAK::Common::Components {

enum class DeselectMeMode {
    Enabled = 0,
    Disabled = 1,
    EnabledRedirectToTarget = 2,
    EnabledRedirectToParent = 3
};

class DeselectMeComponent : public eng::Script {
  public:
    eng::Xform* RedirectTarget() const;
    Components::DeselectMeMode DeselectMeMode() const { return _deselectMeMode; }
    void DeselectMeMode(Components::DeselectMeMode m) { _deselectMeMode = m; }

    eng::Ref<eng::Node> _redirectTarget;
    Components::DeselectMeMode _deselectMeMode = Components::DeselectMeMode::Enabled;
};

inline eng::Xform* DeselectMeComponent::RedirectTarget() const {
    eng::Node* n = _redirectTarget.get();
    return n ? &n->xform() : nullptr;
}

}  // namespace NORVAK::Common::Components
