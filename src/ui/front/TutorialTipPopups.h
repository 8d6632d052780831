#pragma once
// The tutorial tip popups: eight introductions of a feature with a character beside a short text.
// They differ only in the character, the texts and what their buttons do, so one class carries them
// all; the popup's name picks its row of the table.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/front/CharacterPopup.h"

class DoubleCoinUpgradeHelper;

class TutorialTipPopup : public CharacterPopup {
    ENG_MESSAGES(TutorialTipPopup, M("OkClicked", &TutorialTipPopup::OkClicked),
                 M("CloseClicked", &TutorialTipPopup::CloseClicked))
  public:
    // The popup's name ("TutorialRovuriredizPopup", ...), set in the layout.
    std::string popupName;
    // The labels in the order of the popup's text ids.
    std::vector<ui::Label*> labels;
    // The social tip's title, which sits lower once the connect reward is paid, and the reward line
    // (two labels and the coin) that goes then; the missions tip's last title, set in from the left.
    ui::Label* topLabel = nullptr;
    ui::Label* line2Label1 = nullptr;
    ui::Label* line2Label2 = nullptr;
    ui::Sprite* line2CoinSprite = nullptr;
    ui::Label* bottomTitle = nullptr;
    // The double-coins tip sells the offer itself: the purchase widget's template (a layout path), the
    // widget once made at the first show, and whether a purchase confirmation opened the tip as its
    // recommendation (cleared when the tip hides).
    std::string doubleCoinsPrefab;
    DoubleCoinUpgradeHelper* doubleCoins = nullptr;
    bool IsRecommend = false;
    static constexpr float Y_LINE1_NO_REWARD = 0.5f;
    static constexpr float Y_LINE1_WITH_REWARD = 9.5f;

    struct Tip {
        const char* name;
        Characters::CharacterType character;
        std::optional<eng::Vec2> offset;
        std::vector<std::string> textIds;
    };
    // The row of the table for a popup name; null for an unknown name.
    static const Tip* Find(const std::string& name);
    // The text ids the popup shows now (the hoverboard popup's depend on whether boards were used).
    std::vector<std::string> TextIds() const;

    void Show() override;
    void Hide() override;
    TutorialTipPopup() = default;
    // A copy makes its own widget: the original's belongs to the original.
    TutorialTipPopup(const TutorialTipPopup& o) : CharacterPopup(o) {
        popupName = o.popupName;
        labels = o.labels;
        topLabel = o.topLabel;
        line2Label1 = o.line2Label1;
        line2Label2 = o.line2Label2;
        line2CoinSprite = o.line2CoinSprite;
        bottomTitle = o.bottomTitle;
        doubleCoinsPrefab = o.doubleCoinsPrefab;
    }
    void OkClicked();
    void CloseClicked();
    static void registerType();

  private:
    void MakeDoubleCoinsWidget();
};

// The generic OK and cancel of tutorial popups built in scene content: OK does what the popup's type
// asks, and either closes the popup at the head of the queue.
class TutorialButton : public eng::Script {
    ENG_MESSAGES(TutorialButton, M("OnClick", &TutorialButton::OnClick))
  public:
    enum class ButtonAction : int32_t { Ok = 0, Cancel = 1 };
    enum class TutorialPopupType : int32_t {
        _notSet = 0,
        Missions1,
        Missions2,
        Facebook,
        CollectFromFriends,
        Rovurirediz,
        ChangeLog,
        ChangeLogEndGame
    };
    static constexpr int NUMBER_OF_FREE_ROVURIREDIZ = 3;
    ButtonAction buttonAction = ButtonAction::Ok;
    TutorialPopupType tutorialType = TutorialPopupType::_notSet;
    void OnClick();
};
