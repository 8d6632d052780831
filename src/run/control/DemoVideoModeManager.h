#pragma once
// The demo video mode: a per-device switch in the preference store for recording trailers.
class DemoVideoModeManager {
  public:
    static constexpr const char* KEY = "DEMO_VIDEO_MODE_IS_ENABLED";
    static bool IsEnabled();
    // Allowed only while the game is not playing (in the editor); otherwise refused with an error.
    static void SetIsEnabled(bool enabled);
    static void RefreshIsEnabled() { SetIsEnabled(IsEnabled()); }
};
