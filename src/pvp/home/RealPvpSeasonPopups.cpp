/*
 * Shows what a finished season brought: reward pages, the announcement of the current rank, the
 * season number as a sprite, and the table of rank-list awards. The reward popup reads the network
 * manager's last season reward, opens at the first page that has something to show, and moves on
 * with each confirmation until it closes and queues the announcement. The award table is built
 * from template labels and rows on its first call, and later calls just show it again. Widget
 * pointers are mostly optional, so a layout may leave parts out.
 */
#include "pvp/home/RealPvpSeasonPopups.h"

#include <algorithm>
#include <charconv>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "events/holiday/HolidayMissionsScreen.h"
#include "framework/scene/Utils.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/realtime/RealPvpRankConfig.h"
#include "pvp/realtime/RealPvpRankControl.h"
#include "pvp/realtime/RealPvpUtil.h"
#include "shop/store/Currencys.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

template <typename W>
void showPart(W* w, bool on) {
    if (w) w->node().activate(on);
}

// The season numbers' sprites of the race atlas: the prefix and the number.
constexpr const char* kNumberPrefix = "shuzi_";

// The icon at its sprite's own size, then the uniform scale.
void scaleIcon(ui::Sprite& icon, float scale) {
    // The sprite's own size is restored first; otherwise each refill would scale the already
    // scaled size again. Sizes are cut to whole units: 75 at 0.5 becomes 37.
    icon.makePixelPerfect();
    icon.setSize(static_cast<int>(static_cast<float>(icon.width) * scale),
                 static_cast<int>(static_cast<float>(icon.height) * scale));
}

// Prefers the configured icon and otherwise builds a name from the level, held to 1 to 7: level 0
// gives the name ending in 1, level 9 the one ending in 7.
std::string RankIconOf(const RealPvpRankConfig* config, int level) {
    if (config && !config->icon().empty()) return config->icon();
    return "PVP_dwxtb_00" + std::to_string(std::clamp(level, 1, 7));
}

}  // namespace

// ---- the reward cell -----------------------------------------------------------------------------

void RealPVPRewardItem::SetData(const AGeneralItem* item) {
    // Null empties the cell by disabling its widgets. The branch below enables them again, so one
    // cell can be reused for empty and filled states.
    if (!item) {
        if (spriteIcon) spriteIcon->setEnabled(false);
        if (labelName) labelName->setEnabled(false);
        if (labelNum) labelNum->setEnabled(false);
        return;
    }
    if (spriteIcon) spriteIcon->setEnabled(true);
    if (labelNum) labelNum->setEnabled(true);
    if (labelName) {
        labelName->setEnabled(true);
        labelName->text = item->Name();
    }
    if (labelNum) labelNum->text = "x" + std::to_string(item->Num());
    if (!spriteIcon) return;
    item->SetIcon(*spriteIcon);
    spriteIcon->makePixelPerfect();
    // `iconScale` is the target width, not a factor, and the height follows in proportion: an 80
    // by 60 sprite with `iconScale` 40 becomes 40 by 30. The fallback of 1 avoids a division by
    // zero when the sprite has no width.
    const int w = spriteIcon->width > 0 ? spriteIcon->width : 1;
    spriteIcon->setSize(iconScale, spriteIcon->height * iconScale / w);
}

void RealPVPRewardItem::remapReferences(const eng::CloneMap& map) {
    spriteIcon = map.map(spriteIcon);
    labelName = map.map(labelName);
    labelNum = map.map(labelNum);
}

void RealPVPRewardItem::registerType() {
    using R = RealPVPRewardItem;
    eng::TypeRegistry::add<R>("RealPVPRewardItem", {ENG_FIELD(R, spriteIcon), ENG_FIELD(R, labelName),
                                                    ENG_FIELD(R, labelNum), ENG_FIELD(R, iconScale)});
}

// ---- the season reward popup ---------------------------------------------------------------------

float RealPvpSeasonRewardPopup::IconScale(const AGeneralItem& item) {
    // The cast tells currencies from other items, which share one scale of 0.4. Among currencies,
    // keys and the two ticket types have their own scales and the rest use 0.8.
    const auto* currency = dynamic_cast<const CurrencysItem*>(&item);
    if (!currency) return 0.4f;
    using C = Currencys::CurrencyType;
    switch (currency->currencyType()) {
        case C::key:
            return 0.5f;
        case C::treasureTickHero:
        case C::treasureTickLegend:
            return 0.3f;
        default:
            return 0.8f;
    }
}

void RealPvpSeasonRewardPopup::Show() {
    UIPopUpScreen::Show();
    isOpen = true;
    // Only shown here: the claim granted these when its reply came, once.
    aisSeason.items.clear();
    const auto& last = RealPVPNetworkManager::Instance().LastSeasonReward();
    // An empty text is skipped as a whole, because the loop below would still pass one empty piece
    // to `CreateItem`.
    if (!last.settleReward.empty()) {
        std::size_t from = 0;
        while (from <= last.settleReward.size()) {
            // Splits the text at each '-'. Without a further '-', `find` gives npos, which min
            // turns into the text's length, so the last piece runs to the end and the next start
            // lies past it. For "a-b" the pieces start at 0 and 2, and the start of 4 ends the
            // loop. Pieces that yield no item are left out.
            const std::size_t to = std::min(last.settleReward.find('-', from), last.settleReward.size());
            if (auto item = RealPvpRankConfig::CreateItem(last.settleReward.substr(from, to - from)))
                aisSeason.items.push_back(std::move(item));
            from = to + 1;
        }
    }
    // Opens at the first page with content: season items, then rank awards, then region awards.
    // With none at all, page 0 is shown without items.
    int page = 0;
    if (aisSeason.items.empty()) {
        if (!last.rankAwards.empty())
            page = 1;
        else if (!last.rankAreaAwards.empty())
            page = 2;
    }
    AwardState(page);
}

// Fills one page: 0 for the season's items, 1 for the rank awards, and the remaining case for the
// region's. The pages share the same reward cells, so every call resets them.
void RealPvpSeasonRewardPopup::AwardState(int page) {
    awardState_ = page;
    for (std::size_t i = 0; i < objSeasonAwards.size(); ++i)
        if (objSeasonAwards[i]) objSeasonAwards[i]->activate(static_cast<int>(i) == page);
    RealPVPManager& pvp = RealPVPManager::Instance();
    const auto& last = RealPVPNetworkManager::Instance().LastSeasonReward();
    // Borrowed pointers, used within this call only; `aisSeason` and the network manager's reward
    // keep ownership.
    std::vector<const AGeneralItem*> items;
    if (page == 0) {
        if (labelViewDesc)
            labelViewDesc->text = Strings::Get(std::string_view("REAL_PVP_LAST_SEASON_REWARD_TIP"));
        const int level = RealPvpUtil::GetRankLv(last.preRank);
        // Takes the ten-millions digit of the rank value: 530000000 leaves 30000000 after the
        // remainder, which gives 3.
        const int small = (last.preRank % 100000000) / 10000000;
        if (labelCurrentRank)
            labelCurrentRank->text = pvp.DataControl().HasData()
                                         ? pvp.DataControl().RankName(level, small)
                                         : Strings::Get(std::string_view("REAL_PVP_NO_RANK"));
        // The icon belongs to the level of the settled season's rank, not to the player's current
        // one.
        if (spriteRankIcon)
            spriteRankIcon->spriteName = RankIconOf(pvp.DataControl().GetConfig(level), level);
        for (const auto& it : aisSeason.items) items.push_back(it.get());
    } else if (page == 1) {
        if (labelRankIndex) labelRankIndex->text = std::to_string(pvp.SeasonRank());
        if (labelViewDesc)
            labelViewDesc->text = Strings::Get(std::string_view("REAL_PVP_LAST_SEASON_RANK_LIST_REWARD_TIP"));
        for (const auto& it : last.rankAwards) items.push_back(it.get());
    } else {
        if (labelAreaName)
            labelAreaName->text = Strings::Get(std::string_view("REAL_PVP_LAST_SEASON_RANK_LIST_REGION_TIP"),
                                               {pvp.RankControl().CurAreaName()});
        if (labelRank_RegionIndex) labelRank_RegionIndex->text = std::to_string(pvp.SeasonRank_Region());
        if (labelViewDesc)
            labelViewDesc->text = Strings::Get(std::string_view("REAL_PVP_LAST_SEASON_RANK_LIST_REWARD_TIP"));
        if (tabelAreaName) tabelAreaName->repositionNow = true;
        for (const auto& it : last.rankAreaAwards) items.push_back(it.get());
    }
    // All cells are hidden through their parent nodes first, and `SetSprite` shows those it fills.
    // Without this, a page with two items after one with four would keep two old cells.
    for (ui::Label* l : labelRewardNum)
        if (l && l->node().parent()) l->node().parent()->activate(false);
    // A cell needs both a number label and an icon, so the shorter vector sets the limit. Items
    // beyond it are not shown: five items with four cells show four.
    const std::size_t cells = std::min(labelRewardNum.size(), spriteRewardIcon.size());
    for (std::size_t i = 0; i < std::min(items.size(), cells); ++i)
        if (items[i]) SetSprite(static_cast<int>(i), *items[i]);
    // Requested last, when it is settled which cells are visible.
    if (tableReward) tableReward->repositionNow = true;
}

void RealPvpSeasonRewardPopup::SetSprite(int index, const AGeneralItem& item) {
    // A negative index becomes a huge unsigned value, so the bounds check below rejects it as
    // well.
    const auto i = static_cast<std::size_t>(index);
    if (i >= labelRewardNum.size() || i >= spriteRewardIcon.size()) return;
    if (ui::Label* num = labelRewardNum[i]) {
        num->text = "x" + std::to_string(item.Num());
        if (num->node().parent()) num->node().parent()->activate(true);
    }
    if (ui::Sprite* icon = spriteRewardIcon[i]) {
        item.SetIcon(*icon);
        scaleIcon(*icon, IconScale(item));
    }
}

void RealPvpSeasonRewardPopup::OnRealPvpReward() {
    const auto& last = RealPVPNetworkManager::Instance().LastSeasonReward();
    const bool region = OnlineSettings::instance().RealPvpRank_Region();
    // Each confirmation leads to the next page that has awards. With both kinds present and the
    // region setting on, the path is 0, 1, 2, then close; without rank awards it goes from 0
    // straight to 2. The page comparisons keep it from going back.
    if (awardState_ == 0 && !last.rankAwards.empty()) return AwardState(1);
    if (awardState_ <= 1 && !last.rankAreaAwards.empty() && region) return AwardState(2);
    // Reached when no further page is left. This popup closes before the announcement is queued,
    // and the success tip follows.
    isOpen = false;
    UIScreenController::CloseTopPopup();
    UIScreenController::QueuePopup("RealPvpSeasonAnnouncementPopup");
    UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                     Strings::Get(std::string_view("GET_REWARD_SUCCES")));
}

void RealPvpSeasonRewardPopup::remapReferences(const eng::CloneMap& map) {
    labelCurrentRank = map.map(labelCurrentRank);
    labelViewDesc = map.map(labelViewDesc);
    spriteRankIcon = map.map(spriteRankIcon);
    for (auto*& l : labelRewardNum) l = map.map(l);
    for (auto*& s : spriteRewardIcon) s = map.map(s);
    tableReward = map.map(tableReward);
    for (auto*& n : objSeasonAwards) n = map.map(n);
    labelRankIndex = map.map(labelRankIndex);
    labelRank_RegionIndex = map.map(labelRank_RegionIndex);
    labelAreaName = map.map(labelAreaName);
    tabelAreaName = map.map(tabelAreaName);
}

void RealPvpSeasonRewardPopup::registerType() {
    using P = RealPvpSeasonRewardPopup;
    // The parsed items and the current page are not registered as fields; `Show` sets both anew
    // each time.
    eng::TypeRegistry::add<P>(
        "RealPvpSeasonRewardPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, labelCurrentRank), ENG_FIELD(P, labelViewDesc),
         ENG_FIELD(P, spriteRankIcon), ENG_FIELD(P, labelRewardNum), ENG_FIELD(P, spriteRewardIcon),
         ENG_FIELD(P, tableReward), ENG_FIELD(P, objSeasonAwards), ENG_FIELD(P, labelRankIndex),
         ENG_FIELD(P, labelRank_RegionIndex), ENG_FIELD(P, labelAreaName), ENG_FIELD(P, tabelAreaName)});
}

// ---- the announcement ----------------------------------------------------------------------------

void RealPvpSeasonAnnouncementPopup::Show() {
    isOpen = true;
    UIPopUpScreen::Show();
    const RealPvpDataControl& d = RealPVPManager::Instance().DataControl();
    // One text serves both the rank label and the tip, so the two cannot differ. Without season
    // data it says that there is no rank.
    const std::string name =
        d.HasData() ? d.CurrentRankName() : Strings::Get(std::string_view("REAL_PVP_NO_RANK"));
    if (labelCurrentRank) labelCurrentRank->text = name;
    if (labelCurrentRankTip)
        labelCurrentRankTip->text = Strings::Get(std::string_view("REAL_PVP_SEASON_RANK_TIP"), {name});
    // If there is no usable config icon, `RankIconOf` falls back to a name built from the rank
    // level.
    if (spriteRankIcon) spriteRankIcon->spriteName = RankIconOf(d.CurrentConfig(), d.PvpRank());
}

void RealPvpSeasonAnnouncementPopup::Hide() {
    isOpen = false;
    UIPopUpScreen::Hide();
}

void RealPvpSeasonAnnouncementPopup::OnRealPvp() {
    UIScreenController::CloseTopPopup();
}

void RealPvpSeasonAnnouncementPopup::remapReferences(const eng::CloneMap& map) {
    labelCurrentRank = map.map(labelCurrentRank);
    labelCurrentRankTip = map.map(labelCurrentRankTip);
    spriteRankIcon = map.map(spriteRankIcon);
}

void RealPvpSeasonAnnouncementPopup::registerType() {
    using P = RealPvpSeasonAnnouncementPopup;
    eng::TypeRegistry::add<P>("RealPvpSeasonAnnouncementPopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, labelCurrentRank),
                               ENG_FIELD(P, labelCurrentRankTip), ENG_FIELD(P, spriteRankIcon)});
}

// ---- the season title ----------------------------------------------------------------------------

int RealPVPSeasonTitle::SeasonNumber(const std::string& seasonName) {
    // Characters, not bytes: a Chinese season name ("第12季") has multi-byte characters.
    std::vector<std::size_t> starts;
    // In UTF-8 a byte of the form 10xxxxxx continues a character, so the bytes that pass this test
    // mark where characters start.
    for (std::size_t i = 0; i < seasonName.size(); ++i)
        if ((static_cast<unsigned char>(seasonName[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() < 3) return 0;
    // Cuts off the first character and the last two: in "第12赛季" the characters start at bytes 0,
    // 3, 4, 5 and 8, so bytes 3 up to 5 remain, which is "12". A name of exactly three characters
    // leaves nothing and gives 0.
    const std::size_t from = starts[1];
    const std::size_t to = starts[starts.size() - 2];
    if (to <= from) return 0;
    int value = 0;
    const char* b = seasonName.data() + from;
    const char* e = seasonName.data() + to;
    const auto [end, ec] = std::from_chars(b, e, value);
    // The whole middle part must be a number. A stray character, or a value too large for int,
    // gives 0.
    return ec == std::errc{} && end == e ? value : 0;
}

// The season name is read once, when the object starts. A name without a readable number leads to
// the sprite for 0.
void RealPVPSeasonTitle::start() {
    const int n = SeasonNumber(RealPVPManager::Instance().DataControl().Season_Name());
    if (_spriteTitles) {
        _spriteTitles->spriteName = std::string(kNumberPrefix) + std::to_string(n);
        _spriteTitles->makePixelPerfect();
    }
    if (_table) _table->repositionNow = true;
}

void RealPVPSeasonTitle::remapReferences(const eng::CloneMap& map) {
    _spriteTitles = map.map(_spriteTitles);
    _table = map.map(_table);
}

void RealPVPSeasonTitle::registerType() {
    using T = RealPVPSeasonTitle;
    eng::TypeRegistry::add<T>("RealPVPSeasonTitle", {ENG_FIELD(T, _spriteTitles), ENG_FIELD(T, _table)});
}

// ---- the rank-list reward table ------------------------------------------------------------------

std::string AwardListItem::RangeText(const AwardData& data) {
    // A range of one place is written as a single number: 3 to 3 gives "3", while 4 to 10 gives
    // "4~10".
    if (data.range == data.rangeUp) return std::to_string(data.range);
    return std::to_string(data.range) + "~" + std::to_string(data.rangeUp);
}

// `format` is the key of a text whose placeholder takes the place range, not the text itself.
void AwardListItem::SetData(const std::string& format, const AwardData& data) {
    node().activate(true);
    if (labelTitle) labelTitle->text = Strings::Get(std::string_view(format), {RangeText(data)});
    // The title is already set at this point; without a parent or a first cell to copy, the row
    // shows no awards.
    if (!transParnt || awardItems.empty() || !awardItems.front()) return;
    const std::vector<AwardItems*> cells =
        Utils::ArrangeChildrenNumber(*transParnt, static_cast<int>(data.awards.size()), *awardItems.front());
    // Both sizes bound the loop, as the helper decides how many cells it returns. A null award
    // leaves its cell as it is.
    for (std::size_t i = 0; i < cells.size() && i < data.awards.size(); ++i)
        if (cells[i] && data.awards[i]) cells[i]->SetData(*data.awards[i]);
}

void AwardListItem::Hide() {
    node().activate(false);
}

void AwardListItem::remapReferences(const eng::CloneMap& map) {
    labelTitle = map.map(labelTitle);
    for (auto*& a : awardItems) a = map.map(a);
    transParnt = map.map(transParnt);
}

void AwardListItem::registerType() {
    using T = AwardListItem;
    eng::TypeRegistry::add<T>("AwardListItem",
                              {ENG_FIELD(T, labelTitle), ENG_FIELD(T, awardItems), ENG_FIELD(T, transParnt)});
}

void AwardListPopup::SetRewardData(const std::vector<std::string>& titles, const std::vector<int>& titleIndex,
                                   const std::vector<AwardData>& items) {
    node().activate(true);
    // The node is activated on each call, but the content is built on the first one only: later
    // titles or awards do not reach the table while the flag is set.
    if (m_isInited) return;
    m_isInited = true;
    const bool region = OnlineSettings::instance().RealPvpRank_Region();
    // Scrolling and the list's height on the panel depend on whether the region ranking is
    // switched on, as does the extra rule label below.
    if (scroll_award) {
        scroll_award->setEnabled(region);
        scroll_award->node().xform().setLocalPosition({0, region ? -27.2f : -16.11f, 0});
    }
    if (labelRankRule_Region) labelRankRule_Region->node().activate(region);
    if (!tranParnts) return;
    // The first label is the template for the others, so without it no more are made. The vector
    // only grows here; labels left over are hidden further down. The award rows below work the
    // same way.
    if (!labelTitle.empty() && labelTitle.front())
        while (labelTitle.size() < titles.size())
            labelTitle.push_back(Utils::ArrangeChildrenNumber_One(*tranParnts, *labelTitle.front()));
    if (!listAwardItems.empty() && listAwardItems.front())
        while (listAwardItems.size() < items.size())
            listAwardItems.push_back(Utils::ArrangeChildrenNumber_One(*tranParnts, *listAwardItems.front()));
    for (std::size_t k = 0; k < listAwardItems.size(); ++k) {
        if (!listAwardItems[k]) continue;
        if (k < items.size())
            listAwardItems[k]->SetData("REAL_PVP_Rank_Index", items[k]);
        else
            listAwardItems[k]->Hide();
    }
    for (std::size_t k = 0; k < labelTitle.size(); ++k) {
        ui::Label* l = labelTitle[k];
        if (!l) continue;
        if (k >= titles.size()) {
            l->node().activate(false);
            continue;
        }
        l->node().activate(true);
        l->text = titles[k];
        // Titles and award rows share one parent, so a title's place counts the rows before it
        // plus the k titles already placed. With title indices 0 and 3, title 0 goes to place 0
        // and title 1 to 3 + 1 = 4, after three rows. Going through k in rising order matters,
        // since each placed title shifts what follows. A missing index counts as 0.
        const int at = (k < titleIndex.size() ? titleIndex[k] : 0) + static_cast<int>(k);
        l->node().setSiblingIndex(at);
    }
    // Asked for after the order and visibility of the children are final, since the table arranges
    // them by both.
    if (table) table->repositionNow = true;
}

void AwardListPopup::remapReferences(const eng::CloneMap& map) {
    for (auto*& l : labelTitle) l = map.map(l);
    for (auto*& a : listAwardItems) a = map.map(a);
    tranParnts = map.map(tranParnts);
    table = map.map(table);
    labelRankRule_Region = map.map(labelRankRule_Region);
    scroll_award = map.map(scroll_award);
}

void AwardListPopup::registerType() {
    using T = AwardListPopup;
    eng::TypeRegistry::add<T>(
        "AwardListPopup",
        {ENG_FIELD(T, labelTitle), ENG_FIELD(T, listAwardItems), ENG_FIELD(T, tranParnts),
         ENG_FIELD(T, table), ENG_FIELD(T, labelRankRule_Region), ENG_FIELD(T, scroll_award)});
}
