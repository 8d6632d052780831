/*
 * Drives the in-race HUD of a real-time race, and the wait for a result after the player quits.
 * HInGameScene subscribes in awake to the prop manager's events and turns them into button faces,
 * buff bars, warnings, the energy gauge and hit views. HHitDisplay is cloned when a hit finds none
 * standing, hangs on the struck racer's model and renders it into the HUD's frame until its time
 * is up. Quitting outside a friend room arms a countdown stepped by update: settlement requests go
 * out at intervals until a reply holds the player's own entry or the requests run out, and then
 * the race ends.
 */
#include "pvp/opponents/HInGameScene.h"

#include <algorithm>
#include <cmath>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "events/lottery/TreasureCells.h"
#include "framework/analytics/EventLog.h"
#include "framework/scene/HTransformUtil.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/net/PVPHeadInformation.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/realtime/PvpReply.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/realtime/RealPVPSettlePlayer.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/PvpDirector.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/Strings.h"

namespace {
// Null is allowed, since HUD parts may be unassigned, and activate is called only on a real
// change, so repeated calls cost nothing.
void show(eng::Node* n, bool on) {
    if (n != nullptr && n->isActiveSelf() != on) n->activate(on);
}
// Takes any widget pointer and forwards its node. For an eng::Node* the plain overload above wins.
template <class W>
void show(W* w, bool on) {
    if (w != nullptr) show(&w->node(), on);
}
using Runner = NORVAK::Velmor::Characters::Character;
using NetDirectorTypes::tLeagueType;

// Without a director the answer is None, so tests for League or FriendRoom simply fail.
tLeagueType leagueType() {
    PvpDirector* d = PvpDirector::Shared();
    return d != nullptr ? d->leagueType() : tLeagueType::None;
}
}  // namespace

// A type without a picture, Empty included, gives an empty name; callers copy the view into a
// std::string for the sprite.
std::string_view PropSpriteName(HPowerupPropType type) {
    switch (type) {
        case HPowerupPropType::Missile:
            return "pic_boom";
        case HPowerupPropType::Fly:
            return "pic_water";
        case HPowerupPropType::Shield:
            return "pic_shield";
        case HPowerupPropType::Peel:
            return "pic_banana";
        case HPowerupPropType::Octopus:
            return "pic_zhangyu";
        case HPowerupPropType::Devil:
            return "pic_emo";
        case HPowerupPropType::Bubble:
            return "pic_bubble";
        case HPowerupPropType::Lightning:
            return "pic_lighting";
        case HPowerupPropType::Energy:
            return "pvp_tb";
        default:
            return {};
    }
}

// ---- energy gauge ----

int RealPVPEnergyButton::GaugeHeight(int energy, float releaseValue) {
    // Without a release value there is no gauge to fill (and no number to divide by).
    if (!(releaseValue > 0.0f)) return 0;
    // Worked in double and truncated: energy 50 of a release value of 200 gives a quarter of
    // kFullHeight, any fraction dropped.
    return static_cast<int>(static_cast<double>(energy) * kFullHeight / static_cast<double>(releaseValue));
}

// Two pictures of the gauge: still charging (partial height, light off, effect for waitTime) or
// ready to release (full height, full alpha, light on). Only the ready branch sets alpha back to
// 1, so a gauge dimmed by HideLight stays dim while it refills.
void RealPVPEnergyButton::UpdateEnergy() {
    HPowerupManager& props = HPowerupManager::instance();
    if (!props.CanReleaseEnergy()) {
        show(spriteLight, false);
        // A hidden bar comes back only once there is some energy to show.
        if (spriteProgress != nullptr && !spriteProgress->node().isActiveSelf() && props.energy() > 0)
            show(spriteProgress, true);
        show(objEffect, true);
        // Each gain restarts the timer, so gains in quick succession keep the effect up until
        // waitTime after the last one.
        closeEffectAt_ = eng::Time::time() + waitTime;
        // Stays 0 when there is no runner or speed model, which GaugeHeight turns into height 0.
        float release = 0.0f;
        if (Runner* runner = Runner::Instance())
            if (HCharSpeedBase* speed = runner->charSpeed()) release = speed->property().energyReleaseValue;
        if (spriteProgress != nullptr) spriteProgress->height = GaugeHeight(props.energy(), release);
        return;
    }
    for (ui::Sprite* bg : spriteBGs)
        if (bg != nullptr) bg->setAlpha(1.0f);
    if (spriteProgress != nullptr) {
        spriteProgress->height = kFullHeight;
        spriteProgress->setAlpha(1.0f);
        show(spriteProgress, true);
    }
    show(objEffect, true);
    show(spriteLight, true);
}

// The spent look: bar and light gone, the rest at half alpha. It also cancels a pending
// CloseEffect. UpdateEnergy must follow if the current energy is to be seen again.
void RealPVPEnergyButton::HideLight() {
    show(spriteProgress, false);
    show(spriteLight, false);
    for (ui::Sprite* bg : spriteBGs)
        if (bg != nullptr) bg->setAlpha(0.5f);
    if (spriteProgress != nullptr) spriteProgress->setAlpha(0.5f);
    closeEffectAt_ = -1.0f;
}

void RealPVPEnergyButton::CloseEffect() {
    show(objEffect, false);
}

void RealPVPEnergyButton::update() {
    // A negative time means nothing is pending. It is reset before the call, so one gain closes
    // the effect once.
    if (closeEffectAt_ >= 0.0f && eng::Time::time() >= closeEffectAt_) {
        closeEffectAt_ = -1.0f;
        CloseEffect();
    }
}

void RealPVPEnergyButton::registerType() {
    using E = RealPVPEnergyButton;
    eng::TypeRegistry::add<E>("RealPVPEnergyButton",
                              {ENG_FIELD(E, spriteBGs), ENG_FIELD(E, spriteProgress),
                               ENG_FIELD(E, spriteLight), ENG_FIELD(E, objEffect), ENG_FIELD(E, waitTime)});
}

// ---- hit view ----

namespace {
// Records the node and its whole subtree, parents first, each with its own layer. The pointers are
// raw, so the list must not outlive the tree; DrawView uses it within one call.
void keepLayers(eng::Node& n, std::vector<std::pair<eng::Node*, int>>& out) {
    out.emplace_back(&n, n.layer());
    for (const auto& c : n.children()) keepLayers(*c, out);
}
}  // namespace

// Cleared only when this view is still the registered one, because a later view's awake may have
// taken the place.
HHitDisplay::~HHitDisplay() {
    if (_instance == this) _instance = nullptr;
}

void HHitDisplay::awake() {
    _instance = this;
    // The backdrop stands out of every other camera's sight: it is switched on only while the view
    // draws, on the view's own layer.
    if (_envRoot != nullptr) {
        HTransformUtil::SetLayerRecursively(*_envRoot, kViewLayer);
        _envRoot->activate(false);
    }
    if (_cameraRef != nullptr) {
        // The camera sees the single layer kViewLayer and is left disabled; DrawView calls
        // render() itself when a picture is wanted.
        _cameraRef->cullingMask = 1u << kViewLayer;
        _cameraRef->fogged = false;
        _cameraRef->setEnabled(false);
    }
}

void HHitDisplay::onDestroy() {
    // Gone with the racer's model while showing: the HUD's frame goes too.
    if (_dummy.has_value())
        if (eng::Node* frame = _display.get()) frame->activate(false);
    if (_instance == this) _instance = nullptr;
}

// Picks the camera for a lane. Lightning has its own rotations and fields of view but shares the
// positions. The lane is clamped, so 5 reads entry 2 and -1 reads entry 0, and each list is
// checked for length, so a short list leaves that part of the Shot at its default.
HHitDisplay::Shot HHitDisplay::ShotFor(int lane, HPowerupPropType type) const {
    Shot shot;
    const std::size_t l = static_cast<std::size_t>(std::clamp(lane, 0, 2));
    const bool dog = type == HPowerupPropType::Lightning;
    if (l < _cameraPositions.size()) shot.position = _cameraPositions[l];
    const auto& rotations = dog ? _cameraDogRotations : _cameraRotations;
    const auto& fovs = dog ? _cameraDogFieldOfView : _cameraFieldOfView;
    if (l < rotations.size()) shot.rotation = rotations[l];
    if (l < fovs.size()) shot.fieldOfView = fovs[l];
    return shot;
}

// Decides whether Step moves the backdrop. For the other hits the pieces stay where
// ResetEnvironments put them.
bool HHitDisplay::Scrolls(HPowerupPropType type, HSpecialPropType specialType) {
    return type == HPowerupPropType::Octopus || type == HPowerupPropType::Devil ||
           specialType == HSpecialPropType::HolySheild;
}

void HHitDisplay::ResetEnvironments() {
    for (std::size_t i = 0; i < _environments.size(); ++i) {
        eng::Node* piece = _environments[i];
        if (piece == nullptr) continue;
        eng::Vec3 p = piece->xform().localPosition();
        // Piece i stands at (i - 1) piece lengths: the first one length behind the origin, the
        // second on it, the third one length ahead. A null piece keeps its slot, so the others do
        // not close up.
        p.z = -kPieceLength + kPieceLength * static_cast<float>(i);
        piece->xform().setLocalPosition(p);
    }
}

bool HHitDisplay::Show(Dummy* dummy, HPowerupPropType type, HSpecialPropType specialType, float duration,
                       eng::Node* display) {
    // A hit of the type already on show is refused before anything is touched: neither the clock
    // nor the racer changes. Another type replaces the view at once. Hide sets the type back to
    // Empty, which lets the same type show again.
    if (type == _lastHitType) return false;
    _lastHitType = type;
    _lastHitSpecialType = specialType;
    // Without a racer the middle lane's shot is used.
    const int lane = dummy != nullptr ? std::clamp(dummy->currentLane, 0, 2) : 1;
    const Shot shot = ShotFor(lane, type);
    if (_camera != nullptr) {
        _camera->xform().setLocalPosition(shot.position);
        _camera->xform().setLocalRotation(eng::Quat::euler(shot.rotation));
    }
    if (_cameraRef != nullptr) _cameraRef->fieldOfView = shot.fieldOfView;
    if (_envRoot != nullptr && static_cast<std::size_t>(lane) < _envRootPositions.size())
        _envRoot->xform().setLocalPosition(_envRootPositions[static_cast<std::size_t>(lane)]);
    ResetEnvironments();
    // On the racer: where it runs, the view runs.
    if (eng::Node* model = dummy != nullptr ? dummy->model() : nullptr) node().setParent(model, false);
    // The local transform is reset after the change of parent, so the view sits exactly on the
    // racer's origin whatever it hung on before.
    node().xform().setLocalPosition(eng::Vec3::zero());
    node().xform().setLocalRotation(eng::Quat::identity());
    node().xform().setLocalScale({1, 1, 1});
    // The racer is kept by id, not by pointer, and looked up again at each use, because it may
    // leave while the view still shows.
    _dummy = dummy != nullptr ? std::optional<int>(dummy->PlayerID()) : std::nullopt;
    _duration = std::min(kMaxSeconds, duration);
    _time = 0.0f;
    _display = display;
    // The frame's picture shows what the camera draws, in the picture's proportions.
    if (ui::Picture* view = display != nullptr ? display->findInTree<ui::Picture>(true) : nullptr) {
        // At least one pixel each way, as a frame not laid out yet may have no size. The render
        // target is made again only when the size differs from the last one.
        const int w = std::max(1, static_cast<int>(view->width)),
                  h = std::max(1, static_cast<int>(view->height));
        if (!_picture || _picture->width() != w || _picture->height() != h)
            _picture = std::make_shared<eng::RenderTarget>(w, h);
        view->renderTarget = _picture;
        if (_cameraRef != nullptr) {
            _cameraRef->targetTexture = _picture;
            _cameraRef->fitTo(w, h);
        }
    }
    node().activate(true);
    if (display != nullptr) display->activate(true);
    return true;
}

// Ends the view but keeps it for the next hit. It is taken off the racer's model, so it does not
// go when that model is destroyed, and the type returns to Empty so that Show accepts any real
// type.
void HHitDisplay::Hide() {
    _dummy.reset();
    _time = 0.0f;
    node().activate(false);
    if (eng::Node* frame = _display.get()) frame->activate(false);
    node().setParent(nullptr, false);
    _lastHitType = HPowerupPropType::Empty;
    _lastHitSpecialType = HSpecialPropType::Empty;
}

// Advances the clock and the backdrop; the result says whether the view is still showing. An Empty
// type marks a hidden view, for which nothing is done.
bool HHitDisplay::Step(float dt) {
    if (_lastHitType == HPowerupPropType::Empty) return false;
    _time += dt;
    if (_time > _duration) {
        Hide();
        return false;
    }
    if (!Scrolls(_lastHitType, _lastHitSpecialType)) return true;
    const Dummy* dummy = _dummy.has_value() ? DummyMgr::GetDummyByID(*_dummy) : nullptr;
    // The factor 0.1 is the speed model's SPEED_CONVERT_PARAM: speed 200 over 0.05 s moves the
    // pieces back by 1 unit. If the racer is gone the step is 0 and the backdrop stands still.
    const float step = dummy != nullptr ? dummy->charSpeedDummy().speed() * 0.1f * dt : 0.0f;
    const float wrap = static_cast<float>(_environments.size()) * kPieceLength;
    for (eng::Node* piece : _environments) {
        if (piece == nullptr) continue;
        eng::Vec3 p = piece->xform().localPosition();
        p.z -= step;
        // A piece more than two lengths behind jumps forward by the length of the whole row. With
        // three pieces, one at -2.1 lengths goes to 0.9, so the overshoot is kept and the spacing
        // stays even.
        if (p.z < -2.0f * kPieceLength) p.z += wrap;
        piece->xform().setLocalPosition(p);
    }
    return true;
}

void HHitDisplay::update() {
    Step(eng::Time::delta());
}

// Needs _picture and _cameraRef to be set; lateUpdate checks both before calling.
void HHitDisplay::DrawView(Dummy& dummy) {
    // The racer and the backdrop alone: the racer's model joins the view's layer for the picture and
    // the backdrop stands only while it is drawn.
    std::vector<std::pair<eng::Node*, int>> layers;
    CharacterModel* body = dummy.body();
    if (body != nullptr) {
        // The layers are saved before they are overwritten, since parts of the model may stand on
        // different ones.
        keepLayers(body->node(), layers);
        HTransformUtil::SetLayerRecursively(body->node(), kViewLayer);
    }
    if (_envRoot != nullptr) _envRoot->activate(true);
    _picture->clear({0, 0, 0, 1});
    _cameraRef->render();
    if (_envRoot != nullptr) _envRoot->activate(false);
    // Each node gets its own layer back in the same call, so the model is on kViewLayer only
    // during this render and other cameras find it as before.
    for (const auto& [n, layer] : layers) n->setLayer(layer);
}

void HHitDisplay::lateUpdate() {
    // Drawn only when a frame is presented: headless nothing looks at the picture.
    if (!_dummy.has_value() || !_picture || _cameraRef == nullptr ||
        eng::Engine::current().renderHook.empty())
        return;
    // A racer that has left is not drawn; the picture keeps its last content until Step hides the
    // view.
    if (Dummy* dummy = DummyMgr::GetDummyByID(*_dummy)) DrawView(*dummy);
}

void HHitDisplay::registerType() {
    using H = HHitDisplay;
    eng::TypeRegistry::add<H>(
        "HHitDisplay",
        {ENG_FIELD(H, _camera), ENG_FIELD(H, _cameraRef), ENG_FIELD(H, _envRoot),
         ENG_FIELD(H, _envRootPositions), ENG_FIELD(H, _environments), ENG_FIELD(H, _cameraPositions),
         ENG_FIELD(H, _cameraRotations), ENG_FIELD(H, _cameraFieldOfView), ENG_FIELD(H, _cameraDogRotations),
         ENG_FIELD(H, _cameraDogFieldOfView)});
}

// ---- the HUD ----

bool HInGameScene::Blocks(HPowerupPropType type) {
    // Props that, while active as a buff on the player, lock the prop and energy buttons. Octopus
    // and Devil also hinder the player but leave the buttons usable.
    switch (type) {
        case HPowerupPropType::Missile:
        case HPowerupPropType::Fly:
        case HPowerupPropType::Peel:
        case HPowerupPropType::Bubble:
        case HPowerupPropType::Lightning:
            return true;
        default:
            return false;
    }
}

// Outside the league quitting is open whatever the key. In the league a key of 29 passes, while 3
// and 30 do not.
bool HInGameScene::QuitAllowed(bool league, int matchKey) {
    return !league || (matchKey <= 29 && matchKey != 3);
}

// The handlers capture this, so their subscriptions are held in events_ and dropped in onDestroy
// before the HUD goes.
void HInGameScene::awake() {
    instance_ = this;
    HPowerupManager& props = HPowerupManager::instance();
    events_.push_back(props.onEnergyUpdate().subscribeScoped([this] {
        if (pvpButton != nullptr) pvpButton->UpdateEnergy();
    }));
    events_.push_back(props.onPropUpdate().subscribeScoped([this] { _UpdateProp(); }));
    events_.push_back(props.onTargetPowerupProp().subscribeScoped(
        [this](HPowerupPropType type, float duration) { _OnTargetPowerupProp(type, duration); }));
    events_.push_back(props.onBUFFUpdate().subscribeScoped([this] { _UpdateBUFF(); }));
    events_.push_back(props.onHitTarget().subscribeScoped(
        [this](Dummy* d, HPowerupPropType type, HSpecialPropType special, float duration) {
            _OnHitTarget(d, type, special, duration);
        }));
    // Must be set first, as _InitContent returns at once without it.
    _isInited = true;
    _InitContent();
}

void HInGameScene::onDestroy() {
    events_.clear();
    if (instance_ == this) instance_ = nullptr;
}

// Puts the HUD in its state before the start: controls hidden, prop and buff displays read afresh,
// and no settlement wait left from an earlier race.
void HInGameScene::_InitContent() {
    if (!_isInited) return;
    show(pvpButton, false);
    _UpdateProp();
    _UpdateBUFF();
    show(_followWarning, false);
    show(_conHitDisplay, false);
    // Comes after _UpdateBUFF, which may just have shown this hint.
    show(_hintDevil, false);
    show(_btnQuit, false);
    show(_btnChat, false);
    for (eng::Node* n : _others) show(n, false);
    waiExit = false;
    nextSettleAt_ = -1.0f;
}

void HInGameScene::Show() {
    _InitContent();
}

void HInGameScene::EnableUI() {
    if (pvpButton != nullptr) {
        // HideLight lays down the dimmed look first; UpdateEnergy then paints the real energy over
        // it. In the other order a full gauge would end up hidden.
        pvpButton->HideLight();
        pvpButton->UpdateEnergy();
        show(pvpButton, true);
    }
    const bool league = leagueType() == tLeagueType::League;
    show(_btnQuit, QuitAllowed(league, LeagueMatchMgr::Instance().matchKey));
    show(_btnChat, OnlineSettings::instance().isGameChatEnable());
    for (eng::Node* n : _others) show(n, true);
    // The treasure worn in the race's slot, for a player past his first mission set.
    if (treausureItem != nullptr) {
        eng::Node* holder = treausureItem->node().parent();
        // Hidden first, so that a player who fails the conditions below sees no empty holder.
        show(holder, false);
        PlayerInfo& profile = PlayerInfo::Instance();
        if (profile.Missions().missionCompletedSum() > 1 && OnlineSettings::instance().IsTreasureOpen() &&
            Globals::hasSIM) {
            treausureItem->UpdateUI(profile.Treasures().treasureIDInWear(3));
            show(holder, true);
        }
    }
}

// Also closes an open quit question. A running settlement wait is left alone; Hide is the one that
// drops it.
void HInGameScene::DisableUI() {
    for (eng::Node* n : _others) show(n, false);
    show(pvpButton, false);
    show(_btnPowerup, false);
    show(_btnPowerup2, false);
    show(_btnQuit, false);
    show(_btnChat, false);
    if (HUIModal::IsShown())
        if (HUIModal* modal = HUIModal::instance()) modal->ClearModal();
}

void HInGameScene::Hide() {
    // The settlement wait belongs to the race on screen: a race ended otherwise takes no late reply.
    waiExit = false;
    nextSettleAt_ = -1.0f;
    if (HUIModal::IsShown())
        if (HUIModal* modal = HUIModal::instance()) modal->ClearModal();
}

void HInGameScene::EnableUIStatic() {
    if (instance_ != nullptr) instance_->EnableUI();
}

void HInGameScene::DisableUIStatic() {
    if (instance_ != nullptr) instance_->DisableUI();
}

void HInGameScene::_UpdateProp() {
    HPowerupManager& props = HPowerupManager::instance();
    const HPowerupPropType first = props.GetPowerupPropType(0), second = props.GetPowerupPropType(1);
    const auto paint = [](ui::Sprite* img, ui::Button* btn, HPowerupPropType type) {
        const std::string name(PropSpriteName(type));
        if (img != nullptr) img->spriteName = name;
        // The button's face in its normal state is the prop's picture too.
        if (btn != nullptr)
            if (auto* face = btn->node().get<ui::Sprite>()) face->spriteName = name;
    };
    paint(_imgPowerup, _btnPowerup, first);
    paint(_imgPowerup2, _btnPowerup2, second);
    // The two buttons appear together: with a prop in either slot the first one shows, and the
    // second too if the race has a second slot, even when its own slot is empty. They go when both
    // slots are empty.
    const bool any = first != HPowerupPropType::Empty || second != HPowerupPropType::Empty;
    show(_btnPowerup, any);
    show(_btnPowerup2, any && RealPVPManager::Instance().ShowSecondRealPvpItem());
}

// A return of Empty means that no prop was used, and the hint tells the player so.
void HInGameScene::OnPropTap(int slot) {
    if (blocked_) return;
    if (HPowerupManager::instance().UsePowerupProp(slot) == HPowerupPropType::Empty &&
        _hintDevil != nullptr) {
        _hintDevil->text = Strings::Get("REAL_PVP_FIGHT_TARGER_EMPTY");
        show(_hintDevil, true);
    }
}

void HInGameScene::OnClickEnergy() {
    HPowerupManager& props = HPowerupManager::instance();
    if (blocked_ || !props.CanReleaseEnergy()) return;
    // Dimmed before the release, so an energy update raised by ReleaseEnergy paints over the
    // dimmed look and is not wiped by it.
    if (pvpButton != nullptr) pvpButton->HideLight();
    props.ReleaseEnergy();
    EventLog::LogStr(EventLogType::RealPVP_UsePowerup, "Energy", "");
}

void HInGameScene::_UpdateBUFF() {
    const std::vector<HPowerupBUFF>& buffs = HPowerupManager::instance().buffs();
    // Bars and buffs are paired in list order. With three bars, five buffs show the first three,
    // and one buff leaves the last two bars hidden.
    const std::size_t n = std::min(_buffProgress.size(), buffs.size());
    for (std::size_t i = 0; i < n; ++i)
        if (_buffProgress[i] != nullptr)
            _buffProgress[i]->UpdateContent(std::string(PropSpriteName(buffs[i].type)), buffs[i].from,
                                            buffs[i].to, true);
    for (std::size_t i = n; i < _buffProgress.size(); ++i) show(_buffProgress[i], false);
    if (HPowerupManager::instance().isInDevil() && _hintDevil != nullptr) {
        _hintDevil->text = Strings::Get("PVP_OPERATE_CHANGE");
        show(_hintDevil, true);
    }
    bool blocked = false, octopus = false;
    // Runs over the full buff list, so a buff that found no bar still blocks the buttons or hides
    // the tags.
    for (const HPowerupBUFF& b : buffs) {
        blocked = blocked || Blocks(b.type);
        octopus = octopus || b.type == HPowerupPropType::Octopus;
    }
    // Under the octopus's ink the tags ahead go; those pinned at the bottom stay.
    if (PVPHeadInformation* tags = PVPHeadInformation::Instan()) tags->SetActiveAccordingToDistance(!octopus);
    // Kept as well as the buttons' own state, because OnPropTap and OnClickEnergy check it
    // themselves.
    blocked_ = blocked;
    // Enabled equal to blocked means the button is in the wrong state, so only those buttons are
    // switched.
    for (ui::Button* b : {_btnEnergy, _btnPowerup, _btnPowerup2})
        if (b != nullptr && b->isEnabled() == blocked) b->setIsEnabled(!blocked);
}

// Warns of these five kinds only; for any other the warning is left as it is.
void HInGameScene::_OnTargetPowerupProp(HPowerupPropType type, float duration) {
    switch (type) {
        case HPowerupPropType::Missile:
        case HPowerupPropType::Fly:
        case HPowerupPropType::Octopus:
        case HPowerupPropType::Devil:
        case HPowerupPropType::Lightning:
            if (_followWarning != nullptr)
                _followWarning->UpdateContent(std::string(PropSpriteName(type)), duration);
            return;
        default:
            return;
    }
}

void HInGameScene::_OnHitTarget(Dummy* dummy, HPowerupPropType type, HSpecialPropType special,
                                float duration) {
    // Only a hit on a racer that is still running is shown.
    if (dummy == nullptr || dummy->characterState() != DummyStateType::DummyRunning) return;
    // The view is cloned from its template on first need and registers itself in awake, so later
    // hits reuse it. If it was destroyed along with a racer's model, the next hit clones a new
    // one.
    HHitDisplay* view = HHitDisplay::Instance();
    if (view == nullptr && !_hitDisplayPrefab.empty()) {
        const auto tpl = eng::Resources::exists(_hitDisplayPrefab, ".node.json")
                             ? eng::Resources::loadTemplate(_hitDisplayPrefab)
                             : nullptr;
        if (tpl == nullptr) {
            eng::Log::error("HInGameScene: no hit view template " + _hitDisplayPrefab);
            // Emptying the path makes later hits skip the lookup, so the error is logged once.
            _hitDisplayPrefab.clear();
            return;
        }
        view = world().clone(*tpl, nullptr).get<HHitDisplay>();
    }
    if (view != nullptr) view->Show(dummy, type, special, duration, _conHitDisplay);
}

// ---- quitting ----

void HInGameScene::_OnClickBtnQuit() {
    // A second question is not opened over a shown modal, nor once the player has already quit.
    if (waiExit || HUIModal::IsShown()) return;
    HUIModal* modal = HUIModal::instance();
    if (modal == nullptr) return;
    modal->Show(
        node(), Strings::Get(std::string_view("REAL_PVP_QUIT_QUESTION")), [this] { ConfirmQuit(); },
        [] { EventLog::LogStr(EventLogType::RealPVP, "RealPVPBack_Cancel", ""); },
        Strings::Get(std::string_view("OK")), Strings::Get(std::string_view("UI_LAYOUT_CANCEL")));
}

// Leaves the room and gives up the race. A friend room has no settlement to fetch and ends at
// once; otherwise waiExit keeps the HUD asking for the result until StepSettlement or
// TakeSettlement ends the race. The guard at the top makes a repeated confirmation during that
// wait harmless.
void HInGameScene::ConfirmQuit() {
    if (waiExit) return;
    NetDirector::LeaveRoom();
    pvpSettleSendNum = kSettleRequests;
    const bool friendRoom = leagueType() == tLeagueType::FriendRoom;
    if (friendRoom)
        EndRace();
    else
        waiExit = true;
    NetDirector::Rule_Surrender(Corvala::_userid());
    if (Runner* runner = Runner::Instance())
        if (HCharSpeedBase* speed = runner->charSpeed()) speed->End();
    HPowerupManager::instance().Clear();
    PVPHeadInformation::HideStatic();
    EventLog::LogStr(EventLogType::RealPVP, "RealPVPBack_OK", "");
    // Due immediately, so the first request leaves at the next StepSettlement.
    if (!friendRoom) nextSettleAt_ = eng::Time::time();
}

void HInGameScene::EndRace() {
    if (Game* game = Game::Instance()) game->RealPVPDisconnectedEnd();
}

// League races and the rest take their request from different managers; the reply is handled the
// same way.
void HInGameScene::SendSettlement() {
    const bool league = leagueType() == tLeagueType::League;
    GenericNetworkManager::NetworkRequest request = league
                                                        ? LeagueMatchMgr::Instance().RealPVPnetword()
                                                        : RealPVPNetworkManager::Instance().RealPVPnetword();
    request.printResult = true;
    // The reply may come after the HUD is gone: it is taken only by the HUD still waiting.
    GenericNetworkManager::Instance().GenericAPICall_RealPVP(
        std::move(request), [](const GenericNetworkManager::NetworkResult& result) {
            if (HInGameScene* hud = instance_) hud->TakeSettlement(result);
        });
}

// Were kSettleRequests 3 and the interval 2 s, requests would go out at 0, 2 and 4 s and the race
// would end without a result at 6 s. The last request thus has a full interval to be answered.
void HInGameScene::StepSettlement() {
    if (!waiExit || nextSettleAt_ < 0.0f || eng::Time::time() < nextSettleAt_) return;
    if (pvpSettleSendNum < 1) {
        waiExit = false;
        nextSettleAt_ = -1.0f;
        EndRace();
        return;
    }
    --pvpSettleSendNum;
    // The next time is set before sending, so a reply handled inside the call has the last word on
    // it.
    nextSettleAt_ = eng::Time::time() + kSettleInterval;
    SendSettlement();
}

// True only when the player's own entry was found and the race ended. Once that has happened
// waiExit is false, so late replies to earlier requests are dropped here.
bool HInGameScene::TakeSettlement(const GenericNetworkManager::NetworkResult& result) {
    if (!waiExit || !result.succeeded() || !result.jsonData) return false;
    const PvpReply::Json* data = PvpReply::Find(*result.jsonData, "data");
    const PvpReply::Json* settle = data != nullptr ? PvpReply::Find(*data, "settle") : nullptr;
    // A reply that does not read is logged; the next request asks again.
    const char* fault = data == nullptr       ? "no data"
                        : settle == nullptr   ? "no settle list"
                        : !settle->is_array() ? "the settle list is no list"
                                              : nullptr;
    // The checks above run in order, so the list test is reached only with a settle value present.
    if (fault != nullptr) {
        eng::Log::info(std::string("------中途退出游戏拉取结算结果异常 ：") + fault);
        return false;
    }
    const std::string& own = Corvala::_userid();
    const bool leagueRace = leagueType() == tLeagueType::League;
    for (const PvpReply::Json& entry : *settle) {
        const RealPVPSettlePlayer player = RealPVPSettlePlayer::Read(entry, leagueRace, own);
        if (player.UID() != own) continue;
        // The wait is closed before EndRace, so no further request or reply can end the race a
        // second time.
        pvpSettleSendNum = 0;
        waiExit = false;
        nextSettleAt_ = -1.0f;
        LeagueMatchMgr& league = LeagueMatchMgr::Instance();
        league.matchKey = player.MatchKey();
        league.states = player.states();
        // The keys "1" to "3" fill matchScore[0] to matchScore[2]. A missing key leaves the old
        // score, and a value that does not read as a number gives 0.
        if (const PvpReply::Json* detail = PvpReply::Find(*data, "detail");
            detail != nullptr && detail->is_object())
            for (int i = 0; i < 3; ++i)
                if (const PvpReply::Json* v = PvpReply::Find(*detail, std::to_string(i + 1)))
                    league.matchScore[static_cast<std::size_t>(i)] = PvpReply::Int(*v).value_or(0);
        EndRace();
        return true;
    }
    // No entry for this player yet: the wait goes on and the next request asks again.
    return false;
}

void HInGameScene::update() {
    StepSettlement();
    // Escape works as the quit button, but only while that button is visible and no modal is open.
    if (_btnQuit != nullptr && _btnQuit->isActiveInTree() && !HUIModal::IsShown() &&
        eng::Input::getKeyDown(eng::KeyCode::Escape))
        _OnClickBtnQuit();
}

void HInGameScene::registerType() {
    using H = HInGameScene;
    eng::TypeRegistry::add<H>(
        "HInGameScene",
        {ENG_FIELD(H, _btnQuit), ENG_FIELD(H, _btnEnergy), ENG_FIELD(H, _btnPowerup),
         ENG_FIELD(H, _imgPowerup), ENG_FIELD(H, _btnPowerup2), ENG_FIELD(H, _imgPowerup2),
         ENG_FIELD(H, _followWarning), ENG_FIELD(H, _buffProgress), ENG_FIELD(H, _conHitDisplay),
         ENG_FIELD(H, _hitDisplayPrefab), ENG_FIELD(H, _hintDevil), ENG_FIELD(H, _btnChat),
         ENG_FIELD(H, treausureItem), ENG_FIELD(H, _others), ENG_FIELD(H, pvpButton)});
    // The gauge and the hit view are registered here too, so one call covers the HUD's three
    // component types.
    RealPVPEnergyButton::registerType();
    HHitDisplay::registerType();
}
