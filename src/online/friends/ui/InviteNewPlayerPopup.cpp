/*
 * Drives the invitation popups: one with five reward tiers for invited players, its rules page,
 * and one where the player enters who invited them. The shared InviteNewPlayerNetworkInfo holds
 * the invited count and the claimed tiers; server replies update it and the popups redraw from it.
 * RefreshAllUI first decides whether tiers 1 and 4 give the lion board and character or keys, and
 * both the cards and the payout follow that choice. A claim goes to the server first, and its
 * reward is granted, saved and celebrated when a good answer returns. An accepted inviter is paid
 * once per run, even if the popup has gone.
 */
#include "online/friends/ui/InviteNewPlayerPopup.h"

#include <cctype>
#include <regex>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "events/festival/LimitedBoardPopup.h"
#include "events/festival/LimitedCharacterPopup.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/events/Layers.h"
#include "framework/scene/GameObjectExtensions.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/AvatarAnimations.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/friends/GSocialSystem.h"
#include "online/friends/ui/InviteShare.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "pvp/duel/PVPDuelModels.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"

namespace {

using Info = InviteNewPlayerNetworkInfo;
using RewardType = CelebrationRewardType;
using Origin = CelebrationRewardOrigin;

// The lion stands this far to the right of its host.
constexpr eng::Vec3 kLionOffset{300, 0, 0};
// Tier 1 gives this board; a player who already owns it gets 10 treasure keys instead.
constexpr auto kLionBoard = Rovurirediz::BoardType::lionBoard;
// Event details by tier, indexed with tier - 1: a claim of tier 3 logs "Invite4Award".
constexpr const char* kTierDetail[5] = {"Invite1Award", "Invite2Award", "Invite4Award", "Invite7Award",
                                        "Invite10Award"};
// Fill and overlay colours of a claim button: green under a white overlay when its tier is
// reached, greys when it is not.
const eng::Color kEnabledFill{0.27450982f, 0.6156863f, 0.16862746f, 1};
const eng::Color kEnabledOverlay{1, 1, 1, 1};
const eng::Color kDisabledFill{0.5019608f, 0.5019608f, 0.5019608f, 1};
const eng::Color kDisabledOverlay{0.2784314f, 0.2784314f, 0.2784314f, 1};

// A null node is skipped, so a layout may lack a part without every caller having to test for it.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void setText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

PlayerInfo& profile() {
    return PlayerInfo::Instance();
}

}  // namespace

// ---- the reward popup ----

void InviteNewPlayerPopup::Init() {
    // Fills the cards by node path, "Tier1" to "Tier5" going to indexes 0 to 4. Renaming a node in
    // the layout breaks the link silently, because each lookup accepts a missing node.
    UIPopUpScreen::Init();
    for (int i = 0; i < 5; ++i) {
        eng::Node* tier = node().findChild("Tier" + std::to_string(i + 1));
        // A missing tier leaves its card with null links, which the refresh methods skip.
        if (!tier) continue;
        Card& c = cards[static_cast<std::size_t>(i)];
        c.card = tier->findChild("Card");
        c.bg = tier->findChild("Card/Bg");
        if (eng::Node* n = tier->findChild("Card/Amount")) c.amount = n->get<ui::Label>();
        c.getButton = tier->findChild("GetButton");
        // The sprite on the button itself carries both the fill colour and the collider that
        // RefreshGetButtonEnableState switches.
        if (c.getButton) c.buttonFill = c.getButton->get<ui::Sprite>();
        if (eng::Node* n = tier->findChild("GetButton/Overlay")) c.buttonOverlay = n->get<ui::Sprite>();
        c.claimed = tier->findChild("Claimed");
        c.check = tier->findChild("Claimed/Check");
        if (eng::Node* n = tier->findChild("Claimed/Amount")) c.claimedAmount = n->get<ui::Label>();
    }
}

void InviteNewPlayerPopup::Show() {
    // The popup opens at once with the values already held, and redraws when the server's reply is
    // taken. The lambda holds a Ref and tests it, since the popup may be gone by then; the reply
    // is still stored in the shared Info in that case.
    Info::SendGetComInfo([self = eng::Ref<InviteNewPlayerPopup>(this)](const Info::NetworkResult& r) {
        if (!Info::Instance().TakeComInfo(r)) return;
        if (InviteNewPlayerPopup* p = self.get()) p->RefreshAllUI();
    });
    UIPopUpScreen::Show();
    if (modelStage) modelStage->SetShown(true);
    // Has to follow the base Show: SetupPackAndCharacter makes the models only while the node is
    // active in the tree.
    RefreshAllUI();
}

void InviteNewPlayerPopup::Hide() {
    UIPopUpScreen::Hide();
    stopRoutines("PlaceDuelModel");
    // Emptying the stage drops the models, so a closed popup keeps none; the next Show builds them
    // again.
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
    // The callback is taken out of onClose before it runs, so it fires once, and a new onClose set
    // from inside it is kept.
    if (onClose) std::exchange(onClose, nullptr)();
}

// Rebuilds the whole view from the profile and the shared Info. The choice of rewards comes first
// because the card texts, the models and later ShowReward1 and ShowReward4 all read it from data.
void InviteNewPlayerPopup::RefreshAllUI() {
    Info& info = Info::Instance();
    PlayerInfo& p = profile();
    data = {};
    // A filled boardName means tier 1 stands for the board, an empty one for 10 keys. Board not
    // owned: "lionBoard". Owned from elsewhere with tier 1 unclaimed: empty. Owned with tier 1
    // claimed and the stored index 0, the mark ShowReward1_0 leaves: "lionBoard" again.
    const bool ownsBoard = p.Boards().isHoverboardUnlocked(kLionBoard);
    // Once this tier paid the board, the card keeps showing the board.
    data.boardName = !ownsBoard || (Info::TierClaimed(info.inviteAward_, 1) &&
                                    p.Social().inviteNewPlayerAward1Index() == 0)
                         ? "lionBoard"
                         : "";
    // The same choice for tier 4: the character while its collection is incomplete or when this
    // tier paid it, otherwise 40 keys.
    const bool ownsLion = p.Collection().IsCollectionComplete(character_);
    data.characterName =
        !ownsLion || (Info::TierClaimed(info.inviteAward_, 4) && p.Social().inviteNewPlayerAward2Index() == 0)
            ? "lionMan"
            : "";
    // These amounts feed the card texts. The payouts in ShowReward2, ShowReward3 and ShowReward5
    // are separate literals (20, 2 and 30), so a changed amount must be changed in both places.
    data.iGoldKeyNum = 30;
    data.iKeyNum = 20;
    data.iGoldNum = 0;
    data.iTreasureTickLegendNum = 2;
    // Entering an inviter is offered up to a mission sum of 5 and while isInvite_ is not 1; at a
    // sum of 6 the button disappears.
    show(inputInviterButtonGo, p.Missions().missionCompletedSum() <= 5 && info.isInvite_ != 1);
    SetupPackAndCharacter();
    RefreshUIByInvitedPlayerCount();
    RefreshUIByRewardCount();
    p.Social().hasFirstShowInviteNewPlayerPop(true);
}

// Writes the five card texts, then rebuilds the models on the stage. It reads data, so
// RefreshAllUI must have filled that first.
void InviteNewPlayerPopup::SetupPackAndCharacter() {
    setText(cards[0].amount, data.boardName.empty()
                                 ? std::string("x10")
                                 : Strings::Get(std::string_view("INVITE_NEW_PLAYER_LION_BOARD")));
    setText(cards[1].amount, "x" + std::to_string(data.iKeyNum));
    setText(cards[2].amount, "x" + std::to_string(data.iTreasureTickLegendNum));
    setText(cards[3].amount, data.characterName.empty()
                                 ? std::string("x40")
                                 : Strings::Get(std::string_view("INVITE_NEW_PLAYER_LION_MAN")));
    setText(cards[4].amount, "x" + std::to_string(data.iGoldKeyNum));
    // A reply that comes while the popup is closed refreshes the cards' texts only: the hidden stage
    // has nothing to show, and the models are made again when the popup opens.
    if (!modelStage || !node().isActiveInTree()) return;
    // A refresh can run several times while the popup is open; without this, each run would add a
    // second set of models.
    modelStage->Clear();
    // Puts one model over the background of a tier's card. If the card has no background widget to
    // guide the placing, no model is made, so none is left unplaced on the stage.
    auto place = [this](int tier, const std::string& templ, eng::Vec3 offset, eng::Vec3 rotation,
                        eng::Vec3 scale) {
        const Card& c = cards[static_cast<std::size_t>(tier - 1)];
        const ui::Widget* guide = c.bg ? c.bg->get<ui::Widget>() : nullptr;
        eng::Node* model = guide ? modelStage->AddModel(templ) : nullptr;
        if (model) modelStage->Place(*model, *guide, offset, rotation, scale);
    };
    if (data.boardName.empty())
        place(1, goldKeyTemplate, offset2_tibu, rotation2_tibu, scale2_tibu);
    else
        place(1, boardTemplate, offset2, rotation2, scale2);
    // The numbers in the field names do not follow the tiers: tier 2 uses offset4, tier 3 offset5
    // and tier 5 offset3. The rotations and scales are paired the same way.
    place(2, keyTemplate, offset4, rotation4, scale4);
    place(3, ticketTemplate, offset5, rotation5, scale5);
    if (data.characterName.empty())
        place(4, keyTemplate, offset1_tibu, rotation1_tibu, scale1_tibu);
    else
        SetupCharacterModel();
    place(5, goldKeyTemplate, offset3, rotation3, scale3);
}

// Places the character for tier 4, on container1Char if the layout links one, else on the fourth
// card's background. It uses modelStage without a test, so the caller must have checked it.
void InviteNewPlayerPopup::SetupCharacterModel() {
    const eng::Node* host = container1Char ? container1Char : cards[3].bg;
    const ui::Widget* guide = host ? host->get<ui::Widget>() : nullptr;
    if (!guide) return;
    eng::Node* lion = pvpmodels::MakeOnStage(*modelStage, character_, 0, Rovurirediz::BoardType::normal,
                                             UIModelController::ModelScreen::Character);
    if (!lion) return;
    modelStage->Place(*lion, *guide, kLionOffset, {0, 170, 0},
                      eng::Vec3{lionScale, lionScale, lionScale} * pvpmodels::kStageScale);
    // The lion stands still in the first pose of its idle.
    if (AvatarAnimations* idles = lion->findInTree<AvatarAnimations>(true)) idles->PauseIdleAnimations();
}

// Counts the tiers whose need is met, or returns -1 for a count outside 0 to 10. The caller
// enables the first n buttons, which is right only while kTierNeeds is in rising order.
int InviteNewPlayerPopup::EnabledTiers(int count) {
    if (count < 0 || count > 10) return -1;
    int n = 0;
    for (int need : Info::kTierNeeds)
        if (count >= need) ++n;
    return n;
}

void InviteNewPlayerPopup::RefreshUIByInvitedPlayerCount() {
    Info& info = Info::Instance();
    // The clamped count is written back to the shared Info, so later readers see the limited value
    // too.
    info.invitedPlayerCount_ = std::clamp(info.invitedPlayerCount_, 0, Info::kMaxCounted);
    // Ten invited players fill the bar: a count of 7 sets it to 0.7.
    if (slider) slider->setValue(static_cast<float>(info.invitedPlayerCount_) * 0.1f);
    setText(invitedNumText, Strings::Get(std::string_view("INVITE_NEW_PLAYER_COUNT"),
                                         {std::to_string(info.invitedPlayerCount_)}));
    RefreshGetButtonEnableState();
}

void InviteNewPlayerPopup::RefreshGetButtonEnableState() {
    const int enabled = EnabledTiers(Info::Instance().invitedPlayerCount_);
    // A count out of range leaves the buttons as they were.
    if (enabled < 0) return;
    for (int i = 0; i < 5; ++i) {
        Card& c = cards[static_cast<std::size_t>(i)];
        // With two tiers enabled, indexes 0 and 1 are on and 2 to 4 are off.
        const bool on = i < enabled;
        if (c.buttonFill) {
            c.buttonFill->color = on ? kEnabledFill : kDisabledFill;
            // The collider follows the colour, so a greyed button takes no taps.
            c.buttonFill->collider = on;
        }
        if (c.buttonOverlay) c.buttonOverlay->color = on ? kEnabledOverlay : kDisabledOverlay;
    }
}

void InviteNewPlayerPopup::RefreshUIByRewardCount() {
    const Info& info = Info::Instance();
    // Buttons are first shown on every card, then hidden again on the claimed ones, so a tier that
    // is no longer listed as claimed gets its button back.
    for (Card& c : cards) show(c.getButton, true);
    for (int tier = 1; tier <= 5; ++tier) {
        Card& c = cards[static_cast<std::size_t>(tier - 1)];
        const bool claimed = Info::TierClaimed(info.inviteAward_, tier);
        show(c.claimed, claimed);
        if (!claimed) continue;
        show(c.getButton, false);
        show(c.card, false);
        // The check mark is drawn with the clipped overlay, over the claimed view.
        if (const int layer = Layers::Instance()._2DOVERLAYCLIP; c.check && layer >= 0)
            Tovrik::Common::Extensions::GameObjectExtensions::SetLayerRecursively(*c.check, layer);
    }
    PlayerInfo& p = profile();
    // The claimed view names what was paid: "x10" needs the board to be owned and an index other
    // than 0, since 0 records that the board itself was given. Tier 4 below works alike with
    // "x40".
    setText(cards[0].claimedAmount,
            p.Boards().isHoverboardUnlocked(kLionBoard) && p.Social().inviteNewPlayerAward1Index() != 0
                ? std::string("x10")
                : Strings::Get(std::string_view("INVITE_NEW_PLAYER_LION_BOARD")));
    setText(cards[3].claimedAmount,
            p.Collection().IsCollectionComplete(character_) && p.Social().inviteNewPlayerAward2Index() != 0
                ? std::string("x40")
                : Strings::Get(std::string_view("INVITE_NEW_PLAYER_LION_MAN_2")));
    RefreshGetButtonEnableState();
}

// Sends a claim for one tier and returns true if a request went out; the reward waits for the
// reply. It does not test whether the tier is reached: the button's collider does that.
bool InviteNewPlayerPopup::Claim(int tier) {
    Info& info = Info::Instance();
    if (tier < 1 || tier > 5 || Info::TierClaimed(info.inviteAward_, tier)) return false;
    // One claim at a time: the answer is matched to the tier it was sent for.
    if (inFlight_ != 0) return false;
    // inFlight_ blocks further claims until the reply, while rewardCount_ keeps the tier for the
    // reply handler, which is not told it otherwise.
    inFlight_ = tier;
    rewardCount_ = tier;
    // The request carries the full list of claimed tiers, not just the new one: with "1|2" stored,
    // claiming tier 3 sends "1|2|3". The stored list stays unchanged until the server accepts.
    Info::SendUpdateInviteAward(info.inviteAward_ + "|" + std::to_string(tier),
                                [self = eng::Ref<InviteNewPlayerPopup>(this)](const Info::NetworkResult& r) {
                                    if (InviteNewPlayerPopup* p = self.get())
                                        p->On_updateComInfoBack_InviteAward(r);
                                });
    return true;
}

void InviteNewPlayerPopup::On_updateComInfoBack_InviteAward(const Info::NetworkResult& result) {
    // Cleared before the result is tested, so a failed claim can be tried again.
    inFlight_ = 0;
    // Both codes must be good: resultCode 0 and contentCode 200. Otherwise nothing is paid and the
    // tier stays unclaimed.
    if (result.resultCode != 0 || result.contentCode != 200) {
        CDebugLog::instance().CDELog(Info::READ_FAILED);
        return;
    }
    if (rewardCount_ >= 1 && rewardCount_ <= 5) {
        EventLog::LogStr(EventLogType::InviteNewPlayer, kTierDetail[rewardCount_ - 1],
                         ProfileClock::TodayText());
        ShowReward(rewardCount_);
    }
    // Appends the same tier that Claim sent, so the local list matches the server's without
    // another request.
    Info::Instance().inviteAward_ += "|" + std::to_string(rewardCount_);
    RefreshUIByRewardCount();
}

void InviteNewPlayerPopup::ShowReward(int tier) {
    switch (tier) {
        case 1:
            ShowReward1();
            break;
        case 2:
            ShowReward2();
            break;
        case 3:
            ShowReward3();
            break;
        case 4:
            ShowReward4();
            break;
        case 5:
            ShowReward5();
            break;
        default:
            break;
    }
}

// The common part of each tier's reward. ShowReward1_0 and ShowReward4_0 replace the origin,
// because they unlock a board or a character rather than pay an amount.
CelebrationReward InviteNewPlayerPopup::TierReward(RewardType type, int amount) {
    CelebrationReward reward;
    reward.isWelfare = true;
    reward.welfareStr = Strings::Get(std::string_view(kWelfareText));
    reward.origin = Origin::WeeklyChallengeNormal;
    reward.rewardType = type;
    reward.amount = amount;
    return reward;
}

// Pays what the card showed: the choice was made in the last RefreshAllUI and is not made anew
// here.
void InviteNewPlayerPopup::ShowReward1() {
    if (!data.boardName.empty())
        ShowReward1_0();
    else
        ShowReward1_1();
}

void InviteNewPlayerPopup::ShowReward1_0() {
    PlayerInfo& p = profile();
    p.Boards().UnlockHoverboard(kLionBoard, false);
    CelebrationReward reward = TierReward(RewardType::specialBoard, 1);
    reward.origin = Origin::BoardUnlock;
    reward.boardType = static_cast<int>(kLionBoard);
    // Index 0 records that the board was paid, so the card goes on showing it although the player
    // now owns it. It is set before Celebrate, which saves the profile.
    p.Social().inviteNewPlayerAward1Index(0);
    Celebrate(reward);
}

void InviteNewPlayerPopup::ShowReward1_1() {
    // Index 1 records the keys, which makes the claimed view read "x10".
    profile().Social().inviteNewPlayerAward1Index(1);
    Celebrate(TierReward(RewardType::treasureKey, 10));
}

void InviteNewPlayerPopup::ShowReward2() {
    Celebrate(TierReward(RewardType::keys, 20));
}

void InviteNewPlayerPopup::ShowReward3() {
    Celebrate(TierReward(RewardType::treasureTickLegend, 2));
}

void InviteNewPlayerPopup::ShowReward4() {
    if (!data.characterName.empty())
        ShowReward4_0();
    else
        ShowReward4_1();
}

void InviteNewPlayerPopup::ShowReward4_0() {
    PlayerInfo& p = profile();
    const auto row = Characters::characterData.TryGet(character_);
    // Hands over the character's whole Price at once, or 1 if the table has no row for it.
    p.Collection().CollectToken(character_, row ? row->Price : 1, false, false);
    CelebrationReward reward = TierReward(RewardType::character, 1);
    reward.origin = Origin::CharacterUnlock;
    reward.characterType = static_cast<int>(character_);
    p.Social().inviteNewPlayerAward2Index(0);
    Celebrate(reward);
}

void InviteNewPlayerPopup::ShowReward4_1() {
    profile().Social().inviteNewPlayerAward2Index(1);
    Celebrate(TierReward(RewardType::keys, 40));
}

void InviteNewPlayerPopup::ShowReward5() {
    Celebrate(TierReward(RewardType::treasureKey, 30));
}

// The last step of each payout. Callers must change the profile before calling, so that the save
// here includes their change.
void InviteNewPlayerPopup::Celebrate(const CelebrationReward& reward) {
    UIScreenController::ClosePopup();
    // Waiting to be revealed, on disk: a game ended before the celebration pays it at the next start.
    RewardManager::AddRewardToUnlock(reward, true);
    profile().SaveIfDirty();
    // The order of the queue matters: the celebration comes first, then the invitation popup opens
    // again with the tier claimed.
    UIScreenController::QueuePopup("CelebrationPopup");
    UIScreenController::QueuePopup("InviteNewPlayerPopup");
}

void InviteNewPlayerPopup::InviteQQBtn() {
    EventLog::LogStr(EventLogType::InviteNewPlayer, "InviteQQ", ProfileClock::TodayText());
    invite::AskShareLinkThenInvite(shareQQ_, invite::Channel::QQ);
}

void InviteNewPlayerPopup::InviteWXBtn() {
    EventLog::LogStr(EventLogType::InviteNewPlayer, "InviteWX", ProfileClock::TodayText());
    invite::AskShareLinkThenInvite(shareWX_, invite::Channel::WeChat);
}

// Swaps this popup for the rules page, whose OK button queues this one again.
void InviteNewPlayerPopup::OnClickByInfo() {
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("InviteNewPlayerInfoPopup");
}

void InviteNewPlayerPopup::InputInviterPopup() {
    EventLog::LogStr(EventLogType::InviteNewPlayer, "InviteYQR", ProfileClock::TodayText());
    UIScreenController::PushPopup("InputInviterPopup");
}

void InviteNewPlayerPopup::OnClickXiaoWuGe() {
    // Empty means the card shows keys, so there is no character to present.
    if (data.characterName.empty()) return;
    const auto character = EnumFromName<Characters::CharacterType>(data.characterName);
    if (!character) return;
    // The invitation's reward is shown, not sold.
    LimitedCharacterPopup::Present({*character, true, "", nullptr, false}, true);
}

void InviteNewPlayerPopup::OnClickLongZhou() {
    if (data.boardName.empty()) return;
    // boardName must match an enum name exactly; a name that does not convert ends the tap without
    // a popup.
    const auto board = EnumFromName<Rovurirediz::BoardType>(data.boardName);
    if (!board) return;
    LimitedBoardPopup::Present({*board, nullptr, true, false}, true);
}

void InviteNewPlayerPopup::registerType() {
    using P = InviteNewPlayerPopup;
    // The cards are absent from this list because Init finds them by node path.
    eng::TypeRegistry::add<P>("InviteNewPlayerPopup",
                              {UISCREEN_FIELDS(P),           ENG_FIELD(P, slider),
                               ENG_FIELD(P, invitedNumText), ENG_FIELD(P, inputInviterButtonGo),
                               ENG_FIELD(P, container1Char), ENG_FIELD(P, modelStage),
                               ENG_FIELD(P, boardTemplate),  ENG_FIELD(P, goldKeyTemplate),
                               ENG_FIELD(P, keyTemplate),    ENG_FIELD(P, ticketTemplate),
                               ENG_FIELD(P, offset1),        ENG_FIELD(P, rotation1),
                               ENG_FIELD(P, scale1),         ENG_FIELD(P, offset1_tibu),
                               ENG_FIELD(P, rotation1_tibu), ENG_FIELD(P, scale1_tibu),
                               ENG_FIELD(P, offset2),        ENG_FIELD(P, rotation2),
                               ENG_FIELD(P, scale2),         ENG_FIELD(P, offset2_tibu),
                               ENG_FIELD(P, rotation2_tibu), ENG_FIELD(P, scale2_tibu),
                               ENG_FIELD(P, offset3),        ENG_FIELD(P, rotation3),
                               ENG_FIELD(P, scale3),         ENG_FIELD(P, offset4),
                               ENG_FIELD(P, rotation4),      ENG_FIELD(P, scale4),
                               ENG_FIELD(P, offset5),        ENG_FIELD(P, rotation5),
                               ENG_FIELD(P, scale5),         ENG_FIELD(P, lionScale)});
}

// ---- the rules ----

void InviteNewPlayerInfoPopup::OKClicked() {
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("InviteNewPlayerPopup");
}

void InviteNewPlayerInfoPopup::registerType() {
    using P = InviteNewPlayerInfoPopup;
    eng::TypeRegistry::add<P>("InviteNewPlayerInfoPopup", {UISCREEN_FIELDS(P)});
}

// ---- the inviter ----

void InputInviterPopup::Show() {
    UIPopUpScreen::Show();
    eng::Log::info("InputInviterPopup");
    // The static AnswerInviter reads data without a popup, so the amounts live outside any one
    // popup and outlast it. They are both displayed here and paid there: 3 keys and 6000 coins.
    data = CustomizationDataStruct{};
    data.iKeyNum = 3;
    data.iGoldNum = 6000;
    setText(container1Amount, "x" + std::to_string(data.iKeyNum));
    setText(container2Amount, "x" + std::to_string(data.iGoldNum));
    if (modelStage) {
        modelStage->SetShown(true);
        modelStage->Clear();
        auto place = [this](eng::Node* host, const std::string& templ, eng::Vec3 offset, eng::Vec3 rotation,
                            eng::Vec3 scale) {
            const ui::Widget* guide = host ? host->get<ui::Widget>() : nullptr;
            eng::Node* model = guide ? modelStage->AddModel(templ) : nullptr;
            if (model) modelStage->Place(*model, *guide, offset, rotation, scale);
        };
        place(container1Bg, keyTemplate, offset1, rotation1, scale1);
        place(container2Bg, coinTemplate, offset2, rotation2, scale2);
    }
    Info& info = Info::Instance();
    // Fills in an inviter id that is already known, in the input field and in the label.
    if (info.CanShowInviteUserid()) {
        if (inviterInput) inviterInput->setValue(info.InviteUserid);
        setText(uiInviterId, info.InviteUserid);
    }
}

// Takes an id from outside the input field, cut free of blanks at both ends: " 123 " becomes
// "123". The cast to unsigned char is needed because isspace is undefined for negative values.
void InputInviterPopup::GetInviteUserId(const std::string& userid) {
    std::size_t b = 0, e = userid.size();
    while (b < e && std::isspace(static_cast<unsigned char>(userid[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(userid[e - 1]))) --e;
    const std::string id = userid.substr(b, e - b);
    // A blank text or the player's own id changes nothing, and what was entered before stays.
    if (id.empty() || id == Corvala::_userid()) return;
    if (inviterInput) inviterInput->setValue(id);
    setText(uiInviterId, id);
}

// The input field wins over the label; the label is read only in a layout without the field.
std::string InputInviterPopup::Typed() const {
    if (inviterInput) return inviterInput->value();
    return uiInviterId ? uiInviterId->text : std::string();
}

bool InputInviterPopup::Valified(const std::string& strInviterId) {
    // Tested before the pattern, which also rejects an empty text, so that the player gets the
    // message about a missing id instead of the one about bad characters.
    if (strInviterId.empty()) {
        UIScreenController::QueueErrorMessageRestoreDataSlidein(
            Strings::Get(std::string_view("INVITER_ID_EMPTY")),
            Strings::Get(std::string_view("INVITER_ID_TRY_AGAIN")));
        return false;
    }
    // Digits only, at least one: "12a" and "12 " both fail. Being static, the pattern is compiled
    // once.
    static const std::regex digits("^[0-9]{1,}$");
    if (!std::regex_match(strInviterId, digits)) {
        UIScreenController::QueueErrorMessageRestoreDataSlidein(
            Strings::Get(std::string_view("INVITER_ID_BAD_CHARACTERS")),
            Strings::Get(std::string_view("INVITER_ID_TRY_AGAIN")));
        return false;
    }
    return true;
}

void InputInviterPopup::OnClick() {
    // A second tap while the first is on its way sends nothing.
    if (submitting_) return;
    const std::string typed = Typed();
    if (!Valified(typed)) return;
    UpdateComInfo_inviteFriend(typed);
}

void InputInviterPopup::UpdateComInfo_inviteFriend(const std::string& inviteId) {
    // Set before sending, so OnClick ignores taps until AnswerInviter clears it.
    submitting_ = true;
    // The lambda keeps its own copy of the id, since the reference may be dead when the reply
    // comes.
    Info::SendUpdateInviteFriend(
        inviteId, [self = eng::Ref<InputInviterPopup>(this), inviteId](const Info::NetworkResult& r) {
            AnswerInviter(self.get(), inviteId, r);
        });
}

void InputInviterPopup::On_updateComInfoBack_inviteFriend(const std::string& inviteId,
                                                          const Info::NetworkResult& result) {
    AnswerInviter(this, inviteId, result);
}

// The popup may be gone by the time the server answers (its layout destroyed): an accepted inviter is
// paid all the same, and only the popup's own steps are left out.
void InputInviterPopup::AnswerInviter(InputInviterPopup* popup, const std::string& inviteId,
                                      const Info::NetworkResult& result) {
    // Cleared for every answer, refusals included, so the player can correct the id and send
    // again.
    if (popup) popup->submitting_ = false;
    const bool read = result.resultCode == 0;
    // If the reply could not be read, its contentCode is not used; -1 falls to the default case
    // and shows the network error.
    const int code = read ? result.contentCode : -1;
    EventLog::LogStr(EventLogType::InviteNewPlayer, code == 200 ? "InviteSuccess" : "InviteFail",
                     ProfileClock::TodayText());
    switch (code) {
        case 200:
            break;
        case 5001:
            UIScreenController::QueueErrorMessageSlidein(Strings::Get(std::string_view("INVITER_NOT_FOUND")));
            return;
        case 5002:
            UIScreenController::QueueErrorMessageSlidein(
                Strings::Get(std::string_view("INVITER_ALREADY_GIVEN")));
            return;
        case 5003:
            UIScreenController::QueueErrorMessageSlidein(
                Strings::Get(std::string_view("INVITER_ALREADY_FRIEND")));
            return;
        default:
            UIScreenController::QueueErrorMessageSlidein(
                Strings::Get(std::string_view("NETWORK_ERROR_SHORT")));
            return;
    }
    Info& info = Info::Instance();
    // The server names an inviter once; a second accepted answer in this run pays nothing more.
    if (inviterPaid) return;
    // Set before anything is paid, so a second accepted answer stops at the test above.
    inviterPaid = true;
    if (popup) UIScreenController::ClosePopup();
    SocialManager::StartCoroutineSocialSystemInvite(inviteId, static_cast<int>(AddFriendType::Default));
    if (popup) {
        if (popup->inviterInput) popup->inviterInput->setValue("");
        setText(popup->uiInviterId, "");
    }
    PlayerInfo& p = PlayerInfo::Instance();
    // The amounts are added to the current totals: 10 keys become 13. Saving follows directly,
    // before the slide-in is queued.
    p.amountOfKeys(p.amountOfKeys() + data.iKeyNum);
    p.amountOfCoins(p.amountOfCoins() + data.iGoldNum);
    p.SaveIfDirty();
    UIScreenController::QueueSlideIn(UIScreenController::SlideIn(
        UIScreenController::SlideInType::AwardCoinAndKey, data.iKeyNum, std::to_string(data.iGoldNum), ""));
    // Reached only for the first accepted answer of the run; each refusal has returned earlier.
    info.IsInviteUserid(1);
}

void InputInviterPopup::registerType() {
    using P = InputInviterPopup;
    // submitting_, data and inviterPaid are working state and are not listed as fields.
    eng::TypeRegistry::add<P>(
        "InputInviterPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, uiInviterId), ENG_FIELD(P, inviterInput),
         ENG_FIELD(P, container1Amount), ENG_FIELD(P, container2Amount), ENG_FIELD(P, container1Bg),
         ENG_FIELD(P, container2Bg), ENG_FIELD(P, modelStage), ENG_FIELD(P, keyTemplate),
         ENG_FIELD(P, coinTemplate), ENG_FIELD(P, offset1), ENG_FIELD(P, rotation1), ENG_FIELD(P, scale1),
         ENG_FIELD(P, offset2), ENG_FIELD(P, rotation2), ENG_FIELD(P, scale2)});
}

void RegisterInvitePopupTypes() {
    InviteNewPlayerPopup::registerType();
    InviteNewPlayerInfoPopup::registerType();
    InputInviterPopup::registerType();
}
