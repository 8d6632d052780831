#pragma once

namespace NORVAK::Components::Utilities {

// A component on an object template that is initialised once per template pool, before the pool
// makes its first instance.
class IPrefabBehaviour {
  public:
    virtual ~IPrefabBehaviour() = default;
    virtual void Initialize() = 0;
};

}  // namespace NORVAK::Components::Utilities
