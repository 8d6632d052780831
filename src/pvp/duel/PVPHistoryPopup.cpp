/*
 * Shows the list of past duels and hands finished ones over to the entry screen. Showing the popup
 * subscribes to the manager's history event and then asks the network for the list; the reply
 * returns through that event, and a zero code rebuilds the rows from the manager's ListRecordData.
 * Rows are clones of one hidden template, so their widget references have to be remapped before
 * they are filled.
 */
#include "pvp/duel/PVPHistoryPopup.h"

#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/PlayerInfoPopup.h"
#include "pvp/duel/PVPEntryScreen.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPNetworkManager.h"
#include "pvp/duel/PVPRankItemHelper.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ScrollUtilities.h"

namespace {

// Ranks start at 1 and frame names at index 0, so rank 1 takes the first frame.
std::string frameOf(const MatchPlayerData::MatchPlayer& p) {
    return PVPManager::GetFrameTexture(PVPManager::GetPvpLevelFromCup(p.AmountOfCups, p.Rank).Rank - 1);
}

}  // namespace

void PVPHistoryItemHelper::Fill(const PVPRecordData& data, int index) {
    SetData(data);
    // Nothing here sets the alpha back, so this relies on a row being a fresh clone that is filled
    // once.
    if (BGSprite && index % 2 == 1) BGSprite->color.a = 0;
    if (MyRankSprite) MyRankSprite->spriteName = frameOf(data.Me);
    if (MySocreLabel) MySocreLabel->text = std::to_string(data.Me.Score);
    if (OtherRankSprite) OtherRankSprite->spriteName = frameOf(data.Other);
    // The opponent's end alone decides: until then the result word is hidden and the settling text
    // takes the place of the score.
    if (data.Other.IsEnd) {
        if (MyResultLabel) {
            MyResultLabel->node().activate(true);
            MyResultLabel->text = PVPManager::GetResultStr(data.Me.Score, data.Other.Score);
            if (data.Me.Score > data.Other.Score) {
                MyResultLabel->color = eng::Color(eng::Color32{253, 196, 5, 255});
                MyResultLabel->effect = ui::TextEffect::Outline;
            } else if (data.Me.Score == data.Other.Score) {
                MyResultLabel->color = eng::Color::white();
                MyResultLabel->effect = ui::TextEffect::Outline;
            } else {
                MyResultLabel->color = eng::Color(eng::Color32{48, 48, 48, 255});
                MyResultLabel->effect = ui::TextEffect::None;
            }
        }
        if (OtherScoreLabel) OtherScoreLabel->text = std::to_string(data.Other.Score);
    } else {
        if (MyResultLabel) MyResultLabel->node().activate(false);
        if (OtherScoreLabel) OtherScoreLabel->text = Strings::Get(std::string_view("UI_LAYOUT_PVP_SETTLING"));
    }
    // The own side always shows the current avatar and nickname.
    PVPRankItemHelper::SetIcon(MyAvatarManager::Instance().CurrentAvatar(), MyRoleSprite, MyRoleTexture);
    if (MyNickNameLabel) MyNickNameLabel->text = PlayerInfo::Instance().playerNickName();
    PVPRankItemHelper::SetIcon(data.Other.HeadURL, OtherRoleSprite, OtherRoleTexture);
    if (OtherNickNameLabel) OtherNickNameLabel->text = data.Other.Nick;
}

// Reads the copy kept by SetData, so the row does not depend on the manager's list, which the next
// reply empties.
void PVPHistoryItemHelper::ShowOtherPlayerInfo() {
    PlayerInfoPopup::ShowInfoData(m_data.Other, false, AvatarFrameType::Normal);
}

// Points the references at the clone's own widgets; one left out would still name the template's
// widget, and Fill would write there. A new widget field belongs in the loop of its type.
void PVPHistoryItemHelper::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&BGSprite, &MyRoleSprite, &MyRankSprite, &OtherRoleSprite, &OtherRankSprite})
        *p = map.map(*p);
    for (auto* p : {&MyNickNameLabel, &MySocreLabel, &MyResultLabel, &OtherNickNameLabel, &OtherScoreLabel})
        *p = map.map(*p);
    for (auto* p : {&MyRoleTexture, &OtherRoleTexture}) *p = map.map(*p);
}

// Hides the template; AddListOfRealRank activates the clones made from it.
void PVPHistoryPopup::Init() {
    UIPopUpScreen::Init();
    if (_challengeRank) _challengeRank->node().activate(false);
}

void PVPHistoryPopup::Show() {
    UIPopUpScreen::Show();
    // Drops an earlier subscription first, so showing twice still leaves one handler.
    Unsubscribe();
    onData_ = PVPManager::Instance().eventGetRecordListCallback.subscribe(
        [self = eng::Ref<PVPHistoryPopup>(this)](int code) {
            if (self) self->OnData(code);
        });
    // Asked for after subscribing, so even an immediate reply finds the handler in place.
    PVPNetworkManager::Instance().GetRecordList();
}

void PVPHistoryPopup::Hide() {
    UIPopUpScreen::Hide();
    Unsubscribe();
}

void PVPHistoryPopup::LooseFocus() {
    UIPopUpScreen::LooseFocus();
    Unsubscribe();
}

// May run with nothing subscribed, as on a first Show or a Hide after LooseFocus; 0 is what
// subscribed() reads as none.
void PVPHistoryPopup::Unsubscribe() {
    PVPManager::Instance().eventGetRecordListCallback.unsubscribe(onData_);
    onData_ = 0;
}

// A failed reply leaves the rows as they are.
void PVPHistoryPopup::OnData(int code) {
    if (code != 0) return;
    AddListOfRealRank();
    PVPEntryScreen* entry = PVPEntryScreen::instance_.get();
    if (!entry) return;
    // The closing comes before the results are shown. The return callback pushes the popup by name
    // and captures nothing, so it does not need this object.
    if (!entry->CheckNeedShowResult(false).empty()) UIScreenController::ClosePopup();
    entry->ShowReusltScreen([] { UIScreenController::PushPopup("PVPHistoryPopup"); });
}

void PVPHistoryPopup::ClearGrid() {
    if (_grid) ClearListRows(_grid->node());
}

void PVPHistoryPopup::AddListOfRealRank() {
    ClearGrid();
    const auto& list = PVPManager::Instance().ListRecordData;
    if (list.empty() || !_challengeRank || !_grid) return;
    int i = 0;
    for (const PVPRecordData& r : list) {
        eng::Node& made = world().clone(_challengeRank->node(), &_grid->node(), false);
        char name[16];
        // Zero padding keeps the names in list order when compared as text: "002" comes before
        // "010".
        std::snprintf(name, sizeof name, "%03d", i);
        made.setName(name);
        made.activate(true);
        if (PVPHistoryItemHelper* row = made.get<PVPHistoryItemHelper>()) row->Fill(r, i);
        ++i;
    }
    _grid->reposition();
    // Here i is the row count, and i / 2 is a whole-number division: 5 rows shift the grid by 2 *
    // 32 = 64.
    if (_scrollPanel)
        _grid->node().xform().setLocalPosition(
            {4.0f, _scrollPanel->clipRegion.y + _scrollPanel->clipOffset().y + static_cast<float>(i / 2 * 32),
             0});
    if (RankListView) ResetScrollToStart(*RankListView);
}

void PVPHistoryItemHelper::registerType() {
    using H = PVPHistoryItemHelper;
    eng::TypeRegistry::add<H>(
        "PVPHistoryItemHelper",
        {ENG_FIELD(H, BGSprite), ENG_FIELD(H, MyRoleSprite), ENG_FIELD(H, MyRoleTexture),
         ENG_FIELD(H, MyNickNameLabel), ENG_FIELD(H, MyRankSprite), ENG_FIELD(H, MySocreLabel),
         ENG_FIELD(H, MyResultLabel), ENG_FIELD(H, OtherRoleSprite), ENG_FIELD(H, OtherRoleTexture),
         ENG_FIELD(H, OtherNickNameLabel), ENG_FIELD(H, OtherRankSprite), ENG_FIELD(H, OtherScoreLabel)});
}

void PVPHistoryPopup::registerType() {
    using P = PVPHistoryPopup;
    eng::TypeRegistry::add<P>("PVPHistoryPopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, RankListView), ENG_FIELD(P, _challengeRank),
                               ENG_FIELD(P, _grid), ENG_FIELD(P, _scrollPanel)});
}
