/*
 * Answers type queries by reading registered descriptions. Attribute, field and interface queries
 * share one walk, ForEachInChain, which hands a visitor the type itself and then each base found
 * by GetBaseType, so the nearest type is seen first and the visitor's return value decides whether
 * to go on. Method lookups and script fields also consult eng::TypeRegistry. Attribute results are
 * pointers into the descriptions, not copies.
 */
#include "framework/events/ReflectionWrapper.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace NORVAK::Components::Utilities {

namespace {

// A base chain registered in a loop must not hang a query.
constexpr int kMaxDepth = 64;

// The visitor returns false to end the walk. The starting type counts as depth 0, so at most 64
// types are visited, and a null type visits none.
template <class Visit>
void ForEachInChain(Type type, Visit&& visit) {
    for (int depth = 0; type != nullptr && depth < kMaxDepth; ++depth) {
        if (!visit(type)) return;
        type = ReflectionWrapper::GetBaseType(type);
    }
}

}  // namespace

std::vector<const std::any*> ReflectionWrapper::GetCustomAttributes(Type type, bool inherit) {
    std::vector<const std::any*> found;
    ForEachInChain(type, [&](Type t) {
        for (const std::any& a : t->attributes) found.push_back(&a);
        // Without inherit this ends the walk after the type's own attributes.
        return inherit;
    });
    return found;
}

const std::any* ReflectionWrapper::GetCustomAttribute(Type type, std::type_index attributeType) {
    const std::any* found = nullptr;
    ForEachInChain(type, [&](Type t) {
        for (const std::any& a : t->attributes)
            if (std::type_index(a.type()) == attributeType) {
                found = &a;
                // Leaves only the visitor, but its false also ends the walk, so a base's attribute
                // cannot replace a nearer one.
                return false;
            }
        return true;
    });
    return found;
}

const eng::MessageEntry* ReflectionWrapper::GetMethod(Type type, std::string_view name, BindingFlags flags) {
    if (!type || !HasFlag(flags, BindingFlags::Instance) || !HasFlag(flags, BindingFlags::Public))
        return nullptr;
    const eng::TypeInfo* script = eng::TypeRegistry::find(type->type);
    if (!script || !script->messages) return nullptr;
    const eng::MessageTable* table = script->messages();
    return table ? table->find(name) : nullptr;
}

const eng::ConstructorInfo* ReflectionWrapper::GetConstructor(Type type) {
    // The empty parameter list asks for the constructor that takes no arguments.
    return GetConstructor(type, {});
}

const eng::ConstructorInfo* ReflectionWrapper::GetConstructor(Type type,
                                                              std::span<const std::type_index> parameters) {
    return type ? type->constructor(parameters) : nullptr;
}

std::shared_ptr<void> ReflectionWrapper::GetUninitializedObject(Type type) {
    if (!type || !type->uninitialized) return nullptr;
    return type->uninitialized();
}

std::vector<ReflectionWrapper::Field> ReflectionWrapper::GetFields(Type type, BindingFlags flags) {
    std::vector<Field> fields;
    if (!HasFlag(flags, BindingFlags::Instance)) return fields;
    const bool pub = HasFlag(flags, BindingFlags::Public), nonPub = HasFlag(flags, BindingFlags::NonPublic);
    // Access is tested before the name, so a field the flags reject is never stored and hides
    // nothing. The name test relies on the walk's order, nearest type first.
    auto add = [&](Field f) {
        if (!(f.isPublic ? pub : nonPub)) return;
        // a nearer type's field of the same name hides this one
        if (std::any_of(fields.begin(), fields.end(), [&](const Field& g) { return g.name == f.name; }))
            return;
        fields.push_back(std::move(f));
    };
    ForEachInChain(type, [&](Type t) {
        // Script fields go in before the described ones, so when both list a name for one type,
        // the entry with the template setter is kept.
        if (const eng::TypeInfo* script = eng::TypeRegistry::find(t->type))
            for (const eng::FieldInfo& f : script->fields) add(Field{f.name, typeid(void), true, t, &f});
        for (const eng::MemberField& f : t->fields) add(Field{f.name, f.type, f.isPublic, t, nullptr});
        return !HasFlag(flags, BindingFlags::DeclaredOnly);
    });
    return fields;
}

Type ReflectionWrapper::GetInterface(Type type, Type interfaceType) {
    if (!interfaceType) return nullptr;
    // An interface type without arguments of its own may be a generic definition, so constructed
    // forms are then compared by their genericDefinition; one with arguments matches by its full
    // name only.
    const bool definition = interfaceType->genericArguments.empty();
    Type found = nullptr;
    ForEachInChain(type, [&](Type t) {
        for (std::type_index i : t->interfaces) {
            Type candidate = eng::TypeDescriptions::find(i);
            if (!candidate) continue;
            if (candidate->name == interfaceType->name ||
                (definition && !candidate->genericDefinition.empty() &&
                 candidate->genericDefinition == interfaceType->name)) {
                found = candidate;
                return false;
            }
        }
        return true;
    });
    return found;
}

std::vector<Type> ReflectionWrapper::GetGenericArguments(Type type) {
    std::vector<Type> arguments;
    if (!type) return arguments;
    // Arguments without a description are skipped, so the result can be shorter than the type's
    // list and positions may shift.
    for (std::type_index a : type->genericArguments)
        if (Type t = eng::TypeDescriptions::find(a)) arguments.push_back(t);
    return arguments;
}

std::vector<Type> ReflectionWrapper::GetTypes(std::string_view module) {
    std::vector<Type> types;
    for (Type t : eng::TypeDescriptions::all())
        if (t->module == module) types.push_back(t);
    return types;
}

Type ReflectionWrapper::GetBaseType(Type type) {
    // typeid(void) as the base marks a type that has none.
    if (!type || type->base == std::type_index(typeid(void))) return nullptr;
    return eng::TypeDescriptions::find(type->base);
}

}  // namespace NORVAK::Components::Utilities
