/*
 * Fills the outfit row for a character and keeps one selection, a character plus an outfit index,
 * in step with the marker and the profile. awake measures the layout and wires its buttons;
 * MakeCustomThemesAvailable filters, numbers and sorts the offered outfits, then reuses or clones
 * buttons for them. A press ends in SelectTheme, which stores the selection, marks it seen, moves
 * the marker and calls the handlers. InitValues and UpdateUIForCharacter change the same state
 * without calling handlers. Build the row before selecting a custom outfit, since the marker is
 * placed by searching the active buttons.
 */
#include "ui/wardrobe/UICharacterThemeShifter.h"

#include <algorithm>
#include <functional>
#include <string>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/wardrobe/CharacterThemeButton.h"
#include "ui/wardrobe/UIModelController.h"

using Characters::CharacterType;

// Copies just the layout references. The button list, connections, handlers and selection start
// from their defaults, because those of the source belong to the source's own buttons;
// remapReferences and awake then set the copy up.
UICharacterThemeShifter::UICharacterThemeShifter(const UICharacterThemeShifter& o)
    : eng::Script(o),
      _defaultCharacterThemeButton(o._defaultCharacterThemeButton),
      _customCharacterThemeButton(o._customCharacterThemeButton),
      _selectedMarker(o._selectedMarker) {}

eng::Color32 UICharacterThemeShifter::ButtonBgColor(const CharacterTheme& t) {
    return t.buttonBgColor;
}

eng::Color32 UICharacterThemeShifter::ButtonIconColor(const CharacterTheme& t) {
    return t.buttonIconColor;
}

void UICharacterThemeShifter::AddOnChangeThemeListener(const void* owner, Handler handler) {
    // Returns before the removal below, so passing a null handler leaves the owner's present
    // handler in place instead of clearing it.
    if (!handler) return;
    RemoveOnChangeThemeListener(owner);
    _listeners.emplace_back(owner, _onChangedTheme.subscribe(std::move(handler)));
}

void UICharacterThemeShifter::RemoveOnChangeThemeListener(const void* owner) {
    const auto it = std::find_if(_listeners.begin(), _listeners.end(),
                                 [owner](const auto& l) { return l.first == owner; });
    if (it == _listeners.end()) return;
    // Unsubscribe before erasing: the connection lives in the entry that erase destroys.
    _onChangedTheme.unsubscribe(it->second);
    _listeners.erase(it);
}

// The model controller decides when there is one, which lets SelectTheme notice that the character
// changed since the last selection; otherwise the cached character stands in.
CharacterType UICharacterThemeShifter::ShownCharacter() const {
    if (UIModelController* c = UIModelController::Instance()) return c->currentlyShownModel;
    return _cachedCharacter;
}

// Call once per button, as each call adds another listener. awake wires the layout's buttons, and
// MakeCustomThemesAvailable wires a copy only when it makes it, not when it reuses it.
void UICharacterThemeShifter::Wire(CharacterThemeButton& b) {
    if (auto* button = b.node().get<ui::Button>()) {
        CharacterThemeButton* target = &b;
        _presses.push_back(
            button->clicked.subscribeScoped([target](ui::Button&) { target->ButtonPressed(); }));
    }
    b.AddOnPressListener([this](int index) { SelectTheme(index); });
}

void UICharacterThemeShifter::awake() {
    // The gap between the two layout buttons becomes the spacing of the row: with local x at 0 and
    // 90 the step is 90, so the copies for i = 1 and i = 2 land at 180 and 270.
    if (_defaultCharacterThemeButton && _customCharacterThemeButton)
        _distanceBetweenButtons = _customCharacterThemeButton->xform().localPosition() -
                                  _defaultCharacterThemeButton->xform().localPosition();
    if (_customCharacterThemeButton)
        if (auto* b = _customCharacterThemeButton->get<CharacterThemeButton>()) _customButtons.push_back(b);
    if (_selectedMarker)
        if (auto* w = _selectedMarker->get<ui::Widget>())
            w->color = eng::Color(GlobalColors::CHARACTERS_CUSTOMIZATION_BASE_SKIN_ICON);
    if (_defaultCharacterThemeButton)
        if (auto* b = _defaultCharacterThemeButton->get<CharacterThemeButton>()) Wire(*b);
    if (!_customButtons.empty()) Wire(*_customButtons[0]);
    if (_selectedMarker && _defaultCharacterThemeButton)
        _selectedMarker->xform().setPosition(_defaultCharacterThemeButton->xform().position());
}

// Has no early return and marks nothing as seen, so it places the marker again even when the
// values are unchanged, as after a rebuild of the row.
void UICharacterThemeShifter::InitValues(CharacterType charType, int index) {
    _activeTheme = index;
    _cachedCharacter = charType;
    SelectButton(index);
}

void UICharacterThemeShifter::SetBubbles(CharacterThemeButton& b, CharacterType c, int k,
                                         const CharacterTheme& t) {
    PlayerInfo& p = PlayerInfo::Instance();
    // A priced outfit flagged as new gets the new bubble until it is seen. A fresh install
    // suppresses that, unless newShowHeart is set. Because price must be non-zero here, the early
    // return below can't hide a gift, which needs a price of 0.
    const bool unseenNew = !p.Collection().IsThemeSeenForCharacter(c, k) && t.price != 0 &&
                           t.isNewInThisUpdate && (t.newShowHeart || !p.Prompts().isFreshInstall());
    if (unseenNew) {
        b.setActiveBubles(false, true, t.newShowHeart);
        return;
    }
    const bool gift = t.price == 0 && !p.Collection().IsThemeUnlockedForCharacter(c, k);
    b.setActiveBubles(gift, false, false);
}

void UICharacterThemeShifter::MakeCustomThemesAvailable(const std::vector<CharacterTheme>& themes) {
    _currentCharacterThemes.clear();
    const bool simOutfits = Globals::hasSIM && OnlineSettings::instance().IsFacebookCharacterOn();
    for (const CharacterTheme& t : themes)
        if (!t.simCardLimit || simOutfits) _currentCharacterThemes.push_back(t);
    _sortedThemes.clear();
    // Numbers are given before sorting, so an outfit keeps its index wherever it is shown.
    // Priorities 5, 1, 3 get indices 1, 2, 3 and appear in the row as 2, 3, 1.
    for (std::size_t i = 0; i < _currentCharacterThemes.size(); ++i)
        _sortedThemes.push_back({_currentCharacterThemes[i], static_cast<int>(i) + 1});
    // A stable sort keeps outfits of equal priority in catalogue order.
    std::stable_sort(_sortedThemes.begin(), _sortedThemes.end(),
                     [](const Shown& a, const Shown& b) { return a.theme.uiPriority < b.theme.uiPriority; });
    for (CharacterThemeButton* b : _customButtons) b->node().activate(false);
    // The limit applies to the sorted list, so with five outfits the three with the lowest
    // uiPriority are shown.
    const int n =
        std::min<int>(static_cast<int>(_currentCharacterThemes.size()), MAX_NUMBER_OF_CUSTOM_THEMES);
    if (_defaultCharacterThemeButton)
        if (auto* b = _defaultCharacterThemeButton->get<CharacterThemeButton>())
            b->SetColors(GlobalColors::CHARACTERS_CUSTOMIZATION_BASE_SKIN_FILL,
                         GlobalColors::CHARACTERS_CUSTOMIZATION_BASE_SKIN_ICON, 0);
    const CharacterType c = ShownCharacter();
    const bool owned = PlayerInfo::Instance().Collection().IsCollectionComplete(c);
    for (int i = 0; i < n; ++i) {
        CharacterThemeButton* b = nullptr;
        if (i < static_cast<int>(_customButtons.size())) {
            b = _customButtons[static_cast<std::size_t>(i)];
            b->node().activate(true);
        } else {
            if (!_customCharacterThemeButton) break;
            eng::Node& copy = world().clone(*_customCharacterThemeButton, &node(), false);
            // The offset is added to the template's local position while the copy is parented to
            // this node, so the row lines up when the template is a direct child of this node too.
            copy.xform().setLocalPosition(_customCharacterThemeButton->xform().localPosition() +
                                          _distanceBetweenButtons * static_cast<float>(i));
            copy.xform().setLocalScale({1, 1, 1});
            copy.setName(std::to_string(i + 1) + "CharThemeBtn");
            b = copy.get<CharacterThemeButton>();
            if (!b) break;
            _customButtons.push_back(b);
            Wire(*b);
        }
        const Shown& shown = _sortedThemes[static_cast<std::size_t>(i)];
        SetBubbles(*b, c, shown.index, shown.theme);
        b->SetColors(ButtonBgColor(shown.theme), ButtonIconColor(shown.theme), shown.index);
        b->SetLockIconEnabled(!owned);
    }
}

// Hidden buttons are skipped because they may still carry an index from an earlier character. If
// no active button has the index, the marker stays where it was.
void UICharacterThemeShifter::SelectButton(int index) {
    if (!_selectedMarker) return;
    if (index == 0) {
        if (_defaultCharacterThemeButton)
            _selectedMarker->xform().setPosition(_defaultCharacterThemeButton->xform().position());
        return;
    }
    // The button that carries the outfit index, wherever the row's priority order placed it.
    for (CharacterThemeButton* b : _customButtons)
        if (b->node().isActiveSelf() && b->_index == index) {
            _selectedMarker->xform().setPosition(b->node().xform().position());
            return;
        }
}

void UICharacterThemeShifter::SelectTheme(int index) {
    const CharacterType shown = ShownCharacter();
    if (index == _activeTheme && _cachedCharacter == shown) return;
    // State is stored before the handlers run, so a handler that reads activeTheme() gets the new
    // index, and one that selects the same outfit again returns at the check above.
    _activeTheme = index;
    _cachedCharacter = shown;
    PlayerInfo::Instance().Collection().ThemeSeen(shown, index);
    SelectButton(index);
    if (!_onChangedTheme.empty()) _onChangedTheme.invoke(index);
}

// Still records the outfit as seen, although no handler is called.
void UICharacterThemeShifter::UpdateUIForCharacter(CharacterType charType, int outfitIndex) {
    if (outfitIndex == _activeTheme && charType == _cachedCharacter) return;
    _activeTheme = outfitIndex;
    _cachedCharacter = charType;
    PlayerInfo::Instance().Collection().ThemeSeen(charType, outfitIndex);
    SelectButton(outfitIndex);
}

void UICharacterThemeShifter::DisableCharacterCustomizator() {
    node().activate(false);
}

// Must cover the same references as the copy constructor, and run before awake, which reads them
// to build the button list.
void UICharacterThemeShifter::remapReferences(const eng::CloneMap& map) {
    _defaultCharacterThemeButton = map.map(_defaultCharacterThemeButton);
    _customCharacterThemeButton = map.map(_customCharacterThemeButton);
    _selectedMarker = map.map(_selectedMarker);
}

void UICharacterThemeShifter::registerType() {
    eng::TypeRegistry::add<UICharacterThemeShifter>(
        "UICharacterThemeShifter", {ENG_FIELD(UICharacterThemeShifter, _defaultCharacterThemeButton),
                                    ENG_FIELD(UICharacterThemeShifter, _customCharacterThemeButton),
                                    ENG_FIELD(UICharacterThemeShifter, _selectedMarker)});
}
