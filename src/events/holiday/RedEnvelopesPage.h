#pragma once
// The red-envelope page: the closed envelope, then, once opened, the coupon with its code, a save
// button and, by the kind of envelope, a cash guide page or a download link for another game. It is a
// widget root of its own over the menus (the manager's template) with its own event camera: while it
// shows, the housekeeper switches the game screens' input off (OnShow), and the game's time scale is
// put back as it was when the page hides.
//
// Saving the code raises OnSave (the housekeeper copies it to the clipboard) and writes a screenshot
// into the application's folder, adding "_1", "_2" to the name rather than overwriting a file. Only
// http(s) download addresses are opened.
//
// Ownership: a component of the manager's template; the envelope's data are the manager's class-wide
// fields. Main thread only.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace eng {
class AudioSource;
class ClipPlayer;
}  // namespace eng
namespace ui {
class EventCamera;
class Label;
}  // namespace ui

namespace RedEnvelopes {

class RedEnvelopesManager;

class RedEnvelopesPage : public eng::Script {
    ENG_MESSAGES(RedEnvelopesPage, M("Open", &RedEnvelopesPage::Open),
                 M("GetCapture", &RedEnvelopesPage::GetCapture), M("OpenUrl", &RedEnvelopesPage::OpenUrl),
                 M("CloseHelp", &RedEnvelopesPage::CloseHelp), M("Hide", &RedEnvelopesPage::Hide),
                 M("OnOpen", &RedEnvelopesPage::OnOpen))
  public:
    // The page's own root, event camera and manager, as the template links them (not read here).
    eng::Node* canvas = nullptr;
    ui::EventCamera* uiCamera = nullptr;
    RedEnvelopesManager* redEnvelopesManager = nullptr;
    eng::Node* eventSystem = nullptr;
    // Plays the page's clips ("DefaultAnimation", "ShowAnimation", "LoadAnimation", "OpenAnimation",
    // "ShowTipsAnimation") where the template has them; a missing clip is skipped.
    eng::ClipPlayer* anim = nullptr;
    // The sound of the opening (may be unset).
    eng::AudioSource* audioSource = nullptr;
    // Scaled once when the page starts.
    eng::Node* coins = nullptr;
    static constexpr float kCoinsScale = 1.287214f;
    // Where an Android phone keeps pictures the player can reach; tried first there (tests point it
    // at a folder of their own).
    static inline std::string androidSharedStorage = "/storage/emulated/0";
    eng::Node* root = nullptr;
    eng::Node* page0 = nullptr;
    eng::Node* page1 = nullptr;
    eng::Node* page2 = nullptr;
    ui::Label* infoText = nullptr;
    ui::Label* tips = nullptr;
    ui::Label* saveBtnText = nullptr;
    ui::Label* downloadText = nullptr;
    eng::Node* downloadBtn = nullptr;
    ui::Label* rewardInfoText = nullptr;
    ui::Label* cdkeyText = nullptr;
    ui::Label* helpPageCdkeyText = nullptr;
    ui::Label* flyTips = nullptr;

    // Raised with true when the page shows and false when it hides.
    static eng::Event<bool>& OnShow() {
        static eng::Event<bool> e;
        return e;
    }
    // Raised with the coupon code the player saves.
    static eng::Event<const std::string&>& OnSave() {
        static eng::Event<const std::string&> e;
        return e;
    }

    void Show();
    void ShowTips(const std::string& msg);
    void Open();
    // The opening's sound (the opening clip may call it).
    void OnOpen();
    void SetupUI();
    void GetCapture();
    void OpenUrl();
    void CloseHelp();
    void Hide();
    void HideAllUI();
    bool shown() const { return shown_; }
    // The screenshot's path in the folder: the name, or the name with "_1", "_2"... before ".png"
    // when a file of that name exists.
    static std::string FreePath(const std::string& folder, const std::string& name);
    // Writes the PNG to a free path of the folder; the path written, or empty on failure.
    static std::string SavePicture(const std::string& folder, const std::string& png);
    // Writes the screenshot where the player finds it: on Android the shared storage, else (or when
    // that cannot be written) the application's folder. The path written, or empty on failure.
    static std::string SaveScreenshot(const std::string& png);
    const std::string& lastSaved() const { return lastSaved_; }

    void start() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Play(const char* clip, bool fromStart = false);
    eng::Routine delay();
    eng::Routine doGetCapture();
    eng::Routine TipsRoutine();
    bool shown_ = false;
    float timeScaleBefore_ = 1.0f;
    std::string lastSaved_;
};

}  // namespace RedEnvelopes
