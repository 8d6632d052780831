/*
 * Shows a long ranking through a few row objects that are reused as the list is dragged. InitData
 * copies the entries, picks the first one to show, lays out the rows and routes their drag events
 * here. Drags and the glide after them both go through Shift, which moves the whole list and
 * carries a row from one end to the other for each row height travelled. CheckIsBorder then pulls
 * the list back inside the limits that InitData worked out. The order of rankItems is the order on
 * screen, and its front row stands for entry startIndex.
 */
#include "pvp/home/RealPvpRankListControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Widget.h"
#include "pvp/core/RealPvpRaceWidgets.h"
#include "pvp/realtime/RealPvpRankItem.h"

using Entry = RealPvpListPlayerConfig;

void RealPvpRankListControl::awake() {
    // InitData returns to this position before applying its own offset, so repeated fills do not
    // add up.
    yInit = node().xform().localPosition();
}

void RealPvpRankListControl::onDisable() {
    // Stopping the routines can cut Glide off before it gives dragging back, so canDrag is
    // restored here; otherwise the list would ignore drags when shown again.
    needMove = canDrag = true;
    stopAllRoutines();
    glide_ = 0;
    Init();
}

void RealPvpRankListControl::Init() {
    for (RealPvpRankItem* row : rankItems)
        if (row) row->Hide();
}

void RealPvpRankListControl::SetBar(float value) {
    if (scrollBar) scrollBar->setValue(std::isfinite(value) ? value : 0.0f);
}

void RealPvpRankListControl::Show(RealPvpRankItem& row, int index) {
    // There is no bounds check here: callers must pass an index below the number of entries.
    const Entry& e = rankPlayers_[static_cast<std::size_t>(index)];
    row.node().setName(std::to_string(e.Rank()));
    row.SetData(e, e.Rank(), false);
}

void RealPvpRankListControl::InitData(const std::optional<Entry>& selfConfig,
                                      const std::vector<Entry>& players) {
    // A refill takes effect only after initData has been cleared; until then a second call leaves
    // the entries and the position alone.
    if (initData) return;
    rankPlayers_ = players;
    initData = true;
    moveData = 0;
    node().xform().setLocalPosition(yInit);
    const int count = static_cast<int>(rankPlayers_.size());
    const int rows = static_cast<int>(rankItems.size());
    maxPlayers = std::min(RealPvpRankControl::MaxRankListNum, count);
    const int rank = selfConfig ? selfConfig->Rank() : 0;
    // A list without an own entry starts at its top, as an unranked player's does: the start of an
    // earlier fill would leave a short list blank.
    if (rank > 0 && rank <= RealPvpRankControl::MaxRankListNum && rank > currnetValue - 2) {
        // The own entry comes first unless that would start too near the end. With 50 entries, a
        // maximum of at least 50 and currnetValue 6, rank 20 starts at index 19, while rank 50 is
        // held at 46.
        startIndex = std::max(0, std::min(rank - 1, maxPlayers + 2 - currnetValue));
        // Scrolled back to the start, entry 0 has local y vH * (startIndex + 1), so this limit
        // puts it exactly at yInit.y.
        minMoveY = yInit.y - vH * static_cast<float>(startIndex + 1);
        maxMoveY = yInit.y + vH * static_cast<float>(count + 2 - startIndex - currnetValue);
    } else {
        startIndex = 0;
        minMoveY = yInit.y - vH;
        maxMoveY = yInit.y + vH * static_cast<float>(count + 1 - currnetValue);
    }
    // A short list makes the span zero or negative, and the bar then stays at 0 instead of
    // dividing by it.
    const int span = count - 2 - currnetValue;
    SetBar(span > 0 ? static_cast<float>(startIndex) / static_cast<float>(span) : 0.0f);
    for (int i = 0; i < rows; ++i) {
        RealPvpRankItem* row = rankItems[static_cast<std::size_t>(i)];
        if (!row) continue;
        // Rows past a short list's end would keep what an earlier fill showed.
        if (i >= count) {
            row->Hide();
            continue;
        }
        // The handlers are attached before the next check because a row hidden there can still be
        // carried to the top and shown when the player scrolls back. They hold a reference, so a
        // drag that outlives the list does nothing.
        if (auto* relay = row->node().get<InventoryItem>()) {
            const eng::Ref<RealPvpRankListControl> self(this);
            relay->move = [self](eng::Vec2 d) {
                if (self) self->OnMove(d);
            };
            relay->endDrag = [self] {
                if (self) self->OnDragEnd();
            };
        }
        if (startIndex + i >= count) {
            row->Hide();
            continue;
        }
        // Row 0 stands at vH, row 1 at 0 and row 2 at -vH.
        row->node().xform().setLocalPosition({0, vH - static_cast<float>(i) * vH, 0});
        Show(*row, startIndex + i);
    }
    // The first row stands a row above the list's origin: the list starts one row lower.
    const eng::Vec3 p = node().xform().localPosition();
    node().xform().setLocalPosition({p.x, p.y - vH * moveSpeed, p.z});
}

void RealPvpRankListControl::OnMove(eng::Vec2 delta) {
    // canDrag is false while a glide runs, so a drag cannot push the list at the same time.
    if (!canDrag || !needMove) return;
    moveDelta = delta;
    Shift(delta.y / moveSpeed);
}

void RealPvpRankListControl::Shift(float dy) {
    const eng::Vec3 p = node().xform().localPosition();
    node().xform().setLocalPosition({p.x, p.y + dy, p.z});
    moveData += dy;
    if (std::fabs(moveData) <= vH || rankItems.empty()) return;
    const int count = static_cast<int>(rankPlayers_.size());
    // Whole rows only, with the remainder kept for the next move: at vH 100, a moveData of 250
    // gives two steps and leaves 50.
    const int steps = static_cast<int>(std::trunc(moveData / vH));
    auto rowAt = [](RealPvpRankItem* r) { return r ? r->node().xform().localPosition() : eng::Vec3{}; };
    if (moveData < 0) {
        // At the top there is no earlier entry to show. The distance stays in moveData, so moving
        // back the other way cancels it before rows change again.
        if (startIndex == 0) return;
        for (int k = 0; k < -steps && startIndex > 0; ++k) {
            RealPvpRankItem* last = rankItems.back();
            // Read before the reorder; afterwards the front would be the moved row itself.
            const eng::Vec3 top = rowAt(rankItems.front());
            rankItems.pop_back();
            rankItems.insert(rankItems.begin(), last);
            --startIndex;
            if (last) {
                last->node().xform().setLocalPosition(top + eng::Vec3{0, vH, 0});
                Show(*last, startIndex);
            }
            moveData += vH;
            SetBar(count > 0 ? static_cast<float>(startIndex) / static_cast<float>(count) : 0.0f);
        }
        return;
    }
    const int rows = static_cast<int>(rankItems.size());
    for (int k = 0; k < steps; ++k) {
        if (startIndex + rows < count) {
            RealPvpRankItem* first = rankItems.front();
            const eng::Vec3 bottom = rowAt(rankItems.back());
            rankItems.erase(rankItems.begin());
            rankItems.push_back(first);
            if (first) {
                first->node().xform().setLocalPosition(bottom - eng::Vec3{0, vH, 0});
                // startIndex still has its old value here: with 8 rows starting at 0, the moved
                // row shows entry 8, and the rows then cover 1 to 8.
                Show(*first, startIndex + rows);
            }
            SetBar(static_cast<float>(startIndex + rows) / static_cast<float>(count));
            ++startIndex;
        }
        moveData -= vH;
    }
}

void RealPvpRankListControl::OnDragEnd() {
    // CheckIsBorder also acts: a list dragged past a limit is snapped back here, and no glide
    // follows. Otherwise the last vertical delta must exceed 10 in either direction.
    if (!needMove || CheckIsBorder() || !canDrag || std::fabs(moveDelta.y) <= 10.0f) return;
    canDrag = false;
    fixedTime = 0;
    glide_ = startRoutine(Glide(), "Glide");
    // No routine means nothing would unlock dragging until the list is next disabled.
    if (glide_ == 0) canDrag = true;
}

eng::Routine RealPvpRankListControl::Glide() {
    while (fixedTime < waitTime) {
        fixedTime += eng::Time::fixedDeltaTime();
        // The speed fades from the last drag delta towards zero: a delta of 40 gives 30 at
        // fixedTime 0.25 and 20 at 0.5.
        autoMove.y = clerp(moveDelta.y, 0.0f, fixedTime);
        // The glide reveals rows as a drag does.
        Shift(autoMove.y / moveSpeed);
        if (autoMove.y == 0.0f) break;
        co_yield eng::EndOfFrame{};
    }
    canDrag = true;
    // Shift does not stop at the limits, so an overshoot is corrected once the glide ends.
    CheckIsBorder();
}

// Interpolates as between angles, taking the shorter way round: 350 to 10 passes 360 halfway and
// ends at 370, as the result is not wrapped. Differences of up to 180 are plain linear.
float RealPvpRankListControl::clerp(float start, float end, float value) {
    constexpr float kTurn = 2 * 180.0f;
    const float d = end - start;
    if (d < -180.0f) return start + (kTurn - start + end) * value;
    if (d > 180.0f) return start - (kTurn - end + start) * value;
    return start + d * value;
}

bool RealPvpRankListControl::CheckIsBorder() {
    const eng::Vec3 p = node().xform().localPosition();
    float to = 0;
    // With fewer than 7 entries the list returns to its upper end wherever it was left, so it
    // never glides.
    if (p.y < minMoveY || rankPlayers_.size() < 7)
        to = minMoveY;
    else if (p.y > maxMoveY)
        to = maxMoveY;
    else
        return false;
    node().xform().setLocalPosition({0, to, 0});
    canDrag = true;
    moveData = 0;
    return true;
}

void RealPvpRankListControl::remapReferences(const eng::CloneMap& map) {
    // Gives a clone its own rows and bar, so that it does not move the original's.
    for (auto*& r : rankItems) r = map.map(r);
    scrollBar = map.map(scrollBar);
}

void RealPvpRankListControl::registerType() {
    using C = RealPvpRankListControl;
    eng::TypeRegistry::add<C>("RealPvpRankListControl",
                              {ENG_FIELD(C, rankItems), ENG_FIELD(C, scrollBar), ENG_FIELD(C, currnetValue),
                               ENG_FIELD(C, vH), ENG_FIELD(C, waitTime), ENG_FIELD(C, moveSpeed)});
}

RealPvpICompetitionManager& RealPvpICompetitionManager::Instance() {
    // Built on the first call and shared by every later one.
    static RealPvpICompetitionManager instance;
    return instance;
}
