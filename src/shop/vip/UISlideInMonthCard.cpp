#include "shop/vip/UISlideInMonthCard.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"

namespace {
// Requests queued but never shown (a scene left with banners waiting) are let go beyond this many.
constexpr std::size_t kKeptRequests = 32;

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
    const int id = ++nextId_;
    kept_.emplace(id, std::move(r));
    while (kept_.size() > kKeptRequests) kept_.erase(kept_.begin());
    return id;
}

UISlideInMonthCard::Request UISlideInMonthCard::Take(int id) {
    auto it = kept_.find(id);
    if (it == kept_.end()) {
        Request r{listAwards, strTip, strTipCenter, strNetError};
        if (!listAwards) strTip.clear(), strTipCenter.clear(), strNetError.clear();
        return r;
    }
    Request r = std::move(it->second);
    kept_.erase(it);
    return r;
}

std::vector<UISlideInMonthCard::Placed> UISlideInMonthCard::Layout(const Request& request) {
    std::vector<Placed> out;
    if (!request.awards) return out;
    for (const Award& a : *request.awards)
        if (a.kind == 1 || a.kind == 2 || a.kind == 3 || a.kind == 7 || a.kind == 8 || a.kind == 99)
            out.push_back({a.kind, 0});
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
        default:
            out.clear();
    }
    return out;
}

eng::Node* UISlideInMonthCard::ActivateAward(const Award& award) {
    const std::string amount = std::to_string(award.amount);
    auto write = [&](ui::Label* label, eng::Node* group) -> eng::Node* {
        if (!group) return nullptr;
        if (label) label->text = amount;
        return group;
    };
    switch (award.kind) {
        case 1:
            return write(labelKeyAmount, goKeys);
        case 2:
            return write(labelHoverboardAmount, goRovurirediz);
        case 3:
            return write(labelCoinAmount, goCoins);
        case 7:
            return write(labelSuperMysteryboxAmount, goSuperMysterybox);
        case 8:
            return write(labelTreasureKeyAmount, goTreasureKeys);
        case 99:
            return write(labelTip, goTip);
        default:
            return nullptr;
    }
}

void UISlideInMonthCard::SetupSlideInMonthCard(const std::string& message, const Request& request) {
    if (labelTitle) {
        labelTitle->text = message;
        labelTitle->node().activate(true);
    }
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
        const float* xs = groups.size() == 3   ? POSITION_X_3
                          : groups.size() == 2 ? POSITION_X_2
                          : groups.size() == 1 ? &POSITION_X_1
                                               : nullptr;
        if (xs)
            for (std::size_t i = 0; i < groups.size(); ++i) {
                eng::Vec3 p = groups[i]->xform().localPosition();
                p.x = xs[i];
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
    kept_.clear();
}

void UISlideInMonthCard::remapReferences(const eng::CloneMap& map) {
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
