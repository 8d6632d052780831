#pragma once
// Draws small 3D models into a screen's 2D layout: the models stand on a stage far from the run's
// world, an orthographic camera of its own draws them into a picture that the layout shows, and each
// model is placed where a guide widget of the layout stands (one UI unit is one stage unit at every
// depth, so a guide's offset in the layout is the model's offset on the stage).
//
// Ownership: a component on the screen's root. The stage leaves the layout's tree at wake-up (it must
// not move or hide with the 2D widgets) and is destroyed with this component; the models are children
// of the stage, made from templates by AddModel and destroyed by Clear or with the stage. The picture
// is drawn only while shown and only when a frame is presented (headless nothing looks at it).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"

namespace eng {
class Camera;
class Node;
class RenderTarget;
}  // namespace eng
namespace ui {
class Picture;
class Widget;
}  // namespace ui

class UIModelStage : public eng::Script {
  public:
    eng::Node* stage = nullptr;
    eng::Camera* modelCamera = nullptr;
    ui::Picture* modelView = nullptr;
    // Where the stage stands in the world; each screen with a stage takes its own spot.
    eng::Vec3 stagePosition{0, -200000, 0};
    // Stage units per model unit at scale 1: the templates are about one unit across.
    float modelUnit = 4.0f;
    // Distance of the models in front of the stage camera.
    float modelDepth = 500.0f;
    int pictureWidth = 640, pictureHeight = 360;

    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;

    void SetShown(bool shown);
    bool shown() const { return shown_; }
    // A model made from its template on the stage, inactive until placed; null (and an error in the
    // log) when the template does not load.
    eng::Node* AddModel(const std::string& templatePath);
    // Stands the model where the guide shows in the layout, moved by offset (UI units), turned by the
    // Euler angles (degrees) and scaled by scale times modelUnit; then activates it.
    void Place(eng::Node& model, const ui::Widget& guide, eng::Vec3 offset, eng::Vec3 rotation,
               eng::Vec3 scale) const;
    // A model made elsewhere moved onto the stage (its whole tree on the stage's layer), placed as Place
    // does and the picture shown.
    void Stand(eng::Node& model, const ui::Widget& guide, eng::Vec3 offset, eng::Vec3 rotation,
               eng::Vec3 scale);
    // Destroys every model on the stage.
    void Clear();
    int modelCount() const;
    int drawnFrames() const { return drawnFrames_; }
    static void registerType();

  private:
    eng::Ref<eng::Node> stageRef_;
    std::shared_ptr<eng::RenderTarget> target_;
    bool shown_ = false;
    int drawnFrames_ = 0;
};
