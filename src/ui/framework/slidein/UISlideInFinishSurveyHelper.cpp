/*
 * Fills a reward banner's two lines, amount and icon, then starts the slide it inherits. Both
 * setups follow the same order: activate the object, write the texts, choose the icon and call
 * SlideIn last, so the banner moves with its new content in place. Labels and icons keep their
 * state between showings, so whatever a setup leaves alone carries over.
 */
#include "ui/framework/slidein/UISlideInFinishSurveyHelper.h"

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

void UISlideInFinishSurveyHelper::SetLines(const std::string& line1, const std::string& line2, int num) {
    if (!line1.empty()) SetText(title1, line1);
    if (!line2.empty()) SetText(title2, line2);
    SetText(amount, std::to_string(num));
}

void UISlideInFinishSurveyHelper::ShowIcons(bool key, bool coin, bool activity) {
    // The first pair fixes the list's element type, which lets the other two be plain braces. One
    // pass sets all three icons, so a key from an earlier showing goes off when the coin comes on.
    for (auto [icon, on] : {std::pair{_iconKey, key}, {_iconCoin, coin}, {_iconActivity, activity}})
        if (icon) icon->node().activate(on);
}

void UISlideInFinishSurveyHelper::SetupAmountSlideIn(const std::string& line1, const std::string& line2,
                                                     int num) {
    ActivateObject();
    SetLines(line1, line2, num);
    ShowIcons(true, false, false);
    SlideIn();
}

void UISlideInFinishSurveyHelper::SetupAwardfinishSlideIn(AwardFinshType awardFinshType,
                                                          const std::string& line1, const std::string& line2,
                                                          int num) {
    ActivateObject();
    SetLines(line1, line2, num);
    switch (awardFinshType) {
        case AwardFinshType::Activity:
            ShowIcons(false, false, true);
            break;
        case AwardFinshType::Key:
            ShowIcons(true, false, false);
            break;
        case AwardFinshType::Coin:
            ShowIcons(false, true, false);
            break;
        case AwardFinshType::None:
            break;
    }
    SlideIn();
}

void UISlideInFinishSurveyHelper::remapReferences(const eng::CloneMap& map) {
    _iconKey = map.map(_iconKey), _iconCoin = map.map(_iconCoin), _iconActivity = map.map(_iconActivity);
    title1 = map.map(title1), title2 = map.map(title2), amount = map.map(amount);
}

// UISLIDEIN_FIELDS registers the base's positions under their C++ member names, so renaming one
// there also changes its registered name.
void UISlideInFinishSurveyHelper::registerType() {
    using T = UISlideInFinishSurveyHelper;
    eng::TypeRegistry::add<T>(
        "UISlideInFinishSurveyHelper",
        {UISLIDEIN_FIELDS(T), ENG_FIELD(T, _iconKey), ENG_FIELD(T, _iconCoin), ENG_FIELD(T, _iconActivity),
         ENG_FIELD(T, title1), ENG_FIELD(T, title2), ENG_FIELD(T, amount)});
}
