#pragma once
// Records whether the application is paused, has focus or is quitting, and re-raises those changes
// as class-wide events for code that is not a scene component. The hidden carrier
// "ApplicationState" is made on demand; once the quit callback has run none is made again.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace Tovrik::Common {

class ApplicationState : public eng::Script {
  public:
    // Null (after a warning) while quitting and no carrier is left.
    static ApplicationState* instance();

    // Each accessor makes sure the carrier exists; null when none can be made (then nothing is added).
    static eng::Event<>* paused();
    static eng::Event<>* resumed();
    static eng::Event<>* focused();
    static eng::Event<>* unfocused();
    static eng::Event<>* quit();

    static bool isPaused();
    static bool hasFocus();
    static bool isQuitting() { return instance() == nullptr; }

    static void Log(std::string_view msg);
    static void LogWarning(std::string_view msg);

    void onApplicationPause(bool pausedNow) override;
    void onApplicationFocus(bool focusedNow) override;
    void onApplicationQuit() override;

    // For tests that simulate a fresh process.
    static void ResetForTests();

  private:
    eng::Event<> _resumed, _paused, _focused, _unfocused, _quit;
    bool _isPaused = false;
    bool _hasFocus = true;
    inline static eng::Ref<ApplicationState> _instance;
    inline static bool _isQuitting = false;
};

}  // namespace Tovrik::Common
