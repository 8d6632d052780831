/*
 * Turns the JSON palette asset into one shared ColorData, built on demand by instance() and read
 * through Get and Apply. load() checks the text, then the JSON object, then each listed name
 * before it hands anything on, so callers get a full palette or none. The result sits in the
 * static holder behind loaded().
 */
#include "ui/framework/widgets/ColorData.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace UI {

namespace {
std::unique_ptr<ColorData>& loaded() {
    static std::unique_ptr<ColorData> palette;
    return palette;
}

// [r, g, b, a], each a whole number 0 to 255.
std::optional<eng::Color> readColour(const nlohmann::json& v) {
    if (!v.is_array() || v.size() != 4) return std::nullopt;
    float c[4];
    for (std::size_t i = 0; i < 4; ++i) {
        // A number written as 255.0 counts as a float in nlohmann::json and is refused; 128 passes
        // and becomes 128/255, about 0.502.
        if (!v[i].is_number_integer()) return std::nullopt;
        const auto byte = v[i].get<long long>();
        if (byte < 0 || byte > 255) return std::nullopt;
        c[i] = static_cast<float>(byte) / 255.0f;
    }
    return eng::Color{c[0], c[1], c[2], c[3]};
}

std::unique_ptr<ColorData> load() {
    const auto text = eng::Resources::loadText(ColorData::RESOURCE_PATH);
    if (!text) {
        eng::Log::error(std::string("ColorData: no palette asset ") + ColorData::RESOURCE_PATH);
        return nullptr;
    }
    // With exceptions off, malformed text yields a discarded value, which the is_object() test
    // rejects along with arrays and scalars.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        eng::Log::error(std::string("ColorData: ") + ColorData::RESOURCE_PATH + " is no JSON object");
        return nullptr;
    }
    auto palette = std::make_unique<ColorData>();
    // Gathers the names of failed entries, so a single log line reports them together.
    std::string bad;
    const auto read = [&](const char* name, eng::Color& into) {
        const auto it = j.find(name);
        const auto c = it != j.end() ? readColour(*it) : std::nullopt;
        if (c)
            into = *c;
        else
            bad += std::string(bad.empty() ? "" : ", ") + name;
    };
#define VELMOR_COLOR_DATA_READ(name) read(#name, palette->name);
    VELMOR_COLOR_DATA(VELMOR_COLOR_DATA_READ)
#undef VELMOR_COLOR_DATA_READ
    if (!bad.empty()) {
        eng::Log::error(std::string("ColorData: ") + ColorData::RESOURCE_PATH + " lacks or spoils " + bad);
        return nullptr;
    }
    return palette;
}
}  // namespace

const ColorData* ColorData::instance() {
    if (!loaded()) loaded() = load();
    return loaded().get();
}

std::optional<eng::Color> ColorData::Get(eng::Color ColorData::*colour) {
    const ColorData* palette = instance();
    if (!palette) return std::nullopt;
    return palette->*colour;
}

void ColorData::Apply(eng::Color& target, eng::Color ColorData::*colour) {
    if (const auto c = Get(colour)) target = *c;
}

void ColorData::ResetForTests() {
    // Frees the palette, so a pointer kept from instance() dangles afterwards.
    loaded().reset();
}

}  // namespace UI
