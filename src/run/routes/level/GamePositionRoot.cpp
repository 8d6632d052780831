#include "run/routes/level/GamePositionRoot.h"

#include <algorithm>
#include <cmath>

#include "run/character/Character.h"
#include "run/character/CharacterBase.h"
#include "run/control/Game.h"

namespace NORVAK::Velmor::Level {

GamePositionRoot& GamePositionRoot::Get() {
    if (GamePositionRoot* cached = _instance.get()) return *cached;
    _instance = Instance();
    return *_instance.get();
}

void GamePositionRoot::AddOffsetTransform(eng::Node& transform) {
    for (const auto& r : _offsetTransforms)
        if (r.get() == &transform) return;
    // The first add comes with a route's first section, at its loading: room for every section and
    // piece a laid route moves with at once, so the sections a race adds in its frames grow nothing.
    if (_offsetTransforms.capacity() == 0) _offsetTransforms.reserve(kKeptOffsetTransforms);
    _offsetTransforms.emplace_back(transform);
}

void GamePositionRoot::RemoveOffsetTransform(eng::Node& transform) {
    std::erase_if(_offsetTransforms,
                  [&](const eng::Ref<eng::Node>& r) { return !r || r.get() == &transform; });
}

void GamePositionRoot::start() {
    _locks.reserve(kLockRoom);
    if (!_character)
        if (auto* runner = NORVAK::Velmor::Characters::Character::Instance()) _character = &runner->node();
    _gameEnded = Game::OnGameEnded().subscribeScoped([this] { ResetOrigin(); });
}

void GamePositionRoot::CheckShift() {
    Game* game = Game::Instance();
    if (!game || game->type_ == GameType::RealPVP) return;
    eng::Node* runner = _character.get();
    if (!runner) return;
    // The runner's cached world z, the one its own logic read this frame. Its script is looked up
    // again only when the runner or its scripts change (a search of every script of the runner
    // each frame otherwise).
    if (runner != _characterSeen || runner->scriptsStamp() != _characterScriptsStamp) {
        _characterScript = runner->get<NORVAK::Velmor::Characters::CharacterBase>();
        _characterSeen = runner;
        _characterScriptsStamp = runner->scriptsStamp();
    }
    NORVAK::Velmor::Characters::CharacterBase* character = _characterScript.get();
    const float z = character ? character->TransformPosition().z : runner->xform().position().z;
    if (z < static_cast<float>(ZDistanceThreshold) || !_locks.empty()) return;
    const int shift = static_cast<int>(std::floor(z)) - ZDistanceTargetPosition;
    _currentGameOffsetZ += shift;
    std::erase_if(_offsetTransforms, [](const eng::Ref<eng::Node>& r) { return !r; });
    const eng::Vec3 back{0.0f, 0.0f, static_cast<float>(shift)};
    for (const auto& r : _offsetTransforms) r->xform().setPosition(r->xform().position() - back);
    // The runner's cached world position still holds the old z: anything reading it before the
    // runner's next move (hits, bounds, the next shift check) would be off by the shift.
    if (character) character->CachePositions();
    _onOriginShifted(shift);
}

void GamePositionRoot::ResetOrigin() {
    _currentGameOffsetZ = 0;
    std::erase_if(_offsetTransforms, [](const eng::Ref<eng::Node>& r) { return !r; });
    for (const auto& r : _offsetTransforms) r->xform().setPosition(eng::Vec3::zero());
    _locks.clear();
}

}  // namespace NORVAK::Velmor::Level
