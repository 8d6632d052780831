#include "shop/store/ColorBoardButtonHelper.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/UIScreenController.h"

namespace {
bool unlocked(Rovurirediz::BoardType b) {
    return PlayerInfo::Instance().Boards().isHoverboardUnlocked(b);
}
}  // namespace

int ColorBoardButtonHelper::LastShowBoard() {
    return eng::Prefs::getInt(LAST_BOARD_KEY, -1);
}

void ColorBoardButtonHelper::LastShowBoard(int index) {
    // Saved at once, as the choice is made; an unchanged choice writes nothing.
    if (LastShowBoard() == index && eng::Prefs::hasKey(LAST_BOARD_KEY)) return;
    eng::Prefs::setInt(LAST_BOARD_KEY, index);
    eng::Prefs::save();
}

void ColorBoardButtonHelper::CheckShowBoard() {
    // The pack counts only while one of its boards is still locked, so a board to show always exists.
    bool anyLocked = false;
    for (Rovurirediz::BoardType b : m_boardTypeList) anyLocked = anyLocked || !unlocked(b);
    if (!CustomizationDataManager::IsPackageAvailable(ColorBoard_Pack) || !anyLocked) {
        node().activate(false);
        return;
    }
    node().activate(true);
    const int b = LastShowBoard();
    if (m_firstShowFlag) {
        LastShowBoard(b + 1);
        m_firstShowFlag = false;
    } else if (b >= 0 && b <= 2 && unlocked(m_boardTypeList[static_cast<std::size_t>(b)])) {
        LastShowBoard(b + 1);
    }
    ChooseShowBoard();
    const int shown = LastShowBoard();
    if (shown < 0 || shown >= static_cast<int>(m_boardTypeList.size())) return;
    const Rovurirediz::BoardType board = m_boardTypeList[static_cast<std::size_t>(shown)];
    for (CustomizationDataStruct& d : CustomizationDataManager::mData) {
        if (d.packageType != ColorBoard_Pack) continue;
        if (m_title) m_title->text = d.name;
        // The popup and the payout read the board from the pack.
        d.boardName = std::string(NameOf(board));
        break;
    }
    for (std::size_t i = 0; i < m_itemList.size(); ++i)
        if (m_itemList[i]) m_itemList[i]->activate(static_cast<int>(i) == shown);
}

void ColorBoardButtonHelper::ChooseShowBoard() {
    const int count = static_cast<int>(m_boardTypeList.size());
    const auto firstLockedFrom = [&](int from) {
        for (int i = from < 0 ? 0 : from; i < count; ++i)
            if (!unlocked(m_boardTypeList[static_cast<std::size_t>(i)])) return i;
        return -1;
    };
    int i = firstLockedFrom(LastShowBoard());
    if (i < 0) i = firstLockedFrom(0);
    if (i >= 0) LastShowBoard(i);
}

void ColorBoardButtonHelper::OnClick() {
    UIScreenController::PushPopup("ColorBoardPopup");
}

void ColorBoardButtonHelper::registerType() {
    eng::TypeRegistry::add<ColorBoardButtonHelper>(
        "ColorBoardButtonHelper",
        {ENG_FIELD(ColorBoardButtonHelper, m_title), ENG_FIELD(ColorBoardButtonHelper, m_itemList)});
}
