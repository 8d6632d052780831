/*
 * Shows a character offer in one of two layouts, stands the character's figure on the popup's
 * model stage and takes a tap on the buy button through payment to the celebration and the
 * wardrobe. ShowIfNeeded raises a flag and queues the popup; Show fills a layout when that flag or
 * the second confirmation's flag is up, records which character was shown, then moves the shared
 * offer on. From there the manager's current character may differ from the one on screen, so
 * buying goes by the recorded name. Payment answers and the delayed placing of the figure arrive
 * later through weak references, while event subscriptions are dropped by hand on hide and
 * destroy.
 */
#include "shop/offers/CharactersAdPopup.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/FestivalPopupParts.h"
#include "shop/store/PopupManager.h"
#include "shop/store/PurchaseHandler.h"
#include "shop/store/SecondConfirmManager.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/front/FrontScreen.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/CharacterScreen.h"

using P = CharactersAdPopup;
using M = CharactersAdManager;
using CT = Characters::CharacterType;
using T = TGEventType;
using festival::SetText;
using festival::Shown;

namespace {
// Analytics code for where the player is now. It is worked out from the top screen and popup at
// the moment of the call, so the same tap logged after a popup closes could carry another code.
std::string PlaceCode() {
    return EventLog::CheckScreenAndPopupIds(UIScreenController::GetTopScreenName(),
                                            UIScreenController::getTopPup());
}
void Tint(ui::Widget* w, eng::Color32 c) {
    if (w) w->color = eng::Color(c);
}
// An empty id gives empty text without a lookup.
std::string TextOf(std::string_view id) {
    return id.empty() ? std::string() : Strings::Get(id);
}
// The "people using it" line of a character.
std::string Population(CT c) {
    const auto row = Characters::Find(c);
    // The row's figure grows by its own amount each day: 3000 in the row after 40 days prints
    // 120000. It is widened before the multiplication so the product is not cut to int, and a
    // character without a row prints 0.
    const long long n = static_cast<long long>(row ? row->usePopulation : 0) * Globals::DaysPassed();
    return Strings::Get(std::string_view("HOW_MANY_PEOPLE_USE"), {std::to_string(n)});
}
// Any value other than 2 or 3 falls back to the first wording, so an unexpected setting still
// labels the button.
std::string ClickTitleText(int clickTitle) {
    if (clickTitle == 2) return Strings::Get(std::string_view("POPUP_MANAGER_CLICK_2"));
    if (clickTitle == 3) return Strings::Get(std::string_view("POPUP_MANAGER_CLICK_3"), {"12"});
    return Strings::Get(std::string_view("POPUP_MANAGER_CLICK_1"));
}
// Points into the shared product table, or is null when the first prefix has no entry there;
// callers test it before use.
const PurcharseProfile* CharacterProfile() {
    const auto it = InAppData::inPurchaseData.find(std::string(InAppData::inAppCharacterPrefix[0]));
    return it == InAppData::inPurchaseData.end() ? nullptr : &it->second;
}
// The smallest font a label can print: a title too long for the layout still prints, at this size.
constexpr int kSmallestFont = 1;
// A rider (about eighteen units tall) at the design's scale 8 stands within the older layout's splat.
constexpr float kRiderUnit = 0.19f;
// The event screen's figure at the design's scale 8 stands from the splat's foot to below the title.
constexpr float kFigureUnit = 0.26f;
// The newer layout is drawn at full size, its rider a little smaller than the older one's.
constexpr float kNewLayoutUnit = 0.71f;
// Reading the name can itself pick an offer when none is stored, so this is not a pure query.
// Empty when the stored name is no character.
std::optional<CT> Offered() {
    return EnumFromName<CT>(M::lastRandomCharacterName(), true);
}
}  // namespace

// Queues the popup only when a character ad is scheduled, an offer is active, the tutorial is done
// and no challenge tip is on the front screen.
void P::ShowIfNeeded() {
    PlayerInfo& player = PlayerInfo::Instance();
    if (!PopupManager::AnyCharacterAd() || M::ActiveEventType() == T::None ||
        !player.Prompts().IsTutorialCompleted() || FrontScreen::isChallengeTipShowing)
        return;
    // Raised before queuing, because Show returns without filling a layout when neither this flag
    // nor fromSecondConfirm is set.
    shouldCallShow = true;
    UIScreenController::QueuePopup(std::string(NAME));
    // Marked and saved as soon as the popup is queued, without waiting for it to appear.
    player.Events().HasShownEventPopupToday(true);
    player.SaveIfDirty();
}

// Reads a setting written as three numbers parted by commas, such as "0,-20,5". The result is all
// or nothing: one bad part gives the whole default, never a mix of the two.
eng::Vec3 P::VerifySettingOnline(std::string_view key, eng::Vec3 defaultVal) {
    std::string text;
    if (!OnlineSettings::instance().TryGetValue(key, text)) return defaultVal;
    // Starts with one empty part so that back() is valid at the first character. Empty text
    // therefore counts as one part, and "1,2,3," as four; both give the default.
    std::vector<std::string> parts{""};
    for (char ch : text) {
        if (ch == ',')
            parts.emplace_back();
        else
            parts.back() += ch;
    }
    // A wrong number of parts falls back silently; only a part that does not parse is logged.
    if (parts.size() != 3) return defaultVal;
    float v[3];
    for (int i = 0; i < 3; ++i) {
        const auto parsed = ProfileClock::ParseDouble(parts[static_cast<std::size_t>(i)]);
        if (!parsed) {
            eng::Log::warning("Wrong pos, scale or rotation in Online Setting for the Event element: " +
                              std::string(key) + " \"" + text + "\"");
            return defaultVal;
        }
        v[i] = static_cast<float>(*parsed);
    }
    return {v[0], v[1], v[2]};
}

// Missing labels are logged but do not stop the setup. Without a model stage none of the extra
// models is made.
void P::Init() {
    UIPopUpScreen::Init();
    if (!_hoursLabel || !_titleLabel || !_clockLabel || !_messageTitleLabel || !_messageSecondTitleLabel ||
        !_checkItOutLabel)
        eng::Log::error("Not all the Serialized Fields in TGEventsPopup are set properly");
    if (!modelStage) return;
    // A model that is still alive is kept, so running this again adds no second copy; a prefab
    // that can not be made leaves its reference empty.
    for (auto [model, path] : {std::pair{&_specialPowerBoard, "Prefabs/Celebration/Rewards/SpecialBoard"},
                               std::pair{&_mysteryPowerup, "Prefabs/UI/EventElements/MysteryPowerup"},
                               std::pair{&_wechatHongbao, "Prefabs/UI/EventElements/RedPacket"}})
        if (!*model)
            if (eng::Node* made = modelStage->AddModel(path)) *model = eng::Ref<eng::Node>(*made);
}

// Fits the title to its length. Call it after the label's text is set, since it measures that
// text.
void P::setTitleLabel(ui::Label* label) {
    if (!label) return;
    eng::Xform& x = label->node().xform();
    // The layout's own size, read once: every showing fits from it, so long titles never shrink further.
    if (!titleFitRead_) {
        // A layout without a usable font size starts from 44.
        titleFontSize_ = label->fontSize > 0 ? label->fontSize : 44;
        titleFitRead_ = true;
    }
    // Position and size go back to the layout's own first, so a short title shown after a long one
    // is not left small and raised.
    x.setLocalPosition({-120, 41, -1});
    label->fontSize = titleFontSize_;
    // Markup does not print, so it must not count towards the length.
    const std::size_t length = ui::Label::stripMarkup(label->text).size();
    if (length < 7) return;
    // Each character past six takes 4.3 off the size, and the line rises by a third of that.
    const float d = static_cast<float>(length - 6) * 4.3f;
    // Ten characters at size 44: d is 17.2, the size becomes 27 and the line rises from 41 to
    // about 46.7. At seventeen, d is 47.3 and the size would fall below zero, so the smallest font
    // takes over.
    label->fontSize =
        std::max(kSmallestFont, static_cast<int>(static_cast<float>(titleFontSize_) - d + 0.5f));
    x.setLocalPosition({-120, 41 + d / 3, -1});
}

// The configured sprite decides the size too: 40 units square for the big button, 30 for any other
// name.
void P::SizeClose(ui::Sprite* close) {
    if (!close) return;
    Shown(&close->node(), true);
    const std::string sprite = PopupManager::GetCloseButtonType(PopupPopType::Characters);
    close->spriteName = sprite;
    const float side = sprite == "button_close_big" ? 40.0f : 30.0f;
    close->setSize(side, side);
}

// The order matters here: settle which character is offered, fill the layout, record the character
// as shown, then move the offer on for the next showing.
void P::Show() {
    UIPopUpScreen::Show();
    // The rider hidden with the popup stands again for the offer it was made for.
    if (eng::Node* m = model_.get(); m && _currentlyActiveEventType == T::ExpiredLimitedCharacter)
        m->activate(true);
    // A one-time request from the game-over flow; it is lowered at once so the next showing does
    // not skip a character as well.
    if (CharacterScreen::forceOnGameOverCharacter) {
        M::ChangeToNextReturnCharacter();
        CharacterScreen::forceOnGameOverCharacter = false;
    }
    if (fromSecondConfirm) M::getPreCharacterName();
    // Both subscriptions are made before the early return below, so a popup shown again with its
    // old contents still closes when the offer ends. Resuming the application checks as well as
    // the end event.
    finished_ = M::OnEventFinished().subscribeScoped([this] { HidePopupfNeeded(); });
    resumed_ = UIScreenController::OnApplicationResumed().subscribeScoped([this] { HidePopupfNeeded(); });
    // With neither flag up the popup keeps what it was last filled with: nothing is recorded, the
    // offer does not step on and no exposure is logged.
    if (!shouldCallShow && !fromSecondConfirm) return;
    // Kept for the whole showing; the button and the purchase answers go by this type even if the
    // schedule changes meanwhile.
    _currentlyActiveEventType = M::ActiveEventType();
    const bool fresh = PopupManager::IsNewPopup(PopupPopType::Characters);
    Shown(newPrefab, fresh);
    Shown(oldPrefab, !fresh);
    if (fresh) {
        SizeClose(_newCloseButton);
        FillNewLayout();
    } else {
        SizeClose(_closeButton2);
        FillOldLayout();
    }
    // Must come before the step below. With A on screen and B next in the list, A is stored here,
    // the offer moves to B, and a tap on the button still buys A.
    if (_currentlyActiveEventType == T::ExpiredLimitedCharacter)
        M::LastTimeShownReturnCharacter(M::lastRandomCharacterName());
    M::ChangeToNextReturnCharacter();
    if (PopupManager::ShowCharacterAdInFrontUI()) M::getPreCharacterName();
    // Both requests are used up, so another Show needs a new one before it fills the layout and
    // moves the offer again.
    shouldCallShow = false;
    fromSecondConfirm = false;
    EventLog::LogStr(EventLogType::ExposureRate, PlaceCode(), std::string(EventLog::limitedCharacter));
}

// Fills the newer layout from the character's catalogue row. It runs before Show moves the offer
// on, so the texts and the figure describe the same character.
void P::FillNewLayout() {
    const auto c = Offered();
    const auto row = c ? Characters::Find(*c) : std::nullopt;
    if (!c || !row) {
        // No offer to fill: the popup says so and the buy button stays off.
        SetText(_newNameTitle, "");
        SetText(_newNumberLabel, "");
        SetText(_newDescLabel, Strings::Get(std::string_view("EVENT_POPUP_NOT_AVAILABLE_DESCRIPTION")));
        SetText(_newBuyLabel, "");
        SetText(_tipContent, "");
        DropModel();
        return;
    }
    SetText(_newNameTitle, TextOf(row->name));
    SetText(_newNumberLabel, Population(*c));
    SetText(_newDescLabel, TextOf(row->returnCharacterPopupDescription));
    SetText(_newBuyLabel, ClickTitleText(PopupManager::GetClickTitle(PopupPopType::Characters)));
    // Without a product profile the tip keeps the text it already had.
    if (const PurcharseProfile* product = CharacterProfile())
        SetText(_tipContent, festival::TipWithPrice(product->desc, product->price));
    bool found = false;
    const CT shown = M::GetEventElementType<CT>(found);
    // The old figure goes first: ShowModel overwrites model_, and a figure still held there would
    // stay on the stage with nothing pointing to it.
    DropModel();
    ShowModel(shown, container5Bg, NEW_LAYOUT);
}

// Fills the older layout in passes: general texts from the manager first, then the returning
// character's own texts over them, then the "not available" message over both when no event is
// active. Reordering the passes would let the general texts win.
void P::FillOldLayout() {
    const T type = _currentlyActiveEventType;
    if (type == T::ExpiredLimitedCharacter) {
        Shown(_goToItemButton, true);
        if (_bgFill) _bgFill->setSize(279, 303);
        if (_bgOutline) _bgOutline->setSize(290, 315);
        if (_listBgStripes)
            for (const auto& stripe : _listBgStripes->children())
                Tint(stripe->get<ui::Widget>(), GlobalColors::EVENTS_POPUP_STRIPES_NORMAL);
    }
    std::string first, second;
    M::GetCurrentEventPopupTitle(first, second);
    SetText(_hoursLabel, first);
    SetText(_titleLabel, second);
    // After the text is set, because the fit is measured from it.
    setTitleLabel(_titleLabel);
    Shown(_twoLinesDescription, true);
    Shown(_jackpotBottomElements, false);
    Shown(_jackpotTopElements, false);
    std::string d1, d2;
    M::GetCurentEventPopupDescription(d1, d2);
    SetText(_messageTitleLabel, d1);
    SetText(_messageSecondTitleLabel, d2);
    const auto c = Offered();
    if (type == T::ExpiredLimitedCharacter && c) {
        const auto row = Characters::Find(*c);
        // Replaces the second message line set just above; a character without a row keeps the
        // manager's text.
        if (row) SetText(_messageSecondTitleLabel, TextOf(row->returnCharacterPopupDescription));
        // The returning-character offer shows no countdown: the clock gives way to the line with
        // the number of people using the character.
        if (_clockLabel) Shown(&_clockLabel->node(), false);
        SetText(labelTitleLine3, Population(*c));
        if (labelTitleLine3) Shown(&labelTitleLine3->node(), true);
        SetText(_hoursLabel, Strings::Get(std::string_view("EVENTS_POPUP2_TITLE0")));
        SetText(labelTriangle0, Strings::Get(std::string_view("EVENTS_POPUP2_TRIANGLE_LABEL0")));
        SetText(labelTriangle1, Strings::Get(std::string_view("EVENTS_POPUP2_TRIANGLE_LABEL1")));
    }
    Tint(_bottomDescriptionBoxSprite, GlobalColors::EVENTS_POPUP_DESCRIPTION_BOX_NORMAL_COLOR);
    Tint(_topSplatSprite, GlobalColors::EVENTS_POPUP_SPLASH_COLOR);
    Tint(_glowEffectSprite, GlobalColors::EVENTS_POPUP_GLOW_DEFAULT_COLOR);
    Shown(CoinsToBuy, false);
    Shown(Triangle, true);
    const int clickTitle = PopupManager::GetClickTitle(PopupPopType::Characters);
    SetText(_checkItOutLabel, ClickTitleText(clickTitle));
    // This wording goes without the triangle that was switched on above.
    if (clickTitle == 3) Shown(Triangle, false);
    // Exactly the children named after the active type are switched on; with no event all of them
    // go off.
    if (_states)
        for (const auto& state : _states->children())
            state->activate(type != T::None && state->name() == NameOf(type));
    if (type == T::None) {
        SetText(_messageTitleLabel, Strings::Get(std::string_view("EVENT_POPUP_NOT_AVAILABLE_DESCRIPTION")));
        SetText(_messageSecondTitleLabel, "");
    }
    const std::string name = M::UnlockedElementNameForCurrentEvent();
    bool found = false;
    const CT shown = M::GetEventElementType<CT>(found);
    // For the two character types the figure is made anew at each filling, since the character may
    // have changed. For other types a figure already standing is kept, and the test below then
    // ends the method.
    if (type == T::ExpiredLimitedCharacter || type == T::CharacterDay) DropModel();
    if (name.empty() || model_.get()) return;
    // A name that gives no catalogue character is logged and no figure is made; the texts filled
    // above stay.
    if (!Characters::Find(shown)) {
        eng::Log::error("Limited character name is not accurate from Online Setting! : " + name);
        return;
    }
    ShowModel(shown, _topSplatSprite, OldLayoutPlacement(type));
}

// Each of the three settings is looked up on its own, so an unreadable scale falls back to the
// type's default scale while a valid offset still applies. Types other than the two character ones
// get the empty placement and read no settings.
P::Placement P::OldLayoutPlacement(T type) {
    if (type != T::ExpiredLimitedCharacter && type != T::CharacterDay) return {};
    const Placement& d = type == T::CharacterDay ? CHARACTER_DAY : LIMITED_CHAR;
    return {VerifySettingOnline(POSITION_KEY, d.offset), VerifySettingOnline(ROTATION_KEY, d.rotation),
            VerifySettingOnline(SCALE_KEY, d.scale)};
}

// Makes the figure, stands it on the stage and leaves the final placing to the end of the frame.
// Drop any earlier figure before calling, because model_ is simply overwritten.
void P::ShowModel(CT c, ui::Widget* host, Placement placement) {
    if (!modelStage || !host) return;
    modelStage->SetShown(true);
    eng::Node* made = nullptr;
    // The event screen's whole figure in its pose, as the character list draws it.
    const auto row = Characters::Find(c);
    if (CharacterModelPreviewFactory* factory = CharacterModelPreviewFactory::Instance(); factory && row) {
        // The callback writes to a local by reference and the result is tested right after, so
        // this relies on the factory answering before the call returns.
        factory->GetEventScreenModel(std::string(row->modelName), 0, [&made](eng::Node* m) { made = m; });
        if (made) {
            modelStage->Stand(*made, *host, {}, placement.rotation, placement.scale);
            made->activate(false);  // shown once placed, after the layout has settled
        }
    }
    if (!made) {
        eng::Log::warning("Can not instantiate limited character from Online Settings");
        return;
    }
    // Both model_ and the routine hold references, not raw pointers: a refill or a closing popup
    // may destroy the figure before the frame ends.
    model_ = eng::Ref<eng::Node>(*made);
    startRoutine(DelayPositioning(model_, eng::Ref<ui::Widget>(*host), placement), "DelayPositioning");
}

eng::Routine P::DelayPositioning(eng::Ref<eng::Node> model, eng::Ref<ui::Widget> host, Placement placement) {
    // The layout settles within the frame; the offer's placement (offset, turn and size in the popup's
    // design units) follows at its end.
    co_yield eng::EndOfFrame{};
    // Read again after the wait. If the figure or its host went in the meantime there is nothing
    // to place.
    eng::Node* m = model.get();
    ui::Widget* h = host.get();
    if (!m || !h || !modelStage) co_return;
    // The newer layout is drawn at full size, its design units smaller than the older one's; the offset
    // moves the rider within its host at the same proportion as its size.
    const bool fresh = h == container5Bg;
    // At the design's scale 8 the older layout gives 8 * 0.26 = 2.08, the newer one 8 * 0.19 *
    // 0.71, about 1.08.
    const float unit = fresh ? kRiderUnit * kNewLayoutUnit : kFigureUnit;
    // The figure's offset is in its layout's own units (the older layout is drawn scaled).
    const eng::Node* layout = fresh ? newPrefab : oldPrefab;
    // Only x is read, so the layout is taken to be scaled evenly. Without a layout node the offset
    // is used as it stands.
    const float offsetUnit = layout ? layout->xform().localScale().x : 1.0f;
    modelStage->Place(*m, *h, placement.offset * offsetUnit, placement.rotation, placement.scale * unit);
}

// Destroyed at once, not at some later point, so the old and the new figure never stand on the
// stage together during a refill.
void P::DropModel() {
    // Only the rider goes: the other event types' models stay on the stage with the popup.
    if (eng::Node* m = model_.get()) m->world().destroyNow(*m);
    model_ = {};
}

// Switches off the models on the stage and stops listening for the offer's end. The celebration
// subscription is left alone on purpose of the flow: a purchase closes this popup before its
// celebration ends, and that callback must still run.
void P::Hide() {
    UIPopUpScreen::Hide();
    for (eng::Node* m : {model_.get(), _specialPowerBoard.get(), _mysteryPowerup.get(), _wechatHongbao.get()})
        if (m) m->activate(false);
    finished_.reset();
    resumed_.reset();
}

// Rewrites the countdown from the manager's time left, keeping no count of its own, so a pause can
// not make it drift.
void P::update() {
    if (!_clockLabel || !node().isActiveInTree()) return;
    const std::int64_t left = M::TimeLeftInSeconds();
    if (left <= 0) {
        _clockLabel->text = Strings::Get(std::string_view("EVENT_POPUP_EVENT_EXPIRED"));
        return;
    }
    char buf[32];
    // Hours are not wrapped into days: 93784 seconds left prints 26:03:04.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                  static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    _clockLabel->text = Strings::Get(std::string_view("EVENTS_POPUP_CLOCK"), {buf});
}

// Handles the buy button. After the logging it takes one of three ways: third-party payment with a
// confirmation, the coin purchase, or the in-app purchase. All of them end in the same two
// callbacks.
void P::GoToEventItem() {
    if (_currentlyActiveEventType == T::None) return;
    const std::string screen = UIScreenController::GetTopScreenName();
    // Logged ahead of the in-progress check, so repeated taps are counted even when they start
    // nothing.
    EventLog::LogStr(EventLogType::ClickRate, PlaceCode(), std::string(EventLog::limitedCharacter));
    if (_currentlyActiveEventType != T::ExpiredLimitedCharacter) return;
    const std::string typeName(NameOf(_currentlyActiveEventType));
    if (screen == "FrontUI") EventLog::LogStr(EventLogType::clickMainRoleBackButton, typeName, typeName);
    if (screen == "GameoverUI") EventLog::LogStr(EventLogType::clickRoleBackButton, typeName, typeName);
    // A purchase under way swallows further taps. The success and failure answers lower the flag;
    // with telecom payment it is never raised.
    if (_purchaseInProgress) return;
    if (!OnlineSettings::instance().IsTelecomPay()) _purchaseInProgress = true;
    CharacterScreen::needToRefreshReturnCharacter = true;
    CharacterScreen::needToCenterOnLastSelectedCharacter = false;
    // The recorded name, not the manager's current one, which Show has already moved on.
    const auto b = EnumFromName<CT>(M::LastTimeShownReturnCharacter(), true);
    if (!b) {
        eng::Log::warning("EventsPopup2: no character was shown to buy");
        _purchaseInProgress = false;
        return;
    }
    // The answer may come after the popup was destroyed; the reference is then empty and the
    // callback does nothing.
    eng::Ref<P> self(this);
    const auto success = [self](bool, int) {
        if (P* p = self.get()) p->PurchaseSuccessful();
    };
    const auto failure = [self] {
        if (P* p = self.get()) p->PurchaseFailure();
    };
    const ThirdPaymentStruct* third = ThirdPaymentManager::thirdPayment();
    PlayerInfo& player = PlayerInfo::Instance();
    const int last = player.Purchases().thirdLastPayType();
    // Third-party payment needs its game-over switch on, and either openAll or a payment type used
    // before. With openAll at 0 and no earlier type, the purchase goes the ordinary way below.
    if (third && third->gameover == 1 && (third->openAll == 1 || last != 0)) {
        if (OnlineSettings::instance().PopupToScreen()) _purchaseInProgress = false;
        SecondConfirmManager& confirm = SecondConfirmManager::instance();
        confirm.clearProfile();
        confirm.confirmType = SecondConfirmType::package;
        // The money product that grants this character alone; the confirmation's answer reaches us
        // through the callbacks the record holds.
        const std::string product = festival::CharacterProduct(*b);
        confirm.characterName = *b;
        confirm.btnBuyInCharactersAdPopup = this;
        confirm.mSuccessCallBack = success;
        confirm.mFailureAction = failure;
        // The confirmation shows and charges the price of the product it buys (the first prefix's
        // profile prices another product when the character has a product of its own).
        const PurcharseProfile* profile = CharacterProfile();
        const auto row = Characters::Find(*b);
        confirm.setProfile(profile ? profile->lastPopup : std::string(NAME), row ? TextOf(row->name) : "",
                           festival::ProductPrice(product), product, profile ? profile->desc : "");
        // For these two earlier payment types with confirmType 2 the store is asked straight away,
        // and the confirmation is only wanted if that fails. Otherwise the confirmation popup
        // comes first.
        if ((last == 1 || last == 3) && third->confirmType == 2) {
            Globals::SetThirdPayType();
            confirm.shouldShowSecondConfirmIfFail = true;
            // The store is asked for the very product and price the confirmation names.
            InAppManager::Instance().BuyExpiredLimitedCharacter(
                product, {[success](const std::string&) { success(false, 0); }, failure},
                festival::ProductPrice(product));
        } else {
            UIScreenController::QueuePopup(std::string(UIScreens::SECONDECONFIRM_POPUP), true);
        }
        // Closed on both ways; the answer still arrives through the callbacks stored in the
        // confirmation or handed to the store.
        UIScreenController::ClosePopup(&node());
        return;
    }
    // On the front screen the offer leaves before the purchase starts. On other screens it stays
    // up until the purchase succeeds.
    if (screen == "FrontUI") UIScreenController::ClosePopup(&node());
    if (OnlineSettings::instance().ShowCoinsToBuyCharacterAd())
        PurchaseHandler::Instance().PurchaseCharacter(*b, 0, success, failure,
                                                      PurchaseHandler::Buyer::offerPopup);
    else
        PurchaseHandler::Instance().StartPurchaseCharacterWithInapp(*b, success, failure);
}

// Runs once payment went through: closes what is on screen, selects the bought character, starts
// its unlock animation and saves. Dropping the character from the offer waits for the celebration
// to close.
void P::PurchaseSuccessful() {
    const std::string screen = UIScreenController::GetTopScreenName();
    // The success popup on top is left for the player to read.
    if (UIScreenController::getTopPup() != "PurchaseSuccessPopup") CloseOnScreen();
    if (_currentlyActiveEventType == T::ExpiredLimitedCharacter) {
        if (screen == "FrontUI")
            EventLog::LogStr(EventLogType::clickMainRoleButtonSuccess, "clickMainRoleButtonSuccess", "1");
        if (screen == "GameoverUI")
            EventLog::LogStr(EventLogType::clickRoleButtonSuccess, "clickRoleButtonSuccess", "1");
    }
    // Subscribed before the unlock animation starts below, so the closing of the celebration can
    // not be missed.
    celebration_ = CelebrationPopup::CloseCelebrationPopupEventHandler().subscribeScoped(
        [this] { UnlockCharacterAnimationCallback(); });
    _purchaseInProgress = false;
    fromSecondConfirm = false;
    isFromCharactersAdPopupToCelebration = true;
    PlayerInfo& player = PlayerInfo::Instance();
    const std::string boughtName = M::LastTimeShownReturnCharacter();
    if (const auto b = EnumFromName<CT>(boughtName, true)) {
        player.Collection().currentCharacter(*b);
        // A run being loaded rebuilds its runner in the bought character.
        const auto row = Characters::Find(*b);
        if (CharacterModel* runner = CharacterModel::Runner(); runner && row)
            runner->ChangeCharacterModel(std::string(row->modelName), player.Collection().currentThemeIndex(),
                                         false, false, false, false);
        EventLog::LogStr(EventLogType::BuyCharactor, "BuyCharactor", M::lastRandomCharacterName());
        UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(*b), 0);
    }
    player.Save();
}

// Second half of a successful purchase, run when the celebration closes.
void P::UnlockCharacterAnimationCallback() {
    // One purchase answers one celebration; a later one for some other reward must not refresh the
    // offer again.
    celebration_.reset();
    if (UIScreenController::isInstanced()) {
        if (eng::Node* m = model_.get()) m->activate(false);
        if (UIScreenController::GetTopScreenName() == "GameoverUI" &&
            UIScreenController::getTopPup() != "PurchaseSuccessPopup")
            CloseOnScreen();
    }
    // Outside the interface checks, so the bought character leaves the offer even when no screen
    // controller exists.
    M::RefreshReturnCharacterName();
    if (UIScreenController::isInstanced() && UIScreenController::GetTopScreenName() == "FrontUI") {
        // Set before the push, so the wardrobe finds it already raised when it opens.
        CharacterScreen::forceCenterOnEventCharacter = true;
        UIScreenController::PushScreen("CharacterScreen");
    }
}

// Lowers the in-progress flag so the button works again. On the front screen the player is taken
// to the wardrobe instead; elsewhere the popup stays open for another try.
void P::PurchaseFailure() {
    _purchaseInProgress = false;
    fromSecondConfirm = false;
    if (UIScreenController::isInstanced() && UIScreenController::GetTopScreenName() == "FrontUI") {
        if (eng::Node* m = model_.get()) m->activate(false);
        CloseOnScreen();
        CharacterScreen::forceCenterOnEventCharacter = true;
        UIScreenController::PushScreen("CharacterScreen");
    }
}

void P::CloseOnScreen() {
    // Once this popup has gone (closed by the buy itself), the one on screen is its purchase's
    // confirmation, which closes, or another offer's popup, which stays.
    const std::vector<std::string> open = UIScreenController::popupQueueNames();
    // Looks through the whole queue, not only at the top, since this popup may lie under another
    // one.
    if (std::find(open.begin(), open.end(), NAME) != open.end())
        UIScreenController::ClosePopup(&node());
    else if (UIScreenController::getTopPup() == UIScreens::SECONDECONFIRM_POPUP)
        UIScreenController::CloseTopPopup();
}

// Called at the offer's end and on resuming, but closes the popup only if it is showing and no
// offer is active any more; resuming during a running offer changes nothing.
void P::HidePopupfNeeded() {
    if (!node().isActiveInTree() || M::ActiveEventType() != T::None) return;
    for (eng::Node* m : {model_.get(), _specialPowerBoard.get()})
        if (m) m->activate(false);
    UIScreenController::ClosePopup(&node());
}

void P::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

// The handlers capture this object, so they must be gone before it is.
void P::onDestroy() {
    finished_.reset();
    resumed_.reset();
    celebration_.reset();
}

// These flags are static and would carry over from one test to the next.
void P::ResetForTests() {
    shouldCallShow = false;
    fromSecondConfirm = false;
    isFromCharactersAdPopupToCelebration = false;
}

// A cloned popup starts with pointers into the original's tree; each is swapped for its
// counterpart in the copy. A new pointer field set by the layout needs an entry here as well as in
// registerType, or the clone would change the original's widgets.
void P::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    for (ui::Label** l :
         {&_newNameTitle, &_newDescLabel, &_newNumberLabel, &_newBuyLabel, &_tipContent, &_hoursLabel,
          &_titleLabel, &_clockLabel, &_messageTitleLabel, &_messageSecondTitleLabel, &_checkItOutLabel,
          &labelTitleLine3, &labelTriangle0, &labelTriangle1})
        *l = map.map(*l);
    for (eng::Node** n :
         {&newPrefab, &oldPrefab, &_twoLinesDescription, &_goToItemButton, &Triangle, &CoinsToBuy,
          &_listBgStripes, &_jackpotBottomElements, &_jackpotTopElements, &_states})
        *n = map.map(*n);
    for (ui::Widget** w : {&container5Bg, &_bgFill, &_bgOutline, &_topSplatSprite,
                           &_bottomDescriptionBoxSprite, &_glowEffectSprite})
        *w = map.map(*w);
    _newCloseButton = map.map(_newCloseButton);
    _closeButton2 = map.map(_closeButton2);
    modelStage = map.map(modelStage);
}

// Makes the layout's fields known to the type registry by their member names, so renaming a member
// also changes the name it is registered under.
void P::registerType() {
    eng::TypeRegistry::add<P>("CharactersAdPopup", {UISCREEN_FIELDS(P),
                                                    ENG_FIELD(P, newPrefab),
                                                    ENG_FIELD(P, oldPrefab),
                                                    ENG_FIELD(P, _newNameTitle),
                                                    ENG_FIELD(P, _newDescLabel),
                                                    ENG_FIELD(P, _newNumberLabel),
                                                    ENG_FIELD(P, _newBuyLabel),
                                                    ENG_FIELD(P, _tipContent),
                                                    ENG_FIELD(P, _newCloseButton),
                                                    ENG_FIELD(P, container5Bg),
                                                    ENG_FIELD(P, _hoursLabel),
                                                    ENG_FIELD(P, _titleLabel),
                                                    ENG_FIELD(P, _clockLabel),
                                                    ENG_FIELD(P, _messageTitleLabel),
                                                    ENG_FIELD(P, _messageSecondTitleLabel),
                                                    ENG_FIELD(P, _checkItOutLabel),
                                                    ENG_FIELD(P, labelTitleLine3),
                                                    ENG_FIELD(P, labelTriangle0),
                                                    ENG_FIELD(P, labelTriangle1),
                                                    ENG_FIELD(P, _twoLinesDescription),
                                                    ENG_FIELD(P, _goToItemButton),
                                                    ENG_FIELD(P, Triangle),
                                                    ENG_FIELD(P, CoinsToBuy),
                                                    ENG_FIELD(P, _bgFill),
                                                    ENG_FIELD(P, _bgOutline),
                                                    ENG_FIELD(P, _topSplatSprite),
                                                    ENG_FIELD(P, _bottomDescriptionBoxSprite),
                                                    ENG_FIELD(P, _glowEffectSprite),
                                                    ENG_FIELD(P, _listBgStripes),
                                                    ENG_FIELD(P, _jackpotBottomElements),
                                                    ENG_FIELD(P, _jackpotTopElements),
                                                    ENG_FIELD(P, _states),
                                                    ENG_FIELD(P, _closeButton2),
                                                    ENG_FIELD(P, modelStage)});
}
