#pragma once
// The rewarded-video buttons and what their videos pay. They share one protocol with the SDK facade:
// a click removes the button's finished-handler and adds it again (so it is subscribed exactly once),
// then plays the placement's video; the SDK raises its finished event with the placement of the video
// that ended with a reward, and the handler first removes itself, then ignores a placement it does
// not accept, else pays. So two finished events for one click pay once, and another feature's video
// never pays this button.
//
// The buttons are the logic of their screens' widgets: the screens own them, show their prizes and
// call them from their buttons. Main thread only.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "shop/ads/VideoAdPrize.h"

// One handler on the SDK's video-finished event (and, when asked, its failed event), never two.
class VideoFinishHook {
  public:
    using Handler = std::function<void(const std::string&)>;
    // Removes the handlers it held, then adds these.
    void Arm(Handler finished, Handler failed);
    // Only the finished-handler. The SDK's resume callback (its failed event) may come before the
    // reward of the same video, so the handler stays until a finished event, the next click or Drop.
    void Arm(Handler finished) { Arm(std::move(finished), nullptr); }
    void Drop();
    bool armed() const { return finished_.connected(); }
    // Plays the slot's video and keeps its start: a finished video is this button's own only while no
    // other video was started after it (a video closed early leaves its handler waiting).
    void Play(std::string_view slotId);
    bool startedLast() const;

  private:
    eng::ScopedConnection finished_, failed_;
    std::uint64_t started_ = 0;
};

// The two buttons that show the prize cycle: the shop's video item and the quick video button.
class PrizeCycleVideoButton {
  public:
    enum class Kind { ShopItem, QuickButton };
    explicit PrizeCycleVideoButton(Kind kind) : kind_(kind) {}

    // Chooses the prize to show (done when the button is set up or becomes active).
    const UI::VideoAdPrizes::VideoAdPrize& Setup();
    const UI::VideoAdPrizes::VideoAdPrize* prize() const { return hasPrize_ ? &prize_ : nullptr; }
    // The click's first log (the shop item's or the quick button's), then the video.
    void OnClick();
    void LogClick() const;
    void PlayVideo();
    // The finished-handler: accepts the two shop placements.
    void GivePrize(const std::string& id);
    bool waiting() const { return hook_.armed(); }

  private:
    Kind kind_;
    UI::VideoAdPrizes::VideoAdPrize prize_{UI::VideoAdPrizes::VideoAdPrizeType::NotSet, 0};
    bool hasPrize_ = false;
    VideoFinishHook hook_;
};

// The video button of the front screen and of the shop: the first video of a day pays 2 keys straight
// into the profile with the finish banner, every later one a normal mystery box.
class VideoButtonHelper {
  public:
    // The button became active: no handler, no award in progress. True when today's keys are taken
    // (the box offer shows, not the keys offer).
    bool OnEnable();
    // Plays the placement of the screen on top ("UpgradesUI_shop", "FrontUI", elsewhere none).
    void OnClick(const std::string& topScreenName);
    void GivePrize(const std::string& id);
    void CheckAwardCondition();
    void GiveAward();
    // The result of a backup upload started for an award.
    void GiveAward(int code);
    // Removes the finished-handler (the shop does it for the buttons it destroys).
    void Detach() { hook_.Drop(); }

    bool waiting() const { return hook_.armed(); }
    bool purchaseInProgress() const { return _purchaseInProgress; }
    int awardsGiven() const { return n; }
    std::string lastPlacement;

  private:
    bool _purchaseInProgress = false;
    int n = 0;
    VideoFinishHook hook_;
    eng::ScopedConnection saveResult_;
};

// The animated bag of the main menu scene (its object "video_bag"): offered when a video may show for
// its placement, the online setting "CanVideo" is on, the phone has a SIM card and two mission sets are
// done; it then drops in, shakes with its pots outlined, and its click area stands over it. Its video
// pays a super mystery box. The front screen checks it each time it shows.
//
// Kept by the scene; without a node (a value in tests) only the offer and its payment are kept.
class MainBagVideoHelper : public eng::Script {
  public:
    static constexpr std::string_view BAG_DROP_ANIM_NAME = "video_bag_drop";
    static constexpr std::string_view BAG_SHAKE_ANIM_NAME = "video_bag_shake";
    static constexpr float kOutline = 0.07f;

    // ---- the scene's parts ----
    eng::Node* m_bagShakeEffect = nullptr;
    eng::MeshRenderer* m_redPot = nullptr;
    eng::MeshRenderer* m_greenPot = nullptr;
    // The bag's point the click area is placed over.
    eng::Node* m_pos = nullptr;
    // The camera the bag is seen through (the menu's); the world's main camera when empty.
    eng::Camera* m_camera = nullptr;

    void awake() override;
    static bool Eligible();
    // The click area (a front screen widget): its click plays the bag's video.
    void Init(eng::Node* videoArea);
    // Re-checks the bag: whether it is offered.
    bool OnCheckBagVideo();
    void OnClickBagVideo();
    void PlayBagVideoCallback(const std::string& id);
    // For a handler on the celebration popup's close: leaves that event and re-checks the bag. No
    // feature subscribes it; the front screen re-checks the bag each time it shows.
    void ShowBagVideoAwardCallback();
    // Where a caller keeps that subscription, so the callback can leave it.
    eng::ScopedConnection celebrationClosed;
    bool offered() const { return offered_; }
    bool waiting() const { return hook_.armed(); }
    eng::Node* videoArea() const { return m_bagVideoArea; }
    static void registerType();

  private:
    eng::Routine PlayBagAnimCR();
    void SetOutline(float width);
    void PlaceArea();

    eng::Node* m_bagVideoArea = nullptr;
    eng::ClipPlayer* m_bagAnim = nullptr;
    eng::RoutineId anim_ = 0;
    bool offered_ = false;
    VideoFinishHook hook_;
};

// The video button of the celebration popup for a video mystery box: pays nothing itself, it tells its
// listener whether the video finished (placement, "true" or "false").
class VideoMysteryBoxButton {
  public:
    // The button's object, which DisableButton hides; none: nothing to hide.
    eng::Node* _doubleButton = nullptr;
    std::function<void(const std::string&, const std::string&)> FinshVideoMysteryBox;
    void OnRelease();
    void VideoSuccess(const std::string& id);
    void VideoFailed(const std::string& id);
    static bool EnableVideoMysteryBoxButton();
    void DisableButton();
    // The game's own video facade's end of a video: this button plays through the SDK and ignores it.
    void VideoAdFinished(bool /*bFinished*/, int32_t /*from*/) {}
    bool waiting() const { return hook_.armed(); }

  private:
    VideoFinishHook hook_;
};
