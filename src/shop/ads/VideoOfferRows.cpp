#include "shop/ads/VideoOfferRows.h"

#include <string>
#include <utility>

#include "engine/core/TypeRegistry.h"
#include "online/platform/Corvala.h"
#include "shop/ads/AdManager.h"
#include "shop/ads/VideoAdPrize.h"

namespace {
void setText(ui::Label* label, const std::string& text) {
    if (label) label->text = text;
}

void setSprite(ui::Sprite* sprite, const std::string& name) {
    if (sprite) sprite->spriteName = name;
}

void tint(ui::Widget* widget, eng::Color32 colour) {
    if (widget) widget->color = colour;
}
}  // namespace

void CoinEarnerVideoAds::Init() {
    SetPrize(button_.Setup());
}

void CoinEarnerVideoAds::SetPrize(const UI::VideoAdPrizes::VideoAdPrize& prize) {
    using namespace UI::VideoAdPrizes;
    setText(_title, GetTitleForVideoAdPrize(prize.prizeType));
    setText(_description, GetDescriptionForVideoAdPrize(prize.prizeType));
    if (const auto icon = PrizeIconName(prize.prizeType)) setSprite(_prizeIcon, std::string(*icon));
}

void CoinEarnerVideoAds::OnClick() {
    // A click before the shop set the item up shows and plays the prize on display now.
    if (!button_.prize()) Init();
    button_.OnClick();
}

void CoinEarnerVideoAds::registerType() {
    eng::TypeRegistry::add<CoinEarnerVideoAds>(
        "CoinEarnerVideoAds",
        {ENG_FIELD(CoinEarnerVideoAds, _title), ENG_FIELD(CoinEarnerVideoAds, _description),
         ENG_FIELD(CoinEarnerVideoAds, _prizeIcon)});
}

void FreeStuffVideoRow::Init(UI::FreeStuff::VideoButtonPayload payload) {
    button_.Init(std::move(payload));
    const UI::FreeStuff::VideoButtonPayload& p = button_.payload();
    setSprite(_rewardIconBackground, button_.backgroundSprite);
    setSprite(_rewardIcon, button_.iconSprite);
    setText(_title, button_.titleText);
    setText(_description, button_.descriptionText);
    tint(_title, p.titleColor);
    tint(_description, p.descriptionColor);
    tint(_firstFill, p.firstColor);
    tint(_firstFillHighlight, p.firstHighlightColor);
    tint(_secondFill, p.secondColor);
    tint(_secondFillHighlight, p.secondHighlightColor);
}

void FreeStuffVideoRow::registerType() {
    eng::TypeRegistry::add<FreeStuffVideoRow>(
        "FreeStuffVideoRow",
        {ENG_FIELD(FreeStuffVideoRow, _firstFill), ENG_FIELD(FreeStuffVideoRow, _firstFillHighlight),
         ENG_FIELD(FreeStuffVideoRow, _secondFill), ENG_FIELD(FreeStuffVideoRow, _secondFillHighlight),
         ENG_FIELD(FreeStuffVideoRow, _rewardIcon), ENG_FIELD(FreeStuffVideoRow, _rewardIconBackground),
         ENG_FIELD(FreeStuffVideoRow, _title), ENG_FIELD(FreeStuffVideoRow, _description)});
}

namespace videooffers {
Section AvailableNow() {
    Section s;
    s.prizeItem = AdManager::ShouldShowVedioAd(Corvala::videoAd_01);
    for (const UI::FreeStuff::VideoButtonPayload& p : RewardForVideoButtonHelper::rewards())
        if (AdManager::ShouldShowVedioAd(p.placement())) s.offers.push_back(&p);
    return s;
}

void registerTypes() {
    CoinEarnerVideoAds::registerType();
    MainBagVideoHelper::registerType();
    FreeStuffVideoRow::registerType();
}
}  // namespace videooffers
