/*
 * Switches the rules node and the other-ways tips node in answer to two messages, with showRuleTip
 * carrying the state between taps. onEnable starts with the rules hidden and leaves otherPayTips
 * as it was. Both handlers touch otherPayTips only while flagOtherPayTips is set, so setInfos has
 * to run before a tap for its flag to count.
 */
#include "ui/framework/RuleTipContainerHelper.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Sprite.h"

void RuleTipContainerHelper::onEnable() {
    showRuleTip = false;
    if (ruleTips) ruleTips->activate(false);
}

void RuleTipContainerHelper::setInfos(bool flag, int count) {
    flagOtherPayTips = flag;
    payBtnCount = count;
}

void RuleTipContainerHelper::OnClickMore() {
    if (showRuleTip) {
        showRuleTip = false;
        return;
    }
    showRuleTip = true;
    if (ruleTips) ruleTips->activate(true);
    if (flagOtherPayTips && otherPayTips) otherPayTips->activate(false);
}

void RuleTipContainerHelper::OnBackgroud() {
    showRuleTip = false;
    if (ruleTips) ruleTips->activate(false);
    if (flagOtherPayTips && otherPayTips) otherPayTips->activate(true);
}

void RuleTipContainerHelper::remapReferences(const eng::CloneMap& map) {
    // Each object pointer of the class is listed here; one added later needs its own line to be
    // remapped in a clone.
    ruleTips = map.map(ruleTips);
    otherPayTips = map.map(otherPayTips);
    outline = map.map(outline);
    bgOutline = map.map(bgOutline);
    bg = map.map(bg);
}

void RuleTipContainerHelper::registerType() {
    using R = RuleTipContainerHelper;
    eng::TypeRegistry::add<R>("RuleTipContainerHelper",
                              {ENG_FIELD(R, ruleTips), ENG_FIELD(R, otherPayTips), ENG_FIELD(R, outline),
                               ENG_FIELD(R, bgOutline), ENG_FIELD(R, bg), ENG_FIELD(R, flagOtherPayTips),
                               ENG_FIELD(R, payBtnCount), ENG_FIELD(R, showRuleTip)});
}
