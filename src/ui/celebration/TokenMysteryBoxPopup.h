#pragma once
// The popup "TokenMysteryBoxPopup" that sells the character-token mystery box: the box model in its
// slot, a title, a description, a free sticker and one buy button reading the open-box text for the
// first (free) box and the key price afterwards. A purchase closes the popup, queues a rolled token box
// and opens the celebration to reveal it.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
namespace UI::Generic::Layout {
class HorizontalLayout;
}  // namespace UI::Generic::Layout
class PrizeModelView;

class TokenMysteryBoxPopup : public UIPopUpScreen {
    ENG_MESSAGES(TokenMysteryBoxPopup,
                 M("OnPurchaseButtonClicked", &TokenMysteryBoxPopup::OnPurchaseButtonClicked))
  public:
    // Whether the free first box was received: the profile's flag, saved in the same write as the box it
    // marks (a mark earlier builds kept with the preferences is folded in when the profile loads).
    static bool hasReceivedFreeTokenMysteryBox();
    static void hasReceivedFreeTokenMysteryBox(bool v);

    std::string _tokenMysteryBoxPrefab;
    std::string _tokenSpinnerPrefab;
    ui::Label* _titleLabel = nullptr;
    ui::Label* _descriptionLabel = nullptr;
    ui::Sprite* _freeSticker = nullptr;
    ui::Label* _freeStickerLabel = nullptr;
    ui::Label* _buttonlabel = nullptr;
    ui::Sprite* _buttonKeyIcon = nullptr;
    ui::Widget* _buttonLabelSpacer = nullptr;
    // Lines up the key icon, the gap and the text on the buy button.
    UI::Generic::Layout::HorizontalLayout* _buttonLayout = nullptr;
    ui::Sprite* _bg = nullptr;
    // Decoration; they keep the colours the layout gives them.
    std::vector<ui::Sprite*> _stripes;
    ui::Widget* _tokenMysteryBoxGuideWidgetLarge = nullptr;
    ui::Widget* _tokenMysteryBoxGuideWidgetSmall = nullptr;
    // Draws the box model over the popup.
    PrizeModelView* _modelView = nullptr;

    void Init() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;
    void OnPurchaseButtonClicked();
    void RefreshLayout();
    eng::Node* tokenMysteryBox() const { return _tokenMysteryBox.get(); }
    eng::Node* tokenIcons() const { return _tokenIcons.get(); }
    // The price of a paid box, in keys.
    static int Price();

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void SetupTexts();
    void SetupColors();
    eng::Routine PositionModel();
    eng::Ref<eng::Node> _tokenMysteryBox;
    eng::Ref<eng::Node> _tokenIcons;
};
