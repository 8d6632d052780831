#pragma once
// Two label components a layout may carry: the countdown to the next daily word (prefix and
// hours:minutes:seconds, redrawn when the second changes) and the caption that reads the next-challenge
// text once today's word is complete. A countdown under the daily challenge page asks the page to restart
// its own countdown when a return from the background finds the word expired.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"

namespace ui {
class Label;
}  // namespace ui

class UIDailyTimer : public eng::Script {
  public:
    ui::Label* _timerLabel = nullptr;
    std::string prefix;
    bool doARefresh = false;

    // "{prefix} hh:mm:ss" with the hours of the day (0 to 23).
    static std::string Text(const std::string& prefix, long long totalSeconds);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    long long _totalSeconds = -1;
    eng::ScopedConnection _resumed;
};

class UIDailyTimerLabel : public eng::Script {
  public:
    ui::Label* label = nullptr;
    std::string baseText;

    void onEnable() override;
    static void registerType();

  private:
    bool _hasBase = false;
};
