#pragma once
// The settings a render texture is made with (the sampling ones are carried for the texture's users;
// the software target draws with its size and depth only). A value type.
#include <string>

namespace eng {

enum class TextureDimension { Tex2D = 2, Tex3D = 3, Cube = 4 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };
enum class TextureFilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

struct RenderTextureDesc {
    std::string name;
    int width = 256;
    int height = 256;
    int depth = 24;  // depth-buffer bits
    int format = 0;  // colour format; 0 is 8-bit RGBA
    TextureDimension dimension = TextureDimension::Tex2D;
    int antiAliasing = 1;
    float mipMapBias = 0;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    TextureFilterMode filterMode = TextureFilterMode::Bilinear;
    int anisoLevel = 1;
    bool autoGenerateMips = true;
    int volumeDepth = 1;
};

}  // namespace eng
