#pragma once
// The welcome popup after an app update: the version's unique character beside three lines of news
// and a coloured callout. WelcomePopupStarter holds the checks the front screen's popup chain calls;
// the preference "lastSeenBundleVersionKey" changes only in the version check, so each new version
// greets a player who has finished the tutorial once. Info::WelcomePopupTheme is the callout's two
// colours, read from "Info/WelcomePopupTheme".
#include <array>

#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/front/CharacterPopup.h"

namespace Info {
class WelcomePopupTheme {
  public:
    static constexpr const char* RESOURCE_PATH = "Info/WelcomePopupTheme";
    // [0] the callout's background, [1] its text.
    std::array<eng::Color, 2> colors{eng::Color{0.95f, 0.76f, 0.31f, 1.0f},
                                     eng::Color{0.12f, 0.16f, 0.27f, 1.0f}};
    std::array<eng::Color, 2> _backupColors = colors;
    // Loaded once per process; the built-in colours when the asset is missing or unreadable.
    static WelcomePopupTheme& instance();
    const std::array<eng::Color, 2>& backupColors() const { return _backupColors; }
    void UpdateBackupColors() { _backupColors = colors; }
    void Reset() { colors = _backupColors; }
    static void RefreshWelcomePopup();
};
}  // namespace Info

class WelcomePopup : public CharacterPopup {
    ENG_MESSAGES(WelcomePopup, M("OkClicked", &WelcomePopup::OkClicked),
                 M("CloseClicked", &WelcomePopup::CloseClicked))
  public:
    static constexpr const char* NAME = "WelcomePopup";
    ui::Label* titleLine = nullptr;
    ui::Label* line1Big = nullptr;
    ui::Label* line1Small = nullptr;
    ui::Label* line2Big = nullptr;
    ui::Label* line2Small = nullptr;
    ui::Label* line3Big = nullptr;
    ui::Label* line3Small = nullptr;
    ui::Label* buttonText = nullptr;
    ui::Label* calloutText = nullptr;
    ui::Sprite* calloutBackgroundSprite = nullptr;
    ui::Sprite* calloutBackgroundTriangleSprite = nullptr;

    void Show() override;
    void UpdateColors();
    void OkClicked();
    void CloseClicked();
    static void registerType();
};

class WelcomePopupStarter {
  public:
    static constexpr const char* LAST_SEEN_KEY = "lastSeenBundleVersionKey";
    // The welcome check of the front screen's popup chain.
    static void ShowPopUpsIfNeeded();
    // An update (not a first install) since the last check; brings the stored version up to date.
    static bool ShouldDisplayChangeLog();
    static void CheckShowNotice();
    // The public notice while the holiday notice window is open: once a day ("notice_frequency" 1, the
    // default), every time (2) or never (any other value); nothing before the first game over.
    static void ShowPublicPopUpsIfNeeded();
    // The SDK's notice, while its window is open.
    static void ShowShopPopUpsNoticeIfNeeded();
    static void ShowShopNoticeIfNeeded() {}
};
