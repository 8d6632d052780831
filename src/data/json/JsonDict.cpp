#include "data/json/JsonApi.h"
#include "data/json/JsonValue.h"

namespace NORVAK::Components::Json {

const JsonDict& JsonDict::EmptyDict() {
    static const JsonDict empty;
    return empty;
}

const JsonValue* JsonDict::Find(std::string_view name) const {
    for (const auto& m : _members) {
        if (m.first == name) return &m.second;
    }
    return nullptr;
}

JsonValue* JsonDict::Find(std::string_view name) {
    for (auto& m : _members) {
        if (m.first == name) return &m.second;
    }
    return nullptr;
}

void JsonDict::Set(std::string name, JsonValue value) {
    if (JsonValue* existing = Find(name)) {
        *existing = std::move(value);
        return;
    }
    _members.emplace_back(std::move(name), std::move(value));
}

void JsonDict::Add(std::string name, JsonValue value) {
    if (Contains(name))
        throw std::invalid_argument("An item with the same key has already been added: " + name);
    _members.emplace_back(std::move(name), std::move(value));
}

bool JsonDict::Remove(std::string_view name) {
    for (auto it = _members.begin(); it != _members.end(); ++it) {
        if (it->first == name) {
            _members.erase(it);
            return true;
        }
    }
    return false;
}

const JsonDict& JsonDict::GetDict(std::string_view name) const {
    const JsonValue* v = Find(name);
    const JsonDict* d = v ? v->AsDict() : nullptr;
    return d ? *d : EmptyDict();
}

JsonDict& JsonDict::GetOrCreateDict(const std::string& name) {
    if (JsonValue* v = Find(name)) {
        if (JsonDict* d = v->AsDict()) return *d;
    }
    Add(name, JsonDict{});
    return *_members.back().second.AsDict();
}

const JsonList& JsonDict::GetList(std::string_view name) const {
    const JsonValue* v = Find(name);
    const JsonList* l = v ? v->AsList() : nullptr;
    return l ? *l : JsonList::EmptyList();
}

JsonList& JsonDict::GetOrCreateList(const std::string& name) {
    if (JsonValue* v = Find(name)) {
        if (JsonList* l = v->AsList()) return *l;
    }
    Add(name, JsonList{});
    return *_members.back().second.AsList();
}

int32_t JsonDict::GetInt(std::string_view name, int32_t defaultValue) const {
    const JsonValue* v = Find(name);
    return v ? v->ToInt().value_or(defaultValue) : defaultValue;
}

int64_t JsonDict::GetInt64(std::string_view name, int64_t defaultValue) const {
    const JsonValue* v = Find(name);
    return v ? v->ToInt64().value_or(defaultValue) : defaultValue;
}

float JsonDict::GetFloat(std::string_view name, float defaultValue) const {
    const JsonValue* v = Find(name);
    return v ? v->ToFloat().value_or(defaultValue) : defaultValue;
}

double JsonDict::GetDouble(std::string_view name, double defaultValue) const {
    const JsonValue* v = Find(name);
    return v ? v->ToDouble().value_or(defaultValue) : defaultValue;
}

bool JsonDict::GetBool(std::string_view name, bool defaultValue) const {
    const JsonValue* v = Find(name);
    const bool* b = v ? v->As<bool>() : nullptr;
    return b ? *b : defaultValue;
}

std::optional<std::string> JsonDict::GetString(std::string_view name,
                                               std::optional<std::string> defaultValue) const {
    const JsonValue* v = Find(name);
    if (!v) return defaultValue;
    if (v->IsNull()) return std::nullopt;
    const std::string* s = v->As<std::string>();
    return s ? std::optional<std::string>(*s) : defaultValue;
}

std::optional<std::string> JsonDict::Serialize() const {
    return JsonApi::SerializeDom(JsonValue(*this));
}

std::optional<JsonDict> JsonDict::Deserialize(std::string_view json) {
    JsonValue v = JsonApi::DeserializeDom(json);
    if (JsonDict* d = v.AsDict()) return std::move(*d);
    return std::nullopt;
}

}  // namespace NORVAK::Components::Json
