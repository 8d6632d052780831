/*
 * Maps described classes and plain values to and from JsonValue by recursion on the C++ type, with
 * the branches chosen at compile time. A job starts in Deserialize or Serialize, which bracket the
 * recursion with the context's begin and end calls and abandon it on an exception. Objects are
 * handled by running the per-field closures that JsonClassInfo built, and those closures call back
 * into the recursion. Keyed objects enter the context's ObjectStore on the way; by-key fields wait
 * as pending references until the outermost job ends, since their targets may appear later in the
 * document.
 */
#pragma once
// The object mapper between program objects and the JSON document model. Classes describe their
// fields once (SerialClass<T>, see SerialClass.h); values are mapped by their C++ type:
//
//   int32_t, int64_t, float, double, bool, JsonDict, JsonList   kept as they are
//   std::string, std::optional<std::string>                     texts (the optional one may be null)
//   Tovrik::DateTime, Guid                                       texts in their fixed formats
//   std::vector<E>, std::map<K, V>                               lists and dictionaries
//   enumerations with Tovrik::Common::EnumNames                  numbers, or names with enumAsString
//                                                                (flags = true: a set as "A, B")
//   std::shared_ptr<U> of a described class U                    objects (shared with the object store)
//   std::weak_ptr<U>                                             links for keyOnly fields: objects kept
//                                                                elsewhere, so links may form cycles
//   other integer widths and characters                          an empty object; read back as 0
//
// An object is written as its runtime class: one of a class derived from the declared one with the
// derived class's fields, which needs that class registered (RegisterType); an unregistered derived
// class is an error rather than a copy missing its own fields. Reading makes the declared class.
// Dictionary keys are texts: GetKey writes them, DictionaryResolveKey reads each kind back.
//
// Errors (JsonErrors.h) reach the caller of the job. A failed job leaves its context as it found it,
// so later jobs on the same context resolve, notify and check their own references as usual.
#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "data/json/JsonApi.h"
#include "data/json/JsonValue.h"
#include "data/store/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/TypeReflection.h"
#include "framework/analytics/SDebug.h"
#include "framework/events/ReflectionWrapper.h"
#include "framework/serialization/Guid.h"
#include "framework/serialization/JsonContext.h"
#include "framework/serialization/JsonErrors.h"
#include "framework/serialization/JsonFieldInfo.h"
#include "framework/serialization/SerialClass.h"
#include "framework/text/DateTime.h"
#include "framework/text/StringUtility.h"
#include "framework/util/EnumNames.h"

namespace NORVAK::Components::Json {

namespace Internal {

// These traits recognise a container or pointer type by partial specialization. The general
// template has no Element, Key or Value, so those names may be used only inside the branch that
// tested the trait.
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {
    using Key = K;
    using Value = V;
};
template <class T>
struct IsShared : std::false_type {};
template <class U>
struct IsShared<std::shared_ptr<U>> : std::true_type {
    using Element = U;
};

template <class T>
struct IsWeak : std::false_type {};
template <class U>
struct IsWeak<std::weak_ptr<U>> : std::true_type {
    using Element = U;
};
// Used for type names alone: reading and writing have no branch for unique_ptr, so a described
// field of that type stops the build at their static_assert.
template <class T>
struct IsUnique : std::false_type {};
template <class U>
struct IsUnique<std::unique_ptr<U>> : std::true_type {
    using Element = U;
};

template <class T>
concept Described = requires {
    SerialClass<T>::kFullName;
    SerialClass<T>::kName;
};

// uint64_t belongs here too, although JsonValue can hold one, as do char and the 8 and 16 bit
// integers. These types have a text form as keys, but no form as values.
template <class V>
inline constexpr bool kIsNumberOfItsOwn =
    std::is_arithmetic_v<V> && !std::is_same_v<V, bool> && !std::is_same_v<V, int32_t> &&
    !std::is_same_v<V, int64_t> && !std::is_same_v<V, float> && !std::is_same_v<V, double>;

// Names a type for error texts. Pointers take the name of what they point to, so
// std::map<std::string, std::shared_ptr<U>> names U itself as the value type; vectors, weak links
// and enumerations without a description end as System.Object.
template <class V>
std::string TypeFullName() {
    if constexpr (std::is_same_v<V, int32_t>)
        return "System.Int32";
    else if constexpr (std::is_same_v<V, int64_t>)
        return "System.Int64";
    else if constexpr (std::is_same_v<V, float>)
        return "System.Single";
    else if constexpr (std::is_same_v<V, double>)
        return "System.Double";
    else if constexpr (std::is_same_v<V, bool>)
        return "System.Boolean";
    else if constexpr (std::is_same_v<V, int16_t>)
        return "System.Int16";
    else if constexpr (std::is_same_v<V, uint16_t>)
        return "System.UInt16";
    else if constexpr (std::is_same_v<V, uint32_t>)
        return "System.UInt32";
    else if constexpr (std::is_same_v<V, uint64_t>)
        return "System.UInt64";
    else if constexpr (std::is_same_v<V, int8_t>)
        return "System.SByte";
    else if constexpr (std::is_same_v<V, uint8_t>)
        return "System.Byte";
    else if constexpr (std::is_same_v<V, char>)
        return "System.Char";
    else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::optional<std::string>>)
        return "System.String";
    else if constexpr (std::is_same_v<V, Tovrik::DateTime>)
        return "System.DateTime";
    else if constexpr (std::is_same_v<V, Guid>)
        return "System.Guid";
    else if constexpr (IsShared<V>::value)
        return TypeFullName<typename IsShared<V>::Element>();
    else if constexpr (IsUnique<V>::value)
        return TypeFullName<typename IsUnique<V>::Element>();
    else if constexpr (IsMap<V>::value)
        return "System.Collections.Generic.Dictionary`2[[" + TypeFullName<typename IsMap<V>::Key>() + "],[" +
               TypeFullName<typename IsMap<V>::Value>() + "]]";
    else if constexpr (Described<V>)
        return std::string(SerialClass<V>::kFullName);
    else
        return "System.Object";
}

template <class V>
std::string TypeShortName() {
    if constexpr (IsShared<V>::value)
        return TypeShortName<typename IsShared<V>::Element>();
    else if constexpr (Described<V>)
        return std::string(SerialClass<V>::kName);
    else {
        const std::string full = TypeFullName<V>();
        return full.substr(full.rfind('.') + 1);
    }
}

// An enumeration whose EnumNames carries `static constexpr bool flags = true` is a set of bits.
template <class E>
constexpr bool IsFlagsEnum() {
    if constexpr (requires { Tovrik::Common::EnumNames<E>::flags; })
        return Tovrik::Common::EnumNames<E>::flags;
    else
        return false;
}

// An enumeration value as the platform writes it: its name; for a flags enumeration without one, the
// names of its set values in rising order joined by ", " (a rest no name covers gives the number).
template <class E>
std::string EnumText(E value) {
    using U = std::underlying_type_t<E>;
    if (auto name = Tovrik::Common::EnumToName(value)) return std::string(*name);
    if constexpr (IsFlagsEnum<E>()) {
        std::vector<std::pair<U, std::string_view>> parts;
        // The entry for 0 is left out because its bits would fit into every value.
        for (const auto& [v, name] : Tovrik::Common::EnumNames<E>::entries)
            if (static_cast<U>(v) != 0) parts.emplace_back(static_cast<U>(v), name);
        // Larger values are taken first so that a combined name wins over its parts. With A = 1, B
        // = 2, AB = 3 and C = 4, the value 7 takes C, then AB, and the reversed output reads "AB,
        // C".
        std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        U rest = static_cast<U>(value);
        std::vector<std::string_view> taken;
        for (auto it = parts.rbegin(); it != parts.rend() && rest != 0; ++it) {
            if ((rest & it->first) != it->first) continue;
            rest = static_cast<U>(rest - it->first);
            taken.push_back(it->second);
        }
        if (rest == 0 && !taken.empty()) {
            std::string text;
            for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
                if (!text.empty()) text += ", ";
                text += *it;
            }
            return text;
        }
    }
    return std::to_string(static_cast<U>(value));
}

// The text of a key field's value.
template <class M>
std::optional<std::string> KeyText(const M& value) {
    // bool and char are tested before the general arithmetic branch, where std::to_string would
    // turn true into "1" and 'A' into "65". A null optional string is the one case without a text;
    // the other kinds always give one.
    if constexpr (std::is_same_v<M, std::string>)
        return value;
    else if constexpr (std::is_same_v<M, std::optional<std::string>>)
        return value;
    else if constexpr (std::is_same_v<M, bool>)
        return std::string(value ? "True" : "False");
    else if constexpr (std::is_same_v<M, char>)
        return std::string(1, value);
    else if constexpr (std::is_enum_v<M>)
        return EnumText(value);
    else if constexpr (std::is_same_v<M, float> || std::is_same_v<M, double>)
        return ValueText(JsonValue(value));
    else if constexpr (std::is_arithmetic_v<M>)
        return std::to_string(value);
    else if constexpr (std::is_same_v<M, Guid>)
        return value.ToString();
    else if constexpr (std::is_same_v<M, Tovrik::DateTime>)
        return FormatJsonDate(value);
    else {
        static_assert(sizeof(M) == 0, "no key text for this field type");
        return std::nullopt;
    }
}

}  // namespace Internal

template <class T>
class JsonClassInfo;

namespace Internal {

// The mapping of a type registered for the run-time overloads, without its C++ type.
struct RuntimeMapping {
    std::function<std::shared_ptr<void>(const JsonDict&, JsonContext&)> read;
    // The pointer must hold the address of a complete object of the registered class, since it is
    // cast straight back to that class from void.
    std::function<JsonDict(const std::shared_ptr<void>&, JsonContext&)> write;
};
// Filled by RegisterType, kept for the process.
std::map<std::type_index, RuntimeMapping>& RuntimeMappings();

// Lists a described class's fields (all of them, with their publicness) for its type description.
template <class T>
struct MemberFieldLister {
    std::vector<eng::MemberField> fields;
    template <class M>
    MemberFieldLister& field(std::string_view name, M T::*, FieldMarks marks = {}) {
        fields.push_back({std::string(name), typeid(M), marks.isPublic});
        return *this;
    }
};

}  // namespace Internal

// Holds no data of its own; what a job knows travels in the JsonContext. The recursive functions
// are public because the closures of JsonClassInfo and the JsonApi entry points call them.
class JsonReflectionParser {
  public:
    // These two are written to the log beside a text that is no date. ParseJsonDate has the
    // accepted form built in, so changing them does not change what is read.
    static constexpr std::string_view DateTimeFormatString = "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFF'Z'";
    static constexpr std::string_view DateTimeFormatString2 = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'";

    // A null context is replaced by a new one for the job.
    template <class T>
    static T Deserialize(const JsonValue& json, JsonContext* context);
    template <class T>
    static JsonValue Serialize(const T& obj, JsonContext* context);

    // Makes the described class T a registered type (named by its full name, with its fields) that
    // the run-time overloads of JsonApi map. Registering again changes nothing.
    template <class T>
    static const eng::TypeDescription& RegisterType() {
        eng::TypeDescription& type =
            eng::TypeDescriptions::describe<T>(std::string(SerialClass<T>::kFullName));
        if (type.fields.empty()) {
            Internal::MemberFieldLister<T> lister;
            SerialClass<T>::template Describe<Internal::MemberFieldLister<T>>(lister);
            type.fields = std::move(lister.fields);
        }
        // Keyed by typeid(T), which is what RecursiveWriteObject looks up for an object of a
        // derived class. The closures enter at the reflected functions and so pass by the custom
        // serializer lookup and the callback registration of the Recursive functions.
        Internal::RuntimeMappings()[typeid(T)] = {
            [](const JsonDict& json, JsonContext& context) -> std::shared_ptr<void> {
                return ReflectionDeserialize<T>(json, context);
            },
            [](const std::shared_ptr<void>& obj, JsonContext& context) {
                return ReflectionSerialize<T>(std::static_pointer_cast<T>(obj), context);
            }};
        return type;
    }

    // Writes one value by its C++ type. `field` carries the marks of the member being written;
    // null, as at the start of a job, means no size limit, enumerations as numbers and objects in
    // full.
    template <class V>
    static JsonValue RecursiveWriteValue(const V& value, const JsonFieldInfo* field, JsonContext& context);
    template <class V>
    static V RecursiveReadValue(const JsonValue& value, JsonContext& context);
    // Picks who writes the object: a custom serializer of its runtime class, the registered
    // mapping of a derived class, or U's own fields. `obj` must not be null; RecursiveWriteValue
    // filters null before calling.
    template <class U>
    static JsonValue RecursiveWriteObject(const std::shared_ptr<U>& obj, JsonContext& context);
    template <class U>
    static std::shared_ptr<U> RecursiveReadObject(const JsonDict& json, JsonContext& context);
    template <class U>
    static JsonDict ReflectionSerialize(const std::shared_ptr<U>& obj, JsonContext& context);
    template <class U>
    static std::shared_ptr<U> ReflectionDeserialize(const JsonDict& json, JsonContext& context);
    // Replaces keys by the stored objects. It runs from a pending reference's resolve closure,
    // after the document was read, because a key may stand before the object it names.
    template <class V>
    static V ReadReference(const JsonValue& value, JsonContext& context);
    template <class K>
    static K DictionaryResolveKey(const std::string& key, JsonContext& context);
    template <class K>
    static std::optional<std::string> GetKey(const K& key);

  private:
    // Registers a keyed object in the job's store under the text of its key. A key field holding null
    // has no text: that is an error of the job, not a key "".
    template <class U>
    static void StoreKeyed(const std::shared_ptr<U>& obj, JsonContext& context);
    // Being [[noreturn]], it can end a branch of a value-returning function without a return
    // statement after it.
    [[noreturn]] static void CannotTranslate(const JsonValue& value, std::string_view what) {
        throw JsonMappingFormatError("Cannot translate value " + Internal::ValueText(value) + " to a " +
                                     std::string(what));
    }
    template <class V>
    static V ConvertNumber(const JsonValue& value);
    template <class E>
    static E ReadEnum(const JsonValue& value);
    template <class V, class Element>
    static V ReadList(const JsonValue& value, JsonContext& context, Element&& element);
};

// The description of one class, built once per type from SerialClass<T>::Describe and kept for the
// process. Describe calls field() and context() on it.
template <class T>
class JsonClassInfo {
  public:
    struct Field {
        JsonFieldInfo info;
        std::function<JsonValue(const T&, JsonContext&)> write;
        // Stores the member in the field, or registers it as a pending by-key reference.
        std::function<void(const std::shared_ptr<T>&, const JsonValue&, JsonContext&)> read;
    };

    // The local static is built on first use, once even with several threads. The closures made by
    // Describe look up class infos only when run, so a class that contains its own type does not
    // re-enter this initialisation.
    static const JsonClassInfo& GetJsonTypeReflection() {
        static const JsonClassInfo info = [] {
            JsonClassInfo built;
            SerialClass<T>::template Describe<JsonClassInfo>(built);
            return built;
        }();
        return info;
    }

    bool TypeHasKey() const { return static_cast<bool>(_keyField); }
    // Nullopt has two meanings, no key field or a key field holding null; TypeHasKey tells them
    // apart.
    std::optional<std::string> GetKey(const T& obj) const {
        return _keyField ? _keyField(obj) : std::nullopt;
    }
    // T needs a default constructor. The context field receives a plain pointer that owns nothing
    // and is valid only while the context lives.
    std::shared_ptr<T> Construct(JsonContext& context) const {
        auto obj = std::make_shared<T>();
        if (_jsonContextField) _jsonContextField(*obj, &context);
        return obj;
    }
    const std::vector<Field>& CachedSerializedFields() const { return _fields; }

    template <class M>
    JsonClassInfo& field(std::string_view name, M T::*member, FieldMarks marks = {}) {
        if constexpr (std::is_same_v<M, JsonContext*>) {
            // the context field is filled on construction and never mapped
            _jsonContextField = [member](T& obj, JsonContext* c) { obj.*member = c; };
        } else {
            // This test happens at run time, so the closures below are compiled even for a member
            // that takes no part; its type still needs a branch in the mapper.
            if (!marks.TakesPart()) return *this;
            Field f;
            f.info = JsonFieldInfo::From(name, marks);
            // The write closure gets its own copy: f is moved into _fields, which may move its
            // elements again as it grows, so a pointer to f.info would not last.
            const JsonFieldInfo info = f.info;
            f.write = [member, info](const T& obj, JsonContext& c) {
                return JsonReflectionParser::RecursiveWriteValue<M>(obj.*member, &info, c);
            };
            if (info.SerializeByKey) {
                f.read = [member](const std::shared_ptr<T>& owner, const JsonValue& json, JsonContext& c) {
                    JsonContext::SerializeByKeyReferenceData reference;
                    // The closure runs when the outermost job ends. It holds the owner to keep it
                    // alive until then, and a copy of the value, as the referenced parameter need
                    // not outlast this call.
                    reference.resolve = [owner, member, json](JsonContext& ctx) {
                        (*owner).*member = JsonReflectionParser::ReadReference<M>(json, ctx);
                    };
                    c.RegisterSerializeByKeyReference(std::move(reference));
                };
            } else {
                f.read = [member](const std::shared_ptr<T>& owner, const JsonValue& json, JsonContext& c) {
                    (*owner).*member = JsonReflectionParser::RecursiveReadValue<M>(json, c);
                };
            }
            // KeyText does not compile for these types, so the test is made at compile time; a
            // jsonKey mark on such a field has no effect.
            if constexpr (!Internal::IsVector<M>::value && !Internal::IsMap<M>::value &&
                          !Internal::IsShared<M>::value && !Internal::IsWeak<M>::value &&
                          !std::is_same_v<M, JsonDict> && !std::is_same_v<M, JsonList>) {
                // a later key field replaces an earlier one
                if (marks.jsonKey)
                    _keyField = [member](const T& obj) { return Internal::KeyText(obj.*member); };
            }
            _fields.push_back(std::move(f));
        }
        return *this;
    }

  private:
    // In the order of Describe, which is also the order of writing and reading.
    std::vector<Field> _fields;
    std::function<std::optional<std::string>(const T&)> _keyField;
    std::function<void(T&, JsonContext*)> _jsonContextField;
};

// ---- jobs ----

template <class T>
T JsonReflectionParser::Deserialize(const JsonValue& json, JsonContext* context) {
    std::unique_ptr<JsonContext> own;
    if (context == nullptr) {
        own = std::make_unique<JsonContext>();
        context = own.get();
    }
    const auto mark = context->BeginDeserialize();
    try {
        T value = RecursiveReadValue<T>(json, *context);
        // Inside the try, since resolving a key can fail too. By-key fields are set here through
        // the shared objects that `value` leads to; within a nested job they stay unset until the
        // outermost job ends.
        context->EndDeserialize();
        return value;
    } catch (...) {
        context->AbandonDeserialize(mark);
        throw;
    }
}

template <class T>
JsonValue JsonReflectionParser::Serialize(const T& obj, JsonContext* context) {
    std::unique_ptr<JsonContext> own;
    if (context == nullptr) {
        own = std::make_unique<JsonContext>();
        context = own.get();
    }
    const auto mark = context->BeginSerialize();
    try {
        JsonValue value = RecursiveWriteValue<T>(obj, nullptr, *context);
        // At the outermost job the by-key references are checked before the value is handed out,
        // so a missing target, unless tolerated, makes the job fail instead of giving a document.
        context->EndSerialize();
        return value;
    } catch (...) {
        context->AbandonSerialize(mark);
        throw;
    }
}

template <class T>
JsonValue JsonContext::Serialize(const T& data) {
    const auto mark = BeginSerialize();
    try {
        JsonValue value = JsonReflectionParser::Serialize<T>(data, this);
        EndSerialize();
        return value;
    } catch (...) {
        AbandonSerialize(mark);
        throw;
    }
}

template <class T>
T JsonContext::Deserialize(const JsonValue& json) {
    // Opens a job around the one that the parser opens on the same context. The inner end call is
    // then not the outermost, so references are resolved by the EndDeserialize here. Serialize
    // above nests in the same way.
    const auto mark = BeginDeserialize();
    try {
        T value = JsonReflectionParser::Deserialize<T>(json, this);
        EndDeserialize();
        return value;
    } catch (...) {
        AbandonDeserialize(mark);
        throw;
    }
}

// ---- writing ----

template <class V>
JsonValue JsonReflectionParser::RecursiveWriteValue(const V& value, const JsonFieldInfo* field,
                                                    JsonContext& context) {
    using namespace Internal;
    if constexpr (std::is_same_v<V, std::string>) {
        return JsonFieldInfo::ToLimitedString(field, value);
    } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
        if (!value) return JsonValue();
        return JsonFieldInfo::ToLimitedString(field, *value);
    } else if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t> ||
                         std::is_same_v<V, float> || std::is_same_v<V, double> || std::is_same_v<V, bool> ||
                         std::is_same_v<V, JsonDict> || std::is_same_v<V, JsonList>) {
        return JsonValue(value);
    } else if constexpr (std::is_same_v<V, Tovrik::DateTime>) {
        return JsonFieldInfo::ToLimitedString(field, FormatJsonDate(value));
    } else if constexpr (std::is_same_v<V, Guid>) {
        return JsonFieldInfo::ToLimitedString(field, value.ToString());
    } else if constexpr (IsVector<V>::value) {
        JsonList list(value.size());
        // The field's marks are handed down to the elements: a size limit of 3 cuts each text to
        // three units, not the list to three elements, and keyOnly writes a list of keys.
        for (const auto& element : value)
            list.Add(RecursiveWriteValue<typename IsVector<V>::Element>(element, field, context));
        return list;
    } else if constexpr (IsMap<V>::value) {
        JsonDict dict;
        for (const auto& [key, element] : value) {
            // a key holding null has no text to be written under
            const std::optional<std::string> text = GetKey(key);
            if (!text) throw JsonMappingError("JsonReflectionParser cannot write a dictionary entry with a null key");
            dict.Set(*text, RecursiveWriteValue<typename IsMap<V>::Value>(element, field, context));
        }
        return dict;
    } else if constexpr (std::is_enum_v<V>) {
        if (field != nullptr && field->EnumAsString)
            return JsonFieldInfo::ToLimitedString(field, *KeyText(value));
        // Just enumerations with a signed four-byte base can be written as a number. Others fail
        // at run time, not in the build, because a field with enumAsString has already returned
        // above.
        if constexpr (sizeof(V) == sizeof(int32_t) && std::is_signed_v<std::underlying_type_t<V>>) {
            return JsonValue(static_cast<int32_t>(value));
        } else {
            throw JsonMappingFormatError("Specified cast is not valid.");
        }
    } else if constexpr (IsShared<V>::value) {
        using U = typename IsShared<V>::Element;
        if (!value) return JsonValue();
        if (field == nullptr || !field->SerializeByKey) return RecursiveWriteObject<U>(value, context);
        const auto key = JsonClassInfo<U>::GetJsonTypeReflection().GetKey(*value);
        // The target may be written later in the same job, so its type and key are noted here and
        // compared with the store when the outermost job ends.
        JsonContext::SerializeByKeyReferenceData reference;
        reference.type = typeid(U);
        reference.typeName = TypeShortName<U>();
        reference.key = key;
        context.RegisterSerializeByKeyReference(std::move(reference));
        return key ? JsonValue(*key) : JsonValue();
    } else if constexpr (IsWeak<V>::value) {
        return RecursiveWriteValue<std::shared_ptr<typename IsWeak<V>::Element>>(value.lock(), field,
                                                                                 context);
    } else if constexpr (kIsNumberOfItsOwn<V>) {
        (void)value;
        return JsonDict();  // numbers of other widths have no serialized fields of their own
    } else {
        static_assert(sizeof(V) == 0, "no JSON mapping for this type");
    }
}

template <class U>
JsonValue JsonReflectionParser::RecursiveWriteObject(const std::shared_ptr<U>& obj, JsonContext& context) {
    std::type_index runtime = typeid(U);
    const void* address = obj.get();
    // Without virtual functions there is no runtime class to ask, and the object is written as U.
    // Otherwise dynamic_cast to void gives the start of the whole object, which can differ from
    // obj.get() when U is not the first base.
    if constexpr (std::is_polymorphic_v<U>) {
        runtime = typeid(*obj);
        address = dynamic_cast<const void*>(obj.get());
    }
    // Looked up by the runtime class and before registration, so a derived class with a custom
    // serializer needs no RegisterType. This path does not pass StoreKeyed: if by-key references
    // are to find the object, the serializer has to enter it in the store.
    if (context.CustomSerializers.HasSerializer(runtime))
        return context.CustomSerializers.Serialize(runtime, address, context);
    if (runtime != std::type_index(typeid(U))) {
        // An object of a derived class is written with that class's fields, which its registration
        // (RegisterType) knows; a derived class without one cannot be written as itself.
        const auto& mappings = Internal::RuntimeMappings();
        const auto it = mappings.find(runtime);
        if (it == mappings.end()) {
            const eng::TypeDescription* described =
                NORVAK::Components::Utilities::ReflectionWrapper::TypeOf(runtime);
            throw JsonMappingError("The type " + (described ? described->name : std::string(runtime.name())) +
                                   " has no JSON mapping");
        }
        // The pointer shares ownership with obj but holds the address of the whole object, because
        // the registered closure casts it from void to the derived class.
        return it->second.write(std::shared_ptr<void>(obj, const_cast<void*>(address)), context);
    }
    return ReflectionSerialize<U>(obj, context);
}

template <class U>
JsonDict JsonReflectionParser::ReflectionSerialize(const std::shared_ptr<U>& obj, JsonContext& context) {
    const auto& info = JsonClassInfo<U>::GetJsonTypeReflection();
    JsonDict json;
    // Storing comes before the fields: if a field leads back to this object and writes it in full,
    // the second attempt finds the key taken and throws, which ends a cycle that would otherwise
    // recurse without end.
    if (info.TypeHasKey()) StoreKeyed(obj, context);
    for (const auto& f : info.CachedSerializedFields()) f.info.WriteValue(f.write(*obj, context), json);
    return json;
}

template <class K>
std::optional<std::string> JsonReflectionParser::GetKey(const K& key) {
    if constexpr (Internal::IsShared<K>::value) {
        using U = typename Internal::IsShared<K>::Element;
        // An object used as a dictionary key is written as the text of its own key field, the same
        // text under which DictionaryResolveKey looks it up in the store.
        if (!key) return std::nullopt;
        const auto& info = JsonClassInfo<U>::GetJsonTypeReflection();
        if (info.TypeHasKey()) return info.GetKey(*key);
        return std::string(SerialClass<U>::kFullName);
    } else {
        return Internal::KeyText(key);
    }
}

// ---- reading ----

template <class V>
V JsonReflectionParser::ConvertNumber(const JsonValue& value) {
    if (auto exact = value.As<V>()) return *exact;
    std::optional<V> converted;
    if constexpr (std::is_same_v<V, int32_t>)
        converted = value.ToInt();
    else if constexpr (std::is_same_v<V, int64_t>)
        converted = value.ToInt64();
    else if constexpr (std::is_same_v<V, float>)
        converted = value.ToFloat();
    else
        converted = value.ToDouble();
    if (!converted)
        throw JsonMappingFormatError("Cannot convert value " + Internal::ValueText(value) + " to " +
                                     Internal::TypeFullName<V>());
    return *converted;
}

template <class E>
E JsonReflectionParser::ReadEnum(const JsonValue& value) {
    if (auto text = value.As<std::string>()) {
        // Names ignoring case or numbers; flags joined by commas ("A, B") give their values together.
        using Bits = std::underlying_type_t<E>;
        Bits bits{};
        // Pieces are combined by OR for every enumeration, marked as flags or not: with A = 1 and
        // B = 2, "A, B" gives 3. One unknown piece rejects the whole text.
        for (const std::string& piece : Internal::SplitCommaList(*text)) {
            const auto parsed = Tovrik::Common::EnumParseIgnoreCase<E>(piece);
            if (!parsed) throw JsonMappingFormatError("Requested value '" + *text + "' was not found.");
            bits = static_cast<Bits>(bits | static_cast<Bits>(*parsed));
        }
        return static_cast<E>(bits);
    }
    // A number is cast without a check that an entry has this value.
    if (auto number = value.As<int32_t>()) return static_cast<E>(*number);
    return static_cast<E>(ConvertNumber<int32_t>(value));
}

template <class V, class Element>
V JsonReflectionParser::ReadList(const JsonValue& value, JsonContext& context, Element&& element) {
    V target;
    if (const JsonList* list = value.AsList()) {
        target.reserve(list->Count());
        for (const auto& item : *list) target.push_back(element(item, context));
    } else {
        // A value that is no list is read as comma-separated text: "1, 2" gives two elements and
        // the number 5 gives one, each passed on as a text. An empty text gives one element made
        // from "".
        const auto pieces = Internal::SplitCommaList(Internal::ValueText(value));
        target.reserve(pieces.size());
        for (const auto& piece : pieces) target.push_back(element(JsonValue(piece), context));
    }
    return target;
}

template <class V>
V JsonReflectionParser::RecursiveReadValue(const JsonValue& value, JsonContext& context) {
    using namespace Internal;
    // Holds for elements too, so a null in a list keeps its place as 0, an empty text or a null
    // pointer.
    if (value.IsNull()) return V{};
    if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t> || std::is_same_v<V, float> ||
                  std::is_same_v<V, double>) {
        return ConvertNumber<V>(value);
    } else if constexpr (std::is_same_v<V, bool>) {
        // Just a real boolean is accepted; the text "true" is read as a bool only where it is a
        // dictionary key.
        if (auto b = value.As<bool>()) return *b;
        CannotTranslate(value, "bool");
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::optional<std::string>>) {
        if (auto s = value.As<std::string>()) return *s;
        return ValueText(value);
    } else if constexpr (std::is_same_v<V, JsonList>) {
        if (auto l = value.AsList()) return *l;
        CannotTranslate(value, "JsonList");
    } else if constexpr (std::is_same_v<V, JsonDict>) {
        if (auto d = value.AsDict()) return *d;
        CannotTranslate(value, "JsonDict");
    } else if constexpr (IsVector<V>::value) {
        using E = typename IsVector<V>::Element;
        return ReadList<V>(value, context, [](const JsonValue& item, JsonContext& c) {
            return RecursiveReadValue<E>(item, c);
        });
    } else if constexpr (IsMap<V>::value) {
        const JsonDict* dict = value.AsDict();
        if (dict == nullptr) CannotTranslate(value, "Dictionary");
        V target;
        // Names that resolve to the same key leave the last value. The two arguments are evaluated
        // in no fixed order, so a key that is an object must not rely on its own entry's value to
        // have stored it.
        for (const auto& [name, member] : *dict)
            target.insert_or_assign(DictionaryResolveKey<typename IsMap<V>::Key>(name, context),
                                    RecursiveReadValue<typename IsMap<V>::Value>(member, context));
        return target;
    } else if constexpr (std::is_same_v<V, Tovrik::DateTime>) {
        const std::string* text = value.As<std::string>();
        if (text == nullptr) CannotTranslate(value, "DateTime");
        // A text that is no date does not fail the job: it is logged with both formats and read as
        // MinValue. A value that is no text throws above.
        if (auto parsed = ParseJsonDate(*text)) return *parsed;
        eng::Log::error(*text);
        eng::Log::error(DateTimeFormatString);
        eng::Log::error(DateTimeFormatString2);
        return Tovrik::DateTime::MinValue();
    } else if constexpr (std::is_same_v<V, Guid>) {
        const std::string* text = value.As<std::string>();
        if (text == nullptr) throw JsonMappingFormatError("Unrecognized Guid format.");
        if (auto parsed = Guid::Parse(*text)) return *parsed;
        throw JsonMappingFormatError("Unrecognized Guid format.");
    } else if constexpr (std::is_enum_v<V>) {
        return ReadEnum<V>(value);
    } else if constexpr (IsShared<V>::value) {
        using U = typename IsShared<V>::Element;
        const JsonDict* dict = value.AsDict();
        if (dict == nullptr) CannotTranslate(value, TypeFullName<U>());
        return RecursiveReadObject<U>(*dict, context);
    } else if constexpr (IsWeak<V>::value) {
        // a link owns nothing: the object read here lives on only when the store keeps it
        return RecursiveReadValue<std::shared_ptr<typename IsWeak<V>::Element>>(value, context);
    } else if constexpr (kIsNumberOfItsOwn<V>) {
        // Accepts the object that writing produces and gives 0 for it; a plain number is refused.
        if (value.AsDict() == nullptr) CannotTranslate(value, TypeFullName<V>());
        return V{};
    } else {
        static_assert(sizeof(V) == 0, "no JSON mapping for this type");
    }
}

template <class U>
std::shared_ptr<U> JsonReflectionParser::RecursiveReadObject(const JsonDict& json, JsonContext& context) {
    std::shared_ptr<U> obj;
    // The serializer's pointer is cast without a check, so it must point to a U. It may also be
    // null, which is why the callback step below tests obj.
    if (context.CustomSerializers.HasSerializer(typeid(U)))
        obj = std::static_pointer_cast<U>(context.CustomSerializers.Deserialize(typeid(U), json, context));
    else
        obj = ReflectionDeserialize<U>(json, context);
    if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, U>) {
        // By now the fields are read, so objects inside this one have registered before it; its
        // by-key fields may still be unset.
        if (obj) context.RegisterSerializationCallBack(obj);
    }
    return obj;
}

template <class U>
std::shared_ptr<U> JsonReflectionParser::ReflectionDeserialize(const JsonDict& json, JsonContext& context) {
    const auto& info = JsonClassInfo<U>::GetJsonTypeReflection();
    auto obj = info.Construct(context);
    for (const auto& f : info.CachedSerializedFields()) {
        const JsonValue* member = f.info.ReadValue(json);
        // A missing or null member keeps the value that U's constructor gave the field, rather
        // than resetting it to an empty one.
        if (member == nullptr || member->IsNull()) continue;
        f.read(obj, *member, context);
    }
    // Must follow the loop, as the key is itself one of the fields. It is the reverse of writing,
    // where the key is known from the start.
    if (info.TypeHasKey()) StoreKeyed(obj, context);
    return obj;
}

template <class U>
void JsonReflectionParser::StoreKeyed(const std::shared_ptr<U>& obj, JsonContext& context) {
    const std::optional<std::string> key = JsonClassInfo<U>::GetJsonTypeReflection().GetKey(*obj);
    if (!key)
        throw JsonMappingError("JsonObjectStore cannot store the " + std::string(SerialClass<U>::kFullName) +
                               " with a null key");
    context.ObjectStore.Set(typeid(U), SerialClass<U>::kFullName, *key, obj);
}

template <class K>
K JsonReflectionParser::DictionaryResolveKey(const std::string& key, JsonContext& context) {
    using namespace Internal;
    if constexpr (IsShared<K>::value) {
        using U = typename IsShared<K>::Element;
        // Read as part of a normal field, this lookup happens at once, so the object must already
        // be in the store; in a keyOnly field it waits until the document is read.
        return context.ObjectStore.Get<U>(key);
    } else if constexpr (std::is_enum_v<K>) {
        // Here the name must match in case, unlike ReadEnum; a text that is no name has to be a
        // number.
        if (auto named = Tovrik::Common::EnumFromExactName<K>(key)) return *named;
        const auto number = JsonValue(key).ToInt();
        if (!number) throw JsonMappingFormatError("Input string was not in a correct format.");
        return static_cast<K>(*number);
    } else if constexpr (std::is_same_v<K, bool>) {
        // the text GetKey writes ("True", "False"), in any case and with white space around it
        const std::string t = Tovrik::Common::StringUtility::Trim(key);
        if (::EqualsIgnoreCase(t, "true")) return true;
        if (::EqualsIgnoreCase(t, "false")) return false;
        throw JsonMappingFormatError("String '" + key + "' was not recognized as a valid Boolean.");
    } else if constexpr (std::is_same_v<K, char>) {
        // size() counts bytes, so a character that takes several bytes in UTF-8 is refused.
        if (key.size() != 1) throw JsonMappingFormatError("String must be exactly one character long.");
        return key.front();
    } else if constexpr (kIsNumberOfItsOwn<K> && std::is_integral_v<K>) {
        // the other integer widths, which have no document value of their own, from their text
        const std::string t = Tovrik::Common::StringUtility::Trim(key);
        K number{};
        // std::from_chars takes no leading plus sign, so it is skipped: "+5" is read from the 5.
        const char* first = t.data() + (t.size() > 1 && t.front() == '+' ? 1 : 0);
        // For uint8_t, "300" is out of range; "12a" stops at the a, and the test of `end` below
        // rejects it.
        const auto [end, ec] = std::from_chars(first, t.data() + t.size(), number);
        if (ec == std::errc::result_out_of_range)
            throw JsonMappingFormatError("Value was either too large or too small for a " +
                                         TypeShortName<K>() + ".");
        if (t.empty() || ec != std::errc() || end != t.data() + t.size())
            throw JsonMappingFormatError("Input string was not in a correct format.");
        return number;
    } else {
        // The remaining kinds are read as if the key were a text value in the document, so they
        // follow the rules and errors of RecursiveReadValue.
        return RecursiveReadValue<K>(JsonValue(key), context);
    }
}

template <class V>
V JsonReflectionParser::ReadReference(const JsonValue& value, JsonContext& context) {
    using namespace Internal;
    if (value.IsNull()) return V{};
    if constexpr (IsVector<V>::value) {
        using E = typename IsVector<V>::Element;
        return ReadList<V>(value, context,
                           [](const JsonValue& item, JsonContext& c) { return ReadReference<E>(item, c); });
    } else if constexpr (IsMap<V>::value) {
        const JsonDict* dict = value.AsDict();
        if (dict == nullptr) CannotTranslate(value, "Dictionary");
        V target;
        for (const auto& [name, member] : *dict)
            target.insert_or_assign(DictionaryResolveKey<typename IsMap<V>::Key>(name, context),
                                    ReadReference<typename IsMap<V>::Value>(member, context));
        return target;
    } else if constexpr (IsShared<V>::value) {
        // Store keys are texts, so a key written as the number 7 is looked up as "7". A key that
        // is not stored throws.
        return context.ObjectStore.Get<typename IsShared<V>::Element>(ValueText(value));
    } else if constexpr (IsWeak<V>::value) {
        // The returned link does not keep the object alive; the store or another owner has to.
        return context.ObjectStore.Get<typename IsWeak<V>::Element>(ValueText(value));
    } else {
        // Reached at run time, not stopped by a static_assert, because field() compiles this
        // function for the type of each mapped member, whether it is marked keyOnly or not.
        SDebug::LogError("Unsupported data type in Settings: " + TypeFullName<V>());
        return V{};
    }
}

// ---- the typed entry points ----

template <class T>
T JsonApi::Deserialize(std::string_view json, JsonContext* context) {
    const JsonValue decoded = DeserializeDom(json);
    // A null document gives T{} without opening a job, so the context is not touched.
    if (decoded.IsNull()) return T{};
    if constexpr (std::is_same_v<T, JsonDict>) {
        if (auto d = decoded.AsDict()) return *d;
    } else if constexpr (std::is_same_v<T, JsonList>) {
        if (auto l = decoded.AsList()) return *l;
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        return decoded;
    }
    return JsonReflectionParser::Deserialize<T>(decoded, context);
}

template <class T>
std::optional<std::string> JsonApi::Serialize(const T& obj, JsonContext* context) {
    return SerializeDom(JsonReflectionParser::Serialize<T>(obj, context));
}

template <class T>
T JsonApi::ReflectionDeserializeDom(const JsonValue& jsonobj, JsonContext* context) {
    return JsonReflectionParser::Deserialize<T>(jsonobj, context);
}

template <class T>
JsonValue JsonApi::ReflectionSerializeDom(const T& data, JsonContext* context) {
    return JsonReflectionParser::Serialize<T>(data, context);
}

template <class T>
std::shared_ptr<T> JsonApi::ReflectionDeserializeDomAsType(const JsonDict& json, JsonContext& context) {
    // Opens no job, so by-key references stay pending until a surrounding job ends. It also passes
    // by the custom serializer lookup, so a custom serializer can call it for its own type without
    // calling itself.
    return JsonReflectionParser::ReflectionDeserialize<T>(json, context);
}

template <class T>
JsonDict JsonApi::ReflectionSerializeDomAsType(const std::shared_ptr<T>& obj, JsonContext& context) {
    // Likewise without a job and without the serializer lookup for obj itself; objects in its
    // fields still go through that lookup. `obj` must not be null.
    return JsonReflectionParser::ReflectionSerialize<T>(obj, context);
}

}  // namespace NORVAK::Components::Json
