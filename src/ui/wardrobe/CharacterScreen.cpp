/*
 * Runs the character selection screen: a scrolling list of models with 2D overlays, plus the
 * details, ribbons, countdowns and action button of the centred character. Init builds the list
 * once; Show refreshes it and subscribes to purchases, events and popups, and Hide drops those
 * subscriptions. Each frame update reads the centred list cell and passes a change to
 * ChangeCharacter, which shows the model, the outfits and the sticker. Models, overlays and list
 * cells live in three parallel vectors, so index k must mean the same character in all of them and
 * in _characterList.
 */
#include "ui/wardrobe/CharacterScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "data/device/DeviceInfo.h"
#include "data/screen/HNotchSupport.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/EnumNames.h"
#include "data/store/Globals.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Events.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Root.h"
#include "engine/ui/SpringPanel.h"
#include "events/collection/CollectManager.h"
#include "events/festival/FestivalRunHooks.h"
#include "events/festival/FreeCharacterManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/Flurry.h"
#include "framework/scene/Utility.h"
#include "framework/text/CDateTime.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/CombineManager.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/CharacterModelPreviewFactory.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/progression/MysteryBox.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/NoticeManager.h"
#include "online/transport/AssetBundleManager.h"
#include "online/transport/AssetBundleVersionControl.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/ThemedIntroPopups.h"
#include "shop/store/PurchaseHandler.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/front/FrontScreen.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/ActivateItemButton.h"
#include "ui/wardrobe/CenterOnChild.h"
#include "ui/wardrobe/CharacterOverlayHelper.h"
#include "ui/wardrobe/CharacterScreenManager.h"
#include "ui/wardrobe/OverlayIndex.h"
#include "ui/wardrobe/UICharacterThemeShifter.h"
#include "ui/wardrobe/UIModelController.h"

using Characters::CharacterType;

namespace {

// How the list's models stand on the model stage: facing its camera, turned a little to show their
// shape; and the height of a figure's middle above its feet, in model units (its crown is near 19).
constexpr eng::Vec3 kStageRotation{0, 200, 0};
constexpr float kFigureMiddle = 9.5f;
// The figures stand a little up their cards, over the names at the cards' feet (UI units).
constexpr float kFigureLift = 10.0f;

// Layout links are optional: a missing label is skipped here, as a missing node is in Activate, so
// callers need no checks of their own.
void SetText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

void Activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// A text id's text; an empty id or a missing entry reads empty.
std::string Text(std::string_view id) {
    if (id.empty() || !Strings::Exists(id)) return {};
    return Strings::Get(id);
}

// Every "{0}" becomes the argument; nothing else of the text is read as a format.
std::string WithName(std::string text, const std::string& name) {
    // The search resumes after the inserted name, so a name that itself contains the placeholder
    // is not expanded again. With "x{0}y" and "20", the match at 1 is replaced and the search goes
    // on from 3.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + name.size()))
        text.replace(at, 3, name);
    return text;
}

// A value without an enum name falls back to its number. The result is part of the item names, so
// ItemName and RefreshCharacter must both build it here or their names stop matching.
std::string TypeName(CharacterType c) {
    const auto n = Tovrik::Common::EnumToName(c);
    return n ? std::string(*n) : std::to_string(static_cast<int>(c));
}

// Three steps of fallback: the localised name, then the record's English name when the text is
// missing or empty, and the type's own name when there is no record at all.
std::string DisplayName(CharacterType c) {
    const auto m = Characters::Find(c);
    if (!m) return TypeName(c);
    const std::string text = Text(m->name);
    return text.empty() ? std::string(m->englishName) : text;
}

// The overlay copies carry their bubbles as named children; the helper is added by code, so its
// links are set here.
void BindOverlayParts(CharacterOverlayHelper& h) {
    // Must run before the helper's Init, which already switches the bubbles, tints them and sets
    // the ribbons through these links.
    eng::Node& n = h.node();
    h.eventSpriteBubble = n.findChild("Event");
    h.eventSpriteBubbleIcon = n.findChild("Event/Icon");
    h.giftSprite = n.findChild("Gift");
    h.giftSpriteIcon = n.findChild("Gift/Icon");
    h.newSprite = n.findChild("New");
    h.newSpriteIcon = n.findChild("New/Icon");
    h.limitedSprite = n.findChild("Limited");
    h.limitedSpriteIcon = n.findChild("Limited/Icon");
    h.limitedDisSprite = n.findChild("LimitedDis");
    h.ownedSprite = n.findChild("Owned");
    h.selectedSprite = n.findChild("Selected");
}

// Whether the content knows a character part of that name; without one the list shows a stand-in
// model rather than asking the preview factory for what cannot come.
bool PreviewPartKnown(const std::string& name) {
    if (name.empty() || !AssetBundleManager::IsInstantiated()) return false;
    std::string key = name;
    // The bundle lookup uses a lower-case key. The unsigned char parameter matters: std::tolower
    // is undefined for negative values, which a plain char can hold.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return AssetBundleVersionControl::Instance().GetLatestVersionForBundle(key) != -1;
}

bool Contains(const std::vector<CharacterType>& list, CharacterType c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

bool Owned(CharacterType c) {
    return PlayerInfo::Instance().Collection().IsCollectionComplete(c);
}

// The outfit the profile last chose for c, when it names a custom outfit; else the default look.
int LastChosenOutfit(CharacterType c) {
    const int i = PlayerInfo::Instance().Collection().GetIndexForLastSelectedTheme(c);
    return CharacterThemes::GetThemeForCharacter(c, i) ? i : 0;
}

bool EventOfCharacterKind(TGEventType t) {
    return t == TGEventType::ExpiredLimitedCharacter || t == TGEventType::CharacterDay;
}

// The version's returning characters are on offer through the limited-offer event.
bool ReturningCharacterOfferRuns() {
    return !Characters::listCurrentVersionReturnCharacters().empty() &&
           CharactersAdManager::ActiveEventType() == TGEventType::ExpiredLimitedCharacter;
}

// The action button's character is the item of the running server event.
bool ShownMatchesEventItem() {
    // Ownership plays no part here, unlike in ShownMatchesOfferItem: an owned character still
    // counts as the event's item.
    const auto e = CharacterScreenManager::GetCharacterTypeActiveInEvent();
    return e && *e == CharacterScreen::ShownCharacter();
}

// The action button's character is the item of the running limited offer, and not owned yet.
bool ShownMatchesOfferItem() {
    // The event kind is checked first because the unlocked element of another kind of event need
    // not name a character. A name that matches no enum value exactly gives false.
    if (!EventOfCharacterKind(CharactersAdManager::ActiveEventType())) return false;
    const auto c = Tovrik::Common::EnumFromExactName<CharacterType>(
        CharactersAdManager::UnlockedElementNameForCurrentEvent());
    return c && *c == CharacterScreen::ShownCharacter() && !Owned(*c);
}

}  // namespace

CharacterScreen::CharacterScreen() = default;
CharacterScreen::~CharacterScreen() = default;
// Copies only the links and settings that registerType lists. Everything else, such as the built
// items, the cached selection and the subscriptions, starts from its default, so a copy builds its
// own list in Init. A new layout field has to be added here as well as in registerType.
CharacterScreen::CharacterScreen(const CharacterScreen& o)
    : UIScreen(o),
      characterScrollAnchor(o.characterScrollAnchor),
      characterGrid(o.characterGrid),
      overlayParent(o.overlayParent),
      scrollPanel(o.scrollPanel),
      char2dElements(o.char2dElements),
      dummyObject(o.dummyObject),
      clickCatcher(o.clickCatcher),
      _characterThemeShifter(o._characterThemeShifter),
      selectSound(o.selectSound),
      _activateItemButton(o._activateItemButton),
      _characterSelectButtonPrefab(o._characterSelectButtonPrefab),
      SelectButtonAnchor(o.SelectButtonAnchor),
      nameLabel(o.nameLabel),
      themeLimitedLabel(o.themeLimitedLabel),
      CombineAbility(o.CombineAbility),
      abilityLabel1(o.abilityLabel1),
      abilityLabel2(o.abilityLabel2),
      personalAbility(o.personalAbility),
      personalAbilityLabel1(o.personalAbilityLabel1),
      personalAbilityLabel2(o.personalAbilityLabel2),
      eventRibbon(o.eventRibbon),
      ribbonLabel0(o.ribbonLabel0),
      ribbonLabel1(o.ribbonLabel1),
      ribbonLabel2(o.ribbonLabel2),
      characterDayEventElements(o.characterDayEventElements),
      characterDayEventTimer(o.characterDayEventTimer),
      characterDayEventTimeDesc(o.characterDayEventTimeDesc),
      discountObj(o.discountObj),
      _characterDayParticleSystem(o._characterDayParticleSystem),
      timerObj(o.timerObj),
      timerObjPrefab(o.timerObjPrefab),
      CenterAnchor_0(o.CenterAnchor_0),
      goCoinbox(o.goCoinbox),
      modelStage(o.modelStage),
      stageModelScale(o.stageModelScale),
      largeModelGuide(o.largeModelGuide),
      largeModelScale(o.largeModelScale) {}

// ---- shown character ------------------------------------------------------------------------------

CharacterType CharacterScreen::ShownCharacter() {
    // The model controller's record is the authority while a controller exists; the manager's
    // record is the fallback. ShowModel writes to both so that the two agree.
    if (UIModelController* c = UIModelController::Instance()) return c->currentlyShownModel;
    return CharacterScreenManager::Instance().currenlyShownCharacter();
}

int CharacterScreen::ShownTheme() {
    if (UIModelController* c = UIModelController::Instance()) return c->currentlyShownTheme;
    return CharacterScreenManager::Instance().currentlyShownThemeIndex();
}

void CharacterScreen::ShowModel(CharacterType c, int themeIndex) {
    // The action button and the manager's callers read the manager's record; keep it in step.
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    m.currenlyShownCharacter();
    m.currenlyShownCharacter(c);
    m.currentlyShownThemeIndex(themeIndex);
    // With a controller, the details are refreshed through the onShownCharacterChanged
    // subscription made in Show. Without one there is nothing to raise that event, so the refresh
    // is called directly.
    if (UIModelController* controller = UIModelController::Instance())
        controller->ShowMenuModel(c, themeIndex, UIModelController::ModelScreen::Character);
    else
        _OnChangedCurrentlyShownModel();
    RefreshButton();
}

// Only records the request. The next RefreshAllCharacters carries it out and clears it, ahead of
// the forced and first-time centring rules.
void CharacterScreen::LocateCharacter(CharacterType t) {
    m_isLocateCharacter = true;
    m_locateCharacterType = t;
}

// ---- set-up, show, hide ---------------------------------------------------------------------------

void CharacterScreen::MakeActionButton() {
    // A button placed in the layout wins over the template, and a second call finds the button
    // already made.
    if (_activateItemButton || !_characterSelectButtonPrefab) return;
    eng::Node& made =
        world().clone(*_characterSelectButtonPrefab, SelectButtonAnchor ? SelectButtonAnchor : &node());
    made.xform().setLocalPosition({62, -24, 0});
    _activateItemButton = made.get<ActivateItemButton>();
    // A template of the wrong kind is destroyed again, and the null link makes Init fall back to a
    // button object of its own.
    if (!_activateItemButton) {
        eng::Log::error("CharacterScreen: the action button's template has no ActivateItemButton");
        world().destroyNow(made);
        return;
    }
    // The template knows nothing of its owner: its press is wired here.
    if (auto* press = made.get<ui::Button>())
        pressed_ = press->clicked.subscribeScoped([this](ui::Button&) { OnActionClick(); });
}

// The order matters: the action button must exist before it is configured, and the cell width must
// be known before InitCharacters, which places the items at multiples of it. The list is built
// last but for the timer, the tap handler and the notch shift.
void CharacterScreen::Init() {
    UIScreen::Init();
    MakeActionButton();
    // Without a button in the layout, a plain object still carries the button's logic. This is
    // what allows the dereference of actionButton() just below.
    if (!_activateItemButton && !button_)
        button_ = std::make_unique<ActivateItemButton>(ActivateItemButton::GameActions());
    ActivateItemButton& button = *actionButton();
    button.CurrentCollectType = ActivateItemButton::CollectType::Inshop;
    button.InitButton(ActivateItemButton::ButtonContext::characterScreen);
    button.SetOriginState(ActivateItemButton::OriginStates::characters);
    SetText(characterDayEventTimeDesc, Text("CHARACTER_SCREEN_DAYEVENTDESC"));
    if (characterGrid) {
        _cellWidth = characterGrid->cellWidth;
        _centerer = characterGrid->node().get<CenterOnChild>();
    }
    // The scheduled event has priority; the limited offer's type is recorded only when the
    // schedule is not running a character event.
    _currentActiveEventType = TGEventsManagerController::ActiveEventType();
    if (!EventOfCharacterKind(_currentActiveEventType))
        _currentActiveEventType = CharactersAdManager::ActiveEventType();
    // Filled from the profile once, so a later Init keeps the character the player last looked at.
    if (!lastSelectedCharacterSet) {
        lastSelectedCharacter = PlayerInfo::Instance().Collection().currentCharacter();
        lastSelectedCharacterSet = true;
    }
    // These two nodes are templates: they stay hidden, and each clone is activated when it is
    // made.
    if (char2dElements) char2dElements->activate(false);
    if (dummyObject) dummyObject->activate(false);
    InitCharacters();
    InitTimers();
    if (clickCatcher)
        clicked_ = clickCatcher->clicked.subscribeScoped([this] {
            // The tap position comes from the first touch. Where no touch is reported, as with a
            // mouse, the zero vector is passed on.
            const eng::Vec2 at = eng::Input::touchCount() > 0 ? eng::Input::touch(0).position : eng::Vec2{};
            ScrollClicked(at);
        });
    // Raises the list, its overlays and the panel's frame by 16 on notched devices. The shift adds
    // to the current position, so without the flag a second run would make it 32.
    if (HNotchSupport::isNotch() && !_hasSetiPhoneXOffsetsIfNecessary) {
        _hasSetiPhoneXOffsetsIfNecessary = true;
        eng::Node* panelParent = scrollPanel ? scrollPanel->node().parent() : nullptr;
        for (eng::Node* n : {characterScrollAnchor, overlayParent, panelParent}) {
            if (!n) continue;
            const eng::Vec3 p = n->xform().localPosition();
            n->xform().setLocalPosition({p.x, p.y + 16, p.z});
        }
    }
    // Until this is set, update() returns at once and does not touch the unfinished list.
    _hasInited = true;
}

void CharacterScreen::InitTimers() {
    // A timer linked in the layout is used as it is; otherwise one is cloned from the template.
    // With neither, the screen works without an expiry countdown, and later uses test timerObj
    // first.
    if (!timerObj && timerObjPrefab) {
        eng::Node& made = world().clone(*timerObjPrefab, CenterAnchor_0 ? CenterAnchor_0 : &node(), false);
        timerObj = made.get<UI::Generic::TimerHelper>();
        if (!timerObj) {
            eng::Log::error("CharacterScreen: the countdown template has no TimerHelper");
            world().destroyNow(made);
        }
    }
    if (!timerObj) return;
    timerObj->SetTimerColors(eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR),
                             eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR));
    // Hidden until updateCharacterSticker has a positive time span to count down.
    timerObj->node().activate(false);
}

void CharacterScreen::FitListToScreen() {
    eng::Node* frame = scrollPanel ? scrollPanel->node().parent() : nullptr;
    const ui::Root* root = node().findInParents<ui::Root>(true);
    // Without a frame or a UI root there is no measure to fit to, and the layout's own scale
    // stays.
    if (!frame || !root) return;
    // Taps are read in list units: the list's frame is scaled to that measure, so what the player
    // touches is what the list centres.
    const float s = CenterOnChild::ListUnitScale(root->virtualSize().x, DeviceInfo::Instance().formFactor());
    if (s > 0) frame->xform().setLocalScale({s, s, s});
}

void CharacterScreen::Show() {
    UIScreen::Show();
    // Switching the node off and on again makes an already active coin box start afresh.
    if (goCoinbox) {
        goCoinbox->activate(false);
        goCoinbox->activate(true);
    }
    FitListToScreen();
    if (OnlineSettings::instance().IsFacebookCharacterOn()) {
        PlayerInfoOffers& offers = PlayerInfo::Instance().Offers();
        // The flag is set before the refresh, so the recyclable character is chosen at the first
        // opening and not again while the profile reports it as done.
        if (!offers.HasRefreshedSuperMysteryBoxRecyclableCharacterToday()) {
            offers.HasRefreshedSuperMysteryBoxRecyclableCharacterToday(true);
            MysteryBox::RefreshRecyclableCharacter();
        }
        Characters::ChangeCharacterUnlockTypeToSuperMysterybox();
    }
    // The list is brought up to date before the shown-character subscription is made, since the
    // steps below work on its items.
    RefreshAllCharacters();
    // An outfit bought earlier may still be waiting for its model to be replaced. The list has
    // just been refreshed, so it can be done here.
    if (_queueRefreshCharacter) {
        CurrentCharacterSelected();
        _queueRefreshCharacter = false;
    }
    isFormWeeklyActivity = false;
    // The stage follows _charactersEnabled: when a popup hid the list, the models stay hidden
    // until update() sees that nothing covers it.
    if (modelStage) modelStage->SetShown(_charactersEnabled);
    if (UIModelController* c = UIModelController::Instance())
        shownChanged_ =
            c->onShownCharacterChanged.subscribeScoped([this] { _OnChangedCurrentlyShownModel(); });
    if (_characterThemeShifter)
        _characterThemeShifter->AddOnChangeThemeListener(this,
                                                         [this](int index) { ChangeCharacterTheme(index); });
    _OnChangedCurrentlyShownModel();
    purchased_.reset();
    purchased_ = PurchaseHandler::onCharacterPurchased.subscribeScoped(
        [this](CharacterType c, int themeIndex) { OnCharacterPurchased(c, themeIndex); });
    selected_ =
        ActivateItemButton::onClickSelectedButton().subscribeScoped([this] { CurrentCharacterSelected(); });
    // A scheduled event starting or ending, or the app coming back, decides the button afresh; a
    // purchase still waiting then no longer holds it.
    eventChanged_ = TGEventsManagerController::OnTGEventChangedHandler().subscribeScoped([this] {
        // Taken from the schedule alone, whereas Init also considers the limited offer.
        _currentActiveEventType = TGEventsManagerController::ActiveEventType();
        RefreshButton();
    });
    // A character event, of the schedule or of the limited offer, starting or ending shows its
    // character or the player's own; a collect set starting shows the set's character.
    const auto started = [this] {
        LimitedCharacterEventStarted();
        RefreshButton();
    };
    const auto finished = [this] {
        LimitedCharacterEventFinished();
        RefreshButton();
    };
    // The same two handlers serve both event sources; each handler works out for itself whose
    // character to show.
    eventStarted_ = TGEventsManagerController::OnTGEventStartedHandler().subscribeScoped(started);
    eventFinished_ = TGEventsManagerController::OnTGEventFinishedHandler().subscribeScoped(finished);
    offerStarted_ = CharactersAdManager::AddOnEventStartedHandler(started);
    offerFinished_ = CharactersAdManager::AddOnEventFinishedHandler(finished);
    collectStarted_ =
        CollectManager::OnCollectStartedHandler().subscribeScoped([this] { CollectCharacterEventStarted(); });
    // A celebration over the screen may have unlocked a character: its list is built again.
    screenChanged_ = UIScreenController::OnChangedScreen().subscribeScoped(
        [this](const std::string& name) { OnChangedScreen(name); });
    resumed_ = UIScreenController::OnApplicationResumed().subscribeScoped([this] {
        if (ActivateItemButton* b = actionButton()) b->OnApplicationResumed();
        RefreshUIOnAppResume();
    });
    // On a return visit the cached pair is shown again, including a character that
    // RefreshAllCharacters has just put there. On the first visit nothing is cached, so update()
    // adopts whatever item the list is centred on.
    if (_hasShownModel)
        ChangeCharacter(_cachedModelType, _cachedThemeIndex);
    else
        update();
    // The outfit chooser is shown only for a character that has custom outfits.
    if (_characterThemeShifter)
        _characterThemeShifter->node().activate(
            CharacterThemes::TryGetCustomThemesForChar(_cachedModelType) != nullptr);
    if (!lastUIname.empty()) {
        // The first footer button leads back to the screen that sent the player here.
        UIFooterHandler::MandatoryScreenNameToOpen_button0 = lastUIname;
        lastUIname.clear();
    }
    RefreshButton();
}

// The scheduled event's character comes first and the limited offer's is the alternative; when
// neither names one, the screen stays as it is.
void CharacterScreen::LimitedCharacterEventStarted() {
    std::optional<CharacterType> c = TGEventsManagerController::GetEventCharacter();
    if (!c) {
        bool found = false;
        const CharacterType offered =
            CharactersAdManager::GetEventElementType<Characters::CharacterType>(found);
        if (found) c = offered;
    }
    if (!c) return;
    _cachedModelType = *c;
    _cachedThemeIndex = LastChosenOutfit(*c);
    RefreshAllCharacters();
    // The cached pair is read again instead of reusing the event's character, because a centring
    // request handled in RefreshAllCharacters may have replaced it.
    ChangeCharacter(_cachedModelType, _cachedThemeIndex);
}

// Returns to the character the player uses, in its last chosen outfit, since the event's character
// may have left the list.
void CharacterScreen::LimitedCharacterEventFinished() {
    _cachedModelType = PlayerInfo::Instance().Collection().currentCharacter();
    _cachedThemeIndex = LastChosenOutfit(_cachedModelType);
    RefreshAllCharacters();
    ChangeCharacter(_cachedModelType, _cachedThemeIndex);
}

void CharacterScreen::CollectCharacterEventStarted() {
    // Makes the next update() take its change branch even when the centred character equals the
    // cached one.
    foreUpdate = true;
    // Without a current set the cached character stays. A set for slick is recorded as spike.
    if (const CollectItem* set = CollectManager::GetCurrentCollect())
        _cachedModelType =
            set->characterType == CharacterType::slick ? CharacterType::spike : set->characterType;
}

// Undoes Show: listeners and subscriptions that capture this are dropped, then the models are
// cleared and the stage is hidden. The item list itself is kept, and the next Show only refreshes
// it.
void CharacterScreen::Hide() {
    if (_characterThemeShifter) _characterThemeShifter->RemoveOnChangeThemeListener(this);
    shownChanged_.reset();
    if (UIModelController* controller = UIModelController::Instance()) controller->ClearModels();
    purchased_.reset();
    selected_.reset();
    for (eng::ScopedConnection* c :
         {&eventChanged_, &eventStarted_, &eventFinished_, &offerStarted_, &offerFinished_, &collectStarted_})
        c->reset();
    resumed_.reset();
    screenChanged_.reset();
    if (ActivateItemButton* b = actionButton()) b->OnDisable();
    // RefreshAllCharacters centres on this character when the screen opens next, unless a request
    // or the first-time rule outranks it.
    lastSelectedCharacter = ShownCharacter();
    DestroyLargeModel();
    if (modelStage) modelStage->SetShown(false);
    UIScreen::Hide();
}

// Other screen changes are ignored, as a refresh may destroy and rebuild every item.
void CharacterScreen::OnChangedScreen(const std::string& screen) {
    if (screen == "CelebrationPopup") RefreshAllCharacters();
}

void CharacterScreen::RefreshUIOnAppResume() {
    RefreshAllCharacters();
    _OnChangedCurrentlyShownModel();
    RefreshButton();
}

// ---- the list -------------------------------------------------------------------------------------

std::string CharacterScreen::ItemName(int placement, CharacterType c) {
    // The number is padded to three digits, so place 7 and the type name "slick" give "007slick".
    // RefreshCharacter strips exactly three characters, which holds for places up to 999. Models,
    // overlays and cells all take their name from here.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", placement);
    return digits + TypeName(c);
}

// Blends from the focused to the default scale by smoothstep over one and a half cells. With a
// cell width of 100 and an anchor at -200, item 2 has t = 0 and the focused scale. Item 3 has t =
// 0.667 and is about 74% of the way to the default. Item 4 is clamped to t = 1 and has the default
// scale.
float CharacterScreen::ItemScale(float anchorX, int i, float cellWidth) {
    // Guards the division for a list without a grid or with a zero cell width.
    if (cellWidth <= 0) return DEFAULT_SCALE_FACTOR;
    // Scrolling forward moves the anchor towards negative x, while item positions count upwards
    // from zero.
    const float x = std::fabs(anchorX);
    const float t =
        std::clamp(std::fabs(x - static_cast<float>(i) * cellWidth) / (1.5f * cellWidth), 0.0f, 1.0f);
    return FOCUSED_SCALE_FACTOR + (DEFAULT_SCALE_FACTOR - FOCUSED_SCALE_FACTOR) * (3 * t * t - 2 * t * t * t);
}

// Builds the items in catalogue order, leaving out characters that may not be listed now.
// _characterList is completed first, so its indices are settled before the first model is made.
void CharacterScreen::InitCharacters() {
    _characterList.clear();
    for (CharacterType t : Characters::characterOrder)
        if (CanShowInCharacterList(t)) _characterList.emplace_back(t, Characters::characterData.Get(t));
    // OnModelArrived numbers each item from this counter and advances it, so it must restart with
    // every rebuild.
    _placement = 0;
    for (const Entry& e : _characterList) {
        const CharacterType t = e.first;
        OnModelArrived(t, PreviewModel(t, LastChosenOutfit(t)));
    }
    // Layers are set once over the whole tree, after all clones are in it. Models on the stage are
    // not under this anchor; ParentItemModel gives them their layer.
    if (characterScrollAnchor) Utility::SetLayerRecursively(*characterScrollAnchor, ModelLayer);
    if (overlayParent) Utility::SetLayerRecursively(*overlayParent, OverlayLayer);
    // The grid can lay out its cells only after all of them exist.
    if (characterGrid) characterGrid->reposition();
}

// Returns a node in every case, so each list entry gets an item and the parallel vectors keep
// equal indices. The caller must name, parent and place it.
eng::Node& CharacterScreen::PreviewModel(CharacterType c, int themeIndex) {
    eng::Node* model = nullptr;
    const auto record = Characters::Find(c);
    // The record's model name selects the part; a missing record or an empty name falls back to
    // the type's name.
    const std::string part = record && !record->modelName.empty() ? record->modelName : TypeName(c);
    CharacterModelPreviewFactory* factory = CharacterModelPreviewFactory::Instance();
    if (factory && PreviewPartKnown(part)) {
        // The local is captured by reference and read straight after the call, so this relies on
        // the callback running before GetCharacterModelPreview returns.
        factory->GetCharacterModelPreview(part, themeIndex, [&model](eng::Node* m) { model = m; });
        if (!model)
            eng::Log::error("Character Screen: GetCharacterModelPreview for character " + TypeName(c) +
                            " has failed. Creating default model.");
    }
    // An item without a model would leave the list, its names and its overlays out of step (and the
    // scaling and the replacement after a selection would work on nothing): a stand-in takes its place.
    if (!model) model = &world().create("PlaceholderModel");
    return *model;
}

// Adds one list item in three pieces that share a place and a name: the model, its overlay and the
// grid cell the list centres on.
void CharacterScreen::OnModelArrived(CharacterType c, eng::Node& arrived) {
    eng::World& w = world();
    eng::Node* model = &arrived;
    const int k = _placement;
    const std::string name = ItemName(k, c);
    model->setName(name);
    characters.push_back(model);
    // Parenting comes first because the position, scale and rotation that follow are relative to
    // the parent.
    ParentItemModel(*model);
    // Items stand one cell width apart. On the model stage this place is only provisional, as
    // PlaceOnStage sets it again each frame.
    model->xform().setLocalPosition({static_cast<float>(k) * _cellWidth, 0, 50});
    model->xform().setLocalScale({DEFAULT_SCALE_FACTOR, DEFAULT_SCALE_FACTOR, DEFAULT_SCALE_FACTOR});
    // The stage's camera looks at the models straight on: they face it, a little turned, instead of the
    // tilt that suits the scene's camera above the list.
    if (modelStage && modelStage->stage)
        model->xform().setLocalEulerAngles(kStageRotation);
    else
        model->xform().setLocalEulerAngles({53, 183, 360});

    // The shown character's overlay is made without the gift and new bubbles, since it is the one
    // in focus.
    if (CharacterOverlayHelper* helper = MakeOverlay(k, c, *model, c != ShownCharacter(),
                                                     PlayerInfo::Instance().Collection().currentThemeIndex()))
        characterHelpers.push_back(helper);
    // The cell is an empty holder under the grid, there for scrolling and centring. Its
    // OverlayIndex leads update() from the centred cell back to the model and overlay of the same
    // place.
    if (dummyObject && characterGrid) {
        eng::Node& holder = w.clone(*dummyObject, &characterGrid->node(), false);
        holder.setName(name);
        holder.activate(true);
        auto& index = holder.getOrAdd<OverlayIndex>();
        index.index(k);
        characterIndices.push_back(&index);
    }
    ++_placement;
}

// Used both for the first build and when RefreshCharacter replaces one item. Returns null without
// a template, and the callers then add nothing to characterHelpers.
CharacterOverlayHelper* CharacterScreen::MakeOverlay(int k, CharacterType c, eng::Node& model,
                                                     bool refreshBubbles, int themeIndex) {
    if (!char2dElements) return nullptr;
    eng::Node& overlay = world().clone(*char2dElements, overlayParent, false);
    overlay.setName(ItemName(k, c));
    // The template is inactive, so its clone has to be switched on.
    overlay.activate(true);
    overlay.xform().setLocalPosition({static_cast<float>(k) * _cellWidth, 0, 0});
    auto& helper = overlay.getOrAdd<CharacterOverlayHelper>();
    // The links must be set before Init, which decides the bubbles through them.
    BindOverlayParts(helper);
    if (eng::Node* n = overlay.findChild("Name"))
        if (auto* l = n->get<ui::Label>()) l->text = DisplayName(c);
    helper.Init(k, c, &model, refreshBubbles, themeIndex);
    return &helper;
}

// Destroys all three parts of every item and empties the vectors, so no pointer to a destroyed
// node is left behind. Callers that go on showing the list must follow with InitCharacters.
void CharacterScreen::DestroyItems() {
    eng::World& w = world();
    for (eng::Node* m : characters) w.destroyNow(*m);
    characters.clear();
    for (CharacterOverlayHelper* h : characterHelpers) w.destroyNow(h->node());
    characterHelpers.clear();
    for (OverlayIndex* i : characterIndices) w.destroyNow(i->node());
    characterIndices.clear();
    if (characterGrid) {
        // Remaining cells are gathered first, because destroying a child while walking the
        // children would change the sequence being walked. dummyObject is left out: it is the
        // template for the next set of cells.
        std::vector<eng::Node*> rest;
        for (const auto& c : characterGrid->node().children())
            if (!c->isDestroyed() && c.get() != dummyObject) rest.push_back(c.get());
        for (eng::Node* n : rest) w.destroyNow(*n);
    }
}

// Works in two stages: first it settles whether the list must be rebuilt, consuming the requests
// that ask for it; then it centres on one character. The centring also happens when nothing was
// rebuilt.
void CharacterScreen::RefreshAllCharacters() {
    bool rebuild = false;
    // The family mode unlocked or took back characters.
    if (bool& family = ParentsModelManager::Instance().NeedToRefreshCharacterScreen; family)
        rebuild = true, family = false;
    // A cloud restore made characters owned.
    if (DataRestoreManager::NeedToRefreshCharacterScreen)
        rebuild = true, DataRestoreManager::NeedToRefreshCharacterScreen = false;
    if (needToRefreshSuperMysteryBoxRecyclableCharacter)
        rebuild = true, needToRefreshSuperMysteryBoxRecyclableCharacter = false;
    // The returning-character offer lists one returning character at a time; the request waits for it.
    if (needToRefreshReturnCharacter && ReturningCharacterOfferRuns())
        rebuild = true, needToRefreshReturnCharacter = false;
    // A prize-draw outfit asks once: left set, every popup closing over the front screen would open
    // this screen again.
    if (foreRefreshCharacters || needToCenterOnGuaJiang)
        rebuild = true, foreRefreshCharacters = needToCenterOnGuaJiang = false;
    // An activity character keeps forcing rebuilds while it is set.
    if (Globals::AC_CHARACTER_TYPE != 0) rebuild = true;
    // The free trial changes who is listed while it runs; once it offers the character for sale the
    // list stands.
    if (OnlineSettings::instance().FreeCharacter() &&
        FreeCharacterManager::GetCurrentState() != FreeCharacterManager::FreeState::Purchase)
        rebuild = true;
    // Without an explicit request, the overlays are compared with the list place by place; a
    // different character, or an overlay beyond the list's end, forces a rebuild.
    if (!rebuild) {
        for (std::size_t p = 0; p < characterHelpers.size() && !rebuild; ++p)
            if (p >= _characterList.size() ||
                characterHelpers[p]->GetCharacterType() != _characterList[p].first)
                rebuild = true;
        // Consumed only when the list stands. If a rebuild is due, the request stays set for a
        // later refresh.
        if (!rebuild && forceCenterOnEventCharacter) {
            forceCenterOnEventCharacter = false;
            CenterOnLimitedCharacter();
        }
    }
    if (rebuild) {
        DestroyItems();
        if (characterScrollAnchor) {
            characterScrollAnchor->activate(true);
            eng::Vec3 p = characterScrollAnchor->xform().localPosition();
            // The old scroll offset belongs to the old set of items, so the anchor, the panel and
            // its clip offset all go back to the start before the new ones are made.
            characterScrollAnchor->xform().setLocalPosition({0, p.y, p.z});
        }
        if (scrollPanel) {
            scrollPanel->node().xform().setLocalPosition({});
            scrollPanel->setClipOffset({});
            // A spring still in motion would go on pulling the panel towards the old target.
            if (auto* spring = scrollPanel->node().get<ui::SpringPanel>()) world().destroyNow(*spring);
        }
        // The centred object was one of the cells just destroyed.
        if (_centerer) _centerer->ClearCenterObject();
        InitCharacters();
    }
    // One rule applies, in this order: a located character, a forced request, the first opening,
    // and otherwise the last selected character.
    if (m_isLocateCharacter) {
        if (_hasShownModel) _cachedModelType = m_locateCharacterType, _cachedThemeIndex = 0;
        m_isLocateCharacter = false;
        CenterOnPopupCharacter(m_locateCharacterType);
    } else if (forceRefreshOnCharacterScreen || forceOnGameOverCharacter) {
        CenterOnUniqueCharacter();
    } else if (firstTimeToCenterOnCharacter) {
        const CharacterType unique = Characters::GetUniqueCharacterInCurrentVersion();
        // The first opening advertises this version's unique character, but only if it is active
        // and not owned yet; otherwise it goes to the character in use.
        if (PlayerInfo::Instance().Availability().isCharacterActive(unique) && !Owned(unique)) {
            CenterOnUniqueCharacter();
        } else {
            lastSelectedCharacter = PlayerInfo::Instance().Collection().currentCharacter();
            CenterOnLastSelectedCharacter();
        }
    } else {
        CenterOnLastSelectedCharacter();
    }
    // All three are cleared whichever branch ran, so a forced request outranked by a located
    // character is dropped and not kept for later.
    firstTimeToCenterOnCharacter = forceRefreshOnCharacterScreen = forceOnGameOverCharacter = false;
    // These requests run last and so override the centring above. If both are set, the dragon is
    // served now and the monkey king waits for the next refresh.
    if (needToCenterOnDragon) {
        CenterOnPopupCharacter(DragonPopup::DragonPopupCharacter);
        needToCenterOnDragon = false;
    } else if (needToCenterOnMonkeyKing) {
        CenterOnPopupCharacter(CharacterType::monkeyking);
        needToCenterOnMonkeyKing = false;
    }
}

void CharacterScreen::CenterOnCharacterAt(CharacterType target) {
    std::size_t p = 0;
    while (p < _characterList.size() && _characterList[p].first != target) ++p;
    // An unlisted target leaves p at the list's size, which is past the last cell, and the list
    // stays where it is. The check also protects the lookup when there are fewer cells than list
    // entries, as without a cell template.
    if (p >= characterIndices.size() || !_centerer) return;
    _centerer->CenterOnTransform(&characterIndices[p]->node(), true);
    _centerer->Recenter();
}

// The cached pair is set even when the character is not listed; only the scrolling is skipped
// then.
void CharacterScreen::CenterOnPopupCharacter(CharacterType c) {
    _cachedModelType = c;
    _cachedThemeIndex = 0;
    CenterOnCharacterAt(c);
}

// Chooses among several candidates and starts from the character in use, which remains the target
// when no rule applies.
void CharacterScreen::CenterOnUniqueCharacter() {
    const CharacterType current = PlayerInfo::Instance().Collection().currentCharacter();
    CharacterType target = current;
    const CharacterType unique = Characters::GetUniqueCharacterInCurrentVersion();
    // A forced refresh asks for the event's character and outranks the other rules.
    if (forceRefreshOnCharacterScreen) {
        target = GetEventExpiredLimitedCharacterType();
        forceRefreshOnCharacterScreen = false;
    } else if (FreeCharacterManager::GetCurrentState() == FreeCharacterManager::FreeState::Play &&
               FreeCharacterManager::Instance().CurrentCharacter() == current) {
        target = current;
    } else if (!Owned(unique) && !forceOnGameOverCharacter) {
        // After a game over the unique character is passed over, and the returning-character rule
        // gets its turn.
        target = unique;
    } else if (ReturningCharacterOfferRuns()) {
        // A name that cannot be parsed keeps the character in use as the target.
        if (const auto returning = Tovrik::Common::EnumParseIgnoreCase<CharacterType>(
                CharactersAdManager::lastRandomCharacterName()))
            target = *returning;
    }
    _cachedModelType = target;
    _cachedThemeIndex = 0;
    CenterOnCharacterAt(target);
}

// Scrolls only: the cached pair is untouched, so update() notices if the centred character differs
// from it.
void CharacterScreen::CenterOnLastSelectedCharacter() {
    CenterOnCharacterAt(lastSelectedCharacter);
}

void CharacterScreen::CenterOnLimitedCharacter() {
    // The recorded type is tested here, not the live one: it is what Init or the last schedule
    // change stored.
    if (!EventOfCharacterKind(_currentActiveEventType)) return;
    CenterOnCharacterAt(GetEventExpiredLimitedCharacterType());
    _cachedThemeIndex = 0;
    ShowModel(_cachedModelType, 0);
    updateCharacterSticker(_cachedModelType, 0);
}

void CharacterScreen::CenterOnHolidayCharacter() {
    CenterOnCharacterAt(NoticeInformation::HolidayCharacter);
}

// Accepts any place, including the -1 that update() uses for a cell without an OverlayIndex, and
// answers null when no overlay exists there.
CharacterOverlayHelper* CharacterScreen::HelperAt(int p) const {
    if (p < 0 || p >= static_cast<int>(characterHelpers.size())) return nullptr;
    return characterHelpers[static_cast<std::size_t>(p)];
}

// Polls the list: the centred cell gives the place, the place gives the overlay, and the overlay
// gives the character. Reactions to scrolling start here instead of in a callback, so taps, arrows
// and drags share one path.
void CharacterScreen::update() {
    if (!_hasInited) return;
    if (_centerer && _centerer->centeredObject()) {
        const OverlayIndex* index = _centerer->centeredObject()->get<OverlayIndex>();
        const int p = index ? index->index() : -1;
        CharacterOverlayHelper* helper = HelperAt(p);
        if (helper) {
            const CharacterType c = helper->GetCharacterType();
            if (!_hasShownModel) {
                // From here on the cached pair is meaningful; before that,
                // _OnChangedCurrentlyShownModel reads the shown character instead.
                _hasShownModel = true;
                _cachedModelType = c;
                _cachedThemeIndex = LastChosenOutfit(c);
                ChangeCharacter(c, _cachedThemeIndex);
                helper->SelectedInMenu();
            } else if (c != _cachedModelType || foreUpdate) {
                foreUpdate = false;
                for (CharacterOverlayHelper* h : characterHelpers)
                    if (h->GetCharacterType() == _cachedModelType) h->enableOverlay(false);
                // Gives every overlay except the centred one its full set of bubbles back,
                // including the one just left. The centred overlay has its bubbles hidden below by
                // SelectedInMenu.
                for (CharacterOverlayHelper* h : characterHelpers)
                    if (h->GetIndex() != p) h->enableOverlay(true);
                _cachedModelType = c;
                PlayerInfoCollection& col = PlayerInfo::Instance().Collection();
                // The character in use appears in the outfit it wears now, any other in the outfit
                // last chosen for it.
                _cachedThemeIndex =
                    c == col.currentCharacter() ? col.currentThemeIndex() : LastChosenOutfit(c);
                ChangeCharacter(c, _cachedThemeIndex);
                helper->SelectedInMenu();
            }
            UpdateDiscountCountdown(c);
        }
    }
    ScaleScrollModels();
    // _inappOverlayActive still holds the previous frame's value here. If a popup closes while the
    // purchase overlay is up, _popupActive therefore stays set until a frame after the overlay has
    // gone, and the list does not flash up in between.
    if (UIScreenController::isShowingPopup())
        _popupActive = true;
    else if (!_inappOverlayActive)
        _popupActive = false;
    const UIScreenController* controller = UIScreenController::Instance();
    _inappOverlayActive =
        controller && controller->inAppPurchaseOverlay && controller->inAppPurchaseOverlay->isActiveInTree();
    const bool covered = _popupActive || _inappOverlayActive;
    // Acts only when the covered state changes. Models are hidden along with the overlays, so
    // neither can draw over a popup.
    if (covered && _charactersEnabled) {
        Activate(characterScrollAnchor, false);
        Activate(overlayParent, false);
        if (modelStage) modelStage->SetShown(false);
        _charactersEnabled = false;
    } else if (!covered && !_charactersEnabled) {
        Activate(characterScrollAnchor, true);
        Activate(overlayParent, true);
        // The stage comes back only if this screen is itself active in the tree.
        if (modelStage) modelStage->SetShown(node().isActiveInTree());
        _charactersEnabled = true;
        // A bought outfit waits until the list is uncovered; only then is the item's model
        // replaced.
        if (_queueRefreshCharacter) {
            CurrentCharacterSelected();
            _queueRefreshCharacter = false;
        }
    }
}

void CharacterScreen::ScaleScrollModels() {
    // The models and their overlays follow the scrolled panel, so the anchor's x is the list offset.
    if (scrollPanel) {
        const float panelX = scrollPanel->node().xform().localPosition().x;
        for (eng::Node* n : {characterScrollAnchor, overlayParent}) {
            if (!n) continue;
            const eng::Vec3 p = n->xform().localPosition();
            // Written only when the value differs, so a resting list causes no transform changes.
            if (p.x != panelX) n->xform().setLocalPosition({panelX, p.y, p.z});
        }
    }
    const float x = characterScrollAnchor ? characterScrollAnchor->xform().localPosition().x : 0.0f;
    // Both links are required because PlaceOnStage reads them without checks of its own.
    const bool onStage = modelStage && modelStage->stage && modelStage->modelView;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const float s = ItemScale(x, static_cast<int>(i), _cellWidth);
        if (onStage && i < characterIndices.size() && characterIndices[i]) {
            PlaceOnStage(*characters[i], *characterIndices[i], s);
            // The card's name goes with its card and model out of the strip.
            if (i < characterHelpers.size() && characterHelpers[i])
                if (eng::Node* n = characterHelpers[i]->node().findChild("Name");
                    n && n->isActiveSelf() != characters[i]->isActiveSelf())
                    n->activate(characters[i]->isActiveSelf());
        } else {
            // Off the stage, the models hang under the scrolled anchor and move with it, so only
            // their scale needs setting.
            characters[i]->xform().setLocalScale({s, s, s});
        }
    }
    PlaceLargeModel();
}

// Shows the selected character a second time as a large figure at the guide. It needs the model
// stage and does nothing without it.
void CharacterScreen::ShowLargeModel(CharacterType c, int themeIndex) {
    if (!largeModelGuide || !modelStage || !modelStage->stage || !modelStage->modelView) return;
    // Called on every details refresh, so an unchanged character and outfit must not build the
    // model again.
    if (largeModel_ && largeModelType_ == c && largeModelTheme_ == themeIndex) return;
    DestroyLargeModel();
    eng::Node& model = PreviewModel(c, themeIndex);
    model.setName("LargeModel");
    ParentItemModel(model);
    model.xform().setLocalEulerAngles(kStageRotation);
    largeModel_ = &model;
    largeModelType_ = c;
    largeModelTheme_ = themeIndex;
    // Placed at once, so the figure is not seen for a frame at its unplaced position.
    PlaceLargeModel();
}

void CharacterScreen::PlaceLargeModel() {
    eng::Node* model = largeModel_.get();
    if (!model || !largeModelGuide || !modelStage || !modelStage->modelView) return;
    // Placed as a card's model is, its middle on the guide's middle.
    const eng::Node& view = modelStage->modelView->node();
    // The guide's world position is brought into the model view's space, the same space
    // PlaceOnStage uses for the cards.
    const eng::Vec3 at = view.xform().inverseTransformPoint(largeModelGuide->node().xform().position());
    const float k = largeModelScale;
    // A model's origin is at its feet, so it is lowered by the scaled half height. With k = 2 the
    // feet go to at.y + 10 - 19, which is at.y - 9, and the middle, 19 higher, ends at at.y + 10.
    model->xform().setLocalPosition({at.x, at.y + kFigureLift - kFigureMiddle * k, modelStage->modelDepth});
    model->xform().setLocalScale({k, k, k});
    if (!model->isActiveSelf()) model->activate(true);
}

void CharacterScreen::DestroyLargeModel() {
    // The link may already be empty, in which case there is nothing to destroy.
    if (eng::Node* model = largeModel_.get()) world().destroyNow(*model);
    largeModel_ = nullptr;
    largeModelTheme_ = -1;
}

// Decides which camera draws the model: under the stage it takes the stage's layer, otherwise it
// goes under the scroll anchor with ModelLayer. Callers set local transforms afterwards.
void CharacterScreen::ParentItemModel(eng::Node& model) {
    if (modelStage && modelStage->stage) {
        model.setParent(modelStage->stage, false);
        Utility::SetLayerRecursively(model, modelStage->stage->layer());
        return;
    }
    if (characterScrollAnchor) model.setParent(characterScrollAnchor, false);
    Utility::SetLayerRecursively(model, ModelLayer);
}

// Expects a model stage with a view, which ScaleScrollModels has checked. The depth is the stage's
// fixed one, so only x and y follow the card.
void CharacterScreen::PlaceOnStage(eng::Node& model, const OverlayIndex& card, float scale) const {
    // The card's middle in the picture's space is the model's spot on the stage (one UI unit is one
    // stage unit); the figure's middle stands kFigureMiddle model units above its feet.
    const eng::Node& view = modelStage->modelView->node();
    const eng::Vec3 at = view.xform().inverseTransformPoint(card.node().xform().position());
    // Two factors combine: the focus scale from ItemScale and the stage's overall model scale. The
    // foot offset below uses the product, which keeps the middles level while the size changes.
    const float k = scale * stageModelScale;
    model.xform().setLocalPosition({at.x, at.y + kFigureLift - kFigureMiddle * k, modelStage->modelDepth});
    model.xform().setLocalScale({k, k, k});
    // The strip clips the cards that scroll out of it; their models go with them.
    bool inStrip = true;
    // Compares the card's middle with the clip rectangle's centre. With a width of 600, a centre
    // of 0 and an offset of 150, a card at 400 is 250 away and stays, while one at 500 is 350 away
    // and is hidden. Without a panel every model counts as inside.
    if (scrollPanel) {
        const eng::Vec3 local =
            scrollPanel->node().xform().inverseTransformPoint(card.node().xform().position());
        const eng::Vec2 clip = scrollPanel->clipOffset();
        const float half = scrollPanel->clipRegion.z * 0.5f;
        inStrip = std::fabs(local.x - clip.x - scrollPanel->clipRegion.x) <= half;
    }
    // Activation is changed only when it differs, as this runs for every item in each frame.
    if (model.isActiveSelf() != inStrip) model.activate(inStrip);
}

void CharacterScreen::ScrollClicked(eng::Vec2 position) {
    if (!_centerer) return;
    // The centring is first in the condition, so it happens on every tap; ownership and the clip
    // decide only about the sound.
    if (_centerer->CenterOnClosestChildAtPosition(position) && Owned(ShownCharacter()) && selectSound)
        node().getOrAdd<eng::AudioSource>().playOneShot(selectSound);
}

// Moves the centre by whole items and stops at the ends: with 12 items, a step of 1 from place 11
// stays at 11. When nothing is centred yet, counting starts at place 0.
void CharacterScreen::StepCentre(int by) {
    if (characterIndices.empty() || !_centerer) return;
    int p = 0;
    if (eng::Node* c = _centerer->centeredObject())
        if (const OverlayIndex* i = c->get<OverlayIndex>()) p = i->index();
    const int n = static_cast<int>(characterIndices.size());
    p = std::clamp(p + by, 0, n - 1);
    _centerer->CenterOnTransform(&characterIndices[static_cast<std::size_t>(p)]->node(), false);
}

void CharacterScreen::OnPreviousClick() {
    StepCentre(-1);
}

void CharacterScreen::OnNextClick() {
    StepCentre(1);
}

// The common path for showing a character, used by scrolling, events and purchases. It does not
// write the cached pair; callers that change the selection set it themselves.
void CharacterScreen::ChangeCharacter(CharacterType c, int themeIndex) {
    ShowModel(c, themeIndex);
    if (_characterThemeShifter) {
        // The chooser is activated before it is filled, and it is hidden altogether for a
        // character without custom outfits.
        if (const auto* themes = CharacterThemes::TryGetCustomThemesForChar(c)) {
            _characterThemeShifter->node().activate(true);
            _characterThemeShifter->MakeCustomThemesAvailable(*themes);
            _characterThemeShifter->UpdateUIForCharacter(c, themeIndex);
        } else {
            _characterThemeShifter->node().activate(false);
        }
    }
    // Has to follow ShowModel, because the sticker's event test reads the character that is shown
    // now.
    updateCharacterSticker(c, themeIndex);
    lastSelectedCharacter = c;
}

// The listener for the outfit chooser. The character stays the cached one, and only its outfit
// index changes.
void CharacterScreen::ChangeCharacterTheme(int themeIndex) {
    _cachedThemeIndex = themeIndex;
    ShowModel(_cachedModelType, themeIndex);
    updateCharacterSticker(_cachedModelType, themeIndex);
}

void CharacterScreen::CurrentCharacterSelected() {
    const CharacterType c = ShownCharacter();
    const int i = ShownTheme();
    PlayerInfo& p = PlayerInfo::Instance();
    // Owning the character is not enough, the outfit must be unlocked too. The free trial is the
    // exception and lets an unowned character through.
    const bool ownedOutfit =
        p.Collection().IsCollectionComplete(c) && p.Collection().IsThemeUnlockedForCharacter(c, i);
    if (!ownedOutfit && !FreeCharacterManager::IsFreeState(c)) {
        eng::Log::warning("Trying to select a character or theme we don't currently own.");
        return;
    }
    if (_characterThemeShifter) _characterThemeShifter->UpdateUIForCharacter(c, i);
    // The list's model still wears the earlier outfit, so this one item is replaced without
    // rebuilding the list.
    RefreshCharacter(c, i);
    RefreshButton();
}

// Replaces one item's model and overlay at the same place. The grid cell is kept, so the list's
// centre and its OverlayIndex remain valid.
void CharacterScreen::RefreshCharacter(CharacterType c, int themeIndex) {
    const std::string typeName = TypeName(c);
    auto it = std::find_if(characters.begin(), characters.end(), [&](eng::Node* n) {
        // Compares the name after its three-digit place, so "007slick" matches the type name
        // "slick". The size test excludes names too short to hold both parts.
        return n->name().size() > 3 && n->name().compare(3, std::string::npos, typeName) == 0;
    });
    if (it == characters.end()) return;
    // The place is taken before the erase, which invalidates the iterator and shifts the later
    // models.
    const std::size_t p = static_cast<std::size_t>(it - characters.begin());
    eng::Node* old = *it;
    // A copy and not a reference, since the node that owns the string is destroyed before the name
    // is used again.
    const std::string name = old->name();
    const eng::Vec3 pos = old->xform().localPosition(), scale = old->xform().localScale();
    const eng::Quat rot = old->xform().localRotation();
    characters.erase(it);
    world().destroyNow(*old);
    // The overlay is found by the name it shares with the model, not by index, because the model
    // has already left its vector.
    auto h = std::find_if(characterHelpers.begin(), characterHelpers.end(),
                          [&](CharacterOverlayHelper* x) { return x->node().name() == name; });
    if (h != characterHelpers.end()) {
        world().destroyNow((*h)->node());
        characterHelpers.erase(h);
    }
    eng::Node* model = &PreviewModel(c, themeIndex);
    model->setName(name);
    // Inserted where the old model was; appending it would shift the places of all items behind it
    // and pair them with the wrong cells.
    characters.insert(characters.begin() + static_cast<long>(std::min(p, characters.size())), model);
    if (characterScrollAnchor) characterScrollAnchor->activate(true);
    ParentItemModel(*model);
    model->xform().setLocalPosition(pos);
    model->xform().setLocalScale(scale);
    model->xform().setLocalRotation(rot);
    // A new overlay for the new model, named for the item's place.
    if (CharacterOverlayHelper* helper = MakeOverlay(static_cast<int>(p), c, *model, false, themeIndex)) {
        characterHelpers.insert(
            characterHelpers.begin() + static_cast<long>(std::min(p, characterHelpers.size())), helper);
        // The layer was set for the whole overlay tree when the list was built, so a later clone
        // needs its own pass.
        Utility::SetLayerRecursively(helper->node(), OverlayLayer);
    }
}

void CharacterScreen::OnCharacterPurchased(CharacterType c, int themeIndex) {
    updateCharacterSticker(c, themeIndex);
    ChangeCharacter(c, themeIndex);
    // Indices below 1 mean the character itself was bought, in its default look. Only a bought
    // outfit needs the list's model replaced, and that waits in _queueRefreshCharacter until
    // nothing covers the list.
    if (themeIndex < 1) return;
    _queueRefreshCharacter = true;
    if (const auto outfit = CharacterThemes::GetThemeForCharacter(c, themeIndex))
        Flurry::LogEventWithAParameter("Outfit bought", "Id", Text(outfit->title));
}

// ---- details, stickers, countdowns and ribbons ----------------------------------------------------

namespace {
// The character's discount window is open on the device's local clock (and the switch is on).
bool DiscountWindowOpen(CharacterType c) {
    if (!OnlineSettings::instance().GoldKey()) return false;
    const auto d = Characters::NewCharacterUnlockData.TryGet(c);
    if (!d) return false;
    const auto now = Tovrik::CDateTime::Now().Ticks();
    // Both ends count as inside the window. A character without unlock data has no discount.
    return d->discountStartTime.Ticks() <= now && now <= d->discountExpiratationTime.Ticks();
}
}  // namespace

bool CharacterScreen::IsCharacterInDiscount(CharacterType c) {
    return !Owned(c) && DiscountWindowOpen(c);
}

// Ownership is not considered here, unlike in IsCharacterInDiscount. A closed window gives a zero
// span, and passing the check also guarantees that the Get below finds a record.
Tovrik::TimeSpan CharacterScreen::CharacterInDiscountLeft(CharacterType c) {
    if (!DiscountWindowOpen(c)) return {};
    return {Characters::NewCharacterUnlockData.Get(c).discountExpiratationTime.Ticks() -
            Tovrik::CDateTime::Now().Ticks()};
}

// Whole seconds, with the day part only from one day on: 90061 seconds give "1天01:01:01", and 3725
// seconds give "01:02:05". A zero or negative span reads "00:00:00".
std::string CharacterScreen::FormatDiscountLeft(Tovrik::TimeSpan left) {
    const std::int64_t total = left.ticks > 0 ? left.ticks / Tovrik::TimeSpan::TicksPerSecond : 0;
    const std::int64_t days = total / 86400;
    char time[32];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", static_cast<int>(total / 3600 % 24),
                  static_cast<int>(total / 60 % 60), static_cast<int>(total % 60));
    return days >= 1 ? std::to_string(days) + "天" + time : std::string(time);
}

void CharacterScreen::UpdateDiscountCountdown(CharacterType c) {
    // Runs every frame for the centred character, so it leaves early unless the countdown panel is
    // on and the discount applies.
    if (!characterDayEventElements || !characterDayEventElements->isActiveSelf() || !IsCharacterInDiscount(c))
        return;
    const Tovrik::TimeSpan left = CharacterInDiscountLeft(c);
    if (left.ticks <= 0) characterDayEventElements->activate(false);
    SetText(characterDayEventTimer, FormatDiscountLeft(left));
}

CharacterType CharacterScreen::GetEventExpiredLimitedCharacterType() {
    // The character in use is the answer whenever no event names one, or the name given is not a
    // known character.
    const CharacterType fallback = PlayerInfo::Instance().Collection().currentCharacter();
    std::string name;
    // The schedule has priority, and its name is taken only for a character event, since other
    // kinds may unlock something else.
    if (EventOfCharacterKind(TGEventsManagerController::ActiveEventType()))
        name = TGEventsManagerController::UnlockedElementNameForCurrentEvent();
    // Else the limited offer's character, while the offer runs (out of it the setting it would read
    // may name a board of a board event).
    else if (CharactersAdManager::ActiveEventType() != TGEventType::None)
        name = CharactersAdManager::UnlockedElementNameForCurrentEvent();
    if (name.empty()) return fallback;
    if (const auto t = Tovrik::Common::EnumFromExactName<CharacterType>(name)) return *t;
    eng::Log::error("GetEventExpiredLimitedCharacterType exception: no character named '" + name + "'");
    return fallback;
}

// Rewrites the details beside the list: name, limited text, abilities, sticker and large model. It
// runs when the shown character changes, on Show and when the app resumes.
void CharacterScreen::_OnChangedCurrentlyShownModel() {
    const CharacterType s = ShownCharacter();
    const auto m = Characters::Find(s);
    // All three panels are hidden first and switched on again only where they apply, so nothing of
    // the previous character remains, even when the new one has no record.
    Activate(eventRibbon, false);
    Activate(CombineAbility, false);
    Activate(personalAbility, false);
    if (!m) return;
    // Before the first item is adopted, the cached pair holds no selection, so the shown character
    // and outfit stand in.
    const CharacterType c = _hasShownModel ? _cachedModelType : s;
    const int i = _hasShownModel ? _cachedThemeIndex : ShownTheme();
    SetText(nameLabel, DisplayName(s));
    // The general text goes in first, and later steps may replace it: with the outfit's title,
    // with the reward character's own text, or with nothing when the character needs a SIM for it.
    SetText(themeLimitedLabel, Text(m->characterLimitedDescription));
    const bool facebook = OnlineSettings::instance().IsFacebookCharacterOn();
    if (const auto outfit = CharacterThemes::GetThemeForCharacter(c, i)) {
        // An outfit whose title has no text leaves the character's description in place.
        if (const std::string title = Text(outfit->title); !title.empty()) SetText(themeLimitedLabel, title);
    } else if (s == CharacterType::facebookRewardCharacter01 && facebook) {
        SetText(themeLimitedLabel,
                Text("CHARACTERS_UNLOCKED_FACEBOOK_REWARD_CHARACTER01_LIMITED_DESCRIPTION_1"));
    }
    updateCharacterSticker(c, i);
    ShowLargeModel(c, i);
    CombineManager& combine = CombineManager::instance();
    if (combine.IsCharacterHasAbility(c) != SpecialAbility::none) {
        const auto board = Rovurirediz::Find(combine.getHoverboard(c));
        // The board's name is appended to the label, or nothing when the board has no record.
        SetText(abilityLabel1,
                Text("CHARACTER_ABILITY_LABEL1") + (board ? Text(board->name) : std::string()));
        SetText(abilityLabel2, Text("CHARACTER_ABILITY_LABEL2"));
        Activate(CombineAbility, true);
    }
    const Characters::PersionAbility& a = m->activityStruct;
    // An ability that requires a SIM is left out on a device without one.
    if (m->hasAbility && !(a.mustHasSim && !Globals::hasSIM)) {
        SetText(personalAbilityLabel1, Text(a.abilityName));
        const std::string desc = Text(a.abilityDesc);
        // Only a score ability has a number in its description: with multiScores at 3, "{0}"
        // becomes "3". Other descriptions are shown unchanged.
        SetText(personalAbilityLabel2, a.ability == Characters::ABILITY::addScores
                                           ? WithName(desc, std::to_string(a.multiScores))
                                           : desc);
        Activate(personalAbility, true);
    }
    // Must come after updateCharacterSticker, which may just have switched the ribbon on for this
    // character.
    if (Contains(Characters::listCharactersAlwaysShownByKeys(), s) && !Owned(s)) ActivateEventRibbon(false);
    if (Contains(Characters::HideThemeLimitedCharacters, s) && !Globals::hasSIM)
        SetText(themeLimitedLabel, "");
}

// Works out the sticker, the countdown and the ribbon of one character and outfit, then dresses
// the button with the result. It runs on every character or outfit change and on details
// refreshes.
void CharacterScreen::updateCharacterSticker(CharacterType c, int themeIndex) {
    const auto m = Characters::Find(c);
    if (!m) return;
    const bool owned = Owned(c);
    const bool facebook = OnlineSettings::instance().IsFacebookCharacterOn();
    // Tests the character shown now and not the argument c, so callers show the model first.
    const bool eventMatch = ShownMatchesEventItem();
    const auto outfit = CharacterThemes::GetThemeForCharacter(c, themeIndex);
    const bool hasOutfit = outfit.has_value();
    // A free outfit the player has not unlocked yet.
    const bool giftOutfit = hasOutfit && outfit->price == 0 &&
                            !PlayerInfo::Instance().Collection().IsThemeUnlockedForCharacter(c, themeIndex);
    using U = Characters::UnlockType;
    // An unowned activity character is limited in any case. Any other must be unowned, have online
    // settings, have none of the three excluded unlock types and be in none of the key,
    // always-shown or mystery-box lists.
    const bool limited = (m->unlockType == U::activity && !owned) ||
                         (m->unlockType != U::firstcharge && m->unlockType != U::sevendaystologin &&
                          m->unlockType != U::lucky && m->hasOnlineSettings && !owned &&
                          !Contains(Characters::CharactersBuyBuyByKey, c) &&
                          !Contains(Characters::listCharactersAlwaysShownByKeys(), c) &&
                          !Contains(MysteryBox::listSuperMysteryBoxCharacters(), c));
    const bool inDiscount = IsCharacterInDiscount(c);
    const bool recyclable =
        facebook && Contains(MysteryBox::fixedListSuperMysteryBoxRecyclableCharacters(), c) && !owned;
    const bool keyCharacter = facebook && Contains(Characters::CharactersBuyBuyByKey, c) && !owned;

    if (timerObj) {
        // The event's countdown shows for every outfit of its character, the availability
        // countdown only for the default look.
        const bool shown = eventMatch || (limited && !hasOutfit);
        Tovrik::TimeSpan span{};
        if (eventMatch) {
            span = Tovrik::TimeSpan::FromSeconds(
                static_cast<std::int64_t>(TGEventsManagerController::instance().TimeLeftInSeconds()));
            timerObj->SetTimerColors(eng::Color(GlobalColors::GIFT_LABEL_COLOR),
                                     eng::Color(GlobalColors::GIFT_COLOR));
        } else {
            // The remaining availability comes as ticks, so it needs no conversion, unlike the
            // event's seconds.
            span = Tovrik::TimeSpan{PlayerInfo::Instance().Availability().CharacterExpirationTimespan(c)};
            timerObj->SetTimerColors(eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR),
                                     eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR));
        }
        // A span of zero or less hides the timer even though the sticker may stay.
        if (shown && span.ticks > 0) {
            timerObj->node().activate(true);
            timerObj->StartTimer(span);
        } else {
            timerObj->StopTimer();
            timerObj->node().activate(false);
        }
    }
    using Sticker = ActivateItemButton::StickerType;
    // The first match wins: a free outfit of the event's character carries the gift sticker, not
    // the event one.
    stickerType_ = giftOutfit   ? Sticker::Gift
                   : eventMatch ? Sticker::Event
                   : limited    ? Sticker::Limited
                                : Sticker::None;
    Activate(characterDayEventElements, inDiscount);
    Activate(discountObj, inDiscount);
    Activate(_characterDayParticleSystem, eventMatch && _currentActiveEventType == TGEventType::CharacterDay);

    // One ribbon is chosen in this order: recyclable, key-bought, discounted, event. Each of the
    // first three switches the ribbon on first, because that step may write the event lines, and
    // then sets its own lines over them.
    if (c == CharacterType::moonDayGirl || recyclable) {
        ActivateEventRibbon(true);
        SetRibbonLines(Text("EVENT_CHAR_RIBBON_TEXT_LINE_1"), Text("EVENT_CHAR_RIBBON_TEXT_LINE_2"),
                       Text("EVENT_CHAR_RIBBON_TEXT_LINE_5"));
    } else if (keyCharacter) {
        ActivateEventRibbon(true);
        SetRibbonLines(Text("EVENT_CHAR_RIBBON_TEXT_LINE_1_PIRATES"),
                       Text("EVENT_CHAR_RIBBON_TEXT_LINE_2_PIRATES"),
                       Text("EVENT_CHAR_RIBBON_TEXT_LINE_3_PIRATES"));
    } else if (inDiscount) {
        ActivateEventRibbon(true);
        const auto d = Characters::NewCharacterUnlockData.TryGet(c);
        if (d)
            SetRibbonLines(Text(d->ribbonLabelsTitle0), Text(d->ribbonLabelsTitle1),
                           Text(d->ribbonLabelsTitle2));
    } else {
        // Otherwise the ribbon shows only for the item of a character event and is switched off
        // for everyone else.
        ActivateEventRibbon(eventMatch && EventOfCharacterKind(_currentActiveEventType));
    }
    // Runs last so that the fixed ribbon of the special characters replaces whatever was chosen
    // above.
    ActivateEventRibbon();
    // The sticker is one of the button's inputs: dress it again with the new one.
    RefreshButton();
}

void CharacterScreen::SetRibbonLines(const std::string& l1, const std::string& l2, const std::string& l3) {
    SetText(ribbonLabel0, l1);
    SetText(ribbonLabel1, l2);
    SetText(ribbonLabel2, l3);
}

// Fills the ribbon with the standard lines first, then with the server's text if there is a usable
// one, so a bad setting leaves the standard lines.
void CharacterScreen::ActivateEventRibbon(bool active) {
    Activate(eventRibbon, active);
    if (!active) return;
    SetRibbonText(Text("EVENT_CHAR_RIBBON_TEXT_LINE_1"), Text("EVENT_CHAR_RIBBON_TEXT_LINE_2"),
                  Text("EVENT_CHAR_RIBBON_TEXT_LINE_3"));
    // The server's text belongs to the event's or the offer's character; others do not get it.
    if (!ShownMatchesEventItem() && !ShownMatchesOfferItem()) return;
    const std::string setting = OnlineSettings::instance().GetValue("event_ribbon_text", std::string());
    if (setting.empty()) return;
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        // Splits at semicolons and trims each part: " A ;B; C " gives "A", "B" and "C". A part of
        // blanks only becomes empty but still counts, which keeps the later parts in their
        // positions.
        const std::size_t at = setting.find(';', from);
        std::string part = setting.substr(from, at == std::string::npos ? std::string::npos : at - from);
        const auto b = part.find_first_not_of(" \t\r\n"), e = part.find_last_not_of(" \t\r\n");
        parts.push_back(b == std::string::npos ? std::string() : part.substr(b, e - b + 1));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    // Fewer than three parts are ignored, and so is anything after the third. SetRibbonText also
    // refuses an empty second or third line.
    if (parts.size() >= 3) SetRibbonText(parts[0], parts[1], parts[2]);
}

void CharacterScreen::ActivateEventRibbon() {
    const CharacterType s = ShownCharacter();
    // naZha gets this ribbon under any settings, monkeyking only while the Facebook-character
    // switch is on. Ownership does not matter for either.
    if (s == CharacterType::naZha ||
        (s == CharacterType::monkeyking && OnlineSettings::instance().IsFacebookCharacterOn()))
        ActivateEventRibbon(Text("CHARACTER_RIBBON_TEXT_0"), Text("EVENT_CHAR_RIBBON_TEXT_LINE_2"),
                            Text("EVENT_CHAR_RIBBON_TEXT_LINE_5"));
}

void CharacterScreen::ActivateEventRibbon(const std::string& l1, const std::string& l2,
                                          const std::string& l3) {
    Activate(eventRibbon, true);
    SetRibbonLines(l1, l2, l3);
}

// Writes only for the character of the running event or offer; for anyone else the labels keep
// their text. Callers that have fixed lines for a character use SetRibbonLines instead.
void CharacterScreen::SetRibbonText(const std::string& l1, const std::string& l2, const std::string& l3) {
    if (l2.empty() || l3.empty()) return;
    if (ShownMatchesEventItem()) {
        const auto e = CharacterScreenManager::GetCharacterTypeActiveInEvent();
        const std::string n = e ? DisplayName(*e) : std::string();
        // Each line names the event character in its "{0}"; a line with a placeholder it cannot fill
        // (a server's text can carry one) is reported and the lines after it keep what they showed.
        const auto put = [&n](ui::Label* label, const std::string& line) {
            std::string text;
            if (!Strings::Format(line, {n}, text)) {
                eng::Log::error("CharacterScreen Exception Message: the ribbon line \"" + line +
                                "\" has a placeholder without a value");
                return false;
            }
            SetText(label, text);
            return true;
        };
        switch (TGEventsManagerController::ActiveEventType()) {
            case TGEventType::ExpiredLimitedCharacter:
                // The short-circuit stops at the first line that cannot be formatted, so the
                // labels after it are not touched.
                if (put(ribbonLabel0, l1) && put(ribbonLabel1, l2)) put(ribbonLabel2, l3);
                break;
            case TGEventType::CharacterDay:
                // On a character's day, the first line is the character's name alone and l1 is not
                // used.
                SetText(ribbonLabel0, n);
                if (put(ribbonLabel1, l2)) put(ribbonLabel2, l3);
                break;
            default:
                put(ribbonLabel2, l3);
                break;
        }
    }
    // The limited offer's character has its own first line.
    if (ShownMatchesOfferItem() &&
        CharactersAdManager::ActiveEventType() == TGEventType::ExpiredLimitedCharacter)
        SetRibbonLines(Text("EVENT_CHAR_RIBBON_TEXT_LINE_4"), Text("EVENT_CHAR_RIBBON_TEXT_LINE_2"),
                       Text("EVENT_CHAR_RIBBON_TEXT_LINE_3"));
}

// ---- the action button ----------------------------------------------------------------------------

void CharacterScreen::RefreshButton() {
    // Null until Init has run, so an early refresh does nothing.
    ActivateItemButton* button = actionButton();
    if (!button) return;
    // The sticker has to be set before the second call, which dresses the button from its current
    // inputs.
    button->SetSticker(stickerType_);
    button->OnChangedCurrentlyShownCharacterModel();
}

void CharacterScreen::OnActionClick() {
    ActivateItemButton* button = actionButton();
    if (!button) return;
    button->OnClick();
    // The press may have changed what the button should offer, so it is dressed again straight
    // away.
    RefreshButton();
}

// ---- the gift showcase ----------------------------------------------------------------------------

namespace {

// Package types of the city-edition gifts.
constexpr int kSpecialHoverboardGift = 16;
constexpr int kChineseEditionCharacterGift = 17;

// Queues the showcase popup for the first package of the list (the packages of the kind on sale and
// not yet bought); false when there is none. The front screen's package button of that kind then
// records the package.
bool QueueShowcase(const std::vector<CustomizationDataStruct>& packages, bool fromGameOver) {
    if (packages.empty()) return false;
    // The popup's static data is filled before it is queued, so it is in place whenever the popup
    // opens.
    CustomizeGiftNewPopup::data = packages.front();
    CustomizeGiftNewPopup::isFromGameOverScreen_ = fromGameOver;
    UIScreenController::QueuePopup("CustomizeGiftNewPopup");
    if (FrontScreen* front = FrontScreen::front_)
        if (PackageGiftButtonHelper* helper = front->GetBtnHelper_DoubleCoinAndSoOn())
            front->SetHelper(helper, packages.front());
    return true;
}

}  // namespace

// The gift manager's showcase choice opens the showcases of this screen.
[[maybe_unused]] const bool showcaseInstalled = [] {
    // This assignment runs while the program's static objects are initialised. It passes the
    // function's address, so no instance of the screen is needed.
    CustomizationDataManager::openShowcase = &CharacterScreen::ShowBoardOrCharacter;
    return true;
}();

// Both showcases are opened as coming from the game-over screen; a kind other than these two opens
// nothing.
void CharacterScreen::ShowBoardOrCharacter(PlayerInfo::LastShowGiftType_SC_Enum kind) {
    using K = PlayerInfo::LastShowGiftType_SC_Enum;
    if (kind == K::ChineseEditionCharacter) ShowRndCharacter(true);
    if (kind == K::SpecialHoverboard) ShowRndHoverboard(true);
}

void CharacterScreen::ShowRndHoverboard(bool fromGameOver) {
    const auto& list = CustomizationDataManager::LasVegas_SpecialHovarboardList();
    const int p = CustomizationDataManager::LasVegas_GetNextBoardIndex();
    // A negative index means there is no board to show. The check must come before the cast to an
    // unsigned type, which would turn -1 into a huge index.
    if (p < 0) return;
    CustomizeGiftNewPopup::lasVegasSpecialBoard_ = static_cast<int>(list[static_cast<std::size_t>(p)]);
    CustomizeGiftNewPopup::lasVegasSpecialBoardIndex_ = p;
    // Queued after the popup's board statics are set; an empty package list queues nothing.
    QueueShowcase(CustomizationDataManager::CustomizeNewPopupList_SpecialHoverboard(), fromGameOver);
}

void CharacterScreen::ShowRndCharacter(bool fromGameOver) {
    const auto& list = CustomizationDataManager::LasVegas_ChineseEditionCharacterList();
    const int p = CustomizationDataManager::LasVegas_GetNextCharacterIndex();
    // The same rule as for the boards: without a next character, nothing is written and nothing is
    // queued.
    if (p < 0) return;
    CustomizeGiftNewPopup::lasVegasChineseCharacter_ = static_cast<int>(list[static_cast<std::size_t>(p)]);
    CustomizeGiftNewPopup::lasVegasChineseCharacterdIndex_ = p;
    QueueShowcase(CustomizationDataManager::CustomizeNewPopupList_ChineseEditionCharacter(), fromGameOver);
}

// Takes turns between the two gift showcases, starting from the kind shown last. The positions in
// order, blocked and lastAt all refer to the same sequence, 0 for the board and 1 for the
// character, so a new kind must be added to all three.
void CharacterScreen::ShowLasVegas(PlayerInfo::LastShowGiftType_SC_Enum kind, bool force) {
    using K = PlayerInfo::LastShowGiftType_SC_Enum;
    static constexpr K order[] = {K::SpecialHoverboard, K::ChineseEditionCharacter};
    const std::vector<bool> blocked{
        !CustomizationDataManager::LasVegas_Check(kSpecialHoverboardGift, false),
        !CustomizationDataManager::LasVegas_Check(kChineseEditionCharacterGift, false)};
    if (blocked[0] && blocked[1]) return;
    const K last = PlayerInfo::Instance().Offers().LastShowGiftType_SC();
    // Any other stored kind gives -1, meaning that neither showcase has been shown yet.
    const int lastAt = last == K::SpecialHoverboard ? 0 : last == K::ChineseEditionCharacter ? 1 : -1;
    const int p = CustomizationDataManager::GetNextIndex(blocked, lastAt);
    if (p < 0) return;
    const K next = order[p];
    // Without force, the caller's kind must be the one whose turn it is; otherwise nothing opens.
    if (!force && kind != next) return;
    if (next == K::ChineseEditionCharacter) {
        ShowRndCharacter(false);
    } else {
        ShowRndHoverboard(false);
        // Only the board showcase switches the two clipping cameras off; the character showcase
        // leaves them as they are.
        SetCamera(false);
    }
}

void CharacterScreen::SetCamera(bool on) {
    // The cameras are collected at the first call and reused. Cameras created later are not in the
    // list, and destroyed ones read as null through their links and are skipped.
    if (!allCamCollected_) {
        allCamCollected_ = true;
        for (eng::Camera* cam : eng::Camera::allCameras(eng::World::current())) allCam_.emplace_back(cam);
    }
    for (const eng::Ref<eng::Camera>& c : allCam_) {
        eng::Camera* cam = c.get();
        if (!cam) continue;
        const std::string& name = cam->node().name();
        // Only the two clipping cameras are switched, recognised by their node names, so renaming
        // those nodes breaks this.
        if (name == ClippingCameraName || name == OverlayClipCameraName) cam->setEnabled(on);
    }
}

#define CS_FIELD(f) ENG_FIELD(CharacterScreen, f)
// Registers the list's two helper scripts along with the screen. The fields named here are the
// ones a layout can set, and the copy constructor must carry the same ones.
void CharacterScreen::registerType() {
    CenterOnChild::registerType();
    UICharacterThemeShifter::registerType();
    eng::TypeRegistry::add<CharacterScreen>("CharacterScreen", {UISCREEN_FIELDS(CharacterScreen),
                                                                CS_FIELD(characterScrollAnchor),
                                                                CS_FIELD(characterGrid),
                                                                CS_FIELD(overlayParent),
                                                                CS_FIELD(scrollPanel),
                                                                CS_FIELD(char2dElements),
                                                                CS_FIELD(dummyObject),
                                                                CS_FIELD(clickCatcher),
                                                                CS_FIELD(_characterThemeShifter),
                                                                CS_FIELD(selectSound),
                                                                CS_FIELD(_activateItemButton),
                                                                CS_FIELD(_characterSelectButtonPrefab),
                                                                CS_FIELD(SelectButtonAnchor),
                                                                CS_FIELD(nameLabel),
                                                                CS_FIELD(themeLimitedLabel),
                                                                CS_FIELD(CombineAbility),
                                                                CS_FIELD(abilityLabel1),
                                                                CS_FIELD(abilityLabel2),
                                                                CS_FIELD(personalAbility),
                                                                CS_FIELD(personalAbilityLabel1),
                                                                CS_FIELD(personalAbilityLabel2),
                                                                CS_FIELD(eventRibbon),
                                                                CS_FIELD(ribbonLabel0),
                                                                CS_FIELD(ribbonLabel1),
                                                                CS_FIELD(ribbonLabel2),
                                                                CS_FIELD(characterDayEventElements),
                                                                CS_FIELD(characterDayEventTimer),
                                                                CS_FIELD(characterDayEventTimeDesc),
                                                                CS_FIELD(discountObj),
                                                                CS_FIELD(_characterDayParticleSystem),
                                                                CS_FIELD(timerObj),
                                                                CS_FIELD(timerObjPrefab),
                                                                CS_FIELD(CenterAnchor_0),
                                                                CS_FIELD(goCoinbox),
                                                                CS_FIELD(modelStage),
                                                                CS_FIELD(largeModelGuide),
                                                                CS_FIELD(largeModelScale),
                                                                CS_FIELD(stageModelScale)});
}
#undef CS_FIELD
