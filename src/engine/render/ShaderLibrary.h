#pragma once
// The shaders a build ships, by name. Materials name their shader freely; code that must not build
// anything without its shader (a culling mesh drawn by a dedicated shader) asks here first. Static
// state, main thread only.
#include <string>
#include <string_view>

namespace eng {

class ShaderLibrary {
  public:
    // "Unlit/Color" (the default of every material) is always known.
    static bool exists(std::string_view name);
    static void add(std::string name);
    static void remove(std::string_view name);
};

}  // namespace eng
