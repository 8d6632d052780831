/*
 * Turns a text table of GPU names and scores into a score and category for the running device.
 * Initialize reads the table through ParseScores, replaces the unknown-GPU handlers and then calls
 * CalculateGpuCaterogy. That call goes through GetCategory, which normalises the device name,
 * searches the table and stores the score as a side effect. CalculateGpuCaterogy can be called
 * again with other thresholds without reloading the table, but before Initialize it only logs a
 * warning.
 */
#include "data/device/AndroidGPUCategorizer.h"

#include <cctype>
#include <optional>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"

namespace Tovrik::Common::Performance {

const char* ToString(GPUCategory category) {
    switch (category) {
        case GPUCategory::Unknown:
            return "Unknown";
        case GPUCategory::VeryLow:
            return "VeryLow";
        case GPUCategory::Low:
            return "Low";
        case GPUCategory::Medium:
            return "Medium";
        case GPUCategory::High:
            return "High";
        case GPUCategory::Extreme:
            return "Extreme";
    }
    return "Unknown";
}

namespace {
std::string_view trimLine(std::string_view s) {
    auto blank = [](char c) { return c == '\n' || c == ' ' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}
}  // namespace

std::vector<std::pair<std::string, int32_t>> AndroidGPUCategorizer::ParseScores(std::string_view text) {
    std::vector<std::pair<std::string, int32_t>> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // One past the end stops the loop after the last line; text.size() itself would pass the
        // loop test again and never finish.
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        const std::string_view trimmed = trimLine(line);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        // Split the untrimmed line at single spaces: a leading space gives an empty key.
        const size_t sp = line.find(' ');
        std::optional<int32_t> score;
        // For "adreno540 1200 fast", sp is 9, rest is "1200 fast" and sp2 is 4, so "1200" is
        // parsed and the remainder ignored. With no second space, sp2 is npos and substr takes all
        // of rest.
        if (sp != std::string_view::npos) {
            std::string_view rest = line.substr(sp + 1);
            const size_t sp2 = rest.find(' ');
            score = Globals::TryParseInt(rest.substr(0, sp2));
        }
        if (!score) {
            eng::Log::warning("AndroidGPUCategorizer: no score in line \"" + std::string(trimmed) + "\"");
            continue;
        }
        std::string key(line.substr(0, sp));
        bool replaced = false;
        // A linear search keeps the entries in file order, which GetCategory relies on to settle
        // ties.
        for (auto& entry : out)
            if (entry.first == key) {
                entry.second = *score;
                replaced = true;
                break;
            }
        if (!replaced) out.emplace_back(std::move(key), *score);
    }
    return out;
}

std::string AndroidGPUCategorizer::NormaliseName(std::string_view gpuName) {
    std::string lower;
    lower.reserve(gpuName.size());
    // The cast to unsigned char matters because std::tolower is undefined for negative values,
    // which a non-ASCII byte can give.
    for (char c : gpuName) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // This has to run before the filter below, which would drop only the brackets: "Adreno (TM)
    // 540" becomes "adreno540", not "adrenotm540".
    for (size_t at = lower.find("(tm)"); at != std::string::npos; at = lower.find("(tm)")) lower.erase(at, 4);
    std::string out;
    for (char c : lower)
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out.push_back(c);
    return out;
}

void AndroidGPUCategorizer::Initialize(CategoryThresholds thresholds, UknownGPUHandler unknownGPUHandler) {
    // Clearing first means that a table that fails to load leaves no entries behind, so on Android
    // the lookup then ends in the unknown-GPU handler.
    _gpuScores.clear();
    if (auto text = eng::Resources::loadText(GPU_SCORES_PATH)) _gpuScores = ParseScores(*text);
    // This also drops handlers added earlier through addUnknownGPUHandler, and those added later
    // miss the lookup made at the end of this call.
    _unknownGPUHandler.clear();
    if (unknownGPUHandler) _unknownGPUHandler.subscribe(std::move(unknownGPUHandler));
    // Must be set before the next call, which otherwise returns without computing anything.
    _isInitialized = true;
    CalculateGpuCaterogy(thresholds);
}

void AndroidGPUCategorizer::CalculateGpuCaterogy(CategoryThresholds thresholds) {
    if (!_isInitialized) {
        eng::Log::warning(
            "The AndroidGPUCategorizer needs to be initialized before calling CalculateGpuCaterogy!");
        return;
    }
    gpuCategory_ = GetCategory(thresholds);
}

bool AndroidGPUCategorizer::IsSupportedOnPlatform() {
    // The desktop build is the editor stand-in, which has no GPU table of its own.
    return eng::Application::platform() == eng::PlatformKind::Android;
}

GPUCategory AndroidGPUCategorizer::GetCategoryFromScore(int32_t score, CategoryThresholds thresholds) {
    // Only Low and High come out of a score. With a threshold of 1000, 999 gives Low and 1000
    // gives High.
    return static_cast<float>(score) < thresholds.high ? GPUCategory::Low : GPUCategory::High;
}

GPUCategory AndroidGPUCategorizer::GetCategory(CategoryThresholds thresholds) {
    if (!IsSupportedOnPlatform()) return GPUCategory::Unknown;
    const std::string name = NormaliseName(eng::Device::gpuName());
    const std::string* best = nullptr;
    for (const auto& [key, score] : _gpuScores) {
        // An empty key would be found in every name, so entries from lines with a leading space
        // are passed over here.
        if (key.empty() || name.find(key) == std::string::npos) continue;
        // For the name "adreno540", the key "adreno540" beats "adreno5" in either order, as 9
        // characters exceed 7.
        if (!best || key.size() > best->size()) {
            best = &key;
            gpuScore_ = score;
        }
    }
    if (best) return GetCategoryFromScore(gpuScore_, thresholds);
    // Handlers get the raw device name, not the normalised one, and run before gpuCategory_ is
    // assigned, so a handler reading it sees the previous value.
    _unknownGPUHandler.invoke(eng::Device::gpuName());
    return GPUCategory::Unknown;
}

std::string AndroidGPUCategorizer::gpuInfo() {
    return eng::Device::gpuName() + " Category: " + ToString(gpuCategory_) +
           " Score: " + std::to_string(gpuScore_);
}

eng::Connection AndroidGPUCategorizer::addUnknownGPUHandler(UknownGPUHandler handler) {
    return _unknownGPUHandler.subscribe(std::move(handler));
}

void AndroidGPUCategorizer::removeUnknownGPUHandler(eng::Connection id) {
    _unknownGPUHandler.unsubscribe(id);
}

void AndroidGPUCategorizer::ResetForTests() {
    gpuScore_ = 0;
    gpuCategory_ = GPUCategory::Unknown;
    _unknownGPUHandler.clear();
    _gpuScores.clear();
    _isInitialized = false;
}

}  // namespace Tovrik::Common::Performance
