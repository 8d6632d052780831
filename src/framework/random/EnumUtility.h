#pragma once
// Enumeration value lists, flag sets and bit masks. C++ enumerations carry no list of their values,
// so each enumeration used here declares one through EnumTraits (values and names in any order; the
// value list is taken in ascending order of unsigned magnitude).
#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "framework/analytics/SDebug.h"

namespace NORVAK::Common::Utilities {

template <class T>
struct EnumTraits;  // static constexpr std::array<std::pair<T, std::string_view>, N> entries

class EnumUtility {
  public:
    template <class T>
    static const std::vector<T>& ValueList() {
        static_assert(sizeof(T) == 4, "enumerations handled here are 32-bit");
        static const std::vector<T> list = [] {
            std::vector<T> v;
            for (const auto& e : EnumTraits<T>::entries) v.push_back(e.first);
            std::stable_sort(v.begin(), v.end(), [](T a, T b) { return ToUnsigned(a) < ToUnsigned(b); });
            return v;
        }();
        return list;
    }

    template <class T>
    static std::string NameOf(T value) {
        for (const auto& e : EnumTraits<T>::entries) {
            if (e.first == value) return std::string(e.second);
        }
        return std::to_string(static_cast<int32_t>(value));
    }

    template <class T>
    static std::vector<int> ConvertEnumToIntArray() {
        std::vector<int> out;
        for (T v : ValueList<T>()) out.push_back(static_cast<int>(v));
        return out;
    }
    // Throws std::out_of_range for a position outside the value list.
    template <class T>
    static T ConvertIndexToEnumValue(int index) {
        const auto& list = ValueList<T>();
        if (index < 0 || static_cast<size_t>(index) >= list.size())
            throw std::out_of_range("enum index out of range");
        return list[static_cast<size_t>(index)];
    }
    template <class T>
    static T ConvertIntToFlagEnumValue(int i) {
        return ConvertIndexToEnumValue<T>(i);
    }
    template <class T>
    static T ConvertIntToEnumValue(int i) {
        return static_cast<T>(i);
    }
    // -1 and an error log when the value is not declared.
    template <class T>
    static int ConvertEnumValueToIndex(T enumValue) {
        const auto& list = ValueList<T>();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == enumValue) return static_cast<int>(i);
        }
        SDebug::LogError("Did not find enumvalue: " + NameOf(enumValue) + " in Enum");
        return -1;
    }
    // The declared value with exactly this name (case sensitive).
    template <class T>
    static bool TryParse(std::string_view name, T& value, bool ignoreCase = false) {
        for (const auto& e : EnumTraits<T>::entries) {
            if (ignoreCase ? EqualsIgnoreCase(e.second, name) : e.second == name) {
                value = e.first;
                return true;
            }
        }
        return false;
    }

  private:
    template <class T>
    static uint32_t ToUnsigned(T v) {
        return static_cast<uint32_t>(static_cast<std::underlying_type_t<T>>(v));
    }
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            auto l = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
            if (l(a[i]) != l(b[i])) return false;
        }
        return true;
    }
};

}  // namespace NORVAK::Common::Utilities

namespace NORVAK::Common::Utilities::Flags {

class FlagsHelper {
  public:
    template <class T>
    static bool IsSet(T flags, T flag) {
        return (Bits(flags) & Bits(flag)) != 0;
    }
    template <class T>
    static void Set(T& flags, T flag) {
        flags = static_cast<T>(Bits(flags) | Bits(flag));
    }
    template <class T>
    static void Unset(T& flags, T flag) {
        flags = static_cast<T>(Bits(flags) & ~Bits(flag));
    }
    template <class T>
    static void SetEverything(T& flags) {
        for (T v : EnumUtility::ValueList<T>()) Set(flags, v);
    }
    template <class T>
    static void SetNothing(T& flags) {
        for (T v : EnumUtility::ValueList<T>()) Unset(flags, v);
    }

  private:
    template <class T>
    static uint32_t Bits(T v) {
        static_assert(sizeof(T) == 4, "flag sets handled here are 32-bit");
        return static_cast<uint32_t>(static_cast<std::underlying_type_t<T>>(v));
    }
};

// Marks an integer field of scene data as a set of flags of the enumeration EnumType, for tools; it
// changes nothing in play.
class EnumFlagPropertyAttribute {
  public:
    explicit EnumFlagPropertyAttribute(std::type_index enumType) : EnumType(enumType) {}
    std::type_index EnumType;
};

}  // namespace NORVAK::Common::Utilities::Flags

// A 32-bit bit set; bit numbers are taken modulo 32.
struct IntMask {
    int32_t mask = 0;

    IntMask() = default;
    IntMask(int32_t i) : mask(i) {}
    operator int32_t() const { return mask; }

    bool operator[](int bit) const { return (static_cast<uint32_t>(mask) >> (bit & 31)) & 1u; }
    void Set(int bit, bool value) {
        const uint32_t m = 1u << (bit & 31);
        mask =
            static_cast<int32_t>(value ? static_cast<uint32_t>(mask) | m : static_cast<uint32_t>(mask) & ~m);
    }
};

// A Huffman code of the JPEG encoder's tables: length in bits and the code bits.
struct BitString {
    int len = 0;
    int val = 0;
};
