#pragma once
// The 3D-print order: the player picks a character (with an outfit) and a hoverboard, sees the
// character on the board as a large preview, and orders a printed figure through the publisher SDK
// (Corvala::ShowPrint3d). When the SDK reports success the ordered character is unlocked, celebrated
// and made the player's character.
//
// print3DManager: the fixed offer (50 characters, 68 boards, in screen order), the choice and the page
// shown, for the whole process (nothing saved), and the swaps that put a choice on the preview avatar.
// Print3DTags: a tab button of the popup. Print3DPopup ("3DPrintPopup"): the two pages with one
// horizontal list each, the nearest item to the list centre drawn larger and taken as the choice.
// Print3DRulePopup ("Print3DRulePopup"): the rules, shown first on the first use.
//
// The success is heard by the manager, not the popup, so the unlock happens even when the popup is
// hidden; it unlocks the selection that was ordered (the choice current when the order was placed),
// once: a repeated success finds the character owned.
//
// Ownership: the list and preview models live on the popup's model stage. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
class CharacterModel;
class CharacterOverlayHelper;
class HoverboardOverlayHelper;
class PrizeModelView;
class UICharacterThemeShifter;

class print3DManager {
  public:
    enum class PRINT3DTYPE { CHARACTERS = 0, BOARDS = 1 };
    using CharacterType = Characters::CharacterType;
    using BoardType = Rovurirediz::BoardType;
    using TagHandler = std::function<void(PRINT3DTYPE)>;

    static print3DManager& Instance();
    static const std::vector<CharacterType>& characterOrder();
    static const std::vector<BoardType>& boardOrder();

    PRINT3DTYPE CurrentPrintType = PRINT3DTYPE::CHARACTERS;
    CharacterType currentlyShowCharacter = static_cast<CharacterType>(0);
    int currentCharacterThemeIndex = 0;
    BoardType currentlyShowBoard = static_cast<BoardType>(0);
    // The preview avatar (none until the popup builds one; a destroyed one counts as none).
    eng::Ref<CharacterModel> model;

    void ChangeCharacter(CharacterType cType, int themeIndex);
    void ChangeBoard(BoardType cType, int themeIndex = 0);
    void ChangeTags(PRINT3DTYPE tag);
    // Page-switch handlers are keyed: adding a key already present replaces nothing and adds nothing.
    void AddOnChangeTagsListener(const void* key, TagHandler handler);
    void RemoveOnChangeTagsListener(const void* key);
    // Inactive handlers: adding the same key twice subscribes twice.
    void AddOnInactiveTagsListener(const void* key, TagHandler handler);
    void RemoveOnInactiveTagsListener(const void* key);

    // ---- the order ----
    // "slick_0_normal": character, outfit and board of the current choice.
    std::string SelectionText() const;
    // Places the order of the current choice (remembered for the success).
    void Order();
    // The SDK's success (modelID is not read): once, one second later (the timer
    // "ShowUnlockCharacters"), the ordered character is unlocked unless it is owned already.
    void PurchaseSuccessed(const std::string& modelID);
    // The unlock itself (the delayed step).
    void ShowUnlockCharacters();
    std::optional<CharacterType> ordered() const { return ordered_; }
    void ResetForTests();

  private:
    struct Handler {
        const void* key;
        TagHandler fn;
    };
    std::vector<Handler> _onChangedTags, _onInactiveTags;
    std::optional<CharacterType> ordered_;
    eng::ScopedConnection success_;
};

class Print3DTags : public eng::Script {
    ENG_MESSAGES(Print3DTags, M("OnClick", &Print3DTags::OnClick))
  public:
    print3DManager::PRINT3DTYPE CurrentPrintType = print3DManager::PRINT3DTYPE::CHARACTERS;
    eng::Node* activeTags = nullptr;
    eng::Node* inActiveTags = nullptr;
    ui::Label* title = nullptr;
    eng::Color titleColor{28 / 255.0f, 103 / 255.0f, 160 / 255.0f, 1};
    // The layout's page of the tab (CurrentPrintType is set from it when the tab wakes).
    bool boardsPage = false;
    void awake() override;

    void OnClick();
    void Inactivated(print3DManager::PRINT3DTYPE tag);
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const eng::CloneMap& map) override;
};

class Print3DPopup : public UIPopUpScreen {
    ENG_MESSAGES(Print3DPopup, M("OkClicked", &Print3DPopup::OkClicked),
                 M("ClikcRule", &Print3DPopup::ClikcRule), M("OnClose", &Print3DPopup::OnClose),
                 M("OnListClick", &Print3DPopup::OnListClick), M("OnPrevious", &Print3DPopup::OnPrevious),
                 M("OnNext", &Print3DPopup::OnNext))
  public:
    using CharacterType = Characters::CharacterType;
    using BoardType = Rovurirediz::BoardType;
    static constexpr float FOCUSED_SCALE_FACTOR = 8.0f;
    static constexpr float DEFAULT_SCALE_FACTOR = 6.0f;
    // Layout units per unit of an item's scale on the stage.
    static constexpr float kStageUnit = 1.4f;

    eng::Node* charactersPopup = nullptr;
    eng::Node* boardssPopup = nullptr;
    ui::Widget* containerModel = nullptr;
    ui::Label* nameLabel = nullptr;
    ui::Label* themeLabel = nullptr;
    ui::Label* nameBoardLabel = nullptr;
    ui::Label* themeBoardLabel = nullptr;
    eng::Node* giftIcon = nullptr;
    // The outfit selector under the character (shown for characters with custom outfits).
    UICharacterThemeShifter* _characterThemeShifter = nullptr;
    ui::Widget* characterList = nullptr;
    ui::Widget* boardList = nullptr;
    // The templates of an item's marks (with a CharacterOverlayHelper, a HoverboardOverlayHelper) and
    // the parents of the copies, one in each page, over the middle of its list.
    eng::Node* char2dElements = nullptr;
    eng::Node* scrollBoard2dElements = nullptr;
    eng::Node* characterOverlayParent = nullptr;
    eng::Node* boardOverlayParent = nullptr;
    PrizeModelView* modelView = nullptr;
    float _cellWidth = 150;
    float _boardCellWidth = 150;

    CharacterType _cachedModelType = static_cast<CharacterType>(0);
    int _cachedThemeIndex = 0;
    BoardType _cacheBoardType = static_cast<BoardType>(0);

    // One list: the items by list position (a placeholder where no model came), the scroll offset
    // (the distance of the list from its start, in layout units) and where it eases to.
    // The items' marks, by list position, follow them there and show only over the list.
    struct List {
        std::vector<eng::Ref<eng::Node>> items;
        std::vector<eng::Ref<eng::Node>> overlays;
        eng::Ref<eng::Node> anchor;
        float scroll = 0, target = 0, cell = 150;
        // Half the list's width: items and marks farther from its middle are hidden.
        float halfWidth = 380;
        // Where an item stands in the list's height, and its size per unit of its scale: a board
        // alone is a small thing beside a character, and is lifted and drawn larger.
        float itemY = -60, unit = kStageUnit;
        int centred = -1;
    };
    List characters, boards;
    // The marks' helpers, by list position (none where no copy was made).
    std::vector<eng::Ref<CharacterOverlayHelper>> characterHelpers;
    std::vector<eng::Ref<HoverboardOverlayHelper>> boardHelpers;

    void Init() override;
    void Show() override;
    void Hide() override;
    void update() override;
    void InitCharacters();
    void InitBoards();
    void ChangeCharacter(CharacterType charType, int index);
    void ThemeButtonClicked(int index);
    void updateCharacterSticker(CharacterType charType, int index);
    void updateBoardLabel(BoardType board);
    void ChangeTags(print3DManager::PRINT3DTYPE type);
    void ClikcRule();
    void OkClicked();
    void OnClose();
    // A tap on the list at x (list space, 0 at its centre).
    void ScrollClicked(float x);
    void OnListClick();
    void OnPrevious();
    void OnNext();
    void CenterOnCharacterType();
    void CenterOnBoardType();
    // Item scale by the distance from the centre: 8 at the centre, 6 from 1.5 cells on.
    static float ScaleFor(float scroll, int k, float cell, float* distance = nullptr);
    void ScaleScrollModels();
    void ScaleScrollBoardsModels();
    void onDestroy() override;
    static void registerType();

  private:
    void SetupContainer();
    // The marks of the item at list position k, copied from the page's template.
    void AddCharacterOverlay(int k, CharacterType t);
    void AddBoardOverlay(int k, BoardType b);
    // Makes the character at list position k the choice, in its default outfit: the marks of the one
    // left behind lose their bubbles, the new one's are told it is selected (and it is seen).
    void SwitchCharacter(int k);
    // Shows one page and its list, hides the other.
    void ShowPage(print3DManager::PRINT3DTYPE page);
    // Shows the selector with the character's outfits and the outfit index marked (hidden for a
    // character without custom outfits); false when hidden.
    bool ShowThemeShifter(CharacterType charType, int index);
    void Centre(List& l, int k, bool instantly);
    List& current();
    bool built_ = false;
    eng::Ref<eng::Node> preview_;
};

class Print3DRulePopup : public UIPopUpScreen {
    ENG_MESSAGES(Print3DRulePopup, M("OkClicked", &Print3DRulePopup::OkClicked))
  public:
    void OkClicked();
};
