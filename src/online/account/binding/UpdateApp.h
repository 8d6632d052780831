#pragma once
// The prompt to update the app when the online settings announce a newer version than this build, with
// the change list beside a character. Shown at most once per run of the app.
#include <string_view>

#include "engine/ui/Label.h"
#include "ui/front/CharacterPopup.h"

class UpdateApp : public CharacterPopup {
    ENG_MESSAGES(UpdateApp, M("OkClicked", &UpdateApp::OkClicked),
                 M("CloseClicked", &UpdateApp::CloseClicked))
  public:
    static constexpr std::string_view ONLINESETTINGS_LATESTVERSION_KEY = "latestversion";
    static constexpr std::string_view ONLINESETTINGS_LATESTVERSION_CHANGELIST_KEY =
        "latestversion_changelist";
    // Queued or showing.
    static inline bool isUpdateNowOnScreen = false;

    ui::Label* updateLabel = nullptr;
    ui::Label* theLabel = nullptr;
    ui::Label* appLabel = nullptr;
    ui::Label* okLabel = nullptr;
    ui::Label* changeListLabel = nullptr;

    // The front screen's popup chain: queues the prompt when this build is older than the announced one.
    static void ShowIfNeeded();
    // The app was paused or resumed: a later chain may prompt again, unless this run prompted already.
    static void AllowAgainThisSession() { _hasShownThisSession = false; }
    static void ResetForTests() { isUpdateNowOnScreen = _hasShownThisSession = _hasShownUpdateApp = false; }

    void awake() override;
    void Show() override;
    void OkClicked();
    void CloseClicked();
    static void registerType();

  private:
    static inline bool _hasShownThisSession = false;
    static inline bool _hasShownUpdateApp = false;
};
