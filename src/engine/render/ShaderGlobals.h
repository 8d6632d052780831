#pragma once
// Global shader values by name (integers, floats and colours as four floats), read by every material
// that does not set its own. Static state, main thread only. A value read as another kind than it was
// set answers the caller's default.
#include <array>
#include <string>

namespace eng {

class ShaderGlobals {
  public:
    static void setInt(const std::string& name, int value);
    static void setFloat(const std::string& name, float value);
    static void setVector(const std::string& name, const std::array<float, 4>& value);
    static int getInt(const std::string& name, int def = 0);
    static float getFloat(const std::string& name, float def = 0.0f);
    static std::array<float, 4> getVector(const std::string& name, const std::array<float, 4>& def = {});
    static bool has(const std::string& name);
    // Asks the renderer to compile every shader before first use; headless runs only count the requests.
    static void warmUpAll();
    static int warmUpCount();
    static void resetForTests();
};

}  // namespace eng
