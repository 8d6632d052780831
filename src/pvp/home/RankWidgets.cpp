/*
 * Draws a player's standing by reusing layout pieces: sprites get new names, positions and active
 * flags, and are hidden when not needed. RankBox works from positions it recorded, so its shifts
 * do not add up. The two star rows share sprite names but differ in placement: one copies prepared
 * spots, the other clones stars and lets a grid arrange them. The detail widget reads the season
 * state, has the base widget make the rank icon, and only then sets the name, because the name is
 * written through that icon.
 */
#include "pvp/home/RankWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/scene/Utils.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/core/RealPvpRaceWidgets.h"
#include "ui/framework/Strings.h"

namespace {

// Accepts null, so a layout may leave a piece out without a test at each call.
template <typename W>
void showWidget(W* w, bool on) {
    if (w) w->node().activate(on);
}

// Destroys what a star gained in an animation left under it.
void clearChildren(eng::Node& n) {
    // The children are listed first and destroyed afterwards, so the node's child list is not
    // walked while destroying may change it.
    std::vector<eng::Node*> kids;
    for (int i = 0; i < n.childCount(); ++i) kids.push_back(n.child(i));
    for (eng::Node* c : kids)
        if (c) n.world().destroy(*c);
}

}  // namespace

// ---- the rank frame ------------------------------------------------------------------------------

const std::map<int, std::array<const char*, 4>>& RankBox::rankBoxConfig() {
    // Built once, on the first call, and shared by all frames. Keys are rank levels from 1 to 6;
    // the four names follow the order of spriteBox.
    static const std::map<int, std::array<const char*, 4>> table{
        {1, {"Frame_copper_01", "Frame_copper_02", "Frame_copper_03", "Frame_copper_04"}},
        {2, {"Frame_siver_01", "Frame_siver_02", "Frame_siver_03", "Frame_siver_04"}},
        {3, {"Frame_gold_01", "Frame_gold_02", "Frame_gold_03", "Frame_gold_04"}},
        {4, {"Frame_platinum_01", "Frame_platinum_02", "Frame_platinum_03", "Frame_platinum_04"}},
        {5, {"Frame_puple_01", "Frame_puple_02", "Frame_puple_03", "Frame_puple_04"}},
        {6, {"Frame_red_01", "Frame_red_02", "Frame_red_03", "Frame_red_04"}}};
    return table;
}

void RankBox::awake() {
    Record();
}

void RankBox::Record() {
    spritePos_.clear();
    // A null piece still gets an entry, so index k means the same piece in both lists.
    for (ui::Sprite* s : spriteBox) spritePos_.push_back(s ? s->node().xform().localPosition() : eng::Vec3{});
}

void RankBox::Rank(int level) {
    // Covers a call before awake, and a clone whose recorded positions were cleared: without
    // entries, the indexing below would run past the list.
    if (spritePos_.size() != spriteBox.size()) Record();
    const auto& table = rankBoxConfig();
    auto row = table.find(level);
    // Levels missing from the table, such as 0 or 7, use the names of row 6, so row is valid from
    // here on.
    if (row == table.end()) row = table.find(6);
    // Pieces beyond the fourth have no name in the row and are left untouched; a shorter spriteBox
    // uses just the first names.
    const std::size_t n = std::min(row->second.size(), spriteBox.size());
    for (std::size_t k = 0; k < n; ++k) {
        if (!spriteBox[k]) continue;
        spriteBox[k]->spriteName = row->second[k];
        // Every piece starts from where the layout put it, so a widget reused for another player
        // does not keep the red frame's shift.
        spriteBox[k]->node().xform().setLocalPosition(spritePos_[k]);
    }
    // The shifts start from the recorded positions, not the current ones: a piece recorded at y =
    // 10 ends at 9 however many times level 6 is set.
    if (level == 6) {
        if (spriteBox.size() > 1 && spriteBox[1])
            spriteBox[1]->node().xform().setLocalPosition(spritePos_[1] + eng::Vec3{0, -1, 0});
        if (spriteBox.size() > 3 && spriteBox[3])
            spriteBox[3]->node().xform().setLocalPosition(spritePos_[3] + eng::Vec3{0.7f, 0, 0});
    }
    Show();
}

void RankBox::Show() {
    node().activate(true);
}

void RankBox::Hide() {
    node().activate(false);
}

void RankBox::remapReferences(const eng::CloneMap& map) {
    for (auto*& s : spriteBox) s = map.map(s);
    // Positions recorded for the source are dropped; awake or the next Rank records those of the
    // clone's own pieces.
    spritePos_.clear();
}

void RankBox::registerType() {
    eng::TypeRegistry::add<RankBox>("RankBox", {ENG_FIELD(RankBox, spriteBox)});
}

// ---- star rows -----------------------------------------------------------------------------------

void AnglePvpStars::SetData(int currentStar, int maxStar) {
    // Everything is hidden first, so going from a row of five to a row of three leaves no stars
    // over.
    for (ui::Sprite* s : spriteStars) showWidget(s, false);
    // Rows other than three or four use the five-star arc; a row of two takes its first two spots.
    const std::vector<eng::Node*>& templ = maxStar == 4 ? s4 : maxStar == 3 ? s3 : s5;
    if (maxStar < 1) return;
    // A row is at most as long as its arc and the stars there are.
    const int n = std::min({maxStar, static_cast<int>(templ.size()), static_cast<int>(spriteStars.size())});
    for (int i = 0; i < n; ++i) {
        ui::Sprite* star = spriteStars[static_cast<std::size_t>(i)];
        const eng::Node* t = templ[static_cast<std::size_t>(i)];
        if (!star) continue;
        // Without a spot the star stays where it last stood, but it is still shown and named.
        if (t) {
            star->node().xform().setLocalPosition(t->xform().localPosition());
            star->node().xform().setLocalEulerAngles(t->xform().localEulerAngles());
        }
        star->node().activate(true);
        // SetData(2, 4) lays four stars on the s4 arc, with stars 0 and 1 gained and stars 2 and 3
        // missing.
        if (i < currentStar) {
            star->spriteName = kGained;
        } else {
            star->spriteName = kMissing;
            clearChildren(star->node());
        }
    }
}

// Also null when the entry itself is empty. A star hidden by SetData is still returned, as the
// test is against the whole list and not the row shown.
eng::Node* AnglePvpStars::StarByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(spriteStars.size())) return nullptr;
    ui::Sprite* s = spriteStars[static_cast<std::size_t>(index)];
    return s ? &s->node() : nullptr;
}

void AnglePvpStars::remapReferences(const eng::CloneMap& map) {
    for (auto*& s : spriteStars) s = map.map(s);
    for (auto* list : {&s5, &s4, &s3})
        for (auto*& n : *list) n = map.map(n);
}

void AnglePvpStars::registerType() {
    using A = AnglePvpStars;
    eng::TypeRegistry::add<A>(
        "AnglePvpStars", {ENG_FIELD(A, spriteStars), ENG_FIELD(A, s5), ENG_FIELD(A, s4), ENG_FIELD(A, s3)});
}

void PvpStars::SetData(int currentStar, int maxStar) {
    UpdateData(currentStar, maxStar);
    // Asked for after the update, so the grid arranges the stars that are active now, new clones
    // included.
    if (grid) grid->repositionNow = true;
}

void PvpStars::UpdateData(int currentStar, int maxStar) {
    // The first star is what clones are made from, so without it nothing is drawn or hidden.
    if (spriteStars.empty() || !spriteStars.front()) return;
    ui::Sprite& first = *spriteStars.front();
    // Starting with one star, a row of five makes four clones. Clones are kept: a later row of
    // three hides two, and the next row of five makes none.
    while (static_cast<int>(spriteStars.size()) < maxStar) {
        eng::Node& made = Utils::CreatePrfabs(*first.node().parent(), first.node());
        made.activate(true);
        // A clone without a sprite is stored as null; it still counts towards the size, so the
        // loop ends, and it is skipped below.
        spriteStars.push_back(made.get<ui::Sprite>());
    }
    for (ui::Sprite* s : spriteStars) showWidget(s, false);
    // The loop above made the list at least maxStar long, so the index stays in range.
    for (int i = 0; i < maxStar; ++i) {
        ui::Sprite* s = spriteStars[static_cast<std::size_t>(i)];
        if (!s) continue;
        s->node().activate(true);
        if (i < currentStar) {
            s->spriteName = AnglePvpStars::kGained;
        } else {
            s->spriteName = AnglePvpStars::kMissing;
            clearChildren(s->node());
        }
    }
}

void PvpStars::remapReferences(const eng::CloneMap& map) {
    for (auto*& s : spriteStars) s = map.map(s);
    grid = map.map(grid);
}

void PvpStars::registerType() {
    eng::TypeRegistry::add<PvpStars>("PvpStars",
                                     {ENG_FIELD(PvpStars, spriteStars), ENG_FIELD(PvpStars, grid)});
}

// ---- the rank detail widget ----------------------------------------------------------------------

void PvpIntegralLevel::SetData(int pvpRankStar) {
    const RealPvpDataControl& d = RealPVPManager::Instance().DataControl();
    const RealPvpRankConfig* config = d.CurrentConfig();
    if (!config) return;
    // Both the star row's length and the rank name come from the current season's rank; only the
    // number of gained stars is the caller's.
    if (pvpStars) pvpStars->SetData(pvpRankStar, config->stars());
    SetName(d.RankName(config, d.PvpSmallRank(), true));
}

void PvpIntegralLevel::SetName(const std::string& rankName) {
    // The name goes to the animation script on the rank icon, so an icon must exist first. Call
    // SetIcon or ShowIcon before this, or the name is dropped.
    if (!objCurrentRankIcon) return;
    if (auto* ani = objCurrentRankIcon->get<RealPvpUpgradeAniTime>()) ani->SetName(rankName);
}

void PvpIntegralLevel::SetIcon(const RealPvpRankConfig* config, bool openRankLight) {
    // Ranks count from 1 and templates from 0: rank 3 takes template 2. A null rank leaves the
    // present icon standing.
    if (config) ShowIcon(config->rank() - 1, openRankLight);
}

void PvpIntegralLevel::ShowIcon(int index, bool openRankLight) {
    if (!mIconParnt) return;
    if (index < 0 || index >= static_cast<int>(pvpRankIconPrefabs.size()) || index == lastRank_) return;
    eng::Node* templ = pvpRankIconPrefabs[static_cast<std::size_t>(index)];
    if (!templ) return;
    // Noted only once a template is found, so an empty slot keeps both the old icon and its index.
    lastRank_ = index;
    if (objCurrentRankIcon) {
        // Switched off before it is destroyed, so the old icon cannot be seen beside the new one
        // even if the destruction takes effect later.
        objCurrentRankIcon->activate(false);
        world().destroy(*objCurrentRankIcon);
        objCurrentRankIcon = nullptr;
    }
    eng::Node& made = Utils::CreatePrfabs(*mIconParnt, *templ);
    made.activate(true);
    objCurrentRankIcon = &made;
    if (auto* ani = made.get<RealPvpUpgradeAniTime>()) ani->lightValue(openRankLight);
}

void PvpIntegralLevel::remapReferences(const eng::CloneMap& map) {
    pvpStars = map.map(pvpStars);
    labelName = map.map(labelName);
    for (auto*& n : pvpRankIconPrefabs) n = map.map(n);
    mIconParnt = map.map(mIconParnt);
    // The icon belongs to the source widget. The clone starts with none, so it cannot destroy the
    // source's, and index -1 lets its first ShowIcon through.
    objCurrentRankIcon = nullptr;
    lastRank_ = -1;
}

void PvpIntegralLevel::registerType() {
    using P = PvpIntegralLevel;
    eng::TypeRegistry::add<P>("PvpIntegralLevel",
                              {ENG_FIELD(P, pvpStars), ENG_FIELD(P, labelName),
                               ENG_FIELD(P, pvpRankIconPrefabs), ENG_FIELD(P, mIconParnt)});
}

void PvpIntegralLevelDetail::ShowSelfInfo(bool openRankLight) {
    const RealPvpDataControl& d = RealPVPManager::Instance().DataControl();
    const RealPvpRankConfig* config = d.CurrentConfig();
    // Runs before the test for a season because it copes with a null rank itself.
    UpdateScore(config);
    if (!config) {
        // No season loaded (offline, or no season running): the lowest rank's icon, unranked.
        ShowIcon(0, openRankLight);
        SetName(Strings::Get(std::string_view("REAL_PVP_NO_RANK")));
        if (pvpStars) pvpStars->SetData(0, 5);
        showWidget(spriteStar2, false);
        showWidget(labelStarNum, false);
        return;
    }
    // Must come before SetData and SetName below: a change of rank replaces the icon, and the name
    // has to land on the new one.
    SetIcon(config, openRankLight);
    // The arc is used while both numbers are below 6: 3 stars of 5 are drawn, while 8 stars become
    // the counter "X8". Each branch also hides what the other shows, since the widget is redrawn
    // in place.
    if (d.PvpRankStar() < 6 && config->stars() < 6) {
        if (pvpStars) pvpStars->node().activate(true);
        showWidget(spriteStar2, false);
        showWidget(labelStarNum, false);
        SetData(d.PvpRankStar());
    } else {
        SetName(config->rankName());
        if (pvpStars) pvpStars->node().activate(false);
        showWidget(spriteStar2, true);
        showWidget(labelStarNum, true);
        if (labelStarNum) labelStarNum->text = "X" + std::to_string(d.PvpRankStar());
    }
}

void PvpIntegralLevelDetail::UpdateScore(const RealPvpRankConfig* config) {
    const RealPvpDataControl& d = RealPVPManager::Instance().DataControl();
    // Without a rank the maximum is 0, so the score text ends in "/0".
    const int max = config ? config->integralMax() : 0;
    if (labelRankScore)
        labelRankScore->text = std::to_string(d.PvpRankIntergral()) + "/" + std::to_string(max);
    const float progress = d.PvpRankIntergralProgress();
    if (spriteRankScore) {
        // An empty bar is switched off altogether, not drawn at zero length. The fill is kept
        // within 0 to 1, so a progress of 1.2 shows as full.
        spriteRankScore->setEnabled(progress != 0.0f);
        spriteRankScore->fillAmount = std::clamp(progress, 0.0f, 1.0f);
    }
    if (labelRankScoreDesc)
        labelRankScoreDesc->text =
            Strings::Get(std::string_view("REAL_PVP_Intergral"), {std::to_string(max)});
}

void PvpIntegralLevelDetail::RankAnimatrionState(bool on) {
    if (!objCurrentRankIcon) return;
    auto* ani = objCurrentRankIcon->get<RealPvpUpgradeAniTime>();
    if (!ani) return;
    // Starting needs a widget that is active in the tree; stopping works on a hidden one too.
    if (on && node().isActiveInTree())
        ani->ShowAni();
    else if (!on)
        ani->HideAni();
}

void PvpIntegralLevelDetail::ShowRankIcon() {
    // Only the active flag changes here and in HideRankIcon; the icon and lastRank_ stay, so
    // showing it again makes no new clone.
    if (objCurrentRankIcon) objCurrentRankIcon->activate(true);
}

void PvpIntegralLevelDetail::HideRankIcon() {
    if (objCurrentRankIcon) objCurrentRankIcon->activate(false);
}

void PvpIntegralLevelDetail::remapReferences(const eng::CloneMap& map) {
    // The base remaps its own fields and forgets the source's icon; leaving this out would keep
    // the clone tied to the source's widgets.
    PvpIntegralLevel::remapReferences(map);
    labelRankScore = map.map(labelRankScore);
    labelRankScoreDesc = map.map(labelRankScoreDesc);
    spriteRankScore = map.map(spriteRankScore);
    spriteStar2 = map.map(spriteStar2);
    labelStarNum = map.map(labelStarNum);
}

// The base widget's fields, stored on the detail widget too.
#define LEVEL_FIELD(member)                                                                 \
    ::eng::field<PvpIntegralLevelDetail>(                                                   \
        #member, static_cast<decltype(PvpIntegralLevel::member) PvpIntegralLevelDetail::*>( \
                     &PvpIntegralLevel::member))

void PvpIntegralLevelDetail::registerType() {
    using P = PvpIntegralLevelDetail;
    // A pointer to an inherited member carries the base class in its type, so LEVEL_FIELD casts it
    // to the detail widget's before passing it on.
    eng::TypeRegistry::add<P>(
        "PvpIntegralLevelDetail",
        {LEVEL_FIELD(pvpStars), LEVEL_FIELD(labelName), LEVEL_FIELD(pvpRankIconPrefabs),
         LEVEL_FIELD(mIconParnt), ENG_FIELD(P, labelRankScore), ENG_FIELD(P, labelRankScoreDesc),
         ENG_FIELD(P, spriteRankScore), ENG_FIELD(P, spriteStar2), ENG_FIELD(P, labelStarNum)});
}
