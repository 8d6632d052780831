#include "events/festival/CharacterNameEventPopup.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "shop/offers/FestivalPopupParts.h"
#include "shop/store/PurchaseHandler.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/CharacterScreenManager.h"

using Characters::CharacterType;
using C = TGEventsManagerController;

namespace {
std::string Localised(std::string_view id, const std::vector<std::string>& args = {}) {
    return args.empty() ? Strings::Get(id) : Strings::Get(id, args);
}
}  // namespace

CharacterNameEventManager* CharacterNameEventPopup::Manager() const {
    return C::instance().GetActiveEventManagerOfType<CharacterNameEventManager>(TGEventType::CharacterName);
}

void CharacterNameEventPopup::Init() {
    UIPopUpScreen::Init();
    if (!_activateItemButton) return;
    _activateItemButton->SetOriginState(ActivateItemButton::OriginStates::characterNameEventPopup);
    _activateItemButton->InitButton(ActivateItemButton::ButtonContext::characterNameEventPopup);
}

void CharacterNameEventPopup::Show() {
    UIPopUpScreen::Show();
    CharacterNameEventManager* m = Manager();
    eventId_ = m ? m->GetEventID() : 0;
    finished_ = C::OnTGEventFinishedHandler().subscribeScoped([this] { HidePopupIfNeeded(); });
    resumed_ = UIScreenController::OnApplicationResumed().subscribeScoped([this] { HidePopupIfNeeded(); });
    keysChanged_ =
        PlayerInfo::Instance().onKeysChanged.subscribeScoped([this] { EnableUIElementsForList(); });
    CharacterScreenManager& characters = CharacterScreenManager::Instance();
    characters.RemoveOnCharacterUnlockedListener(characterUnlocked_);
    characters.RemoveOnShownCharacterSelectedListener(characterSelected_);
    characterUnlocked_ = characters.AddOnCharacterUnlockedListener(
        [this](CharacterType c, int themeIndex) { ReloadSelectButton(c, themeIndex); });
    characterSelected_ = characters.AddOnShownCharacterSelectedListener([this] { OnSelectCharacter(); });
    InitScrollWithCharacterModels();
    EnableUIElementsForList();
    std::string first, second;
    C::GetCurrentEventPopupTitle(first, second);
    festival::SetText(firstTitle, first);
    festival::SetText(secondTitle, second);
    festival::SetText(startArrowLabel, Localised("EVENTS_POPUP_START_ARROW_TEXT"));
    festival::SetText(endArrowLabel, Localised("EVENTS_POPUP_END_ARROW_TEXT"));
    festival::SetText(nextArrowLabel, Localised("EVENTS_POPUP_NEXT_ARROW_TEXT"));
    festival::SetText(eventDescriptionBoxTitle, Localised("EVENT_DESCRIPTION_BOX_TITLE"));
    festival::SetText(boxActiveescriptionLine, Localised("CELEBRATION_LABEL_TEMPLATE_CHARACTEREVENT_PART1"));
    if (const auto c = m ? m->FocusedCharacter() : std::nullopt)
        festival::SetText(eventDescriptionBoxTips,
                          Localised("EVENT_DESCRIPTION_BOX_TIPS",
                                    {CharacterNameEventManager::GetCharacterDisplayNameString(*c)}));
    RefreshDescriptionBox();
    SetTheClock();
}

void CharacterNameEventPopup::Hide() {
    UIPopUpScreen::Hide();
    Unsubscribe();
    ClearModels();
    sliding_ = false;
}

void CharacterNameEventPopup::Unsubscribe() {
    finished_.reset();
    resumed_.reset();
    keysChanged_.reset();
    if (characterUnlocked_ || characterSelected_) {
        CharacterScreenManager& characters = CharacterScreenManager::Instance();
        characters.RemoveOnCharacterUnlockedListener(characterUnlocked_);
        characters.RemoveOnShownCharacterSelectedListener(characterSelected_);
    }
    characterUnlocked_ = {};
    characterSelected_ = {};
}

void CharacterNameEventPopup::ReloadSelectButton(CharacterType, int) {
    OnSelectCharacter();
}

void CharacterNameEventPopup::OnSelectCharacter() {
    RefreshDescriptionBox();
    if (!_activateItemButton) return;
    _activateItemButton->ShowSticker(false);
    // The button keeps the character it shows.
    _activateItemButton->ReloadButton(false, CharacterType::slick);
}

void CharacterNameEventPopup::ClearModels() {
    for (auto& r : models_) {
        if (eng::Node* n = r.get()) world().destroyNow(*n);
        r = {};
    }
    slots_ = {};
    if (modelStage) modelStage->SetShown(false);
}

void CharacterNameEventPopup::InitScrollWithCharacterModels() {
    ClearModels();
    if (characterScrollAnchor) characterScrollAnchor->xform().setLocalPosition({0, 0, 0});
    CharacterNameEventManager* m = Manager();
    if (!m) return;
    // Read from the manager each time: the focused character sits in the centre slot, the previous one
    // to its left (none on the first of the list), the next to its right.
    const auto shown = m->GetCharactersToDisplay();
    const std::size_t firstSlot = m->IsFirstCharacterSelected() ? 1 : 0;
    for (std::size_t i = 0; i < shown.size() && firstSlot + i < slots_.size(); ++i)
        slots_[firstSlot + i] = shown[i];
    for (std::size_t s = 0; s < slots_.size(); ++s) {
        if (!slots_[s] || s >= slotGuides.size() || !slotGuides[s]) continue;
        const bool focused = s == 1;
        const float scale = (focused ? FOCUSED_SCALE_FACTOR : DEFAULT_SCALE_FACTOR) / FOCUSED_SCALE_FACTOR;
        eng::Node* model = festival::ShowRider(
            *this, modelStage, &slotGuides[s]->node(), *slots_[s],
            CharacterNameEventManager::GetLastSelectedThemeForCharacterType(*slots_[s]),
            PlayerInfo::Instance().Boards().currentHoverboard(), {0, 180, 0}, 12.0f * scale);
        if (!model) {
            eng::Log::error("CharacterName Event Popup: GetCharacterEventScreenModel for character " +
                            std::string(NameOf(*slots_[s])) + " has failed. Creating default model.");
            continue;
        }
        char name[64];
        std::snprintf(name, sizeof name, "%03d%s", static_cast<int>(s + 1),
                      std::string(NameOf(*slots_[s])).c_str());
        model->setName(name);
        models_[s] = eng::Ref<eng::Node>(*model);
    }
    // A name completed in a run moves on by itself, without keys.
    if (m->HasCompletedCollectionForSelectedCharacter()) startRoutine(AutoSkip(), "AutoSkip");
}

eng::Routine CharacterNameEventPopup::AutoSkip() {
    co_yield eng::RealSeconds{0.3f};
    ScrollToNextCharacter();
}

void CharacterNameEventPopup::EnableUIElementsForList() {
    CharacterNameEventManager* m = Manager();
    if (!m) return;
    festival::Shown(startArrowWidget, m->IsShowingFirstElement());
    festival::Shown(endArrowWidget, m->IsShowingLastElement());
    festival::Shown(completeSignWidget, m->ShouldShowTheCompletedSign());
    festival::Shown(skipButtonWidget, m->IsAbleToSkip());
    festival::SetText(skipButtonKeyAmount, std::to_string(m->GetNumberOfKeysToSkip()));
    if (const auto c = m->FocusedCharacter()) {
        festival::SetText(focusedNameLabel, festival::CharacterName(*c));
        if (_activateItemButton) {
            _activateItemButton->ShowSticker(false);
            _activateItemButton->ReloadButton(true, *c);
        }
    }
}

void CharacterNameEventPopup::OnActionClick() {
    if (!_activateItemButton) return;
    _activateItemButton->OnClick();
    EnableUIElementsForList();
    RefreshDescriptionBox();
}

void CharacterNameEventPopup::RefreshDescriptionBox() {
    CharacterNameEventManager* m = Manager();
    if (!m) return;
    if (m->SelectedCharacterMatchesFocusedCharacter())
        SetActiveCharacterBox();
    else
        SetInactiveCharacterBox();
}

void CharacterNameEventPopup::SetInactiveCharacterBox() {
    festival::Shown(eventDescriptionBox, true);
    festival::Shown(eventDescriptionBoxActive, false);
    CharacterNameEventManager* m = Manager();
    if (const auto c = m ? m->FocusedCharacter() : std::nullopt)
        festival::SetText(eventDescriptionBoxTips,
                          Localised("EVENT_DESCRIPTION_BOX_TIPS",
                                    {CharacterNameEventManager::GetCharacterDisplayNameString(*c)}));
}

bool CharacterNameEventPopup::IsFilteredCharacter(char16_t newChar) {
    for (char f : CharacterNameEventManager::FILTERED_CHARACTERS)
        if (newChar == static_cast<char16_t>(f)) return true;
    return false;
}

std::string CharacterNameEventPopup::ColourTag(eng::Color32 colour) {
    char tag[16];
    std::snprintf(tag, sizeof tag, "[%02X%02X%02X]", colour.r, colour.g, colour.b);
    return tag;
}

std::pair<std::string, std::string> CharacterNameEventPopup::SpellName(const std::u16string& letters,
                                                                       int lit) {
    using G = GlobalColors;
    const std::string on = ColourTag(G::CHARACTERWORDEVENT_POPUP_NAME_ACTIVE);
    const std::string off = ColourTag(G::CHARACTERWORDEVENT_POPUP_NAME_INACTIVE);
    const std::string shadowOn = ColourTag(G::CHARACTERWORDEVENT_POPUP_NAME_SHADOW_ACTIVE);
    const std::string shadowOff = ColourTag(G::CHARACTERWORDEVENT_POPUP_NAME_SHADOW_INACTIVE);
    std::string name, shadow;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const char16_t u = letters[i];
        if (IsFilteredCharacter(u)) {
            ++lit;
        } else if (static_cast<int>(i) < lit) {
            name += on;
            shadow += shadowOn;
        } else {
            name += off;
            shadow += shadowOff;
        }
        const char ch = u < 0x80 ? static_cast<char>(u) : '?';
        name += ch;
        name += ' ';
        shadow += ch;
        shadow += ' ';
    }
    if (!name.empty()) name.pop_back();
    if (!shadow.empty()) shadow.pop_back();
    return {name, shadow};
}

void CharacterNameEventPopup::SetActiveCharacterBox() {
    festival::Shown(eventDescriptionBox, false);
    festival::Shown(eventDescriptionBoxActive, true);
    CharacterNameEventManager* m = Manager();
    const auto c = m ? m->FocusedCharacter() : std::nullopt;
    if (!c) return;
    const std::u16string letters = CharacterNameEventManager::GetCharacterDisplayEnglishNameArray(*c);
    if (letters.empty()) return;
    const auto [name, shadow] = SpellName(letters, m->GetAmountOfCollectedLetters());
    festival::SetText(eventDescriptionBoxNameActive, name);
    festival::SetText(eventDescriptionBoxNameActiveShadow, shadow);
}

void CharacterNameEventPopup::update() {
    SetTheClock();
}

void CharacterNameEventPopup::SetTheClock() {
    if (!timerLabel) return;
    const std::int64_t seconds = C::instance().TimeLeftInSeconds();
    if (seconds <= 0) {
        festival::SetText(timerLabel, Localised("EVENT_POPUP_EVENT_EXPIRED"));
        return;
    }
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    const std::string text = Localised("EVENTS_POPUP_CLOCK", {clock});
    if (timerLabel->text != text) festival::SetText(timerLabel, text);
}

void CharacterNameEventPopup::OnSkipClicked() {
    CharacterNameEventManager* m = Manager();
    if (!m || sliding_) return;
    // A skip short of keys spends nothing: it opens the purchase of the keys (not in family mode).
    if (m->UseKeysToSkip()) {
        ScrollToNextCharacter();
    } else if (!ParentsModelManager::Instance().IsOn()) {
        PurchaseHandler::Instance().PurchaseKeysToSaveMe(m->GetNumberOfKeysToSkip());
    }
}

void CharacterNameEventPopup::ScrollToNextCharacter() {
    CharacterNameEventManager* m = Manager();
    if (!m || m->IsLastCharacterSelected()) return;
    m->SkipCurrentCharacter();
    EnableUIElementsForList();
    sliding_ = true;
    startRoutine(AnimateScroll(), "AnimateScroll");
}

eng::Routine CharacterNameEventPopup::AnimateScroll() {
    // Half a second to the left by one slot: the old focus shrinks to the size of its neighbours and
    // the next character grows to the focused size; then the strip is built again around the new focus.
    float t = 0;
    const float spacing = slotGuides.size() > 1 && slotGuides[1] && slotGuides[0]
                              ? slotGuides[1]->node().xform().localPosition().x -
                                    slotGuides[0]->node().xform().localPosition().x
                              : SPACING_BETWEEN_CHARACTERS;
    constexpr std::array<float, 3> growth{1, DEFAULT_SCALE_FACTOR / FOCUSED_SCALE_FACTOR,
                                          FOCUSED_SCALE_FACTOR / DEFAULT_SCALE_FACTOR};
    std::array<eng::Vec3, 3> start{}, startScale{};
    for (std::size_t s = 0; s < models_.size(); ++s)
        if (eng::Node* n = models_[s].get()) {
            start[s] = n->xform().localPosition();
            startScale[s] = n->xform().localScale();
        }
    while (t < 1) {
        t += eng::Time::unscaledDelta() * ANIMATION_SPEED_FACTOR;
        const float k = t < 1 ? t : 1;
        for (std::size_t s = 0; s < models_.size(); ++s)
            if (eng::Node* n = models_[s].get()) {
                eng::Vec3 p = start[s];
                p.x -= spacing * k;
                n->xform().setLocalPosition(p);
                n->xform().setLocalScale(startScale[s] * (1 + (growth[s] - 1) * k));
            }
        co_yield eng::NextFrame{};
    }
    sliding_ = false;
    InitScrollWithCharacterModels();
    EnableUIElementsForList();
    RefreshDescriptionBox();
}

void CharacterNameEventPopup::HidePopupIfNeeded() {
    IEventManager* active = C::instance().GetActiveEventManager(TGEventType::None);
    if (active && eventId_ != 0 && active->GetEventID() == eventId_) return;
    UIScreenController::ClosePopup(&node());
}

void CharacterNameEventPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void CharacterNameEventPopup::onDestroy() {
    Unsubscribe();
}

void CharacterNameEventPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    for (eng::Node** n : {&characterScrollAnchor, &skipButtonWidget, &completeSignWidget, &startArrowWidget,
                          &endArrowWidget, &eventDescriptionBox, &eventDescriptionBoxActive})
        *n = map.map(*n);
    for (ui::Label** l :
         {&eventDescriptionBoxNameActive, &eventDescriptionBoxNameActiveShadow, &firstTitle, &secondTitle,
          &skipButtonKeyAmount, &timerLabel, &startArrowLabel, &endArrowLabel, &nextArrowLabel,
          &eventDescriptionBoxTitle, &eventDescriptionBoxTips, &boxActiveescriptionLine, &focusedNameLabel})
        *l = map.map(*l);
    for (ui::Widget*& w : slotGuides) w = map.map(w);
    modelStage = map.map(modelStage);
    _activateItemButton = map.map(_activateItemButton);
}

void CharacterNameEventPopup::registerType() {
    using P = CharacterNameEventPopup;
    eng::TypeRegistry::add<P>("CharacterNameEventPopup", {UISCREEN_FIELDS(P),
                                                          ENG_FIELD(P, characterScrollAnchor),
                                                          ENG_FIELD(P, skipButtonWidget),
                                                          ENG_FIELD(P, completeSignWidget),
                                                          ENG_FIELD(P, startArrowWidget),
                                                          ENG_FIELD(P, endArrowWidget),
                                                          ENG_FIELD(P, eventDescriptionBox),
                                                          ENG_FIELD(P, eventDescriptionBoxActive),
                                                          ENG_FIELD(P, eventDescriptionBoxNameActive),
                                                          ENG_FIELD(P, eventDescriptionBoxNameActiveShadow),
                                                          ENG_FIELD(P, firstTitle),
                                                          ENG_FIELD(P, secondTitle),
                                                          ENG_FIELD(P, skipButtonKeyAmount),
                                                          ENG_FIELD(P, timerLabel),
                                                          ENG_FIELD(P, startArrowLabel),
                                                          ENG_FIELD(P, endArrowLabel),
                                                          ENG_FIELD(P, nextArrowLabel),
                                                          ENG_FIELD(P, eventDescriptionBoxTitle),
                                                          ENG_FIELD(P, eventDescriptionBoxTips),
                                                          ENG_FIELD(P, boxActiveescriptionLine),
                                                          ENG_FIELD(P, focusedNameLabel),
                                                          ENG_FIELD(P, slotGuides),
                                                          ENG_FIELD(P, _activateItemButton),
                                                          ENG_FIELD(P, modelStage)});
}
