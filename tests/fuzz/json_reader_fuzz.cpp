// Parses arbitrary reply text and reads every key of it (and of its nested objects) through every
// typed reader, then maps it to a data object with JSONReader and writes that back: neutral answers
// or values, never a crash, and a written object always maps back.
#include <cstdint>
#include <string>

#include "data/settings/JSONReader.h"
#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"

namespace {

// The members cover text, integers of several widths, floating point, a flag and a character, plus
// a list and a child of the same type, so nested input maps recursively through next.
struct Probe : DataObject<Probe> {
    std::optional<std::string> s;
    int32_t i = 0;
    int64_t l = 0;
    double d = 0;
    float f = 0;
    bool b = false;
    char c = 0;
    uint8_t u = 0;
    std::optional<ArrayList> list;
    std::unique_ptr<Probe> next;
    // An ArrayList does not name its element type, so the mapper has to ask for it by member name;
    // any name other than "list" gets null.
    const DataType* TypeForName(std::string_view name) const override {
        return name == "list" ? &DataType::Of<Probe>() : nullptr;
    }
};

}  // namespace

template <>
struct DataObjectTraits<Probe> {
    static constexpr std::string_view kTypeName = "Probe";
    static void Describe(DataTypeBuilder<Probe>& t) {
        t.property("s", &Probe::s).property("i", &Probe::i).property("l", &Probe::l).property("d", &Probe::d);
        t.property("f", &Probe::f).property("b", &Probe::b).property("c", &Probe::c).property("u", &Probe::u);
        t.property("list", &Probe::list).property("next", &Probe::next);
    }
};

namespace {

// Input that does not decode, or does not map to a Probe, ends here quietly; only the written-back
// text is held to a rule.
void mapAndWrite(std::string_view text) {
    auto doc = JSONReader::Decode(text);
    if (!doc) return;
    JSONReader reader;
    (void)reader.GetArrayFromRawArrayWithType(*doc, &DataType::Of<Probe>());
    (void)reader.CreateJSONFromObject("", &*doc);
    auto probe = reader.GetObjectFromHashtable<Probe>(*doc);
    if (!probe) return;
    // The object is written under an empty name, so it has to be found again under the key ""
    // before it can be mapped a second time.
    auto again = JSONReader::Decode(reader.CreateJSONFromObject("", probe.get()));
    if (!again || !again->is_object() || !again->contains("")) __builtin_trap();
    (void)reader.GetObjectFromHashtable<Probe>(again->at(""));
}

void readAll(const MyJsonData::Json& obj, int depth) {
    for (const auto& [key, value] : obj.items()) {
        (void)MyJsonData::GetInt(obj, key);
        (void)MyJsonData::GetDouble(obj, key);
        (void)MyJsonData::GetBool(obj, key);
        (void)MyJsonData::GetString(obj, key);
        (void)MyJsonData::GetIntArray(obj, key);
        (void)MyJsonData::GetList(obj, key);
        // The depth starts at 0 and a call at depth 8 goes no further, so at most nine nested
        // levels are read and deep input cannot exhaust the stack here.
        if (const auto* d = MyJsonData::GetDictionary(obj, key); d && depth < 8) readAll(*d, depth + 1);
    }
    (void)MyJsonData::GetBool(obj, "absent");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The initializer runs on the first input only; the sink that drops log lines stays set for
    // later ones.
    static bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (auto doc = MyJsonData::Parse(std::string_view(reinterpret_cast<const char*>(data), size)))
        readAll(*doc, 0);
    mapAndWrite(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
