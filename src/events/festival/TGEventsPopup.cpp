/*
 * Shows the event the controller reports as active and sends the player to that event's item.
 * Show() reads the event type once into `_currentlyActiveEventType`; the frame, texts, state
 * group, 3D element, clock and button press then all work from that stored value. Texts are
 * written before the state group is chosen, because the no-event case overwrites them. The 3D
 * element outlives a hide: it is only deactivated, and its key decides at the next show whether it
 * is reused or rebuilt. Placement runs in a routine some frames after the show, so the element
 * exists before it stands in its place.
 */
#include "events/festival/TGEventsPopup.h"

#include <charconv>
#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/progression/MysteryBox.h"
#include "run/control/Game.h"
#include "shop/offers/FestivalPopupParts.h"
#include "shop/store/UpgradeScreen.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/front/FrontScreen.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/CharacterScreen.h"

using Characters::CharacterType;
using Rovurirediz::BoardType;
using C = TGEventsManagerController;
using T = TGEventType;

namespace {
using G = GlobalColors;

// Accepts null, since callers pass optional scene fields and also the result of looking for a
// widget on each stripe, which may have none.
void Tint(ui::Widget* w, eng::Color32 c) {
    if (w) w->color = eng::Color(c);
}

std::string Thousands(long long v) {
    // "{0:#,###0}": groups of three, at least one digit.
    std::string digits = std::to_string(v < 0 ? -v : v), out;
    // A comma goes in wherever the count of digits still to come is a multiple of three. For
    // 1234567 that is before index 1 (six left) and index 4 (three left), giving "1,234,567". The
    // test on i keeps a comma from leading a number such as 123. The sign is put back at the end,
    // so it doesn't count as a digit.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return v < 0 ? "-" + out : out;
}

// Lists the types without a button, so a type newly added to the enum gets one by default. Such a
// type also needs a case in GoToEventItem(), or its press is logged and does nothing else.
bool WithGoToButton(T t) {
    return t != T::None && t != T::WechatHongbao && t != T::CharacterName && t != T::RouteEvent;
}
}  // namespace

// Each row is offset, rotation, scale. ShowElement() uses every one of the three as the fallback
// for its own online setting, so a setting can replace the scale and leave the other two as they
// are here. The scale is not final: DelayPositioning() multiplies it by a factor for the kind of
// model. The types that reach ShowElement() all have a row; the default row just completes the
// switch.
TGEventsPopup::Placement TGEventsPopup::DefaultsFor(T type) {
    switch (type) {
        case T::SpecialPowerBoard:
        case T::ExpiredLimitedBoard:
            return {{-3, 5, 0}, {17.5f, 124, -52.6f}, {8, 8, 8}};
        case T::ExpiredLimitedCharacter:
            return {{0, -37.5f, 0}, {13, -157, 3}, {8, 8, 8}};
        case T::CharacterDay:
            return {{-2, -37.5f, 0}, {9, -170, 0}, {8, 8, 8}};
        case T::MysteryPowerup:
            return {{0, -35, 0}, {10, 186, 0}, {4.5f, 4.5f, 4.5f}};
        case T::WechatHongbao:
            return {{-2, 4, -8}, {328, 193, 2}, {5, 5, 5}};
        default:
            return {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};
    }
}

void TGEventsPopup::Init() {
    UIPopUpScreen::Init();
    // A missing label is only reported; Init() carries on with the rest of the set-up.
    if (!_hoursLabel || !_titleLabel || !_clockLabel || !_messageTitleLabel || !_messageSecondTitleLabel ||
        !_checkItOutLabel)
        eng::Log::error("Not all the Serialized Fields in TGEventsPopup are set properly");
    festival::SetTimerColours(m_timerHelper, eng::Color32{255, 255, 255, 255},
                              eng::Color32{0, 166, 255, 255});
    // The layout's font size is taken here, before any show has fitted the title. setTitleLabel()
    // reads it again only if this left it at zero, and falls back to 64 if the label has no usable
    // size either.
    if (_titleLabel && _titleLabel->fontSize > 0) titleFontSize_ = _titleLabel->fontSize;
}

void TGEventsPopup::Show() {
    UIPopUpScreen::Show();
    // Has to come before the calls below, which all branch on the stored type. GoToEventItem()
    // uses it as well, so a press leads to the event that was presented even if the controller has
    // moved on since.
    _currentlyActiveEventType = C::ActiveEventType();
    UpdateUIElements();
    SetLabelsTexts();
    // Must follow SetLabelsTexts(): with no active event it replaces the two message lines that
    // call has just written.
    PresentCurrentEventAvailable();
    SetTheClock();
    // Both subscriptions last while the popup is shown, and Hide() drops them. Resuming is watched
    // too, because an event can run out while the application is in the background.
    finished_ = C::OnTGEventFinishedHandler().subscribeScoped([this] { HidePopupfNeeded(); });
    resumed_ = UIScreenController::OnApplicationResumed().subscribeScoped([this] { HidePopupfNeeded(); });
}

void TGEventsPopup::Hide() {
    UIPopUpScreen::Hide();
    // Puts the element away without destroying it. `element_` and `elementKey_` stay, so showing
    // the same event again can reuse the model.
    HideElement();
    finished_.reset();
    resumed_.reset();
}

void TGEventsPopup::UpdateUIElements() {
    const bool button = WithGoToButton(_currentlyActiveEventType);
    festival::Shown(_goToItemButton, button);
    // Without the go-to button the frame is shorter by about the button's row: the fill drops from
    // 303 to 229 and the outline from 315 to 242. The two sizes belong together, so change them as
    // a pair to keep the border even.
    if (_bgFill) _bgFill->setSize(279, button ? 303 : 229);
    if (_bgOutline) _bgOutline->setSize(290, button ? 315 : 242);
    const bool jackpotStripes = _currentlyActiveEventType == T::SuperMysteryBox ||
                                _currentlyActiveEventType == T::BiggerJackpot ||
                                _currentlyActiveEventType == T::MysteryPowerup;
    if (_stripes)
        for (const auto& child : _stripes->children())
            Tint(child->get<ui::Widget>(),
                 jackpotStripes ? G::EVENTS_POPUP_STRIPES_JACKPOT : G::EVENTS_POPUP_STRIPES_NORMAL);
}

void TGEventsPopup::setTitleLabel(ui::Label* label) {
    if (!label) return;
    // The layout's size is read once, before the first fitting changes it.
    if (titleFontSize_ <= 0) titleFontSize_ = label->fontSize > 0 ? label->fontSize : 64;
    if (!titlePositionRead_) {
        titlePosition_ = label->node().xform().localPosition();
        titlePositionRead_ = true;
    }
    // Each show starts from the layout's size and place, so repeated shows do not shrink it further.
    label->node().xform().setLocalPosition(titlePosition_);
    label->fontSize = titleFontSize_;
    // Characters, not bytes: a title in Chinese is three bytes a character.
    std::size_t length = 0;
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, so counting the
    // bytes that don't match gives the number of characters. Markup is stripped first, since
    // colour tags take no room on screen.
    for (unsigned char c : ui::Label::stripMarkup(label->text))
        if ((c & 0xC0) != 0x80) ++length;
    // Six characters or fewer keep the size and place restored above.
    if (length < 7) return;
    // Each character past six takes 4.3 off a size of 64, in proportion for the layout's size; the
    // label's box still shrinks what is too wide for it.
    const float f = static_cast<float>(length - 6) * 4.3f * static_cast<float>(titleFontSize_) / 64.0f;
    // With a layout size of 64, ten characters take off 4 * 4.3 = 17.2, and 46.8 rounds to 47. The
    // floor is half the layout size: fourteen characters would come to 30, so 32 is used instead.
    label->fontSize = std::max(titleFontSize_ / 2, static_cast<int>(static_cast<float>(titleFontSize_) - f + 0.5f));
    eng::Vec3 p = titlePosition_;
    // Moves the smaller text up by a third of the size it lost. For 64 down to 47 that is 17 / 3,
    // about 5.7 units, added to the layout position and not to the current one.
    p.y += (static_cast<float>(titleFontSize_) - static_cast<float>(label->fontSize)) / 3;
    label->node().xform().setLocalPosition(p);
}

void TGEventsPopup::SetLabelsTexts() {
    std::string first, second;
    C::GetCurrentEventPopupTitle(first, second);
    festival::SetText(_hoursLabel, first);
    festival::SetText(_titleLabel, second);
    // Runs after the text is set, because the fitting counts the characters the label holds at
    // that moment.
    setTitleLabel(_titleLabel);
    std::string d1, d2;
    C::GetCurentEventPopupDescription(d1, d2);
    // The jackpot layout and the two-line layout exclude each other. Each branch sets the
    // visibility of all three groups and all three tints, because the same popup instance may have
    // shown the other kind of event before; leaving one out would carry its look over.
    if (_currentlyActiveEventType == T::BiggerJackpot) {
        festival::Shown(_twoLinesDescription, false);
        festival::Shown(_jackpotBottomElements, true);
        festival::Shown(_jackpotTopElements, true);
        festival::SetText(_jackpotsDescriptionLabel, d1);
        festival::SetText(_MBJackpotLabel,
                          Thousands(MysteryBox::GetMegaJackpotAmount(MysteryBox::Type::Normal)));
        festival::SetText(_SMBJackpotLabel,
                          Thousands(MysteryBox::GetMegaJackpotAmount(MysteryBox::Type::Super)));
        Tint(_bottomDescriptionBoxSprite, G::EVENTS_POPUP_DESCRIPTION_BOX_JACKPOT_EVENT_COLOR);
        Tint(_topSplatSprite, G::EVENTS_POPUP_DESCRIPTION_BOX_NORMAL_COLOR);
        Tint(_glowEffectSprite, G::EVENTS_POPUP_GLOW_JACKPOT_COLOR);
    } else {
        festival::Shown(_twoLinesDescription, true);
        festival::Shown(_jackpotBottomElements, false);
        festival::Shown(_jackpotTopElements, false);
        festival::SetText(_messageTitleLabel, d1);
        festival::SetText(_messageSecondTitleLabel, d2);
        Tint(_bottomDescriptionBoxSprite, G::EVENTS_POPUP_DESCRIPTION_BOX_NORMAL_COLOR);
        Tint(_topSplatSprite, G::EVENTS_POPUP_SPLASH_COLOR);
        Tint(_glowEffectSprite, G::EVENTS_POPUP_GLOW_DEFAULT_COLOR);
    }
    // These two types start a run when the button is pressed, so their button carries a different
    // text from those that open a screen.
    const bool run =
        _currentlyActiveEventType == T::SuperMysteryBox || _currentlyActiveEventType == T::MysteryPowerup;
    festival::SetText(_checkItOutLabel,
                      Strings::Get(std::string_view(run ? "EVENTS_POPUP_MYSTERY_POWERUP_BUTTON_TITLE"
                                                        : "EVENTS_POPUP_CHECKOUT_BUTTON_TITLE")));
}

void TGEventsPopup::DisableAllStates() {
    if (_stateGroups)
        for (const auto& child : _stateGroups->children()) child->activate(false);
}

void TGEventsPopup::PresentCurrentEventAvailable() {
    // The group of an earlier event may still be active, so all are switched off before one is
    // chosen. If no child bears the type's name, none is shown.
    DisableAllStates();
    // One state group per type, named after it; the first whose name matches shows.
    if (_stateGroups && _currentlyActiveEventType != T::None)
        for (const auto& child : _stateGroups->children())
            if (child->name() == NameOf(_currentlyActiveEventType)) {
                child->activate(true);
                break;
            }
    if (_currentlyActiveEventType == T::None) {
        festival::SetText(_messageTitleLabel,
                          Strings::Get(std::string_view("EVENT_POPUP_NOT_AVAILABLE_DESCRIPTION")));
        festival::SetText(_messageSecondTitleLabel, "");
    }
    // Also called for no event: the type then falls to the default case, which hides a 3D element
    // left from an earlier show.
    SetExtraSettingsForState(_currentlyActiveEventType);
}

void TGEventsPopup::SetExtraSettingsForState(T type) {
    switch (type) {
        case T::SpecialPowerBoard:
        case T::ExpiredLimitedBoard:
            AddSpecialPowerBoardEvent3dElements();
            break;
        case T::ExpiredLimitedCharacter:
        case T::CharacterDay:
            AddLimitedCharacter3dElements(type);
            break;
        case T::MysteryPowerup:
            PositionMysteryPowerup3dElements();
            break;
        case T::WechatHongbao:
            PositionWechatHongbao3dElements();
            break;
        case T::BiggerJackpot:
            // The jackpot has no 3D element of its own, so one kept from another event is put away
            // before the coins are placed.
            HideElement();
            PositionCoinIcons();
            break;
        default:
            HideElement();
            break;
    }
}

void TGEventsPopup::HideElement() {
    if (eng::Node* e = element_.get()) e->activate(false);
    // The stage is switched off along with the element. ShowElement() has to switch both on again.
    if (modelStage) modelStage->SetShown(false);
}

template <typename Make>
void TGEventsPopup::ShowElement(T type, const std::string& key, Make make) {
    // An element is kept while it shows the same thing; another board or character builds it again.
    if (!element_ || elementKey_ != key) {
        if (eng::Node* old = element_.get()) world().destroyNow(*old);
        // Reference and key are cleared before `make` runs. If it returns null, no stale key is
        // left to match, and the next show tries to build the element again.
        element_ = {};
        elementKey_.clear();
        eng::Node* made = make();
        if (!made) return;
        // A new element stays hidden until its maker or the placement below stands it in place.
        element_ = eng::Ref<eng::Node>(*made);
        elementKey_ = key;
    } else {
        // Shown again: the popup's hide put it away.
        element_->activate(true);
    }
    if (modelStage) modelStage->SetShown(true);
    const Placement d = DefaultsFor(type);
    // Reused elements are placed again as well, so a changed online setting takes effect at the
    // next show without the model being rebuilt.
    PositionModelOnSprite(element_,
                          {VerifySettingOnline(ONLINE_SETTING_EVENT_ELEMENT_NEW_POSITION_OFFSET, d.offset),
                           VerifySettingOnline(ONLINE_SETTING_EVENT_ELEMENT_NEW_ROTATION, d.rotation),
                           VerifySettingOnline(ONLINE_SETTING_EVENT_ELEMENT_NEW_SCALE, d.scale)});
}

void TGEventsPopup::AddSpecialPowerBoardEvent3dElements() {
    const std::string value = C::UnlockedElementNameForCurrentEvent();
    // An empty value hides the element quietly; a value that names no known board is logged before
    // hiding. The rest of the popup still shows in both cases.
    if (value.empty()) return HideElement();
    const auto board = EnumFromName<BoardType>(value, true);
    if (!board) {
        eng::Log::error("Special Power Board name is not accurate from Online Setting! : event_value \"" +
                        value + "\"");
        return HideElement();
    }
    // The colon in this key has a second use: DelayPositioning() looks for one to tell a rider
    // from a plain model. Keep it in the keys of riders and out of all others.
    ShowElement(_currentlyActiveEventType, "board:" + std::string(NameOf(*board)), [this, b = *board] {
        // The player's own runner rides the lent or returning board.
        eng::Node* made =
            festival::ShowRider(*this, modelStage, _topSplatSprite ? &_topSplatSprite->node() : nullptr,
                                PlayerInfo::Instance().Collection().currentCharacter(), 0, b, {0, 0, 0}, 1);
        if (!made) eng::Log::warning("Can not instantiate special power board from Online Settings");
        return made;
    });
}

void TGEventsPopup::AddLimitedCharacter3dElements(T type) {
    const std::string value = C::UnlockedElementNameForCurrentEvent();
    if (value.empty()) return HideElement();
    bool found = false;
    // `found` is the only sign of failure. The returned character means nothing while it is false,
    // so it must be tested before `c` is used.
    const CharacterType c = C::GetEventElementType<CharacterType>(found);
    if (!found) {
        eng::Log::error("Limited character name is not accurate from Online Setting! : event_value \"" +
                        value + "\"");
        return HideElement();
    }
    // The event type is part of the key, so the same character is built anew when it appears under
    // the other character event. The board under it is the player's current one, read when the
    // element is built.
    ShowElement(type, "character:" + std::string(NameOf(c)) + ":" + std::string(NameOf(type)), [this, c] {
        eng::Node* made =
            festival::ShowRider(*this, modelStage, _topSplatSprite ? &_topSplatSprite->node() : nullptr, c, 0,
                                PlayerInfo::Instance().Boards().currentHoverboard(), {0, 0, 0}, 1);
        if (!made) eng::Log::warning("Can not instantiate limited character from Online Settings");
        return made;
    });
}

void TGEventsPopup::PositionMysteryPowerup3dElements() {
    // The key is the bare type name, without a colon, which gives this model the scale factor for
    // plain models. Without a stage the maker returns null and the popup shows no element.
    ShowElement(T::MysteryPowerup, std::string(NameOf(T::MysteryPowerup)), [this]() -> eng::Node* {
        return modelStage ? modelStage->AddModel("Prefabs/UI/EventElements/MysteryPowerup") : nullptr;
    });
}

void TGEventsPopup::PositionWechatHongbao3dElements() {
    ShowElement(T::WechatHongbao, std::string(NameOf(T::WechatHongbao)), [this]() -> eng::Node* {
        return modelStage ? modelStage->AddModel("Prefabs/UI/EventElements/RedPacket") : nullptr;
    });
}

void TGEventsPopup::PositionModelOnSprite(eng::Ref<eng::Node> element, Placement placement) {
    // Cleared at the start and set again only at the end of the routine, so ElementPlaced() stays
    // false during the frames between.
    placed_ = false;
    startRoutine(DelayPositioning(std::move(element), placement), "DelayPositioning");
}

eng::Routine TGEventsPopup::DelayPositioning(eng::Ref<eng::Node> element, Placement placement) {
    // The layout settles within the frame; the splat's place is carried to the stage camera after it.
    co_yield eng::EndOfFrame{};
    // A rider is first stood at the guide by its own maker two frames on; this placement follows it.
    for (int i = 0; i < 3; ++i) co_yield eng::NextFrame{};
    // Several frames have passed, and a later show may have destroyed the element meanwhile. The
    // reference is therefore resolved here, after the waits, and a dead one ends the routine with
    // `placed_` still false.
    eng::Node* e = element.get();
    if (!e || !modelStage || !_topSplatSprite) co_return;
    // The placement settings are in the units of the popup's design: a rider (about eighteen units tall)
    // at scale 8 and a power-up (about one unit) at 4.5 both stand about as tall as the splat.
    const float unit = elementKey_.find(':') != std::string::npos ? 0.3f : 0.8f;
    modelStage->Place(*e, *_topSplatSprite, placement.offset, placement.rotation, placement.scale * unit);
    placed_ = true;
}

void TGEventsPopup::PositionCoinIcons() {
    // Copies the label's local position to the coin, so the two must sit under parents that share
    // one coordinate frame. An amount at (100, 20) puts its coin at (102, 22). If either is
    // missing, that coin stays where it is.
    const auto place = [](eng::Node* coin, ui::Label* amount, float z) {
        if (!coin || !amount) return;
        const eng::Vec3 p = amount->node().xform().localPosition();
        coin->xform().setLocalPosition({p.x + COIN_SPRITE_OFFSET, p.y + COIN_SPRITE_OFFSET, z});
    };
    place(_coinLeft, _MBJackpotLabel, 1);
    place(_coinRight, _SMBJackpotLabel, 0);
}

eng::Vec3 TGEventsPopup::VerifySettingOnline(std::string_view key, eng::Vec3 defaultVal) {
    std::string text;
    // An absent setting is the ordinary case and returns the default without a log entry.
    if (!OnlineSettings::instance().TryGetValue(key, text)) return defaultVal;
    float v[3];
    int n = 0;
    std::size_t at = 0;
    for (;;) {
        const auto comma = text.find(',', at);
        const std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        // Parts after the third are counted but neither parsed nor stored, which keeps the array
        // within bounds. "1,2,3,4" ends with n = 4 and yields the default.
        if (n < 3) {
            const auto parsed = ProfileClock::ParseDouble(part);
            if (!parsed) {
                // Counted first: a wrong number of parts is silent, a bad number among three is not.
                int parts = 1;
                // Counts commas plus one. "1,x,3" has three parts and is logged, while "1,x" has
                // two and is passed over silently; both give the default.
                for (char ch : text) parts += ch == ',';
                if (parts == 3)
                    eng::Log::warning(
                        "Wrong pos, scale or rotation in Online Setting for the Event element: " +
                        std::string(key) + " \"" + text + "\"");
                return defaultVal;
            }
            v[n] = static_cast<float>(*parsed);
        }
        ++n;
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    // All three numbers or none: a short list such as "5,6" does not mix with the default's
    // remaining component.
    if (n != 3) return defaultVal;
    return {v[0], v[1], v[2]};
}

void TGEventsPopup::SetTheClock() {
    const std::int64_t t = C::instance().TimeLeftInSeconds();
    if (!m_timerHelper) return;
    // When no time is left, the countdown is stopped and its node hidden, so the popup doesn't
    // stand there with a clock at zero.
    if (t <= 0) {
        m_timerHelper->StopTimer();
        festival::Shown(&m_timerHelper->node(), false);
    } else {
        festival::Shown(&m_timerHelper->node(), true);
        m_timerHelper->StartTimer(Tovrik::TimeSpan::FromSeconds(t));
    }
}

void TGEventsPopup::GoToEventItem() {
    const T type = _currentlyActiveEventType;
    // Nothing is logged for a press without an event.
    if (type == T::None) return;
    const std::string name(NameOf(type));
    EventLog::LogStr(EventLogType::EventsUI, "ClickGetEvents", name);
    switch (type) {
        case T::SpecialPowerBoard:
        case T::ExpiredLimitedBoard:
            EventLog::LogStr(EventLogType::ClickButton, "ClickButton", name);
            // The board and character cases follow one order: put the model away, close this
            // popup, set the flags for the next screen, push it. The flags are static and must be
            // set before the push, so that they are already in place when the screen comes up.
            HideElement();
            UIScreenController::ClosePopup(&node());
            BoardScreenManager::Instance().forceCenterOnSpecificBoard = true;
            CharacterScreen::foreRefreshCharacters = true;
            UIScreenController::PushScreen("BoardScreen");
            break;
        case T::ExpiredLimitedCharacter:
        case T::CharacterDay:
            EventLog::LogStr(EventLogType::ClickButton, "ClickButton", name);
            HideElement();
            UIScreenController::ClosePopup(&node());
            CharacterScreen::forceRefreshOnCharacterScreen = true;
            CharacterScreen::foreRefreshCharacters = true;
            UIScreenController::PushScreen("CharacterScreen");
            break;
        case T::SuperMysteryBox:
        case T::MysteryPowerup:
            UIScreenController::ClosePopup(&node());
            // The run starts before its interface is pushed, and the save-me state is reset for it
            // afterwards. Without a game instance the press just closes the popup.
            if (Game* game = Game::Instance()) {
                game->StartNewRun(GameType::Normal);
                UIScreenController::PushScreen("IngameUI");
                SaveMeManager::ResetSaveMeForNewRun();
            }
            break;
        case T::BiggerJackpot:
            UIScreenController::ClosePopup(&node());
            UpgradeScreen::LocateToPowerup = true;
            UIScreenController::PushScreen("UpgradesUI_shop");
            break;
        default:
            break;
    }
}

void TGEventsPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void TGEventsPopup::ShowIfNeeded() {
    C& c = C::instance();
    IEventManager* m = c.GetActiveEventManager(T::None);
    PlayerInfo& player = PlayerInfo::Instance();
    if (!m || !player.Prompts().IsTutorialCompleted()) return;
    const std::int64_t id = m->GetEventID();
    PlayerInfoEvents& events = player.Events();
    // Opens only for a positive event id that differs from the one last forced open, and not while
    // the challenge tip shows or once the day's mark is set. A stored id of 0 means none yet and
    // blocks nothing.
    if (id <= 0 ||
        (events.lastTimeEventPopupHasBeenForcedShown() != 0 &&
         events.lastTimeEventPopupHasBeenForcedShown() == id) ||
        FrontScreen::isChallengeTipShowing || events.HasShownEventPopupToday())
        return;
    // The letter event has a popup of its own, so its name is queued instead.
    UIScreenController::QueuePopup(m->GetEventType() == T::CharacterName ? "CharacterNameEventPopup" : NAME);
    // The id is recorded as soon as the popup is queued and then saved, so a restart doesn't open
    // it again for the same event.
    events.lastTimeEventPopupHasBeenForcedShown(id);
    player.SaveIfDirty();
}

void TGEventsPopup::HidePopupfNeeded() {
    // Called when an event finishes and when the application resumes. It closes the popup only if
    // no event at all is active; if another has already begun, the popup stays open with what it
    // was showing.
    if (!node().isActiveInTree() || C::ActiveEventType() != T::None) return;
    HideElement();
    UIScreenController::ClosePopup(&node());
}

void TGEventsPopup::onDestroy() {
    // Both handlers capture `this`, so they have to be gone before the object is.
    finished_.reset();
    resumed_.reset();
}

void TGEventsPopup::remapReferences(const eng::CloneMap& map) {
    // After a clone, the scene pointers still lead to the source's nodes until they are mapped. A
    // new pointer field has to be added here and in registerType(). `element_` is left out because
    // it is built at run time and is not part of the layout.
    UIPopUpScreen::remapReferences(map);
    for (ui::Label** l :
         {&_hoursLabel, &_titleLabel, &_clockLabel, &_messageTitleLabel, &_messageSecondTitleLabel,
          &_checkItOutLabel, &_jackpotsDescriptionLabel, &_MBJackpotLabel, &_SMBJackpotLabel})
        *l = map.map(*l);
    for (eng::Node** n : {&_twoLinesDescription, &_jackpotBottomElements, &_jackpotTopElements,
                          &_goToItemButton, &_coinLeft, &_coinRight, &_stripes, &_stateGroups})
        *n = map.map(*n);
    for (ui::Widget** w :
         {&_bgFill, &_bgOutline, &_bottomDescriptionBoxSprite, &_topSplatSprite, &_glowEffectSprite})
        *w = map.map(*w);
    m_timerHelper = map.map(m_timerHelper);
    modelStage = map.map(modelStage);
}

void TGEventsPopup::registerType() {
    using P = TGEventsPopup;
    eng::TypeRegistry::add<P>("TGEventsPopup", {UISCREEN_FIELDS(P),
                                                ENG_FIELD(P, _hoursLabel),
                                                ENG_FIELD(P, _titleLabel),
                                                ENG_FIELD(P, _clockLabel),
                                                ENG_FIELD(P, _messageTitleLabel),
                                                ENG_FIELD(P, _messageSecondTitleLabel),
                                                ENG_FIELD(P, _checkItOutLabel),
                                                ENG_FIELD(P, _jackpotsDescriptionLabel),
                                                ENG_FIELD(P, _MBJackpotLabel),
                                                ENG_FIELD(P, _SMBJackpotLabel),
                                                ENG_FIELD(P, _twoLinesDescription),
                                                ENG_FIELD(P, _jackpotBottomElements),
                                                ENG_FIELD(P, _jackpotTopElements),
                                                ENG_FIELD(P, _goToItemButton),
                                                ENG_FIELD(P, _bgFill),
                                                ENG_FIELD(P, _bgOutline),
                                                ENG_FIELD(P, _coinLeft),
                                                ENG_FIELD(P, _coinRight),
                                                ENG_FIELD(P, _bottomDescriptionBoxSprite),
                                                ENG_FIELD(P, _topSplatSprite),
                                                ENG_FIELD(P, _glowEffectSprite),
                                                ENG_FIELD(P, _stripes),
                                                ENG_FIELD(P, _stateGroups),
                                                ENG_FIELD(P, m_timerHelper),
                                                ENG_FIELD(P, modelStage)});
}
