#include "events/lottery/TreasureShop.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/lottery/TreasureScreens.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/DiscountButton.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void text(ui::Label* l, const std::string& t) {
    if (l) l->text = t;
}
std::string Number(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
// The four products of the numbered buttons.
constexpr std::string_view kNumbered[] = {InAppData::inAppTier81, InAppData::inAppTier82,
                                          InAppData::inAppTier83, InAppData::inAppTier87};
float PurchasePrice(const std::string& id) {
    const auto it = InAppData::inPurchaseData.find(id);
    return it == InAppData::inPurchaseData.end() ? 0.0f : it->second.price;
}
bool StartPayment(const std::string& id) {
    if (InAppData::inPurchaseData.find(id) == InAppData::inPurchaseData.end()) return false;
    const PurchaseOrder order =
        InAppManager::Instance().BuyInApp(id, "", PurchasePrice(id), false, nullptr, "TreasureCoinsUI");
    return order.state == PurchaseOrder::State::Pending || order.state == PurchaseOrder::State::Paid ||
           order.state == PurchaseOrder::State::Delivered;
}
}  // namespace

// ---- TreasureButtonHelper -----------------------------------------------------------------------------

void TreasureButtonHelper::init(const std::string& productId, int productAmount, const std::string& title,
                                float productPrice, const std::string& spriteName) {
    product = productId;
    amount = productAmount;
    name = title;
    price = productPrice;
    if (iconSprite) iconSprite->spriteName = spriteName;
    text(priceLabel, Strings::Get(std::string_view("UI_COINBOX_CURRENT_PRICE"), {Number(price)}));
    Setup();
}

bool TreasureButtonHelper::OnSale(int& bonus) const {
    bonus = 0;
    const InAppProfile* row = InAppData::inAppData.get(product);
    if (!row || !DiscountButton::DiscountInCoinShop()) return false;
    bonus = OnlineSettings::instance().GetValue(row->inAppTierName, 0);
    return bonus > 0;
}

void TreasureButtonHelper::Setup() {
    const std::string title = Strings::Get(std::string_view(name), {std::to_string(amount)});
    int bonus = 0;
    const bool sale = OnSale(bonus);
    show(Discount, sale);
    show(OriginPro, sale);
    if (sale) {
        text(titleLabel, Strings::Get(std::string_view("COIN_SHOP_SPECIAL_DEAL")));
        text(description1, title);
        text(description2, Strings::Get(std::string_view(name), {std::to_string(amount + bonus)}));
    } else {
        text(titleLabel, title);
    }
    if (description1) description1->node().activate(sale);
    if (description2) description2->node().activate(sale);
}

void TreasureButtonHelper::OnClick() {
    StartPayment(product);
}

void TreasureButtonHelper::remapReferences(const eng::CloneMap& map) {
    iconSprite = map.map(iconSprite);
    for (auto* p : {&priceLabel, &titleLabel, &description1, &description2}) *p = map.map(*p);
    Discount = map.map(Discount);
    OriginPro = map.map(OriginPro);
}

void TreasureButtonHelper::registerType() {
    using B = TreasureButtonHelper;
    eng::TypeRegistry::add<B>("TreasureButtonHelper",
                              {ENG_FIELD(B, iconSprite), ENG_FIELD(B, priceLabel), ENG_FIELD(B, titleLabel),
                               ENG_FIELD(B, description1), ENG_FIELD(B, description2), ENG_FIELD(B, Discount),
                               ENG_FIELD(B, OriginPro)});
}

// ---- TreasureCoinsUI ----------------------------------------------------------------------------------

void TreasureCoinsUI::Open() {
    EventLog::LogStr(EventLogType::Treasure, "TreasureKey", ProfileClock::TodayText());
    UIScreenController::QueuePopup("TreasureCoinsUI");
}

void TreasureCoinsUI::start() {
    Instance = this;
    Fill();
    subs_.delivered = InAppManager::OnPurchaseDelivered.subscribeScoped([this](const PurchaseOrder& order) {
        const auto& ids = InAppData::inAppTierTreasureKeys;
        if (std::find(ids.begin(), ids.end(), order.productId) != ids.end()) BuyCallBack();
    });
}

void TreasureCoinsUI::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TreasureCoinsUI::Fill() {
    if (filled_ || !m_itemGrid || !productTemplate) return;
    InAppData::Build();
    filled_ = true;
    for (const std::string& id : InAppData::inAppTierTreasureKeys) {
        const InAppProfile* row = InAppData::inAppData.get(id);
        if (!row) continue;
        eng::Node& made = m_itemGrid->world().clone(*productTemplate, m_itemGrid, false);
        made.setName(id);
        made.activate(true);
        if (auto* b = made.get<TreasureButtonHelper>())
            b->init(id, row->amountOfTreasureKeys, row->title, row->nPrice, row->iconName);
    }
    show(productTemplate, false);
    if (auto* g = m_itemGrid->get<ui::Grid>()) g->reposition();
}

void TreasureCoinsUI::Show() {
    UIPopUpScreen::Show();
    Instance = this;
    Fill();
    text(TreasureKeyNum, std::to_string(PlayerInfo::Instance().Treasures().treasureKey()));
}

void TreasureCoinsUI::OnClickBuyButton(int number) {
    if (number < 1 || number > 4) return;
    // Only a payment that really starts waits for its delivery to reopen the shop.
    if (StartPayment(std::string(kNumbered[number - 1]))) isNeedPopUI = true;
}

void TreasureCoinsUI::BuyCallBack() {
    if (isNeedPopUI) reopenAt_ = eng::Time::realtimeSinceStartup() + 0.01;
    text(TreasureKeyNum, std::to_string(PlayerInfo::Instance().Treasures().treasureKey()));
    if (m_itemGrid)
        for (const auto& child : m_itemGrid->children())
            if (auto* b = child->get<TreasureButtonHelper>()) b->Setup();
}

void TreasureCoinsUI::update() {
    if (reopenAt_ < 0 || eng::Time::realtimeSinceStartup() < reopenAt_) return;
    reopenAt_ = -1;
    isNeedPopUI = false;
    UIScreenController::ClosePopupNamed("TreasureCoinsUI");
    UIScreenController::QueuePopup("TreasureCoinsUI");
}

void TreasureCoinsUI::OnClickClose() {
    if (UIScreenController::GetTopScreenName() == "TreasureScreen") {
        if (TreasureScreen::Instance) TreasureScreen::Instance->UpdateUI();
        UIScreenController::ClosePopup();
        TreasureLotteryPop::Open();
        return;
    }
    UIScreenController::ClosePopup();
}

void TreasureCoinsUI::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    TreasureKeyNum = map.map(TreasureKeyNum);
    m_itemGrid = map.map(m_itemGrid);
    productTemplate = map.map(productTemplate);
}

void TreasureCoinsUI::registerType() {
    using P = TreasureCoinsUI;
    eng::TypeRegistry::add<P>("TreasureCoinsUI", {UISCREEN_FIELDS(P), ENG_FIELD(P, TreasureKeyNum),
                                                  ENG_FIELD(P, m_itemGrid), ENG_FIELD(P, productTemplate)});
}

namespace treasureshop {
void registerTypes() {
    TreasureButtonHelper::registerType();
    TreasureCoinsUI::registerType();
}
}  // namespace treasureshop
