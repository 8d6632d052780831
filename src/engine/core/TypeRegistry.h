#pragma once
// Script types by name, with the fields a template may set. Register once at start-up:
//
//   eng::TypeRegistry::add<RouteChunk>("RouteChunk", {ENG_FIELD(RouteChunk, _blockCount),
//                                                     ENG_FIELD(RouteChunk, _selectors)});
//
// Field values come from JSON: numbers, booleans, texts (also asset paths), vectors as [x, y, z],
// rotations as Euler degrees [x, y, z] or a quaternion [x, y, z, w], arrays, and references to
// nodes or scripts inside the same template written {"ref": "child/path#Type"} (no "#Type": the
// node itself; "" or ".": the template's root).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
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
    static bool read(const nlohmann::json& j, T& out, RefResolver&) {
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
        out = dynamic_cast<T*>(r.resolve(path, type));
        return out != nullptr;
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
};

template <typename T, typename M>
FieldInfo field(std::string name, M T::*member) {
    return {std::move(name), [member](Script& s, const nlohmann::json& j, RefResolver& r) {
                return FieldCodec<M>::read(j, static_cast<T&>(s).*member, r);
            }};
}

#define ENG_FIELD(Type, member) ::eng::field<Type>(#member, &Type::member)

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Script>()> make;
    // Present when the type is copyable (live clones).
    std::function<std::unique_ptr<Script>(const Script&)> copy;
    std::vector<FieldInfo> fields;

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
        put(std::move(info));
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
