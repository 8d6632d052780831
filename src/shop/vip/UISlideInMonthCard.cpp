/*
 * Fills the reward banner and keeps the requests of banners that still wait. Capture moves a
 * request from the static fields into a map under a growing number, Take hands it out once, and
 * SetupSlideInMonthCard draws it before the slide-in starts. An award list takes precedence over
 * the texts: with one present, even an empty one, no text line is drawn. GroupOf decides which
 * awards count, for Layout's positions and for ActivateAward's amounts alike, so the two stay in
 * step.
 */
#include "shop/vip/UISlideInMonthCard.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"

namespace {
// Requests queued but never shown (a scene left with banners waiting) are let go beyond this many.
constexpr std::size_t kKeptRequests = 32;

// A layout may leave a group unset, so a null node is skipped.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

int UISlideInMonthCard::Capture() {
    Request r;
    r.awards = listAwards;
    if (!listAwards) {
        // A text-only request uses its texts up; an award list stays until its caller replaces it.
        r.tip = std::exchange(strTip, {});
        r.tipCenter = std::exchange(strTipCenter, {});
        r.netError = std::exchange(strNetError, {});
    }
    // Counting starts at 1 and numbers are not reused while the program runs, so 0 never names a
    // request.
    const int id = ++nextId_;
    // The map is sorted by number and numbers only grow, so its first entry is the oldest request.
    // With 32 kept, adding one more drops the lowest number.
    kept_.emplace(id, std::move(r));
    while (kept_.size() > kKeptRequests) kept_.erase(kept_.begin());
    return id;
}

UISlideInMonthCard::Request UISlideInMonthCard::Take(int id) {
    auto it = kept_.find(id);
    // A number works once: after it was taken or dropped for age, the call lands here and the
    // current static fields stand in, with the texts used up just as in Capture.
    if (it == kept_.end()) {
        Request r{listAwards, strTip, strTipCenter, strNetError};
        if (!listAwards) strTip.clear(), strTipCenter.clear(), strNetError.clear();
        return r;
    }
    // Moved out before the erase, which destroys the map's own entry.
    Request r = std::move(it->second);
    kept_.erase(it);
    return r;
}

std::vector<UISlideInMonthCard::Placed> UISlideInMonthCard::Layout(const Request& request) const {
    std::vector<Placed> out;
    if (!request.awards) return out;
    for (const Award& a : *request.awards)
        if (GroupOf(a.kind)) out.push_back({a.kind, 0});
    // The count is taken after the filter. Kinds 1, 5 and 3 leave two groups, since 5 is no known
    // kind, so keys stand at -45 and coins at 20 (when the banner has both groups).
    switch (out.size()) {
        case 3:
            for (std::size_t i = 0; i < 3; ++i) out[i].x = POSITION_X_3[i];
            break;
        case 2:
            for (std::size_t i = 0; i < 2; ++i) out[i].x = POSITION_X_2[i];
            break;
        case 1:
            out[0].x = POSITION_X_1;
            break;
        // With no group or more than three there are no positions, and the caller then shows no
        // award at all.
        default:
            out.clear();
    }
    return out;
}

eng::Node* UISlideInMonthCard::GroupOf(int kind) const {
    switch (kind) {
        case 1:
            return goKeys;
        case 2:
            return goRovurirediz;
        case 3:
            return goCoins;
        case 7:
            return goSuperMysterybox;
        case 8:
            return goTreasureKeys;
        case 99:
            return goTip;
        default:
            return nullptr;
    }
}

eng::Node* UISlideInMonthCard::ActivateAward(const Award& award) {
    const std::string amount = std::to_string(award.amount);
    eng::Node* group = GroupOf(award.kind);
    if (!group) return nullptr;
    ui::Label* label = nullptr;
    switch (award.kind) {
        case 1:
            label = labelKeyAmount;
            break;
        case 2:
            label = labelHoverboardAmount;
            break;
        case 3:
            label = labelCoinAmount;
            break;
        case 7:
            label = labelSuperMysteryboxAmount;
            break;
        case 8:
            label = labelTreasureKeyAmount;
            break;
        // Only kind 99 gets here, because GroupOf returned null for unknown kinds above.
        default:
            label = labelTip;
            break;
    }
    if (label) label->text = amount;
    return group;
}

void UISlideInMonthCard::SetupSlideInMonthCard(const std::string& message, const Request& request) {
    if (labelTitle) {
        labelTitle->text = message;
        // Switched on at every setup, since a network error request switches the title off further
        // down.
        labelTitle->node().activate(true);
    }
    // Hidden first, so that groups shown by an earlier setup of the same banner do not stay
    // visible.
    for (eng::Node* g :
         {goCoins, goKeys, goRovurirediz, goSuperMysterybox, goTip, goTipCenter, goNetError, goTreasureKeys})
        show(g, false);
    if (!request.awards) {
        if (!request.tip.empty()) {
            if (labelTip) labelTip->text = request.tip;
            show(goTip, true);
        }
        if (!request.tipCenter.empty()) {
            if (labelTipCenter) labelTipCenter->text = request.tipCenter;
            show(goTipCenter, true);
        }
        if (!request.netError.empty()) {
            if (labelNetError) labelNetError->text = request.netError;
            show(goNetError, true);
            if (labelTitle) labelTitle->node().activate(false);
        }
    } else {
        std::vector<eng::Node*> groups;
        for (const Award& a : *request.awards)
            if (eng::Node* g = ActivateAward(a)) groups.push_back(g);
        // Placed by the groups this banner has: an award whose group the layout lacks takes no place.
        const std::vector<Placed> placed = Layout(request);
        // Both lists were filled in award order under the same GroupOf test, so index i means the
        // same award in each. Four groups give an empty placed list: their amounts are written,
        // but they stay hidden.
        for (std::size_t i = 0; i < placed.size() && i < groups.size(); ++i) {
            // Only x is replaced; y and z stay as the layout has them.
            eng::Vec3 p = groups[i]->xform().localPosition();
            p.x = placed[i].x;
            groups[i]->xform().setLocalPosition(p);
            groups[i]->activate(true);
        }
    }
    ActivateObject();
    SlideIn();
}

void UISlideInMonthCard::ResetForTests() {
    listAwards.reset();
    strTip.clear(), strTipCenter.clear(), strNetError.clear();
    // nextId_ runs on, so a number from before the reset cannot match a later request.
    kept_.clear();
}

void UISlideInMonthCard::remapReferences(const eng::CloneMap& map) {
    // A new label or node field must be added to these lists too, or it keeps its pointer from
    // before the mapping.
    for (ui::Label** l :
         {&labelTitle, &labelCoinAmount, &labelKeyAmount, &labelTreasureKeyAmount, &labelHoverboardAmount,
          &labelSuperMysteryboxAmount, &labelTip, &labelTipCenter, &labelNetError})
        *l = map.map(*l);
    for (eng::Node** n : {&goCoins, &goKeys, &goTreasureKeys, &goRovurirediz, &goSuperMysterybox, &goTip,
                          &goTipCenter, &goNetError})
        *n = map.map(*n);
}

void UISlideInMonthCard::registerType() {
    using S = UISlideInMonthCard;
    eng::TypeRegistry::add<S>(
        "UISlideInMonthCard",
        {UISLIDEIN_FIELDS(S), ENG_FIELD(S, labelTitle), ENG_FIELD(S, labelCoinAmount), ENG_FIELD(S, goCoins),
         ENG_FIELD(S, labelKeyAmount), ENG_FIELD(S, goKeys), ENG_FIELD(S, labelTreasureKeyAmount),
         ENG_FIELD(S, goTreasureKeys), ENG_FIELD(S, labelHoverboardAmount), ENG_FIELD(S, goRovurirediz),
         ENG_FIELD(S, labelSuperMysteryboxAmount), ENG_FIELD(S, goSuperMysterybox), ENG_FIELD(S, labelTip),
         ENG_FIELD(S, goTip), ENG_FIELD(S, labelTipCenter), ENG_FIELD(S, goTipCenter),
         ENG_FIELD(S, labelNetError), ENG_FIELD(S, goNetError)});
}
