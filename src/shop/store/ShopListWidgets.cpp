/*
 * Keeps the shop's list widgets filled, labelled and reporting. The pack list does most of the
 * work: each time it is enabled it refreshes its clip panel, drops the old rows, clones one row
 * per permitted tier and puts the scroll view back at its start. Links to labels, panels and grids
 * are tested before use, so a layout may leave them out. A class with links swaps them through the
 * clone map and also registers them by name, so a new link field has to be added in both places.
 */
#include "shop/store/ShopListWidgets.h"

#include <cstdio>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/Flurry.h"
#include "shop/iap/InAppData.h"
#include "shop/store/CoinButtonHelper.h"
#include "shop/store/CoinScreen.h"
#include "shop/store/DiscountButton.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/Layout.h"

namespace {
// The two products behind the tier 4 switch. ReloadGrid compares whole ids, so these must equal
// the entries of the tier list exactly.
constexpr const char* kCoins4 = "com.tovrik.velmorglidders.coinstier4";
constexpr const char* kKeys4 = "com.tovrik.velmorglidders.keystier4";

void Set(ui::Label* l, const char* id) {
    if (l) l->text = Strings::Get(id);
}
}  // namespace

// ---- the sticker ----

void MostPopularStickerHelper::SetTitle(const std::string& title) {
    // The text goes in before Align, or the children would be lined up around the old title.
    if (_title) _title->text = title;
    if (_layout) _layout->Align(false);
}

void MostPopularStickerHelper::SetDepth(int depth) {
    // Both panels take the same depth, so the mask and the content keep together against the
    // panels around them.
    if (_contentPanel) _contentPanel->depth = depth;
    if (_maskPanel) _maskPanel->depth = depth;
}

void MostPopularStickerHelper::remapReferences(const eng::CloneMap& map) {
    _title = map.map(_title);
    _widget = map.map(_widget);
    _layout = map.map(_layout);
    _contentPanel = map.map(_contentPanel);
    _maskPanel = map.map(_maskPanel);
}

void MostPopularStickerHelper::registerType() {
    using T = MostPopularStickerHelper;
    eng::TypeRegistry::add<T>("MostPopularStickerHelper",
                              {ENG_FIELD(T, _title), ENG_FIELD(T, _widget), ENG_FIELD(T, _layout),
                               ENG_FIELD(T, _contentPanel), ENG_FIELD(T, _maskPanel)});
}

// ---- the footer ----

void ShopFooter::awake() {
    Set(menuButtonLabel,
        OnlineSettings::instance().NewSecondConfirm() ? "NEW_SECOND_COMFIRM_2" : "SHOP_FOOTER_MENU");
    Set(boostsButtonLabel, "SHOP_FOOTER_BOOSTS");
    // Only the single-line deal labels are filled here; boostsCoolDealLabel and storeCoolDealLabel
    // keep what the layout gave them.
    Set(boostsCoolDealSingleLineLabel, "SHOP_FOOTER_COOL_DEAL_SINGLE_LINE");
    Set(earnCoinsButtonLabel, "SHOP_FOOTER_EARN_COINS");
    Set(storeButtonLabel, "SHOP_FOOTER_STORE");
    Set(storeCoolDealSingleLineLabel, "SHOP_FOOTER_COOL_DEAL_SINGLE_LINE");
    if (storeCoolDealSticker) storeCoolDealSticker->color = GlobalColorsGenerated::DISCOUNT_STICKER_COLOR;
    if (storeCoolDealSingleLineLabel)
        storeCoolDealSingleLineLabel->color = GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR;
}

void ShopFooter::remapReferences(const eng::CloneMap& map) {
    // The loop walks the addresses of the members, so each mapped link is written back into the
    // footer itself. The sticker is a sprite, not a label, and is mapped separately.
    for (ui::Label** l :
         {&menuButtonLabel, &boostsButtonLabel, &boostsCoolDealLabel, &boostsCoolDealSingleLineLabel,
          &earnCoinsButtonLabel, &storeButtonLabel, &storeCoolDealLabel, &storeCoolDealSingleLineLabel})
        *l = map.map(*l);
    storeCoolDealSticker = map.map(storeCoolDealSticker);
}

void ShopFooter::registerType() {
    using T = ShopFooter;
    eng::TypeRegistry::add<T>(
        "ShopFooter",
        {ENG_FIELD(T, menuButtonLabel), ENG_FIELD(T, boostsButtonLabel), ENG_FIELD(T, boostsCoolDealLabel),
         ENG_FIELD(T, boostsCoolDealSingleLineLabel), ENG_FIELD(T, earnCoinsButtonLabel),
         ENG_FIELD(T, storeButtonLabel), ENG_FIELD(T, storeCoolDealSticker), ENG_FIELD(T, storeCoolDealLabel),
         ENG_FIELD(T, storeCoolDealSingleLineLabel)});
}

// ---- the self-filling pack list ----

void CoinsItemList::onEnable() {
    // Rebuilding on every enable lets a changed online switch take effect the next time the list
    // shows.
    ReloadList();
}

void CoinsItemList::ReloadList() {
    ForceUpdateAnchors();
    ReloadGrid();
}

void CoinsItemList::ForceUpdateAnchors() {
    // Without a clip panel there is nothing to fit; ReloadList still builds the rows.
    if (!_scrollPanel) return;
    // The targets first, so the panel's edges follow where they stand now.
    for (const ui::AnchorPoint* a : {&_scrollPanel->topAnchor, &_scrollPanel->bottomAnchor,
                                     &_scrollPanel->leftAnchor, &_scrollPanel->rightAnchor})
        if (a->target)
            if (auto* w = a->target->get<ui::Widget>(); w && w->hasAnchors()) w->updateAnchors();
    _scrollPanel->updateAnchors();
}

void CoinsItemList::ClearGrid() {
    // Cleared even when there is no grid, so go never keeps pointing at a row that is about to be
    // destroyed.
    go = nullptr;
    if (!_grid) return;
    // The children are copied to a list of their own first: destroying a row while walking
    // children() would change the container under the loop. Everything under the grid goes, not
    // just rows made by ReloadGrid.
    std::vector<eng::Node*> old;
    for (const auto& child : _grid->children()) old.push_back(child.get());
    for (eng::Node* n : old) {
        n->activate(false);
        world().destroyNow(*n);
    }
}

void CoinsItemList::ReloadGrid() {
    // Clearing comes before the checks below, so a missing template leaves an empty list instead
    // of stale rows.
    ClearGrid();
    if (!_grid) return;
    // The product data is built before the tier list and the profiles are read from it.
    InAppData::Build();
    const auto tpl = eng::Resources::loadTemplate(coinPrefab);
    if (!tpl) return;
    const bool tier4 = OnlineSettings::instance().shouShowInAppData100();
    const auto& tiers = InAppData::getInAppTiersAndInAppTiersDiscount();
    float y = 0;
    // The index runs over the full tier list. The pause layout starts at 0 and relies on the type
    // test below to keep key packs only; the normal list starts at the first pack tier and has no
    // type test.
    for (std::size_t i = isCoinScreenPauseUI ? 0 : CoinScreen::kFirstPackTier; i < tiers.size(); ++i) {
        const std::string& id = tiers[i];
        if ((id == kCoins4 || id == kKeys4) && !tier4) continue;
        const InAppProfile* p = InAppData::inAppData.get(id);
        if (!p) continue;  // an unknown product gets no row
        if (isCoinScreenPauseUI && p->type != InAppData::DataType::Key) continue;
        eng::Node& row = world().clone(*tpl, _grid);
        go = &row;
        char name[16];
        // The number is padded to three digits, 7 giving "007", so the names sort as text in the
        // order of creation up to 999.
        std::snprintf(name, sizeof name, "%03d", numberOfObjects++);
        row.setName(name);
        row.xform().setLocalPosition({0, y, 0});
        // Moved on only after a row is made, so skipped tiers leave no gap: with the default
        // spacing the rows stand at 0, -92, -184.
        y -= rowSpacing;
        // The button gets the tier's index in the full list, not its row number. If tier 5 is
        // skipped, the next row is still set up with 6.
        if (auto* b = row.get<CoinButtonHelper>()) b->Init(static_cast<int>(i), id, payType);
        if (_scrollView) {
            // Each drag part found under the new row is pointed at this list's scroll view, so a
            // drag that begins on a row moves the list.
            std::vector<ui::DragScrollView*> drags;
            row.findAllInTree(drags, true);
            for (ui::DragScrollView* d : drags) d->scrollView = _scrollView;
        }
    }
    if (auto* g = _grid->get<ui::Grid>()) g->reposition();
    // Every rebuild opens at the list's top.
    if (!_scrollView) return;
    eng::Xform& x = _scrollView->node().xform();
    // The resting place is read once, at the first rebuild. Reading it again later would take a
    // scrolled position for the top.
    if (!scrollStartKnown_) {
        scrollStart_ = x.localPosition();
        scrollStartKnown_ = true;
    }
    // Any movement still going is stopped first, so it can't carry the list away from the top
    // again.
    _scrollView->stopMoving();
    // The move is the difference to the start: with a start of y 0 and a view now at y 184 it is
    // -184, and on the first rebuild it is zero.
    _scrollView->moveRelative(scrollStart_ - x.localPosition());
}

void CoinsItemList::remapReferences(const eng::CloneMap& map) {
    _grid = map.map(_grid);
    _scrollView = map.map(_scrollView);
    _scrollPanel = map.map(_scrollPanel);
    _scrollBar = map.map(_scrollBar);
}

void CoinsItemList::registerType() {
    using T = CoinsItemList;
    eng::TypeRegistry::add<T>("CoinsItemList", {ENG_FIELD(T, coinPrefab), ENG_FIELD(T, _grid),
                                                ENG_FIELD(T, _scrollView), ENG_FIELD(T, _scrollPanel),
                                                ENG_FIELD(T, _scrollBar), ENG_FIELD(T, isCoinScreenPauseUI),
                                                ENG_FIELD(T, payType), ENG_FIELD(T, rowSpacing)});
}

// ---- more coins ----

void ForceCoinScreenButton::OnClick() {
    // The name is read before ClosePopup, since closing changes which screen is on top. With no
    // name the event is logged without its parameter.
    const std::string top = UIScreenController::GetTopScreenName();
    if (!top.empty())
        Flurry::LogEventWithAParameter("More coins button clicked", "Screen Name", top);
    else
        Flurry::LogEvent("More coins button clicked");
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("CoinsUI_quick");
    UIScreenController::QueuePopup("HoverboardPopup");
}

void ForceCoinScreenButton::registerType() {
    // The button has no links or settings, hence the empty field list and no remapReferences.
    eng::TypeRegistry::add<ForceCoinScreenButton>("ForceCoinScreenButton", {});
}

// ---- coins for a video ----

void CoinsForVideoRow::Init(UI::FreeStuff::VideoButtonPayload payload) {
    // The button takes the payload first, because the icon and both texts below are read from what
    // its Init prepared.
    button_.Init(std::move(payload));
    if (icon) icon->spriteName = button_.iconSprite;
    if (titleLabel) titleLabel->text = button_.titleText;
    if (descriptionLabel) descriptionLabel->text = button_.descriptionText;
}

void CoinsForVideoRow::OnClick() {
    button_.OnClick();
}

void CoinsForVideoRow::remapReferences(const eng::CloneMap& map) {
    icon = map.map(icon);
    titleLabel = map.map(titleLabel);
    descriptionLabel = map.map(descriptionLabel);
}

void CoinsForVideoRow::registerType() {
    using T = CoinsForVideoRow;
    // Only the layout links are registered. The offer in button_ comes from Init at run time, so a
    // row has to be set up before it is shown.
    eng::TypeRegistry::add<T>("CoinsForVideoRow",
                              {ENG_FIELD(T, icon), ENG_FIELD(T, titleLabel), ENG_FIELD(T, descriptionLabel)});
}
