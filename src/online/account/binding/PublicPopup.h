#pragma once
// The public notice: the publisher's announcement delivered by the platform, or the notice of the online
// settings, with its date window, beside the version's character. A holiday notice may lead on to the
// promoted character, board or the coin shop.
#include "engine/ui/Label.h"
#include "ui/front/CharacterPopup.h"

class PublicPopup : public CharacterPopup {
    ENG_MESSAGES(PublicPopup, M("OkClicked", &PublicPopup::OkClicked),
                 M("CloseClicked", &PublicPopup::CloseClicked))
  public:
    // 1: the opener asks for the publisher's notice; kept for the rest of the run.
    static inline int publicNotice = 0;

    ui::Label* titleLine1 = nullptr;
    ui::Label* line1Big = nullptr;
    ui::Label* buttonText = nullptr;
    ui::Label* titleLine2 = nullptr;
    ui::Label* titleLine3 = nullptr;
    ui::Label* line2Small = nullptr;
    eng::Node* _goToCharacterButton = nullptr;
    eng::Node* _okButton = nullptr;
    eng::Node* _closeButton = nullptr;

    void Show() override;
    void OkClicked();
    void CloseClicked();
    // The line above the notice: its window's days, one day, or nothing for a window that ends first.
    static std::string DateLine(const Tovrik::DateTime& start, const Tovrik::DateTime& end);
    static void registerType();
};
