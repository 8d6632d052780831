/*
 * Runs the shop's colour-board button: the helper decides which board of the pack to advertise,
 * and the item shows an animated 3D model of a board. The helper keeps the chosen index in the
 * preferences, moves it past unlocked boards and writes the board's name into the pack data. The
 * item builds its model once, places it two frames later and then hides or shows it as popups open
 * and close. Its flash loop runs on the effect object, not on the item, so the item has to stop it
 * explicitly.
 */
#include "shop/store/ColorBoardButtonHelper.h"

#include <utility>
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Rng.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Widget.h"
#include "framework/scene/Utility.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "run/character/Hoverboard.h"
#include "run/rendering/TeleboardMenuEffect.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"

namespace {
bool unlocked(Rovurirediz::BoardType b) {
    return PlayerInfo::Instance().Boards().isHoverboardUnlocked(b);
}
}  // namespace

// -1 means that no board was ever chosen; the callers rely on it, since -1 + 1 gives the first
// index.
int ColorBoardButtonHelper::LastShowBoard() {
    return eng::Prefs::getInt(LAST_BOARD_KEY, -1);
}

void ColorBoardButtonHelper::LastShowBoard(int index) {
    // Saved at once, as the choice is made; an unchanged choice writes nothing.
    if (LastShowBoard() == index && eng::Prefs::hasKey(LAST_BOARD_KEY)) return;
    eng::Prefs::setInt(LAST_BOARD_KEY, index);
    eng::Prefs::save();
}

void ColorBoardButtonHelper::CheckShowBoard() {
    // The pack counts only while one of its boards is still locked, so a board to show always exists.
    bool anyLocked = false;
    // Reads the lock state afresh on each call, so the button goes away once the last board of the
    // pack is unlocked.
    for (Rovurirediz::BoardType b : m_boardTypeList) anyLocked = anyLocked || !unlocked(b);
    if (!CustomizationDataManager::IsPackageAvailable(ColorBoard_Pack) || !anyLocked) {
        node().activate(false);
        return;
    }
    node().activate(true);
    const int b = LastShowBoard();
    // The first check moves on by one even if the saved board is still locked, so the advertised
    // board rotates. Later checks move on only when the shown board has been unlocked. The result
    // may be an unlocked board or one past the end; ChooseShowBoard corrects both.
    if (m_firstShowFlag) {
        LastShowBoard(b + 1);
        m_firstShowFlag = false;
    } else if (b >= 0 && b <= 2 && unlocked(m_boardTypeList[static_cast<std::size_t>(b)])) {
        LastShowBoard(b + 1);
    }
    ChooseShowBoard();
    // Read again because ChooseShowBoard may have saved another index than the one set above.
    const int shown = LastShowBoard();
    if (shown < 0 || shown >= static_cast<int>(m_boardTypeList.size())) return;
    const Rovurirediz::BoardType board = m_boardTypeList[static_cast<std::size_t>(shown)];
    for (CustomizationDataStruct& d : CustomizationDataManager::mData) {
        if (d.packageType != ColorBoard_Pack) continue;
        if (m_title) m_title->text = d.name;
        // The popup, the gift rules' show action and the payout read the board from the manager's
        // colour-board pack.
        d.boardName = std::string(NameOf(board));
        // Assigned only after boardName is set, so the shared pack data carries the board chosen
        // here.
        CustomizationDataManager::ColorBoardData = d;
        break;
    }
    // Items and boards are matched by index alone, so m_itemList must have the same order as
    // m_boardTypeList.
    for (std::size_t i = 0; i < m_itemList.size(); ++i)
        if (m_itemList[i]) m_itemList[i]->activate(static_cast<int>(i) == shown);
}

// Keeps the saved index if its board is locked, else takes the next locked one, wrapping to the
// start. With four boards and a saved 4, the first search finds nothing and the second starts at
// 0; if board 0 is unlocked and 1 is locked, 1 is saved. With no locked board the index stays
// unchanged.
void ColorBoardButtonHelper::ChooseShowBoard() {
    const int count = static_cast<int>(m_boardTypeList.size());
    const auto firstLockedFrom = [&](int from) {
        for (int i = from < 0 ? 0 : from; i < count; ++i)
            if (!unlocked(m_boardTypeList[static_cast<std::size_t>(i)])) return i;
        return -1;
    };
    int i = firstLockedFrom(LastShowBoard());
    if (i < 0) i = firstLockedFrom(0);
    if (i >= 0) LastShowBoard(i);
}

void ColorBoardButtonHelper::OnClick() {
    UIScreenController::PushPopup("ColorBoardPopup");
}

// ---- the animated board ------------------------------------------------------------------------------

namespace {
// Stage scale per unit of the board's scale factor: the stage's units are the layout's.
constexpr float kStageScale = 0.5f;
// Used both as the effect's duration and as the time the board stays at zero scale, so the two end
// together.
constexpr float kFlashSeconds = 0.4f;

}  // namespace

// A board in mid-flash counts as not shown: the flash sets its scale to 0 while the node stays
// active.
bool ColorBoardButtonItem::boardShown() const {
    const eng::Node* board = _boardRoot.get();
    return _boardAnchor && _boardAnchor->isActiveSelf() && board && board->isActiveSelf() &&
           board->xform().localScale().x > 0;
}

// Until Place has finished, placed_ keeps the board inactive, so it never appears at an unplaced
// position.
void ColorBoardButtonItem::ShowPreview(bool on) {
    if (eng::Node* board = _boardRoot.get()) board->activate(on && placed_);
}

void ColorBoardButtonItem::Show() {
    // Subscribed once: the old connections go as the new ones come.
    popupShown_ = UIScreenController::OnPopupShown().subscribeScoped(
        [this](const std::string& name) { OnPopupShow(name); });
    // Both subscriptions are made before the popup check below: when a popup is already open the
    // item hides at once, and this event is what brings it back.
    lastClosed_ = UIScreenController::OnLastPopupClosed().subscribeScoped([this] { OnLastPopupClose(); });
    if (!UIScreenController::IsPopupQueueEmpty()) {
        Hide();
        return;
    }
    if (_boardAnchor) _boardAnchor->activate(true);
    if (!_inited) {
        _inited = true;
        SetupBoard();
    } else {
        ShowPreview(true);
        // Hide may have stopped the flash while the board was at scale 0, so the full size is
        // restored before the loop starts again.
        if (eng::Node* board = _boardRoot.get()) board->xform().setLocalScale(placedScale_);
        RestartFlash();
    }
}

// Stops every routine on the effect object, not just the flash. It doesn't restore the board's
// scale; that is up to the caller.
void ColorBoardButtonItem::StopFlash() {
    if (ATeleboardMenuEffect* fx = _teleboardMenuEffect.get()) fx->stopAllRoutines();
}

// Stopping first keeps it to one loop however often the item is shown.
void ColorBoardButtonItem::RestartFlash() {
    StopFlash();
    // The flash runs on the effect object; a board without a menu flash effect stands still.
    ATeleboardMenuEffect* fx = _teleboardMenuEffect.get();
    if (fx && fx->node().isActiveInTree()) fx->startRoutine(TeleboardEffect(), "TeleboardEffect");
}

void ColorBoardButtonItem::SetupTrail(eng::Node& trail) {
    trail.xform().setLocalScale(TRAIL_SCALE);
    trail.xform().setLocalEulerAngles(TRAIL_ROTATION);
}

void ColorBoardButtonItem::SetupTrailParticleSystem(eng::ParticleEmitter& particles) {
    particles.node().xform().setLocalPosition(TRAIL_PARTICLE_SYSTEM_POSITION);
    constexpr float kRadians = 3.14159265f / 180.0f;
    particles.setStartRotation(TRAIL_PARTICLE_SYSTEM_START_ROTATION * kRadians,
                               TRAIL_PARTICLE_SYSTEM_END_ROTATION * kRadians);
    particles.emissionRate = TRAIL_PARTICLE_SYSTEM_RATE_OVER_TIME;
}

// Needs the preview to be on the stage already, because the flash effect is attached to the
// preview's parent. Custom set 1 supplies an extra model and a trail under the preview's first
// child, set 2 the flash effect; each is skipped if the set or its prefab is missing.
void ColorBoardButtonItem::SetupEffects(eng::Node& preview) {
    const Hoverboard* boards = Hoverboard::Instance();
    const auto* sets = boards ? boards->GetActiveCustomSets(kBoard) : nullptr;
    if (!sets) return;
    eng::Node* body = preview.children().empty() ? nullptr : preview.children().front().get();
    if (sets->size() > 1 && (*sets)[1].VanityMenuFxPrefab && body) {
        const auto& set = (*sets)[1];
        if (set.modelPrefab) world().clone(*set.modelPrefab, body);
        eng::Node& trail = world().clone(*set.VanityMenuFxPrefab, body);
        if (auto* particles = trail.findInTree<eng::ParticleEmitter>(true)) {
            SetupTrail(trail);
            SetupTrailParticleSystem(*particles);
        }
    }
    if (sets->size() > 2 && (*sets)[2].ExtraMenuFXPrefab) {
        eng::Node& fx = world().clone(*(*sets)[2].ExtraMenuFXPrefab);
        ATeleboardMenuEffect* effect = fx.findInTree<ATeleboardMenuEffect>(true);
        fx.setParent(preview.parent(), true);
        // Scales the effect down by 80 from its own size, so a prefab scale of 80 becomes 1.
        fx.xform().setLocalScale(fx.xform().localScale() * (1.0f / 80.0f));
        fx.xform().setLocalPosition({0, 0, 0});
        // An effect object without its component stays placed, with nothing to start.
        if (!effect) return;
        effect->Initialize(&preview, true);
        _teleboardMenuEffect = effect;
    }
}

void ColorBoardButtonItem::Hide() {
    StopFlash();
    if (_boardAnchor) _boardAnchor->activate(false);
    ShowPreview(false);
}

void ColorBoardButtonItem::OnPopupShow(const std::string&) {
    Hide();
}

void ColorBoardButtonItem::OnLastPopupClose() {
    Show();
}

void ColorBoardButtonItem::SetupBoard() {
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    if (!stage || !stage->stage || !factory) return;  // no stage or factory here: the button shows no board
    const std::string name(Rovurirediz::boardData.Get(kBoard).boardModelName);
    eng::Node* preview = factory->GetHoverboardModelPreview(name, kBoard, false, 0);
    if (!preview) return;
    preview->setName(name);
    preview->setParent(stage->stage, false);
    SetupEffects(*preview);
    // Comes after SetupEffects so that the cloned trail and effect get the stage's layer as well.
    Utility::SetLayerRecursively(*stage->stage, stage->stage->layer());
    // Stays inactive until Place has given it its position and size.
    preview->activate(false);
    _boardRoot = preview;
    stage->SetShown(true);
    startRoutine(Place(), "PlaceBoard");
}

eng::Routine ColorBoardButtonItem::Place() {
    // The layout settles over the first frames of a show.
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    // Looked up after the waits, since the board may have gone in the meantime.
    eng::Node* board = _boardRoot.get();
    const ui::Widget* guide = _boardAnchor ? _boardAnchor->get<ui::Widget>() : nullptr;
    if (!board || !stage || !guide) co_return;
    stage->Place(*board, *guide, {0, 0, 0}, MODEL_LOCAL_ROTATION,
                 eng::Vec3{1, 1, 1} * (DEFAULT_SCALE_FACTOR * kStageScale));
    // Read back from the node after placing, so the flash and Show restore the size the stage
    // really gave it.
    placedScale_ = board->xform().localScale();
    placed_ = true;
    // placed_ must be set first or ShowPreview would keep the board off. If a popup hid the anchor
    // during the two frames, the board stays hidden until the next Show.
    ShowPreview(_boardAnchor && _boardAnchor->isActiveSelf());
    RestartFlash();
}

eng::Routine ColorBoardButtonItem::TeleboardEffect() {
    for (;;) {
        // Waits in real time, so the flash is independent of the game's time scale. One cycle
        // takes about 1.9 to 3.4 seconds: a pause of 1.5 to 3, then 0.4 of flash.
        co_yield eng::RealSeconds{eng::Rng::global().range(1.5f, 3.0f)};
        eng::Node* board = _boardRoot.get();
        if (!board) co_return;
        // Gone in the flash, then back at its size.
        board->xform().setLocalScale({0, 0, 0});
        if (ATeleboardMenuEffect* fx = _teleboardMenuEffect.get())
            fx->StartTeleboardEffect(kFlashSeconds, nullptr);
        co_yield eng::RealSeconds{kFlashSeconds};
        if (eng::Node* back = _boardRoot.get()) back->xform().setLocalScale(placedScale_);
    }
}

void ColorBoardButtonItem::onEnable() {
    m_checkInterval = 0;
    Show();
}

void ColorBoardButtonItem::onDisable() {
    popupShown_.reset();
    lastClosed_.reset();
    // The board hangs under the stage, not under this node, so it has to be hidden separately.
    ShowPreview(false);
}

void ColorBoardButtonItem::onDestroy() {
    // The flash on the effect object reads this item: it ends with it.
    StopFlash();
}

// A fallback to the popup events: once per CHECK_INTERVAL it shows the item again if the anchor is
// still off although no popup is queued.
void ColorBoardButtonItem::update() {
    m_checkInterval += eng::Time::unscaledDelta();
    if (m_checkInterval < CHECK_INTERVAL) return;
    m_checkInterval = 0;
    if (UIScreenController::IsPopupQueueEmpty() && _boardAnchor && !_boardAnchor->isActiveSelf()) Show();
}

// Points a cloned item at the anchor and stage of its own copy instead of those of the source.
void ColorBoardButtonItem::remapReferences(const eng::CloneMap& map) {
    _boardAnchor = map.map(_boardAnchor);
    stage = map.map(stage);
}

void ColorBoardButtonItem::registerType() {
    eng::TypeRegistry::add<ColorBoardButtonItem>(
        "ColorBoardButtonItem",
        {ENG_FIELD(ColorBoardButtonItem, _boardAnchor), ENG_FIELD(ColorBoardButtonItem, stage)});
}

void ColorBoardButtonHelper::registerType() {
    // Registers the item's type along with the helper's, so one call covers both.
    ColorBoardButtonItem::registerType();
    eng::TypeRegistry::add<ColorBoardButtonHelper>(
        "ColorBoardButtonHelper",
        {ENG_FIELD(ColorBoardButtonHelper, m_title), ENG_FIELD(ColorBoardButtonHelper, m_itemList)});
}
