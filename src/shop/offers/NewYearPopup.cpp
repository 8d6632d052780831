#include "shop/offers/NewYearPopup.h"

#include <string>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/ads/AdManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/offers/FestivalPopupParts.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

using M = CustomizationDataManager;
using festival::SetText;
using festival::Shown;

namespace {
// The rider over its panel: the popup's and a list row's placement.
constexpr eng::Vec3 kRiderOffset{-13, -140, 0};
constexpr float kRiderScale = 30;
constexpr eng::Vec3 kItemRiderOffset{0, -85, 0};
constexpr float kItemRiderScale = 24;
constexpr eng::Vec3 kRiderRotation{10, 165, 0};

// The package's board under the rider wears its first two custom sets and the theme's power.
void WearBoardTheme(eng::Node& model, Rovurirediz::BoardType board, std::size_t themeNumber) {
    HoverboardManager::Instance().DisplayCustomSet(0, true);
    HoverboardManager::Instance().DisplayCustomSet(1, true);
    if (!festival::RideBoard(model, board)) return;
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
    festival::RideBoard(model, board,
                        themes && themeNumber < themes->size() ? (*themes)[themeNumber].power
                                                               : Hoverboard::BoardAbility::None);
}

// The buy press's order still waits for its answer. An order past the purchase time-out is failed by
// the ledger as it is asked (its failure reaches the handler, which forgets it); one the ledger settled
// or no longer holds is forgotten here, so the buy button never stays dead.
bool StillWaits(std::string orderId) {
    if (orderId.empty()) return false;
    InAppManager& iap = InAppManager::Instance();
    (void)iap.PurchaseRunning();
    const auto order = iap.Order(orderId);
    return order && order->open();
}

// A buy press of the package from `origin`: the order the buy opens is the press's own from its
// opening, so that a store answering inside the buy is heard by that order's id (and a late answer
// for an earlier order is not); `orders` hears its delivery (onDelivered) or its failure. False when
// the package names no product: nothing is bought. The three packages share one product; each order
// captures its own package.
bool StartPackageBuy(const CustomizationDataStruct& d, const char* origin, OwnOrders& orders,
                     OwnOrders::Handler onDelivered) {
    if (d.productId.empty()) {
        eng::Log::warning(std::string(origin) + ": the package names no product; nothing is bought");
        return false;
    }
    orders.Clear();
    orders.Begin(origin, std::move(onDelivered));
    orders.Add(M::BuyPackage(d, origin));
    return true;
}

std::string RiderName(std::optional<Characters::CharacterType> c, std::optional<Rovurirediz::BoardType> b) {
    return (c ? festival::CharacterName(*c) : std::string()) + "+" +
           (b ? festival::BoardName(*b) : std::string());
}
}  // namespace

void NewYearPopup::Init() {
    UIPopUpScreen::Init();
    // The weekly-hunt timer's colours: cream text on green.
    festival::SetTimerColours(m_timerHelper, eng::Color32{255, 253, 229, 255},
                              eng::Color32{2, 219, 165, 255});
}

void NewYearPopup::Show() {
    UIPopUpScreen::Show();
    eng::Prefs::setInt(HAS_SHOW_PREFS_KEY, 1);
    eng::Prefs::save();
    if (!m_data) {
        // Nothing set the package: there is nothing to sell.
        eng::Log::warning("NewYearPopup: no package was set; the popup closes");
        UIScreenController::ClosePopup(&node());
        return;
    }
    // The countdown runs to the online end date itself, read again, not to the record's copy.
    if (m_timerHelper) {
        if (const auto end = OnlineSettings::instance().NewYearPackageEndTime())
            m_timerHelper->StartTimer(*end - ProfileClock::NowLocal());
        else
            m_timerHelper->StopTimer();
    }
    Refresh();
    if (M::IsShowTryObj(m_data->packageType)) {
        Shown(m_tryButton, true);
        Shown(m_videoIcon, AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_17));
        if (m_tryLayout) m_tryLayout->Align(true);
    } else {
        Shown(m_tryButton, false);
    }
    if (m_buttonLayout) m_buttonLayout->Align(true);
}

void NewYearPopup::Hide() {
    UIPopUpScreen::Hide();
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
}

void NewYearPopup::Refresh() {
    const auto c = EnumFromName<Characters::CharacterType>(m_data->characterName);
    const auto b = EnumFromName<Rovurirediz::BoardType>(m_data->boardName, true);
    if (modelStage) modelStage->Clear();
    eng::Node* model =
        c && b ? festival::ShowRider(*this, modelStage, m_bg, *c, 0, *b, kRiderOffset, kRiderRotation, kRiderScale)
               : nullptr;
    if (model) WearBoardTheme(*model, *b, m_data->boardName == "horseBoard" ? 1 : 0);
    SetText(m_nameLabel, RiderName(c, b));
    SetText(m_priceLabel,
            Strings::Get("UI_COINBOX_CURRENT_PRICE", {ProfileClock::FormatDouble(m_data->price)}));
    Shown(m_particle, m_data->characterName == "lvbu");
}

bool NewYearPopup::OrderWaits() {
    if (StillWaits(orders_.Newest())) return true;
    Unsubscribe();
    return false;
}

std::string NewYearPopup::LogValue() const {
    return m_data ? m_data->characterName + "," + m_data->boardName : std::string(",");
}

void NewYearPopup::OnClickBuy() {
    if (!m_data || OrderWaits()) return;
    if (StartPackageBuy(*m_data, NAME, orders_, [this](const PurchaseOrder&) { PurchaseSucceed(); }))
        EventLog::LogStr(EventLogType::NewYearUI, "cilckBuy", LogValue());
}

void NewYearPopup::PurchaseSucceed() {
    EventLog::LogStr(EventLogType::NewYearUI, "succeedBuy", LogValue());
    // The delivery granted the package captured with the order, selected its items and queued their
    // celebrations.
    UIScreenController::ClosePopup(&node());
}

void NewYearPopup::OnClickTry() {
    if (!m_data) return;
    EventLog::LogStr(EventLogType::NewYearUI, "cilckTry", LogValue());
    if (!AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_17)) return StartTry();
    EventLog::LogStr(EventLogType::NewYearUI, "videoTry", LogValue());
    video_ = CorvalaSDKController::VideoFinishEvent.subscribeScoped(
        [this](const std::string& id) { VideoPlayComplete(id); });
    Corvala::ShowVideo(Corvala::videoAd_17);
}

void NewYearPopup::VideoPlayComplete(const std::string& id) {
    video_.reset();
    // Only the try's own video starts the try; another slot's ends the wait.
    if (id == Corvala::videoAd_17) StartTry();
}

void NewYearPopup::StartTry() {
    if (!m_data) return;
    const auto c = EnumFromName<Characters::CharacterType>(m_data->characterName, true);
    const auto b = EnumFromName<Rovurirediz::BoardType>(m_data->boardName, true);
    if (!c || !b) return;
    UIScreenController::ClosePopup(&node());
    M::TryCharacterAndHoverboard(m_data->packageType, *c, *b, true);
}

void NewYearPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void NewYearPopup::Unsubscribe() {
    orders_.Clear();
}

void NewYearPopup::onDestroy() {
    Unsubscribe();
    video_.reset();
}

void NewYearPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    m_timerHelper = map.map(m_timerHelper);
    for (eng::Node** n : {&m_bg, &m_particle, &m_tryButton, &m_videoIcon}) *n = map.map(*n);
    m_nameLabel = map.map(m_nameLabel);
    m_priceLabel = map.map(m_priceLabel);
    m_buttonLayout = map.map(m_buttonLayout);
    m_tryLayout = map.map(m_tryLayout);
    modelStage = map.map(modelStage);
}

void NewYearPopup::registerType() {
    using P = NewYearPopup;
    eng::TypeRegistry::add<P>(
        "NewYearPopup", {UISCREEN_FIELDS(P), ENG_FIELD(P, m_timerHelper), ENG_FIELD(P, m_bg),
                         ENG_FIELD(P, m_nameLabel), ENG_FIELD(P, m_priceLabel), ENG_FIELD(P, m_particle),
                         ENG_FIELD(P, m_tryButton), ENG_FIELD(P, m_videoIcon), ENG_FIELD(P, m_buttonLayout),
                         ENG_FIELD(P, m_tryLayout), ENG_FIELD(P, modelStage)});
}

// ---- a list row -------------------------------------------------------------------------------------

void NewYearItem::Init(const CustomizationDataStruct& data) {
    m_data = data;
    const auto c = EnumFromName<Characters::CharacterType>(data.characterName);
    const auto b = EnumFromName<Rovurirediz::BoardType>(data.boardName, true);
    if (modelStage) modelStage->Clear();
    eng::Node* model =
        c && b ? festival::ShowRider(*this, modelStage, m_bg, *c, 0, *b, kItemRiderOffset, kRiderRotation,
                                     kItemRiderScale)
               : nullptr;
    if (model) WearBoardTheme(*model, *b, 0);
    SetText(m_nameLabel, RiderName(c, b));
    PlayerInfo& player = PlayerInfo::Instance();
    const bool owned = (c && player.Collection().IsCollectionComplete(*c)) ||
                       (b && player.Boards().isHoverboardUnlocked(*b));
    Shown(m_buyButton, !owned);
    Shown(m_gotButton, owned);
    if (!owned)
        SetText(m_priceLabel,
                Strings::Get("UI_COINBOX_CURRENT_PRICE", {ProfileClock::FormatDouble(data.price)}));
}

void NewYearItem::OnClickBuy() {
    if (!m_data || OrderWaits()) return;
    StartPackageBuy(*m_data, ORIGIN, orders_, [this](const PurchaseOrder&) { PurchaseSucceed(); });
}

bool NewYearItem::OrderWaits() {
    if (StillWaits(orders_.Newest())) return true;
    Unsubscribe();
    return false;
}

void NewYearItem::PurchaseSucceed() {
    if (!m_data) return;
    // The row now shows the package as owned.
    Shown(m_buyButton, false);
    Shown(m_gotButton, true);
}

void NewYearItem::Unsubscribe() {
    orders_.Clear();
}

void NewYearItem::onDestroy() {
    Unsubscribe();
}

void NewYearItem::remapReferences(const eng::CloneMap& map) {
    for (eng::Node** n : {&m_bg, &m_buyButton, &m_gotButton}) *n = map.map(*n);
    m_nameLabel = map.map(m_nameLabel);
    m_priceLabel = map.map(m_priceLabel);
    modelStage = map.map(modelStage);
}

void NewYearItem::registerType() {
    using I = NewYearItem;
    eng::TypeRegistry::add<I>(
        "NewYearItem", {ENG_FIELD(I, m_nameLabel), ENG_FIELD(I, m_bg), ENG_FIELD(I, m_buyButton),
                        ENG_FIELD(I, m_gotButton), ENG_FIELD(I, m_priceLabel), ENG_FIELD(I, modelStage)});
}
