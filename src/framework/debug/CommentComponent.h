#pragma once
// An editor note on an object; no run-time behaviour.
#include <string>

#include "engine/core/Script.h"

namespace NORVAK::Common::Components::Debugging {

class CommentComponent : public eng::Script {
  public:
    std::string Comment;
    bool IsCommentEditableInInspector() const { return _isCommentEditableInInspector; }
    void IsCommentEditableInInspector(bool v) { _isCommentEditableInInspector = v; }
    // The editor's reset step.
    void Reset() { _isCommentEditableInInspector = true; }

  private:
    bool _isCommentEditableInInspector = true;
};

}  // namespace NORVAK::Common::Components::Debugging
