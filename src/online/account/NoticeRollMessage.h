#pragma once
// The front screen's rolling banner: a line congratulating made-up players on treasure-hunt prizes,
// scrolled once from right to left; the banner hides for the lottery's pause, then shows and rolls again
// with new names.
#include <string>

#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tween.h"

class RollMessage : public eng::Script {
    ENG_MESSAGES(RollMessage, M("StartRollMessage", &RollMessage::StartRollMessage),
                 M("OnRollFinished", &RollMessage::OnRollFinished))
  public:
    ui::Label* LabelText = nullptr;
    ui::TweenPosition* tposObject = nullptr;
    // Seconds per unit of scrolled width, and the room past the line's end.
    static constexpr float kSecondsPerUnit = 0.015f;
    static constexpr float kTail = 150.0f;

    // One line of count winners.
    static std::string BuildLine(int count);
    // Where a line of the printed width ends and how long it takes to get there.
    static float EndX(float width) { return -0.5f * width - kTail; }
    static float Duration(float width) { return (width + kTail) * kSecondsPerUnit; }

    void StartRollMessage();
    void InvokeRoll();
    void OnRollFinished();
    static void registerType();

  private:
    eng::ScopedConnection finished_;
};
