#pragma once
// A holder of one object. It releases nothing itself; lists of holders drop the ones whose object has
// gone, which the reference shows: an engine object's reads as null once destroyed, a shared asset's
// expires with its last owner.
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

template <class T>
class Disposable {
  public:
    using Reference = std::conditional_t<std::is_base_of_v<eng::Object, T>, eng::Ref<T>, std::weak_ptr<T>>;

    explicit Disposable(Reference referencedObject) : ReferencedObject(std::move(referencedObject)) {}
    explicit Disposable(T* referencedObject) requires std::is_base_of_v<eng::Object, T>
        : ReferencedObject(referencedObject) {}

    Reference ReferencedObject;
};
