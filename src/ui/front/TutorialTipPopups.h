#pragma once
// The tutorial tip popups: eight introductions of a feature with a character beside a short text.
// They differ only in the character, the texts and what their buttons do; each is a class of its own
// on a shared base.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/front/CharacterPopup.h"

class DoubleCoinUpgradeHelper;

// The shared base of the tip popups: the labels a tip may fill (a tip fills its own, in its order,
// with localised texts; the others keep their layout text) and the two buttons' handlers, which each
// tip gives its own meaning.
class TutorialTipPopup : public CharacterPopup {
    ENG_MESSAGES(TutorialTipPopup, M("OkClicked", &TutorialTipPopup::OkClicked),
                 M("CloseClicked", &TutorialTipPopup::CloseClicked))
  public:
    ui::Label* topTitle = nullptr;
    ui::Label* middleTitle = nullptr;
    ui::Label* bottomTitle = nullptr;
    ui::Label* subTitle = nullptr;
    ui::Label* line1Big = nullptr;
    ui::Label* line1Small = nullptr;
    ui::Label* line2Big = nullptr;
    ui::Label* line2Small = nullptr;
    ui::Label* line3Big = nullptr;
    ui::Label* line3Small = nullptr;
    ui::Label* buttonText = nullptr;

    virtual void OkClicked();
    virtual void CloseClicked();
    static void registerType();

  protected:
    // The screen's own show, the character beside the tip, then the labels' texts by id in order.
    void ShowTip(Characters::CharacterType character, std::optional<eng::Vec2> offset,
                 const std::vector<std::pair<ui::Label * TutorialTipPopup::*, std::string>>& texts);
    // The ids stem + from .. stem + to, in order, for the labels given.
    static std::vector<std::pair<ui::Label * TutorialTipPopup::*, std::string>> Numbered(
        const std::vector<ui::Label * TutorialTipPopup::*>& labels, const std::string& stem, int from);
};

// The double-coins tip sells the offer itself: the purchase widget is made from its template at the
// first show and kept; every show marks it as a recommended offer, and another popup over the tip hides
// its character until a popup closes.
class TutorialDoubleCoinsPopup : public TutorialTipPopup {
  public:
    // The purchase widget's template (a layout path) and the widget once made.
    std::string doubleCoinsPrefab;
    DoubleCoinUpgradeHelper* doubleCoins = nullptr;
    // Set when a purchase confirmation opened the tip as its recommendation; cleared when it hides.
    bool IsRecommend = false;

    TutorialDoubleCoinsPopup() = default;
    // A copy makes its own widget: the original's belongs to the original.
    TutorialDoubleCoinsPopup(const TutorialDoubleCoinsPopup& o)
        : TutorialTipPopup(o), doubleCoinsPrefab(o.doubleCoinsPrefab) {}
    void Show() override;
    void Hide() override;
    void CloseClicked() override;
    static void registerType();
};

// After a run with the second mission set: the missions are introduced, OK opens the mission list.
class TutorialEndGameMissionPopup : public TutorialTipPopup {
  public:
    void Show() override;
    void OkClicked() override;
    void CloseClicked() override;
    static void registerType();
};

class TutorialMissionPopup : public TutorialTipPopup {
  public:
    void Show() override;
    void OkClicked() override;
    static void registerType();
};

// The social connect reward: once it is paid the reward line goes and the title takes its place.
class TutorialFaceBookPopup : public TutorialTipPopup {
  public:
    ui::Label* topLabel = nullptr;
    ui::Label* line2Label1 = nullptr;
    ui::Label* line2Label2 = nullptr;
    ui::Sprite* line2CoinSprite = nullptr;
    static constexpr float Y_LINE1_NO_REWARD = 0.5f;
    static constexpr float Y_LINE1_WITH_REWARD = 9.5f;
    void Show() override;
    void OkClicked() override;
    void CloseClicked() override;
    static void registerType();
};

// Free hoverboards: a player who has ridden a board reads the second ten texts.
class TutorialHoverboardPopup : public TutorialTipPopup {
  public:
    static constexpr int NUMBER_OF_FREE_ROVURIREDIZ = 3;
    // The analytics name of the variant shown, set at each show.
    std::string rovurirediZcreenType;
    void Show() override;
    void OkClicked() override;
    static void registerType();
};

class TutorialCollectFromFriendsPopup : public TutorialTipPopup {
  public:
    void Show() override;
    void OkClicked() override;
    void CloseClicked() override;
    static void registerType();
};

class TutorialBBSPopup : public TutorialTipPopup {
  public:
    void Show() override;
    void OkClicked() override;
    static void registerType();
};

// The turbo head start: dismissed either way it pays three head starts and opens the upgrade shop.
class TurboHeadstartIntroductionPopup : public TutorialTipPopup {
  public:
    static constexpr int NUMBER_OF_FREE_HEADSTARTS = 3;
    // Left as the layout has it.
    ui::Label* line3Small1 = nullptr;
    void Show() override;
    void OkClicked() override;
    void CloseClicked() override;
    void Close();
    static void registerType();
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
