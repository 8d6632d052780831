#include "run/rendering/TeleboardMenuEffect.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleAnimator.h"
#include "engine/math/Quat.h"
#include "framework/events/Layers.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"

namespace {

template <typename T>
void collectEnabled(const eng::Node& under, std::vector<eng::Ref<eng::Script>>& out) {
    std::vector<T*> found;
    under.findAllInTree<T>(found);
    for (T* r : found)
        if (r->enabled()) out.emplace_back(r);
}

void collectSlots(const eng::Node& under, std::vector<ColorTeleboardMenuEffect::MaterialSlot>& out) {
    std::vector<eng::MeshRenderer*> renderers;
    under.findAllInTree<eng::MeshRenderer>(renderers, true);
    for (eng::MeshRenderer* r : renderers) {
        // Asking for the slots gives the renderer its own copies, so the shared material stays as loaded.
        const int count = static_cast<int>(r->materials().size());
        for (int i = 0; i < count; ++i) out.push_back({r, i});
    }
}

// A template field of a base class, named on the derived type.
template <typename Derived, typename Base, typename M>
eng::FieldInfo baseField(std::string name, M Base::*member) {
    return eng::field<Derived, M>(std::move(name), static_cast<M Derived::*>(member));
}

}  // namespace

// --- ATeleboardMenuEffect --------------------------------------------------------------------------

void ATeleboardMenuEffect::Initialize(eng::Node* root, bool boardOnly) {
    _rootTransform = root;
    _boardOnly = boardOnly;
}

// --- BatTeleboardMenuEffect ------------------------------------------------------------------------

BatTeleboardMenuEffect::BatTeleboardMenuEffect(const BatTeleboardMenuEffect& o)
    : ATeleboardMenuEffect(o),
      _poof1(o._poof1),
      _poof2(o._poof2),
      _reappearDelay(o._reappearDelay),
      _offsetDistance(o._offsetDistance),
      _scale(o._scale) {}

void BatTeleboardMenuEffect::remapReferences(const eng::CloneMap& m) {
    _poof1 = m.map(_poof1.get());
    _poof2 = m.map(_poof2.get());
}

void BatTeleboardMenuEffect::onEnable() {
    for (EffectPlayer* p : {_poof1.get(), _poof2.get()})
        if (p != nullptr) p->node().activate(false);
    _camera = nullptr;
    const int layer = Layers::Instance()._3DGUI;
    for (eng::Camera* c : eng::Camera::allCameras(world()))
        if (c->drawsLayer(layer)) {
            _camera = c;
            break;
        }
}

void BatTeleboardMenuEffect::StopAndShowAvatar() {
    stopAllRoutines();
    if (!_cachedRenderers.empty() && _cachedRenderers.front()) SetRenderersActive(nullptr, true);
}

void BatTeleboardMenuEffect::onDisable() {
    StopAndShowAvatar();
}

void BatTeleboardMenuEffect::onDestroy() {
    stopAllRoutines();
}

void BatTeleboardMenuEffect::Initialize(eng::Node* root, bool boardOnly) {
    ATeleboardMenuEffect::Initialize(root, boardOnly);
    if (boardOnly) {
        _offsetDistance = 0.0f;
        return;
    }
    eng::Node& self = node();
    self.setParent(root, false);
    self.xform().setLocalPosition(eng::Vec3::zero());
    self.xform().setLocalScale({_scale, _scale, _scale});
    self.xform().setRotation(eng::Quat::identity());
    self.setParent(nullptr, true);
}

void BatTeleboardMenuEffect::SetRenderersActive(CharacterModel* model, bool state) {
    if (!_renderersCached && model != nullptr) {
        _renderersCached = true;
        collectEnabled<eng::MeshRenderer>(model->node(), _cachedRenderers);
        collectEnabled<eng::ParticleRenderer>(model->node(), _cachedRenderers);
    }
    if (_cachedRenderers.empty() || !_cachedRenderers.front()) return;
    for (const auto& r : _cachedRenderers)
        if (eng::Script* s = r.get()) s->setEnabled(state);
}

void BatTeleboardMenuEffect::PuffPlacement(CharacterModel* model, eng::Vec3& hip,
                                           eng::Vec3& direction) const {
    hip = eng::Vec3::zero();
    if (model != nullptr) {
        const CharacterRig* rig = model->CharacterRig();
        const eng::Node* h = rig != nullptr ? rig->Hip() : nullptr;
        hip = h != nullptr ? h->xform().position() : model->node().xform().position();
    }
    // No camera (a preview without its 3D interface camera): the puff sits on the hip itself.
    const eng::Camera* cam = _camera.get();
    direction = cam != nullptr ? (hip - cam->eyePosition()).normalized() : eng::Vec3::zero();
}

void BatTeleboardMenuEffect::PlayPoof(CharacterModel* model) {
    EffectPlayer* poof = (_lastWas1 ? _poof2 : _poof1).get();
    if (poof == nullptr) return;
    if (!_boardOnly) {
        eng::Vec3 hip, direction;
        PuffPlacement(model, hip, direction);
        poof->node().xform().setPosition(hip + direction * _offsetDistance);
    }
    poof->node().activate(true);
}

void BatTeleboardMenuEffect::StartTeleboardEffect(float /*duration*/, CharacterModel* model) {
    SetRenderersActive(model, false);
    for (EffectPlayer* p : {_poof1.get(), _poof2.get()})
        if (p != nullptr) p->node().activate(false);
    PlayPoof(model);
    _lastWas1 = !_lastWas1;
}

void BatTeleboardMenuEffect::EndTeleboardEffect(float duration, CharacterModel* model) {
    if (duration <= 0.0f) {
        SetRenderersActive(model, true);
        return;
    }
    startRoutine(DelayEndPoof(duration, model), "DelayEndPoof");
}

eng::Routine BatTeleboardMenuEffect::DelayEndPoof(float /*duration*/, eng::Ref<CharacterModel> model) {
    PlayPoof(model.get());
    co_yield eng::ScaledSeconds{_reappearDelay};
    // The avatar may have gone during the wait; the cache decides what is shown.
    SetRenderersActive(model.get(), true);
}

// --- ColorTeleboardMenuEffect ----------------------------------------------------------------------

eng::Material* ColorTeleboardMenuEffect::MaterialSlot::get() const {
    eng::MeshRenderer* r = renderer.get();
    if (r == nullptr || slot < 0) return nullptr;
    const std::vector<eng::Material*> all = r->materials();
    return static_cast<std::size_t>(slot) < all.size() ? all[static_cast<std::size_t>(slot)] : nullptr;
}

float ColorTeleboardMenuEffect::NextColumn(float shown, int colorNumber) {
    const float n = static_cast<float>(colorNumber);
    float x = shown + 1.0f / n;
    x -= std::floor(x);
    // Summed column widths drift off the columns (ten steps of 0.1 end a hair above or below the
    // first column), and the drift grows with every lap: an offset that is a column in all but
    // rounding is put back on it.
    const float column = std::round(x * n);
    if (std::fabs(x * n - column) < 1e-3f) x = std::fmod(column, n) / n;
    return x;
}

void ColorTeleboardMenuEffect::StartTeleboardEffect(float duration, CharacterModel* model) {
    BatTeleboardMenuEffect::StartTeleboardEffect(duration, model);
    materials.clear();
    collectSlots(node(), materials);
    if (model != nullptr)
        if (eng::Node* attach = model->AttachPoint1()) collectSlots(*attach, materials);
    if (_boardOnly)
        if (eng::Node* root = RootTransform()) collectSlots(*root, materials);
    if (materials.empty() || colorNumber < 1) return;
    eng::Material* first = materials.front().get();
    if (first == nullptr) return;
    const float x = NextColumn(first->mainTextureOffset().x, colorNumber);
    for (const MaterialSlot& m : materials)
        if (eng::Material* mat = m.get()) mat->setMainTextureOffset({x, 0});
}

void ColorTeleboardMenuEffect::onDisable() {
    for (const MaterialSlot& m : materials)
        if (eng::Material* mat = m.get()) mat->setMainTextureOffset({0, 0});
    // Leaving the avatar hidden when the preview goes away mid-teleport would lose it on the menu.
    StopAndShowAvatar();
}

void BatTeleboardMenuEffect::registerTypes() {
    using Bat = BatTeleboardMenuEffect;
    using Color = ColorTeleboardMenuEffect;
    eng::TypeRegistry::add<Bat>(
        "BatTeleboardMenuEffect",
        {ENG_FIELD(Bat, _poof1), ENG_FIELD(Bat, _poof2), ENG_FIELD(Bat, _reappearDelay),
         ENG_FIELD(Bat, _offsetDistance), ENG_FIELD(Bat, _scale)});
    eng::TypeRegistry::add<Color>(
        "ColorTeleboardMenuEffect",
        {baseField<Color>("_poof1", &Bat::_poof1), baseField<Color>("_poof2", &Bat::_poof2),
         baseField<Color>("_reappearDelay", &Bat::_reappearDelay),
         baseField<Color>("_offsetDistance", &Bat::_offsetDistance), baseField<Color>("_scale", &Bat::_scale),
         ENG_FIELD(Color, colorNumber)});
}
