#pragma once
// Remember a transform's position or rotation and put it back later, in world or local space.
//
// The space names are as content has always used them, which reads inverted for position: a
// position resetter in World space keeps and restores the LOCAL position, in Local space the WORLD
// position. Rotation resetters keep and restore the space they are named for.
#include "engine/core/Xform.h"
#include "engine/math/Vec3.h"

namespace Tovrik {

enum class SpaceType { World = 0, Local = 1 };

template <typename T>
class IValueResetter {
  public:
    virtual ~IValueResetter() = default;
    virtual void Init(T value) = 0;
    virtual void ResetValues(T value) = 0;
};

class BaseTransformValueResetter : public IValueResetter<eng::Xform&> {
  public:
    explicit BaseTransformValueResetter(SpaceType spaceType) : _spaceType(spaceType) {}
    // Dispatch by space; a value outside the enumeration does nothing.
    void Init(eng::Xform& t) override;
    void ResetValues(eng::Xform& t) override;

  protected:
    virtual void OnInitWorldSpace(eng::Xform& t) = 0;
    virtual void OnInitLocalSpace(eng::Xform& t) = 0;
    virtual void OnResetWorldSpace(eng::Xform& t) = 0;
    virtual void OnResetLocalSpace(eng::Xform& t) = 0;

    SpaceType _spaceType;
};

class PositionValueResetter : public BaseTransformValueResetter {
  public:
    using BaseTransformValueResetter::BaseTransformValueResetter;

  protected:
    void OnInitWorldSpace(eng::Xform& t) override { _startPosition = t.localPosition(); }
    void OnInitLocalSpace(eng::Xform& t) override { _startPosition = t.position(); }
    void OnResetWorldSpace(eng::Xform& t) override { t.setLocalPosition(_startPosition); }
    void OnResetLocalSpace(eng::Xform& t) override { t.setPosition(_startPosition); }

  private:
    eng::Vec3 _startPosition;
};

class RotationValueResetter : public BaseTransformValueResetter {
  public:
    using BaseTransformValueResetter::BaseTransformValueResetter;

  protected:
    void OnInitWorldSpace(eng::Xform& t) override { _startRotation = t.eulerAngles(); }
    void OnInitLocalSpace(eng::Xform& t) override { _startRotation = t.localEulerAngles(); }
    void OnResetWorldSpace(eng::Xform& t) override { t.setEulerAngles(_startRotation); }
    void OnResetLocalSpace(eng::Xform& t) override { t.setLocalEulerAngles(_startRotation); }

  private:
    eng::Vec3 _startRotation;  // Euler degrees
};

}  // namespace Tovrik
