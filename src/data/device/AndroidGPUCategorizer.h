#pragma once
// Scores the graphics device against a table of GPU names and scores shipped as a text resource.
// The table's keys are normalised GPU names (lower-case letters and digits only); the longest key
// contained in the device's normalised name wins, ties keeping the earlier key. Static state for the
// process, main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace Tovrik::Common::Performance {

enum class GPUCategory { Unknown = 0, VeryLow = 1, Low = 2, Medium = 3, High = 4, Extreme = 5 };
const char* ToString(GPUCategory category);

struct CategoryThresholds {
    // The score from which a GPU counts as High.
    float high = 0.0f;
};

class AndroidGPUCategorizer {
  public:
    static constexpr std::string_view GPU_SCORES_PATH = "Tovrik/Performance/AndroidGPUScores";
    using UknownGPUHandler = std::function<void(const std::string& gpuName)>;

    static int32_t gpuScore() { return gpuScore_; }
    static GPUCategory gpuCategory() { return gpuCategory_; }

    // Loads the table, keeps the handler, and computes the category.
    static void Initialize(CategoryThresholds thresholds, UknownGPUHandler unknownGPUHandler);
    static void CalculateGpuCaterogy(CategoryThresholds thresholds);
    static bool IsSupportedOnPlatform();
    static GPUCategory GetCategoryFromScore(int32_t score, CategoryThresholds thresholds);
    // "<device name> Category: <category> Score: <score>".
    static std::string gpuInfo();

    // The unknown-GPU callback, also reachable as an event.
    static eng::Connection addUnknownGPUHandler(UknownGPUHandler handler);
    static void removeUnknownGPUHandler(eng::Connection id);

    // The table's entries in order. A repeated key replaces the score in its first place. Lines that
    // have no readable score are skipped (logged as a warning).
    static std::vector<std::pair<std::string, int32_t>> ParseScores(std::string_view text);
    // Lower case, "(tm)" removed, then everything outside a-z and 0-9 removed.
    static std::string NormaliseName(std::string_view gpuName);

    static void ResetForTests();

  private:
    static GPUCategory GetCategory(CategoryThresholds thresholds);

    static inline int32_t gpuScore_ = 0;
    static inline GPUCategory gpuCategory_ = GPUCategory::Unknown;
    static inline eng::Event<const std::string&> _unknownGPUHandler;
    static inline std::vector<std::pair<std::string, int32_t>> _gpuScores;
    static inline bool _isInitialized = false;
};

}  // namespace Tovrik::Common::Performance
