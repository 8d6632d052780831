#pragma once
// A widget that shows a picture (by resource path in layouts) or a render target, through uvRect.
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Widget.h"

namespace ui {

class Picture : public Widget {
  public:
    std::shared_ptr<const eng::Texture2D> texture;
    std::shared_ptr<const eng::RenderTarget> renderTarget;  // shown when there is no texture
    eng::Rect uvRect{0, 0, 1, 1};
    // The shader the picture draws with by name; empty: the plain one. ui::kGrayscaleShader draws it grey.
    std::string shader;

    eng::Vec2 naturalSize() const override;
    void appendQuads(std::vector<Quad>& out) const override;
};

}  // namespace ui
