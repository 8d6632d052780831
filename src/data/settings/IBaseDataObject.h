#pragma once
// The data objects of the legacy microblog calls (friend lists, user lists, score updates) and how
// they show their public properties to JSONReader in place of reflection: a class derives from
// DataObject<T> and specialises DataObjectTraits<T> with its type name and a Describe that lists
// its properties:
//
//   struct FriendData : DataObject<FriendData> {
//       std::optional<std::string> uid;
//       int32_t score = 0;
//       std::optional<ArrayList> badges;
//       std::unique_ptr<FriendData> rival;
//   };
//   template <> struct DataObjectTraits<FriendData> {
//       static constexpr std::string_view kTypeName = "FriendData";
//       static void Describe(DataTypeBuilder<FriendData>& b) {
//           b.property("uid", &FriendData::uid).property("score", &FriendData::score) ...;
//       }
//   };
//
// Property types: the integers of 8 to 64 bits, float, double, bool, char, std::optional<std::string>
// ("String", absent is null), std::optional<ArrayList> ("ArrayList") and std::unique_ptr<U> of
// another data object class U (named by its kTypeName). Ownership: an object owns its lists and
// nested objects; a list owns its elements.
#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "data/settings/CultureNumbers.h"

class DataType;

class IBaseDataObject {
  public:
    virtual ~IBaseDataObject() = default;
    // The element type of the list, or the type of the object, stored under a property name;
    // nullptr for none (an object property then uses its own declared type).
    virtual const DataType* TypeForName(std::string_view name) const = 0;
    // The property table of the object's class.
    virtual const DataType& GetDataType() const = 0;
};

// A list as the older JSON reader gives it: texts, numbers (all doubles), bools, nested lists and
// data objects (an empty pointer where the element was null).
struct ListItem;
using ArrayList = std::vector<ListItem>;
struct ListItem {
    using Value =
        std::variant<std::monostate, std::string, double, bool, ArrayList, std::unique_ptr<IBaseDataObject>>;
    Value value;
};

template <class T>
struct DataObjectTraits;

// A value the writer shows as an empty table: one of no text form of its own (a 64-bit integer, a
// character, a date and the other kinds beyond text, double, bool, 32-bit integer and float).
struct EmptyTableView {};
// What a property getter shows the writer: null, a text form, a list, an object or an empty table.
using PropertyView =
    std::variant<std::monostate, std::string, const ArrayList*, const IBaseDataObject*, EmptyTableView>;

struct DataProperty {
    std::string name;
    // "Int32", "String", ..., "ArrayList", or the data type's name.
    std::string typeName;
    // The declared type of an object property (called lazily: a class may hold its own type).
    const DataType& (*objectType)() = nullptr;
    // Each setter answers false when the value cannot go into this property.
    std::function<bool(IBaseDataObject&, std::string_view text)> setText;
    std::function<void(IBaseDataObject&)> setNull;
    std::function<bool(IBaseDataObject&, ArrayList&&)> setList;
    std::function<bool(IBaseDataObject&, std::unique_ptr<IBaseDataObject>)> setObject;
    std::function<PropertyView(const IBaseDataObject&)> get;
};

class DataType {
  public:
    const std::string& Name() const { return name_; }
    std::unique_ptr<IBaseDataObject> Create() const { return create_(); }
    const DataProperty* Find(std::string_view name) const {
        for (const auto& p : properties_)
            if (p.name == name) return &p;
        return nullptr;
    }
    // In declaration order.
    const std::vector<DataProperty>& Properties() const { return properties_; }

    // The table of T, built once from DataObjectTraits<T>.
    template <class T>
    static const DataType& Of();

  private:
    template <class T>
    friend class DataTypeBuilder;
    std::string name_;
    std::function<std::unique_ptr<IBaseDataObject>()> create_;
    std::vector<DataProperty> properties_;
};

// Texts of the parsers the mapper uses (white space around numbers and a sign allowed; bools
// "True"/"False" in any letter case; a char is exactly one byte).
namespace DataText {
std::string_view Trim(std::string_view s);
std::optional<bool> ParseBool(std::string_view s);
// Shortest round-trip form, "E" exponents, as the writer shows doubles and floats.
std::string FormatDouble(double d);
std::string FormatFloat(float f);

template <class M>
std::optional<M> Parse(std::string_view text) {
    if constexpr (std::is_same_v<M, bool>) {
        return ParseBool(text);
    } else if constexpr (std::is_same_v<M, char>) {
        if (text.size() != 1) return std::nullopt;
        return text[0];
    } else if constexpr (std::is_same_v<M, double>) {
        return CultureNumbers::ParseDouble(text);
    } else if constexpr (std::is_same_v<M, float>) {
        return CultureNumbers::ParseFloat(text);
    } else {
        std::string_view t = Trim(text);
        if (t.size() > 1 && t.front() == '+') {
            t.remove_prefix(1);
            if (t.front() == '-') return std::nullopt;  // one sign only: "+-5" is no number
        }
        M value{};
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
        return value;
    }
}

template <class M>
std::string Format(M v) {
    if constexpr (std::is_same_v<M, bool>)
        return v ? "True" : "False";
    else if constexpr (std::is_same_v<M, char>)
        return std::string(1, v);
    else if constexpr (std::is_same_v<M, float>)
        return FormatFloat(v);
    else if constexpr (std::is_same_v<M, double>)
        return FormatDouble(v);
    else
        return std::to_string(v);
}

template <class M>
constexpr const char* KindName() {
    if constexpr (std::is_same_v<M, uint8_t>)
        return "Byte";
    else if constexpr (std::is_same_v<M, int16_t>)
        return "Int16";
    else if constexpr (std::is_same_v<M, int32_t>)
        return "Int32";
    else if constexpr (std::is_same_v<M, int64_t>)
        return "Int64";
    else if constexpr (std::is_same_v<M, int8_t>)
        return "SByte";
    else if constexpr (std::is_same_v<M, uint16_t>)
        return "UInt16";
    else if constexpr (std::is_same_v<M, uint32_t>)
        return "UInt32";
    else if constexpr (std::is_same_v<M, uint64_t>)
        return "UInt64";
    else if constexpr (std::is_same_v<M, float>)
        return "Single";
    else if constexpr (std::is_same_v<M, double>)
        return "Double";
    else if constexpr (std::is_same_v<M, bool>)
        return "Boolean";
    else if constexpr (std::is_same_v<M, char>)
        return "Char";
    else
        return nullptr;
}
}  // namespace DataText

template <class T>
class DataTypeBuilder {
  public:
    explicit DataTypeBuilder(DataType& type) : type_(type) {}

    template <class M>
    DataTypeBuilder& property(std::string name, M T::*member) {
        DataProperty p;
        p.name = std::move(name);
        auto self = [](IBaseDataObject& o) -> T& { return static_cast<T&>(o); };
        auto cself = [](const IBaseDataObject& o) -> const T& { return static_cast<const T&>(o); };
        p.setList = [](IBaseDataObject&, ArrayList&&) { return false; };
        p.setObject = [](IBaseDataObject&, std::unique_ptr<IBaseDataObject>) { return false; };
        p.setNull = [=](IBaseDataObject& o) { self(o).*member = M{}; };
        if constexpr (DataText::KindName<M>() != nullptr) {
            p.typeName = DataText::KindName<M>();
            p.setText = [=](IBaseDataObject& o, std::string_view text) {
                auto v = DataText::Parse<M>(text);
                if (v) self(o).*member = *v;
                return v.has_value();
            };
            p.get = [=](const IBaseDataObject& o) -> PropertyView {
                if constexpr (std::is_same_v<M, double> || std::is_same_v<M, float> ||
                              std::is_same_v<M, bool> || std::is_same_v<M, int32_t>)
                    return DataText::Format(cself(o).*member);
                else
                    return EmptyTableView{};
            };
        } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
            p.typeName = "String";
            p.setText = [=](IBaseDataObject& o, std::string_view text) {
                self(o).*member = std::string(text);
                return true;
            };
            p.get = [=](const IBaseDataObject& o) -> PropertyView {
                const auto& v = cself(o).*member;
                if (!v) return std::monostate{};
                // a text of only white space is written empty
                return DataText::Trim(*v).empty() ? std::string() : *v;
            };
        } else if constexpr (std::is_same_v<M, std::optional<ArrayList>>) {
            p.typeName = "ArrayList";
            // no parse kind for a list: a scalar value sets it null
            p.setText = [=](IBaseDataObject& o, std::string_view) {
                (self(o).*member).reset();
                return true;
            };
            p.setList = [=](IBaseDataObject& o, ArrayList&& list) {
                self(o).*member = std::move(list);
                return true;
            };
            p.get = [=](const IBaseDataObject& o) -> PropertyView {
                const auto& v = cself(o).*member;
                if (!v) return std::monostate{};
                return &*v;
            };
        } else {
            static_assert(IsObjectPointer<M>::value, "no JSON mapping for this property type");
            using U = typename M::element_type;
            p.typeName = std::string(DataObjectTraits<U>::kTypeName);
            p.objectType = &DataType::Of<U>;
            p.setText = [=](IBaseDataObject& o, std::string_view) {
                (self(o).*member).reset();
                return true;
            };
            p.setObject = [=](IBaseDataObject& o, std::unique_ptr<IBaseDataObject> value) {
                if (!value) {
                    (self(o).*member).reset();
                    return true;
                }
                U* typed = dynamic_cast<U*>(value.get());
                if (!typed) return false;
                value.release();
                (self(o).*member).reset(typed);
                return true;
            };
            p.get = [=](const IBaseDataObject& o) -> PropertyView {
                const auto& v = cself(o).*member;
                if (!v) return std::monostate{};
                return static_cast<const IBaseDataObject*>(v.get());
            };
        }
        type_.properties_.push_back(std::move(p));
        return *this;
    }

  private:
    template <class P>
    struct IsObjectPointer : std::false_type {};
    template <class U>
    struct IsObjectPointer<std::unique_ptr<U>> : std::is_base_of<IBaseDataObject, U> {};

    DataType& type_;
};

template <class T>
const DataType& DataType::Of() {
    static const DataType type = [] {
        DataType t;
        t.name_ = std::string(DataObjectTraits<T>::kTypeName);
        t.create_ = [] { return std::unique_ptr<IBaseDataObject>(std::make_unique<T>()); };
        DataTypeBuilder<T> builder(t);
        DataObjectTraits<T>::Describe(builder);
        return t;
    }();
    return type;
}

// Base of the data classes: answers its own table and no element types unless overridden.
template <class T>
class DataObject : public IBaseDataObject {
  public:
    const DataType* TypeForName(std::string_view) const override { return nullptr; }
    const DataType& GetDataType() const override { return DataType::Of<T>(); }
};
