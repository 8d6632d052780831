#pragma once
// Keeps a menu avatar alive: a start clip, then random idles separated by breaths, or popup idles, a
// fixed list of custom clips, or the rank display's pose and flourishes; beside them, the idles before
// and after a real-time race. The routines are advanced by this component itself, once when started
// and once per frame after. While the idle routine runs, the pose of the hidden controller bone becomes
// the head's facial blend-shape weights (shapes 1 to 5; shape 0, the lids, belongs to the eyes).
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

#include "meta/models/CharacterModel.h"

namespace eng {
class Clip;
class ClipPlayer;
class MeshRenderer;
class Node;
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

    using CharacterIdleTypeInRealPVP = CharacterModel::CharacterIdleTypeInRealPVP;

    void Target(eng::ClipPlayer* target);
    // The head whose blend shapes follow the controller bone; read when Initialize runs.
    void Head(eng::MeshRenderer* head);
    void BlendshapeController(eng::Node* controller);
    void Initialize(CharacterAssetsBundle* bundle, int outfitIndex, ClipPtr breath);
    void StartIdleAnimations();
    void StartIdlePopupAnimations();
    void StopIdleAnimations();
    void PauseIdleAnimations();
    void ResumeIdleAnimations();
    void StartCustomAnimations(const ClipList& clips, bool useUnscaledTime);
    void StartPvpRankAnimations(int rankIndex);
    void StopPvpRankAnimations();

    // The race idles of a kind from the idle bundle. Without any (no bundle, an empty or missing list),
    // End and ResultEntry call onCompleteWithNoIdleAnimation (when given) and Start falls back to the
    // animation component's own opening clips.
    void StartIdleAnimations_RealPVP(CharacterIdleTypeInRealPVP type,
                                     const std::function<void()>& onCompleteWithNoIdleAnimation);
    // Ends the race idle routine; its clips stay registered and its bundle held until the next start.
    void StopIdleAnimations_RealPVP();

    // 0 below an absolute value of 0.1, else the absolute value limited to 1.
    static float NormalizeBlendShape(float value);
    // 0..2 the controller's local position x, y, z; 3..5 its local rotation quaternion x, y, z; 6..8 its
    // local scale x, y, z; 0 for any other index or without a controller.
    float GetBlendShapeValue(int index) const;
    // Writes shapes 1 to 5 of the head from the controller, as far as the head has shapes.
    void DriveBlendShapes();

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
    int _blendshapeCount = 0;
    bool PlayIdleAnimations_realPVP = false;
    ClipList _idlesRealPVP;
    // The race clips the component falls back to before a race.
    static constexpr const char* kRaceStartFallbackClips[] = {"KaichangIdle01", "KaichangIdle02",
                                                              "Qingzhu_lj01"};

    // The character's model name, the idle bundle's prefix (the character part's object name unless set).
    std::string modelName;
    // Where idle bundles come from (the game's factory unless set); the popup on screen.
    IdlesRequest requestIdles;
    std::function<std::string()> currentPopup;
    std::mt19937 random{std::random_device{}()};

    bool HasRoutine() const { return animationRoutine.valid() && !animationRoutine.done(); }
    bool HasRaceRoutine() const { return animationRoutineRealPVP.valid() && !animationRoutineRealPVP.done(); }
    // The clip the routine chose last (the start clip, an idle, a breath or a custom clip).
    const std::string& LastPlayed() const { return _lastPlayed; }

    static void registerType();

  private:
    eng::Routine Play();
    eng::Routine PlayAnimationsInOrder(ClipList clips, bool useUnscaledTime);
    eng::Routine _PlayPvpRank1Animations();
    eng::Routine PlayRealPVP();
    void ClearRealPVPIdleBundles();
    void SampleFrameTimes();
    void StartRoutine(eng::Routine r);
    void PlayClip(const ClipPtr& clip);
    void Register(const ClipPtr& clip);
    void AddClipEvents(const ClipPtr& clip);
    void ClearBundleAnimation();
    int Draw(int lo, int hiExclusive);

    eng::Ref<eng::ClipPlayer> _target;
    eng::Ref<eng::MeshRenderer> _head;
    eng::Ref<eng::Node> _blendshapeController;
    eng::Ref<CharacterIdlesBundle> _idlesBundleRealPVP;
    eng::Routine animationRoutineRealPVP;
    // The character part given to Initialize; a reference, since the part may go before the idles end.
    eng::Ref<CharacterAssetsBundle> currentCharacterBundle;
    int _currentOutfitIndex = 0;
    eng::Ref<CharacterIdlesBundle> _idlesBundle;
    eng::Routine animationRoutine;
    std::string _lastPlayed;
    float _dt = 0, _unscaledDt = 0, _timeScale = 1;
    float _rankTimer = 0;
};
