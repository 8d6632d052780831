/*
 * Draws the shop rows and runs their collection as a chain of platform calls. A press claims the
 * class-wide inFlight_ and opens the activity page; the award event yields a prize identity, which
 * is reported back, and an accepted report pays the bag's props. The connections a row holds tell
 * its stage: collected_ and collectFailed_ while the page is awaited, reported_ and reportFailed_
 * while the report is. The derived rows supply the bag, the kind and the day's mark, so the chain
 * itself is shared. ViravevScoreWallButton stands apart and only repaints its row from the daily
 * record.
 */
#include "events/holiday/ViravevBagButtons.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/holiday/ViravevGiftManager.h"
#include "events/holiday/ViravevRaffleManager.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"

namespace {
// Serves the two endings the player is told about: an award without a readable identity and a
// refused report. A failed collect event ends the collection without a popup.
void Tell(const char* textId) {
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopupWithMessResult("NickNameTips", Strings::Get(std::string_view(textId)),
                                                 true);
}
}  // namespace

void UIViravevGiftItem::Init(int amount, bool showPlus) {
    if (labelAmount) labelAmount->text = std::to_string(amount);
    SetPlusActive(showPlus);
}

void UIViravevGiftItem::SetPlusActive(bool active) {
    if (labelPlus) labelPlus->activate(active);
}

void UIViravevGiftItem::remapReferences(const eng::CloneMap& map) {
    labelAmount = map.map(labelAmount);
    labelPlus = map.map(labelPlus);
}

// Nothing here redraws the row later, so the bag has to be loaded before the row starts.
void ViravevBagButton::start() {
    if (spriteFillGray) spriteFillGray->spriteName = "button_fill_shopItem_main_sale";
    if (spriteFillColor) spriteFillColor->spriteName = "button_fill_shopItem_highlight_sale";
    for (UIViravevGiftItem* slot : uiViravevGiftItems)
        if (slot) slot->node().activate(false);
    const ViravevActivityBag& bag = Manager();
    // Finds the first slot in use, whatever order the props come in. With types 3 and then 1, both
    // slots open with a plus sign, lowest goes from 3 to 1, and slot 1 loses its plus: slot 1's
    // amount, then plus slot 3's.
    int lowest = -1;
    for (const ViravevActivityItem& item : bag.ListViravevGiftItems) {
        // The type comes from the platform and indexes the vector, so a negative or unknown one is
        // skipped: with five slots, type 7 shows nothing.
        if (item.type < 0 || item.type >= static_cast<int>(uiViravevGiftItems.size())) continue;
        UIViravevGiftItem* slot = uiViravevGiftItems[static_cast<std::size_t>(item.type)];
        if (!slot) continue;
        slot->node().activate(true);
        slot->Init(item.amount, true);
        if (lowest < 0 || item.type < lowest) lowest = item.type;
    }
    // The slots read as a sum in slot order: no plus sign before the first.
    if (lowest >= 0) uiViravevGiftItems[static_cast<std::size_t>(lowest)]->SetPlusActive(false);
    if (labelGiftName) {
        labelGiftName->color = GlobalColorsGenerated::DISCOUNT_STICKER_COLOR;
        // A bag without a name leaves the label's own text in place.
        if (!bag.GiftName.empty()) labelGiftName->text = bag.GiftName;
    }
    if (labelPrice) {
        labelPrice->text = Strings::Get(std::string_view("MONTH_CARD_TO_COLLECT"));
        labelPrice->node().xform().setLocalPosition({85, 2, -1});
    }
}

// Can be called at any stage and more than once. inFlight_ is cleared only when it points to this
// row, because another row may have taken over and must keep its claim.
void ViravevBagButton::EndCollection() {
    collected_.reset();
    collectFailed_.reset();
    reported_.reset();
    reportFailed_.reset();
    if (inFlight_ == this) inFlight_ = nullptr;
}

// inFlight_ is a plain static pointer; without this call it would still point to the row after its
// destruction, and the next press would follow it.
void ViravevBagButton::onDestroy() {
    EndCollection();
}

// Both rows listen to the same events, so each answer is sorted by its "type". Only a type that is
// present and differs turns an answer away: the gift row ignores "yyb_lucky_draw_awards", but
// takes a text that does not parse or has no type as its own.
bool ViravevBagButton::ForOtherKind(const std::string& info, std::string_view kind) {
    const nlohmann::json j = nlohmann::json::parse(info, nullptr, false);
    if (!j.is_object()) return false;
    const auto type = j.find("type");
    return type != j.end() && type->is_string() && type->get_ref<const std::string&>() != kind;
}

void ViravevBagButton::OnClick() {
    // One collection in flight. A press while the platform's award is being reported waits for that
    // report (the award is the platform's already); before that stage, a press takes over, so a page
    // closed without an answer never blocks the rows.
    if (inFlight_ && inFlight_->reported_.connected()) return;
    // The row that is taken over may be this one: a second press drops its old subscriptions and
    // opens the page again. This has to come before the new claim, since EndCollection would clear
    // it for the same row.
    if (inFlight_) inFlight_->EndCollection();
    inFlight_ = this;
    // Subscribed before the page opens: a platform that answers at once is still heard.
    collected_ = Corvala::giveOutViravevAwardsEvent.subscribeScoped(
        [this](const std::string& info) { CheckCollectGiftSucceededCallback(info); });
    collectFailed_ = CorvalaSDKController::OnCheckCollectAwardsFailEvent.subscribeScoped(
        [this](const std::string& info) { CheckCollectGiftFailedCallback(info); });
    Corvala::showActivityView(Manager().Id);
}

void ViravevBagButton::CheckCollectGiftFailedCallback(const std::string& info) {
    if (ForOtherKind(info, Kind())) return;
    EndCollection();
}

void ViravevBagButton::CheckCollectGiftSucceededCallback(const std::string& info) {
    if (ForOtherKind(info, Kind())) return;
    // One award answer is enough: with these two gone, a repeated one cannot start a second
    // report. inFlight_ stays set, as the collection goes on with the report.
    collected_.reset();
    collectFailed_.reset();
    const std::string id = GetCollectedGiftId(info);
    if (id.empty()) {
        EndCollection();
        Tell("VIRAVEV_GIFT_TIP1");
        return;
    }
    // Subscribed before the report: a platform that answers at once is still heard.
    reported_ = CorvalaSDKController::OnReportUserGameDataSucceededEvent.subscribeScoped(
        [this](const std::string& text) { ReportUserGameDataSucceededCallback(text); });
    reportFailed_ = CorvalaSDKController::OnReportUserGameDataFailedEvent.subscribeScoped(
        [this](const std::string& text) { ReportUserGameDataFailedCallback(text); });
    Corvala::reportUserGameData(Kind(), "awards", id);
}

// Accepts the identity as text or as an integer: {"prizes":[{"pz_identity":17}]} gives "17". Only
// the first prize is looked at.
std::string ViravevBagButton::GetCollectedGiftId(const std::string& info) {
    const nlohmann::json j = nlohmann::json::parse(info, nullptr, false);
    if (!j.is_object()) return {};
    const auto prizes = j.find("prizes");
    if (prizes == j.end() || !prizes->is_array() || prizes->empty() || !prizes->front().is_object())
        return {};
    const auto id = prizes->front().find("pz_identity");
    if (id == prizes->front().end()) return {};
    if (id->is_string()) return id->get<std::string>();
    if (id->is_number_integer()) return std::to_string(id->get<std::int64_t>());
    return {};
}

// Nothing has been paid or marked at this point, so a later press can run the whole collection
// again.
void ViravevBagButton::ReportUserGameDataFailedCallback(const std::string& info) {
    if (ForOtherKind(info, Kind())) return;
    EndCollection();
    Tell("VIRAVEV_GIFT_TIP2");
}

void ViravevBagButton::ReportUserGameDataSucceededCallback(const std::string& info) {
    if (ForOtherKind(info, Kind())) return;
    // The claim is released before the day's check, so a row already collected today does not keep
    // the other one waiting. In that case successCallBack is not called either.
    EndCollection();
    // Once per device day: the day's mark and the props go in one save, so no answer pays twice and a
    // stop never keeps the mark without the props.
    if (CollectedToday()) return;
    {
        PlayerInfo::SaveBatch oneWrite;
        // The payment follows the loaded bag, not the award text, whose identity serves only for
        // the report.
        for (const ViravevActivityItem& item : Manager().ListViravevGiftItems) GiveItem(item);
        MarkCollectedToday();
        PlayerInfo::Instance().Save();
    }
    // Runs after the batch has closed, so the shop screen hears of the success only when the save
    // is behind it.
    if (successCallBack) successCallBack(node());
}

void ViravevBagButton::GiveItem(const ViravevActivityItem& item) {
    if (item.amount < 1) return;
    PlayerInfo& p = PlayerInfo::Instance();
    // Has to be called after the balance is raised, because it logs the balance it is given as the
    // new one: 100 coins plus 50 logs balance 150 and amount 50. Only coins and keys are logged
    // here.
    const auto flow = [&](int balance, std::string_view currency) {
        EventLog::MoneyFlow(
            EventLog::add, balance, item.amount, EventLog::CurrencyReason().codeOf(EventLog::BUYPACKAGES),
            EventLog::CurrencyType().codeOf(currency), p.Missions().missionCompletedSum(), "");
    };
    switch (item.type) {
        case 0:
            p.amountOfCoins(p.amountOfCoins() + item.amount);
            flow(p.amountOfCoins(), EventLog::GOLD);
            break;
        case 1:
            p.amountOfKeys(p.amountOfKeys() + item.amount);
            flow(p.amountOfKeys(), EventLog::KEY);
            break;
        case 2:
            p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, item.amount);
            break;
        case 3:
            p.Powerups().IncreaseUpgradeAmount(PowerupType::headstart2000, item.amount);
            break;
        case 4:
            p.Powerups().IncreaseUpgradeAmount(PowerupType::scorebooster, item.amount);
            break;
        default:
            break;
    }
}

// The two pairs of nodes are switched oppositely from one flag, so the key pair and the box pair
// never show together, and the subtitle follows the same flag.
void ViravevScoreWallButton::RefreshUI() {
    if (labelTitle) {
        labelTitle->color = GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR;
        labelTitle->effectColor = GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR_SHADOW;
        labelTitle->text = Strings::Get(std::string_view("VIDEO_BUTTON_TITLE"));
    }
    const bool keysTaken = PlayerInfo::Instance().DailyRecords().lastTimeAVideoForKeysWasSeen();
    if (labelSub)
        labelSub->text =
            Strings::Get(std::string_view(keysTaken ? "VIDEO_BUTTON_SUB_MYSTERBOX" : "VIDEO_BUTTON_SUB_KEY"));
    for (eng::Node* n : {keyPrize, icon})
        if (n) n->activate(!keysTaken);
    for (eng::Node* n : {icon_box, boxPrize})
        if (n) n->activate(keysTaken);
}

void ViravevScoreWallButton::remapReferences(const eng::CloneMap& map) {
    labelTitle = map.map(labelTitle);
    labelSub = map.map(labelSub);
    icon = map.map(icon);
    icon_box = map.map(icon_box);
    keyPrize = map.map(keyPrize);
    boxPrize = map.map(boxPrize);
}

// A pointer field added to the row belongs here and in the field list of registerTypes as well.
void ViravevBagButton::remapReferences(const eng::CloneMap& map) {
    spriteFillGray = map.map(spriteFillGray);
    spriteFillColor = map.map(spriteFillColor);
    labelGiftName = map.map(labelGiftName);
    labelPrice = map.map(labelPrice);
    // The loop variable is a reference to the pointer, so the vector's own entries are replaced; a
    // plain copy would leave them unchanged.
    for (UIViravevGiftItem*& slot : uiViravevGiftItems) slot = map.map(slot);
}

// Each row is bound to its own bag and its own daily mark, so collecting the gift bag does not use
// up the raffle's collection for that day.
ViravevActivityBag& UIViravevGiftButton::Manager() const {
    return ViravevGiftManager::Instance();
}
bool UIViravevGiftButton::CollectedToday() const {
    return PlayerInfo::Instance().Collect().HasCollectedViravevGiftToday();
}
// The same name without an argument reads the mark; with true it sets it.
void UIViravevGiftButton::MarkCollectedToday() const {
    PlayerInfo::Instance().Collect().HasCollectedViravevGiftToday(true);
}

ViravevActivityBag& UIViravevRaffleButton::Manager() const {
    return ViravevRaffleManager::Instance();
}
bool UIViravevRaffleButton::CollectedToday() const {
    return PlayerInfo::Instance().Collect().HasCollectedViravevRaffleToday();
}
void UIViravevRaffleButton::MarkCollectedToday() const {
    PlayerInfo::Instance().Collect().HasCollectedViravevRaffleToday(true);
}

// Also registers the slot type and ViravevScoreWallButton, which does not derive from this class.
void ViravevBagButton::registerTypes() {
    using eng::TypeRegistry;
    TypeRegistry::add<UIViravevGiftItem>("UIViravevGiftItem", {ENG_FIELD(UIViravevGiftItem, labelAmount),
                                                               ENG_FIELD(UIViravevGiftItem, labelPlus)});
    // The fields are the shared base's: both rows read them the same way.
    using B = ViravevBagButton;
    const std::vector<eng::FieldInfo> fields{ENG_FIELD(B, spriteFillGray), ENG_FIELD(B, spriteFillColor),
                                             ENG_FIELD(B, labelGiftName), ENG_FIELD(B, labelPrice),
                                             ENG_FIELD(B, uiViravevGiftItems)};
    TypeRegistry::add<UIViravevGiftButton>("UIViravevGiftButton", fields);
    TypeRegistry::add<UIViravevRaffleButton>("UIViravevRaffleButton", fields);
    using W = ViravevScoreWallButton;
    TypeRegistry::add<W>("ViravevScoreWallButton",
                         {ENG_FIELD(W, labelTitle), ENG_FIELD(W, labelSub), ENG_FIELD(W, icon),
                          ENG_FIELD(W, icon_box), ENG_FIELD(W, keyPrize), ENG_FIELD(W, boxPrize)});
}
