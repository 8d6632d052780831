#pragma once
// Small animation and set-up components of the layouts: a turning busy indicator, a widget's alpha
// driven by a curve, frame-by-frame sprite animation from an atlas, and content added from templates
// when the object starts.
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Curve.h"

namespace ui {
class Sprite;
class Widget;
}  // namespace ui

class UISpinner : public eng::Script {
  public:
    ui::Sprite* _sprite = nullptr;
    float _speed = 0;  // degrees (per frame when ignoreTimeScale, else per second)
    bool _rotateClockWise = false;
    bool _startManually = false;
    bool _callStartSpinning = false, _callStopSpinning = false;
    bool ignoreTimeScale = false;

    bool IsAnimating() const { return _shouldRotate; }
    void StartSpinning();
    void StopSpinning();
    void awake() override;
    void onEnable() override;
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;

  private:
    bool _shouldRotate = false;
};

namespace UI::Generic {

class WidgetAlphaAnimation : public eng::Script {
  public:
    eng::Curve _curve;
    float _progress = 0;

    void awake() override;
    void update() override;
    // Twice the time of the curve's last key: the curve's own wrap beyond it is part of the cycle.
    float fullCurveLength() const { return _fullCurveLength; }

  private:
    ui::Widget* _widget = nullptr;
    float _fullCurveLength = 0;
};

}  // namespace UI::Generic

class UISpriteAnimationCustom : public eng::Script {
  public:
    int mFPS = 30;
    std::string mPrefix;
    bool mLoop = true;
    bool mSnap = true;
    ui::Sprite* mSprite = nullptr;

    int framesPerSecond() const { return mFPS; }
    void setFramesPerSecond(int fps) { mFPS = fps; }
    const std::string& namePrefix() const { return mPrefix; }
    void setNamePrefix(const std::string& prefix);
    bool loop() const { return mLoop; }
    void setLoop(bool on) { mLoop = on; }
    bool isPlaying() const { return mActive; }
    int frames() const { return static_cast<int>(mSpriteNames.size()); }
    int frameIndex() const { return mIndex; }

    void RebuildSpriteList();
    void Play() { mActive = true; }
    void Pause() { mActive = false; }
    void ResetToBeginning();
    // One frame of dt real seconds (update uses the real frame time).
    virtual void Advance(float dt);

    void start() override { RebuildSpriteList(); }
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;

  protected:
    float mDelta = 0;
    int mIndex = 0;
    bool mActive = true;
    std::vector<std::string> mSpriteNames;

  private:
    void show(int index);
};

class UIDynamicContent : public eng::Script {
  public:
    std::vector<eng::Node*> PanelElements;
    void InitElements();
    void start() override { InitElements(); }
    void remapReferences(const eng::CloneMap& map) override;
};

namespace uiwidgets {
void registerAnimationTypes();
}
