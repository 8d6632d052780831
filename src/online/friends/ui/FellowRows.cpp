/*
 * Fills and runs the rows of the friend lists: one kind for the leaderboard, one for the collect
 * list. A leaderboard row keeps a copy of its fellow, while a collect row keeps only the user id
 * and looks its entry up in the friend manager each time, refreshing when the manager signals a
 * change for that id. Both treat a long press as a request to remove the friend: the background
 * darkens while held, and a long enough release queues a confirmation popup. Taps, gifts and
 * claims go to the managers, and scoped connections bring the answers back.
 */
#include "online/friends/ui/FellowRows.h"

#include <string>
#include <string_view>

#include "data/settings/OnlineSettings.h"
#include "data/store/BuildKeys.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/PlayerInfoPopup.h"
#include "online/friends/FriendGiftManager.h"
#include "online/friends/SocialSystemManager.h"
#include "online/friends/ui/FellowLists.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "online/leaderboards/Tournament.h"
#include "online/social/SocialManager.h"
#include "online/transport/AsyncImageDownload.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPRankItemHelper.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/RTManager.h"

namespace {

// Both overloads accept null, so a row whose layout leaves a part out needs no check at the call.
template <typename W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// Serves both as the pressed colour and as the lasting background of the player's own leaderboard
// row, which is why the press handlers there leave that row alone.
const eng::Color kDark{Globals::ME_ITEM_BACKGROUND_COLOR};

// The duel frame beside the picture, where the duel and the old ranks may show.
void SetDuelFrame(ui::Sprite* frame, int id, bool needsOldRank) {
    if (!frame) return;
    // needsOldRank adds one more condition: leaderboard rows ask for it, collect rows do not. When
    // a condition fails the name stays empty, and an empty name hides the frame.
    const bool allowed = Globals::hasSIM && OnlineSettings::instance().IsPvpOn() &&
                         (!needsOldRank || ChallengeRankHelper::CanShowOldRank());
    const std::string name = allowed ? PVPManager::GetPVPFrameSpriteName(id) : std::string();
    frame->spriteName = name;
    frame->node().activate(!name.empty());
}

// The fellow's picture: a downloaded picture once there is one, else the sprite its text names ("slick"
// for none or "0"; an address names itself, as any other text). An address is fetched once, while the
// picture is still empty.
void ShowFellowPicture(const std::string& profile, ui::Sprite* head, ui::Picture* picture) {
    const bool address = MyAvatarManager::IsPictureAddress(profile);
    if (head)
        head->spriteName =
            profile.empty() || profile == "0" ? std::string(MyAvatarManager::DefaultAvatar) : profile;
    if (picture && !picture->texture && address && AvatarItem::IsWellFormedPictureAddress(profile)) {
        AsyncImageDownload* images = AsyncImageDownload::Instance;
        // The downloader is created by the first row that needs it.
        if (!images) images = &AsyncImageDownload::CreateSingleton();
        images->SetAsyncImage(profile + "96", picture);
    }
    // Read after the request, so a texture that is in place by then shows at once; otherwise the
    // sprite keeps the spot. Exactly one of the two is switched on.
    const bool downloaded = picture && picture->texture;
    show(picture, downloaded);
    show(head, !downloaded);
}

}  // namespace

void ShowFellowDuelFrame(ui::Sprite* frame, int trophyRank, bool needsOldRank) {
    SetDuelFrame(frame, trophyRank, needsOldRank);
}

void ShowFellowMedal(ui::Sprite* medal, const char* spriteName) {
    if (!medal) return;
    // A null or empty name hides the medal and leaves its last sprite name as it was.
    const bool on = spriteName && *spriteName;
    if (on) medal->spriteName = spriteName;
    medal->node().activate(on);
}

// ---- the long press ----

void FellowPress::Press(ui::Sprite* background, float now) {
    // The colour is saved at the start of the press, before Tick can darken it, because Move and
    // Release put this value back.
    if (background) recentColor = background->color;
    darkPending_ = true;
    dark_ = false;
    selected = true;
    beginTime = now;
}

void FellowPress::Tick(ui::Sprite* background, float now) {
    // Runs every frame, but the pending flag lets it darken once per press, and only after the
    // press has lasted kDarkenSeconds.
    if (!darkPending_ || now - beginTime < kDarkenSeconds) return;
    darkPending_ = false;
    dark_ = true;
    if (background) background->color = kDark;
}

void FellowPress::Move(ui::Sprite* background) {
    // A finger that moves is scrolling, not choosing: with `selected` cleared, Release answers
    // false however long the press lasts.
    selected = false;
    darkPending_ = false;
    if (dark_ && background) background->color = recentColor;
    dark_ = false;
}

bool FellowPress::Release(ui::Sprite* background, float now) {
    finalTime = now;
    durationTime = now - beginTime;
    darkPending_ = false;
    // The colour is written back only if this press darkened it, so a short tap never touches the
    // background.
    if (dark_ && background) background->color = recentColor;
    dark_ = false;
    // Worked out before `selected` is cleared below. The hold must be strictly longer than
    // kRemoveSeconds, and a second release without a new press answers false.
    const bool remove = selected && durationTime > kRemoveSeconds;
    selected = false;
    return remove;
}

void AskToRemoveFriend(const std::string& id, const std::string& name) {
    // Stored before the popup is queued, so the friend in question is known whenever it opens.
    // Nothing is removed here.
    SocialSystemManager::Instance().removeInfo = {id, name};
    UIScreenController::QueuePopup(UIScreens::CONFIRM_REMOVE_FRIEND);
}

// ---- leaderboard row ----

std::string FellowRankCell::RankText(int rankNumber) {
    // Single digits get two leading spaces to stand in line with wider numbers: 7 becomes "  7",
    // 12 stays "12".
    std::string text = std::to_string(rankNumber);
    return rankNumber >= 0 && rankNumber <= 9 ? "  " + text : text;
}

int FellowRankCell::RankWidth(int rankNumber) {
    // 20 units per character with a floor of 40: rank 7 and rank 42 both get 40, rank 100 gets 60
    // and rank 1000 gets 80. The padding spaces of RankText are not counted.
    return std::max(40, 20 * static_cast<int>(std::to_string(rankNumber).size()));
}

const char* FellowRankCell::MedalSprite(int medalRank) {
    switch (medalRank) {
        case 1:
            return "icon_diamond_medal";
        case 2:
            return "icon_gold_medal";
        case 3:
            return "icon_silver_medal";
        case 4:
            return "icon_bronze_medal";
        // An empty name tells the callers to hide the medal, as for the 6 that initData uses to
        // mean none.
        default:
            return "";
    }
}

void FellowRankCell::InitFellowCell(const IGFellow& fellow, int rankNumber, bool askPortraits) {
    m_playerData = fellow;
    // Settled before initData, which picks its data sources by it; the press handlers read it
    // later too.
    _isLocalUser = fellow.Id == PlayerInfo::Instance().corvalaUserId();
    initData(rankNumber, askPortraits);
}

void FellowRankCell::initData(int rankNumber, bool askPortraits) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const IGFellow& fellow = m_playerData;
    int medalRank = fellow.TopRank;
    int frameId = fellow.UsingFrame;
    if (_isLocalUser) {
        // A nickname marked as changed but empty is filled from the fellow's record, or the own
        // row would show a blank name further down.
        if (profile.hadChangeNickName() && profile.playerNickName().empty())
            profile.playerNickName(fellow.Name);
        const Tournament& t = Tournament::Instance();
        // The own medal comes from the tournament instead of the record. Last week's rank 3 gives
        // 3 while HasReward() is false; with it true, or with a rank outside 1 to 5, the result is
        // 6 and no medal shows.
        medalRank = t.rankOfLastWeek >= 1 && t.rankOfLastWeek <= 5 && !t.HasReward() ? t.rankOfLastWeek : 6;
        frameId = profile.Boards().UsingAvatarFrame();
    }
    if (rank) {
        rank->text = RankText(rankNumber);
        rank->overflow = ui::Overflow::ResizeHeight;
        rank->width = RankWidth(rankNumber);
    }
    if (name) name->text = fellow.Name;
    if (score)
        score->text = Strings::Get(std::string_view("CHALLENGE_SCORE"), {std::to_string(fellow.Score)});
    const char* medal = MedalSprite(medalRank);
    if (topRankModel) {
        topRankModel->spriteName = medal;
        show(topRankModel, *medal != '\0');
    }
    const bool ownVip = _isLocalUser && profile.DailyRecords().SuperVIP() == 1;
    if (vipSprite) {
        // The own row counts as VIP by the record or by the profile's daily records, whichever
        // says so.
        const bool vip = (fellow.SuperVIP == 1 || ownVip) && VIPManager::CanShowSuperVip();
        if (vip) {
            vipSprite->spriteName = "cjhy_003";
            if (name) name->color = eng::Color(VIPManager::SUPERVIP_RED_COLOUR);
        }
        show(vipSprite, vip);
        // The medal stands beside the mark, or where the mark would be.
        if (topRankModel && topRankModel->node().isActiveSelf()) {
            // The medal keeps its width of 18 in both places, 18 to 36 beside the mark or 2 to 20
            // without it. It must already be switched on or off by this point, since a hidden
            // medal is skipped.
            topRankModel->leftAnchor.absolute = vip ? 18 : 2;
            topRankModel->rightAnchor.absolute = vip ? 36 : 20;
            topRankModel->bottomAnchor.absolute = -11;
            topRankModel->topAnchor.absolute = 13;
            if (topRankModel->hasAnchors()) topRankModel->updateAnchors();
        }
    }
    ShowFellowPicture(fellow.Profile, head, textureProfile);
    SetDuelFrame(spritePVPFrame, frameId, true);
    ChallengeRankHelper::SetReward(rewardTex, frameId);
    // Despite its name, localPlayerColor is the stripe for even ranks. Odd ranks keep the
    // template's colour, and the own row is painted over just below.
    if (background && rankNumber % 2 == 0) background->color = localPlayerColor;
    if (_isLocalUser) {
        if (name) name->text = profile.hadChangeNickName() ? profile.playerNickName() : Strings::Get("ME");
        if (background) background->color = kDark;
        for (ui::Label* l : {rank, score, name})
            if (l) l->color = meColor;
        // The loop above has just painted the name in meColor, so the VIP red has to be set again
        // after it.
        if (ownVip && name) name->color = eng::Color(VIPManager::SUPERVIP_RED_COLOUR);
    }
    id = fellow.Id;
    if (name) {
        // Only x is fixed; the height and depth the layout gave the name are kept.
        const eng::Vec3 p = name->node().xform().localPosition();
        name->node().xform().setLocalPosition({-74.0f, p.y, p.z});
    }
    // Left out of the bounds so that the portraits do not enlarge the measured extent of the row.
    for (ui::Picture* portrait : {characterUITexture, hoverboardUITexture})
        if (portrait) portrait->excludeFromBounds = true;
    // Without the flag, or with no portrait service running, the row is complete but shows no
    // newly requested portraits.
    if (RTManager* portraits = askPortraits ? RTManager::Instance() : nullptr)
        portraits->ShowPortraits(fellow.characterType, fellow.hoverboardType, characterUITexture,
                                 hoverboardUITexture);
}

void FellowRankCell::OnClick() {
    // Built from the row's own copy, so it does not depend on the manager's list still holding
    // this fellow.
    PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{m_playerData.Id, m_playerData.Profile,
                                                                m_playerData.Name, m_playerData.UsingFrame},
                                  false, AvatarFrameType::Normal);
}

void FellowRankCell::OnPressTime() {
    selected = true;
    beginTime = eng::Time::time();
    // The own row stops here: it cannot be removed, and its background is already kDark, so there
    // is no darkening to time.
    if (_isLocalUser) return;
    if (background) recentColor = background->color;
    // Ends a darkening still pending from an earlier press, so that only the newest press can
    // darken the row.
    StopRoutines();
    if (const eng::RoutineId r = startRoutine(TurnDarkLater(), "TurnDark")) listCoroutines.push_back(r);
}

// Waits in scaled time, then darkens the row unless moving, releasing or disabling it has stopped
// the routine first.
eng::Routine FellowRankCell::TurnDarkLater() {
    co_yield eng::ScaledSeconds{FellowPress::kDarkenSeconds};
    TurnDark();
}

void FellowRankCell::TurnDark() {
    if (background) background->color = kDark;
}

void FellowRankCell::RestoreColor() {
    // Acts only when the background has really turned dark, so a tap shorter than the delay
    // changes nothing. The own row must never get here: it is always dark, and recentColor was
    // never saved for it.
    if (background && background->color == kDark) background->color = recentColor;
}

void FellowRankCell::StopRoutines() {
    for (const eng::RoutineId r : listCoroutines) stopRoutine(r);
    listCoroutines.clear();
}

// Moving turns the press into a scroll: the pending darkening stops, the colour returns, and the
// release that follows no longer offers a removal.
void FellowRankCell::OnMoveTime() {
    selected = false;
    if (_isLocalUser) return;
    StopRoutines();
    RestoreColor();
}

void FellowRankCell::OnReleaseTime() {
    finalTime = eng::Time::time();
    durationTime = finalTime - beginTime;
    if (!_isLocalUser) {
        StopRoutines();
        // Put back before the question is asked, so the row does not stay dark behind the popup.
        RestoreColor();
        // The popup gets the name as the row displays it, and the stored name only when the row
        // has no name label.
        if (selected && durationTime > FellowPress::kRemoveSeconds)
            AskToRemoveFriend(id, name ? name->text : m_playerData.Name);
    }
    selected = false;
}

void FellowRankCell::onEnable() {
    show(oppo, false);
}

// A row hidden in the middle of a press must not be darkened afterwards by a routine that is still
// waiting.
void FellowRankCell::onDisable() {
    StopRoutines();
}

void FellowRankCell::onDestroy() {
    StopRoutines();
}

// A cloned row starts with links into its template, and the map turns each into the matching part
// of the copy. A link left out here would make the copy write to the template, so a new link field
// belongs both here and in registerType.
void FellowRankCell::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&rank, &name, &score}) *p = map.map(*p);
    for (auto* p : {&background, &head, &topRankModel, &vipSprite, &spritePVPFrame, &rewardTex})
        *p = map.map(*p);
    for (auto* p : {&textureProfile, &characterUITexture, &hoverboardUITexture}) *p = map.map(*p);
    oppo = map.map(oppo);
}

void FellowRankCell::registerType() {
    using C = FellowRankCell;
    eng::TypeRegistry::add<C>(
        "FellowRankCell",
        {ENG_FIELD(C, background), ENG_FIELD(C, rank), ENG_FIELD(C, head), ENG_FIELD(C, name),
         ENG_FIELD(C, topRankModel), ENG_FIELD(C, vipSprite), ENG_FIELD(C, score), ENG_FIELD(C, oppo),
         ENG_FIELD(C, textureProfile), ENG_FIELD(C, spritePVPFrame), ENG_FIELD(C, rewardTex),
         ENG_FIELD(C, characterUITexture), ENG_FIELD(C, hoverboardUITexture)});
}

// ---- collect row ----

CollectHelperCrew::Progress CollectHelperCrew::ProgressFor(int cm, int gamesToCashIn) {
    // Picks the next goal by level and fills the bar towards it. Level 7 aims at 10: value 0.7,
    // text starting with "7/10", key number "5". The bar counts from zero rather than from the
    // last goal, so level 5 shows 5/10.
    Progress p;
    auto level = [&](int target, const char* keys) {
        p.value = static_cast<float>(cm) / static_cast<float>(target);
        p.text = Strings::Joined(std::to_string(cm) + "/" + std::to_string(target),
                                 Strings::Get(std::string_view("SOCIAL_SYSTEM_AWARD_TEXT_LEVEL")));
        p.keyNum = keys;
    };
    // The bounds sit one below each goal: level 4 still reads 4/5, while level 5 already aims at
    // 10.
    if (cm <= 4) {
        level(5, "3");
    } else if (cm <= 9) {
        level(10, "5");
    } else if (cm <= 14) {
        level(15, "8");
    } else {
        // From level 15 on there is no further level goal; counted games over NUMBER_50 drive the
        // bar, and `coin` makes Refresh show the coin group.
        p.coin = true;
        p.value = static_cast<float>(gamesToCashIn) / static_cast<float>(NUMBER_50);
        p.text = Strings::Joined(std::to_string(gamesToCashIn) + "/" + std::to_string(NUMBER_50),
                                 Strings::Get(std::string_view("SOCIAL_SYSTEM_AWARD_TEXT_GAMECOUNT")));
    }
    return p;
}

// Looked up on every use instead of stored, so the row never holds a pointer that a change in the
// manager's list could leave dangling. Callers must expect null once the friend is gone.
const GCollect* CollectHelperCrew::entry() const {
    return SocialSystemManager::Instance().FindCollect(userid_);
}

GCollect::AwardC CollectHelperCrew::GetAwardType() const {
    const GCollect* c = entry();
    return c ? c->FirstAward() : GCollect::AwardC{};
}

void CollectHelperCrew::InitFellowCell(const GCollect& collectInfo, bool backgroundActive) {
    // Must come first: entry(), and with it ShowPicture and Refresh, finds the data by this id.
    userid_ = collectInfo.userid;
    const GCollect::AwardType first = collectInfo.FirstAward().awardT;
    // Calling a friend back is offered only while no reward waits. Refresh can hide this button
    // but never shows it again, so this is the place that decides it.
    show(b_callFriend, !userid_.empty() && SocialSystemManager::Instance().CanCallFriend(userid_) &&
                           first == GCollect::AwardType::None);
    if (friendBackground)
        friendBackground->color =
            eng::Color(backgroundActive ? CELL_BACKGROUND_COLOR_DARK : CELL_BACKGROUND_COLOR_CLEAR);
    if (friendName) friendName->text = collectInfo.name;
    ShowPicture(entry());
    SetDuelFrame(spritePVPFrame, collectInfo.TrophyRank, false);
    ChallengeRankHelper::SetReward(m_rewardTex, collectInfo.UsingFrame);
    // Assigning to the scoped connection drops any earlier one, so a row that is filled again does
    // not refresh twice per change.
    collectChange_ = SocialSystemManager::Instance().mCollectChange.subscribeScoped(
        [this](const std::string& id) { OnCollectChanged(id); });
    Refresh();
}

void CollectHelperCrew::ShowPicture(const GCollect* c) {
    // Named before the checks below, so the sprite has its picture even when one of them returns
    // early.
    if (friendPicture && c)
        friendPicture->spriteName = c->profile.empty() ? std::string("slick") : c->profile;
    if (!textureProfile) {
        eng::Log::error("textureProfile == null");
        return;
    }
    if (!c) {
        eng::Log::error("_collectInfo == null");
        return;
    }
    if (c->profile.empty()) {
        eng::Log::info("_collectInfo.profile == null");
        return;
    }
    // Only an address that reads as one is fetched.
    if (!textureProfile->texture && MyAvatarManager::IsPictureAddress(c->profile) &&
        AvatarItem::IsWellFormedPictureAddress(c->profile)) {
        AsyncImageDownload* images = AsyncImageDownload::Instance;
        if (!images) images = &AsyncImageDownload::CreateSingleton();
        images->SetAsyncImage(c->profile + "96", textureProfile);
    }
    // Decided after the request: the sprite stays visible until the texture is there, and the two
    // never show together.
    const bool picture = textureProfile->texture != nullptr;
    textureProfile->node().activate(picture);
    if (friendPicture) friendPicture->node().activate(!picture);
}

void CollectHelperCrew::Refresh() {
    const GCollect* c = entry();
    if (!c) {
        eng::Log::error("CollectHelperCrew._collectInfo = null");
        return;
    }
    // All four groups are hidden before the fitting ones are shown, so nothing from an earlier
    // state lingers when a reward is claimed or a level goal passes.
    for (eng::Node* n : {collectButtonCoin, collectButtonKey, progressCoin, progressKey}) show(n, false);
    if (pokeHelper) pokeHelper->DeactivatePoke();
    const GCollect::AwardC first = c->FirstAward();
    if (first.awardT == GCollect::AwardType::Coin) {
        show(collectButtonCoin, true);
        show(b_callFriend, false);
    } else if (first.awardT != GCollect::AwardType::None) {
        show(collectButtonKey, true);
        if (collectButtonGetKeyNum) collectButtonGetKeyNum->text = std::to_string(first.amout);
        show(b_callFriend, false);
    }
    const Progress p = ProgressFor(c->CurrentMission, c->gamesToCashIn);
    if (p.coin) {
        show(progressCoin, true);
        if (collectProgressCoinText) collectProgressCoinText->text = p.text;
        if (progressCoinBar) progressCoinBar->setValue(p.value);
        if (collectProgressCoinText && collectProgressCoinIcon) {
            const eng::Vec3 at = collectProgressCoinText->node().xform().localPosition();
            const eng::Vec3 icon = collectProgressCoinIcon->xform().localPosition();
            // The icon follows the end of the text, so the text must be set before it is measured:
            // a label at x 10 that prints 80 wide puts the icon at 10 + 80 + 12 = 102.
            collectProgressCoinIcon->xform().setLocalPosition(
                {at.x + collectProgressCoinText->printedSize().x + 12.0f, icon.y, icon.z});
        }
    } else {
        show(progressKey, true);
        if (collectProgressKeyText) collectProgressKeyText->text = p.text;
        if (collectProgressKeyNum && !p.keyNum.empty()) collectProgressKeyNum->text = p.keyNum;
        if (progressKeyBar) progressKeyBar->setValue(p.value);
        if (collectProgressKeyText && collectProgressKeyNum) {
            const eng::Vec3 at = collectProgressKeyText->node().xform().localPosition();
            const eng::Vec3 num = collectProgressKeyNum->node().xform().localPosition();
            // The same placing as for the coin icon, with a gap of 8; only x changes.
            collectProgressKeyNum->node().xform().setLocalPosition(
                {at.x + collectProgressKeyText->printedSize().x + 8.0f, num.y, num.z});
        }
    }
    UpdateFriendGift();
}

void CollectHelperCrew::UpdateFriendGift() {
    // The two pairs are opposites: icon and green background while a gift can still be given, the
    // other icon and grey once it has been.
    const bool given = PlayerInfo::Instance().Social().HasGiveFriendGift(userid_);
    show(m_giveIcon, !given);
    show(m_giftGreenBg, !given);
    show(m_hasGiveIcon, given);
    show(m_giftGrayBg, given);
}

void CollectHelperCrew::GetRewardButtonClick() {
    SocialSystemManager& m = SocialSystemManager::Instance();
    // Read at the moment of the tap, so the branch follows the manager's data and not whichever
    // button was last drawn.
    const GCollect::AwardC first = GetAwardType();
    if (first.awardT == GCollect::AwardType::Coin) {
        m.CollectCoinAward(userid_, [this](int coins) {
            // The floating text is only decoration: with no screen controller or pouch it is
            // skipped, and the coins do not depend on it.
            if (UIScreenController* c = UIScreenController::Instance(); c && coinPouch)
                c->SpawnCollectText(coinPouch->xform().position(), std::to_string(coins));
        });
        Refresh();
    } else if (first.awardT != GCollect::AwardType::None) {
        // One claim at a time per friend: a second tap while the server answers sends nothing. The
        // manager pays the claim; the row only floats the keys when an answer comes.
        if (!m.ClaimKeyAward(userid_)) return;
        // Success and failure share one wait: whichever arrives first drops both connections, so
        // the text floats at most once per claim.
        keyAward_ = SocialManager::socialSystemKeyAwardSuccess().subscribeScoped([this](int keys) {
            keyAward_.reset();
            keyAwardFailed_.reset();
            if (UIScreenController* c = UIScreenController::Instance(); c && keyPouch)
                c->SpawnCollectText(keyPouch->xform().position(), std::to_string(keys));
        });
        keyAwardFailed_ = SocialManager::socialSystemKeyAwardFailed().subscribeScoped([this] {
            keyAward_.reset();
            keyAwardFailed_.reset();
        });
    }
}

void CollectHelperCrew::OnCollectChanged(const std::string& userid) {
    // The signal goes out for every friend, and each row picks out its own id.
    if (userid != userid_) return;
    Refresh();
}

void CollectHelperCrew::GiveGiftHandler() {
    PlayerInfoSocial& social = PlayerInfo::Instance().Social();
    // Blocks a second tap while the first gift is unanswered, as well as a friend who already has
    // one.
    if (giftInFlight_ || social.HasGiveFriendGift(userid_)) return;
    if (!social.CanGiveFriendGift()) {
        // The line break is passed in as the text's argument, which splits the message for the
        // two-line tip.
        UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip,
                                         Strings::Get(std::string_view("FRIEND_GIFTS_TEN_A_DAY"), {"\n"}));
        return;
    }
    MissionsManager::Instance().PlayerDidThis(MissionTarget::GiveHoverBoard, 1);
    giftInFlight_ = true;
    // Subscribed before the request is sent, so even an answer that comes during the call is
    // heard.
    gift_ = FriendGiftManager::OnGiveFriendGift().subscribeScoped(
        [this](bool ok) { GiveFriendGiftResultHandler(ok); });
    FriendGiftManager::instance().ReqGiveFriendGift(userid_);
}

void CollectHelperCrew::GiveFriendGiftResultHandler(bool success) {
    // Cleared on failure too, or the button would stay dead after one failed gift.
    giftInFlight_ = false;
    gift_.reset();
    if (!success) return;
    UpdateFriendGift();
    EventLog::LogStr(EventLogType::FriendGift, "RankPresentGift", "");
    // The row has no link to its page, so it climbs to the nearest ancestor that carries one.
    // Outside a collect page the loop runs out at the root and no tip appears.
    for (eng::Node* n = node().parent(); n; n = n->parent())
        if (CollectInfoHelper* page = n->get<CollectInfoHelper>()) {
            page->ShowGiftTip();
            break;
        }
}

void CollectHelperCrew::OnClickBtnCallFriend() {
    // Hidden at once, before the call goes out, so it cannot be tapped twice.
    show(b_callFriend, false);
    if (!userid_.empty()) SocialSystemManager::Instance().CallFriend(userid_);
}

void CollectHelperCrew::FriendsPoke() {
    EventLog::LogStr(EventLogType::SocialSystem, "SocialSystem", "PokeFriends");
    // A pointer into the manager's own entry, because the poke time is written back through it. It
    // is not used after ChangeData; Refresh looks the entry up again.
    GCollect* c = SocialSystemManager::Instance().FindCollect(userid_);
    if (!c) {
        eng::Log::error("---------------------null---------------");
        return;
    }
    SocialManager::PokeFriend(c->userid, BuildKeys::Get(BuildKeys::kPokeAppKey),
                              BuildKeys::Get(BuildKeys::kPokeAppSecret));
    PlayerInfo::Instance().Rewards().IncrementStat(Stat::PokeFriend);
    c->lastPokeTime = ProfileClock::NowLocal();
    SocialSystemManager::Instance().ChangeData(userid_);
    Refresh();
}

void CollectHelperCrew::OnClick() {
    // With the entry gone there is nothing to show, and the tap is ignored.
    const GCollect* c = entry();
    if (!c) return;
    PlayerInfoPopup::ShowInfoData(
        PlayerInfoPopup::PlayerRecord{c->userid, c->profile, c->name, c->UsingFrame}, false,
        AvatarFrameType::Normal);
}

// The same long press as on the leaderboard row, but timed by a FellowPress that update() advances
// each frame instead of by a routine.
void CollectHelperCrew::onPress(bool down) {
    if (down) {
        press_.Press(friendBackground, eng::Time::time());
        return;
    }
    if (!press_.Release(friendBackground, eng::Time::time())) return;
    // Looked up only now: if the friend left the list during the hold, no question is asked.
    if (const GCollect* c = entry()) AskToRemoveFriend(c->userid, c->name);
}

void CollectHelperCrew::update() {
    // Without this call a held row would never darken, though the release would still measure its
    // time.
    press_.Tick(friendBackground, eng::Time::time());
}

// The subscribed callbacks capture this row, so no connection may outlive it.
void CollectHelperCrew::onDestroy() {
    collectChange_.reset();
    gift_.reset();
    keyAward_.reset();
    keyAwardFailed_.reset();
}

// Same duty as in the leaderboard row: every link into the layout must be listed, or a copied row
// would drive the template's parts.
void CollectHelperCrew::remapReferences(const eng::CloneMap& map) {
    for (auto* p :
         {&collectButtonCoin, &collectButtonKey, &progressCoin, &progressKey, &collectProgressCoinIcon,
          &coinPouch, &keyPouch, &m_giveIcon, &m_hasGiveIcon, &m_giftGreenBg, &m_giftGrayBg, &b_callFriend})
        *p = map.map(*p);
    for (auto* p : {&collectButtonGetKeyNum, &collectProgressKeyNum, &collectProgressKeyText,
                    &collectProgressCoinText, &friendName})
        *p = map.map(*p);
    for (auto* p : {&friendPicture, &spritePVPFrame, &m_rewardTex, &friendBackground}) *p = map.map(*p);
    textureProfile = map.map(textureProfile);
    progressCoinBar = map.map(progressCoinBar);
    progressKeyBar = map.map(progressKeyBar);
    pokeHelper = map.map(pokeHelper);
}

// ---- the row markers ----

void FellowCrewPokeHelper::ActivatePoke(const GCollect& entry) {
    collect = entry;
    show(pokeSprite, false);
}

void FellowCrewPokeHelper::DeactivatePoke() {
    // Switches the touch area off along with the sprite. The collect row calls this on each
    // refresh that finds its entry.
    if (auto* area = node().get<ui::Widget>()) area->collider = false;
    show(pokeSprite, false);
}

void FellowCrewPokeHelper::remapReferences(const eng::CloneMap& map) {
    pokeSprite = map.map(pokeSprite);
}

void FellowCrewPokeHelper::registerType() {
    eng::TypeRegistry::add<FellowCrewPokeHelper>("FellowCrewPokeHelper",
                                                 {ENG_FIELD(FellowCrewPokeHelper, pokeSprite)});
}

void FellowHelper::registerType() {
    // Registered by name with an empty field list, as it has no links to fill.
    eng::TypeRegistry::add<FellowHelper>("FellowHelper", {});
}

void CollectHelperCrew::registerType() {
    using C = CollectHelperCrew;
    // Lists the layout links only; the user id, the press state and the connections are set at run
    // time.
    eng::TypeRegistry::add<C>("CollectHelperCrew", {ENG_FIELD(C, collectButtonCoin),
                                                    ENG_FIELD(C, collectButtonKey),
                                                    ENG_FIELD(C, collectButtonGetKeyNum),
                                                    ENG_FIELD(C, progressCoin),
                                                    ENG_FIELD(C, progressKey),
                                                    ENG_FIELD(C, progressCoinBar),
                                                    ENG_FIELD(C, progressKeyBar),
                                                    ENG_FIELD(C, collectProgressKeyNum),
                                                    ENG_FIELD(C, collectProgressKeyText),
                                                    ENG_FIELD(C, collectProgressCoinText),
                                                    ENG_FIELD(C, collectProgressCoinIcon),
                                                    ENG_FIELD(C, coinPouch),
                                                    ENG_FIELD(C, keyPouch),
                                                    ENG_FIELD(C, friendName),
                                                    ENG_FIELD(C, friendPicture),
                                                    ENG_FIELD(C, textureProfile),
                                                    ENG_FIELD(C, spritePVPFrame),
                                                    ENG_FIELD(C, m_rewardTex),
                                                    ENG_FIELD(C, m_giveIcon),
                                                    ENG_FIELD(C, m_hasGiveIcon),
                                                    ENG_FIELD(C, m_giftGreenBg),
                                                    ENG_FIELD(C, m_giftGrayBg),
                                                    ENG_FIELD(C, b_callFriend),
                                                    ENG_FIELD(C, friendBackground),
                                                    ENG_FIELD(C, pokeHelper)});
}
