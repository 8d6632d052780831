#pragma once
// The challenges screen ("ChallengesScreen"): a row of pages of which one shows at a time, and a footer
// with a back-to-menu button and one button per page; it remembers the page shown last while the
// application runs. Also the base of its pages (Page) and the animated page header (PageTop).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/widgets/Buttons.h"

namespace eng {
class ParticleEmitter;
}  // namespace eng
namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
namespace UI::Generic::Layout {
class Layout;
}
using UI::Generic::Layout::Layout;

class Page : public eng::Script {
  public:
    ui::Widget* topContainer = nullptr;
    virtual void Init(ui::Widget* pageGuideWidget) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual FooterButton::FooterPayload GetButtonPayload() const = 0;
    // Gives the page the guide's height and lines its top edge up with the guide's.
    void TopAlign(ui::Widget* pageGuideWidget);
    void remapReferences(const eng::CloneMap& map) override;
};

// The stored field of every page type, for the registrations of derived pages.
#define PAGE_FIELDS(T) ::eng::field<T>("topContainer", static_cast<ui::Widget * T::*>(&Page::topContainer))

class PageTop : public eng::Script {
  public:
    enum class TopSplatType { Bubble = 0, Star = 1 };
    struct EventsPageTopPayload {
        std::string mainTitle, subTitle, multiplierText;
        eng::Color mainColor, subTitleColor, splatColor, splatShadowColor;
        TopSplatType topSplatType = TopSplatType::Bubble;
    };
    struct TopIconPayload {
        std::string iconPrefab;
        eng::Vec3 localPositionOffset{0, 0, 0};
        eng::Vec3 localRotationOffsetEuler{0, 0, 0};
        eng::Vec3 localScaleOffset{1, 1, 1};
    };

    ui::Label* _mainTitle = nullptr;
    ui::Label* _subtitle = nullptr;
    ui::Widget* _slotForItemLoad = nullptr;
    ui::Sprite* _bubbleSplat = nullptr;
    ui::Sprite* _bubbleSplatShadow = nullptr;
    ui::Sprite* _starSplat = nullptr;
    ui::Sprite* _starSplatShadow = nullptr;
    ui::Label* _multiplierText = nullptr;
    ui::Label* _shadowAnimText = nullptr;
    // The box the icon's height is fitted into.
    ui::Widget* _iconGuideWidget = nullptr;
    eng::Node* _iconAnchor = nullptr;
    // The effects' curves over their normalised time; the layout may give its own. By default each rises
    // from 0 to 1 at the middle and falls back to 0.
    static eng::Curve DefaultEffectCurve();
    eng::Curve _iconScaleEffectCurve = DefaultEffectCurve();
    eng::Curve _shadowAlphaEffectCurve = DefaultEffectCurve();
    eng::Curve _shadowExpansionEffectCurve = DefaultEffectCurve();
    float _iconScaleEffectDuration = 0.5f;
    eng::Vec3 _iconScaleEffectAmount{0.1f, 0.1f, 0.1f};
    float _iconScaleEffectDelay = 0;
    float _shadowAlphaEffectDuration = 0.5f;
    float _shadowAlphaEffectAmount = 1;
    float _shadowAlphaEffectDelay = 0.5f;
    float _shadowExpansionEffectDuration = 0.5f;
    eng::Vec3 _shadowExpansionEffectAmount{0.1f, 0.1f, 0.1f};
    float _shadowExpansionEffectDelay = 0.5f;
    // Played again with each blink of the multiplier.
    eng::ParticleEmitter* _starBurstVFX = nullptr;
    float _blinkEffectDuration = 0.05f;

    void Setup(const EventsPageTopPayload& payload);
    eng::Node* MakeSlotItem(const std::function<eng::Node*(ui::Widget*)>& maker);
    void MakeIcon(const TopIconPayload& payload);
    void AdjustIcon(eng::Vec3 localPositionOffset, eng::Vec3 localRotationOffsetEuler,
                    eng::Vec3 localScaleOffset);
    void UpdateMultiplierText(const std::string& newText, bool useEffect);
    void PlayMultiplierAnimations();
    float GetMultiplierAnimationDuration() const {
        return _iconScaleEffectDelay + _iconScaleEffectDuration + _blinkEffectDuration;
    }
    void ResetAnimations();
    // Runs the action once after that many seconds of real time (stops with the header).
    void Delay(float delay, std::function<void()> action);
    eng::Node* icon() const { return _icon.get(); }
    // The multiplier blinks have run (the text they showed last).
    const std::string& lastBlinkText() const { return _lastBlink; }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void PlaceIcon(const TopIconPayload& payload);
    eng::Routine DelayRoutine(float delay, std::function<void()> action);
    eng::Routine ScalePop();
    eng::Routine ShadowFade();
    eng::Routine ShadowExpansion();
    eng::Routine Blink();
    eng::Ref<eng::Node> _icon;
    eng::Ref<eng::Node> _blinkImage;
    std::string _lastBlink;
};

// The stored fields of the screen, for the registrations of screens built on it.
#define CHALLENGES_SCREEN_FIELDS(T)                                                                     \
    UISCREEN_FIELDS(T),                                                                                 \
        ::eng::field<T>("_footerGuideWidget",                                                           \
                        static_cast<ui::Widget * T::*>(&ChallengesScreen::_footerGuideWidget)),         \
        ::eng::field<T>("_pageGuideWidget",                                                             \
                        static_cast<ui::Widget * T::*>(&ChallengesScreen::_pageGuideWidget)),           \
        ::eng::field<T>("_footerLayout", static_cast<Layout * T::*>(&ChallengesScreen::_footerLayout)), \
        ::eng::field<T>("footerButtonTemplate",                                                         \
                        static_cast<std::string T::*>(&ChallengesScreen::footerButtonTemplate)),        \
        ::eng::field<T>("pageTemplates",                                                                \
                        static_cast<std::vector<std::string> T::*>(&ChallengesScreen::pageTemplates))

class ChallengesScreen : public UIScreen {
  public:
    enum class PageIndex { DailyChallengePage = 0, MissionsPage = 1, WeeklyHuntPage = 2 };

    ui::Widget* _footerGuideWidget = nullptr;
    ui::Widget* _pageGuideWidget = nullptr;
    Layout* _footerLayout = nullptr;
    std::string footerButtonTemplate;
    // The page templates in footer order.
    std::vector<std::string> pageTemplates;

    void Init() override;
    void Show() override;
    void Hide() override;
    static void SetPageIndex(int newIndex) { _currentlySelectedPageIndex = newIndex; }
    static int currentlySelectedPageIndex() { return _currentlySelectedPageIndex; }
    virtual void ChangePage(int index);
    Page* page(int index) const;
    FooterButton* footerButton(int index) const;
    int pageCount() const { return static_cast<int>(pageTemplates.size()); }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  protected:
    // The page index the next show opens; screens built on this one keep their own.
    virtual int& selectedPageIndex() { return _currentlySelectedPageIndex; }
    // The payload of a page template's button, without making the page.
    virtual FooterButton::FooterPayload PayloadOf(const std::string& pageTemplate) const;

  private:
    void LoadFooter();
    void ActivatePage(int pageIndex);
    void SelectFooterButton(int selectIndex);
    FooterButton* MakeFooterButton();

    static inline int _currentlySelectedPageIndex = 0;
    std::vector<eng::Ref<Page>> _pages;
    std::vector<FooterButton*> _footerButtons;
};
