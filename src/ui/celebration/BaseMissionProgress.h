#pragma once
// A row of mission progress dots (four in the layout by default) that can grow to a given number, with
// a completed and an empty look and a bounce-and-blink for the next completed dot. The dots are the
// layout's widgets (the first one given, more cloned from it under fillMParnt); the blink copies are
// children of their dot and are destroyed with it.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Curve.h"

namespace ui {
class Sprite;
}  // namespace ui

class BaseMissionProgress : public eng::Script {
  public:
    static constexpr const char* INACTIVE_DOT = "mission_progress_dot";
    static constexpr const char* ACTIVE_DOT = "mission_progress_dot_completed";

    eng::Node* fillMParnt = nullptr;
    std::vector<ui::Sprite*> _fillSprites;
    eng::Curve _progressCellScaleEffect;
    float _bounceEffectDuration = 0.4f;
    int effectiveNum = 0;
    int defaultNum = 4;
    bool isInit = false;

    // Uses `num` dots, cloning the first dot for the missing ones; the others are hidden.
    virtual void SetNum(int num);
    // Only the first time: the layout's dots are the ones in use.
    virtual void InitData();
    // Removes the blink copies; the first `progress` dots in use look completed, the rest empty.
    void SetMissionSetProgress(int progress);
    // Completes the first empty dot in use and bounces it, then calls `callback`; with every dot in use
    // completed nothing happens and the callback is not called.
    void BounceNextProgressDot(std::function<void()> callback);
    float GetBounceDuration() const { return _bounceEffectDuration; }
    int blinksShown() const { return static_cast<int>(_cachedBlinks.size()); }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  protected:
    // Steps on the real frame time, so it also runs while the game is paused.
    eng::Routine BounceObject(eng::Ref<ui::Sprite> spriteToBounce, float duration,
                              std::function<void()> callWhenFinished);

  private:
    std::vector<eng::Ref<eng::Node>> _cachedBlinks;
};
