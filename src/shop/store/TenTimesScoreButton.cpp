/*
 * Sells a one-time product from a shop row and presents it in a popup. Enabling the row logs an
 * exposure, fills in the price once and then redraws everything that depends on ownership, which
 * is asked of TenTimesScoreButtonManager each time. A click on buy places an order and watches for
 * that order's id; its success counts towards a mission and redraws the row. The popup fills its
 * text lines on each show and clones the item template below itself, keeping the clone for later
 * shows.
 */
#include "shop/store/TenTimesScoreButton.h"

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "meta/progression/MissionsManager.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/FirstPayOrderWatch.h"
#include "shop/store/ShopPayMethod.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"

namespace {

void activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void setText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}
// Built once and kept for the process, so the returned reference stays valid for callers.
const std::string& ProductId() {
    static const std::string id(InAppData::inAppTier58);
    return id;
}
const InAppProfile* Product() {
    return InAppData::inAppData.get(ProductId());
}
// This price goes into the order and the logged events; the label takes nPrice from the other
// product table. Without an entry, 25 is used.
float PurchasePrice() {
    const PurcharseProfile* p = InAppData::inPurchaseData.get(ProductId());
    return p ? p->price : 25.0f;
}
// The fraction is cut off, so 25.9 becomes "25".
std::string PriceText(float price) {
    return std::to_string(static_cast<int>(price));
}
}  // namespace

// ---- the row ----

void TenTimesScoreButton::onEnable() {
    // Logged on every enable, not just the first, and whether or not the item is already owned.
    EventLog::LogStr(EventLogType::exposure, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(ProductId()), PriceText(PurchasePrice()));
    if (!_hasInited) Init();
    Refresh();
}

void TenTimesScoreButton::Init() {
    // Refresh does nothing until this flag is set, which is why onEnable calls Init before it.
    _hasInited = true;
    uiPlayTweens.clear();
    node().findAllInTree(uiPlayTweens, true);
    const InAppProfile* product = Product();
    const std::string price = PriceText(product ? product->nPrice : 25.0f);
    // Either condition alone selects the other price wording. The text is set only here, so a
    // later change of the rule or the price does not reach a row that is already initialised.
    const bool unicom = Corvala::Version_CU() || OnlineSettings::instance().UnicomRule();
    setText(labelPrice, Strings::Get(unicom ? "POPUP_MANAGER_CLICK_3" : "UI_COINBOX_CURRENT_PRICE", {price}));
}

// Can be called at any time after Init, since it sets the state from the manager's answer instead
// of toggling it. Each object link may be null and is then skipped.
void TenTimesScoreButton::Refresh() {
    if (!_hasInited) return;
    const bool owned = TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore();
    if (owned) {
        // The owned row stops taking touches on its own box; the off button is a separate object,
        // switched on below.
        if (selfBoxCollider) selfBoxCollider->collider = false;
        // Only the price text goes: whatever stands on its object stays.
        if (labelPrice) labelPrice->setEnabled(false);
        // An owned item always shows as on, with its off button.
        activate(goOpenSkillIcon, true);
        activate(goCloseSkillButton, true);
        activate(goOpenSkillButton, false);
        activate(goCloseSkillIcon, false);
        activate(goGreenFill, false);
        activate(goAward, false);
        activate(goSelected, true);
    } else {
        // Only the price, the green fill and the selected mark are set for an item not owned. The
        // collider, the skill icons and buttons and the award keep whatever state they have.
        if (labelPrice) labelPrice->setEnabled(true);
        activate(goGreenFill, true);
        activate(goSelected, false);
    }
    activate(goAfterBuy, false);
    // The tweens gathered by Init are stopped on each refresh, owned or not.
    for (ui::Tweener* t : uiPlayTweens)
        if (t) t->setEnabled(false);
    activate(goNewProduct, false);
    setText(labelTitle, Strings::Get("TEN_TIMES_SCORE_TEXT_0"));
    setText(labelSubTitle, Strings::Get("TEN_TIMES_SCORE_TEXT_1"));
    // A product missing from the table shows four zeros, and the titles are still filled in.
    const InAppProfile* p = Product();
    setText(labelCoins, std::to_string(p ? p->amountOfCoins : 0));
    setText(labelKeys, std::to_string(p ? p->amountOfKeys : 0));
    setText(labelheadStarts, std::to_string(p ? p->amountOfHeadstarts : 0));
    setText(labelScoreBoosters, std::to_string(p ? p->amountOfScoreboosters : 0));
}

void TenTimesScoreButton::OnClickBuy() {
    // Comes before the logging, so a click on an owned item leaves no events and places no order.
    if (TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore()) return;
    EventLog::LogStr(EventLogType::TenTimesScore, "BuyTenTimesScoreInShop", "1");
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), EventLog::GetProduct(ProductId()));
    EventLog::LogStr(EventLogType::cilckBuy, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(ProductId()), PriceText(PurchasePrice()));
    // A failed order leaves at once, with no watch started. For any other state the watch calls
    // back through a bare this, so it must not report after the row is gone.
    const PurchaseOrder order =
        ShopPayMethod::Buy(kShopScreen, ProductId(), Strings::Get("TEN_TIMES_SCORE_TEXT_0"), PurchasePrice(),
                           "TenTimesScoreButton");
    if (order.state == PurchaseOrder::State::Failed) return;
    // Only this row's own order counts: the same event reports every first-pay product.
    order_.Watch(order.id, [this] { SuccessfulBuy(); });
}

void TenTimesScoreButton::SuccessfulBuy() {
    // The watch ends before the mission is counted, so another report of the same order does not
    // count twice.
    order_.Stop();
    MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyInShop, 1);
    // Nothing here records the ownership. The row changes to its owned look only if the manager
    // already reports the purchase by now.
    Refresh();
}

void TenTimesScoreButton::OnClickTurnOn() {
    TenTimesScoreButtonManager::Instance().HasTurnedOnTenTimesScore(true);
    Refresh();
}

void TenTimesScoreButton::OnClickTurnOff() {
    TenTimesScoreButtonManager::Instance().HasTurnedOnTenTimesScore(false);
    Refresh();
}

void TenTimesScoreButton::registerType() {
    using T = TenTimesScoreButton;
    eng::TypeRegistry::add<T>(
        "TenTimesScoreButton",
        {ENG_FIELD(T, labelTitle), ENG_FIELD(T, labelSubTitle), ENG_FIELD(T, labelPrice),
         ENG_FIELD(T, labelCoins), ENG_FIELD(T, labelKeys), ENG_FIELD(T, labelheadStarts),
         ENG_FIELD(T, labelScoreBoosters), ENG_FIELD(T, goNewProduct), ENG_FIELD(T, goAfterBuy),
         ENG_FIELD(T, goOpenSkillIcon), ENG_FIELD(T, goCloseSkillIcon), ENG_FIELD(T, goOpenSkillButton),
         ENG_FIELD(T, goCloseSkillButton), ENG_FIELD(T, selfBoxCollider), ENG_FIELD(T, goGreenFill),
         ENG_FIELD(T, goAward), ENG_FIELD(T, goSelected)});
    // The popup's type is added along with the row's, since storetypes calls only the row's
    // function.
    TenTimesScorePopup::registerType();
}

// ---- the popup ----

void TenTimesScorePopup::Show() {
    CharacterPopup::Show();
    SetCharacter(Characters::CharacterType::king, std::nullopt, true);
    // Pairs each label with its text id, so a label missing from the layout is skipped without
    // affecting the others.
    const std::pair<ui::Label*, const char*> texts[] = {
        {line1Big, "TEN_TIMES_SCORE_TITLE_1"}, {line1Small, "TEN_TIMES_SCORE_CONTENT_1"},
        {line2Big, "TEN_TIMES_SCORE_TITLE_2"}, {line2Small, "TEN_TIMES_SCORE_CONTENT_2"},
        {line3Big, "TEN_TIMES_SCORE_TITLE_3"}, {line3Small, "TEN_TIMES_SCORE_CONTENT_3"}};
    for (const auto& [label, id] : texts)
        if (label) label->text = Strings::Get(id);
    // The item is cloned on the first show only. If the template fails to load, the pointer stays
    // null and the next show tries again.
    if (!tenTimesScore_ && !tenTimesScorePrefab.empty()) {
        if (const auto tpl = eng::Resources::loadTemplate(tenTimesScorePrefab)) {
            eng::Node& art = node().world().clone(*tpl, &node());
            const ui::Root* root = node().findInParents<ui::Root>();
            // Without a root above the popup, the default height of a fresh Root is used. A height
            // of 960 puts the item at y = 960 / 2 - 212 = 268.
            const int height = root ? root->manualHeight : ui::Root{}.manualHeight;
            art.xform().setLocalPosition({2, static_cast<float>(height / 2 - 212), 0});
            // The item takes the touches that land on it, as one whole: its own widget, or the widgets
            // it is made of.
            if (auto* own = art.get<ui::Widget>()) {
                own->collider = true;
            } else {
                // Only direct children are reached; a widget deeper in the item keeps its own
                // collider setting.
                for (const auto& child : art.children())
                    if (auto* w = child->get<ui::Widget>()) w->collider = true;
            }
            tenTimesScore_ = &art;
        } else {
            eng::Log::error("TenTimesScorePopup: no item template " + tenTimesScorePrefab);
        }
    }
    // Started on each show and ended in Hide, so the two calls must stay paired.
    HideCharacterUnderOtherPopups(NAME);
}

void TenTimesScorePopup::Hide() {
    CharacterPopup::Hide();
    StopHidingUnderOtherPopups();
}

void TenTimesScorePopup::CloseClicked() {
    // Closing goes through the screen controller rather than straight to Hide.
    UIScreenController::ClosePopup();
}

void TenTimesScorePopup::registerType() {
    using P = TenTimesScorePopup;
    eng::TypeRegistry::add<P>("TenTimesScorePopup",
                              {CHARACTER_POPUP_FIELDS(P), ENG_FIELD(P, topTitle), ENG_FIELD(P, centerTitle),
                               ENG_FIELD(P, bottomTitle), ENG_FIELD(P, line1Big), ENG_FIELD(P, line1Small),
                               ENG_FIELD(P, line2Big), ENG_FIELD(P, line2Small), ENG_FIELD(P, line3Big),
                               ENG_FIELD(P, line3Small), ENG_FIELD(P, tenTimesScorePrefab)});
}
