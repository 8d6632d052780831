/*
 * Converts between JSON and data objects by walking each class's DataType table. Reading recurses
 * through MapObject, SetProperty and MapList, writing through PropertyTable and ListConversion,
 * and both pass a growing depth that ends the recursion at kMaxDepth. Decode turns reply text into
 * the JSON value that the mapping calls accept, and Encode makes the final text. The DataText
 * helpers defined first supply the text forms that property setters and getters work with.
 */
#include "data/settings/JSONReader.h"

#include <cctype>
#include <cmath>

#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"

namespace DataText {

// The result is a view into the caller's text, so it lives no longer than that text. The casts are
// needed because std::isspace is undefined for negative values, which bytes of UTF-8 text have
// where char is signed.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::optional<bool> ParseBool(std::string_view s) {
    // Works on a trimmed copy: " TRUE " gives true, while "1" or "yes" gives no value.
    std::string t(Trim(s));
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}

std::string FormatDouble(double d) {
    return MyJsonData::TextForm(nlohmann::json(d));
}

std::string FormatFloat(float f) {
    return MyJsonData::NumberText(f);
}

}  // namespace DataText

std::optional<JSONReader::ParseKind> JSONReader::KindOf(std::string_view typeName) {
    // The position in this list is cast straight to ParseKind, so both must keep the same order:
    // "Int32" stands at index 2, which is ParseKind::Int32.
    static constexpr std::string_view kNames[] = {"Byte",    "Int16",   "Int32",  "Int64",  "SByte",
                                                  "UInt16",  "UInt32",  "UInt64", "Single", "Double",
                                                  "Decimal", "Boolean", "Char",   "String", "DateTime"};
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == typeName) return static_cast<ParseKind>(i);
    return std::nullopt;
}

std::unique_ptr<IBaseDataObject> JSONReader::GetObjectFromHashtableWithType(const Json* hashtable,
                                                                            const DataType& type) const {
    return MapObject(hashtable, &type, 0);
}

ArrayList JSONReader::GetArrayFromRawArrayWithType(const Json& arrayList, const DataType* elementType) const {
    return MapList(arrayList, elementType, 0);
}

// Returns either a complete object or null. On the first property that fails, the partly filled
// target is destroyed with its unique_ptr, so callers never see it.
std::unique_ptr<IBaseDataObject> JSONReader::MapObject(const Json* hashtable, const DataType* type,
                                                       int depth) const {
    if (!hashtable || hashtable->is_null()) return nullptr;
    // an element or property without a type, a value that is no object, or a reply nested past the
    // limit: this level answers null, the levels above go on
    if (!type || !hashtable->is_object() || depth > kMaxDepth) return nullptr;
    // A new object holds its class's default values, and properties the JSON does not mention keep
    // them.
    std::unique_ptr<IBaseDataObject> target = type->Create();
    // the object's keys come sorted (ordinal), which is the order they are visited in
    for (const auto& [key, value] : hashtable->items()) {
        const DataProperty* property = type->Find(key);
        if (!property) {
            eng::Log::warning("No Property Named " + key);
            continue;
        }
        // For an array this is the type of its elements; for an object it takes precedence over
        // the property's declared type.
        const DataType* elementType = target->TypeForName(key);
        // A nested object that fails arrives in the setter as a null pointer, which counts as
        // success. A number that does not parse returns false and ends this object too.
        if (!SetProperty(*target, *property, value, elementType, depth)) return nullptr;
    }
    return target;
}

// Picks the setter by the kind of the JSON value, not of the property; the setter then refuses
// what its property cannot hold. False makes the owning object fail.
bool JSONReader::SetProperty(IBaseDataObject& target, const DataProperty& property, const Json& value,
                             const DataType* elementType, int depth) const {
    if (value.is_string() || value.is_number() || value.is_boolean()) {
        const std::string text = MyJsonData::TextForm(value);
        // A blank string counts as set, so "" for an Int32 keeps the current number instead of
        // failing the whole object. A String property keeps its old text as well.
        if (value.is_string() && DataText::Trim(text).empty()) return true;  // left as it was
        return property.setText(target, text);
    }
    // The list is mapped before the property is asked, and a property that is no list refuses it,
    // which fails the owner.
    if (value.is_array()) return property.setList(target, MapList(value, elementType, depth + 1));
    // an object or null
    if (property.typeName == "ArrayList") return false;  // a list property must hold a list
    if (value.is_null()) {
        // Null stores the empty value of the member's type, not the class's default: a number
        // declared as 5 becomes 0.
        property.setNull(target);
        return true;
    }
    if (!property.objectType && !elementType) {
        // an object where a number or text belongs maps to no object of that type: the property is set
        // null, as for a null value
        property.setNull(target);
        return true;
    }
    // If TypeForName names a class that is not the declared one or derived from it, the setter's
    // dynamic_cast fails and so does the owner.
    const DataType* type = elementType ? elementType : &property.objectType();
    return property.setObject(target, MapObject(&value, type, depth + 1));
}

// Gives one item per JSON element, so positions match the source array. Nested arrays pass on the
// same element type: the objects in [[{}]] are mapped like those in [{}].
ArrayList JSONReader::MapList(const Json& arrayList, const DataType* elementType, int depth) const {
    ArrayList out;
    if (!arrayList.is_array() || depth > kMaxDepth) return out;
    out.reserve(arrayList.size());
    for (const Json& element : arrayList) {
        ListItem item;
        if (element.is_string())
            item.value = element.get<std::string>();
        else if (element.is_number())
            item.value = element.get<double>();
        else if (element.is_boolean())
            item.value = element.get<bool>();
        else if (element.is_array())
            item.value = MapList(element, elementType, depth + 1);
        else if (auto o = MapObject(&element, elementType, depth + 1))
            item.value = std::move(o);
        // An element that mapped to nothing is still added, with its value left in the null state.
        out.push_back(std::move(item));
    }
    return out;
}

JSONReader::Json JSONReader::PropertyTable(const IBaseDataObject& objectData, int depth) {
    Json table = Json::object();
    // Past the limit an empty table stands in for the object, which also ends a recursion through
    // very deep data.
    if (depth > kMaxDepth) return table;
    for (const DataProperty& p : objectData.GetDataType().Properties()) {
        // The view may point at a list or object inside objectData; it is converted at once and
        // not kept. A null view matches none of the branches, so its key is left out.
        PropertyView v = p.get(objectData);
        if (auto* text = std::get_if<std::string>(&v))
            table[p.name] = *text;
        else if (auto* list = std::get_if<const ArrayList*>(&v))
            table[p.name] = ListConversion(**list, depth + 1);
        else if (auto* object = std::get_if<const IBaseDataObject*>(&v))
            table[p.name] = PropertyTable(**object, depth + 1);
        else if (std::holds_alternative<EmptyTableView>(v))
            table[p.name] = Json::object();
    }
    return table;
}

// Positions can shift here, unlike in MapList: the list "a", 5, null, true becomes ["a", {}, {}].
JSONReader::Json JSONReader::ListConversion(const ArrayList& list, int depth) {
    Json out = Json::array();
    if (depth > kMaxDepth) return out;
    for (const ListItem& item : list) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>)
                    out.push_back(v);
                else if constexpr (std::is_same_v<V, double> || std::is_same_v<V, bool>)
                    out.push_back(Json::object());  // a number or a flag has no properties of its own
                else if constexpr (std::is_same_v<V, ArrayList>)
                    out.push_back(ListConversion(v, depth + 1));
                else if constexpr (std::is_same_v<V, std::unique_ptr<IBaseDataObject>>) {
                    // An empty pointer counts as a null element too and adds nothing.
                    if (v) out.push_back(PropertyTable(*v, depth + 1));
                }
                // null elements are left out
            },
            item.value);
    }
    return out;
}

// Root key "user" with the table {"score":"5"} gives {"user":{"score":"5"}}, on one line without
// added spaces.
std::string JSONReader::Encode(std::string_view rootKey, Json value) {
    Json root = Json::object();
    root[std::string(rootKey)] = std::move(value);
    // texts from players may hold broken UTF-8: replace it rather than throw out of the writer
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string JSONReader::CreateJSONFromObject(std::string_view rootKey,
                                             const IBaseDataObject* objectData) const {
    return objectData ? Encode(rootKey, PropertyTable(*objectData)) : std::string();
}

std::string JSONReader::CreateJSONFromObject(std::string_view rootKey, const ArrayList* objectData) const {
    return objectData ? Encode(rootKey, ListConversion(*objectData)) : std::string();
}

// The table is written as it stands, so its numbers and bools stay such and are not turned into
// strings as in the data object overload.
std::string JSONReader::CreateJSONFromObject(std::string_view rootKey, const Json* hashtable) const {
    return hashtable ? Encode(rootKey, *hashtable) : std::string();
}

std::optional<JSONReader::Json> JSONReader::Decode(std::string_view text) {
    // Nesting is measured on the raw text first, so a reply that is too deep is turned away before
    // a value tree is built from it.
    if (!MyJsonData::NestsWithin(text, kMaxDepth)) {
        eng::Log::warning("[JSONReader] reply nests too deep; ignored");
        return std::nullopt;
    }
    // The last argument turns exceptions off: bad input gives a discarded value, which the next
    // test catches.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        eng::Log::warning("[JSONReader] reply is not JSON (" + std::to_string(text.size()) + " bytes)");
        return std::nullopt;
    }
    return doc;
}
