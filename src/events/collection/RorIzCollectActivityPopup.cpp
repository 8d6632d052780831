/*
 * Fills the debris exchange popup from RorizActivityManager and the first activity entry, and
 * turns a click on a row into the phone number popup. Init finds the widgets and must run before
 * Show, which writes the texts and passes each row to RefreshRow. The row's background colour is
 * also its state: RefreshRow sets it from total, prices and stock, and OnClickRow reads it back to
 * decide whether the row can be chosen. The back key reaches the popup through a callback held by
 * the manager.
 */
#include "events/collection/RorIzCollectActivityPopup.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityPageKit.h"
#include "events/collection/CollectActivityPopups.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using activitypage::Find;
using activitypage::FirstEntry;
using activitypage::SetText;

// Exact float comparison works here because row colours are copied from the constants, not
// computed.
bool Same(const eng::Color& a, const eng::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

eng::Color RorizCollect::RefreshCollectDebrisNumber(int n, const std::vector<RorizCard>& cards,
                                                    int oneBased) {
    // The bands read three prices, so a shorter list, such as the empty one before the first goods
    // arrive, gives grey.
    if (cards.size() < 3 || oneBased < 1 || oneBased > static_cast<int>(cards.size())) return kGrey;
    const RorizCard& r = cards[static_cast<std::size_t>(oneBased - 1)];
    const eng::Color available = r.remainingAmount != 0 ? kAvailable : kGrey;
    // Tested from the highest price down. With prices 10, 20 and 30, a total of 30 opens every
    // row, 25 opens all but card 2003, 12 opens only card 2001 and 9 opens none. A card without
    // stock is grey in each band.
    if (n >= cards[2].fragmentRequired) return available;
    if (n >= cards[1].fragmentRequired) return r.id == 2003 ? kGrey : available;
    if (n < cards[0].fragmentRequired) return kGrey;
    return r.id == 2001 ? available : kGrey;
}

std::string RorIzCollectActivityPopup::LeftTimeText(bool prizePhase, const Tovrik::DateTime& server,
                                                    const Tovrik::DateTime& end) {
    if (prizePhase) return Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_OVER_LABEL");
    // Taking the dates first drops the time of day: from late on the 10th to early on the 12th is
    // 2 days, shown as 3. The last day itself shows 1.
    const long long days = (end.Date() - server.Date()).Days();
    return Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_REST_DAY_TEXT", {std::to_string(days + 1)});
}

void RorIzCollectActivityPopup::Init() {
    UIScreen::Init();
    instance = this;
    eng::Node& root = node();
    mainTitle = Find<ui::Label>(root, "Title");
    systemTimeTitle = Find<ui::Label>(root, "Dates");
    descTitle = Find<ui::Label>(root, "Desc");
    roleTitle = Find<ui::Label>(root, "RoleButton/Label");
    leftTime = Find<ui::Label>(root, "LeftTime");
    cardsNumber = Find<ui::Label>(root, "Cards");
    _rulePanel = root.findChild("RulePanel");
    _ruleTitle = Find<ui::Label>(root, "RulePanel/Title");
    _ruleText = Find<ui::Label>(root, "RulePanel/Text");
    for (int i = 0; i < 3; ++i) {
        RorizCollect& row = rorizCollect[static_cast<std::size_t>(i)];
        const std::string path = "Row" + std::to_string(i + 1);
        // Rows are numbered from 1, as CardAt and RefreshCollectDebrisNumber expect.
        row.activeRorizIndexItem = i + 1;
        row.backGround = Find<ui::Sprite>(root, path.c_str());
        row.debrisNumber = Find<ui::Label>(root, (path + "/Price").c_str());
        row.leftDebrisNumber = Find<ui::Label>(root, (path + "/Left").c_str());
        row.changeLable = Find<ui::Label>(root, (path + "/Change/Label").c_str());
    }
    // The callback holds this popup's pointer, so onDestroy has to clear it.
    RorizActivityManager::Instance().onClickBackButton = [this] { OnClickCloseButton(); };
}

void RorIzCollectActivityPopup::onDestroy() {
    // Another popup may have registered itself since; its pointer is then left alone.
    if (instance == this) instance = nullptr;
    RorizActivityManager::Instance().onClickBackButton = nullptr;
}

void RorIzCollectActivityPopup::Show() {
    UIPopUpScreen::Show();
    // Captures nothing and looks the callback up at the key press, so once onDestroy has cleared
    // it the key does nothing here.
    BackBtnBehaviourAndroid::FeatureBackActions()[kScreenName] = [] {
        if (auto& back = RorizActivityManager::Instance().onClickBackButton) back();
    };
    RorizActivityManager& roriz = RorizActivityManager::Instance();
    SetText(mainTitle, Strings::Get("RORIZ_COLLECT_ACTIVITY"));
    SetText(descTitle, Strings::Get("RORIZ_COLLECT_ACTIVITY_DESCTITLE"));
    SetText(roleTitle, Strings::Get("RORIZ_COLLECT_ROLE"));
    SetText(cardsNumber, std::to_string(roriz.AmountOfFragment()));
    SetText(_ruleTitle, Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_RULE_BUTTON_LABEL"));
    // Without an activity entry the dates, rules and days left keep their earlier text.
    if (const SpecificActivitySystem* a = FirstEntry()) {
        SetText(systemTimeTitle,
                Strings::Get(
                    "ACTIVITY_SYSTEM_TIME",
                    {std::to_string(a->activityStartTime.Month()), std::to_string(a->activityStartTime.Day()),
                     std::to_string(a->activityEndTime.Month()), std::to_string(a->activityEndTime.Day())}));
        SetText(_ruleText, a->content);
        SetText(leftTime, LeftTimeText(a->bshowGetPrize, SpecificActivity::Instance().ServerTime(),
                                       a->activityEndTime));
    }
    updateRoleButtonState();
    for (RorizCollect& row : rorizCollect) RefreshRow(row);
}

void RorIzCollectActivityPopup::Hide() {
    BackBtnBehaviourAndroid::FeatureBackActions().erase(kScreenName);
    UIPopUpScreen::Hide();
}

void RorIzCollectActivityPopup::RefreshRow(RorizCollect& row) {
    // The flag is set before the callback runs, so a refresh started from inside it would not call
    // it again.
    if (!row.started) {
        row.started = true;
        if (row.onClickChangeButton) row.onClickChangeButton();
    }
    RorizActivityManager& roriz = RorizActivityManager::Instance();
    const RorizCard* card = roriz.CardAt(row.activeRorizIndexItem);
    // Before the first goods arrive there is no card: the row shows a grey, empty offer.
    if (card && !row.priced) {
        SetText(row.debrisNumber, "x" + std::to_string(card->fragmentRequired));
        row.priced = true;
    }
    // Worked out on each refresh, since total and stock change with the server's replies.
    const eng::Color c = RorizCollect::RefreshCollectDebrisNumber(
        roriz.AmountOfFragment(), roriz.ListRorizCards(), row.activeRorizIndexItem);
    if (row.backGround) row.backGround->color = c;
    // A missing card counts as no stock, which selects the finished label and a remaining number
    // of 0.
    const int stock = card ? card->remainingAmount : 0;
    SetText(row.changeLable, Strings::Get(stock != 0 ? "RORIZ_CHANGE_BUTTON" : "RORIZ_DEBRIS_FINISH"));
    SetText(row.leftDebrisNumber, Strings::Get("LEFT_RORIZ_DEBRIS_NUMBER", {std::to_string(stock)}));
}

void RorIzCollectActivityPopup::updateRoleButtonState() {
    SetText(roleTitle, Strings::Get("RORIZ_COLLECT_ROLE"));
}

bool RorIzCollectActivityPopup::RulesShown() const {
    return _rulePanel && _rulePanel->isActiveSelf();
}

void RorIzCollectActivityPopup::OnClickCloseButton() {
    // With the rules open the first call only hides them; a second one closes the popup.
    if (RulesShown()) {
        _rulePanel->activate(false);
        return;
    }
    UIScreenController::CloseTopPopup();
}

void RorIzCollectActivityPopup::OnClick() {
    UIScreenController::CloseTopPopup();
}

void RorIzCollectActivityPopup::OnClickRuleButton() {
    if (_rulePanel) _rulePanel->activate(!_rulePanel->isActiveSelf());
}

void RorIzCollectActivityPopup::OnClickRow(int oneBased) {
    // The phone popups need to know which card was meant, so the row number is stored before this
    // popup closes.
    CollectActivityCheckPhoneNumPopup::indexRoriz = oneBased;
    const RorizCollect& row = Row(oneBased);
    // Grey means too few pieces, no stock or no card. A row without a background sprite has no
    // state to read and is refused too.
    if (!row.backGround || Same(row.backGround->color, RorizCollect::kGrey)) return;
    // This popup is closed before the next is queued, so the close falls on this one.
    UIScreenController::CloseTopPopup();
    UIScreenController::QueuePopup(CollectActivityPutPhoneNumPopup::kScreenName);
}

void RorIzCollectActivityPopup::registerTypes() {
    eng::TypeRegistry::add<RorIzCollectActivityPopup>("RorIzCollectActivityPopup",
                                                      {UISCREEN_FIELDS(RorIzCollectActivityPopup)});
}
