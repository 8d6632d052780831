/*
 * Turns race state into what the panel shows. The run controller's static calls go through the one
 * registered instance and mostly set widgets or deadlines at once, and update then works off those
 * deadlines: hiding the countdown, the end-of-race count, the banner and the chat bubble.
 * fixedUpdate reads the runner and the dummies each physics step for the track, place, time and
 * speed, and passes positions on to NetDirector at intervals. Show has to run before each race,
 * because it rearms the end count and collects the robot racers whose positions are reported.
 */
#include "pvp/net/IngameScreen_RealPVP.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "data/store/EnumNames.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/Statistics.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HInGameScene.h"
#include "pvp/rooms/RealPVPGameChatPanel.h"
#include "run/character/Character.h"
#include "run/character/Hoverboard.h"
#include "run/character/RovurirediZtate.h"
#include "run/control/Game.h"
#include "run/control/PvpDirector.h"
#include "run/environment/audio/So.h"

namespace {
// Accepts null, so a layout without the widget needs no check at the call site. Comparing with the
// node's own flag first leaves an already correct node untouched, which matters for calls repeated
// every step.
void show(eng::Node* n, bool on) {
    if (n != nullptr && n->isActiveSelf() != on) n->activate(on);
}
template <class W>
void show(W* w, bool on) {
    if (w != nullptr) show(&w->node(), on);
}
template <class W>
bool shown(const W* w) {
    return w != nullptr && w->node().isActiveSelf();
}
// Assigns only on a change, since fixedUpdate calls this every physics step with text that is
// often the same.
void setText(ui::Label* l, const std::string& text) {
    if (l != nullptr && l->text != text) l->text = text;
}
void playSound(const char* path) {
    if (So* so = So::Instance())
        so->playSound(eng::AudioClip::load(path), eng::AudioRolloffMode::Linear, 1.0f, {});
}
template <class T>
T* tweenOf(eng::Node* n) {
    return n != nullptr ? n->get<T>() : nullptr;
}
using Runner = NORVAK::Velmor::Characters::Character;
Runner* ownRunner() {
    return Runner::Instance();
}
}  // namespace

// Half the virtual size of the first UI root found, the range that PlaceMyChat maps the screen
// onto. Without a running engine or a root it falls back to 640 by 360, the half of a 1280 by 720
// layout.
eng::Vec2 RaceUiHalfSize() {
    if (eng::Engine::hasCurrent())
        for (ui::Root* root : ui::Root::all(eng::World::current())) {
            const eng::Vec2 size = root->virtualSize();
            return {size.x * 0.5f, size.y * 0.5f};
        }
    return {640.0f, 360.0f};
}

// ---- the end-of-race count ----

bool RaceEndCountdown::Start(int count, float now) {
    // A second call in the same race is refused until Reset, even after the count has ended.
    // Setting next_ to now makes the first tick due at the very next Update instead of a second
    // later.
    if (started_) return false;
    started_ = running_ = true;
    left_ = count;
    next_ = now;
    return true;
}

// Start(3) at time 10 gives ticks at 10, 11 and 12, leaving left_ at 2, 1 and 0, and End at 13.
// allFinished is looked at only when a step is due, so the end can follow the last finisher by up
// to a second. After End, running_ is false and every later call waits.
RaceEndCountdown::Step RaceEndCountdown::Update(float now, bool allFinished) {
    if (!running_ || now < next_) return Step::Wait;
    if (left_ <= 0 || allFinished) {
        running_ = false;
        return Step::End;
    }
    // Counted from now and not from the old deadline, so after a long frame the ticks stay at
    // least a second apart instead of catching up in a burst.
    next_ = now + 1.0f;
    --left_;
    return Step::Tick;
}

// ---- rules ----

std::string IngameScreen_RealPVP::RaceTimeText(float seconds) {
    // Negative times count as zero. 75.5 gives s = 75 and 50 hundredths, so "1:15:50"; minutes are
    // not carried into hours, so 3600 reads "60:00:00".
    const float t = std::max(0.0f, seconds);
    const int s = static_cast<int>(t);
    const int hundredths = static_cast<int>((t - static_cast<float>(s)) * 100.0f);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", s / 60, s % 60, hundredths);
    return buf;
}

// Racers level with the own runner do not push it back: at 100 against 120, 100 and 80 the place
// is 2.
int IngameScreen_RealPVP::PlaceOf(float ownZ, const std::vector<float>& otherZ) {
    int place = 1;
    for (float z : otherZ)
        if (z > ownZ) ++place;
    return place;
}

// With a track of 1000 and a race of 500, z = 250 gives 500 and z = 600 stays at 1000. A race
// length of zero or less returns 0 before the division.
float IngameScreen_RealPVP::MarkerHeight(float progressLength, float z, float raceLength) {
    if (raceLength <= 0.0f) return 0.0f;
    return std::min(progressLength * z / raceLength, progressLength);
}

// ---- the run controller's calls ----

void IngameScreen_RealPVP::UpdateCountdownSprite(float second) {
    // second counts up from the start of the countdown: 0 to 2 pick a digit sprite, 3 switches to
    // the start sprite.
    IngameScreen_RealPVP* self = instance_;
    if (self == nullptr) return;
    if (!shown(self->_spriteCountdown)) {
        if (self->_spriteCountdown != nullptr) {
            // Undoes the width of 52 that the last digit sets below, so a new count opens at the
            // normal size.
            self->_spriteCountdown->setSize(48, 60);
            if (auto* spin = tweenOf<ui::TweenRotation>(&self->_spriteCountdown->node()))
                spin->resetToBeginning();
        }
        show(self->_spriteCountdown, true);
        show(self->_spriteProgress, true);
        show(self->_txtCountdown, false);
        show(self->_spriteStart, false);
    }
    // The cast drops the fraction, so 1.9 still shows spriteNames[1]. The range check keeps the
    // index within the first three names, as the start picture has its own sprite.
    const int s = static_cast<int>(second);
    if (s >= 0 && s <= 2 && self->_spriteCountdown != nullptr) {
        self->_spriteCountdown->spriteName = spriteNames[s];
        if (s == 2) self->_spriteCountdown->width = 52;
    }
    if (s == 3) {
        if (!shown(self->_spriteStart)) {
            show(self->_spriteStart, true);
            if (self->_spriteStart != nullptr)
                if (auto* pop = tweenOf<ui::TweenScale>(&self->_spriteStart->node())) {
                    pop->resetToBeginning();
                    pop->playForward();
                }
            show(self->_spriteCountdown, false);
        }
        // From here the own chat bubble follows the runner more slowly, see PlaceMyChat.
        self->m_countDownFlag = false;
    }
    if ((s < 0 || s > 2) && shown(self->_spriteProgress)) show(self->_spriteProgress, false);
}

// A delay of zero or less hides at once and cancels a pending hide. A positive one replaces any
// earlier deadline, and update carries it out; -1 stands for no deadline.
void IngameScreen_RealPVP::HideCountdown(float delyTime) {
    IngameScreen_RealPVP* self = instance_;
    if (self == nullptr) return;
    if (delyTime <= 0.0f) {
        self->hideCountdownAt_ = -1.0f;
        self->HideCountdownCallback();
        return;
    }
    self->hideCountdownAt_ = eng::Time::time() + delyTime;
}

// Besides clearing both countdowns this brings in the other racers' markers, which Show had
// hidden. With three dummies and five markers the first three appear and the rest stay off.
void IngameScreen_RealPVP::HideCountdownCallback() {
    show(_txtCountdown, false);
    show(_spriteCountdown, false);
    show(_spriteProgress, false);
    show(_spriteStart, false);
    const std::size_t racers = DummyMgr::allDummy().size();
    for (std::size_t k = 0; k < objOtherPalyer.size(); ++k) show(objOtherPalyer[k], k < racers);
}

// The player's chat setting is checked only for opening. With chat switched off, a request to open
// closes the panel instead.
void IngameScreen_RealPVP::EnableChatPanel(bool value, RealPVPChatConfig::ChatInGamePlace inGamePlace,
                                           bool isCloseAfterSend) {
    IngameScreen_RealPVP* self = instance_;
    if (self == nullptr || self->m_chatPanel == nullptr) return;
    if (value && OnlineSettings::instance().isGameChatEnable())
        self->m_chatPanel->Show(inGamePlace, isCloseAfterSend);
    else
        self->m_chatPanel->Close();
}

void IngameScreen_RealPVP::StartGameOverCountdown(int countdown) {
    IngameScreen_RealPVP* self = instance_;
    if (self == nullptr) return;
    self->overCountdown_.Start(countdown, eng::Time::time());
}

// The rotation restarts only when the label appears; later ticks just change its text. The start
// countdown's sprites go off at the same time, so the two counts are not shown together.
void IngameScreen_RealPVP::UpdateCountdown(const std::string& seconds) {
    if (!shown(_txtCountdown)) {
        if (_txtCountdown != nullptr)
            if (auto* spin = tweenOf<ui::TweenRotation>(&_txtCountdown->node())) spin->resetToBeginning();
        show(_txtCountdown, true);
        show(_spriteCountdown, false);
        show(_spriteProgress, false);
        show(_spriteStart, false);
    }
    setText(_txtCountdown, seconds);
}

void IngameScreen_RealPVP::StepEndCountdown() {
    const int own = NetDirector::PlayerID();
    switch (overCountdown_.Update(eng::Time::time(), PVPModuleMgr::IsAllFinishGame())) {
        case RaceEndCountdown::Step::Wait:
            return;
        case RaceEndCountdown::Step::Tick:
            playSound("Sounds/Race/Jieshu_num");
            // Update has already lowered left() for this tick, so one is added back: a count of 3
            // shows 3, 2, 1.
            UpdateCountdown(std::to_string(overCountdown_.left() + 1));
            return;
        case RaceEndCountdown::Step::End:
            // Only a runner still on the way when the count ends gets the unfinished banner, with
            // -1 passed on in place of a race time. One who has finished keeps the result already
            // shown.
            if (!PVPModuleMgr::IsFinishGame(own)) {
                RealPVPManager::Instance().DataControl().IsNewHightTime(-1.0f);
                PvpSettleResult(RealPVPResultState::NoFinsh);
            }
            HideCountdownCallback();
            return;
    }
}

// Forgetting shownBanner_ matters as much as hiding: StepBanner would otherwise go on watching the
// old banner and could switch off objPvpEnd under the next one.
void IngameScreen_RealPVP::HideBanners() {
    for (ui::Sprite* b :
         {textureRankOne, textureRankTwo, textureRankComptle, textureRankUnfinished, textureNewRecord})
        show(b, false);
    show(labelNewRecordTime, false);
    show(objPvpEnd, false);
    shownBanner_ = nullptr;
}

// Clears the previous result first, so a new banner replaces the old one. None stops after that
// clearing, without a sound, which is how Show and NewRecordTime use it.
void IngameScreen_RealPVP::PvpSettleResult(RealPVPResultState state) {
    IngameScreen_RealPVP* self = instance_;
    if (self == nullptr) return;
    self->HideBanners();
    self->shownResult_ = state;
    ui::Sprite* banner = nullptr;
    switch (state) {
        case RealPVPResultState::None:
            return;
        case RealPVPResultState::First:
            banner = self->textureRankOne;
            break;
        case RealPVPResultState::Second:
            banner = self->textureRankTwo;
            break;
        case RealPVPResultState::Finsh:
            banner = self->textureRankComptle;
            break;
        case RealPVPResultState::NoFinsh:
            banner = self->textureRankUnfinished;
            break;
        case RealPVPResultState::NewRecord:
            banner = self->textureNewRecord;
            // Only shows the label; its text comes from NewRecordTime. That call clears the
            // banners, so it has to come before this state for both to be seen together.
            show(self->labelNewRecordTime, true);
            break;
    }
    playSound(state == RealPVPResultState::NoFinsh ? "Sounds/Race/Jieshu_lost" : "Sounds/Race/Jieshu_win");
    show(self->objPvpEnd, true);
    show(banner, true);
    if (banner != nullptr)
        if (auto* pop = tweenOf<ui::TweenScale>(&banner->node())) {
            // The pop is run from its start because StepBanner takes its end as the signal to
            // remove the banner root.
            pop->resetToBeginning();
            pop->playForward();
        }
    self->shownBanner_ = banner;
}

void IngameScreen_RealPVP::StepBanner() {
    // The banner root goes once the banner's pop has finished (a finished pop disables itself).
    if (shownBanner_ == nullptr) return;
    // A banner without a scale tween has nothing to wait for, so its root goes at the next update.
    // The banner's own flag stays on until HideBanners.
    const ui::TweenScale* pop = tweenOf<ui::TweenScale>(&shownBanner_->node());
    if (pop != nullptr && pop->enabled()) return;
    shownBanner_ = nullptr;
    show(objPvpEnd, false);
}

void IngameScreen_RealPVP::NewRecordTime(float seconds) {
    IngameScreen_RealPVP* self = instance_;
    if (self == nullptr) return;
    PvpSettleResult(RealPVPResultState::None);
    show(self->labelNewRecordTime, true);
    setText(self->labelNewRecordTime, RaceTimeText(seconds));
}

// ---- the panel ----

HInGameScene* IngameScreen_RealPVP::hInGameScene() {
    // Looked up on first use and then kept; while nothing is found, each call looks again.
    if (_hInGameScene == nullptr) _hInGameScene = node().get<HInGameScene>();
    return _hInGameScene;
}

// The optional tells "no race yet" apart from a race that starts at 0. The start is compared
// exactly, so callers must pass the same value throughout one race.
bool IngameScreen_RealPVP::TakeNewRace(double raceStart) {
    if (shownForRace_ && *shownForRace_ == raceStart) return false;
    shownForRace_ = raceStart;
    return true;
}

void IngameScreen_RealPVP::Show() {
    PvpSettleResult(RealPVPResultState::None);
    show(_txtCountdown, false);
    show(_spriteCountdown, false);
    if (m_myChatComponent != nullptr) show(&m_myChatComponent->node(), false);
    // Drops a hide still pending from an earlier message, so it cannot cut short a bubble in the
    // new race.
    hideChatAt_ = -1.0f;
    m_countDownFlag = true;
    EventLog::LogStr(EventLogType::RealPVP, std::string(ToString(EventLogTypeDetail::RealPVPIngameUIOpen)),
                     "");
    for (eng::Node* marker : objOtherPalyer) show(marker, false);
    // The own WeChat picture as the account's manager holds it; the character's sprite until it is there.
    const auto weChatPicture = MyAvatarManager::Instance().IsWeChatAvatar()
                                   ? BindWeChatManager::Instance().MyWeChatProfile()
                                   : nullptr;
    const bool weChat = weChatPicture && textureProfile != nullptr;
    if (weChat) textureProfile->texture = weChatPicture;
    show(textureProfile, weChat);
    show(spriteProfile, !weChat);
    if (spriteProfile != nullptr) {
        const auto type = PlayerInfo::Instance().Get<PlayerInfo::Key::CurrentCharacter>();
        if (auto name = Tovrik::Common::EnumToName(static_cast<Characters::CharacterType>(type)))
            spriteProfile->spriteName = std::string(*name);
        // When the atlas has no sprite under the character's name, a fixed fallback portrait is
        // used.
        if (spriteProfile->atlas && spriteProfile->atlasSprite() == nullptr)
            spriteProfile->spriteName = "slick";
    }
    // Without this, the end count would refuse to start in a second race on the same panel.
    overCountdown_.Reset();
    if (auto* runner = ownRunner()) {
        // fixedUpdate reads the time label from this value, so the runner's clock is zeroed along
        // with the text.
        runner->runningTime = 0.0f;
        if (HCharSpeedBase* speed = runner->charSpeed()) speed->ChangeState(HCharSpeedState::Normal, 0.0f, 0);
    }
    setText(timeLabel, RaceTimeText(0.0f));
    setText(speedLabel, "0.0");
    // Plain pointers to dummies that DummyMgr holds. The list is built only here, so a robot added
    // after Show is not in it.
    aiIds.clear();
    for (const auto& [id, dummy] : DummyMgr::allDummy())
        if (dummy && dummy->isAIMode()) aiIds.push_back(dummy.get());
    cTime = eng::Time::time();
    // Closed first, so the start-of-race mode always opens from a closed panel.
    EnableChatPanel(false, RealPVPChatConfig::ChatInGamePlace::Invalid, false);
    EnableChatPanel(true, RealPVPChatConfig::ChatInGamePlace::GameStart, false);
}

// With ownZ = 300 on a route of 1200 and a progressLegth of 1000, f is 0.25, the own marker stands
// at 250 and the bar is a quarter full. Takes the positions as arguments, but the other racers'
// come from DummyMgr.
void IngameScreen_RealPVP::UpdateProgress(float ownZ, bool ownFinished, bool league) {
    const float length = PVPModuleMgr::ROUTE_LEGNGTH;
    // A member and not a local, so its storage is reused instead of being allocated every physics
    // step.
    otherZ_.clear();
    std::size_t k = 0;
    for (const auto& [id, dummy] : DummyMgr::allDummy()) {
        if (!dummy) continue;
        const float z = dummy->gamePosition.z;
        otherZ_.push_back(z);
        // Racers beyond the last marker are not drawn but have already been added to otherZ_, so
        // they still count for the place.
        if (k < objOtherPalyer.size() && objOtherPalyer[k] != nullptr) {
            eng::Xform& x = objOtherPalyer[k]->xform();
            const eng::Vec3 p = x.localPosition();
            x.setLocalPosition({p.x, MarkerHeight(progressLegth, z, length), p.z});
        }
        ++k;
    }
    const int place = PlaceOf(ownZ, otherZ_);
    const float f = length > 0.0f ? std::min(ownZ / length, 1.0f) : 0.0f;
    if (objPalyer != nullptr) {
        const eng::Vec3 p = objPalyer->xform().localPosition();
        objPalyer->xform().setLocalPosition({p.x, progressLegth * f, p.z});
    }
    if (progressBar != nullptr) progressBar->fillAmount = std::max(0.0f, f);
    // Only places 1 to 6 have a number to show. Further back the number is hidden and lastIndex_
    // keeps the last place within the six, so going from 6 to 7 and back to 6 is not counted as
    // overtaking.
    if (place <= 6) {
        // The first step only records a place, as lastIndex_ is still -1. A gain counts once per
        // step however large it is: from 4 to 2 adds one. League races add nothing.
        if (lastIndex_ >= 0 && place < lastIndex_ && !league) {
            ++overtakes_;
            PlayerInfo::Instance().Rewards().IncrementStat(Stat::REAL_PVP_FIGHT_Beyond);
        }
        lastIndex_ = place;
        // Once the own runner has finished, racers coming in later no longer change the number.
        if (!ownFinished && objPlayerNum != nullptr) {
            show(objPlayerNum, true);
            text_ = "num_" + std::to_string(place);
            if (objPlayerNum->spriteName != text_) objPlayerNum->spriteName = text_;
        }
    } else {
        show(objPlayerNum, false);
    }
}

void IngameScreen_RealPVP::ReportPositions() {
    const float length = PVPModuleMgr::ROUTE_LEGNGTH;
    for (Dummy* ai : aiIds) {
        if (ai == nullptr || DummyMgr::GetDummyByUID(ai->UID()) != ai) continue;
        const float z = ai->gamePosition.z;
        // Only positions strictly inside the route are posted; the start line at 0 and anything at
        // or past the full length are left out.
        if (z > 0.0f && z < length) NetDirector::Rule_PostZ(ai->UID(), z);
    }
    if (auto* runner = ownRunner()) {
        const float z = runner->GamePosition().z;
        // The own runner is posted under the account's user id, the robots above under their own
        // UIDs.
        if (z > 0.0f && z < length) NetDirector::Rule_PostZ(Corvala::_userid(), z);
    }
}

// Nothing runs without an own runner, the robots' reports included. A missing director counts as
// no league, so overtaking is then added to the statistics.
void IngameScreen_RealPVP::fixedUpdate() {
    auto* runner = ownRunner();
    if (runner == nullptr) return;
    const bool finished = PVPModuleMgr::IsFinishGame(NetDirector::PlayerID());
    PvpDirector* director = PvpDirector::Shared();
    const bool league =
        director != nullptr && director->leagueType() == NetDirectorTypes::tLeagueType::League;
    UpdateProgress(runner->GamePosition().z, finished, league);
    const float t = runner->runningTime;
    setText(timeLabel, RaceTimeText(t));
    // Keeps the "0.0" from Show during the first full second of the run. After that the speed is
    // shown as a fifth of speedNormal: 62 reads "12.40".
    if (static_cast<int>(t) > 0)
        if (HCharSpeedBase* speed = runner->charSpeed()) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(speed->speedNormal() / 5.0f));
            setText(speedLabel, buf);
        }
    const float now = eng::Time::time();
    // Measured from the last report, so the real spacing is the interval rounded up to the next
    // physics step.
    if (now - cTime > kReportInterval) {
        cTime = now;
        ReportPositions();
    }
}

void IngameScreen_RealPVP::update() {
    if (hideCountdownAt_ >= 0.0f && eng::Time::time() >= hideCountdownAt_) {
        hideCountdownAt_ = -1.0f;
        HideCountdownCallback();
    }
    StepEndCountdown();
    StepBanner();
    // A visible bubble either expires in this frame or is moved after the runner; a hidden one
    // costs nothing.
    if (m_myChatComponent != nullptr && m_myChatComponent->node().isActiveSelf()) {
        if (hideChatAt_ >= 0.0f && eng::Time::time() >= hideChatAt_) {
            hideChatAt_ = -1.0f;
            show(&m_myChatComponent->node(), false);
        } else {
            PlaceMyChat(false);
        }
    }
}

// ---- the own chat bubble ----

void IngameScreen_RealPVP::ShowMyChat(const HChatData& chat) {
    // Other players' messages arrive on the same event and are ignored here.
    if (chat.uid != Corvala::_userid() || m_myChatComponent == nullptr) return;
    if (!RealPVPChatManager::instance().CanShowReceived(chat)) return;
    show(&m_myChatComponent->node(), true);
    m_myChatComponent->UpdateChat(chat);
    // Placed directly, since easing would make the bubble glide in from wherever the last message
    // left it. A further message also restarts the full display time below.
    PlaceMyChat(true);
    hideChatAt_ = eng::Time::time() + kChatShowSeconds;
}

// Maps a point above the runner from camera pixels to UI units around the screen's centre. With
// half.x at 640 and a camera 1000 pixels wide, screen.x = 750 gives 0.25 * 2 * 640 - 2 = 318.
// Without a runner, camera or engine the bubble stays where it is.
void IngameScreen_RealPVP::PlaceMyChat(bool instant) {
    auto* runner = ownRunner();
    if (runner == nullptr || m_myChatComponent == nullptr || !eng::Engine::hasCurrent()) return;
    eng::Camera* cam = eng::Camera::main(eng::World::current());
    if (cam == nullptr) return;
    const eng::Vec2 half = RaceUiHalfSize();
    const eng::Vec3 head = runner->node().xform().position() + eng::Vec3{0.0f, 12.0f, 0.0f};
    const eng::Vec3 screen = cam->worldToScreenPoint(head);
    // Both sizes are divisors below.
    if (cam->pixelWidth <= 0.0f || cam->pixelHeight <= 0.0f) return;
    eng::Vec3 target{(screen.x / cam->pixelWidth - 0.5f) * 2.0f * half.x - 2.0f,
                     (screen.y / cam->pixelHeight - 0.5f) * 2.0f * half.y, 0.0f};
    eng::Xform& x = m_myChatComponent->node().xform();
    if (!instant) {
        // The share of the remaining distance covered per call: a gap of 100 shrinks to 50 during
        // the start countdown and to 80 afterwards. It is not scaled by frame time, so the bubble
        // catches up faster at higher frame rates.
        const float k = m_countDownFlag ? 0.5f : 0.2f;
        const eng::Vec3 p = x.localPosition();
        target = {p.x + (target.x - p.x) * k, p.y + (target.y - p.y) * k, 0.0f};
    }
    x.setLocalPosition(target);
}

// ---- buttons ----

void IngameScreen_RealPVP::OnClickChatBtn() {
    // A toggle. Closing goes straight to the panel, while opening goes through EnableChatPanel so
    // that the chat setting applies; opened this way, the panel is asked to close after sending,
    // unlike at the race start.
    if (m_chatPanel == nullptr) return;
    if (m_chatPanel->node().isActiveSelf())
        m_chatPanel->Close();
    else
        EnableChatPanel(true, RealPVPChatConfig::ChatInGamePlace::Gaming, true);
}

void IngameScreen_RealPVP::OnHoverboard() {
    Game* game = Game::Instance();
    if (game == nullptr || game->GetCharacter() == nullptr) return;
    RovurirediZtate* board = game->GetCharacter()->BoardState();
    if (board == nullptr) return;
    // A race board goes straight on the runner: no board is taken from the stock and no ride is timed.
    if (board->isActive()) {
        // Putting the board away returns here, so only getting on is sent as an operation and
        // passed to DummyMgr.
        board->DisHoverboard();
        return;
    }
    const Rovurirediz::BoardType type = Hoverboard::GetCurrentActiveHoverboard();
    board->CreateHoverboard(type, false);
    const auto name = Tovrik::Common::EnumToName(type);
    // A type without a known name is still sent, with an empty text.
    PVPModuleMgr::SendPVPLogicalOperation(LogicalOperationType::OnHoverboard, name ? std::string(*name) : "",
                                          "");
    DummyMgr::OnHoverboard();
}

// ---- lifecycle ----

void IngameScreen_RealPVP::awake() {
    // The panel that woke last is the one the statics reach.
    instance_ = this;
    if (m_myChatComponent != nullptr) show(&m_myChatComponent->node(), false);
}

void IngameScreen_RealPVP::onEnable() {
    // The handler captures this, so the subscription must not outlive the panel; it is held only
    // while the component is enabled and dropped in onDisable.
    chat_ = HRealPVPRoomManager::onGameChat().subscribeScoped([this](const HChatData& c) { ShowMyChat(c); });
}

void IngameScreen_RealPVP::onDisable() {
    chat_.reset();
}

void IngameScreen_RealPVP::onDestroy() {
    // Cleared only if it still points here, so destroying an old panel does not unregister a newer
    // one.
    if (instance_ == this) instance_ = nullptr;
}

void IngameScreen_RealPVP::registerType() {
    using S = IngameScreen_RealPVP;
    // Registers the widgets and the track length from the layout part of the class under their
    // member names. Run-time state such as aiIds or the deadlines stays out.
    eng::TypeRegistry::add<S>("IngameScreen_RealPVP", {ENG_FIELD(S, _spriteCountdown),
                                                       ENG_FIELD(S, _spriteProgress),
                                                       ENG_FIELD(S, _spriteStart),
                                                       ENG_FIELD(S, _txtCountdown),
                                                       ENG_FIELD(S, objOtherPalyer),
                                                       ENG_FIELD(S, objPalyer),
                                                       ENG_FIELD(S, objPlayerNum),
                                                       ENG_FIELD(S, progressBar),
                                                       ENG_FIELD(S, progressLegth),
                                                       ENG_FIELD(S, timeLabel),
                                                       ENG_FIELD(S, speedLabel),
                                                       ENG_FIELD(S, spriteProfile),
                                                       ENG_FIELD(S, textureProfile),
                                                       ENG_FIELD(S, textureRankOne),
                                                       ENG_FIELD(S, textureRankTwo),
                                                       ENG_FIELD(S, textureRankComptle),
                                                       ENG_FIELD(S, textureRankUnfinished),
                                                       ENG_FIELD(S, textureNewRecord),
                                                       ENG_FIELD(S, labelNewRecordTime),
                                                       ENG_FIELD(S, objPvpEnd),
                                                       ENG_FIELD(S, m_chatPanel),
                                                       ENG_FIELD(S, m_myChatParent),
                                                       ENG_FIELD(S, m_myChatComponent)});
}
