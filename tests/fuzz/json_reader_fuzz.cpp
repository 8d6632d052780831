// Parses arbitrary reply text and reads every key of it (and of its nested objects) through every
// typed reader: neutral answers or values, never a crash.
#include <cstdint>
#include <string>

#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"

namespace {
void readAll(const MyJsonData::Json& obj, int depth) {
    for (const auto& [key, value] : obj.items()) {
        (void)MyJsonData::GetInt(obj, key);
        (void)MyJsonData::GetDouble(obj, key);
        (void)MyJsonData::GetBool(obj, key);
        (void)MyJsonData::GetString(obj, key);
        (void)MyJsonData::GetIntArray(obj, key);
        (void)MyJsonData::GetList(obj, key);
        if (const auto* d = MyJsonData::GetDictionary(obj, key); d && depth < 8) readAll(*d, depth + 1);
    }
    (void)MyJsonData::GetBool(obj, "absent");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (auto doc = MyJsonData::Parse(std::string_view(reinterpret_cast<const char*>(data), size)))
        readAll(*doc, 0);
    return 0;
}
