#pragma once
// The welfare hub's lottery page: the six prizes of the lucky-roll welfare board on a wheel with a ring
// of lamps. One click draws one prize: the slot is chosen on the phone before the wheel starts, the
// wheel accelerates, cruises and brakes onto it, and the prize is paid. The first draw of a prize set
// is free; while the server grants the weekly free draw, the server confirms it at the stop, and a
// refused or offline free draw is abandoned with nothing charged or marked. Paid draws climb the price
// ladder and are charged in treasure keys at payout. A refresh buys a new set for 2 keys; a short
// balance opens the treasure-key pack that covers the shortfall.
//
// Every prize is paid once: the slot is marked and the board saved before the grant.
//
// Ownership: components of the panel template "Prefabs/DynamicLoad/Welfare/Turntable", owned by the
// scene; widget links point into the panel's layout. Main thread only; the wheel steps once a frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/welfare/LuckyRollManager.h"
#include "events/welfare/WelfarePopup.h"

namespace ui {
class Atlas;
class Label;
class Picture;
class Sprite;
}  // namespace ui
namespace UI::Generic {
class TimeSpinner;
}  // namespace UI::Generic

class WelfareTurntableItem : public eng::Script {
    ENG_MESSAGES(WelfareTurntableItem, M("ClickIconHandler", &WelfareTurntableItem::ClickIconHandler))
  public:
    ui::Label* m_nameLabel = nullptr;
    ui::Sprite* m_itemIcon = nullptr;
    // A portrait for a board or character prize; the layout may leave it out (the icon shows then).
    ui::Picture* m_itemTexture = nullptr;
    eng::Node* m_checkIcon = nullptr;
    eng::Node* m_detailBtn = nullptr;
    int m_index = -1;
    std::optional<LuckyRollAward> m_awardInfo;
    const std::optional<LuckyRollAward>& AwardInfo() const { return m_awardInfo; }

    // The icon in its prize kind's size: pixel-perfect, then the kind's width with the sprite's
    // proportions (a key 27, a coin its natural size, the rest 48).
    void Init(const LuckyRollAward& award, const std::shared_ptr<ui::Atlas>& atlas, int index);
    void UpdateCheck();
    void ClickIconHandler();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class WelfareTurntableAlert : public eng::Script {
    ENG_MESSAGES(WelfareTurntableAlert, M("ConfirmHandler", &WelfareTurntableAlert::ConfirmHandler),
                 M("CloseHandler", &WelfareTurntableAlert::CloseHandler))
  public:
    enum class ConfirmType { Invalid = -1, BuyTreasureKey = 0, Refresh = 1 };
    enum class BuyLv { One = 0, Two = 1, Three = 2 };
    ui::Label* m_content = nullptr;
    eng::Node* m_confirmBtn = nullptr;
    eng::Node* m_closeBtn = nullptr;
    BuyLv m_buyLv = BuyLv::One;
    ConfirmType m_confirmType = ConfirmType::Invalid;
    std::function<void(bool)> m_calback;

    void ConfirmRefresh(int keyCount, std::function<void(bool)> callback);
    void ConfirmBuyTreasureKey(int keyCount);
    void ConfirmHandler();
    void CloseHandler();
    static BuyLv LevelFor(int keyCount);
    static std::string_view ProductOf(BuyLv lv);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class WelfareTurntablePanel : public WelfarePanelBase {
    ENG_MESSAGES(WelfareTurntablePanel, M("RefreshHandler", &WelfareTurntablePanel::RefreshHandler),
                 M("DrawHandler", &WelfareTurntablePanel::DrawHandler))
  public:
    static constexpr float TIP_INTERVAL = 3.0f;
    static constexpr int kRefreshCost = 2;

    // The wheel's motion: position in turns (slot k rests at 1 - k/6, angle k x 60 degrees).
    class Turntable {
      public:
        enum class TurnState {
            Stop = 0,
            Start = 1,
            NormalSpeed = 2,
            WaitToSlow = 3,
            SlowDown = 4,
            ToEnd = 5
        };
        static constexpr float RoundDuration = 0.5f, BeginTurnDuration = 2.0f, EndTurnDuration = 5.0f;
        static constexpr int AWARD_COUNT = 6;

        TurnState m_state = TurnState::Stop;
        float m_present = 0, m_normalSpeed = 0, m_BeginSlowPresent = 0, m_speed = 0, m_speed_reduce = 0,
              m_speed_add = 0, m_endPresent = 0;
        std::function<void()> m_onFinish;

        bool IsPlaying() const { return m_state != TurnState::Stop; }
        bool IsSpeedup() const { return m_state == TurnState::Start; }
        bool IsSlowDown() const { return m_state == TurnState::SlowDown; }
        bool IsEnding() const { return m_state == TurnState::ToEnd; }
        float Present() const { return m_present; }
        float Rotation() const { return m_present * -360.0f; }
        static float SlotPresent(int index) { return 1.0f - static_cast<float>(index) / AWARD_COUNT; }

        void StartTurn(int startIndex, std::function<void()> onFinish);
        void EndTurn(int targetIndex);
        // One frame of dt seconds; allocates nothing.
        void Update(float dt);
    };

    ui::Label* m_remainTimeLabel = nullptr;
    eng::Node* m_refreshBtn = nullptr;
    eng::Node* m_freePanel = nullptr;
    eng::Node* m_pricePanel = nullptr;
    ui::Label* m_priceLabel = nullptr;
    eng::Node* m_drawBtn = nullptr;
    eng::Node* m_endBtn = nullptr;
    eng::Node* m_wheel = nullptr;
    std::vector<eng::Node*> m_lightList;
    // The slot template and one anchor per slot: slot i is made from the template under anchor i.
    eng::Node* m_itemPrefab = nullptr;
    std::vector<eng::Node*> m_itemParents;
    WelfareTurntableAlert* m_alert = nullptr;
    eng::Node* m_mask = nullptr;
    std::shared_ptr<ui::Atlas> atlasMenu, atlasGeneric, atlasTreasure;
    UI::Generic::TimeSpinner* m_clockAnimation = nullptr;

    std::vector<WelfareTurntableItem*> m_itemList;
    bool m_weekFree = false;
    bool m_isFree = false;
    bool m_isPlaying = false;
    float m_lastTipTime = -1e9f;
    int m_awardIndex = -1;
    int m_lastIndex = -1;
    Turntable m_turntable;
    bool m_oddLightOn = true;
    float m_lastLightPresent = 0;
    // Whether this draw started free (its payout charges nothing).
    bool m_drawFree = false;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void RefreshHandler();
    void DrawHandler();
    void UpdateData();
    void TurnComplete();
    void GrantAward();
    static void OpenAward(const std::string& goodsId, int num);
    // Pays a board prize by its kind (the ring lottery page pays the same prizes): a board or character
    // unlocked with its celebration, an effect with a tip, a treasure or an item through the reward
    // keeper. The caller has marked the slot used and saves after.
    static void PayPrize(const LuckyRollAward& award);
    // The treasure-key money flow of a payout or refresh (cause "WelfareLottery" or
    // "WelfareLotteryRefresh"), and the item flow of a paid-out board, character, effect or treasure.
    static void ReportKeyFlow(int cost, const char* cause);
    static void ReportItemFlow(const LuckyRollAward& award, int cost);
    // The banner of an effect prize: its name over the month-card slide-in.
    static void EffectBanner(const std::string& goodsName);
    // The icon at width w with the sprite's proportions after pixel-perfect sizing (height truncated).
    static void SizeToWidth(ui::Sprite& icon, int width);
    // A prize slot's icon: the atlas, scale 1 and the prize's sprite (a board's own sprite, an effect's
    // image, when the atlas holds them), shown. With a portrait widget a board or character shows its
    // portrait instead (a character's at the given size) and the answer is true; the icon is then
    // hidden and needs no sizing.
    static bool DressPrizeIcon(ui::Sprite& icon, ui::Picture* portrait,
                               const std::shared_ptr<ui::Atlas>& atlas, const LuckyRollAward& award,
                               int characterPortraitSize);
    void LightPlay();
    void LightStop();
    const std::shared_ptr<ui::Atlas>& GetAtlasByType(LotteryGoodType type) const;
    // Whether a prize names a board, character or effect the game knows (others need no name).
    static bool PrizeNameValid(const LuckyRollAward& award);
    // The countdown text of the weekly refresh, remain seconds ahead.
    static std::string RemainText(int64_t remain);
    // One step of the countdown (the panel runs it once a second).
    void CountdownStep();
    // The network check the page asks (tests switch it).
    static inline std::function<bool()> hasNetwork;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void SetPlaying(bool playing);
    void Abandon();
    void DriveLamps();
    float countdownLeft_ = 0;
    float endTurnLeft_ = -1;
};

namespace welfare {
void registerTurntableTypes();
}  // namespace welfare
