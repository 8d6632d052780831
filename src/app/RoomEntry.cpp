/*
 * Plays one friend-room race by polling: update() compares the screen on top and the room
 * manager's state with step_ and acts only as that step allows. Steps run forward, except that a
 * refused room sends Popup back to Hub. Lobby turns into Race through the match event held in
 * match_, not through polling. Success and Fail() both set Done and ask the engine to quit.
 */
#include "app/RoomEntry.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/home/PvpSelection.h"
#include "pvp/net/im/HPhotonServiceManager.h"
#include "pvp/rooms/HRealPVPRoom.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "run/control/Game.h"
#include "run/control/PvpDirector.h"
#include "ui/framework/UIScreenController.h"

namespace velmor_app {

namespace {
// Seconds the front screen shows before the hub is opened (its intro and the online start-up).
constexpr float kFrontSeconds = 0.5f;
// Seconds between two presses of one button that has not taken yet.
constexpr float kRetrySeconds = 1.0f;

// The flush matters when stdout is a pipe: block buffering would hold back the room number another
// game is waiting for.
void Say(const std::string& text) {
    std::printf("velmor room: %s\n", text.c_str());
    std::fflush(stdout);
}

// The cast gives null for a cached screen of another type as well as for a null pointer, so
// callers test the result before using it.
template <class S>
S* Screen(const char* name) {
    return dynamic_cast<S*>(UIScreenController::GetScreenFromCache(name));
}
}  // namespace

// Asking for a quit does not leave the calling function, so update() writes "return Fail(...)" to
// keep the rest of the step from running.
void RoomEntry::Fail(const std::string& why) {
    Say("gave up: " + why);
    step_ = Step::Done;
    eng::Engine::current().requestQuit();
}

void RoomEntry::update() {
    const float now = eng::Time::unscaledTime();
    HRealPVPRoomManager& rooms = HRealPVPRoomManager::instance();
    const std::string top = UIScreenController::GetTopScreenName();
    // stepAt_ is set once, on leaving Front, so the limit spans Hub, Popup and Lobby together and
    // a retry does not restart it: with the hub opened at 12 s, the attempt ends just after 102 s.
    // Its initial zero keeps the limit off in Front.
    if (step_ != Step::Done && step_ != Step::Race && stepAt_ > 0.0f && now - stepAt_ > kGiveUpSeconds)
        return Fail("no room race within " + std::to_string(static_cast<int>(kGiveUpSeconds)) + " s");
    switch (step_) {
        case Step::Front: {
            Game* game = Game::Instance();
            const HPhotonServiceManager* im = HPhotonServiceManager::Instance();
            if (game == nullptr || !game->IsInTopMenu.Value() || PvpDirector::Shared() == nullptr ||
                top != "FrontUI" || Corvala::_userid().empty() || im == nullptr ||
                im->status() != HPhotonServiceStatus::Connected) {
                // Losing any one condition restarts the wait, so kFrontSeconds must pass unbroken.
                since_ = -1.0f;
                return;
            }
            if (since_ < 0.0f) since_ = now;
            if (now - since_ < kFrontSeconds) return;
            if (!HRealPVPRoomManager::isRealPVPFriendMatchEnable())
                return Fail("friend matches are switched off in the online settings");
            // As the front screen's PVP button with friend matches on.
            UIScreenController::PushScreen("PvpSelection");
            step_ = Step::Hub;
            stepAt_ = now;
            return;
        }
        case Step::Hub: {
            PvpSelection* hub = Screen<PvpSelection>("PvpSelection");
            if (top != "PvpSelection" || hub == nullptr || !hub->node().isActiveInTree()) return;
            hub->GoToFriendMatch();
            step_ = Step::Popup;
            // Cleared for each popup, so its first press comes without a wait; since_ still holds
            // an older time then and is not consulted.
            pressed_ = false;
            return;
        }
        case Step::Popup: {
            // Both the data and the screen are needed: Lobby takes missing room data as having
            // left the room and gives up.
            if (rooms.roomData() != nullptr && top == "RealPVPRoom") {
                step_ = Step::Lobby;
                return;
            }
            HRealPVPCreateOrJoinRoom* popup = Screen<HRealPVPCreateOrJoinRoom>("RealPVPCreateRoomPopup");
            const bool open = popup != nullptr && popup->node().isActiveInTree();
            // A closed popup counts as a refusal only after a press, with no room data and the hub
            // back on top. Pressed at 20.0 s and closed at 20.3 s, it is tried again from 21.0 s.
            if (!open && pressed_ && rooms.roomData() == nullptr && now - since_ >= kRetrySeconds &&
                top == "PvpSelection") {
                // The popup closed on a refusal (its banner says why): the friend button again.
                Say("the room was refused; trying again");
                step_ = Step::Hub;
                return;
            }
            if (!open || popup->joining()) return;
            if (pressed_ && now - since_ < kRetrySeconds) return;
            pressed_ = true;
            since_ = now;
            if (room == "create") {
                popup->OnClickBtnCreate();
            } else {
                if (popup->_txtJoinRoomID != nullptr) popup->_txtJoinRoomID->setValue(room);
                popup->OnClickBtnJoin();
            }
            return;
        }
        case Step::Lobby: {
            const HRoomData* data = rooms.roomData();
            if (data == nullptr) return Fail("left the room before its race");
            HRealPVPRoom* lobby = Screen<HRealPVPRoom>("RealPVPRoom");
            if (!announced_) {
                announced_ = true;
                // Subscribed on the first Lobby frame, ahead of StartRoomRun() below, so the
                // master's own start is not missed. The handler captures this, hence the scoped
                // connection kept as a member. Moving to Race also ends the time limit and the
                // check for lost room data.
                match_ = RealPVPManager::Instance().MatchControl.MatchPlayerData.subscribeScoped(
                    [this](const std::vector<RealPvpRankPlayer>& players, const std::string& roomId,
                           const std::string& master, NetDirectorTypes::tLeagueType) {
                        Say("race of " + std::to_string(players.size()) + " players in room " + roomId +
                            ", master " + master + ", shared index " +
                            std::to_string(RealPVPManager::Instance().randomIndex));
                        step_ = Step::Race;
                    });
                Say(std::string(room == "create" ? "created" : "joined") + " room " + data->roomID + " as " +
                    Corvala::_userid() + (rooms.IsMaster() ? " (master)" : ""));
            }
            // A joiner goes no further than this and waits for the match event.
            if (!rooms.IsMaster() || lobby == nullptr || lobby->Loading()) return;
            bool allReady = data->memberCount() >= 2;
            // Empty slots are passed over; the minimum of two keeps a master alone in the room
            // from starting.
            for (const auto& slot : data->members)
                if (slot && !slot->isReady) allReady = false;
            if (!allReady) {
                // The settling time starts afresh: all ready at 30.0 s, one not ready at 30.6 s,
                // all ready again at 31.0 s gives a start from 32.0 s.
                fullSince_ = -1.0f;
                return;
            }
            if (fullSince_ < 0.0f) {
                fullSince_ = now;
                Say("members in: " + std::to_string(data->memberCount()));
            }
            // As the master's start button, once the members' slots have settled.
            if (now - fullSince_ >= kSettleSeconds) lobby->StartRoomRun();
            return;
        }
        case Step::Race: {
            Game* game = Game::Instance();
            if (game != nullptr && game->IsInGame.Value() && !raced_) {
                raced_ = true;
                Say("racing");
            }
            if (top != "RealPVPResultEntry") return;
            // placingsSince_ is never reset, so the event is raised once.
            if (placingsSince_ < 0.0f) {
                placingsSince_ = now;
                PlacingsShown().invoke();
            }
            if (now - placingsSince_ < kPlacingsSeconds) return;
            std::string placings;
            for (const RealPVPSettlePlayer& p : RealPVPManager::Instance().SettlePlayers()) {
                char line[160];
                // snprintf cuts an entry at 159 characters instead of overrunning line. The
                // temporary string behind c_str() lives until this full expression ends, so the
                // pointer holds for the call.
                std::snprintf(line, sizeof line, "%s%d. %s %s", placings.empty() ? "" : ", ", p.RankIndex(),
                              p.UID().c_str(),
                              p.Finsh() ? (std::to_string(p.RunTime()) + " s").c_str() : "did not finish");
                placings += line;
            }
            Say("results: " + placings);
            step_ = Step::Done;
            eng::Engine::current().requestQuit();
            return;
        }
        case Step::Done:
            return;
    }
}

}  // namespace velmor_app
