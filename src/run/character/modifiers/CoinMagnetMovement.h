#pragma once
// The flight of one pulled coin to the runner: it starts slowly and accelerates (t squared), follows
// the runner's magnet or sneaker mesh frame by frame and arrives after |distance| / (normalised runner
// speed x pull speed) seconds of engine time.
//
// Ownership: a plain object that each coin makes once (one per magnet) and reuses for every pull; a pull
// allocates nothing. The coin's node must outlive it, which the coin owning it gives.
#include "engine/core/Event.h"
#include "engine/math/Vec3.h"

namespace eng {
class Node;
}

class CoinMagnetMovement {
  public:
    CoinMagnetMovement(eng::Node& coinTransform, eng::Vec3 endPositionOffset, bool usedForSuperSneakers);

    void Activate(float pullSpeed);
    // One frame of flight; nothing while idle.
    void Update();
    // Ends a flight silently (the coin was deactivated).
    void Reset() { _active = false; }
    bool IsActive() const { return _active; }
    float Duration() const { return _duration; }

    // Raised once when the coin arrives.
    eng::Event<> OnComplete;

  private:
    eng::Vec3 TargetPosition();

    eng::Node* _coinTransform;
    bool _usedForSuperSneakers;
    bool _active = false;
    eng::Vec3 _startPosition;
    eng::Vec3 _endPositionOffset;
    float _startTime = 0.0f;
    float _duration = 0.0f;
};
