#pragma once
// The brag views: the brag popup "BragPopup" (a message to the friends the new best passed, and a
// social-network post; it closes once both are done), the two share buttons that offer the
// screenshot share through WeChat or QQ (BragButton, BragButtonClick), and the brag slide-in banner.
//
// The brag's progress lives in the run statistics (bragNotifyDone, bragFacebookDone), so closing and
// reopening the popup in a run keeps the used buttons disabled.
//
// Ownership: the screen controller owns the popup's object; every label, sprite and button is a link
// into its layout and may be absent. The brag list is the game-over screen's, found under the screens
// at initialisation and held by a weak handle: once that screen is gone the popup has none.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/slidein/UISlideIn.h"

class FriendHandlerBrag;
class ShareBoxAwdManager;

// One of the popup's two buttons: an icon and three lines; no behaviour of its own.
class BragSendHelper : public eng::Script {
  public:
    ui::Sprite* icon = nullptr;
    ui::Label* line1 = nullptr;
    ui::Label* line2 = nullptr;
    ui::Label* line3 = nullptr;
    // The button's tap area (its widget's collider).
    void SetTappable(bool on);
    bool tappable() const;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

namespace BragShare {
// Which share app the phone has, WeChat first; none hides the share buttons (and the popup).
enum class App { None, WeChat, QQ };
App InstalledApp();
// Shows or hides `object` by the app and gives the label and sprite its look; returns the app.
App SetUp(eng::Node& object, ui::Label* buttonLable, ui::Sprite* buttonSprite);
// The share box shows while the phone has a SIM card and today's share box is not collected.
bool ShareBoxShows();
}  // namespace BragShare

class BragButton : public UIScreen {
  public:
    ui::Label* buttonLable = nullptr;
    ui::Sprite* buttonSprite = nullptr;
    void awake() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class BragButtonClick : public eng::Script {
    ENG_MESSAGES(BragButtonClick, M("BragToFriends", &BragButtonClick::BragToFriends))
  public:
    eng::Node* brag = nullptr;
    eng::Node* continueLabel = nullptr;
    ui::Sprite* box = nullptr;
    ui::Label* buttonLable = nullptr;
    ui::Sprite* buttonSprite = nullptr;
    ShareBoxAwdManager* shareBox = nullptr;

    void awake() override;
    void onEnable() override;
    void BragToFriends();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class UISlideInBrag : public UISlideIn {
  public:
    ui::Label* firstLine = nullptr;
    ui::Label* secondLine = nullptr;
    void SetupSlideInBrag();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class BragPopup : public UIPopUpScreen {
    ENG_MESSAGES(BragPopup, M("SendMessageButtonClicked", &BragPopup::SendMessageButtonClicked),
                 M("FacebookBragButtonClicked", &BragPopup::FacebookBragButtonClicked))
  public:
    static constexpr const char* Name = "BragPopup";

    BragSendHelper* SendMessageButton = nullptr;
    BragSendHelper* FacebookBragButton = nullptr;
    ui::Label* buttonLable = nullptr;
    ui::Sprite* buttonSprite = nullptr;
    ui::Sprite* box = nullptr;

    // The share button's look, once, when the popup is made; without WeChat or QQ it hides the popup.
    void awake() override;
    void Init() override;
    void Show() override;
    void SetupMessageButton();
    void SetupFacebookButton();
    void SendMessageButtonClicked();
    void FacebookBragButtonClicked();
    void FacebookLoggedIn(bool loggedIn);
    void BragShow(bool isShow);
    // The brag list handler taken at initialisation (none when no screen holds one).
    FriendHandlerBrag* bragHandler() { return _bragHandler.get(); }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void CheckCompletion();

    eng::Ref<FriendHandlerBrag> _bragHandler;
    BragShare::App shareApp_ = BragShare::App::None;
};
