#include "app/ProfileNotice.h"

#include "ui/framework/UIScreenController.h"

namespace velmor_app {

std::string ProfileNotice::MessageFor(const PlayerInfo::LoadReport& report) {
    std::string text;
    switch (report.state) {
        case PlayerInfo::LoadReport::State::Unreadable:
            text = "Your saved progress could not be read.";
            if (!report.keptAside.empty())
                text += " The damaged copies are kept in " + report.keptAside.string() + ".";
            text += " You start again from the beginning.";
            break;
        case PlayerInfo::LoadReport::State::NewerVersion:
            text = "Your saved progress is from a newer version of the game and cannot be read here.";
            if (!report.keptAside.empty()) text += " It is kept in " + report.keptAside.string() + ".";
            break;
        case PlayerInfo::LoadReport::State::Loaded:
        case PlayerInfo::LoadReport::State::NewPlayer:
            break;
    }
    if (!report.cannotSave.empty())
        text += std::string(text.empty() ? "" : "\n") +
                "Your progress cannot be saved: " + report.cannotSave + ".";
    return text;
}

void ProfileNotice::update() {
    if (shown_) return;
    UIScreenController* c = UIScreenController::Instance();
    // after the front screen is up, so the notice is not lost in the loading
    if (c == nullptr || UIScreenController::GetTopScreenName() != "FrontUI") return;
    shown_ = true;
    const std::string text = MessageFor(PlayerInfo::Instance().loadReport());
    if (text.empty()) return;
    c->PublicTipsPopupOnSureBtn = [] { UIScreenController::CloseTopPopup(); };
    UIScreenController::QueuePopupWithMessResult("PublicTipsPopup", text, false);
}

}  // namespace velmor_app
