/*
 * Runs a popup that shows one character in one outfit, with name, text, countdown, sticker, model
 * and action button. Present parks a request and asks for the popup by name; Show takes it, or
 * picks the character by the show type, then draws and subscribes. Theme clicks and unlocks change
 * the theme index and go through UpdateUIElements, which works out the sticker before
 * RefreshButton passes it on. A reward effect is remembered for one showing and put on each model
 * built during it. Hide undoes the subscriptions and then runs the close callbacks.
 */
#include "events/festival/LimitedCharacterPopup.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/collection/CollectManager.h"
#include "events/festival/LimitedOfferManagers.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/text/DateTime.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/StickerManagers.h"
#include "meta/models/CharacterEffect.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "ui/framework/TextOrKey.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/CharacterScreenManager.h"
#include "ui/wardrobe/UICharacterThemeShifter.h"
#include "ui/wardrobe/UIModelController.h"

using CharacterType = Characters::CharacterType;
using StickerType = LimitedCharacterPopup::StickerType;
using ShowType = LimitedCharacterPopup::ShowType;

namespace {

void SetText(ui::Label* l, const std::string& t) {
    if (l) l->text = t;
}
void ShowNode(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
bool Complete(CharacterType c) {
    return PlayerInfo::Instance().Collection().IsCollectionComplete(c);
}
// The avatar stands about the guide's height, its feet at the guide's lower part, turned to the text.
constexpr eng::Vec3 kModelOffset{0, -150, 0};
constexpr eng::Vec3 kModelRotation{0, 200, 0};
constexpr eng::Vec3 kModelScale{3.4f, 3.4f, 3.4f};

}  // namespace

// Gathers the gift and limited conditions first and then picks by rank: Event, Gift, Limited,
// None. A character still on limited offer whose shown theme is free and not yet unlocked
// therefore gets Gift, not Limited.
StickerType LimitedCharacterPopup::StickerFor(CharacterType c, int index) {
    const auto theme = CharacterThemes::GetThemeForCharacter(c, index);
    const Characters::Model entry = Characters::characterData.Get(c);
    // The price is read only if the index leads to a theme, so an index without one can never be a
    // gift.
    const bool gift =
        theme && theme->price == 0 && !CharacterStickerManager::isThemeUnlockedForCharacter(c, index);
    // All three must hold: the collection is still incomplete, the character has online settings,
    // and it is active at present.
    const bool limited =
        !Complete(c) && entry.hasOnlineSettings && PlayerInfo::Instance().Availability().isCharacterActive(c);
    if (LimitedCharacterPopupManager::CurrentlyShownCharacterMatchesEventItem()) return StickerType::Event;
    if (gift) return StickerType::Gift;
    if (limited) return StickerType::Limited;
    return StickerType::None;
}

// Returns 0, meaning no countdown, for a completed character, for an index that leads to a theme,
// and for a character that is inactive or has no online settings. The timer thus belongs to the
// plain outfit only.
long long LimitedCharacterPopup::CountdownSeconds(CharacterType c, int index) {
    if (Complete(c) || CharacterThemes::GetThemeForCharacter(c, index)) return 0;
    if (!Characters::characterData.Get(c).hasOnlineSettings) return 0;
    PlayerInfoAvailability& availability = PlayerInfo::Instance().Availability();
    if (!availability.isCharacterActive(c)) return 0;
    // Ticks become whole seconds by integer division, so a remainder under one second gives 0. The
    // next line turns a negative remainder into 0 as well.
    const long long seconds = availability.CharacterExpirationTimespan(c) / Tovrik::TimeSpan::TicksPerSecond;
    return seconds > 0 ? seconds : 0;
}

// ---- opening -----------------------------------------------------------------------------------------

void LimitedCharacterPopup::Present(Request request, bool push) {
    // Holds one request until the next Show takes it; another call before then replaces it,
    // callback included. PlayerInfo is set so that Show does not swap the requested character for
    // the offer's or the collect set's.
    pending_ = std::move(request);
    currentShowType = ShowType::PlayerInfo;
    if (push)
        UIScreenController::PushPopup("LimitedCharacterPopup");
    else
        UIScreenController::QueuePopup("LimitedCharacterPopup");
}

void LimitedCharacterPopup::ShowCharacter(CharacterType character) {
    // Show type and character are set before Show, which keeps m_currentCharacter only when the
    // type is PlayerInfo. The callback and the close-only flag of an earlier showing are dropped
    // here, as Show does not reset them.
    currentShowType = ShowType::PlayerInfo;
    m_currentCharacter = character;
    ShowNode(coinBox, true);
    mandatoryCloseCharacterSelectButton = false;
    callBack = nullptr;
    Show();
}

void LimitedCharacterPopup::ShowCustomCharacter(CharacterType character, bool mandatoryClose,
                                                const std::string& effectID, std::function<void()> cb,
                                                bool canBuy) {
    // Must run first, since it clears the callback and the close-only flag, and the Show inside it
    // clears the effect and switches the button's anchor on. Setting the custom values before this
    // call would lose them.
    ShowCharacter(character);
    callBack = std::move(cb);
    mandatoryCloseCharacterSelectButton = mandatoryClose;
    ShowNode(SelectButtonAnchor, canBuy);
    if (_characterThemeShifter) _characterThemeShifter->node().activate(canBuy && !mandatoryClose);
    ShowNode(coinBox, canBuy);
    // A reward screen's effect is worn by the model for the rest of this showing.
    _effectID = effectID;
    // The model was already built inside Show, when the effect was still cleared, so the effect
    // has to be put on it now.
    ApplyEffect();
}

void LimitedCharacterPopup::ApplyEffect() {
    // Does nothing without an effect name or a model, so ShowModel can call it after each build.
    // The effect component is added only if the model lacks one, and it is cleared before the new
    // effect is made, so repeated calls do not stack effects.
    if (_effectID.empty() || !_model) return;
    CharacterModel* model = _model->findInTree<CharacterModel>(true);
    if (!model) return;
    CharacterEffect* effect = model->node().get<CharacterEffect>();
    if (!effect) effect = &model->node().add<CharacterEffect>();
    effect->Clear();
    effect->CreateEffect(*model, _effectID);
}

void LimitedCharacterPopup::Init() {
    UIPopUpScreen::Init();
    // An anchor the controller already holds is left in place. Show repeats this check for the
    // case that the controller has none by then.
    if (UIModelController* models = UIModelController::Instance();
        models && !models->limitedCharacterPopupAnchor())
        models->limitedCharacterPopupAnchor(_characterAnchor);
    if (timerHelper)
        timerHelper->SetTimerColors(eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR),
                                    eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR));
    _initialised = true;
}

void LimitedCharacterPopup::Show() {
    // A request handed by an opener is taken once: it wins over the show type's own character.
    if (auto request = std::exchange(pending_, std::nullopt)) {
        // This leads back into Show with the slot now empty, and that inner call does the opening.
        // The return stops the outer one from opening the popup twice.
        ShowCustomCharacter(request->character, request->mandatoryCloseCharacterSelectButton,
                            request->effectID, std::move(request->callBack), request->canBuy);
        return;
    }
    UIPopUpScreen::Show();
    if (!_initialised) Init();
    ClearModels();
    // An effect lasts for one showing. Without this, a character opened after a reward would wear
    // the reward's effect when ShowModel runs.
    _effectID.clear();
    LimitedCharacterPopupManager& m = LimitedCharacterPopupManager::Instance();
    // Only the limited offer brings its own character and outfit. The other show types start at
    // index 0 with the character already held, which CollectBuy may replace just below.
    if (currentShowType == ShowType::LimitCharacter) {
        m_currentCharacter = LimitedCharacterPopupManager::currentCharacter();
        m_currentThemeIndex = m.currentThemeIndex();
    } else {
        m_currentThemeIndex = 0;
    }
    // Without a running set, or with a set whose item is no character, the character held from
    // before stays.
    if (currentShowType == ShowType::CollectBuy)
        if (const CollectItem* set = CollectManager::GetCurrentCollect();
            set && set->collectItemType == CollectItemType::Character)
            m_currentCharacter = set->characterType;
    // If the layout brings no button, the popup makes one of its own, once, and keeps it for later
    // showings. This must come before the next statement, which uses actionButton() without a null
    // check.
    if (!_characterSelectButton && !ownButton_)
        ownButton_ = std::make_unique<ActivateItemButton>(ActivateItemButton::GameActions());
    actionButton()->SetOriginState(ActivateItemButton::OriginStates::characters);
    if (_characterThemeShifter) _characterThemeShifter->InitValues(m_currentCharacter, m_currentThemeIndex);
    ShowNode(SelectButtonAnchor, true);
    if (UIModelController* models = UIModelController::Instance();
        models && !models->limitedCharacterPopupAnchor())
        models->limitedCharacterPopupAnchor(_characterAnchor);
    // The remembered outfit is shown once; the next opening starts at the plain outfit.
    m.currentThemeIndex(0);
    ShowModel();
    UpdateUIElements();
    const auto* themes = CharacterThemes::TryGetCustomThemesForChar(m_currentCharacter);
    // Removes the listeners of an earlier showing before new ones are added, so showing the popup
    // twice without a Hide between does not handle each click or unlock twice.
    Unsubscribe();
    if (_characterThemeShifter) {
        const bool any = themes && !themes->empty();
        // The row needs both themes to offer and a popup that allows more than closing.
        // ShowCustomCharacter sets it once more after Show returns.
        _characterThemeShifter->node().activate(any && !mandatoryCloseCharacterSelectButton);
        if (any) {
            _characterThemeShifter->MakeCustomThemesAvailable(*themes);
            _characterThemeShifter->UpdateUIForCharacter(m_currentCharacter, m_currentThemeIndex);
        }
        // The listener is registered under this popup's address, and Unsubscribe removes it by the
        // same key.
        _characterThemeShifter->AddOnChangeThemeListener(this, [this](int i) { ThemeButtonClicked(i); });
    }
    _shown.add(
        CharacterScreenManager::OnCharacterSelected().subscribeScoped([this] { UpdateSelectedCharacter(); }));
    // Unlike the scoped connections, this one is a plain id that must be handed back by hand.
    // Unsubscribe does so and sets it to 0, which stands for no listener.
    unlockedListener_ = CharacterScreenManager::Instance().AddOnCharacterUnlockedListener(
        [this](CharacterType c, int version) { OnCharacterUnlocked(c, version); });
    _shown.add(UIScreenController::OnApplicationResumed().subscribeScoped([this] { HidePopupIfNeeded(); }));
    // The record of purchases covers one showing: OnCharacterUnlocked fills it, and it starts
    // empty here.
    _characterWasBought = false;
    _boughtThemeNames.clear();
    if (coinLabel) coinLabel->text = std::to_string(PlayerInfo::Instance().amountOfCoins());
}

// ---- the shown character -----------------------------------------------------------------------------

void LimitedCharacterPopup::UpdateUIElements() {
    const CharacterType c = m_currentCharacter;
    const Characters::Model entry = Characters::characterData.Get(c);
    const auto theme = CharacterThemes::GetThemeForCharacter(c, m_currentThemeIndex);
    // This can only hide the button. If ShowCustomCharacter hid it because the character can't be
    // bought, a later theme click leaves it hidden. The null test guards the isActiveSelf call
    // when the layout has no anchor.
    ShowNode(SelectButtonAnchor, !mandatoryCloseCharacterSelectButton &&
                                     (!SelectButtonAnchor || SelectButtonAnchor->isActiveSelf()));
    if (timerHelper) {
        // The timer is stopped and hidden first and started again below only if time is left, so
        // moving from the plain outfit to a theme ends the countdown.
        timerHelper->StopTimer();
        timerHelper->node().activate(false);
    }
    SetText(_nameLabel, TextOrKey(entry.name));
    std::string limited = TextOrKey(entry.characterLimitedDescription);
    // A theme with a title replaces the character's limited-offer text; a theme whose title is
    // empty leaves that text standing.
    if (theme && !TextOrKey(theme->title).empty()) limited = TextOrKey(theme->title);
    SetText(_themeLimitedLabel, limited);
    if (_themeLimitedLabel) _themeLimitedLabel->node().activate(true);
    if (const long long seconds = CountdownSeconds(c, m_currentThemeIndex); seconds > 0 && timerHelper) {
        timerHelper->node().activate(true);
        timerHelper->StartTimer(Tovrik::TimeSpan::FromSeconds(seconds));
    }
    // Must come before RefreshButton, which copies sticker_ into the button's inputs.
    sticker_ = StickerFor(c, m_currentThemeIndex);
    RefreshButton();
}

void LimitedCharacterPopup::RefreshButton() {
    ActivateItemButton* button = actionButton();
    if (!button) return;
    const bool collect = currentShowType == ShowType::CollectBuy;
    // Gather fills the inputs for the shown character and theme, after which the popup sets
    // collect type and sticker itself. Both must be set before Refresh, which receives the
    // finished inputs.
    ActivateItemButton::Inputs in =
        ActivateItemButton::Gather(ActivateItemButton::OriginStates::characters,
                                   collect ? ActivateItemButton::ButtonContext::CollcetPopup
                                           : ActivateItemButton::ButtonContext::limitedCharacterPopup,
                                   m_currentCharacter, m_currentThemeIndex);
    in.collectType = collect ? ActivateItemButton::CollectType::Buy : ActivateItemButton::CollectType::Inshop;
    if (collect) button->CurrentCollectCharacter = m_currentCharacter;
    in.sticker = sticker_;
    button->Refresh(in);
}

void LimitedCharacterPopup::OnActionClick() {
    ActivateItemButton* button = actionButton();
    if (!button) return;
    // The click may change what the player owns or wears, so the button is worked out again
    // straight afterwards.
    button->OnClick();
    RefreshButton();
}

void LimitedCharacterPopup::ThemeButtonClicked(int index) {
    // A click on the outfit already shown is ignored, so its model is not rebuilt.
    if (index == m_currentThemeIndex) return;
    // Also stored in the manager, where the next limited-offer showing reads it, unless another
    // showing has set it back to 0 first.
    LimitedCharacterPopupManager::Instance().currentThemeIndex(index);
    m_currentThemeIndex = index;
    ShowModel();
    UpdateUIElements();
    if (_characterThemeShifter) _characterThemeShifter->UpdateUIForCharacter(m_currentCharacter, index);
}

void LimitedCharacterPopup::UpdateSelectedCharacter() {
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    // Both the character and the shown outfit must be owned before the choice is saved. With a
    // complete character but a locked theme, only a warning is logged, and the saved theme and the
    // button stay as they were.
    if (!collection.IsCollectionComplete(m_currentCharacter) ||
        !collection.IsThemeUnlockedForCharacter(m_currentCharacter, m_currentThemeIndex)) {
        eng::Log::warning("Trying to select a character or theme we don't currently own.");
        return;
    }
    collection.SetLastSelectedTheme(m_currentCharacter, m_currentThemeIndex);
    if (_characterThemeShifter)
        _characterThemeShifter->UpdateUIForCharacter(m_currentCharacter, m_currentThemeIndex);
    RefreshButton();
}

void LimitedCharacterPopup::OnCharacterUnlocked(CharacterType, int version) {
    // The unlocked version serves as theme index. It has to be set before UpdateSelectedCharacter,
    // which checks and saves the current index, so that the new outfit is the one selected.
    LimitedCharacterPopupManager::Instance().currentThemeIndex(version);
    m_currentThemeIndex = version;
    UpdateSelectedCharacter();
    UpdateUIElements();
    _characterWasBought = true;
    // Version 0 marks the purchase but adds no name, while version 2 also adds that theme's title,
    // provided the catalogue has the theme.
    if (version >= 1)
        if (const auto theme = CharacterThemes::GetThemeForCharacter(m_currentCharacter, version))
            _boughtThemeNames.push_back(TextOrKey(theme->title));
}

// ---- the model ---------------------------------------------------------------------------------------

void LimitedCharacterPopup::ClearModels() {
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
    _model = nullptr;
}

void LimitedCharacterPopup::ShowModel() {
    // The old model goes first, so each early return leaves the stage empty and hidden and _model
    // null. ApplyEffect relies on that null to skip its work.
    ClearModels();
    UIModelController* models = UIModelController::Instance();
    const auto* guide = _characterAnchor ? _characterAnchor->get<ui::Widget>() : nullptr;
    if (!models || !modelStage || !modelStage->stage || !guide) return;
    eng::Node* model = models->CreateModel(m_currentCharacter, m_currentThemeIndex,
                                           UIModelController::ModelScreen::LimitedCharacterPopup, false);
    if (!model) return;
    modelStage->Stand(*model, *guide, kModelOffset, kModelRotation, kModelScale);
    _model = model;
    // A new model carries no effect from the one before, so the remembered effect is put on again
    // after a theme change or a return of focus.
    ApplyEffect();
}

// ---- focus and closing -------------------------------------------------------------------------------

void LimitedCharacterPopup::GainFocus() {
    UIPopUpScreen::GainFocus();
    ShowModel();
}

void LimitedCharacterPopup::LooseFocus() {
    // The model is dropped while another screen has focus, and GainFocus builds it again from the
    // current character and theme.
    UIPopUpScreen::LooseFocus();
    ClearModels();
}

void LimitedCharacterPopup::Unsubscribe() {
    // Can be called at any time and more than once, as Show and Hide both do. Resetting the id to
    // 0 keeps a second call from handing back the same listener again.
    _shown.clear();
    if (_characterThemeShifter) _characterThemeShifter->RemoveOnChangeThemeListener(this);
    if (unlockedListener_)
        CharacterScreenManager::Instance().RemoveOnCharacterUnlockedListener(unlockedListener_);
    unlockedListener_ = 0;
}

void LimitedCharacterPopup::Hide() {
    UIPopUpScreen::Hide();
    // Listeners are removed before the callbacks below run, so an unlock or selection set off by a
    // callback no longer reaches this popup.
    Unsubscribe();
    ClearModels();
    if (ActivateItemButton* button = actionButton()) button->OnDisable();
    if (timerHelper) timerHelper->StopTimer();
    // The member is emptied before the call, so the callback runs once and may set another for a
    // later opening without losing it.
    if (auto run = std::exchange(callBack, nullptr)) run();
    if (auto run = std::exchange(OnClose, nullptr)) run();
    // Closed over the character screen, whose collect set may have changed while the popup was open.
    if (UIScreenController::GetTopScreenName() == "CharacterScreen") CollectManager::OnCollectStartedEvent();
}

void LimitedCharacterPopup::HidePopupIfNeeded() {
    if (!LimitedCharacterPopupManager::IsCharacterAvailable())
        UIScreenController::CloseActivePopups("LimitedCharacterPopup");
}

void LimitedCharacterPopup::remapReferences(const eng::CloneMap& map) {
    // Replaces each layout reference with its counterpart in the clone. A new layout pointer must
    // be added here and in registerType. The button the popup makes for itself is not listed,
    // since it does not come from the layout.
    _centerAnchor = map.map(_centerAnchor);
    SelectButtonAnchor = map.map(SelectButtonAnchor);
    TimerAnchor = map.map(TimerAnchor);
    _characterAnchor = map.map(_characterAnchor);
    _coinBoxAnchor = map.map(_coinBoxAnchor);
    _nameLabel = map.map(_nameLabel);
    _themeLimitedLabel = map.map(_themeLimitedLabel);
    _characterThemeShifter = map.map(_characterThemeShifter);
    coinBox = map.map(coinBox);
    coinLabel = map.map(coinLabel);
    timerHelper = map.map(timerHelper);
    _characterSelectButton = map.map(_characterSelectButton);
    modelStage = map.map(modelStage);
}

#define LC_FIELD(f) ENG_FIELD(LimitedCharacterPopup, f)
void LimitedCharacterPopup::registerType() {
    // Names the same layout fields as remapReferences; a field added to one list belongs in the
    // other too.
    eng::TypeRegistry::add<LimitedCharacterPopup>(
        "LimitedCharacterPopup",
        {UISCREEN_FIELDS(LimitedCharacterPopup), LC_FIELD(_centerAnchor), LC_FIELD(SelectButtonAnchor),
         LC_FIELD(TimerAnchor), LC_FIELD(_characterAnchor), LC_FIELD(_coinBoxAnchor), LC_FIELD(_nameLabel),
         LC_FIELD(_themeLimitedLabel), LC_FIELD(_characterThemeShifter), LC_FIELD(coinBox),
         LC_FIELD(coinLabel), LC_FIELD(timerHelper), LC_FIELD(_characterSelectButton), LC_FIELD(modelStage)});
}
#undef LC_FIELD
