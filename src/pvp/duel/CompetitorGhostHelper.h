#pragma once
// The opponent's panel on the in-run interface of a trophy duel: the opponent's character head, nick,
// cups and running score. It stands at a fixed place and slides in from the right at each duel run's
// start (and, when asked, slides down and fades out). The slide runs on the engine's frame step, not
// the run's clock, so it goes on while the run is paused.
//
// Ownership: a component in the in-run layout; the widget fields are links into it.
#include <array>

#include "engine/core/Script.h"
#include "engine/math/Vec3.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui

class CompetitorGhostHelper : public eng::Script {
  public:
    // _notset: nothing ran yet. OffScreen: parked at the reset position with the default alphas.
    // AnimatingIn: sliding to the active position (set by the handler at each duel run start).
    // OnScreen: shown, only the texts change. AnimatingOut: sliding down while fading (AnimateOut).
    enum class AnimatingState { _notset = 0, OnScreen = 1, OffScreen = 2, AnimatingIn = 3, AnimatingOut = 4 };

    ui::Sprite* background = nullptr;
    ui::Sprite* frame = nullptr;
    ui::Label* points = nullptr;
    ui::Sprite* head = nullptr;
    ui::Label* nickName = nullptr;
    ui::Label* rankTitle = nullptr;

    static constexpr eng::Vec3 _resetPosition{80, -75, 0};
    static constexpr eng::Vec3 _activePosition{0, -75, 0};
    static constexpr eng::Vec3 _moveOutPosition{0, -215, 0};
    static constexpr float _animationDuration = 0.5f;

    AnimatingState currentAnimationState = AnimatingState::_notset;

    void Init();
    void GameOver();
    void NewGame();
    void AnimateIn();
    void AnimateOut();
    void update() override;
    // One frame of the slide with the given step (FrameTime() in update and while hidden).
    virtual void Step(float dt);
    // The step of one engine frame: real time, so the slide goes on while the run is paused.
    virtual float FrameTime() const;
    bool gameRunning() const { return _gameRunning; }
    static void registerType();

  private:
    std::array<ui::Widget*, 6> widgets() const;
    void RestoreAlphas();
    // One step per engine frame, from update or, while the panel is hidden, from the engine.
    void StepFrame();

    eng::Node* _cachedTransform = nullptr;
    std::array<float, 6> _alphaDefaults{};
    bool inited = false;
    bool _gameRunning = false;
    float _currentAnimationDuration = 0;
    bool tracked_ = false;
    int lastStepFrame_ = -1;
};
