#pragma once
// The limited character-and-board offer: each day one character the player does not own, from a fixed
// list, and one board likewise, are sold each with all its outfits or board themes for money. Each is a
// tab popup of its own ("MoneyGiftSingapore_Board" first, "MoneyGiftSingapore_Character"), priced by the
// server packages of types 19 and 18; the tab strip shows while both are on offer. The daily picks and
// the purchase times live in the profile, so a restart keeps the day's offer and a purchase blocks its
// tab until local midnight. The purchase is a ledger order; its delivery calls GiveAward once, whether or
// not the tab is still open. Main thread only.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/text/DateTime.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "shop/offers/CustomizationDataStruct.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Widget;
}  // namespace ui
class UIModelStage;
class UICharacterThemeShifter;
class UIHoverboardThemeShifter;

// What both tabs share: the tab strip, the buy label, the daily countdown and the model stage.
class MoneyGiftSingaporeTab : public UIScreen {
  public:
    eng::Node* tag = nullptr;
    ui::Label *BtnLabel = nullptr, *TagLabel = nullptr, *_nameLabel = nullptr, *_themeLimitedLabel = nullptr;
    ui::Widget* _modelAnchor = nullptr;
    UIModelStage* modelStage = nullptr;

    // "剩余", a line break and the time to the next local midnight as hh:mm:ss.
    static std::string CountdownText(Tovrik::DateTime now);
    // The buy label by the package's click title.
    static std::string BuyLabelText(const CustomizationDataStruct& d);

    void update() override;
    void OnTabClick();
    void ClickClose();
    // Back from the background: the tab goes when its limited event no longer offers its item.
    virtual void HidePopupIfNeeded() = 0;
    void remapReferences(const eng::CloneMap& map) override;
    const std::string& pendingOrder() const { return orderId_; }

  protected:
    // Subscribes the resume check while the tab is shown.
    void WatchResume();
    eng::ScopedConnection resumed_;
    // Starts the money purchase of the tab's product at the package's price.
    void Buy(std::string_view productId, std::string_view titleId,
             const std::optional<CustomizationDataStruct>& d);
    void DropModel();
    std::string orderId_;
    eng::Ref<eng::Node> model_;
};

class MoneyGiftSingaporeCharacter : public MoneyGiftSingaporeTab {
    ENG_MESSAGES(MoneyGiftSingaporeCharacter, M("OnTabClick", &MoneyGiftSingaporeTab::OnTabClick),
                 M("OnBuyClick", &MoneyGiftSingaporeCharacter::OnBuyClick),
                 M("ClickClose", &MoneyGiftSingaporeTab::ClickClose))
  public:
    static constexpr std::string_view NAME = "MoneyGiftSingapore_Character";
    // The purchase's title: the text of this id.
    static constexpr std::string_view TITLE = "UI_LAYOUT_LIMITED_OFFER_4";
    static inline Characters::CharacterType character_{};
    static inline std::optional<CustomizationDataStruct> data_;
    static const std::array<std::string, 2>& ScreenList();

    // The daily pick of one kind: the previous name while the stored pick time is not an earlier day,
    // else a new random candidate (the pick time stored); empty for no candidates.
    static std::string Pick(const std::string& previous, const std::vector<std::string>& candidates,
                            Tovrik::DateTime& pickTime, Tovrik::DateTime now);
    // Which tabs are on offer now: [board, character].
    static std::array<bool, 2> GetEnableList();
    static bool CanShowCharacter();
    static bool CanShowHoverBoard();
    static bool CanShow() { return CanShowCharacter() || CanShowHoverBoard(); }
    // The day's picks, the offers' packages, and the first tab on offer queued.
    static void ShowIfNeed();
    static void OnTabClickProcess();
    // The delivery of the character product: the character and every outfit, the tab blocked for today.
    static void GiveAward();

    // The outfit selector: shown for a character with outfits; a press shows that outfit.
    UICharacterThemeShifter* _characterThemeShifter = nullptr;

    void Show() override;
    void Hide() override;
    // Under another popup the model goes; on top again it comes back.
    void LooseFocus() override;
    void GainFocus() override;
    void HidePopupIfNeeded() override;
    void OnBuyClick();
    void ThemeButtonClicked(int index);
    // The character screen selected a character: an owned character and outfit become the selection.
    void UpdateSelectedCharacter();
    // The outfit on the stage, and the one the selector last chose.
    int shownOutfit() const { return shownOutfit_; }
    int selectedOutfit() const { return theamIndex_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void ShowCharacter(int outfit);
    int theamIndex_ = 0;
    int shownOutfit_ = 0;
    eng::ScopedConnection selected_;
};

class MoneyGiftSingaporeBoard : public MoneyGiftSingaporeTab {
    ENG_MESSAGES(MoneyGiftSingaporeBoard, M("OnTabClick", &MoneyGiftSingaporeTab::OnTabClick),
                 M("OnBuyClick", &MoneyGiftSingaporeBoard::OnBuyClick),
                 M("ClickClose", &MoneyGiftSingaporeTab::ClickClose))
  public:
    static constexpr std::string_view NAME = "MoneyGiftSingapore_Board";
    static constexpr std::string_view TITLE = "UI_LAYOUT_LIMITED_OFFER_3";
    static inline Rovurirediz::BoardType board_{};
    static inline std::optional<CustomizationDataStruct> data_;

    ui::Label *_descriptionLabel = nullptr, *_staticPowerupLabel = nullptr;
    ui::Widget* _powerIcon = nullptr;
    // The theme selector, and the box naming the shown theme in place of the board's name.
    UIHoverboardThemeShifter* _hoverboardThemeShifter = nullptr;
    eng::Node* _themePower = nullptr;
    ui::Label* _themePowerLabel = nullptr;

    // The delivery of the board product: the board and every theme, the tab blocked for today.
    static void GiveAward();

    void Init() override;
    void Show() override;
    void Hide() override;
    void LooseFocus() override;
    void GainFocus() override;
    void HidePopupIfNeeded() override;
    void OnBuyClick();
    // A theme of the selector: 0 the plain board, n >= 1 the n-th custom theme; a theme not owned is
    // shown as a preview, pressed again it stays.
    void ThemeButtonClicked(int index);
    int shownTheme() const { return themeIndex_; }
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void UpdateUIElements();
    void UpdateThemeShifter();
    void ShowHoverboardInMenu();
    // The board's custom sets for a theme of the selector: the chosen set as the preview (or as owned
    // and active), the others as the player has them; a theme not owned also goes under the active
    // character's board.
    void UpdateDisplayedModelWithTheme(Rovurirediz::BoardType boardType, int themeIndex);
    int themeIndex_ = 0;
    eng::ScopedConnection unlocked_, clicked_, themeState_;
};

namespace moneygift {
void ResetForTests();
}  // namespace moneygift
