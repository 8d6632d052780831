/*
 * Drives small HUD pieces that appear when given content and hide again by the clock, beside a
 * lookup for shared icons and sounds. For the timed pieces, UpdateContent stores the content and
 * the time span and activates the node; update then runs until the span is over and deactivates
 * it. The follower and the flash add up frame deltas from zero, while the progress bar compares
 * the engine's clock with absolute start and end times. The player card and the self-hiding object
 * do their work in onEnable instead. The lookup table sits in one process-wide slot that is filled
 * on first use.
 */
#include "ui/framework/widgets/SmallWidgets.h"

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widget.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/leaderboards/Tournament.h"
#include "online/platform/Corvala.h"
#include "ui/framework/Strings.h"

namespace {
// The function-local static is built on the first call, so the slot is ready whatever the order in
// which other static objects are initialised.
std::shared_ptr<const HUIResourcer>& resourcerSlot() {
    static std::shared_ptr<const HUIResourcer> slot;
    return slot;
}
}  // namespace

const HUIResourcer* HUIResourcer::instance() {
    auto& slot = resourcerSlot();
    // A load that yields nothing leaves the slot empty, so the next call tries again; after a
    // success the same object is returned until ResetForTests.
    if (!slot) slot = eng::Resources::loadData<HUIResourcer>(kPath);
    return slot.get();
}

// Drops the slot's reference, so a raw pointer taken from instance() earlier must not be used
// after this call.
void HUIResourcer::ResetForTests() {
    resourcerSlot().reset();
}

// List order decides: if two atlases hold the same name, the earlier one wins. Empty entries are
// skipped.
std::shared_ptr<ui::Atlas> HUIResourcer::GetAtlasForSpriteName(const std::string& name) const {
    for (const auto& a : _atlas)
        if (a && a->sprite(name)) return a;
    return nullptr;
}

void HUIResourcer::UpdateSprite(ui::Sprite& sprite, const std::string& name) const {
    auto atlas = GetAtlasForSpriteName(name);
    if (!atlas) return;
    // The name is emptied before the atlas changes, so the old name is never paired with the new
    // atlas.
    sprite.spriteName.clear();
    sprite.atlas = std::move(atlas);
    sprite.spriteName = name;
}

void HUIResourcer::SetItemIcon(ui::Sprite& sprite, const std::string& name) {
    const HUIResourcer* resourcer = instance();
    if (resourcer && resourcer->GetAtlasForSpriteName(name))
        resourcer->UpdateSprite(sprite, name);
    else
        sprite.spriteName = name;
}

// The result points into _realPvpAudios and is valid only while that vector is unchanged. Entries
// without a clip are passed over, and an unknown name gives null.
const AudioClipInfo* HUIResourcer::GetAudio(const std::string& name) const {
    for (const AudioClipInfo& a : _realPvpAudios)
        if (a.Clip && a.Clip->name() == name) return &a;
    return nullptr;
}

namespace {
void setSprite(ui::Sprite* s, const std::string& name) {
    if (s) s->spriteName = name;
}
}  // namespace

void HUIFollower::UpdateContent(eng::Camera* camera3D, eng::Node* followTrans, const std::string& spriteName,
                                float duration) {
    // Callers that give no offset get _offset, the one set in the layout.
    UpdateContent(camera3D, followTrans, spriteName, duration, _offset);
}

void HUIFollower::UpdateContent(eng::Camera* camera3D, eng::Node* followTrans, const std::string& spriteName,
                                float duration, eng::Vec2 followOffset) {
    _camera3D = camera3D;
    _followTrans = followTrans;
    setSprite(_imgIcon, spriteName);
    _followOffset = {followOffset.x, followOffset.y, 0};
    _duration = duration;
    // Restarting the count lets a call on an icon that is already showing give it the full new
    // duration.
    _time = 0;
    node().activate(true);
}

void HUIFollower::update() {
    _time += eng::Time::delta();
    // Time is counted before the camera and target are checked, so the icon expires on schedule
    // even when it has nothing to follow.
    if (_time > _duration) {
        _time = 0;
        node().activate(false);
        return;
    }
    // The UI's own camera is its root: without one the icon stays where it is.
    const ui::Root* root = node().findInParents<ui::Root>();
    if (!_camera3D || !_followTrans || !root) return;
    const eng::Vec3 screen = _camera3D->worldToScreenPoint(_followTrans->xform().position());
    // The target goes from the 3D world to screen pixels, then to the UI root's world, then into
    // the parent's local space. The offset is added last, so it is measured in the parent's local
    // units and not in pixels or 3D units.
    const eng::Vec3 world = root->screenToWorld({screen.x, screen.y});
    const eng::Node* parent = node().parent();
    const eng::Vec3 local = parent ? parent->xform().inverseTransformPoint(world) : world;
    node().xform().setLocalPosition(local + _followOffset);
}

// Each stored node or component pointer is replaced by what the clone map gives for it; a new
// pointer field in the class needs its own line here.
void HUIFollower::remapReferences(const eng::CloneMap& map) {
    _imgIcon = map.map(_imgIcon);
    _camera3D = map.map(_camera3D);
    _followTrans = map.map(_followTrans);
}

void HUIFlash::UpdateContent(const std::string& spriteName, float duration) {
    setSprite(_imgIcon, spriteName);
    _duration = duration;
    _time = 0;
    node().activate(true);
}

void HUIFlash::update() {
    _time += eng::Time::delta();
    // The icon stays up while the count equals the duration and goes once it is exceeded: with a
    // duration of 2 and frames of 0.5, the fourth frame keeps it and the fifth, at 2.5, hides it.
    if (_time <= _duration) return;
    _time = 0;
    node().activate(false);
}

void HUIFlash::remapReferences(const eng::CloneMap& map) {
    _imgIcon = map.map(_imgIcon);
    _scaler = map.map(_scaler);
}

void HUIProgress::UpdateContent(const std::string& spriteName, float from, float to, bool isDecrease) {
    setSprite(_imgIcon, spriteName);
    _from = from;
    _to = to;
    _isDecrease = isDecrease;
    // Step runs first so the bar already has its value when the node appears, and a span that has
    // already ended never shows it.
    if (Step() && !node().isActiveSelf()) node().activate(true);
}

bool HUIProgress::Step() {
    const float now = eng::Time::time();
    if (now > _to) {
        if (node().isActiveSelf()) node().activate(false);
        return false;
    }
    const float span = _to - _from;
    // From 10 to 14 at time 11 gives p = 0.25, shown as 0.25 when filling or 0.75 when decreasing.
    // A span of zero or less counts as complete, which avoids dividing by zero.
    const float p = span > 0 ? (now - _from) / span : 1.0f;
    if (_barProgress) _barProgress->setValue(_isDecrease ? 1.0f - p : p);
    return true;
}

void HUIProgress::remapReferences(const eng::CloneMap& map) {
    _barProgress = map.map(_barProgress);
    _imgIcon = map.map(_imgIcon);
}

std::string HUIPlayer::FormatId(const std::string& userId) {
    if (userId.empty()) return {};
    // The odd characters go in front so that the remaining groups are all full: ten characters
    // "1234567890" give a head of 2 and the result "ID: 12 3456 7890".
    const std::size_t head = userId.size() % 4;
    std::string out = "ID: " + userId.substr(0, head);
    for (std::size_t i = head; i < userId.size(); i += 4) out += " " + userId.substr(i, 4);
    return out;
}

// Only places 1 to 4 have a text; any other rank gives an empty string, which blanks the label.
std::string HUIPlayer::TopRunText(int rankOfLastWeek) {
    switch (rankOfLastWeek) {
        case 1:
            return Strings::Get(std::string_view("TOPRUN_LAST_WEEK_PLACE_1"));
        case 2:
            return Strings::Get(std::string_view("TOPRUN_LAST_WEEK_PLACE_2"));
        case 3:
            return Strings::Get(std::string_view("TOPRUN_LAST_WEEK_PLACE_3"));
        case 4:
            return Strings::Get(std::string_view("TOPRUN_LAST_WEEK_PLACE_4"));
        default:
            return {};
    }
}

void HUIPlayer::onEnable() {
    if (_txtPlayerID) _txtPlayerID->text = FormatId(Corvala::_userid());
    if (_txtPlayerName) _txtPlayerName->text = PlayerInfo::Instance().playerNickName();
    // A downloaded avatar shows the bound WeChat picture once it has loaded; otherwise the current
    // character's sprite.
    std::shared_ptr<const eng::Texture2D> picture;
    if (MyAvatarManager::HasInstance() && MyAvatarManager::Instance().IsWeChatAvatar())
        picture = BindWeChatManager::Instance().MyWeChatProfile();
    // Both a picture and a widget to draw it are needed; lacking either, the card falls back to
    // the character sprite. Each branch switches the other image off, so the two never overlap
    // after a refresh.
    if (picture && _imgPhotoRemote) {
        if (_imgPhotoLocal) _imgPhotoLocal->setEnabled(false);
        _imgPhotoRemote->texture = std::move(picture);
        _imgPhotoRemote->setEnabled(true);
    } else {
        if (_imgPhotoRemote) _imgPhotoRemote->setEnabled(false);
        if (_imgPhotoLocal) {
            _imgPhotoLocal->setEnabled(true);
            // The character's enum name doubles as the sprite name, so renaming an enum value
            // changes which sprite is looked up.
            _imgPhotoLocal->spriteName =
                std::string(NameOf(PlayerInfo::Instance().Collection().currentCharacter()));
        }
    }
    if (_txtTopRunDes) _txtTopRunDes->text = TopRunText(Tournament::Instance().rankOfLastWeek);
}

void HUIPlayer::remapReferences(const eng::CloneMap& map) {
    _txtPlayerID = map.map(_txtPlayerID);
    _txtPlayerName = map.map(_txtPlayerName);
    _imgPhotoLocal = map.map(_imgPhotoLocal);
    _imgPhotoRemote = map.map(_imgPhotoRemote);
    _txtTopRunDes = map.map(_txtTopRunDes);
}

// Objects are switched before the colour range is checked, so an index outside both lists, such as
// -1, hides every state object and leaves the widgets' colours alone. An index with an object but
// no colour still switches the object.
void HUITab::UpdateState(int stateIndex) {
    for (std::size_t i = 0; i < _tabStateGOs.size(); ++i)
        if (_tabStateGOs[i]) _tabStateGOs[i]->activate(static_cast<int>(i) == stateIndex);
    if (stateIndex < 0 || stateIndex >= static_cast<int>(_tabStateColors.size())) return;
    for (ui::Widget* w : _tabStateWidgets)
        if (w) w->color = _tabStateColors[static_cast<std::size_t>(stateIndex)];
}

void HUITab::remapReferences(const eng::CloneMap& map) {
    // The loop variable is a reference to the pointer, so the mapped value is written back into
    // the vector.
    for (auto*& n : _tabStateGOs) n = map.map(n);
    for (auto*& w : _tabStateWidgets) w = map.map(w);
}

void HSetActive::onEnable() {
    if (_disableTime <= 0) return;
    // The object is passed as a parameter and not captured: a coroutine copies its parameters into
    // its own frame, while captures would die with this temporary lambda before the wait is over.
    startRoutine([](HSetActive* self) -> eng::Routine {
        co_yield eng::ScaledSeconds{self->_disableTime};
        self->node().activate(false);
    }(this));
}

namespace uiwidgets {
// Fields set by UpdateContent at run time, such as _time, _followOffset, _from and _to, are not
// registered.
void registerSmallWidgetTypes() {
    using eng::TypeRegistry;
    TypeRegistry::add<HUIResourcer>(
        "HUIResourcer", {ENG_FIELD(HUIResourcer, _atlas), ENG_FIELD(HUIResourcer, _iosQCode),
                         ENG_FIELD(HUIResourcer, _androidQCode), ENG_FIELD(HUIResourcer, _iosIcon),
                         ENG_FIELD(HUIResourcer, _androidIcon), ENG_FIELD(HUIResourcer, _realPvpAudios)});
    TypeRegistry::add<HUIFollower>(
        "HUIFollower",
        {ENG_FIELD(HUIFollower, _imgIcon), ENG_FIELD(HUIFollower, _offset), ENG_FIELD(HUIFollower, _camera3D),
         ENG_FIELD(HUIFollower, _followTrans), ENG_FIELD(HUIFollower, _duration)});
    TypeRegistry::add<HUIFlash>("HUIFlash", {ENG_FIELD(HUIFlash, _imgIcon), ENG_FIELD(HUIFlash, _scaler),
                                             ENG_FIELD(HUIFlash, _duration)});
    TypeRegistry::add<HUIProgress>("HUIProgress",
                                   {ENG_FIELD(HUIProgress, _barProgress), ENG_FIELD(HUIProgress, _imgIcon)});
    TypeRegistry::add<HUIPlayer>("HUIPlayer",
                                 {ENG_FIELD(HUIPlayer, _txtPlayerID), ENG_FIELD(HUIPlayer, _txtPlayerName),
                                  ENG_FIELD(HUIPlayer, _imgPhotoLocal), ENG_FIELD(HUIPlayer, _imgPhotoRemote),
                                  ENG_FIELD(HUIPlayer, _txtTopRunDes)});
    TypeRegistry::add<HUITab>("HUITab", {ENG_FIELD(HUITab, _tabStateGOs), ENG_FIELD(HUITab, _tabStateColors),
                                         ENG_FIELD(HUITab, _tabStateWidgets)});
    TypeRegistry::add<HSetActive>("HSetActive", {ENG_FIELD(HSetActive, _disableTime)});
}
}  // namespace uiwidgets
