#pragma once
// Run-time type queries for the field mappers and the singleton base, answered from the engine's
// registered types (eng::TypeRegistry for scripts, eng::TypeDescriptions for every described type)
// in place of the language's type information. A type is a pointer to its description; null stands
// for "none", and every query given null answers none, empty or false.
#include <any>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Messages.h"
#include "engine/core/TypeReflection.h"

namespace eng {
struct FieldInfo;
}

namespace NORVAK::Components::Utilities {

using Type = const eng::TypeDescription*;

// The flags of field and method queries, with the platform's values.
enum class BindingFlags : int {
    Default = 0,
    DeclaredOnly = 2,  // not the fields of base types
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
};
constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

class ReflectionWrapper {
  public:
    // One field of a type or of one of its base types.
    struct Field {
        std::string name;
        std::type_index type = typeid(void);  // typeid(void) when its registration does not say
        bool isPublic = true;
        Type declaringType = nullptr;
        // The template setter of a script field; null for fields of described records.
        const eng::FieldInfo* templateField = nullptr;
    };

    template <class T>
    static Type TypeOf() {
        return eng::TypeDescriptions::find(typeid(T));
    }
    static Type TypeOf(std::type_index type) { return eng::TypeDescriptions::find(type); }
    static Type FindType(std::string_view fullName) { return eng::TypeDescriptions::find(fullName); }

    // The type's own attributes, then (with inherit) those of each base type in turn.
    static std::vector<const std::any*> GetCustomAttributes(Type type, bool inherit);
    // The first attribute of that kind on the type or its base types, or null.
    static const std::any* GetCustomAttribute(Type type, std::type_index attributeType);
    template <class A>
    static const A* GetCustomAttribute(Type type) {
        const std::any* found = GetCustomAttribute(type, typeid(A));
        return found ? std::any_cast<A>(found) : nullptr;
    }
    // A script's operation by name (its own, then inherited ones); all are public instance
    // operations, so flags without Instance or without Public find none.
    static const eng::MessageEntry* GetMethod(Type type, std::string_view name, BindingFlags flags);
    static const eng::ConstructorInfo* GetConstructor(Type type);
    static const eng::ConstructorInfo* GetConstructor(Type type, std::span<const std::type_index> parameters);
    // Null when the type cannot be made.
    static std::shared_ptr<void> GetUninitializedObject(Type type);
    // The type's fields, then its base types' (unless DeclaredOnly), each base field left out when a
    // nearer type has one of that name. All registered fields are instance fields.
    static std::vector<Field> GetFields(Type type, BindingFlags flags);
    // The interface of the type or of a base type whose name is the interface type's; a generic
    // definition matches any of its constructed forms. Unregistered interfaces are not seen.
    static Type GetInterface(Type type, Type interfaceType);
    // The registered type arguments of a constructed generic type.
    static std::vector<Type> GetGenericArguments(Type type);
    static bool IsPrimitive(Type type) { return type && type->kind == eng::TypeKind::Primitive; }
    static bool IsGenericType(Type type) {
        return type && (!type->genericArguments.empty() || !type->genericDefinition.empty());
    }
    static bool IsValueType(Type type) {
        return type && (type->kind == eng::TypeKind::ValueType || type->kind == eng::TypeKind::Enum ||
                        type->kind == eng::TypeKind::Primitive);
    }
    static bool IsEnum(Type type) { return type && type->kind == eng::TypeKind::Enum; }
    // The module's name; empty for none.
    static std::string GetAssembly(Type type) { return type ? type->module : std::string(); }
    // In registration order.
    static std::vector<Type> GetTypes(std::string_view module);
    // Null for a type without a base, or whose base is not registered.
    static Type GetBaseType(Type type);
};

}  // namespace NORVAK::Components::Utilities
