/*
 * Runs two shop popups and a countdown label. The first popup chooses one of three views from the
 * shared SecondConfirmManager record at each show, switches the nodes to match and then has that
 * view filled; view_ keeps the choice for hiding, closing and the top bar. The second rebuilds its
 * product list at each show and keeps its balance label current through a subscription held while
 * it is enabled. The countdown reads its end time on enabling and posts a message up the node tree
 * once that time is reached.
 */
#include "shop/store/NotEnoughCurrencyPopup.h"

#include <cstdio>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "shop/ads/AdManager.h"
#include "shop/ads/VideoAdPrize.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "shop/iap/InAppData.h"
#include "shop/store/CoinButtonHelper.h"
#include "shop/store/DiscountButton.h"
#include "shop/store/PaymentMethods.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/SecondConfirmPopup.h"
#include "shop/store/ShopDiscountManager.h"
#include "shop/store/ShopListWidgets.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ColorData.h"

// ---- not enough coins or keys ----

NotEnoughCurrencyPopup::View NotEnoughCurrencyPopup::ViewFor(const SecondConfirmManager& record) {
    // The payment methods come before the record's type: while they are wanted, even a package
    // gets no confirmation view.
    if (PaymentMethods::Wanted()) return View::Methods;
    switch (record.confirmType) {
        case SecondConfirmType::package:
        case SecondConfirmType::treasurekeys:
            return View::Confirm;
        case SecondConfirmType::coins:
        case SecondConfirmType::keys:
            // Coins and keys get the confirmation only with the online setting on, while packages
            // and treasure keys get it regardless.
            return OnlineSettings::instance().NewSecondConfirm() ? View::Confirm : View::Pack;
        default:
            return View::Pack;
    }
}

void NotEnoughCurrencyPopup::Init() {
    UIScreen::Init();
    UI::FreeStuff::VideoButtonPayload& p = _videoButtonPayload;
    p.iconName = "icon_coinPack_3";
    p.title = "COINS_FOR_AD_BUTTON_POPUP_TITLE";
    p.description = "COINS_FOR_AD_BUTTON_DESCRIPTION";
    // The amount is a function and not a number, so it is asked for when the row needs it and not
    // fixed at Init.
    p.getRewardAmount = [] { return CoinsForVideoManager::instance().GetRewardAmount(); };
    p.rewardType = CelebrationRewardType::coins;
    p.androidAd = &Corvala::videoAd_16;
    p.iosAd = VideoRequestFrom::FreeCoin;
    using C = UI::ColorData;
    // The argument names a colour by pointer to member; a colour without a value becomes opaque
    // white.
    auto palette = [](eng::Color C::*c) { return eng::Color32(C::Get(c).value_or(eng::Color{1, 1, 1, 1})); };
    p.firstColor = palette(&C::peacock);
    p.firstColorDark = palette(&C::royale);
    p.firstHighlightColor = UI::FreeStuff::RewardForVideoButtonHelper::SkyHighlight();
    p.secondColor = palette(&C::dutch);
    p.secondColorDark = palette(&C::safran);
    p.secondHighlightColor = UI::FreeStuff::RewardForVideoButtonHelper::SunHighlight();
    p.titleColor = palette(&C::sun);
    p.descriptionColor = palette(&C::white);
}

bool NotEnoughCurrencyPopup::CanShowVideo() {
    // This has to stay the same placement that Init puts in the payload's androidAd, or the check
    // would speak for a different ad than the row carries.
    return AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_16);
}

void NotEnoughCurrencyPopup::Show() {
    UIScreen::Show();
    SecondConfirmManager& record = SecondConfirmManager::instance();
    View view = ViewFor(record);
    // A view whose part is not linked falls back to the pack. After these two checks the part of
    // the chosen view is known to exist, which is why the calls at the end of the method use it
    // without testing.
    if (view == View::Methods && !methods) view = View::Pack;
    if (view == View::Confirm && !confirm) view = View::Pack;
    // A coin shortfall shown as its pack or its confirmation counts toward the double-coins offer; the
    // payment methods do not count it.
    if (view != View::Methods) record.OnPopupShow();
    // The view shown before goes with its 3D character.
    if (view != view_) {
        // view_ still holds the previous choice here, so it may be overwritten only after this
        // step.
        if (view_ == View::Confirm && confirm) confirm->Hide();
        if (view_ == View::Methods && methods) methods->Hide();
    }
    view_ = view;
    if (methods) methods->node().activate(view == View::Methods);
    if (confirm) confirm->node().activate(view == View::Confirm);
    if (packContent) packContent->activate(view == View::Pack);
    if (_popupDescription) _popupDescription->node().activate(view == View::Pack);
    if (closeButton) closeButton->activate(view != View::Confirm);
    // The texts follow the record at each show, even in views where the description is switched
    // off.
    RefreshText();
    if (view == View::Methods)
        methods->Show();
    else if (view == View::Confirm)
        confirm->Show();
    else
        RefreshButton();
}

bool NotEnoughCurrencyPopup::ShouldShowTopBar() {
    // The answer follows the view of the last Show; asked before that, it still speaks for the
    // view shown earlier. The confirmation has the top bar only outside a run.
    return view_ == View::Confirm ? !SecondConfirmPopup::isInRun() : UIScreen::ShouldShowTopBar();
}

void NotEnoughCurrencyPopup::Hide() {
    // view_ is not reset here. If the next Show picks another view, it hides this part a second
    // time, so the Hide of both parts has to bear a repeated call.
    if (view_ == View::Confirm && confirm) confirm->Hide();
    if (view_ == View::Methods && methods) methods->Hide();
    UIScreen::Hide();
}

void NotEnoughCurrencyPopup::RefreshText() {
    const SecondConfirmManager& record = SecondConfirmManager::instance();
    // The two contents follow the recorded shortfalls, while the texts below follow the record's
    // type.
    if (_uiContentCoins) _uiContentCoins->activate(record.notEnoughCoins > 0);
    if (_uiContentKeys) _uiContentKeys->activate(record.notEnoughKeys > 0);
    PlayerInfo& p = PlayerInfo::Instance();
    // The missing amount is worked out from the balance at this moment: a cost of 500 with 320
    // owned shows 180. For types other than keys and coins, both texts stay as they were.
    if (record.confirmType == SecondConfirmType::keys) {
        if (_popupTitle) _popupTitle->text = Strings::Get("NOT_ENOUGH_KEYS");
        if (_popupDescription)
            _popupDescription->text =
                Strings::Get("NOT_ENOUGH_KEY_NEEDED", {std::to_string(record.cost - p.amountOfKeys())});
    } else if (record.confirmType == SecondConfirmType::coins) {
        if (_popupTitle) _popupTitle->text = Strings::Get("NOT_ENOUGH_COINS");
        if (_popupDescription)
            _popupDescription->text =
                Strings::Get("NOT_ENOUGH_COIN_NEEDED", {std::to_string(record.cost - p.amountOfCoins())});
    }
}

void NotEnoughCurrencyPopup::RefreshButton() {
    // The catalogue has to be built before the record's product is looked up in it further down.
    InAppData::Build();
    // The first-purchase bonus: its banner in the dynamic content while it runs, else the spacer.
    const bool bonus = FirstPurchaseBonusManager::isFirstPurchaseBonusActive();
    if (_emptySpaceAboveDynamicContent) _emptySpaceAboveDynamicContent->activate(!bonus);
    // The banner is kept between shows, so it is cloned only when none stands yet. A template that
    // fails to load leaves the pointer null, and the next show tries again.
    if (bonus && !_firstPurchaseBanner && _dynamicContentRoot) {
        if (const auto tpl = eng::Resources::loadTemplate(_firstPurchaseBonusBannerPrefab)) {
            _firstPurchaseBanner = &world().clone(*tpl, _dynamicContentRoot);
            _firstPurchaseBanner->setName("FirstPurchaseBanner");
            if (auto* w = _firstPurchaseBanner->get<ui::Widget>())
                w->width = FIRST_PURCHASE_BONUS_BANNER_WIDTH;
            if (auto* b = _firstPurchaseBanner->get<FirstPurchaseBonusCharacterHelper>())
                b->SetTitle(Strings::Get("FIRST_PURCHASE_SECOND_CONFIRM_TITLE"));
        }
    } else if (!bonus && _firstPurchaseBanner) {
        // The banner is destroyed at once because the table is laid out again at the end of this
        // same call. Clearing the pointer lets a later bonus make a new one.
        world().destroyNow(*_firstPurchaseBanner);
        _firstPurchaseBanner = nullptr;
    }
    // One row serves all shows: it is cloned and wired once, then bound to the record's current
    // product below.
    if (!_currencyButton && _dynamicContentRoot) {
        if (const auto tpl = eng::Resources::loadTemplate(_currencyButtonPrefab)) {
            eng::Node& row = world().clone(*tpl, _dynamicContentRoot);
            row.setName("PackButton");
            // The narrow row of the popup: its own layout has this width, so its parts stand inside.
            if (auto* w = row.get<ui::Widget>()) w->width = CURRENCY_BUTTON_WIDTH;
            _currencyButton = row.get<CoinButtonHelper>();
            // The handler captures the popup directly, so the row must not outlive it.
            if (_currencyButton) _currencyButton->onClick = [this] { OnBuyClicked(); };
        }
    }
    const std::string& id = SecondConfirmManager::instance().appid;
    if (_currencyButton) {
        // A record naming no catalogue product offers no button.
        const bool known = InAppData::inAppData.get(id) != nullptr;
        _currencyButton->node().activate(known);
        if (known) _currencyButton->Init(0, id, 0);
    }
    // Coins for a video: made once, set up (its reward rolled) at every show that wants it.
    const bool video =
        SecondConfirmManager::instance().confirmType == SecondConfirmType::coins && CanShowVideo();
    if (video && !_rewardForVideoButton && _dynamicContentRoot)
        if (const auto tpl = eng::Resources::loadTemplate(_uiContentVideoForCoins)) {
            _rewardForVideoButton = &world().clone(*tpl, _dynamicContentRoot);
            _rewardForVideoButton->setName("VideoForCoins");
        }
    if (video && _rewardForVideoButton) {
        if (auto* row = _rewardForVideoButton->get<CoinsForVideoRow>()) row->Init(_videoButtonPayload);
    } else if (!video && _rewardForVideoButton) {
        // The row goes when the shortfall is not one of coins or no video can be shown; the next
        // show that wants it clones it anew.
        world().destroyNow(*_rewardForVideoButton.get());
        _rewardForVideoButton = nullptr;
    }
    // The table lays its rows out, then the column stacks the spacer and the table (now and next frame).
    if (_dynamicContentRoot)
        if (auto* table = _dynamicContentRoot->get<ui::Table>()) table->reposition();
    if (_dynamicContentVerticalLayout) _dynamicContentVerticalLayout->Align(false);
}

void NotEnoughCurrencyPopup::OnBuyClicked() {
    // Only closes the popup; no purchase is started here.
    UIScreenController::ClosePopup();
}

void NotEnoughCurrencyPopup::OnCloseClicked() {
    // The payment methods close through their own cancel (it reports the close and keeps a top-up's
    // record).
    if (view_ == View::Methods && methods)
        methods->ClickCancel();
    else
        SecondConfirmManager::instance().ClickCancel();
}

void NotEnoughCurrencyPopup::remapReferences(const eng::CloneMap& map) {
    _popupTitle = map.map(_popupTitle);
    _popupDescription = map.map(_popupDescription);
    _uiContentCoins = map.map(_uiContentCoins);
    _uiContentKeys = map.map(_uiContentKeys);
    _dynamicContentRoot = map.map(_dynamicContentRoot);
    _dynamicContentVerticalLayout = map.map(_dynamicContentVerticalLayout);
    _emptySpaceAboveDynamicContent = map.map(_emptySpaceAboveDynamicContent);
    methods = map.map(methods);
    packContent = map.map(packContent);
    confirm = map.map(confirm);
    closeButton = map.map(closeButton);
}

void NotEnoughCurrencyPopup::registerType() {
    using T = NotEnoughCurrencyPopup;
    eng::TypeRegistry::add<T>(
        "NotEnoughCurrencyPopup",
        {UISCREEN_FIELDS(T), ENG_FIELD(T, _popupTitle), ENG_FIELD(T, _popupDescription),
         ENG_FIELD(T, _uiContentCoins), ENG_FIELD(T, _uiContentKeys), ENG_FIELD(T, _dynamicContentRoot),
         ENG_FIELD(T, _dynamicContentVerticalLayout),
         ENG_FIELD(T, _emptySpaceAboveDynamicContent), ENG_FIELD(T, _currencyButtonPrefab),
         ENG_FIELD(T, methods), ENG_FIELD(T, packContent), ENG_FIELD(T, confirm), ENG_FIELD(T, closeButton),
         ENG_FIELD(T, _firstPurchaseBonusBannerPrefab), ENG_FIELD(T, _uiContentVideoForCoins)});
}

// ---- the special coin ----

void ZeveCoinPopup::Show() {
    // The base shows the screen first, then the contents are built afresh, so products and balance
    // are those of this show.
    UIScreen::Show();
    RefreshUI();
}

void ZeveCoinPopup::onEnable() {
    UIScreen::onEnable();
    // Changes made while the screen is disabled are not heard; RefreshUI makes up for that by
    // writing the balance at each show.
    coins_ = PlayerInfo::Instance().onZeveCoinsChanged.subscribeScoped([this] { OnZeveCoinsChanged(); });
}

void ZeveCoinPopup::onDisable() {
    // The subscription ends before the base is disabled, so no balance change reaches the screen
    // during that step.
    coins_.reset();
    UIScreen::onDisable();
}

void ZeveCoinPopup::RefreshUI() {
    InAppData::Build();  // the catalogue, once (the purchase manager's start builds it too)
    if (Title) Title->text = Strings::Get(std::string_view("UI_ZEVE_COIN_POPUP_TITLE"));
    OnZeveCoinsChanged();
    CreateList();
}

void ZeveCoinPopup::ClearGrid() {
    if (!GridTransform) return;
    // The pointers are copied first, because destroying a child changes the list that would
    // otherwise be walked. Old rows go at once, so the grid does not place them together with the
    // new ones.
    std::vector<eng::Node*> old;
    for (const auto& child : GridTransform->children()) old.push_back(child.get());
    for (eng::Node* n : old) {
        n->activate(false);
        world().destroyNow(*n);
    }
}

float ZeveCoinPopup::GridTop(float clipY, int entries) {
    // The division is between whole numbers, so an odd entry adds nothing: with clipY 10, both 6
    // and 7 entries give 10 + 3 * 32 = 106.
    return clipY + static_cast<float>(entries / 2) * 32.0f;
}

void ZeveCoinPopup::CreateList() {
    // Clearing comes before the template is loaded, so a failed load leaves an empty list and not
    // the rows of an earlier show.
    ClearGrid();
    if (!GridTransform) return;
    const auto tpl = eng::Resources::loadTemplate(entryTemplate);
    if (!tpl) return;
    const auto& ids = InAppData::getInAppTiersOfZeveCoin();
    auto* grid = GridTransform->get<ui::Grid>();
    int entries = 0;
    float y = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The index still counts the skipped product, but `entries` does not: of three ids with
        // the second unknown, the rows are named 000 and 002, and the grid's top is worked out for
        // 2 entries.
        if (!InAppData::inAppData.get(ids[i])) continue;  // an unknown product gets no row
        eng::Node& row = world().clone(*tpl, GridTransform);
        char name[32];
        // Leading zeros keep the catalogue's order when names are sorted as text: 002 comes before
        // 010.
        std::snprintf(name, sizeof name, "%03zu", i);
        row.setName(name);
        if (!grid) {
            // A layout without a grid: the rows stand one under the other.
            row.xform().setLocalPosition({0, y, 0});
            // The step is taken only for a row that was made, so a skipped product leaves no gap:
            // the rows stand at 0, -rowSpacing, -2 * rowSpacing.
            y -= rowSpacing;
        }
        ++entries;
        if (auto* b = row.get<CoinButtonHelper>()) b->Init(static_cast<int>(i), ids[i], 0);
        // The scroll view belongs to the popup and not to the row's template, so each fresh row is
        // linked to it here.
        if (auto* drag = row.get<ui::DragScrollView>(); drag && ScrollView) drag->scrollView = ScrollView;
        // The entry takes its taps on its hit area of 290 by 64 (drawn to the entry's size), not on its
        // body.
        eng::Node* area = row.findChild("Hit");
        // A row without this child keeps its taps on its body.
        if (auto* hit = area ? area->get<ui::Widget>() : nullptr) {
            hit->setSize(ENTRY_HIT_WIDTH, ENTRY_HIT_HEIGHT);
            hit->collider = true;
            area->activate(true);
            if (auto* body = row.get<ui::Widget>()) body->collider = false;
            // The area now takes the touches in place of the body, so a drag that starts on it
            // needs the same link to scroll the list.
            if (auto* drag = area->get<ui::DragScrollView>(); drag && ScrollView)
                drag->scrollView = ScrollView;
        }
    }
    // The grid places the rows only after all of them exist; their own positions were left alone
    // above.
    if (grid) grid->reposition();
    // The list starts at its top: the scroll of an earlier showing is undone first, so that the clip
    // region read below is the laid-out one and the rows stand where they do on a first showing.
    if (ScrollView) ScrollView->stopMoving();
    // The linked panel is preferred, then the one on the scroll view's node. With neither, the
    // scroll is not undone and the grid stays where it stands.
    const ui::Panel* panel = ScrollPanel  ? ScrollPanel
                             : ScrollView ? ScrollView->node().get<ui::Panel>()
                                          : nullptr;
    if (ScrollView && panel) {
        const eng::Vec2 offset = panel->clipOffset();
        ScrollView->moveRelative({offset.x, offset.y, 0});
    }
    // The grid's top follows the list's length: half the entries times 32 above the clip region's centre.
    if (panel)
        GridTransform->xform().setLocalPosition(
            {0, GridTop(panel->clipRegion.y + panel->clipOffset().y, entries), 0});
}

void ZeveCoinPopup::OnClose() {
    UIScreenController::ClosePopup();
}

void ZeveCoinPopup::OnZeveCoinsChanged() {
    // The event hands over no amount, so the balance is read anew; RefreshUI can therefore call
    // this as well.
    if (BonusLabel) BonusLabel->text = std::to_string(PlayerInfo::Instance().amountOfZeveCoins());
}

void ZeveCoinPopup::onDestroy() {
    coins_.reset();
}

void ZeveCoinPopup::remapReferences(const eng::CloneMap& map) {
    // The base maps its own links; those below are the ones this class adds.
    UIScreen::remapReferences(map);
    Title = map.map(Title);
    Icon = map.map(Icon);
    BonusLabel = map.map(BonusLabel);
    GridTransform = map.map(GridTransform);
    ScrollPanel = map.map(ScrollPanel);
    ScrollView = map.map(ScrollView);
}

void ZeveCoinPopup::registerType() {
    using T = ZeveCoinPopup;
    eng::TypeRegistry::add<T>(
        "ZeveCoinPopup", {UISCREEN_FIELDS(T), ENG_FIELD(T, Title), ENG_FIELD(T, Icon),
                          ENG_FIELD(T, BonusLabel), ENG_FIELD(T, entryTemplate), ENG_FIELD(T, GridTransform),
                          ENG_FIELD(T, ScrollPanel), ENG_FIELD(T, ScrollView), ENG_FIELD(T, rowSpacing)});
}

// ---- the discount countdown ----

void UIDiscountTimer::awake() {
    // A label linked in the layout wins over the one on this node. With neither, the countdown
    // still runs and posts its end, but writes no text.
    if (!_timerLabel) _timerLabel = node().get<ui::Label>();
}

void UIDiscountTimer::onEnable() {
    // Read once per enabling: an end time that changes while the countdown shows is not picked up
    // until it is enabled again.
    endTime = ShopDiscountManager::instance().EndTime();
}

std::string UIDiscountTimer::Format(int64_t secondsLeft) {
    // Each part is divided down and then wrapped: 93784 seconds give 1 day, 26 % 24 = 2 hours,
    // 1563 % 60 = 3 minutes and 4 seconds, shown as 1, the day text and 02:03:04. Below one day
    // the day part is dropped, so 3725 gives 01:02:05. The count must not be negative; update
    // returns before calling this at zero or less.
    const int64_t days = secondsLeft / 86400, h = secondsLeft / 3600 % 24, m = secondsLeft / 60 % 60,
                  s = secondsLeft % 60;
    // snprintf cuts the text to this size, so a long translated day text is shortened and does not
    // overrun the buffer.
    char text[48];
    if (days < 1)
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(h),
                      static_cast<long long>(m), static_cast<long long>(s));
    else
        std::snprintf(text, sizeof text, "%lld%s%02lld:%02lld:%02lld", static_cast<long long>(days),
                      Strings::Get(std::string_view("TIME_SHORTFORM_DAY")).c_str(), static_cast<long long>(h),
                      static_cast<long long>(m), static_cast<long long>(s));
    return text;
}

void UIDiscountTimer::update() {
    // The device's own clock, both ends in Unix seconds, so the device's time zone does not shift the
    // end (an end taken as a date eight hours ahead of UTC would be off by the zone's difference).
    timeLeft = endTime - eng::WallClock::nowUtcMs() / 1000;
    if (timeLeft <= 0) {
        // This is posted at each update for as long as the timer stays enabled past its end, so a
        // receiver has to accept it more than once. The label keeps its last text.
        node().post("ForceEndDiscount", {}, eng::MessageScope::Up, false);
        return;
    }
    if (_timerLabel) _timerLabel->text = Format(timeLeft);
}

Tovrik::DateTime UIDiscountTimer::ChangeToDateTime(double datetime) {
    // Shares the button's conversion, so both read date numbers by the same rule.
    return DiscountButton::ChangeToDateTime(datetime);
}

void UIDiscountTimer::registerType() {
    // Only the label is a layout field; the end time comes from onEnable.
    eng::TypeRegistry::add<UIDiscountTimer>("UIDiscountTimer", {ENG_FIELD(UIDiscountTimer, _timerLabel)});
}
