/*
 * Shows four 3D models of a board and its themes over interface panels, with a row of buttons to
 * look through the themes. Show puts the models on a shared anchor, and a routine places each one
 * at the end of the frame; Hide parks them under the popup for reuse. If the screen controller has
 * no 3D camera, the popup draws the models itself into a texture for modelView. A row press goes
 * through ShowTheme to the action button and DressThemeRow, while an action press only redresses
 * the row. OK sets the board screen's requests before opening it.
 */
#include "ui/wardrobe/HoverboardCustomizationPopup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/wardrobe/BoardActionButtonView.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/HoverboardThemeButton.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
// Theme button colours by place in the row: the plain board, the first theme, the second.
constexpr std::array<eng::Color32, 3> kRowBackground{
    {{90, 96, 110, 255}, {0, 144, 217, 255}, {241, 0, 159, 255}}};
constexpr eng::Color32 kRowIcon{255, 253, 229, 255};
// How far in front of the 3D camera the models stand.
constexpr float kModelDepth = 3.0f;
// Where the popup's own camera stands, looking along +z at the anchor's models.
constexpr float kCameraDistance = -40.0f;

void tint(ui::Sprite* s, eng::Color32 c) {
    if (s) s->color = eng::Color(c);
}

// A world point of the interface to screen pixels: through the controller's 2D camera when it has
// one, else through the interface root the widget draws in.
std::optional<eng::Vec2> toScreen(eng::World& world, eng::Vec3 p) {
    // The controller and its 2D camera may each be absent, and both are tested before the camera
    // is used.
    if (UIScreenController* c = UIScreenController::Instance(); c && c->Camera2DNormal) {
        const eng::Vec3 s = c->Camera2DNormal->worldToScreenPoint(p);
        return eng::Vec2{s.x, s.y};
    }
    const auto roots = ui::Root::all(world);
    // With neither a camera nor a root there is no screen position, and DelayPositioning then
    // leaves the model where it is.
    if (roots.empty()) return std::nullopt;
    return roots.front()->worldToScreen(p);
}
}  // namespace

void HoverboardCustomizationPopup::Init() {
    UIPopUpScreen::Init();
    MakeModelCamera();
    for (std::size_t i = 0; i < themeButtons.size(); ++i) {
        HoverboardThemeButton* b = themeButtons[i];
        if (!b) continue;
        // With theme 2 shown, a press on 2 gives ShowTheme(0) and a press on 1 gives ShowTheme(1).
        // The handler captures this, so its subscription is held in _rowPresses, a member of the
        // popup.
        _rowPresses.add(b->OnPress().subscribeScoped([this](int index) {
            // Pressing the theme shown goes back to the plain board.
            ShowTheme(index == _shownTheme ? 0 : index);
        }));
    }
    // The shown theme stays as it is; only the row's states are read again from the profile.
    if (actionButton) _rowPresses.add(actionButton->OnPressed().subscribeScoped([this] { DressThemeRow(); }));
}

// Called from Init and again at every Show, so it must be harmless to repeat: it returns at once
// if the controller has a 3D camera or the popup's own still exists.
void HoverboardCustomizationPopup::MakeModelCamera() {
    if (UIScreenController* c = UIScreenController::Instance(); c && c->Camera3D) return;
    if (_modelCamera) return;
    eng::Node& anchor = UIModelController::TutorialPopupAnchor();
    eng::Node& n = anchor.world().create("HoverboardCustomizationCamera", &anchor);
    n.setLayer(anchor.layer());
    n.xform().setLocalPosition({0, 0, kCameraDistance});
    eng::Camera& cam = n.add<eng::Camera>();
    // The layer is a number and the mask a set of bits: layer 5 gives 1 << 5 = 32. The camera
    // draws this layer alone, which is why Add3DModels puts the models on it.
    cam.cullingMask = 1u << anchor.layer();
    cam.fieldOfView = 40;
    // The models stand kModelDepth = 3 units from the camera, so the near and far planes must keep
    // that depth between them.
    cam.nearClip = 0.3f;
    cam.farClip = 100;
    cam.clearFlags = eng::CameraClear::Depth;
    // A screen reported as 0 by 0 still gives a target of 1 by 1. The size is taken when the
    // camera is made and is not followed afterwards.
    const int w = std::max(1, eng::Screen::width()), h = std::max(1, eng::Screen::height());
    _modelTarget = std::make_shared<eng::RenderTarget>(w, h);
    cam.targetTexture = _modelTarget;
    cam.fogged = false;  // the run's fog stays in the run
    cam.fitTo(w, h);
    // Drawn by hand each shown frame (lateUpdate), never as a screen camera.
    cam.setEnabled(false);
    _modelCamera = &cam;
    // A camera made again comes with a new target, so the view is pointed at it here each time;
    // otherwise it would go on showing the old one.
    if (modelView) modelView->renderTarget = _modelTarget;
}

// Makes the same choice as MakeModelCamera, so models are placed for the camera that draws them.
// The answer is null when neither camera exists, and callers have to test for it.
eng::Camera* HoverboardCustomizationPopup::modelCamera() const {
    if (UIScreenController* c = UIScreenController::Instance(); c && c->Camera3D) return c->Camera3D;
    return _modelCamera.get();
}

void HoverboardCustomizationPopup::lateUpdate() {
    // Only when a frame is shown: headless nothing looks at the picture. It starts transparent each
    // frame so the panels show around the models.
    eng::Camera* cam = _modelCamera.get();
    if (!_shown || !cam || !_modelTarget || eng::Engine::current().renderHook.empty()) return;
    // The camera clears depth only, so without this the colours of the previous frame would remain
    // behind moving models.
    _modelTarget->clear({0, 0, 0, 0});
    cam->render();
}

void HoverboardCustomizationPopup::onDestroy() {
    // The camera's node hangs under the shared anchor, not under the popup, so it would outlive
    // the popup if it were not destroyed here.
    if (eng::Camera* cam = _modelCamera.get()) cam->node().world().destroy(cam->node());
    // Those waiting under the popup go with it.
    for (int i = 0; i < 4; ++i)
        if (eng::Node* n = model(i); n && n->parent() != &node()) n->world().destroy(*n);
    UIPopUpScreen::onDestroy();
}

void HoverboardCustomizationPopup::Show() {
    _shown = true;
    if (title1) title1->text = Strings::Get(std::string_view("HOVERBOARD_CUSTOMIZATION_POPUP_TITLE1"));
    if (title2) title2->text = Strings::Get(std::string_view("HOVERBOARD_CUSTOMIZATION_POPUP_TITLE2"));
    for (ui::Sprite* s :
         {container1, container1Arrow, container2Footer, container2Arrow, container3Footer, container3Arrow})
        tint(s, GlobalColors::HOVERBOARD_CUSTOMIZATION_POPUP_BOARD_THEME_FOOTER_COLOR);
    for (ui::Sprite* s : {container2, container3, container4})
        tint(s, GlobalColors::HOVERBOARD_CUSTOMIZATION_POPUP_BOARD_THEME_CONTAINER_COLOR);
    for (ui::Sprite* s : lightRays)
        tint(s, GlobalColors::HOVERBOARD_CUSTOMIZATION_POPUP_BOARD_THEME_CONTAINER_COLOR_LIGHT);
    if (board1Power)
        board1Power->text = Strings::Get(std::string_view("HOVERBOARD_THEME_HERO_TELEPORT_TITLE"));
    if (board2Power)
        board2Power->text = Strings::Get(std::string_view("HOVERBOARD_THEME_HERO_SUPER_JUMP_TITLE"));
    // The tip popups clear the shared anchor: what they took is made again.
    MakeModelCamera();
    Add3DModels();
    // Each opening starts from the plain board, whatever theme was shown last. Index 0 marks no
    // theme as seen.
    ShowTheme(0);
}

void HoverboardCustomizationPopup::Hide() {
    // Stops the drawing in lateUpdate while the popup keeps its camera and target.
    _shown = false;
    // Kept for the next show: the base hide clears the shared anchor of what the popup put there, so
    // the models wait, hidden, under the popup itself.
    for (int i = 0; i < 4; ++i)
        if (eng::Node* n = model(i)) {
            n->activate(false);
            n->setParent(&node());
        }
    // The base call has to come after the models have moved, or they would still be on the anchor
    // when it is cleared.
    UIPopUpScreen::Hide();
}

// Gives write access to the slot, for storing a new clone. The numbering (0 plain board, 1 and 2
// single themes, 3 both) is shared with model() and the arrays in Add3DModels. Other indices give
// null, and Add3DModels dereferences the answer untested, so it must stay within 0 to 3.
eng::Ref<eng::Node>* HoverboardCustomizationPopup::ModelSlot(int i) {
    switch (i) {
        case 0:
            return &_boardModel;
        case 1:
            return &_theme1Model;
        case 2:
            return &_theme2Model;
        case 3:
            return &_bothThemesModel;
        default:
            return nullptr;
    }
}

// Null means either an index outside 0 to 3 or a slot without a living model; callers treat both
// alike and skip it.
eng::Node* HoverboardCustomizationPopup::model(int i) const {
    switch (i) {
        case 0:
            return _boardModel.get();
        case 1:
            return _theme1Model.get();
        case 2:
            return _theme2Model.get();
        case 3:
            return _bothThemesModel.get();
        default:
            return nullptr;
    }
}

// The requests are set before the popup closes and the screen is pushed, so they are already in
// place for whatever those two calls run.
void HoverboardCustomizationPopup::OKClicked() {
    PlayerInfo::Instance().Prompts().hasShownHoverboardCustmoizationPopup(true);
    BoardScreenManager& boards = BoardScreenManager::Instance();
    boards.forceCenterOnSpecificBoard = true;
    boards.comingFromHoverboardCustomizationPopup = true;
    if (UIScreenController* c = UIScreenController::Instance()) c->ignoreLastPopupClosed = true;
    UIScreenController::ClosePopup();
    UIScreenController::PushScreen("BoardScreen");
}

// The prefabs, hosts and poses are matched to the slots by position, so a change in the order of
// one array must be made in all of them and in ModelSlot.
void HoverboardCustomizationPopup::Add3DModels() {
    const std::array<const std::string*, 4> prefabs{&boardModelPrefab, &theme1ModelPrefab, &theme2ModelPrefab,
                                                    &bothThemesModelPrefab};
    const std::array<ui::Sprite*, 4> hosts{container1Glow, container2Glow, container3Glow, container4Glow};
    struct Pose {
        eng::Vec3 offset, rotation, scale;
    };
    const std::array<Pose, 4> poses{
        {{BOARD_MODEL_POSITION_OFFSET, BOARD_MODEL_ROTATION, BOARD_MODEL_SCALE},
         {THEME1_POSITION_OFFSET, THEME1_ROTATION, THEME1_SCALE},
         {THEME2_POSITION_OFFSET, THEME2_ROTATION, THEME2_SCALE},
         {BOTH_THEMES_MODEL_POSITION_OFFSET, BOTH_THEMES_MODEL_ROTATION, BOTH_THEMES_MODEL_SCALE}}};
    eng::Node& anchor = UIModelController::TutorialPopupAnchor();
    anchor.activate(true);
    const int layer = anchor.layer();
    for (std::size_t i = 0; i < 4; ++i) {
        eng::Ref<eng::Node>& slot = *ModelSlot(static_cast<int>(i));
        eng::Node* model = slot.get();
        // A parked model is moved back and shown again. An empty slot, as on the first show or
        // after the model was destroyed with the anchor's contents, gets a new clone.
        if (model) {
            if (model->parent() != &anchor) model->setParent(&anchor);
            model->activate(true);
        } else {
            // An empty path is not looked up at all. It ends in the same log line as a failed
            // load, the slot stays empty, and the remaining models are still made.
            const auto tpl = prefabs[i]->empty() ? nullptr : eng::Resources::loadTemplate(*prefabs[i]);
            if (!tpl) {
                eng::Log::error("HoverboardCustomizationPopup: no model template " + *prefabs[i]);
                continue;
            }
            model = &anchor.world().clone(*tpl, &anchor);
            slot = model;
        }
        // On the anchor's layer at every show, kept or new: the plain board alone; the theme models
        // bring parts that must follow.
        if (i == 0)
            model->setLayer(layer);
        else
            SetLayerRecursively(model, layer);
        // A model without a host panel stays visible but gets no placement.
        if (hosts[i])
            PlaceModel(hosts[i]->node(), *model, poses[i].offset, poses[i].scale, poses[i].rotation);
    }
}

void HoverboardCustomizationPopup::PlaceModel(eng::Node& modelHost, eng::Node& modelToPosition,
                                              eng::Vec3 offset, eng::Vec3 scale, eng::Vec3 rotation) {
    startRoutine(DelayPositioning(&modelHost, &modelToPosition, offset, scale, rotation));
}

// The routine outlives the call that starts it, so it takes everything by value. The nodes come as
// Ref because either may be destroyed during the wait; that is tested after the yield.
eng::Routine HoverboardCustomizationPopup::DelayPositioning(eng::Ref<eng::Node> modelHost,
                                                            eng::Ref<eng::Node> modelToPosition,
                                                            eng::Vec3 offset, eng::Vec3 scale,
                                                            eng::Vec3 rotation) {
    // After this frame's layout, so the panel stands where it is drawn.
    co_yield eng::EndOfFrame{};
    eng::Node* host = modelHost.get();
    eng::Node* model = modelToPosition.get();
    if (!host || !model) co_return;
    eng::Camera* cam = modelCamera();
    const auto screen = toScreen(world(), host->xform().position());
    if (!cam || !screen) co_return;
    // Takes the panel's screen point back into the world, 3 units in front of the camera. With a
    // 40 degree view, 2 * 3 * tan(20°) is about 2.184 units of visible height; over 1080 pixels
    // that is about 0.00202 units per pixel, so an offset of 100 pixels becomes about 0.2 units.
    const eng::Vec3 at = cam->screenToWorldPoint({screen->x, screen->y, kModelDepth});
    // The offsets and scales are in interface pixels: one pixel at the models' depth.
    const float unitsPerPixel = 2.0f * kModelDepth *
                                std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.0f) /
                                std::max(1.0f, cam->pixelHeight);
    // Turning the offset by the camera's rotation makes its x and y run along the screen,
    // whichever way the camera looks.
    const eng::Quat facing = cam->eyeRotation();
    ResetTransform(model->xform(), at, facing * (offset * unitsPerPixel), rotation, scale * unitsPerPixel);
    // Has to follow ResetTransform, which sets the bare rotation; this replaces it with one
    // relative to the camera, so the model shows the same side from any viewing direction.
    model->xform().setLocalRotation(facing * eng::Quat::euler(rotation));
}

void HoverboardCustomizationPopup::ResetTransform(eng::Xform& trans, eng::Vec3 newPosition,
                                                  eng::Vec3 positionOffset, eng::Vec3 newRotation,
                                                  eng::Vec3 newScale) {
    // The world position comes first because it would overwrite the offset. The offset is then
    // added in the parent's local space, so it follows the parent's axes.
    trans.setPosition(newPosition);
    trans.setLocalPosition(trans.localPosition() + positionOffset);
    trans.setLocalRotation(eng::Quat::euler(newRotation));
    trans.setLocalScale(newScale);
}

// Setting the layer of a node leaves its children alone, so a part left on another layer would be
// missing from the picture of a camera that draws only the anchor's layer.
void HoverboardCustomizationPopup::SetLayerRecursively(eng::Node* obj, int newLayer) {
    if (!obj) return;
    obj->setLayer(newLayer);
    for (const auto& c : obj->children()) SetLayerRecursively(c.get(), newLayer);
}

void HoverboardCustomizationPopup::ShowTheme(int themeIndex) {
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(FeaturedBoard);
    const int count = themes ? static_cast<int>(themes->size()) : 0;
    // Place 0 is the plain board and places 1 to count are themes. With two themes, 2 is kept
    // while 3 and -1 become 0; a board without themes always ends at 0.
    _shownTheme = themeIndex < 0 || themeIndex > count ? 0 : themeIndex;
    // The theme is marked as seen before the row is dressed, so its new bubble goes away with the
    // same press. Places count from 1 and the theme list from 0, hence the minus one.
    if (_shownTheme > 0)
        PlayerInfo::Instance().Boards().hoverboardCustomizationData().SetThemeSeen(
            FeaturedBoard, HoverboardThemes::GetThemeIdentifier(FeaturedBoard, _shownTheme - 1));
    if (actionButton) actionButton->Show(FeaturedBoard, _shownTheme);
    DressThemeRow();
}

void HoverboardCustomizationPopup::DressThemeRow() {
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(FeaturedBoard);
    PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    const auto& data = boards.hoverboardCustomizationData();
    const bool boardUnlocked = boards.isHoverboardUnlocked(FeaturedBoard);
    using State = HoverboardThemeButton::ThemeState;
    for (std::size_t i = 0; i < themeButtons.size(); ++i) {
        HoverboardThemeButton* b = themeButtons[i];
        if (!b) continue;
        const int index = static_cast<int>(i);
        // Place 0 and places beyond the theme list get no theme. With two themes and four buttons,
        // place 3 is hidden by the next statement but still dressed like the plain board.
        const HoverboardThemes::HoverboardTheme* theme =
            themes && i > 0 && i <= themes->size() ? &(*themes)[i - 1] : nullptr;
        b->node().activate(i == 0 || theme != nullptr);
        // A theme icon this build's atlas lacks keeps the layout's icon.
        std::string icon = theme ? std::string(theme->iconName) : std::string();
        if (!icon.empty() && (!b->_icon || !b->_icon->atlas || !b->_icon->atlas->sprite(icon))) icon.clear();
        // Places past the end of the colour table reuse its last entry: place 3 takes the colour
        // of place 2.
        b->InitButton(icon, kRowBackground[std::min<std::size_t>(i, kRowBackground.size() - 1)], kRowIcon,
                      index);
        if (!theme) {
            b->setActiveBubles(false, false);
            b->SetCurrentState(boardUnlocked ? State::OwnedAndInactive : State::NotPurchaseable);
            continue;
        }
        const auto id = HoverboardThemes::GetThemeIdentifier(FeaturedBoard, index - 1);
        b->_identifier = id;
        const bool owned = data.IsThemeOwned(FeaturedBoard, id);
        // A free theme not yet owned shows the gift bubble in place of the new one, so the two
        // never appear together. Once it is owned, the new bubble depends only on whether the
        // theme has been seen.
        const bool gift = !owned && theme->unlockType == Rovurirediz::UnlockType::free;
        b->setActiveBubles(gift, !gift && !data.HasThemeBeenSeen(FeaturedBoard, id));
        // The locked board is tested first because it outranks the theme's own state: even an
        // owned theme shows as not purchaseable until the board is unlocked.
        if (!boardUnlocked)
            b->SetCurrentState(State::NotPurchaseable);
        else if (!owned)
            b->SetCurrentState(State::NotOwned);
        else
            b->SetCurrentState(data.IsThemeActive(FeaturedBoard, id) ? State::OwnedAndActive
                                                                     : State::OwnedAndInactive);
    }
}

// After cloning, the fields still point into the template. Going through the addresses of the
// fields lets one loop rewrite them in place.
void HoverboardCustomizationPopup::remapReferences(const eng::CloneMap& map) {
    for (ui::Label** l : {&title1, &title2, &board1Power, &board2Power}) *l = map.map(*l);
    for (ui::Sprite** s : {&container1, &container2, &container3, &container4, &container1Arrow,
                           &container2Arrow, &container3Arrow, &container2Footer, &container3Footer,
                           &container1Glow, &container2Glow, &container3Glow, &container4Glow})
        *s = map.map(*s);
    for (ui::Sprite*& s : lightRays) s = map.map(s);
    for (HoverboardThemeButton*& b : themeButtons) b = map.map(b);
    actionButton = map.map(actionButton);
    modelView = map.map(modelView);
}

#define HC_FIELD(f) ENG_FIELD(HoverboardCustomizationPopup, f)
// A new layout reference has to be listed here and also mapped in remapReferences, or a cloned
// popup would go on using the template's part.
void HoverboardCustomizationPopup::registerType() {
    eng::TypeRegistry::add<HoverboardCustomizationPopup>("HoverboardCustomizationPopup",
                                                         {UISCREEN_FIELDS(HoverboardCustomizationPopup),
                                                          HC_FIELD(title1),
                                                          HC_FIELD(title2),
                                                          HC_FIELD(board1Power),
                                                          HC_FIELD(board2Power),
                                                          HC_FIELD(container1),
                                                          HC_FIELD(container2),
                                                          HC_FIELD(container3),
                                                          HC_FIELD(container4),
                                                          HC_FIELD(container1Arrow),
                                                          HC_FIELD(container2Arrow),
                                                          HC_FIELD(container3Arrow),
                                                          HC_FIELD(container2Footer),
                                                          HC_FIELD(container3Footer),
                                                          HC_FIELD(container1Glow),
                                                          HC_FIELD(container2Glow),
                                                          HC_FIELD(container3Glow),
                                                          HC_FIELD(container4Glow),
                                                          HC_FIELD(lightRays),
                                                          HC_FIELD(boardModelPrefab),
                                                          HC_FIELD(theme1ModelPrefab),
                                                          HC_FIELD(theme2ModelPrefab),
                                                          HC_FIELD(bothThemesModelPrefab),
                                                          HC_FIELD(themeButtons),
                                                          HC_FIELD(actionButton),
                                                          HC_FIELD(modelView)});
}
#undef HC_FIELD
