/*
 * Runs two screens that lead into multiplayer. On the hub, Show fetches the advert text,
 * ButtonRules turns it and the player's state into flags, and the flags switch the cards before
 * the grid is centred on those left active. Its button handlers then open a race, a room or the
 * league entry; the ranked race may first have to wait for a server answer, guarded by one flag.
 * The second screen keeps a chosen kind, repaints its sprites when that changes, and opens the
 * matching screen.
 */
#include "pvp/home/PvpSelection.h"

#include <algorithm>

#include "data/screen/HNotchSupport.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/net/race/NetTypes.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "shop/ads/AdManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

void showNode(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// The grid lays its cards out from its origin: the origin moves so that the cards shown, one line of
// them, stand centred on the grid's anchor whichever of them show.
void CentreGrid(ui::Grid& grid) {
    // Counts by each card's own active flag, so the result is right even while the hub above the
    // grid is inactive. Cards must therefore be switched on or off before this runs.
    int shown = 0;
    for (const auto& child : grid.node().children())
        if (child->isActiveSelf()) ++shown;
    // A limit of 0 counts as no limit; otherwise cards beyond the first line do not widen the row.
    if (grid.maxPerLine > 0) shown = std::min(shown, grid.maxPerLine);
    const eng::Vec3 p = grid.node().xform().localPosition();
    // With three cards of width 200 the origin goes to x = -(3 - 1) * 200 / 2 = -200, which puts
    // the cards at -200, 0 and 200. No card or a single card gives 0.
    grid.node().xform().setLocalPosition(
        {-static_cast<float>(std::max(shown - 1, 0)) * grid.cellWidth / 2, p.y, p.z});
}

}  // namespace

// One completed mission is enough, whatever the number of games; without any, the games played
// must reach the duel's limit.
bool PvpSelection::Experienced() {
    PlayerInfo& p = PlayerInfo::Instance();
    return p.Missions().missionCompletedSum() > 0 || p.playGames() >= PVPManager::PvpPlayGamesLimit();
}

PvpSelection::Buttons PvpSelection::ButtonRules(const std::string& advertText) {
    const bool experienced = Experienced();
    Buttons b;
    b.realPvp = OnlineSettings::instance().IsRealPvpOn() && experienced &&
                RealPVPManager::Instance().SeasonOpenByTime();
    b.friendMatch = experienced && HRealPVPRoomManager::isRealPVPFriendMatchEnable();
    b.advert = !advertText.empty();
    // Stands in when at least one of the other three is missing. With all three there it is off;
    // with only the advert it is on, making two; with none it shows alone. So one to three flags
    // are set in the end.
    b.more = !b.advert || !b.realPvp || !b.friendMatch;
    return b;
}

void PvpSelection::awake() {
    UIScreen::awake();
    // The shift is relative to the layout's position, so it belongs in awake; repeated in Show it
    // would lift the advert by another 16 each time.
    if (_nativeAd && HNotchSupport::isNotch()) {
        const eng::Vec3 p = _nativeAd->xform().localPosition();
        _nativeAd->xform().setLocalPosition({p.x, p.y + 16, p.z});
    }
}

void PvpSelection::onDisable() {
    AdManager::Instance().resetNativeAds(AdManager::Instance().pvpNativeAd());
    UIScreen::onDisable();
}

void PvpSelection::Show() {
    UIScreen::Show();
    // A new showing starts with the ranked button free, even if a request from an earlier one has
    // not been answered.
    _isWaitRealPVP = false;
    // Empty while adverts are switched off.
    const std::string advert = AdManager::Instance().GetNativeads(AdManager::Instance().pvpNativeAd());
    const Buttons b = ButtonRules(advert);
    showNode(_btnPVP, false);
    showNode(_btnRealPVP, b.realPvp);
    showNode(_btnFriendMatch, b.friendMatch);
    showNode(_btnMore, b.more);
    showNode(_nativeAd, b.advert);
    if (b.advert) {
        // The card is given its placement before the manager is told to show that placement's
        // adverts.
        if (_nativeAdCard) _nativeAdCard->InitAds(AdManager::Instance().pvpNativeAd());
        AdManager::Instance().ShowNativeAds(AdManager::Instance().pvpNativeAd());
    }
    if (_uiGrid) {
        // Both steps come after the cards were switched: the layout and the centring depend on
        // which ones are active.
        _uiGrid->repositionNow = true;
        CentreGrid(*_uiGrid);
    }
}

void PvpSelection::GoToRealPVP() {
    // Further taps are dropped while the season data is on its way, so one wait leads to one entry
    // into the race.
    if (_isWaitRealPVP) return;
    EventLog::LogStr(EventLogType::RealPVP, "RealPVPOpenDaoJuUI", "");
    if (!Corvala::isServerReachable()) {
        UIScreenController::QueueErrorMessageSlidein(
            Strings::Get(std::string_view("SLIDEIN_RESTORE_NETWORK_PROBLEM")));
        return;
    }
    RealPVPManager& pvp = RealPVPManager::Instance();
    // With the data already loaded the race opens at once, without a request.
    if (pvp.HasData()) {
        UIScreenController::CloseTopPopup();
        pvp.InPvpGame();
        return;
    }
    _isWaitRealPVP = true;
    // The callback holds a reference it can test, not a bare pointer, since the hub may be gone
    // when the answer comes.
    const eng::Ref<PvpSelection> self(this);
    RealPVPNetworkManager::Instance().GetAllRealPvpInfo([self] {
        PvpSelection* s = self.get();
        if (!s) return;
        // Cleared before the visibility test, so a hub hidden during the wait does not keep its
        // button blocked.
        s->_isWaitRealPVP = false;
        // If the player has left the hub, the answer must not close whatever popup is on top by
        // then, nor pull the player into the race.
        if (!s->node().isActiveInTree()) return;
        UIScreenController::CloseTopPopup();
        RealPVPManager::Instance().InPvpGame();
    });
}

void PvpSelection::GoToFriendMatch() {
    // A restricted player gets the alert instead of the room popup, and the button event is not
    // logged.
    if (RealPVPManager::Instance().DataControl().LimitFunction()) {
        UIScreenController::QueuePopup("ShieldAlertPopup");
        return;
    }
    UIScreenController::PushPopup("RealPVPCreateRoomPopup");
    EventLog::LogStr(EventLogType::RealPVP, "RealPVPRoom_DaoJuUI_BTN", "");
}

void PvpSelection::GoToPVP() {
    EventLog::LogStr(EventLogType::RealPVP, "RealPVPOpenFenshuUI", "");
    UIScreenController::CloseTopPopup();
    EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "PVP");
    if (!Experienced() || PlayerInfo::Instance().Pvp().ShowPvpRulePopup()) {
        UIScreenController::PushScreen("PVPEntry");
        EventLog::LogStr(EventLogType::PVP, "PVP_EntryClickCount", "1");
    } else {
        UIScreenController::QueuePopup("PVPRulePopup3");
    }
}

void PvpSelection::GoToFrontUI() {
    UIScreenController::PushScreen("FrontUI");
    EventLog::LogStr(EventLogType::RealPVP, "RealPVPMainUIBack", "1");
}

void PvpSelection::remapReferences(const eng::CloneMap& map) {
    _uiGrid = map.map(_uiGrid);
    _btnPVP = map.map(_btnPVP);
    _btnRealPVP = map.map(_btnRealPVP);
    _btnFriendMatch = map.map(_btnFriendMatch);
    _btnMore = map.map(_btnMore);
    _nativeAd = map.map(_nativeAd);
    _nativeAdText = map.map(_nativeAdText);
    _nativeAdCard = map.map(_nativeAdCard);
}

void PvpSelection::registerType() {
    using P = PvpSelection;
    eng::TypeRegistry::add<P>(
        "PvpSelection", {UISCREEN_FIELDS(P), ENG_FIELD(P, _uiGrid), ENG_FIELD(P, _btnPVP),
                         ENG_FIELD(P, _btnRealPVP), ENG_FIELD(P, _btnFriendMatch), ENG_FIELD(P, _btnMore),
                         ENG_FIELD(P, _nativeAd), ENG_FIELD(P, _nativeAdText), ENG_FIELD(P, _nativeAdCard)});
}

// ---- the room-kind screen ------------------------------------------------------------------------

void RealPVPEntryScreen::start() {
    UIScreen::start();
    // Published in start, so Instance is empty until the screen has started once.
    Instance = this;
}

void RealPVPEntryScreen::Show() {
    UIScreen::Show();
    UpdateUI();
}

void RealPVPEntryScreen::Choose(int kind) {
    // Stored before the repaint, because UpdateUI reads the kind from this field.
    _roomType = kind;
    UpdateUI();
}

void RealPVPEntryScreen::OnButtonFight() {
    UIScreenController::PushScreen("RealPVPMatchScreen", {std::any(NetDirectorTypes::tLeagueType::None)});
    Globals::EnableInput = true;
}

void RealPVPEntryScreen::UpdateUI() {
    static constexpr eng::Color kChosen{1.0f, 0.92f, 0.016f, 1.0f};
    for (std::size_t i = 0; i < pvpModelSelSpriteObj.size(); ++i)
        if (ui::Sprite* s = pvpModelSelSpriteObj[i])
            s->color = static_cast<int>(i) == _roomType - 1 ? kChosen : eng::Color::white();
}

void RealPVPEntryScreen::remapReferences(const eng::CloneMap& map) {
    // Taken by reference, so the list itself is rewritten to point at the clone's sprites.
    for (auto*& s : pvpModelSelSpriteObj) s = map.map(s);
}

void RealPVPEntryScreen::registerType() {
    using P = RealPVPEntryScreen;
    eng::TypeRegistry::add<P>("RealPVPEntryScreen", {UISCREEN_FIELDS(P), ENG_FIELD(P, pvpModelSelSpriteObj)});
}
