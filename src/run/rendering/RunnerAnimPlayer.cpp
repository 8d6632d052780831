/*
 * Turns table rows of clip, frame and sound into numbered clip events and plays the matching row
 * when an event comes back. Initialize must run before start, because it finds the model's clip
 * player and fills the runner table; start then registers what has been appended, and later tables
 * register at once. An event's number is a position in AudioClipsInitialized, and _sameFrame runs
 * parallel to that list with the extra rows of each position. The list from nodesInitialized,
 * keyed by node name, decides whether start writes new events or first tries to take over those
 * already in the clips.
 */
#include "run/rendering/RunnerAnimPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"
#include "run/control/Game.h"
#include "run/environment/audio/So.h"

RunnerAnimPlayer::RunnerAnimPlayer(const RunnerAnimPlayer& o)
    : AnimationSoundPlayer(o),
      run__LeftFoot(o.run__LeftFoot),
      run__RightFoot(o.run__RightFoot),
      superRun__LeftFoot(o.superRun__LeftFoot),
      superRun__RightFoot(o.superRun__RightFoot),
      groundLeft(o.groundLeft),
      groundRight(o.groundRight),
      jump(o.jump),
      roll(o.roll),
      landing(o.landing),
      h_roll(o.h_roll),
      h_kick(o.h_kick),
      h_miniKick(o.h_miniKick),
      h_long(o.h_long),
      h_mid(o.h_mid),
      h_short(o.h_short),
      h_landingGrind(o.h_landingGrind),
      superJump(o.superJump),
      idlePaintSpray(o.idlePaintSpray),
      idlePaintSprayHigh(o.idlePaintSprayHigh),
      idlePaintShake(o.idlePaintShake),
      deathMovingTrain(o.deathMovingTrain),
      deathBodyfall(o.deathBodyfall) {
    // entries with a callback came from this player's own tables and call back into the source
    std::erase_if(AudioClips, [](const KeyFrameAudio& k) { return static_cast<bool>(k.Callback); });
}

namespace {
// Leaving out the callback gives a row that PlayEntry sends straight to the sound player; with
// one, the callback decides what is heard.
KeyFrameAudio Entry(std::string clip, int frame, const AudioClipInfo& audio,
                    KeyFrameAudio::ExtraKeyframeCall callback = {}) {
    KeyFrameAudio k;
    k.clip = std::move(clip);
    k.KeyFrame = frame;
    k.Audio = audio;
    k.Callback = std::move(callback);
    return k;
}
}  // namespace

// Row order decides the numbers the events carry, so it has to come out the same on each call:
// Adopt compares numbers written by an earlier avatar with its own count. Among rows of one clip
// frame, the first gets the event and the others join it.
std::vector<KeyFrameAudio> RunnerAnimPlayer::RunnerTable() {
    std::vector<KeyFrameAudio> t;
    for (const char* clip : {"run", "run2", "run3", "run4_long"}) {
        t.push_back(Entry(clip, 1, run__LeftFoot));
        t.push_back(Entry(clip, 6, run__RightFoot));
    }
    // The long clip holds more strides than the two steps added above: multiples of ten are left
    // steps and the fives between them right ones, so 10 is left, 15 right, and so on to 110,
    // which makes 21 rows.
    for (int f = 10; f <= 110; f += 5)
        t.push_back(Entry("run4_long", f, f % 10 == 0 ? run__LeftFoot : run__RightFoot));
    t.push_back(Entry("superRun", 1, superRun__RightFoot));
    t.push_back(Entry("superRun", 10, superRun__LeftFoot));
    t.push_back(Entry("dodgeLeft", 0, groundLeft));
    t.push_back(Entry("dodgeRight", 0, groundRight));
    t.push_back(Entry("dodgeLeft", 8, groundLeft));
    t.push_back(Entry("dodgeRight", 8, groundRight));
    t.push_back(Entry("landing", 1, landing));
    // The callback captures this player, which is why the copy constructor drops such rows: a
    // clone builds its own when Initialize appends the table again.
    auto jumpSound = [this](KeyFrameAudio& k) { PlayJumpSound(k); };
    for (const char* clip : {"jump", "jump_salto", "jump2", "jump3"})
        t.push_back(Entry(clip, 0, jump, jumpSound));
    // These share frame 0 with the jump rows just added, so they get no event of their own and
    // sound through the jump row's number.
    t.push_back(Entry("jump", 0, groundLeft));
    t.push_back(Entry("jump_salto", 0, groundRight));
    t.push_back(Entry("jump2", 0, groundLeft));
    t.push_back(Entry("jump3", 0, groundLeft));
    t.push_back(Entry("roll", 1, roll));
    t.push_back(Entry("roll", 0, groundRight));
    auto paint = [this](KeyFrameAudio& k) { PlayIdlePaintSound(k); };
    const std::pair<int, const AudioClipInfo*> idle[] = {
        {5, &idlePaintSpray},       {39, &idlePaintShake},  {114, &idlePaintSprayHigh},
        {136, &idlePaintSprayHigh}, {165, &idlePaintShake}, {207, &idlePaintSpray},
        {271, &idlePaintSpray},     {304, &idlePaintSpray}, {322, &idlePaintShake},
        {518, &idlePaintSpray}};
    for (const auto& [frame, audio] : idle) t.push_back(Entry("idlePaint", frame, *audio, paint));
    t.push_back(Entry("death_movingTrain", 13, deathMovingTrain));
    t.push_back(Entry("death_lower", 8, deathBodyfall));
    t.push_back(Entry("death_bounce", 11, deathBodyfall));
    t.push_back(Entry("death_upper", 2, deathBodyfall));
    return t;
}

std::vector<KeyFrameAudio> RunnerAnimPlayer::HoverboardTable() const {
    struct Row {
        const char* clip;
        std::vector<std::pair<int, const AudioClipInfo*>> entries;
    };
    // Rows need not be in frame order, since the event time decides when a row sounds:
    // h_jump7_heelflip lists frame 3 before frame 2. Two rows on one frame, like frame 2 of
    // h_jump6_nollie, both sound as long as their descriptions differ.
    const Row rows[] = {
        {"h_landing", {{0, &h_kick}}},
        {"h_roll", {{0, &h_roll}, {4, &h_miniKick}}},
        {"h_jump", {{1, &h_kick}, {2, &h_long}}},
        {"h_jump2_kickflip", {{1, &h_kick}, {4, &h_long}, {21, &h_short}}},
        {"h_jump3_180", {{1, &h_kick}, {2, &h_short}, {8, &h_mid}}},
        {"h_jump4_360flip", {{1, &h_kick}, {2, &h_short}, {8, &h_short}, {13, &h_miniKick}, {19, &h_mid}}},
        {"h_jump5_Impossible", {{1, &h_kick}, {2, &h_mid}, {8, &h_short}, {11, &h_miniKick}, {22, &h_mid}}},
        {"h_jump6_nollie", {{1, &h_kick}, {2, &h_long}, {2, &h_short}, {21, &h_mid}}},
        {"h_jump7_heelflip", {{3, &h_kick}, {2, &h_mid}, {8, &h_short}, {13, &h_miniKick}, {18, &h_mid}}},
        {"h_jump8_pop shuvit", {{1, &h_kick}, {2, &h_short}, {4, &h_miniKick}, {10, &h_mid}}},
        {"h_jump9_fs360", {{2, &h_kick}, {3, &h_short}, {10, &h_short}, {20, &h_mid}}},
        {"h_jump10_heel360",
         {{0, &h_miniKick},
          {4, &h_kick},
          {5, &h_short},
          {8, &h_mid},
          {11, &h_short},
          {14, &h_miniKick},
          {20, &h_mid}}},
        {"h_jump11_fs salto", {{1, &h_kick}, {2, &h_long}, {8, &h_short}}},
        {"h_Grind1_land", {{1, &h_landingGrind}}},
        {"h_Grind2_land", {{1, &h_landingGrind}}},
        {"h_Grind3_land", {{1, &h_landingGrind}}},
    };
    std::vector<KeyFrameAudio> t;
    for (const Row& r : rows)
        for (const auto& [frame, audio] : r.entries) t.push_back(Entry(r.clip, frame, *audio));
    return t;
}

// Anyone but the hero leaves before the subscription and the table, but still gets the clip player
// and the game reference.
void RunnerAnimPlayer::Initialize(bool isHero) {
    TargetAnimation = node().findInTree<eng::ClipPlayer>(true);
    game = Game::Instance();
    if (!isHero) return;
    if (auto* broadcaster = node().findInTree<AnimationEventBroadcaster>(true);
        broadcaster && &broadcaster->node() != &node()) {
        // events on this node reach the player through its own receiver already
        _broadcast = broadcaster->SendPlayKeyframeAnimation.subscribeScoped(
            [this](int i) { PlayKeyframeAnimation(i); });
    }
    Append(RunnerTable());
}

void RunnerAnimPlayer::InitializeHoverboardClips() {
    Append(HoverboardTable());
}

void RunnerAnimPlayer::Append(std::vector<KeyFrameAudio> table) {
    for (KeyFrameAudio& k : table) {
        // a table appended after the start would otherwise wait for a start that never comes again
        if (_started) AddEntry(k);
        // The move comes last because AddEntry above still reads the row. It is stored even after
        // the start, so AudioClips stays the full list of appended rows.
        AudioClips.push_back(std::move(k));
    }
}

// The first player under a node name writes the events into the clips; a later one must not write
// them again, or each frame would raise two events. The flag is set first, so that a table
// appended from now on registers itself.
void RunnerAnimPlayer::start() {
    _started = true;
    auto& names = nodesInitialized();
    if (std::find(names.begin(), names.end(), node().name()) != names.end()) {
        // An avatar built again under the same name: its clips may already carry the events.
        for (const KeyFrameAudio& key : AudioClips) Adopt(key);
        return;
    }
    names.push_back(node().name());
    for (const KeyFrameAudio& key : AudioClips) AddEntry(key);
}

namespace {
// The same row of a table appended again: same frame, same sound description (clip, pitch and volume
// ranges, roll-off), same kind of callback. Two rows of one table that differ in any of these both sound.
bool SameSound(const AudioClipInfo& a, const AudioClipInfo& b) {
    // Exact comparison of the ranges is enough, because a repeated row is filled from the same
    // description fields.
    return a.Clip == b.Clip && a.minPitch == b.minPitch && a.maxPitch == b.maxPitch &&
           a.minVolume == b.minVolume && a.maxVolume == b.maxVolume && a.Rollof == b.Rollof;
}

// Function objects can't be compared for equality, so the type of the stored callable stands in
// for it. The jump and the paint lambda have different types, while two builds of the table give
// the same type for the same row.
bool SameRow(const KeyFrameAudio& a, const KeyFrameAudio& b) {
    return a.clip == b.clip && a.KeyFrame == b.KeyFrame && SameSound(a.Audio, b.Audio) &&
           static_cast<bool>(a.Callback) == static_cast<bool>(b.Callback) &&
           a.Callback.target_type() == b.Callback.target_type();
}
}  // namespace

// True means the caller must not write an event, either because the row was folded in or because
// it was already there. If "jump" at frame 0 holds number 12, its ground sound goes into
// _sameFrame[12] and event 12 plays both.
bool RunnerAnimPlayer::JoinSameFrame(const KeyFrameAudio& key) {
    for (std::size_t i = 0; i < AudioClipsInitialized.size(); ++i) {
        const KeyFrameAudio& e = AudioClipsInitialized[i];
        if (e.clip == key.clip && e.KeyFrame == key.KeyFrame) {
            // One list per registered entry has to exist before the index is used below.
            _sameFrame.resize(AudioClipsInitialized.size());
            // a table appended twice must not sound its rows twice: the row is already there
            if (SameRow(e, key)) return true;
            for (const KeyFrameAudio& k : _sameFrame[i])
                if (SameRow(k, key)) return true;
            _sameFrame[i].push_back(key);
            return true;
        }
    }
    return false;
}

// Each outcome keeps numbers and positions in step: a row joins an earlier one, takes over an
// existing event, gets a new one, or is left out without using up a number. A row whose clip the
// model lacks is left out.
void RunnerAnimPlayer::Adopt(const KeyFrameAudio& key) {
    if (JoinSameFrame(key)) return;
    eng::ClipPlayer* animation = TargetAnimation.get();
    eng::ClipState* state = animation != nullptr ? animation->state(key.clip) : nullptr;
    if (state == nullptr || !state->clipPtr()) return;
    // Frame 6 at 30 frames per second gives 0.2 s. The exact comparison below finds an event only
    // if its time came from the same division.
    const float time = static_cast<float>(key.KeyFrame) / state->frameRate();
    for (const eng::ClipEvent& e : state->clip().events())
        if (e.functionName == "PlayKeyframeAnimation" && e.time == time) {
            // An event with another number belongs to a different position, and taking it would
            // make that number play the wrong row.
            if (e.intParameter != nextAudioClipIndex) return;
            ++nextAudioClipIndex;
            AudioClipsInitialized.push_back(key);
            _sameFrame.resize(AudioClipsInitialized.size());
            return;
        }
    // Clips loaded afresh (another world) carry no events yet: this player writes them.
    Add(key);
    _sameFrame.resize(AudioClipsInitialized.size());
}

void RunnerAnimPlayer::AddEntry(const KeyFrameAudio& key) {
    if (JoinSameFrame(key)) return;
    Add(key);
    _sameFrame.resize(AudioClipsInitialized.size());
}

// A callback replaces the plain playback entirely, so it can pick another sound or stay silent.
void RunnerAnimPlayer::PlayEntry(KeyFrameAudio& entry) {
    if (entry.Callback) {
        entry.Callback(entry);
        return;
    }
    if (So* so = So::Instance()) so->playSound(entry.Audio, false);
}

// Numbers outside the list are ignored, because clips can be shared and may carry events written
// for another player. The registered entry plays first, then the rows folded into it, in the order
// they joined.
void RunnerAnimPlayer::PlayKeyframeAnimation(int soundIndex) {
    if (soundIndex < 0 || soundIndex >= static_cast<int>(AudioClipsInitialized.size())) return;
    const auto i = static_cast<std::size_t>(soundIndex);
    PlayEntry(AudioClipsInitialized[i]);
    if (i < _sameFrame.size())
        for (KeyFrameAudio& k : _sameFrame[i]) PlayEntry(k);
}

// The flag is read when the event fires, so muting holds back later sprays but does not cut off
// one already sounding.
void RunnerAnimPlayer::PlayIdlePaintSound(KeyFrameAudio& info) {
    if (!playPaintSound) return;
    if (So* so = So::Instance()) so->playSound(info.Audio, false);
}

// Falls back to the current game when the reference from Initialize is empty. Without any game the
// row's own sound plays. Only the jump row is swapped for superJump; the ground sound of the same
// frame is unaffected.
void RunnerAnimPlayer::PlayJumpSound(KeyFrameAudio& info) {
    Game* g = game.get() ? game.get() : Game::Instance();
    const AudioClipInfo& sound = g && g->HasSuperSneakers() ? superJump : info.Audio;
    if (So* so = So::Instance()) so->playSound(sound, false);
}
