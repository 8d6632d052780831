/*
 * Sells two kinds of gift pack through popups, one with character-and-board pairs and one with a
 * single colour board, and adds the button that opens the first. The pair popup works on the pack
 * copied into its shared data() before it opens, while the colour-board popup asks
 * CustomizationDataManager for its pack again in each step. Both follow the same purchase path: a
 * buy click subscribes to the success and failure events, places an order through BuyPackage and
 * keeps its id, and an answer counts only if it carries that id. Granting the goods is left to the
 * package manager, so the answer handlers only close, log and report.
 */
#include "shop/store/PackPopups.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "framework/text/CDateTime.h"
#include "framework/text/TimeUtility.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/CombineManager.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/catalogue/ItemData.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "pvp/duel/PVPDuelModels.h"
#include "shop/ads/AdManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/ingame/UIModelStage.h"

namespace {

// The countdown widget made from its template under its author, at the author's place.
UI::Generic::TimerHelper* MakeCountdown(eng::World& world, eng::Node* author, const std::string& prefab,
                                        const char* popup) {
    // Null comes back for a missing author, an empty prefab name, a template that does not load,
    // or a template without a TimerHelper on its root. Both popups therefore test m_timerHelper
    // before each use and simply show no countdown.
    if (!author || prefab.empty()) return nullptr;
    const auto tpl = eng::Resources::loadTemplate(prefab);
    if (!tpl) {
        eng::Log::warning(std::string(popup) + ": no countdown template " + prefab);
        return nullptr;
    }
    eng::Node& made = world.clone(*tpl, author);
    made.xform().setLocalPosition({0, 0, 0});
    return made.get<UI::Generic::TimerHelper>();
}
// Accepts a null label, as Shown does a null node, so the popups can fill optional parts of a
// layout without testing each one first.
void SetText(ui::Label* l, const std::string& s) {
    if (l) l->text = s;
}
void Shown(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void Flash(eng::Node* button, bool on, float restScale) {
    if (!button) return;
    // While flashing, the tween drives the scale. Switching it off can leave the button at
    // whatever size the tween had reached, so the resting scale is put back by hand, and only in
    // that case.
    if (auto* tween = button->get<ui::TweenScale>()) tween->setEnabled(on);
    if (!on) button->xform().setLocalScale({restScale, restScale, restScale});
}
std::string Place() {
    return EventLog::GetPackagePlace();
}
std::string ShortId(const CustomizationDataStruct& pack) {
    return InAppManager::GetSubProductId(pack.productId);
}
void ReportSuccess(const CustomizationDataStruct& pack) {
    TapReasonEvent::ReportActionResult("PURCHASE_COMPLETED_SUCCESS", TapReasonCampaignMetricTypeEnum::OTHER);
    // The event name carries both the full product id and the short one from ShortId.
    TapReasonEvent::ReportCustomEvent(
        "IAP_COMPLETE_PRODUCT_ID_" + pack.productId + "_GIFT_PACKAGE_ID_" + ShortId(pack),
        TapReasonCustomEventResult::NEUTRAL);
}
void ReportFailure() {
    TapReasonEvent::ReportActionResult("PURCHASE_COMPLETED_FAILURE", TapReasonCampaignMetricTypeEnum::OTHER);
}
// Boards by name only (the server's text names a member; a number would pick one by accident),
// ignoring case, and only those the catalogue holds.
std::optional<Rovurirediz::BoardType> BoardNamed(const std::string& name) {
    // A name that parses but is not in the catalogue is dropped here as well, so a caller holding
    // a value may read Rovurirediz::Find(*b) without another check. ColorBoardPopup::Show relies
    // on this for the board's name.
    auto b = CustomizationDataManager::BoardByName(name);
    if (b && !Rovurirediz::Find(*b)) b.reset();
    return b;
}
}  // namespace

// ---- shared steps -------------------------------------------------------------------------------------

bool packpopups::IsDiscount(float discount) {
    // Both bounds are exclusive and kept a little away from 0 and 1, so an unset discount (0) and
    // a full price (1) get no sticker. A value of 0.25 does.
    return discount > 0.001f && discount < 0.99f;
}

// Turns a price fraction into tenths with at most one decimal, cutting off further digits instead
// of rounding. For 0.25, a is 2, b is 25 and d is 25 - 20 = 5, giving "2.5". For 0.5, a is 5, b is
// 50 and d is 0, so the decimal is left out and the text is "5".
std::string packpopups::GetDiscountText2(float v) {
    const int a = static_cast<int>(std::floor(v * 10.0f));
    const int b = static_cast<int>(std::floor(v * 100.0f));
    const int d = b - 10 * a;
    return d < 1 ? std::to_string(a) : std::to_string(a) + "." + std::to_string(d);
}

std::string packpopups::GetDiscountTest(float v) {
    return GetDiscountText2(v) + Strings::Get("GIFT_DISCOUNT_LABEL");
}

// The comparison is strict: with Days() at 30 the countdown still shows, at 31 it is hidden. An
// end already past gives no positive day count and so does not hide it either. Both popups use
// this one rule.
bool packpopups::CountdownHidden(const CustomizationDataStruct& pack, Tovrik::DateTime now) {
    const Tovrik::TimeSpan left = pack.activityEndTime - now;
    return left.Days() > 30;
}

// Without a precision, to_chars writes the shortest text that reads back as the same float: 6
// becomes "6" and 4.99 becomes "4.99", with no trailing zeros. It adds no terminating null, so the
// string is built from the range up to end. A failed conversion gives "0".
std::string packpopups::PriceText(float v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general);
    return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

// Picks the one-label caption by the pack's clickTitle; only style 3 carries the price. Style 4
// would fall to the default here, so MultiCharAndBoardPopup::SetButton handles it before calling
// this.
std::string packpopups::ConnectCaption(const CustomizationDataStruct& pack) {
    switch (pack.clickTitle) {
        case 2:
            return Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_2");
        case 3:
            return Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_3", {PriceText(pack.price)});
        default:
            return Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE");
    }
}

// ---- the multi pack's button --------------------------------------------------------------------------

bool MultiCharacterAndBoardButtonHelper::RedDotDue(long long nowUnixSeconds) {
    // Compares whole days since the Unix epoch, so the dot returns at midnight UTC and not 24
    // hours after the last click. A click at second 86399 is day 0 and a check at 86400 is day 1,
    // which makes it due. With nothing stored, last is 0, so the dot shows on any present date.
    const long long last = eng::Prefs::getInt(RED_PREFS_KEY, 0);
    return last / 86400 != nowUnixSeconds / 86400;
}

// The button shows only for an available pack of exactly three pairs; two or four hide it just as
// a missing pack does. The popup itself is less strict and takes any number of pairs up to its
// slots.
void MultiCharacterAndBoardButtonHelper::CheckShow() {
    const CustomizationDataStruct* pack =
        CustomizationDataManager::GetGiftData(packpopups::MultiCharAndBoard_Pack);
    node().activate(pack &&
                    CustomizationDataManager::IsPackageAvailable(packpopups::MultiCharAndBoard_Pack) &&
                    pack->MultiCharacterAndBoardList.size() == 3);
}

// Without a pack the label keeps the text it had. The red dot is worked out anew each time the
// button is switched on, so a button left on over midnight keeps its state until then.
void MultiCharacterAndBoardButtonHelper::onEnable() {
    if (const CustomizationDataStruct* pack =
            CustomizationDataManager::GetGiftData(packpopups::MultiCharAndBoard_Pack))
        SetText(m_label, pack->name);
    Shown(m_redSprite, RedDotDue(Tovrik::Common::TimeUtility::ToUnixTime(Tovrik::CDateTime::UtcNow())));
}

void MultiCharacterAndBoardButtonHelper::OnClick() {
    // The click time is stored only when the dot was visible, so further clicks on the same day
    // write nothing. RedDotDue reads the same key back.
    if (m_redSprite && m_redSprite->isActiveSelf()) {
        m_redSprite->activate(false);
        eng::Prefs::setInt(
            RED_PREFS_KEY,
            static_cast<int>(Tovrik::Common::TimeUtility::ToUnixTime(Tovrik::CDateTime::UtcNow())));
        eng::Prefs::save();
    }
    const CustomizationDataStruct* pack =
        CustomizationDataManager::GetGiftData(packpopups::MultiCharAndBoard_Pack);
    // The pack has to be copied before the push, because the popup's Show reads data(). Without a
    // pack an empty one is stored, so nothing from an earlier opening is left to be sold.
    MultiCharAndBoardPopup::data() = pack ? *pack : CustomizationDataStruct{};
    UIScreenController::PushPopup("MultiCharAndBoardPopup");
}

void MultiCharacterAndBoardButtonHelper::remapReferences(const eng::CloneMap& map) {
    m_label = map.map(m_label);
    m_redSprite = map.map(m_redSprite);
}

// ---- a pair slot --------------------------------------------------------------------------------------

bool MultiCharAndBoardItem::UpdateCharAndBoard(const CharacterCombineHoverboard& combine) {
    // Both lookups come before any label or model is touched, so an unknown pair leaves the slot
    // as it was. The false result makes MultiCharAndBoardPopup::Show close the popup.
    const auto model = Characters::Find(combine.character);
    const auto record = Rovurirediz::Find(combine.board);
    if (!model || !record) {
        eng::Log::error("MultiCharAndBoardPopup: the pair " + std::string(NameOf(combine.character)) + " and " +
                        std::string(NameOf(combine.board)) + " is unknown");
        return false;
    }
    SetText(m_characterNameLabel, Strings::Get(std::string(model->name)));
    SetText(m_boardNameLabel, Strings::Get(std::string(record->name)));
    // The character in its first outfit stands on the pair's board, turned a little to the player.
    if (m_stage && m_bg) pvpmodels::ShowOnStage(*this, m_stage, m_bg, combine.character, 0, combine.board, {12, 170, 0}, kModelScale);
    return true;
}

// m_stage is left out on purpose of the mapping: the popup hands its own stage to each slot on
// every Show, before UpdateCharAndBoard uses it.
void MultiCharAndBoardItem::remapReferences(const eng::CloneMap& map) {
    m_characterNameLabel = map.map(m_characterNameLabel);
    m_boardNameLabel = map.map(m_boardNameLabel);
    m_bg = map.map(m_bg);
}

// ---- the multi pack popup -----------------------------------------------------------------------------

CustomizationDataStruct& MultiCharAndBoardPopup::data() {
    // One pack shared by all instances and living until the program ends. The button's OnClick
    // writes it, and the popup reads it again in each step, so the success handler can still log
    // and report from it after the popup has closed.
    static CustomizationDataStruct pack;
    return pack;
}

void MultiCharAndBoardPopup::awake() {
    UIPopUpScreen::awake();
    InitTimer();
}

void MultiCharAndBoardPopup::InitTimer() {
    // A countdown that is already set is reused, so a second call makes no second widget. The
    // colours are applied in either case.
    if (!m_timerHelper)
        m_timerHelper = MakeCountdown(world(), m_timerAuthor, m_timerPrefab, "MultiCharAndBoardPopup");
    if (m_timerHelper) m_timerHelper->SetTimerColors(eng::Color::white(), eng::Color32(14, 30, 53, 255));
}

void MultiCharAndBoardPopup::Show() {
    UIPopUpScreen::Show();
    const CustomizationDataStruct& pack = data();
    const auto& pairs = pack.MultiCharacterAndBoardList;
    // The stage is emptied before the slots put up their models, since the popup can be shown
    // again with another pack. Each slot needs its m_stage set before the pair loop, because
    // UpdateCharAndBoard skips the 3D model without one.
    if (modelStage) modelStage->Clear();
    for (MultiCharAndBoardItem* item : m_items)
        if (item) item->m_stage = modelStage;
    // A pack without pairs shows its empty slots (its buy click closes the popup); one with more pairs
    // than slots or a pair the game does not know is not shown.
    bool known = pairs.size() <= m_items.size();
    // Stops at the first pair that fails. The size test before it keeps m_items[i] in range: three
    // pairs with two slots make known false at once, and the loop body never runs. An empty slot
    // reference counts as a failure too.
    for (std::size_t i = 0; known && i < pairs.size(); ++i)
        known = m_items[i] && m_items[i]->UpdateCharAndBoard(pairs[i]);
    // Leaves before the exposure is logged, so a pack that could not be shown is not counted as
    // seen.
    if (!known) {
        UIScreenController::ClosePopup(&node());
        return;
    }
    SetButton();
    SetTimeLeft();
    Shown(m_heatArea, OnlineSettings::instance().GetValue("MultiCharAndBoardHeat", false));
    EventLog::LogStr(EventLogType::exposure, Place(), ShortId(pack), DlogExtStr());
}

void MultiCharAndBoardPopup::Hide() {
    UIPopUpScreen::Hide();
    // Takes the pair models down and hides the stage. The purchase subscriptions are kept, so an
    // answer that arrives while the popup is hidden is still handled.
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
}

// Fills the buy button in one of two layouts. Single label: any clickTitle other than 4, or 4 with
// a costPrice of "0". Two prices: clickTitle 4 with another costPrice; for price 6 and costPrice
// "30", connectButtonLabel2 gets the 6 and originalPriceLabel2 the 30.
void MultiCharAndBoardPopup::SetButton() {
    const CustomizationDataStruct& pack = data();
    Flash(connectObj, pack.buttonFlash, 1);
    // Both parts go back to the single-label state first, because an earlier Show may have left
    // the two-price layout on.
    if (connectButtonLabel) connectButtonLabel->node().activate(true);
    Shown(priceTwoObj, false);
    const std::string price = packpopups::PriceText(pack.price);
    if (pack.clickTitle == 4 && pack.costPrice == "0") {
        SetText(connectButtonLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_4", {price}));
    } else if (pack.clickTitle == 4) {
        if (connectButtonLabel) connectButtonLabel->node().activate(false);
        Shown(priceTwoObj, true);
        SetText(connectButtonLabel2, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_4", {price}));
        // costPrice is text from the pack. from_chars leaves full untouched when the text does not
        // start with a number, so the original price then reads 0. Passing the number through
        // PriceText also normalises it: "30.00" shows as "30".
        float full = 0;
        std::from_chars(pack.costPrice.data(), pack.costPrice.data() + pack.costPrice.size(), full);
        SetText(originalPriceLabel2,
                "[s]" + Strings::Get("UI_COINBOX_ORIGIN_PRICE", {packpopups::PriceText(full)}) + "[s]");
    } else {
        SetText(connectButtonLabel, packpopups::ConnectCaption(pack));
    }
    const bool sticker = packpopups::IsDiscount(pack.discount);
    Shown(m_discountObj, sticker);
    if (sticker) SetText(m_discountLabel, packpopups::GetDiscountTest(pack.discount));
}

void MultiCharAndBoardPopup::SetTimeLeft() {
    if (!m_timerHelper) return;
    // The timer is stopped before its node is hidden, as it may still be running from an earlier
    // Show. The other path switches the node on before starting the timer with the time left.
    if (packpopups::CountdownHidden(data(), Tovrik::CDateTime::UtcNow())) {
        m_timerHelper->StopTimer();
        m_timerHelper->node().activate(false);
        return;
    }
    m_timerHelper->node().activate(true);
    m_timerHelper->StartTimer(data().activityEndTime - Tovrik::CDateTime::UtcNow());
}

// Builds the log's extra text as price, characters and boards, separated by commas, with "&"
// between the entries of a list. Price 6 with pairs (A, X) and (B, Y) gives "6,A&B,X&Y"; without
// pairs it is "6,,". The two lists keep the same order, so entries at equal positions belong
// together.
std::string MultiCharAndBoardPopup::DlogExtStr() const {
    std::string characters, boards;
    for (const CharacterCombineHoverboard& p : data().MultiCharacterAndBoardList) {
        characters += (characters.empty() ? "" : "&") + std::string(NameOf(p.character));
        boards += (boards.empty() ? "" : "&") + std::string(NameOf(p.board));
    }
    return packpopups::PriceText(data().price) + "," + characters + "," + boards;
}

void MultiCharAndBoardPopup::OnConnectClicked() {
    const CustomizationDataStruct& pack = data();
    InAppManager::ClealBuyCustomizeGiftEvent();
    // Gives up the subscriptions of an earlier click first; otherwise a second click would leave
    // two handlers behind and lose the ids of the older ones. The new handlers must stand before
    // BuyPackage is called, so that its answer finds them.
    Unsubscribe();
    success_ = InAppManager::buyCustomizationSuccessfullyEventHandle.subscribe(
        [this](const PurchaseOrder& o) { OnBuyCustomizationSuccess(o); });
    fail_ = InAppManager::buyCustomizationFailEventHandle.subscribe(
        [this](const PurchaseOrder& o) { OnBuyCustomizationFail(o); });
    EventLog::LogStr(EventLogType::cilckBuy, Place(), ShortId(pack), DlogExtStr());
    // An empty product id means there is nothing to order, as with the empty pack the button
    // stores when none exists. The click has been logged by then.
    if (pack.productId.empty()) {
        Unsubscribe();
        UIScreenController::ClosePopup(&node());
        return;
    }
    EventLog::LogStr(EventLogType::GiftPopup, "BuyGiftPackage", "MultiCharAndBoard_Pack", "");
    if (pack.payType.empty()) return;
    // The last pay type of the list is used; the emptiness test before it is what allows back().
    // The success handler reads this global again to tell a quick Alipay purchase apart.
    Globals::ThirddPayType = pack.payType.back();
    // The package manager captures the pack with the order; the ledger's delivery of that order grants it.
    const PurchaseOrder order = CustomizationDataManager::BuyPackage(pack, "MultiCharAndBoard");
    // An order that did not open leaves order_ empty, and both answer handlers ignore everything
    // while it is empty.
    order_ = order.open() ? order.id : std::string();
}

void MultiCharAndBoardPopup::OnBuyCustomizationSuccess(const PurchaseOrder& order) {
    // Another screen's pack, or an answer for no order of ours, is not ours to pay.
    if (order_.empty() || order.id != order_) return;
    if (Globals::ThirddPayType == OnlineSettings::instance().ALIPAY_QUICK)
        EventLog::LogStr(EventLogType::QuickGift, "QuickGift", "QuickGiftSuccess", "");
    // Subscriptions and order id are dropped before anything else is done with the result, so a
    // repeated answer for the same order cannot report a second success.
    Unsubscribe();
    order_.clear();
    UIScreenController::ClosePopupNamed("MultiCharAndBoardPopup");
    PayOutGift();
    ReportSuccess(data());
}

void MultiCharAndBoardPopup::PayOutGift() {
    const CustomizationDataStruct& pack = data();
    // Only writes the two success records. Adding a grant here would pay the pairs a second time.
    EventLog::LogStr(EventLogType::GiftPopup, "BuyGiftPackageSuccess", "MultiCharAndBoard_Pack", "");
    EventLog::LogStr(EventLogType::succeedBuy, Place(), ShortId(pack), DlogExtStr());
    // Granted and celebrated by the package manager inside the delivery of this order, so that a stop
    // between the payment and this popup still leaves the pairs paid exactly once.
}

void MultiCharAndBoardPopup::OnBuyCustomizationFail(const PurchaseOrder& order) {
    if (order_.empty() || order.id != order_) return;
    // The popup stays open after a failure, and the next buy click subscribes and orders afresh.
    Unsubscribe();
    order_.clear();
    ReportFailure();
}

void MultiCharAndBoardPopup::ClickClose() {
    PlayerInfo& p = PlayerInfo::Instance();
    // Cancels are counted only for players who have never bought anything, and the count is saved
    // at once. Closing after a first purchase leaves it unchanged.
    if (!p.Purchases().HasBought()) {
        auto& count = p.Container<PlayerInfo::Key::SpecialCancelCount>();
        count.Value(count.Value() + 1);
        p.Save();
    }
    TapReasonEvent::ReportActionDismiss();
    UIScreenController::ClosePopup(&node());
    EventLog::LogStr(EventLogType::cancelBuy, Place(), ShortId(data()), DlogExtStr());
}

void MultiCharAndBoardPopup::Unsubscribe() {
    // std::exchange puts 0 in the member while handing over the old id, so a later call, such as
    // the one from onDestroy after a finished purchase, does not give up the same id twice.
    InAppManager::buyCustomizationSuccessfullyEventHandle.unsubscribe(std::exchange(success_, 0));
    InAppManager::buyCustomizationFailEventHandle.unsubscribe(std::exchange(fail_, 0));
}

void MultiCharAndBoardPopup::onDestroy() {
    // The handlers capture this, so they must not outlive the popup.
    Unsubscribe();
}

void MultiCharAndBoardPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    // A cloned popup must point at its own copies of these parts. A new pointer field has to be
    // added here as well as to registerTypes; plain values such as m_timerPrefab need no mapping.
    for (eng::Node** n : {&connectObj, &m_discountObj, &priceTwoObj, &m_heatArea}) *n = map.map(*n);
    for (ui::Label** l : {&m_discountLabel, &connectButtonLabel, &connectButtonLabel2, &originalPriceLabel2})
        *l = map.map(*l);
    for (auto& item : m_items) item = map.map(item);
    m_timerHelper = map.map(m_timerHelper);
    m_timerAuthor = map.map(m_timerAuthor);
    modelStage = map.map(modelStage);
}

// ---- the colour-board popup ---------------------------------------------------------------------------

bool ColorBoardPopup::tryOffered() const {
    // The pack allows tries and today's are fewer than its count (the manager counts each try).
    return CustomizationDataManager::IsShowTryObj(packpopups::ColorBoard_Pack);
}

void ColorBoardPopup::awake() {
    UIScreen::awake();
    InitTimer();
}

void ColorBoardPopup::InitTimer() {
    if (!m_timerHelper)
        m_timerHelper = MakeCountdown(world(), m_timerAuthor, m_timerPrefab, "ColorBoardPopup");
    if (m_timerHelper)
        m_timerHelper->SetTimerColors(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR,
                                      GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
}

// Makes the same test as the early exit in Show, without its side effects, so a caller can ask
// before opening the popup.
bool ColorBoardPopup::HasSomethingToShow() const {
    const CustomizationDataStruct* pack = CustomizationDataManager::GetGiftData(packpopups::ColorBoard_Pack);
    return pack && BoardNamed(pack->boardName);
}

void ColorBoardPopup::Show() {
    UIScreen::Show();
    const CustomizationDataStruct* pack = CustomizationDataManager::GetGiftData(packpopups::ColorBoard_Pack);
    const auto board = pack ? BoardNamed(pack->boardName) : std::nullopt;
    // The name is kept for the steps that run after Show: titles, log text, the buy check and the
    // trial. It is cleared when no board is known, which makes OnClickBuy close the popup instead
    // of ordering.
    board_ = board ? pack->boardName : std::string();
    if (!board) {
        // Reached in play after the package list came again and before the front button's next check.
        eng::Log::info(pack ? "ColorBoardPopup: the pack names no board the game knows (" + pack->boardName +
                                  ")"
                            : std::string("ColorBoardPopup: no colour-board pack"));
        UIScreenController::ClosePopup(&node());
        return;
    }
    // The player's character in its current outfit on the offered board, both colour parts shown.
    HoverboardManager::Instance().DisplayCustomSet(0, true);
    HoverboardManager::Instance().DisplayCustomSet(1, true);
    if (modelStage) modelStage->Clear();
    // The popup sells the package held by the manager; its preview shows that package's board.
    CustomizationDataManager::ColorBoardData = *pack;
    CustomizationDataManager::CreateColorBoardModel(ModelPlace, kModelOffset, kModelScale, rotation,
                                                    modelStage);
    SetButton();
    InitTitles();
    const auto record = Rovurirediz::Find(*board);
    SetText(boardName, Strings::Get(std::string(record->name)));
    const auto themes = HoverboardThemes::hoverboardCustomThemes().TryGet(*board);
    // Exactly two themes are needed, one for each power button, because both entries are read
    // below without further checks.
    if (!themes || themes->size() != 2) {
        UIScreenController::ClosePopup(&node());
    } else {
        const auto& t0 = (*themes)[0];
        const auto& t1 = (*themes)[1];
        if (background1) background1->color = t0.buttonBgColor;
        if (background2) background2->color = t1.buttonBgColor;
        if (theme1) {
            theme1->color = t0.buttonIconColor;
            theme1->spriteName = std::string(t0.iconName);
        }
        if (theme2) {
            theme2->color = t1.buttonIconColor;
            theme2->spriteName = std::string(t1.iconName);
        }
        // A board of a character-and-board combination names the character above its first power.
        CombineManager& combine = CombineManager::instance();
        // Both conditions must hold: the board is in the Add5ThemesBoard list and the
        // CombineManager knows a combination for it. The label then has two lines, the character's
        // and the power's, and is scaled to 0.8 instead of 0.9.
        const bool combined =
            std::find(HoverboardThemes::Add5ThemesBoard.begin(), HoverboardThemes::Add5ThemesBoard.end(),
                      *board) != HoverboardThemes::Add5ThemesBoard.end() &&
            combine.HasCombination(*board);
        if (combined)
            SetText(boardPowerlabel1,
                    Strings::Get("BOARD_SCREEN_SPECIAL_POWER_XIAOQIAO", {combine.GetCharacterName(*board)}) +
                        "\n" + Strings::Get(std::string(t0.title)));
        else
            SetText(boardPowerlabel1, Strings::Get(std::string(t0.title)));
        if (boardPowerlabel1) {
            const float k = combined ? 0.8f : 0.9f;
            boardPowerlabel1->node().xform().setLocalScale({k, k, k});
        }
        // This board has a third power button, so the second moves to y -53.5. The other branch
        // sets -18.2 and hides the third again, since the same popup may show a different board
        // next time. Only y changes; x and z stay as laid out.
        if (*board == Rovurirediz::BoardType::mumbaiBoard02) {
            SetText(boardPowerlabel2, Strings::Get(std::string_view("BOARD_POWER_AUTO_COLOUR")));
            if (powerButton2) {
                eng::Vec3 p = powerButton2->xform().localPosition();
                powerButton2->xform().setLocalPosition({p.x, -53.5f, p.z});
            }
            Shown(powerButton3, true);
        } else {
            SetText(boardPowerlabel2, Strings::Get(std::string(t1.title)));
            if (powerButton2) {
                eng::Vec3 p = powerButton2->xform().localPosition();
                powerButton2->xform().setLocalPosition({p.x, -18.2f, p.z});
            }
            Shown(powerButton3, false);
        }
    }
    // Logged after the titles and board are set, because DlogExtStr reads board_.
    EventLog::LogStr(EventLogType::exposure, Place(), ShortId(*pack), DlogExtStr());
    if (!m_timerHelper) return;
    if (packpopups::CountdownHidden(*pack, Tovrik::CDateTime::UtcNow())) {
        m_timerHelper->StopTimer();
        m_timerHelper->node().activate(false);
    } else {
        m_timerHelper->node().activate(true);
        m_timerHelper->StartTimer(pack->activityEndTime - Tovrik::CDateTime::UtcNow());
    }
}

void ColorBoardPopup::Hide() {
    UIScreen::Hide();
    stopAllRoutines();
    // The menu's board shows the colour parts the player has switched on again.
    HoverboardManager::Instance().ResetDisplayedCustomSets(
        PlayerInfo::Instance().Boards().currentHoverboard());
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
    // A try's video may still be playing: its end starts the trial run even with the popup hidden.
}

void ColorBoardPopup::SetButton() {
    const CustomizationDataStruct* pack = CustomizationDataManager::GetGiftData(packpopups::ColorBoard_Pack);
    if (!pack) return;
    Flash(ConnectObj, pack->buttonFlash, 1);
    Flash(tryBuyButton, pack->buttonFlash, 0.9f);
    // Chooses between two complete button layouts, with and without a trial. The choice is made
    // once here and every later label, sticker and price node follows it, so each new part needs a
    // counterpart in both.
    const bool withTry = tryOffered();
    Shown(TryObj, withTry);
    Shown(ConnectObj, !withTry);
    if (withTry) {
        // The video icon shows only when a video would really play; OnClickTry makes the same
        // check and starts the trial directly otherwise. The row is aligned after the icon has
        // been switched, as its visibility decides what there is to align.
        Shown(m_videoIcon, AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_17));
        if (m_videoLayout) m_videoLayout->Align(true);
    }
    const bool sticker = packpopups::IsDiscount(pack->discount);
    eng::Node* stickerObj = withTry ? DiscountObj : ConectDiscountObj;
    Shown(stickerObj, sticker);
    if (sticker)
        SetText(withTry ? discountLabel : ConectDiscountLabel, packpopups::GetDiscountTest(pack->discount));
    // The one-label caption, or the price beside the struck-through full price (caption style 4).
    ui::Label* single = withTry ? connectLabel : NoTryconnectLabel;
    eng::Node* twoPrices = withTry ? TryOriginPriceObj : ConnectOriginPriceObj;
    // Here clickTitle alone decides for two prices, without the costPrice test of the pair popup.
    // The single label and the price pair exclude each other, and both are set each time so that
    // neither remains from an earlier pack.
    const bool two = pack->clickTitle == 4;
    Shown(twoPrices, two);
    if (single) single->node().activate(!two);
    if (two)
        CustomizationDataManager::SetConnectButtonLabel(withTry ? purchaseLabel : NoTrypurchaseLabel,
                                                        withTry ? originPrice : NoTryoriginPrice,
                                                        packpopups::ColorBoard_Pack);
    else
        CustomizationDataManager::SetConnectButtonLabel(single, packpopups::ColorBoard_Pack);
}

void ColorBoardPopup::InitTitles() {
    const CustomizationDataStruct* pack = CustomizationDataManager::GetGiftData(packpopups::ColorBoard_Pack);
    if (!pack) return;
    SetText(mainTitle, pack->name);
    if (!subTitle) return;
    subTitle->node().activate(true);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits the subtitle at each '#'. "a#b#c" gives a, b and c; text without '#', even an empty
    // one, gives one part. The last piece is added before the loop ends, so text after the final
    // '#' is kept.
    for (;;) {
        const std::size_t at = pack->subTitle.find('#', start);
        parts.push_back(
            pack->subTitle.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    // With fewer than three parts the text is not a per-board list and is shown whole, including a
    // single '#'. Otherwise the board picks its part by position, so the order in the pack's text
    // matters: mumbaiBoard02 first, starterPackBoard01 second, rioBoard03 third.
    if (parts.size() < 3) {
        subTitle->text = pack->subTitle;
    } else if (board_ == "rioBoard03") {
        subTitle->text = parts[2];
    } else if (board_ == "starterPackBoard01") {
        subTitle->text = parts[1];
    } else if (board_ == "mumbaiBoard02") {
        subTitle->text = parts[0];
    }
    subTitle->color = pack->redcolor == 1 ? eng::Color{1, 0, 0, 1} : normalColor;
}

std::string ColorBoardPopup::DlogExtStr() const {
    const CustomizationDataStruct* pack = CustomizationDataManager::GetGiftData(packpopups::ColorBoard_Pack);
    // Keeps the three columns of the pair popup's log text with the character column empty, for
    // example "6,,mumbaiBoard02". A missing pack logs a price of 0.
    return packpopups::PriceText(pack ? pack->price : 0) + ",," + board_;
}

void ColorBoardPopup::OnClickBuy() {
    const CustomizationDataStruct* pack = CustomizationDataManager::GetGiftData(packpopups::ColorBoard_Pack);
    // The package list may have changed since Show, so the pack is looked up again, and the popup
    // closes when it is gone.
    if (!pack || board_.empty()) return UIScreenController::ClosePopup(&node());
    EventLog::LogStr(EventLogType::cilckBuy, Place(), ShortId(*pack), DlogExtStr());
    TapReasonEvent::ReportActionClick();
    if (OnlineSettings::instance().IsTelecomPay() && !pack->name.empty() && pack->price != 0)
        CustomizationDataManager::donotSetTryData = true;
    InAppManager::ClealBuyCustomizeGiftEvent();
    Unsubscribe();
    success_ = InAppManager::buyCustomizationSuccessfullyEventHandle.subscribe(
        [this](const PurchaseOrder& o) { PurchaseSuccessful(o); });
    fail_ = InAppManager::buyCustomizationFailEventHandle.subscribe(
        [this](const PurchaseOrder& o) { FurchaseFail(o); });
    // The manager's copy is renewed from the pack just looked up, so that it matches the one
    // handed to BuyPackage.
    CustomizationDataManager::ColorBoardData = *pack;
    const PurchaseOrder order = CustomizationDataManager::BuyPackage(*pack, "ColorBoard");
    order_ = order.open() ? order.id : std::string();
}

void ColorBoardPopup::OnClickBigCollider() {
    const CustomizationDataStruct* pack = CustomizationDataManager::GetGiftData(packpopups::ColorBoard_Pack);
    // The large touch area buys only if the pack sets heat to 1 or the online setting HotClick is
    // on (off by default). Otherwise a tap on it does nothing.
    if (pack && (pack->heat == 1 || OnlineSettings::instance().GetValue("HotClick", false))) OnClickBuy();
}

void ColorBoardPopup::OnClickTry() {
    const CustomizationDataStruct* pack = CustomizationDataManager::GetGiftData(packpopups::ColorBoard_Pack);
    if (!pack) return;
    EventLog::LogStr(EventLogType::cilckTry, Place(), ShortId(*pack), DlogExtStr());
    // When no video can be shown, the trial starts at once instead of being refused.
    if (!AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_17)) return StartTry();
    EventLog::LogStr(EventLogType::videoTry, Place(), ShortId(*pack), DlogExtStr());
    // An earlier subscription is given up first, so two clicks do not start the trial twice. The
    // new one is in place before the video starts, so its end cannot be missed.
    CorvalaSDKController::VideoFinishEvent.unsubscribe(std::exchange(video_, 0));
    video_ = CorvalaSDKController::VideoFinishEvent.subscribe(
        [this](const std::string& id) { VideoPlayComplete(id); });
    Corvala::ShowVideo(Corvala::videoAd_17);
}

void ColorBoardPopup::VideoPlayComplete(const std::string& id) {
    // The first finished video ends the wait, whichever it was; the trial starts only if the id is
    // that of the video requested here.
    CorvalaSDKController::VideoFinishEvent.unsubscribe(std::exchange(video_, 0));
    if (id == Corvala::videoAd_17) StartTry();
}

void ColorBoardPopup::StartTry() {
    // Works on a popup that is already hidden, because board_ keeps its value through Hide. The
    // name is resolved again, and without a known board no trial begins.
    UIScreenController::ClosePopup(&node());
    if (const CustomizationDataStruct* pack =
            CustomizationDataManager::GetGiftData(packpopups::ColorBoard_Pack))
        CustomizationDataManager::ColorBoardData = *pack;
    if (const auto b = BoardNamed(board_))
        CustomizationDataManager::TryHoverboard(packpopups::ColorBoard_Pack, *b, true);
}

void ColorBoardPopup::PurchaseSuccessful(const PurchaseOrder& order) {
    // The event reaches every subscriber, so an answer for another screen's order, or one arriving
    // while none is pending, is passed over.
    if (order_.empty() || order.id != order_) return;
    Unsubscribe();
    order_.clear();
    UIScreenController::ClosePopupNamed("ColorBoardPopup");
    // The board and its two colours were granted by the package manager inside this order's delivery.
    if (const CustomizationDataStruct* pack =
            CustomizationDataManager::GetGiftData(packpopups::ColorBoard_Pack))
        ReportSuccess(*pack);
}

void ColorBoardPopup::FurchaseFail(const PurchaseOrder& order) {
    if (order_.empty() || order.id != order_) return;
    Unsubscribe();
    // Clearing the id ends this attempt only. The popup remains open for another try at buying.
    order_.clear();
    ReportFailure();
}

void ColorBoardPopup::OnClickClose() {
    UIScreenController::ClosePopup(&node());
    const CustomizationDataStruct* pack = CustomizationDataManager::GetGiftData(packpopups::ColorBoard_Pack);
    if (pack) EventLog::LogStr(EventLogType::cancelBuy, Place(), ShortId(*pack), DlogExtStr());
    TapReasonEvent::ReportActionDismiss();
}

// Covers the two purchase events only. The video subscription is kept apart, so that an answer to
// an order does not cancel a trial whose video is still playing.
void ColorBoardPopup::Unsubscribe() {
    InAppManager::buyCustomizationSuccessfullyEventHandle.unsubscribe(std::exchange(success_, 0));
    InAppManager::buyCustomizationFailEventHandle.unsubscribe(std::exchange(fail_, 0));
}

void ColorBoardPopup::onDisable() {
    UIScreen::onDisable();
    CustomizationDataManager::ResetBoardDesplay();
}

void ColorBoardPopup::onDestroy() {
    Unsubscribe();
    // Hide leaves the video handler in place on purpose, which makes this the last point to remove
    // it before the captured this becomes invalid.
    CorvalaSDKController::VideoFinishEvent.unsubscribe(std::exchange(video_, 0));
}

void ColorBoardPopup::remapReferences(const eng::CloneMap& map) {
    UIScreen::remapReferences(map);
    for (ui::Label** l : {&mainTitle, &subTitle, &boardName, &boardPowerlabel1, &boardPowerlabel2,
                          &connectLabel, &discountLabel, &ConectDiscountLabel, &NoTryconnectLabel,
                          &purchaseLabel, &originPrice, &NoTrypurchaseLabel, &NoTryoriginPrice})
        *l = map.map(*l);
    for (ui::Sprite** s : {&background1, &theme1, &background2, &theme2}) *s = map.map(*s);
    for (eng::Node** n :
         {&powerButton2, &powerButton3, &TryObj, &ConnectObj, &DiscountObj, &ConectDiscountObj, &m_videoIcon,
          &ModelPlace, &TryOriginPriceObj, &ConnectOriginPriceObj, &tryBuyButton})
        *n = map.map(*n);
    m_timerHelper = map.map(m_timerHelper);
    m_timerAuthor = map.map(m_timerAuthor);
    m_videoLayout = map.map(m_videoLayout);
    modelStage = map.map(modelStage);
}

void MultiCharacterAndBoardButtonHelper::registerType() {
    using B = MultiCharacterAndBoardButtonHelper;
    // The button registers separately from the popups: packpopups::registerTypes does not include
    // it, so both functions have to be called.
    eng::TypeRegistry::add<B>("MultiCharacterAndBoardButtonHelper",
                              {ENG_FIELD(B, m_label), ENG_FIELD(B, m_redSprite)});
}

// ---- registration -------------------------------------------------------------------------------------

void packpopups::registerTypes() {
    using I = MultiCharAndBoardItem;
    // The slot's m_stage is not listed because the popup supplies it at run time.
    eng::TypeRegistry::add<I>("MultiCharAndBoardItem",
                              {ENG_FIELD(I, m_characterNameLabel), ENG_FIELD(I, m_boardNameLabel),
                               ENG_FIELD(I, m_bg)});
    using M = MultiCharAndBoardPopup;
    // Lists the fields that belong to the layout. Purchase state such as order_ and the
    // subscription ids is left out, as it exists only while a purchase is running.
    eng::TypeRegistry::add<M>(
        "MultiCharAndBoardPopup",
        {UISCREEN_FIELDS(M), ENG_FIELD(M, connectObj), ENG_FIELD(M, m_discountObj),
         ENG_FIELD(M, m_discountLabel), ENG_FIELD(M, connectButtonLabel), ENG_FIELD(M, connectButtonLabel2),
         ENG_FIELD(M, originalPriceLabel2), ENG_FIELD(M, priceTwoObj), ENG_FIELD(M, m_heatArea),
         ENG_FIELD(M, m_items), ENG_FIELD(M, m_timerHelper), ENG_FIELD(M, m_timerAuthor),
         ENG_FIELD(M, m_timerPrefab), ENG_FIELD(M, modelStage)});
    using C = ColorBoardPopup;
    eng::TypeRegistry::add<C>("ColorBoardPopup", {UISCREEN_FIELDS(C),
                                                  ENG_FIELD(C, mainTitle),
                                                  ENG_FIELD(C, subTitle),
                                                  ENG_FIELD(C, boardName),
                                                  ENG_FIELD(C, boardPowerlabel1),
                                                  ENG_FIELD(C, background1),
                                                  ENG_FIELD(C, theme1),
                                                  ENG_FIELD(C, boardPowerlabel2),
                                                  ENG_FIELD(C, background2),
                                                  ENG_FIELD(C, theme2),
                                                  ENG_FIELD(C, powerButton2),
                                                  ENG_FIELD(C, powerButton3),
                                                  ENG_FIELD(C, TryObj),
                                                  ENG_FIELD(C, ConnectObj),
                                                  ENG_FIELD(C, connectLabel),
                                                  ENG_FIELD(C, DiscountObj),
                                                  ENG_FIELD(C, discountLabel),
                                                  ENG_FIELD(C, ConectDiscountObj),
                                                  ENG_FIELD(C, ConectDiscountLabel),
                                                  ENG_FIELD(C, NoTryconnectLabel),
                                                  ENG_FIELD(C, purchaseLabel),
                                                  ENG_FIELD(C, originPrice),
                                                  ENG_FIELD(C, TryOriginPriceObj),
                                                  ENG_FIELD(C, ConnectOriginPriceObj),
                                                  ENG_FIELD(C, NoTrypurchaseLabel),
                                                  ENG_FIELD(C, NoTryoriginPrice),
                                                  ENG_FIELD(C, tryBuyButton),
                                                  ENG_FIELD(C, m_videoIcon),
                                                  ENG_FIELD(C, m_videoLayout),
                                                  ENG_FIELD(C, m_timerHelper),
                                                  ENG_FIELD(C, m_timerAuthor),
                                                  ENG_FIELD(C, m_timerPrefab),
                                                  ENG_FIELD(C, ModelPlace),
                                                  ENG_FIELD(C, modelStage),
                                                  ENG_FIELD(C, rotation)});
}
