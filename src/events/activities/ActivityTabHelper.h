#pragma once
// The two-tab header of the collect ranking: the ranking ("leaderboard") and the activity friends. A
// tab shows its list and hides the other's; the red dot on the friends tab says that friends wait for
// an answer, while the ranking is the tab shown.
//
// Ownership: every field is a link into the ranking block's layout. Main thread only.
#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class ActivityTabHelper : public eng::Script {
    ENG_MESSAGES(ActivityTabHelper, M("LeaderboardTapped", &ActivityTabHelper::LeaderboardTapped),
                 M("SecondTapped", &ActivityTabHelper::SecondTapped))
  public:
    ui::Sprite* _leaderboardTabActive = nullptr;
    ui::Label* _leaderboardTabLabel = nullptr;
    eng::Node* _leaderboard = nullptr;
    eng::Node* _leaderboardList = nullptr;
    ui::Sprite* _secondTabActive = nullptr;
    ui::Label* _secondTabLabel = nullptr;
    eng::Node* redDot = nullptr;
    eng::Node* _freeGiftList = nullptr;
    bool isFreeTab = false;

    // The tab colour: a chosen tab's label and an idle tab's sprite.
    static constexpr eng::Color kTabBrown{147 / 255.0f, 107 / 255.0f, 67 / 255.0f, 1.0f};

    void LeaderboardTapped();
    void SecondTapped();
    // The red dot shows while friends wait for an answer and the friends tab is not the one shown.
    void RefreshFlag();
    void RefreshTab();
    static void SetTabActive(eng::Node* list, ui::Sprite* sprite, ui::Label* label, bool isActive);

    void awake() override;
    void onEnable() override { RefreshFlag(); }
    void onDestroy() override { challengeState_ = {}; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::ScopedConnection challengeState_;
};
