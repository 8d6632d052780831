#pragma once
// The row of outfit buttons under the shown character: the default outfit and up to three custom
// outfits, a selection marker, a lock on the outfits of a character the player does not own, and gift
// and new bubbles. A press selects the outfit, marks it seen in the profile and reports its index to
// the handlers.
//
// Outfit index: 0 the default outfit, k >= 1 the k-th outfit of the offered list (after the SIM
// filter, in catalogue order), whatever its place in the row (the row shows them by priority).
//
// Ownership: the buttons and the marker are nodes of the selector's layout; copies of the custom button
// made for further outfits are children of the selector and stay, hidden, for later characters.
// Main thread only.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/Characters.h"

class CharacterThemeButton;

class UICharacterThemeShifter : public eng::Script {
  public:
    using Handler = std::function<void(int)>;
    static constexpr int MAX_NUMBER_OF_CUSTOM_THEMES = 3;

    eng::Node* _defaultCharacterThemeButton = nullptr;
    eng::Node* _customCharacterThemeButton = nullptr;
    eng::Node* _selectedMarker = nullptr;

    UICharacterThemeShifter() = default;
    UICharacterThemeShifter(const UICharacterThemeShifter& o);

    // A handler is known by its owner, the object whose work it does: adding one removes the owner's
    // earlier handler first, so each owner is called at most once per selection. A null handler is
    // ignored; removing an owner that has none does nothing.
    void AddOnChangeThemeListener(const void* owner, Handler handler);
    void RemoveOnChangeThemeListener(const void* owner);
    void InitValues(Characters::CharacterType charType, int index);
    void MakeCustomThemesAvailable(const std::vector<CharacterTheme>& themes);
    // Selects an outfit of the shown character: nothing when it is already the selection of that
    // character; else records it as seen, moves the marker and calls the handlers.
    void SelectTheme(int index);
    // Shows a selection without reporting it.
    void UpdateUIForCharacter(Characters::CharacterType charType, int outfitIndex);
    void DisableCharacterCustomizator();

    int activeTheme() const { return _activeTheme; }
    const std::vector<CharacterThemeButton*>& customButtons() const { return _customButtons; }
    // The outfits on offer (catalogue order, after the SIM filter) and in the row's order.
    const std::vector<CharacterTheme>& currentThemes() const { return _currentCharacterThemes; }
    // The tint of an outfit button, from the outfit's colour stem (stable per stem).
    static eng::Color32 ButtonBgColor(const CharacterTheme& t);
    static eng::Color32 ButtonIconColor(const CharacterTheme& t);

    void awake() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    struct Shown {
        CharacterTheme theme;
        int index = 0;  // its outfit index (1-based place in _currentCharacterThemes)
    };
    Characters::CharacterType ShownCharacter() const;
    void Wire(CharacterThemeButton& b);
    void SelectButton(int index);
    void SetBubbles(CharacterThemeButton& b, Characters::CharacterType c, int k, const CharacterTheme& t);

    eng::Vec3 _distanceBetweenButtons;
    std::vector<CharacterThemeButton*> _customButtons;
    eng::Event<int> _onChangedTheme;
    std::vector<std::pair<const void*, eng::Connection>> _listeners;
    int _activeTheme = 0;
    Characters::CharacterType _cachedCharacter{};
    std::vector<CharacterTheme> _currentCharacterThemes;
    std::vector<Shown> _sortedThemes;
    std::vector<eng::ScopedConnection> _presses;
};
