/*
 * Prepares a simulated Android phone for the video offer previews. Prepare sets up the player, the
 * SIM flag and the online setting, then installs a platform whose ShowVideo call sends its answer
 * back to the SDK controller as a delayed message. Is decides which names count, and Layout turns
 * such a name into the screen to open.
 */
#include "app/previews/AdPreview.h"

#include <variant>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/native/Object.h"
#include "engine/native/Receivers.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"

namespace adpreview {

namespace {
// About a second at the window's rate: the video is "watched" before its answer.
constexpr int kVideoFrames = 60;

void SimulatedPlatformWithVideos() {
    eng::Application::setPlatform(eng::PlatformKind::Android);
    native::Simulator& activity = native::Simulator::forClass(Corvala::SDK_CLASS);
    const native::Object object = native::Object::construct(Corvala::SDK_CLASS);
    // The simulated player class hands out the object made above as the current activity.
    native::Simulator::forClass(Corvala::PLAYER_CLASS)
        .staticField(Corvala::CURRENT_ACTIVITY_FIELD, object.ref());
    // Must come after the static field is set, since that is where the activity is put.
    Corvala::TakeCurrentActivity();
    activity.returns("HasVideo", true);
    activity.on("ShowVideo", [](const native::Call& call) -> native::Value {
        // Without a first argument that is a string there is no slot to reward: the call still
        // returns, but no answer is sent.
        const std::string* slot = call.args.empty() ? nullptr : std::get_if<std::string>(&call.args.front());
        if (slot)
            native::sendMessage(CorvalaSDKController::OBJECT_NAME, "OnVideoReward", *slot, kVideoFrames);
        return native::Null{};
    });
}
}  // namespace

bool Is(const std::string& name) {
    return name == "UpgradesUI_shop.Videos" || name == "FrontUI.VideoBag" ||
           name == "CoinsUI_shop.QuickVideo";
}

std::string Layout(const std::string& name) {
    // Keeps what stands before the first dot: "FrontUI.VideoBag" gives "FrontUI". Without a dot,
    // find returns npos and substr keeps the whole name.
    return name.substr(0, name.find('.'));
}

void Prepare(const std::string& name) {
    if (!Is(name)) return;
    PlayerInfo& p = PlayerInfo::Instance();
    p.Prompts().IsTutorialCompleted(true);
    p.Missions().missionCompletedSum(3);
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"CanVideo", "true"}});
    SimulatedPlatformWithVideos();
}

}  // namespace adpreview
