/*
 * Shows the letter event as a strip of character models that slides sideways, with the focused
 * character in the centre, its name spelled in lit and unlit letters, a clock and a skip paid in
 * keys. Show stores the id of the running event, subscribes to the signals that can change or end
 * it, and requests one model per displayed character; the models come back through a callback and
 * join _characterControllers in order of arrival. A paid skip and a name completed in a run both
 * go through ScrollToNextCharacter, which moves the manager on before it animates the strip.
 * Progress stays in the manager, which is looked up by the stored id at each use, so a changed
 * event yields null instead of a stale pointer. Hide takes back the subscriptions, routines,
 * models and camera setup that Show put in place.
 */
#include "events/festival/CharacterNameEventPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/scene/HTransformUtil.h"
#include "framework/util/EnumNames.h"
#include "meta/models/CharacterModelPreviewFactory.h"
#include "meta/models/CharacterScreenController.h"
#include "meta/profile/PlayerInfo.h"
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
// Picks the plain lookup when there are no arguments, so texts without placeholders never go
// through the formatting overload.
std::string Localised(std::string_view id, const std::vector<std::string>& args = {}) {
    return args.empty() ? Strings::Get(id) : Strings::Get(id, args);
}

}  // namespace

// Returns null before the first Show, because the stored id is then 0, and also once a different
// letter event has taken over. Callers must therefore test the result each time and not keep it
// across frames.
CharacterNameEventManager* CharacterNameEventPopup::Manager() const {
    CharacterNameEventManager* m =
        C::instance().GetActiveEventManagerOfType<CharacterNameEventManager>(TGEventType::CharacterName);
    // The manager taken when shown, looked up again: another letter event is not this showing's.
    return m && _characterNameEventManager != 0 && m->GetEventID() == _characterNameEventManager ? m
                                                                                                 : nullptr;
}

eng::Camera* CharacterNameEventPopup::Camera3DClip() const {
    return modelStage ? modelStage->modelCamera : nullptr;
}

// The origin state and context tell the shared button that it stands in this popup; without a
// button in the layout the rest of the popup still works, since later uses test the pointer too.
void CharacterNameEventPopup::Init() {
    UIPopUpScreen::Init();
    InitializeSelectButton();
    if (!_activateItemButton) return;
    _activateItemButton->SetOriginState(ActivateItemButton::OriginStates::characterNameEventPopup);
    _activateItemButton->InitButton(ActivateItemButton::ButtonContext::characterNameEventPopup);
}

void CharacterNameEventPopup::InitializeSelectButton() {
    // The button stands in the layout under the strip, drawn over the popup's frame.
    if (!_activateItemButton) eng::Log::error("Failed to initialized select button");
}

void CharacterNameEventPopup::SetActiveCharacterNameEventManager() {
    const auto* m =
        C::instance().GetActiveEventManagerOfType<CharacterNameEventManager>(TGEventType::CharacterName);
    // Only the id is kept, not the pointer, so a manager replaced by the controller cannot leave a
    // dangling reference here. Zero stands for no event.
    _characterNameEventManager = m ? m->GetEventID() : 0;
}

// The order matters: the id has to be stored before anything calls Manager(), and the strip has to
// be built before the texts and the button ask for the focused character.
void CharacterNameEventPopup::Show() {
    UIPopUpScreen::Show();
    // Each showing gets its own number, which model requests carry along; an answer to an earlier
    // showing no longer matches and is thrown away in InsertCharacterIntoModelsList.
    ++showing_;
    shown_ = true;
    SetActiveCharacterNameEventManager();
    finished_ = C::OnTGEventFinishedHandler().subscribeScoped([this] { HidePopupIfNeeded(); });
    CharacterScreenManager& characters = CharacterScreenManager::Instance();
    // Old listeners are removed first, so a second Show without a Hide between them does not leave
    // the popup registered twice.
    characters.RemoveOnCharacterUnlockedListener(characterUnlocked_);
    characters.RemoveOnShownCharacterSelectedListener(characterSelected_);
    characterUnlocked_ = characters.AddOnCharacterUnlockedListener(
        [this](CharacterType c, int themeIndex) { ReloadSelectButton(c, themeIndex); });
    characterSelected_ = characters.AddOnShownCharacterSelectedListener([this] { OnSelectCharacter(); });
    SetCameraForStrip(true);
    resumed_ = UIScreenController::OnApplicationResumed().subscribeScoped([this] { HidePopupIfNeeded(); });
    // A purchase or a spending of keys can happen while the popup is open, so the price and the
    // skip button are refreshed on each change of the balance.
    keysChanged_ =
        PlayerInfo::Instance().onKeysChanged.subscribeScoped([this] { EnableUIElementsForList(); });
    if (modelStage) modelStage->SetShown(true);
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
    if (Manager())
        if (const auto c = FocusedPairCharacter())
            festival::SetText(eventDescriptionBoxTips,
                              Localised("EVENT_DESCRIPTION_BOX_TIPS",
                                        {CharacterNameEventManager::GetCharacterDisplayNameString(*c)}));
    RefreshDescriptionBox();
    // A slide cut off by Hide never reaches the line that turns the collider back on, so each
    // showing starts by enabling it.
    if (skipButtonCollider) skipButtonCollider->collider = true;
    if (_activateItemButton)
        if (const auto c = FocusedPairCharacter()) {
            _activateItemButton->ShowSticker(false);
            _activateItemButton->ReloadButton(true, *c);
        }
    SetTheClock();
}

// The routines are stopped before the models they move are destroyed, and the camera goes back to
// orthographic last.
void CharacterNameEventPopup::Hide() {
    UIPopUpScreen::Hide();
    shown_ = false;
    Unsubscribe();
    stopRoutines("AnimateScrollBar");
    stopRoutines("AnimateCharacter");
    stopRoutines("AutoSkip");
    // A stopped AnimateScrollBar does not run its own decrement, so the count is cleared here;
    // otherwise the skip button would refuse presses in the next showing.
    sliding_ = 0;
    ClearModels();
    SetCameraForStrip(false);
}

// Switches the stage camera between perspective for the strip and orthographic for other uses, and
// moves the strip to the matching depth. The field of view must be set before the depth is
// computed, since the depth is derived from it.
void CharacterNameEventPopup::SetCameraForStrip(bool perspective) {
    eng::Camera* camera = Camera3DClip();
    if (!camera) return;
    UIScreenController::SetCameraToOrtographic(camera, !perspective);
    if (perspective) {
        UIScreenController::CalculateCameraFieldOfView(camera, DESIGNED_SCREEN_WIDTH, DISTANCE_TO_UI);
        camera->nearClip = 0.1f;
    } else {
        // A near plane behind the camera works only for an orthographic view; a perspective one
        // needs a positive distance, hence the two values.
        camera->nearClip = -5.0f;
    }
    // The strip stands at the depth where the view shows as much as the orthographic one does, so a
    // layout unit stays a stage unit where the models stand.
    eng::Node* strip = characterScrollAnchor ? characterScrollAnchor->parent() : nullptr;
    if (!strip || !modelStage) return;
    eng::Vec3 p = strip->xform().localPosition();
    // Half the field of view in radians. At distance z a perspective view shows z * tan(halfAngle)
    // above its centre, so equating that with orthographicSize gives the depth: a size of 1 and a
    // field of 90 degrees give 1 / tan(45) = 1. A zero angle would divide by zero and falls back
    // to modelDepth.
    const float halfAngle = camera->fieldOfView * 0.5f * 3.14159265f / 180.0f;
    p.z = perspective && !camera->orthographic && halfAngle > 0.0f
              ? camera->orthographicSize / std::tan(halfAngle)
              : modelStage->modelDepth;
    strip->xform().setLocalPosition(p);
}

// Can be called repeatedly, as Hide and onDestroy both do: the handles are emptied at the end, and
// the character manager is not even fetched when neither listener is set.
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

// The arguments are ignored because the button and the box are rebuilt from current state,
// whichever character was unlocked.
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

// Models are destroyed at once rather than left to linger beside their replacements. The stage is
// switched off as well, so a caller that refills the strip has to switch it on again.
void CharacterNameEventPopup::ClearModels() {
    for (const CharacterModelPair& pair : _characterControllers)
        if (CharacterScreenController* c = pair.controller.get()) world().destroyNow(c->node());
    _characterControllers.clear();
    if (modelStage) modelStage->SetShown(false);
}

// Gives the character in the focused slot even when its model failed to load, since the pair is
// stored regardless.
std::optional<CharacterType> CharacterNameEventPopup::FocusedPairCharacter() const {
    if (_currentlyFocusedIndex >= 0 &&
        static_cast<std::size_t>(_currentlyFocusedIndex) < _characterControllers.size())
        return _characterControllers[static_cast<std::size_t>(_currentlyFocusedIndex)].characterType;
    // The focused model has not arrived yet: the manager knows whom it will show.
    const CharacterNameEventManager* m = Manager();
    return m ? m->FocusedCharacter() : std::nullopt;
}

// Rebuilds the strip from the manager's state. The anchor starts one spacing to the left, so slot
// 0 is at the left, slot 1 in the centre and slot 2 at the right. With no predecessor, filling
// starts at slot 1 and index 0 is focused; otherwise it starts at slot 0 and index 1 is focused.
// Either way the focused model lands at -SPACING + 1 * SPACING = 0.
void CharacterNameEventPopup::InitScrollWithCharacterModels() {
    ClearModels();
    if (modelStage) modelStage->SetShown(true);
    if (characterScrollAnchor) {
        const eng::Vec3 p = characterScrollAnchor->xform().localPosition();
        characterScrollAnchor->xform().setLocalPosition({-SPACING_BETWEEN_CHARACTERS, p.y, p.z});
    }
    CharacterNameEventManager* m = Manager();
    if (!m) return;
    const auto shown = m->GetCharactersToDisplay();
    _isFirstFocused = m->IsShowingFirstElement();
    _isLastFocused = m->IsShowingLastElement();
    // For a completed name the strip is first laid out around the finished character, so that the
    // slide to the next one can be seen; the manager moves on only when AutoSkip fires.
    if (m->HasCompletedCollectionForSelectedCharacter()) {
        const bool first = m->IsFirstCharacterSelected();
        _scrollPopulationStartFromSlot = first ? 1 : 0;
        _currentlyFocusedIndex = first ? 0 : 1;
        // A name completed in a run moves on by itself, without keys.
        startRoutine(AutoSkip(), "AutoSkip");
    } else {
        _scrollPopulationStartFromSlot = _isFirstFocused ? 1 : 0;
        _currentlyFocusedIndex = _isFirstFocused ? 0 : 1;
    }
    // The focused index is passed by value, so each request keeps the index that held when it was
    // made, even if the strip scrolls before the answer comes.
    for (CharacterType c : shown) InsertCharacterIntoModelsList(c, _currentlyFocusedIndex);
    if (characterScrollAnchor && modelStage && modelStage->stage)
        HTransformUtil::SetLayerRecursively(*characterScrollAnchor, modelStage->stage->layer());
}

// Requests a model in the outfit last chosen for that character. The callback may run during this
// call or much later, so nothing after the call may assume that the pair already exists.
void CharacterNameEventPopup::InsertCharacterIntoModelsList(CharacterType characterType, int focusedIndex) {
    if (!Manager()) return;
    const std::string name(NameOf(characterType));
    const int outfit = CharacterNameEventManager::GetLastSelectedThemeForCharacterType(characterType);
    // The answer may come after this showing is over (or for another one): it is checked on arrival.
    auto onModel = [self = eng::Ref<CharacterNameEventPopup>(this), showing = showing_, characterType,
                    focusedIndex](CharacterScreenController* c) {
        CharacterNameEventPopup* popup = self.get();
        if (!popup || popup->isDestroyed() || !popup->shown_ || popup->showing_ != showing) {
            // A late model has no owner any more and would stay in the world, so it is destroyed
            // here, through its own node's world because the popup may be gone.
            if (c && !c->isDestroyed()) c->node().world().destroyNow(c->node());
            return;
        }
        popup->OnModelArrived(characterType, focusedIndex, c);
    };
    // An injected requestModel takes precedence over the factory. With neither present a null
    // model is reported, so the character still gets its pair and the indexes go on counting
    // characters.
    if (requestModel) {
        requestModel(name, outfit, onModel);
    } else if (CharacterModelPreviewFactory* factory = CharacterModelPreviewFactory::Instance()) {
        factory->GetCharacterEventScreenModel(name, outfit, onModel);
    } else {
        onModel(nullptr);
    }
}

void CharacterNameEventPopup::OnModelArrived(CharacterType characterType, int focusedIndex,
                                             CharacterScreenController* c) {
    if (!c)
        eng::Log::error("CharacterName Event Popup: GetCharacterEventScreenModel for character " +
                        std::string(NameOf(characterType)) + " has failed. Creating default model.");
    // The pair is stored before the null test, because indexes into this list must also cover
    // characters whose model is absent.
    _characterControllers.push_back({characterType, eng::Ref<CharacterScreenController>(c)});
    if (!c) return;
    const int count = static_cast<int>(_characterControllers.size());
    char name[64];
    // The number in front is the position in the list, padded to three digits, so the second model
    // gets a name starting with 002.
    std::snprintf(name, sizeof name, "%03d%s", count, std::string(NameOf(characterType)).c_str());
    eng::Node& model = c->node();
    model.setName(name);
    model.setParent(characterScrollAnchor, false);
    // The slot's x has to be set before PlaceModel, which reads the position back and replaces
    // only the height.
    model.xform().setLocalPosition(
        {static_cast<float>(_scrollPopulationStartFromSlot) * SPACING_BETWEEN_CHARACTERS, 0, 0});
    model.xform().setLocalRotation(eng::Quat::euler({0, 180, 0}));
    // The focused model stands large and alive; its neighbours smaller, frozen and greyed.
    if (count == focusedIndex + 1)
        PlaceModel(*c, FOCUSED_SCALE_FACTOR, FOCUSED_Y_POSITION_ON_SCROLL, FOCUSED_FREEZE_VALUE);
    else
        PlaceModel(*c, DEFAULT_SCALE_FACTOR, DEFAULT_Y_POSITION_ON_SCROLL, DEFAULT_FREEZE_VALUE);
    ++_scrollPopulationStartFromSlot;
    if (modelStage && modelStage->stage)
        HTransformUtil::SetLayerRecursively(model, modelStage->stage->layer());
    // Activated first and then checked against the frame: a model inserted to the right of the
    // visible slots is hidden again in the same call, until the slide brings it in.
    model.activate(true);
    ShowModelsInFrame();
}

// Scale is multiplied by characterModelUnit, as in AnimateCharacter: a factor of 1.5 with a unit
// of 100 gives 150. Both must use the same product, or a model would jump in size when its
// animation starts.
void CharacterNameEventPopup::PlaceModel(CharacterScreenController& c, float scale, float y,
                                         float freeze) const {
    eng::Xform& xf = c.node().xform();
    const eng::Vec3 p = xf.localPosition();
    const float k = scale * characterModelUnit;
    xf.setLocalScale({k, k, k});
    xf.setLocalPosition({p.x, y, p.z});
    c.SetFreeze(freeze);
}

// Waits in real time, so a paused game clock does not hold it up. Hide stops it by name, so a
// popup closed within the 0.3 seconds does not move the manager on from here.
eng::Routine CharacterNameEventPopup::AutoSkip() {
    co_yield eng::RealSeconds{0.3f};
    ScrollToNextCharacter();
}

// Brings arrows, sign, price, name and button in line with the current focus; it only reads state
// and can be called at any time. The start arrow follows the manager, while the end arrow follows
// _isLastFocused, which ScrollToNextCharacter changes during a showing.
void CharacterNameEventPopup::EnableUIElementsForList() {
    CharacterNameEventManager* m = Manager();
    if (!m) return;
    festival::Shown(startArrowWidget, m->IsShowingFirstElement());
    festival::Shown(endArrowWidget, _isLastFocused);
    festival::Shown(completeSignWidget, m->HasProgress() && m->ProgressData()->wasLastCharacterCompleted);
    festival::Shown(skipButtonWidget, m->IsAbleToSkip());
    festival::SetText(skipButtonKeyAmount, std::to_string(m->GetNumberOfKeysToSkip()));
    if (const auto c = FocusedPairCharacter()) {
        festival::SetText(focusedNameLabel, festival::CharacterName(*c));
        if (_activateItemButton) {
            _activateItemButton->ShowSticker(false);
            _activateItemButton->ReloadButton(true, *c);
        }
    }
}

// The click may change the selected character, so both the strip's widgets and the description box
// are refreshed after it.
void CharacterNameEventPopup::OnActionClick() {
    if (!_activateItemButton) return;
    _activateItemButton->OnClick();
    EnableUIElementsForList();
    RefreshDescriptionBox();
}

// The spelled name appears only when the player's selected character is the one in focus;
// otherwise the box gives the tip that names the focused character.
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
    if (!Manager()) return;
    if (const auto c = FocusedPairCharacter())
        festival::SetText(eventDescriptionBoxTips,
                          Localised("EVENT_DESCRIPTION_BOX_TIPS",
                                    {CharacterNameEventManager::GetCharacterDisplayNameString(*c)}));
}

bool CharacterNameEventPopup::IsFilteredCharacter(char16_t newChar) {
    for (char f : CharacterNameEventManager::FILTERED_CHARACTERS)
        if (newChar == static_cast<char16_t>(f)) return true;
    return false;
}

// Builds the inline colour code for a label: red 255, green 128 and blue 0 become FF8000 in square
// brackets. Alpha is dropped.
std::string CharacterNameEventPopup::ColourTag(eng::Color32 colour) {
    char tag[16];
    std::snprintf(tag, sizeof tag, "[%02X%02X%02X]", colour.r, colour.g, colour.b);
    return tag;
}

// Builds the name and its shadow with identical characters and spacing, differing only in colour
// codes, so the two labels line up. The parameter lit is the number of collected letters, which
// does not count spaces, while i runs over the name with its spaces.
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
            // A space takes up an index without being collectable, so the limit moves along by
            // one. For AB CD with 3 letters collected, A and B are lit, the space raises the limit
            // to 4, C at index 3 is lit and D at index 4 is not.
            ++lit;
        } else if (static_cast<int>(i) < lit) {
            name += on;
            shadow += shadowOn;
        } else {
            name += off;
            shadow += shadowOff;
        }
        // The output is built byte by byte, so a UTF-16 unit outside ASCII becomes a question mark
        // instead of a broken byte.
        const char ch = u < 0x80 ? static_cast<char>(u) : '?';
        name += ch;
        name += ' ';
        shadow += ch;
        shadow += ' ';
    }
    // Each letter is followed by a space; the last one is removed, as it would shift a centred
    // label.
    if (!name.empty()) name.pop_back();
    if (!shadow.empty()) shadow.pop_back();
    return {name, shadow};
}

void CharacterNameEventPopup::SetActiveCharacterBox() {
    festival::Shown(eventDescriptionBox, false);
    festival::Shown(eventDescriptionBoxActive, true);
    CharacterNameEventManager* m = Manager();
    const auto c = m ? FocusedPairCharacter() : std::nullopt;
    if (!c) return;
    const std::u16string letters = CharacterNameEventManager::GetCharacterDisplayEnglishNameArray(*c);
    if (letters.empty()) return;
    const auto [name, shadow] = SpellName(letters, m->GetAmountOfCollectedLetters());
    festival::SetText(eventDescriptionBoxNameActive, name);
    festival::SetText(eventDescriptionBoxNameActiveShadow, shadow);
}

void CharacterNameEventPopup::update() {
    SetTheClock();
    ShowModelsInFrame();
}

// Works in the strip's parent space by adding the anchor's x to the model's own, so it has to run
// again whenever either moves; update does so each frame.
void CharacterNameEventPopup::ShowModelsInFrame() {
    // The stage's picture covers the whole screen: a model slid past the strip's three slots would
    // stand over the popup's frame, so it is not drawn.
    if (!characterScrollAnchor) return;
    const float anchorX = characterScrollAnchor->xform().localPosition().x;
    for (const CharacterModelPair& pair : _characterControllers)
        if (CharacterScreenController* c = pair.controller.get()) {
            const float x = anchorX + c->node().xform().localPosition().x;
            const bool inFrame = std::fabs(x) <= VISIBLE_HALF_WIDTH;
            // Activation is changed only on a real difference, so models that stay in or out of
            // the frame are not toggled every frame.
            if (c->node().isActiveSelf() != inFrame) c->node().activate(inFrame);
        }
}

// Hours are not wrapped into days: 93784 seconds show as 26:03:04.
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
    // This runs every frame, so the label is written only when the text differs, about once a
    // second.
    if (timerLabel->text != text) festival::SetText(timerLabel, text);
}

void CharacterNameEventPopup::OnSkipClicked() {
    CharacterNameEventManager* m = Manager();
    // The skip button takes no press while the strip slides.
    if (!m || IsSliding()) return;
    // A skip short of keys spends nothing: it opens the purchase of the keys (not in family mode).
    if (m->CanAffordToSkip()) {
        // The payment has its own balance check and can still refuse, so the strip moves only
        // after it reports success.
        if (m->UseKeysToSkip()) ScrollToNextCharacter();
    } else if (!ParentsModelManager::Instance().IsOn()) {
        PurchaseHandler::Instance().PurchaseKeysToSaveMe(m->GetNumberOfKeysToSkip());
    }
}

// Takes no keys itself; payment is the caller's business, which is what lets AutoSkip use it for
// free.
void CharacterNameEventPopup::ScrollToNextCharacter() {
    CharacterNameEventManager* m = Manager();
    if (!m || _isLastFocused) return;
    _isFirstFocused = false;
    // The manager must move on first: the character asked for next is the one after the new focus,
    // not after the old one.
    m->SkipCurrentCharacter();
    const auto next = m->GetNextCharacterToDisplay();
    ++_currentlyFocusedIndex;
    // The next one arrives on the right end of the strip.
    if (next)
        InsertCharacterIntoModelsList(*next, _currentlyFocusedIndex);
    else
        _isLastFocused = true;
    ScrollListTo(_currentlyFocusedIndex);
    RefreshDescriptionBox();
}

// Expects _currentlyFocusedIndex to be already advanced, since the widgets refreshed first read
// the new focus. The index must be at least 1, because the model before it is the one that
// shrinks.
void CharacterNameEventPopup::ScrollListTo(int currentCharacterIndex) {
    EnableUIElementsForList();
    const int count = static_cast<int>(_characterControllers.size());
    if (count < currentCharacterIndex || currentCharacterIndex < 1) return;
    startRoutine(AnimateScrollBar(HorizontalScrollDirections::left, SPACING_BETWEEN_CHARACTERS,
                                  ANIMATION_SPEED_FACTOR),
                 "AnimateScrollBar");
    // The old focus shrinks and stops; the new one grows and plays (a pair without a model is passed over).
    startRoutine(
        AnimateCharacter(
            _characterControllers[static_cast<std::size_t>(currentCharacterIndex - 1)].controller,
            FOCUSED_SCALE_FACTOR, DEFAULT_SCALE_FACTOR, FOCUSED_Y_POSITION_ON_SCROLL,
            DEFAULT_Y_POSITION_ON_SCROLL, FOCUSED_FREEZE_VALUE, DEFAULT_FREEZE_VALUE, ANIMATION_SPEED_FACTOR),
        "AnimateCharacter");
    // The index equals the count when the newly focused model has not arrived; the strip still
    // slides, but there is nothing to grow.
    if (currentCharacterIndex < count)
        startRoutine(AnimateCharacter(
                         _characterControllers[static_cast<std::size_t>(currentCharacterIndex)].controller,
                         DEFAULT_SCALE_FACTOR, FOCUSED_SCALE_FACTOR, DEFAULT_Y_POSITION_ON_SCROLL,
                         FOCUSED_Y_POSITION_ON_SCROLL, DEFAULT_FREEZE_VALUE, FOCUSED_FREEZE_VALUE,
                         ANIMATION_SPEED_FACTOR),
                     "AnimateCharacter");
}

// Slides the anchor, and with it the whole strip, in unscaled time, so it also runs while the game
// is paused. It lasts 1 / speedFactor seconds: a factor of 2 gives half a second.
eng::Routine CharacterNameEventPopup::AnimateScrollBar(HorizontalScrollDirections direction, float amount,
                                                       float speedFactor) {
    if (!characterScrollAnchor) co_return;
    ++sliding_;
    float t = 0;
    const float start = characterScrollAnchor->xform().localPosition().x;
    const float end = start + amount * static_cast<float>(static_cast<int>(direction));
    if (skipButtonCollider) skipButtonCollider->collider = false;
    while (t < 1) {
        t += eng::Time::unscaledDelta() * speedFactor;
        // The x is computed from the fixed start, not added up, and t is capped at 1, so the strip
        // ends exactly one amount away however uneven the frames are. Any drift would push later
        // models off centre.
        const eng::Vec3 p = characterScrollAnchor->xform().localPosition();
        characterScrollAnchor->xform().setLocalPosition(
            {start + (end - start) * std::min(t, 1.0f), p.y, p.z});
        co_yield eng::NextFrame{};
    }
    if (skipButtonCollider) skipButtonCollider->collider = true;
    --sliding_;
}

// Blends scale, height and freeze together over the same time as the strip's slide. The reference
// is taken by value on purpose: the routine outlives the call, and an element of
// _characterControllers may move when another model is added.
eng::Routine CharacterNameEventPopup::AnimateCharacter(
    eng::Ref<CharacterScreenController> characterController, float scaleStartValue, float scaleEndValue,
    float positionStartValue, float positionEndValue, float freezeStart, float freezeEnd, float speedFactor) {
    float t = 0;
    const CharacterScreenController* c = characterController.get();
    if (!c) co_return;
    const eng::Vec3 start = c->node().xform().localPosition();
    for (;;) {
        // Looked up at every step: the model goes with a hidden strip.
        CharacterScreenController* model = characterController.get();
        if (!model || model->isDestroyed()) co_return;
        // The capped last step has already set the final scale and height in the frame before;
        // this pass fixes the freeze value and ends the routine.
        if (t >= 1) {
            model->SetFreeze(freezeEnd);
            co_return;
        }
        t += eng::Time::unscaledDelta() * speedFactor;
        const float s = std::min(t, 1.0f);
        model->SetFreeze(freezeStart + (freezeEnd - freezeStart) * s);
        const float k = (scaleStartValue + (scaleEndValue - scaleStartValue) * s) * characterModelUnit;
        model->node().xform().setLocalScale({k, k, k});
        model->node().xform().setLocalPosition(
            {start.x, positionStartValue + (positionEndValue - positionStartValue) * s, start.z});
        co_yield eng::NextFrame{};
    }
}

// Runs when an event finishes and when the application resumes, since the event can change in the
// meantime. The popup stays only if the active event still has the stored id; a stored id of 0
// closes it too.
void CharacterNameEventPopup::HidePopupIfNeeded() {
    IEventManager* active = C::instance().GetActiveEventManager(TGEventType::None);
    if (active && _characterNameEventManager != 0 && active->GetEventID() == _characterNameEventManager)
        return;
    UIScreenController::ClosePopup(&node());
}

void CharacterNameEventPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

// Covers destruction without a Hide: the listeners hold this pointer and must go, and the cleared
// flag makes late models be discarded.
void CharacterNameEventPopup::onDestroy() {
    shown_ = false;
    Unsubscribe();
}

// Redirects the layout pointers of a clone to the clone's own nodes, which would otherwise still
// point at the source's. A new pointer field has to be added here as well as in registerType.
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
    skipButtonCollider = map.map(skipButtonCollider);
    modelStage = map.map(modelStage);
    _activateItemButton = map.map(_activateItemButton);
}

void CharacterNameEventPopup::registerType() {
    using P = CharacterNameEventPopup;
    // The pointer fields listed here match those in remapReferences; characterModelUnit is a plain
    // number and needs no remapping. State built during a showing, such as the model list and the
    // focus, is not registered.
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
                                                          ENG_FIELD(P, skipButtonCollider),
                                                          ENG_FIELD(P, characterModelUnit),
                                                          ENG_FIELD(P, _activateItemButton),
                                                          ENG_FIELD(P, modelStage)});
}
