/*
 * Sizes and fills a gift popup's numbered item containers, gets a 3D model for each and has it
 * placed over its container a little later. SetupContainer is the main path: slot gives it the
 * container's fields, MakeModel a new model if none can be reused, and AdoptModel starts the
 * placement. Making, adopting and ending a model each have two branches, one for a layout with its
 * own stage and one for the shared anchor. Show and Hide keep a showing number and a flag, which
 * decide whether a model that arrives late is still wanted.
 */
#include "shop/offers/GiftPackagePopup.h"

#include <algorithm>
#include <utility>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/FestivalPopupParts.h"
#include "shop/offers/GiftPopupSingapore.h"
#include "shop/offers/SpecialGiftPopup.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

using M = CustomizationDataManager;

using festival::SetText;
using festival::Shown;

namespace {

// Two ends of frame after the layout, the model goes over its host: on the stage where the host shows
// in the layout, else through the anchor camera's screen point. Host, model or stage gone: no move.
eng::Routine PlaceOnStage(eng::Ref<UIModelStage> stage, eng::Ref<eng::Node> host, eng::Ref<eng::Node> model,
                          eng::Vec3 offset, eng::Vec3 scale, eng::Vec3 rotation) {
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    UIModelStage* s = stage.get();
    eng::Node* h = host.get();
    eng::Node* m = model.get();
    const ui::Widget* guide = h ? h->get<ui::Widget>() : nullptr;
    if (!s || !m || !guide) co_return;
    s->Place(*m, *guide, offset, rotation, scale * M::kStageScale);
}
}  // namespace

std::string giftpopups::AmountText(int amount) {
    return "x" + std::to_string(amount);
}

// Slot's members are references, so a write through the returned value lands in the popup's own
// field. Container 6 has no such fields, so asking for it gives container 1.
GiftPackagePopup::Slot GiftPackagePopup::slot(int n) {
#define GIFT_SLOT(N)                                                                    \
    Slot {                                                                              \
        container##N##Anchor, container##N##Bg, container##N##Glow, container##N##Rays, \
            container##N##Amount, container##N##Prefab, container##N##Model             \
    }
    switch (n) {
        case 2:
            return GIFT_SLOT(2);
        case 3:
            return GIFT_SLOT(3);
        case 4:
            return GIFT_SLOT(4);
        case 5:
            return GIFT_SLOT(5);
        case 7:
            return GIFT_SLOT(7);
        default:
            return GIFT_SLOT(1);
    }
#undef GIFT_SLOT
}

void GiftPackagePopup::ResizePopup(int width, int height) {
    frameW_ = width;
    frameH_ = height;
    if (outline) outline->setSize(width, height);
    if (background) background->setSize(width - 11, height - 11);
}

// For 75 x 88 each ray becomes 44 x 37. Halves round down, so 117 x 181 gives rays of 90 x 58.
// Only direct children of the rays node that carry a sprite are resized.
void GiftPackagePopup::ResizeReward(ui::Sprite* bg, ui::Sprite* glow, eng::Node* rays, float w, float h) {
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);
    if (bg) bg->setSize(iw, ih);
    if (glow) glow->setSize(iw, ih);
    if (!rays) return;
    // A ray runs across the container: its width comes from the height and its height from the width.
    for (const auto& child : rays->children())
        if (auto* ray = child->get<ui::Sprite>()) ray->setSize(ih / 2, iw / 2);
}

eng::Vec3 GiftPackagePopup::AnchorOffset(const eng::Node* anchor) {
    return anchor ? anchor->xform().localPosition() : eng::Vec3{0, 0, 0};
}

// Without an amount the label keeps its earlier text. With an empty template, or one MakeModel
// cannot load, the container still shows but has no model.
void GiftPackagePopup::SetupContainer(float w, float h, float px, float py, int container,
                                      const std::optional<std::string>& amount, const std::string& prefab,
                                      eng::Vec3 offset, eng::Vec3 rotation, eng::Vec3 scale) {
    Slot s = slot(container);
    Shown(s.anchor, true);
    if (amount && s.amount) s.amount->text = *amount;
    ResizeReward(s.bg, s.glow, s.rays, w, h);
    MadeModel& made = made_[static_cast<std::size_t>(container) % made_.size()];
    eng::Node* live = s.model.get();
    // Another kind's model (or a featured one) in the container is not reused for this template.
    if (live && (made.model.get() != live || made.from != prefab)) {
        live->world().destroy(*live);
        s.model.reset();
        live = nullptr;
    }
    if (live) {
        live->activate(!modelStage);  // a stage model shows again once placed
    } else if (!prefab.empty()) {
        if (eng::Node* m = MakeModel(prefab)) {
            s.model = m;
            made = {eng::Ref<eng::Node>(*m), prefab};
        }
    }
    const float unit = modelStage ? itemStageScale : 1.0f;
    if (eng::Node* m = s.model.get())
        AdoptModel(*m, s.bg ? &s.bg->node() : nullptr, offset, scale * unit, rotation);
    // The anchor can move after the placement was started, because the placement waits two ends of
    // frame before it uses the background. Only x and y change; z stays as it was.
    if (s.anchor) {
        const eng::Vec3 at = s.anchor->xform().localPosition();
        s.anchor->xform().setLocalPosition({px, py, at.z});
    }
}

// The model hangs under the stage or the shared popup anchor, not under the container's anchor, so
// hiding that anchor alone would leave the model standing.
void GiftPackagePopup::DisableContainer(eng::Node* anchor, eng::Ref<eng::Node>& model) {
    Shown(anchor, false);
    if (eng::Node* m = model.get()) m->activate(false);
}

// The models are deactivated but stay referenced, so SetupContainer can show them again without
// building new ones.
void GiftPackagePopup::HideAllAnchor() {
    for (int n : {1, 2, 3, 4, 5}) {
        Slot s = slot(n);
        DisableContainer(s.anchor, s.model);
    }
    Shown(container6Sprite, false);
    if (container6Texture) container6Texture->node().activate(false);
    Shown(container7Anchor, false);
}

void GiftPackagePopup::Show3DElements(bool on) {
    for (int n : {1, 2, 3, 4, 5})
        if (eng::Node* m = slot(n).model.get()) m->activate(on);
}

void GiftPackagePopup::SetupLabelSize(int size) {
    for (ui::Label* l : {container1Amount, container2Amount, container3Amount, container4Amount})
        if (l) l->fontSize = size;
}

void GiftPackagePopup::ActivateStars(int set) {
    for (eng::Node* s : {stars1, stars2, stars3}) Shown(s, false);
    Shown(set == 1 ? stars1 : set == 2 ? stars2 : set == 3 ? stars3 : nullptr, true);
}

void GiftPackagePopup::ActiveStars45() {
    Shown(stars4, true);
    Shown(stars5, true);
}

void GiftPackagePopup::ActiveStars67() {
    Shown(stars6, true);
    Shown(stars7, true);
}

// Replaces the size a layout set first: GiftPopupSingapore's character layout goes from 309 x 362
// to 309 x 366, with the background then at 298 x 355.
void GiftPackagePopup::Delay() {
    ResizePopup(309, 366);
}

const std::string& GiftPackagePopup::GetPrefag(RewardType kind) const {
    switch (kind) {
        case RewardType::Keys:
            return Prefab_Key;
        case RewardType::Rovurirediz:
            return Prefab_Board;
        case RewardType::Headstarts:
            return Prefab_HeadStart;
        case RewardType::ScoreBooster:
            return Prefab_ScoreBooster;
        default:
            return Prefab_Coin;
    }
}

int GiftPackagePopup::ModelLayer() const {
    if (modelStage && modelStage->stage) return modelStage->stage->layer();
    return Globals::LAYER_3DGUI;
}

// Stage models are found again later as the stage's children. A model under the shared anchor has
// to be entered in anchorModels_, or EndModels would not destroy it.
eng::Node* GiftPackagePopup::MakeModel(const std::string& templatePath) {
    if (modelStage && modelStage->stage) {
        modelStage->SetShown(true);
        return modelStage->AddModel(templatePath);
    }
    const auto tpl = eng::Resources::loadTemplate(templatePath);
    if (!tpl) return nullptr;  // the caller names what failed
    eng::Node& made = world().clone(*tpl, &UIModelController::TutorialPopupAnchor());
    M::SetLayerRecursively(&made, Globals::LAYER_3DGUI);
    made.activate(false);
    anchorModels_.emplace_back(&made);
    return &made;
}

// On a stage the model stays inactive until PlaceOnStage has placed it, so without a host it does
// not appear. Under the anchor it is active at once and only its position waits.
void GiftPackagePopup::AdoptModel(eng::Node& model, eng::Node* host, eng::Vec3 offset, eng::Vec3 scale,
                                  eng::Vec3 rotation) {
    if (modelStage && modelStage->stage) {
        modelStage->SetShown(true);
        if (model.xform().parent() != &modelStage->stage->xform())
            M::PlaceModelUnderAnchor(model, *modelStage->stage, modelStage->stage->layer());
        model.activate(false);  // shown once placed
        if (host)
            startRoutine(PlaceOnStage(modelStage, host, &model, offset, scale, rotation), "DelayPositioning");
        return;
    }
    eng::Node& anchor = UIModelController::TutorialPopupAnchor();
    // A model from MakeModel already stands here and is in anchorModels_. Only one that comes from
    // elsewhere is moved and recorded, which avoids double entries.
    if (model.xform().parent() != &anchor.xform()) {
        M::PlaceModelUnderAnchor(model, anchor, Globals::LAYER_3DGUI);
        anchorModels_.emplace_back(&model);
    }
    model.activate(true);
    if (host) startRoutine(M::DelayPositioning(host, &model, offset, scale, rotation), "DelayPositioning");
}

// The flag alone is not enough: after a hide and a new Show it is true again, but the number has
// gone from, say, 4 to 5, so a model asked for in showing 4 is refused.
bool GiftPackagePopup::StillShowing(std::uint64_t id) const {
    return shown_ && id == showing_;
}

// Call this after Show has raised showing_, because the number is taken when the handler is made.
// The handler holds Refs instead of plain pointers, so it can tell when the popup is gone.
std::function<void(eng::Node*)> GiftPackagePopup::LateFeaturedModel(eng::Node* host, eng::Vec3 offset,
                                                                    eng::Vec3 scale, eng::Vec3 rotation,
                                                                    int layer) {
    eng::Ref<GiftPackagePopup> self(*this);
    eng::Ref<eng::Node> hostRef = host;
    const std::uint64_t asked = showing_;
    return [self, hostRef, asked, offset, scale, rotation, layer](eng::Node* m) {
        if (!m) {
            eng::Log::warning("Can not instantiate limited character from Online Settings");
            return;
        }
        GiftPackagePopup* popup = self.get();
        // Built after the showing that asked ended: it would stand over whatever screen came next.
        if (!popup || !popup->StillShowing(asked)) {
            m->world().destroy(*m);
            return;
        }
        popup->container5Model = m;
        M::SetLayerRecursively(m, layer);
        popup->AdoptModel(*m, hostRef.get(), offset, scale, rotation);
    };
}

// The check against made_ leaves out a featured model that was handed over later. Where the layout
// has no anchor, the model's own active flag decides.
std::vector<const eng::Node*> GiftPackagePopup::HiddenItemModels() {
    std::vector<const eng::Node*> hidden;
    for (int n : {1, 2, 3, 4, 5, 7}) {
        Slot s = slot(n);
        const eng::Node* m = s.model.get();
        if (m && made_[static_cast<std::size_t>(n)].model.get() == m &&
            (s.anchor ? !s.anchor->isActiveSelf() : !m->isActiveSelf()))
            hidden.push_back(m);
    }
    return hidden;
}

// The containers let go of their models, the recorded anchor models are destroyed, and the stage
// loses its children except the model camera. Kept models pass through all three steps, and those
// under the anchor stay recorded for the next hide.
void GiftPackagePopup::EndModels(const std::vector<const eng::Node*>& kept) {
    const auto keep = [&](const eng::Node* m) {
        return std::find(kept.begin(), kept.end(), m) != kept.end();
    };
    for (int n : {1, 2, 3, 4, 5, 7}) {
        eng::Ref<eng::Node>& model = slot(n).model;
        if (!keep(model.get())) model.reset();
    }
    std::vector<eng::Ref<eng::Node>> stay;
    for (eng::Ref<eng::Node>& r : anchorModels_)
        if (eng::Node* m = r.get()) {
            if (keep(m))
                stay.push_back(r);
            else
                m->world().destroy(*m);
        }
    anchorModels_ = std::move(stay);
    if (modelStage) {
        if (eng::Node* stage = modelStage->stage) {
            // Collected first and destroyed afterwards, since destroying a child during the walk
            // could change the list being walked.
            std::vector<eng::Node*> ending;
            for (const auto& c : stage->children())
                if (!c->isDestroyed() && !keep(c.get()) &&
                    (!modelStage->modelCamera || c.get() != &modelStage->modelCamera->node()))
                    ending.push_back(c.get());
            for (eng::Node* m : ending) world().destroyNow(*m);
        }
        modelStage->SetShown(false);
    }
}

void GiftPackagePopup::Show() {
    ++showing_;
    shown_ = true;
    UIPopUpScreen::Show();
}

// The kept models must be listed before HideAllAnchor runs: afterwards anchors 1 to 5 are all off,
// and their item models would all count as ones to keep.
void GiftPackagePopup::Hide() {
    shown_ = false;
    // The item models of the containers the last layout hid are not ended: a later layout shows them
    // again.
    const std::vector<const eng::Node*> kept = HiddenItemModels();
    UIPopUpScreen::Hide();
    stopAllRoutines();
    // A final resize or extra stars still due run on the hidden popup.
    HideAllAnchor();
    Show3DElements(false);
    EndModels(kept);
}

// A widget field added to the frame needs an entry here as well as in FrameFields. The model
// references and made_ are not mapped; they are filled while the popup runs.
void GiftPackagePopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    for (ui::Label** l :
         {&title, &subtitle, &container1Amount, &container2Amount, &container3Amount, &container4Amount,
          &container5Amount, &container7Amount, &container5Line1, &container5Line2})
        *l = map.map(*l);
    for (ui::Sprite** s : {&background, &outline, &_closeButton, &container1Bg, &container1Glow,
                           &container2Bg, &container2Glow, &container3Bg, &container3Glow, &container4Bg,
                           &container4Glow, &container5Bg, &container5Glow, &container7Bg, &container7Glow})
        *s = map.map(*s);
    for (eng::Node** n :
         {&panelRoot,        &container1Anchor, &container1Rays,   &container2Anchor, &container2Rays,
          &container3Anchor, &container3Rays,   &container4Anchor, &container4Rays,   &container5Anchor,
          &container5Rays,   &container7Anchor, &container7Rays,   &container6Sprite, &stars1,
          &stars2,           &stars3,           &stars4,           &stars5,           &stars6,
          &stars7,           &m_particle})
        *n = map.map(*n);
    container6Texture = map.map(container6Texture);
    modelStage = map.map(modelStage);
}

void giftpopups::registerTypes() {
    CustomizeGiftNewPopup::registerType();
    SpecialGiftPopup::registerType();
    GiftPopupSingapore::registerType();
}
