/*
 * Picks, shows and sells the sales offers that share one popup layout. ShowIfNeeded takes the next
 * type from a queue filled by the schedule, stores it in popupType and queues the popup; Show then
 * fills texts, groups and 3D models by popupType and lays the texts of the package in data_ over
 * them. A buy click subscribes to the purchase event, and BuyType sends the order to the in-app
 * manager, to the second confirmation or to the VIP shop button. OnPurchaseSuccess accepts the
 * order that belongs to this popup, closes it and runs the type's follow-up.
 */
#include "shop/giftpacks/popups/FirstPayPopup.h"

#include "shop/giftpacks/bonus/FirstPurchaseBonusPopup.h"
#include "shop/giftpacks/popups/QuicktobuyPopup.h"

#include <algorithm>
#include <charconv>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/core/Xform.h"
#include "engine/math/Rng.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "events/activities/CollectGreatWallManager.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/platform/Corvala.h"
#include "run/control/Game.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/store/PayChannelPopups.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "shop/vip/VIP.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VipCardInShop.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/Revive.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/wardrobe/UIModelController.h"

namespace {

using PT = PopupType;
// Goes into product for the gold card, so the exposure and click logs carry it. The purchase
// itself runs through VipCardInShop::BuyGold, which is not handed this id.
constexpr std::string_view kGoldCardProduct = "com.tovrik.velmorglidders.vip_gold";

// A null node is skipped, so the lists of groups below may hold fields the layout left unset.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// A missing label is skipped, so a layout without one of the texts still shows the rest.
void setText(ui::Label* l, std::string text) {
    if (l) l->text = std::move(text);
}
// Switches a node's pulsing scale; a stopped pulse leaves the node at its own size.
void pulse(eng::Node* n, bool on) {
    // A null node, or one without a TweenScale, is left as it is.
    if (!n) return;
    if (auto* tween = n->get<ui::TweenScale>()) {
        tween->setEnabled(on);
        if (!on) n->xform().setLocalScale(tween->from);
    }
}

// A float in its shortest decimal form ("25", "7.5").
std::string floatText(float v) {
    // The shortest form of a float fits well within 32 characters, so the error code of to_chars
    // is not consulted. to_chars writes no terminating zero, hence the string is built from the
    // range up to r.ptr; the decimal sign is a point in every locale.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// With no package set the price counts as 0, and the event logs then carry "0".
float packagePrice() {
    return FirstPayPopup::data_ ? FirstPayPopup::data_->price : 0.0f;
}

// The sales popup's models go over their hosts at the end of the frame they were made in: the popup's
// widgets stand where its layout put them, and nothing of it moves after the show.
eng::Routine PlaceAtEndOfFrame(eng::Ref<eng::Node> host, eng::Ref<eng::Node> model, eng::Vec3 offset,
                               eng::Vec3 scale, eng::Vec3 rotation) {
    // The arguments are taken by value because the coroutine lives on after the call that made it.
    // Both links are read after the wait, so a model or host that went away during the frame ends
    // the routine without a placement.
    co_yield eng::EndOfFrame{};
    eng::Node* h = host.get();
    eng::Node* m = model.get();
    UIScreenController* screens = UIScreenController::Instance();
    if (!h || !m || !screens || !screens->Camera2DNormal || !screens->Camera3D) co_return;
    // The host is drawn by the 2D camera and the model by the 3D one, so the position goes through
    // the screen: world to screen with the first camera, then screen to world with the second. The
    // depth from the 2D camera means nothing to the 3D one and is replaced by 3.
    eng::Vec3 point = screens->Camera2DNormal->worldToScreenPoint(h->xform().position());
    point.z = 3;
    CustomizationDataManager::ResetTransform(m->xform(), screens->Camera3D->screenToWorldPoint(point), offset,
                                             rotation, scale);
}

// Reads data_ at the moment of the call, so the price logged is that of the package set then, not
// the one the popup was opened with.
void logPackage(EventLogType type, const std::string& product) {
    EventLog::LogStr(type, EventLog::GetPackagePlace(), InAppManager::GetSubProductId(product),
                     floatText(packagePrice()));
}

}  // namespace

// ---- names and tables ----------------------------------------------------------------------------------

std::string_view PopupTypeName(PopupType t) {
    // The strings match the enumerators' spelling and are also what PopupTypeFromName compares
    // with and what the click log writes. Changing one changes the names that setPopupType
    // accepts.
    switch (t) {
        case PT::none:
            return "none";
        case PT::FirstPayPopup:
            return "FirstPayPopup";
        case PT::DoubleCoinPopup:
            return "DoubleCoinPopup";
        case PT::SaleKeysPopup:
            return "SaleKeysPopup";
        case PT::SaleCoinsPopup:
            return "SaleCoinsPopup";
        case PT::MonthCardPopup:
            return "MonthCardPopup";
        case PT::EffectsPopup:
            return "EffectsPopup";
        case PT::ReviveRelayPopup:
            return "ReviveRelayPopup";
        case PT::SpecialBoardAndChineseCharacter:
            return "SpecialBoardAndChineseCharacter";
        case PT::VipCard_Gold:
            return "VipCard_Gold";
        case PT::VipCard_WhiteGold:
            return "VipCard_WhiteGold";
        case PT::TenTimesScorePopup:
            return "TenTimesScorePopup";
    }
    // Reached by a value that is none of the enumerators above.
    return "";
}

// Inverse of PopupTypeName, found by trying each value in turn; the match is exact, including
// case, and an unknown name gives nullopt.
std::optional<PopupType> PopupTypeFromName(std::string_view name) {
    // The scan relies on TenTimesScorePopup having the highest value. A type numbered after it
    // would not be found until the bound is moved.
    for (int i = 0; i <= static_cast<int>(PT::TenTimesScorePopup); ++i)
        if (PopupTypeName(static_cast<PT>(i)) == name) return static_cast<PT>(i);
    return std::nullopt;
}

// Built on the first call and shared afterwards. The types listed in the loop get a default
// record; a type that is not listed has none, and Show has to look it up with find and fall back
// to an empty record.
const std::map<PopupType, PopupInfo>& FirstPayPopup::ActivePopupInfo() {
    static const std::map<PopupType, PopupInfo> t = [] {
        std::map<PopupType, PopupInfo> m;
        for (PT type :
             {PT::none, PT::DoubleCoinPopup, PT::MonthCardPopup, PT::EffectsPopup, PT::ReviveRelayPopup,
              PT::VipCard_Gold, PT::VipCard_WhiteGold, PT::TenTimesScorePopup})
            m[type] = PopupInfo{};
        // The effects offer is the one record with amounts. Its containers read "x8" keys, "x8888"
        // coins, "x3" boosters and "x3" headstarts, and the hoverboard count of 0 makes
        // SetupPackAndCharacter choose the second prefab and rotation for container 3.
        PopupInfo& effects = m[PT::EffectsPopup];
        effects.keyNum = 8;
        effects.coinNum = 8888;
        effects.hoverboardNum = 0;
        effects.plus5ItemNum = 3;
        effects.headStartNum = 3;
        return m;
    }();
    return t;
}

// Translates to the popup manager's own enum, which Show needs to find the close button when there
// is no package. The VIP cards and the key and coin sales have no counterpart and give None.
PopupManager::PopType FirstPayPopup::TransforPopType(PopupType t) {
    using K = PopupManager::PopType;
    switch (t) {
        case PT::DoubleCoinPopup:
            return K::DoubleCoin;
        case PT::MonthCardPopup:
            return K::MonthCard;
        case PT::EffectsPopup:
            return K::Effects;
        case PT::ReviveRelayPopup:
            return K::ReviveRelay;
        case PT::TenTimesScorePopup:
            return K::TenTimesScore;
        default:
            return K::None;
    }
}

// Sets the type from its text name. An unknown name leaves popupType as it was and returns false.
bool FirstPayPopup::setPopupType(std::string_view name) {
    const auto t = PopupTypeFromName(name);
    if (!t) {
        // The name is cut to 64 characters so that a long input cannot flood the log; substr
        // accepts a shorter name as it is.
        eng::Log::error("FirstPayPopup: no popup type named " + std::string(name.substr(0, 64)));
        return false;
    }
    popupType = *t;
    return true;
}

// ---- the queue ------------------------------------------------------------------------------------------

std::optional<PopupType> offerpopups::NextScheduledType(std::deque<PopupType>& queue,
                                                        const SalesStartFlags& started) {
    // Fills the queue when needed and takes its head. The three switches say how often an offer
    // may come: at each call, once per start, or once per day. More than one may be on, and a type
    // is then queued as soon as one of them lets it through.
    const bool everyTime = PopupManager::showFirstPayPopupOnceEveryTime();
    const bool onceAStart = PopupManager::showFirstPayPopupOnceAStart();
    const bool onceADay = PopupManager::showFirstPayPopupOnceADay();
    const auto holds = [&queue](PT t) { return std::find(queue.begin(), queue.end(), t) != queue.end(); };
    // An empty queue is refilled in every mode. In the every-time mode the queue does not run
    // empty, because the taken type goes back to its end, so a newly scheduled month card, effects
    // or revive relay offer has to force the refill itself. A missing double coins or ten times
    // score offer does not force one, but is added when a refill happens for another reason.
    const bool refill = queue.empty() ||
                        (everyTime && ((PopupManager::AnyMonthCard() && !holds(PT::MonthCardPopup)) ||
                                       (PopupManager::AnyEffects() && !holds(PT::EffectsPopup)) ||
                                       (PopupManager::AnyReviveRelay() && !holds(PT::ReviveRelayPopup))));
    if (refill) {
        PlayerInfo& p = PlayerInfo::Instance();
        // One row per offer. started is a reference to the caller's flag, so setting it below is
        // remembered after this call; today is a copy read from the profile, where SetNewPopup
        // writes it once the popup has been shown.
        struct Kind {
            PT type;
            bool scheduled;
            bool& started;
            bool today;
        };
        // The order of the rows is the order in which the offers are queued, and so the order in
        // which they are shown after a refill.
        Kind kinds[] = {
            {PT::DoubleCoinPopup, PopupManager::AnyDoubleCoins(), started.doubleCoins,
             p.Powerups().HasShownDoubleCoinsPopupToday()},
            {PT::ReviveRelayPopup, PopupManager::AnyReviveRelay(), started.reviveRelay,
             p.DailyRecords().HasShownReviveRelayPopupToday()},
            {PT::MonthCardPopup, PopupManager::AnyMonthCard(), started.monthCard,
             p.HasShownMonthCardPopupToday()},
            {PT::EffectsPopup, PopupManager::AnyEffects(), started.effects,
             p.Prompts().HasShownEffectsPopupToday()},
            {PT::TenTimesScorePopup, PopupManager::AnyTenTimesScore(), started.tenTimesScore,
             p.Prompts().HasShownTenTimesScorePopupToday()},
        };
        for (Kind& k : kinds) {
            // A type already waiting is not queued again. Without this check a refill of a queue
            // that still holds entries would double them and show one offer more often than the
            // others.
            if (!k.scheduled || holds(k.type)) continue;
            // Say only the once-per-start mode is on, with double coins and the month card
            // scheduled. The first call queues both and returns double coins, the second returns
            // the month card, and the third finds the queue empty and both flags set, queues
            // nothing and returns nullopt.
            if (everyTime || (onceAStart && !k.started) || (onceADay && !k.today)) {
                queue.push_back(k.type);
                // Set in whichever mode queued the type, so the flag also holds back the
                // once-per-start mode if that is switched on later in the same run.
                k.started = true;
            }
        }
    }
    // Nothing is scheduled, or the frequency rules hold back everything that is.
    if (queue.empty()) return std::nullopt;
    // The type taken from the head is shown, also when it was the last one queued.
    const PT next = queue.front();
    queue.pop_front();
    // Turns the queue into a ring: with month card and effects waiting, the call returns the month
    // card and leaves effects, month card, so the next call returns effects. In the other modes
    // the type is used up.
    if (everyTime) queue.push_back(next);
    return next;
}

void FirstPayPopup::ShowIfNeeded() {
    // The flags are handed over by position, so their order here has to follow the members of
    // SalesStartFlags.
    const std::optional<PT> next = offerpopups::NextScheduledType(
        popupQueue, {hasShowDoubleCoins, hasShowTenTimesScore, hasShowEffects, hasShowMonthCard,
                     hasShowReviveRelay});
    if (!next) return;
    // Set before the popup is queued, as Show chooses its whole content by popupType.
    popupType = *next;
    UIScreenController::QueuePopup(std::string(NAME));
}

// The direct way to the revive relay offer: it leaves popupQueue and the frequency switches aside
// and asks for the SuperRerive gift type instead. With false it does nothing.
void FirstPayPopup::ShowIfNeeded(bool isReviveRelayPopup) {
    if (!isReviveRelayPopup || !CustomizationDataManager::HasGiftType(CUSTOMIZATIONTYPE::SuperRerive)) return;
    popupType = PT::ReviveRelayPopup;
    UIScreenController::QueuePopup(std::string(NAME));
}

// Drops every entry of the type and keeps the rest in order. The once-per-start flags stay as they
// are; in the every-time mode a type that is still scheduled comes back with the next refill.
void FirstPayPopup::RemovePopup(PopupType popup) {
    if (popupQueue.empty()) return;
    std::deque<PT> kept;
    for (PT t : popupQueue)
        if (t != popup) kept.push_back(t);
    popupQueue = std::move(kept);
}

// The schedule queues a type at most once, so for types queued by it the result is 0 or 1.
int FirstPayPopup::GetPopupCount(PopupType popup) {
    return static_cast<int>(std::count(popupQueue.begin(), popupQueue.end(), popup));
}

// ---- showing --------------------------------------------------------------------------------------------

void FirstPayPopup::Show() {
    // What follows depends on its order: pInfo has to be set before SetNewPopup, which reads the
    // amounts, and the package's texts have to come after it, as they replace the ones it wrote.
    UIPopUpScreen::Show();
    // The gold card's tip may still have been open when the popup was last closed, so each show
    // starts on the main page.
    show(GoldVipTipPopup, false);
    show(NewCharactersPopup, true);
    SetDiscount();
    SetTimeLeft();
    if (_newCloseButton) {
        // A package decides its close button by its own type; without one the popup type decides.
        const std::string name = data_ ? CustomizationDataManager::GetCloseButtonType(data_->packageType)
                                       : PopupManager::GetCloseButtonType(TransforPopType(popupType));
        _newCloseButton->node().activate(true);
        _newCloseButton->spriteName = name;
        // The big button is 40 units square and any other name gets 30, set on each show because
        // the same sprite may have carried the other size before.
        const int side = name == "button_close_big" ? 40 : 30;
        _newCloseButton->setSize(side, side);
    }
    const auto& infos = ActivePopupInfo();
    const auto info = infos.find(popupType);
    // The starting type and the key, coin and board sales have no record: their popup shows the
    // package's texts (or none), and reads no amount.
    pInfo = info != infos.end() ? info->second : PopupInfo{};
    SetNewPopup();
    // With a package its title and subtitle win over the type's own texts, and the buy label is
    // chosen by clickTitle. Only 3 puts the price on the button: a price of 7.5 is passed as "7.5"
    // and 25 as "25". 2 has a fixed text, and every other value takes the general one.
    if (data_) {
        setText(_newNameTitle, data_->name);
        setText(_newNumberLabel, data_->subTitle);
        if (data_->clickTitle == 3) {
            if (Corvala::Version_CU() && data_->packageType == 27)
                setText(_newBuyLabel,
                        Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_CU_GOLD", {floatText(data_->price)}) + " " +
                            Strings::Get("INAPP_BUY2"));
            else
                setText(_newBuyLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_3", {floatText(data_->price)}));
        } else if (data_->clickTitle == 2) {
            setText(_newBuyLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_2"));
        } else {
            setText(_newBuyLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE"));
        }
    }
    // Ten times score and double coins log an exposure here, a buy click in BuyType and a success
    // in OnPurchaseSuccess. The product id has to be the same in all three for the steps to be
    // matched up.
    if (popupType == PT::TenTimesScorePopup)
        logPackage(EventLogType::exposure, std::string(InAppData::inAppTier58));
    if (popupType == PT::DoubleCoinPopup) logPackage(EventLogType::exposure, InAppData::inAppDoubleCoins());
}

void FirstPayPopup::SetNewPopup() {
    // The layout holds the groups of all offer types, and an earlier show may have been of another
    // type. Everything is switched off first, and each case then turns on just what it needs; a
    // new group has to join this list or it stays visible under the next offer.
    for (eng::Node* n : {MonthCardBackground, MonthCardBackground_Gold, MonthCardBackground_WhiteGold,
                         TenTimesScore_Group, EffectskillBackground, reviveGroup, coinsGroup, star1, star2,
                         star3, container1Anchor, container2Anchor, container3Anchor, container4Anchor})
        show(n, false);
    if (container5Check) container5Check->node().activate(false);
    if (container5Line1) container5Line1->node().activate(false);
    // The buy button pulses unless the type stops it, as double coins and ten times score do
    // below.
    pulse(_newBuyLabel ? &_newBuyLabel->node() : nullptr, true);
    pulse(retrieveButton, false);
    PlayerInfo& p = PlayerInfo::Instance();
    // The day's mark is written in the once-a-day mode alone. It is made here, at the show, and
    // not when the offer is queued; NextScheduledType reads it on its next refill.
    const bool daily = PopupManager::showFirstPayPopupOnceADay();
    // Serves both the month card and the white gold card, which sell the same product under
    // different texts.
    const MonthCardManager::MonthCardData card = MonthCardManager::Instance().currentData();
    switch (popupType) {
        case PT::DoubleCoinPopup:
            setText(_newNameTitle, Strings::Get("NEW_DOUBLECOIN_TITLE"));
            setText(_tipContent, Strings::Get("DOUBLECOIN_TIP", {}));
            setText(_newNumberLabel, Strings::Get("DOUBLECOIN_DESCSUBTITLE", {}));
            setText(container5Line1, Strings::Get("DOUBLECOIN_POPUP_LINE1"));
            if (container5Line1) container5Line1->node().activate(true);
            for (eng::Node* n : {EffectskillBackground, coinsGroup, star3}) show(n, true);
            pulse(_newBuyLabel ? &_newBuyLabel->node() : nullptr, false);
            // This type has a single model, shown over container5Bg, and no amounts.
            AddSpecialPowerBoardEvent3dElements();
            if (daily) p.Powerups().HasShownDoubleCoinsPopupToday(true);
            // product feeds the exposure and click logs. BuyType works out the id to buy on its
            // own, so a changed id has to be changed in both places.
            product = InAppData::inAppDoubleCoins();
            break;
        case PT::MonthCardPopup:
            setText(_newNameTitle, Strings::Get("NEW_MONTHCARD_TITLE"));
            setText(_tipContent,
                    Strings::Get(std::string_view("MONTHCARD_TIP_PRICE"), {std::to_string(card.price)}));
            setText(_newNumberLabel, Strings::Get("MONTHCARD_DESCSUBTITLE", {}));
            // The 30 days are a fixed text here, while the keys per day come from the card's data.
            setText(_monthCardLabel2,
                    Strings::Get("NEW_MONTHCARD_DESC", {"30", std::to_string(card.keysPerDay)}));
            setText(_monthCardLabel1,
                    Strings::Get("NEW_MONTHCARD_DESC1", {std::to_string(card.keysWhenBuy)}));
            for (eng::Node* n : {MonthCardBackground, star1, star3}) show(n, true);
            if (daily) p.HasShownMonthCardPopupToday(true);
            product = card.productsId;
            break;
        case PT::EffectsPopup: {
            setText(_newNameTitle, Strings::Get("EFFECTSKILL_TITLE"));
            setText(_tipContent, Strings::Get("EFFECTSKILL_TIP", {}));
            setText(_newNumberLabel, Strings::Get("EFFECTSKILL_DESCSUBTITLE", {}));
            setText(container5Line2, Strings::Get("EFFECTSKILL_DESC2"));
            if (container5Check) {
                // The effect-skill mark at its own pixel size, a little smaller and tilted, beside the
                // description line.
                container5Check->spriteName = "icon_effectskill1_popup";
                // Comes after the sprite name, since the size is taken from the sprite the mark
                // shows at that moment.
                container5Check->makePixelPerfect();
                eng::Xform& mark = container5Check->node().xform();
                mark.setLocalScale({0.8f, 0.8f, 1});
                mark.setLocalPosition({-79, 31, 0});
                mark.setEulerAngles({0, 0, 5.7f});
                container5Check->node().activate(true);
            }
            for (eng::Node* n : {EffectskillBackground, star2}) show(n, true);
            // Fills the four containers from pInfo, which Show has set to the effects record by
            // now.
            SetupPackAndCharacter();
            if (daily) p.Prompts().HasShownEffectsPopupToday(true);
            product = std::string(InAppData::effectSkill1);
            break;
        }
        case PT::ReviveRelayPopup:
            setText(_newNameTitle, Strings::Get("REVIVE_RELAY_TEXT_2"));
            setText(_newNumberLabel, Strings::Get("REVIVE_RELAY_DESCSUBTITLE", {}));
            for (eng::Node* n : {EffectskillBackground, star3, reviveGroup}) show(n, true);
            if (container5Check) container5Check->node().activate(true);
            if (daily) p.DailyRecords().HasShownReviveRelayPopupToday(true);
            product = InAppData::reviveRelay();
            break;
        // The VIP cards make no day's mark: the schedule in NextScheduledType does not queue them.
        case PT::VipCard_Gold: {
            const VIP& gold = VIPManager::Instance().Gold();
            setText(_newNameTitle, Strings::Get("VIP_CARD_FIRST_PAY_TITLE_GOLD"));
            setText(_tipContent, "");
            setText(_newNumberLabel, Strings::Get("VIP_CARD_FIRST_PAY_DESCSUBTITLE_GOLD", {}));
            setText(_newBuyLabel, Strings::Get("VIP_CARD_FIRST_PAY_BUY_BUTTON_TEXT"));
            const std::string line2 = Strings::Get("VIP_CARD_FIRST_PAY_NEW_MONTHCARD_DESC_GOLD",
                                                   {std::to_string(gold.TotalContinueDays),
                                                    std::to_string(gold.RewardData.AmountOfCoinsPerDay)});
            const std::string line1 = Strings::Get("VIP_CARD_FIRST_PAY_NEW_MONTHCARD_DESC1_GOLD",
                                                   {std::to_string(gold.RewardData.AmountOfCoinsWhenBuy)});
            // Both layouts of the card get the same texts; which of the two is seen is settled
            // below by Version_CU, so that exactly one is on.
            setText(_monthCardLabel2_Gold, line2);
            setText(_monthCardLabel2_Gold_CU, line2);
            setText(_monthCardLabel1_Gold, line1);
            setText(_monthCardLabel1_Gold_CU, line1);
            for (eng::Node* n : {MonthCardBackground_Gold, star1, star3}) show(n, true);
            show(_monthCard_Gold_CU, Corvala::Version_CU());
            show(_monthCard_Gold_Other, !Corvala::Version_CU());
            product = std::string(kGoldCardProduct);
            break;
        }
        case PT::VipCard_WhiteGold:
            setText(_newNameTitle, Strings::Get("VIP_CARD_FIRST_PAY_TITLE_WHITE_GOLD"));
            setText(_tipContent, "");
            setText(_newNumberLabel, Strings::Get("VIP_CARD_FIRST_PAY_DESCSUBTITLE_WHITE_GOLD", {}));
            setText(_newBuyLabel, Strings::Get("VIP_CARD_FIRST_PAY_BUY_BUTTON_TEXT"));
            setText(_monthCardLabel2_WhiteGold,
                    Strings::Get("VIP_CARD_FIRST_PAY_NEW_MONTHCARD_DESC_WHITE_GOLD",
                                 {"30", std::to_string(card.keysPerDay)}));
            setText(_monthCardLabel1_WhiteGold,
                    Strings::Get("VIP_CARD_FIRST_PAY_NEW_MONTHCARD_DESC1_WHITE_GOLD",
                                 {std::to_string(card.keysWhenBuy)}));
            for (eng::Node* n : {MonthCardBackground_WhiteGold, star1, star3}) show(n, true);
            // The month card's product, so a purchase from this page is the same order as one from
            // the month card page.
            product = card.productsId;
            break;
        case PT::TenTimesScorePopup:
            // This type writes its description alone. Title and subtitle come from the package in
            // Show, if there is one.
            setText(TenTimesScore_Desc, Strings::Get("TEN_TIMES_SCORE_TEXT_1"));
            for (eng::Node* n : {TenTimesScore_Group, star3}) show(n, true);
            pulse(_newBuyLabel ? &_newBuyLabel->node() : nullptr, false);
            if (daily) p.Prompts().HasShownTenTimesScorePopupToday(true);
            product = std::string(InAppData::inAppTier58);
            break;
        default:
            // The types without content (and the starting type) show the package texts alone.
            break;
    }
    // Logged after the switch because the case has just set product.
    EventLog::LogStr(EventLogType::ExposureRate, TopPlaceCode(), EventLog::GetProduct(product));
}

// Does nothing unless the layout has both the badge and its label.
void FirstPayPopup::SetDiscount() {
    if (!DiscountBadge || !_discount) return;
    const float discount = data_ ? data_->discount : 0.0f;
    // The discount is the fraction of the price still to pay, and the text shows it in tenths:
    // 0.75 gives "7.5". The margins keep 0 (none given) and 1 (full price) from showing a badge,
    // with room for float rounding.
    const bool isDiscount = discount > 0.001f && discount < 0.99f;
    DiscountBadge->activate(isDiscount);
    if (isDiscount)
        _discount->text =
            Strings::Get(std::string_view("SECONDCONFIRMPOPUP1_DISCOUNTT"), {floatText(discount * 10.0f)});
}

void FirstPayPopup::SetTimeLeft() {
    if (!m_timerHelper) return;
    // No package means no end time. The 31 days stand in for that and lead straight into the
    // branch that hides the timer.
    const Tovrik::TimeSpan left =
        data_ ? data_->activityEndTime - ProfileClock::NowLocal() : Tovrik::TimeSpan::FromDays(31);
    // The division counts whole days: 30 days and 23 hours give 30 and start the timer, 31 days
    // give 31 and hide it.
    if (left.ticks / Tovrik::TimeSpan::TicksPerDay >= 31) {
        m_timerHelper->StopTimer();
        m_timerHelper->node().activate(false);
        return;
    }
    m_timerHelper->node().activate(true);
    m_timerHelper->SetTimerColors(eng::Color(GlobalColors::DISCOUNT_STICKER_LABEL_COLOR),
                                  eng::Color(GlobalColors::DISCOUNT_STICKER_COLOR));
    m_timerHelper->StartTimer(left);
}

void FirstPayPopup::Hide() {
    UIPopUpScreen::Hide();
    // Stops placements still waiting for the end of the frame, so none of them moves a model after
    // the popup is gone.
    stopAllRoutines();
    // The models hang under the tutorial popup anchor and not under this popup, so hiding the
    // popup does not take them along. They are switched off and not destroyed, which lets
    // SetupContainer use them again.
    Show3DElements(false);
}

// ---- models ---------------------------------------------------------------------------------------------

eng::Node* FirstPayPopup::MakeModel(const std::string& templatePath) {
    // Makes one model from its template path. An empty path or a template that does not load gives
    // null, and the callers then go on without a model.
    if (templatePath.empty()) return nullptr;
    const auto tpl = eng::Resources::loadTemplate(templatePath);
    if (!tpl) return nullptr;
    eng::Node& made = world().clone(*tpl, &UIModelController::TutorialPopupAnchor());
    // The whole tree of the copy is moved to the 3D interface layer, as the template's children
    // carry layers of their own.
    CustomizationDataManager::SetLayerRecursively(&made, Globals::LAYER_3DGUI);
    return &made;
}

void FirstPayPopup::AddSpecialPowerBoardEvent3dElements() {
    // A model made by an earlier show is left to the anchor's clearing.
    container5Model = MakeModel(containerPrefab);
    if (eng::Node* m = container5Model.get())
        startRoutine(PlaceAtEndOfFrame(container5Bg, m, offset5, scale5, rotation5), "DelayPositioning");
}

void FirstPayPopup::SetupPackAndCharacter() {
    using R = CustomizationRewardType;
    // The kind of the goods in container 3 follows the record: with at least one hoverboard it
    // takes the first prefab and rotation, otherwise the second pair. Offset and scale are the
    // same for both.
    const bool boards = pInfo.hoverboardNum >= 1;
    // Container 1 holds keys, 2 headstarts, 3 boosters and 4 coins. The amounts come from pInfo,
    // so the record has to be set before this call.
    SetupContainer(container1Anchor, container1Amount, R::Keys, container1Bg, container1Model,
                   container1Prefab, offset1, rotation1, scale1);
    SetupContainer(container2Anchor, container2Amount, R::Headstarts, container2Bg, container2Model,
                   container2Prefab, offset2, rotation2, scale2);
    SetupContainer(container3Anchor, container3Amount, R::Rovurirediz, container3Bg, container3Model,
                   boards ? container3Prefab : container3Prefab_2, offset3, boards ? rotation3 : rotation3_2,
                   scale3);
    SetupContainer(container4Anchor, container4Amount, R::Coins, container4Bg, container4Model,
                   container4Prefab, offset4, rotation4, scale4);
}

void FirstPayPopup::SetupContainer(eng::Node* anchor, ui::Label* amount, CustomizationRewardType kind,
                                   ui::Sprite* bg, eng::Ref<eng::Node>& model, const std::string& prefab,
                                   eng::Vec3 offset, eng::Vec3 rotation, eng::Vec3 scale) {
    using R = CustomizationRewardType;
    show(anchor, true);
    // Stays empty for a kind without an amount, and the label then keeps its text. That differs
    // from an amount of 0, which is written as "x0".
    std::optional<int> count;
    switch (kind) {
        case R::Coins:
            count = pInfo.coinNum;
            break;
        case R::Keys:
            count = pInfo.keyNum;
            break;
        case R::Rovurirediz:
            // The board container counts the boosters: the record sells no boards.
            count = pInfo.plus5ItemNum;
            break;
        case R::Headstarts:
            count = pInfo.headStartNum;
            break;
        default:
            break;
    }
    if (count) setText(amount, "x" + std::to_string(*count));
    // A model from an earlier show, switched off by Hide, is turned on again. A new one is made
    // just when there is none or the link has lost its node.
    if (eng::Node* live = model.get())
        live->activate(true);
    else
        model = MakeModel(prefab);
    // Runs for a kept model too, so it is placed anew on each show. Without a background sprite
    // the host is null and the routine ends, leaving the model where it stands.
    if (eng::Node* m = model.get())
        startRoutine(PlaceAtEndOfFrame(bg ? &bg->node() : nullptr, m, offset, scale, rotation),
                     "DelayPositioning");
}

// Works through the links, so a container whose model was not made, or has gone since, is passed
// over.
void FirstPayPopup::Show3DElements(bool on) {
    for (eng::Ref<eng::Node>* r :
         {&container1Model, &container2Model, &container3Model, &container4Model, &container5Model})
        if (eng::Node* m = r->get()) m->activate(on);
}

void FirstPayPopup::ClosePopup() {
    // Names its own node, so the popup closes itself even when another one lies on top of it.
    UIScreenController::ClosePopup(&node());
}

void FirstPayPopup::ShowMonthCardGoldTipPopup() {
    // The tip and the main page are shown in turn, one at a time; CloseMonthCardGoldTipPopup
    // switches back.
    show(GoldVipTipPopup, true);
    show(NewCharactersPopup, false);
}

void FirstPayPopup::CloseMonthCardGoldTipPopup() {
    show(GoldVipTipPopup, false);
    show(NewCharactersPopup, true);
}

// ---- buying ---------------------------------------------------------------------------------------------

bool SalesPurchase::Owns(const PurchaseOrder& order) {
    // Tells whether a finished order was started from this popup. The event reports purchases made
    // elsewhere as well, so the order has to match either the id noted by BuyType or the product
    // left with the confirmation. The checks for empty strings keep a popup with no order under
    // way from claiming an order without an id or product.
    if (!orderId.empty() && order.id == orderId) return true;
    if (!confirmProduct.empty() && order.productId == confirmProduct) {
        // The confirmation opened this popup's order: it is the popup's own from now on.
        orderId = order.id;
        // One confirmation stands for one order. Once it is taken over, a second order for the
        // same product with another id is not claimed.
        confirmProduct.clear();
        return true;
    }
    return false;
}

// Decides between a direct purchase and ConfirmPath. Missing settings or a gameover other than 1
// rule the third-party way out; after that it is open to everyone with openAll at 1, or else to a
// player whose last third-party pay type is not 0.
bool FirstPayPopup::ThirdPayApplies() {
    const ThirdPaymentStruct* third = ThirdPaymentManager::thirdPayment();
    if (!third || third->gameover != 1) return false;
    return third->openAll == 1 || PlayerInfo::Instance().Get<PlayerInfo::Key::thirdLastPayType>() != 0;
}

void FirstPayPopup::Subscribe() {
    // Each click starts with a clean record. An id left from an earlier attempt would otherwise
    // let its late success be taken for this one.
    purchase_.orderId.clear();
    purchase_.confirmProduct.clear();
    // The handler is kept in purchase_.success, so a new click replaces the earlier subscription
    // and one success is not handled twice.
    purchase_.success = InAppManager::buyFirstPaySuccessfullyEventHandle.subscribeScoped(
        [this](const PurchaseOrder& order) { OnPurchaseSuccess(order); });
}

void FirstPayPopup::OnClickBigCollider() {
    // The large area around the button buys as well when the package has heat at 1 or the online
    // settings allow it; otherwise a tap there does nothing.
    if ((data_ && data_->heat == 1) || OnlineSettings::instance().ShowBigCollider()) OnClickBuyButton();
}

void FirstPayPopup::OnClickBuyButton() {
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), EventLog::GetProduct(product));
    // Kept because BuyType can close the popup, and the log at the end has to name the type that
    // was clicked.
    const PT typeAtClick = popupType;
    // Has to come before BuyType, since Subscribe clears the ids that BuyType and ConfirmPath then
    // note. The gold card is left out: BuyGold reports its success through a callback of its own.
    if (typeAtClick != PT::VipCard_Gold) Subscribe();
    if (!ParentsModelManager::Instance().IsOn()) {
        // Captured by value below, so the package can be put back when the confirmation closes,
        // whatever data_ holds by then. It is hooked up before BuyType, which may bring that
        // confirmation up.
        const std::optional<CustomizationDataStruct> remembered = data_;
        if (OnlineSettings::instance().IsTelecomPay() && remembered && remembered->price >= 0.0001f)
            ChinaTelecomSecondConfirmPopUp::onClose_ = [remembered] { FirstPayPopup::data_ = remembered; };
    }
    BuyType();
    EventLog::LogStr(EventLogType::ClickButton, "ClickButton", std::string(PopupTypeName(typeAtClick)));
}

// Finds product, title and ownership by type, then takes one of three ways: direct at the
// catalogue price, through the confirmation, or direct at the profile's price.
void FirstPayPopup::BuyType() {
    PlayerInfo& p = PlayerInfo::Instance();
    const MonthCardManager::MonthCardData card = MonthCardManager::Instance().currentData();
    const std::string nameTitle = _newNameTitle ? _newNameTitle->text : std::string();
    std::string id, title;
    bool immediate = true;
    switch (popupType) {
        case PT::DoubleCoinPopup:
            id = InAppData::inAppDoubleCoins();
            title = Strings::Get("NEW_DOUBLECOIN_TITLE");
            // False when the player already has double coins. The click is still logged below, as
            // the check for it comes after the switch.
            immediate = !p.Powerups().hasDoubleCoins();
            logPackage(EventLogType::cilckBuy, id);
            break;
        case PT::MonthCardPopup:
        case PT::VipCard_WhiteGold:
            id = card.productsId;
            title = nameTitle;
            break;
        case PT::EffectsPopup:
            id = std::string(InAppData::effectSkill1);
            title = nameTitle;
            break;
        case PT::ReviveRelayPopup:
            id = InAppData::reviveRelay();
            title = nameTitle;
            break;
        case PT::TenTimesScorePopup:
            id = std::string(InAppData::inAppTier58);
            title = Strings::Get("TEN_TIMES_SCORE_TEXT_0");
            immediate = !TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore();
            logPackage(EventLogType::cilckBuy, id);
            break;
        case PT::VipCard_Gold: {
            // The gold card goes through the VIP shop button's own purchase, which confirms the card
            // with the VIP service and pays it; the popup only hears of its success.
            const PT typeAtClick = popupType;
            // The callback captures the type and not the popup, so it can run after the popup is
            // gone. It closes the top popup only if that is still the one with this name.
            VipCardInShop::BuyGold(nameTitle, [typeAtClick] {
                EventLog::LogStr(EventLogType::clickDoubleCoinSuccess, "clickDoubleCoinSuccess",
                                 std::string(PopupTypeName(typeAtClick)));
                if (UIScreenController::getTopPup() == NAME) UIScreenController::ClosePopup();
            });
            return;
        }
        default:
            // No purchase for a type without an offer.
            return;
    }
    // A product id can be missing, for example when the card data names none; nothing is ordered
    // then.
    if (id.empty()) return;
    // An offer the player owns is sold on neither path (the confirmation would sell it twice).
    if (!immediate) return;
    // Products with confirmation texts have a profile here. The lookup also keeps the promise
    // ConfirmPath relies on, that the id is in the table.
    const auto profile = InAppData::inPurchaseData.find(id);
    if (profile == InAppData::inPurchaseData.end()) {
        // A product without its confirmation texts (the effect skill) buys at its catalogue price.
        const PurchaseOrder order = InAppManager::Instance().BuyInApp(id, title, InAppData::PriceData(id),
                                                                      false, nullptr, std::string(NAME));
        // A failed order is not noted. Both ids then stay empty, as Subscribe left them, and Owns
        // claims nothing until the next click.
        if (order.state != PurchaseOrder::State::Failed) purchase_.orderId = order.id;
        return;
    }
    // The confirmation makes the order itself, so this way ends here; going on would order the
    // product a second time.
    if (ThirdPayApplies()) {
        ConfirmPath(id, title);
        return;
    }
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(id, title, profile->second.price, false,
                                                                  nullptr, std::string(NAME));
    if (order.state != PurchaseOrder::State::Failed) purchase_.orderId = order.id;
}

void FirstPayPopup::ConfirmPath(const std::string& productId, const std::string& title) {
    SecondConfirmManager& confirm = SecondConfirmManager::instance();
    // The result of find is used without a check: the product has to be in inPurchaseData, which
    // BuyType has made sure of.
    const PurcharseProfile& profile = InAppData::inPurchaseData.find(productId)->second;
    // The manager is shared with other sellers, so what the last one left is cleared before this
    // product's texts and price go in.
    confirm.clearProfile();
    confirm.confirmType = SecondConfirmType::package;
    confirm.setProfile(profile.lastPopup, profile.desc, profile.price, productId,
                       Strings::Get("BE_STRONGER"));
    const ThirdPaymentStruct* third = ThirdPaymentManager::thirdPayment();
    const int last = PlayerInfo::Instance().Get<PlayerInfo::Key::thirdLastPayType>();
    // A player whose last pay type is 1 or 3, with confirmType at 2, is not asked first: the order
    // is placed at once, and the confirmation is kept for a failure. Everyone else sees it before
    // any order exists.
    if ((last == 1 || last == 3) && third && third->confirmType == 2) {
        Globals::SetThirdPayType();
        // Set before the purchase starts, so it is in place should the order fail right away.
        confirm.shouldShowSecondConfirmIfFail = true;
        const PurchaseOrder order = InAppManager::Instance().BuyInApp(confirm.appid, title, profile.price,
                                                                      false, nullptr, std::string(NAME));
        if (order.state != PurchaseOrder::State::Failed) purchase_.orderId = order.id;
    } else {
        // No order id exists yet, since the confirmation places the order later. The product is
        // noted instead, and Owns swaps it for the id when the success arrives.
        purchase_.confirmProduct = productId;
        UIScreenController::QueuePopup(std::string(UIScreens::SECONDECONFIRM_POPUP), true);
    }
    // Closed on both ways. Neither this nor Hide ends the subscription in purchase_, so a success
    // that comes later is still heard.
    ClosePopup();
}

void FirstPayPopup::OnPurchaseSuccess(const PurchaseOrder& order) {
    // Besides the test, this call takes over an order placed by the confirmation, so it should run
    // once per event.
    if (!purchase_.Owns(order)) return;
    if (popupType == PT::TenTimesScorePopup)
        logPackage(EventLogType::succeedBuy, std::string(InAppData::inAppTier58));
    if (popupType == PT::DoubleCoinPopup) logPackage(EventLogType::succeedBuy, InAppData::inAppDoubleCoins());
    // The purchase is done: the subscription ends and the id is cleared, so a repeated report of
    // the same order has no further effect.
    purchase_.success = {};
    purchase_.orderId.clear();
    // ConfirmPath may have closed the popup long before, and another one may be on top now, hence
    // the check by name.
    if (UIScreenController::getTopPup() == NAME) UIScreenController::ClosePopup(&node());
    // The follow-ups come after the close, so the upgrades screen or the revived run is not left
    // behind this popup.
    if (popupType == PT::MonthCardPopup) UIScreenController::PushScreen("UpgradesUI_shop");
    if (popupType == PT::VipCard_WhiteGold)
        if (VipCardInShop* card = VipCardInShop::ShopCard(VipCardInShop::CardType::WhiteGold))
            card->Refresh();
    if (popupType == PT::ReviveRelayPopup) offerpopups::RelayRevive();
}

int FirstPayPopup::ChooseRelayCharacter(int current, int count, const std::function<bool(int)>& owned,
                                        const std::function<int(int)>& draw) {
    // An empty range has nothing to draw from, so the first kind is returned without calling draw.
    if (count <= 0) return 0;
    // Draws until a kind is owned and is not the current one. With 5 kinds and current 2, the
    // draws 2, 4 (not owned) and 1 (owned) give 1. The limit of 101 draws is needed because a
    // player may own no other character, and the loop would then never end.
    for (int attempt = 0; attempt <= 100; ++attempt) {
        const int kind = draw(count);
        if (kind != current && owned(kind)) return kind;
    }
    return 0;
}

void offerpopups::RelayRevive() {
    const Game* game = Game::Instance();
    // The relay makes sense just for a dead runner on the run's own screen. A success that arrives
    // anywhere else changes nothing here.
    if (UIScreenController::GetTopScreenName() != "IngameUI" || !game || !game->isDead) return;
    // The run is revived first and the character changed afterwards, so the revival does not
    // depend on whether another character is found.
    if (Revive* revive = Revive::Instance()) revive->SendRevive();
    UIScreenController::ClosePopup();
    SaveMeManager::ClearPurchaseFlags();
    PlayerInfo& p = PlayerInfo::Instance();
    const int current = static_cast<int>(p.Collection().currentCharacter());
    const int count = CollectGreatWallManager::Instance().AmountOfCharacter;
    const int chosen = FirstPayPopup::ChooseRelayCharacter(
        current, count,
        [&](int kind) {
            return p.Collection().IsCollectionComplete(static_cast<Characters::CharacterType>(kind));
        },
        [](int n) { return eng::Rng::global().range(0, n); });
    // With no other owned character the draw falls back to the first kind, which is taken with its
    // first outfit even when it is the current one; a character the player does not own never runs.
    if (!p.Collection().IsCollectionComplete(static_cast<Characters::CharacterType>(chosen))) return;
    // Outfit 0 is the chosen character's first one.
    if (UIModelController* models = UIModelController::Instance()) models->SelectCurrentModel(chosen, 0);
}

// ---- registration ---------------------------------------------------------------------------------------

void FirstPayPopup::remapReferences(const eng::CloneMap& map) {
    // After a clone the raw pointers still lead into the original's tree, and each is replaced by
    // its counterpart in the copy. A new node, label or sprite field has to be added here, or the
    // copy would change the original's widgets. The model links are not listed: they are made at a
    // show and belong to no layout.
    UIPopUpScreen::remapReferences(map);
    for (eng::Node** n : {&NewCharactersPopup,
                          &GoldVipTipPopup,
                          &MonthCardBackground,
                          &MonthCardBackground_Gold,
                          &MonthCardBackground_WhiteGold,
                          &EffectskillBackground,
                          &TenTimesScore_Group,
                          &_monthCard_Gold_CU,
                          &_monthCard_Gold_Other,
                          &reviveGroup,
                          &coinsGroup,
                          &star1,
                          &star2,
                          &star3,
                          &DiscountBadge,
                          &retrieveButton,
                          &container5Bg,
                          &container1Anchor,
                          &container2Anchor,
                          &container3Anchor,
                          &container4Anchor})
        *n = map.map(*n);
    // The lists are split by pointer type, as each loop writes back through a pointer to the field
    // itself.
    for (ui::Label** l : {&_newNameTitle,
                          &_newNumberLabel,
                          &_newBuyLabel,
                          &_tipContent,
                          &_discount,
                          &TenTimesScore_Desc,
                          &container5Line1,
                          &container5Line2,
                          &_monthCardLabel1,
                          &_monthCardLabel2,
                          &_monthCardLabel1_Gold,
                          &_monthCardLabel2_Gold,
                          &_monthCardLabel1_Gold_CU,
                          &_monthCardLabel2_Gold_CU,
                          &_monthCardLabel1_WhiteGold,
                          &_monthCardLabel2_WhiteGold,
                          &container1Amount,
                          &container2Amount,
                          &container3Amount,
                          &container4Amount})
        *l = map.map(*l);
    for (ui::Sprite** b : {&container1Bg, &container2Bg, &container3Bg, &container4Bg}) *b = map.map(*b);
    _newCloseButton = map.map(_newCloseButton);
    container5Check = map.map(container5Check);
    m_timerHelper = map.map(m_timerHelper);
}

void FirstPayPopup::registerType() {
    using P = FirstPayPopup;
    // Makes the fields known to the layout by name. The widget pointers named here are the same
    // ones remapReferences handles, so a new one goes into both; paths, offsets, rotations and
    // scales are plain values and need this entry alone.
    eng::TypeRegistry::add<P>("FirstPayPopup", {UISCREEN_FIELDS(P),
                                                ENG_FIELD(P, NewCharactersPopup),
                                                ENG_FIELD(P, GoldVipTipPopup),
                                                ENG_FIELD(P, _newNameTitle),
                                                ENG_FIELD(P, _newNumberLabel),
                                                ENG_FIELD(P, _newBuyLabel),
                                                ENG_FIELD(P, _tipContent),
                                                ENG_FIELD(P, _discount),
                                                ENG_FIELD(P, TenTimesScore_Desc),
                                                ENG_FIELD(P, container5Line1),
                                                ENG_FIELD(P, container5Line2),
                                                ENG_FIELD(P, _monthCardLabel1),
                                                ENG_FIELD(P, _monthCardLabel2),
                                                ENG_FIELD(P, _monthCardLabel1_Gold),
                                                ENG_FIELD(P, _monthCardLabel2_Gold),
                                                ENG_FIELD(P, _monthCardLabel1_Gold_CU),
                                                ENG_FIELD(P, _monthCardLabel2_Gold_CU),
                                                ENG_FIELD(P, _monthCardLabel1_WhiteGold),
                                                ENG_FIELD(P, _monthCardLabel2_WhiteGold),
                                                ENG_FIELD(P, _newCloseButton),
                                                ENG_FIELD(P, container5Check),
                                                ENG_FIELD(P, MonthCardBackground),
                                                ENG_FIELD(P, MonthCardBackground_Gold),
                                                ENG_FIELD(P, MonthCardBackground_WhiteGold),
                                                ENG_FIELD(P, EffectskillBackground),
                                                ENG_FIELD(P, TenTimesScore_Group),
                                                ENG_FIELD(P, _monthCard_Gold_CU),
                                                ENG_FIELD(P, _monthCard_Gold_Other),
                                                ENG_FIELD(P, reviveGroup),
                                                ENG_FIELD(P, coinsGroup),
                                                ENG_FIELD(P, star1),
                                                ENG_FIELD(P, star2),
                                                ENG_FIELD(P, star3),
                                                ENG_FIELD(P, DiscountBadge),
                                                ENG_FIELD(P, retrieveButton),
                                                ENG_FIELD(P, container5Bg),
                                                ENG_FIELD(P, container1Anchor),
                                                ENG_FIELD(P, container2Anchor),
                                                ENG_FIELD(P, container3Anchor),
                                                ENG_FIELD(P, container4Anchor),
                                                ENG_FIELD(P, container1Amount),
                                                ENG_FIELD(P, container2Amount),
                                                ENG_FIELD(P, container3Amount),
                                                ENG_FIELD(P, container4Amount),
                                                ENG_FIELD(P, container1Bg),
                                                ENG_FIELD(P, container2Bg),
                                                ENG_FIELD(P, container3Bg),
                                                ENG_FIELD(P, container4Bg),
                                                ENG_FIELD(P, container1Prefab),
                                                ENG_FIELD(P, container2Prefab),
                                                ENG_FIELD(P, container3Prefab),
                                                ENG_FIELD(P, container3Prefab_2),
                                                ENG_FIELD(P, container4Prefab),
                                                ENG_FIELD(P, containerPrefab),
                                                ENG_FIELD(P, offset1),
                                                ENG_FIELD(P, rotation1),
                                                ENG_FIELD(P, scale1),
                                                ENG_FIELD(P, offset2),
                                                ENG_FIELD(P, rotation2),
                                                ENG_FIELD(P, scale2),
                                                ENG_FIELD(P, offset3),
                                                ENG_FIELD(P, rotation3),
                                                ENG_FIELD(P, rotation3_2),
                                                ENG_FIELD(P, scale3),
                                                ENG_FIELD(P, offset4),
                                                ENG_FIELD(P, rotation4),
                                                ENG_FIELD(P, scale4),
                                                ENG_FIELD(P, offset5),
                                                ENG_FIELD(P, rotation5),
                                                ENG_FIELD(P, scale5),
                                                ENG_FIELD(P, m_timerHelper)});
}

// Brings the queue, the type, the package and the once-per-start flags back to their starting
// state, so one test's offers do not reach the next. The day's marks live in the player's profile
// and are not touched.
void FirstPayPopup::ResetForTests() {
    popupQueue.clear();
    popupType = PT::FirstPayPopup;
    data_.reset();
    hasShowDoubleCoins = hasShowTenTimesScore = hasShowEffects = hasShowMonthCard = hasShowReviveRelay =
        false;
}

// One call for the sales popup, the quick-buy popup and the first-purchase bonus popup; a further
// popup of this group is added here.
void offerpopups::registerTypes() {
    FirstPayPopup::registerType();
    QuicktobuyPopup::registerType();
    FirstPurchaseBonusPopup::registerType();
}
