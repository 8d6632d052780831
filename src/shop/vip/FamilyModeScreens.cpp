/*
 * Sells a family mode, shows its state on a settings entry and lets its buyer switch it on and off
 * behind a number code. The entry leads a buyer to the code gate and others to the purchase popup,
 * which waits for the success event, has ParentsModelManager deliver the order and moves on to the
 * character screen. The gate draws its keypad digits and three-digit code anew at each show;
 * passing it flips the mode and resumes a purchase parked in InAppManager. Whether the mode is
 * bought and on is read from ParentsModelManager, so these classes keep no copy of it.
 */
#include "shop/vip/FamilyModeScreens.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Font.h"
#include "framework/analytics/EventLog.h"
#include "framework/random/KRandom.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/wardrobe/UIModelController.h"

using Tovrik::TimeSpan;

namespace {

void logEvent(EventLogType type, const char* name) {
    EventLog::LogStr(type, name, "1");
}

// A null label is skipped, so a layout may leave one out without the callers having to check.
void setText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

void show(ui::Label* l, bool on) {
    if (l) l->node().activate(on);
}

// Carries the slide-in that follows a family-mode purchase by a second, on an object of its own that
// outlives the closed popup and a change of scene.
class DelayedUnlockSlideIn : public eng::Script {
  public:
    static constexpr float kDelay = 1.0f;
    // The object of the latest start. It lets a new start find and replace one that is still
    // waiting.
    static inline eng::Ref<eng::Node> carrier;

    // A carrier still waiting is destroyed first, so there is one at a time and the delay counts
    // from the latest purchase.
    static void Start(eng::World& world) {
        if (eng::Node* old = carrier.get()) world.destroy(*old);
        eng::Node& n = world.create("OnlineSettingsDownloader");
        world.keepAcrossScenes(n);
        carrier = &n;
        n.add<DelayedUnlockSlideIn>();
    }
    void start() override {
        // The handle goes in as a parameter because a coroutine keeps its parameters in its own
        // frame; a lambda capture would be gone with the temporary lambda after the first
        // suspension.
        startRoutine([](eng::Ref<DelayedUnlockSlideIn> self) -> eng::Routine {
            co_yield eng::RealSeconds{kDelay};
            UIScreenController::QueueSlideIn(UIScreenController::SlideInType::Unlock,
                                             Strings::Get("PARENT_MODE_POPUP_PACKAGE"));
            // The script is looked up again after the wait, as it may have been destroyed
            // meanwhile; otherwise the carrier removes itself once its slide-in is queued.
            if (DelayedUnlockSlideIn* s = self.get()) s->world().destroy(s->node());
        }(this));
    }
};

}  // namespace

// From one full day on, only whole days are told: 1 day 5 hours gives the text for 1 day, with no
// clock and no suffix whatever withSuffix says. Below a day it is a clock with two digits a part,
// such as 05:07:09.
std::string FamilyModeTimeLeftText(const TimeSpan& left, bool withSuffix) {
    const int64_t days = left.ticks / TimeSpan::TicksPerDay;
    if (days >= 1) return Strings::Get("PARENTMODE_TIME1", {std::to_string(days)});
    std::array<char, 32> buf{};
    std::snprintf(buf.data(), buf.size(), "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
    if (!withSuffix) return buf.data();
    // The suffix follows the time directly (a language that wants a space has it in its text).
    return std::string(buf.data()) + Strings::Get("PARENTMODE_TIME");
}

// ---- the settings entry

bool FamilyMode::isHasFamilyMode() {
    // The sale window comes from two settings and includes both of its ends. A value that yields
    // no date counts as 1 January 1970, so a bad end date closes the window, while a bad start
    // date leaves the end date alone to decide.
    const OnlineSettings& s = OnlineSettings::instance();
    const auto date = [&](const char* key) {
        const auto d = ParentsModelManager::DateOfNumber(s.GetValue(key, 10101010));
        return d.value_or(Tovrik::DateTime::FromParts(1970, 1, 1));
    };
    const Tovrik::DateTime now = Tovrik::CDateTime::Now();
    return date("family_mode_start_time") <= now && date("family_mode_end_time") >= now;
}

// The entry stays visible for a buyer even outside the sale window; for others it switches its own
// node off when the window is closed.
void FamilyMode::onEnable() {
    const bool bought = ParentsModelManager::Instance().HasBought();
    if (!bought && !isHasFamilyMode()) {
        node().activate(false);
        return;
    }
    ShowButtonLabel();
}

// The countdown belongs to the offer, so it is blanked once the mode is bought and otherwise
// rewritten at each update.
void FamilyMode::update() {
    if (ParentsModelManager::Instance().HasBought()) {
        setText(timeLabel, "");
        return;
    }
    timeLeft = ParentsModelManager::Instance().ParentModeTimeLeft();
    setText(timeLabel, FamilyModeTimeLeftText(timeLeft, false));
}

void FamilyMode::ShowButtonLabel() {
    const ParentsModelManager& m = ParentsModelManager::Instance();
    setText(mainTitle, Strings::Get("FAMILY_MODE"));
    if (!m.HasBought()) {
        setText(description, Strings::Get("FAMILY_MODE_VALUE"));
        return;
    }
    // The division drops the part of a day: 47 hours left give 1, 20 hours give 0. With the mode
    // on, 0 selects the text without a number; with it off, the number is shown as it is.
    const int64_t days = (m.EndDate() - Tovrik::CDateTime::Now()).ticks / TimeSpan::TicksPerDay;
    const std::string d = std::to_string(days);
    if (m.IsOn())
        setText(description, days >= 1 ? Strings::Get("FAMILY_MODE_LEFT_END_DAYS", {d, ""})
                                       : Strings::Get("FAMILY_MODE_LEFT_NO_DAYS"));
    else
        setText(description, Strings::Get("FAMILY_MODE_END_DAYS", {d, ""}));
}

void FamilyMode::OnClickFamilyModeButton() {
    UIScreenController::QueuePopup(ParentsModelManager::Instance().HasBought() ? FamilyModePopup::NAME
                                                                               : ParentModePopup::NAME);
    // The next popup is queued before this call, which closes the popup now on screen to make way
    // for it.
    UIScreenController::ClosePopup();
}

void FamilyMode::registerType() {
    eng::TypeRegistry::add<FamilyMode>("FamilyMode",
                                       {ENG_FIELD(FamilyMode, mainTitle), ENG_FIELD(FamilyMode, description),
                                        ENG_FIELD(FamilyMode, timeLabel)});
}

// ---- the purchase popup

void ParentModePopup::Show() {
    UIPopUpScreen::Show();
    setText(originalPriceLabel, Strings::Get("PARENTMODE_OROGINALPRICE"));
    setText(valueLabel, Strings::Get("PARENTMODE_VALUE"));
    setText(priceLabel, Strings::Get("PARENTMODE_PRICE"));
    std::string t1, t2;
    ParentsModelManager::Instance().GetTitle(t1, t2);
    setText(title1Label, t1);
    setText(title2Label, t2);
    setText(modeLabel, Strings::Get("PARENTMODE_MODE"));
}

void ParentModePopup::onEnable() {
    // A handler left from an earlier opening never runs twice.
    purchased_.reset();
}

void ParentModePopup::update() {
    setText(timeLabel, FamilyModeTimeLeftText(ParentsModelManager::Instance().ParentModeTimeLeft(), true));
}

void ParentModePopup::GoToButton() {
    logEvent(EventLogType::clickBuyFamilyModeNumber, "clickBuyFamilyModeNumber");
    const std::string product(InAppData::inAppTier32);
    // The ids of this product's orders already in the ledger, taken before the purchase starts.
    // With A and B in it, a press that opens C finishes C, and a late answer for B is left alone.
    std::set<std::string> earlier;
    for (const PurchaseOrder& o : InAppManager::Instance().Ledger().orders())
        if (o.productId == product) earlier.insert(o.id);
    const ThirdPaymentStruct* third = ThirdPaymentManager::thirdPayment();
    // The second confirmation needs a third-payment setting with gameover at 1, and then either
    // openAll at 1 or a player whose last third-party pay type is not 0. Without a setting the
    // purchase starts directly.
    const bool confirm = third && third->gameover == 1 &&
                         (third->openAll == 1 || PlayerInfo::Instance().Purchases().thirdLastPayType() != 0);
    if (confirm) {
        // Here the purchase starts later, from the confirmation popup, so the subscription has to
        // be in place before this popup gives way to it.
        ListenForOrder(std::move(earlier));
        SecondConfirmManager& sc = SecondConfirmManager::instance();
        sc.confirmType = SecondConfirmType::package;
        sc.appid = product;
        if (const PurcharseProfile* row = InAppData::inPurchaseData.get(product))
            sc.setProfile(row->lastPopup, row->desc, row->price, product, "1");
        // Closed before the push: closing the popup on screen after it would close the confirmation.
        UIScreenController::ClosePopup();
        UIScreenController::PushPopup(std::string(UIScreens::SECONDECONFIRM_POPUP));
        return;
    }
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(product, "", 0.0f, false, nullptr, NAME);
    // Subscribed once the purchase has started: an earlier order timing out in it empties the event.
    if (order.state != PurchaseOrder::State::Failed) ListenForOrder(std::move(earlier));
    // This popup, also when the purchase put the family-mode gate in front of it.
    UIScreenController::ClosePopup(&node());
}

void ParentModePopup::ListenForOrder(std::set<std::string> earlier) {
    // One subscription however often buy is pressed. It finishes the order this press buys, the one of
    // the product opened from the press on (at once, or once the second confirmation is given); a late
    // answer for an order opened before is finished by the delivery itself.
    purchased_.reset();
    // The set of earlier ids moves into the handler, which needs it long after GoToButton has
    // returned. The handler also holds this popup's address, so the connection must not outlive
    // the popup.
    purchased_ = InAppManager::eventBuyUnlockParentModeSuccessfully.subscribeScoped(
        [this, earlier = std::move(earlier)](const PurchaseOrder& o) {
            // An order without an id cannot be told from an earlier one, so it is passed over too.
            if (o.id.empty() || earlier.contains(o.id)) return;
            InAppManager::TakeOrder(o);
            PurchaseSuccess(o);
        });
}

// Ends the subscription first, so that one purchase is finished once. If the manager does not
// deliver the order, the steps below are skipped: no slide-in, no change of screen.
void ParentModePopup::PurchaseSuccess(const PurchaseOrder& order) {
    logEvent(EventLogType::clickBuySuccessFamilyModeNumber, "clickBuySuccessFamilyModeNumber");
    purchased_.reset();
    if (!ParentsModelManager::Instance().Deliver(order)) return;
    // Started while the popup is still open, since the world is reached through it; the slide-in
    // then appears over the character screen.
    DelayedUnlockSlideIn::Start(world());
    UIScreenController::ClosePopup();
    UIScreenController::PushScreen("CharacterScreen");
    if (UIModelController* models = UIModelController::Instance()) models->ActivateCharacterModel();
}

// Drops the subscription, so this popup no longer finishes an answer that comes after the failure.
void ParentModePopup::PurchaseFail() {
    purchased_.reset();
}

void ParentModePopup::OnClose() {
    UIScreenController::ClosePopup();
}

void ParentModePopup::ShowPackagePopUpIfNeeded() {
    // Logged ahead of the check for a buyer, so calls that open no popup count as well.
    logEvent(EventLogType::clickParentModePopupNumber, "clickParentModePopupNumber");
    if (ParentsModelManager::Instance().HasBought()) return;
    UIScreenController::QueuePopup(NAME);
    PlayerInfo& p = PlayerInfo::Instance();
    // Marked for today and saved as soon as the popup is queued, without waiting for it to be
    // seen.
    p.DailyRecords().HasShownParentModePopupToday(true);
    p.SaveIfDirty();
}

void ParentModePopup::registerType() {
    eng::TypeRegistry::add<ParentModePopup>(
        "ParentModePopup", {UISCREEN_FIELDS(ParentModePopup), ENG_FIELD(ParentModePopup, originalPriceLabel),
                            ENG_FIELD(ParentModePopup, valueLabel), ENG_FIELD(ParentModePopup, priceLabel),
                            ENG_FIELD(ParentModePopup, title1Label), ENG_FIELD(ParentModePopup, title2Label),
                            ENG_FIELD(ParentModePopup, modeLabel), ENG_FIELD(ParentModePopup, timeLabel)});
}

// ---- the explanation

void AboutFamilyMode::Show() {
    UIPopUpScreen::Show();
    setText(mainTitle, Strings::Get("ABOUT_FAMILY_MODE"));
}

void AboutFamilyMode::OnClose() {
    UIScreenController::ClosePopup();
}

void AboutFamilyMode::registerType() {
    eng::TypeRegistry::add<AboutFamilyMode>(
        "AboutFamilyMode", {UISCREEN_FIELDS(AboutFamilyMode), ENG_FIELD(AboutFamilyMode, mainTitle)});
}

// ---- the gate

void NumberButtonHelper::Init(int digit) {
    number = digit;
    setText(numberLabel, std::to_string(digit));
    if (buttonSprite) buttonSprite->color = eng::Color(GlobalColors::FAMILY_MODE_DESCRIPTION_BUTTON_ICON);
}

// Does nothing until FamilyModePopup::Show has set the gate.
void NumberButtonHelper::OnClick() {
    if (gate) gate->Type(number);
}

void NumberButtonHelper::registerType() {
    eng::TypeRegistry::add<NumberButtonHelper>(
        "NumberButtonHelper",
        {ENG_FIELD(NumberButtonHelper, numberLabel), ENG_FIELD(NumberButtonHelper, buttonSprite)});
}

// Draws without putting back, so distinct input gives distinct output. From 0 to 9, index 3 takes
// the 3, and index 3 again then takes the 4. If the input runs out, the remaining places stay 0; a
// negative amount gives an empty list. The index relies on Range leaving out its upper bound.
std::vector<int> FamilyModePopup::GenerateNumbers(int amount, const std::vector<int>& numbers) {
    std::vector<int> left = numbers;
    std::vector<int> out(static_cast<std::size_t>(amount < 0 ? 0 : amount), 0);
    for (int& place : out) {
        if (left.empty()) break;
        const int at = Tovrik::Common::Utility::KRandom::Range(0, static_cast<int>(left.size()));
        place = left[static_cast<std::size_t>(at)];
        left.erase(left.begin() + at);
    }
    return out;
}

void FamilyModePopup::Show() {
    UIPopUpScreen::Show();
    logEvent(EventLogType::clickInterfacePopsNumber, "clickInterfacePopsNumber");
    // Cleared at each show: a passed_ left from an earlier pass would keep Hide from dropping a
    // parked purchase, and a pending success would block typing.
    successPending_ = passed_ = false;
    setText(mainTitle,
            Strings::Get(ParentsModelManager::Instance().IsOn() ? "FAMILY_MODE_POPUP_CLOSE_MAINTITLE"
                                                                : "FAMILY_MODE_POPUP_OPEN_MAINTITLE"));
    setText(secondTitle, Strings::Get("FAMILY_MODE_POPUP_SECOND_TITLE"));
    setText(helpTitle, Strings::Get("FAMILY_MODE_POPUP_HELP_BUTTON_TILTE"));
    setText(errorLabel, Strings::Get("FAMILY_MODE_POPUP_ERROR"));
    show(errorLabel, false);
    setText(inputLabel, "");
    // Rebuilt from the keypad's children at each show, so buttons are not listed twice; children
    // without a helper are skipped.
    numberButtonHelpers.clear();
    if (eng::Node* keypad = node().findChild("Keypad"))
        for (int i = 0; i < keypad->childCount(); ++i)
            if (NumberButtonHelper* b = keypad->child(i)->get<NumberButtonHelper>()) {
                b->gate = this;
                numberButtonHelpers.push_back(b);
            }
    const std::vector<int> six = GenerateNumbers(6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    for (std::size_t i = 0; i < numberButtonHelpers.size() && i < six.size(); ++i)
        numberButtonHelpers[i]->Init(six[i]);
    // Drawn from the six keypad digits, not from all ten, so that the code can be typed with them.
    // Its three digits differ from each other.
    const std::vector<int> code = GenerateNumbers(3, six);
    std::vector<std::string> numerals;
    for (std::size_t i = 0; i < top3Numbers.size(); ++i) {
        top3Numbers[i] = code[i];
        // The code is shown through the text keys in kNumerals, picked by digit, so that table
        // needs an entry for each of 0 to 9.
        numerals.push_back(Strings::Get(std::string_view(kNumerals[static_cast<std::size_t>(code[i])])));
    }
    setText(familyPasswardNumber, Strings::Get(std::string_view("FAMILY_MODE_CODE"), numerals));
}

void FamilyModePopup::Hide() {
    UIPopUpScreen::Hide();
    // Closed without passing: the parked purchase is dropped, as the close button and back key do.
    if (!passed_) InAppManager::Instance().FamilyModeGateClosed();
    if (!eventOnPopupClose.empty()) {
        // Runs whether the gate was passed or not, then empties the event, so an action runs for
        // one closing and a new one can be added.
        eventOnPopupClose.invoke();
        eventOnPopupClose.clear();
    }
}

void FamilyModePopup::Type(int digit) {
    // Digits typed in the short wait after a correct code are ignored.
    if (successPending_ || !inputLabel) return;
    const std::string typed = std::to_string(digit);
    std::string input = inputLabel->text + typed;
    // The label grows by the character typed.
    const std::shared_ptr<const ui::Font>& font = inputLabel->font;
    // Turns the font's own advance into the label's size: with a font of size 20 and a label of 40
    // the scale is 2, so an advance of 11 adds 22. Without a font, the label's font size is added
    // instead.
    const float scale = font && inputLabel->fontSize > 0 && font->size() > 0
                            ? static_cast<float>(inputLabel->fontSize) / static_cast<float>(font->size())
                            : 1.0f;
    inputLabel->width += font ? static_cast<int>(std::lround(font->advance(typed.front()) * scale))
                              : inputLabel->fontSize;
    if (input.size() > 3) input.resize(3);
    inputLabel->text = input;
    ValidateNumbers();
}

// Judges the input once it has three digits. With the code 4 1 7, typing 4 1 2 fails at the third:
// the input is emptied and the error shown, and the next digit typed hides the error again.
void FamilyModePopup::ValidateNumbers() {
    if (!inputLabel || successPending_) return;
    const std::string& input = inputLabel->text;
    if (input.size() > 2) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (input[i] - '0' == top3Numbers[i]) continue;
            // input refers to this same text, so the loop must return right after clearing it.
            inputLabel->text.clear();
            show(errorLabel, true);
            return;
        }
        successPending_ = true;
        // The time scale is kept and set to 1 for the wait; ValidateSuccess puts the kept value
        // back.
        recordTimeScale = eng::Time::timeScale();
        eng::Time::setTimeScale(1.0f);
        startRoutine(
            [](FamilyModePopup& gate) -> eng::Routine {
                co_yield eng::RealSeconds{0.2f};
                gate.ValidateSuccess();
            }(*this),
            "ValidateSuccess");
        return;
    }
    if (!input.empty()) show(errorLabel, false);
}

// Order matters here. passed_ is set before the popup closes because Hide reads it, and the mode
// is flipped and saved before the parked purchase goes on. Opened with nothing parked, the gate
// just flips the mode.
void FamilyModePopup::ValidateSuccess() {
    eng::Time::setTimeScale(recordTimeScale);
    passed_ = true;
    // A copy, taken before closing and put back below, so that whatever runs during the close
    // cannot lose the id.
    const std::string parked = InAppManager::familyModePurchaseId;
    UIScreenController::ClosePopup();
    ParentsModelManager& m = ParentsModelManager::Instance();
    m.IsOn(!m.IsOn());
    eng::Prefs::save();
    successPending_ = false;
    if (!parked.empty()) {
        InAppManager::familyModePurchaseId = parked;
        InAppManager::Instance().FamilyModeGatePassed();
    }
}

// Opening the explanation leaves the gate without passing it, so a parked purchase is dropped in
// Hide and does not wait for the player's return.
void FamilyModePopup::OnClick() {
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("AboutFamilyMode");
}

void FamilyModePopup::OnCloseButton() {
    InAppManager::Instance().FamilyModeGateClosed();
    UIScreenController::ClosePopup();
}

// The first action wins: a later one is ignored until Hide has run the first and emptied the
// event.
void FamilyModePopup::AddEventOnPopupClose(std::function<void()> action) {
    if (!eventOnPopupClose.empty()) return;
    eventOnPopupClose.subscribe(std::move(action));
}

void FamilyModePopup::registerType() {
    // The keypad button is registered along with its popup, as familymode::registerTypes does not
    // name it.
    NumberButtonHelper::registerType();
    eng::TypeRegistry::add<FamilyModePopup>(
        "FamilyModePopup",
        {UISCREEN_FIELDS(FamilyModePopup), ENG_FIELD(FamilyModePopup, mainTitle),
         ENG_FIELD(FamilyModePopup, secondTitle), ENG_FIELD(FamilyModePopup, familyPasswardNumber),
         ENG_FIELD(FamilyModePopup, helpTitle), ENG_FIELD(FamilyModePopup, inputLabel),
         ENG_FIELD(FamilyModePopup, errorLabel)});
}

namespace familymode {
void registerTypes() {
    FamilyMode::registerType();
    ParentModePopup::registerType();
    AboutFamilyMode::registerType();
    FamilyModePopup::registerType();
}
}  // namespace familymode
