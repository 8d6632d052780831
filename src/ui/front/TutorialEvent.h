#pragma once
// The tutorial track's script, placed along the tutorial route section as trigger volumes.
//
// TutorialEvent reacts when the runner leaves it: a timed message, the sliding arrow, the hoverboard
// unlock, the end of the tutorial, an input limit, and the slow-down to a stop until the player makes
// the awaited swipe. While it waits, the run controller is kept from taking that swipe itself (it is
// handed over once, when the wait ends), so the swipe is not performed twice.
//
// TutorialStepCompleteEvent reports a completed step to the funnel log when the runner enters it.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "run/control/InputEventArgs.h"

class Game;

class TutorialEvent : public eng::Script {
  public:
    using InputType = NORVAK::Velmor::Inputs::InputType;

    bool displayText = false;
    float hideTime = 2.0f;
    bool cycleShowDisplayText = false;
    std::string text;
    bool displayMesh = false;
    float direction = 0.0f;
    float time = 1.0f;
    bool endTutorial = false;
    bool useHoverboardTutorial = false;
    bool allowHoverboard = false;
    InputType _limitInputType = InputType::None;
    InputType _waitInputType = InputType::None;

    TutorialEvent() = default;
    // Volumes are cloned with their track pieces: the settings travel, the run-time state does not.
    TutorialEvent(const TutorialEvent& o)
        : eng::Script(o),
          displayText(o.displayText),
          hideTime(o.hideTime),
          cycleShowDisplayText(o.cycleShowDisplayText),
          text(o.text),
          displayMesh(o.displayMesh),
          direction(o.direction),
          time(o.time),
          endTutorial(o.endTutorial),
          useHoverboardTutorial(o.useHoverboardTutorial),
          allowHoverboard(o.allowHoverboard),
          _limitInputType(o._limitInputType),
          _waitInputType(o._waitInputType) {}

    void update() override;
    void onTriggerExit(eng::Script& other) override;
    bool waiting() const { return waiting_; }
    static void registerType();

  private:
    eng::Routine WaitInput();
    eng::Routine ShowArrow();

    Game* game_ = nullptr;
    bool Initialiseret = false;
    bool waiting_ = false;
    eng::ScopedConnection input_;
    // The message shown for `text`, and the text it was made from.
    std::string message_;
    std::string messageOf_;
};

class TutorialStepCompleteEvent : public eng::Script {
  public:
    enum class TutorialStep : int32_t { Invalid = 0, Up1, Up2, Down1, Down2, Left1, Right1, Right2, Left2 };
    TutorialStep step = TutorialStep::Invalid;

    void onTriggerEnter(eng::Script& other) override;
    bool isComplete() const { return isComplete_; }
    static const char* StepName(TutorialStep s);
    static void registerType();

  private:
    bool isComplete_ = false;
};
