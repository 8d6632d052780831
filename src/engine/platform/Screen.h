#pragma once
// The screen the game draws on, in pixels. Static state, main thread only. The window (or the Android
// bridge) sets the real values; headless runs keep a portrait phone size unless a test sets another.
namespace eng {

// A pixel rectangle, origin bottom-left.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class Screen {
  public:
    static int width();
    static int height();
    // Dots per inch; 0 when the device does not say.
    static float dpi();
    // The part of the screen clear of notches and rounded corners; the whole screen unless set.
    static ScreenRect safeArea();
    static bool keepAwake();

    // Setting the size resets a safe area that no longer fits inside it to the whole screen.
    static void setSize(int width, int height);
    static void setDpi(float dpi);
    static void setSafeArea(const ScreenRect& area);
    static void setKeepAwake(bool keepAwake);

    // Back to the headless defaults (1080 x 1920, dpi unknown, whole-screen safe area, not kept awake).
    static void resetForTests();
};

}  // namespace eng
