#pragma once
// Draws the prize models of a page or popup over its 2D layout: the view's camera looks at a stage of
// its own far from everything else the world shows and draws it into a picture that covers the screen
// at the picture's depth in the layout, so the models stand over the page's background and under the
// widgets drawn above the picture. Models are placed on the stage through PrizePositionData, which
// turns a guide widget's screen point into a point in front of this camera.
//
// Ownership: a layout component. The stage leaves the layout's tree when the view wakes and is
// destroyed with the view; models put on it belong to the stage. The picture shares the render
// target with the camera.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/render/Camera.h"
#include "engine/ui/Picture.h"

namespace eng {
class Node;
class RenderTarget;
}  // namespace eng
namespace ui {
class Widget;
}  // namespace ui

class PrizeModelView : public eng::Script {
  public:
    // Stages stand this far apart below the track, one per view, beyond each other's cameras. Not much
    // further down: models stand a few units in front of their camera, and a float's step grows with
    // the distance from the origin (at 300000 it moved a model by pixels).
    static constexpr float STAGE_SPACING = 100;
    static constexpr float STAGE_DEPTH = -5000;

    // Layout fields: the picture the camera's drawing shows in, and the camera (its node is moved
    // onto the stage).
    eng::Ref<ui::Picture> view;
    eng::Ref<eng::Camera> modelCamera;

    // The stage models stand on (made on first use).
    eng::Node& Stage();
    eng::Camera* Camera() const { return modelCamera.get(); }
    // Puts a model on the stage on the camera's layer.
    void Adopt(eng::Node& model);
    // A node on the stage that stands `distance` in front of the camera where the widget's centre (the
    // screen's centre without one) is seen, turned as the camera and scaled so that one of its units
    // is one unit of the 2D layout there: models laid out in layout units beside a widget go under it.
    eng::Node& InterfaceAnchor(const ui::Widget* at, float distance);
    const std::shared_ptr<eng::RenderTarget>& target() const { return _target; }

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void FitToScreen();
    eng::Ref<eng::Node> _stage;
    std::shared_ptr<eng::RenderTarget> _target;
    int _targetWidth = 0, _targetHeight = 0;
};
