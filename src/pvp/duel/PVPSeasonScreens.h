#pragma once
// The two full screens that celebrate a duel level under the spinning glow: "PVPSeasonResultScreen",
// the level reached in the season that has just ended (its badge, rank name and season number, a
// tap-to-continue after 2.5 s), and "PVPRankUpScreen", the new rank after a duel that raised it.
//
// Ownership: the screen controller owns the nodes; the widget fields are links into them. The season
// screen's glow slot is made at each showing and destroyed when the screen hides; the rank-up screen's
// round glow is made at each showing, replaces the one before and stays under its parent after a hide.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class AudioStateLoop;
class UIModelStage;
struct PvpLevelConfig;

class PVPSeasonResultScreen : public UIScreen {
    ENG_MESSAGES(PVPSeasonResultScreen, M("OnClickClose", &PVPSeasonResultScreen::OnClickClose))
  public:
    static constexpr float ClickDelay = 2.5f;
    eng::Node* boxParent = nullptr;
    std::string roundGlowTemplate = "Prefabs/Celebration/Effects/RoundGlowEffect";
    eng::Node* GlowEffect = nullptr;
    eng::Node* continueObj_ = nullptr;
    std::vector<eng::Ref<eng::Node>> slots;
    ui::Sprite* RankTex = nullptr;
    ui::Label* SeasonLabel = nullptr;
    ui::Label* RankLabel = nullptr;
    eng::Node* ClickObject = nullptr;
    UIModelStage* modelStage = nullptr;
    // Cleared, then invoked, as the screen hides; set by the entry screen.
    static inline std::function<void()> onClose;

    void Init() override;
    void Show() override;
    // A full screen of its own: the menus' top bar stays away.
    bool ShouldShowTopBar() override { return false; }
    void Hide() override;
    // Back to the entry screen.
    void OnClickClose();
    static void registerType();

  private:
    eng::Routine WaitToClick();
    eng::Ref<AudioStateLoop> audioStateLoop;
};

class PVPRankUpPopup : public UIScreen {
    ENG_MESSAGES(PVPRankUpPopup, M("OnClickClose", &PVPRankUpPopup::OnClickClose))
  public:
    ui::Sprite* m_rankSprite = nullptr;
    ui::Label* m_rankLabel = nullptr;
    eng::Node* m_roundEffectParent = nullptr;
    std::string roundGlowTemplate = "Prefabs/Celebration/Effects/RoundGlowEffect";
    eng::Node* m_glowEffect = nullptr;
    UIModelStage* modelStage = nullptr;
    // The level to show; none at start. Set by the result screen before it pushes this screen.
    static inline const PvpLevelConfig* NewRank = nullptr;

    void Show() override;
    // A full screen of its own: the menus' top bar stays away.
    bool ShouldShowTopBar() override { return false; }
    void OnClickClose();
    eng::Node* roundGlowEffect() const { return m_roundGlowEffect.get(); }
    static void registerType();

  private:
    eng::Ref<eng::Node> m_roundGlowEffect;
};
