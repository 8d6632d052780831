#pragma once
// The framework's static settings: fills the tree under StaticSettings from JSON text resources that
// ship with the application ("Settings/NorvakSettings" and the section files named by a field's
// settingFile mark). Values match fields by field name; fields marked debugSetting are skipped in
// final builds. Classes show their fields through SerialClass<T> (SerialClass.h). Field types read:
//
//   int32_t, float, double, bool, std::string, JsonDict       the document's typed getters
//   std::map<std::string, V> of a described V                  one V per member of the section
//   std::vector<JsonValue>                                      the items as they are
//   std::vector<std::string>                                    a list object: no fields, kept as it is
//   std::unique_ptr<U> of a described U                        created when absent, read from its section
//
// Anything else is logged as unsupported and left as it is. Main thread only.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/json/JsonValue.h"
#include "framework/analytics/SDebug.h"
#include "framework/serialization/JsonReflectionParser.h"
#include "framework/serialization/SerialClass.h"

namespace NORVAK::Components::Settings {

using Json::FieldMarks;
using Json::JsonDict;
using Json::JsonList;
using Json::JsonValue;
using Json::SerialClass;

template <class T>
class SettingsClassInfo;
class StaticSettings;

class SettingsEngine {
  public:
    static constexpr std::string_view RootResourceName = "NorvakSettings";
    static constexpr std::string_view ResourcesLoadPath = "Settings/{0}";

    // Loads once until Reload.
    static void Load();
    static void Reload();
    static bool IsLoaded() { return loaded; }
    // Reads the fields of a settings object from a document (null counts as empty).
    template <class T>
    static void Load(T& settings, const JsonDict* json) {
        RecursiveReadObject(settings, json ? *json : JsonDict::EmptyDict());
    }
    static void Save() {}
    static void Backup() {}
    static void Restore() {}

    template <class T>
    static void RecursiveReadObject(T& obj, const JsonDict& section);
    template <class M>
    static void RecursiveReadField(M& field, const std::string& name, const FieldMarks& marks,
                                   const JsonDict& document);

    // "Settings/" followed by the name.
    static std::string GetFilePath(std::string_view name);
    // The decoded resource; nullopt when there is none. A text that is not a JSON object, or that the
    // codec refuses, is an empty document.
    static std::optional<JsonDict> LoadDocument(std::string_view path);
    // The section of a field: its own resource when it names one that exists, else the member.
    static JsonDict GetTypeJson(const std::string& name, const FieldMarks& marks, const JsonDict& document);
    static bool ShouldSerializeField(const FieldMarks& marks);
    // The build kind whose field lists are built now.
    static bool IsFinalBuild();

  private:
    friend class StaticSettings;
    static inline bool loaded = false;
};

// The fields of a settings class that take part, built from SerialClass<T>::Describe once per type
// and build kind.
template <class T>
class SettingsClassInfo {
  public:
    struct Field {
        std::string name;
        std::function<void(T&, const JsonDict&)> read;
    };

    static const std::vector<Field>& GetAllSerializedFields() {
        static std::array<std::optional<std::vector<Field>>, 2> cache;  // not final, final
        auto& fields = cache[SettingsEngine::IsFinalBuild() ? 1 : 0];
        if (!fields) {
            SettingsClassInfo builder;
            SerialClass<T>::template Describe<SettingsClassInfo>(builder);
            fields = std::move(builder._fields);
        }
        return *fields;
    }

    template <class M>
    SettingsClassInfo& field(std::string_view name, M T::*member, FieldMarks marks = {}) {
        if constexpr (!std::is_same_v<M, Json::JsonContext*>) {
            if (!SettingsEngine::ShouldSerializeField(marks)) return *this;
            const std::string fieldName(name);
            _fields.push_back({fieldName, [member, fieldName, marks](T& obj, const JsonDict& document) {
                                   SettingsEngine::RecursiveReadField(obj.*member, fieldName, marks,
                                                                      document);
                               }});
        }
        return *this;
    }

  private:
    std::vector<Field> _fields;
};

template <class T>
void SettingsEngine::RecursiveReadObject(T& obj, const JsonDict& section) {
    for (const auto& f : SettingsClassInfo<T>::GetAllSerializedFields()) f.read(obj, section);
}

template <class M>
void SettingsEngine::RecursiveReadField(M& field, const std::string& name, const FieldMarks& marks,
                                        const JsonDict& document) {
    using Json::Internal::IsMap;
    using Json::Internal::IsVector;
    const bool present = document.Contains(name) || !marks.settingFile.empty();
    if constexpr (std::is_same_v<M, int32_t>) {
        if (present) field = document.GetInt(name, 0);
    } else if constexpr (std::is_same_v<M, float>) {
        if (present) field = document.GetFloat(name, 0);
    } else if constexpr (std::is_same_v<M, double>) {
        if (present) field = document.GetDouble(name, 0);
    } else if constexpr (std::is_same_v<M, bool>) {
        if (present) field = document.GetBool(name, false);
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (present) field = document.GetString(name, std::string()).value_or("");
    } else if constexpr (std::is_same_v<M, JsonDict>) {
        if (present) field = document.GetDict(name);
    } else if constexpr (IsMap<M>::value) {
        using V = typename IsMap<M>::Value;
        if (!present) return;  // read from an empty section: nothing to add
        if constexpr (!std::is_same_v<typename IsMap<M>::Key, std::string>) {
            SDebug::Log("Unsupported Dictionary in Settings: " + Json::Internal::TypeFullName<M>());
        } else {
            for (const auto& [member, value] : document.GetDict(name)) {
                (void)value;
                V entry{};
                RecursiveReadObject(entry, document.GetDict(name).GetDict(member));
                field.insert_or_assign(member, std::move(entry));
            }
        }
    } else if constexpr (std::is_same_v<M, std::vector<JsonValue>>) {
        if (!present) return;
        const JsonList& list = document.GetList(name);
        field.assign(list.begin(), list.end());
    } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
        // A list of texts is a class, not an array: read as an object from its section, and it has no
        // fields of its own that take part, so documents leave it as it is.
        return;
    } else if constexpr (Json::Internal::IsUnique<M>::value) {
        using U = typename Json::Internal::IsUnique<M>::Element;
        if (!field) {
            if constexpr (std::is_default_constructible_v<U>) {
                field = std::make_unique<U>();
            } else {
                SDebug::Log("Missing default constructor for: " + std::string(SerialClass<U>::kFullName));
                return;
            }
        }
        RecursiveReadObject(*field, present ? GetTypeJson(name, marks, document) : JsonDict());
    } else {
        if (present) SDebug::Log("Unsupported data type in Settings: " + Json::Internal::TypeFullName<M>());
    }
}

}  // namespace NORVAK::Components::Settings
