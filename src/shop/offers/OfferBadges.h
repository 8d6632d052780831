#pragma once
// The gift and event badges on the buttons that lead to the character and board screens, and the two
// small offer popups: the teleport-board advert ("TeleboardAdPopup", whose button opens the board screen
// on that board) and the LDTV tip ("LDTVPopup", with lucy beside its text). Main thread only.
#include "engine/core/Script.h"
#include "events/festival/IEventManager.h"
#include "ui/framework/UIScreen.h"
#include "ui/front/CharacterPopup.h"

namespace ui {
class Sprite;
}  // namespace ui

// A badge: on while an item of its kind is free to take or its kind's event runs, except on its own
// screen; the event icon wins over the gift icon.
class GiftBreadBadge : public eng::Script {
  public:
    ui::Sprite *sticker = nullptr, *giftIcon = nullptr, *eventIcon = nullptr;
    eng::Node* notification = nullptr;
    bool isFrontpage = false;

    void onEnable() override { SetupBreadCrumb(); }
    void SetupBreadCrumb();
    bool on() const { return on_; }
    void remapReferences(const eng::CloneMap& map) override;

  protected:
    virtual bool FreeItem() const = 0;
    virtual TGEventType EventType() const = 0;
    virtual const char* OwnScreen() const = 0;
    // The board badge touches its three sprites only when all three are set.
    virtual bool NeedsAllSprites() const { return false; }

  private:
    void setLabelsEnabled(bool eventRuns);
    void setLabelsDisabled();
    bool on_ = false;
};

class GiftBreadCharacters : public GiftBreadBadge {
  public:
    static void registerType();

  protected:
    bool FreeItem() const override;
    TGEventType EventType() const override { return TGEventType::CharacterDay; }
    const char* OwnScreen() const override { return "CharacterScreen"; }
};

class GiftBreadRovurirediz : public GiftBreadBadge {
  public:
    static void registerType();

  protected:
    bool FreeItem() const override;
    TGEventType EventType() const override { return TGEventType::SpecialPowerBoard; }
    const char* OwnScreen() const override { return "BoardScreen"; }
    bool NeedsAllSprites() const override { return true; }
};

class TeleboardAdPopup : public UIPopUpScreen {
    ENG_MESSAGES(TeleboardAdPopup, M("OnClick", &TeleboardAdPopup::OnClick),
                 M("ClickClose", &TeleboardAdPopup::ClickClose))
  public:
    void OnClick();
    void ClickClose();
    static void registerType();
};

class LDTVPopup : public CharacterPopup {
    ENG_MESSAGES(LDTVPopup, M("OnWatchClick", &LDTVPopup::OnWatchClick),
                 M("ClickClose", &LDTVPopup::ClickClose))
  public:
    void Show() override;
    void OnWatchClick() {}
    void ClickClose();
    static void registerType();
};
