/*
 * Measures the printed price, shifts the label left by half the icon's width and puts the icon at
 * an x derived from the measured width. The last placed text is remembered, so lateUpdate repeats
 * the work only after a change.
 */
#include "ui/ingame/SaveMeButtonContentLocation.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

float SaveMeButtonContentLocation::KeyIconX(float w) {
    // Short prices get a wider gap, so the icon does not crowd a single digit.
    const float widening = w < 0.5f ? 10.0f * w : w < 0.8f ? 5.0f * w : w < 1.0f ? 2.0f * w : 0.0f;
    // For w = 0.6 this is 10.5 + 3 = 13.5; for w = 1.2 there is no widening and it is 21.
    return 17.5f * w + widening;
}

void SaveMeButtonContentLocation::onEnable() {
    Place();
}

void SaveMeButtonContentLocation::lateUpdate() {
    if (saveMePrice && saveMePrice->text != placedText_) Place();
}

void SaveMeButtonContentLocation::Place() {
    if (!saveMePrice || !priceKey) return;
    placedText_ = saveMePrice->text;
    // A label without a font size is measured against its height; if that is zero too, w stays 0
    // instead of dividing by zero.
    const int size = saveMePrice->fontSize > 0 ? saveMePrice->fontSize : saveMePrice->height;
    const float w = size > 0 ? saveMePrice->printedSize().x / static_cast<float>(size) : 0.0f;
    eng::Xform& price = saveMePrice->node().xform();
    eng::Xform& key = priceKey->node().xform();
    const eng::Vec3 p = price.localPosition(), k = key.localPosition();
    price.setLocalPosition({-static_cast<float>(priceKey->width) / 2.0f, p.y, p.z});
    key.setLocalPosition({KeyIconX(w), k.y, k.z});
}

void SaveMeButtonContentLocation::registerType() {
    eng::TypeRegistry::add<SaveMeButtonContentLocation>(
        "SaveMeButtonContentLocation", {ENG_FIELD(SaveMeButtonContentLocation, saveMePrice),
                                        ENG_FIELD(SaveMeButtonContentLocation, priceKey),
                                        ENG_FIELD(SaveMeButtonContentLocation, buttonOutline)});
}
