/*
 * Turns a treasure key into a plain description of its look, then paints that onto three kinds of
 * cell. Each UpdateUI first hides the parts that depend on the treasure, asks TreasureCellLook for
 * the look, and stops at the empty frame when the key has no configuration. Otherwise apply paints
 * the shared parts and the cell adds its own texts or marks. Nothing is cached between calls, so a
 * cell shows a changed treasure only after another UpdateUI. Widget links may be null, since the
 * small helpers skip missing ones.
 */
#include "events/lottery/TreasureCells.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/lottery/TreasureMgr.h"

// A key of 0 or below is never looked up and gives the default look, the same as an unknown key.
// For example, a level 3 treasure whose Group is 1, with 3 neither its maximum nor the bless
// level, gets "Cell_A" and a white "+2".
TreasureLook TreasureCellLook(int key) {
    TreasureLook look;
    const TreasureMgr& mgr = TreasureMgr::Instance();
    const TreasureConfig* c = key > 0 ? mgr.GetTreasureConfigByKey(key) : nullptr;
    if (!c) return look;
    look.configured = true;
    look.icon = c->icon;
    const int level = c->GetLev();
    // Indexed by the numeric value of Group, so the order here must match that enum and its values
    // must stay within 0 to 2.
    static const char* const kGroups[] = {"S", "A", "B"};
    look.frame = level == TreasureMgr::TREASURE_BLESS_LEVEL
                     ? std::string("Cell_Z")
                     : std::string("Cell_") + kGroups[static_cast<int>(c->Group)];
    // Level 1 is the base level and carries no badge; the badge counts the levels above it, so
    // level 2 reads "+1".
    if (level < 2) return look;
    look.badgeShown = true;
    // Tested before IsMaxLevel, because the bless level has a fixed text that is not worked out
    // from the level number.
    if (level == TreasureMgr::TREASURE_BLESS_LEVEL)
        look.badge = "[FFFF00]+9[-]";
    else if (mgr.IsMaxLevel(key))
        look.badge = "[FFFF00]+" + std::to_string(level - 1) + "[-]";
    else
        look.badge = "[FFFFFF]+" + std::to_string(level - 1) + "[-]";
    return look;
}

namespace {
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// Takes widgets, which are switched through their node; a plain eng::Node* picks the overload
// above, as a non-template wins on an equal match.
template <class W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}
void frame(ui::Sprite* s, const std::string& name) {
    if (s) s->spriteName = name;
}
void text(ui::Label* l, const std::string& t) {
    if (l) l->text = t;
}
// Frame, icon and badge by the shared rule (the look is configured).
void apply(const TreasureLook& look, ui::Sprite* bg, ui::Sprite* icon, ui::Label* badge) {
    frame(bg, look.frame);
    frame(icon, look.icon);
    show(icon, true);
    show(badge, look.badgeShown);
    // A hidden badge keeps its old text, which is harmless only because the text is rewritten
    // whenever the badge is shown.
    if (look.badgeShown) text(badge, look.badge);
}
}  // namespace

// Starts from the state with only SelectButton shown, and each later branch switches on what it
// needs. An empty slot ends with SelectButton and RealPVP, a filled one with ChangeButton instead.
void WearTreasureItem::UpdateUI(int idlev) {
    show(WearTreasureIcon, false);
    show(WearTreasureName, false);
    show(WearTreasureDes, false);
    show(WearTreasurLev, false);
    show(RealPVP, false);
    show(ChangeButton, false);
    show(SelectButton, true);
    if (idlev < 1) {
        show(RealPVP, true);
        frame(WearTreasureBg, "treasure_empty");
        return;
    }
    show(ChangeButton, true);
    show(SelectButton, false);
    const TreasureLook look = TreasureCellLook(idlev);
    // A worn treasure the catalogue does not know draws as an empty frame that can still be changed,
    // never with the previous treasure's picture and texts.
    if (!look.configured) {
        frame(WearTreasureBg, "treasure_empty");
        return;
    }
    show(WearTreasureIcon, true);
    show(WearTreasureName, true);
    show(WearTreasureDes, true);
    apply(look, WearTreasureBg, WearTreasureIcon, WearTreasurLev);
    // Not null here: look.configured is true only when this same lookup found the key.
    const TreasureConfig* c = TreasureMgr::Instance().GetTreasureConfigByKey(idlev);
    text(WearTreasureName, c->DisplayName());
    text(WearTreasureDes, TreasureMgr::Instance().GetAdditionInfo(idlev));
}

// Points the links at the widgets the clone map gives for them, so a new widget field has to be
// added here as well as in registerType. The loops go over addresses of fields, hence one loop for
// each pointer type.
void WearTreasureItem::remapReferences(const eng::CloneMap& map) {
    WearTreasureBg = map.map(WearTreasureBg);
    WearTreasureIcon = map.map(WearTreasureIcon);
    for (auto* p : {&WearTreasureName, &WearTreasureDes, &WearTreasurLev}) *p = map.map(*p);
    for (auto* p : {&SelectButton, &ChangeButton, &RealPVP}) *p = map.map(*p);
}

void WearTreasureItem::registerType() {
    using T = WearTreasureItem;
    eng::TypeRegistry::add<T>(
        "WearTreasureItem",
        {ENG_FIELD(T, WearTreasureBg), ENG_FIELD(T, WearTreasureIcon), ENG_FIELD(T, WearTreasureName),
         ENG_FIELD(T, WearTreasureDes), ENG_FIELD(T, WearTreasurLev), ENG_FIELD(T, SelectButton),
         ENG_FIELD(T, ChangeButton), ENG_FIELD(T, RealPVP)});
}

// Clears the selection mark too, so SetSelectState has to come after this call to have an effect.
// The mask is left as it was.
void TreasureGridItem::UpdateUI(int idlev, int isWear) {
    show(TreasureIcon, false);
    show(TreasureSelect, false);
    show(TreausreLev, false);
    show(TreausreUsed, false);
    const TreasureLook look = TreasureCellLook(idlev);
    if (idlev < 1 || !look.configured) {
        frame(TreasureBg, "treasure_empty");
        return;
    }
    apply(look, TreasureBg, TreasureIcon, TreausreLev);
    SetUsedState(isWear);
}

void TreasureGridItem::SetSelectState(bool val) {
    show(TreasureSelect, val);
}

// Any value from 0 up shows the mark, so 0 counts as used and -1 as not used. The number itself is
// kept for GetUsedState.
void TreasureGridItem::SetUsedState(int val) {
    bUsedState = val;
    show(TreausreUsed, val >= 0);
}

void TreasureGridItem::SetMaskState(bool val) {
    show(mask, val);
}

void TreasureGridItem::remapReferences(const eng::CloneMap& map) {
    TreasureBg = map.map(TreasureBg);
    TreasureIcon = map.map(TreasureIcon);
    TreausreLev = map.map(TreausreLev);
    for (auto* p : {&TreasureSelect, &TreausreUsed, &mask}) *p = map.map(*p);
}

// bUsedState is not registered, as it is set at run time through SetUsedState.
void TreasureGridItem::registerType() {
    using T = TreasureGridItem;
    eng::TypeRegistry::add<T>("TreasureGridItem", {ENG_FIELD(T, TreasureBg), ENG_FIELD(T, TreasureIcon),
                                                   ENG_FIELD(T, TreasureSelect), ENG_FIELD(T, TreausreLev),
                                                   ENG_FIELD(T, TreausreUsed), ENG_FIELD(T, mask)});
}

// Needs no test for an empty key of its own, since TreasureCellLook reports keys below 1 as not
// configured.
void TreasureDesItem::UpdateUI(int idlev) {
    show(TreasureIcon, false);
    show(TreasureName, false);
    show(TreasureDes, false);
    show(TreasureLev, false);
    const TreasureLook look = TreasureCellLook(idlev);
    if (!look.configured) {
        frame(TreasureBg, "treasure_empty");
        return;
    }
    apply(look, TreasureBg, TreasureIcon, TreasureLev);
    show(TreasureName, true);
    show(TreasureDes, true);
    text(TreasureName, TreasureMgr::Instance().GetTreasureConfigByKey(idlev)->DisplayName());
    text(TreasureDes, TreasureMgr::Instance().GetAdditionInfo(idlev));
}

void TreasureDesItem::remapReferences(const eng::CloneMap& map) {
    TreasureBg = map.map(TreasureBg);
    TreasureIcon = map.map(TreasureIcon);
    for (auto* p : {&TreasureName, &TreasureDes, &TreasureLev}) *p = map.map(*p);
}

void TreasureDesItem::registerType() {
    using T = TreasureDesItem;
    eng::TypeRegistry::add<T>(
        "TreasureDesItem", {ENG_FIELD(T, TreasureBg), ENG_FIELD(T, TreasureIcon), ENG_FIELD(T, TreasureName),
                            ENG_FIELD(T, TreasureDes), ENG_FIELD(T, TreasureLev)});
}
