#pragma once
// "RevivePopup": explains the revive privilege with a character beside it. Another popup opened on top
// hides the character until a popup closes.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "ui/front/CharacterPopup.h"

class RevivePopup : public CharacterPopup {
    ENG_MESSAGES(RevivePopup, M("CloseClicked", &RevivePopup::CloseClicked))
  public:
    static constexpr const char* NAME = "RevivePopup";
    // Titles a layout may carry; the popup leaves their texts to the layout.
    ui::Label* topTitle = nullptr;
    ui::Label* centerTitle = nullptr;
    ui::Label* bottomTitle = nullptr;
    ui::Label* line1Big = nullptr;
    ui::Label* line1Small = nullptr;
    ui::Label* line2Big = nullptr;
    ui::Label* line2Small = nullptr;
    ui::Label* line3Big = nullptr;
    ui::Label* line3Small = nullptr;
    eng::Node* reviveParent = nullptr;
    // The template of the privilege artwork; instantiated once under reviveParent.
    std::string revivePrefab;

    void Show() override;
    bool ShouldShowTopBar() override { return false; }
    void Hide() override;
    RevivePopup() = default;
    RevivePopup(const RevivePopup& o) = default;
    void CloseClicked();
    eng::Node* reviveArtwork() const { return reviveGo.get(); }
    static void registerType();

  private:
    eng::Ref<eng::Node> reviveGo;
};
