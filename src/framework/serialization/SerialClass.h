#pragma once
// How a class shows its fields to the two field mappers (the reflection JSON serializer and the
// settings engine) in place of runtime reflection. A class takes part by specialising SerialClass<T>:
//
//   template <> struct SerialClass<Item> {
//       static constexpr std::string_view kFullName = "NORVAK.Game.Item";
//       static constexpr std::string_view kName = "Item";
//       template <class B> static void Describe(B& b) {
//           b.field("id", &Item::id, {.jsonKey = true})
//            .field("title", &Item::title, {.serializedAs = "t", .sizeLimit = 16})
//            .field("_cache", &Item::_cache, {.isPublic = false});
//       }
//   };
//
// Each mapper passes its own builder and keeps its own per-type field list, so one description
// serves both. Fields are listed in declaration order, which is the order they are written in.
// The same style as DataObjectTraits of the legacy microblog mapper, but that table is built around
// text setters and owned objects only; these mappers need field marks, keys and shared objects.
#include <string_view>

namespace NORVAK::Components::Json {

// The marks a field carries. The first three decide whether a field takes part: a public field or
// one marked serializeField does, unless it is marked nonSerialized.
struct FieldMarks {
    bool isPublic = true;
    bool serializeField = false;         // always serialize, even when not public
    bool nonSerialized = false;          // never serialize
    std::string_view serializedAs = {};  // member name in place of the field name
    int sizeLimit = -1;                  // texts written for the field are cut to this many characters
    bool failOnLimit = false;            // ... or fail with SizeLimitException
    bool enumAsString = false;           // enumeration values written by name
    bool jsonKey = false;                // the field is the key of its class
    bool keyOnly = false;                // only the keys of the objects it holds are written
    bool debugSetting = false;           // settings: not read in final builds
    std::string_view settingFile = {};   // settings: the section comes from a resource of its own

    bool TakesPart() const { return (isPublic || serializeField) && !nonSerialized; }
};

template <class T>
struct SerialClass;

// The after-load notification of a read object.
class ISerializationCallbackReceiver {
  public:
    virtual ~ISerializationCallbackReceiver() = default;
    virtual void OnAfterDeserialize() = 0;
};

}  // namespace NORVAK::Components::Json
