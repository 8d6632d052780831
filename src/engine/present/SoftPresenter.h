#pragma once
// A small software rasteriser: draws the draw list's triangles into an RGBA picture with a depth
// buffer, lit flat per triangle and fogged per pixel from the list's globals, alpha-blended when a colour is
// translucent. Enough for screenshots and golden images. Flat items are drawn too: rectangles (plain,
// or sampling their texture or render target, nearest pixel) and text, with the window's font through
// SDL2_ttf (engine/present/TextRaster) placed and fitted as the window places it, so screenshots read
// as the window shows them. With blockText set, or without a font, each glyph is one filled box (a CJK
// glyph one em wide, others half an em): the same on every machine, for golden images. The debug
// overlay is not drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/codec/Png.h"
#include "engine/present/Presenter.h"

namespace eng {

class TextRaster;

struct SoftVertex {
    Vec4 clip;
    float viewZ = 0.0f;  // depth in front of the eye, for fog
};

class SoftPresenter final : public Presenter {
  public:
    SoftPresenter(int width, int height);
    ~SoftPresenter() override;
    const char* name() const override { return "Soft"; }
    int width() const override { return image_.width; }
    int height() const override { return image_.height; }
    void present(const DrawList& list) override;
    std::optional<codec::RgbaImage> capture() override { return image_; }
    // Draws the next frames over this picture instead of black (render targets keep what cameras
    // that clear nothing draw over); a picture of another size is ignored.
    void setImage(const codec::RgbaImage& image);

    const codec::RgbaImage& image() const { return image_; }
    // Triangles drawn (at least partly on screen) in the last frame.
    int trianglesDrawn() const { return triangles_; }
    // Text as one box per glyph instead of the font (pictures that must not depend on installed fonts).
    bool blockText = false;

  private:
    void clear(const CameraPass& pass, bool colour);
    void drawItem(const CameraPass& pass, const DrawItem& item, const Lighting& light);
    void fillTriangle(const CameraPass& pass, const SoftVertex v[3], Color lit, const Lighting& light);
    void drawRect(const Item2D& item);
    void drawText(const Item2D& item);
    void drawBlockText(const Item2D& item);
    void blendPixel(int x, int y, Color c, const Item2D& item);

    codec::RgbaImage image_;
    std::vector<float> depth_;
    int triangles_ = 0;
    bool keepImage_ = false;
    std::unique_ptr<TextRaster> text_;  // opened at the first text drawn with the font
};

}  // namespace eng
