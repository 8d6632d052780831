#pragma once
// Keeps a menu avatar alive: a start clip, then random idles separated by breaths, or popup idles, a
// fixed list of custom clips, or the rank display's pose and flourishes. The routines are advanced by
// this component itself, once when started and once per frame after.
//
// Empty lists never stall or crash: an empty pool without a breath waits a frame between choices, an
// empty custom list ends the routine, and a first place without flourishes plays the rank pose alone.
// Clip events are added once per clip, however often the pool is rebuilt.
//
// Ownership: a component on the avatar; it owns the idle bundle's object it holds, links to the
// animation component. Clips are shared with their bundles and the scene content.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace eng {
class Clip;
class ClipPlayer;
}  // namespace eng
class CharacterAssetsBundle;
class CharacterIdlesBundle;

class AvatarAnimations : public eng::Script {
  public:
    using ClipPtr = std::shared_ptr<const eng::Clip>;
    using ClipList = std::vector<ClipPtr>;
    // Answers the idle bundle of a name, or none; may answer within the call.
    using IdlesRequest =
        std::function<void(const std::string&, const std::function<void(CharacterIdlesBundle*)>&)>;

    AvatarAnimations() = default;
    AvatarAnimations(const AvatarAnimations& o);

    void Target(eng::ClipPlayer* target);
    void Initialize(CharacterAssetsBundle* bundle, int outfitIndex, ClipPtr breath);
    void StartIdleAnimations();
    void StartIdlePopupAnimations();
    void StopIdleAnimations();
    void PauseIdleAnimations();
    void ResumeIdleAnimations();
    void StartCustomAnimations(const ClipList& clips, bool useUnscaledTime);
    void StartPvpRankAnimations(int rankIndex);
    void StopPvpRankAnimations();

    static float NormalizeBlendShape(float value);

    // Advances the running routine by one frame of dt seconds (unscaled: the frame's real time).
    void Step(float dt, float unscaledDt, float timeScale);
    void update() override;
    void onDestroy() override;

    // Scene content.
    ClipList IdlesPopup;
    ClipList _pvpRankClips;
    int MinIdleTimes = 2;
    int MaxIdleTimes = 3;

    bool Paused = false;
    bool PlayIdleAnimations = false;
    ClipPtr startClip;
    ClipList _idles;
    ClipPtr _breath;
    bool usePopupIdles = false;
    bool useStartClip = false;
    float nextAnimationTime = 0;
    bool _isPlayingPvpRank1Animations = false;

    // The character's model name, the idle bundle's prefix (the character part's object name unless set).
    std::string modelName;
    // Where idle bundles come from (the game's factory unless set); the popup on screen.
    IdlesRequest requestIdles;
    std::function<std::string()> currentPopup;
    std::mt19937 random{std::random_device{}()};

    bool HasRoutine() const { return animationRoutine.valid() && !animationRoutine.done(); }
    // The clip the routine chose last (the start clip, an idle, a breath or a custom clip).
    const std::string& LastPlayed() const { return _lastPlayed; }

    static void registerType();

  private:
    eng::Routine Play();
    eng::Routine PlayAnimationsInOrder(ClipList clips, bool useUnscaledTime);
    eng::Routine PlayPvpRank1Animations();
    void StartRoutine(eng::Routine r);
    void PlayClip(const ClipPtr& clip);
    void Register(const ClipPtr& clip);
    void AddClipEvents(const ClipPtr& clip);
    void ClearBundleAnimation();
    int Draw(int lo, int hiExclusive);

    eng::Ref<eng::ClipPlayer> _target;
    CharacterAssetsBundle* _bundle = nullptr;
    int _currentOutfitIndex = 0;
    eng::Ref<CharacterIdlesBundle> _idlesBundle;
    eng::Routine animationRoutine;
    std::string _lastPlayed;
    float _dt = 0, _unscaledDt = 0, _timeScale = 1;
    float _rankTimer = 0;
};
