/*
 * Shows a hall of fame for a league: 3D models on the headers for the first ranks, with name
 * plates over their heads, and below them a scrolling list of ranked rows. Enabling the panel
 * either draws the lists it already holds or asks LeagueMatchMgr for them and draws when the reply
 * comes. Drawing goes through _UpdateContent, which starts one routine per free header and one for
 * the list, so the rows and models appear some frames later. Disabling stops those routines and
 * removes models and rows, while the player lists stay for the next time.
 */
#include "pvp/league/HLeagueMatchHallOfFame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/Corvala.h"
#include "online/transport/AsyncImageDownload.h"
#include "pvp/duel/PVPDuelModels.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VipPopups.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/ScrollUtilities.h"
#include "ui/framework/widgets/WrapContent.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/RTManager.h"

namespace {

// Takes null, so callers can pass optional nodes without a check of their own.
void Activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// Lays the name and its badge out again, the name at its new text's width. A row out of sight (its
// panel not shown yet) has no widget boxes to measure: its table lays it out once it shows.
void LayOutName(ui::Table* row, ui::Label* name) {
    if (row == nullptr) return;
    if (!row->node().isActiveInTree()) {
        row->repositionNow = true;
        return;
    }
    // The returned size is dropped on purpose: the call has to come before reposition(), so that
    // the table places the badge after the new text and not after the old one.
    if (name != nullptr) name->printedSize();
    row->reposition();
}

}  // namespace

// A z below -999 marks the home position as not stored yet. Show and Hide both call this before
// they move the header, so the first call stores the place from the layout and later calls leave
// it alone.
void HHallOfFameHeader::RememberHome() {
    if (_trsHeader && _homePosition.z < -999.0f) _homePosition = _trsHeader->xform().localPosition();
}

// Height is the model's top in mesh units, as ModelTop returns it. The rank is not used here.
void HHallOfFameHeader::Show(const std::string& name, int superVip, int /*rank*/, bool isPlayer,
                             float height) {
    if (_txtPlayerName) {
        // The VIP colour needs both the player's flag and the VIPManager switch; the badge gets
        // the raw superVip value either way.
        const bool vip = superVip == 1 && VIPManager::CanShowSuperVip();
        _txtPlayerName->color = vip ? _clrRank1 : _clrRankOther;
        _txtPlayerName->text = name;
        _txtPlayerName->node().activate(true);
    }
    if (_btnVip) _btnVip->Show(superVip, isPlayer);
    Activate(_conShadow, false);
    LayOutName(_conName, _txtPlayerName);
    RememberHome();
    // Replaces y outright and takes x and z from the home position, so showing twice does not add
    // up. The height is scaled and then capped at kHighestPlate, which keeps the plate of a very
    // tall model from going higher.
    if (_trsHeader)
        _trsHeader->xform().setLocalPosition(
            {_homePosition.x, std::min(kHighestPlate, height * kPlatePerModelUnit), _homePosition.z});
    shown_ = true;
}

void HHallOfFameHeader::awake() {
    // Whenever the row is laid out (now, or once it shows) it is centred again.
    if (_conName)
        _conName->onReposition = [self = eng::Ref<HHallOfFameHeader>(this)] {
            // The handler holds a Ref and not a bare pointer, so a table that is laid out after
            // the header is gone does nothing.
            if (HHallOfFameHeader* h = self.get()) h->CentreName();
        };
}

void HHallOfFameHeader::CentreName() {
    // The table lays the row out from its origin; the plate stands over the model's middle.
    eng::Xform& row = _conName->node().xform();
    // The bounds are measured relative to the row itself, so they are in the row's own unscaled
    // units and have to be multiplied by its scale to become a position in the parent. A row
    // reaching from 0 to 200 has its centre at 100: at scale 1 it moves to x -100, at scale 0.5 to
    // x -50.
    const eng::Bounds b = ui::calculateRelativeBounds(_conName->node(), _conName->node(), false);
    eng::Vec3 p = row.localPosition();
    p.x = -b.center.x * row.localScale().x;
    row.setLocalPosition(p);
}

void HHallOfFameHeader::Hide() {
    // Needed here too: _Hide may run before any Show, and without a stored home the next line
    // would move the header to the marker position.
    RememberHome();
    if (_trsHeader) _trsHeader->xform().setLocalPosition(_homePosition);
    if (_txtPlayerName) _txtPlayerName->node().activate(false);
    Activate(_conShadow, true);
    // An empty place shows no badge.
    if (_btnVip) _btnVip->Show(-1, false);
    shown_ = false;
}

// Covers the pointers to nodes and components; the two colours are plain values and need no
// mapping. A new pointer field belongs both here and in registerType.
void HHallOfFameHeader::remapReferences(const eng::CloneMap& map) {
    _txtPlayerName = map.map(_txtPlayerName);
    _conShadow = map.map(_conShadow);
    _btnVip = map.map(_btnVip);
    _trsPlayer3D = map.map(_trsPlayer3D);
    _conName = map.map(_conName);
    _trsHeader = map.map(_trsHeader);
}

void HHallOfFameHeader::registerType() {
    using T = HHallOfFameHeader;
    eng::TypeRegistry::add<T>("HHallOfFameHeader",
                              {ENG_FIELD(T, _clrRank1), ENG_FIELD(T, _clrRankOther),
                               ENG_FIELD(T, _txtPlayerName), ENG_FIELD(T, _conShadow), ENG_FIELD(T, _btnVip),
                               ENG_FIELD(T, _conName), ENG_FIELD(T, _trsHeader), ENG_FIELD(T, _trsPlayer3D)});
}

// Fills the row from its current entry, and leaves it as it was when there is none. Rows are
// reused for other players while the list scrolls, so whatever depends on the player has to be set
// in both directions, cleared texts and pictures included.
void HHallOfFameItem::_Fill() {
    const std::shared_ptr<Chall::Interface::IChallengePlayer> entry = currentData();
    if (!entry) return;
    const Chall::Interface::IChallengePlayer& p = *entry;
    const bool own = p.UserId() == Corvala::_userid();
    const bool vip = VIPManager::CanShowSuperVip() && p.SuperVIP() == 1;
    if (_btnVip) _btnVip->Show(p.SuperVIP(), own);
    if (_txtName) {
        _txtName->text = own ? Strings::Get(std::string_view("ME")) : p.Name();
        // The own row takes the "me" colour even for a VIP; the VIP colour is for other players'
        // names.
        _txtName->color = eng::Color(own ? _txtColorMe : vip ? _txtColorVip : _txtColorOther);
    }
    // The other way round from the name: the VIP colour on the rank number goes to the own row
    // alone, and other players' numbers keep the plain colour even when they are VIPs.
    if (_txtRank) _txtRank->color = eng::Color(own ? (vip ? _txtColorVip : _txtColorMe) : _txtColorOther);
    // Rows alternate by rank, not by position in the list: odd ranks get _bgColor2, even ones
    // _bgColor1. Rank 0, an unranked player, counts as even.
    if (_imgBG) _imgBG->color = eng::Color(own ? _bgColorMe : p.Rank() % 2 != 0 ? _bgColor2 : _bgColor1);
    // Rank 0 shows the "not ranked" text and an empty number; any other rank shows the number and
    // empties this text.
    if (_txtNoRank)
        _txtNoRank->text =
            p.Rank() != 0 ? std::string() : Strings::Get(std::string_view("LEAGUE_HALL_OF_FAME_NOT_RANKED"));
    if (_txtRank) _txtRank->text = p.Rank() != 0 ? std::to_string(p.Rank()) : std::string();
    LayOutName(_conName, _txtName);
    // The picture: a web address loads into the remote picture (the downloader's placeholder at once),
    // anything else names a sprite of the avatar atlas.
    const std::string& profile = p.Profile();
    const bool address = MyAvatarManager::IsPictureAddress(profile);
    if (_imgLocalPhoto)
        _imgLocalPhoto->spriteName = profile.empty() || address ? std::string(MyAvatarManager::DefaultAvatar)
                                                                : AvatarItem::AvatarSpriteName(profile);
    if (_imgRemotePhoto) {
        // Must come before the new download: a reused row would otherwise keep the previous
        // player's picture, and the texture test below would show it for an entry that names a
        // sprite.
        _imgRemotePhoto->texture.reset();
        // Other players' pictures come only from well-formed http(s) addresses.
        if (address && AvatarItem::IsWellFormedPictureAddress(profile)) {
            AsyncImageDownload* images = AsyncImageDownload::Instance;
            if (!images) images = &AsyncImageDownload::CreateSingleton();
            images->SetAsyncImage(profile + "96", _imgRemotePhoto);
        }
    }
    // The texture alone decides which of the two pictures is visible. An address that is not well
    // formed starts no download, so the texture stays empty and the local photo shows the default
    // avatar.
    const bool remote = _imgRemotePhoto && _imgRemotePhoto->texture != nullptr;
    Activate(_imgRemotePhoto ? &_imgRemotePhoto->node() : nullptr, remote);
    Activate(_imgLocalPhoto ? &_imgLocalPhoto->node() : nullptr, !remote);
    if (RTManager* portraits = RTManager::Instance())
        portraits->ShowPortraits(p.characterType(), HoverboardManager::ConvertType(p.hoverboardType()),
                                 _imgCharacter, _imgHoverboard);
}

void HHallOfFameItem::remapReferences(const eng::CloneMap& map) {
    _txtName = map.map(_txtName);
    _imgRemotePhoto = map.map(_imgRemotePhoto);
    _imgLocalPhoto = map.map(_imgLocalPhoto);
    _btnVip = map.map(_btnVip);
    _imgCharacter = map.map(_imgCharacter);
    _imgHoverboard = map.map(_imgHoverboard);
    _imgBG = map.map(_imgBG);
    _txtRank = map.map(_txtRank);
    _txtNoRank = map.map(_txtNoRank);
    _conName = map.map(_conName);
}

void HHallOfFameItem::registerType() {
    using T = HHallOfFameItem;
    eng::TypeRegistry::add<T>(
        "HHallOfFameItem",
        {ENG_FIELD(T, _txtName), ENG_FIELD(T, _imgRemotePhoto), ENG_FIELD(T, _imgLocalPhoto),
         ENG_FIELD(T, _btnVip), ENG_FIELD(T, _imgCharacter), ENG_FIELD(T, _imgHoverboard),
         ENG_FIELD(T, _imgBG), ENG_FIELD(T, _txtRank), ENG_FIELD(T, _txtNoRank), ENG_FIELD(T, _conName)});
}

// Once a reply has filled all three fields, later enables draw from them and send no request. If
// the reply had no entry for the player himself, _me is null and the request path is taken again.
void HLeagueMatchHallOfFame::onEnable() {
    if (_listTop.size() > 1 && _listArroundMe && _me) {
        _UpdateContent(false);
        return;
    }
    _Hide();
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    const int64_t now = ServerTimeManager::instance().ServerTime();
    // Holds back a repeated request while the last one was also for key 3. Asked at server time
    // 100, the next is allowed from 106, since 105 still counts as too early. If another key was
    // requested in between, the request goes out at once. After this return the panel stays in its
    // hidden state.
    if (_nextRequestTime >= now && m.lastRequestMatchKey() == 3) return;
    // Set before the reply comes, so a failed request also counts towards the wait.
    _nextRequestTime = now + 5;
    const eng::Ref<HLeagueMatchHallOfFame> self(this);
    m.ReqRealRankData(
        [self](bool ok) {
            HLeagueMatchHallOfFame* s = self.get();
            // A reply after the tab was left, or a ranking of one player, shows nothing.
            if (!ok || !s || !s->node().isActiveInTree()) return;
            const auto& board = LeagueMatchMgr::Instance().ChallengeLeaderboard();
            if (board.ChallengePlayers().size() <= 1) return;
            // The lists are stored only after the checks above, so a reply that is turned down
            // leaves the earlier data untouched.
            s->_listTop = board.ChallengePlayers();
            s->_listArroundMe = board.ChallengePlayersAroundMe30() ? *board.ChallengePlayersAroundMe30()
                                                                   : Chall::Interface::PlayerList{};
            s->_me = board.MeShared();
            s->_UpdateContent(false);
        },
        3, m.lastRequestMatchKey() != 3, 0);
}

void HLeagueMatchHallOfFame::onDisable() {
    // Also stops the routines still waiting for a frame, which would otherwise add rows or models
    // to a panel that has been left.
    _Hide();
}

// | own rank r        | top button | around-me button | title | list            | centred |
// | 0                 | hidden     | hidden           | shown | the top         | no      |
// | 1 to 30           | hidden     | hidden           | shown | the top         | yes     |
// | over 30, top      | hidden     | shown            | hidden| the top         | no      |
// | over 30, not top  | shown      | hidden           | hidden| around the player| yes    |
void HLeagueMatchHallOfFame::_UpdateContent(bool isTop30) {
    // Both calls in this file pass false, so a player ranked over 30 first sees the list around
    // him.
    if (_listTop.empty()) return;
    // A place that already shows its model keeps it when the list is switched.
    podium_.resize(_headers.size(), 0);
    // Header i belongs to rank i + 1, looked up by the entry's rank and not by its place in the
    // list. A header is skipped when it has a model or its routine is still running, so a quick
    // switch of lists does not start a second one. A rank without an entry leaves its header
    // empty.
    for (std::size_t i = 0; i < _headers.size(); ++i) {
        HHallOfFameHeader* h = _headers[i];
        if (!h || h->player3D || (podium_[i] != 0 && isRunning(podium_[i]))) continue;
        for (const auto& p : _listTop)
            if (p && p->Rank() == static_cast<int>(i) + 1) {
                podium_[i] = startRoutine(_ShowModel(eng::Ref<HHallOfFameHeader>(h), p), "HallOfFameModel");
                break;
            }
    }
    const int r = _me ? _me->Rank() : 0;
    const bool far = r > 30;
    Activate(_btnTop30, far && !isTop30);
    Activate(_btnAroundMe, far && isTop30);
    if (_txtTitle) _txtTitle->node().activate(!far);
    const Chall::Interface::PlayerList& shown =
        far && !isTop30 && _listArroundMe ? *_listArroundMe : _listTop;
    // The own row is brought into view in the top list of a ranked player and in the list around him.
    if (building_ != 0) stopRoutine(building_);
    // Rank 12 is centred in the top list, rank 45 in the list around him, but rank 45 looking at
    // the top list is not, and neither is rank 0.
    building_ = startRoutine(_DoCreateScrollView(shown, r >= 1 && !(far && isTop30)), "HallOfFameList");
    if (_txtContent) _txtContent->node().activate(false);
    Activate(_conDesk, true);
    Activate(_conDeskShadow, false);
}

// Tells how many entries the list must be scrolled so that the own row is in view, second from the
// bottom where possible. With 30 entries and 5 visible, index 3 needs no move; index 10 gives 7,
// so entries 7 to 11 show and the own row is the fourth; index 29 would give 26 but is capped at
// 25, which puts the last entry on the last row. An index past the end gives 0.
int HLeagueMatchHallOfFame::CentreMove(int ownIndex, int count, int visible) {
    const int items = std::min(count, visible);
    if (ownIndex <= items - 2 || ownIndex >= count) return 0;
    return std::min(ownIndex - items + 2, count - items);
}

// Removes the rows and brings the scroll view back to its start. The scroller and its panel are
// looked up on the grid's parent when the layout did not set them, and _DoCreateScrollView relies
// on that for _scrollPanel.
void HLeagueMatchHallOfFame::_ClearScrollView() {
    if (!_uiGrid) return;
    eng::Node* parent = _uiGrid->node().parent();
    if (!_scrollView && parent) _scrollView = parent->get<ui::Scroller>();
    if (!_scrollPanel && _scrollView) _scrollPanel = _scrollView->node().get<ui::Panel>();
    // The container's clip-move handler goes with it.
    if (_uiWrapContent) world().destroyNow(*_uiWrapContent);
    _uiWrapContent = nullptr;
    ClearListRows(_uiGrid->node());
    // A list built anew starts from the top: the scroll view goes back to where it first stood.
    if (_scrollView) {
        const eng::Vec3 at = _scrollView->node().xform().localPosition();
        // Stored on the first call, before the list has been scrolled by a build; later calls move
        // back by the difference. Scrolled from y 0 to y 300, the view is moved by -300.
        if (!listHome_) listHome_ = at;
        _scrollView->stopMoving();
        _scrollView->moveRelative(*listHome_ - at);
    }
}

// The list is taken by value because the routine runs on over several frames, while a new reply
// may replace the member lists.
eng::Routine HLeagueMatchHallOfFame::_DoCreateScrollView(Chall::Interface::PlayerList list, bool centre) {
    _ClearScrollView();
    co_yield eng::NextFrame{};
    if (!_uiGrid || !_prefab || !_scrollPanel) co_return;
    const float cell = _uiGrid->cellHeight;
    // The height is a divisor below.
    if (cell <= 0.0f) co_return;
    eng::Node& grid = _uiGrid->node();
    // A panel 600 high with cells of 100 shows 6 rows. A list of exactly 6 takes the long path; 5
    // or fewer take the short one.
    const int visible = static_cast<int>(std::lround(_scrollPanel->clipRegion.w / cell));
    const int count = static_cast<int>(list.size());
    const int items = std::min(count, visible);
    if (count < visible) {
        // A short list: one named row per entry, laid out by the grid, nothing to scroll.
        for (int i = 0; i < items; ++i) {
            eng::Node& made = world().clone(_prefab->node(), &grid, false);
            made.setName("item_" + std::to_string(i));
            made.activate(true);
            if (auto* row = made.get<HHallOfFameItem>()) row->FillItem(list, i);
        }
        _uiGrid->setEnabled(true);
        _uiGrid->reposition();
        if (_scrollView) {
            _scrollView->setEnabled(false);
            ResetScrollToStart(*_scrollView);
        }
        co_return;
    }
    // A long list: as many rows as the panel shows, recycled as the list scrolls; row k stands for entry
    // k (its real index, 0 down to 1 - count, is minus the entry).
    for (int i = 0; i < items; ++i) world().clone(_prefab->node(), &grid, false).activate(true);
    if (UIWrapContent* old = grid.get<UIWrapContent>()) world().destroyNow(*old);
    _uiWrapContent = &grid.add<UIWrapContent>();
    _uiWrapContent->itemSize = static_cast<int>(cell);
    // With 30 entries the real indices run from 0 down to -29, and the handler turns -4 into entry
    // 4.
    _uiWrapContent->minIndex = 1 - count;
    _uiWrapContent->maxIndex = 0;
    // Shared with the handler, which goes on filling rows after this routine has ended.
    auto entries = std::make_shared<const Chall::Interface::PlayerList>(std::move(list));
    _uiWrapContent->onInitializeItem = [entries](eng::Node& item, int, int realIndex) {
        if (auto* row = item.get<HHallOfFameItem>()) row->FillItem(*entries, std::abs(realIndex));
    };
    _uiWrapContent->SortBasedOnScrollMovement();
    // The wrap content now places the rows; an enabled grid could lay them out again from its
    // first cell.
    _uiGrid->setEnabled(false);
    if (_scrollView) _scrollView->setEnabled(true);
    if (centre) {
        const std::string& own = Corvala::_userid();
        int p = -1;
        for (int i = 0; i < count; ++i)
            if ((*entries)[static_cast<std::size_t>(i)] &&
                (*entries)[static_cast<std::size_t>(i)]->UserId() == own) {
                p = i;
                break;
            }
        // The same bound as in CentreMove: a row already in view in the first screen, or a player
        // not found in the list, falls through to the plain start position.
        if (p > items - 2 && p < count) {
            for (int f = 0; f < 3; ++f) co_yield eng::NextFrame{};
            // Checked again after the wait, since _ClearScrollView sets it to null.
            if (!_uiWrapContent) co_return;
            if (_scrollView) ResetScrollToStart(*_scrollView);
            // The rows stand for the entries from `move` on.
            const int move = CentreMove(p, count, visible);
            int k = 0;
            for (eng::Node* row : _uiWrapContent->rows()) {
                // With a move of 7 and cells of 100, row 0 goes to y -700 and stands for entry 7.
                // The row is placed before RealIndex is asked, so that the entry filled in is the
                // one for its new place.
                row->xform().setLocalPosition({0, static_cast<float>(-k - move) * cell, 0});
                if (auto* item = row->get<HHallOfFameItem>())
                    item->FillItem(*entries, std::abs(_uiWrapContent->RealIndex(*row)));
                ++k;
            }
            // The list is scrolled that far from its start (the scroll view's own rest position is where
            // the layout puts the panel, not zero).
            if (_scrollView) _scrollView->moveRelative({0, static_cast<float>(move) * cell, 0});
            co_return;
        }
    }
    if (_scrollView) ResetScrollToStart(*_scrollView);
}

int HLeagueMatchHallOfFame::rowCount() const {
    return _uiGrid ? ActiveListRows(_uiGrid->node()) : 0;
}

// Puts one player's model on a header's stand and then shows the plate. The header is held by Ref,
// as it may go away during the two frames of waiting; the player entry is shared, so it lives on
// even if the lists are replaced.
eng::Routine HLeagueMatchHallOfFame::_ShowModel(
    eng::Ref<HHallOfFameHeader> place, std::shared_ptr<const Chall::Interface::IChallengePlayer> player) {
    constexpr eng::Vec3 kRotation{9, 180, 0};
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    HHallOfFameHeader* h = place.get();
    const eng::Node* stand = h ? h->trsPlayer3D() : nullptr;
    const ui::Widget* guide = stand ? stand->get<ui::Widget>() : nullptr;
    // The header may have gained a model during the wait, and a second one would leave the first
    // without an owner to destroy it. The stand needs a Widget, which serves as the guide for
    // placing the model.
    if (!h || !modelStage || !guide || h->player3D) co_return;
    eng::Node* model =
        pvpmodels::StandOnStage(*modelStage, *guide, player->characterType(), 0, kRotation, _roleScale);
    h->player3D = model;
    if (!model) co_return;
    if (CharacterModel* cm = model->findInTree<CharacterModel>(true))
        cm->StartPvpRankAnimations(player->Rank());
    // The plate over the model's head.
    h->Show(player->Name(), player->SuperVIP(), 0, player->UserId() == Corvala::_userid(), ModelTop(*model));
}

// Gives the highest y of the drawn meshes, in their own units and without node transforms. When
// the rig's main model has a mesh, the body, head and outfit alone are measured, so other meshes
// under the model do not raise the plate. Otherwise the enabled renderers are taken. Without a
// mesh the result is 0.
float HLeagueMatchHallOfFame::ModelTop(const eng::Node& model) {
    std::vector<const eng::MeshRenderer*> candidates;
    const CharacterModel* cm = model.findInTree<CharacterModel>(true);
    const CharacterRig* rig = cm ? cm->CharacterRig() : nullptr;
    if (rig && rig->Model() && rig->Model()->drawnMesh()) {
        candidates = {rig->Model(), rig->HeadModel(), rig->OutfitModel()};
    } else {
        std::vector<eng::MeshRenderer*> all;
        model.findAllInTree<eng::MeshRenderer>(all, true);
        for (const eng::MeshRenderer* r : all)
            if (r->enabled()) candidates.push_back(r);
    }
    float top = 0.0f;
    for (const eng::MeshRenderer* r : candidates)
        if (const eng::Mesh* mesh = r ? r->drawnMesh() : nullptr) top = std::max(top, mesh->bounds().max().y);
    return top;
}

void HLeagueMatchHallOfFame::_DestroyModel(HHallOfFameHeader& place) {
    if (eng::Node* m = place.player3D.get()) {
        // Switched off first, so the model is out of sight whenever the destruction itself takes
        // place.
        m->activate(false);
        world().destroy(*m);
    }
    // Must be cleared: _UpdateContent and _ShowModel both take a set player3D as an occupied
    // place.
    place.player3D = nullptr;
}

// Brings the panel to its empty state: shadows, title and content text on, desk, buttons, models
// and rows off. Used on leaving and also before a request, so this is what the player sees until
// the reply comes.
void HLeagueMatchHallOfFame::_Hide() {
    for (HHallOfFameHeader* h : _headers)
        if (h) {
            _DestroyModel(*h);
            h->Hide();
        }
    if (modelStage) modelStage->SetShown(false);
    Activate(_conDesk, false);
    Activate(_conDeskShadow, true);
    if (_txtTitle) _txtTitle->node().activate(true);
    if (_txtContent) _txtContent->node().activate(true);
    Activate(_btnTop30, false);
    Activate(_btnAroundMe, false);
    // Stopped before the rows are cleared below, or the routine could resume on a later frame and
    // fill the emptied grid again.
    if (building_ != 0) stopRoutine(building_);
    building_ = 0;
    for (eng::RoutineId& r : podium_)
        if (r != 0) {
            // A routine still waiting in _ShowModel would otherwise put a model on the hidden
            // panel. The zeroed id lets _UpdateContent start a new one.
            stopRoutine(r);
            r = 0;
        }
    _ClearScrollView();
}

// _uiWrapContent is not mapped here: it is made by the list build, not set in the layout.
void HLeagueMatchHallOfFame::remapReferences(const eng::CloneMap& map) {
    for (auto*& h : _headers) h = map.map(h);
    _conDesk = map.map(_conDesk);
    _conDeskShadow = map.map(_conDeskShadow);
    _btnTop30 = map.map(_btnTop30);
    _btnAroundMe = map.map(_btnAroundMe);
    _txtTitle = map.map(_txtTitle);
    _txtContent = map.map(_txtContent);
    _uiGrid = map.map(_uiGrid);
    _prefab = map.map(_prefab);
    _scrollView = map.map(_scrollView);
    _scrollPanel = map.map(_scrollPanel);
    modelStage = map.map(modelStage);
}

void HLeagueMatchHallOfFame::registerType() {
    using T = HLeagueMatchHallOfFame;
    eng::TypeRegistry::add<T>(
        "HLeagueMatchHallOfFame",
        {ENG_FIELD(T, _headers), ENG_FIELD(T, _conDesk), ENG_FIELD(T, _conDeskShadow),
         ENG_FIELD(T, _btnTop30), ENG_FIELD(T, _btnAroundMe), ENG_FIELD(T, _txtTitle),
         ENG_FIELD(T, _txtContent), ENG_FIELD(T, _uiGrid), ENG_FIELD(T, _prefab), ENG_FIELD(T, _scrollView),
         ENG_FIELD(T, _scrollPanel), ENG_FIELD(T, modelStage), ENG_FIELD(T, _roleScale)});
}
