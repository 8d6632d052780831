#pragma once
// The OpenGL 3.3 core-profile drawing of the window: two small shader programs, one for the camera
// passes (the draw list's triangles, textured by their material's main texture when the mesh has
// uvs, with one directional light, ambient light and linear fog, lit
// on the side that faces the eye, as the software rasteriser does) and one for flat items (coloured
// or textured quads in window pixels), plus a third for the debug lines (world segments in their own
// colours, unlit, over the pass). Vertex data is streamed each frame: meshes may change between
// frames and a frame holds few of them.
//
// Made after a 3.3 core context is current; init() loads the entry points it needs and builds the
// programs, and answers false (the caller falls back to the 2.1 path) when anything is missing.
// Owned by the window's presenter and destroyed while its context is still current.
#include <map>
#include <string>
#include <vector>

#include "engine/present/DrawList.h"

namespace eng {

// Viewport, scissor and clear of one camera pass, shared by the core and the legacy paths.
void beginGlPass(const CameraPass& pass);

class GlCore {
  public:
    GlCore() = default;
    GlCore(const GlCore&) = delete;
    GlCore& operator=(const GlCore&) = delete;
    ~GlCore();

    bool init(std::string* error);
    void drawPass(const CameraPass& pass, const Lighting& light);
    // The segments in the pass's view, over what it drew (no depth test), one pixel wide.
    void drawLines(const CameraPass& pass, const std::vector<DebugLine>& lines);
    // Flat quads: window pixels with the origin top-left; texture 0 = plain colour.
    void beginFlat(int width, int height);
    void flatQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c,
                  unsigned texture);
    // The soft edges of the next flat quads' clip (pixels from the top-left); zero softness: none.
    void setFlatSoftClip(float x0, float y0, float x1, float y1, float softX, float softY);
    // The texture-mask clip of the next flat quads: each pixel drawn by the alpha of that GL texture at
    // u = dot(u, (x, y, 1)), v = dot(v, (x, y, 1)) (pixels from the top-left, v up), nothing outside
    // 0..1; texture 0: none.
    void setFlatMask(unsigned texture, Vec3 u, Vec3 v);
    // Whether the next flat quads' pictures draw in shades of grey.
    void setFlatGray(bool gray);
    void endFlat();

  private:
    // The GL texture of a material's main texture (0: none or unreadable), uploaded on first use.
    unsigned textureOf(const class Material& material);

    std::map<std::string, unsigned, std::less<>> textures_;
    unsigned meshProgram_ = 0, flatProgram_ = 0, lineProgram_ = 0;
    unsigned vao_ = 0, positions_ = 0, normals_ = 0, uvs_ = 0, indices_ = 0, flatVao_ = 0, flatBuffer_ = 0,
             lineVao_ = 0, lineBuffer_ = 0;
    int uModel_ = -1, uView_ = -1, uProj_ = -1, uColor_ = -1, uEye_ = -1, uLightDir_ = -1, uLight_ = -1,
        uAmbient_ = -1, uFog_ = -1, uFogColor_ = -1, uFogRange_ = -1, uUseTex_ = -1, uTex_ = -1,
        uUvTransform_ = -1, uGrayscale_ = -1;
    int fScreen_ = -1, fColor_ = -1, fUseTex_ = -1, fTex_ = -1, fClip_ = -1, fSoft_ = -1, fGray_ = -1,
        fMask_ = -1, fMaskTex_ = -1, fMaskU_ = -1, fMaskV_ = -1;
    int lView_ = -1, lProj_ = -1;
    int flatW_ = 1, flatH_ = 1;
    // The lines' vertices (position and colour), kept between frames.
    std::vector<float> lineVertices_;
};

}  // namespace eng
