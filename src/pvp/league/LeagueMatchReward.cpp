/*
 * Turns a stage's prize tiers into rows of text and icons. LeagueMatchReward::SetRewardData
 * filters the tiers, obtains one row for each from the template row, and hands every row the
 * shared title pattern with its tier. LeagueMatchRewardData then repeats the scheme one level
 * down, obtaining one prize node per award from its first prize. The tiers are only read during
 * the call and no pointer to them is kept.
 */
#include "pvp/league/LeagueMatchReward.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "framework/scene/Utils.h"
#include "shop/store/Currencys.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/ScrollUtilities.h"

std::string LeagueMatchRewardData::RangeText(const LeagueMatchConfig::MatchAward& a) {
    return a.range == a.rangeUp ? std::to_string(a.range)
                                : std::to_string(a.range) + "~" + std::to_string(a.rangeUp);
}

float LeagueMatchRewardData::IconScale(const AGeneralItem& item) {
    // Only CurrencysItem has a currency type to switch on, so every other item leaves with its
    // scale here.
    const auto* currency = dynamic_cast<const CurrencysItem*>(&item);
    if (!currency) return 0.4f;
    using C = Currencys::CurrencyType;
    switch (currency->currencyType()) {
        case C::key:
            return 0.5f;
        case C::treasureKey:
            return 0.6f;
        case C::treasureTickHero:
        case C::treasureTickLegend:
            return 0.3f;
        default:
            return 0.8f;
    }
}

void LeagueMatchRewardData::SetRewardData(const std::string& sName, const LeagueMatchConfig::MatchAward& a) {
    if (txtName) {
        std::string text = sName;
        // Only the first placeholder is replaced, 3 being the length of "{0}". "No. {0}" with
        // places 11 to 20 becomes "No. 11~20", and a title without the placeholder is used as it
        // is.
        if (const std::size_t at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, RangeText(a));
        txtName->text = text;
    }
    if (oReward.empty() || !oReward[0]) return;
    // Without a table the prizes go under the first prize's own parent, which must then exist.
    eng::Node& parent = tReward ? tReward->node() : *oReward[0]->parent();
    const auto prizes = Utils::_ArrangeChildrenNumber(parent, *oReward[0], static_cast<int>(a.awards.size()));
    for (std::size_t i = 0; i < prizes.size() && i < a.awards.size(); ++i) {
        const AGeneralItem* item = a.awards[i].get();
        if (!item) continue;
        if (ui::Label* num = prizes[i]->findInTree<ui::Label>(true))
            num->text = "x" + std::to_string(item->Num());
        if (ui::Sprite* icon = prizes[i]->findInTree<ui::Sprite>(true)) {
            item->SetIcon(*icon);
            // The size is reset to the icon's own before scaling; otherwise each refill would
            // shrink it again, 100 to 40 to 16 at scale 0.4. The casts cut fractions off, so 101
            // at 0.5 gives 50.
            icon->makePixelPerfect();
            const float s = IconScale(*item);
            icon->setSize(static_cast<int>(static_cast<float>(icon->width) * s),
                          static_cast<int>(static_cast<float>(icon->height) * s));
        }
    }
    // Runs last because the table can only lay the prizes out once their number and sizes are
    // settled.
    if (tReward) tReward->reposition();
}

void LeagueMatchRewardData::remapReferences(const eng::CloneMap& map) {
    txtName = map.map(txtName);
    for (auto*& n : oReward) n = map.map(n);
    tReward = map.map(tReward);
}

void LeagueMatchRewardData::registerType() {
    using T = LeagueMatchRewardData;
    eng::TypeRegistry::add<T>("LeagueMatchRewardData",
                              {ENG_FIELD(T, txtName), ENG_FIELD(T, oReward), ENG_FIELD(T, tReward)});
}

void LeagueMatchReward::SetRewardData(const std::vector<LeagueMatchConfig::MatchAward>& matchAwards) {
    // Comes before the checks, so the list opens again after OnClose even when it has no template
    // row to fill.
    node().activate(true);
    if (!tranReward || rewardDatas.empty() || !rewardDatas[0]) return;
    // Only tiers with a place to name are listed; the rows take them one after another, so a tier left
    // out leaves no row behind with an earlier filling's content and drops no later tier.
    std::vector<const LeagueMatchConfig::MatchAward*> valid;
    // These pointers refer into matchAwards, which must not change until the rows are filled.
    for (const auto& a : matchAwards)
        if (a.range > 0 && a.rangeUp > 0) valid.push_back(&a);
    const auto rows =
        Utils::ArrangeChildrenNumber(*tranReward, static_cast<int>(valid.size()), *rewardDatas[0]);
    const std::string title = Strings::Get(std::string_view("REAL_PVP_Rank_Index"));
    for (std::size_t i = 0; i < rows.size() && i < valid.size(); ++i) {
        if (rows[i] == nullptr) continue;  // a child that is not a row
        rows[i]->SetRewardData(title, *valid[i]);
        // Rows are stacked downwards by index: with a height of 35 the third row sits at -70.
        rows[i]->node().xform().setLocalPosition({0.0f, -static_cast<float>(i) * vHeight, 0.0f});
    }
}

int LeagueMatchReward::rowsShown() const {
    // Counts active rows only, so those kept from an earlier, longer filling are left out.
    return tranReward ? ActiveListRows(*tranReward) : 0;
}

void LeagueMatchReward::remapReferences(const eng::CloneMap& map) {
    // The row list is remapped element by element, since its first entry is the template that
    // later fillings clone.
    tranReward = map.map(tranReward);
    for (auto*& r : rewardDatas) r = map.map(r);
}

void LeagueMatchReward::registerType() {
    using T = LeagueMatchReward;
    eng::TypeRegistry::add<T>("LeagueMatchReward",
                              {ENG_FIELD(T, tranReward), ENG_FIELD(T, rewardDatas), ENG_FIELD(T, vHeight)});
}
