#pragma once
// Tweens: components that move one property of their node from `from` to `to` over `duration`
// seconds after `delay`, eased by `method` (or a code-set curve), once, in a loop or ping-pong, on
// scaled time or, with ignoreTimeScale, on unscaled time (so they run while the game is paused).
//
// A tween plays while it is enabled. A finished once-tween disables itself, then its onFinished
// delegates run, then `finished`. playForward/playReverse play from where it stands;
// resetToBeginning puts it back at the start of its direction.
//
// ui::tween::position(node, to, dur) and its siblings start a tween from the current value, adding
// the component when missing and restarting it when present, and answer it (the handle).
#include <optional>
#include <vector>

#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Signal.h"

namespace ui {

enum class TweenStyle { Once, Loop, PingPong };
enum class TweenMethod { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };

float ease(TweenMethod m, float f);

class Tweener : public eng::Script {
  public:
    float duration = 1.0f;
    float delay = 0.0f;
    TweenStyle style = TweenStyle::Once;
    TweenMethod method = TweenMethod::Linear;
    bool ignoreTimeScale = true;
    std::vector<eng::Delegate> onFinished;
    std::optional<eng::Curve> curve;  // replaces the easing when set (time and value 0..1)
    Signal<Tweener&> finished;

    // Linear progress 0..1 before easing.
    float tweenFactor() const { return factor_; }
    void setTweenFactor(float f);
    int direction() const { return direction_; }

    void playForward() { play(true); }
    void playReverse() { play(false); }
    void play(bool forward);
    // Back to the start of the current direction (0 forward, 1 backward), delay included.
    void resetToBeginning();
    // Applies the property at a linear factor.
    void sample(float factor);

    void update() override;

  protected:
    virtual void onUpdate(float eased) = 0;

  private:
    float factor_ = 0.0f;
    float delayLeft_ = -1.0f;  // negative: the delay has not been taken yet
    int direction_ = 1;
};

class TweenPosition : public Tweener {
  public:
    eng::Vec3 from, to;
    bool worldSpace = false;
    eng::Vec3 value() const;
    void setValue(eng::Vec3 v);

  protected:
    void onUpdate(float f) override;
};

class TweenScale : public Tweener {
  public:
    eng::Vec3 from = eng::Vec3::one(), to = eng::Vec3::one();

  protected:
    void onUpdate(float f) override;
};

// Euler degrees, interpolated per axis.
class TweenRotation : public Tweener {
  public:
    eng::Vec3 from, to;

  protected:
    void onUpdate(float f) override;
};

// The colour of the node's widget.
class TweenColor : public Tweener {
  public:
    eng::Color from = eng::Color::white(), to = eng::Color::white();

  protected:
    void onUpdate(float f) override;
};

// The alpha of the node's widget, or of its panel when it has no widget.
class TweenAlpha : public Tweener {
  public:
    float from = 1.0f, to = 1.0f;

  protected:
    void onUpdate(float f) override;
};

// Width and height of the node's widget (rounded to whole units).
class TweenSize : public Tweener {
  public:
    eng::Vec2 from, to;
    // The nearest table above lays its rows out again after every step, so a row that grows pushes
    // the rows below it down (and pulls them back as it shrinks).
    bool updateTable = false;

  protected:
    void onUpdate(float f) override;
};

// A plain number, handed to `changed` on every step.
class TweenValue : public Tweener {
  public:
    float from = 0.0f, to = 1.0f;
    float value() const { return value_; }
    Signal<float> changed;

  protected:
    void onUpdate(float f) override;

  private:
    float value_ = 0.0f;
};

// Moves the node between the poses of two other nodes.
class TweenTransform : public Tweener {
  public:
    eng::Node* from = nullptr;
    eng::Node* to = nullptr;
    void remapReferences(const eng::CloneMap& map) override { from = map.map(from), to = map.map(to); }

  protected:
    void onUpdate(float f) override;
};

namespace tween {
TweenPosition& position(eng::Node& node, eng::Vec3 to, float duration);
TweenScale& scale(eng::Node& node, eng::Vec3 to, float duration);
TweenRotation& rotation(eng::Node& node, eng::Vec3 toEuler, float duration);
TweenColor& color(eng::Node& node, eng::Color to, float duration);
TweenAlpha& alpha(eng::Node& node, float to, float duration);
TweenSize& size(eng::Node& node, eng::Vec2 to, float duration);
TweenValue& value(eng::Node& node, float from, float to, float duration);
}  // namespace tween

}  // namespace ui
