#pragma once
// Loads a picture from a raw-bytes resource (".bytes" under the content) into a texture.
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

class PNGTool {
  public:
    // False for an empty path, a missing resource or bytes that are no picture (logged); destination,
    // when none, becomes a new RGBA32 texture without mipmaps first.
    static bool LoadFromBytes(std::shared_ptr<eng::Texture2D>& destination, const std::string& pngPath);
};
