/*
 * Projects racers onto the HUD and lays out their tags there. InitInfo clones one tag per foreign
 * dummy and starts it; from then on lateUpdate has each tag place itself through UpdateInfo and,
 * when there are exactly two, separates them. Placement goes from world position through clip
 * space to layer units, using the static half-size range that all tags share. Show has to run
 * before InitInfo, because it reads the bend vector that the new tags copy. Chat arrives by a
 * subscription that a tag holds while it is enabled.
 */
#include "pvp/net/PVPHeadInformation.h"

#include <algorithm>
#include <cmath>

#include "data/store/EnumNames.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Vec4.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterModel.h"
#include "online/platform/Corvala.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/rooms/RealPVPGameChatPanel.h"
#include "run/character/Character.h"
#include "ui/framework/Strings.h"

namespace {
// Compares first, so callers may repeat the same request without activating the node again.
void show(eng::Node* n, bool on) {
    if (n != nullptr && n->isActiveSelf() != on) n->activate(on);
}
template <class W>
void show(W* w, bool on) {
    if (w != nullptr) show(&w->node(), on);
}
void setLocal(eng::Node* n, eng::Vec3 p) {
    if (n != nullptr && n->xform().localPosition() != p) n->xform().setLocalPosition(p);
}
eng::Vec3 racerWorld(const Dummy& d) {
    // The shown model wins over the dummy's game position, which serves as the fallback while
    // there is no model.
    if (eng::Node* model = d.model()) return model->xform().position();
    return d.gamePosition;
}
}  // namespace

// ---- one tag ----

eng::Vec3 PVPHeadInformationItem::GetFitPos(bool isBotton, eng::Vec3 pos) {
    // With range.y at 360 the bottom row is -367 and the highest place is 326. A racer behind the
    // camera goes to the bottom row whatever its projected y; z passes through unchanged.
    const float bottom = -kBottomDrop - range.y;
    eng::Vec3 out{std::clamp(pos.x, -range.x, range.x), 0.0f, pos.z};
    if (isBotton || pos.y < bottom)
        out.y = bottom;
    else
        out.y = std::min(pos.y, range.y - kTopMargin);
    return out;
}

float PVPHeadInformationItem::ScaleFor(float lead) {
    // Falls linearly with the lead: 20 gives 1.0, 260 gives 0.85 and 500 gives 0.7. The clamp
    // holds both ends, so a racer behind the camera has scale 1.
    return std::clamp(lead / -1600.0f + 1.0125f, 0.7f, 1.0f);
}

PVPHeadInformationItem::Placement PVPHeadInformationItem::Place(const eng::Mat4& viewProjection, eng::Vec3 p,
                                                                float cameraZ, float offsetY,
                                                                eng::Vec2 distort, float z) {
    Placement out;
    const float lead = p.z - cameraZ;
    const bool behind = p.z < cameraZ;
    // Farther racers are projected as if 500 ahead. The scale still uses the real lead, which by
    // then has reached its lower limit anyway.
    if (lead > kFarthest) p.z = cameraZ + kFarthest;
    out.scale = ScaleFor(lead);
    // Cuts the height to two decimals toward zero, so 12.349 becomes 12.34.
    const float height = std::trunc((p.y + offsetY) * 100.0f) / 100.0f;
    eng::Vec4 clip = viewProjection * eng::Vec4{p.x, height, p.z, 1.0f};
    const float w = clip.w;
    // One of the two factors of w cancels in the division below, so the shift on screen grows
    // linearly with depth. With distort.x 0.001 and w 100, clip.x gains 10, which is 0.1 after the
    // division and 64 units at a range.x of 640.
    clip.x += distort.x * w * w;
    clip.y += distort.y * w * w;
    // A point in the camera's own plane has w 0; it goes to the centre instead of dividing by
    // zero.
    const float sx = w != 0.0f ? clip.x / w * range.x : 0.0f;
    const float sy = w != 0.0f ? clip.y / w * range.y : 0.0f;
    out.flipped = sx > range.x - kRightFlipMargin;
    // The behind flag is needed because a perspective divide by a negative w mirrors the point, so
    // its y says nothing useful there.
    out.local = GetFitPos(behind, {sx, sy, z});
    return out;
}

void PVPHeadInformationItem::StartInUI(eng::Camera* camS, eng::Camera* camUI, Dummy* refer,
                                       const std::string& nickName, const std::string& iconName,
                                       float offsetY, eng::Vec2 distort, const std::string& uid) {
    // The dummy is kept as a plain pointer and read on later updates, so it must outlive the tag
    // or the tag must be cleared first. The cameras are held by references that UpdateInfo tests
    // for null.
    _refer = refer;
    _caneraScene = eng::Ref<eng::Camera>(camS);
    _caneraUI = eng::Ref<eng::Camera>(camUI);
    _isInUI = true;
    _offsetY = offsetY;
    _Distort = distort;
    if (_icon != nullptr) {
        _icon->spriteName = iconName;
        // A character the picture atlas has no head for shows the first runner's.
        if (_icon->atlas && _icon->atlasSprite() == nullptr) _icon->spriteName = "slick";
    }
    if (_name != nullptr) _name->text = nickName;
    // Takes the first UI root alone. Since range is static, starting one tag sets the layout
    // limits for all: a root of 1280 by 720 gives 640 and 360. With no engine or no root the
    // previous value stays.
    if (eng::Engine::hasCurrent())
        for (ui::Root* root : ui::Root::all(eng::World::current())) {
            const eng::Vec2 size = root->virtualSize();
            range = {size.x * 0.5f, size.y * 0.5f};
            break;
        }
    m_uid = uid;
    if (m_chatComponent != nullptr) show(&m_chatComponent->node(), false);
}

void PVPHeadInformationItem::StartInScene(eng::Camera* camS, Dummy* refer, float offsetY, bool fixedSize) {
    _refer = refer;
    _caneraScene = eng::Ref<eng::Camera>(camS);
    _isInUI = false;
    _offsetY = offsetY;
    _fixedSize = fixedSize;
    _pixeWHalf = camS != nullptr ? camS->pixelWidth * 0.5f : 0.0f;
    _pixeHHalf = camS != nullptr ? camS->pixelHeight * 0.5f : 0.0f;
}

float PVPHeadInformationItem::GetSizeWidth() const {
    // The result is in layer units at the current scale: a name 200 wide gives 60 at scale 1 and
    // 48 at scale 0.8. Separate uses it as the width of the tag's box.
    const float nameWidth = _name != nullptr ? static_cast<float>(_name->width) : 0.0f;
    return _scale * (nameWidth * 0.15f + 30.0f);
}

void PVPHeadInformationItem::ApplySide(float x) {
    // On the right side the name is moved left by its own drawn width plus the margin: a width of
    // 200 puts it at x -63. The line is mirrored by a negative x scale. The threshold is the one
    // Place uses for flipped.
    const bool right = x > range.x - kRightFlipMargin;
    const float nameWidth = _name != nullptr ? static_cast<float>(_name->width) : 0.0f;
    if (_name != nullptr)
        setLocal(&_name->node(),
                 right ? eng::Vec3{nameWidth * -0.15f - 33.0f, 24.0f, 0.0f} : eng::Vec3{33.0f, 24.0f, 0.0f});
    if (_iconRange != nullptr) setLocal(&_iconRange->node(), {right ? -18.0f : 18.0f, 19.0f, 0.0f});
    if (_line != nullptr) {
        setLocal(&_line->node(), {right ? -2.0f : 2.0f, 7.0f, 0.0f});
        const eng::Vec3 s{right ? -1.0f : 1.0f, 1.0f, 1.0f};
        if (_line->node().xform().localScale() != s) _line->node().xform().setLocalScale(s);
    }
    if (m_chatComponent != nullptr) setLocal(&m_chatComponent->node(), {right ? -52.0f : 36.0f, 58.0f, 0.0f});
}

void PVPHeadInformationItem::UpdatePos(eng::Vec3 pos) {
    // Laid out again because a sideways push can carry the tag across the flip threshold.
    ApplySide(pos.x);
    node().xform().setLocalPosition(pos);
}

void PVPHeadInformationItem::UpdateInfo() {
    // Does nothing until a racer and a scene camera are set, or once that camera is gone.
    eng::Camera* scene = _caneraScene.get();
    if (_refer == nullptr || scene == nullptr) return;
    if (!_isInUI) {
        // The scene-space tag only looks its racer up.
        (void)scene->worldToScreenPoint(racerWorld(*_refer) + eng::Vec3{0.0f, _offsetY, 0.0f});
        return;
    }
    if (_caneraUI.get() == nullptr) return;
    const eng::Vec3 p = racerWorld(*_refer);
    const DummyStateType state = _refer->characterState();
    // This branch follows the head joint, or the racer's position without one, at full scale. It
    // applies no clamping, flipping or bend and leaves the tag's activation as it was.
    if (state == DummyStateType::None || (_refer->netPlayerBehavior && state == DummyStateType::PVPEnd)) {
        // A racer not yet running, or a remote one that has finished, keeps its tag at its head.
        CharacterModel* body = _refer->body();
        eng::Node* head = body != nullptr ? body->HeadJoint() : nullptr;
        const eng::Vec3 screen = scene->worldToScreenPoint(head != nullptr ? head->xform().position() : p);
        // Turns pixels into layer units centred on the screen: pixel 960 of 1280 is 0.75, hence
        // 0.25 right of the centre, hence 320 at a range.x of 640. A camera with no width yields
        // 0.
        const float sx =
            scene->pixelWidth > 0.0f ? (screen.x / scene->pixelWidth - 0.5f) * 2.0f * range.x : 0.0f;
        const float sy =
            scene->pixelHeight > 0.0f ? (screen.y / scene->pixelHeight - 0.5f) * 2.0f * range.y : 0.0f;
        node().xform().setLocalPosition({sx, sy, 0.0f});
        node().xform().setLocalScale(eng::Vec3::one());
        _scale = 1.0f;
        if (m_chatComponent != nullptr) setLocal(&m_chatComponent->node(), {0.0f, 58.0f, 0.0f});
        return;
    }
    const eng::Mat4 viewProjection = scene->projectionMatrix() * scene->worldToCameraMatrix();
    const Placement placed =
        Place(viewProjection, p, scene->node().xform().position().z, _offsetY, _Distort, _z);
    ApplySide(placed.local.x);
    node().xform().setLocalPosition(placed.local);
    _scale = placed.scale;
    node().xform().setLocalScale({_scale, _scale, _scale});
    if (auto* own = NORVAK::Velmor::Characters::Character::Instance()) {
        // Game units divided by 18 and cut to a whole number: a gap of 100 shows 5. The absolute
        // value makes racers ahead and behind read alike.
        const int meters =
            static_cast<int>(std::fabs(_refer->gamePosition.z - own->GamePosition().z) / 18.0f);
        // The text is rebuilt only when the whole number changes, which spares a string lookup per
        // frame. The start value -1 can never equal a distance, so the first one is written.
        if (meters != shownMeters_ && _meter != nullptr) {
            shownMeters_ = meters;
            meter_ = Strings::Get(std::string_view("REAL_PVP_METERS"), {std::to_string(meters)});
            _meter->text = meter_;
        }
    }
    // With range.y at 360 this holds from -330 down, which covers the pinned row at -367. Such a
    // tag stays visible even when the distance switch is off. The layer updates inactive tags too,
    // so a hidden one can return here.
    const bool pinned = placed.local.y <= 30.0f - range.y;
    node().activate(_activeAccrodingToDistance || pinned);
}

void PVPHeadInformationItem::ShowPhotoBar(bool value) {
    show(_line, value);
    show(_iconRange, value);
    show(_name, value);
}

void PVPHeadInformationItem::OnChat(const HChatData& chat) {
    // Each tag hears the whole race chat and picks out its own racer's messages by user id.
    if (chat.uid != m_uid || m_chatComponent == nullptr) return;
    if (!RealPVPChatManager::instance().CanShowReceived(chat)) return;
    show(&m_chatComponent->node(), true);
    m_chatComponent->UpdateChat(chat);
    // A further message moves the deadline: one at time 10 hides the bubble at 14, another at 12
    // makes that 16.
    hideChatAt_ = eng::Time::time() + kChatShowSeconds;
}

void PVPHeadInformationItem::awake() {
    // Keeps the authored depth, which Place hands back as z on each update.
    _z = node().xform().localPosition().z;
    if (m_chatComponent != nullptr) show(&m_chatComponent->node(), false);
}

void PVPHeadInformationItem::onEnable() {
    // The check keeps a repeated enable from subscribing again. The callback captures this, so the
    // connection must be dropped before the tag dies, as onDisable and onDestroy do.
    if (!chat_.c.connected())
        chat_.c =
            HRealPVPRoomManager::onGameChat().subscribeScoped([this](const HChatData& c) { OnChat(c); });
}

void PVPHeadInformationItem::onDisable() {
    // A hidden tag hears no chat.
    chat_.c.reset();
}

void PVPHeadInformationItem::onDestroy() {
    chat_.c.reset();
}

void PVPHeadInformationItem::remapReferences(const eng::CloneMap& map) {
    // A clone's pointers still name the template's widgets until they are mapped to the copies.
    // Without this, tags would write into the template. A new widget field needs a line here as
    // well as in registerType.
    _line = map.map(_line);
    _iconRange = map.map(_iconRange);
    _icon = map.map(_icon);
    _name = map.map(_name);
    _meter = map.map(_meter);
    m_chatComponent = map.map(m_chatComponent);
}

void PVPHeadInformationItem::update() {
    // A negative deadline means no bubble is waiting to be hidden.
    if (hideChatAt_ >= 0.0f && eng::Time::time() >= hideChatAt_) {
        hideChatAt_ = -1.0f;
        if (m_chatComponent != nullptr) show(&m_chatComponent->node(), false);
    }
}

void PVPHeadInformationItem::registerType() {
    using I = PVPHeadInformationItem;
    eng::TypeRegistry::add<I>("PVPHeadInformationItem",
                              {ENG_FIELD(I, _line), ENG_FIELD(I, _iconRange), ENG_FIELD(I, _icon),
                               ENG_FIELD(I, _name), ENG_FIELD(I, _meter), ENG_FIELD(I, m_chatComponent)});
}

// ---- the layer ----

PVPHeadInformation::Separation PVPHeadInformation::Separate(eng::Vec3 p0, eng::Vec3 p1, float s0, float s1,
                                                            float w0, float w1) {
    Separation out;
    // Treats a tag as a box that extends 30 times its scale upward and its width to the right of
    // its position. The lower tag's height and the left tag's width therefore decide the overlap,
    // and both axes must overlap before anything moves.
    const eng::Vec3 d{p0.x - p1.x, p0.y - p1.y, p0.z - p1.z};
    const bool overlapY = d.y > 0.0f ? d.y < s1 * 30.0f : s0 * 30.0f > -d.y;
    const bool overlapX = d.x > 0.0f ? d.x < w1 : w0 > -d.x;
    if (!overlapY || !overlapX) return out;
    const float top = PVPHeadInformationItem::range.y - PVPHeadInformationItem::kTopMargin;
    const float left = -PVPHeadInformationItem::range.x;
    // Tag 0 is the higher one and rises until it rests on tag 1: at y 10 over y 0 with s1 1 it
    // moves up 20, to 30. A place at or beyond the top margin is refused and the sideways push
    // follows.
    if (d.y > 0.0f) {
        const float y = p0.y + (s1 * 30.0f - d.y);
        if (y < top) return {0, {p0.x, y, p0.z}};
    } else {
        const float y = p1.y + (s0 * 30.0f - d.y);
        if (y < top) return {1, {p1.x, y, p1.z}};
    }
    // The left tag gives way to the left first. With p0.x 0, p1.x 40 and w0 60 the overlap is 20,
    // so tag 0 goes to -20. If that would pass the left edge, tag 1 goes right to 60 instead.
    if (d.x < 0.0f) {
        const float x = p0.x - (w0 + d.x);
        if (x > left) return {0, {x, p0.y, p0.z}};
        return {1, {p1.x + w0 + d.x, p1.y, p1.z}};
    }
    const float x = p1.x - (w1 - d.x);
    if (x > left) return {1, {x, p1.y, p1.z}};
    return {0, {p0.x + w1 - d.x, p0.y, p0.z}};
}

void PVPHeadInformation::Show() {
    node().activate(true);
    if (_root != nullptr) _root->activate(true);
    if (_cameraUI == nullptr) _cameraUI = node().findInParents<eng::Camera>();
    // The bend is read once per Show and copied into tags when they start; a later change of the
    // global does not reach tags already made.
    const auto v = eng::ShaderGlobals::getVector("_Distort");
    _Distort = {v[0], v[1]};
}

void PVPHeadInformation::ClearData() {
    for (auto& tag : _infoList)
        if (PVPHeadInformationItem* t = tag.get()) {
            // Deactivating first hides the tag at once, whenever the destruction itself takes
            // effect. Tags already gone resolve to null and are skipped.
            t->node().activate(false);
            world().destroy(t->node());
        }
    _infoList.clear();
}

void PVPHeadInformation::Hide() {
    ClearData();
    if (_root != nullptr) _root->activate(false);
}

void PVPHeadInformation::InitInfo() {
    // Starting from an empty list makes a repeated call replace the tags, not double them. It also
    // means the old tags are gone even if a missing template, root or camera ends the call below.
    ClearData();
    if (_template == nullptr || _root == nullptr) return;
    eng::Camera* main = eng::Camera::main(world());
    if (main == nullptr) return;
    const std::string& own = Corvala::_userid();
    for (const auto& [id, dummy] : DummyMgr::allDummy()) {
        // The local player may have a dummy too; the user id tells it apart and it gets no tag.
        if (!dummy || dummy->UID() == own) continue;
        const auto icon =
            Tovrik::Common::EnumToName(static_cast<Characters::CharacterType>(dummy->characterID()));
        eng::Node& n = world().clone(*_template, _root, false);
        // The template is switched off in awake, so the copy is switched on explicitly.
        n.activate(true);
        n.xform().setLocalScale(eng::Vec3::one());
        auto* tag = n.get<PVPHeadInformationItem>();
        if (tag == nullptr) continue;
        tag->StartInUI(main, _cameraUI != nullptr ? _cameraUI : main, dummy.get(), dummy->nickName(),
                       icon ? std::string(*icon) : std::string("slick"), 10.0f, _Distort, dummy->UID());
        // Places the tag now, so it does not wait at the template's position for the next
        // lateUpdate.
        tag->UpdateInfo();
        tag->ShowPhotoBar(false);
        _infoList.emplace_back(tag);
    }
}

void PVPHeadInformation::ShowPhotoBar(bool value) {
    for (auto& tag : _infoList)
        if (PVPHeadInformationItem* t = tag.get()) t->ShowPhotoBar(value);
}

void PVPHeadInformation::SetActiveAccordingToDistance(bool active) {
    for (auto& tag : _infoList)
        if (PVPHeadInformationItem* t = tag.get()) t->SetActiveAccordingToDistance(active);
}

void PVPHeadInformation::ShowPhotoBarStatic(bool value) {
    if (instance_ != nullptr) instance_->ShowPhotoBar(value);
}

void PVPHeadInformation::HideStatic() {
    if (instance_ != nullptr) instance_->Hide();
}

void PVPHeadInformation::lateUpdate() {
    // Dropping dead references first is what allows the loop and the pair below to dereference
    // without a check.
    std::erase_if(_infoList, [](const eng::Ref<PVPHeadInformationItem>& t) { return t.get() == nullptr; });
    for (auto& tag : _infoList) tag->UpdateInfo();
    if (_infoList.size() != 2) return;
    PVPHeadInformationItem& a = *_infoList[0];
    PVPHeadInformationItem& b = *_infoList[1];
    // Runs after both tags have placed themselves, since it needs this frame's positions, scales
    // and widths. The push is not stored: the next update starts again from the projected place.
    const Separation s = Separate(a.node().xform().localPosition(), b.node().xform().localPosition(),
                                  a.scale(), b.scale(), a.GetSizeWidth(), b.GetSizeWidth());
    if (s.moved == 0) a.UpdatePos(s.to);
    if (s.moved == 1) b.UpdatePos(s.to);
}

void PVPHeadInformation::awake() {
    instance_ = this;
    if (_template != nullptr) _template->activate(false);
}

void PVPHeadInformation::onDestroy() {
    // Cleared only if still this layer, so the late end of an old layer does not unregister a
    // newer one.
    if (instance_ == this) instance_ = nullptr;
}

void PVPHeadInformation::registerType() {
    using L = PVPHeadInformation;
    eng::TypeRegistry::add<L>("PVPHeadInformation",
                              {ENG_FIELD(L, _template), ENG_FIELD(L, _root), ENG_FIELD(L, _cameraUI)});
    PVPHeadInformationItem::registerType();
}
