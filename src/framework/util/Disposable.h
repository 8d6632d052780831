#pragma once
// A holder of one engine object. It releases nothing itself; lists of holders drop the ones whose
// object has been destroyed, which the reference shows by reading as null.
#include "engine/core/Ref.h"

template <class T>
class Disposable {
  public:
    explicit Disposable(T* referencedObject) : ReferencedObject(referencedObject) {}
    eng::Ref<T> ReferencedObject;
};
