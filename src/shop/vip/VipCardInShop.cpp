/*
 * Draws one VIP card in the shop and runs its purchase, its daily collect and its monthly re-buy
 * offer. Refresh computes a Look from the card's data and SwitchButtonState turns the state into
 * visible nodes and a buttonClickState, which OnClick then uses to choose between collecting and
 * buying. Gold, super gold and diamond CT go through VIPManager; white gold goes through
 * MonthCardManager and SocialManager; super VIP only opens its popup. Pending buys and collects
 * are kept per card kind rather than per object, so they can finish after the card on screen is
 * gone, and the live card is looked up again through ShopCard.
 */
#include "shop/vip/VipCardInShop.h"

#include <string_view>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MissionTarget.h"
#include "meta/progression/MissionsManager.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/store/PopupManager.h"
#include "shop/store/UpgradeScreen.h"
#include "shop/vip/MonthCardButtons.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "shop/vip/VIPKinds.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VIPNetworkManager.h"
#include "shop/vip/VipPopupParts.h"
#include "shop/vip/VipPrefs.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"

using vippopups::BoardName;
using vippopups::CharacterName;
using vippopups::UploadIfBound;

namespace {
using T = VipCardInShop::CardType;
constexpr int kSimUnicomType = 2;
constexpr float kSuperVipIconY = 6.0f;

// The product that is ordered. Super gold is ordered under its CU product, while taps on it are
// reported under the other super gold product in ClickProductOf.
std::string ProductOf(T t) {
    switch (t) {
        case T::Gold:
            return std::string(InAppData::inAppTierVipGold);
        case T::SuperGold:
            return std::string(InAppData::inAppTierVipSuperGoldCU);
        case T::DiamondCT:
            return std::string(InAppData::inAppTierVipDiamondCT);
        case T::SuperVip:
            return std::string(InAppData::inAppTierSuperVip);
        case T::WhiteGold:
            return MonthCardManager::Instance().currentData().productsId;
    }
    return {};
}

// The product a tap on the card reports.
std::string ClickProductOf(T t) {
    // Kinds without a branch here, diamond CT and white gold, report the gold product; OnClick
    // reports white gold's own product in addition.
    if (t == T::SuperGold) return std::string(InAppData::inAppTierVipSuperGold);
    if (t == T::SuperVip) return std::string(InAppData::inAppTierSuperVip);
    return std::string(InAppData::inAppTierVipGold);
}

void LogClick(const std::string& product) {
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), EventLog::GetProduct(product));
}

void NetworkError(const char* second) {
    UIScreenController::QueueErrorMessageRestoreDataSlidein(Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"),
                                                            Strings::Get(second));
}

// A null node is skipped, so a card layout may leave out parts that its kind does not use. Text
// does the same for labels.
void Vis(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void Text(ui::Label* l, const std::string& s) {
    if (l) l->text = s;
}

// Pays one collected day. The gold card passes false for keys and so gets none, whatever its table
// says. In the award list 1 stands for keys, 2 for boards and 3 for coins, as the callers below
// show.
void PayDaily(const VIP& card, bool keys, std::vector<UISlideInMonthCard::Award> awards) {
    PlayerInfo& p = PlayerInfo::Instance();
    const VIPRewardData& r = card.RewardData;
    p.amountOfCoins(p.amountOfCoins() + r.AmountOfCoinsPerDay);
    if (keys) p.amountOfKeys(p.amountOfKeys() + r.AmountOfKeysPerDay);
    p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, r.AmountOfRovuriredizPerDay);
    // Marked before the save below, so the payment and its mark are in place together.
    // SettleDailyCollects pays counted collects that have no such record, so a missing mark could
    // lead to a second payment.
    vippopups::MarkCollectPaid(card.VIPType);
    p.SetDirty();
    p.Save();
    UISlideInMonthCard::listAwards = std::move(awards);
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard,
                                     Strings::Get("MONTH_CARD_TO_COLLECT"));
    UploadIfBound();
}
}  // namespace

const std::map<VipCardInShop::CardType, std::string>& VipCardInShop::TitleDict() {
    static const std::map<CardType, std::string> table = {{T::Gold, "VIP_CARD_GOLD_TITLE"},
                                                          {T::WhiteGold, "VIP_CARD_WHITE_GOLD_TITLE"},
                                                          {T::SuperGold, "VIP_CARD_SUPER_GOLD_TITLE"},
                                                          {T::DiamondCT, "VIP_CARD_DIAMOND_CT_TITLE"},
                                                          {T::SuperVip, "VIP_CARD_SUPER_VIP_TITLE"}};
    return table;
}

const std::map<VipCardInShop::CardType, std::string>& VipCardInShop::IconDict() {
    static const std::map<CardType, std::string> table = {{T::Gold, "icon_coinPack_5"},
                                                          {T::WhiteGold, "icon_keyPack_05_big"},
                                                          {T::SuperGold, "icon_gemstone"},
                                                          {T::DiamondCT, "icon_gemstone"},
                                                          {T::SuperVip, "cjhy_003"}};
    return table;
}

const std::map<VipCardInShop::CardType, std::string>& VipCardInShop::IconBGDict() {
    static const std::map<CardType, std::string> table = {{T::Gold, "icon_background_normal_gift"},
                                                          {T::WhiteGold, "icon_background_keys"},
                                                          {T::SuperGold, "icon_background_theme"},
                                                          {T::DiamondCT, "icon_background_theme"},
                                                          {T::SuperVip, "cjhy_004"}};
    return table;
}

// Only three kinds have an entry, and DescOf reads the table with at(), which throws for a missing
// key. Super gold and diamond CT therefore use fixed text keys there instead.
const std::map<VipCardInShop::CardType, std::string>& VipCardInShop::DescDict() {
    static const std::map<CardType, std::string> table = {{T::Gold, "VIP_CARD_GOLD_DESC"},
                                                          {T::WhiteGold, "VIP_CARD_WHITE_GOLD_DESC"},
                                                          {T::SuperVip, "VIP_CARD_SUPER_VIP_DESC"}};
    return table;
}

// White gold has no VIP object, since its data lives in MonthCardManager. Callers that may be
// given that kind must handle null.
VIP* VipCardInShop::CardOf(CardType type) {
    VIPManager& vips = VIPManager::Instance();
    switch (type) {
        case T::Gold:
            return &vips.Gold();
        case T::SuperGold:
            return &vips.SuperGold();
        case T::DiamondCT:
            return &vips.VIPDiamondCT();
        case T::SuperVip:
            return &vips.SuperVIP();
        case T::WhiteGold:
            return nullptr;
    }
    return nullptr;
}

// 0 means not bought, 1 that today's reward can be collected, 2 that it has been collected. White
// gold and super VIP both take their state from the month card manager. For the others a bought
// card with FreeCollectTimes 1 gives 1, and with 0 gives 2.
int VipCardInShop::StateOf(CardType type) {
    if (type == T::WhiteGold || type == T::SuperVip) {
        const MonthCardManager& m = MonthCardManager::Instance();
        if (!m.HasBoughtVip()) return 0;
        return m.HasCollectedRewardToday ? 2 : 1;
    }
    const VIP* card = CardOf(type);
    if (!card || !card->HasBought()) return 0;
    return card->RewardData.FreeCollectTimes < 1 ? 2 : 1;
}

int VipCardInShop::PriceOf(CardType type) {
    if (type == T::WhiteGold) return MonthCardManager::Instance().currentData().price;
    const VIP* card = CardOf(type);
    return card ? card->Price : 0;
}

// State 0 gives the sales text; a bought card shows its daily goods and the days left instead.
// Super VIP keeps one text here, which LookOf and SwitchButtonState replace while a reward is
// waiting.
std::string VipCardInShop::DescOf(CardType type, int state) {
    const MonthCardManager& m = MonthCardManager::Instance();
    auto pairCard = [&](const VIP& c) {
        return Strings::Get(
            "VIP_CARD_SUPER_GOLD_CONTINUE_DAYS_CU",
            {std::to_string(c.RewardData.AmountOfKeysPerDay),
             std::to_string(c.RewardData.AmountOfRovuriredizPerDay), std::to_string(c.RemainingDays())});
    };
    switch (type) {
        case T::Gold:
            if (state == 0) return Strings::Get(DescDict().at(type));
            return Strings::Get("VIP_CARD_GOLD_CONTINUE_DAYS",
                                {std::to_string(CardOf(type)->RewardData.AmountOfCoinsPerDay),
                                 std::to_string(CardOf(type)->RemainingDays())});
        case T::WhiteGold:
            if (state == 0) return Strings::Get(DescDict().at(type));
            return Strings::Get(
                "VIP_CARD_WHITE_GOLD_CONTINUE_DAYS",
                {std::to_string(m.currentData().keysPerDay), std::to_string(m.RemainingDays())});
        case T::SuperGold:
        case T::DiamondCT:
            if (state == 0) return Strings::Get("VIP_CARD_SUPER_GOLD_DESC_CU");
            return pairCard(*CardOf(type));
        case T::SuperVip:
            return Strings::Get(DescDict().at(type));
    }
    return {};
}

// Works out everything the card shows without touching a node, so it can also be called just for a
// title, as OnClick does when the title label is missing.
VipCardInShop::Look VipCardInShop::LookOf(CardType type) {
    Look look;
    look.icon = IconDict().at(type);
    look.iconBg = IconBGDict().at(type);
    look.showRule = type == T::DiamondCT;
    const OnlineSettings& settings = OnlineSettings::instance();
    switch (type) {
        case T::SuperVip:
            look.title = Strings::Get(Corvala::Version_Operator() || settings.SuperVipChangeName()
                                          ? "SUPER_VIP_TITLE_2"
                                          : "VIP_CARD_SUPER_VIP_TITLE");
            break;
        case T::SuperGold:
            look.title =
                Strings::Get(Corvala::getSimCardType() == kSimUnicomType ? "VIP_CARD_SUPER_GOLD_TITLE_CU"
                                                                         : "VIP_CARD_SUPER_GOLD_TITLE");
            break;
        case T::Gold:
            look.title = CustomizationDataManager::GetPackageName(CUSTOMIZATIONTYPE::VipCard_Gold);
            if (look.title.empty()) look.title = Strings::Get(TitleDict().at(type));
            break;
        default:
            look.title = Strings::Get(TitleDict().at(type));
    }
    const std::string price = std::to_string(PriceOf(type));
    const std::string cuGold = Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_CU_GOLD", {price});
    // The first matching branch wins, so the order matters: super VIP, gold on CU, diamond CT and
    // super gold have their own wording and must be tested before the general channel rules. The
    // last branch appends ".00", so a price of 10 ends in "10.00".
    if (type == T::SuperVip) {
        look.priceLine = Strings::Get("VIP_CARD_SUPER_VIP_BTN");
    } else if (type == T::Gold && Corvala::Version_CU()) {
        look.priceLine = cuGold + Strings::Get("INAPP_BUY2");
    } else if (type == T::DiamondCT) {
        look.priceLine = cuGold;
    } else if (type == T::SuperGold) {
        look.priceLine = Corvala::Version_CU() ? cuGold + Strings::Get("INAPP_BUY2") : cuGold;
        look.showIcon = true;
    } else if (Corvala::Version_CU() || settings.UnicomRule()) {
        look.priceLine = Strings::Get("POPUP_MANAGER_CLICK_3", {price});
    } else if (Corvala::Version_GOOGLE()) {
        const std::string text = type == T::WhiteGold
                                     ? MonthCardManager::Instance().currentData().currencyPrice
                                     : VIPManager::Instance().Gold().currencyPrice;
        look.storePrice = true;
        // Waiting lasts until the store prices have arrived and this card's own price text is not
        // empty; either one alone is not enough.
        look.waiting = !(Corvala::HasGetGooglePrice() && !text.empty());
        look.priceLine = look.waiting ? std::string() : text;
    } else {
        look.priceLine = Strings::Get("MONTH_CARD_PRICE") + price + ".00";
    }
    look.state = StateOf(type);
    look.description = DescOf(type, look.state);
    if (type == T::SuperVip) {
        if (look.state == 1) look.description = Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_GET_PRIZE");
        return look;  // a tap always opens the super VIP popup
    }
    // These lines must run before the re-buy test that follows, which turns a collected card from
    // -1 and untouchable back into a buyable one.
    if (look.state == 2) look.clickState = -1, look.touchable = false;
    if (look.state == 0) look.clickState = 0;
    if (look.state == 1) look.clickState = 1;
    // The monthly re-buy offer: a collected card shows its buy look until the player buys or leaves it.
    if (look.state == 2 && ReBuyOffered(type)) look.clickState = 0, look.touchable = true;
    return look;
}

std::string VipCardInShop::productId() const {
    return ProductOf(cardType_);
}

// Returns the slot itself, so Init and onDestroy can write to it. Each kind has one slot, and gold
// uses instance_.
eng::Ref<VipCardInShop>& VipCardInShop::InstanceOf(CardType type) {
    switch (type) {
        case T::WhiteGold:
            return instance_WhiteGold_;
        case T::SuperGold:
            return instance_SuperGold_;
        case T::DiamondCT:
            return instance_DiamondCT_;
        case T::SuperVip:
            return instance_SuperVip_;
        case T::Gold:
            break;
    }
    return instance_;
}

// May be null when no card of this kind is registered, so callers test the result before they
// redraw.
VipCardInShop* VipCardInShop::ShopCard(CardType type) {
    return InstanceOf(type).get();
}

// The kind must be set before anything else here, because the slot and the refresh depend on it. A
// later card of the same kind takes over the slot and receives the redraws that come through
// ShopCard.
void VipCardInShop::Init(CardType ct) {
    cardType_ = ct;
    inited_ = true;
    InstanceOf(ct) = this;
    FillMonthCardTexts();
    // On the Google version prices can arrive after the card is built, so the card redraws itself
    // when they do.
    if (Corvala::Version_GOOGLE())
        googlePrice_ = Corvala::OnGoogleGetPriceSuccess.subscribeScoped([this] { Refresh(); });
    Refresh();
}

void VipCardInShop::FillMonthCardTexts() {
    const MonthCardManager::MonthCardData d = MonthCardManager::Instance().currentData();
    Text(labelCoins, std::to_string(d.coinsWhenBuy));
    Text(labelKeys, std::to_string(d.keysWhenBuy));
    Text(labelRewardCoins, std::to_string(d.coinsPerDay));
    Text(labelRewardKeys, std::to_string(d.keysPerDay));
    Text(labelWithoutAd, Strings::Get("MONTH_CARD_WITHOUT_AD"));
    Text(labelReward, Strings::Get("MONTH_CARD_REWARD"));
    Text(labelNetworkProblemLeft, Strings::Get("MONTH_CARD_NETWORK_PROBLEM_LEFT"));
    Text(labelNetworkProblemRight, Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"));
    Text(labelNetworkConnectingLeft, Strings::Get("MONTH_CARD_NETWORK_CONNECTING_LEFT"));
    Text(labelNetworkConnectingRight, Strings::Get("MONTH_CARD_NETWORK_CONNECTING_RIGHT"));
    if (discountSticker) discountSticker->color = eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
    if (discountLabel) discountLabel->color = eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
}

// Redraws once, on the first enable after Init. An enable before Init does not use up that chance,
// and later enables do not redraw.
void VipCardInShop::onEnable() {
    if (!firstEnable_ || !inited_) return;
    firstEnable_ = false;
    Refresh();
}

void VipCardInShop::Refresh() {
    const Look look = LookOf(cardType_);
    Vis(goIcon, look.showIcon);
    Vis(m_btnCTRule, look.showRule);
    if (IconSprite) IconSprite->spriteName = look.icon;
    if (IconBgSprite) IconBgSprite->spriteName = look.iconBg;
    Text(labelTitle, look.title);
    Vis(m_waitObject, look.waiting);
    if (labelTitleRight) {
        // Only the store's price (Google channel) switches the label, shown once the price is known.
        if (look.storePrice) labelTitleRight->node().activate(!look.waiting);
        // While the price is still awaited the label keeps its old text, which stays hidden
        // because the line above switched the label off.
        if (!look.waiting) labelTitleRight->text = look.priceLine;
    }
    Vis(goDiscount, false);
    // Gets the plain state, not the click state of the Look: SwitchButtonState checks the re-buy
    // offer again on its own, so the two methods must keep the same rule.
    SwitchButtonState(look.state);
}

// Hides all three button groups and enables touch before it decides anything, so nothing from the
// previous state remains and each branch only has to switch on what it needs.
void VipCardInShop::SwitchButtonState(int state) {
    Vis(goToBuy, false);
    Vis(goToCollect, false);
    Vis(goCollected, false);
    if (touchArea) touchArea->setIsEnabled(true);
    Text(labelDescription, GetDescText(state));
    // The re-buy label appears only on a card that is already collected today and carries an open
    // offer.
    const bool again = state == 2 && ReBuyOffered(cardType_);
    Vis(labelReBuy ? &labelReBuy->node() : nullptr, again);
    if (cardType_ == T::SuperVip) {
        if (sprite1Fill) sprite1Fill->spriteName = "button_fill_shopItem_highlight_orange";
        if (IconSprite) {
            // The badge's emblem sits a little above the middle of its background.
            eng::Xform& icon = IconSprite->node().xform();
            // Only the height is replaced with a fixed value, so repeated refreshes do not move
            // the icon further each time.
            const eng::Vec3 p = icon.localPosition();
            icon.setLocalPosition({p.x, kSuperVipIconY, p.z});
            icon.setLocalScale({0.8f, 0.8f, 1});
        }
        Vis(goToBuy, true);
        if (state == 1) Text(labelDescription, Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_GET_PRIZE"));
        // Leaves buttonClickState alone, because OnClick handles this kind before it looks at that
        // value.
        return;
    }
    // Tested before the switch, since the state is still 2 here and would otherwise disable the
    // touch area and show the collected look.
    if (again) {
        Vis(goToBuy, true);
        buttonClickState = 0;
        return;
    }
    switch (state) {
        case 2:
            Vis(goCollected, true);
            if (touchArea) touchArea->setIsEnabled(false);
            // OnClick acts only on 0 and 1, so -1 neither buys nor collects.
            buttonClickState = -1;
            break;
        case 0:
            Vis(goToBuy, true);
            buttonClickState = 0;
            break;
        case 1: {
            Vis(goToCollect, true);
            buttonClickState = 1;
            // The pair cards pay keys and boards, which do not fit the single coin or key display.
            // Both are hidden and the reward title moves to height 0, keeping its other
            // coordinates.
            if (cardType_ == T::SuperGold || cardType_ == T::DiamondCT) {
                Vis(Collect_CoinObj, false);
                Vis(Collect_KeyObj, false);
                if (labelRewardTitle) {
                    eng::Vec3 p = labelRewardTitle->node().xform().localPosition();
                    labelRewardTitle->node().xform().setLocalPosition({p.x, 0, p.z});
                }
            } else if (cardType_ == T::WhiteGold) {
                Vis(Collect_KeyObj, true);
                Text(labelRewardKeys, std::to_string(MonthCardManager::Instance().currentData().keysPerDay));
            } else if (cardType_ == T::Gold) {
                Vis(Collect_CoinObj, true);
                Text(labelRewardCoins_2,
                     std::to_string(VIPManager::Instance().Gold().RewardData.AmountOfCoinsPerDay));
            }
            break;
        }
        default:
            break;
    }
}

// Acts on the buttonClickState left by the last refresh. A collect goes to the social server for
// white gold and to StartCollect for the other kinds, and a buy goes to the method of the card's
// kind.
void VipCardInShop::OnClick() {
    if (cardType_ == T::SuperVip) {
        UIScreenController::PushPopup("SuperVipPopup");
        LogClick(std::string(InAppData::inAppTierSuperVip));
        return;
    }
    const std::string title = labelTitle ? labelTitle->text : LookOf(cardType_).title;
    if (buttonClickState == 1) {
        if (cardType_ == T::WhiteGold) {
            // Another month card collect in flight (the month card button's) is not sent twice: the
            // collect answer is shared, and two listeners would pay one day twice.
            if (MonthCardCollect::Begin(this)) {
                monthCollect_ =
                    SocialManager::collectMonthCardRewardEventHandler.subscribeScoped([this](bool ok) {
                        // End tells whether this card still holds the running collect, and only
                        // then is the day paid.
                        if (MonthCardCollect::End(this)) CollectMonthCardRewardCallback(ok);
                    });
                // Sent after the subscription, so even an immediate answer finds its listener.
                SocialManager::CollectMonthCardReward();
            }
        } else {
            StartCollect(cardType_);
        }
        // Blocks a second tap while the collect runs. The next Refresh enables touch again where
        // the state allows it, and so does a failed month card collect.
        if (touchArea) touchArea->setIsEnabled(false);
    } else if (buttonClickState == 0) {
        // Tapping buy ends the offer at once, whether or not the purchase goes through; the card
        // returns to its collected look on the next refresh.
        SetReBuyOffered(cardType_, false);
        switch (cardType_) {
            case T::SuperGold:
                BuySuperGold(title, {});
                break;
            case T::WhiteGold:
                BuyWhiteGold();
                break;
            case T::DiamondCT:
                BuyDiamondCT(title, {});
                break;
            default:
                BuyGold(title, {});
        }
    }
    // White gold is reported twice, under its own product here and under the general click product
    // below.
    if (cardType_ == T::WhiteGold) LogClick(MonthCardManager::Instance().currentData().productsId);
    LogClick(ClickProductOf(cardType_));
}

void VipCardInShop::OnClickCTVipRule() {
    UIScreenController::QueuePopup("DiamondCTRulePopup");
}

// Null for white gold, which tracks its order in whiteGoldOrder_, and for super VIP, which is not
// bought from this card.
VipCardInShop::PendingBuy* VipCardInShop::BuyActionOf(CardType type) {
    switch (type) {
        case T::Gold:
            return &vipBuyAction_;
        case T::SuperGold:
            return &vipSuperGoldBuyAction_;
        case T::DiamondCT:
            return &vipDiamondCTBuyAction_;
        default:
            return nullptr;
    }
}

std::function<void()>* VipCardInShop::CollectActionOf(CardType type) {
    switch (type) {
        case T::Gold:
            return &vipCallbackAction_;
        case T::SuperGold:
            return &vipSuperGoldCallbackAction_;
        case T::DiamondCT:
            return &vipDiamondCTCallbackAction_;
        default:
            return nullptr;
    }
}

// Refuses to start without a free collect or while one of the same kind is running; the filled
// pending slot is the sign of a running one. Different kinds can run side by side.
void VipCardInShop::StartCollect(CardType type) {
    VIP* card = CardOf(type);
    std::function<void()>* pending = CollectActionOf(type);
    if (!card || !pending || card->RewardData.FreeCollectTimes <= 0 || *pending) return;
    *pending = [type] {
        if (type == T::Gold) GetDaily_Gold();
        if (type == T::SuperGold) GetDaily_SuperGold();
        if (type == T::DiamondCT) GetDaily_DiamondCT();
    };
    // The spend's own reply decides: a taken spend pays even when the status read after it fails (the
    // free collect is used up at once), and a status read or a failure raised for someone else's
    // request neither pays nor drops this collect. The card is redrawn, and the monthly re-buy judged,
    // on the status read that follows the taken spend.
    vippopups::CollectDaily(
        card->VIPType,
        [type](bool taken, bool statusRead) {
            // The grant is moved out and the slot emptied before anything is paid, so it can run
            // only once, and a refused collect leaves the slot free for another try.
            std::function<void()>& slot = *CollectActionOf(type);
            std::function<void()> grant = std::move(slot);
            slot = {};
            if (!taken) return;
            if (grant) grant();
            // When the status was already read, the follow-up runs right away with 0. Otherwise it
            // waits for the next update event and takes that event's code.
            if (statusRead) {
                AfterCollectRead(type, 0);
                return;
            }
            CollectReadOf(type) = VIPManager::eventUpdateVIPCallback.subscribeScoped(
                [type](int code) { AfterCollectRead(type, code); });
        },
        false, type == T::Gold ? vippopups::kCollectFromShopCard : std::string_view());
}

// Slot 0 is gold, 1 is super gold and 2 takes every other kind, which for the callers here means
// diamond CT.
eng::ScopedConnection& VipCardInShop::CollectReadOf(CardType type) {
    return collectRead_[type == T::Gold ? 0 : type == T::SuperGold ? 1 : 2];
}

// Redraws whatever the code is, but judges the re-buy offer only after a successful read. Both
// parameters are copies, so they stay usable after the connection that called this is dropped.
void VipCardInShop::AfterCollectRead(CardType type, int code) {
    CollectReadOf(type).reset();  // once: the read after this collect
    if (VipCardInShop* shown = ShopCard(type)) shown->Refresh();
    // A re-buy offer is drawn at once (the card's buy look).
    if (code == 0 && ReBuy(type))
        if (VipCardInShop* shown = ShopCard(type)) shown->Refresh();
}

// The gold card pays coins only, so it passes false for keys and lists a single award.
void VipCardInShop::GetDaily_Gold() {
    const VIP& card = VIPManager::Instance().Gold();
    PayDaily(card, false, {{3, card.RewardData.AmountOfCoinsPerDay}});
}

void VipCardInShop::GetDaily_SuperGold() {
    const VIP& card = VIPManager::Instance().SuperGold();
    PayDaily(card, true,
             {{1, card.RewardData.AmountOfKeysPerDay}, {2, card.RewardData.AmountOfRovuriredizPerDay}});
}

void VipCardInShop::GetDaily_DiamondCT() {
    const VIP& card = VIPManager::Instance().VIPDiamondCT();
    PayDaily(card, true,
             {{1, card.RewardData.AmountOfKeysPerDay}, {2, card.RewardData.AmountOfRovuriredizPerDay}});
}

bool VipCardInShop::BuyGold(const std::string& title, std::function<void()> callback) {
    return StartBuy(T::Gold, title, std::move(callback));
}
bool VipCardInShop::BuySuperGold(const std::string& title, std::function<void()> callback) {
    return StartBuy(T::SuperGold, title, std::move(callback));
}
bool VipCardInShop::BuyDiamondCT(const std::string& title, std::function<void()> callback) {
    return StartBuy(T::DiamondCT, title, std::move(callback));
}

namespace {
// The shop's pay tab, when the upgrades shop shows one: its payment code, and whether the carrier's
// own price and title go with the purchase (the SMS tab).
struct PayRoute {
    bool tab = false;
    bool sms = false;
};
// Also sets the global pay type, so it must run before BuyInApp. Types 1, 2 and 4 have their own
// payment code and every other positive type uses MESSAGEPAY, but only 3 counts as SMS. Without a
// pay tab the global keeps its earlier value.
PayRoute RouteOfShop() {
    const int payType = UpgradeScreen::PayTypeOf("UpgradesUI_shop");
    if (payType <= 0) return {};
    const OnlineSettings& s = OnlineSettings::instance();
    Globals::ThirddPayType = payType == 1   ? s.WEIXINPAY
                             : payType == 2 ? s.ALIPAY
                             : payType == 4 ? s.VIVOPAY
                                            : s.MESSAGEPAY;
    return {true, payType == 3};
}
}  // namespace

// Returns true only when an order was started and is now being followed; the callback runs later,
// after that order is delivered and confirmed. False covers a tap that came too early, an order
// that failed at once and a kind without a buy slot.
bool VipCardInShop::StartBuy(CardType type, const std::string& title, std::function<void()> callback) {
    const double now = eng::Time::realtimeSinceStartup();
    // Taps within 0.2 seconds of the last accepted one are dropped. The time is shared by the
    // three kinds, so a quick tap on another card is dropped too.
    if (now - lastTime_ <= 0.2) return false;
    lastTime_ = now;
    const std::string product = ProductOf(type);
    LogClick(product);
    const PayRoute route = RouteOfShop();
    // On a pay tab other than SMS the order carries an empty title and price 0. On the SMS tab, or
    // without a tab, the title and the card's price go along.
    const bool plain = route.tab && !route.sms;
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(
        product, plain ? std::string() : title, plain ? 0.0f : static_cast<float>(PriceOf(type)), false,
        nullptr, "VipCardInShop");
    PendingBuy* slot = BuyActionOf(type);
    if (!slot) return false;
    PendingBuy& pending = *slot;
    // Only the newest order of a kind is followed: an earlier one still waiting loses its callback
    // here. Its rewards do not depend on this slot, because VIPManager::Deliver pays them.
    pending.confirmed.reset(), pending.failed.reset();
    pending.orderId.clear(), pending.action = {};
    // The slot is already empty at this point, so a failed start leaves nothing waiting.
    if (order.state == PurchaseOrder::State::Failed || order.id.empty()) return false;
    pending.orderId = order.id;
    pending.action = std::move(callback);
    pending.confirmed =
        VIPManager::eventBuyVIPCallback.subscribeScoped([type](int code) { OnBuyConfirmed(type, code); });
    // The failure event is raised for all orders, so the id is compared before this kind's wait is
    // ended.
    pending.failed = InAppManager::OnPurchaseFailed.subscribeScoped([type](const PurchaseOrder& o) {
        PendingBuy& p = *BuyActionOf(type);
        if (o.id != p.orderId) return;
        p.orderId.clear(), p.action = {};
        p.confirmed.reset();
        p.failed.reset();  // last: this handler's own connection
    });
    return true;
}

// The buy event carries only a code, not an order, so the order is looked up by its id to learn
// whether this event really concerns it. Rewards are not paid here; this method redraws,
// announces, saves and runs the caller's callback.
void VipCardInShop::OnBuyConfirmed(CardType type, int code) {
    PendingBuy* slot = BuyActionOf(type);
    if (!slot) return;
    PendingBuy& p = *slot;
    const std::optional<PurchaseOrder> order = InAppManager::Instance().Order(p.orderId);
    // A status read for another reason, before this order was paid, leaves it waiting.
    if (code == 0 && order && order->open()) return;
    // Moved out before the slot is cleared, because it runs only at the end and only for a
    // delivered order.
    std::function<void()> action = std::move(p.action);
    const bool delivered = order && order->state == PurchaseOrder::State::Delivered;
    p.orderId.clear(), p.action = {};
    p.failed.reset();
    if (VipCardInShop* card = ShopCard(type)) card->Refresh();
    // Of the three kinds only gold shows the network message; the others end quietly after the
    // redraw.
    if (code != 0) {
        if (type == T::Gold) NetworkError("TOPRUN_OFFLINE_BUTTON_TEXT_TRY");
    } else if (delivered) {
        // Gold is neither announced nor uploaded here; it only saves the profile and runs the
        // callback.
        if (type != T::Gold) Announce(type);
        PlayerInfo::Instance().SaveIfDirty();
        if (type != T::Gold) UploadIfBound();
        if (action) action();
    }
    p.confirmed.reset();  // last: this handler's own connection
}

// Tells the player what the purchase gave. With an empty unlock list that is the keys, 20 for a
// pair card; otherwise the award list is cleared and the tip names the character and, if there is
// one, its board.
void VipCardInShop::Announce(CardType type) {
    const VIP* card = CardOf(type);
    if (!card) return;
    const VIPRewardData& r = card->RewardData;
    if (r.ListUnlockCharacters.empty()) {
        UISlideInMonthCard::listAwards = std::vector<UISlideInMonthCard::Award>{{1, r.AmountOfKeysWhenBuy}};
    } else {
        UISlideInMonthCard::listAwards.reset();
        const std::string board =
            r.ListLimitRovurirediz.empty() ? std::string() : BoardName(r.ListLimitRovurirediz[0]);
        UISlideInMonthCard::strTip =
            Strings::Get("MONTH_CARD_REWARD_CHARACTOR", {CharacterName(r.ListUnlockCharacters[0]), board});
    }
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard,
                                     Strings::Get("MONTH_CARD_TO_COLLECT"));
}

// White gold does not use the PendingBuy slots. It remembers its order id and listens to two
// events: the month card's next status read and the delivery of the order. Both lead to a redraw.
void VipCardInShop::BuyWhiteGold() {
    MonthCardManager& m = MonthCardManager::Instance();
    const PayRoute route = RouteOfShop();
    const bool plain = route.tab && !route.sms;
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(
        m.currentData().productsId, plain ? std::string() : (labelTitle ? labelTitle->text : std::string()),
        plain ? 0.0f : static_cast<float>(m.currentData().price), false, nullptr, "VipCardInShop");
    if (order.state == PurchaseOrder::State::Failed || order.id.empty()) return;
    whiteGoldOrder_ = order.id;
    // The next status read of the month card redraws this card, while it lives and is shown.
    checkCollectMonthCardReward_ = SocialManager::checkCollectMonthCardRewardEventHandler.subscribeScoped(
        &CheckCollectMonthCardRewardCallback);
    // The action is not tied to one card object, so it holds a Ref and checks it before use
    // instead of capturing a plain pointer.
    checkCollectMonthCardRewardCallbackAction_ = [card = eng::Ref<VipCardInShop>(*this)] {
        if (card && card->node().isActiveInTree()) card->Refresh();
    };
    // The redraw after this card's own delivered order; the month card itself is the manager's grant.
    monthBought_ = InAppManager::OnPurchaseDelivered.subscribeScoped(
        [this](const PurchaseOrder& o) { BuyMonthCardFromSDKSuccessfullyCallback(o); });
}

// Works once per purchase. The action is taken out and cleared before it runs, so a repeated event
// finds nothing to do.
void VipCardInShop::CheckCollectMonthCardRewardCallback() {
    std::function<void()> action = std::move(checkCollectMonthCardRewardCallbackAction_);
    checkCollectMonthCardRewardCallbackAction_ = {};
    if (action) action();
    checkCollectMonthCardReward_.reset();  // last: this handler's own connection
}

// Deliveries of other orders are ignored. Clearing the id makes a repeated delivery event
// harmless, so the shop mission is advanced once per order.
void VipCardInShop::BuyMonthCardFromSDKSuccessfullyCallback(const PurchaseOrder& order) {
    if (order.id != whiteGoldOrder_) return;
    whiteGoldOrder_.clear();
    MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyInShop, 1, false);
    Refresh();
    monthBought_.reset();
}

void VipCardInShop::CollectMonthCardRewardCallback(bool ok) {
    if (!ok) {
        // OnClick switched touch off when the collect began, so a failure must switch it on again
        // for the player to retry.
        if (touchArea) touchArea->setIsEnabled(true);
        NetworkError("MONTH_CARD_NETWORK_CONNECTING_LEFT");
        monthCollect_.reset();
        return;
    }
    MonthCardManager& m = MonthCardManager::Instance();
    // Copied before the day count changes, so the payment below uses the amounts that were valid
    // when the day was collected.
    const MonthCardManager::MonthCardData d = m.currentData();
    m.RemainingDays(m.RemainingDays() - 1);
    Refresh();
    bool gone = false;
    // Reached when the day just used was the last one. The parent then moves by -25 if another
    // month card exists and by 66 if none does: a height of 100 becomes 75 or 166.
    if (!m.HasBoughtVip()) {
        eng::Node* parent = node().parent();
        const float dy = PopupManager::AnyMonthCard() ? -25.0f : 66.0f;
        if (parent) {
            eng::Vec3 pos = parent->xform().localPosition();
            parent->xform().setLocalPosition({pos.x, pos.y + dy, pos.z});
        }
        if (!PopupManager::AnyMonthCard()) {
            // Deferred to the frame's end: the day is still paid below.
            gone = true;
            node().activate(false);
            world().destroy(node());
        }
    }
    // Runs whether or not the card was removed above, since the server has already accepted the
    // collect.
    vippopups::PayMonthCardDay(d.coinsPerDay, d.keysPerDay);
    UISlideInMonthCard::listAwards = std::vector<UISlideInMonthCard::Award>{{1, d.keysPerDay}};
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard,
                                     Strings::Get("MONTH_CARD_TO_COLLECT"));
    // A re-buy offer is drawn at once (the card's buy look).
    if (ReBuy_WhiteGold() && !gone) Refresh();
    monthCollect_.reset();  // last: this handler's own connection
}

// True when a new offer was made by this call, which tells the caller to redraw. Super VIP has no
// re-buy offer.
bool VipCardInShop::ReBuy(CardType type) {
    switch (type) {
        case T::Gold:
            return ReBuy_Gold();
        case T::SuperGold:
            return ReBuy_SuperGold();
        case T::DiamondCT:
            return ReBuy_DiamondCT();
        case T::WhiteGold:
            return ReBuy_WhiteGold();
        default:
            return false;
    }
}

namespace {
// An offer needs both the last purchase and the last offer to lie in an earlier month. Bought and
// offered in March, it is due in April; after an offer in April it is not due again until May,
// even if the player ignored it.
bool Due(const Tovrik::DateTime& lastBuy, const Tovrik::DateTime& lastOffer, const Tovrik::DateTime& now) {
    return VipPrefs::IsLaterMonth(now, lastBuy) && VipPrefs::IsLaterMonth(now, lastOffer);
}
}  // namespace

// The offer's mark sits in the preference store beside the card's ReBuyLastTime, so the two reach the
// disk in the same save: a restart never keeps the month's offer date without its offer.
std::string VipCardInShop::ReBuyOfferedKey(CardType type) {
    // White gold keeps its mark under the month card manager's key. An empty result means there is
    // no card to hold a mark, and both methods below then do nothing.
    if (type == T::WhiteGold) return MonthCardManager::Key_ReBuyOffered;
    const VIP* card = CardOf(type);
    return card ? card->ReBuyOfferedKey() : std::string();
}
bool VipCardInShop::ReBuyOffered(CardType type) {
    // The mark alone does not make an offer: the last line also requires that no purchase was
    // recorded in the current month.
    const std::string key = ReBuyOfferedKey(type);
    if (key.empty() || type == T::SuperVip || !VipPrefs::GetBool(key)) return false;
    // A purchase of the card delivered this month, by whatever road (this card, the first-pay popup, the
    // card's own popup), has answered the offer: its mark goes.
    const VIP* card = type == T::WhiteGold ? nullptr : CardOf(type);
    const Tovrik::DateTime lastBuy =
        type == T::WhiteGold ? MonthCardManager::Instance().LastBuyTime() : card->LastBuyTime();
    // (the mark itself is cleared when that purchase's record comes in: VIP::LastBuyTime,
    // MonthCardManager::LastBuyTime)
    return VipPrefs::IsLaterMonth(ProfileClock::NowLocal(), lastBuy);
}
void VipCardInShop::SetReBuyOffered(CardType type, bool on) {
    const std::string key = ReBuyOfferedKey(type);
    if (!key.empty() && type != T::SuperVip) VipPrefs::SetBool(key, on);
}

// Never offered on the CM channel, and on the CU channel only with a Unicom SIM. Storing the date
// together with the mark limits the offer to once a month.
bool VipCardInShop::ReBuy_Gold() {
    const auto ch = Corvala::CurrentChannel();
    if (ch == Corvala::Channel::CHANNEL_CM) return false;
    if (ch == Corvala::Channel::CHANNEL_CU && Corvala::getSimCardType() != kSimUnicomType) return false;
    VIP& card = VIPManager::Instance().Gold();
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    if (!Due(card.LastBuyTime(), card.ReBuyLastTime(), now)) return false;
    card.ReBuyLastTime(now);
    SetReBuyOffered(T::Gold, true);
    return true;
}

// Unlike gold, this card has no channel or SIM condition here, and neither has diamond CT; the
// dates alone decide.
bool VipCardInShop::ReBuy_SuperGold() {
    VIP& card = VIPManager::Instance().SuperGold();
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    if (!Due(card.LastBuyTime(), card.ReBuyLastTime(), now)) return false;
    card.ReBuyLastTime(now);
    SetReBuyOffered(T::SuperGold, true);
    return true;
}

bool VipCardInShop::ReBuy_DiamondCT() {
    VIP& card = VIPManager::Instance().VIPDiamondCT();
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    if (!Due(card.LastBuyTime(), card.ReBuyLastTime(), now)) return false;
    card.ReBuyLastTime(now);
    SetReBuyOffered(T::DiamondCT, true);
    return true;
}

// Excluded on both the CM and CU channels whatever the SIM. The dates come from the month card
// manager, since this kind has no VIP object.
bool VipCardInShop::ReBuy_WhiteGold() {
    const auto ch = Corvala::CurrentChannel();
    if (ch == Corvala::Channel::CHANNEL_CM || ch == Corvala::Channel::CHANNEL_CU) return false;
    MonthCardManager& m = MonthCardManager::Instance();
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    if (!Due(m.LastBuyTime(), m.ReBuyLastTime(), now)) return false;
    m.ReBuyLastTime(now);
    SetReBuyOffered(T::WhiteGold, true);
    return true;
}

// Clears the state shared by all cards, which would otherwise carry over from one test to the
// next. The time of -1000 lets a first purchase pass the 0.2 second check even when the clock
// stands at 0.
void VipCardInShop::ResetForTests() {
    for (PendingBuy* b : {&vipBuyAction_, &vipSuperGoldBuyAction_, &vipDiamondCTBuyAction_})
        b->orderId.clear(), b->action = {}, b->confirmed.reset(), b->failed.reset();
    for (eng::ScopedConnection& c : collectRead_) c.reset();
    for (std::function<void()>* c :
         {&vipCallbackAction_, &vipSuperGoldCallbackAction_, &vipDiamondCTCallbackAction_,
          &checkCollectMonthCardRewardCallbackAction_})
        *c = {};
    checkCollectMonthCardReward_.reset();
    lastTime_ = -1000;
}

// Ends the listeners that capture this card, so none can call into a destroyed object. The
// per-kind buys and collects stay and finish without it.
void VipCardInShop::onDestroy() {
    googlePrice_.reset();
    monthBought_.reset();
    // Gives up a month card collect this card may still hold, so that another button can start
    // one.
    MonthCardCollect::End(this);
    monthCollect_.reset();
    // The slot is cleared only if it still points to this card; a newer card of the same kind may
    // have taken it over already.
    if (inited_ && InstanceOf(cardType_).get() == this) InstanceOf(cardType_) = nullptr;
}

// After cloning, the copied pointers still refer to the original's parts, and this turns them to
// the clone's own. A new label, node or sprite field must be added here as well as in
// registerType, or a cloned card would draw on its original.
void VipCardInShop::remapReferences(const eng::CloneMap& map) {
    for (ui::Label** l :
         {&labelTitle, &labelTitleRight, &labelDescription, &labelCoins, &labelKeys, &labelWithoutAd,
          &labelReward, &labelRewardTitle, &labelRewardCoins, &labelRewardKeys, &labelRewardCoins_2,
          &labelNetworkProblemLeft, &labelNetworkProblemRight, &labelNetworkConnectingLeft,
          &labelNetworkConnectingRight, &discountLabel, &labelReBuy})
        *l = map.map(*l);
    for (eng::Node** n : {&goToBuy, &goToCollect, &goCollected, &Collect_CoinObj, &Collect_KeyObj, &goIcon,
                          &goDiscount, &m_waitObject, &m_btnCTRule})
        *n = map.map(*n);
    for (ui::Sprite** s : {&IconSprite, &IconBgSprite, &sprite1Fill, &discountSticker}) *s = map.map(*s);
    touchArea = map.map(touchArea);
}

void VipCardInShop::registerType() {
    using V = VipCardInShop;
    // Registers the fields under their own names, so renaming one here also changes the name by
    // which it is registered.
    eng::TypeRegistry::add<V>("VipCardInShop", {ENG_FIELD(V, labelTitle),
                                                ENG_FIELD(V, labelTitleRight),
                                                ENG_FIELD(V, labelDescription),
                                                ENG_FIELD(V, labelCoins),
                                                ENG_FIELD(V, labelKeys),
                                                ENG_FIELD(V, labelWithoutAd),
                                                ENG_FIELD(V, labelReward),
                                                ENG_FIELD(V, labelRewardTitle),
                                                ENG_FIELD(V, labelRewardCoins),
                                                ENG_FIELD(V, labelRewardKeys),
                                                ENG_FIELD(V, labelRewardCoins_2),
                                                ENG_FIELD(V, labelNetworkProblemLeft),
                                                ENG_FIELD(V, labelNetworkProblemRight),
                                                ENG_FIELD(V, labelNetworkConnectingLeft),
                                                ENG_FIELD(V, labelNetworkConnectingRight),
                                                ENG_FIELD(V, discountLabel),
                                                ENG_FIELD(V, labelReBuy),
                                                ENG_FIELD(V, goToBuy),
                                                ENG_FIELD(V, goToCollect),
                                                ENG_FIELD(V, goCollected),
                                                ENG_FIELD(V, Collect_CoinObj),
                                                ENG_FIELD(V, Collect_KeyObj),
                                                ENG_FIELD(V, goIcon),
                                                ENG_FIELD(V, goDiscount),
                                                ENG_FIELD(V, m_waitObject),
                                                ENG_FIELD(V, m_btnCTRule),
                                                ENG_FIELD(V, IconSprite),
                                                ENG_FIELD(V, IconBgSprite),
                                                ENG_FIELD(V, sprite1Fill),
                                                ENG_FIELD(V, discountSticker),
                                                ENG_FIELD(V, touchArea)});
}
