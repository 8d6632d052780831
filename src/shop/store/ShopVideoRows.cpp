/*
 * Fills the two kinds of free video row and passes their clicks to the video button each one
 * holds. Init sets the button up first and then copies what it offers into whichever widgets the
 * layout has. A click only starts the video; the button holds the offer and everything that
 * follows from it.
 */
#include "shop/store/ShopVideoRows.h"

#include <string>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/Strings.h"

namespace {
using UI::VideoAdPrizes::VideoAdPrizeType;

const char* PrizeIcon(VideoAdPrizeType t) {
    switch (t) {
        case VideoAdPrizeType::SuperMysteryBox:
            return "icon_bigSuperMysteryBox";
        case VideoAdPrizeType::MysteryBox:
            return "icon_MysteryBox_big";
        case VideoAdPrizeType::MiniMysteryBox:
            return "icon_big_mini_mysteryBox";
        case VideoAdPrizeType::Coins:
            return "icon_coin";
        case VideoAdPrizeType::Keys:
        case VideoAdPrizeType::DailyVideoPrize:
        case VideoAdPrizeType::NotSet:
            break;
    }
    // The switch has no default, so a compiler can warn when a new prize type lacks a case; the
    // listed types without a picture of their own end here.
    return "icon_key";
}
}  // namespace

// ---- the watch-video row ------------------------------------------------------------------------------

void CoinEarnerVideoAds::Init() {
    const UI::VideoAdPrizes::VideoAdPrize& prize = button_.Setup();
    if (labelTitle) labelTitle->text = Strings::Get("VIDEO_FREE_ITEM_TITLE");
    if (prizeIcon) prizeIcon->spriteName = PrizeIcon(prize.prizeType);
    // An amount of 3 shows as "x3"; 1 or less empties the label, which also clears a text drawn
    // earlier.
    if (labelPrize) labelPrize->text = prize.amount > 1 ? "x" + std::to_string(prize.amount) : std::string();
}

void CoinEarnerVideoAds::OnClick() {
    button_.OnClick();
}

void CoinEarnerVideoAds::remapReferences(const eng::CloneMap& map) {
    labelTitle = map.map(labelTitle);
    labelPrize = map.map(labelPrize);
    prizeIcon = map.map(prizeIcon);
}

// ---- a reward-for-video row ---------------------------------------------------------------------------

void RewardForVideoButtonView::Init(UI::FreeStuff::VideoButtonPayload payload) {
    // The payload is moved into the button before anything is drawn, because the texts and sprite
    // names below are read back from the button.
    button_.Init(std::move(payload));
    if (labelTitle) labelTitle->text = button_.titleText;
    if (labelDescription) labelDescription->text = button_.descriptionText;
    if (icon) icon->spriteName = button_.iconSprite;
    if (iconBackground) iconBackground->spriteName = button_.backgroundSprite;
}

void RewardForVideoButtonView::OnClick() {
    button_.OnClick();
}

void RewardForVideoButtonView::remapReferences(const eng::CloneMap& map) {
    labelTitle = map.map(labelTitle);
    labelDescription = map.map(labelDescription);
    icon = map.map(icon);
    iconBackground = map.map(iconBackground);
}

// Registers both row types; CoinEarnerVideoAds has no registration of its own and depends on this
// call.
void RewardForVideoButtonView::registerTypes() {
    using W = CoinEarnerVideoAds;
    eng::TypeRegistry::add<W>("CoinEarnerVideoAds",
                              {ENG_FIELD(W, labelTitle), ENG_FIELD(W, labelPrize), ENG_FIELD(W, prizeIcon)});
    using R = RewardForVideoButtonView;
    eng::TypeRegistry::add<R>("RewardForVideoButtonView",
                              {ENG_FIELD(R, labelTitle), ENG_FIELD(R, labelDescription), ENG_FIELD(R, icon),
                               ENG_FIELD(R, iconBackground)});
}
