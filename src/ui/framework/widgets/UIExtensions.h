#pragma once
// Lines up the active children of a UI object in a row or a column by their widget bounds (inactive
// widgets below a child do not count), centres grids on their origin and sizes a widget to its
// children. Every child keeps its coordinates off the line's axis.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace eng {
class Camera;
class MeshRenderer;
class World;
}  // namespace eng
namespace ui {
enum class Pivot;
class Root;
class Atlas;
class Grid;
class Sprite;
class Table;
class Widget;
}  // namespace ui

namespace Tovrik::Common::Extensions {

class UIExtensions {
  public:
    using Children = std::vector<eng::Node*>;

    // Each returns the line's length: the sizes plus (n - 1) paddings (-padding with no active child).
    static float CenterChildrenHorizontally(eng::Node& t, float padding);
    static float CenterChildrenHorizontally(const Children& children, float padding, eng::Node& parent);
    static float CenterChildrenVertically(eng::Node& t, float padding);
    static float CenterChildrenVertically(const Children& children, float padding, eng::Node& parent);
    // Left-aligned rows start at the parent's origin; right-aligned ones end there. The aligned forms
    // answer the absolute length.
    static float AlignChildrenHorizontally(eng::Node& t, float padding, bool leftAligned);
    static float AlignChildrenHorizontally(const Children& children, float padding, eng::Node& parent,
                                           bool leftAligned);
    // Down-aligned columns hang below the origin (first child on top); up-aligned ones stand on it
    // (first child on top as well).
    static float AlignChildrenVertically(eng::Node& t, float padding, bool downAlign);
    static float AlignChildrenVertically(const Children& children, float padding, eng::Node& parent,
                                         bool downAlign);
    static float CenterTransformsHorizontalFixedWidth(const Children& transforms, float width, float padding);
    static void CenterAlignOnZero(ui::Grid& grid);
    static void CenterAlignOnZero(ui::Table& table);
    static void RepositionImmediately(ui::Grid& grid);
    static void SizeWidgetToChildren(ui::Widget& w);

    static Children childrenOf(const eng::Node& t);

    // Min x, min y, max x, max y over the world boxes of the renderers (all active ones under the
    // object when none are given); the float extremes when there is none.
    static std::array<float, 4> GetEndPositions(const eng::Node& t,
                                                const std::vector<eng::MeshRenderer*>* renderers = nullptr);
    // A zero-size box at the object's position grown by the world box of every renderer under it
    // (inactive objects included).
    static eng::Bounds CalculateRendererBounds(const eng::Node& t);
    // The world box of the vertices of every mesh under t (inactive ones included), taken with t
    // unrotated and turned back by t's rotation afterwards.
    static eng::Bounds CalculateMeshBounds(eng::Node& t);
    // The box of the vertices of the active meshes under t projected by the camera, in viewport (0..1)
    // or screen (pixel) units, at z 0; the zero box when there is none.
    static eng::Bounds CalculateViewportBounds(const eng::Node& t, const eng::Camera& modelCamera);
    static eng::Bounds CalculateScreenBounds(const eng::Node& t, const eng::Camera& modelCamera);
    // Debug lines along the four edges of the box's x-y rectangle, at the z of its centre.
    static void DrawBounds(const eng::Bounds& b, eng::Color color);
    // Grows box by the vertices (local to transform) projected by the camera to viewport or screen
    // units, at z 0; while init is false the first point sets the box and init.
    static void EncapsulateViewportVertices(const std::vector<eng::Vec3>& vertices,
                                            const eng::Node& transform, eng::Bounds& box, bool& init,
                                            const eng::Camera& modelCamera);
    static void EncapsulateScreenVertices(const std::vector<eng::Vec3>& vertices, const eng::Node& transform,
                                          eng::Bounds& box, bool& init, const eng::Camera& modelCamera);

    // Models shown on widgets. The widgets' "camera" here is their UI root (null: the widget's own);
    // a missing model camera is the camera that draws t's layer.
    static void PositionOnWidget(eng::Node& t, const ui::Widget& w, eng::Camera* modelCamera,
                                 const ui::Root* widgetRoot, ui::Pivot pivot);
    // Scales the model so that its meshes' span along one axis is half the widget's on screen; the
    // widget and the model are measured at the origin and put back where they stood.
    static void SimpleFitToWidget(eng::Node& transform, ui::Widget& widget, bool fitHorizontal);
    static void FitToWidget(eng::Node& t, const ui::Widget& w, eng::Camera* modelCamera);
    static void FitToWidget(eng::Node& t, const ui::Widget& w, const eng::Bounds& b,
                            eng::Camera* modelCamera);
    static void FitToWidget(eng::Node& t, eng::Camera& modelCamera, const ui::Widget& widget, float zoom,
                            int passes);
    static void FitHeightToWidget(eng::Node& t, const ui::Widget& widget, eng::Camera* modelCamera,
                                  float zoom, int passes);
    static void OffsetToCenter(eng::Node& t);
    static void CenterOnWidget(eng::Node& t, eng::Camera& modelCamera, const ui::Widget& widget,
                               float offsetX = 0, float offsetY = 0);
    static void CenterInViewport(eng::Node& t, eng::Camera& modelCamera, float offsetX = 0,
                                 float offsetY = 0);
    // The camera that draws the layer: the main camera when it does, else the first that does.
    static eng::Camera* CameraForLayer(eng::World& world, int layer);
};

}  // namespace Tovrik::Common::Extensions

// Lookups and construction helpers for screens.
class UIUtils {
  public:
    // The first object named so in the parent's tree (the parent first, inactive ones included).
    static eng::Node* FindNamedObject(eng::Node& parent, std::string_view name);
    template <typename T>
    static T* FindUIObject(eng::Node& parent, std::string_view name) {
        std::vector<T*> all;
        parent.findAllInTree<T>(all, true);
        for (T* c : all)
            if (c->node().name() == name) return c;
        return nullptr;
    }
    static void RemoveAllChild(eng::Node& parent);
    // A copy of the layout at the path (or of the template, activated) under the parent at the
    // origin with the parent's layer; none when the layout does not load.
    static eng::Node* AddChild(eng::Node& parent, const std::string& Path);
    static eng::Node* AddChild(eng::Node& parent, const eng::Node& tpl);
    template <typename T>
    static T& GetOrAddComponent(eng::Node& obj) {
        return obj.getOrAdd<T>();
    }
    // The same on the object that carries the component.
    template <typename T>
    static T& GetOrAddComponent(eng::Script& component) {
        return component.node().getOrAdd<T>();
    }
    // The local positions of obj and of each ancestor below parent added up (to the root when parent
    // is not an ancestor); rotation and scale are ignored.
    static eng::Vec3 GetPositionToParent(const eng::Node& obj, const eng::Node* parent);
    static void SetIcon(const std::shared_ptr<ui::Atlas>& atlas, const std::string& spriteName,
                        ui::Sprite& icon, bool makePixelPerfect);
};
