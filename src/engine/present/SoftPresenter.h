#pragma once
// A small software rasteriser: draws the draw list's triangles into an RGBA picture with a depth
// buffer, lit flat per triangle and fogged per pixel from the list's globals, alpha-blended when a colour is
// translucent. Enough for screenshots and golden images; overlay text is not drawn.
#include <cstdint>
#include <vector>

#include "engine/codec/Png.h"
#include "engine/present/Presenter.h"

namespace eng {

struct SoftVertex {
    Vec4 clip;
    float viewZ = 0.0f;  // depth in front of the eye, for fog
};

class SoftPresenter final : public Presenter {
  public:
    SoftPresenter(int width, int height);
    const char* name() const override { return "Soft"; }
    int width() const override { return image_.width; }
    int height() const override { return image_.height; }
    void present(const DrawList& list) override;
    std::optional<codec::RgbaImage> capture() override { return image_; }

    const codec::RgbaImage& image() const { return image_; }
    // Triangles drawn (at least partly on screen) in the last frame.
    int trianglesDrawn() const { return triangles_; }

  private:
    void clear(const CameraPass& pass, bool colour);
    void drawItem(const CameraPass& pass, const DrawItem& item, const Lighting& light);
    void fillTriangle(const CameraPass& pass, const SoftVertex v[3], Color lit, const Lighting& light);

    codec::RgbaImage image_;
    std::vector<float> depth_;
    int triangles_ = 0;
};

}  // namespace eng
