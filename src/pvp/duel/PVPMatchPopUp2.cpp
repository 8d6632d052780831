/*
 * Runs the matching popup of a duel, from the search for a rival to the start of the run. Show
 * resets the state, fills the left panel from the profile, blanks the right one and starts two
 * routines: MatchTask sends match requests, and TimeTask counts seconds on screen. Reply codes
 * come through the manager's match event into netCode_, which MatchTask polls; the rival's data is
 * read from the manager's MatchPlayer record. On a match the right panel is filled, a countdown
 * plays, and the popup closes before the run starts. ResetMatch stops the routines and drops the
 * subscription on show, hide and destroy.
 */
#include "pvp/duel/PVPMatchPopUp2.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/lottery/TreasureItem.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/util/EnumNames.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "pvp/duel/PVPDuelModels.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPNetworkManager.h"
#include "pvp/duel/PVPRankItemHelper.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/audio/So.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/ingame/UIModelStage.h"

namespace {

// A null widget is skipped, so callers can pass panel fields that were left unset.
template <typename W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}
// For a plain eng::Node* both overloads match exactly and the non-template one wins, so the node
// itself is activated instead of going through node().
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

constexpr eng::Vec3 kLeftRotation{9, 160, 0};
constexpr eng::Vec3 kRightRotation{9, 190, 0};

// A treasure cell of a player panel: no click, no grid slot, no using mark, no name, a dim empty slot.
void fillTreasure(TreasureItem* cell, int id) {
    if (!cell) return;
    cell->InitData(id, false, -1, false);
    cell->ShowNameLable(false);
    cell->SetEmptyBgAlpha(102);
}

// MatchTask measures MaxTime on this clock; its waits are in RealSeconds to match.
double now() {
    return eng::Time::realtimeSinceStartup();
}

// The previous season's frame of a player panel: shown for a player with cups last season.
void showPreviousFrame(ui::Sprite* frame, int preTrophy, int preRank) {
    if (!frame) return;
    const PvpLevelConfig& pre = PVPManager::GetPvpLevelFromCup(preTrophy, preRank);
    if (preTrophy == 0) {
        show(frame, false);
        return;
    }
    // The ladder counts ranks upward while SetReward is handed the reverse: rank 7 gives 8 - 7 =
    // 1, and rank 1 gives 7.
    ChallengeRankHelper::SetReward(frame, 8 - pre.Rank);
}

}  // namespace

// ---- life cycle ------------------------------------------------------------------------------------

void PVPMatchPopUp2::onDestroy() {
    // The manager's event holds a lambda with this popup's raw pointer, and the manager is
    // process-wide. The subscription has to go before the popup does, or the next match reply
    // would call into a dead object.
    ResetMatch();
    UIPopUpScreen::onDestroy();
}

void PVPMatchPopUp2::Init() {
    UIPopUpScreen::Init();
}

void PVPMatchPopUp2::Show() {
    UIPopUpScreen::Show();
    showing_ = true;
    // A new number for each showing. The callback of a cancel sent in showing 4 carries 4 and no
    // longer matches once this makes it 5.
    ++search_;
    // Must come before the panels and routines. It clears m_canceling, which would otherwise end
    // MatchTask in its first round, and it stops the delayed left model by name, which would kill
    // the one InitUI_Left is about to start.
    ResetMatch();
    InitUI_Left();
    InitUI_Right(false);
    matchTask_ = startRoutine(MatchTask(), "MatchTask");
    timeTask_ = startRoutine(TimeTask(), "TimeTask");
    if (PlayerCountLabel) PlayerCountLabel->text = Strings::Get(std::string_view("PVP_WAITING_PEOPLE_COUNT"));
    show(m_cancelBtn, true);
    HRealPVPRoomManager::ChangeState(HMemberState::InRoom);
}

void PVPMatchPopUp2::Hide() {
    UIPopUpScreen::Hide();
    showing_ = false;
    ResetMatch();
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
    // Both pointers refer to models on the stage just cleared. InitUI_Right builds a rival's model
    // only while rightRoleObj_ is null, so a stale pointer would leave the next match without one.
    leftRoleObj_ = nullptr;
    rightRoleObj_ = nullptr;
}

void PVPMatchPopUp2::Unhook() {
    PVPManager::Instance().eventMatchPlayerCallback.unsubscribe(matchHook_);
    matchHook_ = 0;
}

// Returns the popup to a state with no search running; it may be called when nothing runs. An id
// of 0 is skipped, which MatchTask relies on when it closes the popup itself.
void PVPMatchPopUp2::ResetMatch() {
    for (eng::RoutineId* id : {&matchTask_, &timeTask_, &countDownTask_}) {
        if (*id && isRunning(*id)) stopRoutine(*id);
        *id = 0;
    }
    // These are stopped by name because no id is kept for them. A delayed left model left running
    // would put a character on the stage after Hide had cleared it.
    stopRoutines("PlaceDuelModel");
    stopRoutines("DelayCreateLeftCharacter");
    Unhook();
    m_canceling = false;
}

// Only stores the code; MatchTask acts on it at its next poll. Closing the popup or unsubscribing
// therefore does not happen inside the event's own call. The optional keeps "no reply yet" apart
// from code 0, which means a match.
void PVPMatchPopUp2::OnNetWorkCallback(int code) {
    netCode_ = code;
}

// There are two ways out after a click: MatchTask sees the flag at the top of its next round, or
// the cancel reply closes the popup first. The reply's bool is ignored, so a refused cancel closes
// it too.
void PVPMatchPopUp2::OnClickCancel() {
    m_canceling = true;
    // The popup is looked up again when the reply comes; a reply that comes after the popup has closed
    // and opened again belongs to the earlier search and closes nothing.
    PVPNetworkManager::Instance().CancelMatch(
        [self = eng::Ref<PVPMatchPopUp2>(this), search = search_](bool) {
            if (PVPMatchPopUp2* popup = self.get(); popup && popup->search_ == search) popup->Exit();
        });
}

bool PVPMatchPopUp2::Exit() {
    // Only this popup, wherever it waits in the queue: never the one on screen when that is another.
    return UIScreenController::ClosePopupNamed(Name);
}

// Called after Exit has closed the popup, so it works through singletons and static calls and
// touches no member. Without a Game nothing is started or pushed.
void PVPMatchPopUp2::StartPvp() {
    Game* game = Game::Instance();
    if (!game) return;
    TGEventsManagerController::RestoreBoardAfterEventIfNeeded();
    game->StartNewRun(GameType::PVP);
    UIScreenController::PushScreen("IngameUI");
    SaveMeManager::ResetSaveMeForNewRun();
}

// ---- routines --------------------------------------------------------------------------------------

eng::Routine PVPMatchPopUp2::MatchTask() {
    show(MatchingRollObj, true);
    show(SuccessObj, false);
    const double start = now();
    PVPManager& manager = PVPManager::Instance();
    // Dropping any earlier hook first keeps a single subscription, since matchHook_ can remember
    // just one id.
    Unhook();
    matchHook_ = manager.eventMatchPlayerCallback.subscribe([this](int code) { OnNetWorkCallback(code); });
    // Both counters rise together: number goes out with the request, count picks the delay before
    // it.
    int number = 0, count = 0;
    for (;;) {
        // The time limit is looked at only here: a request scheduled before it is still awaited.
        if (m_canceling || now() - start >= MaxTime) {
            Unhook();
            // Zeroed before Exit because hiding the popup runs ResetMatch, which would otherwise
            // find this routine running and stop it from within.
            matchTask_ = 0;
            Exit();
            co_return;
        }
        ++number;
        ++count;
        // Without this the code of the previous round, such as 300, would be taken at once as the
        // answer to the new request.
        netCode_.reset();
        // The delay grows from 0.1 to 2 and then 5 seconds. If each reply is there at the first
        // poll, requests go out at about 0.1, 2.2, 7.3 and 12.4 seconds, the extra 0.1 being the
        // wait after each request.
        co_yield eng::RealSeconds{count == 1 ? 0.1f : count == 2 ? 2.0f : 5.0f};
        PVPNetworkManager::Instance().MatchPlayer(number);
        co_yield eng::RealSeconds{0.1f};
        // A reply that never turns into a code keeps the search waiting until the player cancels.
        while (!netCode_.has_value()) co_yield eng::RealSeconds{0.1f};
        const int code = *netCode_;
        // 300 leads to another round, and so back to the cancel and time checks. 0 leaves the loop
        // for the matched screen, and any other code shows an error and closes the popup without a
        // retry.
        if (code == 300) continue;
        if (code == 0) break;
        UIScreenController::QueueErrorMessageRestoreDataSlidein(
            Strings::Get(std::string_view("MONTH_CARD_NETWORK_PROBLEM_RIGHT")),
            Strings::Get(std::string_view("TOPRUN_OFFLINE_BUTTON_TEXT_TRY")));
        Unhook();
        matchTask_ = 0;
        Exit();
        co_return;
    }
    Unhook();
    ShowMatched();
    // As long as CountDownTask takes: three digits of 1 second and 0.5 for the start label. Change
    // the two together, or the run starts before the countdown ends or lags behind it.
    co_yield eng::RealSeconds{3.5f};
    // The routine ends here: the close must not stop it from inside.
    matchTask_ = 0;
    // The run starts only if this popup was really closed; when Exit returns false the match is
    // not entered from here.
    if (Exit()) StartPvp();
}

void PVPMatchPopUp2::ShowMatched() {
    if (const HUIResourcer* table = HUIResourcer::instance())
        if (const AudioClipInfo* clip = table->GetAudio("matching"))
            if (So* so = So::Instance()) so->playSound(clip, false);
    show(MatchingRollObj, false);
    show(SuccessObj, true);
    countDownTask_ = startRoutine(CountDownTask(), "CountDownTask");
    // TimeTask never ends by itself and rewrites the label every second, so it has to be stopped
    // before the matched text is set.
    if (timeTask_ && isRunning(timeTask_)) {
        stopRoutine(timeTask_);
        timeTask_ = 0;
        if (TimeLabel) TimeLabel->text = Strings::Get(std::string_view(MatchedText));
    }
    try {
        InitUI_Right(true);
    } catch (const std::exception&) {
        // The matched screen shows without the rival's panel.
    }
    // Placed after the try block so that the button disappears even when the rival's panel fails
    // to fill.
    show(m_cancelBtn, false);
}

// Shows 10 at n = 0 and 0 at n = 10, then stays at 0, because max turns 10 - 11 = -1 into 0. It
// only drives the label: the search is ended by MaxTime in MatchTask, not by this count.
eng::Routine PVPMatchPopUp2::TimeTask() {
    for (int n = 0;; ++n) {
        if (TimeLabel)
            TimeLabel->text = Strings::Get(std::string_view("PVP_MATCH_SECONDS_LEFT"),
                                           {std::to_string(std::max(0, 10 - n))});
        co_yield eng::RealSeconds{1.0f};
    }
}

// Missing labels are skipped but the waits remain, so the length stays 3.5 seconds, which
// MatchTask counts on.
eng::Routine PVPMatchPopUp2::CountDownTask() {
    show(CountDownLabel, true);
    show(CountDownStartLabel, false);
    for (const char* n : {"3", "2", "1"}) {
        if (CountDownLabel) CountDownLabel->text = n;
        co_yield eng::RealSeconds{1.0f};
    }
    show(CountDownLabel, false);
    show(CountDownStartLabel, true);
    co_yield eng::RealSeconds{0.5f};
}

// The character is fixed when InitUI_Left starts the routine, while the board and theme are read
// two frame ends later. Until then leftRoleObj_ stays null.
eng::Routine PVPMatchPopUp2::DelayCreateLeftCharacterTask(Characters::CharacterType myChr) {
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    PlayerInfo& p = PlayerInfo::Instance();
    leftRoleObj_ = ShowModel(LeftRoleAnchor, myChr, p.Boards().currentHoverboard(), kLeftRotation,
                             p.Collection().currentThemeIndex(), true);
}

// ---- the panels ------------------------------------------------------------------------------------

void PVPMatchPopUp2::InitUI_Left() {
    PlayerInfo& p = PlayerInfo::Instance();
    const PVPManager& m = PVPManager::Instance();
    startRoutine(DelayCreateLeftCharacterTask(p.Collection().currentCharacter()), "DelayCreateLeftCharacter");
    PVPMatchRoleInfo* info = LeftRoleInfo;
    if (info) {
        show(info->HeadObj, true);
        show(info->CupObj, false);
        const MyAvatarManager& avatars = MyAvatarManager::Instance();
        // The own WeChat picture as the account holds it; else the current avatar's sprite.
        const bool weChat = avatars.IsWeChatAvatar();
        if (weChat && info->IconTexture)
            info->IconTexture->texture = BindWeChatManager::Instance().MyWeChatProfile();
        if (!weChat && info->IconSprite) info->IconSprite->spriteName = avatars.CurrentAvatar();
        show(info->IconSprite, !weChat);
        show(info->IconTexture, weChat);
        const bool vip = p.DailyRecords().SuperVIP() == 1;
        if (info->NameLabel) {
            info->NameLabel->text = p.playerNickName();
            if (vip) info->NameLabel->color = eng::Color(SuperVipRed);
        }
        if (info->CupNumLabel) info->CupNumLabel->text = std::to_string(m.MyPlayerData.AmountOfCups);
        // Comes after the cup text is set, since SetPos works from the label's width.
        SetPos(info->CupTrans, info->CupNumLabel, info->CupSprite);
    }
    show(LeftVIPSprite, p.DailyRecords().SuperVIP() == 1);
    const std::vector<int>& worn = p.Treasures().treasureWear();
    // Worn entries are converted to treasure ids here, unlike the rival's list, which is used as
    // it is. Cells past the end of the list get 0: with two treasures worn, cells 0 and 1 are
    // filled and the rest are empty.
    for (std::size_t i = 0; i < m_leftTreasure.size(); ++i)
        fillTreasure(m_leftTreasure[i], i < worn.size() ? TreasureMgr::GetTreasureID(worn[i]) : 0);
    const PvpLevelConfig& level =
        PVPManager::GetPvpLevelFromCup(m.MyPlayerData.AmountOfCups, m.MyPlayerData.Rank);
    // Ranks start at 1 and the picture lookup is given one less: rank 1 asks for 0, rank 7 for 6.
    if (LeftRankTex) LeftRankTex->spriteName = PVPManager::GetAwardTexture(level.Rank - 1);
    if (LeftRankLabel) LeftRankLabel->text = level.Name();
    if (info) showPreviousFrame(info->FrameTex, m.MyPlayerData.PreTrophy, m.MyPlayerData.PreRank);
}

// An unknown role name is logged and replaced by the enum's zero value. The theme is reset with
// it, because the index was sent for the character that could not be found.
Characters::CharacterType PVPMatchPopUp2::ParseRole(const std::string& role, int& theme) {
    if (const auto c = EnumFromName<Characters::CharacterType>(role, true)) return *c;
    eng::Log::error("角色CharacterType错误 : " + role);
    theme = 0;
    return Characters::CharacterType{};
}

Rovurirediz::BoardType PVPMatchPopUp2::ParseBoard(const std::string& board) {
    if (const auto b = EnumFromName<Rovurirediz::BoardType>(board, true)) return *b;
    eng::Log::error("滑板BoardType错误 : " + board);
    return Rovurirediz::BoardType{};
}

// Called with false from Show to blank the side while searching, and with true from ShowMatched,
// when the match record has been filled by the reply.
void PVPMatchPopUp2::InitUI_Right(bool success) {
    show(m_rightObjects, success);
    PVPMatchRoleInfo* info = RightRoleInfo;
    if (!success) {
        show(RightRankTex, false);
        show(RightRankLabel, false);
        if (info) {
            show(info->HeadObj, false);
            show(info->CupObj, false);
        }
        show(ShadowObj, false);
        if (LeftRoleInfo) SetPos(LeftRoleInfo->CupTrans, LeftRoleInfo->CupNumLabel, LeftRoleInfo->CupSprite);
        return;
    }
    if (info) {
        show(info->HeadObj, true);
        show(info->CupObj, false);
    }
    show(ShadowObj, false);
    const MatchPlayerData::MatchPlayer other = PVPManager::Instance().MatchPlayer.Other;
    // A local copy, so that ParseRole can reset the theme without changing the match record.
    int theme = other.ThemeIndex;
    const Characters::CharacterType character = ParseRole(other.Role, theme);
    const Rovurirediz::BoardType board = ParseBoard(other.Hoverboard);
    // Built once per showing; Hide sets the pointer back to null for the next rival.
    if (!rightRoleObj_)
        rightRoleObj_ = ShowModel(RightRoleAnchor, character, board, kRightRotation, theme, false);
    if (info) {
        // Cleared first so that an earlier rival's picture does not stay up if SetIcon puts no new
        // one in its place.
        if (info->IconTexture) info->IconTexture->texture = nullptr;
        PVPRankItemHelper::SetIcon(other.HeadURL, info->IconSprite, info->IconTexture);
        if (info->NameLabel) {
            info->NameLabel->text = other.Nick;
            if (other.SuperVIP == 1) info->NameLabel->color = eng::Color(SuperVipRed);
        }
        if (info->CupNumLabel) info->CupNumLabel->text = std::to_string(other.AmountOfCups);
    }
    show(RightVIPSprite, other.SuperVIP == 1);
    const PvpLevelConfig& level = PVPManager::GetPvpLevelFromCup(other.AmountOfCups, other.Rank);
    show(RightRankTex, true);
    show(RightRankLabel, true);
    if (RightRankTex) RightRankTex->spriteName = PVPManager::GetAwardTexture(level.Rank - 1);
    if (RightRankLabel) RightRankLabel->text = level.Name();
    if (info) {
        showPreviousFrame(info->FrameTex, other.PreTrophy, other.PreRank);
        SetPos(info->CupTrans, info->CupNumLabel, info->CupSprite);
    }
    for (std::size_t i = 0; i < m_rightTreasure.size(); ++i)
        fillTreasure(m_rightTreasure[i], i < other.TreasureList.size() ? other.TreasureList[i] : 0);
}

// Returns null when no model was placed. The effects are a separate step, skipped without a
// CharacterModel or a running Character. For the local player the call is still made, with an
// empty list. The rival's effects come straight from the manager's record, which must hold the
// match by then.
eng::Node* PVPMatchPopUp2::ShowModel(eng::Node* anchor, Characters::CharacterType character,
                                     Rovurirediz::BoardType board, eng::Vec3 rot, int theme,
                                     bool isSeftPlayer) {
    eng::Node* model =
        pvpmodels::ShowOnStage(*this, modelStage, anchor, character, theme, board, rot, TheScale);
    // The opponent's switched-on effect skills show on its model; the local player's none.
    if (model)
        if (CharacterModel* cm = model->findInTree<CharacterModel>(true))
            if (Character* runner = Character::Instance())
                runner->OnShowEffectSkillforUI(cm, isSeftPlayer
                                                       ? std::vector<int>{}
                                                       : PVPManager::Instance().MatchPlayer.Other.EffectList);
    return model;
}

// Sets x to the centre of a piece as wide as the sprite, at the right end of a row made of label,
// a gap of 10 and sprite, centred on 0. With a label of 60 and a sprite of 40 the row is 110 wide,
// so x = 55 - 20 = 35. The sprite's width cancels out, leaving half of label + 10. Since x does
// not depend on the old position, repeated calls do not drift.
void PVPMatchPopUp2::SetPos(eng::Node* cupTrans, ui::Label* cupLabel, ui::Sprite* cupSprite) {
    if (!cupTrans || !cupLabel || !cupSprite) return;
    const eng::Vec3 p = cupTrans->xform().localPosition();
    const float label = static_cast<float>(cupLabel->width),
                spriteWidth = static_cast<float>(cupSprite->width);
    cupTrans->xform().setLocalPosition({(label + spriteWidth + 10) * 0.5f - spriteWidth * 0.5f, p.y, p.z});
}

// ---- registration ----------------------------------------------------------------------------------

void PVPMatchRoleInfo::registerType() {
    using R = PVPMatchRoleInfo;
    // One type serves both panels: the left is filled from the profile, the right from the match
    // record.
    eng::TypeRegistry::add<R>("PVPMatchRoleInfo",
                              {ENG_FIELD(R, HeadObj), ENG_FIELD(R, CupObj), ENG_FIELD(R, IconSprite),
                               ENG_FIELD(R, IconTexture), ENG_FIELD(R, NameLabel), ENG_FIELD(R, CupNumLabel),
                               ENG_FIELD(R, CupSprite), ENG_FIELD(R, CupTrans), ENG_FIELD(R, FrameTex)});
}

void PVPMatchPopUp2::registerType() {
    using P = PVPMatchPopUp2;
    // Lists the nodes, widgets and stage the popup draws with. The state of a search, such as
    // routine ids, netCode_, search_ and the two model pointers, is not registered; Show and Hide
    // manage it.
    eng::TypeRegistry::add<P>("PVPMatchPopUp2", {UISCREEN_FIELDS(P),
                                                 ENG_FIELD(P, LeftRoleAnchor),
                                                 ENG_FIELD(P, RightRoleAnchor),
                                                 ENG_FIELD(P, TimeLabel),
                                                 ENG_FIELD(P, MatchingRollObj),
                                                 ENG_FIELD(P, SuccessObj),
                                                 ENG_FIELD(P, LeftRoleInfo),
                                                 ENG_FIELD(P, RightRoleInfo),
                                                 ENG_FIELD(P, ShadowObj),
                                                 ENG_FIELD(P, PlayerCountLabel),
                                                 ENG_FIELD(P, CountDownLabel),
                                                 ENG_FIELD(P, CountDownStartLabel),
                                                 ENG_FIELD(P, LeftRankTex),
                                                 ENG_FIELD(P, LeftRankLabel),
                                                 ENG_FIELD(P, LeftVIPSprite),
                                                 ENG_FIELD(P, RightRankTex),
                                                 ENG_FIELD(P, RightRankLabel),
                                                 ENG_FIELD(P, RightVIPSprite),
                                                 ENG_FIELD(P, m_rightObjects),
                                                 ENG_FIELD(P, m_cancelBtn),
                                                 ENG_FIELD(P, m_leftTreasure),
                                                 ENG_FIELD(P, m_rightTreasure),
                                                 ENG_FIELD(P, modelStage)});
}
