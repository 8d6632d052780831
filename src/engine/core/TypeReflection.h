#pragma once
// What run-time type queries know of a type beyond a script's template fields: its kind, base type,
// interfaces, generic arguments, attributes, constructors, fields and module. Any type may be
// described: data records, interfaces, enumerations. Every script that TypeRegistry::add registers is
// described as well (name, parameterless constructor), so its base type or attributes are added to
// the same entry:
//
//   eng::TypeDescriptions::describe<Shop>("Velmor.Shop").base = typeid(eng::Script);
//   eng::TypeDescriptions::describe<Shop>().attributes.push_back(PrefabPathAttribute{"Managers/Shop"});
//
// Entries live for the process (tests may remove theirs); pointers to them stay valid across later
// registrations. Main thread only.
#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace eng {

enum class TypeKind {
    Class,      // objects held by reference
    Interface,  // an abstract operation set that classes list among their interfaces
    ValueType,  // records copied by value
    Enum,
    Primitive,  // numbers, booleans, characters
};

struct MemberField {
    std::string name;
    std::type_index type = typeid(void);  // typeid(void) when the registration does not say
    bool isPublic = true;
};

struct ConstructorInfo {
    std::vector<std::type_index> parameters;
    // A new object; null when an argument's count or type does not fit the parameters.
    std::function<std::shared_ptr<void>(std::span<const std::any>)> invoke;
};

struct TypeDescription {
    std::string name;  // the full name
    std::type_index type = typeid(void);
    TypeKind kind = TypeKind::Class;
    std::type_index base = typeid(void);  // typeid(void): no base type
    std::vector<std::type_index> interfaces;
    // A constructed generic type: its definition's name ("IList`1") and its type arguments.
    std::string genericDefinition;
    std::vector<std::type_index> genericArguments;
    std::vector<std::any> attributes;
    // Fields of a described type; a script's template fields come from TypeRegistry and are not
    // repeated here.
    std::vector<MemberField> fields;
    std::vector<ConstructorInfo> constructors;
    // A new object with every field zero (value-initialised: C++ has no object without a constructor).
    std::function<std::shared_ptr<void>()> uninitialized;
    std::string module = std::string(kDefaultModule);

    static constexpr std::string_view kDefaultModule = "default";

    const ConstructorInfo* constructor(std::span<const std::type_index> parameters) const {
        for (const ConstructorInfo& c : constructors)
            if (std::equal(c.parameters.begin(), c.parameters.end(), parameters.begin(), parameters.end()))
                return &c;
        return nullptr;
    }
};

class TypeDescriptions {
  public:
    // The entry of T, made on first use (kind from T, and for a default-constructible T its
    // parameterless constructor); a non-empty name renames it.
    template <typename T>
    static TypeDescription& describe(std::string name = {}) {
        TypeDescription* d = findMutable(typeid(T));
        if (d == nullptr) {
            TypeDescription made;
            made.type = typeid(T);
            made.kind = kindOf<T>();
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                made.constructors.push_back({{}, [](std::span<const std::any> args) -> std::shared_ptr<void> {
                                                 if (!args.empty()) return nullptr;
                                                 return std::make_shared<T>();
                                             }});
                made.uninitialized = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
            }
            d = &put(std::move(made));
        }
        if (!name.empty()) d->name = std::move(name);
        return *d;
    }
    // Adds T's constructor taking Args (each argument passed as exactly that type).
    template <typename T, typename... Args>
    static void addConstructor() {
        static_assert(std::is_constructible_v<T, Args...>, "T has no such constructor");
        describe<T>().constructors.push_back(
            {{std::type_index(typeid(Args))...}, [](std::span<const std::any> args) -> std::shared_ptr<void> {
                 if (args.size() != sizeof...(Args)) return nullptr;
                 return construct<T, Args...>(args, std::index_sequence_for<Args...>{});
             }});
    }

    static const TypeDescription* find(std::type_index type);
    static const TypeDescription* find(std::string_view name);
    // In registration order.
    static std::vector<const TypeDescription*> all();
    // Tests describe their own types; this forgets one.
    static void remove(std::type_index type);

    template <typename T>
    static constexpr TypeKind kindOf() {
        if constexpr (std::is_enum_v<T>)
            return TypeKind::Enum;
        else if constexpr (std::is_arithmetic_v<T>)
            return TypeKind::Primitive;
        else if constexpr (std::is_abstract_v<T>)
            return TypeKind::Interface;
        else
            return TypeKind::Class;
    }

  private:
    friend class TypeRegistry;
    template <typename T, typename... Args, std::size_t... I>
    static std::shared_ptr<void> construct(std::span<const std::any> args, std::index_sequence<I...>) {
        if (!(... && (std::any_cast<Args>(&args[I]) != nullptr))) return nullptr;
        return std::make_shared<T>(*std::any_cast<Args>(&args[I])...);
    }
    static TypeDescription* findMutable(std::type_index type);
    static TypeDescription& put(TypeDescription description);
};

}  // namespace eng
