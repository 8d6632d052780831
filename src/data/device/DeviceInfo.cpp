/*
 * Builds the process-wide device profile in the constructor, which Instance runs on its first
 * call. The constructor sets two shader globals, reads the screen and model, runs the GPU
 * categorizer and derives the form factor and performance level from the results. The two
 * SetDeviceInfoForUnknown methods later overwrite the level, form factor, resolution flag and
 * density with fixed rules, leaving the GPU fields alone.
 */
#include "data/device/DeviceInfo.h"

#include <cmath>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/render/ShaderGlobals.h"

using Tovrik::Common::Performance::AndroidGPUCategorizer;
using Tovrik::Common::Performance::CategoryThresholds;
using Tovrik::Common::Performance::GPUCategory;

std::unique_ptr<DeviceInfo>& DeviceInfo::slot() {
    static std::unique_ptr<DeviceInfo> instance;
    return instance;
}

DeviceInfo& DeviceInfo::Instance() {
    auto& s = slot();
    // Plain new is needed because the constructor is private and std::make_unique could not reach
    // it.
    if (!s) s.reset(new DeviceInfo());
    return *s;
}

void DeviceInfo::ResetForTests() {
    slot().reset();
    AndroidGPUCategorizer::ResetForTests();
}

bool DeviceInfo::IsTablet(int width, int height, float dpi) {
    // At 320 dpi, 1920 by 1080 pixels is 6.0 by 3.375 inches, a diagonal of about 6.9, so a
    // tablet; at 400 dpi it is about 5.5 and is not.
    const float w = dpi > 0.0f ? static_cast<float>(width) / dpi : static_cast<float>(width);
    const float h = dpi > 0.0f ? static_cast<float>(height) / dpi : static_cast<float>(height);
    return std::sqrt(w * w + h * h) >= 6.0f;
}

DeviceInfo::DeviceInfo() {
    // Source alpha and one minus source alpha, in the engine's blend-factor numbers.
    eng::ShaderGlobals::setInt(std::string(ShaderBackgroundBlendSrcPropName), 5);
    eng::ShaderGlobals::setInt(std::string(ShaderBackgroundBlendDstPropName), 10);

    const int width = eng::Screen::width();
    const int height = eng::Screen::height();
    deviceModel = eng::Device::model();
    isHighres_ = height > 480;

    // No score reaches 2^31 on a platform without a GPU table.
    const float threshold = eng::Application::platform() == eng::PlatformKind::Android
                                ? static_cast<float>(DEFAULT_ANDROID_PERFORMANCE_LEVEL_THRESHOLD_VALUE)
                                : 2147483648.0f;
    // Has to come before the two reads below, since it computes the score and category they copy.
    AndroidGPUCategorizer::Initialize(CategoryThresholds{threshold}, &DeviceInfo::LogUnknownGPU);
    gpuScore_ = AndroidGPUCategorizer::gpuScore();
    gpuCategory_ = AndroidGPUCategorizer::gpuCategory();

    // A height of 499 is small, 500 to 899 medium and 900 or more large; the tablet test below
    // overrides this.
    formFactor_ = height < 500 ? FormFactor::small : height < 900 ? FormFactor::medium : FormFactor::large;
    if (IsTablet(width, height, eng::Screen::dpi())) formFactor_ = FormFactor::iPad;

    isHighres_ = height >= 500 && width > 320;
    dpi_ = eng::Screen::dpi() > 0.0f ? eng::Screen::dpi() : 300.0f;

    // Later lines win: the online switch beats the width, which beats the GPU. A 1080-wide screen
    // with a Low GPU ends up High unless the switch forces Low.
    performanceLevel = gpuCategory_ == GPUCategory::High ? PerformanceLevel::High : PerformanceLevel::Low;
    if (width > 699) performanceLevel = PerformanceLevel::High;
    if (OnlineSettings::instance().SetPerformanceLevelFalse()) performanceLevel = PerformanceLevel::Low;
}

void DeviceInfo::SetDeviceInfoForUnknownIphone() {
    // The comparison is strict, so a height of exactly 960 stays Low.
    performanceLevel = eng::Screen::height() > 960 ? PerformanceLevel::High : PerformanceLevel::Low;
    formFactor_ = FormFactor::iPhoneUnknown;
    isHighres_ = eng::Screen::height() > 480;
    dpi_ = 300.0f;
}

void DeviceInfo::SetDeviceInfoForUnknownIpad() {
    performanceLevel = eng::Screen::height() > 1024 ? PerformanceLevel::High : PerformanceLevel::Low;
    formFactor_ = FormFactor::iPad;
    isHighres_ = eng::Screen::height() > 480;
    dpi_ = 264.0f;
}

void DeviceInfo::LogUnknownGPU(const std::string& /*gpuName*/) {
    // Reporting unknown GPUs is not wired to any service; the platform question is all that remains.
    (void)AndroidGPUCategorizer::IsSupportedOnPlatform();
}

void DeviceInfo::Log(const std::string& message) {
    eng::Log::info("DeviceInfo: " + message);
}
void DeviceInfo::LogWarning(const std::string& message) {
    eng::Log::warning("DeviceInfo: " + message);
}
void DeviceInfo::LogError(const std::string& message) {
    eng::Log::error("DeviceInfo: " + message);
}
