#pragma once
// The best score on a label: written at enabling and whenever the best changes, at least four digits,
// zero-padded ("0007"); while disabled it listens to nothing.
//
// Ownership: a component on a label's node; the label is its own unless the layout names another.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/ui/Label.h"

class FrontHighscoreLabel : public eng::Script {
  public:
    ui::Label* _highScoreLabel = nullptr;

    FrontHighscoreLabel() = default;
    // A copy listens to nothing until it is enabled.
    FrontHighscoreLabel(const FrontHighscoreLabel& o) : eng::Script(o), _highScoreLabel(o._highScoreLabel) {}
    void onEnable() override;
    void onDisable() override;
    // "{0:0000}" of the score.
    static std::string Format(int score);
    static void registerType();

  private:
    void Write();
    eng::ScopedConnection changed_;
};
