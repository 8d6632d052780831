#pragma once
// Screens with a notch (a cut-out at the top edge): the answer is asked of the SDK once and kept for
// the process. Headers move down by OFFSET_TOP, footers up by OFFSET_BOTTOM (interface units); the pixel
// allowances are converted by the screens through GetHeightFromPixels.
class HNotchSupport {
  public:
    static constexpr int PIXEL_OFFSET_TOP_INGAMEUI = 99;
    static constexpr int PIXEL_OFFSET_TOP_FRONTSCREEN = 125;
    static constexpr int PIXEL_OFFSET_BOTTOM = 70;
    static constexpr float OFFSET_TOP = 20.0f;
    static constexpr float OFFSET_BOTTOM = 16.0f;

    static bool isNotch();
    // 2 x the camera's orthographic size x screen height / screen width (pixels); 0 for a zero width.
    static float GetHeightFromPixels(float orthographicSize);

    static void SetForTests(bool notch) {
        _isNotch = notch;
        _isNotchFirstCheck = false;
    }
    static void ResetForTests() {
        _isNotch = false;
        _isNotchFirstCheck = true;
    }

  private:
    static inline bool _isNotch = false;
    static inline bool _isNotchFirstCheck = true;
};
