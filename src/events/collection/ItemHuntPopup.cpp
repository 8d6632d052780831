/*
 * Fills the weekly hunt popup and its period cells from WeeklyHuntManager and keeps the running
 * cell's sticker counting down. Init looks up the layout once; Show resets the stacking height and
 * runs HandleData, which makes the cells at first use, picks currentActiveCell and passes the
 * cells to UpdateCell from top to bottom. UpdateCell lowers _currentHeight and sets endDate, from
 * which update works out the sticker's time. Hide takes back what UpdateCell changed on the
 * running cell, so showings and hidings have to come in pairs.
 */
#include "events/collection/ItemHuntPopup.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityPageKit.h"
#include "events/collection/WeeklyHuntWidgets.h"
#include "framework/text/ProfileClock.h"
#include "meta/models/PrizeIconPrefabReferences.h"
#include "meta/models/PrizePositionData.h"
#include "ui/celebration/PrizeModelView.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/TimerHelper.h"

using Id = WeeklyHuntManager::PrizePeriodId;
using Status = WeeklyHuntManager::PeriodStatus;
using activitypage::Find;
using activitypage::SetText;
using Tovrik::TimeSpan;

namespace {

// Both overloads accept null, since a part may be missing from the layout.
void Reveal(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void Reveal(ui::Widget* w, bool on) {
    if (w) w->node().activate(on);
}
std::string Format1(std::string_view id, int arg) {
    return Strings::Get(id, {std::to_string(arg)});
}
// When Strings::Format reports failure the format itself is returned, so a title shows with its
// placeholder unfilled rather than not at all.
std::string WithAmount(const std::string& format, int amount) {
    std::string out;
    return Strings::Format(format, {std::to_string(amount)}, out) ? out : format;
}
void MoveY(eng::Node* n, float dy) {
    if (!n) return;
    const eng::Vec3 p = n->xform().localPosition();
    n->xform().setLocalPosition({p.x, p.y + dy, p.z});
}

}  // namespace

// ---- the cell -----------------------------------------------------------------------------------------

void ItemHuntPopupCell::RefreshProgressBar(int current, int total) {
    // The casts keep 3 of 12 from becoming 0 in an integer division, and a count beyond the total
    // is held at 1.
    progress_ =
        total == 0 ? 1.0f : std::clamp(static_cast<float>(current) / static_cast<float>(total), 0.0f, 1.0f);
    if (activeProgressFill) {
        // The fill is placed by its middle, so it has to shift as it grows to keep its left end at
        // -100. With 3 of 12 the progress is 0.25, the width 50 and x = -100 + 25 = -75, so the
        // fill spans -100 to -50. The width never drops below 1, even at progress 0.
        const float w = std::max(1.0f, kBarWidth * progress_);
        activeProgressFill->width = static_cast<int>(w);
        const eng::Vec3 p = activeProgressFill->node().xform().localPosition();
        activeProgressFill->node().xform().setLocalPosition({-kBarWidth / 2 + w / 2, p.y, p.z});
    }
    SetText(activeProgressText, std::to_string(current) + " / " + std::to_string(total));
}

void ItemHuntPopupCell::SetTheStickerContent(TimeSpan timeLeft) {
    // Stored before the branch, because UpdateStickerCounter takes the time from expireTime.
    expireTime = timeLeft;
    const long long days = timeLeft.Days();
    if (days < 1) {
        UpdateStickerCounter();
        return;
    }
    SetText(stickerTextTop, days == 1 ? Strings::Get("ITEM_HUNT_ONE_DAY")
                                      : Format1("ITEM_HUNT_N_DAYS", static_cast<int>(days)));
    SetText(stickerTextBot, Strings::Get("ITEM_HUNT_LEFT"));
}

void ItemHuntPopupCell::UpdateStickerCounter() {
    // A hidden label is not written, so the sticker has to be revealed before its content is set,
    // as UpdateCell does.
    if (!stickerTextTop || !stickerTextTop->node().isActiveInTree() || !stickerTextTop->enabled()) return;
    // An end already past counts as zero, which keeps minus signs out of the clock.
    TimeSpan t = expireTime.ticks < 0 ? TimeSpan{} : expireTime;
    const int seconds = static_cast<int>(t.ticks / TimeSpan::TicksPerSecond);
    // The text is rebuilt only when the whole second changes. _totalSeconds starts at -1, which no
    // clamped time equals, so even a first time of 0 gets written.
    if (seconds == _totalSeconds) return;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.Hours(), t.Minutes(), t.Seconds());
    stickerTextTop->text = buf;
    SetText(stickerTextBot, Strings::Get("ITEM_HUNT_LEFT"));
    _totalSeconds = seconds;
}

// The models are cloned under the popup's node and not under the cell, so switching the cell's own
// groups does not hide them.
void ItemHuntPopupCell::HidePrizeIcon() {
    if (prizeIcon) prizeIcon->activate(false);
    if (presentIcon) presentIcon->activate(false);
}

// The map turns each layout pointer copied from the template into the matching part of the clone.
// A field added to the list in registerType needs its line here too. prizeIcon and presentIcon are
// left out because Show3dPrizeIcon makes them later for each cell.
void ItemHuntPopupCell::remapReferences(const eng::CloneMap& map) {
    cellBackground = map.map(cellBackground);
    activeLabels = map.map(activeLabels);
    activePeriodTitle = map.map(activePeriodTitle);
    activeMainTitle = map.map(activeMainTitle);
    inactiveLabels = map.map(inactiveLabels);
    inactivePeriodTitle = map.map(inactivePeriodTitle);
    inactiveMainTitle = map.map(inactiveMainTitle);
    iconsGroup = map.map(iconsGroup);
    spriteCircleBg = map.map(spriteCircleBg);
    spriteCirclePrizeCompleted = map.map(spriteCirclePrizeCompleted);
    spriteCirclePrizeFailed = map.map(spriteCirclePrizeFailed);
    spriteCirclePrizeUnknown = map.map(spriteCirclePrizeUnknown);
    activeProgressSlider = map.map(activeProgressSlider);
    activeProgressFill = map.map(activeProgressFill);
    activeProgressText = map.map(activeProgressText);
    inactiveProgressGroup = map.map(inactiveProgressGroup);
    inactiveProgressText = map.map(inactiveProgressText);
    stickerGroup = map.map(stickerGroup);
    stickerTextTop = map.map(stickerTextTop);
    stickerTextBot = map.map(stickerTextBot);
}

#define C_FIELD(f) ENG_FIELD(ItemHuntPopupCell, f)
void ItemHuntPopupCell::registerType() {
    eng::TypeRegistry::add<ItemHuntPopupCell>(
        "ItemHuntPopupCell", {C_FIELD(cellBackground),          C_FIELD(activeLabels),
                              C_FIELD(activePeriodTitle),       C_FIELD(activeMainTitle),
                              C_FIELD(inactiveLabels),          C_FIELD(inactivePeriodTitle),
                              C_FIELD(inactiveMainTitle),       C_FIELD(iconsGroup),
                              C_FIELD(spriteCircleBg),          C_FIELD(spriteCirclePrizeCompleted),
                              C_FIELD(spriteCirclePrizeFailed), C_FIELD(spriteCirclePrizeUnknown),
                              C_FIELD(activeProgressSlider),    C_FIELD(activeProgressFill),
                              C_FIELD(activeProgressText),      C_FIELD(inactiveProgressGroup),
                              C_FIELD(inactiveProgressText),    C_FIELD(stickerGroup),
                              C_FIELD(stickerTextTop),          C_FIELD(stickerTextBot)});
}
#undef C_FIELD

// ---- the popup ----------------------------------------------------------------------------------------

void ItemHuntPopup::Init() {
    UIScreen::Init();
    eng::Node& root = node();
    popupAnchor_ = root.findChild("PopupAnchor");
    bubble_ = root.findChild("Bubble");
    bubbleSpriteShadow = Find<ui::Sprite>(root, "BubbleShadow");
    mainTitle = Find<ui::Label>(root, "Title");
    mainSubtitle = Find<ui::Label>(root, "Subtitle");
    bgOutline = Find<ui::Sprite>(root, "Outline");
    bgFill = Find<ui::Sprite>(root, "Fill");
    bottomtext = root.findChild("Bottom/BottomText");
    bottomTitle = Find<ui::Label>(root, "Bottom/BottomText/Title");
    bottomSubtitle = Find<ui::Label>(root, "Bottom/BottomText/Subtitle");
    m_endTimer = root.findChild("EndTimer");
    m_endTimerLabel = Find<ui::Label>(root, "EndTimer/Label");
    m_timerHelper = Find<UI::Generic::TimerHelper>(root, "Countdown");
    modelView_ = Find<PrizeModelView>(root, "PrizeModelView");
    iconReferences = root.get<PrizeIconPrefabReferences>();
    // Despite their names these two hold heights. They must be read before HandleData first
    // overwrites the sprites, as it writes them back when all four periods are shown.
    if (bgOutline) _originalBGOutlineScale = bgOutline->height;
    if (bgFill) _originalBGFillScale = bgFill->height;
    InitTimer();
}

void ItemHuntPopup::InitTimer() {
    // The countdown stands where the layout puts it, below the cells.
    if (!m_timerHelper) return;
    m_timerHelper->SetTimerColors(GlobalColorsGenerated::WEEKLYHUNT_TIMER_TEXT,
                                  GlobalColorsGenerated::WEEKLYHUNT_TIMER_BG);
    m_timerHelper->SetAlignment(UI::Generic::TimerHelper::HorizontalAlignment::Center);
}

void ItemHuntPopup::Show() {
    UIPopUpScreen::Show();
    // Comes before HandleData, which reads the prizes this call settles.
    WeeklyHuntManager::SetAlternativeHuntPrizeData();
    // The previous showing left the height below its last cell; without the reset the cells would
    // stack on downwards from there.
    _currentHeight = FIRST_CELL_STARTING_Y;
    PlaceHuntIcon();
    HandleData();
}

// The token is made at the first showing that finds its template, the model view and the bubble,
// and is only switched on after that. If one of them is missing nothing is cloned and huntIcon_
// stays null, so the next showing tries again.
void ItemHuntPopup::PlaceHuntIcon() {
    if (huntIcon_) {
        huntIcon_->activate(true);
        return;
    }
    const auto tpl = eng::Resources::loadTemplate("Prefabs/UI/ItemHunt/HuntIcon");
    if (!tpl || !modelView_ || !bubble_) return;
    eng::Node& icon = world().clone(*tpl, &node());
    modelView_->Adopt(icon);
    PrizePositionData::TransformValues v;
    // Over the bubble itself: the offset the token is given elsewhere is in the model's own units,
    // which the fitted scale here would multiply far off the bubble.
    v.PositionOffset = {0, 0, 0};
    v.RotationOffset = WeeklyHuntManager::HUNT_ITEM_ROTATION;
    v.ScaleOffset = WeeklyHuntManager::HUNT_ITEM_SCALE_OFFSET;
    PrizePositionData::PositionModel(v, icon, bubble_->get<ui::Widget>(), false, modelView_->Camera());
    huntIcon_ = &icon;
}

void ItemHuntPopup::HandleData() {
    if (mainTitle) {
        mainTitle->text = Strings::Get("WEEKLY_HUNT_TITLE");
        mainTitle->color = GlobalColors::WEEKLYHUNT_COLOR_TOPTITLE;
    }
    if (mainSubtitle) {
        mainSubtitle->text = Strings::Get("WEEKLY_HUNT_SUBTITLE");
        mainSubtitle->color = GlobalColorsGenerated::WEEKLYHUNT_CITY_NAME;
    }
    if (auto* s = bubble_ ? bubble_->get<ui::Sprite>() : nullptr)
        s->color = GlobalColorsGenerated::WEEKLYHUNT_SPLASH;
    if (bubbleSpriteShadow) {
        bubbleSpriteShadow->setEnabled(true);
        bubbleSpriteShadow->color = GlobalColorsGenerated::WEEKLYHUNT_SPLASH_SHADOW;
    }
    // With the last period hidden the fourth place of cells_ stays null, which the loop over the
    // periods and Hide both allow for.
    const int shown = WeeklyHuntManager::HIDE_LAST_PERIOD ? 3 : 4;
    if (!_instantiatedPeriodCells) {
        // Set before the load, so the cells are made at most once; if the template does not load,
        // cells_ stays null and the rest of the popup is still filled.
        _instantiatedPeriodCells = true;
        const auto tpl = eng::Resources::loadTemplate(kCellTemplate);
        if (tpl && popupAnchor_)
            for (int i = 0; i < shown; ++i)
                cells_[static_cast<std::size_t>(i)] =
                    world().clone(*tpl, popupAnchor_).get<ItemHuntPopupCell>();
    }
    const Id running = WeeklyHuntManager::GetActivePeriode();
    // Period ids count from 1 and cells_ from 0, so period 2 is cells_[1]. This has to be settled
    // before the loop, because UpdateCell knows the running cell by comparing its address with
    // this pointer.
    currentActiveCell = running == Id::None ? nullptr : cells_[static_cast<std::size_t>(running) - 1];
    // The order matters: each cell takes its place from the height the one above it left.
    for (int i = 1; i <= 4; ++i)
        if (ItemHuntPopupCell* c = cells_[static_cast<std::size_t>(i - 1)])
            UpdateCell(*c, WeeklyHuntManager::GetPrizeDataForPeriod(static_cast<Id>(i)), static_cast<Id>(i));
    if (WeeklyHuntManager::HIDE_LAST_PERIOD) {
        if (bgOutline) bgOutline->height = SHORT_OUTLINE_Y;
        if (bgFill) bgFill->height = SHORT_FILL_Y;
    } else {
        if (bgOutline) bgOutline->height = _originalBGOutlineScale;
        if (bgFill) bgFill->height = _originalBGFillScale;
    }
    // The countdown and the closing texts exclude each other, so each branch also switches off
    // what the other one shows.
    if (WeeklyHuntManager::IsAnyPeriodActive() || running != Id::None) {
        Reveal(bottomTitle, false);
        Reveal(bottomSubtitle, false);
        if (m_timerHelper) {
            m_timerHelper->node().activate(true);
            // To the end of the whole hunt, not of the running period.
            m_timerHelper->StartTimer(WeeklyHuntManager::GetLastPrize().periodEndDate -
                                      ProfileClock::NowLocal());
        }
        Reveal(m_endTimer, false);
    } else {
        if (bottomTitle) {
            bottomTitle->text = Strings::Get("WEEKLY_HUNT_ENDED_TITLE");
            bottomTitle->color = GlobalColors::WEEKLYHUNT_COLOR_BOTTITLE;
        }
        if (bottomSubtitle) {
            bottomSubtitle->text = Strings::Get("WEEKLY_HUNT_ENDED_SUBTITLE");
            bottomSubtitle->color = GlobalColors::WEEKLYHUNT_COLOR_BOTSUBTITLE;
        }
        Reveal(bottomTitle, true);
        Reveal(bottomSubtitle, true);
        if (bottomtext)
            bottomtext->xform().setLocalPosition(
                WeeklyHuntManager::HIDE_LAST_PERIOD ? _bottomTextShortPosition : _bottomTextOriginalPosition);
        if (m_timerHelper) {
            m_timerHelper->StopTimer();
            m_timerHelper->node().activate(false);
        }
        Reveal(m_endTimer, true);
        // Only -1 is read as a hunt that has not begun; any other state gives the ended text.
        SetText(m_endTimerLabel,
                Strings::Get(WeeklyHuntManager::HuntStillActiveState() == -1 ? "WEEKLY_HUNT_TITLE_NOT_START"
                                                                             : "WEEKLY_HUNT_TITLE_END"));
    }
}

// The running cell is filled in the first half, which returns; the others go by their period's
// status. Groups are switched off as well as on, because the cells are reused and a period may
// have changed its state since the last showing.
void ItemHuntPopup::UpdateCell(ItemHuntPopupCell& cell, const WeeklyHuntManager::WeeklyHuntPeriodData& data,
                               Id period) {
    const bool active = &cell == currentActiveCell;
    const WeeklyHuntManager::PrizeData prize = WeeklyHuntManager::GetPrizeForPeriod(period);
    const Status status = WeeklyHuntManager::GetPeriodStatus(period);
    const bool hidden = WeeklyHuntManager::GetHiddenUntilUnlockedForPeriod(period);
    // Two zeros count as won too, in line with the full bar that RefreshProgressBar gives a total
    // of 0.
    const bool won = data.itemsCollected == data.itemsToColect;
    auto& x = cell.node().xform();
    const eng::Vec3 p = x.localPosition();
    // The cells stack from their tops; a cell's layout stands on its middle, so the taller running
    // cell goes down by its extra half height and keeps its gap to the cell above.
    const float grow = active ? (ACTIVE_CELL_HEIGHT - DEFAULT_CELL_HEIGHT) / 2 : 0.0f;
    // With the second period running the cells land at 130, 30, -70 and -150. The first takes 73 +
    // 7 = 80 and leaves 50; the running one stands 20 lower, at 30, and takes 113 + 7 = 120 from
    // the 50, which leaves -70 for the third. Its top is then at 86.5, 7 below the first cell's
    // bottom at 93.5.
    x.setLocalPosition({p.x, _currentHeight - grow, p.z});
    _currentHeight -= GAP_CELLS + (active ? ACTIVE_CELL_HEIGHT : DEFAULT_CELL_HEIGHT);
    if (active) {
        // A hidden prize stays a present until the period is won; then its own model takes over.
        Show3dPrizeIcon(cell, period, hidden && !won);
        if (cell.cellBackground) cell.cellBackground->height = static_cast<int>(ACTIVE_CELL_HEIGHT);
        // A relative move, taken back by ResetCell in Hide; repeated without that, it would add
        // up.
        MoveY(cell.iconsGroup, -7);
        Reveal(cell.activeLabels, true);
        Reveal(cell.activeProgressSlider, true);
        Reveal(cell.stickerGroup, true);
        Reveal(cell.inactiveLabels, false);
        Reveal(cell.inactiveProgressGroup, false);
        Reveal(cell.spriteCirclePrizeUnknown, false);
        Reveal(cell.spriteCirclePrizeFailed, false);
        Reveal(cell.spriteCirclePrizeCompleted, won);
        // A prize without a long title (the token boxes) shows its short one rather than nothing.
        std::string title = WeeklyHuntManager::GetPrizeTitle(prize);
        if (title.empty()) title = WeeklyHuntManager::GetPrizeTitleShort(prize);
        // The prize's name is held back under the same condition as its model above.
        SetText(cell.activeMainTitle, !won && hidden ? Format1("WEEKLY_HUNT_HIDDEN_PRIZE_TITLE", prize.amount)
                                                     : WithAmount(title, prize.amount));
        // Kept for update, which works out the remaining time from it anew.
        endDate = data.periodEndDate;
        cell.SetTheStickerContent(endDate - ProfileClock::NowLocal());
        SetText(cell.activePeriodTitle, Strings::Get(std::string_view(data.periodTitle)));
        cell.RefreshProgressBar(data.itemsCollected, data.itemsToColect);
        return;
    }
    Reveal(cell.activeLabels, false);
    Reveal(cell.activeProgressSlider, false);
    Reveal(cell.stickerGroup, false);
    Reveal(cell.inactiveLabels, true);
    Reveal(cell.inactiveProgressGroup, true);
    SetText(cell.inactivePeriodTitle, Strings::Get(std::string_view(data.periodTitle)));
    switch (status) {
        case Status::Unstarted:
            // The unknown mark and the present exclude each other: a hidden prize gets the
            // present, any other unstarted one the mark and no model.
            Reveal(cell.spriteCirclePrizeUnknown, !hidden);
            Reveal(cell.spriteCirclePrizeCompleted, false);
            Reveal(cell.spriteCirclePrizeFailed, false);
            SetText(cell.inactiveMainTitle, Strings::Get(hidden ? "WEEKLY_HUNT_HIDDEN_PRIZE_TITLE_SHORT"
                                                                : "WEEKLY_HUNT_PERIOD_NOTSTARTED_TITLE"));
            SetText(cell.inactiveProgressText,
                    Format1("WEEKLY_HUNT_PERIOD_NOTSTARTED_SUBTITLE", data.itemsToColect));
            if (hidden) Show3dPrizeIcon(cell, period, true);
            break;
        case Status::Expired:
            Reveal(cell.spriteCirclePrizeUnknown, false);
            Reveal(cell.spriteCirclePrizeCompleted, won);
            Reveal(cell.spriteCirclePrizeFailed, !won);
            // A missed prize gets no model, only the failed mark; models from an earlier showing
            // were switched off by Hide.
            if (won) Show3dPrizeIcon(cell, period, false);
            SetText(cell.inactiveMainTitle,
                    WithAmount(WeeklyHuntManager::GetPrizeTitleShort(prize), prize.amount));
            SetText(cell.inactiveProgressText,
                    std::to_string(data.itemsCollected) + " / " + std::to_string(data.itemsToColect));
            break;
        case Status::Current:
            break;
    }
}

// Makes both the prize model and the present at first need, whichever is asked for, and keeps them
// on the cell; later calls switch between them and place the one shown. The model made first stays
// with the cell, as the prize is only looked up for a template while prizeIcon is null.
void ItemHuntPopup::Show3dPrizeIcon(ItemHuntPopupCell& cell, Id period, bool showPresentIcon) {
    if (!modelView_) return;
    const WeeklyHuntManager::PrizeData prize = WeeklyHuntManager::GetPrizeForPeriod(period);
    if (!cell.prizeIcon && iconReferences)
        if (const auto tpl = iconReferences->GetPrefab(prize)) {
            eng::Node& m = world().clone(*tpl, &node());
            modelView_->Adopt(m);
            cell.prizeIcon = &m;
        }
    if (!cell.presentIcon) {
        // The colour completes the template name, so period one loads HiddenPrize_blue, while
        // three and four share red. An id outside the four is logged and keeps the green set here.
        const char* colour = "green";
        switch (period) {
            case Id::PeriodOne:
                colour = "blue";
                break;
            case Id::PeriodTwo:
                colour = "green";
                break;
            case Id::PeriodThree:
            case Id::PeriodFour:
                colour = "red";
                break;
            default:
                eng::Log::error("Hunt Period not available for present!");
                break;
        }
        if (const auto tpl = eng::Resources::loadTemplate(
                std::string("Prefabs/Celebration/Boxes/HiddenPrize_") + colour)) {
            eng::Node& m = world().clone(*tpl, &node());
            modelView_->Adopt(m);
            cell.presentIcon = &m;
        }
    }
    const ui::Widget* guide = cell.spriteCircleBg;
    if (showPresentIcon) {
        if (cell.prizeIcon) cell.prizeIcon->activate(false);
        if (cell.presentIcon) {
            cell.presentIcon->activate(true);
            PrizePositionData::PositionModel(PrizePositionData::PRESENT, *cell.presentIcon, guide, true,
                                             modelView_->Camera());
        }
        return;
    }
    if (cell.presentIcon) cell.presentIcon->activate(false);
    if (!cell.prizeIcon) return;
    cell.prizeIcon->activate(true);
    const auto values = PrizePositionData::GetPrizePositioningData(prize);
    if (!values) return;  // the model keeps its place
    PrizePositionData::PositionModel(values, *cell.prizeIcon, guide, false, modelView_->Camera());
}

// Runs the clock in the last day only; with a day or more left the text set at the showing stands.
// Nothing happens while no period runs or after Hide, which clears currentActiveCell.
void ItemHuntPopup::update() {
    if (!currentActiveCell) return;
    const TimeSpan left = endDate - ProfileClock::NowLocal();
    if (left.Days() < 1) currentActiveCell->SetTheStickerContent(left);
}

// Gives a cell the look of a period that is not running. Height and icon offset are restored on
// the running cell alone, since UpdateCell changes them on no other, so this has to run before
// Hide clears currentActiveCell.
void ItemHuntPopup::ResetCell(ItemHuntPopupCell* cell) {
    if (!cell) {
        eng::Log::error("Attempted to reset a null cell");
        return;
    }
    Reveal(cell->activeLabels, false);
    Reveal(cell->activeProgressSlider, false);
    Reveal(cell->stickerGroup, false);
    Reveal(cell->inactiveLabels, true);
    Reveal(cell->inactiveProgressGroup, true);
    if (cell == currentActiveCell) {
        if (cell->cellBackground) cell->cellBackground->height = static_cast<int>(DEFAULT_CELL_HEIGHT);
        MoveY(cell->iconsGroup, 7);
    }
}

void ItemHuntPopup::Hide() {
    UIPopUpScreen::Hide();
    for (ItemHuntPopupCell* c : cells_)
        if (c) c->HidePrizeIcon();
    // ResetCell logs a null cell as an error. The first three are expected to exist, while the
    // fourth is tested beforehand because it is rightly null when the last period is hidden.
    for (int i = 0; i < 3; ++i) ResetCell(cells_[static_cast<std::size_t>(i)]);
    if (cells_[3]) ResetCell(cells_[3]);
    if (huntIcon_) huntIcon_->activate(false);
    currentActiveCell = nullptr;
}

// Covers the cell and the two hunt widgets as well, so a caller needs this one call for all four
// types.
void ItemHuntPopup::registerTypes() {
    ItemHuntPopupCell::registerType();
    UIWeeklyHuntLabelChanger::registerType();
    WeeklyHuntIconPositioning::registerType();
    eng::TypeRegistry::add<ItemHuntPopup>("ItemHuntPopup", {UISCREEN_FIELDS(ItemHuntPopup)});
}
