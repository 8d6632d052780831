#include "data/json/JsonApi.h"
#include "data/json/JsonValue.h"

namespace NORVAK::Components::Json {

const JsonList& JsonList::EmptyList() {
    static const JsonList empty;
    return empty;
}

const JsonValue& JsonList::At(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _items.size())
        throw std::out_of_range("JsonList index out of range");
    return _items[static_cast<size_t>(index)];
}

JsonValue& JsonList::At(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _items.size())
        throw std::out_of_range("JsonList index out of range");
    return _items[static_cast<size_t>(index)];
}

const JsonDict& JsonList::GetDict(int index) const {
    const JsonDict* d = At(index).AsDict();
    return d ? *d : JsonDict::EmptyDict();
}

const JsonList& JsonList::GetList(int index) const {
    const JsonList* l = At(index).AsList();
    return l ? *l : EmptyList();
}

int32_t JsonList::GetInt(int index, int32_t defaultValue) const {
    return At(index).ToInt().value_or(defaultValue);
}

int64_t JsonList::GetInt64(int index, int64_t defaultValue) const {
    return At(index).ToInt64().value_or(defaultValue);
}

float JsonList::GetFloat(int index, float defaultValue) const {
    return At(index).ToFloat().value_or(defaultValue);
}

double JsonList::GetDouble(int index, double defaultValue) const {
    return At(index).ToDouble().value_or(defaultValue);
}

bool JsonList::GetBool(int index, bool defaultValue) const {
    const bool* b = At(index).As<bool>();
    return b ? *b : defaultValue;
}

std::optional<std::string> JsonList::GetString(int index, std::optional<std::string> defaultValue) const {
    const std::string* s = At(index).As<std::string>();
    return s ? std::optional<std::string>(*s) : defaultValue;
}

std::optional<JsonList> JsonList::ParseString(std::string_view json) {
    JsonValue v = JsonApi::DeserializeDom(json);
    if (JsonList* l = v.AsList()) return std::move(*l);
    return std::nullopt;
}

}  // namespace NORVAK::Components::Json
