#pragma once
// The new best score's celebration overlay: at once the new-high-score title and the score (with the
// passed player's name and picture), a second later the just-beat caption fading in with the passed
// friend (or the best-placed ranked player passed) and the count of further friends or places, then
// the state block and the brag button, which shares a screenshot with a text holding the score and
// the time. What was passed is worked out once, by the celebration's BragCelebrationHandler.
//
// Ownership: a component of the celebration popup's layout; the popup owns the handler it shows and
// keeps it alive while the overlay shows it. Main thread only; the routines run in the frame loop.
#include <ctime>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace ui {
class Label;
class Picture;
class Sprite;
class Widget;
}  // namespace ui

class BragCelebrationHandler;
class ShareBoxAwdManager;

class BragCelebrationOverlay : public eng::Script {
    ENG_MESSAGES(BragCelebrationOverlay, M("BragToFriends", &BragCelebrationOverlay::BragToFriends),
                 M("LoginToFacebookBtnClicked", &BragCelebrationOverlay::LoginToFacebookBtnClicked))
  public:
    eng::Node* _noFriendsStateGo = nullptr;
    eng::Node* _gcFriendsStateGo = nullptr;
    eng::Node* _allFriendsStateGo = nullptr;
    eng::Node* _friendPicture = nullptr;
    // Forgotten (none) on the channels that never brag.
    eng::Node* brag = nullptr;
    ui::Sprite* box = nullptr;
    ui::Label* _newHighScoreTopTitle = nullptr;
    ui::Label* _highScoreLabel = nullptr;
    ui::Label* _justBeatLabel = nullptr;
    ui::Label* _firstBeatenFriendLabel = nullptr;
    ui::Label* _beatenFriendsLeftLabel = nullptr;
    ui::Label* _bragButtonTitle = nullptr;
    ui::Label* _competeWithFriendsButtonTitle = nullptr;
    ui::Sprite* _fellowP = nullptr;
    // The passed player's downloaded picture (a layout may lack it: the built-in picture stands).
    ui::Picture* textureProfile = nullptr;
    ShareBoxAwdManager* shareBox = nullptr;

    static constexpr float kRevealDelay = 1.0f;
    static constexpr float kFadeIn = 0.5f;

    // The wake-up step on the handler's result, then the two-step reveal.
    void Show(const BragCelebrationHandler& handler);
    void Hide();
    void Setup();
    void BragToFriends();
    void LoginToFacebookBtnClicked();
    // The share text: the high-score share template with the score and the local date and time
    // ("yyyy-MM-dd HH:mm:ss").
    static std::string ShareText(int score, std::time_t now);
    // Waits `delay` seconds, then writes the title and the new score and fades both in; a reveal of its
    // own that the celebration does not start.
    eng::Routine FadeInLabels(float delay);

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Routine UpdateUI();
    eng::Routine UpdateNewHighScoreUI();
    eng::Routine AnimateWidgetAlpha(eng::Ref<ui::Widget> widget, float duration, float toAlpha);
    void FadeBlock(eng::Node* block, float duration, float toAlpha);
    void SwitchState(eng::Node* block);
    void ShowPassedPlayer(const std::string& name, const std::string& profile);

    // Valid between Show and Hide; the popup keeps the handler for the celebration.
    const BragCelebrationHandler* handler_ = nullptr;
};
