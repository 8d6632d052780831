/*
 * Reveals a new high score in two steps: the title and score at once, then, after a delay, the
 * passed player, the number passed and the buttons. Show clears what the last celebration left and
 * starts one of two reveal routines under the shared name UpdateUI; both finish in Setup. handler_
 * is set only between Show and Hide, so both reveals read it again after their wait and stop if it
 * is null. Fades are separate routines with a name of their own. Sharing passes its button and
 * message through static fields of CelebrationPopupLabelTemplate.
 */
#include "ui/celebration/BragCelebrationOverlay.h"

#include <algorithm>
#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/account/profile/AvatarItem.h"
#include "online/leaderboards/BragCelebration.h"
#include "online/platform/Corvala.h"
#include "online/platform/PrintScreen.h"
#include "online/platform/ShareBoxAwdManager.h"
#include "online/social/SocialManager.h"
#include "online/transport/AsyncImageDownload.h"
#include "run/control/GameStats.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/framework/Strings.h"
#include "ui/front/NewerGuideLogHelper.h"

namespace {

void SetShown(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// A plain node takes the overload above, since a non-template wins over an equally good template.
// Other pointers come here, and the whole object carrying the component is switched, not just the
// component.
template <typename W>
void SetShown(W* w, bool on) {
    if (w) w->node().activate(on);
}

void SetText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

void SetAlpha(ui::Label* l, float a) {
    if (l) l->setAlpha(a);
}

// Visits everything below the node at any depth, but not a widget on the node itself.
template <typename F>
void ForEachWidget(eng::Node& n, const F& f) {
    for (const auto& c : n.children()) {
        if (auto* w = c->get<ui::Widget>()) f(*w);
        ForEachWidget(*c, f);
    }
}

}  // namespace

std::string BragCelebrationOverlay::ShareText(int score, std::time_t now) {
    // The result goes into a local struct, not the shared buffer of localtime. Its years count
    // from 1900 and its months from 0, so a tm_mon of 0 must print as 01.
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[80];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return Strings::Get(std::string_view("SOCIAL_SHARE_MICRO_BLOG_FIVE"), {std::to_string(score), stamp});
}

void BragCelebrationOverlay::Show(const BragCelebrationHandler& handler) {
    // An earlier reveal has to end first, or two of them would write the same labels.
    stopRoutines("UpdateUI");
    // Only the address is kept, so the caller's handler must stay alive until Hide or the next
    // Show.
    handler_ = &handler;
    node().activate(true);
    // Channels that never brag lose the button for good.
    if (brag && (Corvala::Version_CM() || Corvala::Version_JL())) {
        brag->activate(false);
        // The null pointer is what makes it last: Setup and BragToFriends test it before touching
        // the button.
        brag = nullptr;
    }
    // These labels are hidden by alpha because the reveals bring them back by alpha, without
    // activating their nodes.
    SetAlpha(_newHighScoreTopTitle, 0);
    SetAlpha(_highScoreLabel, 0);
    SetAlpha(_justBeatLabel, 0);
    SetShown(brag, false);
    SetText(_competeWithFriendsButtonTitle,
            Strings::Get(std::string_view("BRAG_CELEBRATION_COMPETE_WITH_FRIENDS_BUTTON")));
    SetText(_bragButtonTitle, Strings::Get(std::string_view("BRAG_CELEBRATION_BRAG_BUTTON")));
    SetShown(_friendPicture, false);
    // A celebration starts without a picture: the last one's passed player must not show through.
    if (textureProfile) textureProfile->texture.reset();
    SetShown(_noFriendsStateGo, false);
    SetShown(_gcFriendsStateGo, false);
    SetShown(_allFriendsStateGo, false);
    SetShown(box, Globals::hasSIM && !PlayerInfo::Instance().Prizes().HasShareBoxToday());
    // Only a ranked player passed: its own reveal; a friend or nobody: the friends' one.
    if (!handler.bestSurpassedFriend() && handler.bestSurpassedRank())
        startRoutine(UpdateNewHighScoreUI(), "UpdateUI");
    else
        startRoutine(UpdateUI(), "UpdateUI");
    if (NewerGuideLogHelper::FirstRunGame)
        EventLog::LogStr(EventLogType::NewerGuide, "NewerGuide", "FirstRecord");
}

void BragCelebrationOverlay::Hide() {
    stopRoutines("UpdateUI");
    // The fades run under their own name, so stopping the reveal does not stop them. One cut short
    // leaves its widget half faded, which the next reveal corrects by setting alpha 0 before it
    // fades in.
    stopRoutines("AnimateWidgetAlpha");
    handler_ = nullptr;
    node().activate(false);
}

void BragCelebrationOverlay::ShowPassedPlayer(const std::string& name, const std::string& profile) {
    SetText(_firstBeatenFriendLabel, name);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    const bool address = profile.rfind("http", 0) == 0;
    // The profile is either a sprite name or a picture address; an empty one or "0" falls back to
    // the stock sprite.
    if (_fellowP) _fellowP->spriteName = profile.empty() || profile == "0" ? "slick" : profile;
    // The picture step: an address is fetched into the texture (which shows the download's placeholder
    // at once); the texture stands in for the sprite while it holds a picture.
    if (!textureProfile) return;
    // Fetches only while no texture is held. Show drops the old one, so each celebration can ask
    // for its own picture.
    if (!textureProfile->texture && address && AvatarItem::IsWellFormedPictureAddress(profile)) {
        AsyncImageDownload& images = AsyncImageDownload::Instance ? *AsyncImageDownload::Instance
                                                                  : AsyncImageDownload::CreateSingleton();
        images.SetAsyncImage(profile + "96", textureProfile);
    }
    // Read after the request, because the request may just have put the placeholder in. Of the
    // sprite and the texture, one is enabled and the other disabled, so they never cover each
    // other.
    const bool picture = textureProfile->texture != nullptr;
    if (_fellowP) _fellowP->setEnabled(!picture);
    textureProfile->setEnabled(picture);
}

eng::Routine BragCelebrationOverlay::UpdateUI() {
    const BragCelebrationHandler* h = handler_;
    if (!h) co_return;
    // No friend may have been passed; the name and picture then stay unset, and Setup hides their
    // block when only the player's own score was beaten.
    if (const GFellow* friendPassed = h->bestSurpassedFriend())
        ShowPassedPlayer(friendPassed->Name, friendPassed->Profile);
    const int newScore = PlayerInfo::Instance().Social().socialsystemNewScore();
    SetText(_newHighScoreTopTitle, Strings::Get(std::string_view("BRAG_CELEBRATION_NEW_HIGHSCORE")));
    SetText(_highScoreLabel, std::to_string(newScore));
    SetAlpha(_newHighScoreTopTitle, 1);
    SetAlpha(_highScoreLabel, 1);
    // The wait runs on scaled game time, so slowing the game also stretches the reveal.
    co_yield eng::ScaledSeconds{kRevealDelay};
    // The popup may have moved on while this waited.
    h = handler_;
    if (!h) co_return;
    // With nobody passed, the score just shown is replaced by the profile's highest score and the
    // passed-player part is left out.
    if (h->state() == BragCelebrationHandler::State::BeatenOnlySelf) {
        SetText(_highScoreLabel, std::to_string(PlayerInfo::Instance().highestScore()));
    } else {
        SetText(_justBeatLabel, Strings::Get(std::string_view("BRAG_CELEBRATION_JUST_BEAT")));
        SetAlpha(_justBeatLabel, 1);
        // The alpha is set to 0 before the block is switched on. Otherwise it would appear at its
        // old alpha for a moment, and a fade starting from 1 would change nothing, since fades
        // start from the current value.
        FadeBlock(_friendPicture, 0, 0);
        SetShown(_friendPicture, true);
        FadeBlock(_friendPicture, kFadeIn, 1);
        const std::size_t passed = h->surpassedFriends().size();
        // A single passed friend is already named by the picture, so the number is shown only from
        // two upwards.
        SetShown(_beatenFriendsLeftLabel, passed >= 2);
        if (passed >= 2)
            SetText(_beatenFriendsLeftLabel,
                    Strings::Get(std::string_view("BRAG_CELEBRATION_FRIENDS_BEAT_LEFT"),
                                 {std::to_string(passed)}));
    }
    Setup();
}

// The reveal for a passed ranked player when no friend was passed. It follows the same steps as
// UpdateUI, but takes name, picture and count from the ranking.
eng::Routine BragCelebrationOverlay::UpdateNewHighScoreUI() {
    const BragCelebrationHandler* h = handler_;
    if (!h || !h->bestSurpassedRank()) co_return;
    ShowPassedPlayer(h->bestSurpassedRank()->Name(), h->bestSurpassedRank()->Profile());
    SetText(_newHighScoreTopTitle, Strings::Get(std::string_view("BRAG_CELEBRATION_NEW_HIGHSCORE")));
    SetText(_highScoreLabel, std::to_string(PlayerInfo::Instance().Social().socialsystemNewScore()));
    SetAlpha(_newHighScoreTopTitle, 1);
    SetAlpha(_highScoreLabel, 1);
    co_yield eng::ScaledSeconds{kRevealDelay};
    h = handler_;
    if (!h) co_return;
    if (h->state() != BragCelebrationHandler::State::BeatenOnlySelf) {
        SetText(_justBeatLabel, Strings::Get(std::string_view("BRAG_CELEBRATION_JUST_BEAT")));
        SetAlpha(_justBeatLabel, 1);
        FadeBlock(_friendPicture, 0, 0);
        SetShown(_friendPicture, true);
        FadeBlock(_friendPicture, kFadeIn, 1);
        // Unlike the friends' reveal, this shows the count even when it is 1.
        SetShown(_beatenFriendsLeftLabel, true);
        SetText(_beatenFriendsLeftLabel,
                Strings::Get(std::string_view("BRAG_CELEBRATION_RANK_PLAYER_BEAT_LEFT"),
                             {std::to_string(h->surpassedRankCount())}));
    }
    Setup();
}

eng::Routine BragCelebrationOverlay::FadeInLabels(float delay) {
    co_yield eng::ScaledSeconds{delay};
    SetText(_newHighScoreTopTitle, Strings::Get(std::string_view("BRAG_CELEBRATION_NEW_HIGHSCORE")));
    SetText(_highScoreLabel, std::to_string(PlayerInfo::Instance().Social().socialsystemNewScore()));
    if (_newHighScoreTopTitle)
        startRoutine(AnimateWidgetAlpha(eng::Ref<ui::Widget>(_newHighScoreTopTitle), kFadeIn, 1),
                     "AnimateWidgetAlpha");
    if (_highScoreLabel)
        startRoutine(AnimateWidgetAlpha(eng::Ref<ui::Widget>(_highScoreLabel), kFadeIn, 1),
                     "AnimateWidgetAlpha");
}

void BragCelebrationOverlay::Setup() {
    // Switched on for every state first; the branch for beating only oneself switches it off again
    // below.
    SetShown(_friendPicture, true);
    const bool sharing = OnlineSettings::instance().IsFacebookCharacterOn();
    // The button needs the online setting, a channel other than WC and a pointer that Show has not
    // cleared.
    if (brag && sharing && !Corvala::Version_WC()) {
        brag->activate(true);
        // Asked again, as the day's share box may have been received during the reveal's delay.
        SetShown(box, Globals::hasSIM && !PlayerInfo::Instance().Prizes().HasShareBoxToday());
    }
    // A missing handler counts as not calculated. That state, like others not named below, shows
    // none of the three blocks, because Show has hidden them all.
    const auto state = handler_ ? handler_->state() : BragCelebrationHandler::State::NotCalculated;
    if (state == BragCelebrationHandler::State::BeatenFriendsOnlyGcOnline) {
        SwitchState(_gcFriendsStateGo);
    } else if (state == BragCelebrationHandler::State::BeatenOnlySelf) {
        SetShown(_friendPicture, false);
        SwitchState(_noFriendsStateGo);
    }
}

// Hiding all three first keeps at most one block visible, whichever was shown before; a null block
// leaves none.
void BragCelebrationOverlay::SwitchState(eng::Node* block) {
    SetShown(_noFriendsStateGo, false);
    SetShown(_gcFriendsStateGo, false);
    SetShown(_allFriendsStateGo, false);
    SetShown(block, true);
}

void BragCelebrationOverlay::FadeBlock(eng::Node* block, float duration, float toAlpha) {
    if (!block) return;
    ForEachWidget(*block, [&](ui::Widget& w) {
        // A duration of zero or less is written at once, which also keeps AnimateWidgetAlpha from
        // dividing by zero. Otherwise each widget gets its own routine and fades from its own
        // current alpha.
        if (duration <= 0)
            w.setAlpha(toAlpha);
        else
            startRoutine(AnimateWidgetAlpha(eng::Ref<ui::Widget>(&w), duration, toAlpha),
                         "AnimateWidgetAlpha");
    });
}

eng::Routine BragCelebrationOverlay::AnimateWidgetAlpha(eng::Ref<ui::Widget> widget, float duration,
                                                        float toAlpha) {
    if (!widget) co_return;
    const float from = widget->alpha();
    float f = 0;
    while (f < 1) {
        // f is the share of the fade done: with a duration of 0.5 and a frame of 0.1 seconds it
        // grows by 0.2, so a fade from 0 to 1 gives alpha 0.2 first. The clamp makes the last step
        // land exactly on toAlpha.
        f = std::clamp(f + eng::Time::delta() / duration, 0.0f, 1.0f);
        // The widget may have been destroyed between frames, so the reference is tested after each
        // resume.
        if (!widget) co_return;
        widget->setAlpha(from + (toAlpha - from) * f);
        co_yield eng::NextFrame{};
    }
}

// The share box, the brag button and the continue caption are hidden and the message is stored
// before the screenshot is requested, so the order of these steps matters.
void BragCelebrationOverlay::BragToFriends() {
    SetShown(box, false);
    PrintScreen::Instance().SetPrintScreenState(true, PrintScreenType::FromNewRecord);
    if (brag) brag->activate(false);
    CelebrationPopupLabelTemplate::bragClone = brag;
    // Dereferenced without a test: the run's statistics must still exist when the button is
    // pressed.
    const GameStats& stats = *GameStats::Instance();
    // The run's coins are converted to points and added, so the shared score counts both.
    const int score = stats.score() + stats.CoinToScoreConversion(stats.coins());
    CelebrationPopupLabelTemplate::sMsg = ShareText(score, std::time(nullptr));
    // The continue caption stays out of the screenshot.
    if (CelebrationPopup::continueLabelClone) CelebrationPopup::continueLabelClone->node().activate(false);
    CDebugLog::instance().CDWLog("!!!BragCelebrationHandler----- screen shot");
    if (shareBox) shareBox->GotoShareScreenShot();
    CelebrationPopupLabelTemplate::bragClone = brag;
}

void BragCelebrationOverlay::LoginToFacebookBtnClicked() {
    SocialManager::instance().FacebookLogin(nullptr);
}

void BragCelebrationOverlay::remapReferences(const eng::CloneMap& map) {
    // Grouped by pointer type, because each braced list must hold a single type. handler_ is left
    // out, as it points at the caller's object and not into the layout.
    for (auto* p : {&_noFriendsStateGo, &_gcFriendsStateGo, &_allFriendsStateGo, &_friendPicture, &brag})
        *p = map.map(*p);
    for (auto* p : {&box, &_fellowP}) *p = map.map(*p);
    textureProfile = map.map(textureProfile);
    for (auto* p : {&_newHighScoreTopTitle, &_highScoreLabel, &_justBeatLabel, &_firstBeatenFriendLabel,
                    &_beatenFriendsLeftLabel, &_bragButtonTitle, &_competeWithFriendsButtonTitle})
        *p = map.map(*p);
    shareBox = map.map(shareBox);
}

void BragCelebrationOverlay::registerType() {
    using B = BragCelebrationOverlay;
    // These are the same fields that remapReferences maps. A pointer added to only one of the two
    // would be either never filled from the layout or left pointing at the template in a clone.
    eng::TypeRegistry::add<B>(
        "BragCelebrationOverlay",
        {ENG_FIELD(B, _noFriendsStateGo), ENG_FIELD(B, _gcFriendsStateGo), ENG_FIELD(B, _allFriendsStateGo),
         ENG_FIELD(B, _friendPicture), ENG_FIELD(B, brag), ENG_FIELD(B, box),
         ENG_FIELD(B, _newHighScoreTopTitle), ENG_FIELD(B, _highScoreLabel), ENG_FIELD(B, _justBeatLabel),
         ENG_FIELD(B, _firstBeatenFriendLabel), ENG_FIELD(B, _beatenFriendsLeftLabel),
         ENG_FIELD(B, _bragButtonTitle), ENG_FIELD(B, _competeWithFriendsButtonTitle), ENG_FIELD(B, _fellowP),
         ENG_FIELD(B, textureProfile), ENG_FIELD(B, shareBox)});
}
