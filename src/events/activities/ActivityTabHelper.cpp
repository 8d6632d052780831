/*
 * Switches the ranking block between its two lists and keeps the tab headers in step. Each tap
 * handler records the choice in isFreeTab and then calls SetTabActive once per tab, showing one
 * list and hiding the other. RefreshFlag reads the same flag, so it must be set before the dot is
 * worked out.
 */
#include "events/activities/ActivityTabHelper.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/activities/CollectGreatWallManager.h"
#include "online/leaderboards/ChallengeManager.h"
#include "ui/framework/Strings.h"

void ActivityTabHelper::awake() {
    // Going through the tap handler sets the flag, both lists and both headers together, so the
    // block starts in a consistent state.
    LeaderboardTapped();
    RefreshTab();
    // The header draws nothing from the challenge state; it only follows its changes.
    challengeState_ = ChallengeManager::Instance().mCallBack.subscribeScoped([] {});
    if (_secondTabLabel) _secondTabLabel->text = Strings::Get("COLLECT_GREATWALL_ASK_FOR_GIFT_2");
}

void ActivityTabHelper::RefreshFlag() {
    if (!redDot) return;
    redDot->activate(!CollectGreatWallManager::Instance().beAskedList.empty() && !isFreeTab);
}

void ActivityTabHelper::LeaderboardTapped() {
    isFreeTab = false;
    SetTabActive(_leaderboardList, _leaderboardTabActive, _leaderboardTabLabel, true);
    SetTabActive(_freeGiftList, _secondTabActive, _secondTabLabel, false);
}

void ActivityTabHelper::SecondTapped() {
    isFreeTab = true;
    if (redDot) redDot->activate(false);
    SetTabActive(_leaderboardList, _leaderboardTabActive, _leaderboardTabLabel, false);
    SetTabActive(_freeGiftList, _secondTabActive, _secondTabLabel, true);
}

// The chosen tab's sprite is drawn at depth 4, above the idle one at 3. Label and sprite swap
// colours: brown on white when active, white on brown when idle. Any link may be null, and the
// others are still updated.
void ActivityTabHelper::SetTabActive(eng::Node* list, ui::Sprite* sprite, ui::Label* label, bool isActive) {
    if (label) label->color = isActive ? kTabBrown : eng::Color::white();
    if (sprite) {
        sprite->depth = isActive ? 4 : 3;
        sprite->color = isActive ? eng::Color::white() : kTabBrown;
    }
    if (list) list->activate(isActive);
}

void ActivityTabHelper::RefreshTab() {
    if (_leaderboard) _leaderboard->activate(true);
}

void ActivityTabHelper::remapReferences(const eng::CloneMap& map) {
    // A link added to the class needs an entry here as well as in registerType, or a clone's field
    // is not remapped.
    for (ui::Sprite** s : {&_leaderboardTabActive, &_secondTabActive}) *s = map.map(*s);
    for (ui::Label** l : {&_leaderboardTabLabel, &_secondTabLabel}) *l = map.map(*l);
    for (eng::Node** n : {&_leaderboard, &_leaderboardList, &redDot, &_freeGiftList}) *n = map.map(*n);
}

void ActivityTabHelper::registerType() {
    using H = ActivityTabHelper;
    eng::TypeRegistry::add<H>(
        "ActivityTabHelper",
        {ENG_FIELD(H, _leaderboardTabActive), ENG_FIELD(H, _leaderboardTabLabel), ENG_FIELD(H, _leaderboard),
         ENG_FIELD(H, _leaderboardList), ENG_FIELD(H, _secondTabActive), ENG_FIELD(H, _secondTabLabel),
         ENG_FIELD(H, redDot), ENG_FIELD(H, _freeGiftList)});
}
