/*
 * Shows the bonus announcement: the object is switched on, its two texts are looked up by key and
 * the character's picture is set up, then the base class slides it in. When the banner is ready
 * for another message, the picture goes first.
 */
#include "shop/giftpacks/UiSlideInFirstPurchaseBonus.h"

#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "ui/framework/Strings.h"

void UiSlideInFirstPurchaseBonus::Show() {
    ActivateObject();
    SetText(_title, Strings::Get(std::string_view(TITLE)));
    SetText(_subTitle, Strings::Get(std::string_view(SUB_TITLE)));
    // Set up before the slide starts, so the character is already there when the banner begins to
    // move.
    _firstPurchaseBonusRenderTextureSetup.Setup(nullptr, true);
    SlideIn();
}

void UiSlideInFirstPurchaseBonus::ReadyForNewMessage() {
    // The picture is let go before the banner frees the queue for the next one.
    _firstPurchaseBonusRenderTextureSetup.ReleaseRenderTexture();
    UISlideIn::ReadyForNewMessage();
}

void UiSlideInFirstPurchaseBonus::remapReferences(const eng::CloneMap& map) {
    _title = map.map(_title);
    _subTitle = map.map(_subTitle);
    _firstPurchaseBonusRenderTextureSetup.remapReferences(map);
}

void UiSlideInFirstPurchaseBonus::registerType() {
    using T = UiSlideInFirstPurchaseBonus;
    eng::TypeRegistry::add<T>("UiSlideInFirstPurchaseBonus",
                              {UISLIDEIN_FIELDS(T), ENG_FIELD(T, _title), ENG_FIELD(T, _subTitle),
                               ENG_FIELD(T, _firstPurchaseBonusRenderTextureSetup)});
}
