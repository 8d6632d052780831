#pragma once
// Keeps world coordinates small on long runs: once the runner passes world z 50000, every registered
// transform moves back by a whole number of units and that amount joins an integer offset, so game
// z (world z + offset) stays continuous. Logic that must not see the jump works in game coordinates.
//
// Ownership: a scene singleton; it keeps weak handles to the registered transforms, the runner and
// the lock holders, so any of them may go away without unregistering.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "framework/core/Singleton.h"

namespace NORVAK::Velmor::Characters {
class CharacterBase;
}

namespace NORVAK::Velmor::Level {

class GamePositionRoot : public NORVAK::Components::Utilities::Singleton<GamePositionRoot> {
  public:
    static constexpr int ZDistanceThreshold = 50000;
    static constexpr int ZDistanceTargetPosition = 1000;
    static constexpr std::size_t kLockRoom = 8;

    // The cached instance; a destroyed one is looked up (or made) again rather than answered stale.
    static GamePositionRoot& Get();

    float CurrentGameOffsetZ() const { return static_cast<float>(_currentGameOffsetZ); }
    eng::Vec3 GetGamePosition(const eng::Node& transform) const {
        return GetGamePosition(transform.xform().position());
    }
    eng::Vec3 GetGamePosition(eng::Vec3 worldPosition) const {
        return {worldPosition.x, worldPosition.y, worldPosition.z + static_cast<float>(_currentGameOffsetZ)};
    }
    eng::Vec3 GetWorldPosition(eng::Vec3 gamePosition) const {
        return {gamePosition.x, gamePosition.y, gamePosition.z - static_cast<float>(_currentGameOffsetZ)};
    }
    float GetWorldPositionZ(float gamePositionZ) const {
        return gamePositionZ - static_cast<float>(_currentGameOffsetZ);
    }
    static int GetZDistanceTargetPosition() { return ZDistanceTargetPosition; }

    void AddOffsetTransform(eng::Node& transform);
    void RemoveOffsetTransform(eng::Node& transform);
    // Any engine object may hold a lock, each once; while one is held no shift happens.
    void AddLock(const eng::Object& holder) {
        if (std::find(_locks.begin(), _locks.end(), holder.id()) == _locks.end())
            _locks.push_back(holder.id());
    }
    void RemoveLock(const eng::Object& holder) { std::erase(_locks, holder.id()); }
    bool IsLocked() const { return !_locks.empty(); }

    // The runner whose cached world z drives the shift (the runner registers itself when it wakes).
    void SetCharacter(eng::Node* characterTransform) { _character = characterTransform; }

    // Raised after a shift with its size, once every registered transform has moved: the runner
    // recomputes its cached world and game positions here.
    eng::ScopedConnection SubscribeOriginShifted(std::function<void(int)> handler) {
        return _onOriginShifted.subscribeScoped(std::move(handler));
    }

    // The shift check; runs after the frame's per-frame updates. Public for the frame driver's tests.
    void CheckShift();
    // Back to offset 0 with every registered transform at the world origin and every lock released.
    void ResetOrigin();

    void start() override;
    void lateUpdate() override { CheckShift(); }

  private:
    int _currentGameOffsetZ = 0;
    eng::Ref<eng::Node> _character;
    // The runner's character script as last looked up, with what it was looked up on: the node (only
    // compared, never followed) and its scripts' stamp, which moves whenever a script is attached there
    // or destroyed.
    const eng::Node* _characterSeen = nullptr;
    std::uint64_t _characterScriptsStamp = 0;
    eng::Ref<NORVAK::Velmor::Characters::CharacterBase> _characterScript;
    std::vector<eng::Ref<eng::Node>> _offsetTransforms;
    // The holders: the jetpack and the pogo stick, a handful at most. A list with kept room, so a
    // flight's lock inside a frame takes no heap block (a hashed set made a node for each).
    std::vector<int> _locks;
    static constexpr std::size_t kKeptOffsetTransforms = 64;
    eng::Event<int> _onOriginShifted;
    eng::ScopedConnection _gameEnded;

    inline static eng::Ref<GamePositionRoot> _instance;
};

}  // namespace NORVAK::Velmor::Level
