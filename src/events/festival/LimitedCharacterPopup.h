#pragma once
// "LimitedCharacterPopup": one character with its model, name, limited-offer text, outfit row,
// countdown, sticker, coin balance and the character action button. It shows the character unique to
// this version while its limited offer runs (from the front screen's limited-character button), any
// character for its own sake (profiles, messages, rewards) and the character of the running collect set.
//
// How it was opened is the class-wide `CurrentShowType`; openers that hand a character (and maybe a
// close callback) use `Present`, which the next showing takes. The close callback and the one-shot
// `OnClose` run once per close; subscriptions made at a showing end when it hides. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "meta/catalogue/Characters.h"
#include "ui/framework/ScopedConnections.h"
#include "ui/framework/UIScreen.h"
#include "ui/wardrobe/ActivateItemButton.h"

namespace eng {
class Node;
}
namespace ui {
class Label;
class Sprite;
}  // namespace ui
namespace UI::Generic {
class TimerHelper;
}
class UICharacterThemeShifter;
class UIModelStage;

class LimitedCharacterPopup : public UIPopUpScreen {
    ENG_MESSAGES(LimitedCharacterPopup, M("OnActionClick", &LimitedCharacterPopup::OnActionClick))
  public:
    using CharacterType = Characters::CharacterType;
    using StickerType = ActivateItemButton::StickerType;

    enum class ShowType { LimitCharacter = 0, PlayerInfo = 1, CollectBuy = 2 };

    // ---- layout references ----
    eng::Node* _centerAnchor = nullptr;
    eng::Node* SelectButtonAnchor = nullptr;
    eng::Node* TimerAnchor = nullptr;
    eng::Node* _characterAnchor = nullptr;
    eng::Node* _coinBoxAnchor = nullptr;
    ui::Label* _nameLabel = nullptr;
    ui::Label* _themeLimitedLabel = nullptr;
    UICharacterThemeShifter* _characterThemeShifter = nullptr;
    eng::Node* coinBox = nullptr;
    ui::Label* coinLabel = nullptr;
    UI::Generic::TimerHelper* timerHelper = nullptr;
    // The action button of the layout; without one the popup makes its own, which dresses nothing.
    ActivateItemButton* _characterSelectButton = nullptr;
    // Where the character is drawn, standing at _characterAnchor; the popup works without one.
    UIModelStage* modelStage = nullptr;

    static ShowType CurrentShowType() { return currentShowType; }
    static void CurrentShowType(ShowType t) { currentShowType = t; }
    static inline std::function<void()> OnClose;

    // What an opener hands the next showing (a character for its own sake, maybe a reward's).
    struct Request {
        CharacterType character = CharacterType::slick;
        bool mandatoryCloseCharacterSelectButton = false;
        std::string effectID;
        std::function<void()> callBack;
        bool canBuy = true;
    };
    // Keeps the request for the next showing and queues (or pushes) the popup.
    static void Present(Request request, bool push);

    void ShowCharacter(CharacterType character);
    void ShowCustomCharacter(CharacterType character, bool mandatoryCloseCharacterSelectButton,
                             const std::string& effectID, std::function<void()> callBack, bool canBuy);

    // The corner sticker for a character and outfit, by its outfit's gift rule, its limited offer and
    // the running returning-character event.
    static StickerType StickerFor(CharacterType character, int themeIndex);
    static long long CountdownSeconds(CharacterType character, int themeIndex);

    void ThemeButtonClicked(int index);
    void UpdateUIElements();
    void OnActionClick();
    void HidePopupIfNeeded();

    CharacterType currentCharacter() const { return m_currentCharacter; }
    int currentThemeIndex() const { return m_currentThemeIndex; }
    StickerType sticker() const { return sticker_; }
    ActivateItemButton* actionButton() const {
        return _characterSelectButton ? _characterSelectButton : ownButton_.get();
    }
    bool characterWasBought() const { return _characterWasBought; }
    eng::Node* characterModel() const { return _model; }

    void Init() override;
    void Show() override;
    void Hide() override;
    void LooseFocus() override;
    void GainFocus() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void ShowModel();
    void ClearModels();
    void RefreshButton();
    void OnCharacterUnlocked(CharacterType character, int version);
    void UpdateSelectedCharacter();
    void Unsubscribe();
    void ApplyEffect();

    static inline ShowType currentShowType = ShowType::PlayerInfo;
    static inline std::optional<Request> pending_;
    std::unique_ptr<ActivateItemButton> ownButton_;
    std::vector<std::string> _boughtThemeNames;
    bool _characterWasBought = false;
    CharacterType m_currentCharacter = CharacterType::slick;
    int m_currentThemeIndex = 0;
    bool mandatoryCloseCharacterSelectButton = false;
    std::function<void()> callBack;
    bool _initialised = false;
    StickerType sticker_ = StickerType::None;
    eng::Node* _model = nullptr;
    // The effect the showing's model wears (a reward screen's), none for the offer.
    std::string _effectID;
    ScopedConnections _shown;
    eng::Connection unlockedListener_ = 0;
};
