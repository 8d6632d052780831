/*
 * Turns the profile's load report into text for the player and queues it once as a popup. Console
 * and window messages both go through Compose, so they differ only in the sentences passed in.
 * Until FrontUI is the top screen, update() returns early and tries again on its next call; after
 * that shown_ keeps it idle.
 */
#include "app/ProfileNotice.h"

#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace velmor_app {

namespace {
std::string filled(const std::string& format, const std::string& value) {
    std::string out;
    // a table text whose placeholder is broken is still better told as it stands than not at all
    return Strings::Format(format, {value}, out) ? out : format;
}
}  // namespace

// Load state and save failure are told independently: Unreadable with no kept folder and
// cannotSave "disk full" gives texts.unreadable, a newline, then texts.cannotSave with "disk full"
// for {0}.
std::string ProfileNotice::Compose(const PlayerInfo::LoadReport& report, const Texts& texts) {
    const std::string kept = report.keptAside.string();
    std::string text;
    switch (report.state) {
        case PlayerInfo::LoadReport::State::Unreadable:
            text = kept.empty() ? texts.unreadable : filled(texts.unreadableKept, kept);
            break;
        case PlayerInfo::LoadReport::State::NewerVersion:
            text = kept.empty() ? texts.newerVersion : filled(texts.newerVersionKept, kept);
            break;
        // Text stays empty here, so a cannotSave reason becomes the whole message, without a
        // leading newline.
        case PlayerInfo::LoadReport::State::Loaded:
        case PlayerInfo::LoadReport::State::NewPlayer:
            break;
    }
    if (!report.cannotSave.empty())
        text += (text.empty() ? "" : "\n") + filled(texts.cannotSave, report.cannotSave);
    return text;
}

std::string ProfileNotice::MessageFor(const PlayerInfo::LoadReport& report) {
    // Filled by position: keep the order of the fields in Texts, as swapped strings would still
    // compile.
    static const Texts english{
        "Your saved progress could not be read. You start again from the beginning.",
        "Your saved progress could not be read. The damaged copies are kept in {0}. You start again from "
        "the beginning.",
        "Your saved progress is from a newer version of the game and cannot be read here.",
        "Your saved progress is from a newer version of the game and cannot be read here. It is kept in {0}.",
        "Your progress cannot be saved: {0}.",
    };
    return Compose(report, english);
}

std::string ProfileNotice::WindowMessageFor(const PlayerInfo::LoadReport& report) {
    return Compose(report,
                   Texts{Strings::Get("PROFILE_UNREADABLE"), Strings::Get("PROFILE_UNREADABLE_KEPT"),
                         Strings::Get("PROFILE_NEWER_VERSION"), Strings::Get("PROFILE_NEWER_VERSION_KEPT"),
                         Strings::Get("PROFILE_CANNOT_SAVE")});
}

void ProfileNotice::update() {
    if (shown_) return;
    UIScreenController* c = UIScreenController::Instance();
    // after the front screen is up, so the notice is not lost in the loading
    if (c == nullptr || UIScreenController::GetTopScreenName() != "FrontUI") return;
    // Set before the text is checked, so a plain load ends the polling too; shown() can be true
    // though no popup was queued.
    shown_ = true;
    const std::string text = WindowMessageFor(PlayerInfo::Instance().loadReport());
    if (text.empty()) return;
    // Assigned before queuing, so the button has its action when the popup opens.
    c->PublicTipsPopupOnSureBtn = [] { UIScreenController::CloseTopPopup(); };
    UIScreenController::QueuePopupWithMessResult("PublicTipsPopup", text, false);
}

}  // namespace velmor_app
