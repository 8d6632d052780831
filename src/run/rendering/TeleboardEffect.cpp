#include "run/rendering/TeleboardEffect.h"

#include <cmath>

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rng.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/CoroutineUtil.h"
#include "meta/models/CharacterModel.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/rendering/CharacterRendering.h"
#include "run/rendering/TeleboardMenuEffect.h"

namespace {
eng::Node* avatarOf(CharacterBase* c) {
    if (c == nullptr) c = Character::Instance();
    if (c == nullptr) return nullptr;
    CharacterModel* m = c->node().findInTree<CharacterModel>(true);
    return m != nullptr ? &m->node() : nullptr;
}

// A template field of a base class, named on the derived type.
template <typename Derived, typename Base, typename M>
eng::FieldInfo baseField(std::string name, M Base::*member) {
    return eng::field<Derived, M>(std::move(name), static_cast<M Derived::*>(member));
}
}  // namespace

BatTeleboardEffect::BatTeleboardEffect(const BatTeleboardEffect& o)
    : ATeleboardEffect(o),
      _animation(o._animation),
      _leftAnimationName(o._leftAnimationName),
      _rightAnimationName(o._rightAnimationName),
      _endPoof(o._endPoof),
      _offset(o._offset),
      _reappearDelay(o._reappearDelay) {}

BatTeleboardEffect::~BatTeleboardEffect() {
    if (_returnRoutine != 0) Tovrik::Common::CoroutineUtil::StopCoroutine(_returnRoutine);
}

void BatTeleboardEffect::remapReferences(const eng::CloneMap& m) {
    _animation = m.map(_animation.get());
    _endPoof = m.map(_endPoof.get());
}

void BatTeleboardEffect::StartTeleBoardEffect(CharacterBase& character) {
    _character = &character;
    _overrideEnd = false;
    node().activate(false);
    node().activate(true);
    pos = character.TransformPosition();
    const std::string& clip = character.TrackMovement() < 0 ? _leftAnimationName : _rightAnimationName;
    if (eng::ClipPlayer* a = _animation.get()) {
        a->stop();
        a->play(clip);
        if (eng::ClipState* s = a->state(clip)) s->setSpeed(s->length() * character.CurrentSpeed() / 20.0f);
    }
    if (eng::Node* avatar = avatarOf(&character)) avatar->activate(false);
    _correctEndYPos = true;
    if (_returnRoutine != 0) Tovrik::Common::CoroutineUtil::StopCoroutine(_returnRoutine);
    _returnRoutine = Tovrik::Common::CoroutineUtil::SharedRunner().startRoutine(ResetCharacterTeleportFX());
}

void BatTeleboardEffect::update() {
    CharacterBase* c = _character.get();
    if (c == nullptr) c = Character::Instance();
    const float z = c != nullptr ? c->TransformPosition().z : pos.z;
    node().xform().setPosition(eng::Vec3{pos.x, pos.y, z} + _offset);
}

void BatTeleboardEffect::lateUpdate() {
    if (!_correctEndYPos) return;
    eng::Node* poof = _endPoof.get();
    eng::Node* avatar = avatarOf(_character.get());
    if (poof == nullptr || avatar == nullptr) return;
    eng::Vec3 p = poof->xform().position();
    p.y = avatar->xform().position().y + _offset.y;
    poof->xform().setPosition(p);
}

eng::Routine BatTeleboardEffect::ResetCharacterTeleportFX() {
    // This routine runs on the shared runner: every wait re-checks that the effect still exists.
    eng::Ref<BatTeleboardEffect> self(this);
    while (self && !self->_overrideEnd && self->_animation && self->_animation->isPlaying()) co_yield nullptr;
    if (self && !self->_overrideEnd) {
        const double until = eng::Time::time() + self->_reappearDelay;
        while (eng::Time::time() < until) co_yield nullptr;
    }
    if (!self) co_return;
    self->_correctEndYPos = false;
    self->_returnRoutine = 0;
    CharacterBase* c = self->_character.get();
    if (c == nullptr) co_return;
    if (eng::Node* avatar = avatarOf(c)) avatar->activate(true);
    const Game* g = Game::Instance();
    if (g != nullptr && (g->IsInJetpackMode() || g->IsInPogostickMode())) co_return;
    if (auto* r = c->node().get<CharacterRendering>()) {
        if (c->IsGrounded.Value())
            r->OnRun();
        else
            r->Character_OnHangtime();
    }
}

float ColorTeleboardEffect::NextColumn(float shown, int drawn, int colorNumber) {
    const float s = 1.0f / static_cast<float>(colorNumber);
    float c = static_cast<float>(drawn) * s;
    if (eng::mathf::approximately(c, shown)) {
        // Floored remainder of (c + s) by (1 - s).
        const float m = 1.0f - s;
        c = (c + s) - std::floor((c + s) / m) * m;
    }
    return c;
}

void ColorTeleboardEffect::StartTeleBoardEffect(CharacterBase& character) {
    BatTeleboardEffect::StartTeleBoardEffect(character);
    std::vector<eng::MeshRenderer*> renderers;
    node().findAllInTree<eng::MeshRenderer>(renderers, true);
    if (Character* local = Character::Instance())
        if (auto* m = local->node().findInTree<CharacterModel>(true))
            if (eng::Node* attach = m->AttachPoint1())
                attach->findAllInTree<eng::MeshRenderer>(renderers, true);
    std::vector<eng::Material*> materials;
    for (auto* r : renderers)
        for (auto* mat : r->materials()) materials.push_back(mat);
    if (materials.empty() || colorNumber < 1) return;
    const int drawn = eng::Rng::global().range(0, colorNumber);
    const float c = NextColumn(materials.front()->mainTextureOffset().x, drawn, colorNumber);
    for (auto* mat : materials) mat->setMainTextureOffset({c, 0});
}

void BatTeleboardEffect::registerTypes() {
    using Bat = BatTeleboardEffect;
    using Color = ColorTeleboardEffect;
    eng::TypeRegistry::add<Bat>(
        "BatTeleboardEffect",
        {ENG_FIELD(Bat, _animation), ENG_FIELD(Bat, _leftAnimationName), ENG_FIELD(Bat, _rightAnimationName),
         ENG_FIELD(Bat, _endPoof), ENG_FIELD(Bat, _offset), ENG_FIELD(Bat, _reappearDelay)});
    // The colour effect is a bat effect too: its template links the same clip player and puff.
    eng::TypeRegistry::add<Color>(
        "ColorTeleboardEffect",
        {baseField<Color>("_animation", &Bat::_animation),
         baseField<Color>("_leftAnimationName", &Bat::_leftAnimationName),
         baseField<Color>("_rightAnimationName", &Bat::_rightAnimationName),
         baseField<Color>("_endPoof", &Bat::_endPoof), baseField<Color>("_offset", &Bat::_offset),
         baseField<Color>("_reappearDelay", &Bat::_reappearDelay), ENG_FIELD(Color, colorNumber)});
    // Boards bring their menu form in the same templates.
    BatTeleboardMenuEffect::registerTypes();
}
