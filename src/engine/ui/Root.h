#pragma once
// The top of a UI tree: maps screen pixels to the tree's virtual units. The layout is authored for a
// manual width and height; fitWidth keeps the whole manual width visible, fitHeight the whole manual
// height, both keep both (the tighter one wins), neither uses the manual height as it stands.
//
// UI units are the world units of the tree, with the root's node at the centre of the screen and one
// unit per virtual pixel; the root's node is expected to stay unscaled and unrotated.
//
// Each frame's draw list gets the root's widgets as flat items (ui::collectDraw), in the roots'
// paintOrder.
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/present/DrawList.h"

namespace eng {
class World;
}

namespace ui {

class Root : public eng::Painter2D {
  public:
    int manualWidth = 1280;
    int manualHeight = 720;
    bool fitWidth = false;
    bool fitHeight = true;

    // The virtual height of the screen in units, after fitting; at least 1.
    float activeHeight() const;
    // The virtual size of the screen in units.
    eng::Vec2 virtualSize() const;
    // Screen pixels per UI unit.
    float pixelsPerUnit() const;

    // Screen pixels (origin bottom-left) to world units of the tree at z 0, and back.
    eng::Vec3 screenToWorld(eng::Vec2 pixels) const;
    eng::Vec2 worldToScreen(eng::Vec3 world) const;

    void paint2D(eng::DrawList& list) const override;

    // Active roots of the world, in creation order.
    static std::vector<Root*> all(eng::World& world);

  private:
    // The fit as last worked out, with what it was worked out from: every anchor on the screen asks
    // for it each frame, and the screen and the fields rarely change.
    struct Fit {
        int screenWidth = -1, screenHeight = -1, manualWidth = 0, manualHeight = 0;
        bool fitWidth = false, fitHeight = false;
        float activeHeight = 1, pixelsPerUnit = 1;
        eng::Vec2 virtualSize;
    };
    const Fit& fit() const;
    mutable Fit fit_;
};

}  // namespace ui
