#pragma once
// The phone-binding controls of the settings and account popups. BindingPhoneButton and BoundTelphone
// lead to the data-move popup (binding a number for moving the account's data); BindPhoneUnifyButton to
// the publisher's own binding; BoundTelphoneNumberPopup says a number is bound already. A bound number
// is shown masked on the two buttons (first three digits, "****", last four), and only when it has 11
// characters: any other length leaves the description as the layout has it.
//
// Ownership: scene components of their popups' layouts; the widget links point into the same layout.
// Main thread only.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

namespace phonebinding {
// The masked form of an 11-character number; empty for any other length.
std::string MaskedNumber(const std::string& number);
}  // namespace phonebinding

class BindingPhoneButton : public eng::Script {
    ENG_MESSAGES(BindingPhoneButton, M("OnClick", &BindingPhoneButton::OnClick))
  public:
    ui::Label* labelButton = nullptr;
    ui::Sprite* spriteRedPoint = nullptr;
    ui::Label* theDescription = nullptr;
    // Set when the data-move popup was opened from this button: closing that popup with the back key
    // brings the settings popup back. The data-move popup clears it.
    static inline bool showFromSettingPopup = false;

    void awake() override;
    void onEnable() override;
    void Refresh();
    void OnClick();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class BindPhoneUnifyButton : public eng::Script {
    ENG_MESSAGES(BindPhoneUnifyButton, M("OnClick", &BindPhoneUnifyButton::OnClick))
  public:
    ui::Label* m_titleLabel = nullptr;
    ui::Sprite* spriteRedPoint = nullptr;
    ui::Label* m_descLabel = nullptr;
    eng::Node* m_awardGo = nullptr;
    eng::Node* m_awardKey = nullptr;
    eng::Node* m_awardCharacter = nullptr;

    void onEnable() override;
    void onDisable() override;
    void Refresh();
    void OnClick();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::ScopedConnection bound_;
};

class BoundTelphone : public eng::Script {
    ENG_MESSAGES(BoundTelphone, M("OnClickBoundTelphoneButton", &BoundTelphone::OnClickBoundTelphoneButton))
  public:
    ui::Label* mainTile = nullptr;
    ui::Label* Describle = nullptr;
    ui::Sprite* boundSprite = nullptr;
    // The red dot was cleared because a number is bound.
    bool hongDianShow = false;

    void awake() override;
    void onEnable() override;
    void ShowLabel();
    void OnClickBoundTelphoneButton();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class BoundTelphoneNumberPopup : public UIPopUpScreen {
    ENG_MESSAGES(BoundTelphoneNumberPopup, M("OnClick", &BoundTelphoneNumberPopup::OnClick),
                 M("CloseClick", &BoundTelphoneNumberPopup::CloseClick))
  public:
    // The title and the explanation; both keep their layout texts.
    ui::Label* mainTitle = nullptr;
    ui::Label* gameInfo = nullptr;
    void OnClick();
    void CloseClick();
    static void registerType();
};
