#pragma once

namespace NORVAK::Common::Visuals {

// Visual extras a device may or may not show.
enum class QualityFeature { None = 0, EnvironmentFX = 100 };

}  // namespace NORVAK::Common::Visuals
