/*
 * Fills the two season popups from the duel manager's data. PVPAwardPopup hides its two item
 * templates in Init; at Show it clones one of them for each reward tier, places the clones in
 * wrapping rows and lets the helper on each clone draw its tier from lookup tables keyed by reward
 * type. The clones stay under the table, so a later showing renews the season label and skips the
 * layout. PvpHeadAwardPopup makes no clones: it looks up one frame sprite by the player's own
 * reward type.
 */
#include "pvp/duel/PVPAwardPopups.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "pvp/duel/PVPManager.h"
#include "ui/framework/Strings.h"

// ---- one tier --------------------------------------------------------------------------------------

const std::map<PVPAwardItemHelper::RewardType, eng::Color>& PVPAwardItemHelper::ColorDict() {
    // C turns channels of 0 to 255 into 0 to 1 with full alpha: 111, 87, 149 becomes about 0.44,
    // 0.34, 0.58. The map is built at the first call and lives until the program ends, so the
    // returned reference stays valid.
    static const std::map<RewardType, eng::Color> d{{RewardType::Legend, C(111, 87, 149)},
                                                    {RewardType::Epic, C(255, 185, 25)},
                                                    {RewardType::Rare, C(85, 169, 233)},
                                                    {RewardType::Common, C(248, 141, 85)}};
    return d;
}

const std::map<PVPAwardItemHelper::RewardType, std::string>& PVPAwardItemHelper::NameDict() {
    static const std::map<RewardType, std::string> d{{RewardType::Legend, "PVP_AWARD_LEGEND"},
                                                     {RewardType::Epic, "PVP_AWARD_EPIC"},
                                                     {RewardType::Rare, "PRIZE_MB_POPUP_RARE"},
                                                     {RewardType::Common, "PRIZE_MB_POPUP_COMMON"}};
    return d;
}

const std::map<PVPAwardItemHelper::RewardType, std::string>& PVPAwardItemHelper::IconDict() {
    static const std::map<RewardType, std::string> d{{RewardType::Legend, "frame_s"},
                                                     {RewardType::Epic, "frame_a"},
                                                     {RewardType::Rare, "frame_b"},
                                                     {RewardType::Common, "frame_c"}};
    return d;
}

// Keeps a copy of the tier and draws it. A reward type missing from the tables still gives a
// readable item: a mid-grey background, the PVP_RANK_UNKNOWN text and an empty icon name. A widget
// the layout lacks is skipped.
void PVPAwardItemHelper::Init(const PVPRewardData& data) {
    data_ = data;
    const auto color = ColorDict().find(data.rewardType);
    const auto name = NameDict().find(data.rewardType);
    const auto icon = IconDict().find(data.rewardType);
    if (BGSprite)
        BGSprite->color = color != ColorDict().end() ? color->second : eng::Color{0.5f, 0.5f, 0.5f, 1};
    if (NameLabel)
        NameLabel->text =
            Strings::Get(std::string_view(name != NameDict().end() ? name->second : "PVP_RANK_UNKNOWN"));
    if (IconSprite) IconSprite->spriteName = icon != IconDict().end() ? icon->second : std::string();
    if (CupNumLabel) CupNumLabel->text = std::to_string(data.AmountOfCups);
}

// Maps the widget pointers copied from the template to the clone's own widgets. A new widget field
// needs a line here too, or Init on a clone would write into the template.
void PVPAwardItemHelper::remapReferences(const eng::CloneMap& map) {
    BGSprite = map.map(BGSprite);
    IconSprite = map.map(IconSprite);
    NameLabel = map.map(NameLabel);
    CupNumLabel = map.map(CupNumLabel);
}

// ---- the tiers -------------------------------------------------------------------------------------

void PVPAwardPopup::Init() {
    UIPopUpScreen::Init();
    // The templates serve as clone sources and must not show themselves; Layout switches its
    // clones on.
    for (PVPAwardItemHelper* t : {normalItem, superItem})
        if (t) t->node().activate(false);
}

void PVPAwardPopup::Show() {
    UIPopUpScreen::Show();
    if (SeasonLabel)
        SeasonLabel->text = Strings::Get(std::string_view("PVP_CURRENT_SEASON"),
                                         {std::to_string(PVPManager::Instance().SeasonId)});
    Layout();
}

// Legend takes the wide template, the other types share the normal one. On null, Layout skips the
// tier and leaves no gap for it.
eng::Node* PVPAwardPopup::GetObj(RewardType rewardType) {
    PVPAwardItemHelper* tpl = rewardType == RewardType::Legend ? superItem : normalItem;
    if (!tpl || !TableAnchor) return nullptr;
    return &world().clone(tpl->node(), TableAnchor, false);
}

void PVPAwardPopup::Layout() {
    // Any child under the table counts as already built. If the manager had no tiers yet, the
    // table is still empty and the next Show tries again.
    if (!TableAnchor || TableAnchor->childCount() > 0) return;
    std::vector<PVPRewardData> tiers = Copy(PVPManager::Instance().ListRewards());
    // Ascending enum value gives the display order; tiers of the same type keep the order of the
    // manager's list.
    std::stable_sort(tiers.begin(), tiers.end(), [](const PVPRewardData& a, const PVPRewardData& b) {
        return static_cast<int>(a.rewardType) < static_cast<int>(b.rewardType);
    });
    LayoutInfo cursor;
    const float rowStart = 0;
    for (const PVPRewardData& tier : tiers) {
        eng::Node* item = GetObj(tier.rewardType);
        if (!item) continue;
        item->activate(true);
        item->xform().setLocalScale({1, 1, 1});
        const eng::Vec2 size = GetSize(tier.rewardType);
        // With the default sizes a Legend item at x 0 just fits, as 280 is not above 280, and
        // moves the cursor to 282. A normal item after it would end at 348, so it wraps: y drops
        // by 100 + 2 to -102 and x returns to 0. Four normal items fit in that row, the fourth
        // ending at 204 + 66 = 270.
        if (cursor.anchor.x + size.x > MaxWidth) {
            cursor.anchor.y -= cursor.maxHeight + ItemSpacing.y;
            cursor.maxHeight = 0;
            cursor.anchor.x = rowStart;
        }
        // The item's origin is the middle of its bottom edge: a 66 by 100 item with the cursor at
        // 0, -102 goes to 33, -202.
        item->xform().setLocalPosition({cursor.anchor.x + size.x / 2, cursor.anchor.y - size.y, 0});
        if (auto* helper = item->get<PVPAwardItemHelper>()) helper->Init(tier);
        cursor.anchor = {cursor.anchor.x + size.x + ItemSpacing.x, cursor.anchor.y, 0};
        cursor.maxHeight = std::max(cursor.maxHeight, size.y);
    }
}

// ---- the frame of the season -----------------------------------------------------------------------

const std::map<PvpHeadAwardPopup::RewardType, std::string>& PvpHeadAwardPopup::RewardSpriteDict() {
    static const std::map<RewardType, std::string> d{{RewardType::Common, "Award_Frame_Bronze"},
                                                     {RewardType::Rare, "Award_Frame_Silver"},
                                                     {RewardType::Epic, "Award_Frame_Golden"},
                                                     {RewardType::Legend, "Award_Frame_Diamond"}};
    return d;
}

void PvpHeadAwardPopup::Show() {
    UIPopUpScreen::Show();
    const PVPManager& m = PVPManager::Instance();
    // The frame belongs to the season before the running one: SeasonId 7 shows 6. The clamp keeps
    // a SeasonId of 0 from showing -1.
    if (SeasonLabel)
        SeasonLabel->text = Strings::Get(std::string_view("PVP_CURRENT_SEASON"),
                                         {std::to_string(std::max(m.SeasonId - 1, 0))});
    const auto it = RewardSpriteDict().find(m.MyPlayerData.RewardType);
    // A reward type without a frame leaves the sprite as it was.
    if (it == RewardSpriteDict().end() || !AwardSprite) return;
    AwardSprite->node().activate(true);
    AwardSprite->spriteName = it->second;
}

// ---- registration ----------------------------------------------------------------------------------

void PVPAwardItemHelper::registerType() {
    using H = PVPAwardItemHelper;
    // data_ is left out because Init fills it at run time.
    eng::TypeRegistry::add<H>("PVPAwardItemHelper", {ENG_FIELD(H, BGSprite), ENG_FIELD(H, IconSprite),
                                                     ENG_FIELD(H, NameLabel), ENG_FIELD(H, CupNumLabel)});
}

void PVPAwardPopup::registerType() {
    using P = PVPAwardPopup;
    eng::TypeRegistry::add<P>("PVPAwardPopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, normalItem), ENG_FIELD(P, NormalSize),
                               ENG_FIELD(P, superItem), ENG_FIELD(P, SuperSize), ENG_FIELD(P, ItemSpacing),
                               ENG_FIELD(P, MaxWidth), ENG_FIELD(P, SeasonLabel), ENG_FIELD(P, TableAnchor)});
}

void PvpHeadAwardPopup::registerType() {
    using P = PvpHeadAwardPopup;
    eng::TypeRegistry::add<P>("PvpHeadAwardPopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, SeasonLabel), ENG_FIELD(P, AwardSprite)});
}
