/*
 * Chooses the New Year package behind the button and hands it to the popup. CheckPackage filters
 * the fixed type list by sale and ownership, settles on one type and stores it as a preference;
 * OnClick reads that preference back, so the two share no member for the choice. CheckPackage has
 * to run before a click for the stored type to match the icon.
 */
#include "shop/offers/NewYearButtonHelper.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/NewYearPopup.h"
#include "ui/framework/UIScreenController.h"

namespace {
// The player owns the package's character or its board (the character's name is matched exactly, the
// board's in any letter case).
bool ownsAny(const CustomizationDataStruct& d) {
    // A name that matches no enum value is skipped, so it counts as not owned.
    PlayerInfo& p = PlayerInfo::Instance();
    if (const auto c = EnumFromName<Characters::CharacterType>(d.characterName))
        if (p.Collection().IsCollectionComplete(*c)) return true;
    if (const auto b = EnumFromName<Rovurirediz::BoardType>(d.boardName, true))
        if (p.Boards().isHoverboardUnlocked(*b)) return true;
    return false;
}
bool contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
}  // namespace

int NewYearButtonHelper::LastShowPackage() {
    return eng::Prefs::getInt(LAST_PACKAGE_KEY, -1);
}

// The hasKey test matters for -1: with nothing stored the getter returns -1 too, and the write
// would look unchanged.
void NewYearButtonHelper::LastShowPackage(int type) {
    // Saved at once, as the choice is made; an unchanged choice writes nothing.
    if (LastShowPackage() == type && eng::Prefs::hasKey(LAST_PACKAGE_KEY)) return;
    eng::Prefs::setInt(LAST_PACKAGE_KEY, type);
    eng::Prefs::save();
}

void NewYearButtonHelper::CheckPackage() {
    // Rebuilt on each call in the order of m_packageList, so with all three offered the front is
    // 1003.
    m_avaliablePackageList.clear();
    for (int type : m_packageList) {
        if (!CustomizationDataManager::IsPackageAvailable(type)) continue;
        const CustomizationDataStruct* d = CustomizationDataManager::GetGiftData(type);
        if (d && !ownsAny(*d)) m_avaliablePackageList.push_back(type);
    }
    if (m_avaliablePackageList.empty()) {
        // Returns with the stored type and m_firstShowFlag untouched, so the step to the next
        // package is still due once something is offered again.
        node().activate(false);
        return;
    }
    node().activate(true);
    const std::vector<int>& list = m_avaliablePackageList;
    int last = LastShowPackage();
    if (last == -1 || list.size() == 1) {
        LastShowPackage(last = list.front());
    } else if (!contains(list, last)) {
        // The shown package stopped being offered: the next of the fixed order, else the first offered.
        const auto at = std::find(m_packageList.begin(), m_packageList.end(), last);
        // If 1002 drops out, 1001 follows when offered; if 1001 drops out, nothing comes after it
        // and the front is taken.
        last = list.front();
        if (at != m_packageList.end() && at + 1 != m_packageList.end() && contains(list, *(at + 1)))
            last = *(at + 1);
        LastShowPackage(last);
    } else if (m_firstShowFlag) {
        // The branch above guarantees a match here. With 1003 and 1001 offered, 1003 moves to
        // 1001, and 1001 wraps to 1003.
        const auto at = std::find(list.begin(), list.end(), last);
        LastShowPackage(last = at + 1 == list.end() ? list.front() : *(at + 1));
    }
    if (const CustomizationDataStruct* d = CustomizationDataManager::GetGiftData(last))
        if (m_icon) m_icon->spriteName = d->characterName;
    // Cleared whichever branch chose, so one object steps at most once.
    m_firstShowFlag = false;
}

void NewYearButtonHelper::OnClick() {
    EventLog::LogStr(EventLogType::NewYearUI, "ClickMainNewYear", "");
    // Set before the push because the popup reads m_data when shown; an empty one makes it close
    // itself instead of showing a package left from an earlier opening.
    if (const CustomizationDataStruct* d = CustomizationDataManager::GetGiftData(LastShowPackage()))
        NewYearPopup::m_data = *d;
    else
        NewYearPopup::m_data.reset();
    UIScreenController::PushPopup("NewYearPopup");
}

void NewYearButtonHelper::registerType() {
    eng::TypeRegistry::add<NewYearButtonHelper>("NewYearButtonHelper",
                                                {ENG_FIELD(NewYearButtonHelper, m_icon)});
}
