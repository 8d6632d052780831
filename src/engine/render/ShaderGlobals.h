#pragma once
// Global shader values by name (integers, floats and colours as four floats), read by every material
// that does not set its own. Static state, main thread only. A value read as another kind than it was
// set answers the caller's default. Names are looked up as given: setting or reading a value builds no
// text (only the first set of a name stores it).
#include <array>
#include <string_view>

namespace eng {

class ShaderGlobals {
  public:
    static void setInt(std::string_view name, int value);
    static void setFloat(std::string_view name, float value);
    static void setVector(std::string_view name, const std::array<float, 4>& value);
    static int getInt(std::string_view name, int def = 0);
    static float getFloat(std::string_view name, float def = 0.0f);
    static std::array<float, 4> getVector(std::string_view name, const std::array<float, 4>& def = {});
    static bool has(std::string_view name);
    // Asks the renderer to compile every shader before first use; headless runs only count the requests.
    static void warmUpAll();
    static int warmUpCount();
    static void resetForTests();
};

}  // namespace eng
