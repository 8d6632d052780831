/*
 * Runs three advert popups: the home picture ad, the app-download offer and the more-games
 * picture. Each fills its widgets from platform, offer or online-settings data when it is set up
 * or shown, and its click handlers pass the action to Corvala or AppDLManager. Pictures arrive
 * through the shared AsyncImageDownload and may come after the popup has gone, so their callbacks
 * do not hold a plain pointer to it. The home ad closes through a timed routine that follows its
 * shrinking animation.
 */
#include "shop/ads/AdPopups.h"

#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Xform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/StringExtensions.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/transport/AsyncImageDownload.h"
#include "shop/ads/AdsOriginal.h"
#include "shop/ads/AppDLManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// Both overloads accept null, so a popup whose template leaves a field unset still works through
// them.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
template <class W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}
AsyncImageDownload& pictures() {
    // Uses the downloader that already exists and creates it only when there is none yet.
    return AsyncImageDownload::Instance ? *AsyncImageDownload::Instance
                                        : AsyncImageDownload::CreateSingleton();
}
}  // namespace

std::optional<std::string> AdPictureFileName(std::string_view adId, std::string_view iconUrl) {
    const std::size_t slash = iconUrl.find_last_of("/\\");
    // Everything up to the last slash of either kind is dropped: id "17" with "pics/ads/b.png"
    // gives "17_b.png". A path that ends in a slash leaves an empty name and is refused below.
    const std::string_view name = slash == std::string_view::npos ? iconUrl : iconUrl.substr(slash + 1);
    const auto unsafe = [](std::string_view part) {
        return part.find_first_of("/\\") != std::string_view::npos ||
               part.find("..") != std::string_view::npos || part.find('\0') != std::string_view::npos;
    };
    // The name can no longer hold a slash here, but the id can, and it becomes the front of the
    // file name. Any ".." is refused, even inside a longer name such as "a..png".
    if (name.empty() || name == "." || unsafe(name) || unsafe(adId)) return std::nullopt;
    return std::string(adId) + "_" + std::string(name);
}

// ---- the home image ad ------------------------------------------------------------------------------

float ADHomePopup::ShownScale(float w, float h) {
    if (h <= 0) return 1.0f;
    // Exactly 1 at a 9:16 screen, smaller on wider ones and larger on narrower ones. At 3:4 the
    // ratio is 0.75, so the scale is 1 - 0.1875 * 0.533333, about 0.9; at 1:2 it is about 1.033.
    return 1.0f + (w / h - 0.5625f) * -0.533333f;
}

void ADHomePopup::Init() {
    UIPopUpScreen::Init();
    const float s =
        ShownScale(static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height()));
    vector_show = {s, s, 1};
}

void ADHomePopup::Show() {
    UIPopUpScreen::Show();
    // Showing again replaces a load still in progress, so two routines never wait on the same
    // texture.
    stopRoutines("ShowImageAd");
    startRoutine(ShowImageAd(), "ShowImageAd");
    if (adPanel) {
        // Starts from nothing so that the tween visibly grows the panel to the scale Init worked
        // out.
        adPanel->xform().setLocalScale({0, 0, 0});
        ui::tween::scale(*adPanel, vector_show, adAnimationTime);
    }
}

eng::Routine ADHomePopup::ShowImageAd() {
    show(adTexture, false);
    std::string file;  // the picture to load; empty when there is none
    try {
        if (Corvala::hasAd(Corvala::M_AD_HOME_F)) {
            const std::string info = Corvala::GetPromotionInfo(Corvala::M_AD_HOME_F);
            // A text of one character or none counts as no promotion and is not parsed.
            if (info.size() > 1) {
                const nlohmann::json ad = nlohmann::json::parse(info);
                // at() throws when the key is absent and get() when it has another type; the
                // handler below logs either, and the routine carries on.
                adID = ad.at("id").get<std::string>();
                const std::string icon = ad.at("icon").get<std::string>();
                // The platform's text names the file: only a plain name inside the advert folder is read.
                if (const auto name = AdPictureFileName(adID, icon)) {
                    file = Globals::BaseAdUrl() + *name;
                    eng::Log::error("ad imageUrl:file://" + file);
                } else {
                    eng::Log::warning("ADHomePopup: the promotion's picture name leaves the advert folder");
                }
                Corvala::logADshow(adID);
            }
        } else {
            adID.clear();
        }
    } catch (const std::exception& e) {
        eng::Log::error(std::string("ADHomePopup: ") + e.what());
    }
    // Off the phone the bundled picture stands for the platform's promotion.
    if (!Corvala::IsEnabled()) file = eng::Resources::filePath(TEST_PICTURE, ".png").value_or("");
    // Without a file the routine ends with the picture still switched off.
    if (file.empty()) co_return;
    // The answer is kept apart from the popup: a popup destroyed while its picture loads is not touched.
    const auto loaded = std::make_shared<std::optional<bool>>();
    pictures().GetLocalAdImage(file, adTexture, [loaded](bool ok) { *loaded = ok; });
    // An empty optional means no answer yet, while false means the load failed. An answer given
    // inside the call above ends the wait before the first frame, and kMaxLoadFrames bounds it if
    // none comes.
    for (int frame = 0; frame < kMaxLoadFrames && !loaded->has_value(); ++frame) co_yield eng::NextFrame{};
    // A missing or unreadable file, or none in time, leaves the picture the texture had.
    if (!loaded->value_or(false)) CDebugLog::instance().CDLog("www no file");
    show(adTexture, true);
}

void ADHomePopup::RefreshHomeAd() {
    Corvala::RefreshPromotionAd(Corvala::M_AD_HOME_F);
}

void ADHomePopup::Hide() {
    RefreshHomeAd();
    UIPopUpScreen::Hide();
}

void ADHomePopup::HideHomeAd() {
    if (adPanel) {
        // Set to full size first, so the shrink starts there even when the opening tween has not
        // finished.
        adPanel->xform().setLocalScale(vector_show);
        ui::tween::scale(*adPanel, {0, 0, 0}, adAnimationTime);
    }
    // A second click during the animation restarts the wait instead of leaving two routines that
    // would both close the popup.
    stopRoutines("HideHomeAD");
    startRoutine(HideHomeADCoroutine(), "HideHomeAD");
}

eng::Routine ADHomePopup::HideHomeADCoroutine() {
    // Waits as long as the shrink tween takes, so the picture is not taken away while it is still
    // visible.
    co_yield eng::ScaledSeconds{adAnimationTime};
    adID.clear();
    if (adTexture) {
        show(adTexture, false);
        adTexture->texture.reset();
    }
    // Comes last because the steps above still use the popup's own fields.
    UIScreenController::ClosePopup(&node());
}

void ADHomePopup::OnAdClicked() {
    // The id has to go out before hiding starts, since the closing routine clears it.
    Corvala::PromotionClicked(Corvala::M_AD_HOME_F, adID);
    HideHomeAd();
}

void ADHomePopup::registerType() {
    eng::TypeRegistry::add<ADHomePopup>(
        "ADHomePopup",
        {UISCREEN_FIELDS(ADHomePopup), ENG_FIELD(ADHomePopup, adPanel), ENG_FIELD(ADHomePopup, adTexture)});
}

// ---- the app-download offer -------------------------------------------------------------------------

void AppDLAdPopup::Init() {
    UIPopUpScreen::Init();
    // The picture the offer's texture object holds by now (its placeholder while it still loads).
    const auto& offer = AppDLManager::appDLInfo;
    // Takes the texture the offer holds at this moment; one assigned to the offer afterwards does
    // not reach the popup through this line.
    if (texture && offer && offer->appDLImg) texture->texture = offer->appDLImg->texture;
}

void AppDLAdPopup::Show() {
    UIPopUpScreen::Show();
    // The handler captures this, so the connection must not outlive the popup; progress_ owns it.
    // Showing again replaces the earlier connection, which keeps one event from being handled
    // twice.
    progress_ = CorvalaSDKController::DownloadProgressEvent.subscribeScoped(
        [this](const std::string& data) { OnUpdateProgress(data); });
}

void AppDLAdPopup::Hide() {
    UIPopUpScreen::Hide();
    // From here on progress events no longer reach the hidden popup.
    progress_.reset();
}

void AppDLAdPopup::OnClickDownLoad() {
    EventLog::LogStr(EventLogType::AppDownload, "AppDLButtonClick", ProfileClock::TodayText());
    AppDLManager::Instance().StartDownloadApp();
    show(buttonShowGift, false);
    show(progressText, true);
    // The button stays in sight but takes no further touch.
    if (button)
        if (ui::Widget* hit = button->get<ui::Widget>()) hit->collider = false;
    show(overlay, false);
}

void AppDLAdPopup::OnUpdateProgress(const std::string& data) {
    const std::optional<int> n = ParseAppDownloadProgress(data);
    // Text that does not parse as progress is ignored, and the label keeps its last number.
    if (!n || !progressText) return;
    progressText->text = Tovrik::Common::Extensions::StringExtensions::Populate(
        Strings::Get("APP_DOWNLOAD_POPUP_DOWNLOADING"), {std::to_string(*n)});
}

void AppDLAdPopup::registerType() {
    eng::TypeRegistry::add<AppDLAdPopup>(
        "AppDLAdPopup", {UISCREEN_FIELDS(AppDLAdPopup), ENG_FIELD(AppDLAdPopup, button),
                         ENG_FIELD(AppDLAdPopup, texture), ENG_FIELD(AppDLAdPopup, progressText),
                         ENG_FIELD(AppDLAdPopup, buttonShowGift), ENG_FIELD(AppDLAdPopup, overlay)});
}

// ---- more games -------------------------------------------------------------------------------------

void OppoMoreGamePopup::Show() {
    UIPopUpScreen::Show();
    _UpdateContent();
}

void OppoMoreGamePopup::_UpdateContent() {
    if (!_imgGame) return;
    // The waiting picture stands in until the download calls back, and the callback swaps the two
    // again.
    show(_imgGame, false);
    show(_imgWaiting, true);
    // The popup may be gone by the time the picture comes.
    const eng::Ref<OppoMoreGamePopup> self(this);
    pictures().SetAsyncImage(OnlineSettings::instance().GetValue("oppoMoreGameUrl", ""), _imgGame, [self] {
        if (OppoMoreGamePopup* popup = self.get()) {
            show(popup->_imgGame, true);
            show(popup->_imgWaiting, false);
        }
    });
}

void OppoMoreGamePopup::OnClickBtnImage() {
    // The package is read from the online settings at each click, so a value that changed while
    // the popup was open is used.
    Corvala::JumpOppoGameDowload(OnlineSettings::instance().GetValue("oppoMoreGamePackage", ""));
    EventLog::LogStr(EventLogType::JumpToOppoApp, "JumpToOppoApp", "OppoMoreGame");
}

void OppoMoreGamePopup::registerType() {
    eng::TypeRegistry::add<OppoMoreGamePopup>(
        "OppoMoreGamePopup", {UISCREEN_FIELDS(OppoMoreGamePopup), ENG_FIELD(OppoMoreGamePopup, _imgGame),
                              ENG_FIELD(OppoMoreGamePopup, _imgWaiting)});
}

namespace adpopups {
// A popup type added to this file needs its own line here, as nothing else in it calls
// registerType.
void registerTypes() {
    AdsOriginal::registerType();
    ADBinding::registerType();
    ADForIOSManager::registerType();
    ADHomePopup::registerType();
    AppDLAdPopup::registerType();
    OppoMoreGamePopup::registerType();
}
}  // namespace adpopups
