#pragma once
// Maps parsed JSON (objects as the older reader's hash tables, arrays as array lists) to data
// objects by property name, and data objects back to JSON text. Used by the legacy microblog calls;
// callers make one per use (it keeps no state). Main thread or not: nothing here is shared.
//
// Values are read by their text form: a JSON number or bool put into an integer property is parsed
// from its text, so 5 and "5" both fill an Int32, and 5.5 fails it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/settings/IBaseDataObject.h"

class JSONReader {
  public:
    using Json = nlohmann::json;

    // Parse kinds by property type name, in this order (kinds 0 to 14). Decimal and DateTime have
    // no property type here yet; their names are known so that a kind lookup answers as before.
    enum class ParseKind {
        Byte,
        Int16,
        Int32,
        Int64,
        SByte,
        UInt16,
        UInt32,
        UInt64,
        Single,
        Double,
        Decimal,
        Boolean,
        Char,
        String,
        DateTime
    };
    static std::optional<ParseKind> KindOf(std::string_view typeName);

    // Mapping stops below this many nested objects and lists: that level answers null.
    static constexpr int kMaxDepth = 64;

    // A new object of the type filled from the JSON object. Null for a missing or non-object table,
    // and on any failure inside (a value that does not parse for its property, a list property
    // holding an object or null). Keys are visited in ascending order; a key without a property logs
    // the warning "No Property Named <key>" and the rest is still mapped. A nested object that fails
    // is set null without failing its owner.
    std::unique_ptr<IBaseDataObject> GetObjectFromHashtableWithType(const Json* hashtable,
                                                                    const DataType& type) const;
    template <class T>
    std::unique_ptr<T> GetObjectFromHashtable(const Json& hashtable) const {
        auto o = GetObjectFromHashtableWithType(&hashtable, DataType::Of<T>());
        return std::unique_ptr<T>(static_cast<T*>(o.release()));
    }

    // Texts, numbers and bools kept as they are, arrays mapped again, objects (and null) mapped to
    // objects of the element type: without one, or when the mapping fails, the element is null. A
    // value that is not an array gives an empty list.
    ArrayList GetArrayFromRawArrayWithType(const Json& arrayList, const DataType* elementType) const;

    // {"<rootKey>": value} as JSON text; empty text for null. Numbers and bools are written as JSON
    // strings (their text forms), null properties and null list elements are left out.
    std::string CreateJSONFromObject(std::string_view rootKey, const IBaseDataObject* objectData) const;
    std::string CreateJSONFromObject(std::string_view rootKey, const ArrayList* objectData) const;
    std::string CreateJSONFromObject(std::string_view rootKey, const Json* hashtable) const;

    // The values of a reply text; nullopt (with a warning that does not echo the text) when it is
    // not JSON or nests deeper than kMaxDepth.
    static std::optional<Json> Decode(std::string_view text);

    // The JSON value of an object's properties, as CreateJSONFromObject writes it.
    static Json PropertyTable(const IBaseDataObject& objectData, int depth = 0);
    static Json ListConversion(const ArrayList& list, int depth = 0);

  private:
    std::unique_ptr<IBaseDataObject> MapObject(const Json* hashtable, const DataType* type, int depth) const;
    ArrayList MapList(const Json& arrayList, const DataType* elementType, int depth) const;
    bool SetProperty(IBaseDataObject& target, const DataProperty& property, const Json& value,
                     const DataType* elementType, int depth) const;
    static std::string Encode(std::string_view rootKey, Json value);
};
