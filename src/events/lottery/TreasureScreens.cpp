/*
 * Runs the treasure screen with its worn slots, the chest popup with its two draws, and the rule
 * popup, and registers the types of the whole treasure area. Saved state lives in the player's
 * treasure data and the rules in TreasureMgr; the views here repaint from both and save after
 * changing the former. The chest popup first paints its priced look, then asks the server for the
 * time. Only that answer can turn a chest free or start its countdown, which update() then carries
 * on from the elapsed running time. Draws and side trips close the popup and mostly queue it again
 * behind what they open.
 */
#include "events/lottery/TreasureScreens.h"

#include "events/lottery/LotteryPages.h"
#include "events/lottery/MysteriousMallPopup.h"
#include "events/lottery/ScratchPopup.h"

#include <charconv>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/lottery/TreasureCells.h"
#include "events/lottery/TreasureMgr.h"
#include "events/lottery/TreasurePopups.h"
#include "events/lottery/TreasureShop.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/social/client/GenericNetworkManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/DiscountButton.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// Layout links may be unset, so a null node is skipped here and callers pass their fields
// unchecked.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// Setting a text also shows the label, so a label put away by hideLabel comes back with its next
// text.
void text(ui::Label* l, const std::string& t) {
    if (!l) return;
    l->text = t;
    l->node().activate(true);
}
void hideLabel(ui::Label* l) {
    if (l) l->node().activate(false);
}
PlayerInfoTreasures& Treasures() {
    return PlayerInfo::Instance().Treasures();
}
void Log(const char* detail) {
    EventLog::LogStr(EventLogType::Treasure, detail, ProfileClock::TodayText());
}
// The countdown to a chest's next free draw: total hours, minutes and seconds, two digits each, in the
// template of the chosen language.
std::string Clock(std::int64_t seconds) {
    // A moment already past counts as zero. Hours are not folded into days: 90061 seconds give 25,
    // 01 and 01.
    if (seconds < 0) seconds = 0;
    auto two = [](long long v) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%02lld", v);
        return std::string(buf);
    };
    return Strings::Get(std::string_view("TREASURE_LOTTERY_FREE"),
                        {two(seconds / 3600), two(seconds / 60 % 60), two(seconds % 60)});
}
}  // namespace

// ---- TreasureScreen ---------------------------------------------------------------------------------

WearTreasureItem* TreasureScreen::Cell(int pos) const {
    // Null for a position outside the linked cells as well as for an unset link, so callers test
    // the result before painting.
    return pos >= 0 && static_cast<std::size_t>(pos) < WearTreasureSet.size()
               ? WearTreasureSet[static_cast<std::size_t>(pos)]
               : nullptr;
}

void TreasureScreen::onDestroy() {
    // Only the current holder clears the pointer; if another screen has already taken it over in
    // Show, destroying this one must not wipe that entry.
    if (Instance == this) Instance = nullptr;
}

void TreasureScreen::Show() {
    UIScreen::Show();
    Instance = this;
    UpdateUI();
}

// Repaints the whole screen from the saved treasures. It only reads them, so it can be called
// after any change.
void TreasureScreen::UpdateUI() {
    UpdateWearTreasureItems();
    auto& t = Treasures();
    const TreasureMgr& mgr = TreasureMgr::Instance();
    show(UpdategradeTip, t.treasureUpdategradeGuid() == 0);
    // The hero chest is free a day after its last free draw; the myth chest has its own test.
    const std::int64_t now = CollectGoldBoxManager::Instance().ServerTime;
    const bool heroFree = TreasureMgr::ConvertSecondsToDateTime(now) >=
                          TreasureMgr::ConvertSecondsToDateTime(t.treasureHeroDate()).AddSeconds(24 * 3600);
    // The mark stands for anything that can be drawn without paying: a free draw of either chest
    // or at least one ticket of either kind.
    const bool free =
        heroFree || t.TreasureMythFree() || t.treasureTickHero() >= 1 || t.treasureTickLegend() >= 1;
    show(LotteryFree, free);
    // The raised-odds mark gives way to the free mark, so the two are not shown together.
    show(LotteryAdd, !free && mgr.isProbAddd);
    const int owned = mgr.GetTreasureNum(TreasureType::All);
    if (TreasureNumLabel)
        TreasureNumLabel->text = std::to_string(owned) + "/" + std::to_string(t.treasureGridNum());
    // The pointer to the chests is for a player who owns nothing and has not opened them from here
    // yet; OnClickLottery sets the saved flag that ends it.
    show(TurboBg, owned < 1 && t.treasureLotteryGuid() < 1);
}

// Paints the four slots and puts a red dot on empty ones that an unworn treasure could fill.
// Positions 0 to 2 take normal treasures, position 3 a race one, so the two kinds are counted
// apart.
void TreasureScreen::UpdateWearTreasureItems() {
    const TreasureMgr& mgr = TreasureMgr::Instance();
    const int ownedNormal = mgr.GetTreasureNum(TreasureType::Normal);
    const int ownedRace = mgr.GetTreasureNum(TreasureType::RealPVP);
    const int wornNormal = mgr.GetWearTreasureNum(TreasureType::Normal);
    const int wornRace = mgr.GetWearTreasureNum(TreasureType::RealPVP);
    int normalDots = 0, raceDots = 0;
    const auto& wear = Treasures().treasureWear();
    for (int pos = 0; pos < 4; ++pos) {
        WearTreasureItem* cell = Cell(pos);
        // The worn list holds grid indices, negative for an empty slot. A list shorter than four
        // reads as empty slots rather than being indexed past its end.
        const int index = pos < static_cast<int>(wear.size()) ? wear[static_cast<std::size_t>(pos)] : -1;
        if (index >= 0) {
            if (cell) cell->UpdateUI(TreasureMgr::GetTreasureID(index));
            continue;
        }
        if (cell) cell->UpdateUI(-1);
        eng::Node* dot = static_cast<std::size_t>(pos) < selectRedTip.size()
                             ? selectRedTip[static_cast<std::size_t>(pos)]
                             : nullptr;
        bool on = false;
        if (pos == 3) {
            on = wornRace + raceDots < ownedRace;
            raceDots += on;
        } else {
            // Dots already given out count as worn, so there are never more new dots than spare
            // treasures. With 2 normal treasures owned, none worn and three empty slots, positions
            // 0 and 1 get a dot (0 < 2, 1 < 2) and position 2 does not (2 < 2 fails).
            on = wornNormal + normalDots < ownedNormal;
            normalDots += on;
        }
        show(dot, on);
    }
}

// Puts the treasure with grid index nId into a slot, saves and repaints that cell alone. The red
// dots depend on all slots together and are worked out only in UpdateWearTreasureItems.
void TreasureScreen::UpdateWearTreasureItem(int pos, int nId) {
    if (pos < 0 || pos > 3) return;
    Treasures().Weartreasure(nId, pos);
    PlayerInfo::Instance().SaveIfDirty();
    if (WearTreasureItem* cell = Cell(pos)) cell->UpdateUI(TreasureMgr::GetTreasureID(nId));
}

// The counterpart of UpdateWearTreasureItem: the slot is emptied and saved before its cell is
// painted with -1, the value for an empty slot.
void TreasureScreen::UpdateUnWearTreasureItem(int pos) {
    if (pos < 0 || pos > 3) return;
    Treasures().UnWeartreasure(pos);
    PlayerInfo::Instance().SaveIfDirty();
    if (WearTreasureItem* cell = Cell(pos)) cell->UpdateUI(-1);
}

// The slot argument counts from 1 while positions count from 0, so slot 4 is position 3, the race
// slot. Other numbers are ignored.
void TreasureScreen::OnClickSlot(int slot) {
    if (slot < 1 || slot > 4) return;
    const int pos = slot - 1;
    const auto& wear = Treasures().treasureWear();
    using Mode = TreasureSelectPop::OpenTreasureSelectPopType;
    // A filled slot opens the select popup for a change, an empty one for a first choice; the
    // position's treasure type goes along with it.
    const Mode mode = wear[static_cast<std::size_t>(pos)] >= 0 ? Mode::ScreenChange : Mode::ScreenSelect;
    TreasureSelectPop::Open(mode, pos, static_cast<int>(TreasureMgr::getPosTreasureType(pos)));
}

void TreasureScreen::OnClickMgr() {
    show(TurboBg, false);
    TreasureMgrPop::Open();
}

void TreasureScreen::OnClickTujian() {
    TreasureTujianPop::Open();
}

void TreasureScreen::OnClickUpgrade() {
    // -1 opens the upgrade popup with no treasure chosen yet.
    TreasureUpgradePopup::SelectTreasure(-1);
}

void TreasureScreen::OnClickLottery() {
    show(TurboBg, false);
    // Saved only on the first visit, so later clicks cause no further write.
    if (Treasures().treasureLotteryGuid() == 0) {
        Treasures().treasureLotteryGuid(1);
        PlayerInfo::Instance().SaveIfDirty();
    }
    TreasureLotteryPop::Open();
}

void TreasureScreen::OnClickRule() {
    TreasureRulePopup::Open();
}

// After cloning, the links still point into the source's nodes; each is swapped for its copy. A
// new link field needs a line here as well as in registerType.
void TreasureScreen::remapReferences(const eng::CloneMap& map) {
    UIScreen::remapReferences(map);
    for (auto& c : WearTreasureSet) c = map.map(c);
    for (auto& d : selectRedTip) d = map.map(d);
    TreasureNumLabel = map.map(TreasureNumLabel);
    for (auto* p : {&UpdategradeTip, &LotteryFree, &LotteryAdd, &TurboBg}) *p = map.map(*p);
}

void TreasureScreen::registerType() {
    using T = TreasureScreen;
    eng::TypeRegistry::add<T>(
        "TreasureScreen", {UISCREEN_FIELDS(T), ENG_FIELD(T, WearTreasureSet), ENG_FIELD(T, TreasureNumLabel),
                           ENG_FIELD(T, UpdategradeTip), ENG_FIELD(T, LotteryFree), ENG_FIELD(T, LotteryAdd),
                           ENG_FIELD(T, selectRedTip), ENG_FIELD(T, TurboBg)});
}

// ---- TreasureLotteryPop -----------------------------------------------------------------------------

void TreasureLotteryPop::Open() {
    // Logged only when the popup is opened through here. The places below that bring it back queue
    // it by name instead and so add no entry.
    Log("TreasureChest");
    UIScreenController::QueuePopup("TreasureLotteryPop");
}

// Hooks up the odds cells and the delivery of purchases. The connections are scoped, so they end
// with the list that holds them.
void TreasureLotteryPop::start() {
    Instance = this;
    // Emptied first, so that a repeated start would replace the handlers instead of letting one
    // click or delivery run twice.
    subs_.list.clear();
    for (TreasureDesItem* cell : probCells) {
        auto* button = cell ? cell->node().get<ui::Button>() : nullptr;
        if (button)
            subs_.list.push_back(
                button->clicked.subscribeScoped([this](ui::Button& b) { OnClickItem(b.node()); }));
    }
    subs_.list.push_back(
        InAppManager::OnPurchaseDelivered.subscribeScoped([this](const PurchaseOrder& order) {
            // Deliveries reach this popup whichever screen started the purchase; other products
            // than treasure keys are passed over.
            if (InAppManager::IsTreasureKeyTier(order.productId)) BuyCallBack();
        }));
}

void TreasureLotteryPop::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TreasureLotteryPop::Init() {
    UIPopUpScreen::Init();
    if (OnlineSettings::instance().GoldKey())
        InitializeCoinbox(outline, true, false, false, false, 0, 0, 0, true);
}

void TreasureLotteryPop::Show() {
    UIPopUpScreen::Show();
    // Must be set before the time request, whose answer finds the popup through Instance.
    Instance = this;
    UpdateUI();
    RequestServerTime();
}

// The guarantee comes round every five draws. A count of 2 leaves 5 - 2 = 3 draws, a count of 4
// makes the next draw the guaranteed one, and a count of 5 starts over with 5 left.
std::string TreasureLotteryPop::GuaranteeText(bool hero, int count) {
    const std::string what = Strings::Get(
        std::string_view(hero ? "UI_LAYOUT_TREASURE_PROB_EPIC" : "UI_LAYOUT_TREASURE_PROB_LEGEND"));
    if (count % 5 == 4) return "[ff0000]" + Strings::Get(std::string_view("TREASURE_GUARANTEED"), {what});
    // The colours stay here: a bracket ends an entry of the tables.
    const std::string left = "[-][ff0000]" + std::to_string(5 - count % 5) + "[-][004A80FF]";
    return "[004A80FF]" + Strings::Get(std::string_view("TREASURE_GUARANTEED_AFTER"), {left, what});
}

// Resets both chests to the priced look and forgets what was known about free draws. The free look
// and the countdowns return only through OnServerTime, so a caller that refreshes an open popup
// has to run that afterwards, as BuyCallBack does.
void TreasureLotteryPop::UpdateUI() {
    isHeroLotteryFree = isMythLotteryFree = false;
    auto& t = Treasures();
    const TreasureMgr& mgr = TreasureMgr::Instance();
    show(heroFreeMark, false);
    show(mythFreeMark, false);
    text(heroPriceLabel, std::to_string(TreasureMgr::TREASURE_COIN_LOTTERY));
    text(mythPriceLabel, std::to_string(TreasureMgr::TREAUSRE_KEY_LOTTERY));
    hideLabel(heroCountdown);
    hideLabel(mythCountdown);
    hideLabel(mythDaysLabel);
    text(treasureKeyLabel, std::to_string(t.treasureKey()));
    text(treasureNumLabel,
         std::to_string(mgr.GetTreasureNum(TreasureType::All)) + "/" + std::to_string(t.treasureGridNum()));
    // Both prices go back to their laid-out place here, which is also where that place is first
    // recorded, before the free look can move them.
    PricedLook(heroPriceLabel, heroPriceIcon, heroPriceAt_, true);
    PricedLook(mythPriceLabel, mythPriceIcon, mythPriceAt_, true);
    show(doubleBanner, mgr.isDoubleProb);
    show(probAddPanel, mgr.isProbAddd);
    if (mgr.isProbAddd) ShowProbCells();
    show(messageItemBox, false);
    const bool heroTicket = t.treasureTickHero() >= 1;
    if (heroTicket)
        text(heroTicketLabel, "x" + std::to_string(t.treasureTickHero()));
    else
        hideLabel(heroTicketLabel);
    show(heroNoTicket, !heroTicket);
    // Unlike the hero ticket, the myth ticket is shown only when treasureFree() is set as well.
    const bool mythTicket = t.treasureTickLegend() > 0 && t.treasureFree() != 0;
    if (mythTicket)
        text(mythTicketLabel, "x" + std::to_string(t.treasureTickLegend()));
    else
        hideLabel(mythTicketLabel);
    show(mythNoTicket, !mythTicket);
    text(heroGuarantee, GuaranteeText(true, t.treasureHeroTime()));
    text(mythGuarantee, GuaranteeText(false, t.treasureLegendTime()));
    // With both countdowns off, update() leaves the labels alone until a server time arrives; the
    // impossible second -1 makes the next comparison there differ.
    hadOnline = hadMythOnline = false;
    shownSecond_ = -1;
}

void TreasureLotteryPop::PricedLook(ui::Label* price, eng::Node* icon, std::optional<eng::Vec3>& at,
                                    bool priced) {
    if (!price) return;
    // The price sits beside its currency icon as laid out; the free text alone is centred under the chest.
    if (!at) at = price->node().xform().localPosition();
    price->node().xform().setLocalPosition(priced ? *at : eng::Vec3{0, at->y, at->z});
    show(icon, priced);
}

// Deals the raised treasures out to the cells in the order of the dictionary. Cells beyond the
// last record, or whose record has no level 1 configuration, are named "-1" and painted empty.
void TreasureLotteryPop::ShowProbCells() {
    const TreasureMgr& mgr = TreasureMgr::Instance();
    // Doubled odds are told by the banner alone; otherwise the cells name the raised treasures.
    show(doubleBanner, mgr.isDoubleProb);
    auto record = mgr.TreasureChestServerProbDic.begin();
    for (TreasureDesItem* cell : probCells) {
        if (!cell) continue;
        cell->node().activate(!mgr.isDoubleProb);
        int realId = -1;
        // The record is used up even when its treasure turns out to be unknown, so that one cell
        // stays empty and the next cell goes on with the next record.
        if (record != mgr.TreasureChestServerProbDic.end()) realId = (record++)->second.id;
        const bool known = realId > 0 && mgr.GetTreasureConfig(realId, 1) != nullptr;
        cell->node().setName(std::to_string(known ? realId : -1));
        // A treasure key is the real id times the level step plus the level, here level 1; 0
        // stands for an empty cell.
        cell->UpdateUI(known ? realId * TreasureMgr::TREASURELEVSTEP + 1 : 0);
    }
}

// Reads the real id that ShowProbCells put into the cell's name. The whole name has to be a
// positive number, so "-1" or a name left from the layout opens nothing.
void TreasureLotteryPop::OnClickItem(eng::Node& cell) {
    int realId = -1;
    const std::string& n = cell.name();
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), realId);
    if (ec != std::errc() || end != n.data() + n.size() || realId <= 0) return;
    if (messageItem) messageItem->UpdateUI(realId * TreasureMgr::TREASURELEVSTEP);
    show(messageItemBox, true);
}

void TreasureLotteryPop::OnClickMessageItemBox() {
    show(messageItemBox, false);
}

void TreasureLotteryPop::ClickProbabilityHandler() {
    UIScreenController::PushPopup("TreasureProbabilityPopup");
}

namespace {
// The treasure-key products the purchase box offers, by type 1 to 3.
std::string BoxProduct(int keytype) {
    static constexpr std::string_view kProducts[] = {InAppData::inAppTier81, InAppData::inAppTier82,
                                                     InAppData::inAppTier83};
    // A type outside 1 to 3 gives an empty id, which both users of this function treat as no
    // product.
    return keytype >= 1 && keytype <= 3 ? std::string(kProducts[keytype - 1]) : std::string();
}
}  // namespace

// Asks before a purchase, with the price and the number of keys filled in. The type is kept for
// OnclickMessageboxOk, which has no argument of its own; without a product row the box stays
// closed.
void TreasureLotteryPop::ShowBuyMessagebox(int keytype) {
    buyKeyType = keytype;
    const std::string id = BoxProduct(keytype);
    const InAppProfile* row = id.empty() ? nullptr : InAppData::inAppData.get(id);
    if (!row) return;
    int keys = row->amountOfTreasureKeys;
    // Extra keys are added only while the discount runs and covers this product; a tier without an
    // online setting adds 0.
    if (DiscountButton::Discount() && DiscountButton::DiscountTier(id))
        keys += OnlineSettings::instance().GetValue(row->inAppTierName, 0);
    char price[32];
    // %g drops needless zeros: 4.99 stays 4.99 and 5.00 is written as 5.
    std::snprintf(price, sizeof price, "%g", static_cast<double>(row->nPrice));
    if (buyMessageLabel)
        buyMessageLabel->text =
            Strings::Get(std::string_view("BUY_GOLD_KEY_TIP"), {price, std::to_string(keys)});
    show(buyMessageBox, true);
}

void TreasureLotteryPop::OnclickMessageboxOk() {
    const std::string id = BoxProduct(buyKeyType);
    const auto purchase = id.empty() ? InAppData::inPurchaseData.end() : InAppData::inPurchaseData.find(id);
    if (purchase != InAppData::inPurchaseData.end()) {
        // Only a payment that really starts waits for its delivery to reopen the popup.
        const PurchaseOrder order = InAppManager::Instance().BuyInApp(id, "", purchase->second.price, false,
                                                                      nullptr, "TreasureLotteryPop");
        isNeedPopUI = order.state == PurchaseOrder::State::Pending ||
                      order.state == PurchaseOrder::State::Paid ||
                      order.state == PurchaseOrder::State::Delivered;
    }
    show(buyMessageBox, false);
}

void TreasureLotteryPop::OnClickMessageboxClose() {
    show(buyMessageBox, false);
}

// Refreshes the chests after a delivery of keys, and schedules a reopening if the purchase was
// started from this popup's box.
void TreasureLotteryPop::BuyCallBack() {
    // The popup is not closed inside the purchase event; update() does it on a frame at least a
    // hundredth of a second later.
    if (isNeedPopUI) reopenAt_ = eng::Time::realtimeSinceStartup() + 0.01;
    UpdateUI();
    // The chests keep what the server's clock already told; only a popup that never heard it waits.
    if (serverTimeAt_ > 0)
        OnServerTime(serverTime +
                     static_cast<std::int64_t>(eng::Time::realtimeSinceStartup() - serverTimeAt_));
}

// Asks the server for its time. On a failed or unreadable answer nothing changes: both chests keep
// the priced look without a countdown.
void TreasureLotteryPop::RequestServerTime() {
    hadOnline = hadMythOnline = false;
    GenericNetworkManager::NetworkRequest request;
    request.url = SERVER_TIME;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [](const GenericNetworkManager::NetworkResult& result) {
            // The answer may come after the popup has gone, so the handler looks up the live one
            // instead of capturing this.
            TreasureLotteryPop* self = Instance;
            if (!self) return;
            if (!result.succeeded() || !result.jsonData) {
                eng::Log::info("OnRequestServerTime");
                return;
            }
            const auto data = result.jsonData->find("data");
            if (data == result.jsonData->end() || !data->is_object()) return;
            const auto st = data->find("systime");
            if (st == data->end()) return;
            std::int64_t seconds = 0;
            // The time is accepted as a JSON integer or as a string of digits; a string with
            // anything behind the number is rejected as a whole.
            if (st->is_number_integer()) {
                seconds = st->get<std::int64_t>();
            } else if (st->is_string()) {
                const std::string& s = st->get_ref<const std::string&>();
                auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seconds);
                if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return;
            } else {
                return;
            }
            self->OnServerTime(seconds);
        });
}

// Takes a server time as the new reference and works out what each chest shows. A popup hidden by
// then ignores it and keeps its former reference.
void TreasureLotteryPop::OnServerTime(std::int64_t systime) {
    if (!node().isActiveInTree()) return;
    serverTime = systime;
    // Taken together with serverTime: the current server time is that value plus the running time
    // passed since this moment, so both must change as a pair.
    serverTimeAt_ = eng::Time::realtimeSinceStartup();
    auto& t = Treasures();
    const TreasureMgr& mgr = TreasureMgr::Instance();
    const auto now = TreasureMgr::ConvertSecondsToDateTime(systime);
    if (mgr.probAddEndTime > now) {
        const auto rest = mgr.probAddEndTime - now;
        // Less than a day is told in hours and minutes, anything longer in whole days alone.
        text(mythDaysLabel, rest.Days() < 1
                                ? Strings::Get(std::string_view("TREASURE_LOTTERY_TIME"),
                                               {std::to_string(rest.Hours()), std::to_string(rest.Minutes())})
                                : Strings::Get(std::string_view("TREASURE_LOTTERY_TIME_DAY"),
                                               {std::to_string(rest.Days())}));
    } else {
        hideLabel(mythDaysLabel);
    }
    // The myth chest is free 48 hours after its last free draw, the hero chest after 24, the exact
    // second included. Each chest then either is free or counts down, never both.
    isMythLotteryFree = systime >= static_cast<std::int64_t>(t.treasureLegendDate()) + 48 * 3600;
    hadMythOnline = !isMythLotteryFree;
    isHeroLotteryFree = systime >= static_cast<std::int64_t>(t.treasureHeroDate()) + 24 * 3600;
    hadOnline = !isHeroLotteryFree;
    ShowCountdowns();
}

// Paints the countdowns and the free look for the current second. Needs a reference from
// OnServerTime, since its clock is derived from that and not from the device's date.
void TreasureLotteryPop::ShowCountdowns() {
    auto& t = Treasures();
    const std::int64_t now =
        serverTime + static_cast<std::int64_t>(eng::Time::realtimeSinceStartup() - serverTimeAt_);
    shownSecond_ = now;
    const std::string free = Strings::Get(std::string_view("FRONT_UI_FREE"));
    if (hadMythOnline) {
        const std::int64_t left = static_cast<std::int64_t>(t.treasureLegendDate()) + 48 * 3600 - now;
        // With a last free draw at 1000 the hero chest is due at 87400: at 87399 one second is
        // left and shown, at 87400 none is and the chest turns free. The myth chest works the same
        // with 48 hours.
        if (left < 1) {
            hadMythOnline = false;
            isMythLotteryFree = true;
        } else {
            text(mythCountdown, Clock(left));
        }
    }
    // Tested after the countdown, so a chest that has just run out gets its free look in the same
    // pass. That look replaces price and ticket, and only UpdateUI takes it back.
    if (isMythLotteryFree) {
        show(mythFreeMark, true);
        text(mythPriceLabel, free);
        PricedLook(mythPriceLabel, mythPriceIcon, mythPriceAt_, false);
        hideLabel(mythCountdown);
        hideLabel(mythTicketLabel);
        show(mythNoTicket, true);
    }
    if (hadOnline) {
        const std::int64_t left = static_cast<std::int64_t>(t.treasureHeroDate()) + 24 * 3600 - now;
        if (left < 1) {
            hadOnline = false;
            isHeroLotteryFree = true;
        } else {
            text(heroCountdown, Clock(left));
        }
    }
    if (isHeroLotteryFree) {
        show(heroFreeMark, true);
        text(heroPriceLabel, free);
        PricedLook(heroPriceLabel, heroPriceIcon, heroPriceAt_, false);
        hideLabel(heroCountdown);
        hideLabel(heroTicketLabel);
        show(heroNoTicket, true);
    }
}

void TreasureLotteryPop::update() {
    // A negative reopenAt_ means nothing is scheduled. It is reset before the popup closes, so the
    // reopening happens once.
    if (reopenAt_ >= 0 && eng::Time::realtimeSinceStartup() >= reopenAt_) {
        reopenAt_ = -1;
        isNeedPopUI = false;
        UIScreenController::ClosePopupNamed("TreasureLotteryPop");
        UIScreenController::QueuePopup("TreasureLotteryPop");
        // Leaves at once, so that no labels are painted on a popup that has just been told to
        // close.
        return;
    }
    if (!hadOnline && !hadMythOnline) return;
    const std::int64_t now =
        serverTime + static_cast<std::int64_t>(eng::Time::realtimeSinceStartup() - serverTimeAt_);
    // Runs every frame but rewrites the labels only when the whole second changes.
    if (now != shownSecond_) ShowCountdowns();
}

// One draw from either chest. Until a server time has arrived both free flags are false, so the
// draw is asked for as one that is not free.
void TreasureLotteryPop::DoLottery(bool hero) {
    using Chest = TreasureMgr::Chest;
    const bool free = hero ? isHeroLotteryFree : isMythLotteryFree;
    const auto result = TreasureMgr::Instance().Draw(hero ? Chest::Hero : Chest::Myth, free, serverTime);
    // A refusal is shown as a slide-in over the popup, which stays open for another try.
    if (!result.refusal.empty()) {
        UIScreenController::QueueSlideIn(SlideInType::TwoLineTip, result.refusal);
        return;
    }
    if (!result.drawn) return;
    // The order matters: this popup makes room, the celebration is queued first and the chests
    // behind it, so the player comes back to freshly painted chests.
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("CelebrationPopup", true);
    UIScreenController::QueuePopup("TreasureLotteryPop");
}

void TreasureLotteryPop::OnClickHeroLottery() {
    DoLottery(true);
}

void TreasureLotteryPop::OnClickMythLottery() {
    DoLottery(false);
}

void TreasureLotteryPop::OnClickAddTreasureKey() {
    // Unlike the two buttons below, this does not queue the chests again; the player goes on to
    // the coin shop.
    UIScreenController::ClosePopup();
    TreasureCoinsUI::Open();
}

void TreasureLotteryPop::OnClickTreasureMgrBtn() {
    UIScreenController::ClosePopup();
    TreasureMgrPop::Open();
    // Queued after the manager has been opened, so that the chests follow it.
    UIScreenController::QueuePopup("TreasureLotteryPop");
}

void TreasureLotteryPop::OnClickTujianBtn() {
    UIScreenController::ClosePopup();
    TreasureTujianPop::Open();
    UIScreenController::QueuePopup("TreasureLotteryPop");
}

void TreasureLotteryPop::OnClickCloseBtn() {
    UIScreenController::ClosePopup();
}

// Swaps each link for its copy in the clone. The fields listed are the same as in registerType,
// and an addition to one belongs in the other too.
void TreasureLotteryPop::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    for (auto* p :
         {&treasureKeyLabel, &treasureNumLabel, &heroPriceLabel, &mythPriceLabel, &heroTicketLabel,
          &mythTicketLabel, &heroCountdown, &mythCountdown, &heroGuarantee, &mythGuarantee, &mythDaysLabel})
        *p = map.map(*p);
    for (auto* p : {&heroFreeMark, &mythFreeMark, &heroNoTicket, &mythNoTicket, &probAddPanel, &doubleBanner,
                    &heroPriceIcon, &mythPriceIcon, &messageItemBox, &buyMessageBox})
        *p = map.map(*p);
    for (auto& c : probCells) c = map.map(c);
    messageItem = map.map(messageItem);
    outline = map.map(outline);
    buyMessageLabel = map.map(buyMessageLabel);
}

void TreasureLotteryPop::registerType() {
    using P = TreasureLotteryPop;
    eng::TypeRegistry::add<P>(
        "TreasureLotteryPop",
        {UISCREEN_FIELDS(P),           ENG_FIELD(P, treasureKeyLabel), ENG_FIELD(P, treasureNumLabel),
         ENG_FIELD(P, heroPriceLabel), ENG_FIELD(P, mythPriceLabel),   ENG_FIELD(P, heroFreeMark),
         ENG_FIELD(P, mythFreeMark),   ENG_FIELD(P, heroTicketLabel),  ENG_FIELD(P, mythTicketLabel),
         ENG_FIELD(P, heroNoTicket),   ENG_FIELD(P, mythNoTicket),     ENG_FIELD(P, heroCountdown),
         ENG_FIELD(P, mythCountdown),  ENG_FIELD(P, heroGuarantee),    ENG_FIELD(P, mythGuarantee),
         ENG_FIELD(P, mythDaysLabel),  ENG_FIELD(P, probAddPanel),     ENG_FIELD(P, doubleBanner),
         ENG_FIELD(P, heroPriceIcon),  ENG_FIELD(P, mythPriceIcon),    ENG_FIELD(P, probCells),
         ENG_FIELD(P, messageItemBox), ENG_FIELD(P, messageItem),      ENG_FIELD(P, outline),
         ENG_FIELD(P, buyMessageBox),  ENG_FIELD(P, buyMessageLabel)});
}

// ---- TreasureRulePopup ------------------------------------------------------------------------------

void TreasureRulePopup::Open() {
    UIScreenController::QueuePopup("TreasureRulePopup");
}

void TreasureRulePopup::OnClickCloseBtn() {
    auto& p = PlayerInfo::Instance();
    // From the second completed mission on, closing the rules leads once to the treasure screen;
    // the saved guide flag keeps later closings from doing it again.
    if (p.Missions().missionCompletedSum() > 1 && p.Treasures().treasureGuide() == 0) {
        UIScreenController::PushScreen("TreasureScreen");
        p.Treasures().treasureGuide(1);
        p.SaveIfDirty();
    }
    UIScreenController::ClosePopup();
}

void TreasureRulePopup::registerType() {
    using P = TreasureRulePopup;
    eng::TypeRegistry::add<P>("TreasureRulePopup", {UISCREEN_FIELDS(P)});
}

namespace treasurescreens {
// The single entry point for the area: cells, screens and, through their own functions, the
// popups, the shop, the lottery pages, the scratch popup and the mall. A new script type must be
// reachable from here to be registered.
void registerTypes() {
    WearTreasureItem::registerType();
    TreasureGridItem::registerType();
    TreasureDesItem::registerType();
    TreasureScreen::registerType();
    TreasureLotteryPop::registerType();
    TreasureRulePopup::registerType();
    treasurepopups::registerTypes();
    treasureshop::registerTypes();
    lotterypages::registerTypes();
    scratchpopup::registerTypes();
    mysteriousmall::registerTypes();
}
}  // namespace treasurescreens
