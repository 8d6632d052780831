#pragma once
// Script types by name, with the fields a template may set. Register once at start-up:
//
//   eng::TypeRegistry::add<RouteChunk>("RouteChunk", {ENG_FIELD(RouteChunk, _blockCount),
//                                                     ENG_FIELD(RouteChunk, _selectors)});
//
// Field values come from JSON: numbers, booleans, texts (also asset paths), vectors as [x, y, z],
// rotations as Euler degrees [x, y, z] or a quaternion [x, y, z, w], colours as [r, g, b(, a)] or
// "#RRGGBB(AA)", arrays, and references to
// nodes or scripts inside the same template written {"ref": "child/path#Type"} (no "#Type": the
// node itself; "" or ".": the template's root).
//
// Also: enumerations by name once their names are registered (TypeRegistry::addEnum), nested records
// and arrays of them (a struct that lists its fields with ENG_RECORD), layout delegates written
// {"target": "path#Type", "method": "Name"} (Delegate), and shared assets given by their resource
// path (any type with a static load(path), such as Clip and AudioClip). Every value is checked when
// the template loads, so a wrong enumeration name or record field fails there, not at the clone.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace eng {

// Finds what a {"ref": ...} points at, inside the template being built.
class RefResolver {
  public:
    virtual ~RefResolver() = default;
    // nullptr when the path or type is not found (the caller logs).
    virtual Object* resolve(std::string_view path, std::string_view type) = 0;
    // True while a template is being checked at load: references are only parsed, assets not loaded.
    virtual bool checkOnly() const { return false; }
};

// The names of an enumeration's values, registered with TypeRegistry::addEnum.
template <typename E>
struct EnumNames {
    static inline std::string typeName;
    static inline std::vector<std::pair<std::string, E>> values;
    static const std::string* name(E v) {
        for (const auto& [n, e] : values)
            if (e == v) return &n;
        return nullptr;
    }
    static bool parse(std::string_view text, E& out) {
        for (const auto& [n, e] : values)
            if (n == text) return out = e, true;
        return false;
    }
};

// Reads one JSON value into a field; false when the value does not fit the field's type.
template <typename T, typename = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static bool read(const nlohmann::json& j, bool& out, RefResolver&) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
};
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool read(const nlohmann::json& j, T& out, RefResolver&) {
        if (!j.is_number()) return false;
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) return false;
        }
        out = j.get<T>();
        return true;
    }
};
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    // A registered name, or the value as an integer.
    static bool read(const nlohmann::json& j, T& out, RefResolver&) {
        if (j.is_string()) return EnumNames<T>::parse(j.get_ref<const std::string&>(), out);
        if (!j.is_number_integer()) return false;
        out = static_cast<T>(j.get<long long>());
        return true;
    }
};
template <>
struct FieldCodec<std::string> {
    static bool read(const nlohmann::json& j, std::string& out, RefResolver&) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
};
bool readFloats(const nlohmann::json& j, float* out, std::size_t n);
template <>
struct FieldCodec<Vec2> {
    static bool read(const nlohmann::json& j, Vec2& out, RefResolver&) { return readFloats(j, &out.x, 2); }
};
template <>
struct FieldCodec<Vec3> {
    static bool read(const nlohmann::json& j, Vec3& out, RefResolver&) { return readFloats(j, &out.x, 3); }
};
// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool readColor(const nlohmann::json& j, Color& out);
template <>
struct FieldCodec<Color> {
    static bool read(const nlohmann::json& j, Color& out, RefResolver&) { return readColor(j, out); }
};
template <>
struct FieldCodec<Vec4> {
    static bool read(const nlohmann::json& j, Vec4& out, RefResolver&) { return readFloats(j, &out.x, 4); }
};
bool readRotation(const nlohmann::json& j, Quat& out);
template <>
struct FieldCodec<Quat> {
    static bool read(const nlohmann::json& j, Quat& out, RefResolver&) { return readRotation(j, out); }
};
template <typename T>
struct FieldCodec<std::vector<T>> {
    static bool read(const nlohmann::json& j, std::vector<T>& out, RefResolver& r) {
        if (!j.is_array()) return false;
        std::vector<T> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::read(j[i], items[i], r)) return false;
        out = std::move(items);
        return true;
    }
};
// Splits {"ref": "path#Type"}; false when j is not such an object.
bool readRefSpec(const nlohmann::json& j, std::string& path, std::string& type);
template <typename T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static bool read(const nlohmann::json& j, T*& out, RefResolver& r) {
        if (j.is_null()) return out = nullptr, true;
        std::string path, type;
        if (!readRefSpec(j, path, type)) return false;
        if (r.checkOnly()) return out = nullptr, true;
        out = dynamic_cast<T*>(r.resolve(path, type));
        return out != nullptr;
    }
};
// Shared assets by resource path: T::load(path) answers the asset or null (logged). null stays empty.
template <typename T>
struct FieldCodec<
    std::shared_ptr<const T>,
    std::enable_if_t<std::is_same_v<decltype(T::load(std::string_view{})), std::shared_ptr<const T>>>> {
    static bool read(const nlohmann::json& j, std::shared_ptr<const T>& out, RefResolver& r) {
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return false;
        if (r.checkOnly()) return true;
        // A missing asset leaves the field empty; the loader has logged it.
        out = T::load(j.get_ref<const std::string&>());
        return true;
    }
};
template <typename T>
struct FieldCodec<Ref<T>> {
    static bool read(const nlohmann::json& j, Ref<T>& out, RefResolver& r) {
        T* p = nullptr;
        if (!FieldCodec<T*>::read(j, p, r)) return false;
        out = Ref<T>(p);
        return true;
    }
};

struct FieldInfo {
    std::string name;
    std::function<bool(Script&, const nlohmann::json&, RefResolver&)> set;
    // Whether a value fits the field, without a template to resolve against (used at load).
    std::function<bool(const nlohmann::json&)> check;
};

// One field of a nested record (a plain struct inside a script's fields).
template <typename R>
struct RecordField {
    std::string name;
    std::function<bool(R&, const nlohmann::json&, RefResolver&)> set;
};

// Answers true for the resolver of the load-time check.
class CheckOnlyResolver final : public RefResolver {
  public:
    Object* resolve(std::string_view, std::string_view) override { return nullptr; }
    bool checkOnly() const override { return true; }
};

// Script fields give FieldInfo, record fields RecordField<T>; ENG_FIELD serves both.
template <typename T, typename M>
auto field(std::string name, M T::*member) {
    if constexpr (std::is_base_of_v<Script, T>) {
        return FieldInfo{std::move(name),
                         [member](Script& s, const nlohmann::json& j, RefResolver& r) {
                             return FieldCodec<M>::read(j, static_cast<T&>(s).*member, r);
                         },
                         [](const nlohmann::json& j) {
                             M scratch{};
                             CheckOnlyResolver r;
                             return FieldCodec<M>::read(j, scratch, r);
                         }};
    } else {
        return RecordField<T>{std::move(name), [member](T& rec, const nlohmann::json& j, RefResolver& r) {
                                  return FieldCodec<M>::read(j, rec.*member, r);
                              }};
    }
}

// A record: a JSON object whose keys are the fields its type lists with ENG_RECORD. Unknown keys
// and values that do not fit fail; keys left out keep the record's defaults.
template <typename T>
struct FieldCodec<T, std::void_t<decltype(T::recordFields())>> {
    static bool read(const nlohmann::json& j, T& out, RefResolver& r) {
        if (!j.is_object()) return false;
        T rec = out;
        for (const auto& [key, value] : j.items()) {
            const RecordField<T>* f = nullptr;
            for (const RecordField<T>& c : T::recordFields())
                if (c.name == key) f = &c;
            if (!f || !f->set(rec, value, r)) return false;
        }
        out = std::move(rec);
        return true;
    }
};

// A layout delegate: an operation by name (Messages.h) of a script inside the same template.
struct Delegate {
    Ref<Script> target;
    std::string method;

    explicit operator bool() const { return target && !method.empty(); }
    // Calls the operation; false, logged, when the target is gone or has no operation of that name
    // or the argument does not fit it.
    bool invoke(const std::any& arg = {}) const;
};
template <>
struct FieldCodec<Delegate> {
    static bool read(const nlohmann::json& j, Delegate& out, RefResolver& r);
};

#define ENG_FIELD(Type, member) ::eng::field<Type>(#member, &Type::member)

// Inside a plain struct: lists the fields a template may set in it.
//   struct AudioClipInfo { float minPitch = 0.8f; ENG_RECORD(AudioClipInfo, ENG_FIELD(AudioClipInfo,
//   minPitch)) };
#define ENG_RECORD(Type, ...)                                                   \
    static const std::vector<::eng::RecordField<Type>>& recordFields() {        \
        static const std::vector<::eng::RecordField<Type>> fields{__VA_ARGS__}; \
        return fields;                                                          \
    }

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Script>()> make;
    // Present when the type is copyable (live clones).
    std::function<std::unique_ptr<Script>(const Script&)> copy;
    std::vector<FieldInfo> fields;
    // The type's operations by name (for delegates checked at load).
    std::function<const MessageTable*()> messages;

    const FieldInfo* field(std::string_view n) const {
        for (const FieldInfo& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

class TypeRegistry {
  public:
    template <typename T>
    static void add(std::string name, std::vector<FieldInfo> fields = {}) {
        static_assert(std::is_base_of_v<Script, T>, "only scripts are registered");
        TypeInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        info.make = [] {
            auto s = std::make_unique<T>();
            prepare<T>(*s);
            return std::unique_ptr<Script>(std::move(s));
        };
        if constexpr (std::is_copy_constructible_v<T>) {
            info.copy = [](const Script& src) {
                auto s = std::make_unique<T>(static_cast<const T&>(src));
                prepare<T>(*s);
                return std::unique_ptr<Script>(std::move(s));
            };
        }
        info.fields = std::move(fields);
        info.messages = [] {
            T probe;
            return probe.messageTable();
        };
        put(std::move(info));
    }
    // Lets templates write the enumeration's values by name ("Linear"); integers still work.
    template <typename E>
    static void addEnum(std::string typeName, std::vector<std::pair<std::string, E>> values) {
        static_assert(std::is_enum_v<E>, "only enumerations have value names");
        EnumNames<E>::typeName = std::move(typeName);
        EnumNames<E>::values = std::move(values);
    }
    static const TypeInfo* find(std::string_view name);
    static const TypeInfo* find(std::type_index type);
    static const TypeInfo* of(const Script& s) { return find(std::type_index(typeid(s))); }
    // Tests register their own types; this forgets one.
    static void remove(std::string_view name);

  private:
    template <typename T>
    static void prepare(T& s) {
        s.hooks_ = Script::hooksOf<T>();
    }
    static void put(TypeInfo info);
};

}  // namespace eng
