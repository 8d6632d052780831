#pragma once
// Keyed objects of one mapping job, by exact type (never under a base type) and key text. Objects
// are shared: the data set that was read, the store and the store's duplicates hold the same ones.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "framework/serialization/SerialClass.h"

namespace NORVAK::Components::Json {

class JsonObjectStore {
  public:
    struct JsonObjectStoreTypeEntry {
        std::string StoreType;  // full type name, for the error texts
        std::map<std::string, std::shared_ptr<void>, std::less<>> _storedObjects;
    };

    template <class T>
    std::shared_ptr<T> Get(std::string_view key) const {
        return std::static_pointer_cast<T>(Get(typeid(T), SerialClass<T>::kFullName, key));
    }
    template <class T>
    void Set(std::string_view key, std::shared_ptr<T> obj) {
        Set(typeid(T), SerialClass<T>::kFullName, key, std::move(obj));
    }

    // Throws JsonMappingError "JsonObjectStore doesn't contain ..." for a missing type or key.
    std::shared_ptr<void> Get(std::type_index type, std::string_view typeName, std::string_view key) const;
    // Throws JsonMappingError "JsonObjectStore already contains ..." when the key is taken.
    void Set(std::type_index type, std::string_view typeName, std::string_view key,
             std::shared_ptr<void> obj);
    bool HasObject(std::type_index type, std::string_view key) const;
    // New maps, same objects.
    JsonObjectStore Duplicate() const { return *this; }

  private:
    std::map<std::type_index, JsonObjectStoreTypeEntry> _types;
};

}  // namespace NORVAK::Components::Json
