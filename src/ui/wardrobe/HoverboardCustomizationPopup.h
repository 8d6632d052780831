#pragma once
// "HoverboardCustomizationPopup": the one-time introduction of board themes. Four framed panels show
// the plain board, the board with its first theme, with its second and with both, joined by arrows,
// with two titles and the names of the two theme powers. Below them the player can already try the
// row: the theme buttons of the featured board and its action button, which buys, selects or switches
// the theme shown. OK records that the popup was shown and opens the board screen centred on a board.
//
// The four models are made on the first show under the tutorial-popup anchor and kept (hidden) for
// later shows; each show places them over their panels at the end of the frame, once the layout has
// been laid out, through the 2D interface camera and the 3D camera. The menus draw every camera
// before the interface, so without the controller's 3D camera the popup draws the anchor's layer with
// a camera of its own into a picture laid over its panels.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/framework/ScopedConnections.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class Camera;
class Node;
class RenderTarget;
class Xform;
}  // namespace eng
namespace ui {
class Label;
class Picture;
class Sprite;
}  // namespace ui
class BoardActionButtonView;
class HoverboardThemeButton;

class HoverboardCustomizationPopup : public UIPopUpScreen {
    ENG_MESSAGES(HoverboardCustomizationPopup, M("OKClicked", &HoverboardCustomizationPopup::OKClicked))
  public:
    static constexpr eng::Vec3 BOARD_MODEL_POSITION_OFFSET{0, 0, 0};
    static constexpr eng::Vec3 BOARD_MODEL_ROTATION{35, -120, 49};
    static constexpr eng::Vec3 BOARD_MODEL_SCALE{18, 18, 18};
    static constexpr eng::Vec3 THEME1_POSITION_OFFSET{-5, 4, 0};
    static constexpr eng::Vec3 THEME1_ROTATION{30, -133, 43};
    static constexpr eng::Vec3 THEME1_SCALE{20, 20, 20};
    static constexpr eng::Vec3 THEME2_POSITION_OFFSET{-5, 4, 0};
    static constexpr eng::Vec3 THEME2_ROTATION{31, -119, 45.5f};
    static constexpr eng::Vec3 THEME2_SCALE{20, 20, 20};
    static constexpr eng::Vec3 BOTH_THEMES_MODEL_POSITION_OFFSET{0, 11, 0};
    static constexpr eng::Vec3 BOTH_THEMES_MODEL_ROTATION{22, -131, 30};
    static constexpr eng::Vec3 BOTH_THEMES_MODEL_SCALE{29, 29, 29};
    // The board whose themes the panels show and the OK button centres the board screen on.
    static constexpr Rovurirediz::BoardType FeaturedBoard = Rovurirediz::BoardType::theoriginal;

    ui::Label* title1 = nullptr;
    ui::Label* title2 = nullptr;
    ui::Label* board1Power = nullptr;
    ui::Label* board2Power = nullptr;
    ui::Sprite* container1 = nullptr;
    ui::Sprite* container2 = nullptr;
    ui::Sprite* container3 = nullptr;
    ui::Sprite* container4 = nullptr;
    ui::Sprite* container1Arrow = nullptr;
    ui::Sprite* container2Arrow = nullptr;
    ui::Sprite* container3Arrow = nullptr;
    ui::Sprite* container2Footer = nullptr;
    ui::Sprite* container3Footer = nullptr;
    ui::Sprite* container1Glow = nullptr;
    ui::Sprite* container2Glow = nullptr;
    ui::Sprite* container3Glow = nullptr;
    ui::Sprite* container4Glow = nullptr;
    std::vector<ui::Sprite*> lightRays;
    std::string boardModelPrefab;
    std::string theme1ModelPrefab;
    std::string theme2ModelPrefab;
    std::string bothThemesModelPrefab;
    // The row under the panels: the plain board, then one button per theme.
    std::vector<HoverboardThemeButton*> themeButtons;
    BoardActionButtonView* actionButton = nullptr;
    // Shows what the popup's own model camera draws; above the panels, below the texts.
    ui::Picture* modelView = nullptr;

    void Init() override;
    // Dresses texts and colours and places the models; the base show (a popup's open animation) is
    // not run.
    void Show() override;
    void Hide() override;
    void OKClicked();
    void Add3DModels();
    void PlaceModel(eng::Node& modelHost, eng::Node& modelToPosition, eng::Vec3 offset, eng::Vec3 scale,
                    eng::Vec3 rotation);
    static void ResetTransform(eng::Xform& trans, eng::Vec3 newPosition, eng::Vec3 positionOffset,
                               eng::Vec3 newRotation, eng::Vec3 newScale);
    static void SetLayerRecursively(eng::Node* obj, int newLayer);

    // The four models: board, first theme, second theme, both (null before the first show).
    eng::Node* model(int i) const;
    // The theme shown in the row: 0 the plain board, n the theme n-1.
    int shownTheme() const { return _shownTheme; }
    void ShowTheme(int themeIndex);

    // The camera the models are placed through and drawn with.
    eng::Camera* modelCamera() const;

    void lateUpdate() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void MakeModelCamera();
    eng::Routine DelayPositioning(eng::Ref<eng::Node> modelHost, eng::Ref<eng::Node> modelToPosition,
                                  eng::Vec3 offset, eng::Vec3 scale, eng::Vec3 rotation);
    void DressThemeRow();

    // The four instances in panel order; null for an index outside 0..3.
    eng::Ref<eng::Node>* ModelSlot(int i);
    eng::Ref<eng::Node> _boardModel, _theme1Model, _theme2Model, _bothThemesModel;
    eng::Ref<eng::Camera> _modelCamera;
    std::shared_ptr<eng::RenderTarget> _modelTarget;
    bool _shown = false;
    int _shownTheme = 0;
    ScopedConnections _rowPresses;
};
