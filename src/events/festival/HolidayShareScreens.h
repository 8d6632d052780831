#pragma once
// The holiday share screens: the panel `HolidayShare` (a part of a screen's layout), the first share
// popup "HolidaySharePopup" (the front screen's holiday-share button) and the card preview
// "HolidaySharePopup2". Each sends the share through the platform SDK, marks that a share was sent and
// hands the campaign's reward out once. For accounts that keep a cloud backup, the panel and the first
// popup upload a backup carrying the campaign id first and grant only when the server takes it.
#include <string>

#include "engine/core/Event.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class Node;
}  // namespace eng
namespace ui {
class Label;
}  // namespace ui

namespace holidayshare {
enum class Variant { Panel, FirstPopup, SecondPopup };
// The grant: marked granted and the reward of the campaign's setting handed out, both saved in one
// write of the profile; nothing when it was granted already. The panel pays 2 keys when it read no
// reward setting.
bool Grant(Variant v, bool panelHasSetting = true);
// An account that keeps a cloud backup (a bound phone or the restore feature).
bool KeepsBackup();
// Shows the icon of a reward type under the node (keys, hoverboard, coins, mysterybox, supermysterybox).
void ShowRewardIcon(eng::Node& root, int type);
// Marks the share: the record's hadShared (nothing without a record).
void MarkShare();
}  // namespace holidayshare

// The panel: its share button, the reward's icon and label.
class HolidayShare : public eng::Script {
    ENG_MESSAGES(HolidayShare, M("OnClickShareButton", &HolidayShare::OnClickShareButton))
  public:
    std::string str;
    // Set in the layout: the share button and its label (the label may be absent).
    eng::Node* shareButton = nullptr;
    ui::Label* buttonLabel = nullptr;
    void remapReferences(const eng::CloneMap& map) override;
    void awake() override;
    void onEnable() override;
    void OnClickShareButton();
    void GetPrize();
    void GiveAward();
    void GiveAward(int code);
    static void registerType();

  private:
    eng::ScopedConnection backup_;
    bool prizeDue_ = false;
};

class HolidaySharePopup : public UIPopUpScreen {
    ENG_MESSAGES(HolidaySharePopup, M("OnClickShareButton", &HolidaySharePopup::OnClickShareButton),
                 M("ClosePopup", &HolidaySharePopup::ClosePopup),
                 M("OnClickPreviewButton", &HolidaySharePopup::OnClickPreviewButton))
  public:
    static constexpr const char* NAME = "HolidaySharePopup";
    void Init() override;
    // A share campaign runs (opened by name without one, it would offer a reward the settings lack).
    bool HasSomethingToShow() const override;
    void Show() override;
    void OnClickShareButton();
    void WeixinMessageBack(const std::string& reply);
    void ClosePopup();
    // The preview of the share card ("HolidaySharePopup2") in this popup's place; closing the preview
    // brings this popup back.
    void OnClickPreviewButton();
    void GiveAward();
    void GiveAward(int code);
    void onDestroy() override;
    static void registerType();

  private:
    eng::ScopedConnection closeButton_, reply_, backup_;
};

class HolidaySharePopup2 : public UIPopUpScreen {
    ENG_MESSAGES(HolidaySharePopup2, M("WeixinShare", &HolidaySharePopup2::WeixinShare),
                 M("QQShare", &HolidaySharePopup2::QQShare), M("ClosePopup", &HolidaySharePopup2::ClosePopup))
  public:
    std::string backToUIScreen = "HolidaySharePopup";
    void Init() override;
    void Show() override;
    void WeixinShare();
    void QQShare();
    void ClosePopup();
    // The card's vertical offset for a screen size.
    static float CardOffset(int width, int height);
    // Places the card's anchor ("CenterAnchor", when the layout has one) by CardOffset.
    void AdjustToResolution() override;
    static void registerType();
};
