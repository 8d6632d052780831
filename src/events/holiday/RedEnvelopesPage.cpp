/*
 * Runs the envelope page as a chain of button messages and timed routines over the coupon fields
 * that the manager keeps class-wide. Show puts up the cover, Open starts a wait that lasts until
 * the coupon request is over, and the wait then fills the texts and swaps the cover for the
 * coupon. From there the player can save the code with a screenshot, follow a download address or
 * read the cash guide. Hide undoes what Show and Open did to the time scale, the routines and the
 * manager's loaded flag, so each showing should end in it.
 */
#include "events/holiday/RedEnvelopesPage.h"

#include <filesystem>
#include <system_error>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Events.h"
#include "engine/ui/Label.h"
#include "events/holiday/RedEnvelopesManager.h"
#include "online/platform/ScreenShot.h"
#include "ui/framework/Strings.h"

namespace RedEnvelopes {

namespace {
using M = RedEnvelopesManager;
// The template may leave references unset, so a null node is skipped here instead of being tested
// at each call.
void Activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void SetText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}
}  // namespace

void RedEnvelopesPage::start() {
    // The page's own input: its event camera works while the menus' is switched off.
    Activate(eventSystem, true);
    Play("DefaultAnimation");
    if (coins) coins->xform().setLocalScale({kCoinsScale, kCoinsScale, kCoinsScale});
}

// A clip that is already running is stopped first only with fromStart; ShowTips uses this so that
// a second tip replays the motion.
void RedEnvelopesPage::Play(const char* clip, bool fromStart) {
    if (!anim || !anim->has(clip)) return;
    if (fromStart) anim->stop(clip);
    anim->play(clip);
}

void RedEnvelopesPage::OnOpen() {
    if (audioSource) audioSource->play();
}

void RedEnvelopesPage::HideAllUI() {
    Activate(root, false);
    Activate(page0, false);
    Activate(page1, false);
    Activate(page2, false);
}

// May be called while the page is already up; it then returns to the cover.
void RedEnvelopesPage::Show() {
    M::Log("RedEnvelopesPage Show");
    HideAllUI();
    // Only the first Show records the scale. With a game paused at 0, Open sets 1; a second Show
    // that recorded again would store 1, and Hide would leave the game running.
    if (!shown_) timeScaleBefore_ = eng::Time::timeScale();
    shown_ = true;
    OnShow().invoke(true);
    Activate(eventSystem, true);
    Activate(root, true);
    Activate(page0, true);
    // Hide can stop the tip routine before it switches the label off, so a leftover tip is cleared
    // here.
    Activate(flyTips ? &flyTips->node() : nullptr, false);
    Play("ShowAnimation");
}

void RedEnvelopesPage::Open() {
    M::Log("RedEnvelopesPage Open");
    // The clips need running game time even when the page came up over a paused game.
    eng::Time::setTimeScale(1);
    Play("LoadAnimation");
    // A second press restarts the one wait, so two routines never fill the page in turn.
    stopRoutines("delay");
    startRoutine(delay(), "delay");
}

// Waits at least one second, then looks every 0.1 s whether the request has ended. Real seconds
// keep the wait independent of the time scale.
eng::Routine RedEnvelopesPage::delay() {
    co_yield eng::RealSeconds{1.0f};
    while (M::IsLoading()) co_yield eng::RealSeconds{0.1f};
    // The texts are filled before page1 appears, so the player doesn't see the template's
    // placeholders.
    SetupUI();
    // The opened coupon replaces the cover (the opening clip, where there is one, animates it in).
    Activate(page0, false);
    Activate(page1, true);
    Play("OpenAnimation");
}

// Fills the coupon page from the manager's fields by gift type. A type that is none of the three
// changes only the info and reward texts.
void RedEnvelopesPage::SetupUI() {
    SetText(infoText, "");
    SetText(rewardInfoText, M::msg);
    const auto setCodes = [this] {
        SetText(cdkeyText, Strings::Get(std::string_view("RED_ENVELOPE_CODE_IS"), {M::cdk}));
        SetText(helpPageCdkeyText, M::cdk);
    };
    if (M::IsCDK()) {
        setCodes();
        SetText(saveBtnText, Strings::Get(std::string_view("UI_RED_ENVELOPES_SAVE_CODE")));
        // For a code, the button and the instructions exclude each other. With ifgame 1 and
        // downloadType "1" the button shows; with ifgame 1 and another type, downloadInfo is shown
        // as text; with ifgame 0 both are hidden.
        const bool download = !M::IsThisGame() && M::downloadType == "1";
        Activate(downloadBtn, download);
        if (download) SetText(downloadText, Strings::Get(std::string_view("UI_RED_ENVELOPES_DOWNLOAD_GAME")));
        const bool instructions = !M::IsThisGame() && M::downloadType != "1";
        Activate(tips ? &tips->node() : nullptr, instructions);
        if (instructions) SetText(tips, M::downloadInfo);
    } else if (M::IsCash()) {
        setCodes();
        SetText(saveBtnText, Strings::Get(std::string_view("UI_RED_ENVELOPES_SAVE_CODE")));
        // Cash uses the same button for its guide, which is why OpenUrl tests the gift type before
        // it treats downloadInfo as an address.
        Activate(downloadBtn, true);
        SetText(downloadText, Strings::Get(std::string_view("UI_LAYOUT_RED_ENVELOPE_GUIDE")));
        Activate(tips ? &tips->node() : nullptr, false);
    } else if (M::IsPhysical()) {
        SetText(cdkeyText, "");
        SetText(helpPageCdkeyText, "");
        SetText(saveBtnText, Strings::Get(std::string_view("RED_ENVELOPE_UPLOAD_DETAILS")));
        Activate(downloadBtn, false);
        Activate(tips ? &tips->node() : nullptr, false);
    }
}

void RedEnvelopesPage::OpenUrl() {
    M::Instance();
    if (M::IsCash()) {
        Activate(page1, false);
        Activate(page2, true);
        return;
    }
    // An address from the coupon service: only a web address goes to the browser.
    if (!eng::Application::openURL(M::downloadInfo))
        M::LogWarning("RedEnvelopesPage: not a web address; not opened");
}

void RedEnvelopesPage::CloseHelp() {
    Activate(page1, true);
    Activate(page2, false);
}

void RedEnvelopesPage::GetCapture() {
    if (M::IsPhysical()) {
        M::Log("-----上传信息功能暂时不做！");
        // A physical prize has no code to save, so this button just closes the page.
        Hide();
        return;
    }
    OnSave().invoke(M::cdk);
    startRoutine(doGetCapture());
}

// Tries the plain name, then the suffixes 1 to 9999: with "a.png" and "a_1.png" present it gives
// "a_2.png". Empty means that all were taken. The error_code overload reports a failed lookup as
// absent instead of throwing, so a bad folder shows up only when the file is written.
std::string RedEnvelopesPage::FreePath(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::path(folder) / name;
    if (!fs::exists(base, ec)) return base.string();
    const std::string stem = base.stem().string(), ext = base.extension().string();
    for (int i = 1; i < 10000; ++i) {
        const fs::path p = fs::path(folder) / (stem + "_" + std::to_string(i) + ext);
        if (!fs::exists(p, ec)) return p.string();
    }
    return {};
}

std::string RedEnvelopesPage::SavePicture(const std::string& folder, const std::string& png) {
    // An empty png means that nothing was captured; no empty file is created for it.
    if (folder.empty() || png.empty()) return {};
    const std::string path = FreePath(folder, M::GetPngName());
    if (path.empty() || !ScreenShot::WritePicture(path, png)) return {};
    return path;
}

// The application's folder is the fallback for any failure on the shared storage, such as a
// refused write.
std::string RedEnvelopesPage::SaveScreenshot(const std::string& png) {
    std::string path;
    if (eng::Application::platform() == eng::PlatformKind::Android)
        path = SavePicture(androidSharedStorage, png);
    return path.empty() ? SavePicture(M::GetPath(), png) : path;
}

eng::Routine RedEnvelopesPage::doGetCapture() {
    // The frame has to be drawn completely before its pixels can be read.
    co_yield eng::EndOfFrame{};
    std::string png;
    // Without an engine or a screen png stays empty, and the routine ends below without a message.
    if (eng::Engine::hasCurrent() && eng::Screen::width() > 0) {
        ScreenShot::CaptureScreen(world());
        if (ScreenShot::tex) png = ScreenShot::tex->encodeToPNG();
    }
    const std::string path = SaveScreenshot(png);
    if (path.empty()) co_return;
    lastSaved_ = path;
    // Set after the capture, so this message is not part of the picture it reports.
    SetText(infoText, Strings::Get(std::string_view("RED_ENVELOPE_PICTURE_SAVED"), {path}));
    M::Log("截图保存在：" + path);
}

void RedEnvelopesPage::ShowTips(const std::string& msg) {
    SetText(flyTips, msg);
    Play("ShowTipsAnimation", true);
    // The previous tip's timer would otherwise switch off the new tip early; the two seconds count
    // from the latest call.
    stopRoutines("tips");
    startRoutine(TipsRoutine(), "tips");
}

eng::Routine RedEnvelopesPage::TipsRoutine() {
    Activate(flyTips ? &flyTips->node() : nullptr, true);
    co_yield eng::RealSeconds{2.0f};
    Activate(flyTips ? &flyTips->node() : nullptr, false);
}

// Can be called when the page is not up: listeners still get false, but the time scale is left
// alone.
void RedEnvelopesPage::Hide() {
    M::Log("RedEnvelopesPage Hide");
    const bool wasShown = shown_;
    // Cleared before the event, so a listener that asks shown() already gets false.
    shown_ = false;
    OnShow().invoke(false);
    HideAllUI();
    if (anim) anim->stop();
    // Ends a pending wait, tip or capture; otherwise the wait could bring page1 back on a closed
    // page.
    stopAllRoutines();
    // The page set the time scale to 1 for its animations; the game's own comes back.
    if (wasShown) eng::Time::setTimeScale(timeScaleBefore_);
    M::Reset();
}

void RedEnvelopesPage::onDestroy() {
    // A page destroyed while showing would otherwise leave the game at its time scale and the
    // listeners without their false.
    if (shown_) Hide();
}

// After a clone the pointers still refer to the template's objects; each is replaced by its
// counterpart in the copy. A new reference field belongs both here and in registerType.
void RedEnvelopesPage::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&canvas, &eventSystem, &root, &page0, &page1, &page2, &downloadBtn, &coins})
        *p = map.map(*p);
    uiCamera = map.map(uiCamera);
    redEnvelopesManager = map.map(redEnvelopesManager);
    anim = map.map(anim);
    audioSource = map.map(audioSource);
    for (auto* p : {&infoText, &tips, &saveBtnText, &downloadText, &rewardInfoText, &cdkeyText,
                    &helpPageCdkeyText, &flyTips})
        *p = map.map(*p);
}

void RedEnvelopesPage::registerType() {
    using P = RedEnvelopesPage;
    eng::TypeRegistry::add<P>("RedEnvelopesPage", {ENG_FIELD(P, canvas),
                                                   ENG_FIELD(P, uiCamera),
                                                   ENG_FIELD(P, redEnvelopesManager),
                                                   ENG_FIELD(P, anim),
                                                   ENG_FIELD(P, audioSource),
                                                   ENG_FIELD(P, coins),
                                                   ENG_FIELD(P, eventSystem),
                                                   ENG_FIELD(P, root),
                                                   ENG_FIELD(P, page0),
                                                   ENG_FIELD(P, page1),
                                                   ENG_FIELD(P, page2),
                                                   ENG_FIELD(P, infoText),
                                                   ENG_FIELD(P, tips),
                                                   ENG_FIELD(P, saveBtnText),
                                                   ENG_FIELD(P, downloadText),
                                                   ENG_FIELD(P, downloadBtn),
                                                   ENG_FIELD(P, rewardInfoText),
                                                   ENG_FIELD(P, cdkeyText),
                                                   ENG_FIELD(P, helpPageCdkeyText),
                                                   ENG_FIELD(P, flyTips)});
}

}  // namespace RedEnvelopes
