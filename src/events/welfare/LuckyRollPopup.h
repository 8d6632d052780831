#pragma once
// The lucky roll's screens: the wheel "LuckyRollPopup" (award slots, the cost or free face of the draw
// button, title, period, medal count, the way to the bonus-point mall and the winners' list) and the
// contact form "LuckyRollPhoneNumberPopup" a winner of a physical prize fills in (the mysterious mall
// uses the same form for its physical orders).
//
// A draw: the server picks the prize, the wheel spins at least 1.5 s and until the answer came, turns
// onto the prize's slot, rests a second and the prize is paid; the cost is taken only then. A prize the
// wheel has no slot for, or an answer that comes while the popup is hidden, is still paid, once.
//
// Also here: the prize model presenter `MessageModel` and the wheel's looped sound
// `TurnTableLoopPlayer`, both small components of the prize screens.
//
// Ownership: the screen controller owns the popups; the fields link into their layouts. Main thread.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rng.h"
#include "engine/math/Vec3.h"
#include "events/welfare/LuckyRollManager.h"
#include "run/environment/audio/AudioClipInfo.h"
#include "run/environment/audio/AudioState.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class TweenScale;
class Widget;
}  // namespace ui
class UIModelStage;
namespace eng {
class AudioSource;
class AudioClip;
}  // namespace eng

class LuckyRollUIAwardItem : public eng::Script {
  public:
    static constexpr std::array<const char*, 14> kLooks{"Obj_Key",
                                                        "Obj_Coin",
                                                        "Obj_Hoverboard",
                                                        "Obj_MysteryBox",
                                                        "Obj_SuperMysteryBox",
                                                        "Obj_ShiWu",
                                                        "Obj_BinFenYanHuo",
                                                        "Obj_BingHuoShuangXing",
                                                        "Obj_YouLingGuiHuo",
                                                        "Obj_Badge",
                                                        "Obj_Scorebooster",
                                                        "Obj_Headstart2000",
                                                        "Obj_Kelvo",
                                                        "Obj_AngelWings"};
    ui::Label* NumLabel = nullptr;
    std::vector<eng::Node*> allObjList;

    // Shows the look of an award's prize id (and its count or name).
    void SetAward(const LuckyRollAward& award);
    eng::Node* Look(const char* name) const;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class LuckyRollPopup : public UIPopUpScreen {
    ENG_MESSAGES(LuckyRollPopup, M("OnDrawClick", &LuckyRollPopup::OnDrawClick),
                 M("PlayVideo", &LuckyRollPopup::PlayVideo),
                 M("OnClickExchange", &LuckyRollPopup::OnClickExchange),
                 M("OnClickClose", &LuckyRollPopup::OnClickClose),
                 M("OnClickPrize", &LuckyRollPopup::OnClickPrize))
  public:
    static constexpr float Speed0 = 200, Speed1 = 200, MaxStep = 200, MaxStep2 = 200, RollTime = 1.5f;
    static constexpr int kSlots = 8;

    eng::Node* DrawBtnObj = nullptr;
    ui::Label* BroadCastLabeL = nullptr;
    eng::Node* CircleRoot = nullptr;
    eng::Node* CostObj_Coin = nullptr;
    eng::Node* CostObj_Key = nullptr;
    ui::Label* CostLabel = nullptr;
    eng::Node* FreeObj = nullptr;
    eng::Node* NotFreeObj = nullptr;
    ui::Label* TitleLabel = nullptr;
    ui::Label* activityTime = nullptr;
    ui::Label* medalNum = nullptr;
    bool hasInitCircle = false;

    // Class-wide draw state, shared by the popup, its server answers and its spin.
    static inline bool bOpen = false;
    static inline LuckyRollPopup* instance = nullptr;
    static inline int canClick = 0;
    static inline bool hasNetComplete = false;
    static inline std::optional<LuckyRollGoodID> netId_;
    static inline std::optional<LuckyRollGoodType> netType_;
    static inline std::string netGoodName_;
    static inline std::optional<int> netNum_;
    static inline bool bDraw = false;
    // The current draw's prize was paid (a prize is paid once, whichever path reaches it first).
    static inline bool drawPaid = true;

    // The spin's phase (none while no spin runs).
    enum class Spin { None, Free, Approach, Stopped };
    Spin spin = Spin::None;
    float spinTime = 0;
    float target = 0;
    bool wasAbove = false;

    static void Open();
    static bool IsVisible();
    void Init() override;
    void Show() override;
    void Hide() override;
    void update() override;
    void onDestroy() override;
    void OnDrawClick();
    void PlayVideo();
    void OnClickExchange();
    void OnClickClose();
    // Shows the board's limited character (its prize model) in the popup's prize panel.
    void OnClickPrize();
    // The award of the board that names a limited character; none without one.
    static std::optional<LuckyRollAward> CharacterPrize();
    void RefreshCircle();
    void RefreshButton();
    void RefreshBoradLabel();
    static std::string BroadcastText(const std::vector<LuckyRollBroadcastInfo>& list);
    // The slot angle of an award, degrees.
    static float SlotAngle(std::size_t index) {
        return (static_cast<float>(index) + 1) * 45.0f - 45.0f * 0.5f;
    }
    // One frame of the spin (dt seconds); allocates nothing.
    void StepSpin(float dt);
    float Angle() const;
    void SetAngle(float degrees);
    static void GiveAward(LuckyRollGoodID id, const std::string& name, LuckyRollGoodType type, int num);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void ContinueDraw();
    bool CheckAffordOrBuy();
    void PayPending();
};

class LuckyRollPhoneNumberPopup : public UIPopUpScreen {
    ENG_MESSAGES(LuckyRollPhoneNumberPopup, M("OnClick", &LuckyRollPhoneNumberPopup::OnClick),
                 M("OnErrorTipsBtn", &LuckyRollPhoneNumberPopup::OnErrorTipsBtn))
  public:
    ui::Label* title = nullptr;
    ui::Label* tips = nullptr;
    ui::Label* errorTipsPanelTitle = nullptr;
    ui::Label* phoneNumber = nullptr;
    ui::Label* name = nullptr;
    eng::Node* errorTipsPanel = nullptr;
    // The mall sends its physical orders' contact through its own submit (set by the mall).
    static inline bool IsFromMysteriousMall = false;
    static inline std::function<bool(const std::string&, const std::string&, const std::string&,
                                     std::function<void()>, std::function<void()>)>
        mallSubmit;

    static std::string Trim(std::string_view text);
    // Exactly eleven ASCII digits once the surrounding blanks are trimmed.
    static bool CheckPhoneNum(std::string_view text);
    void Show() override;
    void Hide() override;
    void OnClick();
    void OnErrorTipsBtn();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// The prize model presenter: a panel of the popup that stands the current character-and-board package's
// model (the limited character a prize names) on the popup's model stage where the panel's guide shows,
// and opens the limited-character popup on that character.
class MessageModel : public eng::Script {
    ENG_MESSAGES(MessageModel, M("OnCalcel", &MessageModel::OnCalcel),
                 M("OnClickDetail", &MessageModel::OnClickDetail))
  public:
    std::optional<LuckyRollAward> goodsinfo;
    // The model this presenter made: unparented and hidden until placed, then on the stage.
    eng::Ref<eng::Node> container5Model;
    UIModelStage* modelStage = nullptr;
    // The widget where the model stands; the presenter's own node when unset.
    eng::Node* guide = nullptr;
    ui::Label* nameLabel = nullptr;

    // Opens the limited-character popup on the character the prize names.
    void SetData(const LuckyRollAward& award);
    // Hides the panel and destroys the model it made.
    void OnCalcel();
    void OnClickDetail();
    // Shows the panel on the prize and its model.
    void Present(const LuckyRollAward& award);
    // Builds the package's character with its board; placed two frames later (the layout settles
    // first) where the guide shows, moved, turned and scaled. False (nothing built) without a package
    // or for a prize that names neither a character nor a board.
    bool SetupCharacterModel(eng::Vec3 positionOffset, eng::Vec3 rotationOffset, eng::Vec3 characterScale);
    // Frames left before the built model is placed; -1 when none waits.
    int placingIn() const { return placeIn_; }
    void update() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void DestroyModel();
    int placeIn_ = -1;
    eng::Vec3 offset_{}, rotation_{}, scale_{1, 1, 1};
};

// The turning wheel's sound: a loop fading in to a random volume and pitch with a one-shot reward clip,
// and a fade-out to silence.
class TurnTableLoopPlayer : public eng::Script {
  public:
    // The loop clips and the ranges of its fade-in, target and fade-out; the one-shot reward clip.
    AudioLoopInfo audioLoopInfo = DefaultLoop();
    AudioClipInfo audioRewardInfo = DefaultReward();
    eng::AudioSource* audioSource = nullptr;
    eng::AudioSource* rewardSource = nullptr;

    enum class Fade { None, In, Out };
    Fade fade = Fade::None;
    // Whether the fade-in is running.
    bool startRoutine = false;
    float counter = 0, speed = 0, fromVolume = 0, toVolume = 0, fromPitch = 1, toPitch = 1;

    void awake() override;
    void update() override;
    void StartLoop();
    void StopLoop();
    // The fades; each then runs one step a frame.
    void StartLooper(const AudioLoopInfo& info);
    void StopLooper(const AudioLoopInfo& info);
    static eng::Rng& Random();
    static void registerType();

  private:
    static AudioLoopInfo DefaultLoop();
    static AudioClipInfo DefaultReward();
    void Step(float dt);
};

namespace welfare {
void registerLuckyRollTypes();
}  // namespace welfare
