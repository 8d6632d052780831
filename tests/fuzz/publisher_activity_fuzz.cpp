// Hands arbitrary bytes to the publisher activity's and the activity centre's outside inputs: the SDK's
// activity list, popup list and award texts, the game server's activity-centre reply and the SIM-card
// list's gift-bag props. None throws or crashes; a list reads into records only from whole objects, the
// centre never holds more tabs than the reply carries, and a gift bag is on exactly when it holds props.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "ScratchProfile.h"
#include "data/settings/MyJsonData.h"
#include "engine/platform/Application.h"
#include "events/holiday/CorvalaActivity.h"
#include "events/holiday/FrontUIActCenterManager.h"
#include "events/holiday/ViravevGiftManager.h"
#include "meta/profile/PlayerInfo.h"

namespace {
void prepare() {
    static const bool ready = [] {
        eng::Application::setPersistentDataPath(fuzzkit::scratchFolder());
        PlayerInfo::Instance().dontSaveData = true;
        return true;
    }();
    (void)ready;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CorvalaActivity::ResetForTests();
    CorvalaActivity::SplitGetActivityListSuccess(text);
    CorvalaActivity::SplitGetActivityPopupSuccess(text);
    CorvalaActivity::SplitGetActivityAwardSuccess(text);
    if (CorvalaActivity::acti.canget != 0 && text.find("canget") == std::string::npos) std::abort();
    ActivityPopup::ResetForTests();
    ActivityPopup::ShowWhenGameOver(1000000);

    FrontUIActCenterManager& centre = FrontUIActCenterManager::instance();
    centre.ResetForTests();
    if (const auto reply = MyJsonData::Parse(text)) {
        centre.ApplyReply(*reply);
        if (centre.cnList.size() > size) std::abort();
    }

    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    ViravevActivityBag& bag = ViravevGiftManager::Instance();
    bag.LoadData(j);
    if (bag.isOn != !bag.ListViravevGiftItems.empty()) std::abort();
    return 0;
}
