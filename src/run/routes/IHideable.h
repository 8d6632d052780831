#pragma once
// Components that must react when a chunk hides their obstacle ahead of the runner and brings it back.
namespace NORVAK::Velmor::Routes {

class IHideable {
  public:
    virtual ~IHideable() = default;
    virtual void Hide() = 0;
    virtual void Restore() = 0;
};

}  // namespace NORVAK::Velmor::Routes
