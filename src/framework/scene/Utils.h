#pragma once
// Assorted scene, text and debug helpers the whole system shares. Main thread only.
#include <any>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "framework/events/ReflectionWrapper.h"
#include "framework/text/DateTime.h"
#include "framework/text/StringExtensions.h"

class Utils {
  public:
    // Clones template under parent (local pose kept) until parent has number children, activates the
    // first number children and deactivates the rest; answers the active ones in order.
    static std::vector<eng::Node*> _ArrangeChildrenNumber(eng::Node& parent, const eng::Node& templ,
                                                          int number);
    // The same, cloning item's object and answering each active child's T, one entry per active
    // child (null for a child without one).
    template <typename T>
    static std::vector<T*> ArrangeChildrenNumber(eng::Node& parent, int number, const T& item) {
        std::vector<T*> out;
        for (eng::Node* n : _ArrangeChildrenNumber(parent, item.node(), number)) out.push_back(n->get<T>());
        return out;
    }
    // Null when the clone lacks T (an unregistered script type is not copied).
    template <typename T>
    static T* ArrangeChildrenNumber_One(eng::Node& parent, const T& item) {
        eng::Node& n = item.world().clone(item.node(), &parent, true);
        n.xform().setLocalScale(item.node().xform().localScale());
        return n.get<T>();
    }
    // A clone under parent with a reset local pose.
    static eng::Node& CreatePrfabs(eng::Node& parent, const eng::Node& templ);

    template <typename T>
    static T* FindInThisOrParent(const eng::Node& transform,
                                 const std::function<bool(const T&)>& predicate = {}) {
        for (const eng::Node* n = &transform; n; n = n->parent())
            if (T* t = n->get<T>(); t && (!predicate || predicate(*t))) return t;
        return nullptr;
    }
    template <typename T>
    static T* FindComponentInThisOrParents(const eng::Node& transform) {
        return FindInThisOrParent<T>(transform);
    }
    // These two start at the behaviour's parent: its own object is skipped.
    template <typename T>
    static T* FindComponentInThisOrParents(const eng::Script& behaviour) {
        const eng::Node* p = behaviour.node().parent();
        return p ? FindInThisOrParent<T>(*p) : nullptr;
    }
    template <typename T>
    static T* FindInParents(const eng::Script& behaviour, const std::function<bool(const T&)>& predicate) {
        const eng::Node* p = behaviour.node().parent();
        return p ? FindInThisOrParent<T>(*p, predicate) : nullptr;
    }
    // The first active object of type T in the world, or null; logs nothing either way.
    template <typename T>
    static T* FindObject(bool /*warnIfNotFound*/ = false) {
        std::vector<T*> all = eng::World::current().findAll<T>();
        return all.empty() ? nullptr : all.front();
    }
    template <typename T>
    static T* FindObject(const eng::Script& /*unused*/) {
        return eng::World::current().findFirst<T>();
    }

    // "/A/B" for B under top-level A; "" for null.
    // The reflection facts of a type, through the reflection wrapper (null answers false or null).
    using Type = NORVAK::Components::Utilities::Type;
    static bool IsEnum(Type type) { return NORVAK::Components::Utilities::ReflectionWrapper::IsEnum(type); }
    static bool IsInterface(Type type) { return type != nullptr && type->kind == eng::TypeKind::Interface; }
    static Type BaseType(Type type) {
        return NORVAK::Components::Utilities::ReflectionWrapper::GetBaseType(type);
    }
    // The type's single attribute of that type, or null.
    static const std::any* GetCustomAttribute(Type type, std::type_index attributeType) {
        return NORVAK::Components::Utilities::ReflectionWrapper::GetCustomAttribute(type, attributeType);
    }
    // The invariant-culture comparisons of texts.
    static constexpr Tovrik::Common::Extensions::StringComparison stringComparison =
        Tovrik::Common::Extensions::StringComparison::InvariantCulture;
    static constexpr Tovrik::Common::Extensions::StringComparison stringComparisonIgnoreCase =
        Tovrik::Common::Extensions::StringComparison::InvariantCultureIgnoreCase;
    // The invariant-culture string comparers that match them: ASCII letters order by their letter
    // whatever their case ("a" < "B" < "c"), other bytes by their value; texts equal so far but for
    // case put the lower-case letter first at the first difference ("a" < "A"), which the ignore-case
    // form does not tell apart. Compare gives a negative number, 0 or a positive one, Equals the
    // equality, and the call is the less-than of sorted containers.
    struct StringComparer {
        bool ignoreCase = false;
        int Compare(std::string_view a, std::string_view b) const;
        bool Equals(std::string_view a, std::string_view b) const { return Compare(a, b) == 0; }
        bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
    };
    static constexpr StringComparer stringComparer{false};
    static constexpr StringComparer stringComparerIgnoreCase{true};
    // The text form of the current call stack, one frame a line, innermost first (this function's
    // own frame left out); empty where the platform keeps no stack to read.
    static std::string stackTrace();

    static std::string GetLongName(const eng::Node* transform);
    static std::string GetLongNameList(const std::vector<const eng::Script*>& components);

    // Invariant formats ("yyyy-MM-dd[ T]HH:mm:ss", "MM/dd/yyyy HH:mm:ss", date-only forms), then
    // the current culture's day-first form; defaultValue when empty or when nothing parses.
    static Tovrik::DateTime StringToDateTime(std::string_view value, Tovrik::DateTime defaultValue);
    static std::string toTitleCase(std::string_view value);
    // "zh-CN" -> "cn", " en_US " -> "us"; "" for anything without exactly two parts.
    static std::string GetContryCodeFromLocale(std::string_view deviceLocale);
    // 32 characters, most significant bit first.
    static std::string GetIntBinaryString(int n);
    template <typename In, typename F>
    static auto ConvertAll(const std::vector<In>& array, F converter) {
        std::vector<decltype(converter(array.front()))> out;
        out.reserve(array.size());
        for (const In& v : array) out.push_back(converter(v));
        return out;
    }
    static void ThreadSleep(std::chrono::milliseconds timeSpan);
    // The screen's longer side over its shorter side; 1 for an unknown (zero) size.
    static float GetAspectRatio();

    // Debug overlay: a bar ratio of the usable screen width, offset rows up from the bottom. Nothing
    // draws it on this platform: it is recorded for the frame it is made in (the first bar of a new
    // frame drops the last frame's), so a per-frame caller keeps one frame's bars at most.
    struct BarItem {
        std::string text;
        float x, y, width, height;
        eng::Color color;
    };
    static void Bar(std::string_view text, float ratio, int offset, eng::Color color);
    // The bars made in the current frame.
    static const std::vector<BarItem>& Bars();
    static void ClearBars();
    // 27 rays (i, j, k in -1..1, normalised; the zero one has length 0) through the debug lines.
    static void DebugStar(eng::Vec3 position, float radius, eng::Color color, float duration);
};
