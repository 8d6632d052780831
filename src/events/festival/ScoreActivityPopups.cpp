/*
 * Two popups draw the same goal ladder held by ScoreActivityManager: one for points earned, with a
 * stepped bar and a star, and one for purchases, with a plain bar and a button that starts a
 * purchase. Show first has the manager renew the goal states and then paints the rows and the bar
 * from them. A collect button hands the row's goal to the manager's Collect, and only on success
 * is that row's state redrawn. The popups keep no progress themselves, so what they draw is as
 * fresh as the last RefreshItemState.
 */
#include "events/festival/ScoreActivityPopups.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityPageKit.h"
#include "events/activities/SpecificActivity.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

using activitypage::Find;
using activitypage::SetText;
using Goal = ScoreActivityManager::ScoreItem;

namespace {
const eng::Color kColor0{0.0f, 74.0f / 255, 126.0f / 255, 1};
const eng::Color kColor1{43.0f / 255, 144.0f / 255, 208.0f / 255, 1};

// Takes null, so the result of findChild can be passed straight in, and leaves a node alone that
// is already in the wanted state.
void Shown(eng::Node* n, bool on) {
    if (n && n->isActiveSelf() != on) n->activate(on);
}

// "#,###": thousands separated by commas.
std::string Thousands(int v) {
    std::string digits = std::to_string(std::max(0, v));
    // Commas go in from the right, so an insertion does not shift the places still to come:
    // 1234567 becomes 1234,567 and then 1,234,567. The loop stops before position 0, so 123 gets
    // no leading comma.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

// Passes month and day of the start, then of the end; the text's placeholders depend on that
// order.
std::string Dates(const SpecificActivitySystem& entry) {
    return Strings::Get(
        "ACTIVITY_SYSTEM_TIME",
        {std::to_string(entry.activityStartTime.Month()), std::to_string(entry.activityStartTime.Day()),
         std::to_string(entry.activityEndTime.Month()), std::to_string(entry.activityEndTime.Day())});
}

// Null when the layout has no such row, which is why the row methods test the result before using
// it.
eng::Node* Row(eng::Node& root, int i) {
    return root.findChild(("Rows/Row" + std::to_string(i)).c_str());
}
}  // namespace

// ---- score goals ------------------------------------------------------------------------------------

eng::Event<>& ScoreActivityPopup::eventRefreshProgressBarStar() {
    // One event for all instances, made on first use; an open popup listens to it between Show and
    // Hide.
    static eng::Event<> event;
    return event;
}

// The stops are fixed places on the bar, so each goal takes its own stretch however far apart the
// required points are. With goals at 100, 300 and 600 and a counter of 200, one goal is reached,
// and (200 - 100) / 200 puts the bar halfway between the first and second stops.
float ScoreActivityPopup::BarValue(const std::vector<Goal>& ladder, int counter) {
    if (ladder.empty()) return 0.0f;
    std::size_t k = 0;
    while (k < ladder.size() && counter >= ladder[k].scoreRequired) ++k;
    // Every goal reached: full, however short the ladder.
    if (k >= 5 || k == ladder.size()) return 1.0f;
    const float lowValue = k == 0 ? 0.0f : kStops[k - 1];
    const int lowRequired = k == 0 ? 0 : ladder[k - 1].scoreRequired;
    const int span = ladder[k].scoreRequired - lowRequired;
    // Guards the division below against two goals with no distance between them, or a first goal
    // at 0 or less.
    if (span <= 0) return lowValue;
    const float f = static_cast<float>(counter - lowRequired) / static_cast<float>(span);
    return std::clamp(lowValue + f * (kStops[k] - lowValue), 0.0f, 1.0f);
}

void ScoreActivityPopup::Init() {
    UIPopUpScreen::Init();
    slider_ = Find<ui::Meter>(node(), "Progress");
    const auto& list = SpecificActivity::listActivitySystem;
    if (!list.empty()) {
        SetText(Find<ui::Label>(node(), "MainTitle"), list.front().activityTitle);
        SetText(Find<ui::Label>(node(), "TimeTitle"), Dates(list.front()));
    }
    // Only type 1 changes texts and icons here; for other types the layout's own remain.
    if (ScoreActivityManager::Instance().ActivityId() == 1) {
        SetText(Find<ui::Label>(node(), "Description"), Strings::Get("SCORE_ACTIVITY_DESCRIPTION1"));
        SetText(Find<ui::Label>(node(), "SubTitle1"), Strings::Get("SCORE_ACTIVITY_SUB_TITLE1_1"));
        if (auto* big = Find<ui::Sprite>(node(), "BigIcon")) {
            big->node().xform().setLocalScale({0.7f, 0.7f, 1});
            big->spriteName = "Icon_coin_pouch_larger";
            big->width = 78;
            big->height = 106;
        }
        if (auto* small = Find<ui::Sprite>(node(), "SmallIcon")) {
            small->node().xform().setLocalScale({0.4f, 0.4f, 1});
            small->spriteName = "icon_upgrades_coinMagnet";
            small->width = 50;
            small->height = 62;
        }
    }
}

void ScoreActivityPopup::Show() {
    UIPopUpScreen::Show();
    ScoreActivityManager& m = ScoreActivityManager::Instance();
    // Must come before the rows are drawn, since they show the stored state and do not compare the
    // counter themselves.
    m.RefreshItemState();
    const auto& ladder = m.ListScoreItem();
    for (int i = 0; i < kRows && i < static_cast<int>(ladder.size()); ++i)
        RefreshRow(i, ladder[static_cast<std::size_t>(i)]);
    // The callback holds a weak reference and tests it, so an event raised after the popup is gone
    // does nothing.
    eng::Ref<ScoreActivityPopup> self(this);
    star_ = eventRefreshProgressBarStar().subscribeScoped([self] {
        if (self) self->RefreshProgressBarStar();
    });
    RefreshProgressBar();
    RefreshProgressBarStar();
}

void ScoreActivityPopup::Hide() {
    // Ends the subscription made in Show, so a hidden popup no longer moves its star.
    star_.reset();
    UIPopUpScreen::Hide();
}

void ScoreActivityPopup::RefreshProgressBar() {
    ScoreActivityManager& m = ScoreActivityManager::Instance();
    if (slider_) slider_->setValue(BarValue(m.ListScoreItem(), m.CurrentScore));
}

float ScoreActivityPopup::ShownBarValue() const {
    // -1 lies outside the bar's range of 0 to 1 and so tells a missing meter from an empty one.
    return slider_ ? slider_->value() : -1.0f;
}

void ScoreActivityPopup::RefreshProgressBarStar() {
    // The id doubles as the index into the marker places, which holds because LoadData numbers
    // goals from 0 in ladder order. With nothing collected (-1) the star stays where it is.
    const int i = ScoreActivityManager::Instance().HasCollectedAwardIndex();
    eng::Node* star = node().findChild("Progress/Star");
    if (!star || i < 0 || i >= 5) return;
    eng::Vec3 p = star->xform().localPosition();
    p.x = kMarkerX[i];
    star->xform().setLocalPosition(p);
}

void ScoreActivityPopup::RefreshRow(int row, const Goal& goal) {
    eng::Node* r = Row(node(), row);
    if (!r) return;
    const bool current = goal.state == 1;
    if (auto* req = Find<ui::Label>(*r, "ScoreRequired")) {
        req->text = Thousands(goal.scoreRequired);
        req->color = current ? eng::Color::white() : kColor0;
    }
    const char* icons[] = {"Coin", "Key", "Hoverboard", "SuperMysterybox"};
    // All icons go off first, because a row drawn again may carry other awards than before.
    for (const char* name : icons) Shown(r->findChild(name), false);
    const float xs[] = {32, 71, 104};
    // A row has three places, and an award's place follows its position in the list: if the first
    // type has no icon here, the second award still sits at 71 and the first place stays empty.
    // Further awards are not drawn.
    for (std::size_t a = 0; a < goal.listAward.size() && a < 3; ++a) {
        const int type = goal.listAward[a].type;
        const char* icon = type == 1   ? "Key"
                           : type == 2 ? "Hoverboard"
                           : type == 3 ? "Coin"
                           : type == 7 ? "SuperMysterybox"
                                       : nullptr;
        if (!icon) continue;
        eng::Node* n = r->findChild(icon);
        if (!n) continue;
        Shown(n, true);
        if (auto* amount = Find<ui::Label>(*n, "Amount")) {
            amount->text = "x" + std::to_string(goal.listAward[a].amount);
            amount->color = current ? eng::Color::white() : kColor0;
        }
        n->xform().setLocalPosition({xs[a], -6, 0});
    }
    if (auto* back = Find<ui::Sprite>(*r, "Background")) {
        // Odd ids get a background, which stripes the list; the goal worked on gets one in any
        // case, in a stronger colour.
        const bool odd = goal.itemId % 2 == 1;
        Shown(&back->node(), odd || current);
        back->color = current ? eng::Color{49.0f / 255, 179.0f / 255, 254.0f / 255, 254.0f / 255}
                              : eng::Color{155.0f / 255, 218.0f / 255, 254.0f / 255, 254.0f / 255};
    }
    RefreshState(row, goal);
}

void ScoreActivityPopup::RefreshState(int row, const Goal& goal) {
    eng::Node* r = Row(node(), row);
    if (!r) return;
    auto* state = Find<ui::Label>(*r, "State");
    // Label, button and tick are cleared first, so a goal going from 2 to 3 loses its button
    // before the tick appears.
    SetText(state, "");
    Shown(r->findChild("CollectButton"), false);
    Shown(r->findChild("Tick"), false);
    if (goal.state == 0 && state) {
        // Ids count from 0 and players from 1, so goal 2 is announced as 3.
        state->text = std::to_string(goal.itemId + 1) + Strings::Get("SCORE_ACTIVITY_ITEM_STATE_0");
        state->color = kColor1;
    } else if (goal.state == 1 && state) {
        state->text = Strings::Get("SCORE_ACTIVITY_ITEM_STATE_1");
        state->color = eng::Color::white();
    } else if (goal.state == 2) {
        Shown(r->findChild("CollectButton"), true);
    } else if (goal.state == 3) {
        Shown(r->findChild("Tick"), true);
    }
}

void ScoreActivityPopup::OnClickButtonCollectAward(int row) {
    ScoreActivityManager& m = ScoreActivityManager::Instance();
    if (row < 0 || row >= static_cast<int>(m.ListScoreItem().size())) return;
    const int id = m.ListScoreItem()[static_cast<std::size_t>(row)].itemId;
    if (!m.Collect(id)) return;  // only a reached goal is collected
    // The goal is read again from the ladder because Collect has just set its state to 3.
    RefreshState(row, m.ListScoreItem()[static_cast<std::size_t>(row)]);
    // Raised after Collect, since the star's place is worked out from the marks that call wrote.
    eventRefreshProgressBarStar().invoke();
}

void ScoreActivityPopup::ShowIfNeeded() {
    ScoreActivityManager& m = ScoreActivityManager::Instance();
    PlayerInfo& p = PlayerInfo::Instance();
    // An activity that is listed but not active opens nothing, and the popup also gives way to a
    // challenge tip on the front screen.
    if (!m.HasActivityData() || !m.IsActivityActive() || !p.Events().IfNeedShownACPopup() ||
        FrontScreen::isChallengeTipShowing)
        return;
    UIScreenController::QueuePopup("ScoreActivityPopup");
    p.Events().IfNeedShownACPopup(true);
    p.SaveIfDirty();
}

void ScoreActivityPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void ScoreActivityPopup::registerType() {
    using P = ScoreActivityPopup;
    // The name must match the one ShowIfNeeded queues.
    eng::TypeRegistry::add<P>("ScoreActivityPopup", {UISCREEN_FIELDS(P)});
}

// ---- charge goals -----------------------------------------------------------------------------------

float ChargeActivityPopup::BarValue(const std::vector<Goal>& ladder, int counter) {
    // An empty ladder shows an empty bar, while a top goal of 0 or less shows a full one and is
    // kept out of the division below.
    if (ladder.empty() || ladder.back().scoreRequired <= 0) return ladder.empty() ? 0.0f : 1.0f;
    return std::clamp(static_cast<float>(counter) / static_cast<float>(ladder.back().scoreRequired), 0.0f,
                      1.0f);
}

std::string ChargeActivityPopup::ProgressText(const std::vector<Goal>& ladder, int counter) {
    const int top = ladder.empty() ? 0 : ladder.back().scoreRequired;
    // A counter past the top is cut for display: 750 with a top goal of 600 reads "600/600".
    const int shown = std::clamp(counter, 0, std::max(0, top));
    return std::to_string(shown) + "/" + std::to_string(top);
}

// Walks the product ids from the last down to index 3, so six ids are tried as 5, 4, 3, and three
// or fewer give an empty result. The first key pack holding at least the needed keys wins. The
// fifth key tier ends the search even if it holds too few, and the two fourth tiers are passed
// over unless the setting shows them.
std::string ChargeActivityPopup::ChooseProduct(int needed, bool tier100Shown) {
    const std::vector<std::string>& ids = InAppData::getInAppTiersAndInAppTiersDiscount();
    for (std::size_t i = ids.size(); i-- > 3;) {
        const std::string& id = ids[i];
        if (!tier100Shown &&
            (id == "com.tovrik.velmorglidders.coinstier4" || id == "com.tovrik.velmorglidders.keystier4"))
            continue;
        const auto row = InAppData::inAppData.find(id);
        const bool enough = row != InAppData::inAppData.end() &&
                            row->second.type == InAppData::DataType::Key &&
                            row->second.amountOfKeys >= needed;
        if (enough || id == "com.tovrik.velmorglidders.keystier5") return id;
    }
    return {};
}

void ChargeActivityPopup::Init() {
    UIPopUpScreen::Init();
    slider_ = Find<ui::Meter>(node(), "Progress");
    const ScoreActivityManager& m = ScoreActivityManager::Instance();
    if (m.ChargeActivityBasicData) {
        SetText(Find<ui::Label>(node(), "MainTitle"), m.ChargeActivityBasicData->activityTitle);
        SetText(Find<ui::Label>(node(), "TimeTitle"), Dates(*m.ChargeActivityBasicData));
    }
}

void ChargeActivityPopup::Show() {
    UIPopUpScreen::Show();
    ScoreActivityManager& m = ScoreActivityManager::Instance();
    m.RefreshItemState();
    const auto& ladder = m.ListScoreItem();
    // Rows beyond the ladder are switched off, and rows within it are switched back on in case an
    // earlier, shorter ladder hid them.
    for (int i = 0; i < kRows; ++i) Shown(Row(node(), i), i < static_cast<int>(ladder.size()));
    for (int i = 0; i < kRows && i < static_cast<int>(ladder.size()); ++i)
        RefreshRow(i, ladder[static_cast<std::size_t>(i)]);
    RefreshProgressBar();
}

void ChargeActivityPopup::RefreshProgressBar() {
    ScoreActivityManager& m = ScoreActivityManager::Instance();
    if (slider_) slider_->setValue(BarValue(m.ListScoreItem(), m.CurrentScore));
    SetText(Find<ui::Label>(node(), "Progress/Label"), ProgressText(m.ListScoreItem(), m.CurrentScore));
}

void ChargeActivityPopup::RefreshRow(int row, const Goal& goal) {
    eng::Node* r = Row(node(), row);
    if (!r) return;
    SetText(Find<ui::Label>(*r, "ScoreRequired"),
            Strings::Get("CHARGE_ACTIVITY_REQUIRED_AMOUNT", {std::to_string(goal.scoreRequired)}));
    for (const char* n : {"Coin", "Key", "Character"}) Shown(r->findChild(n), false);
    // Only the first award is drawn. A character shows without an amount, and types other than 1,
    // 3 and 8 leave the row without an icon.
    if (!goal.listAward.empty()) {
        const Goal::Award& a = goal.listAward.front();
        if (a.type == 8) {
            Shown(r->findChild("Character"), true);
        } else if (a.type == 3 || a.type == 1) {
            const char* icon = a.type == 3 ? "Coin" : "Key";
            if (eng::Node* n = r->findChild(icon)) {
                SetText(Find<ui::Label>(*n, "Amount"), std::to_string(a.amount));
                Shown(n, true);
            }
        }
    }
    RefreshState(row, goal);
}

void ChargeActivityPopup::RefreshState(int row, const Goal& goal) {
    eng::Node* r = Row(node(), row);
    if (!r) return;
    // Each state from 0 to 3 shows exactly one of the three: states 0 and 1 both offer a purchase,
    // as any goal not yet reached can be bought towards.
    Shown(r->findChild("ChargeButton"), goal.state == 0 || goal.state == 1);
    Shown(r->findChild("CollectButton"), goal.state == 2);
    Shown(r->findChild("Collected"), goal.state == 3);
}

void ChargeActivityPopup::OnClickButtonCharge(int row) {
    ScoreActivityManager& m = ScoreActivityManager::Instance();
    if (row < 0 || row >= static_cast<int>(m.ListScoreItem().size())) return;
    // What is still missing, not the whole goal: with 600 required and 150 counted the product
    // must cover 450.
    const int needed = m.ListScoreItem()[static_cast<std::size_t>(row)].scoreRequired - m.CurrentScore;
    const std::string id = ChooseProduct(needed, OnlineSettings::instance().shouShowInAppData100());
    if (id.empty()) return;
    // Set before the purchase starts, and only once a product is found, so a click without one
    // leaves the payment type unchanged.
    Globals::ThirddPayType = OnlineSettings::instance().MESSAGEPAY;
    (void)InAppManager::Instance().BuyInApp(id, "", 0.0f, false);
}

void ChargeActivityPopup::OnClickButtonCollectAward(int row) {
    ScoreActivityManager& m = ScoreActivityManager::Instance();
    if (row < 0 || row >= static_cast<int>(m.ListScoreItem().size())) return;
    if (!m.Collect(m.ListScoreItem()[static_cast<std::size_t>(row)].itemId)) return;
    // Only the buttons change: collecting leaves the counter alone, so the bar and its text still
    // hold.
    RefreshState(row, m.ListScoreItem()[static_cast<std::size_t>(row)]);
}

void ChargeActivityPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void ChargeActivityPopup::registerType() {
    using P = ChargeActivityPopup;
    eng::TypeRegistry::add<P>("ChargeActivityPopup", {UISCREEN_FIELDS(P)});
}
