#pragma once
// The screen that closes a trophy duel once both runs have ended, "PVPResultScreen2": both players'
// panels, the opponent's name, the result word and the win bonus line, the level after the duel with
// its badge and banner, and the cup change shown on the level's slots (a won cup lit under a light
// flash, a lost one fading out) or, in the two king ranks, on a counter of cups above the ladder. A
// spinning glow stands behind a won result. The close control leads back to "PVPEntry" or, when the
// duel lifted the rank, to "PVPRankUpScreen".
//
// The cup change is worked out here for display from the two scores and the ladder; the server keeps
// the cups. Its openers (the end of a duel run, the entry screen's replay of settled duels) fill the
// class-wide inputs first and then show the screen by name.
//
// Ownership: the screen controller owns the node; the widget fields are links into it; the round glow
// instance is a child of m_roundEffectParent made at a showing and destroyed when the screen hides.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "pvp/duel/MatchPlayerData.h"
#include "pvp/duel/PVPManager.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Grid;
class Label;
class Sprite;
}  // namespace ui

class PVPResultPlayerComponent;
class UIModelStage;

// Per-duel flags of the run controller's side of the duel.
class PVPResultScreen {
  public:
    // The result of the current duel has been fetched; every duel run clears it.
    static inline bool isGet_ = false;
    // The end-of-duel handler clears it with the result screen's coin flag.
    static inline bool giveCoin_ = false;
};

class PVPResultScreen2 : public UIScreen {
    ENG_MESSAGES(PVPResultScreen2, M("OnClickClose", &PVPResultScreen2::OnClickClose))
  public:
    static constexpr int WinKeyAwardNum = 3;
    static constexpr float AnimTime = 2.0f;
    static constexpr float ContinueDelay = 2.0f;

    // ---- class-wide inputs, set by the openers before the screen shows ----
    static inline std::string competitorName;
    static inline int oldCup = 0;
    static inline int oldRank = 0;
    static inline int myScore = 0;
    static inline int competitorScore = 0;
    static inline MatchPlayerData::MatchPlayer MyData, OtherData;
    static inline bool isClosed = true;
    // Cleared, then invoked, as the screen hides.
    static inline std::function<void()> onClose;
    static inline bool giveCoin_ = false;

    // ---- widgets ----
    eng::Node* continueObj_ = nullptr;
    ui::Sprite* RankTex = nullptr;
    ui::Sprite* RankBannerTex = nullptr;
    ui::Label* BonusLabel = nullptr;
    std::vector<ui::Sprite*> CupTexArray;
    std::vector<ui::Sprite*> CupGrayTexArray;
    ui::Grid* CupGrid = nullptr;
    ui::Grid* CupGrayGrid = nullptr;
    eng::Node* CupObj1 = nullptr;
    eng::Node* CupGrayObj1 = nullptr;
    eng::Node* CupObj2 = nullptr;
    ui::Label* CupLabel2 = nullptr;
    ui::Label* ResultLabel0 = nullptr;
    ui::Label* ResultLabel1 = nullptr;
    ui::Sprite* CupLightSprite = nullptr;
    eng::Node* ClickObject = nullptr;
    PVPResultPlayerComponent* m_myPlayer = nullptr;
    PVPResultPlayerComponent* m_otherPlayer = nullptr;
    eng::Node* m_roundEffectParent = nullptr;
    std::string roundGlowTemplate = "Prefabs/Celebration/Effects/RoundGlowEffect";
    eng::Node* m_glowEffect = nullptr;
    UIModelStage* modelStage = nullptr;

    void Init() override;
    void Show() override;
    // A full screen of its own: the menus' top bar stays away.
    bool ShouldShowTopBar() override { return false; }
    void Hide() override;
    void OnClickClose();

    // The level after the last showing and whether the duel raised the rank.
    const PvpLevelConfig& newRank() const { return *m_newRank; }
    bool rankUp() const { return m_rankUp; }
    eng::Node* roundGlowEffect() const { return m_roundGlowEffect.get(); }

    // ---- the arithmetic ----
    // The cup change of a duel from the level before it and the cups held in that level.
    static int GetCup(int myScore, int otherScore, const PvpLevelConfig& cf, int orgCup);
    static int GetBonus(int a, int b) { return a > b ? 5 : 0; }
    // Pays the run's coins once per duel (until the end-of-duel handler clears giveCoin_).
    static void GiveCoin();
    // The three win keys, with their banner; nothing when isFree.
    static void GiveAward(bool isFree);
    // Fills the inputs from a match record, as the end of a duel run does.
    static void SetInputs(const MatchPlayerData& match);
    static void registerType();

  private:
    void ShowCup();
    void ShowSlots(int newTotal, int change);
    void RefreshEffect();
    eng::Routine DelayShowContinue();
    eng::Routine CupAnimTask(ui::Sprite* tex, bool up);
    eng::Routine AnimateChangeCup(ui::Sprite* effect, ui::Sprite* cupTexture);
    eng::Routine AnimateEffectColor(ui::Sprite* sprite, eng::Color fromColor, eng::Color toColor,
                                    float speed);
    eng::Routine ChangeCupNumCR(int newNum, int originalNum);

    const PvpLevelConfig* m_newRank = &PVPManager::RankConfigList().front();
    bool m_rankUp = false;
    float _animationLerpFactor = 0;
    eng::Ref<eng::Node> m_roundGlowEffect;
};
