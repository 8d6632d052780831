/*
 * Switches the menu background between the paper and a frozen picture of the run. FreezeRun and
 * ClearFrozenRun change frozen_ and leave the switch itself to ShowPaperOrRun, which Show also
 * calls, so the sprites follow that one field. Init fits the layout to the screen's shape. The
 * race backgrounds and the settling sign are switched separately from the paper.
 */
#include "ui/framework/NotebookScreen.h"

#include <algorithm>

#include "data/screen/HNotchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/UIScreenController.h"

void NotebookScreen::awake() {
    instance = this;
}

NotebookScreen::~NotebookScreen() {
    // Compared first, so an older background that goes away doesn't clear a newer one that has
    // taken its place.
    if (instance == this) instance = nullptr;
}

void NotebookScreen::onDestroy() {
    if (instance == this) instance = nullptr;
}

void NotebookScreen::Init() {
    UIScreen::Init();
    // The flag matters for the two race backgrounds: they are moved relative to where they stand,
    // so a second Init would lift them by another 16.
    if (HNotchSupport::isNotch() && !_hasSetiPhoneXOffsetsIfNecessary) {
        if (background) background->topAnchor.absolute = -20, background->bottomAnchor.absolute = 16;
        if (whiteBG) whiteBG->bottomAnchor.absolute = 16;
        if (spiral) spiral->topAnchor.absolute = -20, spiral->bottomAnchor.absolute = -20;
        for (eng::Node* bg : {realPVPSinglePropBG, realPVPResultDataBG})
            if (bg) bg->xform().setLocalPosition(bg->xform().localPosition() + eng::Vec3{0, 16, 0});
        _hasSetiPhoneXOffsetsIfNecessary = true;
    }
    if (decal) {
        // At least 1, so a screen without a width doesn't divide by zero.
        const float w = static_cast<float>(std::max(1, eng::Screen::width()));
        const eng::Vec3 p = decal->node().xform().localPosition();
        // The height follows the screen's proportions: 1080 x 1920 gives 1920 / 1080 * 184, about
        // 327. The value is set and not added, so repeating Init on the same screen gives the same
        // place.
        decal->node().xform().setLocalPosition(
            {p.x, static_cast<float>(eng::Screen::height()) / w * DECAL_OFFSET, p.z});
    }
}

void NotebookScreen::Show() {
    UIScreen::Show();
    ShowPaperOrRun();
}

void NotebookScreen::Hide() {
    UIScreen::Hide();
    // A frozen view belongs to the screens over one run: once they have gone, the paper comes back.
    ClearFrozenRun();
    // The sign goes at once, without waiting for the delay given to SetJieShuanZhong.
    HideJieShuanZhong();
}

void NotebookScreen::FreezeRun(eng::Camera& camera) {
    const int w = std::max(1, eng::Screen::width() / 2), h = std::max(1, eng::Screen::height() / 2);
    // A second freeze at the same size draws into the same target; a changed screen size makes a
    // new one. A 1080 x 1920 screen gives 540 x 960.
    if (!frozen_ || frozen_->width() != w || frozen_->height() != h)
        frozen_ = std::make_shared<eng::RenderTarget>(w, h);
    // With no frame ever shown (a headless game) the picture is only made: drawing the run in software
    // would be most of a game over's time.
    if (!camera.hasNode())
        frozen_.reset();
    else if (eng::Engine::current().framesShown())
        frozen_->render(camera);
    // For a camera without a node frozen_ was emptied above, so this brings the paper back.
    ShowPaperOrRun();
}

void NotebookScreen::ClearFrozenRun() {
    frozen_.reset();
    ShowPaperOrRun();
}

void NotebookScreen::ShowPaperOrRun() {
    // Both are needed: in a layout without blurredBackground the paper stays, even while
    // ShowsFrozenRun() is true.
    const bool run = frozen_ && blurredBackground;
    if (blurredBackground) {
        // Assigned also when frozen_ is empty, so the picture lets go of the old view.
        blurredBackground->renderTarget = frozen_;
        blurredBackground->setEnabled(run);
    }
    if (background) background->setEnabled(!run);
    // This switches the sprite, while SetDecalState switches its node, so a decal hidden there
    // stays hidden when the paper returns.
    if (decal) decal->setEnabled(!run);
}

void NotebookScreen::SetJieShuanZhong(bool val, float delay) {
    if (jieshuanzhong) jieshuanzhong->activate(val);
    // Each call schedules its own hide; a background not on screen runs no routine, so its timer runs
    // on the screen controller, which is.
    eng::Script* host = this;
    if (!node().isActiveInTree()) host = UIScreenController::Instance();
    // Without an active host no timer starts, and the sign stays as set until a later call changes
    // it.
    if (!host || !host->node().isActiveInTree()) return;
    // The screen and the delay are passed as parameters because a coroutine copies those into its
    // own frame; captures would live in the temporary lambda, which is gone once this statement
    // ends. The Ref is checked after the wait, since the controller may still run the routine when
    // this screen no longer exists.
    host->startRoutine(
        [](eng::Ref<NotebookScreen> self, float wait) -> eng::Routine {
            co_yield eng::ScaledSeconds{wait};
            if (NotebookScreen* s = self.get()) s->HideJieShuanZhong();
        }(eng::Ref<NotebookScreen>(this), delay),
        "HideJieShuanZhong");
}

void NotebookScreen::HideJieShuanZhong() {
    if (jieshuanzhong) jieshuanzhong->activate(false);
}

void NotebookScreen::SetDecalState(bool active) {
    // Works on the shared instance and does nothing while there is none.
    if (instance && instance->decal) instance->decal->node().activate(active);
}

// This and SetRealPVPSingleBG exclude each other: each hides the other's background whatever show
// is, so passing false to either leaves both hidden.
void NotebookScreen::SetRealPVPResultBG(bool show) {
    if (realPVPSinglePropBG) realPVPSinglePropBG->activate(false);
    if (realPVPResultDataBG) realPVPResultDataBG->activate(show);
}

void NotebookScreen::SetRealPVPSingleBG(bool show) {
    if (realPVPResultDataBG) realPVPResultDataBG->activate(false);
    if (realPVPSinglePropBG) realPVPSinglePropBG->activate(show);
}

// Makes a clone's pointers lead to its own nodes instead of those it was copied from. A new
// pointer field needs a line here as well as in registerType; a plain value such as isOnLoadScreen
// needs only the latter.
void NotebookScreen::remapReferences(const eng::CloneMap& map) {
    UIScreen::remapReferences(map);
    blurredBackground = map.map(blurredBackground);
    background = map.map(background);
    decal = map.map(decal);
    spiral = map.map(spiral);
    jieshuanzhong = map.map(jieshuanzhong);
    whiteBG = map.map(whiteBG);
    _topDecalAnchor = map.map(_topDecalAnchor);
    _centerBackrenderAnchor = map.map(_centerBackrenderAnchor);
    PosterAdTexture = map.map(PosterAdTexture);
    PosterAdTextureBorder = map.map(PosterAdTextureBorder);
    realPVPSinglePropBG = map.map(realPVPSinglePropBG);
    realPVPResultDataBG = map.map(realPVPResultDataBG);
}

void NotebookScreen::registerType() {
    eng::TypeRegistry::add<NotebookScreen>(
        "NotebookScreen",
        {UISCREEN_FIELDS(NotebookScreen), ENG_FIELD(NotebookScreen, blurredBackground),
         ENG_FIELD(NotebookScreen, background), ENG_FIELD(NotebookScreen, decal),
         ENG_FIELD(NotebookScreen, spiral), ENG_FIELD(NotebookScreen, jieshuanzhong),
         ENG_FIELD(NotebookScreen, whiteBG), ENG_FIELD(NotebookScreen, _topDecalAnchor),
         ENG_FIELD(NotebookScreen, _centerBackrenderAnchor), ENG_FIELD(NotebookScreen, isOnLoadScreen),
         ENG_FIELD(NotebookScreen, PosterAdTexture), ENG_FIELD(NotebookScreen, PosterAdTextureBorder),
         ENG_FIELD(NotebookScreen, realPVPSinglePropBG), ENG_FIELD(NotebookScreen, realPVPResultDataBG)});
}
