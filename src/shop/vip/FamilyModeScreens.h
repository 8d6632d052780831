#pragma once
// The screens of family mode:
// - FamilyMode: the settings popup's family-mode entry. Shown once the mode is bought, or while the
//   server's offer window runs; a tap opens the parental gate once bought, else the purchase popup.
// - ParentModePopup ("ParentModePopup"): the offer, its countdown and the buy button. The purchase goes
//   through the purchase manager as an order of its own; the mode is activated once for that order,
//   here when the popup hears the delivery, else by the delivery itself (MembershipPurchases).
// - AboutFamilyMode ("AboutFamilyMode"): what the mode does.
// - FamilyModePopup ("FamilyModePopup"): the parental gate. A three-digit code in Chinese numerals is to
//   be typed on six shuffled digit buttons. Passing it switches the mode over and then buys the product
//   the purchase manager parked behind the gate, once. While a success is pending input is ignored.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/text/DateTime.h"
#include "ui/framework/UIScreen.h"

struct PurchaseOrder;

// The countdown texts: whole days from one day on, else hours, minutes and seconds.
std::string FamilyModeTimeLeftText(const Tovrik::TimeSpan& left, bool withSuffix);

class FamilyMode : public eng::Script {
    ENG_MESSAGES(FamilyMode, M("OnClickFamilyModeButton", &FamilyMode::OnClickFamilyModeButton))
  public:
    ui::Label* mainTitle = nullptr;
    ui::Label* description = nullptr;
    ui::Label* timeLabel = nullptr;
    Tovrik::TimeSpan timeLeft{};

    // The offer window of the online settings runs now.
    static bool isHasFamilyMode();
    void onEnable() override;
    void update() override;
    void ShowButtonLabel();
    void OnClickFamilyModeButton();
    static void registerType();
};

class ParentModePopup : public UIPopUpScreen {
    ENG_MESSAGES(ParentModePopup, M("GoToButton", &ParentModePopup::GoToButton),
                 M("OnClose", &ParentModePopup::OnClose))
  public:
    static constexpr const char* NAME = "ParentModePopup";
    ui::Label* originalPriceLabel = nullptr;
    ui::Label* valueLabel = nullptr;
    ui::Label* priceLabel = nullptr;
    ui::Label* title1Label = nullptr;
    ui::Label* title2Label = nullptr;
    ui::Label* modeLabel = nullptr;
    ui::Label* timeLabel = nullptr;

    void Show() override;
    void onEnable() override;
    void update() override;
    void GoToButton();
    void OnClose();
    // The delivery of this popup's order: the mode once, the slide-in, the character screen.
    void PurchaseSuccess(const PurchaseOrder& order);
    void PurchaseFail();
    static void ShowPackagePopUpIfNeeded();
    static void registerType();

  private:
    // Subscribes PurchaseSuccess for the order of the product that is not among `earlier`.
    void ListenForOrder(std::set<std::string> earlier);
    eng::ScopedConnection purchased_;
};

class AboutFamilyMode : public UIPopUpScreen {
    ENG_MESSAGES(AboutFamilyMode, M("OnClose", &AboutFamilyMode::OnClose))
  public:
    ui::Label* mainTitle = nullptr;
    void Show() override;
    void OnClose();
    static void registerType();
};

class FamilyModePopup;

class NumberButtonHelper : public eng::Script {
    ENG_MESSAGES(NumberButtonHelper, M("OnClick", &NumberButtonHelper::OnClick))
  public:
    int number = 0;
    ui::Label* numberLabel = nullptr;
    ui::Sprite* buttonSprite = nullptr;
    FamilyModePopup* gate = nullptr;
    void Init(int digit);
    void OnClick();
    static void registerType();
};

class FamilyModePopup : public UIPopUpScreen {
    ENG_MESSAGES(FamilyModePopup, M("OnClick", &FamilyModePopup::OnClick),
                 M("OnCloseButton", &FamilyModePopup::OnCloseButton))
  public:
    static constexpr const char* NAME = "FamilyModePopup";
    // The digits written as words (text ids), so the code is read rather than copied.
    static constexpr std::array<const char*, 10> kNumerals = {
        "FAMILY_MODE_NUMERAL_0", "FAMILY_MODE_NUMERAL_1", "FAMILY_MODE_NUMERAL_2", "FAMILY_MODE_NUMERAL_3",
        "FAMILY_MODE_NUMERAL_4", "FAMILY_MODE_NUMERAL_5", "FAMILY_MODE_NUMERAL_6", "FAMILY_MODE_NUMERAL_7",
        "FAMILY_MODE_NUMERAL_8", "FAMILY_MODE_NUMERAL_9"};
    static inline eng::Event<> eventOnPopupClose;

    ui::Label* mainTitle = nullptr;
    ui::Label* secondTitle = nullptr;
    ui::Label* familyPasswardNumber = nullptr;
    ui::Label* helpTitle = nullptr;
    ui::Label* inputLabel = nullptr;
    ui::Label* errorLabel = nullptr;
    std::vector<NumberButtonHelper*> numberButtonHelpers;
    std::array<int, 3> top3Numbers{};
    float recordTimeScale = 1.0f;

    void Show() override;
    void Hide() override;
    // `amount` distinct entries of `numbers` in random order; places left over stay 0.
    static std::vector<int> GenerateNumbers(int amount, const std::vector<int>& numbers);
    // A digit of the keypad: appended to the input (the first three are kept), then checked.
    void Type(int digit);
    void ValidateNumbers();
    void ValidateSuccess();
    bool SuccessPending() const { return successPending_; }
    void OnClick();
    void OnCloseButton();
    static void AddEventOnPopupClose(std::function<void()> action);
    static void registerType();

  private:
    bool successPending_ = false;
    bool passed_ = false;
};

namespace familymode {
// The settings entry, the purchase popup, the explanation and the gate with its keypad.
void registerTypes();
}  // namespace familymode
