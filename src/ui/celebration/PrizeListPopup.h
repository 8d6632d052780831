#pragma once
// The prize tables of the mystery boxes: popup layouts whose rows are fixed; the code writes their
// captions and the current jackpot amounts, switches to the enlarged jackpot row while a bigger-jackpot
// event runs, and opens the drop probabilities. A table is opened over the celebration popup (as its
// child) or queued as a popup by a view-prices button of the shop's upgrade rows.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "meta/progression/PowerupType.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Button;
class Label;
class Sprite;
}  // namespace ui

class PrizeListPopup : public UIPopUpScreen {
    ENG_MESSAGES(PrizeListPopup, M("ClosePrizeList", &PrizeListPopup::ClosePrizeList))
  public:
    // Closes the table the way it was opened: back to the celebration popup, the shop or the quick
    // upgrade popup after a run.
    void ClosePrizeList();
    static void registerType();
};

// The captions and jackpot rows of the normal (isSuper false) and the super box's table.
class PrizeTableCaptions : public eng::Script {
    ENG_MESSAGES(PrizeTableCaptions,
                 M("ClickProbabilityHandler", &PrizeTableCaptions::ClickProbabilityHandler))
  public:
    static constexpr const char* POPUP_PATH = "Prefabs/Popups/";
    ui::Label* titleLabel = nullptr;
    ui::Label* subtitleLabel = nullptr;
    ui::Label* rareLabel = nullptr;
    ui::Label* keyLabel = nullptr;
    ui::Label* scoreLabel = nullptr;
    ui::Label* boosterLabel = nullptr;
    ui::Label* specialLabel = nullptr;
    ui::Label* megaLabel = nullptr;
    ui::Label* headstartsLabel = nullptr;
    ui::Label* commonLabel = nullptr;
    // The rows of boards, trophies and coin amounts; each table has its own (unset in the other).
    ui::Label* trophiesLabel = nullptr;
    ui::Label* upTo40BoardsLabel = nullptr;
    ui::Label* boardsUpTo40BoardsLabel = nullptr;
    ui::Label* amountOfCoinsLabel = nullptr;
    ui::Label* coinsAmountLabel = nullptr;
    ui::Label* upToBoardsLabel = nullptr;
    ui::Label* boardsLabel = nullptr;
    ui::Label* upTo20BoardsLabel = nullptr;
    ui::Label* boardsUpTo20BoardsLabel = nullptr;
    ui::Label* upToCoinsLabel = nullptr;
    ui::Label* coinsLabel = nullptr;
    ui::Label* coinsTitleLabel = nullptr;
    ui::Label* coinsTitleShadowLabel = nullptr;
    eng::Node* defaultJackpotElements = nullptr;
    eng::Node* megaJackpotElements = nullptr;
    ui::Label* jackpotLabel = nullptr;
    ui::Label* jackpotShadowLabel = nullptr;
    ui::Label* newJackpotTitleLabel = nullptr;
    ui::Label* newJackpotTitleShadowLabel = nullptr;
    ui::Label* oldJackpotLabel = nullptr;
    ui::Label* oldJackpotShadowLabel = nullptr;
    ui::Label* newJackpotLabel = nullptr;
    ui::Label* newJackpotShadowLabel = nullptr;
    ui::Label* superLabel = nullptr;
    ui::Label* superShadowLabel = nullptr;
    ui::Label* newSuperTitleLabel = nullptr;  // super table, bigger-jackpot row
    ui::Label* newSuperTitleShadowLabel = nullptr;
    eng::Node* m_probabilityBtn = nullptr;

    virtual bool isSuper() const = 0;
    void SetJackpotLabels();
    void ClickProbabilityHandler();
    // "{0:#,###0}": grouped by thousands with commas.
    static std::string Grouped(int amount);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const eng::CloneMap& map) override;

  private:
    eng::ScopedConnection _eventStarted, _eventFinished, _resumed;
};

class PrizeMBPopup : public PrizeTableCaptions {
  public:
    bool isSuper() const override { return false; }
};
class PrizeSMBPopup : public PrizeTableCaptions {
  public:
    bool isSuper() const override { return true; }
};

// The mini box's table: its layout carries its own texts, and it has no jackpot row nor probabilities.
// The labels are known by name only; nothing here writes them.
class PrizeMMBPopup : public eng::Script {
  public:
    ui::Label* _titleLabel = nullptr;
    ui::Label* _subtitleLabel = nullptr;
    ui::Label* _rareLabel = nullptr;
    ui::Label* _keyLabel = nullptr;
    ui::Label* _scoreBoosterLabel = nullptr;
    ui::Label* _commonLabel = nullptr;
    ui::Label* _boardsLabel = nullptr;
    ui::Label* _coinsLabel = nullptr;
    void remapReferences(const eng::CloneMap& map) override;
};

// The odds of the normal or the super mystery box, opened over its prize table: its OK button removes it.
class MysteryBoxProbabilityPopup : public UIPopUpScreen {
  public:
    ui::Button* m_okBtn = nullptr;  // layout

    // Sets the OK button's click handler.
    void awake() override;
    void remapReferences(const eng::CloneMap& map) override;
    // Destroys the popup's own node (the clicked button is not needed).
    void CloseHandler(ui::Button& clicked);

  private:
    eng::ScopedConnection _okClicked;
};

// The super box's odds: behaves as the normal box's.
class SuperMysteryBoxProbabilityPopup : public MysteryBoxProbabilityPopup {};

// The view-prices button of an upgrade row: its trigger (a click) queues the prize table of the row's box.
class DescriptionButtonHelper : public UIBasicButton {
  public:
    PowerupType type = PowerupType::mysterybox;
    static std::string TableFor(PowerupType type);
    void Send() override;
};

// The colours and description of the token box's prize table.
class TokenMysteryBoxPrizesPopup : public eng::Script {
  public:
    ui::Label* _titleLabel = nullptr;
    ui::Label* _subTitleLabel = nullptr;
    ui::Label* _descriptionLabel = nullptr;
    ui::Sprite* _gradientBackground = nullptr;
    ui::Sprite* _bottomBackground = nullptr;
    std::vector<ui::Sprite*> _stripes;
    void awake() override;
    void remapReferences(const eng::CloneMap& map) override;
};

namespace prizetables {
void registerTypes();
}
