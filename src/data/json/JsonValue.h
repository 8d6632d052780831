#pragma once
// The document model of the framework's JSON codec: null, booleans, numbers (64-bit floats from
// decimal literals, 32/64-bit integers from hexadecimal ones, and the other primitive widths that
// program code stores), UTF-8 texts, insertion-ordered dictionaries and lists. JsonOpaque stands for
// a value of a kind the writer cannot write (an enumeration, an object): writing it fails.
// Values own their containers; copying a value copies the whole subtree.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace NORVAK::Components::Json {

class JsonDict;
class JsonList;

struct JsonOpaque {
    std::string typeName;
};

// A decode aborted by a malformed number or escape; reaches the caller as the codec always did.
class JsonFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class JsonValue {
  public:
    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool v) : _v(v) {}
    JsonValue(int32_t v) : _v(v) {}
    JsonValue(int64_t v) : _v(v) {}
    JsonValue(uint64_t v) : _v(v) {}
    JsonValue(float v) : _v(v) {}
    JsonValue(double v) : _v(v) {}
    JsonValue(std::string v) : _v(std::move(v)) {}
    JsonValue(const char* v) : _v(std::string(v)) {}
    JsonValue(JsonDict d);
    JsonValue(JsonList l);
    JsonValue(JsonOpaque o) : _v(std::move(o)) {}

    JsonValue(const JsonValue& o);
    JsonValue& operator=(const JsonValue& o);
    JsonValue(JsonValue&&) noexcept = default;
    JsonValue& operator=(JsonValue&&) noexcept = default;
    ~JsonValue();

    bool IsNull() const { return std::holds_alternative<std::monostate>(_v); }
    bool IsBool() const { return std::holds_alternative<bool>(_v); }
    bool IsString() const { return std::holds_alternative<std::string>(_v); }
    bool IsDict() const { return std::holds_alternative<std::unique_ptr<JsonDict>>(_v); }
    bool IsList() const { return std::holds_alternative<std::unique_ptr<JsonList>>(_v); }
    bool IsOpaque() const { return std::holds_alternative<JsonOpaque>(_v); }
    bool IsNumber() const {
        return std::holds_alternative<int32_t>(_v) || std::holds_alternative<int64_t>(_v) ||
               std::holds_alternative<uint64_t>(_v) || std::holds_alternative<float>(_v) ||
               std::holds_alternative<double>(_v);
    }

    template <class T>
    const T* As() const {
        return std::get_if<T>(&_v);
    }
    const JsonDict* AsDict() const;
    JsonDict* AsDict();
    const JsonList* AsList() const;
    JsonList* AsList();

    // Converted reads for the typed readers: nullopt when the value cannot be converted.
    std::optional<int32_t> ToInt() const;
    std::optional<int64_t> ToInt64() const;
    std::optional<float> ToFloat() const;
    std::optional<double> ToDouble() const;

    using Storage = std::variant<std::monostate, bool, int32_t, int64_t, uint64_t, float, double, std::string,
                                 std::unique_ptr<JsonDict>, std::unique_ptr<JsonList>, JsonOpaque>;
    const Storage& Raw() const { return _v; }

  private:
    Storage _v;
};

// Members keep their insertion order, which is the order they are written in.
class JsonDict {
  public:
    using Member = std::pair<std::string, JsonValue>;

    // The shared empty dictionary the readers answer for a missing member.
    static const JsonDict& EmptyDict();

    const JsonValue* Find(std::string_view name) const;
    JsonValue* Find(std::string_view name);
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // Replaces an existing member in place, else appends.
    void Set(std::string name, JsonValue value);
    // Throws std::invalid_argument when the name is present already.
    void Add(std::string name, JsonValue value);
    bool Remove(std::string_view name);
    size_t Count() const { return _members.size(); }
    auto begin() const { return _members.begin(); }
    auto end() const { return _members.end(); }

    const JsonDict& GetDict(std::string_view name) const;
    // Throws std::invalid_argument when the name holds another kind of value.
    JsonDict& GetOrCreateDict(const std::string& name);
    const JsonList& GetList(std::string_view name) const;
    JsonList& GetOrCreateList(const std::string& name);
    int32_t GetInt(std::string_view name, int32_t defaultValue) const;
    int64_t GetInt64(std::string_view name, int64_t defaultValue) const;
    float GetFloat(std::string_view name, float defaultValue) const;
    double GetDouble(std::string_view name, double defaultValue) const;
    bool GetBool(std::string_view name, bool defaultValue) const;
    // nullopt for a member that is present and null; the default when missing or not a text.
    std::optional<std::string> GetString(std::string_view name,
                                         std::optional<std::string> defaultValue) const;

    std::optional<std::string> Serialize() const;
    // The decoded dictionary; nullopt when the text fails or holds another kind of value.
    static std::optional<JsonDict> Deserialize(std::string_view json);

  private:
    std::vector<Member> _members;
};

class JsonList {
  public:
    JsonList() = default;
    explicit JsonList(size_t capacity) { _items.reserve(capacity); }

    static const JsonList& EmptyList();

    void Add(JsonValue value) { _items.push_back(std::move(value)); }
    size_t Count() const { return _items.size(); }
    // Throw std::out_of_range for an index outside the list, as every list reader does.
    const JsonValue& At(int index) const;
    JsonValue& At(int index);
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    const JsonDict& GetDict(int index) const;
    const JsonList& GetList(int index) const;
    int32_t GetInt(int index, int32_t defaultValue) const;
    int64_t GetInt64(int index, int64_t defaultValue) const;
    float GetFloat(int index, float defaultValue) const;
    double GetDouble(int index, double defaultValue) const;
    bool GetBool(int index, bool defaultValue) const;
    // The default for a null item too.
    std::optional<std::string> GetString(int index, std::optional<std::string> defaultValue) const;

    static std::optional<JsonList> ParseString(std::string_view json);

  private:
    std::vector<JsonValue> _items;
};

}  // namespace NORVAK::Components::Json
