#pragma once
// The badge of a menu button: a sticker with an optional shadow, an event, award or gift icon and, for
// the key offer, two text lines; it shows when something new waits behind the button (awards to
// collect, a board or character event, an expired limited offer, a jackpot, keys to earn). Its state
// is evaluated when it is enabled and on application resume.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

class BreadCrumbHelper : public eng::Script {
  public:
    enum class BreadCrumbStates {
        inactive = 0,
        giftCharacter = 1,
        giftBoard = 2,
        boardEventActive = 3,
        expiredLimitedCharacter = 4,
        expiredLimitedBoard = 5,
        biggerJackpot = 6,
        earnKeys = 7,
        collectAward = 8,
        characterDay = 9
    };
    enum class BreadCrumbLocations {
        meButton = 0,
        shopButton = 1,
        rovuriredizButton = 2,
        charactersButton = 3,
        upgradesFooter = 4,
        upgradesScroll = 5,
        earnCoinsFooterButton = 6,
        earnCoinsVideoButton = 7,
        mysteryBoxPrizeList = 8,
        awardsButton = 9
    };

    ui::Sprite* sticker = nullptr;
    ui::Sprite* stickerShadow = nullptr;
    ui::Label* topLabel = nullptr;
    ui::Label* bottomLabel = nullptr;
    ui::Sprite* eventIcon = nullptr;
    ui::Sprite* awardIcon = nullptr;
    ui::Sprite* giftIcon = nullptr;
    eng::Node* notification = nullptr;
    eng::Node* discount = nullptr;
    // The weekly top run's reward mark: shown while last week's reward can be collected.
    eng::Node* goToprunAward = nullptr;
    int _currentLocation = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    BreadCrumbHelper() = default;
    ~BreadCrumbHelper() override { onDisable(); }
    void update() override;
    void SetupBreadCrumbState();
    // The evaluation without the server-scheduled events (the limited offers alone).
    void SetupBreadCrumbState2();
    static bool ShouldShowBoardsGiftSticker();
    static bool ShouldShowCharactersGiftSticker();
    void SetupBreadCrumb();
    void setLabelsEnabled();
    void setLabelsDisabled();
    void DisableEventBreadcrumb();
    BreadCrumbStates state() const { return _currentState; }
    BreadCrumbLocations location() const { return static_cast<BreadCrumbLocations>(_currentLocation); }
    static void registerType();

  private:
    // The state of the crumb's place, with or without the server-scheduled events.
    void EvaluateBreadCrumbState(bool withEvents);
    BreadCrumbStates _currentState = BreadCrumbStates::inactive;
    bool _hideSaleSticker = false;
    eng::Connection resumed_ = 0;
    eng::ScopedConnection eventStarted_, eventFinished_;
};
