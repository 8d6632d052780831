#pragma once
// What the game knows of the phone, measured once when first asked: screen class, density, a
// high-resolution flag, the GPU's score and category, and the performance level that effects,
// materials and background layers are chosen by. Never rebuilt within a process: a later change of the
// screen, the GPU or the online switch has no effect until the next start. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/device/AndroidGPUCategorizer.h"

class DeviceInfo {
  public:
    enum class PerformanceLevel { Low = 0, Medium = 1, High = 2 };
    enum class FormFactor {
        iPhone = 0,
        iPad = 1,
        small = 2,
        medium = 3,
        large = 4,
        iPhone5 = 5,
        iPhone6 = 6,
        iPhone6Plus = 7,
        iPhoneUnknown = 8
    };

    static constexpr int DEFAULT_ANDROID_PERFORMANCE_LEVEL_THRESHOLD_VALUE = 1000;
    static constexpr int DEFAULT_WP8_PERFORMANCE_LEVEL_THRESHOLD_VALUE = 1400;
    static constexpr int DEFAULT_KINDLE_PERFORMANCE_LEVEL_THRESHOLD_VALUE = 900;
    static constexpr std::string_view ShaderBackgroundBlendSrcPropName = "_BackgroundBlendSrcMode";
    static constexpr std::string_view ShaderBackgroundBlendDstPropName = "_BackgroundBlendDstMode";

    static DeviceInfo& Instance();

    PerformanceLevel performanceLevel = PerformanceLevel::Low;
    std::string deviceModel;

    bool IsDeviceCapablePerformance(PerformanceLevel perfLevel) const {
        return static_cast<int>(performanceLevel) >= static_cast<int>(perfLevel);
    }
    float dpi() const { return dpi_; }
    FormFactor formFactor() const { return formFactor_; }
    bool isHighres() const { return isHighres_; }
    int32_t gpuScore() const { return gpuScore_; }
    Tovrik::Common::Performance::GPUCategory gpuCategory() const { return gpuCategory_; }

    static bool isKindleDevice() { return false; }
    void SetDeviceInfoForUnknownIphone();
    void SetDeviceInfoForUnknownIpad();
    static void LogUnknownGPU(const std::string& gpuName);

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

    // Whether a screen of that size and density counts as a tablet (diagonal of 6 inches or more).
    static bool IsTablet(int width, int height, float dpi);

    // Forgets the instance and the categorizer's results, so the next Instance() measures again.
    static void ResetForTests();

  private:
    DeviceInfo();
    float dpi_ = 0.0f;
    FormFactor formFactor_ = FormFactor::small;
    bool isHighres_ = false;
    int32_t gpuScore_ = 0;
    Tovrik::Common::Performance::GPUCategory gpuCategory_ = Tovrik::Common::Performance::GPUCategory::Unknown;

    static std::unique_ptr<DeviceInfo>& slot();
};
