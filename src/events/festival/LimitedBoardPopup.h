#pragma once
// "LimitedBoardPopup": one board with its model, name, power or limited-offer text, theme row,
// countdown, sticker, coin balance and the board action button. It shows the board unique to this
// version while its limited offer runs (opened from the front screen's limited-board button), any
// board for its own sake (another player's profile, rewards) and the board of the running collect set.
//
// How it was opened is the class-wide `CurrentShowType`, set by the opener before it queues the popup.
// The close callback and the one-shot `OnClose` run once per close; every subscription made at a
// showing ends when the popup hides. The model stands on the popup's own model stage. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/framework/ScopedConnections.h"
#include "ui/framework/UIScreen.h"
#include "ui/wardrobe/RovurirediZelectButton.h"

namespace eng {
class Node;
}
namespace ui {
class Label;
class Sprite;
}  // namespace ui
class BoardActionButtonView;
namespace UI::Generic {
class TimerHelper;
}
class UIHoverboardThemeShifter;
class UIModelStage;

class LimitedBoardPopup : public UIPopUpScreen {
  public:
    using BoardType = Rovurirediz::BoardType;
    using StickerType = RovurirediZelectButton::StickerType;

    enum class ShowType { LimitBoard = 0, PlayerInfo = 1, CollectBuy = 2 };
    static constexpr bool ALLOW_SIGNATURE_ANIMATIONS = false;

    // ---- layout references ----
    eng::Node* _modelAnchor = nullptr;
    eng::Node* _centerAnchor = nullptr;
    ui::Label* _nameLabel = nullptr;
    ui::Label* _staticPowerupLabel = nullptr;
    ui::Label* _combinePowerupLabel = nullptr;
    ui::Label* _descriptionLabel = nullptr;
    ui::Sprite* _powerIcon = nullptr;
    ui::Label* _themeLimitedLabel = nullptr;
    eng::Node* _themePower = nullptr;
    ui::Label* _themePowerLabel = nullptr;
    eng::Node* _coinBoxAnchor = nullptr;
    UIHoverboardThemeShifter* _hoverboardThemeShifter = nullptr;
    eng::Node* SelectButtonAnchor = nullptr;
    BoardActionButtonView* _rovurirediZelectButton = nullptr;
    eng::Node* TimerAnchor = nullptr;
    UI::Generic::TimerHelper* timerHelper = nullptr;
    eng::Node* coinBox = nullptr;
    ui::Label* coinLabel = nullptr;
    UIModelStage* modelStage = nullptr;

    static ShowType CurrentShowType() { return currentShowType; }
    static void CurrentShowType(ShowType t) { currentShowType = t; }
    // Run and cleared at the next close.
    static inline std::function<void()> OnClose;

    // What an opener hands the next showing: a board for its own sake, maybe a reward's with a callback.
    struct Request {
        BoardType board = BoardType::normal;
        std::function<void()> callBack;
        bool mandatoryCloseRovurirediZelectButton = false;
        bool canBuy = true;
    };
    // Keeps the request for the next showing and queues (or pushes) the popup.
    static void Present(Request request, bool push);

    // A board for its own sake (profile pages): no close callback, the coin box shown.
    void ShowHoverboard(BoardType board, std::function<void()> callBack, bool showCoin);
    // A reward board: the callback runs once at close; the button and coin box only when it can be bought.
    void ShowCustomHoverboard(BoardType board, std::function<void()> callBack,
                              bool mandatoryCloseRovurirediZelectButton, bool canBuy);

    // The corner sticker for a board and theme (0 the plain board), by the running event, the board's
    // unlock rule and its time limit.
    static StickerType StickerFor(BoardType board, int themeIndex, ShowType showType);
    // The countdown's seconds for the shown board and theme; 0 hides it.
    static long long CountdownSeconds(BoardType board, int themeIndex);

    void ThemeButtonClicked(int index);
    void UpdateUIElements();
    // On resume while open: the offer over, the popups up to this one close.
    void HidePopupIfNeeded();

    BoardType currentBoard() const { return m_currentBoard; }
    int currentThemeIndex() const { return m_currentThemeIndex; }
    StickerType sticker() const { return sticker_; }
    // The board model on the stage (null when none is shown).
    eng::Node* boardModel() const { return _boardModel; }

    void Init() override;
    void Show() override;
    void Hide() override;
    void LooseFocus() override;
    void GainFocus() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void PrepareActionButton();
    void ShowBoardModel();
    void ClearModels();
    void UpdateThemeShifter();
    void UpdateSticker();
    int ShownThemeIndex() const;
    void StoreShownThemeIndex(int index);

    static inline ShowType currentShowType = ShowType::PlayerInfo;
    static inline std::optional<Request> pending_;
    std::function<void()> callBack;
    BoardType m_currentBoard = BoardType::normal;
    int m_currentThemeIndex = 0;
    bool mandatoryCloseCharacterSelectButton = false;
    bool _initialised = false;
    StickerType sticker_ = StickerType::None;
    eng::Node* _boardModel = nullptr;
    ScopedConnections _shown;
};
