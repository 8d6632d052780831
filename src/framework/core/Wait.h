#pragma once
// A configurable wait routine: for a time (game or real time), while a condition holds, with a
// condition that stops the clock, and an action at the end.
//
//   auto w = Wait::For(3).ScaledSeconds()->PauseWhile([&] { return paused; })->ThenInvoke(done);
//   w->StartCoroutine();
//
// Ownership: configurations are shared; the running routine holds its own reference, so the caller
// may keep one to read isDone/didTimeout or drop it.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace Tovrik::Common {

class Wait {
  public:
    enum class TimeOption { ScaledTime = 0, UnscaledTime = 1 };

    class Config : public std::enable_shared_from_this<Config> {
      public:
        // Chooses the clock of a time limit.
        class TimeConfig {
          public:
            explicit TimeConfig(std::shared_ptr<Config> c) : config_(std::move(c)) {}
            std::shared_ptr<Config> ScaledSeconds();
            std::shared_ptr<Config> UnscaledSeconds();

          private:
            std::shared_ptr<Config> config_;
        };

        // 0 or less: no time limit.
        TimeConfig For(float seconds);
        std::shared_ptr<Config> While(std::function<bool()> condition);
        std::shared_ptr<Config> PauseWhile(std::function<bool()> condition);
        std::shared_ptr<Config> ThenInvoke(std::function<void()> action);

        eng::RoutineId StartCoroutine();
        eng::RoutineId StartCoroutineOn(eng::Script& host);
        eng::Routine WaitCoroutine();

        bool didTimeout() const { return didTimeout_; }
        bool isDone() const { return isDone_; }

      private:
        friend class Wait;
        double now() const;
        static eng::Routine Run(std::shared_ptr<Config> self);
        float _time = 0;
        TimeOption _timeOption = TimeOption::ScaledTime;
        std::function<bool()> _whileCondition;
        std::function<bool()> _pauseWhileCondition;
        std::function<void()> _thenInvokeAction;
        bool didTimeout_ = false;
        bool isDone_ = false;
    };

    static Config::TimeConfig For(float seconds);
    static std::shared_ptr<Config> While(std::function<bool()> condition);
    static void Log(std::string_view msg);
};

}  // namespace Tovrik::Common
