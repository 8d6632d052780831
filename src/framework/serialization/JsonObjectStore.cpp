/*
 * Keeps shared objects in one map per exact type, keyed by text, and turns a missing type, a
 * missing key or a repeated key into a JsonMappingError.
 */
#include "framework/serialization/JsonObjectStore.h"

#include "framework/serialization/JsonErrors.h"

namespace NORVAK::Components::Json {

std::shared_ptr<void> JsonObjectStore::Get(std::type_index type, std::string_view typeName,
                                           std::string_view key) const {
    auto entry = _types.find(type);
    if (entry == _types.end())
        throw JsonMappingError("JsonObjectStore doesn't contain any objects of type " +
                               std::string(typeName));
    // The map's std::less<> compares the view directly, without making a string of it.
    auto found = entry->second._storedObjects.find(key);
    if (found == entry->second._storedObjects.end())
        throw JsonMappingError("JsonObjectStore doesn't contain the " + std::string(typeName) + " with key " +
                               std::string(key));
    return found->second;
}

void JsonObjectStore::Set(std::type_index type, std::string_view typeName, std::string_view key,
                          std::shared_ptr<void> obj) {
    auto& entry = _types[type];
    if (entry.StoreType.empty()) entry.StoreType = std::string(typeName);
    // Tested before the insert because emplace would keep the earlier object and drop the new one
    // without a sign. The first Set of a type also creates its entry.
    if (entry._storedObjects.count(key) != 0)
        throw JsonMappingError("JsonObjectStore already contains the " + std::string(typeName) +
                               " with key " + std::string(key));
    entry._storedObjects.emplace(std::string(key), std::move(obj));
}

bool JsonObjectStore::HasObject(std::type_index type, std::string_view key) const {
    auto entry = _types.find(type);
    // An unknown type answers false here, where Get throws.
    return entry != _types.end() && entry->second._storedObjects.count(key) != 0;
}

}  // namespace NORVAK::Components::Json
