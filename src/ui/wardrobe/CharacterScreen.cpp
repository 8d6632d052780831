#include "ui/wardrobe/CharacterScreen.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "events/festival/TGEventsManagerController.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/ActivateItemButton.h"
#include "ui/wardrobe/CharacterScreenManager.h"

using Characters::CharacterType;

namespace {

using Look = ActivateItemButton::Look;
using Currency = ActivateItemButton::Currency;

bool IdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The button's texts mix text ids with literals ("10000UNLOCK_SCORE_RULE", "UNLOCK_...\n29/30"):
// every upper-case run holding an underscore is looked up, the rest stays as it is.
std::string Localise(const std::string& text, const std::string& arg) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] >= 'A' && text[i] <= 'Z') {
            std::size_t j = i;
            while (j < text.size() && IdChar(text[j])) ++j;
            const std::string_view id(text.data() + i, j - i);
            if (id.find('_') != std::string_view::npos && Strings::Exists(id)) {
                out += Strings::Get(id);
                i = j;
                continue;
            }
            out.append(id);
            i = j;
            continue;
        }
        out += text[i++];
    }
    const std::size_t slot = out.find("{0}");
    if (slot != std::string::npos) out.replace(slot, 3, arg);
    return out;
}

eng::Color LookColour(Look look) {
    switch (look) {
        case Look::Select:
        case Look::FreeUnselect:
        case Look::Collect:
        case Look::BindPhone:
            return {0.21f, 0.69f, 0.29f, 1.0f};
        case Look::Selected:
        case Look::FreeSelect:
        case Look::TokenLockedCharacter:
        case Look::TokenLockedOutfit:
        case Look::Unselect:
            return {0.24f, 0.48f, 0.85f, 1.0f};
        default:
            return {0.54f, 0.56f, 0.60f, 1.0f};
    }
}

void SetText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

}  // namespace

CharacterScreen::CharacterScreen() = default;
CharacterScreen::~CharacterScreen() = default;
CharacterScreen::CharacterScreen(const CharacterScreen& o)
    : UIScreen(o),
      _nameLabel(o._nameLabel),
      _actionButton(o._actionButton),
      _actionCaption(o._actionCaption),
      _actionPrice(o._actionPrice),
      _actionCurrency(o._actionCurrency),
      _actionProgress(o._actionProgress),
      _sticker(o._sticker) {}

void CharacterScreen::Init() {
    UIScreen::Init();
    button_ = std::make_unique<ActivateItemButton>(ActivateItemButton::GameActions());
    button_->SetOriginState(ActivateItemButton::OriginStates::characters);
}

void CharacterScreen::Show() {
    UIScreen::Show();
    ApplyRequestFlags();
    // A scheduled event starting or ending, or the app coming back, decides the button afresh; a
    // purchase still waiting then no longer holds it.
    eventChanged_ =
        TGEventsManagerController::OnTGEventChangedHandler().subscribeScoped([this] { RefreshButton(); });
    resumed_ = UIScreenController::OnApplicationResumed().subscribeScoped([this] {
        if (button_) button_->OnApplicationResumed();
        RefreshButton();
    });
    RefreshButton();
}

void CharacterScreen::Hide() {
    eventChanged_.reset();
    resumed_.reset();
    if (button_) button_->OnDisable();
    UIScreen::Hide();
}

void CharacterScreen::ApplyRequestFlags() {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    isFormWeeklyActivity = false;
    if (foreRefreshCharacters || needToCenterOnGuaJiang || needToRefreshSuperMysteryBoxRecyclableCharacter ||
        needToRefreshReturnCharacter)
        m.InitCharacters();
    foreRefreshCharacters = needToCenterOnGuaJiang = needToRefreshSuperMysteryBoxRecyclableCharacter = false;
    needToRefreshReturnCharacter = false;
    std::optional<CharacterType> centre;
    if (forceRefreshOnCharacterScreen || forceCenterOnEventCharacter)
        centre = CharacterScreenManager::GetCharacterTypeActiveInEvent();
    if (needToCenterOnMonkeyKing) centre = CharacterType::monkeyking;
    if (m_isLocateCharacter) centre = m_locateCharacterType;
    forceRefreshOnCharacterScreen = forceCenterOnEventCharacter = needToCenterOnMonkeyKing = false;
    m_isLocateCharacter = false;
    needToCenterOnDragon = false;
    forceOnGameOverCharacter = false;
    firstTimeToCenterOnCharacter = false;
    if (centre) {
        // The first read takes the profile's character; a request must come after it to hold.
        m.currenlyShownCharacter();
        m.currenlyShownCharacter(*centre);
        m.currentlyShownThemeIndex(0);
    }
}

void CharacterScreen::RefreshButton() {
    if (!button_) return;
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    const CharacterType shown = m.currenlyShownCharacter();
    const ActivateItemButton::Dress& d = button_->Refresh(ActivateItemButton::Gather(
        button_->activeOrigin(), ActivateItemButton::ButtonContext::characterScreen, shown,
        m.currentlyShownThemeIndex()));
    SetText(_nameLabel, std::string(Characters::characterData.Get(shown).englishName));
    SetText(_actionCaption, Localise(d.caption, d.priceArg));
    SetText(_actionPrice, Localise(d.priceText, d.priceArg));
    SetText(_actionProgress, d.progressText);
    if (_actionButton) {
        _actionButton->color = LookColour(d.look);
        _actionButton->collider = d.pressable;
    }
    if (_actionCurrency) {
        _actionCurrency->node().activate(d.currency == Currency::Coin || d.currency == Currency::Key ||
                                         d.currency == Currency::Treasure);
        _actionCurrency->spriteName = d.currency == Currency::Coin ? "icon_coin" : "icon_key";
    }
    if (_sticker) _sticker->node().activate(d.stickerShown);
}

void CharacterScreen::OnActionClick() {
    if (!button_) return;
    button_->OnClick();
    RefreshButton();
}

void CharacterScreen::Step(int by) {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    const auto& list = m.GetCharacterList();
    if (list.empty()) return;
    const CharacterType shown = m.currenlyShownCharacter();
    const auto it =
        std::find_if(list.begin(), list.end(), [shown](const auto& e) { return e.first == shown; });
    const long n = static_cast<long>(list.size());
    const long at = it == list.end() ? 0 : (static_cast<long>(it - list.begin()) + by + n) % n;
    m.currenlyShownCharacter(list[static_cast<std::size_t>(at)].first);
    m.currentlyShownThemeIndex(0);
    RefreshButton();
}

void CharacterScreen::OnPreviousClick() {
    Step(-1);
}

void CharacterScreen::OnNextClick() {
    Step(1);
}

void CharacterScreen::registerType() {
    eng::TypeRegistry::add<CharacterScreen>(
        "CharacterScreen",
        {UISCREEN_FIELDS(CharacterScreen), ENG_FIELD(CharacterScreen, _nameLabel),
         ENG_FIELD(CharacterScreen, _actionButton), ENG_FIELD(CharacterScreen, _actionCaption),
         ENG_FIELD(CharacterScreen, _actionPrice), ENG_FIELD(CharacterScreen, _actionCurrency),
         ENG_FIELD(CharacterScreen, _actionProgress), ENG_FIELD(CharacterScreen, _sticker)});
}
